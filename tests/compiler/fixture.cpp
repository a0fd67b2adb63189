/*
 * Turns the text of a script fixture into a Fixture and lists the fixture files of a folder.
 * parseFixture reads the text line by line and hands each line to directive, which splits a
 * recognized comment into keyword and rest. The rest then goes to parseBytes or parseError, or
 * names the next file. Malformed expectations end in a runtime_error that starts with the
 * fixture's name.
 */
#include "tests/compiler/fixture.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace {

bool startsWith(const std::string& text, size_t at, const char* prefix) {
  // Needs at <= text.size(), since compare throws beyond that; skipBlanks never goes past the end.
  return text.compare(at, std::strlen(prefix), prefix) == 0;
}

size_t skipBlanks(const std::string& text, size_t at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  return at;
}

std::string trimEnd(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  return text;
}

// "; keyword: rest" -> keyword and rest; false for any other line.
bool directive(const std::string& line, std::string& keyword, std::string& rest) {
  size_t at = skipBlanks(line, 0);
  if (at >= line.size() || line[at] != ';') return false;
  at = skipBlanks(line, at + 1);
  // The colon is part of each name, so "expect:" cannot match an "expect-le:" line. It is cut off
  // again for the keyword.
  for (const char* name : {"expect-le:", "expect:", "error:", "file:"}) {
    if (!startsWith(line, at, name)) continue;
    keyword.assign(name, std::strlen(name) - 1);
    rest = trimEnd(line.substr(skipBlanks(line, at + std::strlen(name))));
    return true;
  }
  return false;
}

// False for an empty text, so a missing number is refused like a bad one. The cast keeps bytes
// above 0x7F valid for the ctype functions.
bool allOf(const std::string& text, int (*test)(int)) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!test(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// Bytes as "00 1f 00*6".
std::string parseBytes(const std::string& text, const std::string& where) {
  std::string bytes;
  std::istringstream in(text);
  std::string word;
  while (in >> word) {
    bool single = word.size() == 2;
    // "00*6" has its digits from index 3 and gives six bytes. "1ff" is neither single nor repeated
    // and is refused.
    bool repeated = word.size() > 3 && word[2] == '*' && allOf(word.substr(3), isdigit);
    if (!allOf(word.substr(0, 2), isxdigit) || !(single || repeated)) {
      throw std::runtime_error(where + ": bad byte " + word);
    }
    size_t count = single ? 1 : std::stoul(word.substr(3));
    bytes.append(count, static_cast<char>(std::stoi(word.substr(0, 2), nullptr, 16)));
  }
  return bytes;
}

// "CODE line LINE[ in FILE]: MESSAGE".
ExpectedError parseError(const std::string& text, const std::string& where) {
  std::istringstream in(text);
  ExpectedError e;
  std::string lineWord;
  std::string lineNumber;
  int32_t code = 0;
  in >> code >> lineWord >> lineNumber;
  e.code = static_cast<ErrorCode>(code);
  std::string file = "main.txt";
  // Without a file the number carries the colon, as in "3:". With one, as in "1 in a.txt:", the
  // colon ends the file name, which therefore can't contain blanks.
  if (!lineNumber.empty() && lineNumber.back() != ':') {
    std::string inWord;
    in >> inWord >> file;
    if (inWord != "in" || file.empty() || file.back() != ':') {
      throw std::runtime_error(where + ": bad error line");
    }
    file.pop_back();
  } else if (!lineNumber.empty()) {
    lineNumber.pop_back();
  }
  std::string message;
  std::getline(in, message);
  if (!in.eof() && !in) throw std::runtime_error(where + ": bad error line");
  message = message.substr(skipBlanks(message, 0));
  // A code that is not a number leaves 0 in code and stops the reads after it, so it is caught
  // here too.
  if (e.code <= 0 || lineWord != "line" || !allOf(lineNumber, isdigit) || message.empty()) {
    throw std::runtime_error(where + ": bad error line");
  }
  e.line = std::stoi(lineNumber);
  e.file = file;
  e.message = message;
  return e;
}

}  // namespace

Fixture parseFixture(const std::string& name, const std::string& text) {
  Fixture fixture;
  fixture.name = name;
  fixture.files.push_back({"main.txt", ""});
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::string where = name + ":" + std::to_string(number);
    std::string keyword;
    std::string rest;
    if (directive(line, keyword, rest)) {
      if (keyword == "file") {
        fixture.files.push_back({rest, ""});
        continue;  // the marker belongs to no file
      }
      if (keyword == "expect") {
        // Joins several lines. An empty expect line still sets the image, to no bytes, which
        // differs from expecting none.
        fixture.imageBig = fixture.imageBig.value_or("") + parseBytes(rest, where);
      } else if (keyword == "expect-le") {
        fixture.imageLittle = fixture.imageLittle.value_or("") + parseBytes(rest, where);
      } else {
        if (fixture.error) throw std::runtime_error(where + ": a second error line");
        fixture.error = parseError(rest, where);
      }
    }
    // Expectation lines stay in the script, where they are comments, so that error lines match the
    // fixture as written. Only the file marker is left out.
    fixture.files.back().bytes += line + "\n";
  }
  if (fixture.error && (fixture.imageBig || fixture.imageLittle)) {
    throw std::runtime_error(name + ": both an image and an error are expected");
  }
  if (!fixture.error && !fixture.imageBig && !fixture.imageLittle) {
    throw std::runtime_error(name + ": no expectation");
  }
  return fixture;
}

std::vector<std::string> findFixtures(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == ".wl") {
      names.push_back(std::filesystem::relative(entry.path(), folder).generic_string());
    }
  }
  // Directory iteration has no specified order; sorting makes the list the same on each run.
  std::sort(names.begin(), names.end());
  return names;
}

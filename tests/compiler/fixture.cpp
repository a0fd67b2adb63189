#include "tests/compiler/fixture.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace {

// "; keyword: rest" -> keyword and rest; false for any other line.
bool directive(const std::string& line, std::string& keyword, std::string& rest) {
  static const std::regex form(R"(^\s*;\s*(expect|expect-le|error|file):\s?(.*?)\s*$)");
  std::smatch m;
  if (!std::regex_match(line, m, form)) return false;
  keyword = m[1];
  rest = m[2];
  return true;
}

std::string parseBytes(const std::string& text, const std::string& where) {
  std::string bytes;
  std::istringstream in(text);
  std::string word;
  static const std::regex cell(R"(^([0-9a-fA-F]{2})(?:\*([0-9]+))?$)");
  while (in >> word) {
    std::smatch m;
    if (!std::regex_match(word, m, cell)) throw std::runtime_error(where + ": bad byte " + word);
    char b = static_cast<char>(std::stoi(m[1], nullptr, 16));
    size_t count = m[2].matched ? std::stoul(m[2]) : 1;
    bytes.append(count, b);
  }
  return bytes;
}

ExpectedError parseError(const std::string& text, const std::string& where) {
  static const std::regex form(R"(^([0-9]+) line ([0-9]+)(?: in (\S+))?: (.+)$)");
  std::smatch m;
  if (!std::regex_match(text, m, form)) throw std::runtime_error(where + ": bad error line");
  ExpectedError e;
  e.code = std::stoi(m[1]);
  e.line = std::stoi(m[2]);
  e.file = m[3].matched ? std::string(m[3]) : "main.txt";
  e.message = m[4];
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
        fixture.imageBig = fixture.imageBig.value_or("") + parseBytes(rest, where);
      } else if (keyword == "expect-le") {
        fixture.imageLittle = fixture.imageLittle.value_or("") + parseBytes(rest, where);
      } else {
        if (fixture.error) throw std::runtime_error(where + ": a second error line");
        fixture.error = parseError(rest, where);
      }
    }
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
  std::sort(names.begin(), names.end());
  return names;
}

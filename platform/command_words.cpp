// Cutting a command line into the words of the program it starts: the same
// rules on every system, so an editor association means the same words
// wherever it runs.
#include <algorithm>
#include <cstring>

#include "platform/process_start.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

void splitCommandLine(const char* commandLine, std::vector<std::string>& words) {
  words.clear();
  const char* p = commandLine;
  for (;;) {
    while (isBlank(*p)) ++p;
    if (*p == '\0') return;
    std::string word;
    bool quoted = false;
    for (; *p != '\0' && (quoted || !isBlank(*p)); ++p) {
      if (*p == '"') {
        quoted = !quoted;
      } else {
        word += *p;
      }
    }
    words.push_back(word);
  }
}

namespace {

// How long the program's name is when the text before programEnd names a
// file as a whole, blanks and all; 0 when the line is to be cut as usual
// (also when the name holds no blank, which cutting leaves whole anyway).
size_t wholeProgramLength(const char* commandLine, int32_t programEnd, size_t headLength) {
  if (programEnd <= 0) return 0;
  size_t end = std::min(static_cast<size_t>(programEnd), headLength);
  while (end > 0 && isBlank(commandLine[end - 1])) --end;
  std::string name(commandLine, end);
  if (name.find_first_of(" \t") == std::string::npos) return 0;
  return namesExistingFile(name) ? end : 0;
}

}  // namespace

bool commandWords(const char* commandLine, int32_t wholeFrom, int32_t programEnd,
                  std::vector<std::string>& words) {
  words.clear();
  if (commandLine[0] == '\0' || isBlank(commandLine[0])) return false;
  size_t length = std::strlen(commandLine);
  size_t at = wholeFrom < 0 ? length : std::min(static_cast<size_t>(wholeFrom), length);
  size_t program = wholeProgramLength(commandLine, programEnd, at);
  std::vector<std::string> rest;
  splitCommandLine(std::string(commandLine + program, at - program).c_str(), rest);
  if (program > 0) words.emplace_back(commandLine, program);
  words.insert(words.end(), rest.begin(), rest.end());
  if (wholeFrom >= 0) {
    // The text from wholeFrom on is never cut: it runs into the word before
    // it when no blank stands between them, else it is a word of its own.
    const char* whole = commandLine + at;
    bool joined = at > 0 && !isBlank(commandLine[at - 1]) && !words.empty();
    if (joined) {
      words.back() += whole;
    } else if (*whole != '\0') {
      words.push_back(whole);
    }
  }
  return !words.empty() && !words[0].empty();
}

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

bool commandWords(const char* commandLine, int32_t wholeFrom, std::vector<std::string>& words) {
  words.clear();
  if (commandLine[0] == '\0' || isBlank(commandLine[0])) return false;
  if (wholeFrom < 0) {
    splitCommandLine(commandLine, words);
  } else {
    // The text from wholeFrom on is never cut: it runs into the word before
    // it when no blank stands between them, else it is a word of its own.
    size_t at = std::min(static_cast<size_t>(wholeFrom), std::strlen(commandLine));
    std::string head(commandLine, at);
    splitCommandLine(head.c_str(), words);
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

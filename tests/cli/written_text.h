// Texts as wordloomc writes them: its text files end their lines as the
// system does unless --line-ends says otherwise.
#pragma once
#include <string>
#include <utility>

// text with every line feed as CR LF.
inline std::string withCrLf(std::string text) {
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) {
    text.insert(at, 1, '\r');
  }
  return text;
}

// A text file as wordloomc writes it without --line-ends: on Windows its
// lines end with CR LF.
inline std::string asWritten(std::string text) {
#ifdef _WIN32
  return withCrLf(std::move(text));
#else
  return text;
#endif
}

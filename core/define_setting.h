// A define given beside the script (wordloomc's -D NAME=TEXT, the language
// server's "defines"), split at its first "=": no name can hold one.
// Without one, the text is empty, as "#define NAME" makes it.
#pragma once
#include <string>
#include <utility>

inline std::pair<std::string, std::string> splitDefineSetting(const std::string& setting) {
  size_t equals = setting.find('=');
  if (equals == std::string::npos) return {setting, ""};
  return {setting.substr(0, equals), setting.substr(equals + 1)};
}

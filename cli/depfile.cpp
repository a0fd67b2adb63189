/*
 * Escapes one file name byte by byte and, separately, joins names already escaped into a rule.
 */
#include "cli/depfile.h"

bool makeEscaped(const std::string& name, std::string& out) {
  out.clear();
  size_t backslashes = 0;  // just written, right before the current byte
  for (char c : name) {
    if (c == '\n' || c == '\r') return false;
    if (c == ' ' || c == '\t') {
      // The run of backslashes is already in out, so adding it again doubles it: one backslash and
      // a blank become three backslashes and the blank.
      out.append(backslashes, '\\');
      out += '\\';
    } else if (c == '$') {
      out += '$';
    } else if (c == '#') {
      out += '\\';
    }
    out += c;
    backslashes = c == '\\' ? backslashes + 1 : 0;
  }
  return true;
}

std::string renderDepfile(const std::string& target, const std::vector<std::string>& deps,
                          bool phony) {
  std::string out = target + ":";
  for (size_t i = 0; i < deps.size(); ++i) {
    out += i == 0 ? " " : " \\\n  ";
    out += deps[i];
  }
  out += '\n';
  if (phony) {
    for (size_t i = 1; i < deps.size(); ++i) out += "\n" + deps[i] + ":\n";
  }
  return out;
}

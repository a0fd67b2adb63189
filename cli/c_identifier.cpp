/*
 * Turns each byte other than an ASCII letter, a digit or "_" into "_", and accepts as identifiers
 * the texts this leaves unchanged.
 */
#include "cli/c_identifier.h"

namespace {

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string cIdentifierOf(const std::string& text) {
  std::string out;
  if (text.empty() || isDigit(text[0])) out += '_';
  for (char c : text) out += isLetter(c) || isDigit(c) ? c : '_';
  return out;
}

bool isCIdentifier(const std::string& text) {
  return !text.empty() && cIdentifierOf(text) == text;
}

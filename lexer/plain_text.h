// Scans straight over a stretch of a line buffer, for the fused paths that
// read the commonest statements without a token for every piece.
//
// Each scan works on [p, end) and answers only when the lexer would reach
// the same verdict from the characters in the stretch alone. Whenever the
// lexer would have to look past end (a comment that goes on into the next
// line, a number that runs to the end of the stretch) or would report an
// error, the scan gives up and returns null: the caller then hands the text
// to the lexer, which sees and reports it.
#pragma once
#include <cstdint>
#include <cstring>

#include "lexer/char_tables.h"

// The first character from p on that is neither a blank, a tab nor part of
// a comment that closes in the stretch; end when the stretch holds nothing
// else; null for a comment that doesn't close in it. A line comment closes
// at its line feed, which is returned. A block comment closes at a "/" that
// follows a star, and after a star the next character is always passed
// over, as the lexer does.
inline const char* passBlanks(const char* p, const char* end) {
  for (;;) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    if (p == end) return p;
    if (*p == ';' || (*p == '/' && p + 1 < end && p[1] == '/')) {
      return static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    }
    if (*p != '/' || p + 1 == end || p[1] != '*') return p;
    const char* from = p + 2;
    for (;;) {
      const char* star =
          static_cast<const char*>(std::memchr(from, '*', static_cast<size_t>(end - from)));
      if (star == nullptr || star + 1 == end) return nullptr;
      if (star[1] == '/') {
        p = star + 2;
        break;
      }
      from = star + 2;
    }
  }
}

// The number that begins at p, a digit, in any of its notations, with the
// lexer's 32-bit wrap: its value in value and the first character after it.
// Null for a prefix without a digit of its base, and for a number that runs
// to end (the lexer would go on into the next line).
inline const char* scanNumberText(const char* p, const char* end, uint32_t& value) {
  uint32_t v = 0;
  if (*p == '0' && p + 1 < end) {
    char prefix = p[1];
    if (prefix == 'x') {
      p += 2;
      if (p == end || hexOf(*p) == kNoHexDigit) return nullptr;
      for (; p < end && hexOf(*p) != kNoHexDigit; ++p) v = v * 16 + hexOf(*p);
      value = v;
      return p < end ? p : nullptr;
    }
    if (prefix == 'b') {
      p += 2;
      if (p == end || (*p != '0' && *p != '1')) return nullptr;
      for (; p < end && (*p == '0' || *p == '1'); ++p) v = v * 2 + static_cast<uint32_t>(*p - '0');
      value = v;
      return p < end ? p : nullptr;
    }
    if (prefix == 'd') {
      p += 2;
      if (p == end || static_cast<uint32_t>(static_cast<unsigned char>(*p)) - '0' >= 10) {
        return nullptr;
      }
    }
  }
  // Plain decimal; a leading zero adds nothing.
  for (; p < end; ++p) {
    uint32_t d = static_cast<uint32_t>(static_cast<unsigned char>(*p)) - '0';
    if (d >= 10) break;
    v = v * 10 + d;
  }
  value = v;
  return p < end ? p : nullptr;
}

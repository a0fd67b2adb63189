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
#include "lexer/lexical_rules.h"
#include "lexer/token.h"
#include "lexer/token_codes.h"

// The first character from p on that is neither a blank, a tab nor part of
// a comment that closes in the stretch; end when the stretch holds nothing
// else; null for a comment that doesn't close in it. A line comment closes
// at its line feed, which is returned.
inline const char* passBlanks(const char* p, const char* end) {
  // RULE comment-open: also in lexer/lexical_rules.h.
  for (;;) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    if (p == end) return p;
    if (*p == ';' || (*p == '/' && p + 1 < end && p[1] == '/')) {
      return static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    }
    if (*p != '/' || p + 1 == end || p[1] != '*') return p;
    bool afterStar = false;
    p = blockCommentEnd(p + 2, end, afterStar);
    if (p == nullptr) return nullptr;
  }
}

// RULE number-notation: also in lexer/lexical_rules.h and
// parser/plain_expression.cpp (numberAt). takeDecimal and takeBits find and
// value the digits of base 10 and 2 eight at a time.
namespace plain_digits {

// Eight digits are taken at once where the byte order lets a word hold
// eight characters in their order; the rest, and elsewhere every digit, one
// at a time.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr bool kEightAtOnce = true;
#else
constexpr bool kEightAtOnce = false;
#endif

constexpr uint64_t kEachByte = 0x0101010101010101u;
constexpr uint64_t kHighBits = 0x8080808080808080u;
constexpr uint32_t kPowersOf10[8] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

inline uint64_t eightAt(const char* p) {
  uint64_t x;
  std::memcpy(&x, p, 8);
  return x;
}

// How many of the eight bytes, from the first on, are digits: the lowest
// byte flagged in other, whose bit 7 marks each byte that is none (a flag
// above the first is never looked at). -1 for all eight.
inline int digitsBefore(uint64_t other) {
  return other == 0 ? -1 : __builtin_ctzll(other) >> 3;
}

// The value of eight decimal digit values, one a byte, the first the most
// significant: pairs, then fours, then all eight.
inline uint32_t decimalOf8(uint64_t t) {
  t = (t * 2561) >> 8 & 0x00FF00FF00FF00FFu;
  t = (t * 6553601) >> 16 & 0x0000FFFF0000FFFFu;
  return static_cast<uint32_t>((t * 42949672960001u) >> 32);
}

// The value of eight bits, one a byte, the first the most significant.
inline uint32_t bitsOf8(uint64_t t) {
  return static_cast<uint32_t>(((t & kEachByte) * 0x8040201008040201u) >> 56);
}

// The decimal digits from p on, before end, into v; returns the first
// character that is none. A byte takes bit 7 from its value less '0' when
// it is below '0' or at 0xB0 and above, and from its value plus 0x46 when
// it is above '9'; the carries between bytes all start at a byte that is
// no digit, so only bytes after the first one that is none can be wrong.
inline const char* takeDecimal(const char* p, const char* end, uint32_t& v) {
  if (kEightAtOnce) {
    while (end - p >= 8) {
      uint64_t x = eightAt(p);
      uint64_t t = x - '0' * kEachByte;
      int n = digitsBefore((t | (x + 0x46 * kEachByte)) & kHighBits);
      if (n < 0) {
        v = v * 100000000u + decimalOf8(t);
        p += 8;
        continue;
      }
      if (n > 0) v = v * kPowersOf10[n] + decimalOf8(t << (64 - 8 * n));  // leading zeros
      return p + n;
    }
  }
  for (; p < end; ++p) {
    uint32_t d = static_cast<uint32_t>(static_cast<unsigned char>(*p)) - '0';
    if (d >= 10) break;
    v = v * 10 + d;
  }
  return p;
}

// The same for binary digits: a byte of '0' or '1' less '0' is 0 or 1,
// and any other takes bit 7 from itself or from itself plus 0x7E.
inline const char* takeBits(const char* p, const char* end, uint32_t& v) {
  if (kEightAtOnce) {
    while (end - p >= 8) {
      uint64_t t = eightAt(p) ^ '0' * kEachByte;
      int n = digitsBefore(((t + 0x7E * kEachByte) | t) & kHighBits);
      if (n < 0) {
        v = v << 8 | bitsOf8(t);
        p += 8;
        continue;
      }
      if (n > 0) v = v << n | bitsOf8(t << (64 - 8 * n));
      return p + n;
    }
  }
  for (; p < end && (*p == '0' || *p == '1'); ++p) v = v * 2 + static_cast<uint32_t>(*p - '0');
  return p;
}

}  // namespace plain_digits

// RULE number-notation: also in lexer/lexical_rules.h. The number that
// begins at p, a digit, in any of its notations, with the lexer's 32-bit
// wrap: its value in value and the first character after it.
// Null for a prefix without a digit of its base, and for a number that runs
// to end (the lexer would go on into the next line).
inline const char* scanNumberText(const char* p, const char* end, uint32_t& value) {
  uint32_t v = 0;
  if (*p == '0' && p + 1 < end) {
    char prefix = p[1];
    if (prefix == kHexPrefix) {
      p += 2;
      if (p == end || digitValue<16>(*p) >= 16) return nullptr;
      for (uint32_t d; p < end && (d = digitValue<16>(*p)) < 16; ++p) v = v * 16 + d;
      value = v;
      return p < end ? p : nullptr;
    }
    if (prefix == kBinaryPrefix) {
      p += 2;
      if (p == end || digitValue<2>(*p) >= 2) return nullptr;
      p = plain_digits::takeBits(p, end, v);
      value = v;
      return p < end ? p : nullptr;
    }
    if (prefix == kDecimalPrefix) {
      p += 2;
      if (p == end || digitValue<10>(*p) >= 10) return nullptr;
    }
  }
  // Plain decimal; a leading zero adds nothing.
  p = plain_digits::takeDecimal(p, end, v);
  value = v;
  return p < end ? p : nullptr;
}

// The name that begins at p, a name character: the character after it.
// Null for a name that runs to end (the lexer would go on into the next
// line) and for one longer than a name may be.
inline const char* scanNameText(const char* p, const char* end) {
  const char* from = p;
  if (!isNameChar(end[-1])) {
    // The stretch's last character ends the name at the latest: no test
    // of end is needed (the commonest case, a line that ends in a line feed).
    for (++p; isNameChar(*p); ++p) {
    }
  } else {
    for (++p; p < end && isNameChar(*p); ++p) {
    }
  }
  return p < end && p - from <= kMaxNameLength ? p : nullptr;
}

// The next token from p on, past blanks and comments that close in the
// stretch, when it is a number, an operator of expressions, a comma, the
// line feed (TOK_EOL) or a name (TOK_IDENT, left for the caller to look
// up): p is left where it begins, its code is in type and a number's value
// in value, and the character after it is returned. Null for any other
// token, "=" among them, and where the lexer would look past end. One switch over the character takes the blanks, the comments and
// the tokens alike.
inline const char* scanExpressionToken(const char*& p, const char* end, int32_t& type,
                                       uint32_t& value) {
  // An operator whose first character alone is single (its code), and
  // which may take the character after it as well.
  auto paired = [&](int32_t single) -> const char* {
    if (p + 1 == end) return nullptr;
    type = operatorWith(single, p[1]);
    return type == single ? p + 1 : p + 2;
  };
  for (;;) {
    if (p == end) return nullptr;
    switch (*p) {
      case ' ':
      case '\t':
        ++p;
        continue;
      case ';':
      case '/':  // RULE comment-open: also in lexer/lexical_rules.h
        if (*p == '/' && (p + 1 == end || (p[1] != '/' && p[1] != '*'))) {
          type = TOK_DIV;
          return p + 1 < end ? p + 1 : nullptr;
        }
        p = passBlanks(p, end);
        if (p == nullptr) return nullptr;
        continue;
      case '0': case '1': case '2': case '3': case '4':
      case '5': case '6': case '7': case '8': case '9':
        type = TOK_NUMBER;
        return scanNumberText(p, end, value);
      // RULE operators: also in lexer/lexical_rules.h. The one-character
      // operators by their characters, with the codes their classes give.
      case '+': type = TOK_ADD; return p + 1;
      case '-': type = TOK_SUB; return p + 1;
      case '*': type = TOK_MUL; return p + 1;
      case '%': type = TOK_MOD; return p + 1;
      case '^': type = TOK_XOR; return p + 1;
      case '(': type = TOK_LPAREN; return p + 1;
      case ')': type = TOK_RPAREN; return p + 1;
      case ',': type = TOK_COMMA; return p + 1;
      case '\n': type = TOK_EOL; return p + 1;
      case '&': return paired(TOK_AND);
      case '|': return paired(TOK_OR);
      case '!': return paired(TOK_NOT);
      case '<': return paired(TOK_LT);
      case '>': return paired(TOK_GT);
      case '=':
        // "=" alone ends an expression, and the statement fails.
        if (p + 1 == end || operatorWith(TOK_ASSIGN, p[1]) != TOK_EQ) return nullptr;
        type = TOK_EQ;
        return p + 2;
      default:
        if (classOf(*p) != CLS_NAME) return nullptr;
        type = TOK_IDENT;
        return scanNameText(p, end);
    }
  }
}

// The lexical rules that more than one scanner needs, each written once:
// where a block comment ends, the notations of numbers, and which
// operators take two characters. The reader's lexer (lexer/lexer.cpp), the
// line-buffer scans of the fast paths (lexer/plain_text.h), the define
// scanner (parser/defines.cpp) and the hints of diagnostics
// (diag/error_hints.cpp) all take them from here. Where a scan keeps a
// copy of a rule for speed, the copy is tagged "RULE <name>: ..." like the
// rule itself, so that one search for the tag finds every place that must
// change with it.
#pragma once
#include <cstdint>
#include <cstring>

#include "lexer/char_tables.h"
#include "lexer/token_codes.h"

// RULE comment-open: also in lexer/lexer.cpp (scanToken), lexer/plain_text.h
// (passBlanks, scanExpressionToken), parser/plain_expression.cpp
// (evaluateText) and parser/defines.cpp (DefineBodyScanner). Outside a
// string, ";" and "//" open a comment to the end of the line, "/*" a block
// comment; a "/" before anything else is the division operator.

// RULE block-comment (no copy: every scanner calls blockCommentEnd).
// A block comment opened by "/*" ends at a "/" that directly follows a
// star, and after a star the next character is always consumed, whatever
// it is: the stars pair off, so only a slash after an odd run of them ends
// the comment ("*/" and "***/" do, "**/" does not). The star of the
// opening "/*" does not count. Line ends inside are part of the comment.
//
// Scans the comment's text in [p, end): returns the character after the
// closing "/", or null when end comes first. afterStar carries the rule
// from one stretch to the next: on entry, whether the character before p
// was a star whose follower is still due (false for the first stretch);
// on a null return, whether the stretch ended in such a star.
inline const char* blockCommentEnd(const char* p, const char* end, bool& afterStar) {
  if (afterStar) {
    if (p == end) return nullptr;
    afterStar = false;
    if (*p == '/') return p + 1;
    ++p;
  }
  for (;;) {
    const char* star = static_cast<const char*>(std::memchr(p, '*', static_cast<size_t>(end - p)));
    if (star == nullptr) return nullptr;
    if (star + 1 == end) {
      afterStar = true;
      return nullptr;
    }
    if (star[1] == '/') return star + 2;
    p = star + 2;
  }
}

// RULE name (no copy: every scanner calls isNameChar).
// A name begins with a character of the name class ("#" among them, so
// that "#define" is one name) and goes on over name characters and digits
// (lexer/char_tables.cpp fills the table from the classes).
inline bool isNameChar(char c) { return nameCharTable[static_cast<unsigned char>(c)] != 0; }

// RULE number-notation: also in lexer/plain_text.h (takeDecimal, takeBits,
// scanNumberText) and parser/plain_expression.cpp (numberAt).
// A number begins with a digit. A "0" followed by "x", "b" or "d" (lower
// case only) chooses base 16, 2 or 10, and at least one digit of that base
// must follow the prefix; without a prefix the digits are decimal, and a
// leading zero adds nothing (there are no octal numbers). A number ends at
// the first character that is no digit of its base, and its value wraps
// at 32 bits.

// The characters after a leading "0" that choose a base.
constexpr char kHexPrefix = 'x';      // base 16
constexpr char kBinaryPrefix = 'b';   // base 2
constexpr char kDecimalPrefix = 'd';  // base 10

// The value of c as a digit of base (2, 10 or 16), or base or more when c
// is none: one test both checks and values a digit. '0' to '9' are the
// only decimal digits and "0" and "1" the only bits, so a subtraction
// values them.
template <uint32_t base>
inline uint32_t digitValue(char c) {
  static_assert(base == 2 || base == 10 || base == 16, "a base of the language");
  if (base == 16) return hexOf(c);
  return static_cast<uint32_t>(static_cast<unsigned char>(c)) - '0';
}

// RULE operators: also in lexer/plain_text.h (scanExpressionToken) and
// parser/plain_expression.cpp (evaluateText).
// Every operator of one character has its code as its class (lexer/
// char_tables.cpp). Eight take a second character: "&&", "||", "!=",
// "<<", "<=", ">=", ">>" and "==". After the first character only those
// second characters are taken; any other starts the next token.

// The operator that the one-character operator single (its code) and the
// character after it make: the operator of two characters, or single
// itself when next is no second half of it.
constexpr int32_t operatorWith(int32_t single, char next) {
  switch (single) {
    case TOK_AND: return next == '&' ? TOK_LAND : TOK_AND;
    case TOK_OR: return next == '|' ? TOK_LOR : TOK_OR;
    case TOK_NOT: return next == '=' ? TOK_NE : TOK_NOT;
    case TOK_ASSIGN: return next == '=' ? TOK_EQ : TOK_ASSIGN;
    case TOK_LT: return next == '<' ? TOK_SHL : next == '=' ? TOK_LE : TOK_LT;
    case TOK_GT: return next == '>' ? TOK_SHR : next == '=' ? TOK_GE : TOK_GT;
    default: return single;
  }
}

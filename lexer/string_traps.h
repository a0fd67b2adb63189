// Where a string compiles, but not to what its text says when it is read
// as code page 932 characters. The lexer reads bytes: the second byte 0x5C
// of a double-byte character ("表" is 95 5C) is a backslash to it, which
// escapes the byte after it, and a backslash before a character that has
// no escape is dropped ("\x41" gives x41). Both show only at an escape,
// and the lexer looks closer only where mayBeEscapeTrap says so, a test of
// two bytes; the rest runs in the cold path. The define scanner asks the
// same of the strings in a define's text, where they are written.
#pragma once
#include <cstdint>

#include "platform/codepage.h"

// RULE string-escape: also in lexer/lexer.cpp (escapeChar). "\n" "\t"
// "\r" "\0" "\a" "\b" "\f" "\v" stand for their control characters and
// "\\" "\"" "\'" "\?" for themselves; before any other character the
// backslash is dropped.
inline bool isKnownEscape(char c) {
  switch (c) {
    case '"': case '\'': case '?': case '\\':
    case '0': case 'a': case 'b': case 'f': case 'n': case 'r': case 't': case 'v':
      return true;
    default:
      return false;
  }
}

// An escape of escaped, whose backslash follows the byte before, may be a
// trap: the backslash may be a character's second byte, or the escape is
// no escape of the language. Escapes of bytes beyond ASCII are left to the
// first test: "\表" is the character itself, save for its second byte.
inline bool mayBeEscapeTrap(char before, char escaped) {
  auto c = static_cast<unsigned char>(escaped);
  return isLeadByte(static_cast<unsigned char>(before)) ||
         (c >= 0x20 && c < 0x7F && !isKnownEscape(escaped));
}

enum class EscapeTrap { kNone, kBackslashByte, kUnknownEscape };

// The trap of the escape whose backslash is text[backslash] and whose
// character text[backslash + 1] lies before end, in the string that
// text[open]'s quotation mark opens. A second byte 0x5C is a trap unless a
// backslash follows it ("表\示": the two give 95 5C, as meant).
EscapeTrap escapeTrapAt(const char* text, int32_t open, int32_t backslash, int32_t end);

// Whether text[at] is the second byte of a double-byte character, with the
// characters read whole from text[from], where one begins. In a string
// (inString) a backslash takes the whole character after it.
bool isSecondByte(const char* text, int32_t from, int32_t at, bool inString);

// A line that holds bytes beyond ASCII and reads as UTF-8 may come from a
// UTF-8 file, whose bytes can pair up into code page 932 characters by
// chance: no 0x5C trap is certain there.
bool readsAsUtf8(const char* text, int32_t length);

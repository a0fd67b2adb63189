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
constexpr bool isKnownEscape(char c) {
  switch (c) {
    case '"': case '\'': case '?': case '\\':
    case '0': case 'a': case 'b': case 'f': case 'n': case 'r': case 't': case 'v':
      return true;
    default:
      return false;
  }
}

// The characters whose escape is no escape of the language: those of
// printable ASCII that isKnownEscape does not know. Escapes of bytes beyond
// ASCII are left to the test of the byte before: "\表" is the character
// itself, save for its second byte.
struct UnknownEscapes {
  bool of[256];
  constexpr UnknownEscapes() : of() {
    for (int c = 0x20; c < 0x7F; ++c) of[c] = !isKnownEscape(static_cast<char>(c));
  }
};
inline constexpr UnknownEscapes kUnknownEscapes{};

// An escape of escaped, whose backslash follows the byte before, may be a
// trap: the backslash may be a character's second byte (before is a byte
// beyond 0x80, and may be a lead byte), or the escape is no escape of the
// language. A test of two bytes; escapeTrapAt decides.
inline bool mayBeEscapeTrap(char before, char escaped) {
  return static_cast<unsigned char>(before) > 0x80 ||
         kUnknownEscapes.of[static_cast<unsigned char>(escaped)];
}

enum class EscapeTrap { kNone, kBackslashByte, kUnknownEscape };

// The trap of the escape whose backslash is text[backslash] and whose
// character text[backslash + 1] lies before end, in the string that
// text[open]'s quotation mark opens. A second byte 0x5C is a trap unless a
// backslash follows it ("表\示": the two give 95 5C, as meant).
EscapeTrap escapeTrapAt(const char* text, int32_t open, int32_t backslash, int32_t end);

// Whether text[at] is the second byte of a double-byte character, with the
// characters read whole from text[from], where one begins (in a string a
// backslash takes the whole character after it, which pairs the bytes
// alike). Only the lead bytes right before at are looked at: the byte
// before them is no lead byte, so a character begins after it, and they
// pair off from there.
bool isSecondByte(const char* text, int32_t from, int32_t at);

// A line that holds bytes beyond ASCII and reads as UTF-8 may come from a
// UTF-8 file, whose bytes can pair up into code page 932 characters by
// chance: no 0x5C trap is certain there.
bool readsAsUtf8(const char* text, int32_t length);

// The current token: the one record that the lexer fills and every part of
// the compiler reads.
#pragma once
#include <cstdint>

constexpr int32_t kTokenTextSize = 1024;
// A name or a quoted string keeps at most this many characters.
constexpr int32_t kMaxNameLength = 127;

struct Token {
  int32_t type;
  char text[kTokenTextSize];  // a name, a decoded string, or a define body
  int32_t value;              // the value of a TOK_NUMBER
  int32_t index;              // keyword number, label row
};

// Character classes and hexadecimal digit values, looked up by the unsigned
// value of a byte. Filled once, before the first conversion.
#pragma once
#include <cstdint>

struct OperatorRow {
  const char* text;  // the operator as written; null closes the table
  int32_t code;
};

extern const OperatorRow operatorTable[];
extern int32_t charClass[256];
extern uint8_t hexValue[256];  // 0 to 15, or 255 for a byte that is no hex digit
// 1 for a byte of the name or digit class (isNameChar, lexer/lexical_rules.h).
extern uint8_t nameCharTable[256];

constexpr uint8_t kNoHexDigit = 255;

void initCharTables();

inline int32_t classOf(char c) { return charClass[static_cast<unsigned char>(c)]; }
inline uint8_t hexOf(char c) { return hexValue[static_cast<unsigned char>(c)]; }

// The character-class and hexadecimal-digit tables, checked for every byte
// against an independent listing of the classes: the one-character
// operators and separators carry their own token code, and everything not
// listed (the blank, the tab, CR, "$", the backslash, every byte from 0x80
// on) is CLS_OTHER.
#include <gtest/gtest.h>

#include <cstdint>

#include "lexer/char_tables.h"
#include "lexer/token_codes.h"

namespace {

int32_t expectedClass(int b) {
  struct {
    int byte;
    int32_t cls;
  } const own[] = {
      {'+', TOK_ADD},    {'-', TOK_SUB},       {'*', TOK_MUL},    {'/', TOK_DIV},
      {'&', TOK_AND},    {'^', TOK_XOR},       {'|', TOK_OR},     {'%', TOK_MOD},
      {'(', TOK_LPAREN}, {')', TOK_RPAREN},    {'!', TOK_NOT},    {'<', TOK_LT},
      {'>', TOK_GT},     {'=', TOK_ASSIGN},    {',', TOK_COMMA},  {'.', TOK_DOT},
      {':', TOK_COLON},  {';', TOK_SEMICOLON}, {'\'', TOK_SQUOTE}, {'"', TOK_DQUOTE},
      {'@', TOK_AT},     {'\n', TOK_LF},       {0, TOK_EOF},      {26, TOK_EOF},
      {'_', CLS_NAME},   {'#', CLS_NAME},
  };
  for (const auto& row : own) {
    if (row.byte == b) return row.cls;
  }
  if (b >= '0' && b <= '9') return CLS_DIGIT;
  if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) return CLS_NAME;
  return CLS_OTHER;
}

int expectedHex(int b) {
  if (b >= '0' && b <= '9') return b - '0';
  if (b >= 'A' && b <= 'F') return b - 'A' + 10;
  if (b >= 'a' && b <= 'f') return b - 'a' + 10;
  return 255;
}

TEST(CharTables, EveryByteHasItsClassAndHexValue) {
  initCharTables();
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(charClass[b], expectedClass(b)) << "byte " << b;
    EXPECT_EQ(hexValue[b], expectedHex(b)) << "byte " << b;
  }
}

// The lookups take a char: a byte from 0x80 on must find its own entry,
// not one below the table.
TEST(CharTables, LookupsUseTheUnsignedByte) {
  initCharTables();
  charClass[0xE0] = TOK_COMMA;  // marks one high entry so the lookup must hit it
  hexValue[0xE0] = 7;
  EXPECT_EQ(classOf(static_cast<char>(0xE0)), TOK_COMMA);
  EXPECT_EQ(hexOf(static_cast<char>(0xE0)), 7);
  initCharTables();
  EXPECT_EQ(classOf('$'), CLS_OTHER);  // "$-" is two characters: no class of its own
  EXPECT_EQ(hexOf('f'), 15);
  EXPECT_EQ(hexOf('F'), 15);
  EXPECT_EQ(hexOf('g'), kNoHexDigit);
  EXPECT_EQ(hexOf('9'), 9);
}

}  // namespace

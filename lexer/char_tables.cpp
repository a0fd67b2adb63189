/*
 * Builds the byte-indexed tables behind classOf, hexOf and isNameChar, so that a scanner
 * classifies a byte with one lookup. The operator table feeds the classes and the classes feed the
 * name table, so the order of the fills matters. Until initCharTables has run, the tables are all
 * zero and even a letter is no name character.
 */
#include "lexer/char_tables.h"

#include <cstring>

#include "lexer/token_codes.h"

const OperatorRow operatorTable[] = {
    {"+", TOK_ADD},        {"-", TOK_SUB},
    {"*", TOK_MUL},        {"/", TOK_DIV},
    {"&", TOK_AND},        {"^", TOK_XOR},
    {"|", TOK_OR},         {"<<", TOK_SHL},
    {">>", TOK_SHR},       {"%", TOK_MOD},
    {"(", TOK_LPAREN},     {")", TOK_RPAREN},
    {"!", TOK_NOT},        {"<", TOK_LT},
    {">", TOK_GT},         {"&&", TOK_LAND},
    {"||", TOK_LOR},       {"==", TOK_EQ},
    {"<=", TOK_LE},        {">=", TOK_GE},
    {"!=", TOK_NE},        {"=", TOK_ASSIGN},
    {"$-", TOK_NEG},       {",", TOK_COMMA},
    {".", TOK_DOT},        {":", TOK_COLON},
    {";", TOK_SEMICOLON},  {"'", TOK_SQUOTE},
    {"\"", TOK_DQUOTE},    {"@#", TOK_ATHASH},
    {"@", TOK_AT},         {"/*", TOK_COMMENT_OPEN},
    {"*/", TOK_COMMENT_CLOSE}, {"\n", TOK_LF},
    {nullptr, 0},
};

int32_t charClass[256];
uint8_t hexValue[256];
uint8_t nameCharTable[256];

// Later steps overwrite earlier ones: a one-character operator gets its own
// code as its class, so the lexer can dispatch on the class alone.
void initCharTables() {
  for (int32_t& c : charClass) c = CLS_OTHER;
  for (int c = '0'; c <= '9'; ++c) charClass[c] = CLS_DIGIT;
  for (int c = 'A'; c <= 'Z'; ++c) charClass[c] = CLS_NAME;
  for (int c = 'a'; c <= 'z'; ++c) charClass[c] = CLS_NAME;
  charClass[static_cast<unsigned char>('_')] = CLS_NAME;
  charClass[static_cast<unsigned char>('#')] = CLS_NAME;
  charClass[0] = TOK_EOF;
  // scanToken answers this class without consuming the byte, so every later scan stops at it
  // again.
  charClass[26] = TOK_EOF;  // Ctrl-Z
  for (const OperatorRow* row = operatorTable; row->text != nullptr; ++row) {
    // Longer operators set no class: "&&" is reached from the class of "&" through operatorWith,
    // and the "$" of "$-" stays CLS_OTHER.
    if (std::strlen(row->text) == 1) charClass[static_cast<unsigned char>(row->text[0])] = row->code;
  }
  for (int c = 0; c < 256; ++c) {
    nameCharTable[c] = charClass[c] == CLS_NAME || charClass[c] == CLS_DIGIT ? 1 : 0;
  }
  // 255 is above base 16, so the one test d >= 16 rejects these bytes.
  for (uint8_t& v : hexValue) v = kNoHexDigit;
  for (int c = '0'; c <= '9'; ++c) hexValue[c] = static_cast<uint8_t>(c - '0');
  for (int c = 'A'; c <= 'F'; ++c) hexValue[c] = static_cast<uint8_t>(c - 'A' + 10);
  for (int c = 'a'; c <= 'f'; ++c) hexValue[c] = static_cast<uint8_t>(c - 'a' + 10);
}

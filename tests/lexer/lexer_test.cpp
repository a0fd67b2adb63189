// The lexer, run through a real reader on small script files.
//
// Each case gives a file's bytes and the tokens it must yield, or the error
// that ends the scan after the tokens before it. A scan that reaches the end
// of input is repeated once: the end is never consumed, so it must come
// again. Operators and separators carry empty text and the value 0.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "input/source_reader.h"
#include "lexer/char_tables.h"
#include "lexer/token_codes.h"
#include "tests/support/scratch_folder.h"

namespace {

struct Expect {
  int32_t type;
  int32_t value = 0;
  std::string text;
};

bool operator==(const Expect& a, const Expect& b) {
  return a.type == b.type && a.value == b.value && a.text == b.text;
}

void PrintTo(const Expect& e, std::ostream* os) {
  *os << "{type " << e.type << ", value " << e.value << ", text \"" << e.text << "\"}";
}

struct Lexed {
  std::vector<Expect> tokens;  // the end of input included
  ErrorCode error = ERR_NONE;
  int32_t lineCount = 0;  // the reader's line count when the scan stopped
};

// Scans bytes to the end of input (then once more) or to the first error.
// The text of a number is not compared: nothing reads it.
Lexed lex(const std::string& bytes) {
  initCharTables();
  ScratchFolder dir;
  SourceReader reader;
  Lexed out;
  if (reader.open(dir.write("s.txt", bytes).c_str()) != 1) {
    ADD_FAILURE() << "cannot open the script";
    return out;
  }
  Token token;
  for (int guard = 0; guard < 1000; ++guard) {
    ErrorCode e = reader.scanToken(token);
    if (e != ERR_NONE) {
      out.error = e;
      break;
    }
    Expect t{token.type, token.value, token.type == TOK_NUMBER ? "" : token.text};
    out.tokens.push_back(t);
    if (token.type == TOK_EOF) {
      EXPECT_EQ(reader.scanToken(token), ERR_NONE);
      EXPECT_EQ(token.type, TOK_EOF) << "the end of input was consumed";
      break;
    }
  }
  out.lineCount = reader.lineCount;
  return out;
}

Expect num(int32_t value) { return {TOK_NUMBER, value, ""}; }
Expect ident(const std::string& text) { return {TOK_IDENT, 0, text}; }
Expect sstr(const std::string& text) { return {TOK_SSTRING, 0, text}; }
Expect dstr(const std::string& text) { return {TOK_DSTRING, 0, text}; }
Expect tok(int32_t type) { return {type, 0, ""}; }
const Expect kEof = tok(TOK_EOF);
const Expect kEol = tok(TOK_EOL);
const Expect kComment = tok(TOK_COMMENT);

struct LexCase {
  const char* name;
  std::string bytes;
  std::vector<Expect> tokens;
  ErrorCode error = ERR_NONE;
};

void PrintTo(const LexCase& c, std::ostream* os) { *os << c.name; }

class LexerCases : public ::testing::TestWithParam<LexCase> {};

TEST_P(LexerCases, YieldTheirTokens) {
  const LexCase& c = GetParam();
  Lexed got = lex(c.bytes);
  EXPECT_EQ(got.error, c.error);
  EXPECT_EQ(got.tokens, c.tokens);
}

std::string repeat(char c, size_t n) { return std::string(n, c); }

// Every token the lexer produces, one character or two.
const LexCase kTokenKinds[] = {
    {"OneCharacter", "+ - * / & ^ | % ( ) ! < > = , . : @",
     {tok(TOK_ADD), tok(TOK_SUB), tok(TOK_MUL), tok(TOK_DIV), tok(TOK_AND), tok(TOK_XOR),
      tok(TOK_OR), tok(TOK_MOD), tok(TOK_LPAREN), tok(TOK_RPAREN), tok(TOK_NOT), tok(TOK_LT),
      tok(TOK_GT), tok(TOK_ASSIGN), tok(TOK_COMMA), tok(TOK_DOT), tok(TOK_COLON),
      tok(TOK_LABELDEF), kEof}},
    {"TwoCharacters", "&& || != << <= >= >> ==",
     {tok(TOK_LAND), tok(TOK_LOR), tok(TOK_NE), tok(TOK_SHL), tok(TOK_LE), tok(TOK_GE),
      tok(TOK_SHR), tok(TOK_EQ), kEof}},
    {"LineEnds", "1\r\n2\n\n", {num(1), kEol, num(2), kEol, kEol, kEof}},
    {"BlanksAndTabsSkipped", " \t1\t+  2 \t", {num(1), tok(TOK_ADD), num(2), kEof}},
    {"ByteWithoutClass", "$?\\[]{}~`",
     {tok(CLS_OTHER), tok(CLS_OTHER), tok(CLS_OTHER), tok(CLS_OTHER), tok(CLS_OTHER),
      tok(CLS_OTHER), tok(CLS_OTHER), tok(CLS_OTHER), tok(CLS_OTHER), kEof}},
    {"LoneCr", "a\rb\r\n", {ident("a"), tok(CLS_OTHER), ident("b"), kEol, kEof}},
    {"Empty", "", {kEof}},
    {"OnlyBlanks", "  \t ", {kEof}},
    {"CtrlZEndsInput", "1\x1a" "2\r\n", {num(1), kEof}},
    {"CtrlZInsideAString", "'a\x1a'", {sstr("a\x1a"), kEof}},
    {"NulEndsInput", std::string("1\0" "2", 3), {num(1), kEof}},
};

INSTANTIATE_TEST_SUITE_P(Kinds, LexerCases, ::testing::ValuesIn(kTokenKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// After the first character only the listed second characters join it.
const LexCase kNonMatches[] = {
    {"ShlThenAssign", "<<=", {tok(TOK_SHL), tok(TOK_ASSIGN), kEof}},
    {"NeThenAssign", "!==", {tok(TOK_NE), tok(TOK_ASSIGN), kEof}},
    {"LandThenAnd", "&&&", {tok(TOK_LAND), tok(TOK_AND), kEof}},
    {"LorThenOr", "|||", {tok(TOK_LOR), tok(TOK_OR), kEof}},
    {"AssignThenLt", "=<", {tok(TOK_ASSIGN), tok(TOK_LT), kEof}},
    {"ShrThenAssign", ">>=", {tok(TOK_SHR), tok(TOK_ASSIGN), kEof}},
    {"GeThenGt", ">=>", {tok(TOK_GE), tok(TOK_GT), kEof}},
    {"LtThenGt", "<>", {tok(TOK_LT), tok(TOK_GT), kEof}},
    {"AssignThenNot", "=!", {tok(TOK_ASSIGN), tok(TOK_NOT), kEof}},
    {"AndThenOr", "&|", {tok(TOK_AND), tok(TOK_OR), kEof}},
    {"NotThenNot", "!!", {tok(TOK_NOT), tok(TOK_NOT), kEof}},
    {"SplitByBlank", "< < = = & & | |",
     {tok(TOK_LT), tok(TOK_LT), tok(TOK_ASSIGN), tok(TOK_ASSIGN), tok(TOK_AND), tok(TOK_AND),
      tok(TOK_OR), tok(TOK_OR), kEof}},
    {"TwoDivides", "/ /", {tok(TOK_DIV), tok(TOK_DIV), kEof}},
    {"DivideThenMinus", "/-", {tok(TOK_DIV), tok(TOK_SUB), kEof}},
};

INSTANTIATE_TEST_SUITE_P(NonMatches, LexerCases, ::testing::ValuesIn(kNonMatches),
                         [](const auto& info) { return std::string(info.param.name); });

// Stars inside a block comment pair off from the first star of each run; a
// slash ends the comment only after an odd run (the opening star not counted).
const LexCase kComments[] = {
    {"EmptyBlock", "/**/1", {kComment, num(1), kEof}},
    {"Block", "/* x */1", {kComment, num(1), kEof}},
    {"ThreeStarsDoNotClose", "/***/", {}, ERR_BAD_COMMENT},
    {"FourStarsClose", "/****/1", {kComment, num(1), kEof}},
    {"TwoStarsThenSlashGoOn", "/* a **/ b */1", {kComment, num(1), kEof}},
    {"ThreeStarsThenSlashClose", "/* ***/1", {kComment, num(1), kEof}},
    {"OpeningStarIsNotCounted", "/*/ */1", {kComment, num(1), kEof}},
    {"CloseOnceOnly", "/* a */ */", {kComment, tok(TOK_MUL), tok(TOK_DIV), kEof}},
    {"SpansLinesWithoutEol", "1/* a\r\nb\nc */2\r\n", {num(1), kComment, num(2), kEol, kEof}},
    {"OpenAtEnd", "/* open\r\n", {}, ERR_BAD_COMMENT},
    {"OpenAfterStar", "/* open *", {}, ERR_BAD_COMMENT},
    {"OnlyOpener", "/*", {}, ERR_BAD_COMMENT},
    {"SlashesLeaveTheLineFeed", "// x */\r\n1", {kComment, kEol, num(1), kEof}},
    {"SemicolonLeavesTheLineFeed", "; x /*\r\n1", {kComment, kEol, num(1), kEof}},
    {"LineCommentAtEnd", "1;c", {num(1), kComment, kEof}},
    {"BareSlashes", "//", {kComment, kEof}},
    {"BetweenTokens", "1 /* c */ 2", {num(1), kComment, num(2), kEof}},
};

INSTANTIATE_TEST_SUITE_P(Comments, LexerCases, ::testing::ValuesIn(kComments),
                         [](const auto& info) { return std::string(info.param.name); });

// Four notations, 32-bit wrap-around, lower-case prefixes only, and a number
// that ends at the first character not of its base.
const LexCase kNumbers[] = {
    {"Zero", "0", {num(0), kEof}},
    {"Decimal", "1234", {num(1234), kEof}},
    {"LeadingZeros", "007", {num(7), kEof}},
    {"HexUpper", "0x1F", {num(31), kEof}},
    {"HexLower", "0x1f", {num(31), kEof}},
    {"Binary", "0b101", {num(5), kEof}},
    {"ExplicitDecimal", "0d15", {num(15), kEof}},
    {"ExplicitDecimalZeros", "0d007", {num(7), kEof}},
    {"HexAllOnes", "0xFFFFFFFF", {num(-1), kEof}},
    {"HexWraps", "0x100000001", {num(1), kEof}},
    {"DecimalWrapsToZero", "4294967296", {num(0), kEof}},
    {"DecimalAllOnes", "4294967295", {num(-1), kEof}},
    {"DecimalMostNegative", "2147483648", {num(INT32_MIN), kEof}},
    {"BinaryWraps", "0b1" + repeat('0', 32) + "1", {num(1), kEof}},
    {"UpperBIsAName", "0B1", {num(0), ident("B1"), kEof}},
    {"UpperXIsAName", "0X1", {num(0), ident("X1"), kEof}},
    {"DigitsThenName", "12ab", {num(12), ident("ab"), kEof}},
    {"BinaryEndsAtTwo", "0b102", {num(2), num(2), kEof}},
    {"HexEndsAtG", "0x1g", {num(1), ident("g"), kEof}},
    {"ZeroThenDot", "0.5", {num(0), tok(TOK_DOT), num(5), kEof}},
    {"BinaryWithoutBit", "0b2", {}, ERR_BAD_NUMBER},
    {"BinaryAtEnd", "0b", {}, ERR_BAD_NUMBER},
    {"HexBeforeLineFeed", "0x\r\n", {}, ERR_BAD_NUMBER},
    {"HexWithoutDigit", "0xg", {}, ERR_BAD_NUMBER},
    {"ExplicitDecimalLetter", "0da", {}, ERR_BAD_NUMBER},
    {"ExplicitDecimalAtEnd", "0d", {}, ERR_BAD_NUMBER},
    {"ErrorAfterTokens", "1 0b\r\n", {num(1)}, ERR_BAD_NUMBER},
};

INSTANTIATE_TEST_SUITE_P(Numbers, LexerCases, ::testing::ValuesIn(kNumbers),
                         [](const auto& info) { return std::string(info.param.name); });

const std::string k127 = repeat('n', 127);
const std::string k128 = repeat('n', 128);

// Names take letters, "_", "#" and digits after the first; a name keeps at
// most 127 characters.
const LexCase kNames[] = {
    {"Directive", "#define", {ident("#define"), kEof}},
    {"HashInside", "a#b", {ident("a#b"), kEof}},
    {"Underscore", "_x1 y", {ident("_x1"), ident("y"), kEof}},
    {"Longest", k127 + "+", {ident(k127), tok(TOK_ADD), kEof}},
    {"TooLong", k128 + "+", {}, ERR_STRING_TOO_LONG},
    {"TooLongAfterTokens", "1 " + repeat('n', 300), {num(1)}, ERR_STRING_TOO_LONG},
};

INSTANTIATE_TEST_SUITE_P(Names, LexerCases, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.name); });

// Quoted strings on one line, both kinds, with their own errors; an escape
// counts as one character and never closes the string.
const LexCase kStrings[] = {
    {"Single", "'abc'", {sstr("abc"), kEof}},
    {"Double", "\"abc\"", {dstr("abc"), kEof}},
    {"OtherQuoteInside", "'a\"b' \"a'b\"", {sstr("a\"b"), dstr("a'b"), kEof}},
    {"Longest", "'" + k127 + "'\"" + k127 + "\"", {sstr(k127), dstr(k127), kEof}},
    {"SingleTooLong", "'" + k128 + "'", {}, ERR_STRING_TOO_LONG},
    {"DoubleTooLong", "\"" + k128 + "\"", {}, ERR_STRING_TOO_LONG},
    {"LongestWithEscape", "'" + repeat('n', 126) + "\\t'", {sstr(repeat('n', 126) + "\t"), kEof}},
    {"TooLongByEscape", "'" + k127 + "\\t'", {}, ERR_STRING_TOO_LONG},
    {"SingleEmpty", "''", {}, ERR_BAD_SQUOTE},
    {"DoubleEmpty", "\"\"", {}, ERR_BAD_DQUOTE},
    {"SingleOpenAtLineEnd", "'\r\nx'", {}, ERR_BAD_SQUOTE},
    {"DoubleOpenAtLineEnd", "\"\r\nx\"", {}, ERR_BAD_DQUOTE},
    {"SingleOpenAtEnd", "'", {}, ERR_BAD_SQUOTE},
    {"DoubleOpenAtEnd", "\"", {}, ERR_BAD_DQUOTE},
    {"SingleNotClosedOnItsLine", "'ab\r\n'", {}, ERR_BAD_SQUOTE},
    {"DoubleNotClosedAtEnd", "\"ab", {}, ERR_BAD_DQUOTE},
    {"BackslashBeforeLineFeed", "'ab\\\r\nc'", {}, ERR_BAD_ESCAPE},
    {"BackslashAtEnd", "\"ab\\", {}, ERR_BAD_ESCAPE},
    {"BackslashBeforeLastCharacter", "'ab\\c", {}, ERR_BAD_ESCAPE},
    {"EscapedQuoteStays", "'\\''\"\\\"\"", {sstr("'"), dstr("\""), kEof}},
    {"EscapedQuoteDoesNotClose", "'a\\'\r\n", {}, ERR_BAD_SQUOTE},
    {"UnlistedEscapeIsItself", "'\\q\\x\\A'", {sstr("qxA"), kEof}},
    {"EscapedNulEndsText", "'ab\\0cd' 1", {sstr("ab"), num(1), kEof}},
    {"OnlyEscapedNul", "\"\\0\"", {dstr(""), kEof}},
    {"ErrorAfterTokens", "1 ''", {num(1)}, ERR_BAD_SQUOTE},
    // 0x95 0x5C is one double-byte character, but its second byte is a
    // backslash to the lexer, which works on single bytes.
    {"TrailByteEscapes", "\"\x95\\n\"", {dstr("\x95\n"), kEof}},
    {"TrailByteEscapesTheQuote", "\"\x95\\\"\r\n", {}, ERR_BAD_DQUOTE},
    {"DoubleByteTextKept", "'\x82\xA0\xB1\xFF'", {sstr("\x82\xA0\xB1\xFF"), kEof}},
};

INSTANTIATE_TEST_SUITE_P(Strings, LexerCases, ::testing::ValuesIn(kStrings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LexerEscapes, EveryListedEscape) {
  struct {
    char after;
    char means;
  } const escapes[] = {
      {'"', '"'},   {'\'', '\''}, {'0', '\0'}, {'?', '?'},  {'\\', '\\'}, {'a', '\x07'},
      {'b', '\x08'}, {'f', '\x0C'}, {'n', '\x0A'}, {'r', '\x0D'}, {'t', '\x09'}, {'v', '\x0B'},
  };
  for (const auto& e : escapes) {
    EXPECT_EQ(escapeChar(e.after), e.means) << e.after;
    Lexed got = lex(std::string("'x\\") + e.after + "y'");
    ASSERT_EQ(got.error, ERR_NONE) << e.after;
    std::string text = e.means == '\0' ? "x" : std::string("x") + e.means + "y";
    EXPECT_EQ(got.tokens[0], sstr(text)) << e.after;
  }
}

// After a name of 128 characters or more the whole name is consumed: the
// next scan starts after it.
TEST(LexerNames, TooLongNameIsConsumedWhole) {
  initCharTables();
  ScratchFolder dir;
  SourceReader reader;
  ASSERT_EQ(reader.open(dir.write("s.txt", repeat('n', 200) + "+").c_str()), 1);
  Token token;
  EXPECT_EQ(reader.scanToken(token), ERR_STRING_TOO_LONG);
  EXPECT_EQ(reader.scanToken(token), ERR_NONE);
  EXPECT_EQ(token.type, TOK_ADD);
}

// Outside strings and comments every byte from 0x80 on is a token of its own.
TEST(LexerBytes, HighBytesAreOneByteTokens) {
  std::string bytes;
  for (int b = 0x80; b <= 0xFF; ++b) bytes += static_cast<char>(b);
  Lexed got = lex(bytes);
  ASSERT_EQ(got.error, ERR_NONE);
  std::vector<Expect> expected(128, tok(CLS_OTHER));
  expected.push_back(kEof);
  EXPECT_EQ(got.tokens, expected);
}

TEST(LexerBytes, HighBytesInCommentsAreSkipped) {
  Lexed got = lex("/* \x95\x5C\xFF* */1 ; \x82\xA0\r\n");
  EXPECT_EQ(got.error, ERR_NONE);
  EXPECT_EQ(got.tokens, (std::vector<Expect>{kComment, num(1), kComment, kEol, kEof}));
}

TEST(LexerLines, ABlockCommentCountsTheLinesItSpans) {
  Lexed got = lex("/*\r\n\r\n*/");
  EXPECT_EQ(got.lineCount, 3);
  EXPECT_EQ(got.tokens, (std::vector<Expect>{kComment, kEof}));
}

}  // namespace

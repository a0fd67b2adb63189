// The pure lexical rules that every scanner takes (lexer/lexical_rules.h):
// where a block comment ends, also when its text comes in pieces, and
// which operators take a second character.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "lexer/char_tables.h"
#include "lexer/lexical_rules.h"
#include "lexer/token_codes.h"

namespace {

// Where the comment whose text (after "/*") is text ends, scanned whole:
// the index after its "/", or -1.
int endOf(const std::string& text) {
  bool afterStar = false;
  const char* end = blockCommentEnd(text.data(), text.data() + text.size(), afterStar);
  return end == nullptr ? -1 : static_cast<int>(end - text.data());
}

// The same with the text cut in two at cut, as a comment that goes on
// into the next line is scanned.
int endInTwo(const std::string& text, size_t cut) {
  const char* begin = text.data();
  bool afterStar = false;
  const char* end = blockCommentEnd(begin, begin + cut, afterStar);
  if (end == nullptr) end = blockCommentEnd(begin + cut, begin + text.size(), afterStar);
  return end == nullptr ? -1 : static_cast<int>(end - begin);
}

TEST(BlockCommentEnd, StarsPairOffWholeOrInPieces) {
  const struct {
    const char* text;
    int end;
  } cases[] = {
      {"*/1", 2},         {" x */1", 5},   {"**/ */", 6},   {"***/1", 4},
      {"/ */", 4},        {"a **", -1},    {"*", -1},       {"", -1},
      {"*\n/ */", 6},     {"****/x", -1},  {"*****/", 6},   {"x*y*/", 5},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(endOf(text), c.end) << text;
    for (size_t cut = 0; cut <= text.size(); ++cut) {
      EXPECT_EQ(endInTwo(text, cut), c.end) << text << " cut at " << cut;
    }
  }
}

TEST(OperatorWith, OnlyTheEightPairsTakeASecondCharacter) {
  initCharTables();
  const struct {
    char first;
    char second;
    int32_t both;
  } pairs[] = {
      {'&', '&', TOK_LAND}, {'|', '|', TOK_LOR}, {'!', '=', TOK_NE}, {'<', '<', TOK_SHL},
      {'<', '=', TOK_LE},   {'>', '=', TOK_GE},  {'>', '>', TOK_SHR}, {'=', '=', TOK_EQ},
  };
  const char singles[] = "+-*/&^|%()!<>=,.:;@";
  for (const char* f = singles; *f != '\0'; ++f) {
    int32_t single = classOf(*f);
    for (int n = 0; n < 256; ++n) {
      char next = static_cast<char>(n);
      int32_t expected = single;
      for (const auto& p : pairs) {
        if (p.first == *f && p.second == next) expected = p.both;
      }
      EXPECT_EQ(operatorWith(single, next), expected) << *f << " then byte " << n;
    }
  }
}

TEST(DigitValue, ChecksAndValuesInOneTest) {
  initCharTables();
  for (int n = 0; n < 256; ++n) {
    char c = static_cast<char>(n);
    EXPECT_EQ(digitValue<2>(c) < 2, c == '0' || c == '1') << n;
    EXPECT_EQ(digitValue<10>(c) < 10, c >= '0' && c <= '9') << n;
    EXPECT_EQ(digitValue<16>(c) < 16, hexOf(c) != kNoHexDigit) << n;
    if (digitValue<16>(c) < 16) {
      EXPECT_EQ(digitValue<16>(c), hexOf(c)) << n;
    }
    if (digitValue<10>(c) < 10) {
      EXPECT_EQ(digitValue<10>(c), static_cast<uint32_t>(c - '0')) << n;
    }
  }
}

}  // namespace

// The editor's UTF-8 as code page 932, the way a file in that code page
// holds it, on Linux and on Windows alike: a character with no form of its
// own, or only a look-alike that reads back as another, is a "?" and noted.
#include <gtest/gtest.h>

#include <string>

#include "lsp/editor_text.h"

namespace {

struct Case {
  const char* name;
  std::string utf8;
  std::string cp932;
  uint32_t foreign;  // the code point noted, 0 for none
};

class Encoding : public testing::TestWithParam<Case> {};

TEST_P(Encoding, HoldsWhatTheFileWould) {
  const Case& c = GetParam();
  Cp932Text text = editorTextToCp932("<" + c.utf8 + ">");
  EXPECT_EQ(text.bytes, "<" + c.cp932 + ">");
  if (c.foreign == 0) {
    EXPECT_TRUE(text.foreign.empty());
    return;
  }
  ASSERT_EQ(text.foreign.size(), 1u);
  EXPECT_EQ(text.foreign[0].offset, 1u);
  EXPECT_EQ(text.foreign[0].codePoint, c.foreign);
  EXPECT_EQ(text.foreign[0].units, c.foreign > 0xFFFF ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    EditorText, Encoding,
    testing::Values(Case{"ascii_and_nul", std::string("a\0b", 3), std::string("a\0b", 3), 0},
                    Case{"kanji", "\xE8\xA1\xA8", "\x95\x5C", 0},                  // 表
                    Case{"half_width_katakana", "\xEF\xBD\xB1", "\xB1", 0},        // ｱ
                    Case{"user_defined_area", "\xEE\x80\x80", "\xF0\x40", 0},      // U+E000
                    Case{"fullwidth_tilde", "\xEF\xBD\x9E", "\x81\x60", 0},        // ～
                    Case{"horizontal_bar", "\xE2\x80\x95", "\x81\x5C", 0},         // ―
                    Case{"latin", "\xC3\xA9", "?", 0xE9},                          // é
                    Case{"yen_sign", "\xC2\xA5", "?", 0xA5},                       // ¥, not 5C
                    Case{"overline", "\xE2\x80\xBE", "?", 0x203E},                 // ‾, not 7E
                    Case{"wave_dash", "\xE3\x80\x9C", "?", 0x301C},                // 〜, not 8160
                    Case{"em_dash", "\xE2\x80\x94", "?", 0x2014},                  // —, not 815C
                    Case{"beyond_the_basic_plane", "\xF0\x9F\x98\x80", "?", 0x1F600},
                    Case{"replacement_character", "\xEF\xBF\xBD", "?", 0xFFFD}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// Bytes that are no UTF-8 (the protocol's JSON never has them) are each a
// foreign U+FFFD.
TEST(EditorText, TakesBytesThatAreNoUtf8ForForeignCharacters) {
  Cp932Text text = editorTextToCp932("a\xC3(\xED\xA0\x80" "b\xF0\x9F\x98");
  EXPECT_EQ(text.bytes, "a?(???b???");
  ASSERT_EQ(text.foreign.size(), 7u);
  for (const ForeignCharacter& f : text.foreign) EXPECT_EQ(f.codePoint, 0xFFFDu);
}

}  // namespace

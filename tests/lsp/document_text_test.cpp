// Positions both ways between the code page 932 text and the protocol's
// lines and UTF-16 code units, and the compiler's lines and byte columns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lsp/document_text.h"

namespace {

struct Place {
  size_t offset;
  LspPosition position;
};

struct MappingCase {
  const char* name;
  std::string bytes;  // code page 932
  std::vector<Place> places;  // character starts, both ways
};

std::vector<MappingCase> mappingCases() {
  return {
      {"lf_lines", "ab\ncd", {{0, {0, 0}}, {2, {0, 2}}, {3, {1, 0}}, {5, {1, 2}}}},
      {"cr_lf_lines", "ab\r\ncd\r\n", {{2, {0, 2}}, {4, {1, 0}}, {6, {1, 2}}, {8, {2, 0}}}},
      // A lone CR ends a line for the protocol.
      {"lone_cr", "a\rb\r\rc", {{1, {0, 1}}, {2, {1, 0}}, {4, {2, 0}}, {5, {3, 0}}, {6, {3, 1}}}},
      // 表 (95 5C), ｱ (B1), あ (82 A0): one code unit each.
      {"double_byte", "\x95\x5C" "x\xB1\x82\xA0", {{2, {0, 1}}, {3, {0, 2}}, {4, {0, 3}}, {6, {0, 4}}}},
  };
}

class Mapping : public testing::TestWithParam<MappingCase> {};

TEST_P(Mapping, GoesBothWays) {
  DocumentText text = DocumentText::fromFile(GetParam().bytes);
  for (const Place& place : GetParam().places) {
    EXPECT_EQ(text.positionOf(place.offset), place.position) << "offset " << place.offset;
    EXPECT_EQ(text.offsetOf(place.position), place.offset) << "offset " << place.offset;
  }
}

INSTANTIATE_TEST_SUITE_P(DocumentText, Mapping, testing::ValuesIn(mappingCases()),
                         [](const testing::TestParamInfo<MappingCase>& info) {
                           return info.param.name;
                         });

// How many code units VS Code's Shift_JIS decoder makes of bytes that are
// not all characters of code page 932 (taken from it): a byte that begins
// no character is one U+FFFD, and the next byte is read afresh.
TEST(DocumentText, CountsBytesThatAreNoCharacterAsAnEditorDecodesThem) {
  struct Case {
    std::string bytes;
    uint32_t units;
  } cases[] = {
      {"\x80", 1},      {"\xA0", 1},      {"\xFD", 1},          {"\xFF", 1},
      {"\x81", 1},      {"\x85\x40", 2},  {"\x85\xA0", 2},      {"\x81\x20", 2},
      {"\x81\x7F", 2},  {"\x81\xFD", 2},  {"\xFC\x4C\x41", 3},  {"\xEB\x40", 2},
      {"\xF0\x40", 1},  {"\xFC\x4B", 1},  {"\xED\x40", 1},      {"\x85\x81\x40", 2},
  };
  for (const Case& c : cases) {
    DocumentText text = DocumentText::fromFile(c.bytes + "\n");  // no trail byte
    LspPosition end = text.positionOf(c.bytes.size());
    EXPECT_EQ(end, (LspPosition{0, c.units})) << testing::PrintToString(c.bytes);
    EXPECT_EQ(text.offsetOf(end), c.bytes.size());
  }
}

// Every offset maps to a position and back to the start of the character
// it lies in; rounded up, to its end.
TEST(DocumentText, RoundsOffsetsInsideCharactersAndLineEnds) {
  DocumentText text = DocumentText::fromFile("\x95\x5C\r\n\x82");
  EXPECT_EQ(text.positionOf(1), (LspPosition{0, 0}));
  EXPECT_EQ(text.positionOf(1, true), (LspPosition{0, 1}));
  EXPECT_EQ(text.positionOf(3), (LspPosition{0, 1}));  // between CR and LF
  EXPECT_EQ(text.positionOf(3, true), (LspPosition{1, 0}));
  EXPECT_EQ(text.positionOf(5), (LspPosition{1, 1}));  // a lead byte at the end
  EXPECT_EQ(text.positionOf(99), (LspPosition{1, 1}));
  for (size_t offset = 0; offset <= text.bytes().size(); ++offset) {
    size_t back = text.offsetOf(text.positionOf(offset));
    EXPECT_LE(back, offset);
    EXPECT_GE(text.offsetOf(text.positionOf(offset, true)), offset);
  }
}

// Past a line's end is its end; past the last line is the text's end.
TEST(DocumentText, ClampsPositionsAsTheProtocolAsks) {
  DocumentText text = DocumentText::fromFile("ab\r\ncd");
  EXPECT_EQ(text.offsetOf({0, 9}), 2u);
  EXPECT_EQ(text.offsetOf({1, 9}), 6u);
  EXPECT_EQ(text.offsetOf({7, 0}), 6u);
  DocumentText empty;
  EXPECT_EQ(empty.lineCount(), 1u);
  EXPECT_EQ(empty.offsetOf({0, 3}), 0u);
  EXPECT_EQ(empty.positionOf(0), (LspPosition{0, 0}));
}

// A character beyond the basic plane, held as "?", is two code units; a
// position between them is the character's start.
TEST(DocumentText, CountsAForeignCharacterAsTheEditorHoldsIt) {
  DocumentText text = DocumentText::fromEditor("a\xF0\x9F\x98\x80" "b\xC3\xA9" "c");
  ASSERT_EQ(text.bytes(), "a?b?c");
  EXPECT_EQ(text.positionOf(2), (LspPosition{0, 3}));
  EXPECT_EQ(text.positionOf(4), (LspPosition{0, 5}));
  EXPECT_EQ(text.offsetOf({0, 2}), 1u);
  EXPECT_EQ(text.offsetOf({0, 3}), 2u);
  EXPECT_EQ(text.offsetOf({0, 5}), 4u);
}

// The compiler's lines end at LF alone; its columns count bytes from 1.
TEST(DocumentText, FindsTheCompilersPlaces) {
  DocumentText text = DocumentText::fromFile("a\rb\x95\x5Cz\r\nline 2\nend\r");
  EXPECT_EQ(text.offsetOfScriptPlace(1, 1), 0u);
  EXPECT_EQ(text.offsetOfScriptPlace(1, 3), 2u);   // after the lone CR, a character of the line
  EXPECT_EQ(text.offsetOfScriptPlace(1, 6), 5u);   // the z after 表
  EXPECT_EQ(text.offsetOfScriptPlace(1, 40), 6u);  // its end, before CR LF
  EXPECT_EQ(text.offsetOfScriptPlace(2, 0), 8u);
  EXPECT_EQ(text.offsetOfScriptPlace(3, 4), 18u);  // a last CR is a character
  EXPECT_EQ(text.offsetOfScriptPlace(4, 1), 19u);
  EXPECT_EQ(text.positionOf(text.offsetOfScriptPlace(1, 6)), (LspPosition{1, 2}));
}

TEST(DocumentText, ReplacesRangesOfTheEditorsText) {
  DocumentText text = DocumentText::fromEditor("\xE8\xA1\xA8" "a\r\nb");  // 表a CR LF b
  ASSERT_TRUE(text.replace({0, 1}, {1, 0}, "\xC3\xA9\n"));             // é LF in place of a CR LF
  EXPECT_EQ(text.bytes(), "\x95\x5C?\nb");
  ASSERT_EQ(text.foreign().size(), 1u);
  EXPECT_EQ(text.foreign()[0].offset, 2u);
  ASSERT_TRUE(text.replace({0, 0}, {0, 0}, "\xF0\x9F\x98\x80"));
  EXPECT_EQ(text.bytes(), "?\x95\x5C?\nb");
  ASSERT_EQ(text.foreign().size(), 2u);
  EXPECT_EQ(text.foreign()[1].offset, 3u);  // moved along
  EXPECT_EQ(text.positionOf(3), (LspPosition{0, 3}));
  ASSERT_TRUE(text.replace({0, 0}, {0, 2}, ""));  // the whole of the wide one
  EXPECT_EQ(text.bytes(), "\x95\x5C?\nb");
  EXPECT_EQ(text.foreign()[0].offset, 2u);
  EXPECT_FALSE(text.replace({1, 1}, {0, 1}, "x"));
  EXPECT_EQ(text.bytes(), "\x95\x5C?\nb");
}

}  // namespace

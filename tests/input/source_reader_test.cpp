// SourceReader: characters one at a time, line counting, and splice with its
// replacement marks.
//
// The splice tests drive a reader by hand to the exact position a case
// describes, then check the rebuilt line, the current character and the
// marks. The define chains run the lexer on the reader and splice each
// define's text where its name was scanned, with the number of defines as
// the limit, as the token stream does.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "input/source_reader.h"
#include "lexer/char_tables.h"
#include "lexer/token_codes.h"
#include "tests/support/scratch_folder.h"

namespace {

// Every character the reader delivers with the line count at that moment,
// up to and including the first NUL, and one NUL more.
std::vector<std::pair<char, int32_t>> drain(SourceReader& reader) {
  std::vector<std::pair<char, int32_t>> seen;
  seen.emplace_back(reader.current, reader.lineCount);
  while (reader.current != '\0') {
    reader.nextChar();
    seen.emplace_back(reader.current, reader.lineCount);
  }
  reader.nextChar();
  seen.emplace_back(reader.current, reader.lineCount);
  return seen;
}

std::string lineOf(const SourceReader& reader) {
  return std::string(reader.line, static_cast<size_t>(reader.lineMap.lineLength));
}

std::vector<int32_t> marksOf(const SourceReader& reader) {
  return std::vector<int32_t>(reader.marks, reader.marks + reader.markCount);
}

TEST(SourceReaderRead, EmptyFileIsOpenAtEndOfInput) {
  ScratchFolder dir;
  SourceReader reader;
  ASSERT_EQ(reader.open(dir.write("s.txt", "").c_str()), 1);
  EXPECT_EQ(reader.isOpen, 1);
  EXPECT_EQ(reader.current, '\0');
  EXPECT_EQ(reader.lineCount, 0);
  EXPECT_EQ(reader.nextChar(), '\0');
  EXPECT_EQ(reader.lineCount, 0);
}

// The line count moves with the first character of a line, not with the
// line feed before it; CR LF and lone LF files read alike.
TEST(SourceReaderRead, CountsLinesAtTheirFirstCharacter) {
  const std::vector<std::pair<char, int32_t>> expected = {
      {'a', 1}, {'b', 1}, {'\n', 1}, {'c', 2}, {'\n', 2}, {'\0', 2}, {'\0', 2}};
  for (const char* bytes : {"ab\r\nc\r\n", "ab\nc\n"}) {
    ScratchFolder dir;
    SourceReader reader;
    ASSERT_EQ(reader.open(dir.write("s.txt", bytes).c_str()), 1);
    EXPECT_EQ(drain(reader), expected) << bytes;
  }
}

TEST(SourceReaderRead, FailedOpenLeavesItClosedAndDeliveringNul) {
  ScratchFolder dir;
  SourceReader reader;
  EXPECT_EQ(reader.open(dir.pathOf("missing.txt").c_str()), 0);
  EXPECT_EQ(reader.isOpen, 0);
  EXPECT_EQ(reader.nextChar(), '\0');

  ASSERT_EQ(reader.open(dir.write("s.txt", "x\n").c_str()), 1);
  reader.close();
  EXPECT_EQ(reader.nextChar(), '\0');
}

TEST(SourceReaderRead, OpenAgainStartsOver) {
  ScratchFolder dir;
  std::string name = dir.write("s.txt", "ab\nc\n");
  SourceReader reader;
  ASSERT_EQ(reader.open(name.c_str()), 1);
  drain(reader);
  ASSERT_EQ(reader.open(name.c_str()), 1);
  EXPECT_EQ(reader.current, 'a');
  EXPECT_EQ(reader.lineCount, 1);
}

// The first line that did not fit is remembered; later ones change nothing,
// and opening again forgets it.
TEST(SourceReaderRead, RemembersTheFirstCutLine) {
  ScratchFolder dir;
  std::string fits(1022, 'x');
  std::string cut(1023, 'y');
  std::string name =
      dir.write("s.txt", fits + "\r\n" + "a\r\n" + cut + "\r\n" + "b\r\n" + cut + "\r\n");
  SourceReader reader;
  ASSERT_EQ(reader.open(name.c_str()), 1);
  EXPECT_EQ(reader.cutLine, 0);
  drain(reader);
  EXPECT_EQ(reader.lineCount, 5);
  EXPECT_EQ(reader.cutLine, 3);

  ASSERT_EQ(reader.open(dir.write("t.txt", "a\n").c_str()), 1);
  EXPECT_EQ(reader.cutLine, 0);
}

TEST(SourceReaderRead, LastLineWithoutLineEndIsCutOnlyPast1023) {
  ScratchFolder dir;
  for (size_t length : {1023u, 1024u}) {
    SourceReader reader;
    ASSERT_EQ(reader.open(dir.write("s.txt", "a\n" + std::string(length, 'x')).c_str()), 1);
    drain(reader);
    EXPECT_EQ(reader.cutLine, length > 1023 ? 2 : 0) << length;
  }
}

// Opens name and consumes count characters.
void openAt(SourceReader& reader, const std::string& name, int count) {
  ASSERT_EQ(reader.open(name.c_str()), 1);
  for (int i = 0; i < count; ++i) reader.nextChar();
}

// "AB+1": a splice at the plus sign puts the text in front of it; the mark
// lives while the plus sign is current and goes when the 1 is delivered.
TEST(SourceReaderSplice, InsertsInFrontOfTheCurrentCharacter) {
  ScratchFolder dir;
  SourceReader reader;
  openAt(reader, dir.write("s.txt", "AB+1\r\n"), 2);
  ASSERT_EQ(reader.current, '+');
  ASSERT_EQ(reader.position, 3);

  EXPECT_EQ(reader.splice("5", 10), SPLICE_DONE);
  EXPECT_EQ(lineOf(reader), "5+1\n");
  EXPECT_EQ(reader.current, '5');
  EXPECT_EQ(reader.position, 1);
  EXPECT_EQ(marksOf(reader), std::vector<int32_t>{1});
  EXPECT_EQ(reader.lineCount, 1);

  EXPECT_EQ(reader.nextChar(), '+');
  EXPECT_EQ(reader.markCount, 1);
  EXPECT_EQ(reader.nextChar(), '1');
  EXPECT_EQ(reader.markCount, 0);
}

// Where the line is used up, what follows the text depends on the current
// character: a line feed or the end of input become a blank and a line
// feed; the last character of a line without a line feed is kept.
struct TailCase {
  const char* name;
  std::string bytes;
  int consumed;  // characters consumed before the splice
  std::string newLine;
  std::string rest;  // every character delivered from the splice on
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const TailCase& c, std::ostream* os) { *os << c.name; }

const TailCase kTailCases[] = {
    {"AtLineFeed", "X\r\n", 1, "7 \n", "7 \n"},
    {"AtEndOfInput", "X", 1, "7 \n", "7 \n"},
    {"InsideLine", "X+\r\n", 1, "7+\n", "7+\n"},
    {"LastCharacterWithoutLineFeed", "X+", 1, "7+", "7+"},
};

class SourceReaderTail : public ::testing::TestWithParam<TailCase> {};

TEST_P(SourceReaderTail, RebuildsTheLine) {
  const TailCase& c = GetParam();
  ScratchFolder dir;
  SourceReader reader;
  openAt(reader, dir.write("s.txt", c.bytes), c.consumed);
  ASSERT_EQ(reader.splice("7", 10), SPLICE_DONE);
  EXPECT_EQ(lineOf(reader), c.newLine);
  std::string rest;
  for (const auto& seen : drain(reader)) {
    if (seen.first != '\0') rest += seen.first;
    EXPECT_EQ(seen.second, 1);  // a splice never counts a line
  }
  EXPECT_EQ(rest, c.rest);
}

INSTANTIATE_TEST_SUITE_P(Tails, SourceReaderTail, ::testing::ValuesIn(kTailCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Snapshot of everything a refused splice must leave as it was.
struct ReaderState {
  std::string line;
  int32_t position;
  char current;
  std::vector<int32_t> marks;
  bool operator==(const ReaderState& o) const {
    return line == o.line && position == o.position && current == o.current && marks == o.marks;
  }
};

ReaderState stateOf(const SourceReader& reader) {
  return {lineOf(reader), reader.position, reader.current, marksOf(reader)};
}

// The new line holds at most 1023 characters. Line "P", 1000 x and a line
// feed, with P consumed: 1001 characters remain, so 22 more fit.
TEST(SourceReaderSplice, RefusesALineLongerThan1023) {
  ScratchFolder dir;
  std::string name = dir.write("s.txt", "P" + std::string(1000, 'x') + "\r\n");
  struct {
    size_t textLength;
    int32_t result;
  } cases[] = {{22, SPLICE_DONE}, {23, SPLICE_TOO_LONG}};
  for (const auto& c : cases) {
    SourceReader reader;
    openAt(reader, name, 1);
    ReaderState before = stateOf(reader);
    EXPECT_EQ(reader.splice(std::string(c.textLength, 't').c_str(), 10), c.result)
        << c.textLength;
    if (c.result == SPLICE_DONE) {
      EXPECT_EQ(reader.lineMap.lineLength, 1023);
    } else {
      EXPECT_TRUE(stateOf(reader) == before) << c.textLength;
    }
  }
}

// At a used-up line the blank and line feed count too: 1021 + 2 fit.
TEST(SourceReaderSplice, RefusesALongTextAtTheLineEnd) {
  ScratchFolder dir;
  std::string name = dir.write("s.txt", "P\r\n");
  for (size_t textLength : {1021u, 1022u}) {
    SourceReader reader;
    openAt(reader, name, 1);
    ASSERT_EQ(reader.current, '\n');
    ReaderState before = stateOf(reader);
    int32_t r = reader.splice(std::string(textLength, 't').c_str(), 10);
    if (textLength == 1021) {
      EXPECT_EQ(r, SPLICE_DONE);
      EXPECT_EQ(lineOf(reader), std::string(1021, 't') + " \n");
    } else {
      EXPECT_EQ(r, SPLICE_TOO_LONG);
      EXPECT_TRUE(stateOf(reader) == before);
    }
  }
}

// A define whose text is its own name nests one live mark per splice, so
// exactly limit splices succeed; the refusal leaves the reader unchanged,
// and is reported before a text that would also be too long.
TEST(SourceReaderSplice, SelfDefineIsRefusedAtTheLimit) {
  ScratchFolder dir;
  std::string name = dir.write("s.txt", "P\r\n");
  for (int32_t limit : {1, 4, kMaxMarks}) {
    SourceReader reader;
    openAt(reader, name, 1);
    int32_t done = 0;
    while (reader.splice("P", limit) == SPLICE_DONE) {
      ++done;
      ASSERT_EQ(reader.current, 'P');
      reader.nextChar();  // the name P is consumed, the blank is current
      ASSERT_LE(done, limit);
    }
    EXPECT_EQ(done, limit);
    EXPECT_EQ(reader.markCount, limit);
    ReaderState before = stateOf(reader);
    EXPECT_EQ(reader.splice("P", limit), SPLICE_REFUSED);
    EXPECT_EQ(reader.splice(std::string(1100, 't').c_str(), limit), SPLICE_REFUSED);
    EXPECT_TRUE(stateOf(reader) == before);
  }
}

struct Expanded {
  std::vector<int32_t> types;
  std::vector<int32_t> values;
  int32_t refusals = 0;
  int32_t deepest = 0;  // most marks live at once
};

// Scans every token of the reader, splicing a define's text in place of its
// name with the number of defines as the limit.
Expanded expand(SourceReader& reader, const std::map<std::string, std::string>& defines) {
  initCharTables();
  Expanded out;
  Token token;
  for (int guard = 0; guard < 1000; ++guard) {
    if (reader.scanToken(token) != ERR_NONE) break;
    if (token.type == TOK_IDENT) {
      auto it = defines.find(token.text);
      if (it != defines.end()) {
        if (reader.splice(it->second.c_str(), static_cast<int32_t>(defines.size())) !=
            SPLICE_DONE) {
          ++out.refusals;
          break;
        }
        if (reader.markCount > out.deepest) out.deepest = reader.markCount;
        continue;
      }
    }
    out.types.push_back(token.type);
    out.values.push_back(token.value);
    if (token.type == TOK_EOF) break;
  }
  return out;
}

// P -> Q -> R -> S -> 1 with four defines: both uses of P expand fully, as
// the four marks of the first use are gone when the second begins.
TEST(SourceReaderSplice, ChainOfFourDefinesExpandsTwice) {
  const std::map<std::string, std::string> defines = {
      {"P", "Q"}, {"Q", "R"}, {"R", "S"}, {"S", "1"}};
  for (const char* bytes : {"P+P\r\n", "P+P"}) {
    ScratchFolder dir;
    SourceReader reader;
    ASSERT_EQ(reader.open(dir.write("s.txt", bytes).c_str()), 1);
    Expanded e = expand(reader, defines);
    EXPECT_EQ(e.refusals, 0) << bytes;
    EXPECT_EQ(e.deepest, 4) << bytes;
    // Without a line feed the second use meets the end of input, where the
    // text is followed by a blank and a line feed.
    const std::vector<int32_t> types = {TOK_NUMBER, TOK_ADD, TOK_NUMBER, TOK_EOL, TOK_EOF};
    EXPECT_EQ(e.types, types) << bytes;
    EXPECT_EQ(e.values[0], 1);
    EXPECT_EQ(e.values[2], 1);
  }
}

// A define that names itself through another one is refused once the
// nesting exceeds the number of defines.
TEST(SourceReaderSplice, MutualRecursionIsRefused) {
  ScratchFolder dir;
  SourceReader reader;
  ASSERT_EQ(reader.open(dir.write("s.txt", "A+1\r\n").c_str()), 1);
  Expanded e = expand(reader, {{"A", "B"}, {"B", "A"}});
  EXPECT_EQ(e.refusals, 1);
  EXPECT_EQ(e.deepest, 2);
}

}  // namespace

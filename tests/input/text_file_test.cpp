// TextFile: a file loaded whole and handed out one line at a time.
//
// The tables give a file's exact bytes and the lines it must yield, in order
// (and, as written, for a listing); after the last line every call returns 0. Long lines are checked at the
// reader's capacity of 1024, where a line either fits whole with its line
// feed or is cut and flagged.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "input/text_file.h"
#include "platform/file_overlay.h"
#include "tests/support/scratch_folder.h"

namespace {

constexpr int32_t kCapacity = 1024;

struct SplitCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

// A recognisable run of n characters, so a cut shows where it fell.
std::string run(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
  return s;
}

const SplitCase kSplitCases[] = {
    {"Empty", "", {}},
    {"CrLf", "ab\r\ncd", {"ab\n", "cd"}},
    {"LoneLf", "ab\ncd\n", {"ab\n", "cd\n"}},
    {"LoneLfBetweenCrLf", "ab\ncd\r\n", {"ab\n", "cd\n"}},
    {"CrBeforeCrLf", "a\r\r\nb", {"a\r\n", "b"}},
    {"LoneCrInside", "a\rb\r\n", {"a\rb\n"}},
    {"LoneCrAtEnd", "ab\r", {"ab\r"}},
    {"EmptyLines", "\r\n\n\r\n", {"\n", "\n", "\n"}},
    {"NulEndsData", std::string("ab\0cd\r\n", 7), {"ab"}},
    {"NulStartsLine", std::string("ab\r\n\0cd\r\n", 9), {"ab\n"}},
    {"HighBytesPass", "\x95\x5C\x82\xA0\r\n\xB1", {"\x95\x5C\x82\xA0\n", "\xB1"}},
};

class TextFileSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(TextFileSplit, YieldsLinesInOrderThenZero) {
  const SplitCase& c = GetParam();
  ScratchFolder dir;
  TextFile file;
  ASSERT_EQ(file.load(dir.write("s.txt", c.bytes).c_str()), 1);
  char line[kCapacity];
  for (const std::string& expected : c.lines) {
    ASSERT_EQ(file.nextLine(line, kCapacity), static_cast<int32_t>(expected.size()));
    EXPECT_EQ(std::string(line), expected);
    EXPECT_FALSE(file.lastLineCut);
    // The same line as the file has it, without its line end.
    char asWritten[kCapacity];
    std::string withoutEnd = expected.substr(0, expected.size() - (expected.back() == '\n'));
    EXPECT_EQ(file.lastLine(asWritten, kCapacity), static_cast<int32_t>(withoutEnd.size()));
    EXPECT_EQ(std::string(asWritten), withoutEnd);
  }
  EXPECT_EQ(file.nextLine(line, kCapacity), 0);
  EXPECT_EQ(file.nextLine(line, kCapacity), 0);
}

INSTANTIATE_TEST_SUITE_P(Bytes, TextFileSplit, ::testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A long line followed by the line "z": what is handed out, whether it was
// cut, and that the line after it still arrives whole.
struct LongLineCase {
  const char* name;
  size_t characters;
  const char* ending;
  bool cut;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const LongLineCase& c, std::ostream* os) { *os << c.name; }

const LongLineCase kLongLineCases[] = {
    {"Fits1022CrLf", 1022, "\r\n", false},
    {"Fits1022Lf", 1022, "\n", false},
    {"Cut1023CrLf", 1023, "\r\n", true},
    {"Cut1023Lf", 1023, "\n", true},
    {"Cut1500CrLf", 1500, "\r\n", true},
};

class TextFileLongLine : public ::testing::TestWithParam<LongLineCase> {};

TEST_P(TextFileLongLine, FitsWithItsLineFeedOrIsCutAndFlagged) {
  const LongLineCase& c = GetParam();
  ScratchFolder dir;
  TextFile file;
  std::string text = run(c.characters);
  ASSERT_EQ(file.load(dir.write("s.txt", text + c.ending + "z\r\n").c_str()), 1);
  char line[kCapacity];
  int32_t n = file.nextLine(line, kCapacity);
  EXPECT_EQ(file.lastLineCut, c.cut);
  if (c.cut) {
    EXPECT_EQ(n, kCapacity - 1);
    EXPECT_EQ(std::string(line), text.substr(0, kCapacity - 1));
  } else {
    EXPECT_EQ(n, static_cast<int32_t>(c.characters + 1));
    EXPECT_EQ(std::string(line), text + "\n");
  }
  ASSERT_EQ(file.nextLine(line, kCapacity), 2);
  EXPECT_EQ(std::string(line), "z\n");
  EXPECT_FALSE(file.lastLineCut);
  EXPECT_EQ(file.nextLine(line, kCapacity), 0);
}

INSTANTIATE_TEST_SUITE_P(Capacity1024, TextFileLongLine, ::testing::ValuesIn(kLongLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a line end the last line has one more character of room.
TEST(TextFileLastLine, FitsAt1023AndIsCutAt1024) {
  ScratchFolder dir;
  char line[kCapacity];
  for (size_t length : {1023u, 1024u}) {
    TextFile file;
    ASSERT_EQ(file.load(dir.write("s.txt", run(length)).c_str()), 1);
    EXPECT_EQ(file.nextLine(line, kCapacity), kCapacity - 1) << length;
    EXPECT_EQ(std::string(line), run(kCapacity - 1)) << length;
    EXPECT_EQ(file.lastLineCut, length > 1023) << length;
    EXPECT_EQ(file.nextLine(line, kCapacity), 0) << length;
  }
}

TEST(TextFileState, MinusOneBeforeLoadAfterReleaseAndAfterFailedLoad) {
  ScratchFolder dir;
  char line[kCapacity];
  TextFile file;
  EXPECT_EQ(file.nextLine(line, kCapacity), -1);

  ASSERT_EQ(file.load(dir.write("s.txt", "ab\r\n").c_str()), 1);
  file.release();
  EXPECT_EQ(file.nextLine(line, kCapacity), -1);
  EXPECT_FALSE(file.file.isOpen());

  EXPECT_EQ(file.load(dir.pathOf("missing.txt").c_str()), 0);
  EXPECT_EQ(file.nextLine(line, kCapacity), -1);
  EXPECT_EQ(file.load(dir.path().c_str()), 0);  // a folder
  EXPECT_EQ(file.nextLine(line, kCapacity), -1);
}

// Lengths are signed 32-bit: a file of 2^31 bytes (sparse, so it costs no
// disk) has no size and does not load.
TEST(TextFileState, RefusesAFileOf2GiB) {
  ScratchFolder dir;
  std::string name = dir.write("big.txt", "");
  std::error_code error;
  std::filesystem::resize_file(name, 0x80000000ULL, error);
  if (error) GTEST_SKIP() << "no sparse file here";
  FileHandle handle;
  ASSERT_TRUE(handle.openRead(name.c_str()));
  EXPECT_EQ(handle.size(), -1);
  TextFile file;
  EXPECT_EQ(file.load(name.c_str()), 0);
  char line[kCapacity];
  EXPECT_EQ(file.nextLine(line, kCapacity), -1);
}

// A text that the overlay holds loads as a file would: within the same
// limit, whatever the disk holds there.
TEST(TextFileState, AnOverlaidTextKeepsTheLimit) {
  ScratchFolder dir;
  std::string name = dir.write("s.txt", "on the disk\r\n");
  std::string text(static_cast<size_t>(kMaxTextFileLength), '1');
  ASSERT_TRUE(overlayFile(name.c_str(), text));
  TextFile file;
  EXPECT_EQ(file.load(name.c_str()), 1);
  EXPECT_EQ(file.length, kMaxTextFileLength);
  ASSERT_TRUE(overlayFile(name.c_str(), text + "1"));
  EXPECT_EQ(file.load(name.c_str()), 0);
  EXPECT_EQ(file.failure, LoadFailure::TooLarge);
  removeOverlayFile(name.c_str());
  ASSERT_EQ(file.load(name.c_str()), 1);
  EXPECT_EQ(file.length, 13);
}

// Loading again starts over, also after the file was read to its end.
TEST(TextFileState, LoadAgainReadsFromTheStart) {
  ScratchFolder dir;
  std::string name = dir.write("s.txt", "ab\r\ncd\r\n");
  char line[kCapacity];
  TextFile file;
  ASSERT_EQ(file.load(name.c_str()), 1);
  while (file.nextLine(line, kCapacity) > 0) {
  }
  ASSERT_EQ(file.load(name.c_str()), 1);
  ASSERT_EQ(file.nextLine(line, kCapacity), 3);
  EXPECT_EQ(std::string(line), "ab\n");
}

}  // namespace

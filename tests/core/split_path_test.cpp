// splitPath: drive, directory, base name and extension of a code page 932
// path. Both "\" and "/" separate; a byte after a lead byte belongs to its
// double-byte character, so a second byte 0x5C or 0x2E is neither a
// separator nor a dot.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/split_path.h"

namespace {

struct PathCase {
  const char* path;
  const char* drive;
  std::string directory;
  std::string baseName;
  std::string extension;
};

// Names the case by its path, with the backslash and every byte from 0x80
// on written as <NN>, which test runners take in a name.
void PrintTo(const PathCase& c, std::ostream* os) {
  static const char kHex[] = "0123456789ABCDEF";
  for (const char* p = c.path; *p != '\0'; ++p) {
    unsigned char b = static_cast<unsigned char>(*p);
    if (b < 0x80 && b != '\\') {
      *os << *p;
    } else {
      *os << '<' << kHex[b >> 4] << kHex[b & 15] << '>';
    }
  }
}

class SplitPathCases : public ::testing::TestWithParam<PathCase> {};

TEST_P(SplitPathCases, SplitIntoFourParts) {
  const PathCase& c = GetParam();
  PathParts parts;
  splitPath(c.path, parts);
  EXPECT_EQ(std::string(parts.drive), c.drive);
  EXPECT_EQ(std::string(parts.directory), c.directory);
  EXPECT_EQ(std::string(parts.baseName), c.baseName);
  EXPECT_EQ(std::string(parts.extension), c.extension);
}

const PathCase kPaths[] = {
    {"C:\\dir\\sub\\name.txt", "C:", "\\dir\\sub\\", "name", ".txt"},
    {"C:name.txt", "C:", "", "name", ".txt"},
    {"d:", "d:", "", "", ""},
    {"dir/sub/name.tar.gz", "", "dir/sub/", "name.tar", ".gz"},
    {"a\\b/c.d", "", "a\\b/", "c", ".d"},
    {"a/b\\c", "", "a/b\\", "c", ""},
    {"name", "", "", "name", ""},
    {"", "", "", "", ""},
    {".hidden", "", "", "", ".hidden"},
    {"name.", "", "", "name", "."},
    {"dir.d/name", "", "dir.d/", "name", ""},
    {"dir.d\\", "", "dir.d\\", "", ""},
    {"/abs/x.y", "", "/abs/", "x", ".y"},
    {"x:\\", "x:", "\\", "", ""},
    // Windows' own forms: a UNC share, and separators mixed after a drive.
    {"\\\\server\\share\\dir\\x.txt", "", "\\\\server\\share\\dir\\", "x", ".txt"},
    {"\\\\server\\share", "", "\\\\server\\", "share", ""},
    {"C:/dir\\sub/x.y", "C:", "/dir\\sub/", "x", ".y"},
    // 0x95 0x5C is one character; its second byte is no separator.
    {"dir\\\x95\x5C.txt", "", "dir\\", "\x95\x5C", ".txt"},
    {"\x95\x5C\\x", "", "\x95\x5C\\", "x", ""},
    // A second byte 0x2E is no dot.
    {"\x81\x2Etxt", "", "", "\x81\x2Etxt", ""},
    {"a.b\xE0\x2E", "", "", "a", ".b\xE0\x2E"},
    // Half-width katakana are single bytes.
    {"\xB1\xB2.\xB3", "", "", "\xB1\xB2", ".\xB3"},
    // A lead byte as the last byte ends the path.
    {"abc.d\x81", "", "", "abc", ".d"},
    {"dir\\\x95", "", "dir\\", "", ""},
    {"\xFC", "", "", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Paths, SplitPathCases, ::testing::ValuesIn(kPaths));

// Each part holds up to 511 characters, the longest path the program takes;
// a longer part is cut there, never overruns its field, and the result
// says so.
TEST(SplitPath, PartsHold511Characters) {
  std::string dir(510, 'd');
  std::string base(511, 'b');
  std::string ext = "." + std::string(510, 'e');
  PathParts parts;
  EXPECT_TRUE(splitPath((dir + "\\" + base + ext).c_str(), parts));
  EXPECT_EQ(std::string(parts.directory), dir + "\\");
  EXPECT_EQ(std::string(parts.baseName), base);
  EXPECT_EQ(std::string(parts.extension), ext);

  std::string longBase(600, 'b');
  EXPECT_FALSE(splitPath((dir + "/" + longBase + ".x").c_str(), parts));
  EXPECT_EQ(std::string(parts.baseName), std::string(511, 'b'));
  EXPECT_EQ(std::string(parts.extension), ".x");
  EXPECT_FALSE(splitPath((std::string(512, 'd') + "/x").c_str(), parts));
  EXPECT_FALSE(splitPath(("x." + std::string(511, 'e')).c_str(), parts));
}

}  // namespace

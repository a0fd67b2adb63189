// Code page 932 <-> UTF-8 at the boundary to the system. The program's
// texts keep 0x5C as the backslash and 0x7E as the tilde (code page 932,
// not plain Shift-JIS, which reads them as yen sign and overline), and a
// path to the system turns every backslash into "/" (on Windows every "/"
// into a backslash) without touching a double-byte character whose second
// byte is 0x5C.
#include <gtest/gtest.h>

#include <string>

#include "platform/codepage.h"

namespace {

// A Linux file name may hold a backslash, which the program would take for
// a separator; on Windows it is the system's separator as well.
#ifdef _WIN32
constexpr bool kBackslashRefused = false;
#else
constexpr bool kBackslashRefused = true;
#endif

// A path as the system spells it: the tables write its separators as "/".
std::string systemSpelling(std::string path) {
#ifdef _WIN32
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
#endif
  return path;
}

TEST(Codepage, KnownTextsConvertBothWays) {
  struct {
    const char* utf8;
    const char* cp932;
  } const cases[] = {
      {"abc", "abc"},
      {"\\", "\x5C"},
      {"~", "\x7E"},
      {"表", "\x95\x5C"},
      {"ソ", "\x83\x5C"},
      {"あ", "\x82\xA0"},
      {"ｱ", "\xB1"},
      {"ｺﾝﾊﾞｰﾄ中...", "\xBA\xDD\xCA\xDE\xB0\xC4\x92\x86..."},
      {"", ""},
  };
  for (const auto& c : cases) {
    std::string to932;
    ASSERT_TRUE(utf8ToCp932(c.utf8, to932)) << c.utf8;
    EXPECT_EQ(to932, c.cp932) << c.utf8;
    std::string back;
    ASSERT_TRUE(cp932ToUtf8(c.cp932, back)) << c.utf8;
    EXPECT_EQ(back, c.utf8);
    EXPECT_EQ(cp932ToDisplay(c.cp932), c.utf8);
    std::string fromSystem;
    bool refused = kBackslashRefused && std::string(c.utf8) == "\\";
    EXPECT_EQ(fromSystemPath(c.utf8, fromSystem), !refused) << c.utf8;
    if (!refused) {
      EXPECT_EQ(fromSystem, c.cp932) << c.utf8;
    }
  }
}

// Longer than the converter's internal buffer, so it is filled more than once.
TEST(Codepage, LongTextRoundTrips) {
  std::string utf8;
  for (int i = 0; i < 1000; ++i) utf8 += "表示ｶﾅ\\";
  std::string cp932;
  ASSERT_TRUE(utf8ToCp932(utf8.c_str(), cp932));
  EXPECT_EQ(cp932.size(), 1000u * 7);
  std::string back;
  ASSERT_TRUE(cp932ToUtf8(cp932.c_str(), back));
  EXPECT_EQ(back, utf8);
}

TEST(Codepage, InvalidSequencesFail) {
  std::string out;
  EXPECT_FALSE(cp932ToUtf8("ab\x81", out));        // a lead byte without its second byte
  EXPECT_FALSE(cp932ToUtf8("\x81\x20", out));      // a second byte out of range
  EXPECT_FALSE(utf8ToCp932("\xF0\x9F\x98\x80", out));  // no 932 form
  EXPECT_FALSE(utf8ToCp932("a\xC3", out));         // a cut UTF-8 sequence
  // Characters that 932 lacks, whose look-alikes a converter might give:
  // the yen sign as 0x5C would make a folder of "a¥b.txt".
  for (const char* lookAlike : {"a\xC2\xA5" "b.txt", "\xE2\x80\xBE", "\xC2\xAC"}) {
    EXPECT_FALSE(utf8ToCp932(lookAlike, out)) << lookAlike;
    EXPECT_FALSE(fromSystemPath(lookAlike, out)) << lookAlike;
  }
  EXPECT_EQ(cp932ToDisplay("a\x81\x20z"), "a\xEF\xBF\xBD z");
}

// The program reads a backslash as a separator, so a Linux name holding
// one has no form inside it, while on Windows it separates there as well;
// "表" and "ソ", whose 932 forms end in 0x5C, are no backslashes.
TEST(Codepage, SystemNameWithABackslashIsRefusedOnLinux) {
  std::string out;
  EXPECT_EQ(fromSystemPath("/tmp/a\\b.txt", out), !kBackslashRefused);
  EXPECT_EQ(fromSystemPath("/tmp/表\\.txt", out), !kBackslashRefused);
  if (!kBackslashRefused) {
    EXPECT_EQ(out, "/tmp/\x95\x5C\\.txt");
  }
  EXPECT_TRUE(fromSystemPath("/tmp/表ソ.txt", out));
  EXPECT_EQ(out, "/tmp/\x95\x5C\x83\x5C.txt");
}

TEST(Codepage, SystemPathTurnsBackslashesIntoSlashes) {
  struct {
    const char* cp932;
    const char* system;
  } const cases[] = {
      {"dir\\sub\\x.txt", "dir/sub/x.txt"},
      {"dir/x.txt", "dir/x.txt"},
      {"\x95\x5C\\\x83\x5C.txt", "表/ソ.txt"},
      {"C:\\a", "C:/a"},
  };
  for (const auto& c : cases) {
    char out[64];
    ASSERT_TRUE(toSystemPath(c.cp932, out, sizeof out)) << c.system;
    EXPECT_EQ(out, systemSpelling(c.system));
  }
}

TEST(Codepage, SystemPathFailsWhenItCannotConvertOrFit) {
  char out[8];
  EXPECT_FALSE(toSystemPath("dir\\\x81", out, sizeof out));
  EXPECT_FALSE(toSystemPath("\x81\x20", out, sizeof out));
  EXPECT_TRUE(toSystemPath("1234567", out, sizeof out));
  EXPECT_FALSE(toSystemPath("12345678", out, sizeof out));
  EXPECT_FALSE(toSystemPath("\x95\x5C\x95\x5C\x95\x5C", out, sizeof out));  // 9 bytes of UTF-8
  // A failure leaves the next conversion unharmed.
  ASSERT_TRUE(toSystemPath("a\\b", out, sizeof out));
  EXPECT_EQ(out, systemSpelling("a/b"));
}

}  // namespace

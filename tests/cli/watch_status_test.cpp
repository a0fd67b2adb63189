// The status line of a --watch run, and the watch's own message, in both
// languages: a failed run's line is its headline (or the first line of
// what told it), so a note, a source line or a caret under it never makes
// a second one; a good run counts its warnings.
#include <gtest/gtest.h>

#include "cli/watch.h"

namespace {

TEST(WatchStatus, OneLineForEachRun) {
  ConversionRun written;
  written.image = "out/boot.bin";
  EXPECT_EQ(statusLine("12:03:04", written, Language::English), "12:03:04 ok out/boot.bin");
  EXPECT_EQ(statusLine("12:03:04", written, Language::Japanese),
            "12:03:04 ｺﾝﾊﾞｰﾄ完了 out/boot.bin");
  ConversionRun failed;
  failed.status = 1;
  failed.told = "boot.txt:2:4: error: invalid expression\n2 +\n   ^\nboot.txt:2:1: note: x\n";
  for (Language language : {Language::English, Language::Japanese}) {
    EXPECT_EQ(statusLine("12:03:09", failed, language),
              "12:03:09 boot.txt:2:4: error: invalid expression");
  }
  // The headline, where the run gave one, rather than the first line told.
  failed.told = "In file included from boot.txt:1:\ninc.txt:1:3: error: x\n1 +\n  ^\n";
  failed.headline = "inc.txt:1:3: error: x";
  EXPECT_EQ(statusLine("12:03:10", failed, Language::English), "12:03:10 inc.txt:1:3: error: x");
  // A good run's warnings are counted.
  written.warnings = 1;
  EXPECT_EQ(statusLine("12:03:11", written, Language::English),
            "12:03:11 ok out/boot.bin, 1 warning");
  written.warnings = 3;
  EXPECT_EQ(statusLine("12:03:11", written, Language::English),
            "12:03:11 ok out/boot.bin, 3 warnings");
  EXPECT_EQ(statusLine("12:03:11", written, Language::Japanese),
            "12:03:11 ｺﾝﾊﾞｰﾄ完了 out/boot.bin、警告 3 件");
}

TEST(WatchStatus, TheWatchsOwnFailure) {
  EXPECT_EQ(cannotWatchText(Language::English), "wordloomc: the files can't be watched: ");
  EXPECT_EQ(cannotWatchText(Language::Japanese), "wordloomc: ﾌｧｲﾙを監視できませんでした: ");
}

}  // namespace

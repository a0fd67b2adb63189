// The status line of a --watch run, and the watch's own message, in both
// languages: a failed run's line is the first line of what told it, so a
// note, a source line or a caret under it never makes a second one.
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
}

TEST(WatchStatus, TheWatchsOwnFailure) {
  EXPECT_EQ(cannotWatchText(Language::English), "wordloomc: the files can't be watched: ");
  EXPECT_EQ(cannotWatchText(Language::Japanese), "wordloomc: ﾌｧｲﾙを監視できませんでした: ");
}

}  // namespace

// Starting a program: how a command line is cut into words, and real
// starts of record_args, which writes down the arguments it was given.
// Nothing here goes through a shell, so characters a shell would act on
// must arrive as plain text, and no command hidden in them may run.
#include "platform/process_start.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/platform/recorder.h"
#include "tests/platform/scratch_folder.h"

namespace {

using Words = std::vector<std::string>;

TEST(SplitCommandLine, CutsAtBlanksOutsideQuotes) {
  struct {
    const char* line;
    Words words;
  } cases[] = {
      {"ed.exe   C:\\s\\a.txt", {"ed.exe", "C:\\s\\a.txt"}},
      {" \t ed \t-n\t\t+l7  ", {"ed", "-n", "+l7"}},
      {"\"C:\\Program Files\\ed.exe\" -n", {"C:\\Program Files\\ed.exe", "-n"}},
      {"a\"b c\"d e", {"ab cd", "e"}},
      {"ed \"\" x", {"ed", "", "x"}},
      {"ed \"open to the end", {"ed", "open to the end"}},
      {"ed a;b|c $(d) `e` 'f g'", {"ed", "a;b|c", "$(d)", "`e`", "'f", "g'"}},
      {"", {}},
      {"   ", {}},
  };
  for (const auto& c : cases) {
    Words words;
    splitCommandLine(c.line, words);
    EXPECT_EQ(words, c.words) << c.line;
  }
}

// Each test starts record_args with WL_RECORD_FILE pointing into its own
// folder.
class StartDetached : public ::testing::Test {
 protected:
  void SetUp() override { setenv("WL_RECORD_FILE", recordFile.c_str(), 1); }
  void TearDown() override { unsetenv("WL_RECORD_FILE"); }

  ScratchFolder folder;
  std::string recordFile = folder.pathOf("record");
  std::string recorder = WL_RECORD_ARGS;
};

TEST_F(StartDetached, StartsTheProgramInItsOwnSessionAndLeavesNoChild) {
  std::string line = recorder + "  -n \"two words\"\t+l7 /f\\s\\a.txt";
  ASSERT_EQ(startDetached(line.c_str()), StartResult::Started);
  EXPECT_TRUE(hasNoChildren());
  Record record = waitForRecord(recordFile);
  ASSERT_TRUE(record.found);
  EXPECT_EQ(record.session, "session-leader");
  EXPECT_EQ(record.argv, (Words{recorder, "-n", "two words", "+l7", "/f\\s\\a.txt"}));
}

TEST_F(StartDetached, SearchesTheFirstWordOnPath) {
  std::string bin = folder.makeFolder("bin");
  ASSERT_EQ(symlink(recorder.c_str(), (bin + "wl-recorder").c_str()), 0);
  std::string oldPath = getenv("PATH") != nullptr ? getenv("PATH") : "";
  setenv("PATH", (folder.pathOf("nothing-here") + ":" + bin + ":/usr/bin").c_str(), 1);
  StartResult started = startDetached("wl-recorder x");
  setenv("PATH", oldPath.c_str(), 1);
  ASSERT_EQ(started, StartResult::Started);
  Record record = waitForRecord(recordFile);
  ASSERT_TRUE(record.found);
  EXPECT_EQ(record.argv, (Words{"wl-recorder", "x"}));
}

TEST_F(StartDetached, HandsCodePage932WordsOverInUtf8) {
  std::string line = recorder + " \220\335\222\350 \225\134.txt";  // 設定 表.txt
  ASSERT_EQ(startDetached(line.c_str()), StartResult::Started);
  Record record = waitForRecord(recordFile);
  ASSERT_TRUE(record.found);
  EXPECT_EQ(record.argv, (Words{recorder, "\xE8\xA8\xAD\xE5\xAE\x9A", "\xE8\xA1\xA8.txt"}));
}

TEST_F(StartDetached, NoWordOfAFileNameEverRunsACommand) {
  std::string mark = folder.pathOf("ran");
  std::string file = folder.pathOf("a;touch " + mark + "1;b|touch " + mark + "2|$(touch " + mark +
                                   "3)`touch " + mark + "4`&&touch " + mark + "5\"q w\".txt");
  std::string line = recorder + " -n " + file;
  ASSERT_EQ(startDetached(line.c_str()), StartResult::Started);
  Record record = waitForRecord(recordFile);
  ASSERT_TRUE(record.found);
  EXPECT_EQ(record.argv,
            (Words{recorder, "-n", folder.pathOf("a;touch"), mark + "1;b|touch", mark + "2|$(touch",
                   mark + "3)`touch", mark + "4`&&touch", mark + "5q w.txt"}));
  for (const char* n : {"1", "2", "3", "4", "5"}) EXPECT_FALSE(ScratchFolder::exists(mark + n));
}

// A refused or failed start says why at once; nothing runs and no child is
// left. The leading blank and empty-word cases name an executable as their
// first real word, so a start would show up as a record.
TEST_F(StartDetached, AFailedStartStartsNothingAndSaysWhy) {
  std::string notExecutable = folder.write("plain", "not a program\n");
  std::string shellText = folder.write("script", "touch " + folder.pathOf("ran") + "\n");
  ASSERT_EQ(chmod(shellText.c_str(), 0755), 0);
  struct {
    std::string line;
    StartResult result;
  } cases[] = {
      {"", StartResult::NoProgram},
      {" " + recorder + " x", StartResult::NoProgram},
      {"\t" + recorder + " x", StartResult::NoProgram},
      {"\"\" " + recorder + " x", StartResult::NoProgram},
      {"no-such-program-wl x", StartResult::NotFound},
      {folder.pathOf("missing") + " x", StartResult::NotFound},
      {folder.pathOf("plain/ed") + " x", StartResult::NotFound},  // a file is no folder
      {notExecutable + " x", StartResult::NotExecutable},
      {shellText, StartResult::NotExecutable},  // text without "#!": executed by no shell
      {folder.path(), StartResult::NotExecutable},
      {recorder + " \x81", StartResult::Failed},  // half a double-byte character: no UTF-8 form
  };
  for (const auto& c : cases) {
    EXPECT_EQ(startDetached(c.line.c_str()), c.result) << c.line;
    EXPECT_TRUE(hasNoChildren()) << c.line;
  }
  EXPECT_FALSE(ScratchFolder::exists(recordFile));
  EXPECT_FALSE(ScratchFolder::exists(folder.pathOf("ran")));
}

}  // namespace

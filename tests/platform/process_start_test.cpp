// Starting a program: how a command line is cut into words, and real
// starts of record_args, which writes down the arguments it was given.
// Nothing here goes through a shell, so characters a shell would act on
// must arrive as plain text, and no command hidden in them may run.
#include "platform/process_start.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <string>
#include <vector>

#include "tests/platform/recorder.h"
#include "tests/support/scratch_folder.h"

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

void setVariable(const char* name, const std::string& value) {
#ifdef _WIN32
  SetEnvironmentVariableA(name, value.c_str());
#else
  setenv(name, value.c_str(), 1);
#endif
}

void unsetVariable(const char* name) {
#ifdef _WIN32
  SetEnvironmentVariableA(name, nullptr);
#else
  unsetenv(name);
#endif
}

// Each test starts record_args with WL_RECORD_FILE pointing into its own
// folder.
class StartDetached : public ::testing::Test {
 protected:
  void SetUp() override { setVariable("WL_RECORD_FILE", recordFile); }
  void TearDown() override { unsetVariable("WL_RECORD_FILE"); }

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
#ifndef _WIN32
  EXPECT_EQ(record.session, "session-leader");
#endif
  EXPECT_EQ(record.argv, (Words{recorder, "-n", "two words", "+l7", "/f\\s\\a.txt"}));
}

// On Windows ".exe" is added to the name, as Windows does.
TEST_F(StartDetached, SearchesTheFirstWordOnPath) {
  std::string bin = folder.makeFolder("bin");
  std::string oldPath = getenv("PATH") != nullptr ? getenv("PATH") : "";
#ifdef _WIN32
  std::filesystem::copy_file(recorder, bin + "wl-recorder.exe");
  setVariable("PATH", folder.pathOf("nothing-here") + ";" + bin + ";" + oldPath);
#else
  ASSERT_EQ(symlink(recorder.c_str(), (bin + "wl-recorder").c_str()), 0);
  setVariable("PATH", folder.pathOf("nothing-here") + ":" + bin + ":/usr/bin");
#endif
  StartResult started = startDetached("wl-recorder x");
  setVariable("PATH", oldPath);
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

// The text from wholeFrom on (a file's name) is one word, run into the word
// before it or standing alone, whatever blanks, quotes, backslashes or
// characters of a shell it holds. On Windows it is quoted for the C runtime
// of the program, which must cut the same word back out.
TEST_F(StartDetached, TheTextFromWholeFromIsOneWord) {
  std::string file = folder.pathOf("My Scripts\\a \"b\" %PATH% & c^d \\\\");
  for (const char* before : {" -n /f", " -n "}) {
    SCOPED_TRACE(before);
    std::string line = recorder + before;
    int32_t wholeFrom = static_cast<int32_t>(line.size());
    line += file;
    ASSERT_EQ(startDetached(line.c_str(), wholeFrom), StartResult::Started);
    Record record = waitForRecord(recordFile);
    ASSERT_TRUE(record.found);
    std::string last = std::string(before) == " -n " ? file : "/f" + file;
    EXPECT_EQ(record.argv, (Words{recorder, "-n", last}));
    std::filesystem::remove(std::filesystem::u8path(recordFile));
  }
}

// A program's name that the caller marks is one word when, as a whole, it
// names a file (an editor in "Program Files/My Ed"), and the words after
// it are cut as ever; one that names no file is cut at its first blank, so
// a name written with options of its own still works. A file found whole
// that can't be run says so under its whole name, and runs nothing.
TEST_F(StartDetached, AMarkedProgramNameThatNamesAFileIsOneWord) {
  std::string place = folder.makeFolder("Program Files/My Ed");
#ifdef _WIN32
  std::string program = place + "rec.exe";
  std::string plain = folder.write("Program Files/My Ed/plain.exe", "not a program\n");
  std::string shellText = folder.write("Program Files/My Ed/ed.bat",
                                       "echo ran > \"" + folder.pathOf("ran") + "\"\r\n");
#else
  std::string program = place + "rec";
  std::string plain = folder.write("Program Files/My Ed/plain", "not a program\n");
  std::string shellText =
      folder.write("Program Files/My Ed/ed", "touch " + folder.pathOf("ran") + "\n");
  ASSERT_EQ(chmod(shellText.c_str(), 0755), 0);
#endif
  std::filesystem::copy_file(std::filesystem::u8path(recorder), std::filesystem::u8path(program));
  std::string file = folder.pathOf("My Scripts/a b.txt");
  struct Case {
    std::string name;
    std::string options;
    StartResult result;
    Words argv;  // empty: nothing runs
  } cases[] = {
      {program, " -n +3", StartResult::Started, {program, "-n", "+3", file}},
      {program + "  ", " -n", StartResult::Started, {program, "-n", file}},
      {recorder + " -x \"y z\"", " -n", StartResult::Started, {recorder, "-x", "y z", "-n", file}},
#ifdef _WIN32
      // Windows finds a program named without its ".exe".
      {place + "rec", "", StartResult::Started, {place + "rec", file}},
#endif
      {place + "missing", " -n", StartResult::NotFound, {}},
      {plain, " -n", StartResult::NotExecutable, {}},
      {shellText, " -n", StartResult::NotExecutable, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string line = c.name + c.options + " ";
    auto wholeFrom = static_cast<int32_t>(line.size());
    line += file;
    std::vector<std::string> words;
    ASSERT_TRUE(commandWords(line.c_str(), wholeFrom, static_cast<int32_t>(c.name.size()), words));
    EXPECT_EQ(startDetached(line.c_str(), wholeFrom, static_cast<int32_t>(c.name.size())),
              c.result);
    if (c.argv.empty()) {
      // A file found whole is named whole; a name that is no file is cut.
      bool found = c.name == plain || c.name == shellText;
      EXPECT_EQ(words[0], found ? c.name : folder.pathOf("Program"));
      continue;
    }
    EXPECT_EQ(words, c.argv);
    Record record = waitForRecord(recordFile);
    ASSERT_TRUE(record.found);
    EXPECT_EQ(record.argv, c.argv);
    std::filesystem::remove(std::filesystem::u8path(recordFile));
  }
  EXPECT_FALSE(ScratchFolder::exists(folder.pathOf("ran")));
  EXPECT_TRUE(hasNoChildren());
}

// A refused or failed start says why at once; nothing runs and no child is
// left. The leading blank and empty-word cases name an executable as their
// first real word, so a start would show up as a record.
TEST_F(StartDetached, AFailedStartStartsNothingAndSaysWhy) {
  struct Case {
    std::string line;
    StartResult result;
  };
#ifdef _WIN32
  std::string notExecutable = folder.write("plain.exe", "not a program\n");
  // Windows would run a batch file through cmd.exe, under either name.
  std::string batch = "echo ran > \"" + folder.pathOf("ran") + "\"\r\n";
  std::string shellText = folder.write("script.bat", batch);
  std::string commandText = folder.write("script.cmd", batch);
  Case cases[] = {
      {shellText + " x", StartResult::NotExecutable},
      {commandText, StartResult::NotExecutable},
      {folder.pathOf("script") + " x", StartResult::NotFound},  // script.exe: none
#else
  std::string notExecutable = folder.write("plain", "not a program\n");
  std::string shellText = folder.write("script", "touch " + folder.pathOf("ran") + "\n");
  ASSERT_EQ(chmod(shellText.c_str(), 0755), 0);
  Case cases[] = {
      {folder.pathOf("plain/ed") + " x", StartResult::NotFound},  // a file is no folder
      {shellText, StartResult::NotExecutable},  // text without "#!": executed by no shell
#endif
      {"", StartResult::NoProgram},
      {" " + recorder + " x", StartResult::NoProgram},
      {"\t" + recorder + " x", StartResult::NoProgram},
      {"\"\" " + recorder + " x", StartResult::NoProgram},
      {"no-such-program-wl x", StartResult::NotFound},
      {folder.pathOf("missing") + " x", StartResult::NotFound},
      {notExecutable + " x", StartResult::NotExecutable},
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

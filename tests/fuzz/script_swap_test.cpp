// A script removed, replaced or cut short while the conversion has it open.
//
// The main script includes a second file; the moment the conversion opens
// that file, the main script is open and already read. This test is linked
// with --wrap=open, so every open() of the compiler passes through
// __wrap_open below, which changes the main script at exactly that moment.
// Whatever happens to the file then, the conversion compiles what it read,
// never writes over what now stands under the script's name, and leaves no
// temporary file.
#include <fcntl.h>
#include <stdarg.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/fuzz/fault_support.h"

extern "C" int __real_open(const char* path, int flags, ...);

namespace {

// What to do when the compiler opens the file whose name ends in trigger.
std::string trigger;
std::function<void()> onTrigger;

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

extern "C" int __wrap_open(const char* path, int flags, ...) {
  mode_t mode = 0;
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    va_list args;
    va_start(args, flags);
    mode = static_cast<mode_t>(va_arg(args, int));
    va_end(args);
  }
  if (onTrigger && !trigger.empty() && endsWith(path, trigger)) {
    std::function<void()> action = onTrigger;
    onTrigger = nullptr;
    action();
  }
  return __real_open(path, flags, mode);
}

namespace {

const char kMainScript[] = "1, 2\n#include \"inc.txt\"\n3\n";
const std::string kImage("\0\1\0\2\0\4\0\3", 8);  // 1, 2, the include's 4, then 3
const char kNewScript[] = "0x7777\n";

class ScriptSwapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(writeFile(work.pathOf("main.txt"), kMainScript));
    ASSERT_TRUE(writeFile(work.pathOf("inc.txt"), "4\n"));
    trigger = "/inc.txt";
  }
  void TearDown() override {
    onTrigger = nullptr;
    trigger.clear();
  }

  // Converts the main script; the change must have happened meanwhile.
  InProcessResult convertMain(const char* ext = "bin") {
    InProcessResult outcome = convertHere(work.pathOf("main.txt"), ext);
    EXPECT_FALSE(onTrigger) << "the include was never opened";
    return outcome;
  }

  // The next conversion in the same process works.
  void expectSecondConversionWorks() {
    ASSERT_TRUE(writeFile(work.pathOf("again.txt"), "5\n"));
    InProcessResult again = convertHere(work.pathOf("again.txt"));
    EXPECT_EQ(again.result, 1) << again.message;
    EXPECT_EQ(readFile(work.pathOf("again.bin")), std::string("\0\5", 2));
  }

  ScratchFolder work;
};

TEST_F(ScriptSwapTest, RemovedWhileOpenCompilesWhatWasRead) {
  onTrigger = [&] { ::unlink(work.pathOf("main.txt").c_str()); };
  InProcessResult outcome = convertMain();
  EXPECT_EQ(outcome.result, 1) << outcome.message;
  EXPECT_EQ(readFile(work.pathOf("main.bin")), kImage);
  EXPECT_EQ(listFolder(work.path()), (std::set<std::string>{"inc.txt", "main.bin"}));
  expectSecondConversionWorks();
}

TEST_F(ScriptSwapTest, ReplacedWhileOpenCompilesWhatWasReadAndKeepsTheNewFile) {
  onTrigger = [&] {
    writeFile(work.pathOf("new.txt"), kNewScript);
    ::rename(work.pathOf("new.txt").c_str(), work.pathOf("main.txt").c_str());
  };
  InProcessResult outcome = convertMain();
  EXPECT_EQ(outcome.result, 1) << outcome.message;
  EXPECT_EQ(readFile(work.pathOf("main.bin")), kImage);
  EXPECT_EQ(readFile(work.pathOf("main.txt")), kNewScript);
  EXPECT_EQ(listFolder(work.path()), (std::set<std::string>{"inc.txt", "main.bin", "main.txt"}));
  expectSecondConversionWorks();
}

TEST_F(ScriptSwapTest, CutShortWhileOpenCompilesWhatWasRead) {
  onTrigger = [&] { ::truncate(work.pathOf("main.txt").c_str(), 2); };
  InProcessResult outcome = convertMain();
  EXPECT_EQ(outcome.result, 1) << outcome.message;
  EXPECT_EQ(readFile(work.pathOf("main.bin")), kImage);
  EXPECT_EQ(readFile(work.pathOf("main.txt")), "1,");
  expectSecondConversionWorks();
}

// With the extension txt the output would be named like the script: the
// file that now stands under that name is guarded as the script was.
TEST_F(ScriptSwapTest, ReplacedWhileOpenIsNotOverwrittenByAnOutputOfTheSameName) {
  onTrigger = [&] {
    writeFile(work.pathOf("new.txt"), kNewScript);
    ::rename(work.pathOf("new.txt").c_str(), work.pathOf("main.txt").c_str());
  };
  InProcessResult outcome = convertMain("txt");
  EXPECT_EQ(outcome.result, 0);
  EXPECT_EQ(outcome.message, cannotCreateMessage(work.pathOf("main.txt")));
  EXPECT_EQ(readFile(work.pathOf("main.txt")), kNewScript);
  EXPECT_EQ(listFolder(work.path()), (std::set<std::string>{"inc.txt", "main.txt"}));
  expectSecondConversionWorks();
}

}  // namespace

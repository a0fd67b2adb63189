// wordloomc --watch as a user runs it: started and left running, its files
// changed as an editor saves them (a new file renamed over the old one, so
// that each save is one change), its status lines read as they come, and
// ended by Ctrl+C.
//
// Each status line is printed once the files of its run are watched, so a
// change made after the line arrived is never missed; a line is waited
// for as long as a loaded machine may need, and a wait for no line is
// short, which can only let such a check pass, never fail, when the
// machine is slow.
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include <csignal>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "tests/cli/output_test_support.h"
#include "tests/cli/run_program.h"
#include "tests/cli/running_program.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace std::string_literals;

const std::string kWordloomc = WORDLOOMC;
constexpr int kLineTimeoutMs = 60000;
constexpr int kQuietMs = 500;

ProgramSetup inLocale(const std::string& directory, const std::string& locale) {
  ProgramSetup setup;
  setup.directory = directory;
  setup.environment = {{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", locale}, {"LC_CTYPE", ""}};
  return setup;
}

std::vector<std::string> watching(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "--watch");
  return arguments;
}

// Saves a file as an editor does: a new file renamed over it.
void save(const ScratchFolder& dir, const std::string& name, const std::string& text) {
  std::string saving = dir.write(name + ".saving", text);
  std::filesystem::rename(std::filesystem::u8path(saving),
                          std::filesystem::u8path(dir.pathOf(name)));
}

// A status line without its time, which is checked for its form.
std::string untimed(const std::optional<std::string>& line) {
  if (!line) return "(no line)";
  static const std::regex time("^[0-2][0-9]:[0-5][0-9]:[0-6][0-9] ");
  EXPECT_TRUE(std::regex_search(*line, time)) << *line;
  return line->size() > 9 ? line->substr(9) : *line;
}

// The first line wordloomc prints, without --watch, for the files as they
// are now: what a failed run's status line says after its time.
std::string firstLineAlone(const std::vector<std::string>& arguments, const ProgramSetup& setup) {
  ProgramResult alone = runProgram(kWordloomc, arguments, setup);
  EXPECT_EQ(alone.exitCode, 1) << alone.err;
  return alone.err.substr(0, alone.err.find('\n'));
}

#ifdef _WIN32
bool underWine() {
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}
#endif

// Ended as Ctrl+C ends a program: by the signal, which a shell shows as
// status 130; on Windows by the system's own handler of the event, with
// STATUS_CONTROL_C_EXIT (Wine's handler ends it with status 0).
void expectInterrupted(RunningProgram& program) {
  program.interrupt();
  RunningProgram::End end = program.wait(kLineTimeoutMs);
  ASSERT_TRUE(end.ended);
#ifdef _WIN32
  EXPECT_EQ(static_cast<unsigned>(end.exitCode), underWine() ? 0u : 0xC000013Au);
#else
  EXPECT_EQ(end.signal, SIGINT);
#endif
  EXPECT_EQ(end.out, "");
  EXPECT_EQ(end.err, "");
}

TEST(WordloomcWatch, ConvertsAgainWhenAFileItReadChanges) {
  ScratchFolder dir;
  dir.write("s.txt", "#include \"inc.txt\"\n1\n");
  ProgramSetup setup = inLocale(dir.path(), "en_GB.UTF-8");
  const std::vector<std::string> arguments = {"-MD", "s.txt"};
  std::string missing = firstLineAlone(arguments, setup);
  RunningProgram watch(kWordloomc, watching(arguments), setup);
  EXPECT_EQ(untimed(watch.nextLine(kLineTimeoutMs)), missing);

  // The include it looked for in vain is made.
  save(dir, "inc.txt", "2\n");
  EXPECT_EQ(untimed(watch.nextLine(kLineTimeoutMs)), "ok s.bin");
  EXPECT_EQ(dir.read("s.bin"), "\0\2\0\1"s);
  save(dir, "inc.txt", "3\n");
  EXPECT_EQ(untimed(watch.nextLine(kLineTimeoutMs)), "ok s.bin");
  EXPECT_EQ(dir.read("s.bin"), "\0\3\0\1"s);
  EXPECT_EQ(dir.read("s.bin.d"), asWritten("s.bin: s.txt \\\n  inc.txt\n"));

  // A failed run keeps the image.
  save(dir, "s.txt", "#include \"inc.txt\"\n1 +\n");
  EXPECT_EQ(untimed(watch.nextLine(kLineTimeoutMs)), firstLineAlone(arguments, setup));
  EXPECT_EQ(dir.read("s.bin"), "\0\3\0\1"s);

  // The include taken out is watched no more; and the outputs written
  // beside the script never started a run.
  save(dir, "s.txt", "5\n");
  EXPECT_EQ(untimed(watch.nextLine(kLineTimeoutMs)), "ok s.bin");
  EXPECT_EQ(dir.read("s.bin"), "\0\5"s);
  save(dir, "inc.txt", "6\n");
  EXPECT_EQ(watch.nextLine(kQuietMs), std::nullopt);

  expectInterrupted(watch);
  EXPECT_EQ(dir.list(), (std::vector<std::string>{"inc.txt", "s.bin", "s.bin.d", "s.txt"}));
}

// A failed run's line is the error's line in the form and the language
// asked for; a good run's says "ok" in that language.
TEST(WordloomcWatch, StatusLinesInTheErrorFormAndLanguageAskedFor) {
  struct Case {
    const char* what;
    std::vector<std::string> options;
    const char* locale;
    const char* ok;
  };
  const Case cases[] = {
      {"the window's form", {}, "en_GB.UTF-8", "ok s.bin"},
      {"the gnu form", {"--error-format=gnu"}, "en_GB.UTF-8", "ok s.bin"},
      {"in Japanese", {}, "ja_JP.UTF-8", "ｺﾝﾊﾞｰﾄ完了 s.bin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder dir;
    dir.write("s.txt", "1 +\n");
    ProgramSetup setup = inLocale(dir.path(), c.locale);
    std::vector<std::string> arguments = c.options;
    arguments.push_back("s.txt");
    std::string error = firstLineAlone(arguments, setup);
    RunningProgram watch(kWordloomc, watching(arguments), setup);
    EXPECT_EQ(untimed(watch.nextLine(kLineTimeoutMs)), error);
    save(dir, "s.txt", "1\n");
    EXPECT_EQ(untimed(watch.nextLine(kLineTimeoutMs)), c.ok);
    expectInterrupted(watch);
  }
}

// In the gnu and msvc forms an error inside an included file follows the
// #include lines that led there: the status line is the error's own line.
// A good run with warnings counts them, in the language asked for; -w
// leaves none to count.
TEST(WordloomcWatch, TheErrorsOwnLineAndTheWarningsCounted) {
  struct Case {
    const char* what;
    std::vector<std::string> options;
    const char* locale;
    const char* one;  // the line of a run with one warning, after its time
    const char* two;
  };
  const Case cases[] = {
      {"the gnu form", {"--error-format=gnu"}, "en_GB.UTF-8", "ok s.bin, 1 warning",
       "ok s.bin, 2 warnings"},
      {"the msvc form", {"--error-format=msvc"}, "en_GB.UTF-8", "ok s.bin, 1 warning",
       "ok s.bin, 2 warnings"},
      {"in Japanese", {"--error-format=gnu"}, "ja_JP.UTF-8", "ｺﾝﾊﾞｰﾄ完了 s.bin、警告 1 件",
       "ｺﾝﾊﾞｰﾄ完了 s.bin、警告 2 件"},
      {"without warnings", {"-w", "--error-format=gnu"}, "en_GB.UTF-8", "ok s.bin", "ok s.bin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder dir;
    dir.write("s.txt", "1\n#include \"inc.txt\"\n");
    dir.write("inc.txt", "2 +\n");
    ProgramSetup setup = inLocale(dir.path(), c.locale);
    std::vector<std::string> arguments = c.options;
    arguments.push_back("s.txt");
    ProgramResult alone = runProgram(kWordloomc, arguments, setup);
    ASSERT_EQ(alone.err.rfind("In file included from ", 0), 0u) << alone.err;
    std::string own = alone.err.substr(alone.err.find('\n') + 1);
    own = own.substr(0, own.find('\n'));
    RunningProgram watch(kWordloomc, watching(arguments), setup);
    EXPECT_EQ(untimed(watch.nextLine(kLineTimeoutMs)), own);
    save(dir, "inc.txt", "'\\q', 2\n");
    EXPECT_EQ(untimed(watch.nextLine(kLineTimeoutMs)), c.one);
    save(dir, "inc.txt", "'\\q\\w'\n");
    EXPECT_EQ(untimed(watch.nextLine(kLineTimeoutMs)), c.two);
    expectInterrupted(watch);
  }
}

// A command line that no change to a file could mend is refused before
// the first run or at it, and the program ends instead of watching.
TEST(WordloomcWatch, RefusalsEndItAtOnce) {
  ScratchFolder dir;
  dir.write("s.txt", "1\n");
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* error;
  };
  const Case cases[] = {
      {{"--watch", "-o", "-", "s.txt"}, 2,
       "wordloomc: --watch writes files; it can't write to -o -"},
      {{"--watch", "--listing", "s.bin", "s.txt"}, 2,
       "wordloomc: the listing and the image would be the same file"},
      {{"--watch", "-MD", "-o", "x=y.bin", "s.txt"}, 1,
       "wordloomc: 'x=y.bin' can't be named in a dependency file: make reads '=' as a variable "
       "assignment"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    RunningProgram watch(kWordloomc, c.arguments, inLocale(dir.path(), "en_GB.UTF-8"));
    RunningProgram::End end = watch.wait(kLineTimeoutMs);
    ASSERT_TRUE(end.ended);
    EXPECT_EQ(end.exitCode, c.status);
    EXPECT_EQ(end.err.substr(0, end.err.find('\n')), c.error);
  }
  EXPECT_EQ(dir.list(), std::vector<std::string>{"s.txt"});
}

}  // namespace

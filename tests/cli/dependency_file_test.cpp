// wordloomc's dependency files (-MD, -MF, -MT, -MP): their text, when they
// are written, and a real make and a real Ninja driven by them, with either
// line end: touching an included file rebuilds the image, touching an
// unrelated one does not.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "tests/cli/output_test_support.h"
#include "tests/support/conversion_harness.h"

namespace {

using namespace std::string_literals;

// The included files' names hold a blank, "#" and "$", which make and
// Ninja read only escaped. "common.txt" is included twice: one mention.
void writeScripts(const ScratchFolder& dir, const std::string& firstWord = "1") {
  dir.write("main.txt", firstWord + "\n#include \"my dir/a b#$.txt\"\n#include \"common.txt\"\n"
                        "#include \"common.txt\"\n");
  dir.write("my dir/a b#$.txt", "2\n");
  dir.write("common.txt", "3\n");
  dir.write("unrelated.txt", "4\n");
}

// Moves a file's time of change seconds ahead of now, well past the image's.
void touchAhead(const ScratchFolder& dir, const std::string& name, int seconds) {
  std::error_code error;
  std::filesystem::last_write_time(
      std::filesystem::u8path(dir.pathOf(name)),
      std::filesystem::file_time_type::clock::now() + std::chrono::seconds(seconds), error);
  ASSERT_FALSE(error) << name;
}

TEST(DependencyFile, NamesTheScriptAndEveryIncludedFileOnceEscaped) {
  ScratchFolder dir;
  writeScripts(dir);
  ASSERT_EQ(runWordloomc({"-MD", "main.txt"}, dir.path()).exitCode, 0);
  EXPECT_EQ(dir.read("main.bin.d"),
            asWritten("main.bin: main.txt \\\n  my\\ dir/a\\ b\\#$$.txt \\\n  common.txt\n"));

  ASSERT_EQ(runWordloomc({"-MD", "-MP", "-MF", "deps/x.d", "-MT", "$(OUT)/rom.bin", "-f", "ihex",
                          "main.txt"}, dir.path()).exitCode, 1);  // deps/ doesn't exist
  dir.write("deps/.keep", "");
  ASSERT_EQ(runWordloomc({"-MD", "-MP", "-MF", "deps/x.d", "-MT", "$(OUT)/rom.bin", "-f", "ihex",
                          "main.txt"}, dir.path()).exitCode, 0);
  EXPECT_EQ(dir.read("deps/x.d"),
            asWritten("$(OUT)/rom.bin: main.txt \\\n  my\\ dir/a\\ b\\#$$.txt \\\n  common.txt\n"
                      "\nmy\\ dir/a\\ b\\#$$.txt:\n\ncommon.txt:\n"));

  ASSERT_EQ(runWordloomc({"-MD", "-o", "out dir.bin", "main.txt"}, dir.path()).exitCode, 0);
  EXPECT_EQ(dir.read("out dir.bin.d").value_or("").rfind("out\\ dir.bin: main.txt", 0), 0u);
}

// Files are named relative to the working folder however the paths spell
// it (on Windows with "/" or "\\", its drive letter in either case), and an
// include's separators are written as make and Ninja know the file: on
// Windows, where both separate, as they are written; on Linux as "/".
TEST(DependencyFile, NamesFilesAsTheBuildToolsKnowThem) {
  ScratchFolder dir;
  writeScripts(dir);
  dir.write("back.txt", "#include \"my dir\\\\a b#$.txt\"\n");
  std::string script = dir.pathOf("back.txt");
  std::string output = dir.pathOf("out.bin");
#ifdef _WIN32
  script = absoluteSpelling(script);
  script[0] = static_cast<char>(script[0] ^ 0x20);  // the drive letter in the other case
  for (char& c : output) {
    if (c == '\\') c = '/';
  }
  const std::string included = "my\\ dir\\a\\ b\\#$$.txt";
#else
  const std::string included = "my\\ dir/a\\ b\\#$$.txt";
#endif
  ASSERT_EQ(runWordloomc({"-MD", "-o", output, script}, dir.path()).exitCode, 0);
  EXPECT_EQ(dir.read("out.bin.d"), asWritten("out.bin: back.txt \\\n  " + included + "\n"));
}

// On Windows a backslash that separates folders right before "#" or "$"
// is written "/" (make and Ninja unescape "\\#" differently), which names
// the same file there; on Linux every backslash of a name is a "/" anyway.
// A drive's ":" is written as it is, for make for Windows reads it so.
TEST(DependencyFile, ASeparatorBeforeHashOrDollarIsASlash) {
  ScratchFolder dir;
  dir.write("sub/#x.txt", "2\n");
  dir.write("sub/$x.txt", "3\n");
  dir.write("main.txt", "1\n#include \"sub\\\\#x.txt\"\n#include \"sub\\\\$x.txt\"\n");
  std::string elsewhere = dir.makeFolder("elsewhere");
  ASSERT_EQ(runWordloomc({"-MD", "-o", "out.bin", dir.pathOf("main.txt")}, elsewhere).exitCode, 0);
  EXPECT_EQ(dir.read("elsewhere/out.bin.d"),
            asWritten("out.bin: " + absoluteSpelling(dir.pathOf("main.txt")) + " \\\n  " +
                      absoluteSpelling(dir.path()) + "sub/\\#x.txt \\\n  " +
                      absoluteSpelling(dir.path()) + "sub/$$x.txt\n"));
}

// A file reached by two names is one file: listed once, by the name it was
// first opened by.
TEST(DependencyFile, NamesEachFileOnceWhateverNameReachedIt) {
  ScratchFolder dir;
  dir.write("sub/t.txt", "2\n");
#ifdef _WIN32
  dir.write("main.txt", "1\n#include \"sub\\\\t.txt\"\n#include \"SUB/T.TXT\"\n"
                        "#include \"sub/../sub/t.txt\"\n");
  const std::string listed = "sub\\t.txt";
#else
  std::filesystem::create_symlink("sub/t.txt", std::filesystem::u8path(dir.pathOf("link.txt")));
  std::filesystem::create_hard_link(std::filesystem::u8path(dir.pathOf("sub/t.txt")),
                                    std::filesystem::u8path(dir.pathOf("hard.txt")));
  dir.write("main.txt", "1\n#include \"sub/t.txt\"\n#include \"sub/../sub/t.txt\"\n"
                        "#include \"link.txt\"\n#include \"hard.txt\"\n#include \"sub//t.txt\"\n");
  const std::string listed = "sub/t.txt";
#endif
  ASSERT_EQ(runWordloomc({"-MD", "-MP", "main.txt"}, dir.path()).exitCode, 0);
  EXPECT_EQ(dir.read("main.bin.d"),
            asWritten("main.bin: main.txt \\\n  " + listed + "\n\n" + listed + ":\n"));
}

TEST(DependencyFile, WrittenOnlyWithTheImage) {
  ScratchFolder dir;
  writeScripts(dir);
  ASSERT_EQ(runWordloomc({"-MD", "main.txt"}, dir.path()).exitCode, 0);
  std::string earlier = dir.read("main.bin.d").value_or("");

  dir.write("common.txt", "3 4\n");  // a syntax error
  dir.write("other.txt", "#include \"common.txt\"\n");
  EXPECT_EQ(runWordloomc({"-MD", "main.txt"}, dir.path()).exitCode, 1);
  EXPECT_EQ(runWordloomc({"-MD", "other.txt"}, dir.path()).exitCode, 1);
  EXPECT_EQ(dir.read("main.bin.d"), earlier);
  EXPECT_EQ(dir.read("other.bin.d"), std::nullopt);
  EXPECT_EQ(dir.read("other.bin"), std::nullopt);
}

// make can't name a file with a line feed: nothing is written, not even the
// image, and the reason is given in the user's language.
TEST(DependencyFile, ANameMakeCantReadIsRefused) {
#ifdef _WIN32
  GTEST_SKIP() << "a Windows file name holds no line feed";
#endif
  ScratchFolder dir;
  dir.write("line\nfeed.txt", "2\n");
  dir.write("main.txt", "1\n#include \"line\\nfeed.txt\"\n");
  ProgramResult r = runWordloomcInEnglish({"-MD", "main.txt"}, dir.path());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "wordloomc: 'line\\nfeed.txt' can't be named in a dependency file: make and "
                   "Ninja read '\\n' as the end of a line\n");
  r = runWordloomc({"-MD", "main.txt"}, dir.path());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "wordloomc: 'line\\nfeed.txt' は依存ﾌｧｲﾙに書けません: make と Ninja は '\\n' "
                   "を行の終わりと読みます\n");
  EXPECT_EQ(dir.read("main.bin"), std::nullopt);
  EXPECT_EQ(runWordloomc({"main.txt"}, dir.path()).exitCode, 0);
}

// Both line ends, which make and Ninja read alike: LF, and CR LF, the
// default on Windows.
const char* const kLineEnds[] = {"lf", "crlf"};

// The dependency file as asked for: with CR LF only where asked.
void expectLineEnds(const ScratchFolder& dir, const std::string& depfile,
                    const std::string& ends) {
  std::string text = dir.read(depfile).value_or("");
  EXPECT_EQ(text.find('\r') != std::string::npos, ends == "crlf") << text;
}

TEST(DependencyFile, DrivesARealMake) {
  SKIP_WITHOUT_LINUX_TOOLS("make");
  for (const std::string ends : kLineEnds) {
    SCOPED_TRACE(ends);
    ScratchFolder dir;
    writeScripts(dir);
    dir.write("Makefile", "out.bin: main.txt\n\t" WORDLOOMC " -MD -MP --line-ends=" + ends +
                              " -o out.bin main.txt\n-include out.bin.d\n");
    auto make = [&dir](const std::vector<std::string>& arguments) {
      std::string path = findProgram("make");
      if (path.empty()) ADD_FAILURE() << "make is not installed (tools/deps.sh test installs it)";
      return runProgram(path, arguments, dir.path());
    };
    ASSERT_EQ(make({"-s"}).exitCode, 0);
    EXPECT_EQ(dir.read("out.bin"), "\x00\x01\x00\x02\x00\x03\x00\x03"s);
    expectLineEnds(dir, "out.bin.d", ends);
    EXPECT_EQ(make({"-q"}).exitCode, 0) << "up to date after the first build";

    touchAhead(dir, "unrelated.txt", 100);
    EXPECT_EQ(make({"-q"}).exitCode, 0) << "an unrelated file changed";

    dir.write("my dir/a b#$.txt", "7\n");
    touchAhead(dir, "my dir/a b#$.txt", 100);
    EXPECT_EQ(make({"-q"}).exitCode, 1) << "an included file changed";
    ASSERT_EQ(make({"-s"}).exitCode, 0);
    EXPECT_EQ(dir.read("out.bin"), "\x00\x01\x00\x07\x00\x03\x00\x03"s);

    // With -MP's empty rules an included file may go away with its #include.
    dir.write("main.txt", "1\n#include \"my dir/a b#$.txt\"\n");
    touchAhead(dir, "main.txt", 200);
    ASSERT_EQ(std::remove(dir.pathOf("common.txt").c_str()), 0);
    ProgramResult rebuilt = make({"-s"});
    EXPECT_EQ(rebuilt.exitCode, 0) << rebuilt.err;
    EXPECT_EQ(dir.read("out.bin"), "\x00\x01\x00\x07"s);
  }
}

TEST(DependencyFile, DrivesARealNinja) {
  SKIP_WITHOUT_LINUX_TOOLS("ninja");
  for (const std::string ends : kLineEnds) {
    SCOPED_TRACE(ends);
    ScratchFolder dir;
    writeScripts(dir);
    dir.write("build.ninja", "rule wl\n"
                             "  command = " WORDLOOMC " -MD -MF $out.d --line-ends=" + ends +
                                 " -o $out $in && cp $out.d kept.d\n"
                                 "  depfile = $out.d\n"
                                 "  deps = gcc\n"
                                 "build out.bin: wl main.txt\n");
    auto ninja = [&dir](const std::vector<std::string>& arguments = {}) {
      return runTool("ninja", arguments, dir.path());
    };
    ninja();
    EXPECT_EQ(dir.read("out.bin"), "\x00\x01\x00\x02\x00\x03\x00\x03"s);
    expectLineEnds(dir, "kept.d", ends);
    // Ninja read the names as they are on disk.
    std::string deps = ninja({"-t", "deps", "out.bin"}).out;
    EXPECT_NE(deps.find("    main.txt\n    my dir/a b#$.txt\n    common.txt\n"),
              std::string::npos) << deps;
    EXPECT_NE(ninja().out.find("no work to do"), std::string::npos);

    touchAhead(dir, "unrelated.txt", 100);
    EXPECT_NE(ninja().out.find("no work to do"), std::string::npos) << "an unrelated file changed";

    dir.write("my dir/a b#$.txt", "7\n");
    touchAhead(dir, "my dir/a b#$.txt", 100);
    EXPECT_EQ(ninja().out.find("no work to do"), std::string::npos) << "an included file changed";
    EXPECT_EQ(dir.read("out.bin"), "\x00\x01\x00\x07\x00\x03\x00\x03"s);
  }
}

}  // namespace

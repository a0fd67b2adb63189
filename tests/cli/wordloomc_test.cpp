// wordloomc as a user runs it: the built binary, its options, its exit
// status, and the one line it writes on standard error, in UTF-8.
#include <gtest/gtest.h>

#include "tests/cli/run_program.h"
#include "tests/support/conversion_harness.h"

namespace {

using namespace std::string_literals;

const std::string kWordloomc = WORDLOOMC;

ProgramResult wordloomc(const std::vector<std::string>& arguments,
                        const std::string& directory = "") {
  return runProgram(kWordloomc, arguments, directory);
}

// A file named as the system names it, which is how --error-format=gnu
// shows it: every separator "/" on Linux, "\\" on Windows.
std::string systemSpelling(std::string path) {
#ifdef _WIN32
  const char from = '/', to = '\\';
#else
  const char from = '\\', to = '/';
#endif
  for (char& c : path) {
    if (c == from) c = to;
  }
  return path;
}

void expectWritten(const ProgramResult& r) {
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
}

void expectFailed(const ProgramResult& r, const std::string& line) {
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, line + "\n");
}

void expectUsageError(const ProgramResult& r) {
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind("wordloomc: ", 0), 0u) << r.err;
  EXPECT_NE(r.err.find("Usage: wordloomc"), std::string::npos) << r.err;
}

// ---- images ---------------------------------------------------------------

TEST(Wordloomc, WritesBigEndianImageBesideTheScript) {
  ScratchDir dir;
  std::string script = dir.write("boot.txt", "0x0102, \"AB\"\n");
  expectWritten(wordloomc({script}));
  EXPECT_EQ(dir.read("boot.bin"), "\x01\x02" "AB\0\0"s);
  EXPECT_EQ(dir.list(), (std::vector<std::string>{"boot.bin", "boot.txt"}));
}

TEST(Wordloomc, ByteOrderOptionsTheLastOneWins) {
  struct Case {
    std::vector<std::string> options;
    std::string image;
  };
  for (const Case& c : {Case{{"-l"}, "\x02\x01"s}, Case{{"--little-endian"}, "\x02\x01"s},
                        Case{{"-b"}, "\x01\x02"s}, Case{{"--big-endian"}, "\x01\x02"s},
                        Case{{"-l", "-b"}, "\x01\x02"s}, Case{{"-b", "-l"}, "\x02\x01"s}}) {
    SCOPED_TRACE(c.options.front());
    ScratchDir dir;
    std::vector<std::string> arguments = c.options;
    arguments.push_back(dir.write("s.txt", "0x0102\n"));
    expectWritten(wordloomc(arguments));
    EXPECT_EQ(dir.read("s.bin"), c.image);
  }
}

TEST(Wordloomc, ExtensionOption) {
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{"-e", "dat"}, {"--ext", "dat"}, {"--ext=dat"}, {"-l", "-e", "dat"}}) {
    SCOPED_TRACE(options.front());
    ScratchDir dir;
    std::vector<std::string> arguments = options;
    arguments.push_back(dir.write("s.txt", "1\n"));
    expectWritten(wordloomc(arguments));
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"s.dat", "s.txt"}));
  }
}

TEST(Wordloomc, OutputOption) {
  ScratchDir dir;
  std::string script = dir.write("s.txt", "1\n");
  expectWritten(wordloomc({"-o", dir.pathOf("image.raw"), script}));
  EXPECT_EQ(dir.read("image.raw"), "\x00\x01"s);
  EXPECT_EQ(dir.list(), (std::vector<std::string>{"image.raw", "s.txt"}));
}

TEST(Wordloomc, RelativePaths) {
  ScratchDir dir;
  dir.write("plain.txt", "3\n");
  expectWritten(wordloomc({"plain.txt"}, dir.path()));
  EXPECT_EQ(dir.read("plain.bin"), "\x00\x03"s);

  dir.write("sub/inc.txt", "2\n");
  dir.write("sub/s.txt", "1\n#include \"inc.txt\"\n");
  expectWritten(wordloomc({"sub/s.txt"}, dir.path()));
  EXPECT_EQ(dir.read("sub/s.bin"), "\x00\x01\x00\x02"s);

  // Messages name the files by their absolute paths, as the window does.
  dir.write("sub/bad.txt", "1 2\n");
  expectFailed(wordloomc({"./sub/../sub//bad.txt"}, dir.path()),
               dir.pathOf("sub/bad.txt") + " (1):文法が不正です");
  dir.write("sub/main.txt", "#include \"bad.txt\"\n");
  expectFailed(wordloomc({"--error-format=gnu", "main.txt"}, dir.pathOf("sub")),
               dir.pathOf("sub/bad.txt") + ":1: error: 文法が不正です");
  expectFailed(wordloomc({"none.txt"}, dir.path()),
               "'" + dir.pathOf("none.txt") + "'が読み込めませんでした。");
}

// ---- failures ---------------------------------------------------------------

TEST(Wordloomc, CompileErrorIsOneLineOnStandardError) {
  ScratchDir dir;
  std::string script = dir.write("s.txt", "1\n2 +\n");
  expectFailed(wordloomc({script}), script + " (2):不正な数式です");
  EXPECT_EQ(dir.list(), std::vector<std::string>{"s.txt"});
}

TEST(Wordloomc, GnuErrorFormat) {
  ScratchDir dir;
  std::string script = dir.write("s.txt", "1\n2 +\n");
  std::string shown = systemSpelling(script);
  expectFailed(wordloomc({"--error-format=gnu", script}), shown + ":2: error: 不正な数式です");
  expectFailed(wordloomc({"--error-format", "gnu", script}), shown + ":2: error: 不正な数式です");
}

TEST(Wordloomc, GnuErrorFormatNamesTheFileAsTheSystemDoes) {
  // Written with a backslash in the script, the file is shown with "/" (on
  // Windows with backslashes only).
  ScratchDir dir;
  dir.write("sub/bad.txt", "'unclosed\n");
  std::string script = dir.write("s.txt", "#include \"sub\\\\bad.txt\"\n");
  expectFailed(wordloomc({script}), dir.pathOf("sub\\bad.txt") + " (1):不正なｼﾝｸﾞﾙｸｵﾃｰｼｮﾝです");
  expectFailed(wordloomc({"--error-format=gnu", script}),
               systemSpelling(dir.pathOf("sub/bad.txt")) + ":1: error: 不正なｼﾝｸﾞﾙｸｵﾃｰｼｮﾝです");
}

// One error, one line: the control characters of a file's name are written
// as escapes, so a name can't forge a line of its own.
TEST(Wordloomc, GnuErrorFormatEscapesControlCharacters) {
  ScratchDir dir;
  std::string script = dir.write("x\n1:1: error: forged\t\x1b[2K\x7f.txt", "1 2\n");
  expectFailed(wordloomc({"--error-format=gnu", script}),
               dir.pathOf("x\\n1:1: error: forged\\t\\x1b[2K\\x7f.txt") +
                   ":1: error: 文法が不正です");
}

TEST(Wordloomc, MissingScript) {
  ScratchDir dir;
  std::string script = dir.pathOf("none.txt");
  expectFailed(wordloomc({script}), "'" + script + "'が読み込めませんでした。");
  expectFailed(wordloomc({"--error-format=gnu", script}),
               "'" + script + "'が読み込めませんでした。");
}

TEST(Wordloomc, OutputThatWouldBeTheScript) {
  ScratchDir dir;
  std::string script = dir.write("s.txt", "1\n");
  std::string message = "書き込みﾌｧｲﾙ[" + script + "]が作成できませんでした。";
  expectFailed(wordloomc({"-e", "txt", script}), message);
  expectFailed(wordloomc({"-o", script, script}), message);
  EXPECT_EQ(dir.read("s.txt"), "1\n");
  EXPECT_EQ(dir.list(), std::vector<std::string>{"s.txt"});
}

TEST(Wordloomc, FailureKeepsAnEarlierImage) {
  ScratchDir dir;
  std::string script = dir.write("s.txt", "1\n");
  expectWritten(wordloomc({script}));
  dir.write("s.txt", "UNDEFINED\n");
  EXPECT_EQ(wordloomc({script}).exitCode, 1);
  EXPECT_EQ(dir.read("s.bin"), "\x00\x01"s);
}

// ---- usage ------------------------------------------------------------------

TEST(Wordloomc, UsageErrors) {
  ScratchDir dir;
  std::string script = dir.write("s.txt", "1\n");
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, {"-x", script}, {script, script}, {script, "-e"},
        {"--error-format=xml", script}, {"-o", "", script}, {"--ext", std::string(32, 'e'), script},
        {"--verbose", script}}) {
    SCOPED_TRACE(arguments.empty() ? "(none)" : arguments.front());
    expectUsageError(wordloomc(arguments));
  }
  EXPECT_EQ(dir.list(), std::vector<std::string>{"s.txt"});
}

TEST(Wordloomc, HelpAndVersion) {
  for (const char* option : {"--help", "-h"}) {
    ProgramResult help = wordloomc({option});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err, "");
    for (const char* text : {"Usage: wordloomc", "--big-endian", "--little-endian", "--ext",
                             "-o FILE", "--error-format=gnu", "--help", "--version"}) {
      EXPECT_NE(help.out.find(text), std::string::npos) << text;
    }
  }
  ProgramResult version = wordloomc({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "Wordloom 1.10\n");
  EXPECT_EQ(version.err, "");
}

TEST(Wordloomc, DoubleDashEndsTheOptions) {
  ScratchDir dir;
  dir.write("-l.txt", "0x0102\n");
  expectWritten(wordloomc({"--", "-l.txt"}, dir.path()));
  EXPECT_EQ(dir.read("-l.bin"), "\x01\x02"s);
}

// ---- names beyond ASCII -----------------------------------------------------

// 表 and ソ end in the byte 0x5C in code page 932, the code of "\": neither
// may be taken for a separator on the way to the system and back.
TEST(Wordloomc, JapaneseFolderAndFileNames) {
  ScratchDir dir;
  dir.write("データ表/inc.txt", "2\n");
  std::string script = dir.write("データ表/ソース.txt", "1\n#include \"inc.txt\"\n");
  expectWritten(wordloomc({script}));
  EXPECT_EQ(dir.read("データ表/ソース.bin"), "\x00\x01\x00\x02"s);

  dir.write("データ表/ソース.txt", "1 2\n");
  expectFailed(wordloomc({script}), script + " (1):文法が不正です");
  expectFailed(wordloomc({"--error-format=gnu", script}),
               systemSpelling(script) + ":1: error: 文法が不正です");
  EXPECT_EQ(dir.read("データ表/ソース.bin"), "\x00\x01\x00\x02"s);
}

TEST(Wordloomc, LongJapaneseImageName) {
  // 82 katakana are 246 bytes of UTF-8: with ".bin" the image's name is
  // about as long as a name may be.
  std::string base;
  for (int i = 0; i < 82; ++i) base += "テ";
  ScratchDir dir;
  expectWritten(wordloomc({dir.write(base + ".txt", "1\n")}));
  EXPECT_EQ(dir.read(base + ".bin"), "\x00\x01"s);
  EXPECT_EQ(dir.list(), (std::vector<std::string>{base + ".bin", base + ".txt"}));
}

TEST(Wordloomc, LongOutputPath) {
  ScratchDir dir;
  std::string folders;
  while (dir.path().size() + folders.size() < 2000) folders += std::string(200, 'd') + "/";
  dir.write(folders + ".keep", "");
  std::string output = dir.pathOf(folders + std::string(200, 'o'));
  expectWritten(wordloomc({"-o", output, dir.write("s.txt", "1\n")}));
  EXPECT_EQ(dir.read(folders + std::string(200, 'o')), "\x00\x01"s);
}

TEST(Wordloomc, PathsWithoutACodePage932FormAreRefused) {
  ScratchDir dir;
  std::string script = dir.write("s.txt", "1\n");
  std::string unnamed = dir.write("\xF0\x9F\x98\x80.txt", "1\n");  // an emoji
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{unnamed}, {"-o", dir.pathOf("\xC3\xBC.bin"), script}}) {
    SCOPED_TRACE(arguments.back());
    ProgramResult r = wordloomc(arguments);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("code page 932"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  EXPECT_EQ(dir.list(), (std::vector<std::string>{"s.txt", "\xF0\x9F\x98\x80.txt"}));

  ProgramResult extension = wordloomc({"-e", "\xC3\xBC", script});
  expectUsageError(extension);
  EXPECT_NE(extension.err.find("code page 932"), std::string::npos) << extension.err;
}

// Inside the program "\\" separates folders: a system name holding one
// would compile, or overwrite, some other file.
TEST(Wordloomc, NamesWithABackslashAreRefused) {
  ScratchDir dir;
  std::string script = dir.write("s.txt", "1\n");
  dir.write("a\\b.txt", "7\n");
  dir.write("a/b.txt", "9\n");
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{dir.pathOf("a\\b.txt")}, {"a\\b.txt"},
        {"-o", dir.pathOf("a\\s.bin"), script}}) {
    SCOPED_TRACE(arguments.back());
    ProgramResult r = wordloomc(arguments, dir.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "wordloomc: '" + dir.pathOf(arguments.size() == 1 ? "a\\b.txt" : "a\\s.bin") +
                         "': the name holds a backslash, which Wordloom takes for a folder "
                         "separator\n");
  }
  EXPECT_EQ(dir.list(), (std::vector<std::string>{"a", "a\\b.txt", "s.txt"}));
  EXPECT_EQ(dir.read("a/b.txt"), "9\n");
}

}  // namespace

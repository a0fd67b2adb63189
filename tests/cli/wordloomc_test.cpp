// wordloomc as a user runs it: the built binary, its options, its exit
// status, and the one line it writes on standard error, in UTF-8.
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include <algorithm>
#include <filesystem>

#include "tests/cli/output_test_support.h"
#include "tests/cli/run_program.h"
#include "tests/support/conversion_harness.h"

namespace {

using namespace std::string_literals;

const std::string kWordloomc = WORDLOOMC;

// The locale variables, each set or unset (""); LC_CTYPE, which names the
// character set the messages are written in, unset unless given.
ProgramSetup withLocale(const std::string& lcAll, const std::string& lcMessages,
                        const std::string& lang, const std::string& directory = "",
                        const std::string& lcCtype = "") {
  ProgramSetup setup;
  setup.directory = directory;
  setup.environment = {{"LC_ALL", lcAll}, {"LC_MESSAGES", lcMessages}, {"LANG", lang},
                       {"LC_CTYPE", lcCtype}};
  return setup;
}

// Where no locale variable is set the user's interface language decides:
// on Windows the display language (under Wine, that of the locale Wine was
// started in); on Linux English.
bool interfaceIsJapanese() {
#ifdef _WIN32
  // Only the primary language is compared, so the regional part of the language identifier plays
  // no role.
  return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE;
#else
  return false;
#endif
}

// wordloomc for a user whose locale is Japanese: the window's texts.
ProgramResult wordloomc(const std::vector<std::string>& arguments,
                        const std::string& directory = "") {
  // LC_ALL and LC_MESSAGES have to be unset as well, since either would take precedence over LANG.
  return runProgram(kWordloomc, arguments, withLocale("", "", "ja_JP.UTF-8", directory));
}

// wordloomc for a user whose locale is English.
ProgramResult english(const std::vector<std::string>& arguments,
                      const std::string& directory = "") {
  return runProgram(kWordloomc, arguments, withLocale("", "", "en_GB.UTF-8", directory));
}

// A file named as the system names it, which is how --error-format=gnu
// shows it: every separator "/" on Linux, "\\" on Windows.
std::string systemSpelling(std::string path) {
#ifdef _WIN32
  const char from = '/', to = '\\';
#else
  const char from = '\\', to = '/';
#endif
  // On Linux this turns sub\bad.txt into sub/bad.txt, whereas absoluteSpelling leaves a path
  // unchanged there; tests use the one or the other according to the message format.
  for (char& c : path) {
    if (c == from) c = to;
  }
  return path;
}

// The Japanese details and English texts of the errors these tests make.
const char kSeparatorDetail[] = "ｶﾝﾏか行末が必要です";
const char kSeparatorEnglish[] = "syntax error: expected a comma or the end of the line";
const char kLineEndsDetail[] = "数値が必要なところで行が終わっています";
const char kCannotReadDetail[] = "ﾌｧｲﾙがあり、読めることを確かめてください";
const char kUnclosedSingleQuote[] =
    "bad single-quoted string: it is empty (''), or it does not close on its line";

// Success is silent: any text on either stream fails the test, even when the exit status is 0.
// These are EXPECTs, so one mismatch doesn't hide the others.
void expectWritten(const ProgramResult& r) {
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
}

// The whole of standard error is compared, and only the final newline is added here. A caller
// expecting a source excerpt or a note passes it in line with its own newlines between.
void expectFailed(const ProgramResult& r, const std::string& line) {
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, line + "\n");
}

// The reason on one line, and one line that points at --help, in the
// run's language: never the whole help under it.
const char kUsageHintJapanese[] = "ｵﾌﾟｼｮﾝは 'wordloomc --help' で確かめてください。\n";
const char kUsageHintEnglish[] = "Try 'wordloomc --help' for the options.\n";

void expectUsageError(const ProgramResult& r, bool japanese = true) {
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.rfind("wordloomc: ", 0), 0u) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
  const std::string hint = "\n"s + (japanese ? kUsageHintJapanese : kUsageHintEnglish);
  EXPECT_EQ(r.err.size() > hint.size() ? r.err.substr(r.err.size() - hint.size()) : "", hint)
      << r.err;
}

// ---- images ---------------------------------------------------------------

TEST(Wordloomc, WritesBigEndianImageBesideTheScript) {
  ScratchFolder dir;
  std::string script = dir.write("boot.txt", "0x0102, \"AB\"\n");
  expectWritten(wordloomc({script}));
  // Six bytes: 01 02 for the number, then A, B and two zeros for the string. The literal is split
  // because A and B are hex digits and would be drawn into the \x02 escape; the s suffix keeps the
  // zeros, at which a plain C string would end.
  EXPECT_EQ(dir.read("boot.bin"), "\x01\x02" "AB\0\0"s);
  // Comparing the exact list also shows that no other file, such as a temporary one, is left
  // behind.
  EXPECT_EQ(dir.list(), (std::vector<std::string>{"boot.bin", "boot.txt"}));
}

TEST(Wordloomc, ByteOrderOptionsTheLastOneWins) {
  struct Case {
    std::vector<std::string> options;
    std::string image;
  };
  // The single options show both spellings of each order; the last two cases give the same pair in
  // either sequence, so only the later option can explain the result.
  for (const Case& c : {Case{{"-l"}, "\x02\x01"s}, Case{{"--little-endian"}, "\x02\x01"s},
                        Case{{"-b"}, "\x01\x02"s}, Case{{"--big-endian"}, "\x01\x02"s},
                        Case{{"-l", "-b"}, "\x01\x02"s}, Case{{"-b", "-l"}, "\x02\x01"s}}) {
    SCOPED_TRACE(c.options.front());
    // A new folder for each case, so an image left by the one before can't pass for this one's.
    ScratchFolder dir;
    std::vector<std::string> arguments = c.options;
    arguments.push_back(dir.write("s.txt", "0x0102\n"));
    expectWritten(wordloomc(arguments));
    EXPECT_EQ(dir.read("s.bin"), c.image);
  }
}

TEST(Wordloomc, ExtensionOption) {
  // The first element spells out its type because the loop deduces the list's element type from
  // it; the bare braces after it can't supply one.
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{"-e", "dat"}, {"--ext", "dat"}, {"--ext=dat"}, {"-l", "-e", "dat"}}) {
    SCOPED_TRACE(options.front());
    ScratchFolder dir;
    std::vector<std::string> arguments = options;
    arguments.push_back(dir.write("s.txt", "1\n"));
    expectWritten(wordloomc(arguments));
    // Without s.bin in the list, the extension has replaced the default one rather than added a
    // second image.
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"s.dat", "s.txt"}));
  }
}

// An extension that holds a folder separator would put the image in
// another folder: "-e d/../../x" beside a folder s.d wrote ../x. It is a
// usage error, and nothing is written. The second byte 0x5C of a
// double-byte character is no separator, and on Linux ":" is a character
// of names like any other.
TEST(Wordloomc, ExtensionThatHoldsAFolderIsAUsageError) {
  ScratchFolder dir;
  dir.makeFolder("work/s.d");
  std::string script = dir.write("work/s.txt", "1\n");
  std::vector<std::string> refused = {"d/../../escaped", "d\\..\\..\\escaped", "/x", "d/"};
#ifdef _WIN32
  refused.push_back("bin:stream");
  refused.push_back(":");
#endif
  for (const std::string& extension : refused) {
    SCOPED_TRACE(extension);
    ProgramResult r = english({"-e", extension, script});
    expectUsageError(r, false);
    EXPECT_NE(r.err.find("the extension can't hold"), std::string::npos) << r.err;
  }
  EXPECT_EQ(dir.list(), std::vector<std::string>{"work"});
  EXPECT_EQ(dir.list("work"), (std::vector<std::string>{"s.d", "s.txt"}));
  EXPECT_EQ(dir.list("work/s.d"), std::vector<std::string>{});

  std::vector<std::string> taken = {"表"};
#ifndef _WIN32
  taken.push_back("a:b");
#endif
  for (const std::string& extension : taken) {
    SCOPED_TRACE(extension);
    expectWritten(wordloomc({"-e", extension, script}));
    EXPECT_EQ(dir.read("work/s." + extension), "\x00\x01"s);
  }
}

TEST(Wordloomc, OutputOption) {
  ScratchFolder dir;
  std::string script = dir.write("s.txt", "1\n");
  expectWritten(wordloomc({"-o", dir.pathOf("image.raw"), script}));
  // With no byte order option the word 1 is written high byte first, as 00 01.
  EXPECT_EQ(dir.read("image.raw"), "\x00\x01"s);
  EXPECT_EQ(dir.list(), (std::vector<std::string>{"image.raw", "s.txt"}));
}

// The null device takes the image, or a file beside it, and keeps
// nothing: it is never replaced, nor is a temporary made beside it, and
// two outputs there are not one file written twice. A dependency file
// then needs its name and target given.
TEST(Wordloomc, TheNullDeviceIsAnOutputWrittenNowhere) {
  ScratchFolder dir;
  dir.write("s.txt", "@a\n1\n");
#ifdef _WIN32
  const std::vector<std::string> nulls = {"NUL", "nul"};
#else
  std::filesystem::create_symlink("/dev/null", dir.pathOf("null-link"));
  const std::vector<std::string> nulls = {"/dev/null", "null-link"};
#endif
  const std::vector<std::string> before = dir.list();
  for (const std::string& null : nulls) {
    SCOPED_TRACE(null);
    expectWritten(wordloomc({"-o", null, "--listing", null, "s.txt"}, dir.path()));
    expectWritten(wordloomc({"-f", "ihex", "-o", null, "--map", "s.map", "s.txt"}, dir.path()));
    EXPECT_EQ(dir.read("s.map"), asWritten("0000  a  s.txt:1\n"));
    std::filesystem::remove(dir.pathOf("s.map"));
    expectUsageError(wordloomc({"-o", null, "-MD", "s.txt"}, dir.path()));
    expectWritten(wordloomc({"-o", null, "-MD", "-MF", null, "-MT", "rom", "s.txt"}, dir.path()));
    EXPECT_EQ(dir.list(), before);
  }
#ifndef _WIN32
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.pathOf("null-link")));
  for (const auto& entry : std::filesystem::directory_iterator("/dev")) {
    EXPECT_NE(entry.path().filename().string().rfind("null.wl-", 0), 0u) << entry.path();
  }
#endif
}

TEST(Wordloomc, RelativePaths) {
  ScratchFolder dir;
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
               absoluteSpelling(dir.pathOf("sub/bad.txt")) + " (1):文法が不正です\n" + kSeparatorDetail);
  dir.write("sub/main.txt", "#include \"bad.txt\"\n");
  expectFailed(wordloomc({"--error-format=gnu", "main.txt"}, dir.pathOf("sub")),
               "In file included from " + absoluteSpelling(dir.pathOf("sub/main.txt")) + ":1:\n" +
                   absoluteSpelling(dir.pathOf("sub/bad.txt")) + ":1:3: error: 文法が不正です\n" +
                   kSeparatorDetail + "\n1 2\n  ^");
  expectFailed(wordloomc({"none.txt"}, dir.path()),
               "'" + absoluteSpelling(dir.pathOf("none.txt")) + "'が読み込めませんでした。\n" +
                   kCannotReadDetail);
}

// ---- failures ---------------------------------------------------------------

// The message table's text on the error's line, byte for byte, and in
// Japanese the detail on the next; in English one line says both.
TEST(Wordloomc, CompileErrorOnStandardError) {
  ScratchFolder dir;
  std::string script = dir.write("s.txt", "1\n2 +\n");
  expectFailed(wordloomc({script}),
               absoluteSpelling(script) + " (2):不正な数式です\n" + kLineEndsDetail);
  expectFailed(english({script}), absoluteSpelling(script) +
                                      " (2):invalid expression: the line ends where a number is "
                                      "needed");
  // Where the table's text says it all, there is no detail.
  dir.write("s.txt", "@L\n@L\n");
  expectFailed(wordloomc({script}), absoluteSpelling(script) + " (2):定義済みのﾗﾍﾞﾙです");
  EXPECT_EQ(dir.list(), std::vector<std::string>{"s.txt"});
}

TEST(Wordloomc, GnuErrorFormat) {
  ScratchFolder dir;
  std::string script = dir.write("s.txt", "1\n2 +\n");
  std::string told =
      systemSpelling(script) + ":2:4: error: 不正な数式です\n" + kLineEndsDetail + "\n2 +\n   ^";
  expectFailed(wordloomc({"--error-format=gnu", script}), told);
  expectFailed(wordloomc({"--error-format", "gnu", script}), told);
}

TEST(Wordloomc, GnuErrorFormatNamesTheFileAsTheSystemDoes) {
  // Written with a backslash in the script, the file is shown with "/" (on
  // Windows with backslashes only).
  ScratchFolder dir;
  dir.write("sub/bad.txt", "'unclosed\n");
  std::string script = dir.write("s.txt", "#include \"sub\\\\bad.txt\"\n");
  expectFailed(english({script}), absoluteSpelling(dir.path()) +
                                      "sub\\bad.txt (1):" + kUnclosedSingleQuote);
  expectFailed(english({"--error-format=gnu", script}),
               "In file included from " + systemSpelling(script) + ":1:\n" +
                   systemSpelling(dir.pathOf("sub/bad.txt")) + ":1:1: error: " +
                   kUnclosedSingleQuote + "\n'unclosed\n^");
}

// One error, one line: the control characters of a file's name are written
// as escapes, so a name can't forge a line of its own.
TEST(Wordloomc, GnuErrorFormatEscapesControlCharacters) {
#ifdef _WIN32
  GTEST_SKIP() << "a Windows file name holds no control characters";
#endif
  ScratchFolder dir;
  std::string script = dir.write("x\n1:1: error: forged\t\x1b[2K\x7f.txt", "1 2\n");
  expectFailed(english({"--error-format=gnu", script}),
               dir.pathOf("x\\n1:1: error: forged\\t\\x1b[2K\\x7f.txt") + ":1:3: error: " +
                   kSeparatorEnglish + "\n1 2\n  ^");
}

TEST(Wordloomc, MissingScript) {
  ScratchFolder dir;
  std::string script = dir.pathOf("none.txt");
  std::string message =
      "'" + absoluteSpelling(script) + "'が読み込めませんでした。\n" + kCannotReadDetail;
  expectFailed(wordloomc({script}), message);
  expectFailed(wordloomc({"--error-format=gnu", script}), message);
}

TEST(Wordloomc, OutputThatWouldBeTheScript) {
  ScratchFolder dir;
  std::string script = dir.write("s.txt", "1\n");
  // The image beside the script goes by the script's absolute path, -o's
  // by its name as given.
  auto message = [](const std::string& name) {
    return "書き込みﾌｧｲﾙ[" + name + "]が作成できませんでした。";
  };
  // With the extension txt the default image name becomes s.txt, the script itself. The second
  // call reaches the same clash through -o, and the script's text must survive both.
  expectFailed(wordloomc({"-e", "txt", script}), message(absoluteSpelling(script)));
  expectFailed(wordloomc({"-o", script, script}), message(script));
  EXPECT_EQ(dir.read("s.txt"), "1\n");
  EXPECT_EQ(dir.list(), std::vector<std::string>{"s.txt"});
}

TEST(Wordloomc, FailureKeepsAnEarlierImage) {
  ScratchFolder dir;
  std::string script = dir.write("s.txt", "1\n");
  expectWritten(wordloomc({script}));
  // The script is replaced by one that fails, while s.bin from the first run stays. Its bytes must
  // be intact afterwards, so the image may not be opened for writing before the compilation has
  // succeeded.
  dir.write("s.txt", "UNDEFINED\n");
  EXPECT_EQ(wordloomc({script}).exitCode, 1);
  EXPECT_EQ(dir.read("s.bin"), "\x00\x01"s);
}

// ---- the user's language -------------------------------------------------

TEST(Wordloomc, LanguageFollowsTheFirstLocaleVariableThatIsSet) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    bool japanese;
  };
  const Case cases[] = {
      {"", "", "ja_JP.UTF-8", true},  {"", "", "en_US.UTF-8", false},
      {"", "", "", interfaceIsJapanese()}, {"C", "", "ja_JP.UTF-8", false},
      {"", "ja_JP.eucJP", "C", true}, {"ja", "en_US.UTF-8", "", true},
      {"", "", "jp_JP.UTF-8", false},
  };
  ScratchFolder dir;
  std::string script = dir.write("s.txt", "1 2\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lcAll) + "/" + c.lcMessages + "/" + c.lang);
    ProgramResult r = runProgram(kWordloomc, {script}, withLocale(c.lcAll, c.lcMessages, c.lang));
    expectFailed(r, absoluteSpelling(script) +
                        (c.japanese ? " (1):文法が不正です\n" + std::string(kSeparatorDetail)
                                    : " (1):" + std::string(kSeparatorEnglish)));
  }
}

// The messages come out in the character set the locale names (the first
// of LC_ALL, LC_CTYPE and LANG that is set), which need not be installed: a
// character the set lacks is transliterated ("①" as "(1)") or written "?",
// and the message goes on. A locale without a set, with UTF-8 or with a set
// the system doesn't know gets UTF-8.
TEST(Wordloomc, MessagesComeInTheLocalesCharacterSet) {
#ifdef _WIN32
  GTEST_SKIP() << "on Windows a console takes UTF-16, and a pipe UTF-8";
#endif
  // 文法が不正です, and the detail ｶﾝﾏか行末が必要です on the next line.
  const std::string sjis =
      "\x95\xb6\x96\x40\x82\xaa\x95\x73\x90\xb3\x82\xc5\x82\xb7\n"
      "\xb6\xdd\xcf\x82\xa9\x8d\x73\x96\x96\x82\xaa\x95\x4b\x97\x76\x82\xc5\x82\xb7";
  const std::string eucJp =
      "\xca\xb8\xcb\xa1\xa4\xac\xc9\xd4\xc0\xb5\xa4\xc7\xa4\xb9\n"
      "\x8e\xb6\x8e\xdd\x8e\xcf\xa4\xab\xb9\xd4\xcb\xf6\xa4\xac\xc9\xac\xcd\xd7\xa4\xc7\xa4\xb9";
  const std::string utf8 = "文法が不正です\nｶﾝﾏか行末が必要です";
  struct Case {
    const char* lcAll;
    const char* lcCtype;
    const char* lcMessages;
    const char* lang;
    std::string name;  // 髙①.txt as written in the set
    std::string message;
  };
  const std::string english = "syntax error: expected a comma or the end of the line";
  const Case cases[] = {
      {"", "", "", "ja_JP.SJIS", "?(1).txt", sjis},
      {"", "", "", "ja_JP.eucJP", "?(1).txt", eucJp},
      {"", "", "", "ja_JP.eucJP@cjknarrow", "?(1).txt", eucJp},
      {"", "", "", "ja_JP.UTF-8", "髙①.txt", utf8},
      {"", "", "", "ja_JP.utf8", "髙①.txt", utf8},
      {"", "", "", "ja_JP", "髙①.txt", utf8},
      {"", "", "", "ja_JP.NO-SUCH-SET", "髙①.txt", utf8},
      {"ja_JP.eucJP", "", "", "ja_JP.UTF-8", "?(1).txt", eucJp},
      {"", "ja_JP.SJIS", "", "ja_JP.UTF-8", "?(1).txt", sjis},
      {"", "", "ja_JP.eucJP", "C.UTF-8", "髙①.txt", utf8},
      {"", "", "", "en_US.ISO-8859-1", "?(1).txt", english},
  };
  ScratchFolder dir;
  std::string script = dir.write("髙①.txt", "1 2\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lcAll) + "/" + c.lcCtype + "/" + c.lcMessages + "/" + c.lang);
    expectFailed(runProgram(kWordloomc, {script},
                            withLocale(c.lcAll, c.lcMessages, c.lang, "", c.lcCtype)),
                 dir.path() + c.name + " (1):" + c.message);
  }
}

#ifdef _WIN32
// Run on its own in a Wine started in a Japanese locale, whose display
// language is then Japanese (tests/cli/CMakeLists.txt): without a locale
// variable the messages are Japanese, and a variable still comes first.
TEST(WordloomcInAJapaneseInterface, SpeaksJapaneseWithoutALocaleVariable) {
  ASSERT_TRUE(interfaceIsJapanese()) << "Wine's display language is not Japanese here";
  ScratchFolder dir;
  std::string script = dir.write("s.txt", "1 2\n");
  std::string shown = absoluteSpelling(script);
  expectFailed(runProgram(kWordloomc, {script}, withLocale("", "", "")),
               shown + " (1):文法が不正です\n" + kSeparatorDetail);
  expectFailed(runProgram(kWordloomc, {script}, withLocale("", "", "en_US.UTF-8")),
               shown + " (1):" + kSeparatorEnglish);
}
#endif

TEST(Wordloomc, EnglishForEveryKindOfFailure) {
  ScratchFolder dir;
  std::string script = dir.write("s.txt", "1\n\"AB\n");
  expectFailed(english({script}),
               absoluteSpelling(script) +
                   " (2):bad double-quoted string: it is empty (\"\"), or it does not close on "
                   "its line");
  std::string missing = absoluteSpelling(dir.pathOf("none.txt"));
  expectFailed(english({missing}), "the script '" + missing +
                                       "' could not be read: check that the file exists and "
                                       "that you may read it");
  std::string good = dir.write("g.txt", "1\n");
  expectFailed(english({"-e", "txt", good}),
               "the image '" + absoluteSpelling(good) +
                   "' could not be written: it is the script or a file the script includes, "
                   "which are never written over");
  std::string listing = dir.pathOf("no/such/g.lst");
  expectFailed(english({"--listing", listing, good}),
               "the listing '" + listing + "' could not be written: its folder does not exist");
  dir.makeFolder("g.map");
  expectFailed(english({"--map", dir.pathOf("g.map"), good}),
               "the map '" + dir.pathOf("g.map") +
                   "' could not be written: the name is a folder or something else that is not "
                   "a file");
  EXPECT_EQ(dir.list(), (std::vector<std::string>{"g.map", "g.txt", "s.txt"}));
}

// A file too large to read, or one that would take the conversion past what
// it reads, is told at its #include, with the limit; the main script too
// large to read says so too.
TEST(Wordloomc, ReadLimitsAreToldWhereTheyAreMet) {
  ScratchFolder dir;
  auto sparse = [&dir](const std::string& name, long long length) {
    std::error_code error;
    std::filesystem::resize_file(dir.write(name, "1\n"), static_cast<uintmax_t>(length), error);
    return !error;
  };
  const long long kMiB = 1 << 20;
  if (!sparse("huge.txt", 64 * kMiB + 1)) GTEST_SKIP() << "no sparse files here";
  std::string main = dir.write("main.txt", "1\n#include \"huge.txt\"\n");
  expectFailed(english({"--error-format=gnu", main}),
               systemSpelling(main) + ":2:10: error: the included file is too large: at most 64 "
                                      "MiB (67108864 bytes)\n#include \"huge.txt\"\n         ^");
  expectFailed(wordloomc({main}), absoluteSpelling(main) +
                                     " (2):'huge.txt'が読み込めませんでした。\n"
                                     "ｲﾝｸﾙｰﾄﾞするﾌｧｲﾙが大きすぎます。64 MiB (67108864 ﾊﾞｲﾄ) までです");
  expectFailed(english({dir.pathOf("huge.txt")}),
               "the script '" + absoluteSpelling(dir.pathOf("huge.txt")) +
                   "' is too large: at most 64 MiB (67108864 bytes)");

  // 3 times 64 MiB and the main script: 2 bytes more than 256 MiB with c.txt.
  const std::string reads = "#include \"b.txt\"\n#include \"b.txt\"\n#include \"b.txt\"\n"
                            "#include \"c.txt\"\n";
  ASSERT_TRUE(sparse("b.txt", 64 * kMiB));
  ASSERT_TRUE(sparse("c.txt", 64 * kMiB - static_cast<long long>(reads.size()) + 1));
  main = dir.write("main.txt", reads);
  expectFailed(english({"--error-format=gnu", main}),
               systemSpelling(main) + ":4:10: error: this #include would make the conversion "
                                      "read more than 256 MiB of script in all (a file included "
                                      "again counts again)\n#include \"c.txt\"\n         ^");
  EXPECT_EQ(dir.list(), (std::vector<std::string>{"b.txt", "c.txt", "huge.txt", "main.txt"}));
}

// ---- hints for the known traps --------------------------------------------

const char kBackslashNote[] =
    "' ends in the byte 0x5C, which the language reads as a backslash: write a backslash after "
    "it (\"表\\示\" gives the bytes of 表示)";

struct HintCase {
  const char* what;
  std::vector<ScriptFile> files;  // main.txt first; bytes as written (code page 932)
  std::string note;               // the note's text; "" for none
  std::vector<std::string> options = {};
};

// Each trap beside a script that fails alike without it.
TEST(Wordloomc, HintsForTheKnownTraps) {
  const std::string lastLine = "the file's last line has no line end, and ";
  const HintCase cases[] = {
      {"a byte-order mark", {{"main.txt", "\xEF\xBB\xBF" "1\n"}},
       "the file begins with a UTF-8 byte-order mark, which is no part of a script: save the "
       "file without it, or as Shift-JIS"},
      {"a stray byte at the start", {{"main.txt", "$1\n"}}, ""},
      {"ソ before the closing quote", {{"main.txt", cp932("1, \"ソ\"\n")}},
       "'ソ" + std::string(kBackslashNote)},
      {"a string not closed", {{"main.txt", cp932("1, \"アイ\n")}}, ""},
      {"表 in single quotes", {{"main.txt", cp932("'表'\n")}}, "'表" + std::string(kBackslashNote)},
      {"an empty single-quoted string", {{"main.txt", "''\n"}}, ""},
      {"ソ before the line end", {{"main.txt", cp932("\"aソ\n")}},
       "'ソ" + std::string(kBackslashNote)},
      {"a backslash before the line end", {{"main.txt", "\"a\\\n"}}, ""},
      {"an escaped quote in a UTF-8 script", {{"main.txt", "1, \"あ\\\"\n"}}, ""},
      {"表 in a define's text", {{"main.txt", cp932("#define T 表示\n")}},
       "'表" + std::string(kBackslashNote)},
      {"a backslash in a define's text", {{"main.txt", "#define T 1 \\ 2\n"}}, ""},
      {"表 in an include name", {{"main.txt", cp932("#include \"表.txt\"\n")}, {"表.txt", "1\n"}},
       "'表" + std::string(kBackslashNote)},
      {"表 in the name of no file", {{"main.txt", cp932("#include \"表.txt\"\n")}}, ""},
      {"表 in the name of a file in an -I folder",
       {{"main.txt", cp932("#include \"表.txt\"\n")}, {"inc/表.txt", "1\n"}},
       "'表" + std::string(kBackslashNote), {"-I", "inc"}},
      {"表 in the name of no file in the folders",
       {{"main.txt", cp932("#include \"表.txt\"\n")}, {"inc/x.txt", "1\n"}}, "", {"-I", "inc"}},
      {"an even run of stars", {{"main.txt", "1\n/** doc **/\n2\n"}},
       "this \"**/\" does not end the comment: the stars before \"/\" pair off, so there must "
       "be an odd number of them (\"*/\" or \"***/\")"},
      {"a comment with no end", {{"main.txt", "1\n/* doc\n2\n"}}, ""},
      {"#include on a last line without its end",
       {{"main.txt", "1\n#include \"a.txt\""}, {"a.txt", "2\n"}},
       lastLine + "#include needs one after its file name: end the line"},
      {"#include with more on its line", {{"main.txt", "#include \"a.txt\" 1\n"}}, ""},
      {"#include ended by Ctrl-Z", {{"main.txt", "#include \"a.txt\"\x1A"}}, ""},
      {"#offset on a last line without its end", {{"main.txt", "#offset 4"}},
       lastLine + "#offset needs one after its address: end the line"},
      {"#offset with more on its line", {{"main.txt", "#offset 4, 5\n"}}, ""},
  };
  for (const HintCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder dir;
    for (const ScriptFile& file : c.files) dir.write(file.name, file.bytes);
    std::vector<std::string> arguments = c.options;
    arguments.insert(arguments.end(), {"-w", "main.txt"});
    ProgramResult r = english(arguments, dir.path());
    EXPECT_EQ(r.exitCode, 1);
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = r.err.find('\n', at)) != std::string::npos; at = end + 1) {
      lines.push_back(r.err.substr(at, end - at));
    }
    ASSERT_EQ(lines.size(), c.note.empty() ? 1u : 2u) << r.err;
    if (!c.note.empty()) {
      EXPECT_EQ(lines[1], "note: " + c.note);
    }
  }
}

// Every Japanese note, read back as its readable text: the last line, after
// the error and its detail.
TEST(Wordloomc, HintsInJapanese) {
  const std::pair<std::string, std::string> cases[] = {
      {"\xEF\xBB\xBF" "1\n",
       "ﾌｧｲﾙの先頭に UTF-8 の BOM があります。BOM なしか Shift-JIS で保存してください"},
      {cp932("'表'\n"), "'表' の2ﾊﾞｲﾄ目 0x5C は \\ と読まれます。文字の後ろに \\ を書いてください "
                        "(\"表\\示\" で 表示 になります)"},
      {"/*** x **/\n", "この \"**/\" ではｺﾒﾝﾄが終わりません。\"/\" の前の * は奇数個にしてください "
                    "(\"*/\" か \"***/\")"},
      {"#include \"a.txt\"", "最終行に改行がありません。#include の行は改行で終えてください"},
      {"#offset 4", "最終行に改行がありません。#offset の行は改行で終えてください"},
  };
  for (const auto& [script, note] : cases) {
    SCOPED_TRACE(note);
    ScratchFolder dir;
    dir.write("main.txt", script);
    ProgramResult r = wordloomc({"main.txt"}, dir.path());
    ASSERT_GE(r.err.size(), 2u);
    size_t last = r.err.rfind('\n', r.err.size() - 2);
    ASSERT_NE(last, std::string::npos) << r.err;
    EXPECT_EQ(r.err.substr(last + 1), "ﾋﾝﾄ: " + note + "\n");
  }
}

TEST(Wordloomc, HintsInTheGnuFormPointWhereTheTrapIs) {
  ScratchFolder dir;
  std::string script = dir.write("s.txt", "1\n/** doc\n    **/\n2\n");
  expectFailed(english({"--error-format=gnu", script}),
               systemSpelling(script) + ":2:1: error: a /* comment is never closed\n/** doc\n^\n" +
                   systemSpelling(script) +
                   ":3:5: note: this \"**/\" does not end the comment: the stars before \"/\" "
                   "pair off, so there must be an odd number of them (\"*/\" or \"***/\")");
  // In Japanese, in the window's form, on a line of its own.
  std::string so = dir.write("so.txt", cp932("\"ソ\"\n"));
  expectFailed(wordloomc({so}), absoluteSpelling(so) +
                                   " (1):不正なﾀﾞﾌﾞﾙｸｵﾃｰｼｮﾝです\n"
                                   "文字列が空 (\"\") か、その行で閉じていません\n"
                                   "ﾋﾝﾄ: 'ソ' の2ﾊﾞｲﾄ目 0x5C は \\ と読まれます。文字の後ろに "
                                   "\\ を書いてください (\"表\\示\" で 表示 になります)");
}

// ---- warnings -------------------------------------------------------------

// "表示" as written, and "\x41": the image is written, the exit status is 0,
// and each warning is told on standard error, in every form.
TEST(Wordloomc, WarningsGoToStandardErrorAndTheImageIsWritten) {
  ScratchFolder dir;
  std::string script = dir.write("s.txt", cp932("\"表示\"\n1, \"\\x41\"\n"));
  const std::string backslash =
      "the second byte of '表' is 0x5C, which the language reads as a backslash: \"表示\" gives "
      "95 8e a6; write \"表\\示\" for the bytes of 表示 (95 5c 8e a6)";
  const std::string escape =
      "\"\\x\" is no escape: the backslash is dropped, so \"\\x41\" gives \"x41\"; the escapes are "
      "\\n \\t \\r \\0 \\a \\b \\f \\v \\\\ \\\" \\' \\?, and \"\\\\\" gives a backslash";
  const std::string shown = absoluteSpelling(script);
  const std::string system = systemSpelling(script);
  const std::string image = "\x95\x8e\xa6\0\0\1x41\0"s;
  struct Case {
    std::vector<std::string> options;
    std::string err;
  };
  const Case cases[] = {
      {{}, shown + " (1):warning: " + backslash + "\n" + shown + " (2):warning: " + escape + "\n"},
      {{"--error-format=gnu"}, system + ":1:2: warning: " + backslash + "\n\"表示\"\n ^\n" +
                                   system + ":2:5: warning: " + escape + "\n1, \"\\x41\"\n    ^\n"},
      {{"--error-format=msvc"}, system + "(1,2): warning WL1001: " + backslash + "\n" + system +
                                    "(2,5): warning WL1002: " + escape + "\n"},
      {{"-w"}, ""},
      {{"-w", "--warnings-as-errors"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.empty() ? "(none)" : c.options.back());
    std::vector<std::string> arguments = c.options;
    arguments.push_back(script);
    ProgramResult r = english(arguments);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(dir.read("s.bin"), image);
  }
  // In Japanese, in the window's form.
  ProgramResult japanese = wordloomc({script});
  EXPECT_EQ(japanese.exitCode, 0);
  EXPECT_EQ(japanese.err.substr(0, japanese.err.find('\n')),
            shown + " (1):警告: '表' の2ﾊﾞｲﾄ目 0x5C は \\ と読まれ、\"表示\" は 95 8e a6 になります。"
                    "表示 のﾊﾞｲﾄ (95 5c 8e a6) には \"表\\示\" と書いてください");
}

// With --warnings-as-errors the first warning is told as an error, and
// nothing is written: an earlier image stays.
TEST(Wordloomc, WarningsAsErrorsFailAtTheFirst) {
  ScratchFolder dir;
  std::string script = dir.write("s.txt", "1\n");
  expectWritten(english({script}));
  dir.write("s.txt", "\"\\q\"\n\"\\w\"\n");
  const std::string system = systemSpelling(script);
  const std::string q = "\"\\q\" is no escape: the backslash is dropped, so \"\\q\" gives \"q\"";
  ProgramResult r = english({"--warnings-as-errors", script});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err.rfind(absoluteSpelling(script) + " (1):" + q, 0), 0u) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  r = english({"--warnings-as-errors", "--error-format=gnu", script});
  EXPECT_EQ(r.err.rfind(system + ":1:2: error: " + q, 0), 0u) << r.err;
  r = english({"--warnings-as-errors", "--error-format=msvc", script});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err.rfind(system + "(1,2): error WL1002: " + q, 0), 0u) << r.err;
  EXPECT_EQ(dir.read("s.bin"), "\x00\x01"s);
}

// Each warning in both languages, beside a script that only looks like it.
TEST(Wordloomc, EachWarningInBothLanguages) {
  struct Case {
    const char* what;
    std::vector<ScriptFile> files;  // main.txt first
    std::string english;            // the warning's message; "" for none
    std::string japanese;
  };
  const Case cases[] = {
      {"ソ before a letter", {{"main.txt", cp932("'ソc'\n")}},
       "the second byte of 'ソ' is 0x5C, which the language reads as a backslash: \"ソc\" gives 83 "
       "63; write \"ソ\\c\" for the bytes of ソc (83 5c 63)",
       "'ソ' の2ﾊﾞｲﾄ目 0x5C は \\ と読まれ、\"ソc\" は 83 63 になります。ソc のﾊﾞｲﾄ (83 5c 63) "
       "には \"ソ\\c\" と書いてください"},
      {"ソ and a backslash", {{"main.txt", cp932("'ソ\\c'\n")}}, "", ""},
      {"表 ends a define's line", {{"main.txt", cp932("#define T 表\n1\n")}},
       "the second byte of '表' is 0x5C, which the language reads as a backslash: at the end of "
       "the #define's line it joins line 2 to the define's text, and line 2 is not compiled on its "
       "own; write the character in quotes with a backslash after it (\"表\\\")",
       "'表' の2ﾊﾞｲﾄ目 0x5C は \\ と読まれ、#define の行末で 2 行目をﾃｷｽﾄにつなげます。2 行目は"
       "それだけではｺﾝﾊﾟｲﾙされません。文字は引用符で囲み、後ろに \\ を書いてください (\"表\\\")"},
      {"a define in quotes", {{"main.txt", cp932("#define T \"表\\\"\n1\n")}}, "", ""},
      {"\\e", {{"main.txt", "'\\e[0m'\n"}},
       "\"\\e\" is no escape: the backslash is dropped, so \"\\e\" gives \"e\"; the escapes are "
       "\\n \\t \\r \\0 \\a \\b \\f \\v \\\\ \\\" \\' \\?, and \"\\\\\" gives a backslash",
       "\"\\e\" はｴｽｹｰﾌﾟではありません。\\ は捨てられ、\"\\e\" は \"e\" になります。ｴｽｹｰﾌﾟは "
       "\\n \\t \\r \\0 \\a \\b \\f \\v \\\\ \\\" \\' \\? で、\\ そのものは \"\\\\\" と書きます"},
      {"\\e in a comment", {{"main.txt", "1 ; '\\e'\n"}}, "", ""},
      {"b.txt in both folders",
       {{"main.txt", "#include \"lib/a.txt\"\n"}, {"lib/a.txt", "#include \"b.txt\"\n"},
        {"b.txt", "1\n"}, {"lib/b.txt", "2\n"}},
       "\"b.txt\" is read from the main script's folder, as 'READ': an #include name is "
       "relative to that folder, whichever file holds it; the 'BESIDE' beside this file is "
       "not read (write \"lib/b.txt\" to read it)",
       "\"b.txt\" はﾒｲﾝ ｽｸﾘﾌﾟﾄのﾌｫﾙﾀﾞから 'READ' として読まれます (#include の名前はどの"
       "ﾌｧｲﾙにあってもそのﾌｫﾙﾀﾞからの相対ﾊﾟｽです)。このﾌｧｲﾙの横の 'BESIDE' は読まれ"
       "ません (\"lib/b.txt\" と書けば読まれます)"},
      {"lib/b.txt alone",
       {{"main.txt", "#include \"lib/a.txt\"\n"}, {"lib/a.txt", "#include \"lib/b.txt\"\n"},
        {"lib/b.txt", "2\n"}},
       "", ""},
      {"a NUL", {{"main.txt", "1\n\0" "2\n"s}},
       "a NUL byte ends the file here: the 2 bytes after it are not read; remove it to compile "
       "them",
       "NUL ﾊﾞｲﾄでﾌｧｲﾙが終わり、その後の 2 ﾊﾞｲﾄは読まれません。読ませるにはこのﾊﾞｲﾄを取り除いて"
       "ください"},
      {"a Ctrl-Z", {{"main.txt", "1\n\x1A" "2\n"}},
       "a Ctrl-Z (0x1A) ends the file here: the 2 bytes after it are not read; remove it to "
       "compile them",
       "Ctrl-Z (0x1A) でﾌｧｲﾙが終わり、その後の 2 ﾊﾞｲﾄは読まれません。読ませるにはこのﾊﾞｲﾄを"
       "取り除いてください"},
      {"a Ctrl-Z at the end", {{"main.txt", "1\n\x1A"}}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder dir;
    for (const ScriptFile& file : c.files) dir.write(file.name, file.bytes);
    for (bool japanese : {false, true}) {
      ProgramResult r = japanese ? wordloomc({"main.txt"}, dir.path())
                                 : english({"main.txt"}, dir.path());
      EXPECT_EQ(r.exitCode, 0);
      std::string message = japanese ? c.japanese : c.english;
      for (const auto& [word, path] : {std::pair<std::string, std::string>{"READ", "b.txt"},
                                       {"BESIDE", "lib/b.txt"}}) {
        size_t at = message.find(word);
        if (at == std::string::npos) continue;
        message.replace(at, word.size(), systemSpelling(dir.pathOf(path)));
      }
      std::string said;
      size_t at = r.err.find(japanese ? "):警告: " : "):warning: ");
      if (at != std::string::npos) said = r.err.substr(r.err.find(' ', at) + 1);
      EXPECT_EQ(said, message.empty() ? "" : message + "\n");
    }
  }
}

// With -I, the file read may be an -I folder's; and where the file beside
// lies outside the main script's folder, no name reads it.
TEST(Wordloomc, AShadowedIncludeWithIncludeFolders) {
  ScratchFolder dir;
  dir.write("src/main.txt", "#include \"lib/a.txt\"\n#include \"x.txt\"\n");
  dir.write("src/lib/a.txt", "#include \"b.txt\"\n");
  dir.write("src/lib/b.txt", "1\n");
  dir.write("inc/b.txt", "2\n");
  dir.write("inc/x.txt", "#include \"c.txt\"\n");
  dir.write("inc/c.txt", "3\n");
  dir.write("src/c.txt", "4\n");
  ProgramResult r = english({"--error-format=gnu", "-I", "inc", "src/main.txt"}, dir.path());
  EXPECT_EQ(r.exitCode, 0);
  const std::string src = absoluteSpelling(dir.pathOf("src/"));
  const std::string inc = absoluteSpelling(dir.pathOf("inc/"));
  EXPECT_EQ(r.err,
            "In file included from " + systemSpelling(src + "main.txt") + ":1:\n" +
                systemSpelling(src + "lib/a.txt") + ":1:10: warning: \"b.txt\" is read from an "
                "-I folder, as '" + systemSpelling(inc + "b.txt") + "': an #include name is "
                "looked for relative to the main script's folder, then in each -I folder, "
                "whichever file holds it; the '" + systemSpelling(src + "lib/b.txt") +
                "' beside this file is not read (write \"lib/b.txt\" to read it)\n"
                "#include \"b.txt\"\n         ^\n"
                "In file included from " + systemSpelling(src + "main.txt") + ":2:\n" +
                systemSpelling(inc + "x.txt") + ":1:10: warning: \"c.txt\" is read from the "
                "main script's folder, as '" + systemSpelling(src + "c.txt") + "': an #include "
                "name is relative to that folder, whichever file holds it; the '" +
                systemSpelling(inc + "c.txt") + "' beside this file is not read\n"
                "#include \"c.txt\"\n         ^\n");
  EXPECT_EQ(dir.read("src/main.bin"), "\0\2\0\4"s);
}

// A warning that the error's hint says again is left out: the hint says it.
TEST(Wordloomc, AWarningTheHintRepeatsIsLeftOut) {
  ScratchFolder dir;
  std::string script = dir.write("s.txt", cp932("1, \"ソ\"\n"));
  ProgramResult r = english({script});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, absoluteSpelling(script) + " (1):" +
                       "bad double-quoted string: it is empty (\"\"), or it does not close on its "
                       "line\nnote: 'ソ" + kBackslashNote + "\n");
}

// Every benchmark workload and the example compile without a warning, to
// the images the benchmark expects.
TEST(Wordloomc, TrapFreeScriptsGetNoWarning) {
  for (const char* workload : {"data", "expr", "labels", "defines", "strings", "includes",
                               "worst"}) {
    SCOPED_TRACE(workload);
    std::string folder = std::string(WL_WORKLOADS_DIR) + "/" + workload + "/1";
    ScratchFolder out;
    ProgramResult r = english({"-l", "-o", out.pathOf("image.bin"), "main.txt"}, folder);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(out.read("image.bin"), ScratchFolder::contentsOf(folder + "/expected.bin"));
  }
  ScratchFolder out;
  ProgramResult r = english({"-o", out.pathOf("example.bin"), WL_EXAMPLE});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "");
}

// ---- errors inside includes --------------------------------------------------

// The gnu and msvc forms tell the #include lines that led to the file,
// the innermost first, as GCC does; the window's form does not.
TEST(Wordloomc, AnErrorInAnIncludedFileFollowsTheIncludes) {
  ScratchFolder dir;
  std::string main = dir.write("main.txt", "1\n#include \"a.txt\"\n");
  dir.write("a.txt", "#include \"b.txt\"\n");
  std::string b = dir.write("b.txt", "1 2\n");
  expectFailed(english({"--error-format=gnu", main}),
               "In file included from " + systemSpelling(dir.pathOf("a.txt")) + ":1,\n" +
                   "                 from " + systemSpelling(main) + ":2:\n" + systemSpelling(b) +
                   ":1:3: error: " + kSeparatorEnglish + "\n1 2\n  ^");
  expectFailed(english({"--error-format=msvc", main}),
               "In file included from " + systemSpelling(dir.pathOf("a.txt")) + "(1),\n" +
                   "                 from " + systemSpelling(main) + "(2):\n" + systemSpelling(b) +
                   "(1,3): error WL0003: " + kSeparatorEnglish);
  expectFailed(english({main}), absoluteSpelling(b) + " (1):" + kSeparatorEnglish);

  // So does a warning.
  dir.write("b.txt", "'\\q'\n");
  ProgramResult r = english({"--error-format=gnu", main});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err.rfind("In file included from " + systemSpelling(dir.pathOf("a.txt")) + ":1,\n" +
                            "                 from " + systemSpelling(main) + ":2:\n" +
                            systemSpelling(b) + ":1:2: warning: ",
                        0),
            0u)
      << r.err;
}

// An include not found names the path tried, and the rule; where the file
// is beside the including file, a note says how to name it.
TEST(Wordloomc, AnIncludeNotFoundSaysWhereItWasLookedFor) {
  ScratchFolder dir;
  std::string main = dir.write("main.txt", "#include \"lib/a.txt\"\n");
  std::string a = dir.write("lib/a.txt", "\n#include \"b.txt\"\n");
  std::string held = absoluteSpelling(dir.path()) + "lib/a.txt";  // as the #include named it
  std::string tried = systemSpelling(dir.pathOf("b.txt"));
  const std::string english1 =
      "the included file can't be found: tried '" + tried +
      "' (an #include name is looked for relative to the main script's folder)";
  expectFailed(english({main}), held + " (2):" + english1);
  expectFailed(wordloomc({main}),
               held + " (2):ﾌｧｲﾙが見つかりませんでした\n'" + tried +
                   "' を探しました (#include の名前はﾒｲﾝ ｽｸﾘﾌﾟﾄのﾌｫﾙﾀﾞから探します)");
  dir.write("lib/b.txt", "1\n");
  expectFailed(english({"--error-format=msvc", main}),
               "In file included from " + systemSpelling(main) + "(1):\n" + systemSpelling(a) +
                   "(2,10): error WL0018: " + english1 + "\n" + systemSpelling(a) +
                   "(2,10): note: '" + systemSpelling(dir.pathOf("lib/b.txt")) +
                   "' is there, beside the file that includes it, but an #include name is "
                   "relative to the main script's folder: write \"lib/b.txt\"");
}

// The msvc form: the code, no source line; an error with no column has
// none.
TEST(Wordloomc, MsvcErrorFormat) {
  ScratchFolder dir;
  std::string script = dir.write("s.txt", "1\n2 +\n");
  expectFailed(english({"--error-format=msvc", script}),
               systemSpelling(script) +
                   "(2,4): error WL0020: invalid expression: the line ends where a number is "
                   "needed");
  dir.write("s.txt", std::string(1100, ' ') + "\n");
  expectFailed(english({"--error-format=msvc", script}),
               systemSpelling(script) +
                   "(1): error WL0004: the line is too long: at most 1023 characters, counting "
                   "its line end as one");
}

// ---- the image on standard output ----------------------------------------

TEST(Wordloomc, DashWritesTheImageToStandardOutputAlone) {
  ScratchFolder dir;
  std::string script = dir.write("s.txt", "0x0102, \"A\"\n");
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{"-o", "-"}, {"--output=-"}, {"-l", "-o", "-"}}) {
    SCOPED_TRACE(options.back());
    std::vector<std::string> arguments = options;
    arguments.push_back(script);
    ProgramResult r = english(arguments);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    // -l swaps the bytes of the number but not those of the string, which stays A and a zero. The
    // literals are split before A because it would count as a hex digit of the escape.
    EXPECT_EQ(r.out, options.front() == "-l" ? "\x02\x01" "A\0"s : "\x01\x02" "A\0"s);
  }
  // With "-" no image file is made, neither s.bin nor one named "-".
  EXPECT_EQ(dir.list(), std::vector<std::string>{"s.txt"});
}

// The image in its chosen form, and the files beside it as ever.
TEST(Wordloomc, DashWithAFormAndADependencyFile) {
  ScratchFolder dir;
  std::string script = dir.write("s.txt", "1, 0x10\n");
  ProgramResult hex = english({"-o", "-", "-f", "vmem", script});
  EXPECT_EQ(hex.exitCode, 0) << hex.err;
  EXPECT_EQ(hex.out, asWritten("0001\n0010\n"));
  ProgramResult deps = english({"-o", "-", "-MD", "-MF", "s.d", "-MT", "image", "s.txt"}, dir.path());
  EXPECT_EQ(deps.exitCode, 0) << deps.err;
  EXPECT_EQ(deps.out, "\x00\x01\x00\x10"s);
  EXPECT_EQ(dir.read("s.d"), asWritten("image: s.txt\n"));
  // Standard output gives the dependency file no name or target of its own.
  expectUsageError(english({"-o", "-", "-MD", script}), false);
  // A form that refuses the image writes nothing at all.
  ProgramResult tooLong = english({"-o", "-", "--depth", "1", "-MD", "-MF", "s2.d", "-MT", "x", script});
  EXPECT_EQ(tooLong.exitCode, 1);
  EXPECT_EQ(tooLong.out, "");
  EXPECT_EQ(dir.list(), (std::vector<std::string>{"s.d", "s.txt"}));
}

TEST(Wordloomc, DashFailureWritesNothingToStandardOutput) {
  ScratchFolder dir;
  std::string script = dir.write("s.txt", "1\n2 +\n");
  ProgramResult compile = english({"-o", "-", script});
  EXPECT_EQ(compile.exitCode, 1);
  EXPECT_EQ(compile.out, "");
  EXPECT_EQ(compile.err, absoluteSpelling(script) +
                             " (2):invalid expression: the line ends where a number is needed\n");
  ProgramResult missing = wordloomc({"-o", "-", dir.pathOf("none.txt")});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(dir.list(), std::vector<std::string>{"s.txt"});
}

TEST(Wordloomc, DashReportsAnImageThatCouldNotBeWritten) {
#ifdef _WIN32
  GTEST_SKIP() << "standard output can only be a pipe in these tests on Windows";
#endif
  ScratchFolder dir;
  std::string script = dir.write("s.txt", "1\n");
  ProgramSetup setup = withLocale("", "", "C");
  // On Linux each write to /dev/full fails as if the disk were full, which gives a write error
  // without filling anything.
  setup.outputFile = "/dev/full";
  ProgramResult r = runProgram(kWordloomc, {"-o", "-", script}, setup);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, "the image could not be written to standard output\n");
}

TEST(Wordloomc, DashIsRefusedWhenStandardOutputIsATerminal) {
#ifdef _WIN32
  GTEST_SKIP() << "standard output can only be a pipe in these tests on Windows";
#endif
  ScratchFolder dir;
  std::string script = dir.write("s.txt", "1\n");
  ProgramSetup setup = withLocale("", "", "C");
  setup.outputToTerminal = true;
  ProgramResult r = runProgram(kWordloomc, {"-o", "-", script}, setup);
  EXPECT_EQ(r.exitCode, 1);
  // The wording is left open apart from the word "terminal"; the count below holds it to a single
  // line.
  EXPECT_NE(r.err.find("terminal"), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_EQ(dir.list(), std::vector<std::string>{"s.txt"});
  // A file named "-" is written as any other name would be.
  expectWritten(wordloomc({"-o", "./-", script}, dir.path()));
  EXPECT_EQ(dir.read("-"), "\x00\x01"s);
}

// ---- -D and -I ------------------------------------------------------------------

TEST(Wordloomc, DefinesOfTheCommandLineInEveryForm) {
  ScratchFolder dir;
  dir.write("s.txt", "A, B, C E\n");
  expectWritten(wordloomc({"-D", "A=1", "-DB=0x10", "-D", "C=2 ; a comment", "-DE", "s.txt"},
                          dir.path()));
  EXPECT_EQ(dir.read("s.bin"), "\x00\x01\x00\x10\x00\x02"s);
  // The text runs from the first "=" on.
  dir.write("s.txt", "A\n");
  expectWritten(wordloomc({"-D", "A='=='", "s.txt"}, dir.path()));
  EXPECT_EQ(dir.read("s.bin"), "=="s);
}

// A trap in a -D's text is told on the command line, at the -D's place,
// in every form, with no line of a file under it; the image is written.
TEST(Wordloomc, AWarningOfADefineIsOnTheCommandLine) {
  ScratchFolder dir;
  dir.write("s.txt", "S\n");
  const std::string warning =
      "the second byte of '表' is 0x5C, which the language reads as a backslash: \"表示\" gives "
      "95 8e a6; write \"表\\示\" for the bytes of 表示 (95 5c 8e a6)";
  const std::vector<std::string> defines = {"-D", "A=1", "-D", "S=\"表示\"", "s.txt"};
  struct Form {
    const char* option;
    std::string line;
  };
  const Form forms[] = {{"--error-format=gnu", "<command line>:2: warning: " + warning},
                        {"--error-format=msvc", "<command line>(2): warning WL1001: " + warning},
                        {"-b", "<command line> (2):warning: " + warning}};
  for (const Form& form : forms) {
    SCOPED_TRACE(form.option);
    std::vector<std::string> arguments = {form.option};
    arguments.insert(arguments.end(), defines.begin(), defines.end());
    ProgramResult r = english(arguments, dir.path());
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, form.line + "\n");
    EXPECT_EQ(dir.read("s.bin"), "\x95\x8e\xa6\0"s);
  }
  ProgramResult japanese = wordloomc(defines, dir.path());
  EXPECT_EQ(japanese.err.rfind("<command line> (2):警告: '表' の2ﾊﾞｲﾄ目", 0), 0u) << japanese.err;
  std::vector<std::string> asErrors = {"--error-format=gnu", "--warnings-as-errors"};
  asErrors.insert(asErrors.end(), defines.begin(), defines.end());
  expectFailed(english(asErrors, dir.path()), "<command line>:2: error: " + warning);
}

// An error of a -D is on the command line, at the -D's place among them,
// in every form.
TEST(Wordloomc, ADefinesErrorIsOnTheCommandLine) {
  ScratchFolder dir;
  dir.write("s.txt", "1\n");
  expectFailed(wordloomc({"-D", "X=1", "-D", "X=2", "s.txt"}, dir.path()),
               "<command line> (2):定義既のﾃﾞﾌｧｲﾝを指定しています\n"
               "この名前はもう #define されています。#define は変えられません");
  expectFailed(english({"-DX", "-DT=表示", "s.txt"}, dir.path()),
               "<command line> (2):bad escape in a #define: outside quotes, a backslash may only "
               "end the line (the text then goes on on the next line)");
  expectFailed(english({"--error-format=gnu", "-D", "param=1", "s.txt"}, dir.path()),
               "<command line>:1: error: syntax error: -D takes one name before its \"=\", a "
               "name that #define may take (not a keyword)");
  EXPECT_EQ(dir.list(), std::vector<std::string>{"s.txt"});
}

// A folder of -I is named from the working folder; the file found there is
// in the dependency file.
TEST(Wordloomc, IncludeFoldersAndTheDependencyFile) {
  ScratchFolder dir;
  dir.write("src/s.txt", "1\n#include \"inc.txt\"\n");
  dir.write("lib/inc.txt", "2\n");
  ProgramResult missing = english({"src/s.txt"}, dir.path());
  EXPECT_EQ(missing.exitCode, 1);
  expectWritten(wordloomc({"-I", "none", "-Ilib", "-MD", "src/s.txt"}, dir.path()));
  EXPECT_EQ(dir.read("src/s.bin"), "\x00\x01\x00\x02"s);
  EXPECT_EQ(dir.read("src/s.bin.d"),
            asWritten(systemSpelling("src/s.bin") + ": " + systemSpelling("src/s.txt") +
                      " \\\n  " + systemSpelling("lib/inc.txt") + "\n"));
  // Nowhere, the error names every path tried, in order.
  std::string src = absoluteSpelling(dir.pathOf("src/"));
  std::string none = absoluteSpelling(dir.pathOf("none/"));
  EXPECT_EQ(missing.err, systemSpelling(src + "s.txt") +
                             " (2):the included file can't be found: tried '" +
                             systemSpelling(src + "inc.txt") +
                             "' (an #include name is looked for relative to the main script's "
                             "folder)\n");
  expectFailed(english({"-I", "none", "src/s.txt"}, dir.path()),
               systemSpelling(src + "s.txt") + " (2):the included file can't be found: tried '" +
                   systemSpelling(src + "inc.txt") + "', '" + systemSpelling(none + "inc.txt") +
                   "' (an #include name is looked for relative to the main script's folder, "
                   "then in each -I folder)");
  expectFailed(wordloomc({"-I", "none", "src/s.txt"}, dir.path()),
               systemSpelling(src + "s.txt") + " (2):ﾌｧｲﾙが見つかりませんでした\n'" +
                   systemSpelling(src + "inc.txt") + "'、'" + systemSpelling(none + "inc.txt") +
                   "' を探しました (#include の名前はﾒｲﾝ ｽｸﾘﾌﾟﾄのﾌｫﾙﾀﾞから、次に -I の各ﾌｫﾙﾀﾞから"
                   "探します)");
}

// ---- usage ------------------------------------------------------------------

TEST(Wordloomc, UsageErrors) {
  ScratchFolder dir;
  std::string script = dir.write("s.txt", "1\n");
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, {"-x", script}, {script, script}, {script, "-e"},
        {"--error-format=xml", script}, {"-o", "", script}, {"--ext", std::string(32, 'e'), script},
        {"--verbose", script}, {"-D", script}, {"-D", "", script}, {"-I", "", script},
        {"-D", "\xC3\xBC=1", script}}) {
    SCOPED_TRACE(arguments.empty() ? "(none)" : arguments.front());
    expectUsageError(wordloomc(arguments));
  }
  EXPECT_EQ(dir.list(), std::vector<std::string>{"s.txt"});
  EXPECT_EQ(english({"-x", script}).err, "wordloomc: unknown option '-x'\n"s + kUsageHintEnglish);
  EXPECT_EQ(wordloomc({"-x", script}).err,
            "wordloomc: ｵﾌﾟｼｮﾝ '-x' はありません\n"s + kUsageHintJapanese);
}

TEST(Wordloomc, HelpAndVersion) {
  for (const char* option : {"--help", "-h"}) {
    ProgramResult help = english({option});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.err, "");
    for (const char* text : {"Usage: wordloomc", "--big-endian", "--little-endian", "--ext",
                             "-o FILE", "-o -", "--error-format=gnu", "--error-format=msvc",
                             "  -w  ", "--warnings-as-errors", "-D NAME[=TEXT]", "-I DIR",
                             "--watch", "--help", "--version", "LC_ALL, LC_MESSAGES"}) {
      EXPECT_NE(help.out.find(text), std::string::npos) << text;
    }
  }
  // In a Japanese locale, in Japanese.
  ProgramResult help = wordloomc({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.out.rfind("使い方: wordloomc [-b|--big-endian", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("  --warnings-as-errors  最初の警告をｴﾗｰにします"), std::string::npos);
  ProgramResult version = wordloomc({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "Wordloom 1.10\n");
  EXPECT_EQ(version.err, "");
}

TEST(Wordloomc, DoubleDashEndsTheOptions) {
  ScratchFolder dir;
  dir.write("-l.txt", "0x0102\n");
  expectWritten(wordloomc({"--", "-l.txt"}, dir.path()));
  // High byte first shows that the name wasn't also taken as the option -l, which would have given
  // 02 01.
  EXPECT_EQ(dir.read("-l.bin"), "\x01\x02"s);
}

// ---- names beyond ASCII -----------------------------------------------------

// 表 and ソ end in the byte 0x5C in code page 932, the code of "\": neither
// may be taken for a separator on the way to the system and back.
TEST(Wordloomc, JapaneseFolderAndFileNames) {
  ScratchFolder dir;
  dir.write("データ表/inc.txt", "2\n");
  std::string script = dir.write("データ表/ソース.txt", "1\n#include \"inc.txt\"\n");
  expectWritten(wordloomc({script}));
  EXPECT_EQ(dir.read("データ表/ソース.bin"), "\x00\x01\x00\x02"s);

  dir.write("データ表/ソース.txt", "1 2\n");
  expectFailed(wordloomc({script}),
               absoluteSpelling(script) + " (1):文法が不正です\n" + kSeparatorDetail);
  expectFailed(wordloomc({"--error-format=gnu", script}),
               systemSpelling(script) + ":1:3: error: 文法が不正です\n" + kSeparatorDetail +
                   "\n1 2\n  ^");
  EXPECT_EQ(dir.read("データ表/ソース.bin"), "\x00\x01\x00\x02"s);
}

TEST(Wordloomc, LongJapaneseImageName) {
  // 82 katakana are 246 bytes of UTF-8: with ".bin" the image's name is
  // about as long as a name may be.
  std::string base;
  for (int i = 0; i < 82; ++i) base += "テ";
  ScratchFolder dir;
  expectWritten(wordloomc({dir.write(base + ".txt", "1\n")}));
  // The image's name is 250 bytes long, five short of the usual Linux limit of 255 for one name,
  // so a temporary name made by adding a longer suffix to it would not fit.
  EXPECT_EQ(dir.read(base + ".bin"), "\x00\x01"s);
  EXPECT_EQ(dir.list(), (std::vector<std::string>{base + ".bin", base + ".txt"}));
}

TEST(Wordloomc, LongOutputPath) {
  ScratchFolder dir;
  // Each step adds 201 characters, and the loop stops once folder and prefix reach 2000. The depth
  // comes from many folders because no single name may be that long; the 200-character file name
  // then comes on top.
  std::string folders;
  while (dir.path().size() + folders.size() < 2000) folders += std::string(200, 'd') + "/";
  // Written only so that the nested folders exist before the program is asked to put an image
  // there.
  dir.write(folders + ".keep", "");
  std::string output = dir.pathOf(folders + std::string(200, 'o'));
  expectWritten(wordloomc({"-o", output, dir.write("s.txt", "1\n")}));
  EXPECT_EQ(dir.read(folders + std::string(200, 'o')), "\x00\x01"s);
}

TEST(Wordloomc, PathsWithoutACodePage932FormAreRefused) {
  ScratchFolder dir;
  std::string script = dir.write("s.txt", "1\n");
  std::string unnamed = dir.write("\xF0\x9F\x98\x80.txt", "1\n");  // an emoji
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{unnamed}, {"-o", dir.pathOf("\xC3\xBC.bin"), script}}) {
    SCOPED_TRACE(arguments.back());
    ProgramResult r = english(arguments);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("code page 932"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  EXPECT_EQ(dir.list(), (std::vector<std::string>{"s.txt", "\xF0\x9F\x98\x80.txt"}));

  ProgramResult extension = english({"-e", "\xC3\xBC", script});
  expectUsageError(extension, false);
  EXPECT_NE(extension.err.find("code page 932"), std::string::npos) << extension.err;
}

// On Windows a ":" other than a drive's names a data stream of a file:
// such a name is refused for the script and for every output, with the
// reason, and nothing is written. On Linux it is a file's name.
TEST(Wordloomc, NamesOfDataStreams) {
  ScratchFolder dir;
  dir.write("s.txt", "1\n");
  const std::vector<std::vector<std::string>> cases = {
      {"-o", "out.bin:stream", "s.txt"}, {"-o", "out.bin::$DATA", "s.txt"},
      {"--listing", "s.lst:x", "s.txt"}, {"--map", "s.map:x", "s.txt"},
      {"-MD", "-MF", "s.d:x", "s.txt"},  {"s.txt:evil"}};
#ifdef _WIN32
  for (const std::vector<std::string>& arguments : cases) {
    SCOPED_TRACE(arguments.front());
    ProgramResult r = english(arguments, dir.path());
    EXPECT_EQ(r.exitCode, 1);
    const std::string& name = arguments.size() == 1 ? arguments[0] : arguments[arguments.size() - 2];
    EXPECT_EQ(r.err, "wordloomc: '" + name +
                         "': a ':' after the drive names a data stream of a file, not a file; "
                         "Wordloom reads and writes whole files only\n");
  }
  EXPECT_EQ(wordloomc(cases[0], dir.path()).err,
            "wordloomc: 'out.bin:stream': ﾄﾞﾗｲﾌﾞの後の ':' はﾌｧｲﾙのﾃﾞｰﾀ ｽﾄﾘｰﾑを指し、ﾌｧｲﾙでは"
            "ありません。Wordloom はﾌｧｲﾙ全体だけを読み書きします\n");
  EXPECT_EQ(dir.list(), std::vector<std::string>{"s.txt"});
  // A drive is no stream.
  expectWritten(wordloomc({"-o", absoluteSpelling(dir.pathOf("d.bin")), "s.txt"}, dir.path()));
  EXPECT_EQ(dir.read("d.bin"), "\x00\x01"s);
#else
  for (const std::vector<std::string>& arguments : cases) {
    if (arguments.size() == 1) continue;  // no such script here
    SCOPED_TRACE(arguments.front());
    expectWritten(wordloomc(arguments, dir.path()));
    EXPECT_TRUE(dir.read(arguments[arguments.size() - 2]).has_value());
  }
#endif
}

// Inside the program "\\" separates folders: a Linux name holding one would
// compile, or overwrite, some other file. On Windows it is the system's
// separator too, and names the file in the folder.
TEST(Wordloomc, NamesWithABackslashAreRefused) {
  ScratchFolder dir;
#ifdef _WIN32
  dir.write("a/b.txt", "9\n");
  expectWritten(wordloomc({"a\\b.txt"}, dir.path()));
  EXPECT_EQ(dir.read("a/b.bin"), "\x00\x09"s);
  GTEST_SKIP() << "a Windows file name holds no backslash";
#endif
  std::string script = dir.write("s.txt", "1\n");
  dir.write("a\\b.txt", "7\n");
  dir.write("a/b.txt", "9\n");
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{dir.pathOf("a\\b.txt")}, {"a\\b.txt"},
        {"-o", dir.pathOf("a\\s.bin"), script}}) {
    SCOPED_TRACE(arguments.back());
    ProgramResult r = english(arguments, dir.path());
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

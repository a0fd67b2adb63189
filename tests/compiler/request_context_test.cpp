// What a request gives a script beyond its own text: defines made before
// its first line, as "#define" lines there would make them, with their
// limits and errors located on the command line; and folders where an
// #include that is not in the main script's folder is looked for next,
// the first that holds it winning.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/conversion.h"
#include "tests/compiler/conversion_checks.h"

namespace {

using namespace std::string_literals;
using Defines = std::vector<std::pair<std::string, std::string>>;

ConversionRecord convertWith(const Defines& defines, const std::string& script) {
  ConversionSetup setup;
  setup.defines = defines;
  return convertScript(script, setup);
}

TEST(RequestDefines, AreMadeBeforeTheScriptsFirstLine) {
  struct Case {
    Defines defines;
    std::string script;
    std::string image;
  };
  const Case cases[] = {
      {{{"X", "1"}, {"Y", "X + 1"}}, "X, Y\n", "\x00\x01\x00\x02"s},
      {{{"EMPTY", ""}}, "EMPTY 3\n", "\x00\x03"s},
      {{{"C", "  4 ; the comment is no part of it"}}, "C\n", "\x00\x04"s},
      {{{"Q", "'#;'"}}, "Q\n", "#;"s},
      {{{"L", "LATER"}}, "#define LATER 5\nL\n", "\x00\x05"s},
      {{{"N", "1 + \\\n1"}}, "N\n", "\x00\x02"s},
      {{{" B ", "6"}}, "B\n", "\x00\x06"s},
      {{{std::string(63, 'd'), "7"}}, std::string(63, 'd') + "\n", "\x00\x07"s},
      // Never used: a text this long makes any line too long.
      {{{"T", std::string(1023, '8')}}, "8\n", "\x00\x08"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.defines.front().first.substr(0, 8) + "=" + c.defines.front().second.substr(0, 8));
    ConversionRecord run = convertWith(c.defines, c.script);
    ASSERT_EQ(run.result, 1) << "error " << run.errorCode << " at " << run.errorFile << " ("
                             << run.errorLine << ")";
    EXPECT_EQ(hexBytes(run.output.value_or("")), hexBytes(c.image));
  }
}

TEST(RequestDefines, TheirErrorsAreOnTheCommandLineAtTheirPlace) {
  struct Case {
    Defines defines;
    ErrorCode code;
    ErrorCause cause;
    int32_t line;
  };
  const Case cases[] = {
      {{{"X", "1"}, {"X", "2"}}, ERR_DEFINE_EXISTS, CAUSE_NONE, 2},
      {{{"param", "1"}}, ERR_SYNTAX, CAUSE_COMMAND_DEFINE_NAME, 1},
      {{{"A B", "1"}}, ERR_SYNTAX, CAUSE_COMMAND_DEFINE_NAME, 1},
      {{{"", "1"}}, ERR_SYNTAX, CAUSE_COMMAND_DEFINE_NAME, 1},
      {{{"9x", "1"}}, ERR_SYNTAX, CAUSE_COMMAND_DEFINE_NAME, 1},
      {{{"A", "1"}, {std::string(64, 'd'), "1"}}, ERR_DEFINE_TOO_LONG, CAUSE_DEFINE_NAME_LONG, 2},
      {{{std::string(128, 'n'), ""}}, ERR_STRING_TOO_LONG, CAUSE_NONE, 1},
      {{{"T", std::string(1024, '1')}}, ERR_DEFINE_TOO_LONG, CAUSE_DEFINE_TEXT, 1},
      {{{"T", "1#2"}}, ERR_HASH_IN_DEFINE, CAUSE_DEFINE_TEXT, 1},
      {{{"T", "\"open"}}, ERR_CONSTANT_CONTINUES, CAUSE_DEFINE_TEXT, 1},
      {{{"T", "1 \\ 2"}}, ERR_BAD_ESCAPE, CAUSE_DEFINE_TEXT, 1},
      {{{"T", "1 \\"}}, ERR_BAD_ESCAPE, CAUSE_DEFINE_TEXT, 1},
      {{{"T", "1 /* open"}}, ERR_BAD_COMMENT, CAUSE_DEFINE_TEXT, 1},
      {{{"T", "1\n2"}}, ERR_SYNTAX, CAUSE_COMMAND_DEFINE_LINE_END, 1},
      {{{"T", "1\x1A"}}, ERR_SYNTAX, CAUSE_COMMAND_DEFINE_LINE_END, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.defines.back().first.substr(0, 8) + "=" + c.defines.back().second.substr(0, 8));
    ConversionRecord run = convertWith(c.defines, "1\n");
    EXPECT_EQ(run.result, 0);
    ASSERT_TRUE(run.compileError);
    EXPECT_EQ(run.errorCode, c.code);
    EXPECT_EQ(run.errorCause, c.cause);
    EXPECT_TRUE(run.errorFromCommandLine);
    EXPECT_EQ(run.errorFile, kCommandLineFile);
    EXPECT_EQ(run.errorLine, c.line);
    EXPECT_EQ(run.errorColumn, 0);
    EXPECT_EQ(run.lastMessage().rfind("<command line> (" + std::to_string(c.line) + "):", 0), 0u)
        << run.lastMessage();
    EXPECT_FALSE(run.output.has_value());
  }
}

// A trap in a define's text is told on the command line, at the define's
// place, whatever file the script then reads; with warnings made errors it
// fails there.
TEST(RequestDefines, TheirWarningsAreOnTheCommandLineAtTheirPlace) {
  ScratchFolder dir;
  ConversionSetup setup;
  setup.defines = {{"A", "1"}, {"S", cp932("\"表示\"")}, {"T", cp932("表\n2")}, {"U", "'\\q'"}};
  ConversionRecord run = convertFiles(dir, {{"main.txt", "#include \"a.txt\"\n"},
                                            {"a.txt", "S, U\n"}}, setup);
  ASSERT_EQ(run.result, 1) << run.lastMessage();
  EXPECT_EQ(hexBytes(run.output.value_or("")), "95 8e a6 00 71 00");
  ASSERT_EQ(run.warnings.size(), 3u);
  const WarningCode codes[] = {WARN_BACKSLASH_BYTE, WARN_BACKSLASH_BYTE, WARN_UNKNOWN_ESCAPE};
  for (size_t i = 0; i < 3; ++i) {
    const WarningRecord& warning = run.warnings[i];
    SCOPED_TRACE(warning.lineText);
    EXPECT_EQ(warning.code, codes[i]);
    EXPECT_TRUE(warning.fromCommandLine);
    EXPECT_EQ(warning.file, kCommandLineFile);
    EXPECT_EQ(warning.line, static_cast<int32_t>(i) + 2);
    EXPECT_EQ(warning.includeDepth, 0);
  }
  EXPECT_EQ(run.warnings[0].column, 2);
  EXPECT_EQ(run.warnings[1].cause, CAUSE_DEFINE_LINE_END);
  EXPECT_EQ(run.warnings[1].joinedLine, 2);  // of the define's text
  // A trap of the script itself is still the script's.
  setup.defines = {{"S", "'a'"}};
  ConversionRecord script = convertFiles(dir, {{"main.txt", "S, \"\\q\"\n"}}, setup);
  ASSERT_EQ(script.warnings.size(), 1u);
  EXPECT_FALSE(script.warnings[0].fromCommandLine);
  EXPECT_EQ(script.warnings[0].file, dir.pathOf("main.txt"));

  setup.defines = {{"A", "1"}, {"S", cp932("\"表示\"")}};
  setup.warningsAsErrors = true;
  ScratchFolder fresh;
  ConversionRecord failed = convertFiles(fresh, {{"main.txt", "1\n"}}, setup);
  EXPECT_EQ(failed.errorCode, ERR_WARNING);
  EXPECT_TRUE(failed.errorFromCommandLine);
  EXPECT_EQ(failed.errorFile, kCommandLineFile);
  EXPECT_EQ(failed.errorLine, 2);
  EXPECT_EQ(failed.errorColumn, 0);
  EXPECT_FALSE(failed.output.has_value());
}

TEST(RequestDefines, TheScriptCantMakeOneAgain) {
  ConversionRecord run = convertWith({{"X", "1"}}, "X\n#define X 2\n");
  EXPECT_EQ(run.errorCode, ERR_DEFINE_EXISTS);
  EXPECT_EQ(run.errorLine, 2);
  EXPECT_FALSE(run.errorFromCommandLine);
  EXPECT_EQ(run.errorFile.substr(run.errorFile.size() - 8), "main.txt");
}

// The 2048 rows of the define table hold the request's and the script's.
TEST(RequestDefines, TheTableHolds2048InAll) {
  Defines defines;
  for (int i = 0; i < 2048; ++i) defines.push_back({"D" + std::to_string(i), std::to_string(i)});
  ConversionRecord full = convertWith(defines, "D2047\n");
  EXPECT_EQ(hexBytes(full.output.value_or("")), "07 ff");
  ConversionRecord script = convertWith(defines, "1\n#define MORE 1\n");
  EXPECT_EQ(script.errorCode, ERR_TOO_MANY_DEFINES);
  EXPECT_EQ(script.errorLine, 2);
  EXPECT_FALSE(script.errorFromCommandLine);
  defines.push_back({"D2048", "1"});
  ConversionRecord over = convertWith(defines, "1\n");
  EXPECT_EQ(over.errorCode, ERR_TOO_MANY_DEFINES);
  EXPECT_EQ(over.errorLine, 2049);
  EXPECT_TRUE(over.errorFromCommandLine);
}

// ---- include folders ---------------------------------------------------------

ConversionRecord convertIn(const ScratchFolder& dir, const std::vector<ScriptFile>& files,
                           const std::vector<std::string>& folders) {
  ConversionSetup setup;
  for (const std::string& folder : folders) setup.includeFolders.push_back(dir.pathOf(folder));
  return convertFiles(dir, files, setup);
}

// An include inside a file found in a folder is looked for from the main
// script's folder again, then in the folders.
TEST(IncludeFolders, TheMainFolderFirstThenEachFolderInTurn) {
  ScratchFolder dir;
  ConversionRecord run = convertIn(dir, {{"main.txt", "#include \"a.txt\"\n#include \"b.txt\"\n"
                                                      "#include \"c.txt\"\n"},
                                         {"a.txt", "1\n"},
                                         {"one/a.txt", "9\n"},
                                         {"one/b.txt", "2\n"},
                                         {"two/b.txt", "9\n"},
                                         {"two/c.txt", "#include \"d.txt\"\n#include \"e.txt\"\n"},
                                         {"d.txt", "3\n"},
                                         {"two/d.txt", "9\n"},
                                         {"one/e.txt", "4\n"}},
                                   {"one/", "two/"});
  ASSERT_EQ(run.result, 1) << run.lastMessage();
  EXPECT_EQ(hexBytes(run.output.value_or("")), "00 01 00 02 00 03 00 04");
}

TEST(IncludeFolders, ANameInNoneIsNotFoundAfterAllOfThem) {
  ScratchFolder dir;
  ConversionRecord run = convertIn(dir, {{"main.txt", "1\n#include \"x.txt\"\n"}}, {"one/", "two/"});
  EXPECT_EQ(run.errorCode, ERR_FILE_NOT_FOUND);
  EXPECT_EQ(run.errorCause, CAUSE_NONE);
  EXPECT_EQ(run.errorLine, 2);
  EXPECT_EQ(run.errorColumn, 10);
  EXPECT_EQ(run.errorIncludeFile, "x.txt");
  EXPECT_EQ(run.errorSearchedFolders,
            (std::vector<std::string>{dir.pathOf("one/"), dir.pathOf("two/")}));
}

TEST(IncludeFolders, AFileFoundInAFolderThatIncludesItselfIsALoop) {
  ScratchFolder dir;
  ConversionRecord run =
      convertIn(dir, {{"main.txt", "#include \"a.txt\"\n"}, {"one/a.txt", "#include \"a.txt\"\n"}},
                {"one/"});
  EXPECT_EQ(run.errorCode, ERR_INCLUDE_RECURSIVE);
  EXPECT_EQ(run.errorFile, dir.pathOf("one/a.txt"));
}

// A folder and a name that make a path of 512 bytes, one more than a file
// name holds, are refused as too long, even where the path cut to 511
// names a file; one byte less is found.
TEST(IncludeFolders, APathTooLongIsRefusedAndNeverCut) {
  ScratchFolder dir;
  const std::string name = "part.txt";
  size_t room = 511 - dir.path().size() - name.size();  // the folder's own bytes, for 511
  std::string folder;
  while (folder.size() + 1 < room) {
    size_t part = std::min<size_t>(100, room - folder.size() - 1);
    folder += std::string(part, 'f') + "/";
  }
  ASSERT_EQ(folder.size(), room);
  std::string longer = folder.substr(0, folder.size() - 1) + "g/";  // one more byte
  try {
    dir.write(folder + name, "1\n");
    dir.write(longer + name.substr(0, name.size() - 1), "9\n");  // the 511 bytes of the cut
  } catch (const std::exception& e) {
    GTEST_SKIP() << "no paths this long here: " << e.what();
  }
  ConversionRecord fits = convertIn(dir, {{"main.txt", "#include \"part.txt\"\n"}}, {folder});
  EXPECT_EQ(fits.result, 1) << fits.lastMessage();
  ConversionRecord cut = convertIn(dir, {{"main.txt", "#include \"part.txt\"\n"}},
                                   {"none/", longer});
  EXPECT_EQ(cut.errorCode, ERR_FILE_NOT_FOUND);
  EXPECT_EQ(cut.errorCause, CAUSE_PATH_TOO_LONG);
  EXPECT_EQ(cut.errorSearchedFolders,
            (std::vector<std::string>{dir.pathOf("none/"), dir.pathOf(longer)}));
}

}  // namespace

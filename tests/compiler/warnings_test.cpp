// Warnings: where a script compiles, but not as written, the conversion
// tells the report each trap where it is written and still writes the
// image; a script that only looks like one gets none. With warnings made
// errors the first one fails the conversion and nothing is written.
// Also what the report hands over with an error: the line as written, the
// #include lines that led there and where an include was looked for.
#include <gtest/gtest.h>

#include "core/conversion.h"
#include "tests/compiler/conversion_checks.h"

namespace {

using namespace std::string_literals;

struct Expected {
  WarningCode code;
  ErrorCause cause;
  std::string file;  // relative to the scratch folder
  int32_t line;
  int32_t column;
};

struct WarningCase {
  const char* what;
  std::vector<ScriptFile> files;  // main.txt first; code page 932
  std::string image;              // big-endian
  std::vector<Expected> warnings;
  std::vector<std::string> folders = {};  // -I, relative to the scratch folder
};

TEST(Warnings, EachTrapWhereItIsWrittenAndTheImageAsEver) {
  const WarningCase cases[] = {
      // The second byte 0x5C of a character, in a string.
      {"表示 in a string", {{"main.txt", cp932("\"表示\"\n")}}, "\x95\x8e\xa6\0"s,
       {{WARN_BACKSLASH_BYTE, CAUSE_NONE, "main.txt", 1, 2}}},
      {"表\\示, as the language needs it", {{"main.txt", cp932("\"表\\示\"\n")}},
       "\x95\x5c\x8e\xa6\0\0"s, {}},
      {"ソ before the letter in single quotes", {{"main.txt", cp932("1, 'aソc'\n")}},
       "\0\1a\x83" "c\0"s, {{WARN_BACKSLASH_BYTE, CAUSE_NONE, "main.txt", 1, 6}}},
      {"a second byte 0x81 before an escape", {{"main.txt", cp932("\"メ\\n\"\n")}},
       "\x83\x81\n\0"s, {}},
      {"an escaped character 表 and its second byte", {{"main.txt", cp932("\"\\表x\"\n")}},
       "\x95x\0\0"s, {{WARN_BACKSLASH_BYTE, CAUSE_NONE, "main.txt", 1, 3}}},
      // A UTF-8 script may pair bytes up by chance: あ is E3 81 82.
      {"an escaped quote after あ in UTF-8", {{"main.txt", "\"あ\\\"\"\n"}},
       "\xe3\x81\x82\x22\0\0"s, {}},
      // An escape the language doesn't know.
      {"\\x41", {{"main.txt", "\"\\x41\"\n"}}, "x41\0"s,
       {{WARN_UNKNOWN_ESCAPE, CAUSE_NONE, "main.txt", 1, 2}}},
      {"every escape the language knows", {{"main.txt", "\"\\n\\t\\r\\a\\b\\f\\v\\\\\\\"\\'\\?\"\n"}},
       "\n\t\r\a\b\f\v\\\"'?\0"s, {}},
      {"an unknown escape in an #include name",
       {{"main.txt", "#include \"s\\ub.txt\"\n"}, {"sub.txt", "7\n"}}, "\0\7"s,
       {{WARN_UNKNOWN_ESCAPE, CAUSE_NONE, "main.txt", 1, 12}}},
      // A define's text: told where it is written, once, however often used.
      {"表示 in a define's string", {{"main.txt", cp932("#define S \"表示\"\nS, S\n")}},
       "\x95\x8e\xa6\0\x95\x8e\xa6\0"s, {{WARN_BACKSLASH_BYTE, CAUSE_NONE, "main.txt", 1, 12}}},
      {"an unknown escape in a define's string", {{"main.txt", "#define S 'a\\qb'\nS\n"}},
       "aqb\0"s, {{WARN_UNKNOWN_ESCAPE, CAUSE_NONE, "main.txt", 1, 13}}},
      {"表 ends a define's line", {{"main.txt", cp932("#define T 表\n1\n2\n")}}, "\0\2"s,
       {{WARN_BACKSLASH_BYTE, CAUSE_DEFINE_LINE_END, "main.txt", 1, 11}}},
      {"a backslash continues a define", {{"main.txt", "#define T 1 + \\\n2\nT\n"}}, "\0\3"s, {}},
      {"a string of a define's text used on a line of its own",
       {{"main.txt", cp932("#define A 1,\nA \"表示\"\n")}}, "\0\1\x95\x8e\xa6\0"s,
       {{WARN_BACKSLASH_BYTE, CAUSE_NONE, "main.txt", 2, 4}}},
      // An include name that both folders hold.
      {"lib/a.txt includes b.txt, and lib/b.txt is there",
       {{"main.txt", "#include \"lib/a.txt\"\n"},
        {"lib/a.txt", "1\n#include \"b.txt\"\n"},
        {"b.txt", "2\n"},
        {"lib/b.txt", "3\n"}},
       "\0\1\0\2"s, {{WARN_SHADOWED_INCLUDE, CAUSE_NONE, "lib/a.txt", 2, 10}}},
      {"lib/a.txt includes b.txt, with no lib/b.txt",
       {{"main.txt", "#include \"lib/a.txt\"\n"}, {"lib/a.txt", "#include \"b.txt\"\n"},
        {"b.txt", "2\n"}},
       "\0\2"s, {}},
      {"lib/a.txt includes lib/b.txt, and lib/lib/b.txt is there",
       {{"main.txt", "#include \"lib/a.txt\"\n"}, {"lib/a.txt", "#include \"lib/b.txt\"\n"},
        {"lib/b.txt", "2\n"}, {"lib/lib/b.txt", "3\n"}},
       "\0\2"s, {}},
      {"the main script includes b.txt, and lib/b.txt is there",
       {{"main.txt", "#include \"b.txt\"\n"}, {"b.txt", "2\n"}, {"lib/b.txt", "3\n"}},
       "\0\2"s, {}},
      // With include folders, the file read is the first the search finds.
      {"lib/a.txt includes b.txt, which an -I folder holds, and lib/b.txt is there",
       {{"main.txt", "#include \"lib/a.txt\"\n"},
        {"lib/a.txt", "1\n#include \"b.txt\"\n"},
        {"inc/b.txt", "2\n"},
        {"lib/b.txt", "3\n"}},
       "\0\1\0\2"s, {{WARN_SHADOWED_INCLUDE, CAUSE_INCLUDE_FOLDER, "lib/a.txt", 2, 10}},
       {"inc/"}},
      {"lib/a.txt includes b.txt, which -I lib/ finds beside it",
       {{"main.txt", "#include \"lib/a.txt\"\n"}, {"lib/a.txt", "#include \"b.txt\"\n"},
        {"lib/b.txt", "3\n"}},
       "\0\3"s, {}, {"inc/", "lib/"}},
      {"a file found outside the main folder includes b.txt, which both folders hold",
       {{"src/main.txt", "#include \"a.txt\"\n"}, {"inc/a.txt", "#include \"b.txt\"\n"},
        {"src/b.txt", "2\n"}, {"inc/b.txt", "3\n"}},
       "\0\2"s, {{WARN_SHADOWED_INCLUDE, CAUSE_NONE, "inc/a.txt", 1, 10}}, {"inc/"}},
      // Text after the byte that ends the file.
      {"a NUL with more after it", {{"main.txt", "1\n\0 2\n"s}}, "\0\1"s,
       {{WARN_TEXT_AFTER_NUL, CAUSE_NONE, "main.txt", 2, 1}}},
      {"a NUL inside a line", {{"main.txt", "1\0 2\n"s}}, "\0\1"s,
       {{WARN_TEXT_AFTER_NUL, CAUSE_NONE, "main.txt", 1, 2}}},
      {"NULs and line ends after a NUL", {{"main.txt", "1\n\0\0\r\n"s}}, "\0\1"s, {}},
      {"a Ctrl-Z with more after it", {{"main.txt", "1\n\x1A" "2\n"}}, "\0\1"s,
       {{WARN_TEXT_AFTER_CTRL_Z, CAUSE_NONE, "main.txt", 2, 1}}},
      {"a Ctrl-Z that ends an included file",
       {{"main.txt", "#include \"a.txt\"\n3\n"}, {"a.txt", "1, \x1A 2\n"}}, "\0\1\0\3"s,
       {{WARN_TEXT_AFTER_CTRL_Z, CAUSE_NONE, "a.txt", 1, 4}}},
      {"a Ctrl-Z at the end", {{"main.txt", "1\r\n\x1A\r\n"}}, "\0\1"s, {}},
      {"a Ctrl-Z in a string", {{"main.txt", "'a\x1A" "b'\n"}}, "a\x1A" "b\0"s, {}},
  };
  for (const WarningCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder dir;
    ConversionSetup setup;
    for (const std::string& folder : c.folders) setup.includeFolders.push_back(dir.pathOf(folder));
    ConversionRecord run = convertFiles(dir, c.files, setup);
    ASSERT_EQ(run.result, 1) << hexBytes(run.lastMessage());
    EXPECT_EQ(hexBytes(run.output.value_or("")), hexBytes(c.image));
    EXPECT_EQ(run.lastMessage(), "");
    ASSERT_EQ(run.warnings.size(), c.warnings.size());
    for (size_t i = 0; i < c.warnings.size(); ++i) {
      const WarningRecord& got = run.warnings[i];
      const Expected& want = c.warnings[i];
      EXPECT_EQ(got.code, want.code);
      EXPECT_EQ(got.cause, want.cause);
      EXPECT_EQ(got.file, dir.pathOf(want.file));
      EXPECT_EQ(got.line, want.line);
      EXPECT_EQ(got.column, want.column);
    }
  }
}

// Each warning gives the line as written, and what it needs to say what
// the trap does.
TEST(Warnings, GiveTheLineAndWhatTheTrapTakes) {
  ScratchFolder dir;
  ConversionRecord run = convertFiles(
      dir, {{"main.txt", "#include \"lib/a.txt\"\r\n"},
            {"lib/a.txt", "1\r\n  #include \"b.txt\" ; here\r\n"},
            {"b.txt", "2\r\n\x1A 4\r\n"},
            {"lib/b.txt", "3\r\n"}});
  ASSERT_EQ(run.warnings.size(), 2u);
  const WarningRecord& shadowed = run.warnings[0];
  EXPECT_EQ(shadowed.lineText, "  #include \"b.txt\" ; here");
  EXPECT_EQ(shadowed.column, 12);
  EXPECT_EQ(shadowed.length, 7);
  EXPECT_EQ(shadowed.readPath, dir.pathOf("b.txt"));
  EXPECT_EQ(shadowed.shadowedPath, dir.pathOf("lib/b.txt"));
  EXPECT_EQ(shadowed.includeDepth, 1);
  const WarningRecord& ended = run.warnings[1];
  EXPECT_EQ(ended.code, WARN_TEXT_AFTER_CTRL_Z);
  EXPECT_EQ(ended.lineText, "\x1A 4");
  EXPECT_EQ(ended.droppedBytes, 4);
  EXPECT_EQ(ended.includeDepth, 2);
}

TEST(Warnings, MadeErrorsTheFirstFailsAndNothingIsWritten) {
  ScratchFolder dir;
  std::string script = dir.write("main.txt", "1\n\"\\q\", \"\\w\"\n");
  ConversionSetup setup;
  setup.warningsAsErrors = true;
  ConversionRecord run = runConversion(script, setup);
  EXPECT_EQ(run.result, 0);
  ASSERT_TRUE(run.compileError);
  EXPECT_EQ(run.errorCode, ERR_WARNING);
  EXPECT_EQ(run.errorLine, 2);
  EXPECT_EQ(run.errorColumn, 2);
  EXPECT_EQ(run.warnings.size(), 1u);
  EXPECT_FALSE(run.output.has_value());
  EXPECT_EQ(run.lastErrorLine, 2);

  // A script without a trap compiles as ever.
  dir.write("main.txt", "1\n");
  EXPECT_EQ(runConversion(script, setup).result, 1);
}

// The error's line comes from the text the conversion read, also for an
// error found once the script had ended, and from a file with CR LF line
// ends; only an included file that had ended is no longer held.
TEST(ErrorReport, HandsOverTheLineAndTheIncludeChain) {
  ScratchFolder dir;
  ConversionRecord run = convertFiles(
      dir, {{"main.txt", "1\r\n#include \"a.txt\"\r\n"},
            {"a.txt", "2\r\n\r\n  #include \"b.txt\"\r\n"},
            {"b.txt", "3, (4\r\n"}});
  ASSERT_TRUE(run.compileError);
  EXPECT_TRUE(run.errorSourceGiven);
  EXPECT_EQ(run.errorLineText, "3, (4");
  using Site = std::pair<std::string, int32_t>;
  EXPECT_EQ(run.errorIncludedFrom,
            (std::vector<Site>{{dir.pathOf("main.txt"), 2}, {dir.pathOf("a.txt"), 3}}));

  run = convertFiles(dir, {{"main.txt", "1\r\n  later\r\n"}});
  EXPECT_EQ(run.errorCode, ERR_UNDEFINED_LABEL);
  EXPECT_TRUE(run.errorSourceGiven);
  EXPECT_EQ(run.errorLineText, "  later");
  EXPECT_TRUE(run.errorIncludedFrom.empty());

  run = convertFiles(dir, {{"main.txt", "#include \"a.txt\"\n"}, {"a.txt", "later\n"}});
  EXPECT_EQ(run.errorCode, ERR_UNDEFINED_LABEL);
  EXPECT_FALSE(run.errorSourceGiven);
}

TEST(ErrorReport, AnIncludeNotFoundSaysWhereItWasLookedFor) {
  ScratchFolder dir;
  ConversionRecord run = convertFiles(
      dir, {{"main.txt", "#include \"lib/a.txt\"\n"}, {"lib/a.txt", "#include \"n\\\\b.txt\"\n"}});
  EXPECT_EQ(run.errorCode, ERR_FILE_NOT_FOUND);
  EXPECT_EQ(run.errorFile, dir.pathOf("lib/a.txt"));
  EXPECT_EQ(run.errorIncludeFile, "n\\b.txt");
  EXPECT_EQ(run.errorMainFolder, dir.path());
  EXPECT_TRUE(run.errorSearchedFolders.empty());
}

}  // namespace

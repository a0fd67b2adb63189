// wordloomc's English texts: one for every message the conversion can give,
// and the finer ones by cause, each reached by a script that makes that
// error, so that a cause raised at the wrong place or left unworded shows.
#include <gtest/gtest.h>

#include <string>

#include "cli/create_failure_text.h"
#include "diag/english_messages.h"
#include "core/messages.h"
#include "tests/support/conversion_harness.h"

namespace {

// Both tables are walked by code from 0 to kMessageCount - 1 and compared only as to whether each
// text is empty. A code whose Japanese text is empty must have an empty English one too, so a new
// message given in one language alone fails here with its number.
TEST(EnglishMessages, OneForEveryRowOfTheMessageTable) {
  for (int32_t c = 0; c < kMessageCount; ++c) {
    ErrorCode code = static_cast<ErrorCode>(c);
    bool japanese = messageOf(code)[0] != '\0';
    bool english = englishMessageOf(code)[0] != '\0';
    EXPECT_EQ(english, japanese) << "code " << code;
  }
  // The codes just outside each end of the range, -1 and kMessageCount, must give an empty text
  // and not an element beside the table.
  EXPECT_STREQ(englishMessageOf(static_cast<ErrorCode>(-1)), "");
  EXPECT_STREQ(englishMessageOf(static_cast<ErrorCode>(kMessageCount)), "");
}

// They are printed as they are, in any locale.
TEST(EnglishMessages, PlainAscii) {
  // The cast matters where char is signed: a byte such as 0x95 would be negative there and never
  // compare as 0x80 or more.
  auto ascii = [](const char* text) {
    for (const char* p = text; *p != '\0'; ++p) {
      if (static_cast<unsigned char>(*p) >= 0x80) return false;
    }
    return true;
  };
  for (int32_t code = 0; code < kMessageCount; ++code) {
    EXPECT_TRUE(ascii(englishMessageOf(static_cast<ErrorCode>(code)))) << "code " << code;
  }
  // No error code leads to these texts, so the loop above can't reach them. They are listed by
  // hand, and another such constant is checked only once it is added here.
  for (const char* text : {kEnglishCannotRead, kEnglishCannotCreate,
                           kEnglishCannotWriteStandardOutput, kEnglishReplacedBefore}) {
    EXPECT_TRUE(ascii(text)) << text;
  }
  // The loop relies on WriteFault's values running from 0 without gaps and on kOther being the
  // last: a fault placed after it would go unchecked.
  for (int fault = 0; fault <= static_cast<int>(WriteFault::kOther); ++fault) {
    EXPECT_TRUE(ascii(englishWriteFault(static_cast<WriteFault>(fault)))) << fault;
  }
}

// One script and the error it must end in. The script is a std::string since some rows build
// theirs from repeated pieces; what only labels a failure.
struct CauseCase {
  const char* what;
  std::string script;
  ErrorCode code;
  const char* message;
};

// Gives text n times over, and an empty string when n is 0 or less.
std::string repeat(const std::string& text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

// Each script is converted, the error is rebuilt from the record of the run, and its text is
// compared whole. Many rows share one code, ERR_SYNTAX for instance, so for them the code alone
// proves little: it is the text that shows whether the right cause was recorded.
TEST(EnglishMessages, EachCauseIsRaisedWhereItHappensAndWorded) {
  // The long rows are sized to pass one limit while staying under the others. The define's text is
  // 600 + 500 = 1100 characters, but a backslash splits it so that neither line comes near 1023.
  // In the replacement row, A stands for 601 characters and its line has 604 as written; once
  // replaced it has 601 + 2 + 601 = 1204. The 120 parentheses make a line of only 121 characters,
  // so it is the expression that fails and not the line's length.
  const CauseCase cases[] = {
      {"two numbers", "1 2\n", ERR_SYNTAX, "syntax error: expected a comma or the end of the line"},
      {"a leading comma", ",1\n", ERR_SYNTAX,
       "syntax error: a statement can't begin with a comma"},
      {"a stray byte", "$\n", ERR_SYNTAX,
       "syntax error: this character has no meaning outside a string or a comment"},
      {"a stray parenthesis", ")\n", ERR_SYNTAX, "syntax error: a statement can't begin with this"},
      {"#offset then more", "#offset 4, 5\n", ERR_SYNTAX,
       "syntax error: expected the end of the line after the #offset address"},
      {"#include then more", "#include \"a.txt\" 1\n", ERR_SYNTAX,
       "syntax error: expected the end of the line after the #include file name"},
      {"param without (", "param 1\n", ERR_SYNTAX,
       "syntax error: expected \"(\" after the param keyword"},
      {"param arguments without a comma", "param(1 2)\n", ERR_SYNTAX,
       "syntax error: expected a comma or \")\" after the argument"},
      {"#define of a number", "#define 5 x\n", ERR_SYNTAX,
       "syntax error: #define must be followed by a new name (not a keyword or a label)"},
      {"a label in an expression", "@L\n1 + L\n", ERR_BAD_EXPRESSION,
       "invalid expression: labels and other names can't be used inside an expression"},
      {"a string in an expression", "1 + \"a\"\n", ERR_BAD_EXPRESSION,
       "invalid expression: a string can't be used inside an expression"},
      {"a single-quoted param argument", "param('a')\n", ERR_BAD_EXPRESSION,
       "invalid expression: a single-quoted string can't stand here (a param list takes "
       "double-quoted strings only)"},
      {"an operator at the line end", "1 +\n", ERR_BAD_EXPRESSION,
       "invalid expression: the line ends where a number is needed"},
      {"two operators", "1 + * 2\n", ERR_BAD_EXPRESSION,
       "invalid expression: expected a number, \"(\" or a sign here"},
      {"an open parenthesis", "(1\n", ERR_BAD_EXPRESSION,
       "invalid expression: a \"(\" is not closed"},
      {"division by zero", "1 / (2 - 2)\n", ERR_BAD_EXPRESSION,
       "invalid expression: division by zero"},
      {"nested too deep", repeat("(", 120) + "1\n", ERR_BAD_EXPRESSION,
       "invalid expression: too long or nested too deeply"},
      // 1023 characters fit a last line without its line end, not one with it.
      {"a long line", std::string(1022, ' ') + "1\n", ERR_STRING_TOO_LONG,
       "the line is too long: at most 1023 characters, counting its line end as one"},
      {"a backslash in a define", "#define X 1 \\ 2\n", ERR_BAD_ESCAPE,
       "bad escape in a #define: outside quotes, a backslash may only end the line (the text "
       "then goes on on the next line)"},
      {"a comment in a define", "#define X 1 /* open\n", ERR_BAD_COMMENT,
       "a /* comment in a #define's text is never closed"},
      {"a long define text", "#define X " + std::string(600, '1') + "\\\n" +
                                 std::string(500, '1') + "\n",
       ERR_DEFINE_TOO_LONG, "the #define's text is too long: at most 1023 characters"},
      {"a long define name", "#define " + std::string(64, 'N') + " 1\n", ERR_DEFINE_TOO_LONG,
       "the #define's name is too long: at most 63 characters"},
      {"a replacement too long for its line",
       "#define A " + repeat("1,", 300) + "1\nA, " + repeat("1,", 300) + "1\n",
       ERR_DEFINE_TOO_LONG,
       "a #define's text makes the line too long: once replaced, the line holds at most 1023 "
       "characters (its line end counts one, and a define that ends the line adds a blank)"},
      // Codes with one cause keep the code's own text.
      {"an empty string", "\"\"\n", ERR_BAD_DQUOTE,
       "bad double-quoted string: it is empty (\"\"), or it does not close on its line"},
      {"a define used in itself", "#define X X\nX\n", ERR_REPLACE_RECURSIVE,
       "a #define never ends replacing: its text uses itself, directly or through other "
       "defines"},
  };
  for (const CauseCase& c : cases) {
    SCOPED_TRACE(c.what);
    ConversionRecord run = convertScript(c.script);
    // The fields read below describe an error only if there was one, so a script that converts
    // cleanly ends the test here, and the rows after it are not run.
    ASSERT_TRUE(run.compileError);
    EXPECT_EQ(run.errorCode, c.code);
    // The record's fields are copied one by one; if the wording comes to depend on a further field
    // of CompileError, it must be copied here as well.
    CompileError error;
    error.code = run.errorCode;
    error.cause = run.errorCause;
    error.found = run.errorFound;
    EXPECT_STREQ(englishMessage(error), c.message);
  }
}

// Two limits of the include stack that need more than one file.
TEST(EnglishMessages, IncludeLimits) {
  // Returns a std::string so that EXPECT_EQ compares characters and not addresses. The error's
  // found is left as CompileError sets it, so this suits only texts that don't depend on it.
  auto messageOfRun = [](const ConversionRecord& run) {
    CompileError error;
    error.code = run.errorCode;
    error.cause = run.errorCause;
    return std::string(englishMessage(error));
  };
  ScratchFolder dir;
  std::string includes;
  // The includes follow one another and e.txt is empty, so nothing nests deeper than one level.
  // What passes the limit is the count of openings, the same file counting each time: the main
  // script and 256 includes make 257.
  for (int i = 0; i < 256; ++i) includes += "#include \"e.txt\"\n";
  ConversionRecord tooMany = convertFiles(dir, {{"main.txt", includes}, {"e.txt", ""}});
  EXPECT_EQ(tooMany.errorCode, ERR_INCLUDE_TOO_DEEP);
  EXPECT_EQ(messageOfRun(tooMany), "too many files opened: at most 256 in one conversion");

  // The main script's folder and the name together pass 511 bytes.
  std::string folder = std::string(200, 'd') + "/" + std::string(200, 'd') + "/";
  // The folder is 200 + 1 + 200 + 1 = 402 bytes and the name 120, together 522, though the name
  // alone would fit. The folder is in two parts because common file systems allow at most 255
  // bytes in one. The included file is never written, and the code is the one for a file not
  // found, so only the text tells the two causes apart.
  ConversionRecord tooLong = convertFiles(
      dir, {{folder + "main.txt", "#include \"" + std::string(120, 'p') + "\"\n"}});
  EXPECT_EQ(tooLong.errorCode, ERR_FILE_NOT_FOUND);
  EXPECT_EQ(messageOfRun(tooLong), "the included file's path is too long: at most 511 bytes");
}

// A file that could not be written: in English its kind, its name and the
// cause; in Japanese the window's message. Files replaced before the
// failure are named after it, in either language.
TEST(EnglishMessages, AFileThatCouldNotBeWritten) {
  ExtraOutput replaced[2];
  replaced[0].path = "out/s.d";
  replaced[0].kind = OutputKind::kDependencyFile;
  // 0x95 and the backslash's byte 0x5C are one character in code page 932. Code that went through
  // the path byte by byte would take the second for a folder separator; the messages below must
  // show the character whole.
  replaced[1].path = "\x95\\.lst";  // 表.lst
  replaced[1].kind = OutputKind::kListing;
  CreateFailure failure;
  failure.name = "s.map";
  failure.kind = OutputKind::kMap;
  failure.fault = WriteFault::kNoSpace;
  // No replaced files have been set yet, so each message is a single line. Kind and fault show
  // only in the English one.
  EXPECT_EQ(tellCreateFailure(failure, Language::English),
            "the map 's.map' could not be written: no space is left on its disk\n");
  EXPECT_EQ(tellCreateFailure(failure, Language::Japanese),
            "書き込みﾌｧｲﾙ[s.map]が作成できませんでした。\n");

  // The same failure is used again, so every field that differs is set anew. The array of replaced
  // files must outlive the calls below, which read it through failure.
  failure.name = "s.bin";
  failure.kind = OutputKind::kImage;
  failure.fault = WriteFault::kMissingFolder;
  failure.replaced = replaced;
  failure.replacedCount = 2;
  EXPECT_EQ(tellCreateFailure(failure, Language::English),
            "the image 's.bin' could not be written: its folder does not exist\n"
            "these were replaced before the failure: the dependency file 'out/s.d', the listing "
            "'表.lst'; the image and every other file are as they were\n");
  // The Japanese text lists the replaced files in the same order as the English, but by name only,
  // without their kinds.
  EXPECT_EQ(tellCreateFailure(failure, Language::Japanese),
            "書き込みﾌｧｲﾙ[s.bin]が作成できませんでした。\n"
            "[out/s.d]、[表.lst]は置き換え済みです。ほかのﾌｧｲﾙは元のままです。\n");
}

// A stream of a file is no file to include: on Windows the include names
// the cause; elsewhere ":" is a character of names like any other.
TEST(EnglishMessages, AnIncludedStreamOfAFile) {
  ScratchFolder dir;
#ifdef _WIN32
  // The second name is the long way to write t.txt's own contents, a file that exists here, so
  // opening it could succeed: the refusal has to come from the name. The third lies in a folder
  // that is never made, and must still give this cause and not that of a missing file.
  for (const char* name : {"t.txt:x", "t.txt::$DATA", "sub/t.txt:x:$DATA"}) {
    SCOPED_TRACE(name);
    ConversionRecord run = convertFiles(
        dir, {{"main.txt", std::string("#include \"") + name + "\"\n"}, {"t.txt", "1\n"}});
    EXPECT_EQ(run.errorCode, ERR_FILE_NOT_FOUND);
    EXPECT_EQ(run.errorLine, 1);
    CompileError error;
    error.code = run.errorCode;
    error.cause = run.errorCause;
    EXPECT_STREQ(englishMessage(error),
                 "the included name holds a ':' after its drive, which names a data stream of a "
                 "file, not a file");
  }
#else
  // The file is really created under the name with the colon, beside no t.txt, so the run succeeds
  // only if the whole name is used to open it.
  ConversionRecord run =
      convertFiles(dir, {{"main.txt", "#include \"t.txt:x\"\n"}, {"t.txt:x", "1\n"}});
  EXPECT_EQ(run.result, 1);
  // The number 1 becomes one word, high byte first. The length 2 is needed because a string made
  // from the literal alone would end at its leading zero byte and be empty.
  EXPECT_EQ(run.output, std::string("\0\1", 2));
#endif
}

}  // namespace

// The column of an error: the 1-based byte column, in the line as written,
// of the token at which the error was found. A token that a define put
// into the line stands at the name that was replaced; an undefined label
// found at the end stands at its reference.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/conversion_harness.h"

namespace {

// One row of a table: a script and where its first error must be reported. The script is a
// std::string because some rows build theirs from repeated characters; what only labels a failure.
struct ColumnCase {
  const char* what;
  std::string script;
  ErrorCode code;
  int32_t line;
  int32_t column;
};

// Converts the rows one by one, each under its own trace label, so a failed check names the script
// it came from.
void expectColumns(const ColumnCase* cases, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const ColumnCase& c = cases[i];
    SCOPED_TRACE(c.what);
    ConversionRecord run = convertScript(c.script);
    // The other fields are compared only once the conversion has failed as expected. A script that
    // converts without error ends this function, and the rows after it are not tried, while a
    // wrong code, line or column lets the loop go on.
    ASSERT_TRUE(run.compileError);
    EXPECT_EQ(run.errorCode, c.code);
    EXPECT_EQ(run.errorLine, c.line);
    EXPECT_EQ(run.errorColumn, c.column);
  }
}

// Columns count bytes, so a tab is one column: in " \t 5 6" the 5 is at 4 and the 6 at 6. The
// string with the byte 0x95 fills columns 1 to 5, quotes included, which puts the 1 after the
// blank at 7. A missing operand is reported at the line end, one past the last character: 4 for "1
// +", with or without a line feed. A wrong param count is reported at the closing parenthesis,
// column 9 in "param2(1)".
TEST(ErrorColumn, TheTokenAtFault) {
  const ColumnCase cases[] = {
      {"a second number", "1 2\n", ERR_SYNTAX, 1, 3},
      {"after blanks and a tab", "1,\n \t 5 6\n", ERR_SYNTAX, 2, 6},
      {"after a block comment", "1 /* c */ 2\n", ERR_SYNTAX, 1, 11},
      {"after a comment over lines", "/* a\nb */ 1 2\n", ERR_SYNTAX, 2, 8},
      {"the line end", "  1 +\n", ERR_BAD_EXPRESSION, 1, 6},
      {"the line end of CR LF", "1 +\r\n", ERR_BAD_EXPRESSION, 1, 4},
      {"the end of a last line without a line end", "1\n1 +", ERR_BAD_EXPRESSION, 2, 4},
      {"the last character of a last line without a line end", "1 2", ERR_SYNTAX, 1, 3},
      {"a string not closed", "1, \t\"abc\n", ERR_BAD_DQUOTE, 1, 5},
      {"a bad escape", "'a\\\n", ERR_BAD_ESCAPE, 1, 1},
      {"a bad number", "1, 0x\n", ERR_BAD_NUMBER, 1, 4},
      {"a comment never closed", "1\n2 /* open\n3\n", ERR_BAD_COMMENT, 2, 3},
      {"a name too long", "1, " + std::string(128, 'n') + "\n", ERR_STRING_TOO_LONG, 1, 4},
      {"a byte of its own", "1\n  $\n", ERR_SYNTAX, 2, 3},
      {"a byte-order mark", "\xEF\xBB\xBF" "1\n", ERR_SYNTAX, 1, 1},
      {"double-byte characters before it", "\"\x95\\\\\" 1\n", ERR_SYNTAX, 1, 7},
      {"a label defined twice", "@L\n@ L\n", ERR_LABEL_EXISTS, 2, 3},
      {"a param count", "param2(1)\n", ERR_ARGUMENT_COUNT, 1, 9},
      // Names in a param list are read straight from the line.
      {"a param count after names", "@a\nparam3(a,  a)\n", ERR_ARGUMENT_COUNT, 2, 13},
      {"a param count after names at the input's end", "@a\nparam3(a, a)", ERR_ARGUMENT_COUNT, 2,
       12},
      {"a param list that ends in a comma after a name", "@a\nparam(a,)\n", ERR_BAD_EXPRESSION,
       2, 9},
      {"a define body", "#define  X 1 # 2\n", ERR_HASH_IN_DEFINE, 1, 10},
      {"a define named twice", "#define X 1\n#define X 2\n", ERR_DEFINE_EXISTS, 2, 9},
  };
  // The count is taken from the array, so a new row needs no other change.
  expectColumns(cases, sizeof cases / sizeof cases[0]);
}

// Replacing a name must not shift the columns of what follows it: in "A, A 2" the 2 stays at 6.
// Nested defines lead back to the name written in the line, so in "  5, A" the surplus 2 that
// comes from B is reported at the A, column 6. In the row of the line made too long, the text of
// 600 characters and the 434 bytes after the name no longer fit, and the error stands at the L,
// column 4.
TEST(ErrorColumn, TokensFromADefineStandAtTheReplacedName) {
  const ColumnCase cases[] = {
      {"in the text", "#define T 1 2\n  T\n", ERR_SYNTAX, 2, 3},
      {"after the text", "#define A 1\nA 2\n", ERR_SYNTAX, 2, 3},
      {"after the second of two", "#define A 1\nA, A 2\n", ERR_SYNTAX, 2, 6},
      {"the line end after a text", "#define P +\n1 P\n", ERR_BAD_EXPRESSION, 2, 4},
      {"the end of input after a text", "#define P +\n1 P", ERR_BAD_EXPRESSION, 2, 4},
      {"nested, at the outer name", "#define B 1 2\n#define A B\n  5, A\n", ERR_SYNTAX, 3, 6},
      {"nested, in the rest of the outer text", "#define B 1\n#define A B 2\n  A\n",
       ERR_SYNTAX, 3, 3},
      {"after a nested text", "#define B 1\n#define A (B)\nA 2\n", ERR_SYNTAX, 3, 3},
      {"an empty text", "#define E\nE E 1 2\n", ERR_SYNTAX, 2, 7},
      {"a one-letter name that ends the input", "#define P 1 2\n0,P", ERR_SYNTAX, 2, 3},
      {"a comment never closed, lines after a replacement", "#define D 1,\nD /* open\n\n\n",
       ERR_BAD_COMMENT, 2, 3},
      {"a recursive define", "#define X X\n  X\n", ERR_REPLACE_RECURSIVE, 2, 3},
      // The whole line is the name, the input's end right after it.
      {"a recursive define, the one-byte last line", "#define A ine A B\nB\nA",
       ERR_REPLACE_RECURSIVE, 3, 1},
      {"a line made too long",
       "#define L " + std::string(599, '0') + "1\n1, L, 2" + std::string(430, ' ') + "\n",
       ERR_DEFINE_TOO_LONG, 2, 4},
  };
  expectColumns(cases, sizeof cases / sizeof cases[0]);
}

// A label may be defined after its use, so an undefined one is known only at the end of the input;
// its column must have been kept with the reference. Of two such labels the earlier reference is
// reported. The include and offset errors stand at the argument, not the directive: the two blanks
// after "#include" put the opening quote at 11. The line of 1100 characters is never read into
// tokens, so its column is 0.
TEST(ErrorColumn, WhereTheTokenAtHandIsNotTheFault) {
  const ColumnCase cases[] = {
      {"an undefined label", "1\n  later\n", ERR_UNDEFINED_LABEL, 2, 3},
      {"an undefined label in a param list", "param(1,  x)\n", ERR_UNDEFINED_LABEL, 1, 11},
      {"an undefined label in a param list after names", "@a\nparam(a, a,\tx)\n",
       ERR_UNDEFINED_LABEL, 2, 13},
      {"an undefined label from a define", "#define R later\n1,  R\n", ERR_UNDEFINED_LABEL, 2,
       5},
      {"the first of two undefined labels", "a\n1, b\n", ERR_UNDEFINED_LABEL, 1, 1},
      // References after the first of a line are read straight from it.
      {"an undefined label after others", "@a\na, a,\n  a,  later\n", ERR_UNDEFINED_LABEL, 3, 7},
      {"an undefined label after others from a define", "#define D a, later\n@a\n  a, D\n",
       ERR_UNDEFINED_LABEL, 3, 6},
      {"an undefined label after comments", "@a\na, /* c */ a ; x\n b, c\n", ERR_UNDEFINED_LABEL,
       3, 2},
      {"an include that is not there", "#include  \"nope.txt\"\n", ERR_FILE_NOT_FOUND, 1, 11},
      {"an include of itself", "1\n#include \"main.txt\"\n", ERR_INCLUDE_RECURSIVE, 2, 10},
      {"an offset too high", "#offset  0x20000\n", ERR_OFFSET_TOO_HIGH, 1, 10},
      {"an offset before the data", "1, 2\n#offset 1\n", ERR_OFFSET_BEFORE_DATA, 2, 9},
      {"a line too long to read", "1\n" + std::string(1100, '1') + "\n", ERR_STRING_TOO_LONG,
       2, 0},
  };
  expectColumns(cases, sizeof cases / sizeof cases[0]);
}

// Line and column must belong to the included file, both while it is being read and after the main
// script has ended.
TEST(ErrorColumn, InAnIncludedFile) {
  ScratchFolder dir;
  ConversionRecord run = convertFiles(
      dir, {{"main.txt", "1\n#include \"a.txt\"\n2\n"}, {"a.txt", "3\n  4 5\n"}});
  EXPECT_EQ(run.errorCode, ERR_SYNTAX);
  EXPECT_EQ(run.errorLine, 2);
  EXPECT_EQ(run.errorColumn, 5);

  // Found after the main script ended, reported where it was written.
  ConversionRecord late = convertFiles(
      dir, {{"main.txt", "#include \"b.txt\"\n1\n"}, {"b.txt", "2\n 3,  undefined\n"}});
  EXPECT_EQ(late.errorCode, ERR_UNDEFINED_LABEL);
  EXPECT_EQ(late.errorLine, 2);
  EXPECT_EQ(late.errorColumn, 6);
}

}  // namespace

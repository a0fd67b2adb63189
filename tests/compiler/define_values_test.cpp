// Defines whose text is one operand, which the plain-data path reads as
// their value instead of replacing them: every check that the real
// replacements make still holds at its boundary, with the use site's own
// figures, and what follows the use is read and reported as before.
#include <gtest/gtest.h>

#include "tests/compiler/conversion_checks.h"

namespace {

using namespace std::string_literals;

struct ValueCase {
  const char* what;
  std::string script;
  std::string image;  // empty: an error
  ErrorCode code = ERR_NONE;
  ErrorCause cause = CAUSE_NONE;
  int32_t line = 0;
  int32_t column = 0;
};

void expectCases(const ValueCase* cases, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const ValueCase& c = cases[i];
    SCOPED_TRACE(c.what);
    ConversionRecord run = convertScript(c.script);
    if (!c.image.empty()) {
      ASSERT_FALSE(run.compileError) << run.lastMessage();
      EXPECT_EQ(hexBytes(run.output.value_or("")), hexBytes(c.image));
      continue;
    }
    ASSERT_TRUE(run.compileError);
    EXPECT_EQ(run.errorCode, c.code);
    EXPECT_EQ(run.errorCause, c.cause);
    EXPECT_EQ(run.errorLine, c.line);
    EXPECT_EQ(run.errorColumn, c.column);
  }
}

// A define L whose text, a group, is length characters long; its line is
// continued, as no written line holds the longest texts with their name.
std::string longGroup(size_t length) {
  return "#define L (\\\n" + std::string(length - 2, '0') + ")\n";
}

// D23 is 1, and each Dk below it (Dk+1 + Dk+1): D0 makes 2^24 - 1
// replacements, one less than a conversion may make.
std::string doublingChain() {
  std::string out = "#define D23 1\n";
  char line[64];
  for (int k = 22; k >= 0; --k) {
    std::snprintf(line, sizeof line, "#define D%d (D%d+D%d)\n", k, k + 1, k + 1);
    out += line;
  }
  return out;
}

TEST(DefineValues, ValuesInExpressions) {
  const std::string defines = "#define N 0x10\n#define P (N)\n#define Q (P*(N-1))\n";
  const ValueCase cases[] = {
      {"nested, in every place of an expression", defines + "Q, -Q+1, P*P, (Q) , 2*Q\n",
       "\x00\xF0\xFF\x11\x01\x00\x00\xF0\x01\xE0"s},
      {"before a define that is replaced", defines + "#define R 1 2\nP, R\n", "", ERR_SYNTAX,
       CAUSE_SEPARATOR, 5, 4},
      {"the token after it", "#define B 1\n#define A (B)\n  1+A 2\n", "", ERR_SYNTAX,
       CAUSE_SEPARATOR, 3, 7},
  };
  expectCases(cases, sizeof cases / sizeof cases[0]);
}

TEST(DefineValues, LimitsOfTheReplacementsStand) {
  // Each use follows a statement of its own, so that the plain-data path
  // reads it.
  const std::string k = "#define K " + std::string(98, '(') + "1" + std::string(98, ')') + "\n";
  const ValueCase cases[] = {
      // The text and the rest of the line: 1023 characters fit.
      {"a line of 1023 once replaced", longGroup(1021) + "0\nL,\n", "\x00\x00\x00\x00"s},
      {"a line of 1024 once replaced", longGroup(1021) + "0\nL ,\n", "", ERR_DEFINE_TOO_LONG,
       CAUSE_REPLACED_LINE_LONG, 4, 1},
      {"an inner text of 1023 with the outer's rest", longGroup(1020) + "#define M (L)\n0\nM\n",
       "\x00\x00\x00\x00"s},
      {"an inner text of 1024 with the outer's rest", longGroup(1021) + "#define M (L)\n 1, M ,\n",
       "", ERR_DEFINE_TOO_LONG, CAUSE_REPLACED_LINE_LONG, 4, 5},
      // The general evaluator holds 100 operators: the implicit "(", "+"
      // and the text's 98.
      {"100 operators", k + "0\n1+K\n", "\x00\x00\x00\x02"s},
      {"101 operators", k + "0\n1+(K)\n", "", ERR_BAD_EXPRESSION, CAUSE_TOO_COMPLEX, 3, 4},
      {"2^24 replacements", doublingChain() + "0\nD0, D23\n", "\x00\x00\x00\x00\x00\x01"s},
      {"one more", doublingChain() + "0\nD0, D23, D23\n", "", ERR_REPLACE_RECURSIVE,
       CAUSE_TOO_MANY_REPLACEMENTS, 26, 10},
      {"a define that uses itself", "#define Y (1+Y)\n0\nY\n", "", ERR_REPLACE_RECURSIVE,
       CAUSE_NONE, 3, 1},
  };
  expectCases(cases, sizeof cases / sizeof cases[0]);
}

}  // namespace

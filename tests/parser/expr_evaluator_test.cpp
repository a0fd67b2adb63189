// The expression evaluator, fed through the real token stream.
//
// Each case is one line of a temporary script: the converter opens it as the
// main script, reads the first token and evaluates. A case states the error,
// or the result (whether the stack holds one single number, and its value)
// and the token left current after the expression.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ostream>
#include <string>

#include "core/converter.h"
#include "core/text.h"
#include "lexer/token_codes.h"
#include "parser/expr_evaluator.h"
#include "tests/support/scratch_folder.h"

namespace {

struct Evaluated {
  ErrorCode error = ERR_NONE;
  bool single = false;  // one number followed by the end mark
  int32_t value = 0;    // items[0]
  int32_t next = TOK_NONE;
};

// Evaluates the first expression of script; label, when given, is defined
// before the script is read.
Evaluated evaluateScript(const std::string& script, const char* label = nullptr) {
  ScratchFolder dir;
  std::string name = dir.write("expr.txt", script);
  converter.reset(true);
  copyText(converter.mainDirectory, dir.path().c_str());
  if (label != nullptr) converter.defineLabel(label);
  Evaluated out;
  if (converter.openSource(name.c_str()) != ERR_NONE) {
    ADD_FAILURE() << "cannot open the script";
    return out;
  }
  out.error = converter.nextToken(true);
  if (out.error == ERR_NONE) out.error = evaluator.evaluate(converter);
  if (out.error == ERR_NONE) {
    uint32_t whole = 0;
    out.single = evaluator.resultAsUnsigned(whole);
    out.value = evaluator.items[0].value;
    out.next = converter.token.type;
  }
  converter.closeAllSources();
  return out;
}

struct ExprCase {
  const char* expression;
  ErrorCode error;
  int32_t value;
  int32_t next;  // the token current after the expression
};

void PrintTo(const ExprCase& c, std::ostream* os) { *os << "\"" << c.expression << "\""; }

class ExprCases : public ::testing::TestWithParam<ExprCase> {};

TEST_P(ExprCases, FoldToTheirValue) {
  const ExprCase& c = GetParam();
  Evaluated got = evaluateScript(std::string(c.expression) + "\r\n");
  ASSERT_EQ(got.error, c.error);
  if (c.error != ERR_NONE) return;
  EXPECT_TRUE(got.single);
  EXPECT_EQ(got.value, c.value);
  EXPECT_EQ(got.next, c.next);
}

constexpr ErrorCode kOk = ERR_NONE;

// The worked examples, the edge cases and every operator at its level.
const ExprCase kValues[] = {
    {"1+2*3", kOk, 7, TOK_EOL},
    {"-(4)", kOk, -4, TOK_EOL},
    {"(1+2)*3", kOk, 9, TOK_EOL},
    {"8-2-1", kOk, 5, TOK_EOL},
    {"2*3%4", kOk, 2, TOK_EOL},
    {"1 | 2 & 0", kOk, 0, TOK_EOL},
    {"1 ^ 3 | 4", kOk, 6, TOK_EOL},
    {"1 + 2 == 3", kOk, 1, TOK_EOL},
    {"1 << 2 + 1", kOk, 8, TOK_EOL},
    {"2 + 3 << 1", kOk, 10, TOK_EOL},
    {"6 & 3 == 3", kOk, 0, TOK_EOL},
    {"1 < 2 == 1", kOk, 1, TOK_EOL},
    {"1 || 0 && 0", kOk, 1, TOK_EOL},
    {"0 && 1 || 1", kOk, 1, TOK_EOL},
    {"- -5", kOk, 5, TOK_EOL},
    {"-+-5", kOk, 5, TOK_EOL},
    {"--5", kOk, 5, TOK_EOL},
    {"- - -5", kOk, -5, TOK_EOL},
    {"+5", kOk, 5, TOK_EOL},
    {"3 - -2", kOk, 5, TOK_EOL},
    {"2 * -3", kOk, -6, TOK_EOL},
    {"!0", kOk, 1, TOK_EOL},
    {"!!7", kOk, 1, TOK_EOL},
    {"!0 + 1", kOk, 2, TOK_EOL},
    {"-!0", kOk, -1, TOK_EOL},
    {"!-1", kOk, 0, TOK_EOL},
    {"7 / -2", kOk, -3, TOK_EOL},
    {"-7 / 2", kOk, -3, TOK_EOL},
    {"-7 % 3", kOk, -1, TOK_EOL},
    {"7 % -3", kOk, 1, TOK_EOL},
    {"1 << 33", kOk, 2, TOK_EOL},
    {"1 << 32", kOk, 1, TOK_EOL},
    {"-8 >> 1", kOk, -4, TOK_EOL},
    {"0x80000000 >> 31", kOk, -1, TOK_EOL},
    {"-1 < 1", kOk, 1, TOK_EOL},
    {"0xFFFFFFFF > 0", kOk, 0, TOK_EOL},
    {"3 <= 3", kOk, 1, TOK_EOL},
    {"3 >= 4", kOk, 0, TOK_EOL},
    {"2 != 2", kOk, 0, TOK_EOL},
    {"2 && 3", kOk, 1, TOK_EOL},
    {"2 && 0", kOk, 0, TOK_EOL},
    {"0 || 0", kOk, 0, TOK_EOL},
    {"0 || 5", kOk, 1, TOK_EOL},
    {"0x10000 + 1", kOk, 0x10001, TOK_EOL},
    {"0x7FFFFFFF + 1", kOk, INT32_MIN, TOK_EOL},
    {"0x10000 * 0x10000", kOk, 0, TOK_EOL},
    {"-2147483648", kOk, INT32_MIN, TOK_EOL},
    {"-(0x80000000)", kOk, INT32_MIN, TOK_EOL},
    {"(((1)))", kOk, 1, TOK_EOL},
    {"1 + /* on\r\n the next line */ 2", kOk, 3, TOK_EOL},
    {"1 + 2 // comment", kOk, 3, TOK_EOL},
};

INSTANTIATE_TEST_SUITE_P(Values, ExprCases, ::testing::ValuesIn(kValues));

// Where an expression ends, and the token it leaves for the caller.
const ExprCase kEnds[] = {
    {"1)", kOk, 1, TOK_RPAREN},
    {"(1))", kOk, 1, TOK_RPAREN},
    {"1 2", kOk, 1, TOK_NUMBER},
    {"1 (2)", kOk, 1, TOK_LPAREN},
    {"1 = 2", kOk, 1, TOK_ASSIGN},
    {"1, 2", kOk, 1, TOK_COMMA},
    {"1 'a'", kOk, 1, TOK_SSTRING},
};

INSTANTIATE_TEST_SUITE_P(Ends, ExprCases, ::testing::ValuesIn(kEnds));

// Division by zero and a missing operand are 20; an error of the token
// stream comes through unchanged.
const ExprCase kErrors[] = {
    {"1 +", ERR_BAD_EXPRESSION, 0, 0},
    {"(1", ERR_BAD_EXPRESSION, 0, 0},
    {"()", ERR_BAD_EXPRESSION, 0, 0},
    {")", ERR_BAD_EXPRESSION, 0, 0},
    {"1 + )", ERR_BAD_EXPRESSION, 0, 0},
    {"-)", ERR_BAD_EXPRESSION, 0, 0},
    {"", ERR_BAD_EXPRESSION, 0, 0},
    {"-'a'", ERR_BAD_EXPRESSION, 0, 0},
    {"1 * * 2", ERR_BAD_EXPRESSION, 0, 0},
    {"1 / 0", ERR_BAD_EXPRESSION, 0, 0},
    {"1 % 0", ERR_BAD_EXPRESSION, 0, 0},
    {"5 / (3 - 3)", ERR_BAD_EXPRESSION, 0, 0},
    {"1 + ''", ERR_BAD_SQUOTE, 0, 0},
    {"1 + 0b2", ERR_BAD_NUMBER, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Errors, ExprCases, ::testing::ValuesIn(kErrors));

// The most negative value divided by -1 wraps to itself, remainder 0.
const ExprCase kMostNegative[] = {
    {"-2147483648 / -1", kOk, INT32_MIN, TOK_EOL},
    {"0x80000000 / -1", kOk, INT32_MIN, TOK_EOL},
    {"-2147483648 % -1", kOk, 0, TOK_EOL},
    {"-2147483648 / 1", kOk, INT32_MIN, TOK_EOL},
};

INSTANTIATE_TEST_SUITE_P(MostNegative, ExprCases, ::testing::ValuesIn(kMostNegative));

TEST(ExprEvaluator, WorkedExampleLeavesTheResultAndTheEndMark) {
  Evaluated got = evaluateScript("1+2*3\r\n");
  ASSERT_EQ(got.error, ERR_NONE);
  EXPECT_EQ(evaluator.itemCount, 2);
  EXPECT_EQ(evaluator.items[0].kind, TOK_NUMBER);
  EXPECT_EQ(evaluator.items[0].value, 7);
  EXPECT_EQ(evaluator.items[1].kind, TOK_END_MARK);
  EXPECT_EQ(evaluator.operatorCount, 0);
  EXPECT_EQ(evaluator.state, EXPR_DONE);
}

TEST(ExprEvaluator, ResultAsWordTakesTheLow16Bits) {
  struct {
    const char* expression;
    uint16_t word;
    uint32_t whole;
  } const cases[] = {
      {"0x10000 + 1", 1, 0x10001}, {"-4", 0xFFFC, 0xFFFFFFFC}, {"-(4)", 0xFFFC, 0xFFFFFFFC}};
  for (const auto& c : cases) {
    ASSERT_EQ(evaluateScript(std::string(c.expression) + "\r\n").error, ERR_NONE);
    uint16_t word = 0;
    uint32_t whole = 0;
    EXPECT_TRUE(evaluator.resultAsWord(word)) << c.expression;
    EXPECT_TRUE(evaluator.resultAsUnsigned(whole)) << c.expression;
    EXPECT_EQ(word, c.word) << c.expression;
    EXPECT_EQ(whole, c.whole) << c.expression;
  }
}

// "!" after an operand is taken, but leaves two numbers: the caller's 19.
TEST(ExprEvaluator, NotInBinaryPositionLeavesTwoNumbers) {
  Evaluated got = evaluateScript("5 ! 3\r\n");
  ASSERT_EQ(got.error, ERR_NONE);
  EXPECT_FALSE(got.single);
  EXPECT_EQ(got.next, TOK_EOL);
  uint16_t word;
  EXPECT_FALSE(evaluator.resultAsWord(word));
}

TEST(ExprEvaluator, LabelIsNoOperand) {
  EXPECT_EQ(evaluateScript("1 + L\r\n", "L").error, ERR_BAD_EXPRESSION);
  EXPECT_EQ(evaluateScript("L\r\n", "L").error, ERR_BAD_EXPRESSION);
}

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Each "!" in binary position leaves one more number on the item stack:
// "1" and k times " !1" need k + 1 numbers and the end mark, 256 at most.
TEST(ExprEvaluatorLimits, ItemStackHolds256WithTheEndMark) {
  Evaluated fits = evaluateScript("1" + repeat(" !1", 254) + "\r\n");
  EXPECT_EQ(fits.error, ERR_NONE);
  EXPECT_EQ(evaluator.itemCount, kMaxItems);
  EXPECT_EQ(evaluator.items[kMaxItems - 1].kind, TOK_END_MARK);
  EXPECT_EQ(evaluateScript("1" + repeat(" !1", 255) + "\r\n").error, ERR_BAD_EXPRESSION);
}

// The implicit outer "(" counts: 99 more operators fit, a hundredth does
// not, whether it is pushed directly or after a reduction.
TEST(ExprEvaluatorLimits, OperatorStackHolds100) {
  struct {
    std::string expression;
    ErrorCode error;
    int32_t value;
  } const cases[] = {
      {repeat("(", 99) + "1" + repeat(")", 99), ERR_NONE, 1},
      {repeat("(", 100) + "1" + repeat(")", 100), ERR_BAD_EXPRESSION, 0},
      {repeat("!", 99) + "0", ERR_NONE, 1},
      {repeat("!", 100) + "0", ERR_BAD_EXPRESSION, 0},
      {repeat("-!", 49) + "-0", ERR_NONE, -1},
      {repeat("-!", 50) + "0", ERR_BAD_EXPRESSION, 0},
      {repeat("(", 98) + "1+2" + repeat(")", 98), ERR_NONE, 3},
      {repeat("(", 99) + "1+2" + repeat(")", 99), ERR_BAD_EXPRESSION, 0},
  };
  for (const auto& c : cases) {
    Evaluated got = evaluateScript(c.expression + "\r\n");
    EXPECT_EQ(got.error, c.error) << c.expression;
    if (c.error == ERR_NONE) {
      EXPECT_EQ(got.value, c.value) << c.expression;
    }
  }
}

}  // namespace

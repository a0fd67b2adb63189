// The expression evaluator: folds one constant expression from the token
// stream into a signed 32-bit number, by operator precedence over an
// operator stack and an item stack (the fold of parser/expr_fold.h).
#pragma once
#include <cstdint>

#include "core/error_codes.h"
#include "parser/expr_fold.h"

class Converter;

constexpr int32_t kMaxItems = 256;     // the end mark counted
constexpr int32_t kMaxOperators = 100;

struct ExprItem {
  int32_t kind;  // TOK_NUMBER or TOK_END_MARK
  int32_t value;
};

class ExprEvaluator {
 public:
  // Reads the expression that starts at the current token. On success the
  // current token is the first one after it, and the item stack holds the
  // result followed by the end mark.
  ErrorCode evaluate(Converter& source);
  // True when the result is one single number: its low 16 bits, or all 32.
  bool resultAsWord(uint16_t& out) const;
  bool resultAsUnsigned(uint32_t& out) const;

  ExprItem items[kMaxItems];
  int32_t itemCount;
  int32_t operators[kMaxOperators];
  int32_t operatorCount;
  int32_t state;
  bool negPushed;
  bool lastNegPushed;

  // The stacks of the fold; false when full.
  bool pushItem(int32_t value) { return pushKind(TOK_NUMBER, value); }
  bool pushEndMark() { return pushKind(TOK_END_MARK, 0); }
  int32_t popItem() { return itemCount == 0 ? 0 : items[--itemCount].value; }
  bool pushDirect(int32_t code) {
    if (operatorCount >= kMaxOperators) return false;
    operators[operatorCount++] = code;
    return true;
  }

 private:
  bool pushKind(int32_t kind, int32_t value) {
    if (itemCount >= kMaxItems) return false;
    items[itemCount].kind = kind;
    items[itemCount].value = value;
    ++itemCount;
    return true;
  }
};

extern ExprEvaluator evaluator;

// The same fold over text straight from a line buffer, for the plain-data
// path (parser/plain_expression.cpp): the expression's first token is
// type (with value for a number) and the rest lies from p up to end; its
// names go to defines. It answers (done) only when the general evaluator,
// then resultAsWord and the separator test of the statement, would all
// pass on the same tokens: with the result, the separator (a comma or the
// line feed) that ends it, and the end of the line buffer, which a
// replacement may have rebuilt. Anything else, errors included, is left to
// the general evaluator to read and report. Returned whole, so that the
// caller's place in the line stays in registers.
struct TextValue {
  bool done;
  int32_t result;
  const char* separator;
  const char* end;
};
class PlainDefines;
TextValue evaluateText(PlainDefines& defines, int32_t type, uint32_t value, const char* p,
                       const char* end);

// The general instance of the fold: the token stream in, the stacks of
// 256 items and 100 operators, and every failure reported with its cause.
#include "parser/expr_evaluator.h"

#include "core/converter.h"
#include "parser/expr_fold.h"

ExprEvaluator evaluator;

namespace {

// The token stream as the fold's source: the converter's current token,
// nextToken with expansion on, and the converter's fail for an invalid
// expression.
class TokenStreamSource {
 public:
  explicit TokenStreamSource(Converter& c) : converter(c) {}
  int32_t type() const { return converter.token.type; }
  int32_t value() const { return converter.token.value; }
  ErrorCode next() { return converter.nextToken(true); }
  ErrorCode fail(ErrorCause why) { return converter.fail(ERR_BAD_EXPRESSION, why); }

 private:
  Converter& converter;
};

}  // namespace

EXPR_FOLD_INSTANCE ErrorCode ExprEvaluator::evaluate(Converter& source) {
  TokenStreamSource in(source);
  return foldExpression(in, *this);
}

bool ExprEvaluator::resultAsWord(uint16_t& out) const {
  uint32_t value;
  if (!resultAsUnsigned(value)) return false;
  out = static_cast<uint16_t>(value);
  return true;
}

bool ExprEvaluator::resultAsUnsigned(uint32_t& out) const {
  if (items[0].kind != TOK_NUMBER || items[1].kind != TOK_END_MARK) return false;
  out = static_cast<uint32_t>(items[0].value);
  return true;
}

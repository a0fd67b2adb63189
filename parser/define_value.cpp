// A define's text folded after its conversion: the whole input of the main
// script's reader, read by the evaluator.
#include "core/define_value.h"

#include "core/converter.h"
#include "lexer/token_codes.h"
#include "parser/expr_evaluator.h"

namespace {

// The replacements one value may take: a text a line long, with defines
// inside it, takes a few; a chain of defines that double at every level
// would take the conversion's whole budget.
constexpr int32_t kValueSplices = 4096;

}  // namespace

bool defineValueAfterConversion(const char* name, int32_t& value) {
  Converter& c = converter;
  int32_t row = c.findDefine(name);
  if (row < 0) return false;
  c.recorder = nullptr;
  c.includeDepth = 0;
  c.budget.spliceCount = kMaxSplices - kValueSplices;
  if (c.readers[0].openText(c.defineTexts.at(c.defines[row].textAt)) == 0) return false;
  uint32_t result;
  bool one = c.nextToken(true) == ERR_NONE && evaluator.evaluate(c) == ERR_NONE &&
             evaluator.resultAsUnsigned(result) &&
             (c.token.type == TOK_EOL || c.token.type == TOK_EOF);
  c.readers[0].close();
  if (!one) return false;
  value = static_cast<int32_t>(result);
  return true;
}

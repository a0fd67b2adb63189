// The plain-data path's instance of the expression fold: the text of the
// reader's line buffer in, small stacks, and every failure handed back.
//
// What it gains: the scan of each token (lexer/plain_text.h) and the fold
// run in one loop, with no token record, no nextToken call and the stacks
// in registers and the nearest cache lines. With it bench/'s expr workload
// runs in 63 million instructions; with lone numbers alone taken fast, in
// 135 million.
// What keeps it exact: it answers only where the general evaluator, on
// the same tokens, would give one number and the statement would end at a
// separator; on anything else, errors and full stacks included, the
// statement is handed back whole and the general path reads it again and
// reports what it finds. The conversion fuzzer's run with a recorder,
// which takes the general path alone, must agree with the run without
// one, and bench/diff_check.py compares a build with the one before it.
// What must change with it: the fold is shared (parser/expr_fold.h), so
// only the scan is this instance's own. A token that expressions come to
// take, or a change of a lexical rule (the RULE tags of
// lexer/lexical_rules.h), must reach scanExpressionToken too, or be left
// to the general path there by returning null.
#include "lexer/plain_text.h"
#include "lexer/token_codes.h"
#include "parser/expr_evaluator.h"
#include "parser/expr_fold.h"
#include "parser/plain_defines.h"

namespace {

// Stacks small enough to stay in registers and the nearest cache lines. An
// expression that needs more is left to the general evaluator, which holds
// more or reports it. The end mark is not kept: the count says it.
constexpr int32_t kSmallStack = 32;

struct SmallStacks {
  int32_t operators[kSmallStack];
  int32_t operatorCount;
  int32_t items[kSmallStack];
  int32_t itemCount;
  int32_t state;
  bool negPushed;
  bool lastNegPushed;

  bool pushItem(int32_t v) {
    if (itemCount >= kSmallStack) return false;
    items[itemCount++] = v;
    return true;
  }
  bool pushEndMark() { return true; }
  int32_t popItem() { return itemCount == 0 ? 0 : items[--itemCount]; }
  bool pushDirect(int32_t code) {
    if (operatorCount >= kSmallStack) return false;
    operators[operatorCount++] = code;
    return true;
  }
};

// What a name in the line comes to: a value, or the line rebuilt from
// after to end; otherwise hand back. Returned whole, so that nothing of the
// fold's state has its address taken.
struct NameOutcome {
  PlainDefines::Outcome outcome;
  int32_t value;
  const char* after;
  const char* end;
};

// Out of the fold's loop: most expressions hold no name.
__attribute__((noinline, cold)) NameOutcome nameInLine(PlainDefines& defines, const char* name,
                                                 const char* nameEnd, bool operandDue,
                                                 int32_t operators, int32_t items) {
  NameOutcome r{PlainDefines::kHandBack, 0, nameEnd, nullptr};
  r.outcome = defines.name(name, nameEnd, operandDue, operators, items, r.value);
  if (r.outcome == PlainDefines::kReplaced && !defines.lineRest(r.after, r.end)) {
    r.outcome = PlainDefines::kHandBack;
  }
  return r;
}

// The rest of the line as the fold's source. A name goes to the defines
// (parser/plain_defines.h), which read it as a value or replace it in the
// line; a token that the scan does not take, or one that it could only
// take by looking past end, hands back, as does every failure of the fold.
class LineTextSource {
 public:
  LineTextSource(PlainDefines& defines, const SmallStacks& s, int32_t type, uint32_t value,
                 const char* after, const char* end)
      : after(after), end(end), defines(defines), s(s), type_(type), value_(value) {}
  int32_t type() const { return type_; }
  int32_t value() const { return static_cast<int32_t>(value_); }
  ErrorCode next() {
    for (;;) {
      at = after;
      after = scanExpressionToken(at, end, type_, value_);
      if (after == nullptr) return kHandBack;
      if (type_ != TOK_IDENT) return ERR_NONE;
      bool operandDue = s.state == AFTER_OPEN || s.state == AFTER_BINARY || s.state == AFTER_UNARY;
      NameOutcome r = nameInLine(defines, at, after, operandDue, s.operatorCount, s.itemCount);
      if (r.outcome == PlainDefines::kHandBack) return kHandBack;
      if (r.outcome == PlainDefines::kValue) {
        type_ = TOK_NUMBER;
        value_ = static_cast<uint32_t>(r.value);
        return ERR_NONE;
      }
      after = r.after;
      end = r.end;
    }
  }
  ErrorCode fail(ErrorCause) { return kHandBack; }

  // Any code will do: the general path finds the real one, if any.
  static constexpr ErrorCode kHandBack = ERR_BAD_EXPRESSION;
  const char* at = nullptr;  // where the current token begins, once one was read
  const char* after;         // where the token after it begins
  const char* end;

 private:
  PlainDefines& defines;
  const SmallStacks& s;
  int32_t type_;
  uint32_t value_;
};

}  // namespace

EXPR_FOLD_INSTANCE bool evaluateText(PlainDefines &defines, int32_t type, uint32_t value,
                                     const char *&p, const char *&end, int32_t &result) {
  SmallStacks s;
  LineTextSource in(defines, s, type, value, p, end);
  if (foldExpression(in, s) != ERR_NONE) return false;
  // One number, and the token after it ends the statement.
  if (s.itemCount != 1 || (in.type() != TOK_COMMA && in.type() != TOK_EOL)) return false;
  result = s.items[0];
  p = in.at;
  end = in.end;
  return true;
}

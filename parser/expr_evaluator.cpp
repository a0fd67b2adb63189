// Operator precedence with two stacks. Every operand is a number, so each
// operator is applied the moment it is reduced. An implicit outer "(" lets a
// ")" or the first token that can't continue the expression reduce
// everything at once. Arithmetic wraps in two's complement.
#include "parser/expr_evaluator.h"

#include <climits>

#include "core/converter.h"
#include "lexer/plain_text.h"
#include "lexer/token_codes.h"

ExprEvaluator evaluator;

namespace {

// Smaller binds more tightly; indexed by token code.
const int32_t precedence[TOK_NEG + 1] = {
    2,   // TOK_ADD
    2,   // TOK_SUB
    1,   // TOK_MUL
    1,   // TOK_DIV
    6,   // TOK_AND: "&", "^" and "|" share one level
    6,   // TOK_XOR
    6,   // TOK_OR
    3,   // TOK_SHL
    3,   // TOK_SHR
    1,   // TOK_MOD
    10,  // TOK_LPAREN
    10,  // TOK_RPAREN
    0,   // TOK_NOT
    4,   // TOK_LT
    4,   // TOK_GT
    7,   // TOK_LAND
    8,   // TOK_LOR
    5,   // TOK_EQ
    4,   // TOK_LE
    4,   // TOK_GE
    5,   // TOK_NE
    10,  // TOK_ASSIGN: not an operator of expressions
    0,   // TOK_NEG
};

bool isBinaryOperator(int32_t type) {
  return (type >= TOK_ADD && type <= TOK_MOD) || (type >= TOK_NOT && type <= TOK_NE);
}

int32_t wrap(uint32_t v) { return static_cast<int32_t>(v); }

// B op A for a binary operator; false where no result is defined (division
// and remainder by zero).
bool applyBinary(int32_t op, int32_t b, int32_t a, int32_t& r) {
  uint32_t ua = static_cast<uint32_t>(a);
  uint32_t ub = static_cast<uint32_t>(b);
  switch (op) {
    case TOK_ADD: r = wrap(ub + ua); return true;
    case TOK_SUB: r = wrap(ub - ua); return true;
    case TOK_MUL: r = wrap(ub * ua); return true;
    case TOK_DIV:
    case TOK_MOD:
      if (a == 0) return false;
      if (b == INT32_MIN && a == -1) {
        r = op == TOK_DIV ? INT32_MIN : 0;
      } else {
        r = op == TOK_DIV ? b / a : b % a;
      }
      return true;
    case TOK_AND: r = b & a; return true;
    case TOK_XOR: r = b ^ a; return true;
    case TOK_OR: r = b | a; return true;
    case TOK_SHL: r = wrap(ub << (ua & 31)); return true;
    case TOK_SHR: r = b >> (ua & 31); return true;  // arithmetic: the sign bit is copied in
    case TOK_LT: r = b < a; return true;
    case TOK_GT: r = b > a; return true;
    case TOK_LE: r = b <= a; return true;
    case TOK_GE: r = b >= a; return true;
    case TOK_EQ: r = b == a; return true;
    case TOK_NE: r = b != a; return true;
    case TOK_LAND: r = b != 0 && a != 0; return true;
    case TOK_LOR: r = b != 0 || a != 0; return true;
    default: return false;
  }
}

}  // namespace

ErrorCode ExprEvaluator::evaluate(Converter& source) {
  itemCount = 0;
  operatorCount = 0;
  lastNegPushed = false;
  state = AFTER_OPEN;
  operators[operatorCount++] = TOK_LPAREN;
  int32_t depth = 1;
  // Most expressions begin with a number, and most are nothing else: the
  // first round of the loop below written out for it, and when the token
  // after it cannot continue the expression, the loop's end as well. Both
  // leave the stacks, the state and the token exactly as the loop would.
  if (source.token.type == TOK_NUMBER) {
    negPushed = false;
    state = AFTER_OPERAND;
    items[0].kind = TOK_NUMBER;
    items[0].value = source.token.value;
    itemCount = 1;
    ErrorCode e = source.nextToken(true);
    if (e != ERR_NONE) return e;
    int32_t type = source.token.type;
    if (!isBinaryOperator(type)) {
      // A ")" (at depth 1) ends it unread; any other token ends it as done.
      // The implicit ")" then only removes the implicit "(".
      if (type != TOK_RPAREN) state = EXPR_DONE;
      operatorCount = 0;
      items[1].kind = TOK_END_MARK;
      items[1].value = 0;
      itemCount = 2;
      return ERR_NONE;
    }
  }
  for (;;) {
    int32_t type = source.token.type;
    if (type == TOK_RPAREN && depth == 1) {
      // A ")" that closes more than the expression opened ends it, unread.
      if (state == AFTER_OPEN || state == AFTER_BINARY || state == AFTER_UNARY) {
        return fail(CAUSE_OPERAND);
      }
      ErrorCode e = pushOperator(TOK_RPAREN);
      if (e != ERR_NONE) return e;
      break;
    }
    if (type == TOK_RPAREN) --depth;
    if (type == TOK_LPAREN) ++depth;
    ErrorCode e = step(source);
    if (e != ERR_NONE) return e;
    lastNegPushed = negPushed;
    if (state == EXPR_DONE) {
      e = pushOperator(TOK_RPAREN);
      if (e != ERR_NONE) return e;
      break;
    }
    e = source.nextToken(true);
    if (e != ERR_NONE) return e;
  }
  if (operatorCount != 0) return fail(CAUSE_UNCLOSED_OPEN);  // a "(" left open
  return pushItem(TOK_END_MARK, 0);
}

ErrorCode ExprEvaluator::step(const Converter& source) {
  negPushed = false;
  int32_t type = source.token.type;
  if (state == AFTER_OPERAND || state == AFTER_CLOSE) {
    if (isBinaryOperator(type)) {
      state = AFTER_BINARY;
      return pushOperator(type);
    }
    if (type == TOK_RPAREN) {
      state = AFTER_CLOSE;
      return pushOperator(TOK_RPAREN);
    }
    state = EXPR_DONE;
    return ERR_NONE;
  }
  // An operand is expected: a number, "(" or a prefix operator.
  switch (type) {
    case TOK_NUMBER:
      state = AFTER_OPERAND;
      return pushItem(TOK_NUMBER, source.token.value);
    case TOK_LPAREN:
      state = AFTER_OPEN;
      return pushDirect(TOK_LPAREN);
    case TOK_ADD:
      // A plus between two minus signs keeps them cancelling.
      if (lastNegPushed) negPushed = true;
      state = AFTER_UNARY;
      return ERR_NONE;
    case TOK_SUB:
      state = AFTER_UNARY;
      if (lastNegPushed) {
        --operatorCount;  // two minus signs in a row cancel
        return ERR_NONE;
      }
      negPushed = true;
      return pushDirect(TOK_NEG);
    case TOK_NOT:
      state = AFTER_UNARY;
      return pushDirect(TOK_NOT);
    default:
      return fail(CAUSE_OPERAND);
  }
}

ErrorCode ExprEvaluator::pushItem(int32_t kind, int32_t value) {
  if (itemCount >= kMaxItems) return fail(CAUSE_TOO_COMPLEX);
  items[itemCount].kind = kind;
  items[itemCount].value = value;
  ++itemCount;
  return ERR_NONE;
}

int32_t ExprEvaluator::popItem() {
  if (itemCount == 0) return 0;
  return items[--itemCount].value;
}

ErrorCode ExprEvaluator::pushDirect(int32_t code) {
  if (operatorCount >= kMaxOperators) return fail(CAUSE_TOO_COMPLEX);
  operators[operatorCount++] = code;
  return ERR_NONE;
}

// Reduces every operator on the stack that binds at least as tightly as code
// (so equal levels associate left to right), then pushes code; a ")" instead
// removes its matching "(".
ErrorCode ExprEvaluator::pushOperator(int32_t code) {
  for (;;) {
    if (operatorCount == 0) {
      if (code == TOK_RPAREN) return fail(CAUSE_UNMATCHED_CLOSE);
      return pushDirect(code);
    }
    int32_t top = operators[operatorCount - 1];
    if (precedence[top] > precedence[code]) return pushDirect(code);
    --operatorCount;
    if (top == TOK_LPAREN && code == TOK_RPAREN) return ERR_NONE;
    ErrorCode e = reduce(top);
    if (e != ERR_NONE) return e;
  }
}

ErrorCode ExprEvaluator::reduce(int32_t op) {
  int32_t a = popItem();
  if (op == TOK_NOT) return pushItem(TOK_NUMBER, a == 0 ? 1 : 0);
  if (op == TOK_NEG) return pushItem(TOK_NUMBER, wrap(0u - static_cast<uint32_t>(a)));
  int32_t b = popItem();
  int32_t r;
  if (!applyBinary(op, b, a, r)) {
    return fail(op == TOK_DIV || op == TOK_MOD ? CAUSE_DIVISION_BY_ZERO : CAUSE_OPERAND);
  }
  return pushItem(TOK_NUMBER, r);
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

namespace {

// The two stacks of evaluateText, small enough to stay in registers and the
// nearest cache lines. An expression that needs more is left to the general
// evaluator, which holds more or reports it.
constexpr int32_t kTextOperators = 32;
constexpr int32_t kTextItems = 32;

struct TextStacks {
  int32_t operators[kTextOperators];
  int32_t operatorCount = 0;
  int32_t items[kTextItems];
  int32_t itemCount = 0;

  bool pushDirect(int32_t code) {
    if (operatorCount >= kTextOperators) return false;
    operators[operatorCount++] = code;
    return true;
  }
  bool pushItem(int32_t v) {
    if (itemCount >= kTextItems) return false;
    items[itemCount++] = v;
    return true;
  }
  int32_t popItem() { return itemCount == 0 ? 0 : items[--itemCount]; }

  // As ExprEvaluator::reduce and pushOperator.
  bool reduce(int32_t op) {
    int32_t a = popItem();
    if (op == TOK_NOT) return pushItem(a == 0 ? 1 : 0);
    if (op == TOK_NEG) return pushItem(wrap(0u - static_cast<uint32_t>(a)));
    int32_t b = popItem();
    int32_t r;
    return applyBinary(op, b, a, r) && pushItem(r);
  }
  bool pushOperator(int32_t code) {
    for (;;) {
      if (operatorCount == 0) return code != TOK_RPAREN && pushDirect(code);
      int32_t top = operators[operatorCount - 1];
      if (precedence[top] > precedence[code]) return pushDirect(code);
      --operatorCount;
      if (top == TOK_LPAREN && code == TOK_RPAREN) return true;
      if (!reduce(top)) return false;
    }
  }
};

}  // namespace

// The loop of evaluate and the step, on the same states; every way in which
// they would fail, or leave more than one number, or stop at a token that
// is no separator, returns false.
bool evaluateText(int32_t type, uint32_t value, const char*& p, const char* end, int32_t& result) {
  TextStacks s;
  s.pushDirect(TOK_LPAREN);
  int32_t depth = 1;
  int32_t state = AFTER_OPEN;
  bool lastNegPushed = false;
  const char* at = p;  // where the token after the current one begins
  for (;;) {
    if (type == TOK_RPAREN && depth == 1) return false;  // the statement would fail on it
    if (type == TOK_RPAREN) --depth;
    if (type == TOK_LPAREN) ++depth;
    bool negPushed = false;
    if (state == AFTER_OPERAND || state == AFTER_CLOSE) {
      if (type == TOK_NOT) return false;  // after an operand it leaves two numbers
      if (isBinaryOperator(type)) {
        state = AFTER_BINARY;
        if (!s.pushOperator(type)) return false;
      } else if (type == TOK_RPAREN) {
        state = AFTER_CLOSE;
        if (!s.pushOperator(TOK_RPAREN)) return false;
      } else {
        // Done: the token that ends the expression must end the statement.
        if (type != TOK_COMMA && type != TOK_EOL) return false;
        if (!s.pushOperator(TOK_RPAREN) || s.operatorCount != 0 || s.itemCount != 1) return false;
        result = s.items[0];
        return true;
      }
    } else {
      switch (type) {
        case TOK_NUMBER:
          state = AFTER_OPERAND;
          if (!s.pushItem(static_cast<int32_t>(value))) return false;
          break;
        case TOK_LPAREN:
          state = AFTER_OPEN;
          if (!s.pushDirect(TOK_LPAREN)) return false;
          break;
        case TOK_ADD:
          if (lastNegPushed) negPushed = true;
          state = AFTER_UNARY;
          break;
        case TOK_SUB:
          state = AFTER_UNARY;
          if (lastNegPushed) {
            --s.operatorCount;
          } else {
            negPushed = true;
            if (!s.pushDirect(TOK_NEG)) return false;
          }
          break;
        case TOK_NOT:
          state = AFTER_UNARY;
          if (!s.pushDirect(TOK_NOT)) return false;
          break;
        default:
          return false;
      }
    }
    lastNegPushed = negPushed;
    p = at;
    at = scanExpressionToken(p, end, type, value);
    if (at == nullptr) return false;
  }
}

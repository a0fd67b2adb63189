// The expression fold: operator precedence with two stacks, one for
// operators and one for items, written once for every reader of
// expressions. Every operand is a number, so each operator is applied the
// moment it is reduced. An implicit outer "(" lets a ")" or the first
// token that can't continue the expression reduce everything at once.
// Arithmetic wraps in two's complement.
//
// foldExpression is a template over two policies:
//   - a token source, where the tokens come from and what a failure gives:
//       int32_t type() const    the current token's code
//       int32_t value() const   a TOK_NUMBER's value
//       ErrorCode next()        reads the next token; a non-zero code ends
//                               the fold with it
//       ErrorCode fail(ErrorCause why)
//                               what the fold returns for an invalid
//                               expression, and why it is invalid
//   - stacks, how much they hold and where the fold's state lives: the
//     members operators, operatorCount, itemCount, state, negPushed and
//     lastNegPushed, and
//       bool pushItem(int32_t value)  a number; false when full
//       bool pushDirect(int32_t code) an operator, without reducing
//                                     anything; false when full
//       int32_t popItem()             0 from an empty stack
//       bool pushEndMark()            closes a finished expression
// The general evaluator (parser/expr_evaluator.cpp) reads the token stream
// into the 256/100 stacks and reports every failure; the plain-data path's
// instance of the fold's define texts (parser/plain_defines.cpp) reads a
// define's text, with its inner defines as values, into stacks that count
// how full they were. The plain-data path's own fold over the line buffer
// (parser/plain_expression.cpp) is a copy of this state machine, written
// out for speed, that shares the tables and the arithmetic below.
#pragma once
#include <climits>
#include <cstdint>

#include "core/error_codes.h"
#include "lexer/token_codes.h"

// Marks the one function of each instance of the fold, so that every piece
// of the fold and the source's scan are inlined into it: left to itself,
// the compiler keeps a piece that is called from several places out of
// line, and each token then pays for calls.
#if defined(__GNUC__)
#define EXPR_FOLD_INSTANCE __attribute__((flatten))
#else
#define EXPR_FOLD_INSTANCE
#endif

constexpr int32_t TOK_END_MARK = 0xFFFF;

enum ExprState : int32_t {
  AFTER_OPERAND = 0,
  AFTER_OPEN = 1,
  AFTER_CLOSE = 2,
  AFTER_BINARY = 3,
  AFTER_UNARY = 4,
  EXPR_DONE = 6,
};

namespace expr_fold {

// Smaller binds more tightly; indexed by token code.
constexpr int32_t kPrecedence[TOK_NEG + 1] = {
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

inline bool isBinaryOperator(int32_t type) {
  return (type >= TOK_ADD && type <= TOK_MOD) || (type >= TOK_NOT && type <= TOK_NE);
}

inline int32_t wrap(uint32_t v) { return static_cast<int32_t>(v); }

// B op A for a binary operator; false where no result is defined (division
// and remainder by zero).
inline bool applyBinary(int32_t op, int32_t b, int32_t a, int32_t& r) {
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

// Below, CAUSE_NONE means done; any other cause ends the fold.

template <class Stacks>
ErrorCause pushDirect(Stacks& s, int32_t code) {
  return s.pushDirect(code) ? CAUSE_NONE : CAUSE_TOO_COMPLEX;
}

template <class Stacks>
ErrorCause pushNumber(Stacks& s, int32_t value) {
  return s.pushItem(value) ? CAUSE_NONE : CAUSE_TOO_COMPLEX;
}

template <class Stacks>
ErrorCause reduce(Stacks& s, int32_t op) {
  int32_t a = s.popItem();
  if (op == TOK_NOT) return pushNumber(s, a == 0 ? 1 : 0);
  if (op == TOK_NEG) return pushNumber(s, wrap(0u - static_cast<uint32_t>(a)));
  int32_t b = s.popItem();
  int32_t r;
  if (!applyBinary(op, b, a, r)) {
    return op == TOK_DIV || op == TOK_MOD ? CAUSE_DIVISION_BY_ZERO : CAUSE_OPERAND;
  }
  return pushNumber(s, r);
}

// Reduces every operator on the stack that binds at least as tightly as
// code (so equal levels associate left to right), then pushes code; a ")"
// instead removes its matching "(".
template <class Stacks>
ErrorCause pushOperator(Stacks& s, int32_t code) {
  for (;;) {
    if (s.operatorCount == 0) return code == TOK_RPAREN ? CAUSE_UNMATCHED_CLOSE : pushDirect(s, code);
    int32_t top = s.operators[s.operatorCount - 1];
    if (kPrecedence[top] > kPrecedence[code]) return pushDirect(s, code);
    --s.operatorCount;
    if (top == TOK_LPAREN && code == TOK_RPAREN) return CAUSE_NONE;
    ErrorCause c = reduce(s, top);
    if (c != CAUSE_NONE) return c;
  }
}

// One step on the current token, of code type.
template <class Source, class Stacks>
ErrorCause step(const Source& in, Stacks& s, int32_t type) {
  s.negPushed = false;
  if (s.state == AFTER_OPERAND || s.state == AFTER_CLOSE) {
    if (isBinaryOperator(type)) {
      s.state = AFTER_BINARY;
      return pushOperator(s, type);
    }
    if (type == TOK_RPAREN) {
      s.state = AFTER_CLOSE;
      return pushOperator(s, TOK_RPAREN);
    }
    s.state = EXPR_DONE;
    return CAUSE_NONE;
  }
  // An operand is expected: a number, "(" or a prefix operator. A prefix
  // operator follows an operator or "(", so nothing before it is complete:
  // it is pushed without reducing.
  switch (type) {
    case TOK_NUMBER:
      s.state = AFTER_OPERAND;
      return pushNumber(s, in.value());
    case TOK_LPAREN:
      s.state = AFTER_OPEN;
      return pushDirect(s, TOK_LPAREN);
    case TOK_ADD:
      // A plus between two minus signs keeps them cancelling.
      if (s.lastNegPushed) s.negPushed = true;
      s.state = AFTER_UNARY;
      return CAUSE_NONE;
    case TOK_SUB:
      s.state = AFTER_UNARY;
      if (s.lastNegPushed) {
        --s.operatorCount;  // two minus signs in a row cancel
        return CAUSE_NONE;
      }
      s.negPushed = true;
      return pushDirect(s, TOK_NEG);
    case TOK_NOT:
      s.state = AFTER_UNARY;
      return pushDirect(s, TOK_NOT);
    default:
      return CAUSE_OPERAND;
  }
}

}  // namespace expr_fold

// RULE expression-fold: also in parser/plain_expression.cpp
// (evaluateText), the plain-data path's copy of this state machine.
// Folds the expression that begins at in's current token into s. On
// success the current token is the first one after the expression, and
// the item stack holds the result, then the end mark; "!" after an
// operand leaves a second number below the end mark.
template <class Source, class Stacks>
ErrorCode foldExpression(Source& in, Stacks& s) {
  using namespace expr_fold;
  s.operatorCount = 0;
  s.itemCount = 0;
  s.lastNegPushed = false;
  s.state = AFTER_OPEN;
  s.pushDirect(TOK_LPAREN);
  int32_t depth = 1;
  // Most expressions begin with a number, and most are nothing else: the
  // first round of the loop below written out for it, and when the token
  // after it cannot continue the expression, the loop's end as well. Both
  // leave the stacks, the state and the token exactly as the loop would.
  if (in.type() == TOK_NUMBER) {
    s.negPushed = false;
    s.state = AFTER_OPERAND;
    s.pushItem(in.value());
    ErrorCode e = in.next();
    if (e != ERR_NONE) return e;
    int32_t type = in.type();
    if (!isBinaryOperator(type)) {
      // A ")" (at depth 1) ends it unread; any other token ends it as done.
      // The implicit ")" then only removes the implicit "(", and the
      // number stands alone.
      if (type != TOK_RPAREN) s.state = EXPR_DONE;
      s.operatorCount = 0;
      s.itemCount = 1;
      s.pushEndMark();
      return ERR_NONE;
    }
  }
  for (;;) {
    int32_t type = in.type();
    if (type == TOK_RPAREN && depth == 1) {
      // A ")" that closes more than the expression opened ends it, unread.
      if (s.state == AFTER_OPEN || s.state == AFTER_BINARY || s.state == AFTER_UNARY) {
        return in.fail(CAUSE_OPERAND);
      }
      ErrorCause c = pushOperator(s, TOK_RPAREN);
      if (c != CAUSE_NONE) return in.fail(c);
      break;
    }
    if (type == TOK_RPAREN) --depth;
    if (type == TOK_LPAREN) ++depth;
    ErrorCause c = step(in, s, type);
    if (c != CAUSE_NONE) return in.fail(c);
    s.lastNegPushed = s.negPushed;
    if (s.state == EXPR_DONE) {
      c = pushOperator(s, TOK_RPAREN);
      if (c != CAUSE_NONE) return in.fail(c);
      break;
    }
    ErrorCode e = in.next();
    if (e != ERR_NONE) return e;
  }
  if (s.operatorCount != 0) return in.fail(CAUSE_UNCLOSED_OPEN);  // a "(" left open
  if (!s.pushEndMark()) return in.fail(CAUSE_TOO_COMPLEX);
  return ERR_NONE;
}

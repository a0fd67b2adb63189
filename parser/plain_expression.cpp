// The plain-data path's instance of the expression fold: the text of the
// reader's line buffer in, small stacks, and every failure handed back.
//
// What it gains: the fold's two halves, where an operand is due and where
// an operator may follow, are the two states of one loop, each with its
// own switch over the next byte of the line (jump tables), so a byte is
// looked at once, digits are valued as they are passed, and no token code
// goes between a scan and the fold. The precedence table and the
// arithmetic are the fold's own (parser/expr_fold.h). bench/'s expr
// workload runs in 43.5 million instructions with it, against 63 with the
// generic fold over a scan of tokens, and 135 with lone numbers alone
// taken fast.
// What keeps it exact: it answers only where the general evaluator, on
// the same tokens, would give one number and the statement would end at a
// separator; on anything else, errors and full stacks included, the
// statement is handed back whole and the general path reads it again and
// reports what it finds. Where the general fold's result can't be one
// number ("!" after an operand) or the statement can't end at a separator
// (a ")" that closes nothing, "=" alone, a token after a complete
// operand), it hands back at once. The conversion fuzzer's run with a
// recorder, which takes the general path alone, must agree with the run
// without one, and bench/diff_check.py compares a build with the one
// before it.
// What must change with it: this is a copy of the fold's state machine
// (RULE expression-fold, in parser/expr_fold.h) and of the operators of
// expressions (RULE operators, lexer/lexical_rules.h): a change to either
// must reach it, or be left to the general path here by handing back.
#include "lexer/plain_text.h"
#include "lexer/token_codes.h"
#include "parser/expr_evaluator.h"
#include "parser/expr_fold.h"
#include "parser/plain_defines.h"

namespace {

// Stacks small enough to stay in registers and the nearest cache lines. An
// expression that needs more is left to the general evaluator, which holds
// more or reports it.
constexpr int32_t kSmallStack = 32;

struct SmallStacks {
  int32_t operators[kSmallStack];
  int32_t items[kSmallStack];
  int32_t operatorCount = 0;
  int32_t itemCount = 0;

  bool pushOperator(int32_t code) {
    if (operatorCount >= kSmallStack) return false;
    operators[operatorCount++] = code;
    return true;
  }
  bool pushItem(int32_t v) {
    if (itemCount >= kSmallStack) return false;
    items[itemCount++] = v;
    return true;
  }
  // Applies the operator on top; false where the fold has no result.
  bool reduceTop() {
    int32_t op = operators[--operatorCount];
    int32_t a = items[itemCount - 1];
    if (op == TOK_NEG) {
      items[itemCount - 1] = expr_fold::wrap(0u - static_cast<uint32_t>(a));
      return true;
    }
    if (op == TOK_NOT) {
      items[itemCount - 1] = a == 0 ? 1 : 0;
      return true;
    }
    --itemCount;
    return expr_fold::applyBinary(op, items[itemCount - 1], a, items[itemCount - 1]);
  }
  // Reduces what binds at least as tightly as code, then pushes it.
  bool pushBinary(int32_t code) {
    int32_t level = expr_fold::kPrecedence[code];
    while (expr_fold::kPrecedence[operators[operatorCount - 1]] <= level) {
      if (!reduceTop()) return false;
    }
    return pushOperator(code);
  }
  // Reduces down to the newest "(" and removes it.
  bool close() {
    while (operators[operatorCount - 1] != TOK_LPAREN) {
      if (!reduceTop()) return false;
    }
    --operatorCount;
    return true;
  }
};

// RULE number-notation: also in lexer/lexical_rules.h. A number's value
// from p, a digit, on, in a line that ends in a line feed: plain decimal
// at once, any other notation by the shared scan; null for a prefix
// without a digit.
inline const char* numberAt(const char* p, const char* end, int32_t& value) {
  uint32_t v;
  if (*p == '0') {
    p = scanNumberText(p, end, v);
  } else {
    v = static_cast<uint32_t>(*p - '0');
    for (++p;; ++p) {  // the line feed ends it at the latest
      uint32_t d = static_cast<uint32_t>(static_cast<unsigned char>(*p)) - '0';
      if (d >= 10) break;
      v = v * 10 + d;
    }
  }
  value = static_cast<int32_t>(v);
  return p;
}

// What a name in the line comes to: read as a value (its value, and p
// after the name), or the line rebuilt from p to end; otherwise hand back.
// Returned whole, so that the loop's position and end stay in registers.
struct NameOutcome {
  PlainDefines::Outcome outcome;
  int32_t value;
  const char* p;
  const char* end;
};

// Out of the loop: most expressions hold no name.
__attribute__((noinline)) NameOutcome nameInLine(PlainDefines& defines, const char* p,
                                                 const char* end, bool operandDue,
                                                 int32_t operators, int32_t items) {
  NameOutcome r{PlainDefines::kHandBack, 0, p, end};
  const char* nameEnd = scanNameText(p, end);
  if (nameEnd == nullptr) return r;
  r.outcome = defines.name(p, nameEnd, operandDue, operators, items, r.value);
  if (r.outcome == PlainDefines::kValue) r.p = nameEnd;
  // The rebuilt line must end in a line feed too.
  if (r.outcome == PlainDefines::kReplaced &&
      (!defines.lineRest(r.p, r.end) || r.end[-1] != '\n')) {
    r.outcome = PlainDefines::kHandBack;
  }
  return r;
}

}  // namespace

// RULE expression-fold: also in parser/expr_fold.h. The fold's states
// AFTER_OPEN, AFTER_BINARY and AFTER_UNARY are "operand due" here, and
// AFTER_OPERAND and AFTER_CLOSE are "operator may follow"; negAtTop is
// its lastNegPushed: a "-" right after a "-" (a "+" between them kept)
// takes the first one back. Only a line that ends in a line feed is read:
// no token runs past it, nor does a run of blanks, so no character is
// compared with the line's end (a line without one is rare: the last of a
// file, or one cut).
TextValue evaluateText(PlainDefines& defines, int32_t type, uint32_t value, const char* p,
                       const char* end) {
  constexpr TextValue kHandBack{false, 0, nullptr, nullptr};
  if (end[-1] != '\n') return kHandBack;
  SmallStacks s;
  s.pushOperator(TOK_LPAREN);  // the implicit outer "("
  int32_t open = 1;            // "(" on the stack
  bool negAtTop = false;
  int32_t number = static_cast<int32_t>(value);
  // The operator that begins at p, whose first character alone is single
  // (its code), with the character after it if that is its second; p
  // passes it.
  auto paired = [&p](int32_t single) {
    int32_t op = operatorWith(single, p[1]);
    p += op == single ? 1 : 2;
    return op;
  };
  // A name at p, read as a value (into number) or replaced; p and end
  // follow it.
  auto name = [&](bool operandDue) {
    if (classOf(*p) != CLS_NAME) return PlainDefines::kHandBack;
    NameOutcome r = nameInLine(defines, p, end, operandDue, s.operatorCount, s.itemCount);
    p = r.p;
    end = r.end;
    number = r.value;
    return r.outcome;
  };
  // The first token came scanned: take it as the loop below would.
  switch (type) {
    case TOK_NUMBER:
      goto operand;
    case TOK_LPAREN:
      s.pushOperator(TOK_LPAREN);
      ++open;
      break;
    case TOK_SUB:
      s.pushOperator(TOK_NEG);
      negAtTop = true;
      break;
    case TOK_NOT:
      s.pushOperator(TOK_NOT);
      break;
    case TOK_ADD:
      break;
    default:
      return kHandBack;
  }

  for (;;) {
    // An operand is due.
    while (*p == ' ') ++p;
    switch (*p) {
      case '\t':
        ++p;
        continue;
      case ';':
      case '/':  // RULE comment-open: also in lexer/lexical_rules.h
        p = passBlanks(p, end);  // a "/" that opens no comment stops it: no operand
        if (p == nullptr || *p == '/') return kHandBack;
        continue;
      case '0': case '1': case '2': case '3': case '4':
      case '5': case '6': case '7': case '8': case '9':
        p = numberAt(p, end, number);
        if (p == nullptr) return kHandBack;
        goto operand;
      case '(':
        if (!s.pushOperator(TOK_LPAREN)) return kHandBack;
        ++open;
        negAtTop = false;
        ++p;
        continue;
      case '+':  // a unary plus pushes nothing, and keeps a minus before it at the top
        ++p;
        continue;
      case '-':
        ++p;
        if (negAtTop) {
          --s.operatorCount;  // two minus signs in a row cancel
          negAtTop = false;
          continue;
        }
        if (!s.pushOperator(TOK_NEG)) return kHandBack;
        negAtTop = true;
        continue;
      case '!':
        if (p[1] == '=') return kHandBack;  // "!=" is no operand
        if (!s.pushOperator(TOK_NOT)) return kHandBack;
        negAtTop = false;
        ++p;
        continue;
      default:
        switch (name(true)) {
          case PlainDefines::kValue:
            goto operand;
          case PlainDefines::kReplaced:
            continue;
          case PlainDefines::kHandBack:
            return kHandBack;
        }
    }

  operand:
    // An operand was read: number is its value and p the character after it.
    if (!s.pushItem(number)) return kHandBack;
    negAtTop = false;
    for (;;) {
      // An operator may follow.
      while (*p == ' ') ++p;
      int32_t op;
      switch (*p) {
        case '\t':
          ++p;
          continue;
        case ';':
          p = passBlanks(p, end);
          if (p == nullptr) return kHandBack;
          continue;
        case '/':  // RULE comment-open: also in lexer/lexical_rules.h
          if (p[1] == '/' || p[1] == '*') {
            p = passBlanks(p, end);
            if (p == nullptr) return kHandBack;
            continue;
          }
          op = TOK_DIV;
          ++p;
          break;
        case ',':
        case '\n':
          // The end of the statement: everything reduced, and one number.
          if (open != 1) return kHandBack;  // a "(" left open
          while (s.operatorCount > 1) {
            if (!s.reduceTop()) return kHandBack;
          }
          if (s.itemCount != 1) return kHandBack;
          return {true, s.items[0], p, end};
        case ')':
          if (open == 1) return kHandBack;  // closes more than the expression opened
          if (!s.close()) return kHandBack;
          --open;
          ++p;
          continue;
        // RULE operators: also in lexer/lexical_rules.h. The binary operators
        // of one and two characters.
        case '+': op = TOK_ADD; ++p; break;
        case '-': op = TOK_SUB; ++p; break;
        case '*': op = TOK_MUL; ++p; break;
        case '%': op = TOK_MOD; ++p; break;
        case '^': op = TOK_XOR; ++p; break;
        case '&': op = paired(TOK_AND); break;
        case '|': op = paired(TOK_OR); break;
        case '<': op = paired(TOK_LT); break;
        case '>': op = paired(TOK_GT); break;
        case '=':  // "=" alone ends the expression, and the statement fails
          if (operatorWith(TOK_ASSIGN, p[1]) != TOK_EQ) return kHandBack;
          op = TOK_EQ;
          p += 2;
          break;
        case '!':  // "!" alone after an operand leaves two numbers
          if (operatorWith(TOK_NOT, p[1]) != TOK_NE) return kHandBack;
          op = TOK_NE;
          p += 2;
          break;
        default:
          // A define may stand for an operator; anything else ends the
          // expression where the statement can't end.
          if (name(false) == PlainDefines::kHandBack) return kHandBack;
          continue;
      }
      if (!s.pushBinary(op)) return kHandBack;
      break;
    }
  }
}

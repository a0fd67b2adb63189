// Plain data: the fused path of the commonest statements, a lone number or
// a constant expression followed by a separator (a comma or the line end).
//
// runStatement hands every statement that begins an expression here. While
// the script goes on as such statements, with blanks, comments that close
// on their line and empty lines between, their words are emitted straight
// from the reader's line buffer, without a token for every piece: a lone
// number is taken at once, an expression is folded by evaluateText, and a
// define is replaced in the line or read as its value on the way
// (parser/plain_defines.h). Anything
// else hands back to the general path in one of two states, each exactly
// where the general path itself would stand: just after the statement's
// first token, the current token, for expressionStatement; or just after a
// separator, where nextToken reads on. The general path therefore sees, and
// reports, every error and every unusual token: an error's location is
// always the one nextToken recorded; a statement in which a define was
// replaced or read as a value puts the reader back as it found it first
// (PlainDefines::restore). A recorder of statements wants each
// statement step to be one statement, so it gets the general path alone.
//
// What it gains: no token record, nextToken call or reader step for each
// piece of the commonest statements. bench/'s data workload runs in 11.3
// million instructions here against 31.6 million on the general path, its
// expr workload in 43.5 against 132, and its defines workload in 30, where
// handing back at every name took 151.
// What keeps it exact: it answers only where the general path would give
// the same words and stop at the same place, and hands back everywhere
// else, in a state the general path itself would be in. The conversion
// fuzzer runs every input once more with a recorder, which takes the
// general path alone, and the two must agree (fuzz/conversion_check.h);
// bench/diff_check.py compares a build with the one before it over
// thousands of scripts, messages and columns included.
// What must change with it: whatever the general path comes to do
// differently with these statements (what separates them, when an
// overflow is reported, a lexical rule: the RULE tags of
// lexer/lexical_rules.h, what the reader keeps of a line for columns),
// this path must do too, or hand back there.
#include "core/conversion_recorder.h"
#include "core/converter.h"
#include "lexer/lexical_rules.h"
#include "lexer/plain_text.h"
#include "lexer/token_codes.h"
#include "parser/expr_evaluator.h"
#include "parser/plain_defines.h"
#include "parser/plain_statements.h"

namespace {

bool isDigit(char c) { return digitValue<10>(c) < 10; }

bool beginsExpression(int32_t type) {
  return type == TOK_NUMBER || type == TOK_ADD || type == TOK_SUB || type == TOK_LPAREN ||
         type == TOK_NOT;
}

// The first token of a statement from p on when it is no number, a
// define read as its value or replaced first: its code in type, a number's
// value in value, and the character after it; null to hand back. p and end
// follow a replacement.
const char* firstToken(PlainDefines& defines, const char*& p, const char*& end, int32_t& type,
                       uint32_t& value) {
  for (;;) {
    const char* after = scanExpressionToken(p, end, type, value);
    if (after == nullptr || type != TOK_IDENT) return after;
    int32_t v;
    switch (defines.name(p, after, true, 1, 0, v)) {
      case PlainDefines::kValue:
        type = TOK_NUMBER;
        value = static_cast<uint32_t>(v);
        return after;
      case PlainDefines::kReplaced:
        if (!defines.lineRest(p, end)) return nullptr;
        if (isDigit(*p)) {
          type = TOK_NUMBER;
          return scanNumberText(p, end, value);
        }
        continue;
      case PlainDefines::kHandBack:
        return nullptr;
    }
  }
}

// The word of a statement whose first token is type (value for a number)
// and whose rest lies from p up to end, and the separator that ends it;
// false when it is anything else. end follows a replacement.
bool plainWord(PlainDefines& defines, int32_t type, uint32_t value, const char* p,
               const char*& end, int32_t& word, const char*& separator) {
  if (type == TOK_NUMBER) {
    const char* s = *p == ',' ? p : passBlanks(p, end);
    if (isSeparatorAt(s, end)) {
      word = static_cast<int32_t>(value);
      separator = s;
      return true;
    }
  }
  TextValue v = evaluateText(defines, type, value, p, end);
  if (!v.done) return false;
  word = v.result;
  separator = v.separator;
  end = v.end;
  return true;
}

}  // namespace

// statement := expression separator, again and again
ErrorCode Converter::plainDataStatement() {
  SourceReader& reader = readers[includeDepth];
  PlainDefines defines(*this, reader);
  const char* p;
  const char* end;
  int32_t word;
  const char* separator;
  if (recorder != nullptr && recorder->recordsStatements()) return expressionStatement();
  if (!reader.lineRest(p, end)) return expressionStatement();
  defines.beginStatement(nullptr);
  if (!plainWord(defines, token.type, static_cast<uint32_t>(token.value), p, end, word,
                 separator)) {
    defines.restore();
    return expressionStatement();
  }
  for (;;) {
    // The statement before separator: its word, and the separator consumed.
    // An overflow is reported by the next step.
    emitWord(word);
    if (overflowFlag == 1) {
      reader.takeThrough(separator);
      return nextToken(true);
    }
    // Just after the separator, at resume: line ends (empty statements)
    // pass, and the next statement is taken when it is plain as well.
    const char* resume = separator + 1;
    if (!passToNextStatement(reader, resume, p, end)) return nextToken(true);
    defines.beginStatement(resume);
    if (p != nullptr && p < end) {
      // The next statement's first token; a number, the commonest, at once.
      int32_t type = TOK_NUMBER;
      uint32_t value = 0;
      const char* after = isDigit(*p) ? scanNumberText(p, end, value)
                                      : firstToken(defines, p, end, type, value);
      if (after != nullptr && beginsExpression(type) &&
          plainWord(defines, type, value, after, end, word, separator)) {
        continue;
      }
    }
    // Anything else is read by the general path, from just after the
    // separator.
    if (!defines.restore()) reader.moveTo(static_cast<int32_t>(resume - reader.line));
    return nextToken(true);
  }
}

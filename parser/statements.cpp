// Statements and directives. runStatement compiles the statement that begins
// at the current token and appends its output to the code image; every
// handler returns with the first token it did not consume as the current
// token. Data statements end in a separator: a comma, a line end or the end
// of the script.
#include "core/conversion_recorder.h"
#include "core/converter.h"
#include "lexer/token_codes.h"
#include "parser/expr_evaluator.h"
#include "parser/keywords.h"

constexpr uint32_t kMaxOffset = 0x10000;  // word address; pads the image to its capacity

StepResult Converter::runStatement() {
  // An append that passed the capacity is reported at the next step, even
  // when that step would meet the end of the script.
  if (overflowFlag == 1) return stepResult(ERR_CODE_OVERFLOW);
  switch (token.type) {
    case TOK_EOL:
      return stepResult(nextToken(true));
    case TOK_EOF:
      return STEP_END;
    case TOK_NUMBER:
    case TOK_ADD:
    case TOK_SUB:
    case TOK_LPAREN:
    case TOK_NOT:
      return stepResult(plainDataStatement());
    case TOK_DSTRING:
    case TOK_SSTRING:
      return stepResult(stringStatement());
    case TOK_LABEL:
    case TOK_NAME:
      return stepResult(labelRefStatement());
    case TOK_LABELDEF:
      return stepResult(labelStatement());
    case TOK_IDENT:
      return stepResult(directiveStatement());
    case TOK_NONE:
      return stepResult(ERR_UNKNOWN);
    default:
      return stepResult(fail(ERR_SYNTAX, CAUSE_STATEMENT_START));
  }
}

// separator := "," | end of line | end of script
ErrorCode Converter::finishStatement() {
  if (token.type != TOK_EOL && token.type != TOK_EOF && token.type != TOK_COMMA) {
    return fail(ERR_SYNTAX, CAUSE_SEPARATOR);
  }
  return nextToken(true);
}

// statement := expression separator
ErrorCode Converter::expressionStatement() {
  ErrorCode e = evaluator.evaluate(*this);
  if (e != ERR_NONE) return e;
  uint16_t word;
  if (!evaluator.resultAsWord(word)) return ERR_BAD_ARGUMENT;
  emitWord(word);
  return finishStatement();
}

// statement := ( "double-quoted" | 'single-quoted' ) separator
ErrorCode Converter::stringStatement() {
  if (token.type == TOK_DSTRING) {
    emitStringZ(token.text);
  } else {
    emitString(token.text);
  }
  ErrorCode e = nextToken(true);
  if (e != ERR_NONE) return e;
  return finishStatement();
}

// statement := label-name separator; a label not yet defined is backpatched
ErrorCode Converter::labelRefStatement() {
  if (recorder != nullptr) recordLabelUse();
  if (token.type == TOK_LABEL) {
    emitWord(labels[token.index].address / 2);
  } else {
    ErrorCode e = addPatch(token.text, nameHash);
    if (e != ERR_NONE) return e;
    reserveWord();
  }
  // Further references after it are read straight from the line.
  if (recorder == nullptr || !recorder->recordsStatements()) return plainLabelReferences();
  return finishLabelReference();
}

// The rest of a label reference's statement, after its name.
ErrorCode Converter::finishLabelReference() {
  ErrorCode e = nextToken(true);
  if (e != ERR_NONE) return e;
  return finishStatement();
}

ErrorCode Converter::directiveStatement() {
  int32_t keyword = token.index;
  switch (keyword) {
    case KW_DEFINE:
      return defineStatement();
    case KW_INCLUDE:
      return runInclude();
    case KW_OFFSET:
      return offsetStatement();
    case KW_PARAM:
      return paramStatement(-1);
    default:
      return paramStatement(keyword - KW_PARAM0);
  }
}

// statement := "#offset" expression end-of-line
ErrorCode Converter::offsetStatement() {
  ErrorCode e = nextToken(true);
  if (e != ERR_NONE) return e;
  // An address out of bounds is the fault of the expression that gave it.
  int32_t valueColumn = tokenColumn();
  e = evaluator.evaluate(*this);
  if (e != ERR_NONE) return e;
  uint32_t n;
  if (!evaluator.resultAsUnsigned(n)) return failAt(ERR_BAD_ARGUMENT, valueColumn);
  if (n > kMaxOffset) return failAt(ERR_OFFSET_TOO_HIGH, valueColumn);
  if (static_cast<uint32_t>(writePos) > 2 * n) return failAt(ERR_OFFSET_BEFORE_DATA, valueColumn);
  if (token.type != TOK_EOL) return fail(ERR_SYNTAX, CAUSE_OFFSET_LINE_END);
  padToWord(n);
  return nextToken(true);
}

// statement := param-keyword "(" [ argument { "," argument } ] ")"
// argument  := label-name | "double-quoted" | expression
ErrorCode Converter::paramStatement(int32_t required) {
  ErrorCode e = nextToken(true);
  if (e != ERR_NONE) return e;
  if (token.type != TOK_LPAREN) return fail(ERR_SYNTAX, CAUSE_PARAM_OPEN);
  // Arguments that are names are read straight from the line while they
  // last (parser/plain_labels.cpp); a recorder of statements gets the
  // general path alone.
  bool plain = recorder == nullptr || !recorder->recordsStatements();
  int32_t count = 0;
  if (plain && plainParamNames(count, true)) return paramCountChecked(required, count);
  e = nextToken(true);
  if (e != ERR_NONE) return e;
  // After names taken from the line, an argument is due, even at a ")".
  if (count > 0 || token.type != TOK_RPAREN) {
    for (;;) {
      if (token.type == TOK_NAME || token.type == TOK_LABEL) {
        // A defined label is backpatched too: it gets the same word.
        if (recorder != nullptr) recordLabelUse();
        e = addPatch(token.text, nameHash);
        if (e != ERR_NONE) return e;
        reserveWord();
        e = nextToken(true);
      } else if (token.type == TOK_DSTRING) {
        emitStringZ(token.text);
        e = nextToken(true);
      } else {
        e = evaluator.evaluate(*this);
        if (e != ERR_NONE) return e;
        uint16_t word;
        if (!evaluator.resultAsWord(word)) return ERR_BAD_ARGUMENT;
        emitWord(word);
      }
      if (e != ERR_NONE) return e;
      ++count;
      if (token.type == TOK_RPAREN) break;
      if (token.type != TOK_COMMA) return fail(ERR_SYNTAX, CAUSE_PARAM_NEXT);
      if (plain && plainParamNames(count, false)) break;
      e = nextToken(true);
      if (e != ERR_NONE) return e;
    }
  }
  return paramCountChecked(required, count);
}

// After the ")" of a param list of count arguments.
ErrorCode Converter::paramCountChecked(int32_t required, int32_t count) {
  if (required != -1 && count != required) return ERR_ARGUMENT_COUNT;
  return nextToken(true);
}

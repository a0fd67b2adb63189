// The lexer: cuts the characters of one reader into tokens.
//
// The reader's current character is the one-character lookahead. A scan
// starts at the first character not yet consumed and ends with the first
// character after the token current, except that the end of input is never
// consumed and a line comment leaves its line feed for the next scan.
// Numbers are 32-bit and wrap; names and quoted strings keep at most 127
// characters. The lexer reports the first error and never recovers.
//
// Runs of characters (names, digits, string and line comment text) are
// taken with the reader's takeRun and skipTo, and a block comment a stretch
// of the line buffer at a time; all follow the text in the line buffer and
// keep the reader exactly as nextChar would. The rules that other scanners
// share (block comments, numbers, operators) come from
// lexer/lexical_rules.h.

#include <cstring>

#include "input/source_reader.h"
#include "lexer/char_tables.h"
#include "lexer/lexical_rules.h"
#include "lexer/string_traps.h"
#include "lexer/token_codes.h"

namespace {

// The digits of base from current, which is one, on, and their value.
template <uint32_t base>
uint32_t takeDigits(SourceReader& r) {
  uint32_t value = digitValue<base>(r.current);
  r.takeRun(
      [&](char c) {
        uint32_t d = digitValue<base>(c);
        if (d >= base) return false;
        value = value * base + d;
        return true;
      },
      [](const char*, int32_t) {});
  return value;
}

// A piece of a name or a string goes into text as far as text keeps it,
// and counts in full, so that a text too long is still told apart.
void keepPiece(char* text, int32_t& count, const char* from, int32_t n) {
  int32_t room = kMaxNameLength + 1 - count;
  if (room > 0) std::memcpy(text + count, from, static_cast<size_t>(n < room ? n : room));
  count += n;
}

}  // namespace

// RULE string-escape: also in lexer/string_traps.h (isKnownEscape).
char escapeChar(char c) {
  switch (c) {
    case '0': return '\0';
    case 'a': return '\a';
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 'v': return '\v';
    default: return c;  // quotes, "?", the backslash and every other character
  }
}

// token := one token of the reader, or an error
ErrorCode SourceReader::scanToken(Token& target) {
  token = &target;
  target.type = TOK_NONE;
  target.value = 0;
  target.index = 0;
  target.text[0] = '\0';

  while (current == ' ' || current == '\t') consume();
  tokenStart = position;
  if (current == '\0') {
    target.type = TOK_EOF;
    return ERR_NONE;
  }

  int32_t cls = classOf(current);
  switch (cls) {
    case TOK_DIV:  // RULE comment-open: also in lexer/lexical_rules.h
      consume();
      if (current == '*') {
        if (!passBlockComment()) return ERR_BAD_COMMENT;
        target.type = TOK_COMMENT;
        return ERR_NONE;
      }
      if (current == '/') {
        scanLineComment();
        return ERR_NONE;
      }
      target.type = TOK_DIV;
      return ERR_NONE;
    case TOK_AND:
      return takeOperator(TOK_AND);
    case TOK_OR:
      return takeOperator(TOK_OR);
    case TOK_NOT:
      return takeOperator(TOK_NOT);
    case TOK_LT:
      return takeOperator(TOK_LT);
    case TOK_GT:
      return takeOperator(TOK_GT);
    case TOK_ASSIGN:
      return takeOperator(TOK_ASSIGN);
    case TOK_SEMICOLON:
      scanLineComment();
      return ERR_NONE;
    case TOK_SQUOTE:
      return scanQuoted('\'', ERR_BAD_SQUOTE, TOK_SSTRING);
    case TOK_DQUOTE:
      return scanQuoted('"', ERR_BAD_DQUOTE, TOK_DSTRING);
    case TOK_AT:
      consume();
      target.type = TOK_LABELDEF;
      return ERR_NONE;
    case TOK_LF:
      consume();
      target.type = TOK_EOL;
      return ERR_NONE;
    case CLS_NAME:
      scanName();
      return target.type == TOK_NONE ? ERR_STRING_TOO_LONG : ERR_NONE;
    case CLS_DIGIT: {
      // Most numbers are plain decimal: no prefix to look at, no error.
      if (current != '0') {
        scanDecimal();
        target.type = TOK_NUMBER;
        return ERR_NONE;
      }
      ErrorCode e = scanNumber();
      if (e != ERR_NONE) return e;
      target.type = TOK_NUMBER;
      return ERR_NONE;
    }
    case TOK_EOF:  // Ctrl-Z: the end of input, never consumed
      target.type = TOK_EOF;
      return ERR_NONE;
    default:
      consume();
      target.type = cls;
      return ERR_NONE;
  }
}

// The operator that begins with current, whose code is single, and
// perhaps the character after it.
ErrorCode SourceReader::takeOperator(int32_t single) {
  consume();
  int32_t op = operatorWith(single, current);
  if (op != single) consume();
  token->type = op;
  return ERR_NONE;
}

// A stretch of the line buffer at a time.
bool SourceReader::passBlockComment() {
  consume();
  bool afterStar = false;
  for (;;) {
    const char* from;
    const char* end;
    if (!lineRest(from, end)) return false;
    const char* after = blockCommentEnd(from, end, afterStar);
    if (after != nullptr) {
      takeThrough(after - 1);
      return true;
    }
    takeThrough(end - 1);
  }
}

// "//" or ";" up to the line feed, which stays for the next scan.
void SourceReader::scanLineComment() {
  skipTo('\n');
  token->type = TOK_COMMENT;
}

// name := name-char { name-char | digit }; leaves TOK_NONE when too long.
// Entered with the first name character current.
void SourceReader::scanName() {
  char* text = token->text;
  int32_t count = 0;
  takeRun(isNameChar,
          [&](const char* from, int32_t n) { keepPiece(text, count, from, n); });
  if (count > kMaxNameLength) {
    text[0] = '\0';
    return;
  }
  text[count] = '\0';
  nameLength = count;
  token->type = TOK_IDENT;
}

// number := "0b" bits | "0x" hex-digits | "0d" digits | "0" { digit }
// Entered with the leading "0" current; other numbers are plain decimal.
ErrorCode SourceReader::scanNumber() {
  consume();
  if (current == kBinaryPrefix) {
    consume();
    if (digitValue<2>(current) >= 2) return ERR_BAD_NUMBER;
    token->value = static_cast<int32_t>(takeDigits<2>(*this));
    return ERR_NONE;
  }
  if (current == kHexPrefix) {
    consume();
    if (digitValue<16>(current) >= 16) return ERR_BAD_NUMBER;
    token->value = static_cast<int32_t>(takeDigits<16>(*this));
    return ERR_NONE;
  }
  if (current == kDecimalPrefix) {
    consume();
    if (digitValue<10>(current) >= 10) return ERR_BAD_NUMBER;
  } else if (digitValue<10>(current) >= 10) {
    token->value = 0;
    return ERR_NONE;
  }
  scanDecimal();
  return ERR_NONE;
}

// Entered with a digit current.
void SourceReader::scanDecimal() {
  token->value = static_cast<int32_t>(takeDigits<10>(*this));
}

// quoted := quote char { char } quote, on one line; a backslash escapes the
// character after it, which then never closes the string. An escape that
// may be one of the language's traps is looked at closer, away from here.
ErrorCode SourceReader::scanQuoted(char quote, ErrorCode error, int32_t stringType) {
  consume();
  if (current == quote || current == '\n' || current == '\0') return error;
  char* text = token->text;
  int32_t count = 0;
  for (;;) {
    if (current == '\\') {
      consume();
      if (position == -1) return ERR_BAD_ESCAPE;
      // The backslash is line[position - 2], after the opening quotation mark.
      if (mayBeEscapeTrap(line[position - 3], current)) {
        ErrorCode e = noteEscapeTrap();
        if (e != ERR_NONE) return e;
      }
      char c = escapeChar(current);
      keepPiece(text, count, &c, 1);
      consume();
      if (current == quote) break;
      if (current == '\\') continue;
      if (current == '\0' || current == '\n') return error;
    }
    // Plain characters up to the next quote, backslash or line end.
    takeRun([quote](char c) { return c != quote && c != '\\' && c != '\n'; },
            [&](const char* from, int32_t n) { keepPiece(text, count, from, n); });
    if (current == quote) break;
    if (current != '\\') return error;  // the line or the input ended first
  }
  if (count > kMaxNameLength) return ERR_STRING_TOO_LONG;
  text[count] = '\0';  // an escaped NUL ends the text earlier
  consume();
  token->type = stringType;
  return ERR_NONE;
}

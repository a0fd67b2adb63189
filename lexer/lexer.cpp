// The lexer: cuts the characters of one reader into tokens.
//
// The reader's current character is the one-character lookahead. A scan
// starts at the first character not yet consumed and ends with the first
// character after the token current, except that the end of input is never
// consumed and a line comment leaves its line feed for the next scan.
// Numbers are 32-bit and wrap; names and quoted strings keep at most 127
// characters. The lexer reports the first error and never recovers.
//
// Runs of characters (names, digits, comment text) are taken from the
// reader's line buffer at once when they end inside it, rather than through
// nextChar one character at a time; the reader is then left exactly as those
// calls would have left it. A run that reaches the end of the buffer is
// taken the slow way.
#include <cstring>

#include "input/source_reader.h"
#include "lexer/char_tables.h"
#include "lexer/token_codes.h"

namespace {

bool isDigit(char c) { return classOf(c) == CLS_DIGIT; }
bool isNameChar(char c) {
  int32_t k = classOf(c);
  return k == CLS_NAME || k == CLS_DIGIT;
}

// While a line is in the buffer, current is line[position - 1] and the
// characters after it are line[position] up to line[lineLength - 1]. The
// index of the first of those for which inRun fails, or -1 when there is
// none or no line.
template <class InRun>
int32_t runEnd(const SourceReader& r, InRun inRun) {
  if (r.isOpen != 1 || r.position == -1) return -1;
  for (int32_t i = r.position; i < r.lineLength; ++i) {
    if (!inRun(r.line[i])) return i;
  }
  return -1;
}

// runEnd for a run that ends at the first c: comment text, found by the C
// library's byte search, which takes long runs many bytes at a time.
int32_t runTo(const SourceReader& r, char c) {
  if (r.isOpen != 1 || r.position == -1) return -1;
  size_t rest = static_cast<size_t>(r.lineLength - r.position);
  const void* at = std::memchr(r.line + r.position, c, rest);
  return at == nullptr ? -1 : static_cast<int32_t>(static_cast<const char*>(at) - r.line);
}

// Makes line[at] current as the calls of nextChar up to it would: each drops
// the marks below its index, and the marks fall towards the newest.
void skipTo(SourceReader& r, int32_t at) {
  while (r.markCount > 0 && r.marks[r.markCount - 1] < at) --r.markCount;
  r.current = r.line[at];
  r.position = at + 1 >= r.lineLength ? -1 : at + 1;
}

// The digits of base from current on, and their value, in one pass when
// they end inside the buffer; false, with nothing taken, when they don't.
// digitOf gives a character's value, or base or more for a non-digit, so one
// test per character both checks and values it.
template <class DigitOf>
bool takeDigits(SourceReader& r, DigitOf digitOf, uint32_t base, uint32_t& value) {
  if (r.isOpen != 1 || r.position == -1) return false;
  uint32_t v = digitOf(r.current);
  for (int32_t i = r.position; i < r.lineLength; ++i) {
    uint32_t d = digitOf(r.line[i]);
    if (d >= base) {
      value = v;
      skipTo(r, i);
      return true;
    }
    v = v * base + d;
  }
  return false;
}

// '0' to '9' are the only decimal digits (and "0" and "1" the only bits), so
// a subtraction values them; any other byte comes out as 10 or more.
uint32_t decimalOf(char c) { return static_cast<uint32_t>(static_cast<unsigned char>(c)) - '0'; }
uint32_t hexDigitOf(char c) { return hexOf(c); }

}  // namespace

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
  if (current == '\0') {
    target.type = TOK_EOF;
    return ERR_NONE;
  }

  int32_t cls = classOf(current);
  switch (cls) {
    case TOK_DIV:
      consume();
      if (current == '*') return scanBlockComment();
      if (current == '/') {
        scanLineComment();
        return ERR_NONE;
      }
      target.type = TOK_DIV;
      return ERR_NONE;
    case TOK_AND:
      consume();
      target.type = current == '&' ? (consume(), TOK_LAND) : TOK_AND;
      return ERR_NONE;
    case TOK_OR:
      consume();
      target.type = current == '|' ? (consume(), TOK_LOR) : TOK_OR;
      return ERR_NONE;
    case TOK_NOT:
      consume();
      target.type = current == '=' ? (consume(), TOK_NE) : TOK_NOT;
      return ERR_NONE;
    case TOK_LT:
      consume();
      if (current == '<') {
        consume();
        target.type = TOK_SHL;
      } else if (current == '=') {
        consume();
        target.type = TOK_LE;
      } else {
        target.type = TOK_LT;
      }
      return ERR_NONE;
    case TOK_GT:
      consume();
      if (current == '=') {
        consume();
        target.type = TOK_GE;
      } else if (current == '>') {
        consume();
        target.type = TOK_SHR;
      } else {
        target.type = TOK_GT;
      }
      return ERR_NONE;
    case TOK_ASSIGN:
      consume();
      target.type = current == '=' ? (consume(), TOK_EQ) : TOK_ASSIGN;
      return ERR_NONE;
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

// "/*" ... "*/": after a star the next character is always consumed, so the
// stars pair off and only a slash after an odd run of stars ends the comment.
ErrorCode SourceReader::scanBlockComment() {
  for (;;) {
    int32_t star = runTo(*this, '*');
    if (star >= 0) {
      skipTo(*this, star);
    } else {
      consume();
      if (current == '\0') return ERR_BAD_COMMENT;
      if (current != '*') continue;
    }
    consume();
    if (current == '/') {
      consume();
      token->type = TOK_COMMENT;
      return ERR_NONE;
    }
    if (current == '\0') return ERR_BAD_COMMENT;
  }
}

// "//" or ";" up to the line feed, which stays for the next scan.
void SourceReader::scanLineComment() {
  int32_t end = runTo(*this, '\n');
  if (end >= 0) skipTo(*this, end);
  while (current != '\n' && current != '\0') consume();
  token->type = TOK_COMMENT;
}

// name := name-char { name-char | digit }; leaves TOK_NONE when too long
void SourceReader::scanName() {
  int32_t count = 0;
  int32_t end = runEnd(*this, isNameChar);
  if (end >= 0) {
    count = end - position + 1;  // current and the run after it
    int32_t kept = count < kMaxNameLength + 1 ? count : kMaxNameLength + 1;
    std::memcpy(token->text, line + position - 1, static_cast<size_t>(kept));
    skipTo(*this, end);
  }
  while (isNameChar(current)) {
    if (count < kMaxNameLength + 1) token->text[count] = current;
    ++count;
    consume();
  }
  if (count > kMaxNameLength) {
    token->text[0] = '\0';
    return;
  }
  token->text[count] = '\0';
  token->type = TOK_IDENT;
}

// number := "0b" bits | "0x" hex-digits | "0d" digits | digits
ErrorCode SourceReader::scanNumber() {
  uint32_t value = 0;
  if (current == '0') {
    consume();
    if (current == 'b') {
      consume();
      if (current != '0' && current != '1') return ERR_BAD_NUMBER;
      takeDigits(*this, decimalOf, 2, value);
      while (current == '0' || current == '1') {
        value = value * 2 + static_cast<uint32_t>(current - '0');
        consume();
      }
      token->value = static_cast<int32_t>(value);
      return ERR_NONE;
    }
    if (current == 'x') {
      consume();
      if (hexOf(current) == kNoHexDigit) return ERR_BAD_NUMBER;
      takeDigits(*this, hexDigitOf, 16, value);
      while (hexOf(current) != kNoHexDigit) {
        value = value * 16 + hexOf(current);
        consume();
      }
      token->value = static_cast<int32_t>(value);
      return ERR_NONE;
    }
    if (current == 'd') {
      consume();
      if (!isDigit(current)) return ERR_BAD_NUMBER;
      scanDecimal();
      return ERR_NONE;
    }
    if (isDigit(current)) {
      scanDecimal();
      return ERR_NONE;
    }
    token->value = 0;
    return ERR_NONE;
  }
  scanDecimal();
  return ERR_NONE;
}

void SourceReader::scanDecimal() {
  uint32_t value = 0;
  takeDigits(*this, decimalOf, 10, value);
  while (isDigit(current)) {
    value = value * 10 + static_cast<uint32_t>(current - '0');
    consume();
  }
  token->value = static_cast<int32_t>(value);
}

// quoted := quote char { char } quote, on one line; a backslash escapes the
// character after it, which then never closes the string.
ErrorCode SourceReader::scanQuoted(char quote, ErrorCode error, int32_t stringType) {
  consume();
  if (current == quote || current == '\n' || current == '\0') return error;
  int32_t count = 0;
  while (current != quote) {
    char c = current;
    // Plain characters up to the next quote, backslash or line end at once.
    int32_t end = c == '\\' ? -1 : runEnd(*this, [quote](char k) {
      return k != quote && k != '\\' && k != '\n';
    });
    if (end >= 0) {
      int32_t n = end - position + 1;  // current and the run after it
      int32_t room = kMaxNameLength + 1 - count;  // what the text still keeps
      if (room > 0) {
        std::memcpy(token->text + count, line + position - 1,
                    static_cast<size_t>(n < room ? n : room));
      }
      count += n;
      skipTo(*this, end);
      if (current == '\0' || current == '\n') return error;
      continue;
    }
    if (c == '\\') {
      consume();
      if (position == -1) return ERR_BAD_ESCAPE;
      c = escapeChar(current);
    }
    if (count < kMaxNameLength + 1) token->text[count] = c;
    ++count;
    consume();
    if (current == '\0' || current == '\n') return error;
  }
  if (count > kMaxNameLength) return ERR_STRING_TOO_LONG;
  token->text[count] = '\0';  // an escaped NUL ends the text earlier
  consume();
  token->type = stringType;
  return ERR_NONE;
}

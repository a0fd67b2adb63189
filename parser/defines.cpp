// "#define NAME text": the name and the raw rest of its line go into the
// define table; the token stream splices the text in wherever the name is
// used. The body scanner drops leading blanks and comments, copies quoted
// parts unchanged, joins a line ended by a backslash to the next, and
// refuses "#" so that no directive can hide in a define.
#include <cstring>

#include "core/conversion.h"
#include "core/converter.h"
#include "core/text.h"
#include "lexer/char_tables.h"
#include "lexer/token_codes.h"
#include "parser/keywords.h"

namespace {

constexpr int32_t kMaxDefineName = kDefineNameSize - 2;  // 63 characters
constexpr int32_t kMaxDefineText = kDefineTextSize - 2;  // 1023 characters

// Collects a define body into token.text, starting at reader.current.
class DefineBodyScanner {
 public:
  DefineBodyScanner(SourceReader& reader, Token& token) : reader(reader), text(token.text) {}

  ErrorCode run();

 private:
  void advance() { reader.nextChar(); }
  char current() const { return reader.current; }
  bool append(char c) {
    if (length >= kMaxDefineText) return false;
    text[length++] = c;
    text[length] = '\0';
    return true;
  }
  ErrorCode copyQuoted(char quote);

  SourceReader& reader;
  char* text;
  int32_t length = 0;
};

ErrorCode DefineBodyScanner::run() {
  text[0] = '\0';
  while (current() == ' ' || current() == '\t') advance();
  for (;;) {
    char ch = current();
    switch (classOf(ch)) {
      case TOK_EOF:  // NUL ends the source; Ctrl-Z stays for the token stream
        return ERR_NONE;
      case TOK_LF:
        advance();
        return ERR_NONE;
      case TOK_DIV:
        advance();
        if (current() == '*') {
          if (!reader.passBlockComment()) return ERR_BAD_COMMENT;
        } else if (current() == '/') {
          while (current() != '\n' && current() != '\0') advance();
        } else if (!append('/')) {
          return ERR_DEFINE_TOO_LONG;
        }
        continue;
      case TOK_SEMICOLON:
        while (current() != '\n' && current() != '\0') advance();
        continue;
      case TOK_SQUOTE:
      case TOK_DQUOTE: {
        ErrorCode e = copyQuoted(ch);
        if (e != ERR_NONE) return e;
        continue;
      }
      default:
        break;
    }
    if (ch == '#') return ERR_HASH_IN_DEFINE;
    if (ch == '\\') {
      advance();
      if (current() != '\n') return ERR_BAD_ESCAPE;
      advance();
      continue;
    }
    if (!append(ch)) return ERR_DEFINE_TOO_LONG;
    advance();
  }
}

// Every byte up to the same quote is copied as it is; a backslash has no
// effect here, and the quote must come before the end of the line.
ErrorCode DefineBodyScanner::copyQuoted(char quote) {
  if (!append(quote)) return ERR_DEFINE_TOO_LONG;
  do {
    advance();
    if (current() == '\0' || current() == '\n') return ERR_CONSTANT_CONTINUES;
    if (!append(current())) return ERR_DEFINE_TOO_LONG;
  } while (current() != quote);
  advance();
  return ERR_NONE;
}

}  // namespace

ErrorCode scanDefineBody(SourceReader& reader, Token& token) {
  return DefineBodyScanner(reader, token).run();
}

// define := "#define" name text
ErrorCode Converter::defineStatement() {
  ErrorCode e = nextToken(false);
  if (e != ERR_NONE) return e;
  if (token.type != TOK_NAME) return fail(ERR_SYNTAX, CAUSE_DEFINE_NAME);
  if (std::strlen(token.text) > kMaxDefineName) {
    return fail(ERR_DEFINE_TOO_LONG, CAUSE_DEFINE_NAME_LONG);
  }
  char name[kDefineNameSize];
  copyText(name, token.text);
  e = scanDefineBody(readers[includeDepth], token);
  if (e != ERR_NONE) return reportCutLine(readers[includeDepth], fail(e, CAUSE_DEFINE_TEXT));
  e = addDefine(name, token.text);
  if (e != ERR_NONE) return e;
  return nextToken(true);
}

// Each define is read as the name and the text of a "#define" line would
// be: the name scanned as one token, which must be a name of its own (no
// keyword, blanks around it aside), the text by the body scanner. Either is
// read from a reader of its own text: reader 0, before the script opens on
// it. A text is one body: one that a line end or a Ctrl-Z would end
// before its own end is refused, as what follows would be no part of it.
ErrorCode Converter::seedDefines(const CommandDefine* seeds, int32_t count) {
  SourceReader& reader = readers[0];
  ErrorCode e = ERR_NONE;
  for (int32_t i = 0; seeds != nullptr && i < count && e == ERR_NONE; ++i) {
    copyText(errorFile, kCommandLineFile);
    errorLine = i + 1;
    error.fileDepth = -1;
    e = seedDefine(reader, seeds[i]);
    reader.close();
  }
  if (e != ERR_NONE) error.column = 0;
  return e;
}

ErrorCode Converter::seedDefine(SourceReader& reader, const CommandDefine& seed) {
  if (reader.openText(seed.name) == 0) return ERR_UNKNOWN;
  ErrorCode e = reader.scanToken(token);
  if (e != ERR_NONE) return e;
  while (reader.current == ' ' || reader.current == '\t') reader.nextChar();
  if (token.type != TOK_IDENT || findKeyword(token.text) >= 0 || reader.current != '\0') {
    return fail(ERR_SYNTAX, CAUSE_COMMAND_DEFINE_NAME);
  }
  if (std::strlen(token.text) > kMaxDefineName) {
    return fail(ERR_DEFINE_TOO_LONG, CAUSE_DEFINE_NAME_LONG);
  }
  char name[kDefineNameSize];
  copyText(name, token.text);
  // Longer than the reader's line, it would be cut; as long as that, it
  // is longer than a define's text may be.
  if (std::strlen(seed.text) > kMaxDefineText) return fail(ERR_DEFINE_TOO_LONG, CAUSE_DEFINE_TEXT);
  if (reader.openText(seed.text) == 0) return ERR_UNKNOWN;
  e = scanDefineBody(reader, token);
  if (e != ERR_NONE) return fail(e, CAUSE_DEFINE_TEXT);
  if (reader.current != '\0') return fail(ERR_SYNTAX, CAUSE_COMMAND_DEFINE_LINE_END);
  return addDefine(name, token.text);
}

ErrorCode Converter::addDefine(const char* name, const char* text) {
  if (defineCount >= kMaxDefines) return ERR_TOO_MANY_DEFINES;
  if (findDefine(name) >= 0) return ERR_DEFINE_EXISTS;
  int32_t nameAt = defineTexts.append(name, kDefineNameSize);
  int32_t textAt = defineTexts.append(text, kDefineTextSize);
  if (nameAt < 0 || textAt < 0) return ERR_TOO_MANY_DEFINES;
  defines[defineCount] = {nameAt, textAt};
  defineValues[defineCount].state = DefineValue::kUnknown;
  ++defineCount;
  return ERR_NONE;
}

// The first row with the name, as a walk from row 0 would find it; the
// index finds it without the walk.
int32_t Converter::findDefine(const char* name) const {
  return defineIndex.find(name, defineRows());
}

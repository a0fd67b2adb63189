// "#define NAME text": the name and the raw rest of its line go into the
// define table; the token stream splices the text in wherever the name is
// used. The body scanner drops leading blanks and comments, copies quoted
// parts unchanged, joins a line ended by a backslash to the next, and
// refuses "#" so that no directive can hide in a define. It also looks for
// the traps of the text where it is written: a second byte 0x5C at the end
// of the line, which joins the next line to the text, and the escapes of
// the strings in it, which the lexer meets only where the define is used.
#include <cstring>

#include "core/conversion.h"
#include "core/conversion_recorder.h"
#include "core/converter.h"
#include "core/text.h"
#include "lexer/char_tables.h"
#include "lexer/string_traps.h"
#include "lexer/token_codes.h"
#include "parser/keywords.h"

namespace {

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
  ErrorCode noteJoinedLine(int32_t backslash);
  ErrorCode noteQuotedTraps(int32_t open, int32_t close);
  ErrorCode noteTrap(WarningCode code, ErrorCause cause, int32_t at);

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
      case TOK_DIV:  // RULE comment-open: also in lexer/lexical_rules.h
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
      // A character's second byte 0x5C here joins the next line to the
      // text (the string-escape rule is the lexer's, lexer/lexer.cpp).
      int32_t backslash = reader.currentIndex() - 1;
      if (backslash > 0 && isLeadByte(static_cast<unsigned char>(reader.line[backslash - 1]))) {
        ErrorCode e = noteJoinedLine(backslash);
        if (e != ERR_NONE) return e;
      }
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
  int32_t open = reader.currentIndex();
  bool escapes = false;
  do {
    advance();
    if (current() == '\0' || current() == '\n') return ERR_CONSTANT_CONTINUES;
    if (!append(current())) return ERR_DEFINE_TOO_LONG;
    escapes = escapes || current() == '\\';
  } while (current() != quote);
  if (escapes) {
    ErrorCode e = noteQuotedTraps(open, reader.currentIndex());
    if (e != ERR_NONE) return e;
  }
  advance();
  return ERR_NONE;
}

// The escapes of the quoted text line[open, close], as the lexer will read
// it where the define is used.
ErrorCode DefineBodyScanner::noteQuotedTraps(int32_t open, int32_t close) {
  const char* line = reader.line;
  for (int32_t i = open + 1; i < close; ++i) {
    if (line[i] != '\\') continue;
    EscapeTrap trap = escapeTrapAt(line, open, i, close + 1);
    if (trap == EscapeTrap::kBackslashByte) {
      if (readsAsUtf8(reader.source.lastLineText(), reader.source.lastLineLength)) return ERR_NONE;
      ErrorCode e = noteTrap(WARN_BACKSLASH_BYTE, CAUSE_NONE, i - 1);
      if (e != ERR_NONE) return e;
    } else if (trap == EscapeTrap::kUnknownEscape) {
      ErrorCode e = noteTrap(WARN_UNKNOWN_ESCAPE, CAUSE_NONE, i);
      if (e != ERR_NONE) return e;
    }
    ++i;  // the escaped character
  }
  return ERR_NONE;
}

// The backslash at line[backslash] ends the line: a trap when it is a
// character's second byte, read from where the line's written bytes begin.
ErrorCode DefineBodyScanner::noteJoinedLine(int32_t backslash) {
  const SourceReader::LineMap& map = reader.lineMap;
  int32_t from = map.spliced != 0 ? map.lineLength - map.verbatim : 0;
  if (!isSecondByte(reader.line, from, backslash)) return ERR_NONE;
  if (readsAsUtf8(reader.source.lastLineText(), reader.source.lastLineLength)) return ERR_NONE;
  return noteTrap(WARN_BACKSLASH_BYTE, CAUSE_DEFINE_LINE_END, backslash - 1);
}

ErrorCode DefineBodyScanner::noteTrap(WarningCode code, ErrorCause cause, int32_t at) {
  CompileWarning warning;
  warning.code = code;
  warning.cause = cause;
  warning.line = reader.lineCount;
  warning.column = reader.columnAt(at);
  warning.length = 2;
  warning.lineText = reader.source.lastLineText();
  warning.lineLength = reader.source.lastLineLength;
  warning.joinedLine = reader.lineCount + 1;
  return reportTrap(warning);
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
  NamePlace at{};
  if (recorder != nullptr) at = tokenPlace();
  SourceReader& reader = readers[includeDepth];
  e = scanDefineBody(reader, token);
  if (e != ERR_NONE) return reportCutLine(reader, fail(e, CAUSE_DEFINE_TEXT));
  e = addDefine(name, token.text);
  if (e != ERR_NONE) return e;
  if (recorder != nullptr) {
    // The body ends at its line feed, which the scan consumed, unless the
    // input ended first.
    int32_t lastLine = classOf(reader.current) == TOK_EOF ? reader.lineCount : reader.lineCount - 1;
    recorder->defineAdded(name, token.text, at, lastLine);
  }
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
    seedingDefine = i + 1;
    e = seedDefine(reader, seeds[i]);
    reader.close();
  }
  seedingDefine = 0;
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

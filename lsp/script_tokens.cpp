/*
 * Cuts a file or a text into tokens with their places, by driving a SourceReader one scan at a
 * time. A caller opens an input, may pass over its beginning with skipTo, then calls next until it
 * returns false.
 */
#include "lsp/script_tokens.h"

#include <cstring>

#include "input/source_reader.h"
#include "lexer/token_codes.h"

namespace {

bool before(int32_t line1, int32_t column1, int32_t line2, int32_t column2) {
  return line1 < line2 || (line1 == line2 && column1 < column2);
}

}  // namespace

ScriptLexer::ScriptLexer() : reader_(std::make_unique<SourceReader>()) {}

ScriptLexer::~ScriptLexer() = default;

bool ScriptLexer::open(const std::string& file) { return reader_->open(file.c_str()) == 1; }

bool ScriptLexer::openText(const std::string& text) { return reader_->openText(text.c_str()) == 1; }

// The current character is line[position - 1], or the line's last one when
// position is -1; at the end of the input it lies past the last line.
void ScriptLexer::place(int32_t& line, int32_t& column) const {
  const SourceReader& r = *reader_;
  line = r.lineCount;
  if (r.position != -1) {
    column = r.position;
  } else {
    column = r.lineMap.lineLength + (r.current == '\0' ? 1 : 0);
  }
}

// Goes by whole lines first, then by characters within the line. The test of atLine ends the
// second loop when column lies beyond the line's end.
void ScriptLexer::skipTo(int32_t line, int32_t column) {
  SourceReader& r = *reader_;
  while (r.lineCount < line && r.current != '\0') {
    r.skipTo('\n');
    r.nextChar();
  }
  int32_t atLine;
  int32_t atColumn;
  place(atLine, atColumn);
  while (r.current != '\0' && atLine == line && atColumn < column) {
    r.nextChar();
    place(atLine, atColumn);
  }
}

bool ScriptLexer::next(ScriptToken& token) {
  SourceReader& r = *reader_;
  Token scanned;
  for (;;) {
    // Taken before the scan, which may end on a later line, as with a comment over several lines.
    int32_t line = r.lineCount;
    if (r.scanToken(scanned) != ERR_NONE) {
      r.skipTo('\n');
      continue;
    }
    if (scanned.type == TOK_EOF) return false;
    if (scanned.type == TOK_EOL) continue;
    token.type = scanned.type;
    token.line = line;
    token.column = r.columnOfToken(line, false);
    place(token.endLine, token.endColumn);
    token.value = scanned.value;
    token.text.assign(scanned.text, std::strlen(scanned.text));
    return true;
  }
}

// A name of three bytes at column 5 ends at column 8: columns 5, 6 and 7 are held, 8 is not.
bool holds(const ScriptToken& token, int32_t line, int32_t column) {
  return !before(line, column, token.line, token.column) &&
         before(line, column, token.endLine, token.endColumn);
}

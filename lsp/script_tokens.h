// A file's tokens as the compiler's own lexer cuts them (SourceReader's
// scanToken), with where each begins and ends in the file as written: for
// what the recorder does not tell, such as the number or the string under
// the editor's cursor, the comment it stands in, or the names inside a
// define's text, which the compiler reads only where the define is used.
//
// Nothing is replaced: a define's name is a name here. A file is read as
// the compiler reads it, through the overlay, from a place where the
// compiler itself began a token (the start of the file, or a statement's
// or a name's place), so the lexer is never inside a comment it did not
// see open. A scan that fails goes on at the next line, as the rest of the
// file is still worth reading.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

class SourceReader;

struct ScriptToken {
  int32_t type = 0;  // the lexer's code: TOK_NUMBER, TOK_DSTRING, TOK_IDENT, TOK_COMMENT, ...
  int32_t line = 0;  // where its first byte stands, the column 1-based
  int32_t column = 0;
  int32_t endLine = 0;  // just past its last byte
  int32_t endColumn = 0;
  int32_t value = 0;  // a number's
  std::string text;   // a name as written, a string's bytes after its escapes
};

class ScriptLexer {
 public:
  ScriptLexer();
  ~ScriptLexer();
  ScriptLexer(const ScriptLexer&) = delete;
  ScriptLexer& operator=(const ScriptLexer&) = delete;

  /// Reads the file (code page 932 path) from its start; false when it
  /// can't be read.
  bool open(const std::string& file);
  /// Reads text, a line of the program's own, as the file's whole text.
  bool openText(const std::string& text);
  /// Passes over everything before line and column, which must not lie
  /// behind the place read so far.
  void skipTo(int32_t line, int32_t column);
  /// The next token that is no line end; false at the end of the input.
  bool next(ScriptToken& token);

 private:
  void place(int32_t& line, int32_t& column) const;

  std::unique_ptr<SourceReader> reader_;
};

/// Whether the place lies inside the token (from its first byte up to, not
/// including, its end).
bool holds(const ScriptToken& token, int32_t line, int32_t column);

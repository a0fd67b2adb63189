// The character reader: one script file delivered a character at a time,
// with define replacement spliced into the current line.
//
// The reader keeps the current line in a fixed buffer and the current
// character as the scanners' one-character lookahead. splice() rebuilds the
// line as a replacement text followed by the rest of the line from the
// current character on, and records a replacement mark just past the text;
// the number of live marks is how deeply replacements nest at the read
// position, which the token stream bounds to refuse recursive defines.
#pragma once
#include <cstdint>

#include "core/error_codes.h"
#include "input/text_file.h"
#include "lexer/token.h"

constexpr int32_t kLineSize = 1024;   // a line holds at most 1023 characters
constexpr int32_t kMaxMarks = 2048;   // as many as there can be defines

enum SpliceResult : int32_t {
  SPLICE_REFUSED = 0,   // as many marks live as the limit allows
  SPLICE_DONE = 1,
  SPLICE_TOO_LONG = 2,  // the new line would not fit the line buffer
};

class SourceReader {
 public:
  SourceReader() = default;
  virtual ~SourceReader();
  SourceReader(const SourceReader&) = delete;
  SourceReader& operator=(const SourceReader&) = delete;

  // 1 when name was loaded (TextFile::load, with its budget), else 0.
  int32_t open(const char* name, int64_t budget = INT64_MAX);
  void close();
  inline char nextChar();
  int32_t splice(const char* text, int32_t limit);

  // The lexer (lexer/lexer.cpp).
  ErrorCode scanToken(Token& target);

  TextFile source;
  int32_t isOpen = 0;
  char current = '\0';
  int32_t position = -1;  // next index in line; -1: fetch a new line first, or closed
  int32_t lineLength = 0;
  int32_t lineCount = 0;  // 1-based number of the current character's line
  // The two buffers are not cleared on construction: nothing reads line
  // beyond lineLength or marks beyond markCount, and the sixteen readers of
  // the static Converter start as zero bytes anyway.
  char line[kLineSize];
  Token* token = nullptr;
  int32_t markCount = 0;
  int32_t marks[kMaxMarks];
  int32_t cutLine = 0;  // number of the first line that did not fit; 0: none

 private:
  void fetchLine();
  void consume() { nextChar(); }
  void scanName();
  ErrorCode scanNumber();
  void scanDecimal();
  ErrorCode scanQuoted(char quote, ErrorCode error, int32_t stringType);
  ErrorCode scanBlockComment();
  void scanLineComment();
};

// A closed reader always has position -1 (close sets it), so the common
// case, a character left in the line, costs one test before the marks.
inline char SourceReader::nextChar() {
  if (position == -1) {
    if (isOpen == 0) return current = '\0';
    fetchLine();
    if (position == -1) return current = '\0';
  }
  while (markCount > 0 && marks[markCount - 1] < position) --markCount;
  char c = line[position];
  if (++position >= lineLength) position = -1;
  return current = c;
}

char escapeChar(char c);

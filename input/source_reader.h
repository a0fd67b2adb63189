// The character reader: one script file delivered a character at a time,
// with define replacement spliced into the current line.
//
// The reader keeps the current line and the current character as the
// scanners' one-character lookahead. A line is read where it lies in the
// loaded file; splice() rebuilds it in the reader's own buffer as a
// replacement text followed by the rest of the line from the current
// character on, and records a replacement mark just past the text. The
// number of live marks is how deeply replacements nest at the read
// position, which the token stream bounds to refuse recursive defines; the
// next line is read in the file again.
#pragma once
#include <cstdint>
#include <cstring>

#include "core/error_codes.h"
#include "input/text_file.h"
#include "lexer/token.h"

struct CompileWarning;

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
  // 1 when text was loaded as the whole input (TextFile::loadText), else 0.
  int32_t openText(const char* text);
  void close();
  // Reads nothing more, as at the end of the input, but keeps the file's
  // text for the report of the conversion; close releases it.
  void stop() {
    isOpen = 0;
    position = -1;
  }
  inline char nextChar();
  // Takes a run of characters: the current one, which the caller has found
  // to begin the run, and those after it for which inRun is true. Each
  // stretch of the run, as it lies in the buffer, goes to piece(from,
  // count); usually the run is one stretch. The first character after the
  // run becomes current, exactly as calls of nextChar would have left the
  // reader; a run that reaches the end of the buffer goes on into the next
  // line, and ends at the end of the input whatever inRun says of a NUL.
  template <class InRun, class Piece>
  inline void takeRun(InRun inRun, Piece piece);
  // Makes the first stop from the current character on current, or the end
  // of the input: takeRun for the run of every other character, found by
  // the C library's byte search, which passes long runs many bytes at once.
  inline void skipTo(char stop);
  // The current character and the characters after it in the line buffer,
  // [from, end), for a scan that reads the buffer straight; false at the end
  // of the input, where the current character lies in no buffer.
  inline bool lineRest(const char*& from, const char*& end) const;
  // Makes line[at] current, as calls of nextChar would have left the reader.
  inline void moveTo(int32_t at);
  // Consumes the characters up to and including the one at `at` in the line
  // buffer: the one after it becomes current, from the next line when `at`
  // is the last of this one.
  void takeThrough(const char* at) {
    moveTo(static_cast<int32_t>(at - line));
    nextChar();
  }
  SpliceResult splice(const char* text, int32_t limit);

  // The 1-based byte column, in the line as written, of the token that the
  // last scan began at tokenLine (the line count before that scan); for a
  // token that a replacement put into the line, the column of the name
  // that was replaced. endOfInput: that token is the end of the input. 0
  // when the line is no longer known (input/source_column.cpp).
  int32_t columnOfToken(int32_t tokenLine, bool endOfInput) const;
  // Whether that token came out of replacement text, whose column is then
  // that of the name replaced.
  bool tokenReplaced(int32_t tokenLine) const;
  // The column, in the line as written, of the byte at index of the line
  // buffer.
  int32_t columnAt(int32_t index) const;
  // The index of the current character in the line buffer (while it lies
  // in one: not at the end of the input).
  int32_t currentIndex() const { return position == -1 ? lineMap.lineLength - 1 : position - 1; }

  // The text ended at a NUL byte or a Ctrl-Z, the end of input is current;
  // then textAfterEnd fills warning when text that is not read follows
  // (more than blanks and line ends) (input/source_reader.cpp).
  bool endedEarly() const { return current == '\x1A' || source.textEnd < source.length; }
  bool textAfterEnd(CompileWarning& warning) const;
  // The lexer (lexer/lexer.cpp).
  ErrorCode scanToken(Token& target);
  // Passes the rest of a block comment, whose "/*" has its star current;
  // false when the input ends first.
  bool passBlockComment();

  // How the buffer maps to the line as written (input/source_column.cpp).
  // A splice keeps the rest of the line after the replaced name as it was,
  // so the buffer's last `verbatim` bytes are always the written line's
  // last bytes; before them lies replacement text, which stands at the
  // outermost replaced name, replacedFromEnd bytes before the buffer's end
  // at the time of its splice. All bytes are verbatim until a splice.
  struct LineMap {
    int32_t lineLength;  // characters in the buffer
    int32_t writtenLength;
    int32_t verbatim;
    int32_t replacedFromEnd;
    int32_t endAdjust;  // 1 once a line feed stands past a line that had none
    // 1 once a replacement went into the line; the other counts can't tell:
    // after a splice at the end of a one-byte line without a line feed, the
    // one verbatim byte is as many as the line had.
    int32_t spliced;
  };

  // The fields that construction sets come first, then the loaded file,
  // whose own fields come before its handle's name buffers, then the
  // buffers: construction touches only the first bytes of a reader.
  int32_t isOpen = 0;
  char current = '\0';
  int32_t position = -1;  // next index in line; -1: fetch a new line first, or closed
  LineMap lineMap = {};   // of the current line
  int32_t lineCount = 0;  // 1-based number of the current character's line
  // The current line: in the loaded file, or in lineBuffer while a
  // replacement was spliced into it.
  const char* line = lineBuffer;
  Token* token = nullptr;
  int32_t markCount = 0;
  int32_t cutLine = 0;  // number of the first line that did not fit; 0: none

  // Where the last scanned token began, kept so that an error can name its
  // column: position at its first character, as the scan found it.
  int32_t tokenStart = -1;
  // The length of the name that the last scan of a name put into the token.
  int32_t nameLength = 0;
  // The length of the line before the current one, for a token that was
  // that line's line feed.
  int32_t previousLength = 0;
  // The map of the last spliced line that was left, and that line's number.
  LineMap leftMap = {};
  int32_t leftLine = 0;

  TextFile source;
  // The two buffers are not cleared on construction: nothing reads
  // lineBuffer beyond its length or marks beyond markCount, and the sixteen
  // readers of the static Converter start as zero bytes anyway.
  char lineBuffer[kLineSize];
  int32_t marks[kMaxMarks];

 private:
  void start();
  void fetchLine();
  LineMap mapOf(int32_t lineNumber) const;
  bool tokenIndex(int32_t tokenLine, bool endOfInput, int32_t& index) const;
  void consume() { nextChar(); }
  void scanName();
  ErrorCode scanNumber();
  void scanDecimal();
  ErrorCode scanQuoted(char quote, ErrorCode error, int32_t stringType);
  ErrorCode takeOperator(int32_t single);
  void scanLineComment();
  ErrorCode noteEscapeTrap();  // lexer/string_traps.cpp
};

// Tells the conversion of a trap found in the reader's file, the one read
// now (core/warnings.cpp); an error only when warnings are errors.
ErrorCode reportTrap(CompileWarning& warning);

// Makes line[at] current. A mark lies just past a replacement text, so the
// marks below the new position have been read past: they fall, from the
// newest towards the oldest.
inline void SourceReader::moveTo(int32_t at) {
  while (markCount > 0 && marks[markCount - 1] < at) --markCount;
  current = line[at];
  position = at + 1 >= lineMap.lineLength ? -1 : at + 1;
}

// A closed reader always has position -1 (close sets it), so the common
// case, a character left in the line, costs one test before the marks.
inline char SourceReader::nextChar() {
  if (position == -1) {
    if (isOpen == 0) return current = '\0';
    fetchLine();
    if (position == -1) return current = '\0';
  }
  moveTo(position);
  return current;
}

// While a line is in the buffer, current is line[position - 1] and the
// characters after it are line[position] up to line[lineLength - 1]; the
// run is followed there without nextChar's tests for every character.
template <class InRun, class Piece>
inline void SourceReader::takeRun(InRun inRun, Piece piece) {
  for (;;) {
    if (position == -1) {  // current is the buffer's last character
      piece(&current, 1);
    } else {
      const char* from = line + position - 1;
      const char* end = line + lineMap.lineLength;
      const char* p = from + 1;
      while (p < end && inRun(*p)) ++p;
      piece(from, static_cast<int32_t>(p - from));
      if (p < end) {
        moveTo(static_cast<int32_t>(p - line));
        return;
      }
      moveTo(lineMap.lineLength - 1);
    }
    nextChar();
    if (current == '\0' || !inRun(current)) return;
  }
}

// With a line in the buffer the current character is line[position - 1],
// or its last character when position is -1; only the end of the input
// leaves a NUL current that lies in no buffer.
inline bool SourceReader::lineRest(const char*& from, const char*& end) const {
  if (current == '\0' || isOpen == 0) return false;
  from = line + (position == -1 ? lineMap.lineLength : position) - 1;
  end = line + lineMap.lineLength;
  return true;
}

inline void SourceReader::skipTo(char stop) {
  while (current != stop && current != '\0') {
    if (position == -1) {
      nextChar();
      continue;
    }
    size_t rest = static_cast<size_t>(lineMap.lineLength - position);
    const void* at = std::memchr(line + position, stop, rest);
    if (at != nullptr) {
      moveTo(static_cast<int32_t>(static_cast<const char*>(at) - line));
      return;
    }
    moveTo(lineMap.lineLength - 1);
    nextChar();
  }
}

char escapeChar(char c);

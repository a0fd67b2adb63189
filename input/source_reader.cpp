#include "input/source_reader.h"

#include <cstring>

#include "core/conversion.h"

SourceReader::~SourceReader() { close(); }

void SourceReader::start() {
  if (isOpen == 1) close();
  position = -1;
  lineCount = 0;
  markCount = 0;
  cutLine = 0;
  lineMap = {};
  leftLine = 0;
}

int32_t SourceReader::open(const char* name, int64_t budget) {
  start();
  isOpen = source.load(name, budget);
  if (isOpen == 1) nextChar();
  return isOpen;
}

int32_t SourceReader::openText(const char* text) {
  start();
  isOpen = source.loadText(text);
  if (isOpen == 1) nextChar();
  return isOpen;
}

// The line stays readable once its file is released, as an error's column
// may still look at it: a line that lies in the file moves to lineBuffer.
void SourceReader::close() {
  if (line != lineBuffer) {
    std::memcpy(lineBuffer, line, static_cast<size_t>(lineMap.lineLength));
    line = lineBuffer;
  }
  source.release();
  isOpen = 0;
  position = -1;
}

// Marks index the current line, so a new line drops them all. The first line
// that arrives cut is remembered; the token stream reports it.
void SourceReader::fetchLine() {
  int32_t n = source.takeLine(line, kLineSize);
  if (n <= 0) return;
  if (lineMap.spliced != 0) {  // the line being left was spliced
    leftMap = lineMap;
    leftLine = lineCount;
  }
  position = 0;
  previousLength = lineMap.lineLength;
  lineMap = {n, n, n, 0, 0, 0};  // every byte as written
  ++lineCount;
  markCount = 0;
  if (source.lastLineCut && cutLine == 0) cutLine = lineCount;
}

// RULE kept-value: also in parser/plain_defines.cpp (PlainDefines::takeValue
// and DefineTextSource), which rerun this splice's checks and leave the
// line map and the marks as its splices would for a define read as value.
SpliceResult SourceReader::splice(const char* text, int32_t limit) {
  if (markCount >= limit || markCount >= kMaxMarks) return SPLICE_REFUSED;
  int32_t n = static_cast<int32_t>(std::strlen(text));
  int32_t k = position - 1;  // index of the current character

  // What follows the text: the rest of the line from the current character
  // on, moved within the line itself; or, with the line used up, the current
  // character itself when the line ended without a line feed, else a blank
  // and a line feed.
  char tail[2];
  int32_t tailLength;
  int32_t tailVerbatim;  // how much of the tail is the written line's own
  int32_t nameFromEnd = lineMap.lineLength - tokenStart;  // where the replaced name began
  if (position != -1) {
    tailLength = lineMap.lineLength - k;
    tailVerbatim = tailLength;
  } else {
    if (tokenStart < 0) nameFromEnd = 0;  // a one-character name, the line's last byte
    if (current != '\n' && current != '\0') {
      tail[0] = current;
      tailLength = 1;
    } else {
      tail[0] = ' ';
      tail[1] = '\n';
      tailLength = 2;
    }
    tailVerbatim = 1;  // the line's last byte, or a line feed in place of its end
  }
  if (n + tailLength > kLineSize - 1) return SPLICE_TOO_LONG;

  // A name among the written bytes is the outermost one replaced, and the
  // tail after it is all that stays written; a name in replacement text
  // keeps both as they were.
  if (nameFromEnd < lineMap.verbatim) {
    lineMap.replacedFromEnd = nameFromEnd;
    lineMap.verbatim = tailVerbatim;
  }
  if (position != -1) {
    for (int32_t i = 0; i < markCount; ++i) marks[i] += n - k;
  } else if (current == '\0') {
    lineMap.endAdjust = 1;  // the line had no line feed: the one added stands past its end
  }
  marks[markCount++] = n;
  lineMap.spliced = 1;
  const char* from = position != -1 ? line + k : tail;
  std::memmove(lineBuffer + n, from, static_cast<size_t>(tailLength));
  std::memcpy(lineBuffer, text, static_cast<size_t>(n));
  lineMap.lineLength = n + tailLength;
  lineBuffer[lineMap.lineLength] = '\0';
  line = lineBuffer;
  position = 0;
  nextChar();
  return SPLICE_DONE;
}

// Where the byte that ended the text lies, and whether anything but blanks
// and line ends follows it: a Ctrl-Z is current, on the line last taken; a
// NUL ends the data, on that line or at the start of the next, which was
// then never counted.
bool SourceReader::textAfterEnd(CompileWarning& warning) const {
  const TextFile& file = source;
  bool counted = file.lineStart < file.textEnd;
  int32_t at;
  if (current == '\x1A') {
    warning.code = WARN_TEXT_AFTER_CTRL_Z;
    warning.line = lineCount;
    warning.column = columnAt(currentIndex());
    at = file.lineStart + warning.column - 1;
    counted = true;
  } else {
    warning.code = WARN_TEXT_AFTER_NUL;
    warning.line = counted ? lineCount : lineCount + 1;
    at = file.textEnd;
    warning.column = at - file.lineStart + 1;
  }
  warning.length = 1;
  warning.lineText = counted ? file.lastLineText() : "";
  warning.lineLength = counted ? file.lastLineLength : 0;
  warning.droppedBytes = file.length - at - 1;
  for (int32_t i = at + 1; i < file.length; ++i) {
    switch (file.data[i]) {
      case ' ': case '\t': case '\r': case '\n': case '\0': case '\x1A':
        continue;
      default:
        return true;
    }
  }
  return false;
}

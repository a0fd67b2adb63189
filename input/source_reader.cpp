#include "input/source_reader.h"

#include <cstring>

SourceReader::~SourceReader() { close(); }

int32_t SourceReader::open(const char* name, int64_t budget) {
  position = -1;
  lineCount = 0;
  markCount = 0;
  cutLine = 0;
  if (isOpen == 1) close();
  isOpen = source.load(name, budget);
  if (isOpen == 1) nextChar();
  return isOpen;
}

void SourceReader::close() {
  source.release();
  isOpen = 0;
  position = -1;
}

// Marks index the current line, so a new line drops them all. The first line
// that arrives cut is remembered; the token stream reports it.
void SourceReader::fetchLine() {
  int32_t n = source.takeLine(line, kLineSize);
  if (n <= 0) return;
  position = 0;
  lineLength = n;
  ++lineCount;
  markCount = 0;
  if (source.lastLineCut && cutLine == 0) cutLine = lineCount;
}

int32_t SourceReader::splice(const char* text, int32_t limit) {
  if (markCount >= limit || markCount >= kMaxMarks) return SPLICE_REFUSED;
  int32_t n = static_cast<int32_t>(std::strlen(text));
  int32_t k = position - 1;  // index of the current character

  // What follows the text: the rest of the line from the current character
  // on, moved within the line itself; or, with the line used up, the current
  // character itself when the line ended without a line feed, else a blank
  // and a line feed.
  char tail[2];
  int32_t tailLength;
  if (position != -1) {
    tailLength = lineLength - k;
  } else if (current != '\n' && current != '\0') {
    tail[0] = current;
    tailLength = 1;
  } else {
    tail[0] = ' ';
    tail[1] = '\n';
    tailLength = 2;
  }
  if (n + tailLength > kLineSize - 1) return SPLICE_TOO_LONG;

  if (position != -1) {
    for (int32_t i = 0; i < markCount; ++i) marks[i] += n - k;
  }
  marks[markCount++] = n;
  const char* from = position != -1 ? line + k : tail;
  std::memmove(lineBuffer + n, from, static_cast<size_t>(tailLength));
  std::memcpy(lineBuffer, text, static_cast<size_t>(n));
  lineLength = n + tailLength;
  lineBuffer[lineLength] = '\0';
  line = lineBuffer;
  position = 0;
  nextChar();
  return SPLICE_DONE;
}

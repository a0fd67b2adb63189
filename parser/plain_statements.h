// What the fast paths of statements (parser/plain_data.cpp,
// parser/plain_labels.cpp) share: the way from one statement to the next
// in the reader's line buffer.
#pragma once
#include "input/source_reader.h"
#include "lexer/plain_text.h"

// Whether p, a scan's result, is a separator before end.
inline bool isSeparatorAt(const char* p, const char* end) {
  return p != nullptr && p < end && (*p == ',' || *p == '\n');
}

// After a separator, from resume (the character after it) on: line ends,
// which are empty statements, pass with the blanks and comments that close
// on their line, reading on into the next line at the buffer's end. p is
// left at the next statement's first character, null at a comment that
// doesn't close in the stretch, or end; resume just after the last line
// end passed. False when the reader moved on to a line that the general
// path must read (a line cut, or no line left).
inline bool passToNextStatement(SourceReader& reader, const char*& resume, const char*& p,
                                const char*& end) {
  p = resume;
  for (;;) {
    if (p == end) {
      reader.takeThrough(end - 1);
      if (reader.cutLine != 0 || !reader.lineRest(resume, end)) return false;
      p = resume;
    }
    p = passBlanks(p, end);
    if (p == nullptr || p == end || *p != '\n') return true;
    resume = ++p;
  }
}

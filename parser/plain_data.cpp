// Plain data: the fused path of the commonest statement, a lone number
// followed by a separator (a comma or the line end).
//
// runStatement hands every statement that begins with a number here. While
// the script goes on as plain data, with blanks, comments that close on
// their line and empty lines between, the words are emitted straight from
// the reader's line buffer, without a token for every number and separator.
// Anything else hands back to the general path in one of two states, each
// exactly where the general path itself would stand: just after a number,
// the current token, for expressionStatement; or just after a separator,
// where nextToken reads on. The general path therefore sees, and reports,
// every error and every unusual token: an error's location is always the
// one nextToken recorded.
#include "core/converter.h"
#include "lexer/plain_text.h"

namespace {

bool isSeparator(const char* p, const char* end) {
  return p != nullptr && p < end && (*p == ',' || *p == '\n');
}

bool isDigit(char c) { return static_cast<uint32_t>(static_cast<unsigned char>(c)) - '0' < 10; }

}  // namespace

// statement := number separator, again and again
ErrorCode Converter::plainDataStatement() {
  SourceReader& reader = readers[includeDepth];
  const char* p;
  const char* end;
  if (!reader.lineRest(p, end)) return expressionStatement();
  const char* separator = passBlanks(p, end);
  if (!isSeparator(separator, end)) return expressionStatement();
  uint32_t value = static_cast<uint32_t>(token.value);
  for (;;) {
    // The number before separator is a statement of its own: its word, and
    // the separator consumed. An overflow is reported by the next step.
    emitWord(static_cast<int32_t>(value));
    if (overflowFlag == 1) {
      reader.takeThrough(separator);
      return nextToken(true);
    }
    // Just after the separator, at resume: line ends (empty statements)
    // pass, and the next statement is taken when it is a lone number and its
    // separator.
    const char* resume = separator + 1;
    p = resume;
    for (;;) {
      if (p == end) {
        reader.takeThrough(end - 1);
        if (reader.cutLine != 0 || !reader.lineRest(resume, end)) return nextToken(true);
        p = resume;
      }
      p = passBlanks(p, end);
      if (p == nullptr || p == end || *p != '\n') break;
      resume = ++p;
    }
    if (p != nullptr && p < end && isDigit(*p)) {
      const char* after = scanNumberText(p, end, value);
      if (after != nullptr) {
        separator = *after == ',' ? after : passBlanks(after, end);
        if (isSeparator(separator, end)) continue;
      }
    }
    // Anything else is read by the general path, from just after the
    // separator.
    reader.moveTo(static_cast<int32_t>(resume - reader.line));
    return nextToken(true);
  }
}

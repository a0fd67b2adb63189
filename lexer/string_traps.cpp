/*
 * Classifies an escape just read in a string and builds the warning for it. noteEscapeTrap works
 * from position, so it must run while that is still two past the backslash. escapeTrapAt names the
 * trap, using isSecondByte to pair bytes, and readsAsUtf8 can then withdraw a backslash-byte
 * result.
 */
#include "lexer/string_traps.h"

#include "core/conversion.h"
#include "input/source_reader.h"

namespace {

bool isLead(char c) { return isLeadByte(static_cast<unsigned char>(c)); }

}  // namespace

bool isSecondByte(const char* text, int32_t from, int32_t at) {
  int32_t leads = 0;
  // Lead bytes pair off from the left, so an odd run leaves one to claim text[at]: 95 5C gives 1,
  // true; 95 95 5C gives 2, false.
  for (int32_t i = at - 1; i >= from && isLead(text[i]); --i) ++leads;
  return leads % 2 == 1;
}

EscapeTrap escapeTrapAt(const char* text, int32_t open, int32_t backslash, int32_t end) {
  if (backslash + 1 >= end) return EscapeTrap::kNone;
  char escaped = text[backslash + 1];
  if (backslash > open + 1 && isLead(text[backslash - 1]) &&
      isSecondByte(text, open + 1, backslash)) {
    return escaped == '\\' ? EscapeTrap::kNone : EscapeTrap::kBackslashByte;
  }
  auto c = static_cast<unsigned char>(escaped);
  if (c >= 0x20 && c < 0x7F && !isKnownEscape(escaped)) return EscapeTrap::kUnknownEscape;
  return EscapeTrap::kNone;
}

bool readsAsUtf8(const char* text, int32_t length) {
  bool wide = false;
  for (int32_t i = 0; i < length;) {
    auto c = static_cast<unsigned char>(text[i]);
    int32_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // A stray continuation byte or a character cut off by the end rejects the whole text.
    if (n == 0 || i + n > length) return false;
    for (int32_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    wide = wide || n > 1;
    i += n;
  }
  return wide;
}

// The escape's backslash is line[position - 2], in the string whose quote
// began the token. A string that a define put into the line was looked at
// where the define is written (parser/defines.cpp).
ErrorCode SourceReader::noteEscapeTrap() {
  int32_t backslash = position - 2;
  int32_t open = tokenStart - 1;
  if (lineMap.spliced != 0 && open < lineMap.lineLength - lineMap.verbatim) return ERR_NONE;
  EscapeTrap trap = escapeTrapAt(line, open, backslash, lineMap.lineLength);
  if (trap == EscapeTrap::kNone) return ERR_NONE;
  const char* written = source.lastLineText();
  int32_t writtenLength = source.lastLineLength;
  bool wide = trap == EscapeTrap::kBackslashByte;
  // Only the byte trap depends on the encoding; an unknown escape is plain ASCII and is reported
  // either way.
  if (wide && readsAsUtf8(written, writtenLength)) return ERR_NONE;
  CompileWarning warning;
  warning.code = wide ? WARN_BACKSLASH_BYTE : WARN_UNKNOWN_ESCAPE;
  warning.line = lineCount;
  // A byte trap starts at the lead byte, so the two bytes marked are the whole character.
  warning.column = columnAt(wide ? backslash - 1 : backslash);
  warning.length = 2;
  warning.lineText = written;
  warning.lineLength = writtenLength;
  return reportTrap(warning);
}

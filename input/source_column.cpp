// Columns: where in the line as written a token stood. Only errors ask, so
// a scan keeps no more than the position at which its token began; a
// splice, which rebuilds the line around its replacement text, keeps how
// the new buffer maps back to the line it came from.
//
// After a splice the buffer is the replacement text followed by the rest of
// the old buffer from the character after the replaced name on. The text
// stands where the name stood, and the rest moves by a fixed amount; a
// splice inside earlier replacement text keeps the column of the outermost
// name, since only that name is written in the line.
#include "input/source_reader.h"

int32_t SourceReader::columnAt(int32_t index, int32_t lineNumber) const {
  if (splicedLine != lineNumber) return index + 1;
  if (index < replacedEnd) return replacedColumn;
  return index + shift + 1;
}

// Called by splice before it rebuilds the line with a text of textLength.
void SourceReader::noteSplice(int32_t textLength) {
  if (splicedLine != lineCount) {
    splicedLine = lineCount;
    replacedEnd = 0;
    shift = 0;
  }
  // The name began at the last scan's start; the character after it is
  // current, or the end of the line when the line is used up.
  int32_t nameAt = tokenStart > 0 ? tokenStart - 1 : lineLength - 1;
  bool lineUsedUp = position == -1;
  int32_t after = !lineUsedUp ? position - 1 : current == '\0' ? lineLength : lineLength - 1;
  if (nameAt >= replacedEnd) replacedColumn = nameAt + shift + 1;
  int32_t outerTextLeft = replacedEnd - after;
  replacedEnd = textLength + (outerTextLeft > 0 ? outerTextLeft : 0);
  // A used-up line ends in a blank and a line feed after the text; the line
  // feed stands where the line ended.
  bool blankAndLineFeed = lineUsedUp && (current == '\n' || current == '\0');
  shift += after - textLength - (blankAndLineFeed ? 1 : 0);
}

int32_t SourceReader::columnOfToken(int32_t tokenLine, bool endOfInput) const {
  if (tokenLine <= 0) return 0;
  int32_t index;
  if (tokenStart > 0) {
    index = tokenStart - 1;
  } else if (lineCount == tokenLine) {
    // The token began at the buffer's last character, or it is the end of
    // the input after the last line: at that line's end.
    bool past = endOfInput && current == '\0' && lineLength > 0 && line[lineLength - 1] != '\n';
    index = past ? lineLength : lineLength - 1;
  } else if (lineCount == tokenLine + 1) {
    index = previousLength - 1;  // the line feed of the line before
  } else {
    return 0;
  }
  return index >= 0 ? columnAt(index, tokenLine) : 0;
}

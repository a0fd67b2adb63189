// Columns: where in the line as written a token stood. Only errors ask, so
// a scan keeps no more than the position at which its token began, and a
// splice no more than what the buffer still holds of the written line.
//
// After splices the buffer is replacement text followed by the written
// line's own last bytes, so a byte among those stands as far from the end
// of the written line as it stands from the end of the buffer; a byte of
// the text stands at the name it replaced, the outermost one, since only
// that name is written in the line.
#include "input/source_reader.h"

namespace {

int32_t columnIn(const SourceReader::LineMap& map, int32_t index) {
  if (map.spliced == 0) return index + 1;
  if (index < map.lineLength - map.verbatim) return map.writtenLength - map.replacedFromEnd;
  return index + map.writtenLength - map.lineLength + map.endAdjust + 1;
}

}  // namespace

// The map of the line with that number: the current one, or the spliced
// line left last; any other line was never spliced.
SourceReader::LineMap SourceReader::mapOf(int32_t lineNumber) const {
  if (lineNumber == lineCount) return lineMap;
  if (lineNumber == leftLine) return leftMap;
  return {};
}

// The index in its line's buffer at which the token that the last scan
// began at tokenLine stands; false when that line is no longer known.
bool SourceReader::tokenIndex(int32_t tokenLine, bool endOfInput, int32_t& index) const {
  if (tokenLine <= 0) return false;
  if (tokenStart > 0) {
    index = tokenStart - 1;
  } else if (lineCount == tokenLine) {
    // The token began at the buffer's last character, or it is the end of
    // the input after the last line: at that line's end.
    int32_t length = lineMap.lineLength;
    bool past = endOfInput && current == '\0' && length > 0 && line[length - 1] != '\n';
    index = past ? length : length - 1;
  } else if (lineCount == tokenLine + 1) {
    // The line feed of the line before.
    index = (tokenLine == leftLine ? leftMap.lineLength : previousLength) - 1;
  } else {
    return false;
  }
  return index >= 0;
}

int32_t SourceReader::columnOfToken(int32_t tokenLine, bool endOfInput) const {
  int32_t index;
  return tokenIndex(tokenLine, endOfInput, index) ? columnIn(mapOf(tokenLine), index) : 0;
}

bool SourceReader::tokenReplaced(int32_t tokenLine) const {
  int32_t index;
  if (!tokenIndex(tokenLine, false, index)) return false;
  LineMap map = mapOf(tokenLine);
  return map.spliced != 0 && index < map.lineLength - map.verbatim;
}

int32_t SourceReader::columnAt(int32_t index) const { return columnIn(lineMap, index); }

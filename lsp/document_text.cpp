/*
 * Works out places in a code page 932 text by way of byte offsets: each lookup goes from a line
 * and column to an offset, or from an offset back, using two sorted tables of line starts.
 * Protocol positions need a walk along the line, because characters differ in bytes and in code
 * units, while the compiler's columns are plain byte arithmetic. The foreign characters, sorted by
 * offset, are read alongside the bytes. Bytes, foreign characters and tables must therefore agree,
 * so each change of the bytes ends with index().
 */
#include "lsp/document_text.h"

#include <algorithm>

#include "lsp/cp932_characters.h"

// Even an empty text needs its one line start: positionOf and scriptPlaceOf take the entry before
// the one upper_bound finds, and an empty table has none.
DocumentText::DocumentText() { index(); }

DocumentText DocumentText::fromEditor(const std::string& utf8) {
  Cp932Text converted = editorTextToCp932(utf8);
  DocumentText text;
  text.bytes_ = std::move(converted.bytes);
  text.foreign_ = std::move(converted.foreign);
  text.index();
  return text;
}

// The foreign list stays empty, so a "?" in a file counts as an ordinary character of one code
// unit.
DocumentText DocumentText::fromFile(std::string bytes) {
  DocumentText text;
  text.bytes_ = std::move(bytes);
  text.index();
  return text;
}

// Scanning single bytes can't mistake half a character for a line end, as the second byte of a
// two-byte character is never below 0x40. "a\r\nb\rc" gives the protocol the starts 0, 3 and 5,
// and the compiler 0 and 3.
void DocumentText::index() {
  lineStarts_.assign(1, 0);
  scriptLineStarts_.assign(1, 0);
  for (size_t i = 0; i < bytes_.size(); ++i) {
    char c = bytes_[i];
    if (c == '\n') {
      lineStarts_.push_back(i + 1);
      scriptLineStarts_.push_back(i + 1);
    } else if (c == '\r' && (i + 1 == bytes_.size() || bytes_[i + 1] != '\n')) {
      lineStarts_.push_back(i + 1);
    }
  }
}

// Where a protocol line's text ends, before its CR LF, LF or CR. The last
// line has none: a line end always begins another line.
size_t DocumentText::lineContentEnd(size_t line) const {
  size_t start = lineStarts_[line];
  if (line + 1 == lineStarts_.size()) return bytes_.size();
  size_t end = lineStarts_[line + 1];
  if (bytes_[end - 1] == '\n') {
    --end;
    // On a line that is only an LF, end has come down to start, and the byte before it belongs to
    // no part of this line; at offset 0 there is none to read.
    if (end > start && bytes_[end - 1] == '\r') --end;
  } else {
    --end;  // a lone CR
  }
  return end;
}

// The code units of the character at offset, and its length in bytes;
// foreign is the first foreign character at or after offset, and moves on
// past this one.
uint32_t DocumentText::unitsAt(size_t offset, size_t& length, size_t end,
                               std::vector<ForeignCharacter>::const_iterator& foreign) const {
  while (foreign != foreign_.end() && foreign->offset < offset) ++foreign;
  if (foreign != foreign_.end() && foreign->offset == offset) {
    length = 1;
    return foreign->units;
  }
  length = cp932CharacterLength(bytes_.data(), offset, end);
  return 1;
}

// With a two-byte character, a foreign "?" of two units and "b", character 3 walks 1 + 2 units and
// gives offset 3; character 2 stops in front of the "?" at offset 2.
size_t DocumentText::offsetOf(LspPosition position) const {
  if (position.line >= lineStarts_.size()) return bytes_.size();
  size_t at = lineStarts_[position.line];
  size_t end = lineContentEnd(position.line);
  auto foreign = std::lower_bound(
      foreign_.begin(), foreign_.end(), at,
      [](const ForeignCharacter& f, size_t offset) { return f.offset < offset; });
  uint32_t units = 0;
  while (at < end && units < position.character) {
    size_t length;
    uint32_t u = unitsAt(at, length, end, foreign);
    if (units + u > position.character) break;  // between a character's two units
    units += u;
    at += length;
  }
  return at;
}

LspPosition DocumentText::positionOf(size_t offset, bool roundUp) const {
  offset = std::min(offset, bytes_.size());
  size_t line = static_cast<size_t>(
      std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset) - lineStarts_.begin() - 1);
  size_t at = lineStarts_[line];
  size_t end = lineContentEnd(line);
  if (offset > end && roundUp) return {static_cast<uint32_t>(line + 1), 0};
  offset = std::min(offset, end);
  auto foreign = std::lower_bound(
      foreign_.begin(), foreign_.end(), at,
      [](const ForeignCharacter& f, size_t o) { return f.offset < o; });
  uint32_t units = 0;
  while (at < offset) {
    size_t length;
    uint32_t u = unitsAt(at, length, end, foreign);
    if (at + length > offset && !roundUp) break;  // inside this character
    units += u;
    at += length;
  }
  return {static_cast<uint32_t>(line), units};
}

size_t DocumentText::offsetOfScriptPlace(int32_t line, int32_t column) const {
  size_t index = line > 1 ? static_cast<size_t>(line) - 1 : 0;
  if (index >= scriptLineStarts_.size()) return bytes_.size();
  size_t start = scriptLineStarts_[index];
  size_t end = bytes_.size();
  if (index + 1 < scriptLineStarts_.size()) {
    end = scriptLineStarts_[index + 1] - 1;  // its line feed
    if (end > start && bytes_[end - 1] == '\r') --end;
  }
  if (column <= 1) return start;
  // The column counts bytes, so the result may fall inside a two-byte character; positionOf does
  // the rounding.
  return std::min(start + static_cast<size_t>(column) - 1, end);
}

void DocumentText::scriptPlaceOf(size_t offset, int32_t& line, int32_t& column) const {
  offset = std::min(offset, bytes_.size());
  size_t index = static_cast<size_t>(
      std::upper_bound(scriptLineStarts_.begin(), scriptLineStarts_.end(), offset) -
      scriptLineStarts_.begin() - 1);
  line = static_cast<int32_t>(index + 1);
  column = static_cast<int32_t>(offset - scriptLineStarts_[index] + 1);
}

bool DocumentText::replace(LspPosition from, LspPosition to, const std::string& utf8) {
  size_t begin = offsetOf(from);
  size_t end = offsetOf(to);
  // The offsets are compared, after both were brought inside the text, and nothing has been
  // changed yet.
  if (begin > end) return false;
  Cp932Text inserted = editorTextToCp932(utf8);

  // The foreign characters before the range stay, those inside it go, those
  // after it move by the change in length, and the inserted text's own come
  // in between.
  auto firstInside = std::lower_bound(
      foreign_.begin(), foreign_.end(), begin,
      [](const ForeignCharacter& f, size_t o) { return f.offset < o; });
  // When nothing is removed, both searches end at the same entry, and a foreign character at begin
  // itself moves behind the inserted text.
  auto firstAfter = std::lower_bound(
      firstInside, foreign_.end(), end,
      [](const ForeignCharacter& f, size_t o) { return f.offset < o; });
  std::vector<ForeignCharacter> foreign(foreign_.begin(), firstInside);
  for (ForeignCharacter f : inserted.foreign) {
    f.offset += begin;
    foreign.push_back(f);
  }
  for (auto it = firstAfter; it != foreign_.end(); ++it) {
    ForeignCharacter f = *it;
    // Subtracting end first can't wrap, since these offsets are at or past it. With bytes 4 to 6
    // replaced by 5 bytes, offset 8 becomes 8 - 6 + 4 + 5 = 11.
    f.offset = f.offset - end + begin + inserted.bytes.size();
    foreign.push_back(f);
  }
  foreign_ = std::move(foreign);
  bytes_.replace(begin, end - begin, inserted.bytes);
  // An edit can bring a CR and an LF together or part them, so the tables are built anew from the
  // new bytes.
  index();
  return true;
}

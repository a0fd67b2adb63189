// A script's text as the compiler reads it, code page 932 bytes, with the
// two ways of naming a place in it: the protocol's position (a line and a
// count of UTF-16 code units, both from 0) and the compiler's (a line and
// a byte column, both from 1).
//
// Lines are not the same for both. The protocol ends a line at CR LF, at
// LF and at a lone CR; the compiler ends one at LF alone (the CR of a CR LF
// is dropped, a lone CR is a character of the line). Both are kept as the
// offsets where lines begin, and every place is a byte offset in between.
//
// Characters are counted as an editor decodes the bytes
// (lsp/cp932_characters.h): one code unit each, whatever their length in
// bytes, except a foreign character (lsp/editor_text.h) beyond the basic
// plane, whose "?" counts the two code units the editor holds for it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "lsp/editor_text.h"

struct LspPosition {
  uint32_t line = 0;
  uint32_t character = 0;  // UTF-16 code units from the line's start
};

inline bool operator==(const LspPosition& a, const LspPosition& b) {
  return a.line == b.line && a.character == b.character;
}

class DocumentText {
 public:
  /// An empty text.
  DocumentText();
  /// The editor's text, turned into code page 932 (lsp/editor_text.h).
  static DocumentText fromEditor(const std::string& utf8);
  /// A file's bytes as they are.
  static DocumentText fromFile(std::string bytes);

  const std::string& bytes() const { return bytes_; }
  const std::vector<ForeignCharacter>& foreign() const { return foreign_; }
  /// Lines as the protocol counts them; an empty text has one.
  size_t lineCount() const { return lineStarts_.size(); }

  /// The byte offset of a position. As the protocol asks, a character past
  /// its line's end means the line's end, and a line past the last means the
  /// end of the text; a position between the two code units of a character
  /// means that character's start.
  size_t offsetOf(LspPosition position) const;
  /// The position of a byte offset (past the end: the end). An offset inside
  /// a character, or inside a line end, rounds down to where it begins, or
  /// with roundUp to where it ends, so that a range of bytes becomes the
  /// range of the whole characters it touches.
  LspPosition positionOf(size_t offset, bool roundUp = false) const;
  /// The byte offset of the compiler's line and 1-based byte column; a
  /// column past the line's end means its end, a line past the last the end
  /// of the text, and line or column 0 the line's start.
  size_t offsetOfScriptPlace(int32_t line, int32_t column) const;
  /// The compiler's line and 1-based byte column of a byte offset (past the
  /// end: the end).
  void scriptPlaceOf(size_t offset, int32_t& line, int32_t& column) const;

  /// Replaces the text between two positions with the editor's text utf8:
  /// an incremental change. False, with nothing changed, when from lies
  /// after to.
  bool replace(LspPosition from, LspPosition to, const std::string& utf8);

 private:
  void index();
  size_t lineContentEnd(size_t line) const;
  uint32_t unitsAt(size_t offset, size_t& length, size_t end,
                   std::vector<ForeignCharacter>::const_iterator& foreign) const;

  std::string bytes_;
  std::vector<ForeignCharacter> foreign_;
  std::vector<size_t> lineStarts_;        // the protocol's lines
  std::vector<size_t> scriptLineStarts_;  // the compiler's lines
};

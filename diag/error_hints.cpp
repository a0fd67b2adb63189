// Each trap is looked for only in the place the error names, and a hint is
// given only when the written script shows that trap to be the cause: for
// a second byte 0x5C, that the line reads as intended when double-byte
// characters are taken whole (or that the file then exists); for a
// comment, that a "*/" with an even run of stars follows the opening; for
// a missing line end, that the script ended right after the directive.
#include "diag/error_hints.h"

#include <vector>

#include "core/split_path.h"
#include "diag/message_text.h"
#include "lexer/char_tables.h"
#include "lexer/lexical_rules.h"
#include "lexer/string_traps.h"
#include "lexer/token_codes.h"
#include "platform/codepage.h"
#include "platform/file_handle.h"

namespace {

const std::string::size_type npos = std::string::npos;

bool isLead(const std::string& text, size_t at) {
  return at + 1 < text.size() && isLeadByte(static_cast<unsigned char>(text[at]));
}

// Byte at is the second byte of a double-byte character, counting the
// characters from the start of the line.
bool isSecondByteAt(const std::string& line, size_t at) {
  size_t i = 0;
  while (i < at) i += static_cast<size_t>(cp932CharacterLength(line.c_str() + i));
  return i > at;
}

// The end of a block comment opened just before from, as the lexer finds
// it; npos when text ends first.
size_t blockCommentEnd(const std::string& text, size_t from) {
  const char* begin = text.data();
  bool afterStar = false;
  const char* end = ::blockCommentEnd(begin + from, begin + text.size(), afterStar);
  return end != nullptr ? static_cast<size_t>(end - begin) : npos;
}

struct Quoted {
  size_t open;   // index of the opening quotation mark
  size_t close;  // index of the closing one; npos when the line ends first
};

// The quoted strings of a line, read from its start: as the lexer reads
// them, byte by byte, or with each double-byte character taken whole, so
// that its second byte is never a backslash. Ends at a line comment, and at
// a block comment that the line does not close.
std::vector<Quoted> quotedStrings(const std::string& line, bool wholeCharacters) {
  std::vector<Quoted> found;
  for (size_t i = 0; i < line.size();) {
    char c = line[i];
    if (c == ';' || (c == '/' && i + 1 < line.size() && line[i + 1] == '/')) break;
    if (c == '/' && i + 1 < line.size() && line[i + 1] == '*') {
      i = blockCommentEnd(line, i + 2);
      if (i == npos) break;
      continue;
    }
    if (c != '"' && c != '\'') {
      i += wholeCharacters && isLead(line, i) ? 2 : 1;
      continue;
    }
    Quoted q{i, npos};
    size_t j = i + 1;
    while (j < line.size()) {
      if (line[j] == c) {
        q.close = j;
        break;
      }
      size_t step = 1;
      if (line[j] == '\\') step += wholeCharacters && isLead(line, j + 1) ? 2 : 1;
      else if (wholeCharacters && isLead(line, j)) step = 2;
      j += step;
    }
    found.push_back(q);
    if (q.close == npos) break;
    i = q.close + 1;
  }
  return found;
}

// The first double-byte character in line[from, to) whose second byte is
// 0x5C, preferring one right before a closing quotation mark at to; npos
// when there is none.
size_t backslashCharacter(const std::string& line, size_t from, size_t to) {
  size_t first = npos;
  for (size_t i = from; i < to;) {
    if (line[i] == '\\') {
      i += isLead(line, i + 1) ? 3 : 2;
      continue;
    }
    if (!isLead(line, i)) {
      ++i;
      continue;
    }
    if (line[i + 1] == '\\') {
      if (i + 2 == to) return i;
      if (first == npos) first = i;
    }
    i += 2;
  }
  return first;
}

// A string that did not close on its line (6, 44), or whose backslash
// ended the line (5): closed when read by whole characters, or ended by the
// second byte of one.
size_t backslashInString(const CompileError& error, const std::string& line) {
  size_t at = static_cast<size_t>(error.column - 1);
  if (at >= line.size() || (line[at] != '"' && line[at] != '\'')) return npos;
  std::vector<Quoted> asRead = quotedStrings(line, false);
  if (asRead.empty() || asRead.back().open != at || asRead.back().close != npos) return npos;
  if (error.code == ERR_BAD_ESCAPE) {
    size_t last = line.size() - 1;
    if (line[last] != '\\' || !isSecondByteAt(line, last)) return npos;
    return last - 1;
  }
  std::vector<Quoted> whole = quotedStrings(line, true);
  for (const Quoted& q : whole) {
    if (q.close == npos) return npos;  // not closed either way: the cause is not certain
  }
  // The character that took a closing quotation mark for its own, else the
  // first of them.
  size_t first = npos;
  for (const Quoted& q : whole) {
    size_t c = backslashCharacter(line, q.open + 1, q.close);
    if (c != npos && c + 2 == q.close) return c;
    if (first == npos) first = c;
  }
  return first;
}

// An #include name that names no file as read (18), but does name one when
// its double-byte characters are taken whole.
size_t backslashInIncludeName(const CompileError& error, const std::string& line) {
  size_t at = static_cast<size_t>(error.column - 1);
  if (at >= line.size() || line[at] != '"') return npos;
  for (const Quoted& q : quotedStrings(line, true)) {
    if (q.open != at) continue;
    if (q.close == npos) return npos;
    size_t c = backslashCharacter(line, q.open + 1, q.close);
    if (c == npos) return npos;
    std::string name;
    for (size_t i = q.open + 1; i < q.close;) {
      if (line[i] == '\\') ++i;  // escapes the character after it
      size_t n = isLead(line, i) ? 2 : 1;
      name.append(line, i, n);
      i += n;
    }
    for (const std::string& folder : searchedFolders(error)) {
      FileHandle file;
      if (file.openRead((folder + name).c_str())) return c;
    }
    return npos;
  }
  return npos;
}

// A define's text (5): its first backslash outside quotes and comments,
// which did not end the line, is the second byte of a character.
size_t backslashInDefineText(const CompileError& error, const std::string& line) {
  size_t i = static_cast<size_t>(error.column - 1);  // the define's name
  while (i < line.size() && (classOf(line[i]) == CLS_NAME || classOf(line[i]) == CLS_DIGIT)) ++i;
  while (i < line.size()) {
    char c = line[i];
    if (c == ';' || c == '#' || (c == '/' && i + 1 < line.size() && line[i + 1] == '/')) {
      return npos;
    }
    if (c == '/' && i + 1 < line.size() && line[i + 1] == '*') {
      i = blockCommentEnd(line, i + 2);
      if (i == npos) return npos;
    } else if (c == '"' || c == '\'') {
      i = line.find(c, i + 1);
      if (i == npos) return npos;
      ++i;
    } else if (c == '\\') {
      if (i + 1 == line.size() || !isSecondByteAt(line, i)) return npos;
      return i - 1;
    } else {
      ++i;
    }
  }
  return npos;
}

// The character whose second byte 0x5C caused error, for the errors it
// can cause; npos when there is none.
size_t backslashCharacter(const CompileError& error, const std::string& line) {
  if (error.cause == CAUSE_NONE &&
      (error.code == ERR_BAD_DQUOTE || error.code == ERR_BAD_SQUOTE || error.code == ERR_BAD_ESCAPE)) {
    return backslashInString(error, line);
  }
  if (error.code == ERR_BAD_ESCAPE && error.cause == CAUSE_DEFINE_TEXT) {
    return backslashInDefineText(error, line);
  }
  if (error.code == ERR_FILE_NOT_FOUND && error.cause == CAUSE_NONE) {
    return backslashInIncludeName(error, line);
  }
  return npos;
}

// A comment never closed (7): the first "*/" after its opening, with the
// run of stars before it.
bool evenStarsInComment(const CompileError& error, const SourceText& source, SourcePlace& at,
                        std::string& run) {
  int64_t lineStart = source.lineStart(error.line);
  if (lineStart < 0) return false;
  size_t open = static_cast<size_t>(lineStart) + static_cast<size_t>(error.column - 1);
  const std::string& bytes = source.bytes();
  if (bytes.compare(open, 2, "/*") != 0) return false;
  size_t slash = bytes.find("*/", open + 2);
  if (slash == npos) return false;
  size_t runStart = slash;
  while (runStart > open + 2 && bytes[runStart - 1] == '*') --runStart;
  run = bytes.substr(runStart, slash + 2 - runStart);
  for (at.line = error.line; at.line < source.lineCount(); ++at.line) {
    if (static_cast<size_t>(source.lineStart(at.line + 1)) > runStart) break;
  }
  at.column = static_cast<int32_t>(runStart - static_cast<size_t>(source.lineStart(at.line))) + 1;
  at.length = static_cast<int32_t>(run.size());
  return true;
}

// An #include name that names no file in the main script's folder, but one
// beside the file that holds the #include, which lies in another folder.
bool besideIncluder(const CompileError& error, Note& note) {
  std::string mainDirectory = error.mainFolder;
  PathParts parts;
  splitPath(error.file, parts);
  std::string folder = std::string(parts.drive) + parts.directory;
  if (folder == mainDirectory || folder.compare(0, mainDirectory.size(), mainDirectory) != 0) {
    return false;
  }
  std::string beside = folder + error.includeFile;
  FileHandle file;
  if (!file.openRead(beside.c_str())) return false;
  note.kind = NoteKind::kBesideIncluder;
  note.values = {systemSpelling(beside),
                 literalOf(folder.substr(mainDirectory.size()) + error.includeFile)};
  return true;
}

}  // namespace

std::vector<std::string> searchedFolders(const CompileError& error) {
  std::vector<std::string> folders = {error.mainFolder};
  for (int32_t i = 0; i < error.searchedFolders && error.includeFolders != nullptr; ++i) {
    folders.emplace_back(error.includeFolders[i]);
  }
  return folders;
}

bool findHint(const CompileError& error, const SourceText& source, Note& note) {
  if (error.column <= 0 || error.line <= 0 || error.line > source.lineCount()) return false;
  std::string line = source.line(error.line);
  note.at = {error.file, error.line, error.column, 0};
  note.values.clear();

  if (error.code == ERR_SYNTAX && error.cause == CAUSE_STATEMENT_START && error.line == 1 &&
      error.column == 1 && source.bytes().compare(0, 3, "\xEF\xBB\xBF") == 0) {
    note.kind = NoteKind::kByteOrderMark;
    note.at.length = 3;
    return true;
  }

  if (error.code == ERR_SYNTAX && error.found == TOK_EOF &&
      (error.cause == CAUSE_INCLUDE_LINE_END || error.cause == CAUSE_OFFSET_LINE_END) &&
      error.line == source.lineCount() && !source.endsWithLineEnd() && source.wholeFile() &&
      line.find('\x1A') == npos) {
    note.kind = error.cause == CAUSE_INCLUDE_LINE_END ? NoteKind::kIncludeLineEnd
                                                      : NoteKind::kOffsetLineEnd;
    return true;
  }

  if (error.code == ERR_BAD_COMMENT && error.cause == CAUSE_NONE) {
    std::string run;
    if (!evenStarsInComment(error, source, note.at, run)) return false;
    note.kind = NoteKind::kCommentStars;
    note.values = {run};
    return true;
  }

  // A second byte 0x5C is not certain in a line that may be UTF-8.
  bool utf8 = readsAsUtf8(line.data(), static_cast<int32_t>(line.size()));
  size_t character = utf8 ? npos : backslashCharacter(error, line);
  if (character == npos) {
    bool notFound = error.code == ERR_FILE_NOT_FOUND && error.cause == CAUSE_NONE;
    return notFound && besideIncluder(error, note);
  }
  note.kind = NoteKind::kBackslashByte;
  note.at.column = static_cast<int32_t>(character) + 1;
  note.at.length = 2;
  note.values = {line.substr(character, 2)};
  return true;
}

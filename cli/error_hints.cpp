// Each trap is looked for only in the place the error names, and a hint is
// given only when the written script shows that trap to be the cause: for
// a second byte 0x5C, that the line reads as intended when double-byte
// characters are taken whole (or that the file then exists); for a
// comment, that a "*/" with an even run of stars follows the opening; for
// a missing line end, that the script ended right after the directive.
#include "cli/error_hints.h"

#include <cstdio>
#include <vector>

#include "lexer/char_tables.h"
#include "lexer/lexical_rules.h"
#include "lexer/token_codes.h"
#include "platform/codepage.h"
#include "platform/file_handle.h"

namespace {

// "ﾌｧｲﾙの先頭に UTF-8 の BOM があります。BOM なしか Shift-JIS で保存してください"
const char kJaByteOrderMark[] =
    "\314\247\262\331\202\314\220\346\223\252\202\311 UTF-8 \202\314 BOM \202\252\202\240\202\350"
    "\202\334\202\267\201BBOM \202\310\202\265\202\251 Shift-JIS \202\305\225\333\221\266\202\265"
    "\202\304\202\255\202\276\202\263\202\242";
// "'%s' の2ﾊﾞｲﾄ目 0x5C は \ と読まれます。文字の後ろに \ を書いてください ("表\示" で 表示 になります)"
const char kJaBackslashByte[] =
    "'%s' \202\3142\312\336\262\304\226\332 0x5C \202\315 \\ \202\306\223\307\202\334\202\352\202"
    "\334\202\267\201B\225\266\216\232\202\314\214\343\202\353\202\311 \\ \202\360\217\221\202\242"
    "\202\304\202\255\202\276\202\263\202\242 (\"\225\\\\\216\246\" \202\305 \225\\\216\246 \202\311"
    "\202\310\202\350\202\334\202\267)";
// "この "%s" ではｺﾒﾝﾄが終わりません。"/" の前の * は奇数個にしてください ("*/" か "***/")"
const char kJaCommentStars[] =
    "\202\261\202\314 \"%s\" \202\305\202\315\272\322\335\304\202\252\217I\202\355\202\350\202\334"
    "\202\271\202\361\201B\"/\" \202\314\221O\202\314 * \202\315\212\357\220\224\214\302\202\311"
    "\202\265\202\304\202\255\202\276\202\263\202\242 (\"*/\" \202\251 \"***/\")";
// "最終行に改行がありません。#include の行は改行で終えてください"
const char kJaIncludeLineEnd[] =
    "\215\305\217I\215s\202\311\211\374\215s\202\252\202\240\202\350\202\334\202\271\202\361\201B"
    "#include \202\314\215s\202\315\211\374\215s\202\305\217I\202\246\202\304\202\255\202\276\202"
    "\263\202\242";
// "最終行に改行がありません。#offset の行は改行で終えてください"
const char kJaOffsetLineEnd[] =
    "\215\305\217I\215s\202\311\211\374\215s\202\252\202\240\202\350\202\334\202\271\202\361\201B"
    "#offset \202\314\215s\202\315\211\374\215s\202\305\217I\202\246\202\304\202\255\202\276\202"
    "\263\202\242";
const char kJaNote[] = "\313\335\304: ";  // ﾋﾝﾄ:

const char kEnByteOrderMark[] =
    "the file begins with a UTF-8 byte-order mark, which is no part of a script: save the file "
    "without it, or as Shift-JIS";
// ... ("表\示" gives the bytes of 表示)
const char kEnBackslashByte[] =
    "'%s' ends in the byte 0x5C, which the language reads as a backslash: write a backslash "
    "after it (\"\225\\\\\216\246\" gives the bytes of \225\\\216\246)";
const char kEnCommentStars[] =
    "this \"%s\" does not end the comment: the stars before \"/\" pair off, so there must be an "
    "odd number of them (\"*/\" or \"***/\")";
const char kEnIncludeLineEnd[] =
    "the file's last line has no line end, and #include needs one after its file name: end the "
    "line";
const char kEnOffsetLineEnd[] =
    "the file's last line has no line end, and #offset needs one after its address: end the "
    "line";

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

// A line that holds non-ASCII bytes and reads as UTF-8 may come from a
// UTF-8 file, whose bytes can pair up into double-byte characters of code
// page 932 by chance: no hint is safe there.
bool readsAsUtf8(const std::string& line) {
  bool wide = false;
  for (size_t i = 0; i < line.size();) {
    unsigned char c = static_cast<unsigned char>(line[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > line.size()) return false;
    for (size_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(line[i + k]) & 0xC0) != 0x80) return false;
    }
    wide = wide || n > 1;
    i += n;
  }
  return wide;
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
size_t backslashInIncludeName(const CompileError& error, const std::string& line,
                              const std::string& mainDirectory) {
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
    FileHandle file;
    return file.openRead((mainDirectory + name).c_str()) ? c : npos;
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

// A comment never closed (7): the first "*/" after its opening, with the
// run of stars before it.
bool evenStarsInComment(const CompileError& error, const SourceText& source, Hint& hint,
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
  for (hint.line = error.line; hint.line < source.lineCount(); ++hint.line) {
    if (static_cast<size_t>(source.lineStart(hint.line + 1)) > runStart) break;
  }
  hint.column = static_cast<int32_t>(runStart - static_cast<size_t>(source.lineStart(hint.line))) + 1;
  return true;
}

std::string filled(const char* format, const std::string& value) {
  char text[1024];
  std::snprintf(text, sizeof text, format, value.c_str());
  return text;
}

}  // namespace

const char* hintPrefix(Language language) {
  return language == Language::Japanese ? kJaNote : "note: ";
}

bool findHint(const CompileError& error, const SourceText& source, const std::string& mainDirectory,
              Language language, Hint& hint) {
  bool japanese = language == Language::Japanese;
  if (error.column <= 0 || error.line <= 0 || error.line > source.lineCount()) return false;
  std::string line = source.line(error.line);
  hint.line = error.line;
  hint.column = error.column;

  if (error.code == ERR_SYNTAX && error.cause == CAUSE_STATEMENT_START && error.line == 1 &&
      error.column == 1 && source.bytes().compare(0, 3, "\xEF\xBB\xBF") == 0) {
    hint.text = japanese ? kJaByteOrderMark : kEnByteOrderMark;
    return true;
  }

  if (error.code == ERR_SYNTAX && error.found == TOK_EOF &&
      (error.cause == CAUSE_INCLUDE_LINE_END || error.cause == CAUSE_OFFSET_LINE_END) &&
      error.line == source.lineCount() && !source.endsWithLineEnd() && source.wholeFile() &&
      line.find('\x1A') == npos) {
    bool include = error.cause == CAUSE_INCLUDE_LINE_END;
    hint.text = include ? (japanese ? kJaIncludeLineEnd : kEnIncludeLineEnd)
                        : (japanese ? kJaOffsetLineEnd : kEnOffsetLineEnd);
    return true;
  }

  if (error.code == ERR_BAD_COMMENT && error.cause == CAUSE_NONE) {
    std::string run;
    if (!evenStarsInComment(error, source, hint, run)) return false;
    hint.text = filled(japanese ? kJaCommentStars : kEnCommentStars, run);
    return true;
  }

  size_t character = npos;
  if (readsAsUtf8(line)) return false;
  if ((error.code == ERR_BAD_DQUOTE || error.code == ERR_BAD_SQUOTE ||
       error.code == ERR_BAD_ESCAPE) &&
      error.cause == CAUSE_NONE) {
    character = backslashInString(error, line);
  } else if (error.code == ERR_BAD_ESCAPE && error.cause == CAUSE_DEFINE_TEXT) {
    character = backslashInDefineText(error, line);
  } else if (error.code == ERR_FILE_NOT_FOUND && error.cause == CAUSE_NONE) {
    character = backslashInIncludeName(error, line, mainDirectory);
  }
  if (character == npos) return false;
  hint.column = static_cast<int32_t>(character) + 1;
  hint.text = filled(japanese ? kJaBackslashByte : kEnBackslashByte, line.substr(character, 2));
  return true;
}

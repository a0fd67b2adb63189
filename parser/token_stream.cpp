// The token stream: the only way the parser reads the script.
//
// nextToken asks the lexer for a raw token and turns it into the token that
// statements see: names become keywords, defines (spliced into the reader
// and scanned again), labels or plain names; comments vanish; the end of an
// included file pops back to the file that included it. Before every scan
// the current file and line become the error location.
#include <cstring>

#include "core/conversion_recorder.h"
#include "core/converter.h"
#include "core/text.h"
#include "lexer/token_codes.h"
#include "parser/keywords.h"

namespace {

const char* const keywordTable[] = {
    "#define", "#include", "#offset", "param",  "param0", "param1", "param2",
    "param3",  "param4",   "param5",  "param6", "param7", "param8", "param9",
    "paramA",  "paramB",   "paramC",  "paramD", "paramE", "paramF", nullptr,
};

}  // namespace

// A scan that failed after it ran into a cut line failed on the lost text:
// the cut line is the error, not what the scan made of the rest.
ErrorCode Converter::reportCutLine(const SourceReader& reader, ErrorCode e) {
  if (reader.cutLine == 0) return e;
  errorLine = reader.cutLine;
  return failAt(ERR_STRING_TOO_LONG, CAUSE_LINE_TOO_LONG, 0);
}

int32_t Converter::tokenColumn() const {
  return readers[includeDepth].columnOfToken(errorLine, token.type == TOK_EOF);
}

NamePlace Converter::tokenPlace() const {
  return {includeNames[includeDepth], errorLine, tokenColumn(),
          readers[includeDepth].tokenReplaced(errorLine)};
}

const char* keywordName(int32_t number) { return keywordTable[number]; }

int32_t findKeyword(const char* name) { return findKeyword(name, std::strlen(name)); }

int32_t searchKeywords(const char* name, size_t length) {
  for (int32_t i = 0; keywordTable[i] != nullptr; ++i) {
    if (std::strncmp(keywordTable[i], name, length) == 0 && keywordTable[i][length] == '\0') {
      return i;
    }
  }
  return -1;
}

// A name becomes a keyword, a define spliced into the reader (again: scan
// once more), a label or a plain name.
ErrorCode Converter::nameToken(SourceReader& reader, bool expand, bool& again) {
  size_t length = static_cast<size_t>(reader.nameLength);
  int32_t keyword = findKeyword(token.text, length);
  if (keyword >= 0) {
    token.index = keyword;
    return ERR_NONE;
  }
  // RULE replacement: also in parser/plain_defines.cpp (PlainDefines::name
  // and replace) and parser/plain_labels.cpp (plainReferenceName), which
  // replace defines met in the line buffer likewise.
  // findDefine and findLabel, with the name hashed once for both.
  uint32_t hash = NameIndex::hashOf(token.text, length);
  nameHash = hash;
  if (expand) {
    int32_t row = findDefine(token.text, length, hash);
    if (row >= 0) {
      if (recorder != nullptr) recordDefineUse();
      if (++budget.spliceCount > kMaxSplices) {
        return fail(ERR_REPLACE_RECURSIVE, CAUSE_TOO_MANY_REPLACEMENTS);
      }
      SpliceResult spliced = reader.splice(defineTexts.at(defines[row].textAt), defineCount);
      if (spliced == SPLICE_REFUSED) return ERR_REPLACE_RECURSIVE;
      if (spliced == SPLICE_TOO_LONG) return fail(ERR_DEFINE_TOO_LONG, CAUSE_REPLACED_LINE_LONG);
      again = true;
      return ERR_NONE;
    }
  }
  int32_t label = findLabel(token.text, length, hash);
  if (label >= 0) {
    token.type = TOK_LABEL;
    token.index = label;
    return ERR_NONE;
  }
  token.type = TOK_NAME;
  return ERR_NONE;
}

// The file of the error location follows the include depth; copied only
// when the depth changed.
void Converter::noteErrorFile() {
  copyText(errorFile, currentFileName());
  error.fileDepth = includeDepth;
}

ErrorCode Converter::nextToken(bool expand) {
  for (;;) {
    if (error.fileDepth != includeDepth) noteErrorFile();
    SourceReader& reader = readers[includeDepth];
    errorLine = reader.lineCount;  // currentLine(), without the call
    // A line that did not fit the reader would lose text: stop at it.
    if (reader.cutLine != 0) return reportCutLine(reader, ERR_STRING_TOO_LONG);
    ErrorCode e = reader.scanToken(token);
    if (e != ERR_NONE) return reportCutLine(reader, e);

    switch (token.type) {
      case TOK_IDENT: {
        bool again = false;
        e = nameToken(reader, expand, again);
        if (e != ERR_NONE || !again) return e;
        continue;
      }
      case TOK_COMMENT:
        continue;
      case TOK_EOF: {
        if (reader.cutLine != 0) continue;  // reported at the top of the loop
        bool popped = false;
        e = endOfFile(reader, popped);
        if (e != ERR_NONE || !popped) return e;
        continue;
      }
      default:
        return ERR_NONE;
    }
  }
}

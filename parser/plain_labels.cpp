// Label references: the fused path of statements that are one label's name
// followed by a separator, such as a table of forward references, and of
// the names in a param list.
//
// labelRefStatement handles the statement at the current token and comes
// here. While the line goes on as further such statements, each name is
// read straight from the reader's line buffer: looked up as the token
// stream would (a keyword or a define hands back), and its word emitted,
// or reserved and a backpatch noted, as labelRefStatement does. Anything
// else hands back to the general path exactly where it would stand: just
// after the last reference's name, where it reads on to the separator, or
// just after a separator, where nextToken reads the next statement.
// paramStatement hands its list here the same way (plainParamNames), after
// the "(" and after each ",", and reads on itself from just after the last
// of them that this path passed.
//
// What it gains: no token record, nextToken call or reader step for the
// separator and the name of each reference, nor for the names of a param
// list. bench/'s labels workload, half of whose references are such
// statements and half names in param lists, runs in 20.6 million
// instructions against 31.1 with every reference read by the general path.
// What keeps it exact: it takes only a name that is neither a keyword nor
// a define, after a separator, with blanks and comments that close on the
// line between; a backpatch is noted with the line and the column the
// general path would give it (the reader's token start and error line set
// as its scan would), and the table's limit is left to the general path,
// which reports it. The conversion fuzzer's run with a recorder takes the
// general path alone and must agree, and bench/diff_check.py compares a
// build with the one before it.
// What must change with it: what labelRefStatement and nameToken do with
// a name (RULE replacement, in parser/token_stream.cpp), what addPatch
// keeps of a reference, and the lexical rules of lexer/lexical_rules.h.
#include "core/converter.h"
#include "lexer/plain_text.h"
#include "lexer/token_codes.h"
#include "parser/keywords.h"
#include "parser/plain_statements.h"

// RULE replacement: also in parser/token_stream.cpp. The name at p when
// the token stream would deliver it as a label or a plain name, neither a
// keyword nor a define: the character after it, and its hash; null
// otherwise.
const char* Converter::plainReferenceName(const char* p, const char* end, uint32_t& hash) const {
  if (p == nullptr || p >= end || classOf(*p) != CLS_NAME) return nullptr;
  const char* nameEnd = scanNameText(p, end);
  if (nameEnd == nullptr) return nullptr;
  size_t length = static_cast<size_t>(nameEnd - p);
  if (findKeyword(p, length) >= 0) return nullptr;
  hash = NameIndex::hashOf(p, length);
  return findDefine(p, length, hash) < 0 ? nameEnd : nullptr;
}

// A reserved word and its backpatch for the name [p, nameEnd), with the
// reader left as the scan of the name leaves it, so that the backpatch
// gets the line and the column the general path gives it.
void Converter::plainPatch(SourceReader& reader, const char* p, const char* nameEnd,
                           uint32_t hash) {
  reader.moveTo(static_cast<int32_t>(nameEnd - reader.line));
  reader.tokenStart = static_cast<int32_t>(p - reader.line) + 1;
  errorLine = reader.lineCount;
  addPatch(p, static_cast<size_t>(nameEnd - p), hash);
  reserveWord();
}

// statement := label-name separator, again and again; entered just after
// the first statement's name.
ErrorCode Converter::plainLabelReferences() {
  SourceReader& reader = readers[includeDepth];
  const char* p;
  const char* end;
  if (!reader.lineRest(p, end)) return finishLabelReference();
  for (;;) {
    // Just after a reference's name, at p.
    const char* separator = *p == ',' ? p : passBlanks(p, end);
    if (!isSeparatorAt(separator, end)) {
      reader.moveTo(static_cast<int32_t>(p - reader.line));
      return finishLabelReference();
    }
    // An overflow is reported by the next step.
    if (overflowFlag == 1) {
      reader.takeThrough(separator);
      return nextToken(true);
    }
    const char* resume = separator + 1;
    if (!passToNextStatement(reader, resume, p, end)) return nextToken(true);
    uint32_t hash = 0;
    const char* nameEnd = plainReferenceName(p, end, hash);
    int32_t label = -1;
    if (nameEnd != nullptr) label = findLabel(p, static_cast<size_t>(nameEnd - p), hash);
    // A full table is the general path's, which reports it.
    if (nameEnd == nullptr || (label < 0 && patchCount >= kMaxPatches)) {
      reader.moveTo(static_cast<int32_t>(resume - reader.line));
      return nextToken(true);
    }
    if (label >= 0) {
      emitWord(labels[label].address / 2);
    } else {
      plainPatch(reader, p, nameEnd, hash);
    }
    p = nameEnd;
  }
}

// The ")" at p, consumed as nextToken would consume it: the current token,
// its line and its start, for a count that is wrong.
void Converter::plainCloseParen(SourceReader& reader, const char* p) {
  int32_t at = static_cast<int32_t>(p - reader.line);
  errorLine = reader.lineCount;
  reader.tokenStart = at + 1 < reader.lineMap.lineLength ? at + 1 : -1;
  reader.takeThrough(p);
  token.type = TOK_RPAREN;
  token.value = 0;
  token.index = 0;
  token.text[0] = '\0';
}

// argument := label-name, each followed by "," or ")", straight from the
// line; entered with the reader just after the "(" (listStart) or a ",".
// A label's name is backpatched here too, as paramStatement does. True
// once the ")" was consumed, the current token; false to read on with
// nextToken, from just after the last "," or "(".
bool Converter::plainParamNames(int32_t& count, bool listStart) {
  SourceReader& reader = readers[includeDepth];
  const char* from;
  const char* end;
  if (!reader.lineRest(from, end)) return false;
  for (;;) {
    const char* p = passBlanks(from, end);
    if (listStart && p != nullptr && p < end && *p == ')') {  // an empty list
      plainCloseParen(reader, p);
      return true;
    }
    uint32_t hash = 0;
    const char* nameEnd = plainReferenceName(p, end, hash);
    const char* next = nameEnd != nullptr ? passBlanks(nameEnd, end) : nullptr;
    if (next == nullptr || next == end || (*next != ',' && *next != ')') ||
        patchCount >= kMaxPatches) {
      reader.moveTo(static_cast<int32_t>(from - reader.line));
      return false;
    }
    plainPatch(reader, p, nameEnd, hash);
    ++count;
    if (*next == ')') {
      plainCloseParen(reader, next);
      return true;
    }
    from = next + 1;
    listStart = false;
    if (from == end) {  // the line ends with the ","
      reader.takeThrough(next);
      return false;
    }
  }
}

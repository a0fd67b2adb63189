// Label references: the fused path of statements that are one label's name
// followed by a separator, such as a table of forward references.
//
// labelRefStatement handles the statement at the current token and comes
// here. While the line goes on as further such statements, each name is
// read straight from the reader's line buffer: looked up as the token
// stream would (a keyword or a define hands back), and its word emitted,
// or reserved and a backpatch noted, as labelRefStatement does. Anything
// else hands back to the general path exactly where it would stand: just
// after the last reference's name, where it reads on to the separator, or
// just after a separator, where nextToken reads the next statement.
//
// What it gains: no token record, nextToken call or reader step for the
// separator and the name of each reference. bench/'s labels workload, half
// of whose references are such statements, runs in 22.6 million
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
#include "parser/keywords.h"
#include "parser/plain_statements.h"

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
    const char* nameEnd = p != nullptr && p < end && classOf(*p) == CLS_NAME
                              ? scanNameText(p, end)
                              : nullptr;
    size_t length = static_cast<size_t>(nameEnd - p);
    uint32_t hash = 0;
    int32_t label = -1;
    // RULE replacement: also in parser/token_stream.cpp. A keyword or a
    // define is the general path's; a full table too, which it reports.
    bool taken = nameEnd != nullptr && findKeyword(p, length) < 0;
    if (taken) {
      hash = NameIndex::hashOf(p, length);
      taken = findDefine(p, length, hash) < 0;
    }
    if (taken) {
      label = findLabel(p, length, hash);
      taken = label >= 0 || patchCount < kMaxPatches;
    }
    if (!taken) {
      reader.moveTo(static_cast<int32_t>(resume - reader.line));
      return nextToken(true);
    }
    if (label >= 0) {
      emitWord(labels[label].address / 2);
    } else {
      // The reader as the scan of the name leaves it, for the column.
      reader.moveTo(static_cast<int32_t>(nameEnd - reader.line));
      reader.tokenStart = static_cast<int32_t>(p - reader.line) + 1;
      errorLine = reader.lineCount;
      addPatch(p, length, hash);
      reserveWord();
    }
    p = nameEnd;
  }
}

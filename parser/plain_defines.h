// Defines met by the plain-data path (parser/plain_data.cpp) in the line
// buffer: replaced there exactly as the token stream replaces them, or, where
// an operand is due and the define's text is one operand, read as the value
// that its replacement would come to.
//
// What it gains: a statement that uses defines stays on the fast path
// instead of handing back at its first name. bench/'s defines workload ran
// in 150.8 million instructions with every name handed back, in 112.4 with
// the replacements made here, and in 36.8 with values read (30 once names
// were read once, parser/plain_expression.cpp and core/name_index.h).
// What keeps it exact: a replacement here is the token stream's own: the
// reader is left as the lexer's scan of the name leaves it and the same
// SourceReader::splice runs. Before a statement's first replacement the
// reader's state is kept (Resume), and when the statement hands back later,
// it is put back, so that the general path reads, replaces and reports
// everything itself. A value is taken only when every check that the real
// replacements would make passes with the use site's own figures (the
// marks alive, the length of the line, the replacements made, the stacks),
// and then the reader is left as those replacements would leave it, as far
// as anything can tell: its line map, a mark, the replacement count. What a
// define keeps (DefineValue) is never an expansion, only what reruns those
// checks, so no limit and no error can change. The conversion fuzzer's run
// with a recorder takes the general path alone and must agree, and
// bench/diff_check.py compares a build with the one before it.
// What must change with it: whatever the token stream comes to do
// differently with a name (nameToken), or splice with a replacement
// (its limits, the line map), this path must do too: the RULE tags
// "replacement" and "kept-value" mark the places.
#pragma once
#include <cstdint>

#include "input/source_reader.h"

class Converter;

// What a define whose text is one operand (one number, or a parenthesised
// group that closes at its last character whose inner names are such
// defines) comes to, and what its real replacement would do on the way.
// Twelve bytes a row: each figure in the bits its bound needs.
struct DefineValue {
  enum State : uint32_t { kUnknown, kKept, kNotKept, kInProgress };
  // kKept: the value; kNotKept: the defineCount then, as a later define
  // may mend it.
  int32_t valueOrCount;
  uint32_t replacements : 25;  // the splices it makes, itself included; at most kMaxSplices + 1
  uint32_t marks : 7;          // the most of its replacement marks alive at once; at most 65
  // The longest text a splice of it puts before the rest of the line; one
  // of 1023 or more never fits, and is kept as 1023.
  uint32_t prefix : 10;
  uint32_t items : 9;      // the most items it puts on the stack at once; at most 256
  uint32_t operators : 7;  // the most operators, its "(" included; at most 100
  State state : 2;
};

class PlainDefines {
 public:
  enum Outcome { kHandBack, kReplaced, kValue };

  PlainDefines(Converter& converter, SourceReader& reader)
      : converter(converter), reader(reader) {}

  // A statement begins: handing back puts the reader where it stands now
  // (from null), or moved to from, in the line buffer.
  void beginStatement(const char* from) {
    resumeFrom = from;
    saved = false;
  }
  // The name [name, nameEnd) of the reader's line buffer, followed there by
  // at least one character. kValue: it was read as value, and the reader is
  // left at nameEnd; kReplaced: it was replaced, and the reader's line
  // from its current character on is what follows; kHandBack: the general
  // path must read it. operandDue, operators and items: where the fold
  // stands (the statement's first token: true, 1, 0).
  Outcome name(const char* name, const char* nameEnd, bool operandDue, int32_t operators,
               int32_t items, int32_t& value);
  // The reader's line from its current character on, after a replacement.
  bool lineRest(const char*& from, const char*& end) const { return reader.lineRest(from, end); }
  // Puts the reader back where the statement began, if this path moved it
  // since; false when it had not.
  bool restore();

 private:
  bool takeValue(const DefineValue& kept, const char* name, const char* nameEnd,
                 int32_t operators, int32_t items);
  bool replace(int32_t row, const char* name, const char* nameEnd);
  void save(bool withLine);

  Converter& converter;
  SourceReader& reader;
  const char* resumeFrom = nullptr;
  bool saved = false;
};

// The value of the define in row, or null when it is none to keep; found
// once a conversion, through depth (the uses around it, 1 for a use in the
// script).
const DefineValue* keptValue(Converter& converter, int32_t row, int32_t depth = 1);

// Defines in the plain-data path: replacements made in the line buffer, and
// define texts read as values (parser/plain_defines.h).
#include "parser/plain_defines.h"

#include <cstring>

#include "core/converter.h"
#include "lexer/plain_text.h"
#include "lexer/token_codes.h"
#include "parser/expr_evaluator.h"
#include "parser/expr_fold.h"
#include "parser/keywords.h"

namespace {

// The row of the define a name of length bytes stands for, or -1 for a
// keyword (never a define) or a name that is no define.
inline int32_t defineRowOf(const Converter& converter, const char* name, size_t length) {
  if (findKeyword(name, length) >= 0) return -1;
  return converter.findDefine(name, length, NameIndex::hashOf(name, length));
}

// Deeper chains of defines are left to real replacement.
constexpr int32_t kMaxValueDepth = 64;

static_assert(kMaxSplices + 1 < (1 << 25) && kMaxValueDepth + 1 < (1 << 7) &&
                  kMaxItems < (1 << 9) && kMaxOperators < (1 << 7),
              "DefineValue's fields hold their bounds");

// Stacks that remember how full they were: a define text is folded into
// these, and what its replacement would put on the general evaluator's
// stacks is read off them. They hold what those hold; a text that needs
// more is not kept.
struct CountingStacks {
  int32_t operators[kMaxOperators];
  int32_t operatorCount;
  int32_t items[kMaxItems];
  int32_t itemCount;
  int32_t state;
  bool negPushed;
  bool lastNegPushed;
  int32_t mostOperators = 0;
  int32_t mostItems = 0;

  bool pushItem(int32_t v) {
    if (itemCount >= kMaxItems) return false;
    items[itemCount++] = v;
    if (itemCount > mostItems) mostItems = itemCount;
    return true;
  }
  bool pushEndMark() { return true; }
  int32_t popItem() { return itemCount == 0 ? 0 : items[--itemCount]; }
  bool pushDirect(int32_t code) {
    if (operatorCount >= kMaxOperators) return false;
    operators[operatorCount++] = code;
    if (operatorCount > mostOperators) mostOperators = operatorCount;
    return true;
  }
};

uint32_t saturated(int64_t n) {
  return static_cast<uint32_t>(n > kMaxSplices ? kMaxSplices + 1 : n);
}

constexpr int32_t kLongestPrefix = kLineSize - 1;

uint32_t prefixOf(int32_t n) {
  return static_cast<uint32_t>(n < kLongestPrefix ? n : kLongestPrefix);
}

// RULE kept-value: also in PlainDefines::takeValue and
// SourceReader::splice. A define text as the fold's source, with what its
// real replacement would do summed up in kept. The text is scanned as the
// lexer scans it after a splice: what follows the name at a use can't
// continue its last token, a ")" or a number (a name ends there, and no
// digit of any base is anything but a name character), so the text's own
// end ends it. An inner name must stand where an operand is due and be a
// define with a value of its own.
class DefineTextSource {
 public:
  DefineTextSource(Converter& c, const char* text, int32_t length, int32_t depth,
                   CountingStacks& s, DefineValue& kept)
      : converter(c), textEnd(text + length), depth(depth), s(s), kept(kept) {
    after = text;
    if (next() != ERR_NONE) type_ = TOK_NONE;  // which no fold takes
  }
  int32_t type() const { return type_; }
  int32_t value() const { return static_cast<int32_t>(value_); }
  ErrorCode fail(ErrorCause) { return kNotOne; }

  ErrorCode next() {
    if (after == nullptr) return kNotOne;  // past the end
    const char* at = after;
    // The NUL after the text stands for what follows it.
    after = scanExpressionToken(at, textEnd + 1, type_, value_);
    ++count;
    if (at == textEnd) {
      type_ = TOK_EOL;
      return ERR_NONE;
    }
    if (ended || after == nullptr) return kNotOne;  // nothing may follow the operand
    if (count == 1) {
      if (type_ == TOK_NUMBER) ended = true;
      if (type_ != TOK_NUMBER && type_ != TOK_LPAREN) return kNotOne;
    }
    if (type_ == TOK_LPAREN) ++open;
    if (type_ == TOK_RPAREN && --open == 0) ended = true;  // the group closes: the text must end
    if (type_ == TOK_IDENT) return innerName(at);
    return ERR_NONE;
  }

  const char* after;
  bool ended = false;

 private:
  static constexpr ErrorCode kNotOne = ERR_BAD_EXPRESSION;

  ErrorCode innerName(const char* name) {
    if (s.state != AFTER_OPEN && s.state != AFTER_BINARY && s.state != AFTER_UNARY) return kNotOne;
    int32_t row = defineRowOf(converter, name, static_cast<size_t>(after - name));
    if (row < 0) return kNotOne;
    const DefineValue* inner = keptValue(converter, row, depth + 1);
    if (inner == nullptr) return kNotOne;
    // Its splice happens with the reader after its name: its text goes
    // before the rest of this text, and its marks on top of this one's.
    int32_t rest = static_cast<int32_t>(textEnd - after);
    int32_t prefix = static_cast<int32_t>(inner->prefix) + rest;
    if (prefix > static_cast<int32_t>(kept.prefix)) kept.prefix = prefixOf(prefix);
    if (inner->marks + 1 > kept.marks) kept.marks = inner->marks + 1;
    kept.replacements = saturated(int64_t{kept.replacements} + inner->replacements);
    if (s.operatorCount + inner->operators > s.mostOperators) {
      s.mostOperators = s.operatorCount + inner->operators;
    }
    if (s.itemCount + inner->items > s.mostItems) s.mostItems = s.itemCount + inner->items;
    type_ = TOK_NUMBER;
    value_ = static_cast<uint32_t>(inner->valueOrCount);
    return ERR_NONE;
  }

  Converter& converter;
  const char* textEnd;
  int32_t depth;
  CountingStacks& s;
  DefineValue& kept;
  int32_t type_ = TOK_NONE;
  uint32_t value_ = 0;
  int32_t count = 0;  // tokens read
  int32_t open = 0;   // parentheses open
};

// Folds the text into kept; false when it is not one operand. Once a
// conversion for each define, so the fold is not flattened into it: its
// code would take more room than its time.
bool foldDefineText(Converter& c, const char* text, int32_t depth, DefineValue& kept) {
  int32_t length = static_cast<int32_t>(std::strlen(text));
  kept.prefix = prefixOf(length);
  kept.marks = 1;
  kept.replacements = 1;
  CountingStacks s;
  s.state = AFTER_OPEN;
  s.operatorCount = 1;  // the source looks at the state before the fold starts
  s.itemCount = 0;
  DefineTextSource in(c, text, length, depth, s, kept);
  if (in.type() == TOK_EOL || foldExpression(in, s) != ERR_NONE) return false;
  if (!in.ended || in.type() != TOK_EOL || s.itemCount != 1) return false;
  // The fold's own outer "(" is not the text's.
  int32_t operators = s.mostOperators - 1;
  if (operators > kMaxOperators || s.mostItems > kMaxItems) return false;
  kept.operators = static_cast<uint32_t>(operators);
  kept.items = static_cast<uint32_t>(s.mostItems);
  kept.valueOrCount = s.items[0];
  return true;
}

// The state of the statement before this path first moved the reader: the
// reader's counters under their own names, and its marks.
struct Resume {
  const char* line;
  SourceReader::LineMap lineMap;
  int32_t position;
  char current;
  int32_t tokenStart;
  int32_t markCount;
  int32_t spliceCount;
  bool lineKept;  // lineBuffer below holds the line, which a splice overwrites
  int32_t marks[kMaxMarks];
  char lineBuffer[kLineSize];
};

Resume resume;

// The counters of a reader into a Resume, or back.
template <class From, class To>
void copyCounters(const From& from, To& to) {
  to.line = from.line;
  to.lineMap = from.lineMap;
  to.position = from.position;
  to.current = from.current;
  to.tokenStart = from.tokenStart;
  to.markCount = from.markCount;
  for (int32_t i = 0; i < from.markCount; ++i) to.marks[i] = from.marks[i];  // seldom more than one
}

}  // namespace

const DefineValue* keptValue(Converter& c, int32_t row, int32_t depth) {
  DefineValue& kept = c.defineValues[row];
  switch (kept.state) {
    case DefineValue::kKept:
      return &kept;
    case DefineValue::kInProgress:  // it uses itself
      return nullptr;
    case DefineValue::kNotKept:
      if (kept.valueOrCount == c.defineCount) return nullptr;
      break;
    case DefineValue::kUnknown:
      break;
  }
  if (depth > kMaxValueDepth) return nullptr;
  kept.state = DefineValue::kInProgress;
  bool one = foldDefineText(c, c.defineTexts.at(c.defines[row].textAt), depth, kept);
  if (one) {
    kept.state = DefineValue::kKept;
    return &kept;
  }
  kept.state = DefineValue::kNotKept;
  kept.valueOrCount = c.defineCount;
  return nullptr;
}

PlainDefines::Outcome PlainDefines::name(const char* name, const char* nameEnd, bool operandDue,
                                         int32_t operators, int32_t items, int32_t& value) {
  // RULE replacement: also in Converter::nameToken and plainReferenceName.
  // A keyword is never a define; a name that is no define is the general
  // path's.
  int32_t row = defineRowOf(converter, name, static_cast<size_t>(nameEnd - name));
  if (row < 0) return kHandBack;
  if (operandDue) {
    const DefineValue* kept = keptValue(converter, row);
    if (kept != nullptr && takeValue(*kept, name, nameEnd, operators, items)) {
      value = kept->valueOrCount;
      return kValue;
    }
  }
  return replace(row, name, nameEnd) ? kReplaced : kHandBack;
}

// RULE kept-value: also in DefineTextSource and SourceReader::splice. Each
// check is the one a real splice, or the general evaluator, would make on
// the way through the text; then the reader is left as the splices and the
// scan of the text would leave it: at the character after the name, with
// the line map of the splice, and one mark, the outermost replacement's,
// still alive.
bool PlainDefines::takeValue(const DefineValue& kept, const char* name, const char* nameEnd,
                             int32_t operators, int32_t items) {
  if (operators + static_cast<int32_t>(kept.operators) > kMaxOperators ||
      items + static_cast<int32_t>(kept.items) > kMaxItems) {
    return false;
  }
  if (converter.budget.spliceCount + int64_t{kept.replacements} > kMaxSplices) return false;
  save(false);
  SourceReader& r = reader;
  int32_t k = static_cast<int32_t>(nameEnd - r.line);
  r.moveTo(k);
  int32_t limit = converter.defineCount < kMaxMarks ? converter.defineCount : kMaxMarks;
  if (r.markCount + static_cast<int32_t>(kept.marks) > limit) return false;
  // What follows the text in the spliced line (SourceReader::splice).
  int32_t length = r.lineMap.lineLength;
  int32_t tail = r.position != -1 ? length - k : r.current == '\n' ? 2 : 1;
  if (static_cast<int32_t>(kept.prefix) + tail > kLongestPrefix) return false;
  int32_t tokenStart = static_cast<int32_t>(name - r.line) + 1;
  int32_t nameFromEnd = length - tokenStart;
  if (nameFromEnd < r.lineMap.verbatim) {
    r.lineMap.replacedFromEnd = nameFromEnd;
    r.lineMap.verbatim = length - k;
  }
  r.lineMap.spliced = 1;
  r.marks[r.markCount++] = k;
  r.tokenStart = tokenStart;
  converter.budget.spliceCount += kept.replacements;
  return true;
}

// The token stream's replacement, with the reader where the lexer's scan
// of the name leaves it.
bool PlainDefines::replace(int32_t row, const char* name, const char* nameEnd) {
  save(true);
  SourceReader& r = reader;
  r.moveTo(static_cast<int32_t>(nameEnd - r.line));
  r.tokenStart = static_cast<int32_t>(name - r.line) + 1;
  if (++converter.budget.spliceCount > kMaxSplices) return false;
  const char* text = converter.defineTexts.at(converter.defines[row].textAt);
  return r.splice(text, converter.defineCount) == SPLICE_DONE;
}

// The counters and the marks first; the line buffer only once a splice is
// about to overwrite it.
void PlainDefines::save(bool withLine) {
  SourceReader& r = reader;
  if (!saved) {
    if (resumeFrom != nullptr) r.moveTo(static_cast<int32_t>(resumeFrom - r.line));
    copyCounters(r, resume);
    resume.spliceCount = converter.budget.spliceCount;
    resume.lineKept = false;
    saved = true;
  }
  if (withLine && !resume.lineKept && resume.line == r.lineBuffer) {
    std::memcpy(resume.lineBuffer, r.lineBuffer, static_cast<size_t>(resume.lineMap.lineLength));
    resume.lineKept = true;
  }
}

bool PlainDefines::restore() {
  if (!saved) return false;
  SourceReader& r = reader;
  copyCounters(resume, r);
  if (resume.lineKept) {
    std::memcpy(r.lineBuffer, resume.lineBuffer, static_cast<size_t>(resume.lineMap.lineLength));
    r.lineBuffer[resume.lineMap.lineLength] = '\0';
  }
  converter.budget.spliceCount = resume.spliceCount;
  saved = false;
  return true;
}

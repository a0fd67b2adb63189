/*
 * Answers two questions from a finished analysis: what stands at a place, and where a name is
 * written. For the first, the file is read again with the lexer from the nearest statement start
 * up to the place, and the token found there is classified by looking its name up in the analysis.
 * For the second, the recorded places of the definition and the uses are gathered, then the texts
 * of the defines that may hold the name are read again with the lexer. Both open files by the
 * names in the analysis and count lines and columns as it does.
 */
#include "lsp/symbol_places.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "lexer/token_codes.h"
#include "parser/keywords.h"

namespace {

bool placeBefore(const FilePlace& a, const FilePlace& b) {
  if (a.file != b.file) return a.file < b.file;
  if (a.line != b.line) return a.line < b.line;
  return a.column < b.column;
}

// The last statement of the file that began at or before the place: the
// lexer starts there, where the compiler began a token itself.
const FilePlace* startBefore(const Analysis& analysis, const FilePlace& place) {
  const std::vector<FilePlace>& starts = analysis.statementStarts;
  auto after = std::upper_bound(starts.begin(), starts.end(), place, placeBefore);
  if (after == starts.begin()) return nullptr;
  const FilePlace& start = *(after - 1);
  // The nearest start may belong to an earlier file; its line and column would mean nothing in
  // this one.
  return start.file == place.file ? &start : nullptr;
}

// The order decides: a keyword wins over a label, and a label over a define. A name that is none
// of them keeps its token but stays kNone.
void nameToken(const Analysis& analysis, PlaceSymbol& symbol) {
  const std::string& name = symbol.token.text;
  if (findKeyword(name.c_str()) >= 0) {
    symbol.kind = PlaceSymbol::kKeyword;
  } else if ((symbol.label = analysis.findLabel(name)) != nullptr) {
    symbol.kind = PlaceSymbol::kLabel;
  } else if ((symbol.define = analysis.findDefine(name)) != nullptr) {
    symbol.kind = PlaceSymbol::kDefine;
  }
}

}  // namespace

// file must be a valid index into analysis.files. When the file can't be opened, the symbol comes
// back as kNone.
PlaceSymbol symbolAt(const Analysis& analysis, int32_t file, int32_t line, int32_t column) {
  PlaceSymbol symbol;
  ScriptLexer lexer;
  if (!lexer.open(analysis.files[static_cast<size_t>(file)].name)) return symbol;
  const FilePlace place{file, line, column, false};
  const FilePlace* start = startBefore(analysis, place);
  if (start != nullptr) lexer.skipTo(start->line, start->column);
  // The token that holds the place; else one that ends just there, as a
  // name being typed does.
  ScriptToken token;
  ScriptToken last;
  bool haveLast = false;
  bool found = false;
  while (lexer.next(token)) {
    // Tokens come in order, so the first that starts beyond the place ends the search.
    if (token.line > line || (token.line == line && token.column > column)) break;
    bool endsHere = token.endLine == line && token.endColumn == column;
    if (holds(token, line, column) || endsHere) {
      symbol.token = token;
      symbol.previous = last;
      symbol.hasPrevious = haveLast;
      found = true;
      // A token that only ends here is kept, but the next may hold the place. In "foo+" with foo
      // at columns 4 to 7 and the place at 7, foo is taken first, then "+" replaces it and foo
      // becomes previous. With a space after foo, foo stays.
      if (!endsHere) break;
    }
    last = token;
    haveLast = true;
  }
  // No token touches the place, as in blank space: previous is then the last token read before it.
  if (!found) {
    symbol.previous = last;
    symbol.hasPrevious = haveLast;
  }
  switch (symbol.token.type) {
    case TOK_IDENT:
      nameToken(analysis, symbol);
      break;
    case TOK_NUMBER:
      symbol.kind = PlaceSymbol::kNumber;
      break;
    case TOK_COMMENT:
      symbol.kind = PlaceSymbol::kComment;
      break;
    case TOK_DSTRING:
    case TOK_SSTRING:
      symbol.kind = PlaceSymbol::kString;
      for (const IncludeSymbol& include : analysis.includes) {
        // A string is an include only if it starts exactly where one was recorded. The pointer set
        // below leads into analysis.includes, so the symbol must not outlive the analysis.
        if (include.at == FilePlace{file, symbol.token.line, symbol.token.column, false} &&
            !include.at.replaced) {
          symbol.kind = PlaceSymbol::kInclude;
          symbol.include = &include;
        }
      }
      break;
    default:
      break;
  }
  return symbol;
}

std::vector<NameOccurrence> occurrencesOf(const Analysis& analysis, PlaceSymbol::Kind kind,
                                          const std::string& name) {
  std::vector<NameOccurrence> found;
  std::set<std::tuple<int32_t, int32_t, int32_t>> seen;  // a file included twice tells twice
  const int32_t length = static_cast<int32_t>(name.size());
  // The first note of a place wins, so the definition, added before the uses, keeps its flag if
  // the same place comes again.
  auto add = [&](const FilePlace& at, bool definition, bool inText) {
    if (at.replaced || at.file < 0 || !seen.insert({at.file, at.line, at.column}).second) return;
    found.push_back({at, length, definition, inText});
  };
  if (kind == PlaceSymbol::kLabel) {
    const LabelSymbol* label = analysis.findLabel(name);
    if (label != nullptr) add(label->at, true, false);
    for (const NameUse& use : analysis.labelUses) {
      if (use.name == name) add(use.at, false, false);
    }
  } else if (kind == PlaceSymbol::kDefine) {
    const DefineSymbol* define = analysis.findDefine(name);
    if (define != nullptr) add(define->at, true, false);
    for (const NameUse& use : analysis.defineUses) {
      if (use.name == name) add(use.at, false, false);
    }
  } else {
    return found;
  }
  // The names in the defines' texts, each text read from where its
  // define's name ends to the line it ends on; a file is read once, its
  // defines in order.
  std::vector<const DefineSymbol*> defines;
  for (const DefineSymbol& define : analysis.defines) {
    // A quick sieve by substring: a text holding only "ABC" passes for the name "AB", and the
    // comparison of whole tokens below turns it away.
    if (!define.at.replaced && define.at.file >= 0 && define.text.find(name) != std::string::npos) {
      defines.push_back(&define);
    }
  }
  std::sort(defines.begin(), defines.end(), [](const DefineSymbol* a, const DefineSymbol* b) {
    return placeBefore(a->at, b->at);
  });
  ScriptLexer lexer;
  int32_t openFile = -1;
  for (const DefineSymbol* define : defines) {
    if (define->at.file != openFile) {
      openFile = define->at.file;
      if (!lexer.open(analysis.files[static_cast<size_t>(openFile)].name)) continue;
    }
    // A define whose name FOO stands at column 8 is read from column 11.
    lexer.skipTo(define->at.line, define->at.column + static_cast<int32_t>(define->name.size()));
    ScriptToken token;
    while (lexer.next(token) && token.line <= define->lastLine) {
      if (token.type == TOK_IDENT && token.text == name) {
        add({openFile, token.line, token.column, false}, false, true);
      }
    }
  }
  // The order is the definition, the recorded uses, then the names in defines' texts; it is not
  // sorted by place.
  return found;
}

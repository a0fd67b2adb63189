// What stands at a place of a script, and every place a label or a define
// stands, from an analysis: the token under the place as the compiler's
// lexer reads it, named by what the conversion made of that name, and the
// places the recorder noted (plus the names inside the defines' texts,
// which the compiler reads only where a define is used).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "lsp/analysis.h"
#include "lsp/script_tokens.h"

struct PlaceSymbol {
  enum Kind { kNone, kLabel, kDefine, kInclude, kKeyword, kNumber, kString, kComment };
  Kind kind = kNone;
  // The token at the place, or else the one that ends just before it.
  ScriptToken token;
  const LabelSymbol* label = nullptr;
  const DefineSymbol* define = nullptr;
  const IncludeSymbol* include = nullptr;
  // The token before the place (before the token at it, when there is
  // one), when there is one.
  ScriptToken previous;
  bool hasPrevious = false;
};

/// What stands at line and column (the compiler's) of the analysis's file.
PlaceSymbol symbolAt(const Analysis& analysis, int32_t file, int32_t line, int32_t column);

/// A name where it is written in a file, length bytes long.
struct NameOccurrence {
  FilePlace at;
  int32_t length = 0;
  bool definition = false;
  bool inDefineText = false;
};

/// Every place the label or the define of that name is written in the
/// conversion's files, its definition first, each once.
std::vector<NameOccurrence> occurrencesOf(const Analysis& analysis, PlaceSymbol::Kind kind,
                                          const std::string& name);

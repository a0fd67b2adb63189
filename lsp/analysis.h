// What one conversion tells the language server: the compiler's own run of
// a main script (with the open documents' texts in place of their files,
// through the overlay of platform/file_overlay.h), heard through a report
// and a recorder of the server's own, and nothing written.
//
// Every file the conversion opened is a row of files; every place names
// its file by that row, its line and its 1-based byte column as the file
// is written (NamePlace of core/conversion_recorder.h). A conversion that
// failed keeps what it recorded up to its error, and the error itself.
// Texts are code page 932, as the compiler holds them.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/error_codes.h"

struct SourcePlace {
  int32_t file = -1;  // row of Analysis::files
  int32_t line = 0;
  int32_t column = 0;
  // Out of a define's replacement text: the place is the name replaced.
  bool replaced = false;
};

inline bool operator==(const SourcePlace& a, const SourcePlace& b) {
  return a.file == b.file && a.line == b.line && a.column == b.column;
}

struct AnalysedFile {
  std::string name;  // as the conversion named it
  std::string key;   // the overlay's key of it (platform/file_overlay.h)
};

struct LabelSymbol {
  std::string name;
  int32_t bytePosition = 0;
  SourcePlace at;
};

struct DefineSymbol {
  std::string name;
  std::string text;
  SourcePlace at;
  int32_t lastLine = 0;  // of its text
  bool hasValue = false;  // its text is one expression (core/define_value.h)
  int32_t value = 0;
};

// A name where it stands for a label or a define.
struct NameUse {
  std::string name;
  SourcePlace at;
};

struct IncludeSymbol {
  SourcePlace at;    // of the quoted name
  int32_t file = 0;  // the row of the file it opened
};

// Where a line's first word lands, and the "#offset" lines.
struct LineWord {
  int32_t file = 0;
  int32_t line = 0;
  int32_t wordAddress = 0;
};

struct OffsetSymbol {
  SourcePlace at;  // of "#offset"
  int32_t wordAddress = 0;  // where the words after it go
};

// The compile error of a failed conversion, kept for the diagnostics.
struct AnalysisError {
  std::string file;
  int32_t line = 0;
  int32_t column = 0;
  ErrorCode code = ERR_NONE;
  ErrorCause cause = CAUSE_NONE;
  int32_t found = 0;
  std::string message;
};

struct Analysis {
  std::string main;  // the main script's path
  bool bigEndian = true;
  bool compiled = false;  // the whole script compiled
  bool unreadable = false;  // the main script could not be read (unreadCause says why)
  ErrorCause unreadCause = CAUSE_NONE;
  bool failed = false;      // a compile error, in error
  AnalysisError error;

  std::vector<AnalysedFile> files;
  std::vector<LabelSymbol> labels;
  std::vector<NameUse> labelUses;
  std::vector<DefineSymbol> defines;
  std::vector<NameUse> defineUses;
  std::vector<IncludeSymbol> includes;
  std::vector<LineWord> lineWords;  // by file, then line
  std::vector<OffsetSymbol> offsets;
  // Where the first statement of each line begins, by file, then line and
  // column: every one a place where the lexer may start reading the file
  // afresh.
  std::vector<SourcePlace> statementStarts;

  const LabelSymbol* findLabel(const std::string& name) const;
  const DefineSymbol* findDefine(const std::string& name) const;
  // The row of the file whose overlay key is key, or -1.
  int32_t fileWithKey(const std::string& key) const;

  std::unordered_map<std::string, size_t> labelRows;
  std::unordered_map<std::string, size_t> defineRows;
};

/// Converts the main script (a path as the program holds it) as wordloomc
/// would, in the byte order given, and writes nothing.
Analysis analyse(const std::string& main, bool bigEndian);

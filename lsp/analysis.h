// What one conversion tells the language server: the compiler's own run of
// a main script (with the open documents' texts in place of their files,
// through the overlay of platform/file_overlay.h), heard through a report
// and a recorder of the server's own, and nothing written.
//
// Every file the conversion opened is a row of files; every place names
// its file by that row, its line and its 1-based byte column as the file
// is written (NamePlace of core/conversion_recorder.h). A conversion that
// failed keeps what it recorded up to its error. The warnings and the error
// are kept as diag/ makes them of the report (diag/diagnose.h), to be
// rendered for the protocol. Texts are code page 932, as the compiler holds
// them.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/error_codes.h"
#include "diag/diagnostic.h"

struct FilePlace {
  int32_t file = -1;  // row of Analysis::files
  int32_t line = 0;
  int32_t column = 0;
  // Out of a define's replacement text: the place is the name replaced.
  bool replaced = false;
};

inline bool operator==(const FilePlace& a, const FilePlace& b) {
  return a.file == b.file && a.line == b.line && a.column == b.column;
}

struct AnalysedFile {
  std::string name;  // as the conversion named it
  std::string key;   // the overlay's key of it (platform/file_overlay.h)
};

struct LabelSymbol {
  std::string name;
  int32_t bytePosition = 0;
  FilePlace at;
};

struct DefineSymbol {
  std::string name;
  std::string text;
  FilePlace at;
  int32_t lastLine = 0;  // of its text
  bool hasValue = false;  // its text is one expression (core/define_value.h)
  int32_t value = 0;
};

// A name where it stands for a label or a define.
struct NameUse {
  std::string name;
  FilePlace at;
};

struct IncludeSymbol {
  FilePlace at;    // of the quoted name
  int32_t file = 0;  // the row of the file it opened
};

// Where a line's first word lands, and the "#offset" lines.
struct LineWord {
  int32_t file = 0;
  int32_t line = 0;
  int32_t wordAddress = 0;
};

struct OffsetSymbol {
  FilePlace at;  // of "#offset"
  int32_t wordAddress = 0;  // where the words after it go
};

// What a conversion is asked beside its script: the byte order, and as
// wordloomc's -D and -I take them, the defines made before the script's
// first line (names and texts, code page 932) and the folders an #include
// is looked for in (code page 932 paths, each ending in its separator).
struct CompileSettings {
  bool bigEndian = true;
  std::vector<std::pair<std::string, std::string>> defines;
  std::vector<std::string> includeFolders;
};

inline bool operator==(const CompileSettings& a, const CompileSettings& b) {
  return a.bigEndian == b.bigEndian && a.defines == b.defines &&
         a.includeFolders == b.includeFolders;
}

struct Analysis {
  std::string main;  // the main script's path
  CompileSettings settings;
  bool compiled = false;  // the whole script compiled
  bool unreadable = false;  // the main script could not be read (unreadCause says why)
  ErrorCause unreadCause = CAUSE_NONE;
  // The warnings as they were found, then the error of a conversion that
  // failed (a warning that a hint of the error says again left out).
  std::vector<Diagnostic> diagnostics;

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
  std::vector<FilePlace> statementStarts;

  const LabelSymbol* findLabel(const std::string& name) const;
  const DefineSymbol* findDefine(const std::string& name) const;
  // The row of the file whose overlay key is key, or -1.
  int32_t fileWithKey(const std::string& key) const;
  // The row of the file the conversion named so, or -1.
  int32_t fileNamed(const std::string& name) const;

  std::unordered_map<std::string, size_t> labelRows;
  std::unordered_map<std::string, size_t> defineRows;
};

/// Converts the main script (a path as the program holds it) as wordloomc
/// would, with the settings given, and writes nothing.
Analysis analyse(const std::string& main, const CompileSettings& settings);

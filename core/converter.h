// The Converter: the one object that holds every table of a conversion.
//
// Each subsystem implements its own operations on it, in its own folder:
//   core/    driver (reset, runScript), code image, labels and backpatches
//   input/   include stack
//   parser/  token stream, defines, statements
// Tables are fixed arrays with a count; a conversion starts by setting the
// counts to 0 and never clears the rows.
#pragma once
#include <cstdint>

#include "core/conversion_recorder.h"
#include "core/error_codes.h"
#include "core/name_index.h"
#include "core/text.h"
#include "core/text_area.h"
#include "input/source_reader.h"
#include "lexer/token.h"
#include "parser/plain_defines.h"

class ConversionReport;
struct CommandDefine;
struct CompileWarning;
struct IncludeSite;

constexpr int32_t kIncludeDepths = 16;
constexpr int32_t kMaxOpenedFiles = 256;
constexpr int32_t kFileNameSize = 512;     // a file name holds at most 511 characters
constexpr int32_t kDirectorySize = 1024;
constexpr int32_t kMaxDefines = 2048;
constexpr int32_t kDefineNameSize = 65;    // at most 63 characters are accepted
constexpr int32_t kMaxDefineName = kDefineNameSize - 2;  // 63 characters
constexpr int32_t kDefineTextSize = 1025;  // at most 1023 characters
constexpr int32_t kMaxLabels = 2048;
static_assert(kMaxDefines <= NameIndex::kMaxRows && kMaxLabels <= NameIndex::kMaxRows,
              "a row number fits an index slot");
constexpr int32_t kLabelNameSize = 128;    // holds every name the lexer accepts
constexpr int32_t kMaxPatches = 32768;
static_assert(kMaxOpenedFiles <= INT16_MAX && kLabelNameSize <= INT16_MAX,
              "a backpatch row holds a file's row and a name's length in 16 bits");
constexpr int32_t kCodeCapacity = 0x20000;
constexpr int32_t kCodeReserve = 1024;
constexpr int32_t kMessageTextSize = 1024;
// Replacements one conversion makes, and the bytes of script it reads in
// all, includes read again counted again (Converter::budget).
constexpr int32_t kMaxSplices = 1 << 24;
constexpr int64_t kMaxConversionRead = 256 << 20;

// A row keeps where its texts begin in the text area beside its table
// (core/text_area.h); each text is held as a field of the width above would
// hold it.
struct DefineEntry {
  int32_t nameAt;  // in defineTexts, each NUL-terminated
  int32_t textAt;
};

struct LabelEntry {
  int32_t nameAt;   // in labelNames
  int32_t address;  // byte position of the definition; always even
};

struct PatchEntry {
  int32_t reservedAt;  // byte position of the reserved word
  int32_t nameAt;      // in patchNames: the name as written at the reference
  uint32_t nameHash;   // NameIndex::hashOf the name, for the label lookup
  int16_t fileIndex;   // row of fileNames holding the reference
  int16_t nameLength;  // of the name, for the label lookup
  int32_t lineNumber;
  int32_t column;      // of the reference, for an error that names it
};

// Each area holds its table's worst case.
constexpr size_t kDefineTextsSize = size_t{kMaxDefines} * (kDefineNameSize + kDefineTextSize);
constexpr size_t kLabelNamesSize = size_t{kMaxLabels} * kLabelNameSize;
constexpr size_t kPatchNamesSize = size_t{kMaxPatches} * kLabelNameSize;

class Converter {
 public:
  Converter();
  virtual ~Converter();
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Driver (core/driver.cpp).
  void reset(bool bigEndianImage);
  ScriptResult runScript();
  StepResult recordedStatement();

  // Code image (core/code_image.cpp).
  // Below the capacity the capacity test passes and both bytes fit: they
  // are stored here, without the bounds of storeByte; elsewhere by
  // emitWordAtEnd.
  void emitWord(int32_t value) {
    if (writePos < 0 || writePos >= kCodeCapacity) return emitWordAtEnd(value);
    uint8_t high = static_cast<uint8_t>(value >> 8);
    uint8_t low = static_cast<uint8_t>(value);
    codeBuffer[writePos] = bigEndian == 1 ? high : low;
    codeBuffer[writePos + 1] = bigEndian == 1 ? low : high;
    writePos += 2;
  }
  void emitWordAtEnd(int32_t value);
  void emitString(const char* text);
  void emitStringZ(const char* text);
  void padToWord(uint32_t wordAddress);
  void reserveWord();

  // Labels and backpatches (core/labels.cpp).
  ErrorCode labelStatement();
  ErrorCode defineLabel(const char* name);
  ErrorCode setLabelAddress(int32_t row, int32_t bytePosition);
  int32_t findLabel(const char* name) const;  // row, or -1
  // The same for a name of length bytes that need not end in a NUL, with
  // its NameIndex::hashOf(name, length).
  int32_t findLabel(const char* name, size_t length, uint32_t hash) const {
    return labelIndex.find(name, length, hash, labelRows());
  }
  ErrorCode addPatch(const char* name);
  ErrorCode addPatch(const char* name, uint32_t hash);  // hash: NameIndex::hashOf(name)
  ErrorCode addPatch(const char* name, size_t length, uint32_t hash);
  ErrorCode resolvePatches();

  // Include stack (input/include_stack.cpp).
  ErrorCode openSource(const char* name);
  void closeSource();
  void closeAllSources();
  const char* currentFileName() const;
  int32_t currentLine() const;
  int32_t fileIndexOf() {
    int32_t known = includeFileIndex[includeDepth];
    return known >= 0 ? known : findFileIndex();
  }
  int32_t findFileIndex();
  ErrorCode runInclude();
  ErrorCode openIncluded(const char* name, int32_t nameColumn);
  ErrorCode endOfFile(SourceReader& reader, bool& popped);
  ErrorCode checkShadowedInclude(const char* path, int32_t nameColumn, int32_t nameLength);
  // The #include directives that led to the file now read, into sites (room
  // for kIncludeDepths); returns how many (includeDepth).
  int32_t includeChain(IncludeSite* sites) const;

  // Token stream (parser/token_stream.cpp).
  ErrorCode nextToken(bool expand);
  ErrorCode nameToken(SourceReader& reader, bool expand, bool& again);
  void noteErrorFile();
  ErrorCode reportCutLine(const SourceReader& reader, ErrorCode e);
  // The column of the current token, in the line of the error location.
  int32_t tokenColumn() const;
  // Where the current token stands, for a recorder.
  NamePlace tokenPlace() const;
  // The recorder told of the current token as a label's or a define's name
  // (core/recorded_names.cpp): out of line, so that a conversion without a
  // recorder pays a test for each and nothing more.
  void recordLabelUse();
  void recordDefineUse();

  // Defines (parser/defines.cpp).
  ErrorCode defineStatement();
  ErrorCode addDefine(const char* name, const char* text);
  int32_t findDefine(const char* name) const;  // row, or -1
  // The same for a name of length bytes that need not end in a NUL, with
  // its NameIndex::hashOf(name, length).
  int32_t findDefine(const char* name, size_t length, uint32_t hash) const {
    return defineIndex.find(name, length, hash, defineRows());
  }
  // Defines made before the script's first line; an error is located at
  // kCommandLineFile, on the line of the define's place among them.
  ErrorCode seedDefines(const CommandDefine* seeds, int32_t count);
  ErrorCode seedDefine(SourceReader& reader, const CommandDefine& seed);

  // Statements and directives (parser/statements.cpp).
  StepResult runStatement();

  // Warnings (core/warnings.cpp): a trap found in the file now read goes to
  // the report; an error only when the request makes warnings errors.
  ErrorCode warn(CompileWarning& warning);

  Token token;
  SourceReader readers[kIncludeDepths];
  int32_t includeDepth;
  char includeNames[kIncludeDepths][kFileNameSize];
  // Where the file at each depth d > 0 was included: the line of its
  // #include in the file at depth d - 1, and the column of the name.
  int32_t includeLine[kIncludeDepths];
  int32_t includeColumn[kIncludeDepths];
  // fileIndexOf for the file open at each depth; -1 until it is first asked.
  int32_t includeFileIndex[kIncludeDepths];
  int32_t fileCount;
  char fileNames[kMaxOpenedFiles][kFileNameSize];
  char mainDirectory[kDirectorySize];
  // Where an #include not found in mainDirectory is looked for next, in
  // order, each ending in its separator (the request's; empty: nowhere).
  const char* const* includeFolders;
  int32_t includeFolderCount;
  char errorFile[kFileNameSize];
  int32_t errorLine;
  int32_t defineCount;
  DefineEntry defines[kMaxDefines];
  // Beside each row: its text's value, once the plain-data path asked
  // (parser/plain_defines.h); addDefine makes it unknown.
  DefineValue defineValues[kMaxDefines];
  TextArea<kDefineTextsSize> defineTexts;
  int32_t labelCount;
  LabelEntry labels[kMaxLabels];
  TextArea<kLabelNamesSize> labelNames;
  int32_t patchCount;
  PatchEntry patches[kMaxPatches];
  TextArea<kPatchNamesSize> patchNames;
  // The code image.
  int32_t bigEndian;
  int32_t writePos;
  uint8_t codeBuffer[kCodeCapacity + kCodeReserve];
  int32_t overflowFlag;
  char messageText[kMessageTextSize];
  // Beside the define and label tables: where the first row of a name is.
  // They follow the tables' counts, so reset needs to know nothing of them.
  mutable NameIndex defineIndex;
  mutable NameIndex labelIndex;
  // NameIndex::hashOf the current token's text when nextToken delivered a
  // TOK_NAME or TOK_LABEL, so that a backpatch needs no hash of its own.
  uint32_t nameHash;
  // Beside fileNames: which file each one was, so that the output is never
  // any file the conversion read, whatever its name.
  FileIdentity fileIdentities[kMaxOpenedFiles];
  // Told what the conversion does, when the request asked for it; else null.
  ConversionRecorder* recorder;
  // The report of the conversion in progress, which hears its warnings;
  // and whether the first of them fails it.
  ConversionReport* report;
  int32_t warningsAsErrors;
  // The request's define now read (1 for the first), whose warnings are
  // located in kCommandLineFile on that line; 0 once the script is read.
  int32_t seedingDefine;

  // What the current error says beyond its code and its location
  // (errorFile, errorLine): filled through fail and failAt as the
  // error is returned, and read by the driver when it reports it.
  struct ErrorDetail {
    // The finer cause, where one code has several.
    ErrorCause cause;
    // Where the error was found when that is not the current token (an
    // #include name, an #offset address, a reference); 0: no column (a
    // line too long to read); -1: the current token's.
    int32_t column;
    // The file of ERR_FILE_NOT_FOUND and ERR_READ_FAILED at an #include:
    // the name the #include gave, after its escapes (where it was looked
    // for), or its path in the include folder it was found in
    // (ERR_READ_FAILED has no row in the message table: its message names
    // this file).
    char includeFile[kFileNameSize];
    // How many include folders that file was looked for in.
    int32_t searchedFolders;
    // The include depth whose file name errorFile holds, so that the token
    // stream copies a name only when it changed; -1 once errorFile or that
    // depth's name was written anew.
    int32_t fileDepth;
  } error;

  // What one conversion may still take. Both bounds lie far above any real
  // script; they bound the time and memory that a chain of huge includes,
  // or defines which double at every level (D0 as D1 D1, D1 as D2 D2, ...
  // the last empty), could take.
  struct ReadBudget {
    int64_t bytesRead;    // of the files opened so far, within kMaxConversionRead
    int32_t spliceCount;  // replacements made, within kMaxSplices
  } budget;

  // Returns code, noting its finer cause.
  ErrorCode fail(ErrorCode code, ErrorCause cause) {
    error.cause = cause;
    return code;
  }
  // Returns code, found at column rather than at the current token.
  ErrorCode failAt(ErrorCode code, int32_t column) {
    error.column = column;
    return code;
  }
  ErrorCode failAt(ErrorCode code, ErrorCause cause, int32_t column) {
    error.cause = cause;
    error.column = column;
    return code;
  }

 private:
  // A table's names as its index sees them.
  template <class Row, size_t N>
  struct NamedRows {
    const Row* rows;
    const TextArea<N>& names;
    int32_t count;
    const char* nameOf(int32_t row) const { return names.at(rows[row].nameAt); }
  };
  NamedRows<DefineEntry, kDefineTextsSize> defineRows() const {
    return {defines, defineTexts, defineCount};
  }
  NamedRows<LabelEntry, kLabelNamesSize> labelRows() const {
    return {labels, labelNames, labelCount};
  }
  void storeByte(int32_t position, uint8_t value);
  void storeBytes(int32_t position, const char* bytes, int32_t count);
  bool capacityTest();
  ErrorCode finishStatement();
  ErrorCode expressionStatement();
  ErrorCode plainDataStatement();  // parser/plain_data.cpp
  ErrorCode plainLabelReferences();  // parser/plain_labels.cpp
  ErrorCode stringStatement();
  ErrorCode labelRefStatement();
  ErrorCode finishLabelReference();
  ErrorCode directiveStatement();
  ErrorCode offsetStatement();
  ErrorCode paramStatement(int32_t required);
  ErrorCode paramCountChecked(int32_t required, int32_t count);
  // The plain paths of label references (parser/plain_labels.cpp).
  const char* plainReferenceName(const char* p, const char* end, uint32_t& hash) const;
  void plainPatch(SourceReader& reader, const char* p, const char* nameEnd, uint32_t hash);
  bool plainParamNames(int32_t& count, bool listStart);
  void plainCloseParen(SourceReader& reader, const char* p);
};

extern Converter converter;

// Collects a define's replacement text from reader into token.text
// (parser/defines.cpp).
ErrorCode scanDefineBody(SourceReader& reader, Token& token);

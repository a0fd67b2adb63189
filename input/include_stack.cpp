// The include stack: sixteen readers, one per depth, the name of the file
// open at each depth, and every file opened during the conversion, so that a
// forward label reference can later name the file it came from.
#include <cstring>

#include "core/conversion_recorder.h"
#include "core/converter.h"
#include "core/text.h"
#include "lexer/token_codes.h"
#include "platform/file_names.h"

// A file that is missing or can't be a script (on Windows a stream of a
// file among them) is not found; one that is there but could not be read,
// or would take the conversion past what it may read, is a read failure,
// with its cause.
ErrorCode Converter::openSource(const char* name) {
  if (fileCount >= kMaxOpenedFiles) return fail(ERR_INCLUDE_TOO_DEEP, CAUSE_TOO_MANY_FILES);
  if (std::strlen(name) > kFileNameSize - 1) return fail(ERR_FILE_NOT_FOUND, CAUSE_PATH_TOO_LONG);
  if (namesDataStream(name)) return fail(ERR_FILE_NOT_FOUND, CAUSE_DATA_STREAM);
  SourceReader& reader = readers[includeDepth];
  if (reader.open(name, kMaxConversionRead - budget.bytesRead) == 0) {
    if (recorder != nullptr) recorder->fileNotOpened(name);
    switch (reader.source.failure) {
      case LoadFailure::TooLarge: return fail(ERR_READ_FAILED, CAUSE_FILE_TOO_LARGE);
      case LoadFailure::OverBudget: return fail(ERR_READ_FAILED, CAUSE_READ_LIMIT);
      case LoadFailure::Unreadable: return fail(ERR_READ_FAILED, CAUSE_UNREADABLE);
      default: return ERR_FILE_NOT_FOUND;
    }
  }
  budget.bytesRead += reader.source.length;
  copyText(includeNames[includeDepth], name);
  error.fileDepth = -1;
  copyText(fileNames[fileCount], name);
  fileIdentities[fileCount] = reader.source.file.identity();
  ++fileCount;
  includeFileIndex[includeDepth] = -1;  // looked up at the first backpatch
  if (recorder != nullptr) recorder->fileOpened(name, includeDepth, fileIdentities[fileCount - 1]);
  return ERR_NONE;
}

void Converter::closeSource() { readers[includeDepth].close(); }

void Converter::closeAllSources() {
  for (SourceReader& reader : readers) reader.close();
}

const char* Converter::currentFileName() const { return includeNames[includeDepth]; }

int32_t Converter::currentLine() const { return readers[includeDepth].lineCount; }

// Rows are only ever added after it, so the first row that names the file
// open at a depth stays the same while it is open: fileIndexOf looks it up
// once and keeps it in includeFileIndex.
int32_t Converter::findFileIndex() {
  int32_t found = 0;
  const char* name = currentFileName();
  for (int32_t i = 0; i < fileCount; ++i) {
    if (std::strcmp(fileNames[i], name) == 0) {
      found = i;
      break;
    }
  }
  includeFileIndex[includeDepth] = found;
  return found;
}

// "#include" "name": the path is the main script's directory followed by the
// name, whichever file holds the directive; a name that is not there is
// looked for in each include folder in turn.
ErrorCode Converter::runInclude() {
  ErrorCode e = nextToken(true);
  if (e != ERR_NONE) return e;
  if (token.type != TOK_DSTRING) return ERR_BAD_INCLUDE;
  char name[kTokenTextSize];
  copyText(name, token.text);

  // A file that can't be included is the fault of its name.
  int32_t nameColumn = tokenColumn();
  e = nextToken(true);
  if (e != ERR_NONE) return e;
  if (token.type != TOK_EOL) return fail(ERR_SYNTAX, CAUSE_INCLUDE_LINE_END);
  if (includeDepth == kIncludeDepths - 1) return failAt(ERR_INCLUDE_TOO_DEEP, nameColumn);
  e = openIncluded(name, nameColumn);
  if (e != ERR_NONE) return e;
  return nextToken(true);
}

namespace {

// folder followed by name; false when the whole path does not fit out.
bool joinPath(char* out, size_t size, const char* folder, const char* name) {
  size_t n = std::strlen(folder);
  if (n >= size) return false;
  std::memcpy(out, folder, n);
  return copyText(out + n, size - n, name);
}

}  // namespace

// Opens the included file one depth deeper: a path that names a file open
// on the stack is a loop, one that is not there is looked for in the next
// folder; any other failure ends the search, so that no file is taken from
// a later folder because an earlier one could not be named or read.
ErrorCode Converter::openIncluded(const char* name, int32_t nameColumn) {
  // A path that does not fit is longer than any file name that opens.
  char path[kFileNameSize];
  error.searchedFolders = 0;
  for (int32_t folder = -1; folder < includeFolderCount; ++folder) {
    const char* base = folder < 0 ? mainDirectory : includeFolders[folder];
    error.searchedFolders = folder + 1;
    if (!joinPath(path, sizeof path, base, name)) {
      copyText(error.unreadFile, name);
      return failAt(ERR_FILE_NOT_FOUND, CAUSE_PATH_TOO_LONG, nameColumn);
    }
    for (int32_t d = 0; d <= includeDepth; ++d) {
      if (std::strcmp(path, includeNames[d]) == 0) return failAt(ERR_INCLUDE_RECURSIVE, nameColumn);
    }
    ++includeDepth;
    ErrorCode e = openSource(path);
    if (e == ERR_NONE) return ERR_NONE;
    --includeDepth;
    copyText(error.unreadFile, folder < 0 ? name : path);
    if (e != ERR_FILE_NOT_FOUND || error.cause != CAUSE_NONE) return failAt(e, nameColumn);
  }
  copyText(error.unreadFile, name);
  return failAt(ERR_FILE_NOT_FOUND, nameColumn);
}

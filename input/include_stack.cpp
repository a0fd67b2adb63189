// The include stack: sixteen readers, one per depth, the name of the file
// open at each depth, and every file opened during the conversion, so that a
// forward label reference can later name the file it came from.
#include <cstring>

#include "core/conversion.h"
#include "core/conversion_recorder.h"
#include "core/converter.h"
#include "core/text.h"
#include "lexer/token_codes.h"
#include "platform/codepage.h"
#include "platform/file_names.h"

namespace {

// The length of path's folder, its last separator included; the second
// byte of a double-byte character is never one.
size_t folderLength(const char* path) {
  size_t end = 0;
  for (size_t i = 0; path[i] != '\0';) {
    int n = cp932CharacterLength(path + i);
    if (n == 0) break;
    if (n == 1 && (path[i] == '/' || path[i] == '\\')) end = i + 1;
    i += static_cast<size_t>(n);
  }
  return end;
}

}  // namespace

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

// The end of the input of the file at includeDepth: a NUL or a Ctrl-Z that
// dropped text is told, then an included file is closed and reading goes
// on in the file below (popped); the main script's text stays for the
// report of the conversion, and its end of input stands.
ErrorCode Converter::endOfFile(SourceReader& reader, bool& popped) {
  if (reader.isOpen != 0 && reader.endedEarly()) {
    CompileWarning warning;
    if (reader.textAfterEnd(warning)) {
      ErrorCode e = warn(warning);
      if (e != ERR_NONE) return e;
    }
  }
  if (includeDepth == 0) {
    reader.stop();
    return ERR_NONE;
  }
  closeSource();
  if (recorder != nullptr) recorder->includeEnded(includeDepth);
  --includeDepth;
  popped = true;
  return ERR_NONE;
}

int32_t Converter::includeChain(IncludeSite* sites) const {
  for (int32_t d = 1; d <= includeDepth; ++d) {
    sites[d - 1] = {includeNames[d - 1], includeLine[d], includeColumn[d]};
  }
  return includeDepth;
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
  NamePlace at{};
  if (recorder != nullptr) at = tokenPlace();
  int32_t nameLine = errorLine;
  if (includeDepth > 0) {
    const SourceReader& reader = readers[includeDepth];
    int32_t nameLength = reader.lineMap.spliced == 0 && reader.tokenStart > 0
                             ? reader.currentIndex() - (reader.tokenStart - 1) : 0;
    e = checkShadowedInclude(name, nameColumn, nameLength);
    if (e != ERR_NONE) return e;
  }
  e = nextToken(true);
  if (e != ERR_NONE) return e;
  if (token.type != TOK_EOL) return fail(ERR_SYNTAX, CAUSE_INCLUDE_LINE_END);
  if (includeDepth == kIncludeDepths - 1) return failAt(ERR_INCLUDE_TOO_DEEP, nameColumn);
  e = openIncluded(name, nameColumn);
  if (e != ERR_NONE) return e;
  includeLine[includeDepth] = nameLine;
  includeColumn[includeDepth] = nameColumn;
  if (recorder != nullptr) recorder->includeOpened(includeNames[includeDepth], at);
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
      copyText(error.includeFile, name);
      return failAt(ERR_FILE_NOT_FOUND, CAUSE_PATH_TOO_LONG, nameColumn);
    }
    for (int32_t d = 0; d <= includeDepth; ++d) {
      if (std::strcmp(path, includeNames[d]) == 0) return failAt(ERR_INCLUDE_RECURSIVE, nameColumn);
    }
    ++includeDepth;
    ErrorCode e = openSource(path);
    if (e == ERR_NONE) return ERR_NONE;
    --includeDepth;
    copyText(error.includeFile, folder < 0 ? name : path);
    if (e != ERR_FILE_NOT_FOUND || error.cause != CAUSE_NONE) return failAt(e, nameColumn);
  }
  copyText(error.includeFile, name);
  return failAt(ERR_FILE_NOT_FOUND, nameColumn);
}

// A name is looked for from the main script's folder, then in each include
// folder, whichever file holds the #include. Where that file lies in
// another folder, which holds a file of the same name too, the file beside
// it is not the one read when another is found first: the script compiles,
// but likely not as meant. A name that begins with the including file's
// own folder is written from the main script's folder, as the language
// wants, and is left alone. The check costs one open, which fails, for
// each other #include, and none in the main script's folder.
ErrorCode Converter::checkShadowedInclude(const char* name, int32_t nameColumn,
                                          int32_t nameLength) {
  // An included file's name is mostly the main script's folder and the
  // name its #include gave: only that name's folder is looked at then.
  const char* includer = includeNames[includeDepth];
  size_t mainLength = std::strlen(mainDirectory);
  size_t besideFolder;
  if (std::strncmp(includer, mainDirectory, mainLength) == 0) {
    size_t relative = folderLength(includer + mainLength);
    if (relative == 0) return ERR_NONE;
    if (std::strncmp(name, includer + mainLength, relative) == 0) return ERR_NONE;
    besideFolder = mainLength + relative;
  } else {
    besideFolder = folderLength(includer);
  }
  char beside[kFileNameSize];
  if (besideFolder + std::strlen(name) >= sizeof beside) return ERR_NONE;
  std::memcpy(beside, includer, besideFolder);
  copyText(beside + besideFolder, sizeof beside - besideFolder, name);
  FileHandle besideFile;
  if (!besideFile.openRead(beside)) return ERR_NONE;
  // The file the search finds first; none: the error tells it.
  char path[kFileNameSize];
  FileHandle readFile;
  int32_t folder = -1;
  for (; folder < includeFolderCount; ++folder) {
    if (!joinPath(path, sizeof path, folder < 0 ? mainDirectory : includeFolders[folder], name)) {
      return ERR_NONE;
    }
    if (readFile.openRead(path)) break;
  }
  if (folder == includeFolderCount) return ERR_NONE;
  FileIdentity a = besideFile.identity();
  FileIdentity b = readFile.identity();
  if (a == b) return ERR_NONE;  // one file, two names

  const SourceReader& reader = readers[includeDepth];
  CompileWarning warning;
  warning.code = WARN_SHADOWED_INCLUDE;
  warning.cause = folder < 0 ? CAUSE_NONE : CAUSE_INCLUDE_FOLDER;
  warning.line = reader.lineCount;
  warning.column = nameColumn;
  warning.length = nameLength;
  warning.lineText = reader.source.lastLineText();
  warning.lineLength = reader.source.lastLineLength;
  warning.includeName = name;
  warning.readPath = path;
  warning.shadowedPath = beside;
  warning.mainFolder = mainDirectory;
  return warn(warning);
}

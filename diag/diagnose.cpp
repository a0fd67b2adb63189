#include "diag/diagnose.h"

#include <cstddef>
#include <cstdio>
#include <utility>

#include "diag/error_hints.h"
#include "diag/message_text.h"
#include "diag/source_text.h"
#include "input/source_reader.h"
#include "platform/codepage.h"

namespace {

// The bytes as "95 8e a6".
std::string hexOf(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02x", c);
    if (!out.empty()) out += ' ';
    out += hex;
  }
  return out;
}

std::vector<SourcePlace> chainOf(const IncludeSite* sites, int32_t depth) {
  std::vector<SourcePlace> chain;
  for (int32_t d = depth - 1; d >= 0; --d) {
    chain.push_back({sites[d].file, sites[d].line, sites[d].column, 0});
  }
  return chain;
}

// What a second byte 0x5C at line[at + 1] does in a string: the character,
// it and the character it escapes as written, what the lexer gives, the
// text that gives what was meant, and those bytes.
std::vector<std::string> backslashByteValues(const std::string& line, size_t at) {
  std::string character = line.substr(at, 2);
  size_t next = at + 2;
  size_t nextLength = next < line.size() ? 1 : 0;
  if (nextLength == 1 && next + 1 < line.size() &&
      isLeadByte(static_cast<unsigned char>(line[next]))) {
    nextLength = 2;
  }
  std::string escaped = line.substr(next, nextLength);
  std::string given = line.substr(at, 1);
  if (!escaped.empty()) given += escapeChar(escaped[0]) + escaped.substr(1);
  std::string meant = character + escaped;
  return {character, meant, hexOf(given), character + "\\" + escaped, hexOf(meant)};
}

// An escape the language doesn't know at line[at]: the escape, the run
// of letters and digits it begins, and what the run gives.
std::vector<std::string> unknownEscapeValues(const std::string& line, size_t at) {
  size_t end = at + 2;
  while (end < line.size() && end - at < 8) {
    char c = line[end];
    bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!alphanumeric) break;
    ++end;
  }
  std::string run = line.substr(at, end - at);
  return {line.substr(at, 2), run, run.substr(1)};
}

}  // namespace

int32_t diagnosticNumber(const Diagnostic& diagnostic) {
  if (diagnostic.error == ERR_NONE) return diagnostic.warning;
  return diagnostic.error == ERR_READ_FAILED ? 54 : diagnostic.error;
}

Diagnostic diagnoseError(const CompileError& error) {
  Diagnostic diagnostic;
  diagnostic.error = error.code;
  diagnostic.cause = error.cause;
  diagnostic.found = error.found;
  diagnostic.at = {error.file, error.line, error.column, 0};
  diagnostic.windowMessage = error.message;
  // The text the conversion hands over; a file that had ended is read
  // again. A define of the command line has no file to show a line of.
  SourceText source;
  bool known = error.source.text != nullptr;
  if (known) {
    source.take(error.source);
  } else if (!error.fromCommandLine) {
    known = source.load(error.file);
  }
  if (known && error.column > 0 && error.line >= 1 && error.line <= source.lineCount()) {
    diagnostic.lineText = source.line(error.line);
    diagnostic.lineKnown = true;
  }
  Note hint;
  if (known && findHint(error, source, hint)) diagnostic.notes.push_back(hint);
  if (error.code == ERR_FILE_NOT_FOUND && error.cause == CAUSE_NONE) {
    for (const std::string& folder : searchedFolders(error)) {
      diagnostic.values.push_back(folder + error.includeFile);
    }
  }
  diagnostic.includedFrom = chainOf(error.includedFrom, error.includeDepth);
  return diagnostic;
}

Diagnostic diagnoseWarning(const CompileWarning& warning) {
  Diagnostic diagnostic;
  diagnostic.severity = Severity::kWarning;
  diagnostic.warning = warning.code;
  diagnostic.cause = warning.cause;
  diagnostic.at = {warning.file, warning.line, warning.column, warning.length};
  diagnostic.lineText.assign(warning.lineText, static_cast<size_t>(warning.lineLength));
  diagnostic.lineKnown = true;
  const std::string& line = diagnostic.lineText;
  size_t at = warning.column > 0 ? static_cast<size_t>(warning.column - 1) : 0;
  switch (warning.code) {
    case WARN_BACKSLASH_BYTE:
      if (at + 2 > line.size()) break;
      if (warning.cause == CAUSE_DEFINE_LINE_END) {
        diagnostic.values = {line.substr(at, 2), std::to_string(warning.joinedLine)};
      } else {
        diagnostic.values = backslashByteValues(line, at);
      }
      break;
    case WARN_UNKNOWN_ESCAPE:
      if (at + 2 <= line.size()) diagnostic.values = unknownEscapeValues(line, at);
      break;
    case WARN_SHADOWED_INCLUDE: {
      // The name that reads the file beside, from the main script's
      // folder; none when that file lies outside it.
      std::string mainFolder = warning.mainFolder;
      std::string beside = warning.shadowedPath;
      bool underMain = beside.compare(0, mainFolder.size(), mainFolder) == 0;
      diagnostic.values = {literalOf(warning.includeName), systemSpelling(warning.readPath),
                           systemSpelling(beside),
                           underMain ? literalOf(beside.substr(mainFolder.size())) : ""};
      break;
    }
    case WARN_TEXT_AFTER_NUL:
    case WARN_TEXT_AFTER_CTRL_Z:
      diagnostic.values = {std::to_string(warning.droppedBytes)};
      break;
  }
  diagnostic.includedFrom = chainOf(warning.includedFrom, warning.includeDepth);
  // A define of the command line is no line of a file: it is told by its
  // place among them alone.
  if (warning.fromCommandLine) {
    diagnostic.at.column = 0;
    diagnostic.at.length = 0;
    diagnostic.lineKnown = false;
  }
  return diagnostic;
}

void addError(std::vector<Diagnostic>& diagnostics, Diagnostic error) {
  for (const Note& hint : error.notes) {
    for (size_t i = diagnostics.size(); i-- > 0;) {
      if (hintRepeats(hint, diagnostics[i])) {
        diagnostics.erase(diagnostics.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  }
  diagnostics.push_back(std::move(error));
}

bool hintRepeats(const Note& hint, const Diagnostic& warning) {
  return hint.kind == NoteKind::kBackslashByte && warning.warning == WARN_BACKSLASH_BYTE &&
         warning.severity == Severity::kWarning && hint.at.file == warning.at.file &&
         hint.at.line == warning.at.line && hint.at.column == warning.at.column;
}

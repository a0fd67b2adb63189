#include "cli/error_report.h"

#include <cstdio>

#include "cli/english_messages.h"
#include "cli/source_text.h"
#include "core/messages.h"
#include "platform/codepage.h"

namespace {

// The file as the system names it, or as the program holds it when it has
// no system form.
std::string shownFile(const char* file) {
  char systemName[kMaxPathArgument + 1];
  return toSystemPath(file, systemName, sizeof systemName) ? systemName : cp932ToDisplay(file);
}

}  // namespace

std::string compileErrorMessage(const CompileError& error, Language language) {
  return language == Language::Japanese ? messageOf(error.code) : englishMessage(error);
}

std::string caretLine(const std::string& line, int32_t column) {
  std::string out;
  size_t end = column > 1 ? static_cast<size_t>(column - 1) : 0;
  for (size_t i = 0; i < end; ++i) {
    unsigned char c = static_cast<unsigned char>(i < line.size() ? line[i] : ' ');
    if (c == '\t') {
      out += '\t';
    } else if (isLeadByte(c) && i + 1 < end) {
      out += "  ";  // a double-byte character is two columns wide
      ++i;
    } else {
      out += ' ';
    }
  }
  return out + "^";
}

std::string tellCompileError(const CompileError& error, const ErrorStyle& style) {
  std::string message = compileErrorMessage(error, style.language);
  if (!style.gnu) {
    // The window's form: the file as the program holds it.
    char line[8192];
    std::snprintf(line, sizeof line, kTextErrorFormat, error.file, static_cast<int>(error.line),
                  message.c_str());
    return cp932ToDisplay(line) + "\n";
  }
  std::string where = shownFile(error.file) + ":" + std::to_string(error.line) + ":";
  if (error.column > 0) where += std::to_string(error.column) + ":";
  std::string out = where + " error: " + cp932ToDisplay(message.c_str()) + "\n";
  if (error.column > 0) {
    SourceText source;
    if (source.load(error.file) && error.line <= source.lineCount()) {
      std::string text = source.line(error.line);
      out += cp932ToDisplay(text.c_str()) + "\n" + caretLine(text, error.column) + "\n";
    }
  }
  return out;
}

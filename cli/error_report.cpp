#include "cli/error_report.h"

#include <cstdio>

#include "cli/english_messages.h"
#include "cli/error_hints.h"
#include "cli/source_text.h"
#include "core/messages.h"
#include "platform/codepage.h"

namespace {

// A control character written as an escape ("\n", "\t", "\x1b"), so that
// no name or line can break the lines of an error or forge another; "" for
// any other byte.
std::string escapeOf(unsigned char c) {
  if (c >= 0x20 && c != 0x7F) return "";
  if (c == '\n') return "\\n";
  if (c == '\t') return "\\t";
  if (c == '\r') return "\\r";
  char escape[5];
  std::snprintf(escape, sizeof escape, "\\x%02x", c);
  return escape;
}

// The file as the system names it, or as the program holds it when it has
// no system form.
std::string shownFile(const char* file) {
  char systemName[kMaxPathArgument + 1];
  return escapeControls(
      toSystemPath(file, systemName, sizeof systemName) ? systemName : cp932ToDisplay(file), false);
}

}  // namespace

std::string escapeControls(const std::string& text, bool keepTabs) {
  std::string out;
  for (unsigned char c : text) {
    std::string escape = keepTabs && c == '\t' ? "" : escapeOf(c);
    out += escape.empty() ? std::string(1, static_cast<char>(c)) : escape;
  }
  return out;
}

std::string compileErrorMessage(const CompileError& error, Language language) {
  if (language == Language::English) return englishMessage(error);
  return error.message[0] != '\0' ? error.message : messageOf(error.code);
}

std::string caretLine(const std::string& line, int32_t column) {
  std::string out;
  size_t end = column > 1 ? static_cast<size_t>(column - 1) : 0;
  for (size_t i = 0; i < end; ++i) {
    unsigned char c = static_cast<unsigned char>(i < line.size() ? line[i] : ' ');
    if (c == '\t') {
      out += '\t';
    } else if (!escapeOf(c).empty()) {
      out += std::string(escapeOf(c).size(), ' ');  // as wide as its escape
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
  SourceText source;
  // A define of the command line has no file to show a line of.
  bool readable = !error.fromCommandLine && source.load(error.file);
  Hint hint;
  bool hinted = readable && findHint(error, source, style.mainDirectory, style.language, hint);
  if (!style.gnu) {
    // The window's form: the file as the program holds it, and the note on
    // a line of its own.
    char line[8192];
    std::snprintf(line, sizeof line, kTextErrorFormat, error.file, static_cast<int>(error.line),
                  message.c_str());
    std::string out = cp932ToDisplay(line) + "\n";
    if (hinted) out += cp932ToDisplay((hintPrefix(style.language) + hint.text).c_str()) + "\n";
    return out;
  }
  std::string file = shownFile(error.file);
  auto where = [&](int32_t line, int32_t column) {
    std::string at = file + ":" + std::to_string(line) + ":";
    if (column > 0) at += std::to_string(column) + ":";
    return at;
  };
  std::string out = where(error.line, error.column) + " error: " +
                    cp932ToDisplay(message.c_str()) + "\n";
  if (error.column > 0 && readable && error.line <= source.lineCount()) {
    std::string text = source.line(error.line);
    out += escapeControls(cp932ToDisplay(text.c_str()), true) + "\n" +
           caretLine(text, error.column) + "\n";
  }
  if (hinted) {
    out += where(hint.line, hint.column) + " note: " + cp932ToDisplay(hint.text.c_str()) + "\n";
  }
  return out;
}

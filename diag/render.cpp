/*
 * Puts a diagnostic's words and places together as text. messageText and noteText supply the words
 * in code page 932; windowText joins them in that code page, and its callers here convert the
 * whole with cp932ToDisplay. The gnu and msvc forms are built from placeOf and formHeadline, where
 * file names are already in display form, so each message is converted by itself.
 */
#include "diag/render.h"

#include "core/conversion.h"
#include "core/messages.h"
#include "diag/message_text.h"
#include "platform/codepage.h"

namespace {

// An octal escape takes at most three digits, so the x stays a byte of its own, the second of the
// first character.
const char kJaWarning[] = "\214x\215\220: ";  // 警告:
const char kJaNote[] = "\313\335\304: ";  // ﾋﾝﾄ:

// The file as the system names it, or as the program holds it when it has
// no system form.
std::string shownFile(const std::string& file) {
  char systemName[kMaxPathArgument + 1];
  bool named = toSystemPath(file.c_str(), systemName, sizeof systemName);
  // Escaping comes last and takes tabs too, so a line feed in a name cannot start a new line.
  return escapeControls(named ? systemName : cp932ToDisplay(file.c_str()), false);
}

// Where a place is, as the form writes it: "FILE:LINE:COLUMN:" or
// "FILE(LINE,COLUMN):", without a column where there is none.
std::string placeOf(const SourcePlace& at, DiagnosticForm form, bool withColumn = true) {
  std::string file = shownFile(at.file);
  bool column = withColumn && at.column > 0;
  if (form == DiagnosticForm::kMsvc) {
    return file + "(" + std::to_string(at.line) +
           (column ? "," + std::to_string(at.column) : "") + ")";
  }
  return file + ":" + std::to_string(at.line) + (column ? ":" + std::to_string(at.column) : "");
}

// "In file included from b.txt:1,\n                 from main.txt:3:\n".
std::string includeChain(const Diagnostic& diagnostic, DiagnosticForm form) {
  std::string out;
  for (const SourcePlace& site : diagnostic.includedFrom) {
    out += out.empty() ? "In file included from " : ",\n                 from ";
    out += placeOf(site, form, false);
  }
  return out.empty() ? out : out + ":\n";
}

}  // namespace

std::string caretLine(const std::string& line, int32_t column) {
  std::string out;
  // The number of bytes before the caret, none for a column of 1 or less. Past the line's end
  // blanks stand in: "ab" with column 5 gets four blanks, then the caret.
  size_t end = column > 1 ? static_cast<size_t>(column - 1) : 0;
  for (size_t i = 0; i < end; ++i) {
    unsigned char c = static_cast<unsigned char>(i < line.size() ? line[i] : ' ');
    std::string escaped = escapeControls(std::string(1, static_cast<char>(c)), true);
    if (c == '\t') {
      out += '\t';
    } else if (escaped.size() > 1) {
      out += std::string(escaped.size(), ' ');  // as wide as its escape
    } else if (isLeadByte(c) && i + 1 < end) {
      // Taken only when both bytes lie before the caret; a column on the second byte leaves one
      // blank, so the caret falls under the character's right half.
      out += "  ";  // a double-byte character is two columns wide
      ++i;
    } else {
      out += ' ';
    }
  }
  return out + "^";
}

std::string windowText(const Diagnostic& diagnostic, Language language) {
  bool japanese = language == Language::Japanese;
  MessageText message = messageText(diagnostic, language);
  std::string text = diagnostic.at.file + " (" + std::to_string(diagnostic.at.line) + "):";
  if (diagnostic.severity == Severity::kWarning) text += japanese ? kJaWarning : "warning: ";
  text += message.summary;
  if (!message.detail.empty()) text += "\n" + message.detail;
  for (const Note& note : diagnostic.notes) {
    text += "\n" + std::string(japanese ? kJaNote : "note: ") + noteText(note, language);
  }
  return text;
}

namespace {

// "FILE:LINE:COLUMN: error: MESSAGE", or the msvc form's.
std::string formHeadline(const Diagnostic& diagnostic, const MessageText& message,
                         DiagnosticForm form) {
  bool error = diagnostic.severity == Severity::kError;
  std::string severity = error ? "error" : "warning";
  if (form == DiagnosticForm::kMsvc) {
    char number[8];
    std::snprintf(number, sizeof number, "%04d", static_cast<int>(diagnosticNumber(diagnostic)));
    severity += std::string(" WL") + number;
  }
  return placeOf(diagnostic.at, form) + ": " + severity + ": " + cp932ToDisplay(message.summary);
}

}  // namespace

std::string headlineOf(const Diagnostic& diagnostic, const RenderStyle& style) {
  if (style.form == DiagnosticForm::kWindow) {
    std::string text = cp932ToDisplay(windowText(diagnostic, style.language));
    // Detail and hints each follow a line feed, so the cut drops them; without one, find gives
    // npos and substr keeps everything.
    return text.substr(0, text.find('\n'));
  }
  return formHeadline(diagnostic, messageText(diagnostic, style.language), style.form);
}

std::string renderDiagnostic(const Diagnostic& diagnostic, const RenderStyle& style) {
  if (style.form == DiagnosticForm::kWindow) {
    return cp932ToDisplay(windowText(diagnostic, style.language)) + "\n";
  }
  MessageText message = messageText(diagnostic, style.language);
  std::string out = includeChain(diagnostic, style.form);
  out += formHeadline(diagnostic, message, style.form) + "\n";
  if (!message.detail.empty()) out += cp932ToDisplay(message.detail) + "\n";
  // caretLine would put column 0 under the first byte, so without a column neither line is
  // written.
  if (style.form == DiagnosticForm::kGnu && diagnostic.at.column > 0 && diagnostic.lineKnown) {
    // caretLine gets the unconverted line, because it measures code page 932 bytes, and a
    // character can take three bytes in UTF-8.
    out += escapeControls(cp932ToDisplay(diagnostic.lineText), true) + "\n" +
           caretLine(diagnostic.lineText, diagnostic.at.column) + "\n";
  }
  for (const Note& note : diagnostic.notes) {
    out += placeOf(note.at, style.form) + ": note: " +
           cp932ToDisplay(noteText(note, style.language)) + "\n";
  }
  return out;
}

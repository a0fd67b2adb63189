// One conversion, from a script path to an output file or an error message.
//
// A front end asks for a conversion with a small request (the script, the
// byte order, the output's extension or path, whether an error may enable
// Edit) and hears of it through a report: the text of the message box, the
// state of the Edit button, the completion notice and the structured error.
// The window reports to its controls, wordloomc to standard error, tests to
// a recorder. Every text is code page 932.
//
// The structured error says more than the message box: the column of the
// token at fault and, where one code has several causes, which one. A
// front end that words its own messages (wordloomc in English) uses it;
// the window shows the message box alone.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/error_codes.h"

// The longest path a front end passes in (the system's own limit, less the
// terminator); longer ones are refused before they reach the driver.
constexpr size_t kMaxPathArgument = 4095;
// An output extension holds at most 31 characters.
constexpr int32_t kExtensionSize = 32;

struct ConversionRequest {
  const char* scriptPath = "";
  bool bigEndian = true;
  // The image goes beside the current script (core/session.h) as its base
  // name, a full stop and this extension; or to outputPath when that is set.
  const char* extension = "bin";
  const char* outputPath = nullptr;
  // A compile error enables the Edit button when this is set, else disables it.
  bool editAllowed = false;
  // The image goes to the report's writeImage instead of a file; outputPath,
  // or the name beside the script, is then only the name a failure shows.
  bool imageToReport = false;
};

// A compile error, as the driver found it.
struct CompileError {
  const char* file = "";  // as the program holds it (code page 932)
  int32_t line = 0;
  // The 1-based byte column, in the line as written in the file, of the
  // token at which the error was found; for a token that a define put into
  // the line, the column of the name that was replaced. 0 when no token is
  // at fault (a line too long to read).
  int32_t column = 0;
  ErrorCode code = ERR_NONE;
  ErrorCause cause = CAUSE_NONE;
  // The type of the current token when the error was raised; TOK_NONE for
  // an error inside a scan.
  int32_t found = 0;
};

// What a conversion shows. Only the message box is required; the rest does
// nothing unless a front end wants it.
class ConversionReport {
 public:
  // The message box's text, painted before the conversion goes on.
  virtual void setMessage(const char* text) = 0;
  // The Edit button's state after a compile error.
  virtual void enableEdit(bool /*enabled*/) {}
  // The completion notice, shown modally after the output was written.
  virtual void showNotice() {}
  // The error of a failed compile, before its message is shown.
  virtual void compileError(const CompileError& /*error*/) {}
  // The main script could not be read; path as in the request.
  virtual void cannotRead(const char* /*path*/) {}
  // The image could not be written to name.
  virtual void cannotCreate(const char* /*name*/) {}
  // The image, when the request asks for it instead of a file; false when it
  // could not be written.
  virtual bool writeImage(const uint8_t* /*bytes*/, int32_t /*count*/) { return false; }

 protected:
  ~ConversionReport() = default;
};

// Runs one whole conversion. 1 when the output was written, else 0.
int32_t convert(const ConversionRequest& request, ConversionReport& report);

// Formats a message ("%s" and "%d" placeholders) and shows it in the message
// box of the conversion in progress.
void showMessage(const char* format, ...);

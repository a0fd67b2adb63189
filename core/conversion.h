// One conversion, from a script path to an output file or an error message.
//
// A front end asks for a conversion with a small request (the script, the
// byte order, the output's extension or path, whether an error may enable
// Edit) and hears of it through a report: the text of the message box, the
// state of the Edit button, the completion notice and the structured error.
// The window reports to its controls, wordloomc to standard error, tests to
// a recorder. Every text is code page 932.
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
  virtual void compileError(const char* /*file*/, int32_t /*line*/, ErrorCode /*code*/) {}

 protected:
  ~ConversionReport() = default;
};

// Runs one whole conversion. 1 when the output was written, else 0.
int32_t convert(const ConversionRequest& request, ConversionReport& report);

// Formats a message ("%s" and "%d" placeholders) and shows it in the message
// box of the conversion in progress.
void showMessage(const char* format, ...);

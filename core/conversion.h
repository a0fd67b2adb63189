// One conversion, from a script path to an output file or an error message.
//
// The driver reports to whoever runs it through this seam: the text of the
// message box, the state of the Edit button and the completion notice. The
// window fills it with its controls, wordloomc with standard error, tests
// with a recorder. Every text is code page 932.
#pragma once
#include <cstdint>

#include "core/error_codes.h"

#include <cstddef>

// The longest path a front end passes in (the system's own limit, less the
// terminator); longer ones are refused before they reach the driver.
constexpr size_t kMaxPathArgument = 4095;

struct ConversionView {
  void* context;
  // The message box's text, painted before the conversion goes on.
  void (*setMessage)(void* context, const char* text);
  // The Edit button's state after a compile error.
  void (*enableEdit)(void* context, bool enabled);
  // The completion notice, shown modally after the output was written.
  void (*showNotice)(void* context);
  // Optional: the error of a failed compile, before its message is shown.
  void (*compileError)(void* context, const char* file, int32_t line, ErrorCode code);
};

// Runs one conversion of the script at scriptPath. The output goes beside the
// script (scriptDirectory, scriptBaseName, ".", EXTB or EXTL), or to
// outputPath when that is given. 1 when the output was written, else 0.
int32_t convert(const ConversionView& view, const char* scriptPath,
                const char* outputPath = nullptr);

// Formats a message ("%s" and "%d" placeholders) and shows it in the message
// box of the conversion in progress.
void showMessage(const char* format, ...);

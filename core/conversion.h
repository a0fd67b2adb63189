// One conversion, from a script path to an output file or an error message.
//
// A front end asks for a conversion with a small request (the script, the
// byte order, the output's extension or path, whether an error may enable
// Edit) and hears of it through a report: the text of the message box, the
// state of the Edit button, the completion notice and the structured error.
// The window reports to its controls, wordloomc to standard error, tests to
// a recorder. Every text is code page 932.
//
// wordloomc may also ask for the image in another form than its bytes, for
// more files written beside it, and for a recorder of what the conversion
// does (core/conversion_recorder.h). Every file of a conversion is written
// the same way: only when the whole script compiled, each through a
// temporary renamed into place once all of them were written, and never
// over the script.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/error_codes.h"

class ConversionRecorder;
class FileHandle;

// The longest path a front end passes in (the system's own limit, less the
// terminator); longer ones are refused before they reach the driver.
constexpr size_t kMaxPathArgument = 4095;
// An output extension holds at most 31 characters.
constexpr int32_t kExtensionSize = 32;

// The finished image as the writer of a file sees it: bytes 0 up to size.
struct ImageBytes {
  const uint8_t* bytes;
  int32_t size;
  bool bigEndian;
};

// Writes one file of a finished conversion.
class OutputWriter {
 public:
  // Why this image can't be written in this form, or nullptr when it can.
  // Asked of every writer before any file is created.
  virtual const char* refusal(const ImageBytes& /*image*/) { return nullptr; }
  // Writes the whole file; false when a write failed.
  virtual bool write(FileHandle& file, const ImageBytes& image) = 0;

 protected:
  ~OutputWriter() = default;
};

// A file written beside the image, and what writes it.
struct ExtraOutput {
  const char* path = "";
  OutputWriter* writer = nullptr;
};

// The most files a conversion writes beside its image.
constexpr int32_t kMaxExtraOutputs = 3;

struct ConversionRequest {
  const char* scriptPath = "";
  bool bigEndian = true;
  // The image goes beside the current script (core/session.h) as its base
  // name, a full stop and this extension; or to outputPath when that is set.
  const char* extension = "bin";
  const char* outputPath = nullptr;
  // A compile error enables the Edit button when this is set, else disables it.
  bool editAllowed = false;
  // Writes the image in another form; null: its bytes as they are.
  OutputWriter* imageWriter = nullptr;
  // Up to kMaxExtraOutputs more files, written only when the image is.
  const ExtraOutput* extraOutputs = nullptr;
  int32_t extraOutputCount = 0;
  // Told what the conversion does as it runs; null: nothing is recorded.
  ConversionRecorder* recorder = nullptr;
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

// The name the image of request is written to: its outputPath, or the
// current script's directory and base name, a full stop and its extension.
// False when it does not fit size (a cut name names some other file).
bool outputNameOf(const ConversionRequest& request, char* out, size_t size);

// Formats a message ("%s" and "%d" placeholders) and shows it in the message
// box of the conversion in progress.
void showMessage(const char* format, ...);

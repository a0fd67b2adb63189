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
// temporary renamed into place once all of them were written, the image
// last, and never over the script.
//
// The structured error says more than the message box: the column of the
// token at fault and, where one code has several causes, which one, the
// file's text as the conversion read it and the #include lines that led
// there. A front end that words its own messages (wordloomc, through
// diag/) uses it; the window shows the message box alone. Warnings, where
// a script compiles but not as written, come the same way as they are
// found, and the conversion goes on.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/error_codes.h"
#include "platform/write_fault.h"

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

// What a file of the conversion is, for the messages that name it.
enum class OutputKind { kImage, kDependencyFile, kListing, kMap };

// A file written beside the image, and what writes it.
struct ExtraOutput {
  const char* path = "";
  OutputWriter* writer = nullptr;
  OutputKind kind = OutputKind::kListing;
};

// The most files a conversion writes beside its image.
constexpr int32_t kMaxExtraOutputs = 3;

// A define made before the script's first line, as the line
// "#define name text" would make it; text may be empty.
struct CommandDefine {
  const char* name = "";
  const char* text = "";
};

// Where the errors of the request's defines are said to be: the file of
// their location, its line the define's place among them (1 for the first).
constexpr char kCommandLineFile[] = "<command line>";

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
  // The image goes to the report's writeImage instead of a file, after
  // every other file was written and before any is put in place;
  // outputPath, or the name beside the script, is then only the name a
  // failure shows.
  bool imageToReport = false;
  // The first warning fails the conversion (ERR_WARNING, at the warning's
  // place), and nothing is written.
  bool warningsAsErrors = false;
  // Defines made, in this order, before the script's first line, with the
  // limits and errors of "#define" (wordloomc's -D); an error among them
  // is located in kCommandLineFile.
  const CommandDefine* defines = nullptr;
  int32_t defineCount = 0;
  // Folders, each ending in its separator, that an #include not found in
  // the main script's folder is looked for in, in this order; the first
  // that holds it is used (wordloomc's -I).
  const char* const* includeFolders = nullptr;
  int32_t includeFolderCount = 0;
};

// An #include that led to a file: the file holding the directive, its line
// and the column of the name.
struct IncludeSite {
  const char* file;
  int32_t line;
  int32_t column;
};

// A file as the conversion read it: its bytes up to the first NUL, of
// fileLength bytes in all. Lines end in CR LF or LF, as written.
struct SourceBytes {
  const char* text = nullptr;  // null: the conversion no longer holds the file
  int32_t textLength = 0;
  int32_t fileLength = 0;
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
  // The message as the window shows it after the file and line: the text
  // of the code, or for ERR_READ_FAILED the read message with the file.
  const char* message = "";
  // The error's file as read, while compileError runs; its text is null
  // when that file had ended before the error was found (an undefined
  // label referenced in an included file).
  SourceBytes source;
  // The #include directives that led to the error's file, the main
  // script's first (includedFrom[0]), the innermost last; none for the
  // main script, nor where the chain is no longer known (an undefined
  // label, found once every file had ended).
  const IncludeSite* includedFrom = nullptr;
  int32_t includeDepth = 0;
  // The error is in one of the request's defines, not in a file: file is
  // kCommandLineFile, line the define's place among them.
  bool fromCommandLine = false;
  // For an #include's file that could not be found or read
  // (ERR_FILE_NOT_FOUND, ERR_READ_FAILED): its name as the #include gave it
  // (after its escapes), or its path in the include folder it was found
  // in; "" otherwise.
  const char* includeFile = "";
  // The main script's folder, where every #include is looked for first,
  // and the first searchedFolders of the request's includeFolders, where
  // that file was looked for next: all of them when it is nowhere, fewer
  // when the search stopped at a path too long or a file that could not
  // be read.
  const char* mainFolder = "";
  const char* const* includeFolders = nullptr;
  int32_t searchedFolders = 0;
};

// A place where the script compiles, but not as written (WarningCode).
// Every text is valid while the report's warning runs.
struct CompileWarning {
  WarningCode code = WARN_BACKSLASH_BYTE;
  ErrorCause cause = CAUSE_NONE;
  const char* file = "";  // as the program holds it (code page 932)
  int32_t line = 0;
  // The 1-based byte column, in the line as written, where the trap
  // begins, and the bytes of that line it takes (0: a point).
  int32_t column = 0;
  int32_t length = 0;
  // That line as written, without its line end.
  const char* lineText = "";
  int32_t lineLength = 0;
  // As for CompileError: the #include directives that led to the file.
  const IncludeSite* includedFrom = nullptr;
  int32_t includeDepth = 0;
  // WARN_SHADOWED_INCLUDE: the name as the #include gave it, the file that
  // is read (in the main script's folder, or an include folder after it)
  // and the one beside the including file that is not; the main script's
  // folder, which every #include name is relative to.
  const char* includeName = "";
  const char* readPath = "";
  const char* shadowedPath = "";
  const char* mainFolder = "";
  // WARN_TEXT_AFTER_NUL, WARN_TEXT_AFTER_CTRL_Z: the bytes after it, none
  // of which is read.
  int32_t droppedBytes = 0;
  // WARN_BACKSLASH_BYTE at a #define's line end: the line it joins to the
  // define's text, as its file (or the define's text) numbers it.
  int32_t joinedLine = 0;
  // The trap is in the text of one of the request's defines: file is
  // kCommandLineFile, line the define's place among them, and column and
  // lineText are of that text.
  bool fromCommandLine = false;
};

// A file of the conversion that could not be written, and why. The files
// beside the image are put in place first, in the request's order, and the
// image last: when one fails, those before it are already in place.
struct CreateFailure {
  const char* name = "";  // as the program holds it (code page 932)
  OutputKind kind = OutputKind::kImage;
  WriteFault fault = WriteFault::kOther;
  // The first replacedCount of the request's extraOutputs replaced their
  // files before the failure; every other file is as it was.
  const ExtraOutput* replaced = nullptr;
  int32_t replacedCount = 0;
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
  // A warning, as it is found; the conversion goes on (unless the request
  // makes warnings errors).
  virtual void warning(const CompileWarning& /*warning*/) {}
  // The main script (path as in the request) could not be read; cause is
  // CAUSE_NONE when it is missing or may not be read, else why not
  // (CAUSE_PATH_TOO_LONG, CAUSE_FILE_TOO_LARGE, CAUSE_UNREADABLE,
  // CAUSE_DATA_STREAM).
  virtual void cannotRead(const char* /*path*/, ErrorCause /*cause*/) {}
  // A file of the conversion could not be written.
  virtual void cannotCreate(const CreateFailure& /*failure*/) {}
  // The image, when the request asks for it instead of a file; false when it
  // could not be written.
  virtual bool writeImage(const ImageBytes& /*image*/) { return false; }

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

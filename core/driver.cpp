// The conversion driver: one script file in, one output file or one error
// message out. The image is written only when the whole script compiled,
// through a temporary file renamed over the output, so an earlier output
// survives any failure and the script itself is never overwritten.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/conversion.h"
#include "core/converter.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/split_path.h"
#include "core/text.h"

namespace {

// The view of the conversion in progress; showMessage writes to it.
const ConversionView* activeView = nullptr;

// Holds the longest message that can be composed: a front end passes paths
// of at most kMaxPathArgument bytes, and every other part is bounded.
constexpr size_t kShownMessageSize = 8192;

// Holds the name built from the session texts, and any output path a front
// end passes, whole.
constexpr size_t kBuiltNameSize = 2 * kSessionTextSize + kExtensionSize + 2;
constexpr size_t kOutputNameSize =
    kBuiltNameSize > kMaxPathArgument + 1 ? kBuiltNameSize : kMaxPathArgument + 1;

void enableEdit(const ConversionView& view, bool enabled) {
  if (view.enableEdit != nullptr) view.enableEdit(view.context, enabled);
}

// The output name: the script's directory and base name, a full stop and
// the extension of the byte order, or the name the front end asked for.
// False when it had to be cut: a cut name names some other file.
bool buildOutputName(char* out, size_t size, const char* outputPath) {
  if (outputPath != nullptr) return copyText(out, size, outputPath);
  const char* extension = settings.TYPE == 0 ? settings.EXTB : settings.EXTL;
  int n = std::snprintf(out, size, "%s%s.%s", scriptDirectory, scriptBaseName, extension);
  return n >= 0 && static_cast<size_t>(n) < size;
}

// Writes bytes 0 up to writePos in one piece, or nothing at all.
int32_t writeOutput(const char* scriptPath, const char* outputPath) {
  char outputName[kOutputNameSize];
  bool named = buildOutputName(outputName, sizeof outputName, outputPath);
  FileHandle script;
  script.openRead(scriptPath);  // guards the script against being overwritten
  FileHandle output;
  bool created = named && output.createWrite(outputName, &script, converter.fileIdentities,
                                              converter.fileCount);
  script.close();
  bool written = created && output.write(converter.codeBuffer, converter.writePos) &&
                 output.commit();
  lastErrorLine = 0;
  if (!written) {
    output.close();
    showMessage(kTextCannotCreate, outputName);
    return 0;
  }
  showMessage("");
  if (activeView->showNotice != nullptr) activeView->showNotice(activeView->context);
  return 1;
}

int32_t reportError(const ConversionView& view, ErrorCode code) {
  enableEdit(view, settings.editor.CFLAG == 1);
  lastErrorLine = converter.errorLine;
  copyText(lastErrorFile, converter.errorFile);
  if (view.compileError != nullptr) {
    view.compileError(view.context, converter.errorFile, converter.errorLine, code);
  }
  std::snprintf(converter.messageText, sizeof converter.messageText, kTextErrorFormat,
                converter.errorFile, static_cast<int>(converter.errorLine), messageOf(code));
  showMessage("%s", converter.messageText);
  return 0;
}

}  // namespace

void showMessage(const char* format, ...) {
  static char shown[kShownMessageSize];
  va_list args;
  va_start(args, format);
  std::vsnprintf(shown, sizeof shown, format, args);
  va_end(args);
  if (activeView != nullptr && activeView->setMessage != nullptr) {
    activeView->setMessage(activeView->context, shown);
  }
}

void Converter::reset() {
  includeDepth = 0;
  fileCount = 0;
  labelCount = 0;
  defineCount = 0;
  writePos = 0;
  patchCount = 0;
  overflowFlag = 0;
  spliceCount = 0;
  bytesRead = 0;
  bigEndian = settings.TYPE == 0 ? 1 : 0;
}

int32_t Converter::runScript() {
  ErrorCode e = nextToken(true);
  if (e != ERR_NONE) return e;
  int32_t step;
  do {
    step = runStatement();
  } while (step == ERR_NONE);
  return step == STEP_END ? SCRIPT_DONE : step;
}

int32_t convert(const ConversionView& view, const char* scriptPath, const char* outputPath) {
  activeView = &view;
  showMessage(kTextConverting);
  converter.reset();
  PathParts parts;
  splitPath(scriptPath, parts);
  std::snprintf(converter.mainDirectory, sizeof converter.mainDirectory, "%s%s", parts.drive,
                parts.directory);

  int32_t result;
  if (converter.openSource(scriptPath) != ERR_NONE) {
    showMessage(kTextCannotRead, scriptPath);
    result = 0;
  } else {
    int32_t r = converter.runScript();
    // After an error inside an include, the readers below it are still open.
    converter.closeAllSources();
    if (r == SCRIPT_DONE) {
      ErrorCode e = converter.resolvePatches();
      if (e != ERR_NONE) r = e;
    }
    if (r == SCRIPT_DONE) {
      result = writeOutput(scriptPath, outputPath);
    } else if (r == ERR_READ_FAILED) {
      // As for the main script: the read message, and nothing else changes.
      showMessage(kTextCannotRead, converter.unreadFile);
      result = 0;
    } else {
      result = reportError(view, r);
    }
  }
  activeView = nullptr;
  return result;
}

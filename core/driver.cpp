// The conversion driver: one script file in, one output file or one error
// message out. The image is written only when the whole script compiled,
// through a temporary file renamed over the output, so an earlier output
// survives any failure and the script itself is never overwritten. The
// files a front end asks for beside the image go the same way, together
// with it, and are put in place before it.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/conversion.h"
#include "core/conversion_recorder.h"
#include "core/converter.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/split_path.h"
#include "core/text.h"
#include "lexer/token_codes.h"
#include "parser/keywords.h"
#include "platform/file_names.h"

namespace {

// The report of the conversion in progress; showMessage writes to it.
ConversionReport* activeReport = nullptr;

// Holds the longest message that can be composed: a front end passes paths
// of at most kMaxPathArgument bytes, and every other part is bounded.
constexpr size_t kShownMessageSize = 8192;

// Holds the name built from the session texts, and any output path a front
// end passes, whole.
constexpr size_t kBuiltNameSize = 2 * kSessionTextSize + kExtensionSize + 2;
constexpr size_t kOutputNameSize =
    kBuiltNameSize > kMaxPathArgument + 1 ? kBuiltNameSize : kMaxPathArgument + 1;

// One file of the conversion being written: its name, what it is, what
// writes it (null: the image's own bytes), and the temporary that holds it
// until every file of the conversion is written.
struct PendingOutput {
  const char* name = "";
  OutputKind kind = OutputKind::kImage;
  OutputWriter* writer = nullptr;
  FileHandle file;
};

int32_t cannotCreate(ConversionReport& report, const CreateFailure& failure) {
  report.cannotCreate(failure);
  showMessage(kTextCannotCreate, failure.name);
  return 0;
}

// A file that failed, after the first replacedCount of replaced were put
// in place.
int32_t cannotCreate(ConversionReport& report, const PendingOutput& output,
                     const ExtraOutput* replaced = nullptr, int32_t replacedCount = 0) {
  CreateFailure failure;
  failure.name = output.name;
  failure.kind = output.kind;
  failure.fault = output.file.writeFault();
  failure.replaced = replaced;
  failure.replacedCount = replacedCount;
  return cannotCreate(report, failure);
}

// Writes the files asked for beside the image and the image, bytes 0 up to
// writePos, or none of them: each goes to a temporary, and the temporaries
// are renamed into place only once all of them were written. The image
// comes last, so whatever fails before it leaves an earlier image as it
// was; the failure names the files already replaced.
int32_t writeOutput(const ConversionRequest& request, ConversionReport& report) {
  char outputName[kOutputNameSize];
  bool named = outputNameOf(request, outputName, sizeof outputName);
  lastErrorLine = 0;
  CreateFailure refused;
  refused.name = outputName;
  refused.fault = WriteFault::kBadName;
  if (!named) return cannotCreate(report, refused);
  // An extension that holds a folder would put the image somewhere else.
  if (request.outputPath == nullptr && holdsFolderSeparator(request.extension)) {
    refused.fault = WriteFault::kExtensionFolder;
    return cannotCreate(report, refused);
  }
  if (request.extraOutputCount > kMaxExtraOutputs) {
    refused.name = request.extraOutputs[kMaxExtraOutputs].path;
    refused.kind = request.extraOutputs[kMaxExtraOutputs].kind;
    refused.fault = WriteFault::kOther;
    return cannotCreate(report, refused);
  }
  PendingOutput outputs[kMaxExtraOutputs + 1];
  int32_t count = 0;
  for (; count < request.extraOutputCount; ++count) {
    outputs[count].name = request.extraOutputs[count].path;
    outputs[count].kind = request.extraOutputs[count].kind;
    outputs[count].writer = request.extraOutputs[count].writer;
  }
  PendingOutput& imageOutput = outputs[count++];
  imageOutput.name = outputName;
  imageOutput.writer = request.imageWriter;

  const ImageBytes image{converter.codeBuffer, converter.writePos, converter.bigEndian == 1};
  // The image's form is asked first, then each file's beside it.
  for (int32_t k = -1; k < request.extraOutputCount; ++k) {
    const PendingOutput& out = k < 0 ? imageOutput : outputs[k];
    const char* why = out.writer != nullptr ? out.writer->refusal(image) : nullptr;
    if (why != nullptr) {
      showMessage("%s", why);
      return 0;
    }
  }
  // An image that goes to the report is no file here: the others are
  // written first, and put in place only once the report has taken it.
  int32_t files = request.imageToReport ? count - 1 : count;
  FileHandle script;
  script.openRead(request.scriptPath);  // guards the script against being overwritten
  for (int32_t i = 0; i < files; ++i) {
    if (!outputs[i].file.createWrite(outputs[i].name, &script, converter.fileIdentities,
                                     converter.fileCount)) {
      return cannotCreate(report, outputs[i]);
    }
  }
  script.close();
  for (int32_t i = 0; i < files; ++i) {
    PendingOutput& out = outputs[i];
    bool written = out.writer != nullptr ? out.writer->write(out.file, image)
                                         : out.file.write(image.bytes, image.size);
    if (!written) return cannotCreate(report, out);
  }
  if (request.imageToReport && !report.writeImage(image)) {
    refused.fault = WriteFault::kOther;
    return cannotCreate(report, refused);
  }
  // The files beside the image come first: those before a failure are in
  // place.
  for (int32_t i = 0; i < files; ++i) {
    if (!outputs[i].file.commit()) return cannotCreate(report, outputs[i], request.extraOutputs, i);
  }
  showMessage("");
  report.showNotice();
  return 1;
}

// The text of the error's file, while the conversion still holds it: the
// file now read, or for an error found once the script had ended (an
// undefined label) the main script, whose text stays until the report.
// The main script is open to the end, so no other row names it.
SourceBytes errorSource(bool chainKnown) {
  bool inMain = std::strcmp(converter.errorFile, converter.fileNames[0]) == 0;
  int32_t depth = chainKnown ? converter.includeDepth : inMain ? 0 : -1;
  SourceBytes source;
  if (depth < 0) return source;
  TextFile& file = converter.readers[depth].source;
  if (file.data == nullptr) return source;
  file.restoreLineEnds();
  source.text = file.data;
  source.textLength = file.textEnd;
  source.fileLength = file.length;
  return source;
}

int32_t reportError(const ConversionRequest& request, ConversionReport& report, ErrorCode code,
                    bool fromCommandLine = false) {
  report.enableEdit(request.editAllowed);
  lastErrorLine = converter.errorLine;
  copyText(lastErrorFile, converter.errorFile);
  CompileError error;
  error.file = converter.errorFile;
  error.line = converter.errorLine;
  error.column = converter.error.column > 0 ? converter.error.column : 0;
  error.code = code;
  error.cause = converter.error.cause;
  error.found = converter.token.type;
  error.fromCommandLine = fromCommandLine;
  if (code == ERR_FILE_NOT_FOUND || code == ERR_READ_FAILED) {
    error.includeFile = converter.error.includeFile;
    error.mainFolder = converter.mainDirectory;
    error.includeFolders = request.includeFolders;
    error.searchedFolders = converter.error.searchedFolders;
  }
  // An included file that could not be read is named in the read message.
  static char readMessage[kFileNameSize + 64];
  error.message = messageOf(code);
  if (code == ERR_READ_FAILED) {
    std::snprintf(readMessage, sizeof readMessage, kTextCannotRead, converter.error.includeFile);
    error.message = readMessage;
  }
  // The file of the error is the one now read, unless the error was found
  // once every file had ended; a define of the command line has no file.
  bool chainKnown = converter.error.fileDepth == converter.includeDepth;
  IncludeSite chain[kIncludeDepths];
  if (!fromCommandLine) {
    error.source = errorSource(chainKnown);
    if (chainKnown) {
      error.includeDepth = converter.includeChain(chain);
      error.includedFrom = chain;
    }
  }
  report.compileError(error);
  std::snprintf(converter.messageText, sizeof converter.messageText, kTextErrorFormat,
                converter.errorFile, static_cast<int>(converter.errorLine), error.message);
  showMessage("%s", converter.messageText);
  return 0;
}

}  // namespace

bool outputNameOf(const ConversionRequest& request, char* out, size_t size) {
  if (request.outputPath != nullptr) return copyText(out, size, request.outputPath);
  int n = std::snprintf(out, size, "%s%s.%s", scriptDirectory, scriptBaseName,
                        request.extension);
  return n >= 0 && static_cast<size_t>(n) < size;
}

void showMessage(const char* format, ...) {
  static char shown[kShownMessageSize];
  va_list args;
  va_start(args, format);
  std::vsnprintf(shown, sizeof shown, format, args);
  va_end(args);
  if (activeReport != nullptr) activeReport->setMessage(shown);
}

void Converter::reset(bool bigEndianImage) {
  includeDepth = 0;
  fileCount = 0;
  labelCount = 0;
  defineCount = 0;
  writePos = 0;
  patchCount = 0;
  // The text areas start again with their tables.
  defineTexts.end = 0;
  labelNames.end = 0;
  patchNames.end = 0;
  overflowFlag = 0;
  budget = {0, 0};
  error.cause = CAUSE_NONE;
  error.column = -1;
  error.searchedFolders = 0;
  bigEndian = bigEndianImage ? 1 : 0;
}

namespace {

// The line the last recorded statement began on, as the file has it. The
// statements of one line share it; a new line, or a line of another file
// (every file opened counts up fileCount), is copied anew.
struct RecordedLine {
  int32_t depth = -1;
  int32_t line = 0;
  int32_t fileCount = 0;
  int32_t length = 0;
  char text[kLineSize];
};
RecordedLine recordedLine;

}  // namespace

// A recorder that wants every statement gets a loop of its own, so that a
// conversion without one runs the loop it always ran.
ScriptResult Converter::runScript() {
  ErrorCode e = nextToken(true);
  if (e != ERR_NONE) return scriptResult(e);
  const StepResult goOn = stepResult(ERR_NONE);
  StepResult step;
  if (recorder != nullptr && recorder->recordsStatements()) {
    recordedLine.depth = -1;
    do {
      step = recordedStatement();
    } while (step == goOn);
  } else {
    do {
      step = runStatement();
    } while (step == goOn);
  }
  return step == STEP_END ? SCRIPT_DONE : scriptResult(errorOf(step));
}

// The statement step, and where it began and what it stored, for the
// recorder. The line is taken as the file has it when the statement begins:
// by its end the reader may have moved on, or closed the file.
StepResult Converter::recordedStatement() {
  if (token.type == TOK_EOF) return runStatement();
  const SourceReader& reader = readers[includeDepth];
  RecordedLine& at = recordedLine;
  if (token.type != TOK_EOL &&
      (at.depth != includeDepth || at.line != reader.lineCount || at.fileCount != fileCount)) {
    at.depth = includeDepth;
    at.line = reader.lineCount;
    at.fileCount = fileCount;
    at.length = reader.source.lastLine(at.text, sizeof at.text);
  }
  bool hasText = token.type != TOK_EOL;
  StatementRecord statement{includeNames[includeDepth], includeDepth, reader.lineCount,
                            hasText ? tokenColumn() : 0, hasText ? at.text : "",
                            hasText ? at.length : 0, writePos, 0,
                            token.type == TOK_IDENT && token.index == KW_OFFSET};
  StepResult step = runStatement();
  statement.to = writePos;
  if (step == stepResult(ERR_NONE)) recorder->statementDone(statement);
  return step;
}

int32_t convert(const ConversionRequest& request, ConversionReport& report) {
  const char* scriptPath = request.scriptPath;
  activeReport = &report;
  converter.recorder = request.recorder;
  converter.report = &report;
  converter.warningsAsErrors = request.warningsAsErrors ? 1 : 0;
  showMessage(kTextConverting);
  converter.reset(request.bigEndian);
  PathParts parts;
  splitPath(scriptPath, parts);
  std::snprintf(converter.mainDirectory, sizeof converter.mainDirectory, "%s%s", parts.drive,
                parts.directory);
  converter.includeFolders = request.includeFolders;
  converter.includeFolderCount = request.includeFolders != nullptr ? request.includeFolderCount : 0;

  int32_t result;
  ErrorCode seeded = converter.seedDefines(request.defines, request.defineCount);
  if (seeded != ERR_NONE) {
    result = reportError(request, report, seeded, true);
  } else if (converter.openSource(scriptPath) != ERR_NONE) {
    report.cannotRead(scriptPath, converter.error.cause);
    showMessage(kTextCannotRead, scriptPath);
    result = 0;
  } else {
    ScriptResult r = converter.runScript();
    if (r != SCRIPT_DONE && converter.error.column < 0) {
      converter.error.column = converter.tokenColumn();
    }
    if (r == SCRIPT_DONE) {
      ErrorCode e = converter.resolvePatches();
      if (e != ERR_NONE) r = scriptResult(e);
    }
    if (r == SCRIPT_DONE && request.recorder != nullptr) {
      for (int32_t i = 0; i < converter.patchCount; ++i) {
        request.recorder->wordPatched(converter.patches[i].reservedAt);
      }
    }
    // After an error inside an include, the readers below it are still
    // open; the report reads the error's file from them first.
    if (r == SCRIPT_DONE) {
      converter.closeAllSources();
      result = writeOutput(request, report);
    } else {
      result = reportError(request, report, errorOf(r));
      converter.closeAllSources();
    }
  }
  activeReport = nullptr;
  converter.recorder = nullptr;
  converter.report = nullptr;
  return result;
}

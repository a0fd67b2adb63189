// wordloomc: the command-line compiler. It runs the same conversion as the
// window and reports through standard error and its exit status. It never
// reads or writes the settings file.
//
// Its messages follow the user's locale: the window's Japanese texts, or
// English ones. With "-o -" the image goes to standard output, which then
// carries nothing else. With --watch the same conversion runs again
// whenever a file it read changes (cli/watch.h).
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/create_failure_text.h"
#include "cli/english_messages.h"
#include "cli/error_report.h"
#include "cli/language.h"
#include "cli/options.h"
#include "cli/output_plan.h"
#include "cli/output_writers.h"
#include "cli/script_context.h"
#include "cli/watch.h"
#include "core/conversion.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/split_path.h"
#include "platform/codepage.h"
#include "platform/console.h"
#include "platform/file_names.h"
#include "platform/system_path.h"
#include "wordloom_version.h"

namespace {

constexpr int kExitWritten = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// A code page 932 format with one "%s" filled in.
std::string fill(const char* format, const std::string& value) {
  std::string text = format;
  std::string::size_type at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, value);
  return text;
}

// What the conversion showed, kept for the lines printed at the end; and
// the image itself, for "-o -".
class StderrReport : public ConversionReport {
 public:
  StderrReport(const ErrorStyle& style, bool toStandardOutput, const ImageFileWriter* form)
      : style_(style), toStandardOutput_(toStandardOutput), form_(form) {}

  void setMessage(const char* text) override { lastMessage_ = text; }

  void compileError(const CompileError& error) override {
    error_ = error;
    errorFile_ = error.file;
    error_.file = errorFile_.c_str();
    errorMessage_ = error.message;
    error_.message = errorMessage_.c_str();
    failure_ = Failure::Compile;
  }
  void cannotRead(const char* path, ErrorCause cause) override {
    failure_ = Failure::Read;
    failedName_ = path;
    readCause_ = cause;
  }
  void cannotCreate(const CreateFailure& failure) override {
    failure_ = Failure::Create;
    failedName_ = failure.name;
    created_ = failure;
    created_.name = failedName_.c_str();
  }
  // The image in the form asked for, or its bytes as they are.
  bool writeImage(const ImageBytes& image) override {
    if (form_ != nullptr) {
      std::string text = form_->render(image);
      return writeStandardOutputBytes(text.data(), text.size());
    }
    return writeStandardOutputBytes(image.bytes, static_cast<size_t>(image.size));
  }

  // Every line that tells how the conversion failed (UTF-8).
  std::string failureLines() const {
    bool english = style_.language == Language::English;
    switch (failure_) {
      case Failure::Compile:
        return tellCompileError(error_, style_);
      case Failure::Read:
        if (english) {
          return cp932ToDisplay(fill(englishCannotRead(readCause_), failedName_).c_str()) + "\n";
        }
        break;
      case Failure::Create:
        if (english && toStandardOutput_ && failedName_ == "-") {
          return std::string(kEnglishCannotWriteStandardOutput) + "\n";
        }
        return tellCreateFailure(created_, style_.language);
      case Failure::None:
        break;
    }
    return cp932ToDisplay(lastMessage_.c_str()) + "\n";  // the message box's last text
  }

 private:
  enum class Failure { None, Compile, Read, Create };
  ErrorStyle style_;
  bool toStandardOutput_;
  const ImageFileWriter* form_;
  Failure failure_ = Failure::None;
  CompileError error_;
  std::string errorFile_;
  std::string errorMessage_;  // code page 932
  ErrorCause readCause_ = CAUSE_NONE;
  CreateFailure created_;
  std::string failedName_;   // code page 932
  std::string lastMessage_;  // code page 932: what the message box would show last
};

void printError(const std::string& utf8) { writeConsole(ConsoleStream::kError, utf8 + "\n"); }

// A failure before the conversion, in the words the conversion would use.
int fail(Language language, const char* japanese, const char* english,
         const std::string& utf8Argument) {
  const char* format = language == Language::Japanese ? japanese : english;
  printError(fill(cp932ToDisplay(format).c_str(), utf8Argument));
  return kExitFailed;
}

// Every text inside the program is code page 932, and a backslash in it
// separates folders, so a name without a 932 form, or (on Linux) with a
// backslash, can't be handed to the conversion at all; say which, rather
// than claim the file could not be read or written.
int failUnnamed(const std::string& utf8Path) {
  printError(unnamedRefusal(utf8Path));
  return kExitFailed;
}

// A usage error: its reason, and where the options are told.
int usageError(const std::string& reason) {
  writeConsole(ConsoleStream::kError, "wordloomc: " + reason + "\n" + kUsageHint);
  return kExitUsage;
}

int failDataStream(const std::string& utf8Path) {
  printError(dataStreamRefusal(utf8Path));
  return kExitFailed;
}

// The characters holdsFolderSeparator refuses, for a message: "'\\' or '/'".
std::string separatorList() {
  std::string list;
  for (const char* c = kFolderSeparators; *c != '\0'; ++c) {
    if (!list.empty()) list += c[1] == '\0' ? " or " : ", ";
    list += std::string("'") + *c + "'";
  }
  return list;
}

// A command line checked for one conversion: its options, the script and
// the output's name (code page 932; empty: beside the script) and the
// extension.
struct Job {
  const CliOptions* options;
  std::string script;
  std::string output;
  std::string extension;
  Language language;
};

// What a watch needs of a run: every file it read or looked for, and the
// image's name as the user would write it from here.
void noteInputs(const ConversionLog& log, const ConversionRequest& request, ConversionRun& run) {
  run.inputs = log.files();
  run.inputs.insert(run.inputs.end(), log.unopenedFiles().begin(), log.unopenedFiles().end());
  char outputName[2 * kSystemPathSize];
  if (!outputNameOf(request, outputName, sizeof outputName)) return;
  std::string shown = log.shown(outputName);
  useSystemSeparators(&shown[0]);
  run.image = escapeControls(cp932ToDisplay(shown.c_str()), false);
}

// One conversion as job asks.
ConversionRun convertOnce(const Job& job) {
  const CliOptions& options = *job.options;
  bool toStandardOutput = options.outputPath == "-";
  ConversionRun run;
  std::string error;
  setCurrentScript(job.script.c_str());
  ConversionRequest request;
  request.scriptPath = job.script.c_str();
  request.bigEndian = !options.littleEndian;
  request.extension = job.extension.c_str();
  request.outputPath = job.output.empty() ? nullptr : job.output.c_str();
  request.imageToReport = toStandardOutput;
  ScriptContext context;
  OutputPlan plan;
  int planned = context.prepare(options, request, error);
  if (planned == 0) planned = plan.prepare(options, request, error);
  run.refused = planned != 0;
  if (planned == kExitUsage) {
    run.status = kExitUsage;
    run.told = "wordloomc: " + error + "\n" + kUsageHint;
    return run;
  }
  if (planned != 0) {
    run.status = kExitFailed;
    run.told = error + "\n";
    return run;
  }
  ErrorStyle style;
  style.language = job.language;
  style.gnu = options.gnuErrors;
  PathParts parts;
  splitPath(job.script.c_str(), parts);
  style.mainDirectory = std::string(parts.drive) + parts.directory;
  StderrReport report(style, toStandardOutput, plan.imageWriter());
  bool written = convert(request, report) == 1;
  if (plan.log() != nullptr) noteInputs(*plan.log(), request, run);
  if (written) return run;
  run.status = kExitFailed;
  run.told = report.failureLines();
  return run;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef SIGXFSZ
  // A file-size limit must fail the write, not kill the program mid-way.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
#ifdef SIGPIPE
  // So must a reader of standard output that went away.
  std::signal(SIGPIPE, SIG_IGN);
#endif

  std::vector<std::string> arguments = programArguments(argc, argv);
  std::vector<char*> words;
  for (std::string& argument : arguments) words.push_back(&argument[0]);
  words.push_back(nullptr);
  CliOptions options;
  std::string error;
  if (!parseOptions(static_cast<int>(arguments.size()), words.data(), options, error)) {
    return usageError(error);
  }
  if (options.help) {
    writeConsole(ConsoleStream::kOutput, kUsage);
    return kExitWritten;
  }
  if (options.version) {
    writeConsole(ConsoleStream::kOutput, "Wordloom " WORDLOOM_VERSION "\n");
    return kExitWritten;
  }

  Language language = userLanguage();
  std::string extension;
  if (!utf8ToCp932(options.extension.c_str(), extension)) {
    return usageError("the extension can't be written in code page 932");
  }
  if (extension.size() > kExtensionSize - 1) {
    return usageError("the extension must be at most " + std::to_string(kExtensionSize - 1) +
                      " characters");
  }
  // "-e d/../x" would put the image in another folder than the script's.
  if (holdsFolderSeparator(extension.c_str())) {
    return usageError("the extension can't hold " + separatorList());
  }
  bool toStandardOutput = options.outputPath == "-";
  if (toStandardOutput && standardOutputIsTerminal()) {
    printError("wordloomc: '-o -' writes the image's bytes to standard output, which is a "
               "terminal here; redirect it to a file or a pipe");
    return kExitFailed;
  }
  // The script goes by its absolute path, as in the window, so that its
  // messages and the paths of its includes name the same files there.
  std::string scriptPath;
  if (!absoluteSystemPath(options.scriptPath.c_str(), scriptPath)) {
    return fail(language, kTextCannotRead, kEnglishCannotRead, options.scriptPath);
  }
  if (scriptPath.size() > kMaxPathArgument) {
    return fail(language, kTextCannotRead, englishCannotRead(CAUSE_PATH_TOO_LONG), scriptPath);
  }
  std::string script;
  if (!fromSystemPath(scriptPath.c_str(), script)) return failUnnamed(scriptPath);
  if (namesDataStream(script.c_str())) return failDataStream(options.scriptPath);
  std::string output;
  if (!options.outputPath.empty()) {
    if (!fromSystemPath(options.outputPath.c_str(), output)) {
      return failUnnamed(options.outputPath);
    }
    if (options.outputPath.size() > kMaxPathArgument) {
      CreateFailure tooLong;
      tooLong.name = output.c_str();
      tooLong.fault = WriteFault::kBadName;
      writeConsole(ConsoleStream::kError, tellCreateFailure(tooLong, language));
      return kExitFailed;
    }
    if (namesDataStream(output.c_str())) return failDataStream(options.outputPath);
  }

  Job job{&options, script, output, extension, language};
  if (options.watch) return watchConversions(script, language, [&job] { return convertOnce(job); });
  ConversionRun run = convertOnce(job);
  if (!run.told.empty()) writeConsole(ConsoleStream::kError, run.told);
  return run.status;
}

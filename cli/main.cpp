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

#include "cli/cli_texts.h"
#include "cli/create_failure_text.h"
#include "cli/options.h"
#include "cli/output_plan.h"
#include "cli/output_writers.h"
#include "cli/script_context.h"
#include "cli/watch.h"
#include "core/conversion.h"
#include "core/messages.h"
#include "core/session.h"
#include "diag/diagnose.h"
#include "diag/english_messages.h"
#include "diag/japanese_details.h"
#include "diag/language.h"
#include "diag/message_text.h"
#include "diag/render.h"
#include "platform/codepage.h"
#include "platform/console.h"
#include "platform/file_names.h"
#include "platform/system_path.h"
#include "wordloom_version.h"

namespace {

constexpr int kExitWritten = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// The lines that tell a script could not be read (UTF-8).
std::string cannotReadLines(ErrorCause cause, const std::string& utf8Path, Language language) {
  if (language == Language::English) {
    return filled(cp932ToDisplay(englishCannotRead(cause)), {utf8Path}) + "\n";
  }
  return filled(cp932ToDisplay(kTextCannotRead), {utf8Path}) + "\n" +
         cp932ToDisplay(japaneseCannotReadDetail(cause)) + "\n";
}

// What the conversion showed, kept for the lines printed at the end: its
// warnings and its error as diagnostics, made as they come; and the image
// itself, for "-o -".
class StderrReport : public ConversionReport {
 public:
  StderrReport(const RenderStyle& style, bool warnings, bool toStandardOutput,
               const ImageFileWriter* form)
      : style_(style), warnings_(warnings), toStandardOutput_(toStandardOutput), form_(form) {}

  void setMessage(const char* text) override { lastMessage_ = text; }

  void warning(const CompileWarning& warning) override {
    if (warnings_) diagnostics_.push_back(diagnoseWarning(warning));
  }
  void compileError(const CompileError& error) override {
    failure_ = Failure::Compile;
    // A warning made an error is that warning, told as an error.
    if (error.code == ERR_WARNING) {
      if (!diagnostics_.empty()) diagnostics_.back().severity = Severity::kError;
      return;
    }
    addError(diagnostics_, diagnoseError(error));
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

  // Every line that tells the warnings and the error, if any (UTF-8).
  std::string diagnosticLines() const {
    std::string lines;
    for (const Diagnostic& diagnostic : diagnostics_) lines += renderDiagnostic(diagnostic, style_);
    return lines;
  }
  // How many warnings there were (none after -w).
  int warningCount() const {
    int count = 0;
    for (const Diagnostic& diagnostic : diagnostics_) {
      if (diagnostic.severity == Severity::kWarning) ++count;
    }
    return count;
  }

  // Every line that tells how the conversion failed (UTF-8).
  std::string failureLines() const {
    bool english = style_.language == Language::English;
    switch (failure_) {
      case Failure::Compile:
        return diagnosticLines();
      case Failure::Read:
        return cannotReadLines(readCause_, cp932ToDisplay(failedName_.c_str()), style_.language);
      case Failure::Create:
        if (english && toStandardOutput_ && failedName_ == "-") {
          return diagnosticLines() + kEnglishCannotWriteStandardOutput + "\n";
        }
        return diagnosticLines() + tellCreateFailure(created_, style_.language);
      case Failure::None:
        break;
    }
    return cp932ToDisplay(lastMessage_.c_str()) + "\n";  // the message box's last text
  }
  // A compile error's own line, without the #include lines before it or
  // the source line after it (UTF-8, no line feed); "" for any other
  // failure, whose first line of failureLines says it.
  std::string failureHeadline() const {
    if (failure_ == Failure::Compile && !diagnostics_.empty()) {
      return headlineOf(diagnostics_.back(), style_);
    }
    return "";
  }

 private:
  enum class Failure { None, Compile, Read, Create };
  RenderStyle style_;
  bool warnings_;
  bool toStandardOutput_;
  const ImageFileWriter* form_;
  Failure failure_ = Failure::None;
  std::vector<Diagnostic> diagnostics_;
  ErrorCause readCause_ = CAUSE_NONE;
  CreateFailure created_;
  std::string failedName_;   // code page 932
  std::string lastMessage_;  // code page 932: what the message box would show last
};

void printError(const std::string& utf8) { writeConsole(ConsoleStream::kError, utf8 + "\n"); }

// A script that can't be read, before the conversion or by it: in English
// by its cause, in Japanese the window's message and the detail.
int failCannotRead(ErrorCause cause, const std::string& utf8Path, Language language) {
  writeConsole(ConsoleStream::kError, cannotReadLines(cause, utf8Path, language));
  return kExitFailed;
}

// Every text inside the program is code page 932, and a backslash in it
// separates folders, so a name without a 932 form, or (on Linux) with a
// backslash, can't be handed to the conversion at all; say which, rather
// than claim the file could not be read or written.
int failUnnamed(const std::string& utf8Path, Language language) {
  printError(unnamedRefusal(utf8Path, language));
  return kExitFailed;
}

int failDataStream(const std::string& utf8Path, Language language) {
  printError(dataStreamRefusal(utf8Path, language));
  return kExitFailed;
}

// A usage error's lines: its reason, and where the options are told.
std::string usageLines(const std::string& reason, Language language) {
  return "wordloomc: " + reason + "\n" + cliText(CliText::kUsageHint, language);
}

int usageError(const std::string& reason, Language language) {
  writeConsole(ConsoleStream::kError, usageLines(reason, language));
  return kExitUsage;
}

// The characters holdsFolderSeparator refuses, for a message: "'\\' or '/'".
std::string separatorList(Language language) {
  std::string list;
  for (const char* c = kFolderSeparators; *c != '\0'; ++c) {
    if (!list.empty()) list += c[1] == '\0' ? cliText(CliText::kOr, language) : ", ";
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
  int planned = context.prepare(options, request, error, job.language);
  if (planned == 0) planned = plan.prepare(options, request, error, job.language);
  run.refused = planned != 0;
  if (planned == kExitUsage) {
    run.status = kExitUsage;
    run.told = usageLines(error, job.language);
    run.headline = "wordloomc: " + error;
    return run;
  }
  if (planned != 0) {
    run.status = kExitFailed;
    run.told = error + "\n";
    run.headline = error;
    return run;
  }
  // -w silences the warnings, and so leaves none to make an error.
  request.warningsAsErrors = options.warningsAsErrors && !options.noWarnings;
  RenderStyle style;
  style.language = job.language;
  style.form = options.errorForm;
  StderrReport report(style, !options.noWarnings, toStandardOutput, plan.imageWriter());
  bool written = convert(request, report) == 1;
  if (plan.log() != nullptr) noteInputs(*plan.log(), request, run);
  if (written) {
    run.told = report.diagnosticLines();
    run.warnings = report.warningCount();
    return run;
  }
  run.status = kExitFailed;
  run.told = report.failureLines();
  run.headline = report.failureHeadline();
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
  Language language = userLanguage();
  CliOptions options;
  std::string error;
  if (!parseOptions(static_cast<int>(arguments.size()), words.data(), options, error, language)) {
    return usageError(error, language);
  }
  if (options.help) {
    writeConsole(ConsoleStream::kOutput, cliText(CliText::kUsage, language));
    return kExitWritten;
  }
  if (options.version) {
    writeConsole(ConsoleStream::kOutput, "Wordloom " WORDLOOM_VERSION "\n");
    return kExitWritten;
  }

  std::string extension;
  if (!utf8ToCp932(options.extension.c_str(), extension)) {
    return usageError(cliText(CliText::kExtensionCp932, language), language);
  }
  if (extension.size() > kExtensionSize - 1) {
    return usageError(
        cliText(CliText::kExtensionTooLong, language, {std::to_string(kExtensionSize - 1)}),
        language);
  }
  // "-e d/../x" would put the image in another folder than the script's.
  if (holdsFolderSeparator(extension.c_str())) {
    return usageError(cliText(CliText::kExtensionFolder, language, {separatorList(language)}),
                      language);
  }
  bool toStandardOutput = options.outputPath == "-";
  if (toStandardOutput && standardOutputIsTerminal()) {
    printError("wordloomc: " + cliText(CliText::kTerminalRefusal, language));
    return kExitFailed;
  }
  // The script goes by its absolute path, as in the window, so that its
  // messages and the paths of its includes name the same files there.
  std::string scriptPath;
  if (!absoluteSystemPath(options.scriptPath.c_str(), scriptPath)) {
    return failCannotRead(CAUSE_NONE, options.scriptPath, language);
  }
  if (scriptPath.size() > kMaxPathArgument) {
    return failCannotRead(CAUSE_PATH_TOO_LONG, scriptPath, language);
  }
  std::string script;
  if (!fromSystemPath(scriptPath.c_str(), script)) return failUnnamed(scriptPath, language);
  if (namesDataStream(script.c_str())) return failDataStream(options.scriptPath, language);
  std::string output;
  if (!options.outputPath.empty()) {
    if (!fromSystemPath(options.outputPath.c_str(), output)) {
      return failUnnamed(options.outputPath, language);
    }
    if (options.outputPath.size() > kMaxPathArgument) {
      CreateFailure tooLong;
      tooLong.name = output.c_str();
      tooLong.fault = WriteFault::kBadName;
      writeConsole(ConsoleStream::kError, tellCreateFailure(tooLong, language));
      return kExitFailed;
    }
    if (namesDataStream(output.c_str())) return failDataStream(options.outputPath, language);
  }

  Job job{&options, script, output, extension, language};
  if (options.watch) return watchConversions(script, language, [&job] { return convertOnce(job); });
  ConversionRun run = convertOnce(job);
  if (!run.told.empty()) writeConsole(ConsoleStream::kError, run.told);
  return run.status;
}

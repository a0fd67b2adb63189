// wordloomc: the command-line compiler. It runs the same conversion as the
// window and reports through standard error and its exit status. It never
// reads or writes the settings file.
//
// Its messages follow the user's locale: the window's Japanese texts, or
// English ones. With "-o -" the image goes to standard output, which then
// carries nothing else.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/english_messages.h"
#include "cli/error_report.h"
#include "cli/language.h"
#include "cli/options.h"
#include "core/conversion.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/split_path.h"
#include "platform/codepage.h"
#include "platform/standard_output.h"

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

// What the conversion showed, kept for the lines printed at the end.
class StderrReport : public ConversionReport {
 public:
  StderrReport(const ErrorStyle& style, bool toStandardOutput)
      : style_(style), toStandardOutput_(toStandardOutput) {}

  void setMessage(const char* text) override { lastMessage_ = text; }

  void compileError(const CompileError& error) override {
    error_ = error;
    errorFile_ = error.file;
    error_.file = errorFile_.c_str();
    failure_ = Failure::Compile;
  }
  void cannotRead(const char* path) override {
    failure_ = Failure::Read;
    failedName_ = path;
  }
  void cannotCreate(const char* name) override {
    failure_ = Failure::Create;
    failedName_ = name;
  }
  bool writeImage(const uint8_t* bytes, int32_t count) override {
    return writeStandardOutput(bytes, static_cast<size_t>(count));
  }

  // Every line that tells how the conversion failed (UTF-8).
  std::string failureLines() const {
    bool english = style_.language == Language::English;
    switch (failure_) {
      case Failure::Compile:
        return tellCompileError(error_, style_);
      case Failure::Read:
        if (english) return cp932ToDisplay(fill(kEnglishCannotRead, failedName_).c_str()) + "\n";
        break;
      case Failure::Create:
        if (english && toStandardOutput_) return std::string(kEnglishCannotWriteStandardOutput) + "\n";
        if (english) return cp932ToDisplay(fill(kEnglishCannotCreate, failedName_).c_str()) + "\n";
        break;
      case Failure::None:
        break;
    }
    return cp932ToDisplay(lastMessage_.c_str()) + "\n";  // the message box's last text
  }

 private:
  enum class Failure { None, Compile, Read, Create };
  ErrorStyle style_;
  bool toStandardOutput_;
  Failure failure_ = Failure::None;
  CompileError error_;
  std::string errorFile_;
  std::string failedName_;   // code page 932
  std::string lastMessage_;  // code page 932: what the message box would show last
};

// A failure before the conversion, in the words the conversion would use.
int fail(Language language, const char* japanese, const char* english,
         const std::string& utf8Argument) {
  const char* format = language == Language::Japanese ? japanese : english;
  std::string text = fill(cp932ToDisplay(format).c_str(), utf8Argument);
  std::fprintf(stderr, "%s\n", text.c_str());
  return kExitFailed;
}

// Every text inside the program is code page 932, so a name without a 932
// form can't be handed to the conversion at all; say so, rather than claim
// the file could not be read or written.
int failUnnamed(const std::string& utf8Path) {
  std::fprintf(stderr, "wordloomc: '%s': this name can't be written in code page 932 "
               "(Shift-JIS), which is how Wordloom holds names; rename the file\n",
               utf8Path.c_str());
  return kExitFailed;
}

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit, or a reader that went away, must fail the write, not
  // kill the program mid-way.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);

  CliOptions options;
  std::string error;
  if (!parseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "wordloomc: %s\n%s", error.c_str(), kUsage);
    return kExitUsage;
  }
  if (options.help) {
    std::fputs(kUsage, stdout);
    return kExitWritten;
  }
  if (options.version) {
    std::puts("Wordloom 1.10");
    return kExitWritten;
  }

  Language language = userLanguage();
  std::string extension;
  if (!utf8ToCp932(options.extension.c_str(), extension)) {
    std::fprintf(stderr, "wordloomc: the extension can't be written in code page 932\n%s",
                 kUsage);
    return kExitUsage;
  }
  if (extension.size() > kExtensionSize - 1) {
    std::fprintf(stderr, "wordloomc: the extension must be at most %d characters\n%s",
                 kExtensionSize - 1, kUsage);
    return kExitUsage;
  }
  bool toStandardOutput = options.outputPath == "-";
  if (toStandardOutput && standardOutputIsTerminal()) {
    std::fprintf(stderr, "wordloomc: '-o -' writes the image's bytes to standard output, "
                 "which is a terminal here; redirect it to a file or a pipe\n");
    return kExitFailed;
  }
  std::string script;
  if (options.scriptPath.size() > kMaxPathArgument) {
    return fail(language, kTextCannotRead, kEnglishCannotRead, options.scriptPath);
  }
  if (!fromSystemPath(options.scriptPath.c_str(), script)) return failUnnamed(options.scriptPath);
  std::string output;
  if (!options.outputPath.empty()) {
    if (options.outputPath.size() > kMaxPathArgument) {
      return fail(language, kTextCannotCreate, kEnglishCannotCreate, options.outputPath);
    }
    if (!fromSystemPath(options.outputPath.c_str(), output)) {
      return failUnnamed(options.outputPath);
    }
  }

  setCurrentScript(script.c_str());
  ConversionRequest request;
  request.scriptPath = script.c_str();
  request.bigEndian = !options.littleEndian;
  request.extension = extension.c_str();
  request.outputPath = output.empty() ? nullptr : output.c_str();
  request.imageToReport = toStandardOutput;
  ErrorStyle style;
  style.language = language;
  style.gnu = options.gnuErrors;
  PathParts parts;
  splitPath(script.c_str(), parts);
  style.mainDirectory = std::string(parts.drive) + parts.directory;
  StderrReport report(style, toStandardOutput);
  if (convert(request, report) == 1) return kExitWritten;
  std::fputs(report.failureLines().c_str(), stderr);
  return kExitFailed;
}

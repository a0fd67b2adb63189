// wordloomc: the command-line compiler. It runs the same conversion as the
// window and reports through standard error and its exit status. It never
// reads or writes the settings file.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/options.h"
#include "cli/output_plan.h"
#include "core/conversion.h"
#include "core/messages.h"
#include "core/session.h"
#include "platform/codepage.h"

namespace {

constexpr int kExitWritten = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// What the conversion showed, kept for the one line printed at the end.
class StderrReport : public ConversionReport {
 public:
  explicit StderrReport(bool gnu) : gnu_(gnu) {}

  void setMessage(const char* text) override { lastMessage_ = text; }

  void compileError(const char* file, int32_t line, ErrorCode code) override {
    if (!gnu_) return;
    char systemName[kMaxPathArgument + 1];
    std::string shownFile =
        toSystemPath(file, systemName, sizeof systemName) ? systemName : cp932ToDisplay(file);
    gnuLine_ = shownFile + ":" + std::to_string(line) + ": error: " +
               cp932ToDisplay(messageOf(code));
  }

  // The message box's last text, or the gnu form of a compile error.
  std::string finalLine() const {
    return gnuLine_.empty() ? cp932ToDisplay(lastMessage_.c_str()) : gnuLine_;
  }

 private:
  bool gnu_;
  std::string lastMessage_;  // code page 932: what the message box would show last
  std::string gnuLine_;      // UTF-8
};

int fail(const char* format, const std::string& utf8Argument) {
  std::string text = cp932ToDisplay(format);
  std::string::size_type at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, utf8Argument);
  std::fprintf(stderr, "%s\n", text.c_str());
  return kExitFailed;
}

// Every text inside the program is code page 932, so a name without a 932
// form can't be handed to the conversion at all; say so, rather than claim
// the file could not be read or written.
int failUnnamed(const std::string& utf8Path) {
  std::fprintf(stderr, "wordloomc: '%s': the name can't be written in code page 932\n",
               utf8Path.c_str());
  return kExitFailed;
}

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit must fail the write, not kill the program mid-way.
  std::signal(SIGXFSZ, SIG_IGN);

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
  std::string script;
  if (options.scriptPath.size() > kMaxPathArgument) {
    return fail(kTextCannotRead, options.scriptPath);
  }
  if (!fromSystemPath(options.scriptPath.c_str(), script)) return failUnnamed(options.scriptPath);
  std::string output;
  if (!options.outputPath.empty()) {
    if (options.outputPath.size() > kMaxPathArgument) {
      return fail(kTextCannotCreate, options.outputPath);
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
  OutputPlan plan;
  int planned = plan.prepare(options, request, error);
  if (planned == kExitUsage) {
    std::fprintf(stderr, "wordloomc: %s\n%s", error.c_str(), kUsage);
    return kExitUsage;
  }
  if (planned != 0) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return kExitFailed;
  }
  StderrReport report(options.gnuErrors);
  if (convert(request, report) == 1) return kExitWritten;
  std::fprintf(stderr, "%s\n", report.finalLine().c_str());
  return kExitFailed;
}

// wordloomc: the command-line compiler. It runs the same conversion as the
// window and reports through standard error and its exit status. It never
// reads or writes the settings file.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/output_plan.h"
#include "core/conversion.h"
#include "core/messages.h"
#include "core/session.h"
#include "platform/codepage.h"
#include "platform/console.h"
#include "platform/system_path.h"

namespace {

constexpr int kExitWritten = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// A file's name with its control characters written as escapes ("\n",
// "\t", "\x1b"), so that no name can break the one line of an error in two
// or forge a second one.
std::string escapeControls(const std::string& name) {
  std::string out;
  for (unsigned char c : name) {
    if (c >= 0x20 && c != 0x7F) {
      out += static_cast<char>(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02x", c);
      out += escape;
    }
  }
  return out;
}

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
    gnuLine_ = escapeControls(shownFile) + ":" + std::to_string(line) + ": error: " +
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

void printError(const std::string& utf8) { writeConsole(ConsoleStream::kError, utf8 + "\n"); }

int fail(const char* format, const std::string& utf8Argument) {
  std::string text = cp932ToDisplay(format);
  std::string::size_type at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, utf8Argument);
  printError(text);
  return kExitFailed;
}

// Every text inside the program is code page 932, and a backslash in it
// separates folders, so a name without a 932 form, or with a backslash,
// can't be handed to the conversion at all; say which, rather than claim
// the file could not be read or written.
int failUnnamed(const std::string& utf8Path) {
  if (utf8Path.find('\\') != std::string::npos) {
    printError("wordloomc: '" + utf8Path +
               "': the name holds a backslash, which Wordloom takes for a folder separator");
  } else {
    printError("wordloomc: '" + utf8Path + "': the name can't be written in code page 932");
  }
  return kExitFailed;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef SIGXFSZ
  // A file-size limit must fail the write, not kill the program mid-way.
  std::signal(SIGXFSZ, SIG_IGN);
#endif

  std::vector<std::string> arguments = programArguments(argc, argv);
  std::vector<char*> words;
  for (std::string& argument : arguments) words.push_back(&argument[0]);
  words.push_back(nullptr);
  CliOptions options;
  std::string error;
  if (!parseOptions(static_cast<int>(arguments.size()), words.data(), options, error)) {
    writeConsole(ConsoleStream::kError, "wordloomc: " + error + "\n" + kUsage);
    return kExitUsage;
  }
  if (options.help) {
    writeConsole(ConsoleStream::kOutput, kUsage);
    return kExitWritten;
  }
  if (options.version) {
    writeConsole(ConsoleStream::kOutput, "Wordloom 1.10\n");
    return kExitWritten;
  }

  std::string extension;
  if (!utf8ToCp932(options.extension.c_str(), extension)) {
    writeConsole(ConsoleStream::kError,
                 std::string("wordloomc: the extension can't be written in code page 932\n") +
                     kUsage);
    return kExitUsage;
  }
  if (extension.size() > kExtensionSize - 1) {
    writeConsole(ConsoleStream::kError, "wordloomc: the extension must be at most " +
                                            std::to_string(kExtensionSize - 1) +
                                            " characters\n" + kUsage);
    return kExitUsage;
  }
  // The script goes by its absolute path, as in the window, so that its
  // messages and the paths of its includes name the same files there.
  std::string scriptPath;
  if (!absoluteSystemPath(options.scriptPath.c_str(), scriptPath)) {
    return fail(kTextCannotRead, options.scriptPath);
  }
  if (scriptPath.size() > kMaxPathArgument) return fail(kTextCannotRead, scriptPath);
  std::string script;
  if (!fromSystemPath(scriptPath.c_str(), script)) return failUnnamed(scriptPath);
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
    writeConsole(ConsoleStream::kError, "wordloomc: " + error + "\n" + kUsage);
    return kExitUsage;
  }
  if (planned != 0) {
    printError(error);
    return kExitFailed;
  }
  StderrReport report(options.gnuErrors);
  if (convert(request, report) == 1) return kExitWritten;
  printError(report.finalLine());
  return kExitFailed;
}

// wordloomc: the command-line compiler. It runs the same conversion as the
// window and reports through standard error and its exit status. It never
// reads or writes the settings file.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/options.h"
#include "core/conversion.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/settings.h"
#include "core/split_path.h"
#include "core/text.h"
#include "platform/codepage.h"
#include "platform/console.h"

namespace {

constexpr int kExitWritten = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

struct Report {
  std::string lastMessage;  // code page 932: what the message box would show last
  bool gnu = false;
  std::string gnuLine;      // UTF-8, for --error-format=gnu
};

void recordMessage(void* context, const char* text) {
  static_cast<Report*>(context)->lastMessage = text;
}

void recordCompileError(void* context, const char* file, int32_t line, ErrorCode code) {
  Report& report = *static_cast<Report*>(context);
  if (!report.gnu) return;
  char systemName[kMaxPathArgument + 1];
  std::string shownFile =
      toSystemPath(file, systemName, sizeof systemName) ? systemName : cp932ToDisplay(file);
  report.gnuLine = shownFile + ":" + std::to_string(line) +
                   ": error: " + cp932ToDisplay(messageOf(code));
}

void printError(const std::string& utf8) { writeConsole(ConsoleStream::kError, utf8 + "\n"); }

int fail(const char* format, const std::string& utf8Argument) {
  std::string text = cp932ToDisplay(format);
  std::string::size_type at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, utf8Argument);
  printError(text);
  return kExitFailed;
}

// Every text inside the program is code page 932, so a name without a 932
// form can't be handed to the conversion at all; say so, rather than claim
// the file could not be read or written.
int failUnnamed(const std::string& utf8Path) {
  printError("wordloomc: '" + utf8Path + "': the name can't be written in code page 932");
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

  settings.TYPE = options.littleEndian ? 1 : 0;
  copyText(options.littleEndian ? settings.EXTL : settings.EXTB, extension.c_str());
  PathParts parts;
  splitPath(script.c_str(), parts);
  std::snprintf(scriptDirectory, sizeof scriptDirectory, "%s%s", parts.drive, parts.directory);
  copyText(scriptBaseName, parts.baseName);
  copyText(lastErrorFile, script.c_str());

  Report report;
  report.gnu = options.gnuErrors;
  ConversionView view{&report, recordMessage, nullptr, nullptr, recordCompileError};
  if (convert(view, script.c_str(), output.empty() ? nullptr : output.c_str()) == 1) {
    return kExitWritten;
  }
  if (!report.gnuLine.empty()) {
    printError(report.gnuLine);
  } else {
    printError(cp932ToDisplay(report.lastMessage.c_str()));
  }
  return kExitFailed;
}

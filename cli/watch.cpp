// The watch loop. The files watched for a run are those the run before it
// read, so an include added or taken out changes them; the script itself
// is always among them, also when it could not be read. The folders stay
// watched while a run converts: a file saved again meanwhile makes
// another run. The outputs written beside the script are no inputs (a
// conversion never writes a file it read), so they start no run.
//
// A run's status line is printed once the files it read are watched: from
// then on no change to them is missed.
#include "cli/watch.h"

#include <ctime>

#include "cli/cli_texts.h"
#include "platform/console.h"
#include "platform/file_watch.h"

namespace {

std::string timeOfDay() {
  std::time_t now = std::time(nullptr);
  char text[16] = "--:--:--";
  if (const std::tm* local = std::localtime(&now)) {
    std::strftime(text, sizeof text, "%H:%M:%S", local);
  }
  return text;
}

int failWatching(const FileWatch& watch, Language language) {
  writeConsole(ConsoleStream::kError, cannotWatchText(language) + watch.failure() + "\n");
  return 1;
}

}  // namespace

std::string cannotWatchText(Language language) {
  return "wordloomc: " + cliText(CliText::kCannotWatch, language);
}

std::string statusLine(const std::string& time, const ConversionRun& run, Language language) {
  if (run.status == 0) {
    std::string line = time + " " + cliText(CliText::kConverted, language) + " " + run.image;
    if (run.warnings == 1) line += cliText(CliText::kOneWarning, language);
    if (run.warnings > 1) {
      line += cliText(CliText::kWarnings, language, {std::to_string(run.warnings)});
    }
    return line;
  }
  if (!run.headline.empty()) return time + " " + run.headline;
  return time + " " + run.told.substr(0, run.told.find('\n'));
}

int watchConversions(const std::string& script, Language language,
                     const std::function<ConversionRun()>& convertOnce) {
  FileWatch watch;
  for (bool first = true;; first = false) {
    ConversionRun run = convertOnce();
    if (first && run.refused) {
      writeConsole(ConsoleStream::kError, run.told);
      return run.status;
    }
    std::string time = timeOfDay();
    std::vector<std::string> inputs = run.inputs;
    inputs.push_back(script);
    if (!watch.watch(inputs)) return failWatching(watch, language);
    writeConsole(ConsoleStream::kError, statusLine(time, run, language) + "\n");
    if (watch.wait(kWatchSettleMs) == WatchWait::kFailed) return failWatching(watch, language);
  }
}

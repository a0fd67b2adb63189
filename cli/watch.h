// wordloomc --watch: converts, then converts again whenever the script or
// a file the last conversion read (or looked for and did not find)
// changes, with one status line for each run on standard error, until the
// program is interrupted. Each run writes its files as a run without
// --watch does, so a failed one keeps the earlier image.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "diag/language.h"

// What one conversion gave.
struct ConversionRun {
  int status = 0;     // the exit status of a run alone: 0 written, 1 failed, 2 usage error
  bool refused = false;  // the command line can't be carried out: no conversion ran
  // The lines that tell its warnings and how it failed (UTF-8), each ending
  // in a line feed; and the one line that says how it failed, for a status
  // line: an error's own line, without the #include lines before it ("":
  // the first line of told says it).
  std::string told;
  std::string headline;
  int warnings = 0;   // of a run that wrote its image
  std::string image;  // the image's name as shown (UTF-8), when it was written
  // Every file it read or looked for (code page 932): a change to any of
  // them may change what the next run gives.
  std::vector<std::string> inputs;
};

// How long a burst of changes (one save is several) must have been quiet
// before the next run begins.
constexpr int kWatchSettleMs = 100;

// Runs convertOnce, prints its status line, and runs it again when the
// script or one of the run's inputs changes. It returns only when the
// first run refused the command line (its lines printed, its status
// returned: no change to a file could mend it) or the system would not
// watch the files (1). Otherwise the process ends as an
// interrupt (Ctrl+C) or another signal ends it; a run it interrupts
// leaves no temporary behind (platform/removal_on_signal.h).
int watchConversions(const std::string& script, Language language,
                     const std::function<ConversionRun()>& convertOnce);

// The status line of a run, without its line feed: the time it ended
// ("12:03:04"), then "ok" and the image's name, with the number of its
// warnings when it had some ("ok boot.bin, 2 warnings"), or the headline
// of how it failed.
std::string statusLine(const std::string& time, const ConversionRun& run, Language language);

// The line that tells that the system would not watch the files, without
// the system's reason after it (UTF-8).
std::string cannotWatchText(Language language);

// The command line of wordloomc.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cli/image_formats.h"
#include "cli/line_ends.h"
#include "diag/render.h"

struct CliOptions {
  bool littleEndian = false;
  std::string extension = "bin";
  bool extensionGiven = false;  // else the format's own extension
  std::string outputPath;  // empty: beside the script
  DiagnosticForm errorForm = DiagnosticForm::kWindow;
  bool noWarnings = false;        // -w
  bool warningsAsErrors = false;  // --warnings-as-errors
  bool help = false;
  bool version = false;
  bool watch = false;  // convert again whenever a file it read changes
  std::string scriptPath;

  // The script's surroundings: -D (NAME or NAME=TEXT) and -I, in order.
  std::vector<std::string> defines;
  std::vector<std::string> includeFolders;

  // The image's form, and files beside it.
  ImageFormat format = ImageFormat::Bin;
  uint32_t base = 0;  // the address of the image's first byte, or word for ihex-word
  bool baseGiven = false;
  int32_t depth = 0;  // words; 0: as long as the image
  uint16_t fill = 0;
  bool fillGiven = false;
  std::string symbol;       // the C array's name; empty: from the script's name
  bool depfile = false;     // -MD
  std::string depfilePath;  // -MF; empty: the output's name and ".d"
  std::string depTarget;    // -MT; empty: the output's name
  bool depPhony = false;    // -MP
  std::string listingPath;
  std::string mapPath;
  bool mapAsC = false;
  bool mapFormatGiven = false;
  std::string mapPrefix;
  bool mapPrefixGiven = false;
  LineEnds lineEnds = kSystemLineEnds;  // of every text file written
};

// The largest --depth: a memory of 16 M words.
constexpr int32_t kMaxDepth = 0x1000000;

// Parses argv; false with a reason in error (UTF-8, in language) for a
// usage error.
bool parseOptions(int argc, char** argv, CliOptions& options, std::string& error,
                  Language language);

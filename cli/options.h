// The command line of wordloomc.
#pragma once
#include <string>

struct CliOptions {
  bool littleEndian = false;
  std::string extension = "bin";
  std::string outputPath;  // empty: beside the script
  bool gnuErrors = false;
  bool help = false;
  bool version = false;
  std::string scriptPath;
};

// Parses argv; false with a reason in error for a usage error.
bool parseOptions(int argc, char** argv, CliOptions& options, std::string& error);

extern const char kUsage[];

#include "cli/options.h"

#include <cstring>

const char kUsage[] =
    "Usage: wordloomc [-b|--big-endian | -l|--little-endian] [-e EXT|--ext EXT]\n"
    "                 [-o FILE] [--error-format=gnu] SCRIPT\n"
    "Compiles SCRIPT into an image of 16-bit words, written beside it as\n"
    "NAME.EXT (default: big-endian, extension \"bin\").\n"
    "\n"
    "  -b, --big-endian      high byte first (the default)\n"
    "  -l, --little-endian   low byte first\n"
    "  -e, --ext EXT         extension of the image, without the dot\n"
    "  -o, --output FILE     write the image to FILE instead; \"-o -\" writes it\n"
    "                        to standard output, which must not be a terminal\n"
    "  --error-format=gnu    report errors as FILE:LINE:COLUMN: error: MESSAGE,\n"
    "                        followed by the line and a caret under the column\n"
    "  --help                show this text\n"
    "  --version             show the version\n"
    "\n"
    "Messages are in Japanese when the locale (the first of LC_ALL, LC_MESSAGES\n"
    "and LANG that is set) begins with \"ja\", in English otherwise.\n"
    "\n"
    "Exit status: 0 image written, 1 nothing written (an error in the script, or\n"
    "a file that could not be read or written), 2 usage error.\n";

namespace {

// The value of an option: the rest of "--ext=EXT", or the next argument.
bool takeValue(int argc, char** argv, int& i, const char* inlineValue, std::string& value,
               std::string& error) {
  if (inlineValue != nullptr) {
    value = inlineValue;
    return true;
  }
  if (i + 1 >= argc) {
    error = std::string("option '") + argv[i] + "' needs a value";
    return false;
  }
  value = argv[++i];
  return true;
}

}  // namespace

bool parseOptions(int argc, char** argv, CliOptions& options, std::string& error) {
  bool onlyOperands = false;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (onlyOperands || arg[0] != '-' || arg[1] == '\0') {
      if (!options.scriptPath.empty()) {
        error = "only one SCRIPT may be given";
        return false;
      }
      options.scriptPath = arg;
      continue;
    }
    const char* eq = std::strchr(arg, '=');
    std::string name = eq != nullptr && arg[1] == '-' ? std::string(arg, eq) : std::string(arg);
    const char* inlineValue = eq != nullptr && arg[1] == '-' ? eq + 1 : nullptr;
    if (name == "--") {
      onlyOperands = true;
    } else if (name == "-b" || name == "--big-endian") {
      options.littleEndian = false;
    } else if (name == "-l" || name == "--little-endian") {
      options.littleEndian = true;
    } else if (name == "-e" || name == "--ext") {
      if (!takeValue(argc, argv, i, inlineValue, options.extension, error)) return false;
    } else if (name == "-o" || name == "--output") {
      if (!takeValue(argc, argv, i, inlineValue, options.outputPath, error)) return false;
      if (options.outputPath.empty()) {
        error = "the output file name is empty";
        return false;
      }
    } else if (name == "--error-format") {
      std::string format;
      if (!takeValue(argc, argv, i, inlineValue, format, error)) return false;
      if (format != "gnu") {
        error = "unknown error format '" + format + "' (only 'gnu' is known)";
        return false;
      }
      options.gnuErrors = true;
    } else if (name == "--help" || name == "-h") {
      options.help = true;
    } else if (name == "--version") {
      options.version = true;
    } else {
      error = std::string("unknown option '") + arg + "'";
      return false;
    }
  }
  if (options.help || options.version) return true;
  if (options.scriptPath.empty()) {
    error = "no SCRIPT given";
    return false;
  }
  return true;
}

#include "cli/options.h"

#include <cstring>

#include "cli/c_identifier.h"

#ifdef _WIN32
#define WL_NULL_DEVICE "NUL"
#else
#define WL_NULL_DEVICE "/dev/null"
#endif

const char kUsage[] =
    "Usage: wordloomc [-b|--big-endian | -l|--little-endian] [-e EXT|--ext EXT]\n"
    "                 [-o FILE] [--error-format=gnu] [-D NAME[=TEXT]]... [-I DIR]...\n"
    "                 [-f FMT [--base ADDR]] [--depth N [--fill WORD]]\n"
    "                 [-MD [-MF FILE] [-MT TARGET] [-MP]] [--listing FILE] [--watch]\n"
    "                 [--map FILE [--map-format=c [--map-prefix PREFIX]]]\n"
    "                 [--line-ends=lf|crlf] SCRIPT\n"
    "Compiles SCRIPT into an image of 16-bit words, written beside it as\n"
    "NAME.EXT (default: big-endian, extension \"bin\").\n"
    "\n"
    "  -b, --big-endian      high byte first (the default)\n"
    "  -l, --little-endian   low byte first\n"
    "  -e, --ext EXT         extension of the image, without the dot\n"
    "  -o, --output FILE     write the image to FILE instead: \"-o -\" to standard\n"
    "                        output, which must not be a terminal, \"-o " WL_NULL_DEVICE "\"\n"
    "                        nowhere\n"
    "  -D NAME[=TEXT]        as a line \"#define NAME TEXT\" before the script's\n"
    "                        first line (without \"=TEXT\", the text is empty)\n"
    "  -I DIR                where an #include not in the script's folder is\n"
    "                        looked for next; each -I in turn, the first wins\n"
    "  --error-format=gnu    report errors as FILE:LINE:COLUMN: error: MESSAGE,\n"
    "                        followed by the line and a caret under the column\n"
    "  --watch               convert again whenever SCRIPT or a file it includes\n"
    "                        changes, with a line for each run, until Ctrl+C\n"
    "  --help                show this text\n"
    "  --version             show the version\n"
    "\n"
    "The image in another form: -f, --format FMT. The name takes the form's\n"
    "extension unless -e or -o gives one. The words 0001 0010 at word 8 are:\n"
    "  bin         the bytes as they are (the default)   00 01 00 10\n"
    "  ihex        Intel HEX, byte addresses (.hex)      :0400100000010010DB\n"
    "  ihex-word   Intel HEX, word addresses (.word.hex) :0400080000010010E3\n"
    "  srec        Motorola S-records (.srec)            S107001000010010D7\n"
    "  vmem        Verilog $readmemh (.vmem)             0001\n"
    "  mif         Quartus MIF (.mif)                    0008 : 0001;\n"
    "  coe         Vivado COE (.coe)                     0001,\n"
    "  c           a C header (.h)                       0x0001, 0x0010,\n"
    "  --symbol NAME         name the C array (default: the script's name)\n"
    "  --base ADDR           the address of the image's first byte in ihex and\n"
    "                        srec, of its first word in ihex-word (default 0)\n"
    "  --depth N             pad the image to N words (refused when it is longer)\n"
    "  --fill WORD           the word it is padded with (default 0; -1 is FFFF)\n"
    "\n"
    "Files beside the image, written only when it is:\n"
    "  -MD                   OUTPUT.d for make and Ninja: boot.bin: boot.txt \\\n"
    "                                                        inc.txt\n"
    "  -MF FILE              name the dependency file\n"
    "  -MT TARGET            the target; $(VAR) is left to make (default: OUTPUT)\n"
    "  -MP                   an empty rule for each included file: inc.txt:\n"
    "  --listing FILE        the words of every line, where it is and what it says:\n"
    "                        0000  00000  0001  0010  ...  boot.txt:1  1, 0x10\n"
    "  --map FILE            every label: 0002  later  boot.txt:2\n"
    "  --map-format=c        the map as C: #define later 0x0002\n"
    "  --map-prefix PREFIX   put PREFIX before each C name\n"
    "  --line-ends=lf|crlf   end the lines of these files and of every form but\n"
    "                        bin with LF or CR LF (default: CR LF on Windows,\n"
    "                        LF elsewhere)\n"
    "\n"
    "Messages are in Japanese when the locale (the first of LC_ALL, LC_MESSAGES\n"
    "and LANG that is set) begins with \"ja\", in English otherwise. On Windows,\n"
    "where none of them is set, they follow the user's display language.\n"
    "\n"
    "Exit status: 0 image written, 1 nothing written (an error in the script, or\n"
    "a file that could not be read or written), 2 usage error. --watch runs until\n"
    "Ctrl+C ends it, as Ctrl+C ends any program.\n";

const char kUsageHint[] = "Try 'wordloomc --help' for the options.\n";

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

// takeValue for a name that must not be empty; what says what it names.
bool takeName(int argc, char** argv, int& i, const char* inlineValue, std::string& value,
              const char* what, std::string& error) {
  if (!takeValue(argc, argv, i, inlineValue, value, error)) return false;
  if (!value.empty()) return true;
  error = std::string(what) + " is empty";
  return false;
}

// A number as decimal digits or 0x and hexadecimal digits, at most max.
bool parseNumber(const std::string& text, uint32_t max, uint32_t& value) {
  bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  size_t at = hex ? 2 : 0;
  if (at >= text.size()) return false;
  uint64_t v = 0;
  for (; at < text.size(); ++at) {
    char c = text[at];
    int digit = c >= '0' && c <= '9' ? c - '0'
                : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                : -1;
    if (digit < 0) return false;
    v = v * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
    if (v > max) return false;
  }
  value = static_cast<uint32_t>(v);
  return true;
}

// The combinations that say nothing: an option that only qualifies one
// that is missing.
bool checkCombinations(const CliOptions& o, std::string& error) {
  if (o.fillGiven && o.depth == 0) error = "--fill needs --depth";
  if (!o.symbol.empty() && o.format != ImageFormat::C) error = "--symbol needs --format=c";
  if (o.baseGiven && !formatHasAddresses(o.format)) {
    error = "--base needs --format=ihex, ihex-word or srec";
  }
  if (!o.depfile && (!o.depfilePath.empty() || !o.depTarget.empty() || o.depPhony)) {
    error = "-MF, -MT and -MP need -MD";
  }
  if (o.mapPath.empty() && (o.mapFormatGiven || o.mapPrefixGiven)) {
    error = "--map-format and --map-prefix need --map";
  }
  if (o.mapPrefixGiven && !o.mapAsC) error = "--map-prefix needs --map-format=c";
  // Standard output gives the dependency file neither a name nor a target.
  if (o.outputPath == "-" && o.depfile && (o.depfilePath.empty() || o.depTarget.empty())) {
    error = "with -o -, -MD needs -MF FILE and -MT TARGET";
  }
  if (o.watch && o.outputPath == "-") error = "--watch writes files; it can't write to -o -";
  return error.empty();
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
    if ((arg[1] == 'D' || arg[1] == 'I') && arg[2] != '\0') {  // -DNAME=TEXT, -IDIR
      name = std::string(arg, 2);
      inlineValue = arg + 2;
    }
    if (name == "--") {
      onlyOperands = true;
    } else if (name == "-b" || name == "--big-endian") {
      options.littleEndian = false;
    } else if (name == "-l" || name == "--little-endian") {
      options.littleEndian = true;
    } else if (name == "-D") {
      options.defines.emplace_back();
      if (!takeName(argc, argv, i, inlineValue, options.defines.back(), "the define of -D",
                    error)) {
        return false;
      }
    } else if (name == "-I") {
      options.includeFolders.emplace_back();
      if (!takeName(argc, argv, i, inlineValue, options.includeFolders.back(),
                    "the folder of -I", error)) {
        return false;
      }
    } else if (name == "-e" || name == "--ext") {
      if (!takeValue(argc, argv, i, inlineValue, options.extension, error)) return false;
      options.extensionGiven = true;
    } else if (name == "-o" || name == "--output") {
      if (!takeName(argc, argv, i, inlineValue, options.outputPath, "the output file name",
                    error)) {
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
    } else if (name == "-f" || name == "--format") {
      std::string format;
      if (!takeValue(argc, argv, i, inlineValue, format, error)) return false;
      if (!formatByName(format, options.format)) {
        error = "unknown format '" + format + "' (known: " + formatNames() + ")";
        return false;
      }
    } else if (name == "--depth") {
      std::string depth;
      uint32_t n = 0;
      if (!takeValue(argc, argv, i, inlineValue, depth, error)) return false;
      if (!parseNumber(depth, kMaxDepth, n) || n == 0) {
        error = "--depth takes a number of words from 1 to " + std::to_string(kMaxDepth);
        return false;
      }
      options.depth = static_cast<int32_t>(n);
    } else if (name == "--fill") {
      std::string fill;
      uint32_t n = 0;
      if (!takeValue(argc, argv, i, inlineValue, fill, error)) return false;
      // A negative word is its 16-bit two's complement, as in a script.
      bool negative = fill.size() > 1 && fill[0] == '-';
      if (!parseNumber(negative ? fill.substr(1) : fill, negative ? 0x8000 : 0xFFFF, n)) {
        error = "--fill takes a word, -32768 to 0xFFFF";
        return false;
      }
      options.fill = static_cast<uint16_t>(negative ? 0x10000 - n : n);
      options.fillGiven = true;
    } else if (name == "--base") {
      std::string base;
      if (!takeValue(argc, argv, i, inlineValue, base, error)) return false;
      if (!parseNumber(base, 0xFFFFFFFF, options.base)) {
        error = "--base takes an address, 0 to 0xFFFFFFFF";
        return false;
      }
      options.baseGiven = true;
    } else if (name == "--symbol") {
      if (!takeValue(argc, argv, i, inlineValue, options.symbol, error)) return false;
      if (!isCIdentifier(options.symbol)) {
        error = "--symbol takes a C identifier";
        return false;
      }
      if (const char* why = unusableCNameReason(options.symbol)) {
        error = "--symbol takes a name a C program can use, and '" + options.symbol + "' is " + why;
        return false;
      }
    } else if (name == "-MD") {
      options.depfile = true;
    } else if (name == "-MF") {
      if (!takeName(argc, argv, i, nullptr, options.depfilePath, "the dependency file name",
                    error)) {
        return false;
      }
    } else if (name == "-MT") {
      if (!takeName(argc, argv, i, nullptr, options.depTarget, "the target of -MT", error)) {
        return false;
      }
    } else if (name == "-MP") {
      options.depPhony = true;
    } else if (name == "--listing") {
      if (!takeName(argc, argv, i, inlineValue, options.listingPath, "the listing file name",
                    error)) {
        return false;
      }
    } else if (name == "--map") {
      if (!takeName(argc, argv, i, inlineValue, options.mapPath, "the map file name", error)) {
        return false;
      }
    } else if (name == "--map-format") {
      std::string format;
      if (!takeValue(argc, argv, i, inlineValue, format, error)) return false;
      if (format != "text" && format != "c") {
        error = "unknown map format '" + format + "' (known: text, c)";
        return false;
      }
      options.mapAsC = format == "c";
      options.mapFormatGiven = true;
    } else if (name == "--map-prefix") {
      if (!takeValue(argc, argv, i, inlineValue, options.mapPrefix, error)) return false;
      if (!options.mapPrefix.empty() && !isCIdentifier(options.mapPrefix)) {
        error = "--map-prefix takes the start of a C identifier";
        return false;
      }
      if (isReservedCName(options.mapPrefix)) {
        error = "--map-prefix '" + options.mapPrefix + "' would make every name " +
                unusableCNameReason(options.mapPrefix);
        return false;
      }
      options.mapPrefixGiven = true;
    } else if (name == "--line-ends") {
      std::string ends;
      if (!takeValue(argc, argv, i, inlineValue, ends, error)) return false;
      if (ends != "lf" && ends != "crlf") {
        error = "unknown line end '" + ends + "' (known: lf, crlf)";
        return false;
      }
      options.lineEnds = ends == "lf" ? LineEnds::Lf : LineEnds::CrLf;
    } else if (name == "--watch") {
      options.watch = true;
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
  if (!options.extensionGiven) options.extension = formatExtension(options.format);
  return checkCombinations(options, error);
}

/*
 * Turns the command line into a CliOptions, or into one localized error text. A single pass over
 * the arguments splits each into a name and an optional inline value, then a chain of comparisons
 * fetches the value, checks it and stores it. The index of the pass is shared by reference with
 * the value helpers, which move it past an argument they consume. Checks that involve several
 * options wait until the pass is over, so the order of the options on the command line doesn't
 * matter to them.
 */
#include "cli/options.h"

#include <cstring>

#include "cli/c_identifier.h"
#include "cli/cli_texts.h"

namespace {

// Gives the text that tells why a C name is refused. kNone shares the text of kMain only so that
// each path returns something; the --symbol branch asks for a text only after a fault was found.
CliText cNameFaultText(CNameFault fault) {
  switch (fault) {
    case CNameFault::kKeyword: return CliText::kCKeyword;
    case CNameFault::kReserved: return CliText::kCReserved;
    case CNameFault::kStdint: return CliText::kCStdint;
    case CNameFault::kPredefined: return CliText::kCPredefined;
    case CNameFault::kNone:
    case CNameFault::kMain: break;
  }
  return CliText::kCMain;
}

// The value of an option: the rest of "--ext=EXT", or the next argument.
bool takeValue(int argc, char** argv, int& i, const char* inlineValue, std::string& value,
               std::string& error, Language language) {
  // The test is for null and not for empty: "--ext=" has an inline value of no characters, which
  // is accepted here and doesn't swallow the next argument.
  if (inlineValue != nullptr) {
    value = inlineValue;
    return true;
  }
  // i still stands at the option itself, so the message can name it.
  if (i + 1 >= argc) {
    error = cliText(CliText::kNeedsValue, language, {argv[i]});
    return false;
  }
  // Advancing the caller's i keeps the main loop from reading the value as an option or a script.
  // The value is taken even when it starts with a dash, which "-o -" and "--fill -1" depend on.
  value = argv[++i];
  return true;
}

// takeValue for a name that must not be empty; empty says so.
bool takeName(int argc, char** argv, int& i, const char* inlineValue, std::string& value,
              CliText empty, std::string& error, Language language) {
  if (!takeValue(argc, argv, i, inlineValue, value, error, language)) return false;
  if (!value.empty()) return true;
  error = cliText(empty, language);
  return false;
}

// A number as decimal digits or 0x and hexadecimal digits, at most max.
bool parseNumber(const std::string& text, uint32_t max, uint32_t& value) {
  // A bare "0x" is too short to count as hexadecimal, so it is read as decimal and refused at the
  // x. Empty text is refused just below.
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
    // Checking after each digit keeps v at or below max, itself 32 bits, before the next
    // multiplication, so the 64-bit v can't overflow however long the text is. value is written
    // only on success.
    if (v > max) return false;
  }
  value = static_cast<uint32_t>(v);
  return true;
}

// The combinations that say nothing: an option that only qualifies one
// that is missing.
bool checkCombinations(const CliOptions& o, std::string& error, Language language) {
  // Each say replaces the text before it, so when several combinations are wrong the last one
  // checked is reported. The result is read from error, which must therefore be empty on entry.
  auto say = [&](CliText text) { error = cliText(text, language); };
  if (o.fillGiven && o.depth == 0) say(CliText::kFillNeedsDepth);
  if (!o.symbol.empty() && o.format != ImageFormat::C) say(CliText::kSymbolNeedsC);
  if (o.baseGiven && !formatHasAddresses(o.format)) say(CliText::kBaseNeedsAddresses);
  if (!o.depfile && (!o.depfilePath.empty() || !o.depTarget.empty() || o.depPhony)) {
    say(CliText::kDepOptionsNeedMD);
  }
  if (o.mapPath.empty() && (o.mapFormatGiven || o.mapPrefixGiven)) {
    say(CliText::kMapOptionsNeedMap);
  }
  if (o.mapPrefixGiven && !o.mapAsC) say(CliText::kMapPrefixNeedsC);
  // Standard output gives the dependency file neither a name nor a target.
  if (o.outputPath == "-" && o.depfile && (o.depfilePath.empty() || o.depTarget.empty())) {
    say(CliText::kStandardOutputDepfile);
  }
  if (o.watch && o.outputPath == "-") say(CliText::kWatchStandardOutput);
  return error.empty();
}

}  // namespace

// Returns false with error filled in at the first bad argument; options may then be partly set and
// shouldn't be used. error must come in empty, because checkCombinations takes any text in it as a
// failure.
bool parseOptions(int argc, char** argv, CliOptions& options, std::string& error,
                  Language language) {
  bool onlyOperands = false;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    // A lone "-" counts as an operand, and so does everything after "--", which lets a script's
    // name begin with a dash.
    if (onlyOperands || arg[0] != '-' || arg[1] == '\0') {
      if (!options.scriptPath.empty()) {
        error = cliText(CliText::kOneScript, language);
        return false;
      }
      options.scriptPath = arg;
      continue;
    }
    const char* eq = std::strchr(arg, '=');
    // Only names with two dashes are split at "=", and at the first one: "--ext=a=b" gives the
    // value "a=b". "-o=x" stays whole and ends up as an unknown option.
    std::string name = eq != nullptr && arg[1] == '-' ? std::string(arg, eq) : std::string(arg);
    const char* inlineValue = eq != nullptr && arg[1] == '-' ? eq + 1 : nullptr;
    // Here the value starts right after the letter, so "-DN=1" becomes -D with "N=1". A bare "-D"
    // has no inline value and takes the next argument.
    if ((arg[1] == 'D' || arg[1] == 'I') && arg[2] != '\0') {  // -DNAME=TEXT, -IDIR
      name = std::string(arg, 2);
      inlineValue = arg + 2;
    }
    if (name == "--") {
      onlyOperands = true;
    } else if (name == "-b" || name == "--big-endian") {
      // Both byte orders set the same flag, so the last one given wins.
      options.littleEndian = false;
    } else if (name == "-l" || name == "--little-endian") {
      options.littleEndian = true;
    } else if (name == "-D") {
      // The entry is added first and filled in place, which keeps the definitions in command-line
      // order.
      options.defines.emplace_back();
      if (!takeName(argc, argv, i, inlineValue, options.defines.back(), CliText::kDefineEmpty,
                    error, language)) {
        return false;
      }
    } else if (name == "-I") {
      options.includeFolders.emplace_back();
      if (!takeName(argc, argv, i, inlineValue, options.includeFolders.back(),
                    CliText::kFolderEmpty, error, language)) {
        return false;
      }
    } else if (name == "-e" || name == "--ext") {
      if (!takeValue(argc, argv, i, inlineValue, options.extension, error, language)) {
        return false;
      }
      // Set even for an empty extension, so that "-e" with an empty value isn't replaced by the
      // format's usual extension at the end.
      options.extensionGiven = true;
    } else if (name == "-o" || name == "--output") {
      if (!takeName(argc, argv, i, inlineValue, options.outputPath, CliText::kOutputNameEmpty,
                    error, language)) {
        return false;
      }
    } else if (name == "--error-format") {
      std::string format;
      if (!takeValue(argc, argv, i, inlineValue, format, error, language)) return false;
      if (format != "gnu" && format != "msvc") {
        error = cliText(CliText::kUnknownErrorFormat, language, {format});
        return false;
      }
      options.errorForm = format == "gnu" ? DiagnosticForm::kGnu : DiagnosticForm::kMsvc;
    } else if (name == "-w") {
      options.noWarnings = true;
    } else if (name == "--warnings-as-errors") {
      options.warningsAsErrors = true;
    } else if (name == "-f" || name == "--format") {
      std::string format;
      if (!takeValue(argc, argv, i, inlineValue, format, error, language)) return false;
      if (!formatByName(format, options.format)) {
        error = cliText(CliText::kUnknownFormat, language, {format, formatNames()});
        return false;
      }
    } else if (name == "--depth") {
      std::string depth;
      uint32_t n = 0;
      if (!takeValue(argc, argv, i, inlineValue, depth, error, language)) return false;
      // Zero is refused because a depth of 0 stands for "not given" in checkCombinations.
      if (!parseNumber(depth, kMaxDepth, n) || n == 0) {
        error = cliText(CliText::kDepthRange, language, {std::to_string(kMaxDepth)});
        return false;
      }
      options.depth = static_cast<int32_t>(n);
    } else if (name == "--fill") {
      std::string fill;
      uint32_t n = 0;
      if (!takeValue(argc, argv, i, inlineValue, fill, error, language)) return false;
      // A negative word is its 16-bit two's complement, as in a script.
      bool negative = fill.size() > 1 && fill[0] == '-';
      // The limit depends on the sign: -32768 to 65535 is accepted. A lone "-" isn't taken as
      // negative and fails as a number.
      if (!parseNumber(negative ? fill.substr(1) : fill, negative ? 0x8000 : 0xFFFF, n)) {
        error = cliText(CliText::kFillRange, language);
        return false;
      }
      // For example, -1 gives 0x10000 - 1 = 0xFFFF and -32768 gives 0x8000. For -0 the difference
      // is 0x10000, which the cast brings back to 0.
      options.fill = static_cast<uint16_t>(negative ? 0x10000 - n : n);
      options.fillGiven = true;
    } else if (name == "--base") {
      std::string base;
      if (!takeValue(argc, argv, i, inlineValue, base, error, language)) return false;
      if (!parseNumber(base, 0xFFFFFFFF, options.base)) {
        error = cliText(CliText::kBaseRange, language);
        return false;
      }
      options.baseGiven = true;
    } else if (name == "--symbol") {
      if (!takeValue(argc, argv, i, inlineValue, options.symbol, error, language)) return false;
      if (!isCIdentifier(options.symbol)) {
        error = cliText(CliText::kSymbolIdentifier, language);
        return false;
      }
      if (CNameFault why = unusableCName(options.symbol); why != CNameFault::kNone) {
        error = cliText(CliText::kSymbolUnusable, language,
                        {options.symbol, cliText(cNameFaultText(why), language)});
        return false;
      }
    } else if (name == "-MD") {
      options.depfile = true;
    } else if (name == "-MF") {
      // The null inline value means that -MF, like -MT below, takes its value from the next
      // argument only.
      if (!takeName(argc, argv, i, nullptr, options.depfilePath, CliText::kDepfileNameEmpty,
                    error, language)) {
        return false;
      }
    } else if (name == "-MT") {
      if (!takeName(argc, argv, i, nullptr, options.depTarget, CliText::kTargetEmpty,
                    error, language)) {
        return false;
      }
    } else if (name == "-MP") {
      options.depPhony = true;
    } else if (name == "--listing") {
      if (!takeName(argc, argv, i, inlineValue, options.listingPath, CliText::kListingNameEmpty,
                    error, language)) {
        return false;
      }
    } else if (name == "--map") {
      if (!takeName(argc, argv, i, inlineValue, options.mapPath, CliText::kMapNameEmpty,
                    error, language)) {
        return false;
      }
    } else if (name == "--map-format") {
      std::string format;
      if (!takeValue(argc, argv, i, inlineValue, format, error, language)) return false;
      if (format != "text" && format != "c") {
        error = cliText(CliText::kUnknownMapFormat, language, {format});
        return false;
      }
      options.mapAsC = format == "c";
      options.mapFormatGiven = true;
    } else if (name == "--map-prefix") {
      if (!takeValue(argc, argv, i, inlineValue, options.mapPrefix, error, language)) {
        return false;
      }
      // An empty prefix passes this test, yet it still counts as given below and so still requires
      // --map-format c.
      if (!options.mapPrefix.empty() && !isCIdentifier(options.mapPrefix)) {
        error = cliText(CliText::kMapPrefixIdentifier, language);
        return false;
      }
      if (isReservedCName(options.mapPrefix)) {
        error = cliText(CliText::kMapPrefixUnusable, language,
                        {options.mapPrefix,
                         cliText(cNameFaultText(unusableCName(options.mapPrefix)), language)});
        return false;
      }
      options.mapPrefixGiven = true;
    } else if (name == "--line-ends") {
      std::string ends;
      if (!takeValue(argc, argv, i, inlineValue, ends, error, language)) return false;
      if (ends != "lf" && ends != "crlf") {
        error = cliText(CliText::kUnknownLineEnds, language, {ends});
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
      error = cliText(CliText::kUnknownOption, language, {arg});
      return false;
    }
  }
  // Help and version need no script and skip the combination checks, but a bad option anywhere on
  // the line has already failed in the loop.
  if (options.help || options.version) return true;
  if (options.scriptPath.empty()) {
    error = cliText(CliText::kNoScript, language);
    return false;
  }
  // This waits for the end of the loop because -f may follow other options, and the default must
  // suit the final format.
  if (!options.extensionGiven) options.extension = formatExtension(options.format);
  return checkCombinations(options, error, language);
}

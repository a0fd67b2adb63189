// wordloomc's own texts, in the user's language: its usage (--help), the
// reasons of its usage errors and its refusals. The compiler's messages
// are diag/'s; these are the program's around them.
//
// To add a text: an id here, a row in cli/cli_texts.cpp at the same place
// with the English text and the Japanese one in code page 932
// (tools/cp932-literal.py writes the literal, its readable text goes on the
// line above), and that readable text in tests/cli/cli_texts_test.cpp.
// "%s" is a value filled in by cliText.
#pragma once
#include <string>
#include <vector>

#include "diag/language.h"

// The null device as the usage names it.
#ifdef _WIN32
#define WL_NULL_DEVICE "NUL"
#else
#define WL_NULL_DEVICE "/dev/null"
#endif

enum class CliText {
  kUsage,
  kNeedsValue,
  kOutputNameEmpty,
  kDepfileNameEmpty,
  kTargetEmpty,
  kListingNameEmpty,
  kMapNameEmpty,
  kOneScript,
  kUnknownErrorFormat,
  kUnknownFormat,
  kDepthRange,
  kFillRange,
  kSymbolIdentifier,
  kSymbolUnusable,
  kUnknownMapFormat,
  kMapPrefixIdentifier,
  kMapPrefixUnusable,
  kUnknownLineEnds,
  kUnknownOption,
  kNoScript,
  kFillNeedsDepth,
  kSymbolNeedsC,
  kDepOptionsNeedMD,
  kMapOptionsNeedMap,
  kMapPrefixNeedsC,
  kStandardOutputDepfile,
  kCKeyword,
  kCReserved,
  kCStdint,
  kCPredefined,
  kCMain,
  kExtensionCp932,
  kExtensionTooLong,
  kExtensionFolder,
  kOr,
  kSameFileAsImage,
  kSameFiles,
  kKindImage,
  kKindDependencyFile,
  kKindListing,
  kKindMap,
  kTerminalRefusal,
  kNameWithBackslash,
  kNameWithoutCp932,
  kUsageHint,
  kDefineEmpty,
  kFolderEmpty,
  kBaseRange,
  kBaseNeedsAddresses,
  kWatchStandardOutput,
  kNowhereDepfile,
  kDefineCp932,
  kFolderNotFound,
  kDataStream,
  kBasePastBytes,
  kBasePastWords,
  kImageOverDepth,
  kImageEmpty,
  kLabelIsArray,
  kLabelsOneName,
  kConverted,
  kOneWarning,
  kWarnings,
  kCannotWatch,
  kMakeLineEnd,
  kMakeRecipe,
  kMakeOrderOnly,
  kMakeWildcard,
  kMakeAssignment,
  kNinjaNameEnd,
  kMakeEmptyName,
  kMakeHomeFolder,
  kNinjaTargetColon,
  kMakeTrailingBlank,
  kMakeTrailingBackslash,
  kMakeArchiveMember,
  kMakeSpecialTarget,
  kMakePattern,
  kMakeBrackets,
  kMakeWindowsColon,
  kMakeTargetDollar,
  kMakeBackslashBefore,
  kMakeNameNotCp932,
  kDepfileRefusal,
  kCount,
};

// text with each "%s" filled with the next of values; a "%s" inside a value
// stays as it is.
std::string filled(std::string text, const std::vector<std::string>& values);

// The text of id in language (ASCII, or code page 932 for Japanese).
const char* cliTextFormat(CliText id, Language language);
// The same as UTF-8, each "%s" filled with the next of values (UTF-8).
std::string cliText(CliText id, Language language, const std::vector<std::string>& values = {});
// The same in code page 932, with values in code page 932: for a text the
// conversion shows as its message.
std::string cliTextCp932(CliText id, Language language, const std::vector<std::string>& values);

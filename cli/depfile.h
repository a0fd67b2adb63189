// A dependency file for make and Ninja: the output depends on the script and
// on every file it included, each named once, in the order they were opened.
//
// Each name is written so that GNU make and Ninja's reader of such files
// ("deps = gcc") both read it as that one file: a blank after a backslash
// (with the backslashes before it doubled), "$" as "$$", "#" as "\#" and,
// outside a Windows drive, ":" as "\:". Where no escape works for both, the
// name is refused with the character at fault:
//   - a control character, ";", "|", "'", "\"", "&", "*", "?", "<", ">",
//     "^" and "`": Ninja ends a name there, and make reads most of them as
//     something of its own (a recipe, order-only prerequisites, a wildcard);
//   - "=": make reads a variable assignment, in a rule's prerequisites too;
//   - "[" with a "]" after it: make's wildcard, whatever files it matches;
//   - "~" at the start (a home folder), a ")" at the end after a "(" (an
//     archive's member), a ":" at the end (Ninja's target), a blank at the
//     end (make drops it), a backslash at the end;
//   - a backslash right before "#", "$" or ":", which make and Ninja
//     unescape differently; on Windows, where it separates folders, it is
//     written "/" before "#" and "$" instead, which names the same file;
//   - as a target: "%" (a pattern rule), and a name that begins with "."
//     and holds no separator, which make may read as a special target
//     (".IGNORE") or a suffix rule.
#pragma once
#include <string>
#include <vector>

#include "cli/cli_texts.h"
#include "platform/codepage.h"

// How a name is used in a dependency file and what form it has.
struct MakeNameUse {
  // A Windows name: "\" separates folders as "/" does, and a drive's ":"
  // ("C:\...") is written as it is, as make for Windows reads it.
  bool windows = kWindowsBuildToolPaths;
  // The name of a rule: the output, or an included file's rule of -MP.
  bool target = false;
  // -MT's text: "$(NAME)" and "${NAME}" are make's variables and "$$" its
  // "$", all written as given; any other "$" is refused.
  bool variables = false;
};

// Why a name can't be written: what make or Ninja would read it as (one of
// wordloomc's texts), and the character at fault, quoted, for the texts
// that name it. False (no reason) when the name can be written.
struct MakeNameFault {
  CliText reason = CliText::kCount;
  std::string character;
  explicit operator bool() const { return reason != CliText::kCount; }
};

// name (UTF-8, as make and Ninja know the file) as make and Ninja both read
// it into out, or why it can't be written so.
MakeNameFault makeEscaped(const std::string& name, const MakeNameUse& use, std::string& out);

// makeEscaped for a name as the program holds it (code page 932), turned
// into the name make and Ninja know the file by (platform/codepage.h).
MakeNameFault makeEscapedFile(const std::string& cp932, const MakeNameUse& use,
                              std::string& out);

// The line that refuses a dependency file for a name (its control
// characters escaped), with the reason makeEscaped gave, in language: the
// name and the line in code page 932 (cp932) or as they are shown.
std::string depfileRefusal(const std::string& name, const MakeNameFault& fault,
                           Language language, bool cp932);

// target: deps[0] deps[1] ..., with each dep after the first on a line of
// its own; with phony, an empty rule for each of deps[1] ... as well, so
// that make does not stop when an included file goes away. target and the
// deps must be escaped already.
std::string renderDepfile(const std::string& target, const std::vector<std::string>& deps,
                          bool phony);

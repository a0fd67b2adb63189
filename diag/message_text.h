// A diagnostic's words in a language, before any form puts them on lines.
// Every text is code page 932.
#pragma once
#include <string>
#include <vector>

#include "diag/diagnostic.h"
#include "diag/language.h"

struct MessageText {
  // The message's one line. For an error in Japanese, the message table's
  // text as the window shows it, byte for byte.
  std::string summary;
  // In Japanese, what the English text says beyond the table's text (what
  // was expected, the limit, the rule), for a line of its own; "" when the
  // summary says it all, and always in English, whose one line says it.
  std::string detail;
};

MessageText messageText(const Diagnostic& diagnostic, Language language);
std::string noteText(const Note& note, Language language);

// What an editor is told at an #include that led to a diagnostic's file:
// beside the diagnostic, that its file is included there; at the #include
// itself, that the file it includes has an error.
enum class IncludeSiteText { kIncludedHere, kErrorInIncluded };
std::string includeSiteText(IncludeSiteText which, Language language);

// text with each control character written as an escape ("\n", "\t",
// "\x1b"; with keepTabs a tab stays a tab), so that no name or line can
// break the lines of a message or forge another.
std::string escapeControls(const std::string& text, bool keepTabs);
// text as a double-quoted string of the language writes it: a backslash
// (the second byte 0x5C of a character among them) and a quotation mark
// each after a backslash.
std::string literalOf(const std::string& text);
// A path as the program holds it, with the separators the system writes.
std::string systemSpelling(const std::string& path);

// How wordloomc tells a compile error on standard error: in the user's
// language, in the window's form or in the form of GCC and Clang, with the
// line of the error and, for a known trap, a note on what to do.
#pragma once
#include <cstdint>
#include <string>

#include "cli/language.h"
#include "core/conversion.h"

struct ErrorStyle {
  Language language = Language::English;
  bool gnu = false;  // FILE:LINE:COLUMN: error: MESSAGE, the line, a caret
  // The main script's drive and directory (code page 932), where include
  // names start.
  std::string mainDirectory;
};

// Every line that tells error, each ending in a line feed (UTF-8): the
// error, and a note when one of the language's known traps caused it.
std::string tellCompileError(const CompileError& error, const ErrorStyle& style);

// The message of error in language (code page 932).
std::string compileErrorMessage(const CompileError& error, Language language);

// text with each control character written as an escape ("\n", "\t",
// "\x1b"; with keepTabs a tab stays a tab), so that no name or line can
// break the lines of a message or forge another.
std::string escapeControls(const std::string& text, bool keepTabs);

// The line under line (code page 932) that puts a caret below the byte at
// column: blanks as wide as what comes before it as shown (a control
// character as its escape), tabs kept as tabs.
std::string caretLine(const std::string& line, int32_t column);

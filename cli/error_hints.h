// Hints for the language's known traps: after an error, a note on what to
// do when the script as written shows for certain that one of them caused
// it. A hint that might be wrong is never given.
//
//   - the file begins with a UTF-8 byte-order mark;
//   - a double-byte character whose second byte is 0x5C, which the language
//     reads as a backslash, in a string, an #include name or a define's text;
//   - a /* comment whose "**/" does not close it (the stars before "/" pair
//     off, so there must be an odd number of them);
//   - #include or #offset on the last line, with no line end after it.
#pragma once
#include <cstdint>
#include <string>

#include "cli/language.h"
#include "cli/source_text.h"
#include "core/conversion.h"

struct Hint {
  int32_t line = 0;  // where the note points
  int32_t column = 0;
  std::string text;  // code page 932
};

// The hint for error, found in the file of the error as written (source);
// mainDirectory is the main script's drive and directory, which include
// names start from. False when no trap is certain.
bool findHint(const CompileError& error, const SourceText& source, const std::string& mainDirectory,
              Language language, Hint& hint);

// The prefix of a hint on its own line, in the window's form.
const char* hintPrefix(Language language);

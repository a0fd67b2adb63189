// Hints for the language's known traps: after an error, a note on what to
// do when the script as written shows for certain that one of them caused
// it. A hint that might be wrong is never given.
//
//   - the file begins with a UTF-8 byte-order mark;
//   - a double-byte character whose second byte is 0x5C, which the language
//     reads as a backslash, in a string, an #include name or a define's text;
//   - a /* comment whose "**/" does not close it (the stars before "/" pair
//     off, so there must be an odd number of them);
//   - #include or #offset on the last line, with no line end after it;
//   - an #include name that names no file in the main script's folder (nor
//     in an include folder), but one beside the file that includes it.
#pragma once
#include <string>
#include <vector>

#include "core/conversion.h"
#include "diag/diagnostic.h"
#include "diag/source_text.h"

// The hint for error, found in the file of the error as written (source).
// False when no trap is certain.
bool findHint(const CompileError& error, const SourceText& source, Note& note);

// The folders an #include's file was looked for in, in order: the main
// script's, then each include folder searched.
std::vector<std::string> searchedFolders(const CompileError& error);

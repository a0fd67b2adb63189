// The checks every end-to-end case makes on a conversion of its files.
//
// A success shows "converting" and then clears the box, shows the notice
// once, leaves the Edit button alone and the last error at the script with
// no line, and leaves only the image beside the scripts. A failure shows
// the one "FILE (LINE):MESSAGE" text, enables the Edit button (CFLAG 1),
// hands the location on as the last error, and writes nothing at all.
#pragma once
#include <string>
#include <vector>

#include "tests/support/conversion_harness.h"

// Converts files (main script first) in a fresh directory with TYPE type;
// the image must be exactly image.
void expectImage(const std::vector<ScriptFile>& files, const std::string& image,
                 int32_t type = 0);

// The same, for a failure with code at line of file (relative to the
// directory). messageUtf8, when given, is the message's readable text.
void expectError(const std::vector<ScriptFile>& files, ErrorCode code, int32_t line,
                 const std::string& file = "main.txt", const std::string& messageUtf8 = "");

// n big-endian words of value.
std::string words(size_t n, uint16_t value);

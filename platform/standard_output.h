// Standard output as the byte stream of an image: wordloomc's "-o -".
#pragma once
#include <cstddef>

// Standard output is a terminal, where an image's bytes would only garble
// the screen.
bool standardOutputIsTerminal();
// Writes count bytes to standard output unchanged (no line-end
// translation), all of them or false.
bool writeStandardOutput(const void* bytes, size_t count);

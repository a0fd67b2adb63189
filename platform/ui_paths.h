// Paths that arrive through the user interface (the command line, dropped
// files, the open-file dialog) in the program's form, code page 932.
//
// A system path (UTF-8) may hold characters that code page 932 lacks, or be
// longer than the program's fields; such a path can't be taken, but the
// user still has to be told which path it was. shownPath gives a form fit
// for a message: every character without a 932 form, and every byte that is
// not UTF-8, becomes "?", and the text is cut to the buffer.
#pragma once
#include <cstddef>

// The path, made absolute (platform/system_path.h), in code page 932 into
// out; false when that fails, when a character has no 932 form or the
// path does not fit in size - 1 bytes.
bool takeSystemPath(const char* utf8, char* out, size_t size);
// The path as a message shows it, cut to size - 1 bytes.
void shownPath(const char* utf8, char* out, size_t size);

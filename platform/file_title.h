// The title of a file as the user interface shows it: the name part of its
// path, the base name with its extension, without the folders before it.
//
// The path is the program's (code page 932); "\" and "/" both end a
// folder, a drive ("C:") is no part of the name, and the second byte of a
// double-byte character is never taken for a separator. Extensions are
// never hidden on this system, so the title always carries its own.
#pragma once
#include <cstdint>

constexpr int32_t kFileTitleNoName = -1;

// Copies path's title into title, whose size in bytes (terminator
// included) is size. 0 on success; kFileTitleNoName, with title left
// alone, when the path ends in a separator or is empty, so it names no
// file; otherwise the size that title would need, also left alone.
int32_t fileTitle(const char* path, char* title, int32_t size);

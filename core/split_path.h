// Splits a path (code page 932) into drive, directory, base name and
// extension. "\" and "/" both separate directories; the second byte of a
// double-byte character is never taken for a separator or a dot. The base
// name and the extension together are the name after the last separator,
// the file's title as the user interface shows it.
#pragma once
#include <cstdint>

#include "platform/codepage.h"

constexpr int32_t kPathPartSize = 512;  // each part holds up to 511 characters

struct PathParts {
  char drive[3];                // "C:" or empty
  char directory[kPathPartSize];  // up to and including the last separator
  char baseName[kPathPartSize];
  char extension[kPathPartSize];  // from the last dot on, the dot included
};

// False when a part was longer than its field and has been cut to it.
bool splitPath(const char* path, PathParts& parts);

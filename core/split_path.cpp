#include "core/split_path.h"

#include <cstring>

namespace {

void copyPart(char* dest, const char* from, const char* to) {
  size_t n = static_cast<size_t>(to - from);
  if (n > kPathPartSize - 1) n = kPathPartSize - 1;
  std::memcpy(dest, from, n);
  dest[n] = '\0';
}

}  // namespace

// One scan finds the end of the path and the positions just past the last
// separator and at the last dot, stepping over double-byte characters whole.
// A lead byte as the last byte ends the path.
void splitPath(const char* path, PathParts& parts) {
  const char* p = path;
  parts.drive[0] = '\0';
  if (p[0] != '\0' && p[1] == ':') {
    parts.drive[0] = p[0];
    parts.drive[1] = ':';
    parts.drive[2] = '\0';
    p += 2;
  }
  const char* dirStart = p;
  const char* afterSeparator = p;
  const char* lastDot = nullptr;
  const char* end = p;
  while (int n = cp932CharacterLength(end)) {
    if (n == 1 && (*end == '\\' || *end == '/')) {
      afterSeparator = end + 1;
      lastDot = nullptr;
    } else if (n == 1 && *end == '.') {
      lastDot = end;
    }
    end += n;
  }
  const char* extStart = lastDot != nullptr ? lastDot : end;
  copyPart(parts.directory, dirStart, afterSeparator);
  copyPart(parts.baseName, afterSeparator, extStart);
  copyPart(parts.extension, extStart, end);
}

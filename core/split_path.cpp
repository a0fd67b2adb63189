#include "core/split_path.h"

#include <cstring>

namespace {

// False when the part had to be cut.
bool copyPart(char* dest, const char* from, const char* to) {
  size_t n = static_cast<size_t>(to - from);
  bool whole = n <= kPathPartSize - 1;
  if (!whole) n = kPathPartSize - 1;
  std::memcpy(dest, from, n);
  dest[n] = '\0';
  return whole;
}

}  // namespace

// One scan finds the end of the path and the positions just past the last
// separator and at the last dot, stepping over double-byte characters whole.
// A lead byte as the last byte ends the path.
bool splitPath(const char* path, PathParts& parts) {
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
  bool whole = copyPart(parts.directory, dirStart, afterSeparator);
  whole = copyPart(parts.baseName, afterSeparator, extStart) && whole;
  return copyPart(parts.extension, extStart, end) && whole;
}

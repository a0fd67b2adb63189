// Incoming paths are converted whole for use, and character by character
// for showing, so one character without a 932 form costs only itself.
#include "platform/ui_paths.h"

#include <cstring>
#include <string>

#include "platform/codepage.h"
#include "platform/system_path.h"

namespace {

// The length of the UTF-8 sequence at p, or 0 when p holds no valid one.
size_t sequenceLength(const unsigned char* p) {
  size_t length;
  if (p[0] < 0x80) return 1;
  if ((p[0] & 0xE0) == 0xC0) {
    length = 2;
  } else if ((p[0] & 0xF0) == 0xE0) {
    length = 3;
  } else if ((p[0] & 0xF8) == 0xF0) {
    length = 4;
  } else {
    return 0;
  }
  for (size_t i = 1; i < length; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
  }
  return length;
}

}  // namespace

bool takeSystemPath(const char* utf8, char* out, size_t size) {
  std::string absolute;
  std::string converted;
  if (size == 0 || !absoluteSystemPath(utf8, absolute) ||
      !fromSystemPath(absolute.c_str(), converted) || converted.size() >= size) {
    return false;
  }
  std::memcpy(out, converted.c_str(), converted.size() + 1);
  return true;
}

void shownPath(const char* utf8, char* out, size_t size) {
  if (size == 0) return;
  size_t used = 0;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8);
  while (*p != '\0') {
    size_t length = sequenceLength(p);
    std::string shown = "?";
    if (length != 0) {
      std::string character(reinterpret_cast<const char*>(p), length);
      std::string converted;
      if (utf8ToCp932(character.c_str(), converted) && !converted.empty()) shown = converted;
    } else {
      length = 1;
    }
    if (used + shown.size() > size - 1) break;
    std::memcpy(out + used, shown.data(), shown.size());
    used += shown.size();
    p += length;
  }
  out[used] = '\0';
}

// Code page 932 <-> UTF-8 on Windows: both ways through UTF-16 with the
// system's converters, code page 932 named explicitly. On this system a
// path's "system name" in UTF-8 keeps "\" as its separator and turns every
// "/" into one; the W functions get it as UTF-16 (wide_text.h).
#include "platform/codepage.h"

#include <cstring>

#include "platform/windows/wide_text.h"

namespace {

bool isLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

}  // namespace

bool utf8ToCp932(const char* utf8, std::string& out) {
  std::wstring wide;
  if (!utf8ToWide(utf8, wide)) {
    out.clear();
    return false;
  }
  return wideToCp932(wide.c_str(), out);
}

bool cp932ToUtf8(const char* cp932, std::string& out) {
  std::wstring wide;
  if (!cp932ToWide(cp932, wide)) {
    out.clear();
    return false;
  }
  return wideToUtf8(wide.c_str(), out);
}

// Character by character only when the text as a whole does not convert:
// each character that is not 932 becomes U+FFFD.
std::string cp932ToDisplay(const char* cp932) {
  std::string out;
  if (cp932ToUtf8(cp932, out)) return out;
  out.clear();
  const unsigned char* p = reinterpret_cast<const unsigned char*>(cp932);
  while (*p != 0) {
    char one[3] = {static_cast<char>(p[0]), '\0', '\0'};
    size_t n = 1;
    if (isLead(p[0]) && p[1] != 0) {
      one[1] = static_cast<char>(p[1]);
      n = 2;
    }
    std::string utf8;
    if (cp932ToUtf8(one, utf8)) {
      out += utf8;
      p += n;
    } else {
      out += "\xEF\xBF\xBD";
      p += 1;  // the byte after a bad lead byte may start a character of its own
    }
  }
  return out;
}

bool toSystemPath(const char* cp932, char* out, size_t size) {
  if (size == 0) return false;
  std::wstring wide;
  std::string utf8;
  if (!toWidePath(cp932, wide) || !wideToUtf8(wide.c_str(), utf8) || utf8.size() >= size) {
    return false;
  }
  std::memcpy(out, utf8.c_str(), utf8.size() + 1);
  return true;
}

bool toBuildToolPath(const char* cp932, std::string& utf8) { return cp932ToUtf8(cp932, utf8); }

bool fromSystemPath(const char* utf8, std::string& out) { return utf8ToCp932(utf8, out); }

void useSystemSeparators(char* cp932Path) {
  char* p = cp932Path;
  while (int n = cp932CharacterLength(p)) {
    if (n == 1 && *p == '/') *p = '\\';
    p += n;
  }
}

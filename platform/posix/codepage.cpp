#include "platform/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace {

// Bytes below 0x80 are the same characters in code page 932 and in UTF-8,
// so a text made of them alone needs no converter: most paths and
// arguments are, and the converter's module is then never loaded.
bool isAscii(const char* text) {
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
    if (*p >= 0x80) return false;
  }
  return true;
}

// glibc's "CP932" keeps 0x5C as the backslash and 0x7E as the tilde, as the
// program's texts expect ("SHIFT_JIS" would turn them into yen and overline).
bool convertWith(const char* to, const char* from, const char* text, std::string& out,
                 bool replaceInvalid) {
  if (isAscii(text)) {
    out = text;
    return true;
  }
  out.clear();
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  char* in = const_cast<char*>(text);
  size_t inLeft = std::strlen(text);
  char buffer[1024];
  bool ok = true;
  while (inLeft > 0) {
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<size_t>(outPtr - buffer));
    if (r != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    if (!replaceInvalid) {
      ok = false;
      break;
    }
    out.append("\xEF\xBF\xBD");  // U+FFFD for a byte that is not 932
    ++in;
    --inLeft;
  }
  iconv_close(cd);
  return ok;
}

}  // namespace

// glibc also gives characters that code page 932 lacks the code of a
// look-alike (the yen sign as 0x5C, which the program reads as a
// backslash, the overline as 0x7E, the not sign as the full-width one's):
// a character has a 932 form only when that form reads back as itself, as
// on Windows, where the converter is told never to guess.
bool utf8ToCp932(const char* utf8, std::string& out) {
  if (!convertWith("CP932", "UTF-8", utf8, out, false)) return false;
  if (isAscii(utf8)) return true;
  std::string back;
  if (convertWith("UTF-8", "CP932", out.c_str(), back, false) && back == utf8) return true;
  out.clear();
  return false;
}

bool cp932ToUtf8(const char* cp932, std::string& out) {
  return convertWith("UTF-8", "CP932", cp932, out, false);
}

std::string cp932ToDisplay(const char* cp932) {
  std::string out;
  convertWith("UTF-8", "CP932", cp932, out, true);
  return out;
}

// Runs on every file the compiler opens, so it converts straight into the
// caller's buffer with one descriptor kept for the whole process.
bool toSystemPath(const char* cp932, char* out, size_t size) {
  if (isAscii(cp932)) {
    size_t n = std::strlen(cp932);
    if (n >= size) return false;
    for (size_t i = 0; i <= n; ++i) out[i] = cp932[i] == '\\' ? '/' : cp932[i];
    return true;
  }
  static iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1) || size == 0) return false;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* in = const_cast<char*>(cp932);
  size_t inLeft = std::strlen(cp932);
  char* outPtr = out;
  size_t outLeft = size - 1;
  if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) return false;
  *outPtr = '\0';
  // In UTF-8 a 0x5C byte is always a backslash, never part of a character.
  for (char* p = out; p < outPtr; ++p) {
    if (*p == '\\') *p = '/';
  }
  return true;
}

bool toBuildToolPath(const char* cp932, std::string& utf8) {
  if (!cp932ToUtf8(cp932, utf8)) return false;
  // In UTF-8 a 0x5C byte is always a backslash, never part of a character.
  for (char& c : utf8) {
    if (c == '\\') c = '/';
  }
  return true;
}

// Inside the program a backslash separates folders, as "/" does, so a name
// that holds one would come back to the system as another file.
bool fromSystemPath(const char* utf8, std::string& out) {
  if (std::strchr(utf8, '\\') != nullptr) {
    out.clear();
    return false;
  }
  return utf8ToCp932(utf8, out);
}

void useSystemSeparators(char* cp932Path) {
  char* p = cp932Path;
  while (int n = cp932CharacterLength(p)) {
    if (n == 1 && *p == '\\') *p = '/';
    p += n;
  }
}

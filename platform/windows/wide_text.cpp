// MultiByteToWideChar and WideCharToMultiByte, asked to fail rather than
// guess: an invalid sequence fails the conversion, and a character without
// a 932 form is never replaced by a look-alike or a question mark.
#include "platform/windows/wide_text.h"

#include <windows.h>

#include <cstring>

namespace {

bool toWide(UINT codePage, const char* text, std::wstring& out) {
  out.clear();
  int length = static_cast<int>(std::strlen(text));
  if (length == 0) return true;
  int n = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text, length, nullptr, 0);
  if (n <= 0) return false;
  out.resize(static_cast<size_t>(n));
  return MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text, length, &out[0], n) == n;
}

}  // namespace

bool cp932ToWide(const char* cp932, std::wstring& out) { return toWide(932, cp932, out); }

bool utf8ToWide(const char* utf8, std::wstring& out) { return toWide(CP_UTF8, utf8, out); }

bool wideToCp932(const wchar_t* wide, std::string& out) {
  out.clear();
  int length = static_cast<int>(std::wcslen(wide));
  if (length == 0) return true;
  BOOL usedDefault = FALSE;
  int n = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide, length, nullptr, 0, nullptr,
                              &usedDefault);
  if (n <= 0 || usedDefault) return false;
  out.resize(static_cast<size_t>(n));
  return WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide, length, &out[0], n, nullptr,
                             &usedDefault) == n &&
         !usedDefault;
}

bool wideToUtf8(const wchar_t* wide, std::string& out) {
  out.clear();
  int length = static_cast<int>(std::wcslen(wide));
  if (length == 0) return true;
  int n = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, length, nullptr, 0, nullptr,
                              nullptr);
  if (n <= 0) return false;
  out.resize(static_cast<size_t>(n));
  return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, length, &out[0], n, nullptr,
                             nullptr) == n;
}

bool toWidePath(const char* cp932, std::wstring& out) {
  if (!cp932ToWide(cp932, out)) return false;
  // In UTF-16 a "/" is always the character itself, never half of another.
  for (wchar_t& c : out) {
    if (c == L'/') c = L'\\';
  }
  return true;
}

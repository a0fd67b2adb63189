// A text the user typed goes to code page 932 one character at a time, so
// a cut always falls between characters and an unknown character is one
// "?". A pair of surrogates is one character.
#include "platform/windows/ui_text_win32.h"

#include <windows.h>

#include "platform/codepage.h"
#include "platform/windows/wide_text.h"

namespace {

// The 932 bytes of the character of length wchars at p; "?" when it has
// none (never a look-alike).
std::string cp932Of(const wchar_t* p, int length) {
  char bytes[8];
  BOOL usedDefault = FALSE;
  int n = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, p, length, bytes, sizeof bytes, nullptr,
                              &usedDefault);
  if (n <= 0 || usedDefault || (n == 1 && bytes[0] == '\0')) return "?";
  return std::string(bytes, static_cast<size_t>(n));
}

int characterLength(const std::wstring& text, size_t at) {
  bool pair = IS_HIGH_SURROGATE(text[at]) && at + 1 < text.size() && IS_LOW_SURROGATE(text[at + 1]);
  return pair ? 2 : 1;
}

}  // namespace

std::wstring shownText(const char* cp932) {
  std::wstring wide;
  if (!cp932ToWide(cp932, wide)) utf8ToWide(cp932ToDisplay(cp932).c_str(), wide);
  return wide;
}

std::string typedText(const std::wstring& text, size_t maxBytes) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    int length = characterLength(text, i);
    std::string bytes = cp932Of(text.data() + i, length);
    if (out.size() + bytes.size() > maxBytes) break;
    out += bytes;
    i += static_cast<size_t>(length);
  }
  return out;
}

size_t cp932Length(const std::wstring& text) { return typedText(text).size(); }

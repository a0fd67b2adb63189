#include "lsp/editor_text.h"

#include "platform/codepage.h"
#include "platform/utf8.h"

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

// The code page 932 form of a character of the basic plane, or "" for none:
// the platform's converter asked once per character, and its answer kept
// only when it reads back as the same character.
std::string cp932FormOf(uint32_t codePoint) {
  struct Form {
    uint8_t state;  // 0 not yet asked, 1 none, else the number of bytes plus 1
    char bytes[2];
  };
  static Form known[0x10000];
  Form& form = known[codePoint];
  if (form.state == 0) {
    std::string utf8 = utf8Of(codePoint);
    std::string cp932;
    std::string back;
    bool kept = utf8ToCp932(utf8.c_str(), cp932) && (cp932.size() == 1 || cp932.size() == 2) &&
                cp932ToUtf8(cp932.c_str(), back) && back == utf8;
    form.state = 1;
    if (kept) {
      form.state = static_cast<uint8_t>(cp932.size() + 1);
      cp932.copy(form.bytes, cp932.size());
    }
  }
  return std::string(form.bytes, form.state - 1u);
}

}  // namespace

std::string utf8Of(uint32_t codePoint) {
  std::string out;
  appendUtf8(out, codePoint);
  return out;
}

Cp932Text editorTextToCp932(const std::string& utf8) {
  Cp932Text out;
  out.bytes.reserve(utf8.size());
  size_t at = 0;
  while (at < utf8.size()) {
    // Runs of ASCII, most of a script, are the same bytes in both.
    size_t run = at;
    while (run < utf8.size() && static_cast<unsigned char>(utf8[run]) < 0x80) ++run;
    out.bytes.append(utf8, at, run - at);
    at = run;
    if (at == utf8.size()) break;

    uint32_t codePoint;
    size_t length;
    if (!nextUtf8(utf8, at, codePoint, length)) {
      codePoint = kReplacement;
      length = 1;
    }
    at += length;
    std::string form = codePoint < 0x10000 ? cp932FormOf(codePoint) : std::string();
    if (!form.empty()) {
      out.bytes += form;
      continue;
    }
    out.foreign.push_back({out.bytes.size(), codePoint, codePoint < 0x10000 ? 1u : 2u});
    out.bytes += '?';
  }
  return out;
}

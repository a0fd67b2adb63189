// Texts from the toolkit go to code page 932 one character at a time, so
// a cut always falls between characters and an unknown character is one "?".
#include "platform/qt/ui_text.h"

#include <QByteArray>
#include <QList>

namespace {

// The 932 bytes of one character (a code point); "?" when it has none.
std::string cp932Of(uint codePoint) {
  if (codePoint == 0) return "?";
  char32_t character = codePoint;
  QByteArray utf8 = QString::fromUcs4(&character, 1).toUtf8();
  std::string converted;
  if (!utf8ToCp932(utf8.constData(), converted) || converted.empty()) return "?";
  return converted;
}

}  // namespace

std::string fromQt(const QString& text, size_t maxBytes) {
  std::string out;
  for (uint character : text.toUcs4()) {
    std::string bytes = cp932Of(character);
    if (out.size() + bytes.size() > maxBytes) break;
    out += bytes;
  }
  return out;
}

size_t cp932Length(const QString& text) { return fromQt(text).size(); }

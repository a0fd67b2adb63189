// Each template font name maps to its stand-in faces; an unknown name still
// gets the proportional gothic, which holds every character of the program.
#include "platform/qt/ui_fonts.h"

#include <cstring>

#include <QStringList>

#include "platform/qt/ui_text.h"

namespace {

struct FaceStandIn {
  const char* name;  // code page 932, as templates spell it
  const char* face;
  const char* generic;
};

const FaceStandIn kStandIns[] = {
    {"\202l\202r \203S\203V\203b\203N", "IPAGothic", "monospace"},               // ＭＳ ゴシック
    {"MS Gothic", "IPAGothic", "monospace"},
    {"\202l\202r \202o\203S\203V\203b\203N", "IPAPGothic", "sans-serif"},  // ＭＳ Ｐゴシック
    {"MS PGothic", "IPAPGothic", "sans-serif"},
};
constexpr int kStandInCount = sizeof kStandIns / sizeof kStandIns[0];

// The face for menus: the proportional gothic.
constexpr int kInterfaceStandIn = 2;

QFont fontOf(const QString& name, const FaceStandIn& standIn, int32_t points) {
  QFont font;
  font.setFamilies(QStringList{name, QString::fromLatin1(standIn.face),
                               QString::fromLatin1(standIn.generic)});
  font.setPointSize(points);
  return font;
}

}  // namespace

QFont dialogFont(const char* cp932Name, int32_t points) {
  for (int i = 0; i < kStandInCount; ++i) {
    if (std::strcmp(cp932Name, kStandIns[i].name) == 0) {
      return fontOf(toQt(cp932Name), kStandIns[i], points);
    }
  }
  return fontOf(toQt(cp932Name), kStandIns[kInterfaceStandIn], points);
}

QFont interfaceFont() {
  const FaceStandIn& standIn = kStandIns[kInterfaceStandIn];
  return fontOf(toQt(standIn.name), standIn, 9);
}

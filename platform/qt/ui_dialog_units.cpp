// The base units of a font, measured the way dialog templates expect.
#include "platform/qt/ui_dialog_units.h"

#include <QFontMetrics>
#include <QString>

DialogUnits dialogUnitsOf(const QFont& font) {
  QFontMetrics metrics(font);
  int letters = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return DialogUnits{(letters / 26 + 1) / 2, metrics.height()};
}

// Dialog units: the measure of dialog templates.
//
// The base units come from the dialog's font: across, the average width of
// the Latin letters (the 52 of "A" to "Z" and "a" to "z", rounded); down,
// the font's height. One dialog unit is a quarter of the first across and
// an eighth of the second down; conversions round to the nearest pixel, and
// a rectangle converts its corners, so neighbouring controls stay flush.
#pragma once
#include <cstdint>

#include <QRect>

class QFont;

struct DialogUnits {
  int32_t baseX;
  int32_t baseY;
};

DialogUnits dialogUnitsOf(const QFont& font);

inline int32_t unitsToPixelsX(const DialogUnits& units, int32_t x) {
  return (x * units.baseX + 2) / 4;
}
inline int32_t unitsToPixelsY(const DialogUnits& units, int32_t y) {
  return (y * units.baseY + 4) / 8;
}
inline QRect unitsToPixels(const DialogUnits& units, int32_t x, int32_t y, int32_t width,
                           int32_t height) {
  int32_t left = unitsToPixelsX(units, x);
  int32_t top = unitsToPixelsY(units, y);
  return QRect(left, top, unitsToPixelsX(units, x + width) - left,
               unitsToPixelsY(units, y + height) - top);
}

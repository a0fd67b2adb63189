// The fonts that dialog templates ask for by name.
//
// Templates name the Japanese gothic faces that the program's dialogs were
// designed in. Few Linux systems have a face of that name, and fontconfig
// answers an unknown name with some Latin face whose metrics and glyphs
// are wrong for the dialogs. So a font is asked for as a list of families:
// the template's name first (in case it is there), then the free gothic of
// the same kind (IPAGothic for the fixed-pitch face, IPAPGothic for the
// proportional one), then the generic family.
#pragma once
#include <cstdint>

#include <QFont>

QFont dialogFont(const char* cp932Name, int32_t points);
// The font of menus and of the toolkit's own dialogs.
QFont interfaceFont();

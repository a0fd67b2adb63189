// Texts between the program (code page 932) and the toolkit (QString).
#pragma once
#include <QString>

#include "platform/codepage.h"

// A byte that is not 932 shows as U+FFFD rather than losing the whole text.
inline QString toQt(const char* cp932) { return QString::fromUtf8(cp932ToDisplay(cp932).c_str()); }

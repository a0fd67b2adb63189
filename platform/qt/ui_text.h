// Texts between the program (code page 932) and the toolkit (QString).
#pragma once
#include <cstddef>
#include <string>

#include <QString>

#include "platform/codepage.h"

// A byte that is not 932 shows as U+FFFD rather than losing the whole text.
inline QString toQt(const char* cp932) { return QString::fromUtf8(cp932ToDisplay(cp932).c_str()); }

// A text of the toolkit in code page 932, as the program reads what the
// user typed: a character without a 932 form becomes "?", so one such
// character costs only itself. At most maxBytes bytes, and never half a
// double-byte character: the text ends before the first one that would
// not fit.
std::string fromQt(const QString& text, size_t maxBytes = static_cast<size_t>(-1));
// The number of bytes that fromQt gives for text.
size_t cp932Length(const QString& text);

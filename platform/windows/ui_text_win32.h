// Texts between the program (code page 932) and the windows of the system
// (UTF-16). Only the layer includes this header.
#pragma once
#include <cstddef>
#include <string>

// A text of the program as a window shows it; a byte that is not 932
// shows as U+FFFD rather than losing the whole text.
std::wstring shownText(const char* cp932);
// A text the user typed, in code page 932, as the program reads it: a
// character without a 932 form becomes "?", so one such character costs
// only itself. At most maxBytes bytes, and never half a double-byte
// character: the text ends before the first one that would not fit.
std::string typedText(const std::wstring& text, size_t maxBytes = static_cast<size_t>(-1));
// The number of bytes that typedText gives for text.
size_t cp932Length(const std::wstring& text);

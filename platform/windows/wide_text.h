// Texts to and from UTF-16, the form every wide (W) function of Windows
// takes. Code page 932 is named explicitly, so the conversions are the same
// on a Windows of any language; the system's own code page is never used.
// For the Windows implementations of the platform only.
#pragma once
#include <string>

// Code page 932 to UTF-16; false for a byte sequence that is not 932.
bool cp932ToWide(const char* cp932, std::wstring& out);
// UTF-16 to code page 932; false when a character has no 932 form.
bool wideToCp932(const wchar_t* wide, std::string& out);
// UTF-8 to UTF-16; false for a byte sequence that is not UTF-8.
bool utf8ToWide(const char* utf8, std::wstring& out);
// UTF-16 to UTF-8; false for a lone surrogate.
bool wideToUtf8(const wchar_t* wide, std::string& out);

// A path as the program holds it (932, "\" or "/" as separators) to the
// name a W function takes, with every "/" as "\". false when it is not 932.
bool toWidePath(const char* cp932, std::wstring& out);

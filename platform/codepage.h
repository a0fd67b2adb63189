// Code page 932 <-> UTF-8 at the boundary to the system, and the one fact
// of code page 932 that the program's own byte-wise code needs: where its
// double-byte characters lie.
//
// On Linux the system's texts are UTF-8 (iconv converts). On Windows they
// are UTF-16 for the W functions; here they are UTF-8 as well, converted
// through UTF-16 with code page 932 named explicitly, and the platform's
// Windows code turns them into UTF-16 where it calls the system.
#pragma once
#include <cstddef>
#include <string>

// True for the lead byte of a code page 932 double-byte character: its
// second byte may look like "\\", "/", "." or a letter, and is none of them.
inline bool isLeadByte(unsigned char b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The bytes of the character that a code page 932 text begins with, for a
// walk over its characters: 2 for a double-byte character, 1 for any other
// byte, 0 at the end of the text. A lead byte just before the terminator
// has no second byte: it ends the text too.
inline int cp932CharacterLength(const char* text) {
  auto b = static_cast<unsigned char>(text[0]);
  if (b == 0) return 0;
  if (!isLeadByte(b)) return 1;
  return text[1] != '\0' ? 2 : 0;
}

// UTF-8 text to code page 932; false when a character has no 932 form.
bool utf8ToCp932(const char* utf8, std::string& out);
// Code page 932 text to UTF-8; false for a byte sequence that is not 932.
bool cp932ToUtf8(const char* cp932, std::string& out);
// Code page 932 text to UTF-8 for a terminal or a widget: a byte that is not
// 932 becomes U+FFFD instead of failing.
std::string cp932ToDisplay(const char* cp932);
inline std::string cp932ToDisplay(const std::string& cp932) {
  return cp932ToDisplay(cp932.c_str());
}

// A path as the program holds it (932, "\" or "/" as separators) to the
// system's name: UTF-8 with every "\" as "/" on Linux, every "/" as "\" on
// Windows. false when it can't be converted or does not fit in size bytes.
bool toSystemPath(const char* cp932, char* out, size_t size);
// A path as the program holds it to the name make and Ninja know the file
// by, in UTF-8: on Linux the system's name (every "\" as "/"); on Windows
// the path with its separators as they were written, since both separate
// for those tools there and make finds a target only under the spelling
// of its makefile (which is how the output was named on the command line).
// false when it can't be converted.
bool toBuildToolPath(const char* cp932, std::string& utf8);
// Whether those names are Windows names, where "\" separates folders and a
// name may begin with a drive ("C:\").
#ifdef _WIN32
constexpr bool kWindowsBuildToolPaths = true;
#else
constexpr bool kWindowsBuildToolPaths = false;
#endif

// A path as the program holds it, still in code page 932, with every
// folder separator turned in place into the one the system writes: "\" into
// "/" on Linux, "/" into "\" on Windows. The second byte of a double-byte
// character is never taken for one; a lead byte at the end ends the path.
void useSystemSeparators(char* cp932Path);

// A path from the system (UTF-8) to the program's form (932). false when a
// character has no 932 form, or on Linux for a backslash, which the program
// would take for a folder separator where the system's name holds it as a
// character; on Windows it is the system's separator too.
bool fromSystemPath(const char* utf8, std::string& out);

// Names for C: the array of a C header image and the constants of a C
// symbol map. Each must compile wherever a program includes it beside
// <stdint.h>, the other file and its own main, in C (C99 to C23) and C++.
#pragma once
#include <string>

// text made a C identifier: every byte but a letter, a digit or "_" becomes
// "_", and one that would begin with a digit (or be empty) gets a "_" first.
std::string cIdentifierOf(const std::string& text);
// Whether text is a C identifier already.
bool isCIdentifier(const std::string& text);

// Why a C identifier can't name something of a program's own, or kNone
// when it can: a keyword of C or C++, a name reserved to the compiler
// ("__x", "_X"), a name <stdint.h> declares or keeps for itself
// ("uint16_t", "INT8_MAX"), a macro that compilers predefine ("linux",
// "WIN32", and the preprocessor's "defined"), or "main".
enum class CNameFault { kNone, kKeyword, kReserved, kStdint, kPredefined, kMain };
CNameFault unusableCName(const std::string& identifier);
// Whether a name is reserved to the compiler, whatever follows it: it
// begins with "__", or with "_" and a capital.
bool isReservedCName(const std::string& name);

// The C name of a script's or a label's name: its cIdentifierOf, with
// kRenamedCNamePrefix put before it when that can't be used; and so that
// no two names become one this way, also when it is one such name or more
// before a name that can't ("wl_int" as well as "int").
std::string cNameOf(const std::string& text);
constexpr char kRenamedCNamePrefix[] = "wl_";

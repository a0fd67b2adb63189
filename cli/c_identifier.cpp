#include "cli/c_identifier.h"

#include <cstring>

namespace {

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The keywords of C99, C11 and C23 and of C++ up to C++23, the alternative
// spellings of C++'s operators among them. Those C11 and C23 spell with "_"
// and a capital are reserved names as well.
const char* const kKeywords[] = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break",
    "case", "catch", "char", "char8_t", "char16_t", "char32_t", "class", "co_await",
    "co_return", "co_yield", "compl", "concept", "const", "const_cast", "consteval",
    "constexpr", "constinit", "continue", "decltype", "default", "delete", "do", "double",
    "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float", "for",
    "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept",
    "not", "not_eq", "nullptr", "operator", "or", "or_eq", "private", "protected", "public",
    "register", "reinterpret_cast", "requires", "restrict", "return", "short", "signed",
    "sizeof", "static", "static_assert", "static_cast", "struct", "switch", "template", "this",
    "thread_local", "throw", "true", "try", "typedef", "typeid", "typename", "typeof",
    "typeof_unqual", "union", "unsigned", "using", "virtual", "void", "volatile", "wchar_t",
    "while", "xor", "xor_eq",
};

// Macros that gcc and clang predefine on Linux, and MinGW's gcc on
// Windows, outside the reserved names (and outside strict modes such as
// -std=c99, where a program may still be built without one); and the
// preprocessor's operator, which no macro may be named.
const char* const kPredefined[] = {
    "linux", "unix", "i386", "WIN32", "WIN64", "WINNT",
    "_stdcall", "_cdecl", "_thiscall", "_fastcall", "defined",
};

bool isListed(const std::string& name, const char* const* list, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (name == list[i]) return true;
  }
  return false;
}

bool startsWith(const std::string& text, const char* start) {
  return text.compare(0, std::strlen(start), start) == 0;
}

bool endsWith(const std::string& text, const char* end) {
  size_t n = std::strlen(end);
  return text.size() >= n && text.compare(text.size() - n, n, end) == 0;
}

// The names <stdint.h> declares and those the language keeps for it: types
// that begin with "int" or "uint" and end in "_t"; macros that begin with
// "INT" or "UINT" and end in "_MAX", "_MIN", "_WIDTH" or "_C"; and the
// limits of the other types it describes.
bool isStdintName(const std::string& name) {
  if ((startsWith(name, "int") || startsWith(name, "uint")) && endsWith(name, "_t")) return true;
  bool limit = endsWith(name, "_MAX") || endsWith(name, "_MIN") || endsWith(name, "_WIDTH");
  if ((startsWith(name, "INT") || startsWith(name, "UINT")) && (limit || endsWith(name, "_C"))) {
    return true;
  }
  for (const char* type : {"PTRDIFF", "SIG_ATOMIC", "SIZE", "WCHAR", "WINT"}) {
    if (limit && startsWith(name, type) && name[std::strlen(type)] == '_' &&
        name.find('_', std::strlen(type) + 1) == std::string::npos) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::string cIdentifierOf(const std::string& text) {
  std::string out;
  if (text.empty() || isDigit(text[0])) out += '_';
  for (char c : text) out += isLetter(c) || isDigit(c) ? c : '_';
  return out;
}

bool isCIdentifier(const std::string& text) {
  return !text.empty() && cIdentifierOf(text) == text;
}

bool isReservedCName(const std::string& name) {
  if (name.size() < 2 || name[0] != '_') return false;
  return name[1] == '_' || (name[1] >= 'A' && name[1] <= 'Z');
}

CNameFault unusableCName(const std::string& identifier) {
  if (isListed(identifier, kKeywords, sizeof kKeywords / sizeof kKeywords[0])) {
    return CNameFault::kKeyword;
  }
  if (isReservedCName(identifier)) return CNameFault::kReserved;
  if (isStdintName(identifier)) return CNameFault::kStdint;
  if (isListed(identifier, kPredefined, sizeof kPredefined / sizeof kPredefined[0])) {
    return CNameFault::kPredefined;
  }
  if (identifier == "main") return CNameFault::kMain;
  return CNameFault::kNone;
}

// What follows the name's leading prefixes decides: "int" and "wl_int"
// become "wl_int" and "wl_wl_int", so no name made here is another's.
std::string cNameOf(const std::string& text) {
  std::string name = cIdentifierOf(text);
  size_t rest = 0;
  while (name.compare(rest, std::strlen(kRenamedCNamePrefix), kRenamedCNamePrefix) == 0) {
    rest += std::strlen(kRenamedCNamePrefix);
  }
  if (rest == name.size() || unusableCName(name.substr(rest)) == CNameFault::kNone) return name;
  return kRenamedCNamePrefix + name;
}

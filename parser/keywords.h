// The keywords: "#define", "#include", "#offset", "param", "param0" to "paramF".
#pragma once
#include <cstddef>
#include <cstdint>

enum : int32_t {
  KW_DEFINE = 0,
  KW_INCLUDE = 1,
  KW_OFFSET = 2,
  KW_PARAM = 3,   // any number of arguments
  KW_PARAM0 = 4,  // "param0" to "paramF" are 4 to 19
  KW_PARAMF = 19,
};

// The keyword number of a name, or -1.
int32_t findKeyword(const char* name);
// The keyword of a number from 0 to KW_PARAMF.
const char* keywordName(int32_t number);
// The same for a name of length bytes that need not end in a NUL; the
// table is walked only for a name that could be one.
int32_t searchKeywords(const char* name, size_t length);
inline int32_t findKeyword(const char* name, size_t length) {
  // Every keyword begins with "#" or "p" and holds 5 to 8 characters.
  if ((name[0] != '#' && name[0] != 'p') || length < 5 || length > 8) return -1;
  return searchKeywords(name, length);
}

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
// The same for a name of length bytes that need not end in a NUL.
int32_t findKeyword(const char* name, size_t length);

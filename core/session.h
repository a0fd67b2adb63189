// Process-wide values that the window and the conversion share: the current
// script's directory and base name (the output is named after them), and the
// location that the Edit button opens.
#pragma once
#include <cstdint>

constexpr int32_t kSessionTextSize = 1024;

extern char scriptDirectory[kSessionTextSize];  // drive and directory, with its separator
extern char scriptBaseName[kSessionTextSize];   // base name, without extension
extern char lastErrorFile[kSessionTextSize];
extern int32_t lastErrorLine;                   // 0: no line

// The current script and the last error's location: process-wide values
// that the front end and the conversion share. The output is named after
// the current script's directory and base name; the Edit button opens the
// last error's file at its line.
#pragma once
#include <cstdint>

constexpr int32_t kSessionTextSize = 1024;

extern char scriptDirectory[kSessionTextSize];  // drive and directory, with its separator
extern char scriptBaseName[kSessionTextSize];   // base name, without extension
extern char lastErrorFile[kSessionTextSize];
extern int32_t lastErrorLine;                   // 0: no line

// Makes path (code page 932) the current script: its directory and base
// name name the output, and Edit opens it, at no line, until an error says
// otherwise.
void setCurrentScript(const char* path);

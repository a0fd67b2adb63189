// Message texts (code page 932).
#pragma once
#include "core/error_codes.h"

constexpr int32_t kMessageCount = 54;
extern const char* const messageTable[kMessageCount];

extern const char kTextConverting[];    // shown at the start of every conversion
extern const char kTextCannotRead[];    // a script can't be read; %s = its path
extern const char kTextCannotCreate[];  // the output can't be written; %s = its name
extern const char kTextErrorFormat[];   // "%s (%d):%s": file, line, message

// The message of a code; empty for a code outside the table.
const char* messageOf(ErrorCode code);

// The detail of a compile error in Japanese: the line that follows the
// message table's text in a Japanese locale and says what the English text
// says beyond it (what was expected, the limit, the rule). Code page 932.
#pragma once
#include <cstdint>

#include "core/error_codes.h"

// The detail of an error, by its cause where it has one, else by its
// code; nullptr where the table's text says it all.
const char* japaneseDetail(ErrorCode code, ErrorCause cause, int32_t found);
// The detail of a code alone, and of a cause for its code (nullptr: none).
const char* japaneseDetailOf(ErrorCode code);
const char* japaneseCauseDetail(ErrorCode code, ErrorCause cause, int32_t found);

// A file not found where -I folders were searched too; %s = the paths.
extern const char kJapaneseNotFoundInFolders[];

// The detail of a main script that could not be read, by the cause the
// conversion gave.
const char* japaneseCannotReadDetail(ErrorCause cause);

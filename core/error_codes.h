// Error codes. 0 is success; every other code indexes the message table.
// A caller that receives a non-zero code returns it at once, unchanged.
#pragma once
#include <cstdint>

using ErrorCode = int32_t;

constexpr ErrorCode ERR_NONE = 0;
constexpr ErrorCode ERR_SYNTAX = 3;
constexpr ErrorCode ERR_STRING_TOO_LONG = 4;
constexpr ErrorCode ERR_BAD_ESCAPE = 5;
constexpr ErrorCode ERR_BAD_DQUOTE = 6;
constexpr ErrorCode ERR_BAD_COMMENT = 7;
constexpr ErrorCode ERR_UNKNOWN = 8;
constexpr ErrorCode ERR_TOO_MANY_DEFINES = 10;
constexpr ErrorCode ERR_TOO_MANY_LABELS = 11;
constexpr ErrorCode ERR_DEFINE_TOO_LONG = 13;
constexpr ErrorCode ERR_INCLUDE_RECURSIVE = 15;
constexpr ErrorCode ERR_BAD_INCLUDE = 16;
constexpr ErrorCode ERR_INCLUDE_TOO_DEEP = 17;
constexpr ErrorCode ERR_FILE_NOT_FOUND = 18;
constexpr ErrorCode ERR_BAD_ARGUMENT = 19;
constexpr ErrorCode ERR_BAD_EXPRESSION = 20;
constexpr ErrorCode ERR_BAD_NUMBER = 21;
constexpr ErrorCode ERR_REPLACE_RECURSIVE = 25;
constexpr ErrorCode ERR_CONSTANT_CONTINUES = 27;
constexpr ErrorCode ERR_HASH_IN_DEFINE = 28;
constexpr ErrorCode ERR_DEFINE_EXISTS = 29;
constexpr ErrorCode ERR_BAD_LABEL = 31;
constexpr ErrorCode ERR_OFFSET_TOO_HIGH = 32;
constexpr ErrorCode ERR_OFFSET_BEFORE_DATA = 33;
constexpr ErrorCode ERR_UNDEFINED_LABEL = 38;
constexpr ErrorCode ERR_TOO_MANY_PATCHES = 39;
constexpr ErrorCode ERR_BAD_SQUOTE = 44;
constexpr ErrorCode ERR_LABEL_EXISTS = 47;
constexpr ErrorCode ERR_CODE_OVERFLOW = 48;
constexpr ErrorCode ERR_ARGUMENT_COUNT = 49;

// A file that is there could not be read (out of memory or file
// descriptors, a short read, or past what one conversion reads). It has no
// row in the message table: the driver shows the read message with the
// file's name (Converter::unreadFile).
constexpr ErrorCode ERR_READ_FAILED = -1;

// The statement step's result at the end of the script; not an error code.
constexpr int32_t STEP_END = 81;
// runScript's result when the main script ended without an error.
constexpr int32_t SCRIPT_DONE = 1;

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

// A finer cause of an error, where one code has several: what a statement
// needed where it stopped, or which limit was met. The message table has
// one text per code; a front end may word the cause more closely. Each
// cause belongs to the codes named above it.
enum ErrorCause : int32_t {
  CAUSE_NONE = 0,
  // ERR_SYNTAX
  CAUSE_STATEMENT_START,   // a token that can't begin a statement
  CAUSE_SEPARATOR,         // after a data statement: a comma or the line end
  CAUSE_OFFSET_LINE_END,   // the line end after the #offset address
  CAUSE_INCLUDE_LINE_END,  // the line end after the #include file name
  CAUSE_PARAM_OPEN,        // "(" after a param keyword
  CAUSE_PARAM_NEXT,        // "," or ")" after a param argument
  CAUSE_DEFINE_NAME,       // a new name after #define
  // ERR_BAD_EXPRESSION
  CAUSE_OPERAND,           // a number, "(" or a prefix operator was needed
  CAUSE_UNMATCHED_CLOSE,   // a ")" without its "("
  CAUSE_UNCLOSED_OPEN,     // a "(" never closed
  CAUSE_DIVISION_BY_ZERO,
  CAUSE_TOO_COMPLEX,       // the evaluator's stacks are full
  // ERR_STRING_TOO_LONG
  CAUSE_LINE_TOO_LONG,     // a line of 1024 characters or more
  // ERR_BAD_ESCAPE, ERR_BAD_COMMENT, ERR_DEFINE_TOO_LONG
  CAUSE_DEFINE_TEXT,       // found in a #define's text
  // ERR_DEFINE_TOO_LONG
  CAUSE_DEFINE_NAME_LONG,
  CAUSE_REPLACED_LINE_LONG,  // a replacement made the line too long
  // ERR_REPLACE_RECURSIVE
  CAUSE_TOO_MANY_REPLACEMENTS,
  // ERR_INCLUDE_TOO_DEEP
  CAUSE_TOO_MANY_FILES,
  // ERR_FILE_NOT_FOUND
  CAUSE_PATH_TOO_LONG,
  CAUSE_DATA_STREAM,       // Windows: a ":" in the name other than a drive's
};

// Error codes. 0 is success; every other code indexes the message table.
// A caller that receives a non-zero code returns it at once, unchanged.
#pragma once
#include <cstdint>

// Every row of the message table that has a text has its code here; the
// empty rows (34 to 37, 40, 41, 45, 50, 51, 53) have none. Codes that no
// operation returns keep their rows and names all the same.
enum ErrorCode : int32_t {
  ERR_NONE = 0,
  ERR_BAD_OPTION = 1,                  // returned by nothing
  ERR_NO_INPUT_FILE = 2,               // returned by nothing
  ERR_SYNTAX = 3,
  ERR_STRING_TOO_LONG = 4,
  ERR_BAD_ESCAPE = 5,
  ERR_BAD_DQUOTE = 6,
  ERR_BAD_COMMENT = 7,
  ERR_UNKNOWN = 8,
  ERR_BAD_DEFINE = 9,                  // returned by nothing
  ERR_TOO_MANY_DEFINES = 10,
  ERR_TOO_MANY_LABELS = 11,
  ERR_COLON_NEEDED = 12,               // returned by nothing
  ERR_DEFINE_TOO_LONG = 13,
  ERR_BAD_DEFINE_TOO = 14,             // the text of 9; returned by nothing
  ERR_INCLUDE_RECURSIVE = 15,
  ERR_BAD_INCLUDE = 16,
  ERR_INCLUDE_TOO_DEEP = 17,
  ERR_FILE_NOT_FOUND = 18,
  ERR_BAD_ARGUMENT = 19,
  ERR_BAD_EXPRESSION = 20,
  ERR_BAD_NUMBER = 21,
  ERR_BAD_VARIABLE_NUMBER = 22,        // returned by nothing
  ERR_NUMBER_ABOVE_PRESET = 23,        // returned by nothing
  ERR_LABEL_IN_USE = 24,               // returned by nothing
  ERR_REPLACE_RECURSIVE = 25,
  ERR_BAD_LEFT_SIDE = 26,              // returned by nothing
  ERR_CONSTANT_CONTINUES = 27,
  ERR_HASH_IN_DEFINE = 28,
  ERR_DEFINE_EXISTS = 29,
  ERR_UNDEFINED_IDENTIFIER = 30,       // returned by nothing
  ERR_BAD_LABEL = 31,
  ERR_OFFSET_TOO_HIGH = 32,
  ERR_OFFSET_BEFORE_DATA = 33,
  ERR_UNDEFINED_LABEL = 38,
  ERR_TOO_MANY_PATCHES = 39,
  ERR_UNRESOLVED_LABEL = 42,           // returned by nothing
  ERR_UNINTERPRETED_IDENTIFIER = 43,   // returned by nothing
  ERR_BAD_SQUOTE = 44,
  ERR_BAD_CONDITION = 46,              // returned by nothing
  ERR_LABEL_EXISTS = 47,
  ERR_CODE_OVERFLOW = 48,
  ERR_ARGUMENT_COUNT = 49,
  ERR_UNEXPECTED_EOF = 52,             // returned by nothing

  // An included file that is there could not be read: too large, past
  // what one conversion reads, or out of memory or file descriptors (its
  // cause says which). It has no row in the message table: it is shown at
  // the #include with the read message and the file's name as the
  // #include wrote it, or its path in the include folder it was found in
  // (Converter::error.includeFile).
  ERR_READ_FAILED = -1,
  // A warning that the request made an error (warningsAsErrors): the report
  // heard the warning itself just before. No row in the table either.
  ERR_WARNING = -2,
};

// Where a script compiles, but not as written: a trap of the language that
// the script as written shows for certain. The conversion reports the
// warning and goes on. Numbered past the message table, so that a number
// names an error or a warning alone (wordloomc shows them as WL1001 ...).
enum WarningCode : int32_t {
  // The second byte 0x5C of a double-byte character, taken for a backslash
  // (in a string, an #include name or a #define's text).
  WARN_BACKSLASH_BYTE = 1001,
  // A backslash before a character that has no escape: the backslash is
  // dropped ("\x41" gives x41).
  WARN_UNKNOWN_ESCAPE = 1002,
  // An #include name that names a file in the main script's folder, or an
  // include folder after it (which is read), and one beside the including
  // file (which is not).
  WARN_SHADOWED_INCLUDE = 1003,
  // A NUL byte, or a Ctrl-Z, ends the file before more text.
  WARN_TEXT_AFTER_NUL = 1004,
  WARN_TEXT_AFTER_CTRL_Z = 1005,
};

// The statement step's result and runScript's: the value of an ErrorCode
// (for a step, ERR_NONE: the next statement is due), or the one value that
// says the run came to its end, which no operation returns as an error
// (81 is no code; 1 is ERR_BAD_OPTION, which nothing returns).
// Types of their own, so that a result is taken for a code, or a step's
// for the script's, only where it is said; a mixed-up return does not
// compile.
enum class StepResult : int32_t {};
enum class ScriptResult : int32_t {};
// After the last statement of the script.
constexpr StepResult STEP_END = static_cast<StepResult>(81);
// The main script ended without an error.
constexpr ScriptResult SCRIPT_DONE = static_cast<ScriptResult>(1);

// An error code as a result of either kind.
constexpr StepResult stepResult(ErrorCode code) { return static_cast<StepResult>(code); }
constexpr ScriptResult scriptResult(ErrorCode code) { return static_cast<ScriptResult>(code); }
// The code a result carries; ERR_NONE for the end.
constexpr ErrorCode errorOf(StepResult step) {
  return step == STEP_END ? ERR_NONE : static_cast<ErrorCode>(step);
}
constexpr ErrorCode errorOf(ScriptResult script) {
  return script == SCRIPT_DONE ? ERR_NONE : static_cast<ErrorCode>(script);
}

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
  // a define of the request (ConversionRequest::defines): its name is not
  // one name that #define may take; its text holds a line end or a Ctrl-Z
  CAUSE_COMMAND_DEFINE_NAME,
  CAUSE_COMMAND_DEFINE_LINE_END,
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
  // ERR_FILE_NOT_FOUND, and a main script that can't be read
  CAUSE_PATH_TOO_LONG,
  // ERR_READ_FAILED, and a main script that can't be read
  CAUSE_FILE_TOO_LARGE,  // longer than a file may be (kMaxTextFileLength)
  CAUSE_READ_LIMIT,      // past what one conversion reads (kMaxConversionRead)
  CAUSE_UNREADABLE,      // out of memory or file descriptors, or a read fell short
  CAUSE_DATA_STREAM,     // Windows: a ":" in the name other than a drive's
  // WARN_BACKSLASH_BYTE: the byte ends a #define's line, and so joins the
  // next line to the define's text
  CAUSE_DEFINE_LINE_END,
  // WARN_SHADOWED_INCLUDE: the file read lies in an include folder
  CAUSE_INCLUDE_FOLDER,
};

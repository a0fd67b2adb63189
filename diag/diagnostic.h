// Diagnostics as data: what a conversion's report told of an error or a
// warning, made once (diag/diagnose.h), in no language and no form yet.
// Each front end renders them: the window its Japanese message box lines,
// wordloomc its default, gnu and msvc forms in either language
// (diag/render.h), the language server its protocol's diagnostics. All
// texts are code page 932, as the conversion holds them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/error_codes.h"

enum class Severity { kError, kWarning };

// A place in a script: the file as the conversion named it, the 1-based
// line, and the 1-based byte column and the bytes it takes in the line as
// written (column 0: the line as a whole; length 0: a point).
struct SourcePlace {
  std::string file;
  int32_t line = 0;
  int32_t column = 0;
  int32_t length = 0;
};

// A note beside a diagnostic: a hint, where the script as written shows
// for certain which trap of the language caused an error.
enum class NoteKind {
  kByteOrderMark,    // the file begins with a UTF-8 byte-order mark
  kBackslashByte,    // values[0]: a character whose second byte is 0x5C
  kCommentStars,     // values[0]: the "**/" that does not end a comment
  kIncludeLineEnd,   // #include on a last line without its line end
  kOffsetLineEnd,    // #offset on a last line without its line end
  kBesideIncluder,   // values[0]: the file beside the including file that
                     // was meant; values[1]: the name that reads it, as a
                     // string of the language writes it
};

struct Note {
  NoteKind kind;
  SourcePlace at;
  std::vector<std::string> values;
};

struct Diagnostic {
  Severity severity = Severity::kError;
  // For an error, its code, finer cause and the token type at fault; for a
  // warning, its code and cause (error is ERR_NONE). A warning that the
  // request made an error keeps its warning and takes Severity::kError.
  ErrorCode error = ERR_NONE;
  ErrorCause cause = CAUSE_NONE;
  int32_t found = 0;
  WarningCode warning = WARN_BACKSLASH_BYTE;
  SourcePlace at;
  // The line at `at` as written, without its line end; lineKnown false
  // when it could not be had (no column, or a file no longer there).
  std::string lineText;
  bool lineKnown = false;
  // The error as the window's message box tells it after the file and
  // line: the message table's text (for an included file that could not be
  // read, the read message with its name).
  std::string windowMessage;
  // What the message names beyond its kind: for a file not found the
  // paths tried, in order; for a warning the texts its wording needs
  // (diag/message_text.cpp says which).
  std::vector<std::string> values;
  std::vector<Note> notes;
  // The #include directives that led to the file, the innermost first
  // (column: that of the included name).
  std::vector<SourcePlace> includedFrom;
};

// The number a diagnostic goes by (wordloomc's msvc form shows it as
// WLnnnn): an error's code, which is its row of the message table; an
// included file that could not be read, which has no row, 54, the first
// past the table; a warning its WarningCode (1001 up).
int32_t diagnosticNumber(const Diagnostic& diagnostic);

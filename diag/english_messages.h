// The English texts of everything the conversion can report: one for
// every error code, finer ones where a code has several causes, and the
// driver's own texts. Written for someone who doesn't know the tool: they
// say what is wrong in the words of the script, not of the compiler. A
// "%s" is filled in by the diagnostic (diag/message_text.cpp).
#pragma once
#include "core/conversion.h"

// The English message of a compile error: by its cause where it has one,
// else by its code.
const char* englishMessage(const CompileError& error);
// The English text of an error code alone; "" for a code outside the table.
const char* englishMessageOf(ErrorCode code);
// The English text of a cause, for the code it belongs to; nullptr when the
// cause has no text of its own for that code.
const char* englishCauseOf(ErrorCode code, ErrorCause cause, int32_t found);

// A file not found where -I folders were searched too; %s = the paths.
extern const char kEnglishNotFoundInFolders[];
extern const char kEnglishCannotRead[];    // %s = the script's path
// The text for a main script that could not be read, by the cause the
// conversion gave (kEnglishCannotRead for CAUSE_NONE); %s = its path.
const char* englishCannotRead(ErrorCause cause);
// The kind of file (cli/create_failure_text.h), its name and the cause.
extern const char kEnglishCannotCreate[];
extern const char kEnglishCannotWriteStandardOutput[];

/*
 * Chooses the English text for a conversion error. englishMessage asks englishCauseOf for a text
 * that fits both the code and its cause; a null answer sends it to englishMessageOf, which reads
 * the general row for the code from the table. For two causes the token found where the error
 * arose narrows the text further, through operandText and statementStartText. The texts are string
 * literals, so callers may keep the pointers and must not free them. The three formats for files
 * that can't be read or written stand apart from this path, as they belong to no error code.
 */
#include "cli/english_messages.h"

#include "core/messages.h"
#include "lexer/token_codes.h"

namespace {

// Indexed by code, like the message table; the rows that table leaves empty
// stay empty here.
const char* const kEnglish[kMessageCount] = {
    "",                                                                             // 0
    "invalid option",                                                               // 1
    "name the file to read",                                                        // 2
    "syntax error: this can't stand here",                                          // 3
    "a name or a quoted string is too long: at most 127 characters",                // 4
    "bad escape: a backslash in a string can't be the last character of its line",  // 5
    "bad double-quoted string: it is empty (\"\"), or it does not close on its line",  // 6
    "a /* comment is never closed",                                                 // 7
    "unknown error",                                                                // 8
    "invalid #define",                                                              // 9
    "too many #defines: at most 2048",                                              // 10
    "too many labels: at most 2048",                                                // 11
    "a ':' is needed at the end of the statement",                                  // 12
    "#define too long: at most 63 characters for the name and 1023 for the text",   // 13
    "invalid #define",                                                              // 14
    "#include loop: this file is already being read",                               // 15
    "#include needs a file name in double quotes",                                  // 16
    "#include nested too deep: at most 15 levels",                                  // 17
    "the included file can't be found or read",                                     // 18
    "this does not give a single number",                                           // 19
    "invalid expression",                                                           // 20
    "bad number: 0x, 0b and 0d must be followed by a digit of their base",          // 21
    "invalid variable number",                                                      // 22
    "the number is larger than allowed",                                            // 23
    "this label is already in use",                                                 // 24
    "a #define never ends replacing: its text uses itself, directly or through other "
    "defines",                                                                      // 25
    "invalid left-hand side of an expression",                                      // 26
    "a quoted text in a #define does not close on its line",                        // 27
    "a #define's text can't hold \"#\" outside quotes and comments",                // 28
    "this name is already a #define; a define can't be changed",                    // 29
    "an undefined identifier appeared",                                             // 30
    "bad label: \"@\" must be followed by a new name",                              // 31
    "the #offset address is too high: at most 0x10000",                             // 32
    "the #offset address lies before data already written",                         // 33
    "", "", "", "",                                                                 // 34 to 37
    "undefined label: no \"@\" defines this name",                                  // 38
    "too many references to labels defined later: at most 32768",                   // 39
    "", "",                                                                         // 40, 41
    "unresolved label",                                                             // 42
    "an identifier that can't be interpreted is used",                              // 43
    "bad single-quoted string: it is empty (''), or it does not close on its line",  // 44
    "",                                                                             // 45
    "invalid condition",                                                            // 46
    "this label is already defined",                                                // 47
    "the image is full: at most 0x20000 bytes (65536 words)",                       // 48
    "wrong number of arguments: param0 to paramF take exactly the number their last "
    "digit says (hexadecimal, 0 to 15)",                                            // 49
    "", "",                                                                         // 50, 51
    "unexpected end of file",                                                       // 52
    "",                                                                             // 53
};

// Words the error by what stood where an operand was needed. The default also takes in tokens that
// have no text of their own, so a new token code needs a case only when the general hint would
// mislead.
const char* operandText(int32_t found) {
  switch (found) {
    case TOK_NAME:
    case TOK_LABEL:
      return "invalid expression: labels and other names can't be used inside an expression";
    case TOK_SSTRING:
      return "invalid expression: a single-quoted string can't stand here (a param list "
             "takes double-quoted strings only)";
    case TOK_DSTRING:
      return "invalid expression: a string can't be used inside an expression";
    // The end of the file counts as the end of the line, so a last line without a line feed gets
    // the same text.
    case TOK_EOL:
    case TOK_EOF:
      return "invalid expression: the line ends where a number is needed";
    default:
      return "invalid expression: expected a number, \"(\" or a sign here";
  }
}

// found may be a character class as well as a token code here: CLS_OTHER and TOK_COMMA are cases
// of one switch, so their values must stay distinct.
const char* statementStartText(int32_t found) {
  switch (found) {
    case CLS_OTHER:
      return "syntax error: this character has no meaning outside a string or a comment";
    case TOK_COMMA:
      return "syntax error: a statement can't begin with a comma";
    default:
      return "syntax error: a statement can't begin with this";
  }
}

}  // namespace

// Takes one value, the script's name.
const char kEnglishCannotRead[] =
    "the script '%s' could not be read: check that the file exists and that you may read it";
// Takes three values in this order: the output's kind, its name and the cause. The cause ends the
// sentence, so its text begins in lower case and has no full stop.
const char kEnglishCannotCreate[] = "the %s '%s' could not be written: %s";
// Has no "%s", since standard output has no file name to show.
const char kEnglishCannotWriteStandardOutput[] =
    "the image could not be written to standard output";

// Gives an empty string, not null, for a code outside the table, just as for the rows left empty
// (34 to 37, for example). The table relies on position: a row added or dropped in the middle
// shifts the text of each later code. An unused row must be written as "", because rows missing at
// the end would be null pointers.
const char* englishMessageOf(ErrorCode code) {
  if (code < 0 || code >= kMessageCount) return "";
  return kEnglish[code];
}

// Returns null when the cause adds nothing to the code, which is the sign for englishMessage to
// use the table. A cause has meaning only together with its code: CAUSE_DEFINE_TEXT, for instance,
// gives a different text under each of three codes. found is read for CAUSE_STATEMENT_START and
// CAUSE_OPERAND and ignored otherwise.
const char* englishCauseOf(ErrorCode code, ErrorCause cause, int32_t found) {
  switch (code) {
    case ERR_SYNTAX:
      switch (cause) {
        case CAUSE_STATEMENT_START: return statementStartText(found);
        case CAUSE_SEPARATOR: return "syntax error: expected a comma or the end of the line";
        case CAUSE_OFFSET_LINE_END:
          return "syntax error: expected the end of the line after the #offset address";
        case CAUSE_INCLUDE_LINE_END:
          return "syntax error: expected the end of the line after the #include file name";
        case CAUSE_PARAM_OPEN: return "syntax error: expected \"(\" after the param keyword";
        case CAUSE_PARAM_NEXT: return "syntax error: expected a comma or \")\" after the argument";
        case CAUSE_DEFINE_NAME:
          return "syntax error: #define must be followed by a new name (not a keyword or a label)";
        default: return nullptr;
      }
    case ERR_BAD_EXPRESSION:
      switch (cause) {
        case CAUSE_OPERAND: return operandText(found);
        case CAUSE_UNMATCHED_CLOSE: return "invalid expression: this \")\" has no \"(\"";
        case CAUSE_UNCLOSED_OPEN: return "invalid expression: a \"(\" is not closed";
        case CAUSE_DIVISION_BY_ZERO: return "invalid expression: division by zero";
        case CAUSE_TOO_COMPLEX: return "invalid expression: too long or nested too deeply";
        default: return nullptr;
      }
    // This code covers a line over its limit too; with any other cause the table's row for the
    // code is told.
    case ERR_STRING_TOO_LONG:
      return cause == CAUSE_LINE_TOO_LONG ? "the line is too long: at most 1023 characters"
                                          : nullptr;
    // Outside quotes in a #define, a backslash at the end of the line continues the text, so the
    // general row on strings would not fit.
    case ERR_BAD_ESCAPE:
      return cause == CAUSE_DEFINE_TEXT
                 ? "bad escape in a #define: outside quotes, a backslash may only end the "
                   "line (the text then goes on on the next line)"
                 : nullptr;
    case ERR_BAD_COMMENT:
      return cause == CAUSE_DEFINE_TEXT ? "a /* comment in a #define's text is never closed"
                                        : nullptr;
    // The causes tell apart the limit of 63 for the name and 1023 for the text; the third is about
    // the whole line once a define's text has been put in, which can be too long though the define
    // itself is within its limits.
    case ERR_DEFINE_TOO_LONG:
      switch (cause) {
        case CAUSE_DEFINE_TEXT: return "the #define's text is too long: at most 1023 characters";
        case CAUSE_DEFINE_NAME_LONG: return "the #define's name is too long: at most 63 characters";
        case CAUSE_REPLACED_LINE_LONG:
          return "a #define's text makes the line too long: at most 1023 characters";
        default: return nullptr;
      }
    // Growth without a loop is reported under the same code. If ten defines in a chain each use
    // the next one three times, the first asks for 3 to the 10th, or 59049, copies of the last
    // text.
    case ERR_REPLACE_RECURSIVE:
      return cause == CAUSE_TOO_MANY_REPLACEMENTS
                 ? "too many #define replacements in one script: defines that each use "
                   "another several times grow without bound"
                 : nullptr;
    // The count of files is a separate limit from the depth of nesting: includes that follow one
    // another on a single level can reach 256 without going deep.
    case ERR_INCLUDE_TOO_DEEP:
      return cause == CAUSE_TOO_MANY_FILES
                 ? "too many files opened: at most 256 in one conversion" : nullptr;
    // Two causes have their own texts here, a data stream name and a path over 511 bytes; a file
    // that is simply missing or unreadable falls to the table's row.
    case ERR_FILE_NOT_FOUND:
      if (cause == CAUSE_DATA_STREAM) {
        return "the included name holds a ':' after its drive, which names a data stream of a "
               "file, not a file";
      }
      return cause == CAUSE_PATH_TOO_LONG
                 ? "the included file's path is too long: at most 511 bytes" : nullptr;
    default:
      return nullptr;
  }
}

// The result is never null: when englishCauseOf has nothing to say, englishMessageOf gives the
// general text or, for a code without one, an empty string. The test is for null and not for an
// empty text, so a cause must return null to fall back.
const char* englishMessage(const CompileError& error) {
  const char* text = englishCauseOf(error.code, error.cause, error.found);
  return text != nullptr ? text : englishMessageOf(error.code);
}

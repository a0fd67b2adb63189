/*
 * Turns an error's code, cause and offending token into an English sentence for the user. The
 * lookup goes from the particular to the general: a text for the code and cause together is tried
 * first, and a null result sends the caller on to the text for the code alone. Some results are
 * finished sentences while others are formats that still hold %s for paths or names, so whoever
 * prints one must know which kind it has. Nothing here keeps state or allocates; the functions
 * hand out string literals, which live as long as the program and must not be freed.
 */
#include "diag/english_messages.h"

#include "lexer/token_codes.h"

namespace {

// Words an operand error by the token found where a number was needed. A line end and a file end
// share one text, since to the reader both mean that the expression stopped early. The parameter
// is a plain integer, so a token without a case gets the general wording and the result is never
// null.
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
    case TOK_EOL:
    case TOK_EOF:
      return "invalid expression: the line ends where a number is needed";
    default:
      return "invalid expression: expected a number, \"(\" or a sign here";
  }
}

// The value may be a character class or a token type: both kinds are cases of this one switch, so
// CLS_OTHER and TOK_COMMA must keep different values or it won't compile.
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

// A format with one %s, for the paths tried. It differs from the ERR_FILE_NOT_FOUND text below in
// naming the -I folders as further places searched.
const char kEnglishNotFoundInFolders[] =
    "the included file can't be found: tried %s (an #include name is looked for relative to "
    "the main script's folder, then in each -I folder)";
// One %s, the script's name. englishCannotRead falls back on this text, so its other texts must
// take the same single argument.
const char kEnglishCannotRead[] =
    "the script '%s' could not be read: check that the file exists and that you may read it";
// Takes three strings in this order: what was being written, its name, and the reason.
const char kEnglishCannotCreate[] = "the %s '%s' could not be written: %s";
const char kEnglishCannotWriteStandardOutput[] =
    "the image could not be written to standard output";

// A switch without a default, so that the compiler names a code left
// without its text; the empty rows of the message table, and codes outside
// it, have none.
const char* englishMessageOf(ErrorCode code) {
  // The limits in these texts are typed in as digits, not built from the constants that enforce
  // them, so a changed limit has to be changed here by hand as well.
  switch (code) {
    case ERR_NONE: return "";
    case ERR_BAD_OPTION: return "invalid option";
    case ERR_NO_INPUT_FILE: return "name the file to read";
    case ERR_SYNTAX: return "syntax error: this can't stand here";
    case ERR_STRING_TOO_LONG: return "a name or a quoted string is too long: at most 127 characters";
    case ERR_BAD_ESCAPE:
      return "bad escape: a backslash in a string can't be the last character of its line";
    case ERR_BAD_DQUOTE:
      return "bad double-quoted string: it is empty (\"\"), or it does not close on its line";
    case ERR_BAD_COMMENT: return "a /* comment is never closed";
    case ERR_UNKNOWN: return "unknown error";
    case ERR_BAD_DEFINE: return "invalid #define";
    case ERR_TOO_MANY_DEFINES: return "too many #defines: at most 2048";
    case ERR_TOO_MANY_LABELS: return "too many labels: at most 2048";
    case ERR_COLON_NEEDED: return "a ':' is needed at the end of the statement";
    case ERR_DEFINE_TOO_LONG:
      return "#define too long: at most 63 characters for the name and 1023 for the text";
    case ERR_BAD_DEFINE_TOO: return "invalid #define";
    case ERR_INCLUDE_RECURSIVE: return "#include loop: this file is already being read";
    case ERR_BAD_INCLUDE: return "#include needs a file name in double quotes";
    case ERR_INCLUDE_TOO_DEEP: return "#include nested too deep: at most 15 levels";
    case ERR_FILE_NOT_FOUND:
      // The one text of this switch with a %s. It is reached when the cause has no text of its
      // own, as with CAUSE_NONE, the case for which diagnoseError fills in the list of paths
      // tried.
      return "the included file can't be found: tried %s (an #include name is looked for "
             "relative to the main script's folder)";
    case ERR_BAD_ARGUMENT: return "this does not give a single number";
    case ERR_BAD_EXPRESSION: return "invalid expression";
    case ERR_BAD_NUMBER:
      return "bad number: 0x, 0b and 0d must be followed by a digit of their base";
    case ERR_BAD_VARIABLE_NUMBER: return "invalid variable number";
    case ERR_NUMBER_ABOVE_PRESET: return "the number is larger than allowed";
    case ERR_LABEL_IN_USE: return "this label is already in use";
    case ERR_REPLACE_RECURSIVE:
      return "a #define never ends replacing: its text uses itself, directly or through other "
             "defines";
    case ERR_BAD_LEFT_SIDE: return "invalid left-hand side of an expression";
    case ERR_CONSTANT_CONTINUES: return "a quoted text in a #define does not close on its line";
    case ERR_HASH_IN_DEFINE:
      return "a #define's text can't hold \"#\" outside quotes and comments";
    case ERR_DEFINE_EXISTS: return "this name is already a #define; a define can't be changed";
    case ERR_UNDEFINED_IDENTIFIER: return "an undefined identifier appeared";
    case ERR_BAD_LABEL: return "bad label: \"@\" must be followed by a new name";
    case ERR_OFFSET_TOO_HIGH: return "the #offset address is too high: at most 0x10000";
    case ERR_OFFSET_BEFORE_DATA: return "the #offset address lies before data already written";
    case ERR_UNDEFINED_LABEL: return "undefined label: no \"@\" defines this name";
    case ERR_TOO_MANY_PATCHES:
      return "too many references to labels defined later: at most 32768";
    case ERR_UNRESOLVED_LABEL: return "unresolved label";
    case ERR_UNINTERPRETED_IDENTIFIER: return "an identifier that can't be interpreted is used";
    case ERR_BAD_SQUOTE:
      return "bad single-quoted string: it is empty (''), or it does not close on its line";
    case ERR_BAD_CONDITION: return "invalid condition";
    case ERR_LABEL_EXISTS: return "this label is already defined";
    // The two figures are the same size: 0x20000 is 131072 bytes, at two bytes a word 65536 words.
    case ERR_CODE_OVERFLOW: return "the image is full: at most 0x20000 bytes (65536 words)";
    case ERR_ARGUMENT_COUNT:
      // The digit is read as hexadecimal, so paramA takes 10 arguments and paramF 15.
      return "wrong number of arguments: param0 to paramF take exactly the number their last "
             "digit says (hexadecimal, 0 to 15)";
    case ERR_UNEXPECTED_EOF: return "unexpected end of file";
    case ERR_READ_FAILED: return "";  // the driver's own text: kEnglishCannotRead
    case ERR_WARNING: return "";  // the warning's own text
  }
  // Reached by a code that has no case above. The empty string keeps the result non-null, so
  // callers can use it without a check.
  return "";
}

// Null means that the pair has no finer text, which is not the same as an empty text. A cause has
// meaning only together with its code: CAUSE_DEFINE_TEXT gives three different sentences under
// three codes. Each inner switch returns on every path through its default; without that, control
// would fall into the next code's case and report an unrelated error.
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
        case CAUSE_COMMAND_DEFINE_NAME:
          return "syntax error: -D takes one name before its \"=\", a name that #define may "
                 "take (not a keyword)";
        case CAUSE_COMMAND_DEFINE_LINE_END:
          return "syntax error: a -D text can't hold a line end or a Ctrl-Z, where a #define's "
                 "text would end";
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
    case ERR_STRING_TOO_LONG:
      // As the line end counts as one, 1022 characters are left for the text itself.
      return cause == CAUSE_LINE_TOO_LONG
                 ? "the line is too long: at most 1023 characters, counting its line end as one"
                 : nullptr;
    case ERR_BAD_ESCAPE:
      return cause == CAUSE_DEFINE_TEXT
                 ? "bad escape in a #define: outside quotes, a backslash may only end the "
                   "line (the text then goes on on the next line)"
                 : nullptr;
    case ERR_BAD_COMMENT:
      return cause == CAUSE_DEFINE_TEXT ? "a /* comment in a #define's text is never closed"
                                        : nullptr;
    case ERR_DEFINE_TOO_LONG:
      switch (cause) {
        case CAUSE_DEFINE_TEXT: return "the #define's text is too long: at most 1023 characters";
        case CAUSE_DEFINE_NAME_LONG: return "the #define's name is too long: at most 63 characters";
        case CAUSE_REPLACED_LINE_LONG:
          // By this count 1022 characters remain beside the line end, and 1021 when a define ends
          // the line and adds its blank.
          return "a #define's text makes the line too long: once replaced, the line holds at most "
                 "1023 characters (its line end counts one, and a define that ends the line adds "
                 "a blank)";
        default: return nullptr;
      }
    case ERR_REPLACE_RECURSIVE:
      return cause == CAUSE_TOO_MANY_REPLACEMENTS
                 ? "too many #define replacements in one script: defines that each use "
                   "another several times grow without bound"
                 : nullptr;
    case ERR_INCLUDE_TOO_DEEP:
      // One code covers two limits. Without this cause the user would be told of 15 nesting levels
      // when it was the number of files opened that ran out.
      return cause == CAUSE_TOO_MANY_FILES
                 ? "too many files opened: at most 256 in one conversion" : nullptr;
    case ERR_FILE_NOT_FOUND:
      // Both causes concern the name or path itself, so their texts carry no %s and no list of
      // folders; diagnoseError collects paths for CAUSE_NONE only.
      if (cause == CAUSE_DATA_STREAM) {
        return "the included name holds a ':' after its drive, which names a data stream of a "
               "file, not a file";
      }
      return cause == CAUSE_PATH_TOO_LONG
                 ? "the included file's path is too long: at most 511 bytes" : nullptr;
    case ERR_READ_FAILED:
      switch (cause) {
        case CAUSE_FILE_TOO_LARGE:
          return "the included file is too large: at most 64 MiB (67108864 bytes)";
        case CAUSE_READ_LIMIT:
          // The total counts readings, not distinct files: a 64 MiB file included five times
          // counts as 320 MiB and goes over.
          return "this #include would make the conversion read more than 256 MiB of script in "
                 "all (a file included again counts again)";
        case CAUSE_UNREADABLE:
          return "the included file is there but could not be read: the system is out of "
                 "memory or of open files, or the file changed while it was read";
        default: return nullptr;
      }
    default:
      return nullptr;
  }
}

// Tests for null, not for an empty text. For example, ERR_BAD_EXPRESSION with CAUSE_OPERAND and
// TOK_EOL says that the line ends where a number is needed, while the same code with CAUSE_NONE
// gives just "invalid expression". The result can be empty, as for ERR_WARNING, or still hold the
// %s of ERR_FILE_NOT_FOUND.
const char* englishMessage(const CompileError& error) {
  const char* text = englishCauseOf(error.code, error.cause, error.found);
  return text != nullptr ? text : englishMessageOf(error.code);
}

// Gives a format with exactly one %s for the script's name, whatever the cause. The sentences for
// included files in englishCauseOf take no name, so the two sets can't be swapped.
const char* englishCannotRead(ErrorCause cause) {
  switch (cause) {
    case CAUSE_PATH_TOO_LONG:
      return "the script '%s' could not be read: its path is too long, at most 511 bytes";
    case CAUSE_FILE_TOO_LARGE:
      return "the script '%s' is too large: at most 64 MiB (67108864 bytes)";
    case CAUSE_UNREADABLE:
      return "the script '%s' is there but could not be read: the system is out of memory or of "
             "open files, or the file changed while it was read";
    default:
      return kEnglishCannotRead;
  }
}

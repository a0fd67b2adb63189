// What a console program gets from the system and gives back to it: its
// arguments, and the lines it writes to standard output and standard error,
// all in UTF-8 inside the program.
//
// On Linux the arguments are bytes that pass through unchanged, and a text
// goes out in the character set the locale names (the first of LC_ALL,
// LC_CTYPE and LANG that is set, "ja_JP.eucJP" naming EUC-JP), converted by
// iconv with its transliteration and "?" for a character it can't give;
// UTF-8 where the locale names none, or one iconv doesn't know. On Windows
// the arguments are read from the program's wide command line, cut into
// words as the C runtime cuts them, and a text written to a console goes
// out as the console's own characters (WriteConsoleW), while one written
// into a pipe or a file goes out as UTF-8 bytes.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

enum class ConsoleStream { kOutput, kError };

// The program's arguments, the program's own name first, in UTF-8. On
// Linux they are argv's; on Windows argc and argv are not looked at.
std::vector<std::string> programArguments(int argc, char** argv);

// Writes text (UTF-8) to standard output or standard error.
void writeConsole(ConsoleStream stream, const std::string& utf8);

// Standard output as the byte stream of an image ("-o -"): whether it is a
// terminal, where an image's bytes would only garble the screen, and the
// bytes written to it unchanged (no line-end or character translation),
// all of them or false.
bool standardOutputIsTerminal();
bool writeStandardOutputBytes(const void* bytes, size_t count);

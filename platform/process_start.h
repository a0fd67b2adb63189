// Starting a program from a command line, without waiting for it and
// without a shell.
//
// The line is cut into words at blanks and tabs; a run in double quotes
// keeps its blanks and loses its quotes ("a b"c is the one word a bc, and
// "" is an empty word). Backslashes are ordinary characters. No other
// character means anything: since no shell ever sees the words, ";", "|",
// "$(...)" or a quote inside a file name can change how the line is cut
// into words but can never run a command.
//
// The first word names the program; without a "/" it is searched on PATH.
// A caller that knows where the program's name ends in the line (an
// editor's path, which may lie in a folder such as "My Editor") says so:
// when that text as a whole, blanks included, names an existing file that
// is not a folder, found as a first word is found, it is the program, one
// word, and the rest of the line is cut into words as usual; otherwise the
// line is cut at its first blank as ever (a name that carries options of
// its own, "xterm -e vim"). Nothing else is tried.
//
// The program starts in a session of its own, with the signal dispositions
// and mask of a fresh process and only standard input, output and error
// inherited. It is the child of a short-lived intermediate process that
// exits at once and is reaped at once, so the program is adopted by the
// system and never lingers as a zombie of ours; no SIGCHLD handling of the
// calling process (a toolkit's, say) is touched. The caller waits only until
// the program has been executed or has failed to be.
//
// On Windows a program gets its command line as one string and cuts it into
// words itself. The words above are put together again, each quoted where
// it must be the way the C runtime cuts a command line, so the program gets
// the same words as on Linux, and the file's name stays one word. The
// program is started with CreateProcessW (no shell: cmd.exe never runs, so
// a batch file is refused), found as Windows finds a program named alone
// (".exe" added, the program's own folder, the current folder, the system
// folders and PATH searched), inherits no handle, and is never waited for.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

void splitCommandLine(const char* commandLine, std::vector<std::string>& words);

// The words startDetached hands to the program (code page 932), wholeFrom
// and programEnd as there. False when the line names no program: it is
// empty, begins with a blank or tab, or its first word is empty.
bool commandWords(const char* commandLine, int32_t wholeFrom, int32_t programEnd,
                  std::vector<std::string>& words);

// True when name (code page 932), found the way the first word of a line
// is found, is an existing file other than a folder.
bool namesExistingFile(const std::string& name);

// What became of a start; every result but Started means nothing started.
enum class StartResult : uint8_t {
  Started,
  NoProgram,      // the line begins with a blank or tab, or its first word is empty
  NotFound,       // no such file at the path given, nor on PATH
  NotExecutable,  // the file is there but can't be run: no permission, or not a program
  Failed,         // anything else: a word with no UTF-8 form, no process to be had
};

// Starts the program that commandLine (code page 932) names, with every
// word, converted to UTF-8, as its arguments, and says what became of it.
//
// With wholeFrom at or above 0, the text from that index on is taken as it
// is, blanks and quotes included: it is appended to the word before it when
// no blank separates them, else it is the last word. It carries a file name,
// which must never turn into several words or options.
//
// With programEnd above 0, the text before that index (less the blanks at
// its end) is the program's name when it names an existing file as a whole
// (above); programEnd is at most wholeFrom.
StartResult startDetached(const char* commandLine, int32_t wholeFrom = -1,
                          int32_t programEnd = -1);

// The editor launch: starts the user's editor on lastErrorFile at
// lastErrorLine (core/session.h), with the options of the settings, without
// waiting for it.
#pragma once
#include <cstdint>

constexpr int32_t kEditorCommandLineSize = 1024;  // at most 1023 characters

void launchEditor();

// The command line that launchEditor starts: the editor, the start-up
// option, the line option with the line number, and the file option run
// into the file's name, with every blank of the formats written even where
// an option is empty. The file's name is written as the system names it
// (every "\" a "/", and "./" before a name that begins with "-" or "+", so
// that it is never read as an option); the editor and the options stay as
// the user wrote them.
// Returns where the file's name begins in the line, or -1 when the line was
// cut before it.
int32_t buildEditorCommandLine(char (&line)[kEditorCommandLineSize]);

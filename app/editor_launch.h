// The editor launch: starts the user's editor on lastErrorFile at
// lastErrorLine (core/session.h), with the options of the settings, without
// waiting for it.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/process_start.h"

constexpr int32_t kEditorCommandLineSize = 1024;  // at most 1023 characters

// What became of a launch: the start's result and the program that the
// command line named, its first word (code page 932; empty when none).
struct EditorLaunchResult {
  StartResult result;
  char program[kEditorCommandLineSize];
};

EditorLaunchResult launchEditor();

// The text that tells the user that a launch started nothing: the program
// that could not be started and why, in a few words, or that no editor is
// set (code page 932). False, with text empty, for a launch that started.
bool editorLaunchNotice(const EditorLaunchResult& launch, char* text, size_t size);

// The command line that launchEditor starts: the editor, the start-up
// option, the line option with the line number, and the file option run
// into the file's name, with every blank of the formats written even where
// an option is empty. The file's name is written as the system names it
// (with the system's separators, platform/codepage.h, and "./" before a
// name that begins with "-" or "+", so that it is never read as an
// option); the editor and the options stay as the user wrote them.
// Returns where the file's name begins in the line, or -1 when the line was
// cut before it.
int32_t buildEditorCommandLine(char (&line)[kEditorCommandLineSize]);

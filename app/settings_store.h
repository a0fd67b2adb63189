// The settings store: the settings values (core/settings.h) move between
// memory and the settings file "WLoom.ini" once at start-up and once at exit.
#pragma once
#include <cstdint>

constexpr int32_t kProgramDirectorySize = 512;

// Drive and directory of the program file, with its separator; empty until
// setupProgramDirectory has run, or when the program's path is unknown.
extern char programDirectory[kProgramDirectorySize];

void setupProgramDirectory();
void loadSettings();
// Writes every key; left and top are the main window's outer rectangle.
void saveSettings(int32_t left, int32_t top);

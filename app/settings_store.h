// The settings store: the settings values (core/settings.h) move between
// memory and the settings file "WLoom.ini" once at start-up and once at exit.
#pragma once
#include <cstdint>
#include <string>

constexpr int32_t kProgramDirectorySize = 512;

// Drive and directory of the program file, with its separator; empty until
// setupProgramDirectory has run, or when the program's path is unknown.
extern char programDirectory[kProgramDirectorySize];

void setupProgramDirectory();
void loadSettings();
// The settings file (the system's name) that the last loadSettings found
// but could not read faithfully, which saveSettings therefore leaves as it
// is; empty when the file was read, or is missing and may be created.
const std::string& unsavedSettingsFile();
// Writes every key; left and top are the main window's outer rectangle.
void saveSettings(int32_t left, int32_t top);

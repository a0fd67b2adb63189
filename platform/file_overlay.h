// Texts that stand in for files on the disk, for a program that holds files
// the user is still editing (the language server): a file that the overlay
// holds reads as the overlay's bytes when FileHandle opens it for reading,
// whether or not the disk has it and whatever the disk holds there. Only
// reading sees it; nothing is ever written through it.
//
// A file is known by its name made absolute as the system compares names
// (comparableSystemPath: "." and ".." taken out, on Windows without regard
// to case) and, where the disk has it, by its identity when it was put in
// the overlay, so that a link or a hard link to it reads the same text.
// Names are code page 932, as the program holds them.
//
// The overlay is empty unless a program fills it, and an empty one costs a
// read one test: every file then comes from the disk, with the disk's rules.
// A text read from the overlay obeys the reader's limits as a file would.
#pragma once
#include <memory>
#include <string>

#include "platform/file_handle.h"

// Puts bytes in place of the file named path; false when path can't name a
// file (it has no system form, or is empty).
bool overlayFile(const char* path, std::string bytes);
// The file named path comes from the disk again; false when the overlay did
// not hold it.
bool removeOverlayFile(const char* path);
void clearOverlay();
// The key the overlay knows path by; false when path can't name a file.
bool overlayKeyOf(const char* path, std::string& key);

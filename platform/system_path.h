// A path from the system made absolute, the way the program keeps the
// paths it is given: a script named by a relative path has to name the
// same file whatever folder the program runs in later, and an include's
// path, built from the script's folder, must never be a bare name.
//
// The path is joined to the working folder when it is relative, and "."
// and ".." are taken out as they are written ("a/b/../c" is "a/c"); runs
// of "/" become one. Symbolic links stay as the user named them: nothing
// is looked up on the disk but the working folder itself.
//
// On Windows (GetFullPathNameW) both "\" and "/" separate and the result
// has "\" only; a drive-relative path ("C:x.txt") is joined to that drive's
// working folder and a rooted one ("\x.txt") to the working folder's
// drive, and ".." stops at a drive's root or at a UNC path's
// "\\server\share".
#pragma once
#include <string>

// The absolute form of path (the system's, UTF-8) into out. False for an
// empty path, or for a relative one when the working folder is unknown.
bool absoluteSystemPath(const char* path, std::string& out);

// The absolute form of a folder's path, ending in the system's separator,
// so that a name appended to it names a file in that folder.
bool absoluteSystemFolder(const char* path, std::string& out);

// Whether path (the system's) is taken from the working folder: on Linux
// one that does not begin with "/"; on Windows one with neither a drive
// ("C:") nor a leading separator.
bool isRelativeSystemPath(const char* path);

// The absolute form of path as the system compares names, for a key that
// tells files apart by their names: absoluteSystemPath's, and on Windows in
// capitals, since two names that differ only in case name one file there.
bool comparableSystemPath(const char* path, std::string& out);

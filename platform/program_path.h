// Where the program lives, and where its settings file lives because of it.
//
// The program's own path comes from /proc/self/exe, the link the kernel
// keeps to the running executable (on Windows from the module's own file
// name), and is handed out in code page 932 like every other path inside
// the program.
//
// The settings file belongs beside the program. An installed copy usually
// can't write its own folder, though, so when that folder is not writable
// and holds no settings file yet, the file lives in the user's configuration
// folder instead: $XDG_CONFIG_HOME/<folder>/, or ~/.config/<folder>/ when
// that variable is unset or not an absolute path. On Windows (a copy under
// Program Files) it is %APPDATA%\<folder>\, or the user's roaming
// application data folder when APPDATA is unset or not an absolute path;
// whether the program's folder can be written is tried by creating a file.
#pragma once
#include <string>

// The program file's full path (code page 932); false when it can't be
// obtained or has no code page 932 form.
bool programFilePath(std::string& cp932Path);

// The system's name (UTF-8) of the settings file fileName for a program in
// programDirectory (code page 932, ending in its separator; empty for the
// current folder). With createFolder the configuration folder is made when
// the file goes there, as it must be before the first save. False when
// programDirectory has no system form.
bool settingsFilePath(const char* programDirectory, const char* fileName,
                      const char* configFolderName, bool createFolder, std::string& systemPath);

// What a name to be written leads to, as each system looks it up, for
// writtenAsOneFile (platform/file_names.h). For the platform's own files.
#pragma once
#include <cstdint>
#include <string>

struct WriteTarget {
  struct Node {
    bool known = false;
    uint64_t device = 0;  // device; on Windows the volume serial number
    uint64_t index = 0;   // inode; on Windows the file index
  };
  Node file;            // the file the writer would replace, when there is one
  Node folder;          // the folder it would be written into, when it exists
  std::string name;     // its name in that folder (UTF-8 on Linux, UTF-16 as UTF-8 on Windows)
  std::string absolute; // the whole name made absolute, for when no folder is known
};

// Looks up the name (code page 932) as the system's writer would meet it.
void lookUpWriteTarget(const char* name, WriteTarget& target);
// Whether two names in one folder are one name to the system.
bool sameNameInFolder(const std::string& a, const std::string& b);

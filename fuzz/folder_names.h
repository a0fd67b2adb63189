// The names in a folder, for the fuzzers' checks and the fault tests, which
// look at what a conversion or a save left behind.
#pragma once
#include <dirent.h>

#include <cstring>
#include <set>
#include <string>

// The names in folder, without "." and ".."; none when it can't be read.
inline std::set<std::string> listFolder(const std::string& folder) {
  std::set<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (dirent* entry = readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
      names.insert(entry->d_name);
    }
  }
  closedir(dir);
  return names;
}

/*
 * Finds the running program's own path and decides where its settings file lives. A settings file
 * beside the program wins, as does a program folder that can take one; otherwise the path lies in
 * a folder under the user's configuration base. Paths come in and go out in code page 932, except
 * the settings path, which stays in the system's form.
 */
#include "platform/program_path.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/codepage.h"

namespace {

bool isWritableFolder(const std::string& folder) {
  return faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool exists(const std::string& path) {
  struct stat st;
  // lstat does not follow links, so a dangling symbolic link counts as existing too.
  return lstat(path.c_str(), &st) == 0;
}

std::string homeFolder() {
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return home;
  struct passwd entry;
  struct passwd* found = nullptr;
  std::vector<char> buffer(16384);
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_dir == nullptr) {
    return std::string();
  }
  // The entry's strings lie in buffer, so the name is copied out before buffer goes.
  return found->pw_dir;
}

// The base of the user's configuration folders; empty when there is none.
std::string configHome() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // A relative value is ignored, as if unset.
  if (xdg != nullptr && xdg[0] == '/') return xdg;
  std::string home = homeFolder();
  if (home.empty()) return home;
  return home + "/.config";
}

// Makes folder and every missing folder above it, private to the user as
// configuration folders are.
void makeFolders(const std::string& folder) {
  // Starting at 1 skips the root: "/a/b" makes "/a", then "/a/b" when no slash is left.
  for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    std::string part = folder.substr(0, slash);
    struct stat st;
    if (mkdir(part.c_str(), 0700) != 0 && !(stat(part.c_str(), &st) == 0 && S_ISDIR(st.st_mode))) {
      return;
    }
    if (slash == std::string::npos) return;
  }
}

}  // namespace

bool programFilePath(std::string& cp932Path) {
  cp932Path.clear();
  std::vector<char> buffer(4096);
  for (;;) {
    ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return false;
    // readlink cuts silently, so a completely filled buffer may hold a partial path and is
    // doubled.
    if (static_cast<size_t>(n) < buffer.size()) {
      std::string utf8(buffer.data(), static_cast<size_t>(n));
      return fromSystemPath(utf8.c_str(), cp932Path);
    }
    buffer.resize(buffer.size() * 2);
  }
}

bool settingsFilePath(const char* programDirectory, const char* fileName,
                      const char* configFolderName, bool createFolder, std::string& systemPath) {
  systemPath.clear();
  // One byte can grow to three in UTF-8, as half-width katakana do.
  std::vector<char> folder(std::char_traits<char>::length(programDirectory) * 3 + 1);
  if (!toSystemPath(programDirectory, folder.data(), folder.size())) return false;
  // No separator is added, so programDirectory must end in one or be empty.
  std::string besideProgram = std::string(folder.data()) + fileName;
  systemPath = besideProgram;
  if (exists(besideProgram) || isWritableFolder(folder[0] != '\0' ? folder.data() : "."))
    return true;

  std::string base = configHome();
  if (base.empty()) return true;
  std::string configFolder = base + "/" + configFolderName;
  if (createFolder) makeFolders(configFolder);
  systemPath = configFolder + "/" + fileName;
  return true;
}

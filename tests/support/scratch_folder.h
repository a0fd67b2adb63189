// A temporary folder for one test, removed with everything in it when the
// test ends, also when the test made parts of it read-only; and the working
// folder set for one scope.
//
// Files are written and read byte for byte through std::string, so a test
// states exactly which line ends, NUL bytes and code page 932 bytes a file
// holds. Names are UTF-8 on every system (std::filesystem::u8path); plain
// ASCII names are the same text as the code page 932 names the compiler
// takes. Every path the folder gives ends in a separator when it names a
// folder, so that a test appends a name to it and nothing else.
#pragma once
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

#ifndef _WIN32
// The user that tests of permissions become (tests/support/ordinary_user.h).
constexpr uid_t kOrdinaryUser = 65534;  // nobody
#endif

class ScratchFolder {
 public:
  ScratchFolder() : root_(makeTempFolder("wl-test-") + "/") {
#ifndef _WIN32
    // Readable for the ordinary user whatever the umask: tests that give
    // up root still reach the files in it.
    chmod(root_.c_str(), 0755);
#endif
  }
  ~ScratchFolder() {
#ifndef _WIN32
    // Give back the permissions a test took away, so that everything goes.
    std::error_code ignored;
    for (auto it = std::filesystem::recursive_directory_iterator(root_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
      if (it->is_directory(ignored) && !it->is_symlink(ignored)) chmod(it->path().c_str(), 0700);
    }
    chmod(root_.c_str(), 0700);
#endif
    removeTempFolder(root_);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The folder's path, with a trailing "/".
  const std::string& path() const { return root_; }
  // path() + name.
  std::string pathOf(const std::string& name) const { return root_ + name; }

  // Writes bytes exactly as given to name (relative; the folders above it
  // are made). Returns the file's full path.
  std::string write(const std::string& name, const std::string& bytes) const {
    std::string full = pathOf(name);
    std::filesystem::create_directories(std::filesystem::u8path(full).parent_path());
    std::ofstream out(std::filesystem::u8path(full), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + full);
    return full;
  }
  // Makes the folder name (and those above it); returns its path with a
  // trailing "/".
  std::string makeFolder(const std::string& name) const {
    std::string full = pathOf(name);
    std::filesystem::create_directories(std::filesystem::u8path(full));
    return full + "/";
  }

  // The bytes of name inside the folder, or nullopt when it can't be opened.
  std::optional<std::string> read(const std::string& name) const {
    std::ifstream in(std::filesystem::u8path(pathOf(name)), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  // The whole content of the file at full, anywhere; "" when it does not
  // exist.
  static std::string contentsOf(const std::string& full) {
    std::ifstream in(std::filesystem::u8path(full), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Whether anything stands at full, a dangling link included.
  static bool exists(const std::string& full) {
    std::error_code error;
    return std::filesystem::exists(
        std::filesystem::symlink_status(std::filesystem::u8path(full), error));
  }
  // Names of the entries of folder (relative; "" for this folder itself),
  // sorted.
  std::vector<std::string> list(const std::string& folder = "") const {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::u8path(pathOf(folder)))) {
      names.push_back(entry.path().filename().u8string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

#ifndef _WIN32
  // Lets the ordinary user of EXPECT_AS_ORDINARY_USER work in the folder:
  // hands it, and everything in it, to that user.
  void share() const {
    if (geteuid() != 0) return;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
      if (lchown(entry.path().c_str(), kOrdinaryUser, kOrdinaryUser) != 0) {
        throw std::runtime_error("lchown failed");
      }
    }
    if (chown(root_.c_str(), kOrdinaryUser, kOrdinaryUser) != 0) {
      throw std::runtime_error("chown failed");
    }
  }
#endif

 private:
  std::string root_;
};

// Makes folder the working folder until the end of the scope.
class WorkingFolder {
 public:
  explicit WorkingFolder(const std::string& folder) : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~WorkingFolder() { std::filesystem::current_path(before_); }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

 private:
  std::filesystem::path before_;
};

// A temporary folder for one test, removed with everything in it when the
// test ends, also when the test made parts of it read-only.
//
// Tests of read-only files and folders must not run as root, who may write
// anything: EXPECT_AS_ORDINARY_USER runs its checks in a child process
// (gtest's death-test fork) that first gives up root for the "nobody" user,
// and passes when every check in the child held. share() hands a folder to
// that user beforehand. (POSIX only: Windows has no such user to become.)
//
// Names are UTF-8 on every system (std::filesystem::u8path).
#pragma once
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

#ifndef _WIN32
constexpr uid_t kOrdinaryUser = 65534;  // nobody
#endif

class ScratchFolder {
 public:
  ScratchFolder() : root_(makeTempFolder("wl-shell-") + "/") {}
  ~ScratchFolder() {
#ifndef _WIN32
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
  std::string pathOf(const std::string& name) const { return root_ + name; }

  // Writes bytes exactly as given to name (folders above it are made).
  std::string write(const std::string& name, const std::string& bytes) const {
    std::string full = pathOf(name);
    std::filesystem::create_directories(std::filesystem::u8path(full).parent_path());
    std::ofstream out(std::filesystem::u8path(full), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + full);
    return full;
  }
  std::string makeFolder(const std::string& name) const {
    std::string full = pathOf(name);
    std::filesystem::create_directories(std::filesystem::u8path(full));
    return full + "/";
  }

  // The whole content of a file; empty when it does not exist.
  static std::string read(const std::string& full) {
    std::ifstream in(std::filesystem::u8path(full), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static bool exists(const std::string& full) {
    std::error_code error;
    return std::filesystem::exists(
        std::filesystem::symlink_status(std::filesystem::u8path(full), error));
  }
  // Names of the entries of a folder inside the scratch folder.
  std::vector<std::string> list(const std::string& folder = "") const {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::u8path(pathOf(folder)))) {
      names.push_back(entry.path().filename().u8string());
    }
    return names;
  }

#ifndef _WIN32
  // Lets the ordinary user of EXPECT_AS_ORDINARY_USER work in the folder.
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

#ifndef _WIN32
// The child of EXPECT_AS_ORDINARY_USER: it gives up root, runs the checks,
// writes every failed one to standard error (which the parent shows when
// the child fails) and exits with 1 when any failed.
template <typename Checks>
void runAsOrdinaryUser(Checks checks) {
  if (geteuid() == 0 &&
      (setgroups(0, nullptr) != 0 || setgid(kOrdinaryUser) != 0 || setuid(kOrdinaryUser) != 0)) {
    std::fprintf(stderr, "cannot become the ordinary user\n");
    _exit(2);
  }
  ::testing::TestPartResultArray results;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    checks();
  }
  int failed = 0;
  for (int i = 0; i < results.size(); ++i) {
    const ::testing::TestPartResult& result = results.GetTestPartResult(i);
    if (!result.failed()) continue;
    ++failed;
    std::fprintf(stderr, "%s:%d: %s\n", result.file_name() ? result.file_name() : "?",
                 result.line_number(), result.summary());
  }
  std::fflush(nullptr);
  _exit(failed > 0 ? 1 : 0);
}

// checks: a callable holding the checks to run without root.
#define EXPECT_AS_ORDINARY_USER(checks) \
  EXPECT_EXIT(runAsOrdinaryUser(checks), ::testing::ExitedWithCode(0), "")
#endif

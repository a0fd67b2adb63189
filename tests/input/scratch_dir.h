// A temporary folder for one test, removed with everything in it when the
// test ends.
//
// Files are written byte for byte from a std::string, so a test states
// exactly which line ends, NUL bytes and code page 932 bytes its script
// holds. Paths are plain ASCII, which the compiler takes unchanged as code
// page 932 names.
#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "tests/support/temp_folder.h"

class ScratchDir {
 public:
  ScratchDir() : root_(makeTempFolder("wl-unit-")) {}
  ~ScratchDir() { removeTempFolder(root_); }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& root() const { return root_; }
  std::string path(const std::string& name) const { return root_ + "/" + name; }

  // Writes bytes to name inside the folder and returns the file's path.
  std::string write(const std::string& name, const std::string& bytes) const {
    std::string full = path(name);
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + full);
    return full;
  }

  // The whole content of a file; empty when it does not exist.
  static std::string read(const std::string& full) {
    std::ifstream in(full, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // How many entries the folder holds.
  int entryCount() const {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root_)) {
      (void)entry;
      ++n;
    }
    return n;
  }

 private:
  std::string root_;
};

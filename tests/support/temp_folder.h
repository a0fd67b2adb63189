// A fresh folder under the system's temporary folder, with a name of its
// own for each call: mkdtemp's job, on every system the tests run on.
#pragma once
#include <chrono>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

// The new folder's path, without a separator at its end. prefix is plain
// ASCII, so the path is the same text as a code page 932 name.
inline std::string makeTempFolder(const std::string& prefix) {
  static std::mt19937_64 random(static_cast<unsigned long long>(
      std::chrono::steady_clock::now().time_since_epoch().count()));
  static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = prefix;
    for (int i = 0; i < 6; ++i) name += kDigits[random() % 36];
    std::error_code error;
    if (std::filesystem::create_directory(base / name, error)) return (base / name).string();
  }
  throw std::runtime_error("no temporary folder could be made");
}

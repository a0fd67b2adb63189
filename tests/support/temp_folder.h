// A fresh folder under the system's temporary folder, with a name of its
// own for each call (mkdtemp's job), and its removal with everything in it,
// on every system the tests run on.
#pragma once
#ifdef _WIN32
#include <windows.h>
#endif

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

#ifdef _WIN32
// Windows' own calls on "\\?\" names: the C runtime under std::filesystem
// can't list a folder whose path is longer than 260 characters, which the
// long-path tests make.
inline void removeTree(const std::wstring& path) {
  WIN32_FIND_DATAW entry;
  HANDLE find = FindFirstFileW((path + L"\\*").c_str(), &entry);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      std::wstring name = entry.cFileName;
      if (name == L"." || name == L"..") continue;
      std::wstring full = path + L"\\" + name;
      if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        removeTree(full);
      } else {
        SetFileAttributesW(full.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(full.c_str());
      }
    } while (FindNextFileW(find, &entry));
    FindClose(find);
  }
  RemoveDirectoryW(path.c_str());
}
#endif

// Removes folder (UTF-8) and everything in it; what can't be removed stays.
inline void removeTempFolder(const std::string& folder) {
  std::error_code ignored;
#ifdef _WIN32
  std::wstring full = std::filesystem::absolute(std::filesystem::u8path(folder), ignored)
                          .make_preferred()
                          .wstring();
  while (!full.empty() && full.back() == L'\\') full.pop_back();
  removeTree(L"\\\\?\\" + full);
#else
  std::filesystem::remove_all(folder, ignored);
#endif
}

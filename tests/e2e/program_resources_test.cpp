// The resources of every Windows program of Wordloom, read from the built
// files as Explorer and the installer read them: icon 101 in every size of
// app/icons, each that PNG file's bytes; the version 1.10 with the product,
// the publisher and the file's own names; and wordloom.exe's manifest, with
// visual styles and awareness of the system's DPI.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/windows_driver.h"
#include "tests/support/scratch_folder.h"

namespace {

struct Program {
  const char* path;
  const wchar_t* name;
  const wchar_t* description;
};

// Every program the packages hold, with the description its resources
// were given (made by tests/e2e/CMakeLists.txt).
const Program kPrograms[] = {
#include "program_files.inc"
};

// A program file loaded as data, its resources read from it.
class Resources {
 public:
  explicit Resources(const char* path)
      : module_(LoadLibraryExW(wide(path).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {}
  ~Resources() {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  bool loaded() const { return module_ != nullptr; }
  std::string bytesOf(const wchar_t* name, const wchar_t* type) const {
    HRSRC found = FindResourceW(module_, name, type);
    if (found == nullptr) return std::string();
    auto* data = static_cast<const char*>(LockResource(LoadResource(module_, found)));
    return std::string(data, SizeofResource(module_, found));
  }

 private:
  HMODULE module_;
};

TEST(ProgramFiles, CarryTheIconInEverySize) {
  for (const Program& program : kPrograms) {
    SCOPED_TRACE(program.path);
    Resources resources(program.path);
    ASSERT_TRUE(resources.loaded());
    // The group: three words, then an entry of 14 bytes for each picture.
    std::string group = resources.bytesOf(MAKEINTRESOURCEW(101), MAKEINTRESOURCEW(14));
    ASSERT_GE(group.size(), 6u);
    auto word = [&group](size_t at) {
      return static_cast<unsigned>(static_cast<unsigned char>(group[at]) |
                                   static_cast<unsigned char>(group[at + 1]) << 8);
    };
    unsigned count = word(4);
    ASSERT_EQ(group.size(), 6u + 14u * count);
    std::vector<int> sizes;
    for (unsigned i = 0; i < count; ++i) {
      size_t entry = 6 + 14 * i;
      int size = static_cast<unsigned char>(group[entry]);
      if (size == 0) size = 256;
      sizes.push_back(size);
      std::string picture =
          resources.bytesOf(MAKEINTRESOURCEW(word(entry + 12)), MAKEINTRESOURCEW(3));
      std::string file =
          std::string(WL_ICONS) + "/" +
          (size == 64 ? "wordloom.png" : "wordloom-" + std::to_string(size) + ".png");
      EXPECT_EQ(picture, ScratchFolder::contentsOf(file))
          << size << " pixels: run app/icons/make_ico.py";
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 64, 128, 256}));
  }
}

TEST(ProgramFiles, CarryTheVersionAndTheirNames) {
  for (const Program& program : kPrograms) {
    SCOPED_TRACE(program.path);
    std::wstring path = wide(program.path);
    DWORD ignored = 0;
    std::vector<char> version(GetFileVersionInfoSizeW(path.c_str(), &ignored));
    ASSERT_FALSE(version.empty());
    ASSERT_TRUE(
        GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(version.size()), version.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(version.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(10, 1));  // 1.10
    EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(10, 1));

    auto text = [&](const std::wstring& name) {
      wchar_t* value = nullptr;
      UINT chars = 0;
      std::wstring key = L"\\StringFileInfo\\041104B0\\" + name;
      if (!VerQueryValueW(version.data(), key.c_str(), reinterpret_cast<void**>(&value), &chars)) {
        return std::wstring(L"(none)");
      }
      return std::wstring(value);
    };
    EXPECT_EQ(text(L"ProductName"), L"Wordloom");
    EXPECT_EQ(text(L"ProductVersion"), L"1.10");
    EXPECT_EQ(text(L"FileVersion"), L"1.10");
    EXPECT_EQ(text(L"CompanyName"), L"The Wordloom developers");
    EXPECT_EQ(text(L"FileDescription"), program.description);
    EXPECT_EQ(text(L"OriginalFilename"), std::wstring(program.name) + L".exe");
  }
}

// The window's manifest: version 6 of the common controls, aware of the
// system's DPI. The console program needs none.
TEST(ProgramFiles, TheWindowCarriesItsManifest) {
  Resources window(WL_WORDLOOM);
  ASSERT_TRUE(window.loaded());
  std::string manifest = window.bytesOf(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
  EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
            std::string::npos);
  EXPECT_NE(manifest.find(">true</dpiAware>"), std::string::npos);
}

}  // namespace

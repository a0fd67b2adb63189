// Windows only: the paths Windows users write (a drive letter, a UNC share,
// "\" and "/" mixed) through the script, its includes and the image; the
// devices NUL and CON, which are no script and no image; and an image that
// another program holds open when the next conversion replaces it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/compiler/conversion_checks.h"

namespace {

using namespace std::string_literals;

std::string cannotCreate(const std::string& name) {
  return cp932("書き込みﾌｧｲﾙ[") + name + cp932("]が作成できませんでした。");
}

std::string cannotRead(const std::string& name) {
  return "'" + name + "'" + cp932("が読み込めませんでした。");
}

// The full name of a path, as Windows spells it: drive letter, "\" only.
std::string fullName(const std::string& path) {
  char full[MAX_PATH * 4];
  DWORD n = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
  return n > 0 && n < sizeof full ? full : "";
}

std::string slashes(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

const char kMain[] = "1\n#include \"sub\\\\a.txt\"\n#include \"sub/b.txt\"\n";

void writeIncludes(const ScratchFolder& dir) {
  dir.write("sub/a.txt", "2\n");
  dir.write("sub/b.txt", "3\n");
}

TEST(WindowsPaths, DriveLetterAndMixedSeparators) {
  ScratchFolder dir;
  writeIncludes(dir);
  dir.write("main.txt", kMain);
  std::string folder = fullName(dir.path());
  ASSERT_EQ(folder.substr(1, 2), ":\\") << folder;
  for (const std::string& script :
       {folder + "main.txt", slashes(folder) + "main.txt", folder + "sub\\..\\main.txt"}) {
    SCOPED_TRACE(script);
    ConversionRecord run = runConversion(script);
    EXPECT_EQ(run.result, 1) << run.lastMessage();
    EXPECT_EQ(run.outputName, script.substr(0, script.size() - 3) + "bin");
    EXPECT_EQ(run.output, "\x00\x01\x00\x02\x00\x03"s);
  }
  EXPECT_EQ(dir.list(), (std::vector<std::string>{"main.bin", "main.txt", "sub"}));
}

// A share of this machine that names the scratch folder, ending in its
// separator: under Wine a folder of the prefix's dosdevices/unc, where Wine
// finds \\host\share; on Windows the drive's administrative share. Empty
// when there is none.
std::string uncFolderOf(const ScratchFolder& dir) {
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  bool wine = ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
  std::string folder = fullName(dir.path());
  if (!wine) {
    std::string share = "\\\\localhost\\" + folder.substr(0, 1) + "$" + folder.substr(2);
    return GetFileAttributesA(share.c_str()) != INVALID_FILE_ATTRIBUTES ? share : "";
  }
  const char* prefix = std::getenv("WINEPREFIX");
  if (prefix == nullptr) return "";
  std::string host = std::string(prefix) + "/dosdevices/unc/wlhost";
  std::string share = "wl-" + std::to_string(GetCurrentProcessId());
  std::error_code error;
  std::filesystem::create_directories(host + "/" + share, error);
  if (error) return "";
  return "\\\\wlhost\\" + share + "\\";
}

TEST(WindowsPaths, UncShare) {
  ScratchFolder dir;
  std::string share = uncFolderOf(dir);
  if (share.empty()) GTEST_SKIP() << "no share of this machine to write to";
  std::ofstream(share + "main.txt", std::ios::binary) << kMain;
  std::filesystem::create_directory(share + "sub");
  std::ofstream(share + "sub\\a.txt", std::ios::binary) << "2\n";
  std::ofstream(share + "sub\\b.txt", std::ios::binary) << "3\n";
  ConversionRecord run = runConversion(share + "main.txt");
  EXPECT_EQ(run.result, 1) << run.lastMessage();
  EXPECT_EQ(run.outputName, share + "main.bin");
  EXPECT_EQ(run.output, "\x00\x01\x00\x02\x00\x03"s);

  // An error inside an include names it by its UNC path.
  std::ofstream(share + "sub\\b.txt", std::ios::binary) << "3 3\n";
  run = runConversion(share + "main.txt");
  EXPECT_EQ(run.errorFile, share + "sub/b.txt");
  EXPECT_EQ(run.output, "\x00\x01\x00\x02\x00\x03"s);
  std::error_code ignored;
  std::filesystem::remove_all(share, ignored);
}

TEST(WindowsDevices, NulAndConAreNoScript) {
  for (const char* device : {"NUL", "CON", "nul"}) {
    SCOPED_TRACE(device);
    ConversionRecord run = runConversion(device);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.lastMessage(), cannotRead(device));
  }
}

// CON is no image; NUL, the null device, takes one and keeps nothing, in
// any folder.
TEST(WindowsDevices, ConIsNoImageAndNulKeepsNothing) {
  ScratchFolder dir;
  std::string script = dir.write("main.txt", "1\n");
  for (const std::string& output : {"CON"s, "con"s, dir.pathOf("CON")}) {
    SCOPED_TRACE(output);
    ConversionSetup setup;
    setup.outputPath = output;
    ConversionRecord run = runConversion(script, setup);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.lastMessage(), cannotCreate(output));
    EXPECT_EQ(run.noticeCount, 0);
  }
  for (const std::string& output : {"NUL"s, "nul"s, dir.pathOf("NUL")}) {
    SCOPED_TRACE(output);
    ConversionSetup setup;
    setup.outputPath = output;
    ConversionRecord run = runConversion(script, setup);
    EXPECT_EQ(run.result, 1);
    EXPECT_EQ(run.noticeCount, 1);
  }
  EXPECT_EQ(dir.list(), std::vector<std::string>{"main.txt"});
}

// A viewer holds the old image open. One that lets others write it (as the
// C runtime's fopen does) sees the new image; one that does not keeps the
// old image whole, and the conversion says the image could not be written.
TEST(WindowsHeldImage, ReplacedWhereTheReaderAllowsIt) {
  struct {
    DWORD share;
    bool replaced;
  } const cases[] = {
      {FILE_SHARE_READ | FILE_SHARE_WRITE, true},
      {FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, true},
      {FILE_SHARE_READ, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.share);
    ScratchFolder dir;
    std::string script = dir.write("main.txt", "1, 2, 3\n");
    ASSERT_EQ(runConversion(script).result, 1);
    HANDLE viewer = CreateFileA(dir.pathOf("main.bin").c_str(), GENERIC_READ, c.share, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(viewer, INVALID_HANDLE_VALUE);
    dir.write("main.txt", "7\n");
    ConversionRecord run = runConversion(script);
    char seen[16] = {};
    DWORD got = 0;
    ReadFile(viewer, seen, sizeof seen, &got, nullptr);
    CloseHandle(viewer);
    if (c.replaced) {
      EXPECT_EQ(run.result, 1) << run.lastMessage();
      EXPECT_EQ(run.output, "\x00\x07"s);
    } else {
      EXPECT_EQ(run.result, 0);
      EXPECT_EQ(run.lastMessage(), cannotCreate(dir.pathOf("main.bin")));
      EXPECT_EQ(run.output, "\x00\x01\x00\x02\x00\x03"s);
      EXPECT_EQ(std::string(seen, got), "\x00\x01\x00\x02\x00\x03"s);
    }
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"main.bin", "main.txt"}));
  }
}

}  // namespace

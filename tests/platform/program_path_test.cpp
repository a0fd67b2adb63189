// The program's own path, and the settings file's place: beside the
// program, unless its folder can't be written and holds no settings file.
#include "platform/program_path.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <string>

#include "tests/support/ordinary_user.h"
#include "tests/support/scratch_folder.h"

namespace {

// On Windows the path is the module's own, with its drive (the build's
// path is a Unix one, which Wine names on drive Z:).
TEST(ProgramPath, IsTheRunningExecutable) {
  std::string path;
  ASSERT_TRUE(programFilePath(path));
#ifdef _WIN32
  EXPECT_EQ(path.substr(1, 2), ":\\") << path;
  EXPECT_TRUE(std::filesystem::equivalent(path, WL_TEST_BINARY)) << path;
#else
  EXPECT_EQ(path, WL_TEST_BINARY);
#endif
}

// The same name however its separators are written: "/" and "\" both
// separate on Windows, and the settings file's place is given with "\".
std::string sameSeparators(std::string path) {
#ifdef _WIN32
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
#endif
  return path;
}

#ifdef _WIN32
// The fixture gives every test an application data folder of its own.
class SettingsFilePath : public ::testing::Test {
 protected:
  void SetUp() override { SetEnvironmentVariableA("APPDATA", folder.pathOf("appdata").c_str()); }
  void TearDown() override { SetEnvironmentVariableA("APPDATA", saved.c_str()); }

  std::string pathFor(const std::string& programDirectory, bool createFolder) {
    std::string path;
    EXPECT_TRUE(
        settingsFilePath(programDirectory.c_str(), "WLoom.ini", "wordloom", createFolder, path));
    return sameSeparators(path);
  }

  static std::string variable(const char* name) {
    char value[32768];
    DWORD n = GetEnvironmentVariableA(name, value, sizeof value);
    return n > 0 && n < sizeof value ? value : "";
  }

  ScratchFolder folder;
  std::string saved = variable("APPDATA");
};

TEST_F(SettingsFilePath, IsBesideAProgramWhoseFolderIsWritable) {
  std::string program = folder.makeFolder("bin");
  EXPECT_EQ(pathFor(program, true), sameSeparators(program + "WLoom.ini"));
  EXPECT_FALSE(ScratchFolder::exists(folder.pathOf("appdata")));
  EXPECT_EQ(folder.list("bin"), std::vector<std::string>{});  // no probe is left
}

TEST_F(SettingsFilePath, GoesToTheApplicationDataFolderForAMissingFolder) {
  std::string program = folder.pathOf("missing/");
  std::string expected = sameSeparators(folder.pathOf("appdata/wordloom/WLoom.ini"));
  EXPECT_EQ(pathFor(program, false), expected);
  EXPECT_FALSE(ScratchFolder::exists(folder.pathOf("appdata")));
  EXPECT_EQ(pathFor(program, true), expected);
  EXPECT_TRUE(std::filesystem::is_directory(folder.pathOf("appdata/wordloom")));
}

TEST_F(SettingsFilePath, ARelativeAppDataIsPassedForTheKnownFolder) {
  SetEnvironmentVariableA("APPDATA", "relative\\appdata");
  std::string path = pathFor(folder.pathOf("missing/"), false);
  EXPECT_EQ(path.substr(1, 2), ":\\") << path;
  EXPECT_EQ(path.find("relative"), std::string::npos) << path;
  EXPECT_EQ(path.substr(path.size() - 19), "\\wordloom\\WLoom.ini") << path;
}

TEST_F(SettingsFilePath, AFolderThatHoldsTheFileKeepsIt) {
  // A folder that can't be written is not a case under Wine, which keeps no
  // access rules of its own; a file beside the program is always used.
  std::string holding = folder.makeFolder("holding");
  folder.write("holding/WLoom.ini", "[s]\r\n");
  EXPECT_EQ(pathFor(holding, true), sameSeparators(holding + "WLoom.ini"));
  EXPECT_FALSE(ScratchFolder::exists(folder.pathOf("appdata")));
}
#else

// The fixture gives every test its own configuration folders.
class SettingsFilePath : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_CONFIG_HOME", folder.pathOf("xdg").c_str(), 1);
    setenv("HOME", folder.pathOf("home").c_str(), 1);
  }

  std::string pathFor(const std::string& programDirectory, bool createFolder) {
    std::string path;
    EXPECT_TRUE(
        settingsFilePath(programDirectory.c_str(), "WLoom.ini", "wordloom", createFolder, path));
    return path;
  }

  ScratchFolder folder;
};

TEST_F(SettingsFilePath, IsBesideAProgramWhoseFolderIsWritable) {
  std::string program = folder.makeFolder("bin");
  EXPECT_EQ(pathFor(program, true), program + "WLoom.ini");
  EXPECT_FALSE(ScratchFolder::exists(folder.pathOf("xdg")));
}

TEST_F(SettingsFilePath, GoesToTheConfigurationFolderForAMissingFolder) {
  std::string program = folder.pathOf("missing/");
  EXPECT_EQ(pathFor(program, false), folder.pathOf("xdg/wordloom/WLoom.ini"));
  EXPECT_FALSE(ScratchFolder::exists(folder.pathOf("xdg")));
  EXPECT_EQ(pathFor(program, true), folder.pathOf("xdg/wordloom/WLoom.ini"));
  struct stat st;
  ASSERT_EQ(stat(folder.pathOf("xdg/wordloom").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(SettingsFilePath, FallsBackToHomeWithoutAnAbsoluteXdgFolder) {
  std::string program = folder.pathOf("missing/");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(pathFor(program, true), folder.pathOf("home/.config/wordloom/WLoom.ini"));
  EXPECT_TRUE(ScratchFolder::exists(folder.pathOf("home/.config/wordloom")));
  setenv("XDG_CONFIG_HOME", "relative/xdg", 1);
  EXPECT_EQ(pathFor(program, false), folder.pathOf("home/.config/wordloom/WLoom.ini"));
}

TEST_F(SettingsFilePath, AReadOnlyFolderKeepsTheFileItHolds) {
  std::string empty = folder.makeFolder("empty");
  std::string holding = folder.makeFolder("holding");
  folder.write("holding/WLoom.ini", "[s]\r\n");
  folder.share();
  ASSERT_EQ(chmod(empty.c_str(), 0555), 0);
  ASSERT_EQ(chmod(holding.c_str(), 0555), 0);
  auto checks = [&] {
    EXPECT_EQ(pathFor(holding, true), holding + "WLoom.ini");
    EXPECT_FALSE(ScratchFolder::exists(folder.pathOf("xdg")));
    EXPECT_EQ(pathFor(empty, true), folder.pathOf("xdg/wordloom/WLoom.ini"));
    EXPECT_TRUE(ScratchFolder::exists(folder.pathOf("xdg/wordloom")));
  };
  EXPECT_AS_ORDINARY_USER(checks);
}

#endif

TEST_F(SettingsFilePath, AnEmptyDirectoryIsTheCurrentFolder) {
  std::string program = folder.makeFolder("cwd");
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(program);
  EXPECT_EQ(pathFor("", false), "WLoom.ini");
  std::filesystem::current_path(previous);
}

TEST_F(SettingsFilePath, ConvertsTheDirectoryToTheSystemsName) {
  // 表 (0x95 0x5C) holds a byte that looks like "\" but is no separator.
  std::string program = folder.makeFolder("\xE8\xA1\xA8");
  std::string cp932 = folder.path() + "\225\134\\";
  EXPECT_EQ(pathFor(cp932, false), sameSeparators(program + "WLoom.ini"));
}

}  // namespace

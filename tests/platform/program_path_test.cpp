// The program's own path, and the settings file's place: beside the
// program, unless its folder can't be written and holds no settings file.
#include "platform/program_path.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "tests/platform/scratch_folder.h"

namespace {

TEST(ProgramPath, IsTheRunningExecutable) {
  std::string path;
  ASSERT_TRUE(programFilePath(path));
  EXPECT_EQ(path, WL_TEST_BINARY);
}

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

TEST_F(SettingsFilePath, AnEmptyDirectoryIsTheCurrentFolder) {
  std::string program = folder.makeFolder("cwd");
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(chdir(program.c_str()), 0);
  EXPECT_EQ(pathFor("", false), "WLoom.ini");
  ASSERT_EQ(chdir(previous), 0);
}

TEST_F(SettingsFilePath, ConvertsTheDirectoryToTheSystemsName) {
  // 表 (0x95 0x5C) holds a byte that looks like "\" but is no separator.
  std::string program = folder.makeFolder("\xE8\xA1\xA8");
  std::string cp932 = folder.path() + "\225\134\\";
  EXPECT_EQ(pathFor(cp932, false), program + "WLoom.ini");
}

}  // namespace

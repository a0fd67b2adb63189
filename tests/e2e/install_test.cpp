// Installing: `cmake --install` of this build into a scratch prefix puts
// both programs in bin/, the desktop entry in share/applications/ and the
// icon in every size of the hicolor theme, and the installed programs run
// from there. The desktop entry is checked by desktop-file-validate too
// when it is installed.
#include <stdlib.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/cli/run_program.h"
#include "tests/support/scratch_folder.h"

namespace {

bool isExecutableFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IXUSR);
}

// Width and height from a PNG file's header; 0 x 0 when it is no PNG.
struct PngSize {
  uint32_t width = 0, height = 0;
};
PngSize pngSize(const std::string& bytes) {
  PngSize size;
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
      bytes.compare(12, 4, "IHDR") != 0) {
    return size;
  }
  auto word = [&](size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  size.width = word(16);
  size.height = word(20);
  return size;
}

std::string whichOnPath(const std::string& tool) {
  ProgramResult found = runProgram("/bin/sh", {"-c", "command -v " + tool});
  if (found.exitCode != 0) return "";
  return found.out.substr(0, found.out.find('\n'));
}

class Install : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    prefix_ = new ScratchFolder;
    installed_ = new ProgramResult(
        runProgram(WL_CMAKE, {"--install", WL_BUILD_DIR, "--prefix", prefix_->path()}));
  }
  static void TearDownTestSuite() {
    delete installed_;
    delete prefix_;
  }
  void SetUp() override {
    ASSERT_EQ(installed_->exitCode, 0) << installed_->out << installed_->err;
  }
  std::string at(const std::string& relative) const { return prefix_->pathOf(relative); }

  static ScratchFolder* prefix_;
  static ProgramResult* installed_;
};

ScratchFolder* Install::prefix_ = nullptr;
ProgramResult* Install::installed_ = nullptr;

TEST_F(Install, ProgramsGoToBin) {
  EXPECT_TRUE(isExecutableFile(at("bin/wordloom")));
  EXPECT_TRUE(isExecutableFile(at("bin/wordloomc")));
  EXPECT_TRUE(isExecutableFile(at("bin/wordloom-lsp")));
}

TEST_F(Install, DesktopEntryOpensTextFilesInTheWindow) {
  std::string entry = ScratchFolder::contentsOf(at("share/applications/wordloom.desktop"));
  ASSERT_FALSE(entry.empty());
  EXPECT_EQ(entry, ScratchFolder::contentsOf(WL_DESKTOP_ENTRY));
  EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);
  for (const char* line : {"Type=Application", "Name=Wordloom", "Exec=wordloom %f",
                           "Icon=wordloom", "Terminal=false", "Categories=Development;",
                           "MimeType=text/plain;"}) {
    EXPECT_NE(entry.find(std::string("\n") + line + "\n"), std::string::npos) << line;
  }
  std::string validator = whichOnPath("desktop-file-validate");
  if (validator.empty()) return;
  ProgramResult checked = runProgram(validator, {at("share/applications/wordloom.desktop")});
  EXPECT_EQ(checked.exitCode, 0) << checked.out << checked.err;
  EXPECT_EQ(checked.out + checked.err, "");
}

TEST_F(Install, IconInEverySizeOfTheTheme) {
  for (uint32_t size : {16u, 24u, 32u, 48u, 64u, 128u, 256u}) {
    std::string folder = std::to_string(size) + "x" + std::to_string(size);
    std::string icon = at("share/icons/hicolor/" + folder + "/apps/wordloom.png");
    PngSize png = pngSize(ScratchFolder::contentsOf(icon));
    EXPECT_EQ(png.width, size) << folder;
    EXPECT_EQ(png.height, size) << folder;
  }
}

// The installed programs need nothing of the build tree: wordloomc
// compiles a script, wordloom without a display says so and points to
// wordloomc, and wordloom-lsp says what it is.
TEST_F(Install, InstalledProgramsRun) {
  ScratchFolder work;
  std::string script = work.write("a.txt", "1, 2\r\n");
  ProgramResult compiled = runProgram(at("bin/wordloomc"), {script});
  EXPECT_EQ(compiled.exitCode, 0) << compiled.err;
  EXPECT_EQ(ScratchFolder::contentsOf(work.pathOf("a.bin")), std::string("\x00\x01\x00\x02", 4));
  ProgramResult server = runProgram(at("bin/wordloom-lsp"), {"--help"});
  EXPECT_EQ(server.exitCode, 0) << server.err;
  EXPECT_NE(server.out.find("The Wordloom language server."), std::string::npos) << server.out;

  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    unsetenv(variable);
  }
  ProgramResult window = runProgram(at("bin/wordloom"), {script});
  EXPECT_EQ(window.exitCode, 1);
  EXPECT_NE(window.err.find("wordloomc"), std::string::npos) << window.err;
}

}  // namespace

// The overlay: texts that FileHandle reads in place of files, by any name
// of the file, until they are taken away; the disk's own rules stay for
// every other file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/file_overlay.h"
#include "tests/support/scratch_folder.h"

namespace {

// What reading name gives: its bytes, or "(none)" when it can't be opened.
std::string readThrough(const std::string& name) {
  FileHandle file;
  if (!file.openRead(name.c_str())) return "(none)";
  std::string bytes(static_cast<size_t>(file.size()), '\0');
  int32_t n = file.read(&bytes[0], static_cast<int32_t>(bytes.size()) + 8);
  bytes.resize(static_cast<size_t>(n));
  return bytes;
}

class Overlay : public testing::Test {
 protected:
  ~Overlay() override { clearOverlay(); }
  ScratchFolder dir_;
};

TEST_F(Overlay, StandsInForTheFileByAnyOfItsNames) {
  std::string script = dir_.write("sub/s.txt", "on the disk");
  dir_.write("other.txt", "other");
  ASSERT_TRUE(overlayFile(script.c_str(), "in the editor"));
  EXPECT_EQ(readThrough(script), "in the editor");
  EXPECT_EQ(readThrough(dir_.pathOf("sub/./s.txt")), "in the editor");
  EXPECT_EQ(readThrough(dir_.pathOf("sub/../sub/s.txt")), "in the editor");
#ifdef _WIN32
  EXPECT_EQ(readThrough(dir_.pathOf("SUB\\S.TXT")), "in the editor");
#else
  std::filesystem::create_symlink(script, dir_.pathOf("link.txt"));
  EXPECT_EQ(readThrough(dir_.pathOf("link.txt")), "in the editor");
#endif
  EXPECT_EQ(readThrough(dir_.pathOf("other.txt")), "other");

  // A text the disk does not have yet, an empty one, a text replaced.
  std::string unsaved = dir_.pathOf("new.txt");
  ASSERT_TRUE(overlayFile(unsaved.c_str(), ""));
  EXPECT_EQ(readThrough(unsaved), "");
  ASSERT_TRUE(overlayFile(unsaved.c_str(), "typed"));
  EXPECT_EQ(readThrough(unsaved), "typed");

  EXPECT_TRUE(removeOverlayFile(script.c_str()));
  EXPECT_FALSE(removeOverlayFile(script.c_str()));
  EXPECT_EQ(readThrough(script), "on the disk");
  EXPECT_TRUE(removeOverlayFile(unsaved.c_str()));
  EXPECT_EQ(readThrough(unsaved), "(none)");
  EXPECT_FALSE(overlayFile("", "x"));
}

// With the overlay in use, the files it does not hold are read as before:
// a folder and a missing file are still refused.
TEST_F(Overlay, LeavesTheDisksRulesToOtherFiles) {
  ASSERT_TRUE(overlayFile(dir_.pathOf("held.txt").c_str(), "held"));
  EXPECT_EQ(readThrough(dir_.path()), "(none)");
  EXPECT_EQ(readThrough(dir_.pathOf("missing.txt")), "(none)");
  FileHandle file;
  EXPECT_TRUE(file.openRead(dir_.pathOf("held.txt").c_str()));
  EXPECT_TRUE(file.isOpen());
  file.close();
  EXPECT_FALSE(file.isOpen());
  EXPECT_EQ(file.size(), -1);
}

}  // namespace

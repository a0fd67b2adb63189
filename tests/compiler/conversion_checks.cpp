/*
 * Runs a set of script files through the conversion in a fresh scratch folder and checks
 * everything it leaves: result, messages, notice, Edit button, last error and folder contents.
 * Both checks compare the folder's top-level names with those of the input files, so a leftover
 * file fails the case. The fatal assertions return from the check early, because later lines
 * depend on what they establish.
 */
#include "tests/compiler/conversion_checks.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// "sub/a.txt" gives "sub"; without a slash, find returns npos and substr keeps the whole name. The
// set merges files that share a folder.
std::set<std::string> topLevelNames(const std::vector<ScriptFile>& files) {
  std::set<std::string> names;
  for (const ScriptFile& file : files) names.insert(file.name.substr(0, file.name.find('/')));
  return names;
}

std::set<std::string> present(const ScratchFolder& dir) {
  std::vector<std::string> names = dir.list();
  return std::set<std::string>(names.begin(), names.end());
}

}  // namespace

// The image is compared as given, so for a nonzero type the caller must pass bytes already in
// little-endian order.
void expectImage(const std::vector<ScriptFile>& files, const std::string& image, int32_t type) {
  SCOPED_TRACE(type == 0 ? "big-endian" : "little-endian");
  ScratchFolder dir;
  ConversionSetup setup;
  setup.type = type;
  ConversionRecord run = convertFiles(dir, files, setup);
  ASSERT_FALSE(run.compileError) << "error " << run.errorCode << " at " << run.errorFile << " ("
                                 << run.errorLine << ")";
  EXPECT_EQ(run.result, 1);
  ASSERT_TRUE(run.output.has_value()) << "no image";
  EXPECT_EQ(run.output->size(), image.size());
  if (image.size() <= 64) {
    EXPECT_EQ(hexBytes(*run.output), hexBytes(image));
  } else {
    EXPECT_TRUE(*run.output == image) << "the image differs";
  }
  EXPECT_EQ(run.messages, (std::vector<std::string>{cp932("ｺﾝﾊﾞｰﾄ中..."), ""}));
  EXPECT_EQ(run.noticeCount, 1);
  EXPECT_TRUE(run.editCalls.empty());
  EXPECT_EQ(run.lastErrorFile, run.scriptPath);
  EXPECT_EQ(run.lastErrorLine, 0);
  std::set<std::string> expected = topLevelNames(files);
  expected.insert("main.bin");
  EXPECT_EQ(present(dir), expected);
}

void expectError(const std::vector<ScriptFile>& files, ErrorCode code, int32_t line,
                 const std::string& file, const std::string& messageUtf8) {
  ScratchFolder dir;
  ConversionRecord run = convertFiles(dir, files);
  std::string path = dir.pathOf(file);
  EXPECT_EQ(run.result, 0);
  ASSERT_TRUE(run.compileError) << "no compile error; last message: " << run.lastMessage();
  EXPECT_EQ(run.errorCode, code);
  EXPECT_EQ(run.errorLine, line);
  EXPECT_EQ(run.errorFile, path);
  std::string where = path + " (" + std::to_string(line) + "):";
  // Must be fatal: the lines below index both messages.
  ASSERT_EQ(run.messages.size(), 2u);
  EXPECT_EQ(run.messages[0], cp932("ｺﾝﾊﾞｰﾄ中..."));
  if (messageUtf8.empty()) {
    EXPECT_EQ(run.messages[1].substr(0, where.size()), where);
  } else {
    EXPECT_EQ(run.messages[1], where + cp932(messageUtf8));
  }
  EXPECT_EQ(run.noticeCount, 0);
  EXPECT_EQ(run.editCalls, std::vector<bool>{true});
  EXPECT_EQ(run.lastErrorFile, path);
  EXPECT_EQ(run.lastErrorLine, line);
  EXPECT_FALSE(run.output.has_value());
  EXPECT_EQ(present(dir), topLevelNames(files));
}

// High byte first: words(2, 0x0102) gives 01 02 01 02, and n of 0 an empty string.
std::string words(size_t n, uint16_t value) {
  std::string bytes;
  bytes.reserve(2 * n);
  for (size_t i = 0; i < n; ++i) {
    bytes += static_cast<char>(value >> 8);
    bytes += static_cast<char>(value & 0xFF);
  }
  return bytes;
}

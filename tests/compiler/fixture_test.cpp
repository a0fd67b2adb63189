// Runs every script fixture below fixtures/ through the real driver.
//
// Each fixture is converted twice, once with its lines ended by LF as
// committed and once by CR LF, and both must give the same image or the
// same error at the same line. Besides the fixture's own expectation every
// run checks what the driver shows: the messages in order, the notice, the
// Edit button, the last error's location, and that nothing but the image
// (and on failure not even that) is left beside the scripts.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

#include "tests/compiler/fixture.h"

namespace {

const std::string kFixtureFolder = WL_FIXTURE_DIR;

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string withCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::set<std::string> topLevelNames(const std::vector<ScriptFile>& files) {
  std::set<std::string> names;
  for (const ScriptFile& file : files) names.insert(file.name.substr(0, file.name.find('/')));
  return names;
}

void checkImage(const std::vector<ScriptFile>& files, int32_t type,
                const std::string& image) {
  SCOPED_TRACE(type == 0 ? "big-endian" : "little-endian");
  ScratchDir dir;
  ConversionSetup setup;
  setup.type = type;
  ConversionRecord run = convertFiles(dir, files, setup);
  ASSERT_FALSE(run.compileError) << "error " << run.errorCode << " at " << run.errorFile << " ("
                                 << run.errorLine << ")";
  EXPECT_EQ(run.result, 1);
  ASSERT_TRUE(run.output.has_value());
  EXPECT_EQ(hexBytes(*run.output), hexBytes(image));
  EXPECT_EQ(run.messages, (std::vector<std::string>{cp932("ｺﾝﾊﾞｰﾄ中..."), ""}));
  EXPECT_EQ(run.noticeCount, 1);
  EXPECT_TRUE(run.editCalls.empty());
  EXPECT_EQ(run.lastErrorFile, run.scriptPath);
  EXPECT_EQ(run.lastErrorLine, 0);
  std::set<std::string> expected = topLevelNames(files);
  expected.insert("main.bin");
  std::vector<std::string> present = dir.list();
  EXPECT_EQ(std::set<std::string>(present.begin(), present.end()), expected);
}

void checkError(const Fixture& fixture, const std::vector<ScriptFile>& files) {
  const ExpectedError& error = *fixture.error;
  ScratchDir dir;
  ConversionRecord run = convertFiles(dir, files);
  std::string file = dir.pathOf(error.file);
  EXPECT_EQ(run.result, 0);
  ASSERT_TRUE(run.compileError);
  EXPECT_EQ(run.errorCode, error.code);
  EXPECT_EQ(run.errorLine, error.line);
  EXPECT_EQ(run.errorFile, file);
  std::string shown = file + " (" + std::to_string(error.line) + "):" + cp932(error.message);
  EXPECT_EQ(run.messages, (std::vector<std::string>{cp932("ｺﾝﾊﾞｰﾄ中..."), shown}));
  EXPECT_EQ(run.noticeCount, 0);
  EXPECT_EQ(run.editCalls, std::vector<bool>{true});
  EXPECT_EQ(run.lastErrorFile, file);
  EXPECT_EQ(run.lastErrorLine, error.line);
  EXPECT_FALSE(run.output.has_value());
  std::vector<std::string> present = dir.list();
  EXPECT_EQ(std::set<std::string>(present.begin(), present.end()), topLevelNames(files));
}

class FixtureTest : public testing::TestWithParam<std::string> {};

TEST_P(FixtureTest, Converts) {
  Fixture fixture = parseFixture(GetParam(), readText(kFixtureFolder + "/" + GetParam()));
  for (bool crlf : {false, true}) {
    SCOPED_TRACE(crlf ? "CR LF line ends" : "LF line ends");
    std::vector<ScriptFile> files = fixture.files;
    if (crlf) {
      for (ScriptFile& file : files) file.bytes = withCrLf(file.bytes);
    }
    if (fixture.error) checkError(fixture, files);
    if (fixture.imageBig) checkImage(files, 0, *fixture.imageBig);
    if (fixture.imageLittle) checkImage(files, 1, *fixture.imageLittle);
  }
}

std::string testName(const testing::TestParamInfo<std::string>& info) {
  std::string name = info.param.substr(0, info.param.rfind('.'));
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FixtureTest, testing::ValuesIn(findFixtures(kFixtureFolder)),
                         testName);

}  // namespace

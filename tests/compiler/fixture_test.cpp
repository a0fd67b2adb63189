// Runs every script fixture below fixtures/ through the real driver.
//
// Each fixture is converted twice, once with its lines ended by LF as
// committed and once by CR LF, and both must give the same image or the
// same error at the same line, with everything the driver shows besides
// (conversion_checks.h).
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>

#include "tests/compiler/conversion_checks.h"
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

class FixtureTest : public testing::TestWithParam<std::string> {};

TEST_P(FixtureTest, Converts) {
  Fixture fixture = parseFixture(GetParam(), readText(kFixtureFolder + "/" + GetParam()));
  for (bool crlf : {false, true}) {
    SCOPED_TRACE(crlf ? "CR LF line ends" : "LF line ends");
    std::vector<ScriptFile> files = fixture.files;
    if (crlf) {
      for (ScriptFile& file : files) file.bytes = withCrLf(file.bytes);
    }
    if (fixture.error) {
      const ExpectedError& e = *fixture.error;
      expectError(files, e.code, e.line, e.file, e.message);
    }
    if (fixture.imageBig) expectImage(files, *fixture.imageBig, 0);
    if (fixture.imageLittle) expectImage(files, *fixture.imageLittle, 1);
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

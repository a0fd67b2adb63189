// Replays every input a fuzzer found a fault with (fuzz/regressions/
// <target>/), and every seed (fuzz/corpus/<target>/), through the fuzzer's
// own check, built with the ordinary compiler: what was fixed stays fixed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz/conversion_check.h"
#include "fuzz/editor_command_check.h"
#include "fuzz/lsp_check.h"
#include "fuzz/settings_check.h"
#include "tests/fuzz/fault_support.h"

namespace {

enum class Target { kConversion, kSettings, kEditorCommand, kLanguageServer };

// One file to replay: name becomes part of the gtest test name, path is where the bytes are read,
// and target picks the check.
struct KeptInput {
  std::string name;
  std::string path;
  Target target;
};

// gtest finds this overload by argument-dependent lookup and prints the path for a parameter, not
// a dump of the object's bytes.
void PrintTo(const KeptInput& input, std::ostream* os) { *os << input.path; }

std::vector<KeptInput> keptInputs() {
  const struct {
    const char* folder;
    Target target;
  } targets[] = {{"conversion", Target::kConversion},
                 {"settings", Target::kSettings},
                 {"editor_command", Target::kEditorCommand},
                 {"lsp", Target::kLanguageServer}};
  std::vector<KeptInput> inputs;
  for (const char* kind : {"regressions", "corpus"}) {
    for (const auto& target : targets) {
      std::string folder = std::string(WORDLOOM_FUZZ_DIR) + "/" + kind + "/" + target.folder;
      for (const std::string& name : listFolder(folder)) {
        std::string testName = std::string(kind) + "_" + target.folder + "_" + name;
        // gtest accepts only letters, digits and underscores in a parameter name, so "crash-1.bin"
        // under regressions/lsp becomes "regressions_lsp_crash_1_bin". Names must also be unique:
        // two files in one folder have to differ in more than punctuation, as "a-b" and "a.b" both
        // end in "a_b".
        std::replace_if(
            testName.begin(), testName.end(), [](char c) { return !std::isalnum(c); }, '_');
        inputs.push_back({testName, folder + "/" + name, target.target});
      }
    }
  }
  return inputs;
}

class KeptInputTest : public ::testing::TestWithParam<KeptInput> {};

TEST_P(KeptInputTest, KeepsEveryPropertyTheFuzzerChecks) {
  std::string bytes = readFile(GetParam().path);
  const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes.data());
  std::string failed;
  if (GetParam().target == Target::kEditorCommand) {
    failed = checkEditorCommand(data, bytes.size());
  } else if (GetParam().target == Target::kLanguageServer) {
    failed = checkLanguageServer(data, bytes.size());
  } else {
    // Only the conversion and settings checks work in a folder. Each test makes its own, so no
    // input sees files left by another, and it lives until the check has returned.
    ScratchFolder work;
    failed = GetParam().target == Target::kConversion
                 ? checkConversion(data, bytes.size(), folderPath(work))
                 : checkSettingsRoundTrip(data, bytes.size(), folderPath(work));
  }
  // The checks return an empty string when every property held; otherwise the returned text
  // appears in the failure.
  EXPECT_EQ(failed, "");
}

INSTANTIATE_TEST_SUITE_P(Fuzz, KeptInputTest, ::testing::ValuesIn(keptInputs()),
                         [](const ::testing::TestParamInfo<KeptInput>& info) {
                           return info.param.name;
                         });

}  // namespace

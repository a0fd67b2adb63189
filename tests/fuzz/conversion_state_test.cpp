// Conversion state: every conversion starts from empty tables. Many scripts,
// good and bad, run one after another through this one process, and each
// result is compared with that of a fresh wordloomc process: the same
// verdict, the same message, the same image. The order is chosen so that
// what a failed script leaves behind (defines, labels, backpatches, open
// includes, an overflow, a cut line, replacement marks, the evaluator's
// stacks, a comment left open) would change the script after it.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fuzz/conversion_check.h"
#include "tests/fuzz/fault_support.h"

namespace {

using Script = std::pair<std::string, std::string>;  // name, input (parts as the fuzzer's)

std::vector<Script> stateScripts() {
  std::string longLine = "1" + std::string(1100, ' ') + "\n";
  return {
      {"define_and_label_then_error", "#define X 5\n@L\n1 2\n"},
      {"define_must_be_gone", "X\n@X\n"},
      {"label_must_be_gone", "@L L\n"},
      {"forward_reference_never_defined", "1, later, 2\n"},
      {"patch_must_be_gone", "3\n"},
      {"error_two_includes_deep", "1\n#include \"a.txt\"\n%%file\n2\n#include \"b.txt\"\n%%file\n3 4\n"},
      {"includes_from_depth_zero", "#include \"a.txt\"\n5\n%%file\n6\n"},
      {"overflow", "#offset 0x10000\n1\n"},
      {"after_overflow", "1\n"},
      {"cut_line", longLine + "2\n"},
      {"after_cut_line", "3\n"},
      {"recursive_define", "#define R R\nR\n"},
      {"defines_after_recursion", "#define A 1\n#define B A+A\nB, B\n"},
      {"broken_expression", "((((1 +\n"},
      {"expression_after_broken_one", "(2) * 3\n"},
      {"open_comment", "1 /* never closed\n"},
      {"after_open_comment", "4 */ 5\n"},
      {"param_count", "param3(1, 2)\n"},
      {"param_after", "param2(1, 2)\n"},
      {"reserved_words_after_data", "0xFFFF, 0xFFFF, 0xFFFF\n"},
      {"reserved_words_resolved", "f, f\n@f\n"},
      {"empty", ""},
      // A long last line, then a file whose first byte is a NUL: no line
      // at all, so the reader's line must stay the one it holds.
      {"long_last_line", "1," + std::string(500, ' ') + "2\n"},
      {"nul_first", std::string("\0\0\x05/*x3", 7)},
  };
}

std::vector<Script> allScripts() {
  std::vector<Script> scripts;
  std::vector<Script> state = stateScripts();
  std::string seeds = std::string(WORDLOOM_FUZZ_DIR) + "/corpus/conversion";
  size_t s = 0;
  // The seeds of the conversion fuzzer, each after one of the state scripts.
  for (const std::string& name : listFolder(seeds)) {
    if (s < state.size()) scripts.push_back(state[s++]);
    scripts.push_back({"seed_" + name, readFile(seeds + "/" + name)});
  }
  while (s < state.size()) scripts.push_back(state[s++]);
  return scripts;
}

TEST(ConversionState, OneProcessGivesWhatAFreshProcessGivesForEveryScript) {
  ScratchFolder work;
  std::vector<Script> scripts = allScripts();
  ASSERT_GT(scripts.size(), stateScripts().size());
  int index = 0;
  for (const Script& script : scripts) {
    SCOPED_TRACE(script.first);
    std::string folder = work.pathOf(std::to_string(index++));
    ASSERT_TRUE(::mkdir(folder.c_str(), 0755) == 0);
    const std::string& bytes = script.second;
    ASSERT_TRUE(
        writeInputFiles(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), folder));
    const std::string main = folder + "/main.txt";
    const std::string output = folder + "/main.bin";

    InProcessResult here = convertHere(main);
    std::string hereImage = readFile(output);
    ::unlink(output.c_str());
    ChildResult fresh = runWordloomc({"-w", main});
    std::string freshImage = readFile(output);

    ASSERT_EQ(fresh.signal, 0);
    EXPECT_EQ(here.result == 1, fresh.exitCode == 0) << here.message << " / " << fresh.errors;
    // wordloomc's first line is the message box's; the detail and a hint
    // may follow it.
    std::string firstLine = fresh.errors.substr(0, fresh.errors.find('\n') + 1);
    EXPECT_EQ(here.message.empty() ? "" : here.message + "\n", firstLine);
    EXPECT_EQ(hereImage, freshImage);
  }
}

}  // namespace

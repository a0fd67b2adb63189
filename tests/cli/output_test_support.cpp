/*
 * Runs wordloomc and outside tools for the output tests and reports tool trouble as test failures.
 * The locale variants differ just in the LANG they hand to runInLocale. Tools are looked up on
 * PATH first, then run with their exit code checked.
 */
#include "tests/cli/output_test_support.h"

#include <gtest/gtest.h>

namespace {

ProgramResult runInLocale(const std::vector<std::string>& arguments, const std::string& directory,
                          const std::string& lang) {
  ProgramSetup setup;
  setup.directory = directory;
  // Empty values unset the LC_ variables, which would otherwise override LANG.
  setup.environment = {{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LC_CTYPE", ""}, {"LANG", lang}};
  return runProgram(WORDLOOMC, arguments, setup);
}

}  // namespace

// In a Japanese locale: the messages are the window's.
ProgramResult runWordloomc(const std::vector<std::string>& arguments,
                           const std::string& directory) {
  return runInLocale(arguments, directory, "ja_JP.UTF-8");
}

ProgramResult runWordloomcInEnglish(const std::vector<std::string>& arguments,
                                    const std::string& directory) {
  return runInLocale(arguments, directory, "en_GB.UTF-8");
}

ProgramResult runTool(const std::string& name, const std::vector<std::string>& arguments,
                      const std::string& directory) {
  std::string path = findProgram(name);
  if (path.empty()) {
    ADD_FAILURE() << name << " is not installed (tools/deps.sh test installs it)";
    return ProgramResult{};
  }
  ProgramResult r = runProgram(path, arguments, directory);
  // Not fatal: the caller still gets the result of a failed tool.
  EXPECT_EQ(r.exitCode, 0) << name << ": " << r.err;
  return r;
}

std::string highByteFirst(const std::string& image, bool bigEndian) {
  std::string words = image;
  if (!bigEndian) {
    // Bytes 34 12 become 12 34; an odd last byte stays put.
    for (size_t i = 0; i + 1 < words.size(); i += 2) std::swap(words[i], words[i + 1]);
  }
  return words;
}

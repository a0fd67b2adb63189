// What the tests of wordloomc's extra outputs share: running wordloomc and
// the Debian tools they check its files with.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/run_program.h"
#include "tests/cli/written_text.h"

// The built wordloomc, run in directory, in a Japanese locale (the
// window's messages).
ProgramResult runWordloomc(const std::vector<std::string>& arguments, const std::string& directory);
// The same in an English locale.
ProgramResult runWordloomcInEnglish(const std::vector<std::string>& arguments,
                                    const std::string& directory);

// The Debian tools that read wordloomc's files back (srec_cat, objcopy, a C
// compiler, make, Ninja) are Linux programs, which a test under Wine can't
// run: there a test skips itself, with the reason, where it would need one.
// What it checked before then (golden files, say) has been checked.
#ifdef _WIN32
#define SKIP_WITHOUT_LINUX_TOOLS(what) GTEST_SKIP() << what << ": a Linux tool, not run under Wine"
#else
#define SKIP_WITHOUT_LINUX_TOOLS(what) static_cast<void>(0)
#endif

// A tool from PATH; the test fails, naming it, when it isn't installed
// (tools/deps.sh test installs every one).
ProgramResult runTool(const std::string& name, const std::vector<std::string>& arguments,
                      const std::string& directory);

// A path as wordloomc makes it absolute, which is how messages name the
// script and the files beside it: on Windows every separator "\\".
inline std::string absoluteSpelling(std::string path) {
#ifdef _WIN32
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
#endif
  return path;
}

// The image's words as a word-wide memory holds them, each high byte first.
std::string highByteFirst(const std::string& image, bool bigEndian);

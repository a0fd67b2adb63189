// What the tests of wordloomc's extra outputs share: running wordloomc and
// the Debian tools they check its files with.
#pragma once
#include <string>
#include <vector>

#include "tests/cli/run_program.h"

// The built wordloomc, run in directory, in a Japanese locale (the
// window's messages).
ProgramResult runWordloomc(const std::vector<std::string>& arguments, const std::string& directory);

// A tool from PATH; the test fails, naming it, when it isn't installed
// (tools/deps.sh test installs every one).
ProgramResult runTool(const std::string& name, const std::vector<std::string>& arguments,
                      const std::string& directory);

// The image's words as a word-wide memory holds them, each high byte first.
std::string highByteFirst(const std::string& image, bool bigEndian);

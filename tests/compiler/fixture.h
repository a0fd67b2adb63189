// Script fixtures: scripts that carry their expectation in comments of the
// language itself, after the habit of clox's test files.
//
//   ; expect: 00 01 00 02        the image with TYPE 0 (big-endian)
//   ; expect-le: 01 00 02 00     the image with TYPE 1 (little-endian)
//   ; error: 20 line 3: MESSAGE  the first error, in the main script
//   ; error: 18 line 1 in a.txt: MESSAGE
//                                the same, in another file of the fixture
//   ; file: a.txt                the lines below, up to the next "; file:",
//                                are the file a.txt beside the main script
//
// Bytes are two hex digits each; "00*6" stands for six of them, and
// several expect lines are joined. The main script, main.txt, is every line
// above the first "; file:" marker; each file's lines count from 1 after
// its marker. MESSAGE is the readable (UTF-8) text of the error's message.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/conversion_harness.h"

struct ExpectedError {
  ErrorCode code = ERR_NONE;
  int32_t line = 0;
  std::string file;     // relative to the fixture's directory
  std::string message;  // UTF-8
};

struct Fixture {
  std::string name;                      // path below the fixture folder
  std::vector<ScriptFile> files;         // main.txt first; lines end in LF
  std::optional<std::string> imageBig;
  std::optional<std::string> imageLittle;
  std::optional<ExpectedError> error;
};

// Reads one fixture file; throws with the reason when it is malformed.
Fixture parseFixture(const std::string& name, const std::string& text);

// Every *.wl file below folder, sorted by name.
std::vector<std::string> findFixtures(const std::string& folder);

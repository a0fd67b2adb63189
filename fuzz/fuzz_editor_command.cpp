// Fuzz target: the editor's command line, as it is built from the settings
// and cut into words (see editor_command_check.h). Nothing is started.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/editor_command_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string failed = checkEditorCommand(data, size);
  if (!failed.empty()) {
    std::fprintf(stderr, "fuzz_editor_command: %s\n", failed.c_str());
    std::abort();
  }
  return 0;
}

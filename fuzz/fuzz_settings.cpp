// Fuzz target: the settings file through the settings store, load, change,
// save, load again (see settings_check.h for the input's form and for what
// is checked). A property that fails aborts with its description.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/conversion_check.h"
#include "fuzz/settings_check.h"

namespace {

std::string workFolder;

void removeFolderAtExit() { removeWorkFolder(workFolder); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  workFolder = makeWorkFolder("wl-fuzz-settings");
  if (workFolder.empty()) {
    std::fprintf(stderr, "fuzz_settings: cannot make a work folder\n");
    std::abort();
  }
  std::atexit(removeFolderAtExit);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string failed = checkSettingsRoundTrip(data, size, workFolder);
  if (!failed.empty()) {
    std::fprintf(stderr, "fuzz_settings: %s\n", failed.c_str());
    std::abort();
  }
  return 0;
}

// Fuzz target: the whole conversion, through the real driver, on a script
// and the files it includes (see conversion_check.h for the input's form and
// for what is checked). A property that fails aborts with its description,
// so libFuzzer keeps the input.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/conversion_check.h"

namespace {

std::string workFolder;

void removeFolderAtExit() { removeWorkFolder(workFolder); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  workFolder = makeWorkFolder("wl-fuzz");
  if (workFolder.empty()) {
    std::fprintf(stderr, "fuzz_conversion: cannot make a work folder\n");
    std::abort();
  }
  std::atexit(removeFolderAtExit);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string failed = checkConversion(data, size, workFolder);
  if (!failed.empty()) {
    std::fprintf(stderr, "fuzz_conversion: %s\n", failed.c_str());
    std::abort();
  }
  return 0;
}

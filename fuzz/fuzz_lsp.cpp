// Fuzz target: the language server's framing, dispatch and documents, and
// its document store against a model of the editor's text (see
// lsp_check.h for the input's two readings and what is checked). A
// property that fails aborts with its description.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/lsp_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string failed = checkLanguageServer(data, size);
  if (!failed.empty()) {
    std::fprintf(stderr, "fuzz_lsp: %s\n", failed.c_str());
    std::abort();
  }
  return 0;
}

// wordloom: the window. Opens the one main window, on the script named by
// the first argument or else on the one of the last run, and runs until
// the window is closed.
//
// Without a display there is no window to open: the program says so and
// ends with status 1, so that a caller can fall back to wordloomc.
#include <cstdio>

#include "app/main_window.h"
#include "app/settings_store.h"
#include "app/startup.h"
#include "platform/ui_application.h"

int main(int argc, char** argv) {
  char reason[256];
  if (!startUi(argc, argv, reason, sizeof reason)) {
    std::fprintf(stderr, "wordloom: %s; wordloomc SCRIPT compiles a script without one\n",
                 reason);
    return 1;
  }
  // The toolkit has taken its own options out of argv by now.
  commandLineArgument = argc > 1 ? argv[1] : nullptr;
  setupProgramDirectory();
  loadSettings();

  int32_t code = 0;
  if (openMainWindow()) {
    code = runMessageLoop();
    closeMainWindow();
  }
  stopUi();
  return code;
}

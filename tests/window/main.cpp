// The window tests' main: the user-interface session opens as the
// program's does, on the offscreen platform, with the screen that
// WL_TEST_SCREEN describes (a platform configuration file; the platform's
// default screen of 800 x 800 pixels when it is empty).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/ui_application.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  std::string platform = "offscreen";
  if (WL_TEST_SCREEN[0] != '\0') platform += std::string(":configfile=") + WL_TEST_SCREEN;
  setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
  char reason[256];
  if (!startUi(argc, argv, reason, sizeof reason)) {
    std::fprintf(stderr, "%s\n", reason);
    return 1;
  }
  int result = RUN_ALL_TESTS();
  stopUi();
  return result;
}

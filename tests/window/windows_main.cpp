// The Windows window tests' main: the user-interface session opens as the
// program's does.
#include <gtest/gtest.h>

#include "platform/ui_application.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  char reason[256];
  if (!startUi(argc, argv, reason, sizeof reason)) return 1;
  int result = RUN_ALL_TESTS();
  stopUi();
  return result;
}

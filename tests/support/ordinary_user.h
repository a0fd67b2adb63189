// Checks that run as an ordinary user, for tests of read-only files and
// folders.
//
// Such tests must not run as root, who may write anything:
// EXPECT_AS_ORDINARY_USER runs its checks in a child process (gtest's
// death-test fork) that first gives up root for the "nobody" user, and
// passes when every check in the child held. ScratchFolder::share() hands
// a folder to that user beforehand. (POSIX only: Windows has no such user
// to become.)
#pragma once
#ifndef _WIN32
#include <grp.h>
#include <unistd.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/scratch_folder.h"

// The child of EXPECT_AS_ORDINARY_USER: it gives up root, runs the checks,
// writes every failed one to standard error (which the parent shows when
// the child fails) and exits with 1 when any failed.
template <typename Checks>
void runAsOrdinaryUser(Checks checks) {
  if (geteuid() == 0 &&
      (setgroups(0, nullptr) != 0 || setgid(kOrdinaryUser) != 0 || setuid(kOrdinaryUser) != 0)) {
    std::fprintf(stderr, "cannot become the ordinary user\n");
    _exit(2);
  }
  ::testing::TestPartResultArray results;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    checks();
  }
  int failed = 0;
  for (int i = 0; i < results.size(); ++i) {
    const ::testing::TestPartResult& result = results.GetTestPartResult(i);
    if (!result.failed()) continue;
    ++failed;
    std::fprintf(stderr, "%s:%d: %s\n", result.file_name() ? result.file_name() : "?",
                 result.line_number(), result.summary());
  }
  std::fflush(nullptr);
  _exit(failed > 0 ? 1 : 0);
}

// checks: a callable holding the checks to run without root.
#define EXPECT_AS_ORDINARY_USER(checks) \
  EXPECT_EXIT(runAsOrdinaryUser(checks), ::testing::ExitedWithCode(0), "")
#endif

// Reading what record_args wrote. The program runs detached, so the test
// can't wait for it; it polls for the record with a generous bound instead,
// which only a program that never started reaches.
#pragma once
#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/scratch_folder.h"

struct Record {
  bool found = false;
  std::string session;            // "session-leader" or "in-caller-session"
  std::vector<std::string> argv;  // argv[0] first
};

inline Record waitForRecord(const std::string& path) {
  Record record;
  for (int i = 0; i < 2000 && !ScratchFolder::exists(path); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!ScratchFolder::exists(path)) return record;
  record.found = true;
  std::string bytes = ScratchFolder::contentsOf(path);
  std::vector<std::string> items;
  size_t start = 0;
  for (size_t nul = bytes.find('\0'); nul != std::string::npos; nul = bytes.find('\0', start)) {
    items.push_back(bytes.substr(start, nul - start));
    start = nul + 1;
  }
  if (!items.empty()) {
    record.session = items.front();
    record.argv.assign(items.begin() + 1, items.end());
  }
  return record;
}

// True when this process has no child at all, exited or running: whatever
// was started is no longer ours to reap. (Windows has no children to reap:
// a process handle closed at once is all there is.)
inline bool hasNoChildren() {
#ifdef _WIN32
  return true;
#else
  int status;
  return waitpid(-1, &status, WNOHANG) < 0 && errno == ECHILD;
#endif
}

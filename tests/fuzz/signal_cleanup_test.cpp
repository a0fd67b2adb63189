// A signal that ends the process while a temporary is being written: the
// temporary goes with the process, the earlier file stays as it was, and
// the process ends by that very signal, so that its caller sees it. A
// signal the process ignores (as under nohup) stays ignored.
//
// Every write syncs its temporary before renaming it into place, the step
// a slow disk draws out most; this test wraps fsync, which raises the
// signal in a child process at that moment.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "platform/profile_file.h"
#include "tests/fuzz/fault_support.h"

namespace {

int signalInFsync = 0;

}  // namespace

extern "C" int __real_fsync(int fd);
extern "C" int __wrap_fsync(int fd) {
  if (signalInFsync != 0) {
    int signalNumber = signalInFsync;
    signalInFsync = 0;
    raise(signalNumber);
  }
  return __real_fsync(fd);
}

namespace {

const char kEarlier[] = "the earlier file\n";

struct Case {
  int signalNumber;
  bool ignored;
};
const Case kCases[] = {{SIGINT, false}, {SIGTERM, false}, {SIGHUP, false}, {SIGHUP, true}};

// Runs write in a child whose first fsync raises c's signal; returns the
// signal that ended the child, 0 when it exited with status 0, -1 else.
int endedBy(const Case& c, const std::function<void()>& write) {
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    signal(c.signalNumber, c.ignored ? SIG_IGN : SIG_DFL);
    signalInFsync = c.signalNumber;
    write();
    _exit(0);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  if (WIFSIGNALED(status)) return WTERMSIG(status);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : -1;
}

TEST(SignalDuringTheWrite, TheImagesTemporaryGoes) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.signalNumber) + (c.ignored ? " ignored" : ""));
    ScratchFolder work;
    ASSERT_TRUE(writeFile(work.pathOf("s.txt"), "1\n"));
    ASSERT_TRUE(writeFile(work.pathOf("s.bin"), kEarlier));
    int ended = endedBy(c, [&] { convertHere(work.pathOf("s.txt")); });
    EXPECT_EQ(ended, c.ignored ? 0 : c.signalNumber);
    EXPECT_EQ(readFile(work.pathOf("s.bin")), c.ignored ? std::string("\0\1", 2) : kEarlier);
    EXPECT_EQ(listFolder(work.path()), (std::set<std::string>{"s.bin", "s.txt"}));
  }
}

TEST(SignalDuringTheWrite, TheSettingsTemporaryGoes) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.signalNumber) + (c.ignored ? " ignored" : ""));
    ScratchFolder work;
    const std::string path = work.pathOf("WLoom.ini");
    ASSERT_TRUE(writeFile(path, kEarlier));
    int ended = endedBy(c, [&] {
      ProfileFile file;
      file.load(path.c_str());
      file.writeString("s", "KEY", "new");
      file.save(path.c_str());
    });
    EXPECT_EQ(ended, c.ignored ? 0 : c.signalNumber);
    EXPECT_EQ(readFile(path), c.ignored ? std::string(kEarlier) + "[s]\r\nKEY=new\r\n" : kEarlier);
    EXPECT_EQ(listFolder(work.path()), std::set<std::string>{"WLoom.ini"});
  }
}

// Once written, the process's signal actions are what they were.
TEST(SignalDuringTheWrite, AfterTheWriteTheActionsAreAsBefore) {
  ScratchFolder work;
  ASSERT_TRUE(writeFile(work.pathOf("s.txt"), "1\n"));
  struct sigaction before {};
  sigaction(SIGTERM, nullptr, &before);
  ASSERT_EQ(convertHere(work.pathOf("s.txt")).result, 1);
  struct sigaction after {};
  sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace

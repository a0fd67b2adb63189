// A signal that ends the process while a temporary is being written: the
// temporary goes with the process, the earlier file stays as it was, and
// the process ends by that very signal, so that its caller sees it. That
// holds for every signal whose default action ends the process, from
// SIGINT to the real-time ones; a signal the process ignores (as under
// nohup) stays ignored.
//
// Every write syncs its temporary before renaming it into place, the step
// a slow disk draws out most; this test wraps fsync, which raises the
// signal in a child process at that moment.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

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

// What the process does with the signal before the write.
enum class Action { kDefault, kIgnored, kOwnHandler };

struct Case {
  int signalNumber;
  Action action;

  // Whether the signal ends the process, and the write is lost.
  bool ends() const { return action == Action::kDefault; }
  std::string name() const {
    const char* actions[] = {"", " ignored", " handled by the process"};
    return std::string(strsignal(signalNumber)) + actions[static_cast<int>(action)];
  }
};

extern "C" void ownHandler(int) {}

// Every signal whose default action ends the process, but SIGKILL, which
// nothing can catch; one ignored; and one the process handles itself.
std::vector<Case> cases() {
  std::vector<Case> all;
  for (int s : {SIGHUP, SIGINT, SIGQUIT, SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGUSR1,
                SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU, SIGXFSZ,
                SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSYS}) {
    all.push_back({s, Action::kDefault});
  }
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) all.push_back({s, Action::kDefault});
  all.push_back({SIGHUP, Action::kIgnored});
  all.push_back({SIGUSR1, Action::kOwnHandler});
  return all;
}

// Runs write in a child whose first fsync raises c's signal; returns the
// signal that ended the child, 0 when it exited with status 0, -1 else.
int endedBy(const Case& c, const std::function<void()>& write) {
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    prctl(PR_SET_DUMPABLE, 0);  // no core file for the signals that dump one
    signal(c.signalNumber, c.action == Action::kDefault   ? SIG_DFL
                           : c.action == Action::kIgnored ? SIG_IGN
                                                          : ownHandler);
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
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name());
    ScratchFolder work;
    ASSERT_TRUE(writeFile(work.pathOf("s.txt"), "1\n"));
    ASSERT_TRUE(writeFile(work.pathOf("s.bin"), kEarlier));
    int ended = endedBy(c, [&] { convertHere(work.pathOf("s.txt")); });
    EXPECT_EQ(ended, c.ends() ? c.signalNumber : 0);
    EXPECT_EQ(readFile(work.pathOf("s.bin")), c.ends() ? kEarlier : std::string("\0\1", 2));
    EXPECT_EQ(listFolder(work.path()), (std::set<std::string>{"s.bin", "s.txt"}));
  }
}

TEST(SignalDuringTheWrite, TheSettingsTemporaryGoes) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name());
    ScratchFolder work;
    const std::string path = work.pathOf("WLoom.ini");
    ASSERT_TRUE(writeFile(path, kEarlier));
    int ended = endedBy(c, [&] {
      ProfileFile file;
      file.load(path.c_str());
      file.writeString("s", "KEY", "new");
      file.save(path.c_str());
    });
    EXPECT_EQ(ended, c.ends() ? c.signalNumber : 0);
    EXPECT_EQ(readFile(path), c.ends() ? kEarlier : std::string(kEarlier) + "[s]\r\nKEY=new\r\n");
    EXPECT_EQ(listFolder(work.path()), std::set<std::string>{"WLoom.ini"});
  }
}

// Once written, the process's signal actions are what they were.
TEST(SignalDuringTheWrite, AfterTheWriteTheActionsAreAsBefore) {
  ScratchFolder work;
  ASSERT_TRUE(writeFile(work.pathOf("s.txt"), "1\n"));
  void (*before[NSIG])(int) = {};
  for (int s = 1; s < NSIG; ++s) {
    struct sigaction action {};
    if (sigaction(s, nullptr, &action) == 0) before[s] = action.sa_handler;
  }
  ASSERT_EQ(convertHere(work.pathOf("s.txt")).result, 1);
  for (int s = 1; s < NSIG; ++s) {
    struct sigaction after {};
    if (sigaction(s, nullptr, &after) == 0) {
      EXPECT_EQ(after.sa_handler, before[s]) << strsignal(s);
    }
  }
}

}  // namespace

// A few fixed slots hold the names, each marked live by a flag of type
// sig_atomic_t that is set only once its name is complete, so the handler
// never reads a name half-written. A conversion holds one temporary for
// each of its files at once: the image and up to three beside it.
#include "platform/removal_on_signal.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

namespace {

constexpr int kSlots = 4;

char names[kSlots][PATH_MAX];
volatile sig_atomic_t live[kSlots];
int liveCount = 0;
struct sigaction before[NSIG];
bool caught[NSIG];

// The signals whose default action ends the process, and that a handler
// may catch: all but SIGKILL of them, the real-time ones included. Those
// that stop the process, or that it ignores by default, leave the write
// to go on.
bool endsTheProcess(int signalNumber) {
  if (signalNumber >= SIGRTMIN && signalNumber <= SIGRTMAX) return true;
  switch (signalNumber) {
    case SIGHUP: case SIGINT: case SIGQUIT: case SIGILL: case SIGTRAP: case SIGABRT:
    case SIGBUS: case SIGFPE: case SIGUSR1: case SIGSEGV: case SIGUSR2: case SIGPIPE:
    case SIGALRM: case SIGTERM: case SIGXCPU: case SIGXFSZ: case SIGVTALRM: case SIGPROF:
    case SIGIO: case SIGSYS:
#ifdef SIGSTKFLT
    case SIGSTKFLT:
#endif
#ifdef SIGPWR
    case SIGPWR:
#endif
      return true;
    default:
      return false;
  }
}

bool takesItsDefault(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_DFL;
}

extern "C" void removeAndEnd(int signalNumber) {
  for (int i = 0; i < kSlots; ++i) {
    if (live[i] != 0) unlink(names[i]);
  }
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(signalNumber, &byDefault, nullptr);
  // Blocked while the handler runs, the signal ends the process as soon as
  // the handler returns.
  raise(signalNumber);
}

// Only a signal left to its default is caught: one the process ignores
// stays ignored, and one it handles itself (as a sanitizer handles a
// crash) stays its own. Every other signal waits while the handler runs.
void catchSignals() {
  struct sigaction handler {};
  handler.sa_handler = removeAndEnd;
  sigfillset(&handler.sa_mask);
  for (int s = 1; s < NSIG; ++s) {
    caught[s] = endsTheProcess(s) && sigaction(s, nullptr, &before[s]) == 0 &&
                takesItsDefault(before[s]) && sigaction(s, &handler, nullptr) == 0;
  }
}

void restoreSignals() {
  for (int s = 1; s < NSIG; ++s) {
    if (caught[s]) sigaction(s, &before[s], nullptr);
    caught[s] = false;
  }
}

}  // namespace

int removeOnSignal(const char* systemName) {
  size_t n = std::strlen(systemName);
  if (n >= sizeof names[0]) return -1;
  for (int slot = 0; slot < kSlots; ++slot) {
    if (live[slot] != 0) continue;
    std::memcpy(names[slot], systemName, n + 1);
    live[slot] = 1;
    if (liveCount++ == 0) catchSignals();
    return slot;
  }
  return -1;
}

void forgetOnSignal(int slot) {
  if (slot < 0 || slot >= kSlots || live[slot] == 0) return;
  live[slot] = 0;
  if (--liveCount == 0) restoreSignals();
}

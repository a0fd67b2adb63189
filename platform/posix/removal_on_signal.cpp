// A few fixed slots hold the names, each marked live by a flag of type
// sig_atomic_t that is set only once its name is complete, so the handler
// never reads a name half-written. The program writes one temporary at a
// time; the spare slots only keep a second writer from being lost.
#include "platform/removal_on_signal.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];
constexpr int kSlots = 4;

char names[kSlots][PATH_MAX];
volatile sig_atomic_t live[kSlots];
int liveCount = 0;
struct sigaction before[kSignalCount];
bool caught[kSignalCount];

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

void catchSignals() {
  struct sigaction handler {};
  handler.sa_handler = removeAndEnd;
  sigemptyset(&handler.sa_mask);
  for (int signalNumber : kSignals) sigaddset(&handler.sa_mask, signalNumber);
  for (int k = 0; k < kSignalCount; ++k) {
    caught[k] = sigaction(kSignals[k], nullptr, &before[k]) == 0 &&
                before[k].sa_handler != SIG_IGN &&
                sigaction(kSignals[k], &handler, nullptr) == 0;
  }
}

void restoreSignals() {
  for (int k = 0; k < kSignalCount; ++k) {
    if (caught[k]) sigaction(kSignals[k], &before[k], nullptr);
    caught[k] = false;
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

// On Windows a console program is ended from outside by the console's
// events: Ctrl+C and Ctrl+Break, the console window closed, and for a
// program without user32.dll the user logging off and the system shutting
// down. Each is handed to the handlers of SetConsoleCtrlHandler on a thread
// of its own, while the program goes on, so the slots are guarded by a lock
// that the handler takes too. The handler deletes every registered file,
// then returns FALSE: the handlers before it, and in the end the system's
// own, which ends the process, do what they would have done. An event the
// process ignores (Ctrl+C, in a process started with it disabled) reaches
// no handler and stays ignored. Once added, the handler stays: with no file
// registered it deletes nothing and passes every event on, as if it were
// not there.
//
// A Ctrl+C in the moment between a registration and the CreateFileW that
// makes the file finds nothing to delete yet; the file is made all the same.
#include "platform/removal_on_signal.h"

#include <windows.h>

#include <cwchar>
#include <string>

#include "platform/windows/wide_text.h"

namespace {

constexpr int kSlots = 4;
constexpr size_t kNameSize = 32768;  // the longest name a W function takes

wchar_t names[kSlots][kNameSize];
bool live[kSlots];
SRWLOCK lock = SRWLOCK_INIT;

class Locked {
 public:
  Locked() { AcquireSRWLockExclusive(&lock); }
  ~Locked() { ReleaseSRWLockExclusive(&lock); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
};

BOOL WINAPI removeAndPassOn(DWORD /*event*/) {
  Locked held;
  for (int i = 0; i < kSlots; ++i) {
    if (live[i]) DeleteFileW(names[i]);
  }
  return FALSE;
}

}  // namespace

int removeOnSignal(const wchar_t* systemName) {
  size_t n = std::wcslen(systemName);
  if (n >= kNameSize) return -1;
  // Added outside the lock: the system may hold its own lock of the
  // handlers while one of them waits for ours.
  static const bool added = SetConsoleCtrlHandler(removeAndPassOn, TRUE) != 0;
  static_cast<void>(added);
  Locked held;
  for (int slot = 0; slot < kSlots; ++slot) {
    if (live[slot]) continue;
    std::wmemcpy(names[slot], systemName, n + 1);
    live[slot] = true;
    return slot;
  }
  return -1;
}

int removeOnSignal(const char* systemName) {
  std::wstring wide;
  return utf8ToWide(systemName, wide) ? removeOnSignal(wide.c_str()) : -1;
}

void forgetOnSignal(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  Locked held;
  live[slot] = false;
}

#include "platform/process_alive.h"

#include <windows.h>

// A process that has ended but whose handle someone still holds can still
// be opened; waiting on it tells whether it has ended.
bool processIsRunning(int64_t processId) {
  if (processId <= 0 || processId > 0xFFFFFFFFll) return false;
  HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(processId));
  if (process == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
  bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
  CloseHandle(process);
  return running;
}

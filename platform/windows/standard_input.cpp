#include "platform/standard_input.h"

#include <windows.h>

void prepareProtocolStreams() {}

// A pipe whose writer closed reports ERROR_BROKEN_PIPE, which is the end of
// the input here, as a closed pipe is on Linux.
long readStandardInput(void* into, size_t size) {
  HANDLE from = GetStdHandle(STD_INPUT_HANDLE);
  if (from == nullptr || from == INVALID_HANDLE_VALUE) return -1;
  DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
  DWORD got = 0;
  if (ReadFile(from, into, chunk, &got, nullptr)) return static_cast<long>(got);
  DWORD error = GetLastError();
  if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;
  return -1;
}

// A pipe, as an editor gives the server, is looked into every few
// milliseconds, since Windows can't wait on one; a file or a console can
// be waited on.
bool standardInputArrives(int milliseconds) {
  HANDLE from = GetStdHandle(STD_INPUT_HANDLE);
  if (from == nullptr || from == INVALID_HANDLE_VALUE) return true;
  if (GetFileType(from) != FILE_TYPE_PIPE) {
    return WaitForSingleObject(from, static_cast<DWORD>(milliseconds)) != WAIT_TIMEOUT;
  }
  ULONGLONG until = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
  for (;;) {
    DWORD waiting = 0;
    if (!PeekNamedPipe(from, nullptr, 0, nullptr, &waiting, nullptr) || waiting > 0) return true;
    if (GetTickCount64() >= until) return false;
    Sleep(5);
  }
}

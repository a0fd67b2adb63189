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

/*
 * Sends bytes straight to the descriptor with write, past any stdio buffer.
 */
#include "platform/standard_output.h"

#include <unistd.h>

#include <cerrno>

bool standardOutputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

bool writeStandardOutput(const void* bytes, size_t count) {
  const char* at = static_cast<const char*>(bytes);
  while (count > 0) {
    ssize_t n = write(STDOUT_FILENO, at, count);
    // A signal that interrupts the call before it writes anything gives EINTR; the same bytes are
    // tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += n;
    count -= static_cast<size_t>(n);
  }
  return true;
}

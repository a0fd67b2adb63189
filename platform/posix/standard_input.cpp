#include "platform/standard_input.h"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

void prepareProtocolStreams() { signal(SIGPIPE, SIG_IGN); }

long readStandardInput(void* into, size_t size) {
  for (;;) {
    ssize_t n = read(STDIN_FILENO, into, size);
    if (n >= 0) return static_cast<long>(n);
    if (errno != EINTR) return -1;
  }
}

bool standardInputArrives(int milliseconds) {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  for (;;) {
    int n = poll(&input, 1, milliseconds);
    if (n >= 0) return n > 0;
    if (errno != EINTR) return true;  // the read will tell what is wrong
  }
}

#include "platform/process_alive.h"

#include <errno.h>
#include <signal.h>
#include <sys/types.h>

// Signal 0 is only the check whether a signal could be sent: ESRCH means
// no such process, EPERM one that is there but not ours.
bool processIsRunning(int64_t processId) {
  pid_t pid = static_cast<pid_t>(processId);
  if (processId <= 0 || pid != processId) return false;
  return kill(pid, 0) == 0 || errno == EPERM;
}

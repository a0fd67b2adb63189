// Peak memory of one command: runs it, waits for it, and prints the largest
// resident set, in KiB, that it (or any child it waited for) reached. It is
// a small program of its own because the high-water mark survives exec: a
// command started from a large process (a Python harness) would report that
// process's size instead.
//
// Usage: wl_peak COMMAND [ARG...]    prints "STATUS PEAK_KIB"
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: wl_peak COMMAND [ARG...]\n");
    return 2;
  }
  pid_t pid = fork();
  if (pid < 0) return 2;
  if (pid == 0) {
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  int status = 0;
  struct rusage usage;
  if (wait4(pid, &status, 0, &usage) != pid) return 2;
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::printf("%d %ld\n", code, usage.ru_maxrss);
  return 0;
}

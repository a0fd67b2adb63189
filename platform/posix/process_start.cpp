// Everything the new processes need (the argument vector, the candidate
// paths of the PATH search, the descriptor limit) is prepared before fork():
// in a multi-threaded caller the child may only make async-signal-safe
// calls until it executes the program. The program's child reports a
// failed exec through a close-on-exec pipe, which reads as end-of-file once
// the program is running.
#include "platform/process_start.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/codepage.h"

extern char** environ;

namespace {

// Where the program may be: the word itself when it holds a "/", else the
// word in each folder of PATH in order (an empty entry is the current folder).
std::vector<std::string> programCandidates(const std::string& program) {
  if (program.find('/') != std::string::npos) return {program};
  std::string path;
  const char* variable = std::getenv("PATH");
  if (variable != nullptr) {
    path = variable;
  } else {
    size_t n = confstr(_CS_PATH, nullptr, 0);
    std::vector<char> buffer(n > 0 ? n : 1);
    path = n > 0 && confstr(_CS_PATH, buffer.data(), n) > 0 ? buffer.data() : "/bin:/usr/bin";
  }
  std::vector<std::string> candidates;
  size_t start = 0;
  for (;;) {
    size_t colon = path.find(':', start);
    std::string folder = path.substr(start, colon == std::string::npos ? colon : colon - start);
    candidates.push_back((folder.empty() ? std::string(".") : folder) + "/" + program);
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return candidates;
}

// The errors of exec that mean "not in this folder": the search goes on.
bool searchGoesOn(int error) {
  return error == ENOENT || error == ENOTDIR || error == EACCES || error == ELOOP ||
         error == ENAMETOOLONG || error == ESTALE || error == ENODEV || error == ETIMEDOUT;
}

// Why exec failed, as the caller is told.
StartResult resultOf(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return StartResult::NotFound;
    case EACCES:
    case EPERM:
    case ENOEXEC:
    case EISDIR:
      return StartResult::NotExecutable;
    default:
      return StartResult::Failed;
  }
}

void report(int fd, int error) {
  while (write(fd, &error, sizeof error) < 0 && errno == EINTR) {
  }
}

void closeDescriptorsExcept(int keep, int limit) {
  bool closed = close_range(3, static_cast<unsigned>(keep) - 1, 0) == 0 || keep == 3;
  closed = closed && close_range(static_cast<unsigned>(keep) + 1, ~0U, 0) == 0;
  if (closed) return;
  for (int fd = 3; fd < limit; ++fd) {
    if (fd != keep) close(fd);
  }
}

void resetSignals() {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  for (int sig = 1; sig < NSIG; ++sig) {
    if (sig != SIGKILL && sig != SIGSTOP) sigaction(sig, &action, nullptr);
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

// The program's own process: leaves the caller's session and becomes the
// program, or reports why it could not.
[[noreturn]] void runProgram(const std::vector<const char*>& candidates, char* const* argv,
                             char* const* env, int reportFd, int descriptorLimit) {
  setsid();
  resetSignals();
  closeDescriptorsExcept(reportFd, descriptorLimit);
  int error = ENOENT;
  bool denied = false;
  for (const char* candidate : candidates) {
    execve(candidate, argv, env);
    error = errno;
    if (error == EACCES) denied = true;
    if (!searchGoesOn(error)) break;
  }
  report(reportFd, denied && searchGoesOn(error) ? EACCES : error);
  _exit(127);
}

}  // namespace

bool namesExistingFile(const std::string& name) {
  std::string utf8;
  if (!cp932ToUtf8(name.c_str(), utf8) || utf8.empty()) return false;
  for (const std::string& candidate : programCandidates(utf8)) {
    struct stat status;
    if (stat(candidate.c_str(), &status) == 0 && !S_ISDIR(status.st_mode)) return true;
  }
  return false;
}

StartResult startDetached(const char* commandLine, int32_t wholeFrom, int32_t programEnd) {
  std::vector<std::string> words;
  if (!commandWords(commandLine, wholeFrom, programEnd, words)) return StartResult::NoProgram;
  for (std::string& word : words) {
    std::string utf8;
    if (!cp932ToUtf8(word.c_str(), utf8)) return StartResult::Failed;
    word = utf8;
  }
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(&word[0]);
  argv.push_back(nullptr);
  std::vector<std::string> candidates = programCandidates(words[0]);
  std::vector<const char*> candidatePointers;
  for (const std::string& candidate : candidates) candidatePointers.push_back(candidate.c_str());
  char* const* env = environ;
  struct rlimit limit;
  int descriptorLimit = getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < 65536
                            ? static_cast<int>(limit.rlim_cur)
                            : 65536;

  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return StartResult::Failed;
  pid_t intermediate = fork();
  if (intermediate == 0) {
    close(pipeFds[0]);
    pid_t program = fork();
    if (program == 0) runProgram(candidatePointers, argv.data(), env, pipeFds[1], descriptorLimit);
    if (program < 0) report(pipeFds[1], errno);
    _exit(0);
  }
  close(pipeFds[1]);
  if (intermediate < 0) {
    close(pipeFds[0]);
    return StartResult::Failed;
  }
  while (waitpid(intermediate, nullptr, 0) < 0 && errno == EINTR) {
  }
  int error = 0;
  ssize_t got;
  do {
    got = read(pipeFds[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  close(pipeFds[0]);
  if (got == 0) return StartResult::Started;
  return got == sizeof error ? resultOf(error) : StartResult::Failed;
}

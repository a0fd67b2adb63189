/*
 * Gives the fault tests two ways to run a conversion, in this process or as a wordloomc child, so
 * that results can be compared. An in-process run collects its last message through a report
 * object; a child run collects standard error through a pipe. Both forking helpers keep one order:
 * the parent closes its write end, drains the pipe to the end, and only then waits, since a child
 * blocked on a full pipe would never exit. The rest writes and reads files, gives up root and
 * builds the message texts a test expects.
 */
#include "tests/fuzz/fault_support.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "core/conversion.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/text.h"
#include "platform/codepage.h"

namespace {

class MessageReport : public ConversionReport {
 public:
  explicit MessageReport(InProcessResult& outcome) : outcome_(outcome) {}
  void setMessage(const char* text) override { outcome_.message = cp932ToDisplay(text); }

 private:
  InProcessResult& outcome_;
};

// The format is decoded first, so an argument already in UTF-8 goes in unconverted; only the first
// %s is replaced.
std::string fill(const char* cp932Format, const std::string& argument) {
  std::string text = cp932ToDisplay(cp932Format);
  std::string::size_type at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, argument);
  return text;
}

// Reads everything from fd until it is closed.
std::string drain(int fd) {
  std::string out;
  char buffer[4096];
  ssize_t r;
  // On a pipe, 0 comes only once all write ends are closed, so a caller must close its own first
  // or this never returns.
  while ((r = ::read(fd, buffer, sizeof buffer)) != 0) {
    if (r < 0) {
      if (errno == EINTR) continue;
      break;
    }
    out.append(buffer, static_cast<size_t>(r));
  }
  return out;
}

}  // namespace

bool writeFile(const std::string& path, const std::string& bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  // close is called before ok is looked at, so the descriptor is released even after a short
  // write.
  return ::close(fd) == 0 && ok;
}

std::string readFile(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting for a writer if path names a FIFO.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return "<missing>";
  std::string bytes = drain(fd);
  ::close(fd);
  return bytes;
}

InProcessResult convertHere(const std::string& scriptPath, const char* ext) {
  std::string script;
  InProcessResult outcome;
  // A path that fails to convert leaves result at -1 and message empty, before any conversion
  // starts.
  if (!fromSystemPath(scriptPath.c_str(), script)) return outcome;
  setCurrentScript(script.c_str());
  ConversionRequest request;
  request.scriptPath = script.c_str();
  request.extension = ext;
  MessageReport report(outcome);
  outcome.result = convert(request, report);
  return outcome;
}

ChildResult runWordloomc(const std::vector<std::string>& args, const rlimit* fileSizeLimit,
                         bool english, const char* program) {
  ChildResult outcome;
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return outcome;
  pid_t pid = fork();
  if (pid == 0) {
    // The copy on descriptor 2 does not carry O_CLOEXEC, so it survives execv while both original
    // pipe ends close.
    dup2(pipeFds[1], 2);
    if (fileSizeLimit != nullptr) setrlimit(RLIMIT_FSIZE, fileSizeLimit);
    // The child starts with the default action of SIGXFSZ, which kills;
    // the program itself must ignore it.
    signal(SIGXFSZ, SIG_DFL);
    // The window's texts, which these runs are compared with, or English.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    // Takes effect only because LC_ALL and LC_MESSAGES, which outrank LANG, are gone.
    setenv("LANG", english ? "en_GB.UTF-8" : "ja_JP.UTF-8", 1);
    std::vector<char*> argv;
    std::string path = program != nullptr ? program : WORDLOOMC_PATH;
    argv.push_back(path.data());
    std::vector<std::string> copies = args;
    for (std::string& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(path.c_str(), argv.data());
    // Reached only if execv failed; _exit keeps the child from running the parent's exit handlers.
    _exit(127);
  }
  ::close(pipeFds[1]);
  outcome.errors = drain(pipeFds[0]);
  ::close(pipeFds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  return outcome;
}

std::string runInChild(const std::function<std::string()>& body) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return "cannot make a pipe";
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    ::close(pipeFds[0]);
    std::string report = body();
    ssize_t ignored = ::write(pipeFds[1], report.data(), report.size());
    (void)ignored;
    _exit(0);
  }
  ::close(pipeFds[1]);
  std::string report = drain(pipeFds[0]);
  ::close(pipeFds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return "the child ended abnormally (status " + std::to_string(status) + "): " + report;
  }
  return report;
}

bool dropRootPrivileges() {
  if (geteuid() != 0) return true;
  const passwd* nobody = getpwnam("nobody");
  if (nobody == nullptr) return false;
  // The user id goes last: once it is given up, the process may no longer change its groups.
  if (setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) {
    return false;
  }
  return geteuid() != 0;
}

std::string cannotReadMessage(const std::string& path) { return fill(kTextCannotRead, path); }

std::string cannotCreateMessage(const std::string& path) { return fill(kTextCannotCreate, path); }

std::string compileErrorMessage(const std::string& file, int line, ErrorCode code) {
  return file + " (" + std::to_string(line) + "):" + cp932ToDisplay(messageOf(code));
}

/*
 * Keeps a program running while a test reads its error lines, interrupts it and waits for its end.
 * Output gathers in out_ and err_ through readSome, which nextLine and wait both call until their
 * deadline. On Windows, two threads fill buffers in Process that readSome empties under a lock; on
 * POSIX, readSome polls the pipes itself. The destructor kills a program that is still running, so
 * a test may leave early.
 */
#include "tests/cli/running_program.h"

#include <chrono>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;

// Never negative: poll would take a negative timeout as no limit. Less than a millisecond left
// counts as 0.
int msUntil(Clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

#ifdef _WIN32
#include <windows.h>

#include <condition_variable>
#include <mutex>
#include <thread>

// Anonymous pipes can't be waited on with a timeout, so a thread drains
// each into its buffer. The program has a console of its own, as a program
// run from a console window has, so that Ctrl+C reaches it alone: a small
// helper (WL_SEND_CTRL_C) attaches to that console and sends the event.
struct RunningProgram::Process {
  HANDLE process = nullptr;
  DWORD id = 0;
  // Guards out, err and open, which the reader threads and readSome share.
  std::mutex lock;
  std::condition_variable arrived;
  std::string out;
  std::string err;
  int open = 2;  // pipes not yet at their end
  std::thread readers[2];
};

namespace {

// The member pointer selects which buffer of Process this thread fills.
void drain(RunningProgram::Process* process, HANDLE from,
           std::string RunningProgram::Process::*into) {
  char buffer[4096];
  DWORD got = 0;
  // The lock is taken after ReadFile returns, so a silent pipe doesn't block readSome.
  while (ReadFile(from, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    std::lock_guard<std::mutex> held(process->lock);
    (process->*into).append(buffer, got);
    process->arrived.notify_all();
  }
  CloseHandle(from);
  std::lock_guard<std::mutex> held(process->lock);
  // Counted down under the lock and announced, so that a waiting readSome wakes at the end even
  // without new output.
  --process->open;
  process->arrived.notify_all();
}

}  // namespace

RunningProgram::RunningProgram(const std::string& program,
                               const std::vector<std::string>& arguments,
                               const ProgramSetup& setup)
    : process_(new Process) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE outRead, outWrite, errRead, errWrite;
  if (!CreatePipe(&outRead, &outWrite, &inherit, 0) ||
      !CreatePipe(&errRead, &errWrite, &inherit, 0)) {
    throw std::runtime_error("CreatePipe failed");
  }
  SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
  std::wstring line = commandLineOf(program, arguments);
  // The environment block: this process's, with setup's variables changed.
  std::vector<std::pair<std::wstring, std::wstring>> variables;
  for (const auto& [name, value] : setup.environment) {
    variables.emplace_back(wideOf(name), wideOf(value));
  }
  std::wstring environment;
  wchar_t* block = GetEnvironmentStringsW();
  // The block is a run of null-terminated NAME=value entries, closed by an empty one.
  for (const wchar_t* p = block; *p != L'\0'; p += wcslen(p) + 1) {
    std::wstring entry = p;
    bool replaced = false;
    for (const auto& [name, value] : variables) {
      // Windows ignores case in variable names, so PATH replaces an entry Path=... The check for =
      // keeps a name from matching a longer one that begins with it.
      replaced = replaced || (entry.size() > name.size() && entry[name.size()] == L'=' &&
                              CompareStringOrdinal(entry.c_str(), static_cast<int>(name.size()),
                                                   name.c_str(), static_cast<int>(name.size()),
                                                   TRUE) == CSTR_EQUAL);
    }
    if (!replaced) environment += entry + L'\0';
  }
  FreeEnvironmentStringsW(block);
  for (const auto& [name, value] : variables) {
    // A variable with an empty value was dropped above and isn't added again, which unsets it.
    if (!value.empty()) environment += name + L"=" + value + L'\0';
  }
  environment += L'\0';
  std::wstring folder = wideOf(setup.directory);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
  // The new console would otherwise show a window.
  startup.wShowWindow = SW_HIDE;
  startup.hStdInput = nullptr;
  startup.hStdOutput = outWrite;
  startup.hStdError = errWrite;
  PROCESS_INFORMATION info{};
  BOOL started =
      CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE,
                     CREATE_NEW_CONSOLE | CREATE_UNICODE_ENVIRONMENT, &environment[0],
                     setup.directory.empty() ? nullptr : folder.c_str(), &startup, &info);
  // Leaves the program holding the writing ends, so that the readers see the pipes end.
  CloseHandle(outWrite);
  CloseHandle(errWrite);
  if (!started) {
    CloseHandle(outRead);
    CloseHandle(errRead);
    // The destructor doesn't run for a constructor that throws, so the cleanup is done here.
    delete process_;
    throw std::runtime_error("CreateProcessW failed");
  }
  CloseHandle(info.hThread);
  process_->process = info.hProcess;
  process_->id = info.dwProcessId;
  // Started last, once nothing more can throw for a failed start and the process fields are set.
  process_->readers[0] = std::thread(drain, process_, outRead, &Process::out);
  process_->readers[1] = std::thread(drain, process_, errRead, &Process::err);
}

// Order matters: ending the program closes its writing ends, which lets the readers finish, and
// Process may be deleted only after they have stopped using it.
RunningProgram::~RunningProgram() {
  if (WaitForSingleObject(process_->process, 0) != WAIT_OBJECT_0) {
    TerminateProcess(process_->process, 1);
  }
  for (std::thread& reader : process_->readers) reader.join();
  CloseHandle(process_->process);
  delete process_;
}

// Returns at once when output is already buffered or both pipes have ended. True means a pipe is
// still open, not that something came.
bool RunningProgram::readSome(int timeoutMs) {
  std::unique_lock<std::mutex> held(process_->lock);
  process_->arrived.wait_for(held, std::chrono::milliseconds(timeoutMs), [this] {
    return !process_->out.empty() || !process_->err.empty() || process_->open == 0;
  });
  out_ += process_->out;
  err_ += process_->err;
  process_->out.clear();
  process_->err.clear();
  return process_->open > 0;
}

void RunningProgram::interrupt() {
  std::wstring line = commandLineOf(WL_SEND_CTRL_C, {std::to_string(process_->id)});
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // The helper is started detached because a process can be attached to just one console, and it
  // needs the program's.
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr,
                      nullptr, &startup, &info)) {
    throw std::runtime_error("the Ctrl+C helper did not start");
  }
  // Stays 1 if the helper doesn't finish within its 60 seconds, so the message then reports status
  // 1.
  DWORD status = 1;
  bool ended = WaitForSingleObject(info.hProcess, 60000) == WAIT_OBJECT_0 &&
               GetExitCodeProcess(info.hProcess, &status);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  if (!ended || status != 0) {
    throw std::runtime_error("the Ctrl+C helper failed, status " + std::to_string(status));
  }
}

RunningProgram::End RunningProgram::wait(int timeoutMs) {
  End end;
  Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  // Waiting before reading can't stall the program on a full pipe, because the reader threads keep
  // emptying it.
  if (WaitForSingleObject(process_->process, static_cast<DWORD>(timeoutMs)) != WAIT_OBJECT_0) {
    return end;
  }
  // The process may be gone before its last output has been passed on; what remains is collected
  // until the pipes end or the time is up.
  while (readSome(msUntil(deadline)) && msUntil(deadline) > 0) {
  }
  DWORD code = 0;
  GetExitCodeProcess(process_->process, &code);
  end.ended = true;
  end.exitCode = static_cast<int>(code);
  end.out = out_;
  end.err = err_;
  return end;
}

#else
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

struct RunningProgram::Process {
  pid_t pid = -1;
  int fds[2] = {-1, -1};  // standard output, standard error
  // Set once waitpid has taken the exit status. The system may then reuse the pid, so the
  // destructor must not signal it.
  bool reaped = false;
};

RunningProgram::RunningProgram(const std::string& program,
                               const std::vector<std::string>& arguments,
                               const ProgramSetup& setup)
    : process_(new Process) {
  // The empty device means both streams are pipes, whatever setup says about a terminal or file.
  process_->pid = startProgram(program, arguments, setup, "", process_->fds[0], process_->fds[1]);
}

RunningProgram::~RunningProgram() {
  if (!process_->reaped) {
    // SIGKILL can't be caught or ignored, so the waitpid after it doesn't depend on the program's
    // cooperation.
    kill(process_->pid, SIGKILL);
    waitpid(process_->pid, nullptr, 0);
  }
  for (int fd : process_->fds) {
    if (fd >= 0) close(fd);
  }
  delete process_;
}

bool RunningProgram::readSome(int timeoutMs) {
  std::string* sinks[2] = {&out_, &err_};
  return readPipes(process_->fds, sinks, timeoutMs);
}

void RunningProgram::interrupt() { kill(process_->pid, SIGINT); }

RunningProgram::End RunningProgram::wait(int timeoutMs) {
  End end;
  Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  while (readSome(msUntil(deadline))) {
    // Time is up with a pipe still open: ended isn't set, and the output so far stays in out_ and
    // err_ for a later call.
    if (msUntil(deadline) == 0) return end;
  }
  int status = 0;
  waitpid(process_->pid, &status, 0);
  process_->reaped = true;
  end.ended = true;
  end.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // Exactly one of the two tells the story: exit code 3 gives 3 and 0, death by SIGINT gives -1
  // and that signal's number.
  end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  end.out = out_;
  // Lines already taken by nextLine are no longer in here.
  end.err = err_;
  return end;
}
#endif

// Takes lines from standard error, while standard output just gathers in out_. A timeout of 0
// returns a line already buffered without reading more.
std::optional<std::string> RunningProgram::nextLine(int timeoutMs) {
  Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  bool open = true;
  for (;;) {
    size_t end = err_.find('\n');
    if (end != std::string::npos) {
      std::string line = err_.substr(0, end);
      err_.erase(0, end + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
    // Checked after the search, so the last data read before the pipes ended is still searched. An
    // unfinished line stays in err_ and isn't returned.
    if (!open || msUntil(deadline) == 0) return std::nullopt;
    open = readSome(msUntil(deadline));
  }
}

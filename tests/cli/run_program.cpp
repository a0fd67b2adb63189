/*
 * Starts a program with its output on pipes, reads both streams to their end and then collects the
 * exit code. There is one implementation for Windows and one for POSIX, each with a lookup on
 * PATH. On Windows, one thread per stream does the reading and the environment is changed in this
 * process around the start. On POSIX, startProgram forks and changes the environment in the child
 * alone, and readPipes polls both streams from one thread.
 */
#include "tests/cli/run_program.h"

#include <stdexcept>

#ifdef _WIN32
#include <windows.h>

#include <thread>

std::wstring wideOf(const std::string& utf8) {
  // The first call just measures. As the length is passed, no terminator is counted, and empty
  // text gives 0 and skips the second call.
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &out[0], n);
  return out;
}

namespace {

// One argument as the C runtime reads it back: quoted, with \" for a quote
// and the backslashes before a quote doubled.
void appendArgument(const std::wstring& word, std::wstring& line) {
  // Quoting every argument keeps empty ones and those with spaces whole.
  line += L" \"";
  size_t backslashes = 0;
  for (wchar_t c : word) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes count as escapes just before a quote: a\b stays a\b, while a\"b (one backslash,
    // then a quote) gets 1 * 2 + 1 = 3 backslashes before the quote.
    line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    line += c;
  }
  line.append(backslashes * 2, L'\\');
  line += L'"';
}

}  // namespace

std::wstring commandLineOf(const std::string& program, const std::vector<std::string>& arguments) {
  std::wstring line = L"\"" + wideOf(program) + L"\"";
  for (const std::string& a : arguments) appendArgument(wideOf(a), line);
  return line;
}

namespace {

// Takes ownership of the handle. ReadFile fails once the last writing end is closed, which ends
// the loop.
void drain(HANDLE from, std::string* into) {
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(from, buffer, sizeof buffer, &got, nullptr) && got > 0) into->append(buffer, got);
  CloseHandle(from);
}

}  // namespace

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& directory) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE outRead, outWrite, errRead, errWrite;
  if (!CreatePipe(&outRead, &outWrite, &inherit, 0) || !CreatePipe(&errRead, &errWrite, &inherit, 0)) {
    throw std::runtime_error("CreatePipe failed");
  }
  // The child should inherit the writing ends alone; the reading ends stay with this process.
  SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
  std::wstring line = commandLineOf(program, arguments);
  std::wstring folder = wideOf(directory);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = outWrite;
  startup.hStdError = errWrite;
  PROCESS_INFORMATION process{};
  // Under a loaded Wine a start now and then fails for a moment; a test is
  // about the program, not the start, so a failed start is tried again.
  BOOL started = FALSE;
  DWORD startError = 0;
  for (int attempt = 0; attempt < 3 && !started; ++attempt) {
    if (attempt > 0) Sleep(200);
    started = CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr,
                             directory.empty() ? nullptr : folder.c_str(), &startup, &process);
    if (!started) startError = GetLastError();
  }
  // While this process holds a writing end, the pipes never end and drain would wait for ever.
  // This also lets both drains finish at once when the start failed.
  CloseHandle(outWrite);
  CloseHandle(errWrite);
  ProgramResult result;
  // Both streams must be read at the same time: a child blocked on a full error pipe would never
  // finish its standard output. The join comes before err is touched again.
  std::thread errors(drain, errRead, &result.err);
  drain(outRead, &result.out);
  errors.join();
  // exitCode keeps its -1 here, and err carries the reason.
  if (!started) {
    result.err += "the program could not be started: Windows error " + std::to_string(startError);
    return result;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  if (GetExitCodeProcess(process.hProcess, &code)) result.exitCode = static_cast<int>(code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return result;
}

// A child takes its parent's environment, so the variables are set here
// while it starts and put back afterwards. Windows has no pseudo-terminal
// or device file for standard output to be.
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const ProgramSetup& setup) {
  if (setup.outputToTerminal || !setup.outputFile.empty()) {
    throw std::runtime_error("standard output can only be a pipe here");
  }
  struct Saved {
    std::wstring name;
    bool set;
    std::wstring value;
  };
  std::vector<Saved> saved;
  for (const auto& [name, value] : setup.environment) {
    Saved old{wideOf(name), false, std::wstring(32767, L'\0')};
    DWORD n = GetEnvironmentVariableW(old.name.c_str(), &old.value[0], 32767);
    old.set = n > 0 || GetLastError() != ERROR_ENVVAR_NOT_FOUND;
    old.value.resize(n);
    saved.push_back(old);
    std::wstring newValue = wideOf(value);
    SetEnvironmentVariableW(old.name.c_str(), value.empty() ? nullptr : newValue.c_str());
  }
  ProgramResult result = runProgram(program, arguments, setup.directory);
  // Undone in reverse so that a name listed twice gets its first value back: with X=a changed to b
  // and then c, the saved values are a and b, and a is restored last.
  for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
    SetEnvironmentVariableW(it->name.c_str(), it->set ? it->value.c_str() : nullptr);
  }
  return result;
}

std::string findProgram(const std::string& name) {
  wchar_t found[32768];
  DWORD n = SearchPathW(nullptr, wideOf(name).c_str(), L".exe", 32768, found, nullptr);
  // A result as large as the buffer is the size needed, not a path that was stored.
  if (n == 0 || n >= 32768) return "";
  int length = WideCharToMultiByte(CP_UTF8, 0, found, static_cast<int>(n), nullptr, 0, nullptr,
                                   nullptr);
  std::string path(static_cast<size_t>(length > 0 ? length : 0), '\0');
  if (length > 0) {
    WideCharToMultiByte(CP_UTF8, 0, found, static_cast<int>(n), &path[0], length, nullptr, nullptr);
  }
  return path;
}

#else
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& directory) {
  ProgramSetup setup;
  setup.directory = directory;
  return runProgram(program, arguments, setup);
}

pid_t startProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const ProgramSetup& setup, const std::string& outputDevice, int& outFd,
                   int& errFd) {
  // O_CLOEXEC closes these descriptors at execv, but the copies made by dup2 lack the flag and
  // stay open as the child's outputs. Other children don't keep a writing end open either, which
  // would hold back the end of the stream.
  int outPipe[2];
  int errPipe[2];
  if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe failed");
  }
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    if (!outputDevice.empty()) {
      // Opened before chdir, so a relative path counts from the caller's directory. Without
      // O_CREAT the file must already exist.
      int device = open(outputDevice.c_str(), O_WRONLY | O_NOCTTY);
      if (device < 0) _exit(127);
      dup2(device, STDOUT_FILENO);
    } else {
      dup2(outPipe[1], STDOUT_FILENO);
    }
    dup2(errPipe[1], STDERR_FILENO);
    for (const auto& [name, value] : setup.environment) {
      if (value.empty()) {
        unsetenv(name.c_str());
      } else {
        setenv(name.c_str(), value.c_str(), 1);
      }
    }
    // As a shell starts it: SIGINT at its default, whatever the test does.
    signal(SIGINT, SIG_DFL);
    // A relative program path is resolved after this chdir, so from the new directory. execv does
    // not search PATH.
    if (!setup.directory.empty() && chdir(setup.directory.c_str()) != 0) _exit(127);
    execv(program.c_str(), argv.data());
    // Reached when execv failed. _exit skips the exit handlers and stdio buffers copied from the
    // parent; the caller sees exit code 127.
    _exit(127);
  }
  // The parent's writing ends must go, or the reading ends would never report their end.
  close(outPipe[1]);
  close(errPipe[1]);
  outFd = outPipe[0];
  errFd = errPipe[0];
  return pid;
}

// Does at most one read of up to 4096 bytes per pipe and call, so callers loop until it returns
// false. It closes a pipe at its end and marks it -1, which poll ignores.
bool readPipes(int fds[2], std::string* sinks[2], int timeoutMs) {
  pollfd ready[2] = {{fds[0], POLLIN, 0}, {fds[1], POLLIN, 0}};
  if (fds[0] < 0 && fds[1] < 0) return false;
  // A timeout still returns true: the pipes are open and the caller may ask again.
  if (poll(ready, 2, timeoutMs) <= 0) return true;
  for (int i = 0; i < 2; ++i) {
    // Any event leads to a read, a hang-up too, so data left in the pipe is taken before read
    // returns 0.
    if (fds[i] < 0 || ready[i].revents == 0) continue;
    char buffer[4096];
    ssize_t n = read(fds[i], buffer, sizeof buffer);
    if (n > 0) {
      sinks[i]->append(buffer, static_cast<size_t>(n));
    } else {
      close(fds[i]);
      fds[i] = -1;
    }
  }
  return fds[0] >= 0 || fds[1] >= 0;
}

ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const ProgramSetup& setup) {
  int terminal = -1;
  std::string outputDevice = setup.outputFile;
  if (setup.outputToTerminal) {
    terminal = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0) {
      throw std::runtime_error("no pseudo-terminal");
    }
    // The terminal takes precedence over outputFile when both are set.
    outputDevice = ptsname(terminal);
  }
  int outFd = -1;
  int errFd = -1;
  pid_t pid = startProgram(program, arguments, setup, outputDevice, outFd, errFd);

  ProgramResult result;
  int fds[2] = {outFd, errFd};
  std::string* sinks[2] = {&result.out, &result.err};
  // Reading comes before waitpid, since a child with more output than a pipe holds can't exit
  // until someone reads it.
  while (readPipes(fds, sinks, -1)) {
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // Kept open until the child has ended, because its writes to the terminal would fail without
  // this side.
  if (terminal >= 0) close(terminal);
  // Death by a signal gives -1; a program that could not be executed gives 127.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string findProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    std::string candidate = folders.substr(start, end - start) + "/" + name;
    // Empty entries in PATH are skipped, including one after a trailing colon, rather than read as
    // the current directory.
    if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "";
}
#endif

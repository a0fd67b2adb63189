/*
 * Runs a program as a child process with its standard streams on pipes, written once with Win32
 * calls and once with POSIX calls, followed by the code both share. Starting the child hands the
 * read ends of its pipes to drain threads, which append to output_ and errors_ under lock_, and
 * the getters copy those strings under the same lock. Both ways of finishing, waiting for the end
 * and killing, reap the child, clear the handle or pid that marks it as running, and then join the
 * readers, so the collected text is complete afterwards.
 */
#include "tests/lsp/server_process.h"

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// The fraction below a millisecond is cut: 0.0025 seconds gives 2 ms.
Clock::time_point deadline(double seconds) {
  return Clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
}

}  // namespace

#ifdef _WIN32
#include <windows.h>

namespace {

std::wstring wide(const std::string& utf8) {
  // The first call only measures. The length is passed explicitly, so n counts no terminator, and
  // empty text gives 0 and skips the second call.
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &out[0], n);
  return out;
}

// Owns from and closes it at the end. The loop ends once no write end of the pipe is open any
// more.
void drain(HANDLE from, std::mutex* lock, std::string* into) {
  char buffer[65536];
  DWORD got = 0;
  while (ReadFile(from, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    // Locked only after the read returns, so a silent server does not block output() or errors().
    std::lock_guard<std::mutex> hold(*lock);
    into->append(buffer, got);
  }
  CloseHandle(from);
}

}  // namespace

bool ServerProcess::start(const std::string& program, bool listening) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE inRead, inWrite, outRead, outWrite, errRead, errWrite;
  if (!CreatePipe(&inRead, &inWrite, &inherit, 0) || !CreatePipe(&outRead, &outWrite, &inherit, 0) ||
      !CreatePipe(&errRead, &errWrite, &inherit, 0)) {
    return false;
  }
  // The server must not inherit our ends: with its own copy of inWrite it would never see its
  // input end after closeInput().
  SetHandleInformation(inWrite, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
  // The quotes keep a path with blanks in one piece, as the program is taken from the command
  // line.
  std::wstring line = L"\"" + wide(program) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = inRead;
  startup.hStdOutput = outWrite;
  startup.hStdError = errWrite;
  PROCESS_INFORMATION process{};
  BOOL started =
      CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
  // Our copies of the server's ends must go, or the readers would never reach the end of their
  // pipes and join() would hang.
  CloseHandle(inRead);
  CloseHandle(outWrite);
  CloseHandle(errWrite);
  input_ = inWrite;
  if (!started) {
    CloseHandle(outRead);
    CloseHandle(errRead);
    return false;
  }
  CloseHandle(process.hThread);
  process_ = process.hProcess;
  pid_ = process.dwProcessId;
  if (listening) {
    outputReader_ = std::thread(drain, outRead, &lock_, &output_);
  } else {
    CloseHandle(outRead);
  }
  errorReader_ = std::thread(drain, errRead, &lock_, &errors_);
  return true;
}

bool ServerProcess::send(const std::string& bytes) {
  DWORD written = 0;
  return input_ != nullptr &&
         WriteFile(input_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

void ServerProcess::closeInput() {
  if (input_ != nullptr) CloseHandle(input_);
  input_ = nullptr;
}

bool ServerProcess::ended(double seconds, int& status) {
  if (process_ == nullptr) return false;
  DWORD waited = WaitForSingleObject(process_, static_cast<DWORD>(seconds * 1000));
  if (waited != WAIT_OBJECT_0) return false;
  DWORD code = 0;
  GetExitCodeProcess(process_, &code);
  status = static_cast<int>(code);
  CloseHandle(process_);
  process_ = nullptr;
  join();
  return true;
}

void ServerProcess::kill() {
  if (process_ == nullptr) return;
  TerminateProcess(process_, 99);
  // TerminateProcess only begins the ending, so wait until the process is really gone.
  WaitForSingleObject(process_, INFINITE);
  CloseHandle(process_);
  process_ = nullptr;
  closeInput();
  join();
}

#else
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void drain(int from, std::mutex* lock, std::string* into) {
  char buffer[65536];
  for (;;) {
    ssize_t n = read(from, buffer, sizeof buffer);
    if (n <= 0) break;
    std::lock_guard<std::mutex> hold(*lock);
    into->append(buffer, static_cast<size_t>(n));
  }
  close(from);
}

}  // namespace

bool ServerProcess::start(const std::string& program, bool listening) {
  int in[2];
  int out[2];
  int err[2];
  // Exec closes all these descriptors in the server; the copies dup2 makes do not carry the flag
  // and stay open.
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    return false;
  }
  // A write into the input of a server that has ended fails here, as it
  // does in an editor, instead of ending the test.
  signal(SIGPIPE, SIG_IGN);
  pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    signal(SIGPIPE, SIG_DFL);  // an ignored signal would stay ignored in the server
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl fails. start() has returned true by then, so the failure shows as
    // status 127 from ended().
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);
  input_ = in[1];
  pid_ = pid;
  if (listening) {
    outputReader_ = std::thread(drain, out[0], &lock_, &output_);
  } else {
    close(out[0]);
  }
  errorReader_ = std::thread(drain, err[0], &lock_, &errors_);
  return true;
}

bool ServerProcess::send(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // A pipe may take only part of the bytes, so the rest is offered again from done on.
    ssize_t n = write(input_, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

void ServerProcess::closeInput() {
  if (input_ >= 0) close(input_);
  input_ = -1;
}

bool ServerProcess::ended(double seconds, int& status) {
  if (pid_ <= 0) return false;
  auto end = deadline(seconds);
  while (Clock::now() < end) {
    int raw = 0;
    if (waitpid(static_cast<pid_t>(pid_), &raw, WNOHANG) == pid_) {
      pid_ = 0;
      // An exit code is passed on as it is; death by a signal gives 128 plus its number, so
      // SIGKILL (9) gives 137.
      status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
      join();
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

void ServerProcess::kill() {
  if (pid_ <= 0) return;
  ::kill(static_cast<pid_t>(pid_), SIGKILL);
  int raw;
  waitpid(static_cast<pid_t>(pid_), &raw, 0);
  pid_ = 0;
  closeInput();
  join();
}

#endif

ServerProcess::~ServerProcess() {
  // Does nothing if ended() has already reaped the server; input_ may still be open then, hence
  // the next call.
  kill();
  closeInput();
  join();
}

void ServerProcess::join() {
  // A reader that was never started, or is already joined, is not joinable, so repeated calls do
  // no harm.
  if (outputReader_.joinable()) outputReader_.join();
  if (errorReader_.joinable()) errorReader_.join();
}

bool ServerProcess::waitForOutput(size_t count, double seconds) {
  auto end = deadline(seconds);
  while (Clock::now() < end) {
    if (output().size() >= count) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

std::string ServerProcess::output() {
  std::lock_guard<std::mutex> hold(lock_);
  return output_;
}

std::string ServerProcess::errors() {
  std::lock_guard<std::mutex> hold(lock_);
  return errors_;
}

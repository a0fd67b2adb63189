// The real wordloom-lsp, started with pipes for its standard input, output
// and error, as an editor starts it. Its output and error are read on
// threads of their own as they come, so that a server that writes much
// never waits on the test.
#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

class ServerProcess {
 public:
  ServerProcess() = default;
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  /// Starts program; without listening, the reading end of its output is
  /// closed at once: a client that no longer reads what the server writes.
  bool start(const std::string& program, bool listening = true);
  /// Writes bytes to the server's input in one write.
  bool send(const std::string& bytes);
  void closeInput();
  /// True with the exit status when the server ends within seconds. One
  /// that is still running when the test ends is killed.
  bool ended(double seconds, int& status);
  /// Waits up to seconds until the output holds at least count bytes.
  bool waitForOutput(size_t count, double seconds);

  std::string output();
  std::string errors();
  int64_t pid() const { return pid_; }

 private:
  void kill();
  void join();

  int64_t pid_ = 0;
#ifdef _WIN32
  void* process_ = nullptr;
  void* input_ = nullptr;
#else
  int input_ = -1;
#endif
  std::thread outputReader_;
  std::thread errorReader_;
  std::mutex lock_;
  std::string output_;
  std::string errors_;
};

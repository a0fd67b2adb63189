// The console on Linux: arguments and output are UTF-8 bytes already.
#include "platform/console.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

std::vector<std::string> programArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

void writeConsole(ConsoleStream stream, const std::string& utf8) {
  std::FILE* to = stream == ConsoleStream::kOutput ? stdout : stderr;
  std::fwrite(utf8.data(), 1, utf8.size(), to);
  std::fflush(to);
}

bool standardOutputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

bool writeStandardOutputBytes(const void* bytes, size_t count) {
  std::fflush(stdout);  // whatever the stream holds goes first
  const char* at = static_cast<const char*>(bytes);
  while (count > 0) {
    ssize_t n = write(STDOUT_FILENO, at, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += n;
    count -= static_cast<size_t>(n);
  }
  return true;
}

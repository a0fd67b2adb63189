// The console on Linux: arguments and output are UTF-8 bytes already.
#include "platform/console.h"

#include <cstdio>

std::vector<std::string> programArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

void writeConsole(ConsoleStream stream, const std::string& utf8) {
  std::FILE* to = stream == ConsoleStream::kOutput ? stdout : stderr;
  std::fwrite(utf8.data(), 1, utf8.size(), to);
  std::fflush(to);
}

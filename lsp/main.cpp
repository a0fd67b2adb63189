// wordloom-lsp: the language server, spoken over standard input and output.
// Its log goes to standard error, which editors show in the server's output.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <thread>

#include "lsp/server_loop.h"
#include "platform/console.h"
#include "platform/process_alive.h"
#include "platform/standard_input.h"
#include "wordloom_version.h"

namespace {

class StandardInput : public ByteSource {
 public:
  long read(char* into, size_t size) override { return readStandardInput(into, size); }
  bool arrives(int milliseconds) override { return standardInputArrives(milliseconds); }
};

class StandardOutput : public ByteSink {
 public:
  bool write(const char* bytes, size_t count) override {
    return writeStandardOutputBytes(bytes, count);
  }
};

void logLine(const std::string& line) { writeConsole(ConsoleStream::kError, line + "\n"); }

// A client that ends without closing the server's input (its pipe held open
// by some other process) still ends the server: the client's process is
// looked for every second, and once it is gone the server ends, with the
// status of an exit that came without a shutdown. Nothing of the server's
// is left to save.
void watchClientProcess(int64_t processId) {
  std::thread([processId] {
    while (processIsRunning(processId)) std::this_thread::sleep_for(std::chrono::seconds(1));
    logLine("wordloom-lsp: the client's process " + std::to_string(processId) + " has ended");
    std::_Exit(1);
  }).detach();
}

const char kUsage[] =
    "usage: wordloom-lsp [--help | --version]\n"
    "The Wordloom language server. An editor starts it and speaks the Language\n"
    "Server Protocol with it over standard input and output; see docs/editors.md.\n";

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    // The "--stdio" that some clients pass is how the server speaks anyway.
    if (std::strcmp(argv[i], "--stdio") == 0) continue;
    if (std::strcmp(argv[i], "--version") == 0) {
      writeConsole(ConsoleStream::kOutput, "Wordloom " WORDLOOM_VERSION "\n");
      return 0;
    }
    bool help = std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0;
    writeConsole(help ? ConsoleStream::kOutput : ConsoleStream::kError, kUsage);
    return help ? 0 : 2;
  }
  prepareProtocolStreams();
  StandardInput input;
  StandardOutput output;
  // Whatever a handler fails with costs only its message (lsp/server.h);
  // what is left, the memory of the reading itself running out, ends the
  // server with a word, not a crash.
  try {
    return runServer(input, output, {logLine, watchClientProcess});
  } catch (const std::exception& e) {
    logLine(std::string("wordloom-lsp: ") + e.what());
    return 1;
  }
}

// A program started and left running, for a test that talks to it while it
// runs (wordloomc --watch): the lines of its standard error read as they
// come, each with a timeout, and its end brought about as a user brings
// it, by Ctrl+C.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "tests/cli/run_program.h"

class RunningProgram {
 public:
  // Starts program (arguments as for runProgram) with standard output and
  // standard error into pipes; setup's directory and environment are used,
  // its terminal and output file are not.
  RunningProgram(const std::string& program, const std::vector<std::string>& arguments,
                 const ProgramSetup& setup);
  // Ends the program if it still runs.
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  // The next line of standard error, without its line end; nullopt when
  // none came within timeoutMs, or the program closed standard error.
  std::optional<std::string> nextLine(int timeoutMs);
  // Ctrl+C: SIGINT on Linux, the console's Ctrl+C event on Windows.
  void interrupt();

  struct End {
    bool ended = false;   // within the timeout
    int exitCode = -1;    // the exit status; on Windows the process's exit code
    int signal = 0;       // Linux: the signal that ended it, else 0
    std::string out;      // all it wrote to standard output
    std::string err;      // what it wrote to standard error after the lines read
  };
  // Waits up to timeoutMs for the program to end.
  End wait(int timeoutMs);

  struct Process;

 private:
  bool readSome(int timeoutMs);

  Process* process_;
  std::string out_;
  std::string err_;
};

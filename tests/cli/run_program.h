// Runs a program to its end and collects what it wrote and how it ended.
#pragma once
#include <string>
#ifndef _WIN32
#include <sys/types.h>
#endif
#include <utility>
#include <vector>

struct ProgramResult {
  int exitCode = -1;  // -1 when the program did not exit normally
  std::string out;    // standard output
  std::string err;    // standard error
};

struct ProgramSetup {
  std::string directory;  // where it runs; "" for here
  // Variables set for the program, as (name, value); an empty value unsets
  // the variable.
  std::vector<std::pair<std::string, std::string>> environment;
  // Standard output is a terminal (a pseudo-terminal that nobody reads)
  // instead of a pipe.
  bool outputToTerminal = false;
  // Standard output goes to this file instead of a pipe, when set.
  std::string outputFile;
};

// Runs program with the given arguments (argv[0] is program itself), in
// directory when it is not empty.
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& directory = "");
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const ProgramSetup& setup);

// The full path of a program found on PATH, or "" when there is none.
std::string findProgram(const std::string& name);

#ifndef _WIN32
// Starts program with standard error into a pipe, and standard output into
// one too or, when outputDevice is set, into that file or terminal; outFd
// and errFd get the pipes' reading ends (outFd's writer then is none).
pid_t startProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const ProgramSetup& setup, const std::string& outputDevice, int& outFd,
                   int& errFd);
// Reads what came on the pipes fds (standard output and standard error; -1
// once closed, which they become at their end) into sinks, waiting up to
// timeoutMs (-1: for ever) for something to come; false once both are
// closed.
bool readPipes(int fds[2], std::string* sinks[2], int timeoutMs);
#else
// For the tests' programs on Windows: UTF-8 as UTF-16, and the command line
// that the C runtime cuts back into program and arguments.
std::wstring wideOf(const std::string& utf8);
std::wstring commandLineOf(const std::string& program, const std::vector<std::string>& arguments);
#endif

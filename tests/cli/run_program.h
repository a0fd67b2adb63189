// Runs a program to its end and collects what it wrote and how it ended.
#pragma once
#include <string>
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

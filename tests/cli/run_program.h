// Runs a program to its end and collects what it wrote and how it ended.
#pragma once
#include <string>
#include <vector>

struct ProgramResult {
  int exitCode = -1;  // -1 when the program did not exit normally
  std::string out;    // standard output
  std::string err;    // standard error
};

// Runs program with the given arguments (argv[0] is program itself), in
// directory when it is not empty.
ProgramResult runProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& directory = "");

// The full path of a program found on PATH, or "" when there is none.
std::string findProgram(const std::string& name);

// Helpers of the fault tests: files in and out, one conversion in this
// process, wordloomc as a child process, and a piece of a test run in a
// forked child (to drop privileges or to mount a small file system in a
// mount namespace of its own).
#pragma once
#include <sys/resource.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "fuzz/folder_names.h"  // listFolder
#include "core/error_codes.h"
#include "tests/support/scratch_folder.h"

// The scratch folder's path without its trailing "/", as the fault tests'
// own helpers and the fuzzers' checks take a folder: they add the
// separator themselves.
inline std::string folderPath(const ScratchFolder& folder) {
  return folder.path().substr(0, folder.path().size() - 1);
}

bool writeFile(const std::string& path, const std::string& bytes);
// The file's bytes; "<missing>" when it can't be read.
std::string readFile(const std::string& path);

// What one conversion in this process showed.
struct InProcessResult {
  int32_t result = -1;
  std::string message;  // the message box's last text, as UTF-8
};

// Converts scriptPath as wordloomc does (big-endian, EXTB ext, output
// beside the script), in this process.
InProcessResult convertHere(const std::string& scriptPath, const char* ext = "bin");

// What one wordloomc run gave.
struct ChildResult {
  int exitCode = -1;  // -1 when it did not exit normally
  int signal = 0;     // the signal that ended it, if one did
  std::string errors; // standard error
};

// Runs wordloomc with args, in a Japanese locale (English with english);
// limit, when given, becomes its RLIMIT_FSIZE. program, when given, is the
// copy of wordloomc to run instead of the build's.
ChildResult runWordloomc(const std::vector<std::string>& args, const rlimit* fileSizeLimit = nullptr,
                         bool english = false, const char* program = nullptr);

// Runs body in a forked child and returns what it returned: empty for
// success, "SKIP: reason" for a skip, anything else is a failure.
std::string runInChild(const std::function<std::string()>& body);

// In a child: as root, takes the identity of the user nobody so that file
// permissions bind; false when that is not possible. Nothing to do for a
// user who is not root.
bool dropRootPrivileges();

// The message texts of the driver, as UTF-8 with "%s" filled in.
std::string cannotReadMessage(const std::string& path);
std::string cannotCreateMessage(const std::string& path);
// "FILE (LINE):MESSAGE" for a compile error with the message of code.
std::string compileErrorMessage(const std::string& file, int line, ErrorCode code);

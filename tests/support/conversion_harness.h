// Test harness for whole conversions through the real driver.
//
// A test writes its script files, byte for byte, into a ScratchFolder, then
// runs convert the way the window does: the script made current, and a
// request with the byte order, the extension and the Edit flag of the
// setup. A recording report keeps everything the driver shows, and the record also carries the output file's bytes
// as they are on disk after the run.
//
// Paths handed to convert are code page 932, as the program holds them;
// ScratchFolder works with the system's (UTF-8) names. The two agree for
// ASCII names.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/error_codes.h"
#include "tests/support/scratch_folder.h"

struct ScriptFile {
  std::string name;   // relative to the scratch folder
  std::string bytes;  // the file's exact contents
};

// The request besides the script path, and the current script's values;
// defaults as in a fresh settings file, with the Edit button allowed.
struct ConversionSetup {
  int32_t type = 0;  // 0 big-endian, else little-endian
  std::string extb = "bin";
  std::string extl = "bin";
  int32_t cflag = 1;
  // As the window leaves them before a conversion: the script path and 0.
  std::optional<std::string> lastErrorFileBefore;
  int32_t lastErrorLineBefore = 0;
  // Override what the window would split from the script path.
  std::optional<std::string> scriptDirectory;
  std::optional<std::string> scriptBaseName;
  // The -o name of wordloomc; nullopt: beside the script.
  std::optional<std::string> outputPath;
  bool warningsAsErrors = false;
  // The request's defines, (name, text) in order, and include folders
  // (code page 932, each ending in its separator): wordloomc's -D and -I.
  std::vector<std::pair<std::string, std::string>> defines;
  std::vector<std::string> includeFolders;
};

// A warning as the conversion reported it.
struct WarningRecord {
  WarningCode code;
  ErrorCause cause;
  std::string file;
  int32_t line;
  int32_t column;
  int32_t length;
  std::string lineText;  // the line as the warning gave it
  std::string includeName;  // WARN_SHADOWED_INCLUDE
  std::string readPath;
  std::string shadowedPath;
  std::string mainFolder;
  int32_t droppedBytes;  // WARN_TEXT_AFTER_NUL, WARN_TEXT_AFTER_CTRL_Z
  int32_t includeDepth;
  bool fromCommandLine;
  int32_t joinedLine;
};

struct ConversionRecord {
  std::string scriptPath;             // the path given to convert
  int32_t result = 0;
  std::string outputName;             // where the image goes (code page 932)
  std::optional<std::string> output;  // that file's bytes after the run
  std::vector<std::string> messages;  // every text of the message box, in order
  int noticeCount = 0;
  std::vector<bool> editCalls;        // every Edit-button state set, in order
  bool compileError = false;          // the compileError callback ran
  ErrorCode errorCode = ERR_NONE;
  std::string errorFile;
  int32_t errorLine = 0;
  int32_t errorColumn = 0;
  ErrorCause errorCause = CAUSE_NONE;
  int32_t errorFound = 0;             // the token type at fault
  std::string errorLineText;          // the error's line, from the text handed over
  bool errorSourceGiven = false;      // the conversion handed over the error's file
  // The #include sites that led to the error's file, the main script's first.
  std::vector<std::pair<std::string, int32_t>> errorIncludedFrom;
  bool errorFromCommandLine = false;
  // ERR_FILE_NOT_FOUND, ERR_READ_FAILED: the file, the main script's folder
  // and the include folders it was looked for in.
  std::string errorIncludeFile;
  std::string errorMainFolder;
  std::vector<std::string> errorSearchedFolders;
  std::vector<WarningRecord> warnings;
  std::string lastErrorFile;
  int32_t lastErrorLine = 0;

  // The text the message box holds at the end ("" when nothing was shown).
  std::string lastMessage() const { return messages.empty() ? "" : messages.back(); }
};

// Runs one conversion of the script at scriptPath (code page 932).
ConversionRecord runConversion(const std::string& scriptPath, const ConversionSetup& setup = {});

// Writes files into dir and converts the first one.
ConversionRecord convertFiles(const ScratchFolder& dir, const std::vector<ScriptFile>& files,
                              const ConversionSetup& setup = {});

// Converts one script, main.txt, in a fresh scratch folder.
ConversionRecord convertScript(const std::string& bytes, const ConversionSetup& setup = {});

// Code page 932 bytes of a UTF-8 text (for expected messages).
std::string cp932(const std::string& utf8);

// Bytes as "00 01 ff" for readable failure output.
std::string hexBytes(const std::string& bytes);

// The recording view and the set-up a front end does before convert.
#include "tests/support/conversion_harness.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/conversion.h"
#include "core/session.h"
#include "core/text.h"
#include "platform/codepage.h"

namespace fs = std::filesystem;

namespace {

// Keeps everything the driver shows.
class RecordingReport : public ConversionReport {
 public:
  // Holds the record by reference, so the record must outlive the report; runConversion declares
  // it first for that reason.
  explicit RecordingReport(ConversionRecord& record) : record_(record) {}
  void setMessage(const char* text) override { record_.messages.emplace_back(text); }
  void enableEdit(bool enabled) override { record_.editCalls.push_back(enabled); }
  void showNotice() override { ++record_.noticeCount; }
  void compileError(const CompileError& error) override {
    record_.compileError = true;
    record_.errorCode = error.code;
    record_.errorFile = error.file;
    record_.errorLine = error.line;
    record_.errorColumn = error.column;
    record_.errorCause = error.cause;
    record_.errorFound = error.found;
    record_.errorSourceGiven = error.source.text != nullptr;
    if (error.source.text != nullptr) {
      // The explicit length keeps NUL bytes inside the script from cutting the text short.
      std::string text(error.source.text, static_cast<size_t>(error.source.textLength));
      size_t at = 0;
      for (int32_t line = 1; line < error.line && at != std::string::npos; ++line) {
        at = text.find('\n', at);
        if (at != std::string::npos) ++at;
      }
      if (at != std::string::npos) {
        size_t end = text.find('\n', at);
        std::string line = text.substr(at, end == std::string::npos ? end : end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        record_.errorLineText = line;
      }
    }
    for (int32_t d = 0; d < error.includeDepth; ++d) {
      record_.errorIncludedFrom.emplace_back(error.includedFrom[d].file, error.includedFrom[d].line);
    }
    record_.errorFromCommandLine = error.fromCommandLine;
    record_.errorIncludeFile = error.includeFile;
    record_.errorMainFolder = error.mainFolder;
    for (int32_t i = 0; i < error.searchedFolders; ++i) {
      record_.errorSearchedFolders.emplace_back(error.includeFolders[i]);
    }
  }
  void warning(const CompileWarning& warning) override {
    // The values follow the field order of WarningRecord; two neighbours of the same type, such as
    // readPath and shadowedPath, would swap without a compile error.
    record_.warnings.push_back({warning.code, warning.cause, warning.file, warning.line,
                                warning.column, warning.length,
                                std::string(warning.lineText, static_cast<size_t>(warning.lineLength)),
                                warning.includeName, warning.readPath, warning.shadowedPath,
                                warning.mainFolder, warning.droppedBytes, warning.includeDepth,
                                warning.fromCommandLine, warning.joinedLine});
  }

 private:
  ConversionRecord& record_;
};

// Gives nullopt when the name has no system form, isn't a regular file or can't be opened. An
// empty file gives "" instead, so a test can tell it from no output.
std::optional<std::string> readSystemFile(const std::string& cp932Name) {
  char systemName[4096];
  if (!toSystemPath(cp932Name.c_str(), systemName, sizeof systemName)) return std::nullopt;
  std::error_code error;
  if (!fs::is_regular_file(fs::u8path(systemName), error)) return std::nullopt;
  std::ifstream in(fs::u8path(systemName), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

ConversionRecord runConversion(const std::string& scriptPath, const ConversionSetup& setup) {
  // What the window does when the script is chosen and converted; a test
  // may then give the current script other values than the path's own.
  setCurrentScript(scriptPath.c_str());
  // The overrides come after setCurrentScript, which would otherwise replace them with the path's
  // own values.
  if (setup.scriptDirectory) copyText(scriptDirectory, setup.scriptDirectory->c_str());
  if (setup.scriptBaseName) copyText(scriptBaseName, setup.scriptBaseName->c_str());
  if (setup.lastErrorFileBefore) copyText(lastErrorFile, setup.lastErrorFileBefore->c_str());
  // Set on every run, since the global would otherwise still hold the line of an earlier
  // conversion in the same process.
  lastErrorLine = setup.lastErrorLineBefore;

  ConversionRequest request;
  request.scriptPath = scriptPath.c_str();
  request.bigEndian = setup.type == 0;
  request.extension = setup.type == 0 ? setup.extb.c_str() : setup.extl.c_str();
  request.outputPath = setup.outputPath ? setup.outputPath->c_str() : nullptr;
  request.editAllowed = setup.cflag == 1;
  request.warningsAsErrors = setup.warningsAsErrors;
  // The request holds bare pointers into setup's strings and these two vectors, so all must live
  // until convert returns. data() is taken only after the last push_back, which could move the
  // elements.
  std::vector<CommandDefine> defines;
  for (const auto& define : setup.defines) {
    defines.push_back(CommandDefine{define.first.c_str(), define.second.c_str()});
  }
  std::vector<const char*> folders;
  for (const std::string& folder : setup.includeFolders) folders.push_back(folder.c_str());
  request.defines = defines.data();
  request.defineCount = static_cast<int32_t>(defines.size());
  request.includeFolders = folders.data();
  request.includeFolderCount = static_cast<int32_t>(folders.size());

  ConversionRecord record;
  record.scriptPath = scriptPath;
  if (setup.outputPath) {
    record.outputName = *setup.outputPath;
  } else {
    // Built from the session's values, overrides included: "/tmp/d/", "main" and "bin" give
    // "/tmp/d/main.bin". No separator is added, so the directory must end in one.
    record.outputName = std::string(scriptDirectory) + scriptBaseName + "." + request.extension;
  }
  RecordingReport report(record);
  record.result = convert(request, report);
  record.lastErrorFile = lastErrorFile;
  record.lastErrorLine = lastErrorLine;
  record.output = readSystemFile(record.outputName);
  return record;
}

ConversionRecord convertFiles(const ScratchFolder& dir, const std::vector<ScriptFile>& files,
                              const ConversionSetup& setup) {
  // Every file is on disk before the run, so the first can include the others. An empty list makes
  // at(0) throw.
  for (const ScriptFile& file : files) dir.write(file.name, file.bytes);
  return runConversion(dir.pathOf(files.at(0).name), setup);
}

// The folder is gone on return; the record keeps the output's bytes, but its paths no longer lead
// to files.
ConversionRecord convertScript(const std::string& bytes, const ConversionSetup& setup) {
  ScratchFolder dir;
  return convertFiles(dir, {{"main.txt", bytes}}, setup);
}

std::string cp932(const std::string& utf8) {
  std::string out;
  if (!utf8ToCp932(utf8.c_str(), out)) throw std::runtime_error("no code page 932 form: " + utf8);
  return out;
}

std::string hexBytes(const std::string& bytes) {
  std::string out;
  // Room for a space, two digits and the closing NUL.
  char cell[4];
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Without the cast, a byte such as ff could be negative where char is signed and print as
    // ffffffff, cut to fit the cell.
    std::snprintf(cell, sizeof cell, i == 0 ? "%02x" : " %02x",
                  static_cast<unsigned char>(bytes[i]));
    out += cell;
  }
  return out;
}

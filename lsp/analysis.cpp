#include "lsp/analysis.h"

#include <algorithm>
#include <cstring>

#include "core/conversion.h"
#include "core/conversion_recorder.h"
#include "core/define_value.h"
#include "diag/diagnose.h"
#include "platform/file_overlay.h"

namespace {

bool placeOrder(const FilePlace& a, const FilePlace& b) {
  if (a.file != b.file) return a.file < b.file;
  if (a.line != b.line) return a.line < b.line;
  return a.column < b.column;
}

// The recorder and the report of one conversion, filling its analysis.
class AnalysisRecorder : public ConversionRecorder, public ConversionReport {
 public:
  explicit AnalysisRecorder(Analysis& into) : a_(into) {}

  bool recordsStatements() const override { return true; }

  void fileOpened(const char* name, int32_t /*depth*/, const FileIdentity& /*identity*/) override {
    rowOf(name);
    lastName_ = nullptr;  // a file at a depth is a new name in that depth's buffer
  }

  void statementDone(const StatementRecord& s) override {
    if (s.textLength == 0) return;  // a line end
    int32_t file = fileOf(s.file);
    // The first statement of a line is start enough for the lexer.
    const std::vector<FilePlace>& starts = a_.statementStarts;
    if (starts.empty() || starts.back().file != file || starts.back().line != s.line) {
      a_.statementStarts.push_back({file, s.line, s.column, false});
    }
    if (s.fill) {
      a_.offsets.push_back({{file, s.line, s.column, false}, s.to / 2});
      return;
    }
    if (s.to == s.from) return;
    bool sameLine = !a_.lineWords.empty() && a_.lineWords.back().file == file &&
                    a_.lineWords.back().line == s.line;
    if (!sameLine) a_.lineWords.push_back({file, s.line, s.from / 2});
  }

  void labelDefined(const char* name, int32_t bytePosition, const char* /*file*/,
                    int32_t /*line*/, const NamePlace& at) override {
    a_.labelRows.emplace(name, a_.labels.size());
    a_.labels.push_back({name, bytePosition, placeOf(at)});
  }

  void labelUsed(const char* name, const NamePlace& at) override {
    a_.labelUses.push_back({name, placeOf(at)});
  }

  void defineAdded(const char* name, const char* text, const NamePlace& at,
                   int32_t lastLine) override {
    a_.defineRows.emplace(name, a_.defines.size());
    DefineSymbol define;
    define.name = name;
    define.text = text;
    define.at = placeOf(at);
    define.lastLine = lastLine;
    a_.defines.push_back(std::move(define));
  }

  void defineUsed(const char* name, const NamePlace& at) override {
    a_.defineUses.push_back({name, placeOf(at)});
  }

  void includeOpened(const char* path, const NamePlace& at) override {
    a_.includes.push_back({placeOf(at), rowOf(path)});
  }

  void setMessage(const char* /*text*/) override {}

  void warning(const CompileWarning& warning) override {
    a_.diagnostics.push_back(diagnoseWarning(warning));
  }

  // As wordloomc tells it: a warning that the error's hint says again, at
  // the same place, is left out.
  void compileError(const CompileError& error) override {
    addError(a_.diagnostics, diagnoseError(error));
  }

  void cannotRead(const char* /*path*/, ErrorCause cause) override {
    a_.unreadable = true;
    a_.unreadCause = cause;
  }

  // The image is kept nowhere: the server shows what the conversion said.
  bool writeImage(const ImageBytes& /*image*/) override { return true; }

 private:
  // The row of the file named so; one name is one row, however often it
  // was opened.
  int32_t rowOf(const char* name) {
    auto known = rows_.find(name);
    if (known != rows_.end()) return known->second;
    AnalysedFile file;
    file.name = name;
    overlayKeyOf(name, file.key);
    int32_t row = static_cast<int32_t>(a_.files.size());
    rows_.emplace(name, row);
    a_.files.push_back(std::move(file));
    return row;
  }

  // The same for the name of the file at a depth, which the conversion
  // keeps in that depth's buffer: records come from the same buffer, mostly,
  // and it holds the same name until a file is opened there.
  int32_t fileOf(const char* depthName) {
    if (depthName != lastName_) {
      last_ = rowOf(depthName);
      lastName_ = depthName;
    }
    return last_;
  }

  FilePlace placeOf(const NamePlace& at) {
    return {fileOf(at.file), at.line, at.column, at.replaced};
  }

  Analysis& a_;
  std::unordered_map<std::string, int32_t> rows_;
  const char* lastName_ = nullptr;
  int32_t last_ = -1;
};

}  // namespace

const LabelSymbol* Analysis::findLabel(const std::string& name) const {
  auto row = labelRows.find(name);
  return row == labelRows.end() ? nullptr : &labels[row->second];
}

const DefineSymbol* Analysis::findDefine(const std::string& name) const {
  auto row = defineRows.find(name);
  return row == defineRows.end() ? nullptr : &defines[row->second];
}

int32_t Analysis::fileWithKey(const std::string& key) const {
  for (size_t i = 0; i < files.size(); ++i) {
    if (files[i].key == key) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t Analysis::fileNamed(const std::string& name) const {
  for (size_t i = 0; i < files.size(); ++i) {
    if (files[i].name == name) return static_cast<int32_t>(i);
  }
  return -1;
}

Analysis analyse(const std::string& main, const CompileSettings& settings) {
  Analysis analysis;
  analysis.main = main;
  analysis.settings = settings;
  AnalysisRecorder recorder(analysis);
  std::vector<CommandDefine> defines;
  for (const auto& [name, text] : settings.defines) defines.push_back({name.c_str(), text.c_str()});
  std::vector<const char*> folders;
  for (const std::string& folder : settings.includeFolders) folders.push_back(folder.c_str());
  ConversionRequest request;
  request.scriptPath = main.c_str();
  request.bigEndian = settings.bigEndian;
  request.defines = defines.data();
  request.defineCount = static_cast<int32_t>(defines.size());
  request.includeFolders = folders.data();
  request.includeFolderCount = static_cast<int32_t>(folders.size());
  // The image goes to the report, which keeps nothing; the name is only
  // what a failure to write it would show, and none can happen.
  request.outputPath = main.c_str();
  request.imageToReport = true;
  request.recorder = &recorder;
  analysis.compiled = convert(request, recorder) == 1;
  for (DefineSymbol& define : analysis.defines) {
    define.hasValue = defineValueAfterConversion(define.name.c_str(), define.value);
  }
  // In order already, unless a file was included.
  if (!std::is_sorted(analysis.statementStarts.begin(), analysis.statementStarts.end(), placeOrder)) {
    std::sort(analysis.statementStarts.begin(), analysis.statementStarts.end(), placeOrder);
  }
  auto lineOrder = [](const LineWord& a, const LineWord& b) {
    return a.file != b.file ? a.file < b.file : a.line < b.line;
  };
  if (!std::is_sorted(analysis.lineWords.begin(), analysis.lineWords.end(), lineOrder)) {
    std::stable_sort(analysis.lineWords.begin(), analysis.lineWords.end(), lineOrder);
  }
  return analysis;
}

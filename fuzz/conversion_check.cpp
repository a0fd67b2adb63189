#include "fuzz/conversion_check.h"

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/conversion.h"
#include "core/conversion_recorder.h"
#include "core/converter.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/text.h"
#include "diag/diagnose.h"
#include "diag/render.h"
#include "fuzz/folder_names.h"

namespace {

// The line feed is part of the separator, so the text after it starts a fresh line and a following
// separator can count at once, giving an empty part.
constexpr char kPartSeparator[] = "%%file\n";
constexpr int kIncludeFiles = 4;
// Indexed by part number minus one: the second part of the input becomes a.txt, the fourth
// sub/c.txt. A script reaches a part only by including it under its name here.
const char* const kIncludeNames[kIncludeFiles] = {"a.txt", "b.txt", "sub/c.txt", "d.txt"};
// Stands in main.bin before a conversion starts, so that a failed one can be seen to have left the
// old output alone.
constexpr char kEarlierOutput[] = "earlier output\n";

struct Script {
  std::string name;  // relative to the work folder
  std::string bytes;
};

// What one conversion gave, as far as the three runs must agree on it.
struct Outcome {
  int32_t result = -1;
  int32_t writePos = 0;
  std::string image;
  bool compileError = false;
  ErrorCode code = ERR_NONE;
  std::string errorFile;
  int32_t errorLine = 0;
  int32_t errorColumn = 0;
  std::string lastMessage;
  std::string warningFault;  // the first warning that points outside its line
};

// Every diagnostic put on lines in every form and language, as the front
// ends do, so that the sanitizers see its making and its wording too.
void renderEverywhere(const Diagnostic& diagnostic) {
  const DiagnosticForm forms[] = {DiagnosticForm::kWindow, DiagnosticForm::kGnu,
                                  DiagnosticForm::kMsvc};
  for (DiagnosticForm form : forms) {
    for (Language language : {Language::English, Language::Japanese}) {
      renderDiagnostic(diagnostic, {language, form});
    }
  }
}

class OutcomeReport : public ConversionReport {
 public:
  explicit OutcomeReport(Outcome& outcome) : outcome_(outcome) {}
  void setMessage(const char* text) override { outcome_.lastMessage = text; }
  void compileError(const CompileError& error) override {
    outcome_.compileError = true;
    outcome_.code = error.code;
    outcome_.errorFile = error.file;
    outcome_.errorLine = error.line;
    outcome_.errorColumn = error.column;
    if (error.code != ERR_WARNING) renderEverywhere(diagnoseError(error));
  }
  void warning(const CompileWarning& warning) override {
    bool inLine = warning.line >= 1 && warning.column >= 1 && warning.length >= 0 &&
                  warning.column - 1 + warning.length <= warning.lineLength + 1;
    if (!inLine && outcome_.warningFault.empty()) {
      outcome_.warningFault = "a warning at line " + std::to_string(warning.line) + ", column " +
                              std::to_string(warning.column) + " is outside its line";
    }
    renderEverywhere(diagnoseWarning(warning));
  }

 private:
  Outcome& outcome_;
};

// A recorder that checks what it is told as it is told it: statements one
// after another, each storing the bytes after the last, from a line of at
// most a line's length in a file of the include stack; labels and filled-in
// words inside the image. The first thing that does not hold is kept.
class RecordCheck : public ConversionRecorder {
 public:
  bool recordsStatements() const override { return true; }

  void fileOpened(const char* name, int32_t depth, const FileIdentity& /*identity*/) override {
    if (name == nullptr || depth != depth_ + 1 || depth >= kIncludeDepths) {
      fail("a file opened at a depth not next to the one in use");
    }
    depth_ = depth;
  }
  void includeEnded(int32_t depth) override {
    if (depth != depth_ || depth < 1) fail("an include ended at a depth not in use");
    depth_ = depth - 1;
  }
  void statementDone(const StatementRecord& s) override {
    if (s.from != end_ || s.to < s.from) fail("a statement's bytes do not follow the last's");
    if (s.file == nullptr || s.depth < 0 || s.depth >= kIncludeDepths || s.line < 0) {
      fail("a statement from nowhere");
    }
    if (s.textLength < 0 || s.textLength >= kLineSize ||
        std::strlen(s.text) != static_cast<size_t>(s.textLength)) {
      fail("a statement's line is not a text of its length");
    }
    end_ = s.to;
  }
  void labelDefined(const char* name, int32_t bytePosition, const char*, int32_t,
                    const NamePlace&) override {
    if (name[0] == '\0' || bytePosition != end_) fail("a label not at the end of the image");
  }
  void wordPatched(int32_t bytePosition) override {
    if (bytePosition % 2 != 0 || bytePosition + 2 > end_) fail("a patch outside the image");
  }

  // Every byte of the image came from a statement.
  std::string verdict(int32_t writePos) const {
    if (!failure_.empty()) return failure_;
    // Call this after the conversion: with the ranges known to be gapless from 0, an equal end
    // means that they cover the image exactly.
    if (end_ != writePos) return "the statements stored other bytes than the image's";
    return "";
  }

 private:
  // Later failures are often consequences of the first, so they don't overwrite it.
  void fail(const char* what) {
    if (failure_.empty()) failure_ = what;
  }
  int32_t depth_ = -1;
  int32_t end_ = 0;
  std::string failure_;
};

// Gives at least one script, the main one, even for empty input. For "x", a line feed, the
// separator and "y", main.txt gets "x" with its line feed and a.txt gets "y". A separator at
// offset 0 is plain text, as no line feed stands before it.
std::vector<Script> splitInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<Script> scripts;
  size_t partStart = 0;
  size_t searchFrom = 0;
  const size_t separatorLength = sizeof kPartSeparator - 1;
  for (;;) {
    size_t at = input.find(kPartSeparator, searchFrom);
    // A separator counts only at the start of a line.
    while (at != std::string::npos && (at == 0 || input[at - 1] != '\n')) {
      at = input.find(kPartSeparator, at + 1);
    }
    size_t end = at == std::string::npos ? input.size() : at;
    size_t index = scripts.size();
    // Index 0 is the main script and 1 to 4 are the includes; parts after the fifth are dropped,
    // which also keeps the index inside kIncludeNames.
    if (index <= kIncludeFiles) {
      scripts.push_back({index == 0 ? "main.txt" : kIncludeNames[index - 1],
                         input.substr(partStart, end - partStart)});
    }
    if (at == std::string::npos) break;
    // Both move past the separator: the next part begins there, and the search must not find the
    // same separator again.
    partStart = searchFrom = at + separatorLength;
  }
  return scripts;
}

// Every lone line feed becomes CR LF; a CR LF stays as it is.
std::string withCrLf(const std::string& text) {
  std::string out;
  // Twice the size is the worst case, a text of nothing but line feeds.
  out.reserve(text.size() * 2);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

// Returns true only when the bytes were written in full and close succeeded too. A short write is
// continued from where it stopped.
bool writeFile(const std::string& path, const std::string& bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (w <= 0) break;
    done += static_cast<size_t>(w);
  }
  // close comes first in the condition so that the descriptor is released even after a failed
  // write; a leak here would distort the descriptor counts.
  return ::close(fd) == 0 && done == bytes.size();
}

bool readFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[65536];
  ssize_t r;
  while ((r = ::read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<size_t>(r));
  ::close(fd);
  // read gives 0 at the end of the file and a negative value on an error; after an error, bytes
  // may hold part of the file.
  return r == 0;
}

// The listing's own descriptor is counted too. That happens in both counts that convertOnce
// compares, so it cancels out.
int countOpenDescriptors() { return static_cast<int>(listFolder("/proc/self/fd").size()); }

// Callback for nftw, which stops its walk when this returns non-zero. It relies on FTW_DEPTH: a
// folder must be emptied before remove can delete it.
int removeEntry(const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }

// Leaves the work folder holding only an empty "sub" folder.
void clearFolder(const std::string& folder) {
  for (const std::string& name : listFolder(folder)) {
    // FTW_PHYS keeps the walk from following symbolic links, so nothing outside the folder is
    // deleted through one.
    nftw((folder + "/" + name).c_str(), removeEntry, 8, FTW_DEPTH | FTW_PHYS);
  }
  ::mkdir((folder + "/sub").c_str(), 0755);
}

// Shows at most the first 32 bytes in hex, then the full size: the bytes 0x41 and 0x00 give "41 00
// (2 bytes)".
std::string describeBytes(const std::string& bytes) {
  std::string out;
  char hex[4];
  for (size_t i = 0; i < bytes.size() && i < 32; ++i) {
    std::snprintf(hex, sizeof hex, "%02X ", static_cast<unsigned char>(bytes[i]));
    out += hex;
  }
  if (bytes.size() > 32) out += "...";
  return out + "(" + std::to_string(bytes.size()) + " bytes)";
}

// An upper bound for an error's line, summed over the scripts rather than taken per file. One
// script with two line feeds gives 1 + 2 + 1 = 4.
int32_t countLines(const std::vector<Script>& scripts) {
  int32_t lines = 1;
  for (const Script& script : scripts) {
    for (char c : script.bytes) lines += c == '\n' ? 1 : 0;
    lines += 1;
  }
  return lines;
}

// A path as the system reads it: a backslash separates folders as a slash
// does, separators in a row are one, "." names the folder itself and ".."
// the one above (the conversion names a file as its path was built: the
// main directory followed by the include name as written).
std::string asTheSystemReads(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  // Runs one step past the end, where a made-up slash closes the last part. So "/w/sub/..\a.txt"
  // collects w and sub, drops sub at "..", adds a.txt and gives "/w/a.txt".
  for (size_t i = 0; i <= path.size(); ++i) {
    char c = i < path.size() ? path[i] : '/';
    if (c != '/' && c != '\\') {
      part += c;
      continue;
    }
    if (part == "..") {
      // At the root there is nothing to drop, and ".." stays at the root.
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    part.clear();
  }
  std::string out;
  for (const std::string& p : parts) out += "/" + p;
  return out;
}

// The length of line number (1-based) of the script that the work folder
// holds as file ("\\" or "/" as separators), as the conversion reads it: a
// NUL ends the data, and the line ends at CR LF or LF. -1 when the script
// has no such line, -2 when the name is not spelt as the script's.
int64_t writtenLineLength(const std::vector<Script>& scripts, const std::string& folder,
                          const std::string& file, int32_t number) {
  std::string name = asTheSystemReads(file);
  for (const Script& script : scripts) {
    if (asTheSystemReads(folder + "/" + script.name) != name) continue;
    std::string data = script.bytes.substr(0, script.bytes.find('\0'));
    size_t start = 0;
    for (int32_t n = 1; n < number; ++n) {
      start = data.find('\n', start);
      if (start == std::string::npos) return -1;
      ++start;
    }
    if (start > data.size() || (start == data.size() && number > 1)) return -1;
    size_t end = data.find('\n', start);
    if (end == std::string::npos) end = data.size();
    // A CR is left out only when a line feed follows it. At the very end of the data it counts as
    // a character of the line.
    if (end > start && end < data.size() && data[end - 1] == '\r') --end;
    return static_cast<int64_t>(end - start);
  }
  return -2;
}

// Writes the scripts and an earlier output, converts with byte order type,
// and checks what one conversion must keep. Empty when all held. With
// check, the conversion runs with that recorder too.
std::string convertOnce(const std::vector<Script>& scripts, const std::string& folder,
                        int32_t type, Outcome& outcome, RecordCheck* check = nullptr) {
  clearFolder(folder);
  std::set<std::string> expected = {"main.bin", "sub"};
  std::set<std::string> expectedInSub;
  for (const Script& script : scripts) {
    if (!writeFile(folder + "/" + script.name, script.bytes)) {
      return "cannot write the script " + script.name;
    }
    if (script.name.compare(0, 4, "sub/") == 0) {
      expectedInSub.insert(script.name.substr(4));
    } else {
      expected.insert(script.name);
    }
  }
  const std::string outputPath = folder + "/main.bin";
  if (!writeFile(outputPath, kEarlierOutput)) return "cannot write the earlier output";

  const std::string scriptPath = folder + "/main.txt";
  setCurrentScript(scriptPath.c_str());

  int descriptorsBefore = countOpenDescriptors();
  ConversionRequest request;
  request.scriptPath = scriptPath.c_str();
  request.bigEndian = type == 0;
  request.recorder = check;
  OutcomeReport report(outcome);
  outcome.result = convert(request, report);
  outcome.writePos = converter.writePos;
  const std::string run = type == 0 ? "big-endian: " : "little-endian: ";

  for (int32_t d = 0; d < kIncludeDepths; ++d) {
    if (converter.readers[d].isOpen != 0) return run + "reader " + std::to_string(d) + " left open";
  }
  if (countOpenDescriptors() != descriptorsBefore) return run + "a file descriptor leaked";
  if (listFolder(folder) != expected || listFolder(folder + "/sub") != expectedInSub) {
    std::string found;
    for (const std::string& name : listFolder(folder)) found += " " + name;
    for (const std::string& name : listFolder(folder + "/sub")) found += " sub/" + name;
    return run + "the folder holds other files than the scripts and the output:" + found;
  }
  for (const Script& script : scripts) {
    std::string now;
    if (!readFile(folder + "/" + script.name, now) || now != script.bytes) {
      return run + "the script " + script.name + " changed";
    }
  }
  std::string output;
  if (!readFile(outputPath, output)) return run + "the output vanished";
  if (!outcome.warningFault.empty()) return run + outcome.warningFault;

  if (outcome.result == 1) {
    if (outcome.writePos < 0 || outcome.writePos > kCodeCapacity + kCodeReserve ||
        outcome.writePos % 2 != 0) {
      return run + "writePos " + std::to_string(outcome.writePos) + " is not a valid size";
    }
    outcome.image.assign(reinterpret_cast<const char*>(converter.codeBuffer),
                         static_cast<size_t>(outcome.writePos));
    if (output != outcome.image) {
      return run + "the output is not the image: " + describeBytes(output) + " instead of " +
             describeBytes(outcome.image);
    }
    if (outcome.compileError || !outcome.lastMessage.empty()) {
      return run + "success reported with a message: " + outcome.lastMessage;
    }
    if (check != nullptr) {
      std::string verdict = check->verdict(outcome.writePos);
      if (!verdict.empty()) return run + "recorded: " + verdict;
    }
    return "";
  }
  if (outcome.result != 0) return run + "convert returned " + std::to_string(outcome.result);
  if (output != kEarlierOutput) {
    return run + "a failed conversion changed the earlier output: " + describeBytes(output);
  }
  if (!outcome.compileError) {
    // Nothing here keeps the script from being read or the output from
    // being written, so only a compile error may fail the conversion.
    return run + "failed without a compile error: " + outcome.lastMessage;
  }
  if (outcome.code < 3 || outcome.code > 49 || messageOf(outcome.code)[0] == '\0') {
    return run + "error code " + std::to_string(outcome.code) + " has no message";
  }
  if (outcome.errorFile.compare(0, folder.size() + 1, folder + "/") != 0) {
    return run + "the error names a file outside the work folder: " + outcome.errorFile;
  }
  if (outcome.errorLine < 0 || outcome.errorLine > countLines(scripts)) {
    return run + "the error's line " + std::to_string(outcome.errorLine) + " is past the scripts";
  }
  if (outcome.errorColumn < 0) {
    return run + "the error's column " + std::to_string(outcome.errorColumn) + " is negative";
  }
  if (outcome.errorColumn > 0) {
    // A script may include the earlier output, which is a file of the
    // folder as well.
    std::vector<Script> files = scripts;
    files.push_back({"main.bin", kEarlierOutput});
    int64_t length = writtenLineLength(files, folder, outcome.errorFile, outcome.errorLine);
    if (length == -1 || outcome.errorColumn > length + 1) {
      return run + "the error's column " + std::to_string(outcome.errorColumn) +
             " is not in line " + std::to_string(outcome.errorLine) + " of " + outcome.errorFile;
    }
  }
  char expectedMessage[8192];
  std::snprintf(expectedMessage, sizeof expectedMessage, kTextErrorFormat, outcome.errorFile.c_str(),
                static_cast<int>(outcome.errorLine), messageOf(outcome.code));
  if (outcome.lastMessage != expectedMessage) {
    return run + "the message is not the error's: " + outcome.lastMessage;
  }
  return "";
}

std::string describeOutcome(const Outcome& outcome) {
  if (outcome.result == 1) return "written, " + describeBytes(outcome.image);
  return "error " + std::to_string(outcome.code) + " at " + outcome.errorFile + " (" +
         std::to_string(outcome.errorLine) + ":" + std::to_string(outcome.errorColumn) + ")";
}

// writePos counts only on success, since a failed run may stop with different amounts stored.
// Images are left to the caller, because they differ by design between byte orders.
bool sameVerdict(const Outcome& a, const Outcome& b) {
  return a.result == b.result && a.compileError == b.compileError && a.code == b.code &&
         a.errorFile == b.errorFile && a.errorLine == b.errorLine &&
         a.errorColumn == b.errorColumn &&
         (a.result != 1 || a.writePos == b.writePos);
}

// Strings keep the order of the text and pad to whole words; only words
// follow the byte order. So each aligned pair is the same or swapped.
bool differOnlyBySwappedWords(const std::string& big, const std::string& little) {
  if (big.size() != little.size()) return false;
  for (size_t i = 0; i + 1 < big.size(); i += 2) {
    // Big-endian 12 34 41 42 against 34 12 41 42 passes: the first pair is swapped, the second the
    // same. A pair in any other arrangement fails.
    bool same = big[i] == little[i] && big[i + 1] == little[i + 1];
    bool swapped = big[i] == little[i + 1] && big[i + 1] == little[i];
    if (!same && !swapped) return false;
  }
  return true;
}

}  // namespace

// Takes TMPDIR when it names something that exists, then a writable /dev/shm, then /tmp. An empty
// result means that the folder could not be created.
std::string makeWorkFolder(const char* prefix) {
  const char* base = std::getenv("TMPDIR");
  struct stat st;
  if (base == nullptr || stat(base, &st) != 0) {
    base = stat("/dev/shm", &st) == 0 && access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  }
  std::string pattern = std::string(base) + "/" + prefix + "-XXXXXX";
  // mkdtemp replaces the six X characters in place, so it needs a writable, NUL-terminated copy of
  // the pattern.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) return "";
  return buffer.data();
}

void removeWorkFolder(const std::string& folder) {
  // An empty name is what makeWorkFolder gives on failure, and there is nothing to remove then.
  // FTW_DEPTH makes the folder itself go last.
  if (!folder.empty()) nftw(folder.c_str(), removeEntry, 8, FTW_DEPTH | FTW_PHYS);
}

// Lays out the same files that checkConversion would convert, without converting them. The folder
// must exist; "sub" is made first because sub/c.txt goes into it. Other files already there stay.
bool writeInputFiles(const uint8_t* data, size_t size, const std::string& folder) {
  ::mkdir((folder + "/sub").c_str(), 0755);
  for (const Script& script : splitInput(data, size)) {
    if (!writeFile(folder + "/" + script.name, script.bytes)) return false;
  }
  return true;
}

// The big-endian run is the reference for the other three. A run's own failure is returned before
// any comparison, so the comparisons see only runs that kept the rules by themselves.
std::string checkConversion(const uint8_t* data, size_t size, const std::string& folder) {
  std::vector<Script> scripts = splitInput(data, size);
  Outcome big;
  std::string failed = convertOnce(scripts, folder, 0, big);
  if (!failed.empty()) return failed;
  // A fresh Outcome per run matters: convertOnce sets the image only on success and the error
  // fields only on an error, so a reused one would carry old values over.
  Outcome little;
  failed = convertOnce(scripts, folder, 1, little);
  if (!failed.empty()) return failed;
  if (!sameVerdict(big, little)) {
    return "the byte orders disagree: big-endian " + describeOutcome(big) + ", little-endian " +
           describeOutcome(little);
  }
  if (big.result == 1 && !differOnlyBySwappedWords(big.image, little.image)) {
    return "the little-endian image is not the big-endian one with its words swapped: " +
           describeBytes(big.image) + " and " + describeBytes(little.image);
  }

  std::vector<Script> crLf = scripts;
  // Done on the split parts, not on the raw input: a separator line ending in CR LF would no
  // longer match kPartSeparator. Error lines and columns must stay equal as well, since the CR
  // belongs to the line's end.
  for (Script& script : crLf) script.bytes = withCrLf(script.bytes);
  Outcome withCrLfEnds;
  failed = convertOnce(crLf, folder, 0, withCrLfEnds);
  if (!failed.empty()) return "with CR LF line ends, " + failed;
  if (!sameVerdict(big, withCrLfEnds) || big.image != withCrLfEnds.image) {
    return "CR LF line ends change the result: " + describeOutcome(big) + " with line feeds, " +
           describeOutcome(withCrLfEnds) + " with CR LF";
  }

  // A recorder sees the conversion without changing it.
  RecordCheck check;
  // Uses the big-endian order again, so its image must equal the reference byte for byte.
  Outcome recorded;
  failed = convertOnce(scripts, folder, 0, recorded, &check);
  if (!failed.empty()) return "with a recorder, " + failed;
  if (!sameVerdict(big, recorded) || big.image != recorded.image) {
    return "a recorder changes the result: " + describeOutcome(big) + " without, " +
           describeOutcome(recorded) + " with";
  }
  return "";
}

/*
 * Tests the splitter and the builder of the editor's command line against simple models of both.
 * The input is first a raw line, up to its first NUL, whose words are compared with the bytes they
 * should keep. Then the same bytes are taken as fields and stored in the global settings,
 * lastErrorLine and lastErrorFile, and the line built from them is compared with one composed
 * here. Those globals are not restored. An empty string means that a check held, and the first
 * failure ends the run.
 */
#include "fuzz/editor_command_check.h"

#include <cstring>
#include <vector>

#include "app/editor_launch.h"
#include "core/session.h"
#include "app/settings.h"
#include "core/split_path.h"
#include "core/text.h"
#include "platform/process_start.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Nothing is escaped, so the words must hold no quote; checkSplitting has returned by then if one
// does.
std::string joinQuoted(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& word : words) line += (line.empty() ? "\"" : " \"") + word + "\"";
  return line;
}

std::string describe(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& word : words) out += "[" + word + "]";
  return out;
}

std::string checkSplitting(const std::string& line) {
  std::vector<std::string> words;
  splitCommandLine(line.c_str(), words);
  // The bytes a word keeps: all but quotes, and but blanks outside quotes.
  std::string kept;
  // Each quote flips this, and a quote left open keeps the blanks up to the line's end. From a" "b
  // the bytes kept are a, blank, b.
  bool quoted = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
    } else if (quoted || !isBlank(c)) {
      kept += c;
    }
  }
  std::string joined;
  for (const std::string& word : words) {
    if (word.find('"') != std::string::npos) return "a word keeps a quote: " + describe(words);
    joined += word;
  }
  // Joining hides where the words end, so this sees only lost, added or reordered bytes.
  if (joined != kept) return "the words lost or gained bytes: " + describe(words);
  std::vector<std::string> again;
  splitCommandLine(joinQuoted(words).c_str(), again);
  if (again != words) {
    return "quoted words split differently: " + describe(words) + " then " + describe(again);
  }
  return "";
}

bool plain(const char* text) { return std::strpbrk(text, " \t\"") == nullptr; }

// The file's name as the system names it: every "\" a "/", except the
// second byte of a double-byte character, and "./" before a name that
// begins like an option.
std::string systemName(const char* file) {
  std::string out = file[0] == '-' || file[0] == '+' ? "./" : "";
  for (const char* p = file; *p != '\0'; ++p) {
    // The second byte can have the value of a backslash in code page 932, so pairs are copied
    // whole. A lead byte just before the NUL is copied alone, which keeps p from stepping past the
    // end.
    if (isLeadByte(static_cast<unsigned char>(*p)) && p[1] != '\0') {
      out += *p++;
      out += *p;
    } else {
      out += *p == '\\' ? '/' : *p;
    }
  }
  return out;
}

// Walks from the start, because a byte seen alone does not tell whether it is the first or the
// second of a pair.
bool endsOnWholeCharacter(const char* text) {
  for (const char* p = text; *p != '\0'; ++p) {
    if (isLeadByte(static_cast<unsigned char>(*p))) {
      if (p[1] == '\0') return false;
      ++p;
    }
  }
  return true;
}

std::string checkBuiltLine(const uint8_t* data, size_t size) {
  if (size < 7) return "";
  EditorSettings& editor = settings.editor;
  setDefaultSettings(settings);
  // The remainder also gives 2, a value that the model below treats as off, like 0.
  editor.SFLAG = data[0] % 3;
  editor.LFLAG = data[1] % 3;
  int32_t lineNumber;
  std::memcpy(&lineNumber, data + 3, sizeof lineNumber);
  lastErrorLine = data[2] % 2 == 0 ? 0 : lineNumber;

  std::string rest(reinterpret_cast<const char*>(data + 7), size - 7);
  std::vector<std::string> fields;
  size_t start = 0;
  while (fields.size() < 5) {
    size_t nul = rest.find('\0', start);
    fields.push_back(rest.substr(start, nul == std::string::npos ? nul : nul - start));
    if (nul == std::string::npos) break;
    start = nul + 1;
  }
  fields.resize(5);
  // The first copy that reports failure ends the chain. The built line is still checked for its
  // terminator and its last character, but no longer compared with the fields.
  bool whole = copyText(editor.ENAME, fields[0].c_str()) && copyText(editor.SOPT, fields[1].c_str()) &&
               copyText(editor.LOPT, fields[2].c_str()) && copyText(editor.FOPT, fields[3].c_str()) &&
               copyText(lastErrorFile, fields[4].c_str());

  char line[kEditorCommandLineSize];
  // With no zero byte beforehand, a NUL found below must have been written by the builder.
  std::memset(line, 'x', sizeof line);
  buildEditorCommandLine(line);
  size_t length = strnlen(line, sizeof line);
  if (length == sizeof line) return "the built line has no terminator";
  if (!endsOnWholeCharacter(line)) return "the built line ends in half a character";

  std::vector<std::string> expected;
  auto add = [&](const std::string& word) {
    if (!word.empty()) expected.push_back(word);
  };
  add(editor.ENAME);
  if (editor.SFLAG == 1) add(editor.SOPT);
  if (lastErrorLine != 0 && editor.LFLAG == 1) {
    add(std::string(editor.LOPT) + std::to_string(lastErrorLine));
  }
  std::string fileWord = std::string(editor.FOPT) + systemName(lastErrorFile);
  add(fileWord);
  // The line before a cut: when it would end in half a character, that
  // half is dropped, and the words are not the fields any more.
  std::string uncut = std::string(editor.ENAME) + " " + (editor.SFLAG == 1 ? editor.SOPT : "") + " ";
  if (lastErrorLine != 0) {
    uncut += (editor.LFLAG == 1 ? std::string(editor.LOPT) + std::to_string(lastErrorLine) : "") + " ";
  }
  uncut += fileWord;
  bool fits = whole && uncut.size() < sizeof line;
  if (!fits || !endsOnWholeCharacter(uncut.c_str())) return "";
  if (uncut != line) return "the built line [" + std::string(line) + "] is not [" + uncut + "]";
  if (!plain(editor.ENAME) || !plain(editor.SOPT) || !plain(editor.LOPT) || !plain(editor.FOPT) ||
      !plain(lastErrorFile)) {
    return "";
  }
  std::vector<std::string> words;
  splitCommandLine(line, words);
  if (words != expected) {
    return "the built line [" + std::string(line) + "] splits into " + describe(words) +
           " instead of " + describe(expected);
  }
  return "";
}

}  // namespace

std::string checkEditorCommand(const uint8_t* data, size_t size) {
  std::string line(reinterpret_cast<const char*>(data), size);
  line = line.substr(0, line.find('\0'));
  std::string failed = checkSplitting(line);
  if (!failed.empty()) return failed;
  return checkBuiltLine(data, size);
}

#include "fuzz/settings_check.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "app/settings_store.h"
#include "app/settings.h"
#include "core/text.h"
#include "fuzz/folder_names.h"

namespace {

constexpr char kValuesSeparator[] = "%%values\n";
constexpr int kKeyCount = 13;
const char* const kKeys[kKeyCount] = {"WIN_X", "WIN_Y", "TYPE", "SCR",  "CFLAG", "SFLAG", "LFLAG",
                                      "ENAME", "SOPT",  "LOPT", "FOPT", "EXTB",  "EXTL"};

bool writeFile(const std::string& path, const std::string& bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  return ::close(fd) == 0 && ok;
}

bool readFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[4096];
  ssize_t r;
  while ((r = ::read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<size_t>(r));
  ::close(fd);
  return r == 0;
}

// The lines of a text without their line breaks (CR LF or LF).
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t lf = text.find('\n', pos);
    if (lf == std::string::npos) {
      lines.push_back(text.substr(pos));
      break;
    }
    size_t end = lf > pos && text[lf - 1] == '\r' ? lf - 1 : lf;
    lines.push_back(text.substr(pos, end - pos));
    pos = lf + 1;
  }
  return lines;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A line that the store may replace: one of its keys (any letter case),
// blanks, and an equals sign.
bool looksLikeOwnKey(const std::string& line) {
  size_t i = 0;
  while (i < line.size() && isBlank(line[i])) ++i;
  for (const char* key : kKeys) {
    size_t n = std::strlen(key);
    if (line.size() - i < n || strncasecmp(line.c_str() + i, key, n) != 0) continue;
    size_t j = i + n;
    while (j < line.size() && isBlank(line[j])) ++j;
    if (j < line.size() && line[j] == '=') return true;
  }
  return false;
}

// The lines of a text, but for those that look like one of the store's
// keys within a section named like the store's.
std::vector<std::string> linesOutsideOwnKeys(const std::string& text) {
  static const char kSection[] = "\220\335\222\350";  // 設定
  std::vector<std::string> kept;
  bool inSection = false;
  for (const std::string& line : linesOf(text)) {
    size_t i = 0;
    while (i < line.size() && isBlank(line[i])) ++i;
    if (i < line.size() && line[i] == '[') {
      size_t close = line.find(']', i + 1);
      std::string name = line.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
      while (!name.empty() && isBlank(name.back())) name.pop_back();
      size_t lead = 0;
      while (lead < name.size() && isBlank(name[lead])) ++lead;
      inSection = name.substr(lead) == kSection;
    } else if (inSection && looksLikeOwnKey(line)) {
      continue;
    }
    kept.push_back(line);
  }
  return kept;
}

int32_t toInt(const std::string& text) {
  errno = 0;
  long long value = std::strtoll(text.c_str(), nullptr, 10);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// The values the input asks for; an empty value keeps what was read.
void changeSettings(const std::vector<std::string>& values) {
  auto value = [&](int i) -> const std::string* {
    return i < static_cast<int>(values.size()) && !values[i].empty() ? &values[i] : nullptr;
  };
  EditorSettings& editor = settings.editor;
  int32_t* numbers[kKeyCount] = {&settings.WIN_X, &settings.WIN_Y, &settings.TYPE, nullptr,
                                 &editor.CFLAG,   &editor.SFLAG,   &editor.LFLAG};
  char* texts[kKeyCount] = {nullptr,      nullptr,     nullptr,     settings.SCR, nullptr,
                            nullptr,      nullptr,     editor.ENAME, editor.SOPT, editor.LOPT,
                            editor.FOPT,  settings.EXTB, settings.EXTL};
  size_t sizes[kKeyCount] = {0, 0, 0, sizeof settings.SCR, 0, 0, 0, sizeof editor.ENAME,
                             sizeof editor.SOPT, sizeof editor.LOPT, sizeof editor.FOPT,
                             sizeof settings.EXTB, sizeof settings.EXTL};
  for (int i = 0; i < kKeyCount; ++i) {
    const std::string* v = value(i);
    if (v == nullptr) continue;
    if (numbers[i] != nullptr) *numbers[i] = toInt(*v);
    if (texts[i] != nullptr) copyText(texts[i], sizes[i], v->c_str());
  }
}

// What reading gives back of a saved text: no line can hold a line break.
void cutAtLineBreak(char* text) { text[std::strcspn(text, "\r\n")] = '\0'; }

std::string compareSettings(const Settings& expected, const Settings& read) {
  const EditorSettings& e = expected.editor;
  const EditorSettings& r = read.editor;
  int32_t expectedNumbers[] = {expected.WIN_X, expected.WIN_Y, expected.TYPE, e.CFLAG, e.SFLAG, e.LFLAG};
  int32_t readNumbers[] = {read.WIN_X, read.WIN_Y, read.TYPE, r.CFLAG, r.SFLAG, r.LFLAG};
  const char* numberKeys[] = {"WIN_X", "WIN_Y", "TYPE", "CFLAG", "SFLAG", "LFLAG"};
  for (int i = 0; i < 6; ++i) {
    if (expectedNumbers[i] != readNumbers[i]) {
      return std::string(numberKeys[i]) + " was saved as " + std::to_string(expectedNumbers[i]) +
             " and read back as " + std::to_string(readNumbers[i]);
    }
  }
  const char* expectedTexts[] = {expected.SCR, e.ENAME, e.SOPT, e.LOPT, e.FOPT, expected.EXTB, expected.EXTL};
  const char* readTexts[] = {read.SCR, r.ENAME, r.SOPT, r.LOPT, r.FOPT, read.EXTB, read.EXTL};
  const char* textKeys[] = {"SCR", "ENAME", "SOPT", "LOPT", "FOPT", "EXTB", "EXTL"};
  for (int i = 0; i < 7; ++i) {
    if (std::strcmp(expectedTexts[i], readTexts[i]) != 0) {
      return std::string(textKeys[i]) + " was saved as [" + expectedTexts[i] +
             "] and read back as [" + readTexts[i] + "]";
    }
  }
  return "";
}

}  // namespace

std::string checkSettingsRoundTrip(const uint8_t* data, size_t size, const std::string& folder) {
  std::string input(reinterpret_cast<const char*>(data), size);
  std::string original = input;
  std::vector<std::string> values;
  size_t at = input.find(kValuesSeparator);
  if (at != std::string::npos) {
    original = input.substr(0, at);
    std::string rest = input.substr(at + sizeof kValuesSeparator - 1);
    size_t start = 0;
    for (;;) {
      size_t nul = rest.find('\0', start);
      values.push_back(rest.substr(start, nul == std::string::npos ? nul : nul - start));
      if (nul == std::string::npos) break;
      start = nul + 1;
    }
  }

  const std::string path = folder + "/WLoom.ini";
  for (const std::string& name : listFolder(folder)) ::unlink((folder + "/" + name).c_str());
  if (!writeFile(path, original)) return "cannot write the settings file";
  copyText(programDirectory, (folder + "/").c_str());

  setDefaultSettings(settings);
  loadSettings();
  changeSettings(values);
  Settings saved = settings;
  saveSettings(saved.WIN_X, saved.WIN_Y);

  std::set<std::string> names = listFolder(folder);
  if (names != std::set<std::string>{"WLoom.ini"}) {
    std::string found;
    for (const std::string& name : names) found += " " + name;
    return "the folder holds:" + found;
  }
  std::string first;
  if (!readFile(path, first)) return "the settings file vanished";

  for (char* text : {saved.SCR, saved.editor.ENAME, saved.editor.SOPT, saved.editor.LOPT,
                     saved.editor.FOPT, saved.EXTB, saved.EXTL}) {
    cutAtLineBreak(text);
  }
  setDefaultSettings(settings);
  loadSettings();
  std::string differs = compareSettings(saved, settings);
  if (!differs.empty()) return differs;

  // Every line that is not one of the keys in the settings section, before,
  // comes again after, in the same order; those key lines are left out on
  // both sides, since the store may replace any of them.
  std::vector<std::string> before = linesOutsideOwnKeys(original);
  std::vector<std::string> after = linesOutsideOwnKeys(first);
  size_t next = 0;
  for (const std::string& line : before) {
    while (next < after.size() && after[next] != line) ++next;
    if (next == after.size()) return "the line [" + line + "] was lost or moved";
    ++next;
  }

  Settings read = settings;
  saveSettings(read.WIN_X, read.WIN_Y);
  std::string second;
  if (!readFile(path, second)) return "the settings file vanished on the second save";
  if (second != first) return "saving what was read changed the file";
  return "";
}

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
#include "platform/codepage.h"

namespace {

constexpr char kValuesSeparator[] = "%%values\n";
constexpr int kKeyCount = 13;
// The order is that of the values in the input and of the three tables in changeSettings, which
// share the index: SCR is 3 in each. A key added here needs its place in all of them.
const char* const kKeys[kKeyCount] = {"WIN_X", "WIN_Y", "TYPE", "SCR",  "CFLAG", "SFLAG", "LFLAG",
                                      "ENAME", "SOPT",  "LOPT", "FOPT", "EXTB",  "EXTL"};

bool writeFile(const std::string& path, const std::string& bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  // close stands first so that the descriptor is released after a failed write too.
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
  // 0 is the end of the file and -1 an error, so a read that breaks off midway fails although
  // bytes already holds a part.
  return r == 0;
}

// The lines of a text without their line breaks (CR LF, LF or CR).
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t brk = text.find_first_of("\r\n", pos);
    if (brk == std::string::npos) {
      lines.push_back(text.substr(pos));
      break;
    }
    lines.push_back(text.substr(pos, brk - pos));
    pos = brk + (text.compare(brk, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

// The byte-order mark a file begins with, or "" for a code page 932 file.
std::string markOf(const std::string& bytes) {
  for (const char* mark : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"}) {
    if (bytes.compare(0, std::strlen(mark), mark) == 0) return mark;
  }
  return "";
}

void appendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code >> 18);
    out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// A file's text, for comparing its lines: the bytes of a code page 932
// file, the UTF-8 after a UTF-8 mark, the UTF-16 after a UTF-16 mark as
// UTF-8 (the store read it, so its surrogates pair).
std::string textOf(const std::string& bytes) {
  std::string mark = markOf(bytes);
  if (mark.size() != 2) return bytes.substr(mark.size());
  bool bigEndian = mark == "\xFE\xFF";
  auto unit = [&](size_t i) -> uint32_t {
    auto a = static_cast<unsigned char>(bytes[i]);
    auto b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  std::string out;
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
    uint32_t code = unit(i);
    if (code >= 0xD800 && code < 0xDC00 && i + 3 < bytes.size()) {
      code = 0x10000 + ((code - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
      i += 2;
    }
    appendUtf8(out, code);
  }
  return out;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// A line that the store may replace: one of its keys (any letter case),
// blanks, and an equals sign.
bool looksLikeOwnKey(const std::string& line) {
  size_t i = 0;
  while (i < line.size() && isBlank(line[i])) ++i;
  for (const char* key : kKeys) {
    size_t n = std::strlen(key);
    // i is at most line.size(), so the subtraction cannot wrap.
    if (line.size() - i < n || strncasecmp(line.c_str() + i, key, n) != 0) continue;
    size_t j = i + n;
    while (j < line.size() && isBlank(line[j])) ++j;
    // Only blanks may stand between key and sign: "sflag = 1" matches, "SFLAG2=1" does not.
    if (j < line.size() && line[j] == '=') return true;
  }
  return false;
}

// The lines of a text, but for those that look like one of the store's
// keys within a section named like the store's.
std::vector<std::string> linesOutsideOwnKeys(const std::string& text, bool unicode) {
  // 設定, in code page 932 or in UTF-8.
  const std::string kSection = unicode ? "\xE8\xA8\xAD\xE5\xAE\x9A" : "\220\335\222\350";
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

// Text without leading digits gives 0, and numbers out of range are clamped: 99999999999 becomes
// 2147483647. strtoll itself stops at the limits of long long, so longer numbers end at the same
// bounds.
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
  // Entries not listed are null. Each index has a target either here or in texts, not in both,
  // which decides how its value is stored.
  int32_t* numbers[kKeyCount] = {&settings.WIN_X, &settings.WIN_Y, &settings.TYPE, nullptr,
                                 &editor.CFLAG,   &editor.SFLAG,   &editor.LFLAG};
  char* texts[kKeyCount] = {nullptr,      nullptr,     nullptr,     settings.SCR, nullptr,
                            nullptr,      nullptr,     editor.ENAME, editor.SOPT, editor.LOPT,
                            editor.FOPT,  settings.EXTB, settings.EXTL};
  // The pointers in texts no longer carry the size of their arrays, so copyText needs it from
  // here.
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

// What reading gives back of a saved text: no line can hold a line break,
// and a Unicode file holds the text's characters, which code page 932 gives
// back in the form it prefers where it has two for one. False when the text
// is no code page 932 text, which a Unicode file can't hold as it is.
bool asReadBack(char* text, size_t size, bool unicode) {
  text[std::strcspn(text, "\r\n")] = '\0';
  if (!unicode) return true;
  std::string utf8;
  std::string back;
  if (!cp932ToUtf8(text, utf8) || !utf8ToCp932(utf8.c_str(), back)) return false;
  copyText(text, size, back.c_str());
  return true;
}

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
    // Compares up to the terminator only; bytes left behind it in the arrays do not matter.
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

  const std::string mark = markOf(original);
  const bool unicode = !mark.empty();
  setDefaultSettings(settings);
  loadSettings();
  bool refused = !unsavedSettingsFile().empty();
  // Small, regular, and code page 932: nothing in it can be read unfaithfully.
  if (refused && !unicode) return "a file without a byte-order mark was refused";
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
  if (refused) return first == original ? "" : "a refused file was changed";
  if (markOf(first) != mark) return "the saved file is in another encoding";

  setDefaultSettings(settings);
  loadSettings();
  if (!unsavedSettingsFile().empty()) return "the saved file was refused";
  EditorSettings& editor = saved.editor;
  struct {
    char* text;
    size_t size;
    const char* read;
  } texts[] = {{saved.SCR, sizeof saved.SCR, settings.SCR},
               {editor.ENAME, sizeof editor.ENAME, settings.editor.ENAME},
               {editor.SOPT, sizeof editor.SOPT, settings.editor.SOPT},
               {editor.LOPT, sizeof editor.LOPT, settings.editor.LOPT},
               {editor.FOPT, sizeof editor.FOPT, settings.editor.FOPT},
               {saved.EXTB, sizeof saved.EXTB, settings.EXTB},
               {saved.EXTL, sizeof saved.EXTL, settings.EXTL}};
  // A text with no Unicode form is written somehow; only that it reads back
  // the same after a second save is checked, below.
  for (const auto& t : texts) {
    if (!asReadBack(t.text, t.size, unicode)) copyText(t.text, t.size, t.read);
  }
  std::string differs = compareSettings(saved, settings);
  if (!differs.empty()) return differs;

  // Every line that is not one of the keys in the settings section, before,
  // comes again after, in the same order; those key lines are left out on
  // both sides, since the store may replace any of them.
  std::vector<std::string> before = linesOutsideOwnKeys(textOf(original), unicode);
  std::vector<std::string> after = linesOutsideOwnKeys(textOf(first), unicode);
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

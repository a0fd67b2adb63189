// The file is kept as its bytes and parsed again for every key: a settings
// file is a few hundred bytes and is touched a dozen times per run, so
// simplicity wins over an index. Every edit splices one line into the text,
// which is what keeps the untouched lines byte for byte.
#include "platform/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/codepage.h"

namespace {

// One line of the text: [begin, contentEnd) is its content, [contentEnd,
// end) its line break (CR LF, LF, or nothing at the end of the file).
struct Line {
  size_t begin;
  size_t contentEnd;
  size_t end;
};

struct Span {
  size_t begin;
  size_t end;
  size_t size() const { return end - begin; }
};

enum class LineKind { kSection, kKey, kOther };

// What a line is; for a section its name, for a key its name and value,
// each without the blanks around it.
struct ParsedLine {
  LineKind kind;
  bool blank;  // nothing but blanks
  Span name;
  Span value;
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

char foldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool lineAt(const std::string& text, size_t pos, Line& line) {
  if (pos >= text.size()) return false;
  size_t lf = text.find('\n', pos);
  line.begin = pos;
  line.end = lf == std::string::npos ? text.size() : lf + 1;
  line.contentEnd = lf == std::string::npos ? text.size() : lf;
  // A CR ends a line only before its LF. At the end of the file it is the
  // line's content, as it stays once a line break is added after it.
  if (lf != std::string::npos && lf > pos && text[lf - 1] == '\r') --line.contentEnd;
  return true;
}

Span trimmed(const std::string& text, size_t begin, size_t end) {
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  return {begin, end};
}

ParsedLine parse(const std::string& text, const Line& line) {
  Span content = trimmed(text, line.begin, line.contentEnd);
  ParsedLine parsed{LineKind::kOther, content.size() == 0, content, {content.end, content.end}};
  if (content.size() == 0 || text[content.begin] == ';') return parsed;
  if (text[content.begin] == '[') {
    size_t close = text.find(']', content.begin + 1);
    if (close == std::string::npos || close > content.end) close = content.end;
    parsed.kind = LineKind::kSection;
    parsed.name = trimmed(text, content.begin + 1, close);
    return parsed;
  }
  size_t equals = text.find('=', content.begin);
  if (equals == std::string::npos || equals >= content.end) return parsed;
  parsed.kind = LineKind::kKey;
  parsed.name = trimmed(text, content.begin, equals);
  parsed.value = trimmed(text, equals + 1, content.end);
  return parsed;
}

// ASCII letters match in either case; the two bytes of a double-byte
// character must match exactly.
bool sameName(const std::string& text, Span span, const char* name) {
  size_t n = std::strlen(name);
  if (span.size() != n) return false;
  const char* a = text.data() + span.begin;
  for (size_t i = 0; i < n; ++i) {
    if (isLeadByte(static_cast<unsigned char>(a[i])) && i + 1 < n) {
      if (a[i] != name[i] || a[i + 1] != name[i + 1]) return false;
      ++i;
      continue;
    }
    if (foldAscii(a[i]) != foldAscii(name[i])) return false;
  }
  return true;
}

// Where a key stands, or where it would go: the first section of that name
// is the one that counts, and within it the first line of that key.
struct Place {
  bool sectionFound = false;
  size_t sectionEnd = 0;  // just past the section's last line that is not blank
  bool keyFound = false;
  Line keyLine{};
  Span value{};
};

Place findKey(const std::string& text, const char* section, const char* key) {
  Place place;
  bool inSection = false;
  Line line;
  for (size_t pos = 0; lineAt(text, pos, line); pos = line.end) {
    ParsedLine parsed = parse(text, line);
    if (parsed.kind == LineKind::kSection) {
      if (inSection) break;
      inSection = sameName(text, parsed.name, section);
      if (inSection) {
        place.sectionFound = true;
        place.sectionEnd = line.end;
      }
      continue;
    }
    if (!inSection) continue;
    if (!parsed.blank) place.sectionEnd = line.end;
    if (parsed.kind == LineKind::kKey && sameName(text, parsed.name, key)) {
      place.keyFound = true;
      place.keyLine = line;
      place.value = parsed.value;
      return place;
    }
  }
  return place;
}

bool isQuote(char c) { return c == '"' || c == '\''; }

Span unquoted(const std::string& text, Span value) {
  if (value.size() >= 2 && isQuote(text[value.begin]) && text[value.end - 1] == text[value.begin]) {
    return {value.begin + 1, value.end - 1};
  }
  return value;
}

// A value that reading would change: blanks at either end are dropped and
// a pair of enclosing quotes is removed, so such a value goes in quotes.
bool needsQuotes(const std::string& value) {
  if (value.empty()) return false;
  if (isBlank(value.front()) || isBlank(value.back())) return true;
  return value.size() >= 2 && isQuote(value.front()) && value.back() == value.front();
}

bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    done += static_cast<size_t>(w);
  }
  return true;
}

// Opens a new temporary beside target; its name is target's with a suffix
// unique to this process and call.
int createTemporary(const std::string& target, mode_t mode, std::string& tempName) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempName = target + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    int fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

void syncFolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  ::close(fd);
}

}  // namespace

bool ProfileFile::load(const char* systemPath) {
  text_.clear();
  replaceable_ = false;
  // O_NONBLOCK keeps a FIFO from blocking the open; it is refused below.
  int fd = ::open(systemPath, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    replaceable_ = errno == ENOENT;
    return false;
  }
  struct stat st;
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
            static_cast<unsigned long long>(st.st_size) <= kMaxProfileFileSize;
  char buffer[4096];
  while (ok) {
    ssize_t r = ::read(fd, buffer, sizeof buffer);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) ok = false;
    if (r <= 0) break;
    text_.append(buffer, static_cast<size_t>(r));
    if (text_.size() > kMaxProfileFileSize) ok = false;  // it grew while being read
  }
  ::close(fd);
  if (!ok) text_.clear();
  replaceable_ = ok;
  return ok;
}

int32_t ProfileFile::readInt(const char* section, const char* key, int32_t defaultValue) const {
  Place place = findKey(text_, section, key);
  if (!place.keyFound) return defaultValue;
  Span value = unquoted(text_, place.value);
  if (value.size() == 0) return defaultValue;
  size_t i = value.begin;
  bool negative = false;
  if (text_[i] == '-' || text_[i] == '+') negative = text_[i++] == '-';
  long long number = 0;
  for (; i < value.end && text_[i] >= '0' && text_[i] <= '9'; ++i) {
    number = number * 10 + (text_[i] - '0');
    if (number > static_cast<long long>(INT32_MAX) + 1)
      number = static_cast<long long>(INT32_MAX) + 1;
  }
  if (negative) number = -number;
  if (number > INT32_MAX) number = INT32_MAX;
  return static_cast<int32_t>(number);
}

void ProfileFile::readString(const char* section, const char* key, const char* defaultValue,
                             char* out, size_t size) const {
  if (size == 0) return;
  Place place = findKey(text_, section, key);
  const char* from = defaultValue;
  size_t n = std::strlen(defaultValue);
  if (place.keyFound) {
    Span value = unquoted(text_, place.value);
    from = text_.data() + value.begin;
    n = value.size();
  }
  if (n > size - 1) n = size - 1;
  std::memcpy(out, from, n);
  out[n] = '\0';
}

void ProfileFile::writeString(const char* section, const char* key, const char* value) {
  std::string stored(value, std::strcspn(value, "\r\n"));
  if (needsQuotes(stored)) stored = '"' + stored + '"';
  std::string keyLine = std::string(key) + "=" + stored + "\r\n";

  Place place = findKey(text_, section, key);
  if (place.keyFound) {
    text_.replace(place.keyLine.begin, place.keyLine.end - place.keyLine.begin, keyLine);
    return;
  }
  if (place.sectionFound) {
    // Only the file's last line can lack its line break.
    if (place.sectionEnd > 0 && text_[place.sectionEnd - 1] != '\n') {
      text_.insert(place.sectionEnd, "\r\n");
      place.sectionEnd += 2;
    }
    text_.insert(place.sectionEnd, keyLine);
    return;
  }
  if (!text_.empty() && text_.back() != '\n') text_ += "\r\n";
  text_ += "[" + std::string(section) + "]\r\n" + keyLine;
}

bool ProfileFile::save(const char* systemPath) const {
  if (!replaceable_) return false;
  // Through a symbolic link the file it names is replaced, not the link.
  std::string target = systemPath;
  struct stat st;
  if (lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char* real = realpath(target.c_str(), nullptr);
    if (real == nullptr) return false;
    target = real;
    std::free(real);
  }
  bool exists = stat(target.c_str(), &st) == 0;
  if (exists && (!S_ISREG(st.st_mode) || access(target.c_str(), W_OK) != 0)) return false;

  std::string tempName;
  int fd = createTemporary(target, exists ? 0600 : 0666, tempName);
  if (fd < 0) return false;
  bool ok = writeAll(fd, text_);
  if (ok && exists) ok = fchmod(fd, st.st_mode & 07777) == 0;
  if (ok) ok = fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = rename(tempName.c_str(), target.c_str()) == 0;
  if (!ok) {
    unlink(tempName.c_str());
    return false;
  }
  syncFolderOf(target);
  return true;
}

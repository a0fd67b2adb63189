// The file is kept as its bytes and parsed again for every key: a settings
// file is a few hundred bytes and is touched a dozen times per run, so
// simplicity wins over an index. Every edit splices one line into the text,
// which is what keeps the untouched lines byte for byte.
#include "platform/profile_file.h"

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

}  // namespace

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

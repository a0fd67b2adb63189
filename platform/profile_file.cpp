// The file is kept as its text and parsed again for every key: a settings
// file is a few hundred bytes and is touched a dozen times per run, so
// simplicity wins over an index. Every edit splices one line into the text,
// which is what keeps the untouched lines byte for byte. A Unicode file is
// held as UTF-8, in which the rules below read as they do in code page 932;
// its UTF-16 is taken apart and put together again exactly, so a line not
// written comes back in the very code units it was read in.
#include "platform/profile_file.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/codepage.h"
#include "platform/utf8.h"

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

bool isLineBreak(char c) { return c == '\r' || c == '\n'; }

bool lineAt(const std::string& text, size_t pos, Line& line) {
  if (pos >= text.size()) return false;
  size_t brk = text.find_first_of("\r\n", pos);
  line.begin = pos;
  if (brk == std::string::npos) {
    line.contentEnd = line.end = text.size();
    return true;
  }
  line.contentEnd = brk;
  line.end = brk + 1;
  if (text[brk] == '\r' && brk + 1 < text.size() && text[brk + 1] == '\n') ++line.end;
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

// ASCII letters match in either case. In code page 932 the two bytes of a
// double-byte character must match exactly; in UTF-8 no byte of a longer
// character is an ASCII letter, so folding the letters alone is enough.
bool sameName(const std::string& text, Span span, const std::string& name, bool doubleByte) {
  size_t n = name.size();
  if (span.size() != n) return false;
  const char* a = text.data() + span.begin;
  for (size_t i = 0; i < n; ++i) {
    if (doubleByte && isLeadByte(static_cast<unsigned char>(a[i])) && i + 1 < n) {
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

Place findKey(const std::string& text, const std::string& section, const std::string& key,
              bool doubleByte) {
  Place place;
  bool inSection = false;
  Line line;
  for (size_t pos = 0; lineAt(text, pos, line); pos = line.end) {
    ParsedLine parsed = parse(text, line);
    if (parsed.kind == LineKind::kSection) {
      if (inSection) break;
      inSection = sameName(text, parsed.name, section, doubleByte);
      if (inSection) {
        place.sectionFound = true;
        place.sectionEnd = line.end;
      }
      continue;
    }
    if (!inSection) continue;
    if (!parsed.blank) place.sectionEnd = line.end;
    if (parsed.kind == LineKind::kKey && sameName(text, parsed.name, key, doubleByte)) {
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

bool isUtf8(const std::string& text) {
  uint32_t code;
  size_t length;
  for (size_t pos = 0; pos < text.size(); pos += length) {
    if (!nextUtf8(text, pos, code, length)) return false;
  }
  return true;
}

uint32_t unitAt(const std::string& bytes, size_t pos, bool bigEndian) {
  auto first = static_cast<unsigned char>(bytes[pos]);
  auto second = static_cast<unsigned char>(bytes[pos + 1]);
  return bigEndian ? (first << 8 | second) : (second << 8 | first);
}

void appendUnit(std::string& out, uint32_t unit, bool bigEndian) {
  char high = static_cast<char>(unit >> 8);
  char low = static_cast<char>(unit & 0xFF);
  out += bigEndian ? high : low;
  out += bigEndian ? low : high;
}

bool isHighSurrogate(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// UTF-16 from bytes[from] on, as UTF-8; false for an odd number of bytes
// or a surrogate without its pair, which no UTF-8 can give back.
bool utf16ToUtf8(const std::string& bytes, size_t from, bool bigEndian, std::string& out) {
  if ((bytes.size() - from) % 2 != 0) return false;
  for (size_t pos = from; pos < bytes.size(); pos += 2) {
    uint32_t unit = unitAt(bytes, pos, bigEndian);
    if (isLowSurrogate(unit)) return false;
    if (isHighSurrogate(unit)) {
      if (bytes.size() - pos < 4) return false;
      uint32_t low = unitAt(bytes, pos + 2, bigEndian);
      if (!isLowSurrogate(low)) return false;
      unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
      pos += 2;
    }
    appendUtf8(out, unit);
  }
  return true;
}

// The text is UTF-8 throughout (the file was, and so is every line
// written), so nothing is lost on the way back.
void appendUtf16(std::string& out, const std::string& utf8, bool bigEndian) {
  uint32_t code;
  size_t length;
  for (size_t pos = 0; pos < utf8.size(); pos += length) {
    if (!nextUtf8(utf8, pos, code, length)) code = 0xFFFD;
    if (code < 0x10000) {
      appendUnit(out, code, bigEndian);
      continue;
    }
    code -= 0x10000;
    appendUnit(out, 0xD800 + (code >> 10), bigEndian);
    appendUnit(out, 0xDC00 + (code & 0x3FF), bigEndian);
  }
}

const char kUtf8Mark[] = "\xEF\xBB\xBF";
const char kUtf16LeMark[] = "\xFF\xFE";
const char kUtf16BeMark[] = "\xFE\xFF";

bool startsWith(const std::string& bytes, const char* mark) {
  return bytes.compare(0, std::strlen(mark), mark) == 0;
}

// A name in code page 932 as a text of encoding holds it; false when it has
// none there.
bool nameInText(ProfileEncoding encoding, const char* cp932, std::string& out) {
  if (encoding == ProfileEncoding::kCp932) {
    out = cp932;
    return true;
  }
  return cp932ToUtf8(cp932, out);
}

// A value in code page 932 as a text of encoding holds it: in a Unicode
// text every byte that is no 932 character becomes "?", which reads back
// as itself, where U+FFFD would have no 932 form to read back as.
std::string valueInText(ProfileEncoding encoding, const std::string& cp932) {
  if (encoding == ProfileEncoding::kCp932) return cp932;
  static const std::string kReplacement = "\xEF\xBF\xBD";
  std::string text = cp932ToDisplay(cp932.c_str());
  for (size_t at = text.find(kReplacement); at != std::string::npos;
       at = text.find(kReplacement, at + 1)) {
    text.replace(at, kReplacement.size(), "?");
  }
  return text;
}

Place findKey(const std::string& text, ProfileEncoding encoding, const char* section,
              const char* key) {
  std::string sectionName;
  std::string keyName;
  if (!nameInText(encoding, section, sectionName) || !nameInText(encoding, key, keyName)) {
    return Place{};
  }
  return findKey(text, sectionName, keyName, encoding == ProfileEncoding::kCp932);
}

}  // namespace

bool ProfileFile::takeFileBytes(const std::string& bytes) {
  bool ok = true;
  if (startsWith(bytes, kUtf16LeMark)) {
    encoding_ = ProfileEncoding::kUtf16Le;
    ok = utf16ToUtf8(bytes, 2, false, text_);
  } else if (startsWith(bytes, kUtf16BeMark)) {
    encoding_ = ProfileEncoding::kUtf16Be;
    ok = utf16ToUtf8(bytes, 2, true, text_);
  } else if (startsWith(bytes, kUtf8Mark)) {
    encoding_ = ProfileEncoding::kUtf8;
    text_ = bytes.substr(3);
    ok = isUtf8(text_);
  } else {
    text_ = bytes;
  }
  if (!ok) {
    *this = ProfileFile();
    return false;
  }
  size_t brk = text_.find_first_of("\r\n");
  crLines_ = brk != std::string::npos && text_[brk] == '\r' &&
             (brk + 1 == text_.size() || text_[brk + 1] != '\n');
  replaceable_ = true;
  return true;
}

std::string ProfileFile::fileBytes() const {
  std::string bytes;
  switch (encoding_) {
    case ProfileEncoding::kCp932:
      return text_;
    case ProfileEncoding::kUtf8:
      return kUtf8Mark + text_;
    case ProfileEncoding::kUtf16Le:
      bytes = kUtf16LeMark;
      appendUtf16(bytes, text_, false);
      return bytes;
    case ProfileEncoding::kUtf16Be:
      bytes = kUtf16BeMark;
      appendUtf16(bytes, text_, true);
      return bytes;
  }
  return bytes;
}

int32_t ProfileFile::readInt(const char* section, const char* key, int32_t defaultValue) const {
  Place place = findKey(text_, encoding_, section, key);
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

bool ProfileFile::readString(const char* section, const char* key, const char* defaultValue,
                             char* out, size_t size) const {
  Place place = findKey(text_, encoding_, section, key);
  std::string value = defaultValue;
  bool faithful = true;
  if (place.keyFound) {
    Span span = unquoted(text_, place.value);
    std::string inText = text_.substr(span.begin, span.size());
    if (encoding_ == ProfileEncoding::kCp932) {
      value = inText;
    } else if (!utf8ToCp932(inText.c_str(), value)) {
      value = defaultValue;
      faithful = false;
    }
  }
  if (size == 0) return faithful;
  size_t n = value.size() < size - 1 ? value.size() : size - 1;
  std::memcpy(out, value.data(), n);
  out[n] = '\0';
  return faithful;
}

// A line added or replaced ends in the file's own line break. In a file of
// lone CRs, a line written before an LF ends in CR LF, or that CR and the
// LF would make one line break of two; and a line that ended in CR LF keeps
// it, so that saving the same values again changes nothing.
void ProfileFile::writeString(const char* section, const char* key, const char* value) {
  std::string sectionName;
  std::string keyName;
  if (!nameInText(encoding_, section, sectionName) || !nameInText(encoding_, key, keyName)) return;
  std::string stored(value, std::strcspn(value, "\r\n"));
  if (needsQuotes(stored)) stored = '"' + stored + '"';
  std::string keyLine = keyName + "=" + valueInText(encoding_, stored);
  auto lineBreakAt = [&](size_t pos, bool wasCrLf = false) {
    bool beforeLf = pos < text_.size() && text_[pos] == '\n';
    return crLines_ && !beforeLf && !wasCrLf ? "\r" : "\r\n";
  };

  Place place = findKey(text_, sectionName, keyName, encoding_ == ProfileEncoding::kCp932);
  if (place.keyFound) {
    const Line& line = place.keyLine;
    bool wasCrLf = line.end - line.contentEnd == 2;
    text_.replace(line.begin, line.end - line.begin, keyLine + lineBreakAt(line.end, wasCrLf));
    return;
  }
  if (place.sectionFound) {
    // Only the file's last line can lack its line break.
    if (place.sectionEnd > 0 && !isLineBreak(text_[place.sectionEnd - 1])) {
      std::string brk = lineBreakAt(place.sectionEnd);
      text_.insert(place.sectionEnd, brk);
      place.sectionEnd += brk.size();
    }
    text_.insert(place.sectionEnd, keyLine + lineBreakAt(place.sectionEnd));
    return;
  }
  if (!text_.empty() && !isLineBreak(text_.back())) text_ += lineBreakAt(text_.size());
  const char* brk = lineBreakAt(text_.size());
  text_ += "[" + sectionName + "]" + brk + keyLine + brk;
}

// The console on Linux: arguments are UTF-8 bytes already, and so is what
// is written, unless the locale names another character set.
#include "platform/console.h"

#include <iconv.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The character set of the locale's texts, as its variable names it: the
// codeset of the first non-empty of LC_ALL, LC_CTYPE and LANG
// ("ja_JP.eucJP@cjknarrow" names eucJP). Read from the text alone, so that
// it holds whether or not the locale is installed; "" where the variable
// names none ("C", "ja_JP").
std::string localeCharset() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] == '\0') continue;
    const char* dot = std::strchr(value, '.');
    if (dot == nullptr) return "";
    return std::string(dot + 1, std::strcspn(dot + 1, "@"));
  }
  return "";
}

bool isUtf8(const std::string& charset) {
  std::string letters;
  for (char c : charset) {
    if (c == '-' || c == '_') continue;
    letters += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return letters == "utf8";
}

// The bytes of the UTF-8 character that starts at text (1 for a byte that
// starts none), so that a character the set can't hold is passed over
// whole.
size_t characterLength(const char* text, size_t left) {
  unsigned char lead = static_cast<unsigned char>(text[0]);
  size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (n > left) return 1;
  for (size_t i = 1; i < n; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 1;
  }
  return n;
}

// Returns a stateful set (ISO-2022-JP) to its initial shift state, so that
// what follows is read as ASCII again.
void endShift(iconv_t cd, std::string& out) {
  char buffer[16];
  char* outPtr = buffer;
  size_t outLeft = sizeof buffer;
  iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
  out.append(buffer, static_cast<size_t>(outPtr - buffer));
}

// utf8 in charset. A character the set lacks becomes what iconv's
// transliteration makes of it ("①" "(1)"), or "?" where it has nothing,
// and the rest of the text follows; with a set iconv doesn't know, the
// text stays UTF-8.
std::string inCharset(const std::string& utf8, const std::string& charset) {
  iconv_t cd = iconv_open((charset + "//TRANSLIT").c_str(), "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return utf8;
  std::string out;
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char buffer[1024];
  while (inLeft > 0) {
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    out.append(buffer, static_cast<size_t>(outPtr - buffer));
    if (r != static_cast<size_t>(-1) || errno == E2BIG) continue;
    endShift(cd, out);
    out += '?';
    size_t skip = characterLength(in, inLeft);
    in += skip;
    inLeft -= skip;
  }
  endShift(cd, out);
  iconv_close(cd);
  return out;
}

}  // namespace

std::vector<std::string> programArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

void writeConsole(ConsoleStream stream, const std::string& utf8) {
  static const std::string charset = localeCharset();
  std::string text = charset.empty() || isUtf8(charset) ? utf8 : inCharset(utf8, charset);
  std::FILE* to = stream == ConsoleStream::kOutput ? stdout : stderr;
  std::fwrite(text.data(), 1, text.size(), to);
  std::fflush(to);
}

bool standardOutputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

bool writeStandardOutputBytes(const void* bytes, size_t count) {
  std::fflush(stdout);  // whatever the stream holds goes first
  const char* at = static_cast<const char*>(bytes);
  while (count > 0) {
    ssize_t n = write(STDOUT_FILENO, at, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += n;
    count -= static_cast<size_t>(n);
  }
  return true;
}

#include "input/text_file.h"

#include <cstdlib>
#include <cstring>

TextFile::~TextFile() { release(); }

void TextFile::start() {
  release();
  cursor = 0;
  lineStart = 0;
  lastLineLength = 0;
  lastLineCut = false;
  failure = LoadFailure::None;
}

int32_t TextFile::loadText(const char* text) {
  start();
  size_t n = std::strlen(text);
  if (n > static_cast<size_t>(kMaxTextFileLength)) return fail(LoadFailure::TooLarge);
  data = static_cast<char*>(std::malloc(n + 1));
  if (data == nullptr) return fail(LoadFailure::Unreadable);
  std::memcpy(data, text, n + 1);
  length = static_cast<int32_t>(n);
  textEnd = length;
  return 1;
}

int32_t TextFile::load(const char* name, int64_t budget) {
  start();
  if (!file.openRead(name)) {
    return fail(file.outOfResources() ? LoadFailure::Unreadable : LoadFailure::Missing);
  }
  // An open file has no size only when it is past what 31 bits count.
  int32_t n = file.size();
  if (n < 0 || n > kMaxTextFileLength) return fail(LoadFailure::TooLarge);
  if (n > budget) return fail(LoadFailure::OverBudget);
  data = static_cast<char*>(std::malloc(static_cast<size_t>(n) + 1));
  if (data == nullptr) return fail(LoadFailure::Unreadable);
  length = n;
  // A file that shrank while being read is refused rather than half-read.
  if (file.read(data, n) != n) return fail(LoadFailure::Unreadable);
  data[n] = '\0';
  const void* nul = std::memchr(data, '\0', static_cast<size_t>(n) + 1);  // found by n at the latest
  textEnd = static_cast<int32_t>(static_cast<const char*>(nul) - data);
  return 1;
}

int32_t TextFile::fail(LoadFailure why) {
  release();
  failure = why;
  return 0;
}

void TextFile::release() {
  std::free(data);
  data = nullptr;
  file.close();
}

// The copy of the line that takeLine hands out in place.
int32_t TextFile::nextLine(char* dest, int32_t capacity) {
  const char* line = nullptr;
  int32_t n = takeLine(line, capacity);
  if (n < 0) return n;
  if (n > 0) std::memcpy(dest, line, static_cast<size_t>(n));
  dest[n] = '\0';
  return n;
}

// A line that ends in CR LF has its CR LF overwritten by a LF and a NUL, so
// that the line as handed out lies whole in data with its one LF; the text
// holds no NUL before textEnd, so the NUL marks where the file has CR LF.
// The bytes of the lines after it are not touched.
int32_t TextFile::takeLine(const char*& line, int32_t capacity) {
  if (data == nullptr) return -1;
  if (cursor == -1) return 0;
  if (cursor >= length) {
    cursor = -1;
    return 0;
  }
  lineStart = cursor;
  const char* start = data + cursor;
  // The line runs to its line feed, or to the first NUL byte, which ends
  // the data.
  const char* end = data + textEnd;
  const char* stop =
      static_cast<const char*>(std::memchr(start, '\n', static_cast<size_t>(end - start)));
  if (stop == nullptr) stop = end;

  int32_t contentLength;
  bool endsInLineFeed = stop < end && *stop == '\n';
  bool crLf = false;
  if (endsInLineFeed) {
    const char* contentEnd = stop;
    crLf = contentEnd > start && contentEnd[-1] == '\r';
    if (crLf) --contentEnd;
    contentLength = static_cast<int32_t>(contentEnd - start);
    cursor = static_cast<int32_t>(stop + 1 - data);
  } else {
    contentLength = static_cast<int32_t>(stop - start);
    cursor = -1;
  }

  lastLineLength = contentLength;
  int32_t lineLength = contentLength + (endsInLineFeed ? 1 : 0);
  lastLineCut = lineLength >= capacity;
  if (lineLength == 0) return 0;  // a NUL at the start of the line: line stays as it was
  line = start;
  if (lastLineCut) return capacity - 1;
  if (crLf) {
    char* cr = data + lineStart + contentLength;
    cr[0] = '\n';
    cr[1] = '\0';
  }
  return lineLength;
}

// Its bytes are still those of the file: only the CR LF of its line end may
// have been overwritten.
int32_t TextFile::lastLine(char* dest, int32_t capacity) const {
  int32_t n = data != nullptr ? lastLineLength : 0;
  if (n > capacity - 1) n = capacity - 1;
  if (n > 0) std::memcpy(dest, data + lineStart, static_cast<size_t>(n));
  dest[n] = '\0';
  return n;
}

void TextFile::restoreLineEnds() {
  if (data == nullptr) return;
  for (char* p = data; (p = static_cast<char*>(std::memchr(p, '\0', static_cast<size_t>(
                            data + textEnd - p)))) != nullptr;) {
    p[-1] = '\r';
    p[0] = '\n';
    ++p;
  }
}

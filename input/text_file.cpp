#include "input/text_file.h"

#include <cstdlib>
#include <cstring>

TextFile::~TextFile() { release(); }

int32_t TextFile::load(const char* name, int64_t budget) {
  release();
  cursor = 0;
  lineStart = 0;
  lastLineCut = false;
  readFailed = false;
  if (!file.openRead(name)) {
    readFailed = file.outOfResources();
    return 0;
  }
  int32_t n = file.size();
  if (n < 0 || n > kMaxTextFileLength) {
    release();
    return 0;
  }
  if (n > budget) return failRead();
  data = static_cast<char*>(std::malloc(static_cast<size_t>(n) + 1));
  if (data == nullptr) return failRead();
  length = n;
  // A file that shrank while being read is refused rather than half-read.
  if (file.read(data, n) != n) return failRead();
  data[n] = '\0';
  return 1;
}

int32_t TextFile::failRead() {
  release();
  readFailed = true;
  return 0;
}

void TextFile::release() {
  std::free(data);
  data = nullptr;
  file.close();
}

int32_t TextFile::nextLine(char* dest, int32_t capacity) {
  if (data == nullptr) return -1;
  if (cursor == -1) return 0;
  if (cursor >= length) {
    cursor = -1;
    return 0;
  }
  lineStart = cursor;
  const char* start = data + cursor;
  const char* end = data + length;
  // The line runs to its line feed, or to a NUL byte, which ends the data.
  size_t rest = static_cast<size_t>(end - start);
  const char* stop = static_cast<const char*>(std::memchr(start, '\n', rest));
  if (stop == nullptr) stop = end;
  size_t before = static_cast<size_t>(stop - start);
  const char* nul = static_cast<const char*>(std::memchr(start, '\0', before));
  if (nul != nullptr) stop = nul;

  int32_t contentLength;
  bool endsInLineFeed = stop < end && *stop == '\n';
  if (endsInLineFeed) {
    const char* contentEnd = stop;
    if (contentEnd > start && contentEnd[-1] == '\r') --contentEnd;
    contentLength = static_cast<int32_t>(contentEnd - start);
    cursor = static_cast<int32_t>(stop + 1 - data);
  } else {
    contentLength = static_cast<int32_t>(stop - start);
    cursor = -1;
  }

  int32_t lineLength = contentLength + (endsInLineFeed ? 1 : 0);
  lastLineCut = lineLength >= capacity;
  if (lastLineCut) {
    std::memcpy(dest, start, static_cast<size_t>(capacity - 1));
    dest[capacity - 1] = '\0';
    return capacity - 1;
  }
  std::memcpy(dest, start, static_cast<size_t>(contentLength));
  if (endsInLineFeed) dest[contentLength] = '\n';
  dest[lineLength] = '\0';
  return lineLength;
}

int32_t TextFile::lastLine(char* dest, int32_t capacity) const {
  int32_t n = 0;
  if (data != nullptr && lineStart < length) {
    const char* start = data + lineStart;
    size_t rest = static_cast<size_t>(length - lineStart);
    const char* stop = static_cast<const char*>(std::memchr(start, '\n', rest));
    if (stop == nullptr) stop = start + rest;
    const char* nul = static_cast<const char*>(std::memchr(start, '\0', static_cast<size_t>(stop - start)));
    if (nul != nullptr) stop = nul;
    if (stop > start && stop[-1] == '\r' && stop < data + length && *stop == '\n') --stop;
    n = static_cast<int32_t>(stop - start);
  }
  if (n > capacity - 1) n = capacity - 1;
  if (n > 0) std::memcpy(dest, data + lineStart, static_cast<size_t>(n));
  dest[n] = '\0';
  return n;
}

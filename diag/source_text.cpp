/*
 * Holds a script's bytes and the offsets where its lines start, so that a line can be found by
 * number. take and load replace the bytes and then call split, which must run after each change
 * because lineStart and line rely on its offsets.
 */
#include "diag/source_text.h"

#include <cstring>

#include "input/text_file.h"

void SourceText::take(const SourceBytes& bytes) {
  bytes_.assign(bytes.text, static_cast<size_t>(bytes.textLength));
  whole_ = bytes.textLength == bytes.fileLength;
  split();
}

bool SourceText::load(const char* name) {
  bytes_.clear();
  starts_.clear();
  TextFile file;
  if (file.load(name) != 1) return false;
  bytes_.assign(file.data, static_cast<size_t>(file.textEnd));  // a NUL ends the data
  whole_ = file.textEnd == file.length;
  split();
  return true;
}

void SourceText::split() {
  starts_.clear();
  // "a\nb\n" gives starts 0 and 2: a final line feed opens no further line.
  for (size_t at = 0; at < bytes_.size();) {
    starts_.push_back(at);
    size_t end = bytes_.find('\n', at);
    if (end == std::string::npos) break;
    at = end + 1;
  }
}

int64_t SourceText::lineStart(int32_t number) const {
  if (number < 1 || number > lineCount()) return -1;
  return static_cast<int64_t>(starts_[static_cast<size_t>(number - 1)]);
}

std::string SourceText::line(int32_t number) const {
  int64_t start = lineStart(number);
  if (start < 0) return "";
  size_t from = static_cast<size_t>(start);
  size_t end = bytes_.find('\n', from);
  if (end == std::string::npos) end = bytes_.size();
  // A CR goes only when a line feed follows it; one that ends the data stays in the line.
  if (end > from && end < bytes_.size() && bytes_[end - 1] == '\r') --end;
  return bytes_.substr(from, end - from);
}

bool SourceText::endsWithLineEnd() const { return bytes_.empty() || bytes_.back() == '\n'; }

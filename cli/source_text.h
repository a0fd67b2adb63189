// A script file as written, read again after a failed conversion: the line
// of an error is shown from it, and the known traps are looked for in it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class SourceText {
 public:
  // Reads the whole file (a code page 932 name, as the conversion held it).
  bool load(const char* name);

  const std::string& bytes() const { return bytes_; }
  // Lines end at CR LF or LF, as the conversion splits them; a NUL byte
  // ends the data. 0 when the file could not be read.
  int32_t lineCount() const { return static_cast<int32_t>(starts_.size()); }
  // Line number (1-based) without its line end; "" when there is none.
  std::string line(int32_t number) const;
  // Offset in bytes() of the line's first byte; -1 when there is none.
  int64_t lineStart(int32_t number) const;
  // The last line ends in a line feed (an empty file counts as ended).
  bool endsWithLineEnd() const;
  // No NUL byte ended the data before the end of the file.
  bool wholeFile() const { return whole_; }

 private:
  std::string bytes_;  // up to the first NUL
  std::vector<size_t> starts_;
  bool whole_ = false;
};

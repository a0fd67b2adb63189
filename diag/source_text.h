// A script file as written, for what a diagnostic shows of it: the line
// of an error, and the places where the known traps are looked for. It is
// the text the conversion read and handed over; only a file that the
// conversion no longer held when it found the error (an undefined label
// referenced in an included file) is read again.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/conversion.h"

class SourceText {
 public:
  // The conversion's text of the file.
  void take(const SourceBytes& bytes);
  // Reads the whole file (a code page 932 name, as the conversion held it).
  bool load(const char* name);

  const std::string& bytes() const { return bytes_; }
  // Lines end at CR LF or LF, as the conversion splits them; a NUL byte
  // ends the data. 0 when there is no text.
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
  void split();

  std::string bytes_;  // up to the first NUL
  std::vector<size_t> starts_;
  bool whole_ = false;
};

// A script file loaded whole, handed out one line at a time.
//
// A line ends at CR LF or at a lone LF and is handed out with a single LF in
// place of its line end; a lone CR is an ordinary character. A NUL byte ends
// the data. The line ends handed out may differ from the file, but
// restoreLineEnds makes the data the file as written again, for a report
// that shows lines of it. A line that does not fit the caller's buffer is cut, and the cut
// is remembered so that the reader can report it instead of losing text.
#pragma once
#include <cstdint>

#include "platform/file_handle.h"

// The longest file that loads: a script is a few kilobytes, and a longer
// file would only hold the conversion up and fill the memory.
constexpr int32_t kMaxTextFileLength = 64 << 20;

// Why the last load failed.
enum class LoadFailure {
  None,
  Missing,     // not there, not to be opened, or not a regular file
  TooLarge,    // longer than kMaxTextFileLength
  OverBudget,  // longer than the bytes the caller still allows
  Unreadable,  // there, but out of memory or file descriptors, or a read fell short
};

class TextFile {
 public:
  TextFile() = default;
  virtual ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // 1 when the whole file was loaded, 0 otherwise, with the reason in
  // failure. budget: the bytes the caller still allows.
  int32_t load(const char* name, int64_t budget = INT64_MAX);
  // Loads a text as if it were a file's bytes (up to its terminator); 1,
  // or 0 when out of memory.
  int32_t loadText(const char* text);
  void release();
  // Copies the next line into dest as a NUL-terminated text. -1 when nothing
  // is loaded, 0 when no line is left, else the characters copied.
  int32_t nextLine(char* dest, int32_t capacity);
  // The same line without the copy: line points at it in data, where it
  // stays until the file is released; the result is the same, and line is
  // left as it was when the result is not a line.
  int32_t takeLine(const char*& line, int32_t capacity);
  // Copies the line last handed out, as the file has it and without its
  // line end, into dest (cut to capacity - 1 bytes); returns its length.
  int32_t lastLine(char* dest, int32_t capacity) const;
  // The same line in place: lastLineLength bytes (once it is handed out).
  const char* lastLineText() const { return data + lineStart; }
  // Gives every line handed out its CR LF back, so that data is the file
  // as written; no line is handed out in place after it.
  void restoreLineEnds();

  int32_t cursor = 0;  // offset of the next line in data; -1 once none is left
  int32_t lineStart = 0;  // offset of the line last handed out
  int32_t lastLineLength = 0;  // its length as the file has it, without its line end
  int32_t length = 0;  // bytes loaded
  int32_t textEnd = 0;  // offset of the first NUL in data: length, or the NUL that ends the data
  char* data = nullptr;  // the file's bytes and one NUL
  bool lastLineCut = false;  // the line last handed out did not fit whole
  LoadFailure failure = LoadFailure::None;
  FileHandle file;

 private:
  void start();
  int32_t fail(LoadFailure why);
};

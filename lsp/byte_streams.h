// Where the server's messages come from and go to: standard input and
// output in the program, strings in the tests and the fuzzer.
#pragma once
#include <cstddef>

class ByteSource {
 public:
  /// Reads up to size bytes: the count read, at least 1, as soon as some
  /// have arrived; 0 at the end of the input; -1 on an error.
  virtual long read(char* into, size_t size) = 0;
  /// Whether a read would return within milliseconds (bytes, the end or
  /// an error); a source that can't tell says yes.
  virtual bool arrives(int /*milliseconds*/) { return true; }

 protected:
  ~ByteSource() = default;
};

class ByteSink {
 public:
  /// Writes all count bytes, or returns false.
  virtual bool write(const char* bytes, size_t count) = 0;

 protected:
  ~ByteSink() = default;
};

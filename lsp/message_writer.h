// Writes messages in the protocol's framing: a Content-Length header, an
// empty line and the body, in one write, so that a frame is never split
// between two writers or left half-written by a failure in its header.
#pragma once
#include <string>

#include "lsp/byte_streams.h"

class MessageWriter {
 public:
  explicit MessageWriter(ByteSink& sink) : sink_(sink) {}
  /// False once a write failed (the client is gone); nothing more is
  /// written then.
  bool write(const std::string& body);
  bool failed() const { return failed_; }

 private:
  ByteSink& sink_;
  bool failed_ = false;
};

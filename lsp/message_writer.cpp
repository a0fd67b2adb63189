/*
 * Joins header and body into one string and remembers the sink's first failure.
 */
#include "lsp/message_writer.h"

bool MessageWriter::write(const std::string& body) {
  if (failed_) return false;
  std::string frame = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
  frame += body;
  failed_ = !sink_.write(frame.data(), frame.size());
  return !failed_;
}

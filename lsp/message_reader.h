// The protocol's framing: each message is a header block of "Name: value"
// lines ended by an empty line, then a body of exactly Content-Length bytes
// of JSON in UTF-8.
//
// The reader turns a byte stream into frames and never gives up on the
// stream while it lasts. A header block it can't read (no Content-Length,
// a length that is no number, two that differ, a line that is no header,
// a block over kMaxHeaderBytes) is reported once; as its body's length is
// then unknown, reading goes on at the next "Content-Length" in the stream,
// wherever it stands, since a client that sends JSON without line breaks
// puts the next header right after the body. A body over the limit is
// reported and skipped unread, as is one that names a charset other than
// UTF-8. Stray line ends between messages are passed over. The end of the
// input inside a message is a truncated message; the end between messages
// is the end.
#pragma once
#include <cstddef>
#include <string>

#include "lsp/byte_streams.h"

/// The largest body read: a script of the most the compiler reads, 64 MiB,
/// fits when its text is mostly ASCII, as scripts are.
constexpr size_t kMaxMessageBytes = size_t{64} << 20;
/// The largest header block; the protocol's two headers take a few dozen.
constexpr size_t kMaxHeaderBytes = 8192;

enum class FrameKind {
  kMessage,    // body holds the message's JSON
  kEnd,        // the input ended between messages
  kTruncated,  // the input ended inside a message
  kBadHeader,  // problem says what; the message is lost
  kTooLarge,   // problem says how large; the body is skipped
  kReadError,
};

struct Frame {
  FrameKind kind = FrameKind::kEnd;
  std::string body;
  std::string problem;
};

class MessageReader {
 public:
  explicit MessageReader(ByteSource& source, size_t maxBody = kMaxMessageBytes);

  /// The next frame, reading as much input as it takes. After the end (or a
  /// truncated message, or a read error) every call returns kEnd.
  Frame next();
  /// The next frame from the input read so far, without reading more; false
  /// when it needs more input. What has arrived together is handled
  /// together: a cancellation right behind its request, a burst of changes.
  bool nextBuffered(Frame& frame);
  /// Whether more input (or its end) arrives within milliseconds.
  bool inputArrives(int milliseconds) {
    return ended_ || failed_ || source_.arrives(milliseconds);
  }

 private:
  enum class State { kHeaders, kBody, kSkipBody, kResync, kFinished };

  bool readHeaders(Frame& frame);
  bool parseHeaderBlock(size_t blockEnd, Frame& frame);
  bool badHeader(const std::string& problem, Frame& frame);
  bool readBody(Frame& frame);
  void skipBody();
  void resync();
  bool fill();
  size_t available() const { return buffer_.size() - at_; }

  ByteSource& source_;
  size_t maxBody_;
  State state_ = State::kHeaders;
  std::string buffer_;
  size_t at_ = 0;          // the first byte of buffer_ not yet taken
  size_t remaining_ = 0;   // of the body being read or skipped
  size_t headerScanned_ = 0;  // of the header block coming in, the lines checked
  bool ended_ = false;
  bool failed_ = false;
};

#include "lsp/message_reader.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr size_t kChunk = 65536;
constexpr char kLengthName[] = "content-length";
constexpr size_t kLengthNameSize = sizeof kLengthName - 1;

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    if (lower(a[i]) != b[i]) return false;
  }
  return i == a.size() && b[i] == '\0';
}

std::string trimmed(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t");
  if (begin == std::string::npos) return "";
  size_t end = text.find_last_not_of(" \t");
  return text.substr(begin, end + 1 - begin);
}

// A Content-Length value: digits alone. More than 18 of them is certainly
// over any limit, and is read as the largest length.
bool parseLength(const std::string& value, uint64_t& length) {
  if (value.empty()) return false;
  length = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return false;
  }
  if (value.size() > 18) {
    length = UINT64_MAX;
    return true;
  }
  for (char c : value) length = length * 10 + static_cast<uint64_t>(c - '0');
  return true;
}

// Whether a Content-Type names a charset other than UTF-8 (the protocol's
// only one; "utf8" is the spelling it keeps for old clients).
bool namesOtherCharset(const std::string& value) {
  std::string lowered;
  for (char c : value) lowered += lower(c);
  size_t at = lowered.find("charset=");
  if (at == std::string::npos) return false;
  std::string charset = lowered.substr(at + 8);
  charset = charset.substr(0, charset.find(';'));
  charset = trimmed(charset);
  if (charset.size() >= 2 && charset.front() == '"' && charset.back() == '"') {
    charset = charset.substr(1, charset.size() - 2);
  }
  return charset != "utf-8" && charset != "utf8";
}

}  // namespace

MessageReader::MessageReader(ByteSource& source, size_t maxBody)
    : source_(source), maxBody_(maxBody) {}

Frame MessageReader::next() {
  Frame frame;
  while (!nextBuffered(frame)) {
    if (fill()) continue;
    bool insideMessage =
        state_ == State::kBody || (state_ == State::kHeaders && available() > 0);
    state_ = State::kFinished;
    buffer_.clear();
    at_ = 0;
    if (failed_) return {FrameKind::kReadError, "", "the input could not be read"};
    if (insideMessage) return {FrameKind::kTruncated, "", "the input ended inside a message"};
    return {};
  }
  return frame;
}

bool MessageReader::nextBuffered(Frame& frame) {
  for (;;) {
    switch (state_) {
      case State::kFinished:
        frame = Frame{};
        return true;
      case State::kHeaders:
        if (readHeaders(frame)) return true;
        if (state_ == State::kHeaders) return false;
        break;
      case State::kBody:
        return readBody(frame);
      case State::kSkipBody:
        skipBody();
        if (state_ == State::kSkipBody) return false;
        break;
      case State::kResync:
        resync();
        if (state_ == State::kResync) return false;
        break;
    }
  }
}

// True with a frame when the header block is bad; false when it was read
// (the state is then that of its body) or needs more input.
bool MessageReader::readHeaders(Frame& frame) {
  if (headerScanned_ == 0) {
    while (at_ < buffer_.size() && (buffer_[at_] == '\r' || buffer_[at_] == '\n')) ++at_;
  }
  // The lines checked before, when the block came in pieces, are not
  // checked again.
  size_t lineStart = at_ + headerScanned_;
  for (;;) {
    size_t lineFeed = buffer_.find('\n', lineStart);
    size_t scanned = (lineFeed == std::string::npos ? buffer_.size() : lineFeed + 1) - at_;
    if (scanned > kMaxHeaderBytes) {
      at_ += 1;
      headerScanned_ = 0;
      return badHeader("a header block over " + std::to_string(kMaxHeaderBytes) + " bytes",
                       frame);
    }
    if (lineFeed == std::string::npos) {
      headerScanned_ = lineStart - at_;
      return false;
    }
    size_t contentEnd = lineFeed;
    if (contentEnd > lineStart && buffer_[contentEnd - 1] == '\r') --contentEnd;
    if (contentEnd == lineStart) {
      headerScanned_ = 0;
      return parseHeaderBlock(lineFeed + 1, frame);
    }
    lineStart = lineFeed + 1;
  }
}

// The block runs from at_ to its empty line, which ends at blockEnd.
bool MessageReader::parseHeaderBlock(size_t blockEnd, Frame& frame) {
  std::string problem;
  bool otherCharset = false;
  bool haveLength = false;
  uint64_t length = 0;
  size_t lineStart = at_;
  for (;;) {
    size_t lineFeed = buffer_.find('\n', lineStart);
    std::string line = buffer_.substr(lineStart, lineFeed - lineStart);
    lineStart = lineFeed + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) break;
    size_t colon = line.find(':');
    if (colon == std::string::npos) {
      if (problem.empty()) problem = "a header line without a colon";
      continue;
    }
    std::string name = trimmed(line.substr(0, colon));
    std::string value = trimmed(line.substr(colon + 1));
    if (sameName(name, kLengthName)) {
      uint64_t parsed;
      if (!parseLength(value, parsed)) {
        problem = "a Content-Length that is not a number: \"" + value.substr(0, 40) + "\"";
        haveLength = false;
        break;
      }
      if (haveLength && parsed != length) {
        problem = "two Content-Length headers that differ";
        haveLength = false;
        break;
      }
      haveLength = true;
      length = parsed;
    } else if (sameName(name, "content-type")) {
      otherCharset = otherCharset || namesOtherCharset(value);
    }
  }
  at_ = blockEnd;
  if (!haveLength) {
    return badHeader(problem.empty() ? "a header block without Content-Length" : problem, frame);
  }
  // The length is known: whatever is wrong with the message, its body is
  // passed over exactly and the stream stays in step.
  remaining_ = length > SIZE_MAX ? SIZE_MAX : static_cast<size_t>(length);
  state_ = State::kSkipBody;
  if (length > maxBody_) {
    frame = {FrameKind::kTooLarge, "",
             length == UINT64_MAX
                 ? "a message of a Content-Length over 18 digits"
                 : "a message of " + std::to_string(length) + " bytes, over the limit of " +
                       std::to_string(maxBody_)};
    return true;
  }
  if (!problem.empty() || otherCharset) {
    frame = {FrameKind::kBadHeader, "",
             !problem.empty() ? problem : "a Content-Type whose charset is not UTF-8"};
    return true;
  }
  // Room for the body as it comes, but no more than a chunk of it ahead of
  // its bytes: a length is only a claim until they arrive.
  state_ = State::kBody;
  buffer_.reserve(at_ + std::min(remaining_, 16 * kChunk));
  return false;
}

bool MessageReader::badHeader(const std::string& problem, Frame& frame) {
  frame = {FrameKind::kBadHeader, "", problem};
  state_ = State::kResync;
  return true;
}

bool MessageReader::readBody(Frame& frame) {
  if (available() < remaining_) return false;
  frame = {FrameKind::kMessage, buffer_.substr(at_, remaining_), ""};
  at_ += remaining_;
  state_ = State::kHeaders;
  return true;
}

void MessageReader::skipBody() {
  size_t n = std::min(available(), remaining_);
  at_ += n;
  remaining_ -= n;
  if (remaining_ == 0) state_ = State::kHeaders;
  if (at_ == buffer_.size()) {
    buffer_.clear();
    at_ = 0;
  }
}

// Passes over bytes up to the next "Content-Length", in any case; the few
// bytes at the end that may be its beginning are kept for the next read.
void MessageReader::resync() {
  for (size_t i = at_; i + kLengthNameSize <= buffer_.size(); ++i) {
    size_t k = 0;
    while (k < kLengthNameSize && lower(buffer_[i + k]) == kLengthName[k]) ++k;
    if (k == kLengthNameSize) {
      at_ = i;
      state_ = State::kHeaders;
      return;
    }
  }
  size_t keep = std::min(buffer_.size() - at_, kLengthNameSize - 1);
  buffer_.erase(0, buffer_.size() - keep);
  at_ = 0;
}

bool MessageReader::fill() {
  if (ended_ || failed_) return false;
  if (at_ == buffer_.size() && buffer_.capacity() > 4 * kChunk) {
    std::string().swap(buffer_);  // a large body read: its memory goes back
    at_ = 0;
  } else if (at_ > 0 && (at_ == buffer_.size() || at_ >= kChunk)) {
    buffer_.erase(0, at_);
    at_ = 0;
  }
  char chunk[kChunk];
  long n = source_.read(chunk, sizeof chunk);
  if (n > 0) {
    buffer_.append(chunk, static_cast<size_t>(n));
    return true;
  }
  if (n == 0) {
    ended_ = true;
  } else {
    failed_ = true;
  }
  return false;
}

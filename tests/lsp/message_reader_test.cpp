// The framing read from a stream in pieces of any size: messages, what is
// wrong with the ones that can't be read, and how the stream is caught up
// with again after them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lsp/message_reader.h"

namespace {

// Hands out its text in pieces of at most piece bytes, then its end (or an
// error).
class PieceSource : public ByteSource {
 public:
  PieceSource(std::string text, size_t piece, bool failAtEnd = false)
      : text_(std::move(text)), piece_(piece), failAtEnd_(failAtEnd) {}
  long read(char* into, size_t size) override {
    size_t n = std::min({size, piece_, text_.size() - at_});
    if (n == 0) return failAtEnd_ ? -1 : 0;
    text_.copy(into, n, at_);
    at_ += n;
    return static_cast<long>(n);
  }

 private:
  std::string text_;
  size_t piece_;
  bool failAtEnd_;
  size_t at_ = 0;
};

std::string framed(const std::string& body) {
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Each frame as its kind's letter and its body: M(body), B bad header,
// L too large, T truncated, R read error; the end is not listed.
std::vector<std::string> frames(const std::string& input, size_t piece, size_t maxBody = 1000,
                                bool failAtEnd = false) {
  PieceSource source(input, piece, failAtEnd);
  MessageReader reader(source, maxBody);
  std::vector<std::string> out;
  for (;;) {
    Frame frame = reader.next();
    switch (frame.kind) {
      case FrameKind::kEnd:
        EXPECT_EQ(reader.next().kind, FrameKind::kEnd);
        return out;
      case FrameKind::kMessage:
        out.push_back("M(" + frame.body + ")");
        break;
      case FrameKind::kBadHeader:
        out.push_back("B");
        break;
      case FrameKind::kTooLarge:
        out.push_back("L");
        break;
      case FrameKind::kTruncated:
        out.push_back("T");
        break;
      case FrameKind::kReadError:
        out.push_back("R");
        break;
    }
  }
}

struct Case {
  const char* name;
  std::string input;
  std::vector<std::string> frames;
};

std::vector<Case> cases() {
  return {
      {"two_messages", framed("{}") + framed("[1]"), {"M({})", "M([1])"}},
      {"header_names_in_any_case_and_bare_line_feeds",
       "content-LENGTH:3\nX-Other: y\n\n[2]" + framed("{}"), {"M([2])", "M({})"}},
      {"stray_line_ends_between_messages", "\r\n" + framed("a") + "\r\n\n" + framed("b"),
       {"M(a)", "M(b)"}},
      {"charsets", "Content-Type: application/vscode-jsonrpc; charset=utf8\r\n" + framed("u") +
                       "Content-Type: a; charset=\"UTF-8\"\r\n" + framed("v") +
                       "Content-Type: a; charset=latin1\r\n" + framed("w") + framed("x"),
       {"M(u)", "M(v)", "B", "M(x)"}},
      {"no_length", "Content-Type: a\r\n\r\n{\"a\":1}" + framed("x"), {"B", "M(x)"}},
      {"length_that_is_no_number", "Content-Length: -1\r\n\r\n{}" + framed("x"), {"B", "M(x)"}},
      {"lengths_that_differ", "Content-Length: 1\r\nContent-Length: 2\r\n\r\nab" + framed("x"),
       {"B", "M(x)"}},
      {"line_without_colon", "Content-Length: 2\r\nbroken\r\n\r\nab" + framed("x"), {"B", "M(x)"}},
      // Garbage that runs into a header: the block has no length, and
      // reading goes on at the next Content-Length, within the stream.
      {"garbage_before_a_header", "garbage" + framed("x") + framed("y"), {"B", "M(y)"}},
      {"length_of_one_more_than_the_limit", framed(std::string(1001, 'a')) + framed("x"),
       {"L", "M(x)"}},
      {"length_of_nineteen_digits", "Content-Length: 1000000000000000000\r\n\r\n" + framed("x"),
       {"L"}},
      {"end_inside_a_header", framed("x") + "Content-Len", {"M(x)", "T"}},
      {"end_inside_a_body", "Content-Length: 5\r\n\r\nab", {"T"}},
      {"end_after_a_header_block", "Content-Length: 5\r\n\r\n", {"T"}},
      {"end_inside_a_skipped_body", framed(std::string(1001, 'a')).substr(0, 40), {"L"}},
  };
}

class Framing : public testing::TestWithParam<Case> {};

TEST_P(Framing, ReadsInPiecesOfAnySize) {
  for (size_t piece : {size_t{1}, size_t{3}, size_t{65536}}) {
    EXPECT_EQ(frames(GetParam().input, piece), GetParam().frames) << "pieces of " << piece;
  }
}

INSTANTIATE_TEST_SUITE_P(MessageReader, Framing, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(MessageReader, TakesABodyOfTheLimitAndRefusesOneByteMore) {
  std::string limit(kMaxMessageBytes, 'a');
  std::string input = framed(limit) + framed(limit + "a") + framed("x");
  PieceSource source(input, 1 << 20);
  MessageReader reader(source);
  Frame frame = reader.next();
  ASSERT_EQ(frame.kind, FrameKind::kMessage);
  EXPECT_EQ(frame.body.size(), kMaxMessageBytes);
  EXPECT_EQ(reader.next().kind, FrameKind::kTooLarge);
  EXPECT_EQ(reader.next().body, "x");
}

TEST(MessageReader, TakesAHeaderBlockOfTheLimitAndRefusesOneByteMore) {
  // "Content-Length: 1" CR LF, padding in a header of its own, CR LF CR LF.
  auto block = [](size_t size) {
    std::string head = "Content-Length: 1\r\nX: ";
    return head + std::string(size - head.size() - 4, 'p') + "\r\n\r\n";
  };
  EXPECT_EQ(frames(block(kMaxHeaderBytes) + "a" + framed("x"), 4096),
            (std::vector<std::string>{"M(a)", "M(x)"}));
  EXPECT_EQ(frames(block(kMaxHeaderBytes + 1) + "a" + framed("x"), 4096),
            (std::vector<std::string>{"B", "M(x)"}));
}

// What arrived together is handed out without waiting for more.
TEST(MessageReader, HandsOutWhatIsBufferedWithoutWaiting) {
  PieceSource source(framed("a") + framed("b") + "Content-Len", 65536);
  MessageReader reader(source);
  EXPECT_EQ(reader.next().body, "a");
  Frame frame;
  ASSERT_TRUE(reader.nextBuffered(frame));
  EXPECT_EQ(frame.body, "b");
  EXPECT_FALSE(reader.nextBuffered(frame));
  EXPECT_EQ(reader.next().kind, FrameKind::kTruncated);
}

TEST(MessageReader, ReportsAnInputThatCannotBeRead) {
  EXPECT_EQ(frames(framed("x"), 65536, 1000, true), (std::vector<std::string>{"M(x)", "R"}));
}

}  // namespace

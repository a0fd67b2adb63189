/*
 * Runs one fuzz input through three checks in turn: as a client's byte stream against the server,
 * as a file's text, and as a program of edits against a plain model. Each check hands back a
 * string that is empty when all held, and the first that is not empty ends the run. The stream
 * check reads the input a second time with its own reader to work out which answers are due. The
 * edit check keeps store and model in step and compares them after each operation.
 */
#include "fuzz/lsp_check.h"

#include <algorithm>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "lsp/document_store.h"
#include "lsp/json_message.h"
#include "lsp/message_reader.h"
#include "lsp/message_writer.h"
#include "lsp/rpc_message.h"
#include "lsp/server.h"
#include "lsp/server_loop.h"

using nlohmann::json;

namespace {

// Keeps a reference to the text, not a copy, so the string must outlive the source.
class PieceSource : public ByteSource {
 public:
  PieceSource(const std::string& text, size_t piece) : text_(text), piece_(piece) {}
  long read(char* into, size_t size) override {
    // The smallest of three limits: a 20-byte text in pieces of 8 is read as 8, 8, 4 and then 0,
    // which stands for the end.
    size_t n = std::min({size, piece_, text_.size() - at_});
    text_.copy(into, n, at_);
    at_ += n;
    return static_cast<long>(n);
  }

 private:
  const std::string& text_;
  size_t piece_;
  size_t at_ = 0;
};

// Accepts every write, so bytes ends up holding the whole output for readOutput to take apart.
class StringSink : public ByteSink {
 public:
  std::string bytes;
  bool write(const char* data, size_t count) override {
    bytes.append(data, count);
    return true;
  }
};

// ---- the documents' positions ----

std::string checkText(const DocumentText& text, const std::string& uri) {
  const std::string& bytes = text.bytes();
  size_t previous = 0;
  for (size_t i = 0; i < text.foreign().size(); ++i) {
    const ForeignCharacter& f = text.foreign()[i];
    // The order test skips the first character, since previous starts at 0 and offset 0 is a valid
    // place. The bound is tested before the byte is looked at. Code points above 0xFFFF take a
    // surrogate pair in UTF-16, hence two units.
    if ((i > 0 && f.offset <= previous) || f.offset >= bytes.size() || bytes[f.offset] != '?' ||
        f.units != (f.codePoint > 0xFFFF ? 2u : 1u)) {
      return uri + ": foreign character " + std::to_string(i) + " out of place";
    }
    previous = f.offset;
  }
  // Samples about 64 offsets so that long texts stay cheap: 1000 bytes give a step of 15. The
  // minimum of 1 keeps the loop moving when the text is shorter than 64 bytes.
  size_t step = std::max<size_t>(1, bytes.size() / 64);
  for (size_t offset = 0; offset <= bytes.size(); offset += step) {
    LspPosition down = text.positionOf(offset);
    size_t back = text.offsetOf(down);
    // An offset inside a double-byte character may come back smaller, as the character's start,
    // but that start must have the same position.
    if (back > offset || !(text.positionOf(back) == down)) {
      return uri + ": offset " + std::to_string(offset) + " does not map back";
    }
    if (text.offsetOf(text.positionOf(offset, true)) < offset) {
      return uri + ": offset " + std::to_string(offset) + " rounds up before itself";
    }
  }
  return "";
}

// ---- the protocol ----

bool readOutput(const std::string& output, std::vector<json>& messages, std::string& problem) {
  static const std::string kHead = "Content-Length: ";
  size_t at = 0;
  while (at < output.size()) {
    size_t end = output.find("\r\n\r\n", at);
    if (output.compare(at, kHead.size(), kHead) != 0 || end == std::string::npos) {
      problem = "output that is no frame";
      return false;
    }
    // With "Content-Length: 2", a blank line and "{}" at offset 0, the head is 16 bytes, end is
    // 17, the body starts at 21 and the next frame at 23.
    size_t length = std::stoul(output.substr(at + kHead.size(), end - at - kHead.size()));
    json message = json::parse(output.substr(end + 4, length), nullptr, false);
    // The parse above reports bad JSON as a discarded value instead of throwing. The object test
    // must precede the lookup by key, which throws on other types such as arrays; a missing
    // "jsonrpc" reads as null and so fails the comparison.
    if (message.is_discarded() || !message.is_object() || message["jsonrpc"] != "2.0") {
      problem = "output that is no JSON-RPC message";
      return false;
    }
    messages.push_back(message);
    at = end + 4 + length;
  }
  return true;
}

// The answers the input asks for, by id (null for what has no readable id).
std::map<std::string, int> answersAskedFor(const std::string& input) {
  std::map<std::string, int> asked;
  // One large piece here, small ones in checkProtocol: the counts agree only if framing does not
  // depend on how the bytes are cut up.
  PieceSource source(input, 65536);
  MessageReader reader(source);
  for (;;) {
    Frame frame = reader.next();
    if (frame.kind == FrameKind::kEnd || frame.kind == FrameKind::kTruncated ||
        frame.kind == FrameKind::kReadError) {
      return asked;
    }
    json value;
    std::string problem;
    if (frame.kind != FrameKind::kMessage || !parseJsonMessage(frame.body, value, problem)) {
      // "null" is also what dump() gives for a null id, so unreadable frames and invalid messages
      // without an id share one count.
      ++asked["null"];
      continue;
    }
    RpcMessage message = classifyMessage(std::move(value));
    if (message.kind == RpcKind::kNotification && message.method == "exit") return asked;
    if (message.kind == RpcKind::kRequest || message.kind == RpcKind::kInvalid) {
      // Keys are the ids as JSON text, which keeps the number 1 and the string "1" apart.
      ++asked[message.id.dump()];
    }
  }
}

std::string checkProtocol(const std::string& input) {
  PieceSource source(input, 1 + input.size() % 13);
  StringSink sink;
  MessageReader reader(source);
  MessageWriter writer(sink);
  Server server(writer, {});
  serve(reader, server);

  std::vector<json> messages;
  std::string problem;
  if (!readOutput(sink.bytes, messages, problem)) return problem;
  std::map<std::string, int> answered;
  for (const json& message : messages) {
    if (message.contains("method")) {
      if (!message["method"].is_string() || !message.contains("params")) {
        return "a notification without its method or params";
      }
      continue;
    }
    // Equal answers from the two contains calls mean both members are there or neither is.
    if (!message.contains("id") || message.contains("result") == message.contains("error")) {
      return "a response without an id, or without exactly one of result and error";
    }
    ++answered[message["id"].dump()];
  }
  // Compares counts as well as ids, so a request answered twice fails just like one left
  // unanswered.
  if (answered != answersAskedFor(input)) return "requests and answers do not pair off";

  for (const auto& [uri, document] : server.documents().all()) {
    std::string failed = checkText(document.text, uri);
    if (!failed.empty()) return failed;
  }
  return "";
}

// ---- the edits, against a model ----

const uint32_t kAlphabet[16] = {'a',    '\\',   ' ',    '\r',    '\n',   0x8868, 0xFF71, 0xE9,
                                0x1F600, 0xA5,  0x3042, '"',    0x2015, 0xFFFD, '\t',   0x8140};

// Encodes the first end characters; end must not exceed the text's length.
std::string utf8(const std::vector<uint32_t>& text, size_t end) {
  std::string out;
  for (size_t i = 0; i < end; ++i) out += utf8Of(text[i]);
  return out;
}

uint32_t unitsOf(uint32_t c) { return c > 0xFFFF ? 2 : 1; }

// What the editor holds, counted as the protocol counts it: its lines and,
// for each prefix of it, how many bytes that prefix is in code page 932.
struct Model {
  std::vector<uint32_t> text;
  std::vector<size_t> starts;
  std::vector<size_t> prefixBytes;

  // Rebuilds starts and prefixBytes from text, and must run after a change to text before any
  // lookup. For "a", CR, LF, "b" the CR adds no line because an LF follows, and starts becomes {0,
  // 3}.
  void index() {
    starts.assign(1, 0);
    for (size_t i = 0; i < text.size(); ++i) {
      bool crlf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
      if ((text[i] == '\n') || (text[i] == '\r' && !crlf)) starts.push_back(i + 1);
    }
    prefixBytes.assign(1, 0);
    for (size_t i = 0; i < text.size(); ++i) {
      // Each character is converted by itself and its size added up: "a" followed by U+8868, which
      // takes two bytes, gives {0, 1, 3}. There is one entry more than characters, so the end of
      // the text has an offset too.
      prefixBytes.push_back(prefixBytes.back() + editorTextToCp932(utf8Of(text[i])).bytes.size());
    }
  }
  size_t contentEnd(size_t line) const {
    if (line + 1 == starts.size()) return text.size();
    size_t end = starts[line + 1] - 1;
    if (text[end] == '\n' && end > starts[line] && text[end - 1] == '\r') --end;
    return end;
  }
  // Clamps instead of failing: a line past the last gives the end of the text, a character past
  // the line's end gives the place before its break. Character 1 on a line starting with U+1F600
  // stays at that character, since its two units don't fit.
  size_t indexOf(LspPosition p) const {
    if (p.line >= starts.size()) return text.size();
    size_t at = starts[p.line];
    size_t end = contentEnd(p.line);
    uint32_t units = 0;
    while (at < end && units + unitsOf(text[at]) <= p.character) units += unitsOf(text[at++]);
    return at;
  }
  LspPosition positionOf(size_t index) const {
    size_t line = static_cast<size_t>(std::upper_bound(starts.begin(), starts.end(), index) -
                                      starts.begin() - 1);
    uint32_t units = 0;
    for (size_t i = starts[line]; i < index; ++i) units += unitsOf(text[i]);
    return {static_cast<uint32_t>(line), units};
  }
};

class Program {
 public:
  Program(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool done() const { return at_ >= size_; }
  // Gives 0 once the input has run out, so an operation cut short still has its operands, whereas
  // text() just returns fewer characters.
  uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
  std::vector<uint32_t> text(size_t length) {
    std::vector<uint32_t> out;
    while (out.size() < length && !done()) out.push_back(kAlphabet[next() % 16]);
    return out;
  }
  LspPosition position() {
    uint32_t line = next() % 6;
    return {line, static_cast<uint32_t>(next() % 10)};
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

std::string comparePositions(const DocumentText& text, Model& model) {
  model.index();
  // Goes one line past the last on purpose, to test the clamping.
  for (uint32_t line = 0; line <= model.starts.size(); ++line) {
    for (uint32_t character = 0; character < 16; ++character) {
      LspPosition p{line, character};
      size_t index = model.indexOf(p);
      size_t offset = text.offsetOf(p);
      if (offset != model.prefixBytes[index]) {
        return "position " + std::to_string(line) + ":" + std::to_string(character) +
               " maps to another offset than the editor's text says";
      }
      // Compared with the position of the clamped index, not with p: on the single line "ab", 0:9
      // maps to offset 2 and comes back as 0:2.
      if (!(text.positionOf(offset) == model.positionOf(index))) {
        return "offset " + std::to_string(offset) + " maps to another position than the editor's";
      }
    }
  }
  return "";
}

std::string checkEdits(const uint8_t* data, size_t size) {
  const std::string uri = "file:///fuzz.txt";
  DocumentStore store;
  Model model;
  bool open = false;
  int version = 0;
  Program program(data, size);
  while (!program.done()) {
    uint8_t op = program.next();
    // Bits 2 to 5 of the operation byte: 0x2D is a range change with length 11, which case 1
    // reduces to at most 3 inserted characters.
    size_t length = (op >> 2) % 16;
    switch (op & 3) {
      case 0:
        model.text = program.text(length);
        store.open(uri, "wordloom", ++version, utf8(model.text, model.text.size()));
        open = true;
        break;
      case 1: {
        LspPosition from = program.position();
        LspPosition to = program.position();
        std::vector<uint32_t> inserted = program.text(length % 8);
        TextChange change{false, from, to, utf8(inserted, inserted.size())};
        ChangeOutcome outcome = store.change(uri, ++version, {change});
        // The range refers to the text before the change, so the model is indexed first and edited
        // after.
        model.index();
        size_t begin = model.indexOf(from);
        size_t end = model.indexOf(to);
        // Order is judged after clamping: from 0:9 to 0:5 on "ab" both become index 2, so this
        // counts as an insertion, not a bad range.
        ChangeOutcome expected = !open          ? ChangeOutcome::kNotOpen
                                 : begin > end ? ChangeOutcome::kBadRange
                                               : ChangeOutcome::kApplied;
        if (outcome != expected) return "a change had another outcome than the editor's";
        if (outcome == ChangeOutcome::kApplied) {
          model.text.erase(model.text.begin() + static_cast<long>(begin),
                           model.text.begin() + static_cast<long>(end));
          model.text.insert(model.text.begin() + static_cast<long>(begin), inserted.begin(),
                            inserted.end());
        }
        break;
      }
      case 2: {
        std::vector<uint32_t> whole = program.text(length);
        TextChange change{true, {}, {}, utf8(whole, whole.size())};
        // The model follows only an applied change, so one sent before the first open leaves it
        // empty.
        if (store.change(uri, ++version, {change}) == ChangeOutcome::kApplied) model.text = whole;
        break;
      }
      case 3:
        if (open) {
          std::string failed = comparePositions(store.find(uri)->text, model);
          if (!failed.empty()) return failed;
        }
        break;
    }
    // Nothing to compare until a text is open; find's result is used without a null check below.
    if (!open) continue;
    const DocumentText& text = store.find(uri)->text;
    // Converts the model's whole text afresh, so an error that the store's piecewise edits build
    // up shows after the operation that caused it.
    Cp932Text expected = editorTextToCp932(utf8(model.text, model.text.size()));
    if (text.bytes() != expected.bytes) return "the store's bytes are not the editor's text";
    // Equal counts are also what keeps the indexing of the store's list in the loop below within
    // bounds.
    if (text.foreign().size() != expected.foreign.size()) return "foreign characters lost or gained";
    for (size_t i = 0; i < expected.foreign.size(); ++i) {
      const ForeignCharacter& a = text.foreign()[i];
      const ForeignCharacter& b = expected.foreign[i];
      if (a.offset != b.offset || a.codePoint != b.codePoint || a.units != b.units) {
        return "foreign character " + std::to_string(i) + " is not the editor's";
      }
    }
  }
  return "";
}

}  // namespace

std::string checkLanguageServer(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  std::string failed = checkProtocol(input);
  if (!failed.empty()) return "as a client's bytes: " + failed;
  // Here the raw input bytes become the document, so byte sequences that the edit alphabet can't
  // produce reach the position mapping too.
  failed = checkText(DocumentText::fromFile(input), "the input as a file");
  if (!failed.empty()) return failed;
  failed = checkEdits(data, size);
  if (!failed.empty()) return "as edits: " + failed;
  return "";
}

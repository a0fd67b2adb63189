/*
 * Builds the bytes a client sends and checks the bytes the server returns. The request and
 * notification builders all end in frame, which puts the length header before the body. On the way
 * back, readMessages cuts the collected output into JSON values, and matches compares one of them
 * with a pattern. awaitMessages polls through readMessages while the server is still running.
 * ScopedLocale changes this process's own environment, so it has to be constructed before the
 * server is started.
 */
#include "tests/lsp/protocol_support.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/lsp/server_process.h"

using nlohmann::json;

namespace {

// An empty value removes the variable on both systems, which lets the destructor use it for "was
// not set before".
void setLocale(const char* value) {
#ifdef _WIN32
  _putenv_s("LC_ALL", value);  // an empty value removes it
#else
  if (value[0] == '\0') {
    unsetenv("LC_ALL");
  } else {
    setenv("LC_ALL", value, 1);
  }
#endif
}

}  // namespace

ScopedLocale::ScopedLocale(const char* value) {
  const char* before = std::getenv("LC_ALL");
  had_ = before != nullptr;
  // Copied before setLocale runs, since changing the environment can invalidate the pointer getenv
  // returned.
  if (had_) before_ = before;
  setLocale(value);
}

ScopedLocale::~ScopedLocale() { setLocale(had_ ? before_.c_str() : ""); }

bool awaitMessages(ServerProcess& server, size_t count, double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
  while (std::chrono::steady_clock::now() < end) {
    // Fresh in each round, because readMessages appends and parses the whole output from its
    // start.
    std::vector<json> messages;
    std::string problem;
    // A frame that is only partly written makes readMessages fail, which here just means another
    // round of waiting.
    if (readMessages(server.output(), messages, problem) && messages.size() >= count) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

std::string frame(const std::string& body) {
  // The length counts bytes, not characters: a body of "é" in UTF-8 has length 2.
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string request(const json& id, const char* method, json params) {
  // dump throws on strings that are not valid UTF-8, so tests that send broken bytes pass a
  // handwritten body to frame.
  return frame(json{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}}.dump());
}

std::string notify(const char* method, json params) {
  return frame(json{{"jsonrpc", "2.0"}, {"method", method}, {"params", params}}.dump());
}

std::string initializeRequest(json extra) {
  json params = {{"processId", nullptr}, {"capabilities", json::object()}};
  // Members of extra replace the defaults of the same name, so a processId given there takes the
  // place of null.
  params.update(extra);
  return request(1, "initialize", params);
}

json initializeAnswer() {
  return {{"id", 1},
          {"result",
           {{"capabilities", {{"textDocumentSync", {{"openClose", true}, {"change", 2}}}}},
            {"serverInfo", {{"name", "wordloom-lsp"}}}}}};
}

std::string didOpen(const std::string& uri, int version, const std::string& text) {
  return notify("textDocument/didOpen",
                {{"textDocument",
                  {{"uri", uri}, {"languageId", "wordloom"}, {"version", version}, {"text", text}}}});
}

std::string didChange(const std::string& uri, int version, json changes) {
  return notify("textDocument/didChange", {{"textDocument", {{"uri", uri}, {"version", version}}},
                                           {"contentChanges", changes}});
}

std::string fileUri(const std::string& path) {
  std::string uri = "file://";
  std::string name = path;
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  if (name.size() > 1 && name[1] == ':') uri += '/';
  return uri + name;
}

json range(int line1, int character1, int line2, int character2) {
  // Lines and characters count from zero and the end is exclusive, as in the protocol.
  return {{"start", {{"line", line1}, {"character", character1}}},
          {"end", {{"line", line2}, {"character", character2}}}};
}

json rangeChange(int line1, int character1, int line2, int character2, const std::string& text) {
  return {{"range", range(line1, character1, line2, character2)}, {"text", text}};
}

// Messages read before an offending frame stay in the list, and empty output succeeds with none.
bool readMessages(const std::string& output, std::vector<json>& messages, std::string& problem) {
  static const std::string kHead = "Content-Length: ";
  size_t at = 0;
  while (at < output.size()) {
    size_t end = output.find("\r\n\r\n", at);
    if (output.compare(at, kHead.size(), kHead) != 0 || end == std::string::npos) {
      problem = "not a frame: " + output.substr(at, 80);
      return false;
    }
    // The header name contains no line end, so end lies at or beyond the digits' start and the
    // subtraction can't wrap. A second header would land in digits and be refused.
    std::string digits = output.substr(at + kHead.size(), end - at - kHead.size());
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
      problem = "not a length: " + digits;
      return false;
    }
    size_t length = std::stoul(digits);
    if (end + 4 + length > output.size()) {
      problem = "a frame cut short";
      return false;
    }
    // With exceptions off, a body that doesn't parse comes back as a discarded value.
    json message = json::parse(output.substr(end + 4, length), nullptr, false);
    if (message.is_discarded()) {
      problem = "not JSON: " + output.substr(end + 4, length);
      return false;
    }
    messages.push_back(message);
    // For a frame with the body "{}" at offset 0, end is 17, the body starts at 21 and the next
    // frame at 23.
    at = end + 4 + length;
  }
  return true;
}

// Each level puts its key or index before where as the recursion returns, giving for example
// "error.code.-32600 is not -32601".
bool matches(const json& actual, const json& pattern, std::string& where) {
  if (pattern.is_object()) {
    if (!actual.is_object()) {
      where = "not an object: " + actual.dump();
      return false;
    }
    for (const auto& [key, value] : pattern.items()) {
      // Checked first because indexing a const object needs the key to exist.
      if (!actual.contains(key)) {
        where = "no " + key + " in " + actual.dump();
        return false;
      }
      if (!matches(actual[key], value, where)) {
        where = key + "." + where;
        return false;
      }
    }
    return true;
  }
  if (pattern.is_array()) {
    // Equal lengths keep actual[i] in range below, and make an empty pattern array match only an
    // empty array.
    if (!actual.is_array() || actual.size() != pattern.size()) {
      where = "not an array of " + std::to_string(pattern.size()) + ": " + actual.dump();
      return false;
    }
    for (size_t i = 0; i < pattern.size(); ++i) {
      if (!matches(actual[i], pattern[i], where)) {
        where = "[" + std::to_string(i) + "]." + where;
        return false;
      }
    }
    return true;
  }
  // The test for emptiness guards the [0]; an empty pattern string falls through to plain
  // equality, and "*" alone matches every string.
  if (pattern.is_string() && !pattern.get_ref<const std::string&>().empty() &&
      pattern.get_ref<const std::string&>()[0] == '*') {
    const std::string& text = pattern.get_ref<const std::string&>();
    if (actual.is_string() && actual.get_ref<const std::string&>().find(text.substr(1)) !=
                                  std::string::npos) {
      return true;
    }
    where = actual.dump() + " does not contain " + text.substr(1);
    return false;
  }
  // Numbers compare by value, whether stored as signed or unsigned. A null pattern needs an actual
  // null, since a missing member has already failed above.
  if (actual != pattern) {
    where = actual.dump() + " is not " + pattern.dump();
    return false;
  }
  return true;
}

/*
 * Parses a body twice: a SAX walk by LimitCheck counts values and depth and stores no tree, then
 * json::parse builds it. A callback that returns false ends the walk, and problem carries the
 * reason out to the caller.
 */
#include "lsp/json_message.h"

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Counts and measures the body's values; stops the walk at the first one
// over a limit.
class LimitCheck : public json::json_sax_t {
 public:
  std::string problem;

  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool string(string_t&) override { return value(); }
  bool binary(binary_t&) override { return value(); }
  bool start_object(std::size_t) override { return open(); }
  // Keys are not counted, so {"a":1} is two values: the object and the 1.
  bool key(string_t&) override { return true; }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception&) override {
    problem = "the message is not JSON (at byte " + std::to_string(position) + ")";
    return false;
  }

 private:
  bool value() {
    if (++values_ <= kMaxJsonValues) return true;
    problem = "the message holds more than " + std::to_string(kMaxJsonValues) + " values";
    return false;
  }
  // A container counts both as a level and as a value. With a limit of 64, the 64th nested array
  // passes and the 65th stops the walk.
  bool open() {
    if (++depth_ > kMaxJsonDepth) {
      problem = "the message nests deeper than " + std::to_string(kMaxJsonDepth) + " levels";
      return false;
    }
    return value();
  }
  bool close() {
    --depth_;
    return true;
  }

  size_t values_ = 0;
  int depth_ = 0;
};

}  // namespace

bool parseJsonMessage(const std::string& body, json& value, std::string& problem) {
  LimitCheck check;
  if (!json::sax_parse(body, &check) || !check.problem.empty()) {
    problem = check.problem.empty() ? "the message is not JSON" : check.problem;
    return false;
  }
  // With exceptions off, a failed parse yields a discarded value instead of throwing, hence the
  // check below.
  value = json::parse(body, nullptr, false);
  if (value.is_discarded()) {
    problem = "the message is not JSON";
    return false;
  }
  return true;
}

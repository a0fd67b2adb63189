// Bodies as JSON within the limits, and what JSON-RPC makes of them.
#include <gtest/gtest.h>

#include <string>

#include "lsp/json_message.h"
#include "lsp/rpc_message.h"

using nlohmann::json;

namespace {

// The closing brackets balance the opening ones, so nested(2) is "[[]]", and the depth counts the
// innermost, empty array too.
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// n values: an array of n - 1 zeros.
std::string values(size_t n) {
  // The array itself counts as a value: values(4) starts with one zero, the loop adds two for i =
  // 2 and 3, and "[0,0,0]" holds three zeros plus the array.
  std::string text = "[0";
  for (size_t i = 2; i < n; ++i) text += ",0";
  return text + "]";
}

TEST(JsonMessage, TakesJsonUpToItsLimits) {
  json value;
  std::string problem;
  EXPECT_TRUE(parseJsonMessage(nested(kMaxJsonDepth), value, problem)) << problem;
  EXPECT_FALSE(parseJsonMessage(nested(kMaxJsonDepth + 1), value, problem));
  // The word in the problem shows which limit refused the body, so a refusal for another reason
  // does not pass.
  EXPECT_NE(problem.find("deeper"), std::string::npos);
  EXPECT_TRUE(parseJsonMessage(values(kMaxJsonValues), value, problem)) << problem;
  EXPECT_EQ(value.size(), kMaxJsonValues - 1);
  EXPECT_FALSE(parseJsonMessage(values(kMaxJsonValues + 1), value, problem));
  EXPECT_NE(problem.find("values"), std::string::npos);
}

TEST(JsonMessage, RefusesWhatIsNoJson) {
  json value;
  std::string problem;
  // In order: nothing, an object left open, a member without a value, two values in one body, a
  // UTF-8 lead byte without its continuation, a surrogate encoded as UTF-8, and an escaped high
  // surrogate without its low half.
  for (const char* body : {"", "{", "{\"a\":}", "[1] [2]", "\"\xC3\"", "{\"a\":\"\xED\xA0\x80\"}",
                           "\"\\ud800\""}) {
    EXPECT_FALSE(parseJsonMessage(body, value, problem)) << body;
  }
}

struct Case {
  const char* message;
  RpcKind kind;
  // The id an answer would carry: null when the message has none or has one that is neither an
  // integer nor a string, such as 1.5 or [1].
  json id;
};

TEST(RpcMessage, TellsRequestsNotificationsResponsesAndWhatIsNone) {
  const Case cases[] = {
      {R"({"jsonrpc":"2.0","id":1,"method":"m","params":{}})", RpcKind::kRequest, 1},
      {R"({"jsonrpc":"2.0","id":"x","method":"m","params":[]})", RpcKind::kRequest, "x"},
      {R"({"jsonrpc":"2.0","method":"m"})", RpcKind::kNotification, nullptr},
      {R"({"jsonrpc":"2.0","id":3,"result":null})", RpcKind::kResponse, 3},
      {R"({"jsonrpc":"2.0","id":3,"error":{"code":1}})", RpcKind::kResponse, 3},
      {R"({"jsonrpc":"2.0","id":3,"result":1,"error":{}})", RpcKind::kInvalid, 3},
      {R"({"jsonrpc":"1.0","id":4,"method":"m"})", RpcKind::kInvalid, 4},
      {R"({"id":4,"method":"m"})", RpcKind::kInvalid, 4},
      {R"({"jsonrpc":"2.0","id":null,"method":"m"})", RpcKind::kInvalid, nullptr},
      {R"({"jsonrpc":"2.0","id":1.5,"method":"m"})", RpcKind::kInvalid, nullptr},
      {R"({"jsonrpc":"2.0","id":[1],"method":"m"})", RpcKind::kInvalid, nullptr},
      {R"({"jsonrpc":"2.0","id":5,"method":["m"]})", RpcKind::kInvalid, 5},
      {R"({"jsonrpc":"2.0","id":6,"method":"m","params":"p"})", RpcKind::kInvalid, 6},
      {R"({"jsonrpc":"2.0","method":"m","params":null})", RpcKind::kNotification, nullptr},
      {R"([{"jsonrpc":"2.0","id":7,"method":"m"}])", RpcKind::kInvalid, nullptr},
      {R"(17)", RpcKind::kInvalid, nullptr},
  };
  for (const Case& c : cases) {
    RpcMessage message = classifyMessage(json::parse(c.message));
    EXPECT_EQ(message.kind, c.kind) << c.message;
    EXPECT_EQ(message.id, c.id) << c.message;
    // A problem is given exactly when the kind is kInvalid.
    EXPECT_EQ(message.problem.empty(), c.kind != RpcKind::kInvalid) << c.message;
  }
}

TEST(RpcMessage, WritesCompactUtf8) {
  // The members come out sorted by key, so "bad" precedes "text" although it is given second. The
  // lone byte FF is not UTF-8 and is written as U+FFFD, the bytes EF BF BD, instead of making the
  // dump throw.
  json message = notification("n", {{"text", "\xE8\xA1\xA8"}, {"bad", std::string("\xFF")}});
  EXPECT_EQ(messageBody(message),
            "{\"jsonrpc\":\"2.0\",\"method\":\"n\",\"params\":{\"bad\":\"\xEF\xBF\xBD\","
            "\"text\":\"\xE8\xA1\xA8\"}}");
}

}  // namespace

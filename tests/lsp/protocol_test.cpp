// wordloom-lsp through its pipes, as an editor drives it: a table of
// sessions, each the bytes a client writes (all at once, then its input
// closed unless the session ends itself), the messages the server must
// answer with, in order and no more, and its exit status.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/lsp/protocol_support.h"
#include "tests/lsp/server_process.h"

using nlohmann::json;

namespace {

constexpr double kSeconds = 60;  // Wine starts slowly on a busy machine

const char kUri[] = "file:///work/boot.txt";

json error(const json& id, int code) { return {{"id", id}, {"error", {{"code", code}}}}; }
json result(const json& id, const json& value) { return {{"id", id}, {"result", value}}; }

json diagnostics(int version, json list) {
  return {{"method", "textDocument/publishDiagnostics"},
          {"params", {{"uri", kUri}, {"version", version}, {"diagnostics", list}}}};
}

json warningAt(json where) { return {{"range", where}, {"severity", 2}, {"source", "wordloom"}}; }

json shownMessage(int type) { return {{"method", "window/showMessage"}, {"params", {{"type", type}}}}; }

std::string repeated(const std::string& text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

// Diagnostics for count "é" after a ";" on one line, with the overflow note when
// there are more than the server reports.
json foreignRun(int count) {
  json list = json::array();
  for (int i = 1; i <= count && i <= 101; ++i) list.push_back(warningAt(range(0, i, 0, i + 1)));
  if (count > 100) list.back()["message"] = "*" + std::to_string(count - 100) + " more";
  return list;
}

struct Session {
  const char* name;
  std::string input;
  std::vector<json> answers;
  int exitStatus;
  const char* locale = "C";
};

// A request that needs the document's conversion, and so has it run.
std::string symbols(int id) {
  return request(id, "textDocument/documentSymbol", {{"textDocument", {{"uri", kUri}}}});
}

json answered(int id) { return {{"id", id}}; }

std::vector<Session> sessions() {
  const std::string init = initializeRequest();
  const std::string shutdown = request(2, "shutdown", nullptr);
  const std::string exitNote = notify("exit", nullptr);
  const std::string hover = R"({"jsonrpc":"2.0","id":2,"method":"textDocument/hover"})";
  return {
      {"whole_session", init + notify("initialized") + shutdown + exitNote,
       {initializeAnswer(), result(2, nullptr)}, 0},
      {"exit_without_shutdown", init + exitNote, {initializeAnswer()}, 1},
      {"input_ends_after_shutdown", init + shutdown, {initializeAnswer(), result(2, nullptr)}, 0},
      {"input_ends_without_shutdown", init, {initializeAnswer()}, 1},
      {"exit_before_initialize", exitNote, {}, 1},
      // Before initialize a request is refused and a notification dropped:
      // the document opened then is no document later.
      {"before_initialize",
       request(7, "textDocument/hover") + didOpen(kUri, 1, "\xC3\xA9") + init +
           didChange(kUri, 2, json::array({{{"text", "\xC3\xA9"}}})),
       {error(7, -32002), initializeAnswer()}, 1},
      {"initialize_twice", init + initializeRequest() + request(3, "initialize"),
       {initializeAnswer(), error(1, -32600), error(3, -32600)}, 1},
      {"after_shutdown",
       init + shutdown + request(3, "textDocument/hover") + didOpen(kUri, 1, "\xC3\xA9") + exitNote,
       {initializeAnswer(), result(2, nullptr), error(3, -32600)}, 0},
      {"initialize_without_params", request(1, "initialize", nullptr) + init,
       {error(1, -32602), initializeAnswer()}, 1},
      {"initialize_with_a_process_id_that_is_no_number",
       request(1, "initialize", {{"processId", "42"}}) + initializeRequest({{"processId", 0}}),
       {error(1, -32602), initializeAnswer()}, 1},
      {"unknown_methods",
       init + request(2, "wordloom/unknown") + notify("wordloom/unknown") +
           request("s", "$/unknown") + notify("$/unknown"),
       {initializeAnswer(), error(2, -32601), error("s", -32601)}, 1},
      // A cancellation that comes with its request stops it; one for an id
      // that is answered already, or never came, is passed over; initialize
      // and shutdown run all the same.
      {"cancellation",
       init + request(2, "textDocument/hover") + notify("$/cancelRequest", {{"id", 2}}) +
           notify("$/cancelRequest", {{"id", 1}}) + notify("$/cancelRequest", {{"id", 99}}) +
           request(3, "textDocument/hover") + request(4, "shutdown") +
           notify("$/cancelRequest", {{"id", 4}}),
       {initializeAnswer(), error(2, -32800), error(3, -32602), result(4, nullptr)}, 0},
      {"cancellation_by_string_id",
       init + request("a", "textDocument/hover") + notify("$/cancelRequest", {{"id", "a"}}),
       {initializeAnswer(), error("a", -32800)}, 1},
      // What is no JSON is a parse error under a null id, and the session
      // goes on.
      {"parse_errors",
       init + frame("{not json") + frame("[1, 2") + frame("") + frame("{\"a\": \"\xFF\"}") +
           frame(repeated("[", 65) + repeated("]", 65)) + request(2, "textDocument/hover"),
       {initializeAnswer(), error(nullptr, -32700), error(nullptr, -32700),
        error(nullptr, -32700), error(nullptr, -32700), error(nullptr, -32700),
        error(2, -32602)},
       1},
      // JSON that is no request is InvalidRequest, under its id when it has
      // one that can be read; a response to no request is passed over.
      {"invalid_requests",
       init + frame(R"({"id":2,"method":"x"})") + frame(R"({"jsonrpc":"2.0","id":2.5,"method":"x"})") +
           frame(R"([{"jsonrpc":"2.0","id":3,"method":"x"}])") + frame(R"("text")") +
           frame(R"({"jsonrpc":"2.0","id":4,"method":5})") +
           frame(R"({"jsonrpc":"2.0","id":5,"method":"x","params":3})") +
           frame(R"({"jsonrpc":"2.0","id":6})") + frame(R"({"jsonrpc":"2.0","id":9,"result":1})") +
           frame(R"({"jsonrpc":"2.0","id":true,"method":"shutdown"})"),
       {initializeAnswer(), error(2, -32600), error(nullptr, -32600), error(nullptr, -32600),
        error(nullptr, -32600), error(4, -32600), error(5, -32600), error(6, -32600),
        error(nullptr, -32600)},
       1},
      // Headers: names in any case, bare line feeds, stray line ends and
      // other headers are read; a block without a length is answered and
      // passed over up to the next message; a body in another charset is
      // answered and skipped exactly.
      {"headers",
       init + "\r\n" + "content-length: " + std::to_string(hover.size()) +
           "\ncontent-type: application/vscode-jsonrpc; charset=utf-8\n\n" + hover +
           "Content-Lenght: 3\r\n\r\n{ }" + request(3, "a") +
           "Content-Length: ten\r\n\r\n{}" + request(4, "b") +
           "Content-Length: 2\r\nContent-Type: application/json; charset=latin1\r\n\r\n{}" +
           request(5, "c") + "Content-Length: 2\r\nContent-Length: 3\r\n\r\n{}" + request(6, "d") +
           "Content-Length: 2\r\nnot a header\r\n\r\n{}" + request(7, "e"),
       {initializeAnswer(), error(2, -32602), error(nullptr, -32700), error(3, -32601),
        error(nullptr, -32700), error(4, -32601), error(nullptr, -32700), error(5, -32601),
        error(nullptr, -32700), error(6, -32601), error(nullptr, -32700), error(7, -32601)},
       1},
      {"message_over_the_limit", init + "Content-Length: 67108865\r\n\r\n{",
       {initializeAnswer(), error(nullptr, -32700)}, 1},
      {"truncated_message", init + "Content-Length: 100\r\n\r\n{\"jsonrpc\"", {initializeAnswer()}, 1},
      {"truncated_header", init + "Content-Len", {initializeAnswer()}, 1},
      // Characters code page 932 can't hold are warned of where the editor
      // shows them: after a double-byte character and a CR LF, after a
      // half-width katakana, and for a character beyond the basic plane
      // two code units wide (in comments, so that the script compiles);
      // the warnings follow the changes, each published once its
      // conversion has run (here when a request needs it), and are
      // cleared with the document.
      {"foreign_characters",
       init + didOpen(kUri, 1, "; \xE3\x81\x82\r\n; \xEF\xBD\xB1\xC3\xA9\xF0\x9F\x98\x80") +
           symbols(2) + didChange(kUri, 2, json::array({rangeChange(1, 3, 1, 6, "x")})) + symbols(3) +
           didChange(kUri, 3, json::array({rangeChange(0, 3, 0, 3, "\xC2\xA5")})) + symbols(4) +
           notify("textDocument/didClose", {{"textDocument", {{"uri", kUri}}}}),
       {initializeAnswer(), answered(2),
        diagnostics(1, {warningAt(range(1, 3, 1, 4)), warningAt(range(1, 4, 1, 6))}),
        answered(3), diagnostics(2, json::array()), answered(4),
        diagnostics(3, {warningAt(range(0, 3, 0, 4))}),
        {{"method", "textDocument/publishDiagnostics"},
         {"params", {{"uri", kUri}, {"diagnostics", json::array()}}}}},
       1},
      // Changes in quick succession are published once, when the editor
      // has been quiet for a moment.
      {"several_changes_at_once",
       init + didOpen(kUri, 1, "; abc") +
           didChange(kUri, 2,
                     json::array({rangeChange(0, 3, 0, 4, "\xC3\xA9"),
                                  rangeChange(0, 2, 0, 2, "\xF0\x9F\x98\x80")})),
       {initializeAnswer(),
        diagnostics(2, {warningAt(range(0, 2, 0, 4)), warningAt(range(0, 5, 0, 6))})},
       1},
      // The server's texts are in the locale's language, as wordloomc's
      // are; the editor's own locale is not asked.
      {"messages_in_english",
       initializeRequest({{"locale", "ja"}}) + didOpen(kUri, 1, "; \xC3\xA9"),
       {initializeAnswer(),
        diagnostics(1, {{{"message", "*\"\xC3\xA9\" (U+00E9) can't be written in code page 932"}}})},
       1, "C"},
      {"messages_in_japanese",
       initializeRequest({{"locale", "en-US"}}) + didOpen(kUri, 1, "; \xC3\xA9"),
       {initializeAnswer(),
        diagnostics(1, {{{"message", u8"*(U+00E9) はスクリプトの文字コード"}}})},
       1, "ja_JP.UTF-8"},
      {"as_many_foreign_characters_as_reported",
       init + didOpen(kUri, 1, ";" + repeated("\xC3\xA9", 100)),
       {initializeAnswer(), diagnostics(1, foreignRun(100))}, 1},
      {"more_foreign_characters_than_reported",
       init + didOpen(kUri, 1, ";" + repeated("\xC3\xA9", 102)),
       {initializeAnswer(), diagnostics(1, foreignRun(102))}, 1},
      // A change the server can't follow is told to the user.
      {"changes_that_cannot_be_followed",
       init + didOpen(kUri, 1, "; abc") + didChange(kUri, 2, json::array({rangeChange(0, 4, 0, 3, "")})) +
           didChange(kUri, 3, json::array({{{"range", range(0, 2, 0, 3)}}})) +
           didChange(kUri, 4, json::array({rangeChange(0, 2, 0, 2, "\xC3\xA9")})),
       {initializeAnswer(), shownMessage(1), shownMessage(1), diagnostics(4, {warningAt(range(0, 2, 0, 3))})},
       1},
      {"options", initializeRequest({{"initializationOptions",
                                      {{"byteOrder", "little"},
                                       {"includeFolders", {"inc"}},
                                       {"defines", {"A=1", "B"}}}}}),
       {initializeAnswer()}, 1},
      {"options_as_an_empty_lua_table", initializeRequest({{"initializationOptions", json::array()}}),
       {initializeAnswer()}, 1},
      {"options_that_are_passed_over",
       initializeRequest({{"initializationOptions",
                           {{"byteOrder", 3}, {"defines", "A"}, {"colour", "red"}}}}),
       {initializeAnswer(), shownMessage(2), shownMessage(2), shownMessage(2)}, 1},
  };
}

void PrintTo(const Session& session, std::ostream* out) { *out << session.name; }

class Sessions : public testing::TestWithParam<Session> {};

TEST_P(Sessions, AnswerAsTheProtocolAsks) {
  const Session& session = GetParam();
  ScopedLocale locale(session.locale);
  ServerProcess server;
  ASSERT_TRUE(server.start(WORDLOOM_LSP));
  ASSERT_TRUE(server.send(session.input));
  // The input stays open until every answer has come, as an editor's does,
  // so that the conversions due once it is quiet run.
  awaitMessages(server, session.answers.size(), kSeconds);
  server.closeInput();
  int status = -1;
  ASSERT_TRUE(server.ended(kSeconds, status)) << "the server did not end";
  EXPECT_EQ(status, session.exitStatus) << server.errors();

  std::vector<json> messages;
  std::string problem;
  ASSERT_TRUE(readMessages(server.output(), messages, problem)) << problem;
  ASSERT_EQ(messages.size(), session.answers.size()) << server.output();
  for (size_t i = 0; i < messages.size(); ++i) {
    EXPECT_EQ(messages[i]["jsonrpc"], "2.0");
    std::string where;
    EXPECT_TRUE(matches(messages[i], session.answers[i], where)) << "message " << i << ": " << where;
  }
}

INSTANTIATE_TEST_SUITE_P(Protocol, Sessions, testing::ValuesIn(sessions()),
                         [](const testing::TestParamInfo<Session>& info) { return info.param.name; });

// No capability is announced before its feature works.
TEST(Protocol, AnnouncesOnlyWhatWorks) {
  ServerProcess server;
  ASSERT_TRUE(server.start(WORDLOOM_LSP));
  ASSERT_TRUE(server.send(initializeRequest() + notify("exit")));
  server.closeInput();
  int status;
  ASSERT_TRUE(server.ended(kSeconds, status));
  std::vector<json> messages;
  std::string problem;
  ASSERT_TRUE(readMessages(server.output(), messages, problem)) << problem;
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0]["result"]["capabilities"],
            json::parse(R"({"positionEncoding":"utf-16",
                            "textDocumentSync":{"openClose":true,"change":2,
                                                "save":{"includeText":false}},
                            "definitionProvider":true,"referencesProvider":true,
                            "hoverProvider":true,"documentSymbolProvider":true,
                            "completionProvider":{"triggerCharacters":["#"]},
                            "renameProvider":true,"inlayHintProvider":true,
                            "workspace":{"workspaceFolders":{"supported":true,
                                                             "changeNotifications":true}}})"));
}

// The same session, a byte at a time: every frame is put together across
// reads of any size.
TEST(Protocol, ReadsMessagesThatComeInPieces) {
  ServerProcess server;
  ASSERT_TRUE(server.start(WORDLOOM_LSP));
  std::string input = initializeRequest() + didOpen(kUri, 1, "; \xE8\xA1\xA8\xC3\xA9") +
                      symbols(2) + request(3, "shutdown", nullptr) + notify("exit");
  for (char c : input) ASSERT_TRUE(server.send(std::string(1, c)));
  int status;
  ASSERT_TRUE(server.ended(kSeconds, status));
  EXPECT_EQ(status, 0);
  std::vector<json> messages;
  std::string problem;
  ASSERT_TRUE(readMessages(server.output(), messages, problem)) << problem;
  ASSERT_EQ(messages.size(), 4u);
  std::string where;
  EXPECT_TRUE(matches(messages[2], diagnostics(1, {warningAt(range(0, 3, 0, 4))}), where)) << where;
}

// A client that no longer reads what the server writes: the server's
// answer can't go out, and it ends as without a shutdown, by itself (not
// by a signal).
TEST(Protocol, EndsWhenTheClientStopsReading) {
  ServerProcess server;
  ASSERT_TRUE(server.start(WORDLOOM_LSP, false));
  ASSERT_TRUE(server.send(initializeRequest()));
  int status;
  ASSERT_TRUE(server.ended(kSeconds, status)) << "the server did not end";
  EXPECT_EQ(status, 1);
}

// A client's process that ends while the server's input stays open (held
// by some other process): the server ends within a few seconds. The
// client here is a second server, ended by closing its input.
TEST(Protocol, EndsWhenTheClientsProcessHasEnded) {
  ServerProcess client;
  ASSERT_TRUE(client.start(WORDLOOM_LSP));
  ServerProcess server;
  ASSERT_TRUE(server.start(WORDLOOM_LSP));
  ASSERT_TRUE(server.send(initializeRequest({{"processId", client.pid()}})));
  ASSERT_TRUE(server.waitForOutput(1, kSeconds));
  int status;
  EXPECT_FALSE(server.ended(1.5, status)) << "the server ended while its client ran";
  client.closeInput();
  ASSERT_TRUE(client.ended(kSeconds, status));
  ASSERT_TRUE(server.ended(kSeconds, status)) << "the server did not end";
  EXPECT_EQ(status, 1);
  EXPECT_NE(server.errors().find("has ended"), std::string::npos) << server.errors();
}

}  // namespace

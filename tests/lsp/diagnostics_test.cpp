// What the real wordloom-lsp publishes of a conversion, through its pipes:
// scripts written to a scratch folder, opened, changed and configured as an
// editor does it, a step at a time, each sent once the server has answered
// the one before; and the diagnostics it must publish, in order and no more.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/lsp/protocol_support.h"
#include "tests/lsp/server_process.h"
#include "tests/support/scratch_folder.h"

using nlohmann::json;

namespace {

constexpr double kSeconds = 60;  // Wine starts slowly on a busy machine

using UriOf = std::function<std::string(const char* name)>;

struct Step {
  std::string input;
  size_t messages;  // the server's messages in all, the initialize answer's among them
};

struct Case {
  std::vector<std::pair<const char*, std::string>> files;  // on the disk
  json initialize;  // beside processId and capabilities
  std::vector<Step> steps;
  std::vector<json> published;  // publishDiagnostics' params
  const char* locale = "C";
};

struct Row {
  const char* name;
  Case (*make)(const UriOf& uri);
};

json withRelated = {{"textDocument", {{"publishDiagnostics", {{"relatedInformation", true}}}}}};

json initializeWith(json extra, json capabilities = withRelated) {
  extra["capabilities"] = std::move(capabilities);
  return extra;
}

json settings(json wordloom) {
  return {{"settings", {{"wordloom", std::move(wordloom)}}}};
}

json diagnostic(json range, int severity, const char* code, const std::string& message) {
  return {{"range", std::move(range)}, {"severity", severity}, {"code", std::string("*") + code},
          {"source", "wordloom"}, {"message", "*" + message}};
}

json related(const std::string& uri, json range, const std::string& message) {
  return {{"location", {{"uri", uri}, {"range", std::move(range)}}}, {"message", "*" + message}};
}

json published(const std::string& uri, json list) {
  return {{"uri", uri}, {"diagnostics", std::move(list)}};
}

// "ソ" (83 5C in code page 932) before the closing quote: the 5C takes
// the quote as an escape, and the string does not close.
const char kSoString[] = "\"\xE3\x82\xBD\"\r\n";

std::vector<Row> rows() {
  return {
      // The error's range is its token; its hint is related information,
      // pointing at the character; the warning of that character, which
      // the hint says again, is left out.
      {"error_with_its_hint",
       [](const UriOf& uri) {
         Case c;
         c.initialize = initializeWith(json::object());
         c.steps = {{didOpen(uri("main.txt"), 1, kSoString), 2}};
         json d = diagnostic(range(0, 0, 0, 3), 1, "WL0006", "does not close on its line");
         d["relatedInformation"] = {related(uri("main.txt"), range(0, 1, 0, 2), "0x5C")};
         c.published = {published(uri("main.txt"), {d})};
         return c;
       }},
      // A client without related information reads the hint in the message.
      {"hint_in_the_message_without_related_information",
       [](const UriOf& uri) {
         Case c;
         c.initialize = initializeWith(json::object(), json::object());
         c.steps = {{didOpen(uri("main.txt"), 1, kSoString), 2}};
         c.published = {published(uri("main.txt"), {{{"message", "*0x5C"}}})};
         return c;
       }},
      // An error in an included file that is not open is published on that
      // file, with the #include that led there; the #include says it too.
      {"error_in_an_included_file",
       [](const UriOf& uri) {
         Case c;
         c.files = {{"inc.txt", "2\n1 2\n"}};
         c.initialize = initializeWith(json::object());
         c.steps = {{didOpen(uri("main.txt"), 1, "1\r\n#include \"inc.txt\"\r\n"), 3}};
         json error = diagnostic(range(1, 2, 1, 3), 1, "WL0003", "expected a comma");
         error["relatedInformation"] = {related(uri("main.txt"), range(1, 9, 1, 18), "included here")};
         json site = diagnostic(range(1, 9, 1, 18), 1, "WL0003", "included here has an error");
         site["relatedInformation"] = {related(uri("inc.txt"), range(1, 2, 1, 3), "syntax error")};
         c.published = {published(uri("inc.txt"), {error}), published(uri("main.txt"), {site})};
         return c;
       }},
      // Warnings by their codes, where the script compiles.
      {"warnings_with_their_codes",
       [](const UriOf& uri) {
         Case c;
         c.initialize = initializeWith(json::object());
         c.steps = {{didOpen(uri("main.txt"), 1, "\"\\x41\", \"\xE8\xA1\xA8\xE7\xA4\xBA\"\r\n"), 2}};
         c.published = {published(
             uri("main.txt"), {diagnostic(range(0, 1, 0, 3), 2, "WL1002", "\"\\x\" is no escape"),
                               diagnostic(range(0, 9, 0, 10), 2, "WL1001", "0x5C")})};
         return c;
       }},
      // Once the script compiles, what was said of it is taken back.
      {"cleared_once_it_compiles",
       [](const UriOf& uri) {
         Case c;
         c.initialize = initializeWith(json::object());
         c.steps = {{didOpen(uri("main.txt"), 1, "1 2\r\n"), 2},
                    {didChange(uri("main.txt"), 2, json::array({rangeChange(0, 1, 0, 1, ",")})), 3}};
         c.published = {published(uri("main.txt"), {diagnostic(range(0, 2, 0, 3), 1, "WL0003", "")}),
                        {{"uri", uri("main.txt")}, {"version", 2}, {"diagnostics", json::array()}}};
         return c;
       }},
      // Defines before the script's first line, as wordloomc's -D: a trap in
      // one's text is told at the script's start, saying where it is; X
      // defined compiles, where an undefined label would be an error.
      {"defines_from_the_initialization_options",
       [](const UriOf& uri) {
         Case c;
         c.initialize = initializeWith({{"initializationOptions", {{"defines", {"S=\"\\q\"", "X=5"}}}}});
         c.steps = {{didOpen(uri("main.txt"), 1, "S, X\r\n"), 2}};
         c.published = {published(
             uri("main.txt"), {diagnostic(range(0, 0, 0, 0), 2, "WL1002", "<command line>:1: \"\\q\"")})};
         return c;
       }},
      {"defines_from_the_configuration",
       [](const UriOf& uri) {
         Case c;
         c.initialize = initializeWith(json::object());
         c.steps = {{didOpen(uri("main.txt"), 1, "X\r\n"), 2},
                    {notify("workspace/didChangeConfiguration", settings({{"defines", {"X=5"}}})), 3}};
         c.published = {published(uri("main.txt"), {diagnostic(range(0, 0, 0, 1), 1, "WL", "")}),
                        published(uri("main.txt"), json::array())};
         return c;
       }},
      // A relative include folder is the workspace's, as wordloomc takes it
      // from its working folder: lib/ beside src/, not inside it.
      {"include_folders_from_the_initialization_options",
       [](const UriOf& uri) {
         Case c;
         c.files = {{"lib/lib.txt", "1 2\n"}};
         c.initialize = initializeWith(
             {{"rootUri", uri("")}, {"initializationOptions", {{"includeFolders", {"lib"}}}}});
         c.steps = {{didOpen(uri("src/main.txt"), 1, "#include \"lib.txt\"\r\n"), 3}};
         c.published = {
             published(uri("lib/lib.txt"), {diagnostic(range(0, 2, 0, 3), 1, "WL0003", "")}),
             published(uri("src/main.txt"), {diagnostic(range(0, 9, 0, 18), 1, "WL0003", "")})};
         return c;
       }},
      // Without a workspace, a relative folder is the script's own.
      {"include_folders_from_the_configuration",
       [](const UriOf& uri) {
         Case c;
         c.files = {{"src/lib/lib.txt", "7\n"}};
         c.initialize = initializeWith(json::object());
         c.steps = {{didOpen(uri("src/main.txt"), 1, "#include \"lib.txt\"\r\n"), 2},
                    {notify("workspace/didChangeConfiguration", settings({{"includeFolders", {"lib"}}})),
                     3}};
         c.published = {published(uri("src/main.txt"),
                                  {diagnostic(range(0, 9, 0, 18), 1, "WL", "lib.txt")}),
                        published(uri("src/main.txt"), json::array())};
         return c;
       }},
      // A folder added to the workspace later holds the script: its
      // relative include folder is taken from there from then on.
      {"include_folders_of_a_workspace_folder_added",
       [](const UriOf& uri) {
         Case c;
         c.files = {{"lib/lib.txt", "7\n"}};
         c.initialize = initializeWith({{"initializationOptions", {{"includeFolders", {"lib"}}}}});
         json added = {{"event",
                        {{"added", {{{"uri", uri("")}, {"name", "w"}}}}, {"removed", json::array()}}}};
         c.steps = {{didOpen(uri("src/main.txt"), 1, "#include \"lib.txt\"\r\n"), 2},
                    {notify("workspace/didChangeWorkspaceFolders", added), 3}};
         c.published = {published(uri("src/main.txt"),
                                  {diagnostic(range(0, 9, 0, 18), 1, "WL", "lib.txt")}),
                        published(uri("src/main.txt"), json::array())};
         return c;
       }},
      // In a Japanese locale, the message table's text and its detail.
      {"japanese_messages",
       [](const UriOf& uri) {
         Case c;
         c.initialize = initializeWith(json::object());
         c.steps = {{didOpen(uri("main.txt"), 1, "1 2\r\n"), 2}};
         c.published = {published(uri("main.txt"),
                                  {{{"message", u8"*文法が不正です\n\uFF76\uFF9D\uFF8F"}}})};
         c.locale = "ja_JP.UTF-8";
         return c;
       }},
  };
}

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class Diagnostics : public testing::TestWithParam<Row> {};

TEST_P(Diagnostics, ArePublishedAsTheConversionSaysThem) {
  ScratchFolder folder;
  UriOf uri = [&](const char* name) {
    std::string uri = fileUri(folder.pathOf(name));
    if (name[0] == '\0') uri.pop_back();  // the folder itself, without its separator
    return uri;
  };
  Case c = GetParam().make(uri);
  folder.makeFolder("lib");
  folder.makeFolder("src");
  folder.makeFolder("src/lib");
  for (const auto& [name, bytes] : c.files) folder.write(name, bytes);

  ScopedLocale locale(c.locale);
  ServerProcess server;
  ASSERT_TRUE(server.start(WORDLOOM_LSP));
  json params = {{"processId", nullptr}};
  params.update(c.initialize);
  ASSERT_TRUE(server.send(request(1, "initialize", params) + notify("initialized")));
  for (const Step& step : c.steps) {
    ASSERT_TRUE(server.send(step.input));
    ASSERT_TRUE(awaitMessages(server, step.messages, kSeconds)) << server.output();
  }
  server.closeInput();
  int status = -1;
  ASSERT_TRUE(server.ended(kSeconds, status)) << "the server did not end";

  std::vector<json> messages;
  std::string problem;
  ASSERT_TRUE(readMessages(server.output(), messages, problem)) << problem;
  std::vector<json> diagnostics;
  for (const json& m : messages) {
    if (m.value("method", "") == "textDocument/publishDiagnostics") diagnostics.push_back(m["params"]);
  }
  ASSERT_EQ(diagnostics.size(), c.published.size()) << server.output();
  for (size_t i = 0; i < diagnostics.size(); ++i) {
    std::string where;
    EXPECT_TRUE(matches(diagnostics[i], c.published[i], where))
        << "publication " << i << ": " << where << "\n" << diagnostics[i].dump();
  }
}

INSTANTIATE_TEST_SUITE_P(Protocol, Diagnostics, testing::ValuesIn(rows()),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace

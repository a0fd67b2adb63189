// The language features of the real wordloom-lsp, through its pipes: a
// script and its include written to a scratch folder, opened as an editor
// opens them, and requests answered from the compiler's own conversion.
// Each session is a table of requests and the answers they must get, in
// order; a file that is not open is read from the disk, as the compiler
// reads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/lsp/protocol_support.h"
#include "tests/lsp/server_process.h"
#include "tests/support/scratch_folder.h"

using nlohmann::json;

namespace {

constexpr double kSeconds = 60;  // Wine starts slowly on a busy machine

// Lines from 0, as the protocol counts them. Word addresses: start 0,
// later's reference 3, inc 4, after 6 (7 once inc.txt has a word more),
// later 0x20, the string 0x23.
const char kMain[] =
    "; wordloom\r\n"                 // 0
    "#define SIZE 4*2\r\n"           // 1
    "#define TWICE SIZE, SIZE\r\n"   // 2
    "@start 1, SIZE\r\n"             // 3
    "0x10, later\r\n"                // 4
    "#include \"inc.txt\"\r\n"       // 5
    "@after 7\r\n"                   // 6
    "#offset 0x20\r\n"               // 7
    "@later start, TWICE\r\n"        // 8
    "\"\xE8\xA1\xA8\xE7\xA4\xBA\", start\r\n";  // 9: "表示" in UTF-8; 表 is 95 5C in code page 932
const char kInc[] = "@inc 5\nstart\n";

class Features : public testing::Test {
 protected:
  Features() {
    main_ = fileUri(folder_.pathOf("main.txt"));
    inc_ = fileUri(folder_.pathOf("inc.txt"));
    folder_.write("main.txt", "; on the disk: not what the editor holds\r\n");
    folder_.write("inc.txt", kInc);
  }

  // The server's messages for a session of input, after which its input
  // is closed; the diagnostics it publishes meanwhile are left out
  // (diagnostics_test.cpp has them).
  std::vector<json> run(const std::string& input) {
    ServerProcess server;
    EXPECT_TRUE(server.start(WORDLOOM_LSP));
    EXPECT_TRUE(server.send(input));
    server.closeInput();
    int status = -1;
    EXPECT_TRUE(server.ended(kSeconds, status)) << "the server did not end";
    std::vector<json> messages;
    std::string problem;
    EXPECT_TRUE(readMessages(server.output(), messages, problem)) << problem;
    EXPECT_EQ(server.errors().find("failed"), std::string::npos) << server.errors();
    messages.erase(std::remove_if(messages.begin(), messages.end(),
                                  [](const json& m) {
                                    return m.value("method", "") == "textDocument/publishDiagnostics";
                                  }),
                   messages.end());
    return messages;
  }

  // Runs the requests after initialize and the opening of main.txt, and
  // matches the answers with what each must be.
  void expectAnswers(const std::vector<std::pair<std::string, json>>& requests,
                     json initialize = json::object(), const std::string& before = "") {
    std::string input = initializeRequest(initialize) + notify("initialized") +
                        didOpen(main_, 1, kMain) + before;
    for (const auto& r : requests) input += r.first;
    std::vector<json> messages = run(input);
    ASSERT_EQ(messages.size(), requests.size() + 1);
    for (size_t i = 0; i < requests.size(); ++i) {
      std::string where;
      EXPECT_TRUE(matches(messages[i + 1], requests[i].second, where))
          << "answer " << i << ": " << where << "\n" << messages[i + 1].dump();
    }
  }

  json at(const std::string& uri, int line, int character, json more = json::object()) {
    json params = {{"textDocument", {{"uri", uri}}},
                   {"position", {{"line", line}, {"character", character}}}};
    params.update(more);
    return params;
  }
  json location(const std::string& uri, int line, int from, int to) {
    return {{"uri", uri}, {"range", range(line, from, line, to)}};
  }
  std::pair<std::string, json> ask(int id, const char* method, json params, json answer) {
    return {request(id, method, std::move(params)), {{"id", id}, {"result", std::move(answer)}}};
  }
  std::pair<std::string, json> refused(int id, const char* method, json params) {
    return {request(id, method, std::move(params)), {{"id", id}, {"error", {{"code", -32803}}}}};
  }
  json hoverSaying(const std::string& text) { return {{"contents", {{"value", "*" + text}}}}; }

  ScopedLocale locale_{"C"};
  ScratchFolder folder_;
  std::string main_;
  std::string inc_;
};

TEST_F(Features, GoToDefinition) {
  expectAnswers({
      // A label's reference, also one after a double-byte string, whose
      // characters are one code unit each and two bytes.
      ask(2, "textDocument/definition", at(main_, 8, 8), location(main_, 3, 1, 6)),
      ask(3, "textDocument/definition", at(main_, 9, 7), location(main_, 3, 1, 6)),
      ask(4, "textDocument/definition", at(main_, 4, 11), location(main_, 8, 1, 6)),
      // A define's use, and a define's use inside another's text.
      ask(5, "textDocument/definition", at(main_, 3, 11), location(main_, 1, 8, 12)),
      ask(6, "textDocument/definition", at(main_, 2, 15), location(main_, 1, 8, 12)),
      // An include's name: the file it opened.
      ask(7, "textDocument/definition", at(main_, 5, 11), location(inc_, 0, 0, 0)),
      // Nothing to go to: a number, a comment, a keyword.
      ask(8, "textDocument/definition", at(main_, 4, 1), nullptr),
      ask(9, "textDocument/definition", at(main_, 0, 4), nullptr),
      ask(10, "textDocument/definition", at(main_, 7, 2), nullptr),
      // A document that is not open.
      ask(11, "textDocument/definition", at(inc_, 1, 1), nullptr),
  });
}

TEST_F(Features, Hover) {
  expectAnswers({
      ask(2, "textDocument/hover", at(main_, 3, 2),
          {{"contents", {{"kind", "markdown"},
                         {"value", "*word address 0x0000 (0), byte address 0x0000 (0)"}}},
           {"range", range(3, 1, 3, 6)}}),
      ask(3, "textDocument/hover", at(main_, 4, 8),
          hoverSaying("word address 0x0020 (32), byte address 0x0040 (64)")),
      ask(4, "textDocument/hover", at(main_, 6, 3), hoverSaying("word address 0x0006 (6)")),
      // A define whose text is one expression, folded; one that is two.
      ask(5, "textDocument/hover", at(main_, 3, 12), hoverSaying("value 8 = 0x8")),
      ask(6, "textDocument/hover", at(main_, 8, 16), hoverSaying("#define TWICE SIZE, SIZE")),
      ask(7, "textDocument/hover", at(main_, 4, 2), hoverSaying("16 = 0x10 = 0b10000 = 0d16")),
      // "表示": the second byte of 表 is taken as a backslash, which eats
      // itself and leaves 8E; big-endian words by default.
      ask(8, "textDocument/hover", at(main_, 9, 1),
          hoverSaying("4 bytes: `95 8E A6 00`\n\nas big-endian words: `0x958E 0xA600`")),
      ask(9, "textDocument/hover", at(main_, 5, 12), hoverSaying("inc.txt")),
      ask(10, "textDocument/hover", at(main_, 0, 3), nullptr),
  });
}

// The byte order from the initialization options, and then from the
// workspace's configuration as the server asks for it.
TEST_F(Features, ByteOrderFromTheSettings) {
  json string = at(main_, 9, 1);
  expectAnswers({ask(2, "textDocument/hover", string,
                     hoverSaying("as little-endian words: `0x8E95 0x00A6`"))},
                {{"initializationOptions", {{"byteOrder", "little"}}}});

  std::string input =
      initializeRequest({{"capabilities", {{"workspace", {{"configuration", true}}}}}}) +
      notify("initialized") + didOpen(main_, 1, kMain) +
      frame(json{{"jsonrpc", "2.0"}, {"id", "wordloom-lsp/1"}, {"result", {{{"byteOrder", "little"}}}}}
                .dump()) +
      request(2, "textDocument/hover", string) +
      notify("workspace/didChangeConfiguration", {{"settings", {{"wordloom", {{"byteOrder", "big"}}}}}}) +
      request(3, "textDocument/hover", string);
  std::vector<json> messages = run(input);
  ASSERT_EQ(messages.size(), 4u);
  std::string where;
  EXPECT_TRUE(matches(messages[1], {{"id", "wordloom-lsp/1"},
                                    {"method", "workspace/configuration"},
                                    {"params", {{"items", {{{"section", "wordloom"}}}}}}},
                      where))
      << where;
  EXPECT_TRUE(matches(messages[2], {{"id", 2}, {"result", hoverSaying("little-endian")}}, where))
      << where;
  EXPECT_TRUE(matches(messages[3], {{"id", 3}, {"result", hoverSaying("big-endian")}}, where))
      << where;
}

TEST_F(Features, References) {
  json withDeclaration = {{"context", {{"includeDeclaration", true}}}};
  expectAnswers({
      // The definition first, then the uses in the order the conversion
      // met them, the include's among them.
      ask(2, "textDocument/references", at(main_, 9, 8, withDeclaration),
          {location(main_, 3, 1, 6), location(inc_, 1, 0, 5), location(main_, 8, 7, 12),
           location(main_, 9, 6, 11)}),
      // A define's uses, its uses in another define's text among them; the
      // use of TWICE, which the replacement made, is no place of SIZE's.
      ask(3, "textDocument/references", at(main_, 1, 9, withDeclaration),
          {location(main_, 1, 8, 12), location(main_, 3, 10, 14), location(main_, 2, 14, 18),
           location(main_, 2, 20, 24)}),
      ask(4, "textDocument/references", at(main_, 1, 9, {{"context", {{"includeDeclaration", false}}}}),
          {location(main_, 3, 10, 14), location(main_, 2, 14, 18), location(main_, 2, 20, 24)}),
  });
}

TEST_F(Features, Rename) {
  auto edit = [](int line, int from, int to, const char* text) {
    return json{{"range", range(line, from, line, to)}, {"newText", text}};
  };
  expectAnswers({
      ask(2, "textDocument/rename", at(main_, 3, 2, {{"newName", "begin"}}),
          {{"changes",
            {{main_, {edit(3, 1, 6, "begin"), edit(8, 7, 12, "begin"), edit(9, 6, 11, "begin")}},
             {inc_, {edit(1, 0, 5, "begin")}}}}}),
      ask(3, "textDocument/rename", at(main_, 1, 9, {{"newName", "LEN"}}),
          {{"changes", {{main_, {edit(1, 8, 12, "LEN"), edit(3, 10, 14, "LEN"),
                                 edit(2, 14, 18, "LEN"), edit(2, 20, 24, "LEN")}}}}}),
      ask(4, "textDocument/prepareRename", at(main_, 8, 9),
          {{"range", range(8, 7, 8, 12)}, {"placeholder", "start"}}),
      ask(5, "textDocument/prepareRename", at(main_, 4, 1), nullptr),
      // A name taken, no name, a keyword, a name too long for a define,
      // a character code page 932 can't hold, and what is no label or define.
      refused(6, "textDocument/rename", at(main_, 3, 2, {{"newName", "SIZE"}})),
      refused(7, "textDocument/rename", at(main_, 3, 2, {{"newName", "1x"}})),
      refused(8, "textDocument/rename", at(main_, 3, 2, {{"newName", "a b"}})),
      refused(9, "textDocument/rename", at(main_, 3, 2, {{"newName", "param3"}})),
      refused(10, "textDocument/rename", at(main_, 1, 9, {{"newName", std::string(64, 'x')}})),
      ask(11, "textDocument/rename", at(main_, 1, 9, {{"newName", std::string(63, 'x')}}),
          {{"changes", {{main_, json::array({json::object(), json::object(), json::object(), json::object()})}}}}),
      refused(12, "textDocument/rename", at(main_, 3, 2, {{"newName", "\xC3\xA9"}})),
      refused(13, "textDocument/rename", at(main_, 4, 1, {{"newName", "x"}})),
  });
}

// A script that does not compile: what was read before the error still
// answers, but a rename could miss the places after it.
TEST_F(Features, ScriptWithAnError) {
  std::string broken = std::string(kMain) + "1 2\r\n@late start\r\n";
  std::string input = initializeRequest() + didOpen(main_, 1, broken) +
                      request(2, "textDocument/definition", at(main_, 8, 8)) +
                      request(3, "textDocument/rename", at(main_, 3, 2, {{"newName", "begin"}}));
  std::vector<json> messages = run(input);
  ASSERT_EQ(messages.size(), 3u);
  std::string where;
  EXPECT_TRUE(matches(messages[1], {{"id", 2}, {"result", location(main_, 3, 1, 6)}}, where)) << where;
  EXPECT_TRUE(matches(messages[2], {{"id", 3}, {"error", {{"code", -32803}}}}, where)) << where;
}

// The editor's unsaved text of an included file is what the main script
// includes; an included file opened after its main script is compiled as
// part of it, one opened alone as a script of its own.
TEST_F(Features, OpenDocumentsComeBeforeTheDisk) {
  std::string changed = didChange(inc_, 2, json::array({rangeChange(0, 6, 0, 6, ", 5")}));
  expectAnswers({
      ask(2, "textDocument/hover", at(main_, 6, 3), hoverSaying("word address 0x0007 (7)")),
      ask(3, "textDocument/definition", at(inc_, 1, 1), location(main_, 3, 1, 6)),
  }, json::object(), didOpen(inc_, 1, kInc) + changed);

  std::string alone = initializeRequest() + didOpen(inc_, 1, kInc) +
                      request(2, "textDocument/definition", at(inc_, 1, 1)) +
                      request(3, "textDocument/hover", at(inc_, 0, 2));
  std::vector<json> messages = run(alone);
  ASSERT_EQ(messages.size(), 3u);
  std::string where;
  EXPECT_TRUE(matches(messages[1], {{"id", 2}, {"result", nullptr}}, where)) << where;
  EXPECT_TRUE(matches(messages[2], {{"id", 3}, {"result", hoverSaying("word address 0x0000 (0)")}},
                      where))
      << where;
}

// A label that a define's text defines stands where the define is used;
// its name is written in the define's text, where a rename changes it.
TEST_F(Features, ALabelThatADefinesTextMakes) {
  std::string script = "#define MARK @here\n1, MARK 2\nhere\n";
  std::string input = initializeRequest() + didOpen(main_, 1, script) +
                      request(2, "textDocument/definition", at(main_, 2, 1)) +
                      request(3, "textDocument/hover", at(main_, 2, 1)) +
                      request(4, "textDocument/rename", at(main_, 2, 1, {{"newName", "there"}}));
  std::vector<json> messages = run(input);
  ASSERT_EQ(messages.size(), 4u);
  json edits = {{{"range", range(2, 0, 2, 4)}, {"newText", "there"}},
                {{"range", range(0, 14, 0, 18)}, {"newText", "there"}}};
  std::string where;
  EXPECT_TRUE(matches(messages[1], {{"id", 2}, {"result", location(main_, 1, 3, 7)}}, where)) << where;
  EXPECT_TRUE(matches(messages[2], {{"id", 3}, {"result", hoverSaying("word address 0x0001 (1)")}},
                      where))
      << where;
  EXPECT_TRUE(matches(messages[3], {{"id", 4}, {"result", {{"changes", {{main_, edits}}}}}}, where))
      << where;
}

TEST_F(Features, DocumentSymbols) {
  auto symbol = [](const char* name, int kind, int line, int from, int to) {
    return json{{"name", name}, {"kind", kind}, {"range", range(line, from, line, to)}};
  };
  json hierarchical = {
      {"capabilities", {{"textDocument", {{"documentSymbol", {{"hierarchicalDocumentSymbolSupport", true}}}}}}}};
  expectAnswers({ask(2, "textDocument/documentSymbol", {{"textDocument", {{"uri", main_}}}},
                     {symbol("SIZE", 14, 1, 8, 12), symbol("TWICE", 14, 2, 8, 13),
                      symbol("start", 12, 3, 1, 6), symbol("inc.txt", 1, 5, 9, 18),
                      symbol("after", 12, 6, 1, 6), symbol("#offset", 3, 7, 0, 7),
                      symbol("later", 12, 8, 1, 6)})},
                hierarchical);
}

// Word addresses at the lines' starts, on by default and off by a setting.
TEST_F(Features, InlayHints) {
  auto hint = [](int line, const char* label) {
    return json{{"position", {{"line", line}, {"character", 0}}}, {"label", label}};
  };
  json everything = {{"textDocument", {{"uri", main_}}}, {"range", range(0, 0, 20, 0)}};
  expectAnswers({ask(2, "textDocument/inlayHint", everything,
                     {hint(3, "0000"), hint(4, "0002"), hint(6, "0006"), hint(8, "0020"),
                      hint(9, "0023")}),
                 ask(3, "textDocument/inlayHint",
                     {{"textDocument", {{"uri", main_}}}, {"range", range(4, 0, 6, 0)}},
                     {hint(4, "0002"), hint(6, "0006")})});
  expectAnswers({ask(2, "textDocument/inlayHint", everything, json::array())},
                {{"initializationOptions", {{"inlayHints", false}}}});
  expectAnswers({ask(2, "textDocument/inlayHint", everything, json::array())}, json::object(),
                notify("workspace/didChangeConfiguration",
                       {{"settings", {{"wordloom", {{"inlayHints", false}}}}}}));
}

// Completion offers the conversion's labels and defines and the language's
// keywords for the name being typed; nothing in a comment or a string, or
// after "@", where a new label is named.
TEST_F(Features, Completion) {
  std::string typed = didChange(main_, 2, json::array({rangeChange(10, 0, 10, 0, "st @st")}));
  std::string input = initializeRequest() + didOpen(main_, 1, kMain) + typed +
                      request(2, "textDocument/completion", at(main_, 10, 2)) +
                      request(3, "textDocument/completion", at(main_, 10, 6)) +
                      request(4, "textDocument/completion", at(main_, 0, 5)) +
                      request(5, "textDocument/completion", at(main_, 9, 2));
  std::vector<json> messages = run(input);
  ASSERT_EQ(messages.size(), 5u);
  const json& items = messages[1]["result"];
  ASSERT_TRUE(items.is_array()) << messages[1].dump();
  std::vector<std::string> labels;
  for (const json& item : items) labels.push_back(item["label"]);
  for (const char* expected : {"start", "inc", "after", "later", "SIZE", "TWICE", "#define",
                               "#include", "#offset", "param", "param0", "paramF"}) {
    EXPECT_NE(std::find(labels.begin(), labels.end(), expected), labels.end()) << expected;
  }
  EXPECT_EQ(items.size(), 4u + 2u + 20u);
  std::string where;
  EXPECT_TRUE(matches(items[0], {{"label", "start"}, {"detail", "word 0x0000"},
                                 {"textEdit", {{"range", range(10, 0, 10, 2)}}}},
                      where))
      << where;
  for (int i = 2; i <= 4; ++i) {
    EXPECT_EQ(messages[static_cast<size_t>(i)]["result"], json::array()) << messages[static_cast<size_t>(i)].dump();
  }
}

}  // namespace

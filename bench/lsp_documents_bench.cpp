// The language server's document store under Google Benchmark, beside the
// compiler's loops of micro_bench.cpp: what typing into a large script
// costs the server before any compiling.
//
//   DocumentOpen       a script of 65536 data words (about 450 KB, a comment
//                      with Japanese text on every 64th line) turned from the
//                      editor's UTF-8 into code page 932 and indexed
//   DocumentKeystroke  one character typed into the middle of it and taken
//                      out again: two incremental changes
//   DocumentPositions  a position near its end mapped to a byte offset and
//                      back
//
// and what compiling it costs the server, the script read from the overlay
// as the server holds an open document:
//
//   Conversion         one conversion as wordloomc runs it (no recorder),
//                      writing nothing
//   StatementsHeard    the same with a recorder that is told of every
//                      statement and keeps nothing: the general path,
//                      which every recorder of statements takes
//   Analysis           the server's conversion of it: the same conversion
//                      with the server's recorder (which takes the general
//                      path, statement by statement), and the defines'
//                      values
//   KeystrokeAnalysed  one character typed, and all the server does about
//                      it once the editor is quiet: the change, the
//                      overlay's text, the analysis
//   KeystrokeDiagnosed the same through the server itself, messages in and
//                      out: a blank typed into a number, which makes a
//                      syntax error that is published, then taken out
//                      again, which clears it; per keystroke
#include <benchmark/benchmark.h>

#include <string>

#include "core/conversion.h"
#include "core/conversion_recorder.h"
#include "lsp/analysis.h"
#include "lsp/document_store.h"
#include "lsp/message_writer.h"
#include "lsp/server.h"
#include "lsp/workspace.h"
#include "platform/file_overlay.h"

namespace {

const char kUri[] = "file:///bench/main.txt";

// 65536 words, eight to a line, with a comment of UTF-8 Japanese (表示,
// "display", and ソフト, "software") every 64th line.
const std::string& largeScript() {
  static const std::string text = [] {
    std::string out;
    for (int line = 0; line < 8192; ++line) {
      if (line % 64 == 0) out += "; \xE8\xA1\xA8\xE7\xA4\xBA \xE3\x82\xBD\xE3\x83\x95\xE3\x83\x88\r\n";
      for (int word = 0; word < 8; ++word) {
        out += std::to_string((line * 8 + word) * 7 % 65536);
        out += word < 7 ? ", " : "\r\n";
      }
    }
    return out;
  }();
  return text;
}

void BM_DocumentOpen(benchmark::State& state) {
  for (auto _ : state) {
    DocumentStore store;
    store.open(kUri, "wordloom", 1, largeScript());
    benchmark::DoNotOptimize(store.find(kUri)->text.bytes().data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * largeScript().size()));
}
BENCHMARK(BM_DocumentOpen)->Unit(benchmark::kMillisecond);

void BM_DocumentKeystroke(benchmark::State& state) {
  DocumentStore store;
  store.open(kUri, "wordloom", 1, largeScript());
  int version = 1;
  for (auto _ : state) {
    store.change(kUri, ++version, {TextChange{false, {4096, 3}, {4096, 3}, "9"}});
    store.change(kUri, ++version, {TextChange{false, {4096, 3}, {4096, 4}, ""}});
  }
}
BENCHMARK(BM_DocumentKeystroke)->Unit(benchmark::kMicrosecond);

void BM_DocumentPositions(benchmark::State& state) {
  DocumentStore store;
  store.open(kUri, "wordloom", 1, largeScript());
  const DocumentText& text = store.find(kUri)->text;
  for (auto _ : state) {
    size_t offset = text.offsetOf({8000, 20});
    benchmark::DoNotOptimize(text.positionOf(offset));
  }
}
BENCHMARK(BM_DocumentPositions)->Unit(benchmark::kNanosecond);

const char kPath[] = "/bench/main.txt";

class SilentReport : public ConversionReport {
 public:
  void setMessage(const char*) override {}
  bool writeImage(const ImageBytes&) override { return true; }
};

class StatementEars : public ConversionRecorder {
 public:
  bool recordsStatements() const override { return true; }
};

void overlayLargeScript() {
  DocumentStore store;
  store.open(kUri, "wordloom", 1, largeScript());
  overlayFile(kPath, store.find(kUri)->text.bytes());
}

void convertLargeScript(benchmark::State& state, ConversionRecorder* recorder) {
  overlayLargeScript();
  SilentReport report;
  ConversionRequest request;
  request.scriptPath = kPath;
  request.outputPath = kPath;
  request.imageToReport = true;
  request.recorder = recorder;
  for (auto _ : state) {
    if (convert(request, report) != 1) state.SkipWithError("the script did not compile");
  }
  clearOverlay();
}

void BM_Conversion(benchmark::State& state) { convertLargeScript(state, nullptr); }
BENCHMARK(BM_Conversion)->Unit(benchmark::kMillisecond);

void BM_StatementsHeard(benchmark::State& state) {
  StatementEars ears;
  convertLargeScript(state, &ears);
}
BENCHMARK(BM_StatementsHeard)->Unit(benchmark::kMillisecond);

void BM_Analysis(benchmark::State& state) {
  overlayLargeScript();
  for (auto _ : state) {
    Analysis analysis = analyse(kPath, CompileSettings());
    if (!analysis.compiled) state.SkipWithError("the script did not compile");
    benchmark::DoNotOptimize(analysis.lineWords.data());
  }
  clearOverlay();
}
BENCHMARK(BM_Analysis)->Unit(benchmark::kMillisecond);

void BM_KeystrokeAnalysed(benchmark::State& state) {
  DocumentStore store;
  store.open(kUri, "wordloom", 1, largeScript());
  Workspace workspace(store);
  workspace.documentChanged(kUri);
  workspace.compilePending();
  int version = 1;
  for (auto _ : state) {
    bool typed = version % 2 == 1;
    store.change(kUri, ++version,
                 {TextChange{false, {4096, 3}, {4096, typed ? 3u : 4u}, typed ? "9" : ""}});
    workspace.documentChanged(kUri);
    workspace.compilePending();
  }
}
BENCHMARK(BM_KeystrokeAnalysed)->Unit(benchmark::kMillisecond);

class CountingSink : public ByteSink {
 public:
  bool write(const char* /*bytes*/, size_t count) override {
    written += count;
    return true;
  }
  size_t written = 0;
};

void handleOne(Server& server, const nlohmann::json& message) {
  std::vector<Frame> frames(1);
  frames[0].kind = FrameKind::kMessage;
  frames[0].body = message.dump();
  server.handle(frames);
}

nlohmann::json notification(const char* method, nlohmann::json params) {
  return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

void BM_KeystrokeDiagnosed(benchmark::State& state) {
  CountingSink sink;
  MessageWriter writer(sink);
  Server server(writer, ServerHooks());
  handleOne(server, {{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"},
                     {"params", {{"processId", nullptr}, {"capabilities", nlohmann::json::object()}}}});
  handleOne(server, notification("textDocument/didOpen",
                                 {{"textDocument", {{"uri", kUri}, {"languageId", "wordloom"},
                                                    {"version", 1}, {"text", largeScript()}}}}));
  server.doDeferredWork();
  int version = 1;
  for (auto _ : state) {
    bool typed = version % 2 == 1;
    nlohmann::json range = {{"start", {{"line", 4096}, {"character", 2}}},
                            {"end", {{"line", 4096}, {"character", typed ? 2 : 3}}}};
    handleOne(server, notification("textDocument/didChange",
                                   {{"textDocument", {{"uri", kUri}, {"version", ++version}}},
                                    {"contentChanges", {{{"range", range}, {"text", typed ? " " : ""}}}}}));
    server.doDeferredWork();
  }
  if (sink.written == 0) state.SkipWithError("nothing was published");
}
BENCHMARK(BM_KeystrokeDiagnosed)->Unit(benchmark::kMillisecond);

}  // namespace

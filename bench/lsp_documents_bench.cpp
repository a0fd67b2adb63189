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
#include <benchmark/benchmark.h>

#include <string>

#include "core/conversion.h"
#include "core/conversion_recorder.h"
#include "lsp/analysis.h"
#include "lsp/document_store.h"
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

}  // namespace

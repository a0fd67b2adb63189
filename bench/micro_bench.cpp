// The compiler's inner loops, one at a time, under Google Benchmark: the
// second view beside the whole-process timings of run.sh.
//
//   Lexer        scanToken over a file of data lines, names, strings and
//                comments, from open to the end of input
//   Statements   runScript over expression statements (lexer, token stream
//                and evaluator together), and over define uses
//   Lookups      findDefine and findLabel on full tables (2048 rows), for
//                names found at random rows and for names that are missing
//   Backpatches  resolvePatches of 32768 references to 2048 labels
//   Documents    the language server's store: a large script opened, a
//                keystroke into it, positions mapped (lsp_documents_bench.cpp)
//
// Inputs are made here, into a temporary folder, with a fixed seed, so the
// figures of two builds compare. Built only by bench/ (cmake -S bench with
// WORDLOOM_MICROBENCH=ON); never part of the test suite.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/converter.h"
#include "core/text.h"
#include "lexer/token_codes.h"

namespace {

std::mt19937 rng(7);

int randomInt(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

// A folder under /tmp for the generated scripts, removed at exit.
struct Scratch {
  std::string root;
  Scratch() {
    char name[] = "/tmp/wl-micro-XXXXXX";
    if (mkdtemp(name) == nullptr) std::abort();
    root = name;
  }
  ~Scratch() {
    std::string command = "rm -rf '" + root + "'";
    if (std::system(command.c_str()) != 0) std::perror("rm");
  }
  std::string write(const std::string& name, const std::string& text) const {
    std::string path = root + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) std::abort();
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    return path;
  }
};

const Scratch& scratch() {
  static Scratch s;
  return s;
}

std::string number() {
  int v = randomInt(0, 0xFFFF);
  char buffer[40];
  switch (randomInt(0, 3)) {
    case 0: std::snprintf(buffer, sizeof buffer, "0x%X", v); break;
    case 1: std::snprintf(buffer, sizeof buffer, "0d%d", v); break;
    case 2: std::snprintf(buffer, sizeof buffer, "0b%d%d%d%d", v & 1, v >> 1 & 1, v >> 2 & 1, 1); break;
    default: std::snprintf(buffer, sizeof buffer, "%d", v); break;
  }
  return buffer;
}

std::vector<std::string> names(const char* prefix, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) {
    out.push_back(std::string(prefix) + "_" + std::to_string(randomInt(0, 99999)) + "_" +
                  std::to_string(i));
  }
  return out;
}

// 4096 lines of words, names, strings and comments: about 200 KB.
const std::string& lexerScript() {
  static std::string path = [] {
    std::string text;
    std::vector<std::string> words = names("entry", 64);
    for (int line = 0; line < 4096; ++line) {
      for (int i = 0; i < 6; ++i) text += number() + ", ";
      text += words[randomInt(0, 63)] + ", \"text of a string\\n\", 'ab'";
      text += line % 3 == 0 ? " ; a line comment\r\n" : " /* block */\r\n";
    }
    return scratch().write("lexer.txt", text);
  }();
  return path;
}

const std::string& expressionScript() {
  static std::string path = [] {
    std::string text;
    for (int line = 0; line < 4096; ++line) {
      text += "(" + number() + " + -(" + number() + " * 3)) << 2, - -" + number() + " & 0xFF, ";
      text += "!(" + number() + " < " + number() + ") || ((7 % 3) == 1)\r\n";
    }
    return scratch().write("expressions.txt", text);
  }();
  return path;
}

const std::vector<std::string>& defineNames() {
  static std::vector<std::string> v = names("DEFINE", kMaxDefines);
  return v;
}

const std::string& defineScript() {
  static std::string path = [] {
    std::string text;
    const std::vector<std::string>& v = defineNames();
    for (const std::string& name : v) text += "#define " + name + " (" + number() + ")\r\n";
    for (int line = 0; line < 2048; ++line) {
      for (int i = 0; i < 8; ++i) {
        text += v[static_cast<size_t>(randomInt(0, kMaxDefines - 1))] + (i < 7 ? ", " : "\r\n");
      }
    }
    return scratch().write("defines.txt", text);
  }();
  return path;
}

// Runs the script through reset, openSource, runScript and closeSource.
void compile(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    converter.reset(true);
    converter.mainDirectory[0] = '\0';
    if (converter.openSource(path.c_str()) != ERR_NONE) {
      state.SkipWithError("cannot open the script");
      return;
    }
    ScriptResult result = converter.runScript();
    converter.closeAllSources();
    if (result != SCRIPT_DONE) {
      state.SkipWithError("the script did not compile");
      return;
    }
    benchmark::DoNotOptimize(converter.writePos);
  }
}

void BM_Lexer(benchmark::State& state) {
  SourceReader& reader = converter.readers[0];
  Token token;
  int64_t tokens = 0;
  for (auto _ : state) {
    if (reader.open(lexerScript().c_str()) != 1) {
      state.SkipWithError("cannot open the script");
      return;
    }
    do {
      if (reader.scanToken(token) != ERR_NONE) {
        state.SkipWithError("lexer error");
        return;
      }
      ++tokens;
    } while (token.type != TOK_EOF);
    reader.close();
  }
  state.counters["tokens/s"] = benchmark::Counter(static_cast<double>(tokens),
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Lexer)->Unit(benchmark::kMicrosecond);

void BM_ExpressionStatements(benchmark::State& state) { compile(state, expressionScript()); }
BENCHMARK(BM_ExpressionStatements)->Unit(benchmark::kMicrosecond);

void BM_DefineUses(benchmark::State& state) { compile(state, defineScript()); }
BENCHMARK(BM_DefineUses)->Unit(benchmark::kMicrosecond);

void fillDefines() {
  converter.reset(true);
  for (const std::string& name : defineNames()) converter.addDefine(name.c_str(), "1");
}

void fillLabels() {
  converter.reset(true);
  const std::vector<std::string>& v = defineNames();
  for (int32_t i = 0; i < kMaxLabels; ++i) {
    converter.defineLabel(v[static_cast<size_t>(i)].c_str());
    converter.setLabelAddress(i, 2 * i);
  }
}

std::vector<std::string> probes(bool hits) {
  std::vector<std::string> out;
  for (int i = 0; i < 1024; ++i) {
    const std::string& name = defineNames()[static_cast<size_t>(randomInt(0, kMaxDefines - 1))];
    out.push_back(hits ? name : name + "x");
  }
  return out;
}

void BM_FindDefine(benchmark::State& state) {
  fillDefines();
  std::vector<std::string> names = probes(state.range(0) == 1);
  for (auto _ : state) {
    for (const std::string& name : names) benchmark::DoNotOptimize(converter.findDefine(name.c_str()));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}
BENCHMARK(BM_FindDefine)->ArgName("hit")->Arg(1)->Arg(0);

void BM_FindLabel(benchmark::State& state) {
  fillLabels();
  std::vector<std::string> names = probes(state.range(0) == 1);
  for (auto _ : state) {
    for (const std::string& name : names) benchmark::DoNotOptimize(converter.findLabel(name.c_str()));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}
BENCHMARK(BM_FindLabel)->ArgName("hit")->Arg(1)->Arg(0);

void BM_ResolvePatches(benchmark::State& state) {
  fillLabels();
  converter.fileCount = 1;
  copyText(converter.fileNames[0], "main.txt");
  const std::vector<std::string>& v = defineNames();
  for (int32_t i = 0; i < kMaxPatches; ++i) {
    converter.writePos = 2 * i;
    converter.addPatch(v[static_cast<size_t>(randomInt(0, kMaxLabels - 1))].c_str());
  }
  converter.writePos = 2 * kMaxPatches;
  for (auto _ : state) {
    if (converter.resolvePatches() != ERR_NONE) {
      state.SkipWithError("unresolved patch");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * kMaxPatches);
}
BENCHMARK(BM_ResolvePatches)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

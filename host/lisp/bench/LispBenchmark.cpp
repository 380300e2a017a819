// AutoLISP speed: a counter loop, a long list consed and reversed, a string doubled until the
// memory limit ends it, and members placed by (command) in a kvhost session with the test
// members module. Rates are items per second.
//   build/bin/host_lisp_benchmark
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Session.h"
#include "ed/CommandLine.h"
#include "ed/Transcript.h"
#include "lisp/lisp.h"
#include "rx/rx.h"

namespace {

// One document for the in-process loops.
void openDocument() {
  static int doc = 1;
  static bool open = false;
  if (open) return;
  kvlisp::install();
  acrxDynamicLinker->documentOpened(&doc);
  open = true;
}

void evaluateOrFail(benchmark::State& state, const wchar_t* text, const wchar_t* expected) {
  std::wstring value;
  kved::clearTranscript();
  if (!kvlisp::evaluate(text, &value) || value != expected) state.SkipWithError("unexpected value");
}

void BM_SetqIncrement(benchmark::State& state) {
  openDocument();
  for (auto _ : state)
    evaluateOrFail(state, L"(setq i 0) (repeat 1000000 (setq i (1+ i))) i", L"1000000");
  state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_SetqIncrement)->Unit(benchmark::kMillisecond);

void BM_ConsAndReverse(benchmark::State& state) {
  openDocument();
  for (auto _ : state)
    evaluateOrFail(
        state,
        L"(setq l nil i 0) (repeat 100000 (setq l (cons i l) i (1+ i))) (setq l (reverse l)) "
        L"(setq n (length l) l nil) n",
        L"100000");
  state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_ConsAndReverse)->Unit(benchmark::kMillisecond);

// A string doubled in a loop until it passes the memory limit (64 MB) and the expression
// ends with "insufficient memory".
void BM_StringDoublingToTheLimit(benchmark::State& state) {
  openDocument();
  for (auto _ : state) {
    kved::clearTranscript();
    std::wstring value;
    kvlisp::evaluate(L"(setq s \"x\") (while t (setq s (strcat s s))) (setq n (strlen s) s nil) n",
                     &value);
    if (value != L"16777216" ||
        kved::transcript().find(L"insufficient memory") == std::wstring::npos)
      state.SkipWithError("the string did not end at the limit");
  }
}
BENCHMARK(BM_StringDoublingToTheLimit)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PlaceMembersByCommand(benchmark::State& state) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("kvlisp-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path script = dir / "place.scr";
  std::ofstream(script) << "(setq p (list 0.0 0.0) q (list 1000.0 0.0))\n"
                           "(setvar \"CMDECHO\" 0)\n"
                           "(repeat 1000 (command \"KVTESTPLATE\" p q))\n";
  for (auto _ : state) {
    kvapp::Options options;
    options.root = KV_BENCH_ROOT;
    options.state = (dir / "state").string();
    options.loads = {"KvObjects18", KV_BENCH_MEMBERS_MODULE};
    options.script = script.string();
    if (kvapp::Session(options).run() != kvapp::kExitOk) state.SkipWithError("session failed");
  }
  state.SetItemsProcessed(state.iterations() * 1000);
  fs::remove_all(dir);
}
BENCHMARK(BM_PlaceMembersByCommand)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

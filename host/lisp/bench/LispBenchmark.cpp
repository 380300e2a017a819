// AutoLISP speed: a counter loop, a long list consed and reversed, a string doubled until the
// memory limit ends it, and members placed by (command) in a kvhost session with the test
// members module. Rates are items per second. At four sizes each, with the growth per
// doubling: (ssget "X") walked by ssname over 12,500 to 100,000 entities, and 5,000 to 40,000
// members placed by command and the drawing saved.
//   build/bin/host_lisp_benchmark
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Session.h"
#include "core/bench/DoublingReport.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "db/StandardEntities.h"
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
    options.loads = {"KvObjects18", "KvObjHelp18", KV_BENCH_MEMBERS_MODULE};
    options.script = script.string();
    if (kvapp::Session(options).run() != kvapp::kExitOk) state.SkipWithError("session failed");
  }
  state.SetItemsProcessed(state.iterations() * 1000);
  fs::remove_all(dir);
}
BENCHMARK(BM_PlaceMembersByCommand)->Unit(benchmark::kMillisecond);

// The whole drawing selected and each member named in turn, as a script's loop over
// (ssget "X") does.
void BM_SsgetXWalk(benchmark::State& state) {
  openDocument();
  const int count = static_cast<int>(state.range(0));
  auto* db = new AcDbDatabase;
  AcDbBlockTableRecord* ms = nullptr;
  acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite);
  for (int i = 0; i < count; ++i) {
    auto* point = new AcDbPoint(AcGePoint3d(i, 0, 0));
    ms->appendAcDbEntity(point);
    point->close();
  }
  ms->close();
  AcDbDatabase* was = acdbHostApplicationServices()->workingDatabase();
  acdbHostApplicationServices()->setWorkingDatabase(db);
  const std::wstring expected = std::to_wstring(count);
  for (auto _ : state)
    evaluateOrFail(state,
                   L"(setq ss (ssget \"X\") n (sslength ss) i 0) "
                   L"(repeat n (ssname ss i) (setq i (1+ i))) (setq ss nil) i",
                   expected.c_str());
  acdbHostApplicationServices()->setWorkingDatabase(was);
  delete db;
  state.counters["entities_per_s"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SsgetXWalk)
    ->Arg(12500)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// Members placed one by one by command in a kvhost session, then the drawing saved: a
// building's members inserted in bulk.
void BM_PlaceAndSaveMembers(benchmark::State& state) {
  namespace fs = std::filesystem;
  const int count = static_cast<int>(state.range(0));
  fs::path dir = fs::temp_directory_path() / ("kvlisp-bulk-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path script = dir / "bulk.scr";
  std::ofstream(script) << "(setvar \"CMDECHO\" 0)\n(setq i 0)\n(repeat " << count
                        << " (command \"KVTESTPLATE\" (list 0.0 (* 50.0 i)) (list 1000.0 (* 50.0 "
                           "i))) (setq i (1+ i)))\n"
                           "(princ (strcat \"\\nmembers \" (itoa (sslength (ssget \"X\")))))\n";
  const std::wstring told = L"members " + std::to_wstring(count);
  const fs::path drawing = dir / "bulk.kvd";
  const char* failed = nullptr;
  for (auto _ : state) {
    kvapp::Options options;
    options.root = KV_BENCH_ROOT;
    options.state = (dir / "state").string();
    options.loads = {"KvObjects18", "KvObjHelp18", KV_BENCH_MEMBERS_MODULE};
    options.script = script.string();
    options.save = drawing.string();
    if (kvapp::Session(options).run() != kvapp::kExitOk) failed = "session failed";
    state.PauseTiming();
    std::error_code error;
    if (kved::transcript().find(told) == std::wstring::npos)
      failed = "members lost";
    else if (fs::file_size(drawing, error) == 0)
      failed = "drawing not saved";
    fs::remove(drawing, error);
    state.ResumeTiming();
  }
  if (failed) state.SkipWithError(failed);
  state.counters["members_per_s"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate);
  fs::remove_all(dir);
}
BENCHMARK(BM_PlaceAndSaveMembers)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  kvdb::initStandardEntities();
  const int status = kvbench::runDoublings(argc, argv);
  return status;
}

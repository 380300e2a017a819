// What a purlin set costs beyond its two members: 100 sets (each a section and an elevation,
// drilled, with axis lines, ordinates, rows of dimensions, texts and notes, all linked) against
// appending the same 200 members without holes, dimensions or texts.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "GeraTerca18/DadosTerca.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/frame/KvObjHelp.h"
#include "KvObjects18/members/KvUDobrado.h"
#include "core/bench/RatioReport.h"
#include "db/AcDbDatabase.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

// Times complete purlin sets against bare members, both drawn into the one database that main
// makes current. This count drives both loops, so each side handles 200 members, and the reporter
// sets the two times against each other. The object module and the working database must be in
// place before the benchmarks run.
constexpr int kSets = 100;

void dados(DadosTerca& d) {
  d.Folga = 10;
  d.Secao = {200, 75, 2, 0, 20, 1};
  d.MaoFrancesa = {1, 13.9, 800};
  d.Furacao = {60, 50, 40, 30, 61, 2};
  d.Beirado = {1, 2};
  // Span and overhangs add up to 6000 + 500 + 400 = 6900, the length given to the plain members.
  d.Lista.Item(0).Vao = 6000;
  d.Lista.Item(0).BE = 500;
  d.Lista.Item(0).BD = 400;
  d.Lista.SetNumTercas(kSets);
}

void BM_PurlinSets(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    DadosTerca d;
    dados(d);
    AcGePoint3d p(0, 0, 0);
    state.ResumeTiming();
    int drawn = 0;
    for (int i = 0; i < kSets; ++i) {
      drawn += d.DesenhaTerca(i, p, 0);
      // Moves the next set down by nine offsets plus half the section height, here 100.
      p.y -= 9 * d.Cfg.GetOffset() + d.Secao.H / 2;
    }
    state.counters["sets"] = drawn;
  }
}
// One pass only: nothing erases the drawn sets, so a second would start with a fuller database.
BENCHMARK(BM_PurlinSets)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PlainMembers(benchmark::State& state) {
  for (auto _ : state) {
    int made = 0;
    for (int i = 0; i < kSets; ++i) {
      AcGePoint3d p(0, -400.0 * i, 0);
      for (auto vista : {KvObject::Secao, KvObject::Direita}) {
        auto* m =
            new KvUDobrado(p, vista, 200, 75, 75, 2, 2, M_PI / 2, M_PI / 2, 6900, M_PI, 0, 20);
        AcDbObjectId id;
        // Once appended, the member belongs to the database and is only closed; after a failure it
        // is still ours to delete.
        if (append(m, id)) {
          m->close();
          ++made;
        } else {
          delete m;
        }
      }
    }
    state.counters["members"] = made;
  }
}
BENCHMARK(BM_PlainMembers)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("RUVADID2010") == nullptr) setenv("RUVADID2010", KV_BENCH_ROOT, 1);
  if (!acrxDynamicLinker->loadModule(L"KvObjects18", false)) return 1;
  auto* db = new AcDbDatabase;
  acdbHostApplicationServices()->setWorkingDatabase(db);
  kvBindHelperOperations();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::vector<kvbench::RatioPair> pairs = {{"BM_PurlinSets", "BM_PlainMembers", 0}};
  kvbench::RatioReporter report(pairs);
  benchmark::RunSpecifiedBenchmarks(&report);
  benchmark::Shutdown();
  kvFreeHelperOperations();
  // The database is detached before it is deleted, and the modules go last because its objects use
  // their code.
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
  acrxDynamicLinker->unloadAllModules();
  return 0;
}

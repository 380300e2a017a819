// gen3dpredio over a model of 2,000 bars with welded I profiles (columns up and down, beams
// both ways): selection, the section regions, their orientation and the extruded solids.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "KvObject3d18/bar/KvObject3d.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "db/AcDb3dSolid.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/Transcript.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

constexpr int kBars = 2000;

void makeModel() {
  for (int k = 0; k < kBars; ++k) {
    const AcGePoint3d s(6000.0 * (k % 20), 6000.0 * ((k / 20) % 25), 3000.0 * (k / 500));
    const AcGeVector3d along = k % 4 == 0   ? AcGeVector3d(0, 0, 3000)
                               : k % 4 == 1 ? AcGeVector3d(0, 0, -3000)
                               : k % 4 == 2 ? AcGeVector3d(6000, 0, 0)
                                            : AcGeVector3d(0, 6000, 0);
    auto* bar = new KvObject3d(s, s + along);
    bar->setPerfilCode(10);
    bar->setMiscelaneaStr(L"H=300 B=150 T=9.5 D=6.3 P=36.5 ANG=0");
    bar->setBetaAngle(0.3 * k);
    if (append(bar))
      bar->close();
    else
      delete bar;
  }
}

void BM_Gen3dPredio2000Bars(benchmark::State& state) {
  int solids = 0;
  for (auto _ : state) {
    state.PauseTiming();
    AcApDocument* doc = acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
    makeModel();
    kved::clearInput();
    for (const wchar_t* a : {L"{select all}", L"", L"100000,100000,0"}) kved::pushInput(a);
    state.ResumeTiming();
    kved::runCommandLine(L"g3dp");
    state.PauseTiming();
    kved::clearTranscript();
    solids = 0;
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, doc->database()->currentSpaceId(), AcDb::kForRead) == Acad::eOk) {
      AcDbBlockTableRecordIterator* it = nullptr;
      space->newIterator(it);
      for (; it != nullptr && !it->done(); it->step()) {
        AcDbEntity* e = nullptr;
        if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
        if (AcDb3dSolid::cast(e) != nullptr) ++solids;
        e->close();
      }
      delete it;
      space->close();
    }
    acDocManager->closeAllDocuments();
    state.ResumeTiming();
  }
  if (solids != kBars) state.SkipWithError("not every bar gave a solid");
  state.counters["solids"] = solids;
  state.counters["bars/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBars,
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Gen3dPredio2000Bars)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("RUVADID2010") == nullptr) setenv("RUVADID2010", KV_BENCH_ROOT, 1);
  if (!acrxDynamicLinker->loadModule(L"KvObjects18", false) ||
      !acrxDynamicLinker->loadModule(L"KvObject3d18", false) ||
      !acrxDynamicLinker->loadModule(L"KvPredios18", false))
    return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  acrxDynamicLinker->unloadAllModules();
  return 0;
}

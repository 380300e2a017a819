// Regenerating a side view with every stored modifier: a welded I 12 m long seen from the side
// with 500 holes, 20 notches, 10 splits, 4 cut planes and both visual limits.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "db/AcDbDatabase.h"
#include "frame/KvObjHelp.h"
#include "members/KvISoldado.h"
#include "rx/AcRxClass.h"

namespace {

// Returns a member the caller must delete and reports what it really stored through the three
// counters.
KvISoldado* loadedMember(int& holes, int& cutOuts, int& planes) {
  AcGePoint3d s(0, 0, 0), e(12000, 0, 0);
  auto* m = new KvISoldado(s, e, 300, 150, 120, 12.5, 16, 8, KvObject::Esquerda, 0, 40);
  const double top = m->GetMaxY(KvObject::VistaIndefinida);
  const double bottom = m->GetMinY(KvObject::VistaIndefinida);
  // Holes run from x = 100 to 100 + 499 x 23.5 = 11826.5, alternating a quarter of the depth below
  // and above the axis.
  for (int i = 0; i < 500; ++i)
    m->FurarVista(AcGePoint3d(100 + i * 23.5, (i % 2 ? 0.25 : -0.25) * (top - bottom), 0), 1.0, 18,
                  0, 0, -1, 0);
  for (int i = 0; i < 20; ++i) {
    const double x = 300 + i * 560;
    AcArray<AcGePoint2d> pts;
    AcArray<double> bulges;
    for (const AcGePoint2d& p :
         {AcGePoint2d(x, top - 8), AcGePoint2d(x + 60, top - 8), AcGePoint2d(x + 60, top + 20),
          AcGePoint2d(x, top + 20), AcGePoint2d(x, top - 8)}) {
      pts.append(p);
      bulges.append(0.0);
    }
    // The closed rectangle straddles the top edge, and the reference point inside it selects the
    // inside for removal.
    AcGePoint2d ref(x + 30, top);
    m->Recorte(pts, bulges, ref);
  }
  for (int i = 0; i < 10; ++i) {
    KvObjectSplit split;
    split.setLength(40);
    // The split is fitted to its place on the member before it is added.
    m->adjustSplit(split, AcGePoint3d(600 + i * 1130, 0, 0));
    m->addSplit(split, 1);
  }
  // Each row gives x at the bottom, x at the top and x of the side point. Side points at -100 and
  // 12100 lie beyond the ends, so the ends are what is cut off.
  const double cuts[][3] = {
      {30, 10, -100}, {11970, 11990, 12100}, {60, 20, -100}, {11940, 11900, 12100}};
  for (const auto& c : cuts) {
    AcGePoint3d p1(c[0], bottom - 50, 0), p2(c[1], top + 50, 0), side(c[2], 0, 0);
    m->Corte(p1, p2, side, 0, 0);
  }
  // Limits are fractions of the length, which the cuts change, so they are set afterwards.
  m->setVisualRepStart(0.05);
  m->setVisualRepEnd(0.95);
  holes = m->numFuros();
  planes = m->numCortes();
  AcGeMatrix2d x;
  int list = 0, mirrored = 0;
  // Stays -1 when no transform is available, which tells that case from zero cut-outs.
  cutOuts = -1;
  if (m->recorteXForm(x, list, mirrored) == Acad::eOk) {
    KvObjectRecorteArray out;
    m->getRecortesWCS(out);
    cutOuts = out.length();
  }
  return m;
}

void BM_RegenerateLoadedSideView(benchmark::State& state) {
  int holes = 0, cutOuts = 0, planes = 0;
  // Built before the timed loop, so only regeneration is measured.
  KvISoldado* m = loadedMember(holes, cutOuts, planes);
  for (auto _ : state) {
    m->Gera_KvVector();
    benchmark::DoNotOptimize(m->GetNumVertex());
  }
  state.counters["regenerations/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["holes"] = holes;
  state.counters["cut-outs"] = cutOuts;
  state.counters["splits"] = m->numSplits();
  state.counters["planes"] = planes;
  state.counters["vectors"] = m->GetNumVertex();
  delete m;
}
BENCHMARK(BM_RegenerateLoadedSideView)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // A value already set in the environment is kept.
  if (std::getenv("RUVADID2010") == nullptr) setenv("RUVADID2010", KV_BENCH_ROOT, 1);
  auto* db = new AcDbDatabase;
  acdbHostApplicationServices()->setWorkingDatabase(db);
  kvBindHelperOperations();
  KvObject::rxInit();
  KvISoldado::rxInit();
  // Needs the classes registered just above.
  acrxBuildClassHierarchy();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Cleared first so that the host does not keep pointing at a deleted database.
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
  return 0;
}

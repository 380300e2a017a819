// Regenerating a cropped member: a welded I column 36 m high seen from the side, with 100
// welded I beams passing in front of it, every one a cropping object.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "frame/KvObjHelp.h"
#include "members/KvISoldado.h"
#include "rx/AcRxClass.h"

namespace {

// Measures how fast a member rebuilds its vectors while a long list of other members crops it.
// main sets up the database and the class registrations, the helpers put the column and the beams
// into model space, and the benchmark holds the column open for write while it calls Gera_KvVector
// over and over. The hidden vectors are counted once after the timed loop, so the counting does
// not enter the measured time.
AcDbObjectId append(AcDbEntity* ent) {
  AcDbObjectId id;
  AcDbBlockTableRecord* ms = nullptr;
  acdbOpenObject(ms, acdbHostApplicationServices()->workingDatabase()->modelSpaceId(),
                 AcDb::kForWrite);
  ms->appendAcDbEntity(id, ent);
  ent->close();
  ms->close();
  return id;
}

AcDbObjectId welded(const AcGePoint3d& s, const AcGePoint3d& e) {
  AcGePoint3d a = s, b = e;
  return append(new KvISoldado(a, b, 300, 150, 120, 12.5, 16, 8, KvObject::Esquerda, 0, 40));
}

void BM_RegenerateColumnCroppedBy100Beams(benchmark::State& state) {
  const AcDbObjectId column = welded(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 36000, 0));
  AcArray<AcDbObjectId> beams;
  for (int i = 0; i < 100; ++i) {
    // The beams stand 360 apart, from 180 up to 180 + 99 * 360 = 35820, so they cover the whole
    // 36000 length of the column evenly.
    const double y = 180 + i * 360;
    beams.append(welded(AcGePoint3d(-3000, y, 0), AcGePoint3d(3000, y, 0)));
  }
  KvObject* m = nullptr;
  if (acdbOpenObject(m, column, AcDb::kForWrite) != Acad::eOk) {
    state.SkipWithError("the column does not open");
    return;
  }
  // Each beam is opened inside this call, which works because append has already closed it.
  for (int i = 0; i < beams.length(); ++i) m->addCroppingObject(beams[i], 1);
  int hidden = 0;
  for (auto _ : state) {
    m->Gera_KvVector();
    benchmark::DoNotOptimize(m->GetNumVertex());
  }
  KvVector v;
  for (int i = 0; i < m->GetNumVertex(); ++i)
    if (m->GetVector(i, v) != 0 && v.hidden() != 0) ++hidden;
  state.counters["regenerations/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["cropping objects"] = beams.length();
  state.counters["hidden vectors"] = hidden;
  state.counters["vectors"] = m->GetNumVertex();
  m->close();
}
BENCHMARK(BM_RegenerateColumnCroppedBy100Beams)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("RUVADID2010") == nullptr) setenv("RUVADID2010", KV_BENCH_ROOT, 1);
  auto* db = new AcDbDatabase;
  // Must come before the benchmarks run, since append takes model space from the working database.
  acdbHostApplicationServices()->setWorkingDatabase(db);
  kvBindHelperOperations();
  KvObject::rxInit();
  KvISoldado::rxInit();
  acrxBuildClassHierarchy();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Cleared before the delete, so that the host services do not keep a pointer to a database that
  // is gone.
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
  return 0;
}

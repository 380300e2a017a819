// Drilling speed: 125 to 1,000 holes drilled one by one from the view into a side-view member with two
// linked copies, each hole reaching the copies as it is made; holes per second, with the growth
// per doubling (linear work grows 2.0).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "core/bench/DoublingReport.h"
#include "db/AcDbDatabase.h"
#include "drawing/KvAppend.h"
#include "frame/KvObjHelp.h"
#include "object/KvObjectExtension.h"
#include "members/KvUDobrado.h"

namespace {

const double kRight = 1.5707963267948966;

AcDbObjectId placeMember(double y, KvObject::KvObjectType type) {
  AcGePoint3d start(0, y, 0), end(20000, y, 0);
  auto* m =
      new KvUDobrado(start, end, KvObject::Superior, 150, 60, 60, 3, 3, kRight, kRight, 0, 20);
  m->setObjectType(type);
  AcDbObjectId id;
  if (!append(m, id)) {
    delete m;
    return id;
  }
  m->close();
  return id;
}

int holesOf(const AcDbObjectId& id) {
  KvObject* m = nullptr;
  if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return -1;
  const int n = m->numFuros();
  m->close();
  return n;
}

void BM_DrillLinkedGroup(benchmark::State& state) {
  const int kHoles = static_cast<int>(state.range(0));
  auto* db = new AcDbDatabase;
  acdbHostApplicationServices()->setWorkingDatabase(db);
  bool drilledAll = true;
  for (auto _ : state) {
    state.PauseTiming();
    AcDbObjectId o = placeMember(0, KvObject::ObjetoPai);
    AcDbObjectId c = placeMember(1000, KvObject::ObjetoVista);
    AcDbObjectId d = placeMember(2000, KvObject::ObjetoVista);
    KvObject* father = nullptr;
    if (acdbOpenObject(father, o, AcDb::kForWrite) == Acad::eOk) {
      father->LinkObj(c);
      father->LinkObj(d);
      father->close();
    }
    state.ResumeTiming();
    for (int i = 0; i < kHoles; ++i) {
      if (acdbOpenObject(father, o, AcDb::kForWrite) != Acad::eOk) break;
      father->FurarVista(AcGePoint3d(10 + i * 19.9, 0, 0), 1.0, 18, 0, 0, 1,
                         0);  // the first wall only
      father->close();
    }
    state.PauseTiming();
    drilledAll = drilledAll && holesOf(o) == kHoles && holesOf(c) == kHoles && holesOf(d) == kHoles;
    state.ResumeTiming();
  }
  if (!drilledAll) state.SkipWithError("a hole did not reach every member of the group");
  state.counters["holes/s"] = benchmark::Counter(static_cast<double>(kHoles) * state.iterations(),
                                                 benchmark::Counter::kIsRate);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
}
// Four sizes, each twice the last: the time of a run should about double with them.
BENCHMARK(BM_DrillLinkedGroup)
    ->Arg(125)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("RUVADID2010") == nullptr) setenv("RUVADID2010", KV_BENCH_ROOT, 1);
  KvObject::rxInit();
  KvObjectExtension::rxInit();
  KvUDobrado::rxInit();
  acrxBuildClassHierarchy();
  kvBindHelperOperations();
  const int status = kvbench::runDoublings(argc, argv);
  kvFreeHelperOperations();
  return status;
}

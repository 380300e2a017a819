// What the automatic chains pay for a plate of 20 x 20 holes (its edges, overall sizes and the
// chains split at every hole row and column, tidied and drawn) against appending as many
// rotated dimensions straight into the drawing. The collector looks every row and column up
// among the entries it has, so it grows with their square; the ratio shows what that adds.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "ApoiosDlg18/dimensions/KvCotas.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/frame/KvObjHelp.h"
#include "KvObjects18/members/KvChapa.h"
#include "core/bench/RatioReport.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimension.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

constexpr int kFuros = 20;
constexpr double kPasso = 100;
constexpr double kPi = 3.14159265358979323846;

// A plate 2100 x 2100 seen face-on with 20 x 20 holes 100 apart, 100 from its edges.
AcDbObjectId chapa() {
  AcGePoint3d s(0, 0, 0);
  const double lado = kPasso * (kFuros + 1);
  auto* c = new KvChapa(s, KvObject::Superior, lado, 10, lado, kPi / 2, 0);
  for (int i = 0; i < kFuros; ++i)
    for (int j = 0; j < kFuros; ++j)
      c->FurarVista(AcGePoint3d(kPasso * (i + 1), kPasso * (j + 1), 0), 1.0, 18, 0, 0, -1, 0);
  AcDbObjectId id;
  append(c, id);
  c->close();
  return id;
}

int cotasNoModelo() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTableRecord* espaco = nullptr;
  if (acdbOpenObject(espaco, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return 0;
  int n = 0;
  AcDbBlockTableRecordIterator* it = nullptr;
  if (espaco->newIterator(it) == Acad::eOk) {
    for (; !it->done(); it->step()) {
      AcDbEntity* e = nullptr;
      if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
      if (e->isKindOf(AcDbDimension::desc())) ++n;
      e->close();
    }
    delete it;
  }
  espaco->close();
  return n;
}

// The dimensions the chains draw for the plate, counted once.
int gCotas = 0;

void BM_CadeiasChapa(benchmark::State& state) {
  const AcDbObjectId id = chapa();
  for (auto _ : state) {
    KvCotas cotas;
    cotas.AdicionaObjetos(id, AcDbObjectId::kNull);
    cotas.Desenha();
  }
  state.counters["dimensions"] = gCotas;
}
BENCHMARK(BM_CadeiasChapa)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CotasDiretas(benchmark::State& state) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  for (auto _ : state) {
    for (int i = 0; i < gCotas; ++i) {
      const double x = kPasso * (i % (kFuros + 1));
      auto* d = new AcDbRotatedDimension(0.0, AcGePoint3d(x, 0, 0), AcGePoint3d(x + kPasso, 0, 0),
                                         AcGePoint3d(x, -70, 0), L"", db->dimstyle());
      if (append(d))
        d->close();
      else
        delete d;
    }
  }
  state.counters["dimensions"] = gCotas;
}
BENCHMARK(BM_CotasDiretas)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("RUVADID2010") == nullptr) setenv("RUVADID2010", KV_BENCH_ROOT, 1);
  if (!acrxDynamicLinker->loadModule(L"KvObjects18", false)) return 1;
  auto* db = new AcDbDatabase;
  acdbHostApplicationServices()->setWorkingDatabase(db);
  kvBindHelperOperations();
  {
    KvCotas cotas;
    cotas.AdicionaObjetos(chapa(), AcDbObjectId::kNull);
    cotas.Desenha();
    gCotas = cotasNoModelo();
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::vector<kvbench::RatioPair> pairs = {{"BM_CadeiasChapa", "BM_CotasDiretas", 0}};
  kvbench::RatioReporter report(pairs);
  benchmark::RunSpecifiedBenchmarks(&report);
  benchmark::Shutdown();
  kvFreeHelperOperations();
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
  acrxDynamicLinker->unloadAllModules();
  return 0;
}

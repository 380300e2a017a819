// What a sheet pays for the holes of its supported beams: 50 supported beams of 6 bolts in clip
// angles (300 holes, with their axes and dimensions) drilled into a beam whose view from below
// is linked to it, against the same 300 holes drilled straight into a member with one linked
// copy. Each drilled hole is copied into the linked view, so both grow with the square of the
// holes; the ratio shows what the annotations add.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/frame/KvObjHelp.h"
#include "KvObjects18/members/KvISoldado.h"
#include "Zavu18/supported/KvVigasApoiadas.h"
#include "Zavu18/testmodule/ZavuListaTeste.h"
#include "core/bench/RatioReport.h"
#include "db/AcDbDatabase.h"
#include "ge/AcGeVector2d.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

constexpr int kBeams = 50;
constexpr double kLength = 20000;

// A welded I 600 x 250 x 16 x 8 and its view from below, linked to it; returns the body.
AcDbObjectId corpo() {
  AcGePoint3d P(0, 0, 0);
  auto* body = new KvISoldado(P, KvObject::Direita, 600, 250, 250, 8, 16, kLength, 0, 0, 0);
  AcDbObjectId id;
  append(body, id);
  body->close();
  AcGePoint3d V(kLength, -725, 0);
  auto* view =
      new KvISoldado(V, KvObject::Inferior, 600, 250, 250, 8, 16, kLength, 0, std::acos(-1.0), 0);
  AcDbObjectId vista;
  append(view, vista);
  view->setObjectType(KvObject::ObjetoVista);
  view->swapStartEnd();
  view->LinkObj(id);
  view->close();
  return id;
}

void descricao(ZavuListaTeste& E, ZavuListaTeste& G, ZavuListaTeste& F) {
  for (int i = 0; i < 12; ++i) E.texto(L"0");
  E.inteiro(6);
  G.inteiro(7).real(0).real(0).abre().real(20).fecha().inteiro(0);
  G.abre().inteiro(60).fecha().inteiro(2).real(0).texto(L"1").inteiro(50);
  G.inteiro(1).vazia().real(0).texto(L"0").real(0);
  for (int i = 15; i < 26; ++i) G.texto(L"0");
  G.inteiro(1);
  F.textos({L"", L"0", L"600", L"250", L"16", L"8", L"0", L"0", L"0", L"0", L"50"}).abre();
  for (int i = 0; i < kBeams; ++i) {
    const std::wstring x = std::to_wstring(300 + i * 380);
    F.abre().textos({L"400", L"180", L"0", L"7.5", L"0", x.c_str(), L"6", L"20", L"40", L"75"});
    F.real(20).textos({L"0", L"0"}).inteiro(3).textos({L"0", L"0", L"0"}).inteiro(1).inteiro(0);
    F.fecha();
  }
  F.fecha();
  for (int i = 12; i < 22; ++i) F.texto(L"0");
  F.inteiro(0);
}

void BM_SupportedBeams(benchmark::State& state) {
  ZavuListaTeste E, G, F;
  descricao(E, G, F);
  for (auto _ : state) {
    state.PauseTiming();
    const AcDbObjectId id = corpo();
    KvObject* body = nullptr;
    acdbOpenObject(body, id, AcDb::kForWrite);
    state.ResumeTiming();
    DrawSupportedBeams(E.lista(), body, G.lista(), F.lista());
    state.PauseTiming();
    state.counters["holes"] = body->numFuros();
    body->close();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SupportedBeams)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StraightHoles(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    const AcDbObjectId id = corpo();
    KvObject* body = nullptr;
    acdbOpenObject(body, id, AcDb::kForWrite);
    state.ResumeTiming();
    for (int i = 0; i < kBeams; ++i)
      for (int fila = 0; fila < 3; ++fila)
        for (double lado : {-71.75, 71.75})
          body->FurarSecao(AcGePoint3d(-12, 200 - 75 * fila, 300 + i * 380 + lado),
                           AcGeVector2d(24, 0), 22, 0, 0, 0, 0, 0);
    state.PauseTiming();
    state.counters["holes"] = body->numFuros();
    body->close();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StraightHoles)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("RUVADID2010") == nullptr) setenv("RUVADID2010", KV_BENCH_ROOT, 1);
  if (!acrxDynamicLinker->loadModule(L"KvObjects18", false)) return 1;
  auto* db = new AcDbDatabase;
  acdbHostApplicationServices()->setWorkingDatabase(db);
  kvBindHelperOperations();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::vector<kvbench::RatioPair> pairs = {{"BM_SupportedBeams", "BM_StraightHoles", 0}};
  kvbench::RatioReporter report(pairs);
  benchmark::RunSpecifiedBenchmarks(&report);
  benchmark::Shutdown();
  kvFreeHelperOperations();
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
  acrxDynamicLinker->unloadAllModules();
  return 0;
}

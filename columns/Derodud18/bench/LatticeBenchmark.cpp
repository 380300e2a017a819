// What the frame costs a latticed column: a 300-module column of crossed diagonals (pattern 7,
// two channels, the bars outlined) drawn by DesenhaPilar, against sending straight the same
// number of "_.LINE" commands it sends. The ratio shows what the layer changes, the saved
// variables, the node list, the dimensions and the rows add to the lines themselves.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Derodud18/drawing/DesenhaPilar.h"
#include "core/bench/RatioReport.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "ed/AcApDocument.h"
#include "ed/HostCommands.h"
#include "lisp/ArxLoad.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

constexpr int kModulos = 300;

void limpaDesenho() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return;
  AcDbBlockTableRecordIterator* it = nullptr;
  space->newIterator(it);
  for (; it != nullptr && !it->done(); it->step()) {
    AcDbEntity* e = nullptr;
    if (it->getEntity(e, AcDb::kForWrite) != Acad::eOk) continue;
    e->erase();
    e->close();
  }
  delete it;
  space->close();
}

void desenhaColuna() {
  GeomPilar g;
  g.base = g.topo = 600;
  g.altura = kModulos * 1000 + 16;
  g.tipo_rezuvid = 7;
  g.num_modulos = kModulos;
  g.modulos = new int[kModulos];
  for (int i = 0; i < kModulos; ++i) g.modulos[i] = 1000;
  g.coleta_nos = 1;
  g.esp_chapa_base = 16;
  g.base_af = 50;
  g.afasta_2 = 30;
  g.rezuviddo = g.rev_diag = 1;
  BarraPilar u;
  u.codigo_perfil = 1;
  u.H = 200;
  u.B = 75;
  u.t = 3;
  g.SetLateral1(u);
  g.SetLateral2(u);
  DesenhaPilar(g);
}

// The lines the column sends, counted once.
int linhasDaColuna() {
  static int n = -1;
  if (n < 0) {
    kved::recordSentCommands(true);
    desenhaColuna();
    n = 0;
    for (const std::wstring& l : kved::sentCommands())
      if (l.rfind(L"\"_.LINE\"", 0) == 0) ++n;
    kved::recordSentCommands(false);
    limpaDesenho();
  }
  return n;
}

void BM_LatticeColumn(benchmark::State& state) {
  linhasDaColuna();
  for (auto _ : state) {
    state.PauseTiming();
    limpaDesenho();
    state.ResumeTiming();
    desenhaColuna();
  }
  state.counters["lines"] = linhasDaColuna();
}
BENCHMARK(BM_LatticeColumn)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DirectLines(benchmark::State& state) {
  const int n = linhasDaColuna();
  for (auto _ : state) {
    state.PauseTiming();
    limpaDesenho();
    state.ResumeTiming();
    for (int i = 0; i < n; ++i) {
      ads_point p = {0, 10.0 * i, 0}, q = {600, 10.0 * i + 1000, 0};
      acedCommand(RTSTR, L"_.LINE", RTPOINT, p, RTPOINT, q, RTSTR, L"", RTNONE);
    }
  }
  state.counters["lines"] = n;
}
BENCHMARK(BM_DirectLines)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("RUVADID2010") == nullptr) setenv("RUVADID2010", KV_BENCH_ROOT, 1);
  kvlisp::install();
  acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
  if (!acrxDynamicLinker->loadModule(L"KvObjects18", false)) return 1;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::vector<kvbench::RatioPair> pairs = {{"BM_LatticeColumn", "BM_DirectLines", 0}};
  kvbench::RatioReporter report(pairs);
  benchmark::RunSpecifiedBenchmarks(&report);
  benchmark::Shutdown();
  acDocManager->closeAllDocuments();
  acrxDynamicLinker->unloadAllModules();
  return 0;
}

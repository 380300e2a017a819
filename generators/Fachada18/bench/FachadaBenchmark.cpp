// What desenha_fachada pays for drawing through host commands: 99 gable and 99 lateral modules
// of four purlin intervals and three sag-rod lines, against appending the same number of lines
// straight into model space.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "Fachada18/Fachada.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/frame/KvObjHelp.h"
#include "core/bench/RatioReport.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "ed/AcApDocument.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

// The longest width list desenha_fachada accepts; one more would return RTERROR with nothing
// drawn.
constexpr int kModulos = 99;
// Set by the facade benchmark and read by the line benchmark, so the facade one must run first;
// alone, the line benchmark would append nothing.
int g_entidades = 0;

// Fills the state directly, without the dialogs. The four spacings add up to 5750, which is the
// height of 6000 less the distances 50 and 200.
void estado() {
  EstadoFachada& e = Fachada();
  e.edit_pedir = L"6000";
  e.edit_aft1 = L"50";
  e.edit_aft2 = L"200";
  e.edit_qtd_inter = L"4";
  e.linhasCorrentes = 3;
  e.rigidas_tg = L"0";
  e.cima_tg = L"1";
  e.edit_passo = L"2";
  e.manual_tg = L"0";
  e.bom_sim = L"0";
  e.plat_sim = L"0";
  e.cotar_inter_tg = L"1";
  const Adesk::Int32 lista[] = {1500, 1500, 1500, 1250};
  for (int i = 0; i < kMaxInter; ++i) e.inter[i] = i < 4 ? lista[i] : 0;
  RecalculaVao();
}

// Chains the arguments in the order desenha_fachada reads them: point, two lists of 99 widths,
// then the single values. fim stays on the last node, and the caller frees the whole chain with
// acutRelRb.
resbuf* argumentos() {
  const ads_point origem = {0, 0, 0};
  resbuf* args = acutBuildList(RT3DPOINT, origem, RTLB, 0);
  resbuf* fim = args->rbnext;
  for (int lista = 0; lista < 2; ++lista) {
    for (int i = 0; i < kModulos; ++i) fim = fim->rbnext = acutBuildList(RTSTR, L"6000", 0);
    fim = fim->rbnext = acutBuildList(RTLE, 0);
    if (lista == 0) fim = fim->rbnext = acutBuildList(RTLB, 0);
  }
  fim->rbnext =
      acutBuildList(RTNIL, RTSHORT, 0, RTSHORT, 1, RTSHORT, 2, RTSHORT, 500, RTSHORT, 1500, 0);
  return args;
}

int contaEntidades(AcDbDatabase* db) {
  AcDbBlockTableRecord* space = nullptr;
  int n = 0;
  if (acdbOpenObject(space, db->currentSpaceId(), AcDb::kForRead) != Acad::eOk) return 0;
  AcDbBlockTableRecordIterator* it = nullptr;
  space->newIterator(it);
  for (; it != nullptr && !it->done(); it->step()) ++n;
  delete it;
  space->close();
  return n;
}

// Only the drawing is timed; the new document, the arguments and the entity count fall in the
// paused parts.
void BM_DesenhaFachada99(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    AcApDocument* doc = acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
    estado();
    resbuf* args = argumentos();
    state.ResumeTiming();
    DesenhaFachada(args);
    state.PauseTiming();
    acutRelRb(args);
    g_entidades = contaEntidades(doc->database());
    state.counters["entities"] = g_entidades;
    kved::clearTranscript();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DesenhaFachada99)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_AppendLines(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
    state.ResumeTiming();
    for (int i = 0; i < g_entidades; ++i) {
      auto* l = new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1000, 0));
      // An appended line belongs to the database and is only closed; one that was refused is still
      // ours to delete.
      if (append(l) != 0)
        l->close();
      else
        delete l;
    }
    state.counters["entities"] = g_entidades;
  }
}
BENCHMARK(BM_AppendLines)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  // A folder already set in the environment is kept. This comes before the modules are loaded.
  if (std::getenv("RUVADID2010") == nullptr) setenv("RUVADID2010", KV_BENCH_ROOT, 1);
  if (!acrxDynamicLinker->loadModule(L"KvObjects18", false) ||
      !acrxDynamicLinker->loadModule(L"Fachada18", false))
    return 1;
  kvBindHelperOperations();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  kvbench::RatioReporter report({{"BM_DesenhaFachada99", "BM_AppendLines", 0}});
  benchmark::RunSpecifiedBenchmarks(&report);
  benchmark::Shutdown();
  // Releases what kvBindHelperOperations set up while the modules are still loaded.
  kvFreeHelperOperations();
  acrxDynamicLinker->unloadAllModules();
  return 0;
}

// What the material list costs the user: C:LISTAELEV on 2,000 elevation bars of 100 pieces
// (twenty bars of each length), every bar marked and one row drawn per piece, against reading
// the 2,000 bar records alone. The grouping compares each remaining bar with every seed, so
// the ratio shows what those record reads, the marks and the table add to one pass.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "KvObjects18/drawing/KvUsrLayer.h"
#include "KvObjects18/frame/KvObjHelp.h"
#include "Vuzodevo18/KvBarraElev.h"
#include "core/bench/RatioReport.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "db/EntityLists.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "lisp/ArxLoad.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Codepage.h"

namespace {

constexpr int kBarras = 2000;
constexpr int kPecas = 100;

// Filled by main when it creates the layer, before a benchmark runs.
AcDbObjectId g_eixo;
// An ads_name is an array and cannot be a vector element, so each bar's name is kept as a vector
// of its two values.
std::vector<std::vector<Adesk::LongPtr>> g_barras;

// Empties model space before each run, so that marks and rows left by an earlier one are not
// counted by linhas.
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

// The bars on EIXO with the record the truss module writes: a VS 500 in position 1, its length
// one of the pieces' (2000, 2010 ... 2990 mm).
void desenhaBarras() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  g_barras.clear();
  for (int i = 0; i < kBarras; ++i) {
    AcDbBlockTableRecord* space = nullptr;
    acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite);
    // The length repeats every 100 bars: bars 0, 100, 200 ... are 2000 mm long and bars 99, 199
    // ... 2990 mm, which gives 2000 / 100 = 20 bars per piece. The 1000 mm step in y keeps the
    // bars apart.
    const double y = 1000.0 * i, l = 2000.0 + 10.0 * (i % kPecas);
    auto* line = new AcDbLine(AcGePoint3d(0, y, 0), AcGePoint3d(l, y, 0));
    line->setLayer(g_eixo);
    AcDbObjectId id;
    space->appendAcDbEntity(id, line);
    // The line and the space are closed before acdbEntGet and acdbEntMod, which open the entity
    // themselves and would fail on one still open for write.
    line->close();
    space->close();
    ads_name n;
    acdbGetAdsName(n, id);
    resbuf* lista = acdbEntGet(n);
    resbuf* ultimo = lista;
    while (ultimo->rbnext) ultimo = ultimo->rbnext;
    // The extended data is chained to the end of the entity's own list, so the single acutRelRb
    // below frees both.
    ultimo->rbnext = acutBuildList(-3, 1001, L"KV_BARRA", 1002, L"{", 1070, 18, 1070, 5, 1070, 1,
                                   1040, 500.0, 1040, 250.0, 1040, 12.5, 1040, 6.3, 1040, 0.0, 1040,
                                   0.0, 1040, 72.6, 1002, L"}", 0);
    acdbEntMod(lista);
    acutRelRb(lista);
    g_barras.push_back({n[0], n[1]});
  }
}

// The rows' mark cells in model space.
int linhas() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return 0;
  AcDbBlockTableRecordIterator* it = nullptr;
  space->newIterator(it);
  int n = 0;
  for (; it != nullptr && !it->done(); it->step()) {
    AcDbEntity* e = nullptr;
    if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
    if (AcDbText::cast(e)) {
      resbuf* x = e->xData(L"KV_LIST");
      for (const resbuf* rb = x; rb; rb = rb->rbnext)
        if (rb->restype == 1000 && std::wstring(rb->resval.rstring) == L"POS") ++n;
      // xData hands over a list that the caller frees; for a text without KV_LIST data it is null
      // and the loop above does nothing.
      acutRelRb(x);
    }
    e->close();
  }
  delete it;
  space->close();
  return n;
}

void BM_ListaElev(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    limpaDesenho();
    desenhaBarras();
    // Queued before the command starts, in the order it will ask: the selection, the empty answer
    // that ends it, the table's point, then the dialog's text and its OK.
    for (const wchar_t* resposta :
         {L"{select all}", L"", L"100000,0", L"{dialog set edt_text 1}", L"{dialog ok}"})
      kved::pushInput(resposta);
    kved::clearTranscript();
    // Only the command is timed; drawing the bars and counting the rows stay outside.
    state.ResumeTiming();
    kved::runCommandLine(L"LISTAELEV");
    state.PauseTiming();
    kved::clearInput();
    const int n = linhas();
    state.counters["rows"] = n;
    state.ResumeTiming();
    // A command that stopped early would look fast, so a wrong row count fails the benchmark and
    // prints the last 2000 characters of the transcript.
    if (n != kPecas) {
      const std::wstring t = kved::transcript();
      std::fprintf(stderr, "%d rows; the command said:\n%s\n", n,
                   kvwin::toUtf8(t.substr(t.size() > 2000 ? t.size() - 2000 : 0)).c_str());
      state.SkipWithError("C:LISTAELEV did not list the 100 pieces");
      break;
    }
  }
}
BENCHMARK(BM_ListaElev)->Unit(benchmark::kMillisecond)->Iterations(1);

// Each bar's record read once, as the list's first pass over the selection does.
void BM_LeRegistros(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    limpaDesenho();
    desenhaBarras();
    state.ResumeTiming();
    double soma = 0;
    for (const auto& b : g_barras) {
      const ads_name n = {b[0], b[1]};
      KvBarraElev barra;
      GetXDataBarraElev(n, barra);
      soma += barra.endPoint.x;
    }
    // Uses the sum, so the compiler cannot drop the reads as having no effect.
    benchmark::DoNotOptimize(soma);
  }
}
BENCHMARK(BM_LeRegistros)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  // Set before the module loads, because the plug-in builds its settings path from this variable;
  // a value already in the environment is kept.
  if (std::getenv("RUVADID2010") == nullptr) setenv("RUVADID2010", KV_BENCH_ROOT, 1);
  kvlisp::install();
  acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
  // Extended data is accepted only under a registered application name, so this comes before
  // desenhaBarras writes its records.
  acdbRegApp(L"KV_BARRA");
  if (!acrxDynamicLinker->loadModule(L"KvObjects18", false) ||
      !acrxDynamicLinker->loadModule(L"" KV_BENCH_ROOT "/Support/Vuzodevo18.arx", false))
    return 1;
  kvBindHelperOperations();
  UsrLayerInit();
  UsrLayerMain();
  {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbLayerTable* layers = nullptr;
    db->getLayerTable(layers, AcDb::kForWrite);
    auto* eixo = new AcDbLayerTableRecord;
    eixo->setName(L"EIXO");
    // The table takes ownership of the record and fills g_eixo; the record is then closed, not
    // deleted.
    layers->add(g_eixo, eixo);
    eixo->close();
    layers->close();
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::vector<kvbench::RatioPair> pairs = {{"BM_ListaElev", "BM_LeRegistros", 0}};
  kvbench::RatioReporter report(pairs);
  benchmark::RunSpecifiedBenchmarks(&report);
  benchmark::Shutdown();
  UsrLayerExit();
  kvFreeHelperOperations();
  // Documents close before the modules unload, since entities in them may still need the modules'
  // class code.
  acDocManager->closeAllDocuments();
  acrxDynamicLinker->unloadAllModules();
  return 0;
}

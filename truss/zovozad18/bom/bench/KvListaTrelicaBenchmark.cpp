// The truss list run on 2,000 bar lines of twenty sections (each a LINE with its record and two
// outline lines naming it), marks and rows included, against only reading the 2,000 bar
// records. The ratio of the two is printed at the end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "KV__MaterialList18/KvMaterialList.h"
#include "KvGBarraApp18/KvGBarra.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "rx/AcRxDynamicLinker.h"
#include "zovozad18/barra/KvXDataBarra.h"
#include "zovozad18/bom/KvListaTrelica.h"
#include "zovozad18/settings/RezuvidCfg.h"

namespace {

// A multiple of kSecoes, so each section gets 2000 / 20 = 100 bars.
constexpr int kBarras = 2000;
constexpr int kSecoes = 20;
double g_segundosLista = 0;
double g_segundosLeitura = 0;

// Takes over data: the chain is released here once it is attached, so a caller must not use it
// again. The id stays null when the line cannot be appended.
AcDbObjectId linha(double y, double comprimento, resbuf* data) {
  auto* l = new AcDbLine(AcGePoint3d(0, y, 0), AcGePoint3d(comprimento, y, 0));
  l->setXData(data);
  acutRelRb(data);
  AcDbObjectId id;
  // Once appended, the line belongs to the database and must be closed, not deleted; a line that
  // was refused is still ours to delete.
  if (append(l, id))
    l->close();
  else
    delete l;
  return id;
}

// With dono null this is a bar's own record. Otherwise the owner's handle text goes inside the
// braces, and a second group follows under an application of that name.
resbuf* registro(double h, const wchar_t* dono) {
  resbuf* rb = acutBuildList(1001, L"KV_BARRA", 1002, L"{", 1070, 4, 1070, 0, 1070, 1, 1040, h,
                             1040, h, 1040, 5.0, 1040, 0.0, 1040, 0.0, 1040, 0.0, 1040, 3.77, 0);
  // The first list leaves its brace open. Walking to its last node lets either ending be linked
  // on, and the whole chain is then released by one acutRelRb.
  resbuf* tail = rb;
  while (tail->rbnext != nullptr) tail = tail->rbnext;
  tail->rbnext = dono != nullptr ? acutBuildList(1000, dono, 1002, L"}", 1001, dono, 1002, L"{",
                                                 1000, dono, 1002, L"}", 0)
                                 : acutBuildList(1002, L"}", 0);
  return rb;
}

AcArray<AcDbObjectId> barras() {
  acdbRegApp(L"KV_BARRA");
  AcArray<AcDbObjectId> ids;
  for (int i = 0; i < kBarras; ++i) {
    // Bar 27, for example, lies at y = 5400 with h = 47 and length 1060. The 200 between bars
    // exceeds the largest h, 59, so the outlines of neighbours do not meet.
    const double y = 200.0 * i, h = 40.0 + i % kSecoes, comprimento = 1000.0 + 10 * (i % 7);
    const AcDbObjectId bar = linha(y, comprimento, registro(h, nullptr));
    wchar_t hd[17];
    bar.handle().getIntoAsciiBuffer(hd, 17);
    // Extended data is refused under an application name that is not registered, so the bar's
    // handle is registered before its outlines are built. The handle exists because the bar is
    // already in the database.
    acdbRegApp(hd);
    // The two outlines lie h apart around the bar line: for h = 40 at about 13.3 above and 26.7
    // below. Their ids are not returned; the run is given the bars alone.
    linha(y + h / 3, comprimento, registro(h, hd));
    linha(y - 2 * h / 3, comprimento, registro(h, hd));
    ids.append(bar);
  }
  return ids;
}

// The lists of model space.
std::vector<AcDbObjectId> modelSpaceLists() {
  std::vector<AcDbObjectId> out;
  ads_name ss;
  resbuf* filtro = acutBuildList(RTDXF0, L"KV__MATERIAL_LIST", 0);
  // "X" searches the whole database without asking the user. When nothing matches the call does
  // not return RTNORM, there is no set to free, and the result is empty.
  if (acedSSGet(L"X", nullptr, nullptr, filtro, ss) == RTNORM) {
    Adesk::Int32 n = 0;
    acedSSLength(ss, &n);
    for (Adesk::Int32 i = 0; i < n; ++i) {
      ads_name e;
      AcDbObjectId id;
      if (acedSSName(ss, i, e) == RTNORM && acdbGetObjectId(id, e) == Acad::eOk) out.push_back(id);
    }
    acedSSFree(ss);
  }
  acutRelRb(filtro);
  return out;
}

// Each iteration begins in a new drawing with the same three settings, so a list left by an
// earlier iteration cannot enter the row count.
void abre() {
  acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
  TipoDesenho = 1;
  BOM = 0;
  NumGoussets = 1;
}

// Must run on every way out of an iteration, the failing ones included, and after the transcript
// has been printed, because it clears it.
void fecha() {
  kved::clearTranscript();
  acDocManager->closeAllDocuments();
}

void BM_CriaLstTrel2000BarLines(benchmark::State& state) {
  double segundos = 0;
  for (auto _ : state) {
    state.PauseTiming();
    abre();
    const AcArray<AcDbObjectId> ids = barras();
    // The answer has to be queued before the run starts, since the dialog comes up inside the
    // timed call.
    kved::pushInput(L"{dialog ok}");
    state.ResumeTiming();
    // Timed by hand as well as by the library, because main needs the mean of both benchmarks for
    // its ratio.
    const auto t0 = std::chrono::steady_clock::now();
    // Any point but the origin keeps the run from prompting for one. This one lies to the left of
    // the bars, which start at x = 0.
    AcGePoint3d ponto(-5000, 0, 0);
    const int rc = CreateListFromIds(ids, ponto, L"Treliça", 0);
    segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.PauseTiming();
    if (rc != RTNORM) {
      std::fprintf(stderr, "%ls\n", kved::transcript().c_str());
      state.SkipWithError("the list run failed");
      fecha();
      break;
    }
    // The result is checked while the clock is stopped, so opening the lists does not count as run
    // time.
    int linhas = 0;
    for (const AcDbObjectId& id : modelSpaceLists()) {
      KvMaterialList* l = nullptr;
      if (acdbOpenObject(l, id, AcDb::kForRead) != Acad::eOk) continue;
      linhas += l->NumLinhas();
      l->close();
    }
    // The rows go into the assembly the dialog proposes: its header is a line of the table too.
    if (linhas != kSecoes + 1) {
      std::fprintf(stderr, "%d rows\n%ls\n", linhas, kved::transcript().c_str());
      state.SkipWithError("not one row per section");
      fecha();
      break;
    }
    fecha();
    state.ResumeTiming();
  }
  // The library may call this function several times with growing iteration counts; the mean of
  // the last call is the one that stays.
  g_segundosLista = segundos / static_cast<double>(state.iterations());
  state.counters["bars/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBarras,
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CriaLstTrel2000BarLines)->Unit(benchmark::kMillisecond);

// The baseline: the same drawing is built, but the timed part does no more than turn each id into
// an entity name and read its record.
void BM_Read2000BarRecords(benchmark::State& state) {
  double segundos = 0;
  for (auto _ : state) {
    state.PauseTiming();
    abre();
    const AcArray<AcDbObjectId> ids = barras();
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    int lidos = 0;
    for (int i = 0; i < ids.length(); ++i) {
      ads_name n;
      acdbGetAdsName(n, ids[i]);
      tagKV_GBARRA r{};
      // Adds 1 for a record that was read, so the total must reach kBarras. A shortfall would make
      // the baseline look faster than it is.
      lidos += GetXDataBarra(n, r);
    }
    segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.PauseTiming();
    if (lidos != kBarras) {
      state.SkipWithError("not every record was read");
      fecha();
      break;
    }
    fecha();
    state.ResumeTiming();
  }
  g_segundosLeitura = segundos / static_cast<double>(state.iterations());
  state.counters["bars/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBarras,
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Read2000BarRecords)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // A value already in the environment wins; the benchmark's own root is a fallback, set before
  // the modules are loaded.
  if (std::getenv("RUVADID2010") == nullptr) setenv("RUVADID2010", KV_BENCH_ROOT, 1);
  if (!acrxDynamicLinker->loadModule(L"KvObjects18", false)) return 1;
  if (!acrxDynamicLinker->loadModule(L"KV__MaterialList18", false)) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Either mean stays 0 when its benchmark did not run, for example under a filter, and the ratio
  // would then be meaningless or a division by zero. A run of 300 ms against 10 ms prints 30.00.
  if (g_segundosLista > 0 && g_segundosLeitura > 0)
    std::printf("c:crialsttrel / reading the records: %.2f (%.1f ms against %.1f ms for %d bars)\n",
                g_segundosLista / g_segundosLeitura, g_segundosLista * 1000,
                g_segundosLeitura * 1000, kBarras);
  acrxDynamicLinker->unloadAllModules();
  return 0;
}

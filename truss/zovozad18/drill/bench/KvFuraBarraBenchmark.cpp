// "c:criafuros" drilling 500 bar lines (one bolt line of three bolts a row: six hole symbols,
// six transverse and two longitudinal axes each, and the closing lines again), against making
// the same tagged donuts and polylines straight through entmake. The ratio of the two is
// printed at the end.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "KvObjects18/drawing/KvAppend.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "ed/AcApDocument.h"
#include "ed/Selection.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "rx/AcRxDynamicLinker.h"
#include "zovozad18/barra/KvXDataBarra.h"
#include "zovozad18/frame/RezuvidApp.h"
#include "zovozad18/settings/RezuvidCfg.h"

namespace {

// Times two ways of putting the same symbols and axes on 500 bars: the command's handler called
// bar by bar, and hand-built entity lists passed to acdbEntMake. Each iteration opens a fresh
// drawing and creates the bars with the benchmark's timer paused, then does the measured work and
// closes the drawing paused again. A separate steady clock covers the measured loop and leaves its
// mean in a global, from which main prints the ratio. Both sides read the same layout, so a change
// to its values must be matched in the coordinates written out for entmake.
constexpr int kBarras = 500;
// Bars lie 200 apart while an outline reaches from 33.3 below its bar to 16.7 above, so neighbours
// do not touch.
constexpr double kPasso = 200.0;
// Mean seconds per iteration. Zero means the benchmark did not run, for example when a filter left
// it out.
double g_segundosComando = 0;
double g_segundosEntmake = 0;

// Takes over the list in data: setXData copies it into the line and the list is released here, so
// a caller must not use or free it afterwards.
AcDbObjectId linha(double y, resbuf* data) {
  auto* l = new AcDbLine(AcGePoint3d(0, y, 0), AcGePoint3d(1000, y, 0));
  l->setXData(data);
  acutRelRb(data);
  AcDbObjectId id;
  if (append(l, id))
    l->close();
  else
    delete l;
  return id;
}

// Without an owner the list is the bar's own record. With one, the owner's handle is added inside
// the record and again in a second section registered under the handle itself, which is what ties
// an outline line to its bar.
resbuf* registro(const wchar_t* dono) {
  resbuf* rb = acutBuildList(1001, L"KV_BARRA", 1002, L"{", 1070, 4, 1070, 0, 1070, 1, 1040, 50.0,
                             1040, 50.0, 1040, 5.0, 1040, 0.0, 1040, 0.0, 1040, 0.0, 1040, 0.0, 0);
  resbuf* tail = rb;
  while (tail->rbnext != nullptr) tail = tail->rbnext;
  // The second list is hung on the last node of the first, so one release frees both.
  tail->rbnext = dono != nullptr ? acutBuildList(1000, dono, 1002, L"}", 1001, dono, 1002, L"{",
                                                 1000, dono, 1002, L"}", 0)
                                 : acutBuildList(1002, L"}", 0);
  return rb;
}

// The bars: each a LINE with its record and two outline lines naming it.
std::vector<AcDbObjectId> barras() {
  acdbRegApp(L"KV_BARRA");
  std::vector<AcDbObjectId> ids;
  for (int i = 0; i < kBarras; ++i) {
    const double y = kPasso * i;
    const AcDbObjectId bar = linha(y, registro(nullptr));
    wchar_t h[17];
    bar.handle().getIntoAsciiBuffer(h, 17);
    // The bar has to exist before its handle is known, and the handle must be registered before
    // the outline lines carry data under that name.
    acdbRegApp(h);
    // The outline lies 50/3 above and 100/3 below the bar line, which makes it 50 wide, as in the
    // record.
    linha(y + 50.0 / 3, registro(h));
    linha(y - 100.0 / 3, registro(h));
    ids.push_back(bar);
  }
  return ids;
}

void layout() {
  CfgBarraParafusada& f = BarraParafusada;
  // Starts from the defaults so that nothing from an earlier iteration carries over into the
  // layout.
  f = CfgBarraParafusada();
  f.NumParafusos = 3;
  f.DiamParafuso = 16;
  f.FolgaParafuso = 2;
  f.EdtA = 30;
  f.EdtC = 50;
  f.EdtF1 = 30;
  f.EdtF2 = 30;
}

void abre() {
  acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
  layout();
  // CriaFuros refuses with an alert while TipoDesenho is 0.
  TipoDesenho = 1;
}

void fecha() {
  kved::clearTranscript();
  acDocManager->closeAllDocuments();
}

void BM_CriaFuros500BarLines(benchmark::State& state) {
  double segundos = 0;
  for (auto _ : state) {
    state.PauseTiming();
    abre();
    const std::vector<AcDbObjectId> ids = barras();
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    for (const AcDbObjectId& id : ids) {
      ads_name n;
      acdbGetAdsName(n, id);
      // An entity name as the first item skips the selection and the dialog, so the loop runs
      // unattended on the layout set in abre.
      resbuf* args = acutBuildList(RTENAME, n, 0);
      RezuvidFuncoes()[9].tratador(args);
      acutRelRb(args);
    }
    segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.PauseTiming();
    // Counts the hole symbols by their application name outside the timed part: 6 on each of 500
    // bars is 3000. If the selection finds nothing, n stays 0 and the run is marked as an error.
    resbuf* filtro = acutBuildList(-3, 1001, L"FUROSBARRA", 0);
    ads_name ss;
    Adesk::Int32 n = 0;
    if (acedSSGet(L"X", nullptr, nullptr, filtro, ss) == RTNORM) {
      acedSSLength(ss, &n);
      acedSSFree(ss);
    }
    acutRelRb(filtro);
    if (n != 6 * kBarras) state.SkipWithError("not every bar got its six holes");
    fecha();
    state.ResumeTiming();
  }
  // The library may call this function several times with growing iteration counts; the last
  // call's mean is the one that remains.
  g_segundosComando = segundos / static_cast<double>(state.iterations());
  state.counters["bars/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBarras,
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CriaFuros500BarLines)->Unit(benchmark::kMillisecond);

// Builds a two-vertex polyline with its tags, as a hole symbol when furo is set and as an axis
// otherwise. A symbol also carries the layout fields.
resbuf* polilinha(double x0, double y0, double x1, double y1, double bulge, double largura,
                  const wchar_t* app, const wchar_t* h, bool furo) {
  const CfgBarraParafusada& f = BarraParafusada;
  resbuf* dados =
      furo ? acutBuildList(1001, app, 1002, L"{", 1000, h, 1070, f.RB_1Linha, 1070, f.RB_2Linhas,
                           1070, f.NumParafusos, 1070, f.DiamParafuso, 1070, f.FolgaParafuso, 1070,
                           f.EdtA, 1070, f.EdtB, 1070, f.EdtC, 1070, f.EdtF1, 1070, f.EdtF2, 1070,
                           f.EdtF3, 1002, L"}", 1001, h, 1002, L"{", 1000, h, 1002, L"}", 0)
           : acutBuildList(1001, app, 1002, L"{", 1000, h, 1002, L"}", 1001, h, 1002, L"{", 1000, h,
                           1002, L"}", 0);
  ads_point a = {x0, y0, 0}, b = {x1, y1, 0};
  // Group 70 closes a hole symbol, and a bulge of 1 makes each of its two sides a half circle. The
  // closing -3 opens the extended data, which is hung on behind it.
  resbuf* rb = acutBuildList(RTDXF0, L"LWPOLYLINE", 8, furo ? L"FAB-FUROS" : L"EIXO", 90, 2, 70,
                             furo ? 1 : 0, 43, largura, 10, a, 42, bulge, 10, b, 42, bulge, -3, 0);
  resbuf* tail = rb;
  while (tail->rbnext != nullptr) tail = tail->rbnext;
  tail->rbnext = dados;
  return rb;
}

void make(resbuf* rb) {
  acdbEntMake(rb);
  acutRelRb(rb);
}

void BM_Entmake500BarLines(benchmark::State& state) {
  double segundos = 0;
  for (auto _ : state) {
    state.PauseTiming();
    abre();
    const std::vector<AcDbObjectId> ids = barras();
    // The two shared names are registered before the clock starts; the names made from handles
    // were registered in barras.
    acdbRegApp(L"FUROSBARRA");
    acdbRegApp(L"EIXOFUROS");
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kBarras; ++i) {
      wchar_t h[17];
      ids[i].handle().getIntoAsciiBuffer(h, 17);
      // The row lies EdtA below the upper outline: 16.667 - 30 = -13.333 from the bar line.
      const double y = kPasso * i - 13.333333, topo = kPasso * i + 50.0 / 3,
                   base = kPasso * i - 100.0 / 3;
      // From the left end, EdtF1 30 and then the pitch EdtC 50 twice; from the right end the same
      // mirrored, 1000 - 30 = 970 and so on.
      for (double x : {30.0, 80.0, 130.0, 970.0, 920.0, 870.0}) {
        // Ends 9 apart with a line width of 9 give a filled disc 18 across, the bolt's 16 plus the
        // clearance of 2.
        make(polilinha(x - 4.5, y, x + 4.5, y, 1.0, 9.0, L"FUROSBARRA", h, true));
        make(polilinha(x, topo, x, base, 0.0, 0.0, L"EIXOFUROS", h, false));
      }
      make(polilinha(390, y, 0, y, 0.0, 0.0, L"EIXOFUROS", h, false));
      make(polilinha(610, y, 1000, y, 0.0, 0.0, L"EIXOFUROS", h, false));
    }
    segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.PauseTiming();
    fecha();
    state.ResumeTiming();
  }
  g_segundosEntmake = segundos / static_cast<double>(state.iterations());
  state.counters["bars/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBarras,
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Entmake500BarLines)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // An already set root wins; otherwise the one given at build time is used.
  if (std::getenv("RUVADID2010") == nullptr) setenv("RUVADID2010", KV_BENCH_ROOT, 1);
  if (!acrxDynamicLinker->loadModule(L"KvObjects18", false)) return 1;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Both means are needed for the ratio, so a run filtered down to one benchmark prints none.
  if (g_segundosComando > 0 && g_segundosEntmake > 0)
    std::printf("c:criafuros / entmake: %.2f (%.1f ms against %.1f ms for %d bars)\n",
                g_segundosComando / g_segundosEntmake, g_segundosComando * 1000,
                g_segundosEntmake * 1000, kBarras);
  acrxDynamicLinker->unloadAllModules();
  return 0;
}

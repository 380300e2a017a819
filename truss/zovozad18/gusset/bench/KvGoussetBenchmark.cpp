// c:autogousset over a fixture truss of 40 nodes (a chord, a vertical and a diagonal each, with
// two profile lines per bar), each node selected by a window and drawn in turn.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "KvObjects18/drawing/KvAppend.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/Transcript.h"
#include "zovozad18/gusset/KvGousset.h"
#include "lisp/AdsLisp.h"
#include "rx/AcRxDynamicLinker.h"
#include "zovozad18/settings/RezuvidCfg.h"

namespace {

constexpr int kNos = 40;
// Bars reach 1000 from their node and the selection window ends 1100 past it, so this spacing
// keeps the lines of one node out of the next node's window.
constexpr double kPasso = 3000.0;

void camada(AcDbDatabase* db, const wchar_t* name) {
  AcDbLayerTable* t = nullptr;
  if (db->getLayerTable(t, AcDb::kForWrite) != Acad::eOk) return;
  auto* rec = new AcDbLayerTableRecord;
  rec->setName(name);
  // The table takes over the record only when add succeeds; a refused record still belongs to this
  // function and is deleted.
  if (t->add(rec) == Acad::eOk)
    rec->close();
  else
    delete rec;
  t->close();
}

// Consumes data: the chain is freed here, so every call needs a list of its own. A line that
// cannot be appended is deleted.
AcDbObjectId linha(double ax, double ay, double bx, double by, const wchar_t* layer, resbuf* data) {
  auto* l = new AcDbLine(AcGePoint3d(ax, ay, 0), AcGePoint3d(bx, by, 0));
  l->setLayer(layer);
  l->setXData(data);
  acutRelRb(data);
  AcDbObjectId id;
  if (append(l, id))
    l->close();
  else
    delete l;
  return id;
}

// With dono null the record holds no 1000 item, which is what IsBarra tests for. Otherwise the
// owner's handle appears twice, because LinhaPertenceBarra skips the first 1000 item and compares
// the second.
resbuf* registro(int tipo, const wchar_t* dono) {
  resbuf* rb =
      acutBuildList(1001, L"KV_BARRA", 1002, L"{", 1070, 12, 1070, tipo, 1070, 1, 1040, 50.8, 1040,
                    50.8, 1040, 6.35, 1040, 0.0, 1040, 0.0, 1040, 0.0, 1040, 4.75, 0);
  resbuf* tail = rb;
  while (tail->rbnext != nullptr) tail = tail->rbnext;
  tail->rbnext = dono != nullptr ? acutBuildList(1000, dono, 1002, L"}", 1001, dono, 1002, L"{",
                                                 1000, dono, 1002, L"}", 0)
                                 : acutBuildList(1002, L"}", 0);
  return rb;
}

// The profile lines are the axis shifted by meia to either side along its normal: for (700, 700)
// and 20 the length is 989.9 and the shifts are (-14.14, 14.14) and (14.14, -14.14).
void barra(double ox, double dx, double dy, int tipo, double meia) {
  const double l = std::hypot(dx, dy), nx = -dy / l * meia, ny = dx / l * meia;
  const AcDbObjectId bar = linha(ox, 0, ox + dx, dy, L"EIXO", registro(tipo, nullptr));
  wchar_t h[17];
  bar.handle().getIntoAsciiBuffer(h, 17);
  // The handle also serves as an application name in the profile lines' data, so it is registered
  // before they are created.
  acdbRegApp(h);
  for (double s : {1.0, -1.0})
    linha(ox + s * nx, s * ny, ox + dx + s * nx, dy + s * ny, L"PERFIL", registro(2, h));
}

void BM_AutoGousset40Nodes(benchmark::State& state) {
  int chapas = 0;
  for (auto _ : state) {
    state.PauseTiming();
    AcApDocument* doc = acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
    for (const wchar_t* l : {L"EIXO", L"PERFIL", L"GOUSSET"}) camada(doc->database(), l);
    acdbRegApp(L"KV_BARRA");
    for (int i = 0; i < kNos; ++i) {
      const double ox = kPasso * i;
      barra(ox, 1000, 0, 0, 30);
      barra(ox, 0, 1000, 1, 25);
      barra(ox, 700, 700, 2, 20);
    }
    state.ResumeTiming();
    for (int i = 0; i < kNos; ++i) {
      const double ox = kPasso * i;
      kved::clearInput();
      // W and two corners pick the node by window, and the empty string ends the selection prompt.
      for (const std::wstring& a : {std::wstring(L"W"), std::to_wstring(ox - 100) + L",-100",
                                    std::to_wstring(ox + 1100) + L",1100", std::wstring()})
        kved::pushInput(a);
      AutoGousset(nullptr);
    }
    state.PauseTiming();
    const std::wstring t = kved::transcript();
    chapas = 0;
    // desenhaChapa issues one _.PLINE per plate, so these matches count the plates of this
    // iteration.
    for (std::size_t p = t.find(L"_.PLINE"); p != std::wstring::npos; p = t.find(L"_.PLINE", p + 1))
      ++chapas;
    kved::clearTranscript();
    acDocManager->closeAllDocuments();
    state.ResumeTiming();
  }
  if (chapas != kNos) state.SkipWithError("not every node got its plate");
  state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kNos,
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoGousset40Nodes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("RUVADID2010") == nullptr) setenv("RUVADID2010", KV_BENCH_ROOT, 1);
  if (!acrxDynamicLinker->loadModule(L"KvObjects18", false)) return 1;
  // AutoGousset returns at once with an alert while this is 0.
  TipoDesenho = 1;
  CordaoMinDeSolda = 50.0;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  acrxDynamicLinker->unloadAllModules();
  return 0;
}

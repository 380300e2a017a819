// What the profile change costs the user: C:INFOELEV on 500 elevation lines of truss-written
// bar records, picked one by one and all changed to VS 500 in one dialog, against the same 500
// welded I sections built and appended straight. The ratio shows what reading the records, the
// selection, the dialog and erasing the old lines add to the drawing itself.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/frame/KvObjHelp.h"
#include "KvObjects18/members/KvISoldado.h"
#include "core/bench/RatioReport.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "lisp/ArxLoad.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Codepage.h"

namespace {

constexpr int kBarras = 500;

// Both start from an empty model space of the one drawing (the module's commands belong to it).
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

AcGePoint3d inicio(int i) { return AcGePoint3d(0, 1000.0 * i, 0); }
AcGePoint3d fim(int i) { return AcGePoint3d(6000, 1000.0 * i, 0); }

// A line with the record the truss module writes: a welded I 300 x 150 in position 1.
std::wstring barra(int i) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTableRecord* space = nullptr;
  acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite);
  AcDbObjectId id;
  auto* line = new AcDbLine(inicio(i), fim(i));
  space->appendAcDbEntity(id, line);
  line->close();
  space->close();
  ads_name n;
  acdbGetAdsName(n, id);
  resbuf* lista = acdbEntGet(n);
  resbuf* ultimo = lista;
  while (ultimo->rbnext) ultimo = ultimo->rbnext;
  ultimo->rbnext = acutBuildList(-3, 1001, L"KV_BARRA", 1002, L"{", 1070, 10, 1070, 5, 1070, 1,
                                 1040, 300.0, 1040, 150.0, 1040, 9.5, 1040, 6.3, 1040, 0.0, 1040,
                                 0.0, 1040, 42.0, 1002, L"}", 0);
  acdbEntMod(lista);
  acutRelRb(lista);
  wchar_t texto[17];
  id.handle().getIntoAsciiBuffer(texto);
  return std::wstring(L"{handle ") + texto + L"}";
}

// The VS 500 profiles in model space; -1 when a bar line is left.
int perfis() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return 0;
  AcDbBlockTableRecordIterator* it = nullptr;
  space->newIterator(it);
  int n = 0;
  bool linhas = false;
  for (; it != nullptr && !it->done(); it->step()) {
    AcDbEntity* e = nullptr;
    if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
    if (auto* p = KvISoldado::cast(e)) {
      double h = 0;
      p->altura(h);
      if (h == 500 && p->userName() != nullptr && std::wstring(p->userName()) == L"VS") ++n;
    }
    linhas = linhas || e->isKindOf(AcDbLine::desc());
    e->close();
  }
  delete it;
  space->close();
  return linhas ? -1 : n;
}

void BM_InfoElev(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    limpaDesenho();
    for (int i = 0; i < kBarras; ++i) kved::pushInput(barra(i));
    for (const wchar_t* resposta :
         {L"", L"{dialog pick perfil 1}", L"{dialog pick lista 6}", L"{dialog press bt_modificar}"})
      kved::pushInput(resposta);
    kved::clearTranscript();
    state.ResumeTiming();
    kved::runCommandLine(L"INFOELEV");
    state.PauseTiming();
    kved::clearInput();
    const int n = perfis();
    state.counters["profiles"] = n;
    state.ResumeTiming();
    if (n != kBarras) {
      const std::wstring t = kved::transcript();
      std::fprintf(stderr, "%d profiles; the command said:\n%s\n", n,
                   kvwin::toUtf8(t.substr(t.size() > 2000 ? t.size() - 2000 : 0)).c_str());
      state.SkipWithError("C:INFOELEV did not change every bar to VS 500");
      break;
    }
  }
}
BENCHMARK(BM_InfoElev)->Unit(benchmark::kMillisecond)->Iterations(1);

// The VS 500 of the catalogue's row, as the command builds it.
void BM_DirectISoldado(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    limpaDesenho();
    state.ResumeTiming();
    for (int i = 0; i < kBarras; ++i) {
      AcGePoint3d s = inicio(i), e = fim(i);
      auto* perfil = new KvISoldado(s, e, KvObject::Esquerda, 500, 250, 250, 6.3, 12.5, 0, 0);
      perfil->setUserName(L"VS");
      perfil->setKgMetro(72.6);
      if (append(perfil) == 1)
        perfil->close();
      else
        delete perfil;
    }
    state.PauseTiming();
    state.counters["profiles"] = perfis();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DirectISoldado)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("RUVADID2010") == nullptr) setenv("RUVADID2010", KV_BENCH_ROOT, 1);
  kvlisp::install();
  acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
  acdbRegApp(L"KV_BARRA");
  if (!acrxDynamicLinker->loadModule(L"KvObjects18", false) ||
      !acrxDynamicLinker->loadModule(L"" KV_BENCH_ROOT "/Support/Vuzodevo18.arx", false))
    return 1;
  kvBindHelperOperations();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::vector<kvbench::RatioPair> pairs = {{"BM_InfoElev", "BM_DirectISoldado", 0}};
  kvbench::RatioReporter report(pairs);
  benchmark::RunSpecifiedBenchmarks(&report);
  benchmark::Shutdown();
  kvFreeHelperOperations();
  acDocManager->closeAllDocuments();
  acrxDynamicLinker->unloadAllModules();
  return 0;
}

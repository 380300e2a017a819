// What the column plug-in pays on large columns. The face drawing of a column of 40 floors
// with a beam on each face (web cleats of 6 bolts) against appending the same members straight
// with CriaObjeto: the ratio is what the drilling, the links, the dimensions and the notes add.
// The import of a plane model of 2,000 bars (1,000 column bars stacked along Y, 1,000 beams at
// their nodes) against reading the ends of the same bars with GetPontosBarra.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cwchar>

#include "KV_Coluna18/drawing/KV_Desenho.h"
#include "KV_Coluna18/model/KV_Modelo.h"
#include "KV_Coluna18/settings/KV_Config.h"
#include "KvObject3d18/bar/KvObject3d.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "core/bench/RatioReport.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/Transcript.h"
#include "rx/AcRxDynamicLinker.h"
#include "shared/KvPontosBarra.h"

namespace {

// Times two costly operations of the column plug-in, each beside a plain baseline: DesenhaPilar
// against bare CriaObjeto and append calls, and ImportaEstrutura against GetPontosBarra. Both
// sides of a pair start from the same data, built by montaPilar or modeloPlano while the clock is
// paused, and the documents are closed again off the clock. main has to load the modules and find
// their configurations before the benchmarks run, and RatioReporter is given the pairs by name.
constexpr int kPavimentos = 40;
constexpr int kTrechos = 4;
constexpr double kPeDireito = 3000;
constexpr int kBarrasPilar = 1000;

// A VS 400 x 300 column of four pieces, 40 floors, each face of each floor a beam on cleats.
void montaPilar(KV_Pilar& p) {
  p.tipo = 0;
  p.subTipo = 1;
  p.altura = 400;
  p.largura = 300;
  p.tf = 16;
  p.tw = 9.5;
  // Each of the four pieces is 40 * 3000 / 4 = 30000 long, so together they match the 120000 over
  // which Redistribui spreads the floors.
  p.comprimento = kPavimentos * kPeDireito / kTrechos;
  p.GravaTrecho(0);
  for (int i = 1; i < kTrechos; ++i) p.InsereTrecho(i);
  p.PropagaTipo();
  wcscpy(p.nome, L"P40");
  p.quantidade = 1;
  p.pavimentos.Redistribui(kPavimentos, kPavimentos * kPeDireito);
  for (int j = 0; j < kPavimentos; ++j)
    for (int f = 0; f < 4; ++f) {
      KV_Viga v;
      v.tipo = 0;
      v.altura = 300;
      v.largura = 150;
      v.tf = 9.5;
      v.tw = 6.3;
      v.comprimento = 6000;
      // The level is read back from the floor, so the floors have to be spread before the beams
      // are made.
      v.nivel = p.pavimentos.Nivel(j);
      v.apoio.DefineTipo(0);
      LinhaApoio& l = *v.apoio.Linha(0);
      l.classe = 1;
      l.lados = 2;
      l.diametro = 20;
      // With two bolt columns, six bolts make three rows.
      l.numParafusos = 6;
      l.af = 75;
      l.gabarito = 45;
      p.AdicionaViga(v, j, f);
    }
  p.facesComVigas = 15;
}

AcApDocument* abreDesenho() {
  return acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
}

int contaEntidades(AcApDocument* doc) {
  int n = 0;
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, doc->database()->currentSpaceId(), AcDb::kForRead) != Acad::eOk)
    return 0;
  AcDbBlockTableRecordIterator* it = nullptr;
  space->newIterator(it);
  for (; it != nullptr && !it->done(); it->step()) ++n;
  delete it;
  space->close();
  return n;
}

void BM_DesenhaPilar40x4(benchmark::State& state) {
  int entidades = 0;
  for (auto _ : state) {
    state.PauseTiming();
    AcApDocument* doc = abreDesenho();
    KV_Pilar pilar;
    montaPilar(pilar);
    // The queued point answers the prompt of DesenhaPilar; clearing first drops input left over
    // from an earlier run.
    kved::clearInput();
    kved::pushInput(L"0,0");
    state.ResumeTiming();
    const int rc = DesenhaPilar(pilar);
    state.PauseTiming();
    if (rc != 1) state.SkipWithError("the column was not drawn");
    // Counted before the documents are closed, because the drawing goes with them.
    entidades = contaEntidades(doc);
    kved::clearTranscript();
    acDocManager->closeAllDocuments();
    state.ResumeTiming();
  }
  state.counters["entities"] = entidades;
}
BENCHMARK(BM_DesenhaPilar40x4)->Unit(benchmark::kMillisecond)->Iterations(1);

// The members the drawing appends: the section, every piece on every face and every beam.
void BM_CriaObjetoMembros(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    abreDesenho();
    KV_Pilar pilar;
    montaPilar(pilar);
    state.ResumeTiming();
    // An appended object belongs to the database and is closed; one that could not be appended
    // still belongs to the caller and is deleted.
    auto junta = [](KvObject* o) {
      if (o == nullptr) return;
      if (append(o))
        o->close();
      else
        delete o;
    };
    pilar.SelecionaTrecho(0);
    // One section, then on each of the four faces 4 pieces and 40 beams: 1 + 4 * 44 = 177 objects.
    junta(pilar.CriaObjeto(AcGePoint3d(0, -500, 0), KvObject::Secao, 0, 0));
    for (int f = 0; f < 4; ++f) {
      AcGePoint3d Q(f * 2000.0, 0, 0);
      for (int i = 0; i < kTrechos; ++i) {
        // The selection comes first because comprimento below is that of the selected piece. Q.y
        // climbs by it, placing the pieces at 0, 30000, 60000 and 90000.
        pilar.SelecionaTrecho(i);
        junta(pilar.CriaObjeto(Q, KvObject::Superior, 0, 1.5707963267948966));
        Q.y += pilar.comprimento;
      }
      for (int j = 0; j < kPavimentos; ++j) {
        // Used without a null check: montaPilar puts a beam on every floor and face.
        const KV_Viga* v = pilar.pavimentos.Dizu(j, f);
        junta(v->CriaObjeto(AcGePoint3d(f * 2000.0, v->nivel - 150, 0), KvObject::Secao, 0, 0));
      }
    }
    state.PauseTiming();
    acDocManager->closeAllDocuments();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CriaObjetoMembros)->Unit(benchmark::kMillisecond)->Iterations(1);

AcDbObjectId barra(AcGePoint3d a, AcGePoint3d b, const wchar_t* secao) {
  auto* bar = new KvObject3d(a, b);
  bar->setPerfilCode(10);
  bar->setMiscelaneaStr(secao);
  AcDbObjectId id;
  if (append(bar, id))
    bar->close();
  else
    delete bar;
  return id;
}

// 1,000 equal column bars of 3000 along Y, drawn up and down, and a beam along X at each
// upper node, to the right and to the left in turn. The first column bar's id.
AcDbObjectId modeloPlano() {
  AcDbObjectId primeira;
  for (int k = 0; k < kBarrasPilar; ++k) {
    const AcGePoint3d a(0, kPeDireito * k, 0), b(0, kPeDireito * (k + 1), 0);
    // Odd bars run downward, bar 1 from y = 6000 to y = 3000, so the import meets both directions.
    const AcDbObjectId id = barra(k % 2 ? b : a, k % 2 ? a : b, L"H=400 B=300 T=16 D=9.5 P=100");
    if (k == 0) primeira = id;
    // Bar 0 gets a beam from x = 6000 at y = 3000, bar 1 one from x = -6000 at y = 6000.
    const double lado = k % 2 ? -6000 : 6000;
    barra(AcGePoint3d(lado, b.y, 0), b, L"H=300 B=150 T=9.5 D=6.3 P=36");
  }
  return primeira;
}

void BM_ImportaEstrutura2000(benchmark::State& state) {
  int pavimentos = 0;
  for (auto _ : state) {
    state.PauseTiming();
    abreDesenho();
    const AcDbObjectId primeira = modeloPlano();
    // Sixteen hexadecimal digits of a 64-bit handle and the terminator.
    wchar_t alca[17];
    primeira.handle().getIntoAsciiBuffer(alca);
    kved::clearInput();
    // The answers are queued in the order the import asks for them, with the handle of the first
    // column bar between the two selections.
    for (const std::wstring& a :
         {std::wstring(L"{select all}"), std::wstring(L""), L"{handle " + std::wstring(alca) + L"}",
          std::wstring(L"{select all}"), std::wstring(L"")})
      kved::pushInput(a);
    KV_Pilar pilar;
    state.ResumeTiming();
    const int rc = pilar.ImportaEstrutura();
    state.PauseTiming();
    if (rc != 1) state.SkipWithError("the column was not imported");
    pavimentos = pilar.pavimentos.Quantidade();
    kved::clearTranscript();
    acDocManager->closeAllDocuments();
    state.ResumeTiming();
  }
  state.counters["floors"] = pavimentos;
}
BENCHMARK(BM_ImportaEstrutura2000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_GetPontosBarra2000(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    AcApDocument* doc = abreDesenho();
    modeloPlano();
    AcDbObjectIdArray ids;
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, doc->database()->currentSpaceId(), AcDb::kForRead) == Acad::eOk) {
      AcDbBlockTableRecordIterator* it = nullptr;
      space->newIterator(it);
      for (; it != nullptr && !it->done(); it->step()) {
        AcDbObjectId id;
        it->getEntityId(id);
        ids.append(id);
      }
      delete it;
      space->close();
    }
    state.ResumeTiming();
    double soma = 0;
    for (int i = 0; i < ids.length(); ++i) {
      AcGePoint3d a, b;
      if (GetPontosBarra(ids[i], a, b)) soma += a.y + b.y;
    }
    // The sum has no other use; without this the compiler could drop work whose result is not
    // read.
    benchmark::DoNotOptimize(soma);
    state.PauseTiming();
    acDocManager->closeAllDocuments();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GetPontosBarra2000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  // A value already in the environment wins over the built-in root. It is set before the modules
  // load.
  if (std::getenv("RUVADID2010") == nullptr) setenv("RUVADID2010", KV_BENCH_ROOT, 1);
  for (const wchar_t* m : {L"KvObjects18", L"KvObject3d18", L"KV__MaterialList18", L"KV_Coluna18"})
    if (!acrxDynamicLinker->loadModule(m, false)) return 1;
  if (PilarConfig() == nullptr || VigasConfig() == nullptr) return 1;
  // 0 keeps KV_Pilar::Verifica from counting the splices two depths higher; with pieces 400 deep
  // the first one stays at 30000 instead of 30800.
  PilarConfig()->correcaoEmenda = 0;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  kvbench::RatioReporter report({{"BM_DesenhaPilar40x4", "BM_CriaObjetoMembros", 0},
                                 {"BM_ImportaEstrutura2000", "BM_GetPontosBarra2000", 0}});
  benchmark::RunSpecifiedBenchmarks(&report);
  benchmark::Shutdown();
  acrxDynamicLinker->unloadAllModules();
  return 0;
}

// The SAP models read and drawn: a keyword file and a tabular export of 20,000 frames each
// (read, placed at a point and appended to the drawing as bars), each against a plain
// line-by-line read of the same file. The frames per second and the ratios are printed at the
// end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../tests/SapFixtures.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/Transcript.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Environment.h"
#include "zovozad18/import/KvImportaSap.h"

namespace {

constexpr int kBarras = 20000;
constexpr int kLado = 100;  // joints of a 100 x 100 x 3 lattice, 0.5 m apart

std::filesystem::path g_pasta;
std::wstring g_arquivo[2];  // keyword file, tables
double g_importa[2] = {}, g_leitura[2] = {};

// Start joint of frame k, from 1 to 29,999, so that the end joint, noDe(k) + 1, is at most 30,000
// and exists. Consecutive joints never coincide, so no frame has zero length; at a row's end the
// frame crosses back, as from joint 100 at x = 49.5 to joint 101 at x = 0.
int noDe(int k) { return k % (kLado * kLado * 3 - 1) + 1; }

std::string textoS2k() {
  std::string t = "SYSTEM\r\n  DOF=UX,UY,UZ,RX,RY,RZ  LENGTH=m  FORCE=KN\r\n\r\nJOINT\r\n";
  char linha[160];
  for (int n = 0; n < kLado * kLado * 3; ++n) {
    // n splits into column, row and level: n = 12345 is joint 12346 with X = 0.5 * 45 = 22.5, Y =
    // 0.5 * 23 = 11.5 and Z = 3. textoTabelas places its joints by the same rule, so both models
    // have the same geometry.
    std::snprintf(linha, sizeof linha, "  %d  X=%g  Y=%g  Z=%g\r\n", n + 1, 0.5 * (n % kLado),
                  0.5 * (n / kLado % kLado), 3.0 * (n / (kLado * kLado)));
    t += linha;
  }
  // The four sections differ in shape code and in the length of their T= list, and CX and LL have
  // no A=, so the reader meets rows with and without an area.
  t += "\r\nFRAME SECTION\r\n"
       "  NAME=W1  MAT=STEEL  SH=I  T=0.3,0.15,0.01,0.008  A=0.005\r\n"
       "  NAME=CX  MAT=STEEL  SH=B  T=0.2,0.1,0.003\r\n"
       "  NAME=TB  MAT=STEEL  SH=P  T=0.06,0.004  A=0.0007\r\n"
       "  NAME=LL  MAT=STEEL  SH=2L  T=0.1,0.05,0.008,0.01\r\n\r\nFRAME\r\n";
  const char* secoes[] = {"W1", "CX", "TB", "LL"};
  for (int k = 0; k < kBarras; ++k) {
    // Section and angle both follow k % 4, so each section keeps one angle: k = 5 writes frame 6
    // from joint 6 to 7 with CX at 90 degrees.
    std::snprintf(linha, sizeof linha, "  %d  J=%d,%d  SEC=%s  ANG=%d\r\n", k + 1, noDe(k),
                  noDe(k) + 1, secoes[k % 4], 90 * (k % 4));
    t += linha;
  }
  return t + "\r\n";
}

std::string textoTabelas() {
  sap::TabelaSpec s;
  // Emptied so that the frames are just the kBarras rows added below; BM_Importa compares the
  // drawing with that number. No section rows are added here: W1 and L1 have to come from the spec
  // itself.
  s.juntas.clear();
  s.frames.clear();
  s.cabos.clear();
  s.atribuicoes.clear();
  char linha[200];
  for (int n = 0; n < kLado * kLado * 3; ++n) {
    std::snprintf(linha, sizeof linha,
                  "Joint=%d   CoordSys=GLOBAL   CoordType=Cartesian   GlobalX=%g   GlobalY=%g   "
                  "GlobalZ=%g",
                  n + 1, 0.5 * (n % kLado), 0.5 * (n / kLado % kLado), 3.0 * (n / (kLado * kLado)));
    s.juntas.push_back(linha);
  }
  const char* secoes[] = {"W1", "L1"};
  for (int k = 0; k < kBarras; ++k) {
    std::snprintf(linha, sizeof linha, "Frame=%d   JointI=%d   JointJ=%d   IsCurved=No", k + 1,
                  noDe(k), noDe(k) + 1);
    s.frames.push_back(linha);
    // The frame row names no section; this second row does, tied to it by the same frame number.
    std::snprintf(linha, sizeof linha, "Frame=%d   AnalSect=%s   DesignSect=%s", k + 1,
                  secoes[k % 2], secoes[k % 2]);
    s.atribuicoes.push_back(linha);
  }
  return s.texto();
}

void preparaArquivos() {
  g_pasta = std::filesystem::temp_directory_path() / ("kv-sap-bench-" + std::to_string(getpid()));
  // The settings have to lie in this subfolder, because main makes g_pasta the installation root.
  const auto sap = g_pasta / "importacao" / "sap";
  std::filesystem::create_directories(sap);
  // Known units and automatic boxes: the imports ask nothing.
  sap::grava(sap / "SapUnitAssoc.lst", "m 1000.0000\r\nKN 1000.0000\r\n");
  sap::grava(sap / "SapIn.cfg", "[Box]\r\nAUTO=1\r\nTIPO=2\r\n\r\n");
  g_arquivo[0] = sap::grava(g_pasta / "modelo.s2k", textoS2k()).wstring();
  g_arquivo[1] = sap::grava(g_pasta / "modelo.$2k", textoTabelas()).wstring();
}

std::size_t linhas(const std::wstring& arquivo) {
  std::ifstream f{std::filesystem::path(arquivo), std::ios::binary};
  std::size_t n = 0;
  std::string linha;
  while (std::getline(f, linha)) n += linha.size() + 1;
  return n;
}

// Counts all the entities of model space, whatever their class, so anything drawn besides the bars
// also fails the caller's check. Without a database or on a failed open it returns 0, which fails
// it too.
std::size_t barrasDoDesenho() {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  AcDbBlockTable* tabela = nullptr;
  if (db == nullptr || db->getBlockTable(tabela, AcDb::kForRead) != Acad::eOk) return 0;
  AcDbObjectId id;
  const bool ok = tabela->getAt(ACDB_MODEL_SPACE, id) == Acad::eOk;
  // Closed before ok is tested, so that the early return leaves no table open.
  tabela->close();
  AcDbBlockTableRecord* modelo = nullptr;
  if (!ok || acdbOpenObject(modelo, id, AcDb::kForRead) != Acad::eOk) return 0;
  AcDbBlockTableRecordIterator* it = nullptr;
  std::size_t n = 0;
  if (modelo->newIterator(it) == Acad::eOk) {
    for (; !it->done(); it->step()) ++n;
    // The iterator belongs to the caller and is freed while its block record is still open.
    delete it;
  }
  modelo->close();
  return n;
}

void BM_Importa(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  double segundos = 0;
  for (auto _ : state) {
    state.PauseTiming();
    acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
    // Only the keyword import asks for its file; the tabular one gets the path as an argument.
    // Both then take the insertion point, so the file has to be queued first.
    if (k == 0) kved::pushInput(L"{file " + g_arquivo[0] + L"}");
    kved::pushInput(L"0,0,0");
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    const int codigo = k == 0 ? ImportaSapTexto() : ImportaSapV8(g_arquivo[1].c_str());
    segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.PauseTiming();
    // The drawing is counted outside the timed part, and before closeAllDocuments takes it away.
    const std::size_t n = barrasDoDesenho();
    // Drops answers the import did not use, which the next iteration would otherwise read as its
    // own.
    kved::clearInput();
    kved::clearTranscript();
    acDocManager->closeAllDocuments();
    if (codigo != 0 || n != kBarras) {
      state.SkipWithError("not every frame was drawn");
      break;
    }
    state.ResumeTiming();
  }
  g_importa[k] = segundos / static_cast<double>(state.iterations());
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBarras,
                                                  benchmark::Counter::kIsRate);
}
// The argument is the index into g_arquivo, g_importa and g_leitura: 0 the keyword file, 1 the
// tables.
BENCHMARK(BM_Importa)->Arg(0)->Arg(1)->ArgNames({"tables"})->Unit(benchmark::kMillisecond);

void BM_PlainLineRead(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  double segundos = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(linhas(g_arquivo[k]));
    segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  g_leitura[k] = segundos / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlainLineRead)->Arg(0)->Arg(1)->ArgNames({"tables"})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("RUVADID2010") == nullptr) setenv("RUVADID2010", KV_BENCH_ROOT, 1);
  // The modules load while the variable still names the installation root; it is turned to g_pasta
  // only afterwards. A failure here leaves before any file is written, so there is nothing to
  // remove.
  for (const wchar_t* m : {L"KvObjects18", L"KvObject3d18"})
    if (!acrxDynamicLinker->loadModule(m, false)) return 1;
  preparaArquivos();
  // The unit list and the box settings are those of the benchmark's own root.
  SetEnvironmentVariableW(L"RUVADID2010", g_pasta.wstring().c_str());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const char* nomes[] = {"keyword file", "tabular export"};
  for (int k = 0; k < 2; ++k) {
    // Each format is reported on its own, and only when both its import and its plain read ran,
    // since the two means are divisors below.
    if (g_importa[k] <= 0 || g_leitura[k] <= 0) continue;
    std::printf(
        "%s: %d frames read and drawn in %.1f ms (%.0f frames/s), %.1f times a plain "
        "line-by-line read of the file (%.2f ms)\n",
        nomes[k], kBarras, g_importa[k] * 1000, kBarras / g_importa[k], g_importa[k] / g_leitura[k],
        g_leitura[k] * 1000);
  }
  acrxDynamicLinker->unloadAllModules();
  std::filesystem::remove_all(g_pasta);
  return 0;
}

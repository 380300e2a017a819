// The analysis models read and drawn: a ".kv3" model of 20,000 bars in each encoding (read into
// bars and appended to the drawing) and a plane file set of 5,000 bars (read and drawn as
// members and lines), each against a plain line-by-line read of the same files. The bars per
// second and the ratios are printed at the end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../tests/TarvoFixtures.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "db/AcDbDatabase.h"
#include "ed/AcApDocument.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "rx/AcRxDynamicLinker.h"
#include "zovozad18/import/KvImportaTarvo.h"
#include "zovozad18/settings/RezuvidCfg.h"

namespace {

constexpr int kBarrasKv3 = 20000;
constexpr int kBarrasPri = 5000;
const char* const kSecoes[] = {"TUBO 60 4", "[ 150 60 3", "L 50 3", "LLAM 50.8 4.76", "XYZ 1"};

std::filesystem::path g_pasta;
std::wstring g_kv3[2];  // text, binary
std::wstring g_pri;     // the base path
// Mean seconds per iteration, at index 0 for the text file, 1 for the binary one and 2 for the
// plane set. The benchmarks fill them and main reads them after the run; a zero left here marks a
// case that was not run.
double g_importa[3] = {}, g_leitura[3] = {};

// A grid of frames: every bar joins two points of a 100 x 100 x 3 lattice.
std::string modeloKv3(bool texto) {
  tarvo::Kv3Spec m;
  m.texto = texto;
  m.fimLinha = "\r\n";
  // x varies fastest, so a point's index is 10000 z + 100 y + x, from 0 to 29999.
  for (int z = 0; z < 3; ++z)
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) m.pontos.push_back({6000.0 * x, 5000.0 * y, 4000.0 * z});
  for (int k = 0; k < kBarrasKv3; ++k) {
    // The remainder keeps a + 1 within the 30,000 points. Consecutive indices are joined, so bar
    // 98 spans one step in x while bar 99 runs from the end of one row to the start of the next.
    const int a = k % 29999;
    m.barras.push_back({a, a + 1, k, kSecoes[k % 5], k % 4, 24});
  }
  return tarvo::kv3(m);
}

void preparaArquivos() {
  g_pasta =
      std::filesystem::temp_directory_path() / ("kv-import-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(g_pasta);
  const char* nomes[] = {"modelo-texto.kv3", "modelo-binario.kv3"};
  for (int k = 0; k < 2; ++k) {
    tarvo::grava(g_pasta / nomes[k], modeloKv3(k == 0));
    g_kv3[k] = (g_pasta / nomes[k]).wstring();
  }
  tarvo::PriSpec p;
  p.cfg = "Bench\r\nM\r\n";
  // One node more than there are bars, in a zigzag: the integer division moves x on at every
  // second node, so k = 2 gives (2, 0) and k = 3 gives (2, 1.5).
  for (int k = 0; k <= kBarrasPri; ++k) p.nos.push_back({2.0f * (k / 2), 1.5f * (k % 2)});
  for (int k = 0; k < kBarrasPri; ++k) {
    // Node numbers start at 1 here: the last bar, k = 4999, joins 5000 and 5001, the last of the
    // 5,001 nodes.
    p.con.push_back({static_cast<float>(k + 1), static_cast<float>(k + 2)});
    p.max.push_back(kSecoes[k % 5]);
    p.ori.push_back(1);
    p.tip.push_back(static_cast<float>(k % 5));
  }
  g_pri = tarvo::gravaPri(g_pasta / "trelica", p).wstring();
}

// Each timed import draws into a new database, so the drawing does not grow from one iteration to
// the next.
void abre() {
  acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
  TipoDesenho = 1;
}

// Clears the transcript too, so whatever a caller wants to find in it has to be looked up first.
void fecha() {
  kved::clearTranscript();
  acDocManager->closeAllDocuments();
}

// The plain read the import is measured against: every line of the files, nothing made of them.
std::size_t linhas(const std::vector<std::filesystem::path>& arquivos) {
  // getline drops the line feed, and the 1 puts it back in the sum. The sum is what the caller
  // hands to DoNotOptimize, so the reading cannot be optimised away.
  std::size_t n = 0;
  for (const auto& a : arquivos) {
    std::ifstream f(a, std::ios::binary);
    std::string linha;
    while (std::getline(f, linha)) n += linha.size() + 1;
  }
  return n;
}

std::vector<std::filesystem::path> arquivosPri() {
  std::vector<std::filesystem::path> out;
  for (int k = 0; k < PriLeitor::kPassos; ++k) {
    std::filesystem::path p = g_pri;
    p += std::filesystem::path(PriLeitor::Extensao(k));
    out.push_back(p);
  }
  return out;
}

void BM_Kv3(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  double segundos = 0;
  for (auto _ : state) {
    state.PauseTiming();
    abre();
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    KvObject3dArray barras;
    const int n = readKvObjects3dFromFileKv3(g_kv3[k].c_str(), barras);
    // An appended bar belongs to the database and is only closed; one that was refused still
    // belongs to this loop, which deletes it.
    for (INT_PTR i = 0; i < barras.GetSize(); ++i) {
      AcDbObjectId id;
      if (append(barras[i], id))
        barras[i]->close();
      else
        delete barras[i];
    }
    segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.PauseTiming();
    fecha();
    if (n != kBarrasKv3) {
      state.SkipWithError("not every bar was read");
      break;
    }
    state.ResumeTiming();
  }
  g_importa[k] = segundos / static_cast<double>(state.iterations());
  state.counters["bars/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kBarrasKv3, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Kv3)->Arg(0)->Arg(1)->ArgNames({"binary"})->Unit(benchmark::kMillisecond);

void BM_Pri(benchmark::State& state) {
  double segundos = 0;
  for (auto _ : state) {
    state.PauseTiming();
    abre();
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    const int rc = ImportaPri(g_pri.c_str());
    segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.PauseTiming();
    // Read before fecha(), which clears the transcript. The return code does not decide alone:
    // this message in the transcript also fails the run.
    const bool alerta = kved::transcript().find(L"Nao consigo") != std::wstring::npos;
    fecha();
    if (rc != RTNORM || alerta) {
      state.SkipWithError("the file set was not read");
      break;
    }
    state.ResumeTiming();
  }
  g_importa[2] = segundos / static_cast<double>(state.iterations());
  state.counters["bars/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kBarrasPri, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Pri)->Unit(benchmark::kMillisecond);

void BM_PlainLineRead(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  // Built before the loop, so making the paths is not timed. Index 2 takes every file of the plane
  // set, to match what ImportaPri is given.
  const std::vector<std::filesystem::path> arquivos =
      k < 2 ? std::vector<std::filesystem::path>{g_kv3[k]} : arquivosPri();
  double segundos = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(linhas(arquivos));
    segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  g_leitura[k] = segundos / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlainLineRead)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgNames({"file"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("RUVADID2010") == nullptr) setenv("RUVADID2010", KV_BENCH_ROOT, 1);
  // A module that fails to load ends the program before any file is written, so nothing is left to
  // remove.
  for (const wchar_t* m : {L"KvObjects18", L"KvObject3d18"})
    if (!acrxDynamicLinker->loadModule(m, false)) return 1;
  preparaArquivos();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const char* nomes[] = {".kv3 text", ".kv3 binary", "PRI set"};
  const int barras[] = {kBarrasKv3, kBarrasKv3, kBarrasPri};
  for (int k = 0; k < 3; ++k) {
    // A case left out by a benchmark filter has zero seconds; skipping it also avoids a division
    // by zero.
    if (g_importa[k] <= 0 || g_leitura[k] <= 0) continue;
    std::printf(
        "%s: %d bars read and drawn in %.1f ms (%.0f bars/s), %.1f times a plain "
        "line-by-line read of its files (%.2f ms)\n",
        nomes[k], barras[k], g_importa[k] * 1000, barras[k] / g_importa[k],
        g_importa[k] / g_leitura[k], g_leitura[k] * 1000);
  }
  acrxDynamicLinker->unloadAllModules();
  std::filesystem::remove_all(g_pasta);
  return 0;
}

// The CYPE report import as the user runs it (the two files chosen, the parameters dialog
// accepted, the completion left with Esc) on a report of 10,000 bars with a profile table of
// 2,000 lines, against a plain line-by-line read of both files. The bars per second and the
// ratio are printed at the end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../tests/MemoriaFixtures.h"
#include "db/AcDbDatabase.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/Transcript.h"
#include "rx/AcRxDynamicLinker.h"
#include "zovozad18/import/KvCypeLeitor.h"

namespace {

constexpr int kBarras = 10000;
constexpr int kLinhasTabela = 2000;
// Series the shipped association file lists, so that no bar asks for one.
const char* const kSeries[] = {"IPE", "HEA", "W", "UPN", "RHS"};

std::filesystem::path g_pasta;
std::wstring g_relatorio, g_tabela;
// Mean wall-clock seconds per iteration, set by the two benchmarks and read by main for the
// closing line; zero means that benchmark did not run.
double g_importa = 0, g_leitura = 0;

// The series changes with each k and the size grows by 10 after five of them, so the names for k
// below kLinhasTabela are all distinct: k = 7 gives s = 2 and 100 + 10 * 1, "W 110".
std::string secao(int k) {
  const int s = k % 5;
  return std::string(kSeries[s]) + " " + std::to_string(100 + 10 * (k / 5));
}

// A plane lattice of 101 x 50 nodes 2 m apart in x and z (metres); bars along its rows and
// columns, of sections spread over the whole table.
void preparaArquivos() {
  g_pasta = std::filesystem::temp_directory_path() / ("kv-cype-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(g_pasta);
  memoria::CypeSpec m;
  const int colunas = 101, linhas = 50;
  for (int j = 0; j < linhas; ++j)
    for (int i = 0; i < colunas; ++i) m.nos.push_back({j * colunas + i + 1, {2.0 * i, 0, 2.0 * j}});
  for (int k = 0; k < kBarras; ++k) {
    // Two bars in a row share a start node. The modulo 101 * 49 = 4949 keeps starts off the last
    // row, so no + colunas never passes node 5050; from k = 9898 the starts begin again at node 1.
    const int no = k / 2 % (colunas * (linhas - 1)) + 1;
    // Even k goes along the row, odd k up the column: from node 1, k = 0 ends at 2 and k = 1 at
    // 102. The last node of a row has no next one, so there both go up.
    const int outro = k % 2 == 0 && no % colunas != 0 ? no + 1 : no + colunas;
    // 7 and 2000 share no factor, so the bars jump about the table and use each of its sections
    // five times.
    m.barras.push_back({no, outro, secao(k * 7 % kLinhasTabela)});
  }
  std::vector<std::string> tabela;
  for (int k = 0; k < kLinhasTabela; ++k) {
    // Must stay the size rule of secao, or the height column would disagree with the name: k = 7
    // gives |W 110|W|110|55|6.3|9.5|22|.
    const int h = 100 + 10 * (k / 5);
    tabela.push_back("|" + secao(k) + "|" + kSeries[k % 5] + "|" + std::to_string(h) + "|" +
                     std::to_string(h / 2) + "|6.3|9.5|" + std::to_string(h / 5) + "|");
  }
  memoria::grava(g_pasta / "relatorio.txt", memoria::cype(m));
  memoria::grava(g_pasta / "perfis.txt", memoria::tabelaCype(tabela));
  g_relatorio = (g_pasta / "relatorio.txt").wstring();
  g_tabela = (g_pasta / "perfis.txt").wstring();
}

// Adds back the line feed that getline drops; the sum also gives the caller a result to keep, so
// the read cannot be optimised away.
std::size_t linhas(const std::vector<std::filesystem::path>& arquivos) {
  std::size_t n = 0;
  for (const auto& a : arquivos) {
    std::ifstream f(a, std::ios::binary);
    std::string linha;
    while (std::getline(f, linha)) n += linha.size() + 1;
  }
  return n;
}

void BM_CypeImport(benchmark::State& state) {
  double segundos = 0;
  for (auto _ : state) {
    state.PauseTiming();
    acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
    kved::clearTranscript();
    // The import takes its answers from this queue, so their order is the order of its questions:
    // report, parameters, profile table.
    for (const std::wstring& l : {L"{file " + g_relatorio + L"}", std::wstring(L"{dialog ok}"),
                                  L"{file " + g_tabela + L"}"})
      kved::pushInput(l);
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    ListaNosModelo nos;
    ListaBarrasModelo barras;
    const int desenhou = LeMemoriaCype(nos, barras);
    segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.PauseTiming();
    // Has to come before the transcript is cleared: a refusal shows only as text there, or as a
    // bar count other than kBarras.
    const bool falhou =
        kved::transcript().find(L"Não foi") != std::wstring::npos || barras.GetCount() != kBarras;
    kved::clearTranscript();
    acDocManager->closeAllDocuments();
    if (!desenhou || falhou) {
      state.SkipWithError("the report was not imported whole");
      break;
    }
    state.ResumeTiming();
  }
  // The library may call this function several times with different iteration counts; the last
  // call's mean stays.
  g_importa = segundos / static_cast<double>(state.iterations());
  // The library divides this by its own CPU time, while the closing line uses the wall clock, so
  // the two rates can differ.
  state.counters["bars/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBarras,
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CypeImport)->Unit(benchmark::kMillisecond);

void BM_PlainLineRead(benchmark::State& state) {
  const std::vector<std::filesystem::path> arquivos = {g_relatorio, g_tabela};
  double segundos = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(linhas(arquivos));
    segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  g_leitura = segundos / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlainLineRead)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("RUVADID2010") == nullptr) setenv("RUVADID2010", KV_BENCH_ROOT, 1);
  for (const wchar_t* m : {L"KvObjects18", L"zovozad18"})
    if (!acrxDynamicLinker->loadModule(m, false)) return 1;
  preparaArquivos();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // A benchmark left out by a command-line filter leaves its mean at zero, which would otherwise
  // be a divisor here.
  if (g_importa > 0 && g_leitura > 0)
    std::printf(
        "CYPE report: %d bars and a %d-line profile table imported in %.1f ms (%.0f bars/s), "
        "%.1f times a plain line-by-line read of both files (%.2f ms)\n",
        kBarras, kLinhasTabela, g_importa * 1000, kBarras / g_importa, g_importa / g_leitura,
        g_leitura * 1000);
  acrxDynamicLinker->unloadAllModules();
  std::filesystem::remove_all(g_pasta);
  return 0;
}

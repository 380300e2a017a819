// The block library's description at size: BLOCKS.DSC of 1,000 to 8,000 groups of two
// entries read, with the growth per doubling (a file read once grows 2.0).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Navegador18/KvBlocos.h"
#include "core/bench/DoublingReport.h"
#include "win/Codepage.h"

namespace {

void ReadGroups(benchmark::State& state) {
  const std::string path = std::filesystem::temp_directory_path().string() + "/kv_blocos_bench_" +
                           std::to_string(::getpid()) + ".dsc";
  // Names of one width at every size, so that a doubling of the groups doubles the bytes.
  const auto name = [](long g) {
    char text[24];
    std::snprintf(text, sizeof text, "G%06ld", g);
    return std::string(text);
  };
  std::string text = "[Groups]\r\n";
  for (long g = 0; g < state.range(0); ++g) text.append(name(g)).append("\r\n");
  text += "\r\n";
  for (long g = 0; g < state.range(0); ++g) {
    text.append("[").append(name(g)).append("]\r\n");
    for (int e = 0; e < 2; ++e)
      text += "%RUVADID2010%\\blocos\\\r\nb" + std::to_string(e) + ".dwg\r\nBloco " +
              std::to_string(e) + "\r\n%RUVADID2010%\\blocos\\b.sld\r\n";
    text += "\r\n";
  }
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  const std::wstring file = kvwin::fromUtf8(path);
  // Once untimed first, on fresh pages; what was read is freed untimed, as freeing is not
  // reading (its pass over every block handed back steps where the blocks outgrow the cache).
  bool ok = false;
  KvLiberarBlocos(KvLerBlocos(file.c_str(), ok));
  // The browser reads the file when it opens, with the caches holding other work. Each read
  // starts so, untimed: read again at once, the smallest size (1.7 MB of text, lines and
  // entries at 1,000 groups) would run from the processor's own 2 MB cache and the larger ones
  // from memory, and the first doubling would time the cache.
  for (auto _ : state) {
    GrupoBlocos* grupos = KvLerBlocos(file.c_str(), ok);
    benchmark::DoNotOptimize(KvContarGrupos(grupos));
    state.PauseTiming();
    KvLiberarBlocos(grupos);
    kvbench::coldCaches(path);
    state.ResumeTiming();
  }
  std::remove(path.c_str());
}
BENCHMARK(ReadGroups)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::printf("Block library description: BLOCKS.DSC read, by its number of groups\n");
  const int status = kvbench::runDoublings(argc, argv);
  return status;
}

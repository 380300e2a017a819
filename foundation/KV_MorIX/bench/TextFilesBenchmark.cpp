// The suite's text files at size: one long line read, a settings section of many variables
// loaded, a section of one record duplicated many times loaded, a settings file of many lines
// rewritten, a favourites list file read, and a list filled entry by entry. Each at
// four sizes, with the growth per doubling (linear work grows 2.0). Every size is timed on
// memory the process already holds: see timed() and main.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "KV_MorIX/KvConfigSection.h"
#include "KV_MorIX/KvGerenciadorFavoritos.h"
#include "KV_MorIX/KvString.h"
#include "KV_MorIX/KvTextUtils.h"
#include "core/bench/DoublingReport.h"
#include "win/Codepage.h"

namespace {

std::string folder() {
  static const std::string dir = [] {
    std::string d = std::filesystem::temp_directory_path().string() + "/kv_textfiles_bench_" +
                    std::to_string(::getpid());
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

std::wstring wide(const std::string& path) { return kvwin::fromUtf8(path); }

void write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A file a benchmark reads, one per size, written at its first call only: the library calls
// a benchmark again for every trial of an iteration count.
bool once(const std::string& path) {
  static std::set<std::string> written;
  return written.insert(path).second;
}

// The library's first trial is one iteration, kept when it runs long enough: at the largest
// sizes that was the one run on fresh pages (mapped as they are first touched, here dearer
// than the work on them), which the smaller sizes, timed over many runs, never showed. The
// work runs once untimed first.
//
// The work answers what it read, freed untimed: freeing a section of 200,000 variables hands
// 400,000 small blocks back, which the allocator then merges in one more pass over them all,
// and that pass, not the reading, stepped at the size where the blocks outgrow the cache.
//
// A file read is timed as when it is opened: with the caches holding none of its data (see
// coldCaches), neither the heap's blocks nor the file's pages. The flush costs more than a
// small read, so such a benchmark runs a few reads a repetition.
template <typename Read>
void timed(benchmark::State& state, Read read, bool cold = false, const std::string& file = {}) {
  read();
  for (auto _ : state) {
    auto held = read();
    state.PauseTiming();
    held.reset();
    if (cold) kvbench::coldCaches(file);
    state.ResumeTiming();
  }
}

// One line of the given megabytes, read whole.
void LongLine(benchmark::State& state) {
  const std::size_t size = static_cast<std::size_t>(state.range(0)) << 20;
  const std::string path = folder() + "/line" + std::to_string(state.range(0)) + ".txt";
  if (once(path)) write(path, std::string(size, 'x') + "\r\n");
  timed(
      state,
      [&] {
        auto lines = std::make_unique<KvStringList>();
        KvLeLinhasTexto(wide(path).c_str(), *lines, static_cast<unsigned long>(size), nullptr);
        benchmark::DoNotOptimize(lines->length());
        return lines;
      },
      true, path);
  state.counters["MB"] = static_cast<double>(state.range(0));
}
BENCHMARK(LongLine)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Iterations(24)->Unit(benchmark::kMillisecond);

// The number written in seven digits at every size, so that a doubling of the lines doubles
// the bytes read (unpadded, the larger sizes' lines would be longer).
std::string padded(long i) {
  char text[24];
  std::snprintf(text, sizeof text, "%07ld", i);
  return text;
}

std::string settings(long lines) {
  std::string text = "[Antes]\r\nx=1\r\n\r\n[Sec]\r\n";
  for (long i = 0; i < lines; ++i)
    text.append("k").append(padded(i)).append("=").append(padded(i)).append("\r\n");
  return text + "\r\n[Depois]\r\ny=2\r\n";
}

// The named section of the file loaded, as when the file is opened.
void loadSection(benchmark::State& state, const wchar_t* name, const std::string& path) {
  timed(
      state,
      [&] {
        auto section = std::make_unique<KvConfigSection>(name);
        section->Load(wide(path).c_str());
        benchmark::DoNotOptimize(section->length());
        return section;
      },
      true, path);
}

// A section of that many variables loaded.
void SettingsLoad(benchmark::State& state) {
  const std::string path = folder() + "/load" + std::to_string(state.range(0)) + ".ini";
  if (once(path)) write(path, settings(state.range(0)));
  loadSection(state, L"Sec", path);
}
BENCHMARK(SettingsLoad)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Iterations(24)
    ->Unit(benchmark::kMillisecond);

// A file of that many lines with one section rewritten in it.
void SettingsRewrite(benchmark::State& state) {
  const std::string path = folder() + "/rewrite.ini";
  const std::string text = settings(state.range(0));
  KvConfigSection section(L"Depois");
  section.setVar(L"y", L"3");
  write(path, text);
  section.OverWrite(wide(path).c_str());
  for (auto _ : state) {
    state.PauseTiming();
    write(path, text);
    state.ResumeTiming();
    benchmark::DoNotOptimize(section.OverWrite(wide(path).c_str()));
  }
}
BENCHMARK(SettingsRewrite)
    ->Arg(83000)
    ->Arg(166000)
    ->Arg(332000)
    ->Arg(664000)
    ->Unit(benchmark::kMillisecond);

// A section whose record of 51 variables (a bill-of-materials layout's) is there that many
// times over, loaded: every copy replaces the one before.
void DuplicatedRecords(benchmark::State& state) {
  const std::string path = folder() + "/layout" + std::to_string(state.range(0)) + ".cfg";
  std::string record;
  for (int i = 0; i <= 0x32; ++i)
    record += "DefDataPref." + std::to_string(i) + "=" + std::to_string(i * 7) + "\r\n";
  std::string text = "[KvConfigListaMat]\r\n";
  for (long i = 0; i < state.range(0); ++i) text += record;
  if (once(path)) write(path, text + "\r\n");
  loadSection(state, L"KvConfigListaMat", path);
}
BENCHMARK(DuplicatedRecords)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);

// A favourites list file of that many entries read, and its entries looked up one by one.
void FavouritesLoad(benchmark::State& state) {
  const std::string root = folder() + "/favoritos" + std::to_string(state.range(0));
  if (once(root)) {
    std::filesystem::create_directories(root + "/Perfis/Listas");
    std::string text;
    for (long i = 0; i < state.range(0); ++i)
      text.append("1").append(padded(i)).append("\t50\t3\r\n");
    write(root + "/Perfis/Listas/pu.lst", text);
  }
  timed(
      state,
      [&] {
        auto favoritos = std::make_unique<KvGerenciadorFavoritos>();
        favoritos->SetarCaminho(wide(root).c_str(), 0);
        favoritos->SetarTipoDePerfil(1, 1, 0);
        KvString entry;
        for (int i = 0; i < favoritos->NumLinhas(); ++i) favoritos->ValorItem(i, entry);
        benchmark::DoNotOptimize(entry.length());
        return favoritos;
      },
      true, root + "/Perfis/Listas/pu.lst");
}
BENCHMARK(FavouritesLoad)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(200000)
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);

// A pointer list filled one entry at a time with the default step of 8, as the readers fill
// theirs: the array's growth alone, without the strings' own allocations. The sizes lie past
// the processors' caches (64 to 512 MB of pointers): the list's work is writing them, and
// sizes on either side of a cache's size would time the cache (a step of 2.4 per doubling
// between 16 and 64 MB on a machine of shared caches, where sizes beyond grow 1.9 to 2.06).
// Each run starts cold too: run again at once, the smallest size's array (64 MB) was now and
// then still in the 480 MB cache shared with other machines, and that size's fastest run was
// a seventh under its median (a growth of 2.27 to the next size, whose medians grew 2.05).
void ListAppend(benchmark::State& state) {
  static int entry = 0;
  timed(
      state,
      [&] {
        auto list = std::make_unique<KvVoidPtrList>();
        for (long i = 0; i < state.range(0); ++i) list->append(&entry);
        benchmark::DoNotOptimize(list->length());
        return list;
      },
      true);
}
BENCHMARK(ListAppend)
    ->Arg(8000000)
    ->Arg(16000000)
    ->Arg(32000000)
    ->Arg(64000000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::printf(
      "Text files of the suite: a long line read, a settings section loaded, a record "
      "duplicated, a settings file rewritten, a favourites list read, a pointer list filled\n");
  const int status = kvbench::runDoublings(argc, argv);
  std::error_code ignored;
  std::filesystem::remove_all(folder(), ignored);
  return status;
}

// DCL speed: dialogs of 10,000 tiles read, and dialogs opened and played with three actions.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dcl/AdsDcl.h"
#include "dcl/DclModel.h"
#include "ed/CommandLine.h"
#include "ed/DialogStack.h"
#include "ed/Transcript.h"
#include "win/Codepage.h"
#include "win/TextFiles.h"

namespace {

// A dialog of rows of edits, toggles, buttons and lists: tiles in all, with the containers.
// The name and keys carry a tag, so that each file of a set is a dialog of its own.
std::string bigDialog(int tiles, const std::string& tag = "") {
  std::string s =
      "kv_edit : edit_box { edit_width = 8; }\nbig : dialog { label = \"Big " + tag + "\";\n";
  // The running number goes into each key, so with an empty tag the first row takes 0 and its
  // tiles become e1, t2 and l3. OpenAndPlay relies on those three keys.
  int n = 0;
  for (int row = 0; n < tiles - 4; ++row) {
    s += " : row {\n";
    ++n;
    // A row holds up to nine tiles, and the shared limit can cut the last one short. With 40 tiles
    // both loops stop once n reaches 36.
    for (int k = 0; k < 9 && n < tiles - 4; ++k, ++n) {
      std::string key = tag + std::to_string(n);
      switch (k % 3) {
        case 0:
          s += "  : kv_edit { key = \"e" + key + "\"; label = \"E" + key + "\"; }\n";
          break;
        case 1:
          s += "  : toggle { key = \"t" + key + "\"; label = \"T\"; }\n";
          break;
        default:
          s += "  : list_box { key = \"l" + key + "\"; height = 3; }\n";
      }
    }
    s += " }\n";
  }
  s += " ok_cancel;\n}\n";
  return s;
}

std::string benchFolder() {
  // The process id in the folder name keeps two runs at the same time from writing and removing
  // each other's files.
  std::string dir = std::filesystem::temp_directory_path().string() + "/kv_dcl_bench_" +
                    std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  return dir;
}

// 200 dialogs of 10,000 tiles, each its own file: read, its dialog made (every tile), let go.
void LoadDialogs(benchmark::State& state) {
  constexpr int kDialogs = 200, kTiles = 10000;
  // The files are written before the timed loop, so the measurement covers reading, building and
  // releasing but not writing them.
  const std::string dir = benchFolder();
  std::vector<std::wstring> files;
  for (int k = 0; k < kDialogs; ++k) {
    const std::string path = dir + "/big" + std::to_string(k) + ".dcl";
    kvwin::writeFileAtomic(path, bigDialog(kTiles, "d" + std::to_string(k) + "_"));
    files.push_back(kvwin::fromUtf8(path));
  }
  std::size_t next = 0;
  for (auto _ : state) {
    int id = -1;
    ads_hdlg h = nullptr;
    // The index wraps round, so more iterations than files would start over at the first. If
    // loading fails, || skips ads_new_dialog.
    if (ads_load_dialog(files[next++ % files.size()].c_str(), &id) != RTNORM ||
        ads_new_dialog(L"big", id, NULLCB, &h) != RTNORM)
      state.SkipWithError("not loaded");
    // The dialog was never started, so unloading its file is what frees it. Without this call
    // tiles would pile up from one iteration to the next.
    ads_unload_dialog(id);
  }
  std::filesystem::remove_all(dir);
  state.counters["dialogs/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["tiles/s"] =
      benchmark::Counter(static_cast<double>(kTiles) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
// The iteration count equals the number of files, so each file is read once.
BENCHMARK(LoadDialogs)->Iterations(200)->Unit(benchmark::kMillisecond);

int gSeen = 0;
void count(ads_callback_packet*) { ++gSeen; }

void OpenAndPlay(benchmark::State& state) {
  const std::string path = benchFolder() + "/small.dcl";
  kvwin::writeFileAtomic(path, bigDialog(40));
  int id = -1;
  ads_load_dialog(kvwin::fromUtf8(path).c_str(), &id);
  for (auto _ : state) {
    ads_hdlg h = nullptr;
    // NULLCB leaves the dialog without a default callback. Just e1 and t2 get actions, which is
    // why gSeen grows by two per opening although three actions are played.
    ads_new_dialog(L"big", id, NULLCB, &h);
    ads_action_tile(h, L"e1", count);
    ads_action_tile(h, L"t2", count);
    ads_start_list(h, L"l3", LIST_NEW, 0);
    ads_add_list(L"W 200");
    ads_add_list(L"W 250");
    ads_end_list();
    // The input must be queued before ads_start_dialog, which plays the dialog to its end before
    // it returns.
    kved::pushInput(L"{dialog set e1 Viga 1}");
    kved::pushInput(L"{dialog press t2}");
    kved::pushInput(L"{dialog ok}");
    int status = 0;
    ads_start_dialog(h, &status);
    // Emptying the transcript on each pass stops it from growing with the iterations and weighing
    // on later ones.
    kved::clearTranscript();
  }
  ads_unload_dialog(id);
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
  // Each opening's edit and toggle ran their callbacks.
  if (gSeen != 2 * static_cast<int>(state.iterations())) state.SkipWithError("actions not played");
  state.counters["openings/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["actions/s"] = benchmark::Counter(3.0 * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(OpenAndPlay)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

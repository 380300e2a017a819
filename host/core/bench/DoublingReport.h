#pragma once
// A console report for benchmarks run at several sizes (one argument, e.g. "BM_Walk/12500"):
// at the end it prints, for each benchmark, the growth of the time, and of the counters
// named, per doubling of the size from each size to the next. Linear work grows 2.0 per
// doubling, quadratic 4.0. A "goal" line per benchmark then gives its largest growth, for
// scripts/bench's table.
// A benchmark repeated (Repetitions) is timed by its fastest run, with the growth of the
// medians beside it: on a machine shared with other work, a run is slowed by the others'
// use of the memory and the caches, never sped up, so the fastest is the one nearest the
// code's own time. Its single runs are not printed; the aggregates are. runDoublings repeats
// every benchmark ten times unless told otherwise, the runs of all sizes interleaved.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "win/Memory.h"

namespace kvbench {

class DoublingReporter : public benchmark::ConsoleReporter {
 public:
  explicit DoublingReporter(std::vector<std::string> counters = {})
      : m_counters(std::move(counters)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    // The single runs of a repeated benchmark come first, the aggregates after them.
    if (!runs.empty() && runs.front().aggregate_name.empty() && runs.front().repetitions > 1) {
      for (const Run& run : runs) {
        if (run.error_occurred) continue;
        double& fastest = m_fastest[run.run_name.str()];
        const double time = run.GetAdjustedRealTime();
        if (fastest <= 0 || time < fastest) fastest = time;
      }
      return;
    }
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      if (run.aggregate_name.empty() ? run.repetitions > 1 : run.aggregate_name != "median")
        continue;
      // The size is the last part of the name that is a plain number ("/iterations:1" and
      // the like are not); the name without the aggregate's suffix ("_median").
      const std::string name = run.run_name.str();
      std::string family;
      double size = 0;
      for (size_t from = 0; from <= name.size();) {
        const size_t slash = std::min(name.find('/', from), name.size());
        const std::string part = name.substr(from, slash - from);
        char* end = nullptr;
        const double value = std::strtod(part.c_str(), &end);
        if (from > 0 && !part.empty() && *end == 0 && value > 0) {
          size = value;
          family = name.substr(0, from - 1);
        }
        from = slash + 1;
      }
      if (size <= 0) continue;
      const auto fastest = m_fastest.find(name);
      const double median = run.GetAdjustedRealTime();
      Point now{fastest != m_fastest.end() ? fastest->second : median, median, {}};
      for (const std::string& c : m_counters) {
        const auto it = run.counters.find(c);
        if (it != run.counters.end()) now.counters[c] = it->second.value;
      }
      m_points[family][size] = now;
    }
  }

  // The growth of each family from size to size, the sizes in order whatever order they ran
  // in; then, for scripts/bench's table, each family's largest growth against the goal.
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::map<std::string, std::map<std::string, double>> worst;
    for (const auto& [family, points] : m_points) {
      if (points.size() < 2) continue;
      std::fprintf(stdout, "%s\n", family.c_str());
      for (auto was = points.begin(), now = std::next(was); now != points.end(); was = now++) {
        const double doublings = std::log2(now->first / was->first);
        const Point& a = was->second;
        const Point& b = now->second;
        std::string line = "  growth per doubling from " + number(was->first) + " to " +
                           number(now->first) + ": time " + ratio(b.time / a.time, doublings);
        if (b.median != b.time && a.median > 0)
          line += " (fastest runs; medians " + ratio(b.median / a.median, doublings) + ")";
        keep(worst[family]["time"], b.time / a.time, doublings);
        for (const auto& [c, value] : b.counters) {
          const auto w = a.counters.find(c);
          if (w == a.counters.end() || w->second <= 0) continue;
          line += ", " + c + " " + ratio(value / w->second, doublings);
          keep(worst[family][c], value / w->second, doublings);
        }
        std::fprintf(stdout, "%s\n", line.c_str());
      }
    }
    for (const auto& [family, growths] : worst) {
      std::string line = "goal growth per doubling of " + family + ":";
      bool missed = false;
      for (const auto& [what, g] : growths) {
        char text[64];
        std::snprintf(text, sizeof text, " %s %.2f", what.c_str(), g);
        line += text;
        missed = missed || g > kGoal;
      }
      std::fprintf(stdout, "%s (goal at most %.1f%s)\n", line.c_str(), kGoal,
                   missed ? ", missed" : "");
    }
    std::fflush(stdout);
  }

 private:
  struct Point {
    double time = 0;    // of the fastest run, or of the only one
    double median = 0;  // of the median run
    std::map<std::string, double> counters;
  };
  static std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", v);
    return text;
  }
  static std::string ratio(double r, double doublings) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", doublings > 0 ? std::pow(r, 1.0 / doublings) : r);
    return text;
  }

  static constexpr double kGoal = 2.2;
  static void keep(double& kept, double r, double doublings) {
    kept = std::max(kept, doublings > 0 ? std::pow(r, 1.0 / doublings) : r);
  }

  std::vector<std::string> m_counters;
  std::map<std::string, double> m_fastest;
  std::map<std::string, std::map<double, Point>> m_points;
};

// Data passed through the caches between a benchmark's runs, untimed: each run then starts
// as work after other work does, on caches that hold none of its data. Run again at once, a
// size whose data fits the caches that the machine's processors share would run from them
// and a larger one from memory, and the doubling between them would time the caches.
// Its data is mapped apart from the heap, which it would otherwise share with the work.
// KV_BENCH_NO_OTHER_WORK in the environment leaves it out (scripts/bench-instructions counts
// the work's own instructions).
class OtherWork {
 public:
  explicit OtherWork(std::size_t bytes)
      : m_size(std::getenv("KV_BENCH_NO_OTHER_WORK") ? 0 : bytes) {
    if (m_size == 0) return;
    void* data = mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data != MAP_FAILED) m_data = static_cast<char*>(data);
  }
  ~OtherWork() {
    if (m_data) munmap(m_data, m_size);
  }
  OtherWork(const OtherWork&) = delete;
  OtherWork& operator=(const OtherWork&) = delete;
  void run() {
    if (!m_data) return;
    for (std::size_t i = 0; i < m_size; i += 64) m_data[i] = static_cast<char>(m_data[i] + 1);
    benchmark::ClobberMemory();
  }

 private:
  std::size_t m_size;
  char* m_data = nullptr;
};

// Runs the benchmarks the arguments name with a DoublingReporter of those counters, each
// benchmark ten times of a quarter of a second unless the arguments give
// --benchmark_repetitions (a run of a few milliseconds on a shared machine is off by a tenth
// now and then, and the growth of one size to the next by twice that). The runs of all
// benchmarks and sizes are interleaved in a random order unless the arguments say otherwise:
// run one size after the other, a spell of the neighbours' work slowed every run of one size
// and none of the next, so that none of that size's runs was near the code's own time.
//
// Freed memory stays in the process and large blocks come from the heap too, so that every
// size runs on pages already touched: the allocator would map blocks over 32 MB afresh and
// hand a large free top of the heap back at every run, and the first touch of a page costs
// the kernel more than the work on it (up to 50 us a page here), more so the more pages the
// process holds. The largest sizes would measure the kernel, the others the code.
inline int runDoublings(int argc, char** argv, std::vector<std::string> counters = {}) {
  kvwin::prepareHeap();  // as kvhost starts
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
  bool repeated = false, timed = false, ordered = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    repeated = repeated || arg.rfind("--benchmark_repetitions", 0) == 0;
    timed = timed || arg.rfind("--benchmark_min_time", 0) == 0;
    ordered = ordered || arg.rfind("--benchmark_enable_random_interleaving", 0) == 0;
  }
  static char repetitions[] = "--benchmark_repetitions=10";
  static char minTime[] = "--benchmark_min_time=0.25";
  static char interleaved[] = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> args(static_cast<size_t>(argc) + 4, nullptr);
  size_t n = 0;
  args[n++] = argv[0];
  if (!repeated) args[n++] = repetitions;
  if (!repeated && !timed) args[n++] = minTime;
  if (!ordered) args[n++] = interleaved;
  for (int i = 1; i < argc; ++i) args[n++] = argv[i];
  int count = static_cast<int>(n);
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  DoublingReporter report(std::move(counters));
  benchmark::RunSpecifiedBenchmarks(&report);
  benchmark::Shutdown();
  return 0;
}

}  // namespace kvbench

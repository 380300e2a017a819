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
// every benchmark twenty times unless told otherwise, the runs of all sizes interleaved.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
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

// Takes what the heap holds and what a file holds out of the caches of every level, untimed: a run
// then starts as a file read when the file is opened after other work, on caches that hold none of
// its data. Run again at once, a size whose data fits the caches that the machine's processors
// share would run from them and a larger one from memory, and the doubling between them would time
// the caches. Passing other data through the caches instead (256 MB of it) left some of the work's
// data in the shared cache, which other machines use too (480 MB of it where that was measured):
// more of a small size's than of a large one's, and how much hung on their work. Only the heap's
// pages in memory are flushed: a flush of one never touched maps it. KV_BENCH_WARM_CACHES in the
// environment leaves the caches as they are (scripts/bench-instructions counts the work's own
// instructions, under a tool that knows no flush).
namespace detail {

#if defined(__x86_64__)
__attribute__((target("clflushopt"))) inline void flushLinesOpt(const char* from, const char* to) {
  for (const char* line = from; line < to; line += 64) _mm_clflushopt(const_cast<char*>(line));
  _mm_sfence();
}
inline void flushLines(const char* from, const char* to) {
  static const bool opt = __builtin_cpu_supports("clflushopt");
  if (opt) return flushLinesOpt(from, to);
  for (const char* line = from; line < to; line += 64) _mm_clflush(line);
  _mm_mfence();
}
#else
inline void flushLines(const char*, const char*) {}
#endif

// The pages of [begin, end) that are in memory, flushed.
inline void flushResident(const char* begin, const char* end) {
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(begin) & ~(page - 1);
  const std::size_t length = reinterpret_cast<std::uintptr_t>(end) - start;
  std::vector<unsigned char> resident((length + page - 1) / page);
  if (mincore(reinterpret_cast<void*>(start), length, resident.data()) != 0) return;
  for (std::size_t i = 0; i < resident.size(); ++i) {
    if (!(resident[i] & 1)) continue;
    const char* at = reinterpret_cast<const char*>(start + i * page);
    flushLines(std::max(at, begin), std::min(at + page, end));
  }
}

}  // namespace detail

inline void coldCaches(const std::string& file = {}) {
  static const bool warm = std::getenv("KV_BENCH_WARM_CACHES") != nullptr;
  if (warm) return;
  // The heap is one region, its end the program break (runDoublings keeps large blocks in it).
  const char* end = static_cast<const char*>(sbrk(0));
  detail::flushResident(end - mallinfo2().arena, end);
  if (file.empty()) return;
  const int fd = open(file.c_str(), O_RDONLY);
  if (fd < 0) return;
  struct stat info {};
  if (fstat(fd, &info) == 0 && info.st_size > 0) {
    const auto size = static_cast<std::size_t>(info.st_size);
    void* pages = mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    if (pages != MAP_FAILED) {
      const char* from = static_cast<const char*>(pages);
      detail::flushLines(from, from + size);
      munmap(pages, size);
    }
  }
  close(fd);
}

// Runs the benchmarks the arguments name with a DoublingReporter of those counters, each benchmark
// twenty times of an eighth of a second unless the arguments give --benchmark_repetitions (a run of
// a few milliseconds on a shared machine is off by a tenth now and then, and the growth of one size
// to the next by twice that). Of ten runs, now and then none of one size's fell in a quiet spell of
// the machine, and the largest growth of a round went past 2.2 at that size alone; more, shorter
// runs make such a size rarer. The runs of all benchmarks and sizes are interleaved in a random
// order unless the arguments say otherwise: run one size after the other, a spell of the
// neighbours' work slowed every run of one size and none of the next, so that none of that size's
// runs was near the code's own time.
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
  static char repetitions[] = "--benchmark_repetitions=20";
  static char minTime[] = "--benchmark_min_time=0.125";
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

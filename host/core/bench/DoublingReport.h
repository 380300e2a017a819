#pragma once
// A console report for benchmarks run at several sizes (one argument, e.g. "BM_Walk/12500"):
// under each size it prints the growth of the time, and of the counters named, per doubling
// of the size from the size before it. Linear work grows 2.0 per doubling, quadratic 4.0. At
// the end, a "goal" line per benchmark gives its largest growth, for scripts/bench's table.
// A benchmark repeated (Repetitions) is timed by its fastest run, with the growth of the
// medians beside it: on a machine shared with other work, a run is slowed by the others'
// use of the memory and the caches, never sped up, so the fastest is the one nearest the
// code's own time. Its single runs are not printed; the aggregates are. runDoublings repeats
// every benchmark five times unless told otherwise.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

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
      Point now{size, fastest != m_fastest.end() ? fastest->second : median, median, {}};
      for (const std::string& c : m_counters) {
        const auto it = run.counters.find(c);
        if (it != run.counters.end()) now.counters[c] = it->second.value;
      }
      const auto before = m_last.find(family);
      if (before != m_last.end() && before->second.size < size) {
        const Point& was = before->second;
        const double doublings = std::log2(size / was.size);
        std::string line = "  growth per doubling from " + number(was.size) + ": time " +
                           ratio(now.time / was.time, doublings);
        if (now.median != now.time && was.median > 0)
          line += " (fastest runs; medians " + ratio(now.median / was.median, doublings) + ")";
        for (const auto& [c, value] : now.counters) {
          const auto w = was.counters.find(c);
          if (w != was.counters.end() && w->second > 0)
            line += ", " + c + " " + ratio(value / w->second, doublings);
        }
        std::fprintf(stdout, "%s\n", line.c_str());
        std::fflush(stdout);
        worst(family, "time", now.time / was.time, doublings);
        for (const auto& [c, value] : now.counters) {
          const auto w = was.counters.find(c);
          if (w != was.counters.end() && w->second > 0)
            worst(family, c, value / w->second, doublings);
        }
      }
      m_last[family] = now;
    }
  }

  // For scripts/bench's table: each family's largest growth per doubling against the goal.
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const auto& [family, growths] : m_worst) {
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
    double size = 0;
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
  void worst(const std::string& family, const std::string& what, double r, double doublings) {
    const double g = doublings > 0 ? std::pow(r, 1.0 / doublings) : r;
    double& kept = m_worst[family][what];
    kept = std::max(kept, g);
  }

  std::vector<std::string> m_counters;
  std::map<std::string, Point> m_last;
  std::map<std::string, double> m_fastest;
  std::map<std::string, std::map<std::string, double>> m_worst;
};

// Runs the benchmarks the arguments name with a DoublingReporter of those counters, each
// benchmark five times unless the arguments give --benchmark_repetitions (a single run of a
// few milliseconds on a shared machine is off by a tenth now and then, and the growth of one
// size to the next by twice that). Answers main's exit status.
//
// Freed memory stays in the process and large blocks come from the heap too, so that every
// size runs on pages already touched: the allocator would map blocks over 32 MB afresh and
// hand a large free top of the heap back at every run, and the first touch of a page costs
// the kernel more than the work on it (up to 50 us a page here), more so the more pages the
// process holds. The largest sizes would measure the kernel, the others the code.
inline int runDoublings(int argc, char** argv, std::vector<std::string> counters = {}) {
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
  bool repeated = false;
  for (int i = 1; i < argc; ++i)
    repeated = repeated || std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0;
  static char repetitions[] = "--benchmark_repetitions=5";
  std::vector<char*> args(static_cast<size_t>(argc) + 2, nullptr);
  size_t n = 0;
  args[n++] = argv[0];
  if (!repeated) args[n++] = repetitions;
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

#pragma once
// A console report for benchmarks measured against a plain reference in the same run: once
// every benchmark has run, it prints for each pair (ours, the reference) both times and their
// ratio, one line each starting "ratio", which scripts/bench gathers into one table:
//   ratio <ours> <ms> <reference> <ms> <ours / reference> [goal <at most>]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kvbench {

struct RatioPair {
  std::string ours;
  std::string reference;
  // The ratio aimed at (0: none).
  double goal = 0;
};

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(std::vector<RatioPair> pairs) : m_pairs(std::move(pairs)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || !run.aggregate_name.empty()) continue;
      // Milliseconds of the clock, whatever unit the benchmark prints in.
      m_times[run.run_name.function_name] =
          run.real_accumulated_time * 1e3 / static_cast<double>(run.iterations);
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const RatioPair& p : m_pairs) {
      const auto a = m_times.find(p.ours), b = m_times.find(p.reference);
      if (a == m_times.end() || b == m_times.end() || b->second <= 0) continue;
      const double r = a->second / b->second;
      if (p.goal > 0)
        std::printf("ratio %s %.1f %s %.1f %.2f goal %.2f%s\n", p.ours.c_str(), a->second,
                    p.reference.c_str(), b->second, r, p.goal, r <= p.goal ? "" : " missed");
      else
        std::printf("ratio %s %.1f %s %.1f %.2f\n", p.ours.c_str(), a->second, p.reference.c_str(),
                    b->second, r);
    }
    std::fflush(stdout);
  }

 private:
  std::vector<RatioPair> m_pairs;
  std::map<std::string, double> m_times;
};

}  // namespace kvbench

// The top-node search of a 99-module arch of 60 m with a rise of 6 m: the whole chord from the
// support to the crown, and the evaluations of G it takes per node.
#include <benchmark/benchmark.h>

#include "../src/Arco.h"

namespace {

void TopNodes(benchmark::State& state) {
  const double s = 60000, r = 6000, f = 4 * r / (s * s);
  arco::Estado& e = arco::estado();
  e.vaoI = 60000, e.flechaI = 6000;
  arco::CalculaAgua();
  arco::LayoutPorQuantidade(99);
  long total = 0;
  for (auto _ : state) {
    double u = s / 2;
    total = 0;
    for (int k = 99; k >= 1; --k) {
      long n = 0;
      u = arco::Procura(u, arco::G(u, f) - e.modulos[k] / (2 * f), f, &n);
      total += n + 1;
      if (u < 1) u = 0;
    }
    benchmark::DoNotOptimize(u);
  }
  state.counters["G per node"] = static_cast<double>(total) / 99;
  state.counters["node"] = benchmark::Counter(
      99, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(TopNodes);

}  // namespace

BENCHMARK_MAIN();

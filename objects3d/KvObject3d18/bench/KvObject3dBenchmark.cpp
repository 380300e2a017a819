// Bars of a model drawn as solids: 1,000 bars, each with a rolled I profile attached, get their
// section region and extruded solid built, then are drawn.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "KvObject3d18/bar/KvObject3d.h"
#include "KvObjects18/frame/KvObjHelp.h"
#include "KvObjects18/rolled/KvILaminadoUSA.h"
#include "db/AcDbDatabase.h"
#include "gi/GiRecorder.h"
#include "rx/AcRxClass.h"

namespace {

constexpr int kBars = 1000;

// W 200 x 100 with sloped flanges, as the galleries place it.
std::unique_ptr<KvILaminadoUSA> profile() {
  AcGePoint3d s(0, 0, 0);
  return std::make_unique<KvILaminadoUSA>(s, KvObject::Secao, 200, 100, 5.6, (100 - 5.6) / 4, 0.05,
                                          8, 3.2, 8.5, 0, 0, 1000, 2700, 21.2,
                                          KvILaminadoUSA::kSlopedFlanges);
}

void BM_ExtrudeAndDraw1000IBars(benchmark::State& state) {
  const auto i = profile();
  size_t primitives = 0;
  for (auto _ : state) {
    std::vector<std::unique_ptr<KvObject3d>> bars;
    bars.reserve(kBars);
    for (int k = 0; k < kBars; ++k) {
      // A grid of columns and beams, 6 m long, in every direction.
      const AcGePoint3d s(1000.0 * (k % 10), 1000.0 * ((k / 10) % 10), 1000.0 * (k / 100));
      const AcGeVector3d along = k % 3 == 0   ? AcGeVector3d(6000, 0, 0)
                                 : k % 3 == 1 ? AcGeVector3d(0, 6000, 0)
                                              : AcGeVector3d(0, 0, 6000);
      auto bar = std::make_unique<KvObject3d>(s, s + along);
      bar->setBetaAngle(0.1 * k);
      bar->setObjectData(i.get());
      bar->setSolidDraw(1);
      if (bar->rebuildSolid() != Acad::eOk) {
        state.SkipWithError("a bar has no solid");
        return;
      }
      bars.push_back(std::move(bar));
    }
    kvgi::Record record;
    kvgi::Recorder recorder(record);
    for (auto& bar : bars) recorder.drawObject(bar.get());
    primitives = record.primitives.size();
    benchmark::DoNotOptimize(primitives);
  }
  state.counters["bars/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBars,
                                                benchmark::Counter::kIsRate);
  state.counters["primitives"] = static_cast<double>(primitives);
}
BENCHMARK(BM_ExtrudeAndDraw1000IBars)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("RUVADID2010") == nullptr) setenv("RUVADID2010", KV_BENCH_ROOT, 1);
  auto* db = new AcDbDatabase;
  acdbHostApplicationServices()->setWorkingDatabase(db);
  kvBindHelperOperations();
  KvObject::rxInit();
  KvILaminadoUSA::rxInit();
  KvObject3d::rxInit();
  acrxBuildClassHierarchy();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
  return 0;
}

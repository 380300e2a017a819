// Time to draw recorded primitives to a PNG picture: 100,000 lines, circles, arcs and
// filled polygons in a grid, the time per primitive printed as a counter.
#include <benchmark/benchmark.h>

#include <cmath>

#include "gi/GiPicture.h"
#include "gi/GiRecorder.h"

namespace {

// Lays count shapes on a square grid of cells 10 units wide, each shape at most 8 units across, so
// neighbours do not overlap. For count 100000 the side is ceil(316.2) = 317 cells.
kvgi::Record makeRecord(int count) {
  kvgi::Record record;
  kvgi::Recorder recorder(record);
  AcGiWorldGeometry& g = recorder.worldDraw().geometry();
  AcGiSubEntityTraits& t = recorder.worldDraw().subEntityTraits();
  const int side = static_cast<int>(std::ceil(std::sqrt(count)));
  for (int i = 0; i < count; ++i) {
    const double x = (i % side) * 10.0, y = (i / side) * 10.0;
    // Colour indexes run 1 to 255 and start again at 1 (i = 255 gives 1), so index 0 is never
    // used.
    t.setColor(static_cast<Adesk::UInt16>(1 + i % 255));
    t.setSelectionMarker(i + 1);
    switch (i % 4) {
      case 0: {
        const AcGePoint3d pts[2] = {{x, y, 0}, {x + 8, y + 8, 0}};
        g.polyline(2, pts);
        break;
      }
      case 1:
        g.circle(AcGePoint3d(x + 4, y + 4, 0), 3.0, AcGeVector3d::kZAxis);
        break;
      case 2:
        g.circularArc(AcGePoint3d(x, y, 0), AcGePoint3d(x + 4, y + 4, 0), AcGePoint3d(x + 8, y, 0));
        break;
      default: {
        // Filling is switched on for the polygon alone and off after it, so that the open shapes
        // of the next turns are not recorded as filled.
        t.setFillType(kAcGiFillAlways);
        const AcGePoint3d pts[4] = {{x, y, 0}, {x + 6, y, 0}, {x + 6, y + 6, 0}, {x, y + 6, 0}};
        g.polygon(4, pts);
        t.setFillType(kAcGiFillNever);
      }
    }
  }
  return record;
}

void BM_PrimitivesToPng(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  // Built once outside the timed loop, so recording does not count towards the result.
  const kvgi::Record record = makeRecord(count);
  kvgi::PictureOptions options;
  options.width = 2000;
  options.height = 2000;
  for (auto _ : state) {
    const std::string png = kvgi::pictureBytes(record, kvgi::PictureFormat::kPng, options);
    benchmark::DoNotOptimize(png.data());
  }
  // Inverting the rate gives seconds per primitive: 100000 primitives in 0.5 s are shown as 5
  // microseconds.
  state.counters["per_primitive"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_PrimitivesToPng)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

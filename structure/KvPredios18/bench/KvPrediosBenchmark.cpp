// gen3dpredio over a model of 2,000 bars with welded I profiles (columns up and down, beams
// both ways): selection, the section regions, their orientation and the extruded solids;
// against a plain program making the same prisms straight on the modeller.
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <GProp_GProps.hxx>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "KvObject3d18/bar/KvObject3d.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "core/bench/RatioReport.h"
#include "db/AcDb3dSolid.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/Transcript.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

constexpr int kBars = 2000;

// A grid of 20 by 25 bars, 6000 apart, with 500 bars to a level and levels 3000 apart. The integer
// divisions matter: k = 523 gives x = 6000 * 3, y = 6000 * (26 % 25) = 6000 and z = 3000.
AcGePoint3d startOf(int k) {
  return AcGePoint3d(6000.0 * (k % 20), 6000.0 * ((k / 20) % 25), 3000.0 * (k / 500));
}
// Of every four bars, two are 3000 long and two 6000, so kBars must stay a multiple of four for
// the volume check in BM_Gen3dPredio2000Bars to hold.
AcGeVector3d directionOf(int k) {
  return k % 4 == 0   ? AcGeVector3d(0, 0, 3000)
         : k % 4 == 1 ? AcGeVector3d(0, 0, -3000)
         : k % 4 == 2 ? AcGeVector3d(6000, 0, 0)
                      : AcGeVector3d(0, 6000, 0);
}

void makeModel() {
  for (int k = 0; k < kBars; ++k) {
    const AcGePoint3d s = startOf(k);
    const AcGeVector3d along = directionOf(k);
    auto* bar = new KvObject3d(s, s + along);
    bar->setPerfilCode(10);
    // These dimensions are repeated by kSectionArea and by the outline in plainPrism; a change
    // here has to reach both. With one text and one code for the whole model, the command builds
    // the section region once and copies it for the other bars.
    bar->setMiscelaneaStr(L"H=300 B=150 T=9.5 D=6.3 P=36.5 ANG=0");
    // The turn differs from bar to bar, so each solid needs its own orientation; plainPrism
    // applies the same 0.3 * k.
    bar->setBetaAngle(0.3 * k);
    if (append(bar))
      bar->close();
    else
      delete bar;
  }
}

// The area of the bars' welded I section.
constexpr double kSectionArea = 2 * 150 * 9.5 + (300 - 2 * 9.5) * 6.3;

// Only the command itself is timed. Building the document, counting the solids and closing
// everything happen while the timer is paused, and each iteration starts from a fresh database.
void BM_Gen3dPredio2000Bars(benchmark::State& state) {
  int solids = 0;
  double volume = 0;
  for (auto _ : state) {
    state.PauseTiming();
    AcApDocument* doc = acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
    makeModel();
    kved::clearInput();
    // The answers in the order kvGen3dPredio asks for them: the bars, an empty answer that ends
    // the selection, then the insertion point.
    for (const wchar_t* a : {L"{select all}", L"", L"100000,100000,0"}) kved::pushInput(a);
    state.ResumeTiming();
    kved::runCommandLine(L"g3dp");
    state.PauseTiming();
    kved::clearTranscript();
    solids = 0;
    volume = 0;
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, doc->database()->currentSpaceId(), AcDb::kForRead) == Acad::eOk) {
      AcDbBlockTableRecordIterator* it = nullptr;
      space->newIterator(it);
      for (; it != nullptr && !it->done(); it->step()) {
        AcDbEntity* e = nullptr;
        if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
        if (const AcDb3dSolid* solid = AcDb3dSolid::cast(e)) {
          ++solids;
          double v = 0, m[3], p[3], pm[3], g[3];
          AcGePoint3d c;
          AcGeVector3d axes[3];
          AcDbExtents box;
          // A solid whose properties cannot be read still counts but adds no volume, so the volume
          // check below fails on it.
          if (solid->getMassProp(v, c, m, p, pm, axes, g, box) == Acad::eOk) volume += v;
        }
        e->close();
      }
      delete it;
      space->close();
    }
    acDocManager->closeAllDocuments();
    state.ResumeTiming();
  }
  if (solids != kBars) state.SkipWithError("not every bar gave a solid");
  // Half the bars are 3 m columns, half 6 m beams: the plain program's prisms.
  const double plain = kSectionArea * (3000 + 6000) * kBars / 2;
  // The area is 2850 + 281 * 6.3 = 4620.3, and 1000 columns with 1000 beams run 9,000,000 in
  // length, so about 4.158e10 is expected.
  if (std::fabs(volume - plain) > 1e-9 * plain) state.SkipWithError("the solids are not the bars");
  state.counters["solids"] = solids;
  state.counters["bars/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBars,
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Gen3dPredio2000Bars)->Unit(benchmark::kMillisecond)->Iterations(1);

// The plain program: the welded I of each bar (300 high, flanges 150 by 9.5, web 6.3) drawn in
// the plane across the bar at its start, turned by the bar's angle, and swept along it.
TopoDS_Shape plainPrism(int k) {
  const AcGeVector3d d = directionOf(k);
  const AcGeVector3d z = d.normal();
  AcGeVector3d x = z.perpVector().normal();
  x.rotateBy(0.3 * k, z);
  const AcGeVector3d y = z.crossProduct(x);
  const AcGePoint3d s = startOf(k);
  // Half sizes: 150 and 75 are half of H=300 and B=150, and 3.15 is half the web of 6.3; the
  // flange thickness t stays whole.
  const double h = 150, b = 75, t = 9.5, w = 3.15;
  const double outline[12][2] = {{-b, -h},    {b, -h},     {b, -h + t},  {w, -h + t},
                                 {w, h - t},  {b, h - t},  {b, h},       {-b, h},
                                 {-b, h - t}, {-w, h - t}, {-w, -h + t}, {-b, -h + t}};
  BRepBuilderAPI_MakePolygon polygon;
  for (const auto& p : outline) {
    const AcGePoint3d q = s + x * p[0] + y * p[1];
    polygon.Add(gp_Pnt(q.x, q.y, q.z));
  }
  polygon.Close();
  const TopoDS_Face face = BRepBuilderAPI_MakeFace(polygon.Wire(), Standard_True).Face();
  return BRepPrimAPI_MakePrism(face, gp_Vec(d.x, d.y, d.z)).Shape();
}

void BM_Plain2000Prisms(benchmark::State& state) {
  GProp_GProps props;
  // Checked once before timing on bar 0, a 3000 column: 4620.3 * 3000 = 13,860,900. Without it the
  // two programs might be compared on different sections.
  BRepGProp::VolumeProperties(plainPrism(0), props);
  if (std::fabs(props.Mass() - kSectionArea * 3000) > 1e-9 * kSectionArea * 3000) {
    state.SkipWithError("the plain section is not the bars' section");
    return;
  }
  for (auto _ : state)
    for (int k = 0; k < kBars; ++k)
      if (plainPrism(k).IsNull()) state.SkipWithError("a plain prism failed");
  state.counters["bars/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBars,
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Plain2000Prisms)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  // A value already in the environment wins; the modules are loaded only after it is set.
  if (std::getenv("RUVADID2010") == nullptr) setenv("RUVADID2010", KV_BENCH_ROOT, 1);
  if (!acrxDynamicLinker->loadModule(L"KvObjects18", false) ||
      !acrxDynamicLinker->loadModule(L"KvObject3d18", false) ||
      !acrxDynamicLinker->loadModule(L"KvPredios18", false))
    return 1;
  benchmark::Initialize(&argc, argv);
  // The two strings repeat the names of the benchmark functions and must follow when one is
  // renamed.
  kvbench::RatioReporter report({{"BM_Gen3dPredio2000Bars", "BM_Plain2000Prisms", 1.5}});
  benchmark::RunSpecifiedBenchmarks(&report);
  benchmark::Shutdown();
  acrxDynamicLinker->unloadAllModules();
  return 0;
}

// Bars of a model drawn as solids: 1,000 bars, each with a rolled I profile attached, get their
// section region and extruded solid built, then are drawn. Bar solids with 20 holes and two
// copes each are rebuilt and read, against a plain program making the same bars with the
// same tools straight on the modeller, one boolean a bar.
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <GProp_GProps.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "KvObject3d18/bar/KvObject3d.h"
#include "KvObject3d18/solid/KvObject3dSolid.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/frame/KvObjHelp.h"
#include "KvObjects18/rolled/KvILaminadoUSA.h"
#include "core/bench/RatioReport.h"
#include "db/AcDbDatabase.h"
#include "ge/AcGeVector2d.h"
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

// A grid of columns and beams, 6 m long, in every direction, each with the profile and its
// solid built; null when a bar has no solid.
std::vector<std::unique_ptr<KvObject3d>> makeBars(const KvObject* profile) {
  std::vector<std::unique_ptr<KvObject3d>> bars;
  bars.reserve(kBars);
  for (int k = 0; k < kBars; ++k) {
    const AcGePoint3d s(1000.0 * (k % 10), 1000.0 * ((k / 10) % 10), 1000.0 * (k / 100));
    const AcGeVector3d along = k % 3 == 0   ? AcGeVector3d(6000, 0, 0)
                               : k % 3 == 1 ? AcGeVector3d(0, 6000, 0)
                                            : AcGeVector3d(0, 0, 6000);
    auto bar = std::make_unique<KvObject3d>(s, s + along);
    bar->setBetaAngle(0.1 * k);
    bar->setObjectData(profile);
    bar->setSolidDraw(1);
    if (bar->rebuildSolid() != Acad::eOk) return {};
    bars.push_back(std::move(bar));
  }
  return bars;
}

size_t drawAll(const std::vector<std::unique_ptr<KvObject3d>>& bars) {
  kvgi::Record record;
  kvgi::Recorder recorder(record);
  for (const auto& bar : bars) recorder.drawObject(bar.get());
  return record.primitives.size();
}

void BM_ExtrudeAndDraw1000IBars(benchmark::State& state) {
  const auto i = profile();
  size_t primitives = 0;
  for (auto _ : state) {
    const auto bars = makeBars(i.get());
    if (bars.empty()) {
      state.SkipWithError("a bar has no solid");
      return;
    }
    primitives = drawAll(bars);
    benchmark::DoNotOptimize(primitives);
  }
  state.counters["bars/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBars,
                                                benchmark::Counter::kIsRate);
  state.counters["primitives"] = static_cast<double>(primitives);
}
BENCHMARK(BM_ExtrudeAndDraw1000IBars)->Unit(benchmark::kMillisecond);

// Drawing alone, of bars whose solids are built.
void BM_Draw1000IBars(benchmark::State& state) {
  const auto i = profile();
  const auto bars = makeBars(i.get());
  if (bars.empty()) {
    state.SkipWithError("a bar has no solid");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(drawAll(bars));
  state.counters["bars/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBars,
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Draw1000IBars)->Unit(benchmark::kMillisecond);

constexpr int kSolids = 200;

// Flat bars 100 x 10, 1 m long, each drilled 20 times and coped at both ends; their bodies
// are made once while the holes and copes are added with real-time rebuild off.
std::vector<std::unique_ptr<KvObject3dSolid>> makeMachinedSolids() {
  AcGePoint3d o(0, 0, 0);
  KvChapa plate(o, KvObject::Secao, 100, 10, 1000, 0, 0);
  AcGePoint2dArray startCope, endCope;
  startCope.append(AcGePoint2d(0, 20));
  startCope.append(AcGePoint2d(100, 20));
  startCope.append(AcGePoint2d(100, 30));
  endCope.append(AcGePoint2d(1000, 20));
  endCope.append(AcGePoint2d(900, 20));
  endCope.append(AcGePoint2d(900, 30));
  std::vector<std::unique_ptr<KvObject3dSolid>> solids;
  solids.reserve(kSolids);
  for (int k = 0; k < kSolids; ++k) {
    const AcGePoint3d s(200.0 * (k % 20), 0, 200.0 * (k / 20));
    auto solid = std::make_unique<KvObject3dSolid>(s, s + AcGeVector3d(0, 1000, 0));
    solid->enableRealTimeRebuild(0);
    solid->setObjectData(&plate);
    for (int h = 0; h < 20; ++h)
      solid->FurarSecao(AcGePoint3d(20, 50, 120 + 40.0 * h), AcGeVector2d(-1, 0), 18, 0, 0, -1, 0,
                        0);
    solid->AddRecorte(0.0, startCope, AcGePoint2d(0, 0));
    solid->AddRecorte(0.0, endCope, AcGePoint2d(1000, 0));
    if (solid->furos().Qtd() != 20) return {};
    solids.push_back(std::move(solid));
  }
  return solids;
}

void BM_Rebuild200MachinedBarSolids(benchmark::State& state) {
  auto solids = makeMachinedSolids();
  if (solids.empty()) {
    state.SkipWithError("a hole was not drilled");
    return;
  }
  for (auto _ : state) {
    for (auto& solid : solids) {
      if (solid->rebuildSolid() != Acad::eOk) state.SkipWithError("a rebuild failed");
      // Read as a drawing or a save would: the holes and copes go in here.
      if (solid->isNull()) state.SkipWithError("a solid is empty");
    }
  }
  state.counters["solids/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kSolids,
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Rebuild200MachinedBarSolids)->Unit(benchmark::kMillisecond)->Iterations(1);

// The plain program's bar in the bar's own frame (x across the 10, y up the 100, z along):
// the section swept along the bar, then cut by its 20 drills and the two copes' prisms, as
// the bar solid makes them, in one boolean.
TopoDS_Shape plainMachinedBar() {
  const TopoDS_Wire outline =
      BRepBuilderAPI_MakePolygon(gp_Pnt(0, 0, 0), gp_Pnt(10, 0, 0), gp_Pnt(10, 100, 0),
                                 gp_Pnt(0, 100, 0), Standard_True)
          .Wire();
  const TopoDS_Shape bar =
      BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(outline, Standard_True).Face(),
                            gp_Vec(0, 0, 1000))
          .Shape();
  TopTools_ListOfShape tools;
  for (int h = 0; h < 20; ++h)
    tools.Append(
        BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(0, 50, 120 + 40.0 * h), gp_Dir(1, 0, 0)), 9, 10)
            .Shape());
  // Each cope's outline runs on 1,000 past its ends and is swept 10,000 across the bar.
  for (const double at : {0.0, 1000.0}) {
    const double out = at == 0.0 ? -1000 : 2000, in = at == 0.0 ? 100 : 900;
    const TopoDS_Wire cope =
        BRepBuilderAPI_MakePolygon(gp_Pnt(-5000, 20, out), gp_Pnt(-5000, 20, in),
                                   gp_Pnt(-5000, 1030, in), Standard_True)
            .Wire();
    tools.Append(BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(cope, Standard_True).Face(),
                                       gp_Vec(10000, 0, 0))
                     .Shape());
  }
  BRepAlgoAPI_Cut cut;
  TopTools_ListOfShape arguments;
  arguments.Append(bar);
  cut.SetArguments(arguments);
  cut.SetTools(tools);
  cut.Build();
  return cut.IsDone() && !cut.HasErrors() ? cut.Shape() : TopoDS_Shape();
}

double plainVolume(const TopoDS_Shape& shape) {
  GProp_GProps props;
  BRepGProp::VolumeProperties(shape, props);
  return props.Mass();
}

void BM_Plain200MachinedBars(benchmark::State& state) {
  // The same bars: the same volume as the bar solids'.
  auto solids = makeMachinedSolids();
  double volume = -1, moments[3], products[3], principal[3], radii[3];
  AcGePoint3d centroid;
  AcGeVector3d axes[3];
  AcDbExtents box;
  if (solids.empty() || solids[0]->rebuildSolid() != Acad::eOk ||
      solids[0]->getMassProp(volume, centroid, moments, products, principal, axes, radii, box) !=
          Acad::eOk ||
      std::fabs(plainVolume(plainMachinedBar()) - volume) > 1e-9 * volume) {
    state.SkipWithError("the plain bar is not the bar solid");
    return;
  }
  for (auto _ : state)
    for (int k = 0; k < kSolids; ++k)
      if (plainMachinedBar().IsNull()) state.SkipWithError("a plain cut failed");
  state.counters["solids/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kSolids,
                                                  benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Plain200MachinedBars)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("RUVADID2010") == nullptr) setenv("RUVADID2010", KV_BENCH_ROOT, 1);
  auto* db = new AcDbDatabase;
  acdbHostApplicationServices()->setWorkingDatabase(db);
  kvBindHelperOperations();
  KvObject::rxInit();
  KvILaminadoUSA::rxInit();
  KvChapa::rxInit();
  KvObject3d::rxInit();
  KvObject3dSolid::rxInit();
  acrxBuildClassHierarchy();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  kvbench::RatioReporter report(
      {{"BM_Rebuild200MachinedBarSolids", "BM_Plain200MachinedBars", 1.5}});
  benchmark::RunSpecifiedBenchmarks(&report);
  benchmark::Shutdown();
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
  return 0;
}

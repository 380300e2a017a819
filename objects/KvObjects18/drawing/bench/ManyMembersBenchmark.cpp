// A drawing of 10,000 members, every member class in turn and a drilled plate among them, the
// members seen from the side cut by a plane and notched, every member dimensioned; saved,
// reopened, written and read as DXF and pictured, against the same work on the plain lines
// and arcs those members draw (the drawing's DXF with its members exploded, read back, its
// dimensions as they are).
// The ratio of each pair is printed at the end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "MemberRecordRows.h"
#include "core/bench/RatioReport.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDimension.h"
#include "drawing/KvAppend.h"
#include "dxf/DxfExchange.h"
#include "frame/KvObjHelp.h"
#include "ge/AcGeVector2d.h"
#include "gi/GiPicture.h"
#include "giscene/GiScene.h"
#include "members/KvChapa.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

constexpr int kMembers = 10000;

// What the drawing holds besides its members.
struct Made {
  int cutPlanes = 0;
  int cutOuts = 0;
  int dimensions = 0;
};

struct Drawings {
  std::unique_ptr<AcDbDatabase> members;
  std::unique_ptr<AcDbDatabase> plain;
  std::filesystem::path dir;
  Made made;
};

// A member in a side view, still at the origin, cut as a detailer cuts a bar: a skewed cut
// plane across its far end and a notch out of its top near the start.
void cut(KvObject* m, Made& made) {
  if (m->isSecao() != 2) return;
  AcDbExtents box;
  if (m->getGeomExtents(box) != Acad::eOk) return;
  const AcGePoint3d lo = box.minPoint(), hi = box.maxPoint();
  if (hi.x - lo.x < 300 || hi.y - lo.y < 20) return;
  AcGePoint3d p1(hi.x - 40, lo.y - 50, 0), p2(hi.x - 20, hi.y + 50, 0), side(hi.x + 100, lo.y, 0);
  if (m->Corte(p1, p2, side, 0, 0) == Acad::eOk) ++made.cutPlanes;
  const double x = lo.x + 100, depth = std::min(8.0, 0.25 * (hi.y - lo.y));
  AcArray<AcGePoint2d> pts;
  AcArray<double> bulges;
  for (const AcGePoint2d& p :
       {AcGePoint2d(x, hi.y - depth), AcGePoint2d(x + 60, hi.y - depth),
        AcGePoint2d(x + 60, hi.y + 20), AcGePoint2d(x, hi.y + 20), AcGePoint2d(x, hi.y - depth)}) {
    pts.append(p);
    bulges.append(0.0);
  }
  AcGePoint2d ref(x + 30, hi.y);
  if (m->Recorte(pts, bulges, ref) == Acad::eOk) ++made.cutOuts;
}

// The member's drawn width dimensioned below it, the dimension linked to the member (which is
// in the drawing, open for write).
void dimension(KvObject* m, AcDbDatabase* db, Made& made) {
  AcDbExtents box;
  if (m->getGeomExtents(box) != Acad::eOk) return;
  const AcGePoint3d lo = box.minPoint(), hi = box.maxPoint();
  if (hi.x - lo.x < 1) return;
  auto* dim = new AcDbAlignedDimension(AcGePoint3d(lo.x, lo.y, 0), AcGePoint3d(hi.x, lo.y, 0),
                                       AcGePoint3d(lo.x, lo.y - 120, 0), nullptr, db->dimstyle());
  AcDbObjectId id;
  if (!append(dim, id)) {
    delete dim;
    return;
  }
  dim->close();
  if (m->LinkDim(id) == Acad::eOk) ++made.dimensions;
}

// Members on a grid, one class after another; every tenth a plate drilled twice, the members
// in side views cut, every member dimensioned.
Made fill(AcDbDatabase* db) {
  Made made;
  const std::vector<MemberRecordRow>& rows = memberRecordRows();
  AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
  acdbHostApplicationServices()->setWorkingDatabase(db);
  for (int k = 0; k < kMembers; ++k) {
    AcGePoint3d at(1500.0 * (k % 100), 1500.0 * (k / 100), 0);
    KvObject* m = nullptr;
    if (k % 10 == 9) {
      auto* plate = new KvChapa(at, KvObject::Superior, 200, 10, 1000, 0, 0);
      plate->FurarSecao(AcGePoint3d(0, 50, 200), AcGeVector2d(-1, 0), 18, 0, 0, -1, 0, 0);
      plate->FurarSecao(AcGePoint3d(0, 150, 800), AcGeVector2d(-1, 0), 18, 0, 0, -1, 0, 0);
      m = plate;
    } else {
      m = rows[static_cast<size_t>(k) % rows.size()].make();
      m->Gera_KvVector();
      cut(m, made);
      m->setStartPoint(at);
    }
    m->Gera_KvVector();
    if (!append(m)) {
      delete m;
      continue;
    }
    dimension(m, db, made);
    m->close();
  }
  acdbHostApplicationServices()->setWorkingDatabase(working);
  return made;
}

Drawings& drawings() {
  static Drawings d = [] {
    Drawings made;
    made.dir =
        std::filesystem::temp_directory_path() / ("kv-many-members-" + std::to_string(::getpid()));
    std::filesystem::create_directories(made.dir);
    made.members = std::make_unique<AcDbDatabase>();
    made.made = fill(made.members.get());
    std::string text;
    kvdxf::DxfWriteOptions exploded;
    exploded.explodeCustomEntities = true;
    made.plain = std::make_unique<AcDbDatabase>(false, true);
    if (kvdxf::writeDxf(made.members.get(), text, exploded) != Acad::eOk ||
        kvdxf::readDxf(made.plain.get(), text) != Acad::eOk)
      made.plain.reset();
    return made;
  }();
  return d;
}

AcDbDatabase* drawingOf(int plain) {
  Drawings& d = drawings();
  return plain != 0 ? d.plain.get() : d.members.get();
}

std::wstring fileOf(int plain) {
  return (drawings().dir / (plain != 0 ? "plain.kvd" : "members.kvd")).wstring();
}

void BM_Save(benchmark::State& state, int plain) {
  AcDbDatabase* db = drawingOf(plain);
  if (db == nullptr) return state.SkipWithError("no plain drawing");
  for (auto _ : state)
    if (db->saveAs(fileOf(plain).c_str()) != Acad::eOk) state.SkipWithError("save failed");
  const Made& made = drawings().made;
  state.counters["cut planes"] = made.cutPlanes;
  state.counters["cut-outs"] = made.cutOuts;
  state.counters["dimensions"] = made.dimensions;
}

void BM_Open(benchmark::State& state, int plain) {
  AcDbDatabase* db = drawingOf(plain);
  if (db == nullptr || db->saveAs(fileOf(plain).c_str()) != Acad::eOk)
    return state.SkipWithError("no drawing file");
  for (auto _ : state) {
    AcDbDatabase read(false, true);
    if (read.readDwgFile(fileOf(plain).c_str()) != Acad::eOk) state.SkipWithError("open failed");
  }
}

void BM_DxfWrite(benchmark::State& state, int plain) {
  AcDbDatabase* db = drawingOf(plain);
  if (db == nullptr) return state.SkipWithError("no plain drawing");
  // One untimed write first: the members' file is the larger, and a first write into fresh
  // memory would time its growth rather than the writing.
  std::string text;
  if (kvdxf::writeDxf(db, text) != Acad::eOk) return state.SkipWithError("DXF write failed");
  for (auto _ : state) {
    text.clear();
    if (kvdxf::writeDxf(db, text) != Acad::eOk) state.SkipWithError("DXF write failed");
  }
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}

void BM_DxfRead(benchmark::State& state, int plain) {
  AcDbDatabase* db = drawingOf(plain);
  std::string text;
  if (db == nullptr || kvdxf::writeDxf(db, text) != Acad::eOk) return state.SkipWithError("no DXF");
  for (auto _ : state) {
    AcDbDatabase read(false, true);
    if (kvdxf::readDxf(&read, text) != Acad::eOk) state.SkipWithError("DXF read failed");
  }
}

void BM_Picture(benchmark::State& state, int plain) {
  AcDbDatabase* db = drawingOf(plain);
  if (db == nullptr) return state.SkipWithError("no plain drawing");
  kvgi::PictureOptions options;
  options.width = options.height = 2000;
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = kvgi::databasePictureBytes(db, kvgi::PictureFormat::kPng, options).size();
    if (bytes == 0) state.SkipWithError("no picture");
  }
  state.counters["kB"] = static_cast<double>(bytes) / 1e3;
}

BENCHMARK_CAPTURE(BM_Save, members, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Save, plain, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Open, members, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Open, plain, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DxfWrite, members, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DxfWrite, plain, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DxfRead, members, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DxfRead, plain, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Picture, members, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Picture, plain, 1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("RUVADID2010") == nullptr) setenv("RUVADID2010", KV_BENCH_ROOT, 1);
  if (!acrxDynamicLinker->loadModule(L"KvObjects18", false)) return 1;
  auto* db = new AcDbDatabase;
  acdbHostApplicationServices()->setWorkingDatabase(db);
  kvBindHelperOperations();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  std::vector<kvbench::RatioPair> pairs;
  for (const char* op : {"BM_Save", "BM_Open", "BM_DxfWrite", "BM_DxfRead", "BM_Picture"})
    pairs.push_back({std::string(op) + "/members", std::string(op) + "/plain", 5.0});
  kvbench::RatioReporter report(pairs);
  benchmark::RunSpecifiedBenchmarks(&report);
  benchmark::Shutdown();
  std::filesystem::remove_all(drawings().dir);
  drawings().members.reset();
  drawings().plain.reset();
  kvFreeHelperOperations();
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
  acrxDynamicLinker->unloadAllModules();
  return 0;
}

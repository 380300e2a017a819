// A drawing of 10,000 members, every member class in turn and a drilled plate among them,
// saved, reopened, written and read as DXF and pictured; against the same work on the plain
// lines and arcs those members draw (the drawing's DXF with its members exploded, read back).
// The ratio of each pair is printed at the end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "MemberRecordRows.h"
#include "core/bench/RatioReport.h"
#include "db/AcDbDatabase.h"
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

struct Drawings {
  std::unique_ptr<AcDbDatabase> members;
  std::unique_ptr<AcDbDatabase> plain;
  std::filesystem::path dir;
  size_t plainEntities = 0;
};

// Members on a grid, one class after another; every tenth a plate drilled twice.
void fill(AcDbDatabase* db) {
  const std::vector<MemberRecordRow>& rows = memberRecordRows();
  AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
  acdbHostApplicationServices()->setWorkingDatabase(db);
  for (int k = 0; k < kMembers; ++k) {
    const AcGePoint3d at(1500.0 * (k % 100), 1500.0 * (k / 100), 0);
    KvObject* m = nullptr;
    if (k % 10 == 9) {
      AcGePoint3d o = at;
      auto* plate = new KvChapa(o, KvObject::Superior, 200, 10, 1000, 0, 0);
      plate->FurarSecao(AcGePoint3d(0, 50, 200), AcGeVector2d(-1, 0), 18, 0, 0, -1, 0, 0);
      plate->FurarSecao(AcGePoint3d(0, 150, 800), AcGeVector2d(-1, 0), 18, 0, 0, -1, 0, 0);
      m = plate;
    } else {
      m = rows[static_cast<size_t>(k) % rows.size()].make();
      m->setStartPoint(at);
    }
    m->Gera_KvVector();
    if (append(m))
      m->close();
    else
      delete m;
  }
  acdbHostApplicationServices()->setWorkingDatabase(working);
}

Drawings& drawings() {
  static Drawings d = [] {
    Drawings made;
    made.dir =
        std::filesystem::temp_directory_path() / ("kv-many-members-" + std::to_string(::getpid()));
    std::filesystem::create_directories(made.dir);
    made.members = std::make_unique<AcDbDatabase>();
    fill(made.members.get());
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
  std::string text;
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

// DXF write and read speed. Drawings of mixed entities (40% lines, 20% polylines of 8
// vertices, 10% each circles, arcs, texts and inserts of a 20-entity block, on 10 layers) at
// 10,000 to 1,000,000 entities, and drawings of many blocks: chained (each block inserts the
// one before it) or flat (model space inserts each). Every read checks the number of
// entities it gave back. Rates are counters in entities per second; a read also gives the
// heap its drawing holds against the file's size (heap/file). The drawing's teardown is not
// timed.
//
// --kv_dxf_dir=DIR also leaves each drawing's file there (dxf_<case>.dxf), for other readers
// to be timed on the very same files (scripts/bench).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "db/AcDbSymbolTable.h"
#include "db/bench/MixedDrawing.h"
#include "db/StandardEntities.h"
#include "dxf/DxfExchange.h"
#include "win/TextFiles.h"
#include "win/Memory.h"

namespace {

std::string g_dir;

// Bytes allocated and not freed, from the heap and from blocks mapped apart.
size_t heapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

AcDbObjectId addBlock(AcDbDatabase& db, const std::wstring& name, AcDbObjectId inserted,
                      int lines) {
  AcDbBlockTable* table = nullptr;
  db.getBlockTable(table, AcDb::kForWrite);
  auto* block = new AcDbBlockTableRecord;
  block->setName(name.c_str());
  AcDbObjectId id;
  table->add(id, block);
  table->close();
  for (int i = 0; i < lines; ++i) {
    AcDbEntity* e = i % 2 ? static_cast<AcDbEntity*>(
                                new AcDbCircle(AcGePoint3d(i, 0, 0), AcGeVector3d::kZAxis, 0.5))
                          : new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0));
    block->appendAcDbEntity(e);
    e->close();
  }
  if (!inserted.isNull()) {
    auto* ref = new AcDbBlockReference(AcGePoint3d(1, 1, 0), inserted);
    block->appendAcDbEntity(ref);
    ref->close();
  }
  block->close();
  return id;
}

// Each block holds a line and a circle, and in a chain the insert of the block before it.
void buildBlocks(AcDbDatabase& db, int count, bool chained) {
  AcDbObjectId previous;
  std::vector<AcDbObjectId> blocks;
  for (int i = 0; i < count; ++i) {
    previous =
        addBlock(db, L"KV_B" + std::to_wstring(i), chained ? previous : AcDbObjectId::kNull, 2);
    blocks.push_back(previous);
  }
  AcDbBlockTableRecord* ms = nullptr;
  acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite);
  for (size_t i = chained ? blocks.size() - 1 : 0; i < blocks.size(); ++i) {
    auto* ref = new AcDbBlockReference(AcGePoint3d(static_cast<double>(i), 0, 0), blocks[i]);
    ms->appendAcDbEntity(ref);
    ref->close();
  }
  ms->close();
}

// Entities in every block, the spaces included.
long long entityCount(AcDbDatabase& db) {
  long long n = 0;
  AcDbBlockTable* table = nullptr;
  if (db.getBlockTable(table, AcDb::kForRead) != Acad::eOk) return -1;
  const AcDbObjectIdArray ids = table->recordIds();
  table->close();
  for (int i = 0; i < ids.length(); ++i) {
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, ids[i], AcDb::kForRead) != Acad::eOk) continue;
    n += block->entityIds().length();
    block->close();
  }
  return n;
}

struct Case {
  std::string text;
  long long entities = 0;
};

// The file of a case, written once and kept for the read.
std::map<std::string, Case>& cases() {
  static std::map<std::string, Case> all;
  return all;
}

std::string caseName(const char* kind, long long n) {
  return std::string(kind) + "_" + std::to_string(n);
}

void build(AcDbDatabase& db, const std::string& kind, int n) {
  if (kind == "entities")
    kvbench::fillDrawing(db, n);
  else
    buildBlocks(db, n, kind == "chained");
}

void BM_DxfWrite(benchmark::State& state, const std::string& kind) {
  const int n = static_cast<int>(state.range(0));
  AcDbDatabase db;
  build(db, kind, n);
  const long long entities = entityCount(db);
  // One write untimed first: every size is then timed on writes alike, into output memory
  // already mapped, rather than the first touch of fresh pages spread over 20 writes at
  // 10,000 entities and over a single one at 1,000,000.
  std::string text;
  if (kvdxf::writeDxf(&db, text) != Acad::eOk) {
    state.SkipWithError("the write failed");
    return;
  }
  for (auto _ : state) {
    if (kvdxf::writeDxf(&db, text) != Acad::eOk) {
      state.SkipWithError("the write failed");
      return;
    }
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["entities"] = static_cast<double>(entities);
  state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
  state.counters["entities/s"] = benchmark::Counter(static_cast<double>(entities),
                                                    benchmark::Counter::kIsIterationInvariantRate);
  const std::string name = caseName(kind.c_str(), n);
  if (!g_dir.empty()) kvwin::writeFileAtomic(g_dir + "/dxf_" + name + ".dxf", text);
  cases()[name] = {std::move(text), entities};
}

void BM_DxfRead(benchmark::State& state, const std::string& kind) {
  const int n = static_cast<int>(state.range(0));
  const std::string name = caseName(kind.c_str(), n);
  if (!cases().count(name)) {
    AcDbDatabase db;
    build(db, kind, n);
    Case c;
    c.entities = entityCount(db);
    kvdxf::writeDxf(&db, c.text);
    cases()[name] = std::move(c);
  }
  const Case& c = cases()[name];
  size_t loaded = 0;
  for (auto _ : state) {
    // Made and ended outside the timed part: a read is timed, as other readers are, without
    // the drawing's teardown.
    state.PauseTiming();
    const size_t heapBefore = heapInUse();
    auto back = std::make_unique<AcDbDatabase>(false);
    state.ResumeTiming();
    kvdxf::DxfReadReport report;
    if (kvdxf::readDxf(back.get(), c.text, &report) != Acad::eOk) {
      state.SkipWithError("the read failed");
      return;
    }
    state.PauseTiming();
    const long long got = entityCount(*back);
    loaded = heapInUse() - heapBefore;
    back.reset();
    if (got != c.entities) {
      state.SkipWithError(
          ("read back " + std::to_string(got) + " entities of " + std::to_string(c.entities))
              .c_str());
      return;
    }
    state.ResumeTiming();
  }
  state.counters["entities"] = static_cast<double>(c.entities);
  state.counters["entities/s"] = benchmark::Counter(static_cast<double>(c.entities),
                                                    benchmark::Counter::kIsIterationInvariantRate);
  // The heap the loaded drawing holds, against the file it came from.
  state.counters["heap/file"] = static_cast<double>(loaded) / static_cast<double>(c.text.size());
  cases().erase(name);
}

void registerAll() {
  struct Size {
    const char* kind;
    int n;
    int iterations;
  };
  const Size sizes[] = {{"entities", 10000, 20},  {"entities", 100000, 3}, {"entities", 300000, 1},
                        {"entities", 1000000, 1}, {"chained", 1000, 5},    {"chained", 5000, 2},
                        {"chained", 20000, 1},    {"flat", 1000, 5},       {"flat", 5000, 2},
                        {"flat", 20000, 1}};
  for (const Size& s : sizes) {
    const std::string kind = s.kind;
    // The case the goals are set for is timed a few times over: the comparison takes the
    // best, as it does of `wc -l`, so that a moment of a busy machine does not decide.
    const int repetitions = kind == "entities" && s.n == 100000 ? 3 : 1;
    benchmark::RegisterBenchmark(("DxfWrite/" + kind).c_str(),
                                 [kind](benchmark::State& st) { BM_DxfWrite(st, kind); })
        ->Arg(s.n)
        ->Iterations(s.iterations)
        ->Repetitions(repetitions)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    // The read scans on worker threads: its rate is by the clock, not the processor time
    // of the threads together.
    benchmark::RegisterBenchmark(("DxfRead/" + kind).c_str(),
                                 [kind](benchmark::State& st) { BM_DxfRead(st, kind); })
        ->Arg(s.n)
        ->Iterations(s.iterations)
        ->Repetitions(repetitions)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  kvwin::prepareHeap();  // as kvhost starts
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--kv_dxf_dir=", 13) == 0) {
      g_dir = argv[i] + 13;
      for (int k = i; k + 1 < argc; ++k) argv[k] = argv[k + 1];
      --argc;
      --i;
    }
  kvdb::initStandardEntities();
  registerAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

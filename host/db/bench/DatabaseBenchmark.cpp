// The database through its public interface: appending entities to model space, building
// many blocks (each found by name, as a command finds it, and inserted), and saving and
// opening the host's drawing file. Each benchmark's counters say what it measured.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <malloc.h>
#include <unistd.h>

#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "db/StandardEntities.h"
#include "core/bench/DoublingReport.h"
#include "db/EntityLists.h"
#include "db/bench/MixedDrawing.h"

namespace {

size_t heapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

int modelSpaceCount(AcDbDatabase& db) {
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk) return -1;
  const int n = ms->entityIds().length();
  ms->close();
  return n;
}

void BM_AppendEntities(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto* db = new AcDbDatabase;
    state.ResumeTiming();
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite);
    for (int i = 0; i < count; ++i) {
      auto* line = new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0));
      ms->appendAcDbEntity(line);
      line->close();
    }
    ms->close();
    state.PauseTiming();  // making and ending the database is not appending
    if (modelSpaceCount(*db) != count) state.SkipWithError("entities lost");
    delete db;
    state.ResumeTiming();
  }
  state.counters["entities_per_s"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_AppendEntities)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The number in six digits at every size, so that a doubling of the blocks doubles the
// characters named and compared (unpadded, the larger sizes' names would be longer).
std::wstring blockName(const wchar_t* prefix, int i) {
  wchar_t text[32];
  std::swprintf(text, 32, L"%ls%06d", prefix, i);
  return text;
}

// Blocks of a line and a circle each; chained, each block also inserts the one before it
// (found by name), and model space inserts the last; flat, model space inserts every block
// (each found by name). Every record is added through the table, which checks its name.
void buildBlocks(AcDbDatabase& db, int count, bool chained) {
  AcDbBlockTableRecord* ms = nullptr;
  acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite);
  for (int i = 0; i < count; ++i) {
    const std::wstring name = blockName(L"KV_BLOCO_", i);
    AcDbBlockTable* table = nullptr;
    db.getBlockTable(table, AcDb::kForWrite);
    auto* block = new AcDbBlockTableRecord;
    block->setName(name.c_str());
    AcDbObjectId blockId;
    table->add(blockId, block);
    AcDbObjectId previous;
    if (chained && i > 0) table->getAt(blockName(L"kv_bloco_", i - 1).c_str(), previous);
    table->close();
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    block->appendAcDbEntity(line);
    line->close();
    auto* circle = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 0.5);
    block->appendAcDbEntity(circle);
    circle->close();
    if (!previous.isNull()) {
      auto* ref = new AcDbBlockReference(AcGePoint3d(1, 0, 0), previous);
      block->appendAcDbEntity(ref);
      ref->close();
    }
    block->close();
    if (!chained || i + 1 == count) {
      db.getBlockTable(table, AcDb::kForRead);
      AcDbObjectId found;
      table->getAt(name.c_str(), found);
      table->close();
      auto* ref = new AcDbBlockReference(AcGePoint3d(i % 100, i / 100, 0), found);
      ms->appendAcDbEntity(ref);
      ref->close();
    }
  }
  ms->close();
}

void blocks(benchmark::State& state, bool chained) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto* db = new AcDbDatabase;
    state.ResumeTiming();
    buildBlocks(*db, count, chained);
    state.PauseTiming();
    AcDbBlockTable* table = nullptr;
    db->getBlockTable(table, AcDb::kForRead);
    const int records = table->recordIds().length();
    table->close();
    if (records != count + 2) state.SkipWithError("blocks lost");
    delete db;
    state.ResumeTiming();
  }
  state.counters["blocks"] = static_cast<double>(count);
}
void BM_ChainedBlocks(benchmark::State& state) { blocks(state, true); }
void BM_FlatBlocks(benchmark::State& state) { blocks(state, false); }
BENCHMARK(BM_ChainedBlocks)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlatBlocks)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);

std::wstring scratchFile(const char* what) {
  const char* dir = std::getenv("TMPDIR");
  return std::wstring(dir && *dir ? std::wstring(dir, dir + std::strlen(dir))
                                  : std::wstring(L"/tmp")) +
         L"/kv_db_benchmark_" + std::to_wstring(getpid()) + L"_" +
         std::wstring(what, what + std::strlen(what)) + L".kvd";
}

size_t fileSize(const std::wstring& path) {
  const std::string narrow(path.begin(), path.end());
  FILE* f = std::fopen(narrow.c_str(), "rb");
  if (!f) return 0;
  std::fseek(f, 0, SEEK_END);
  const long size = std::ftell(f);
  std::fclose(f);
  return size > 0 ? static_cast<size_t>(size) : 0;
}

void BM_SaveAs(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  AcDbDatabase db;
  kvbench::fillDrawing(db, count);
  const std::wstring path = scratchFile("save");
  for (auto _ : state)
    if (db.saveAs(path.c_str()) != Acad::eOk) state.SkipWithError("save failed");
  state.counters["entities_per_s"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["file_MB"] = static_cast<double>(fileSize(path)) / 1e6;
  std::remove(std::string(path.begin(), path.end()).c_str());
}
BENCHMARK(BM_SaveAs)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Open(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::wstring path = scratchFile("open");
  {
    AcDbDatabase db;
    kvbench::fillDrawing(db, count);
    if (db.saveAs(path.c_str()) != Acad::eOk) state.SkipWithError("save failed");
  }
  double heapBytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const size_t before = heapInUse();
    auto* db = new AcDbDatabase(false);
    state.ResumeTiming();
    if (db->readDwgFile(path.c_str()) != Acad::eOk) state.SkipWithError("open failed");
    state.PauseTiming();
    heapBytes = static_cast<double>(heapInUse() - before);
    if (modelSpaceCount(*db) != count) state.SkipWithError("entities lost");
    delete db;
    state.ResumeTiming();
  }
  // What the opened drawing holds on the heap (compare with the DXF of the same drawing).
  state.counters["heap_MB"] = heapBytes / 1e6;
  state.counters["heap_bytes_per_entity"] = heapBytes / count;
  state.counters["entities_per_s"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate);
  std::remove(std::string(path.begin(), path.end()).c_str());
}
BENCHMARK(BM_Open)->Arg(100000)->Unit(benchmark::kMillisecond);

// An AutoLISP-style walk of the whole drawing: entnext from the first entity to the last,
// with entlast asked at every step, as a script's loop does.
void BM_EntNextWalk(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  auto* db = new AcDbDatabase;
  AcDbBlockTableRecord* ms = nullptr;
  acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite);
  for (int i = 0; i < count; ++i) {
    auto* point = new AcDbPoint(AcGePoint3d(i, 0, 0));
    ms->appendAcDbEntity(point);
    point->close();
  }
  ms->close();
  AcDbDatabase* was = acdbHostApplicationServices()->workingDatabase();
  acdbHostApplicationServices()->setWorkingDatabase(db);
  for (auto _ : state) {
    int walked = 0;
    ads_name e = {0, 0}, next, last;
    while (acdbEntNext(e, next) == RTNORM) {
      e[0] = next[0];
      e[1] = next[1];
      ++walked;
      acdbEntLast(last);
    }
    if (walked != count) state.SkipWithError("the walk missed entities");
  }
  acdbHostApplicationServices()->setWorkingDatabase(was);
  delete db;
  state.counters["entities_per_s"] =
      benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_EntNextWalk)
    ->Arg(12500)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  kvdb::initStandardEntities();
  std::printf(
      "Database through its public interface: appends, blocks found by name and inserted, "
      "drawing file save and open of a mixed drawing, an entnext walk\n");
  const int status = kvbench::runDoublings(argc, argv);
  return status;
}

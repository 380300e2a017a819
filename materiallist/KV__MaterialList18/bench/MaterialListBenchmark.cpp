// Drawing and exploding a bill of materials of 2,000 single rows, as a regeneration and an
// EXPLODE of a long list would; and lists of 250 to 10,000 rows filled one row at a time
// through the list interface, as the feeding plug-ins fill them, in one command (one undo
// group) and drawn once at its end: the time and the heap the list and its undo hold, and
// their growth per doubling; and picks in a drawing that holds a long list.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <string>

#include "KV__MaterialList18/KvListaInterface.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "core/bench/DoublingReport.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "frame/KvMaterialListClasses.h"
#include "gi/GiRecorder.h"
#include "giscene/GiScene.h"

namespace {

constexpr int kRows = 2000;

AcDbObjectId lista() {
  AcGePoint3d at(0, 0, 0);
  ConfigListaMat layout;
  layout.m_usaEscalaCota = 0;
  auto* list = new KvMaterialList(at, layout);
  ListEntry entries;
  for (int i = 0; i < kRows; ++i) {
    const std::wstring item = L"P" + std::to_wstring(i + 1);
    Linha row(item.c_str(), 1 + i % 7, L"W8x31", L"200x10", L"A36", 1000.0 + i, 12.5,
              12.5 * (1 + i % 7), 0.8, nullptr);
    entries.InsertLinhaAt(row, -1);
  }
  list->setEntries(entries);
  AcDbObjectId id;
  AcDbBlockTableRecord* ms = nullptr;
  acdbOpenObject(ms, acdbHostApplicationServices()->workingDatabase()->modelSpaceId(),
                 AcDb::kForWrite);
  ms->appendAcDbEntity(id, list);
  list->close();
  ms->close();
  return id;
}

void BM_DrawList(benchmark::State& state) {
  const AcDbObjectId id = lista();
  KvMaterialList* list = nullptr;
  if (acdbOpenObject(list, id, AcDb::kForRead) != Acad::eOk) {
    state.SkipWithError("the list does not open");
    return;
  }
  size_t primitives = 0;
  for (auto _ : state) {
    kvgi::Record record;
    primitives = kvgi::recordEntity(list, record);
    benchmark::DoNotOptimize(primitives);
  }
  list->close();
  state.counters["primitives"] = static_cast<double>(primitives);
  state.counters["rows"] = kRows;
}
BENCHMARK(BM_DrawList)->Unit(benchmark::kMillisecond);

void BM_ExplodeList(benchmark::State& state) {
  const AcDbObjectId id = lista();
  KvMaterialList* list = nullptr;
  if (acdbOpenObject(list, id, AcDb::kForWrite) != Acad::eOk) {
    state.SkipWithError("the list does not open");
    return;
  }
  kvgi::Record first;
  kvgi::recordEntity(list, first);  // the pass that stores width and styles
  size_t entities = 0;
  for (auto _ : state) {
    AcDbVoidPtrArray parts;
    list->explode(parts);
    entities = static_cast<size_t>(parts.length());
    for (int i = 0; i < parts.length(); ++i) delete static_cast<AcDbEntity*>(parts[i]);
  }
  list->close();
  state.counters["entities"] = static_cast<double>(entities);
  state.counters["rows"] = kRows;
}
BENCHMARK(BM_ExplodeList)->Unit(benchmark::kMillisecond);

size_t heapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

// A list of that many rows placed empty and filled by the interface in one undo group, then
// drawn once, as at the command's end: the rows it holds, and the heap it took in heapMB.
// Between the calls of pause and resume is what is not timed.
template <typename Pause, typename Resume>
int fillList(int rows, double& heapMB, Pause pause, Resume resume) {
  AcDbDatabase* was = acdbHostApplicationServices()->workingDatabase();
  pause();
  auto* db = new AcDbDatabase;
  acdbHostApplicationServices()->setWorkingDatabase(db);
  const size_t before = heapInUse();
  resume();
  // The list placed empty (a new list is placed through the object library's helper, which
  // a benchmark does not load), then filled by the interface.
  AcDbObjectId id;
  {
    AcGePoint3d corner(0, 0, 0);
    ConfigListaMat layout;
    layout.m_usaEscalaCota = 0;
    auto* empty = new KvMaterialList(corner, layout);
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite);
    ms->appendAcDbEntity(id, empty);
    empty->close();
    ms->close();
  }
  kvdb::beginUndoGroup(db);
  CCountMarca marca;
  AcGePoint3d at(0, 0, 0);
  KvArxOpenLista(0, id, 0, L"", 1, marca, at);
  int refused = 0;
  for (int i = 0; i < rows; ++i) {
    const std::wstring item = L"P" + std::to_wstring(i + 1);
    Linha row(item.c_str(), 1 + i % 7, L"W8x31", L"200x10", L"A36", 1000.0 + i, 12.5,
              12.5 * (1 + i % 7), 0.8, nullptr);
    if (KvArxAddToLista(row) != -1) ++refused;
  }
  KvArxGetListId(id);
  KvArxCloseLista();
  kvdb::endUndoGroup(db);
  // Drawn once, at the command's end; the heap counts the drawing's record too.
  int filled = -1;
  auto record = std::make_unique<kvgi::Record>();
  KvMaterialList* list = nullptr;
  if (acdbOpenObject(list, id, AcDb::kForRead) == Acad::eOk) {
    kvgi::recordEntity(list, *record);
    filled = list->NumLinhas();
    list->close();
  }
  pause();
  heapMB = static_cast<double>(heapInUse() - before) / 1e6;
  // Freed untimed, as the drawing is: freeing is not filling.
  record.reset();
  acdbHostApplicationServices()->setWorkingDatabase(was);
  delete db;
  resume();
  return refused > 0 ? -1 : filled;
}

void BM_FillThroughTheInterface(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  double heap = 0.0;
  // Once untimed first: a single timed run would otherwise be the one on fresh pages at the
  // larger sizes (mapped as they are first touched, here dearer than the work on them).
  const auto untimed = [] {};
  if (fillList(rows, heap, untimed, untimed) != rows) {
    state.SkipWithError("rows lost or refused");
    return;
  }
  const auto pause = [&] { state.PauseTiming(); };
  const auto resume = [&] { state.ResumeTiming(); };
  for (auto _ : state)
    if (fillList(rows, heap, pause, resume) != rows) state.SkipWithError("rows lost or refused");
  state.counters["rows"] = rows;
  state.counters["heap_MB"] = heap;
}
BENCHMARK(BM_FillThroughTheInterface)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    // A single run at a size scattered by half its time between runs of the same binary (the
    // allocator's state after the work before it), and on a shared machine by a tenth from one
    // run to the next: the fastest of 25 (of nine, the 2 ms of the smallest size now and then
    // had no run near the code's own time).
    ->Iterations(1)
    ->Repetitions(25);

// Picks of the 100 lines of a drawing that also holds a list of 250 to 2,000 rows: each pick
// draws only the entities whose drawn box comes near it, the list once at the first pick; and
// the same picks drawing the whole drawing each time, as they did before.
template <bool kWhole>
void BM_PickBesideTheList(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  AcDbDatabase* was = acdbHostApplicationServices()->workingDatabase();
  auto* db = new AcDbDatabase;
  acdbHostApplicationServices()->setWorkingDatabase(db);
  AcDbBlockTableRecord* ms = nullptr;
  acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite);
  {
    ConfigListaMat layout;
    layout.m_usaEscalaCota = 0;
    AcGePoint3d corner(0, 0, 0);
    auto* list = new KvMaterialList(corner, layout);
    ListEntry entries;
    for (int i = 0; i < rows; ++i) {
      const std::wstring item = L"P" + std::to_wstring(i + 1);
      Linha row(item.c_str(), 1 + i % 7, L"W8x31", L"200x10", L"A36", 1000.0 + i, 12.5,
                12.5 * (1 + i % 7), 0.8, nullptr);
      entries.InsertLinhaAt(row, -1);
    }
    list->setEntries(entries);
    ms->appendAcDbEntity(list);
    list->close();
  }
  constexpr int kLines = 100;
  for (int i = 0; i < kLines; ++i) {
    auto* line = new AcDbLine(AcGePoint3d(-5000.0 - 100.0 * i, 0, 0),
                              AcGePoint3d(-5000.0 - 100.0 * i, 1000, 0));
    ms->appendAcDbEntity(line);
    line->close();
  }
  ms->close();
  int found = 0;
  for (auto _ : state) {
    for (int i = 0; i < kLines; ++i) {
      const AcGePoint3d at(-5000.0 - 100.0 * i, 500, 0);
      AcDbObjectId picked;
      Adesk::GsMarker marker = 0;
      if constexpr (kWhole) {
        kvgi::Record record;
        kvgi::recordBlock(db, record);
        const kvgi::DatabaseResolver resolver(db);
        found += kvgi::pickAt(record, AcGePoint2d(at.x, at.y), 0.5, &resolver).empty() ? 0 : 1;
      } else {
        found += kvgi::pickEntity(db, at, 0.5, picked, marker) ? 1 : 0;
      }
    }
  }
  if (found != kLines * static_cast<int>(state.iterations()))
    state.SkipWithError("a line was missed");
  state.counters["rows"] = rows;
  state.counters["picks/s"] = benchmark::Counter(static_cast<double>(kLines) * state.iterations(),
                                                 benchmark::Counter::kIsRate);
  acdbHostApplicationServices()->setWorkingDatabase(was);
  delete db;
}
BENCHMARK(BM_PickBesideTheList<false>)
    ->Name("BM_PickBesideTheList")
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickBesideTheList<true>)
    ->Name("BM_PickBesideTheList_WholeDrawing")
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  auto* db = new AcDbDatabase;
  acdbHostApplicationServices()->setWorkingDatabase(db);
  kvRegisterMaterialListClasses();
  const int status = kvbench::runDoublings(argc, argv, {"heap_MB"});
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
  kvDeleteMaterialListClasses();
  return status;
}

// Drawing and exploding a bill of materials of 2,000 single rows, as a regeneration and an
// EXPLODE of a long list would.
#include <benchmark/benchmark.h>

#include <string>

#include "KV__MaterialList18/KvMaterialList.h"
#include "db/AcDbDatabase.h"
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

}  // namespace

int main(int argc, char** argv) {
  auto* db = new AcDbDatabase;
  acdbHostApplicationServices()->setWorkingDatabase(db);
  kvRegisterMaterialListClasses();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  delete db;
  kvDeleteMaterialListClasses();
  return 0;
}

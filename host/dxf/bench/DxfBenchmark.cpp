// DXF write and read speed on a drawing of mixed entities: 40% lines, 20% polylines of 8
// vertices, 10% each circles, arcs, texts and inserts of a 20-entity block, on 10 layers.
// Prints entities per second for each direction. Usage: host_db_dxf_benchmark [entities]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "db/AcDbSymbolTable.h"
#include "dxf/DxfExchange.h"
#include "db/StandardEntities.h"

namespace {

AcDbObjectId addLayer(AcDbDatabase& db, const std::wstring& name) {
  AcDbLayerTable* table = nullptr;
  db.getLayerTable(table, AcDb::kForWrite);
  auto* rec = new AcDbLayerTableRecord;
  rec->setName(name.c_str());
  rec->setLinetypeObjectId(kvdb::findRecord(db.linetypeTableId(), L"Continuous"));
  AcDbObjectId id;
  table->add(id, rec);
  rec->close();
  table->close();
  return id;
}

void build(AcDbDatabase& db, int count) {
  AcDbObjectId layers[10];
  for (int i = 0; i < 10; ++i) layers[i] = addLayer(db, L"KV_LAYER_" + std::to_wstring(i));
  // The block: 20 lines and circles.
  AcDbObjectId blockId;
  {
    AcDbBlockTable* table = nullptr;
    db.getBlockTable(table, AcDb::kForWrite);
    auto* block = new AcDbBlockTableRecord;
    block->setName(L"KV_PECA");
    table->add(blockId, block);
    for (int i = 0; i < 20; ++i) {
      AcDbEntity* e = i % 2 ? static_cast<AcDbEntity*>(new AcDbCircle(AcGePoint3d(i, 0, 0), AcGeVector3d::kZAxis, 0.5))
                            : new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0));
      block->appendAcDbEntity(e);
      e->close();
    }
    block->close();
    table->close();
  }
  AcDbBlockTableRecord* ms = nullptr;
  acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite);
  for (int i = 0; i < count; ++i) {
    const double x = (i % 1000) * 3.0, y = (i / 1000) * 3.0;
    AcDbEntity* e = nullptr;
    switch (i % 10) {
      case 0: case 1: case 2: case 3: e = new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 2, y + 1, 0)); break;
      case 4: case 5: {
        auto* p = new AcDbPolyline;
        for (unsigned k = 0; k < 8; ++k) p->addVertexAt(k, AcGePoint2d(x + k * 0.25, y + (k % 2) * 0.5));
        e = p;
        break;
      }
      case 6: e = new AcDbCircle(AcGePoint3d(x, y, 0), AcGeVector3d::kZAxis, 1.0); break;
      case 7: e = new AcDbArc(AcGePoint3d(x, y, 0), 1.0, 0.25, 2.5); break;
      case 8: e = new AcDbText(AcGePoint3d(x, y, 0), L"Perfil W 200", AcDbObjectId::kNull, 0.5, 0.0); break;
      default: e = new AcDbBlockReference(AcGePoint3d(x, y, 0), blockId); break;
    }
    e->setLayer(layers[i % 10]);
    ms->appendAcDbEntity(e);
    e->close();
  }
  ms->close();
}

double seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
  if (count <= 0) {
    std::fprintf(stderr, "usage: %s [entities]\n", argv[0]);
    return 2;
  }
  kvdb::initStandardEntities();
  AcDbDatabase db;
  build(db, count);

  std::string text;
  auto start = std::chrono::steady_clock::now();
  if (kvdxf::writeDxf(&db, text) != Acad::eOk) {
    std::fprintf(stderr, "write failed\n");
    return 1;
  }
  const double writeTime = seconds(start);

  AcDbDatabase back;
  kvdxf::DxfReadReport report;
  start = std::chrono::steady_clock::now();
  if (kvdxf::readDxf(&back, text, &report) != Acad::eOk) {
    std::fprintf(stderr, "read failed: %ls\n", report.error.c_str());
    return 1;
  }
  const double readTime = seconds(start);

  std::printf("DXF of %d entities, %.1f MB\n", count, text.size() / 1e6);
  std::printf("write: %.3f s, %.0f entities/s\n", writeTime, count / writeTime);
  std::printf("read:  %.3f s, %.0f entities/s\n", readTime, count / readTime);
  return 0;
}

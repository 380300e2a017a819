/*
 * Fills a database with a repeatable mix of entities: the layers first, then one block definition,
 * then the model space entities that refer to both. That order is needed because an entity takes a
 * layer id, and an insert the block's id, from the earlier steps. Positions, types and layers
 * follow from the loop index, so the same count gives the same drawing.
 */
#pragma once
// The drawing the benchmarks share, built through the public interface.
#include <string>

#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "db/StandardEntities.h"

namespace kvbench {

inline AcDbObjectId addLayer(AcDbDatabase& db, const std::wstring& name) {
  AcDbLayerTable* table = nullptr;
  db.getLayerTable(table, AcDb::kForWrite);
  auto* rec = new AcDbLayerTableRecord;
  rec->setName(name.c_str());
  AcCmColor color;
  // The last character of the name picks the colour, so the name must not be empty and should end
  // in a digit: KV_LAYER_0 gives 1, KV_LAYER_6 gives 7 and KV_LAYER_7 wraps back to 1.
  color.setColorIndex(static_cast<Adesk::UInt16>(1 + (name.back() - L'0') % 7));
  rec->setColor(color);
  AcDbObjectId id;
  table->add(id, rec);
  rec->close();
  table->close();
  return id;
}

// A mixed drawing: 40% lines, 20% polylines of 8 vertices, 10% each circles, arcs, texts and
// inserts of a 20-entity block, on 10 layers.
inline void fillDrawing(AcDbDatabase& db, int count) {
  AcDbObjectId layers[10];
  for (int i = 0; i < 10; ++i) layers[i] = addLayer(db, L"KV_LAYER_" + std::to_wstring(i));
  AcDbObjectId blockId;
  AcDbBlockTable* table = nullptr;
  db.getBlockTable(table, AcDb::kForWrite);
  auto* block = new AcDbBlockTableRecord;
  block->setName(L"KV_PECA");
  table->add(blockId, block);
  table->close();
  for (int i = 0; i < 20; ++i) {
    AcDbEntity* e = i % 2 ? static_cast<AcDbEntity*>(
                                new AcDbCircle(AcGePoint3d(i, 0, 0), AcGeVector3d::kZAxis, 0.5))
                          : new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i, 1, 0));
    block->appendAcDbEntity(e);
    e->close();
  }
  block->close();
  AcDbBlockTableRecord* ms = nullptr;
  acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite);
  for (int i = 0; i < count; ++i) {
    // A grid 1000 entities wide with a pitch of 3: entity 2345 lands at x = 345 * 3 = 1035 and y =
    // 2 * 3 = 6.
    const double x = (i % 1000) * 3.0, y = (i / 1000) * 3.0;
    AcDbEntity* e = nullptr;
    switch (i % 10) {
      case 0:
      case 1:
      case 2:
      case 3:
        e = new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 2, y + 1, 0));
        break;
      case 4:
      case 5: {
        auto* p = new AcDbPolyline;
        for (unsigned k = 0; k < 8; ++k)
          p->addVertexAt(k, AcGePoint2d(x + k * 0.25, y + (k % 2) * 0.5));
        e = p;
        break;
      }
      case 6:
        e = new AcDbCircle(AcGePoint3d(x, y, 0), AcGeVector3d::kZAxis, 1.0);
        break;
      case 7:
        e = new AcDbArc(AcGePoint3d(x, y, 0), 1.0, 0.25, 2.5);
        break;
      case 8:
        e = new AcDbText(AcGePoint3d(x, y, 0), L"Perfil W 200", AcDbObjectId::kNull, 0.5, 0.0);
        break;
      default:
        e = new AcDbBlockReference(AcGePoint3d(x, y, 0), blockId);
        break;
    }
    // The type and the layer come from the same i % 10, so a layer holds one kind of entity; layer
    // 7 has nothing but arcs.
    e->setLayer(layers[i % 10]);
    ms->appendAcDbEntity(e);
    e->close();
  }
  ms->close();
}

}  // namespace kvbench

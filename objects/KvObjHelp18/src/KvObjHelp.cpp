// Low-level operations of the core object library, bound by name at its start-up.
#include <cmath>

#include "core/Export.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbSymbolTable.h"
#include "ge/AcGePoint3d.h"

// Adds a new entity to model space (TILEMODE 1, or a floating viewport active) or to the paper
// space of the current layout. Non-zero with the id on success; the entity is never closed.
extern "C" KV_DLL_EXPORT int kvAppendEntity(AcDbEntity* entity, AcDbDatabase* db, int cvport,
                                            int tilemode, AcDbObjectId* id) {
  if (entity == nullptr || db == nullptr || !entity->objectId().isNull()) return 0;
  const bool model = tilemode == 1 || (tilemode == 0 && cvport != 1);
  AcDbBlockTable* table = nullptr;
  if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return 0;
  AcDbObjectId spaceId;
  const Acad::ErrorStatus found =
      table->getAt(model ? ACDB_MODEL_SPACE : ACDB_PAPER_SPACE, spaceId);
  table->close();
  if (found != Acad::eOk) return 0;
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, spaceId, AcDb::kForWrite) != Acad::eOk) return 0;
  AcDbObjectId newId;
  const Acad::ErrorStatus es = space->appendAcDbEntity(newId, entity);
  space->close();
  if (es != Acad::eOk) return 0;
  if (id != nullptr) *id = newId;
  return 1;
}

// The point halfway along an outline arc (bulge 127 x tan(included angle / 4), positive
// counter-clockwise): the chord's midpoint moved by the arc's height to the right of the chord.
extern "C" KV_DLL_EXPORT void kvMidArco(const AcGePoint3d* start, const AcGePoint3d* end,
                                        double bulge, AcGePoint3d& mid) {
  if (start == nullptr || end == nullptr) return;
  const double dx = end->x - start->x, dy = end->y - start->y;
  const double chord = std::sqrt(dx * dx + dy * dy);
  mid.set((start->x + end->x) / 2, (start->y + end->y) / 2, start->z);
  if (chord == 0.0) return;
  const double height = bulge / 127.0 * chord / 2.0;
  mid.x += height * dy / chord;
  mid.y -= height * dx / chord;
}

// 1 for the part markers of an outline (6000 plus a thickness), 0 for every other value.
extern "C" KV_DLL_EXPORT int kvIsBulge6000(double bulge) {
  return bulge >= 6000.0 && bulge < 7000.0 ? 1 : 0;
}

// A dimension style that changes: the dimensions drawn with it, in every block but the
// dimensions' own, make their blocks again. Styles change seldom, so one walk of the drawing
// is cheap beside what a user sees wrong without it.
#include <string>
#include <vector>

#include "db/AcDbDimension.h"
#include "db/AcDbSymbolTable.h"
#include "src/DbInternal.h"

namespace kvdb {

void restyleDimensions(AcDbDatabase* db, AcDbObjectId style) {
  if (!db || style.isNull()) return;
  std::vector<AcDbObjectId> dims;
  {
    QuietReads quiet;
    // A child style ("X$0") is drawn by the dimensions of its parent.
    AcDbObjectId parent;
    const std::wstring name = recordName(style).kwszPtr();
    if (isDimStyleChildName(name.c_str()))
      parent = findRecord(db->dimStyleTableId(), name.substr(0, name.rfind(L'$')).c_str());
    const auto* blocks = AcDbBlockTable::cast(peek(db->blockTableId()));
    if (!blocks) return;
    AcDbSymbolTableIterator* it = nullptr;
    if (blocks->newIterator(it) != Acad::eOk) return;
    for (; !it->done(); it->step()) {
      AcDbObjectId blockId;
      it->getRecordId(blockId);
      const auto* block = AcDbBlockTableRecord::cast(peek(blockId));
      if (!block || recordName(blockId).find(L"*D") == 0) continue;
      const AcDbObjectIdArray& ids = block->entityIds();
      for (int i = 0; i < ids.length(); ++i) {
        const auto* dim = AcDbDimension::cast(peek(ids[i]));
        if (!dim || ids[i].isErased()) continue;
        const AcDbObjectId own = dim->dimensionStyle();
        if (own == style || (!parent.isNull() && own == parent)) dims.push_back(ids[i]);
      }
    }
    delete it;
  }
  for (const AcDbObjectId& id : dims) {
    AcDbDimension* dim = nullptr;
    if (acdbOpenObject(dim, id, AcDb::kForWrite) != Acad::eOk) continue;
    dim->recomputeDimBlock(true);
    dim->close();
  }
}

}  // namespace kvdb

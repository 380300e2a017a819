#include "DimensionArrows.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSolid.h"
#include "db/AcDbSymbolTable.h"
#include "db/Conversions.h"

namespace kvdb {

AcDbObjectId arrowBlock(AcDbDatabase* db, const ACHAR* name, bool) {
  if (!db || !name || !*name || (name[0] == L'.' && !name[1])) return {};
  AcDbBlockTable* table = nullptr;
  AcDbObjectId id;
  if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return id;
  table->getAt(name, id);
  table->close();
  return id;
}

AcString arrowName(AcDbObjectId block) { return block.isNull() ? AcString() : recordName(block); }

void appendArrowhead(std::vector<std::unique_ptr<AcDbEntity>>& out, AcDbObjectId,
                     const AcGePoint3d& tip, const AcGeVector3d& direction,
                     const AcGeVector3d& normal, double size, const AcCmColor& color) {
  if (size <= 0) return;
  const AcGeVector3d back = -direction * size;
  const AcGeVector3d side = normal.crossProduct(direction) * (size / 6.0);
  auto solid = std::make_unique<AcDbSolid>(tip, tip + back + side, tip + back - side);
  solid->setColor(color);
  out.push_back(std::move(solid));
}

AcGePoint3d arrowLineEnd(AcDbObjectId, const AcGePoint3d& tip, const AcGeVector3d&, double) {
  return tip;
}

void appendTick(std::vector<std::unique_ptr<AcDbEntity>>& out, const AcGePoint3d& at,
                const AcGeVector3d& direction, const AcGeVector3d& normal, double size,
                const AcCmColor& color) {
  if (size <= 0) return;
  const AcGeVector3d slant = (direction + normal.crossProduct(direction)).normal() * size;
  auto line = std::make_unique<AcDbLine>(at - slant, at + slant);
  line->setColor(color);
  out.push_back(std::move(line));
}

}  // namespace kvdb

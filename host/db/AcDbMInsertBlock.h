#pragma once
// MINSERT: a block reference repeated in rows and columns. The cells step along the
// reference's own axes (turned with it); cell (0, 0) is the reference itself.
#include "db/AcDbBlockReference.h"

class KVDB_API AcDbMInsertBlock : public AcDbBlockReference {
 public:
  ACRX_DECLARE_MEMBERS(AcDbMInsertBlock);
  AcDbMInsertBlock();
  AcDbMInsertBlock(const AcGePoint3d& position, AcDbObjectId blockTableRecord,
                   Adesk::UInt16 columns, Adesk::UInt16 rows, double columnSpacing,
                   double rowSpacing);

  Adesk::UInt16 columns() const;
  // eInvalidInput for 0.
  Acad::ErrorStatus setColumns(Adesk::UInt16 columns);
  Adesk::UInt16 rows() const;
  Acad::ErrorStatus setRows(Adesk::UInt16 rows);
  double columnSpacing() const;
  Acad::ErrorStatus setColumnSpacing(double spacing);
  double rowSpacing() const;
  Acad::ErrorStatus setRowSpacing(double spacing);

  KVDB_ENTITY_FILING();

 protected:
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* pWd) override;

 private:
  friend struct MInsertFields;
  // The world offset of a cell from the reference.
  AcGeVector3d cellOffset(int column, int row) const;
  Adesk::UInt16 m_columns = 1;
  Adesk::UInt16 m_rows = 1;
  double m_columnSpacing = 0.0;
  double m_rowSpacing = 0.0;
};

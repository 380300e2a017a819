#pragma once
// SOLID: a filled triangle or quadrilateral of three or four corners (the fourth equal to
// the third for a triangle), in the order the format keeps them: 0, 1, 3, 2 go around.
#include "db/EntityProtocol.h"

class KVDB_API AcDbSolid : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbSolid);
  AcDbSolid();
  AcDbSolid(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2);
  AcDbSolid(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2,
            const AcGePoint3d& pt3);
  ~AcDbSolid() override;

  // index 0..3; eInvalidIndex otherwise.
  Acad::ErrorStatus getPointAt(Adesk::UInt16 index, AcGePoint3d& point) const;
  Acad::ErrorStatus setPointAt(Adesk::UInt16 index, const AcGePoint3d& point);
  double thickness() const;
  Acad::ErrorStatus setThickness(double thickness);
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);

  KVDB_ENTITY_PROTOCOL();

 private:
  friend struct SolidFields;
  AcGePoint3d m_corners[4];
  double m_thickness = 0.0;
  AcGeVector3d m_normal{0, 0, 1};
};

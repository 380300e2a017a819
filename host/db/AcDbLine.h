#pragma once
// LINE: a segment of space between two points, with thickness and normal.
#include "db/EntityProtocol.h"

class KVDB_API AcDbLine : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDbLine);
  AcDbLine();
  AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end);
  ~AcDbLine() override;

  AcGePoint3d startPoint() const;
  Acad::ErrorStatus setStartPoint(const AcGePoint3d& point);
  AcGePoint3d endPoint() const;
  Acad::ErrorStatus setEndPoint(const AcGePoint3d& point);
  double thickness() const;
  Acad::ErrorStatus setThickness(double thickness);
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);

  // Parameter 0 at the start to the length at the end.
  KVDB_CURVE_PROTOCOL();
  Acad::ErrorStatus getOffsetCurves(double offsetDist,
                                    AcDbVoidPtrArray& offsetCurves) const override;
  KVDB_ENTITY_PROTOCOL();

 private:
  friend struct LineFields;
  AcGePoint3d m_start;
  AcGePoint3d m_end;
  double m_thickness = 0.0;
  AcGeVector3d m_normal{0, 0, 1};
};

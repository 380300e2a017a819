#pragma once
// ARC: a circular arc counter-clockwise about its normal from the start angle to the end
// angle, angles measured in the arc's ECS. Parameters are those angles (the end parameter
// above the start one).
#include "db/EntityProtocol.h"

class KVDB_API AcDbArc : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDbArc);
  AcDbArc();
  AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle);
  AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle,
          double endAngle);
  ~AcDbArc() override;

  AcGePoint3d center() const;
  Acad::ErrorStatus setCenter(const AcGePoint3d& center);
  double radius() const;
  Acad::ErrorStatus setRadius(double radius);
  // In [0, 2pi).
  double startAngle() const;
  Acad::ErrorStatus setStartAngle(double angle);
  double endAngle() const;
  Acad::ErrorStatus setEndAngle(double angle);
  // The included angle, in (0, 2pi].
  double totalAngle() const;
  double length() const;
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  double thickness() const;
  Acad::ErrorStatus setThickness(double thickness);

  KVDB_CURVE_PROTOCOL();
  Acad::ErrorStatus getOffsetCurves(double offsetDist,
                                    AcDbVoidPtrArray& offsetCurves) const override;
  KVDB_ENTITY_PROTOCOL();
  // A transform that does not keep circles gives an ellipse (AcDbEllipse).
  Acad::ErrorStatus subGetTransformedCopy(const AcGeMatrix3d& xform,
                                          AcDbEntity*& pEnt) const override;

 private:
  friend struct ArcFields;
  AcGePoint3d m_center;
  double m_radius = 1.0;
  double m_startAngle = 0.0;
  double m_endAngle = 0.0;
  AcGeVector3d m_normal{0, 0, 1};
  double m_thickness = 0.0;
};

#pragma once
// CIRCLE: centre, radius and normal. Parameters are angles in the circle's ECS, 0..2pi.
#include "db/EntityProtocol.h"

class KVDB_API AcDbCircle : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDbCircle);
  AcDbCircle();
  AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);
  ~AcDbCircle() override;

  AcGePoint3d center() const;
  Acad::ErrorStatus setCenter(const AcGePoint3d& center);
  double radius() const;
  // eInvalidInput unless positive.
  Acad::ErrorStatus setRadius(double radius);
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  double thickness() const;
  Acad::ErrorStatus setThickness(double thickness);
  double circumference() const;
  double diameter() const;

  KVDB_CURVE_PROTOCOL();
  Acad::ErrorStatus getOffsetCurves(double offsetDist,
                                    AcDbVoidPtrArray& offsetCurves) const override;
  // Scaling that is not uniform is refused (eNotApplicable): a circle stays a circle.
  KVDB_ENTITY_PROTOCOL();
  // A transform that does not keep circles gives an ellipse (AcDbEllipse).
  Acad::ErrorStatus subGetTransformedCopy(const AcGeMatrix3d& xform,
                                          AcDbEntity*& pEnt) const override;

 private:
  friend struct CircleFields;
  AcGePoint3d m_center;
  double m_radius = 1.0;
  AcGeVector3d m_normal{0, 0, 1};
  double m_thickness = 0.0;
};

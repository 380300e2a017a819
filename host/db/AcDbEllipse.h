#pragma once
// ELLIPSE: centre, normal, major axis (from the centre to the end of the major axis) and
// the ratio of the minor radius to the major one (0 < ratio <= 1), whole or as the arc
// from a start to an end parameter, counter-clockwise about the normal. The parameter u
// gives center + cos u * majorAxis + sin u * minorAxis; angles are the geometric angles
// from the major axis (an ellipse's angle and parameter agree only on the axes).
#include "db/EntityProtocol.h"

class KVDB_API AcDbEllipse : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDbEllipse);
  AcDbEllipse();
  // Angles in radians; an end angle equal to the start (or 0 to 2pi) is the whole ellipse.
  // Invalid input (a zero or non-perpendicular axis, a ratio out of range) gives the
  // default ellipse: unit major axis along X, ratio 1.
  AcDbEllipse(const AcGePoint3d& center, const AcGeVector3d& unitNormal,
              const AcGeVector3d& majorAxis, double radiusRatio, double startAngle = 0.0,
              double endAngle = 6.28318530717958647692);
  ~AcDbEllipse() override;

  AcGePoint3d center() const;
  Acad::ErrorStatus setCenter(const AcGePoint3d& center);
  AcGeVector3d normal() const;
  AcGeVector3d majorAxis() const;
  AcGeVector3d minorAxis() const;
  double majorRadius() const;
  double minorRadius() const;
  // eInvalidInput for a radius that is not positive or would make the minor the larger.
  Acad::ErrorStatus setMajorRadius(double radius);
  Acad::ErrorStatus setMinorRadius(double radius);
  double radiusRatio() const;
  Acad::ErrorStatus setRadiusRatio(double ratio);
  double startAngle() const;
  Acad::ErrorStatus setStartAngle(double angle);
  double endAngle() const;
  Acad::ErrorStatus setEndAngle(double angle);
  Acad::ErrorStatus setStartParam(double param);
  Acad::ErrorStatus setEndParam(double param);
  double paramAtAngle(double angle) const;
  double angleAtParam(double param) const;
  Acad::ErrorStatus get(AcGePoint3d& center, AcGeVector3d& unitNormal, AcGeVector3d& majorAxis,
                        double& radiusRatio, double& startAngle, double& endAngle) const;
  // eInvalidInput (nothing changed) for a zero normal or axis, an axis not perpendicular to
  // the normal, or a ratio outside (0, 1].
  Acad::ErrorStatus set(const AcGePoint3d& center, const AcGeVector3d& unitNormal,
                        const AcGeVector3d& majorAxis, double radiusRatio, double startAngle = 0.0,
                        double endAngle = 6.28318530717958647692);
  // Whether it is the whole ellipse.
  bool isNull() const;

  KVDB_CURVE_PROTOCOL();
  // Every transform that keeps a plane a plane is taken (an ellipse stays an ellipse).
  KVDB_ENTITY_PROTOCOL();

 private:
  friend struct EllipseFields;
  AcGePoint3d m_center;
  AcGeVector3d m_normal{0, 0, 1};
  AcGeVector3d m_majorAxis{1, 0, 0};
  double m_ratio = 1.0;
  // In [0, 2pi); the end above the start, by at most 2pi.
  double m_startParam = 0.0;
  double m_endParam = 6.28318530717958647692;
};

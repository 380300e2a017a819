#pragma once
// A circular arc of the plane. Its points are center + radius * (refVec turned by a) for a
// from startAng to endAng, turned counter-clockwise, or clockwise when isClockWise(): the
// angles are measured from refVec in the arc's own sense, and startAng <= endAng always
// (endAng - startAng is the sweep, at most 2pi).
#include "ge/AcGeCurve2d.h"

class AcGeLinearEnt2d;
class AcGeLine2d;

class KVGE_API AcGeCircArc2d : public AcGeCurve2d {
 public:
  AcGeCircArc2d();                                          // the unit circle about the origin
  AcGeCircArc2d(const AcGePoint2d& center, double radius);  // a full circle
  // An end angle below the start angle is taken a turn further.
  AcGeCircArc2d(const AcGePoint2d& center, double radius, double startAngle, double endAngle,
                const AcGeVector2d& refVec = AcGeVector2d::kXAxis,
                Adesk::Boolean isClockWise = Adesk::kFalse);
  // The arc from startPoint through point to endPoint. Points on one line (or coincident)
  // give a degenerate arc: radius 0 at startPoint.
  AcGeCircArc2d(const AcGePoint2d& startPoint, const AcGePoint2d& point,
                const AcGePoint2d& endPoint);
  // The arc from startPoint to endPoint of a polyline bulge: with bulgeFlag true (the default)
  // bulge is the tangent of a quarter of the included angle, with bulgeFlag false the
  // arc's height over its chord; positive turns counter-clockwise. A zero bulge or
  // coincident points give a degenerate arc (radius 0 at startPoint).
  AcGeCircArc2d(const AcGePoint2d& startPoint, const AcGePoint2d& endPoint, double bulge,
                Adesk::Boolean bulgeFlag = Adesk::kTrue);

  AcGeCircArc2d& set(const AcGePoint2d& center, double radius);
  AcGeCircArc2d& set(const AcGePoint2d& center, double radius, double startAngle, double endAngle,
                     const AcGeVector2d& refVec = AcGeVector2d::kXAxis,
                     Adesk::Boolean isClockWise = Adesk::kFalse);
  AcGeCircArc2d& set(const AcGePoint2d& startPoint, const AcGePoint2d& point,
                     const AcGePoint2d& endPoint);
  AcGeCircArc2d& set(const AcGePoint2d& startPoint, const AcGePoint2d& endPoint, double bulge,
                     Adesk::Boolean bulgeFlag = Adesk::kTrue);
  AcGeCircArc2d& setCenter(const AcGePoint2d& center) {
    mCenter = center;
    return *this;
  }
  AcGeCircArc2d& setRadius(double radius) {
    mRadius = radius;
    return *this;
  }
  AcGeCircArc2d& setAngles(double startAngle, double endAngle);
  AcGeCircArc2d& setRefVec(const AcGeVector2d& refVec);

  AcGePoint2d center() const { return mCenter; }
  double radius() const { return mRadius; }
  double startAng() const { return mStartAngle; }
  double endAng() const { return mEndAngle; }
  AcGeVector2d refVec() const { return mRefVec; }
  Adesk::Boolean isClockWise() const { return mClockWise; }
  Adesk::Boolean isClosed(const AcGeTol& tol = AcGeContext::gTol) const;
  AcGePoint2d startPoint() const;
  AcGePoint2d endPoint() const;
  double length() const;

  // The tangent line at a point of the arc, directed the way the arc runs; false (and line
  // untouched) when the point is not on the arc.
  Adesk::Boolean tangent(const AcGePoint2d& point, AcGeLine2d& line,
                         const AcGeTol& tol = AcGeContext::gTol) const;
  // Points common to the arc and the entity, within the bounds of both, ordered along the
  // entity; a tangent point counts once.
  Adesk::Boolean intersectWith(const AcGeLinearEnt2d& line, int& numInt, AcGePoint2d& p1,
                               AcGePoint2d& p2, const AcGeTol& tol = AcGeContext::gTol) const;
  // Points common to the two arcs, within the bounds of both; concentric circles of one
  // radius share no single point and give none.
  Adesk::Boolean intersectWith(const AcGeCircArc2d& arc, int& numInt, AcGePoint2d& p1,
                               AcGePoint2d& p2, const AcGeTol& tol = AcGeContext::gTol) const;

  using AcGeCurve2d::distanceTo;
  AcGePoint2d closestPointTo(const AcGePoint2d& point,
                             const AcGeTol& tol = AcGeContext::gTol) const override;
  Adesk::Boolean isOn(const AcGePoint2d& point,
                      const AcGeTol& tol = AcGeContext::gTol) const override;
  // Exact for similarity transforms; a mirror reverses the turning sense.
  AcGeCircArc2d& transformBy(const AcGeMatrix2d& m) override;
  AcGeEntity2d* copy() const override;

 private:
  AcGePoint2d pointAt(double angle) const;
  // The arc's angle of the direction from the centre to point, in [startAng, startAng + 2pi).
  double angleOf(const AcGePoint2d& point) const;
  bool withinSweep(const AcGePoint2d& point, const AcGeTol& tol) const;
  void setDegenerate(const AcGePoint2d& point);

  AcGePoint2d mCenter;
  double mRadius = 1.0;
  AcGeVector2d mRefVec{1.0, 0.0};
  double mStartAngle = 0.0;
  double mEndAngle = 0.0;
  bool mClockWise = false;
};

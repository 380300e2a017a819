#pragma once
// A circular arc of space: the points center + radius * (refVec turned by a about normal,
// right-hand rule) for a from startAng to endAng (startAng <= endAng, sweep at most 2pi).
// normal and refVec are unit vectors, refVec perpendicular to normal.
#include "ge/AcGeCurve3d.h"

class AcGeLinearEnt3d;
class AcGePlane;

class KVGE_API AcGeCircArc3d : public AcGeCurve3d {
 public:
  AcGeCircArc3d();  // the unit circle about the origin in the XY plane
  // A full circle; refVec is the normal's perpVector().
  AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);
  // refVec is made perpendicular to the normal; an end angle below the start angle is taken
  // a turn further.
  AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& refVec,
                double radius, double startAngle, double endAngle);
  // The arc from startPoint through point to endPoint: the normal makes it run
  // counter-clockwise, refVec points at startPoint and startAng is 0. Points on one line (or
  // coincident) give a degenerate arc: radius 0 at startPoint.
  AcGeCircArc3d(const AcGePoint3d& startPoint, const AcGePoint3d& point,
                const AcGePoint3d& endPoint);

  AcGeCircArc3d& set(const AcGePoint3d& center, const AcGeVector3d& normal, double radius);
  AcGeCircArc3d& set(const AcGePoint3d& center, const AcGeVector3d& normal,
                     const AcGeVector3d& refVec, double radius, double startAngle, double endAngle);
  AcGeCircArc3d& set(const AcGePoint3d& startPoint, const AcGePoint3d& point,
                     const AcGePoint3d& endPoint);
  AcGeCircArc3d& setCenter(const AcGePoint3d& center) {
    mCenter = center;
    return *this;
  }
  AcGeCircArc3d& setRadius(double radius) {
    mRadius = radius;
    return *this;
  }
  AcGeCircArc3d& setAngles(double startAngle, double endAngle);
  AcGeCircArc3d& setAxes(const AcGeVector3d& normal, const AcGeVector3d& refVec);

  AcGePoint3d center() const { return mCenter; }
  AcGeVector3d normal() const { return mNormal; }
  AcGeVector3d refVec() const { return mRefVec; }
  double radius() const { return mRadius; }
  double startAng() const { return mStartAngle; }
  double endAng() const { return mEndAngle; }
  Adesk::Boolean isClosed(const AcGeTol& tol = AcGeContext::gTol) const;
  AcGePoint3d startPoint() const;
  AcGePoint3d endPoint() const;
  double length() const;
  void getPlane(AcGePlane& plane) const;  // the plane of the arc, its normal the arc's

  // The point of the arc whose projection along projDir lies nearest to the projection of
  // point (the closest point as seen looking along projDir).
  AcGePoint3d projClosestPointTo(const AcGePoint3d& point, const AcGeVector3d& projDir,
                                 const AcGeTol& tol = AcGeContext::gTol) const;
  // Points common to the arc and the entity within the bounds of both (a line in the arc's
  // plane gives up to two, ordered along the line; a line through the plane at most one).
  Adesk::Boolean intersectWith(const AcGeLinearEnt3d& line, int& numInt, AcGePoint3d& p1,
                               AcGePoint3d& p2, const AcGeTol& tol = AcGeContext::gTol) const;
  // Points common to the two arcs within their bounds, coplanar or not.
  Adesk::Boolean intersectWith(const AcGeCircArc3d& arc, int& numInt, AcGePoint3d& p1,
                               AcGePoint3d& p2, const AcGeTol& tol = AcGeContext::gTol) const;

  using AcGeCurve3d::distanceTo;
  AcGePoint3d closestPointTo(const AcGePoint3d& point,
                             const AcGeTol& tol = AcGeContext::gTol) const override;
  Adesk::Boolean isOn(const AcGePoint3d& point,
                      const AcGeTol& tol = AcGeContext::gTol) const override;
  // Exact for similarity transforms; a mirror turns the normal over.
  AcGeCircArc3d& transformBy(const AcGeMatrix3d& m) override;
  AcGeEntity3d* copy() const override;

 private:
  AcGePoint3d pointAt(double angle) const;
  AcGeVector3d yAxis() const { return mNormal.crossProduct(mRefVec); }
  double angleOf(const AcGePoint3d& point) const;  // in [startAng, startAng + 2pi)
  bool withinSweep(const AcGePoint3d& point, const AcGeTol& tol) const;
  // Intersections of the arc's circle with a line lying in the arc's plane, filtered by the arc.
  void intersectInPlane(const AcGePoint3d& linePoint, const AcGeVector3d& lineDir, int& numInt,
                        AcGePoint3d points[2], const AcGeTol& tol) const;
  void setDegenerate(const AcGePoint3d& point);

  AcGePoint3d mCenter;
  AcGeVector3d mNormal{0.0, 0.0, 1.0};
  AcGeVector3d mRefVec{1.0, 0.0, 0.0};
  double mRadius = 1.0;
  double mStartAngle = 0.0;
  double mEndAngle = 0.0;
};

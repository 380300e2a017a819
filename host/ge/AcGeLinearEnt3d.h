#pragma once
// Base of the straight entities of space: unbounded lines, rays and segments. A point of the
// entity is pointOnLine() + t * v for t in the entity's range (all t, t >= 0, or 0 <= t <= 1).
// A segment of zero length behaves as the single point it is.
#include "ge/AcGeCurve3d.h"

class AcGeLine3d;
class AcGePlane;

class KVGE_API AcGeLinearEnt3d : public AcGeCurve3d {
 public:
  // The common point, within both entities' bounds: the lines must meet within
  // tol.equalPoint() (skew lines do not intersect). Parallel entities have none.
  Adesk::Boolean intersectWith(const AcGeLinearEnt3d& other, AcGePoint3d& point,
                               const AcGeTol& tol = AcGeContext::gTol) const;
  // The intersection of the two entities as seen along projDir: the points of each one that
  // project onto the common point (bounds honoured).
  Adesk::Boolean projIntersectWith(const AcGeLinearEnt3d& other, const AcGeVector3d& projDir,
                                   AcGePoint3d& pointOnThis, AcGePoint3d& pointOnOther,
                                   const AcGeTol& tol = AcGeContext::gTol) const;
  Adesk::Boolean isParallelTo(const AcGeLinearEnt3d& other,
                              const AcGeTol& tol = AcGeContext::gTol) const;
  Adesk::Boolean isPerpendicularTo(const AcGeLinearEnt3d& other,
                                   const AcGeTol& tol = AcGeContext::gTol) const;
  // Both lie on one unbounded line.
  Adesk::Boolean isColinearTo(const AcGeLinearEnt3d& other,
                              const AcGeTol& tol = AcGeContext::gTol) const;

  AcGePoint3d pointOnLine() const { return mPoint; }
  AcGeVector3d direction() const;  // unit vector
  void getLine(AcGeLine3d& line) const;
  // The plane through point whose normal is this entity's direction.
  void getPerpPlane(const AcGePoint3d& point, AcGePlane& plane) const;

  using AcGeCurve3d::distanceTo;
  AcGePoint3d closestPointTo(const AcGePoint3d& point,
                             const AcGeTol& tol = AcGeContext::gTol) const override;
  Adesk::Boolean isOn(const AcGePoint3d& point,
                      const AcGeTol& tol = AcGeContext::gTol) const override;
  AcGeLinearEnt3d& transformBy(const AcGeMatrix3d& m) override;

 protected:
  enum class Extent { kUnbounded, kRay, kSegment };
  AcGeLinearEnt3d(Extent extent, const AcGePoint3d& point, const AcGeVector3d& vector)
      : mExtent(extent), mPoint(point), mVector(vector) {}
  AcGeLinearEnt3d(const AcGeLinearEnt3d&) = default;
  AcGeLinearEnt3d& operator=(const AcGeLinearEnt3d&) = default;

  double clampedParamOf(const AcGePoint3d& point) const;
  bool paramInRange(double t, const AcGeTol& tol) const;
  // A segment shorter than the tolerance, or a line or ray without direction, is a point.
  bool isPointLike(const AcGeTol& tol) const;

  Extent mExtent;
  AcGePoint3d mPoint;
  AcGeVector3d mVector;
};

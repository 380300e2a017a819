#pragma once
// Base of the plane's straight entities: unbounded lines, rays and segments. A point of the
// entity is pointOnLine() + t * v for t in the entity's range (all t, t >= 0, or 0 <= t <= 1).
// A segment of zero length behaves as the single point it is.
#include "ge/AcGeCurve2d.h"

class AcGeLine2d;

class KVGE_API AcGeLinearEnt2d : public AcGeCurve2d {
 public:
  // The one common point, within both entities' bounds (tol.equalPoint() as a distance).
  // Parallel entities, overlapping or not, have none.
  Adesk::Boolean intersectWith(const AcGeLinearEnt2d& other, AcGePoint2d& point,
                               const AcGeTol& tol = AcGeContext::gTol) const;
  Adesk::Boolean isParallelTo(const AcGeLinearEnt2d& other,
                              const AcGeTol& tol = AcGeContext::gTol) const;
  Adesk::Boolean isPerpendicularTo(const AcGeLinearEnt2d& other,
                                   const AcGeTol& tol = AcGeContext::gTol) const;
  // Both lie on one unbounded line.
  Adesk::Boolean isColinearTo(const AcGeLinearEnt2d& other,
                              const AcGeTol& tol = AcGeContext::gTol) const;

  AcGePoint2d pointOnLine() const { return mPoint; }
  AcGeVector2d direction() const;  // unit vector
  void getLine(AcGeLine2d& line) const;
  // The unbounded line through point perpendicular to this one.
  void getPerpLine(const AcGePoint2d& point, AcGeLine2d& perpLine) const;

  using AcGeCurve2d::distanceTo;
  AcGePoint2d closestPointTo(const AcGePoint2d& point,
                             const AcGeTol& tol = AcGeContext::gTol) const override;
  Adesk::Boolean isOn(const AcGePoint2d& point,
                      const AcGeTol& tol = AcGeContext::gTol) const override;
  AcGeLinearEnt2d& transformBy(const AcGeMatrix2d& m) override;

 protected:
  enum class Extent { kUnbounded, kRay, kSegment };
  AcGeLinearEnt2d(Extent extent, const AcGePoint2d& point, const AcGeVector2d& vector)
      : mExtent(extent), mPoint(point), mVector(vector) {}
  AcGeLinearEnt2d(const AcGeLinearEnt2d&) = default;
  AcGeLinearEnt2d& operator=(const AcGeLinearEnt2d&) = default;

  // The parameter of the entity's point nearest to point, kept inside the range.
  double clampedParamOf(const AcGePoint2d& point) const;
  // The point at this parameter lies within the extent (a segment's ends, a ray's start), give or
  // take the tolerance.
  bool withinExtent(double param, const AcGeTol& tol) const;
  // A segment shorter than the tolerance, or a line or ray without direction, is a point.
  bool isPointLike(const AcGeTol& tol) const;

  Extent mExtent;
  AcGePoint2d mPoint;
  AcGeVector2d mVector;
};

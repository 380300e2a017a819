/*
 * Implements lines, rays and segments in space as mPoint + mVector * t, with the extent limiting t
 * as in the planar classes. The base class answers the geometric questions and the derived types
 * supply the extent, setters and copies. Both intersection methods solve for parameters on the
 * unbounded lines first and then check these with paramInRange, but one needs a real meeting in
 * space while the other needs only an apparent one along a viewing direction. Entities that shrink
 * to a point are dealt with before any cross product is used as a divisor.
 */
#include <cmath>

#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGeRay3d.h"

AcGeEntity3d::~AcGeEntity3d() = default;

// Relies on closestPointTo, so the ends of a bounded curve are respected.
double AcGeCurve3d::distanceTo(const AcGePoint3d& point, const AcGeTol& tol) const {
  return closestPointTo(point, tol).distanceTo(point);
}

// Returns the projection's parameter, limited to the extent. For vector (0, 0, 2), a point at
// height -1 above mPoint gives -0.5, which a line keeps while rays and segments raise it to 0. A
// zero vector gives 0 instead of a division by zero.
double AcGeLinearEnt3d::clampedParamOf(const AcGePoint3d& point) const {
  const double len2 = mVector.lengthSqrd();
  if (len2 == 0.0) return 0.0;
  double t = (point - mPoint).dotProduct(mVector) / len2;
  if (mExtent != Extent::kUnbounded && t < 0.0) t = 0.0;
  if (mExtent == Extent::kSegment && t > 1.0) t = 1.0;
  return t;
}

// Checks a parameter against the extent, with the length tolerance converted to parameter units:
// 0.01 on a vector of length 4 allows 0.0025 beyond either end of a segment. A zero vector gets no
// slack.
bool AcGeLinearEnt3d::paramInRange(double t, const AcGeTol& tol) const {
  if (mExtent == Extent::kUnbounded) return true;
  const double len = mVector.length();
  const double e = len > 0.0 ? tol.equalPoint() / len : 0.0;
  if (t < -e) return false;
  return mExtent == Extent::kRay || t <= 1.0 + e;
}

// Only a segment's length is compared with the tolerance; for lines and rays the vector's length
// carries no size, so just an exact zero counts.
bool AcGeLinearEnt3d::isPointLike(const AcGeTol& tol) const {
  const double len = mVector.length();
  return mExtent == Extent::kSegment ? len <= tol.equalPoint() : len == 0.0;
}

// Gives a unit vector, or the zero vector when there is no direction; callers such as the arc
// intersection test for the latter.
AcGeVector3d AcGeLinearEnt3d::direction() const {
  const double len = mVector.length();
  return len > 0.0 ? mVector / len : AcGeVector3d();
}

void AcGeLinearEnt3d::getLine(AcGeLine3d& line) const { line.set(mPoint, mVector); }

// The plane passes through the given point, which need not be on this entity, and has mVector as
// its normal.
void AcGeLinearEnt3d::getPerpPlane(const AcGePoint3d& point, AcGePlane& plane) const {
  plane.set(point, mVector);
}

AcGePoint3d AcGeLinearEnt3d::closestPointTo(const AcGePoint3d& point, const AcGeTol&) const {
  return mPoint + mVector * clampedParamOf(point);
}

Adesk::Boolean AcGeLinearEnt3d::isOn(const AcGePoint3d& point, const AcGeTol& tol) const {
  return closestPointTo(point, tol).distanceTo(point) <= tol.equalPoint();
}

// Finds the one point where the two meet within the tolerance; skew, parallel and overlapping
// entities return false and leave point unchanged.
Adesk::Boolean AcGeLinearEnt3d::intersectWith(const AcGeLinearEnt3d& other, AcGePoint3d& point,
                                              const AcGeTol& tol) const {
  if (isPointLike(tol) || other.isPointLike(tol)) {
    const AcGeLinearEnt3d& single = isPointLike(tol) ? *this : other;
    // With two point-like entities, this one is single and the other is rest, which isOn still
    // handles through a parameter of 0.
    const AcGeLinearEnt3d& rest = &single == this ? other : *this;
    if (!rest.isOn(single.mPoint, tol)) return false;
    point = single.mPoint;
    return true;
  }
  if (mVector.isParallelTo(other.mVector, tol)) return false;
  // The nearest points of the two unbounded lines, through the cross product of the
  // directions: the normal equations' determinant (a c - b b) cancels away for lines that
  // cross at a shallow angle, and rounding then made lines of one plane look skew.
  const AcGeVector3d n = mVector.crossProduct(other.mVector);
  const double nn = n.dotProduct(n);
  // The parallel test works to a tolerance and does not itself promise a nonzero product, while nn
  // is a divisor below.
  if (nn == 0.0) return false;
  const AcGeVector3d w = other.mPoint - mPoint;
  // They must meet: the gap between the lines is the part of w along the normal.
  if (std::fabs(w.dotProduct(n)) / std::sqrt(nn) > tol.equalPoint()) return false;
  // Crossing w with one vector removes that line's unknown, and the dot product with n reads off
  // the other. For vectors (4, 0, 0) and (0, 2, 0) with w = (1, -1, 0), n is (0, 0, 8), so s =
  // 16/64 = 0.25 and t = 32/64 = 0.5.
  const double s = w.crossProduct(other.mVector).dotProduct(n) / nn;
  const double t = w.crossProduct(mVector).dotProduct(n) / nn;
  const AcGePoint3d onThis = mPoint + mVector * s;
  // The bounds by parameter: a distance test of the point against its own line fails by
  // rounding alone once the point lies far out.
  if (!paramInRange(s, tol) || !other.paramInRange(t, tol)) return false;
  // The result lies on this entity; the other may pass by at up to the tolerance.
  point = onThis;
  return true;
}

// Finds where the two appear to cross when viewed along projDir. The outputs are points on the
// original entities, so they can be far apart along that direction. They are written only on
// success.
Adesk::Boolean AcGeLinearEnt3d::projIntersectWith(const AcGeLinearEnt3d& other,
                                                  const AcGeVector3d& projDir,
                                                  AcGePoint3d& pointOnThis,
                                                  AcGePoint3d& pointOnOther,
                                                  const AcGeTol& tol) const {
  if (projDir.length() == 0.0) return false;
  const AcGeVector3d n = projDir / projDir.length();
  // Removes the part along the viewing direction. The projection is linear, so a parameter found
  // on the flattened vectors holds for the original ones too.
  auto flat = [&n](const AcGeVector3d& v) { return v - n * n.dotProduct(v); };
  const AcGeVector3d v1 = flat(mVector), v2 = flat(other.mVector);
  const AcGeVector3d w = flat(other.mPoint - mPoint);
  // Judged on the flattened vector: a long segment running along projDir also counts as a point.
  const bool point1 =
      mExtent == Extent::kSegment ? v1.length() <= tol.equalPoint() : v1.length() == 0.0;
  const bool point2 =
      other.mExtent == Extent::kSegment ? v2.length() <= tol.equalPoint() : v2.length() == 0.0;
  if (point1 || point2) {
    // One of them projects to a single point: it must fall on the other's projection.
    if (point1 && point2) {
      if (w.length() > tol.equalPoint()) return false;
      pointOnThis = mPoint;
      pointOnOther = other.mPoint;
      return true;
    }
    const AcGeVector3d& v = point1 ? v2 : v1;
    const AcGeVector3d offset = point1 ? -w : w;  // from the line's point to the single point
    // v belongs to the entity that did not collapse, so its length is not zero here.
    const double t = offset.dotProduct(v) / v.lengthSqrd();
    if ((offset - v * t).length() > tol.equalPoint()) return false;
    const AcGeLinearEnt3d& line = point1 ? other : *this;
    if (!line.paramInRange(t, tol)) return false;
    const AcGePoint3d onLine = line.mPoint + line.mVector * t;
    // Any point of the collapsed entity looks the same in this view, so its mPoint stands for it.
    pointOnThis = point1 ? mPoint : onLine;
    pointOnOther = point1 ? onLine : other.mPoint;
    return true;
  }
  if (v1.isParallelTo(v2, tol)) return false;
  const AcGeVector3d m = v1.crossProduct(v2);
  const double m2 = m.lengthSqrd();
  if (m2 == 0.0) return false;
  // this' + s v1 = other' + t v2 in the plane normal to projDir.
  const double s = w.crossProduct(v2).dotProduct(m) / m2;
  // Crossing the equation above with v1 removes s, just as v2 removed t.
  const double t = w.crossProduct(v1).dotProduct(m) / m2;
  if (!paramInRange(s, tol) || !other.paramInRange(t, tol)) return false;
  // The unflattened vectors put back the depth that the projection took away.
  pointOnThis = mPoint + mVector * s;
  pointOnOther = other.mPoint + other.mVector * t;
  return true;
}

Adesk::Boolean AcGeLinearEnt3d::isParallelTo(const AcGeLinearEnt3d& other,
                                             const AcGeTol& tol) const {
  return mVector.isParallelTo(other.mVector, tol);
}

Adesk::Boolean AcGeLinearEnt3d::isPerpendicularTo(const AcGeLinearEnt3d& other,
                                                  const AcGeTol& tol) const {
  return mVector.isPerpendicularTo(other.mVector, tol);
}

Adesk::Boolean AcGeLinearEnt3d::isColinearTo(const AcGeLinearEnt3d& other,
                                             const AcGeTol& tol) const {
  if (!isParallelTo(other, tol)) return false;
  // An unbounded line through this entity is used, so where the two start and end does not matter.
  return AcGeLine3d(mPoint, mVector).isOn(other.mPoint, tol);
}

AcGeLinearEnt3d& AcGeLinearEnt3d::transformBy(const AcGeMatrix3d& m) {
  // Computed while mPoint still holds its old value. The difference of the two mapped ends leaves
  // translation out of the vector.
  const AcGePoint3d end = m * (mPoint + mVector);
  mPoint = m * mPoint;
  mVector = end - mPoint;
  return *this;
}

// Lines

AcGeLine3d::AcGeLine3d()
    : AcGeLinearEnt3d(Extent::kUnbounded, AcGePoint3d(), AcGeVector3d(1.0, 0.0, 0.0)) {}
AcGeLine3d::AcGeLine3d(const AcGePoint3d& point, const AcGeVector3d& direction)
    : AcGeLinearEnt3d(Extent::kUnbounded, point, direction) {}
AcGeLine3d::AcGeLine3d(const AcGePoint3d& point1, const AcGePoint3d& point2)
    : AcGeLinearEnt3d(Extent::kUnbounded, point1, point2 - point1) {}

// Keeps the direction's length as given; direction() normalises on request.
AcGeLine3d& AcGeLine3d::set(const AcGePoint3d& point, const AcGeVector3d& direction) {
  mPoint = point;
  mVector = direction;
  return *this;
}

AcGeLine3d& AcGeLine3d::set(const AcGePoint3d& point1, const AcGePoint3d& point2) {
  return set(point1, point2 - point1);
}

// Returns the derived type for chaining and leaves the work to the base class.
AcGeLine3d& AcGeLine3d::transformBy(const AcGeMatrix3d& m) {
  AcGeLinearEnt3d::transformBy(m);
  return *this;
}

AcGeEntity3d* AcGeLine3d::copy() const { return new AcGeLine3d(*this); }

// Segments

AcGeLineSeg3d::AcGeLineSeg3d()
    : AcGeLinearEnt3d(Extent::kSegment, AcGePoint3d(), AcGeVector3d(1.0, 0.0, 0.0)) {}
AcGeLineSeg3d::AcGeLineSeg3d(const AcGePoint3d& start, const AcGePoint3d& end)
    : AcGeLinearEnt3d(Extent::kSegment, start, end - start) {}
AcGeLineSeg3d::AcGeLineSeg3d(const AcGePoint3d& start, const AcGeVector3d& vector)
    : AcGeLinearEnt3d(Extent::kSegment, start, vector) {}

AcGeLineSeg3d& AcGeLineSeg3d::set(const AcGePoint3d& start, const AcGePoint3d& end) {
  // The end is not stored but recovered as mPoint + mVector.
  return set(start, end - start);
}

AcGeLineSeg3d& AcGeLineSeg3d::set(const AcGePoint3d& start, const AcGeVector3d& vector) {
  mPoint = start;
  mVector = vector;
  return *this;
}

// Swaps the ends while covering the same points: a parameter t becomes 1 - t. The start has to
// move first, because it needs the vector before its sign changes.
AcGeLineSeg3d& AcGeLineSeg3d::reverseParam() {
  mPoint = mPoint + mVector;
  mVector = -mVector;
  return *this;
}

AcGeLineSeg3d& AcGeLineSeg3d::transformBy(const AcGeMatrix3d& m) {
  AcGeLinearEnt3d::transformBy(m);
  return *this;
}

AcGeEntity3d* AcGeLineSeg3d::copy() const { return new AcGeLineSeg3d(*this); }

// Rays

AcGeRay3d::AcGeRay3d()
    : AcGeLinearEnt3d(Extent::kRay, AcGePoint3d(), AcGeVector3d(1.0, 0.0, 0.0)) {}
AcGeRay3d::AcGeRay3d(const AcGePoint3d& start, const AcGeVector3d& direction)
    : AcGeLinearEnt3d(Extent::kRay, start, direction) {}
// Only the direction comes from throughPoint, which lies at parameter 1 and does not end the ray.
AcGeRay3d::AcGeRay3d(const AcGePoint3d& start, const AcGePoint3d& throughPoint)
    : AcGeLinearEnt3d(Extent::kRay, start, throughPoint - start) {}

AcGeRay3d& AcGeRay3d::set(const AcGePoint3d& start, const AcGeVector3d& direction) {
  mPoint = start;
  mVector = direction;
  return *this;
}

AcGeRay3d& AcGeRay3d::set(const AcGePoint3d& start, const AcGePoint3d& throughPoint) {
  // Equal points give a zero vector, which isPointLike then reports as a point.
  return set(start, throughPoint - start);
}

AcGeRay3d& AcGeRay3d::transformBy(const AcGeMatrix3d& m) {
  AcGeLinearEnt3d::transformBy(m);
  return *this;
}

// Allocates a new ray that the caller must delete.
AcGeEntity3d* AcGeRay3d::copy() const { return new AcGeRay3d(*this); }

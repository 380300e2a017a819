/*
 * Implements planar lines, rays and segments on one representation: the points mPoint + mVector *
 * t, with an extent that limits t. It is unlimited for a line, at least 0 for a ray, and from 0 to
 * 1 for a segment. The base class does the projection, intersection and transformation, while the
 * derived types fix the extent and add constructors, setters and copies. mVector keeps the length
 * it was given, so a length tolerance has to be divided by that length before it is compared with
 * t.
 */
#include <algorithm>
#include <cmath>

#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeMatrix2d.h"
#include "ge/AcGeRay2d.h"

AcGeEntity2d::~AcGeEntity2d() = default;

double AcGeCurve2d::distanceTo(const AcGePoint2d& point, const AcGeTol& tol) const {
  return closestPointTo(point, tol).distanceTo(point);
}

// Projects the point and returns its parameter in units of mVector, limited to the extent. With
// vector (4, 0), a point 6 along gives 1.5, which a ray keeps and a segment cuts to 1. A zero
// vector gives 0, so mPoint becomes the closest point.
double AcGeLinearEnt2d::clampedParamOf(const AcGePoint2d& point) const {
  const double len2 = mVector.lengthSqrd();
  if (len2 == 0.0) return 0.0;
  double t = (point - mPoint).dotProduct(mVector) / len2;
  if (mExtent != Extent::kUnbounded && t < 0.0) t = 0.0;
  if (mExtent == Extent::kSegment && t > 1.0) t = 1.0;
  return t;
}

// A segment's vector is its real size, so the tolerance applies. For a line or ray it only gives a
// direction, and a short one is still valid unless exactly zero.
bool AcGeLinearEnt2d::isPointLike(const AcGeTol& tol) const {
  const double len = mVector.length();
  return mExtent == Extent::kSegment ? len <= tol.equalPoint() : len == 0.0;
}

AcGeVector2d AcGeLinearEnt2d::direction() const {
  const double len = mVector.length();
  return len > 0.0 ? mVector / len : AcGeVector2d();
}

void AcGeLinearEnt2d::getLine(AcGeLine2d& line) const { line.set(mPoint, mVector); }

void AcGeLinearEnt2d::getPerpLine(const AcGePoint2d& point, AcGeLine2d& perpLine) const {
  perpLine.set(point, mVector.perpVector());
}

AcGePoint2d AcGeLinearEnt2d::closestPointTo(const AcGePoint2d& point, const AcGeTol&) const {
  return mPoint + mVector * clampedParamOf(point);
}

Adesk::Boolean AcGeLinearEnt2d::isOn(const AcGePoint2d& point, const AcGeTol& tol) const {
  return closestPointTo(point, tol).distanceTo(point) <= tol.equalPoint();
}

// Reports a single crossing and writes point only on success.
Adesk::Boolean AcGeLinearEnt2d::intersectWith(const AcGeLinearEnt2d& other, AcGePoint2d& point,
                                              const AcGeTol& tol) const {
  if (isPointLike(tol) || other.isPointLike(tol)) {
    // If both are point-like, this one is tested against the other; isOn copes with a zero vector
    // because the parameter is then 0.
    const AcGeLinearEnt2d& single = isPointLike(tol) ? *this : other;
    const AcGeLinearEnt2d& rest = &single == this ? other : *this;
    if (!rest.isOn(single.mPoint, tol)) return false;
    point = single.mPoint;
    return true;
  }
  // Parallel entities give no point, even when they overlap along the same line.
  if (mVector.isParallelTo(other.mVector, tol)) return false;
  const double denom = mVector.crossProduct(other.mVector);
  if (denom == 0.0) return false;
  // Crossing mPoint + s * mVector = other.mPoint + t * other.mVector with one vector removes its
  // unknown. For (0, 0) + s(4, 0) and (1, -1) + t(0, 2), denom is 8, s is 2/8 and t is 4/8,
  // meeting at (1, 0).
  const double s = (other.mPoint - mPoint).crossProduct(other.mVector) / denom;
  const double t = (other.mPoint - mPoint).crossProduct(mVector) / denom;
  // The meeting point lies on both lines by construction; what is left to check is that it falls
  // within each one's extent. Judged by parameter, so that rounding far from the origin (a point
  // a few ulps off either line) does not lose a real crossing.
  if (!withinExtent(s, tol) || !other.withinExtent(t, tol)) return false;
  point = mPoint + mVector * s;
  return true;
}

bool AcGeLinearEnt2d::withinExtent(double param, const AcGeTol& tol) const {
  if (mExtent == Extent::kUnbounded) return true;
  // Expresses the tolerance as a parameter: 0.01 on a length of 5 is 0.002. intersectWith has
  // already set aside zero vectors, so the division is defined.
  const double slack = tol.equalPoint() / mVector.length();
  if (param < -slack) return false;
  return mExtent != Extent::kSegment || param <= 1.0 + slack;
}

Adesk::Boolean AcGeLinearEnt2d::isParallelTo(const AcGeLinearEnt2d& other,
                                             const AcGeTol& tol) const {
  return mVector.isParallelTo(other.mVector, tol);
}

Adesk::Boolean AcGeLinearEnt2d::isPerpendicularTo(const AcGeLinearEnt2d& other,
                                                  const AcGeTol& tol) const {
  return mVector.isPerpendicularTo(other.mVector, tol);
}

Adesk::Boolean AcGeLinearEnt2d::isColinearTo(const AcGeLinearEnt2d& other,
                                             const AcGeTol& tol) const {
  if (!isParallelTo(other, tol)) return false;
  // Testing against an unbounded line makes a gap between two segments irrelevant.
  return AcGeLine2d(mPoint, mVector).isOn(other.mPoint, tol);
}

AcGeLinearEnt2d& AcGeLinearEnt2d::transformBy(const AcGeMatrix2d& m) {
  // Both ends are mapped so that any translation cancels out of the vector. The end must be
  // computed before mPoint is overwritten.
  const AcGePoint2d end = m * (mPoint + mVector);
  mPoint = m * mPoint;
  mVector = end - mPoint;
  return *this;
}

// Lines

AcGeLine2d::AcGeLine2d()
    : AcGeLinearEnt2d(Extent::kUnbounded, AcGePoint2d(), AcGeVector2d(1.0, 0.0)) {}
AcGeLine2d::AcGeLine2d(const AcGePoint2d& point, const AcGeVector2d& direction)
    : AcGeLinearEnt2d(Extent::kUnbounded, point, direction) {}
AcGeLine2d::AcGeLine2d(const AcGePoint2d& point1, const AcGePoint2d& point2)
    : AcGeLinearEnt2d(Extent::kUnbounded, point1, point2 - point1) {}

// The direction is stored without normalising, so parameters along the line count in its length.
AcGeLine2d& AcGeLine2d::set(const AcGePoint2d& point, const AcGeVector2d& direction) {
  mPoint = point;
  mVector = direction;
  return *this;
}

AcGeLine2d& AcGeLine2d::set(const AcGePoint2d& point1, const AcGePoint2d& point2) {
  return set(point1, point2 - point1);
}

// Narrows the return type so that calls can be chained on the derived type; the extent is
// unaffected.
AcGeLine2d& AcGeLine2d::transformBy(const AcGeMatrix2d& m) {
  AcGeLinearEnt2d::transformBy(m);
  return *this;
}

AcGeEntity2d* AcGeLine2d::copy() const { return new AcGeLine2d(*this); }

// Segments

AcGeLineSeg2d::AcGeLineSeg2d()
    : AcGeLinearEnt2d(Extent::kSegment, AcGePoint2d(), AcGeVector2d(1.0, 0.0)) {}
AcGeLineSeg2d::AcGeLineSeg2d(const AcGePoint2d& start, const AcGePoint2d& end)
    : AcGeLinearEnt2d(Extent::kSegment, start, end - start) {}
AcGeLineSeg2d::AcGeLineSeg2d(const AcGePoint2d& start, const AcGeVector2d& vector)
    : AcGeLinearEnt2d(Extent::kSegment, start, vector) {}

AcGeLineSeg2d& AcGeLineSeg2d::set(const AcGePoint2d& start, const AcGePoint2d& end) {
  return set(start, end - start);
}

AcGeLineSeg2d& AcGeLineSeg2d::set(const AcGePoint2d& start, const AcGeVector2d& vector) {
  mPoint = start;
  mVector = vector;
  return *this;
}

// Moves the start to the old end before negating the vector: (1, 0) + (3, 0) becomes (4, 0) + (-3,
// 0), covering the same points.
AcGeLineSeg2d& AcGeLineSeg2d::reverseParam() {
  mPoint = mPoint + mVector;
  mVector = -mVector;
  return *this;
}

AcGeLineSeg2d& AcGeLineSeg2d::transformBy(const AcGeMatrix2d& m) {
  AcGeLinearEnt2d::transformBy(m);
  return *this;
}

AcGeEntity2d* AcGeLineSeg2d::copy() const { return new AcGeLineSeg2d(*this); }

// Rays

AcGeRay2d::AcGeRay2d() : AcGeLinearEnt2d(Extent::kRay, AcGePoint2d(), AcGeVector2d(1.0, 0.0)) {}
AcGeRay2d::AcGeRay2d(const AcGePoint2d& start, const AcGeVector2d& direction)
    : AcGeLinearEnt2d(Extent::kRay, start, direction) {}
// throughPoint sits at parameter 1, and the ray continues beyond it.
AcGeRay2d::AcGeRay2d(const AcGePoint2d& start, const AcGePoint2d& throughPoint)
    : AcGeLinearEnt2d(Extent::kRay, start, throughPoint - start) {}

AcGeRay2d& AcGeRay2d::set(const AcGePoint2d& start, const AcGeVector2d& direction) {
  mPoint = start;
  mVector = direction;
  return *this;
}

AcGeRay2d& AcGeRay2d::set(const AcGePoint2d& start, const AcGePoint2d& throughPoint) {
  return set(start, throughPoint - start);
}

AcGeRay2d& AcGeRay2d::transformBy(const AcGeMatrix2d& m) {
  AcGeLinearEnt2d::transformBy(m);
  return *this;
}

// The caller owns the copy.
AcGeEntity2d* AcGeRay2d::copy() const { return new AcGeRay2d(*this); }

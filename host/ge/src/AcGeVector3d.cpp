/*
 * Does the transforming, measuring and comparing of vectors in space, along with building
 * perpendiculars and projections. The methods that change the vector overwrite it and return it
 * for chaining. Two notions of zero are in use: the geometric constructions test for a length of
 * exactly 0.0 just before they divide, while normalizing and the predicates compare with
 * equalVector() of a tolerance.
 */
#include "ge/AcGeVector3d.h"

#include <cmath>

#include "GeMath.h"
#include "ge/AcGeMatrix3d.h"

const AcGeVector3d AcGeVector3d::kIdentity(0.0, 0.0, 0.0);
const AcGeVector3d AcGeVector3d::kXAxis(1.0, 0.0, 0.0);
const AcGeVector3d AcGeVector3d::kYAxis(0.0, 1.0, 0.0);
const AcGeVector3d AcGeVector3d::kZAxis(0.0, 0.0, 1.0);

AcGeVector3d operator*(const AcGeMatrix3d& m, const AcGeVector3d& v) {
  const auto& e = m.entry;
  return {e[0][0] * v.x + e[0][1] * v.y + e[0][2] * v.z,
          e[1][0] * v.x + e[1][1] * v.y + e[1][2] * v.z,
          e[2][0] * v.x + e[2][1] * v.y + e[2][2] * v.z};
}

AcGeVector3d& AcGeVector3d::setToProduct(const AcGeMatrix3d& m, const AcGeVector3d& v) {
  return *this = m * v;
}

AcGeVector3d& AcGeVector3d::transformBy(const AcGeMatrix3d& m) { return *this = m * *this; }

AcGeVector3d& AcGeVector3d::rotateBy(double angle, const AcGeVector3d& axis) {
  const double len = axis.length();
  // Any axis of nonzero length is accepted, however short, because it is scaled to unit length
  // next; the rotation formula holds only for a unit axis.
  if (len == 0.0) return *this;
  const AcGeVector3d k = axis / len;
  const double c = std::cos(angle), s = std::sin(angle);
  // Rodrigues: v cos + (k x v) sin + k (k . v)(1 - cos)
  return *this = *this * c + k.crossProduct(*this) * s + k * (k.dotProduct(*this) * (1.0 - c));
}

double AcGeVector3d::angleTo(const AcGeVector3d& v) const {
  return std::atan2(crossProduct(v).length(), dotProduct(v));
}

double AcGeVector3d::angleTo(const AcGeVector3d& v, const AcGeVector3d& reference) const {
  const double a = angleTo(v);
  if (a == 0.0) return 0.0;
  if (reference.dotProduct(crossProduct(v)) >= 0.0) return a;
  // The turn runs clockwise as seen from the reference side, so the angle is completed to a full
  // turn: X to Y with reference -Z has a = pi/2 and gives 3pi/2.
  return kvge::normalizeAngle(kvge::kTwoPi - a);
}

AcGeVector3d AcGeVector3d::perpVector() const {
  const double len = length();
  if (len == 0.0) return {};
  const AcGeVector3d n = *this / len;
  constexpr double kLimit = 1.0 / 64.0;
  // Near the Z direction a cross product with Z would almost vanish, so Y takes over: n = (0,0,1)
  // gives (1,0,0), while n = (1,0,0) still uses Z and gives (0,1,0).
  const AcGeVector3d axis = (std::fabs(n.x) < kLimit && std::fabs(n.y) < kLimit) ? kYAxis : kZAxis;
  const AcGeVector3d p = axis.crossProduct(n);
  return p / p.length();
}

AcGeVector3d AcGeVector3d::orthoProject(const AcGeVector3d& planeNormal) const {
  const double len2 = planeNormal.lengthSqrd();
  if (len2 == 0.0) return *this;
  // Dividing by the squared length lets the normal have any nonzero length: (1,2,3) with normal
  // (0,0,2) loses 6/4 of that normal and becomes (1,2,0).
  return *this - planeNormal * (dotProduct(planeNormal) / len2);
}

AcGeVector3d AcGeVector3d::normal(const AcGeTol& tol) const {
  AcGeVector3d v = *this;
  return v.normalize(tol);
}

AcGeVector3d& AcGeVector3d::normalize(const AcGeTol& tol) {
  const double len = length();
  if (len > tol.equalVector()) {
    x /= len;
    y /= len;
    z /= len;
  }
  return *this;
}

Adesk::Boolean AcGeVector3d::isZeroLength(const AcGeTol& tol) const {
  return length() <= tol.equalVector();
}

Adesk::Boolean AcGeVector3d::isUnitLength(const AcGeTol& tol) const {
  return std::fabs(length() - 1.0) <= tol.equalVector();
}

Adesk::Boolean AcGeVector3d::isParallelTo(const AcGeVector3d& v, const AcGeTol& tol) const {
  // Two vectors each longer than twice the tolerance, the sine of their angle above twice it,
  // are apart whatever the rounding of the lengths and unit vectors below: worked out squared,
  // without them.
  const double e = tol.equalVector(), ee4 = 4.0 * e * e;
  const double aa = lengthSqrd(), bb = v.lengthSqrd();
  // Only a clear "not parallel" is decided here; borderline angles, short vectors and tolerances
  // below 1e-14 go on to the normalized test.
  if (e >= 1e-14 && aa > ee4 && bb > ee4 && crossProduct(v).lengthSqrd() > ee4 * aa * bb)
    return false;
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  return normal(tol).crossProduct(v.normal(tol)).length() <= tol.equalVector();
}

Adesk::Boolean AcGeVector3d::isCodirectionalTo(const AcGeVector3d& v, const AcGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  // Unit vectors pointing opposite ways differ by a length of 2, so unlike isParallelTo this
  // rejects them.
  return (normal(tol) - v.normal(tol)).length() <= tol.equalVector();
}

Adesk::Boolean AcGeVector3d::isPerpendicularTo(const AcGeVector3d& v, const AcGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  return std::fabs(normal(tol).dotProduct(v.normal(tol))) <= tol.equalVector();
}

/*
 * Keeps a plane as an origin, a unit normal and two in-plane axes, and answers distance,
 * intersection and parallelism questions from them. The set functions normalize their input and
 * derive axis2 as normal cross axis1, which keeps the frame right-handed. Distances, projection
 * and the on-plane test all rest on signedDistanceTo, which is a true distance only while the
 * normal has unit length. Degenerate input is stored as a zero normal, and the intersection
 * functions check for it first.
 */
#include "ge/AcGePlane.h"

#include <cmath>

#include "ge/AcGeLine3d.h"
#include "ge/AcGeMatrix3d.h"

namespace {

// A zero vector comes back as zero instead of being divided into NaN, which is how degenerate
// input ends up as a zero normal.
AcGeVector3d unit(const AcGeVector3d& v) {
  const double len = v.length();
  return len > 0.0 ? v / len : AcGeVector3d();
}

}  // namespace

const AcGePlane AcGePlane::kXYPlane(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1),
                                    AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0));
const AcGePlane AcGePlane::kYZPlane(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0),
                                    AcGeVector3d(0, 1, 0), AcGeVector3d(0, 0, 1));
const AcGePlane AcGePlane::kZXPlane(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 1, 0),
                                    AcGeVector3d(0, 0, 1), AcGeVector3d(1, 0, 0));

AcGePlane::AcGePlane() : mOrigin(0, 0, 0), mNormal(0, 0, 1), mAxis1(1, 0, 0), mAxis2(0, 1, 0) {}

AcGePlane::AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& normal) { set(origin, normal); }

AcGePlane::AcGePlane(const AcGePoint3d& pointU, const AcGePoint3d& origin,
                     const AcGePoint3d& pointV) {
  set(pointU, origin, pointV);
}

AcGePlane::AcGePlane(double a, double b, double c, double d) { set(a, b, c, d); }

AcGePlane& AcGePlane::set(const AcGePoint3d& origin, const AcGeVector3d& normal) {
  // A zero normal gives a degenerate plane: every signed distance is 0, nothing crosses it.
  mOrigin = origin;
  mNormal = unit(normal);
  mAxis1 = mNormal.perpVector();
  mAxis2 = mNormal.crossProduct(mAxis1);
  return *this;
}

AcGePlane& AcGePlane::set(const AcGePoint3d& pointU, const AcGePoint3d& origin,
                          const AcGePoint3d& pointV) {
  mOrigin = origin;
  mAxis1 = unit(pointU - origin);
  // The order of the points sets the side: swapping pointU and pointV flips the normal. With the
  // origin at zero, (2,0,0) and (1,3,0) give the normal (0,0,1) and axis2 (0,1,0), which need not
  // point at pointV.
  mNormal = unit((pointU - origin).crossProduct(pointV - origin));
  // Collinear or coinciding points span no plane; clearing mAxis1 makes mAxis2 zero as well.
  if (mNormal.length() == 0.0) mAxis1 = AcGeVector3d();
  mAxis2 = mNormal.crossProduct(mAxis1);
  return *this;
}

AcGePlane& AcGePlane::set(double a, double b, double c, double d) {
  const AcGeVector3d n(a, b, c);
  // The squared length lets a, b and c be unnormalized: 0, 0, 2, -6 gives len2 4 and the factor
  // 1.5, so the origin is (0,0,3). getCoefficients then returns 0, 0, 1, -3.
  const double len2 = n.lengthSqrd();
  // The plane's point nearest to the world origin.
  const AcGePoint3d origin =
      len2 > 0.0 ? AcGePoint3d::kOrigin + n * (-d / len2) : AcGePoint3d::kOrigin;
  return set(origin, n);
}

void AcGePlane::getCoefficients(double& a, double& b, double& c, double& d) const {
  a = mNormal.x;
  b = mNormal.y;
  c = mNormal.z;
  d = -mNormal.dotProduct(mOrigin.asVector());
}

void AcGePlane::getCoordSystem(AcGePoint3d& origin, AcGeVector3d& axis1,
                               AcGeVector3d& axis2) const {
  origin = mOrigin;
  axis1 = mAxis1;
  axis2 = mAxis2;
}

Adesk::Boolean AcGePlane::intersectWith(const AcGeLinearEnt3d& line, AcGePoint3d& point,
                                        const AcGeTol& tol) const {
  const AcGeVector3d dir = line.direction();
  if (mNormal.length() == 0.0 || dir.length() == 0.0) return false;
  // A parallel line is refused even when it lies in the plane, since no single point could be
  // returned.
  if (std::fabs(mNormal.dotProduct(dir)) <= tol.equalVector()) return false;
  const AcGePoint3d p = line.pointOnLine();
  // From p at signed distance 4 with a direction straight against the normal, the divisor is -1
  // and t is 4.
  const double t = -signedDistanceTo(p) / mNormal.dotProduct(dir);
  const AcGePoint3d hit = p + dir * t;
  if (!line.isOn(hit, tol)) return false;  // outside a segment's or a ray's bounds
  point = hit;
  return true;
}

Adesk::Boolean AcGePlane::intersectWith(const AcGePlane& plane, AcGeLine3d& line,
                                        const AcGeTol& tol) const {
  if (mNormal.length() == 0.0 || plane.mNormal.length() == 0.0) return false;
  const AcGeVector3d dir = mNormal.crossProduct(plane.mNormal);
  // With unit normals this length is the sine of the angle between them, and det below is its
  // square, so this test also keeps the divisions away from zero.
  if (dir.length() <= tol.equalVector()) return false;
  // The point of the common line nearest to the world origin: x = c1 n1 + c2 n2 with
  // n1 . x = d1 and n2 . x = d2.
  const double d1 = mNormal.dotProduct(mOrigin.asVector());
  const double d2 = plane.mNormal.dotProduct(plane.mOrigin.asVector());
  const double n12 = mNormal.dotProduct(plane.mNormal);
  const double det = 1.0 - n12 * n12;
  const double c1 = (d1 - d2 * n12) / det;
  const double c2 = (d2 - d1 * n12) / det;
  // For z = 2 and x = 3: d1 = 2, d2 = 3, n12 = 0 and det = 1, so p is (3,0,2).
  const AcGePoint3d p = AcGePoint3d::kOrigin + mNormal * c1 + plane.mNormal * c2;
  line.set(p, unit(dir));
  return true;
}

Adesk::Boolean AcGePlane::isParallelTo(const AcGePlane& plane, const AcGeTol& tol) const {
  return mNormal.isParallelTo(plane.mNormal, tol);
}

Adesk::Boolean AcGePlane::isParallelTo(const AcGeLinearEnt3d& line, const AcGeTol& tol) const {
  return mNormal.isPerpendicularTo(line.direction(), tol);
}

Adesk::Boolean AcGePlane::isPerpendicularTo(const AcGePlane& plane, const AcGeTol& tol) const {
  return mNormal.isPerpendicularTo(plane.mNormal, tol);
}

Adesk::Boolean AcGePlane::isPerpendicularTo(const AcGeLinearEnt3d& line, const AcGeTol& tol) const {
  return mNormal.isParallelTo(line.direction(), tol);
}

Adesk::Boolean AcGePlane::isCoplanarTo(const AcGePlane& plane, const AcGeTol& tol) const {
  // Once the planes are parallel, testing a single point of the other one is enough.
  return isParallelTo(plane, tol) && isOn(plane.mOrigin, tol);
}

double AcGePlane::signedDistanceTo(const AcGePoint3d& point) const {
  return mNormal.dotProduct(point - mOrigin);
}

double AcGePlane::distanceTo(const AcGePoint3d& point) const {
  return std::fabs(signedDistanceTo(point));
}

AcGePoint3d AcGePlane::closestPointTo(const AcGePoint3d& point) const {
  return point - mNormal * signedDistanceTo(point);
}

Adesk::Boolean AcGePlane::isOn(const AcGePoint3d& point, const AcGeTol& tol) const {
  return distanceTo(point) <= tol.equalPoint();
}

AcGePlane& AcGePlane::transformBy(const AcGeMatrix3d& m) {
  const AcGePoint3d origin = m * mOrigin;
  // Normals transform by the inverse transpose, which keeps the sign of every signed distance.
  AcGeMatrix3d linear = m;
  linear.setTranslation(AcGeVector3d());
  AcGeMatrix3d inv;
  if (!linear.inverse(inv, 0.0)) return *this;  // a singular transform flattens the plane: keep it
  // Stretching x by 2 takes the normal direction (1,1,0) to (0.5,1,0) and the in-plane direction
  // (1,-1,0) to (2,-1,0), which are still perpendicular.
  const AcGeVector3d n = unit(inv.transpose() * mNormal);
  AcGeVector3d axis1 = m * mAxis1;
  // Removes any component along n that rounding has left, so that the cross product below has unit
  // length.
  axis1 = unit(axis1 - n * n.dotProduct(axis1));
  mOrigin = origin;
  mNormal = n;
  mAxis1 = axis1;
  // Rebuilt rather than transformed, so the frame stays right-handed under a mirroring too.
  mAxis2 = n.crossProduct(axis1);
  return *this;
}

AcGeEntity3d* AcGePlane::copy() const { return new AcGePlane(*this); }

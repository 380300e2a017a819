/*
 * Builds, combines and inverts 4x4 homogeneous transforms of space, with the axis images in the
 * first three columns and the translation in the fourth. Points are column vectors, so the right
 * factor of a product acts first. Most builders write the linear part while the translation is
 * zero and then call setTranslation with whatever keeps the centre, plane, point or line fixed.
 * Frame alignment instead multiplies one frame by the inverse of another, and the plane
 * conversions derive a frame from a normal alone. Static functions apply the same builders to a
 * temporary.
 */
#include "ge/AcGeMatrix3d.h"

#include <algorithm>
#include <cmath>

#include "GeMath.h"
#include "ge/AcGeLinearEnt3d.h"
#include "ge/AcGePlane.h"

namespace {

// Writes c0, c1, c2 and t as the four columns; the reset to identity leaves the bottom row at 0 0
// 0 1 whatever m held before.
void setLinear(AcGeMatrix3d& m, const AcGeVector3d& c0, const AcGeVector3d& c1,
               const AcGeVector3d& c2, const AcGeVector3d& t) {
  m.setToIdentity();
  const AcGeVector3d* cols[4] = {&c0, &c1, &c2, &t};
  for (int j = 0; j < 4; ++j)
    for (unsigned i = 0; i < 3; ++i) m.entry[i][j] = (*cols[j])[i];
}

AcGeVector3d column(const AcGeMatrix3d& m, int j) {
  return {m.entry[0][j], m.entry[1][j], m.entry[2][j]};
}

// The arbitrary-axis frame of a normal; false for a zero normal.
bool arbitraryAxes(const AcGeVector3d& normal, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
                   AcGeVector3d& zAxis) {
  if (normal.length() == 0.0) return false;
  zAxis = normal / normal.length();
  xAxis = zAxis.perpVector();
  // The order z cross x makes the frame right-handed. setToWorldToPlane depends on these three
  // axes being orthonormal, because it transposes instead of inverting.
  yAxis = zAxis.crossProduct(xAxis);
  yAxis /= yAxis.length();
  return true;
}

}  // namespace

const AcGeMatrix3d AcGeMatrix3d::kIdentity;

AcGeMatrix3d::AcGeMatrix3d() { setToIdentity(); }

AcGeMatrix3d& AcGeMatrix3d::setToIdentity() {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) entry[i][j] = i == j ? 1.0 : 0.0;
  return *this;
}

AcGeMatrix3d AcGeMatrix3d::operator*(const AcGeMatrix3d& m) const {
  AcGeMatrix3d r;
  kvge::multiply<4>(entry, m.entry, r.entry);
  return r;
}

AcGeMatrix3d& AcGeMatrix3d::operator*=(const AcGeMatrix3d& m) { return *this = *this * m; }
// Here left acts after the existing transform, while postMultBy makes right act before it.
AcGeMatrix3d& AcGeMatrix3d::preMultBy(const AcGeMatrix3d& left) { return *this = left * *this; }
AcGeMatrix3d& AcGeMatrix3d::postMultBy(const AcGeMatrix3d& right) { return *this = *this * right; }
AcGeMatrix3d& AcGeMatrix3d::setToProduct(const AcGeMatrix3d& a, const AcGeMatrix3d& b) {
  return *this = a * b;
}

Adesk::Boolean AcGeMatrix3d::isEqualTo(const AcGeMatrix3d& m, const AcGeTol& tol) const {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      const double limit = (j == 3 && i < 3) ? tol.equalPoint() : tol.equalVector();
      if (std::fabs(entry[i][j] - m.entry[i][j]) > limit) return false;
    }
  return true;
}

Adesk::Boolean AcGeMatrix3d::isSingular(const AcGeTol& tol) const {
  return kvge::conditionRatio<4>(entry) <= tol.equalVector();
}

Adesk::Boolean AcGeMatrix3d::inverse(AcGeMatrix3d& result, double tol) const {
  AcGeTol t;
  t.setEqualVector(tol);
  // A condition ratio at or below tol is refused. AcGePlane::transformBy passes 0, so that even
  // strongly uneven scalings go on to kvge::invert.
  if (isSingular(t)) return false;
  AcGeMatrix3d r;
  if (!kvge::invert<4>(entry, r.entry)) return false;
  result = r;
  return true;
}

AcGeMatrix3d AcGeMatrix3d::inverse(const AcGeTol& tol) const {
  AcGeMatrix3d r = *this;
  inverse(r, tol.equalVector());
  return r;
}

AcGeMatrix3d AcGeMatrix3d::inverse() const { return inverse(AcGeContext::gTol); }

AcGeMatrix3d& AcGeMatrix3d::invert() { return *this = inverse(); }

AcGeMatrix3d& AcGeMatrix3d::transposeIt() {
  // Starting j at i + 1 swaps each off-diagonal pair once; a sweep over the full matrix would swap
  // each pair twice and undo itself.
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) std::swap(entry[i][j], entry[j][i]);
  return *this;
}

AcGeMatrix3d AcGeMatrix3d::transpose() const {
  AcGeMatrix3d r = *this;
  return r.transposeIt();
}

double AcGeMatrix3d::det() const { return kvge::determinant<4>(entry); }

AcGeMatrix3d& AcGeMatrix3d::setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                           const AcGeVector3d& yAxis, const AcGeVector3d& zAxis) {
  // The axes are stored as given, neither normalized nor made perpendicular, so any scale or shear
  // in them becomes part of the transform.
  setLinear(*this, xAxis, yAxis, zAxis, origin.asVector());
  return *this;
}

void AcGeMatrix3d::getCoordSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
                                  AcGeVector3d& zAxis) const {
  xAxis = column(*this, 0);
  yAxis = column(*this, 1);
  zAxis = column(*this, 2);
  const AcGeVector3d t = column(*this, 3);
  origin.set(t.x, t.y, t.z);
}

AcGeMatrix3d& AcGeMatrix3d::setTranslation(const AcGeVector3d& v) {
  entry[0][3] = v.x;
  entry[1][3] = v.y;
  entry[2][3] = v.z;
  return *this;
}

AcGeVector3d AcGeMatrix3d::translation() const { return column(*this, 3); }

double AcGeMatrix3d::scale() const {
  return std::max(
      {column(*this, 0).length(), column(*this, 1).length(), column(*this, 2).length()});
}

Adesk::Boolean AcGeMatrix3d::isUniScaledOrtho(const AcGeTol& tol) const {
  const AcGeVector3d c[3] = {column(*this, 0), column(*this, 1), column(*this, 2)};
  const double len = c[0].length();
  if (len == 0.0) return false;
  for (int i = 0; i < 3; ++i) {
    // Column 0 sets the reference length, and the inner loop meets each pair of columns once. The
    // limits are relative to that length, so the answer does not depend on the overall scale.
    if (std::fabs(c[i].length() - len) > tol.equalVector() * len) return false;
    for (int j = i + 1; j < 3; ++j)
      if (std::fabs(c[i].dotProduct(c[j])) > tol.equalVector() * len * len) return false;
  }
  return true;
}

AcGeMatrix3d& AcGeMatrix3d::setToTranslation(const AcGeVector3d& v) {
  setToIdentity();
  return setTranslation(v);
}

AcGeMatrix3d& AcGeMatrix3d::setToRotation(double angle, const AcGeVector3d& axis,
                                          const AcGePoint3d& center) {
  AcGeVector3d c0 = AcGeVector3d::kXAxis, c1 = AcGeVector3d::kYAxis, c2 = AcGeVector3d::kZAxis;
  const double len = axis.length();
  // A zero axis leaves c0, c1 and c2 as the world axes. The translation then comes to center -
  // center, and the result is the identity.
  if (len != 0.0) {
    // Each axis turned as rotateBy turns it, with the sine and cosine worked out once.
    const AcGeVector3d k = axis / len;
    const double c = std::cos(angle), s = std::sin(angle);
    // Rodrigues' formula: the part of v across k turns and the part along k survives. For v equal
    // to k the terms are k * c, zero and k * (1 - c), which add up to k. A quarter turn about Z
    // takes kXAxis to (0,1,0), which becomes the first column.
    for (AcGeVector3d* v : {&c0, &c1, &c2})
      *v = *v * c + k.crossProduct(*v) * s + k * (k.dotProduct(*v) * (1.0 - c));
  }
  setLinear(*this, c0, c1, c2, AcGeVector3d());
  // The centre stays where it is: t = c - R c.
  return setTranslation(center - *this * center);
}

AcGeMatrix3d& AcGeMatrix3d::setToScaling(double factor, const AcGePoint3d& center) {
  setToIdentity();
  for (int i = 0; i < 3; ++i) entry[i][i] = factor;
  // Keeps center fixed: with factor 2 and center (3,0,0) the translation is (-3,0,0), and 2 * 3 -
  // 3 is 3 again.
  return setTranslation(center.asVector() * (1.0 - factor));
}

AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGePlane& plane) {
  const AcGeVector3d n = plane.normal();
  const AcGeVector3d o = plane.pointOnPlane().asVector();
  setToIdentity();
  // Subtracts 2 n n^T from the identity, which is a reflection when n has unit length. For the
  // plane z = 3, entry[2][2] becomes -1 and the translation (0,0,6), so z = 1 goes to 5. A zero
  // normal leaves the identity.
  for (unsigned i = 0; i < 3; ++i)
    for (unsigned j = 0; j < 3; ++j) entry[i][j] -= 2.0 * n[i] * n[j];
  return setTranslation(n * (2.0 * n.dotProduct(o)));
}

AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGePoint3d& point) {
  setToIdentity();
  // Negating three axes reverses handedness, unlike point mirroring in 2D, which is a half turn.
  for (int i = 0; i < 3; ++i) entry[i][i] = -1.0;
  return setTranslation(point.asVector() * 2.0);
}

AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGeLinearEnt3d& line) {
  const AcGeVector3d u = line.direction();
  const AcGeVector3d p = line.pointOnLine().asVector();
  if (u.length() == 0.0) return setToMirroring(line.pointOnLine());
  // p' = 2 foot(p) - p, foot(p) = P + u (u . (p - P))
  setToIdentity();
  // With a unit u this is a half turn about the line, so handedness is kept: for the Z axis the
  // diagonal is -1, -1, 1.
  for (unsigned i = 0; i < 3; ++i)
    for (unsigned j = 0; j < 3; ++j) entry[i][j] = 2.0 * u[i] * u[j] - (i == j ? 1.0 : 0.0);
  return setTranslation((p - u * u.dotProduct(p)) * 2.0);
}

AcGeMatrix3d& AcGeMatrix3d::setToAlignCoordSys(
    const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis, const AcGeVector3d& fromYAxis,
    const AcGeVector3d& fromZAxis, const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
    const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis) {
  AcGeMatrix3d from, to;
  from.setCoordSystem(fromOrigin, fromXAxis, fromYAxis, fromZAxis);
  to.setCoordSystem(toOrigin, toXAxis, toYAxis, toZAxis);
  AcGeMatrix3d fromInverse;
  if (!from.inverse(fromInverse, AcGeContext::gTol.equalVector())) return setToIdentity();
  // fromInverse turns a world point into source-frame coordinates, then to places those
  // coordinates in the target frame. With equal world axes and origins (1,0,0) and (5,0,0), the
  // point (2,0,0) becomes (1,0,0) and then (6,0,0).
  return setToProduct(to, fromInverse);
}

AcGeMatrix3d& AcGeMatrix3d::setToPlaneToWorld(const AcGeVector3d& normal) {
  AcGeVector3d x, y, z;
  // A zero normal gives the identity, which setToWorldToPlane then transposes into itself.
  if (!arbitraryAxes(normal, x, y, z)) return setToIdentity();
  return setCoordSystem(AcGePoint3d::kOrigin, x, y, z);
}

AcGeMatrix3d& AcGeMatrix3d::setToWorldToPlane(const AcGeVector3d& normal) {
  setToPlaneToWorld(normal);
  return transposeIt();  // orthonormal without translation: the inverse is the transpose
}

AcGeMatrix3d AcGeMatrix3d::translation(const AcGeVector3d& v) {
  return AcGeMatrix3d().setToTranslation(v);
}

AcGeMatrix3d AcGeMatrix3d::rotation(double angle, const AcGeVector3d& axis,
                                    const AcGePoint3d& center) {
  return AcGeMatrix3d().setToRotation(angle, axis, center);
}

AcGeMatrix3d AcGeMatrix3d::scaling(double factor, const AcGePoint3d& center) {
  return AcGeMatrix3d().setToScaling(factor, center);
}

AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGePlane& plane) {
  return AcGeMatrix3d().setToMirroring(plane);
}
AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGePoint3d& point) {
  return AcGeMatrix3d().setToMirroring(point);
}
AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGeLinearEnt3d& line) {
  return AcGeMatrix3d().setToMirroring(line);
}

AcGeMatrix3d AcGeMatrix3d::alignCoordSys(const AcGePoint3d& fromOrigin,
                                         const AcGeVector3d& fromXAxis,
                                         const AcGeVector3d& fromYAxis,
                                         const AcGeVector3d& fromZAxis, const AcGePoint3d& toOrigin,
                                         const AcGeVector3d& toXAxis, const AcGeVector3d& toYAxis,
                                         const AcGeVector3d& toZAxis) {
  return AcGeMatrix3d().setToAlignCoordSys(fromOrigin, fromXAxis, fromYAxis, fromZAxis, toOrigin,
                                           toXAxis, toYAxis, toZAxis);
}

AcGeMatrix3d AcGeMatrix3d::worldToPlane(const AcGeVector3d& normal) {
  return AcGeMatrix3d().setToWorldToPlane(normal);
}

AcGeMatrix3d AcGeMatrix3d::planeToWorld(const AcGeVector3d& normal) {
  return AcGeMatrix3d().setToPlaneToWorld(normal);
}

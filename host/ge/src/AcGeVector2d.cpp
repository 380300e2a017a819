/*
 * Does the transforming, measuring and tolerance-based comparing of plane vectors. The
 * transforming methods overwrite the vector and return it, so calls can be chained. Comparisons
 * measure against equalVector() of the given tolerance, and the direction tests first reject
 * operands no longer than that and then work on unit vectors, so beyond the limit the lengths no
 * longer matter.
 */
#include "ge/AcGeVector2d.h"

#include <cmath>

#include "GeMath.h"
#include "ge/AcGeMatrix2d.h"

const AcGeVector2d AcGeVector2d::kIdentity(0.0, 0.0);
const AcGeVector2d AcGeVector2d::kXAxis(1.0, 0.0);
const AcGeVector2d AcGeVector2d::kYAxis(0.0, 1.0);

AcGeVector2d operator*(const AcGeMatrix2d& m, const AcGeVector2d& v) {
  return {m.entry[0][0] * v.x + m.entry[0][1] * v.y, m.entry[1][0] * v.x + m.entry[1][1] * v.y};
}

AcGeVector2d& AcGeVector2d::setToProduct(const AcGeMatrix2d& m, const AcGeVector2d& v) {
  return *this = m * v;
}

AcGeVector2d& AcGeVector2d::transformBy(const AcGeMatrix2d& m) { return *this = m * *this; }

AcGeVector2d& AcGeVector2d::rotateBy(double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  // Both new coordinates are worked out as arguments before set() stores them; assigning x first
  // would spoil y.
  return set(c * x - s * y, s * x + c * y);
}

AcGeVector2d& AcGeVector2d::mirror(const AcGeVector2d& line) {
  const AcGeVector2d u = line.normal();
  if (u.isZeroLength()) return *this;
  // Twice the part along the line minus the vector flips the part across it: (1,2) mirrored in the
  // X axis has along = (1,0) and becomes (1,-2).
  const AcGeVector2d along = u * dotProduct(u);
  return *this = along * 2.0 - *this;
}

double AcGeVector2d::length() const { return std::hypot(x, y); }

double AcGeVector2d::angle() const {
  if (x == 0.0 && y == 0.0) return 0.0;
  return kvge::normalizeAngle(std::atan2(y, x));
}

double AcGeVector2d::angleTo(const AcGeVector2d& v) const {
  // Both products carry the same factor of the two lengths, so neither vector needs to be
  // normalized; fabs drops the turning sense and leaves 0 to pi.
  return std::fabs(std::atan2(crossProduct(v), dotProduct(v)));
}

AcGeVector2d AcGeVector2d::normal(const AcGeTol& tol) const {
  AcGeVector2d v = *this;
  return v.normalize(tol);
}

AcGeVector2d& AcGeVector2d::normalize(const AcGeTol& tol) {
  const double len = length();
  // A vector no longer than the tolerance stays as it is, so normal() can return something that is
  // not of unit length.
  if (len > tol.equalVector()) {
    x /= len;
    y /= len;
  }
  return *this;
}

Adesk::Boolean AcGeVector2d::isZeroLength(const AcGeTol& tol) const {
  return length() <= tol.equalVector();
}

Adesk::Boolean AcGeVector2d::isUnitLength(const AcGeTol& tol) const {
  return std::fabs(length() - 1.0) <= tol.equalVector();
}

Adesk::Boolean AcGeVector2d::isParallelTo(const AcGeVector2d& v, const AcGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  return std::fabs(normal(tol).crossProduct(v.normal(tol))) <= tol.equalVector();
}

Adesk::Boolean AcGeVector2d::isCodirectionalTo(const AcGeVector2d& v, const AcGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  return (normal(tol) - v.normal(tol)).length() <= tol.equalVector();
}

Adesk::Boolean AcGeVector2d::isPerpendicularTo(const AcGeVector2d& v, const AcGeTol& tol) const {
  if (isZeroLength(tol) || v.isZeroLength(tol)) return false;
  return std::fabs(normal(tol).dotProduct(v.normal(tol))) <= tol.equalVector();
}

Adesk::Boolean AcGeVector2d::isEqualTo(const AcGeVector2d& v, const AcGeTol& tol) const {
  return (*this - v).length() <= tol.equalVector();
}

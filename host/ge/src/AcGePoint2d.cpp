/*
 * Moves and compares 2D points, either through a matrix or by taking the offset from a reference
 * point, changing it and adding it back.
 */
#include "ge/AcGePoint2d.h"

#include <cmath>

#include "ge/AcGeLine2d.h"
#include "ge/AcGeMatrix2d.h"

const AcGePoint2d AcGePoint2d::kOrigin(0.0, 0.0);

AcGePoint2d operator*(const AcGeMatrix2d& m, const AcGePoint2d& p) {
  const auto& e = m.entry;
  double x = e[0][0] * p.x + e[0][1] * p.y + e[0][2];
  double y = e[1][0] * p.x + e[1][1] * p.y + e[1][2];
  const double w = e[2][0] * p.x + e[2][1] * p.y + e[2][2];
  // A bottom row of 0 0 1 gives w = 1 and needs no division; at w = 0 the coordinates stay
  // undivided.
  if (w != 1.0 && w != 0.0) {
    x /= w;
    y /= w;
  }
  return {x, y};
}

AcGePoint2d& AcGePoint2d::setToProduct(const AcGeMatrix2d& m, const AcGePoint2d& p) {
  return *this = m * p;
}

AcGePoint2d& AcGePoint2d::transformBy(const AcGeMatrix2d& m) { return *this = m * *this; }

AcGePoint2d& AcGePoint2d::rotateBy(double angle, const AcGePoint2d& wrtPoint) {
  AcGeVector2d v = *this - wrtPoint;
  return *this = wrtPoint + v.rotateBy(angle);
}

AcGePoint2d& AcGePoint2d::mirror(const AcGeLine2d& line) {
  const AcGePoint2d foot = line.closestPointTo(*this);
  // Steps past the foot by the same distance: (1,1) across the X axis has foot (1,0) and lands on
  // (1,-1).
  return *this = foot + (foot - *this);
}

AcGePoint2d& AcGePoint2d::scaleBy(double factor, const AcGePoint2d& wrtPoint) {
  return *this = wrtPoint + (*this - wrtPoint) * factor;
}

double AcGePoint2d::distanceTo(const AcGePoint2d& p) const { return std::hypot(x - p.x, y - p.y); }

Adesk::Boolean AcGePoint2d::isEqualTo(const AcGePoint2d& p, const AcGeTol& tol) const {
  return distanceTo(p) <= tol.equalPoint();
}

/*
 * Holds one scale factor per axis and moves such factors into and out of the columns of a matrix.
 */
#include "ge/AcGeScale3d.h"

#include <algorithm>
#include <cmath>

const AcGeScale3d AcGeScale3d::kIdentity;

AcGeScale3d AcGeScale3d::inverse() const {
  // A single zero factor returns all three unchanged, so no division by zero occurs.
  if (sx == 0 || sy == 0 || sz == 0) return *this;
  return {1 / sx, 1 / sy, 1 / sz};
}

Adesk::Boolean AcGeScale3d::isProportional(const AcGeTol& tol) const {
  // The 1.0 keeps the limit absolute for small factors; a largest factor of 1000 widens it a
  // thousandfold.
  const double largest = std::max({std::fabs(sx), std::fabs(sy), std::fabs(sz), 1.0});
  const double limit = tol.equalPoint() * largest;
  return std::fabs(sx - sy) <= limit && std::fabs(sx - sz) <= limit;
}

Adesk::Boolean AcGeScale3d::isEqualTo(const AcGeScale3d& other, const AcGeTol& tol) const {
  const double limit = tol.equalPoint();
  return std::fabs(sx - other.sx) <= limit && std::fabs(sy - other.sy) <= limit &&
         std::fabs(sz - other.sz) <= limit;
}

AcGeMatrix3d& AcGeScale3d::getMatrix(AcGeMatrix3d& matrix) const {
  matrix.setToIdentity();
  matrix.entry[0][0] = sx;
  matrix.entry[1][1] = sy;
  matrix.entry[2][2] = sz;
  return matrix;
}

AcGeScale3d& AcGeScale3d::extractScale(const AcGeMatrix3d& matrix) {
  for (unsigned int c = 0; c < 3; ++c)
    (*this)[c] = std::sqrt(matrix.entry[0][c] * matrix.entry[0][c] +
                           matrix.entry[1][c] * matrix.entry[1][c] +
                           matrix.entry[2][c] * matrix.entry[2][c]);
  return *this;
}

AcGeScale3d& AcGeScale3d::removeScale(AcGeMatrix3d& matrix) {
  extractScale(matrix);
  for (unsigned int c = 0; c < 3; ++c) {
    // A zero column has no direction to normalize and is left as it is.
    if ((*this)[c] == 0) continue;
    for (unsigned int r = 0; r < 3; ++r) matrix.entry[r][c] /= (*this)[c];
  }
  return *this;
}

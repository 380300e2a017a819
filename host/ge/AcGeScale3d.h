#pragma once
// Scale factors along the three axes. The factors are the first members, in x, y, z order,
// so that filers can take them as three doubles.
#include "ge/AcGeMatrix3d.h"

class KVGE_API AcGeScale3d {
 public:
  AcGeScale3d() = default;  // the identity, (1, 1, 1)
  explicit AcGeScale3d(double factor) : sx(factor), sy(factor), sz(factor) {}
  AcGeScale3d(double x, double y, double z) : sx(x), sy(y), sz(z) {}

  static const AcGeScale3d kIdentity;

  // Factor by factor.
  AcGeScale3d operator*(const AcGeScale3d& other) const {
    return {sx * other.sx, sy * other.sy, sz * other.sz};
  }
  AcGeScale3d& operator*=(const AcGeScale3d& other) { return *this = *this * other; }
  AcGeScale3d operator*(double factor) const { return {sx * factor, sy * factor, sz * factor}; }
  AcGeScale3d& operator*=(double factor) { return *this = *this * factor; }
  friend AcGeScale3d operator*(double factor, const AcGeScale3d& scale) { return scale * factor; }
  AcGeScale3d& setToProduct(const AcGeScale3d& a, const AcGeScale3d& b) { return *this = a * b; }
  AcGeScale3d& setToProduct(const AcGeScale3d& a, double factor) { return *this = a * factor; }
  // A zero factor has no inverse: the scale is left as it is.
  AcGeScale3d inverse() const;
  AcGeScale3d& invert() { return *this = inverse(); }

  // The same factor on every axis (within tol.equalPoint, relative to the largest factor).
  Adesk::Boolean isProportional(const AcGeTol& tol = AcGeContext::gTol) const;
  Adesk::Boolean isEqualTo(const AcGeScale3d& other, const AcGeTol& tol = AcGeContext::gTol) const;
  bool operator==(const AcGeScale3d& other) const { return isEqualTo(other) != 0; }
  bool operator!=(const AcGeScale3d& other) const { return !isEqualTo(other); }

  double operator[](unsigned int i) const { return i == 0 ? sx : i == 1 ? sy : sz; }
  double& operator[](unsigned int i) { return i == 0 ? sx : i == 1 ? sy : sz; }
  AcGeScale3d& set(double x, double y, double z) {
    sx = x;
    sy = y;
    sz = z;
    return *this;
  }

  // The scaling about the origin.
  AcGeMatrix3d& getMatrix(AcGeMatrix3d& matrix) const;
  operator AcGeMatrix3d() const {
    AcGeMatrix3d m;
    return getMatrix(m);
  }
  // The lengths of the matrix's axis columns.
  AcGeScale3d& extractScale(const AcGeMatrix3d& matrix);
  // Takes the lengths of the axis columns and leaves them unit (zero columns stay zero).
  AcGeScale3d& removeScale(AcGeMatrix3d& matrix);

  double sx = 1.0;
  double sy = 1.0;
  double sz = 1.0;
};

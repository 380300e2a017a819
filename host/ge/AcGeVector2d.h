#pragma once
// A vector of the plane.
#include "ge/AcGeContext.h"

class AcGeMatrix2d;

class KVGE_API AcGeVector2d {
 public:
  constexpr AcGeVector2d() = default;
  constexpr AcGeVector2d(double xx, double yy) : x(xx), y(yy) {}

  static const AcGeVector2d kIdentity;  // the zero vector, additive identity
  static const AcGeVector2d kXAxis;
  static const AcGeVector2d kYAxis;

  AcGeVector2d operator+(const AcGeVector2d& v) const { return {x + v.x, y + v.y}; }
  AcGeVector2d operator-(const AcGeVector2d& v) const { return {x - v.x, y - v.y}; }
  AcGeVector2d operator-() const { return {-x, -y}; }
  AcGeVector2d operator*(double s) const { return {x * s, y * s}; }
  AcGeVector2d operator/(double s) const { return {x / s, y / s}; }
  AcGeVector2d& operator+=(const AcGeVector2d& v) {
    x += v.x;
    y += v.y;
    return *this;
  }
  AcGeVector2d& operator-=(const AcGeVector2d& v) {
    x -= v.x;
    y -= v.y;
    return *this;
  }
  AcGeVector2d& operator*=(double s) {
    x *= s;
    y *= s;
    return *this;
  }
  AcGeVector2d& operator/=(double s) {
    x /= s;
    y /= s;
    return *this;
  }
  bool operator==(const AcGeVector2d& v) const { return isEqualTo(v) != 0; }
  bool operator!=(const AcGeVector2d& v) const { return !isEqualTo(v); }
  double operator[](unsigned int i) const { return i == 0 ? x : y; }
  double& operator[](unsigned int i) { return i == 0 ? x : y; }

  AcGeVector2d& set(double xx, double yy) {
    x = xx;
    y = yy;
    return *this;
  }
  AcGeVector2d& negate() {
    x = -x;
    y = -y;
    return *this;
  }
  AcGeVector2d& setToProduct(const AcGeMatrix2d& m, const AcGeVector2d& v);
  AcGeVector2d& transformBy(const AcGeMatrix2d& m);  // the linear part only
  AcGeVector2d& rotateBy(double angle);              // counter-clockwise
  AcGeVector2d& mirror(const AcGeVector2d& line);    // reflection in a line of that direction

  double length() const;
  double lengthSqrd() const { return x * x + y * y; }
  double dotProduct(const AcGeVector2d& v) const { return x * v.x + y * v.y; }
  // The z component of the 3D cross product: positive when v lies counter-clockwise of this.
  double crossProduct(const AcGeVector2d& v) const { return x * v.y - y * v.x; }
  // Angle from the X axis, counter-clockwise, in [0, 2pi); 0 for the zero vector.
  double angle() const;
  // Unsigned angle between the two vectors, in [0, pi].
  double angleTo(const AcGeVector2d& v) const;
  // This vector turned a quarter turn counter-clockwise.
  AcGeVector2d perpVector() const { return {-y, x}; }

  // A zero-length vector (within tol) is left as it is.
  AcGeVector2d normal(const AcGeTol& tol = AcGeContext::gTol) const;
  AcGeVector2d& normalize(const AcGeTol& tol = AcGeContext::gTol);

  Adesk::Boolean isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const;
  Adesk::Boolean isUnitLength(const AcGeTol& tol = AcGeContext::gTol) const;
  // Zero-length vectors are parallel, codirectional or perpendicular to nothing.
  Adesk::Boolean isParallelTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;
  Adesk::Boolean isCodirectionalTo(const AcGeVector2d& v,
                                   const AcGeTol& tol = AcGeContext::gTol) const;
  Adesk::Boolean isPerpendicularTo(const AcGeVector2d& v,
                                   const AcGeTol& tol = AcGeContext::gTol) const;
  Adesk::Boolean isEqualTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;

  double x = 0.0;
  double y = 0.0;
};

inline AcGeVector2d operator*(double s, const AcGeVector2d& v) { return v * s; }
KVGE_API AcGeVector2d operator*(const AcGeMatrix2d& m, const AcGeVector2d& v);

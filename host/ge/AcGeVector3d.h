#pragma once
// A vector of space.
#include <cmath>

#include "ge/AcGeContext.h"

class AcGeMatrix3d;

class KVGE_API AcGeVector3d {
 public:
  constexpr AcGeVector3d() = default;
  constexpr AcGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}

  static const AcGeVector3d kIdentity;  // the zero vector, additive identity
  static const AcGeVector3d kXAxis;
  static const AcGeVector3d kYAxis;
  static const AcGeVector3d kZAxis;

  AcGeVector3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  AcGeVector3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  AcGeVector3d operator-() const { return {-x, -y, -z}; }
  AcGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
  AcGeVector3d operator/(double s) const { return {x / s, y / s, z / s}; }
  AcGeVector3d& operator+=(const AcGeVector3d& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
  }
  AcGeVector3d& operator-=(const AcGeVector3d& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
  }
  AcGeVector3d& operator*=(double s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  AcGeVector3d& operator/=(double s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }
  bool operator==(const AcGeVector3d& v) const { return isEqualTo(v) != 0; }
  bool operator!=(const AcGeVector3d& v) const { return !isEqualTo(v); }
  double operator[](unsigned int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  double& operator[](unsigned int i) { return i == 0 ? x : (i == 1 ? y : z); }

  AcGeVector3d& set(double xx, double yy, double zz) {
    x = xx;
    y = yy;
    z = zz;
    return *this;
  }
  AcGeVector3d& negate() {
    x = -x;
    y = -y;
    z = -z;
    return *this;
  }
  AcGeVector3d& setToProduct(const AcGeMatrix3d& m, const AcGeVector3d& v);
  AcGeVector3d& transformBy(const AcGeMatrix3d& m);  // the linear part only: no translation
  // Right-hand rotation about the axis; a zero axis leaves the vector as it is.
  AcGeVector3d& rotateBy(double angle, const AcGeVector3d& axis);

  // Inline: read for nearly every point a geometry test touches.
  double length() const { return std::sqrt(x * x + y * y + z * z); }
  double lengthSqrd() const { return x * x + y * y + z * z; }
  double dotProduct(const AcGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  AcGeVector3d crossProduct(const AcGeVector3d& v) const {
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
  }
  // Unsigned angle between the two vectors, in [0, pi]; 0 when either is zero.
  double angleTo(const AcGeVector3d& v) const;
  // Angle from this vector to v counter-clockwise about reference (right-hand rule), in [0, 2pi):
  // angleTo(v) when reference . (this x v) >= 0, else 2pi - angleTo(v).
  double angleTo(const AcGeVector3d& v, const AcGeVector3d& reference) const;
  // A unit vector perpendicular to this one: the X axis of the arbitrary-axis frame whose
  // Z axis is this vector (Y x this near the Z axis, else Z x this). Zero for the zero vector.
  AcGeVector3d perpVector() const;
  // The component of this vector that lies in the plane of that normal.
  AcGeVector3d orthoProject(const AcGeVector3d& planeNormal) const;

  // A zero-length vector (within tol) is left as it is.
  AcGeVector3d normal(const AcGeTol& tol = AcGeContext::gTol) const;
  AcGeVector3d& normalize(const AcGeTol& tol = AcGeContext::gTol);

  Adesk::Boolean isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const;
  Adesk::Boolean isUnitLength(const AcGeTol& tol = AcGeContext::gTol) const;
  // Zero-length vectors are parallel, codirectional or perpendicular to nothing.
  Adesk::Boolean isParallelTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
  Adesk::Boolean isCodirectionalTo(const AcGeVector3d& v,
                                   const AcGeTol& tol = AcGeContext::gTol) const;
  Adesk::Boolean isPerpendicularTo(const AcGeVector3d& v,
                                   const AcGeTol& tol = AcGeContext::gTol) const;
  Adesk::Boolean isEqualTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const {
    return (*this - v).length() <= tol.equalVector();
  }

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

inline AcGeVector3d operator*(double s, const AcGeVector3d& v) { return v * s; }
KVGE_API AcGeVector3d operator*(const AcGeMatrix3d& m, const AcGeVector3d& v);

/*
 * Holds three coordinates with the same split between points and vectors as in the plane: adding a
 * vector moves the point, subtracting a point yields a vector. Distance and equality build on that
 * difference, so distanceTo takes its length and isEqualTo compares the distance with the
 * tolerance. A plane links this type to the 2D one, in one direction through the constructor and
 * set, in the other through convert2d.
 */
#pragma once
// A point of space.
#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector3d.h"

class AcGeMatrix3d;
class AcGePlane;

class KVGE_API AcGePoint3d {
 public:
  constexpr AcGePoint3d() = default;
  constexpr AcGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
  // The point of the plane at the given coordinates of the plane's own axes.
  AcGePoint3d(const AcGePlane& plane, const AcGePoint2d& pointInPlane);

  static const AcGePoint3d kOrigin;

  AcGePoint3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  AcGePoint3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  // The displacement from p to this point. As a vector it ignores the translation of a matrix,
  // which a point follows.
  AcGeVector3d operator-(const AcGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
  AcGePoint3d operator*(double s) const { return {x * s, y * s, z * s}; }
  AcGePoint3d operator/(double s) const { return {x / s, y / s, z / s}; }
  AcGePoint3d& operator+=(const AcGeVector3d& v) {
    x += v.x;
    y += v.y;
    z += v.z;
    return *this;
  }
  AcGePoint3d& operator-=(const AcGeVector3d& v) {
    x -= v.x;
    y -= v.y;
    z -= v.z;
    return *this;
  }
  AcGePoint3d& operator*=(double s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  AcGePoint3d& operator/=(double s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }
  // Equality within the global tolerance.
  bool operator==(const AcGePoint3d& p) const { return isEqualTo(p) != 0; }
  bool operator!=(const AcGePoint3d& p) const { return !isEqualTo(p); }
  // Index 0 is x, 1 is y and every other index is z; the range is not checked.
  double operator[](unsigned int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  double& operator[](unsigned int i) { return i == 0 ? x : (i == 1 ? y : z); }

  AcGePoint3d& set(double xx, double yy, double zz) {
    x = xx;
    y = yy;
    z = zz;
    return *this;
  }
  AcGePoint3d& set(const AcGePlane& plane, const AcGePoint2d& pointInPlane);
  AcGePoint3d& setToSum(const AcGePoint3d& p, const AcGeVector3d& v) {
    x = p.x + v.x;
    y = p.y + v.y;
    z = p.z + v.z;
    return *this;
  }
  AcGePoint3d& setToProduct(const AcGeMatrix3d& m, const AcGePoint3d& p);
  AcGePoint3d& transformBy(const AcGeMatrix3d& m);
  // Right-hand rotation about the axis through wrtPoint.
  AcGePoint3d& rotateBy(double angle, const AcGeVector3d& axis,
                        const AcGePoint3d& wrtPoint = kOrigin);
  AcGePoint3d& mirror(const AcGePlane& plane);
  AcGePoint3d& scaleBy(double factor, const AcGePoint3d& wrtPoint = kOrigin);

  // The coordinates of the point, projected on the plane, along the plane's own axes.
  AcGePoint2d convert2d(const AcGePlane& plane) const;
  AcGeVector3d asVector() const { return {x, y, z}; }
  double distanceTo(const AcGePoint3d& p) const { return (*this - p).length(); }
  // Bounds the straight distance, not each coordinate: with a tolerance of 1e-10, points 0.8e-10
  // apart in both x and y are about 1.13e-10 apart and so unequal. A NaN coordinate makes the
  // comparison false, even for a point and itself.
  Adesk::Boolean isEqualTo(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const {
    return distanceTo(p) <= tol.equalPoint();
  }

  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

inline AcGePoint3d operator*(double s, const AcGePoint3d& p) { return p * s; }
KVGE_API AcGePoint3d operator*(const AcGeMatrix3d& m, const AcGePoint3d& p);

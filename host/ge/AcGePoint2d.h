/*
 * Holds two coordinates and the arithmetic that keeps points apart from vectors: a point moved by
 * a vector is a point, and the difference of two points is a vector. The compound operators and
 * the setters change the object in place and return it, so calls can be chained. Comparison goes
 * through isEqualTo and so follows a tolerance, not the exact bits.
 */
#pragma once
// A point of the plane.
#include "ge/AcGeVector2d.h"

class AcGeMatrix2d;
class AcGeLine2d;

class KVGE_API AcGePoint2d {
 public:
  constexpr AcGePoint2d() = default;
  constexpr AcGePoint2d(double xx, double yy) : x(xx), y(yy) {}

  static const AcGePoint2d kOrigin;

  AcGePoint2d operator+(const AcGeVector2d& v) const { return {x + v.x, y + v.y}; }
  AcGePoint2d operator-(const AcGeVector2d& v) const { return {x - v.x, y - v.y}; }
  AcGeVector2d operator-(const AcGePoint2d& p) const { return {x - p.x, y - p.y}; }
  // Multiplies the coordinates themselves, so it scales about the origin; scaleBy takes the fixed
  // point as an argument.
  AcGePoint2d operator*(double s) const { return {x * s, y * s}; }
  AcGePoint2d operator/(double s) const { return {x / s, y / s}; }
  AcGePoint2d& operator+=(const AcGeVector2d& v) {
    x += v.x;
    y += v.y;
    return *this;
  }
  AcGePoint2d& operator-=(const AcGeVector2d& v) {
    x -= v.x;
    y -= v.y;
    return *this;
  }
  AcGePoint2d& operator*=(double s) {
    x *= s;
    y *= s;
    return *this;
  }
  AcGePoint2d& operator/=(double s) {
    x /= s;
    y /= s;
    return *this;
  }
  // Equality within the global tolerance.
  bool operator==(const AcGePoint2d& p) const { return isEqualTo(p) != 0; }
  // Tolerant as well: two points can each equal a third and still differ from one another.
  bool operator!=(const AcGePoint2d& p) const { return !isEqualTo(p); }
  // Index 0 is x and every other index is y; the range is not checked.
  double operator[](unsigned int i) const { return i == 0 ? x : y; }
  double& operator[](unsigned int i) { return i == 0 ? x : y; }

  AcGePoint2d& set(double xx, double yy) {
    x = xx;
    y = yy;
    return *this;
  }
  AcGePoint2d& setToSum(const AcGePoint2d& p, const AcGeVector2d& v) {
    x = p.x + v.x;
    y = p.y + v.y;
    return *this;
  }
  AcGePoint2d& setToProduct(const AcGeMatrix2d& m, const AcGePoint2d& p);
  AcGePoint2d& transformBy(const AcGeMatrix2d& m);
  AcGePoint2d& rotateBy(double angle, const AcGePoint2d& wrtPoint = kOrigin);  // counter-clockwise
  AcGePoint2d& mirror(const AcGeLine2d& line);
  AcGePoint2d& scaleBy(double factor, const AcGePoint2d& wrtPoint = kOrigin);

  AcGeVector2d asVector() const { return {x, y}; }
  double distanceTo(const AcGePoint2d& p) const;
  Adesk::Boolean isEqualTo(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const;

  double x = 0.0;
  double y = 0.0;
};

inline AcGePoint2d operator*(double s, const AcGePoint2d& p) { return p * s; }
KVGE_API AcGePoint2d operator*(const AcGeMatrix2d& m, const AcGePoint2d& p);

/*
 * Moves 3D points through matrices or about a reference point, and converts them to and from the
 * 2D coordinates of a plane. Both conversions read the plane's origin and axes through
 * getCoordSystem, so they agree on where (0,0) lies.
 */
#include "ge/AcGePoint3d.h"

#include <cmath>

#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"

const AcGePoint3d AcGePoint3d::kOrigin(0.0, 0.0, 0.0);

AcGePoint3d operator*(const AcGeMatrix3d& m, const AcGePoint3d& p) {
  const auto& e = m.entry;
  double x = e[0][0] * p.x + e[0][1] * p.y + e[0][2] * p.z + e[0][3];
  double y = e[1][0] * p.x + e[1][1] * p.y + e[1][2] * p.z + e[1][3];
  double z = e[2][0] * p.x + e[2][1] * p.y + e[2][2] * p.z + e[2][3];
  const double w = e[3][0] * p.x + e[3][1] * p.y + e[3][2] * p.z + e[3][3];
  // Only a bottom row other than 0 0 0 1 can make w differ from 1; w = 0 skips the division.
  if (w != 1.0 && w != 0.0) {
    x /= w;
    y /= w;
    z /= w;
  }
  return {x, y, z};
}

AcGePoint3d::AcGePoint3d(const AcGePlane& plane, const AcGePoint2d& pointInPlane) {
  set(plane, pointInPlane);
}

AcGePoint3d& AcGePoint3d::set(const AcGePlane& plane, const AcGePoint2d& pointInPlane) {
  AcGePoint3d origin;
  AcGeVector3d axis1, axis2;
  plane.getCoordSystem(origin, axis1, axis2);
  return *this = origin + axis1 * pointInPlane.x + axis2 * pointInPlane.y;
}

AcGePoint3d& AcGePoint3d::setToProduct(const AcGeMatrix3d& m, const AcGePoint3d& p) {
  return *this = m * p;
}

AcGePoint3d& AcGePoint3d::transformBy(const AcGeMatrix3d& m) { return *this = m * *this; }

AcGePoint3d& AcGePoint3d::rotateBy(double angle, const AcGeVector3d& axis,
                                   const AcGePoint3d& wrtPoint) {
  AcGeVector3d v = *this - wrtPoint;
  return *this = wrtPoint + v.rotateBy(angle, axis);
}

AcGePoint3d& AcGePoint3d::mirror(const AcGePlane& plane) {
  const AcGePoint3d foot = plane.closestPointTo(*this);
  return *this = foot + (foot - *this);
}

AcGePoint3d& AcGePoint3d::scaleBy(double factor, const AcGePoint3d& wrtPoint) {
  return *this = wrtPoint + (*this - wrtPoint) * factor;
}

AcGePoint2d AcGePoint3d::convert2d(const AcGePlane& plane) const {
  AcGePoint3d origin;
  AcGeVector3d axis1, axis2;
  plane.getCoordSystem(origin, axis1, axis2);
  const AcGeVector3d v = *this - origin;
  // The offset along the normal is dropped. With origin (0,0,3) and the X and Y axes, (1,2,5)
  // gives (1,2), which set turns into (1,2,3).
  return {v.dotProduct(axis1), v.dotProduct(axis2)};
}

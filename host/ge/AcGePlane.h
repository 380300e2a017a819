#pragma once
// An unbounded plane: an origin, a unit normal and two unit axes in the plane (axis1, then
// axis2 = normal x axis1), which give the plane's own 2D coordinates.
#include "ge/AcGeEntity3d.h"
#include "ge/AcGeVector2d.h"

class AcGeLinearEnt3d;
class AcGeLine3d;

class KVGE_API AcGePlane : public AcGeEntity3d {
 public:
  AcGePlane();  // the XY plane
  // The axes follow the arbitrary-axis rule of the normal (see AcGeVector3d::perpVector).
  AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& normal);
  // The plane through three points with its origin at the middle one: axis1 runs towards
  // pointU, the normal is (pointU - origin) x (pointV - origin).
  AcGePlane(const AcGePoint3d& pointU, const AcGePoint3d& origin, const AcGePoint3d& pointV);
  // The plane a x + b y + c z + d = 0.
  AcGePlane(double a, double b, double c, double d);

  static const AcGePlane kXYPlane;  // normal +Z, axes X and Y
  static const AcGePlane kYZPlane;  // normal +X, axes Y and Z
  static const AcGePlane kZXPlane;  // normal +Y, axes Z and X

  AcGePlane& set(const AcGePoint3d& origin, const AcGeVector3d& normal);
  AcGePlane& set(const AcGePoint3d& pointU, const AcGePoint3d& origin, const AcGePoint3d& pointV);
  AcGePlane& set(double a, double b, double c, double d);
  // a x + b y + c z + d = 0 with (a, b, c) the unit normal.
  void getCoefficients(double& a, double& b, double& c, double& d) const;

  AcGeVector3d normal() const { return mNormal; }
  AcGePoint3d pointOnPlane() const { return mOrigin; }
  void getCoordSystem(AcGePoint3d& origin, AcGeVector3d& axis1, AcGeVector3d& axis2) const;

  // The point where the entity crosses the plane, within the entity's bounds; none when the
  // entity is parallel to the plane (also when it lies in it).
  Adesk::Boolean intersectWith(const AcGeLinearEnt3d& line, AcGePoint3d& point,
                               const AcGeTol& tol = AcGeContext::gTol) const;
  // The line common to two planes; none when they are parallel.
  Adesk::Boolean intersectWith(const AcGePlane& plane, AcGeLine3d& line,
                               const AcGeTol& tol = AcGeContext::gTol) const;

  Adesk::Boolean isParallelTo(const AcGePlane& plane, const AcGeTol& tol = AcGeContext::gTol) const;
  Adesk::Boolean isParallelTo(const AcGeLinearEnt3d& line,
                              const AcGeTol& tol = AcGeContext::gTol) const;
  Adesk::Boolean isPerpendicularTo(const AcGePlane& plane,
                                   const AcGeTol& tol = AcGeContext::gTol) const;
  Adesk::Boolean isPerpendicularTo(const AcGeLinearEnt3d& line,
                                   const AcGeTol& tol = AcGeContext::gTol) const;
  Adesk::Boolean isCoplanarTo(const AcGePlane& plane, const AcGeTol& tol = AcGeContext::gTol) const;

  // Positive on the side the normal points to.
  double signedDistanceTo(const AcGePoint3d& point) const;
  double distanceTo(const AcGePoint3d& point) const;
  AcGePoint3d closestPointTo(const AcGePoint3d& point) const;

  Adesk::Boolean isOn(const AcGePoint3d& point,
                      const AcGeTol& tol = AcGeContext::gTol) const override;
  // Signed distances keep their sign under any regular transform (mirrors included).
  AcGePlane& transformBy(const AcGeMatrix3d& m) override;
  AcGeEntity3d* copy() const override;

 private:
  AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& normal, const AcGeVector3d& axis1,
            const AcGeVector3d& axis2)
      : mOrigin(origin), mNormal(normal), mAxis1(axis1), mAxis2(axis2) {}

  AcGePoint3d mOrigin;
  AcGeVector3d mNormal;
  AcGeVector3d mAxis1;
  AcGeVector3d mAxis2;
};

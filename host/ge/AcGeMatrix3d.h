#pragma once
// A 4x4 transform of space. Points are column vectors: p' = M * p, so the product A * B
// applies B first, then A. entry[row][column]; the translation is in column 3.
#include "ge/AcGePoint3d.h"

class AcGePlane;
class AcGeLinearEnt3d;

class KVGE_API AcGeMatrix3d {
 public:
  AcGeMatrix3d();  // the identity

  static const AcGeMatrix3d kIdentity;

  AcGeMatrix3d operator*(const AcGeMatrix3d& m) const;
  AcGeMatrix3d& operator*=(const AcGeMatrix3d& m);                           // this = this * m
  AcGeMatrix3d& preMultBy(const AcGeMatrix3d& left);                         // this = left * this
  AcGeMatrix3d& postMultBy(const AcGeMatrix3d& right);                       // this = this * right
  AcGeMatrix3d& setToProduct(const AcGeMatrix3d& a, const AcGeMatrix3d& b);  // this = a * b
  bool operator==(const AcGeMatrix3d& m) const { return isEqualTo(m) != 0; }
  bool operator!=(const AcGeMatrix3d& m) const { return !isEqualTo(m); }
  Adesk::Boolean isEqualTo(const AcGeMatrix3d& m, const AcGeTol& tol = AcGeContext::gTol) const;

  double operator()(unsigned int row, unsigned int column) const { return entry[row][column]; }
  double& operator()(unsigned int row, unsigned int column) { return entry[row][column]; }
  const double* operator[](unsigned int row) const { return entry[row]; }
  double* operator[](unsigned int row) { return entry[row]; }

  AcGeMatrix3d& setToIdentity();
  // Inverting a singular matrix leaves it as it is; the status form says whether it worked.
  AcGeMatrix3d& invert();
  AcGeMatrix3d inverse() const;
  AcGeMatrix3d inverse(const AcGeTol& tol) const;
  Adesk::Boolean inverse(AcGeMatrix3d& result, double tol) const;
  // Singular when the determinant is negligible against the sizes of the rows
  // (scale-free, so that a small uniform scaling is not taken as singular).
  Adesk::Boolean isSingular(const AcGeTol& tol = AcGeContext::gTol) const;
  AcGeMatrix3d& transposeIt();
  AcGeMatrix3d transpose() const;
  double det() const;

  // Columns x, y, z and origin: maps the world frame onto the given one.
  AcGeMatrix3d& setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                               const AcGeVector3d& yAxis, const AcGeVector3d& zAxis);
  void getCoordSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
                      AcGeVector3d& zAxis) const;
  AcGeMatrix3d& setTranslation(const AcGeVector3d& v);  // replaces column 3 only
  AcGeVector3d translation() const;
  // The largest factor by which the transform stretches one of the world axes.
  double scale() const;
  // Orthogonal axes of one common length (a rotation or mirror, optionally scaled).
  Adesk::Boolean isUniScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;

  AcGeMatrix3d& setToTranslation(const AcGeVector3d& v);
  // Right-hand rotation about the axis through center.
  AcGeMatrix3d& setToRotation(double angle, const AcGeVector3d& axis,
                              const AcGePoint3d& center = AcGePoint3d::kOrigin);
  AcGeMatrix3d& setToScaling(double factor, const AcGePoint3d& center = AcGePoint3d::kOrigin);
  AcGeMatrix3d& setToMirroring(const AcGePlane& plane);       // reflection in the plane
  AcGeMatrix3d& setToMirroring(const AcGePoint3d& point);     // reflection through the point
  AcGeMatrix3d& setToMirroring(const AcGeLinearEnt3d& line);  // half turn about the unbounded line
  // Maps the "from" frame onto the "to" frame: fromOrigin to toOrigin, fromX along toX ...
  AcGeMatrix3d& setToAlignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                   const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                   const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                   const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis);
  // The entity coordinate system of a normal (arbitrary-axis rule: X = Wy x N when |Nx| and |Ny|
  // are both below 1/64, else Wz x N; Y = N x X). planeToWorld carries that frame's coordinates
  // to world coordinates, worldToPlane the reverse.
  AcGeMatrix3d& setToWorldToPlane(const AcGeVector3d& normal);
  AcGeMatrix3d& setToPlaneToWorld(const AcGeVector3d& normal);

  static AcGeMatrix3d translation(const AcGeVector3d& v);
  static AcGeMatrix3d rotation(double angle, const AcGeVector3d& axis,
                               const AcGePoint3d& center = AcGePoint3d::kOrigin);
  static AcGeMatrix3d scaling(double factor, const AcGePoint3d& center = AcGePoint3d::kOrigin);
  static AcGeMatrix3d mirroring(const AcGePlane& plane);
  static AcGeMatrix3d mirroring(const AcGePoint3d& point);
  static AcGeMatrix3d mirroring(const AcGeLinearEnt3d& line);
  static AcGeMatrix3d alignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                    const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                    const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                    const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis);
  static AcGeMatrix3d worldToPlane(const AcGeVector3d& normal);
  static AcGeMatrix3d planeToWorld(const AcGeVector3d& normal);

  double entry[4][4];
};

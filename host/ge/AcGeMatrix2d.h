#pragma once
// A 3x3 transform of the plane. Points are column vectors: p' = M * p, so the product A * B
// applies B first, then A. entry[row][column]; the translation is in column 2.
#include "ge/AcGePoint2d.h"

class AcGeLinearEnt2d;

class KVGE_API AcGeMatrix2d {
 public:
  AcGeMatrix2d();  // the identity

  static const AcGeMatrix2d kIdentity;

  AcGeMatrix2d operator*(const AcGeMatrix2d& m) const;
  AcGeMatrix2d& operator*=(const AcGeMatrix2d& m);                           // this = this * m
  AcGeMatrix2d& preMultBy(const AcGeMatrix2d& left);                         // this = left * this
  AcGeMatrix2d& postMultBy(const AcGeMatrix2d& right);                       // this = this * right
  AcGeMatrix2d& setToProduct(const AcGeMatrix2d& a, const AcGeMatrix2d& b);  // this = a * b
  bool operator==(const AcGeMatrix2d& m) const { return isEqualTo(m) != 0; }
  bool operator!=(const AcGeMatrix2d& m) const { return !isEqualTo(m); }
  Adesk::Boolean isEqualTo(const AcGeMatrix2d& m, const AcGeTol& tol = AcGeContext::gTol) const;

  double operator()(unsigned int row, unsigned int column) const { return entry[row][column]; }
  double& operator()(unsigned int row, unsigned int column) { return entry[row][column]; }
  const double* operator[](unsigned int row) const { return entry[row]; }
  double* operator[](unsigned int row) { return entry[row]; }

  AcGeMatrix2d& setToIdentity();
  // Inverting a singular matrix leaves it as it is; the status form says whether it worked.
  AcGeMatrix2d& invert();
  AcGeMatrix2d inverse() const;
  AcGeMatrix2d inverse(const AcGeTol& tol) const;
  Adesk::Boolean inverse(AcGeMatrix2d& result, double tol) const;
  Adesk::Boolean isSingular(const AcGeTol& tol = AcGeContext::gTol) const;
  AcGeMatrix2d& transposeIt();
  AcGeMatrix2d transpose() const;
  double det() const;

  AcGeMatrix2d& setCoordSystem(const AcGePoint2d& origin, const AcGeVector2d& xAxis,
                               const AcGeVector2d& yAxis);
  void getCoordSystem(AcGePoint2d& origin, AcGeVector2d& xAxis, AcGeVector2d& yAxis) const;
  AcGeMatrix2d& setTranslation(const AcGeVector2d& v);  // replaces column 2 only
  AcGeVector2d translation() const;
  double scale() const;
  Adesk::Boolean isUniScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;

  AcGeMatrix2d& setToTranslation(const AcGeVector2d& v);
  AcGeMatrix2d& setToRotation(double angle, const AcGePoint2d& center = AcGePoint2d::kOrigin);
  AcGeMatrix2d& setToScaling(double factor, const AcGePoint2d& center = AcGePoint2d::kOrigin);
  AcGeMatrix2d& setToMirroring(const AcGePoint2d& point);     // reflection through the point
  AcGeMatrix2d& setToMirroring(const AcGeLinearEnt2d& line);  // reflection in the unbounded line
  AcGeMatrix2d& setToAlignCoordSys(const AcGePoint2d& fromOrigin, const AcGeVector2d& fromXAxis,
                                   const AcGeVector2d& fromYAxis, const AcGePoint2d& toOrigin,
                                   const AcGeVector2d& toXAxis, const AcGeVector2d& toYAxis);

  static AcGeMatrix2d translation(const AcGeVector2d& v);
  static AcGeMatrix2d rotation(double angle, const AcGePoint2d& center = AcGePoint2d::kOrigin);
  static AcGeMatrix2d scaling(double factor, const AcGePoint2d& center = AcGePoint2d::kOrigin);
  static AcGeMatrix2d mirroring(const AcGePoint2d& point);
  static AcGeMatrix2d mirroring(const AcGeLinearEnt2d& line);
  static AcGeMatrix2d alignCoordSys(const AcGePoint2d& fromOrigin, const AcGeVector2d& fromXAxis,
                                    const AcGeVector2d& fromYAxis, const AcGePoint2d& toOrigin,
                                    const AcGeVector2d& toXAxis, const AcGeVector2d& toYAxis);

  double entry[3][3];
};

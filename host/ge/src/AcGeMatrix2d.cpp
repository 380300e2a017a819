/*
 * Builds, combines and inverts 3x3 homogeneous transforms of the plane. Points are column vectors:
 * the two left columns hold the images of the axes and the right column the translation, so in a
 * product the right factor acts first. The builders for translation, rotation, scaling and
 * mirroring start from the identity, fill the linear part and finish through setTranslation, which
 * returns the matrix. The static functions run the same builders on a fresh temporary. Products,
 * determinants and inversion are left to the kvge templates.
 */
#include "ge/AcGeMatrix2d.h"

#include <algorithm>
#include <cmath>

#include "GeMath.h"
#include "ge/AcGeLinearEnt2d.h"

namespace {

AcGeVector2d column(const AcGeMatrix2d& m, int j) { return {m.entry[0][j], m.entry[1][j]}; }

}  // namespace

const AcGeMatrix2d AcGeMatrix2d::kIdentity;

AcGeMatrix2d::AcGeMatrix2d() { setToIdentity(); }

AcGeMatrix2d& AcGeMatrix2d::setToIdentity() {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) entry[i][j] = i == j ? 1.0 : 0.0;
  return *this;
}

AcGeMatrix2d AcGeMatrix2d::operator*(const AcGeMatrix2d& m) const {
  AcGeMatrix2d r;
  kvge::multiply<3>(entry, m.entry, r.entry);
  return r;
}

// The product is finished in a temporary before the assignment, so m may be this same matrix.
AcGeMatrix2d& AcGeMatrix2d::operator*=(const AcGeMatrix2d& m) { return *this = *this * m; }
AcGeMatrix2d& AcGeMatrix2d::preMultBy(const AcGeMatrix2d& left) { return *this = left * *this; }
AcGeMatrix2d& AcGeMatrix2d::postMultBy(const AcGeMatrix2d& right) { return *this = *this * right; }
AcGeMatrix2d& AcGeMatrix2d::setToProduct(const AcGeMatrix2d& a, const AcGeMatrix2d& b) {
  return *this = a * b;
}

Adesk::Boolean AcGeMatrix2d::isEqualTo(const AcGeMatrix2d& m, const AcGeTol& tol) const {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // The two translation entries are positions and get the point tolerance; the linear part and
      // the bottom row get the vector tolerance.
      const double limit = (j == 2 && i < 2) ? tol.equalPoint() : tol.equalVector();
      if (std::fabs(entry[i][j] - m.entry[i][j]) > limit) return false;
    }
  return true;
}

Adesk::Boolean AcGeMatrix2d::isSingular(const AcGeTol& tol) const {
  return kvge::conditionRatio<3>(entry) <= tol.equalVector();
}

Adesk::Boolean AcGeMatrix2d::inverse(AcGeMatrix2d& result, double tol) const {
  AcGeTol t;
  t.setEqualVector(tol);
  if (isSingular(t)) return false;
  AcGeMatrix2d r;
  if (!kvge::invert<3>(entry, r.entry)) return false;
  // Written only after both checks have passed, so a failed call leaves result as it was. Going
  // through r also lets result be the matrix being inverted.
  result = r;
  return true;
}

AcGeMatrix2d AcGeMatrix2d::inverse(const AcGeTol& tol) const {
  // Starting from a copy hands a singular matrix back unchanged, since the overload called below
  // leaves r alone when it fails. Callers that must detect failure need that overload.
  AcGeMatrix2d r = *this;
  inverse(r, tol.equalVector());
  return r;
}

AcGeMatrix2d AcGeMatrix2d::inverse() const { return inverse(AcGeContext::gTol); }

AcGeMatrix2d& AcGeMatrix2d::invert() { return *this = inverse(); }

AcGeMatrix2d& AcGeMatrix2d::transposeIt() {
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j) std::swap(entry[i][j], entry[j][i]);
  return *this;
}

AcGeMatrix2d AcGeMatrix2d::transpose() const {
  AcGeMatrix2d r = *this;
  return r.transposeIt();
}

double AcGeMatrix2d::det() const { return kvge::determinant<3>(entry); }

AcGeMatrix2d& AcGeMatrix2d::setCoordSystem(const AcGePoint2d& origin, const AcGeVector2d& xAxis,
                                           const AcGeVector2d& yAxis) {
  setToIdentity();
  entry[0][0] = xAxis.x;
  entry[1][0] = xAxis.y;
  entry[0][1] = yAxis.x;
  entry[1][1] = yAxis.y;
  return setTranslation(origin.asVector());
}

void AcGeMatrix2d::getCoordSystem(AcGePoint2d& origin, AcGeVector2d& xAxis,
                                  AcGeVector2d& yAxis) const {
  xAxis = column(*this, 0);
  yAxis = column(*this, 1);
  origin.set(entry[0][2], entry[1][2]);
}

AcGeMatrix2d& AcGeMatrix2d::setTranslation(const AcGeVector2d& v) {
  entry[0][2] = v.x;
  entry[1][2] = v.y;
  return *this;
}

AcGeVector2d AcGeMatrix2d::translation() const { return column(*this, 2); }

// The longer axis column decides: columns (3,0) and (0,2) give 3.
double AcGeMatrix2d::scale() const {
  return std::max(column(*this, 0).length(), column(*this, 1).length());
}

Adesk::Boolean AcGeMatrix2d::isUniScaledOrtho(const AcGeTol& tol) const {
  const AcGeVector2d c0 = column(*this, 0), c1 = column(*this, 1);
  const double len = c0.length();
  if (len == 0.0) return false;
  // Both limits grow with the matrix: at len 100 and a vector tolerance of 0.01, the lengths may
  // differ by 1 and the dot product may reach 100. Handedness is not tested, so a mirroring
  // passes.
  return std::fabs(c1.length() - len) <= tol.equalVector() * len &&
         std::fabs(c0.dotProduct(c1)) <= tol.equalVector() * len * len;
}

AcGeMatrix2d& AcGeMatrix2d::setToTranslation(const AcGeVector2d& v) {
  setToIdentity();
  return setTranslation(v);
}

AcGeMatrix2d& AcGeMatrix2d::setToRotation(double angle, const AcGePoint2d& center) {
  const double c = std::cos(angle), s = std::sin(angle);
  setToIdentity();
  entry[0][0] = c;
  entry[0][1] = -s;
  entry[1][0] = s;
  entry[1][1] = c;
  // The translation is still zero here, so the product is the rotated centre alone. A quarter turn
  // about (1,0) sends the centre to (0,1); the translation (1,-1) brings it back.
  return setTranslation(center - *this * center);
}

AcGeMatrix2d& AcGeMatrix2d::setToScaling(double factor, const AcGePoint2d& center) {
  setToIdentity();
  entry[0][0] = factor;
  entry[1][1] = factor;
  return setTranslation(center.asVector() * (1.0 - factor));
}

AcGeMatrix2d& AcGeMatrix2d::setToMirroring(const AcGePoint2d& point) {
  setToIdentity();
  entry[0][0] = -1.0;
  entry[1][1] = -1.0;
  return setTranslation(point.asVector() * 2.0);
}

AcGeMatrix2d& AcGeMatrix2d::setToMirroring(const AcGeLinearEnt2d& line) {
  const AcGeVector2d u = line.direction();
  const AcGeVector2d p = line.pointOnLine().asVector();
  // Without a direction there is just a point left to mirror through.
  if (u.length() == 0.0) return setToMirroring(line.pointOnLine());
  setToIdentity();
  for (unsigned i = 0; i < 2; ++i)
    for (unsigned j = 0; j < 2; ++j) entry[i][j] = 2.0 * u[i] * u[j] - (i == j ? 1.0 : 0.0);
  // With a unit u the linear part keeps the component along the line and negates the one across
  // it. For the line y = 1, u = (1,0) and p = (0,1) give the translation (0,2), so (5,0) goes to
  // (5,2).
  return setTranslation((p - u * u.dotProduct(p)) * 2.0);
}

AcGeMatrix2d& AcGeMatrix2d::setToAlignCoordSys(
    const AcGePoint2d& fromOrigin, const AcGeVector2d& fromXAxis, const AcGeVector2d& fromYAxis,
    const AcGePoint2d& toOrigin, const AcGeVector2d& toXAxis, const AcGeVector2d& toYAxis) {
  AcGeMatrix2d from, to, fromInverse;
  from.setCoordSystem(fromOrigin, fromXAxis, fromYAxis);
  to.setCoordSystem(toOrigin, toXAxis, toYAxis);
  // Linearly dependent source axes cannot be inverted; the result is then the identity.
  if (!from.inverse(fromInverse, AcGeContext::gTol.equalVector())) return setToIdentity();
  return setToProduct(to, fromInverse);
}

AcGeMatrix2d AcGeMatrix2d::translation(const AcGeVector2d& v) {
  return AcGeMatrix2d().setToTranslation(v);
}
AcGeMatrix2d AcGeMatrix2d::rotation(double angle, const AcGePoint2d& center) {
  return AcGeMatrix2d().setToRotation(angle, center);
}
AcGeMatrix2d AcGeMatrix2d::scaling(double factor, const AcGePoint2d& center) {
  return AcGeMatrix2d().setToScaling(factor, center);
}
AcGeMatrix2d AcGeMatrix2d::mirroring(const AcGePoint2d& point) {
  return AcGeMatrix2d().setToMirroring(point);
}
AcGeMatrix2d AcGeMatrix2d::mirroring(const AcGeLinearEnt2d& line) {
  return AcGeMatrix2d().setToMirroring(line);
}
AcGeMatrix2d AcGeMatrix2d::alignCoordSys(const AcGePoint2d& fromOrigin,
                                         const AcGeVector2d& fromXAxis,
                                         const AcGeVector2d& fromYAxis, const AcGePoint2d& toOrigin,
                                         const AcGeVector2d& toXAxis, const AcGeVector2d& toYAxis) {
  return AcGeMatrix2d().setToAlignCoordSys(fromOrigin, fromXAxis, fromYAxis, toOrigin, toXAxis,
                                           toYAxis);
}

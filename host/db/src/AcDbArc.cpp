/*
 * Implements a circular arc stored as a centre, a unit normal, a radius and two angles measured
 * from the X axis that kvdb::ecsX derives from the normal. The angle doubles as the curve
 * parameter: it starts at the start angle and grows by totalAngle, so it may pass a full turn, and
 * distance along the arc is that growth times the radius. Closest points, extents and transforms
 * go through a kvdb::CurvePiece built from the same fields. A copy under a transform that does not
 * keep circles comes out as an ellipse.
 */
#include "db/AcDbArc.h"

#include <cmath>

#include "EntityCommon.h"
#include "db/AcDbEllipse.h"
#include "gi/AcGi.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbArc, AcDbCurve, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, ARC,
                        AcDb)

struct ArcFields {
  using T = AcDbArc;
  static const kvdb::FieldTable<T>& table() {
    static const kvdb::FieldTable<T> fields(L"AcDbArc",
                                            {
                                                KVF_REAL_OMIT(L"AcDbCircle", 39, m_thickness, 0.0),
                                                KVF_POINT(L"AcDbCircle", 10, m_center, true),
                                                KVF_POSITIVE(L"AcDbCircle", 40, m_radius),
                                                KVF_NORMAL(L"AcDbCircle", m_normal),
                                                KVF_ANGLE(L"AcDbArc", 50, m_startAngle),
                                                KVF_ANGLE(L"AcDbArc", 51, m_endAngle),
                                            });
    return fields;
  }
};

namespace {
const auto& kArcTable = ArcFields::table();
constexpr double kTwoPi = 2 * M_PI;
}  // namespace

AcDbArc::AcDbArc() = default;
AcDbArc::AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle)
    : AcDbArc(center, AcGeVector3d(0, 0, 1), radius, startAngle, endAngle) {}
// A constructor cannot return an error, so bad input is replaced: a radius that is zero, negative
// or NaN becomes 1.0 and a normal too short to normalise becomes +Z. The setters refuse such
// values instead.
AcDbArc::AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius,
                 double startAngle, double endAngle)
    : m_center(center),
      m_radius(radius > 0 ? radius : 1.0),
      m_startAngle(kvdb::normalizedAngle(startAngle)),
      m_endAngle(kvdb::normalizedAngle(endAngle)),
      m_normal(normal.length() > 1e-12 ? normal.normal() : AcGeVector3d(0, 0, 1)) {}
AcDbArc::~AcDbArc() = default;

AcGePoint3d AcDbArc::center() const {
  assertReadEnabled();
  return m_center;
}
Acad::ErrorStatus AcDbArc::setCenter(const AcGePoint3d& center) {
  assertWriteEnabled();
  m_center = center;
  return Acad::eOk;
}
double AcDbArc::radius() const {
  assertReadEnabled();
  return m_radius;
}
Acad::ErrorStatus AcDbArc::setRadius(double radius) {
  // Written as a negation so that NaN is refused too; radius <= 0 would let it through.
  if (!(radius > 0)) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_radius = radius;
  return Acad::eOk;
}
double AcDbArc::startAngle() const {
  assertReadEnabled();
  return m_startAngle;
}
Acad::ErrorStatus AcDbArc::setStartAngle(double angle) {
  assertWriteEnabled();
  m_startAngle = kvdb::normalizedAngle(angle);
  return Acad::eOk;
}
double AcDbArc::endAngle() const {
  assertReadEnabled();
  return m_endAngle;
}
Acad::ErrorStatus AcDbArc::setEndAngle(double angle) {
  assertWriteEnabled();
  m_endAngle = kvdb::normalizedAngle(angle);
  return Acad::eOk;
}
// Sweep from start to end in the direction of growing angles. From 350 to 10 degrees the
// difference is -340, which wraps to 20. Equal angles give 0, which is read as a full turn.
double AcDbArc::totalAngle() const {
  assertReadEnabled();
  const double sweep = kvdb::normalizedAngle(m_endAngle - m_startAngle);
  return sweep > 0 ? sweep : kTwoPi;
}
double AcDbArc::length() const { return totalAngle() * radius(); }
AcGeVector3d AcDbArc::normal() const {
  assertReadEnabled();
  return m_normal;
}
// The normal is stored at unit length because getParamAtPoint takes a dot product with it as a
// distance from the plane.
Acad::ErrorStatus AcDbArc::setNormal(const AcGeVector3d& normal) {
  if (normal.length() < 1e-12) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_normal = normal.normal();
  return Acad::eOk;
}
double AcDbArc::thickness() const {
  assertReadEnabled();
  return m_thickness;
}
Acad::ErrorStatus AcDbArc::setThickness(double thickness) {
  assertWriteEnabled();
  m_thickness = thickness;
  return Acad::eOk;
}

Adesk::Boolean AcDbArc::isClosed() const { return Adesk::kFalse; }
Adesk::Boolean AcDbArc::isPlanar() const { return Adesk::kTrue; }
Acad::ErrorStatus AcDbArc::getPlane(AcGePlane& plane, AcDb::Planarity& type) const {
  plane.set(center(), normal());
  type = AcDb::kPlanar;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbArc::getStartParam(double& param) const {
  param = startAngle();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbArc::getEndParam(double& param) const {
  // Start plus sweep, not the end angle, so the end never lies below the start: 350 to 10 degrees
  // ends at 370.
  param = startAngle() + totalAngle();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbArc::getStartPoint(AcGePoint3d& point) const {
  return getPointAtParam(startAngle(), point);
}
Acad::ErrorStatus AcDbArc::getEndPoint(AcGePoint3d& point) const {
  return getPointAtParam(endAngle(), point);
}
// The parameter is not checked against the sweep: one outside it gives a point on the rest of the
// circle.
Acad::ErrorStatus AcDbArc::getPointAtParam(double param, AcGePoint3d& point) const {
  assertReadEnabled();
  point =
      m_center +
      (kvdb::ecsX(m_normal) * std::cos(param) + kvdb::ecsY(m_normal) * std::sin(param)) * m_radius;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbArc::getParamAtPoint(const AcGePoint3d& point, double& param) const {
  assertReadEnabled();
  const AcGeVector3d v = point - m_center;
  // The tolerance grows with the radius: 2e-9 at radius 1, 1e-6 at radius 999.
  const double tol = 1e-9 * (1 + m_radius);
  if (std::fabs(v.dotProduct(m_normal)) > tol || std::fabs(v.length() - m_radius) > tol)
    return Acad::eInvalidInput;
  const double angle =
      std::atan2(v.dotProduct(kvdb::ecsY(m_normal)), v.dotProduct(kvdb::ecsX(m_normal)));
  const double offset = kvdb::normalizedAngle(angle - m_startAngle);
  const double sweep = totalAngle();
  // Dividing by the radius turns the length tolerance into an angle.
  if (offset > sweep + tol / m_radius) {
    // With a start of 0, a point at angle -1e-12 wraps to almost a full turn and looks past the
    // end. It is accepted when what is left of the turn is within the tolerance.
    if (kTwoPi - offset > tol / m_radius) return Acad::eInvalidInput;
    param = m_startAngle;  // at the start, seen from below
    return Acad::eOk;
  }
  param = m_startAngle + offset;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbArc::getDistAtParam(double param, double& dist) const {
  double start = 0, end = 0;
  getStartParam(start);
  getEndParam(end);
  // The slack lets a parameter rounded slightly past either end through, so the distance can come
  // out a hair below zero or above the length.
  if (param < start - 1e-9 || param > end + 1e-9) return Acad::eInvalidInput;
  dist = (param - start) * radius();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbArc::getParamAtDist(double dist, double& param) const {
  if (dist < -1e-9 || dist > length() + 1e-9) return Acad::eInvalidInput;
  param = startAngle() + dist / radius();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbArc::getDistAtPoint(const AcGePoint3d& point, double& dist) const {
  double param = 0;
  const Acad::ErrorStatus es = getParamAtPoint(point, param);
  // On failure dist keeps the caller's value.
  if (es == Acad::eOk) dist = (param - m_startAngle) * m_radius;
  return es;
}
Acad::ErrorStatus AcDbArc::getPointAtDist(double dist, AcGePoint3d& point) const {
  double param = 0;
  const Acad::ErrorStatus es = getParamAtDist(dist, param);
  if (es != Acad::eOk) return es;
  return getPointAtParam(param, point);
}
Acad::ErrorStatus AcDbArc::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve,
                                             Adesk::Boolean extend) const {
  assertReadEnabled();
  kvdb::CurvePiece piece =
      extend ? kvdb::CurvePiece::circle(m_center, m_normal, m_radius)
             : kvdb::CurvePiece::arc(m_center, m_normal, m_radius, m_startAngle, m_endAngle);
  onCurve = piece.closestPointTo(given);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbArc::getArea(double& area) const {
  // The area between the arc and its chord.
  const double sweep = totalAngle();
  // Sector less triangle: a half turn at radius 2 gives 0.5 * 4 * (pi - 0) = 2 pi, and a full turn
  // gives the whole disc.
  area = 0.5 * m_radius * m_radius * (sweep - std::sin(sweep));
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::subTransformBy(const AcGeMatrix3d& xform) {
  if (!kvdb::keepsCircles(xform)) return Acad::eNotApplicable;
  assertWriteEnabled();
  kvdb::CurvePiece piece =
      kvdb::CurvePiece::arc(m_center, m_normal, m_radius, m_startAngle, m_endAngle);
  piece.transformBy(xform);
  // The length of the moved unit normal is the scale along it, so a scale by 2 turns a thickness
  // of 3 into 6. It must be taken before m_normal is replaced below.
  AcGeVector3d n = m_normal;
  n.transformBy(xform);
  m_thickness *= n.length();
  m_center = piece.center;
  m_radius = piece.radius;
  m_normal = piece.normal;
  m_startAngle = kvdb::normalizedAngle(piece.startAngle);
  // The piece carries a sweep, not an end angle, so the end is rebuilt from its start.
  m_endAngle = kvdb::normalizedAngle(piece.startAngle + piece.sweep);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::subGetGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  return kvdb::pieceExtents(
      kvdb::CurvePiece::arc(m_center, m_normal, m_radius, m_startAngle, m_endAngle), extents);
}

Acad::ErrorStatus AcDbArc::subExplode(AcDbVoidPtrArray&) const { return Acad::eNotApplicable; }

KVDB_GEOMETRY_BY_PATH(AcDbArc)

Adesk::Boolean AcDbArc::subWorldDraw(AcGiWorldDraw* draw) {
  assertReadEnabled();
  if (!draw) return Adesk::kFalse;
  // circularArc wants a direction for the start, not an angle, and a sweep that is positive even
  // when the end angle is the smaller one.
  const AcGeVector3d start =
      kvdb::ecsX(m_normal) * std::cos(m_startAngle) + kvdb::ecsY(m_normal) * std::sin(m_startAngle);
  draw->subEntityTraits().setSelectionMarker(1);
  draw->geometry().circularArc(m_center, m_radius, m_normal, start, totalAngle());
  return Adesk::kTrue;
}

KVDB_FILE_BY_TABLE(AcDbArc, kArcTable)

Acad::ErrorStatus AcDbArc::subGetTransformedCopy(const AcGeMatrix3d& xform,
                                                 AcDbEntity*& pEnt) const {
  if (kvdb::keepsCircles(xform)) return AcDbCurve::subGetTransformedCopy(xform, pEnt);
  assertReadEnabled();
  // Cleared first, so that a failed transform leaves the caller with null and nothing to delete;
  // on success the caller owns the ellipse.
  pEnt = nullptr;
  // Its angles are measured from the ECS X axis, which becomes the major axis.
  auto* ellipse = new AcDbEllipse(m_center, m_normal, kvdb::ecsX(m_normal) * m_radius, 1.0,
                                  m_startAngle, m_endAngle);
  ellipse->setPropertiesFrom(this);
  if (const Acad::ErrorStatus es = ellipse->transformBy(xform); es != Acad::eOk) {
    delete ellipse;
    return es;
  }
  pEnt = ellipse;
  return Acad::eOk;
}

/*
 * Holds a circle as centre, radius, unit normal and thickness, and answers the curve queries from
 * them. The curve parameter is an angle in radians, from 0 to 2 pi, measured from the X axis that
 * kvdb::ecsX derives from the normal, so points, parameters and distances convert into each other
 * by plain arithmetic. The setters refuse a radius that is not positive and a normal without
 * length, because the queries divide by the one and project on the other. Extents, closest points
 * and transforms go through a temporary CurvePiece; a transform that would not leave a circle
 * yields an AcDbEllipse copy instead.
 */
#include "db/AcDbCircle.h"

#include <cmath>

#include "EntityCommon.h"
#include "db/AcDbEllipse.h"
#include "gi/AcGi.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbCircle, AcDbCurve, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        CIRCLE, AcDb)

struct CircleFields {
  using T = AcDbCircle;
  static const kvdb::FieldTable<T>& table() {
    static const kvdb::FieldTable<T> fields(L"AcDbCircle",
                                            {
                                                KVF_REAL_OMIT(L"AcDbCircle", 39, m_thickness, 0.0),
                                                KVF_POINT(L"AcDbCircle", 10, m_center, true),
                                                KVF_POSITIVE(L"AcDbCircle", 40, m_radius),
                                                KVF_NORMAL(L"AcDbCircle", m_normal),
                                            });
    return fields;
  }
};

namespace {
const auto& kCircleTable = CircleFields::table();
constexpr double kTwoPi = 2 * M_PI;
}  // namespace

AcDbCircle::AcDbCircle() = default;
// A constructor cannot return a status, so bad input is replaced where the setters would refuse
// it: a radius of -2 or NaN becomes 1.0, and a normal of almost no length becomes the world Z
// axis.
AcDbCircle::AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius)
    : m_center(center),
      m_radius(radius > 0 ? radius : 1.0),
      m_normal(normal.length() > 1e-12 ? normal.normal() : AcGeVector3d(0, 0, 1)) {}
AcDbCircle::~AcDbCircle() = default;

AcGePoint3d AcDbCircle::center() const {
  assertReadEnabled();
  return m_center;
}
Acad::ErrorStatus AcDbCircle::setCenter(const AcGePoint3d& center) {
  assertWriteEnabled();
  m_center = center;
  return Acad::eOk;
}
double AcDbCircle::radius() const {
  assertReadEnabled();
  return m_radius;
}
Acad::ErrorStatus AcDbCircle::setRadius(double radius) {
  // Negated rather than written as radius <= 0, so that NaN is refused too.
  if (!(radius > 0)) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_radius = radius;
  return Acad::eOk;
}
AcGeVector3d AcDbCircle::normal() const {
  assertReadEnabled();
  return m_normal;
}
Acad::ErrorStatus AcDbCircle::setNormal(const AcGeVector3d& normal) {
  if (normal.length() < 1e-12) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_normal = normal.normal();
  return Acad::eOk;
}
double AcDbCircle::thickness() const {
  assertReadEnabled();
  return m_thickness;
}
Acad::ErrorStatus AcDbCircle::setThickness(double thickness) {
  assertWriteEnabled();
  m_thickness = thickness;
  return Acad::eOk;
}
double AcDbCircle::circumference() const { return kTwoPi * radius(); }
double AcDbCircle::diameter() const { return 2 * radius(); }

Adesk::Boolean AcDbCircle::isClosed() const { return Adesk::kTrue; }
Adesk::Boolean AcDbCircle::isPlanar() const { return Adesk::kTrue; }
Acad::ErrorStatus AcDbCircle::getPlane(AcGePlane& plane, AcDb::Planarity& type) const {
  plane.set(center(), normal());
  type = AcDb::kPlanar;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbCircle::getStartParam(double& param) const {
  param = 0;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbCircle::getEndParam(double& param) const {
  param = kTwoPi;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbCircle::getStartPoint(AcGePoint3d& point) const {
  return getPointAtParam(0, point);
}
// The curve is closed, so its end is evaluated at 0 and equals the start exactly, without the
// rounding of sin(2 pi).
Acad::ErrorStatus AcDbCircle::getEndPoint(AcGePoint3d& point) const {
  return getPointAtParam(0, point);
}
Acad::ErrorStatus AcDbCircle::getPointAtParam(double param, AcGePoint3d& point) const {
  assertReadEnabled();
  // A parameter of pi/2, for example, lands one radius from the centre along ecsY.
  point =
      m_center +
      (kvdb::ecsX(m_normal) * std::cos(param) + kvdb::ecsY(m_normal) * std::sin(param)) * m_radius;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbCircle::getParamAtPoint(const AcGePoint3d& point, double& param) const {
  assertReadEnabled();
  const AcGeVector3d v = point - m_center;
  // The point must lie both in the plane and on the rim. The tolerance grows with the radius: at
  // radius 9 each may be off by 1e-8.
  if (std::fabs(v.dotProduct(m_normal)) > 1e-9 * (1 + m_radius) ||
      std::fabs(v.length() - m_radius) > 1e-9 * (1 + m_radius))
    return Acad::eInvalidInput;
  // atan2 answers between -pi and pi, while the parameter of the curve starts at 0, hence the
  // normalizing.
  param = kvdb::normalizedAngle(
      std::atan2(v.dotProduct(kvdb::ecsY(m_normal)), v.dotProduct(kvdb::ecsX(m_normal))));
  return Acad::eOk;
}
Acad::ErrorStatus AcDbCircle::getDistAtParam(double param, double& dist) const {
  dist = param * radius();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbCircle::getParamAtDist(double dist, double& param) const {
  param = dist / radius();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbCircle::getDistAtPoint(const AcGePoint3d& point, double& dist) const {
  // param stays 0 when the point is not on the circle, so dist is then 0 and the error goes back
  // to the caller.
  double param = 0;
  const Acad::ErrorStatus es = getParamAtPoint(point, param);
  dist = param * m_radius;
  return es;
}
Acad::ErrorStatus AcDbCircle::getPointAtDist(double dist, AcGePoint3d& point) const {
  return getPointAtParam(dist / radius(), point);
}
Acad::ErrorStatus AcDbCircle::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve,
                                                Adesk::Boolean) const {
  assertReadEnabled();
  onCurve = kvdb::CurvePiece::circle(m_center, m_normal, m_radius).closestPointTo(given);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbCircle::getArea(double& area) const {
  area = M_PI * radius() * radius();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::subTransformBy(const AcGeMatrix3d& xform) {
  // Tested before anything is written, so a refused transform leaves the circle as it was.
  if (!kvdb::keepsCircles(xform)) return Acad::eNotApplicable;
  assertWriteEnabled();
  kvdb::CurvePiece piece = kvdb::CurvePiece::circle(m_center, m_normal, m_radius);
  piece.transformBy(xform);
  // The old normal has unit length, so its length after the transform is the stretch along the
  // axis: a uniform scale by 2 turns a thickness of 3 into 6. This has to come before m_normal is
  // overwritten.
  AcGeVector3d n = m_normal;
  n.transformBy(xform);
  m_thickness *= n.length();
  m_center = piece.center;
  m_radius = piece.radius;
  m_normal = piece.normal;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::subGetGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  return kvdb::pieceExtents(kvdb::CurvePiece::circle(m_center, m_normal, m_radius), extents);
}

Acad::ErrorStatus AcDbCircle::subExplode(AcDbVoidPtrArray&) const { return Acad::eNotApplicable; }

KVDB_GEOMETRY_BY_PATH(AcDbCircle)

Adesk::Boolean AcDbCircle::subWorldDraw(AcGiWorldDraw* draw) {
  assertReadEnabled();
  if (!draw) return Adesk::kFalse;
  draw->subEntityTraits().setSelectionMarker(1);
  draw->geometry().circle(m_center, m_radius, m_normal);
  return Adesk::kTrue;
}

KVDB_FILE_BY_TABLE(AcDbCircle, kCircleTable)

Acad::ErrorStatus AcDbCircle::subGetTransformedCopy(const AcGeMatrix3d& xform,
                                                    AcDbEntity*& pEnt) const {
  if (kvdb::keepsCircles(xform)) return AcDbCurve::subGetTransformedCopy(xform, pEnt);
  assertReadEnabled();
  pEnt = nullptr;
  // Its angles are measured from the ECS X axis, which becomes the major axis.
  auto* ellipse = new AcDbEllipse(m_center, m_normal, kvdb::ecsX(m_normal) * m_radius, 1.0);
  ellipse->setPropertiesFrom(this);
  // The ellipse belongs to no database yet, so on failure it is deleted here and pEnt stays null;
  // on success the caller takes it over.
  if (const Acad::ErrorStatus es = ellipse->transformBy(xform); es != Acad::eOk) {
    delete ellipse;
    return es;
  }
  pEnt = ellipse;
  return Acad::eOk;
}

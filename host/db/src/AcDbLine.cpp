/*
 * Holds a line as two end points, a normal and a thickness, and works out curve queries directly
 * from them. The curve parameter is the distance from the start point, so parameter and distance
 * are interchangeable and the distance queries lean on that. A zero-length line is allowed, and
 * the methods that divide by the length treat it apart. The length is not stored but computed when
 * needed, so the end points can be set in any order.
 */
#include "db/AcDbLine.h"

#include <cmath>

#include "EntityCommon.h"
#include "gi/AcGi.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbLine, AcDbCurve, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, LINE,
                        AcDb)

struct LineFields {
  using T = AcDbLine;
  static const kvdb::FieldTable<T>& table() {
    static const kvdb::FieldTable<T> fields(L"AcDbLine",
                                            {
                                                KVF_REAL_OMIT(L"AcDbLine", 39, m_thickness, 0.0),
                                                KVF_POINT(L"AcDbLine", 10, m_start, true),
                                                KVF_POINT(L"AcDbLine", 11, m_end, true),
                                                KVF_NORMAL(L"AcDbLine", m_normal),
                                            });
    return fields;
  }
};

namespace {
const auto& kLineTable = LineFields::table();
}

AcDbLine::AcDbLine() = default;
// Thickness and normal are not set here and keep the initial values the class declares.
AcDbLine::AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end) : m_start(start), m_end(end) {}
AcDbLine::~AcDbLine() = default;

AcGePoint3d AcDbLine::startPoint() const {
  assertReadEnabled();
  return m_start;
}
Acad::ErrorStatus AcDbLine::setStartPoint(const AcGePoint3d& point) {
  assertWriteEnabled();
  m_start = point;
  return Acad::eOk;
}
AcGePoint3d AcDbLine::endPoint() const {
  assertReadEnabled();
  return m_end;
}
Acad::ErrorStatus AcDbLine::setEndPoint(const AcGePoint3d& point) {
  assertWriteEnabled();
  m_end = point;
  return Acad::eOk;
}
double AcDbLine::thickness() const {
  assertReadEnabled();
  return m_thickness;
}
Acad::ErrorStatus AcDbLine::setThickness(double thickness) {
  assertWriteEnabled();
  m_thickness = thickness;
  return Acad::eOk;
}
AcGeVector3d AcDbLine::normal() const {
  assertReadEnabled();
  return m_normal;
}
Acad::ErrorStatus AcDbLine::setNormal(const AcGeVector3d& normal) {
  // Tested before the write assertion, so a vector too short to have a direction leaves the line
  // untouched.
  if (normal.length() < 1e-12) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_normal = normal.normal();
  return Acad::eOk;
}

Adesk::Boolean AcDbLine::isClosed() const { return Adesk::kFalse; }
Adesk::Boolean AcDbLine::isPlanar() const { return Adesk::kTrue; }
Acad::ErrorStatus AcDbLine::getPlane(AcGePlane& plane, AcDb::Planarity& type) const {
  assertReadEnabled();
  const AcGeVector3d along = m_end - m_start;
  // Picks a plane that holds both the line and m_normal: a line along X with normal Z gives
  // (1,0,0) x (0,0,1) = (0,-1,0). If the line runs along m_normal the product is zero and a
  // perpendicular of the line serves instead; a zero-length line falls back to m_normal.
  AcGeVector3d n = along.crossProduct(m_normal);
  if (n.length() < 1e-12) n = along.perpVector();
  plane.set(m_start, n.isZeroLength() ? m_normal : n.normal());
  // Many planes pass through a line, and kLinear tells the caller that this one is just a choice.
  type = AcDb::kLinear;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbLine::getStartParam(double& param) const {
  param = 0;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbLine::getEndParam(double& param) const {
  assertReadEnabled();
  param = m_start.distanceTo(m_end);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbLine::getStartPoint(AcGePoint3d& point) const {
  point = startPoint();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbLine::getEndPoint(AcGePoint3d& point) const {
  point = endPoint();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbLine::getPointAtParam(double param, AcGePoint3d& point) const {
  assertReadEnabled();
  const double length = m_start.distanceTo(m_end);
  // There is no length to divide by, so only parameter 0 is accepted and gives the start point.
  if (length <= 0) {
    if (std::fabs(param) > 1e-12) return Acad::eInvalidInput;
    point = m_start;
    return Acad::eOk;
  }
  if (param < -1e-9 || param > length + 1e-9) return Acad::eInvalidInput;
  point = m_start + (m_end - m_start) * (param / length);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbLine::getParamAtPoint(const AcGePoint3d& point, double& param) const {
  assertReadEnabled();
  const AcGeVector3d along = m_end - m_start;
  const double length = along.length();
  if (length <= 0) {
    if (!point.isEqualTo(m_start)) return Acad::eInvalidInput;
    param = 0;
    return Acad::eOk;
  }
  // t is a distance along the line, not a fraction. For a line from (0,0) to (10,0) and the point
  // (4,0) it is 40 / 10 = 4, and the foot is the start plus 0.4 of the way.
  const double t = (point - m_start).dotProduct(along) / length;
  const AcGePoint3d foot = m_start + along * (t / length);
  // The allowed gap is the library's point tolerance or a billionth of the length, whichever is
  // larger, so long lines are not refused over rounding.
  if (foot.distanceTo(point) > std::max(AcGeContext::gTol.equalPoint(), 1e-9 * length) ||
      t < -1e-9 || t > length + 1e-9)
    return Acad::eInvalidInput;
  param = t;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbLine::getDistAtParam(double param, double& dist) const {
  double end = 0;
  getEndParam(end);
  if (param < -1e-9 || param > end + 1e-9) return Acad::eInvalidInput;
  dist = param;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbLine::getParamAtDist(double dist, double& param) const {
  double end = 0;
  getEndParam(end);
  if (dist < -1e-9 || dist > end + 1e-9) return Acad::eInvalidInput;
  param = dist;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbLine::getDistAtPoint(const AcGePoint3d& point, double& dist) const {
  return getParamAtPoint(point, dist);
}
Acad::ErrorStatus AcDbLine::getPointAtDist(double dist, AcGePoint3d& point) const {
  return getPointAtParam(dist, point);
}
Acad::ErrorStatus AcDbLine::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve,
                                              Adesk::Boolean extend) const {
  assertReadEnabled();
  const AcGeVector3d along = m_end - m_start;
  const double dd = along.dotProduct(along);
  if (dd <= 0) {
    onCurve = m_start;
    return Acad::eOk;
  }
  // Here t is a fraction of the line. From (0,0) to (10,0) with given at (15,3) it is 150 / 100 =
  // 1.5, which is cut to 1 and gives (10,0); with extend it stays and gives (15,0).
  double t = (given - m_start).dotProduct(along) / dd;
  if (!extend) t = std::clamp(t, 0.0, 1.0);
  onCurve = m_start + along * t;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbLine::getArea(double& area) const {
  area = 0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::subTransformBy(const AcGeMatrix3d& xform) {
  assertWriteEnabled();
  m_start.transformBy(xform);
  m_end.transformBy(xform);
  AcGeVector3d n = m_normal;
  n.transformBy(xform);
  // The length of the transformed normal is the scale along it, so it must be read before the
  // normal is made unit length again. Scaling by 2 turns a thickness of 3 into 6.
  m_thickness *= n.length();
  if (n.length() > 1e-12) m_normal = n.normal();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::subGetGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  extents.addPoint(m_start);
  extents.addPoint(m_end);
  // The thickness may be negative, which puts the extruded edge on the other side of the line; the
  // signed product covers both cases.
  if (m_thickness != 0) {
    extents.addPoint(m_start + m_normal * m_thickness);
    extents.addPoint(m_end + m_normal * m_thickness);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::subExplode(AcDbVoidPtrArray&) const { return Acad::eNotApplicable; }

KVDB_GEOMETRY_BY_PATH(AcDbLine)

Adesk::Boolean AcDbLine::subWorldDraw(AcGiWorldDraw* draw) {
  assertReadEnabled();
  if (!draw) return Adesk::kFalse;
  const AcGePoint3d points[2] = {m_start, m_end};
  draw->subEntityTraits().setSelectionMarker(1);
  draw->geometry().polyline(2, points);
  return Adesk::kTrue;
}

KVDB_FILE_BY_TABLE(AcDbLine, kLineTable)

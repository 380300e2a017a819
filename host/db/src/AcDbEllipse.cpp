/*
 * Stores an ellipse or elliptical arc as a centre, a unit normal, a major axis vector, a
 * minor-to-major ratio and a parameter range, and answers curve queries from them. Positions on
 * the curve are parameters, not geometric angles; the angle methods convert between the two. Each
 * setter keeps the end parameter above the start by at most a full turn, and the queries rely on
 * that. Lengths, closest points, transforms and drawing go through a curve piece built from the
 * same fields.
 */
#include "db/AcDbEllipse.h"

#include <cmath>

#include "EntityCommon.h"
#include "gi/AcGi.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbEllipse, AcDbCurve, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        ELLIPSE, AcDb)

namespace {

constexpr double kTwoPi = 2 * M_PI;

// The end parameter above the start by (0, 2pi]; equal ones are the whole ellipse.
double endAbove(double start, double end) {
  // fmod keeps the sign of its first argument, so a backward difference gets one turn added. From
  // 3pi/2 to pi/2 the difference is -pi, the sweep becomes pi and the end 5pi/2. Sweeps up to
  // 1e-12 count as equal ends and become a full turn, so an empty arc can't be stored.
  double sweep = std::fmod(end - start, kTwoPi);
  if (sweep < 0) sweep += kTwoPi;
  if (sweep <= 1e-12) sweep = kTwoPi;
  return start + sweep;
}

// The minor axis may not be longer than the major one. The small excess lets a circle with
// rounding noise through, and callers then clamp it to 1. NaN fails the first comparison.
bool validRatio(double ratio) { return ratio > 0 && ratio <= 1.0 + 1e-12; }

}  // namespace

// Maps the DXF groups to the fields. The readers that can break a rule of the class check or
// repair the value themselves, as they write the members directly and bypass the setters.
struct EllipseFields {
  using T = AcDbEllipse;
  static constexpr const ACHAR* kSub = L"AcDbEllipse";
  static const kvdb::FieldTable<T>& table() {
    static const kvdb::FieldTable<T> fields(
        L"AcDbEllipse",
        {
            KVF_POINT(kSub, 10, m_center, true),
            kvdb::Field<T>{kSub, 11,
                           [](const T& e, kvdb::GroupList& o) {
                             o.push_back(kvdb::DxfGroup::ofPoint(11, kvdb::asPoint(e.m_majorAxis)));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             // A zero axis has no direction to normalize and would make the major
                             // radius a zero divisor.
                             if (g.point.asVector().length() < 1e-12) return Acad::eInvalidInput;
                             e.m_majorAxis = g.point.asVector();
                             return Acad::eOk;
                           },
                           kvdb::DxfGroup{}, true},
            KVF_NORMAL(kSub, m_normal),
            kvdb::Field<T>{kSub, 40,
                           [](const T& e, kvdb::GroupList& o) {
                             o.push_back(kvdb::DxfGroup::ofReal(40, e.m_ratio));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             if (!validRatio(g.real)) return Acad::eInvalidInput;
                             e.m_ratio = std::min(g.real, 1.0);
                             return Acad::eOk;
                           },
                           kvdb::DxfGroup{}, true},
            kvdb::Field<T>{kSub, 41,
                           [](const T& e, kvdb::GroupList& o) {
                             o.push_back(kvdb::DxfGroup::ofReal(41, e.m_startParam));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             // Moving the start carries the end along with the same sweep. With a
                             // range of 0 to 2pi, reading a start of 1 gives 1 to 1 + 2pi, so the
                             // range is valid even before group 42 is read.
                             const double sweep = e.m_endParam - e.m_startParam;
                             e.m_startParam = kvdb::normalizedAngle(g.real);
                             e.m_endParam = endAbove(e.m_startParam, e.m_startParam + sweep);
                             return Acad::eOk;
                           }},
            // Written within (0, 2pi], as other programs expect.
            kvdb::Field<T>{kSub, 42,
                           [](const T& e, kvdb::GroupList& o) {
                             // The stored end can lie above 2pi when the arc passes parameter
                             // zero. A range of 3pi/2 to 5pi/2 is written with an end of pi/2, and
                             // the reader lifts it back above the start.
                             o.push_back(kvdb::DxfGroup::ofReal(42, e.m_endParam > kTwoPi + 1e-12
                                                                        ? e.m_endParam - kTwoPi
                                                                        : e.m_endParam));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             // The end is placed relative to the current start, so group 41 has to
                             // be applied before this one.
                             e.m_endParam = endAbove(e.m_startParam, g.real);
                             return Acad::eOk;
                           }},
        });
    return fields;
  }
};

namespace {
const auto& kEllipseTable = EllipseFields::table();
}

AcDbEllipse::AcDbEllipse() = default;
AcDbEllipse::AcDbEllipse(const AcGePoint3d& center, const AcGeVector3d& unitNormal,
                         const AcGeVector3d& majorAxis, double radiusRatio, double startAngle,
                         double endAngle) {
  // A refused set() changes no field, so the ellipse keeps its initial shape and takes over only
  // the given centre.
  if (set(center, unitNormal, majorAxis, radiusRatio, startAngle, endAngle) != Acad::eOk)
    m_center = center;
}
AcDbEllipse::~AcDbEllipse() = default;

AcGePoint3d AcDbEllipse::center() const {
  assertReadEnabled();
  return m_center;
}
Acad::ErrorStatus AcDbEllipse::setCenter(const AcGePoint3d& center) {
  assertWriteEnabled();
  m_center = center;
  return Acad::eOk;
}
AcGeVector3d AcDbEllipse::normal() const {
  assertReadEnabled();
  return m_normal;
}
AcGeVector3d AcDbEllipse::majorAxis() const {
  assertReadEnabled();
  return m_majorAxis;
}
AcGeVector3d AcDbEllipse::minorAxis() const {
  assertReadEnabled();
  // With a unit normal perpendicular to the major axis the cross product is as long as the major
  // axis, so the ratio alone scales it to the minor radius.
  return m_normal.crossProduct(m_majorAxis) * m_ratio;
}
double AcDbEllipse::majorRadius() const {
  assertReadEnabled();
  return m_majorAxis.length();
}
double AcDbEllipse::minorRadius() const {
  assertReadEnabled();
  return m_majorAxis.length() * m_ratio;
}
// Changes the major radius while the minor one stays put, so the ratio has to be recomputed. With
// radii 4 and 2, a new radius of 5 gives the ratio 0.4. A radius below the minor one is refused,
// because the axes would have to swap roles.
Acad::ErrorStatus AcDbEllipse::setMajorRadius(double radius) {
  // Taken before the axis changes, since it is derived from the axis length.
  const double minor = minorRadius();
  if (!(radius > 0) || radius < minor - 1e-12) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_majorAxis = m_majorAxis.normal() * radius;
  m_ratio = std::min(1.0, minor / radius);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbEllipse::setMinorRadius(double radius) {
  const double major = majorRadius();
  if (!(radius > 0) || radius > major + 1e-12) return Acad::eInvalidInput;
  assertWriteEnabled();
  // Only the ratio changes; the major axis is the reference length and stays as it is.
  m_ratio = std::min(1.0, radius / major);
  return Acad::eOk;
}
double AcDbEllipse::radiusRatio() const {
  assertReadEnabled();
  return m_ratio;
}
Acad::ErrorStatus AcDbEllipse::setRadiusRatio(double ratio) {
  if (!validRatio(ratio)) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_ratio = std::min(ratio, 1.0);
  return Acad::eOk;
}

// Finds the parameter whose point is seen from the centre at this angle, measured from the major
// axis. That point is at (cos u, ratio * sin u) times the major radius, so tan u is tan(angle) /
// ratio. With a ratio of 0.5, 45 degrees becomes about 63.4 degrees. Using atan2 keeps the
// quadrant and copes with a zero cosine.
double AcDbEllipse::paramAtAngle(double angle) const {
  assertReadEnabled();
  return kvdb::normalizedAngle(std::atan2(std::sin(angle), m_ratio * std::cos(angle)));
}
// The inverse of paramAtAngle: at a ratio of 0.5, a parameter of about 63.4 degrees gives 45
// degrees back.
double AcDbEllipse::angleAtParam(double param) const {
  assertReadEnabled();
  return kvdb::normalizedAngle(std::atan2(m_ratio * std::sin(param), std::cos(param)));
}
double AcDbEllipse::startAngle() const { return angleAtParam(m_startParam); }
double AcDbEllipse::endAngle() const {
  const double angle = angleAtParam(m_endParam);
  // A whole ellipse ends where it starts, so a turn is added to keep the two angles apart. For an
  // arc that passes the major axis direction the result can be below startAngle().
  return isNull() ? angle + kTwoPi : angle;
}
// The end stays at the same place on the curve and is only lifted above the new start. With the
// end at pi/2, a start of 3pi/2 moves the stored end to 5pi/2. A start equal to the end gives the
// whole ellipse.
Acad::ErrorStatus AcDbEllipse::setStartParam(double param) {
  assertWriteEnabled();
  const double end = m_endParam;
  m_startParam = kvdb::normalizedAngle(param);
  m_endParam = endAbove(m_startParam, end);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbEllipse::setEndParam(double param) {
  assertWriteEnabled();
  // Any turn count in the argument is dropped: from a start of 0, both pi and 3pi are stored as
  // pi.
  m_endParam = endAbove(m_startParam, param);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbEllipse::setStartAngle(double angle) {
  // The angle is converted with the current ratio, so a later ratio change keeps the parameter and
  // moves the angle.
  return setStartParam(paramAtAngle(angle));
}
Acad::ErrorStatus AcDbEllipse::setEndAngle(double angle) {
  // The end angle 2pi after a start of 0 is the whole ellipse, not an empty arc.
  const double param = paramAtAngle(angle);
  return setEndParam(std::fabs(param - m_startParam) < 1e-12 ? m_startParam + kTwoPi : param);
}

Acad::ErrorStatus AcDbEllipse::get(AcGePoint3d& center, AcGeVector3d& unitNormal,
                                   AcGeVector3d& majorAxis, double& radiusRatio, double& startAngle,
                                   double& endAngle) const {
  assertReadEnabled();
  center = m_center;
  unitNormal = m_normal;
  majorAxis = m_majorAxis;
  radiusRatio = m_ratio;
  startAngle = this->startAngle();
  endAngle = this->endAngle();
  return Acad::eOk;
}

// Checks everything before the first write, so bad input leaves the ellipse unchanged. The normal
// may have any usable length and is stored as a unit vector, but the major axis must be
// perpendicular to it, because the minor axis is derived from the two.
Acad::ErrorStatus AcDbEllipse::set(const AcGePoint3d& center, const AcGeVector3d& unitNormal,
                                   const AcGeVector3d& majorAxis, double radiusRatio,
                                   double startAngle, double endAngle) {
  if (unitNormal.length() < 1e-12 || majorAxis.length() < 1e-12 || !validRatio(radiusRatio))
    return Acad::eInvalidInput;
  const AcGeVector3d n = unitNormal.normal();
  if (std::fabs(n.dotProduct(majorAxis.normal())) > 1e-9) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_center = center;
  m_normal = n;
  m_majorAxis = majorAxis;
  // Must be stored before the parameters below, which are converted from angles with this ratio.
  m_ratio = std::min(radiusRatio, 1.0);
  m_startParam =
      kvdb::normalizedAngle(std::atan2(std::sin(startAngle), m_ratio * std::cos(startAngle)));
  const double endParam =
      kvdb::normalizedAngle(std::atan2(std::sin(endAngle), m_ratio * std::cos(endAngle)));
  // Equal angles (0 and 2pi among them) give the whole ellipse.
  m_endParam = endAbove(m_startParam, endParam);
  return Acad::eOk;
}

// Tells whether the sweep is a full turn, within 1e-12; it does not mean an empty object. The
// closed test, area, end angle and transform all depend on it.
bool AcDbEllipse::isNull() const {
  assertReadEnabled();
  return m_endParam - m_startParam >= kTwoPi - 1e-12;
}

// ---- The curve ---------------------------------------------------------------------------

namespace {
// Builds the curve piece that the length, closest-point, transform and drawing code works on. With
// whole set, the arc is extended to a full turn from its own start, leaving the entity itself
// alone.
kvdb::CurvePiece pieceOf(const AcDbEllipse& e, bool whole = false) {
  double start = 0, end = 0;
  e.getStartParam(start);
  e.getEndParam(end);
  if (whole) end = start + kTwoPi;
  return kvdb::CurvePiece::ellipse(e.center(), e.normal(), e.majorAxis(), e.radiusRatio(), start,
                                   end);
}
}  // namespace

Adesk::Boolean AcDbEllipse::isClosed() const { return isNull(); }
Adesk::Boolean AcDbEllipse::isPlanar() const { return Adesk::kTrue; }
Acad::ErrorStatus AcDbEllipse::getPlane(AcGePlane& plane, AcDb::Planarity& type) const {
  plane.set(center(), normal());
  type = AcDb::kPlanar;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbEllipse::getStartParam(double& param) const {
  assertReadEnabled();
  param = m_startParam;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbEllipse::getEndParam(double& param) const {
  assertReadEnabled();
  param = m_endParam;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbEllipse::getStartPoint(AcGePoint3d& point) const {
  return getPointAtParam(m_startParam, point);
}
Acad::ErrorStatus AcDbEllipse::getEndPoint(AcGePoint3d& point) const {
  return getPointAtParam(m_endParam, point);
}
Acad::ErrorStatus AcDbEllipse::getPointAtParam(double param, AcGePoint3d& point) const {
  assertReadEnabled();
  // The parameter has to lie in the stored range and is not wrapped by a turn. For an arc from
  // 3pi/2 to 5pi/2, pi/2 is refused although 5pi/2 names the same place.
  if (param < m_startParam - 1e-9 || param > m_endParam + 1e-9) return Acad::eInvalidInput;
  point = m_center + m_majorAxis * std::cos(param) + minorAxis() * std::sin(param);
  return Acad::eOk;
}
// Projects the point on the two axes, derives a parameter, and then computes the curve point there
// to see whether the given one really lies on the ellipse.
Acad::ErrorStatus AcDbEllipse::getParamAtPoint(const AcGePoint3d& point, double& param) const {
  assertReadEnabled();
  const AcGeVector3d v = point - m_center;
  const double a = majorRadius(), b = minorRadius();
  // The tolerance grows with the size of the ellipse: a major radius of 10 allows 1.1e-8.
  const double tol = 1e-9 * (1 + a);
  const double x = v.dotProduct(m_majorAxis.normal()),
               y = v.dotProduct(m_normal.crossProduct(m_majorAxis.normal()));
  if (std::fabs(v.dotProduct(m_normal)) > tol) return Acad::eInvalidInput;
  // Dividing by the radii turns the ellipse into a unit circle, where the polar angle is the
  // parameter. Any point on the plane gets some value here, so the distance test below is what
  // refuses points off the curve.
  double u = std::atan2(y / b, x / a);
  const AcGePoint3d on = m_center + m_majorAxis * std::cos(u) + minorAxis() * std::sin(u);
  if (on.distanceTo(point) > tol) return Acad::eInvalidInput;
  // Lifts the parameter to the turn that begins at the start. With a start of 3pi/2, pi/4 becomes
  // 9pi/4, which fits a range ending at 5pi/2.
  u = m_startParam + kvdb::normalizedAngle(u - m_startParam);
  if (u > m_endParam + 1e-9) {
    // Just short of a full turn is the start point itself.
    if (m_startParam + kTwoPi - u > 1e-9) return Acad::eInvalidInput;
    u = m_startParam;
  }
  param = u;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbEllipse::getDistAtParam(double param, double& dist) const {
  assertReadEnabled();
  if (param < m_startParam - 1e-9 || param > m_endParam + 1e-9) return Acad::eInvalidInput;
  // A parameter within tolerance below the start counts as the start, so no piece with a backward
  // sweep is built.
  dist = param <= m_startParam ? 0.0
                               : kvdb::CurvePiece::ellipse(m_center, m_normal, m_majorAxis, m_ratio,
                                                           m_startParam, param)
                                     .length();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbEllipse::getParamAtDist(double dist, double& param) const {
  assertReadEnabled();
  const kvdb::CurvePiece piece = pieceOf(*this);
  // Distances run along the curve from the start point, and slightly negative or overlong ones are
  // tolerated for rounding.
  if (dist < -1e-9 || dist > piece.length() + 1e-9) return Acad::eInvalidInput;
  param = piece.paramAtLength(dist);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbEllipse::getDistAtPoint(const AcGePoint3d& point, double& dist) const {
  double param = 0;
  const Acad::ErrorStatus es = getParamAtPoint(point, param);
  if (es != Acad::eOk) return es;
  return getDistAtParam(param, dist);
}
Acad::ErrorStatus AcDbEllipse::getPointAtDist(double dist, AcGePoint3d& point) const {
  double param = 0;
  const Acad::ErrorStatus es = getParamAtDist(dist, param);
  if (es != Acad::eOk) return es;
  return getPointAtParam(param, point);
}
Acad::ErrorStatus AcDbEllipse::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve,
                                                 Adesk::Boolean extend) const {
  assertReadEnabled();
  // With extend set, the nearest point is sought on the full ellipse and may lie outside the arc.
  onCurve = pieceOf(*this, extend != 0).closestPointTo(given);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbEllipse::getArea(double& area) const {
  // The whole ellipse, or the part between the arc and its chord.
  const double a = majorRadius(), b = minorRadius(), sweep = m_endParam - m_startParam;
  // The sector covers a*b*sweep/2 and the triangle to the chord a*b*sin(sweep)/2. Radii 2 and 1
  // with a sweep of pi give pi, half the full area of 2pi. Beyond pi the sine is negative, so the
  // triangle is added.
  area = isNull() ? M_PI * a * b : 0.5 * a * b * (sweep - std::sin(sweep));
  return Acad::eOk;
}

// ---- The entity ----------------------------------------------------------------------------

Acad::ErrorStatus AcDbEllipse::subTransformBy(const AcGeMatrix3d& xform) {
  kvdb::CurvePiece piece = pieceOf(*this);
  // Read before the fields change, as the new range depends on it.
  const bool whole = isNull();
  piece.transformBy(xform);
  // A transform that flattens the ellipse to a line (or a point) is refused.
  if (!(piece.radius > 1e-12) || !(piece.ratio > 1e-12)) return Acad::eNotApplicable;
  assertWriteEnabled();
  m_center = piece.center;
  m_normal = piece.normal;
  m_majorAxis = piece.xAxis * piece.radius;
  m_ratio = std::min(piece.ratio, 1.0);
  // A whole ellipse restarts at 0 with an exact full turn, so rounding in the transformed sweep
  // can't open it. An arc takes its start from the piece, whose axes may have changed, and adds
  // the sweep to keep the end above the start.
  m_startParam = whole ? 0.0 : kvdb::normalizedAngle(piece.startAngle);
  m_endParam = m_startParam + (whole ? kTwoPi : piece.sweep);
  return Acad::eOk;
}

// The box is measured on the entity's curve path, so it follows the arc and not the full ellipse.
Acad::ErrorStatus AcDbEllipse::subGetGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  kvdb::CurvePath path;
  kvdb::entityCurvePath(this, path);
  return kvdb::pathExtents(path, extents);
}

// As on the platform: an ellipse is not made of simpler entities.
Acad::ErrorStatus AcDbEllipse::subExplode(AcDbVoidPtrArray&) const { return Acad::eNotApplicable; }

KVDB_GEOMETRY_BY_PATH(AcDbEllipse)

Adesk::Boolean AcDbEllipse::subWorldDraw(AcGiWorldDraw* draw) {
  assertReadEnabled();
  if (!draw) return Adesk::kFalse;
  kvdb::CurvePath path;
  path.pieces.push_back(pieceOf(*this));
  kvdb::drawPath(path, draw);
  // A true result tells the graphics system that the drawing is complete and needs no separate
  // pass for each viewport.
  return Adesk::kTrue;
}

KVDB_FILE_BY_TABLE(AcDbEllipse, kEllipseTable)

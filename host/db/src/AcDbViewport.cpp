/*
 * Files a paper space viewport through a table of DXF group codes and gives it its accessors and
 * its geometry on the sheet. The table's readers and the public setters write the same fields, and
 * width, height and view height are range-checked on both paths. Accessors assert that the object
 * is open for reading or writing before they touch a field. Extents, intersections, snaps and
 * drawing build a rectangle afresh from centre, width and height, so there is no cached outline to
 * refresh after a change. The view's own centre, target, direction and height play no part in that
 * rectangle.
 */
#include "db/AcDbViewport.h"

#include <cmath>

#include "EntityCommon.h"
#include "gi/AcGi.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbViewport, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        VIEWPORT, AcDb)

struct ViewportFields {
  using T = AcDbViewport;
  static constexpr const ACHAR* kSub = L"AcDbViewport";
  // Each entry pairs a writer, which appends groups to a list, with a reader, which stores one
  // group and returns a status. The table is a function-local static: it is built on the first
  // call, and later calls get the same one.
  static const kvdb::FieldTable<T>& table() {
    static const kvdb::FieldTable<T> fields(
        L"AcDbViewport",
        {
            KVF_POINT(kSub, 10, m_center, true),
            kvdb::Field<T>{kSub, 40,
                           [](const T& e, kvdb::GroupList& o) {
                             o.push_back(kvdb::DxfGroup::ofReal(40, e.m_width));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             // A negative width is refused before the field changes, so the old
                             // value stays. Zero is accepted, as in setWidth.
                             if (g.real < 0) return Acad::eInvalidInput;
                             e.m_width = g.real;
                             return Acad::eOk;
                           }},
            kvdb::Field<T>{kSub, 41,
                           [](const T& e, kvdb::GroupList& o) {
                             o.push_back(kvdb::DxfGroup::ofReal(41, e.m_height));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             if (g.real < 0) return Acad::eInvalidInput;
                             e.m_height = g.real;
                             return Acad::eOk;
                           }},
            // 0 off; on, the stacking order other programs give it (-1 on but off screen),
            // kept while the viewport is switched off and on.
            kvdb::Field<T>{kSub, 68,
                           [](const T& e, kvdb::GroupList& o) {
                             // An on viewport must not be written as 0, which reads back as off.
                             // On with status 0 therefore writes 1, on with status 3 writes 3, and
                             // off writes 0 whatever the status is.
                             o.push_back(kvdb::DxfGroup::ofInt(
                                 68, e.m_on ? (e.m_status != 0 ? e.m_status : 1) : 0));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             e.m_on = g.integer != 0;
                             // Zero only switches the viewport off and leaves m_status alone.
                             // After reading 3 and then 0, m_status is still 3, and setOn makes
                             // the next write give 3 again.
                             if (g.integer != 0) e.m_status = static_cast<Adesk::Int16>(g.integer);
                             return Acad::eOk;
                           }},
            kvdb::Field<T>{kSub, 69,
                           [](const T& e, kvdb::GroupList& o) {
                             o.push_back(kvdb::DxfGroup::ofInt(69, e.m_number));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             e.m_number = static_cast<int>(g.integer);
                             return Acad::eOk;
                           }},
            kvdb::Field<T>{kSub, 12,
                           [](const T& e, kvdb::GroupList& o) {
                             o.push_back(kvdb::DxfGroup::ofPoint(
                                 12, AcGePoint3d(e.m_viewCenter.x, e.m_viewCenter.y, 0)));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             // The view centre is a planar point held in a 3D field, so the z of
                             // the group is dropped and the field's z stays 0.
                             e.m_viewCenter.set(g.point.x, g.point.y, 0);
                             return Acad::eOk;
                           }},
            KVF_POINT(kSub, 17, m_viewTarget, false),
            kvdb::Field<T>{kSub, 16,
                           [](const T& e, kvdb::GroupList& o) {
                             o.push_back(
                                 kvdb::DxfGroup::ofPoint(16, kvdb::asPoint(e.m_viewDirection)));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             // The status of takeNormal is handed on, so a direction it refuses
                             // fails this group.
                             return kvdb::takeNormal(e.m_viewDirection, g.point);
                           }},
            KVF_POSITIVE(kSub, 45, m_viewHeight),
            kvdb::Field<T>{kSub, 90,
                           [](const T& e, kvdb::GroupList& o) {
                             // The bit has the opposite sense to m_on: it is set when the viewport
                             // is off.
                             o.push_back(kvdb::DxfGroup::ofInt(90, e.m_on ? 0 : 0x20000));
                           },
                           [](T& e, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             // Only this bit is tested. Group 68 sets m_on as well, so when a
                             // record carries both, the one read later decides.
                             e.m_on = (g.integer & 0x20000) == 0;
                             return Acad::eOk;
                           }},
        });
    return fields;
  }
};

namespace {
// Binding the reference at namespace scope builds the table during static initialization instead
// of at the first filing.
const auto& kViewportTable = ViewportFields::table();
}

AcDbViewport::AcDbViewport() = default;
AcDbViewport::~AcDbViewport() = default;

double AcDbViewport::height() const {
  assertReadEnabled();
  return m_height;
}
Acad::ErrorStatus AcDbViewport::setHeight(double height) {
  // The range check comes before the write assertion, so a refused value neither needs the object
  // open for write nor marks it as changed.
  if (height < 0) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_height = height;
  return Acad::eOk;
}
double AcDbViewport::width() const {
  assertReadEnabled();
  return m_width;
}
Acad::ErrorStatus AcDbViewport::setWidth(double width) {
  if (width < 0) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_width = width;
  return Acad::eOk;
}
AcGePoint3d AcDbViewport::centerPoint() const {
  assertReadEnabled();
  return m_center;
}
Acad::ErrorStatus AcDbViewport::setCenterPoint(const AcGePoint3d& center) {
  assertWriteEnabled();
  m_center = center;
  return Acad::eOk;
}
int AcDbViewport::number() const {
  assertReadEnabled();
  return m_number;
}
Acad::ErrorStatus AcDbViewport::setNumber(int number) {
  assertWriteEnabled();
  m_number = number;
  return Acad::eOk;
}
Adesk::Boolean AcDbViewport::isOn() const {
  assertReadEnabled();
  return m_on;
}
Acad::ErrorStatus AcDbViewport::setOn() {
  assertWriteEnabled();
  // m_status is left alone here and in setOff, so switching off and on does not lose the stacking
  // number that group 68 writes.
  m_on = true;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbViewport::setOff() {
  assertWriteEnabled();
  m_on = false;
  return Acad::eOk;
}
AcGePoint2d AcDbViewport::viewCenter() const {
  assertReadEnabled();
  return AcGePoint2d(m_viewCenter.x, m_viewCenter.y);
}
Acad::ErrorStatus AcDbViewport::setViewCenter(const AcGePoint2d& center) {
  assertWriteEnabled();
  m_viewCenter.set(center.x, center.y, 0);
  return Acad::eOk;
}
double AcDbViewport::viewHeight() const {
  assertReadEnabled();
  return m_viewHeight;
}
Acad::ErrorStatus AcDbViewport::setViewHeight(double height) {
  // Written as a negated comparison so that NaN is refused along with zero and negative heights.
  // customScale divides by this value.
  if (!(height > 0)) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_viewHeight = height;
  return Acad::eOk;
}
AcGePoint3d AcDbViewport::viewTarget() const {
  assertReadEnabled();
  return m_viewTarget;
}
Acad::ErrorStatus AcDbViewport::setViewTarget(const AcGePoint3d& target) {
  assertWriteEnabled();
  m_viewTarget = target;
  return Acad::eOk;
}
AcGeVector3d AcDbViewport::viewDirection() const {
  assertReadEnabled();
  return m_viewDirection;
}
Acad::ErrorStatus AcDbViewport::setViewDirection(const AcGeVector3d& direction) {
  // A vector this short has no usable direction and could not be normalized.
  if (direction.length() < 1e-12) return Acad::eInvalidInput;
  assertWriteEnabled();
  // Only the direction is kept, not the length: (0, 0, 5) is stored as (0, 0, 1).
  m_viewDirection = direction.normal();
  return Acad::eOk;
}
double AcDbViewport::customScale() const {
  assertReadEnabled();
  // Sheet height over view height: a viewport 100 high that shows 50 units gives 2.0. The 1.0
  // covers a view height that is not positive, where the division would have no meaning.
  return m_viewHeight > 0 ? m_height / m_viewHeight : 1.0;
}

// The outline on the sheet: a rectangle about the centre.
static kvdb::CurvePath viewportOutline(const AcGePoint3d& c, double w, double h) {
  kvdb::CurvePath path;
  path.closed = true;
  // Corners run counterclockwise from the lower left, all at the centre's z. Centre (5, 5) with
  // width 4 and height 2 gives (3, 4), (7, 4), (7, 6), (3, 6).
  const AcGePoint3d corners[4] = {{c.x - w / 2, c.y - h / 2, c.z},
                                  {c.x + w / 2, c.y - h / 2, c.z},
                                  {c.x + w / 2, c.y + h / 2, c.z},
                                  {c.x - w / 2, c.y + h / 2, c.z}};
  // The modulo joins the last corner back to the first, so four corners give four sides.
  for (int i = 0; i < 4; ++i)
    path.pieces.push_back(kvdb::CurvePiece::line(corners[i], corners[(i + 1) % 4]));
  return path;
}

Acad::ErrorStatus AcDbViewport::subTransformBy(const AcGeMatrix3d& xform) {
  // The sheet rectangle moves and scales in its plane; nothing else keeps it a viewport.
  if (!xform.isUniScaledOrtho()) return Acad::eNotApplicable;
  // The image of the unit X axis serves twice: its direction shows whether the rectangle stays
  // aligned, and its length is the scale factor.
  AcGeVector3d x(1, 0, 0);
  x.transformBy(xform);
  // The stored width and height cannot express a tilt, so the X axis must still point along
  // positive X. A quarter turn about Z sends it to (0, 1, 0) and is refused, and so is a half
  // turn, which gives a negative x.
  if (std::fabs(x.z) > 1e-12 || std::fabs(x.y) > 1e-12 || x.x <= 0) return Acad::eNotApplicable;
  assertWriteEnabled();
  m_center.transformBy(xform);
  // With a scale of 2, a 4 by 3 viewport becomes 8 by 6. The view height is not scaled, so
  // customScale doubles too.
  m_width *= x.length();
  m_height *= x.length();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbViewport::subGetGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  return kvdb::pathExtents(viewportOutline(m_center, m_width, m_height), extents);
}

Acad::ErrorStatus AcDbViewport::subExplode(AcDbVoidPtrArray&) const { return Acad::eNotApplicable; }

Acad::ErrorStatus AcDbViewport::subIntersectWith(const AcDbEntity* other, AcDb::Intersect mode,
                                                 AcGePoint3dArray& points, Adesk::GsMarker,
                                                 Adesk::GsMarker) const {
  // The outline is closed, and the null plane marks the overload without projection; the one below
  // passes its plane to the same helper.
  return kvdb::intersectPathWith(viewportOutline(centerPoint(), width(), height()), false, other,
                                 mode, nullptr, points);
}
Acad::ErrorStatus AcDbViewport::subIntersectWith(const AcDbEntity* other, AcDb::Intersect mode,
                                                 const AcGePlane& plane, AcGePoint3dArray& points,
                                                 Adesk::GsMarker, Adesk::GsMarker) const {
  return kvdb::intersectPathWith(viewportOutline(centerPoint(), width(), height()), false, other,
                                 mode, &plane, points);
}
Acad::ErrorStatus AcDbViewport::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker,
                                                  const AcGePoint3d& pick, const AcGePoint3d& last,
                                                  const AcGeMatrix3d&, AcGePoint3dArray& points,
                                                  AcDbIntArray&) const {
  // Finding no snap point is not an error: eOk is returned whatever was added to points.
  kvdb::pathOsnaps(viewportOutline(centerPoint(), width(), height()), mode, pick, last, points);
  return Acad::eOk;
}

Adesk::Boolean AcDbViewport::subWorldDraw(AcGiWorldDraw* draw) {
  assertReadEnabled();
  if (!draw) return Adesk::kFalse;
  kvdb::drawPath(viewportOutline(m_center, m_width, m_height), draw);
  // True tells the graphics system that the drawing is complete and needs no separate pass for
  // each viewport.
  return Adesk::kTrue;
}

KVDB_FILE_BY_TABLE(AcDbViewport, kViewportTable)

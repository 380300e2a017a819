/*
 * Implements a point entity with a position, an extrusion thickness, a normal and a rotation
 * angle. Getters and setters guard the fields with read or write assertions. One static field
 * table pairs those members with their group codes and is handed to the filing macro at the end.
 * Transforming, measuring extents, snapping and drawing all work from the same members, and the
 * thickness and normal together define a line running from the position.
 */
#include "db/AcDbPoint.h"

#include "EntityCommon.h"
#include "gi/AcGi.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbPoint, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, POINT,
                        AcDb)

struct PointFields {
  using T = AcDbPoint;
  static const kvdb::FieldTable<T>& table() {
    static const kvdb::FieldTable<T> fields(L"AcDbPoint",
                                            {
                                                KVF_POINT(L"AcDbPoint", 10, m_position, true),
                                                KVF_REAL_OMIT(L"AcDbPoint", 39, m_thickness, 0.0),
                                                KVF_NORMAL(L"AcDbPoint", m_normal),
                                                KVF_ANGLE_OMIT(L"AcDbPoint", 50, m_ecsRotation),
                                            });
    return fields;
  }
};

namespace {
// Binding the reference here builds the function-local static while this file's globals
// initialize, and later calls to table() return that same object.
const auto& kPointTable = PointFields::table();
}

AcDbPoint::AcDbPoint() = default;
AcDbPoint::AcDbPoint(const AcGePoint3d& position) : m_position(position) {}
AcDbPoint::~AcDbPoint() = default;

AcGePoint3d AcDbPoint::position() const {
  assertReadEnabled();
  return m_position;
}
Acad::ErrorStatus AcDbPoint::setPosition(const AcGePoint3d& position) {
  assertWriteEnabled();
  m_position = position;
  return Acad::eOk;
}
double AcDbPoint::thickness() const {
  assertReadEnabled();
  return m_thickness;
}
Acad::ErrorStatus AcDbPoint::setThickness(double thickness) {
  assertWriteEnabled();
  m_thickness = thickness;
  return Acad::eOk;
}
AcGeVector3d AcDbPoint::normal() const {
  assertReadEnabled();
  return m_normal;
}
// A near-zero vector is rejected before the write assertion, so the old normal stays. Accepted
// input is stored at unit length, (0,0,5) becoming (0,0,1), which the extents and transform code
// rely on.
Acad::ErrorStatus AcDbPoint::setNormal(const AcGeVector3d& normal) {
  if (normal.length() < 1e-12) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_normal = normal.normal();
  return Acad::eOk;
}
double AcDbPoint::ecsRotation() const {
  assertReadEnabled();
  return m_ecsRotation;
}
Acad::ErrorStatus AcDbPoint::setEcsRotation(double rotation) {
  assertWriteEnabled();
  m_ecsRotation = kvdb::normalizedAngle(rotation);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::subTransformBy(const AcGeMatrix3d& xform) {
  assertWriteEnabled();
  m_position.transformBy(xform);
  AcGeVector3d n = m_normal;
  n.transformBy(xform);
  // Since the stored normal has unit length, its transformed length is the scale along the
  // extrusion: under a uniform scale of 2, thickness 3 becomes 6. This must use n before it is
  // normalized.
  m_thickness *= n.length();
  // A transform that flattens the normal leaves no direction to normalize, so the previous one is
  // kept while the thickness shrinks to about zero.
  if (n.length() > 1e-12) m_normal = n.normal();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::subGetGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  extents.addPoint(m_position);
  // The far end of the extrusion counts too: position (1,2,0), normal (0,0,1) and thickness 5 add
  // (1,2,5). A negative thickness extends the box the opposite way.
  if (m_thickness != 0) extents.addPoint(m_position + m_normal * m_thickness);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::subExplode(AcDbVoidPtrArray&) const { return Acad::eNotApplicable; }

Acad::ErrorStatus AcDbPoint::subIntersectWith(const AcDbEntity*, AcDb::Intersect, AcGePoint3dArray&,
                                              Adesk::GsMarker, Adesk::GsMarker) const {
  return Acad::eOk;
}
Acad::ErrorStatus AcDbPoint::subIntersectWith(const AcDbEntity*, AcDb::Intersect, const AcGePlane&,
                                              AcGePoint3dArray&, Adesk::GsMarker,
                                              Adesk::GsMarker) const {
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPoint::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker,
                                               const AcGePoint3d&, const AcGePoint3d&,
                                               const AcGeMatrix3d&, AcGePoint3dArray& points,
                                               AcDbIntArray&) const {
  assertReadEnabled();
  // Other snap modes append nothing yet still return eOk.
  if (mode == AcDb::kOsModeNode || mode == AcDb::kOsModeNear) points.append(m_position);
  return Acad::eOk;
}

Adesk::Boolean AcDbPoint::subWorldDraw(AcGiWorldDraw* draw) {
  assertReadEnabled();
  if (!draw) return Adesk::kFalse;
  const AcGePoint3d points[2] = {m_position, m_position};
  // Traits affect geometry drawn after them, so the marker must be set before the polyline call.
  draw->subEntityTraits().setSelectionMarker(1);
  draw->geometry().polyline(2, points);
  return Adesk::kTrue;
}

KVDB_FILE_BY_TABLE(AcDbPoint, kPointTable)

/*
 * Implements the SOLID entity: a filled three- or four-sided face held as four corners, a
 * thickness and a normal. The field table ties each member to its DXF group code and serves the
 * filing functions that the macro on the last line generates. Transform, extents and drawing work
 * straight on the same corners, so the order in which corners are stored matters to them all.
 */
#include "db/AcDbSolid.h"

#include "EntityCommon.h"
#include "gi/AcGi.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbSolid, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, SOLID,
                        AcDb)

struct SolidFields {
  using T = AcDbSolid;
  static const kvdb::FieldTable<T>& table() {
    // Built once, on the first call; kSolidTable below makes that call while the program starts.
    static const kvdb::FieldTable<T> fields(L"AcDbSolid",
                                            {
                                                KVF_POINT(L"AcDbTrace", 10, m_corners[0], true),
                                                KVF_POINT(L"AcDbTrace", 11, m_corners[1], true),
                                                KVF_POINT(L"AcDbTrace", 12, m_corners[2], true),
                                                KVF_POINT(L"AcDbTrace", 13, m_corners[3], false),
                                                KVF_REAL_OMIT(L"AcDbTrace", 39, m_thickness, 0.0),
                                                KVF_NORMAL(L"AcDbTrace", m_normal),
                                            });
    return fields;
  }
};

namespace {
const auto& kSolidTable = SolidFields::table();
}

AcDbSolid::AcDbSolid() = default;
// Repeating the third point as the fourth marks a triangle: subWorldDraw compares those two
// corners.
AcDbSolid::AcDbSolid(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2)
    : m_corners{pt0, pt1, pt2, pt2} {}
AcDbSolid::AcDbSolid(const AcGePoint3d& pt0, const AcGePoint3d& pt1, const AcGePoint3d& pt2,
                     const AcGePoint3d& pt3)
    : m_corners{pt0, pt1, pt2, pt3} {}
AcDbSolid::~AcDbSolid() = default;

Acad::ErrorStatus AcDbSolid::getPointAt(Adesk::UInt16 index, AcGePoint3d& point) const {
  assertReadEnabled();
  if (index > 3) return Acad::eInvalidIndex;
  point = m_corners[index];
  return Acad::eOk;
}
Acad::ErrorStatus AcDbSolid::setPointAt(Adesk::UInt16 index, const AcGePoint3d& point) {
  if (index > 3) return Acad::eInvalidIndex;
  assertWriteEnabled();
  m_corners[index] = point;
  return Acad::eOk;
}
double AcDbSolid::thickness() const {
  assertReadEnabled();
  return m_thickness;
}
Acad::ErrorStatus AcDbSolid::setThickness(double thickness) {
  assertWriteEnabled();
  m_thickness = thickness;
  return Acad::eOk;
}
AcGeVector3d AcDbSolid::normal() const {
  assertReadEnabled();
  return m_normal;
}
Acad::ErrorStatus AcDbSolid::setNormal(const AcGeVector3d& normal) {
  // A vector of almost no length has no direction to normalize, so it is refused before anything
  // changes.
  if (normal.length() < 1e-12) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_normal = normal.normal();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSolid::subTransformBy(const AcGeMatrix3d& xform) {
  assertWriteEnabled();
  for (AcGePoint3d& corner : m_corners) corner.transformBy(xform);
  AcGeVector3d n = m_normal;
  n.transformBy(xform);
  // Thickness follows the scale along the normal: with a uniform scale of 2, the unit normal
  // becomes 2 long and a thickness of 3 becomes 6. If the normal collapses to nothing, the old
  // direction stays.
  m_thickness *= n.length();
  if (n.length() > 1e-12) m_normal = n.normal();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSolid::subGetGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  for (const AcGePoint3d& corner : m_corners) extents.addPoint(corner);
  return Acad::eOk;
}

// The platform does not explode a solid.
Acad::ErrorStatus AcDbSolid::subExplode(AcDbVoidPtrArray&) const { return Acad::eNotApplicable; }

KVDB_GEOMETRY_BY_PATH(AcDbSolid)

Adesk::Boolean AcDbSolid::subWorldDraw(AcGiWorldDraw* draw) {
  assertReadEnabled();
  if (!draw) return Adesk::kFalse;
  const bool triangle = m_corners[2].isEqualTo(m_corners[3]);
  // Corners are stored in zigzag order, so the last two swap to walk the outline: (0,0), (1,0),
  // (0,1), (1,1) is drawn as (0,0), (1,0), (1,1), (0,1). Unswapped, the sides would cross.
  const AcGePoint3d around[4] = {m_corners[0], m_corners[1], m_corners[3], m_corners[2]};
  const AcGePoint3d tri[3] = {m_corners[0], m_corners[1], m_corners[2]};
  draw->subEntityTraits().setSelectionMarker(1);
  draw->subEntityTraits().setFillType(kAcGiFillAlways);
  draw->geometry().polygon(triangle ? 3 : 4, triangle ? tri : around);
  return Adesk::kTrue;
}

KVDB_FILE_BY_TABLE(AcDbSolid, kSolidTable)

#pragma once
// REGION: flat faces bounded by closed loops, kept by the solid modeller. A new region is
// empty (null) until createFromCurves or a boolean gives it faces.
#include <string>

#include "db/EntityProtocol.h"
#include "solid/Body.h"

namespace AcDb {
// The operations of booleanOper, numbered as callers pass them.
enum BoolOperType { kBoolUnite = 0, kBoolIntersect = 1, kBoolSubtract = 2 };
}  // namespace AcDb

class KVDB_API AcDbRegion : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbRegion);
  AcDbRegion();
  ~AcDbRegion() override;

  // One new region (not in a database, the caller owns it) per closed loop of the curves:
  // lines, arcs, circles and lightweight polylines (with bulges). Loops are found by joining ends, in any order and direction; a closed curve is a
  // loop of its own. eInvalidInput for a curve of another kind or pieces that close no loop
  // (regions holds the loops that did close); eNotApplicable when the modeller fails.
  static Acad::ErrorStatus createFromCurves(const AcDbVoidPtrArray& curveSegments,
                                            AcDbVoidPtrArray& regions);

  // Combines the other region into this one; on success the other is left empty (the
  // caller still deletes it). Faces of one plane that meet become one face.
  // eInvalidInput for a null other (or this) region, eNotApplicable when the modeller fails;
  // both regions then stay as they were.
  Acad::ErrorStatus booleanOper(AcDb::BoolOperType operation, AcDbRegion* otherRegion);

  // The area of all faces (0 for an empty region).
  Acad::ErrorStatus getArea(double& regionArea) const;
  // The length of all edges.
  Acad::ErrorStatus getPerimeter(double& perimeter) const;
  // The plane of the faces, its normal the side they face. eNotApplicable when empty.
  Acad::ErrorStatus getPlane(AcGePlane& regionPlane, AcDb::Planarity& planarity) const;
  Acad::ErrorStatus getNormal(AcGeVector3d& normal) const;
  Adesk::Boolean isNull() const;
  // How many faces the region has.
  int numFaces() const;

  // Explode: several faces give one region each; a single face gives its edges as lines,
  // arcs and circles. eNotApplicable for an empty region.
  // Any affine transform; one that does not keep angles bends arcs into other curves.
  KVDB_ENTITY_PROTOCOL();
  Acad::ErrorStatus copyFrom(const AcRxObject* pSrc) override;

  // The host's own access to the modeller body (for solids made from regions).
  const kvsolid::Body& body() const;
  void setBody(const kvsolid::Body& body);

 private:
  friend struct RegionFields;
  friend struct ModelerGeometry;
  template <class>
  friend class ModelerTable;
  kvsolid::Body m_body;
  // The text form as DXF groups bring it in, read into the body at the end of the record.
  std::string m_textIn;
};

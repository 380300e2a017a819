/*
 * Wraps a kvsolid::Body as a solid entity and leaves the geometry to that body. Creation methods
 * build into a local body and store it only on success, so a failed call keeps the previous shape.
 * Booleans and slices act on the stored body directly, and exploding turns its faces into regions.
 * Filing goes through a ModelerTable and not through a list of single fields.
 */
#include "db/AcDb3dSolid.h"

#include <cmath>

#include "ModelerGeometry.h"
#include "gi/AcGi.h"

ACRX_DXF_DEFINE_MEMBERS(AcDb3dSolid, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        3DSOLID, AcDb)

struct SolidBodyFields {
  static const kvdb::FieldTableBase& table() {
    static const ModelerTable<AcDb3dSolid> fields(L"AcDb3dSolid");
    return fields;
  }
};

namespace {
const auto& kSolidBodyTable = SolidBodyFields::table();

// Translates the public operation code. For a value outside the enumeration it returns false with
// op unset, so the result must be tested before op is used, as booleanOper() does.
bool operationOf(AcDb::BoolOperType operation, kvsolid::BoolOp& op) {
  switch (operation) {
    case AcDb::kBoolUnite:
      op = kvsolid::BoolOp::kUnite;
      return true;
    case AcDb::kBoolIntersect:
      op = kvsolid::BoolOp::kIntersect;
      return true;
    case AcDb::kBoolSubtract:
      op = kvsolid::BoolOp::kSubtract;
      return true;
  }
  return false;
}
}  // namespace

AcDb3dSolid::AcDb3dSolid() = default;
AcDb3dSolid::~AcDb3dSolid() = default;

Acad::ErrorStatus AcDb3dSolid::createBox(double xLen, double yLen, double zLen) {
  assertWriteEnabled();
  kvsolid::Body body;
  const Acad::ErrorStatus es = kvsolid::Body::box(xLen, yLen, zLen, body);
  // Replaces the whole former body, so calling a creation method on a filled solid discards its
  // old shape.
  if (es == Acad::eOk) m_body = body;
  return es;
}

Acad::ErrorStatus AcDb3dSolid::createFrustum(double height, double xRadius, double yRadius,
                                             double topXRadius) {
  assertWriteEnabled();
  kvsolid::Body body;
  const Acad::ErrorStatus es = kvsolid::Body::frustum(height, xRadius, yRadius, topXRadius, body);
  if (es == Acad::eOk) m_body = body;
  return es;
}

// Reads the region's body without changing it, so the region remains usable. A null region is
// refused before write access is required.
Acad::ErrorStatus AcDb3dSolid::extrude(const AcDbRegion* region, double height, double taperAngle) {
  if (!region) return Acad::eInvalidInput;
  assertWriteEnabled();
  kvsolid::Body body;
  const Acad::ErrorStatus es = kvsolid::Body::extrusion(region->body(), height, taperAngle, body);
  if (es == Acad::eOk) m_body = body;
  return es;
}

Acad::ErrorStatus AcDb3dSolid::revolve(const AcDbRegion* region, const AcGePoint3d& axisPoint,
                                       const AcGeVector3d& axisDir, double angleOfRevolution) {
  if (!region) return Acad::eInvalidInput;
  assertWriteEnabled();
  kvsolid::Body body;
  const Acad::ErrorStatus es =
      kvsolid::Body::revolution(region->body(), axisPoint, axisDir, angleOfRevolution, body);
  if (es == Acad::eOk) m_body = body;
  return es;
}

// Combines the other solid into this one and, on success, empties the other, which remains as an
// entity with a null body. The other solid must therefore be open for write too, because setBody()
// asserts it. On failure it is left as it was.
Acad::ErrorStatus AcDb3dSolid::booleanOper(AcDb::BoolOperType operation, AcDb3dSolid* solid) {
  kvsolid::BoolOp op;
  if (!solid || !operationOf(operation, op)) return Acad::eInvalidInput;
  assertWriteEnabled();
  const Acad::ErrorStatus es = m_body.boolean(op, solid->body());
  if (es == Acad::eOk) solid->setBody(kvsolid::Body());
  return es;
}

// Cuts this solid in place. The other half is computed only on request and comes back as a new
// solid that the caller owns.
Acad::ErrorStatus AcDb3dSolid::getSlice(const AcGePlane& plane, Adesk::Boolean getNegHalfToo,
                                        AcDb3dSolid*& negHalfSolid) {
  negHalfSolid = nullptr;
  assertWriteEnabled();
  kvsolid::Body negative;
  const Acad::ErrorStatus es = m_body.slice(plane, getNegHalfToo ? &negative : nullptr);
  if (es != Acad::eOk) return es;
  // A successful slice may still leave negHalfSolid null, when nothing lies on that side, so
  // callers must test the pointer as well as the status.
  if (getNegHalfToo && !negative.isNull()) {
    negHalfSolid = new AcDb3dSolid;
    negHalfSolid->setPropertiesFrom(this);
    negHalfSolid->m_body = negative;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dSolid::getMassProp(double& volume, AcGePoint3d& centroid,
                                           double momInertia[3], double prodInertia[3],
                                           double prinMoments[3], AcGeVector3d prinAxes[3],
                                           double radiiGyration[3], AcDbExtents& extents) const {
  assertReadEnabled();
  kvsolid::Body::MassProps props;
  const Acad::ErrorStatus es = m_body.massProps(props);
  if (es != Acad::eOk) return es;
  volume = props.volume;
  centroid = props.centroid;
  for (int i = 0; i < 3; ++i) {
    // Each array is optional and a null pointer skips it. The volume, centroid and extents are
    // references and are required.
    if (momInertia) momInertia[i] = props.moments[i];
    if (prodInertia) prodInertia[i] = props.products[i];
    if (prinMoments) prinMoments[i] = props.principalMoments[i];
    if (prinAxes) prinAxes[i] = props.principalAxes[i];
    // The radius is the square root of moment over volume: a moment of 8 and a volume of 2 give 2.
    // A volume of 0 gives 0 and avoids the division.
    if (radiiGyration)
      radiiGyration[i] = volume > 0 ? std::sqrt(std::fabs(props.moments[i]) / volume) : 0.0;
  }
  // Cleared first so that a box left over from the caller does not enlarge the result. The other
  // outputs are already filled if the extents then fail.
  extents = AcDbExtents();
  return kvdb::bodyExtents(m_body, extents);
}

Acad::ErrorStatus AcDb3dSolid::getArea(double& area) const {
  assertReadEnabled();
  // The body has to settle before its area is read; if that fails, area is not written.
  // subExplode() takes the same step before asking for faces.
  const Acad::ErrorStatus es = m_body.settle();
  if (es != Acad::eOk) return es;
  area = m_body.area();
  return Acad::eOk;
}

Adesk::Boolean AcDb3dSolid::isNull() const {
  assertReadEnabled();
  return m_body.isNull();
}

// Returns a reference to the stored body, so a caller that needs the shape after this solid
// changes must copy it.
const kvsolid::Body& AcDb3dSolid::body() const {
  assertReadEnabled();
  return m_body;
}

// Accepts a null body as well, which is how booleanOper() empties the solid it has consumed.
void AcDb3dSolid::setBody(const kvsolid::Body& body) {
  assertWriteEnabled();
  m_body = body;
}

Acad::ErrorStatus AcDb3dSolid::subTransformBy(const AcGeMatrix3d& xform) {
  assertWriteEnabled();
  return m_body.transformBy(xform);
}

Acad::ErrorStatus AcDb3dSolid::subGetGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  return kvdb::bodyExtents(m_body, extents);
}

// Works only for a solid with flat faces: each face becomes a region carrying this solid's
// properties, handed over through entitySet. One curved face makes the whole call fail.
Acad::ErrorStatus AcDb3dSolid::subExplode(AcDbVoidPtrArray& entitySet) const {
  assertReadEnabled();
  const Acad::ErrorStatus es = m_body.settle();
  if (es != Acad::eOk) return es;
  if (m_body.isNull()) return Acad::eNotApplicable;
  const std::vector<kvsolid::Body> faces = m_body.faces();
  AcGePoint3d origin;
  AcGeVector3d normal;
  // All faces are checked in a pass of their own before any region is created, so a refusal leaves
  // entitySet unchanged. The origin and normal are not used afterwards; only the status counts.
  for (const kvsolid::Body& face : faces)
    if (face.plane(origin, normal) != Acad::eOk) return Acad::eNotApplicable;
  for (const kvsolid::Body& face : faces) {
    auto* region = new AcDbRegion;
    region->setPropertiesFrom(this);
    region->setBody(face);
    entitySet.append(region);
  }
  return Acad::eOk;
}

KVDB_BODY_GEOMETRY(AcDb3dSolid)

// The edges are the same from every view: the world drawing has them all.
void AcDb3dSolid::subViewportDraw(AcGiViewportDraw*) {}

KVDB_FILE_MODELER_GEOMETRY(AcDb3dSolid, kSolidBodyTable)

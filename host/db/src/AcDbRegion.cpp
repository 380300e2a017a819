/*
 * Holds a planar region as a kvsolid body and passes area, plane and boolean work on to it. Curves
 * come in as outline pieces, from which the body code makes faces, one region to each; exploding
 * goes the other way, from faces to regions or from edges to curves. An arc piece runs
 * anticlockwise about its own normal from start to end, and both the conversion and the perimeter
 * depend on that.
 */
#include "db/AcDbRegion.h"

#include <cmath>

#include "ModelerGeometry.h"
#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeCircArc3d.h"
#include "gi/AcGi.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbRegion, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        REGION, AcDb)

struct RegionFields {
  // The table is built on the first call and shared by all regions.
  static const kvdb::FieldTableBase& table() {
    static const ModelerTable<AcDbRegion> fields(L"AcDbRegion");
    return fields;
  }
};

namespace {
const auto& kRegionTable = RegionFields::table();

using kvsolid::CurvePiece;

// The outline pieces of one curve; false for a kind that bounds no region.
bool piecesOf(const AcDbEntity* entity, std::vector<CurvePiece>& out) {
  if (const auto* line = AcDbLine::cast(entity)) {
    out.push_back(CurvePiece::segment(line->startPoint(), line->endPoint()));
    return true;
  }
  if (const auto* arc = AcDbArc::cast(entity)) {
    AcGePoint3d s, e;
    arc->getStartPoint(s);
    arc->getEndPoint(e);
    out.push_back(CurvePiece::arc(arc->center(), arc->normal(), arc->radius(), s, e));
    return true;
  }
  if (const auto* circle = AcDbCircle::cast(entity)) {
    out.push_back(CurvePiece::circle(circle->center(), circle->normal(), circle->radius()));
    return true;
  }
  if (const auto* pline = AcDbPolyline::cast(entity)) {
    const unsigned int n = pline->numVerts();
    // An empty polyline needs the test for n > 0: n is unsigned, and 0 - 1 would wrap to a huge
    // count.
    const unsigned int segments = pline->isClosed() ? n : (n > 0 ? n - 1 : 0);
    const AcGeVector3d normal = pline->normal();
    for (unsigned int i = 0; i < segments; ++i) {
      AcGePoint3d a, b;
      pline->getPointAt(i, a);
      pline->getPointAt((i + 1) % n, b);
      // Coincident vertices enclose nothing and would add a piece of no length.
      if (a.isEqualTo(b)) continue;
      double bulge = 0.0;
      pline->getBulgeAt(i, bulge);
      AcGeCircArc3d arc;
      // A bulge too small for the polyline to call an arc makes getArcSegAt fail, and the piece
      // becomes a straight segment.
      if (bulge != 0.0 && pline->getArcSegAt(i, arc) == Acad::eOk) {
        out.push_back(
            CurvePiece::arc(arc.center(), bulge > 0 ? normal : -normal, arc.radius(), a, b));
      } else {
        out.push_back(CurvePiece::segment(a, b));
      }
    }
    return true;
  }
  return false;
}

// Makes a new entity that the caller takes over, or null for a kind not handled.
AcDbEntity* curveOf(const CurvePiece& piece) {
  switch (piece.kind) {
    case CurvePiece::kSegment:
      return new AcDbLine(piece.start, piece.end);
    case CurvePiece::kCircle:
      return new AcDbCircle(piece.center, piece.normal, piece.radius);
    case CurvePiece::kArc: {
      // AcDbArc takes its angles from the axes that belong to its normal, so the end points are
      // measured against those and not against world X and Y.
      const AcGeVector3d x = kvdb::ecsX(piece.normal), y = kvdb::ecsY(piece.normal);
      const AcGeVector3d s = piece.start - piece.center, e = piece.end - piece.center;
      return new AcDbArc(piece.center, piece.normal, piece.radius,
                         std::atan2(s.dotProduct(y), s.dotProduct(x)),
                         std::atan2(e.dotProduct(y), e.dotProduct(x)));
    }
  }
  return nullptr;
}
}  // namespace

AcDbRegion::AcDbRegion() = default;
AcDbRegion::~AcDbRegion() = default;

// One curve of an unusable kind refuses the whole call before any region is made. Regions are
// appended before the status is looked at, so the caller may receive some along with an error. No
// faces at all is an error too.
Acad::ErrorStatus AcDbRegion::createFromCurves(const AcDbVoidPtrArray& curveSegments,
                                               AcDbVoidPtrArray& regions) {
  std::vector<CurvePiece> pieces;
  for (int i = 0; i < curveSegments.length(); ++i) {
    // The array holds untyped pointers, so each entry must really have been stored as an
    // AcRxObject.
    const auto* object = static_cast<AcRxObject*>(curveSegments[i]);
    const AcDbEntity* entity = AcDbEntity::cast(object);
    if (!entity || !piecesOf(entity, pieces)) return Acad::eInvalidInput;
  }
  std::vector<kvsolid::Body> faces;
  const Acad::ErrorStatus es = kvsolid::Body::facesFromCurves(pieces, faces);
  for (const kvsolid::Body& face : faces) {
    auto* region = new AcDbRegion;
    region->m_body = face;
    regions.append(region);
  }
  if (es != Acad::eOk) return es;
  return faces.empty() ? Acad::eInvalidInput : Acad::eOk;
}

// The result replaces this region's body. On success the other region is emptied but not deleted,
// and as setBody asserts write access, it must be open for write as well.
Acad::ErrorStatus AcDbRegion::booleanOper(AcDb::BoolOperType operation, AcDbRegion* otherRegion) {
  if (!otherRegion) return Acad::eInvalidInput;
  assertWriteEnabled();
  kvsolid::BoolOp op = kvsolid::BoolOp::kUnite;
  switch (operation) {
    case AcDb::kBoolUnite:
      op = kvsolid::BoolOp::kUnite;
      break;
    case AcDb::kBoolIntersect:
      op = kvsolid::BoolOp::kIntersect;
      break;
    case AcDb::kBoolSubtract:
      op = kvsolid::BoolOp::kSubtract;
      break;
    default:
      return Acad::eInvalidInput;
  }
  const Acad::ErrorStatus es = m_body.boolean(op, otherRegion->body());
  if (es == Acad::eOk) otherRegion->setBody(kvsolid::Body());
  return es;
}

Acad::ErrorStatus AcDbRegion::getArea(double& regionArea) const {
  assertReadEnabled();
  regionArea = m_body.area();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRegion::getPerimeter(double& perimeter) const {
  assertReadEnabled();
  perimeter = 0.0;
  for (const CurvePiece& piece : m_body.edgeCurves()) {
    if (piece.kind == CurvePiece::kSegment) {
      perimeter += piece.start.distanceTo(piece.end);
    } else if (piece.kind == CurvePiece::kCircle) {
      perimeter += 2 * M_PI * piece.radius;
    } else {
      // With x pointing at the start, the end's angle is itself the sweep, anticlockwise about the
      // piece's normal.
      const AcGeVector3d x = (piece.start - piece.center).normal();
      const AcGeVector3d y = piece.normal.normal().crossProduct(x);
      const AcGeVector3d e = piece.end - piece.center;
      double sweep = std::atan2(e.dotProduct(y), e.dotProduct(x));
      // atan2 gives at most half a turn either way. An end at -90 degrees means a sweep of 270, so
      // with radius 2 the arc adds 3 * pi, about 9.42. Equal ends count as a full turn.
      if (sweep <= 0) sweep += 2 * M_PI;
      perimeter += sweep * piece.radius;
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRegion::getPlane(AcGePlane& regionPlane, AcDb::Planarity& planarity) const {
  assertReadEnabled();
  AcGePoint3d origin;
  AcGeVector3d normal;
  const Acad::ErrorStatus es = m_body.plane(origin, normal);
  // On failure neither output is set.
  if (es != Acad::eOk) return es;
  regionPlane.set(origin, normal);
  planarity = AcDb::kPlanar;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbRegion::getNormal(AcGeVector3d& normal) const {
  assertReadEnabled();
  AcGePoint3d origin;
  return m_body.plane(origin, normal);
}

Adesk::Boolean AcDbRegion::isNull() const {
  assertReadEnabled();
  return m_body.isNull();
}

int AcDbRegion::numFaces() const {
  assertReadEnabled();
  return m_body.faceCount();
}

// Returns a reference to the member, so it shows later changes and must not outlive the region.
const kvsolid::Body& AcDbRegion::body() const {
  assertReadEnabled();
  return m_body;
}

void AcDbRegion::setBody(const kvsolid::Body& body) {
  assertWriteEnabled();
  m_body = body;
}

Acad::ErrorStatus AcDbRegion::subTransformBy(const AcGeMatrix3d& xform) {
  assertWriteEnabled();
  return m_body.transformBy(xform);
}

Acad::ErrorStatus AcDbRegion::subGetGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  return kvdb::bodyExtents(m_body, extents);
}

// Goes one level at a time: several faces become one region each, and only a region with a single
// face comes apart into lines, arcs and circles. A null body gives eNotApplicable and adds
// nothing.
Acad::ErrorStatus AcDbRegion::subExplode(AcDbVoidPtrArray& entitySet) const {
  assertReadEnabled();
  if (m_body.isNull()) return Acad::eNotApplicable;
  if (m_body.faceCount() > 1) {
    for (const kvsolid::Body& face : m_body.faces()) {
      auto* region = new AcDbRegion;
      // The new regions and curves take over this region's properties before they are handed out.
      region->setPropertiesFrom(this);
      region->m_body = face;
      entitySet.append(region);
    }
    return Acad::eOk;
  }
  for (const CurvePiece& piece : m_body.edgeCurves()) {
    AcDbEntity* curve = curveOf(piece);
    if (!curve) continue;
    curve->setPropertiesFrom(this);
    entitySet.append(curve);
  }
  return Acad::eOk;
}

KVDB_BODY_GEOMETRY(AcDbRegion)

KVDB_FILE_MODELER_GEOMETRY(AcDbRegion, kRegionTable)

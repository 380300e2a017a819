// Edges and vertices of a member picked by graphics marker: vector i of the current view is
// drawn under marker i + 1, is edge i and joins vertices i and i + 1.
#include "db/AcDbCircle.h"
#include "db/AcDbLine.h"
#include "object/KvObject.h"
#include "protocol/src/KvProtocolGeom.h"

// Translates between graphics markers and edge or vertex subentities, and builds a standalone
// entity for an edge. Markers count from 1 and subentity indices from 0, so each direction shifts
// by one: marker 3 gives edge 2, or vertices 2 and 3. The path array and the entity are allocated
// here and handed to the caller. Subentity types other than edge and vertex yield no paths, but
// still eOk.
Acad::ErrorStatus KvObject::subGetSubentPathsAtGsMarker(AcDb::SubentType type,
                                                        Adesk::GsMarker marker, const AcGePoint3d&,
                                                        const AcGeMatrix3d&, int& numPaths,
                                                        AcDbFullSubentPath*& paths, int,
                                                        AcDbObjectId*) const {
  assertReadEnabled();
  numPaths = 0;
  paths = nullptr;
  if (marker <= 0) return Acad::eInvalidInput;
  const AcDbObjectId id = objectId();
  if (type == AcDb::kEdgeSubentType) {
    paths = new AcDbFullSubentPath[1];
    paths[0] = AcDbFullSubentPath(id, AcDb::kEdgeSubentType, marker - 1);
    numPaths = 1;
  } else if (type == AcDb::kVertexSubentType) {
    paths = new AcDbFullSubentPath[2];
    paths[0] = AcDbFullSubentPath(id, AcDb::kVertexSubentType, marker - 1);
    paths[1] = AcDbFullSubentPath(id, AcDb::kVertexSubentType, marker);
    numPaths = 2;
  }
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& path,
                                                        AcArray<Adesk::GsMarker>& markers) const {
  assertReadEnabled();
  const AcDb::SubentType type = path.subentId().type();
  if (type != AcDb::kEdgeSubentType && type != AcDb::kVertexSubentType)
    return Acad::eInvalidSubentityType;
  // The same shift serves both types: edge 2 and vertex 2 each give marker 3, the vector that
  // starts at that vertex.
  markers.append(path.subentId().index() + 1);
  return Acad::eOk;
}

AcDbEntity* KvObject::subSubentPtr(const AcDbFullSubentPath& path) const {
  assertReadEnabled();
  if (path.subentId().type() != AcDb::kEdgeSubentType) return nullptr;
  const Adesk::GsMarker index = path.subentId().index();
  KvVector v;
  // The range is tested before the cast because a marker can be wider than an int, and a truncated
  // index could name another vector.
  if (index < 0 || index > 0x7FFFFFFF || !GetVector(static_cast<int>(index), v)) return nullptr;
  switch (v.type()) {
    case kKvAxisLine:
    case kKvHiddenEdge:
    case kKvVisibleEdge:
    case kKvHoleAxis:
      return new AcDbLine(v.startPoint(), v.endPoint());
    case kKvArc:
      // The sweep through the mid point, whichever way the arc runs.
      return kvprotocol::arcThrough(v.startPoint(), v.midPoint(), v.endPoint());
    case kKvCircle:
    case kKvHoleFace:
      // Half the clearance value is added to the radius: radius 5 with folga 1 gives a circle of
      // 5.5.
      return new AcDbCircle(v.centerPoint(), AcGeVector3d::kZAxis, v.radius() + v.folga() / 2.0);
    default:
      return nullptr;
  }
}

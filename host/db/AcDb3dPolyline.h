/*
 * Holds a 3D polyline as an ordered list of ids of separate vertex objects, so a vertex is reached
 * by opening its id and not through a stored array of points. Vertices given to a polyline outside
 * a database wait as pointers until it is first closed in one, and from then on the ids stand for
 * them. Points are in world coordinates, so there is no elevation, normal, width or bulge here as
 * in the 2D class.
 */
#pragma once
// POLYLINE (3D): a chain of AcDb3dPolylineVertex objects in world coordinates, owned as the
// 2D polyline owns its vertices, closed by a SEQEND.
#include <vector>

#include "db/AcDb2dPolyline.h"
#include "db/AcDb3dPolylineVertex.h"

namespace AcDb {
// The numbers differ from Poly2dType, so never cast between the two: 1 is a quadratic spline here
// but a curve fit there, and a cubic spline is 2 here but 3 there.
enum Poly3dType {
  k3dSimplePoly = 0,
  k3dQuadSplinePoly = 1,
  k3dCubicSplinePoly = 2,
};
}  // namespace AcDb

class KVDB_API AcDb3dPolyline : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDb3dPolyline);
  AcDb3dPolyline();
  AcDb3dPolyline(AcDb::Poly3dType type, const AcGePoint3dArray& vertices,
                 Adesk::Boolean closed = Adesk::kFalse);
  ~AcDb3dPolyline() override;

  AcDb::Poly3dType polyType() const;
  Acad::ErrorStatus setPolyType(AcDb::Poly3dType type);
  Acad::ErrorStatus convertToPolyType(AcDb::Poly3dType newVal);
  Acad::ErrorStatus makeClosed();
  Acad::ErrorStatus makeOpen();
  Acad::ErrorStatus setClosed(Adesk::Boolean closed);

  Acad::ErrorStatus appendVertex(AcDb3dPolylineVertex* vertex);
  Acad::ErrorStatus appendVertex(AcDbObjectId& outVertexId, AcDb3dPolylineVertex* vertex);
  Acad::ErrorStatus insertVertexAt(const AcDb3dPolylineVertex* indexVert,
                                   AcDb3dPolylineVertex* newVertex);
  Acad::ErrorStatus insertVertexAt(AcDbObjectId& newVertId, const AcDbObjectId& indexVertId,
                                   AcDb3dPolylineVertex* newVertex);
  // Const covers the polyline only: the vertex is an object of its own, opened in whatever mode is
  // asked.
  Acad::ErrorStatus openVertex(AcDb3dPolylineVertex*& vertex, AcDbObjectId vertId,
                               AcDb::OpenMode mode, bool openErased = false) const;
  Acad::ErrorStatus openSequenceEnd(AcDbSequenceEnd*& seqEnd, AcDb::OpenMode mode);
  AcDbObjectIterator* vertexIterator() const;

  Acad::ErrorStatus splineFit();
  Acad::ErrorStatus splineFit(AcDb::Poly3dType splineType, Adesk::Int16 splineSegs);
  Acad::ErrorStatus straighten();
  double length() const;
  const AcDbObjectIdArray& vertexIds() const;

  KVDB_CURVE_PROTOCOL();
  KVDB_ENTITY_PROTOCOL();

 protected:
  Acad::ErrorStatus subClose() override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

 private:
  friend struct Polyline3dFields;
  friend struct PolylineSequence;
  Acad::ErrorStatus addVertex(int index, AcDb3dPolylineVertex* vertex, AcDbObjectId* outId);

  AcDb::Poly3dType m_type = AcDb::k3dSimplePoly;
  bool m_closed = false;
  AcDbObjectIdArray m_vertexIds;
  // Plain pointers, which the vector does not delete by itself; owned here until the polyline
  // joins a database.
  std::vector<AcDbVertex*> m_pending;
  AcDbObjectId m_seqEnd;
  AcDbObjectIdArray m_erasedWith;  // vertices erased with the polyline, to bring back with it
};

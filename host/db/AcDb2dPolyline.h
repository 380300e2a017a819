#pragma once
// POLYLINE (2D): a chain of AcDb2dVertex objects it owns, closed by a SEQEND, in its ECS
// (elevation and normal). Vertices appended before the polyline is in a database join the
// database with it, when it is first closed there. Parameter i is vertex i of the curve
// (spline-fit vertices for a splined polyline, its frame otherwise).
#include <vector>

#include "db/AcDb2dVertex.h"
#include "db/AcDbObjectIterator.h"
#include "db/AcDbSequenceEnd.h"

namespace AcDb {
enum Poly2dType {
  k2dSimplePoly = 0,
  k2dFitCurvePoly = 1,
  k2dQuadSplinePoly = 2,
  k2dCubicSplinePoly = 3,
};
}  // namespace AcDb

class KVDB_API AcDb2dPolyline : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDb2dPolyline);
  AcDb2dPolyline();
  AcDb2dPolyline(AcDb::Poly2dType type, const AcGePoint3dArray& vertices, double elevation = 0,
                 Adesk::Boolean closed = Adesk::kFalse, double defStartWidth = 0,
                 double defEndWidth = 0, const AcGeDoubleArray* bulges = nullptr);
  ~AcDb2dPolyline() override;

  AcDb::Poly2dType polyType() const;
  Acad::ErrorStatus setPolyType(AcDb::Poly2dType type);
  // Spline types fit a B-spline through the frame (splineFit); simple straightens.
  Acad::ErrorStatus convertToPolyType(AcDb::Poly2dType newVal);
  Acad::ErrorStatus makeClosed();
  Acad::ErrorStatus makeOpen();
  Acad::ErrorStatus setClosed(Adesk::Boolean closed);
  double defaultStartWidth() const;
  Acad::ErrorStatus setDefaultStartWidth(double width);
  double defaultEndWidth() const;
  Acad::ErrorStatus setDefaultEndWidth(double width);
  double thickness() const;
  Acad::ErrorStatus setThickness(double thickness);
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  double elevation() const;
  Acad::ErrorStatus setElevation(double elevation);
  Adesk::Boolean isLinetypeGenerationOn() const;
  Acad::ErrorStatus setLinetypeGenerationOn();
  Acad::ErrorStatus setLinetypeGenerationOff();

  // The polyline takes the vertex; a database-resident polyline adds it to its database.
  Acad::ErrorStatus appendVertex(AcDb2dVertex* vertex);
  Acad::ErrorStatus appendVertex(AcDbObjectId& outVertexId, AcDb2dVertex* vertex);
  // Inserts after indexVertId (null: at the front).
  Acad::ErrorStatus insertVertexAt(const AcDb2dVertex* indexVert, AcDb2dVertex* newVertex);
  Acad::ErrorStatus insertVertexAt(AcDbObjectId& newVertId, const AcDbObjectId& indexVertId,
                                   AcDb2dVertex* newVertex);
  Acad::ErrorStatus openVertex(AcDb2dVertex*& vertex, AcDbObjectId vertId, AcDb::OpenMode mode,
                               bool openErased = false) const;
  Acad::ErrorStatus openSequenceEnd(AcDbSequenceEnd*& seqEnd, AcDb::OpenMode mode);
  // The caller deletes the iterator.
  AcDbObjectIterator* vertexIterator() const;
  Acad::ErrorStatus vertexPosition(const AcDb2dVertex& vert, AcGePoint3d& result) const;

  Acad::ErrorStatus splineFit();
  Acad::ErrorStatus splineFit(AcDb::Poly2dType splineType, Adesk::Int16 splineSegs);
  Acad::ErrorStatus curveFit();
  Acad::ErrorStatus straighten();
  double length() const;

  // The owned vertex ids in order, erased ones included (what the record files).
  const AcDbObjectIdArray& vertexIds() const;

  KVDB_CURVE_PROTOCOL();
  KVDB_ENTITY_PROTOCOL();

 protected:
  Acad::ErrorStatus subClose() override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

 private:
  friend struct Polyline2dFields;
  friend struct PolylineSequence;
  Acad::ErrorStatus addVertex(int index, AcDb2dVertex* vertex, AcDbObjectId* outId);

  AcDb::Poly2dType m_type = AcDb::k2dSimplePoly;
  bool m_closed = false;
  bool m_plinegen = false;
  double m_elevation = 0.0;
  double m_thickness = 0.0;
  double m_startWidth = 0.0;
  double m_endWidth = 0.0;
  AcGeVector3d m_normal{0, 0, 1};
  AcDbObjectIdArray m_vertexIds;
  std::vector<AcDbVertex*> m_pending;  // owned until the polyline joins a database
  AcDbObjectId m_seqEnd;
  AcDbObjectIdArray m_erasedWith;  // vertices erased with the polyline, to bring back with it
};

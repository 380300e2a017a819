#pragma once
// VERTEX of a 3D polyline: a point in world coordinates.
#include "db/AcDb2dVertex.h"

class KVDB_API AcDb3dPolylineVertex : public AcDbVertex {
 public:
  ACRX_DECLARE_MEMBERS(AcDb3dPolylineVertex);
  AcDb3dPolylineVertex();
  explicit AcDb3dPolylineVertex(const AcGePoint3d& position);
  ~AcDb3dPolylineVertex() override;

  AcDb::Vertex3dType vertexType() const;
  void setVertexType(AcDb::Vertex3dType type);
  AcGePoint3d position() const;
  Acad::ErrorStatus setPosition(const AcGePoint3d& position);
  // The DXF vertex flags: 32 always, with 8 spline fit or 16 spline frame control.
  Adesk::Int16 flags() const;

  KVDB_ENTITY_FILING();

 protected:
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;

 private:
  friend struct Vertex3dFields;
  AcGePoint3d m_position;
  AcDb::Vertex3dType m_type = AcDb::k3dSimpleVertex;
};

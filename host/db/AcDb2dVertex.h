#pragma once
// VERTEX: one point of a POLYLINE, owned by it. A 2D vertex keeps its position in the
// polyline's ECS (z is the polyline's elevation), its bulge and its widths.
#include "db/EntityProtocol.h"

class KVDB_API AcDbVertex : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbVertex);
  AcDbVertex();
  ~AcDbVertex() override;
};

namespace AcDb {
enum Vertex2dType {
  k2dVertex = 0,
  k2dSplineCtlVertex = 1,
  k2dSplineFitVertex = 2,
  k2dCurveFitVertex = 3,
};
enum Vertex3dType {
  k3dSimpleVertex = 0,
  k3dControlVertex = 1,
  k3dFitVertex = 2,
};
}  // namespace AcDb

class KVDB_API AcDb2dVertex : public AcDbVertex {
 public:
  ACRX_DECLARE_MEMBERS(AcDb2dVertex);
  AcDb2dVertex();
  AcDb2dVertex(const AcGePoint3d& position, double bulge = 0, double startWidth = 0,
               double endWidth = 0, double tangent = 0);
  ~AcDb2dVertex() override;

  AcDb::Vertex2dType vertexType() const;
  AcGePoint3d position() const;
  Acad::ErrorStatus setPosition(const AcGePoint3d& position);
  double startWidth() const;
  Acad::ErrorStatus setStartWidth(double width);
  double endWidth() const;
  Acad::ErrorStatus setEndWidth(double width);
  double bulge() const;
  Acad::ErrorStatus setBulge(double bulge);
  Adesk::Boolean isTangentUsed() const;
  Acad::ErrorStatus useTangent();
  Acad::ErrorStatus ignoreTangent();
  double tangent() const;
  Acad::ErrorStatus setTangent(double tangent);

  // The DXF vertex flags (8 spline fit, 16 spline frame control, 2 tangent used).
  Adesk::Int16 flags() const;
  void setVertexType(AcDb::Vertex2dType type);

  KVDB_ENTITY_FILING();

 protected:
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;

 private:
  friend struct Vertex2dFields;
  AcGePoint3d m_position;
  double m_bulge = 0.0;
  double m_startWidth = 0.0;
  double m_endWidth = 0.0;
  double m_tangent = 0.0;
  bool m_tangentUsed = false;
  AcDb::Vertex2dType m_type = AcDb::k2dVertex;
};

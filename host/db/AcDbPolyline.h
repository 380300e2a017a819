#pragma once
// LWPOLYLINE: a planar chain of vertices in its ECS (elevation and normal), each with a
// bulge (tan of a quarter of the segment's included angle, positive counter-clockwise) and
// start and end widths. Parameter i is vertex i; segment i runs from vertex i to i + 1 (to
// vertex 0 for the closing segment).
#include "db/EntityProtocol.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePoint2d.h"

class KVDB_API AcDbPolyline : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDbPolyline);
  enum SegType { kLine = 0, kArc = 1, kCoincident = 2, kPoint = 3, kEmpty = 4 };

  AcDbPolyline();
  explicit AcDbPolyline(unsigned int num_verts);
  ~AcDbPolyline() override;

  unsigned int numVerts() const;
  // index may be numVerts() (append); a negative width means 0.
  Acad::ErrorStatus addVertexAt(unsigned int index, const AcGePoint2d& pt, double bulge = 0.,
                                double startWidth = -1., double endWidth = -1.);
  Acad::ErrorStatus removeVertexAt(unsigned int index);
  // Keeps the first numVerts vertices when reuse, else empties the polyline.
  Acad::ErrorStatus reset(Adesk::Boolean reuse, unsigned int numVerts);

  Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint2d& pt) const;
  // The vertex in world coordinates.
  Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint3d& pt) const;
  Acad::ErrorStatus setPointAt(unsigned int index, const AcGePoint2d& pt);
  Acad::ErrorStatus getBulgeAt(unsigned int index, double& bulge) const;
  Acad::ErrorStatus setBulgeAt(unsigned int index, double bulge);
  Acad::ErrorStatus getStartWidthAt(unsigned int index, double& startWidth) const;
  Acad::ErrorStatus getEndWidthAt(unsigned int index, double& endWidth) const;
  Acad::ErrorStatus getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
  Acad::ErrorStatus setWidthsAt(unsigned int index, double startWidth, double endWidth);
  // eNotApplicable when the widths differ.
  Acad::ErrorStatus getConstantWidth(double& width) const;
  Acad::ErrorStatus setConstantWidth(double width);

  SegType segType(unsigned int index) const;
  Acad::ErrorStatus getLineSegAt(unsigned int index, AcGeLineSeg2d& ln) const;
  Acad::ErrorStatus getLineSegAt(unsigned int index, AcGeLineSeg3d& ln) const;
  Acad::ErrorStatus getArcSegAt(unsigned int index, AcGeCircArc2d& arc) const;
  Acad::ErrorStatus getArcSegAt(unsigned int index, AcGeCircArc3d& arc) const;
  Adesk::Boolean onSegAt(unsigned int index, const AcGePoint2d& pt2d, double& param) const;
  Adesk::Boolean isOnlyLines() const;

  void setClosed(Adesk::Boolean closed);
  Adesk::Boolean hasPlinegen() const;
  void setPlinegen(Adesk::Boolean plinegen);
  double elevation() const;
  void setElevation(double elevation);
  double thickness() const;
  Acad::ErrorStatus setThickness(double thickness);
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  double length() const;

  KVDB_CURVE_PROTOCOL();
  Acad::ErrorStatus getOffsetCurves(double offsetDist,
                                    AcDbVoidPtrArray& offsetCurves) const override;
  KVDB_ENTITY_PROTOCOL();

 private:
  friend struct PolylineFields;
  struct Vertex {
    AcGePoint2d point;
    double bulge = 0.0;
    double startWidth = 0.0;
    double endWidth = 0.0;
  };
  AcGePoint3d toWorld(const AcGePoint2d& pt) const;
  AcGePoint2d toPlane(const AcGePoint3d& pt) const;
  unsigned int segmentCount() const;

  std::vector<Vertex> m_vertices;
  bool m_closed = false;
  bool m_plinegen = false;
  double m_elevation = 0.0;
  double m_thickness = 0.0;
  AcGeVector3d m_normal{0, 0, 1};
  double m_readWidth = 0.0;  // the constant width of the list being read, for its vertices
};

#pragma once
// LEADER: a chain of vertices from the arrow head (the first vertex) to the annotation,
// drawn with a dimension style (null: the database's current one when appended), with an
// optional annotation object (an MTEXT, typically) it points to.
#include "db/EntityProtocol.h"

class KVDB_API AcDbLeader : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDbLeader);
  enum AnnoType { kMText = 0, kFcf = 1, kBlockRef = 2, kNoAnno = 3 };

  AcDbLeader();
  ~AcDbLeader() override;

  int numVertices() const;
  // Appends at the end (false when the point repeats the last vertex).
  Adesk::Boolean appendVertex(const AcGePoint3d& point);
  void removeLastVertex();
  AcGePoint3d firstVertex() const;
  AcGePoint3d lastVertex() const;
  AcGePoint3d vertexAt(int index) const;
  // False for an index outside 0 .. numVertices() - 1.
  Adesk::Boolean setVertexAt(int index, const AcGePoint3d& point);

  bool hasArrowHead() const;
  void enableArrowHead();
  void disableArrowHead();
  bool isSplined() const;
  void setToSplineLeader();
  void setToStraightLeader();
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);

  AcDbHardPointerId dimensionStyle() const;
  void setDimensionStyle(const AcDbHardPointerId& style);
  Acad::ErrorStatus attachAnnotation(const AcDbObjectId& annoId);
  Acad::ErrorStatus detachAnnotation();
  AcDbObjectId annotationObjId() const;
  AnnoType annoType() const;

  // The arrow head's length: DIMASZ times DIMSCALE (0 counting as 1) of the leader's style
  // (its leader child "<style>$7" where it has one) with the leader's own overrides. The head
  // is DIMLDRBLK's kind: closed filled a SOLID, any other an INSERT of its block.
  double arrowSize() const;

  void subSetDatabaseDefaults(AcDbDatabase* pDb) override;
  KVDB_CURVE_PROTOCOL();
  KVDB_ENTITY_PROTOCOL();

 private:
  friend struct LeaderFields;
  std::vector<AcGePoint3d> m_vertices;
  bool m_arrow = true;
  bool m_splined = false;
  AcGeVector3d m_normal{0, 0, 1};
  AcDbHardPointerId m_style;
  AcDbHardPointerId m_annotation;
  AnnoType m_annoType = kNoAnno;
};

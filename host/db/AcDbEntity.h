#pragma once
// Entities: the base class of everything drawn, with the common properties (layer,
// colour, linetype, linetype scale, visibility, line weight) and the geometric protocol a
// custom entity overrides through the sub* functions. Also AcDbExtents and sub-entity
// paths.
#include "db/AcCmColor.h"
#include "db/AcDbObject.h"
#include "ge/AcGeDoubleArray.h"
#include "ge/AcGeIntArray.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGePoint3dArray.h"
#include "ge/AcGeVector3d.h"

class AcDbBlockTableRecord;

using AcDbIntArray = AcArray<int>;

namespace AcDb {

enum Intersect { kOnBothOperands = 0, kExtendThis = 1, kExtendArg = 2, kExtendBoth = 3 };

enum Visibility { kVisible = 0, kInvisible = 1 };

enum Planarity { kNonPlanar = 0, kPlanar = 1, kLinear = 2 };

enum OsnapMode {
  kOsModeEnd = 1,
  kOsModeMid = 2,
  kOsModeCen = 3,
  kOsModeNode = 4,
  kOsModeQuad = 5,
  kOsModeIns = 7,
  kOsModePerp = 8,
  kOsModeTan = 9,
  kOsModeNear = 10,
  kOsModeApint = 11,
  kOsModePar = 12,
  kOsModeStart = 13,
};

enum SubentType {
  kNullSubentType = 0,
  kFaceSubentType = 1,
  kEdgeSubentType = 2,
  kVertexSubentType = 3,
  kMlineSubentCache = 4,
  kClassSubentType = 5,
  kAxisSubentType = 6,
};

// LineWeight comes with the drawing interfaces (gi/AcCmEntityColor.h).

}  // namespace AcDb

// An axis-aligned box. A new box is empty (min above max) until a point is added.
class KVDB_API AcDbExtents {
 public:
  AcDbExtents();
  AcDbExtents(const AcGePoint3d& min, const AcGePoint3d& max);

  AcGePoint3d minPoint() const { return m_min; }
  AcGePoint3d maxPoint() const { return m_max; }
  // Refused (eInvalidExtents) when min is above max on an axis.
  Acad::ErrorStatus set(const AcGePoint3d& min, const AcGePoint3d& max);
  void addPoint(const AcGePoint3d& pt);
  void addExt(const AcDbExtents& src);
  Acad::ErrorStatus addBlockExt(AcDbBlockTableRecord* pBTR);
  void expandBy(const AcGeVector3d& vec);
  // The box of the eight transformed corners.
  void transformBy(const AcGeMatrix3d& mat);
  bool isEmpty() const;

 private:
  AcGePoint3d m_min;
  AcGePoint3d m_max;
};

// A sub-entity of one entity: its type and index (graphics marker order).
class KVDB_API AcDbSubentId {
 public:
  AcDbSubentId() = default;
  AcDbSubentId(AcDb::SubentType type, Adesk::GsMarker index) : m_type(type), m_index(index) {}
  AcDb::SubentType type() const { return m_type; }
  void setType(AcDb::SubentType type) { m_type = type; }
  Adesk::GsMarker index() const { return m_index; }
  void setIndex(Adesk::GsMarker index) { m_index = index; }
  bool operator==(const AcDbSubentId& other) const = default;

 private:
  AcDb::SubentType m_type = AcDb::kNullSubentType;
  Adesk::GsMarker m_index = 0;
};

// A sub-entity reached from the outermost entity through nested block references.
class KVDB_API AcDbFullSubentPath {
 public:
  AcDbFullSubentPath() = default;
  AcDbFullSubentPath(AcDb::SubentType type, Adesk::GsMarker index) : m_subent(type, index) {}
  AcDbFullSubentPath(AcDbObjectId entId, AcDb::SubentType type, Adesk::GsMarker index);
  AcDbFullSubentPath(AcDbObjectId entId, AcDbSubentId subId);
  AcDbFullSubentPath(const AcDbObjectIdArray& objectIds, AcDbSubentId subId);

  void objectIds(AcDbObjectIdArray& objectIds) const { objectIds = m_ids; }
  AcDbObjectIdArray& objectIds() { return m_ids; }
  const AcDbObjectIdArray& objectIds() const { return m_ids; }
  const AcDbSubentId& subentId() const { return m_subent; }
  AcDbSubentId& subentId() { return m_subent; }
  bool operator==(const AcDbFullSubentPath& other) const;

 private:
  AcDbObjectIdArray m_ids;
  AcDbSubentId m_subent;
};

using AcDbFullSubentPathArray = AcArray<AcDbFullSubentPath>;

class KVDB_API AcDbEntity : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbEntity);

  AcDbEntity();
  ~AcDbEntity() override;

  // The owning block table record (the owner id).
  AcDbObjectId blockId() const;

  // Properties. Names and ids must exist in the entity's database (eKeyNotFound); an entity
  // outside a database keeps a layer name until it is appended (then resolved, or "0").
  AcCmColor color() const;
  virtual Acad::ErrorStatus setColor(const AcCmColor& color, Adesk::Boolean doSubents = true);
  Adesk::UInt16 colorIndex() const;
  virtual Acad::ErrorStatus setColorIndex(Adesk::UInt16 color, Adesk::Boolean doSubents = true);
  AcCmTransparency transparency() const;
  virtual Acad::ErrorStatus setTransparency(const AcCmTransparency& transparency,
                                            Adesk::Boolean doSubents = true);

  AcString layer() const;
  // The caller frees the text with acutDelString (delete[]).
  ACHAR* layerName() const;
  AcDbObjectId layerId() const;
  virtual Acad::ErrorStatus setLayer(const ACHAR* newVal, Adesk::Boolean doSubents = true,
                                     bool allowHiddenLayer = false);
  virtual Acad::ErrorStatus setLayer(AcDbObjectId newVal, Adesk::Boolean doSubents = true,
                                     bool allowHiddenLayer = false);

  AcString linetype() const;
  ACHAR* linetypeName() const;
  AcDbObjectId linetypeId() const;
  virtual Acad::ErrorStatus setLinetype(const ACHAR* newVal, Adesk::Boolean doSubents = true);
  virtual Acad::ErrorStatus setLinetype(AcDbObjectId newVal, Adesk::Boolean doSubents = true);

  double linetypeScale() const;
  virtual Acad::ErrorStatus setLinetypeScale(double newval, Adesk::Boolean doSubents = true);

  AcDb::Visibility visibility() const;
  virtual Acad::ErrorStatus setVisibility(AcDb::Visibility newVal, Adesk::Boolean doSubents = true);

  AcDb::LineWeight lineWeight() const;
  virtual Acad::ErrorStatus setLineWeight(AcDb::LineWeight newVal, Adesk::Boolean doSubents = true);

  // Layer, colour, linetype, linetype scale, visibility and line weight from the database's
  // current values (CLAYER, CECOLOR, CELTYPE, CELTSCALE, CELWEIGHT).
  void setDatabaseDefaults();
  void setDatabaseDefaults(AcDbDatabase* pDb);
  virtual void subSetDatabaseDefaults(AcDbDatabase* pDb);

  // Copies the common properties of another entity.
  Acad::ErrorStatus setPropertiesFrom(const AcDbEntity* pEntity, Adesk::Boolean doSubents = true);

  // The geometric protocol: each public function checks the open state and calls its sub*
  // function, which a custom entity overrides.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);
  Acad::ErrorStatus getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& pEnt) const;
  Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const;
  // The entity's own coordinate system as a matrix into the world; the identity unless the
  // class has a frame of its own.
  virtual void getEcs(AcGeMatrix3d& retVal) const;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const;
  Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                   const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                   const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                   AcDbIntArray& geomIds) const;
  Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                   const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                   const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                   AcDbIntArray& geomIds, const AcGeMatrix3d& insertionMat) const;
  Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                  AcDbIntArray& geomIds) const;
  Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset);
  Acad::ErrorStatus getStretchPoints(AcGePoint3dArray& stretchPoints) const;
  Acad::ErrorStatus moveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset);
  Acad::ErrorStatus intersectWith(const AcDbEntity* pEnt, AcDb::Intersect intType,
                                  AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker = 0,
                                  Adesk::GsMarker otherGsMarker = 0) const;
  Acad::ErrorStatus intersectWith(const AcDbEntity* pEnt, AcDb::Intersect intType,
                                  const AcGePlane& projPlane, AcGePoint3dArray& points,
                                  Adesk::GsMarker thisGsMarker = 0,
                                  Adesk::GsMarker otherGsMarker = 0) const;
  void list() const;
  Acad::ErrorStatus getSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                             const AcGePoint3d& pickPoint,
                                             const AcGeMatrix3d& viewXform, int& numPaths,
                                             AcDbFullSubentPath*& subentPaths, int numInserts = 0,
                                             AcDbObjectId* entAndInsertStack = nullptr) const;
  Acad::ErrorStatus getGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                             AcArray<Adesk::GsMarker>& gsMarkers) const;
  AcDbEntity* subentPtr(const AcDbFullSubentPath& id) const;
  Acad::ErrorStatus highlight(const AcDbFullSubentPath& subId = AcDbFullSubentPath(),
                              const Adesk::Boolean highlightAll = false) const;
  Acad::ErrorStatus unhighlight(const AcDbFullSubentPath& subId = AcDbFullSubentPath(),
                                const Adesk::Boolean highlightAll = false) const;
  // Whether highlight is on (the host keeps it as state, since nothing is shown).
  bool isHighlighted() const;
  // Marks the graphics changed; the editor redraws what is marked.
  void recordGraphicsModified(Adesk::Boolean setModified = true);
  // Asks for a redraw; the host only marks the graphics changed.
  Acad::ErrorStatus draw();

 protected:
  virtual Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform);
  virtual Acad::ErrorStatus subGetTransformedCopy(const AcGeMatrix3d& xform,
                                                  AcDbEntity*& pEnt) const;
  virtual Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const;
  virtual Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const;
  virtual Acad::ErrorStatus subGetOsnapPoints(
      AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark, const AcGePoint3d& pickPoint,
      const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
      AcDbIntArray& geomIds) const;
  virtual Acad::ErrorStatus subGetOsnapPoints(
      AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark, const AcGePoint3d& pickPoint,
      const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
      AcDbIntArray& geomIds, const AcGeMatrix3d& insertionMat) const;
  virtual Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                             AcDbIntArray& geomIds) const;
  virtual Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices,
                                                const AcGeVector3d& offset);
  virtual Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& stretchPoints) const;
  virtual Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices,
                                                   const AcGeVector3d& offset);
  virtual Acad::ErrorStatus subIntersectWith(const AcDbEntity* pEnt, AcDb::Intersect intType,
                                             AcGePoint3dArray& points,
                                             Adesk::GsMarker thisGsMarker = 0,
                                             Adesk::GsMarker otherGsMarker = 0) const;
  virtual Acad::ErrorStatus subIntersectWith(const AcDbEntity* pEnt, AcDb::Intersect intType,
                                             const AcGePlane& projPlane, AcGePoint3dArray& points,
                                             Adesk::GsMarker thisGsMarker = 0,
                                             Adesk::GsMarker otherGsMarker = 0) const;
  virtual void subList() const;
  virtual Acad::ErrorStatus subGetSubentPathsAtGsMarker(
      AcDb::SubentType type, Adesk::GsMarker gsMark, const AcGePoint3d& pickPoint,
      const AcGeMatrix3d& viewXform, int& numPaths, AcDbFullSubentPath*& subentPaths,
      int numInserts = 0, AcDbObjectId* entAndInsertStack = nullptr) const;
  virtual Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                        AcArray<Adesk::GsMarker>& gsMarkers) const;
  virtual AcDbEntity* subSubentPtr(const AcDbFullSubentPath& id) const;
  virtual Acad::ErrorStatus subHighlight(const AcDbFullSubentPath& subId,
                                         const Adesk::Boolean highlightAll) const;
  virtual Acad::ErrorStatus subUnhighlight(const AcDbFullSubentPath& subId,
                                           const Adesk::Boolean highlightAll) const;

  // Entities give their traits (colour, layer, linetype ...) to the drawing context.
  Adesk::UInt32 subSetAttributes(AcGiDrawableTraits* pTraits) override;
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* pWd) override;

 public:
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const override;
  // The object's checks, then a layer or linetype that is gone: set to "0" and ByLayer.
  Acad::ErrorStatus audit(AcDbAuditInfo* pAuditInfo) override;

 private:
  friend struct EntityAccess;
  AcCmColor m_color;
  AcDbHardPointerId m_layerId;
  // The names, for an entity outside a database and for messages about a record that is
  // gone: texts of one shared pool, as a drawing has few names and very many entities.
  const ACHAR* m_layerName = L"";
  AcDbHardPointerId m_linetypeId;
  const ACHAR* m_linetypeName = L"";
  double m_linetypeScale = 1.0;
  AcDb::Visibility m_visibility = AcDb::kVisible;
  AcDb::LineWeight m_lineWeight = AcDb::kLnWtByLayer;
  AcCmTransparency m_transparency;
  mutable bool m_highlighted = false;
};

// Curves: the base class of lines, arcs, polylines and custom curves. The default bodies
// answer eNotImplementedYet.
class KVDB_API AcDbCurve : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbCurve);
  ~AcDbCurve() override;

  virtual Adesk::Boolean isClosed() const;
  virtual Adesk::Boolean isPeriodic() const;
  virtual Adesk::Boolean isPlanar() const;
  virtual Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& type) const;
  virtual Acad::ErrorStatus getStartParam(double& param) const;
  virtual Acad::ErrorStatus getEndParam(double& param) const;
  virtual Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const;
  virtual Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const;
  virtual Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const;
  virtual Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const;
  virtual Acad::ErrorStatus getDistAtParam(double param, double& dist) const;
  virtual Acad::ErrorStatus getParamAtDist(double dist, double& param) const;
  virtual Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const;
  virtual Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const;
  virtual Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const;
  virtual Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const;
  virtual Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& secDeriv) const;
  virtual Acad::ErrorStatus getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& secDeriv) const;
  virtual Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint,
                                              AcGePoint3d& pointOnCurve,
                                              Adesk::Boolean extend = false) const;
  virtual Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint,
                                              const AcGeVector3d& direction,
                                              AcGePoint3d& pointOnCurve,
                                              Adesk::Boolean extend = false) const;
  virtual Acad::ErrorStatus getOffsetCurves(double offsetDist,
                                            AcDbVoidPtrArray& offsetCurves) const;
  virtual Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params,
                                           AcDbVoidPtrArray& curveSegments) const;
  virtual Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points,
                                           AcDbVoidPtrArray& curveSegments) const;
  virtual Acad::ErrorStatus extend(double newParam);
  virtual Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint);
  virtual Acad::ErrorStatus getArea(double& area) const;
  virtual Acad::ErrorStatus reverseCurve();

 protected:
  AcDbCurve();
};

#pragma once
// The symmetry axis of a structure drawn by halves: a base point on the axis, the axis
// direction, the size of its symbol, and the objects lying on the axis that completing the
// structure by mirroring must leave alone. Drawn as two arrows and a label.
#include "core/Export.h"
#include "db/AcDbEntity.h"
#include "db/AcDbObjectIdArray.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

#define KVSIMETRIA18_API KV_DLL_EXPORT

class KVSIMETRIA18_API KvSimetria : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(KvSimetria);

  static constexpr Adesk::Int16 kVersion = 1;

  KvSimetria();
  // A negative scale takes the working drawing's dimension scale; a scale of 0 then becomes
  // the current viewport's ratio.
  KvSimetria(AcGePoint3d base, double scale);
  ~KvSimetria() override;

  // A copy of the objects kept off the mirror.
  AcArray<AcDbObjectId> NotMirror() const;
  void appendMirror(AcDbObjectId id);
  void appendMirror(const AcArray<AcDbObjectId>& ids);

  // The eight points of the symbol: arms p0-p1 and p4-p5, heads p1 p2 p3 and p5 p6 p7.
  void CalculaPontos(AcGePoint3d* points) const;

  AcGePoint3d basePoint() const;
  AcGeVector3d axis() const;
  double scale() const;
  Adesk::Int16 version() const;

  Acad::ErrorStatus audit(AcDbAuditInfo* pAuditInfo) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus applyPartialUndo(AcDbDwgFiler* undoFiler, AcRxClass* classObj) override;
  Acad::ErrorStatus decomposeForSave(AcDb::AcDbDwgVersion ver, AcDbObject*& replaceObj,
                                     AcDbObjectId& replaceId,
                                     Adesk::Boolean& exchangeXData) override;
  Acad::ErrorStatus saveAs(AcGiWorldDraw* mode, AcDb::SaveType st) override;

 protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
  void subViewportDraw(AcGiViewportDraw* vd) override;
  Acad::ErrorStatus subClose() override;
  Acad::ErrorStatus subDeepClone(AcDbObject* pOwnerObject, AcDbObject*& pClonedObject,
                                 AcDbIdMapping& idMap, Adesk::Boolean isPrimary) const override;
  Acad::ErrorStatus subWblockClone(AcRxObject* pOwnerObject, AcDbObject*& pClonedObject,
                                   AcDbIdMapping& idMap, Adesk::Boolean isPrimary) const override;
  void subList() const override;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                      AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subGetTransformedCopy(const AcGeMatrix3d& xform,
                                          AcDbEntity*& pEnt) const override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices,
                                        const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus subGetSubentPathsAtGsMarker(
      AcDb::SubentType type, Adesk::GsMarker gsMark, const AcGePoint3d& pickPoint,
      const AcGeMatrix3d& viewXform, int& numPaths, AcDbFullSubentPath*& subentPaths,
      int numInserts = 0, AcDbObjectId* entAndInsertStack = nullptr) const override;
  AcDbEntity* subSubentPtr(const AcDbFullSubentPath& id) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* pEnt, AcDb::Intersect intType,
                                     AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker = 0,
                                     Adesk::GsMarker otherGsMarker = 0) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* pEnt, AcDb::Intersect intType,
                                     const AcGePlane& projPlane, AcGePoint3dArray& points,
                                     Adesk::GsMarker thisGsMarker = 0,
                                     Adesk::GsMarker otherGsMarker = 0) const override;

 private:
  AcGePoint3d m_base;
  double m_scale = 1.0;
  AcGeVector3d m_axis{0.0, 1.0, 0.0};
  Adesk::Int16 m_version = kVersion;
  AcArray<AcDbObjectId> m_naoEspelhar;
};

// 1 when the entity is a symmetry axis; 0 otherwise, also when it cannot be opened.
KVSIMETRIA18_API int IsKvSimetria(const ads_name ent);
// The number of symmetry axes in a selection set, or 1 or 0 for the name of one entity.
KVSIMETRIA18_API int TemSimetria(const ads_name ss);

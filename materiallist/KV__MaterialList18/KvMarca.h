#pragma once
// The piece mark: a lower symbol at the piece, a leader to the knee, a shoulder and an upper
// symbol framing the mark text, which also stands in the piece's row of a bill of materials.
// Its look comes from the mark format file CFGMARCAPOS.CFG.
#include "KV__MaterialList18/KvMaterialListExport.h"
#include "core/AcString.h"
#include "db/AcDbEntity.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"

class AcGiTextStyle;

class KV__MATERIALLIST18_API KvMarca : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(KvMarca);

  static constexpr Adesk::UInt16 kVersion = 1;

  KvMarca();
  // A new mark from the piece to the knee, in the format of the mark format file (its
  // defaults when the file cannot be used).
  KvMarca(AcGePoint3d& p1, AcGePoint3d& p2, const wchar_t* text);
  ~KvMarca() override;

  // Reads the mark format file; 1 when all eleven lines were there.
  int ReadConfigs();

  Acad::ErrorStatus AlturaTexto(double& value) const;
  Acad::ErrorStatus setAlturaTexto(double value);
  Acad::ErrorStatus FolgaSup(double& value) const;
  Acad::ErrorStatus setFolgaSup(double value);
  Acad::ErrorStatus Tickness(double& value) const;
  Acad::ErrorStatus setTickness(double value);
  Acad::ErrorStatus Escala(double& value) const;
  Acad::ErrorStatus setEscala(double value);
  Acad::ErrorStatus ColorInf(unsigned short& value) const;
  Acad::ErrorStatus setColorInf(unsigned short value);
  Acad::ErrorStatus ColorSup(unsigned short& value) const;
  Acad::ErrorStatus setColorSup(unsigned short value);
  Acad::ErrorStatus ColorText(unsigned short& value) const;
  Acad::ErrorStatus setColorText(unsigned short value);
  Acad::ErrorStatus GeomInf(unsigned short& value) const;
  Acad::ErrorStatus setGeomInf(unsigned short value);
  Acad::ErrorStatus GeomSup(unsigned short& value) const;
  Acad::ErrorStatus setGeomSup(unsigned short value);
  Acad::ErrorStatus Ptini(AcGePoint3d& value) const;
  Acad::ErrorStatus setPtini(AcGePoint3d value);
  Acad::ErrorStatus Ptfim(AcGePoint3d& value) const;
  Acad::ErrorStatus setPtfim(AcGePoint3d value);
  Acad::ErrorStatus Ptnext(AcGePoint3d& value) const;
  Acad::ErrorStatus setPtnext(AcGePoint3d value);
  Acad::ErrorStatus Pttext(AcGePoint3d& value) const;
  Acad::ErrorStatus setPttext(AcGePoint3d value);
  Acad::ErrorStatus Ptmax(AcGePoint3d& value) const;
  Acad::ErrorStatus setPtmax(AcGePoint3d value);
  Acad::ErrorStatus hpTextStyle(AcDbHardPointerId& value) const;
  Acad::ErrorStatus sethpTextStyle(AcDbHardPointerId value);
  // Copies into the caller's buffer, which must hold the whole text.
  Acad::ErrorStatus Text(wchar_t* buffer) const;
  // A null text leaves the text as it is.
  virtual Acad::ErrorStatus setText(const wchar_t* text);
  Acad::ErrorStatus TextStyleName(wchar_t* buffer) const;
  Acad::ErrorStatus setTextStyleName(const wchar_t* name);
  Acad::ErrorStatus ListaDeMaterial(AcDbSoftPointerId& value) const;
  // The list this mark belongs to; a null id unlinks it.
  virtual Acad::ErrorStatus setListaDeMaterial(const AcDbSoftPointerId& lista);

  // The rows read these without an open check.
  const wchar_t* text() const { return m_text.kwszPtr(); }
  AcDbObjectId listaDeMaterial() const { return m_lista; }

  // 1 when the leader is longer than the lower symbol: only then is the symbol drawn.
  int drawTick() const;

  void worldDrawBlocoInferior(AcGiWorldDraw* wd);
  void worldDrawLinha(AcGiWorldDraw* wd);
  void worldDrawBlocoSuperior(AcGiWorldDraw* wd);

  // What a draw derives from the fields: the shoulder end, the text position, the style.
  struct Figura {
    AcGePoint3d ptfim;
    AcGePoint3d pttext;
    AcDbObjectId estilo;          // the style record drawn with; null for the drawing's STANDARD
    bool estiloPeloNome = false;  // found by name (hpTextStyle was null)
    double n = 0.0;               // character width
    double r = 0.0;               // box size
    AcGeVector3d u, t;            // leader and text directions
  };
  Figura figura() const;

  // Pass-through overrides shared with the list entity.
  Acad::ErrorStatus audit(AcDbAuditInfo* pAuditInfo) override;
  resbuf* xData(const ACHAR* regappName = nullptr) const override;
  Acad::ErrorStatus setXData(const resbuf* xdata) override;
  Acad::ErrorStatus applyPartialUndo(AcDbDwgFiler* undoFiler, AcRxClass* classObj) override;
  void addPersistentReactor(AcDbObjectId objId) override;
  Acad::ErrorStatus removePersistentReactor(AcDbObjectId objId) override;
  void cancelled(const AcDbObject* dbObj) override;
  void copied(const AcDbObject* dbObj, const AcDbObject* newObj) override;
  void erased(const AcDbObject* dbObj, Adesk::Boolean erasing = true) override;
  void goodbye(const AcDbObject* dbObj) override;
  void openedForModify(const AcDbObject* dbObj) override;
  void modified(const AcDbObject* dbObj) override;
  void subObjModified(const AcDbObject* dbObj, const AcDbObject* subObj) override;
  void modifyUndone(const AcDbObject* dbObj) override;
  void modifiedXData(const AcDbObject* dbObj) override;
  void unappended(const AcDbObject* dbObj) override;
  void reappended(const AcDbObject* dbObj) override;
  void objectClosed(const AcDbObjectId objId) override;
  Acad::ErrorStatus decomposeForSave(AcDb::AcDbDwgVersion ver, AcDbObject*& replaceObj,
                                     AcDbObjectId& replaceId,
                                     Adesk::Boolean& exchangeXData) override;
  Acad::ErrorStatus saveAs(AcGiWorldDraw* mode, AcDb::SaveType st) override;
  Acad::ErrorStatus setColor(const AcCmColor& color, Adesk::Boolean doSubents = true) override;
  Acad::ErrorStatus setColorIndex(Adesk::UInt16 color, Adesk::Boolean doSubents = true) override;
  Acad::ErrorStatus setLinetype(AcDbObjectId newVal, Adesk::Boolean doSubents = true) override;
  Acad::ErrorStatus setLinetype(const ACHAR* newVal, Adesk::Boolean doSubents = true) override;
  Acad::ErrorStatus setLinetypeScale(double newval, Adesk::Boolean doSubents = true) override;
  Acad::ErrorStatus setLayer(const ACHAR* newVal, Adesk::Boolean doSubents = true,
                             bool allowHiddenLayer = false) override;
  Acad::ErrorStatus setLayer(AcDbObjectId newVal, Adesk::Boolean doSubents = true,
                             bool allowHiddenLayer = false) override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
  void subViewportDraw(AcGiViewportDraw* vd) override;
  Acad::ErrorStatus subOpen(AcDb::OpenMode mode) override;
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
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& stretchPoints) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices,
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
  Acad::ErrorStatus subHighlight(const AcDbFullSubentPath& subId,
                                 const Adesk::Boolean highlightAll) const override;
  Acad::ErrorStatus subUnhighlight(const AcDbFullSubentPath& subId,
                                   const Adesk::Boolean highlightAll) const override;

 private:
  // False when a value read is not a number, infinite or beyond 1e100.
  bool valuesUsable() const;
  void setDefaults();
  // Stores what a draw derives, while the mark is open for write (or not yet in a drawing).
  void guardaFigura();
  // The figure, with the style it is drawn in loaded into style.
  Figura figura(AcGiTextStyle& style) const;

  Adesk::UInt16 m_version = kVersion;
  double m_alturaTexto = 2.03;
  double m_folgaSup = 1.0;
  double m_tickness = 1.0;
  double m_escala = 1.0;
  Adesk::UInt16 m_colorInf = 0;
  Adesk::UInt16 m_colorSup = 0;
  Adesk::UInt16 m_colorText = 0;
  Adesk::UInt16 m_geomInf = 0;
  Adesk::UInt16 m_geomSup = 0;
  AcGePoint3d m_ptini, m_ptfim, m_ptnext, m_pttext, m_ptmax;
  AcString m_text;
  AcString m_textStyleName;
  AcDbHardPointerId m_hpTextStyle;
  AcDbSoftPointerId m_lista;
};

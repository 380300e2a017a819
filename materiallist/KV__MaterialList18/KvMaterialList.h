#pragma once
// A whole bill of materials as one drawing entity: its rows and assemblies, the table layout,
// the insertion point and the corners of the table last drawn. Row edits go to the entries
// with a partial undo record, so that undoing a row edit does not file the whole list.
#include "KV__MaterialList18/ConfigListaMat.h"
#include "KV__MaterialList18/KvMaterialListExport.h"
#include "KV__MaterialList18/ListEntry.h"
#include "db/AcDbEntity.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

#include <memory>

class AcGiTextStyle;

class KV__MATERIALLIST18_API KvMaterialList : public AcDbEntity {
 public:
  // What a drawing pass derives from the fields: the layout with widened columns and resolved
  // styles, the style ids, the cursor, the corners, the width and the LINHA counter.
  struct Tabela {
    ConfigListaMat config;
    AcDbObjectId estilos[4];
    AcGePoint3d pontoAtual, startPtLd, endPt, endPtLd;
    double largura = 0.0;
    Adesk::Int32 contadorLinhas = 0;
  };
  // Receives the primitives of a drawing pass.
  class Pintor {
   public:
    virtual ~Pintor() = default;
    virtual void linha(const AcGePoint3d& de, const AcGePoint3d& ate, Adesk::UInt16 cor) = 0;
    virtual void texto(const AcGePoint3d& em, const wchar_t* texto, const AcGiTextStyle& estilo,
                       const AcDbObjectId& estiloId, Adesk::UInt16 cor) = 0;
  };
  // Runs a drawing pass into pintor; no field changes. Cell texts are left out when arrastando.
  // Exploding, the rows come as the entries' own plain entities into explodir, and the
  // width and styles are those the last pass left.
  Tabela desenha(Pintor& pintor, bool arrastando, AcArray<void*>* explodir = nullptr) const;

  ACRX_DECLARE_MEMBERS(KvMaterialList);

  static constexpr Adesk::UInt16 kVersion = 2;
  // The layout of the first record version, filed as one block.
  static constexpr int kTamLayoutV1 = 1232;

  KvMaterialList();
  KvMaterialList(AcGePoint3d& insercao, ConfigListaMat& layout);
  ~KvMaterialList() override;

  Acad::ErrorStatus Config(ConfigListaMat& out);
  Acad::ErrorStatus setConfig(ConfigListaMat& layout);
  // Appends copies of every entry to out, clashing items included.
  Acad::ErrorStatus Entries(ListEntry& out);
  Acad::ErrorStatus setEntries(ListEntry& novas);
  Acad::ErrorStatus Escala(double& out);
  Acad::ErrorStatus setEscala(double value);
  Acad::ErrorStatus StartPt(AcGePoint3d& out);
  Acad::ErrorStatus StartPtLd(AcGePoint3d& out);
  Acad::ErrorStatus EndPt(AcGePoint3d& out);
  Acad::ErrorStatus EndPtLd(AcGePoint3d& out);

  int NumEntries();
  int GetTypeOfEntry(int entry);
  int GetConjuntoOnEntry(Conjunto& out, int entry);
  int GetConjuntoOnEntry(Conjunto& out, wchar_t* name);
  int GetLinhaOnEntry(Linha& out, int entry);
  int NumLinhas();
  int GetLineOfTable(int line, Linha& out, int flag);
  int GetEntryOfLine(int line, int& entry);
  int GetTypeOfLine(int line);
  int GetTypeOfLine(int line, Conjunto& out, int* pos);
  int FindMarca(AcDbObjectId& marca, int& line);

  int InsertLinhaAt(Linha& row, int pos);
  int InsertLinhaAt(Linha* row, int pos);
  int InsertConjuntoAt(Linha& header, int pos);
  int InsertConjuntoAt(wchar_t* name, int count, int pos);
  int InsertEmptyConjuntoAt(Conjunto& a, int pos);
  int AddLinhaAtConjunto(wchar_t* name, Linha& row, int pos);
  int UpdateLinhaAtConjunto(wchar_t* name, Linha& row, int pos);
  int UpdateLinhaOnEntry(Linha& row, int entry);
  int UpdateConjuntoOnEntry(Conjunto& a, int entry);
  int RemoveLinha(int line);
  int RemoveLinhaOnEntry(int entry);
  int RemoveConjunto(wchar_t* name);
  int RemoveConjunto(int entry);
  int InsertMarcaIdOnEntry(int entry, AcDbSoftPointerId& marca, int row);

  // Erases every mark the rows point to; a mark that cannot be opened is skipped and its
  // status returned once the others are done.
  Acad::ErrorStatus DeleteMarcas();
  // Unlinks marks from the rows, erasing none: single rows lose all; assembly rows keep those
  // in ids (manter 1) or those not in ids (manter 0); null ids unlinks all.
  Acad::ErrorStatus RemoveMarcas(const AcArray<AcDbObjectId>* ids, int manter);
  // A mark of the list was erased; the list goes with its last entry.
  Acad::ErrorStatus MarcaIsErased(AcDbObjectId& marca);
  void desvinculaMarcas(AcArray<AcDbObjectId>* removed, const AcArray<AcDbObjectId>* which);
  Acad::ErrorStatus AjustaMarcas(int, int);
  virtual Acad::ErrorStatus erase(int apagar);

  // Pass-through overrides shared with the mark entity.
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
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                      AcDbIntArray& geomIds) const override;
  void subViewportDraw(AcGiViewportDraw* vd) override;
  Acad::ErrorStatus subOpen(AcDb::OpenMode mode) override;
  Acad::ErrorStatus subDeepClone(AcDbObject* pOwnerObject, AcDbObject*& pClonedObject,
                                 AcDbIdMapping& idMap, Adesk::Boolean isPrimary) const override;
  Acad::ErrorStatus subWblockClone(AcRxObject* pOwnerObject, AcDbObject*& pClonedObject,
                                   AcDbIdMapping& idMap, Adesk::Boolean isPrimary) const override;
  void subList() const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subGetTransformedCopy(const AcGeMatrix3d& xform,
                                          AcDbEntity*& pEnt) const override;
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
  // Files the current entries into the undo record before they change; eNotApplicable
  // when undo is not recording.
  Acad::ErrorStatus manageEntriesPartialUndo();
  // After an append of that status: the undo record that takes the entry out again (the
  // last row of the assembly named, or the last entry for none).
  Acad::ErrorStatus appended(int status, const wchar_t* conjunto);
  void escalaDoLayout();
  // The first column of that kind; 0 when the layout has none.
  int GetItem(KvDescItem& out, int kind);
  // Converts the first record version's layout block.
  void layoutV1(const unsigned char* block);

  // Keeps what a pass derived: in the fields when open for write, else until the next open
  // for write.
  void guardaTabela(const Tabela& t) const;
  void aplicaTabela(const Tabela& t);

  ListEntry* m_entries = nullptr;
  mutable std::unique_ptr<Tabela> m_pendente;
  Adesk::Int32 m_contadorLinhas = 0;
  double m_escala = 1.0;
  AcGePoint3d m_startPt, m_startPtLd, m_endPt, m_endPtLd;
  ConfigListaMat m_config;
  AcDbHardPointerId m_idTextoCabecalho, m_idTextoRodape, m_idTextoConjuntos, m_idTextoLinhas;
  AcGePoint3d m_pontoAtual;
  double m_fatorLinha = 2.0;
  double m_largura = 0.0;
  AcGeVector3d m_eixoX{1, 0, 0};
  AcGeVector3d m_normal{0, 0, 1};
  AcGeVector3d m_dirDireita, m_dirCima, m_dirBaixo;
};

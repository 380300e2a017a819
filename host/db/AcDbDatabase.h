#pragma once
// The drawing database: objects by id and handle, the symbol tables and the named object
// dictionary, the header variables, database reactors, deep cloning, and the host's
// drawing file. Also the host application services (the working database).
#include <string>
#include <vector>

#include "db/AcCmColor.h"
#include "db/AcDbObject.h"
#include "ge/AcGePoint3d.h"

class AcDbBlockTable;
class AcDbLayerTable;
class AcDbLinetypeTable;
class AcDbTextStyleTable;
class AcDbDimStyleTable;
class AcDbDimStyleTableRecord;
class AcDbRegAppTable;
class AcDbUCSTable;
class AcDbViewTable;
class AcDbViewportTable;
class AcDbSymbolTable;
class AcDbDatabase;
class AcDbIdMapping;
class AcDbLayoutManager;

// Notifications about every object of one database.
class KVDB_API AcDbDatabaseReactor : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbDatabaseReactor);
  ~AcDbDatabaseReactor() override;

  virtual void objectAppended(const AcDbDatabase* dwg, const AcDbObject* dbObj);
  virtual void objectUnAppended(const AcDbDatabase* dwg, const AcDbObject* dbObj);
  virtual void objectReAppended(const AcDbDatabase* dwg, const AcDbObject* dbObj);
  virtual void objectOpenedForModify(const AcDbDatabase* dwg, const AcDbObject* dbObj);
  virtual void objectModified(const AcDbDatabase* dwg, const AcDbObject* dbObj);
  virtual void objectErased(const AcDbDatabase* dwg, const AcDbObject* dbObj,
                            Adesk::Boolean erased = true);
  virtual void headerSysVarWillChange(const AcDbDatabase* dwg, const ACHAR* name);
  virtual void headerSysVarChanged(const AcDbDatabase* dwg, const ACHAR* name,
                                   Adesk::Boolean bSuccess);
  virtual void goodbye(const AcDbDatabase* dwg);
};

class KVDB_API AcDbDatabase : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbDatabase);

  // With buildDefaultDrawing, the tables, model and paper space, layer "0", linetypes
  // "ByLayer", "ByBlock" and "Continuous", text style "Standard", dimension style
  // "Standard", application "ACAD" and the named object dictionary with the layout
  // dictionary; without it, an empty database for readDwgFile.
  explicit AcDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
  AcDbDatabase(const AcDbDatabase&) = delete;
  AcDbDatabase& operator=(const AcDbDatabase&) = delete;
  // Deletes every object; objects still open are reported (kvdb::protocolErrors).
  ~AcDbDatabase() override;

  // Adds a new object (not in any database) with the next handle; the database owns it
  // from then on, and it stays open for write as it was. The owner is left to the caller.
  Acad::ErrorStatus addAcDbObject(AcDbObject* pObj);
  Acad::ErrorStatus addAcDbObject(AcDbObjectId& objId, AcDbObject* pObj);

  // The id of a handle. Without createIfNotFound an unknown handle answers eUnknownHandle
  // and a null id, and nothing is created; with it, a stub that a later read fills.
  Acad::ErrorStatus getAcDbObjectId(AcDbObjectId& retId, bool createIfNotFound,
                                    const AcDbHandle& objHandle, Adesk::UInt32 xRefId = 0);

  AcDbHandle handseed() const;
  Acad::ErrorStatus setHandseed(const AcDbHandle& handle);

  // Tables and dictionaries.
  AcDbObjectId blockTableId() const;
  AcDbObjectId layerTableId() const;
  AcDbObjectId textStyleTableId() const;
  AcDbObjectId linetypeTableId() const;
  AcDbObjectId viewTableId() const;
  AcDbObjectId UCSTableId() const;
  AcDbObjectId viewportTableId() const;
  AcDbObjectId regAppTableId() const;
  AcDbObjectId dimStyleTableId() const;
  AcDbObjectId namedObjectsDictionaryId() const;
  AcDbObjectId layoutDictionaryId() const;
  Acad::ErrorStatus getBlockTable(AcDbBlockTable*& pTable, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getLayerTable(AcDbLayerTable*& pTable, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getTextStyleTable(AcDbTextStyleTable*& pTable,
                                      AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getLinetypeTable(AcDbLinetypeTable*& pTable,
                                     AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getViewTable(AcDbViewTable*& pTable, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getUCSTable(AcDbUCSTable*& pTable, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getViewportTable(AcDbViewportTable*& pTable,
                                     AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getRegAppTable(AcDbRegAppTable*& pTable, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getDimStyleTable(AcDbDimStyleTable*& pTable,
                                     AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getSymbolTable(AcDbBlockTable*& pTable, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getSymbolTable(AcDbLayerTable*& pTable, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getSymbolTable(AcDbTextStyleTable*& pTable,
                                   AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getSymbolTable(AcDbLinetypeTable*& pTable,
                                   AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getSymbolTable(AcDbViewTable*& pTable, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getSymbolTable(AcDbUCSTable*& pTable, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getSymbolTable(AcDbViewportTable*& pTable,
                                   AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getSymbolTable(AcDbRegAppTable*& pTable, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getSymbolTable(AcDbDimStyleTable*& pTable,
                                   AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getNamedObjectsDictionary(AcDbDictionary*& pDict,
                                              AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getLayoutDictionary(AcDbDictionary*& pDict,
                                        AcDb::OpenMode mode = AcDb::kForRead);

  // Where new entities go: model space, or paper space when TILEMODE is 0 and CVPORT is 1.
  AcDbObjectId currentSpaceId() const;
  AcDbObjectId modelSpaceId() const;
  // The block named *Paper_Space: the current paper layout's (db/AcDbLayout.h).
  AcDbObjectId paperSpaceId() const;

  // Header variables. Each has a typed accessor; all of them are also reachable by name
  // (kvdb::getHeaderVar), which is what the editor's system variables use.
  AcDbObjectId clayer() const;
  Acad::ErrorStatus setClayer(AcDbObjectId objId);
  AcDbObjectId celtype() const;
  Acad::ErrorStatus setCeltype(AcDbObjectId objId);
  AcCmColor cecolor() const;
  Acad::ErrorStatus setCecolor(const AcCmColor& color);
  double celtscale() const;
  Acad::ErrorStatus setCeltscale(double scale);
  AcDb::LineWeight celweight() const;
  Acad::ErrorStatus setCelweight(AcDb::LineWeight weight);
  AcDbObjectId textstyle() const;
  Acad::ErrorStatus setTextstyle(AcDbObjectId objId);
  AcDbObjectId dimstyle() const;
  Acad::ErrorStatus setDimstyle(AcDbObjectId objId);
  // The header's dimension values as a new record in no database (the caller deletes it),
  // and the values of a record (or of the style record an id names) taken into the header.
  Acad::ErrorStatus getDimstyleData(AcDbDimStyleTableRecord*& pRec) const;
  Acad::ErrorStatus setDimstyleData(AcDbDimStyleTableRecord* pRec);
  Acad::ErrorStatus setDimstyleData(AcDbObjectId objId);
  double textsize() const;
  Acad::ErrorStatus setTextsize(double size);
  double ltscale() const;
  Acad::ErrorStatus setLtscale(double scale);
  bool tilemode() const;
  Acad::ErrorStatus setTilemode(bool mode);
  Adesk::Int16 lunits() const;
  Acad::ErrorStatus setLunits(Adesk::Int16 units);
  Adesk::Int16 luprec() const;
  Acad::ErrorStatus setLuprec(Adesk::Int16 prec);
  Adesk::Int16 aunits() const;
  Acad::ErrorStatus setAunits(Adesk::Int16 units);
  Adesk::Int16 auprec() const;
  Acad::ErrorStatus setAuprec(Adesk::Int16 prec);
  double angbase() const;
  Acad::ErrorStatus setAngbase(double angle);
  bool angdir() const;
  Acad::ErrorStatus setAngdir(bool clockwise);
  Adesk::Int16 pdmode() const;
  Acad::ErrorStatus setPdmode(Adesk::Int16 mode);
  double pdsize() const;
  Acad::ErrorStatus setPdsize(double size);
  AcGePoint3d insbase() const;
  Acad::ErrorStatus setInsbase(const AcGePoint3d& base);
  AcGePoint3d extmin() const;
  AcGePoint3d extmax() const;
  Acad::ErrorStatus updateExt(bool doBestFit = false);
  // The header's dimension values: those of the current style as it was made current, with
  // the changes made since. A style record is not changed by them, nor a dimension drawn
  // with one; `setDimstyle` takes the new style's values into the header.
  double dimscale() const;
  Acad::ErrorStatus setDimscale(double value);
  double dimasz() const;
  Acad::ErrorStatus setDimasz(double value);
  double dimtxt() const;
  Acad::ErrorStatus setDimtxt(double value);
  double dimgap() const;
  Acad::ErrorStatus setDimgap(double value);
  AcCmColor dimclrt() const;
  Acad::ErrorStatus setDimclrt(const AcCmColor& value);
  AcDbObjectId dimtxsty() const;
  Acad::ErrorStatus setDimtxsty(AcDbObjectId value);
  int dimtdec() const;
  Acad::ErrorStatus setDimtdec(int value);
  int dimdec() const;
  Acad::ErrorStatus setDimdec(int value);
  // The UCS of model space.
  AcGePoint3d ucsorg() const;
  AcGeVector3d ucsxdir() const;
  AcGeVector3d ucsydir() const;
  Acad::ErrorStatus setUcs(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                           const AcGeVector3d& yAxis);

  // Reactors.
  void addReactor(AcDbDatabaseReactor* pReactor) const;
  void removeReactor(AcDbDatabaseReactor* pReactor) const;

  // Deep clone: copies the objects (and what they own) into the owner, which must be in
  // this database, recording every pair in idMap; references are translated at the end.
  Acad::ErrorStatus deepCloneObjects(AcDbObjectIdArray& objectIds, AcDbObjectId& owner,
                                     AcDbIdMapping& idMap, bool deferXlation = false);
  // Copies the objects into another database's owner (e.g. its model space), with the
  // tables records they refer to.
  Acad::ErrorStatus wblockCloneObjects(AcDbObjectIdArray& objectIds, AcDbObjectId& owner,
                                       AcDbIdMapping& idMap, AcDb::DuplicateRecordCloning drc,
                                       bool deferXlation = false);

  // Writes into a new database (given back in pOutputDb, the caller deletes it), copied
  // into its model space with the records and blocks they refer to: the entities given
  // (INSBASE the base point), the entities of a block (INSBASE its origin), or the whole
  // drawing: model space, the header values and the named objects other than the layouts.
  // Paper space entities are not part of the whole drawing; records nothing refers to are
  // left behind. eWrongDatabase, eNotAnEntity, eInvalidInput for what cannot be written.
  Acad::ErrorStatus wblock(AcDbDatabase*& pOutputDb, const AcDbObjectIdArray& outObjIds,
                           const AcGePoint3d& basePoint);
  Acad::ErrorStatus wblock(AcDbDatabase*& pOutputDb, AcDbObjectId blockId);
  Acad::ErrorStatus wblock(AcDbDatabase*& pOutputDb);

  // The host's drawing file (".kvd"). readDwgFile fills a database built without a default
  // drawing; on a missing, truncated or corrupted file it answers an error (eFileNotFound,
  // eDwgNotRecoverable ...) and the database keeps what it had.
  // Every save is told to the save notice (kvdb::setSaveNotice) before and after.
  Acad::ErrorStatus saveAs(const ACHAR* fileName);
  Acad::ErrorStatus readDwgFile(const ACHAR* fileName);
  Acad::ErrorStatus getFilename(const ACHAR*& pOutput) const;
  // The message of the last failed read or save, or the empty text. A read that kept
  // entities it could not read as the records they were (proxies) says so here, a line each.
  const ACHAR* lastFileError() const;

  // Audits every object that is not erased (each one's audit, opened for write when the
  // audit fixes errors, locked layers notwithstanding) and the database's own references:
  // header records that are gone, space blocks without a layout. Every error is reported in
  // the info. eOk when none was found, eFixedAllErrors when all were fixed, else
  // eLeftErrorsUnfixed; an object that cannot be opened now counts as an error left.
  Acad::ErrorStatus audit(AcDbAuditInfo* pInfo);

  // Undo.
  Adesk::Boolean undoRecording() const;
  void disableUndoRecording(Adesk::Boolean disable);

  // Kept for the platform's API: the number of objects held, erased or not.
  Adesk::Int32 approxNumObjects() const;

  // The host's own store of the database.
  struct Impl;

 private:
  friend struct DatabaseAccess;
  Acad::ErrorStatus writeDrawingFile(const ACHAR* fileName);
  Impl* m_impl;
};

// The host side of the application: the working database (the current document's).
class KVDB_API AcDbHostApplicationServices : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbHostApplicationServices);
  AcDbHostApplicationServices();
  ~AcDbHostApplicationServices() override;

  virtual AcDbDatabase* workingDatabase() const;
  virtual void setWorkingDatabase(AcDbDatabase* pDatabase);
  // The layouts of every database (db/AcDbLayout.h).
  virtual AcDbLayoutManager* layoutManager() const;
  // The folder for temporary files.
  virtual Acad::ErrorStatus getTempPath(Adesk::UInt32 bufferLength, ACHAR* buffer);

 private:
  AcDbDatabase* m_working = nullptr;
};

KVDB_API AcDbHostApplicationServices* acdbHostApplicationServices();
KVDB_API Acad::ErrorStatus acdbSetHostApplicationServices(AcDbHostApplicationServices* pServices);

// The platform's id-from-handle helper.
KVDB_API Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& objId, AcDbDatabase* pDb,
                                           const AcDbHandle& handle);

namespace kvdb {

// The file extension of the host's drawing file.
inline constexpr const ACHAR* kDrawingFileExtension = L".kvd";

// Header variables by name (case-blind), as result buffers of their RT type: RTSHORT,
// RTREAL, RT3DPOINT, and RTSTR for the ones that name a record (CLAYER, TEXTSTYLE,
// DIMSTYLE, CELTYPE, DIMTXSTY, and the arrow blocks DIMBLK, DIMBLK1, DIMBLK2, DIMLDRBLK),
// for DIMPOST and for HANDSEED. The DIM* ones are the header's, apart from any style record.
// eKeyNotFound for an unknown name (or a record name that does not
// exist); eInvalidInput for a value of the wrong type. The caller frees the text of an
// RTSTR.
KVDB_API Acad::ErrorStatus getHeaderVar(const AcDbDatabase* db, const ACHAR* name, resbuf& value);
KVDB_API Acad::ErrorStatus setHeaderVar(AcDbDatabase* db, const ACHAR* name, const resbuf& value);
KVDB_API std::vector<std::wstring> headerVarNames();

// Symbol table lookups without opening anything (for the host's own layers): the name of
// a record, or the empty text; a record of a table by name (case-blind), an erased one only
// with getErased and when no live record has the name.
KVDB_API AcString recordName(AcDbObjectId recordId);
KVDB_API AcDbObjectId findRecord(AcDbObjectId tableId, const ACHAR* name, bool getErased = false);

// Undo groups: the editor opens one at the start of a command and closes it at the end;
// every object changed, appended or erased in between is restored by undoLast. Groups of
// nothing are dropped.
KVDB_API void beginUndoGroup(AcDbDatabase* db);
KVDB_API void endUndoGroup(AcDbDatabase* db);
// eNotApplicable when there is nothing to undo.
KVDB_API Acad::ErrorStatus undoLast(AcDbDatabase* db);
KVDB_API int undoGroupCount(const AcDbDatabase* db);

// Told of each save of a database to a drawing file, whoever starts it: phase 0 before the
// file is written, 1 after it was, 2 when it failed. The editor passes these on to its
// reactors; null stops the notices.
enum class SavePhase { kBegin, kComplete, kAbort };
using SaveNotice = void (*)(AcDbDatabase* db, const ACHAR* fileName, SavePhase phase);
KVDB_API void setSaveNotice(SaveNotice notice);

}  // namespace kvdb

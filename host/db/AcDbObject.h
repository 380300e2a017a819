#pragma once
// Database objects: the base class of everything a database holds, with the open and close
// protocol, xdata, the extension dictionary, transient and persistent reactors, filing,
// copying and cloning. Also the free open functions (acdbOpenObject ...) and the object
// reactor interface.
#include <vector>

#include "db/db.h"
#include "gi/AcGi.h"
#include "ge/AcGeVoidPointerArray.h"
#include "rx/rx.h"

class AcDbDatabase;
class AcDbIdMapping;
class AcDbAuditInfo;
class AcDbObject;
class AcDbEntity;
class AcDbDictionary;
class AcGeMatrix3d;

using AcDbVoidPtrArray = AcArray<void*>;

namespace AcDb {

enum OpenMode { kForRead = 0, kForWrite = 1, kForNotify = 2 };

enum DuplicateRecordCloning {
  kDrcNotApplicable = 0,
  kDrcIgnore = 1,
  kDrcReplace = 2,
  kDrcXrefMangleName = 3,
  kDrcMangleName = 4,
  kDrcUnmangleName = 5,
};

enum DeepCloneType {
  kDcCopy = 0,
  kDcExplode = 1,
  kDcBlock = 2,
  kDcXrefBind = 3,
  kDcSymTableMerge = 4,
  kDcInsert = 6,
  kDcWblock = 7,
  kDcObjects = 8,
  kDcXrefInsert = 9,
  kDcInsertCopy = 10,
  kDcWblkObjects = 11,
};

enum SaveType {
  kR12Save = 0,
  kR13Save = 1,
  kR14Save = 2,
  k2000Save = 3,
  k2004Save = 4,
  k2007Save = 5,
  k2010Save = 6
};

}  // namespace AcDb

// Notifications about one object. Attach transiently with AcDbObject::addReactor, or make
// an AcDbObject derive from it and attach its id with addPersistentReactor: persistent
// notifications are delivered after the notifying object is closed, with the reactor
// object opened for notify.
class KVDB_API AcDbObjectReactor : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbObjectReactor);
  ~AcDbObjectReactor() override;

  virtual void cancelled(const AcDbObject* dbObj);
  virtual void copied(const AcDbObject* dbObj, const AcDbObject* newObj);
  virtual void erased(const AcDbObject* dbObj, Adesk::Boolean erasing = true);
  virtual void goodbye(const AcDbObject* dbObj);
  virtual void openedForModify(const AcDbObject* dbObj);
  virtual void modified(const AcDbObject* dbObj);
  virtual void subObjModified(const AcDbObject* dbObj, const AcDbObject* subObj);
  virtual void modifyUndone(const AcDbObject* dbObj);
  virtual void modifiedXData(const AcDbObject* dbObj);
  virtual void unappended(const AcDbObject* dbObj);
  virtual void reappended(const AcDbObject* dbObj);
  virtual void objectClosed(const AcDbObjectId objId);
};

class KVDB_API AcDbObject : public AcGiDrawable {
 public:
  ACRX_DECLARE_MEMBERS(AcDbObject);

  AcDbObject();
  AcDbObject(const AcDbObject&) = delete;
  AcDbObject& operator=(const AcDbObject&) = delete;
  ~AcDbObject() override;

  // Identity. Null id and database while the object is not in a database.
  AcDbObjectId objectId() const;
  AcDbObjectId ownerId() const;
  virtual Acad::ErrorStatus setOwnerId(AcDbObjectId objId);
  void getAcDbHandle(AcDbHandle& handle) const;
  AcDbHandle handle() const;
  AcDbDatabase* database() const;
  // The database the object will go to: its own, or the one set with setDatabaseDefaults.
  AcDbDatabase* intendedDatabase() const;
  Acad::ErrorStatus setIntendedDatabase(AcDbDatabase* db);

  // Extension dictionary: created in the object's database on request (the object must be
  // open for write and in a database), released only when empty.
  Acad::ErrorStatus createExtensionDictionary();
  AcDbObjectId extensionDictionary() const;
  Acad::ErrorStatus releaseExtensionDictionary();

  // Open state. A read open becomes a write open only when it is the only open
  // (eHadMultipleReaders otherwise); upgrading a write open answers eWasOpenForWrite.
  Acad::ErrorStatus upgradeOpen();
  Acad::ErrorStatus downgradeOpen();
  // A notify open becomes writable unless others read the object (eWasOpenForRead) or the
  // object is itself delivering notifications (eWasNotifying). A change made meanwhile makes
  // the last end of the notify open a write close: subClose runs, undo has recorded the
  // change, and reactors hear of it.
  Acad::ErrorStatus upgradeFromNotify(Adesk::Boolean& wasWritable);
  Acad::ErrorStatus downgradeToNotify(Adesk::Boolean wasWritable);

  // Ends one open. A write close delivers the modified notifications; closing an object
  // that is not in a database deletes nothing and answers eOk; closing what is not open
  // answers eNotOpenForRead. Cancel ends a write open and restores the state the object
  // had when it was opened (tables, blocks and dictionaries keep the entries added since).
  Acad::ErrorStatus close();
  Acad::ErrorStatus cancel();

  // Erases (true) or un-erases (false) the object; it needs a write open. eWasErased /
  // eWasNotErased when it is already in that state.
  Acad::ErrorStatus erase(Adesk::Boolean erasing = true);

  // Puts newObject in this object's place (same id, handle, owner): this object leaves the
  // database and the caller deletes it. Answers eObjectToBeDeleted on success.
  Acad::ErrorStatus handOverTo(AcDbObject* newObject, Adesk::Boolean keepXData = true,
                               Adesk::Boolean keepExtDict = true);
  Acad::ErrorStatus swapIdWith(AcDbObjectId otherId, Adesk::Boolean swapXdata = false,
                               Adesk::Boolean swapExtDict = false);

  virtual Acad::ErrorStatus audit(AcDbAuditInfo* pAuditInfo);

  // Filing: the In/Out pair files the base state and then calls the Fields function.
  Acad::ErrorStatus dwgIn(AcDbDwgFiler* pFiler);
  virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* pFiler);
  Acad::ErrorStatus dwgOut(AcDbDwgFiler* pFiler) const;
  virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* pFiler) const;
  Acad::ErrorStatus dxfIn(AcDbDxfFiler* pFiler);
  virtual Acad::ErrorStatus dxfInFields(AcDbDxfFiler* pFiler);
  Acad::ErrorStatus dxfOut(AcDbDxfFiler* pFiler, Adesk::Boolean allXdFlag = true,
                           unsigned char* regAppTable = nullptr) const;
  virtual Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* pFiler) const;

  virtual AcDb::DuplicateRecordCloning mergeStyle() const;

  // Extended data. xData gives a new list (freed by the caller with acutRelRb): all
  // applications for a null name, else the named one (null when it has none). setXData
  // replaces the data of each application in the list (1001 groups); an application with
  // no data after its 1001 group is removed. Applications must be registered in the
  // object's database (eRegappIdNotFound).
  virtual resbuf* xData(const ACHAR* regappName = nullptr) const;
  virtual Acad::ErrorStatus setXData(const resbuf* xdata);
  Acad::ErrorStatus xDataTransformBy(const AcGeMatrix3d& xform);

  // Open-state queries.
  Adesk::Boolean isEraseStatusToggled() const;
  Adesk::Boolean isErased() const;
  Adesk::Boolean isReadEnabled() const;
  Adesk::Boolean isWriteEnabled() const;
  Adesk::Boolean isNotifyEnabled() const;
  Adesk::Boolean isModified() const;
  Adesk::Boolean isModifiedXData() const;
  Adesk::Boolean isModifiedGraphics() const;
  Adesk::Boolean isNewObject() const;
  Adesk::Boolean isNotifying() const;
  Adesk::Boolean isUndoing() const;
  Adesk::Boolean isCancelling() const;
  Adesk::Boolean isReallyClosing() const;
  Adesk::Boolean isAProxy() const;

  // Every change starts with assertWriteEnabled: it checks the open (an object outside a
  // database is always writable), records the object's state for undo once per open when
  // autoUndo, and marks it modified when recordModified. A failed assertion is reported
  // through the host's protocol log (kvdb::protocolErrors) instead of aborting.
  void assertReadEnabled() const;
  void assertWriteEnabled(Adesk::Boolean autoUndo = true, Adesk::Boolean recordModified = true);
  void assertNotifyEnabled() const;

  // Undo.
  Adesk::Boolean isUndoRecordingDisabled() const;
  void disableUndoRecording(Adesk::Boolean disable);
  // The filer of the current undo record: a partial record written into it is replayed
  // through applyPartialUndo. Null when undo is not recording.
  AcDbDwgFiler* undoFiler();
  virtual Acad::ErrorStatus applyPartialUndo(AcDbDwgFiler* undoFiler, AcRxClass* classObj);

  // Reactors. reactors() lists transient reactor pointers and persistent reactor ids,
  // told apart by acdbIsPersistentReactor.
  void addReactor(AcDbObjectReactor* newObj) const;
  void removeReactor(AcDbObjectReactor* newObj) const;
  virtual void addPersistentReactor(AcDbObjectId objId);
  virtual Acad::ErrorStatus removePersistentReactor(AcDbObjectId objId);
  bool hasPersistentReactor(AcDbObjectId objId) const;
  const AcDbVoidPtrArray* reactors() const;

  // The object as a reactor to another object (persistent reactors).
  virtual void cancelled(const AcDbObject* dbObj);
  virtual void copied(const AcDbObject* dbObj, const AcDbObject* newObj);
  virtual void erased(const AcDbObject* dbObj, Adesk::Boolean erasing = true);
  virtual void goodbye(const AcDbObject* dbObj);
  virtual void openedForModify(const AcDbObject* dbObj);
  virtual void modified(const AcDbObject* dbObj);
  virtual void subObjModified(const AcDbObject* dbObj, const AcDbObject* subObj);
  virtual void modifyUndone(const AcDbObject* dbObj);
  virtual void modifiedXData(const AcDbObject* dbObj);
  virtual void unappended(const AcDbObject* dbObj);
  virtual void reappended(const AcDbObject* dbObj);
  virtual void objectClosed(const AcDbObjectId objId);

  // Copies. clone (AcRxObject) files this object through a copy filer into a new object of
  // the same class; deepClone and wblockClone copy it with its owned objects, recording
  // each pair in the id map.
  AcRxObject* clone() const override;
  Acad::ErrorStatus copyFrom(const AcRxObject* pSrc) override;
  Acad::ErrorStatus deepClone(AcDbObject* pOwnerObject, AcDbObject*& pClonedObject,
                              AcDbIdMapping& idMap, Adesk::Boolean isPrimary = true) const;
  Acad::ErrorStatus wblockClone(AcRxObject* pOwnerObject, AcDbObject*& pClonedObject,
                                AcDbIdMapping& idMap, Adesk::Boolean isPrimary = true) const;

  virtual Acad::ErrorStatus decomposeForSave(AcDb::AcDbDwgVersion ver, AcDbObject*& replaceObj,
                                             AcDbObjectId& replaceId,
                                             Adesk::Boolean& exchangeXData);
  virtual Acad::ErrorStatus saveAs(AcGiWorldDraw* mode, AcDb::SaveType st);

  // The drawable face of an object; entities draw, other objects draw nothing.
  Adesk::UInt32 setAttributes(AcGiDrawableTraits* pTraits) override;
  Adesk::Boolean worldDraw(AcGiWorldDraw* pWd) override;
  void viewportDraw(AcGiViewportDraw* pVd) override;
  Adesk::Boolean isPersistent() const override;
  AcDbObjectId id() const override;

 protected:
  virtual Acad::ErrorStatus subOpen(AcDb::OpenMode mode);
  virtual Acad::ErrorStatus subClose();
  virtual Acad::ErrorStatus subErase(Adesk::Boolean erasing);
  virtual Acad::ErrorStatus subCancel();
  virtual Acad::ErrorStatus subHandOverTo(AcDbObject* newObject);
  virtual Acad::ErrorStatus subSwapIdWith(AcDbObjectId otherId, Adesk::Boolean swapXdata = false,
                                          Adesk::Boolean swapExtDict = false);
  virtual Acad::ErrorStatus subDeepClone(AcDbObject* pOwnerObject, AcDbObject*& pClonedObject,
                                         AcDbIdMapping& idMap,
                                         Adesk::Boolean isPrimary = true) const;
  virtual Acad::ErrorStatus subWblockClone(AcRxObject* pOwnerObject, AcDbObject*& pClonedObject,
                                           AcDbIdMapping& idMap,
                                           Adesk::Boolean isPrimary = true) const;
  virtual Adesk::UInt32 subSetAttributes(AcGiDrawableTraits* pTraits);
  virtual Adesk::Boolean subWorldDraw(AcGiWorldDraw* pWd);
  virtual void subViewportDraw(AcGiViewportDraw* pVd);

 public:
  // The host's own state of the object (open state, owner, xdata, reactors).
  struct State;

 private:
  friend struct ObjectAccess;
  // The state is made in the object's own room (an object is one allocation, its state at
  // hand): the room is sized where the state is declared.
  static constexpr size_t kStateRoom = 96;
  alignas(8) unsigned char m_stateRoom[kStateRoom];
  State* m_state;
};

// Persistent reactors in AcDbObject::reactors(): entries that stand for an object id.
KVDB_API bool acdbIsPersistentReactor(void* pSomething);
KVDB_API AcDbObjectId acdbPersistentReactorObjectId(void* pSomething);

// Opening by id. An erased object opens only with openErased; an object of another class
// than asked answers eNotThatKindOfClass and stays closed.
KVDB_API Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& pObj, AcDbObjectId id,
                                              AcDb::OpenMode mode, bool openErasedObject = false);
KVDB_API Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& pEnt, AcDbObjectId id,
                                              AcDb::OpenMode mode, bool openErasedEntity = false);
KVDB_API Acad::ErrorStatus acdbOpenObject(AcDbObject*& pObj, AcDbObjectId id, AcDb::OpenMode mode,
                                          bool openErased, const AcRxClass* pClass);

template <class T>
inline Acad::ErrorStatus acdbOpenObject(T*& pObj, AcDbObjectId id,
                                        AcDb::OpenMode mode = AcDb::kForRead,
                                        bool openErased = false) {
  AcDbObject* object = nullptr;
  pObj = nullptr;
  const Acad::ErrorStatus es = acdbOpenObject(object, id, mode, openErased, T::desc());
  if (es == Acad::eOk) pObj = static_cast<T*>(object);
  return es;
}

namespace kvdb {

// An open that is still held: what kvdb::openObjects reports.
struct OpenObjectInfo {
  AcDbObjectId id;
  const ACHAR* className = L"";
  int readers = 0;
  bool writer = false;
  int notifiers = 0;
};

// Every object of every database that is open right now. The editor calls it at the end
// of each command; tests check it is empty after an operation.
KVDB_API std::vector<OpenObjectInfo> openObjects();

// Breaches of the open protocol (writing through a read open, ...), one line each since
// the last clear; the platform would stop in the debugger there.
KVDB_API std::vector<std::wstring> protocolErrors();
KVDB_API void clearProtocolErrors();

}  // namespace kvdb

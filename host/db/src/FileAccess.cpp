// The database's face for file formats kept outside the library (db/FileAccess.h).
#include "db/FileAccess.h"

#include "db/AcDbSymbolTable.h"
#include "src/DbInternal.h"

namespace kvdb {

// Looks straight at the stub, so no reader or writer is counted. A null id, an erased stub and a
// stub without an object all give null.
AcDbObject* residentObject(AcDbObjectId id) {
  ObjectStub* stub = id.stub();
  return stub && !stub->erased ? stub->object : nullptr;
}

// Sets the stub's open marks directly for as long as the hold lives. m_held and m_filing remember
// which marks this hold really changed, so that the destructor undoes those and no others. A null
// id gives a hold that does nothing.
FilingHold::FilingHold(AcDbObjectId id, bool write) : m_stub(id.stub()), m_write(write) {
  if (!m_stub) return;
  if (write) {
    // Inside an outer write hold writer is already true, so m_held becomes false and the outer
    // hold remains the one to clear it.
    m_held = !m_stub->writer;
    m_stub->writer = true;
    if (m_stub->object) {
      AcDbObject::State& st = ObjectAccess::state(m_stub->object);
      m_filing = !st.filing;
      st.filing = true;
    }
  } else {
    // A reader is added only when nobody has the object open in any way; otherwise the counts stay
    // as they are.
    m_held = !(m_stub->writer || m_stub->readers || m_stub->notifiers);
    if (m_held) ++m_stub->readers;
  }
}

FilingHold::~FilingHold() {
  if (!m_stub) return;
  if (m_write) {
    if (m_held) m_stub->writer = false;
    // The object is tested again because the stub may have lost it since the constructor ran.
    if (m_filing && m_stub->object) ObjectAccess::state(m_stub->object).filing = false;
  } else if (m_held) {
    --m_stub->readers;
  }
}

void forEachObject(const AcDbDatabase* db, const std::function<void(AcDbObjectId)>& visit) {
  if (!db) return;
  // The objects as they stand now: one the visit adds is not visited.
  std::vector<ObjectStub*> now;
  for (const auto& [handle, stub] : DatabaseAccess::impl(db).byHandle.ordered())
    if (stub->object && !stub->erased) now.push_back(stub);
  // Each stub is tested a second time, since an earlier visit may have erased or removed an object
  // gathered above.
  for (ObjectStub* stub : now)
    if (stub->object && !stub->erased) visit(AcDbObjectId(stub));
}

bool hasOpenObjects(const AcDbDatabase* db) {
  if (!db) return false;
  for (const ObjectStub& stub : DatabaseAccess::impl(db).stubs)
    if (stub.writer || stub.readers || stub.notifiers) return true;
  return false;
}

AcDbObjectIdArray persistentReactorIds(const AcDbObject* object) {
  return object ? ObjectAccess::state(object).persistent : AcDbObjectIdArray();
}

void DatabaseLoader::expectObjects(size_t count) {
  DatabaseAccess::impl(m_db).byHandle.reserve(count);
}

// With handle 0 the database picks the handle, and the object is closed again once added. With a
// given handle the object is tied to that handle's stub, and a second object for the same handle
// is refused with eDuplicateKey, left unbound.
Acad::ErrorStatus DatabaseLoader::bind(AcDbObject* object, std::uint64_t handle) {
  if (!object) return Acad::eNullObjectPointer;
  if (!handle) {
    const Acad::ErrorStatus es = m_db->addAcDbObject(object);
    if (es == Acad::eOk) object->close();
    return es;
  }
  AcDbObjectId id;
  // The true asks for a stub to be made if the handle has none. Ids handed out for this handle
  // before its object was read share that stub, so they lead to the object once it is bound.
  m_db->getAcDbObjectId(id, true, AcDbHandle(handle));
  ObjectStub* stub = id.stub();
  if (stub->object) return Acad::eDuplicateKey;
  ObjectAccess::bind(object, stub);
  ObjectAccess::state(object).isNew = false;
  return Acad::eOk;
}

// Puts another object behind the same stub, so ids already held now lead to the new one. Owner,
// extension dictionary and reactors are not carried over here.
void DatabaseLoader::replace(AcDbObject* old, AcDbObject* made) {
  ObjectStub* stub = old->objectId().stub();
  // Cut loose before the delete, so that the old object's destructor finds no stub or database to
  // reach through.
  ObjectAccess::state(old).stub = nullptr;
  ObjectAccess::state(old).intended = nullptr;
  delete old;
  stub->object = nullptr;
  ObjectAccess::bind(made, stub);
  ObjectAccess::state(made).isNew = false;
}

void DatabaseLoader::setOwner(AcDbObject* object, AcDbObjectId owner) {
  ObjectAccess::state(object).owner = owner;
}

void DatabaseLoader::setExtensionDictionary(AcDbObject* object, AcDbObjectId dictionary) {
  ObjectAccess::state(object).extDict = dictionary;
}

void DatabaseLoader::addPersistentReactor(AcDbObject* object, AcDbObjectId reactor) {
  AcDbObjectIdArray& list = ObjectAccess::state(object).persistent;
  // Null ids and repeats are dropped silently; the order of first arrival is kept.
  if (!reactor.isNull() && !list.contains(reactor)) list.append(reactor);
}

void DatabaseLoader::appendRecord(AcDbObjectId tableId, AcDbObjectId recordId) {
  attachRecord(tableId, recordId);
}
void DatabaseLoader::appendEntity(AcDbObjectId blockId, AcDbObjectId entityId) {
  attachEntity(blockId, entityId);
}

namespace {
// Returns a reference, so that slot and setSlot share this one mapping for reading and writing.
AcDbObjectId& slotOf(AcDbDatabase::Impl& d, DatabaseLoader::Slot which) {
  using S = DatabaseLoader::Slot;
  switch (which) {
    case S::kBlockTable:
      return d.blockTable;
    case S::kLayerTable:
      return d.layerTable;
    case S::kLinetypeTable:
      return d.linetypeTable;
    case S::kTextStyleTable:
      return d.textStyleTable;
    case S::kDimStyleTable:
      return d.dimStyleTable;
    case S::kRegAppTable:
      return d.regAppTable;
    case S::kUcsTable:
      return d.ucsTable;
    case S::kViewTable:
      return d.viewTable;
    case S::kViewportTable:
      return d.viewportTable;
    case S::kNamedObjects:
      return d.namedObjects;
    case S::kLayouts:
      return d.layouts;
    case S::kModelSpace:
      return d.modelSpace;
    case S::kPaperSpace:
      return d.paperSpace;
  }
  return d.blockTable;
}
}  // namespace

AcDbObjectId DatabaseLoader::slot(Slot which) const {
  return slotOf(DatabaseAccess::impl(m_db), which);
}
void DatabaseLoader::setSlot(Slot which, AcDbObjectId id) {
  slotOf(DatabaseAccess::impl(m_db), which) = id;
}

void DatabaseLoader::setExtents(const AcGePoint3d& min, const AcGePoint3d& max) {
  AcDbDatabase::Impl& d = DatabaseAccess::impl(m_db);
  d.var(L"extmin")->point = min;
  d.var(L"extmax")->point = max;
}

// Handles that were referred to but never got an object become erased. This belongs after the last
// bind, because a stub still waiting for its object looks just the same.
void DatabaseLoader::closeUnreadHandles() {
  for (ObjectStub& stub : DatabaseAccess::impl(m_db).stubs)
    if (!stub.object) stub.erased = true;
}

Acad::ErrorStatus swapContents(AcDbDatabase* target, AcDbDatabase* source) {
  if (!target || !source) return Acad::eNullObjectPointer;
  // Any open object on either side refuses the swap before anything has moved; readers and
  // notifiers count as well as writers.
  if (hasOpenObjects(target) || hasOpenObjects(source)) return Acad::eWasOpenForWrite;
  AcDbDatabase::Impl& a = DatabaseAccess::impl(target);
  AcDbDatabase::Impl& b = DatabaseAccess::impl(source);
  // Everything changes sides, then reactors and file name are swapped back, so those two stay with
  // the database they belonged to.
  std::swap(a, b);
  std::swap(a.reactors, b.reactors);
  std::swap(a.fileName, b.fileName);
  // The back pointers travelled with the contents and still name the other database, so self, each
  // stub and each resident object are pointed at their new home.
  for (AcDbDatabase* d : {target, source}) {
    AcDbDatabase::Impl& impl = DatabaseAccess::impl(d);
    impl.self = d;
    for (ObjectStub& stub : impl.stubs) {
      stub.database = d;
      if (stub.object) ObjectAccess::state(stub.object).intended = d;
    }
  }
  return Acad::eOk;
}

}  // namespace kvdb

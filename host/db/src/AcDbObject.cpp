/*
 * Keeps the shared life of database objects: opening and closing with reader, writer and notifier
 * counts, change notices, undo and cancel, filing, xdata and copying. The counts and the erased
 * flag sit in the object's stub, everything else in its State. A change runs from a write open
 * through assertWriteEnabled, which must come before the change because it saves the old state, to
 * close, which announces the change, or cancel, which puts the old state back. Transient reactors
 * are called during those steps, while persistent ones are queued and told at the end through
 * notify opens. The xdata chains are malloc-based resbuf lists copied whole.
 */
#include <algorithm>
#include <cwctype>
#include <mutex>
#include <new>
#include <string_view>
#include <unordered_set>

#include "db/AcDbDictionary.h"
#include "db/AcDbIdMapping.h"
#include "db/AcDbProxy.h"
#include "db/AcDbSymbolTable.h"
#include "src/DbInternal.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbObjectReactor, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbObject, AcGiDrawable)

namespace kvdb {

namespace {
// Returned by reference, so that recording and clearing act on the same list. A function-local
// static is built at first use, which lets other static initialisers report errors before this
// translation unit's globals exist.
std::vector<std::wstring>& protocolLog() {
  static std::vector<std::wstring> log;
  return log;
}
}  // namespace

namespace {
// Depths rather than flags, so that scopes can nest: two QuietReads give 2, the end of the inner
// one gives 1, and reads stay quiet until the outer one ends too.
int quietDepth = 0;
int lockIgnoreDepth = 0;
}  // namespace
IgnoreLayerLocks::IgnoreLayerLocks() { ++lockIgnoreDepth; }
IgnoreLayerLocks::~IgnoreLayerLocks() { --lockIgnoreDepth; }
bool IgnoreLayerLocks::active() { return lockIgnoreDepth > 0; }
QuietReads::QuietReads() { ++quietDepth; }
QuietReads::~QuietReads() { --quietDepth; }
bool QuietReads::active() { return quietDepth > 0; }

// A line reported under QuietReads is dropped, not kept for later.
void protocolError(const std::wstring& line) {
  if (!QuietReads::active()) protocolLog().push_back(line);
}
// Hands out a copy, so the caller's list survives clearProtocolErrors and later reports.
std::vector<std::wstring> protocolErrors() { return protocolLog(); }
void clearProtocolErrors() { protocolLog().clear(); }

// Null gives an empty string. The folding is towlower's and so follows the C locale, whereas
// sameName folds through foldLower1252; keys made here should be compared with keys made here.
std::wstring lower(const ACHAR* text) {
  std::wstring out;
  for (const ACHAR* p = text ? text : L""; *p; ++p)
    out.push_back(static_cast<ACHAR>(std::towlower(*p)));
  return out;
}

// Compares without regard to case, null counting as the empty name. Testing for the end after the
// difference is enough: for "ab" and "ABC" the third step compares 0 with 'c' and returns false,
// so neither pointer runs past its terminator.
bool sameName(const ACHAR* a, const ACHAR* b) {
  if (!a) a = L"";
  if (!b) b = L"";
  for (;; ++a, ++b) {
    const ACHAR ca = kvcore::foldLower1252(*a);
    if (ca != kvcore::foldLower1252(*b)) return false;
    if (ca == 0) return true;
  }
}

namespace {
// Looked up by view: a text already in the pool (nearly every one) costs no copy.
struct TextHash {
  using is_transparent = void;
  // Hashing a view, together with is_transparent here and equal_to<> in the set, is what lets find
  // take a wstring_view without building a wstring first. It must give the same hash as the stored
  // strings, which the standard guarantees for these two types.
  size_t operator()(std::wstring_view text) const { return std::hash<std::wstring_view>()(text); }
};
}  // namespace

// Returns one lasting pointer per distinct text. Set nodes do not move when the table rehashes and
// nothing is erased from the pool, so earlier pointers stay good as it grows. Callers must not
// free or change the text. Null and empty text share a literal and skip the lock.
const ACHAR* sharedText(const ACHAR* text) {
  if (!text || !*text) return L"";
  static std::mutex guard;
  static std::unordered_set<std::wstring, TextHash, std::equal_to<>> pool;
  const std::wstring_view key(text);
  const std::lock_guard<std::mutex> lock(guard);
  if (const auto it = pool.find(key); it != pool.end()) return it->c_str();
  return pool.emplace(key).first->c_str();
}

// The caller owns the result and must release it with delete[]. The count of n + 1 copies the
// terminator along with the text, and null gives an empty string.
ACHAR* newText(const ACHAR* text) {
  const size_t n = wcslen(text ? text : L"");
  ACHAR* out = new ACHAR[n + 1];
  wmemcpy(out, text ? text : L"", n + 1);
  return out;
}

// Deep copy: strings and binary chunks get buffers of their own, so either chain can be released
// without touching the other. The tail pointer holds the address of the link to fill next, which
// spares a special case for the first item.
resbuf* copyChain(const resbuf* chain) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
    resbuf* copy = acutNewRb(rb->restype);
    // If no item can be made, the copy ends here and holds the items before this one.
    if (!copy) break;
    const auto kind = kvcore::rbValueKind(rb->restype);
    if (kind == kvcore::RbValueKind::String) {
      // A new item may come with a string already in it, which would leak when the pointer is
      // replaced. The new buffer is from malloc to match the free used on these strings.
      if (copy->resval.rstring) free(copy->resval.rstring);
      const ACHAR* text = rb->resval.rstring ? rb->resval.rstring : L"";
      const size_t n = wcslen(text);
      copy->resval.rstring = static_cast<ACHAR*>(malloc((n + 1) * sizeof(ACHAR)));
      wmemcpy(copy->resval.rstring, text, n + 1);
    } else if (kind == kvcore::RbValueKind::Binary) {
      const auto size = rb->resval.rbinary.clen;
      copy->resval.rbinary.clen = size;
      copy->resval.rbinary.buf = size ? static_cast<char*>(malloc(size)) : nullptr;
      if (size) memcpy(copy->resval.rbinary.buf, rb->resval.rbinary.buf, size);
    } else {
      // Points and numbers have no buffers behind them, so copying the union is enough.
      copy->resval = rb->resval;
    }
    *tail = copy;
    tail = &copy->rbnext;
  }
  return head;
}

// Reports from each live database's short list of possibly open objects instead of walking its
// whole table. The list may hold stale entries, so it is pruned before it is read.
std::vector<OpenObjectInfo> openObjects() {
  std::vector<OpenObjectInfo> out;
  for (AcDbDatabase* db : liveDatabases()) {
    AcDbDatabase::Impl& d = DatabaseAccess::impl(db);
    d.pruneOpened();
    // A copy, so that sorting does not reorder the list the database itself keeps.
    std::vector<ObjectStub*> open = d.mayBeOpen;
    // In the order the objects were made, as a walk of the whole table gives them.
    std::sort(open.begin(), open.end(),
              [](const ObjectStub* a, const ObjectStub* b) { return a->handle < b->handle; });
    for (ObjectStub* stub : open)
      out.push_back({AcDbObjectId(stub), stub->object->isA() ? stub->object->isA()->name() : L"",
                     stub->readers, stub->writer, stub->notifiers});
#ifndef NDEBUG
    // Every way of opening an object must put it on the list: checked against the table.
    size_t held = 0;
    // Debug builds count the open objects the slow way. A difference means that some path raised a
    // count without calling noteOpened.
    for (const ObjectStub& stub : d.stubs)
      if (stub.object && (stub.readers > 0 || stub.writer || stub.notifiers > 0)) ++held;
    if (held != open.size())
      protocolError(L"an open object is missing from its database's list of opens");
#endif
  }
  return out;
}

}  // namespace kvdb

// ---------------------------------------------------------------------------------------
AcDbObjectReactor::~AcDbObjectReactor() = default;
// Empty defaults, so that a reactor overrides just the notices it wants.
void AcDbObjectReactor::cancelled(const AcDbObject*) {}
void AcDbObjectReactor::copied(const AcDbObject*, const AcDbObject*) {}
void AcDbObjectReactor::erased(const AcDbObject*, Adesk::Boolean) {}
void AcDbObjectReactor::goodbye(const AcDbObject*) {}
void AcDbObjectReactor::openedForModify(const AcDbObject*) {}
void AcDbObjectReactor::modified(const AcDbObject*) {}
void AcDbObjectReactor::subObjModified(const AcDbObject*, const AcDbObject*) {}
void AcDbObjectReactor::modifyUndone(const AcDbObject*) {}
void AcDbObjectReactor::modifiedXData(const AcDbObject*) {}
void AcDbObjectReactor::unappended(const AcDbObject*) {}
void AcDbObjectReactor::reappended(const AcDbObject*) {}
void AcDbObjectReactor::objectClosed(const AcDbObjectId) {}

// ---------------------------------------------------------------------------------------
void ObjectAccess::bind(AcDbObject* object, kvdb::ObjectStub* stub) {
  // Sets both directions of the link, object to stub and stub to object, but does not undo the
  // links either side had before. handOverTo clears the old object's stub itself, and swapIdWith
  // binds both objects anew.
  object->m_state->stub = stub;
  object->m_state->intended = stub->database;
  stub->object = object;
}

// With no persistent reactor there is nobody to tell, so nothing is stored and the optional extra
// part of the state is not made for it.
void ObjectAccess::queue(AcDbObject* object, kvdb::PendingNotice notice) {
  if (object->m_state->persistent.length() > 0) object->m_state->extra().pending.push_back(notice);
}

// Persistent reactors hear of the object after it is closed, each opened for notify.
void ObjectAccess::deliverPending(AcDbObject* object) {
  AcDbObject::State& st = *object->m_state;
  if (!st.more || st.more->pending.empty()) return;
  // Taken out before the loop, because a reactor may cause further notices on this object and they
  // must not disturb the vector being walked.
  const auto pending = std::move(st.more->pending);
  st.more->pending.clear();
  // Also a copy: a reactor may add or remove persistent reactors while it is being told.
  const AcDbObjectIdArray reactors = st.persistent;
  // While it speaks the object cannot be changed from a notification it causes (a ring of
  // reactors would otherwise close each other without end).
  const bool wasNotifying = st.notifying;
  // The former value is put back at the end instead of false, so a nested delivery does not end
  // the protection of the outer one.
  st.notifying = true;
  for (const kvdb::PendingNotice& notice : pending) {
    for (int i = 0; i < reactors.length(); ++i) {
      AcDbObject* reactor = nullptr;
      // A notify open succeeds even if the reactor is being read or written, and erased reactors
      // are included. One that cannot be opened, for instance because its object is gone, is
      // skipped and the rest still hear the notice.
      if (acdbOpenObject(reactor, reactors[i], AcDb::kForNotify, true, AcDbObject::desc()) !=
          Acad::eOk)
        continue;
      switch (notice.kind) {
        case kvdb::PendingNotice::kModified:
          reactor->modified(object);
          break;
        case kvdb::PendingNotice::kErased:
          reactor->erased(object, true);
          break;
        case kvdb::PendingNotice::kUnerased:
          reactor->erased(object, false);
          break;
        case kvdb::PendingNotice::kCancelled:
          reactor->cancelled(object);
          break;
        case kvdb::PendingNotice::kCopied:
          reactor->copied(object, notice.other);
          // The only notice that carries a second object: the source is this object, and the other
          // one comes from the notice itself.
          break;
        case kvdb::PendingNotice::kModifyUndone:
          reactor->modifyUndone(object);
          break;
        case kvdb::PendingNotice::kClosed:
          reactor->objectClosed(object->objectId());
          break;
      }
      // Ends only this notify open, whatever else holds the reactor.
      endNotify(reactor);
    }
  }
  st.notifying = wasNotifying;
}

// Ends one notify open. When the last one goes and changes made through upgradeFromNotify are
// still unannounced, the object is turned into a write open for a moment so that close sends the
// usual notices.
void ObjectAccess::endNotify(AcDbObject* object) {
  kvdb::ObjectStub* stub = object->m_state->stub;
  if (!stub || stub->notifiers == 0) return;
  --stub->notifiers;
  AcDbObject::State& st = *object->m_state;
  // Waits until nobody else has the object open. With two notifiers the first call leaves one and
  // returns here; the second goes on to announce.
  if (!st.notifyWrite || stub->notifiers > 0 || stub->readers > 0 || stub->writer) return;
  st.notifyWrite = false;
  // close picks its branch by this flag. With no notifiers left it takes the write branch, which
  // clears the flag again.
  stub->writer = true;
  object->close();
}

// Saves the whole object as it is now, so it has to run before the first change. Later calls
// within the same write open return early, otherwise cancel would restore a half-changed object.
void ObjectAccess::takeSnapshot(AcDbObject* object) {
  AcDbObject::State& st = *object->m_state;
  AcDbObject::State::More& more = st.extra();
  if (more.snapshot) return;
  more.snapshot = std::make_shared<kvdb::MemoryDwgFiler>(AcDb::kUndoFiler);
  object->dwgOut(more.snapshot.get());
  // Erasure is kept in the stub and not in the filed data, so it is saved separately.
  more.snapshotErased = st.stub && st.stub->erased;
  // Marks which partial steps came before the snapshot. Those are not undone by reading the
  // snapshot back; the later ones are.
  more.stepsBeforeSnapshot = more.openSteps.size();
}

// Takes back what the object filed through undoFiler during this write open, then withdraws those
// records from the open undo group. It runs after cancel has read the snapshot back.
void ObjectAccess::cancelOwnSteps(AcDbObject* object) {
  AcDbObject::State& st = *object->m_state;
  if (!st.more) return;
  const auto steps = st.more->openSteps;
  const auto snapshot = st.more->snapshot;
  // Taken back newest first, as undo would, while the object counts as undoing: its own
  // replay files nothing and takes no snapshot.
  st.undoing = true;
  // Suppose steps 0 and 1 were filed, then the snapshot taken, then step 2 filed. The snapshot
  // already removes step 2, so the count starts at 2 and replays steps 1 and 0. Without a snapshot
  // the replay starts from the newest step.
  for (size_t i = snapshot ? st.more->stepsBeforeSnapshot : steps.size(); i-- > 0;) {
    kvdb::MemoryDwgFiler* filer = steps[i].get();
    // The filer was last used for writing, so it must go back to its start, with its status
    // cleared, before it can be read.
    filer->rewind();
    filer->resetFilerStatus();
    object->applyPartialUndo(filer, kvdb::partialClass(object, filer));
  }
  st.undoing = false;
  // What was cancelled is no longer there to undo: the open's partial records go, and so does
  // the state it kept for the group, which holds those records' changes made before it.
  AcDbDatabase::Impl& db = DatabaseAccess::impl(st.stub->database);
  kvdb::UndoGroup* group = db.openGroup();
  if (!group) return;
  auto& records = group->records;
  // A state record is matched by its filer and not just by its stub: the group may hold a state
  // saved by an earlier write open of the same object, and that one still has to be undoable.
  const auto filed = [&](const kvdb::UndoRecord& r) {
    if (r.stub != st.stub) return false;
    if (r.kind == kvdb::UndoRecord::kState) return snapshot && r.filer == snapshot;
    return r.kind == kvdb::UndoRecord::kPartial &&
           std::find(steps.begin(), steps.end(), r.filer) != steps.end();
  };
  const auto kept = std::find_if(records.begin(), records.end(), [&](const kvdb::UndoRecord& r) {
    return r.kind == kvdb::UndoRecord::kState && filed(r);
  });
  // With its state record gone the object must count as unrecorded, or the next change in this
  // group would file no state. The search comes before remove_if, which shifts the records about.
  if (kept != records.end()) group->recorded.erase(st.stub);
  records.erase(std::remove_if(records.begin(), records.end(), filed), records.end());
}

// ---------------------------------------------------------------------------------------
AcDbObject::AcDbObject() : m_state(new (m_stateRoom) State) {
  // The State is built by placement new inside the object's own buffer, which saves an allocation
  // per object. If State grows, kStateRoom has to grow with it, and the destructor must be called
  // by hand.
  static_assert(sizeof(State) <= kStateRoom && alignof(State) <= 8, "the state outgrew its room");
}

AcDbObject::~AcDbObject() {
  // The derived destructors have already run here, so a reactor can use just the AcDbObject part
  // of the object.
  for (AcDbObjectReactor* r : m_state->transient()) r->goodbye(this);
  // After a hand-over or a swap a stub may belong to another object; the link is cleared only if
  // it still leads here.
  if (m_state->stub && m_state->stub->object == this) m_state->stub->object = nullptr;
  if (m_state->xdata) acutRelRb(m_state->xdata);
  // Placement new has no matching delete, so this call is what releases the members of State. It
  // comes last because the lines above still read them.
  m_state->~State();
}

AcDbObjectId AcDbObject::objectId() const { return AcDbObjectId(m_state->stub); }
AcDbObjectId AcDbObject::ownerId() const { return m_state->owner; }
Acad::ErrorStatus AcDbObject::setOwnerId(AcDbObjectId objId) {
  // The two false arguments mean that a change of owner takes no snapshot, files no undo state and
  // does not mark the object modified, so by itself it causes no modified notice at close.
  assertWriteEnabled(false, false);
  m_state->owner = objId;
  return Acad::eOk;
}
void AcDbObject::getAcDbHandle(AcDbHandle& handle) const { handle = this->handle(); }
AcDbHandle AcDbObject::handle() const {
  return m_state->stub ? m_state->stub->handle : AcDbHandle();
}
AcDbDatabase* AcDbObject::database() const {
  return m_state->stub ? m_state->stub->database : nullptr;
}
AcDbDatabase* AcDbObject::intendedDatabase() const {
  // The real database wins; the intended one matters just for an object not yet added to one.
  return database() ? database() : m_state->intended;
}
Acad::ErrorStatus AcDbObject::setIntendedDatabase(AcDbDatabase* db) {
  if (database()) return Acad::eAlreadyInDb;
  m_state->intended = db;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::createExtensionDictionary() {
  if (!database()) return Acad::eNoDatabase;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // An erased dictionary counts as none, so a new one can take its place.
  if (!m_state->extDict.isNull() && !m_state->extDict.isErased()) return Acad::eAlreadyInDb;
  auto* dict = new AcDbDictionary;
  AcDbObjectId id;
  if (const auto es = database()->addAcDbObject(id, dict); es != Acad::eOk) {
    // A failed add leaves the dictionary with this method, which has to delete it. After a
    // successful add the database holds it and it is open, hence the close further down.
    delete dict;
    return es;
  }
  dict->setOwnerId(objectId());
  dict->setTreatElementsAsHard(true);
  dict->close();
  // Comes before the assignment so that the snapshot holds the old id and cancel can bring it
  // back.
  assertWriteEnabled();
  m_state->extDict = id;
  return Acad::eOk;
}

AcDbObjectId AcDbObject::extensionDictionary() const {
  // An erased dictionary is hidden from callers, but its id stays in the state, so that
  // erase(false) can find it and bring it back together with the object.
  return m_state->extDict.isErased() ? AcDbObjectId() : m_state->extDict;
}

Acad::ErrorStatus AcDbObject::releaseExtensionDictionary() {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (m_state->extDict.isNull()) return Acad::eOk;
  AcDbDictionary* dict = nullptr;
  // Erased dictionaries are not accepted by this open, so releasing one reports the status of the
  // failed open.
  if (const auto es = acdbOpenObject(dict, m_state->extDict, AcDb::kForWrite); es != Acad::eOk)
    return es;
  // A dictionary with entries is left in place, since erasing it would take them along. It must be
  // closed on this path too.
  if (dict->numEntries() > 0) {
    dict->close();
    return Acad::eContainerNotEmpty;
  }
  dict->erase();
  dict->close();
  assertWriteEnabled();
  m_state->extDict = AcDbObjectId();
  return Acad::eOk;
}

// ---------------------------------------------------------------------------------------
// Opening.

namespace {

// Objects that are not entities have no layer and give false, as does an active IgnoreLayerLocks.
// The reads are quiet because neither the entity nor its layer need be open at this point.
bool onLockedLayer(const AcDbObject* object) {
  const AcDbEntity* ent = AcDbEntity::cast(object);
  if (!ent || kvdb::IgnoreLayerLocks::active()) return false;
  kvdb::QuietReads quiet;
  const auto* layer = AcDbLayerTableRecord::cast(kvdb::peek(ent->layerId()));
  return layer && layer->isLocked();
}

// Begins a new write session. close leaves the modified flags standing, so isModified still
// answers for the last session until this clears them. Resetting openedForModifySent allows that
// notice to go out once more.
void startWrite(AcDbObject* object) {
  AcDbObject::State& st = ObjectAccess::state(object);
  st.modified = st.xdataModified = st.graphicsModified = false;
  st.eraseToggled = false;
  st.openedForModifySent = false;
  st.dropSnapshot();
}

}  // namespace

Acad::ErrorStatus acdbOpenObject(AcDbObject*& pObj, AcDbObjectId id, AcDb::OpenMode mode,
                                 bool openErased, const AcRxClass* pClass) {
  // Cleared first, so that each failing return leaves the caller with null. The checks below come
  // before the counts are touched and need nothing undone.
  pObj = nullptr;
  if (id.isNull()) return Acad::eNullObjectId;
  kvdb::ObjectStub* stub = id.stub();
  if (!stub->database) return Acad::eNotInDatabase;
  AcDbObject* object = stub->object;
  if (!object) return Acad::eUnknownHandle;
  if (stub->erased && !openErased) return Acad::eWasErased;
  if (pClass && !object->isKindOf(pClass)) return Acad::eNotThatKindOfClass;
  switch (mode) {
    // Readers can share an object but not with a writer. With two readers, a third read succeeds,
    // a write gives eWasOpenForRead and a notify open succeeds.
    case AcDb::kForRead:
      if (stub->writer) return Acad::eWasOpenForWrite;
      ++stub->readers;
      break;
    case AcDb::kForWrite:
      if (stub->writer) return Acad::eWasOpenForWrite;
      if (stub->readers > 0) return Acad::eWasOpenForRead;
      if (stub->notifiers > 0) return Acad::eWasOpenForNotify;
      if (onLockedLayer(object)) return Acad::eOnLockedLayer;
      // Writing is exclusive: the tests above have ruled out another writer, readers and
      // notifiers.
      stub->writer = true;
      startWrite(object);
      break;
    case AcDb::kForNotify:
      // Allowed beside readers and a writer, so that reactors can be told while the object is in
      // use.
      ++stub->notifiers;
      break;
    default:
      return Acad::eInvalidInput;
  }
  // The hook runs with the count already raised, so the object sees itself as open and its own
  // assertions hold. If it refuses, exactly that count is taken back.
  if (const auto es = ObjectAccess::subOpen(object, mode); es != Acad::eOk) {
    if (mode == AcDb::kForRead)
      --stub->readers;
    else if (mode == AcDb::kForWrite)
      stub->writer = false;
    else
      --stub->notifiers;
    return es;
  }
  // Needed on each successful open: openObjects looks at this list and not at the whole table.
  DatabaseAccess::impl(stub->database).noteOpened(stub);
  pObj = object;
  return Acad::eOk;
}

Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& pObj, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased) {
  return acdbOpenObject(pObj, id, mode, openErased, nullptr);
}

Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& pEnt, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased) {
  pEnt = nullptr;
  AcDbObject* object = nullptr;
  // The class filter lets acdbOpenObject refuse other objects before anything is opened, which
  // also makes the static_cast below valid.
  const auto es = acdbOpenObject(object, id, mode, openErased, AcDbEntity::desc());
  if (es == Acad::eNotThatKindOfClass) return Acad::eNotAnEntity;
  if (es == Acad::eOk) pEnt = static_cast<AcDbEntity*>(object);
  return es;
}

Acad::ErrorStatus AcDbObject::upgradeOpen() {
  kvdb::ObjectStub* stub = m_state->stub;
  // An object outside a database has no stub and can be written freely, so it gets the same answer
  // as one already open for write.
  if (!stub || stub->writer) return Acad::eWasOpenForWrite;
  if (stub->readers == 0) return stub->notifiers ? Acad::eWasOpenForNotify : Acad::eNotOpenForRead;
  // The single reader must be the caller. With two, the other would see the object change under
  // it.
  if (stub->readers > 1) return Acad::eHadMultipleReaders;
  if (onLockedLayer(this)) return Acad::eOnLockedLayer;
  // The read open becomes the write open and is not kept beside it, so one close ends it.
  stub->readers = 0;
  stub->writer = true;
  startWrite(this);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::downgradeOpen() {
  kvdb::ObjectStub* stub = m_state->stub;
  if (!stub) return Acad::eOk;
  if (!stub->writer) return Acad::eWasNotOpenForWrite;
  // A write close without ending the open: the changes are announced now.
  if (const auto es = close(); es != Acad::eOk) return es;
  // The close above ended the write open; this starts a read open that needs a close of its own.
  // It is listed again for openObjects.
  ++stub->readers;
  if (stub->database) DatabaseAccess::impl(stub->database).noteOpened(stub);
  return Acad::eOk;
}

// wasWritable tells whether the object could be written before the call. The caller passes it on
// to downgradeToNotify, which then leaves a write open it did not start alone.
Acad::ErrorStatus AcDbObject::upgradeFromNotify(Adesk::Boolean& wasWritable) {
  kvdb::ObjectStub* stub = m_state->stub;
  wasWritable = !stub || stub->writer;
  if (wasWritable) return Acad::eOk;
  if (stub->notifiers == 0) return Acad::eNotOpenForRead;
  // Refused while the object is telling its persistent reactors something, so that a reactor
  // cannot change it and set off another round.
  if (m_state->notifying) return Acad::eWasNotifying;
  // Others reading it must not see it change under them.
  if (stub->readers > 0) return Acad::eWasOpenForRead;
  if (onLockedLayer(this)) return Acad::eOnLockedLayer;
  stub->writer = true;
  // If an earlier notify write is still waiting to be announced, its flags and snapshot must last:
  // startWrite would clear the modified flag and the waiting changes would go unannounced.
  if (!m_state->notifyWrite) startWrite(this);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::downgradeToNotify(Adesk::Boolean wasWritable) {
  kvdb::ObjectStub* stub = m_state->stub;
  if (!stub || wasWritable) return Acad::eOk;
  if (!stub->writer) return Acad::eWasNotOpenForWrite;
  // Nothing is announced here. The mark makes endNotify do it once the last notifier has gone.
  if (m_state->modified || m_state->xdataModified) m_state->notifyWrite = true;
  stub->writer = false;
  return Acad::eOk;
}

// One object can be open in several ways at once and close is not told which to end, so the order
// of the branches decides. With a writer and one notifier, outside a delivery, the write open ends
// and the notifier stays.
Acad::ErrorStatus AcDbObject::close() {
  kvdb::ObjectStub* stub = m_state->stub;
  if (!stub) return Acad::eOk;  // outside a database there is nothing to close
  // During a delivery, a close is taken to come from a reactor that has the object open for
  // notify, so that open ends first even if readers remain.
  if (stub->notifiers > 0 && (m_state->notifying || (!stub->writer && stub->readers == 0))) {
    ObjectAccess::endNotify(this);
    return Acad::eOk;
  }
  if (stub->writer) {
    m_state->reallyClosing = true;
    // The status is handed back at the end but does not stop the close: the writer is released and
    // the notices go out either way.
    const auto es = subClose();
    m_state->reallyClosing = false;
    // Released before the reactors are called, because acdbOpenObject refuses even a read while
    // the writer flag is set.
    stub->writer = false;
    const bool changed = m_state->modified || m_state->xdataModified;
    AcDbDatabase* db = stub->database;
    // A change of graphics alone drops what was drawn but is not announced as a modification.
    if (db && (changed || m_state->graphicsModified))
      DatabaseAccess::impl(db).forgetDrawn(stub, this);
    if (changed) {
      for (AcDbObjectReactor* r : m_state->transient()) r->modified(this);
      if (m_state->xdataModified)
        for (AcDbObjectReactor* r : m_state->transient()) r->modifiedXData(this);
      if (db)
        DatabaseAccess::impl(db).notify(
            [&](AcDbDatabaseReactor* r) { r->objectModified(db, this); });
      // Queued before kClosed, which gives persistent reactors the same order as transient ones.
      ObjectAccess::queue(this, {kvdb::PendingNotice::kModified});
    }
    for (AcDbObjectReactor* r : m_state->transient()) r->objectClosed(objectId());
    ObjectAccess::queue(this, {kvdb::PendingNotice::kClosed});
    // The session is accepted, so cancel no longer needs the snapshot. An undo record that shares
    // the filer keeps it alive.
    m_state->dropSnapshot();
    m_state->isNew = false;
    // Comes last, when the object's own bookkeeping is done, because the reactors run code that
    // may use the object again.
    ObjectAccess::deliverPending(this);
    return es;
  }
  if (stub->readers > 0) {
    --stub->readers;
    const auto es = subClose();
    // With three readers the first two closes leave the notices queued; the third brings the count
    // to 0 and delivers them.
    if (stub->readers == 0) ObjectAccess::deliverPending(this);
    return es;
  }
  if (stub->notifiers > 0) {
    ObjectAccess::endNotify(this);
    return Acad::eOk;
  }
  // Reached only if the stub has no writer, no readers and no notifiers, so there is one close too
  // many.
  kvdb::protocolError(L"close of an object that is not open");
  return Acad::eNotOpenForRead;
}

// Throws away the changes of a write open. For a read or notify open there is nothing to restore,
// and it is a plain close.
Acad::ErrorStatus AcDbObject::cancel() {
  kvdb::ObjectStub* stub = m_state->stub;
  if (!stub) return Acad::eOk;
  if (!stub->writer) return close();
  m_state->cancelling = true;
  subCancel();
  // The snapshot is missing if nothing was asserted for write, or if the object is a container or
  // files its own undo. Then cancelOwnSteps has to do the work.
  if (m_state->more && m_state->more->snapshot) {
    const auto snapshot = m_state->more->snapshot;
    snapshot->rewind();
    snapshot->resetFilerStatus();
    // The writer flag must still be set here, since reading the fields back asserts write access.
    // That assertion also marks the object modified, which is why the flags are cleared further
    // down.
    dwgIn(snapshot.get());
    stub->erased = m_state->more->snapshotErased;
  }
  // Must follow the snapshot: the steps it replays were filed before the snapshot was taken, so
  // they undo from that state backwards.
  ObjectAccess::cancelOwnSteps(this);
  if (stub->database) DatabaseAccess::impl(stub->database).forgetDrawn(stub, this);
  m_state->cancelling = false;
  m_state->modified = m_state->xdataModified = false;
  for (AcDbObjectReactor* r : m_state->transient()) r->cancelled(this);
  ObjectAccess::queue(this, {kvdb::PendingNotice::kCancelled});
  stub->writer = false;
  m_state->dropSnapshot();
  ObjectAccess::deliverPending(this);
  return Acad::eOk;
}

// Erasing sets a flag in the stub and keeps the object in memory, which is what makes erase(false)
// possible. Asking for the state the object already has is an error.
Acad::ErrorStatus AcDbObject::erase(Adesk::Boolean erasing) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  kvdb::ObjectStub* stub = m_state->stub;
  if (!stub) return Acad::eNotInDatabase;
  if (erasing && stub->erased) return Acad::eWasErased;
  if (!erasing && !stub->erased) return Acad::eWasNotErased;
  // The derived class can refuse here, before anything has changed or anybody has been told.
  if (const auto es = subErase(erasing); es != Acad::eOk) return es;
  // Must come before the flag is set, because the snapshot saves the old value of it.
  assertWriteEnabled();
  stub->erased = erasing;
  // Says whether the state differs from the start of this write open: erasing gives true, and
  // erasing then restoring within one open gives false again.
  m_state->eraseToggled = !m_state->eraseToggled;
  for (AcDbObjectReactor* r : m_state->transient()) r->erased(this, erasing);
  AcDbDatabase* db = stub->database;
  DatabaseAccess::impl(db).notify(
      [&](AcDbDatabaseReactor* r) { r->objectErased(db, this, erasing); });
  ObjectAccess::queue(this,
                      {erasing ? kvdb::PendingNotice::kErased : kvdb::PendingNotice::kUnerased});
  // What the object owns goes with it.
  if (!m_state->extDict.isNull()) {
    AcDbObject* dict = nullptr;
    // Erased objects are accepted so that a restore can reach the dictionary. If it cannot be
    // opened for write, the object's own erasure still stands.
    if (acdbOpenObject(dict, m_state->extDict, AcDb::kForWrite, true, nullptr) == Acad::eOk) {
      // Skips a dictionary already in the wanted state, which erase would refuse.
      if (dict->isErased() != erasing) dict->erase(erasing);
      dict->close();
    }
  }
  return Acad::eOk;
}

// Puts newObject in this object's place under the same id and handle. Success is reported as
// eObjectToBeDeleted, not eOk: the old object no longer belongs to a database and the caller has
// to delete it.
Acad::ErrorStatus AcDbObject::handOverTo(AcDbObject* newObject, Adesk::Boolean keepXData,
                                         Adesk::Boolean keepExtDict) {
  if (!newObject) return Acad::eNullObjectPointer;
  if (newObject->database()) return Acad::eAlreadyInDb;
  kvdb::ObjectStub* stub = m_state->stub;
  if (!stub) return Acad::eNotInDatabase;
  if (!stub->writer) return Acad::eNotOpenForWrite;
  // The derived class can still refuse here, before either object is altered.
  if (const auto es = subHandOverTo(newObject); es != Acad::eOk) return es;
  State& to = *newObject->m_state;
  to.owner = m_state->owner;
  if (keepXData) {
    if (to.xdata) acutRelRb(to.xdata);
    to.xdata = m_state->xdata;
    // The chain is moved and not copied. Clearing the pointer keeps the destructor from releasing
    // what the new object now owns.
    m_state->xdata = nullptr;
  }
  if (keepExtDict) {
    to.extDict = m_state->extDict;
    m_state->extDict = AcDbObjectId();
  }
  to.persistent = m_state->persistent;
  // Handle, erased flag and open counts live in the stub, so they pass to the new object without
  // being copied.
  ObjectAccess::bind(newObject, stub);
  kvdb::forgetRecordNames(newObject);
  newObject->m_state->isNew = false;
  m_state->stub = nullptr;
  newObject->m_state->modified = true;
  // The new object holds this one's write open; this one is now outside the database.
  return Acad::eObjectToBeDeleted;
}

// Exchanges the places of two objects in the same database. Both must be open for write, because
// both change.
Acad::ErrorStatus AcDbObject::swapIdWith(AcDbObjectId otherId, Adesk::Boolean swapXdata,
                                         Adesk::Boolean swapExtDict) {
  kvdb::ObjectStub* stub = m_state->stub;
  if (!stub || !stub->writer) return Acad::eNotOpenForWrite;
  kvdb::ObjectStub* other = otherId.stub();
  if (!other || other->database != stub->database || !other->object) return Acad::eInvalidInput;
  if (!other->writer) return Acad::eNotOpenForWrite;
  if (const auto es = subSwapIdWith(otherId, swapXdata, swapExtDict); es != Acad::eOk) return es;
  // Read before the binding below, which overwrites other->object.
  AcDbObject* that = other->object;
  State& a = *m_state;
  State& b = *that->m_state;
  std::swap(a.owner, b.owner);
  if (swapXdata) std::swap(a.xdata, b.xdata);
  if (swapExtDict) std::swap(a.extDict, b.extDict);
  // The flag belongs to the stub but should follow the object. If this object is live and the
  // other erased, the swap leaves this one live under its new id.
  std::swap(stub->erased, other->erased);
  ObjectAccess::bind(this, other);
  ObjectAccess::bind(that, stub);
  kvdb::forgetRecordNames(this);
  kvdb::forgetRecordNames(that);
  a.modified = b.modified = true;
  return Acad::eOk;
}

// What any object can get wrong: references to objects that are gone.
Acad::ErrorStatus AcDbObject::audit(AcDbAuditInfo* pAuditInfo) {
  if (!pAuditInfo) return Acad::eNullObjectPointer;
  assertReadEnabled();
  int found = 0, fixed = 0;
  State& st = *m_state;
  // An erased dictionary is left alone, as it may be restored. What is reported is an id that
  // dangles or that leads to something other than a dictionary.
  if (!st.extDict.isNull() && !st.extDict.isErased() &&
      (kvdb::isDangling(st.extDict) || !AcDbDictionary::cast(kvdb::peek(st.extDict)))) {
    ++found;
    // A true result asks for the repair. Otherwise the error counts as found but not fixed.
    if (kvdb::auditError(pAuditInfo, this, L"Extension dictionary", L"Invalid", L"Removed")) {
      assertWriteEnabled();
      st.extDict = AcDbObjectId();
      pAuditInfo->errorsFixed(1);
      ++fixed;
    }
  }
  for (int i = 0; i < st.persistent.length(); ++i) {
    if (!kvdb::isDangling(st.persistent[i])) continue;
    ++found;
    ACHAR handle[20] = L"";
    st.persistent[i].handle().getIntoAsciiBuffer(handle);
    const std::wstring value = std::wstring(L"Persistent reactor ") + handle;
    if (kvdb::auditError(pAuditInfo, this, value.c_str(), L"Invalid", L"Removed")) {
      assertWriteEnabled();
      // Stepping back makes up for the shift: with the bad entry at index 1 of three, the third
      // moves to index 1, i drops to 0 and the loop's ++i visits index 1 again.
      st.persistent.removeAt(i--);
      pAuditInfo->errorsFixed(1);
      ++fixed;
    }
  }
  return kvdb::auditResult(found, fixed);
}

// ---------------------------------------------------------------------------------------
// Filing. dwgOut files the xdata first, so that a reader that does not know the class (a
// proxy) still finds it.

Acad::ErrorStatus AcDbObject::dwgIn(AcDbDwgFiler* pFiler) {
  if (!pFiler) return Acad::eNullObjectPointer;
  // Read into a local first, so that a failure leaves the object's present xdata in place.
  resbuf* xdata = nullptr;
  if (const auto es = kvdb::readXData(pFiler, xdata); es != Acad::eOk) return es;
  if (m_state->xdata) acutRelRb(m_state->xdata);
  m_state->xdata = xdata;
  // A virtual call: derived classes read their own data there, in the order in which their
  // dwgOutFields wrote it.
  const auto es = dwgInFields(pFiler);
  return es != Acad::eOk ? es : pFiler->filerStatus();
}

Acad::ErrorStatus AcDbObject::dwgOut(AcDbDwgFiler* pFiler) const {
  if (!pFiler) return Acad::eNullObjectPointer;
  if (const auto es = kvdb::writeXData(pFiler, m_state->xdata); es != Acad::eOk) return es;
  const auto es = dwgOutFields(pFiler);
  return es != Acad::eOk ? es : pFiler->filerStatus();
}

Acad::ErrorStatus AcDbObject::dwgInFields(AcDbDwgFiler* pFiler) {
  // Marks the object modified but takes no snapshot and files no undo state.
  assertWriteEnabled(false, true);
  AcDbSoftPointerId owner;
  pFiler->readSoftPointerId(&owner);
  AcDbHardOwnershipId extDict;
  pFiler->readHardOwnershipId(&extDict);
  Adesk::Int32 count = 0;
  pFiler->readInt32(&count);
  // One test covers the three reads above, before the count is relied on.
  if (pFiler->filerStatus() != Acad::eOk) return pFiler->filerStatus();
  // Turns down a damaged count before the loop starts filling the array.
  if (count < 0 || count > 1000000) return Acad::eInvalidInput;
  AcDbObjectIdArray persistent;
  for (Adesk::Int32 i = 0; i < count; ++i) {
    AcDbSoftPointerId id;
    if (pFiler->readSoftPointerId(&id) != Acad::eOk) return pFiler->filerStatus();
    persistent.append(id);
  }
  // Assigned only after the whole list has been read, so a failed read does not leave half of the
  // old state and half of the new.
  m_state->owner = owner;
  m_state->extDict = extDict;
  m_state->persistent = persistent;
  return pFiler->filerStatus();
}

// The order of owner, extension dictionary, count and reactor ids must match dwgInFields, because
// the stream carries no labels. Undo snapshots and copies pass through here as well as saved
// drawings.
Acad::ErrorStatus AcDbObject::dwgOutFields(AcDbDwgFiler* pFiler) const {
  assertReadEnabled();
  pFiler->writeSoftPointerId(m_state->owner);
  pFiler->writeHardOwnershipId(m_state->extDict);
  pFiler->writeInt32(m_state->persistent.length());
  for (int i = 0; i < m_state->persistent.length(); ++i)
    pFiler->writeSoftPointerId(m_state->persistent[i]);
  return pFiler->filerStatus();
}

Acad::ErrorStatus AcDbObject::dxfIn(AcDbDxfFiler* pFiler) {
  if (!pFiler) return Acad::eNullObjectPointer;
  return dxfInFields(pFiler);
}

Acad::ErrorStatus AcDbObject::dxfOut(AcDbDxfFiler* pFiler, Adesk::Boolean, unsigned char*) const {
  if (!pFiler) return Acad::eNullObjectPointer;
  return dxfOutFields(pFiler);
}

Acad::ErrorStatus AcDbObject::dxfInFields(AcDbDxfFiler* pFiler) {
  assertWriteEnabled();
  // The owner and reactor groups are the whole-drawing reader's business; skip to the
  // first subclass marker.
  resbuf item;
  while (!pFiler->atEOF()) {
    if (pFiler->readItem(&item) != Acad::eOk) return pFiler->filerStatus();
    if (item.restype == AcDb::kDxfSubclass) {
      // The marker goes back so that the derived class's dxfInFields finds it as its first item.
      pFiler->pushBackItem();
      break;
    }
  }
  return pFiler->filerStatus();
}

Acad::ErrorStatus AcDbObject::dxfOutFields(AcDbDxfFiler* pFiler) const {
  assertReadEnabled();
  if (!m_state->owner.isNull()) pFiler->writeObjectId(AcDb::kDxfSoftPointerId, m_state->owner);
  return pFiler->filerStatus();
}

AcDb::DuplicateRecordCloning AcDbObject::mergeStyle() const { return AcDb::kDrcIgnore; }

// ---------------------------------------------------------------------------------------
// Xdata.

namespace {

// The app groups of a chain: the 1001 item and the items up to the next 1001.
struct AppGroup {
  // Both ends are inclusive and point into the chain, which keeps ownership of them. If head
  // equals last, the group is a bare application name.
  const resbuf* head;
  const resbuf* last;
};

// For the codes 1001, 1000, 1040, 1001 this gives two groups: the first three items, then the last
// one alone. Items before the first 1001 belong to no application and are left out.
std::vector<AppGroup> appGroups(const resbuf* chain) {
  std::vector<AppGroup> groups;
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
    if (rb->restype == AcDb::kDxfRegAppName)
      groups.push_back({rb, rb});
    else if (!groups.empty())
      groups.back().last = rb;
  }
  return groups;
}

// Copies from first to last inclusive; last must be reachable from first. The source links are
// changed for a moment and put back, so nothing else may walk the source chain during the call.
resbuf* copyRange(const resbuf* first, const resbuf* last) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (const resbuf* rb = first;; rb = rb->rbnext) {
    resbuf* saveNext = rb->rbnext;
    // copyChain runs to the end of a chain, so the item is cut off from its successors to have it
    // copied alone.
    const_cast<resbuf*>(rb)->rbnext = nullptr;
    *tail = kvdb::copyChain(rb);
    const_cast<resbuf*>(rb)->rbnext = saveNext;
    while (*tail) tail = &(*tail)->rbnext;
    // Tested after the copy, so a range of one item still yields that item.
    if (rb == last) break;
  }
  return head;
}

// Bytes the platform counts against the 16 KB limit, near enough.
size_t xdataSize(const resbuf* chain) {
  // A name "APP" counts 3 + 3 = 6, a point 25 and a real 9, so these three together make 40.
  // Strings are counted in characters, not in bytes of memory.
  size_t size = 0;
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
    switch (kvcore::rbValueKind(rb->restype)) {
      case kvcore::RbValueKind::String:
        size += 3 + (rb->resval.rstring ? wcslen(rb->resval.rstring) : 0);
        break;
      case kvcore::RbValueKind::Binary:
        size += 3 + rb->resval.rbinary.clen;
        break;
      case kvcore::RbValueKind::Point:
        size += 25;
        break;
      case kvcore::RbValueKind::Real:
        size += 9;
        break;
      case kvcore::RbValueKind::Long:
        size += 5;
        break;
      default:
        size += 3;
        break;
    }
  }
  return size;
}

bool validXdataCode(int code) {
  // Both setXData and readXData go by this list, so a code added here is accepted from callers as
  // well as from filed data.
  return code == 1000 || code == 1001 || code == 1002 || code == 1003 || code == 1004 ||
         code == 1005 || (code >= 1010 && code <= 1013) || (code >= 1040 && code <= 1042) ||
         code == 1070 || code == 1071;
}

}  // namespace

// The result is a copy that the caller must release with acutRelRb. Null, an empty name or "*"
// asks for the data of all applications; null comes back if there is none.
resbuf* AcDbObject::xData(const ACHAR* regappName) const {
  assertReadEnabled();
  if (!m_state->xdata) return nullptr;
  if (!regappName || !*regappName || wcscmp(regappName, L"*") == 0)
    return kvdb::copyChain(m_state->xdata);
  for (const AppGroup& g : appGroups(m_state->xdata))
    if (kvdb::sameName(g.head->resval.rstring, regappName)) return copyRange(g.head, g.last);
  return nullptr;
}

// Works in three stages: check the whole list, build the merged chain beside the old one, then
// replace the old one. An error return therefore leaves the object's xdata as it was. A null list
// removes nothing.
Acad::ErrorStatus AcDbObject::setXData(const resbuf* xdata) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (xdata && xdata->restype != AcDb::kDxfRegAppName) return Acad::eBadDxfSequence;
  // The intended database, so that names are also checked for an object not yet added. Without a
  // database the check for registration is skipped.
  AcDbDatabase* db = intendedDatabase();
  int depth = 0;
  for (const resbuf* rb = xdata; rb; rb = rb->rbnext) {
    if (!validXdataCode(rb->restype)) return Acad::eInvalidInput;
    if (rb->restype == AcDb::kDxfRegAppName) {
      // An application's braces must balance before the next one starts: "{", "}" takes the depth
      // to 1 and back to 0, while "{" followed by a 1001 item is refused.
      if (depth != 0) return Acad::eBadDxfSequence;
      const ACHAR* app = rb->resval.rstring;
      if (!app || !*app) return Acad::eInvalidInput;
      if (db && kvdb::findRecord(db->regAppTableId(), app).isNull()) return Acad::eRegappIdNotFound;
    } else if (rb->restype == AcDb::kDxfXdControlString) {
      const ACHAR* brace = rb->resval.rstring ? rb->resval.rstring : L"";
      if (wcscmp(brace, L"{") == 0)
        ++depth;
      else if (wcscmp(brace, L"}") == 0 && depth > 0)
        --depth;
      else
        return Acad::eBadDxfSequence;
    }
  }
  if (depth != 0) return Acad::eBadDxfSequence;
  // Merge: each application in the list replaces its own data; others keep theirs.
  const auto incoming = appGroups(xdata);
  // Holds owned copies keyed by lower-case name. The checks that can reject the list's content are
  // done by now, so their early returns have nothing to release.
  std::vector<std::pair<std::wstring, resbuf*>> merged;
  for (const AppGroup& g : appGroups(m_state->xdata))
    merged.emplace_back(kvdb::lower(g.head->resval.rstring), copyRange(g.head, g.last));
  for (const AppGroup& g : incoming) {
    const std::wstring key = kvdb::lower(g.head->resval.rstring);
    // A 1001 item with nothing after it asks for that application's data to be removed; null
    // stands for this below.
    resbuf* data = g.head == g.last ? nullptr : copyRange(g.head, g.last);
    auto it = std::find_if(merged.begin(), merged.end(), [&](auto& p) { return p.first == key; });
    if (it != merged.end()) {
      if (it->second) acutRelRb(it->second);
      if (data)
        it->second = data;
      else
        merged.erase(it);
    } else if (data) {
      merged.emplace_back(key, data);
    }
  }
  resbuf* head = nullptr;
  // Joins the groups into one chain, which now owns the items. Replaced applications keep their
  // position and new ones follow at the end.
  resbuf** tail = &head;
  for (auto& [key, data] : merged) {
    *tail = data;
    while (*tail) tail = &(*tail)->rbnext;
  }
  // Application names as registered.
  for (resbuf* rb = head; db && rb; rb = rb->rbnext) {
    if (rb->restype != AcDb::kDxfRegAppName) continue;
    const AcString name =
        kvdb::recordName(kvdb::findRecord(db->regAppTableId(), rb->resval.rstring));
    // The lookup may match a name spelled otherwise than it is registered; the registered spelling
    // then replaces the caller's.
    if (name.isEmpty() || name.compare(rb->resval.rstring) == 0) continue;
    free(rb->resval.rstring);
    rb->resval.rstring =
        static_cast<ACHAR*>(malloc((static_cast<size_t>(name.length()) + 1) * sizeof(ACHAR)));
    wcscpy(rb->resval.rstring, name.kwszPtr());
  }
  // Measured after merging, because the limit applies to the data of all applications together.
  if (xdataSize(head) > 16383) {
    if (head) acutRelRb(head);
    return Acad::eXdataSizeExceeded;
  }
  // Must come before the old chain is released, since the snapshot taken here writes that chain
  // out.
  assertWriteEnabled();
  if (m_state->xdata) acutRelRb(m_state->xdata);
  m_state->xdata = head;
  m_state->xdataModified = true;
  return Acad::eOk;
}

// Changes the stored chain in place, and just the codes that are meant to follow the object; other
// items keep their values.
Acad::ErrorStatus AcDbObject::xDataTransformBy(const AcGeMatrix3d& xform) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  for (resbuf* rb = m_state->xdata; rb; rb = rb->rbnext) {
    AcGePoint3d p(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
    AcGeVector3d v(p.x, p.y, p.z);
    switch (rb->restype) {
      // A position takes the whole matrix including translation. Displacements and directions
      // below go through a vector, which translation does not affect.
      case AcDb::kDxfXdWorldXCoord:
        p.transformBy(xform);
        break;
      case AcDb::kDxfXdWorldXDisp:
      case AcDb::kDxfXdWorldXDir:
        v.transformBy(xform);
        p.set(v.x, v.y, v.z);
        break;
      case AcDb::kDxfXdDist:
      case AcDb::kDxfXdScale: {
        // The factor is the length of the matrix's first column, that is of the transformed X
        // axis. A uniform scale of 2 turns a distance of 5 into 10; with scales of 2, 3 and 1
        // along the axes the factor is still 2.
        const double scale = AcGeVector3d(xform(0, 0), xform(1, 0), xform(2, 0)).length();
        rb->resval.rreal *= scale;
        // Skips the point assignment below, which would overwrite the number just scaled because
        // both share the resval union.
        continue;
      }
      default:
        continue;
    }
    rb->resval.rpoint[0] = p.x;
    rb->resval.rpoint[1] = p.y;
    rb->resval.rpoint[2] = p.z;
  }
  return Acad::eOk;
}

namespace kvdb {

// Files the number of items, then a code and a value for each. The code alone tells readXData how
// to read the value, so the two switches must stay in step.
Acad::ErrorStatus writeXData(AcDbDwgFiler* filer, const resbuf* chain) {
  Adesk::Int32 count = 0;
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) ++count;
  filer->writeInt32(count);
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
    filer->writeInt16(static_cast<Adesk::Int16>(rb->restype));
    switch (kvcore::rbValueKind(rb->restype)) {
      case kvcore::RbValueKind::String:
        filer->writeString(rb->resval.rstring ? rb->resval.rstring : L"");
        break;
      case kvcore::RbValueKind::Point:
        filer->writePoint3d(
            AcGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]));
        break;
      case kvcore::RbValueKind::Real:
        filer->writeDouble(rb->resval.rreal);
        break;
      case kvcore::RbValueKind::Short:
        filer->writeInt16(rb->resval.rint);
        break;
      case kvcore::RbValueKind::Long:
        filer->writeInt32(rb->resval.rlong);
        break;
      case kvcore::RbValueKind::Binary:
        filer->writeBChunk(rb->resval.rbinary);
        break;
      default:
        break;
    }
  }
  return filer->filerStatus();
}

Acad::ErrorStatus readXData(AcDbDwgFiler* filer, resbuf*& chain) {
  chain = nullptr;
  Adesk::Int32 count = 0;
  if (filer->readInt32(&count) != Acad::eOk) return filer->filerStatus();
  // Checked before any item is made, so that a damaged count does not lead to a long run of
  // allocations.
  if (count < 0 || count > 16384) return Acad::eInvalidInput;
  resbuf** tail = &chain;
  for (Adesk::Int32 i = 0; i < count; ++i) {
    Adesk::Int16 code = 0;
    if (filer->readInt16(&code) != Acad::eOk) break;
    if (!validXdataCode(code)) {
      // An unknown code gives no way to tell how long its value is, so reading cannot go on. The
      // status set here leads to the clean-up at the end.
      filer->setFilerStatus(Acad::eInvalidInput);
      break;
    }
    resbuf* rb = acutNewRb(code);
    *tail = rb;
    tail = &rb->rbnext;
    switch (kvcore::rbValueKind(code)) {
      case kvcore::RbValueKind::String: {
        AcString text;
        filer->readString(text);
        if (rb->resval.rstring) free(rb->resval.rstring);
        const size_t n = static_cast<size_t>(text.length());
        rb->resval.rstring = static_cast<ACHAR*>(malloc((n + 1) * sizeof(ACHAR)));
        wmemcpy(rb->resval.rstring, text.kwszPtr(), n + 1);
        break;
      }
      case kvcore::RbValueKind::Point: {
        AcGePoint3d p;
        filer->readPoint3d(&p);
        rb->resval.rpoint[0] = p.x;
        rb->resval.rpoint[1] = p.y;
        rb->resval.rpoint[2] = p.z;
        break;
      }
      case kvcore::RbValueKind::Real:
        filer->readDouble(&rb->resval.rreal);
        break;
      case kvcore::RbValueKind::Short:
        filer->readInt16(&rb->resval.rint);
        break;
      case kvcore::RbValueKind::Long:
        filer->readInt32(&rb->resval.rlong);
        break;
      case kvcore::RbValueKind::Binary: {
        // The filer hands the chunk over in a new[] buffer, while chain buffers are from malloc.
        // The bytes are therefore copied and the chunk released with delete[].
        ads_binary chunk{0, nullptr};
        filer->readBChunk(&chunk);
        rb->resval.rbinary.clen = chunk.clen;
        rb->resval.rbinary.buf = chunk.clen ? static_cast<char*>(malloc(chunk.clen)) : nullptr;
        if (chunk.clen) memcpy(rb->resval.rbinary.buf, chunk.buf, chunk.clen);
        delete[] chunk.buf;
        break;
      }
      default:
        break;
    }
  }
  // A chain is returned whole or not at all: after a failure the items read so far are released
  // and the caller gets null.
  if (filer->filerStatus() != Acad::eOk) {
    if (chain) acutRelRb(chain);
    chain = nullptr;
  }
  return filer->filerStatus();
}

}  // namespace kvdb

// ---------------------------------------------------------------------------------------
// State queries and assertions.

Adesk::Boolean AcDbObject::isEraseStatusToggled() const { return m_state->eraseToggled; }
Adesk::Boolean AcDbObject::isErased() const { return m_state->stub && m_state->stub->erased; }
// An object outside a database has no stub and counts as open in each mode, so it can be built and
// read without being opened. A write or notify open also permits reading.
Adesk::Boolean AcDbObject::isReadEnabled() const {
  const auto* s = m_state->stub;
  return !s || s->readers > 0 || s->writer || s->notifiers > 0;
}
Adesk::Boolean AcDbObject::isWriteEnabled() const {
  return !m_state->stub || m_state->stub->writer;
}
Adesk::Boolean AcDbObject::isNotifyEnabled() const {
  const auto* s = m_state->stub;
  // A writer may do what a notify open allows; a reader alone does not qualify.
  return !s || s->notifiers > 0 || s->writer;
}
Adesk::Boolean AcDbObject::isModified() const {
  return m_state->modified || m_state->xdataModified;
}
Adesk::Boolean AcDbObject::isModifiedXData() const { return m_state->xdataModified; }
Adesk::Boolean AcDbObject::isModifiedGraphics() const { return m_state->graphicsModified; }
Adesk::Boolean AcDbObject::isNewObject() const { return m_state->isNew; }
Adesk::Boolean AcDbObject::isNotifying() const { return m_state->notifying; }
Adesk::Boolean AcDbObject::isUndoing() const { return m_state->undoing; }
Adesk::Boolean AcDbObject::isCancelling() const { return m_state->cancelling; }
Adesk::Boolean AcDbObject::isReallyClosing() const { return m_state->reallyClosing; }
Adesk::Boolean AcDbObject::isAProxy() const {
  return AcDbProxyObject::cast(this) != nullptr || AcDbProxyEntity::cast(this) != nullptr;
}

// Just records the misuse; the read that follows still happens. The quiet test comes before the
// message is put together, which saves building text that would be dropped.
void AcDbObject::assertReadEnabled() const {
  // The host's own quiet reads (a file written or read) would drop the message unread.
  if (!isReadEnabled() && !kvdb::QuietReads::active())
    kvdb::protocolError(std::wstring(L"read of an object that is not open: ") + isA()->name());
}

void AcDbObject::assertNotifyEnabled() const {
  if (!isNotifyEnabled() && !kvdb::QuietReads::active())
    kvdb::protocolError(std::wstring(L"notify of an object that is not open: ") + isA()->name());
}

// To be called before a change. With an undo group open, the first call for an ordinary object
// takes the snapshot, files it and sends openedForModify; a second call in the same open just sets
// the modified flag. A later open in the same group takes a new snapshot but files no second
// state.
void AcDbObject::assertWriteEnabled(Adesk::Boolean autoUndo, Adesk::Boolean recordModified) {
  kvdb::ObjectStub* stub = m_state->stub;
  if (!stub) return;
  if (!stub->writer) {
    if (!m_state->undoing)
      kvdb::protocolError(std::wstring(L"write through an object not open for write: ") +
                          isA()->name());
    // Reports but cannot prevent the change, and returns before any undo or modified bookkeeping.
    return;
  }
  // A replay must not record itself as a new change.
  if (m_state->undoing || m_state->filing) return;
  AcDbDatabase::Impl& db = DatabaseAccess::impl(stub->database);
  kvdb::UndoGroup* group = autoUndo && !m_state->undoDisabled ? db.openGroup() : nullptr;
  // One state per object and group is enough, as undoing the group goes back to how the object was
  // before its first change.
  const bool recordUndo = group && !group->recorded.count(stub);
  // Cancel restores what the object was when this write open began. Containers (tables,
  // blocks, dictionaries) only list objects of their own and can be large: they are kept
  // once per undo group, not at every open.
  const bool container =
      AcDbSymbolTable::cast(this) || AcDbBlockTableRecord::cast(this) || AcDbDictionary::cast(this);
  // An object that files its own undo (autoUndo false) changes by what it records there; a
  // copy of all of it at each open would cost a long one its whole size at every change.
  if ((!container && autoUndo) || recordUndo) ObjectAccess::takeSnapshot(this);
  if (recordUndo) {
    group->recorded.insert(stub);
    kvdb::UndoRecord record;
    record.kind = kvdb::UndoRecord::kState;
    record.stub = stub;
    // Shared with the object's own snapshot and not copied, so one filing serves both cancel and
    // undo.
    record.filer = m_state->more ? m_state->more->snapshot : nullptr;
    record.erased = m_state->more && m_state->more->snapshotErased;
    group->records.push_back(record);
  }
  if (!m_state->openedForModifySent) {
    m_state->openedForModifySent = true;
    // Sent after the snapshot and before the caller's change, so reactors still see the old
    // values.
    for (AcDbObjectReactor* r : m_state->transient()) r->openedForModify(this);
    AcDbDatabase* dbp = stub->database;
    db.notify([&](AcDbDatabaseReactor* r) { r->objectOpenedForModify(dbp, this); });
  }
  if (recordModified) m_state->modified = true;
}

Adesk::Boolean AcDbObject::isUndoRecordingDisabled() const { return m_state->undoDisabled; }
void AcDbObject::disableUndoRecording(Adesk::Boolean disable) { m_state->undoDisabled = disable; }

// Gives an object that files its own undo a place to write the step it is about to make. Null
// means that nothing needs recording. The caller does not own the filer: the open's step list, the
// undo group or both hold it.
AcDbDwgFiler* AcDbObject::undoFiler() {
  kvdb::ObjectStub* stub = m_state->stub;
  // Replaying and cancelling themselves change the object, and those changes must not be filed.
  if (!stub || m_state->undoing || m_state->cancelling) return nullptr;
  kvdb::UndoGroup* group =
      m_state->undoDisabled ? nullptr : DatabaseAccess::impl(stub->database).openGroup();
  // A write open with no snapshot can only be cancelled through the records it files: it
  // gets one also where no undo group is open.
  const bool forCancel = stub->writer && !(m_state->more && m_state->more->snapshot);
  if (!group && !forCancel) return nullptr;
  // Each request starts a record of its own, replayed on its own.
  auto filer = std::make_shared<kvdb::MemoryDwgFiler>(AcDb::kUndoFiler);
  // This list serves cancel and the group's record below serves undo; both share one filer, which
  // lets cancelOwnSteps recognise the records to withdraw.
  if (stub->writer) m_state->extra().openSteps.push_back(filer);
  if (group) {
    kvdb::UndoRecord record;
    record.kind = kvdb::UndoRecord::kPartial;
    record.stub = stub;
    record.filer = filer;
    group->records.push_back(record);
  }
  return filer.get();
}

Acad::ErrorStatus AcDbObject::applyPartialUndo(AcDbDwgFiler*, AcRxClass*) { return Acad::eOk; }

// ---------------------------------------------------------------------------------------
// Reactors.

void AcDbObject::addReactor(AcDbObjectReactor* newObj) const {
  // Transient reactors are neither filed nor owned, so adding one needs no write open. Adding the
  // same one twice has no further effect, so it is told once.
  if (!newObj) return;
  auto& list = m_state->extra().transient;
  if (std::find(list.begin(), list.end(), newObj) == list.end()) list.push_back(newObj);
}

void AcDbObject::removeReactor(AcDbObjectReactor* newObj) const {
  if (!m_state->more) return;
  auto& list = m_state->more->transient;
  list.erase(std::remove(list.begin(), list.end(), newObj), list.end());
}

void AcDbObject::addPersistentReactor(AcDbObjectId objId) {
  // Null and an id already listed are passed over before the assertion, so they do not mark the
  // object modified.
  if (objId.isNull() || hasPersistentReactor(objId)) return;
  assertWriteEnabled();
  m_state->persistent.append(objId);
}

Acad::ErrorStatus AcDbObject::removePersistentReactor(AcDbObjectId objId) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  for (int i = 0; i < m_state->persistent.length(); ++i) {
    if (m_state->persistent[i] == objId) {
      // Asserted only once the id is found; looking for a missing one leaves the object
      // unmodified.
      assertWriteEnabled();
      m_state->persistent.removeAt(i);
      return Acad::eOk;
    }
  }
  return Acad::eKeyNotFound;
}

bool AcDbObject::hasPersistentReactor(AcDbObjectId objId) const {
  for (int i = 0; i < m_state->persistent.length(); ++i)
    if (m_state->persistent[i] == objId) return true;
  return false;
}

// Persistent entries are the id's stub with the low bit set: stubs are aligned, reactor
// objects too, so the two never meet.
const AcDbVoidPtrArray* AcDbObject::reactors() const {
  // extra() has to run first: it provides the part of the state that the next lines reach through
  // more.
  m_state->extra().viewGiven = true;
  AcDbVoidPtrArray& view = m_state->more->reactorView;
  // The array belongs to the object and is rebuilt at each call, so a pointer from an earlier call
  // shows the new contents.
  view.setLogicalLength(0);
  for (AcDbObjectReactor* r : m_state->more->transient) view.append(r);
  for (int i = 0; i < m_state->persistent.length(); ++i)
    view.append(reinterpret_cast<void*>(
        reinterpret_cast<Adesk::UIntPtr>(m_state->persistent[i].stub()) | 1u));
  return &view;
}

bool acdbIsPersistentReactor(void* pSomething) {
  // Tells the two kinds in the array apart without following the pointer.
  return (reinterpret_cast<Adesk::UIntPtr>(pSomething) & 1u) != 0;
}

AcDbObjectId acdbPersistentReactorObjectId(void* pSomething) {
  // A transient reactor gives a null id. For a persistent one the mark is removed: an entry of
  // 0x1001 leads back to the stub at 0x1000.
  if (!acdbIsPersistentReactor(pSomething)) return AcDbObjectId();
  return AcDbObjectId(reinterpret_cast<kvdb::ObjectStub*>(
      reinterpret_cast<Adesk::UIntPtr>(pSomething) & ~Adesk::UIntPtr(1)));
}

// A database object can itself be a persistent reactor: deliverPending calls these on it, and by
// default it ignores them.
void AcDbObject::cancelled(const AcDbObject*) {}
void AcDbObject::copied(const AcDbObject*, const AcDbObject*) {}
void AcDbObject::erased(const AcDbObject*, Adesk::Boolean) {}
void AcDbObject::goodbye(const AcDbObject*) {}
void AcDbObject::openedForModify(const AcDbObject*) {}
void AcDbObject::modified(const AcDbObject*) {}
void AcDbObject::subObjModified(const AcDbObject*, const AcDbObject*) {}
void AcDbObject::modifyUndone(const AcDbObject*) {}
void AcDbObject::modifiedXData(const AcDbObject*) {}
void AcDbObject::unappended(const AcDbObject*) {}
void AcDbObject::reappended(const AcDbObject*) {}
void AcDbObject::objectClosed(const AcDbObjectId) {}

// ---------------------------------------------------------------------------------------
// Copies.

AcRxObject* AcDbObject::clone() const {
  // Creates an empty object of the same run-time class, so derived classes are copied through
  // their own filing without overriding this. The result belongs to the caller and to no database.
  AcRxObject* made = isA()->create();
  AcDbObject* copy = AcDbObject::cast(made);
  if (!copy) {
    delete made;
    return nullptr;
  }
  if (copy->copyFrom(this) != Acad::eOk) {
    delete copy;
    return nullptr;
  }
  return copy;
}

Acad::ErrorStatus AcDbObject::copyFrom(const AcRxObject* pSrc) {
  const AcDbObject* src = AcDbObject::cast(pSrc);
  if (!src) return Acad::eWrongObjectType;
  // Exactly the same class is needed, not just a related one, because dwgIn must read the very
  // sequence of items that dwgOut wrote.
  if (src->isA() != isA()) return Acad::eNotThatKindOfClass;
  kvdb::MemoryDwgFiler filer(AcDb::kCopyFiler);
  filer.reserve(64);  // an entity's items, most often: one allocation instead of a growth
  if (const auto es = src->dwgOut(&filer); es != Acad::eOk) return es;
  filer.rewind();
  // dwgIn replaces the owner with the source's, so this object's own is kept to be put back, also
  // if the read fails.
  const AcDbObjectId owner = m_state->owner;
  const auto es = dwgIn(&filer);
  // A copy belongs to nobody until it is added somewhere; it keeps no extension dictionary.
  m_state->owner = owner;
  // Two objects must not own one dictionary. Xdata and persistent reactor ids are filed, and so
  // they do come across.
  m_state->extDict = AcDbObjectId();
  return es;
}

Acad::ErrorStatus AcDbObject::decomposeForSave(AcDb::AcDbDwgVersion, AcDbObject*& replaceObj,
                                               AcDbObjectId& replaceId,
                                               Adesk::Boolean& exchangeXData) {
  // By default an object is saved as itself, with no replacement; the outputs are set so that the
  // caller need not initialise them.
  replaceObj = nullptr;
  replaceId = AcDbObjectId();
  exchangeXData = Adesk::kFalse;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::saveAs(AcGiWorldDraw* mode, AcDb::SaveType) {
  // By default the saved graphics are simply what worldDraw produces; without a target nothing is
  // drawn.
  if (mode) worldDraw(mode);
  return Acad::eOk;
}

Adesk::UInt32 AcDbObject::setAttributes(AcGiDrawableTraits* pTraits) {
  // The public drawing calls forward to sub methods, which are the ones for derived classes to
  // override.
  return subSetAttributes(pTraits);
}
Adesk::Boolean AcDbObject::worldDraw(AcGiWorldDraw* pWd) { return subWorldDraw(pWd); }
void AcDbObject::viewportDraw(AcGiViewportDraw* pVd) { subViewportDraw(pVd); }
Adesk::Boolean AcDbObject::isPersistent() const { return m_state->stub != nullptr; }
AcDbObjectId AcDbObject::id() const { return objectId(); }

// Defaults of the hooks, which agree to everything. An override of subOpen, subErase,
// subHandOverTo or subSwapIdWith can refuse the operation by returning another status, whereas the
// status of subClose is passed on without stopping the close and that of subCancel is not looked
// at.
Acad::ErrorStatus AcDbObject::subOpen(AcDb::OpenMode) { return Acad::eOk; }
Acad::ErrorStatus AcDbObject::subClose() { return Acad::eOk; }
Acad::ErrorStatus AcDbObject::subErase(Adesk::Boolean) { return Acad::eOk; }
Acad::ErrorStatus AcDbObject::subCancel() { return Acad::eOk; }
Acad::ErrorStatus AcDbObject::subHandOverTo(AcDbObject*) { return Acad::eOk; }
Acad::ErrorStatus AcDbObject::subSwapIdWith(AcDbObjectId, Adesk::Boolean, Adesk::Boolean) {
  return Acad::eOk;
}
Adesk::UInt32 AcDbObject::subSetAttributes(AcGiDrawableTraits*) { return kDrawableNone; }
// True says that the drawing is complete and needs no separate pass per viewport.
Adesk::Boolean AcDbObject::subWorldDraw(AcGiWorldDraw*) { return Adesk::kTrue; }
void AcDbObject::subViewportDraw(AcGiViewportDraw*) {}

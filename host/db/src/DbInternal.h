#pragma once
// What the database's source files share: the object state, the database's store, undo
// records and the helpers that reach inside objects without opening them.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <string>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
class AcDbBlockTableRecord;
class AcDbDimStyleTableRecord;
#include "db/AcDbIdMapping.h"
#include "db/DrawnBoxes.h"
#include "db/FileAccess.h"
#include "db/MemoryDwgFiler.h"
#include "ObjectTable.h"

namespace kvdb {

// A notification for the persistent reactors of an object, delivered at its close.
struct PendingNotice {
  enum Kind { kModified, kErased, kUnerased, kCancelled, kCopied, kModifyUndone, kClosed } kind;
  AcDbObject* other = nullptr;  // the copy, for kCopied
};

struct UndoRecord {
  // kEntityList: a block's whole entity list, kept before a change other than an append.
  enum Kind { kState, kAppended, kPartial, kEntityList } kind = kState;
  ObjectStub* stub = nullptr;
  std::shared_ptr<MemoryDwgFiler> filer;
  bool erased = false;
};

struct UndoGroup {
  std::vector<UndoRecord> records;
  std::set<ObjectStub*> recorded;  // objects whose whole state is already kept
};

void protocolError(const std::wstring& line);
// While one is alive, write opens ignore locked layers (the audit's fixes).
struct IgnoreLayerLocks {
  IgnoreLayerLocks();
  ~IgnoreLayerLocks();
  static bool active();
};
std::wstring lower(const ACHAR* text);
bool sameName(const ACHAR* a, const ACHAR* b);
ACHAR* newText(const ACHAR* text);
// The one copy of a text in a pool kept for the process's life (names many objects share).
const ACHAR* sharedText(const ACHAR* text);

// One error an audit found in an object: counted and reported. True when the audit fixes
// errors and the object is open for write: the caller then fixes it and counts the fix.
bool auditError(AcDbAuditInfo* info, const AcDbObject* object, const ACHAR* value,
                const ACHAR* validation, const ACHAR* fix);
// An audit's result from the errors it found: eOk, eFixedAllErrors or eLeftErrorsUnfixed.
Acad::ErrorStatus auditResult(int found, int fixed);
// An object id that names nothing: no object behind it and not erased (a dangling handle).
inline bool isDangling(AcDbObjectId id) {
  return !id.isNull() && (!id.stub()->object && !id.isErased());
}

// The class a partial undo record names (its first item), among the object's class and
// parents; the filer is left after that item.
AcRxClass* partialClass(AcDbObject* object, AcDbDwgFiler* filer);

// Copies and frees result buffer chains (strings and chunks included).
resbuf* copyChain(const resbuf* chain);

// Xdata filed as a count and typed items; the list form as result buffers.
Acad::ErrorStatus writeXData(AcDbDwgFiler* filer, const resbuf* chain);
Acad::ErrorStatus readXData(AcDbDwgFiler* filer, resbuf*& chain);

}  // namespace kvdb

struct AcDbObject::State {
  kvdb::ObjectStub* stub = nullptr;
  AcDbObjectId owner;
  AcDbDatabase* intended = nullptr;
  AcDbObjectId extDict;
  resbuf* xdata = nullptr;
  AcDbObjectIdArray persistent;
  // What only some objects have, and those only for a while: kept apart, so that the many
  // objects of a drawing read carry none of it.
  struct More {
    std::vector<AcDbObjectReactor*> transient;
    AcDbVoidPtrArray reactorView;
    std::vector<kvdb::PendingNotice> pending;
    std::shared_ptr<kvdb::MemoryDwgFiler> snapshot;  // the state at the write open, for cancel
    bool snapshotErased = false;
    // The partial undo records filed during this write open; cancel replays those filed
    // before the snapshot was taken (the snapshot holds what came after) and withdraws all.
    std::vector<std::shared_ptr<kvdb::MemoryDwgFiler>> openSteps;
    size_t stepsBeforeSnapshot = 0;
    bool viewGiven = false;  // reactorView was handed out: it lives as long as the object
  };
  std::unique_ptr<More> more;
  More& extra() {
    if (!more) more = std::make_unique<More>();
    return *more;
  }
  // The transient reactors as they are now: a reactor may add or remove reactors.
  std::vector<AcDbObjectReactor*> transient() const {
    return more ? more->transient : std::vector<AcDbObjectReactor*>();
  }
  // Lets go of the snapshot, and of the rest when nothing is left in it.
  void dropSnapshot() {
    if (!more) return;
    more->snapshot.reset();
    more->openSteps.clear();
    more->stepsBeforeSnapshot = 0;
    if (more->transient.empty() && more->pending.empty() && !more->viewGiven) more.reset();
  }
  bool modified = false;
  bool xdataModified = false;
  bool graphicsModified = false;
  bool isNew = true;
  bool notifying = false;
  bool undoing = false;
  bool cancelling = false;
  bool eraseToggled = false;
  bool undoDisabled = false;
  bool reallyClosing = false;
  bool openedForModifySent = false;
  bool filing = false;  // being read from a drawing file: nothing to record
  // Changed while upgraded from a notify open: the last end of the open closes it for write.
  bool notifyWrite = false;
};

struct ObjectAccess {
  static AcDbObject::State& state(const AcDbObject* object) { return *object->m_state; }
  static Acad::ErrorStatus subOpen(AcDbObject* o, AcDb::OpenMode mode) { return o->subOpen(mode); }
  static Acad::ErrorStatus subClose(AcDbObject* o) { return o->subClose(); }
  static Acad::ErrorStatus subDeepClone(const AcDbObject* o, AcDbObject* owner, AcDbObject*& clone,
                                        AcDbIdMapping& map, Adesk::Boolean primary) {
    return o->subDeepClone(owner, clone, map, primary);
  }
  // Binds a new object to its stub (the database's add and the drawing file's read).
  static void bind(AcDbObject* object, kvdb::ObjectStub* stub);
  static void deliverPending(AcDbObject* object);
  // Ends one notify open; the last one of an object changed meanwhile is a write close.
  static void endNotify(AcDbObject* object);
  static void queue(AcDbObject* object, kvdb::PendingNotice notice);
  static void takeSnapshot(AcDbObject* object);
  // Takes back the partial undo records a write open filed before its snapshot, for cancel.
  static void cancelOwnSteps(AcDbObject* object);
};

struct AcDbDatabase::Impl {
  AcDbDatabase* self = nullptr;
  kvdb::StubStore stubs;  // stable addresses for the database's life
  kvdb::HandleIndex byHandle;
  AcDbHandle handseed{1};
  AcDbObjectId blockTable, layerTable, linetypeTable, textStyleTable, dimStyleTable, regAppTable,
      ucsTable, viewTable, viewportTable, namedObjects, layouts;
  AcDbObjectId modelSpace, paperSpace;
  mutable std::vector<AcDbDatabaseReactor*> reactors;
  // Header variables other than the dimension ones, by lower-case name.
  struct Var {
    int type = 0;  // RTSHORT, RTREAL, RTSTR, RT3DPOINT, RTENAME (an object id)
    double real = 0.0;
    Adesk::Int16 shortValue = 0;
    AcGePoint3d point;
    AcDbObjectId id;
    std::wstring text;
  };
  std::map<std::wstring, Var, std::less<>> vars;
  // The header's dimension values: the current style's as it was made current, then changed
  // by the variables set since. They are apart from every style record, so that setting a
  // variable changes neither a style nor the dimensions drawn with one.
  std::shared_ptr<AcDbDimStyleTableRecord> headerDims;
  std::wstring fileName;
  std::wstring lastError;
  // Undo.
  std::vector<kvdb::UndoGroup> undoGroups;
  int undoDepth = 0;
  bool undoDisabled = false;
  bool undoing = false;
  // Entities' drawn boxes for picks, by stub.
  std::unordered_map<const kvdb::ObjectStub*, kvdb::DrawnBox> drawnBoxes;

  // The stubs opened since the list was last pruned, each once: every open that may be held
  // is on it, so finding the opens left behind after each command costs what was opened, not
  // the whole drawing.
  std::vector<kvdb::ObjectStub*> mayBeOpen;
  size_t mayBeOpenKept = 0;
  void noteOpened(kvdb::ObjectStub* stub);
  // Drops the stubs no longer open; what stays is in the order it was opened.
  void pruneOpened();

  kvdb::ObjectStub* newStub(const AcDbHandle& handle);
  // The object changed: its drawn box goes, or every box when it is not an entity of a
  // layout.
  void forgetDrawn(const kvdb::ObjectStub* stub, const AcDbObject* object);
  kvdb::UndoGroup* openGroup() {
    return undoDepth > 0 && !undoDisabled && !undoing ? &undoGroups.back() : nullptr;
  }
  void notify(const std::function<void(AcDbDatabaseReactor*)>& call) const {
    const auto copy = reactors;
    for (AcDbDatabaseReactor* r : copy) call(r);
  }
  AcDbObject* object(AcDbObjectId id) const {
    return id.stub() && id.database() == self ? id.stub()->object : nullptr;
  }
  Var* var(const ACHAR* name);
};

struct DatabaseAccess {
  static AcDbDatabase::Impl& impl(const AcDbDatabase* db) { return *db->m_impl; }
};

namespace kvdb {
// The header's dimension values (made from the current style when first asked for), and the
// current style's values taken into them.
AcDbDimStyleTableRecord* headerDimensions(const AcDbDatabase* db);
void takeStyleIntoHeader(const AcDbDatabase* db);
// The dimensions drawn with a style (or with the style whose child it is) make their blocks
// again: a style changed shows in every dimension of it.
void restyleDimensions(AcDbDatabase* db, AcDbObjectId style);
// The resident object of an id without opening it (internal reads only).
inline AcDbObject* peek(AcDbObjectId id) { return id.stub() ? id.stub()->object : nullptr; }
// Appends to a table or a block without the open checks (building the default drawing).
void attachRecord(AcDbObjectId tableId, AcDbObjectId recordId);
void attachEntity(AcDbObjectId blockId, AcDbObjectId entityId);
// A record that another object stands for now (hand-over, swapped ids): its table looks its
// names up afresh.
void forgetRecordNames(const AcDbObject* record);
// A copy's references that translated to nothing (objects erased in the source) leave its
// lists: a block's entities, a dictionary's entries.
void dropNullEntities(AcDbBlockTableRecord* block);
// A block's undo and cancel records keep only the count of its entities, which holds while
// entities are only appended: before any other change of the list, this keeps the whole list
// in the open undo group (when the block is recorded there).
void keepEntityList(AcDbBlockTableRecord* block);
// Counts every change of any block's entity list (and every database made or ended), so that
// an order kept of a drawing's entities knows when it is stale.
std::uint64_t entityListGeneration();
void entityListChanged();
Acad::ErrorStatus restoreEntityList(AcDbBlockTableRecord* block, AcDbDwgFiler* filer);
void dropNullReferences(AcDbObject* object);
// Every live database, for openObjects.
std::set<AcDbDatabase*>& liveDatabases();
// The id an entity name stands for; null when the name is no live object's.
AcDbObjectId idOfOldId(Adesk::IntDbId oldId);

// While one lives on a thread, the extents of block references are measured from what each
// of a block's entities gives for the transform less its move (kept per block and such
// transform), so that another reference of the block only moves those points, with the very
// values measuring afresh gives. Nothing may change the blocks meanwhile (a drawing's
// extents measured in one pass).
// The ink box of a text (gi's TextBox), as measured for its text and format.
struct SessionTextBox {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool empty = true;
};
// While an extents session lives on the thread: the boxes of the texts measured in it, by
// text and format (what measuring takes); null when none lives.
std::unordered_map<std::wstring, SessionTextBox>* sessionTextBoxes();
// The points a circle's or an arc's box is made of, less its centre (in the order its extents
// takes them), by the values they follow from: the shape's normal, axis, radius, ratio,
// start and sweep, bit for bit.
struct SessionCurveKey {
  double values[10];
  bool operator==(const SessionCurveKey& other) const;
};
struct SessionCurveKeyHash {
  size_t operator()(const SessionCurveKey& key) const;
};
struct SessionCurveOffsets {
  int count = 0;
  AcGeVector3d offsets[8];
};
// While an extents session lives on the thread: the offsets of the shapes measured in it;
// null when none lives.
std::unordered_map<SessionCurveKey, SessionCurveOffsets, SessionCurveKeyHash>*
sessionCurveOffsets();

class ExtentsSession {
 public:
  ExtentsSession();
  ~ExtentsSession();
  ExtentsSession(const ExtentsSession&) = delete;
  ExtentsSession& operator=(const ExtentsSession&) = delete;
  struct Plans;

 private:
  std::unique_ptr<Plans> m_plans;
};
}  // namespace kvdb

struct EntityAccess {
  // Layer and linetype of an entity joining a database: names kept while it was outside
  // are looked up; what is unset or unknown takes the database's current values.
  static void resolve(AcDbEntity* ent, AcDbDatabase* db);
  // A group of the entity's own part (layer, linetype, colour ...), as its DXF reading takes
  // it; false for a code of another part.
  static bool takeCommonGroup(AcDbEntity* ent, const resbuf& item);
};

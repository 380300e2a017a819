/*
 * Runs a drawing database: it hands out handles and ids, builds the default tables and records,
 * keeps the header variables and tears everything down at the end. An id refers to an ObjectStub;
 * addAcDbObject binds an object to a new stub, records the append for undo and then tells the
 * reactors. Header values live in two stores: a map of named variables, and a private dimension
 * style record for the dimension values. The typed accessors and the by-name getHeaderVar and
 * setHeaderVar work on these same stores. The host services with their working database, and the
 * cache of drawn boxes, are here as well.
 */
#include <cmath>
#include <cwctype>
#include <string_view>

#include "db/AcDbDictionary.h"
#include "db/AcDbLayout.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityFields.h"
#include "db/HeaderFields.h"
#include "src/DbInternal.h"
#include "src/DimensionArrows.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbDatabaseReactor, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbDatabase, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbHostApplicationServices, AcRxObject)

AcDbDatabaseReactor::~AcDbDatabaseReactor() = default;
// The notices have empty bodies, so a reactor overrides just those it wants.
void AcDbDatabaseReactor::objectAppended(const AcDbDatabase*, const AcDbObject*) {}
void AcDbDatabaseReactor::objectUnAppended(const AcDbDatabase*, const AcDbObject*) {}
void AcDbDatabaseReactor::objectReAppended(const AcDbDatabase*, const AcDbObject*) {}
void AcDbDatabaseReactor::objectOpenedForModify(const AcDbDatabase*, const AcDbObject*) {}
void AcDbDatabaseReactor::objectModified(const AcDbDatabase*, const AcDbObject*) {}
void AcDbDatabaseReactor::objectErased(const AcDbDatabase*, const AcDbObject*, Adesk::Boolean) {}
void AcDbDatabaseReactor::headerSysVarWillChange(const AcDbDatabase*, const ACHAR*) {}
void AcDbDatabaseReactor::headerSysVarChanged(const AcDbDatabase*, const ACHAR*, Adesk::Boolean) {}
void AcDbDatabaseReactor::goodbye(const AcDbDatabase*) {}

namespace kvdb {

// Databases enter this set in their constructor and leave it in their destructor, so a stored
// pointer can be tested by its address without being followed. workingDatabase depends on that.
std::set<AcDbDatabase*>& liveDatabases() {
  static std::set<AcDbDatabase*> all;
  return all;
}

// An old id is the address of a stub stored as an integer. It may be stale or arbitrary, so
// isLiveStub judges the address first, and an unknown one gives a null id.
AcDbObjectId idOfOldId(Adesk::IntDbId oldId) {
  const auto* stub = reinterpret_cast<const ObjectStub*>(oldId);
  if (!isLiveStub(stub)) return AcDbObjectId();
  AcDbObjectId id;
  id.setFromOldId(oldId);
  return id;
}

// Peeks at the record instead of opening it, so the caller has nothing to close. An id that leads
// to no symbol table record gives an empty name.
AcString recordName(AcDbObjectId id) {
  const auto* rec = AcDbSymbolTableRecord::cast(peek(id));
  return rec ? AcString(rec->name()) : AcString();
}

}  // namespace kvdb

// Makes a stub that has a handle and a database but no object yet. Ids and byHandle keep the
// address of the stub, so the container must not move its elements when it grows.
kvdb::ObjectStub* AcDbDatabase::Impl::newStub(const AcDbHandle& handle) {
  kvdb::ObjectStub* stub = &stubs.add();
  stub->handle = handle;
  stub->database = self;
  byHandle.add(handle, stub);
  // Keeps the seed above each handle given out here, also when the caller chose the handle. With a
  // seed of 20 hex, a stub for 2F moves the seed to 30, while one for 1A leaves it alone.
  if (!(handle < handseed)) {
    handseed = handle;
    ++handseed;
  }
  return stub;
}

namespace {
// A stub without an object counts as not held, whatever its counters say.
bool held(const kvdb::ObjectStub& stub) {
  return stub.object && (stub.readers > 0 || stub.writer || stub.notifiers > 0);
}
}  // namespace

// The flag on the stub mirrors its membership in the list, so opening the same object many times
// adds it once. An entry means only that the object may be open: closing does not remove it,
// pruneOpened does.
void AcDbDatabase::Impl::noteOpened(kvdb::ObjectStub* stub) {
  if (stub->mayBeOpen) return;
  stub->mayBeOpen = true;
  mayBeOpen.push_back(stub);
  // Pruned as it doubles, so that opens never checked for (no command ends) cost no more
  // than a constant share of their number.
  if (mayBeOpen.size() > 2 * mayBeOpenKept + 1024) pruneOpened();
}

// Drops the entries that are no longer held and clears their flag, without which noteOpened would
// not list them at their next opening. The number left sets the next threshold: with none left the
// list is pruned again at 1025 entries, with 1000 left at 3025.
void AcDbDatabase::Impl::pruneOpened() {
  std::erase_if(mayBeOpen, [](kvdb::ObjectStub* stub) {
    if (held(*stub)) return false;
    stub->mayBeOpen = false;
    return true;
  });
  mayBeOpenKept = mayBeOpen.size();
}

// Returns a pointer into the map, or null for an unknown name. Callers in the accessors use the
// result without a test, which relies on defineVars having made the entry.
AcDbDatabase::Impl::Var* AcDbDatabase::Impl::var(const ACHAR* name) {
  // The host asks by lower-case names: those are looked up without a copy.
  const ACHAR* p = name ? name : L"";
  while (*p && static_cast<ACHAR>(std::towlower(*p)) == *p) ++p;
  // The scan stopped early if some character changes under towlower: "CLAYER" stops at its first
  // letter and is looked up through a lowered copy, "clayer" reaches the terminator and is looked
  // up as it stands. A null name is treated as empty.
  auto it = *p ? vars.find(kvdb::lower(name)) : vars.find(std::wstring_view(name ? name : L""));
  return it == vars.end() ? nullptr : &it->second;
}

namespace {

// Names the record, puts it into the database and then into its table. The id has to exist before
// attachRecord can enter it, and the close at the end is needed because addAcDbObject leaves the
// object open for write. A caller that must preset values passes its own record; otherwise a
// default one is made.
template <class Record>
AcDbObjectId addRecord(AcDbDatabase* db, AcDbObjectId tableId, const ACHAR* name,
                       Record* record = nullptr) {
  if (!record) record = new Record;
  record->setName(name);
  AcDbObjectId id;
  db->addAcDbObject(id, record);
  record->setOwnerId(tableId);
  kvdb::attachRecord(tableId, id);
  record->close();
  return id;
}

// For objects without an owner to attach to, such as the symbol tables. Like addRecord, it closes
// what addAcDbObject left open.
template <class Object>
AcDbObjectId addRoot(AcDbDatabase* db, Object* object) {
  AcDbObjectId id;
  db->addAcDbObject(id, object);
  object->close();
  return id;
}

// Creates the entry of each variable with its type and first value. The type set here decides
// later which member getHeaderVar and setHeaderVar use, so it must match the member that the typed
// accessors read.
void defineVars(AcDbDatabase::Impl& d) {
  auto shortVar = [&](const ACHAR* n, Adesk::Int16 v) {
    auto& x = d.vars[n];
    x.type = RTSHORT;
    x.shortValue = v;
  };
  auto realVar = [&](const ACHAR* n, double v) {
    auto& x = d.vars[n];
    x.type = RTREAL;
    x.real = v;
  };
  auto pointVar = [&](const ACHAR* n, AcGePoint3d v) {
    auto& x = d.vars[n];
    x.type = RT3DPOINT;
    x.point = v;
  };
  auto idVar = [&](const ACHAR* n, AcDbObjectId v) {
    auto& x = d.vars[n];
    x.type = RTENAME;
    x.id = v;
  };
  // The drawing's own variables as the header declares them; the dimension ones are the
  // current style's.
  for (const kvdb::HeaderField& f : kvdb::headerFields()) {
    if (f.dimension) continue;
    switch (f.kind) {
      case kvdb::HeaderField::kShort:
        shortVar(f.var, static_cast<Adesk::Int16>(f.number));
        break;
      case kvdb::HeaderField::kReal:
        realVar(f.var, f.number);
        break;
      case kvdb::HeaderField::kPoint:
      case kvdb::HeaderField::kPlanePoint:
        pointVar(f.var, f.point);
        break;
      case kvdb::HeaderField::kRecord:
        // Record variables start as null ids, since no table exists yet. The constructor fills in
        // the current layer, linetype, text style and dimension style when it builds the default
        // drawing.
        idVar(f.var, {});
        break;
      case kvdb::HeaderField::kText:
        break;  // only the dimension values have texts
    }
  }
  // The current viewport is the session's, not the file's.
  shortVar(L"cvport", 2);
}

}  // namespace

// Registers the database and defines its variables in either case. The tables, dictionaries and
// default records are built only when buildDefaultDrawing is set; without it the database is left
// bare for a caller that fills it itself or, like headerVarNames, needs just the variables.
AcDbDatabase::AcDbDatabase(bool buildDefaultDrawing, bool) : m_impl(new Impl) {
  m_impl->self = this;
  kvdb::liveDatabases().insert(this);
  kvdb::entityListChanged();
  defineVars(*m_impl);
  if (!buildDefaultDrawing) return;
  Impl& d = *m_impl;
  // The tables come first because each record below is attached to one by its id.
  d.blockTable = addRoot(this, new AcDbBlockTable);
  d.layerTable = addRoot(this, new AcDbLayerTable);
  d.textStyleTable = addRoot(this, new AcDbTextStyleTable);
  d.linetypeTable = addRoot(this, new AcDbLinetypeTable);
  d.viewTable = addRoot(this, new AcDbViewTable);
  d.ucsTable = addRoot(this, new AcDbUCSTable);
  d.viewportTable = addRoot(this, new AcDbViewportTable);
  d.regAppTable = addRoot(this, new AcDbRegAppTable);
  d.dimStyleTable = addRoot(this, new AcDbDimStyleTable);
  d.namedObjects = addRoot(this, new AcDbDictionary);
  {
    auto* layouts = new AcDbDictionary;
    AcDbObjectId id;
    AcDbDictionary* nod = nullptr;
    // The named objects dictionary was closed by addRoot, so it has to be opened again for write
    // before it can take an entry.
    acdbOpenObject(nod, d.namedObjects, AcDb::kForWrite);
    nod->setAt(L"ACAD_LAYOUT", layouts, id);
    // Both dictionaries are closed here, as an object still open when the database ends is
    // reported as a protocol error.
    layouts->close();
    nod->close();
    d.layouts = id;
  }
  d.modelSpace = addRecord<AcDbBlockTableRecord>(this, d.blockTable, ACDB_MODEL_SPACE);
  d.paperSpace = addRecord<AcDbBlockTableRecord>(this, d.blockTable, ACDB_PAPER_SPACE);
  addRecord<AcDbLinetypeTableRecord>(this, d.linetypeTable, L"ByBlock");
  addRecord<AcDbLinetypeTableRecord>(this, d.linetypeTable, L"ByLayer");
  // Continuous is made before layer 0, which stores its id as the linetype.
  auto* continuous = new AcDbLinetypeTableRecord;
  continuous->setComments(L"Solid line");
  const AcDbObjectId cont =
      addRecord<AcDbLinetypeTableRecord>(this, d.linetypeTable, L"Continuous", continuous);
  auto* layer0 = new AcDbLayerTableRecord;
  layer0->setLinetypeObjectId(cont);
  d.var(L"clayer")->id = addRecord<AcDbLayerTableRecord>(this, d.layerTable, L"0", layer0);
  // New entities thus start with the linetype ByLayer, found by the name it was given a few lines
  // above.
  d.var(L"celtype")->id = kvdb::findRecord(d.linetypeTable, L"ByLayer");
  d.var(L"textstyle")->id =
      addRecord<AcDbTextStyleTableRecord>(this, d.textStyleTable, L"Standard");
  d.var(L"dimstyle")->id = addRecord<AcDbDimStyleTableRecord>(this, d.dimStyleTable, L"Standard");
  // ISO-25 writes its decimals after a comma; the other values are the record's own.
  auto* iso = new AcDbDimStyleTableRecord;
  iso->setDimdsep(L',');
  addRecord<AcDbDimStyleTableRecord>(this, d.dimStyleTable, L"ISO-25", iso);
  addRecord<AcDbRegAppTableRecord>(this, d.regAppTable, L"ACAD");
  addRecord<AcDbViewportTableRecord>(this, d.viewportTable, L"*Active");
  // Has to follow the setting of dimstyle, from which it finds the style to copy. The ISO-25
  // record is only added to the table, so its comma does not reach the header.
  kvdb::takeStyleIntoHeader(this);
  // Comes last, when both spaces and the layout dictionary are in place.
  kvdb::ensureLayouts(this);
}

// Reactors hear goodbye first, while the objects can still be reached. The database then leaves
// the live set, its objects are checked and deleted, and the Impl goes last because the stubs
// being walked live inside it.
AcDbDatabase::~AcDbDatabase() {
  m_impl->notify([&](AcDbDatabaseReactor* r) { r->goodbye(this); });
  kvdb::liveDatabases().erase(this);
  kvdb::entityListChanged();
  // A pass of its own, so that objects left open are reported while they all still exist and can
  // give their class name.
  for (kvdb::ObjectStub& stub : m_impl->stubs) {
    if (!stub.object) continue;
    if (stub.readers || stub.writer || stub.notifiers)
      kvdb::protocolError(std::wstring(L"object still open when its database ends: ") +
                          stub.object->isA()->name());
  }
  for (kvdb::ObjectStub& stub : m_impl->stubs) {
    AcDbObject* object = stub.object;
    // The stub is emptied before the delete, so that nothing run by the destructor can reach the
    // dying object through it. Stubs without an object pass through harmlessly, since deleting
    // null does nothing.
    stub.object = nullptr;
    delete object;
  }
  delete m_impl;
}

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObject* pObj) {
  AcDbObjectId id;
  return addAcDbObject(id, pObj);
}

// Gives the object a handle, a stub and an id, and leaves it open for write, so the caller must
// close it. Ownership passes to the database, whose destructor deletes it. A null object or one
// that already has a database is refused with a null id, and then nothing has changed.
Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObjectId& objId, AcDbObject* pObj) {
  objId = AcDbObjectId();
  if (!pObj) return Acad::eNullObjectPointer;
  if (pObj->database()) return Acad::eAlreadyInDb;
  Impl& d = *m_impl;
  // The seed is normally free already. The loop skips handles that are taken, so two objects
  // cannot share one: with a seed of 30 hex and 30 and 31 in use, the object gets 32.
  AcDbHandle handle = d.handseed;
  while (d.byHandle.contains(handle)) ++handle;
  kvdb::ObjectStub* stub = d.newStub(handle);
  ObjectAccess::bind(pObj, stub);
  stub->writer = true;  // as it was outside the database
  // The writer flag was set directly and not through an open call, so the stub is listed here by
  // hand as possibly open.
  d.noteOpened(stub);
  // Entities are resolved against the database while it is being entered, before the undo record
  // is made and the reactors see them.
  if (auto* ent = AcDbEntity::cast(pObj)) EntityAccess::resolve(ent, this);
  // With an undo group open, the append becomes one of its records. It refers to the stub, not to
  // the object.
  if (kvdb::UndoGroup* group = d.openGroup()) {
    kvdb::UndoRecord record;
    record.kind = kvdb::UndoRecord::kAppended;
    record.stub = stub;
    group->records.push_back(record);
    group->recorded.insert(stub);
  }
  objId = AcDbObjectId(stub);
  // Told last, so that a reactor finds the object bound to its stub and the caller's id already
  // filled in.
  d.notify([&](AcDbDatabaseReactor* r) { r->objectAppended(this, pObj); });
  return Acad::eOk;
}

// Finds the id that belongs to a handle. With createIfNotFound an unknown handle gets a stub
// without an object, so that an id can be stored before its object arrives; newStub also lifts the
// seed past that handle. A null handle is refused and cannot be reserved.
Acad::ErrorStatus AcDbDatabase::getAcDbObjectId(AcDbObjectId& retId, bool createIfNotFound,
                                                const AcDbHandle& objHandle, Adesk::UInt32) {
  retId = AcDbObjectId();
  if (objHandle.isNull()) return Acad::eNullHandle;
  if (kvdb::ObjectStub* stub = m_impl->byHandle.find(objHandle)) {
    retId = AcDbObjectId(stub);
    return Acad::eOk;
  }
  if (!createIfNotFound) return Acad::eUnknownHandle;
  retId = AcDbObjectId(m_impl->newStub(objHandle));
  return Acad::eOk;
}

// A lookup only: passing false means that an unknown handle gives eUnknownHandle instead of a new
// stub.
Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& objId, AcDbDatabase* pDb,
                                  const AcDbHandle& handle) {
  objId = AcDbObjectId();
  if (!pDb) return Acad::eNoDatabase;
  return pDb->getAcDbObjectId(objId, false, handle);
}

AcDbHandle AcDbDatabase::handseed() const { return m_impl->handseed; }
// With 2F hex as the highest handle in use, a seed of 2F is refused and 30 accepted. An empty
// database takes any seed.
Acad::ErrorStatus AcDbDatabase::setHandseed(const AcDbHandle& handle) {
  // Never below a handle in use: handles must stay unique.
  if (!m_impl->byHandle.empty() && !(m_impl->byHandle.last() < handle)) return Acad::eInvalidInput;
  m_impl->handseed = handle;
  return Acad::eOk;
}

AcDbObjectId AcDbDatabase::blockTableId() const { return m_impl->blockTable; }
AcDbObjectId AcDbDatabase::layerTableId() const { return m_impl->layerTable; }
AcDbObjectId AcDbDatabase::textStyleTableId() const { return m_impl->textStyleTable; }
AcDbObjectId AcDbDatabase::linetypeTableId() const { return m_impl->linetypeTable; }
AcDbObjectId AcDbDatabase::viewTableId() const { return m_impl->viewTable; }
AcDbObjectId AcDbDatabase::UCSTableId() const { return m_impl->ucsTable; }
AcDbObjectId AcDbDatabase::viewportTableId() const { return m_impl->viewportTable; }
AcDbObjectId AcDbDatabase::regAppTableId() const { return m_impl->regAppTable; }
AcDbObjectId AcDbDatabase::dimStyleTableId() const { return m_impl->dimStyleTable; }
AcDbObjectId AcDbDatabase::namedObjectsDictionaryId() const { return m_impl->namedObjects; }
AcDbObjectId AcDbDatabase::layoutDictionaryId() const { return m_impl->layouts; }

// Each use defines two functions: a getter with its own name, and an overload of getSymbolTable
// that the compiler picks by the type of the pointer. Both open the table in the given mode, so on
// success the caller has to close it.
#define KVDB_TABLE_GETTER(FN, TYPE, MEMBER)                                            \
  Acad::ErrorStatus AcDbDatabase::FN(TYPE*& pTable, AcDb::OpenMode mode) {             \
    return acdbOpenObject(pTable, m_impl->MEMBER, mode);                               \
  }                                                                                    \
  Acad::ErrorStatus AcDbDatabase::getSymbolTable(TYPE*& pTable, AcDb::OpenMode mode) { \
    return FN(pTable, mode);                                                           \
  }
KVDB_TABLE_GETTER(getBlockTable, AcDbBlockTable, blockTable)
KVDB_TABLE_GETTER(getLayerTable, AcDbLayerTable, layerTable)
KVDB_TABLE_GETTER(getTextStyleTable, AcDbTextStyleTable, textStyleTable)
KVDB_TABLE_GETTER(getLinetypeTable, AcDbLinetypeTable, linetypeTable)
KVDB_TABLE_GETTER(getViewTable, AcDbViewTable, viewTable)
KVDB_TABLE_GETTER(getUCSTable, AcDbUCSTable, ucsTable)
KVDB_TABLE_GETTER(getViewportTable, AcDbViewportTable, viewportTable)
KVDB_TABLE_GETTER(getRegAppTable, AcDbRegAppTable, regAppTable)
KVDB_TABLE_GETTER(getDimStyleTable, AcDbDimStyleTable, dimStyleTable)
#undef KVDB_TABLE_GETTER

Acad::ErrorStatus AcDbDatabase::getNamedObjectsDictionary(AcDbDictionary*& pDict,
                                                          AcDb::OpenMode mode) {
  return acdbOpenObject(pDict, m_impl->namedObjects, mode);
}
Acad::ErrorStatus AcDbDatabase::getLayoutDictionary(AcDbDictionary*& pDict, AcDb::OpenMode mode) {
  return acdbOpenObject(pDict, m_impl->layouts, mode);
}

// Paper space is current only when tilemode is off and cvport is 1. With tilemode off and cvport
// 2, the user works in model space through a viewport, so the answer is model space.
AcDbObjectId AcDbDatabase::currentSpaceId() const {
  return !tilemode() && m_impl->var(L"cvport")->shortValue == 1 ? paperSpaceId()
                                                                : m_impl->modelSpace;
}
AcDbObjectId AcDbDatabase::modelSpaceId() const { return m_impl->modelSpace; }
// The cached id is trusted only while its record still bears the paper space name.
AcDbObjectId AcDbDatabase::paperSpaceId() const {
  // Layouts swap the name when another becomes current, and an undo may swap it back.
  const AcDbObjectId cached = m_impl->paperSpace;
  if (!cached.isErased() && kvdb::sameName(kvdb::recordName(cached), ACDB_PAPER_SPACE))
    return cached;
  // Looks the name up again and refreshes the cache, though the method is const. If no record has
  // the name, the old id is returned unchanged, so a caller may get an erased or renamed record
  // rather than a null id.
  const AcDbObjectId found = kvdb::findRecord(m_impl->blockTable, ACDB_PAPER_SPACE);
  if (!found.isNull()) m_impl->paperSpace = found;
  return m_impl->paperSpace;
}

// ---------------------------------------------------------------------------------------
// Header variables.

namespace {

// Guards the variables that hold a record id. The statuses tell the cases apart: eInvalidInput
// when the id leads to no symbol table record, eWrongObjectType when the record belongs to another
// table, as when a layer is given for a text style, and eWasErased for an erased one.
Acad::ErrorStatus checkRecord(AcDbObjectId id, AcDbObjectId tableId) {
  const auto* rec = AcDbSymbolTableRecord::cast(kvdb::peek(id));
  if (!rec) return Acad::eInvalidInput;
  if (rec->ownerId() != tableId) return Acad::eWrongObjectType;
  if (id.isErased()) return Acad::eWasErased;
  return Acad::eOk;
}

}  // namespace

namespace kvdb {

// The values of a dimension style, not its name or flags: the header has no name of its own.
Acad::ErrorStatus copyDimensionValues(AcDbDimStyleTableRecord* to,
                                      const AcDbDimStyleTableRecord* from) {
  const FieldTableBase* table = fieldTableFor(AcDbDimStyleTableRecord::desc());
  // Without a field table the values cannot be told from the name and flags, so the whole record
  // is copied.
  if (!table) return to->copyFrom(from);
  GroupList groups;
  table->getGroups(from, groups, true);
  // In DXF, group 2 of a table record is its name and 70 its flags. From groups 2, 70, 40 and 41
  // only 40 and 41 remain, so the target keeps its own name and flags.
  std::erase_if(groups,
                [](const DxfGroup& g) { return g.code == 2 || g.code == 70 || g.code < 0; });
  return table->setGroups(to, groups, false, nullptr);
}

// The header's dimension values; a database that has none yet takes its current style's.
AcDbDimStyleTableRecord* headerDimensions(const AcDbDatabase* db) {
  // The record is made on first use and kept in the Impl, which owns it; callers must not delete
  // or close it. It belongs to no table, so changing a dimension variable leaves the current style
  // untouched.
  AcDbDatabase::Impl& d = DatabaseAccess::impl(db);
  if (!d.headerDims) {
    d.headerDims = std::make_shared<AcDbDimStyleTableRecord>();
    // The style is only peeked at and not opened, so the copying runs inside a QuietReads scope.
    QuietReads quiet;
    if (const auto* style = AcDbDimStyleTableRecord::cast(peek(db->dimstyle())))
      copyDimensionValues(d.headerDims.get(), style);
  }
  return d.headerDims.get();
}

// Overwrites the header's dimension values with those of the current style, so overrides set since
// then are lost. If dimstyle leads to no record, the header keeps what it has.
void takeStyleIntoHeader(const AcDbDatabase* db) {
  QuietReads quiet;
  const auto* style = AcDbDimStyleTableRecord::cast(peek(db->dimstyle()));
  if (style) copyDimensionValues(headerDimensions(db), style);
}

}  // namespace kvdb

// Defines a getter and a setter for a variable that holds a record id. The setter runs checkRecord
// against the table named in the last argument before it stores anything, so a refused id leaves
// the old value.
#define KVDB_ID_VAR(GET, SET, NAME, TABLE)                                       \
  AcDbObjectId AcDbDatabase::GET() const { return m_impl->var(NAME)->id; }       \
  Acad::ErrorStatus AcDbDatabase::SET(AcDbObjectId objId) {                      \
    if (const auto es = checkRecord(objId, TABLE()); es != Acad::eOk) return es; \
    m_impl->var(NAME)->id = objId;                                               \
    return Acad::eOk;                                                            \
  }
KVDB_ID_VAR(clayer, setClayer, L"clayer", layerTableId)
KVDB_ID_VAR(celtype, setCeltype, L"celtype", linetypeTableId)
KVDB_ID_VAR(textstyle, setTextstyle, L"textstyle", textStyleTableId)
#undef KVDB_ID_VAR

AcDbObjectId AcDbDatabase::dimstyle() const { return m_impl->var(L"dimstyle")->id; }
// Written out instead of using the macro, because a new current style must also bring its values
// into the header. The id is stored first, since takeStyleIntoHeader reads it back through
// dimstyle().
Acad::ErrorStatus AcDbDatabase::setDimstyle(AcDbObjectId objId) {
  if (const auto es = checkRecord(objId, dimStyleTableId()); es != Acad::eOk) return es;
  m_impl->var(L"dimstyle")->id = objId;
  kvdb::takeStyleIntoHeader(this);
  return Acad::eOk;
}

// The caller receives a new record outside the database and has to delete it, also when the copy
// returns an error. Changes to it reach the header only through setDimstyleData.
Acad::ErrorStatus AcDbDatabase::getDimstyleData(AcDbDimStyleTableRecord*& pRec) const {
  pRec = new AcDbDimStyleTableRecord();
  return pRec->copyFrom(kvdb::headerDimensions(this));
}
// Copies values alone; the current style's id in dimstyle stays as it is.
Acad::ErrorStatus AcDbDatabase::setDimstyleData(AcDbDimStyleTableRecord* pRec) {
  if (!pRec) return Acad::eNullObjectPointer;
  kvdb::QuietReads quiet;
  return kvdb::copyDimensionValues(kvdb::headerDimensions(this), pRec);
}
// The status is held in a local so that the record is closed whether or not the copy succeeds.
Acad::ErrorStatus AcDbDatabase::setDimstyleData(AcDbObjectId objId) {
  AcDbDimStyleTableRecord* record = nullptr;
  if (const auto es = acdbOpenObject(record, objId, AcDb::kForRead); es != Acad::eOk) return es;
  const Acad::ErrorStatus es = setDimstyleData(record);
  record->close();
  return es;
}

// NaN and infinities are refused before the store; zero and negative values pass, as no range is
// checked here.
#define KVDB_REAL_VAR(GET, SET, NAME)                                  \
  double AcDbDatabase::GET() const { return m_impl->var(NAME)->real; } \
  Acad::ErrorStatus AcDbDatabase::SET(double value) {                  \
    if (!std::isfinite(value)) return Acad::eInvalidInput;             \
    m_impl->var(NAME)->real = value;                                   \
    return Acad::eOk;                                                  \
  }
KVDB_REAL_VAR(celtscale, setCeltscale, L"celtscale")
KVDB_REAL_VAR(textsize, setTextsize, L"textsize")
KVDB_REAL_VAR(ltscale, setLtscale, L"ltscale")
KVDB_REAL_VAR(angbase, setAngbase, L"angbase")
KVDB_REAL_VAR(pdsize, setPdsize, L"pdsize")
#undef KVDB_REAL_VAR

#define KVDB_SHORT_VAR(GET, SET, NAME, LO, HI)                                     \
  Adesk::Int16 AcDbDatabase::GET() const { return m_impl->var(NAME)->shortValue; } \
  Acad::ErrorStatus AcDbDatabase::SET(Adesk::Int16 value) {                        \
    if (value < LO || value > HI) return Acad::eOutOfRange;                        \
    m_impl->var(NAME)->shortValue = value;                                         \
    return Acad::eOk;                                                              \
  }
KVDB_SHORT_VAR(lunits, setLunits, L"lunits", 1, 5)
KVDB_SHORT_VAR(luprec, setLuprec, L"luprec", 0, 8)
KVDB_SHORT_VAR(aunits, setAunits, L"aunits", 0, 4)
KVDB_SHORT_VAR(auprec, setAuprec, L"auprec", 0, 8)
KVDB_SHORT_VAR(pdmode, setPdmode, L"pdmode", 0, 100)
#undef KVDB_SHORT_VAR

AcCmColor AcDbDatabase::cecolor() const {
  // The variable holds a colour index in a short, so a colour is built anew from it at each call.
  // An index such as 256 passes through both casts unchanged.
  AcCmColor c;
  c.setColorIndex(static_cast<Adesk::UInt16>(m_impl->var(L"cecolor")->shortValue));
  return c;
}
Acad::ErrorStatus AcDbDatabase::setCecolor(const AcCmColor& color) {
  m_impl->var(L"cecolor")->shortValue = static_cast<Adesk::Int16>(color.colorIndex());
  return Acad::eOk;
}
AcDb::LineWeight AcDbDatabase::celweight() const {
  return static_cast<AcDb::LineWeight>(m_impl->var(L"celweight")->shortValue);
}
// The value is checked before it is stored, so that the cast in celweight yields one of the known
// weights. The signed short also holds the negative ones, such as ByLayer.
Acad::ErrorStatus AcDbDatabase::setCelweight(AcDb::LineWeight weight) {
  if (!kvdb::isLineWeight(weight)) return Acad::eInvalidInput;
  m_impl->var(L"celweight")->shortValue = static_cast<Adesk::Int16>(weight);
  return Acad::eOk;
}
bool AcDbDatabase::tilemode() const { return m_impl->var(L"tilemode")->shortValue != 0; }
Acad::ErrorStatus AcDbDatabase::setTilemode(bool mode) {
  m_impl->var(L"tilemode")->shortValue = mode ? 1 : 0;
  return Acad::eOk;
}
bool AcDbDatabase::angdir() const { return m_impl->var(L"angdir")->shortValue != 0; }
Acad::ErrorStatus AcDbDatabase::setAngdir(bool clockwise) {
  m_impl->var(L"angdir")->shortValue = clockwise ? 1 : 0;
  return Acad::eOk;
}
AcGePoint3d AcDbDatabase::insbase() const { return m_impl->var(L"insbase")->point; }
Acad::ErrorStatus AcDbDatabase::setInsbase(const AcGePoint3d& base) {
  m_impl->var(L"insbase")->point = base;
  return Acad::eOk;
}
AcGePoint3d AcDbDatabase::extmin() const { return m_impl->var(L"extmin")->point; }
AcGePoint3d AcDbDatabase::extmax() const { return m_impl->var(L"extmax")->point; }

// Measures model space anew and stores the result in extmin and extmax. It walks each entity, so
// the cost grows with the drawing; the bool argument has no effect.
Acad::ErrorStatus AcDbDatabase::updateExt(bool) {
  kvdb::ExtentsSession session;
  AcDbExtents all;
  for (AcDbObjectId space : {m_impl->modelSpace}) {
    const auto* block = AcDbBlockTableRecord::cast(kvdb::peek(space));
    if (!block) continue;
    const AcDbObjectIdArray& ids = block->entityIds();
    for (int i = 0; i < ids.length(); ++i) {
      AcDbEntity* ent = nullptr;
      // An entity that cannot be opened, for instance because it is erased or open for write
      // elsewhere, is left out rather than ending the whole measurement. One without extents is
      // passed over likewise.
      if (acdbOpenObject(ent, ids[i], AcDb::kForRead) != Acad::eOk) continue;
      AcDbExtents ext;
      if (ent->getGeomExtents(ext) == Acad::eOk) all.addExt(ext);
      ent->close();
    }
  }
  // An empty space gets a box turned inside out, with the minimum at 1e20 and the maximum at
  // -1e20, so a reader can tell it from a real box by extmin being greater than extmax.
  m_impl->var(L"extmin")->point = all.isEmpty() ? AcGePoint3d(1e20, 1e20, 1e20) : all.minPoint();
  m_impl->var(L"extmax")->point = all.isEmpty() ? AcGePoint3d(-1e20, -1e20, -1e20) : all.maxPoint();
  return Acad::eOk;
}

// These accessors forward to the header's own dimension record and not to the variable map, so
// validation and the returned status are those of the record's setter.
#define KVDB_DIM_VAR(TYPE, GET, SET)                                             \
  TYPE AcDbDatabase::GET() const { return kvdb::headerDimensions(this)->GET(); } \
  Acad::ErrorStatus AcDbDatabase::SET(KVDB_DIM_ARG(TYPE) value) {                \
    return kvdb::headerDimensions(this)->SET(value);                             \
  }
// KVDB_DIM_ARG is expanded where KVDB_DIM_VAR is used, so it may be defined after it and changed
// between uses. It has to match the declared parameter: a plain value for numbers and ids, a const
// reference for the colour.
#define KVDB_DIM_ARG(TYPE) TYPE
KVDB_DIM_VAR(double, dimscale, setDimscale)
KVDB_DIM_VAR(double, dimasz, setDimasz)
KVDB_DIM_VAR(double, dimtxt, setDimtxt)
KVDB_DIM_VAR(double, dimgap, setDimgap)
KVDB_DIM_VAR(int, dimtdec, setDimtdec)
KVDB_DIM_VAR(int, dimdec, setDimdec)
#undef KVDB_DIM_ARG
#define KVDB_DIM_ARG(TYPE) const TYPE&
KVDB_DIM_VAR(AcCmColor, dimclrt, setDimclrt)
#undef KVDB_DIM_ARG
#define KVDB_DIM_ARG(TYPE) TYPE
KVDB_DIM_VAR(AcDbObjectId, dimtxsty, setDimtxsty)
#undef KVDB_DIM_ARG
#undef KVDB_DIM_VAR

AcGePoint3d AcDbDatabase::ucsorg() const { return m_impl->var(L"ucsorg")->point; }
// A variable has a point but no vector member, so axis directions are stored as points and turned
// back here.
AcGeVector3d AcDbDatabase::ucsxdir() const {
  const AcGePoint3d p = m_impl->var(L"ucsxdir")->point;
  return AcGeVector3d(p.x, p.y, p.z);
}
AcGeVector3d AcDbDatabase::ucsydir() const {
  const AcGePoint3d p = m_impl->var(L"ucsydir")->point;
  return AcGeVector3d(p.x, p.y, p.z);
}
// Both axes must have length and be at right angles; they are then stored at unit length, so
// (2,0,0) with (0,3,0) becomes (1,0,0) with (0,1,0), while (1,1,0) with (0,1,0) is refused. All
// checks come before the first store, so origin and axes change together or not at all.
Acad::ErrorStatus AcDbDatabase::setUcs(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                       const AcGeVector3d& yAxis) {
  if (xAxis.isZeroLength() || yAxis.isZeroLength() || !xAxis.isPerpendicularTo(yAxis))
    return Acad::eInvalidInput;
  const AcGeVector3d x = xAxis.normal(), y = yAxis.normal();
  m_impl->var(L"ucsorg")->point = origin;
  m_impl->var(L"ucsxdir")->point = AcGePoint3d(x.x, x.y, x.z);
  m_impl->var(L"ucsydir")->point = AcGePoint3d(y.x, y.y, y.z);
  return Acad::eOk;
}

// A reactor is entered once however often it is added, so it hears each event once and one removal
// is enough. The list holds bare pointers and does not own them.
void AcDbDatabase::addReactor(AcDbDatabaseReactor* pReactor) const {
  if (!pReactor) return;
  auto& list = m_impl->reactors;
  if (std::find(list.begin(), list.end(), pReactor) == list.end()) list.push_back(pReactor);
}
// Removing a reactor that is not in the list does nothing.
void AcDbDatabase::removeReactor(AcDbDatabaseReactor* pReactor) const {
  auto& list = m_impl->reactors;
  list.erase(std::remove(list.begin(), list.end(), pReactor), list.end());
}

// Hands out a pointer into the database's own string, so it must not be freed and is good only
// until the name changes or the database ends. A database without a name gives eNotApplicable, but
// still a valid pointer to an empty string.
Acad::ErrorStatus AcDbDatabase::getFilename(const ACHAR*& pOutput) const {
  pOutput = m_impl->fileName.c_str();
  return m_impl->fileName.empty() ? Acad::eNotApplicable : Acad::eOk;
}
const ACHAR* AcDbDatabase::lastFileError() const { return m_impl->lastError.c_str(); }

Adesk::Boolean AcDbDatabase::undoRecording() const { return !m_impl->undoDisabled; }
void AcDbDatabase::disableUndoRecording(Adesk::Boolean disable) { m_impl->undoDisabled = disable; }
// Counts stubs, so it includes handles that were reserved by getAcDbObjectId and have no object.
Adesk::Int32 AcDbDatabase::approxNumObjects() const {
  return static_cast<Adesk::Int32>(m_impl->stubs.size());
}

// ---------------------------------------------------------------------------------------
// Header variables by name.

namespace kvdb {

namespace {

// Declared without a general body on purpose of the linker: a value type that has no
// specialization below fails to build instead of being converted by chance.
template <class T>
void toResbuf(const T& value, resbuf& rb);
template <>
void toResbuf(const double& value, resbuf& rb) {
  rb.restype = RTREAL;
  rb.resval.rreal = value;
}
template <>
void toResbuf(const int& value, resbuf& rb) {
  rb.restype = RTSHORT;
  rb.resval.rint = static_cast<short>(value);
}
template <>
void toResbuf(const bool& value, resbuf& rb) {
  rb.restype = RTSHORT;
  rb.resval.rint = value ? 1 : 0;
}
template <>
void toResbuf(const AcCmColor& value, resbuf& rb) {
  rb.restype = RTSHORT;
  rb.resval.rint = static_cast<short>(value.colorIndex());
}
template <>
void toResbuf(const AcDb::LineWeight& value, resbuf& rb) {
  rb.restype = RTSHORT;
  rb.resval.rint = static_cast<short>(value);
}
// The string is allocated with malloc, so whoever ends up with the resbuf must release it with
// free and not delete. Copying n + 1 characters takes the terminator along.
template <>
void toResbuf(const AcString& name, resbuf& rb) {
  rb.restype = RTSTR;
  const size_t n = static_cast<size_t>(name.length());
  rb.resval.rstring = static_cast<ACHAR*>(malloc((n + 1) * sizeof(ACHAR)));
  wmemcpy(rb.resval.rstring, name.kwszPtr(), n + 1);
}
// An id leaves as the name of its record and not as an entity name, so the caller sees "Standard"
// rather than a number. Without a record the text is empty, but still allocated.
template <>
void toResbuf(const AcDbObjectId& value, resbuf& rb) {
  rb.restype = RTSTR;
  const AcString name = recordName(value);
  const size_t n = static_cast<size_t>(name.length());
  rb.resval.rstring = static_cast<ACHAR*>(malloc((n + 1) * sizeof(ACHAR)));
  wmemcpy(rb.resval.rstring, name.kwszPtr(), n + 1);
}

// Accepts any of the numeric result types, so that a caller may pass 1 where a real is expected or
// 1.0 where a short is. Strings and points give false and leave out untouched.
bool number(const resbuf& rb, double& out) {
  if (rb.restype == RTREAL || rb.restype == RTANG || rb.restype == RTORINT) {
    out = rb.resval.rreal;
    return true;
  }
  if (rb.restype == RTSHORT) {
    out = rb.resval.rint;
    return true;
  }
  if (rb.restype == RTLONG) {
    out = rb.resval.rlong;
    return true;
  }
  return false;
}

// Serves the plain numeric types. The cast cuts off fractions, so 2.7 becomes 2 for an int, and
// for a bool any value but 0 is true.
template <class T>
bool fromResbuf(AcDbDatabase*, const resbuf& rb, T& out) {
  double v = 0;
  if (!number(rb, v)) return false;
  out = static_cast<T>(v);
  return true;
}
template <>
bool fromResbuf(AcDbDatabase*, const resbuf& rb, AcCmColor& out) {
  double v = 0;
  if (!number(rb, v)) return false;
  return out.setColorIndex(static_cast<Adesk::UInt16>(v)) == Acad::eOk;
}
// An id is given by name. A name that is not found is refused, while an empty string is accepted
// as clearing the variable.
template <>
bool fromResbuf(AcDbDatabase* db, const resbuf& rb, AcDbObjectId& out) {
  if (rb.restype != RTSTR) return false;
  out = findRecord(db->textStyleTableId(), rb.resval.rstring);  // DIMTXSTY names a text style
  return rb.resval.rstring && (!*rb.resval.rstring || !out.isNull());
}

// The variables that name an arrow's block: "" or "." is closed filled, a standard kind's
// name makes its block.
bool isArrowVar(const std::wstring& key) {
  return key == L"dimblk" || key == L"dimblk1" || key == L"dimblk2" || key == L"dimldrblk";
}

// The key matters only for ids, where the same type can mean a text style or an arrow block. This
// general form ignores it.
template <class T>
bool dimFromResbuf(AcDbDatabase* db, const std::wstring&, const resbuf& rb, T& out) {
  return fromResbuf<T>(db, rb, out);
}
template <>
bool dimFromResbuf(AcDbDatabase* db, const std::wstring& key, const resbuf& rb, AcDbObjectId& out) {
  if (!isArrowVar(key)) return fromResbuf<AcDbObjectId>(db, rb, out);
  if (rb.restype != RTSTR) return false;
  const ACHAR* name = rb.resval.rstring ? rb.resval.rstring : L"";
  out = arrowBlock(db, name, true);
  // A null id is the right answer for "" and ".", which stand for the closed filled arrow. For any
  // other name it means that no block could be had, so the value is refused.
  return !out.isNull() || !*name || std::wstring(name) == L".";
}

template <class T>
void dimToResbuf(const std::wstring&, const T& value, resbuf& rb) {
  toResbuf<T>(value, rb);
}
// The counterpart of dimFromResbuf: for arrow variables the text comes from arrowName, for other
// ids from the record's name.
template <>
void dimToResbuf(const std::wstring& key, const AcDbObjectId& value, resbuf& rb) {
  if (!isArrowVar(key)) return toResbuf<AcDbObjectId>(value, rb);
  toResbuf<AcString>(arrowName(value), rb);
}

// Calls the database's table getter through the member pointer in the field's description. A
// variable that is unknown or refers to no table gives a null id.
AcDbObjectId tableOfVar(const AcDbDatabase* db, const std::wstring& name) {
  const HeaderField* field = headerField(name.c_str());
  return field && field->table ? (db->*field->table)() : AcDbObjectId();
}

}  // namespace

// Looks the name up in any letter case, first among the dimension variables, then dimpost and
// handseed, and last in the variable map. String results are allocated with malloc, and the caller
// has to free them.
Acad::ErrorStatus getHeaderVar(const AcDbDatabase* db, const ACHAR* name, resbuf& value) {
  if (!db || !name) return Acad::eNullObjectPointer;
  const std::wstring key = lower(name);
  value.rbnext = nullptr;
// KVDB_DIMVARS expands this once for each dimension variable, making a chain of tests against the
// lower-case key. The type argument selects the conversion.
#define KVDB_DIMVAR_GET(TYPE, NAME, SETTER, INIT)                \
  if (key == L## #NAME) {                                        \
    kvdb::QuietReads quiet;                                      \
    dimToResbuf<TYPE>(key, headerDimensions(db)->NAME(), value); \
    return Acad::eOk;                                            \
  }
  KVDB_DIMVARS(KVDB_DIMVAR_GET)
  if (key == L"dimpost") {
    toResbuf<AcString>(AcString(headerDimensions(db)->dimpost()), value);
    return Acad::eOk;
  }
#undef KVDB_DIMVAR_GET
  if (key == L"handseed") {
    // A handle is a 64-bit number, at most 16 hex digits, so 20 characters leave room for the
    // terminator.
    ACHAR text[20];
    db->handseed().getIntoAsciiBuffer(text);
    // Used only to mark the value as a string; the empty text it allocates is freed and replaced
    // by a buffer that fits the digits.
    toResbuf<AcDbObjectId>(AcDbObjectId(), value);
    free(value.resval.rstring);
    value.resval.rstring = static_cast<ACHAR*>(malloc((wcslen(text) + 1) * sizeof(ACHAR)));
    wcscpy(value.resval.rstring, text);
    return Acad::eOk;
  }
  const AcDbDatabase::Impl::Var* v = DatabaseAccess::impl(db).var(name);
  if (!v) return Acad::eKeyNotFound;
  switch (v->type) {
    case RTSHORT:
      value.restype = RTSHORT;
      value.resval.rint = v->shortValue;
      break;
    case RTREAL:
      value.restype = RTREAL;
      value.resval.rreal = v->real;
      break;
    case RT3DPOINT:
      value.restype = RT3DPOINT;
      value.resval.rpoint[0] = v->point.x;
      value.resval.rpoint[1] = v->point.y;
      value.resval.rpoint[2] = v->point.z;
      break;
    // The map stores an id, but the caller gets a string with the record's name, which is also the
    // form that setHeaderVar accepts.
    case RTENAME:
      toResbuf<AcDbObjectId>(v->id, value);
      break;
    default:
      return Acad::eKeyNotFound;
  }
  return Acad::eOk;
}

// Takes the same names as getHeaderVar and converts the value to the type of the variable.
// Dimension values go to the setters of the header's record and return from there; the rest go
// through the map.
Acad::ErrorStatus setHeaderVar(AcDbDatabase* db, const ACHAR* name, const resbuf& value) {
  if (!db || !name) return Acad::eNullObjectPointer;
  const std::wstring key = lower(name);
#define KVDB_DIMVAR_SET(TYPE, NAME, SETTER, INIT)                                    \
  if (key == L## #NAME) {                                                            \
    TYPE converted{};                                                                \
    if (!dimFromResbuf<TYPE>(db, key, value, converted)) return Acad::eInvalidInput; \
    return headerDimensions(db)->SETTER(converted);                                  \
  }
  KVDB_DIMVARS(KVDB_DIMVAR_SET)
  if (key == L"dimpost") {
    if (value.restype != RTSTR) return Acad::eInvalidInput;
    return headerDimensions(db)->setDimpost(value.resval.rstring ? value.resval.rstring : L"");
  }
#undef KVDB_DIMVAR_SET
  AcDbDatabase::Impl& d = DatabaseAccess::impl(db);
  AcDbDatabase::Impl::Var* v = d.var(name);
  if (!v) return Acad::eKeyNotFound;
  // Sent before the value is examined, so from here on the function must not return early:
  // reactors expect the closing notice below.
  d.notify([&](AcDbDatabaseReactor* r) { r->headerSysVarWillChange(db, name); });
  Acad::ErrorStatus es = Acad::eOk;
  double number = 0;
  switch (v->type) {
    case RTSHORT:
      // The range is tested on the double before the cast, since a value such as 70000 would not
      // fit the short. Fractions are cut off, so 2.9 is stored as 2.
      if (!kvdb::number(value, number) || number < -32768 || number > 32767)
        es = Acad::eInvalidInput;
      else
        v->shortValue = static_cast<Adesk::Int16>(number);
      break;
    case RTREAL:
      if (!kvdb::number(value, number))
        es = Acad::eInvalidInput;
      else
        v->real = number;
      break;
    case RT3DPOINT:
      // A 2D point is accepted as well and gets a z of 0, because its third coordinate need not be
      // set.
      if (value.restype != RT3DPOINT && value.restype != RTPOINT)
        es = Acad::eInvalidInput;
      else
        v->point.set(value.resval.rpoint[0], value.resval.rpoint[1],
                     value.restype == RT3DPOINT ? value.resval.rpoint[2] : 0.0);
      break;
    case RTENAME: {
      if (value.restype != RTSTR) {
        es = Acad::eInvalidInput;
        break;
      }
      // The name is sought only in the table that belongs to this variable, so a layer name cannot
      // end up in textstyle. An unknown name keeps the old id.
      const AcDbObjectId id = findRecord(tableOfVar(db, key), value.resval.rstring);
      if (id.isNull())
        es = Acad::eKeyNotFound;
      else
        v->id = id;
      break;
    }
    default:
      es = Acad::eInvalidInput;
      break;
  }
  // Sent on failure too, with false as the last argument, so that each will-change notice has its
  // partner.
  d.notify([&](AcDbDatabaseReactor* r) { r->headerSysVarChanged(db, name, es == Acad::eOk); });
  return es;
}

// Takes the names from a bare temporary database, so the list follows defineVars without being
// kept by hand. That database is in the live set until the function returns.
std::vector<std::wstring> headerVarNames() {
  std::vector<std::wstring> names;
  AcDbDatabase db(false);
  for (const auto& [name, var] : DatabaseAccess::impl(&db).vars) names.push_back(name);
#define KVDB_DIMVAR_NAME(TYPE, NAME, SETTER, INIT) names.push_back(L## #NAME);
  KVDB_DIMVARS(KVDB_DIMVAR_NAME)
#undef KVDB_DIMVAR_NAME
  names.push_back(L"handseed");
  return names;
}

}  // namespace kvdb

// ---------------------------------------------------------------------------------------
AcDbHostApplicationServices::AcDbHostApplicationServices() = default;
AcDbHostApplicationServices::~AcDbHostApplicationServices() = default;
// The stored pointer is not cleared when its database ends. Looking it up in the live set first
// gives null in that case instead of a dangling pointer.
AcDbDatabase* AcDbHostApplicationServices::workingDatabase() const {
  return kvdb::liveDatabases().count(m_working) ? m_working : nullptr;
}
void AcDbHostApplicationServices::setWorkingDatabase(AcDbDatabase* pDatabase) {
  m_working = pDatabase;
}
Acad::ErrorStatus AcDbHostApplicationServices::getTempPath(Adesk::UInt32 bufferLength,
                                                           ACHAR* buffer) {
  const ACHAR* path = L"C:\\Temp\\";
  // The path has 8 characters, so a buffer of 8 is refused and one of 9, with room for the
  // terminator, is enough.
  if (!buffer || bufferLength <= wcslen(path)) return Acad::eBufferTooSmall;
  wcscpy(buffer, path);
  return Acad::eOk;
}

namespace {
// Returns a reference to the pointer, so that acdbSetHostApplicationServices can replace it
// through the same function. As statics inside the function, both exist by the first call, even
// one made during start-up.
AcDbHostApplicationServices*& services() {
  static AcDbHostApplicationServices builtIn;
  static AcDbHostApplicationServices* current = &builtIn;
  return current;
}
}  // namespace

AcDbHostApplicationServices* acdbHostApplicationServices() { return services(); }
// Null is refused, so the current services pointer cannot become null. The object is not taken
// over: the caller must keep it alive while it is in use.
Acad::ErrorStatus acdbSetHostApplicationServices(AcDbHostApplicationServices* pServices) {
  if (!pServices) return Acad::eNullObjectPointer;
  services() = pServices;
  return Acad::eOk;
}

// ---------------------------------------------------------------------------------------
// Drawn boxes.

void AcDbDatabase::Impl::forgetDrawn(const kvdb::ObjectStub* stub, const AcDbObject* object) {
  // Called with nothing cached during much of a drawing's life, so the cheap test comes first.
  if (drawnBoxes.empty()) return;
  // A layout's own record changes by its list of entities, which a pick walks anew.
  if (stub && (stub == modelSpace.stub() || stub == paperSpace.stub())) return;
  // An entity lying directly in one of the two spaces affects no box but its own, so only that one
  // is dropped.
  const AcDbEntity* entity = object ? AcDbEntity::cast(object) : nullptr;
  if (entity && (entity->ownerId() == modelSpace || entity->ownerId() == paperSpace)) {
    drawnBoxes.erase(stub);
    return;
  }
  // Any other object, such as a layer or an entity inside a block definition, may alter the look
  // of many entities. Which ones is not tracked, so all boxes go.
  drawnBoxes.clear();
}

namespace kvdb {

// Copies the box out, so the caller's copy survives a later forgetDrawn. False means that no box
// is kept and it must be measured again.
bool drawnBox(const AcDbObjectId& id, DrawnBox& box) {
  AcDbDatabase* db = id.database();
  if (!db) return false;
  const auto& boxes = DatabaseAccess::impl(db).drawnBoxes;
  const auto it = boxes.find(id.stub());
  if (it == boxes.end()) return false;
  box = it->second;
  return true;
}

// Replaces an older box of the same entity. An id without a database is ignored, as there is no
// cache to put it in.
void keepDrawnBox(const AcDbObjectId& id, const DrawnBox& box) {
  if (AcDbDatabase* db = id.database()) DatabaseAccess::impl(db).drawnBoxes[id.stub()] = box;
}

}  // namespace kvdb

/*
 * Implements the symbol tables of a drawing and their records: blocks, layers, linetypes, text and
 * dimension styles, coordinate systems, views, viewports and registered applications. A table owns
 * an ordered list of record ids; lookups by name go through a hash index that is built on the
 * first search and must be updated or dropped whenever a name or the list changes. Adding a record
 * first checks it, then puts it in the database, sets its owner and lists it. Blocks hold their
 * entities in a similar list, whose undo records are kept short by filing a count. The dwgInFields
 * and dwgOutFields pairs must read and write the same fields in the same order. Further down are
 * the linetype file loader, dimension style child names and the audits.
 */
#include "db/AcDbSymbolTable.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "db/FileAccess.h"
#include "src/DbInternal.h"
#include "win/Paths.h"
#include "win/TextFiles.h"

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbSymbolTable, AcDbObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbSymbolTableRecord, AcDbObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbAbstractViewTableRecord, AcDbSymbolTableRecord)

#define KVDB_DEFINE_TABLE(TABLE, RECORD)                           \
  ACRX_CONS_DEFINE_MEMBERS(TABLE, AcDbSymbolTable, 0)              \
  ACRX_CONS_DEFINE_MEMBERS(RECORD, AcDbSymbolTableRecord, 0)       \
  TABLE::TABLE() = default;                                        \
  TABLE::~TABLE() = default;                                       \
  AcRxClass* TABLE::recordClass() const { return RECORD::desc(); } \
  RECORD::RECORD() = default;                                      \
  RECORD::~RECORD() = default;

KVDB_DEFINE_TABLE(AcDbBlockTable, AcDbBlockTableRecord)
KVDB_DEFINE_TABLE(AcDbLayerTable, AcDbLayerTableRecord)
KVDB_DEFINE_TABLE(AcDbLinetypeTable, AcDbLinetypeTableRecord)
KVDB_DEFINE_TABLE(AcDbTextStyleTable, AcDbTextStyleTableRecord)
KVDB_DEFINE_TABLE(AcDbDimStyleTable, AcDbDimStyleTableRecord)
KVDB_DEFINE_TABLE(AcDbRegAppTable, AcDbRegAppTableRecord)
KVDB_DEFINE_TABLE(AcDbUCSTable, AcDbUCSTableRecord)
#undef KVDB_DEFINE_TABLE
ACRX_CONS_DEFINE_MEMBERS(AcDbViewTable, AcDbSymbolTable, 0)
AcDbViewTable::AcDbViewTable() = default;
AcDbViewTable::~AcDbViewTable() = default;
AcRxClass* AcDbViewTable::recordClass() const { return AcDbViewTableRecord::desc(); }
ACRX_CONS_DEFINE_MEMBERS(AcDbViewportTable, AcDbSymbolTable, 0)
AcDbViewportTable::AcDbViewportTable() = default;
AcDbViewportTable::~AcDbViewportTable() = default;
AcRxClass* AcDbViewportTable::recordClass() const { return AcDbViewportTableRecord::desc(); }
ACRX_CONS_DEFINE_MEMBERS(AcDbViewportTableRecord, AcDbAbstractViewTableRecord, 0)
AcDbViewportTableRecord::AcDbViewportTableRecord() = default;
AcDbViewportTableRecord::~AcDbViewportTableRecord() = default;
ACRX_CONS_DEFINE_MEMBERS(AcDbViewTableRecord, AcDbAbstractViewTableRecord, 0)
AcDbViewTableRecord::AcDbViewTableRecord() = default;
AcDbViewTableRecord::~AcDbViewTableRecord() = default;
AcDbAbstractViewTableRecord::AcDbAbstractViewTableRecord() = default;
AcDbAbstractViewTableRecord::~AcDbAbstractViewTableRecord() = default;

// Records by the hash of their case-folded name, each with its place in the table. A lookup
// hashes the name it is given and compares only the few records of that hash, in place.
struct AcDbSymbolTable::NameIndex {
  // Open addressing over one array of (hash, place) slots: the slots of one hash lie side by
  // side, where a node per record would cost a fetch from memory per step once a table of
  // thousands of blocks is spread over more memory than the cache holds.
  class Places {
   public:
    // Sizes the array for count entries at no more than half full. For 100 entries the capacity
    // doubles from 16 to 256, the first power of two that is at least 200. The size must stay a
    // power of two because m_mask wraps positions with a bitwise and.
    void reserve(size_t count) {
      size_t capacity = m_slots.empty() ? 16 : m_slots.size();
      while (capacity < 2 * count) capacity *= 2;
      if (capacity > m_slots.size()) rehash(capacity);
    }
    void add(size_t hash, int place) {
      // Keeps at least half of the slots empty, which is what ends the probing loops below. With
      // 16 slots the ninth entry gives 18 > 16, so the array grows to 32 before the entry is put
      // in.
      if ((m_count + 1) * 2 > m_slots.size()) rehash(m_slots.empty() ? 16 : 2 * m_slots.size());
      put(Slot{hash, place});
      ++m_count;
    }
    // Calls visit(place) for every place recorded under the hash.
    template <typename Visit>
    void each(size_t hash, Visit visit) const {
      // With no slots yet there is nothing to probe, and home() would shift by 64 bits, which the
      // language leaves undefined.
      if (m_slots.empty()) return;
      for (size_t i = home(hash);; i = (i + 1) & m_mask) {
        // An empty slot ends the run: put() fills the first free slot from home onwards, so an
        // entry of this hash cannot lie beyond a gap. This holds only as long as remove() closes
        // the gaps it makes.
        if (m_slots[i].place < 0) return;
        if (m_slots[i].hash == hash) visit(m_slots[i].place);
      }
    }
    // false when the place is not recorded under the hash.
    bool remove(size_t hash, int place) {
      if (m_slots.empty()) return false;
      size_t i = home(hash);
      for (;; i = (i + 1) & m_mask) {
        if (m_slots[i].place < 0) return false;
        if (m_slots[i].hash == hash && m_slots[i].place == place) break;
      }
      // The slots after it that would no longer be found move back into the gap.
      for (size_t j = (i + 1) & m_mask; m_slots[j].place >= 0; j = (j + 1) & m_mask) {
        // The entry at j may stay if its home lies after the gap i and up to j, counted around the
        // end of the array. With the gap at 3 and j at 5, a home of 5 stays but a home of 3 moves,
        // since a search from 3 would stop at the gap. When wrapped, with the gap at 15 and j at
        // 1, a home of 0 stays and a home of 15 moves.
        const size_t k = home(m_slots[j].hash);
        const bool stays = i <= j ? (i < k && k <= j) : (i < k || k <= j);
        if (stays) continue;
        m_slots[i] = m_slots[j];
        // The moved entry leaves a new gap at j, so the scan goes on from there until it meets an
        // empty slot. The last gap is the one cleared after the loop.
        i = j;
      }
      m_slots[i] = Slot{};
      --m_count;
      return true;
    }

   private:
    struct Slot {
      size_t hash = 0;
      // A negative place marks the slot as empty; real places are indexes into the table's record
      // list and start at 0.
      int place = -1;
    };
    // Takes the top bits of the product as the position, so the result is below the capacity
    // without a mask. With 16 slots m_shift is 60, which leaves four bits, 0 to 15.
    size_t home(size_t hash) const { return (hash * 0x9E3779B97F4A7C15ull) >> m_shift; }
    // Neither checks for duplicates nor counts; the caller must have made sure that a free slot
    // exists, or the loop would not end.
    void put(const Slot& slot) {
      size_t i = home(slot.hash);
      while (m_slots[i].place >= 0) i = (i + 1) & m_mask;
      m_slots[i] = slot;
    }
    // The capacity must be a power of two and large enough for the entries already held. Positions
    // depend on m_shift, so every used slot is put in again from the old array instead of being
    // copied across. For 256 slots the loop lowers m_shift by 8, to 56. m_count does not change.
    void rehash(size_t capacity) {
      std::vector<Slot> old(capacity);
      old.swap(m_slots);
      m_mask = capacity - 1;
      m_shift = 64;
      for (size_t c = capacity; c > 1; c >>= 1) --m_shift;
      for (const Slot& slot : old)
        if (slot.place >= 0) put(slot);
    }
    std::vector<Slot> m_slots;
    size_t m_count = 0;
    size_t m_mask = 0;
    unsigned m_shift = 64;
  };
  Places places;
  // Names found, as they were spelled, when one record alone has the name: the entities of
  // a drawing name few layers over and over. Forgotten when a record is renamed (the index
  // is made again on any other change of names); a few dozen spellings are kept.
  struct Spelling {
    using is_transparent = void;
    // Together with is_transparent and std::equal_to<>, hashing a view lets find() look up a name
    // without building a std::wstring for each search.
    size_t operator()(std::wstring_view text) const { return std::hash<std::wstring_view>()(text); }
  };
  std::unordered_map<std::wstring, int, Spelling, std::equal_to<>> spelled;
  static constexpr size_t kSpellings = 64;

  // Folds each character before mixing it in, so "WALLS" and "walls" get the same hash. Names that
  // kvdb::sameName treats as equal have to fold alike here, or a lookup would miss them. A null
  // name hashes as the empty one.
  static size_t hash(const ACHAR* name) {
    size_t h = 14695981039346656037ull;
    for (const ACHAR* p = name ? name : L""; *p; ++p)
      h = (h ^ static_cast<size_t>(kvcore::foldLower1252(*p))) * 1099511628211ull;
    return h;
  }
};

namespace {
// Grown by half each time: a table or a block may hold very many ids.
void appendGrowing(AcDbObjectIdArray& ids, AcDbObjectId id) {
  // The grow length is reset only when the array is full. An array of 100 ids gets room for 50
  // more, and one with fewer than 16 grows by 8, so repeated appends to a long list do not
  // reallocate each time.
  if (ids.length() == ids.physicalLength()) ids.setGrowLength(std::max(8, ids.length() / 2));
  ids.append(id);
}
}  // namespace

// Gives the free functions and the record classes a way to the table's private list and name
// index. The index is a cache: whoever changes m_records or a record's name has to update it or
// drop it, and dropping it only costs a rebuild on the next search.
struct TableAccess {
  static void append(AcDbSymbolTable* t, AcDbObjectId recordId) {
    appendGrowing(t->m_records, recordId);
    // Without an index there is nothing to keep up to date; the next find() builds it from the
    // whole list. With one, the new record is entered under the last place. Remembered spellings
    // can stay, because a later record never comes before a live one already found.
    if (!t->m_names) return;
    if (const auto* rec = AcDbSymbolTableRecord::cast(kvdb::peek(recordId)))
      t->m_names->places.add(AcDbSymbolTable::NameIndex::hash(rec->name()),
                             t->m_records.length() - 1);
    else
      t->m_names.reset();
  }
  static void forget(const AcDbSymbolTable* t) { t->m_names.reset(); }
  // A record of the table renamed: its entry moves to the new name's hash.
  static void renamed(const AcDbSymbolTable* t, AcDbObjectId recordId, const ACHAR* oldName,
                      const ACHAR* newName) {
    if (!t->m_names) return;
    // The old spelling could still lead to this record, and the new one could now be shared with
    // another, so all remembered answers go.
    t->m_names->spelled.clear();
    auto& places = t->m_names->places;
    int place = -1;
    // Several records may share the old hash, so the entry is picked by record id and not by name.
    // If it is not there, the index no longer matches the table and is dropped to be rebuilt.
    places.each(AcDbSymbolTable::NameIndex::hash(oldName), [&](int i) {
      if (place < 0 && i < t->m_records.length() && t->m_records[i] == recordId) place = i;
    });
    if (place >= 0 && places.remove(AcDbSymbolTable::NameIndex::hash(oldName), place))
      places.add(AcDbSymbolTable::NameIndex::hash(newName), place);
    else
      t->m_names.reset();
  }
  static AcDbObjectId find(const AcDbSymbolTable* t, const ACHAR* name, bool getErased) {
    const AcDbObjectIdArray& ids = t->m_records;
    // The index is made on the first search, even though the table is const here. Ids without a
    // record behind them are left out, but the others keep their place in the full list, so gaps
    // in the index are normal.
    if (!t->m_names) {
      t->m_names = std::make_unique<AcDbSymbolTable::NameIndex>();
      t->m_names->places.reserve(static_cast<size_t>(ids.length()));
      for (int i = 0; i < ids.length(); ++i)
        if (const auto* rec = AcDbSymbolTableRecord::cast(kvdb::peek(ids[i])))
          t->m_names->places.add(AcDbSymbolTable::NameIndex::hash(rec->name()), i);
    }
    AcDbSymbolTable::NameIndex& index = *t->m_names;
    if (name && !index.spelled.empty()) {
      const auto known = index.spelled.find(std::wstring_view(name));
      // A remembered place is used only while it is still inside the list and its record is not
      // erased; otherwise the full search below decides.
      if (known != index.spelled.end() && known->second < ids.length() &&
          !ids[known->second].isErased())
        return ids[known->second];
    }
    // Of several records of the name, the first live one in table order; else the first erased.
    int live = -1, erased = -1, records = 0;
    // Entries of one hash are not visited in table order, so the lowest place is kept for live and
    // erased records separately. If places 4, 7 and 9 carry the name and 4 is erased, the answer
    // is 7, whatever the order of the visit. sameName is still needed because different names can
    // share a hash.
    index.places.each(AcDbSymbolTable::NameIndex::hash(name), [&](int i) {
      if (i >= ids.length()) return;
      const auto* rec = AcDbSymbolTableRecord::cast(kvdb::peek(ids[i]));
      if (!rec || !kvdb::sameName(rec->name(), name)) return;
      ++records;
      int& slot = ids[i].isErased() ? erased : live;
      if (slot < 0 || i < slot) slot = i;
    });
    // Remembered only when no other record, live or erased, has the name. With an erased one
    // earlier in the table, bringing it back would make it the first live match, and a remembered
    // place would hide that. Once 64 spellings are held no more are added until the map is
    // cleared.
    if (live >= 0 && records == 1 && name && index.spelled.size() < index.kSpellings)
      index.spelled[name] = live;
    if (live >= 0) return ids[live];
    return getErased && erased >= 0 ? ids[erased] : AcDbObjectId();
  }
};
// Hands out references to a block's private entity list and marker handles for the kvdb functions
// below. Changing the list through it records nothing for undo and leaves the generation counter
// alone; the caller has to see to both.
struct BlockAccess {
  static AcDbObjectIdArray& entities(AcDbBlockTableRecord* b) { return b->m_entities; }
  static Adesk::UInt64& begin(AcDbBlockTableRecord* b) { return b->m_beginHandle; }
  static Adesk::UInt64& end(AcDbBlockTableRecord* b) { return b->m_endHandle; }
};

namespace kvdb {
void blockMarkerHandles(const AcDbBlockTableRecord* block, std::uint64_t& begin,
                        std::uint64_t& end) {
  // The const is cast away only because BlockAccess returns writable references; the handles are
  // just read. A null block gives 0 for both.
  auto* b = const_cast<AcDbBlockTableRecord*>(block);
  begin = b ? BlockAccess::begin(b) : 0;
  end = b ? BlockAccess::end(b) : 0;
}
void setBlockMarkerHandles(AcDbBlockTableRecord* block, std::uint64_t begin, std::uint64_t end) {
  if (!block) return;
  BlockAccess::begin(block) = begin;
  BlockAccess::end(block) = end;
}
// Only lists the record: it sets no owner and checks neither the record's type nor whether its
// name is already taken. An id that is not a symbol table is ignored without a report.
void attachRecord(AcDbObjectId tableId, AcDbObjectId recordId) {
  if (auto* table = AcDbSymbolTable::cast(peek(tableId))) TableAccess::append(table, recordId);
}
namespace {
// One counter serves the entity lists of every block, so a change in any block raises it. Code
// that keeps something derived from a list can compare the value it saw earlier with the present
// one; a difference says that some list may have changed, not which.
std::uint64_t entityListStamp = 0;
}  // namespace
std::uint64_t entityListGeneration() { return entityListStamp; }
void entityListChanged() { ++entityListStamp; }
// Lists the entity at the end without setting its owner, and does nothing if the id is not a
// block. Appending keeps the count in an earlier undo record meaningful.
void attachEntity(AcDbObjectId blockId, AcDbObjectId entityId) {
  if (auto* block = AcDbBlockTableRecord::cast(peek(blockId))) {
    appendGrowing(BlockAccess::entities(block), entityId);
    entityListChanged();
  }
}
void dropNullEntities(AcDbBlockTableRecord* block) {
  AcDbObjectIdArray& ids = BlockAccess::entities(block);
  entityListChanged();
  // The full list has to be saved before ids are taken out of the middle, because a count alone
  // cannot bring them back. Nothing is saved when there is no null id to remove.
  if (ids.contains(AcDbObjectId())) keepEntityList(block);
  // Runs from the back so that a removal does not shift ids that are still to be looked at.
  for (int i = ids.length() - 1; i >= 0; --i)
    if (ids[i].isNull()) ids.removeAt(i);
}
// For code that changes a record's name by some other way than setName: the index of the owning
// table is dropped and rebuilt on the next search. Objects that are not table records are ignored.
void forgetRecordNames(const AcDbObject* record) {
  if (!AcDbSymbolTableRecord::cast(record)) return;
  if (const auto* table = AcDbSymbolTable::cast(peek(record->ownerId())))
    TableAccess::forget(table);
}
const ACHAR* sharedName(const AcDbSymbolTableRecord* record) {
  if (!record) return L"";
  // The shared text is fetched once and kept in the record. setName and dwgInFields clear the
  // pointer when the name changes, and any new code that writes m_name has to do so too.
  if (!record->m_sharedName) record->m_sharedName = sharedText(record->name());
  return record->m_sharedName;
}
// A null id is the answer for every kind of miss: a table id that is not a table, a null name or
// an unknown name. Callers that must tell these apart have to check beforehand.
AcDbObjectId findRecord(AcDbObjectId tableId, const ACHAR* name, bool getErased) {
  const auto* table = AcDbSymbolTable::cast(peek(tableId));
  if (!table || !name) return AcDbObjectId();
  return TableAccess::find(table, name, getErased);
}
}  // namespace kvdb

namespace {

Acad::ErrorStatus fileIds(AcDbDwgFiler* f, const AcDbObjectIdArray& ids) {
  // The count goes first because readIds needs it to know how many ids follow; the two functions
  // must keep the same layout.
  f->writeInt32(ids.length());
  for (int i = 0; i < ids.length(); ++i) f->writeHardOwnershipId(ids[i]);
  return f->filerStatus();
}

Acad::ErrorStatus readIds(AcDbDwgFiler* f, AcDbObjectIdArray& ids) {
  Adesk::Int32 count = 0;
  if (f->readInt32(&count) != Acad::eOk) return f->filerStatus();
  // Bounds the count before it is used, so a negative or absurd number in damaged data is refused
  // at once.
  if (count < 0 || count > 50000000) return Acad::eInvalidInput;
  // Reserves room for at most 4096 ids whatever the count says, so a wrong count does not claim a
  // huge block of memory before the ids are seen to exist. For 10000 ids the array starts at 4096
  // with a grow length of 5008.
  AcDbObjectIdArray read(count < 4096 ? count : 4096, count / 2 + 8);
  for (Adesk::Int32 i = 0; i < count; ++i) {
    AcDbHardOwnershipId id;
    if (f->readHardOwnershipId(&id) != Acad::eOk) return f->filerStatus();
    read.append(id);
  }
  // The caller's list is replaced only after every id has been read; a failure part way leaves it
  // as it was.
  ids = read;
  return Acad::eOk;
}

}  // namespace

namespace kvdb {
// Files the whole entity list into the open undo group. Call it before removing or replacing ids,
// since it stores the list as it stands at that moment. Plain appends do not need it: for those
// the count written by dwgOutFields is enough.
void keepEntityList(AcDbBlockTableRecord* block) {
  const AcDbObject::State& st = ObjectAccess::state(block);
  // Nothing is kept for a block outside a database, while undo is being replayed or while undo is
  // switched off.
  if (!st.stub || !st.stub->database || st.undoing || st.undoDisabled) return;
  UndoGroup* group = DatabaseAccess::impl(st.stub->database).openGroup();
  // The list is added only when the group already holds a record of this block; otherwise the
  // function returns without filing anything.
  if (!group || !group->recorded.count(st.stub)) return;
  UndoRecord record;
  record.kind = UndoRecord::kEntityList;
  record.stub = st.stub;
  record.filer = std::make_shared<MemoryDwgFiler>(AcDb::kUndoFiler);
  // Written with fileIds and not dwgOutFields, which would store just the count for a filer of the
  // undo type. restoreEntityList reads the same layout back.
  fileIds(record.filer.get(), BlockAccess::entities(block));
  group->records.push_back(record);
}
Acad::ErrorStatus restoreEntityList(AcDbBlockTableRecord* block, AcDbDwgFiler* filer) {
  // Raised before reading, so the counter moves even if the read fails and the list stays
  // unchanged.
  entityListChanged();
  return readIds(filer, BlockAccess::entities(block));
}
}  // namespace kvdb

namespace {

// Accepts names of 1 to 255 characters. Control characters and the listed punctuation are refused,
// except for a star at the very front: "*Model_Space" passes, while "A*B" and "A/B" do not.
bool validName(const ACHAR* name) {
  if (!name || !*name || wcslen(name) > 255) return false;
  for (const ACHAR* p = name; *p; ++p)
    if (wcschr(L"<>/\\\":;?*|,=`", *p) || *p < 32)
      return p == name && *p == L'*';  // "*Model_Space"
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------
AcDbSymbolTable::AcDbSymbolTable() = default;
AcDbSymbolTable::~AcDbSymbolTable() = default;
AcRxClass* AcDbSymbolTable::recordClass() const { return AcDbSymbolTableRecord::desc(); }

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* entryName, AcDbObjectId& recordId,
                                         bool getErasedRecord) const {
  assertReadEnabled();
  // An unknown or null name comes back as a null id, which the next line turns into eKeyNotFound.
  recordId = kvdb::findRecord(objectId(), entryName, getErasedRecord);
  if (recordId.isNull() && !objectId().isNull()) return Acad::eKeyNotFound;
  if (objectId().isNull()) {
    // A table outside a database: look through its own list.
    kvdb::QuietReads quiet;
    for (int i = 0; i < m_records.length(); ++i)
      if (kvdb::sameName(kvdb::recordName(m_records[i]), entryName)) recordId = m_records[i];
    return recordId.isNull() ? Acad::eKeyNotFound : Acad::eOk;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const ACHAR* entryName, AcDbSymbolTableRecord*& pRec,
                                         AcDb::OpenMode openMode, bool openErasedRec) const {
  // Cleared first, so that a failed lookup does not leave the caller with a stale pointer.
  pRec = nullptr;
  AcDbObjectId id;
  if (const auto es = getAt(entryName, id, openErasedRec); es != Acad::eOk) return es;
  // The flag for erased records goes to both steps: the search must be willing to return an erased
  // id, and the open must be willing to open it.
  return acdbOpenObject(pRec, id, openMode, openErasedRec);
}

bool AcDbSymbolTable::has(const ACHAR* name) const {
  AcDbObjectId id;
  return getAt(name, id, false) == Acad::eOk;
}

// Searches the list itself, so the cost grows with the table. A record that is listed but erased
// counts as absent.
bool AcDbSymbolTable::has(AcDbObjectId id) const {
  assertReadEnabled();
  for (int i = 0; i < m_records.length(); ++i)
    if (m_records[i] == id) return !id.isErased();
  return false;
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbSymbolTableRecord* pRecord) {
  AcDbObjectId id;
  return add(id, pRecord);
}

// Runs through its refusals before changing anything, so a record that is turned away is untouched
// and still belongs to the caller, who has to delete it, as registerApp does. After success the
// database holds the record and the caller closes it instead. The record needs its name before the
// call, because both the name check and the duplicate check use it.
Acad::ErrorStatus AcDbSymbolTable::add(AcDbObjectId& recordId, AcDbSymbolTableRecord* pRecord) {
  recordId = AcDbObjectId();
  if (!pRecord) return Acad::eNullObjectPointer;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (!database()) return Acad::eNoDatabase;
  if (pRecord->database()) return Acad::eAlreadyInDb;
  // recordClass() is overridden by the concrete tables, so this one test keeps a layer out of the
  // block table and so on.
  if (!pRecord->isKindOf(recordClass())) return Acad::eWrongObjectType;
  if (!validName(pRecord->name())) return Acad::eInvalidSymbolTableName;
  if (!kvdb::findRecord(objectId(), pRecord->name()).isNull()) return Acad::eDuplicateRecordName;
  assertWriteEnabled();
  // A layer made without a linetype draws Continuous, as layer "0" does.
  if (auto* layer = AcDbLayerTableRecord::cast(pRecord);
      layer && layer->linetypeObjectId().isNull())
    layer->setLinetypeObjectId(kvdb::findRecord(database()->linetypeTableId(), L"Continuous"));
  // The record gets its id here, and the two steps after it need that id. If this fails, the
  // table's list has not been touched.
  if (const auto es = database()->addAcDbObject(recordId, pRecord); es != Acad::eOk) return es;
  ObjectAccess::state(pRecord).owner = objectId();  // as for entities appended to a block
  TableAccess::append(this, recordId);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::newIterator(AcDbSymbolTableIterator*& pIterator,
                                               bool atBeginning, bool skipDeleted) const {
  assertReadEnabled();
  // The iterator receives its own copy of the id list, so records added to the table afterwards
  // are not visited. The caller has to delete the iterator.
  pIterator = new AcDbSymbolTableIterator(m_records);
  pIterator->start(atBeginning, skipDeleted);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTable::dwgInFields(AcDbDwgFiler* pFiler) {
  // The index refers to places in the old list, so it is dropped before the list is replaced, even
  // if the read then fails.
  m_names.reset();
  if (const auto es = AcDbObject::dwgInFields(pFiler); es != Acad::eOk) return es;
  return readIds(pFiler, m_records);
}

Acad::ErrorStatus AcDbSymbolTable::dwgOutFields(AcDbDwgFiler* pFiler) const {
  if (const auto es = AcDbObject::dwgOutFields(pFiler); es != Acad::eOk) return es;
  return fileIds(pFiler, m_records);
}

// ---------------------------------------------------------------------------------------
kvdb::IdCursor::IdCursor(AcDbObjectIdArray ids) : m_ids(std::move(ids)) {}

void kvdb::IdCursor::skip(bool forward, bool skipDeleted) {
  while (skipDeleted && !done() && m_ids[m_index].isErased()) m_index += forward ? 1 : -1;
}
// With an empty list the index becomes 0 when starting at the front and -1 from the back; done()
// has to count both as the end. When erased ids are skipped, starting from the back moves towards
// the front.
void kvdb::IdCursor::start(bool atBeginning, bool skipDeleted) {
  m_index = atBeginning ? 0 : m_ids.length() - 1;
  skip(atBeginning, skipDeleted);
}
void kvdb::IdCursor::step(bool forward, bool skipDeleted) {
  // A finished cursor stays where it is, so further steps cannot carry the index away from the
  // list or wrap it round.
  if (done()) return;
  m_index += forward ? 1 : -1;
  skip(forward, skipDeleted);
}
Acad::ErrorStatus kvdb::IdCursor::current(AcDbObjectId& id) const {
  if (done()) return Acad::eInvalidIndex;
  id = m_ids[m_index];
  return Acad::eOk;
}
// Goes to the id even if it is erased. If the id is not in the list, the cursor keeps its
// position.
Acad::ErrorStatus kvdb::IdCursor::seek(AcDbObjectId id) {
  for (int i = 0; i < m_ids.length(); ++i)
    if (m_ids[i] == id) {
      m_index = i;
      return Acad::eOk;
    }
  return Acad::eInvalidInput;
}

AcDbSymbolTableIterator::AcDbSymbolTableIterator(AcDbObjectIdArray ids)
    : m_cursor(std::move(ids)) {}
AcDbSymbolTableIterator::~AcDbSymbolTableIterator() = default;
void AcDbSymbolTableIterator::start(bool atBeginning, bool skipDeleted) {
  m_cursor.start(atBeginning, skipDeleted);
}
bool AcDbSymbolTableIterator::done() const { return m_cursor.done(); }
void AcDbSymbolTableIterator::step(bool forward, bool skipDeleted) {
  m_cursor.step(forward, skipDeleted);
}
Acad::ErrorStatus AcDbSymbolTableIterator::getRecordId(AcDbObjectId& id) const {
  return m_cursor.current(id);
}
Acad::ErrorStatus AcDbSymbolTableIterator::getRecord(AcDbSymbolTableRecord*& pRecord,
                                                     AcDb::OpenMode openMode,
                                                     bool openErasedRec) const {
  // Stays null if the cursor is already at the end, so the caller can test the pointer as well as
  // the status.
  pRecord = nullptr;
  AcDbObjectId id;
  if (const auto es = m_cursor.current(id); es != Acad::eOk) return es;
  return acdbOpenObject(pRecord, id, openMode, openErasedRec);
}
Acad::ErrorStatus AcDbSymbolTableIterator::seek(AcDbObjectId id) { return m_cursor.seek(id); }

// ---------------------------------------------------------------------------------------
AcDbSymbolTableRecord::AcDbSymbolTableRecord() = default;
AcDbSymbolTableRecord::~AcDbSymbolTableRecord() = default;

Acad::ErrorStatus AcDbSymbolTableRecord::getName(ACHAR*& pName) const {
  assertReadEnabled();
  // Hands out newly made text that the caller has to free; the const overload below gives a
  // pointer without a copy.
  pName = kvdb::newText(m_name);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbSymbolTableRecord::getName(AcString& sName) const {
  assertReadEnabled();
  sName = m_name;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbSymbolTableRecord::getName(const ACHAR*& pName) const {
  assertReadEnabled();
  // Points into the record's own string, so it must not be freed and does not outlast the next
  // change of the name.
  pName = m_name.kwszPtr();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::setName(const ACHAR* pName) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (!validName(pName)) return Acad::eInvalidSymbolTableName;
  if (!ownerId().isNull()) {
    const AcDbObjectId other = kvdb::findRecord(ownerId(), pName);
    // Finding the record itself is no clash, which allows a change of case alone, such as "walls"
    // to "Walls". A record without an owner skips the check; add() makes it later.
    if (!other.isNull() && other != objectId()) return Acad::eDuplicateRecordName;
  }
  assertWriteEnabled();
  // Has to run before m_name is assigned: the index entry is found by the hash of the old name,
  // and afterwards that text is gone.
  if (const auto* table = AcDbSymbolTable::cast(kvdb::peek(ownerId())))
    TableAccess::renamed(table, objectId(), m_name.kwszPtr(), pName);
  m_name = pName;
  m_sharedName = nullptr;
  return Acad::eOk;
}

void AcDbSymbolTableRecord::setFlagBits(Adesk::Int16 flags) {
  assertWriteEnabled();
  m_flags = flags;
}

Acad::ErrorStatus AcDbSymbolTableRecord::dwgInFields(AcDbDwgFiler* pFiler) {
  if (const auto es = AcDbObject::dwgInFields(pFiler); es != Acad::eOk) return es;
  // Reads into locals first, so that a filer that fails half way does not leave the record with a
  // new name and old flags.
  AcString name;
  Adesk::Int16 flags = 0;
  pFiler->readString(name);
  pFiler->readInt16(&flags);
  if (pFiler->filerStatus() != Acad::eOk) return pFiler->filerStatus();
  // A changed name outdates the table's index, so it is dropped here; setName moves the single
  // entry instead. An unchanged name, as when other properties are read back, leaves the index in
  // place.
  if (m_name != name) {
    m_name = name;
    m_sharedName = nullptr;
    if (const auto* table = AcDbSymbolTable::cast(kvdb::peek(ownerId())))
      TableAccess::forget(table);
  }
  m_flags = flags;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::dwgOutFields(AcDbDwgFiler* pFiler) const {
  if (const auto es = AcDbObject::dwgOutFields(pFiler); es != Acad::eOk) return es;
  pFiler->writeString(m_name);
  pFiler->writeInt16(m_flags);
  return pFiler->filerStatus();
}

// ---------------------------------------------------------------------------------------
Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbEntity* pEntity) {
  AcDbObjectId id;
  return appendAcDbEntity(id, pEntity);
}

// Checks first, then adds the entity to the database, and only then sets the owner and lists the
// id. A refusal or a failed addAcDbObject leaves the block's list as it was and the entity with
// the caller.
Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& pOutputId,
                                                         AcDbEntity* pEntity) {
  pOutputId = AcDbObjectId();
  if (!pEntity) return Acad::eNullObjectPointer;
  if (!database()) return Acad::eNoDatabase;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (pEntity->database()) return Acad::eAlreadyInDb;
  assertWriteEnabled();
  if (const auto es = database()->addAcDbObject(pOutputId, pEntity); es != Acad::eOk) return es;
  // Set in place: the entity joins the database in this open, so there is no earlier state
  // of it for a cancel to keep.
  ObjectAccess::state(pEntity).owner = objectId();
  // Entities go in at the end, and undo relies on that: it restores the list by cutting it back to
  // the earlier count.
  appendGrowing(m_entities, pOutputId);
  kvdb::entityListChanged();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::newIterator(AcDbBlockTableRecordIterator*& pIterator,
                                                    bool atBeginning, bool skipDeleted) const {
  assertReadEnabled();
  // Walks a copy of the entity list, so entities appended during the loop are not met. The caller
  // deletes the iterator.
  pIterator = new AcDbBlockTableRecordIterator(m_entities);
  pIterator->start(atBeginning, skipDeleted);
  return Acad::eOk;
}

bool AcDbBlockTableRecord::isLayout() const {
  // The two names cover model space and the paper space called exactly "*Paper_Space". One named
  // "*Paper_Space0" counts as a layout only through its link in m_layout.
  return kvdb::sameName(name(), ACDB_MODEL_SPACE) || kvdb::sameName(name(), L"*Paper_Space") ||
         !m_layout.isNull();
}
AcDbObjectId AcDbBlockTableRecord::getLayoutId() const { return m_layout; }
Acad::ErrorStatus AcDbBlockTableRecord::setLayoutId(AcDbObjectId id) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  m_layout = id;
  return Acad::eOk;
}

bool AcDbBlockTableRecord::hasAttributeDefinitions() const {
  static AcRxClass* attdefSlot = nullptr;
  // The class is looked up by name, with a static slot passed in for the lookup to use, so no
  // header of that class is needed. If it is not registered, the answer is false.
  AcRxClass* attdef = kvrx::lookupClass(&attdefSlot, L"AcDbAttributeDefinition");
  if (!attdef) return false;
  for (int i = 0; i < m_entities.length(); ++i) {
    const AcDbObject* o = kvdb::peek(m_entities[i]);
    // Stops at the first live attribute definition; a block without one costs a pass over its
    // whole list.
    if (o && !m_entities[i].isErased() && o->isKindOf(attdef)) return true;
  }
  return false;
}

Acad::ErrorStatus AcDbBlockTableRecord::comments(ACHAR*& pString) const {
  assertReadEnabled();
  pString = kvdb::newText(m_comments);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbBlockTableRecord::setComments(const ACHAR* pString) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  m_comments = pString;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbBlockTableRecord::pathName(ACHAR*& pPath) const {
  assertReadEnabled();
  pPath = kvdb::newText(m_path);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbBlockTableRecord::setPathName(const ACHAR* pathStr) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  m_path = pathStr;
  return Acad::eOk;
}

// Reads the fields into locals and assigns them at the end. The entity list is treated by kind of
// filer: undo and cancel cut it back to a stored count, while other filers replace it completely.
// The order of the reads must follow dwgOutFields.
Acad::ErrorStatus AcDbBlockTableRecord::dwgInFields(AcDbDwgFiler* pFiler) {
  if (const auto es = AcDbSymbolTableRecord::dwgInFields(pFiler); es != Acad::eOk) return es;
  AcGePoint3d origin;
  AcDbSoftPointerId layout;
  AcString comments, path;
  pFiler->readPoint3d(&origin);
  pFiler->readSoftPointerId(&layout);
  pFiler->readString(comments);
  pFiler->readString(path);
  // The file's handles of the block's markers: kept in drawing files of this version on; a
  // copy is a new block and gets new ones.
  Adesk::UInt64 begin = 0, end = 0;
  if (pFiler->filerType() == AcDb::kFileFiler) {
    AcDb::AcDbDwgVersion version = AcDb::kDHL_CURRENT;
    AcDb::MaintenanceReleaseVersion maintenance = AcDb::kMReleaseCurrent;
    pFiler->dwgVersion(version, maintenance);
    // The two handles are present only from this version on. Reading them from an older file would
    // take the bytes of the entity list instead, so there they stay 0.
    if (version >= AcDb::kDHL_1027) {
      pFiler->readUInt64(&begin);
      pFiler->readUInt64(&end);
    }
  }
  if (pFiler->filerStatus() != Acad::eOk) return pFiler->filerStatus();
  kvdb::entityListChanged();
  if (pFiler->filerType() == AcDb::kUndoFiler) {
    // Undo and cancel keep only the count (see dwgOutFields).
    Adesk::Int32 count = 0;
    if (pFiler->readInt32(&count) != Acad::eOk) return pFiler->filerStatus();
    // Cuts the list but never extends it. If a command appended one entity to a block of 100, the
    // record says 100 and the 101st id is dropped. Lists altered in other ways are put back by
    // restoreEntityList.
    if (count >= 0 && count < m_entities.length()) m_entities.setLogicalLength(count);
  } else {
    // Saves the present list for undo before it is replaced as a whole; afterwards it would be too
    // late.
    kvdb::keepEntityList(this);
    if (const auto es = readIds(pFiler, m_entities); es != Acad::eOk) return es;
  }
  m_origin = origin;
  m_layout = layout;
  m_comments = comments;
  m_path = path;
  // Undo and copy filers carry no marker handles, so the ones the block has now are left alone
  // instead of being overwritten with 0.
  if (pFiler->filerType() == AcDb::kFileFiler) {
    m_beginHandle = begin;
    m_endHandle = end;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::dwgOutFields(AcDbDwgFiler* pFiler) const {
  if (const auto es = AcDbSymbolTableRecord::dwgOutFields(pFiler); es != Acad::eOk) return es;
  pFiler->writePoint3d(m_origin);
  pFiler->writeSoftPointerId(m_layout);
  pFiler->writeString(m_comments);
  pFiler->writeString(m_path);
  // Tested with the same filer type as in dwgInFields; writing the handles for any other filer
  // would shift everything read after them.
  if (pFiler->filerType() == AcDb::kFileFiler) {
    pFiler->writeUInt64(m_beginHandle);
    pFiler->writeUInt64(m_endHandle);
  }
  // A block may hold very many entities, and between an undo or cancel record and its replay
  // its list only grows at the end (other changes keep the whole list first): such a record
  // keeps only the count, so that a command adding one entity to a large drawing stays small.
  if (pFiler->filerType() == AcDb::kUndoFiler) {
    pFiler->writeInt32(m_entities.length());
    return pFiler->filerStatus();
  }
  return fileIds(pFiler, m_entities);
}

// ---------------------------------------------------------------------------------------
AcDbBlockTableRecordIterator::AcDbBlockTableRecordIterator(AcDbObjectIdArray ids)
    : m_cursor(std::move(ids)) {}
AcDbBlockTableRecordIterator::~AcDbBlockTableRecordIterator() = default;
void AcDbBlockTableRecordIterator::start(bool atBeginning, bool skipDeleted) {
  m_cursor.start(atBeginning, skipDeleted);
}
bool AcDbBlockTableRecordIterator::done() const { return m_cursor.done(); }
void AcDbBlockTableRecordIterator::step(bool forward, bool skipDeleted) {
  m_cursor.step(forward, skipDeleted);
}
Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntityId(AcDbObjectId& entityId) const {
  return m_cursor.current(entityId);
}
Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntity(AcDbEntity*& pEntity,
                                                          AcDb::OpenMode openMode,
                                                          bool openErasedEntity) const {
  pEntity = nullptr;
  AcDbObjectId id;
  if (const auto es = m_cursor.current(id); es != Acad::eOk) return es;
  return acdbOpenAcDbEntity(pEntity, id, openMode, openErasedEntity);
}
Acad::ErrorStatus AcDbBlockTableRecordIterator::seek(AcDbObjectId id) { return m_cursor.seek(id); }
Acad::ErrorStatus AcDbBlockTableRecordIterator::seek(const AcDbEntity* pEntity) {
  // Only the entity's id is used, so the entity is not changed; one that is not in this block
  // gives eInvalidInput.
  return pEntity ? seek(pEntity->objectId()) : Acad::eNullObjectPointer;
}

// ---------------------------------------------------------------------------------------
Acad::ErrorStatus AcDbLayerTableRecord::setIsFrozen(bool frozen) {
  // Answers with a status instead of running into the write assertion, which the setters without a
  // return value below rely on alone.
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // The current layer cannot be frozen.
  if (frozen && database() && database()->clayer() == objectId()) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_frozen = frozen;
  return Acad::eOk;
}
void AcDbLayerTableRecord::setIsOff(bool off) {
  assertWriteEnabled();
  m_off = off;
}
void AcDbLayerTableRecord::setVPDFLT(bool frozen) {
  assertWriteEnabled();
  m_frozenInNewViewports = frozen;
}
void AcDbLayerTableRecord::setIsLocked(bool locked) {
  assertWriteEnabled();
  m_locked = locked;
}
void AcDbLayerTableRecord::setColor(const AcCmColor& color) {
  assertWriteEnabled();
  m_color = color;
}
Acad::ErrorStatus AcDbLayerTableRecord::setLinetypeObjectId(AcDbObjectId id) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  // A null id is accepted and clears the linetype, while any other id must lead to a linetype
  // record.
  if (!id.isNull() && !AcDbLinetypeTableRecord::cast(kvdb::peek(id))) return Acad::eWrongObjectType;
  assertWriteEnabled();
  m_linetype = id;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbLayerTableRecord::setLineWeight(AcDb::LineWeight weight) {
  // The weight is checked before the write assertion, so a refused value leaves the layer
  // untouched.
  if (!kvdb::isLineWeight(weight)) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_lineWeight = weight;
  return Acad::eOk;
}

// Reads everything into locals, checks the filer once and then assigns, so a short record leaves
// the layer unchanged. Values out of range do not fail the read but are replaced by defaults.
Acad::ErrorStatus AcDbLayerTableRecord::dwgInFields(AcDbDwgFiler* pFiler) {
  if (const auto es = AcDbSymbolTableRecord::dwgInFields(pFiler); es != Acad::eOk) return es;
  bool frozen = false, off = false, vp = false, locked = false, plottable = true;
  Adesk::Int16 index = 7, weight = 0;
  AcDbHardPointerId linetype;
  AcString description;
  pFiler->readBool(&frozen);
  pFiler->readBool(&off);
  pFiler->readBool(&vp);
  pFiler->readBool(&locked);
  pFiler->readBool(&plottable);
  pFiler->readInt16(&index);
  pFiler->readHardPointerId(&linetype);
  // A true colour: in records of this version on.
  AcDb::AcDbDwgVersion version = AcDb::kDHL_CURRENT;
  AcDb::MaintenanceReleaseVersion maintenance = AcDb::kMReleaseCurrent;
  pFiler->dwgVersion(version, maintenance);
  Adesk::UInt32 rgb = 0;
  bool trueColor = false;
  // Older records have no true colour between the linetype and the line weight. Reading it
  // regardless would take the weight's bytes as colour, so the version decides.
  if (version >= AcDb::kDHL_1024) {
    pFiler->readBool(&trueColor);
    pFiler->readUInt32(&rgb);
  }
  pFiler->readInt16(&weight);
  pFiler->readString(description);
  if (pFiler->filerStatus() != Acad::eOk) return pFiler->filerStatus();
  m_frozen = frozen;
  m_off = off;
  m_frozenInNewViewports = vp;
  m_locked = locked;
  m_plottable = plottable;
  // A layer needs a colour of its own, so indexes outside 1 to 255 become 7; that includes 0 and
  // 256, which stand for ByBlock and ByLayer.
  m_color.setColorIndex(static_cast<Adesk::UInt16>(index < 1 || index > 255 ? 7 : index));
  // Unpacks red, green and blue from the high byte down: 0xFF8000 gives 255, 128, 0. It comes
  // after setColorIndex so that the true colour is the one that remains.
  if (trueColor) m_color.setRGB(Adesk::UInt8(rgb >> 16), Adesk::UInt8(rgb >> 8), Adesk::UInt8(rgb));
  m_linetype = linetype;
  m_lineWeight =
      kvdb::isLineWeight(weight) ? static_cast<AcDb::LineWeight>(weight) : AcDb::kLnWtByLwDefault;
  m_description = description;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLayerTableRecord::dwgOutFields(AcDbDwgFiler* pFiler) const {
  if (const auto es = AcDbSymbolTableRecord::dwgOutFields(pFiler); es != Acad::eOk) return es;
  pFiler->writeBool(m_frozen);
  pFiler->writeBool(m_off);
  pFiler->writeBool(m_frozenInNewViewports);
  pFiler->writeBool(m_locked);
  pFiler->writeBool(m_plottable);
  pFiler->writeInt16(static_cast<Adesk::Int16>(m_color.colorIndex()));
  pFiler->writeHardPointerId(m_linetype);
  // The flag tells the reader whether the packed colour that follows counts. The number is written
  // either way, which keeps the layout of the record the same for both kinds of colour.
  pFiler->writeBool(m_color.isByColor());
  // Packs the colour as dwgInFields unpacks it: 255, 128, 0 becomes 0xFF8000. Each part is widened
  // before the shift so that no bits are lost.
  pFiler->writeUInt32((Adesk::UInt32(m_color.red()) << 16) | (Adesk::UInt32(m_color.green()) << 8) |
                      m_color.blue());
  pFiler->writeInt16(static_cast<Adesk::Int16>(m_lineWeight));
  pFiler->writeString(m_description);
  return pFiler->filerStatus();
}

// ---------------------------------------------------------------------------------------
Acad::ErrorStatus AcDbLinetypeTableRecord::comments(ACHAR*& pString) const {
  assertReadEnabled();
  pString = kvdb::newText(m_comments);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbLinetypeTableRecord::comments(const ACHAR*& pString) const {
  assertReadEnabled();
  // Points into the record and lasts only until the comments change; the other overload gives the
  // caller text to free.
  pString = m_comments.kwszPtr();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbLinetypeTableRecord::setComments(const ACHAR* pString) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  m_comments = pString;
  return Acad::eOk;
}
double AcDbLinetypeTableRecord::patternLength() const {
  assertReadEnabled();
  return m_patternLength;
}
Acad::ErrorStatus AcDbLinetypeTableRecord::setPatternLength(double patternLength) {
  // The length is stored as given and is not compared with the dashes. Whoever changes the dashes
  // has to set it again, as acdbLoadLineTypeFile does.
  if (patternLength < 0) return Acad::eInvalidInput;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  m_patternLength = patternLength;
  return Acad::eOk;
}
int AcDbLinetypeTableRecord::numDashes() const {
  assertReadEnabled();
  return m_dashes.length();
}
Acad::ErrorStatus AcDbLinetypeTableRecord::setNumDashes(int count) {
  // Twelve is the most a linetype may have; dwgInFields refuses a record with more, so the two
  // limits have to stay equal.
  if (count < 0 || count > 12) return Acad::eInvalidInput;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  while (m_dashes.length() < count) m_dashes.append(0.0);
  // New places were filled with 0.0 above, and a smaller count cuts the surplus here. Going from 2
  // dashes to 4 keeps the first two and adds two zeros.
  m_dashes.setLogicalLength(count);
  return Acad::eOk;
}
double AcDbLinetypeTableRecord::dashLengthAt(int index) const {
  assertReadEnabled();
  // An index out of range reads as 0.0, which is also the value of a dot, so callers should go by
  // numDashes().
  return index >= 0 && index < m_dashes.length() ? m_dashes[index] : 0.0;
}
Acad::ErrorStatus AcDbLinetypeTableRecord::setDashLengthAt(int index, double value) {
  if (index < 0 || index >= m_dashes.length()) return Acad::eInvalidIndex;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  m_dashes[index] = value;
  return Acad::eOk;
}
bool AcDbLinetypeTableRecord::isScaledToFit() const {
  assertReadEnabled();
  return m_scaledToFit;
}
void AcDbLinetypeTableRecord::setIsScaledToFit(bool scaledToFit) {
  assertWriteEnabled();
  m_scaledToFit = scaledToFit;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::dwgInFields(AcDbDwgFiler* pFiler) {
  if (const auto es = AcDbSymbolTableRecord::dwgInFields(pFiler); es != Acad::eOk) return es;
  AcString comments;
  double length = 0;
  bool fit = false;
  Adesk::Int32 count = 0;
  pFiler->readString(comments);
  pFiler->readDouble(&length);
  pFiler->readBool(&fit);
  pFiler->readInt32(&count);
  if (pFiler->filerStatus() != Acad::eOk) return pFiler->filerStatus();
  // Checked before the loop, so a damaged count cannot drive it.
  if (count < 0 || count > 12) return Acad::eInvalidInput;
  AcGeDoubleArray dashes;
  for (Adesk::Int32 i = 0; i < count; ++i) {
    double d = 0;
    pFiler->readDouble(&d);
    dashes.append(d);
  }
  // The status is tested again because the dashes were read after the first test. Only then do the
  // members change, all together.
  if (pFiler->filerStatus() != Acad::eOk) return pFiler->filerStatus();
  m_comments = comments;
  m_patternLength = length;
  m_scaledToFit = fit;
  m_dashes = dashes;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::dwgOutFields(AcDbDwgFiler* pFiler) const {
  if (const auto es = AcDbSymbolTableRecord::dwgOutFields(pFiler); es != Acad::eOk) return es;
  pFiler->writeString(m_comments);
  pFiler->writeDouble(m_patternLength);
  pFiler->writeBool(m_scaledToFit);
  pFiler->writeInt32(m_dashes.length());
  for (int i = 0; i < m_dashes.length(); ++i) pFiler->writeDouble(m_dashes[i]);
  return pFiler->filerStatus();
}

// ---------------------------------------------------------------------------------------
Acad::ErrorStatus AcDbTextStyleTableRecord::fileName(ACHAR*& name) const {
  assertReadEnabled();
  name = kvdb::newText(m_fileName);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbTextStyleTableRecord::fileName(const ACHAR*& name) const {
  assertReadEnabled();
  name = m_fileName.kwszPtr();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbTextStyleTableRecord::setFileName(const ACHAR* name) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  m_fileName = name;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbTextStyleTableRecord::bigFontFileName(ACHAR*& name) const {
  assertReadEnabled();
  name = kvdb::newText(m_bigFont);
  return Acad::eOk;
}
Acad::ErrorStatus AcDbTextStyleTableRecord::bigFontFileName(const ACHAR*& name) const {
  assertReadEnabled();
  name = m_bigFont.kwszPtr();
  return Acad::eOk;
}
Acad::ErrorStatus AcDbTextStyleTableRecord::setBigFontFileName(const ACHAR* name) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  m_bigFont = name;
  return Acad::eOk;
}

// Makes a setter that refuses a value before it touches the record. The test states what is
// allowed and is then negated, so a value that is not a number fails too: every comparison with it
// is false.
#define KVDB_CHECKED_SET(CLASS, FN, MEMBER, TEST)         \
  Acad::ErrorStatus CLASS::FN(double value) {             \
    if (!(TEST)) return Acad::eInvalidInput;              \
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite; \
    assertWriteEnabled();                                 \
    MEMBER = value;                                       \
    return Acad::eOk;                                     \
  }
// A size of 0 is allowed for the text and the prior size, but a width factor of 0 is not. The
// limits of the obliquing angle are themselves refused.
KVDB_CHECKED_SET(AcDbTextStyleTableRecord, setTextSize, m_textSize, value >= 0)
KVDB_CHECKED_SET(AcDbTextStyleTableRecord, setXScale, m_xScale, value > 0)
KVDB_CHECKED_SET(AcDbTextStyleTableRecord, setObliquingAngle, m_oblique,
                 value > -1.48353 && value < 1.48353)
KVDB_CHECKED_SET(AcDbTextStyleTableRecord, setPriorSize, m_priorSize, value >= 0)
#undef KVDB_CHECKED_SET

void AcDbTextStyleTableRecord::setIsVertical(Adesk::Boolean vertical) {
  assertWriteEnabled();
  // Any nonzero value is stored as kTrue, so later comparisons with kTrue hold.
  m_vertical = vertical ? Adesk::kTrue : Adesk::kFalse;
}
void AcDbTextStyleTableRecord::setIsShapeFile(Adesk::Boolean shape) {
  assertWriteEnabled();
  m_shapeFile = shape ? Adesk::kTrue : Adesk::kFalse;
}
void AcDbTextStyleTableRecord::setTextGenerationFlags(Adesk::UInt8 flags) {
  assertWriteEnabled();
  m_generation = flags;
}

// The locals start with usable defaults, but these never reach the record after a failed read: the
// status is checked before the first assignment. The values are taken as filed, without the range
// tests of the setters.
Acad::ErrorStatus AcDbTextStyleTableRecord::dwgInFields(AcDbDwgFiler* pFiler) {
  if (const auto es = AcDbSymbolTableRecord::dwgInFields(pFiler); es != Acad::eOk) return es;
  AcString file, big;
  double size = 0, x = 1, oblique = 0, prior = 0;
  Adesk::Boolean vertical = 0, shape = 0;
  Adesk::UInt8 generation = 0;
  pFiler->readString(file);
  pFiler->readString(big);
  pFiler->readDouble(&size);
  pFiler->readDouble(&x);
  pFiler->readDouble(&oblique);
  pFiler->readDouble(&prior);
  pFiler->readBoolean(&vertical);
  pFiler->readBoolean(&shape);
  pFiler->readUInt8(&generation);
  if (pFiler->filerStatus() != Acad::eOk) return pFiler->filerStatus();
  m_fileName = file;
  m_bigFont = big;
  m_textSize = size;
  m_xScale = x;
  m_oblique = oblique;
  m_priorSize = prior;
  m_vertical = vertical;
  m_shapeFile = shape;
  m_generation = generation;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dwgOutFields(AcDbDwgFiler* pFiler) const {
  if (const auto es = AcDbSymbolTableRecord::dwgOutFields(pFiler); es != Acad::eOk) return es;
  pFiler->writeString(m_fileName);
  pFiler->writeString(m_bigFont);
  pFiler->writeDouble(m_textSize);
  pFiler->writeDouble(m_xScale);
  pFiler->writeDouble(m_oblique);
  pFiler->writeDouble(m_priorSize);
  pFiler->writeBoolean(m_vertical);
  pFiler->writeBoolean(m_shapeFile);
  pFiler->writeUInt8(m_generation);
  return pFiler->filerStatus();
}

// ---------------------------------------------------------------------------------------
// Dimension styles: every variable filed by its type.

namespace {
// The overloads let one macro file every dimension variable: the type of the member picks the
// function. Each fileValue must write exactly what the readValue of the same type reads, or all
// variables after it are misread.
void fileValue(AcDbDwgFiler* f, double v) { f->writeDouble(v); }
void fileValue(AcDbDwgFiler* f, bool v) { f->writeBool(v); }
void fileValue(AcDbDwgFiler* f, int v) { f->writeInt32(v); }
void fileValue(AcDbDwgFiler* f, const AcCmColor& v) {
  // Only the index of the colour is filed for a dimension variable.
  f->writeInt16(static_cast<Adesk::Int16>(v.colorIndex()));
}
void fileValue(AcDbDwgFiler* f, const AcDbObjectId& v) { f->writeHardPointerId(v); }
void fileValue(AcDbDwgFiler* f, AcDb::LineWeight v) { f->writeInt16(static_cast<Adesk::Int16>(v)); }
void readValue(AcDbDwgFiler* f, double& v) { f->readDouble(&v); }
void readValue(AcDbDwgFiler* f, bool& v) { f->readBool(&v); }
void readValue(AcDbDwgFiler* f, int& v) {
  Adesk::Int32 x = 0;
  f->readInt32(&x);
  v = x;
}
void readValue(AcDbDwgFiler* f, AcCmColor& v) {
  Adesk::Int16 x = 256;
  f->readInt16(&x);
  // Here 0 and 256 are valid, unlike for a layer, since a dimension colour may be ByBlock or
  // ByLayer. Anything outside that range becomes 256.
  v.setColorIndex(static_cast<Adesk::UInt16>(x < 0 || x > 256 ? 256 : x));
}
void readValue(AcDbDwgFiler* f, AcDbObjectId& v) {
  // The filer reads a hard pointer id, so it goes through a local of that type before it is
  // assigned to the plain id.
  AcDbHardPointerId id;
  f->readHardPointerId(&id);
  v = id;
}
void readValue(AcDbDwgFiler* f, AcDb::LineWeight& v) {
  Adesk::Int16 x = 0;
  f->readInt16(&x);
  if (kvdb::isLineWeight(x)) v = static_cast<AcDb::LineWeight>(x);  // else the default stays
}
}  // namespace

Acad::ErrorStatus AcDbDimStyleTableRecord::setDimpost(const ACHAR* text) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  m_dimpost = text;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDimStyleTableRecord::subClose() {
  // Restyles the dimensions only for a style that was really changed and already existed before
  // this open. It runs before the base class closes the record.
  if (isWriteEnabled() && isModified() && !isNewObject() && database())
    kvdb::restyleDimensions(database(), objectId());
  return AcDbSymbolTableRecord::subClose();
}

Acad::ErrorStatus AcDbDimStyleTableRecord::dwgInFields(AcDbDwgFiler* pFiler) {
  if (const auto es = AcDbSymbolTableRecord::dwgInFields(pFiler); es != Acad::eOk) return es;
// Expands to one read for each entry of the variable lists, so the order of those lists is the
// order in the record. Moving an entry changes the format.
#define KVDB_DIMVAR_READ(TYPE, NAME, SETTER, INIT) readValue(pFiler, m_##NAME);
  KVDB_DIMVARS_FIRST(KVDB_DIMVAR_READ)
  pFiler->readString(m_dimpost);
  // Records of earlier versions end here.
  AcDb::AcDbDwgVersion version = AcDb::kDHL_CURRENT;
  AcDb::MaintenanceReleaseVersion maintenance = AcDb::kMReleaseCurrent;
  pFiler->dwgVersion(version, maintenance);
  // The later variables are present after kDHL_1032, or in that version from maintenance release 1
  // on. For older records the members of that list keep the values they had before the read.
  if (version > AcDb::kDHL_1032 ||
      (version == AcDb::kDHL_1032 && maintenance >= AcDb::kMRelease1)) {
    KVDB_DIMVARS_LATER(KVDB_DIMVAR_READ)
  }
#undef KVDB_DIMVAR_READ
  return pFiler->filerStatus();
}

Acad::ErrorStatus AcDbDimStyleTableRecord::dwgOutFields(AcDbDwgFiler* pFiler) const {
  if (const auto es = AcDbSymbolTableRecord::dwgOutFields(pFiler); es != Acad::eOk) return es;
// Writes both lists with dimpost between them, exactly as dwgInFields expects.
#define KVDB_DIMVAR_WRITE(TYPE, NAME, SETTER, INIT) fileValue(pFiler, m_##NAME);
  KVDB_DIMVARS_FIRST(KVDB_DIMVAR_WRITE)
  pFiler->writeString(m_dimpost);
  KVDB_DIMVARS_LATER(KVDB_DIMVAR_WRITE)
#undef KVDB_DIMVAR_WRITE
  return pFiler->filerStatus();
}

// ---------------------------------------------------------------------------------------
Acad::ErrorStatus AcDbUCSTableRecord::dwgInFields(AcDbDwgFiler* pFiler) {
  if (const auto es = AcDbSymbolTableRecord::dwgInFields(pFiler); es != Acad::eOk) return es;
  // Reads straight into the members, so a failure is reported at the end, when earlier fields may
  // already hold new values.
  pFiler->readPoint3d(&m_origin);
  pFiler->readVector3d(&m_xAxis);
  pFiler->readVector3d(&m_yAxis);
  return pFiler->filerStatus();
}
Acad::ErrorStatus AcDbUCSTableRecord::dwgOutFields(AcDbDwgFiler* pFiler) const {
  if (const auto es = AcDbSymbolTableRecord::dwgOutFields(pFiler); es != Acad::eOk) return es;
  pFiler->writePoint3d(m_origin);
  pFiler->writeVector3d(m_xAxis);
  pFiler->writeVector3d(m_yAxis);
  return pFiler->filerStatus();
}

// Holds the part that named views and viewports have in common; AcDbViewportTableRecord calls it
// first and then adds its own two corners. A field added here therefore shifts the viewport
// records as well.
Acad::ErrorStatus AcDbAbstractViewTableRecord::dwgInFields(AcDbDwgFiler* pFiler) {
  if (const auto es = AcDbSymbolTableRecord::dwgInFields(pFiler); es != Acad::eOk) return es;
  pFiler->readPoint2d(&m_center);
  pFiler->readDouble(&m_height);
  pFiler->readDouble(&m_width);
  pFiler->readPoint3d(&m_target);
  pFiler->readVector3d(&m_direction);
  pFiler->readDouble(&m_twist);
  return pFiler->filerStatus();
}
Acad::ErrorStatus AcDbAbstractViewTableRecord::dwgOutFields(AcDbDwgFiler* pFiler) const {
  if (const auto es = AcDbSymbolTableRecord::dwgOutFields(pFiler); es != Acad::eOk) return es;
  pFiler->writePoint2d(m_center);
  pFiler->writeDouble(m_height);
  pFiler->writeDouble(m_width);
  pFiler->writePoint3d(m_target);
  pFiler->writeVector3d(m_direction);
  pFiler->writeDouble(m_twist);
  return pFiler->filerStatus();
}

Acad::ErrorStatus AcDbViewportTableRecord::dwgInFields(AcDbDwgFiler* pFiler) {
  if (const auto es = AcDbAbstractViewTableRecord::dwgInFields(pFiler); es != Acad::eOk) return es;
  pFiler->readPoint2d(&m_lowerLeft);
  pFiler->readPoint2d(&m_upperRight);
  return pFiler->filerStatus();
}
Acad::ErrorStatus AcDbViewportTableRecord::dwgOutFields(AcDbDwgFiler* pFiler) const {
  // The common view fields come first, as in dwgInFields; the corners must follow them.
  if (const auto es = AcDbAbstractViewTableRecord::dwgOutFields(pFiler); es != Acad::eOk) return es;
  pFiler->writePoint2d(m_lowerLeft);
  pFiler->writePoint2d(m_upperRight);
  return pFiler->filerStatus();
}

// ---------------------------------------------------------------------------------------
namespace kvdb {
// Makes sure the application name is in the table: a name already there is a success and changes
// nothing. Names with a star in front are refused here, although validName lets them pass.
Acad::ErrorStatus registerApp(AcDbDatabase* db, const ACHAR* appname) {
  if (!db) return Acad::eNoDatabase;
  if (!validName(appname) || *appname == L'*') return Acad::eInvalidSymbolTableName;
  if (!findRecord(db->regAppTableId(), appname).isNull()) return Acad::eOk;
  AcDbRegAppTable* table = nullptr;
  if (const auto es = db->getRegAppTable(table, AcDb::kForWrite); es != Acad::eOk) return es;
  auto* rec = new AcDbRegAppTableRecord;
  rec->setName(appname);
  const auto es = table->add(rec);
  // The table takes the record only on success, when it must be closed and not deleted. After a
  // refusal it belongs to nobody else and is deleted. The table is closed on both paths.
  if (es == Acad::eOk)
    rec->close();
  else
    delete rec;
  table->close();
  return es;
}
}  // namespace kvdb

int acdbRegApp(const ACHAR* appname) {
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  // Here a name that is already registered is an error, whereas registerApp reports success for
  // it; hence the separate search beforehand.
  if (!db || !appname || !kvdb::findRecord(db->regAppTableId(), appname).isNull()) return RTERROR;
  return kvdb::registerApp(db, appname) == Acad::eOk ? RTNORM : RTERROR;
}

// ---------------------------------------------------------------------------------------
// .lin files: "*NAME,description" then "A,dash,dash,...". Complex elements in brackets
// (text and shapes) draw nothing here; their place in the pattern is kept as a dot.

namespace {

struct LinetypeDef {
  std::wstring name, description;
  std::vector<double> dashes;
};

// Collects one definition for each header line and adds the numbers of the pattern lines after it.
// "*DASHED,Dashed __ __" followed by "A,.5,-.25" gives the name DASHED, its description and the
// dashes 0.5 and -0.25. Lines of any other kind are passed over.
std::vector<LinetypeDef> parseLin(const std::vector<std::wstring>& lines) {
  std::vector<LinetypeDef> defs;
  for (std::wstring line : lines) {
    // Cuts the line at a double semicolon. A line that starts with a single one is left whole here
    // and dropped later, because it begins with neither a star nor an A.
    if (const size_t semi = line.find(L";;"); semi != std::wstring::npos) line.erase(semi);
    while (!line.empty() && (line.back() == L' ' || line.back() == L'\t' || line.back() == L'\r'))
      line.pop_back();
    if (line.empty()) continue;
    if (line[0] == L'*') {
      const size_t comma = line.find(L',');
      // Without a comma the whole rest of the line is the name and the description is empty. For
      // "*DASHED,..." the comma is at 7, so 6 characters are taken from position 1.
      defs.push_back({line.substr(1, comma == std::wstring::npos ? std::wstring::npos : comma - 1),
                      comma == std::wstring::npos ? L"" : line.substr(comma + 1),
                      {}});
      continue;
    }
    // A pattern line before the first header has no definition to belong to, and defs.back() on an
    // empty vector would be undefined.
    if (defs.empty() || (line[0] != L'A' && line[0] != L'a')) continue;
    size_t pos = line.find(L',');
    while (pos != std::wstring::npos) {
      const size_t next = line.find(L',', pos + 1);
      std::wstring item =
          line.substr(pos + 1, next == std::wstring::npos ? std::wstring::npos : next - pos - 1);
      if (!item.empty() && item[0] == L'[') {
        defs.back().dashes.push_back(0.0);
        // An element in brackets has commas of its own, so the scan jumps to the first comma after
        // the closing bracket. "A,.5,-.2,[GAS,S=.1],-.25" gives 0.5, -0.2, 0 and -0.25. A bracket
        // that is never closed ends the line.
        const size_t close = line.find(L']', pos);
        pos = close == std::wstring::npos ? std::wstring::npos : line.find(L',', close);
        continue;
      }
      // Text that is not a number reads as 0, which the pattern treats as a dot.
      defs.back().dashes.push_back(wcstod(item.c_str(), nullptr));
      pos = next;
    }
  }
  return defs;
}

}  // namespace

// Loads one linetype by name, or every one in the file when the name is "*". Each definition
// becomes a new record that is added to the linetype table. A definition that fails stops the
// load, and those added before it stay in the table.
Acad::ErrorStatus acdbLoadLineTypeFile(const ACHAR* ltname, const ACHAR* fname, AcDbDatabase* pDb) {
  if (!ltname || !*ltname || !fname || !*fname) return Acad::eInvalidInput;
  AcDbDatabase* db = pDb ? pDb : acdbHostApplicationServices()->workingDatabase();
  if (!db) return Acad::eNoDatabase;
  auto lines = kvwin::readTextFile(std::wstring(fname));
  // A path with one leading slash or backslash is tried again below the installation folder. Two
  // leading backslashes mean a network path, which is not tried there.
  if (!lines && (fname[0] == L'\\' || fname[0] == L'/') && fname[1] != L'\\')
    lines = kvwin::readTextFile(kvwin::installRoot() + kvwin::hostPath(fname));
  if (!lines) return Acad::eFileNotFound;
  const bool all = wcscmp(ltname, L"*") == 0;
  bool found = false;
  for (const LinetypeDef& def : parseLin(*lines)) {
    if (!all && !kvdb::sameName(def.name.c_str(), ltname)) continue;
    found = true;
    if (!kvdb::findRecord(db->linetypeTableId(), def.name.c_str()).isNull()) {
      // An existing linetype is an error when it was asked for by name, but is just skipped when
      // loading the whole file, so the rest can still be loaded.
      if (!all) return Acad::eDuplicateRecordName;
      continue;
    }
    auto* rec = new AcDbLinetypeTableRecord;
    rec->setName(def.name.c_str());
    rec->setComments(def.description.c_str());
    // Dashes beyond the twelfth are left out, because setNumDashes refuses a larger count as a
    // whole and would leave the record without places to fill.
    rec->setNumDashes(static_cast<int>(std::min<size_t>(def.dashes.size(), 12)));
    double length = 0;
    for (int i = 0; i < rec->numDashes(); ++i) {
      rec->setDashLengthAt(i, def.dashes[static_cast<size_t>(i)]);
      // Gaps are negative, so the length sums absolute values: 0.5 and -0.25 make 0.75. Only the
      // dashes that were kept are counted.
      length += std::fabs(def.dashes[static_cast<size_t>(i)]);
    }
    rec->setPatternLength(length);
    AcDbLinetypeTable* table = nullptr;
    if (const auto es = db->getLinetypeTable(table, AcDb::kForWrite); es != Acad::eOk) {
      // The record is not yet in any database, so it has to be deleted here.
      delete rec;
      return es;
    }
    const auto es = table->add(rec);
    if (es == Acad::eOk)
      rec->close();
    else
      delete rec;
    table->close();
    if (es != Acad::eOk) return es;
  }
  // With "*" this is a success as soon as the file holds any definition, even if all of them were
  // already in the table.
  return found ? Acad::eOk : Acad::eKeyNotFound;
}

// ---------------------------------------------------------------------------------------
namespace kvdb {

// Builds the name of the style that holds the settings for one kind of dimension: "Standard" and 4
// give "Standard$4". isDimStyleChildName recognizes this form.
AcString dimStyleChildName(const ACHAR* parentName, int kind) {
  return AcString(
      (std::wstring(parentName ? parentName : L"") + L"$" + std::to_wstring(kind)).c_str());
}

bool isDimStyleChildName(const ACHAR* name) {
  if (!name) return false;
  // Goes by the last dollar sign, so a parent's name may contain others: "A$B$2" is a child name.
  // "$4" has no parent, "A$" has no number and "A$B" has letters there, so these are not.
  const ACHAR* dollar = wcsrchr(name, L'$');
  if (!dollar || dollar == name || !dollar[1]) return false;
  for (const ACHAR* p = dollar + 1; *p; ++p)
    if (*p < L'0' || *p > L'9') return false;
  return true;
}

AcDbObjectId dimStyleForKind(AcDbObjectId styleId, int kind) {
  QuietReads quiet;
  const auto* style = AcDbDimStyleTableRecord::cast(peek(styleId));
  // A child style has no children of its own and is returned as it is, as is an id that is not a
  // dimension style.
  if (!style || isDimStyleChildName(style->name())) return styleId;
  const AcDbObjectId child = findRecord(style->ownerId(), dimStyleChildName(style->name(), kind));
  // Without a style made for this kind of dimension, the parent applies.
  return child.isNull() ? styleId : child;
}

}  // namespace kvdb

// ---------------------------------------------------------------------------------------
namespace {
std::wstring handleText(AcDbObjectId id) {
  ACHAR text[20] = L"";
  id.handle().getIntoAsciiBuffer(text);
  return text;
}
}  // namespace

Acad::ErrorStatus AcDbSymbolTable::audit(AcDbAuditInfo* pAuditInfo) {
  const Acad::ErrorStatus base = AcDbObject::audit(pAuditInfo);
  if (!pAuditInfo) return base;
  // Whatever the base audit found counts as one error here, and as one repair if it fixed
  // everything, so that auditResult judges both parts together.
  int found = base == Acad::eOk ? 0 : 1, fixed = base == Acad::eFixedAllErrors ? 1 : 0;
  for (int i = 0; i < m_records.length(); ++i) {
    if (!kvdb::isDangling(m_records[i])) continue;
    ++found;
    if (kvdb::auditError(pAuditInfo, this, (L"Record " + handleText(m_records[i])).c_str(),
                         L"Missing", L"Removed")) {
      assertWriteEnabled();
      // Steps back after the removal, because the next id has moved into this place. With a bad id
      // at 2, the old number 3 is now at 2 and is the next one examined.
      m_records.removeAt(i--);
      // The places after the removed record have shifted, so the index would point to the wrong
      // records.
      m_names.reset();
      pAuditInfo->errorsFixed(1);
      ++fixed;
    }
  }
  return kvdb::auditResult(found, fixed);
}

// Looks for three faults: entity ids that lead nowhere, entities that name another owner, and a
// layout link to a missing or erased object. Each is counted when found, but repaired only if
// auditError says so.
Acad::ErrorStatus AcDbBlockTableRecord::audit(AcDbAuditInfo* pAuditInfo) {
  const Acad::ErrorStatus base = AcDbSymbolTableRecord::audit(pAuditInfo);
  if (!pAuditInfo) return base;
  int found = base == Acad::eOk ? 0 : 1, fixed = base == Acad::eFixedAllErrors ? 1 : 0;
  kvdb::QuietReads quiet;
  for (int i = 0; i < m_entities.length(); ++i) {
    const AcDbObjectId id = m_entities[i];
    if (kvdb::isDangling(id)) {
      ++found;
      if (kvdb::auditError(pAuditInfo, this, (L"Entity " + handleText(id)).c_str(), L"Missing",
                           L"Removed")) {
        assertWriteEnabled();
        // Has to come before the removal: the count in the block's own undo record could not put
        // back an id taken from the middle of the list.
        kvdb::keepEntityList(this);
        m_entities.removeAt(i--);
        kvdb::entityListChanged();
        pAuditInfo->errorsFixed(1);
        ++fixed;
      }
      continue;
    }
    AcDbObject* ent = kvdb::peek(id);
    if (!ent || ent->ownerId() == objectId()) continue;
    ++found;
    if (kvdb::auditError(pAuditInfo, this, (L"Owner of entity " + handleText(id)).c_str(),
                         L"Not this block", L"Set to this block")) {
      // The list is taken as right and the entity's owner is set to match it, directly in its
      // state.
      ObjectAccess::state(ent).owner = objectId();
      pAuditInfo->errorsFixed(1);
      ++fixed;
    }
  }
  // A null link is normal for a block that is no layout; only a link that is set is checked. An
  // erased layout counts as missing too.
  if (!m_layout.isNull() && (kvdb::isDangling(m_layout) || m_layout.isErased())) {
    ++found;
    if (kvdb::auditError(pAuditInfo, this, (L"Layout " + handleText(m_layout)).c_str(), L"Missing",
                         L"Unlinked")) {
      assertWriteEnabled();
      m_layout = AcDbObjectId();
      pAuditInfo->errorsFixed(1);
      ++fixed;
    }
  }
  return kvdb::auditResult(found, fixed);
}

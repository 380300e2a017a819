/*
 * Carries DXF data between three forms: a group (a code and the value member its kind selects), a
 * resbuf, and the typed calls of a filer. A DXF read first gathers the groups that belong to one
 * class and only then hands them to that class's field table, so an unknown code ends the read
 * before the table has set anything. A group of another class is pushed back, so that the next
 * reader on the same filer starts with it. dxfInByTable does the same work on an array of groups
 * already in memory, without a filer. Tables are found by class name in two registries, one
 * searched up through the parent classes under a lock, the other by exact name.
 */
#include "db/EntityFields.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <mutex>

#include "db/AcDbObject.h"
#include "DbInternal.h"

namespace kvdb {

namespace {

// A local static, built on first use, so that a table registered during static initialisation
// finds the map ready. Hold tablesLock while using it.
std::map<std::wstring, const FieldTableBase*>& tables() {
  static std::map<std::wstring, const FieldTableBase*> byClass;
  return byClass;
}

std::mutex& tablesLock() {
  static std::mutex lock;
  return lock;
}

// The negative codes of entity lists that carry an entity name (-1 the entity, -2 a
// table's first entry, -5 a persistent reactor).
bool isNameCode(int code) { return code == -1 || code == -2 || code == -5; }

}  // namespace

// Compares only the member that the kind selects; leftovers in the other members do not count.
// Reals and points are compared exactly, without tolerance, so 0.1 + 0.2 differs from 0.3 and a
// NaN differs even from itself.
bool DxfGroup::operator==(const DxfGroup& other) const {
  if (code != other.code) return false;
  switch (kind()) {
    case DxfValueKind::kString:
      return text == other.text;
    case DxfValueKind::kPoint:
      return point.x == other.point.x && point.y == other.point.y && point.z == other.point.z;
    case DxfValueKind::kDouble:
      return real == other.real;
    case DxfValueKind::kInt8:
    case DxfValueKind::kInt16:
    case DxfValueKind::kInt32:
    case DxfValueKind::kInt64:
    case DxfValueKind::kBool:
      return integer == other.integer;
    case DxfValueKind::kBinary:
      return bytes == other.bytes;
    case DxfValueKind::kObjectId:
      return id == other.id;
    case DxfValueKind::kNone:
      return true;
  }
  return true;
}

// The kind follows from the code, not from the factory called, and nothing here checks that the
// two agree. A text filed under a code for reals would be compared and written as a real, and its
// text ignored.
DxfGroup DxfGroup::ofText(int code, const std::wstring& value) {
  DxfGroup group;
  group.code = code;
  group.text = value;
  return group;
}

DxfGroup DxfGroup::ofReal(int code, double value) {
  DxfGroup group;
  group.code = code;
  group.real = value;
  return group;
}

DxfGroup DxfGroup::ofPoint(int code, const AcGePoint3d& value) {
  DxfGroup group;
  group.code = code;
  group.point = value;
  return group;
}

DxfGroup DxfGroup::ofInt(int code, Adesk::Int64 value) {
  DxfGroup group;
  group.code = code;
  group.integer = value;
  return group;
}

DxfGroup DxfGroup::ofId(int code, const AcDbObjectId& value) {
  DxfGroup group;
  group.code = code;
  group.id = value;
  return group;
}

namespace {
// The lists are held by pointer so that the pool can grow while outer users keep references to
// theirs. Those below depth are in use; those from depth on are free and keep their room for the
// next user.
struct ScratchPool {
  std::vector<std::unique_ptr<GroupList>> lists;
  size_t depth = 0;
};
thread_local ScratchPool t_scratch;
}  // namespace

// Nested uses get different lists: the first takes list 0, one opened inside it list 1, and once
// both have ended the next takes list 0 again. The list is cleared here, on taking, because giving
// it back only lowers the depth.
ScratchGroups::ScratchGroups() {
  ScratchPool& pool = t_scratch;
  if (pool.depth == pool.lists.size()) pool.lists.push_back(std::make_unique<GroupList>());
  m_list = pool.lists[pool.depth++].get();
  m_list->clear();
}

// Gives back the topmost list whichever object ends, so these objects must end in reverse order of
// creation and on the thread that made them.
ScratchGroups::~ScratchGroups() { --t_scratch.depth; }

Acad::ErrorStatus writeGroup(AcDbDxfFiler* filer, const DxfGroup& group) {
  if (!filer) return Acad::eNullObjectPointer;
  const auto code = static_cast<AcDb::DxfCode>(group.code);
  switch (group.kind()) {
    case DxfValueKind::kString:
      return filer->writeString(code, group.text.c_str());
    case DxfValueKind::kPoint:
      return filer->writePoint3d(code, group.point);
    case DxfValueKind::kDouble:
      return filer->writeDouble(code, group.real);
    case DxfValueKind::kInt8:
      return filer->writeInt8(code, static_cast<Adesk::Int8>(group.integer));
    case DxfValueKind::kInt16:
      return filer->writeInt16(code, static_cast<Adesk::Int16>(group.integer));
    case DxfValueKind::kInt32:
      return filer->writeInt32(code, static_cast<Adesk::Int32>(group.integer));
    case DxfValueKind::kInt64:
      return filer->writeInt64(code, group.integer);
    case DxfValueKind::kBool:
      return filer->writeBool(code, group.integer != 0);
    case DxfValueKind::kBinary: {
      ads_binary chunk;
      chunk.clen = static_cast<short>(group.bytes.size());
      // The chunk only borrows the group's bytes for the call; the cast is needed because the
      // buffer pointer of ads_binary is not const.
      chunk.buf = const_cast<char*>(group.bytes.data());
      return filer->writeBChunk(code, chunk);
    }
    case DxfValueKind::kObjectId:
      return filer->writeObjectId(code, group.id);
    case DxfValueKind::kNone:
      break;
  }
  return Acad::eInvalidDxfCode;
}

// Returns false for a code without a known kind, with the code already set in the group so that
// the caller can still name it. Strings and bytes are copied, so the resbuf may be released
// afterwards.
bool groupFromResbuf(const resbuf& rb, DxfGroup& group) {
  group = DxfGroup();
  // Result buffers mark group 0 with RTDXF0, since a plain 0 is no usable type there; inside the
  // library it is 0 again.
  group.code = rb.restype == RTDXF0 ? 0 : rb.restype;
  if (isNameCode(group.code)) {
    group.id = kvdb::idOfOldId(rb.resval.rlname[0]);
    return true;
  }
  switch (group.kind()) {
    case DxfValueKind::kString:
      group.text = rb.resval.rstring ? rb.resval.rstring : L"";
      return true;
    case DxfValueKind::kPoint:
      group.point.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
      return true;
    case DxfValueKind::kDouble:
      group.real = rb.resval.rreal;
      return true;
    case DxfValueKind::kInt8:
    case DxfValueKind::kInt16:
    case DxfValueKind::kBool:
      group.integer = rb.resval.rint;
      return true;
    case DxfValueKind::kInt32:
      group.integer = rb.resval.rlong;
      return true;
    case DxfValueKind::kInt64:
      group.integer = rb.resval.mnInt64;
      return true;
    case DxfValueKind::kBinary:
      if (rb.resval.rbinary.buf && rb.resval.rbinary.clen > 0)
        group.bytes.assign(rb.resval.rbinary.buf, rb.resval.rbinary.buf + rb.resval.rbinary.clen);
      return true;
    case DxfValueKind::kObjectId:
      group.id = kvdb::idOfOldId(rb.resval.rlname[0]);
      return true;
    case DxfValueKind::kNone:
      break;
  }
  return false;
}

// The caller owns the returned buffer. Strings and bytes are duplicated into it, so it does not
// depend on the group's lifetime. A code of no known kind still gives a buffer, with its code but
// no value set.
resbuf* groupToResbuf(const DxfGroup& group) {
  resbuf* rb = acutNewRb(group.code);
  if (isNameCode(group.code)) {
    rb->resval.rlname[0] = group.id.asOldId();
    return rb;
  }
  switch (group.kind()) {
    case DxfValueKind::kString:
      rb->resval.rstring = kvcore::rbDupString(group.text.c_str());
      break;
    case DxfValueKind::kPoint:
      for (unsigned i = 0; i < 3; ++i) rb->resval.rpoint[i] = group.point[i];
      break;
    case DxfValueKind::kDouble:
      rb->resval.rreal = group.real;
      break;
    case DxfValueKind::kInt8:
    case DxfValueKind::kInt16:
    case DxfValueKind::kBool:
      rb->resval.rint = static_cast<short>(group.integer);
      break;
    case DxfValueKind::kInt32:
      rb->resval.rlong = static_cast<Adesk::Int32>(group.integer);
      break;
    case DxfValueKind::kInt64:
      rb->resval.mnInt64 = group.integer;
      break;
    case DxfValueKind::kBinary:
      rb->resval.rbinary.clen = static_cast<short>(group.bytes.size());
      rb->resval.rbinary.buf = nullptr;
      if (!group.bytes.empty()) {
        rb->resval.rbinary.buf = static_cast<char*>(std::malloc(group.bytes.size()));
        std::memcpy(rb->resval.rbinary.buf, group.bytes.data(), group.bytes.size());
      }
      break;
    case DxfValueKind::kObjectId:
      rb->resval.rlname[0] = group.id.asOldId();
      break;
    case DxfValueKind::kNone:
      break;
  }
  return rb;
}

int ReadContext::countBeyond(int code) const {
  for (const auto& [c, n] : m_counts)
    if (c == code) return n;
  return 0;
}

void ReadContext::noteBeyond(int code) {
  for (auto& [c, n] : m_counts)
    if (c == code) {
      ++n;
      return;
    }
  if (m_used < static_cast<int>(std::size(m_first)))
    m_first[m_used++] = {code, 1};
  else
    m_counts.emplace_back(code, 1);
}

FieldTableBase::~FieldTableBase() = default;

Acad::ErrorStatus FieldTableBase::dxfOut(const AcDbObject* object, AcDbDxfFiler* filer) const {
  if (!object || !filer) return Acad::eNullObjectPointer;
  const Acad::ErrorStatus es = writeGroups(object, filer, filer->includesDefaultValues());
  if (es != Acad::eOk) return es;
  // An error may be held in the filer even though the writing calls returned eOk, so its status
  // has the last word.
  return filer->filerStatus();
}

namespace {

// The room of a list used last on this thread (a read within a read makes its own).
template <class List>
struct Room {
  List list;
  static List& spare() {
    static thread_local List kept;
    return kept;
  }
  // Swapping leaves the spare empty, so a read started inside this one finds no room there and
  // cannot touch the outer list.
  Room() {
    list.swap(spare());
    list.reserve(16);  // a class's own part of a record, most often
  }
  ~Room() {
    // The room of a huge record (a polyline of a million vertices) is not kept.
    list.clear();
    // The larger room wins: a list grown to 300 groups replaces a spare of 16, while one of 5000
    // is freed with this object. The list was cleared before, so the spare holds room but no old
    // groups.
    if (list.capacity() > spare().capacity() && list.capacity() <= 1024) list.swap(spare());
  }
};

}  // namespace

namespace {
// A local static, because markDxfInByTable runs from static initialisers of other source files,
// whose order is not fixed.
std::vector<const FieldTableBase*>& byTableRegistry() {
  static std::vector<const FieldTableBase*> tables;
  return tables;
}
}  // namespace

// The result only serves to initialise a static bool, which makes the call run at load time. The
// pointer is kept, so the table must live as long as lookups are made.
bool markDxfInByTable(const FieldTableBase* table) {
  if (table) byTableRegistry().push_back(table);
  return true;
}

// Matches the class's own name and does not climb to its parents, unlike fieldTableFor: a derived
// class may override the filing, and its parent's table would then skip that override.
const FieldTableBase* dxfInByTableOf(const AcRxClass* cls) {
  if (!cls || !cls->name()) return nullptr;
  for (const FieldTableBase* table : byTableRegistry())
    if (std::wcscmp(table->className(), cls->name()) == 0) return table;
  return nullptr;
}

// With codes 0, 5, 100 (AcDbEntity), 8, 62, 100 (AcDbLine), 10, 11, the first loop stops at index
// 2. If the common part then refuses the second marker, first is 5 and the last three groups can
// go to the table. The message is set only on failure.
Acad::ErrorStatus dxfInByTable(AcDbEntity* entity, const FieldTableBase& table,
                               const DxfGroup* const* groups, size_t count, std::wstring& message,
                               AcDbObjectId layer) {
  if (!entity) return Acad::eNullObjectPointer;
  entity->assertWriteEnabled();
  // The object's part: everything up to the first marker is the reader's business.
  size_t i = 0;
  while (i < count && groups[i]->code != AcDb::kDxfSubclass) ++i;
  // The entity's own part, under its marker.
  if (i < count && textIs(groups[i]->text, L"AcDbEntity")) {
    for (++i; i < count; ++i) {
      const DxfGroup& g = *groups[i];
      // The caller has already resolved the layer, so the name is not looked up again; with a null
      // id the group goes the ordinary way below.
      if (g.code == AcDb::kDxfLayerName && !layer.isNull()) {
        entity->setLayer(layer);
        continue;
      }
      // A temporary view of the group: the string is borrowed, so this item must not be released
      // like a resbuf that owns its value.
      resbuf item;
      item.restype = static_cast<short>(g.code);
      item.resval = {};
      switch (g.kind()) {
        case DxfValueKind::kString:
          item.resval.rstring = const_cast<ACHAR*>(g.text.c_str());
          break;
        case DxfValueKind::kDouble:
          item.resval.rreal = g.real;
          break;
        case DxfValueKind::kInt8:
        case DxfValueKind::kInt16:
        case DxfValueKind::kBool:
          item.resval.rint = static_cast<short>(g.integer);
          break;
        case DxfValueKind::kInt32:
          item.resval.rlong = static_cast<Adesk::Int32>(g.integer);
          break;
        default:
          break;
      }
      // The first group refused ends the common part. The index stays on it, so the class's part
      // begins with that very group.
      if (!EntityAccess::takeCommonGroup(entity, item)) break;
    }
  }
  // The class's part, as dxfIn takes it: up to another class's marker, or before its first
  // marker a group of a class above it. The groups it takes stand together, as given.
  bool sawMarker = false;
  const size_t first = i;
  for (; i < count; ++i) {
    const DxfGroup* group = groups[i];
    if (group->code == AcDb::kDxfStart) break;
    if (!table.takesNext(*group, sawMarker)) break;
  }
  const Acad::ErrorStatus es = table.setGroupPointers(entity, groups + first, i - first, false);
  if (es != Acad::eOk)
    message = std::wstring(L"Bad value in the DXF fields of ") + entity->isA()->name() + L".";
  return es;
}

// Two routes with one outcome: a MemoryDxfFiler lends its groups without copying, while other
// filers are read through resbufs. Both stop at the first group of another class and push it back.
Acad::ErrorStatus FieldTableBase::dxfIn(AcDbObject* object, AcDbDxfFiler* filer) const {
  if (!object || !filer) return Acad::eNullObjectPointer;
  bool sawMarker = false;
  // A reader's own filer hands its groups over in place, copying only those it holds.
  if (auto* memory = dynamic_cast<MemoryDxfFiler*>(filer)) {
    MemoryDxfFiler::ReadRoom room(*memory);
    GroupList& groups = room.copies();
    std::vector<const DxfGroup*>& refs = room.refs();  // null: the next of groups
    // The qualified name bypasses virtual dispatch for this test, which runs once per group.
    while (!memory->MemoryDxfFiler::atEndOfObject()) {
      bool known = false, copied = false;
      const DxfGroup* group = memory->readGroupInPlace(groups, known, copied);
      if (!group) break;
      if (!known) {
        filer->setError(Acad::eInvalidDxfCode, L"\nUnknown group code %d.", group->code);
        return Acad::eInvalidDxfCode;
      }
      if (!takesNext(*group, sawMarker)) {
        // A refused copy must leave the list again, or the copies would no longer pair off one to
        // one with the null entries of refs.
        if (copied) groups.pop_back();
        filer->pushBackItem();
        break;
      }
      // Copies are noted as null because the list may move its groups as it grows, which would
      // leave earlier addresses dangling.
      refs.push_back(copied ? nullptr : group);
    }
    // Nothing is added any more, so addresses now hold. With refs {a, null, b, null} and copies
    // {c, d} the result is {a, c, b, d}, the order of the record.
    size_t next = 0;
    for (const DxfGroup*& ref : refs)
      if (!ref) ref = &groups[next++];
    const Acad::ErrorStatus es = setGroupPointers(object, refs.data(), refs.size(), false);
    if (es != Acad::eOk) {
      filer->setError(es, L"\nBad value in the DXF fields of %s.", object->isA()->name());
      return es;
    }
    return filer->filerStatus();
  }
  Room<GroupList> room;
  GroupList& groups = room.list;
  while (!filer->atEOF() && !filer->atEndOfObject()) {
    // Read in place: the list keeps it unless it belongs to another class.
    DxfGroup& group = groups.emplace_back();
    resbuf item;
    // A failed read ends the gathering but not the call: the groups read so far are still set, and
    // the filer's status is returned at the end.
    if (filer->readItem(&item) != Acad::eOk) {
      groups.pop_back();
      break;
    }
    const bool known = groupFromResbuf(item, group);
    const int code = item.restype;
    if (!known) {
      filer->setError(Acad::eInvalidDxfCode, L"\nUnknown group code %d.", code);
      return Acad::eInvalidDxfCode;
    }
    if (group.code == AcDb::kDxfSubclass) {
      if (!hasSubclass(group.text)) {
        groups.pop_back();
        filer->pushBackItem();
        break;
      }
      // From here on codes are no longer checked against the table's claims; until a foreign
      // marker comes, each known group is gathered for setGroups.
      sawMarker = true;
    } else if (!sawMarker && !claims(group.code)) {
      // Not ours and before our first marker: the data of a class above us.
      groups.pop_back();
      filer->pushBackItem();
      break;
    }
  }
  const Acad::ErrorStatus es = setGroups(object, groups, false, nullptr);
  if (es != Acad::eOk) {
    filer->setError(es, L"\nBad value in the DXF fields of %s.", object->isA()->name());
    return es;
  }
  return filer->filerStatus();
}

// Climbs from the class to its parents, so a class without a table of its own gets that of its
// nearest ancestor that has one, or null at the top. The lock covers the search only, so a
// registered table must outlive its users.
const FieldTableBase* fieldTableFor(const AcRxClass* cls) {
  std::lock_guard<std::mutex> guard(tablesLock());
  for (; cls; cls = cls->myParent()) {
    auto it = tables().find(cls->name());
    if (it != tables().end()) return it->second;
  }
  return nullptr;
}

void registerFieldTable(const FieldTableBase* table) {
  if (!table) return;
  std::lock_guard<std::mutex> guard(tablesLock());
  // A second table of the same class name replaces the first.
  tables()[table->className()] = table;
}

}  // namespace kvdb

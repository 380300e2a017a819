/*
 * Maps lower-cased names to entries that hold the name as given and an object id, so lookups
 * ignore case while listings show the given spelling. Entries come in through setAt or a DWG read;
 * they leave through remove, an audit that fixes, or the dropping of null ids. An erased object's
 * entry stays in the map: lookup by name, counting and iteration pass over it, but it still takes
 * up its key. The field table gives the DXF form and dwgInFields with dwgOutFields the DWG form,
 * while iterators walk a copy of the entries.
 */
#include "db/AcDbDictionary.h"

#include "db/AcDbSymbolTable.h"
#include "db/EntityFields.h"
#include "src/DbInternal.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbDictionary, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        DICTIONARY, AcDb)

// A dictionary's fields: whether it owns its entries hard, its merge style, and its entries
// as (name, object) pairs. The entries are written, never taken: they change through setAt
// and remove, and a file's entries wait until the objects they name are read.
struct DictionaryFields {
  using T = AcDbDictionary;
  static constexpr const ACHAR* kSub = L"AcDbDictionary";
  static const kvdb::FieldTable<T>& table() {
    static const kvdb::FieldTable<T> fields(
        kSub,
        {
            kvdb::Field<T>{kSub, 280,
                           [](const T& d, kvdb::GroupList& o) {
                             o.push_back(kvdb::DxfGroup::ofInt(280, d.m_hard ? 1 : 0));
                           },
                           [](T& d, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             // Any nonzero number counts as true.
                             d.m_hard = g.integer != 0;
                             return Acad::eOk;
                           },
                           kvdb::DxfGroup::ofInt(280, 0)},
            kvdb::Field<T>{kSub, 281,
                           [](const T& d, kvdb::GroupList& o) {
                             o.push_back(kvdb::DxfGroup::ofInt(281, d.m_mergeStyle));
                           },
                           [](T& d, const kvdb::DxfGroup& g, const kvdb::ReadContext&) {
                             // The number is tested before the cast, so no value outside the
                             // enumeration gets into the field. A bad number is refused here,
                             // where dwgInFields falls back to a default instead.
                             if (g.integer < AcDb::kDrcNotApplicable ||
                                 g.integer > AcDb::kDrcUnmangleName)
                               return Acad::eInvalidInput;
                             d.m_mergeStyle = static_cast<AcDb::DuplicateRecordCloning>(g.integer);
                             return Acad::eOk;
                           }},
            kvdb::Field<T>{kSub, 3,
                           [](const T& d, kvdb::GroupList& o) {
                             // The map is sorted by lower-cased key, so the list comes out in that
                             // order whatever the order of insertion.
                             for (const auto& [key, entry] : d.m_entries) {
                               if (entry.id.isErased()) continue;
                               o.push_back(kvdb::DxfGroup::ofText(3, entry.name.kwszPtr()));
                               // With m_hard set, an entry "A" gives 3 "A" and then 360 with its
                               // id; without it, the id goes under 350.
                               o.push_back(kvdb::DxfGroup::ofId(d.m_hard ? 360 : 350, entry.id));
                             }
                           },
                           nullptr},
            kvdb::Field<T>{kSub, 350, nullptr, nullptr},
            kvdb::Field<T>{kSub, 360, nullptr, nullptr},
        });
    return fields;
  }
};

namespace {
// Binding the reference here builds the table during static initialization rather than at its
// first use.
const auto& kDictionaryFields = DictionaryFields::table();
}  // namespace

AcDbDictionary::AcDbDictionary() = default;
AcDbDictionary::~AcDbDictionary() = default;

Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* entryName, AcDbObject*& entryObj,
                                        AcDb::OpenMode mode) const {
  // Cleared first, so a caller holds null when the name is not found.
  entryObj = nullptr;
  AcDbObjectId id;
  if (const auto es = getAt(entryName, id); es != Acad::eOk) return es;
  return acdbOpenObject(entryObj, id, mode, false, nullptr);
}

Acad::ErrorStatus AcDbDictionary::getAt(const ACHAR* entryName, AcDbObjectId& entryId) const {
  assertReadEnabled();
  entryId = AcDbObjectId();
  if (!entryName) return Acad::eInvalidKey;
  auto it = m_entries.find(kvdb::lower(entryName));
  // An erased object's entry answers as if it were absent, yet setName still refuses its key as a
  // duplicate.
  if (it == m_entries.end() || it->second.id.isErased()) return Acad::eKeyNotFound;
  entryId = it->second.id;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::nameAt(AcDbObjectId objId, ACHAR*& name) const {
  AcString text;
  const auto es = nameAt(objId, text);
  // Set on both paths, so a failed search leaves null and not the caller's old pointer.
  name = es == Acad::eOk ? kvdb::newText(text) : nullptr;
  return es;
}

Acad::ErrorStatus AcDbDictionary::nameAt(AcDbObjectId objId, AcString& name) const {
  assertReadEnabled();
  // The map is keyed by name, so an id needs a walk through the entries. An object stored under
  // "b" and "a" answers "a", the first in key order. Erased objects are found too, which lets
  // remove by id drop their entries.
  for (const auto& [key, entry] : m_entries)
    if (entry.id == objId) {
      name = entry.name;
      return Acad::eOk;
    }
  return Acad::eKeyNotFound;
}

bool AcDbDictionary::has(const ACHAR* entryName) const {
  AcDbObjectId id;
  return getAt(entryName, id) == Acad::eOk;
}

bool AcDbDictionary::has(AcDbObjectId objId) const {
  assertReadEnabled();
  // The first match settles it: the erased state belongs to the object, so another entry with the
  // same id would answer alike.
  for (const auto& [key, entry] : m_entries)
    if (entry.id == objId) return !objId.isErased();
  return false;
}

Adesk::UInt32 AcDbDictionary::numEntries() const {
  assertReadEnabled();
  Adesk::UInt32 count = 0;
  // Three entries with one object erased count as 2, though dwgOutFields writes all three.
  for (const auto& [key, entry] : m_entries)
    if (!entry.id.isErased()) ++count;
  return count;
}

Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* key) {
  AcDbObjectId id;
  return remove(key, id);
}

Acad::ErrorStatus AcDbDictionary::remove(const ACHAR* key, AcDbObjectId& returnId) {
  returnId = AcDbObjectId();
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (!key) return Acad::eInvalidKey;
  auto it = m_entries.find(kvdb::lower(key));
  // Unlike getAt, this finds an erased object's entry, so such an entry can be taken out.
  if (it == m_entries.end()) return Acad::eKeyNotFound;
  // Called once the arguments have passed, so a refused call does not touch the dictionary.
  assertWriteEnabled();
  // Copied before the erase, which ends the iterator.
  returnId = it->second.id;
  m_entries.erase(it);
  // The object itself is not erased, just detached, and that only if this dictionary is its owner.
  // One owned elsewhere keeps its owner.
  if (AcDbObject* o = kvdb::peek(returnId); o && o->ownerId() == objectId())
    ObjectAccess::state(o).owner = AcDbObjectId();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::remove(AcDbObjectId objId) {
  AcString name;
  // An object stored under several names loses the first of them in key order; the others stay.
  if (const auto es = nameAt(objId, name); es != Acad::eOk) return es;
  return remove(name);
}

Acad::ErrorStatus AcDbDictionary::setName(const ACHAR* oldName, const ACHAR* newName) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (!oldName || !newName || !*newName) return Acad::eInvalidKey;
  auto it = m_entries.find(kvdb::lower(oldName));
  if (it == m_entries.end()) return Acad::eKeyNotFound;
  const std::wstring key = kvdb::lower(newName);
  // A change of case alone is allowed: "Foo" to "FOO" has the same key "foo", so the entry keeps
  // its place and takes the new spelling.
  if (key != it->first && m_entries.count(key)) return Acad::eDuplicateKey;
  assertWriteEnabled();
  // The entry is copied because erasing it ends the iterator, and its key in a map cannot be
  // changed in place.
  Entry entry = it->second;
  entry.name = newName;
  m_entries.erase(it);
  m_entries[key] = entry;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::setAt(const ACHAR* srchKey, AcDbObject* newValue,
                                        AcDbObjectId& retObjId) {
  retObjId = AcDbObjectId();
  if (!srchKey || !*srchKey) return Acad::eInvalidKey;
  if (!newValue) return Acad::eNullObjectPointer;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (!database()) return Acad::eNoDatabase;
  // An object in no drawing passes and is added below; one in another drawing is refused, since
  // its id would belong there.
  if (newValue->database() && newValue->database() != database()) return Acad::eWrongDatabase;
  if (newValue == this) return Acad::eSelfReference;
  assertWriteEnabled();
  if (!newValue->database()) {
    // The object gets its id here. If the drawing refuses it, the map is still as it was.
    if (const auto es = database()->addAcDbObject(retObjId, newValue); es != Acad::eOk) return es;
  } else {
    retObjId = newValue->objectId();
  }
  const std::wstring key = kvdb::lower(srchKey);
  auto it = m_entries.find(key);
  // A name held by another object gives way: if "A" holds object 1, setting "a" to object 2 erases
  // object 1 and keeps 2 under the key "a". Setting the same object again skips this, or it would
  // erase itself.
  if (it != m_entries.end() && it->second.id != retObjId) {
    AcDbObject* old = nullptr;
    if (acdbOpenObject(old, it->second.id, AcDb::kForWrite, false, nullptr) == Acad::eOk) {
      old->erase();
      old->close();
    }
  }
  m_entries[key] = Entry{AcString(srchKey), retObjId};
  // This is the link that remove compares with objectId() before it clears it.
  ObjectAccess::state(newValue).owner = objectId();
  return Acad::eOk;
}

bool AcDbDictionary::isTreatElementsAsHard() const {
  assertReadEnabled();
  return m_hard;
}
void AcDbDictionary::setTreatElementsAsHard(bool doIt) {
  assertWriteEnabled();
  // The flag picks 360 or 350 in the group list; the DWG record writes the ids as hard ownership
  // either way.
  m_hard = doIt;
}
AcDb::DuplicateRecordCloning AcDbDictionary::mergeStyle() const { return m_mergeStyle; }
void AcDbDictionary::setMergeStyle(AcDb::DuplicateRecordCloning style) {
  assertWriteEnabled();
  m_mergeStyle = style;
}

AcDbDictionaryIterator* AcDbDictionary::newIterator(AcRx::DictIterType) const {
  assertReadEnabled();
  // The iterator gets its own copy, so the dictionary can change during a walk, and later changes
  // do not show in it. The order asked for is not used: items come in key order. The caller owns
  // the iterator.
  std::vector<AcDbDictionaryIterator::Item> items;
  for (const auto& [key, entry] : m_entries)
    if (!entry.id.isErased()) items.push_back({entry.name, entry.id});
  return new AcDbDictionaryIterator(std::move(items));
}

Acad::ErrorStatus AcDbDictionary::dwgInFields(AcDbDwgFiler* pFiler) {
  if (const auto es = AcDbObject::dwgInFields(pFiler); es != Acad::eOk) return es;
  // Read into locals first, so a record that breaks off leaves this class's fields as they were.
  // The order of reads must match dwgOutFields.
  bool hard = false;
  Adesk::Int16 merge = 1;
  Adesk::Int32 count = 0;
  pFiler->readBool(&hard);
  pFiler->readInt16(&merge);
  pFiler->readInt32(&count);
  if (pFiler->filerStatus() != Acad::eOk) return pFiler->filerStatus();
  // A damaged count is refused before the loop starts.
  if (count < 0 || count > 10000000) return Acad::eInvalidInput;
  std::map<std::wstring, Entry> entries;
  for (Adesk::Int32 i = 0; i < count; ++i) {
    AcString name;
    AcDbHardOwnershipId id;
    pFiler->readString(name);
    pFiler->readHardOwnershipId(&id);
    // Tested on each pass, so a short record ends the loop at once instead of running through the
    // whole count.
    if (pFiler->filerStatus() != Acad::eOk) return pFiler->filerStatus();
    // Two names that differ in case alone share a key, and the later one wins.
    entries[kvdb::lower(name)] = Entry{name, id};
  }
  m_hard = hard;
  // A number that is no merge style (a damaged or foreign record) falls back to the default.
  m_mergeStyle = merge >= AcDb::kDrcNotApplicable && merge <= AcDb::kDrcUnmangleName
                     ? static_cast<AcDb::DuplicateRecordCloning>(merge)
                     : AcDb::kDrcIgnore;
  m_entries = std::move(entries);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::dwgOutFields(AcDbDwgFiler* pFiler) const {
  if (const auto es = AcDbObject::dwgOutFields(pFiler); es != Acad::eOk) return es;
  pFiler->writeBool(m_hard);
  pFiler->writeInt16(static_cast<Adesk::Int16>(m_mergeStyle));
  // The full size, erased objects included, because the loop below writes them too. A count from
  // numEntries could be smaller than the number of pairs and put the reader out of step.
  pFiler->writeInt32(static_cast<Adesk::Int32>(m_entries.size()));
  for (const auto& [key, entry] : m_entries) {
    pFiler->writeString(entry.name);
    pFiler->writeHardOwnershipId(entry.id);
  }
  return pFiler->filerStatus();
}

AcDbDictionaryIterator::~AcDbDictionaryIterator() = default;
const ACHAR* AcDbDictionaryIterator::name() const {
  // Past the end the name is an empty text, not null.
  return done() ? L"" : m_items[m_index].name.kwszPtr();
}
Acad::ErrorStatus AcDbDictionaryIterator::getObject(AcDbObject*& pObject, AcDb::OpenMode mode) {
  pObject = nullptr;
  if (done()) return Acad::eInvalidIndex;
  return acdbOpenObject(pObject, m_items[m_index].id, mode, false, nullptr);
}
AcDbObjectId AcDbDictionaryIterator::objectId() const {
  return done() ? AcDbObjectId() : m_items[m_index].id;
}
bool AcDbDictionaryIterator::done() const { return m_index >= m_items.size(); }
bool AcDbDictionaryIterator::next() {
  // The index stops at the size, so further calls are harmless. With two items, next answers true
  // and then false.
  if (!done()) ++m_index;
  return !done();
}
bool AcDbDictionaryIterator::seek(AcDbObjectId id) {
  // Searches from the start whatever the current position, and a miss leaves that position alone.
  for (size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i].id == id) {
      m_index = i;
      return true;
    }
  return false;
}

Acad::ErrorStatus AcDbDictionary::audit(AcDbAuditInfo* pAuditInfo) {
  const Acad::ErrorStatus base = AcDbObject::audit(pAuditInfo);
  if (!pAuditInfo) return base;
  // The base class's result seeds the totals: anything but eOk counts as one error found, and
  // eFixedAllErrors as one fixed too.
  int found = base == Acad::eOk ? 0 : 1, fixed = base == Acad::eFixedAllErrors ? 1 : 0;
  // The header has no increment: erase hands back the next entry, and the other paths step on
  // themselves.
  for (auto it = m_entries.begin(); it != m_entries.end();) {
    if (!kvdb::isDangling(it->second.id)) {
      ++it;
      continue;
    }
    ++found;
    const std::wstring value = L"Entry " + std::wstring(it->second.name.kwszPtr());
    // The entry goes only when auditError answers true; otherwise it is stepped over, and the
    // dictionary is not opened to a change.
    if (kvdb::auditError(pAuditInfo, this, value.c_str(), L"Missing", L"Removed")) {
      assertWriteEnabled();
      it = m_entries.erase(it);
      pAuditInfo->errorsFixed(1);
      ++fixed;
    } else {
      ++it;
    }
  }
  return kvdb::auditResult(found, fixed);
}

// Gives the free function below a way to the private map.
struct DictionaryAccess {
  static void dropNullEntries(AcDbDictionary* dict) {
    for (auto it = dict->m_entries.begin(); it != dict->m_entries.end();)
      it = it->second.id.isNull() ? dict->m_entries.erase(it) : std::next(it);
  }
};

namespace kvdb {
void dropNullReferences(AcDbObject* object) {
  // The cast gives null for an object of another class, so each of the two lines acts on its own
  // kind.
  if (auto* dict = AcDbDictionary::cast(object)) DictionaryAccess::dropNullEntries(dict);
  if (auto* block = AcDbBlockTableRecord::cast(object)) dropNullEntities(block);
}
}  // namespace kvdb

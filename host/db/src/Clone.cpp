// Deep and wblock cloning, the id map, and the audit report.
#include "db/AcDbDictionary.h"
#include "db/AcDbIdMapping.h"
#include "db/AcDbSymbolTable.h"
#include "src/DbInternal.h"

ACRX_CONS_DEFINE_MEMBERS(AcDbIdMapping, AcRxObject, 0)

AcDbIdMapping::AcDbIdMapping() = default;
AcDbIdMapping::~AcDbIdMapping() = default;

Acad::ErrorStatus AcDbIdMapping::assign(const AcDbIdPair& pair) {
  if (!change(pair)) m_pairs.push_back(pair);
  return Acad::eOk;
}

bool AcDbIdMapping::compute(AcDbIdPair& pair) const {
  for (const AcDbIdPair& p : m_pairs)
    if (p.key() == pair.key()) {
      pair = p;
      return true;
    }
  return false;
}

bool AcDbIdMapping::change(const AcDbIdPair& pair) {
  for (AcDbIdPair& p : m_pairs)
    if (p.key() == pair.key()) {
      p = pair;
      return true;
    }
  return false;
}

bool AcDbIdMapping::del(AcDbObjectId key) {
  for (auto it = m_pairs.begin(); it != m_pairs.end(); ++it)
    if (it->key() == key) {
      m_pairs.erase(it);
      return true;
    }
  return false;
}

Acad::ErrorStatus AcDbIdMapping::destDb(AcDbDatabase*& db) const {
  db = m_dest;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbIdMapping::setDestDb(AcDbDatabase* db) {
  m_dest = db;
  return Acad::eOk;
}
Acad::ErrorStatus AcDbIdMapping::origDb(AcDbDatabase*& db) const {
  db = m_orig;
  return Acad::eOk;
}

struct CloneAccess {
  static void setup(AcDbIdMapping& map, AcDbDatabase* orig, AcDbDatabase* dest, AcDb::DeepCloneType context,
                    AcDb::DuplicateRecordCloning drc) {
    map.m_orig = orig;
    map.m_dest = dest;
    map.m_context = context;
    map.m_drc = drc;
  }
};

Acad::ErrorStatus acdbSetObjectIdsInFlux(const AcDbObjectIdArray&) { return Acad::eOk; }

AcDbAuditInfo::~AcDbAuditInfo() = default;
void AcDbAuditInfo::printError(const ACHAR* name, const ACHAR* value, const ACHAR* validation, const ACHAR* defaultValue) {
  std::wstring line = name ? name : L"";
  line += L" ";
  line += value ? value : L"";
  line += L" ";
  line += validation ? validation : L"";
  line += L" ";
  line += defaultValue ? defaultValue : L"";
  m_report.push_back(line);
}
void AcDbAuditInfo::printError(const AcDbObject* pObj, const ACHAR* value, const ACHAR* validation,
                               const ACHAR* defaultValue) {
  std::wstring name = pObj ? pObj->isA()->name() : L"";
  if (pObj) {
    ACHAR handle[20];
    pObj->handle().getIntoAsciiBuffer(handle);
    name += L"(";
    name += handle;
    name += L")";
  }
  printError(name.c_str(), value, validation, defaultValue);
}

namespace {

// Writes like a memory filer and remembers the ids the record owns.
class CloneFiler : public kvdb::MemoryDwgFiler {
public:
  explicit CloneFiler(AcDb::FilerType type) : MemoryDwgFiler(type) {}
  Acad::ErrorStatus writeHardOwnershipId(const AcDbHardOwnershipId& id) override {
    if (!id.isNull()) owned.append(id);
    return MemoryDwgFiler::writeHardOwnershipId(id);
  }
  Acad::ErrorStatus writeSoftOwnershipId(const AcDbSoftOwnershipId& id) override {
    if (!id.isNull()) owned.append(id);
    return MemoryDwgFiler::writeSoftOwnershipId(id);
  }
  AcDbObjectIdArray owned;
};

// Reads ids through the map: cloned objects become their copies; in another database, a
// symbol table record becomes the record of that name there (made when missing).
class XlateFiler : public kvdb::MemoryDwgFiler {
public:
  XlateFiler(AcDbIdMapping& map, AcDbDatabase* dest) : MemoryDwgFiler(AcDb::kIdXlateFiler), m_map(map), m_dest(dest) {}
  Acad::ErrorStatus readHardOwnershipId(AcDbHardOwnershipId* id) override { return xlate(MemoryDwgFiler::readHardOwnershipId(id), id); }
  Acad::ErrorStatus readSoftOwnershipId(AcDbSoftOwnershipId* id) override { return xlate(MemoryDwgFiler::readSoftOwnershipId(id), id); }
  Acad::ErrorStatus readHardPointerId(AcDbHardPointerId* id) override { return xlate(MemoryDwgFiler::readHardPointerId(id), id); }
  Acad::ErrorStatus readSoftPointerId(AcDbSoftPointerId* id) override { return xlate(MemoryDwgFiler::readSoftPointerId(id), id); }

private:
  Acad::ErrorStatus xlate(Acad::ErrorStatus es, AcDbObjectId* id) {
    if (es != Acad::eOk || !id || id->isNull()) return es;
    AcDbIdPair pair(*id, AcDbObjectId(), false);
    if (m_map.compute(pair) && !pair.value().isNull()) {
      *id = pair.value();
      return es;
    }
    if (id->database() == m_dest) return es;
    *id = recordInDest(*id);
    return es;
  }

  AcDbObjectId recordInDest(AcDbObjectId source) {
    kvdb::QuietReads quiet;
    const auto* rec = AcDbSymbolTableRecord::cast(kvdb::peek(source));
    if (!rec || !m_dest) return AcDbObjectId();
    const AcDbObject* table = kvdb::peek(rec->ownerId());
    AcDbObjectId destTable;
    for (AcDbObjectId t : {m_dest->layerTableId(), m_dest->linetypeTableId(), m_dest->textStyleTableId(),
                           m_dest->dimStyleTableId(), m_dest->regAppTableId(), m_dest->blockTableId(),
                           m_dest->UCSTableId(), m_dest->viewTableId(), m_dest->viewportTableId()})
      if (table && kvdb::peek(t) && kvdb::peek(t)->isA() == table->isA()) destTable = t;
    if (destTable.isNull()) return AcDbObjectId();
    AcDbObjectId found = kvdb::findRecord(destTable, rec->name());
    if (!found.isNull()) return found;
    // A copy of the record, its own references left to the destination's defaults.
    AcDbSymbolTable* t = nullptr;
    if (acdbOpenObject(t, destTable, AcDb::kForWrite) != Acad::eOk) return AcDbObjectId();
    auto* copy = AcDbSymbolTableRecord::cast(rec->isA()->create());
    if (copy) {
      kvdb::MemoryDwgFiler f(AcDb::kWblockCloneFiler);
      rec->dwgOut(&f);
      f.rewind();
      copy->dwgIn(&f);
      ObjectAccess::state(copy).owner = AcDbObjectId();
      ObjectAccess::state(copy).extDict = AcDbObjectId();
      ObjectAccess::state(copy).persistent.setLogicalLength(0);
      if (auto* layer = AcDbLayerTableRecord::cast(copy)) layer->setLinetypeObjectId(m_dest->celtype());
      if (t->add(found, copy) == Acad::eOk) copy->close();
      else delete copy;
    }
    t->close();
    return found;
  }

  AcDbIdMapping& m_map;
  AcDbDatabase* m_dest;
};

Acad::ErrorStatus cloneInto(const AcDbObject* source, AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& map,
                            bool isPrimary, AcDb::FilerType filerType) {
  clone = nullptr;
  AcDbIdPair existing(source->objectId(), AcDbObjectId(), false);
  if (map.compute(existing) && existing.isCloned()) {
    clone = kvdb::peek(existing.value());
    return Acad::eOk;
  }
  AcDbObject* copy = AcDbObject::cast(source->isA()->create());
  if (!copy) return Acad::eNotApplicable;
  CloneFiler filer(filerType);
  source->dwgOut(&filer);
  filer.rewind();
  if (const auto es = copy->dwgIn(&filer); es != Acad::eOk) {
    delete copy;
    return es;
  }
  AcDbDatabase* dest = owner ? owner->database() : nullptr;
  if (!dest) map.destDb(dest);
  if (!dest) {
    delete copy;
    return Acad::eNoDatabase;
  }
  ObjectAccess::state(copy).owner = AcDbObjectId();
  Acad::ErrorStatus es = Acad::eOk;
  auto* block = AcDbBlockTableRecord::cast(owner);
  auto* entity = AcDbEntity::cast(copy);
  if (isPrimary && block && entity) {
    es = block->appendAcDbEntity(entity);
  } else {
    es = dest->addAcDbObject(copy);
    if (es == Acad::eOk && owner) ObjectAccess::state(copy).owner = owner->objectId();
  }
  if (es != Acad::eOk) {
    delete copy;
    return es;
  }
  map.assign(AcDbIdPair(source->objectId(), copy->objectId(), true, isPrimary, true));
  AcDbObject::State& st = ObjectAccess::state(source);
  for (AcDbObjectReactor* r : std::vector<AcDbObjectReactor*>(st.transient)) r->copied(source, copy);
  ObjectAccess::queue(const_cast<AcDbObject*>(source), {kvdb::PendingNotice::kCopied, copy});
  // What the source owns is copied with it, owned by the copy.
  for (int i = 0; i < filer.owned.length(); ++i) {
    const AcDbObjectId ownedId = filer.owned[i];
    if (ownedId.isErased() || ownedId.database() != source->database()) continue;
    AcDbObject* ownedObject = nullptr;
    if (acdbOpenObject(ownedObject, ownedId, AcDb::kForRead, false, nullptr) != Acad::eOk) continue;
    AcDbObject* ownedClone = nullptr;
    if (filerType == AcDb::kWblockCloneFiler) ownedObject->wblockClone(copy, ownedClone, map, Adesk::kFalse);
    else ownedObject->deepClone(copy, ownedClone, map, Adesk::kFalse);
    ownedObject->close();
  }
  clone = copy;
  return Acad::eOk;
}

// Translates the references of every copy and closes it.
void translateAndClose(AcDbIdMapping& map, AcDbDatabase* dest, size_t firstPair) {
  std::vector<AcDbIdPair> pairs(map.pairs().begin() + static_cast<long>(firstPair), map.pairs().end());
  for (const AcDbIdPair& pair : pairs) {
    if (!pair.isCloned()) continue;
    AcDbObject* copy = kvdb::peek(pair.value());
    if (!copy) continue;
    const AcDbObjectId owner = copy->ownerId();
    XlateFiler filer(map, dest);
    copy->dwgOut(&filer);
    filer.rewind();
    copy->dwgIn(&filer);
    ObjectAccess::state(copy).owner = owner;
  }
  for (const AcDbIdPair& pair : pairs) {
    if (!pair.isCloned()) continue;
    AcDbObject* copy = kvdb::peek(pair.value());
    if (copy && copy->isWriteEnabled()) copy->close();
  }
}

Acad::ErrorStatus cloneObjects(AcDbDatabase* origin, AcDbObjectIdArray& ids, AcDbObjectId& ownerId, AcDbIdMapping& map,
                               bool deferXlation, AcDb::FilerType type) {
  AcDbObject* owner = nullptr;
  if (const auto es = acdbOpenObject(owner, ownerId, AcDb::kForWrite, false, nullptr); es != Acad::eOk) return es;
  const size_t first = map.pairs().size();
  Acad::ErrorStatus result = Acad::eOk;
  for (int i = 0; i < ids.length(); ++i) {
    if (ids[i].database() != origin) {
      result = Acad::eWrongDatabase;
      continue;
    }
    AcDbObject* source = nullptr;
    if (const auto es = acdbOpenObject(source, ids[i], AcDb::kForRead, false, nullptr); es != Acad::eOk) {
      result = es;
      continue;
    }
    AcDbObject* copy = nullptr;
    const auto es = type == AcDb::kWblockCloneFiler ? source->wblockClone(owner, copy, map, Adesk::kTrue)
                                                    : source->deepClone(owner, copy, map, Adesk::kTrue);
    source->close();
    if (es != Acad::eOk) result = es;
  }
  if (!deferXlation) translateAndClose(map, owner->database(), first);
  owner->close();
  return result;
}

}  // namespace

Acad::ErrorStatus AcDbObject::deepClone(AcDbObject* pOwnerObject, AcDbObject*& pClonedObject, AcDbIdMapping& idMap,
                                        Adesk::Boolean isPrimary) const {
  pClonedObject = nullptr;
  assertReadEnabled();
  return subDeepClone(pOwnerObject, pClonedObject, idMap, isPrimary);
}

Acad::ErrorStatus AcDbObject::wblockClone(AcRxObject* pOwnerObject, AcDbObject*& pClonedObject, AcDbIdMapping& idMap,
                                          Adesk::Boolean isPrimary) const {
  pClonedObject = nullptr;
  assertReadEnabled();
  return subWblockClone(pOwnerObject, pClonedObject, idMap, isPrimary);
}

Acad::ErrorStatus AcDbObject::subDeepClone(AcDbObject* pOwnerObject, AcDbObject*& pClonedObject, AcDbIdMapping& idMap,
                                           Adesk::Boolean isPrimary) const {
  if (!pOwnerObject) return Acad::eNullObjectPointer;
  return cloneInto(this, pOwnerObject, pClonedObject, idMap, isPrimary != 0, AcDb::kDeepCloneFiler);
}

Acad::ErrorStatus AcDbObject::subWblockClone(AcRxObject* pOwnerObject, AcDbObject*& pClonedObject, AcDbIdMapping& idMap,
                                             Adesk::Boolean isPrimary) const {
  AcDbObject* owner = AcDbObject::cast(pOwnerObject);
  if (!owner) return Acad::eNullObjectPointer;
  return cloneInto(this, owner, pClonedObject, idMap, isPrimary != 0, AcDb::kWblockCloneFiler);
}

Acad::ErrorStatus AcDbDatabase::deepCloneObjects(AcDbObjectIdArray& objectIds, AcDbObjectId& owner, AcDbIdMapping& idMap,
                                                 bool deferXlation) {
  if (owner.database() != this) return Acad::eWrongDatabase;
  CloneAccess::setup(idMap, this, this, AcDb::kDcCopy, AcDb::kDrcIgnore);
  return cloneObjects(this, objectIds, owner, idMap, deferXlation, AcDb::kDeepCloneFiler);
}

Acad::ErrorStatus AcDbDatabase::wblockCloneObjects(AcDbObjectIdArray& objectIds, AcDbObjectId& owner, AcDbIdMapping& idMap,
                                                   AcDb::DuplicateRecordCloning drc, bool deferXlation) {
  if (!owner.database()) return Acad::eNoDatabase;
  CloneAccess::setup(idMap, this, owner.database(), AcDb::kDcWblkObjects, drc);
  return cloneObjects(this, objectIds, owner, idMap, deferXlation, AcDb::kWblockCloneFiler);
}

// Deep and wblock cloning, the id map, and the audit report.
#include "db/AcDbDictionary.h"
#include "db/AcDbIdMapping.h"
#include "db/AcDbSymbolTable.h"
#include "db/StandardEntities.h"
#include "src/DbInternal.h"

ACRX_CONS_DEFINE_MEMBERS(AcDbIdMapping, AcRxObject, 0)

AcDbIdMapping::AcDbIdMapping() = default;
AcDbIdMapping::~AcDbIdMapping() = default;

// A pair with a known key replaces the old one in place, and a new key goes to the end. Keys added
// this way stay unique, and the order of the list is the order of first assignment, which
// cloneObjects relies on to find its own pairs.
Acad::ErrorStatus AcDbIdMapping::assign(const AcDbIdPair& pair) {
  if (!change(pair)) m_pairs.push_back(pair);
  return Acad::eOk;
}

// The caller passes a pair with only the key filled in. On a match the whole stored pair is copied
// over it, flags included; on a miss it is left as it was.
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
      // Erasing invalidates the iterator, so the search ends here.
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
  // Fills in the map's databases and modes before any cloning. cloneInto falls back on the
  // destination set here when the owner has no database.
  static void setup(AcDbIdMapping& map, AcDbDatabase* orig, AcDbDatabase* dest,
                    AcDb::DeepCloneType context, AcDb::DuplicateRecordCloning drc) {
    map.m_orig = orig;
    map.m_dest = dest;
    map.m_context = context;
    map.m_drc = drc;
  }
};

Acad::ErrorStatus acdbSetObjectIdsInFlux(const AcDbObjectIdArray&) { return Acad::eOk; }

AcDbAuditInfo::~AcDbAuditInfo() = default;
// Joins the four parts with single spaces into one report line. A null part becomes empty but its
// space stays, so every line has the same separators.
void AcDbAuditInfo::printError(const ACHAR* name, const ACHAR* value, const ACHAR* validation,
                               const ACHAR* defaultValue) {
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
    // A handle is at most 16 hexadecimal digits and a terminator, so 20 characters are enough. The
    // name comes out as the class name with the handle in brackets, such as AcDbViewport(2F).
    ACHAR handle[20];
    pObj->handle().getIntoAsciiBuffer(handle);
    name += L"(";
    name += handle;
    name += L")";
  }
  printError(name.c_str(), value, validation, defaultValue);
}

namespace {

// Writes like a memory filer and remembers the ids the record owns, and those it points
// to for good (hard pointers).
class CloneFiler : public kvdb::MemoryDwgFiler {
 public:
  explicit CloneFiler(AcDb::FilerType type) : MemoryDwgFiler(type) {}
  Acad::ErrorStatus writeHardPointerId(const AcDbHardPointerId& id) override {
    if (!id.isNull()) pointed.append(id);
    return MemoryDwgFiler::writeHardPointerId(id);
  }
  // cloneInto goes through these after a copy into another database, to bring over the records
  // that the copy points to.
  AcDbObjectIdArray pointed;
  Acad::ErrorStatus writeHardOwnershipId(const AcDbHardOwnershipId& id) override {
    if (!id.isNull()) owned.append(id);
    return MemoryDwgFiler::writeHardOwnershipId(id);
  }
  Acad::ErrorStatus writeSoftOwnershipId(const AcDbSoftOwnershipId& id) override {
    if (!id.isNull()) owned.append(id);
    return MemoryDwgFiler::writeSoftOwnershipId(id);
  }
  // Hard and soft ownership go into one list, in the order the source writes them; cloneInto
  // copies the owned objects from it.
  AcDbObjectIdArray owned;
};

// Declared ahead because XlateFiler and this function need each other: translating an id can copy
// a record, and copying a record translates its ids.
AcDbObjectId recordInDest(AcDbObjectId source, AcDbDatabase* dest, AcDbIdMapping& map);

// Reads ids through the map: cloned objects become their copies; in another database, a
// symbol table record becomes the record of that name there (made when missing).
class XlateFiler : public kvdb::MemoryDwgFiler {
 public:
  XlateFiler(AcDbIdMapping& map, AcDbDatabase* dest)
      : MemoryDwgFiler(AcDb::kIdXlateFiler), m_map(map), m_dest(dest) {}
  // The four id readers work alike: the base class reads the id, then xlate replaces it in place.
  Acad::ErrorStatus readHardOwnershipId(AcDbHardOwnershipId* id) override {
    return xlate(MemoryDwgFiler::readHardOwnershipId(id), id);
  }
  Acad::ErrorStatus readSoftOwnershipId(AcDbSoftOwnershipId* id) override {
    return xlate(MemoryDwgFiler::readSoftOwnershipId(id), id);
  }
  Acad::ErrorStatus readHardPointerId(AcDbHardPointerId* id) override {
    return xlate(MemoryDwgFiler::readHardPointerId(id), id);
  }
  Acad::ErrorStatus readSoftPointerId(AcDbSoftPointerId* id) override {
    return xlate(MemoryDwgFiler::readSoftPointerId(id), id);
  }

 private:
  // Tries the cheapest answer first. Failed reads and null ids pass through, then the map is
  // asked, then an id already in the destination is kept, and only then is a record looked up by
  // name. When that finds nothing the reference becomes null.
  Acad::ErrorStatus xlate(Acad::ErrorStatus es, AcDbObjectId* id) {
    if (es != Acad::eOk || !id || id->isNull()) return es;
    AcDbIdPair pair(*id, AcDbObjectId(), false);
    if (m_map.compute(pair) && !pair.value().isNull()) {
      *id = pair.value();
      return es;
    }
    // In a deep clone within one database, this is what leaves references to objects that were not
    // cloned pointing at the originals.
    if (id->database() == m_dest) return es;
    *id = recordInDest(*id, m_dest, m_map);
    return es;
  }

  AcDbIdMapping& m_map;
  AcDbDatabase* m_dest;
};

// The record of a source record's name in the destination; a copy of it is made when the
// destination has none, its own references (a layer's linetype, a style's text style)
// translated the same way. A block is copied with its entities before translation
// (copyBlock): here only one of the same name can stand for it.
AcDbObjectId recordInDest(AcDbObjectId source, AcDbDatabase* dest, AcDbIdMapping& map) {
  kvdb::QuietReads quiet;
  const auto* rec = AcDbSymbolTableRecord::cast(kvdb::peek(source));
  if (!rec || !dest) return AcDbObjectId();
  // Returns null when the destination has no block of that name, since a block made here would
  // come without its entities.
  if (AcDbBlockTableRecord::cast(rec)) return kvdb::findRecord(dest->blockTableId(), rec->name());
  const AcDbObject* table = kvdb::peek(rec->ownerId());
  AcDbObjectId destTable;
  // The destination table is chosen by class: a layer's owner is a layer table, so the
  // destination's layer table is the one that matches.
  for (AcDbObjectId t : {dest->layerTableId(), dest->linetypeTableId(), dest->textStyleTableId(),
                         dest->dimStyleTableId(), dest->regAppTableId(), dest->blockTableId(),
                         dest->UCSTableId(), dest->viewTableId(), dest->viewportTableId()})
    if (table && kvdb::peek(t) && kvdb::peek(t)->isA() == table->isA()) destTable = t;
  if (destTable.isNull()) return AcDbObjectId();
  AcDbObjectId found = kvdb::findRecord(destTable, rec->name());
  // An existing record of the same name wins, and its own settings are kept.
  if (!found.isNull()) return found;
  auto* copy = AcDbSymbolTableRecord::cast(rec->isA()->create());
  if (!copy) return AcDbObjectId();
  {
    // This first round trip copies the record as it is, with ids that still belong to the source
    // database.
    kvdb::MemoryDwgFiler f(AcDb::kWblockCloneFiler);
    rec->dwgOut(&f);
    f.rewind();
    copy->dwgIn(&f);
  }
  // The owner, extension dictionary and persistent reactors just read belong to the source. They
  // are cleared before the second round trip so that it has none of them to translate.
  ObjectAccess::state(copy).owner = AcDbObjectId();
  ObjectAccess::state(copy).extDict = AcDbObjectId();
  ObjectAccess::state(copy).persistent.setLogicalLength(0);
  {
    // The second round trip reads the copy's own references through the map. It can come back into
    // recordInDest, as when a layer names a linetype the destination lacks.
    XlateFiler f(map, dest);
    copy->dwgOut(&f);
    f.rewind();
    copy->dwgIn(&f);
    ObjectAccess::state(copy).owner = AcDbObjectId();
  }
  AcDbSymbolTable* t = nullptr;
  if (acdbOpenObject(t, destTable, AcDb::kForWrite) != Acad::eOk) {
    // The copy has not joined the database yet, so it is still owned here and must be deleted.
    delete copy;
    return AcDbObjectId();
  }
  // Once added, the copy belongs to the database and is only closed; if the add fails it is still
  // owned here. No map pair is made, because later references find the record by its name.
  if (t->add(found, copy) == Acad::eOk)
    copy->close();
  else
    delete copy;
  t->close();
  return found;
}

// The records the standard entities name by name in their records (as in DXF), which a
// copy into another database resolves there: they must be there first.
void namedRecords(const AcDbObject* object, AcDbObjectIdArray& out) {
  // Nulls may be appended here; cloneInto skips them.
  if (const auto* ref = AcDbBlockReference::cast(object)) out.append(ref->blockTableRecord());
  if (const auto* dim = AcDbDimension::cast(object)) out.append(dim->dimensionStyle());
  if (const auto* leader = AcDbLeader::cast(object)) out.append(leader->dimensionStyle());
  if (const auto* text = AcDbText::cast(object)) out.append(text->textStyle());
  if (const auto* mtext = AcDbMText::cast(object)) out.append(mtext->textStyle());
}

// Declared ahead because copyBlock and cloneInto call each other for nested blocks.
Acad::ErrorStatus cloneInto(const AcDbObject* source, AcDbObject* owner, AcDbObject*& clone,
                            AcDbIdMapping& map, bool isPrimary, AcDb::FilerType filerType);

// A block that a copy into another database points to (an insert's definition) goes along
// with its entities, unless the destination has a block of that name already, which then
// stands for it. Spaces are never copied this way.
void copyBlock(AcDbObjectId blockId, AcDbDatabase* dest, AcDbIdMapping& map) {
  AcDbIdPair known(blockId, AcDbObjectId(), false);
  // A block that is already mapped is done or under way. cloneInto enters the pair before it
  // follows references, so blocks that lead back to one another do not recurse without end.
  if (map.compute(known)) return;
  const AcDbBlockTableRecord* peeked = nullptr;
  {
    kvdb::QuietReads quiet;
    peeked = AcDbBlockTableRecord::cast(kvdb::peek(blockId));
    if (!peeked || blockId.isErased() || peeked->isLayout()) return;
    const AcDbObjectId same = kvdb::findRecord(dest->blockTableId(), peeked->name());
    if (!same.isNull()) {
      // The pair is marked as not cloned. References to the source block still translate to the
      // existing one, but translateAndClose passes it by and never rewrites or closes it.
      map.assign(AcDbIdPair(blockId, same, false));
      return;
    }
  }
  AcDbBlockTableRecord* block = nullptr;
  if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) return;
  // The table is the owner only by id: an outer copy of a block may hold it already.
  AcDbObject* table = kvdb::peek(dest->blockTableId());
  AcDbObject* copy = nullptr;
  // Copied as not primary, so cloneInto only adds the block to the database and sets its owner id.
  // attachRecord then enters it in the table, which never has to be opened here.
  if (table && cloneInto(block, table, copy, map, false, AcDb::kWblockCloneFiler) == Acad::eOk &&
      copy)
    kvdb::attachRecord(table->objectId(), copy->objectId());
  block->close();
}

// Copies one object by writing it to memory and reading it into a new object of the same class.
// The copy joins the destination, is entered in the map, and then the objects it owns and the
// records it needs follow. Its references still hold source ids when this returns, and it stays
// open: translateAndClose finishes both. On failure clone stays null.
Acad::ErrorStatus cloneInto(const AcDbObject* source, AcDbObject* owner, AcDbObject*& clone,
                            AcDbIdMapping& map, bool isPrimary, AcDb::FilerType filerType) {
  clone = nullptr;
  AcDbIdPair existing(source->objectId(), AcDbObjectId(), false);
  // An object reached a second time yields the copy already made. A pair that merely stands for an
  // existing object does not count.
  if (map.compute(existing) && existing.isCloned()) {
    clone = kvdb::peek(existing.value());
    return Acad::eOk;
  }
  AcDbObject* copy = AcDbObject::cast(source->isA()->create());
  if (!copy) return Acad::eNotApplicable;
  CloneFiler filer(filerType);
  // Writing the source also fills the filer's lists of owned and pointed ids, which are used
  // further down.
  source->dwgOut(&filer);
  filer.rewind();
  // Names in the record resolve where the source's do, so the copy starts out exact.
  copy->setIntendedDatabase(source->database());
  if (const auto es = copy->dwgIn(&filer); es != Acad::eOk) {
    delete copy;
    return es;
  }
  // The owner's database decides where the copy goes; the map's destination is only the fallback.
  AcDbDatabase* dest = owner ? owner->database() : nullptr;
  if (!dest) map.destDb(dest);
  if (!dest) {
    delete copy;
    return Acad::eNoDatabase;
  }
  // The owner just read is the source's. It is cleared so that the copy can be given its new one.
  ObjectAccess::state(copy).owner = AcDbObjectId();
  Acad::ErrorStatus es = Acad::eOk;
  auto* block = AcDbBlockTableRecord::cast(owner);
  auto* entity = AcDbEntity::cast(copy);
  // Only a primary entity is appended to the block. An owned entity's id is already in the record
  // its copied block has read, as the source's id, and translation turns it into the copy's;
  // appending would list it twice.
  if (isPrimary && block && entity) {
    es = block->appendAcDbEntity(entity);
  } else {
    es = dest->addAcDbObject(copy);
    if (es == Acad::eOk && owner) ObjectAccess::state(copy).owner = owner->objectId();
  }
  if (es != Acad::eOk) {
    // The copy was not accepted by the database, so it is still owned here.
    delete copy;
    return es;
  }
  // The pair goes in before the owned objects are visited, so anything below that leads back to
  // this source finds the copy.
  map.assign(AcDbIdPair(source->objectId(), copy->objectId(), true, isPrimary, true));
  AcDbObject::State& st = ObjectAccess::state(source);
  // Transient reactors are told at once, while the queue takes a notice for later. The source is
  // only open for read, hence the cast.
  for (AcDbObjectReactor* r : st.transient()) r->copied(source, copy);
  ObjectAccess::queue(const_cast<AcDbObject*>(source), {kvdb::PendingNotice::kCopied, copy});
  // What the source owns is copied with it, owned by the copy.
  for (int i = 0; i < filer.owned.length(); ++i) {
    const AcDbObjectId ownedId = filer.owned[i];
    // Erased objects are not carried over, and an id from another database is not this source's to
    // copy.
    if (ownedId.isErased() || ownedId.database() != source->database()) continue;
    AcDbObject* ownedObject = nullptr;
    if (acdbOpenObject(ownedObject, ownedId, AcDb::kForRead, false, nullptr) != Acad::eOk) continue;
    AcDbObject* ownedClone = nullptr;
    // Goes through the object's own clone methods, so a class that overrides its part of cloning
    // is respected at every level. The copy becomes the owner, and the flag marks the object as
    // not primary.
    if (filerType == AcDb::kWblockCloneFiler)
      ownedObject->wblockClone(copy, ownedClone, map, Adesk::kFalse);
    else
      ownedObject->deepClone(copy, ownedClone, map, Adesk::kFalse);
    ownedObject->close();
  }
  // Within one database the pointed records are already there, so this step is only for a copy
  // that crosses databases.
  if (filerType == AcDb::kWblockCloneFiler && dest != source->database()) {
    AcDbObjectIdArray needed = filer.pointed;
    namedRecords(source, needed);
    for (int i = 0; i < needed.length(); ++i) {
      if (needed[i].isNull() || needed[i].database() != source->database()) continue;
      kvdb::QuietReads quiet;
      // Blocks need their entities and go through copyBlock; other table records are matched or
      // made by name. The id that recordInDest returns is not needed here, because translation
      // looks the name up again.
      if (AcDbBlockTableRecord::cast(kvdb::peek(needed[i])))
        copyBlock(needed[i], dest, map);
      else if (AcDbSymbolTableRecord::cast(kvdb::peek(needed[i])))
        recordInDest(needed[i], dest, map);
    }
  }
  clone = copy;
  return Acad::eOk;
}

// Translates the references of every copy and closes it.
void translateAndClose(AcDbIdMapping& map, AcDbDatabase* dest, size_t firstPair) {
  // Starts at the pairs added since firstPair: with 4 pairs in the map beforehand, it begins at
  // the fifth. Earlier pairs belong to a previous call.
  std::vector<AcDbIdPair> pairs(map.pairs().begin() + static_cast<long>(firstPair),
                                map.pairs().end());
  for (const AcDbIdPair& pair : pairs) {
    if (!pair.isCloned()) continue;
    AcDbObject* copy = kvdb::peek(pair.value());
    if (!copy) continue;
    // cloneInto has already set the right owner. It is saved and put back because reading the
    // record again would overwrite it.
    const AcDbObjectId owner = copy->ownerId();
    XlateFiler filer(map, dest);
    copy->dwgOut(&filer);
    filer.rewind();
    copy->dwgIn(&filer);
    ObjectAccess::state(copy).owner = owner;
    // Translation can leave null ids where the destination has nothing to stand for a reference,
    // so this comes after the read.
    kvdb::dropNullReferences(copy);
  }
  // Closing is a second pass so that every copy has been translated before the first one closes.
  // The write check skips copies that are no longer open for write.
  for (const AcDbIdPair& pair : pairs) {
    if (!pair.isCloned()) continue;
    AcDbObject* copy = kvdb::peek(pair.value());
    if (copy && copy->isWriteEnabled()) copy->close();
  }
}

// Clones a list of objects under one owner and then translates them together. A failure does not
// stop the loop: the rest are still tried and the last error is returned, so copies may exist even
// when the result is not eOk.
Acad::ErrorStatus cloneObjects(AcDbDatabase* origin, const AcDbObjectIdArray& ids,
                               AcDbObjectId& ownerId, AcDbIdMapping& map, bool deferXlation,
                               AcDb::FilerType type) {
  AcDbObject* owner = nullptr;
  if (const auto es = acdbOpenObject(owner, ownerId, AcDb::kForWrite, false, nullptr);
      es != Acad::eOk)
    return es;
  // Marks where this call's pairs begin, so that a map used before does not get its older copies
  // translated again.
  const size_t first = map.pairs().size();
  Acad::ErrorStatus result = Acad::eOk;
  for (int i = 0; i < ids.length(); ++i) {
    if (ids[i].database() != origin) {
      result = Acad::eWrongDatabase;
      continue;
    }
    AcDbObject* source = nullptr;
    if (const auto es = acdbOpenObject(source, ids[i], AcDb::kForRead, false, nullptr);
        es != Acad::eOk) {
      result = es;
      continue;
    }
    AcDbObject* copy = nullptr;
    const auto es = type == AcDb::kWblockCloneFiler
                        ? source->wblockClone(owner, copy, map, Adesk::kTrue)
                        : source->deepClone(owner, copy, map, Adesk::kTrue);
    source->close();
    if (es != Acad::eOk) result = es;
  }
  // Runs even after errors, since the copies that were made are still open. When deferred, they
  // stay open with untranslated references until translateAndClose is run over the map.
  if (!deferXlation) translateAndClose(map, owner->database(), first);
  owner->close();
  return result;
}

}  // namespace

Acad::ErrorStatus AcDbObject::deepClone(AcDbObject* pOwnerObject, AcDbObject*& pClonedObject,
                                        AcDbIdMapping& idMap, Adesk::Boolean isPrimary) const {
  // Cleared first, so a refused clone leaves the caller with null and not an old pointer.
  pClonedObject = nullptr;
  assertReadEnabled();
  return subDeepClone(pOwnerObject, pClonedObject, idMap, isPrimary);
}

Acad::ErrorStatus AcDbObject::wblockClone(AcRxObject* pOwnerObject, AcDbObject*& pClonedObject,
                                          AcDbIdMapping& idMap, Adesk::Boolean isPrimary) const {
  pClonedObject = nullptr;
  assertReadEnabled();
  return subWblockClone(pOwnerObject, pClonedObject, idMap, isPrimary);
}

Acad::ErrorStatus AcDbObject::subDeepClone(AcDbObject* pOwnerObject, AcDbObject*& pClonedObject,
                                           AcDbIdMapping& idMap, Adesk::Boolean isPrimary) const {
  if (!pOwnerObject) return Acad::eNullObjectPointer;
  return cloneInto(this, pOwnerObject, pClonedObject, idMap, isPrimary != 0, AcDb::kDeepCloneFiler);
}

Acad::ErrorStatus AcDbObject::subWblockClone(AcRxObject* pOwnerObject, AcDbObject*& pClonedObject,
                                             AcDbIdMapping& idMap, Adesk::Boolean isPrimary) const {
  // The owner arrives as a general runtime object. One that is not a database object fails the
  // cast and is treated like null.
  AcDbObject* owner = AcDbObject::cast(pOwnerObject);
  if (!owner) return Acad::eNullObjectPointer;
  return cloneInto(this, owner, pClonedObject, idMap, isPrimary != 0, AcDb::kWblockCloneFiler);
}

Acad::ErrorStatus AcDbDatabase::deepCloneObjects(AcDbObjectIdArray& objectIds, AcDbObjectId& owner,
                                                 AcDbIdMapping& idMap, bool deferXlation) {
  // A deep clone stays within one database, which is why this database is both origin and
  // destination in the map.
  if (owner.database() != this) return Acad::eWrongDatabase;
  CloneAccess::setup(idMap, this, this, AcDb::kDcCopy, AcDb::kDrcIgnore);
  return cloneObjects(this, objectIds, owner, idMap, deferXlation, AcDb::kDeepCloneFiler);
}

Acad::ErrorStatus AcDbDatabase::wblockCloneObjects(AcDbObjectIdArray& objectIds,
                                                   AcDbObjectId& owner, AcDbIdMapping& idMap,
                                                   AcDb::DuplicateRecordCloning drc,
                                                   bool deferXlation) {
  // The destination is taken from the owner's id, so an owner that belongs to no database cannot
  // be used.
  if (!owner.database()) return Acad::eNoDatabase;
  CloneAccess::setup(idMap, this, owner.database(), AcDb::kDcWblkObjects, drc);
  return cloneObjects(this, objectIds, owner, idMap, deferXlation, AcDb::kWblockCloneFiler);
}

// ---------------------------------------------------------------------------------------
// Writing blocks out: into a new database's model space.

namespace {

// Builds a new database with the given objects in its model space. The caller owns the result on
// success; on failure out stays null.
Acad::ErrorStatus wblockInto(AcDbDatabase* source, AcDbDatabase*& out, const AcDbObjectIdArray& ids,
                             const AcGePoint3d& base, AcDb::DeepCloneType context) {
  out = nullptr;
  auto* dest = new AcDbDatabase;
  AcDbIdMapping map;
  CloneAccess::setup(map, source, dest, context, AcDb::kDrcIgnore);
  AcDbObjectId owner = dest->modelSpaceId();
  const Acad::ErrorStatus es =
      cloneObjects(source, ids, owner, map, false, AcDb::kWblockCloneFiler);
  // cloneObjects reports an error if even one object failed, so a partial result is thrown away
  // with the whole database.
  if (es != Acad::eOk) {
    delete dest;
    return es;
  }
  // The entities keep their coordinates; the base point is only recorded as the insertion base.
  dest->setInsbase(base);
  out = dest;
  return Acad::eOk;
}

// The entities of a block that are not erased.
AcDbObjectIdArray liveEntities(AcDbObjectId blockId) {
  AcDbObjectIdArray ids;
  kvdb::QuietReads quiet;
  if (const auto* block = AcDbBlockTableRecord::cast(kvdb::peek(blockId))) {
    const AcDbObjectIdArray& all = block->entityIds();
    for (int i = 0; i < all.length(); ++i)
      if (!all[i].isErased()) ids.append(all[i]);
  }
  return ids;
}

}  // namespace

Acad::ErrorStatus AcDbDatabase::wblock(AcDbDatabase*& pOutputDb, const AcDbObjectIdArray& outObjIds,
                                       const AcGePoint3d& basePoint) {
  pOutputDb = nullptr;
  // Every id is checked before a database is made, so one wrong id leaves nothing to undo.
  for (int i = 0; i < outObjIds.length(); ++i) {
    if (outObjIds[i].database() != this) return Acad::eWrongDatabase;
    if (!AcDbEntity::cast(kvdb::peek(outObjIds[i]))) return Acad::eNotAnEntity;
  }
  return wblockInto(this, pOutputDb, outObjIds, basePoint, AcDb::kDcWblkObjects);
}

Acad::ErrorStatus AcDbDatabase::wblock(AcDbDatabase*& pOutputDb, AcDbObjectId blockId) {
  pOutputDb = nullptr;
  const AcDbBlockTableRecord* block = nullptr;
  {
    kvdb::QuietReads quiet;
    block = AcDbBlockTableRecord::cast(kvdb::peek(blockId));
  }
  // The cast gives null for an id that is not a block, and a block of another database is refused
  // too.
  if (!block || blockId.database() != this) return Acad::eInvalidInput;
  if (blockId.isErased()) return Acad::eWasErased;
  AcGePoint3d origin;
  {
    kvdb::QuietReads quiet;
    // The block's origin becomes the insertion base of the new database.
    origin = block->origin();
  }
  return wblockInto(this, pOutputDb, liveEntities(blockId), origin, AcDb::kDcWblock);
}

Acad::ErrorStatus AcDbDatabase::wblock(AcDbDatabase*& pOutputDb) {
  pOutputDb = nullptr;
  // The named objects other than the layouts go along, each under its name.
  std::vector<std::pair<AcString, AcDbObjectId>> named;
  {
    AcDbDictionary* nod = nullptr;
    // Returns before the new database exists, so there is nothing to release.
    if (const auto es = getNamedObjectsDictionary(nod, AcDb::kForRead); es != Acad::eOk) return es;
    AcDbDictionaryIterator* it = nod->newIterator();
    for (; !it->done(); it->next())
      if (AcString(it->name()).compareNoCase(L"ACAD_LAYOUT") != 0)
        named.emplace_back(AcString(it->name()), it->objectId());
    delete it;
    nod->close();
  }
  auto* dest = new AcDbDatabase;
  // One map for both, so that the named objects' references to entities follow them.
  AcDbIdMapping map;
  CloneAccess::setup(map, this, dest, AcDb::kDcWblock, AcDb::kDrcIgnore);
  // Model space only: paper space entities stay behind, as they do on the platform.
  AcDbObjectId space = dest->modelSpaceId();
  // Translation is deferred because the named objects are cloned next and may refer to these
  // entities, or the entities to them.
  Acad::ErrorStatus es = cloneObjects(this, liveEntities(m_impl->modelSpace), space, map, true,
                                      AcDb::kWblockCloneFiler);
  AcDbObjectIdArray namedIds;
  for (const auto& [name, id] : named) namedIds.append(id);
  AcDbObjectId nodId = dest->namedObjectsDictionaryId();
  // Skipped when the entities failed or when there is nothing but layouts in the dictionary.
  if (es == Acad::eOk && !named.empty())
    es = cloneObjects(this, namedIds, nodId, map, true, AcDb::kWblockCloneFiler);
  // Covers both clone runs, as the map is new and starts at 0. It comes before the error check so
  // that open copies are closed before the database is deleted.
  translateAndClose(map, dest, 0);
  if (es != Acad::eOk) {
    delete dest;
    return es;
  }
  AcDbDictionary* destNod = nullptr;
  // Cloning gave these copies the dictionary as owner but made no entry in it, because only
  // entities in a block are appended. The entries are made here, under the names collected from
  // the source.
  if (!named.empty() && dest->getNamedObjectsDictionary(destNod, AcDb::kForWrite) == Acad::eOk) {
    for (const auto& [name, id] : named) {
      AcDbIdPair pair(id, AcDbObjectId(), false);
      // Objects that were not cloned get no entry.
      if (!map.compute(pair) || !pair.isCloned()) continue;
      AcDbObject* copy = nullptr;
      if (acdbOpenObject(copy, pair.value(), AcDb::kForWrite, false, nullptr) != Acad::eOk)
        continue;
      AcDbObjectId entryId;
      destNod->setAt(name, copy, entryId);
      copy->close();
    }
    destNod->close();
  }
  // The header values; a record the header names is the copy's of that name, when there
  // is one. The space the drawing was left in is not written.
  Impl& to = DatabaseAccess::impl(dest);
  for (const auto& [name, var] : m_impl->vars) {
    Impl::Var* target = to.var(name.c_str());
    // Variables that the new database lacks, or holds as another type, are skipped as well.
    if (!target || target->type != var.type || name == L"tilemode" || name == L"cvport") continue;
    // Plain values are copied whole. A variable that names a record holds an id of the source
    // database, so it has to be found again by name.
    if (var.type != RTENAME) {
      *target = var;
      continue;
    }
    const AcDbObjectId table = name == L"clayer"      ? dest->layerTableId()
                               : name == L"celtype"   ? dest->linetypeTableId()
                               : name == L"textstyle" ? dest->textStyleTableId()
                               : name == L"dimstyle"  ? dest->dimStyleTableId()
                                                      : AcDbObjectId();
    const AcDbObjectId found = kvdb::findRecord(table, kvdb::recordName(var.id));
    // If the source's current layer is "Walls" and the copy has a layer of that name, clayer
    // points to it. If nothing drawn brought that layer along, the new database keeps its own
    // default.
    if (!found.isNull()) target->id = found;
  }
  pOutputDb = dest;
  return Acad::eOk;
}

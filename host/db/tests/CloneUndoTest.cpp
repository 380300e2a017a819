/*
 * Exercises copying and undo in the drawing database. The clone tests build an entity with its
 * attachments, copy it, and use the id mapping or the destination's model space to find the copy
 * and check its owner, data and references. The undo tests bracket edits between beginUndoGroup
 * and endUndoGroup, call undoLast and compare the drawing with a state noted earlier. Objects are
 * closed again before a later step opens them, since an object still open for write would refuse
 * that open.
 */
#include <vector>

#include "db/AcDbIdMapping.h"
#include "db/MemoryDwgFiler.h"
#include "tests/DbTestSupport.h"

namespace {

// Lists model space in iterator order. The iterator's default arguments leave erased entities out,
// which the undo test relies on when it expects an erased id to be missing. If the record does not
// open, the list is empty, so a caller's size check fails instead of the helper crashing.
std::vector<AcDbObjectId> modelSpace(AcDbDatabase* db) {
  std::vector<AcDbObjectId> ids;
  AcDbBlockTableRecord* ms = nullptr;
  if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return ids;
  AcDbBlockTableRecordIterator* it = nullptr;
  ms->newIterator(it);
  for (; !it->done(); it->step()) {
    AcDbObjectId id;
    it->getEntityId(id);
    ids.push_back(id);
  }
  // The caller owns the iterator and deletes it while the record it walks is still open.
  delete it;
  ms->close();
  return ids;
}

class KvCopyReactor : public AcDbObject {
 public:
  // One counter shared by all instances, so the call is seen without holding the reactor. It
  // outlives a test, which is why the deep clone test sets it back to 0 after build().
  static int& copies() {
    static int n = 0;
    return n;
  }
  void copied(const AcDbObject*, const AcDbObject* newObj) override {
    // Counts a copy only if it already has an id when the notice arrives, meaning it has been
    // placed in a database. A null pointer or a null id is ignored.
    if (newObj && newObj->objectId() != AcDbObjectId()) ++copies();
  }
};

// An entity with xdata, an extension dictionary holding one entry, a reference to a second
// entity and a persistent reactor.
struct Source {
  // Ids, not pointers: build() closes what it makes, and the tests must open it again under their
  // own modes.
  AcDbObjectId entity, target, dictEntry, reactor;
};

class CloneTest : public DbTest {
 protected:
  // Builds bottom up, because each piece needs the id of an earlier one: the target before the
  // entity that refers to it, the reactor before it is attached, the entity before its extension
  // dictionary.
  Source build() {
    Source s;
    acdbRegApp(L"KV_BARRA");
    s.target = append(makeTestEntity());
    auto* reactor = new KvCopyReactor;
    db->addAcDbObject(s.reactor, reactor);
    // addAcDbObject leaves the object open for write. It has to be closed before the entity's
    // notices can reach it.
    reactor->close();
    KvTestEntity* e = makeTestEntity();
    // The field can be set directly here because the entity is not yet in a database.
    e->m_other = s.target;
    resbuf* xd = acutBuildList(1001, L"KV_BARRA", 1070, 12, 1040, 0.5, 0);
    e->setXData(xd);
    acutRelRb(xd);
    e->setColorIndex(4);
    s.entity = append(e);
    if (acdbOpenObject(e, s.entity, AcDb::kForWrite) != Acad::eOk) {
      // ADD_FAILURE, not ASSERT: a fatal assertion returns void and cannot be used in a function
      // that returns a value.
      ADD_FAILURE() << "entity does not open";
      return s;
    }
    e->createExtensionDictionary();
    e->addPersistentReactor(s.reactor);
    AcDbDictionary* dict = nullptr;
    acdbOpenObject(dict, e->extensionDictionary(), AcDb::kForWrite);
    auto* entry = new AcDbDictionary;
    dict->setAt(L"KV__ENTITYREATOR", entry, s.dictEntry);
    // setAt hands the entry to the dictionary but leaves it open, so it needs its own close.
    entry->close();
    dict->close();
    e->close();
    return s;
  }
};

TEST_F(CloneTest, DeepCloneCopiesOwnedObjectsAndTranslatesReferences) {
  const Source s = build();
  // Reset after build(), so that the count covers the clone alone.
  KvCopyReactor::copies() = 0;
  AcDbObjectIdArray ids;
  ids.append(s.entity);
  // Both ends of the m_other reference are in the set. That is what makes the copy's reference
  // move to the copied target.
  ids.append(s.target);
  AcDbIdMapping map;
  AcDbObjectId owner = db->modelSpaceId();
  ASSERT_EQ(db->deepCloneObjects(ids, owner, map), Acad::eOk);
  // A pair made with just the key. compute() looks it up in the mapping and fills in the copy's id
  // and the flags.
  AcDbIdPair pair(s.entity, AcDbObjectId(), false);
  ASSERT_TRUE(map.compute(pair));
  EXPECT_TRUE(pair.isCloned());
  EXPECT_TRUE(pair.isPrimary());
  AcDbIdPair targetPair(s.target, AcDbObjectId(), false);
  ASSERT_TRUE(map.compute(targetPair));
  // Two sources and two copies. The dictionaries and the reactor belong to other owners and do not
  // show up in model space.
  EXPECT_EQ(modelSpace(db).size(), 4u);
  // Two entities are cloned, but just one carries the reactor, so one notice is expected.
  EXPECT_EQ(KvCopyReactor::copies(), 1);

  KvTestEntity* copy = nullptr;
  ASSERT_EQ(acdbOpenObject(copy, pair.value(), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(copy->ownerId(), db->modelSpaceId());
  EXPECT_EQ(copy->m_point, AcGePoint3d(1.5, -2.25, 3));
  EXPECT_TRUE(copy->m_text == AcString(L"perfil \u00e7\u00e3o"));
  EXPECT_EQ(copy->colorIndex(), 4);
  EXPECT_EQ(copy->m_other, targetPair.value())
      << "a reference into the cloned set follows the copy";
  resbuf* xd = copy->xData(L"KV_BARRA");
  ASSERT_NE(xd, nullptr);
  // The head of the list is the application name, so the first value, 12, is in the node after it.
  EXPECT_EQ(xd->rbnext->resval.rint, 12);
  acutRelRb(xd);
  const AcDbObjectId dictCopy = copy->extensionDictionary();
  copy->close();
  ASSERT_FALSE(dictCopy.isNull());
  AcDbDictionary* dict = nullptr;
  ASSERT_EQ(acdbOpenObject(dict, dictCopy, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(dict->ownerId(), pair.value());
  AcDbObjectId entryCopy;
  ASSERT_EQ(dict->getAt(L"KV__ENTITYREATOR", entryCopy), Acad::eOk);
  // The entry must be a new object. Were it shared, erasing the copy's entry would take it from
  // the source too.
  EXPECT_NE(entryCopy, s.dictEntry);
  dict->close();
  AcDbObject* entry = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(entry, entryCopy, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(entry->ownerId(), dictCopy);
  entry->close();
}

// The counterpart of the test above: with the target left out of the set there is no mapping for
// m_other, and the copy goes on pointing at the original entity.
TEST_F(CloneTest, ReferenceOutsideTheSetIsKept) {
  const Source s = build();
  AcDbObjectIdArray ids;
  ids.append(s.entity);
  AcDbIdMapping map;
  AcDbObjectId owner = db->modelSpaceId();
  ASSERT_EQ(db->deepCloneObjects(ids, owner, map), Acad::eOk);
  AcDbIdPair pair(s.entity, AcDbObjectId(), false);
  ASSERT_TRUE(map.compute(pair));
  KvTestEntity* copy = nullptr;
  ASSERT_EQ(acdbOpenObject(copy, pair.value(), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(copy->m_other, s.target);
  copy->close();
}

// The layer is not in the id list. It has to come along because the copied entity refers to it and
// an id of the source database would mean nothing in the destination.
TEST_F(CloneTest, WblockCloneBringsTheLayerAlong) {
  const AcDbObjectId vigas = addLayer(L"Vigas");
  auto* e = makeTestEntity();
  e->setLayer(vigas);
  const AcDbObjectId id = append(e);
  AcDbDatabase dest;
  AcDbObjectIdArray ids;
  ids.append(id);
  AcDbIdMapping map;
  AcDbObjectId owner = dest.modelSpaceId();
  ASSERT_EQ(db->wblockCloneObjects(ids, owner, map, AcDb::kDrcIgnore), Acad::eOk);
  const auto copies = modelSpace(&dest);
  ASSERT_EQ(copies.size(), 1u);
  AcDbEntity* copy = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(copy, copies[0], AcDb::kForRead), Acad::eOk);
  // First the layer id must belong to the destination, then it must be the record found there by
  // name.
  EXPECT_EQ(copy->layerId().database(), &dest);
  EXPECT_EQ(copy->layerId(), kvdb::findRecord(dest.layerTableId(), L"Vigas"));
  copy->close();
}

// clone() makes an object outside any database, with no id mapping behind it: references stay as
// they were, xdata comes along, and the extension dictionary, owned by the source, does not.
TEST_F(CloneTest, CloneIsAFreeCopyWithoutExtensionDictionary) {
  const Source s = build();
  KvTestEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, s.entity, AcDb::kForRead), Acad::eOk);
  auto* copy = KvTestEntity::cast(e->clone());
  e->close();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->database(), nullptr);
  EXPECT_EQ(copy->m_other, s.target);
  EXPECT_TRUE(copy->extensionDictionary().isNull());
  resbuf* xd = copy->xData();
  EXPECT_NE(xd, nullptr);
  acutRelRb(xd);
  // The copy was never added to a database, so the caller owns it and deletes it instead of
  // closing it.
  delete copy;
}

// --- Undo ------------------------------------------------------------------------------

TEST_F(DbTest, UndoRestoresChangedAppendedAndErasedObjects) {
  const AcDbObjectId changed = append(makeTestEntity());
  const AcDbObjectId erased = append(makeTestEntity());
  const auto before = modelSpace(db);
  kvdb::beginUndoGroup(db);
  KvTestEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, changed, AcDb::kForWrite), Acad::eOk);
  e->setPoint(AcGePoint3d(40, 41, 42));
  e->setColorIndex(1);
  e->close();
  ASSERT_EQ(acdbOpenObject(e, changed, AcDb::kForWrite), Acad::eOk);  // a second open in one group
  // Undo must return to the point from before the group, not to (40, 41, 42), the state this
  // second open started from.
  e->setPoint(AcGePoint3d(50, 51, 52));
  e->close();
  const AcDbObjectId appended = append(makeTestEntity());
  ASSERT_EQ(acdbOpenObject(e, erased, AcDb::kForWrite), Acad::eOk);
  e->erase();
  e->close();
  kvdb::endUndoGroup(db);
  EXPECT_EQ(modelSpace(db), (std::vector<AcDbObjectId>{changed, appended}));

  ASSERT_EQ(kvdb::undoLast(db), Acad::eOk);
  EXPECT_EQ(modelSpace(db), before);
  // Undoing an append leaves the object behind as erased, so its id can still be asked.
  EXPECT_TRUE(appended.isErased());
  EXPECT_FALSE(erased.isErased());
  ASSERT_EQ(acdbOpenObject(e, changed, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(e->m_point, AcGePoint3d(1.5, -2.25, 3));
  EXPECT_EQ(e->colorIndex(), 256);
  e->close();
  // The two appends at the top were made outside a group, so nothing is left to undo.
  EXPECT_EQ(kvdb::undoLast(db), Acad::eNotApplicable);
}

// The value goes from 0 to 5 to 9 within one open. Undo has to step back through both records,
// newest first, to end at 0; stopping after one would leave 5.
TEST_F(DbTest, PartialUndoRecordsAreReplayed) {
  const AcDbObjectId id = append(makeTestEntity());
  kvdb::beginUndoGroup(db);
  KvTestEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
  e->setPartial(5);
  e->setPartial(9);
  e->close();
  kvdb::endUndoGroup(db);
  ASSERT_EQ(kvdb::undoLast(db), Acad::eOk);
  ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(e->m_partialValue, 0);
  e->close();
}

TEST_F(DbTest, EmptyUndoGroupsAreDropped) {
  kvdb::beginUndoGroup(db);
  kvdb::beginUndoGroup(db);  // nested: one group
  kvdb::endUndoGroup(db);
  kvdb::endUndoGroup(db);
  // The inner end does not close the group, and the outer one finds nothing recorded, so no group
  // is kept for undoLast to spend itself on.
  EXPECT_EQ(kvdb::undoGroupCount(db), 0);
  kvdb::beginUndoGroup(db);
  append(makeTestEntity());
  kvdb::endUndoGroup(db);
  EXPECT_EQ(kvdb::undoGroupCount(db), 1);
}

// Groups undone one after the other, newest first, each give back the drawing as it was
// before them: entity states, appends and erasures, and the block's own fields and whole list
// (erased entries included), also when a group rewrote the list instead of appending to it.
TEST_F(DbTest, UndoStepsBackThroughSeveralGroups) {
  struct Step {
    std::vector<AcDbObjectId> list;
    AcGePoint3d point, origin;
    std::vector<bool> erased;
  };
  const AcDbObjectId first = append(makeTestEntity());
  // Grows with each append and never shrinks, so an index means the same entity in all snapshots.
  std::vector<AcDbObjectId> all{first};
  auto now = [&] {
    Step s;
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    // Reads the raw list, not an iterator, so that erased entries and their positions are compared
    // too.
    for (int i = 0; i < ms->entityIds().length(); ++i) s.list.push_back(ms->entityIds()[i]);
    s.origin = ms->origin();
    ms->close();
    KvTestEntity* e = nullptr;
    // Opened with erased objects allowed, so the snapshot does not depend on the entity's state.
    EXPECT_EQ(acdbOpenObject(e, first, AcDb::kForRead, true), Acad::eOk);
    s.point = e->m_point;
    e->close();
    for (AcDbObjectId id : all) s.erased.push_back(id.isErased());
    return s;
  };
  // ASSERT works in this lambda because it returns void, but a failure leaves the lambda, not the
  // test.
  auto move = [&](double x) {
    KvTestEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, first, AcDb::kForWrite), Acad::eOk);
    e->setPoint(AcGePoint3d(x, 0, 0));
    e->close();
  };
  std::vector<Step> before;

  before.push_back(now());  // 1: two appended, the first moved twice
  kvdb::beginUndoGroup(db);
  all.push_back(append(makeTestEntity()));
  move(10);
  all.push_back(append(makeTestEntity()));
  move(20);
  kvdb::endUndoGroup(db);

  before.push_back(now());  // 2: one erased, one appended, the block's origin changed
  kvdb::beginUndoGroup(db);
  {
    KvTestEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, all[1], AcDb::kForWrite), Acad::eOk);
    e->erase();
    e->close();
    all.push_back(append(makeTestEntity()));
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    ms->setOrigin(AcGePoint3d(5, 6, 7));
    ms->close();
  }
  kvdb::endUndoGroup(db);

  before.push_back(
      now());  // 3: an append, then the whole list read back from a copy made before it
  kvdb::beginUndoGroup(db);
  {
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    // Holds the block as it stands before this group's appends. Reading it back later replaces the
    // list as a whole.
    kvdb::MemoryDwgFiler copy(AcDb::kCopyFiler);
    ASSERT_EQ(ms->dwgOut(&copy), Acad::eOk);
    ms->close();
    all.push_back(append(makeTestEntity()));
    move(30);
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    ms->setOrigin(AcGePoint3d(8, 8, 8));
    // Writing left the filer at its end; without the rewind dwgIn would have nothing to read.
    copy.rewind();
    ASSERT_EQ(ms->dwgIn(&copy), Acad::eOk);
    ms->close();
    all.push_back(append(makeTestEntity()));
  }
  kvdb::endUndoGroup(db);
  // Four entries before the group, the erased one included, and five now. The append made ahead of
  // dwgIn has dropped out of the list, though its id stays in all.
  EXPECT_EQ(now().list.size(), before.back().list.size() + 1)
      << "the copy's list, then one appended";

  // Counts down without passing below zero on an unsigned index: three snapshots give 2, 1, 0.
  for (std::size_t i = before.size(); i-- > 0;) {
    SCOPED_TRACE(i);
    ASSERT_EQ(kvdb::undoLast(db), Acad::eOk);
    const Step s = now(), &b = before[i];
    EXPECT_EQ(s.list, b.list);
    EXPECT_EQ(s.point, b.point);
    EXPECT_EQ(s.origin, b.origin);
    // The new snapshot has flags for entities appended later, so just the part the older one knew
    // is compared. For the first group that is one flag out of six.
    EXPECT_EQ(std::vector<bool>(s.erased.begin(), s.erased.begin() + b.erased.size()), b.erased);
  }
  EXPECT_EQ(kvdb::undoLast(db), Acad::eNotApplicable);
}

}  // namespace

// The library's reactors: links of members that enter a drawing or leave it, and the
// automatic-save warning.
#include <gtest/gtest.h>

#include "KvSession/KvSession.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbIdMapping.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "ed/AcApDocument.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "FrameTestMember.h"
#include "frame/KvReactors.h"

// Attaches a database reactor to the session's drawing and watches the link lists of members as
// they are added, cloned, erased and restored. The fixture registers the classes and owns the
// reactor, so the library is not loaded here. The helpers open an object, act and close it again,
// so what links() returns has been read back from the database. The last test calls an editor
// reactor directly and looks at the transcript.
ACRX_CONS_DEFINE_MEMBERS(KvFrameTestMember, KvObject, 1)

namespace {

using Ids = std::vector<AcDbObjectId>;

class KvReactorsTest : public kvtest::Session {
 protected:
  void SetUp() override {
    Session::SetUp();
    KvObject::rxInit();
    KvFrameTestMember::rxInit();
    acrxBuildClassHierarchy();
    db->addReactor(&reactor_);
  }
  void TearDown() override {
    // The reactor is part of the fixture and dies with it, so the database must let go of its
    // address while both still exist.
    db->removeReactor(&reactor_);
    Session::TearDown();
  }

  void setLocked(const AcDbObjectId& layer, bool locked) {
    AcDbLayerTableRecord* record = nullptr;
    ASSERT_EQ(acdbOpenObject(record, layer, AcDb::kForWrite), Acad::eOk);
    record->setIsLocked(locked);
    record->close();
  }
  bool isLocked(const AcDbObjectId& layer) {
    AcDbLayerTableRecord* record = nullptr;
    acdbOpenObject(record, layer, AcDb::kForRead);
    const bool locked = record->isLocked();
    record->close();
    return locked;
  }
  AcDbObjectId append(AcDbEntity* entity, const AcDbObjectId& layer) {
    // A null id leaves the entity on the layer it already has.
    if (!layer.isNull()) entity->setLayer(layer);
    return Session::append(entity);
  }
  AcDbObjectId addMember(const Ids& links = {}, const AcDbObjectId& layer = AcDbObjectId::kNull) {
    AcArray<AcDbObjectId> ids;
    for (const AcDbObjectId& id : links) ids.append(id);
    return addLinkedMember(db, ids, layer);
  }
  // Links are set after the member is in the drawing, because the reactor empties the list of one
  // that enters with links.
  void setLinks(const AcDbObjectId& id, const Ids& links) {
    KvObject* member = nullptr;
    ASSERT_EQ(acdbOpenObject(member, id, AcDb::kForWrite), Acad::eOk);
    AcArray<AcDbObjectId> ids;
    for (const AcDbObjectId& l : links) ids.append(l);
    member->setRelativeObj(&ids);
    member->close();
  }
  Ids links(const AcDbObjectId& id) {
    KvObject* member = nullptr;
    // The last argument also opens erased members. A failed open gives a list holding one null id,
    // so it cannot pass for an empty list.
    if (acdbOpenObject(member, id, AcDb::kForRead, true) != Acad::eOk) return {AcDbObjectId::kNull};
    AcArray<AcDbObjectId> ids;
    member->RelativeObj(ids);
    member->close();
    Ids out;
    for (int i = 0; i < ids.length(); ++i) out.push_back(ids[i]);
    return out;
  }
  void erase(const AcDbObjectId& id, bool erasing = true) {
    AcDbObject* object = nullptr;
    // Opening erased objects is needed for the undo: with erasing false, the object is still
    // erased at this point.
    ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForWrite, true), Acad::eOk);
    object->erase(erasing);
    object->close();
  }

  KvAcDbDatabaseReactor reactor_;
};

}  // namespace

TEST_F(KvReactorsTest, AMemberEntersTheDrawingWithoutLinks) {
  const AcDbObjectId other = addMember();
  EXPECT_TRUE(links(addMember({other})).empty());

  const AcDbObjectId locked = addLayer(L"Travada");
  setLocked(locked, true);
  EXPECT_TRUE(links(addMember({other}, locked)).empty());
  // Emptying the list must not leave the layer unlocked.
  EXPECT_TRUE(isLocked(locked));
}

TEST_F(KvReactorsTest, ACopyHasNoLinksAndTheOriginalKeepsThem) {
  const AcDbObjectId other = addMember();
  const AcDbObjectId original = addMember();
  setLinks(original, {other});
  AcDbObjectIdArray ids;
  ids.append(original);
  AcDbIdMapping map;
  AcDbObjectId space = db->modelSpaceId();
  ASSERT_EQ(db->deepCloneObjects(ids, space, map), Acad::eOk);
  // The pair carries the original as its key, and compute() fills in the id of the clone.
  AcDbIdPair pair(original, AcDbObjectId::kNull, true);
  ASSERT_TRUE(map.compute(pair));
  EXPECT_TRUE(links(pair.value()).empty());
  EXPECT_EQ(links(original), Ids{other});
}

TEST_F(KvReactorsTest, AnErasedMemberLeavesTheLinkListsOfOthers) {
  const AcDbObjectId locked = addLayer(L"Travada");
  const AcDbObjectId m1 = addMember(), m2 = addMember(), m3 = addMember({}, locked);
  setLinks(m1, {m2, m3});
  setLinks(m2, {m1, m3});
  setLinks(m3, {m1});
  // Locked only after setLinks has written to m3, since an entity on a locked layer cannot
  // normally be opened for write.
  setLocked(locked, true);

  // m2 goes from {m1, m3} to {m3} and m3 from {m1} to empty, although m3 lies on the locked layer.
  erase(m1);
  EXPECT_EQ(links(m2), Ids{m3});
  EXPECT_TRUE(links(m3).empty());
  EXPECT_TRUE(isLocked(locked));

  // Undoing the erase touches no list.
  setLinks(m2, {m1, m3});
  erase(m1, false);
  EXPECT_EQ(links(m2), (Ids{m1, m3}));
  // The erased member kept its own list throughout.
  EXPECT_EQ(links(m1), (Ids{m2, m3}));

  // Not a member: nothing happens.
  AcDbObjectId line =
      append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), AcDbObjectId::kNull);
  setLinks(m2, {line});
  erase(line);
  // The id of the erased line stays in the list, unlike that of an erased member.
  EXPECT_EQ(links(m2), Ids{line});
}

TEST_F(KvReactorsTest, ASaveOutsideAnAutoLispEvaluationIsNotWarnedOf) {
  KvAcEditorReactor editor;
  editor.beginSave(db, L"desenho.kvd");
  EXPECT_EQ(kved::transcript(), L"");
}

// Unlocking an entity's layer for an operation and giving it its former state back.
#include "DrawingTestSupport.h"
#include "drawing/KvLayerLock.h"

namespace {

// Counts write opens of one object.
struct WriteOpens : AcDbDatabaseReactor {
  AcDbObjectId watched;
  int count = 0;
  void objectOpenedForModify(const AcDbDatabase*, const AcDbObject* obj) override {
    if (obj->objectId() == watched) ++count;
  }
};

class KvLayerLockTest : public DrawingTest {};

}  // namespace

TEST_F(KvLayerLockTest, LockStateChangesOnlyWhenAsked) {
  const AcDbObjectId layer = addLayer(L"Livre");
  WriteOpens opens;
  opens.watched = layer;
  db->addReactor(&opens);
  struct Step {
    int lock, wasLocked, writes;
    bool lockedAfter;
  } steps[] = {
      {0, 0, 0, false},  // already unlocked: not opened for write
      {1, 0, 1, true},
      {5, 1, 1, true},  // any non-zero locks; already locked
      {0, 1, 2, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.lock);
    int wasLocked = -1;
    EXPECT_EQ(kvLockLayer(layer, s.lock, wasLocked), Acad::eOk);
    EXPECT_EQ(wasLocked, s.wasLocked);
    EXPECT_EQ(opens.count, s.writes);
    EXPECT_EQ(isLocked(layer), s.lockedAfter);
  }
  db->removeReactor(&opens);
  int untouched = -1;
  EXPECT_EQ(kvLockLayer(AcDbObjectId::kNull, 0, untouched), Acad::eNullObjectId);
  EXPECT_EQ(untouched, -1);
}

TEST_F(KvLayerLockTest, HelperRestoresTheFormerState) {
  const AcDbObjectId locked = addLayer(L"Travada", true), open = addLayer(L"Aberta");
  const AcDbObjectId onLocked = addLine(locked), onOpen = addLine(open);
  {
    kvLockLayerHelper helper(onLocked);
    EXPECT_FALSE(isLocked(locked));
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, onLocked, AcDb::kForWrite), Acad::eOk);  // now writable
    entity->close();
  }
  EXPECT_TRUE(isLocked(locked));
  { kvLockLayerHelper helper(onOpen); }
  EXPECT_FALSE(isLocked(open));
  // Nothing to restore for an id that does not open.
  {
    kvLockLayerHelper none(AcDbObjectId::kNull);
    kvLockLayerHelper empty;
  }
  EXPECT_TRUE(isLocked(locked));
  // A second set forgets the first layer without restoring it.
  {
    kvLockLayerHelper helper(onLocked);
    helper.set(onOpen);
  }
  EXPECT_FALSE(isLocked(locked));
}

TEST_F(KvLayerLockTest, ErasedEntityLayerCanBeUnlocked) {
  const AcDbObjectId layer = addLayer(L"Travada", true);
  const AcDbObjectId line = addLine(layer);
  int wasLocked = 0;
  kvLockLayer(layer, 0, wasLocked);  // to erase it
  AcDbEntity* entity = nullptr;
  ASSERT_EQ(acdbOpenObject(entity, line, AcDb::kForWrite), Acad::eOk);
  entity->erase();
  entity->close();
  kvLockLayer(layer, 1, wasLocked);
  AcDbObjectId found;
  EXPECT_EQ(kvLockLayerFromObj(line, 0, wasLocked, found), Acad::eOk);
  EXPECT_EQ(found, layer);
  EXPECT_EQ(wasLocked, 1);
  EXPECT_FALSE(isLocked(layer));
}

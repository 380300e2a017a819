/*
 * Tests the database's core rules: which opens are granted or refused, cancel, ids and handles,
 * symbol tables, xdata, dictionaries, reactors and header variables. Most tests append an entity,
 * which comes back closed, open it under the mode in question, act on it and close it. Changes are
 * often checked through a fresh open, so that the stored state is what counts. The kvdb lists of
 * open objects and protocol errors show whether a sequence was balanced and allowed. Small reactor
 * classes at the end record or answer notices, which makes the order of events visible.
 */
#include <string>
#include <vector>

#include <filesystem>

#include "tests/DbTestSupport.h"
#include "win/Paths.h"
#include "win/TextFiles.h"

namespace {

using Es = Acad::ErrorStatus;

// --- Open protocol ----------------------------------------------------------------------

TEST_F(DbTest, OpenConflictsAnswerThePlatformStatus) {
  const AcDbObjectId id = append(makeTestEntity());
  struct Case {
    AcDb::OpenMode held;
    AcDb::OpenMode asked;
    Es expected;
  };
  // A refusal names the mode already held, not the one asked for. Readers can share an object, and
  // a notify open gets in even beside a writer.
  const Case cases[] = {
      {AcDb::kForWrite, AcDb::kForWrite, Acad::eWasOpenForWrite},
      {AcDb::kForWrite, AcDb::kForRead, Acad::eWasOpenForWrite},
      {AcDb::kForRead, AcDb::kForWrite, Acad::eWasOpenForRead},
      {AcDb::kForRead, AcDb::kForRead, Acad::eOk},
      {AcDb::kForWrite, AcDb::kForNotify, Acad::eOk},
  };
  for (const Case& c : cases) {
    AcDbEntity* first = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(first, id, c.held), Acad::eOk);
    AcDbEntity* second = nullptr;
    EXPECT_EQ(acdbOpenAcDbEntity(second, id, c.asked), c.expected) << c.held << " then " << c.asked;
    // A granted second open gives the same object, not a copy, and counts as an open of its own
    // that needs its own close.
    if (second) {
      EXPECT_EQ(second, first);
      second->close();
    } else {
      EXPECT_EQ(second, nullptr);
    }
    // Must succeed in each row: a refused second open may not disturb the first.
    EXPECT_EQ(first->close(), Acad::eOk);
  }
}

TEST_F(DbTest, WritingThroughAReadOpenIsRefusedAndReported) {
  const AcDbObjectId id = append(makeTestEntity());
  KvTestEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(e->setColorIndex(3), Acad::eNotOpenForWrite);
  EXPECT_EQ(e->colorIndex(), 256);
  e->setPoint(AcGePoint3d(9, 9, 9));
  // Two writes were refused but one protocol error is counted: the colour change answers through
  // its status, while setPoint is reported through this list.
  EXPECT_EQ(kvdb::protocolErrors().size(), 1u);
  EXPECT_EQ(e->erase(), Acad::eNotOpenForWrite);
  EXPECT_FALSE(e->isErased());
  e->close();
}

TEST_F(DbTest, DoubleCloseAnswersAnErrorAndKeepsTheObject) {
  const AcDbObjectId id = append(makeTestEntity());
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(e->close(), Acad::eOk);
  // The status says the object is not open, and the open after it shows that the extra close did
  // not free or damage the object.
  EXPECT_EQ(e->close(), Acad::eNotOpenForRead);
  ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForRead), Acad::eOk);
  e->close();
}

TEST_F(DbTest, WriteOpenOnALockedLayerFailsAndReadStillWorks) {
  const AcDbObjectId locked = addLayer(L"Trancado", true);
  auto* ent = makeTestEntity();
  ent->setLayer(locked);
  // Appending to a locked layer is allowed; the lock is checked when an object already in the
  // drawing is opened for write.
  const AcDbObjectId id = append(ent);
  AcDbEntity* e = nullptr;
  EXPECT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForWrite), Acad::eOnLockedLayer);
  EXPECT_EQ(e, nullptr);
  ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForRead), Acad::eOk);
  // Upgrading a read open meets the same check, so reading first is no way round the lock.
  EXPECT_EQ(e->upgradeOpen(), Acad::eOnLockedLayer);
  EXPECT_TRUE(e->layer() == AcString(L"Trancado"));
  e->close();
  // Records themselves are not on layers: the layer opens for write to be unlocked.
  AcDbLayerTableRecord* layer = nullptr;
  ASSERT_EQ(acdbOpenObject(layer, locked, AcDb::kForWrite), Acad::eOk);
  layer->setIsLocked(false);
  layer->close();
  ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForWrite), Acad::eOk);
  e->close();
}

TEST_F(DbTest, UpgradeAndDowngrade) {
  const AcDbObjectId id = append(makeTestEntity());
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(e->upgradeOpen(), Acad::eWasOpenForWrite);
  // Turns the write open into a single read open without a close, so other readers can now join.
  EXPECT_EQ(e->downgradeOpen(), Acad::eOk);
  EXPECT_TRUE(e->isReadEnabled());
  EXPECT_FALSE(e->isWriteEnabled());
  AcDbEntity* other = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(other, id, AcDb::kForRead), Acad::eOk);
  // The upgrade needs e to be the sole reader. Once the other one has closed, the same call
  // succeeds.
  EXPECT_EQ(e->upgradeOpen(), Acad::eHadMultipleReaders);
  other->close();
  EXPECT_EQ(e->upgradeOpen(), Acad::eOk);
  EXPECT_TRUE(e->isWriteEnabled());
  e->close();
  // Outside a database an object counts as open for write.
  KvTestEntity loose;
  EXPECT_TRUE(loose.isWriteEnabled());
  EXPECT_EQ(loose.upgradeOpen(), Acad::eWasOpenForWrite);
  loose.setPoint(AcGePoint3d(1, 1, 1));
  // For an object outside a database close() does nothing but answer eOk; the object lives on the
  // stack and ends with the test.
  EXPECT_EQ(loose.close(), Acad::eOk);
  EXPECT_TRUE(kvdb::protocolErrors().empty());
}

TEST_F(DbTest, OpenRefusals) {
  const AcDbObjectId id = append(makeTestEntity());
  AcDbObject* o = nullptr;
  EXPECT_EQ(acdbOpenAcDbObject(o, AcDbObjectId(), AcDb::kForRead), Acad::eNullObjectId);
  AcDbLayerTableRecord* layer = nullptr;
  // The typed open checks the class: the id is valid, but an entity is not a layer record.
  EXPECT_EQ(acdbOpenObject(layer, id, AcDb::kForRead), Acad::eNotThatKindOfClass);
  AcDbEntity* e = nullptr;
  EXPECT_EQ(acdbOpenAcDbEntity(e, db->layerTableId(), AcDb::kForRead), Acad::eNotAnEntity);
  ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(e->erase(), Acad::eOk);
  // Repeating an erase is an error of its own, as is taking back an erase that did not happen, so
  // callers learn that nothing changed.
  EXPECT_EQ(e->erase(), Acad::eWasErased);
  e->close();
  EXPECT_TRUE(id.isErased());
  EXPECT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForRead), Acad::eWasErased);
  // An erased object opens only with the last argument true, and this is also the way to bring it
  // back.
  ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForWrite, true), Acad::eOk);
  EXPECT_EQ(e->erase(false), Acad::eOk);
  EXPECT_EQ(e->erase(false), Acad::eWasNotErased);
  e->close();
  EXPECT_FALSE(id.isErased());
}

TEST_F(DbTest, OpenObjectsAreReportedUntilClosed) {
  const AcDbObjectId id = append(makeTestEntity());
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForWrite), Acad::eOk);
  const auto open = kvdb::openObjects();
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0].id, id);
  // The entry tells who is still open and how: a writer is flagged here, while readers and
  // notifiers are counted in fields of their own.
  EXPECT_TRUE(open[0].writer);
  EXPECT_STREQ(open[0].className, L"KvTestEntity");
  e->close();
  EXPECT_TRUE(kvdb::openObjects().empty());
}

// Every way an object can stay open is found, also after thousands of opens and closes
// between the checks, and the report follows the order the objects were made.
TEST_F(DbTest, OpensLeftBehindAreFoundAfterManyOthers) {
  std::vector<AcDbObjectId> ids;
  for (int i = 0; i < 5; ++i) ids.push_back(append(makeTestEntity()));
  AcDbObject* o = nullptr;
  for (int round = 0; round < 3000; ++round) {
    // Goes through the five entities in turn, so that each is opened and closed many times before
    // one is left open.
    ASSERT_EQ(acdbOpenObject(o, ids[static_cast<size_t>(round % 5)], AcDb::kForRead), Acad::eOk);
    o->close();
  }
  AcDbObject *reader = nullptr, *notified = nullptr, *downgraded = nullptr;
  // Opened in the order 3, 1, 2, so a report in order of opening would not pass for one in order
  // of making.
  ASSERT_EQ(acdbOpenObject(notified, ids[3], AcDb::kForNotify), Acad::eOk);
  ASSERT_EQ(acdbOpenObject(reader, ids[1], AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(acdbOpenObject(downgraded, ids[2], AcDb::kForWrite), Acad::eOk);
  // A downgraded write open must be reported as a reader and no longer as a writer.
  ASSERT_EQ(downgraded->downgradeOpen(), Acad::eOk);
  auto* fresh = makeTestEntity();
  AcDbObjectId freshId;
  // The object is left open for write by being added, without an explicit open call. It was made
  // last, so it is listed last.
  ASSERT_EQ(db->addAcDbObject(freshId, fresh), Acad::eOk);
  for (int round = 0; round < 3000; ++round) {
    ASSERT_EQ(acdbOpenObject(o, ids[0], AcDb::kForRead), Acad::eOk);
    o->close();
  }
  // The four left open are expected, and not ids[0], whose opens just now were each closed.
  const auto open = kvdb::openObjects();
  ASSERT_EQ(open.size(), 4u);
  EXPECT_EQ(open[0].id, ids[1]);
  EXPECT_EQ(open[0].readers, 1);
  EXPECT_EQ(open[1].id, ids[2]);
  EXPECT_EQ(open[1].readers, 1);
  EXPECT_EQ(open[2].id, ids[3]);
  EXPECT_EQ(open[2].notifiers, 1);
  EXPECT_EQ(open[3].id, freshId);
  EXPECT_TRUE(open[3].writer);
  reader->close();
  downgraded->close();
  notified->close();
  fresh->close();
  EXPECT_TRUE(kvdb::openObjects().empty());
  EXPECT_TRUE(kvdb::protocolErrors().empty());
}

TEST_F(DbTest, CancelRestoresTheStateOfTheOpen) {
  auto* ent = makeTestEntity();
  const AcDbObjectId id = append(ent);
  KvTestEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
  e->setPoint(AcGePoint3d(100, 0, 0));
  e->setColorIndex(5);
  e->erase();
  // cancel() ends the open as well as taking back the changes, the erase included. The read open
  // that follows would otherwise be refused.
  EXPECT_EQ(e->cancel(), Acad::eOk);
  ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(e->m_point, AcGePoint3d(1.5, -2.25, 3));
  EXPECT_EQ(e->colorIndex(), 256);
  EXPECT_FALSE(e->isErased());
  e->close();
}

// An open that files its own undo takes no copy of the object: cancel takes back what its
// partial records hold, alone or around a change that has the whole object kept, with or
// without an undo group, and the group keeps nothing of the cancelled open.
TEST_F(DbTest, CancelTakesBackWhatTheOpenFiledAsPartialUndo) {
  const AcDbObjectId id = append(makeTestEntity());
  for (const int grouped : {0, 1})
    for (const int whole : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "grouped " << grouped << ", whole kept " << whole);
      if (grouped) kvdb::beginUndoGroup(db);
      KvTestEntity* e = nullptr;
      ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
      e->setPartial(5);
      if (whole) e->setPoint(AcGePoint3d(100, 0, 0));  // the whole object is kept from here
      // With the whole object kept at setPoint, the value runs 0, 5, copy taken, 7. The copy holds
      // 5, so cancel must put the copy back and then also the earlier partial record to reach 0.
      e->setPartial(7);
      EXPECT_EQ(e->cancel(), Acad::eOk);
      ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
      EXPECT_EQ(e->m_partialValue, 0);
      EXPECT_EQ(e->m_point, AcGePoint3d(1.5, -2.25, 3));
      e->close();
      // Without a group nothing was recorded for undo, so the rest applies to the grouped rounds
      // alone.
      if (!grouped) continue;
      ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
      // A second open in the same group that is kept. Undoing the group must take 3 back to 0 and
      // bring back neither 5 nor 7 from the cancelled open.
      e->setPartial(3);
      e->close();
      kvdb::endUndoGroup(db);
      ASSERT_EQ(kvdb::undoLast(db), Acad::eOk);
      ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
      EXPECT_EQ(e->m_partialValue, 0);
      EXPECT_EQ(e->m_point, AcGePoint3d(1.5, -2.25, 3));
      e->close();
    }
}

// --- Ids and handles -------------------------------------------------------------------

TEST_F(DbTest, HandlesAreSequentialAndFoundWithoutCreating) {
  const AcDbObjectId a = append(makeTestEntity());
  const AcDbObjectId b = append(makeTestEntity());
  EXPECT_EQ(static_cast<Adesk::UInt64>(b.handle()), static_cast<Adesk::UInt64>(a.handle()) + 1);
  // The seed is the next handle to be given out, one past the last one used.
  EXPECT_EQ(db->handseed(), b.handle() + AcDbHandle(1));
  ACHAR text[20];
  ASSERT_TRUE(b.handle().getIntoAsciiBuffer(text));
  AcDbObjectId found;
  // The handle goes through its text form and back. The false argument asks for no new id when the
  // handle is unknown.
  EXPECT_EQ(db->getAcDbObjectId(found, false, AcDbHandle(text)), Acad::eOk);
  EXPECT_EQ(found, b);
  const Adesk::Int32 before = db->approxNumObjects();
  EXPECT_EQ(db->getAcDbObjectId(found, false, AcDbHandle(L"FFFFF")), Acad::eUnknownHandle);
  // found held b from the lookup before, so a null id here shows that a failed lookup clears it.
  EXPECT_TRUE(found.isNull());
  // The count shows that asking for an unknown handle made no entry for it.
  EXPECT_EQ(db->approxNumObjects(), before);
  EXPECT_EQ(acdbGetObjectId(found, db, a.handle()), Acad::eOk);
  EXPECT_EQ(found, a);
  EXPECT_EQ(found.database(), db);
}

TEST_F(DbTest, DatabasesAreIndependent) {
  AcDbDatabase other;
  const AcDbObjectId mine = append(makeTestEntity());
  const AcDbObjectId theirs = append(makeTestEntity(), &other);
  // Each database numbers from its own seed, and two new ones are in the same state, so the
  // handles are equal. A handle is thus unique within its database, while an id also tells the
  // database.
  EXPECT_EQ(mine.handle(), theirs.handle());
  EXPECT_NE(mine, theirs);
  EXPECT_EQ(theirs.database(), &other);
  // Making a second database must not change which one is current for the application.
  EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), db);
}

TEST_F(DbTest, NewEntitiesTakeTheCurrentLayerAndIteratorsSkipErased) {
  const AcDbObjectId layer = addLayer(L"Vigas");
  ASSERT_EQ(db->setClayer(layer), Acad::eOk);
  const AcDbObjectId a = append(makeTestEntity());
  auto* named = makeTestEntity();
  ASSERT_EQ(named->setLayer(L"0"), Acad::eOk);
  // A failed setLayer leaves the layer set before it; the check further down still finds "0".
  EXPECT_EQ(named->setLayer(L"Nao existe"), Acad::eKeyNotFound);
  const AcDbObjectId b = append(named);
  const AcDbObjectId c = append(makeTestEntity());
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(e, a, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(e->layerId(), layer);
  e->close();
  ASSERT_EQ(acdbOpenAcDbEntity(e, b, AcDb::kForWrite), Acad::eOk);
  EXPECT_TRUE(e->layer() == AcString(L"0"));
  e->erase();
  e->close();
  for (bool skip : {true, false}) {
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it, true, skip);
    std::vector<AcDbObjectId> seen;
    // The skip flag is given both at the start and at each step, since each decides by itself
    // where to stop. With it the erased b is passed over; without it all three are seen in order
    // of appending.
    for (; !it->done(); it->step(true, skip)) {
      AcDbObjectId id;
      it->getEntityId(id);
      seen.push_back(id);
    }
    delete it;
    ms->close();
    EXPECT_EQ(seen, (skip ? std::vector<AcDbObjectId>{a, c} : std::vector<AcDbObjectId>{a, b, c}));
  }
}

// --- Tables ---------------------------------------------------------------------------

TEST_F(DbTest, DefaultDrawingHasTheStandardRecords) {
  struct Case {
    AcDbObjectId table;
    const ACHAR* name;
  };
  // The spellings mix upper and lower case on purpose: record names are looked up without regard
  // to case.
  const Case cases[] = {
      {db->blockTableId(), L"*MODEL_SPACE"},
      {db->blockTableId(), L"*Paper_Space"},
      {db->layerTableId(), L"0"},
      {db->linetypeTableId(), L"BYLAYER"},
      {db->linetypeTableId(), L"ByBlock"},
      {db->linetypeTableId(), L"Continuous"},
      {db->textStyleTableId(), L"standard"},
      {db->dimStyleTableId(), L"Standard"},
      {db->regAppTableId(), L"ACAD"},
      {db->viewportTableId(), L"*Active"},
  };
  for (const Case& c : cases) {
    AcDbSymbolTable* table = nullptr;
    ASSERT_EQ(acdbOpenObject(table, c.table, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(table->has(c.name)) << c.name;
    table->close();
  }
  EXPECT_EQ(db->clayer(), kvdb::findRecord(db->layerTableId(), L"0"));
  EXPECT_EQ(db->currentSpaceId(), db->modelSpaceId());
}

TEST_F(DbTest, TableAddChecksNamesAndFindsErasedOnRequest) {
  struct Case {
    const ACHAR* name;
    Es expected;
  };
  // The second name differs from the first just in case and counts as a duplicate. A forbidden
  // character and an empty name fail before that question arises.
  const Case cases[] = {{L"Pilares", Acad::eOk},
                        {L"PILARES", Acad::eDuplicateRecordName},
                        {L"a<b", Acad::eInvalidSymbolTableName},
                        {L"", Acad::eInvalidSymbolTableName}};
  AcDbLayerTable* table = nullptr;
  ASSERT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
  for (const Case& c : cases) {
    auto* rec = new AcDbLayerTableRecord;
    rec->setName(c.name);
    const Es es = table->add(rec);
    EXPECT_EQ(es, c.expected) << c.name;
    // Once added, the record belongs to the table and is closed. A refused record still belongs to
    // the caller, who must delete it.
    if (es == Acad::eOk)
      rec->close();
    else
      delete rec;
  }
  table->close();
  AcDbObjectId id;
  ASSERT_EQ(db->getLayerTable(table, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(table->getAt(L"pilares", id), Acad::eOk);
  table->close();
  AcDbLayerTableRecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, id, AcDb::kForWrite), Acad::eOk);
  rec->erase();
  rec->close();
  ASSERT_EQ(db->getLayerTable(table, AcDb::kForRead), Acad::eOk);
  AcDbObjectId found;
  EXPECT_EQ(table->getAt(L"Pilares", found), Acad::eKeyNotFound);
  // An erased record keeps its name in the table but is found only when erased records are asked
  // for.
  EXPECT_EQ(table->getAt(L"Pilares", found, true), Acad::eOk);
  EXPECT_EQ(found, id);
  int all = 0, live = 0;
  for (bool skip : {false, true}) {
    AcDbSymbolTableIterator* it = nullptr;
    table->newIterator(it, true, skip);
    // One loop, two counters: the pass that skips erased records counts into live, the other into
    // all. The erased layer is the difference of one.
    for (; !it->done(); it->step(true, skip)) ++(skip ? live : all);
    delete it;
  }
  EXPECT_EQ(all, live + 1);
  table->close();
}

// A layer added without a linetype gets Continuous (no dashes: drawn solid); one given a
// linetype keeps it.
TEST_F(DbTest, LayersAddedWithoutALinetypeTakeContinuous) {
  const AcDbObjectId continuous = kvdb::findRecord(db->linetypeTableId(), L"Continuous");
  ASSERT_FALSE(continuous.isNull());
  AcDbLinetypeTableRecord* lt = nullptr;
  ASSERT_EQ(acdbOpenObject(lt, continuous, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(lt->numDashes(), 0);
  lt->close();
  auto* dashed = new AcDbLinetypeTableRecord;
  dashed->setName(L"TRACO");
  dashed->setNumDashes(2);
  // A positive length is drawn and a negative one is a gap: 5 units of line, then 2.5 of space.
  dashed->setDashLengthAt(0, 5.0);
  dashed->setDashLengthAt(1, -2.5);
  AcDbLinetypeTable* lts = nullptr;
  ASSERT_EQ(db->getLinetypeTable(lts, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId traco;
  ASSERT_EQ(lts->add(traco, dashed), Acad::eOk);
  dashed->close();
  lts->close();

  struct Case {
    const ACHAR* name;
    AcDbObjectId given, expected;
  };
  const Case cases[] = {{L"PERFIL", AcDbObjectId::kNull, continuous}, {L"L-HIDDEN", traco, traco}};
  AcDbLayerTable* table = nullptr;
  ASSERT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
  for (const Case& c : cases) {
    auto* rec = new AcDbLayerTableRecord;
    rec->setName(c.name);
    // The null id stands for a layer whose linetype is never set; that is the row which must end
    // up with Continuous.
    if (!c.given.isNull()) {
      ASSERT_EQ(rec->setLinetypeObjectId(c.given), Acad::eOk);
    }
    AcDbObjectId id;
    ASSERT_EQ(table->add(id, rec), Acad::eOk);
    rec->close();
    // Read back through a new open, so the check sees what add() left in the stored record.
    ASSERT_EQ(acdbOpenObject(rec, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(rec->linetypeObjectId(), c.expected) << c.name;
    rec->close();
  }
  table->close();
  AcDbLayerTableRecord* zero = nullptr;
  // In a new drawing the current layer is "0", which has to follow the same rule as added layers.
  ASSERT_EQ(acdbOpenObject(zero, db->clayer(), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(zero->linetypeObjectId(), continuous);
  zero->close();
}

TEST_F(DbTest, RegAppRegistersOnce) {
  EXPECT_EQ(acdbRegApp(L"KV_BARRA"), RTNORM);
  // The name differs from the registered one just in case, so it counts as taken already.
  EXPECT_EQ(acdbRegApp(L"kv_barra"), RTERROR);
  EXPECT_EQ(acdbRegApp(L"bad*name"), RTERROR);
  EXPECT_FALSE(kvdb::findRecord(db->regAppTableId(), L"KV_BARRA").isNull());
}

TEST_F(DbTest, LinetypeFileLoadsOneOrAll) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("kvdb-lin-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::wstring file = (dir / "KV_Linhas.lin").wstring();
  // A linetype takes two lines: a star with name and description, then the pattern starting with
  // A. The first line is a comment, and the last pattern has a text piece in brackets.
  ASSERT_TRUE(kvwin::writeTextFileAtomic(
      kvwin::hostPath(file), {L";; linhas", L"*EIXO,Eixo ____ . ____", L"A,1.25,-.25,0,-.25",
                              L"*TRACO,Tracejado", L"A,.5,-.25", L"*GAS,Gas ---GAS---",
                              L"A,.5,-.2,[\"GAS\",STANDARD,S=.1,U=0.0,X=-0.1,Y=-.05],-.25"}));
  EXPECT_EQ(acdbLoadLineTypeFile(L"eixo", file.c_str(), db), Acad::eOk);
  EXPECT_EQ(acdbLoadLineTypeFile(L"EIXO", file.c_str(), db), Acad::eDuplicateRecordName);
  EXPECT_EQ(acdbLoadLineTypeFile(L"NADA", file.c_str(), db), Acad::eKeyNotFound);
  EXPECT_EQ(acdbLoadLineTypeFile(L"*", (file + L"x").c_str(), db), Acad::eFileNotFound);
  // EIXO is loaded already, yet loading everything answers eOk: a duplicate is an error when asked
  // for by name, not when it comes with the star.
  EXPECT_EQ(acdbLoadLineTypeFile(L"*", file.c_str(), db), Acad::eOk);
  struct Case {
    const ACHAR* name;
    std::vector<double> dashes;
  };
  // The bracketed text in GAS becomes a dash of length 0, so five pieces of text around commas
  // still give four dashes: 0.5, -0.2, 0, -0.25.
  const Case cases[] = {{L"EIXO", {1.25, -0.25, 0, -0.25}},
                        {L"TRACO", {0.5, -0.25}},
                        {L"GAS", {0.5, -0.2, 0, -0.25}}};
  for (const Case& c : cases) {
    AcDbLinetypeTableRecord* rec = nullptr;
    ASSERT_EQ(acdbOpenObject(rec, kvdb::findRecord(db->linetypeTableId(), c.name), AcDb::kForRead),
              Acad::eOk)
        << c.name;
    std::vector<double> dashes;
    for (int i = 0; i < rec->numDashes(); ++i) dashes.push_back(rec->dashLengthAt(i));
    EXPECT_EQ(dashes, c.dashes) << c.name;
    rec->close();
  }
  std::filesystem::remove_all(dir);
}

TEST_F(DbTest, HandOverToKeepsIdXDataAndExtensionDictionary) {
  acdbRegApp(L"KV_ELEV");
  auto* old = makeTestEntity();
  resbuf* xd = acutBuildList(1001, L"KV_ELEV", 1070, 2, 0);
  old->setXData(xd);
  acutRelRb(xd);
  const AcDbObjectId id = append(old);
  KvTestEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
  e->createExtensionDictionary();
  const AcDbObjectId dict = e->extensionDictionary();
  auto* replacement = new KvTestEntity;
  // Set directly, as the replacement is not yet in a database.
  replacement->m_point.set(7, 7, 7);
  // This status is the success case: it tells the caller that the old object has left the database
  // and is now the caller's to delete.
  ASSERT_EQ(e->handOverTo(replacement), Acad::eObjectToBeDeleted);
  EXPECT_EQ(e->database(), nullptr);
  delete e;
  EXPECT_EQ(replacement->objectId(), id);
  // The replacement takes over the open along with the id, so it is the one to be closed.
  replacement->close();
  ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
  // The id now leads to the new object with its own geometry, while owner, extension dictionary
  // and xdata are those of the old one.
  EXPECT_EQ(e, replacement);
  EXPECT_EQ(e->m_point, AcGePoint3d(7, 7, 7));
  EXPECT_EQ(e->extensionDictionary(), dict);
  EXPECT_EQ(e->ownerId(), db->modelSpaceId());
  resbuf* kept = e->xData(L"KV_ELEV");
  EXPECT_NE(kept, nullptr);
  acutRelRb(kept);
  e->close();
}

TEST_F(DbTest, SwapIdWithExchangesPlaces) {
  auto* first = makeTestEntity();
  first->m_point.set(1, 0, 0);
  auto* second = makeTestEntity();
  second->m_point.set(2, 0, 0);
  const AcDbObjectId a = append(first), b = append(second);
  KvTestEntity *pa = nullptr, *pb = nullptr;
  ASSERT_EQ(acdbOpenObject(pa, a, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(acdbOpenObject(pb, b, AcDb::kForWrite), Acad::eOk);
  // Both objects are open for write, since each gets the other's id. The pointers stay with their
  // objects: pa is still the one at x = 1, but is now reached under b.
  ASSERT_EQ(pa->swapIdWith(b), Acad::eOk);
  EXPECT_EQ(pa->objectId(), b);
  EXPECT_EQ(pb->objectId(), a);
  pa->close();
  pb->close();
  ASSERT_EQ(acdbOpenObject(pa, a, AcDb::kForRead), Acad::eOk);
  // Opening a now gives the object made second, at x = 2.
  EXPECT_EQ(pa->m_point, AcGePoint3d(2, 0, 0));
  pa->close();
}

// --- Xdata -----------------------------------------------------------------------------

std::vector<std::wstring> describe(const resbuf* rb) {
  std::vector<std::wstring> out;
  for (; rb; rb = rb->rbnext) {
    std::wstring item = std::to_wstring(rb->restype) + L":";
    // The group code decides which member of the value union is valid; reading another would give
    // garbage. Kinds not listed leave nothing after the colon.
    switch (kvcore::rbValueKind(rb->restype)) {
      case kvcore::RbValueKind::String:
        item += rb->resval.rstring;
        break;
      case kvcore::RbValueKind::Real:
        item += std::to_wstring(rb->resval.rreal);
        break;
      case kvcore::RbValueKind::Short:
        item += std::to_wstring(rb->resval.rint);
        break;
      case kvcore::RbValueKind::Long:
        item += std::to_wstring(rb->resval.rlong);
        break;
      default:
        break;
    }
    out.push_back(item);
  }
  return out;
}

TEST_F(DbTest, XDataIsKeptPerApplication) {
  acdbRegApp(L"KV_BARRA");
  acdbRegApp(L"FUROSBARRA");
  const AcDbObjectId id = append(makeTestEntity());
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForWrite), Acad::eOk);
  // One list can carry several applications: each 1001 starts a new section, and the braces under
  // 1002 must balance within it.
  resbuf* both = acutBuildList(1001, L"KV_BARRA", 1070, 3, 1002, L"{", 1040, 2.5, 1002, L"}", 1001,
                               L"FUROSBARRA", 1071, 77, 1000, L"texto", 0);
  ASSERT_EQ(e->setXData(both), Acad::eOk);
  acutRelRb(both);
  // Replacing one application keeps the other; an application alone removes its data.
  resbuf* replace = acutBuildList(1001, L"kv_barra", 1070, 4, 0);
  ASSERT_EQ(e->setXData(replace), Acad::eOk);
  acutRelRb(replace);
  e->close();
  ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForRead), Acad::eOk);
  resbuf* all = e->xData();
  // The lower case name matched the existing section: the new data took its place, kept the
  // registered spelling and removed the old braces and values.
  EXPECT_EQ(describe(all),
            (std::vector<std::wstring>{L"1001:KV_BARRA", L"1070:4", L"1001:FUROSBARRA", L"1071:77",
                                       L"1000:texto"}));
  acutRelRb(all);
  resbuf* one = e->xData(L"FUROSBARRA");
  // The application name, the long and the string: the name heads the list also when a single
  // application is asked for.
  EXPECT_EQ(describe(one).size(), 3u);
  acutRelRb(one);
  EXPECT_EQ(e->xData(L"NONE"), nullptr);
  e->close();
  ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForWrite), Acad::eOk);
  resbuf* remove = acutBuildList(1001, L"FUROSBARRA", 0);
  EXPECT_EQ(e->setXData(remove), Acad::eOk);
  acutRelRb(remove);
  EXPECT_EQ(e->xData(L"FUROSBARRA"), nullptr);
  e->close();
}

TEST_F(DbTest, BadXDataIsRefusedAndChangesNothing) {
  acdbRegApp(L"KV_LIST");
  const AcDbObjectId id = append(makeTestEntity());
  // Ten of these strings make 20,000 characters, more than the 16K bytes of xdata the platform
  // lets one object hold.
  std::wstring big(2000, L'x');
  struct Case {
    const char* what;
    resbuf* list;
    Es expected;
  };
  Case cases[] = {
      {"unregistered", acutBuildList(1001, L"NOT_REGISTERED", 1070, 1, 0), Acad::eRegappIdNotFound},
      {"open brace", acutBuildList(1001, L"KV_LIST", 1002, L"{", 1070, 1, 0),
       Acad::eBadDxfSequence},
      {"close brace", acutBuildList(1001, L"KV_LIST", 1002, L"}", 0), Acad::eBadDxfSequence},
      {"no app first", acutBuildList(1070, 1, 0), Acad::eBadDxfSequence},
      {"not an xdata code", acutBuildList(1001, L"KV_LIST", 8, L"0", 0), Acad::eInvalidInput},
      {"too big", nullptr, Acad::eXdataSizeExceeded},
  };
  resbuf* head = acutBuildList(1001, L"KV_LIST", 0);
  resbuf* tail = head;
  for (int i = 0; i < 10; ++i) {
    // Each call makes a list of one node, which is hung on the end of the one before.
    tail->rbnext = acutBuildList(1000, big.c_str(), 0);
    tail = tail->rbnext;
  }
  // Fills in the last row, whose list could not be built inside the table. The index must follow
  // if rows are added or moved.
  cases[5].list = head;
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForWrite), Acad::eOk);
  for (Case& c : cases) {
    EXPECT_EQ(e->setXData(c.list), c.expected) << c.what;
    // The list stays the caller's whether it was taken or refused.
    acutRelRb(c.list);
  }
  // Checked after all the cases: not even the part of a list that came before its error may have
  // been stored.
  EXPECT_EQ(e->xData(), nullptr);
  e->close();
}

// --- Dictionaries ------------------------------------------------------------------------

TEST_F(DbTest, DictionariesSetGetRemoveAndIterateByName) {
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
  auto* mine = new AcDbDictionary;
  AcDbObjectId mineId;
  // Adding gives the new dictionary its id and owner and leaves it open for write, so it is filled
  // below even though nod is closed first.
  ASSERT_EQ(nod->setAt(L"KV__DICT", mine, mineId), Acad::eOk);
  nod->close();
  // Put in out of order, to show that iterating goes by name and not by time of adding.
  for (const ACHAR* name : {L"zeta", L"Alfa", L"meio"}) {
    auto* entry = new AcDbDictionary;
    AcDbObjectId entryId;
    ASSERT_EQ(mine->setAt(name, entry, entryId), Acad::eOk);
    EXPECT_EQ(entry->ownerId(), mineId);
    entry->close();
  }
  std::vector<std::wstring> names;
  AcDbDictionaryIterator* it = mine->newIterator();
  for (; !it->done(); it->next()) names.push_back(it->name());
  delete it;
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Alfa", L"meio", L"zeta"}));
  AcDbObjectId removed;
  // Removing takes any case, as looking up does, and hands back the id of the entry.
  EXPECT_EQ(mine->remove(L"MEIO", removed), Acad::eOk);
  EXPECT_FALSE(mine->has(L"meio"));
  EXPECT_EQ(mine->remove(L"meio"), Acad::eKeyNotFound);
  EXPECT_EQ(mine->numEntries(), 2u);
  mine->close();
  AcDbObject* orphan = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(orphan, removed, AcDb::kForWrite), Acad::eOk);
  // Removing does not erase: the entry stays in the database with no owner. The test therefore
  // erases it itself.
  EXPECT_TRUE(orphan->ownerId().isNull());
  orphan->erase();
  orphan->close();
  ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForRead), Acad::eOk);
  AcDbObjectId again;
  EXPECT_EQ(nod->getAt(L"kv__dict", again), Acad::eOk);
  EXPECT_EQ(again, mineId);
  EXPECT_TRUE(nod->has(L"ACAD_LAYOUT"));
  nod->close();
}

TEST_F(DbTest, ExtensionDictionaryIsReleasedOnlyWhenEmpty) {
  const AcDbObjectId id = append(makeTestEntity());
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(e->createExtensionDictionary(), Acad::eOk);
  const AcDbObjectId dictId = e->extensionDictionary();
  AcDbDictionary* dict = nullptr;
  ASSERT_EQ(acdbOpenObject(dict, dictId, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(dict->ownerId(), id);
  auto* entry = new AcDbDictionary;
  AcDbObjectId entryId;
  dict->setAt(L"KV__ENTITYREATOR", entry, entryId);
  entry->close();
  dict->close();
  // Refused while an entry remains, so that releasing cannot take data along with it.
  EXPECT_EQ(e->releaseExtensionDictionary(), Acad::eContainerNotEmpty);
  ASSERT_EQ(acdbOpenObject(dict, dictId, AcDb::kForWrite), Acad::eOk);
  // The entry is only detached here. It outlives the dictionary and is erased at the end of the
  // test.
  dict->remove(L"KV__ENTITYREATOR");
  dict->close();
  EXPECT_EQ(e->releaseExtensionDictionary(), Acad::eOk);
  EXPECT_TRUE(e->extensionDictionary().isNull());
  e->close();
  // Releasing does more than clear the entity's link: the empty dictionary itself is erased.
  EXPECT_TRUE(dictId.isErased());
  AcDbObject* o = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(o, entryId, AcDb::kForWrite), Acad::eOk);
  o->erase();
  o->close();
}

// --- Reactors ------------------------------------------------------------------------------

struct LogDbReactor : AcDbDatabaseReactor {
  std::vector<std::wstring> log;
  void objectAppended(const AcDbDatabase*, const AcDbObject* o) override {
    log.push_back(L"appended " + std::wstring(o->isA()->name()));
  }
  void objectModified(const AcDbDatabase*, const AcDbObject* o) override {
    log.push_back(L"modified " + std::wstring(o->isA()->name()));
  }
  void objectErased(const AcDbDatabase*, const AcDbObject*, Adesk::Boolean erased) override {
    log.push_back(erased ? L"erased" : L"unerased");
  }
};

// A persistent reactor object that records what it hears and whether it was opened for
// notify and the notifier already closed.
class KvLogReactor : public AcDbObject {
 public:
  // Shared by all instances and kept between tests, so a test clears it before the part it wants
  // to observe.
  static std::vector<std::wstring>& log() {
    static std::vector<std::wstring> entries;
    return entries;
  }
  // Adds a remark only when a condition fails: the reactor is not in a pure notify open, or the
  // notifier is still open for write. A bare "modified" therefore proves both conditions.
  void note(const ACHAR* what, const AcDbObject* o) const {
    log().push_back(std::wstring(what) +
                    (isNotifyEnabled() && !isWriteEnabled() ? L"" : L" (not notify)") +
                    (o->isWriteEnabled() ? L" (still open)" : L""));
  }
  void modified(const AcDbObject* o) override { note(L"modified", o); }
  void erased(const AcDbObject* o, Adesk::Boolean erasing) override {
    note(erasing ? L"erased" : L"unerased", o);
  }
  void cancelled(const AcDbObject* o) override { note(L"cancelled", o); }
};

TEST_F(DbTest, DatabaseReactorsHearAppendModifyErase) {
  LogDbReactor reactor;
  db->addReactor(&reactor);
  const AcDbObjectId id = append(makeTestEntity());
  KvTestEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
  e->setPoint(AcGePoint3d(2, 2, 2));
  e->erase();
  e->close();
  ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead, true), Acad::eOk);
  e->close();  // a read close announces nothing
  // Removed before the local reactor goes out of scope; the database would otherwise keep a
  // pointer to it.
  db->removeReactor(&reactor);
  // Adding the entity also changes the block record that holds it, hence the second entry. The
  // move is announced as "modified" at the close, and after the erase although it was made first.
  EXPECT_EQ(reactor.log,
            (std::vector<std::wstring>{L"appended KvTestEntity", L"modified AcDbBlockTableRecord",
                                       L"erased", L"modified KvTestEntity"}));
}

TEST_F(DbTest, PersistentReactorsHearAfterCloseInNotifyMode) {
  KvLogReactor::log().clear();
  auto* reactorObject = new KvLogReactor;
  AcDbObjectId reactorId;
  ASSERT_EQ(db->addAcDbObject(reactorId, reactorObject), Acad::eOk);
  reactorObject->close();
  const AcDbObjectId id = append(makeTestEntity());
  KvTestEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
  e->addPersistentReactor(reactorId);
  e->close();
  // Attaching the reactor was itself a change and may have been heard, so the log starts again
  // here.
  KvLogReactor::log().clear();
  ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
  e->setPoint(AcGePoint3d(5, 5, 5));
  e->erase();
  EXPECT_TRUE(KvLogReactor::log().empty()) << "nothing before the close";
  e->close();
  // The entity is erased by now, so the open has to allow erased objects.
  ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite, true), Acad::eOk);
  e->setPoint(AcGePoint3d(6, 6, 6));
  e->cancel();
  // The first two come from one close, the erase ahead of the change. The cancelled open adds
  // "cancelled" and no "modified", although the point had been set.
  EXPECT_EQ(KvLogReactor::log(), (std::vector<std::wstring>{L"erased", L"modified", L"cancelled"}));
  // The reactor list shows the id as a persistent entry.
  ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead, true), Acad::eOk);
  const AcDbVoidPtrArray* reactors = e->reactors();
  ASSERT_EQ(reactors->length(), 1);
  // The array mixes plain pointers with persistent ids in pointer form, so an entry must be tested
  // before it is turned into an id.
  EXPECT_TRUE(acdbIsPersistentReactor((*reactors)[0]));
  EXPECT_EQ(acdbPersistentReactorObjectId((*reactors)[0]), reactorId);
  e->close();
}

// A persistent reactor that follows its notifier: when the notifier closes it takes the
// notifier's point as its own, from its notify open, and counts its own closes.
class KvFollowReactor : public AcDbObject {
 public:
  AcGePoint3d m_seen;
  int m_closes = 0;
  Acad::ErrorStatus m_upgrade = Acad::eOk;
  // Runs while the follower is open for notify. It reads the notifier, lets go of it, and only
  // then asks for write access to itself. Each refusal ends the method with nothing changed, and
  // m_upgrade keeps the last answer for the test.
  void objectClosed(const AcDbObjectId id) override {
    KvTestEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead, true) != Acad::eOk) return;
    const AcGePoint3d p = e->m_point;
    e->close();
    // Nothing new to take over: leaving here avoids a write close, and so a notice, without a
    // change.
    if (p == m_seen) return;
    Adesk::Boolean was = false;
    // The call sets was to the state it found, and downgradeToNotify needs the same value to go
    // back to it.
    m_upgrade = upgradeFromNotify(was);
    if (m_upgrade != Acad::eOk) return;
    // Has to come before the field is changed: this call is where the old state is kept for undo.
    assertWriteEnabled();
    m_seen = p;
    downgradeToNotify(was);
  }
  Acad::ErrorStatus subClose() override {
    // Read and notify closes pass through without being counted.
    if (isWriteEnabled()) ++m_closes;
    return AcDbObject::subClose();
  }
  // Undo restores what is filed here, so m_seen comes back with it. The counters are left out and
  // keep their values across an undo. dwgInFields must read in the same order, base class first.
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* f) const override {
    AcDbObject::dwgOutFields(f);
    f->writePoint3d(m_seen);
    return f->filerStatus();
  }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* f) override {
    if (const auto es = AcDbObject::dwgInFields(f); es != Acad::eOk) return es;
    f->readPoint3d(&m_seen);
    return f->filerStatus();
  }
};

// Moves one unit along X whenever an object it follows closes.
class KvRingEntity : public KvTestEntity {
 public:
  Acad::ErrorStatus m_upgrade = Acad::eOk;
  // Asks for write access first and stops when refused. In a ring of such entities that refusal is
  // what ends the chain, as each move would otherwise set off the next.
  void objectClosed(const AcDbObjectId) override {
    Adesk::Boolean was = false;
    m_upgrade = upgradeFromNotify(was);
    if (m_upgrade != Acad::eOk) return;
    setPoint(m_point + AcGeVector3d(1, 0, 0));
    downgradeToNotify(was);
  }
};

struct KvCountReactor : AcDbObjectReactor {
  int changes = 0;
  void modified(const AcDbObject*) override { ++changes; }
};

TEST_F(DbTest, AChangeFromANotifyOpenIsClosedAsAWriteOpen) {
  auto* follower = new KvFollowReactor;
  AcDbObjectId followerId;
  ASSERT_EQ(db->addAcDbObject(followerId, follower), Acad::eOk);
  follower->close();
  KvCountReactor heard;
  follower->addReactor(&heard);
  LogDbReactor dbLog;
  const AcDbObjectId id = append(makeTestEntity());
  KvTestEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
  e->addPersistentReactor(followerId);
  e->close();
  // Taken after the close that attached the reactor, since that close may already have reached the
  // follower. The counters are set to zero here for the same reason.
  const AcGePoint3d before = follower->m_seen;
  follower->m_closes = 0;
  heard.changes = 0;

  db->addReactor(&dbLog);
  kvdb::beginUndoGroup(db);
  ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
  e->setPoint(AcGePoint3d(7, 0, 0));
  e->close();
  kvdb::endUndoGroup(db);
  db->removeReactor(&dbLog);
  // The pointer can still be read after the close, as the database keeps the object in memory.
  EXPECT_EQ(follower->m_seen, AcGePoint3d(7, 0, 0));
  EXPECT_EQ(follower->m_closes, 1) << "its subClose ran once, as a write close";
  EXPECT_EQ(heard.changes, 1);
  // The notifier is announced first, then the follower whose change it caused. The follower
  // appears as AcDbObject because its class does not declare a run-time class of its own.
  EXPECT_EQ(dbLog.log,
            (std::vector<std::wstring>{L"modified KvTestEntity", L"modified AcDbObject"}));
  EXPECT_TRUE(kvdb::openObjects().empty());

  // A close that changes nothing on the notifier leaves the follower alone.
  ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
  e->close();
  EXPECT_EQ(follower->m_closes, 1);

  // The follower's change went into the notifier's undo group.
  ASSERT_EQ(kvdb::undoLast(db), Acad::eOk);
  // One undo takes back both changes, though the follower was never opened by the test inside the
  // group.
  EXPECT_EQ(follower->m_seen, before);
  EXPECT_EQ(follower->m_closes, 1) << "undo closes nothing";
  // The counter is a local object, so it is taken off the follower before it goes out of scope.
  follower->removeReactor(&heard);
}

TEST_F(DbTest, UpgradeFromNotifyIsRefusedWhileOthersReadOrTheObjectSpeaks) {
  auto* follower = new KvFollowReactor;
  AcDbObjectId followerId;
  ASSERT_EQ(db->addAcDbObject(followerId, follower), Acad::eOk);
  follower->close();
  const AcDbObjectId id = append(makeTestEntity());
  KvTestEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
  e->addPersistentReactor(followerId);
  e->close();
  const AcGePoint3d before = follower->m_seen;

  // Read by someone else: nothing changes and the reader's open stays as it was.
  AcDbObject* reader = nullptr;
  ASSERT_EQ(acdbOpenObject(reader, followerId, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
  e->setPoint(AcGePoint3d(1, 0, 0));
  e->close();
  // The follower saw the new point but could not write, because of the reader held open above. Its
  // old point must therefore stand.
  EXPECT_EQ(follower->m_upgrade, Acad::eWasOpenForRead);
  EXPECT_EQ(follower->m_seen, before);
  EXPECT_TRUE(reader->isReadEnabled());
  EXPECT_FALSE(reader->isWriteEnabled());
  reader->close();

  // Not open for notify at all.
  ASSERT_EQ(acdbOpenObject(reader, followerId, AcDb::kForRead), Acad::eOk);
  reader->close();
  Adesk::Boolean was = true;
  EXPECT_EQ(follower->upgradeFromNotify(was), Acad::eNotOpenForRead);

  // Two entities that move on when the other closes, each the other's reactor: the ring
  // stops at the one that started it.
  auto* a = new KvRingEntity;
  auto* b = new KvRingEntity;
  const AcDbObjectId aId = append(a), bId = append(b);
  ASSERT_EQ(acdbOpenObject(a, aId, AcDb::kForWrite), Acad::eOk);
  a->addPersistentReactor(bId);
  a->close();
  ASSERT_EQ(acdbOpenObject(b, bId, AcDb::kForWrite), Acad::eOk);
  b->addPersistentReactor(aId);
  b->close();
  // Attaching the reactors closes both entities and may already move them, so the starting point
  // is read after that.
  const AcGePoint3d bBefore = b->m_point;
  ASSERT_EQ(acdbOpenObject(a, aId, AcDb::kForWrite), Acad::eOk);
  a->setPoint(AcGePoint3d(10, 0, 0));
  // This close tells b, which moves by one unit. b's own close then tells a, but a is still
  // sending its notices and is refused with eWasNotifying, so it stays at 10 and the ring ends.
  a->close();
  EXPECT_EQ(b->m_point, bBefore + AcGeVector3d(1, 0, 0));
  EXPECT_EQ(a->m_point, AcGePoint3d(10, 0, 0));
  EXPECT_EQ(a->m_upgrade, Acad::eWasNotifying);
  EXPECT_TRUE(kvdb::openObjects().empty());
}

// --- Header variables ----------------------------------------------------------------------

TEST_F(DbTest, HeaderVariablesByName) {
  resbuf value;
  ASSERT_EQ(kvdb::getHeaderVar(db, L"CLAYER", value), Acad::eOk);
  EXPECT_EQ(value.restype, RTSTR);
  EXPECT_STREQ(value.resval.rstring, L"0");
  // A string value is allocated for the caller, who has to free it.
  free(value.resval.rstring);
  addLayer(L"Cotas");
  resbuf layer;
  layer.restype = RTSTR;
  // The buffer's string member is not const, hence the cast. The literal must only be read, never
  // freed through this buffer.
  layer.resval.rstring = const_cast<ACHAR*>(L"COTAS");
  EXPECT_EQ(kvdb::setHeaderVar(db, L"clayer", layer), Acad::eOk);
  // The layer was asked for as "COTAS" and the variable as "clayer": both match without regard to
  // case, and the record keeps its own spelling.
  EXPECT_TRUE(kvdb::recordName(db->clayer()) == AcString(L"Cotas"));
  layer.resval.rstring = const_cast<ACHAR*>(L"nao existe");
  EXPECT_EQ(kvdb::setHeaderVar(db, L"CLAYER", layer), Acad::eKeyNotFound);
  resbuf scale;
  scale.restype = RTREAL;
  scale.resval.rreal = 50.0;
  EXPECT_EQ(kvdb::setHeaderVar(db, L"DIMSCALE", scale), Acad::eOk);
  EXPECT_EQ(db->dimscale(), 50.0);
  // The layer buffer holds a string, and the variable takes a real: the type is checked before the
  // value is used.
  EXPECT_EQ(kvdb::setHeaderVar(db, L"DIMSCALE", layer), Acad::eInvalidInput);
  EXPECT_EQ(kvdb::getHeaderVar(db, L"NOSUCHVAR", value), Acad::eKeyNotFound);
  ASSERT_EQ(kvdb::getHeaderVar(db, L"DIMTXT", value), Acad::eOk);
  EXPECT_EQ(value.restype, RTREAL);
  EXPECT_EQ(value.resval.rreal, 2.5);
  EXPECT_TRUE(kvdb::protocolErrors().empty()) << "the header reads its style, open or not";
}

}  // namespace

// Finding symbol-table records by name: without regard to case, after renames, erasure,
// undo, copies into another drawing and a save and reopen, and in a table of many records.
#include <filesystem>
#include <string>

#include "db/AcDbIdMapping.h"
#include "tests/DbTestSupport.h"

namespace {

// Works on the layer table of the fixture's drawing. Each helper closes what it opened before
// returning, so a test can open the same record or table again right away.
class TableNamesTest : public DbTest {
 protected:
  // Returns a null id when no record matches, which the tests check with isNull(). Passing in
  // looks in another drawing's layer table instead of the fixture's; erased lets erased records be
  // found as well.
  AcDbObjectId find(const ACHAR* name, bool erased = false, AcDbDatabase* in = nullptr) {
    return kvdb::findRecord((in ? in : db)->layerTableId(), name, erased);
  }
  Acad::ErrorStatus rename(AcDbObjectId id, const ACHAR* name) {
    AcDbLayerTableRecord* rec = nullptr;
    EXPECT_EQ(acdbOpenObject(rec, id, AcDb::kForWrite), Acad::eOk);
    const auto es = rec->setName(name);
    rec->close();
    return es;
  }
  // The record is opened with the open-erased flag, since with erasing false it is erased already
  // and would not open otherwise.
  Acad::ErrorStatus erase(AcDbObjectId id, bool erasing = true) {
    AcDbObject* rec = nullptr;
    EXPECT_EQ(acdbOpenObject(rec, id, AcDb::kForWrite, true), Acad::eOk);
    const auto es = rec->erase(erasing);
    rec->close();
    return es;
  }
  Acad::ErrorStatus addNamed(const ACHAR* name) {
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbLayerTableRecord;
    rec->setName(name);
    // The table takes the record over only when add succeeds; then it is closed. A refused record
    // still belongs to the caller and is deleted, which a duplicate name exercises.
    const auto es = table->add(rec);
    if (es == Acad::eOk)
      rec->close();
    else
      delete rec;
    table->close();
    return es;
  }
};

TEST_F(TableNamesTest, NamesAreFoundWithoutRegardToCase) {
  const AcDbObjectId vigas = addLayer(L"Vigas_\u00c7");
  // The third spelling also changes the case of a letter outside ASCII, so folding only A to Z
  // would miss it.
  for (const ACHAR* name : {L"Vigas_\u00c7", L"VIGAS_\u00c7", L"vigas_\u00e7"})
    EXPECT_EQ(find(name), vigas) << name;
  // A name must match as a whole: neither a prefix of the stored name nor the stored name with one
  // letter more finds the record.
  EXPECT_TRUE(find(L"Vigas").isNull());
  EXPECT_TRUE(find(L"Vigas_\u00c7x").isNull());
  EXPECT_EQ(addNamed(L"VIGAS_\u00e7"), Acad::eDuplicateRecordName);
  AcDbLayerTable* table = nullptr;
  ASSERT_EQ(db->getLayerTable(table, AcDb::kForRead), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(table->getAt(L"vigas_\u00e7", id), Acad::eOk);
  EXPECT_EQ(id, vigas);
  EXPECT_EQ(table->getAt(L"Pilares", id), Acad::eKeyNotFound);
  table->close();
}

TEST_F(TableNamesTest, ARenamedRecordIsFoundByItsNewNameOnly) {
  const AcDbObjectId vigas = addLayer(L"Vigas");
  const AcDbObjectId pilares = addLayer(L"Pilares");
  EXPECT_EQ(find(L"vigas"), vigas);  // the names are indexed before the rename
  ASSERT_EQ(rename(vigas, L"Ter\u00e7as"), Acad::eOk);
  EXPECT_TRUE(find(L"Vigas").isNull());
  EXPECT_TRUE(find(L"vigas").isNull());  // as spelled when it was found last
  EXPECT_EQ(find(L"TER\u00c7AS"), vigas);
  EXPECT_EQ(addNamed(L"Vigas"), Acad::eOk);  // the old name is free again
  EXPECT_EQ(rename(pilares, L"ter\u00e7as"), Acad::eDuplicateRecordName);
  EXPECT_EQ(rename(pilares, L"PILARES"), Acad::eOk);  // its own name in another case
  EXPECT_EQ(find(L"pilares"), pilares);
}

TEST_F(TableNamesTest, ErasedRecordsAreFoundOnlyWhenAskedAndALiveOneWins) {
  const AcDbObjectId old = addLayer(L"Vigas");
  ASSERT_EQ(erase(old), Acad::eOk);
  EXPECT_TRUE(find(L"vigas").isNull());
  EXPECT_EQ(find(L"vigas", true), old);
  const AcDbObjectId fresh = addLayer(L"VIGAS");
  EXPECT_EQ(find(L"vigas"), fresh);
  EXPECT_EQ(find(L"vigas", true), fresh);
  ASSERT_EQ(erase(fresh), Acad::eOk);
  EXPECT_EQ(find(L"vigas", true), old);  // the first erased one in table order
  // Un-erasing old while fresh stays erased leaves one live record of the name, so the plain
  // look-up finds it again.
  ASSERT_EQ(erase(old, false), Acad::eOk);
  EXPECT_EQ(find(L"vigas"), old);
}

TEST_F(TableNamesTest, UndoBringsBackTheNamesOfBefore) {
  const AcDbObjectId vigas = addLayer(L"Vigas");
  EXPECT_EQ(find(L"vigas"), vigas);
  // The rename and the added layer share one undo group, so the single undoLast below takes back
  // both.
  kvdb::beginUndoGroup(db);
  ASSERT_EQ(rename(vigas, L"Ter\u00e7as"), Acad::eOk);
  const AcDbObjectId added = addLayer(L"Pilares");
  kvdb::endUndoGroup(db);
  // These look-ups run before the undo, so that the index already knows the new names and the undo
  // has to make it forget them.
  EXPECT_EQ(find(L"ter\u00e7as"), vigas);
  EXPECT_EQ(find(L"pilares"), added);
  ASSERT_EQ(kvdb::undoLast(db), Acad::eOk);
  EXPECT_EQ(find(L"vigas"), vigas);
  EXPECT_TRUE(find(L"ter\u00e7as").isNull());
  EXPECT_TRUE(find(L"pilares").isNull());
  EXPECT_EQ(addNamed(L"Pilares"), Acad::eOk);
}

TEST_F(TableNamesTest, CopiesAndReopenedDrawingsFindTheirRecords) {
  auto* e = makeTestEntity();
  // The entity refers to the layer, and only the entity is in ids: the layer has to reach dest as
  // something the clone needs.
  e->setLayer(addLayer(L"Vigas"));
  AcDbObjectIdArray ids;
  ids.append(append(e));
  AcDbDatabase dest;
  EXPECT_TRUE(find(L"vigas", false, &dest).isNull());  // indexed before the copy arrives
  AcDbIdMapping map;
  AcDbObjectId owner = dest.modelSpaceId();
  ASSERT_EQ(db->wblockCloneObjects(ids, owner, map, AcDb::kDrcIgnore), Acad::eOk);
  const AcDbObjectId copied = find(L"VIGAS", false, &dest);
  ASSERT_FALSE(copied.isNull());
  EXPECT_EQ(copied.database(), &dest);

  const auto dir =
      std::filesystem::temp_directory_path() /
      ("kvdb-names-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "names.kvd").string();
  const std::wstring path(file.begin(), file.end());
  ASSERT_EQ(dest.saveAs(path.c_str()), Acad::eOk);
  // Built without default contents, because readDwgFile fills it.
  AcDbDatabase reread(false);
  ASSERT_EQ(reread.readDwgFile(path.c_str()), Acad::eOk);
  EXPECT_FALSE(find(L"vigas", false, &reread).isNull());
  EXPECT_FALSE(kvdb::findRecord(reread.blockTableId(), L"*MODEL_SPACE").isNull());
  std::filesystem::remove_all(dir);
}

TEST_F(TableNamesTest, EveryRecordOfALargeTableIsFound) {
  std::vector<AcDbObjectId> ids;
  for (int i = 0; i < 3000; ++i) ids.push_back(addLayer((L"Camada " + std::to_wstring(i)).c_str()));
  for (int i = 0; i < 3000; i += 7)
    EXPECT_EQ(find((L"CAMADA " + std::to_wstring(i)).c_str()), ids[i]) << i;
  // The numbers run from 0 to 2999, so this is the first name past the end.
  EXPECT_TRUE(find(L"Camada 3000").isNull());
}

// Renames take their entries out of the index one by one: the entries after each must stay
// where a look-up finds them.
TEST_F(TableNamesTest, RenamesInALargeTableLeaveEveryOtherRecordFound) {
  const auto named = [](const wchar_t* prefix, int i) { return prefix + std::to_wstring(i); };
  std::vector<AcDbObjectId> ids;
  for (int i = 0; i < 3000; ++i) ids.push_back(addLayer(named(L"Camada ", i).c_str()));
  ASSERT_EQ(find(L"camada 0"), ids[0]);  // indexed before the renames
  for (int i = 0; i < 3000; i += 3)
    ASSERT_EQ(rename(ids[i], named(L"Nova ", i).c_str()), Acad::eOk);
  for (int i = 0; i < 3000; ++i) {
    const bool renamed = i % 3 == 0;
    // For i = 3 the old name must be gone and nova 3 must give ids[3]; for i = 4 the old name
    // still resolves and nova 4 gives a null id.
    EXPECT_EQ(find(named(L"CAMADA ", i).c_str()).isNull(), renamed) << i;
    EXPECT_EQ(find(named(L"nova ", i).c_str()), renamed ? ids[i] : AcDbObjectId()) << i;
  }
}

}  // namespace

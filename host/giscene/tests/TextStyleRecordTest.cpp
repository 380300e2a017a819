// Drawing text styles to and from the text style records of a database.
#include <gtest/gtest.h>

#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "gi/AcGiTextStyle.h"
#include "giscene/GiScene.h"

namespace {

// Each test gets a fresh database, installed as the working database because the conversion calls
// by name are given no database of their own. Styles are written to records, read back into a
// separate style object and compared, so no record carries over from one test to the next.
class TextStyleRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db = new AcDbDatabase;
    acdbHostApplicationServices()->setWorkingDatabase(db);
  }
  void TearDown() override {
    // Cleared before the delete, so the host services never hold a pointer to a destroyed
    // database.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db;
  }
  AcDbDatabase* db = nullptr;
};

TEST_F(TextStyleRecordTest, RoundTripsThroughARecord) {
  // Size 3.5, x scale 0.8 and obliquing angle 0.25 all differ, so values swapped on the way would
  // show up below.
  AcGiTextStyle style(L"romans.shx", L"", 3.5, 0.8, 0.25, 1.0, true, false, false, false, false,
                      L"REGUA80");
  AcDbObjectId id;
  ASSERT_EQ(toAcDbTextStyle(style, L"REGUA80", id), Acad::eOk);
  ASSERT_FALSE(id.isNull());

  AcGiTextStyle back;
  ASSERT_EQ(fromAcDbTextStyle(back, L"REGUA80"), Acad::eOk);
  EXPECT_STREQ(back.fileName(), L"romans.shx");
  EXPECT_STREQ(back.styleName(), L"REGUA80");
  EXPECT_DOUBLE_EQ(back.textSize(), 3.5);
  EXPECT_DOUBLE_EQ(back.xScale(), 0.8);
  EXPECT_DOUBLE_EQ(back.obliquingAngle(), 0.25);
  EXPECT_TRUE(back.isBackward());
  EXPECT_FALSE(back.isUpsideDown());
  // Same style, same extents.
  EXPECT_EQ(back.extents(L"HEA 200", Adesk::kFalse, -1, Adesk::kFalse).x,
            style.extents(L"HEA 200", Adesk::kFalse, -1, Adesk::kFalse).x);

  // Writing again by name updates the same record.
  style.setTextSize(5.0);
  AcDbObjectId again;
  ASSERT_EQ(toAcDbTextStyle(style, L"REGUA80", again), Acad::eOk);
  // An equal id shows that the second write reused the record instead of adding another.
  EXPECT_EQ(again, id);
  ASSERT_EQ(fromAcDbTextStyle(back, id), Acad::eOk);
  EXPECT_DOUBLE_EQ(back.textSize(), 5.0);
}

TEST_F(TextStyleRecordTest, AnOpenSizeTakesThePriorSize) {
  AcDbObjectId id;
  AcGiTextStyle style;
  // Size 0 leaves the height open; reading then falls back to the record's prior size, 2.5 here.
  style.setTextSize(0.0);
  ASSERT_EQ(toAcDbTextStyle(style, L"VARIAVEL", id), Acad::eOk);
  AcDbTextStyleTableRecord* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, id, AcDb::kForWrite), Acad::eOk);
  rec->setPriorSize(2.5);
  // Closed before the read below, which could not open a record still open for write.
  rec->close();
  AcGiTextStyle back;
  ASSERT_EQ(fromAcDbTextStyle(back, id), Acad::eOk);
  EXPECT_DOUBLE_EQ(back.textSize(), 2.5);
}

TEST_F(TextStyleRecordTest, ReportsWhatIsMissing) {
  AcGiTextStyle style;
  EXPECT_EQ(fromAcDbTextStyle(style, L"NO-SUCH-STYLE"), Acad::eKeyNotFound);
  // The cast picks the overload that takes a name.
  EXPECT_EQ(fromAcDbTextStyle(style, static_cast<const ACHAR*>(nullptr)), Acad::eInvalidInput);
  EXPECT_EQ(fromAcDbTextStyle(style, AcDbObjectId::kNull), Acad::eNullObjectId);
  EXPECT_EQ(toAcDbTextStyle(style), Acad::eInvalidInput);  // the style has no name
  // Comes last, since the name lookups above need a working database; TearDown still deletes it
  // through db.
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_EQ(fromAcDbTextStyle(style, L"STANDARD"), Acad::eNoDatabase);
}

}  // namespace

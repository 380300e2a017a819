// The dimension tables of the details: rows built from an origin, and the loop that draws
// them in order with the detail's style.
#include <gtest/gtest.h>

#include "KvSession/KvSession.h"
#include "common/members/KvConnDimRows.h"
#include "db/AcDbDimension.h"
#include "db/AcDbSymbolTable.h"

namespace {

class ConnDimRowsTest : public kvtest::Session {
 protected:
  ConnDimRowsTest() : Session({L"KvObjects18"}) {}

  // The table owns the record once add succeeds, so the record is closed and not deleted. The
  // table is closed too, so that the drawing code can open it afterwards. The name must not be in
  // the table yet, since there is no lookup before the add.
  AcDbObjectId addDimStyle(const ACHAR* name) {
    AcDbDimStyleTable* table = nullptr;
    EXPECT_EQ(db->getSymbolTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbDimStyleTableRecord();
    record->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Acad::eOk);
    record->close();
    table->close();
    return id;
  }
};

TEST(ConnDimTable, RowsAreOffsetsFromTheOriginWithTheTablesLines) {
  // The last two arguments are absolute positions, not offsets: horizontal rows put their
  // dimension line at y 43, vertical rows at x 1307.
  KvConnDimTable t(AcGePoint3d(1000, 50, 3), 50 - 7, 1000 + 300 + 7);
  // Each row takes two dx, dy pairs from the origin: 40, 60 becomes (1040, 110). The At forms take
  // an absolute position for their own line first, here y 38 and x 1312. The line point's other
  // coordinate comes from the row's first point, and z from the origin.
  t.horizontal(0, 0, 40, 60)
      .horizontalAt(50 - 12, 0, 0, 300, 0)
      .vertical(300, 500, 260, 440)
      .verticalAt(1000 + 300 + 12, 300, 0, 300, 500);
  const KvConnDimRows expected = {
      {kDimHorizontal, {1000, 50, 3}, {1040, 110, 3}, {1000, 43, 3}},
      {kDimHorizontal, {1000, 50, 3}, {1300, 50, 3}, {1000, 38, 3}},
      {kDimVertical, {1300, 550, 3}, {1260, 490, 3}, {1307, 550, 3}},
      {kDimVertical, {1300, 50, 3}, {1300, 550, 3}, {1312, 50, 3}},
  };
  EXPECT_EQ(t.rows(), expected);
  EXPECT_EQ(t.take(), expected);
}

TEST_F(ConnDimRowsTest, DrawsEachRowInOrderAsAMeasuredRotatedDimension) {
  const AcDbObjectId style = addDimStyle(L"KV-DET");
  KvConnDimTable t(AcGePoint3d(0, 0, 0), -7, 207);
  t.horizontal(0, 0, 120, 30).vertical(200, 0, 150, 80).horizontalAt(-12, 0, 0, 200, 0);
  EXPECT_EQ(DrawDimRows(t.rows(), style), 3);
  EXPECT_EQ(DrawDimRows({}, style), 0);

  // Collected after the empty call too, so a count of three also shows that no rows draw nothing.
  const std::vector<AcDbObjectId> dims = modelSpace(AcDbRotatedDimension::desc());
  ASSERT_EQ(dims.size(), 3u);
  // A rotated dimension measures only along its rotation: the first row spans 120 by 30 and gives
  // 120, the second spans 50 by 80 and gives 80.
  const double measured[] = {120, 80, 200};
  for (size_t i = 0; i < dims.size(); ++i) {
    SCOPED_TRACE(i);
    AcDbRotatedDimension* dim = nullptr;
    ASSERT_EQ(acdbOpenObject(dim, dims[i], AcDb::kForRead), Acad::eOk);
    const KvConnDimRow& row = t.rows()[i];
    EXPECT_DOUBLE_EQ(dim->rotation(), row.rotation);
    EXPECT_TRUE(dim->xLine1Point().isEqualTo(row.first));
    EXPECT_TRUE(dim->xLine2Point().isEqualTo(row.second));
    EXPECT_TRUE(dim->dimLinePoint().isEqualTo(row.line));
    EXPECT_EQ(dim->dimensionStyle(), style);
    // dimensionText hands over an allocated string, which the caller must free.
    ACHAR* text = dim->dimensionText();
    EXPECT_STREQ(text, L"");
    acutDelString(text);
    double value = 0;
    dim->measurement(value);
    EXPECT_NEAR(value, measured[i], 1e-9);
    dim->close();
  }
}

// No style: the drawing's current one, taken as the dimension joins the drawing.
TEST_F(ConnDimRowsTest, NullStyleTakesTheDrawingsCurrentStyle) {
  EXPECT_EQ(DrawDimRows({{kDimHorizontal, {0, 0, 0}, {10, 0, 0}, {0, -5, 0}}}, AcDbObjectId()), 1);
  const std::vector<AcDbObjectId> dims = modelSpace(AcDbRotatedDimension::desc());
  ASSERT_EQ(dims.size(), 1u);
  AcDbRotatedDimension* dim = nullptr;
  ASSERT_EQ(acdbOpenObject(dim, dims[0], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(dim->dimensionStyle(), db->dimstyle());
  dim->close();
}

}  // namespace

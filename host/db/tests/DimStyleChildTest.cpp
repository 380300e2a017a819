/*
 * Checks that a child dimension style, named after its parent plus a dollar sign and a kind
 * number, supplies the values for its kind of dimension. The fixture adds styles that differ in
 * decimals and arrow size, so the text of a measurement of 5, or a leader's arrow size, tells
 * which record was used. Where a kind has no live child, the parent's values must come through.
 */
#include <memory>

#include "EntityTestSupport.h"

namespace {

class DimStyleChildTest : public EntityTest {
 protected:
  // A style record with the text decimals and arrow size given; its id.
  AcDbObjectId addStyle(const ACHAR* name, int decimals, double arrow) {
    return kvtest::addDimStyle(db, name, [&](AcDbDimStyleTableRecord& rec) {
      rec.setDimdec(decimals);
      rec.setDimzin(0);  // every decimal shows: the text tells the records apart
      rec.setDimasz(arrow);
    });
  }
  // Takes ownership: dim is deleted on return, so pass a fresh dimension that no database holds.
  static AcString shown(AcDbDimension* dim) {
    std::unique_ptr<AcDbDimension> owned(dim);
    return owned->formattedMeasurement();
  }
  // The points are a 3-4-5 triangle apart, so the measurement is exactly 5.
  static AcDbDimension* aligned(AcDbObjectId style) {
    return new AcDbAlignedDimension(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0),
                                    AcGePoint3d(0, 1, 0), nullptr, style);
  }
  // Measures X, so the feature at x = 5 also reads 5.
  static AcDbDimension* ordinate(AcDbObjectId style) {
    auto* d = new AcDbOrdinateDimension(Adesk::kTrue, AcGePoint3d(5, 0, 0), AcGePoint3d(5, 9, 0),
                                        nullptr, style);
    return d;
  }
};

TEST_F(DimStyleChildTest, ChildNamesAreStyleDollarKind) {
  EXPECT_STREQ(kvdb::dimStyleChildName(L"KV", kvdb::kDimChildLeader).kwszPtr(), L"KV$7");
  struct Case {
    const ACHAR* name;
    bool child;
  };
  // A child needs a non-empty parent name and only digits after the last dollar sign, so A$B$12
  // passes.
  for (const Case& c :
       {Case{L"KV$7", true}, Case{L"KV$0", true}, Case{L"A$B$12", true}, Case{L"KV", false},
        Case{L"KV$", false}, Case{L"$7", false}, Case{L"KV$7a", false}, Case{L"US$ 2", false}})
    EXPECT_EQ(kvdb::isDimStyleChildName(c.name), c.child) << c.name;
}

TEST_F(DimStyleChildTest, EachKindOfDimensionUsesItsOwnChild) {
  const AcDbObjectId parent = addStyle(L"KV", 2, 2.5);
  const AcDbObjectId linear = addStyle(L"KV$0", 0, 1.0);
  addStyle(L"KV$7", 4, 6.0);
  EXPECT_EQ(kvdb::dimStyleForKind(parent, kvdb::kDimChildLinear), linear);
  // Without an ordinate child the ordinate dimension keeps the parent's values.
  EXPECT_EQ(kvdb::dimStyleForKind(parent, kvdb::kDimChildOrdinate), parent);
  // A child is not a parent of its own children.
  EXPECT_EQ(kvdb::dimStyleForKind(linear, kvdb::kDimChildLinear), linear);

  // No decimals, from KV$0; the ordinate below shows the parent's two.
  EXPECT_STREQ(shown(aligned(parent)).kwszPtr(), L"5");
  EXPECT_STREQ(shown(ordinate(parent)).kwszPtr(), L"5.00");
  AcDbLeader leader;
  leader.appendVertex(AcGePoint3d(0, 0, 0));
  leader.appendVertex(AcGePoint3d(10, 0, 0));
  leader.setDimensionStyle(parent);
  // 6.0 comes from KV$7, though the leader names KV, whose size is 2.5.
  EXPECT_DOUBLE_EQ(leader.arrowSize(), 6.0);
  // The dimension keeps naming the parent.
  std::unique_ptr<AcDbDimension> dim(aligned(parent));
  EXPECT_EQ(dim->dimensionStyle(), parent);
}

TEST_F(DimStyleChildTest, AnErasedChildIsIgnoredAndANullStyleMeansTheCurrentOnes) {
  const AcDbObjectId parent = addStyle(L"KV", 3, 2.5);
  const AcDbObjectId child = addStyle(L"KV$0", 1, 1.0);
  ASSERT_EQ(db->setDimstyle(parent), Acad::eOk);
  // Null resolves to the current style KV, then to its linear child: one decimal, not three.
  EXPECT_STREQ(shown(aligned(AcDbObjectId::kNull)).kwszPtr(), L"5.0");
  AcDbObject* rec = nullptr;
  ASSERT_EQ(acdbOpenObject(rec, child, AcDb::kForWrite, false, nullptr), Acad::eOk);
  rec->erase();
  rec->close();
  EXPECT_EQ(kvdb::dimStyleForKind(parent, kvdb::kDimChildLinear), parent);
  EXPECT_STREQ(shown(aligned(parent)).kwszPtr(), L"5.000");
}

}  // namespace

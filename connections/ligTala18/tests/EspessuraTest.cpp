// The plate-thickness label: the leader's elbow and tail, the number standing on the tail,
// its style and scale, and a label never drawn.
#include <gtest/gtest.h>

#include "Espessura.h"
#include "LigTalaFixture.h"
#include "db/AcDbLeader.h"
#include "db/AcDbMText.h"
#include "db/AcDbObject.h"
#include "db/AcDbSymbolTable.h"

namespace {

// Checks the label by drawing it into a test database and reading back the leader and text left in
// model space. Each label lives in its own block, so the checks run after its destructor and see
// only what the drawing kept. The helpers add the named styles a label looks up, and these must
// exist before it is drawn. Leaders and texts gather within a test, so later checks take the last
// one. The elbow lies 7 times the scale left of and above the point, which makes it the measure of
// the scale in use.
class EspessuraLabel : public talatest::TalaTest {
 protected:
  AcDbObjectId addDimStyle(const ACHAR* name, double dimscale) {
    AcDbDimStyleTable* table = nullptr;
    EXPECT_EQ(db->getDimStyleTable(table, AcDb::kForWrite), Acad::eOk);
    // Once added, the record belongs to the database, so it is closed here and not deleted.
    auto* rec = new AcDbDimStyleTableRecord;
    rec->setName(name);
    rec->setDimscale(dimscale);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, rec), Acad::eOk);
    rec->close();
    table->close();
    return id;
  }
  AcDbObjectId addTextStyle(const ACHAR* name) {
    AcDbTextStyleTable* table = nullptr;
    EXPECT_EQ(db->getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbTextStyleTableRecord;
    rec->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, rec), Acad::eOk);
    rec->close();
    table->close();
    return id;
  }
  template <class T>
  std::vector<AcDbObjectId> all() {
    return modelSpace(T::desc());
  }
};

TEST_F(EspessuraLabel, TheNumberStandsOnATailAfterAnElbowUpAndLeft) {
  // Made before the label, which finds the style by its name.
  const AcDbObjectId regua = addTextStyle(L"REGUA100");
  {
    Espessura label(AcGePoint3d(100, 50, 0));
    label.SetScale(1);
    label.SetValue(12.5);
    label.Draw();
  }
  ASSERT_EQ(all<AcDbLeader>().size(), 1u) << "drawn once, kept by the drawing";
  ASSERT_EQ(all<AcDbMText>().size(), 1u);
  AcDbMText* text = nullptr;
  ASSERT_EQ(acdbOpenObject(text, all<AcDbMText>()[0], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(text->text(), AcString(L"12.5"));
  EXPECT_DOUBLE_EQ(text->textHeight(), 2);
  EXPECT_EQ(text->attachment(), AcDbMText::kBottomRight);
  // At scale 1 the elbow is at (93, 57), and the text's bottom right corner stands 1 further left
  // and 1 above the tail.
  EXPECT_EQ(text->location(), AcGePoint3d(92, 58, 0));
  EXPECT_EQ(text->textStyle(), regua);
  // The width depends on the font, so it is read from the text rather than written as a number.
  const double w = text->actualWidth();
  text->close();
  EXPECT_GT(w, 0.0);
  AcDbLeader* leader = nullptr;
  ASSERT_EQ(acdbOpenObject(leader, all<AcDbLeader>()[0], AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(leader->numVertices(), 3);
  EXPECT_EQ(leader->vertexAt(0), AcGePoint3d(100, 50, 0));
  EXPECT_EQ(leader->vertexAt(1), AcGePoint3d(93, 57, 0));
  // The tail runs under the whole number: the gap of 1 plus the text width. The sum is not exact,
  // hence the comparison within tolerance.
  EXPECT_TRUE(leader->vertexAt(2).isEqualTo(AcGePoint3d(93 - (1 + w), 57, 0)));
  leader->close();
}

TEST_F(EspessuraLabel, ZeroGivesTheLeaderAloneAndAnUndrawnLabelLeavesNothing) {
  {
    Espessura label(AcGePoint3d(0, 0, 0));
    label.SetScale(2);
    // No value was set, so there is neither a number nor a tail, only the point and the elbow at 7
    // x 2 = 14.
    label.Draw();
  }
  ASSERT_EQ(all<AcDbLeader>().size(), 1u);
  EXPECT_TRUE(all<AcDbMText>().empty());
  AcDbLeader* leader = nullptr;
  ASSERT_EQ(acdbOpenObject(leader, all<AcDbLeader>()[0], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(leader->numVertices(), 2);
  EXPECT_EQ(leader->vertexAt(1), AcGePoint3d(-14, 14, 0));
  leader->close();
  {
    Espessura never(AcGePoint3d(5, 5, 0));
    never.SetValue(8);
  }
  // Still the counts from the first label: destroying one that was never drawn adds nothing.
  EXPECT_EQ(all<AcDbLeader>().size(), 1u);
  EXPECT_TRUE(all<AcDbMText>().empty());
}

TEST_F(EspessuraLabel, TheStyleGivesTheScaleAndTheLeaderItsChild) {
  addDimStyle(L"Detalhe", 5);
  // "$7" is the suffix of a style's child for leaders. Its scale of 1 differs from the parent's 5,
  // so an elbow at 35 shows that the scale comes from the parent even though the leader carries
  // the child.
  const AcDbObjectId child = addDimStyle(L"Detalhe$7", 1);
  {
    Espessura label(AcGePoint3d(0, 0, 0));
    label.SetDimStyle(L"Detalhe");
    label.SetValue(8);
    label.Draw();
  }
  AcDbLeader* leader = nullptr;
  ASSERT_EQ(acdbOpenObject(leader, all<AcDbLeader>().back(), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(leader->dimensionStyle(), child);
  EXPECT_EQ(leader->vertexAt(1), AcGePoint3d(-35, 35, 0)) << "DIMSCALE 5";
  leader->close();
  // A missing name takes "ISO-25" (DIMSCALE 1) over the scale set before; without REGUA100
  // the text keeps the current text style.
  {
    Espessura label(AcGePoint3d(0, 0, 0));
    label.SetScale(3);
    label.SetDimStyle(L"Nada");
    label.SetValue(8);
    label.Draw();
  }
  ASSERT_EQ(acdbOpenObject(leader, all<AcDbLeader>().back(), AcDb::kForRead), Acad::eOk);
  // 7 x 1, not the 21 that the scale of 3 would give.
  EXPECT_EQ(leader->vertexAt(1), AcGePoint3d(-7, 7, 0));
  leader->close();
  AcDbMText* text = nullptr;
  ASSERT_EQ(acdbOpenObject(text, all<AcDbMText>().back(), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(text->textStyle(), db->textstyle());
  EXPECT_DOUBLE_EQ(text->textHeight(), 2);
  text->close();
  // Neither the name nor "ISO-25": the scale set before stays.
  AcDbDimStyleTable* table = nullptr;
  ASSERT_EQ(db->getDimStyleTable(table, AcDb::kForRead), Acad::eOk);
  AcDbSymbolTableRecord* iso = nullptr;
  const Acad::ErrorStatus found = table->getAt(L"ISO-25", iso, AcDb::kForWrite);
  table->close();
  ASSERT_EQ(found, Acad::eOk);
  // An erased record is no longer found by name, which leaves the next label without its fallback.
  iso->erase();
  iso->close();
  {
    Espessura label(AcGePoint3d(0, 0, 0));
    label.SetScale(3);
    label.SetDimStyle(L"Nada");
    label.Draw();
  }
  ASSERT_EQ(acdbOpenObject(leader, all<AcDbLeader>().back(), AcDb::kForRead), Acad::eOk);
  // 7 x 3, from SetScale.
  EXPECT_EQ(leader->vertexAt(1), AcGePoint3d(-21, 21, 0));
  leader->close();
}

}  // namespace

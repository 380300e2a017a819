// The dimension scale from the drawing, a style or the current viewport, the child styles of
// a style family, and texts dressed like a style's.
#include <gtest/gtest.h>

#include "KvUtilsDrawing.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbViewport.h"
#include "utils/KvDimScale.h"

namespace {

// Exercises the lookups that turn a stored dimension scale into a usable one, where zero stands
// for "take it from the current viewport". Each test works in the fixture's drawing, adds styles
// with addDimStyle and, where a viewport is needed, calls enterLayoutViewport, which leaves the
// host in the layout through TILEMODE and CVPORT. Those two variables are shared state: every
// zero-scale lookup after them in the same test depends on them, so expectations for the Model tab
// come first or set TILEMODE back. The last two tests leave scale resolution aside and check the
// child style lookup and the values copied to an MText.
class KvDimScaleTest : public KvUtilsDrawing {
 protected:
  // Paper space of the layout with a viewport showing model space at 1:50, made current.
  void enterLayoutViewport(int number = 2, bool makeCurrent = true) {
    AcDbBlockTableRecord* paper = nullptr;
    // A failed ASSERT here returns from this helper only; the calling test goes on without the
    // viewport.
    ASSERT_EQ(acdbOpenObject(paper, db->paperSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* vp = new AcDbViewport();
    vp->setCenterPoint(AcGePoint3d(150, 100, 0));
    vp->setWidth(200);
    vp->setHeight(100);
    // View height over paper height gives the scale: 5000 / 100 = 50, the 50.0 expected by the
    // tests. Change either number and those expectations must follow.
    vp->setViewHeight(5000);
    vp->setNumber(number);
    EXPECT_EQ(paper->appendAcDbEntity(vp), Acad::eOk);
    // The drawing owns the viewport once it is appended, so it is closed and not deleted.
    vp->close();
    paper->close();
    kved::setHostVariable(L"TILEMODE", 0);
    // With makeCurrent false the viewport exists but CVPORT is left alone, so the test can pick a
    // wrong number first.
    if (makeCurrent) kved::setHostVariable(L"CVPORT", number);
  }
};

}  // namespace

TEST_F(KvDimScaleTest, AdjustDimScaleTakesAZeroScaleFromTheCurrentViewport) {
  EXPECT_DOUBLE_EQ(kvAdjustDimScale(2.5), 2.5);
  EXPECT_DOUBLE_EQ(kvAdjustDimScale(0.0), 1.0);  // model space: no layout viewport

  enterLayoutViewport(2, false);
  kved::setHostVariable(L"CVPORT", 3);  // no viewport of that number
  EXPECT_DOUBLE_EQ(kvAdjustDimScale(0.0), 1.0);
  // Nothing in the drawing changes between the two lookups; only CVPORT now matches the viewport's
  // number.
  kved::setHostVariable(L"CVPORT", 2);
  EXPECT_DOUBLE_EQ(kvAdjustDimScale(0.0), 50.0);
  EXPECT_DOUBLE_EQ(kvAdjustDimScale(-2.0), -2.0);

  kved::setHostVariable(L"TILEMODE", 1);  // back on the Model tab
  EXPECT_DOUBLE_EQ(kvAdjustDimScale(0.0), 1.0);
}

TEST_F(KvDimScaleTest, ScaleOfTheDrawing) {
  db->setDimscale(4.0);
  EXPECT_DOUBLE_EQ(GetScale(), 4.0);

  resbuf other;
  resbuf rb;
  // The buffer is linked to a second one to show that curDimScale cuts the chain and returns a
  // single result.
  rb.rbnext = &other;
  EXPECT_EQ(curDimScale(&rb), RTNORM);
  EXPECT_EQ(rb.restype, RTREAL);
  EXPECT_DOUBLE_EQ(rb.resval.rreal, 4.0);
  EXPECT_EQ(rb.rbnext, nullptr);
  EXPECT_EQ(curDimScale(nullptr), RTERROR);

  // A zero in the drawing itself goes the same way as a zero argument: viewport scale 50.
  db->setDimscale(0.0);
  enterLayoutViewport();
  EXPECT_DOUBLE_EQ(GetScale(), 50.0);
}

TEST_F(KvDimScaleTest, WithoutAWorkingDatabase) {
  acDocManager->closeAllDocuments();
  ASSERT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr);
  EXPECT_DOUBLE_EQ(GetScale(), 1.0);
  resbuf rb;
  // Type and value are preset so that a failing curDimScale can be seen to leave the caller's
  // buffer as it was.
  rb.restype = RTSHORT;
  rb.resval.rint = 7;
  EXPECT_EQ(curDimScale(&rb), RTERROR);
  EXPECT_EQ(rb.restype, RTSHORT);
  EXPECT_EQ(rb.resval.rint, 7);
}

TEST_F(KvDimScaleTest, ScaleOfAStyle) {
  const AcDbObjectId byViewport =
      addDimStyle(L"VP", [](AcDbDimStyleTableRecord& r) { r.setDimscale(0.0); });
  const AcDbObjectId fixed =
      addDimStyle(L"X20", [](AcDbDimStyleTableRecord& r) { r.setDimscale(20.0); });
  enterLayoutViewport();
  // The second argument chooses: 0 returns the stored value, even zero, while 1 resolves a zero
  // through the viewport. A fixed 20 comes back as it is.
  EXPECT_DOUBLE_EQ(getDimscale(byViewport, 0), 0.0);
  EXPECT_DOUBLE_EQ(getDimscale(byViewport, 1), 50.0);
  EXPECT_DOUBLE_EQ(getDimscale(fixed, 1), 20.0);
  EXPECT_DOUBLE_EQ(getDimscale(AcDbObjectId::kNull, 0), 1.0);
  EXPECT_DOUBLE_EQ(getDimscale(db->clayer(), 0), 1.0);  // a layer is not a dimension style
}

TEST_F(KvDimScaleTest, ChildStyleOfAFamily) {
  const AcDbObjectId iso = addDimStyle(L"ISO");
  const AcDbObjectId isoLeader = addDimStyle(L"ISO$7");
  const AcDbObjectId lonely = addDimStyle(L"KV-25");
  const AcDbObjectId oneChar = addDimStyle(L"$");
  // The child name is the parent name plus $7, so the parent "$" has the child "$$7". The "$" in a
  // one-character name must not be read as the separator.
  const AcDbObjectId oneCharLeader = addDimStyle(L"$$7");
  const AcDbObjectId marker = AcDbObjectId::kNull;

  struct Case {
    const char* what;
    AcDbObjectId style;
    int kind;
    Acad::ErrorStatus es;
    AcDbObjectId child;  // marker: left untouched
  } cases[] = {
      {"family with a leader child", iso, 7, Acad::eOk, isoLeader},
      {"already a child", isoLeader, 7, Acad::eOk, isoLeader},
      {"no child of that kind", iso, 3, Acad::eKeyNotFound, marker},
      {"family without children", lonely, 7, Acad::eKeyNotFound, marker},
      {"one character is never a child", oneChar, 7, Acad::eOk, oneCharLeader},
      {"null style", AcDbObjectId::kNull, 7, Acad::eNullObjectId, marker},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbObjectId child = db->blockTableId();  // a value to see untouched
    EXPECT_EQ(kvDimStyleToFamily(c.style, child, c.kind), c.es);
    // A null child in the table means the preset id must still be there, which proves that a
    // failed lookup writes nothing.
    EXPECT_EQ(child, c.child.isNull() ? db->blockTableId() : c.child);
  }

  // Not a symbol table record: the name cannot be read.
  AcDbObjectId lineId;
  {
    AcDbBlockTableRecord* model = nullptr;
    ASSERT_EQ(acdbOpenObject(model, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    model->appendAcDbEntity(lineId, line);
    line->close();
    model->close();
  }
  AcDbObjectId child;
  EXPECT_EQ(kvDimStyleToFamily(lineId, child, 7), Acad::eNotThatKindOfClass);
  EXPECT_TRUE(child.isNull());
}

TEST_F(KvDimScaleTest, TextDressedLikeTheStyle) {
  AcDbObjectId textStyle;
  {
    AcDbTextStyleTable* table = nullptr;
    ASSERT_EQ(db->getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbTextStyleTableRecord();
    rec->setName(L"KV_COTAS");
    table->add(textStyle, rec);
    rec->close();
    table->close();
  }
  // The text style must already be in its table here, because the lambda reads the id that add()
  // filled in.
  const AcDbObjectId style = addDimStyle(L"KV", [&](AcDbDimStyleTableRecord& r) {
    r.setDimtxt(2.5);
    r.setDimscale(20.0);
    AcCmColor green;
    green.setColorIndex(3);
    r.setDimclrt(green);
    r.setDimtxsty(textStyle);
  });

  AcDbMText mtext;
  EXPECT_EQ(kvSetTextFromDimStyle(style, &mtext), Acad::eOk);
  // DIMTXT x DIMSCALE: 2.5 x 20 = 50.
  EXPECT_DOUBLE_EQ(mtext.textHeight(), 50.0);
  EXPECT_EQ(mtext.colorIndex(), 3);
  EXPECT_EQ(mtext.textStyle(), textStyle);

  AcDbMText untouched;
  untouched.setTextHeight(7.0);
  // A layer id is refused before the text is changed, so the height stays 7.
  EXPECT_EQ(kvSetTextFromDimStyle(db->clayer(), &untouched), Acad::eNotThatKindOfClass);
  EXPECT_DOUBLE_EQ(untouched.textHeight(), 7.0);
  EXPECT_EQ(kvSetTextFromDimStyle(style, nullptr), Acad::eInvalidInput);
}

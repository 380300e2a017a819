// The text label a member carries: placement, reading direction, justification, drawing,
// grip and record.
#include <cmath>

#include "KvProtocolTestSupport.h"
#include "db/MemoryDwgFiler.h"
#include "gi/AcGiTextStyle.h"
#include "gi/GiRecorder.h"
#include "object/KvObjectTextExtension.h"

namespace {

using Label = KvObjectTextExtension;

// The z part must be 0, so a caller whose vector has a height passes a copy with z set to 0 and
// checks the height separately.
void expectVector(const AcGeVector3d& got, double x, double y, double tol = 1e-9) {
  EXPECT_NEAR(got.x, x, tol);
  EXPECT_NEAR(got.y, y, tol);
  EXPECT_NEAR(got.z, 0.0, tol);
}

// Fixture for labels attached to a member. The label class is registered once for the suite, and
// labelOn builds a side view and hangs a label with exactly the given flags on it.
class KvTextLabelTest : public KvProtocolTest {
 protected:
  static void SetUpTestSuite() {
    // This static function hides the one of the base class, so the base setup has to be called by
    // hand. The hierarchy is rebuilt after rxInit, because a newly registered class is not linked
    // into it before that.
    KvProtocolTest::SetUpTestSuite();
    KvObjectTextExtension::rxInit();
    acrxBuildClassHierarchy();
  }
  // A label on a side view 100 long and 10 high from start along angle; the member owns it.
  Label* labelOn(KvTestRect& m, const AcGePoint3d& start, double angle, Adesk::UInt32 flags) {
    m.buildSide(KvObject::Superior, start, angle, 100.0);
    Label* label = new Label;
    // All bits are cleared before the given ones are set, so the default flags of a new label do
    // not leak into a test.
    label->modifyOptionFlags(0xFFFFFFFF, flags);
    // From here on the member owns the label. The returned pointer is good while the member lives
    // and must not be deleted.
    m.addKvObjectExtension(label);
    return label;
  }
  KvTestRect m{100, 10};
};

TEST_F(KvTextLabelTest, NewLabelFlagsAndCopies) {
  Label a;
  EXPECT_EQ(a.optionFlags(), 9u);
  EXPECT_EQ(a.text(), nullptr);
  // Nothing is cleared, and 0x009 with 0x240 gives 0x249.
  a.modifyOptionFlags(0, 0x240);
  EXPECT_EQ(a.optionFlags(), 0x249u);
  // Setting first and clearing second would lose bit 0x8 and give 0x241.
  a.modifyOptionFlags(0x8, 0x8);  // cleared first, then set
  EXPECT_EQ(a.optionFlags(), 0x249u);
  // Relative orientation is the lowest bit, so 0x249 turns into 0x248 and the other flags stay.
  a.setIsRelativeOriented(0);
  EXPECT_EQ(a.isRelativeOriented(), 0);
  EXPECT_EQ(a.optionFlags(), 0x248u);
  a.setText(L"B1");
  // The copy must hold its own text, otherwise the next change to a would show in b. The
  // assignment below is tested the same way, down to clearing the source.
  Label b(a);
  a.setText(L"changed");
  EXPECT_STREQ(b.text(), L"B1");
  b = a;
  a.setText(nullptr);
  EXPECT_EQ(a.text(), nullptr);
  EXPECT_STREQ(b.text(), L"changed");
}

TEST_F(KvTextLabelTest, TextPointOnTheOutlineBox) {
  using F = Label;
  // The box is 10 high, so top and bottom are 5 away from the axis. Opposite flags set together
  // cancel out and give the middle, as if neither were set.
  struct Case {
    Adesk::UInt32 flags;
    double x, y;
  } cases[] = {
      {0, 50, 0},
      {F::kAtTop, 50, 5},
      {F::kAtBottom, 50, -5},
      {F::kAtTop | F::kAtBottom, 50, 0},
      {F::kAtStart, 0, 0},
      {F::kAtEnd, 100, 0},
      {F::kAtStart | F::kAtEnd, 50, 0},
      {F::kAtEnd | F::kAtTop, 100, 5},
  };
  for (const Case& c : cases) {
    // A fresh member for each case keeps the labels of earlier cases off it.
    KvTestRect member{100, 10};
    Label* label = labelOn(member, AcGePoint3d(0, 0, 0), 0.0, c.flags);
    AcGePoint3d p;
    label->calcTextPoint(p);
    expectPoint(p, c.x, c.y);
  }
}

TEST_F(KvTextLabelTest, TextPointFollowsATurnedMemberAndNoBoxIsTheOrigin) {
  // Going up from (10, 20): the upper side of the box lies to the left, at x 5.
  Label* label = labelOn(m, AcGePoint3d(10, 20, 0), kTestPi / 2, Label::kAtEnd | Label::kAtTop);
  AcGePoint3d p;
  label->calcTextPoint(p);
  // The end is 100 up from (10, 20), at (10, 120), and half the height to the left makes x 5.
  expectPoint(p, 5, 120);
  m.setVista(KvObject::VistaIndefinida);
  // Without a defined view there is no box, and the point is overwritten with the origin instead
  // of keeping its earlier value.
  label->calcTextPoint(p);
  expectPoint(p, 0, 0);
}

TEST_F(KvTextLabelTest, ReadingDirectionNeverBackwards) {
  // Angles that point left or straight down are turned by half a turn and reported as turned.
  // Straight up is the limit that is left alone, while straight down becomes straight up.
  struct Case {
    double memberAngle;
    double dx, dy;
    int turned;
  } cases[] = {
      {0.0, 1, 0, 0},
      {kTestPi, 1, 0, 1},        // drawn right to left
      {1.5 * kTestPi, 0, 1, 1},  // pointing straight down
      {0.5 * kTestPi, 0, 1, 0},  // pointing straight up
  };
  for (const Case& c : cases) {
    KvTestRect member{100, 10};
    Label* label = labelOn(member, AcGePoint3d(100, 0, 0), c.memberAngle, Label::kRelativeOriented);
    AcGeVector3d d;
    // The start value -1 is neither of the two answers, so a result that was not written would be
    // noticed.
    int turned = -1;
    label->calcTextDirection(d, &turned);
    expectVector(d.normal(), c.dx, c.dy);
    EXPECT_EQ(turned, c.turned) << c.memberAngle;
  }
  // A fixed direction is the text angle alone.
  Label* fixed = labelOn(m, AcGePoint3d(0, 0, 0), kTestPi, 0);
  fixed->setTextAngle(0.3);
  AcGeVector3d d;
  // A null pointer is accepted when the caller does not need to know whether the text was turned.
  fixed->calcTextDirection(d, nullptr);
  expectVector(d, std::cos(0.3), std::sin(0.3));
}

TEST_F(KvTextLabelTest, SectionDirectionAddsTheViewAnglesAndIsNeverTurned) {
  Label* label = labelOn(m, AcGePoint3d(0, 0, 0), 0.0, Label::kRelativeOriented);
  m.setVista(KvObject::Secao);
  m.setAngleVista(0.2);
  m.setAngleSecao(0.1);
  label->setTextAngle(0.3);
  AcGeVector3d d;
  int turned = -1;
  label->calcTextDirection(d, &turned);
  // View angle 0.2, section angle 0.1 and text angle 0.3 add up to 0.6.
  expectVector(d, std::cos(0.6), std::sin(0.6));
  label->setIsRelativeOriented(0);
  label->setTextAngle(kTestPi);
  label->calcTextDirection(d, &turned);
  // Angle π runs right to left and would be turned in a relative label on a side view; here it is
  // kept and turned is set to 0.
  expectVector(d, -1, 0);
  EXPECT_EQ(turned, 0);
}

TEST_F(KvTextLabelTest, TurnedLabelStaysOnTheSameSideOfItsAnchor) {
  AcGiTextStyle style;
  style.setTextSize(10);
  const AcGePoint2d ext = style.extents(L"B12", Adesk::kTrue, -1, Adesk::kFalse);
  // With a width of 0 the two cases below would expect the same offset and prove nothing.
  ASSERT_GT(ext.x, 0.0);
  // From left to right the text begins at the anchor; reversed, it ends there, so both
  // times it lies towards the member's end.
  struct Case {
    double memberAngle;
    // The expected shift along the reading direction: none for a member drawn left to right, the
    // full text width backwards for a reversed one.
    double along;
  } cases[] = {{0.0, 0.0}, {kTestPi, -ext.x}};
  for (const Case& c : cases) {
    KvTestRect member{100, 10};
    Label* label = labelOn(member, AcGePoint3d(100, 0, 0), c.memberAngle,
                           Label::kRelativeOriented | Label::kTextAfter);
    label->setText(L"B12");
    // The value 7 is a mark for "not written". Since expectVector wants z 0, the z of the result
    // has to be overwritten too.
    AcGeVector3d j(7, 7, 7);
    label->calcTextJustifyOffset(style, j);
    expectVector(j, c.along, -ext.y / 2);
  }
  Label loose;
  AcGeVector3d untouched(7, 7, 7);
  loose.setText(L"B12");
  // Without a member there is nothing to measure against, so the output vector is left as the
  // caller passed it.
  loose.calcTextJustifyOffset(style, untouched);  // not attached
  expectVector(AcGeVector3d(untouched.x, untouched.y, 0), 7, 7);
}

TEST_F(KvTextLabelTest, GripMovesTheOffsetInTheMembersFrame) {
  Label* label = labelOn(m, AcGePoint3d(0, 0, 0), kTestPi / 2, 0);
  label->setVecOffset(AcGeVector3d(3, 4, 0));
  m.setAngleVista(kTestPi / 2);
  AcGePoint3dArray grips;
  AcGeIntArray modes, ids;
  ASSERT_EQ(label->getExtensionGripPoints(grips, modes, ids), Acad::eOk);
  ASSERT_EQ(grips.length(), 1);  // offered even without text
  // The anchor is the middle of the member, (0, 50). The offset (3, 4) turned by a quarter turn is
  // (-4, 3), which puts the grip at (-4, 53).
  expectPoint(grips[0], 0 - 4, 50 + 3);
  AcGeIntArray moved;
  moved.append(2);
  moved.append(5);
  moved.append(2);
  // The last argument is the number of the label's grip, so entry 5 is ignored and both entries 2
  // count. Moving up by 10 is 10 along this member, and twice that takes the offset from (3, 4) to
  // (23, 4).
  ASSERT_EQ(label->moveExtensionGripPointsAt(moved, AcGeVector3d(0, 10, 0), 2), Acad::eOk);
  expectVector(label->vecOffset(), 23, 4);
}

TEST_F(KvTextLabelTest, DrawnWithTheMemberOnItsLayer) {
  // This member is allocated because it goes into the database; after append it is reached by its
  // id and no longer through this pointer.
  auto* member = new KvTestRect{100, 10};
  Label* label =
      labelOn(*member, AcGePoint3d(0, 0, 0), 0.0, Label::kRelativeOriented | Label::kAtTop);
  label->setVecOffset(AcGeVector3d(0, 2, 0));
  const AcDbObjectId id = append(member);
  // Draws the member into a new record and returns just its text primitives, after checking that
  // each lies on the member's layer. It opens the member for reading, so any other opening for
  // write must be closed before it is called.
  auto draw = [&] {
    kvgi::Record record;
    kvgi::Recorder recorder(record);
    recorder.setDatabase(db);
    KvTestRect* open = nullptr;
    EXPECT_EQ(acdbOpenObject(open, id, AcDb::kForRead), Acad::eOk);
    recorder.drawObject(open);
    // The layer is read while the object is still open, since the pointer must not be used after
    // close.
    const AcDbObjectId layer = open->layerId();
    open->close();
    std::vector<kvgi::Primitive> texts;
    for (const kvgi::Primitive& p : record.primitives) {
      if (p.kind == kvgi::PrimitiveKind::kText) {
        EXPECT_EQ(p.traits.layer, layer);
        texts.push_back(p);
      }
    }
    return texts;
  };
  EXPECT_EQ(draw().size(), 0u);  // no text, nothing drawn

  KvTestRect* open = nullptr;
  ASSERT_EQ(acdbOpenObject(open, id, AcDb::kForWrite), Acad::eOk);
  // The label is fetched with number 1, and the getter returns a const pointer. Casting that away
  // is acceptable here because the member is open for write.
  Label* held = const_cast<Label*>(Label::cast(open->getKvObjectExtension(1)));
  ASSERT_NE(held, nullptr);
  held->setText(L"%%P1");
  open->close();
  std::vector<kvgi::Primitive> texts = draw();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, L"%%P1");
  // %%P is the control code for the plus-minus sign. The text must reach the drawing with these
  // characters unchanged and marked as raw.
  EXPECT_TRUE(texts[0].raw);
  AcGiTextStyle plain;  // height 0: the style's own height
  EXPECT_DOUBLE_EQ(texts[0].height, plain.textSize());
  const AcGePoint2d ext = plain.extents(L"%%P1", Adesk::kTrue, -1, Adesk::kFalse);
  // Centred on the anchor: the top of the box (50, 5) plus the offset.
  expectPoint(texts[0].center, 50 - ext.x / 2, 7 - ext.y / 2);

  ASSERT_EQ(acdbOpenObject(open, id, AcDb::kForWrite), Acad::eOk);
  // A height other than 0 takes the place of the style's own height.
  const_cast<Label*>(Label::cast(open->getKvObjectExtension(1)))->setTextHeight(7);
  open->close();
  texts = draw();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_DOUBLE_EQ(texts[0].height, 7.0);
}

TEST_F(KvTextLabelTest, RecordRoundTripsAlone) {
  Label a;
  a.setText(L"Ç-1");
  // The flags differ from the default 9, so a reader that left them alone would be caught.
  a.modifyOptionFlags(0xFFFFFFFF, 0x106);
  a.setVecOffset(AcGeVector3d(1, 2, 3));
  a.setTextStyle(db->textstyle());
  a.setLayer(db->clayer());
  a.setTextHeight(2.5);
  a.setTextAngle(0.7);
  kvdb::MemoryDwgFiler filer;
  ASSERT_EQ(a.dwgOutFieldsExtension(&filer), Acad::eOk);
  filer.rewind();
  Label b;
  ASSERT_EQ(b.dwgInFieldsExtension(&filer), Acad::eOk);
  EXPECT_STREQ(b.text(), L"Ç-1");
  EXPECT_EQ(b.optionFlags(), 0x106u);
  expectVector(AcGeVector3d(b.vecOffset().x, b.vecOffset().y, 0), 1, 2);
  // The height of the offset is filed as well, although the check above leaves it out.
  EXPECT_EQ(b.vecOffset().z, 3.0);
  EXPECT_EQ(b.textStyleId(), db->textstyle());
  EXPECT_EQ(b.layerId(), db->clayer());
  EXPECT_EQ(b.textHeight(), 2.5);
  EXPECT_EQ(b.textAngle(), 0.7);

  // No text comes back as no text.
  Label empty, back;
  // The old text must be cleared by reading; an empty record that was merely skipped would leave
  // it in place.
  back.setText(L"old");
  kvdb::MemoryDwgFiler f2;
  empty.dwgOutFieldsExtension(&f2);
  f2.rewind();
  ASSERT_EQ(back.dwgInFieldsExtension(&f2), Acad::eOk);
  EXPECT_EQ(back.text(), nullptr);
}

TEST_F(KvTextLabelTest, LabelVersionsAndTruncatedRecords) {
  // Builds a record that stops right after the label version. The caller has to delete the filer.
  auto record = [](Adesk::UInt32 labelVersion) {
    auto* f = new kvdb::MemoryDwgFiler;
    f->writeUInt32(1);
    f->writeUInt32(4);
    f->writeUInt32(labelVersion);
    f->rewind();
    return f;
  };
  struct Case {
    Adesk::UInt32 version;
    Acad::ErrorStatus want;
  } cases[] = {{0, Acad::eOk}, {2, Acad::eNotApplicable}, {1, kvdb::MemoryDwgFiler::kPastEnd}};
  // Version 0 succeeds with nothing more to read, version 2 is refused as too new, and version 1
  // goes on to the fields and runs past the end. In all three cases the label must keep its text
  // and flags, so a failed read leaves nothing half changed.
  for (const Case& c : cases) {
    Label l;
    l.setText(L"keep");
    kvdb::MemoryDwgFiler* f = record(c.version);
    EXPECT_EQ(l.dwgInFieldsExtension(f), c.want) << c.version;
    EXPECT_STREQ(l.text(), L"keep") << c.version;
    EXPECT_EQ(l.optionFlags(), 9u) << c.version;
    delete f;
  }
}

TEST_F(KvTextLabelTest, MemberRecordCarriesItsLabel) {
  Label* label = labelOn(m, AcGePoint3d(0, 0, 0), 0.0, 0x41);
  label->setText(L"V-3");
  label->setTextHeight(4);
  kvdb::MemoryDwgFiler filer;
  ASSERT_EQ(m.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  KvTestRect back;
  ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
  // The label was not added to back by the test, so finding it here shows that reading the
  // member's record created it.
  const Label* got = Label::cast(back.getKvObjectExtension(1));
  ASSERT_NE(got, nullptr);
  EXPECT_STREQ(got->text(), L"V-3");
  EXPECT_EQ(got->optionFlags(), 0x41u);
  EXPECT_EQ(got->textHeight(), 4.0);
}

}  // namespace

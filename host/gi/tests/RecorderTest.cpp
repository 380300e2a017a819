// The recorder: primitives with their traits, markers and transforms, and picks on them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "ge/AcGePlane.h"
#include "gi/AcGiTextStyle.h"
#include "gi/GiGeometry.h"
#include "gi/GiPick.h"
#include "gi/GiRecorder.h"
#include "gi/tests/support/MarkedDrawing.h"

namespace {

using kvgi::PrimitiveKind;

// A drawable whose drawing is a function, as a custom entity's subWorldDraw would be.
class TestDrawable : public AcGiDrawable {
 public:
  // The layer defaults to a null id, which setAttributes takes to mean that no layer is to be set.
  // The function is held by value, but whatever it captures by reference must outlive the drawing.
  TestDrawable(AcDbObjectId id, std::function<void(AcGiWorldDraw*)> draw, AcDbObjectId layer = {})
      : id_(id), layer_(layer), draw_(std::move(draw)) {}
  // A null layer leaves the traits' layer as it came in, so a test that passes none sees what the
  // recorder supplied.
  Adesk::UInt32 setAttributes(AcGiDrawableTraits* traits) override {
    if (!layer_.isNull()) traits->setLayer(layer_);
    return kDrawableIsAnEntity;
  }
  // Answering true says the world drawing is complete, which is why viewportDraw can stay empty
  // here. ViewportDrawable below covers the other answer.
  Adesk::Boolean worldDraw(AcGiWorldDraw* wd) override {
    draw_(wd);
    return Adesk::kTrue;
  }
  void viewportDraw(AcGiViewportDraw*) override {}
  Adesk::Boolean isPersistent() const override { return Adesk::kFalse; }
  AcDbObjectId id() const override { return id_; }

 private:
  AcDbObjectId id_, layer_;
  std::function<void(AcGiWorldDraw*)> draw_;
};

// Each test gets a fresh fixture, so primitives and trait settings don't carry over from one test
// to the next. The ids are only the addresses of the stubs: distinct and not null, which is enough
// to compare owners and layers. The record is declared before the recorder because the recorder is
// built on it and must be destroyed first.
class RecorderTest : public ::testing::Test {
 protected:
  kvdb::ObjectStub stubs[4];
  AcDbObjectId entity{&stubs[0]}, other{&stubs[1]}, layer{&stubs[2]}, layer2{&stubs[3]};
  kvgi::Record record;
  kvgi::Recorder recorder{record};
};

// Draws in the viewport when the world drawing answers it is not complete.
class ViewportDrawable : public AcGiDrawable {
 public:
  explicit ViewportDrawable(AcDbObjectId id) : id_(id) {}
  Adesk::UInt32 setAttributes(AcGiDrawableTraits*) override { return kDrawableNone; }
  // False reports the world drawing as incomplete, and that sends the recorder on to viewportDraw.
  Adesk::Boolean worldDraw(AcGiWorldDraw*) override { return Adesk::kFalse; }
  void viewportDraw(AcGiViewportDraw* vd) override {
    const AcGePoint3d pts[2] = {{0, 0, 0}, {3, 4, 0}};
    vd->subEntityTraits().setSelectionMarker(6);
    vd->geometry().polyline(2, pts);
    // The same two points go out again through the eye-space call, which has to arrive as a
    // polygon and not as a second polyline.
    vd->geometry().polygonEye(2, pts);
  }
  Adesk::Boolean isPersistent() const override { return Adesk::kFalse; }
  AcDbObjectId id() const override { return id_; }

 private:
  AcDbObjectId id_;
};

using kvtest::drawMarked;

// The table lists, in drawing order, what drawMarked must leave in the record. Colour index 256 is
// ByLayer and stays in the traits as such, while the layer itself comes from the drawable's
// setAttributes.
TEST_F(RecorderTest, RecordsEachPrimitiveWithItsMarkerAndTraits) {
  TestDrawable d(entity, drawMarked, layer);
  // The answer of drawObject is the number of primitives the object added.
  EXPECT_EQ(recorder.drawObject(&d), 4u);
  struct Expected {
    PrimitiveKind kind;
    Adesk::LongPtr marker;
    Adesk::Int16 color;
    AcGiFillType fill;
  } expected[] = {{PrimitiveKind::kPolyline, 1, 256, kAcGiFillNever},
                  {PrimitiveKind::kArc, 2, 256, kAcGiFillNever},
                  {PrimitiveKind::kPolygon, 3, 5, kAcGiFillAlways},
                  {PrimitiveKind::kText, 4, 5, kAcGiFillNever}};
  // This has to be an ASSERT: the loop below indexes the list, so a short record must end the test
  // here.
  ASSERT_EQ(record.primitives.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const kvgi::Primitive& p = record.primitives[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(p.kind, expected[i].kind);
    EXPECT_EQ(p.marker, expected[i].marker);
    EXPECT_EQ(p.traits.color.colorIndex(), expected[i].color);
    EXPECT_EQ(p.traits.fillType, expected[i].fill);
    EXPECT_EQ(p.traits.layer, layer);
    EXPECT_EQ(p.owner, entity);
  }
  // The arc is half a circle about (25,0) with radius 5. Its type is sector, so its inside counts
  // for picking too, which the pick test below relies on.
  const kvgi::Primitive& arc = record.primitives[1];
  EXPECT_TRUE(arc.center.isEqualTo(AcGePoint3d(25, 0, 0)));
  EXPECT_DOUBLE_EQ(arc.radius, 5.0);
  EXPECT_NEAR(arc.sweep, std::numbers::pi, 1e-12);
  EXPECT_EQ(arc.arcType, kAcGiArcSector);
  EXPECT_EQ(record.primitives[3].text, L"A1");
  EXPECT_DOUBLE_EQ(record.primitives[3].height, 2.5);
}

// Each case asks for the front hit only, since hits come nearest first. The aperture is 0.5, so a
// point may miss a curve by up to that much and still pick it.
TEST_F(RecorderTest, PickAnswersTheMarkerOfThePrimitiveUnderThePoint) {
  TestDrawable d(entity, drawMarked, layer);
  recorder.drawObject(&d);
  struct Case {
    AcGePoint2d at;
    Adesk::LongPtr marker;  // 0: nothing picked
  } cases[] = {
      {{25, 5}, 2},                                            // top of the arc
      {{25 + 5 * std::cos(1.0), 5 * std::sin(1.0) + 0.3}, 2},  // near the arc
      {{5, 0.2}, 1},                                           // on the polyline
      {{42, 2}, 3},                                            // inside the filled square
      {{51, 1}, 4},                                            // inside the text's box
      {{0, 20}, 0},                                            // empty
      {{25, -3}, 0},                                           // below the sector: outside it
  };
  for (const Case& c : cases) {
    const auto hits = kvgi::pickAt(record, c.at, 0.5);
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
    if (c.marker == 0) {
      EXPECT_TRUE(hits.empty());
      continue;
    }
    // An empty list must stop the test here, because front() on it is undefined.
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().marker, c.marker);
    EXPECT_EQ(hits.front().owner, entity);
  }
}

// The farther line is drawn first and two identical lines follow, so neither drawing order alone
// nor distance alone gives the expected 8, 9, 7.
TEST_F(RecorderTest, PicksNearestFirstAndTiesInDrawingOrder) {
  TestDrawable d(entity, [](AcGiWorldDraw* wd) {
    const AcGePoint3d far[2] = {{0, 1, 0}, {10, 1, 0}};
    const AcGePoint3d same[2] = {{0, 0, 0}, {10, 0, 0}};
    wd->subEntityTraits().setSelectionMarker(7);
    wd->geometry().polyline(2, far);
    wd->subEntityTraits().setSelectionMarker(8);
    wd->geometry().polyline(2, same);
    wd->subEntityTraits().setSelectionMarker(9);
    wd->geometry().polyline(2, same);
  });
  recorder.drawObject(&d);
  // From (5, 0.1) the two lines on y = 0 are 0.1 away and the line on y = 1 is 0.9 away. All are
  // inside the aperture of 2, so three hits are due, and the tie at 0.1 keeps marker 8 ahead of 9.
  const auto hits = kvgi::pickAt(record, AcGePoint2d(5, 0.1), 2.0);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].marker, 8);
  EXPECT_EQ(hits[1].marker, 9);
  EXPECT_EQ(hits[2].marker, 7);
  EXPECT_NEAR(hits[2].distance, 0.9, 1e-12);
}

TEST_F(RecorderTest, AppliesModelTransformsAndUndoesWhatAnObjectLeavesPushed) {
  TestDrawable d(entity, [](AcGiWorldDraw* wd) {
    AcGiWorldGeometry& g = wd->geometry();
    // The last transform pushed applies first. The point (1,0,0) is turned to (0,1,0) and then
    // moved to (100,1,0); the circle's centre (2,0,0) ends at (100,2,0). Composed the other way
    // round, the point would land on (0,101,0).
    g.pushModelTransform(AcGeMatrix3d::translation(AcGeVector3d(100, 0, 0)));
    g.pushModelTransform(AcGeMatrix3d::rotation(std::numbers::pi / 2, AcGeVector3d::kZAxis));
    const AcGePoint3d pts[2] = {{0, 0, 0}, {1, 0, 0}};
    g.polyline(2, pts);
    g.circle(AcGePoint3d(2, 0, 0), 1.0, AcGeVector3d::kZAxis);
    g.popModelTransform();
    AcGeMatrix3d m;
    g.getModelToWorldTransform(m);
    EXPECT_TRUE(m.isEqualTo(AcGeMatrix3d::translation(AcGeVector3d(100, 0, 0))));
    // The second push is left: the recorder drops it after the object.
  });
  recorder.drawObject(&d);
  ASSERT_EQ(record.primitives.size(), 2u);
  EXPECT_TRUE(record.primitives[0].points[1].isEqualTo(AcGePoint3d(100, 1, 0)));
  EXPECT_TRUE(record.primitives[1].center.isEqualTo(AcGePoint3d(100, 2, 0)));
  AcGeMatrix3d after;
  // Identity here shows that the translation the object left behind is gone, so it can't shift the
  // next object drawn.
  recorder.worldDraw().geometry().getModelToWorldTransform(after);
  EXPECT_TRUE(after.isEqualTo(AcGeMatrix3d()));
  // An object cannot pop what was pushed around it.
  recorder.pushTransform(AcGeMatrix3d::translation(AcGeVector3d(0, 50, 0)));
  // True is the answer for the refused pop; the drawing calls give the same value when a
  // regeneration is aborted. The transform is the recorder's own and is taken off with
  // popTransform.
  EXPECT_TRUE(recorder.worldDraw().geometry().popModelTransform());
  recorder.popTransform();
}

TEST_F(RecorderTest, MirroredArcsKeepTheirPoints) {
  // The arc from (1,0) counter-clockwise to (0,1), mirrored in the Y axis, runs from (-1,0)
  // to (0,1): its extents must follow the mirror.
  recorder.pushTransform(
      AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis)));
  // Without drawObject there is no drawable to supply an owner, so tests that draw straight into
  // the geometry name one first.
  recorder.setOwner(entity);
  // Mirroring reverses the sense of the arc. If only the start were mirrored and the sweep stayed
  // counter-clockwise about +Z, the arc would run from (-1,0) to (0,-1), and the y extents would
  // be -1..0 instead of 0..1.
  recorder.worldDraw().geometry().circularArc(AcGePoint3d::kOrigin, 1.0, AcGeVector3d::kZAxis,
                                              AcGeVector3d::kXAxis, std::numbers::pi / 2);
  recorder.popTransform();
  const kvgi::Extents3d e = kvgi::extentsOf(record.primitives.at(0));
  EXPECT_NEAR(e.min.x, -1, 1e-12);
  EXPECT_NEAR(e.max.x, 0, 1e-12);
  EXPECT_NEAR(e.min.y, 0, 1e-12);
  EXPECT_NEAR(e.max.y, 1, 1e-12);
}

// Two identities are kept for each primitive: the owner is the outermost object, which a pick
// should answer, and the drawable is the object whose code drew it.
TEST_F(RecorderTest, NestedDrawKeepsTheOwnerAndRestoresTraits) {
  TestDrawable inner(other, [](AcGiWorldDraw* wd) {
    wd->subEntityTraits().setColor(1);
    wd->subEntityTraits().setSelectionMarker(99);
    wd->geometry().circle(AcGePoint3d(0, 0, 0), 1.0, AcGeVector3d::kZAxis);
    wd->subEntityTraits().setColor(0);  // by block: the drawer's colour
    wd->geometry().circle(AcGePoint3d(0, 0, 0), 2.0, AcGeVector3d::kZAxis);
  });
  // The function captures inner by reference, which works because inner is declared first and
  // lives until the end of the test.
  TestDrawable outer(
      entity,
      [&](AcGiWorldDraw* wd) {
        wd->subEntityTraits().setColor(3);
        wd->subEntityTraits().setSelectionMarker(5);
        // The nested object starts under colour 3 and marker 5 and changes both. When it returns,
        // the polyline below must see 3 and 5 again, without the outer object setting them a
        // second time.
        wd->geometry().draw(&inner);
        const AcGePoint3d pts[2] = {{0, 0, 0}, {1, 0, 0}};
        wd->geometry().polyline(2, pts);
      },
      layer);
  recorder.drawObject(&outer);
  ASSERT_EQ(record.primitives.size(), 3u);
  EXPECT_EQ(record.primitives[0].owner, entity);
  EXPECT_EQ(record.primitives[0].drawable, other);
  EXPECT_EQ(record.primitives[0].marker, 99);
  EXPECT_EQ(record.primitives[0].traits.color.colorIndex(), 1);
  // Index 0 is resolved when the primitive is recorded: the circle carries the outer colour 3, not
  // 0.
  EXPECT_EQ(record.primitives[1].traits.color.colorIndex(), 3);
  EXPECT_EQ(record.primitives[2].traits.color.colorIndex(), 3);
  EXPECT_EQ(record.primitives[2].marker, 5);
  EXPECT_EQ(record.primitives[2].drawable, entity);
  EXPECT_EQ(record.primitives[2].ownerLayer, layer);
}

TEST_F(RecorderTest, BaseMarkerNumbersTheSegments) {
  recorder.setOwner(entity);
  const AcGePoint3d pts[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  // A base marker splits the polyline into one primitive per segment, numbered upwards from it.
  // Four points give three segments, 10 to 12, because the polyline is not closed.
  recorder.worldDraw().geometry().polyline(4, pts, nullptr, 10);
  ASSERT_EQ(record.primitives.size(), 3u);
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ(record.primitives[i].marker, static_cast<Adesk::LongPtr>(10 + i));
  // The point is the middle of the second segment, (1,0) to (1,1). The other two segments are 0.5
  // away, outside the aperture of 0.1, so only 11 can answer.
  EXPECT_EQ(kvgi::pickAt(record, AcGePoint2d(1, 0.5), 0.1).at(0).marker, 11);
}

// Three polylines are drawn: one with everything left to the block, one with explicit values
// inside the same insert, and one after the insert's traits are popped.
TEST_F(RecorderTest, BlockTraitsReplaceByBlockAndLayerZero) {
  // The fixture's stubs serve as entity and layers, so the linetypes need ids of their own.
  kvdb::ObjectStub ltStubs[2];
  const AcDbObjectId byBlock(&ltStubs[0]), dashed(&ltStubs[1]);
  recorder.setSpecialIds(layer2, AcDbObjectId::kNull, byBlock);  // layer2 plays layer "0"
  kvgi::Traits insert;
  insert.color.setColorIndex(6);
  insert.layer = layer;
  insert.linetype = dashed;
  insert.lineWeight = AcDb::kLnWt050;
  // From here to popInherited these are the values that by-block colour, linetype and line weight,
  // and the special layer, are replaced with.
  recorder.pushInherited(insert);
  recorder.setOwner(entity);
  AcGiSubEntityTraits& t = recorder.worldDraw().subEntityTraits();
  const AcGePoint3d pts[2] = {{0, 0, 0}, {1, 0, 0}};
  t.setColor(0);
  t.setLayer(layer2);
  t.setLineType(byBlock);
  t.setLineWeight(AcDb::kLnWtByBlock);
  recorder.worldDraw().geometry().polyline(2, pts);
  // Explicit values must pass through untouched, even though the insert's traits are still in
  // force.
  t.setColor(2);
  t.setLayer(other);
  t.setLineType(AcDbObjectId::kNull);
  t.setLineWeight(AcDb::kLnWt013);
  recorder.worldDraw().geometry().polyline(2, pts);
  recorder.popInherited();
  // Popping the inherited traits does not reset the traits set through t, so this polyline is
  // still on the layer set last.
  recorder.worldDraw().geometry().polyline(2, pts);
  ASSERT_EQ(record.primitives.size(), 3u);
  const kvgi::Traits& a = record.primitives[0].traits;
  EXPECT_EQ(a.color.colorIndex(), 6);
  EXPECT_EQ(a.layer, layer);
  EXPECT_EQ(a.linetype, dashed);
  EXPECT_EQ(a.lineWeight, AcDb::kLnWt050);
  const kvgi::Traits& b = record.primitives[1].traits;
  EXPECT_EQ(b.color.colorIndex(), 2);
  EXPECT_EQ(b.layer, other);
  EXPECT_EQ(b.lineWeight, AcDb::kLnWt013);
  EXPECT_EQ(record.primitives[2].traits.layer, other);
}

// False means that drawing may go on, even when the call had nothing it could record; true tells
// the caller to stop. Malformed input therefore must not answer true, or one bad call would end an
// object's whole drawing.
TEST_F(RecorderTest, DegenerateCallsRecordNothingAndAbortStops) {
  recorder.setOwner(entity);
  AcGiWorldGeometry& g = recorder.worldDraw().geometry();
  const AcGePoint3d p(1, 1, 0);
  EXPECT_FALSE(g.polyline(0, &p));
  EXPECT_FALSE(g.polyline(3, nullptr));
  EXPECT_FALSE(g.polygon(0, nullptr));
  EXPECT_FALSE(g.circle(p, -1.0, AcGeVector3d::kZAxis));
  // A zero normal defines no plane for the circle.
  EXPECT_FALSE(g.circle(p, 1.0, AcGeVector3d(0, 0, 0)));
  // The three points lie on one line, so no circle passes through them.
  EXPECT_FALSE(g.circle(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0), AcGePoint3d(2, 2, 0)));
  // Two equal points give the construction line no direction.
  EXPECT_FALSE(g.xline(p, p));
  // The text direction is parallel to its normal, which leaves no way to work out which way is up.
  EXPECT_FALSE(g.text(p, AcGeVector3d::kZAxis, AcGeVector3d::kZAxis, 1.0, 1.0, 0.0, L"x"));
  // A face list holds a vertex count followed by that many indices, hence a length of 4 for one
  // triangle. A bad face is dropped while the shell itself is still recorded.
  const Adesk::Int32 badFaces[] = {3, 0, 1, 7};  // vertex 7 does not exist
  EXPECT_FALSE(g.shell(1, &p, 4, badFaces));
  EXPECT_FALSE(g.pushClipBoundary(nullptr));
  // The null boundary was not accepted, so this pop has nothing of the test's to match; it must be
  // harmless and record nothing.
  g.popClipBoundary();
  ASSERT_EQ(record.primitives.size(), 1u);  // the shell, without its bad face
  EXPECT_TRUE(record.primitives[0].faces.empty());

  recorder.setRegenAbort(true);
  EXPECT_TRUE(recorder.worldDraw().regenAbort());
  // With the abort flag set, even a valid circle answers true and is not recorded, so the count
  // stays at 1.
  EXPECT_TRUE(g.circle(p, 1.0, AcGeVector3d::kZAxis));
  EXPECT_EQ(record.primitives.size(), 1u);
}

TEST_F(RecorderTest, ViewportDrawFollowsAnIncompleteWorldDraw) {
  ViewportDrawable d(entity);
  // Primitives from viewportDraw count in the answer and get the same owner as those of a world
  // drawing.
  EXPECT_EQ(recorder.drawObject(&d), 2u);
  EXPECT_EQ(record.primitives[0].marker, 6);
  EXPECT_EQ(record.primitives[1].kind, PrimitiveKind::kPolygon);
  EXPECT_EQ(record.primitives[1].owner, entity);
}

TEST_F(RecorderTest, ContextAnswersWhatTheRecorderIsSetTo) {
  // The pointer is not a real database. It serves only to be handed back and compared, so nothing
  // reached from this test may dereference it.
  AcDbDatabase* const fakeDatabase = reinterpret_cast<AcDbDatabase*>(&stubs[0]);
  recorder.setDatabase(fakeDatabase);
  recorder.setPlotGeneration(true);
  recorder.setRegenType(kAcGiForExplode);
  recorder.setDragging(true);
  recorder.setDeviation(0.25);
  recorder.setNumberOfIsolines(12);
  AcGiWorldDraw& wd = recorder.worldDraw();
  EXPECT_EQ(wd.context()->database(), fakeDatabase);
  EXPECT_TRUE(wd.context()->isPlotGeneration());
  // Plotting and PostScript output are separate answers: setting the first must not turn on the
  // second.
  EXPECT_FALSE(wd.context()->isPsOut());
  EXPECT_EQ(wd.regenType(), kAcGiForExplode);
  EXPECT_TRUE(wd.isDragging());
  EXPECT_DOUBLE_EQ(wd.deviation(kAcGiMaxDevForCircle, AcGePoint3d::kOrigin), 0.25);
  EXPECT_EQ(wd.numberOfIsolines(), 12u);
  // The viewport drawing has to answer from the same settings as the world drawing.
  EXPECT_EQ(recorder.viewportDraw().context()->database(), fakeDatabase);
  EXPECT_EQ(wd.rawGeometry(), static_cast<AcGiGeometry*>(&wd.geometry()));
  // The traits read back what was set.
  AcGiSubEntityTraits& t = wd.subEntityTraits();
  t.setColor(42);
  t.setLineTypeScale(2.5);
  t.setThickness(3.0);
  t.setColor(300);  // out of range: ignored
  // The rejected 300 must leave the earlier 42 in place, not clear it or clamp it.
  EXPECT_EQ(t.color(), 42);
  EXPECT_DOUBLE_EQ(t.lineTypeScale(), 2.5);
  EXPECT_DOUBLE_EQ(t.thickness(), 3.0);
  AcCmEntityColor rgb(10, 20, 30);
  t.setTrueColor(rgb);
  EXPECT_EQ(t.trueColor(), rgb);
}

TEST_F(RecorderTest, TextWithAStyleCarriesItsFormat) {
  recorder.setOwner(entity);
  AcGiTextStyle style;
  style.setTextSize(6.0);
  style.setXScale(0.8);
  style.setStyleName(L"STANDARD");
  // The length 2 cuts the string to "AB". With the normal along Z and the direction along Y, up is
  // Z x Y, which is -X.
  recorder.worldDraw().geometry().text(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis,
                                       AcGeVector3d::kYAxis, L"ABCD", 2, Adesk::kFalse, style);
  const kvgi::Primitive& t = record.primitives.at(0);
  EXPECT_EQ(t.text, L"AB");
  // The style's X scale arrives as the width factor. The extents below count each character as one
  // text height wide times this factor: 2 * 6 * 0.8 = 9.6.
  EXPECT_DOUBLE_EQ(t.textLook().widthFactor, 0.8);
  EXPECT_EQ(t.textLook().styleName, L"STANDARD");
  // Written up the Y axis: the box spans x -6..0 (up is -X) and y 0..2 * 6 * 0.8.
  const kvgi::Extents3d e = kvgi::extentsOf(t);
  EXPECT_NEAR(e.min.x, -6.0, 1e-12);
  EXPECT_NEAR(e.max.x, 0.0, 1e-12);
  EXPECT_NEAR(e.max.y, 9.6, 1e-12);
}

// A look holds how a text is set, not where it stands or what it says: A and B differ in position
// and content and still share one.
TEST_F(RecorderTest, TextsSetAlikeShareOneLookAndOthersKeepTheirOwn) {
  recorder.setOwner(entity);
  AcGiTextStyle style;
  style.setStyleName(L"STANDARD");
  auto& g = recorder.worldDraw().geometry();
  // A length of -1 takes the string up to its terminating null.
  g.text(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, L"A", -1, Adesk::kFalse,
         style);
  g.text(AcGePoint3d(0, 9, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, L"B", -1, Adesk::kFalse,
         style);
  // A direction off by less than any tolerance is still a look of its own.
  g.text(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(1, 1e-15, 0), L"C", -1,
         Adesk::kFalse, style);
  // The same style object is changed after three texts were recorded with it. Their looks must
  // keep the old name, so a look can't refer back to the caller's style.
  style.setStyleName(L"ROMANS");
  g.text(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, L"D", -1, Adesk::kFalse,
         style);
  ASSERT_EQ(record.primitives.size(), 4u);
  const auto& p = record.primitives;
  EXPECT_EQ(p[0].look, p[1].look);
  EXPECT_NE(p[1].look, p[2].look);
  // The comparison is exact on purpose. Matching looks with a tolerance would have given C the
  // direction of A and lost the 1e-15.
  EXPECT_EQ(p[2].textLook().direction.y, 1e-15);
  EXPECT_EQ(p[3].textLook().styleName, L"ROMANS");
  EXPECT_EQ(p[0].textLook().styleName, L"STANDARD");
  // A text made by hand, with no look, reads as the plain one.
  kvgi::Primitive bare;
  EXPECT_TRUE(bare.textLook().direction.isEqualTo(AcGeVector3d::kXAxis));
  EXPECT_EQ(bare.textLook().widthFactor, 1.0);
}

// A primitive's rarely used vectors hold no block while empty, and copy what they hold.
TEST(SparseVector, HoldsNothingUntilFilledAndCopiesWhatItHolds) {
  kvgi::SparseVector<double> v;
  EXPECT_TRUE(v.empty());
  EXPECT_EQ(v.data(), nullptr);
  EXPECT_EQ(v.begin(), v.end());
  // Resizing an empty vector to zero must not allocate, so data() remains null.
  v.resize(0);
  EXPECT_EQ(v.data(), nullptr);
  v = {1.0, 2.0};
  v.push_back(3.0);
  // The copy owns its own block: writing 9.0 into it must leave the 1.0 in v.
  kvgi::SparseVector<double> copy = v;
  copy[0] = 9.0;
  EXPECT_EQ(v, (std::vector<double>{1.0, 2.0, 3.0}));
  EXPECT_EQ(copy, (std::vector<double>{9.0, 2.0, 3.0}));
  EXPECT_FALSE(copy == v);
  // Assigning an empty vector has to release the block, not merely set the size to zero, or data()
  // would not go back to null.
  v = std::vector<double>{};
  EXPECT_EQ(v.data(), nullptr);
  EXPECT_EQ(v, kvgi::SparseVector<double>{});
  kvgi::SparseVector<double> moved = std::move(copy);
  EXPECT_EQ(moved.size(), 3u);
  EXPECT_DOUBLE_EQ(moved.back(), 3.0);
  moved.clear();
  EXPECT_TRUE(moved.empty());
}

// The record's list: a primitive keeps its address as thousands are added after it, and
// resizing, copying and clearing keep the primitives that stay.
TEST(PrimitiveList, KeepsAddressesAndContentsAcrossBlocks) {
  kvgi::PrimitiveList list;
  constexpr size_t kMany = 1000;
  std::vector<const kvgi::Primitive*> addresses;
  for (size_t i = 0; i < kMany; ++i) {
    kvgi::Primitive& p = list.emplace_back();
    p.marker = static_cast<Adesk::LongPtr>(i);
    // The lengths cycle through 0 to 39, mixing strings held in place with strings on the heap, so
    // that a shallow copy or a skipped constructor would show.
    p.text = std::wstring(i % 40, L'x');  // owns heap memory from 4 characters on
    addresses.push_back(&p);
  }
  ASSERT_EQ(list.size(), kMany);
  for (size_t i = 0; i < kMany; ++i) {
    ASSERT_EQ(&list[i], addresses[i]) << i;
    ASSERT_EQ(list[i].marker, static_cast<Adesk::LongPtr>(i));
  }
  size_t walked = 0;
  for (const kvgi::Primitive& p : list) EXPECT_EQ(p.marker, static_cast<Adesk::LongPtr>(walked++));
  EXPECT_EQ(walked, kMany);
  EXPECT_EQ(list.end() - list.begin(), static_cast<std::ptrdiff_t>(kMany));
  EXPECT_THROW(list.at(kMany), std::out_of_range);

  kvgi::PrimitiveList copy = list;
  // Shrinking destroys only the tail; the first 300 primitives stay at their addresses.
  list.resize(300);
  EXPECT_EQ(list.size(), 300u);
  EXPECT_EQ(&list.back(), addresses[299]);
  // The two new slots held primitives 300 and 301 before. They must come back freshly constructed:
  // the last one had marker 301 and 21 characters of text, and now has marker 0 and none.
  list.resize(302);
  EXPECT_EQ(list.back().marker, 0);
  EXPECT_TRUE(list.back().text.empty());
  // Resizing the original must not touch the copy. Its last primitive, number 999, still has 999 %
  // 40 = 39 characters.
  ASSERT_EQ(copy.size(), kMany);
  EXPECT_EQ(copy[kMany - 1].text, std::wstring((kMany - 1) % 40, L'x'));

  // The target still holds 302 primitives when it is assigned to, and they must give way to the
  // thousand from the copy.
  list = std::move(copy);
  EXPECT_EQ(list.size(), kMany);
  list.clear();
  EXPECT_TRUE(list.empty());
  // A cleared list must still accept new primitives.
  list.push_back(kvgi::Primitive{});
  EXPECT_EQ(list.size(), 1u);
}

TEST_F(RecorderTest, DeclaredExtentsReplaceDrawnOnes) {
  TestDrawable d(entity, [](AcGiWorldDraw* wd) {
    const AcGePoint3d pts[2] = {{0, 0, 0}, {1, 1, 0}};
    wd->geometry().polyline(2, pts);
    AcGePoint3d box[2] = {{-5, -5, 0}, {5, 5, 0}};
    // The box is declared after the polyline is drawn and still replaces its extents: the minimum
    // becomes (-5,-5) where the points alone would give (0,0).
    wd->geometry().setExtents(box);
  });
  TestDrawable plain(other, [](AcGiWorldDraw* wd) {
    wd->geometry().circle(AcGePoint3d(20, 0, 0), 2.0, AcGeVector3d::kZAxis);
  });
  recorder.drawObject(&d);
  recorder.drawObject(&plain);
  // Extents can be asked for one owner or for the whole record. A declared box affects its own
  // object only, so the circle still measures 18..22 by -2..2.
  const kvgi::Extents3d e = kvgi::extentsOf(record, entity);
  EXPECT_TRUE(e.min.isEqualTo(AcGePoint3d(-5, -5, 0)));
  const kvgi::Extents3d c = kvgi::extentsOf(record, other);
  EXPECT_TRUE(c.min.isEqualTo(AcGePoint3d(18, -2, 0)));
  EXPECT_TRUE(c.max.isEqualTo(AcGePoint3d(22, 2, 0)));
  const kvgi::Extents3d all = kvgi::extentsOf(record);
  EXPECT_TRUE(all.min.isEqualTo(AcGePoint3d(-5, -5, 0)));
  // The union takes x = 22 from the circle and y = 5 from the declared box, so both objects have
  // to contribute.
  EXPECT_TRUE(all.max.isEqualTo(AcGePoint3d(22, 5, 0)));
}

}  // namespace

namespace {

// The primitives given as sets, dots, elliptical arcs and images, and the position and scale
// transforms, become the recorder's plain primitives in world space.
TEST_F(RecorderTest, SetsDotsEllipsesAndPositionTransforms) {
  TestDrawable d(entity, [](AcGiWorldDraw* wd) {
    AcGiWorldGeometry& g = wd->geometry();
    const AcGePoint3d pts[5] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {5, 5, 0}, {6, 5, 0}};
    // The second polyline starts at the fourth point, so it is the segment from (5,5) to (6,5).
    const AcGiPolyline lines[2] = {AcGiPolyline(2, pts), AcGiPolyline(2, pts + 3)};
    g.polyPolyline(2, lines);
    // The polygons take their points one after the other from a single array: the first three,
    // then the remaining two. The sizes must add up to no more than the array holds.
    const Adesk::UInt32 sizes[2] = {3, 2};
    g.polyPolygon(2, sizes, pts);
    // The dots stand at x = 0, 2 and 4, and each becomes a polyline of its own.
    g.rowOfDots(3, AcGePoint3d(0, 0, 0), AcGeVector3d(2, 0, 0));
    g.ellipticalArc(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 4, 2, 0, std::numbers::pi, 0);
    // The call both pushes the transform and returns it. It goes on the same stack as the model
    // transforms, so popModelTransform takes it off again.
    const AcGeMatrix3d moved = g.pushPositionTransform(kAcGiWorldPosition, AcGePoint3d(10, 0, 0));
    EXPECT_TRUE((moved * AcGePoint3d(0, 0, 0)).isEqualTo(AcGePoint3d(10, 0, 0)));
    const AcGePoint3d both[2] = {{0, 0, 0}, {1, 0, 0}};
    // The pushed position applies here as well: the end at (1,0,0) is recorded at (11,0,0).
    g.worldLine(both);
    g.popModelTransform();
    g.polypoint(2, both);
    EXPECT_FALSE(wd->secondaryCall());
    EXPECT_FALSE(wd->context()->isNesting());
  });
  recorder.drawObject(&d);
  std::vector<PrimitiveKind> kinds;
  for (const auto& p : record.primitives) kinds.push_back(p.kind);
  // In order these are two polylines, two polygons, three dots, the half ellipse, the moved line
  // and two points, eleven in all. The indices used below depend on this order.
  EXPECT_EQ(kinds, (std::vector<PrimitiveKind>{
                       PrimitiveKind::kPolyline, PrimitiveKind::kPolyline, PrimitiveKind::kPolygon,
                       PrimitiveKind::kPolygon, PrimitiveKind::kPolyline, PrimitiveKind::kPolyline,
                       PrimitiveKind::kPolyline, PrimitiveKind::kPolyline, PrimitiveKind::kPolyline,
                       PrimitiveKind::kPolyline, PrimitiveKind::kPolyline}));
  EXPECT_EQ(record.primitives[3].points.size(), 2u);  // the second polygon
  EXPECT_TRUE(record.primitives[5].points[0].isEqualTo(AcGePoint3d(2, 0, 0)));  // a dot
  const auto& half = record.primitives[7].points;  // half an ellipse, 4 by 2
  EXPECT_TRUE(half.front().isEqualTo(AcGePoint3d(4, 0, 0)));
  EXPECT_TRUE(half.back().isEqualTo(AcGePoint3d(-4, 0, 0)));
  // The middle sample must fall at the quarter turn, where y is the minor radius 2. That needs an
  // even number of steps along the half ellipse; with an odd number the top would lie between two
  // samples.
  EXPECT_NEAR(half[half.size() / 2].y, 2.0, 1e-9);
  EXPECT_TRUE(record.primitives[8].points[1].isEqualTo(AcGePoint3d(11, 0, 0)));  // moved
  EXPECT_TRUE(record.primitives[10].points[0].isEqualTo(AcGePoint3d(1, 0, 0)));  // not moved
}

}  // namespace

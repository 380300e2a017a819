// Stretching members placed in a drawing through the stretch points a window catches, as the
// host's stretch command does: what moves for each kind of selection.
#include "EditingTestSupport.h"

namespace {

// Bounds are given low then high on both axes; a box with the two swapped would catch nothing.
struct Box {
  double x0, y0, x1, y1;
};

// The member's stretch points inside the box.
AcDbIntArray caughtBy(KvObject* m, const Box& b) {
  // The result holds positions in the list from getStretchPoints, which is what
  // moveStretchPointsAt takes, so it must be gathered from the same member before anything changes
  // its vectors.
  AcGePoint3dArray points;
  m->getStretchPoints(points);
  AcDbIntArray caught;
  for (int i = 0; i < points.length(); ++i) {
    const AcGePoint3d& p = points[i];
    // Edges of the box count as inside and Z is not looked at. Where two vectors meet, each has
    // its own point there, and both positions are caught.
    if (p.x >= b.x0 && p.x <= b.x1 && p.y >= b.y0 && p.y <= b.y1) caught.append(i);
  }
  return caught;
}

}  // namespace

class StretchTest : public EditingTest {};

TEST_F(StretchTest, StretchPointsAreTheVisibleOutlineTheAxesTheHoleCentresAndTheLimits) {
  const AcDbObjectId id = modified(KvObject::Superior);
  with(id, [&](KvTestRect* m) {
    AcGePoint3dArray points;
    AcDbIntArray vectors;
    ASSERT_EQ(m->getStretchPoints(points, vectors, 1), Acad::eOk);
    // Six outline edges, the bar axis, the axis and the mitre (holes left out), then the hole
    // centre and the two limits.
    ASSERT_EQ(points.length(), 2 * 9 + 1 + 2);
    // Nine vectors with two ends each fill positions 0 to 17, so 18 is the hole centre. The
    // parallel array names the vector a point came from, here index 6.
    EXPECT_EQ(vectors[18], 6);
    expectPoint(points[18], 500, 20);
    // The two limits belong to no vector and carry -1, so an entry has to be tested before it is
    // passed to GetVector.
    EXPECT_EQ(vectors[19], -1);
    EXPECT_EQ(vectors[20], -1);
    expectPoint(points[19], 0, 0, 0, 1e-9);
    expectPoint(points[20], 1000, 0, 0, 1e-9);
    AcGePoint3dArray without;
    ASSERT_EQ(m->getStretchPointsSemEixo(without), Acad::eOk);
    // Of the 21 points above, the two axis ends, the hole centre and the two limits are gone,
    // which leaves 16.
    EXPECT_EQ(without.length(), 2 * 8);  // the edges, the bar axis and the mitre
    // Positions in the input against the vector indices themselves.
    AcDbIntArray in, positions, indices;
    // Vector 10 is the axis and stands first in the input, so the first filter answers position 0.
    // Vector 11 comes from the mitre, and the second filter answers 11 itself, not its position 3.
    // Both return the number of matches.
    for (int i : {10, 6, 9, 11}) in.append(i);
    EXPECT_EQ(m->filterVertexesIndex(in, positions, kKvAxisLine), 1);
    EXPECT_EQ(positions[0], 0);
    EXPECT_EQ(m->filterVertexesIndexEx(in, indices, kKvFromCutPlane), 1);
    EXPECT_EQ(indices[0], 11);
  });
  const AcDbObjectId section =
      place(KvObject::Secao, AcGePoint3d(0, 0, 0), 1000, KvObject::ObjetoVista);
  with(section, [&](KvTestRect* m) {
    AcGePoint3dArray without;
    m->getStretchPointsSemEixo(without);
    EXPECT_TRUE(without.isEmpty());
    // The new view shows in the vectors after Gera_KvVector. The array was found empty just
    // before, so the eight points all come from the second call.
    m->setVista(KvObject::SecaoVerso);
    m->Gera_KvVector();
    m->getStretchPointsSemEixo(without);
    EXPECT_EQ(without.length(), 8);
  });
}

TEST_F(StretchTest, ASectionViewMovesWholeInItsPlane) {
  const AcDbObjectId id = place(KvObject::Secao, AcGePoint3d(0, 0, 0), 1000, KvObject::ObjetoVista);
  with(id, [&](KvTestRect* m) {
    // A single caught point, whichever end it belongs to in the list, is enough to carry the whole
    // section along.
    AcDbIntArray one;
    one.append(0);
    ASSERT_EQ(m->moveStretchPointsAt(one, AcGeVector3d(10, 20, 30)), Acad::eOk);
    expectPoint(m->startPoint(), 10, 20);
    KvVector v;
    ASSERT_TRUE(m->GetVector(0, v));
    // Vector 0 now starts at -50 + 10 and -5 + 20, so the drawn outline has followed the start
    // point without a call to Gera_KvVector here.
    expectPoint(v.startPoint(), -40, 15);
  });
}

// The modified plate from above (view 1), or from below (view 2, inverted), from 0 to 1000:
// hole at 500, mitre through the axis end, cope on top of the start.
TEST_F(StretchTest, OneEndStretchedCarriesWhatWasCaughtAndLeavesTheRestInTheDrawing) {
  // Each row moves one end and lists where everything must stand afterwards. Before the move the
  // axis and the bar run from 0 to 1000, the hole is at 500, the mitre's side at 1100 and the cope
  // at -100, so any other number in a row marks something that was carried.
  const struct {
    const char* what;
    KvObject::KvVistas view;
    Box window;
    AcGeVector3d offset;
    // The axis and the bar are listed apart because they can separate: the first row catches only
    // the lower corner of the start, so the bar begins at -100 while the axis stays at 0. Its
    // offsets of 30 and 7 across the bar are dropped.
    double a0, a1, b0, b1;     // axis and bar ends along X, all at y = 0
    // A modifier moves when the window holds its own points. Widening the start window from 10 to
    // 210 takes the cope from -100 to -200, and starting the end window at 450 instead of 940
    // takes the hole from 500 to 600.
    double hole, plane, cope;  // drawing x of the hole centre, the mitre's side, the cope
  } cases[] = {
      {"start cut edge alone: along the bar only",
       KvObject::Superior,
       {-10, -60, 10, -40},
       {-100, 30, 7},
       0,
       1000,
       -100,
       1000,
       500,
       1100,
       -100},
      {"start with the axis",
       KvObject::Superior,
       {-10, -60, 10, 60},
       {-100, 0, 0},
       -100,
       1000,
       -100,
       1000,
       500,
       1100,
       -100},
      {"start with the whole cope",
       KvObject::Superior,
       {-10, -60, 210, 60},
       {-100, 0, 0},
       -100,
       1000,
       -100,
       1000,
       500,
       1100,
       -200},
      {"end with the mitre",
       KvObject::Superior,
       {940, -60, 1010, 60},
       {100, 0, 0},
       0,
       1100,
       0,
       1100,
       500,
       1200,
       -100},
      {"end with the mitre and the hole",
       KvObject::Superior,
       {450, -60, 1010, 60},
       {100, 0, 0},
       0,
       1100,
       0,
       1100,
       600,
       1200,
       -100},
      {"inverted: the drawn start is the stored end",
       KvObject::Inferior,
       {-10, -60, 10, 60},
       {-100, 0, 0},
       -100,
       1000,
       -100,
       1000,
       500,
       1100,
       -100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const AcDbObjectId id = modified(c.view);
    with(id, [&](KvTestRect* m) {
      // The window is applied to the points as they were before the move, since the argument is
      // built first.
      ASSERT_EQ(m->moveStretchPointsAt(caughtBy(m, c.window), c.offset), Acad::eOk);
      const Axes x = axesOf(m);
      expectPoint(x.a0, c.a0, 0, 0, 1e-9);
      expectPoint(x.a1, c.a1, 0, 0, 1e-9);
      expectPoint(x.b0, c.b0, 0, 0, 1e-9);
      expectPoint(x.b1, c.b1, 0, 0, 1e-9);
      // The length follows the bar and not the axis: in the first row it becomes 1100 although the
      // axis still measures 1000.
      EXPECT_NEAR(m->getComprimento(), c.b1 - c.b0, 1e-9);
      const Shown s = shownModifiers(m);
      // These counts show that the stretch neither dropped nor doubled a modifier, and they stop
      // the test before an empty list is indexed below.
      ASSERT_EQ(s.holes.size(), 1u);
      ASSERT_EQ(s.planes.size(), 1u);
      ASSERT_EQ(s.cutOuts.size(), 1u);
      expectPoint(s.holes[0], c.hole, 20, 0, 1e-9);
      expectPoint(s.planes[0], c.plane, 0, 0, 1e-9);
      expectPoint(s.cutOuts[0], c.cope, 20, 0, 1e-9);
      // Several windows also hold a limit's point on the axis. Caught together with an end it must
      // not shift the limit, so the full new length stays visible.
      EXPECT_EQ(m->visualRepStart(), 0.0);
      EXPECT_EQ(m->visualRepEnd(), 1.0);
    });
  }
}

TEST_F(StretchTest, BothProfileEndsWithoutTheAxisKeepTheAxisAndAllFourMoveEverythingOnce) {
  const AcDbObjectId plain =
      place(KvObject::Superior, AcGePoint3d(0, 0, 0), 1000, KvObject::ObjetoVista);
  with(plain, [&](KvTestRect* m) {
    // The window holds the upper corners of both ends and misses the axis at y = 0. With both ends
    // caught the sideways offset is kept, unlike the stretch of one end, which drops it.
    ASSERT_EQ(m->moveStretchPointsAt(caughtBy(m, {-10, 40, 1010, 60}), AcGeVector3d(0, 30, 0)),
              Acad::eOk);
    const Axes x = axesOf(m);
    expectPoint(x.a0, 0, 0, 0, 1e-9);
    expectPoint(x.a1, 1000, 0, 0, 1e-9);
    expectPoint(x.b0, 0, 30, 0, 1e-9);
    expectPoint(x.b1, 1000, 30, 0, 1e-9);
    // The upper edge was at 50 and moved by 30.
    EXPECT_NEAR(m->GetMaxY(KvObject::VistaIndefinida), 80, 1e-9);
  });
  const AcDbObjectId id = modified(KvObject::Superior);
  with(id, [&](KvTestRect* m) {
    // Everything is caught here, modifiers included. The hole must go from y = 20 to 30; moved
    // once by itself and again with the member, it would end at 40.
    ASSERT_EQ(m->moveStretchPointsAt(caughtBy(m, {-200, -60, 1200, 60}), AcGeVector3d(0, 10, 0)),
              Acad::eOk);
    const Axes x = axesOf(m);
    expectPoint(x.a0, 0, 10, 0, 1e-9);
    expectPoint(x.b1, 1000, 10, 0, 1e-9);
    const Shown s = shownModifiers(m);
    ASSERT_EQ(s.holes.size(), 1u);
    ASSERT_EQ(s.planes.size(), 1u);
    ASSERT_EQ(s.cutOuts.size(), 1u);
    expectPoint(s.holes[0], 500, 30, 0, 1e-9);
    expectPoint(s.planes[0], 1100, 10, 0, 1e-9);
    expectPoint(s.cutOuts[0], -100, 30, 0, 1e-9);
  });
}

TEST_F(StretchTest, WithoutAnOutlineEdgeOnlyTheAxisMoves) {
  const AcDbObjectId id =
      place(KvObject::Superior, AcGePoint3d(0, 0, 0), 1000, KvObject::ObjetoVista);
  with(id, [&](KvTestRect* m) {
    KvObjectArray<KvVector>* list = m->list(KvObject::VistaIndefinida);
    // The flag is cleared in the member's own list, so the bar has no outline edge left to offer
    // as a stretch end, and getBarraStretchPointsIndexes answers eNotApplicable.
    for (int i = 0; i < list->length(); ++i)
      if ((*list)[i].vectorFlag() == kKvOutlineEdge) (*list)[i].setVectorFlag(kKvDefaultFlag);
    AcDbIntArray start, end;
    EXPECT_EQ(m->getBarraStretchPointsIndexes(start, end), Acad::eNotApplicable);
    AcGePoint3dArray points;
    AcDbIntArray vectors;
    m->getStretchPoints(points, vectors, 1);
    // The axis start alone (the bar's start lies on it too, but is no outline edge).
    AcDbIntArray axisStart;
    KvVector v;
    // The test for a non-negative index comes first because the limits carry -1. The type test
    // then tells the axis from the bar axis, which starts at the same place.
    for (int i = 0; i < points.length(); ++i)
      if (vectors[i] >= 0 && m->GetVector(vectors[i], v) && v.type() == kKvAxisLine &&
          points[i].isEqualTo(AcGePoint3d(0, 0, 0)))
        axisStart.append(i);
    ASSERT_EQ(axisStart.length(), 1);
    ASSERT_EQ(m->moveStretchPointsAt(axisStart, AcGeVector3d(-100, 0, 0)), Acad::eOk);
    const Axes x = axesOf(m);
    expectPoint(x.a0, -100, 0, 0, 1e-9);
    expectPoint(x.b0, 0, 0, 0, 1e-9);
    // The bar was not touched, so its length stays although the axis is now 1100 long.
    EXPECT_NEAR(m->getComprimento(), 1000, 1e-9);
  });
}

TEST_F(StretchTest, APlaneLeftOffEveryCutEdgeIsDropped) {
  const AcDbObjectId id = modified(KvObject::Superior);
  with(id, [&](KvTestRect* m) {
    ASSERT_EQ(m->numCortes(), 1);
    // Only the end's upper corner is caught, so the bar shrinks to 800 and the 5 across it is
    // dropped. The axis end stays at 1000, and the mitre through it no longer meets the end of the
    // bar.
    ASSERT_EQ(m->moveStretchPointsAt(caughtBy(m, {990, 40, 1010, 60}), AcGeVector3d(-200, 5, 0)),
              Acad::eOk);
    EXPECT_EQ(m->numCortes(), 0);
    const Axes x = axesOf(m);
    expectPoint(x.b1, 800, 0, 0, 1e-9);
    expectPoint(x.a1, 1000, 0, 0, 1e-9);
    EXPECT_NEAR(m->getComprimento(), 800, 1e-9);
  });
}

TEST_F(StretchTest, LinkedCopiesFollowAStretchedStart) {
  const AcDbObjectId o = modified(KvObject::Superior, AcGePoint3d(0, 0, 0), KvObject::ObjetoPai);
  AcDbObjectId c = place(KvObject::Superior, AcGePoint3d(0, 500, 0), 1000, KvObject::ObjetoVista);
  with(o, [&](KvTestRect* m) { ASSERT_EQ(m->LinkObj(c), Acad::eOk); });
  with(o, [&](KvTestRect* m) {
    // The stretch is made on the source alone; what the copy shows below has reached it through
    // the link.
    ASSERT_EQ(m->moveStretchPointsAt(caughtBy(m, {-10, -60, 10, 60}), AcGeVector3d(-100, 0, 0)),
              Acad::eOk);
  });
  with(c, [&](KvTestRect* m) {
    const Axes x = axesOf(m);
    expectPoint(x.a0, -100, 500, 0, 1e-9);
    expectPoint(x.b0, -100, 500, 0, 1e-9);
    EXPECT_NEAR(m->getComprimento(), 1100, 1e-9);
    // The hole stands 20 above the copy's own axis at y = 500, as it does above the source's axis
    // at 0.
    expectPoint(shownModifiers(m).holes[0], 500, 520, 0, 1e-9);
  });
}

// The start limit's point caught alone moves the limit along the member by the part of the
// offset along it, toward the end or back; the end limit stays.
TEST_F(StretchTest, ACaughtLimitPointMovesThatLimitAlongTheMember) {
  const struct {
    double dx, dy;
    // Limits are fractions of the length: 0.2 + 100 / 1000 gives 0.3, and 0.2 - 100 / 1000 gives
    // 0.1 with the 40 across the member ignored.
    double start;
  } cases[] = {{100, 0, 0.3}, {-100, 40, 0.1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dx);
    const AcDbObjectId id =
        place(KvObject::Superior, AcGePoint3d(0, 0, 0), 1000, KvObject::ObjetoVista);
    with(id, [&](KvTestRect* m) {
      // The limits are set first and the vectors rebuilt after, which puts the start limit's point
      // at 0.2 * 1000 = 200, in the middle of the window below.
      m->setVisualRep(0.2, 0.8, 1.0);
      m->Gera_KvVector();
      ASSERT_EQ(
          m->moveStretchPointsAt(caughtBy(m, {190, -10, 210, 10}), AcGeVector3d(c.dx, c.dy, 0)),
          Acad::eOk);
      EXPECT_NEAR(m->visualRepStart(), c.start, 1e-9);
      EXPECT_NEAR(m->visualRepEnd(), 0.8, 1e-9);
      const Axes x = axesOf(m);
      // Moving a limit changes how much of the member is shown, while the bar itself still runs
      // from 0 to 1000.
      expectPoint(x.b0, 0, 0, 0, 1e-9);
      expectPoint(x.b1, 1000, 0, 0, 1e-9);
    });
  }
}

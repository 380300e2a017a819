/*
 * Checks what a member computes from its outline and its generated vectors: section limits,
 * corners, line crossings, extents, and the two axes with the offsets applied to them. Most tests
 * build a 100 x 10 bar through sideBar, which fills the outline, sets the placement and
 * regenerates the view, and then query or move the result. Tests on loops or limits set the
 * outline or the vectors by hand instead. Refused operations are checked for their status and for
 * leaving outputs as they were, so many outputs start from recognisable values.
 */
#include <cmath>

#include "GenerateTestSupport.h"

namespace {

AcGeVector3d axisVec(double x, double y, double z = 0) { return AcGeVector3d(x, y, z); }

// A 100 x 10 bar in a side view along angle, regenerated from its section.
void sideBar(GenMember& m, double angle, double len = 1000,
             KvObject::KvVistas view = KvObject::Superior) {
  // The outline has to exist before Gera_KvVector runs: with an empty outline the regeneration
  // leaves the vertex list as it was, and the tests would have no edges or axes to query.
  m.buildGeratriz();
  m.place(view, AcGePoint3d::kOrigin, angle, len);
  m.Gera_KvVector();
}

// ---- outline summaries ---------------------------------------------------------------------

TEST_F(GenerateTest, SectionLimitsAreRelativeToItsOrigin) {
  GenMember m;
  m.setOutline({{axisVec(0, 0), 0},
                {axisVec(100, 0), 0},
                {axisVec(100, 50), 0},
                {axisVec(0, 50), 0},
                {axisVec(0, 0), 0},
                {axisVec(0, 0), 5000}});
  // None of the expected limits is -1, so an output that was not written shows up as a failure.
  double x0 = -1, x1 = -1, y1 = -1, y0 = -1;
  EXPECT_EQ(m.LimitsGeratriz(x0, x1, y1, y0), 1);
  EXPECT_EQ(x0, 0.0);
  EXPECT_EQ(x1, 100.0);
  EXPECT_EQ(y1, 50.0);
  EXPECT_EQ(y0, 0.0);
}

TEST_F(GenerateTest, PointsOrderedAlongADirection) {
  GenMember m;
  struct Case {
    AcGeVector3d dir;
    std::vector<double> want;
  };
  // Along (1, 0) the points come out by falling projection: 5, 3, -1, -4. A zero direction orders
  // them by distance from the reference point instead, nearest first: -1, 3, -4, 5.
  for (const Case& c : {Case{axisVec(1, 0), {5, 3, -1, -4}}, Case{axisVec(0, 0), {-1, 3, -4, 5}}}) {
    AcArray<AcGeVector3d> pts;
    for (double x : {3.0, -1.0, 5.0, -4.0}) pts.append(axisVec(x, 0));
    m.AlinhaArray(pts, axisVec(0, 0), c.dir);
    ASSERT_EQ(pts.length(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pts[i].x, c.want[static_cast<size_t>(i)]) << i;
  }
}

TEST_F(GenerateTest, CornersOfStraightAndTurnedMembers) {
  GenMember straight;
  sideBar(straight, 0);
  AcGePoint3d c[4], d[4];
  straight.GetCorners(c[0], c[1], c[2], c[3]);
  straight.GetCornersOf(d[0], d[1], d[2], d[3]);
  // Both calls give the corners as start left, start right, end left, end right, seen along the
  // bar; half the width of 100 puts them at Y 50 and -50.
  const double want[4][2] = {{0, 50}, {0, -50}, {1000, 50}, {1000, -50}};
  for (int i = 0; i < 4; ++i) {
    expectPoint(c[i], want[i][0], want[i][1], 0, 1e-6);
    expectPoint(d[i], want[i][0], want[i][1], 0, 1e-6);
  }
  // At 30 degrees each corner is the one on its own side of the box.
  GenMember turned;
  sideBar(turned, kTestPi / 6);
  turned.GetCornersOf(d[0], d[1], d[2], d[3]);
  // u runs along the bar and n is its left normal, about (-0.5, 0.87). The start corners are then
  // about (-25, 43.3) and (25, -43.3), and the end corners are the same offsets from 1000 * u.
  const AcGeVector3d u(std::cos(kTestPi / 6), std::sin(kTestPi / 6), 0), n(-u.y, u.x, 0);
  expectPoint(d[0], (50 * n).x, (50 * n).y, 0, 1e-6);                        // left
  expectPoint(d[1], (-50 * n).x, (-50 * n).y, 0, 1e-6);                      // bottom
  expectPoint(d[2], (1000 * u + 50 * n).x, (1000 * u + 50 * n).y, 0, 1e-6);  // top
  expectPoint(d[3], (1000 * u - 50 * n).x, (1000 * u - 50 * n).y, 0, 1e-6);  // right
  // Without a visible straight edge the outputs are left alone.
  GenMember empty;
  // The four points start equal, and (7, 7, 7) is no corner of a member, so a write to the checked
  // one would show.
  AcGePoint3d keep(7, 7, 7), k2 = keep, k3 = keep, k4 = keep;
  empty.GetCornersOf(keep, k2, k3, k4);
  expectPoint(keep, 7, 7, 7);
}

TEST_F(GenerateTest, OutlineAsOneChain) {
  GenMember m;
  sideBar(m, 0, 200);
  AcArray<AcGePoint3d> chain;
  m.AlinhaVertexes(chain);
  // Four edges chained end to start give five points, since the first is repeated to close the
  // chain.
  ASSERT_EQ(chain.length(), 5);
  EXPECT_TRUE(chain[0].isEqualTo(chain[4]));
}

TEST_F(GenerateTest, LineCrossingsOfOutlines) {
  GenMember m;
  KvGeratriz rect = outlineOf({{axisVec(0, 0), 0},
                               {axisVec(10, 0), 0},
                               {axisVec(10, 10), 0},
                               {axisVec(0, 10), 0},
                               {axisVec(0, 0), 0},
                               {axisVec(0, 0), 5000}});
  AcGeLine2d vertical(AcGePoint2d(5, -100), AcGePoint2d(5, 100));
  AcArray<AcGeVector3d> hits;
  // The line x = 5 meets the bottom and top sides only; the two sides parallel to it add no hit.
  KvObject::InterceptaLinhas(vertical, hits, &rect);
  EXPECT_EQ(hits.length(), 2);
  // A tube as two loops: the outer loop ends on its marker and still counts as closed.
  KvGeratriz tube = outlineOf({{axisVec(-10, -10), 0},
                               {axisVec(10, -10), 0},
                               {axisVec(10, 10), 0},
                               {axisVec(-10, 10), 0},
                               {axisVec(-10, -10), 6000},
                               {axisVec(-8, -8), 0},
                               {axisVec(8, -8), 0},
                               {axisVec(8, 8), 0},
                               {axisVec(-8, 8), 0},
                               {axisVec(-8, -8), 0},
                               {axisVec(0, 0), 5000}});
  // Emptying the array makes the next count stand for the tube alone, without the two hits of the
  // rectangle.
  hits.setLogicalLength(0);
  AcGeLine2d throughBoth(AcGePoint2d(0, -100), AcGePoint2d(0, 100));
  KvObject::InterceptaLinhas(throughBoth, hits, &tube);
  // The line x = 0 meets the outer loop at Y -10 and 10 and the inner loop at -8 and 8. The order
  // of the hits is not fixed here, so the highest is searched for.
  ASSERT_EQ(hits.length(), 4);
  double top = hits[0].y;
  for (int i = 1; i < 4; ++i) top = std::max(top, hits[i].y);
  EXPECT_NEAR(top, 10, 1e-9);
  hits.setLogicalLength(0);
  // A null outline is accepted and adds no hits.
  KvObject::InterceptaLinhas(throughBoth, hits, nullptr);
  EXPECT_EQ(hits.length(), 0);
}

TEST_F(GenerateTest, LimitsOfRoundOutlinesIncludeTheirArcs) {
  GenMember m;
  m.place(KvObject::Secao, AcGePoint3d::kOrigin, 0, 100);
  EXPECT_EQ(m.GetMinX(KvObject::VistaIndefinida), 0.0);  // empty view
  // A round bar: two half circles of radius 10 about (100, 0), and a tube's inner circle.
  m.AddVertex(
      KvVector(AcGePoint3d(110, 0, 0), AcGePoint3d(100, 10, 0), AcGePoint3d(90, 0, 0), kKvArc));
  // The arcs' end points all lie at Y 0, so the limits -10 and 10 can only come from the curve
  // between them. The circle of radius 6 spans X 94 to 106 and must not change the result.
  m.AddVertex(
      KvVector(AcGePoint3d(90, 0, 0), AcGePoint3d(100, -10, 0), AcGePoint3d(110, 0, 0), kKvArc));
  m.AddVertex(KvVector(AcGePoint3d(100, 0, 0), 6.0));
  EXPECT_NEAR(m.GetMinX(KvObject::VistaIndefinida), 90, 1e-9);
  EXPECT_NEAR(m.GetMaxX(KvObject::VistaIndefinida), 110, 1e-9);
  EXPECT_NEAR(m.GetMinY(KvObject::VistaIndefinida), -10, 1e-9);
  EXPECT_NEAR(m.GetMaxY(KvObject::VistaIndefinida), 10, 1e-9);
  // Straight edges, when there are any, are what counts.
  GenMember bar;
  sideBar(bar, 0, 300);
  EXPECT_NEAR(bar.GetMaxX(KvObject::VistaIndefinida), 300, 1e-9);
  EXPECT_NEAR(bar.GetMinY(KvObject::VistaIndefinida), -50, 1e-9);
}

TEST_F(GenerateTest, AnIsolatedMemberInterceptsOnlyItself) {
  // The member is created on the heap because a database takes ownership of the entities appended
  // to it; the test goes on with the id and must not delete the pointer.
  GenMember* m = new GenMember;
  sideBar(*m, 0, 300);
  const AcDbObjectId id = append(m);
  KvObject* open = nullptr;
  ASSERT_EQ(acdbOpenObject(open, id, AcDb::kForRead), Acad::eOk);
  AcArray<AcDbObjectId> ids;
  EXPECT_EQ(open->GetInterceptedObjects(ids), 1);
  // An object opened through its id has to be closed again, or later opens for write would be
  // refused.
  open->close();
  ASSERT_EQ(ids.length(), 1);
  EXPECT_EQ(ids[0], id);
}

// ---- the two axes ----------------------------------------------------------------------------

TEST_F(GenerateTest, WithoutABarAxisNothingMoves) {
  GenMember m;
  // No regeneration follows, so the view has no vectors and therefore no bar axis to measure or
  // move.
  m.place(KvObject::Superior, AcGePoint3d::kOrigin, 0, 100);
  EXPECT_TRUE(m.direction().isZeroLength());
  EXPECT_EQ(m.offsetEixoBarraStart(10, 0), Acad::eNotApplicable);
  EXPECT_EQ(m.SetPointsOfEixoBarra(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)),
            Acad::eNotApplicable);
  AcGePoint3d a(1, 2, 3), b(4, 5, 6);
  m.GetLimitsPoints(a, b, KvObject::VistaIndefinida);
  expectPoint(a, 1, 2, 3);
  expectPoint(b, 4, 5, 6);
  // Section views refuse the bar operations.
  GenMember s;
  s.buildGeratriz();
  s.place(KvObject::Secao, AcGePoint3d::kOrigin, 0, 100);
  s.Gera_KvVector();
  EXPECT_EQ(s.generateEixoBarra(), Acad::eNotApplicable);
  EXPECT_EQ(s.offsetEixoBarraEnd(1, 0), Acad::eNotApplicable);
  double out = 5;
  // The status form reports the refusal and leaves its output at 5, so callers have to look at the
  // status before using the value.
  EXPECT_EQ(s.ecsZEixoOffset(out, 1), Acad::eNotApplicable);
  EXPECT_EQ(out, 5.0);
}

TEST_F(GenerateTest, BarEndsMoveWithinTheBar) {
  GenMember m;
  sideBar(m, 0, 1000);
  EXPECT_EQ(m.generateEixoBarra(), Acad::eOk);  // already there: unchanged
  // Four edges of the rectangle plus the bar axis and the member axis; a second bar axis would
  // make it seven.
  EXPECT_EQ(m.GetNumVertex(), 6);
  // The new start would fall on the end at 1000, giving a bar of zero length. The refused calls
  // must also leave the axis and the stored offsets unchanged, which the checks below depend on.
  EXPECT_EQ(m.offsetEixoBarraStart(1000, 0), Acad::eNotApplicable);  // would vanish
  EXPECT_EQ(m.offsetEixoBarraStart(1500, 0), Acad::eNotApplicable);  // would turn round
  AcGePoint3d s, e;
  ASSERT_EQ(m.GetPointsOfEixoBarra(s, e), Acad::eOk);
  expectPoint(s, 0, 0);
  expectPoint(e, 1000, 0);
  EXPECT_EQ(m.offsetEixoBarraStart(100, 0), Acad::eOk);
  EXPECT_EQ(m.offsetEixoBarraEnd(-50, 0), Acad::eOk);
  ASSERT_EQ(m.GetPointsOfEixoBarra(s, e), Acad::eOk);
  expectPoint(s, 100, 0);
  expectPoint(e, 950, 0);
  // An argument of 1 asks for the start and 0 for the end. The first form gives the shift along
  // the bar, 100 and -50; the second gives the same amounts with the opposite sign.
  EXPECT_NEAR(m.wcsDirEixoOffset(1), 100, 1e-9);
  EXPECT_NEAR(m.wcsDirEixoOffset(0), -50, 1e-9);
  EXPECT_NEAR(m.ecsZEixoOffset(1), -100, 1e-9);
  EXPECT_NEAR(m.ecsZEixoOffset(0), 50, 1e-9);
}

TEST_F(GenerateTest, WhichEndShiftsTheModifiersDependsOnTheView) {
  struct Case {
    KvObject::KvVistas view;
    double afterStart, afterEnd;
  };
  // The hole starts at Z 500. In Superior the start shift of 100 takes it to 400 and the end shift
  // does nothing; in Inferior the start shift does nothing and the end shift of 10 takes it to
  // 510.
  for (const Case& c : {Case{KvObject::Superior, 400, 400}, Case{KvObject::Inferior, 500, 510}}) {
    GenMember m;
    m.furos().Add(axisVec(0, 5, 500), axisVec(0, -5, 500), 14, 0, 0);
    sideBar(m, 0, 1000, c.view);
    ASSERT_EQ(m.offsetEixoBarraStart(100, 0), Acad::eOk);
    EXPECT_NEAR(m.furos().getIni(0).z, c.afterStart, 1e-9) << c.view;
    ASSERT_EQ(m.offsetEixoBarraEnd(10, 0), Acad::eOk);
    EXPECT_NEAR(m.furos().getIni(0).z, c.afterEnd, 1e-9) << c.view;
  }
}

TEST_F(GenerateTest, PuttingTheBarOnTwoPointsTurnsTheMember) {
  GenMember m;
  sideBar(m, 0, 1000);
  const AcGePoint3d p(10, 10, 0), q(10, 510, 0);
  // From (10, 10) to (10, 510) the direction is +Y and the distance 500, so the angle becomes a
  // quarter turn and the length drops from 1000 to 500. The member axis has to follow the bar
  // axis.
  ASSERT_EQ(m.SetPointsOfEixoBarra(p, q), Acad::eOk);
  EXPECT_NEAR(m.angleVista(), kTestPi / 2, 1e-9);
  AcGePoint3d s, e;
  ASSERT_EQ(m.GetPointsOfEixo(s, e), Acad::eOk);
  expectPoint(s, 10, 10, 0, 1e-6);
  expectPoint(e, 10, 510, 0, 1e-6);
  EXPECT_NEAR(m.getComprimento(), 500, 1e-6);
}

TEST_F(GenerateTest, MemberAxisFitsTheOutline) {
  GenMember m;
  sideBar(m, 0, 1000);
  KvVector axis;
  ASSERT_TRUE(m.GetVectorEixo(KvObject::Superior, axis));
  // This changes the local vector; the member sees the wrong axis of 200 to 300 once
  // UpdateVectorEixo writes it back. UpdateEixo must then stretch it to the outline again, 0 to
  // 1000.
  axis.set(AcGePoint3d(200, 0, 0), AcGePoint3d(300, 0, 0));
  ASSERT_TRUE(m.UpdateVectorEixo(KvObject::Superior, axis));
  m.UpdateEixo();
  ASSERT_TRUE(m.GetVectorEixo(KvObject::Superior, axis));
  expectPoint(axis.startPoint(), 0, 0, 0, 1e-6);
  expectPoint(axis.endPoint(), 1000, 0, 0, 1e-6);
}

}  // namespace

// Plates from points: their size and placement, the cut-outs of the outline's excursions as
// point lists, the splitting of arcs, and lists too short to bound a plate. Each plate is
// pictured in <state>/plate_from_points/<name>.png for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "KvSession/KvSession.h"
#include "db/AcDbDatabase.h"
#include "drawing/KvPlateFromPoints.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "giscene/GiScene.h"
#include "members/KvChapa.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Paths.h"

namespace {

// Lifts 2D corners to z = 0 in the order given. No closing point is added, so the outline stays
// open unless the test repeats its first point.
AcGePoint3dArray points(std::initializer_list<AcGePoint2d> list) {
  AcGePoint3dArray out;
  for (const AcGePoint2d& p : list) out.append(AcGePoint3d(p.x, p.y, 0));
  return out;
}

// Loads KvObjects18 into the session, because the plates built here are its objects. The tests
// share one pattern: plan the cut-outs from a request, build the plate from the same request, then
// open the result by id and compare it.
class KvPlateFromPointsTest : public kvtest::Session {
 protected:
  KvPlateFromPointsTest() : Session({L"KvObjects18"}) {}
  // The plate of the id, read, pictured alone under name.
  void picture(const std::string& name) {
    const std::filesystem::path dir =
        std::filesystem::path(kvwin::stateDir()) / "plate_from_points";
    // The folder has to exist before the picture is written. A folder left by an earlier run is no
    // error here.
    std::filesystem::create_directories(dir);
    EXPECT_EQ(
        kvgi::writeDatabasePicture(db, (dir / (name + ".png")).wstring(), kvgi::PictureOptions()),
        Acad::eOk);
  }
};

// Plan points come almost straight from the input coordinates, so the tolerance is 1e-9; positions
// read back from a built plate get 1e-6.
void expectPoint(const AcGePoint2d& p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
}

}  // namespace

// Runs the same rectangle as four points and as five with the first repeated. Both must give a 300
// x 120 plate without cut-outs, so the repeated point may not count as a corner or as an
// excursion.
TEST_F(KvPlateFromPointsTest, RectangleClosedOrNotHasNoCutOut) {
  for (bool closed : {false, true}) {
    AcGePoint3dArray pts = points({{0, 0}, {300, 0}, {300, 120}, {0, 120}});
    if (closed) pts.append(pts[0]);
    GeraChapaInfo info;
    // The request holds a pointer to the points, not a copy, so the array has to live until both
    // the plan and the build are done.
    info.m_pontos = &pts;
    KvPlatePlan plan;
    ASSERT_TRUE(kvPlanPlateFromPoints(info, plan));
    EXPECT_NEAR(plan.length, 300, 1e-9);
    EXPECT_NEAR(plan.width, 120, 1e-9);
    EXPECT_EQ(plan.cutOuts.length(), 0) << closed;

    // The build hands its result back in m_chapaId of the same request; the plate is then opened
    // through that id.
    GeraChapaPAP(&info);
    KvChapa* chapa = nullptr;
    ASSERT_EQ(acdbOpenObject(chapa, info.m_chapaId, AcDb::kForRead), Acad::eOk);
    EXPECT_NEAR(chapa->getComprimento(), 300, 1e-9);
    EXPECT_NEAR(chapa->largura(), 120, 1e-9);
    // The request sets neither thickness nor view, so 10 and Esquerda are the defaults a caller
    // gets.
    EXPECT_NEAR(chapa->espessura(), 10, 1e-9);
    EXPECT_EQ(chapa->Vista(), KvObject::Esquerda);
    AcDbExtents ext;
    ASSERT_EQ(chapa->getGeomExtents(ext), Acad::eOk);
    // The sizes alone would also fit a plate built elsewhere; the extents show that it lies on the
    // outline itself.
    EXPECT_NEAR(ext.minPoint().x, 0, 1e-6);
    EXPECT_NEAR(ext.minPoint().y, 0, 1e-6);
    EXPECT_NEAR(ext.maxPoint().x, 300, 1e-6);
    EXPECT_NEAR(ext.maxPoint().y, 120, 1e-6);
    KvObjectRecorteArray cuts;
    chapa->getRecortesWCS(cuts);
    EXPECT_EQ(cuts.length(), 0);
    chapa->close();
  }
  picture("rectangle");
}

// The outline's box is 400 x 400. The outline leaves the right edge at (400,200), turns at
// (200,200) and meets the top edge at (200,400), so the single cut-out is that three-point
// excursion.
TEST_F(KvPlateFromPointsTest, LShapeCutsItsInnerCorner) {
  const AcGePoint3dArray pts =
      points({{0, 0}, {400, 0}, {400, 200}, {200, 200}, {200, 400}, {0, 400}});
  GeraChapaInfo info;
  info.m_pontos = &pts;
  KvPlatePlan plan;
  ASSERT_TRUE(kvPlanPlateFromPoints(info, plan));
  ASSERT_EQ(plan.cutOuts.length(), 1);
  const KvPlateCutOut& cut = plan.cutOuts[0];
  ASSERT_EQ(cut.points.length(), 3);
  expectPoint(cut.points[0], 400, 200);
  expectPoint(cut.points[1], 200, 200);
  expectPoint(cut.points[2], 200, 400);
  // The side point tells which side of the open point list is removed. Beyond 400 in both
  // directions it lies outside the box, past the corner that is cut off.
  EXPECT_GT(cut.side.x, 400);
  EXPECT_GT(cut.side.y, 400);

  GeraChapaPAP(&info);
  KvChapa* chapa = nullptr;
  ASSERT_EQ(acdbOpenObject(chapa, info.m_chapaId, AcDb::kForRead), Acad::eOk);
  KvObjectRecorteArray cuts;
  chapa->getRecortesWCS(cuts);
  // An ASSERT, because cuts[0] is read just below.
  ASSERT_EQ(cuts.length(), 1);
  // The limits start far outside the outline, so the first point replaces them.
  double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
  for (int i = 0; i < cuts[0].m_points.length(); ++i) {
    minX = std::fmin(minX, cuts[0].m_points[i].x);
    minY = std::fmin(minY, cuts[0].m_points[i].y);
    maxX = std::fmax(maxX, cuts[0].m_points[i].x);
    maxY = std::fmax(maxY, cuts[0].m_points[i].y);
  }
  // The cut-out holds the inner corner and reaches no further into the plate.
  EXPECT_NEAR(minX, 200, 1e-6);
  EXPECT_NEAR(minY, 200, 1e-6);
  chapa->close();
  picture("l_shape");
}

// In the 10 x 5 box the base lies on the lower edge and the apex (5,5) touches the upper one. Each
// slanting side is therefore an excursion of its own, with two points and no corner between them.
TEST_F(KvPlateFromPointsTest, TriangleGivesTwoCutOutsWithTheirSidePoints) {
  const AcGePoint3dArray pts = points({{0, 0}, {10, 0}, {5, 5}});
  GeraChapaInfo info;
  info.m_pontos = &pts;
  info.m_orientaMaior = 1;
  KvPlatePlan plan;
  ASSERT_TRUE(kvPlanPlateFromPoints(info, plan));
  EXPECT_NEAR(plan.length, 10, 1e-9);
  EXPECT_NEAR(plan.width, 5, 1e-9);
  ASSERT_EQ(plan.cutOuts.length(), 2);
  ASSERT_EQ(plan.cutOuts[0].points.length(), 2);
  expectPoint(plan.cutOuts[0].points[0], 10, 0);
  expectPoint(plan.cutOuts[0].points[1], 5, 5);
  // One unit along the diagonal (1,1) is sqrt(0.5), about 0.707, in x and in y. The expected side
  // points are the box corners being cut off, (10,5) and (0,5), both shifted by (+g,+g); the
  // second is not mirrored.
  const double g = std::sqrt(0.5);
  expectPoint(plan.cutOuts[0].side, 10 + g, 5 + g);
  ASSERT_EQ(plan.cutOuts[1].points.length(), 2);
  expectPoint(plan.cutOuts[1].points[0], 5, 5);
  expectPoint(plan.cutOuts[1].points[1], 0, 0);
  expectPoint(plan.cutOuts[1].side, g, 5 + g);

  GeraChapaPAP(&info);
  KvChapa* chapa = nullptr;
  ASSERT_EQ(acdbOpenObject(chapa, info.m_chapaId, AcDb::kForRead), Acad::eOk);
  KvObjectRecorteArray cuts;
  chapa->getRecortesWCS(cuts);
  EXPECT_EQ(cuts.length(), 2);
  chapa->close();
  picture("triangle");
}

// Builds one 100 x 600 outline in two ways. The request form lays the plate's length along the
// longer side, giving 600 by 100; the form that takes points and a thickness keeps the length
// along X, giving 100.
TEST_F(KvPlateFromPointsTest, TallOutlineRunsAlongItsLongerSideUnlessThePointFormsAreUsed) {
  const AcGePoint3dArray pts = points({{0, 0}, {100, 0}, {100, 600}, {0, 600}});
  GeraChapaInfo info;
  info.m_pontos = &pts;
  GeraChapaPAP(&info);
  KvChapa* chapa = nullptr;
  ASSERT_EQ(acdbOpenObject(chapa, info.m_chapaId, AcDb::kForRead), Acad::eOk);
  EXPECT_NEAR(chapa->getComprimento(), 600, 1e-9);
  EXPECT_NEAR(chapa->largura(), 100, 1e-9);
  const AcGeVector3d along = chapa->endPoint() - chapa->startPoint();
  EXPECT_NEAR(along.x, 0, 1e-6);
  // The absolute value accepts an axis that runs up or down; only its line and its length are
  // fixed.
  EXPECT_NEAR(std::fabs(along.y), 600, 1e-6);
  AcDbExtents ext;
  ASSERT_EQ(chapa->getGeomExtents(ext), Acad::eOk);
  EXPECT_NEAR(ext.minPoint().x, 0, 1e-6);
  EXPECT_NEAR(ext.minPoint().y, 0, 1e-6);
  // Turning the length axis must not move the plate: the extents are still 100 wide and 600 high.
  EXPECT_NEAR(ext.maxPoint().x, 100, 1e-6);
  EXPECT_NEAR(ext.maxPoint().y, 600, 1e-6);
  chapa->close();

  AcDbObjectId id;
  // This overload takes the thickness as an argument and returns the id through its last
  // parameter. The pointer chapa can be used again because the first plate was closed.
  GeraChapaPAP(pts, 8, id);
  ASSERT_EQ(acdbOpenObject(chapa, id, AcDb::kForRead), Acad::eOk);
  EXPECT_NEAR(chapa->getComprimento(), 100, 1e-9);
  EXPECT_NEAR(chapa->espessura(), 8, 1e-9);
  const AcGeVector3d flat = chapa->endPoint() - chapa->startPoint();
  EXPECT_NEAR(flat.x, 100, 1e-6);
  EXPECT_NEAR(flat.y, 0, 1e-6);
  chapa->close();
  picture("tall");
}

TEST_F(KvPlateFromPointsTest, TurnedFrameAlignsThePlate) {
  // A 200 x 50 rectangle turned by 30 degrees gives that plate, turned with it.
  const double a = M_PI / 6;
  AcGePoint3dArray pts;
  for (const AcGePoint2d& p :
       {AcGePoint2d(0, 0), AcGePoint2d(200, 0), AcGePoint2d(200, 50), AcGePoint2d(0, 50)}) {
    AcGePoint2d q = p;
    q.rotateBy(a);
    // The turn is about the origin and the shift by 1000 comes after it, so the first corner lands
    // exactly on (1000,0), where the plate's start point is expected.
    pts.append(AcGePoint3d(q.x + 1000, q.y, 0));
  }
  GeraChapaInfo info;
  info.m_pontos = &pts;
  // The angle is in radians and gives the frame in which the outline is boxed. Measured along the
  // plain X and Y axes the same points would span about 198.2 x 143.3, and the corners would leave
  // triangles to cut.
  info.m_angulo = a;
  KvPlatePlan plan;
  ASSERT_TRUE(kvPlanPlateFromPoints(info, plan));
  EXPECT_NEAR(plan.length, 200, 1e-9);
  EXPECT_NEAR(plan.width, 50, 1e-9);
  EXPECT_EQ(plan.cutOuts.length(), 0);
  GeraChapaPAP(&info);
  KvChapa* chapa = nullptr;
  ASSERT_EQ(acdbOpenObject(chapa, info.m_chapaId, AcDb::kForRead), Acad::eOk);
  EXPECT_NEAR(chapa->startPoint().x, 1000, 1e-6);
  EXPECT_NEAR(chapa->startPoint().y, 0, 1e-6);
  const AcGeVector3d along = chapa->endPoint() - chapa->startPoint();
  // For 30 degrees the axis runs about 173.2 in x and 100 in y, which is again 200 long.
  EXPECT_NEAR(along.x, 200 * std::cos(a), 1e-6);
  EXPECT_NEAR(along.y, 200 * std::sin(a), 1e-6);
  chapa->close();
  picture("turned");
}

// Each case is an arc of the unit circle about the origin. It must be split where it crosses 0,
// 90, 180 or 270 degrees, with the pieces keeping the direction and the total sweep of the arc.
TEST_F(KvPlateFromPointsTest, ArcsSplitAtTheQuarterPointsOfTheirCircle) {
  struct Case {
    const char* name;
    // A bulge is the tangent of a quarter of the swept angle, negative when clockwise. From 30 to
    // -60 degrees the sweep is 90, so the bulge is -tan(22.5); split at 0 degrees it leaves pieces
    // of 30 and 60 degrees with -tan(7.5) and -tan(15).
    double from, to, bulge;
    // There is one more piece than there are split points, so bulges is one longer than at.
    std::vector<double> bulges;   // of the pieces
    std::vector<AcGePoint2d> at;  // the points the arc is split at
  };
  const double d = M_PI / 180;
  const Case cases[] = {
      {"clockwise 30 to -60",
       30 * d,
       -60 * d,
       -std::tan(22.5 * d),
       {-std::tan(7.5 * d), -std::tan(15 * d)},
       {AcGePoint2d(1, 0)}},
      // A start along X steps a whole quarter turn: no piece of zero chord.
      {"clockwise from X",
       0,
       -135 * d,
       -std::tan(33.75 * d),
       {-std::tan(22.5 * d), -std::tan(11.25 * d)},
       {AcGePoint2d(0, -1)}},
      // An arc that ends on a quarter point makes no piece after it.
      {"clockwise 30 to -90",
       30 * d,
       -90 * d,
       -std::tan(30 * d),
       {-std::tan(7.5 * d), -std::tan(22.5 * d)},
       {AcGePoint2d(1, 0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The arc is the first segment; two straight ones close the outline off to the right, so
    // that the whole arc falls in one cut-out.
    AcGePoint3dArray pts;
    pts.append(AcGePoint3d(std::cos(c.from), std::sin(c.from), 0));
    pts.append(AcGePoint3d(std::cos(c.to), std::sin(c.to), 0));
    pts.append(AcGePoint3d(3, -3, 0));
    pts.append(AcGePoint3d(3, 3, 0));
    AcGeDoubleArray bulges;
    // A bulge belongs to the segment that leaves the point of the same index. One entry for four
    // points describes the arc and leaves the other three segments straight.
    bulges.append(c.bulge);
    GeraChapaInfo info;
    info.m_pontos = &pts;
    info.m_bulges = &bulges;
    KvPlatePlan plan;
    ASSERT_TRUE(kvPlanPlateFromPoints(info, plan));
    // The arc's pieces, wherever the walk put them.
    bool found = false;
    for (int i = 0; i < plan.cutOuts.length() && !found; ++i) {
      const KvPlateCutOut& cut = plan.cutOuts[i];
      // The last point of a cut-out starts no segment, so the search for the arc's start stops one
      // short of it.
      for (int j = 0; j + 1 < cut.points.length(); ++j) {
        if (!cut.points[j].isEqualTo(AcGePoint2d(pts[0].x, pts[0].y), AcGeTol())) continue;
        found = true;
        // Two pieces starting at j need the points j, j+1 and j+2. Asserting the length first
        // keeps the reads below inside the list.
        ASSERT_GE(cut.points.length(), j + static_cast<int>(c.bulges.size()) + 1);
        for (std::size_t k = 0; k < c.bulges.size(); ++k)
          EXPECT_NEAR(cut.bulges[j + static_cast<int>(k)], c.bulges[k], 1e-9) << k;
        for (std::size_t k = 0; k < c.at.size(); ++k)
          expectPoint(cut.points[j + 1 + static_cast<int>(k)], c.at[k].x, c.at[k].y);
        // After the last piece the outline must be back on the arc's original end point.
        expectPoint(cut.points[j + static_cast<int>(c.bulges.size())], pts[1].x, pts[1].y);
      }
    }
    EXPECT_TRUE(found);
    // Equal neighbours are looked for in all the cut-outs, not just the one with the arc, since a
    // split at an arc's own end would leave such a pair.
    for (int i = 0; i < plan.cutOuts.length(); ++i)
      for (int j = 0; j + 1 < plan.cutOuts[i].points.length(); ++j)
        EXPECT_FALSE(plan.cutOuts[i].points[j].isEqualTo(plan.cutOuts[i].points[j + 1]))
            << "a piece of zero chord";
  }
}

// All three call forms must set their result to null when nothing is built. Each result starts out
// non-null, so a form that merely returned early would fail.
TEST_F(KvPlateFromPointsTest, FewerThanThreePointsBuildNoPlate) {
  for (int n = 0; n < 3; ++n) {
    AcGePoint3dArray pts;
    // The points differ from each other, so it is their number alone that rules the plate out.
    for (int i = 0; i < n; ++i) pts.append(AcGePoint3d(100.0 * i, 50.0 * i, 0));
    GeraChapaInfo info;
    info.m_pontos = &pts;
    info.m_chapaId = db->modelSpaceId();  // overwritten with null
    GeraChapaPAP(&info);
    EXPECT_TRUE(info.m_chapaId.isNull()) << n;
    // Any non-null value serves here: the pointer is only compared with null afterwards and must
    // not be followed.
    KvChapa* chapa = reinterpret_cast<KvChapa*>(&info);
    GeraChapaPAP(&info, chapa);
    EXPECT_EQ(chapa, nullptr) << n;
    AcDbObjectId id = db->modelSpaceId();
    GeraChapaPAP(pts, 10, id);
    EXPECT_TRUE(id.isNull()) << n;
  }
  // A request without a point list at all is answered like a list that is too short.
  GeraChapaInfo none;
  GeraChapaPAP(&none);
  EXPECT_TRUE(none.m_chapaId.isNull());
}

TEST_F(KvPlateFromPointsTest, RoundedCornerIsCutAsOneArc) {
  // A quarter circle about (300, 100) rounds the upper right corner; its radius starts along X.
  const AcGePoint3dArray pts = points({{0, 0}, {400, 0}, {400, 100}, {300, 200}, {0, 200}});
  AcGeDoubleArray bulges;
  // The third entry belongs to the segment leaving (400,100). A quarter turn has the bulge
  // tan(90/4 degrees), about 0.414, and is positive because the arc runs counter-clockwise.
  for (double b : {0.0, 0.0, std::tan(M_PI / 8), 0.0, 0.0}) bulges.append(b);
  GeraChapaInfo info;
  info.m_pontos = &pts;
  info.m_bulges = &bulges;
  KvPlatePlan plan;
  ASSERT_TRUE(kvPlanPlateFromPoints(info, plan));
  EXPECT_NEAR(plan.length, 400, 1e-9);
  EXPECT_NEAR(plan.width, 200, 1e-9);
  ASSERT_EQ(plan.cutOuts.length(), 1);
  const KvPlateCutOut& cut = plan.cutOuts[0];
  // The arc starts and ends on quarter points of its circle, so there is nothing to split: two
  // points and one bulge describe the whole cut.
  ASSERT_EQ(cut.points.length(), 2);
  expectPoint(cut.points[0], 400, 100);
  expectPoint(cut.points[1], 300, 200);
  EXPECT_NEAR(cut.bulges[0], std::tan(M_PI / 8), 1e-9);
  EXPECT_GT(cut.side.x, 400);
  EXPECT_GT(cut.side.y, 200);

  GeraChapaPAP(&info);
  KvChapa* chapa = nullptr;
  ASSERT_EQ(acdbOpenObject(chapa, info.m_chapaId, AcDb::kForRead), Acad::eOk);
  KvObjectRecorteArray cuts;
  chapa->getRecortesWCS(cuts);
  EXPECT_EQ(cuts.length(), 1);
  chapa->close();
  picture("rounded_corner");
}

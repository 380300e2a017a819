// Extents and object snaps of a member, answered from the drawn outline.
#include "KvProtocolTestSupport.h"

namespace {

// Fixture with one edge, one arc, one round hole and one slot in the drawn outline. The numbers
// beside the vectors are their snap markers: list position plus one, in the order of adding.
class KvSnapTest : public KvProtocolTest {
 protected:
  void SetUp() override {
    KvProtocolTest::SetUp();
    m.setVista(KvObject::Superior);
    add(KvVector(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), kKvVisibleEdge));  // 1
    add(KvVector(AcGePoint3d(10, 0, 0), AcGePoint3d(0, 10, 0), AcGePoint3d(-10, 0, 0),
                 kKvArc));                                                                 // 2
    add(KvVector(AcGePoint3d(50, 20, 0), 5, 2, 0, kKvHoleFace, kKvRoundHole, 0));          // 3
    add(KvVector(AcGePoint3d(50, 40, 0), 4, 0, 0, kKvHoleFace, kKvLongHole, 0.0, 20, 0));  // 4
  }
  void add(const KvVector& v) { m.AddVertex(v, KvObject::Superior); }
  AcGePoint3dArray snap(AcDb::OsnapMode mode, int marker,
                        const AcGePoint3d& pick = AcGePoint3d::kOrigin,
                        const AcGePoint3d& last = AcGePoint3d::kOrigin) {
    AcGePoint3dArray pts;
    AcDbIntArray ids;
    AcGeMatrix3d view;  // looking down Z
    // Success is expected for each query, also where nothing is found; an empty point array is how
    // "no snap here" is reported.
    EXPECT_EQ(m.getOsnapPoints(mode, marker, pick, last, view, pts, ids), Acad::eOk);
    EXPECT_EQ(ids.length(), 0);
    return pts;
  }
  KvTestRect m{100, 10};
};

TEST_F(KvSnapTest, MarkersOutsideTheListAndOtherModesGiveNothing) {
  // The list holds four vectors, so markers 1 to 4 are valid and 5 is the first one past it.
  for (int marker : {0, 5, -1}) EXPECT_EQ(snap(AcDb::kOsModeEnd, marker).length(), 0) << marker;
  for (AcDb::OsnapMode mode :
       {AcDb::kOsModeIns, AcDb::kOsModeQuad, AcDb::kOsModeNode, AcDb::kOsModeTan})
    EXPECT_EQ(snap(mode, 1).length(), 0) << mode;
}

TEST_F(KvSnapTest, EndAndMidOfEdgesAndSlots) {
  AcGePoint3dArray p = snap(AcDb::kOsModeEnd, 1);
  ASSERT_EQ(p.length(), 2);
  // The end point comes before the start point.
  expectPoint(p[0], 100, 0);
  expectPoint(p[1], 0, 0);
  p = snap(AcDb::kOsModeMid, 1);
  ASSERT_EQ(p.length(), 1);
  expectPoint(p[0], 50, 0);
  // The slot runs from x 40 to 60 with radius 4: six ends, four mid points, never its own.
  p = snap(AcDb::kOsModeEnd, 4);
  // The two extreme points come first, at 60 + 4 and 40 - 4, then the four places where arcs and
  // sides meet, at y 40 + 4 and 40 - 4.
  ASSERT_EQ(p.length(), 6);
  expectPoint(p[0], 64, 40);
  expectPoint(p[1], 36, 40);
  expectPoint(p[2], 40, 44);
  expectPoint(p[3], 40, 36);
  expectPoint(p[4], 60, 44);
  expectPoint(p[5], 60, 36);
  p = snap(AcDb::kOsModeMid, 4);
  ASSERT_EQ(p.length(), 4);
  expectPoint(p[2], 50, 44);
  expectPoint(p[3], 50, 36);
}

TEST_F(KvSnapTest, CentreGivesTheArcThenEveryHole) {
  AcGePoint3dArray p = snap(AcDb::kOsModeCen, 2);
  // Asking at the arc's marker also returns the centres of both holes, although those have markers
  // 3 and 4.
  ASSERT_EQ(p.length(), 3);
  expectPoint(p[0], 0, 0);
  expectPoint(p[1], 50, 20);
  expectPoint(p[2], 50, 40);
  // A straight edge has no centre of its own, so just the two holes remain.
  EXPECT_EQ(snap(AcDb::kOsModeCen, 1).length(), 2);
}

TEST_F(KvSnapTest, PerpendicularAndNearest) {
  // Perpendicular to the unbounded line, beyond the edge's end.
  AcGePoint3dArray p = snap(AcDb::kOsModePerp, 1, AcGePoint3d::kOrigin, AcGePoint3d(150, 30, 0));
  ASSERT_EQ(p.length(), 1);
  expectPoint(p[0], 150, 0);
  p = snap(AcDb::kOsModePerp, 2, AcGePoint3d::kOrigin, AcGePoint3d(0, 30, 0));
  ASSERT_EQ(p.length(), 1);
  // Of the two feet on the circle, (0, 10) and (0, -10), the one on the arc and nearer to the last
  // point is given.
  expectPoint(p[0], 0, 10);
  // Nearest stays on the segment and ignores the pick's height along the view.
  p = snap(AcDb::kOsModeNear, 1, AcGePoint3d(150, 30, 80));
  ASSERT_EQ(p.length(), 1);
  expectPoint(p[0], 100, 0);
  p = snap(AcDb::kOsModeNear, 1, AcGePoint3d(30, -7, 80));
  expectPoint(p[0], 30, 0);
}

TEST_F(KvSnapTest, ExtentsAreFlat) {
  // The heights 40 and 90 must not show in the extents, whose z stays 0 at both ends.
  m.setZCoordIni(40);
  m.setZCoordEnd(90);
  AcDbExtents ext;
  ASSERT_EQ(m.getGeomExtents(ext), Acad::eOk);
  EXPECT_EQ(ext.minPoint().z, 0.0);
  EXPECT_EQ(ext.maxPoint().z, 0.0);
  // The x range is that of the edge, 0 to 100. The arc reaches x -10 but does not widen it.
  EXPECT_NEAR(ext.minPoint().x, 0, 1e-9);
  EXPECT_NEAR(ext.maxPoint().x, 100, 1e-9);
}

}  // namespace

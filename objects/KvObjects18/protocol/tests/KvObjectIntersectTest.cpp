// Where a member's drawn outline meets other entities.
#include <algorithm>
#include <cmath>

#include "KvProtocolTestSupport.h"
#include "db/AcDb2dPolyline.h"
#include "db/AcDb3dPolyline.h"
#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "ge/AcGePlane.h"

namespace {

// Points sorted by x, then y, so that tests do not depend on the order of the edges.
AcGePoint3dArray sorted(AcGePoint3dArray pts) {
  std::sort(pts.asArrayPtr(), pts.asArrayPtr() + pts.length(),
            [](const AcGePoint3d& a, const AcGePoint3d& b) {
              return a.x < b.x - 1e-9 || (std::fabs(a.x - b.x) <= 1e-9 && a.y < b.y - 1e-9);
            });
  return pts;
}

class KvIntersectTest : public KvProtocolTest {
 protected:
  void SetUp() override {
    KvProtocolTest::SetUp();
    // Edges 1-4: the box 0..100 x -5..5; 5 the axis at y 0; 6 the bar axis; 7 an arc of
    // radius 10 about (30, 5) bulging up; 8 a hole.
    m.buildSide(KvObject::Superior, AcGePoint3d(0, 0, 0), 0.0, 100.0);
    m.AddVertex(
        KvVector(AcGePoint3d(20, 5, 0), AcGePoint3d(30, 15, 0), AcGePoint3d(40, 5, 0), kKvArc),
        KvObject::Superior);
    m.AddVertex(KvVector(AcGePoint3d(50, 0, 0), 3, 0, 0, kKvHoleFace, kKvRoundHole, 0),
                KvObject::Superior);
  }
  AcGePoint3dArray cut(const AcDbEntity* other, int marker, int otherMarker = 0,
                       Acad::ErrorStatus want = Acad::eOk) {
    AcGePoint3dArray pts;
    EXPECT_EQ(m.intersectWith(other, AcDb::kOnBothOperands, pts, marker, otherMarker), want);
    return sorted(pts);
  }
  AcGePoint3dArray seen(const AcDbEntity* other, int marker = 0, int otherMarker = 0) {
    AcGePoint3dArray pts;
    EXPECT_EQ(m.intersectWith(other, AcDb::kOnBothOperands, AcGePlane::kXYPlane, pts, marker,
                              otherMarker),
              Acad::eOk);
    return pts;
  }
  // Runs f on the entity after putting it in the drawing and opening it for read.
  template <class T, class F>
  void withResident(T* ent, F f) {
    const AcDbObjectId id = append(ent);
    T* open = nullptr;
    ASSERT_EQ(acdbOpenObject(open, id, AcDb::kForRead), Acad::eOk);
    f(open);
    open->close();
  }
  KvTestRect m{100, 10};
};

TEST_F(KvIntersectTest, MarkersThatNameNoEdgeGiveNothing) {
  AcDbLine crossing(AcGePoint3d(50, -20, 0), AcGePoint3d(50, 20, 0));
  // 0: no edge picked; 6: the bar axis; 8: a hole; 9 and -1: outside the list.
  for (int marker : {0, 6, 8, 9, -1}) EXPECT_EQ(cut(&crossing, marker).length(), 0) << marker;
  AcGePoint3dArray pts;
  EXPECT_EQ(m.intersectWith(nullptr, AcDb::kOnBothOperands, pts, 1, 0), Acad::eNullObjectPointer);
  EXPECT_EQ(m.intersectWith(nullptr, AcDb::kOnBothOperands, AcGePlane::kXYPlane, pts, 1, 0),
            Acad::eNullObjectPointer);
}

TEST_F(KvIntersectTest, LineMeetsThePickedEdgeOrArcAndKeepsEarlierPoints) {
  AcDbLine crossing(AcGePoint3d(50, -20, 0), AcGePoint3d(50, 20, 0));
  AcGePoint3dArray pts;
  pts.append(AcGePoint3d(-1, -1, -1));
  ASSERT_EQ(m.intersectWith(&crossing, AcDb::kOnBothOperands, pts, 1, 0), Acad::eOk);
  ASSERT_EQ(pts.length(), 2);
  expectPoint(pts[0], -1, -1, -1);
  expectPoint(pts[1], 50, -5);
  // The line stops short of the edge: bounded, no point.
  AcDbLine shortLine(AcGePoint3d(50, -20, 0), AcGePoint3d(50, -6, 0));
  EXPECT_EQ(cut(&shortLine, 1).length(), 0);
  // A line crossing the arc edge twice, above its chord.
  AcDbLine high(AcGePoint3d(0, 10, 0), AcGePoint3d(60, 10, 0));
  const double dx = std::sqrt(75.0);
  AcGePoint3dArray p = cut(&high, 7);
  ASSERT_EQ(p.length(), 2);
  expectPoint(p[0], 30 - dx, 10);
  expectPoint(p[1], 30 + dx, 10);
}

TEST_F(KvIntersectTest, ArcMeetsThroughItsFullCircle) {
  // The circle about (50, 12) of radius 10 crosses the top edge at x = 50 -+ sqrt(51),
  // whichever part of it the arc covers, and whichever vector was picked: an edge, the
  // bar axis, a hole or a marker beyond the list.
  const double dx = std::sqrt(51.0);
  const double sweeps[][2] = {{0.0, kTestPi}, {kTestPi, 2 * kTestPi}, {1.5 * kTestPi, 2 * kTestPi}};
  for (const auto& sweep : sweeps) {
    AcDbArc arc(AcGePoint3d(50, 12, 0), 10, sweep[0], sweep[1]);
    for (int marker : {1, 6, 8, 9}) {
      AcGePoint3dArray p = cut(&arc, marker);
      ASSERT_EQ(p.length(), 2) << sweep[0] << " marker " << marker;
      expectPoint(p[0], 50 - dx, 5);
      expectPoint(p[1], 50 + dx, 5);
    }
    EXPECT_EQ(cut(&arc, 0).length(), 0);
    EXPECT_EQ(seen(&arc).length(), 2) << sweep[0];
  }
  // A circle through the box meets the top, the axis and the bottom edge.
  AcDbArc wide(AcGePoint3d(50, 0, 0), 20, 0.0, 0.5);
  EXPECT_EQ(cut(&wide, 8).length(), 6);
}

TEST_F(KvIntersectTest, CircleMeetsThePickedEdgeAndArcsAsArcs) {
  AcDbCircle atEnd(AcGePoint3d(100, 0, 0), AcGeVector3d::kZAxis, 3);
  AcGePoint3dArray p = cut(&atEnd, 2);
  ASSERT_EQ(p.length(), 2);
  expectPoint(p[0], 100, -3);
  expectPoint(p[1], 100, 3);
  // Meets the arc edge above its chord, where the chord has nothing.
  AcDbCircle onArc(AcGePoint3d(30, 15, 0), AcGeVector3d::kZAxis, 5);
  const double h = std::sqrt(100.0 - 8.75 * 8.75);
  p = cut(&onArc, 7);
  ASSERT_EQ(p.length(), 2);
  expectPoint(p[0], 30 - h, 13.75);
  expectPoint(p[1], 30 + h, 13.75);
}

TEST_F(KvIntersectTest, PolylineArcsOfBothSensesAreArcs) {
  // A half circle of radius 8 about (50, -12) from (42, -12) to (58, -12): clockwise it
  // bulges up through (50, -4) and crosses the bottom edge; counter-clockwise it bulges away.
  const double dx = std::sqrt(15.0);
  for (double bulge : {-1.0, 1.0}) {
    AcGePoint3dArray verts;
    verts.append(AcGePoint3d(42, -12, 0));
    verts.append(AcGePoint3d(58, -12, 0));
    AcGeDoubleArray bulges;
    bulges.append(bulge);
    bulges.append(0.0);
    withResident(new AcDb2dPolyline(AcDb::k2dSimplePoly, verts, 0, Adesk::kFalse, 0, 0, &bulges),
                 [&](AcDb2dPolyline* pl) {
                   AcGePoint3dArray p = cut(pl, 1);
                   ASSERT_EQ(p.length(), bulge < 0 ? 2 : 0) << bulge;
                   if (bulge < 0) {
                     expectPoint(p[0], 50 - dx, -5);
                     expectPoint(p[1], 50 + dx, -5);
                   }
                 });
  }
}

TEST_F(KvIntersectTest, PolylineSegmentsIncludeTheClosingOne) {
  // Only the closing segment (70, 20) -> (70, -20) crosses the member: bottom, axis, top.
  AcGePoint3dArray verts;
  verts.append(AcGePoint3d(70, -20, 0));
  verts.append(AcGePoint3d(90, -20, 0));
  verts.append(AcGePoint3d(70, 20, 0));
  for (bool threeD : {false, true}) {
    auto check = [&](AcDbEntity* pl) {
      AcGePoint3dArray p = cut(pl, 1);
      // The slanted side crosses too: (82.5, -5), (80, 0), (77.5, 5).
      ASSERT_EQ(p.length(), 6) << threeD;
      expectPoint(p[0], 70, -5);
      expectPoint(p[1], 70, 0);
      expectPoint(p[2], 70, 5);
      expectPoint(p[3], 77.5, 5);
    };
    if (threeD)
      withResident(new AcDb3dPolyline(AcDb::k3dSimplePoly, verts, Adesk::kTrue), check);
    else
      withResident(new AcDb2dPolyline(AcDb::k2dSimplePoly, verts, 0, Adesk::kTrue), check);
  }
}

TEST_F(KvIntersectTest, SplinedPolylineMeetsEveryStraightEdge) {
  AcGePoint3dArray verts;
  verts.append(AcGePoint3d(60, -20, 0));
  verts.append(AcGePoint3d(60, 0, 0));
  verts.append(AcGePoint3d(60, 20, 0));
  AcDb2dPolyline* pl = new AcDb2dPolyline(AcDb::k2dSimplePoly, verts);
  withResident(pl, [&](AcDb2dPolyline* open) {
    ASSERT_EQ(open->upgradeOpen(), Acad::eOk);
    ASSERT_EQ(open->convertToPolyType(AcDb::k2dCubicSplinePoly), Acad::eOk);
    AcGePoint3dArray p = cut(open, 1);
    ASSERT_EQ(p.length(), 3);
    expectPoint(p[0], 60, -5, 0, 1e-6);
    expectPoint(p[1], 60, 0, 0, 1e-6);
    expectPoint(p[2], 60, 5, 0, 1e-6);
  });
}

TEST_F(KvIntersectTest, OtherMemberByItsMarker) {
  // A vertical member along x 50 whose first edge runs up x 55, lifted to z 30.
  KvTestRect other{100, 10};
  other.buildSide(KvObject::Superior, AcGePoint3d(50, -50, 0), kTestPi / 2, 100.0);
  AcGePoint3dArray p = cut(&other, 1, 1);
  ASSERT_EQ(p.length(), 1);
  expectPoint(p[0], 55, -5);
  EXPECT_EQ(cut(&other, 1, 0).length(), 0);
  EXPECT_EQ(cut(&other, 1, 6).length(), 0);  // its bar axis

  KvTestRect lifted{100, 10};
  lifted.buildSide(KvObject::Superior, AcGePoint3d(50, -50, 30), kTestPi / 2, 100.0);
  EXPECT_EQ(cut(&lifted, 1, 1).length(), 0);
  p = seen(&lifted, 1, 1);
  ASSERT_EQ(p.length(), 2);
  expectPoint(p[0], 55, -5, 0);
  expectPoint(p[1], 55, -5, 30);
  EXPECT_EQ(seen(&lifted, 0, 1).length(), 0);
  EXPECT_EQ(seen(&lifted, 1, 0).length(), 0);
}

TEST_F(KvIntersectTest, ProjectedFormKeepsThePointsOnTheMember) {
  // Lines and circles above the member, seen along Z, meet its straight edges at z 0.
  AcDbLine above(AcGePoint3d(50, -20, 40), AcGePoint3d(50, 20, 40));
  AcGePoint3dArray p = sorted(seen(&above));
  ASSERT_EQ(p.length(), 3);
  expectPoint(p[0], 50, -5);
  expectPoint(p[1], 50, 0);
  expectPoint(p[2], 50, 5);
  AcDbCircle ring(AcGePoint3d(100, 0, 40), AcGeVector3d::kZAxis, 3);
  p = sorted(seen(&ring));
  ASSERT_EQ(p.length(), 3);  // the end edge twice, the axis once
  expectPoint(p[0], 97, 0);
  expectPoint(p[1], 100, -3);
  expectPoint(p[2], 100, 3);
}

}  // namespace

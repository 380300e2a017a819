/*
 * Checks how lines, rays and segments in 2D and 3D meet, project, measure distances and compare
 * directions. Tables of cases go through the linear or curve base class, so one loop covers
 * bounded and unbounded entities alike. Intersections are asked from both sides, since the answer
 * must not depend on which entity is the receiver. Further tests stress rounding far from the
 * origin and at shallow angles, where an exact comparison would lose real crossings.
 */
#include <cmath>
#include <memory>

#include "GeTestUtil.h"

namespace {

using P2 = AcGePoint2d;
using V2 = AcGeVector2d;
using P3 = AcGePoint3d;
using V3 = AcGeVector3d;

TEST(LinearIntersect2d, BoundsDecide) {
  const AcGeLine2d xAxis(P2(0, 0), V2(1, 0));
  const AcGeLine2d farLine(P2(1000, -5), P2(1000, 5));
  const AcGeLineSeg2d seg(P2(0, 0), P2(10, 10));
  const AcGeLineSeg2d cross(P2(0, 10), P2(10, 0));
  const AcGeLineSeg2d shortSeg(P2(0, 10), P2(4, 6));    // its line crosses seg at (5, 5)
  const AcGeLineSeg2d endTouch(P2(10, 10), P2(20, 0));  // shares seg's end point
  const AcGeRay2d ray(P2(5, -5), V2(0, 1));
  // Starts below the X axis and runs further down, so its carrier line crosses the axis at (5, 0)
  // but the ray does not.
  const AcGeRay2d rayAway(P2(5, -5), V2(0, -1));
  const AcGeLineSeg2d point(P2(3, 0), P2(3, 0));  // zero length
  const AcGeLineSeg2d pointOff(P2(3, 1), P2(3, 1));
  const AcGeLine2d parallel(P2(0, 1), V2(2, 0));
  const AcGeLineSeg2d colinear(P2(-5, 0), P2(5, 0));
  struct Case {
    const AcGeLinearEnt2d* a;
    const AcGeLinearEnt2d* b;
    bool hit;
    P2 at;
  } cases[] = {
      {&xAxis, &farLine, true, {1000, 0}},  // unbounded lines meet anywhere
      {&seg, &cross, true, {5, 5}},
      {&seg, &shortSeg, false, {}},  // bounded miss
      {&seg, &endTouch, true, {10, 10}},
      {&xAxis, &ray, true, {5, 0}},
      {&xAxis, &rayAway, false, {}},
      {&seg, &ray, true, {5, 5}},
      {&xAxis, &point, true, {3, 0}},  // a zero-length segment is a point
      {&point, &xAxis, true, {3, 0}},
      {&xAxis, &pointOff, false, {}},
      {&xAxis, &parallel, false, {}},
      {&xAxis, &colinear, false, {}},  // overlapping, but no single point
  };
  for (const Case& c : cases) {
    // No row expects (-99, -99), so a hit that leaves the point unwritten fails the comparison
    // below.
    P2 p(-99, -99);
    EXPECT_EQ(c.a->intersectWith(*c.b, p) != 0, c.hit) << c.at;
    if (c.hit) {
      EXPECT_TRUE(near(p, c.at));
    }
    P2 q(-99, -99);
    EXPECT_EQ(c.b->intersectWith(*c.a, q) != 0, c.hit) << "reversed " << c.at;
  }
  // A tolerance lets a near miss at the end count.
  const AcGeLineSeg2d nearly(P2(0, 0), P2(4.9999, 0));
  const AcGeLine2d vertical(P2(5, -1), V2(0, 1));
  P2 p;
  EXPECT_FALSE(nearly.intersectWith(vertical, p));
  EXPECT_TRUE(nearly.intersectWith(vertical, p, makeTol(0.001, 1e-10)));
}

// Far from the origin the computed meeting point is a few ulps off both lines; a real crossing
// is found all the same (a node of a large site plan lies a million units out).
TEST(LinearIntersect2d, CrossingsFarFromTheOriginAreFound) {
  // Misses are counted and reported once, so a regression does not print up to 2000 failures.
  int missed = 0;
  for (int i = 0; i < 2000; ++i) {
    const double x = 1.0e6 + 37.3 * i, y = 2.0e6 - 11.9 * i;
    // The angle between the directions is 1.2 + 0.0004 * i, so it runs from 1.2 to just under 2.0
    // radians and the segments never come near parallel.
    const double a = 0.1 + 0.0007 * i, b = 1.3 + 0.0011 * i;  // the two directions, radians
    const P2 centre(x, y);
    const V2 u(std::cos(a), std::sin(a)), v(std::cos(b), std::sin(b));
    // The centre lies well inside both segments, 200 units or more from each end, so the bounds
    // cannot be the cause of a miss.
    const AcGeLineSeg2d first(centre - u * 500.0, centre + u * 300.0);
    const AcGeLineSeg2d second(centre - v * 200.0, centre + v * 700.0);
    P2 p;
    // Neighbouring doubles near 1e6 are about 1e-10 apart, so kNear would leave little room for
    // accumulated rounding; 1e-6 does.
    if (!first.intersectWith(second, p) || !near(p, centre, 1e-6)) ++missed;
  }
  EXPECT_EQ(missed, 0);
}

TEST(LinearQueries2d, ClosestPointOnAndRelations) {
  const AcGeLineSeg2d seg(P2(0, 0), P2(10, 0));
  const AcGeRay2d ray(P2(0, 0), P2(1, 0));
  const AcGeLine2d line(P2(0, 0), P2(1, 0));
  // The point (-4, 3) shows the three kinds of bounds: the segment and the ray clamp to their
  // start (0, 0), while the line takes the plain projection (-4, 0).
  struct Case {
    const AcGeCurve2d* curve;
    P2 point, closest;
  } cases[] = {
      {&seg, {5, 3}, {5, 0}},  {&seg, {-4, 3}, {0, 0}},   {&seg, {14, -3}, {10, 0}},
      {&ray, {-4, 3}, {0, 0}}, {&ray, {14, -3}, {14, 0}}, {&line, {-4, 3}, {-4, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(near(c.curve->closestPointTo(c.point), c.closest)) << c.point;
    // The distance goes to the clamped point: from (-4, 3) to the segment it is 5, not the height
    // 3.
    EXPECT_NEAR(c.curve->distanceTo(c.point), c.point.distanceTo(c.closest), kNear);
  }
  EXPECT_TRUE(seg.isOn(P2(10, 0)));
  EXPECT_FALSE(seg.isOn(P2(10.001, 0)));
  EXPECT_TRUE(seg.isOn(P2(10.001, 0), makeTol(0.01, 1e-10)));
  EXPECT_TRUE(line.isOn(P2(-1e6, 0)));
  // The other line runs the opposite way and starts beyond the segment; neither matters for being
  // colinear. Shifting it to y = 1 breaks that but keeps it parallel.
  EXPECT_TRUE(seg.isColinearTo(AcGeLine2d(P2(50, 0), V2(-3, 0))));
  EXPECT_FALSE(seg.isColinearTo(AcGeLine2d(P2(50, 1), V2(-3, 0))));
  EXPECT_TRUE(seg.isParallelTo(AcGeLine2d(P2(50, 1), V2(-3, 0))));
  EXPECT_TRUE(seg.isPerpendicularTo(AcGeRay2d(P2(7, 7), V2(0, -2))));

  // The perpendicular through a point meets the line at the point's foot.
  AcGeLine2d perp;
  seg.getPerpLine(P2(3, 8), perp);
  P2 foot;
  EXPECT_TRUE(perp.intersectWith(line, foot));
  EXPECT_TRUE(near(foot, P2(3, 0)));
  EXPECT_TRUE(near(seg.direction(), V2(1, 0)));
}

TEST(LinearSegments, PointsTransformReverseAndCopy) {
  AcGeLineSeg2d seg(P2(1, 1), P2(5, 4));
  EXPECT_TRUE(near(seg.midPoint(), P2(3, 2.5)));
  EXPECT_NEAR(seg.length(), 5.0, kNear);
  seg.reverseParam();
  EXPECT_TRUE(near(seg.startPoint(), P2(5, 4)));
  EXPECT_TRUE(near(seg.endPoint(), P2(1, 1)));
  // The right factor acts first: (5, 4) is doubled to (10, 8) and then moved to (11, 8). The other
  // order would give (12, 8).
  seg.transformBy(AcGeMatrix2d::translation(V2(1, 0)) * AcGeMatrix2d::scaling(2.0));
  EXPECT_TRUE(near(seg.startPoint(), P2(11, 8)));
  EXPECT_TRUE(near(seg.endPoint(), P2(3, 2)));

  std::unique_ptr<AcGeEntity2d> copy(seg.copy());  // deleted through the base
  // (7, 5) is the midpoint. (13, 9.5) is on the same carrier line but past the end (11, 8), so the
  // copy must still behave as a bounded segment through the base pointer.
  EXPECT_TRUE(copy->isOn(P2(7, 5)));
  EXPECT_FALSE(copy->isOn(P2(13, 9.5)));

  // The vector is the offset from start to end, so its length counts: the segment is 2 long.
  AcGeLineSeg3d seg3(P3(0, 0, 0), V3(0, 0, 2));
  EXPECT_TRUE(near(seg3.endPoint(), P3(0, 0, 2)));
  // A quarter turn about X takes +Z to -Y.
  seg3.transformBy(AcGeMatrix3d::rotation(kPi / 2, V3::kXAxis));
  EXPECT_TRUE(near(seg3.endPoint(), P3(0, -2, 0)));
}

TEST(LinearIntersect3d, MeetSkewAndBounds) {
  const AcGeLine3d xAxis(P3(0, 0, 0), V3(1, 0, 0));
  const AcGeLine3d through(P3(5, -1, 1), P3(5, 1, -1));  // meets X at (5, 0, 0)
  const AcGeLine3d skew(P3(5, 0, 1), V3(0, 1, 0));       // passes 1 above
  // Covers the first quarter of the line above and stops at y = -0.5, before it reaches the X
  // axis.
  const AcGeLineSeg3d segShort(P3(5, -1, 1), P3(5, -0.5, 0.5));
  const AcGeLineSeg3d point(P3(2, 0, 0), P3(2, 0, 0));
  // Lies 1e-6 off the axis: a miss by default, a hit under the 1e-5 tolerance at the end of the
  // test.
  const AcGeLineSeg3d pointOff(P3(2, 0, 1e-6), P3(2, 0, 1e-6));
  struct Case {
    const AcGeLinearEnt3d* other;
    bool hit;
    P3 at;
  } cases[] = {
      {&through, true, {5, 0, 0}}, {&skew, false, {}},     {&segShort, false, {}},
      {&point, true, {2, 0, 0}},   {&pointOff, false, {}},
  };
  for (const Case& c : cases) {
    P3 p;
    EXPECT_EQ(xAxis.intersectWith(*c.other, p) != 0, c.hit) << c.at;
    if (c.hit) {
      EXPECT_TRUE(near(p, c.at));
    }
    EXPECT_EQ(c.other->intersectWith(xAxis, p) != 0, c.hit) << "reversed " << c.at;
  }
  P3 p;
  EXPECT_TRUE(xAxis.intersectWith(pointOff, p, makeTol(1e-5, 1e-10)));
}

// Lines of one plane that cross at a shallow angle far from where they are given still
// meet: rounding must not make them skew.
TEST(LinearIntersect3d, ShallowCrossingsOfOnePlaneMeet) {
  // Direction of the perpendicular bisector of (0, 0) and (5000, 20), used by the second row. From
  // (2500, 10) it falls 250 per unit of x, so at x = 5000 it has reached y = 10 - 625000 =
  // -624990.
  const double steep = std::atan(20.0 / 5000.0) + kPi / 2;
  // The third row solves 1e-4 x = 1 + 2e-4 x, giving x = -10000 and y = -1. The fourth solves x /
  // 1000 = 3 - 0.0025 x in the plane z = 7, giving x = 3 / 0.0035.
  struct Case {
    P3 a1, a2, b1, b2;
    P3 at;
  } cases[] = {
      // The perpendicular bisector of (0, 0) and (5000, 50) met with the vertical x = 5000.
      {{2500, 25, 0}, {2499, 125, 0}, {5000, 0, 0}, {5000, 50, 0}, {5000, -249975, 0}},
      {{2500, 10, 0},
       P3(2500, 10, 0) + V3(std::cos(steep), std::sin(steep), 0) * 100,
       {5000, 0, 0},
       {5000, 20, 0},
       {5000, -624990, 0}},
      {{0, 0, 0}, {1, 1e-4, 0}, {0, 1, 0}, {1, 1 + 2e-4, 0}, {-10000, -1, 0}},
      {{0, 0, 7}, {1e3, 1, 7}, {0, 3, 7}, {1e3, 0.5, 7}, {857.142857142857, 6e-1 / 0.7, 7}},
  };
  for (const Case& c : cases) {
    const AcGeLine3d a(c.a1, c.a2), b(c.b1, c.b2);
    P3 p, q;
    ASSERT_TRUE(a.intersectWith(b, p)) << c.at;
    ASSERT_TRUE(b.intersectWith(a, q)) << c.at;
    // The allowance grows with the distance from the origin, because a shallow angle magnifies
    // rounding along the lines. For the second row it is about 0.6.
    EXPECT_NEAR(p.distanceTo(c.at), 0.0, 1e-6 * (1 + c.at.asVector().length())) << c.at;
    EXPECT_NEAR(q.distanceTo(c.at), 0.0, 1e-6 * (1 + c.at.asVector().length())) << c.at;
  }
}

TEST(LinearIntersect3d, ProjectedIntersection) {
  const AcGeLine3d low(P3(0, 0, 0), V3(1, 0, 0));
  const AcGeLine3d high(P3(5, -3, 10), V3(0, 1, 0));
  P3 onLow, onHigh;
  // Along Z both lines seem to cross at (5, 0). Each line gets its own point, at its own height.
  ASSERT_TRUE(low.projIntersectWith(high, V3::kZAxis, onLow, onHigh));
  EXPECT_TRUE(near(onLow, P3(5, 0, 0)));
  EXPECT_TRUE(near(onHigh, P3(5, 0, 10)));
  // Seen obliquely the meeting point moves along the lines.
  ASSERT_TRUE(low.projIntersectWith(high, V3(1, 0, 1), onLow, onHigh));
  // Going from (5, 0, 10) back along (1, 0, 1) by 10 units of z lands on (-5, 0, 0).
  EXPECT_TRUE(near(onLow, P3(-5, 0, 0)));
  EXPECT_TRUE(near(onHigh, P3(5, 0, 10)));
  // Bounded: a segment that stops short does not meet.
  const AcGeLineSeg3d shortSeg(P3(5, -3, 10), P3(5, -1, 10));
  // The segment ends at y = -1, while the lower line lies at y = 0.
  EXPECT_FALSE(low.projIntersectWith(shortSeg, V3::kZAxis, onLow, onHigh));
  // Parallel once projected.
  EXPECT_FALSE(
      low.projIntersectWith(AcGeLine3d(P3(0, 5, 5), V3(2, 0, 1)), V3::kZAxis, onLow, onHigh));
  // A line along the projection direction is seen as a point.
  const AcGeLine3d vertical(P3(3, 0, -7), V3::kZAxis);
  // The vertical line passes through (3, 0, 0) itself, yet the point expected on it is the one it
  // was built from, (3, 0, -7), as its points coincide in this view.
  ASSERT_TRUE(low.projIntersectWith(vertical, V3::kZAxis, onLow, onHigh));
  EXPECT_TRUE(near(onLow, P3(3, 0, 0)));
  EXPECT_TRUE(near(onHigh, P3(3, 0, -7)));
}

TEST(LinearQueries3d, ClosestPointThroughTheCurveBaseAndPerpendicularFoot) {
  const AcGeLine3d line(P3(1, 1, 1), V3(0, 0, 2));
  const AcGeCurve3d& curve = line;
  EXPECT_TRUE(near(curve.closestPointTo(P3(4, 5, -20)), P3(1, 1, -20)));
  // The offset across the line is (3, 4), hence 5; the difference in z does not count for an
  // unbounded line.
  EXPECT_NEAR(curve.distanceTo(P3(4, 5, -20)), 5.0, kNear);
  const AcGeRay3d ray(P3(1, 1, 1), V3(0, 0, 1));
  // The ray begins at z = 1 and runs upwards, so a point at z = -20 is clamped to its start.
  EXPECT_TRUE(near(ray.closestPointTo(P3(4, 5, -20)), P3(1, 1, 1)));

  AcGePlane perp;
  // The plane goes through (9, 9, 4) across the line, here z = 4, so it cuts the line at the foot
  // of that point.
  line.getPerpPlane(P3(9, 9, 4), perp);
  P3 foot;
  ASSERT_TRUE(perp.intersectWith(line, foot));
  EXPECT_TRUE(near(foot, P3(1, 1, 4)));

  EXPECT_TRUE(line.isColinearTo(AcGeLineSeg3d(P3(1, 1, 50), P3(1, 1, 60))));
  EXPECT_FALSE(line.isColinearTo(AcGeLineSeg3d(P3(1, 1.001, 50), P3(1, 1.001, 60))));
  EXPECT_TRUE(
      line.isColinearTo(AcGeLineSeg3d(P3(1, 1.001, 50), P3(1, 1.001, 60)), makeTol(0.01, 1e-6)));
  EXPECT_TRUE(line.isPerpendicularTo(AcGeLine3d(P3(0, 0, 0), V3(1, 1, 0))));
  EXPECT_TRUE(line.isOn(P3(1, 1, -1e5)));
  EXPECT_FALSE(AcGeLineSeg3d(P3(0, 0, 0), P3(1, 0, 0)).isOn(P3(1.5, 0, 0)));
}

}  // namespace

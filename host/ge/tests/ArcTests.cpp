/*
 * Tests circular arcs in the plane and in space: construction, point queries, intersection and
 * transformation. Most tests run a table of hand-worked cases through one loop or a parameterized
 * body. Two checks compare with a separate calculation instead, one by sampling a circle densely
 * and one by measuring angles with atan2. Positions are compared through near() and most scalars
 * within kNear, and an arc that cannot be built is recognized by a radius of exactly 0.
 */
#include <string>
#include <vector>
#include "GeTestUtil.h"

namespace {

using P2 = AcGePoint2d;
using V2 = AcGeVector2d;
using P3 = AcGePoint3d;
using V3 = AcGeVector3d;

const double kRoot2 = std::sqrt(2.0);
const double kRoot3Half = std::sqrt(3.0) / 2.0;

// One arc given by its chord and bulge, with all that should follow from them. The sweep is
// positive for both senses. The points through and notOn lie on the same circle, so only the arc's
// extent can tell them apart.
struct BulgeCase {
  P2 start, end;
  double bulge;
  bool isHeight;  // bulgeFlag false: the arc's height over its chord
  P2 center;
  double radius;
  bool clockWise;
  double sweep;
  P2 through;  // a point of the arc
  P2 notOn;    // a point of the circle outside the arc
};

class ArcFromBulge : public ::testing::TestWithParam<BulgeCase> {};

TEST_P(ArcFromBulge, GivesCentreRadiusSenseAndEnds) {
  const BulgeCase& c = GetParam();
  const AcGeCircArc2d arc(c.start, c.end, c.bulge, c.isHeight ? Adesk::kFalse : Adesk::kTrue);
  EXPECT_TRUE(near(arc.center(), c.center));
  EXPECT_NEAR(arc.radius(), c.radius, kNear);
  EXPECT_EQ(arc.isClockWise() != 0, c.clockWise);
  // The angles are expected to grow from start to end even on a clockwise arc, so the difference
  // is the sweep without any sign.
  EXPECT_NEAR(arc.endAng() - arc.startAng(), c.sweep, kNear);
  EXPECT_NEAR(arc.length(), c.radius * c.sweep, kNear);
  EXPECT_TRUE(near(arc.startPoint(), c.start));
  EXPECT_TRUE(near(arc.endPoint(), c.end));
  EXPECT_TRUE(arc.isOn(c.through));
  EXPECT_FALSE(arc.isOn(c.notOn));
}

// The bulge is the tangent of a quarter of the sweep, negative for clockwise: tan(pi/8) gives a
// sweep of pi/2, and a chord of 2 then needs radius 1/sin(pi/4) = sqrt(2). In the height form the
// value is first divided by half the chord: 2(2 - sqrt(3)) over 2 is tan(pi/12), so the last case
// sweeps pi/3 with radius 2/sin(pi/6) = 4.
INSTANTIATE_TEST_SUITE_P(
    PlainTangentBulges, ArcFromBulge,
    ::testing::Values(
        // half circles: bulge 1 counter-clockwise passes below the chord, -1 above
        BulgeCase{{0, 0}, {2, 0}, 1.0, false, {1, 0}, 1, false, kPi, {1, -1}, {1, 1}},
        BulgeCase{{0, 0}, {2, 0}, -1.0, false, {1, 0}, 1, true, kPi, {1, 1}, {1, -1}},
        // quarter circles
        BulgeCase{{0, 0},
                  {2, 0},
                  std::tan(kPi / 8),
                  false,
                  {1, 1},
                  kRoot2,
                  false,
                  kPi / 2,
                  {1, 1 - kRoot2},
                  {1, 1 + kRoot2}},
        BulgeCase{{0, 0},
                  {2, 0},
                  -std::tan(kPi / 8),
                  false,
                  {1, -1},
                  kRoot2,
                  true,
                  kPi / 2,
                  {1, kRoot2 - 1},
                  {1, -1 - kRoot2}},
        // three quarters: the centre lies on the other side of the chord
        BulgeCase{{0, 0},
                  {2, 0},
                  std::tan(3 * kPi / 8),
                  false,
                  {1, -1},
                  kRoot2,
                  false,
                  1.5 * kPi,
                  {1, -1 - kRoot2},
                  {1, kRoot2 - 1}},
        // a chord along +Y
        BulgeCase{{3, 4}, {3, 6}, 1.0, false, {3, 5}, 1, false, kPi, {4, 5}, {2, 5}},
        // the height form
        BulgeCase{{0, 0}, {2, 0}, 1.0, true, {1, 0}, 1, false, kPi, {1, -1}, {1, 1}},
        BulgeCase{{0, 0},
                  {4, 0},
                  -(2 - std::sqrt(3.0)) * 2,
                  true,
                  {2, -2 * std::sqrt(3.0)},
                  4,
                  true,
                  kPi / 3,
                  {2, 4 - 2 * std::sqrt(3.0)},
                  {2, -4 - 2 * std::sqrt(3.0)}}),
    [](const ::testing::TestParamInfo<BulgeCase>& info) {
      // GoogleTest needs unique names made of letters, digits and underscores, so the case index
      // is used rather than the coordinates.
      return "case" + std::to_string(info.index);
    });

// The middle point fixes both the circle and the sense in which the arc runs. In the row from
// (4,3) over (-3,4) to (0,-5) the arc goes from atan2(3,4) up to 3pi/2, which is the expected
// sweep. In the last row the two atan2 terms are the angles above and below the X axis, and
// together they make a quarter turn.
TEST(ArcConstruction, ThreePoints) {
  struct Case {
    P2 a, b, c;
    P2 center;
    double radius;
    bool clockWise;
    double sweep;
  } cases[] = {
      {{0, 0}, {1, 1}, {2, 0}, {1, 0}, 1, true, kPi},  // over the top, left to right
      {{2, 0}, {1, 1}, {0, 0}, {1, 0}, 1, false, kPi},
      {{1, 0}, {0, 1}, {0, -1}, {0, 0}, 1, false, 1.5 * kPi},
      {{4, 3}, {-3, 4}, {0, -5}, {0, 0}, 5, false, 1.5 * kPi - std::atan2(3.0, 4.0)},
      {{12, 5}, {13, 0}, {5, -12}, {0, 0}, 13, true, std::atan2(5.0, 12.0) + std::atan2(12.0, 5.0)},
  };
  for (const Case& c : cases) {
    const AcGeCircArc2d arc(c.a, c.b, c.c);
    EXPECT_TRUE(near(arc.center(), c.center)) << c.a;
    EXPECT_NEAR(arc.radius(), c.radius, kNear);
    EXPECT_EQ(arc.isClockWise() != 0, c.clockWise);
    EXPECT_NEAR(arc.endAng() - arc.startAng(), c.sweep, kNear);
    EXPECT_TRUE(near(arc.startPoint(), c.a));
    EXPECT_TRUE(near(arc.endPoint(), c.c));
    EXPECT_TRUE(arc.isOn(c.b));
  }
  // Points on one line, or a start that is the end, make no arc.
  EXPECT_EQ(AcGeCircArc2d(P2(0, 0), P2(1, 0), P2(2, 0)).radius(), 0.0);
  EXPECT_EQ(AcGeCircArc2d(P2(0, 0), P2(1, 1), P2(0, 0)).radius(), 0.0);
  // A bulge of 0 describes the straight chord, which has no circle, so it is expected to end like
  // the other impossible arcs.
  EXPECT_EQ(AcGeCircArc2d(P2(0, 0), P2(2, 0), 0.0).radius(), 0.0);
}

TEST(ArcConstruction, AnglesReferenceAndSense) {
  // The end angle is smaller than the start angle, so the arc must run on past a full turn: its
  // sweep is 0.5 + 2pi - 5.5, about 1.28.
  const AcGeCircArc2d wrapping(P2(0, 0), 2, 5.5, 0.5);  // through angle 0
  EXPECT_NEAR(wrapping.endAng() - wrapping.startAng(), 0.5 + 2 * kPi - 5.5, kNear);
  EXPECT_TRUE(wrapping.isOn(P2(2, 0)));
  EXPECT_FALSE(wrapping.isOn(P2(-2, 0)));

  // On a clockwise arc the angles are measured clockwise from the reference vector, so an end
  // angle of pi/2 lies at (0,-1) and not at (0,1).
  const AcGeCircArc2d cw(P2(0, 0), 1, 0, kPi / 2, V2::kXAxis, Adesk::kTrue);
  EXPECT_TRUE(near(cw.startPoint(), P2(1, 0)));
  EXPECT_TRUE(near(cw.endPoint(), P2(0, -1)));
  EXPECT_TRUE(cw.isOn(P2(std::cos(-kPi / 4), std::sin(-kPi / 4))));
  EXPECT_FALSE(cw.isOn(P2(std::cos(kPi / 4), std::sin(kPi / 4))));

  // The reference vector has length 3 here; it must come back as a unit vector and must not
  // stretch the radius. Angle 0 then lies on the Y axis.
  const AcGeCircArc2d fromY(P2(0, 0), 1, 0, kPi / 2, V2(0, 3));
  EXPECT_TRUE(near(fromY.startPoint(), P2(0, 1)));
  EXPECT_TRUE(near(fromY.endPoint(), P2(-1, 0)));
  EXPECT_TRUE(near(fromY.refVec(), V2(0, 1)));

  EXPECT_TRUE(AcGeCircArc2d(P2(1, 1), 3).isClosed());
  EXPECT_TRUE(AcGeCircArc2d(P2(1, 1), 3).isOn(P2(1, -2)));
}

// Checks the number of points, their positions and their order for lines, rays and segments. A
// tangent counts as one point, and ends of the arc count as part of it. Crossings beyond the
// limits of a segment or ray are dropped: halfSeg and leftRay lie on the same line as across, yet
// each keeps only one of its two points.
TEST(ArcIntersect, WithLinearEntities) {
  const AcGeCircArc2d upper(P2(0, 0), 1, 0, kPi);  // upper half of the unit circle
  const AcGeLine2d across(P2(-5, 0.5), V2(1, 0));
  const AcGeLine2d below(P2(-5, -0.5), V2(1, 0));
  const AcGeLine2d vertical(P2(0.5, -5), V2(0, 1));
  const AcGeLine2d tangent(P2(-5, 1), V2(1, 0));
  const AcGeLine2d diameter(P2(-5, 0), V2(1, 0));  // through both ends of the arc
  const AcGeLineSeg2d halfSeg(P2(0, 0.5), P2(5, 0.5));
  const AcGeLineSeg2d missSeg(P2(2, 0.5), P2(5, 0.5));
  const AcGeRay2d leftRay(P2(0, 0.5), V2(-1, 0));
  // A segment whose ends coincide has no direction, so it is expected to act as a single point
  // that either lies on the arc or does not.
  const AcGeLineSeg2d pointOn(P2(0, 1), P2(0, 1));
  const AcGeLineSeg2d pointOff(P2(0, 2), P2(0, 2));
  // Stands for "not written": the outputs start with this value and are compared with it again, so
  // a call that touches a point beyond its count fails the test.
  const P2 none(99, 99);
  struct Case {
    const AcGeLinearEnt2d* line;
    int count;
    P2 p1, p2;
  } cases[] = {
      {&across, 2, {-kRoot3Half, 0.5}, {kRoot3Half, 0.5}},  // in the line's direction
      {&below, 0, none, none},
      {&vertical, 1, {0.5, kRoot3Half}, none},
      {&tangent, 1, {0, 1}, none},
      {&diameter, 2, {-1, 0}, {1, 0}},
      {&halfSeg, 1, {kRoot3Half, 0.5}, none},
      {&missSeg, 0, none, none},
      {&leftRay, 1, {-kRoot3Half, 0.5}, none},
      {&pointOn, 1, {0, 1}, none},
      {&pointOff, 0, none, none},
  };
  for (const Case& c : cases) {
    // Starting from -1 shows that the count is set to 0 even when nothing is hit.
    int n = -1;
    P2 p1 = none, p2 = none;
    EXPECT_EQ(upper.intersectWith(*c.line, n, p1, p2) != 0, c.count > 0);
    EXPECT_EQ(n, c.count) << c.p1;
    EXPECT_TRUE(near(p1, c.p1));
    EXPECT_TRUE(near(p2, c.p2));
  }
}

// Covers circles that cross, touch from outside or inside, coincide, share a centre or stay apart.
// Coinciding circles have no separate crossing points and must report 0. The points are compared
// in order, so for two unit circles with centres (0,0) and (1,0) the upper crossing has to come
// first.
TEST(ArcIntersect, WithArcs) {
  const AcGeCircArc2d unit(P2(0, 0), 1);
  const AcGeCircArc2d upper(P2(0, 0), 1, 0, kPi);
  const P2 none(99, 99);
  // In the last row the circles have radius 1 and centres (1,0) and (1,-1), so they meet at y =
  // -0.5 and x = 1 -/+ sqrt(3)/2. Both points are on the lower half of the first, but only the
  // right one is on the second.
  struct Case {
    AcGeCircArc2d a, b;
    int count;
    P2 p1, p2;
  } cases[] = {
      {unit, AcGeCircArc2d(P2(1, 0), 1), 2, {0.5, kRoot3Half}, {0.5, -kRoot3Half}},
      {upper, AcGeCircArc2d(P2(1, 0), 1), 1, {0.5, kRoot3Half}, none},
      {unit, AcGeCircArc2d(P2(2, 0), 1), 1, {1, 0}, none},  // touching outside
      {AcGeCircArc2d(P2(0, 0), 2), AcGeCircArc2d(P2(1, 0), 1), 1, {2, 0}, none},  // touching inside
      {AcGeCircArc2d(P2(0, 0), 1), AcGeCircArc2d(P2(1, 0), 2), 1, {-1, 0}, none},
      {unit, AcGeCircArc2d(P2(0, 0), 1), 0, none, none},  // same circle
      {unit, AcGeCircArc2d(P2(0, 0), 2), 0, none, none},  // concentric
      {unit, AcGeCircArc2d(P2(5, 0), 1), 0, none, none},
      {AcGeCircArc2d(P2(0, 0), 3), AcGeCircArc2d(P2(0.5, 0), 1), 0, none,
       none},  // one inside the other
      // two bulge arcs whose circles cross twice, the arcs once: the lower half of one and
      // the right half of the other
      {AcGeCircArc2d(P2(0, 0), P2(2, 0), 1.0),
       AcGeCircArc2d(P2(1, 0), P2(1, -2), -1.0),
       1,
       {1 + kRoot3Half, -0.5},
       none},
  };
  for (const Case& c : cases) {
    int n = -1;
    P2 p1 = none, p2 = none;
    EXPECT_EQ(c.a.intersectWith(c.b, n, p1, p2) != 0, c.count > 0);
    EXPECT_EQ(n, c.count) << c.p1;
    EXPECT_TRUE(near(p1, c.p1));
    EXPECT_TRUE(near(p2, c.p2));
  }
}

// Checks that the tangent direction follows the sense of the arc: at (0,1) it points to -X on the
// counter-clockwise circle and to +X on the clockwise one. The test goes on to closest points,
// tolerances and transformations.
TEST(ArcQueries, TangentClosestPointAndTransform) {
  const AcGeCircArc2d ccw(P2(0, 0), 1);
  const AcGeCircArc2d cw(P2(0, 0), 1, 0, 2 * kPi, V2::kXAxis, Adesk::kTrue);
  AcGeLine2d line;
  ASSERT_TRUE(ccw.tangent(P2(0, 1), line));
  EXPECT_TRUE(near(line.direction(), V2(-1, 0)));
  EXPECT_TRUE(line.isOn(P2(7, 1)));
  ASSERT_TRUE(cw.tangent(P2(0, 1), line));
  EXPECT_TRUE(near(line.direction(), V2(1, 0)));
  // The point is 0.5 away from the circle, and a tangent is given only at a point of the arc.
  EXPECT_FALSE(ccw.tangent(P2(0, 1.5), line));

  const AcGeCircArc2d upper(P2(0, 0), 1, 0, kPi);
  // Where the nearest point of the full circle falls outside the upper half, the nearer end is
  // expected: (2,-1) leads to (1,0), and (-3,-0.1) to (-1,0).
  struct Case {
    P2 point, closest;
  } cases[] = {
      {{0, 5}, {0, 1}},
      {{2, -1}, {1, 0}},
      {{-3, -0.1}, {-1, 0}},
      {{0, 0}, {1, 0}} /* centre: start */,
  };
  for (const Case& c : cases)
    EXPECT_TRUE(near(upper.closestPointTo(c.point), c.closest)) << c.point;
  // The point is 0.0005 outside the circle, which passes with a tolerance of 0.001 but not with
  // the default one.
  EXPECT_TRUE(upper.isOn(P2(0, 1.0005), makeTol(0.001, 1e-10)));
  EXPECT_FALSE(upper.isOn(P2(0, 1.0005)));

  // A mirror turns the sense; start and end follow their points.
  AcGeCircArc2d quarter(P2(0, 0), P2(2, 0), std::tan(kPi / 8));
  // Mirroring in the Y axis negates x, so the centre (1,1) moves to (-1,1) and the end (2,0) to
  // (-2,0). The start (0,0) lies on the axis and stays.
  quarter.transformBy(AcGeMatrix2d::mirroring(AcGeLine2d(P2(0, 0), V2(0, 1))));
  EXPECT_TRUE(quarter.isClockWise());
  EXPECT_TRUE(near(quarter.center(), P2(-1, 1)));
  EXPECT_TRUE(near(quarter.startPoint(), P2(0, 0)));
  EXPECT_TRUE(near(quarter.endPoint(), P2(-2, 0)));
  EXPECT_TRUE(quarter.isOn(P2(-1, 1 - kRoot2)));
  // Rotation and uniform scaling keep the sense, so the arc stays clockwise. The end goes from
  // (-2,0) to (0,-2) by the quarter turn and to (0,-4) by the scaling.
  quarter.transformBy(AcGeMatrix2d::scaling(2.0) * AcGeMatrix2d::rotation(kPi / 2));
  EXPECT_TRUE(quarter.isClockWise());
  EXPECT_NEAR(quarter.radius(), 2 * kRoot2, kNear);
  EXPECT_TRUE(near(quarter.endPoint(), P2(0, -4)));
}

// Checks that the order of the three points decides the normal: the arc runs counter-clockwise
// about it, with angle 0 at the first point. The same half circle walked backwards therefore has
// its normal along -Z.
TEST(Arc3d, ThreePointsGiveCentreNormalAndSweep) {
  const AcGeCircArc3d top(P3(1, 0, 0), P3(0, 1, 0), P3(-1, 0, 0));
  EXPECT_TRUE(near(top.center(), P3(0, 0, 0)));
  EXPECT_NEAR(top.radius(), 1.0, kNear);
  EXPECT_TRUE(near(top.normal(), V3(0, 0, 1)));
  EXPECT_TRUE(near(top.refVec(), V3(1, 0, 0)));
  EXPECT_NEAR(top.startAng(), 0.0, kNear);
  EXPECT_NEAR(top.endAng(), kPi, kNear);
  const AcGeCircArc3d back(P3(-1, 0, 0), P3(0, 1, 0), P3(1, 0, 0));
  EXPECT_TRUE(near(back.normal(), V3(0, 0, -1)));
  EXPECT_TRUE(near(back.endPoint(), P3(1, 0, 0)));
  EXPECT_FALSE(back.isOn(P3(0, -1, 0)));

  // Three points of a tilted circle.
  const P3 c(1, 2, 3);
  const V3 n = V3(1, 1, 1).normal();
  // The side vector is n x ref, so ref, side and n form a right-handed set and at() runs
  // counter-clockwise about n.
  const V3 ref = n.perpVector(), side = n.crossProduct(ref);
  const AcGeCircArc3d circle(c, n, 2.0);
  const AcGeCircArc3d full(c, n, ref, 2.0, 0.0, 2 * kPi);
  auto at = [&](double a) { return c + (ref * std::cos(a) + side * std::sin(a)) * 2.0; };
  // The sweep is 2.8 - 0.3 = 2.5, which at radius 2 makes a length of 5. The start angle itself is
  // not checked, since the arc may measure from a different reference vector than ref.
  const AcGeCircArc3d arc(at(0.3), at(1.5), at(2.8));
  EXPECT_TRUE(near(arc.center(), c));
  EXPECT_NEAR(arc.radius(), 2.0, kNear);
  EXPECT_TRUE(near(arc.normal(), n));
  EXPECT_NEAR(arc.endAng() - arc.startAng(), 2.5, kNear);
  EXPECT_NEAR(arc.length(), 5.0, kNear);
  EXPECT_TRUE(arc.isOn(at(2.0)));
  EXPECT_FALSE(arc.isOn(at(3.0)));
  // Has the right angle and distance in the plane but is lifted 0.01 off it, so a test of the
  // angle alone would wrongly accept it.
  EXPECT_FALSE(arc.isOn(at(2.0) + n * 0.01));
  EXPECT_TRUE(circle.isOn(at(4.0)));
  EXPECT_TRUE(near(full.startPoint(), at(0.0)));
  EXPECT_TRUE(near(full.endPoint(), at(0.0)));

  EXPECT_EQ(AcGeCircArc3d(P3(0, 0, 0), P3(1, 1, 1), P3(2, 2, 2)).radius(), 0.0);
  EXPECT_EQ(AcGeCircArc3d(P3(0, 0, 0), P3(1, 1, 1), P3(0, 0, 0)).radius(), 0.0);
}

// Closest points are found by distance in space, projected ones by distance as seen along a
// direction. For the first kind (0,3,4) drops to (0,3,0) and goes in to (0,1,0), while (3,-1,0)
// lies beside the missing half and goes to the end (1,0,0).
TEST(Arc3d, ClosestAndProjectedClosestPoints) {
  const AcGeCircArc3d upper(P3(0, 0, 0), V3::kZAxis, V3::kXAxis, 1.0, 0.0, kPi);
  const AcGeCurve3d& curve = upper;
  EXPECT_TRUE(near(curve.closestPointTo(P3(0, 3, 4)), P3(0, 1, 0)));
  EXPECT_TRUE(near(curve.closestPointTo(P3(3, -1, 0)), P3(1, 0, 0)));

  const AcGeCircArc3d unit(P3(0, 0, 0), V3::kZAxis, 1.0);
  // Along the normal the projection changes nothing.
  EXPECT_TRUE(near(unit.projClosestPointTo(P3(0, 3, 9), V3::kZAxis), P3(0, 1, 0)));
  // Obliquely: the point (0,0,5) is seen where (0,-5,0) is.
  EXPECT_TRUE(near(unit.projClosestPointTo(P3(0, 0, 5), V3(0, 1, 1)), P3(0, -1, 0), 1e-7));
  // A general case against a dense search of the seen distance.
  const P3 p(3, 0, 5);
  // Must be of unit length, because seen() removes the part along d with d * (d . v), which is a
  // projection only then.
  const V3 d = V3(0, 1, 1).normal();
  auto seen = [&](const P3& q) {
    const V3 v = q - p;
    return (v - d * d.dotProduct(v)).length();
  };
  double best = 1e300;
  for (int i = 0; i < 200000; ++i) {
    const double a = 2 * kPi * i / 200000;
    best = std::min(best, seen(P3(std::cos(a), std::sin(a), 0)));
  }
  const P3 found = unit.projClosestPointTo(p, V3(0, 1, 1));
  EXPECT_TRUE(unit.isOn(found, makeTol(1e-9, 1e-9)));
  // A sampled minimum can never lie below the true one, so the point found must be at least as
  // near as the best sample; the 1e-9 covers rounding.
  EXPECT_LE(seen(found), best + 1e-9);
  // Bounded: the projected search stays within the arc.
  const P3 onUpper = upper.projClosestPointTo(P3(0, 0, 5), V3(0, 1, 1));
  EXPECT_TRUE(upper.isOn(onUpper, makeTol(1e-9, 1e-9)));
}

TEST(Arc3d, IntersectWithLinesAndArcs) {
  const AcGeCircArc3d unit(P3(0, 0, 0), V3::kZAxis, 1.0);
  const AcGeLine3d pierce(P3(1, 0, -5), V3::kZAxis);
  const AcGeLine3d pierceInside(P3(0.5, 0, -5), V3::kZAxis);
  const AcGeLine3d inPlane(P3(-7, 0.5, 0), V3::kXAxis);
  const AcGeLine3d abovePlane(P3(-7, 0.5, 0.1), V3::kXAxis);
  const AcGeLineSeg3d shortSeg(P3(1, 0, -5), P3(1, 0, -1));
  const P3 none(99, 99, 99);
  struct LineCase {
    const AcGeLinearEnt3d* line;
    int count;
    P3 p1, p2;
  } lines[] = {
      {&pierce, 1, {1, 0, 0}, none},
      {&pierceInside, 0, none, none},
      {&inPlane, 2, {-kRoot3Half, 0.5, 0}, {kRoot3Half, 0.5, 0}},
      {&abovePlane, 0, none, none},
      {&shortSeg, 0, none, none},
  };
  for (const LineCase& c : lines) {
    int n = -1;
    P3 p1 = none, p2 = none;
    EXPECT_EQ(unit.intersectWith(*c.line, n, p1, p2) != 0, c.count > 0);
    EXPECT_EQ(n, c.count) << c.p1;
    EXPECT_TRUE(near(p1, c.p1));
    EXPECT_TRUE(near(p2, c.p2));
  }

  const AcGeCircArc3d upper(P3(0, 0, 0), V3::kZAxis, V3::kXAxis, 1.0, 0.0, kPi);
  const AcGeCircArc3d upright(P3(0, 0, 0), V3::kYAxis, 1.0);  // in the XZ plane
  const AcGeCircArc3d uprightMoved(P3(1, 0, 0), V3::kYAxis, 1.0);
  const AcGeCircArc3d neighbour(P3(1, 0, 0), V3::kZAxis, 1.0);
  const AcGeCircArc3d raised(P3(1, 0, 0.5), V3::kZAxis, 1.0);
  // The upright circle meets the XY plane at (-1,0,0) and (1,0,0), which are also the ends of the
  // upper half, so both pairs count 2. Moved by 1 along X it meets the plane at (0,0,0) and
  // (2,0,0), neither at distance 1 from the origin. The raised circle lies in a parallel plane.
  struct ArcCase {
    const AcGeCircArc3d* a;
    const AcGeCircArc3d* b;
    int count;
  } arcs[] = {
      {&unit, &upright, 2},   {&upper, &upright, 2},   {&unit, &uprightMoved, 0},
      {&unit, &neighbour, 2}, {&upper, &neighbour, 1}, {&unit, &raised, 0},
  };
  for (const ArcCase& c : arcs) {
    int n = -1;
    P3 p1, p2;
    EXPECT_EQ(c.a->intersectWith(*c.b, n, p1, p2) != 0, c.count > 0);
    EXPECT_EQ(n, c.count);
    if (n > 0) {
      EXPECT_TRUE(c.a->isOn(p1, makeTol(1e-9, 1e-9)) && c.b->isOn(p1, makeTol(1e-9, 1e-9))) << p1;
    }
    if (n > 1) {
      EXPECT_TRUE(c.a->isOn(p2, makeTol(1e-9, 1e-9)) && c.b->isOn(p2, makeTol(1e-9, 1e-9))) << p2;
      // Two reported points must be different ones; the checks above would also pass if one
      // crossing were given twice.
      EXPECT_FALSE(p1.isEqualTo(p2, makeTol(1e-6, 1e-6)));
    }
  }
}

// The sweep test takes a shortcut away from the arc's ends; everywhere, and at every distance
// from an end down to the last bits, it must answer as the angle measured by atan2 does.
TEST(Arc3d, SweepTestAgreesWithTheMeasuredAngle) {
  struct SweepCase {
    P3 center;
    V3 normal;
    double radius, start, end;
  };
  // The cases vary what could upset the test: a sweep of only a thousandth, tilted and downward
  // normals, a tiny radius, a negative start angle, and an arc that falls 1e-7 short of closing,
  // so that its ends almost meet.
  const SweepCase cases[] = {
      {P3(0, 0, 0), V3(0, 0, 1), 1.0, 0.0, kPi / 2},
      {P3(3, -2, 0), V3(0, 0, -1), 12.5, 0.0, 1.0e-3},
      {P3(1, 2, 3), V3(1, 1, 1), 2.0, 0.3, 2.8},
      {P3(0, 0, 0), V3(0, 0, 1), 1e-9, 0.0, kPi},
      {P3(-5, 7, 0), V3(0, 0, 1), 40.0, -2.0, 4.0},
      {P3(0, 0, 0), V3(0, 1, 0), 6.0, 5.5, 5.5 + 2 * kPi - 1e-7},
  };
  const double offsets[] = {0.0, 1e-15, 1e-12, 1e-10, 1e-9, 2e-5, 9e-5, 1e-4, 1.2e-4, 1e-3, 0.3};
  for (const SweepCase& c : cases) {
    const AcGeCircArc3d arc(c.center, c.normal, c.normal.perpVector(), c.radius, c.start, c.end);
    const V3 ref = arc.refVec(), side = arc.normal().crossProduct(ref);
    // The point tolerance is a length, and dividing it by the radius turns it into the angle it
    // covers on this arc. The smaller the circle, the wider the angle.
    const double angTol = AcGeContext::gTol.equalPoint() / c.radius;
    // Brings the angle into one turn counted from the start angle, then accepts it up to the end
    // plus the tolerance. A point just before the start comes out almost a full turn later, so it
    // needs the second condition: with start 0, an angle of -angTol/2 becomes 2pi - angTol/2 and
    // is accepted.
    auto expected = [&](const P3& p) {
      const V3 v = p - arc.center();
      double a = std::atan2(v.dotProduct(side), v.dotProduct(ref)) - arc.startAng();
      a = std::fmod(a, 2 * kPi);
      if (a < 0.0) a += 2 * kPi;
      if (a >= 2 * kPi) a = 0.0;
      a += arc.startAng();
      return a <= arc.endAng() + angTol || a >= arc.startAng() + 2 * kPi - angTol;
    };
    std::vector<double> angles;
    // Half-degree steps cover the full turn; the loop below adds angles packed closely on both
    // sides of each end and of each end widened by the tolerance, where the answer changes.
    for (int k = 0; k < 720; ++k) angles.push_back(k * kPi / 360);
    for (double bound : {c.start, c.end, c.start - angTol, c.end + angTol})
      for (double d : offsets) {
        angles.push_back(bound + d);
        angles.push_back(bound - d);
      }
    for (double a : angles) {
      const P3 p = arc.center() + (ref * std::cos(a) + side * std::sin(a)) * c.radius;
      // Both answers are taken from the same computed point, so the rounding in building it cannot
      // make them differ.
      EXPECT_EQ(arc.isOn(p) != 0, expected(p)) << "arc from " << c.start << " at " << a;
    }
  }
}

TEST(Arc3d, MirrorTurnsTheNormalOver) {
  AcGeCircArc3d arc(P3(1, 0, 0), P3(0, 1, 0), P3(-1, 0, 0));
  // The mirror negates y, so the arc now passes through (0,-1,0) while its ends stay in place.
  // Keeping the start and end in their roles requires the normal to turn to -Z.
  arc.transformBy(AcGeMatrix3d::mirroring(AcGePlane::kZXPlane));
  EXPECT_TRUE(near(arc.normal(), V3(0, 0, -1)));
  EXPECT_TRUE(near(arc.startPoint(), P3(1, 0, 0)));
  EXPECT_TRUE(near(arc.endPoint(), P3(-1, 0, 0)));
  EXPECT_TRUE(arc.isOn(P3(0, -1, 0)));
  // The right-hand factor acts first: (0,-1,0) is scaled to (0,-3,0) and then lifted to (0,-3,4).
  // In the other order the lift would be scaled too and end at z = 12.
  arc.transformBy(AcGeMatrix3d::translation(V3(0, 0, 4)) * AcGeMatrix3d::scaling(3.0));
  EXPECT_NEAR(arc.radius(), 3.0, kNear);
  EXPECT_TRUE(arc.isOn(P3(0, -3, 4)));
}

}  // namespace

/*
 * Checks the curve geometry on bare paths of line and arc pieces, with no database or fixture
 * behind them. Paths built by the helpers at the top go through intersection, extents,
 * transformation and nearest-point queries, and the results are compared with points worked out by
 * hand. Point lists are compared without regard to order, so a test fixes which points come out
 * and how many, not their sequence.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "db/EntityGeometry.h"

using kvdb::CurvePath;
using kvdb::CurvePiece;

namespace {

// Normal of the arcs drawn in the XY plane: seen from above they turn counter-clockwise, with
// angle 0 on the X axis.
const AcGeVector3d kZ(0, 0, 1);

// Setting closed adds no piece, so a closed path has to list its last side itself, as square()
// does.
CurvePath pathOf(std::vector<CurvePiece> pieces, bool closed = false) {
  CurvePath path;
  path.pieces = std::move(pieces);
  path.closed = closed;
  return path;
}

// Both ends share one height, so two segments with different z never meet in space, even where
// they cross seen from above.
CurvePath segment(double x0, double y0, double x1, double y1, double z = 0) {
  return pathOf({CurvePiece::line(AcGePoint3d(x0, y0, z), AcGePoint3d(x1, y1, z))});
}

// A square 0..2 as an open chain of its four sides (or closed).
CurvePath square(bool closed) {
  // The fourth side ends on the start point in the open chain too; the flag alone decides whether
  // the ends can be extended.
  return pathOf({CurvePiece::line({0, 0, 0}, {2, 0, 0}), CurvePiece::line({2, 0, 0}, {2, 2, 0}),
                 CurvePiece::line({2, 2, 0}, {0, 2, 0}), CurvePiece::line({0, 2, 0}, {0, 0, 0})},
                closed);
}

std::vector<AcGePoint3d> sorted(const AcGePoint3dArray& points) {
  std::vector<AcGePoint3d> out;
  for (int i = 0; i < points.length(); ++i) out.push_back(points[i]);
  // Exact comparison, since std::sort needs a strict weak order and a tolerance would not give
  // one. The tolerance comes later, in expectPoints.
  std::sort(out.begin(), out.end(), [](const AcGePoint3d& a, const AcGePoint3d& b) {
    return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z;
  });
  return out;
}

// Both sides are sorted the same way before they are compared in pairs; expected is taken by value
// so that the caller's table stays as it was.
void expectPoints(const AcGePoint3dArray& actual, std::vector<AcGePoint3d> expected,
                  const std::string& label) {
  const std::vector<AcGePoint3d> got = sorted(actual);
  // Guards the indexing below. A failed ASSERT leaves this helper alone, and the calling test goes
  // on with its next case.
  ASSERT_EQ(got.size(), expected.size()) << label;
  std::sort(expected.begin(), expected.end(), [](const AcGePoint3d& a, const AcGePoint3d& b) {
    return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z;
  });
  for (size_t i = 0; i < got.size(); ++i)
    EXPECT_LT(got[i].distanceTo(expected[i]), 1e-9)
        << label << ": point " << i << " is " << got[i].x << "," << got[i].y << "," << got[i].z;
}

}  // namespace

TEST(CurvePieceTest, BulgedSegmentsRunFromStartToEndOnTheRightSide) {
  struct Case {
    const char* label;
    // Tangent of a quarter of the swept angle, signed by direction. For example tan(pi/8) sweeps
    // pi/2 on a radius of sqrt(2) about (1, 1), which puts the middle at y = 1 - sqrt(2).
    double bulge;
    AcGePoint3d mid;
  };
  // Chord (0,0)-(2,0): a positive bulge turns counter-clockwise, so the arc passes below.
  const Case cases[] = {
      {"half circle ccw", 1.0, {1, -1, 0}},
      {"half circle cw", -1.0, {1, 1, 0}},
      {"quarter turn", std::tan(M_PI / 8), {1, 1 - std::sqrt(2.0), 0}},
      {"three quarter turns", std::tan(3 * M_PI / 8), {1, -1 - std::sqrt(2.0), 0}},
  };
  for (const Case& c : cases) {
    const CurvePiece arc = CurvePiece::bulged({0, 0, 0}, {2, 0, 0}, c.bulge, kZ);
    ASSERT_EQ(arc.kind, CurvePiece::kArc) << c.label;
    EXPECT_LT(arc.startPoint().distanceTo({0, 0, 0}), 1e-12) << c.label;
    EXPECT_LT(arc.endPoint().distanceTo({2, 0, 0}), 1e-12) << c.label;
    // The sweep is positive for a clockwise arc too: a bulge of -1 gives 4 * atan(1) = pi. The
    // direction therefore has to show in the middle point, checked next.
    EXPECT_NEAR(arc.sweep, 4 * std::atan(std::fabs(c.bulge)), 1e-12) << c.label;
    EXPECT_LT(arc.midPoint().distanceTo(c.mid), 1e-12) << c.label;
  }
  // A bulge of zero would mean an infinite radius, so the piece has to become a line.
  EXPECT_EQ(CurvePiece::bulged({0, 0, 0}, {2, 0, 0}, 0.0, kZ).kind, CurvePiece::kLine);
}

TEST(IntersectPathsTest, ExtendModesAndKinds) {
  const CurvePath unitCircle = pathOf({CurvePiece::circle({0, 0, 0}, kZ, 1.0)});
  // Upper half of the unit circle, from angle 0 to pi.
  const CurvePath upperArc = pathOf({CurvePiece::arc({0, 0, 0}, kZ, 1.0, 0, M_PI)});
  struct Case {
    const char* label;
    CurvePath self;
    // Each path has its own flag. With this one on y = 0 ending at x = 1 and the other on x = 2,
    // extending this one gives (2, 0), while extending the other alone gives nothing.
    bool extendSelf;
    CurvePath other;
    bool extendOther;
    // An empty list demands that nothing is found. If the closed square did extend its first side,
    // it would meet x = -1 at (-1, 0) and fail.
    std::vector<AcGePoint3d> expected;
  };
  // Half the chord of the unit circle at height 0.5, from sqrt(1 - 0.25); also the height at which
  // two unit circles with centres 1 apart cross.
  const double h = std::sqrt(0.75);
  // The crossing at -k has a negative y and so lies off the upper arc, which is why that case
  // expects one point.
  const double k = 4 / std::sqrt(17.0);  // y = x / 4 meets the unit circle at x = +-k
  const Case cases[] = {
      {"crossing segments", segment(0, 0, 2, 2), false, segment(0, 2, 2, 0), false, {{1, 1, 0}}},
      {"apart, none", segment(0, 0, 1, 0), false, segment(2, -1, 2, 1), false, {}},
      {"extend this reaches", segment(0, 0, 1, 0), true, segment(2, -1, 2, 1), false, {{2, 0, 0}}},
      {"extend the argument is not enough",
       segment(0, 0, 1, 0),
       false,
       segment(2, -1, 2, 1),
       true,
       {}},
      {"extend both", segment(0, 0, 1, 0), true, segment(2, 1, 2, 2), true, {{2, 0, 0}}},
      {"parallel never", segment(0, 0, 1, 0), true, segment(0, 1, 1, 1), true, {}},
      {"skew lines in space", segment(0, 0, 2, 0), false, segment(1, -1, 1, 1, 1), false, {}},
      {"line through circle",
       segment(-2, 0.5, 2, 0.5),
       false,
       unitCircle,
       false,
       {{-h, 0.5, 0}, {h, 0.5, 0}}},
      {"line tangent to circle", segment(-2, 1, 2, 1), false, unitCircle, false, {{0, 1, 0}}},
      {"line meets arc once", segment(-2, -0.5, 2, 0.5), false, upperArc, false, {{k, k / 4, 0}}},
      {"short line reaches circle only extended",
       segment(-0.2, 0.5, 0.2, 0.5),
       true,
       unitCircle,
       false,
       {{-h, 0.5, 0}, {h, 0.5, 0}}},
      {"arc extended to its circle",
       segment(-2, -0.5, 2, -0.5),
       false,
       upperArc,
       true,
       {{-h, -0.5, 0}, {h, -0.5, 0}}},
      {"circles cross",
       unitCircle,
       false,
       pathOf({CurvePiece::circle({1, 0, 0}, kZ, 1.0)}),
       false,
       {{0.5, h, 0}, {0.5, -h, 0}}},
      {"circles touch",
       unitCircle,
       false,
       pathOf({CurvePiece::circle({2, 0, 0}, kZ, 1.0)}),
       false,
       {{1, 0, 0}}},
      {"arc and circle",
       upperArc,
       false,
       pathOf({CurvePiece::circle({1, 0, 0}, kZ, 1.0)}),
       false,
       {{0.5, h, 0}}},
      {"chain through a vertex counts once",
       square(false),
       false,
       segment(-1, -1, 3, 3),
       false,
       {{0, 0, 0}, {2, 2, 0}}},
      {"open chain extends its end sides",
       square(false),
       true,
       segment(-1, -3, 1, -3),
       false,
       {{0, -3, 0}}},
      {"closed chain does not extend", square(true), true, segment(-1, -1, -1, 5), false, {}},
  };
  for (const Case& c : cases) {
    AcGePoint3dArray points;
    // A null plane asks for common points in space, so the skew pair, 1 apart in height, has none.
    kvdb::intersectPaths(c.self, c.extendSelf, c.other, c.extendOther, nullptr, points);
    // The number of points counts as well: the diagonal touches all four sides of the square, two
    // at each corner it passes, yet must give two points.
    expectPoints(points, c.expected, c.label);
  }
}

TEST(IntersectPathsTest, OpenChainExtendsOnlyItsFirstAndLastSides) {
  // An L: (0,0)-(2,0)-(2,2). Extended, the first side runs on to the left, the last up.
  const CurvePath ell =
      pathOf({CurvePiece::line({0, 0, 0}, {2, 0, 0}), CurvePiece::line({2, 0, 0}, {2, 2, 0})});
  AcGePoint3dArray left, up, middle;
  kvdb::intersectPaths(ell, true, segment(-3, -1, -3, 1), false, nullptr, left);
  kvdb::intersectPaths(ell, true, segment(1, 5, 3, 5), false, nullptr, up);
  expectPoints(left, {{-3, 0, 0}}, "first side backwards");
  expectPoints(up, {{2, 5, 0}}, "last side forwards");
  // Forward past the first side's end is the corner, not an extension of the first side.
  kvdb::intersectPaths(ell, true, segment(3, -1, 3, 1), false, nullptr, middle);
  // The last side lies on x = 2, parallel to this probe, so a point could come only from the first
  // side run on past its corner, at (3, 0).
  expectPoints(middle, {}, "inner ends stay bounded");
}

TEST(IntersectPathsTest, ProjectionPlaneFindsCrossingsOnThisEntity) {
  // Two lines that pass at different heights: no common point in space, one seen from above.
  const CurvePath high = segment(0, 0, 2, 2, 5);
  const CurvePath low = segment(0, 2, 2, 0, 1);
  AcGePoint3dArray inSpace, seen, seenOther;
  kvdb::intersectPaths(high, false, low, false, nullptr, inSpace);
  // With a plane, the paths are matched as seen along its normal and the point is given on the
  // first path. Swapping the arguments therefore moves the result from z = 5 to z = 1.
  kvdb::intersectPaths(high, false, low, false, &AcGePlane::kXYPlane, seen);
  kvdb::intersectPaths(low, false, high, false, &AcGePlane::kXYPlane, seenOther);
  expectPoints(inSpace, {}, "in space");
  expectPoints(seen, {{1, 1, 5}}, "on the upper line");
  expectPoints(seenOther, {{1, 1, 1}}, "on the lower line");

  // A circle standing upright, seen from above, is a segment along X.
  const CurvePath upright = pathOf({CurvePiece::circle({0, 0, 0}, AcGeVector3d(0, 1, 0), 1.0)});
  AcGePoint3dArray edge;
  // Two points of the circle, one above and one below, are seen at x = 0.5. Both fall on the same
  // point of the segment, which must be reported once.
  kvdb::intersectPaths(segment(0.5, -1, 0.5, 1, 3), false, upright, false, &AcGePlane::kXYPlane,
                       edge);
  expectPoints(edge, {{0.5, 0, 3}}, "upright circle seen flat");
}

TEST(CurvePathTest, ExtentsIncludeArcExtremes) {
  struct Case {
    const char* label;
    CurvePath path;
    // Not always the box of the end points: the arc from -45 to 45 degrees has both ends at x =
    // 0.707, but reaches x = 1 at angle 0.
    AcGePoint3d min, max;
  };
  const Case cases[] = {
      {"segment", segment(3, 1, -1, 2), {-1, 1, 0}, {3, 2, 0}},
      {"circle", pathOf({CurvePiece::circle({1, 1, 0}, kZ, 2)}), {-1, -1, 0}, {3, 3, 0}},
      {"upper half arc",
       pathOf({CurvePiece::arc({0, 0, 0}, kZ, 1, 0, M_PI)}),
       {-1, 0, 0},
       {1, 1, 0}},
      {"arc across angle zero",
       pathOf({CurvePiece::arc({0, 0, 0}, kZ, 1, -M_PI / 4, M_PI / 4)}),
       {std::cos(M_PI / 4), -std::sin(M_PI / 4), 0},
       {1, std::sin(M_PI / 4), 0}},
      {"upright circle",
       pathOf({CurvePiece::circle({0, 0, 0}, AcGeVector3d(1, 0, 0), 1)}),
       {0, -1, -1},
       {0, 1, 1}},
  };
  for (const Case& c : cases) {
    AcGePoint3d lo, hi;
    ASSERT_TRUE(c.path.extents(lo, hi)) << c.label;
    // The half arc ends at sin(M_PI), which is about 1e-16 and not zero, so the corners need a
    // tolerance.
    EXPECT_LT(lo.distanceTo(c.min), 1e-12) << c.label;
    EXPECT_LT(hi.distanceTo(c.max), 1e-12) << c.label;
  }
  AcGePoint3d lo, hi;
  // An empty path has no box, and the return value is what tells the caller so.
  EXPECT_FALSE(CurvePath().extents(lo, hi));
}

TEST(CurvePathTest, TransformKeepsArcsOnTheirPoints) {
  struct Case {
    const char* label;
    AcGeMatrix3d xform;
  };
  const Case cases[] = {
      {"move", AcGeMatrix3d::translation(AcGeVector3d(3, -2, 1))},
      {"turn", AcGeMatrix3d::rotation(0.7, kZ, AcGePoint3d(1, 1, 0))},
      {"tilt", AcGeMatrix3d::rotation(1.1, AcGeVector3d(1, 1, 0), AcGePoint3d(0, 2, 0))},
      {"scale", AcGeMatrix3d::scaling(2.5, AcGePoint3d(1, 0, 0))},
      {"mirror", AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0)))},
  };
  const CurvePiece arc = CurvePiece::arc({1, 2, 0}, kZ, 1.5, 0.3, 2.0);
  for (const Case& c : cases) {
    CurvePiece moved = arc;
    moved.transformBy(c.xform);
    // The expected points are the old arc's own, moved one by one. The middle is needed besides
    // the ends: after a mirror, an arc that kept its old turning sense could join the right ends
    // by the wrong side.
    AcGePoint3d start = arc.startPoint(), end = arc.endPoint(), mid = arc.midPoint();
    start.transformBy(c.xform);
    end.transformBy(c.xform);
    mid.transformBy(c.xform);
    EXPECT_LT(moved.startPoint().distanceTo(start), 1e-9) << c.label;
    EXPECT_LT(moved.endPoint().distanceTo(end), 1e-9) << c.label;
    EXPECT_LT(moved.midPoint().distanceTo(mid), 1e-9) << c.label;
  }
  EXPECT_TRUE(kvdb::keepsCircles(AcGeMatrix3d::scaling(3)));
  AcGeMatrix3d stretch;
  // Stretches X alone, which would turn a circle into an ellipse.
  stretch(0, 0) = 2;
  EXPECT_FALSE(kvdb::keepsCircles(stretch));
}

TEST(CurvePathTest, PerpendicularFeetAndClosestPoints) {
  AcGePoint3dArray feet;
  kvdb::perpendicularFeet(square(true), {1, 3, 0}, feet);
  // Feet on the bottom and top sides; the left and right sides' feet (y = 3) lie outside.
  expectPoints(feet, {{1, 0, 0}, {1, 2, 0}}, "square");
  AcGePoint3dArray onCircle;
  // The line from the point through the centre meets the circle at right angles twice, so the far
  // foot is expected as well as the near one.
  kvdb::perpendicularFeet(pathOf({CurvePiece::circle({0, 0, 0}, kZ, 1)}), {3, 0, 0}, onCircle);
  expectPoints(onCircle, {{1, 0, 0}, {-1, 0, 0}}, "circle");
  EXPECT_LT(square(true).closestPointTo({5, 1, 0}).distanceTo({2, 1, 0}), 1e-12);
  const CurvePiece arc = CurvePiece::arc({0, 0, 0}, kZ, 1, 0, M_PI / 2);
  // The direction of this point lies outside the quarter arc's sweep, so the nearest point is an
  // end: (0, 1) is about 1.49 away and (1, 0) about 2.
  EXPECT_LT(arc.closestPointTo({-1, -0.1, 0}).distanceTo({0, 1, 0}), 1e-12);
}

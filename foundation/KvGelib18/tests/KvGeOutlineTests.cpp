/*
 * Checks the outline functions on small shapes whose meeting points can be worked out by hand. The
 * fence tests expect a point only where the outline changes sides, while the plain intersection
 * tests expect every meeting point, so the same shape can give different lists. Open outlines are
 * probed beyond their ends, where they run on as rays. Results are appended and compared in
 * outline order, except for points that a single arc yields together. The curve tests also free
 * what createCurves allocates.
 */
#include "KvGelib18/KvGeOutline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The bulge belongs to the segment that starts at this vertex: zero is straight, and a positive
// one curves counter-clockwise to the next vertex.
struct Vertex {
  double x, y, bulge;
};

struct Outline {
  AcArray<AcGePoint2d> points;
  AcArray<double> bulges;
};

// Fills both arrays in step, so index i always refers to the same vertex in each.
Outline outline(std::initializer_list<Vertex> vertices) {
  Outline o;
  for (const Vertex& v : vertices) {
    o.points.append(AcGePoint2d(v.x, v.y));
    o.bulges.append(v.bulge);
  }
  return o;
}

// A bulge is the tangent of a quarter of the included angle: 90 / 4 = 22.5 degrees, or pi/8.
const double kQuarter = std::tan(M_PI / 8);  // bulge of a quarter circle

// Closed outlines the cases share.
Outline square() { return outline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}}); }
// The apex (5,5) can be touched by a level line or passed through by an upright one, which the
// fence must tell apart.
Outline triangle() { return outline({{0, 0, 0}, {10, 0, 0}, {5, 5, 0}, {0, 0, 0}}); }
// A circle centred at (5,0) of radius 5: the lower half first, then the upper half.
Outline circle() { return outline({{0, 0, 1}, {10, 0, 1}, {0, 0, 0}}); }
// A slot with a rounded end: the half circle above (10,5)-(0,5).
Outline dShape() { return outline({{0, 0, 0}, {10, 0, 0}, {10, 5, 1}, {0, 5, 0}, {0, 0, 0}}); }
// A quarter disc around the origin.
Outline quarterDisc() { return outline({{0, 0, 0}, {10, 0, kQuarter}, {0, 10, 0}, {0, 0, 0}}); }
// Open: a half circle below (0,0)-(10,0), its fence rising straight up from both ends.
Outline openHalfCircle() { return outline({{0, 0, 1}, {10, 0, 0}}); }
// Its first segment runs on to the left along y = 0 and its last one upwards along x = 10.
Outline openCorner() { return outline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}); }

AcGeLine2d lineThrough(double x0, double y0, double x1, double y1) {
  return AcGeLine2d(AcGePoint2d(x0, y0), AcGePoint2d(x1, y1));
}

// Serves the failure messages only.
std::string describe(const AcArray<AcGePoint2d>& pts) {
  std::string s;
  for (int i = 0; i < pts.length(); ++i)
    s += "(" + std::to_string(pts[i].x) + ", " + std::to_string(pts[i].y) + ") ";
  return s;
}

// Points that one arc yields together come in an order of the host's choosing: such groups
// are compared as sets, groups in order.
using Group = std::vector<AcGePoint2d>;

void expectGroups(const AcArray<AcGePoint2d>& got, const std::vector<Group>& want,
                  const std::string& what) {
  size_t total = 0;
  for (const Group& g : want) total += g.size();
  // The count must match before anything is indexed, because the loops below read got once for
  // each wanted point. An empty want thus demands an empty result.
  ASSERT_EQ(got.length(), static_cast<int>(total)) << what << ": " << describe(got);
  int at = 0;
  for (const Group& g : want) {
    std::vector<bool> used(g.size(), false);
    for (size_t k = 0; k < g.size(); ++k, ++at) {
      bool found = false;
      for (size_t m = 0; m < g.size() && !found; ++m) {
        // A wanted point can be matched only once, so a duplicate in got cannot hide a missing
        // neighbour.
        if (!used[m] && got[at].distanceTo(g[m]) < 1e-9) used[m] = found = true;
      }
      EXPECT_TRUE(found) << what << ": unexpected point at " << at << " in " << describe(got);
    }
  }
}

// One group per point: the order is fully fixed.
std::vector<Group> inOrder(std::initializer_list<AcGePoint2d> pts) {
  std::vector<Group> g;
  for (const AcGePoint2d& p : pts) g.push_back({p});
  return g;
}

}  // namespace

TEST(Fence, CrossingsOfStraightOutlines) {
  struct Case {
    const char* what;
    Outline shape;
    AcGeLine2d line;
    std::vector<Group> want;
  };
  // Along the first edge the outline comes from (0,10) and leaves to (10,10), both above the line,
  // so there is no crossing. On the diagonal it comes to (0,0) from (0,10) and leaves to (10,0),
  // on opposite sides, so the corner counts. The last point of the open corner counts without such
  // a test, since its ray carries on through the line.
  const Case cases[] = {
      {"square, y=5", square(), lineThrough(0, 5, 1, 5), inOrder({{10, 5}, {0, 5}})},
      {"square, along its first edge", square(), lineThrough(0, 0, 1, 0), {}},
      {"square, along its top edge", square(), lineThrough(0, 10, 1, 10), {}},
      {"square, along its closing edge", square(), lineThrough(0, 0, 0, 1), {}},
      {"square, diagonal through two corners", square(), lineThrough(0, 0, 1, 1),
       inOrder({{0, 0}, {10, 10}})},
      {"square, other diagonal", square(), lineThrough(10, 0, 0, 10), inOrder({{10, 0}, {0, 10}})},
      {"triangle, touching its apex", triangle(), lineThrough(0, 5, 1, 5), {}},
      {"triangle, through its apex", triangle(), lineThrough(5, 0, 5, 1),
       inOrder({{5, 0}, {5, 5}})},
      {"open corner, beyond its last point", openCorner(), lineThrough(0, 20, 1, 20),
       inOrder({{10, 20}})},
      {"open corner, before its first point", openCorner(), lineThrough(-5, 0, -5, 1),
       inOrder({{-5, 0}})},
      {"open corner, through its last point", openCorner(), lineThrough(0, 10, 1, 10),
       inOrder({{10, 10}})},
      {"flat outline lying on the line",
       outline({{0, 0, 0}, {10, 0, 0}, {0, 0, 0}}),
       lineThrough(0, 0, 1, 0),
       {}},
  };
  for (const Case& c : cases) {
    AcArray<AcGePoint2d> got;
    // The return value is 1 only when the call added a point.
    EXPECT_EQ(intersectWith2dFence(c.line, c.shape.points, c.shape.bulges, got),
              c.want.empty() ? 0 : 1)
        << c.what;
    expectGroups(got, c.want, c.what);
  }
}

// Vertices on the line between arcs: the outline leaves the line and comes back, and each
// vertex where it passes to the other side is one crossing.
TEST(Fence, CrossingsOfOutlinesWithArcs) {
  struct Case {
    const char* what;
    Outline shape;
    AcGeLine2d line;
    std::vector<Group> want;
  };
  // On its diameter the circle arrives at (0,0) from above and leaves below, so each end of the
  // diameter counts once. The chord y = 3 gives x = 5 -/+ 4. For the quarter disc, x + 2y = 20
  // meets the circle of radius 10 at (8,6) and (0,10): the first lies inside the arc, the second
  // is a vertex and is judged by its sides. At y = -2 the half circle gives x = 5 -/+ sqrt(25 -
  // 4).
  const Case cases[] = {
      {"circle, its diameter", circle(), lineThrough(0, 0, 1, 0), inOrder({{0, 0}, {10, 0}})},
      {"circle, a chord", circle(), lineThrough(0, 3, 1, 3), {{{1, 3}, {9, 3}}}},
      {"circle, a tangent", circle(), lineThrough(0, -5, 1, -5), {}},
      {"rounded slot, the chord of its arc", dShape(), lineThrough(0, 5, 1, 5),
       inOrder({{10, 5}, {0, 5}})},
      {"quarter disc, through the arc's end", quarterDisc(), lineThrough(0, 10, 20, 0),
       inOrder({{8, 6}, {0, 10}})},
      {"open half circle, y=5 on the lead lines", openHalfCircle(), lineThrough(0, 5, 1, 5),
       inOrder({{0, 5}, {10, 5}})},
      {"open half circle, y=-2",
       openHalfCircle(),
       lineThrough(0, -2, 1, -2),
       {{{5 - std::sqrt(21.0), -2}, {5 + std::sqrt(21.0), -2}}}},
      {"open half circle, its chord", openHalfCircle(), lineThrough(0, 0, 1, 0),
       inOrder({{0, 0}, {10, 0}})},
  };
  for (const Case& c : cases) {
    AcArray<AcGePoint2d> got;
    intersectWith2dFence(c.line, c.shape.points, c.shape.bulges, got);
    expectGroups(got, c.want, c.what);
  }
}

// The fence takes ends within 1e-6 as closed; the other functions only ends that coincide.
TEST(Fence, NearlyClosedOutlinesAreClosedForTheFenceOnly) {
  // The ends are 1e-7 apart: within the fence's limit, yet not equal points. Read as open, the
  // last segment becomes a ray down x = 0 that reaches (0,-5).
  const Outline s = outline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 1e-7, 0}});
  const AcGeLine2d below = lineThrough(0, -5, 1, -5);
  AcArray<AcGePoint2d> fence;
  EXPECT_EQ(intersectWith2dFence(below, s.points, s.bulges, fence), 0);
  AcArray<AcGePoint2d> all;
  intersectWith(below, s.points, s.bulges, all);
  expectGroups(all, inOrder({{0, -5}}), "open: the last ray runs on below");
}

TEST(Fence, BoundedEntitiesOnlyMeetWithinTheirBounds) {
  const Outline s = square();
  AcArray<AcGePoint2d> got;
  // The segment stops at x = 5, so it meets the left side but not the right one.
  intersectWith2dFence(AcGeLineSeg2d(AcGePoint2d(-5, 5), AcGePoint2d(5, 5)), s.points, s.bulges,
                       got);
  expectGroups(got, inOrder({{0, 5}}), "segment");
  // Results are appended, so the array must be emptied before the next call.
  got.setLogicalLength(0);
  intersectWith2dFence(AcGeRay2d(AcGePoint2d(5, 5), AcGePoint2d(6, 5)), s.points, s.bulges, got);
  expectGroups(got, inOrder({{10, 5}}), "ray");
}

// Unlike the crossings, every meeting point counts, arc ends and repeated vertices included.
TEST(OutlineIntersections, EveryPointWithALinearEntity) {
  struct Case {
    const char* what;
    Outline shape;
    AcGeLine2d line;
    std::vector<Group> want;
  };
  // The slot reports (10,5) from its right side, both chord ends from the arc, and (0,5) from its
  // left side, four points in all. Two straight points stand for an unbounded line, which is why x
  // = 20 is met although the points end at x = 10.
  const Case cases[] = {
      {"square, y=5", square(), lineThrough(0, 5, 1, 5), inOrder({{10, 5}, {0, 5}})},
      {"rounded slot, the chord of its arc",
       dShape(),
       lineThrough(0, 5, 1, 5),
       {{{10, 5}}, {{10, 5}, {0, 5}}, {{0, 5}}}},
      {"quarter disc, through the arc's end",
       quarterDisc(),
       lineThrough(0, 10, 20, 0),
       {{{8, 6}, {0, 10}}, {{0, 10}}}},
      {"two points: the whole line", outline({{0, 0, 0}, {10, 0, 0}}), lineThrough(20, 0, 20, 1),
       inOrder({{20, 0}})},
      {"open corner, beyond its last point", openCorner(), lineThrough(0, 20, 1, 20),
       inOrder({{10, 20}})},
      {"open half circle, y=5", openHalfCircle(), lineThrough(0, 5, 1, 5),
       inOrder({{0, 5}, {10, 5}})},
  };
  for (const Case& c : cases) {
    AcArray<AcGePoint2d> got;
    EXPECT_EQ(intersectWith(c.line, c.shape.points, c.shape.bulges, got), 1) << c.what;
    expectGroups(got, c.want, c.what);
  }
}

TEST(OutlineIntersections, EveryPointWithAnArc) {
  struct Case {
    const char* what;
    Outline shape;
    AcGeCircArc2d arc;
    std::vector<Group> want;
  };
  // The circle on the corner meets the right side first and the top next, following the outline.
  // Two circles of radius 5 centred at (5,0) and (5,-5) meet halfway, at y = -2.5, with x = 5 -/+
  // sqrt(25 - 6.25).
  const Case cases[] = {
      {"square, a circle on its corner", square(), AcGeCircArc2d(AcGePoint2d(10, 10), 5),
       inOrder({{10, 5}, {5, 10}})},
      {"two points: the whole line",
       outline({{0, 0, 0}, {10, 0, 0}}),
       AcGeCircArc2d(AcGePoint2d(20, 0), 5),
       {{{15, 0}, {25, 0}}}},
      {"open corner, beyond its last point",
       openCorner(),
       AcGeCircArc2d(AcGePoint2d(10, 20), 5),
       {{{10, 15}, {10, 25}}}},
      {"open half circle, a circle across its arc",
       openHalfCircle(),
       AcGeCircArc2d(AcGePoint2d(5, -5), 5),
       {{{5 - std::sqrt(18.75), -2.5}, {5 + std::sqrt(18.75), -2.5}}}},
  };
  for (const Case& c : cases) {
    AcArray<AcGePoint2d> got;
    EXPECT_EQ(intersectWith(c.arc, c.shape.points, c.shape.bulges, got), 1) << c.what;
    expectGroups(got, c.want, c.what);
  }
}

TEST(OutlineIntersections, ResultsAreAppended) {
  const Outline s = square();
  AcArray<AcGePoint2d> got;
  // The point already there must survive, and must not turn a fruitless call's result into 1.
  got.append(AcGePoint2d(-1, -1));
  EXPECT_EQ(intersectWith2dFence(lineThrough(0, 50, 1, 50), s.points, s.bulges, got), 0);
  EXPECT_EQ(intersectWith(lineThrough(0, 50, 1, 50), s.points, s.bulges, got), 0);
  EXPECT_EQ(intersectWith(lineThrough(0, 5, 1, 5), s.points, s.bulges, got), 1);
  expectGroups(got, inOrder({{-1, -1}, {10, 5}, {0, 5}}), "appended");
}

TEST(OutlineIntersections, DegenerateOutlinesGiveNothing) {
  const Outline cases[] = {
      outline({}),
      outline({{1, 1, 0}}),
      outline({{1, 1, 0}, {1, 1, 0}}),
  };
  // The line passes through (1,1), so an empty result comes from the outline being degenerate and
  // not from a miss.
  const AcGeLine2d line = lineThrough(1, 0, 1, 5);
  const AcGeCircArc2d arc(AcGePoint2d(1, 1), 3);
  for (const Outline& o : cases) {
    AcArray<AcGePoint2d> got;
    EXPECT_EQ(intersectWith2dFence(line, o.points, o.bulges, got), 0);
    EXPECT_EQ(intersectWith(line, o.points, o.bulges, got), 0);
    EXPECT_EQ(intersectWith(arc, o.points, o.bulges, got), 0);
    EXPECT_EQ(got.length(), 0);
  }
  AcArray<void*> curves;
  EXPECT_EQ(createCurves(outline({{1, 1, 0}}).points, AcArray<double>(), curves), 0);
  EXPECT_EQ(curves.length(), 0);
}

TEST(OutlineIntersections, MissingBulgesAreStraight) {
  const Outline s = square();
  // An index past the end of the bulge array reads as zero, so an empty array describes the same
  // square.
  const AcArray<double> none;
  AcArray<AcGePoint2d> got;
  intersectWith2dFence(lineThrough(0, 5, 1, 5), s.points, none, got);
  expectGroups(got, inOrder({{10, 5}, {0, 5}}), "no bulges");
}

namespace {

// The entries are stored as AcGeEntity2d pointers, and dynamic_cast cannot start from void*, so
// the static_cast must name that same base first.
template <class T>
bool is(void* curve) {
  return dynamic_cast<T*>(static_cast<AcGeEntity2d*>(curve)) != nullptr;
}

}  // namespace

TEST(OutlineCurves, OneCurvePerSegmentWithRaysAtOpenEnds) {
  AcArray<void*> curves;
  const Outline tri = triangle();
  EXPECT_EQ(createCurves(tri.points, tri.bulges, curves), 1);
  ASSERT_EQ(curves.length(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(is<AcGeLineSeg2d>(curves[i])) << i;
  // The curves belong to whoever called createCurves. Deleting them leaves the old pointers in the
  // array, so it must not be used again.
  deleteCurves(curves);

  AcArray<void*> open;
  const Outline zig = outline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {20, 10, 0}});
  EXPECT_EQ(createCurves(zig.points, zig.bulges, open), 1);
  ASSERT_EQ(open.length(), 3);
  EXPECT_TRUE(is<AcGeRay2d>(open[0]));
  EXPECT_TRUE(is<AcGeLineSeg2d>(open[1]));
  EXPECT_TRUE(is<AcGeRay2d>(open[2]));
  // The rays run outwards: before the first point and beyond the last one.
  struct Probe {
    AcGePoint2d p;
    int want;
  };
  // The hits at (-50,0) and (60,10) lie far out on the two rays. The misses at (15,0) and (5,10)
  // lie just behind their starting points, and (10,15) lies beyond the bounded middle segment.
  const Probe probes[] = {
      {{-50, 0}, 1}, {{5, 0}, 1},  {{10, 5}, 1},  {{60, 10}, 1},
      {{15, 0}, 0},  {{5, 10}, 0}, {{10, 15}, 0}, {{3, 3}, 0},
  };
  for (const Probe& pr : probes)
    EXPECT_EQ(contains(pr.p, open), pr.want) << pr.p.x << "," << pr.p.y;
  deleteArrayItems(open);
}

TEST(OutlineCurves, ShortAndArcOutlines) {
  // Two points: one ray from the second point back through the first.
  AcArray<void*> two;
  const Outline seg = outline({{0, 0, 0}, {10, 0, 0}});
  // The only segment is both first and last; the rule for the first one wins, so (-5,0) is on the
  // ray and (15,0) is not.
  createCurves(seg.points, seg.bulges, two);
  ASSERT_EQ(two.length(), 1);
  EXPECT_TRUE(is<AcGeRay2d>(two[0]));
  EXPECT_EQ(contains(AcGePoint2d(-5, 0), two), 1);
  EXPECT_EQ(contains(AcGePoint2d(15, 0), two), 0);
  deleteCurves(two);

  AcArray<void*> arc;
  const Outline half = openHalfCircle();
  createCurves(half.points, half.bulges, arc);
  // One arc makes three curves, because an open outline gains a lead-in and a lead-out along the
  // tangents at its ends.
  ASSERT_EQ(arc.length(), 3);
  EXPECT_TRUE(is<AcGeRay2d>(arc[0]));
  EXPECT_TRUE(is<AcGeCircArc2d>(arc[1]));
  EXPECT_TRUE(is<AcGeRay2d>(arc[2]));
  // The bottom of the arc is on it, its mirror image above the chord is not, and (0,30) lies on
  // the upward lead-in ray.
  EXPECT_EQ(contains(AcGePoint2d(5, -5), arc), 1);
  EXPECT_EQ(contains(AcGePoint2d(5, 5), arc), 0);
  EXPECT_EQ(contains(AcGePoint2d(0, 30), arc), 1);
  deleteCurves(arc);

  // A repeated point makes no segment; null entries are passed over.
  AcArray<void*> repeated;
  const Outline rep = outline({{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
  createCurves(rep.points, rep.bulges, repeated);
  // Four points leave two segments; both are end segments of an open outline, hence two rays.
  ASSERT_EQ(repeated.length(), 2);
  EXPECT_TRUE(is<AcGeRay2d>(repeated[0]));
  EXPECT_TRUE(is<AcGeRay2d>(repeated[1]));
  repeated.append(nullptr);
  EXPECT_EQ(contains(AcGePoint2d(50, 50), repeated), 0);
  deleteCurves(repeated);
}

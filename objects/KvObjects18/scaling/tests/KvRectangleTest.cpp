// The rectangle a member occupies along its axis and the crossings of lines with its edges.
#include <cmath>

#include "LinksTestSupport.h"
#include "ge/AcGeLine3d.h"

namespace {

// A bar 1000 long and 10 high from start along angle, seen from above.
void bar(KvTestRect& k, double angle, const AcGePoint3d& start = AcGePoint3d(0, 0, 0)) {
  k.buildSide(KvObject::Superior, start, angle, 1000);
}

AcGePoint3d corner(double angle, double along, double across) {
  const AcGeVector3d u(std::cos(angle), std::sin(angle), 0), n(-u.y, u.x, 0);
  return AcGePoint3d::kOrigin + along * u + across * n;
}

void expectAt(const AcGePoint3d& got, const AcGePoint3d& want) { expectPoint(got, want.x, want.y); }

}  // namespace

class RectangleTest : public KvObjectTest {};

// Square axes (within 1e-5 of X or Y) give the outline box; others two opposite corners.
TEST_F(RectangleTest, LimitsAreTwoOppositeCornersOfTheOutline) {
  const double pi = kTestPi;
  struct Case {
    const char* what;
    double angle;
    AcGePoint3d first, second;
  } cases[] = {
      {"along X: lower left, upper right", 0, {0, -5, 0}, {1000, 5, 0}},
      {"just within the tolerance of X",
       5e-6,
       {corner(5e-6, 0, 5).x, -5, 0},
       {corner(5e-6, 1000, -5).x, corner(5e-6, 1000, 5).y, 0}},
      {"just beyond it", 2e-5, corner(2e-5, 1000, 5), corner(2e-5, 0, -5)},
      {"along Y", pi / 2, {-5, 0, 0}, {5, 1000, 0}},
      {"at 30 degrees", pi / 6, corner(pi / 6, 1000, 5), corner(pi / 6, 0, -5)},
      {"at 120 degrees", 2 * pi / 3, corner(2 * pi / 3, 0, -5), corner(2 * pi / 3, 1000, 5)},
      {"at 300 degrees", 5 * pi / 3, corner(5 * pi / 3, 1000, -5), corner(5 * pi / 3, 0, 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KvTestRect k;
    bar(k, c.angle);
    AcGePoint3d first, second;
    k.GetRectangleLimit(first, second, KvObject::Superior);
    expectAt(first, c.first);
    expectAt(second, c.second);
  }
}

TEST_F(RectangleTest, AnEmptyViewOrTheUnsetViewLeavesTheLimitsAsPassed) {
  KvTestRect k;
  bar(k, 0);
  for (KvObject::KvVistas v : {KvObject::Inferior, KvObject::VistaIndefinida}) {
    AcGePoint3d first(7, 8, 9), second(-1, -2, -3);
    k.GetRectangleLimit(first, second, v);
    expectPoint(first, 7, 8, 9);
    expectPoint(second, -1, -2, -3);
  }
}

// Without an edge along the axis the limits are the extreme feet on the axis, in its direction.
TEST_F(RectangleTest, WithoutEdgesAlongTheAxisTheLimitsAreTheFeetAlongIt) {
  const AcGePoint3d left(0, 0, 0), right(1000, 0, 0);
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed);
    KvTestRect k;
    k.ClearVertexes(KvObject::Superior);
    k.setVista(KvObject::Superior);
    const AcGePoint3d diamond[] = {left, {500, 50, 0}, right, {500, -50, 0}};
    for (int i = 0; i < 4; ++i) k.addEdge(KvObject::Superior, diamond[i], diamond[(i + 1) % 4]);
    k.AddVertex(reversed ? KvVector(right, left, kKvAxisLine) : KvVector(left, right, kKvAxisLine),
                KvObject::Superior);
    AcGePoint3d first, second;
    k.GetRectangleLimit(first, second, KvObject::Superior);
    expectAt(first, reversed ? right : left);
    expectAt(second, reversed ? left : right);
  }
}

TEST_F(RectangleTest, TheRectangleOfATurnedBarIsItsFourCorners) {
  const double a = kTestPi / 6;
  KvTestRect k;
  bar(k, a);
  AcGePoint3d p1, p2, p3, p4;
  k.GetRectangle(p1, p2, p3, p4);
  // p1, p2 along the upper long side; p2 and p4 at the end.
  expectAt(p1, corner(a, 0, 5));
  expectAt(p2, corner(a, 1000, 5));
  expectAt(p3, corner(a, 0, -5));
  expectAt(p4, corner(a, 1000, -5));
}

TEST_F(RectangleTest, LinesCrossOnlyTheEdgesAlongTheAxis) {
  KvTestRect k;
  bar(k, 0);
  struct Case {
    const char* what;
    AcGePoint3d p, q;
    int unbounded;
    int crossings;
  } cases[] = {
      {"across the bar", {500, -50, 0}, {500, 50, 0}, 0, 2},
      {"ending short of both edges", {500, -2, 0}, {500, 2, 0}, 0, 0},
      {"the same, unbounded", {500, -2, 0}, {500, 2, 0}, 1, 2},
      {"along the bar: the end edges are not along the axis", {-50, 0, 0}, {1050, 0, 0}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcGePoint3dArray pts;
    AcGePoint3d p = c.p;
    EXPECT_EQ(k.GetIntersectionPoints(p, c.q, pts, c.unbounded), c.crossings > 0 ? 1 : 0);
    ASSERT_EQ(pts.length(), c.crossings);
    for (int i = 0; i < pts.length(); ++i) {
      EXPECT_NEAR(pts[i].x, 500, 1e-9);
      EXPECT_NEAR(std::fabs(pts[i].y), 5, 1e-9);
    }
  }
  // Points the array held before count.
  AcGePoint3dArray held;
  held.append(AcGePoint3d(1, 2, 3));
  AcGePoint3d p(2000, -50, 0);
  EXPECT_EQ(k.GetIntersectionPoints(p, AcGePoint3d(2000, 50, 0), held, 0), 1);
  EXPECT_EQ(held.length(), 1);
  AcGePoint3dArray none;
  EXPECT_EQ(
      k.GetIntersectionPoints(AcGeLine3d(AcGePoint3d(2000, 0, 0), AcGeVector3d(0, 1, 0)), none), 0);
  // A linear entity meets every edge within its bounds, the end edges too.
  AcGePoint3dArray both;
  EXPECT_EQ(k.GetIntersectionPoints(AcGeLine3d(AcGePoint3d(0, 1, 0), AcGeVector3d(1, 0, 0)), both),
            1);
  ASSERT_EQ(both.length(), 2);
  expectPoint(both[0], 1000, 1);
  expectPoint(both[1], 0, 1);
}

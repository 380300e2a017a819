/*
 * Checks the quicksort overloads for numbers and points, the angular sort around a centre, and the
 * angle, modulo and sum helpers. The sorts work in place, so a test fills a small array, makes the
 * call and compares positions with an order worked out by hand; only the random-data test takes
 * its expected order from std::sort. Two local helpers build and compare AcArray point lists. The
 * tests share no state and can run in any order.
 */
#include "KvGelib18/KvGeSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

AcArray<AcGePoint2d> points2d(std::initializer_list<AcGePoint2d> list) {
  AcArray<AcGePoint2d> a;
  for (const AcGePoint2d& p : list) a.append(p);
  return a;
}

// The length is asserted first because got[i] would otherwise run past a short result. ASSERT_EQ
// leaves only this helper, so the calling test carries on after a mismatch.
void expectOrder(const AcArray<AcGePoint2d>& got, std::initializer_list<AcGePoint2d> want) {
  ASSERT_EQ(got.length(), static_cast<int>(want.size()));
  int i = 0;
  for (const AcGePoint2d& p : want) {
    EXPECT_NEAR(got[i].x, p.x, 1e-12) << "at " << i;
    EXPECT_NEAR(got[i].y, p.y, 1e-12) << "at " << i;
    ++i;
  }
}

}  // namespace

TEST(QuickSortNumbers, SortsTheInclusiveRangeOnly) {
  std::vector<double> v{3, 1, 2, 1};
  QuickSort(v.data(), 0, 3);
  EXPECT_EQ(v, (std::vector<double>{1, 1, 2, 3}));

  // Both bounds are inclusive indexes: 1 to 3 sorts 3, -1, 2 and must leave the 9 before them and
  // the 0 after them in place.
  std::vector<double> part{9, 3, -1, 2, 0};
  QuickSort(part.data(), 1, 3);
  EXPECT_EQ(part, (std::vector<double>{9, -1, 2, 3, 0}));

  std::vector<int> ints{5, -2, 5, 0, 7, -2};
  QuickSort(ints.data(), 0, 5);
  EXPECT_EQ(ints, (std::vector<int>{-2, -2, 0, 5, 5, 7}));
}

TEST(QuickSortNumbers, EmptyRangesAndNullArraysDoNothing) {
  std::vector<double> v{2, 1};
  QuickSort(v.data(), 1, 0);
  QuickSort(v.data(), 0, 0);
  EXPECT_EQ(v, (std::vector<double>{2, 1}));
  // The casts choose the overload, since a bare nullptr would fit several pointer types. The
  // bounds here are not empty, so it is the null check that is tested.
  QuickSort(static_cast<double*>(nullptr), 0, 5);
  QuickSort(static_cast<int*>(nullptr), 0, 5);
  QuickSort(static_cast<AcGePoint2d*>(nullptr), 0, 5, 0);
  QuickSort(static_cast<AcGePoint3d*>(nullptr), 0, 5, 2);
  QuickSort(static_cast<AcGePoint3d*>(nullptr), 5, AcGeVector3d::kXAxis);
}

// Many duplicates and long runs are where a partition loop goes wrong.
TEST(QuickSortNumbers, AgreesWithTheStandardSortOnRandomData) {
  // The fixed seed repeats the same data on each run of a build. With only 41 possible values, the
  // 1000-element case is bound to hold many duplicates.
  std::mt19937 gen(12345);
  std::uniform_int_distribution<int> pick(-20, 20);
  for (int size : {2, 3, 7, 64, 1000}) {
    std::vector<int> v(size);
    for (int& x : v) x = pick(gen);
    std::vector<int> want = v;
    std::sort(want.begin(), want.end());
    QuickSort(v.data(), 0, size - 1);
    EXPECT_EQ(v, want) << "size " << size;
  }
}

TEST(QuickSortPoints, ByCoordinateMovesWholePoints) {
  // The points start in order of x, so sorting by the wrong coordinate would leave them unmoved.
  // By y the keys are 9, 7, 8, which brings the second point to the front.
  AcGePoint2d p2[] = {{1, 9}, {2, 7}, {3, 8}};
  QuickSort(p2, 0, 2, 1);
  EXPECT_TRUE(p2[0].isEqualTo(AcGePoint2d(2, 7)));
  EXPECT_TRUE(p2[1].isEqualTo(AcGePoint2d(3, 8)));
  EXPECT_TRUE(p2[2].isEqualTo(AcGePoint2d(1, 9)));

  AcGePoint3d p3[] = {{0, 0, 3}, {1, 1, -1}, {2, 2, 0}};
  QuickSort(p3, 0, 2, 2);
  EXPECT_TRUE(p3[0].isEqualTo(AcGePoint3d(1, 1, -1)));
  EXPECT_TRUE(p3[1].isEqualTo(AcGePoint3d(2, 2, 0)));
  EXPECT_TRUE(p3[2].isEqualTo(AcGePoint3d(0, 0, 3)));

  // A coordinate the point does not have leaves the array as it was.
  AcGePoint2d keep[] = {{2, 0}, {1, 0}};
  QuickSort(keep, 0, 1, 2);
  EXPECT_TRUE(keep[0].isEqualTo(AcGePoint2d(2, 0)));
}

TEST(QuickSortPoints, AlongADirection) {
  struct Case {
    AcGeVector2d dir;
    std::initializer_list<AcGePoint2d> want;
  };
  // The key is the dot product with the direction, smallest first. For (1, 3) the points (-3, 0),
  // (5, -1), (1, 1), (0, 2) give -3, 2, 4, 6.
  const Case cases[] = {
      {AcGeVector2d(0, 1), {{5, -1}, {-3, 0}, {1, 1}, {0, 2}}},
      {AcGeVector2d(-1, 0), {{5, -1}, {1, 1}, {0, 2}, {-3, 0}}},
      {AcGeVector2d(1, 3), {{-3, 0}, {5, -1}, {1, 1}, {0, 2}}},
  };
  for (const Case& c : cases) {
    AcArray<AcGePoint2d> pts = points2d({{0, 2}, {-3, 0}, {5, -1}, {1, 1}});
    QuickSort(pts, c.dir);
    expectOrder(pts, c.want);
  }

  AcGePoint3d p3[] = {{0, 0, 5}, {1, 0, -2}, {-4, 9, 1}, {0, 0, 0}};
  // The keys are -5, 2 and -1, so the second and third points swap. The fourth has key 0 and would
  // land before (1, 0, -2) if the count were read as an inclusive index.
  QuickSort(p3, 3, AcGeVector3d(0, 0, -1));  // the last point is outside the count
  EXPECT_TRUE(p3[0].isEqualTo(AcGePoint3d(0, 0, 5)));
  EXPECT_TRUE(p3[1].isEqualTo(AcGePoint3d(-4, 9, 1)));
  EXPECT_TRUE(p3[2].isEqualTo(AcGePoint3d(1, 0, -2)));
  EXPECT_TRUE(p3[3].isEqualTo(AcGePoint3d(0, 0, 0)));

  AcGePoint3d alongX[] = {{3, 1, 1}, {-1, 0, 0}, {2, 5, 5}};
  QuickSort(alongX, 3, AcGeVector3d(-2, 0, 0));
  EXPECT_TRUE(alongX[0].isEqualTo(AcGePoint3d(3, 1, 1)));
  EXPECT_TRUE(alongX[2].isEqualTo(AcGePoint3d(-1, 0, 0)));
}

TEST(QuickSortPoints, AngularAroundACentre) {
  // From a start of pi/2 the counterclockwise offsets of the three points are 3pi/2, 0 and pi/2.
  // With the last argument 1 the turn is clockwise and they become pi/2, 0 and 3pi/2.
  AcArray<AcGePoint2d> ccw = points2d({{1, 0}, {0, 1}, {-1, 0}});
  QuickSortAngular(AcGePoint2d(0, 0), M_PI / 2, ccw, 0);
  expectOrder(ccw, {{0, 1}, {-1, 0}, {1, 0}});

  AcArray<AcGePoint2d> cw = points2d({{1, 0}, {0, 1}, {-1, 0}});
  QuickSortAngular(AcGePoint2d(0, 0), M_PI / 2, cw, 1);
  expectOrder(cw, {{0, 1}, {1, 0}, {-1, 0}});

  // Angles are taken around the centre, and a negative start is normalised.
  AcArray<AcGePoint2d> off = points2d({{10, 9}, {11, 10}, {10, 11}, {9, 10}});
  QuickSortAngular(AcGePoint2d(10, 10), -M_PI, off, 0);
  expectOrder(off, {{9, 10}, {10, 9}, {11, 10}, {10, 11}});
}

TEST(Angles, GetAngleNormalisesIntoOneTurn) {
  struct Case {
    double in, want;
  };
  const Case cases[] = {
      {-M_PI / 2, 3 * M_PI / 2}, {5 * M_PI, M_PI},   {0, 0},      {2 * M_PI, 0}, {-2 * M_PI, 0},
      {7, 7 - 2 * M_PI},         {-7, 4 * M_PI - 7}, {-1e-20, 0},  // would round up to 2pi itself
  };
  for (const Case& c : cases) EXPECT_NEAR(GetAngle(c.in), c.want, 1e-12) << c.in;
  // At these sizes neighbouring doubles lie far apart, so only the half-open range from 0 to 2pi
  // is checked, not a value.
  for (double big : {1e12, -1e12, 1e300}) {
    const double a = GetAngle(big);
    EXPECT_GE(a, 0.0) << big;
    EXPECT_LT(a, 2 * M_PI) << big;
  }
}

TEST(Angles, IsAngleBetweenExcludesTheEndsAndWraps) {
  struct Case {
    double angle, from, to;
    int want;
  };
  // A range with from above to passes through zero: 6.0 to 0.5 holds 6.1 and 0.1 but not 3.0.
  // Equal ends mean the whole turn except that one angle.
  const Case cases[] = {
      {0.1, 6.0, 0.5, 1}, {3.0, 6.0, 0.5, 0}, {6.1, 6.0, 0.5, 1},
      {0.5, 0.5, 1.0, 0}, {1.0, 0.5, 1.0, 0}, {0.7, 0.5, 1.0, 1},
      {2.0, 0.5, 1.0, 0}, {1.0, 2.0, 2.0, 1}, {2.0, 2.0, 2.0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(isAngleBetween(c.angle, c.from, c.to), c.want)
        << c.angle << " in " << c.from << ".." << c.to;
}

TEST(Angles, KvDoubleModTruncatesTowardZero) {
  struct Case {
    double a, b, want;
    int q;
  };
  const Case cases[] = {
      {-7, 2, -1, -3}, {7, 2, 1, 3}, {7.5, -2, 1.5, -3},
      {1, 3, 1, 0},    {6, 3, 0, 2}, {1, 0, 1, 0},  // no quotient: the value stays
  };
  for (const Case& c : cases) {
    // 99 is no expected quotient, so a call that failed to write q would show. For -7 and 2 the
    // quotient is -3 and the rest -1, as -3 * 2 - 1 = -7.
    int q = 99;
    EXPECT_DOUBLE_EQ(KvDoubleMod(c.a, c.b, q), c.want) << c.a << " mod " << c.b;
    EXPECT_EQ(q, c.q) << c.a << " mod " << c.b;
    EXPECT_DOUBLE_EQ(KvDoubleMod(c.a, c.b), c.want);
  }
  // A quotient beyond 32 bits still gives the true remainder.
  int q = 0;
  EXPECT_NEAR(KvDoubleMod(1e10 + 0.25, 1.0, q), 0.25, 1e-6);
  // The true quotient is 1e10, so the int output stops at its largest value while the remainder
  // stays exact.
  EXPECT_EQ(q, 2147483647);
}

TEST(Sums, PlainAndAbsolute) {
  AcArray<double> v;
  EXPECT_EQ(sum(v), 0.0);
  EXPECT_EQ(sumAbs(v), 0.0);
  v.append(1);
  v.append(-2);
  v.append(3.5);
  EXPECT_DOUBLE_EQ(sum(v), 2.5);
  EXPECT_DOUBLE_EQ(sumAbs(v), 6.5);
}

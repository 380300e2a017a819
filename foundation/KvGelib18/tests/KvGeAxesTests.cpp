/*
 * Checks the axis, dimension, projection and angle helpers against positions worked out by hand.
 * The axis tests go from the unrolled upright to rolled vectors and then back to the roll angle,
 * so a changed sign or handedness shows up in more than one of them. Outputs are often preset to
 * values no correct result would have, which reveals whether a refused call wrote to them.
 */
#include "KvGelib18/KvGeAxes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Each component is compared on its own with an absolute tolerance, so a failure names the axis
// that is off.
void expectVec(const AcGeVector3d& got, const AcGeVector3d& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-9) << what;
  EXPECT_NEAR(got.y, want.y, 1e-9) << what;
  EXPECT_NEAR(got.z, want.z, 1e-9) << what;
}

void expectPt(const AcGePoint3d& got, const AcGePoint3d& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-9) << what;
  EXPECT_NEAR(got.y, want.y, 1e-9) << what;
  EXPECT_NEAR(got.z, want.z, 1e-9) << what;
}

}  // namespace

TEST(LocalAxes, DefaultLocalYIsTheUprightPerpendicular) {
  const double h = std::sqrt(0.5);
  struct Case {
    AcGeVector3d dir, want;
  };
  // Lengths differ from one on purpose, since the result must be a unit vector for any of them.
  // Both vertical rows expect +X, whether the direction points up or down. For (0,4,-4) the cross
  // products give (0,64,64), hence (0,h,h).
  const Case cases[] = {
      {{1, 0, 0}, {0, 0, 1}},  {{0, 0, 5}, {1, 0, 0}},  {{0, 0, -2}, {1, 0, 0}},
      {{1, 0, 1}, {-h, 0, h}}, {{0, -3, 0}, {0, 0, 1}}, {{0, 4, -4}, {0, h, h}},
  };
  for (const Case& c : cases) expectVec(defaultLocalY(c.dir), c.want, "defaultLocalY");
}

TEST(LocalAxes, VectorsOfAMember) {
  // Distinct presets also tell x and y apart if the outputs were swapped.
  AcGeVector3d x(7, 7, 7), y(8, 8, 8);
  EXPECT_EQ(kvgeLocalVectors(AcGeVector3d(0, 0, 0), 1.0, x, y), 0);
  expectVec(x, AcGeVector3d(7, 7, 7), "x untouched");
  expectVec(y, AcGeVector3d(8, 8, 8), "y untouched");

  EXPECT_EQ(kvgeLocalVectors(AcGeVector3d(3, 0, 0), 0.0, x, y), 1);
  expectVec(y, AcGeVector3d(0, 0, 1), "y along +X");
  // With y = Z and the direction along X, x is Z cross X, which is Y.
  expectVec(x, AcGeVector3d(0, 1, 0), "x along +X");

  // Rolling by a quarter turn about +X takes +Z to -Y.
  EXPECT_EQ(kvgeLocalY(AcGeVector3d(1, 0, 0), M_PI / 2, y), 1);
  expectVec(y, AcGeVector3d(0, -1, 0), "rolled y");
  EXPECT_EQ(kvgeLocalX(AcGeVector3d(1, 0, 0), M_PI / 2, x), 1);
  // The rolled y is -Y, and -Y cross X is +Z.
  expectVec(x, AcGeVector3d(0, 0, 1), "rolled x");
}

// The roll angle found from a local y gives that local y back, for members in any direction.
TEST(LocalAxes, BetaFromLocalYInvertsTheLocalVectors) {
  // The vertical direction is included because it takes its default y from the fallback, not from
  // the cross products.
  const AcGeVector3d dirs[] = {{1, 0, 0}, {0, 0, 1}, {1, 2, 3}, {-4, 1, -0.5}, {0, -1, 0}};
  const double betas[] = {0.0, 0.3, M_PI / 2, 2.5, M_PI, 4.0, 6.0};
  for (const AcGeVector3d& d : dirs) {
    for (double beta : betas) {
      AcGeVector3d x, y;
      ASSERT_EQ(kvgeLocalVectors(d, beta, x, y), 1);
      EXPECT_NEAR(x.length(), 1.0, 1e-12);
      EXPECT_NEAR(x.dotProduct(y), 0.0, 1e-12);
      EXPECT_NEAR(y.dotProduct(d), 0.0, 1e-12);
      // A wanted y off the perpendicular plane counts by its perpendicular part.
      double found = -1;
      // Neither the factor 3 nor the added multiple of d may change the angle.
      ASSERT_EQ(kvgeCalcBetaAngleByYLocal(d, y * 3.0 + d * 2.0, found), 1);
      EXPECT_GE(found, 0.0);
      EXPECT_LT(found, 2 * M_PI);
      // Comparing cosines accepts a roll of 0 that is found as a value just under a full turn.
      EXPECT_NEAR(std::cos(found - beta), 1.0, 1e-9) << beta;
    }
  }
}

TEST(LocalAxes, BetaFromLocalYRefusesWhatHasNoDirection) {
  double beta = -1;
  EXPECT_EQ(kvgeCalcBetaAngleByYLocal(AcGeVector3d(1, 0, 0), AcGeVector3d(0, -1, 0), beta), 1);
  EXPECT_NEAR(beta, M_PI / 2, 1e-12);

  beta = -1;
  // A y parallel to the direction has no perpendicular part left to measure.
  EXPECT_EQ(kvgeCalcBetaAngleByYLocal(AcGeVector3d(1, 0, 0), AcGeVector3d(-2, 0, 0), beta), 0);
  EXPECT_EQ(kvgeCalcBetaAngleByYLocal(AcGeVector3d(0, 0, 0), AcGeVector3d(0, 1, 0), beta), 0);
  EXPECT_EQ(beta, -1);
}

TEST(DimensionPoints, AlignedDimensionThirdPoint) {
  const AcGePoint3d a(0, 0, 0), b(10, 0, 0);
  expectPt(calcAlignedDim3rdPoint(a, b, 5.0), AcGePoint3d(5, -5, 0), "offset below");
  // Swapping the ends turns the normal round, so the same offset lands on the other side.
  expectPt(calcAlignedDim3rdPoint(b, a, 5.0), AcGePoint3d(5, 5, 0), "reversed");
  expectPt(calcAlignedDim3rdPoint(a, a, 5.0), AcGePoint3d(0, -5, 0), "same points");
  expectPt(calcAlignedDim3rdPoint(a, AcGePoint3d(0, 0, 8), 5.0), AcGePoint3d(0, 0, 4),
           "vertical: the middle");

  // The normal is (0,-1,0), c lies at -7 along it, and the middle (5,0,0) moves to (5,7,0).
  expectPt(calcAlignedDim3rdPoint(a, b, AcGePoint3d(3, 7, 0)), AcGePoint3d(5, 7, 0), "through c");
  expectPt(calcAlignedDim3rdPoint(a, a, AcGePoint3d(3, 7, 2)), AcGePoint3d(3, 7, 2), "same points");
  expectPt(
      calcAlignedDim3rdPoint(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0), AcGePoint3d(0, 10, 0)),
      AcGePoint3d(0, 10, 0), "slanted: c already midway");
}

TEST(Projections, ClosestPointOfAPolyline) {
  AcArray<AcGePoint3d> pts;
  EXPECT_TRUE(closestPointInPoligon(pts, AcGePoint3d(1, 2, 3)).isEqualTo(AcGePoint3d(1, 2, 3)));
  pts.append(AcGePoint3d(0, 0, 0));
  expectPt(closestPointInPoligon(pts, AcGePoint3d(4, 4, 0)), AcGePoint3d(0, 0, 0), "one point");
  pts.append(AcGePoint3d(10, 0, 0));
  pts.append(AcGePoint3d(10, 0, 0));
  pts.append(AcGePoint3d(10, 10, 0));

  struct Case {
    AcGePoint3d p, want;
    const char* what;
  };
  // From (5,5,0) both segments are 5 away. For (0,10,0) the ends (0,0,0) and (10,10,0) tie at 10;
  // a closing segment would win with (5,5,0) instead.
  const Case cases[] = {
      {{12, 5, 0}, {10, 5, 0}, "beside the second segment"},
      {{4, -3, 2}, {4, 0, 0}, "beside the first"},
      {{-5, -5, 0}, {0, 0, 0}, "before the start"},
      {{5, 5, 0}, {5, 0, 0}, "equally near both: the earlier"},
      {{0, 10, 0}, {0, 0, 0}, "no closing segment"},
  };
  for (const Case& c : cases) expectPt(closestPointInPoligon(pts, c.p), c.want, c.what);
}

TEST(Projections, FeetOnALine) {
  AcArray<AcGePoint3d> pts;
  pts.append(AcGePoint3d(2, 0, 0));
  pts.append(AcGePoint3d(0, 4, 9));
  // The direction is not a unit vector. For (2,0,0) the offset from the origin is (2,0,-1), its
  // dot product with (1,1,0) is 2, and dividing by the squared length 2 gives one step: (1,1,1).
  kvgeProjectPoints(pts, AcGePoint3d(0, 0, 1), AcGeVector3d(1, 1, 0));
  expectPt(pts[0], AcGePoint3d(1, 1, 1), "first");
  expectPt(pts[1], AcGePoint3d(2, 2, 1), "second");
  kvgeProjectPoints(pts, AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 0));
  expectPt(pts[0], AcGePoint3d(1, 1, 1), "no direction: unchanged");

  const AcGeLine3d line(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 2));
  expectPt(kvgeProjectPointOnLine(line, AcGePoint3d(3, 4, 5)), AcGePoint3d(0, 0, 5), "line");
  // The foot of a bounded entity may lie beyond its ends.
  const AcGeLineSeg3d seg(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  expectPt(kvgeProjectPointOnLine(seg, AcGePoint3d(15, 3, 0)), AcGePoint3d(15, 0, 0), "segment");
}

TEST(Projections, SameSideMeansTheLineThroughThePointsMisses) {
  const AcGeLine3d xAxis(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0));
  const AcGeTol tol;
  struct Case {
    AcGePoint3d p1, p2;
    int onLine, want;
    const char* what;
  };
  // The second row's line reaches the axis at (-5,0,0), outside the two points, and still counts
  // as meeting. The skew row passes y = 0 at z = 3 and so misses it.
  const Case cases[] = {
      {{0, 1, 0}, {5, 1, 0}, 0, 1, "parallel"},
      {{0, 1, 0}, {5, 2, 0}, 0, 0, "meets the axis although both lie above it"},
      {{0, 1, 0}, {5, -1, 0}, 0, 0, "opposite sides"},
      {{0, 1, 0}, {5, 0, 3}, 0, 1, "skew"},
      {{3, 0, 0}, {5, 2, 0}, 0, 1, "on the line, flag 0"},
      {{3, 2, 0}, {5, 0, 0}, 1, 0, "on the line, flag 1"},
      {{3, 2, 0}, {3, 2, 0}, 0, 1, "one point off the line"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kvgeIsOnTheSameSide(xAxis, c.p1, c.p2, c.onLine, tol), c.want) << c.what;
}

TEST(CircleFractions, TheRemainderOfTheAngle) {
  // With four fractions the step is 90 degrees, which leaves 10 of the 100.
  const AcGeVector3d v(std::cos(100 * M_PI / 180), std::sin(100 * M_PI / 180), 0);
  AcGeVector3d out(9, 9, 9);
  EXPECT_EQ(kvgeVecToNearestCircFractionPure(v, out, 4, AcGeVector3d::kXAxis, AcGeVector3d::kZAxis),
            1);
  expectVec(out, AcGeVector3d(std::cos(10 * M_PI / 180), std::sin(10 * M_PI / 180), 0),
            "10 degrees");

  // The preset is checked once at the end, so it covers both calls that follow.
  out = AcGeVector3d(9, 9, 9);
  EXPECT_EQ(kvgeVecToNearestCircFractionPure(v, out, 0, AcGeVector3d::kXAxis, AcGeVector3d::kZAxis),
            0);
  EXPECT_EQ(kvgeVecToNearestCircFraction(v, out, 4, AcGeVector3d::kXAxis, AcGeVector3d::kZAxis), 1);
  expectVec(out, AcGeVector3d(9, 9, 9), "unchanged");
}

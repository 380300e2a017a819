/*
 * Checks vectors, points, the global tolerance and the acut helpers for angles and distances.
 * Signed angles, perpendicular vectors and tolerance-based relations get tables of cases, because
 * their answers depend on a reference direction, a threshold or a limit. The defaults of 1e-10
 * matter to many expectations here, so the one test that changes them does so under a guard.
 */
#include <string>
#include "GeTestUtil.h"

namespace {

struct RefAngleCase {
  double degrees;  // direction of the target vector in the XY plane
};

class AngleWithReference : public ::testing::TestWithParam<RefAngleCase> {};

TEST_P(AngleWithReference, CountsCounterClockwiseAboutTheReference) {
  // Taking 210 degrees as an example, the reference +Z gives 210, the reference -Z gives the
  // remaining 150, and the form without a reference gives the smaller of the two, 150.
  const double a = GetParam().degrees * kPi / 180.0;
  const AcGeVector3d target(std::cos(a), std::sin(a), 0.0);
  EXPECT_NEAR(AcGeVector3d::kXAxis.angleTo(target, AcGeVector3d::kZAxis), a, kNear);
  EXPECT_NEAR(AcGeVector3d::kXAxis.angleTo(target, -AcGeVector3d::kZAxis), 2 * kPi - a, kNear);
  // A reference that is not perpendicular to the two vectors only picks the sense.
  EXPECT_NEAR(AcGeVector3d::kXAxis.angleTo(target, AcGeVector3d(0.3, -0.2, 1.0)), a, kNear);
  // Unsigned form: the smaller angle.
  EXPECT_NEAR(AcGeVector3d::kXAxis.angleTo(target), a <= kPi ? a : 2 * kPi - a, kNear);
  // The 2D polar angle agrees.
  EXPECT_NEAR(AcGeVector2d(target.x * 5, target.y * 5).angle(), a, kNear);
}

INSTANTIATE_TEST_SUITE_P(FourQuadrants, AngleWithReference,
                         ::testing::Values(RefAngleCase{30}, RefAngleCase{120}, RefAngleCase{210},
                                           RefAngleCase{300}),
                         [](const ::testing::TestParamInfo<RefAngleCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so the index is used; the cases become case0 to case3.
                           return "case" + std::to_string(info.index);
                         });

TEST(VectorAngles, EdgeValues) {
  // Equal directions must give exactly 0, not a full turn, even with a reference vector.
  EXPECT_EQ(AcGeVector3d::kXAxis.angleTo(AcGeVector3d::kXAxis * 2, AcGeVector3d::kZAxis), 0.0);
  EXPECT_NEAR(AcGeVector3d::kXAxis.angleTo(-AcGeVector3d::kXAxis, AcGeVector3d::kZAxis), kPi,
              kNear);
  // A zero vector has no direction; the angle is then defined as 0.
  EXPECT_EQ(AcGeVector3d().angleTo(AcGeVector3d::kXAxis), 0.0);
  EXPECT_EQ(AcGeVector2d().angle(), 0.0);
  // Polar angles run from 0 up to a full turn, so straight down is 270 degrees rather than -90.
  EXPECT_NEAR(AcGeVector2d(0, -1).angle(), 1.5 * kPi, kNear);
  EXPECT_NEAR(AcGeVector2d(1, 0).angleTo(AcGeVector2d(0, -1)), kPi / 2,
              kNear);  // unsigned in 2D too
  // acutAngle: plan direction between two points, Z ignored.
  const ads_point a = {1, 1, 0}, b = {0, 0, 7}, c = {1, 1, -3};
  // From (1, 1) to (0, 0) the direction is (-1, -1), that is 225 degrees. Points a and c coincide
  // in plan, which gives 0.
  EXPECT_NEAR(acutAngle(a, b), 1.25 * kPi, kNear);
  EXPECT_NEAR(acutAngle(b, a), 0.25 * kPi, kNear);
  EXPECT_EQ(acutAngle(a, c), 0.0);
}

TEST(VectorPerp, FollowsTheArbitraryAxisRule) {
  // The vector is brought to unit length before the rule is applied, so (0, 0, -3) acts as (0, 0,
  // -1) and the result has unit length. In the last row both x and y are below 1/64, so it still
  // counts as near Z.
  struct Case {
    AcGeVector3d v, expected;
  } cases[] = {
      {{0, 0, 1}, {1, 0, 0}},  // near Z: Wy x N
      {{0, 0, -3}, {-1, 0, 0}},
      {{1, 0, 0}, {0, 1, 0}},  // elsewhere: Wz x N
      {{0, 2, 0}, {-1, 0, 0}},
      {{0.01, 0.01, 1},
       AcGeVector3d(0, 1, 0).crossProduct(AcGeVector3d(0.01, 0.01, 1).normal()).normal()},
  };
  for (const Case& c : cases) {
    const AcGeVector3d p = c.v.perpVector();
    EXPECT_TRUE(near(p, c.expected)) << c.v;
    EXPECT_TRUE(p.isUnitLength());
    EXPECT_NEAR(p.dotProduct(c.v), 0.0, kNear);
  }
  EXPECT_TRUE(AcGeVector3d().perpVector().isZeroLength());
  // In 2D the result is the vector turned a quarter to the left, with its length kept.
  EXPECT_TRUE(near(AcGeVector2d(3, 1).perpVector(), AcGeVector2d(-1, 3)));
}

TEST(VectorNormal, ZeroLengthIsLeftAsItIs) {
  AcGeVector3d zero;
  zero.normalize();
  EXPECT_TRUE(near(zero, AcGeVector3d()));
  // Shorter than the 1e-10 tolerance, so it counts as zero and must come back exactly as given;
  // dividing by its length would have produced (1, 0, 0).
  const AcGeVector3d tiny(1e-12, 0, 0);
  EXPECT_TRUE(near(tiny.normal(), tiny, 0.0));
  EXPECT_TRUE(near(AcGeVector3d(3, 4, 0).normal(), AcGeVector3d(0.6, 0.8, 0)));
  AcGeVector2d v2(0, -5);
  EXPECT_TRUE(near(v2.normalize(), AcGeVector2d(0, -1)));
}

// Parallel is decided without lengths where the vectors are clearly apart: at every angle
// round the tolerance, and lengths round it, the answer is the one the unit vectors give.
TEST(VectorRelations, ParallelAgreesWithTheUnitVectors) {
  const AcGeTol coarse = makeTol(10.0, 0.017);
  const AcGeTol* const tols[] = {&AcGeContext::gTol, &coarse};
  for (const AcGeTol* tol : tols) {
    const double e = tol->equalVector();
    // Lengths lie on both sides of the tolerance e and at it, since a vector no longer than e is
    // treated as zero. The factors f do the same for the angle, with 1.0 exactly on the limit.
    for (double length : {0.5 * e, e, 1.5 * e, 2.0 * e, 2.5 * e, 1.0, 3e4})
      for (double f : {0.0, 0.5, 0.99, 1.0, 1.01, 1.5, 1.99, 2.0, 2.01, 3.0, 1e3}) {
        const double angle = f * e;
        const AcGeVector3d a(2.0, 1.0, -0.5);
        // Both b and a2 are turned by the same rotation, which takes them off the axes but keeps
        // the angle between them at f * e. The vector a is an unrelated direction.
        const AcGeVector3d b =
            AcGeVector3d(std::cos(angle), std::sin(angle), 0.0).rotateBy(0.7, {1, 2, 3}) * length;
        const AcGeVector3d a2 = AcGeVector3d(1, 0, 0).rotateBy(0.7, {1, 2, 3}) * 2.0;
        for (const AcGeVector3d& u : {a, a2}) {
          // The cross product of two unit vectors is the sine of the angle between them, so
          // comparing it with e defines parallel, for opposite senses too.
          const bool expected = u.length() > e && b.length() > e &&
                                u.normal(*tol).crossProduct(b.normal(*tol)).length() <= e;
          EXPECT_EQ(u.isParallelTo(b, *tol) != 0, expected) << u << b << " tol " << e;
        }
      }
  }
}

TEST(VectorRelations, ToleranceDecides) {
  // The vector part decides about directions. If the point part of 10.0 were used instead, x and
  // slightly would pass as perpendicular, since their dot product is 1.
  const AcGeTol coarse = makeTol(10.0, 0.017);  // about one degree
  const AcGeVector3d x = AcGeVector3d::kXAxis;
  // Off by 0.01 radians, which is beyond the default 1e-10 but within 0.017.
  const AcGeVector3d slightly(1, 0.01, 0);  // 0.57 degrees off
  struct Case {
    AcGeVector3d other;
    bool parallel, codirectional, perpendicular;
    const AcGeTol* tol;
  } cases[] = {
      {{-2, 0, 0}, true, false, false, &AcGeContext::gTol},
      {{5, 0, 0}, true, true, false, &AcGeContext::gTol},
      {slightly, false, false, false, &AcGeContext::gTol},
      {slightly, true, true, false, &coarse},
      {{0, 0, 3}, false, false, true, &AcGeContext::gTol},
      {{0.01, 1, 0}, false, false, true, &coarse},
      {{0, 0, 0}, false, false, false, &coarse},  // a zero vector relates to nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(x.isParallelTo(c.other, *c.tol) != 0, c.parallel) << c.other;
    EXPECT_EQ(x.isCodirectionalTo(c.other, *c.tol) != 0, c.codirectional) << c.other;
    EXPECT_EQ(x.isPerpendicularTo(c.other, *c.tol) != 0, c.perpendicular) << c.other;
  }
}

TEST(VectorTransforms, RotateProjectAndIgnoreTranslation) {
  AcGeVector3d v = AcGeVector3d::kXAxis;
  EXPECT_TRUE(near(v.rotateBy(kPi / 2, AcGeVector3d::kZAxis), AcGeVector3d::kYAxis));
  // A third of a turn about the diagonal permutes the axes.
  AcGeVector3d w = AcGeVector3d::kXAxis;
  EXPECT_TRUE(near(w.rotateBy(2 * kPi / 3, AcGeVector3d(1, 1, 1)), AcGeVector3d::kYAxis));
  EXPECT_TRUE(
      near(AcGeVector3d(1, 2, 3).orthoProject(AcGeVector3d(0, 0, 7)), AcGeVector3d(1, 2, 0)));
  AcGeVector3d moved(1, 2, 3);
  moved.transformBy(AcGeMatrix3d::translation(AcGeVector3d(100, 100, 100)));
  EXPECT_TRUE(near(moved, AcGeVector3d(1, 2, 3)));
  // Scaling about (5, 5, 5) includes a translation of -5, which a vector must ignore: (1, 2, 3)
  // becomes (2, 4, 6), where a point would become (-3, -1, 1).
  moved.transformBy(AcGeMatrix3d::scaling(2.0, AcGePoint3d(5, 5, 5)));
  EXPECT_TRUE(near(moved, AcGeVector3d(2, 4, 6)));
  EXPECT_TRUE(near(-AcGeVector3d(1, -2, 3) * 2.0, AcGeVector3d(-2, 4, -6)));
  EXPECT_TRUE(near(AcGeVector3d::kXAxis.crossProduct(AcGeVector3d::kYAxis), AcGeVector3d::kZAxis));
}

TEST(Points, ArithmeticAndTransforms) {
  const AcGePoint3d p(1, 2, 3);
  EXPECT_TRUE(near(p - AcGePoint3d(1, 1, 1), AcGeVector3d(0, 1, 2)));
  EXPECT_TRUE(near(p + AcGeVector3d(1, 1, 1), AcGePoint3d(2, 3, 4)));
  EXPECT_NEAR(p.distanceTo(AcGePoint3d(4, 6, 3)), 5.0, kNear);
  EXPECT_TRUE(near(AcGePoint3d().setToSum(p, AcGeVector3d(0, 0, -3)), AcGePoint3d(1, 2, 0)));
  EXPECT_EQ(p[2], 3.0);

  // Relative to the axis the point is at (1, 0); a quarter turn makes that (0, 1), hence (1, 1, 5)
  // with z unchanged.
  AcGePoint3d r(2, 0, 5);
  EXPECT_TRUE(
      near(r.rotateBy(kPi / 2, AcGeVector3d::kZAxis, AcGePoint3d(1, 0, 0)), AcGePoint3d(1, 1, 5)));
  AcGePoint3d s(3, 3, 3);
  EXPECT_TRUE(near(s.scaleBy(2.0, AcGePoint3d(1, 1, 1)), AcGePoint3d(5, 5, 5)));
  AcGePoint3d m(1, 2, 7);
  EXPECT_TRUE(
      near(m.mirror(AcGePlane(AcGePoint3d(0, 0, 5), AcGeVector3d::kZAxis)), AcGePoint3d(1, 2, 3)));

  AcGePoint2d q(2, 0);
  EXPECT_TRUE(near(q.rotateBy(kPi, AcGePoint2d(1, 0)), AcGePoint2d(0, 0)));
  AcGePoint2d n(0, 2);
  EXPECT_TRUE(near(n.mirror(AcGeLine2d(AcGePoint2d(0, 1), AcGeVector2d(1, 1))), AcGePoint2d(1, 1)));
}

TEST(GlobalTolerance, IsWritableAndReadByEveryDefaultComparison) {
  // Must come before the writes below: its destructor restores the defaults on which the other
  // tests rely.
  GlobalTolGuard guard;
  EXPECT_EQ(AcGeContext::gTol.equalPoint(), 1e-10);
  EXPECT_EQ(AcGeContext::gTol.equalVector(), 1e-10);
  // The gap of about 1e-9 lies between the default 1e-10 and the 1e-8 set below, so the same pair
  // changes from different to equal.
  const AcGePoint3d a(1, 1, 1), b(1, 1, 1 + 1e-9);
  EXPECT_FALSE(a.isEqualTo(b));
  EXPECT_FALSE(a == b);
  AcGeContext::gTol.setEqualPoint(1e-8);
  AcGeContext::gTol.setEqualVector(1e-8);
  EXPECT_TRUE(a.isEqualTo(b));
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(AcGePoint2d(0, 0) == AcGePoint2d(5e-9, 0));
  EXPECT_TRUE(AcGeVector3d(1e-9, 0, 0).isZeroLength());
  EXPECT_TRUE(AcGeVector3d::kXAxis.isParallelTo(AcGeVector3d(1, 5e-9, 0)));
  // A given tolerance wins over the global one.
  EXPECT_FALSE(a.isEqualTo(b, makeTol(1e-12, 1e-12)));
}

TEST(Acut, PolarAndDistance) {
  const ads_point origin = {1, 2, 3};
  ads_point out = {0, 0, 0};
  // Four units at 90 degrees lead from (1, 2) to (1, 6); the z of the base point is carried over
  // unchanged.
  EXPECT_EQ(acutPolar(origin, kPi / 2, 4.0, out), RTNORM);
  EXPECT_NEAR(out[X], 1.0, kNear);
  EXPECT_NEAR(out[Y], 6.0, kNear);
  EXPECT_EQ(out[Z], 3.0);
  ads_point same = {0, 0, 0};
  EXPECT_EQ(acutPolar(same, kPi, 2.0, same), RTNORM);  // result may be the input
  EXPECT_NEAR(same[X], -2.0, kNear);
  const ads_point a = {0, 0, 0}, b = {1, 2, 2};
  EXPECT_NEAR(acutDistance(a, b), 3.0, kNear);  // in space, not in plan
  // Null pointers are reported, not dereferenced: acutPolar returns RTERROR, while the two
  // measuring functions have no status to return and give 0.0.
  EXPECT_EQ(acutPolar(nullptr, 0.0, 1.0, out), RTERROR);
  EXPECT_EQ(acutPolar(a, 0.0, 1.0, nullptr), RTERROR);
  EXPECT_EQ(acutDistance(nullptr, b), 0.0);
  EXPECT_EQ(acutAngle(a, nullptr), 0.0);
}

}  // namespace

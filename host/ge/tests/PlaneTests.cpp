/*
 * Checks planes: how they are built, the normal and origin that result, their cuts with lines and
 * with other planes, their relations under a tolerance, and their behaviour under transformations.
 * The direction of the normal matters throughout, since it decides the sign of distances, while
 * parallel and coplanar tests accept either direction. Many expectations come from plane equations
 * that can be solved by hand.
 */
#include "GeTestUtil.h"

namespace {

using P3 = AcGePoint3d;
using V3 = AcGeVector3d;

TEST(PlaneConstruction, ThreePointsCoefficientsAndFrames) {
  // The middle point is the origin; the normal is (u - origin) x (v - origin).
  const AcGePlane three(P3(5, 0, 0), P3(0, 0, 0), P3(0, 5, 0));
  EXPECT_TRUE(near(three.normal(), V3(0, 0, 1)));
  EXPECT_TRUE(near(three.pointOnPlane(), P3(0, 0, 0)));
  // Exchanging the outer points exchanges the factors of the cross product and so flips the
  // normal.
  const AcGePlane swapped(P3(0, 5, 0), P3(0, 0, 0), P3(5, 0, 0));
  EXPECT_TRUE(near(swapped.normal(), V3(0, 0, -1)));
  // A vertical plane through a cut line: p1, p2 and p1 + Z.
  const AcGePlane vertical(P3(0, 0, 0), P3(10, 10, 0), P3(0, 0, 1));
  EXPECT_TRUE(vertical.isOn(P3(5, 5, 40)));
  // The normal computed from these points runs along (-1, 1, 0); isParallelTo accepts the opposite
  // sense.
  EXPECT_TRUE(vertical.normal().isParallelTo(V3(1, -1, 0)));

  // set() takes any multiple of the equation, and getCoefficients returns it divided by the length
  // of (a, b, c). For 2x - 10 = 0 that gives normal (1, 0, 0) and d = -5, and the nearest point to
  // the world origin is -d times the normal, (5, 0, 0).
  struct Case {
    double a, b, c, d;
    V3 normal;
    double dUnit;
  } cases[] = {
      {2, 0, 0, -10, {1, 0, 0}, -5},  // x = 5
      {0, 0, -3, 6, {0, 0, -1}, 2},   // z = 2
      {1, 1, 0, 0, V3(1, 1, 0).normal(), 0},
  };
  for (const Case& c : cases) {
    AcGePlane plane;
    plane.set(c.a, c.b, c.c, c.d);
    double a, b, cc, d;
    plane.getCoefficients(a, b, cc, d);
    EXPECT_TRUE(near(V3(a, b, cc), c.normal));
    EXPECT_NEAR(d, c.dUnit, kNear);
    // The origin is the plane's point nearest to the world origin.
    EXPECT_TRUE(near(plane.pointOnPlane(), P3::kOrigin - c.normal * c.dUnit));
  }

  // Plane coordinates: convert2d and back.
  const AcGePlane tilted(P3(1, 2, 3), V3(1, 1, 1));
  // Places a pair of plane coordinates in space, the reverse of convert2d.
  const P3 p = P3(tilted, AcGePoint2d(4, -2));
  EXPECT_TRUE(tilted.isOn(p));
  EXPECT_TRUE(near(p.convert2d(tilted), AcGePoint2d(4, -2)));
  EXPECT_TRUE(near(P3(7, 8, 9).convert2d(AcGePlane::kXYPlane), AcGePoint2d(7, 8)));
  // Here the first plane axis is Z and the second is X, so (7, 8, 9) gives (9, 7).
  EXPECT_TRUE(near(P3(7, 8, 9).convert2d(AcGePlane::kZXPlane), AcGePoint2d(9, 7)));
}

TEST(PlaneIntersect, WithLinesHonouringBounds) {
  const AcGePlane plane(P3(0, 0, 5), V3(0, 0, 1));
  // Reaches z = 5 after five steps of (1, 0, 1), at (6, 1, 5).
  const AcGeLine3d line(P3(1, 1, 0), V3(1, 0, 1));
  const AcGeLineSeg3d shortSeg(P3(0, 0, 0), P3(0, 0, 4));
  const AcGeLineSeg3d longSeg(P3(0, 0, 0), P3(0, 0, 6));
  const AcGeRay3d rayAway(P3(0, 0, 0), V3(0, 0, -1));
  // Shares infinitely many points with the plane, so no single one can be returned and the call
  // reports a miss.
  const AcGeLine3d along(P3(0, 0, 5), V3(1, 1, 0));  // lies in the plane
  const AcGeLine3d above(P3(0, 0, 6), V3(1, 1, 0));
  struct Case {
    const AcGeLinearEnt3d* line;
    bool hit;
    P3 at;
  } cases[] = {
      {&line, true, {6, 1, 5}}, {&shortSeg, false, {}}, {&longSeg, true, {0, 0, 5}},
      {&rayAway, false, {}},    {&along, false, {}},    {&above, false, {}},
  };
  for (const Case& c : cases) {
    P3 p;
    EXPECT_EQ(plane.intersectWith(*c.line, p) != 0, c.hit) << c.at;
    if (c.hit) {
      EXPECT_TRUE(near(p, c.at));
    }
  }
  EXPECT_TRUE(plane.isParallelTo(along));
  EXPECT_TRUE(plane.isPerpendicularTo(longSeg));
}

TEST(PlaneIntersect, WithPlanes) {
  AcGeLine3d line;
  const AcGePlane x5(P3(5, 7, 7), V3(1, 0, 0));
  ASSERT_TRUE(AcGePlane::kXYPlane.intersectWith(x5, line));
  EXPECT_TRUE(line.direction().isParallelTo(V3::kYAxis));
  EXPECT_TRUE(line.isOn(P3(5, -100, 0)));
  EXPECT_TRUE(AcGePlane::kXYPlane.isPerpendicularTo(x5));

  // Together with the next plane this gives the line through (3, 2, 0) along (1, 1, -1). Its base
  // point and direction are free to vary, so the test samples points and checks them against both
  // planes.
  const AcGePlane slanted(P3(0, 0, 2), V3(0, 1, 1));  // y + z = 2
  const AcGePlane other(P3(3, 0, 0), V3(1, 0, 1));    // x + z = 3
  ASSERT_TRUE(slanted.intersectWith(other, line));
  for (double t : {-10.0, 0.0, 3.5}) {
    const P3 p = line.pointOnLine() + line.direction() * t;
    EXPECT_TRUE(slanted.isOn(p, makeTol(1e-9, 1e-9)));
    EXPECT_TRUE(other.isOn(p, makeTol(1e-9, 1e-9)));
  }
  EXPECT_FALSE(AcGePlane::kXYPlane.intersectWith(AcGePlane(P3(0, 0, 3), V3(0, 0, -1)), line));
}

TEST(PlaneRelations, CoplanarDistancesAndTolerance) {
  const AcGePlane base(P3(0, 0, 0), V3(0, 0, 1));
  // Lies 0.0005 above the base with its normal reversed: coplanar within 0.001, but not by
  // default.
  const AcGePlane nearby(P3(50, 50, 0.0005), V3(0, 0, -1));
  const AcGeTol loose = makeTol(0.001, 0.001);
  EXPECT_FALSE(base.isCoplanarTo(nearby));
  EXPECT_TRUE(base.isCoplanarTo(nearby, loose));
  EXPECT_TRUE(base.isParallelTo(nearby));
  // This plane shares the base's origin but leans by about 0.01 radians, more than the vector
  // tolerance of 0.001.
  EXPECT_FALSE(base.isCoplanarTo(AcGePlane(P3(0, 0, 0), V3(0, 0.01, 1)), loose));

  EXPECT_NEAR(base.signedDistanceTo(P3(3, 4, -2)), -2.0, kNear);
  EXPECT_NEAR(base.distanceTo(P3(3, 4, -2)), 2.0, kNear);
  EXPECT_TRUE(near(base.closestPointTo(P3(3, 4, -2)), P3(3, 4, 0)));
  EXPECT_TRUE(base.isOn(P3(1e4, -1e4, 0)));
}

TEST(PlaneTransform, SignedDistanceKeepsItsSign) {
  const AcGePlane plane(P3(1, 2, 3), V3(0, 1, 1));
  const P3 side(0, 10, 10);
  ASSERT_GT(plane.signedDistanceTo(side), 0.0);
  const AcGeMatrix3d transforms[] = {
      AcGeMatrix3d::translation(V3(5, -5, 1)),
      AcGeMatrix3d::rotation(2.0, V3(1, 0, 1), P3(3, 3, 3)),
      AcGeMatrix3d::mirroring(AcGePlane::kXYPlane),
      AcGeMatrix3d::scaling(0.5, P3(9, 0, 0)),
  };
  for (const AcGeMatrix3d& m : transforms) {
    AcGePlane moved = plane;
    moved.transformBy(m);
    EXPECT_TRUE(moved.isOn(m * plane.pointOnPlane()));
    // The normal has no x component, so a step along X stays in the plane. Checking this second
    // point catches a wrongly turned plane that still passes through the first.
    EXPECT_TRUE(moved.isOn(m * (plane.pointOnPlane() + V3(1, 0, 0)), makeTol(1e-9, 1e-9)));
    // A mirror must carry the normal along with the geometry, or the side point would change
    // sides.
    EXPECT_GT(moved.signedDistanceTo(m * side), 0.0);
    EXPECT_TRUE(moved.normal().isUnitLength(makeTol(1e-9, 1e-9)));
  }
}

}  // namespace

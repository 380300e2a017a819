// Geometric helpers: side and box tests, angles, outline bulges, arcs between systems, alignment.
#include <gtest/gtest.h>

#include <cmath>

#include "db/AcDbArc.h"
#include "db/AcDbLine.h"
#include "drawing/KvGeomUtils.h"

namespace {

// Checks the geometric helpers against coordinates and angles worked out by hand, without a
// drawing session. Most tests send a table of cases through one helper, with a trace that
// identifies the failing row. Two bulge scales are in use and must not be mixed: for the outline
// functions a half circle is 127, while rx_makeArc takes the polyline form, where it is 1. Outputs
// are often preset to impossible or odd values, so that a helper which leaves them alone can be
// told from one that writes them.
AcGePoint3d P(double x, double y, double z = 0) { return AcGePoint3d(x, y, z); }

// Compares each coordinate separately, so a failure shows which axis is off.
void expectPoint(const AcGePoint3d& p, double x, double y, double z) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
  EXPECT_NEAR(p.z, z, 1e-9);
}

}  // namespace

TEST(KvGeomUtilsTest, SameSideOfALine) {
  // The rows with a on the line depend on its direction. On the horizontal line such a point
  // matches neither (7, 8) nor (7, -8), only another point on the line; on the upward line it
  // matches the right side, (3, 2), and not the left. Keep these rows when changing the
  // comparison.
  struct Case {
    AcGePoint3d p, q, a, b;
    int same;
  } cases[] = {
      {P(0, 0), P(10, 0), P(5, 3), P(7, 8), 1},
      {P(0, 0), P(10, 0), P(5, 3), P(7, -8), 0},
      {P(0, 0), P(10, 0), P(-50, -1), P(500, -3), 1},  // beyond the ends still counts
      {P(0, 0), P(0, 10), P(-1, 5), P(-9, -20), 1},    // a vertical line
      {P(0, 0), P(0, 10), P(-1, 5), P(1, 5), 0},
      {P(0, 0), P(10, 10), P(0, 5, 7), P(2, 9, -4), 1},  // Z plays no part
      {P(0, 0), P(10, -0.001), P(5, 0.5), P(5, 2), 1},   // direction just below 2 pi
      // A point on the line has the angle 0: the side away from the line's left normal.
      {P(0, 0), P(10, 0), P(5, 0), P(7, 8), 0},
      {P(0, 0), P(10, 0), P(5, 0), P(7, -8), 0},
      {P(0, 0), P(10, 0), P(5, 0), P(-3, 0), 1},
      {P(0, 0), P(10, 0), P(5, 1e-6), P(7, 8), 1},  // just off the line, on b's side
      {P(0, 0), P(10, 0), P(5, -1e-6), P(7, 8), 0},
      {P(0, 0), P(0, 10), P(0, 7), P(3, 2), 1},
      {P(0, 0), P(0, 10), P(0, 7), P(-3, 2), 0},
      {P(0, 0), P(0, 10), P(1e-6, 7), P(3, 2), 1},
      {P(0, 0), P(0, 10), P(-1e-6, 7), P(3, 2), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a.x << "," << c.a.y << " / " << c.b.x << "," << c.b.y);
    EXPECT_EQ(toEqualSide(c.p, c.q, c.a, c.b), c.same);
  }
}

TEST(KvGeomUtilsTest, PointsInsideATurnedRectangle) {
  // c1 and c2 are opposite corners, and a1 to a2 gives the direction of the sides. In the 45
  // degree rows the diagonal lies along that direction, so the bar has no width: (1, 1) is on it,
  // while (2, 0) is about 1.41 to the side.
  struct Case {
    AcGePoint3d c1, c2, a1, a2, pt;
    int inside;
  } cases[] = {
      {P(0, 0), P(10, 2), P(0, 0), P(1, 0), P(5, 1), 1},
      {P(0, 0), P(10, 2), P(0, 0), P(1, 0), P(10, 2), 1},  // a corner counts
      {P(0, 0), P(10, 2), P(0, 0), P(1, 0), P(5, 3), 0},
      {P(0, 0), P(10, 2), P(0, 0), P(1, 0), P(-0.1, 1), 0},
      // A bar at 45 degrees: corners on the diagonal of a square of side 2, in and out of it.
      {P(0, 0), P(2, 2), P(0, 0), P(1, 1), P(1, 1), 1},
      {P(0, 0), P(2, 2), P(0, 0), P(1, 1), P(2, 0), 0},
      {P(0, 0), P(2, 2), P(5, 5), P(9, 9), P(1.5, 1.5), 1},  // only the direction counts
  };
  for (Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y);
    EXPECT_EQ(PointIsOnBarra(c.c1, c.c2, c.a1, c.a2, c.pt), c.inside);
  }
  // The point stands on a corner of the box in plan but 95 above it, and still counts.
  AcGePoint3d mn = P(0, 0, 5), mx = P(1, 1, 5), high = P(1, 0, 100);
  EXPECT_EQ(isOnSurface2d(mn, mx, high), 1);
}

TEST(KvGeomUtilsTest, AnglesAndConversions) {
  // Angles are compared modulo a full turn: -90 and 270 degrees are equal. The tolerance lies
  // between 5e-6, which passes, and 0.001, which does not.
  EXPECT_EQ(AngleIsEqual(0, 2 * M_PI), 1);
  EXPECT_EQ(AngleIsEqual(-M_PI / 2, 3 * M_PI / 2), 1);
  EXPECT_EQ(AngleIsEqual(0, 0.001), 0);
  EXPECT_EQ(AngleIsEqual(1.0, 1.0 + 5e-6), 1);
  EXPECT_DOUBLE_EQ(sex2rad(180), M_PI);
  EXPECT_DOUBLE_EQ(rad2sex(M_PI / 2), 90);
  AcGeVector3d v = VectorAngleSex(90);
  EXPECT_NEAR(v.x, 0, 1e-15);
  EXPECT_DOUBLE_EQ(v.y, 1);
  AcGePoint3d p;
  Vector_2_Point(AcGeVector3d(1, 2, 3), p);
  AcGeVector3d back;
  Point_2_Vector(p, back);
  EXPECT_EQ(back, AcGeVector3d(1, 2, 3));
  int a = 1, b = 2;
  swap_int(a, b);
  // Packs both values into one number: after the swap a is 2 and b is 1, giving 21.
  EXPECT_EQ(a * 10 + b, 21);
}

TEST(KvGeomUtilsTest, OutlineBulges) {
  EXPECT_NEAR(Calcula_Bulge(M_PI / 2, 0), 127 * std::tan(M_PI / 8), 1e-12);
  EXPECT_NEAR(Calcula_Bulge(M_PI / 2, 1), -127 * std::tan(M_PI / 8), 1e-12);
  // An angle of pi means no bulge, so the first argument is not the sweep of the arc, for which a
  // half turn would give 127. The second argument only flips the sign.
  EXPECT_EQ(Calcula_Bulge(M_PI, 0), 0.0);
  // The way back: the angle is 4 atan(|bulge| / 127) and the radius is chord / (2 sin(angle / 2)).
  // Bulge 127 on a chord of 10 gives pi and 10 / 2 = 5. The sign of the bulge is lost.
  struct Case {
    double bulge, chord, radius, angle;
  } cases[] = {
      {127, 10, 5, M_PI},
      {-127, 10, 5, M_PI},
      {127 * std::tan(M_PI / 8), std::sqrt(2.0), 1, M_PI / 2},  // a quarter of the unit circle
      {0, 10, 0, 0},                                            // straight: no radius
      {127, 0, 0, M_PI},                                        // no chord: no radius, no crash
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bulge);
    // Preset to -1, so the rows that expect 0 fail if an output is not written.
    double radius = -1, angle = -1;
    Calcula_Bulge(c.bulge, c.chord, radius, angle);
    EXPECT_NEAR(angle, c.angle, 1e-12);
    EXPECT_NEAR(radius, c.radius, 1e-12);
  }
}

TEST(KvGeomUtilsTest, ArcOfAPolylineSegment) {
  struct Case {
    double bulge;
    AcGeVector3d normal;
    AcGePoint3d centre, end;
    double z;  // of the arc's normal
  } cases[] = {
      {1, AcGeVector3d(0, 0, 1), P(1, 0), P(2, 0), 1},
      {-1, AcGeVector3d(0, 0, 1), P(1, 0), P(2, 0), -1},
      // The segment in the system of the -Z normal: X runs the other way in the world.
      {1, AcGeVector3d(0, 0, -1), P(-1, 0), P(-2, 0), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bulge);
    AcGeCircArc3d arc;
    ASSERT_EQ(rx_makeArc(P(0, 0), P(2, 0), c.bulge, c.normal, arc), Acad::eOk);
    expectPoint(arc.center(), c.centre.x, c.centre.y, 0);
    EXPECT_NEAR(arc.radius(), 1, 1e-12);
    EXPECT_NEAR(arc.normal().z, c.z, 1e-12);
    // The sweep stays positive for either sign of the bulge; the direction of travel shows only in
    // the normal.
    EXPECT_NEAR(arc.endAng() - arc.startAng(), M_PI, 1e-12);
    expectPoint(arc.startPoint(), 0, 0, 0);
    expectPoint(arc.endPoint(), c.end.x, c.end.y, 0);
  }
  // A quarter turn keeps the elevation of the segment.
  AcGeCircArc3d quarter;
  rx_makeArc(P(1, 0, 4), P(0, 1, 4), std::tan(M_PI / 8), AcGeVector3d::kZAxis, quarter);
  expectPoint(quarter.center(), 0, 0, 4);
  EXPECT_NEAR(quarter.endAng() - quarter.startAng(), M_PI / 2, 1e-12);
  expectPoint(quarter.endPoint(), 0, 1, 4);
}

TEST(KvGeomUtilsTest, GeometricArcIntoADatabaseArc) {
  // The arc's angles count from its reference vector, here Y, while the database arc counts from
  // X. So 0 to 90 degrees becomes 90 to 180.
  AcGeCircArc3d g(P(1, 2, 0), AcGeVector3d::kZAxis, AcGeVector3d::kYAxis, 3, 0, M_PI / 2);
  AcDbArc arc;
  ASSERT_EQ(kvGeToDbArc(g, &arc), Acad::eOk);
  EXPECT_NEAR(arc.startAngle(), M_PI / 2, 1e-12);
  EXPECT_NEAR(arc.endAngle(), M_PI, 1e-12);
  EXPECT_EQ(arc.center(), P(1, 2, 0));
  EXPECT_DOUBLE_EQ(arc.radius(), 3);

  EXPECT_EQ(kvGeToDbArc(g, nullptr), Acad::eNullObjectPointer);
  AcDbLine line;
  // The cast gets a line past the compiler, so the helper has to check the object's real class
  // before it writes to it as an arc.
  EXPECT_EQ(kvGeToDbArc(g, reinterpret_cast<AcDbArc*>(&line)), Acad::eWrongObjectType);
}

TEST(KvGeomUtilsTest, AlignmentOfAPointSet) {
  const double turn = sex2rad(30);
  AcGePoint3dArray pts;
  for (AcGePoint3d p : {P(0, 0), P(4, 0), P(4, 1), P(0, 1)}) {
    pts.append(P(p.x * std::cos(turn) - p.y * std::sin(turn),
                 p.x * std::sin(turn) + p.y * std::cos(turn)));
  }
  double angle = 99;
  getAlignmentAuto(pts, angle);
  // The direction of any side is accepted, so the answer may differ from 30 degrees by whole
  // quarter turns: 120 gives 1. An untouched 99 would give about 62.69 and fail.
  const double quarters = (angle - turn) / (M_PI / 2);
  EXPECT_NEAR(quarters, std::round(quarters), 1e-9);

  AcGePoint3dArray square;
  for (AcGePoint3d p : {P(0, 0), P(4, 0), P(4, 1), P(0, 1)}) square.append(p);
  angle = 99;
  // These points already lie along the axes, and then the angle is left exactly as the caller
  // passed it, not set to 0.
  getAlignmentAuto(square, angle);
  EXPECT_EQ(angle, 99);

  AcGePoint3dArray none;
  getAlignmentAuto(none, angle);
  EXPECT_EQ(angle, 99);
  AcGePoint3d mx = P(7, 7, 7), mn = P(8, 8, 8);
  GetMinMaxPoints(mx, mn, none);
  EXPECT_EQ(mx, P(7, 7, 7));
  GetMinMaxPoints(mx, mn, pts);
  // The smallest X comes from the corner (0, 1), which the 30 degree turn moves to (-0.5, 0.866).
  EXPECT_NEAR(mn.x, -std::sin(turn), 1e-12);
}

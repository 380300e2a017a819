// The member geometry of the connections: angles and face orders, where a beam meets a
// column, the end trim, and the view copies and full copies of the details.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/rolled/KvILaminadoUSA.h"
#include "KvObjects18/rolled/KvULaminado.h"
#include "KvSession/KvSession.h"
#include "common/members/KvConnGeometry.h"
#include "db/AcDbLine.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

void expectNear(const AcGePoint3d& p, double x, double y, double tol = 1e-6) {
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
}

class ConnGeometryTest : public kvtest::Session {
 protected:
  ConnGeometryTest() : Session({L"KvObjects18"}) {}

  // A rolled U column standing on the origin, 3000 high, seen from the left.
  AcDbObjectId uColumn(double sectionAngle) {
    AcGePoint3d base(0, 0, 0);
    return append(
        new KvULaminado(base, KvObject::Esquerda, 200, 75, 8, sectionAngle, kPi / 2, 3000, 0, 0));
  }
  AcDbObjectId iColumn(double sectionAngle) {
    AcGePoint3d base(0, 0, 0);
    return append(new KvILaminadoUSA(base, KvObject::Esquerda, 200, 100, 6, 9,
                                     KvILaminadoUSA::kRoundToes, sectionAngle, kPi / 2, 3000, 0,
                                     0));
  }
  // A rolled I beam 300 high from start, at the view angle.
  AcDbObjectId beam(AcGePoint3d start, double angle, double length) {
    return append(new KvILaminadoUSA(start, KvObject::Esquerda, 300, 150, 7, 10,
                                     KvILaminadoUSA::kRoundToes, 0, angle, length, 0, 0));
  }

  template <typename F>
  void with(const AcDbObjectId& id, AcDb::OpenMode mode, F f) {
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(e, id, mode), Acad::eOk);
    KvObject* m = KvObject::cast(e);
    EXPECT_NE(m, nullptr);
    if (m) f(m);
    e->close();
  }
};

TEST(ConnAngles, VectorAnglesInTheirThreeModes) {
  struct Case {
    AcGeVector3d v;
    double mode0, mode1, mode2;
  } cases[] = {
      {AcGeVector3d(0, -1, 0), 3 * kPi / 2, kPi / 2, kPi / 2},
      {AcGeVector3d(-1, 0, 0), kPi, kPi, kPi},
      {AcGeVector3d(1, 1, 0), kPi / 4, kPi / 4, kPi / 4},
      {AcGeVector3d(1, -1, 0), 7 * kPi / 4, 3 * kPi / 4, kPi / 4},
      {AcGeVector3d(-1, -1, 0), 5 * kPi / 4, kPi / 4, 3 * kPi / 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.v.x << ", " << c.v.y);
    EXPECT_NEAR(GetVectorAngle(c.v, 0), c.mode0, 1e-12);
    EXPECT_NEAR(GetVectorAngle(c.v, 1), c.mode1, 1e-12);
    EXPECT_NEAR(GetVectorAngle(c.v, 2), c.mode2, 1e-12);
  }
}

TEST(ConnAngles, FacePointsReorderByTheViewAngleWithTheToleranceAtPiOnly) {
  const AcGePoint3d a(1, 0, 0), b(2, 0, 0), c(3, 0, 0), d(4, 0, 0);
  struct Case {
    double angle;
    AcGePoint3d p1, p2, p3, p4;
  } cases[] = {
      {0.0, a, b, c, d},
      {kPi / 2 - 1e-9, a, b, c, d},
      {kPi / 2, b, d, a, c},
      {kPi - 2e-6, b, d, a, c},
      {kPi - 5e-7, d, c, b, a},
      {3 * kPi / 2 - 1e-9, d, c, b, a},
      {3 * kPi / 2, c, a, d, b},
      // Brought down to about -5e-7, below a quarter turn.
      {2 * kPi - 5e-7, a, b, c, d},
      {2 * kPi + kPi, d, c, b, a},
      // A negative angle is not brought up.
      {-kPi / 2, a, b, c, d},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.angle);
    AcGePoint3d p1 = a, p2 = b, p3 = c, p4 = d;
    ReorderFacePoints(k.angle, p1, p2, p3, p4);
    EXPECT_EQ(p1, k.p1);
    EXPECT_EQ(p2, k.p2);
    EXPECT_EQ(p3, k.p3);
    EXPECT_EQ(p4, k.p4);
  }
}

TEST(ConnAngles, FaceCodesTurnWithTheSection) {
  struct Case {
    double angle;
    int codes[4];  // what 1, 2, 3 and 4 become
  } cases[] = {
      {kPi / 2, {4, 3, 1, 2}},
      {kPi / 2 + 5e-7, {4, 3, 1, 2}},
      {kPi / 2 + 2e-6, {1, 2, 3, 4}},
      {kPi, {2, 1, 4, 3}},
      {3 * kPi / 2, {3, 4, 2, 1}},
      {5 * kPi / 2, {4, 3, 1, 2}},
      {0.0, {1, 2, 3, 4}},
      {0.3, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    for (int face = 1; face <= 4; ++face)
      EXPECT_EQ(RotateFaceCode(c.angle, face), c.codes[face - 1]);
    // The section views and "own view" have no side to turn to.
    for (const int view : {0, 5, 6}) EXPECT_EQ(RotateFaceCode(c.angle, view), view);
  }
  EXPECT_EQ(RotateFaceCode(5 * kPi / 2, 3), 1);
}

TEST(ConnAngles, HorizontalThroughAPointMeetsTheParallelOfTheAxis) {
  // R lies 100 to the right of the lower end: the parallel 100 off the 45 degree axis.
  expectNear(IntersectHorizontalWithAxis(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 1000, 0),
                                         AcGePoint3d(100, 500, 0)),
             100 * std::sqrt(2.0) + 500, 500);
  // The ends may come in either order.
  expectNear(IntersectHorizontalWithAxis(AcGePoint3d(1000, 1000, 0), AcGePoint3d(0, 0, 0),
                                         AcGePoint3d(100, 500, 0)),
             100 * std::sqrt(2.0) + 500, 500);
  // A horizontal axis never meets the horizontal: the origin.
  expectNear(IntersectHorizontalWithAxis(AcGePoint3d(0, 10, 0), AcGePoint3d(1000, 10, 0),
                                         AcGePoint3d(100, 500, 0)),
             0, 0);
}

// The corners the connections read their face lines from: left top, left bottom, right top,
// right bottom of the outline as it stands; the view angle then puts a column's along it.
TEST_F(ConnGeometryTest, FaceLimitPointsComeLeftTopLeftBottomRightTopRightBottom) {
  const AcDbObjectId b = beam(AcGePoint3d(500, 1500, 0), 0, 2000);
  AcGePoint3d p[4];
  with(b, AcDb::kForRead, [&](KvObject* m) { m->GetLimitPointsOfFaces(p[0], p[1], p[2], p[3]); });
  expectNear(p[0], 500, 1650);
  expectNear(p[1], 500, 1350);
  expectNear(p[2], 2500, 1650);
  expectNear(p[3], 2500, 1350);

  const AcDbObjectId c = uColumn(kPi / 2);
  with(c, AcDb::kForRead, [&](KvObject* m) { m->GetLimitPointsOfFaces(p[0], p[1], p[2], p[3]); });
  expectNear(p[0], -50, 3000);
  expectNear(p[1], -50, 0);
  expectNear(p[2], 25, 3000);
  expectNear(p[3], 25, 0);
  ReorderFacePoints(kPi / 2, p[0], p[1], p[2], p[3]);
  // P1-P3 and P2-P4 now run up the column's two faces.
  expectNear(p[0], -50, 0);
  expectNear(p[2], -50, 3000);
  expectNear(p[1], 25, 0);
  expectNear(p[3], 25, 3000);
}

TEST_F(ConnGeometryTest, QueriesReadTheAxisTheSectionSizeAndTheSide) {
  const AcDbObjectId c = uColumn(0);
  const AcDbObjectId b = beam(AcGePoint3d(500, 1500, 0), 0, 2000);
  EXPECT_NEAR(GetAxisAngle(c, 0), kPi / 2, 1e-9);
  EXPECT_NEAR(GetAxisLength(c), 3000, 1e-9);
  EXPECT_NEAR(GetAxisLength(b), 2000, 1e-9);
  // Seen from its side (real view 3) a member shows its height; turned, its width.
  EXPECT_DOUBLE_EQ(GetSectionSizeInView(c), 200);
  EXPECT_DOUBLE_EQ(GetSectionSizeInView(uColumn(kPi / 2)), 75);
  expectNear(GetBarStartPoint(b), 500, 1500);
  expectNear(GetBarEndPoint(b), 2500, 1500);
  // The beam lies to the right of the column going up, and the column to the left of it.
  EXPECT_EQ(GetSideOfAxis(c, b), 1);
  EXPECT_EQ(GetSideOfAxis(b, beam(AcGePoint3d(500, 3000, 0), 0, 100)), 0);
  EXPECT_EQ(GetSideOfAxis(c, beam(AcGePoint3d(-2500, 1500, 0), 0, 2000)), 0);
  EXPECT_EQ(IsMemberProjeto(c), 0);
  with(c, AcDb::kForWrite, [](KvObject* m) { m->SetToProjeto(1, 0.5); });
  EXPECT_EQ(IsMemberProjeto(c), 1);
  EXPECT_EQ(ClearMemberProjeto(c), 1);
  EXPECT_EQ(IsMemberProjeto(c), 0);
  EXPECT_NEAR(GetAxisLength(c), 3000, 1e-9);
}

// A horizontal p has no end higher than the other: it is measured from its end point, and
// its direction modulo pi decides which side is "right": 0 pointing along +X, pi along -X.
TEST_F(ConnGeometryTest, HorizontalAxisSidesFollowItsDirection) {
  const AcDbObjectId east = beam(AcGePoint3d(0, 0, 0), 0, 2000);
  const AcDbObjectId west = beam(AcGePoint3d(2000, 0, 0), kPi, 2000);
  const AcDbObjectId above = beam(AcGePoint3d(900, 500, 0), 0, 200);
  const AcDbObjectId below = beam(AcGePoint3d(900, -500, 0), 0, 200);
  EXPECT_EQ(GetSideOfAxis(east, above), 0);
  EXPECT_EQ(GetSideOfAxis(east, below), 1);
  EXPECT_EQ(GetSideOfAxis(west, above), 1);
  EXPECT_EQ(GetSideOfAxis(west, below), 0);
}

TEST_F(ConnGeometryTest, BeamMeetsColumnFacesGathersCrossingsOverBothPasses) {
  const AcDbObjectId c = uColumn(kPi / 2);  // faces at x = -50 and x = 25
  struct Case {
    const char* what;
    AcGePoint3d start;
    double angle, length;
    int expected;
  } cases[] = {
      // Tilted and short: one face line crosses only the column's first face, the other only
      // its second, so each pass finds one list filled.
      {"one face each, in different passes", AcGePoint3d(-41.2, 1500, 0), kPi / 12, 60, 2},
      {"through the column", AcGePoint3d(-500, 1500, 0), 0, 1000, 2},
      // Above the column's top but for its lower face line.
      {"one face line only", AcGePoint3d(-500, 3100, 0), 0, 1000, 1},
      {"apart", AcGePoint3d(500, 1500, 0), 0, 2000, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(BeamMeetsColumnFaces(c, beam(k.start, k.angle, k.length)), k.expected);
  }
}

// Crossings of the beam line y = 1500 with the columns, sorted by signed distance from the
// column axis (positive on its left): U at 90: 25, 17, 0 (the axis), -50; I at 90 and 270:
// 50, 3, 0, -3, -50; U at 0 and 180: 100, 93.1, 82, 0, -82, -93.1, -100.
TEST_F(ConnGeometryTest, FindColumnFacePointTakesTheOrdinalOfTheClassAndRotation) {
  const AcDbObjectId b = beam(AcGePoint3d(500, 1500, 0), 0, 2000);
  struct Row {
    const char* what;
    bool channel;
    double angle;
    int farEnd;
    double x;
  } rows[] = {
      {"U at 90, flag 0: first from the negative side", true, kPi / 2, 0, 25},
      {"U at 90, flag set: third from the positive side", true, kPi / 2, 1, 17},
      {"U just below 90 is at 90", true, kPi / 2 - 1e-9, 0, 25},
      {"I at 270, flag 0: second", false, 3 * kPi / 2, 0, 3},
      {"I at 270, flag set: second from the other end", false, 3 * kPi / 2, 1, -3},
      {"I at 90: second", false, kPi / 2, 0, 3},
      {"U at 0: first", true, 0, 0, 100},
      {"U at 0, flag set: first from the other end", true, 0, 1, -100},
      {"U at 180: first", true, kPi, 0, 100},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const AcDbObjectId c = r.channel ? uColumn(r.angle) : iColumn(r.angle);
    AcGePoint3d got(7, 7, 7);
    ASSERT_EQ(FindColumnFacePoint(c, b, got, r.farEnd), 1);
    expectNear(got, r.x, 1500, 1e-3);
  }
}

// Angles outside [0, 2pi) are classified by their rest: 3pi is a half turn (first crossing),
// -pi/2 three quarters (a U takes its third with flag 0).
TEST_F(ConnGeometryTest, FindColumnFacePointReducesTheSectionAngleIntoOneTurn) {
  const AcDbObjectId b = beam(AcGePoint3d(500, 1500, 0), 0, 2000);
  struct Row {
    const char* what;
    double stored, x;
  } rows[] = {
      {"3pi is 180", 3 * kPi, 100},
      {"-pi/2 is 270", -kPi / 2, 81.9726},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const AcDbObjectId c = uColumn(0);
    with(c, AcDb::kForWrite, [&](KvObject* m) { m->setAngleSecao(r.stored); });
    double stored = 0;
    with(c, AcDb::kForRead, [&](KvObject* m) { m->AngleSecao(stored); });
    ASSERT_DOUBLE_EQ(stored, r.stored);
    AcGePoint3d got;
    ASSERT_EQ(FindColumnFacePoint(c, b, got, 0), 1);
    EXPECT_NEAR(got.x, r.x, 1e-3);
  }
}

TEST_F(ConnGeometryTest, FindColumnFacePointLeavesThePointWhenItFindsNothing) {
  const AcDbObjectId b = beam(AcGePoint3d(500, 1500, 0), 0, 2000);
  const AcDbObjectId line = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  struct Row {
    const char* what;
    AcDbObjectId column, beam;
  } rows[] = {
      {"a section angle off the quarters", uColumn(0.3), b},
      {"a beam line beside the column", uColumn(0), beam(AcGePoint3d(-500, 0, 0), kPi / 2, 100)},
      {"a column that is no member", line, b},
      {"a beam that is no member", uColumn(0), line},
      {"a null column", AcDbObjectId::kNull, b},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    AcGePoint3d got(7, 8, 9);
    EXPECT_EQ(FindColumnFacePoint(r.column, r.beam, got, 0), 0);
    EXPECT_EQ(got, AcGePoint3d(7, 8, 9));
  }
}

TEST_F(ConnGeometryTest, HelpersGiveTheirFailureValueOnAnIdThatIsNoMember) {
  const AcDbObjectId line = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  const AcDbObjectId c = uColumn(0);
  for (const AcDbObjectId& id : {line, AcDbObjectId::kNull}) {
    EXPECT_EQ(GetAxisAngle(id, 0), 0.0);
    EXPECT_EQ(GetAxisLength(id), 0.0);
    EXPECT_EQ(GetSectionSizeInView(id), 0.0);
    EXPECT_EQ(GetBarStartPoint(id), AcGePoint3d::kOrigin);
    EXPECT_EQ(GetBarEndPoint(id), AcGePoint3d::kOrigin);
    EXPECT_EQ(IsMemberProjeto(id), 0);
    EXPECT_EQ(ClearMemberProjeto(id), 0);
    EXPECT_EQ(BeamMeetsColumnFaces(c, id), 0);
    EXPECT_EQ(BeamMeetsColumnFaces(id, c), 0);
    EXPECT_EQ(GetSideOfAxis(id, c), 0);
    EXPECT_EQ(CutMemberEnd(id, 10, 1), 0);
    AcDbObjectId copy;
    EXPECT_NE(CopyMember(id, copy), Acad::eOk);
    EXPECT_TRUE(copy.isNull());
  }
  AcDbObjectId clone;
  EXPECT_NE(CloneAndAlign(nullptr, KvObject::Secao, clone, 0), Acad::eOk);
}

}  // namespace

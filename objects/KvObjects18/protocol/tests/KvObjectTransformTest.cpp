// Moves, rotations, scales and mirrors of a member, and its edges picked by marker.
#include "KvProtocolTestSupport.h"
#include "db/AcDbArc.h"

namespace {

// Fixture with a side view from (10, 0) to (110, 0) whose shown part runs from 0.2 to 0.9. The
// tests transform it and check that the stored points, angles and scale agree with the vectors of
// the outline.
class KvTransformTest : public KvProtocolTest {
 protected:
  void SetUp() override {
    KvProtocolTest::SetUp();
    m.buildSide(KvObject::Superior, AcGePoint3d(10, 0, 0), 0, 100);
    m.setVisualRep(0.2, 0.9, 1);
  }
  KvFullRect m{100, 10};
};

TEST_F(KvTransformTest, MoveRotateAndScale) {
  ASSERT_EQ(m.transformBy(AcGeMatrix3d::translation(AcGeVector3d(5, 5, 0))), Acad::eOk);
  expectPoint(m.startPoint(), 15, 5);
  // The turn is about the moved start point, so that point stays at (15, 5) and the end goes from
  // (115, 5) to (15, 105).
  ASSERT_EQ(m.transformBy(
                AcGeMatrix3d::rotation(kTestPi / 2, AcGeVector3d::kZAxis, AcGePoint3d(15, 5, 0))),
            Acad::eOk);
  expectPoint(m.endPoint(), 15, 105);
  EXPECT_NEAR(m.angleVista(), kTestPi / 2, 1e-9);
  double len = 0;
  m.Comprimento(len);
  EXPECT_NEAR(len, 100, 1e-9);
  // The steps build on each other: start (15, 5) becomes (30, 10), and the length doubles to 200
  // along with the x scale.
  ASSERT_EQ(m.transformBy(AcGeMatrix3d::scaling(2, AcGePoint3d::kOrigin)), Acad::eOk);
  expectPoint(m.startPoint(), 30, 10);
  m.Comprimento(len);
  EXPECT_NEAR(len, 200, 1e-9);
  double s = 0;
  m.Xscale(s);
  EXPECT_NEAR(s, 2, 1e-9);
  KvVector axis;
  m.GetVector(4, axis);
  // The outline is transformed with the member, not just its stored points: (15, 105) doubled is
  // (30, 210).
  expectPoint(axis.endPoint(), 30, 210);
}

TEST_F(KvTransformTest, TiltIsRefusedAndChangesNothing) {
  const AcGeMatrix3d tilt = AcGeMatrix3d::rotation(0.3, AcGeVector3d::kXAxis, AcGePoint3d::kOrigin);
  // A turn about X would lift the flat view out of its plane.
  EXPECT_NE(m.transformBy(tilt), Acad::eOk);
  expectPoint(m.startPoint(), 10, 0);
  KvVector edge;
  m.GetVector(1, edge);
  // The corner at the far end, 10 + 100 and half the height below the axis, is where it was before
  // the call.
  expectPoint(edge.startPoint(), 110, -5);
}

TEST_F(KvTransformTest, MirrorOfASideViewReversesTheMember) {
  m.setXscale(0.5);  // holes lie along the real length, 200
  m.furos().Add(AcGeVector3d(0, 0, 30), AcGeVector3d(0, 10, 30), 18, 0, 0);
  const AcGeMatrix3d mirror =
      AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis));
  ASSERT_EQ(m.transformBy(mirror), Acad::eOk);
  // Mirrored, the ends lie at -10 and -110. The member swaps them and so still runs from left to
  // right.
  expectPoint(m.startPoint(), -110, 0);
  expectPoint(m.endPoint(), -10, 0);
  KvVector axis;
  ASSERT_EQ(m.GetVectorEixo(KvObject::Superior, axis), 1);
  expectPoint(axis.startPoint(), -110, 0);
  // Reversing the member reverses its shown part: 0.2 to 0.9 becomes 1 - 0.9 = 0.1 to 1 - 0.2 =
  // 0.8.
  EXPECT_NEAR(m.visualRepStart(), 0.1, 1e-12);
  EXPECT_NEAR(m.visualRepEnd(), 0.8, 1e-12);
  // Hole positions are measured from the start, so 30 becomes 200 - 30 = 170.
  EXPECT_NEAR(m.furos().getIni(0).z, 170, 1e-9);
}

TEST_F(KvTransformTest, MirrorWithoutTheAxesIsRefusedWhole) {
  m.list(KvObject::Superior)->removeAt(5);  // the bar axis
  const AcGeMatrix3d mirror =
      AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis));
  EXPECT_NE(m.transformBy(mirror), Acad::eOk);
  expectPoint(m.startPoint(), 10, 0);
  // The shown part must not be reversed either; a refusal after some of the values had changed
  // would leave the member inconsistent.
  EXPECT_EQ(m.visualRepStart(), 0.2);
}

TEST_F(KvTransformTest, MirrorOfASectionTurnsItToTheBack) {
  KvFullRect sec(20, 10);
  sec.setVista(KvObject::Secao);
  sec.AddVertex(KvVector(AcGePoint3d(0, 0, 0), AcGePoint3d(20, 0, 0), kKvVisibleEdge),
                KvObject::Secao);
  const AcGeMatrix3d mirror =
      AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis));
  ASSERT_EQ(sec.transformBy(mirror), Acad::eOk);
  // A section has no direction to reverse, so the view switches to the back and the vector moves
  // to that view's list, with x 20 mirrored to -20.
  EXPECT_EQ(sec.Vista(), KvObject::SecaoVerso);
  EXPECT_EQ(sec.GetNumVertex(KvObject::Secao), 0);
  ASSERT_EQ(sec.GetNumVertex(KvObject::SecaoVerso), 1);
  KvVector v;
  sec.GetVector(KvObject::SecaoVerso, 0, v);
  expectPoint(v.endPoint(), -20, 0);
}

TEST_F(KvTransformTest, UnsetViewIsNotTransformed) {
  // A new member has no view set, and this case has its own error code.
  KvFullRect fresh;
  EXPECT_EQ(fresh.transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 0, 0))),
            Acad::eNotImplementedYet);
}

}  // namespace

namespace {

// Fixture with an edge, an arc and a hole band at list positions 0, 1 and 2. Markers count from 1,
// subentity indexes for edges from 0.
class KvSubentTest : public KvProtocolTest {
 protected:
  void SetUp() override {
    KvProtocolTest::SetUp();
    m.setVista(KvObject::Superior);
    m.AddVertex(KvVector(AcGePoint3d(0, 0, 0), AcGePoint3d(50, 0, 0), kKvVisibleEdge),
                KvObject::Superior);
    // Clockwise over the top: from (-10, 0) through (0, 10) to (10, 0).
    m.AddVertex(
        KvVector(AcGePoint3d(-10, 0, 0), AcGePoint3d(0, 10, 0), AcGePoint3d(10, 0, 0), kKvArc),
        KvObject::Superior);
    m.AddVertex(KvVector(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 10, 0), kKvHoleSide),
                KvObject::Superior);
  }
  KvFullRect m{100, 10};
};

TEST_F(KvSubentTest, MarkersAndPathsMapToListPositions) {
  // The start value -1 shows that the count is set to 0 even when marker 0 is refused.
  int n = -1;
  AcDbFullSubentPath* paths = nullptr;
  EXPECT_EQ(m.getSubentPathsAtGsMarker(AcDb::kEdgeSubentType, 0, AcGePoint3d::kOrigin,
                                       AcGeMatrix3d(), n, paths),
            Acad::eInvalidInput);
  EXPECT_EQ(n, 0);
  ASSERT_EQ(m.getSubentPathsAtGsMarker(AcDb::kEdgeSubentType, 1, AcGePoint3d::kOrigin,
                                       AcGeMatrix3d(), n, paths),
            Acad::eOk);
  ASSERT_EQ(n, 1);
  AcArray<Adesk::GsMarker> markers;
  // The way back must agree: marker 1 led to an edge path, and that path has to lead to marker 1
  // again.
  ASSERT_EQ(m.getGsMarkersAtSubentPath(paths[0], markers), Acad::eOk);
  ASSERT_EQ(markers.length(), 1);
  EXPECT_EQ(markers[0], 1);
  // The array of paths belongs to the caller and is released with delete[] before the pointer is
  // used for the next query.
  delete[] paths;
  ASSERT_EQ(m.getSubentPathsAtGsMarker(AcDb::kVertexSubentType, 2, AcGePoint3d::kOrigin,
                                       AcGeMatrix3d(), n, paths),
            Acad::eOk);
  ASSERT_EQ(n, 2);
  // Marker 2 stands for list position 1, and its two vertices get that position and the next one
  // as indexes.
  EXPECT_EQ(paths[0].subentId().index(), 1);
  EXPECT_EQ(paths[1].subentId().index(), 2);
  delete[] paths;
  EXPECT_EQ(m.getGsMarkersAtSubentPath(AcDbFullSubentPath(AcDb::kFaceSubentType, 0), markers),
            Acad::eInvalidSubentityType);
}

TEST_F(KvSubentTest, EdgeEntitiesFollowTheVector) {
  // The entity returned is a new one that the caller has to delete.
  AcDbEntity* line = m.subentPtr(AcDbFullSubentPath(AcDb::kEdgeSubentType, 0));
  ASSERT_NE(AcDbLine::cast(line), nullptr);
  delete line;
  AcDbArc* arc = AcDbArc::cast(m.subentPtr(AcDbFullSubentPath(AcDb::kEdgeSubentType, 1)));
  ASSERT_NE(arc, nullptr);
  // The upper half, where the mid point lies: from 0 to pi.
  EXPECT_NEAR(arc->startAngle(), 0, 1e-9);
  EXPECT_NEAR(arc->endAngle(), kTestPi, 1e-9);
  delete arc;
  // A vector that has no edge entity, an index past the list and a vertex path all answer with
  // null, so callers must test the result.
  EXPECT_EQ(m.subentPtr(AcDbFullSubentPath(AcDb::kEdgeSubentType, 2)), nullptr);  // a hole band
  EXPECT_EQ(m.subentPtr(AcDbFullSubentPath(AcDb::kEdgeSubentType, 3)), nullptr);  // past the list
  EXPECT_EQ(m.subentPtr(AcDbFullSubentPath(AcDb::kVertexSubentType, 0)), nullptr);
}

}  // namespace

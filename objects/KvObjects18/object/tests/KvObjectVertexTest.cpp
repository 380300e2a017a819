// Vertex lists of the views, the axis vectors and the placement of the two axes.
#include "tests/KvObjectTestSupport.h"

namespace {
// Exercises the per-view vector lists of a member and what is derived from the two axes in them:
// placement, length, visibility and the end test. Each test starts from its own KvTestRect, picks
// the current view with setVista or buildSide, fills the list and reads it back through calls that
// mostly leave the view out and so depend on that choice. Failed calls are checked twice, for
// their return value and for output or state left as it was.
KvVector edge(double x0, double y0, double x1, double y1) {
  return KvVector(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0), kKvVisibleEdge);
}
}  // namespace

TEST_F(KvObjectTest, ViewFiveStandsForTheCurrentViewExceptInUpdates) {
  KvTestRect m;
  m.setVista(KvObject::Superior);
  m.AddVertex(edge(0, 0, 1, 0), KvObject::VistaIndefinida);
  EXPECT_EQ(m.GetNumVertex(KvObject::Superior), 1);
  // Compares the list pointers, so both views must lead to the same list and not merely to equal
  // contents.
  EXPECT_EQ(m.list(KvObject::VistaIndefinida), m.list(KvObject::Superior));
  // Updates take the view literally: list 5 itself, empty here.
  EXPECT_EQ(m.UpdateVector(KvObject::VistaIndefinida, 0, edge(5, 5, 6, 6)), 0);
  EXPECT_EQ(m.UpdateVector(KvObject::Superior, 0, edge(5, 5, 6, 6)), 1);
  KvVector got;
  ASSERT_EQ(m.GetVector(0, got), 1);
  expectPoint(got.startPoint(), 5, 5);
  m.ClearVertexes();
  EXPECT_EQ(m.GetNumVertex(), 0);
  // 7 and -1 lie outside the view values: adding reports an error, while counting just answers 0.
  EXPECT_EQ(m.AddVertex(edge(0, 0, 1, 0), static_cast<KvObject::KvVistas>(7)), Acad::eInvalidInput);
  EXPECT_EQ(m.GetNumVertex(static_cast<KvObject::KvVistas>(-1)), 0);
}

TEST_F(KvObjectTest, GetVectorOutOfRangeLeavesTheVector) {
  KvTestRect m;
  m.AddVertex(edge(0, 0, 1, 0), KvObject::Secao);
  m.AddVertex(edge(1, 0, 1, 1), KvObject::Secao);
  m.setVista(KvObject::Secao);
  const KvVector marker = edge(9, 9, 9, 8);
  // Two vectors make 0 and 1 the valid indices, so 2 is the first one past the end.
  for (int i : {-1, 2, 100}) {
    KvVector v = marker;
    EXPECT_EQ(m.GetVector(KvObject::Secao, i, v), 0) << i;
    expectPoint(v.startPoint(), 9, 9);
  }
  KvVector v;
  EXPECT_EQ(m.GetVector(1, v), 1);
  expectPoint(v.endPoint(), 1, 1);
  EXPECT_EQ(m.UpdateVector(2, v), 0);
}

TEST_F(KvObjectTest, TheFirstAxisOfItsKindCounts) {
  KvTestRect m;
  m.setVista(KvObject::Direita);
  KvVector axisVector;
  EXPECT_EQ(m.GetVectorEixo(KvObject::Direita, axisVector), 0);
  EXPECT_EQ(m.hasEixo(), 0);
  // The sevens and eights are markers: a failed query must not write to its output points.
  AcGePoint3d s(7, 7, 7), e(8, 8, 8);
  EXPECT_EQ(m.GetPointsOfEixo(s, e), Acad::eNotApplicable);
  expectPoint(s, 7, 7, 7);
  EXPECT_EQ(m.UpdateVectorEixo(KvObject::Direita, axisVector), 0);

  m.AddVertex(edge(0, 0, 10, 0));
  m.AddVertex(KvVector(AcGePoint3d(0, 5, 0), AcGePoint3d(10, 5, 0), kKvAxisLine));
  m.AddVertex(KvVector(AcGePoint3d(0, 6, 0), AcGePoint3d(10, 6, 0), kKvAxisLine));
  m.AddVertex(KvVector(AcGePoint3d(0, 4, 0), AcGePoint3d(10, 4, 0), kKvBarAxis));
  EXPECT_EQ(m.hasEixo(), 1);
  ASSERT_EQ(m.GetPointsOfEixo(s, e), Acad::eOk);
  expectPoint(s, 0, 5);
  ASSERT_EQ(m.GetPointsOfEixoBarra(s, e), Acad::eOk);
  expectPoint(s, 0, 4);
  // Replaces only index 1, the first axis line; the second one at index 2 keeps y = 6, as the
  // reads below show.
  EXPECT_EQ(m.UpdateVectorEixo(KvObject::Direita,
                               KvVector(AcGePoint3d(1, 5, 0), AcGePoint3d(9, 5, 0), kKvAxisLine)),
            1);
  KvVector v;
  m.GetVector(1, v);
  expectPoint(v.startPoint(), 1, 5);
  m.GetVector(2, v);
  expectPoint(v.startPoint(), 0, 6);
  // The pointer form reaches into the list.
  KvVector* p = nullptr;
  // The last argument 1 asks for the bar axis, here at index 3, so hiding through p must show up
  // in that entry.
  ASSERT_EQ(m.getVectorEixo(KvObject::Direita, p, 1), Acad::eOk);
  p->setHidden(1);
  m.GetVector(3, v);
  EXPECT_EQ(v.hidden(), 1);
}

TEST_F(KvObjectTest, PositionThenSetPositionKeepsBothAxes) {
  // With 1 the placement is measured from the axis line, with 0 from the bar axis; both ways must
  // restore the same four points.
  for (int axisFirst : {0, 1}) {
    KvTestRect m;
    m.setVista(KvObject::Superior);
    m.AddVertex(KvVector(AcGePoint3d(10, 20, 0), AcGePoint3d(110, 120, 0), kKvAxisLine));
    m.AddVertex(KvVector(AcGePoint3d(15, 18, 0), AcGePoint3d(95, 98, 0), kKvBarAxis));
    KvObject::Position pos;
    ASSERT_EQ(m.position(pos, axisFirst), Acad::eOk);
    ASSERT_EQ(m.setPosition(pos, axisFirst), Acad::eOk);
    AcGePoint3d s, e;
    m.GetPointsOfEixo(s, e);
    expectPoint(s, 10, 20, 0, 1e-9);
    expectPoint(e, 110, 120, 0, 1e-9);
    m.GetPointsOfEixoBarra(s, e);
    expectPoint(s, 15, 18, 0, 1e-9);
    expectPoint(e, 95, 98, 0, 1e-9);
    double len = 0;
    m.Comprimento(len);
    // The member takes the length of the axis that did not lead: 80 * sqrt(2), about 113.14, for
    // the bar axis when the axis line leads, and 100 * sqrt(2), about 141.42, the other way round.
    EXPECT_NEAR(len, axisFirst ? std::sqrt(2.0) * 80 : std::sqrt(2.0) * 100, 1e-9);
  }
}

TEST_F(KvObjectTest, PositionMeasuresTheOtherAxisAlongAndAcross) {
  KvTestRect m;
  m.setVista(KvObject::Superior);
  m.AddVertex(KvVector(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), kKvAxisLine));
  m.AddVertex(KvVector(AcGePoint3d(10, -5, 0), AcGePoint3d(60, -5, 0), kKvBarAxis));
  KvObject::Position pos;
  ASSERT_EQ(m.position(pos, 1), Acad::eOk);
  expectPoint(pos.origin, 0, 0);
  EXPECT_DOUBLE_EQ(pos.length, 100);
  // For direction (1,0,0) the cross product with Z is (0,-1,0), so a bar axis at y = -5 lies at
  // +5.
  EXPECT_DOUBLE_EQ(pos.offset, 5);  // direction x Z points to -Y
  EXPECT_DOUBLE_EQ(pos.barStart, 10);
  EXPECT_DOUBLE_EQ(pos.barEnd, 60);
}

TEST_F(KvObjectTest, PlacementWithoutAxesChangesNothing) {
  KvTestRect m;
  m.setVista(KvObject::Superior);
  // Only the axis line is added; without a bar axis both calls must refuse, whichever axis leads.
  m.AddVertex(KvVector(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), kKvAxisLine));
  m.setComprimento(42);
  KvObject::Position pos;
  pos.length = 7;
  EXPECT_EQ(m.position(pos, 1), Acad::eNotApplicable);
  EXPECT_EQ(pos.length, 7.0);
  // A unit direction is supplied so that the missing bar axis is what stops setPosition.
  pos.direction = AcGeVector3d::kXAxis;
  EXPECT_EQ(m.setPosition(pos, 1), Acad::eNotApplicable);
  double len = 0;
  m.Comprimento(len);
  EXPECT_EQ(len, 42.0);
  AcGePoint3d s, e;
  m.GetPointsOfEixo(s, e);
  expectPoint(e, 100, 0);
}

TEST_F(KvObjectTest, AlteraComprimentoRefusesNonPositiveLengths) {
  KvTestRect m;
  m.buildSide(KvObject::Superior, AcGePoint3d::kOrigin, 0, 500);
  // NaN fails every ordered comparison, so a check written only as length <= 0 would let it
  // through.
  for (double bad : {0.0, -1.0, std::nan("")}) {
    EXPECT_EQ(m.AlteraComprimento(bad), Acad::eNotApplicable);
    double len = 0;
    m.Comprimento(len);
    EXPECT_EQ(len, 500.0);
  }
  // The end point is rebuilt from the start along the current angle: 300 at 90 degrees from the
  // origin gives (0,300), although the side was built along X.
  m.setAngleVista(kTestPi / 2);
  EXPECT_EQ(m.AlteraComprimento(300), Acad::eOk);
  expectPoint(m.endPoint(), 0, 300, 0, 1e-9);
}

TEST_F(KvObjectTest, HideAllAndShowAll) {
  KvTestRect m;
  EXPECT_EQ(m.isHideAll(), 1);  // an empty list counts as hidden
  m.buildSide(KvObject::Superior, AcGePoint3d::kOrigin, 0, 500);
  EXPECT_EQ(m.isHideAll(), 0);
  KvVector last;
  // The last of the six vectors from buildSide is the bar axis; hiding it alone is enough for
  // isHideAll to answer 1. The change is made on a local copy, so UpdateVector has to write it
  // back.
  m.GetVector(m.GetNumVertex() - 1, last);
  last.setHidden(1);
  m.UpdateVector(m.GetNumVertex() - 1, last);
  EXPECT_EQ(m.isHideAll(), 1);
  m.showAll();
  EXPECT_EQ(m.isHideAll(), 0);
  m.hideAll();
  KvVector v;
  // GetVector returns 0 past the end, which stops the loop.
  for (int i = 0; m.GetVector(i, v); ++i) EXPECT_EQ(v.hidden(), 1) << i;
}

TEST_F(KvObjectTest, AxisVisibility) {
  KvTestRect m;
  m.buildGeratriz();
  // Qtd() itself is the index of the last outline entry, the reference origin. Its bulge is turned
  // from 5000 to -5000 so that a later change of sign by hideEixo can be seen.
  m.geratriz().Troca(AcGeVector3d::kIdentity, -5000, m.geratriz().Qtd());
  m.setVista(KvObject::Superior);
  m.hideEixo();  // no axis vector: nothing changes, not even the origin's bulge
  EXPECT_EQ(m.geratriz().GetBulge(m.geratriz().Qtd()), -5000.0);
  EXPECT_EQ(m.isEixoVisible(), 0);

  m.buildSide(KvObject::Superior, AcGePoint3d::kOrigin, 0, 500);
  EXPECT_EQ(m.isEixoVisible(), 1);
  m.hideEixo();
  EXPECT_EQ(m.isEixoVisible(), 0);
  EXPECT_EQ(m.geratriz().GetBulge(m.geratriz().Qtd()), 5000.0);
  m.showEixo(1);
  EXPECT_EQ(m.isEixoVisible(), 1);
}

TEST_F(KvObjectTest, TestEixoFindsTheAxisEndOnAnEndEdge) {
  KvTestRect m(100, 10);
  m.buildSide(KvObject::Superior, AcGePoint3d::kOrigin, 0, 500);
  // The end edge runs from (500,-5) to (500,5) and the axis ends at (500,0), on that edge.
  // Argument 0 tests the end of the axis, 1 its start.
  EXPECT_EQ(m.testEixo(0), 1);
  // Pull the axis end 0.002 inside the outline: no edge passes there.
  KvVector axis;
  m.GetVectorEixo(KvObject::Superior, axis);
  axis.setEndPoint(AcGePoint3d(499.998, 0, 0));
  m.UpdateVectorEixo(KvObject::Superior, axis);
  EXPECT_EQ(m.testEixo(0), 0);
  // The start still sits on the start edge.
  EXPECT_EQ(m.testEixo(1), 1);
}

// The straight cut of a view outline.
#include "modifiers/KvCorteVista.h"

#include "ClipTestSupport.h"

namespace {

using V = KvObject;

// Holds a member 1000 long on the X axis, seen from above with its long edges at y = -5 and 5.
// SetUp builds it afresh for each test, so the cuts do not add up between tests.
class CorteVistaTest : public KvObjectTest {
 protected:
  KvTestRect m{100.0, 10.0};
  void SetUp() override {
    KvObjectTest::SetUp();
    m.buildSide(V::Superior, AcGePoint3d(0, 0, 0), 0.0, 1000.0);
  }
  const KvObjectArray<KvVector>& list() { return *m.list(V::Superior); }
  // Takes the points by value, so that tests can pass temporaries while CorteVista works on named
  // ones. A plane of -1 means that the cut belongs to no stored plane.
  Acad::ErrorStatus cut(AcGePoint3d p1, AcGePoint3d p2, AcGePoint3d side, int moveEnds = 0,
                        int plane = -1) {
    return CorteVista(m, p1, p2, side, V::Superior, 0, moveEnds, plane);
  }
};

TEST_F(CorteVistaTest, RectangleGetsOneClosingEdge) {
  ASSERT_EQ(cut(AcGePoint3d(800, -100, 0), AcGePoint3d(800, 100, 0), AcGePoint3d(900, 0, 0), 0, 3),
            Acad::eOk);
  // The side point (900, 0) marks the part that goes, so what lies beyond x = 800 is dropped. The
  // axis line still reaches 1000 because moveEnds is 0, while the bar axis is trimmed. The closing
  // edge is appended last, which is why the checks below read last().
  expectList(list(), {{kKvVisibleEdge, 0, -5, 800, -5},
                      {kKvVisibleEdge, 800, 5, 0, 5},
                      {kKvVisibleEdge, 0, 5, 0, -5},
                      {kKvAxisLine, 0, 0, 1000, 0},
                      {kKvBarAxis, 0, 0, 800, 0},
                      {kKvVisibleEdge, 800, -5, 800, 5}});
  const KvVector& closing = list().last();
  EXPECT_EQ(closing.tipo(), kKvOutlineEdge);
  EXPECT_EQ(closing.typeEx(), kKvFromCutPlane);
  // The plane number given to the cut comes back here and ties the closing edge to its plane.
  EXPECT_EQ(closing.IndexFur(), 3);
  picture(m, "cut_rectangle");
}

TEST_F(CorteVistaTest, OnlyOutlineEdgesAreJoinedInPairs) {
  m.ClearVertexes(V::Superior);
  // The cut crosses these at y = -10, -5, 5 and 10. They are joined as -10 to -5 and 5 to 10,
  // leaving the space between -5 and 5 open.
  for (double y : {-10.0, -5.0, 5.0, 10.0}) m.AddVertex(edge(0, y, 1000, y), V::Superior);
  // It is trimmed like the others but takes no part in the pairing; a fifth crossing at y = 0
  // would shift the pairs.
  m.AddVertex(edge(0, 0, 1000, 0, kKvVisibleEdge, kKvDefaultFlag), V::Superior);  // an edge line
  ASSERT_EQ(cut(AcGePoint3d(800, -100, 0), AcGePoint3d(800, 100, 0), AcGePoint3d(900, 0, 0)),
            Acad::eOk);
  expectList(list(), {{kKvVisibleEdge, 0, -10, 800, -10},
                      {kKvVisibleEdge, 0, -5, 800, -5},
                      {kKvVisibleEdge, 0, 5, 800, 5},
                      {kKvVisibleEdge, 0, 10, 800, 10},
                      {kKvVisibleEdge, 0, 0, 800, 0},
                      {kKvVisibleEdge, 800, -10, 800, -5},
                      {kKvVisibleEdge, 800, 5, 800, 10}});
  EXPECT_EQ(list().last().IndexFur(), -1);
  EXPECT_EQ(list().last().typeEx(), kKvNoModifier);
}

TEST_F(CorteVistaTest, HoleSymbolInTheRemovedPartGoesTheAxisStays) {
  KvVector gone(AcGePoint3d(900, 0, 0), 3.0), kept(AcGePoint3d(300, 0, 0), 3.0);
  // Built as circles from a centre and a radius, then turned into hole symbols by their type.
  gone.setType(kKvHoleFace);
  kept.setType(kKvHoleFace);
  m.AddVertex(gone, V::Superior);
  m.AddVertex(kept, V::Superior);
  ASSERT_EQ(cut(AcGePoint3d(800, -100, 0), AcGePoint3d(800, 100, 0), AcGePoint3d(900, 0, 0)),
            Acad::eOk);
  int holes = 0, axes = 0;
  for (int i = 0; i < list().length(); ++i) {
    if (list()[i].type() == kKvHoleFace) {
      ++holes;
      expectPoint(list()[i].midPoint(), 300, 0);
    }
    if (list()[i].type() == kKvAxisLine) {
      ++axes;
      expectPoint(list()[i].endPoint(), 1000, 0);  // not trimmed without moveEnds
    }
  }
  EXPECT_EQ(holes, 1);
  EXPECT_EQ(axes, 1);
}

TEST_F(CorteVistaTest, MoveEndsTrimsTheAxisAndMovesTheEnd) {
  ASSERT_EQ(cut(AcGePoint3d(800, -100, 0), AcGePoint3d(800, 100, 0), AcGePoint3d(900, 0, 0), 1),
            Acad::eOk);
  KvVector axis;
  ASSERT_EQ(m.GetVectorEixo(V::Superior, axis), 1);
  expectPoint(axis.endPoint(), 800, 0);
  expectPoint(m.endPoint(), 800, 0);
  expectPoint(m.startPoint(), 0, 0);
  double len = 0;
  // The length handed back through the argument has to equal the stored one exactly once the end
  // has moved.
  m.Comprimento(len);
  EXPECT_EQ(len, m.getComprimento());
}

TEST_F(CorteVistaTest, CutAlongXSortsByX) {
  ASSERT_EQ(cut(AcGePoint3d(-100, 2, 0), AcGePoint3d(1100, 2, 0), AcGePoint3d(500, 4, 0)),
            Acad::eOk);
  // The line y = 2 meets the end edges at x = 0 and x = 1000, and the closing edge runs from the
  // smaller x to the larger.
  const KvVector& closing = list().last();
  expectPoint(closing.startPoint(), 0, 2);
  expectPoint(closing.endPoint(), 1000, 2);
}

TEST_F(CorteVistaTest, SectionViewAndMissedCut) {
  KvTestRect section;
  section.setVista(V::Secao);
  AcGePoint3d a(0, -100, 0), b(0, 100, 0), s(10, 0, 0);
  // A section view is refused outright, before any question of where the line passes.
  EXPECT_EQ(CorteVista(section, a, b, s, V::Secao, 0, 0, -1), Acad::eNotApplicable);
  // Beyond the far end with the member on the cut side: the first pass empties the outline
  // and the missed cut keeps that.
  EXPECT_EQ(cut(AcGePoint3d(2000, -100, 0), AcGePoint3d(2000, 100, 0), AcGePoint3d(0, 0, 0)),
            Acad::eNotApplicable);
  for (int i = 0; i < list().length(); ++i)
    EXPECT_TRUE(list()[i].type() == kKvAxisLine || list()[i].type() == kKvBarAxis) << i;
}

TEST_F(CorteVistaTest, EdgeCutTrimsAndAddsTheSegment) {
  AcGePoint3d p(800, -5, 0), q(800, 5, 0), side(900, 0, 0);
  EXPECT_EQ(CorteArestaVista(m, p, q, side, V::Superior, 0, 0), Acad::eOk);
  // Here the cut is only the segment between p and q. The end edge at x = 1000 is not crossed, so
  // it stays; uncrossed vectors keep their order at the front, trimmed ones follow and the new
  // segment comes last.
  expectList(list(), {{kKvVisibleEdge, 1000, -5, 1000, 5},
                      {kKvVisibleEdge, 0, 5, 0, -5},
                      {kKvAxisLine, 0, 0, 1000, 0},
                      {kKvVisibleEdge, 0, -5, 800, -5},
                      {kKvVisibleEdge, 800, 5, 0, 5},
                      {kKvBarAxis, 0, 0, 800, 0},
                      {kKvVisibleEdge, 800, -5, 800, 5}});
}

}  // namespace

namespace {

// Records where the member ends when the limits are saved and when they are set again.
struct EndRecorder : KvCutLimitKeeper {
  // Filled in call order: save adds the first entry and restore the second.
  std::vector<AcGePoint3d> seen;
  void save(const KvObject& obj) override { seen.push_back(obj.endPoint()); }
  void restore(KvObject& obj) override { seen.push_back(obj.endPoint()); }
};

TEST_F(CorteVistaTest, LimitsAreSavedBeforeTheCutAndSetAgainAfterIt) {
  EndRecorder keeper;
  AcGePoint3d a(800, -100, 0), b(800, 100, 0), s(900, 0, 0);
  ASSERT_EQ(CorteVista(m, a, b, s, V::Superior, 0, 1, -1, &keeper), Acad::eOk);
  ASSERT_EQ(keeper.seen.size(), 2u);
  // With moveEnds set, the end is still at 1000 when the limits are saved and already at 800 when
  // they are restored. Swapping either call with the cut would show the wrong end here.
  expectPoint(keeper.seen[0], 1000, 0);
  expectPoint(keeper.seen[1], 800, 0);
  KvTestRect section;
  section.setVista(V::Secao);
  EndRecorder untouched;
  EXPECT_EQ(CorteVista(section, a, b, s, V::Secao, 0, 1, -1, &untouched), Acad::eNotApplicable);
  // The refusal comes before the keeper is used, so neither save nor restore runs.
  EXPECT_TRUE(untouched.seen.empty());
}

}  // namespace

// The polyline clipping engine on plain lists, and clipping a member's current side view.
#include "modifiers/KvClipping.h"

#include "ClipTestSupport.h"

namespace {

using V = KvObject;

// Three pieces along y = 0 and one lying on the rectangle's left side.
KvObjectArray<KvVector> sampleList() {
  KvObjectArray<KvVector> l;
  l.append(edge(0, 0, 30, 0));
  l.append(edge(10, -5, 10, 5));  // on the polyline
  const AcGePoint3d c(15, 2, 0);
  KvVector hole(c, c, c, kKvHoleFace);
  l.append(hole);
  return l;
}

const AcArray<AcGePoint2d> kRect = pts({{10, -5}, {20, -5}, {20, 5}, {10, 5}, {10, -5}});

TEST(KvClipping, EdgeOnThePolylineByModeAndOnOutline) {
  struct Case {
    const char* name;
    int onOutline;
    V::RecorteOutLinesOpts mode;
    std::vector<Piece> want;
  };
  const Case cases[] = {
      {"removed",
       0,
       V::RecorteRemove,
       {{kKvVisibleEdge, 0, 0, 10, 0}, {kKvVisibleEdge, 20, 0, 30, 0}}},
      {"kept with onOutline",
       1,
       V::RecorteRemove,
       {{kKvVisibleEdge, 0, 0, 10, 0},
        {kKvVisibleEdge, 20, 0, 30, 0},
        {kKvVisibleEdge, 10, -5, 10, 5}}},
      {"hidden",
       0,
       V::RecorteOculta,
       {{kKvVisibleEdge, 0, 0, 10, 0},
        {kKvVisibleEdge, 10, 0, 20, 0, 1},
        {kKvVisibleEdge, 20, 0, 30, 0},
        {kKvVisibleEdge, 10, -5, 10, 5, 1},
        {kKvHoleFace, 15, 2, 15, 2, 1}}},
      {"hidden lines",
       0,
       V::RecorteTracejada,
       {{kKvVisibleEdge, 0, 0, 10, 0},
        {kKvHiddenEdge, 10, 0, 20, 0},
        {kKvVisibleEdge, 20, 0, 30, 0},
        {kKvHiddenEdge, 10, -5, 10, 5},
        {kKvHoleFace, 15, 2, 15, 2, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KvObjectArray<KvVector> l = sampleList();
    RecorteKvVectorArray(l, kRect, zeros(5), AcGePoint2d(15, 0), c.onOutline, c.mode);
    expectList(l, c.want);
  }
}

TEST(KvClipping, ModeTwoTurnsArcsIntoHiddenArcs) {
  KvObjectArray<KvVector> l;
  l.append(KvVector(AcGePoint3d(12, 0, 0), AcGePoint3d(15, 3, 0), AcGePoint3d(18, 0, 0), kKvArc));
  RecorteKvVectorArray(l, kRect, zeros(5), AcGePoint2d(15, 0), 0, V::RecorteTracejada);
  expectList(l, {{kKvHiddenArc, 12, 0, 18, 0}});
}

TEST(KvClipping, SplitArcPiecesKeepHiddenMarkAndAreNotDoubled) {
  // A hidden half circle about (15, 0) of radius 10, crossing the rectangle's sides x = 10
  // and x = 20; the list already joins the two crossings on the left.
  const double y = std::sqrt(100.0 - 25.0);
  KvObjectArray<KvVector> l;
  KvVector arc(AcGePoint3d(25, 0, 0), AcGePoint3d(15, 10, 0), AcGePoint3d(5, 0, 0), kKvArc);
  arc.setHidden(1);
  l.append(arc);
  l.append(edge(20, y, 10, y));
  const AcArray<AcGePoint2d> tall = pts({{10, -20}, {20, -20}, {20, 20}, {10, 20}, {10, -20}});
  RecorteKvVectorArray(l, tall, zeros(5), AcGePoint2d(15, 0), 0, V::RecorteOculta);
  ASSERT_EQ(l.length(), 3);
  // The middle piece joins what the edge joins, so only the outer pieces were inserted.
  EXPECT_EQ(l[0].type(), kKvArc);
  expectPoint(l[0].startPoint(), 25, 0);
  expectPoint(l[0].endPoint(), 20, y);
  EXPECT_EQ(l[0].hidden(), 1);
  EXPECT_EQ(l[1].type(), kKvArc);
  expectPoint(l[1].startPoint(), 10, y);
  expectPoint(l[1].endPoint(), 5, 0);
  EXPECT_EQ(l[1].hidden(), 1);
  // The pieces lie on the circle.
  for (int i = 0; i < 2; ++i)
    EXPECT_NEAR(l[i].midPoint().distanceTo(AcGePoint3d(15, 0, 0)), 10, 1e-9);
  EXPECT_EQ(l[2].hidden(), 1);  // the edge inside, hidden
}

TEST(KvClipping, ShortBulgeListsReadAsStraight) {
  // A closed polyline passed with its first point repeated and one bulge fewer.
  KvObjectArray<KvVector> full = sampleList(), shorter = sampleList();
  RecorteKvVectorArray(full, kRect, zeros(5), AcGePoint2d(15, 0), 0, V::RecorteRemove);
  RecorteKvVectorArray(shorter, kRect, zeros(4), AcGePoint2d(15, 0), 0, V::RecorteRemove);
  AcArray<double> none;
  KvObjectArray<KvVector> bare = sampleList();
  RecorteKvVectorArray(bare, kRect, none, AcGePoint2d(15, 0), 0, V::RecorteRemove);
  ASSERT_EQ(shorter.length(), full.length());
  ASSERT_EQ(bare.length(), full.length());
  for (int i = 0; i < full.length(); ++i) {
    EXPECT_EQ(shorter[i].startPoint(), full[i].startPoint());
    EXPECT_EQ(bare[i].endPoint(), full[i].endPoint());
  }
}

class RecorteVisualTest : public KvObjectTest {
 protected:
  // A 1000 long, 10 deep bar along +X in view 1.
  KvTestRect m{100.0, 10.0};
  void SetUp() override {
    KvObjectTest::SetUp();
    m.buildSide(V::Superior, AcGePoint3d(0, 0, 0), 0.0, 1000.0);
  }
  const KvObjectArray<KvVector>& list() { return *m.list(V::Superior); }
};

TEST_F(RecorteVisualTest, NotchAddsThePolylinePiecesInsideTheMember) {
  const AcArray<AcGePoint2d> notch = pts({{400, 0}, {600, 0}, {600, 10}, {400, 10}, {400, 0}});
  AcGePoint2d ref(500, 2);
  AcArray<void*> added;
  ASSERT_EQ(RecorteVisual(m, notch, zeros(4), ref, 0, &added), Acad::eOk);
  expectList(list(), {{kKvVisibleEdge, 400, 0, 600, 0},
                      {kKvVisibleEdge, 600, 0, 600, 5},
                      {kKvVisibleEdge, 400, 5, 400, 0},
                      {kKvVisibleEdge, 0, -5, 1000, -5},
                      {kKvVisibleEdge, 1000, -5, 1000, 5},
                      {kKvVisibleEdge, 1000, 5, 600, 5},
                      {kKvVisibleEdge, 400, 5, 0, 5},
                      {kKvVisibleEdge, 0, 5, 0, -5},
                      {kKvAxisLine, 0, 0, 1000, 0},
                      {kKvBarAxis, 0, 0, 1000, 0}});
  ASSERT_EQ(added.length(), 3);
  EXPECT_EQ(added[0], &list()[0]);
  EXPECT_EQ(added[2], &list()[2]);
  EXPECT_EQ(list()[0].tipo(), kKvOutlineEdge);
  picture(m, "notch");
}

TEST_F(RecorteVisualTest, OpenUIsCarriedAcrossTheMember) {
  // Legs drawn short of the far edge: the whole slice between them goes all the same.
  const AcArray<AcGePoint2d> u = pts({{400, 2}, {400, 8}, {600, 8}, {600, 2}});
  AcGePoint2d ref(500, 6);
  ASSERT_EQ(RecorteVisual(m, u, zeros(4), ref, 0, nullptr), Acad::eOk);
  expectList(list(), {{kKvVisibleEdge, 400, -5, 400, 5},
                      {kKvVisibleEdge, 600, 5, 600, -5},
                      {kKvVisibleEdge, 0, -5, 400, -5},
                      {kKvVisibleEdge, 600, -5, 1000, -5},
                      {kKvVisibleEdge, 1000, -5, 1000, 5},
                      {kKvVisibleEdge, 1000, 5, 600, 5},
                      {kKvVisibleEdge, 400, 5, 0, 5},
                      {kKvVisibleEdge, 0, 5, 0, -5},
                      {kKvAxisLine, 0, 0, 1000, 0},
                      {kKvBarAxis, 0, 0, 1000, 0}});
  picture(m, "open_u");
}

TEST_F(RecorteVisualTest, RefusalsLeaveTheOutline) {
  const KvObjectArray<KvVector> before = list();
  const AcArray<AcGePoint2d> notch = pts({{400, 0}, {600, 0}, {600, 10}, {400, 10}, {400, 0}});
  AcGePoint2d onIt(500, 0);
  EXPECT_EQ(RecorteVisual(m, notch, zeros(5), onIt, 0, nullptr), Acad::eNotApplicable);
  KvTestRect section;
  section.setVista(V::Secao);
  AcGePoint2d ref(500, 2);
  EXPECT_EQ(RecorteVisual(section, notch, zeros(5), ref, 0, nullptr), Acad::eNotApplicable);
  ASSERT_EQ(list().length(), before.length());
  for (int i = 0; i < before.length(); ++i)
    EXPECT_EQ(list()[i].startPoint(), before[i].startPoint());
}

TEST_F(RecorteVisualTest, HideModeMarksAndAddsNothing) {
  const AcArray<AcGePoint2d> notch =
      pts({{400, -10}, {600, -10}, {600, 10}, {400, 10}, {400, -10}});
  AcGePoint2d ref(500, 0);
  ASSERT_EQ(RecHideVisual(m, notch, zeros(5), ref), Acad::eOk);
  int hidden = 0;
  for (int i = 0; i < list().length(); ++i) hidden += list()[i].hidden();
  EXPECT_EQ(list().length(), 10);  // both long edges split in three
  EXPECT_EQ(hidden, 2);
}

TEST_F(RecorteVisualTest, ContourWithoutAnOutsidePointGivesNoPieces) {
  // A degenerate loop of cut edges (there and back) has no outside point: it yields nothing,
  // while the outline itself still gives the notch its pieces.
  m.AddVertex(edge(100, -2, 200, -2), V::Superior);
  m.AddVertex(edge(200, -2, 100, -2), V::Superior);
  const AcArray<AcGePoint2d> notch = pts({{400, 0}, {600, 0}, {600, 10}, {400, 10}, {400, 0}});
  AcGePoint2d ref(500, 2);
  AcArray<void*> added;
  ASSERT_EQ(RecorteVisual(m, notch, zeros(5), ref, 0, &added), Acad::eOk);
  EXPECT_EQ(added.length(), 3);
}

TEST_F(RecorteVisualTest, ArcCopeLeadsInAlongItsTangentsAndAddsArcPieces) {
  // A half circle dipping through the member, drawn from above it: straight lead-ins are
  // added along the end tangents, and the arc's pieces inside the member become new edges.
  const AcArray<AcGePoint2d> cope = pts({{400, 10}, {600, 10}});
  AcArray<double> bulge;
  bulge.append(1.0);
  AcGePoint2d ref(500, 0);
  AcArray<void*> added;
  ASSERT_EQ(RecorteVisual(m, cope, bulge, ref, 0, &added), Acad::eOk);
  const double top = std::sqrt(100.0 * 100.0 - 25.0), bottom = std::sqrt(100.0 * 100.0 - 225.0);
  expectList(list(), {{kKvArc, 500 - top, 5, 500 - bottom, -5},
                      {kKvArc, 500 + bottom, -5, 500 + top, 5},
                      {kKvVisibleEdge, 0, -5, 500 - bottom, -5},
                      {kKvVisibleEdge, 500 + bottom, -5, 1000, -5},
                      {kKvVisibleEdge, 1000, -5, 1000, 5},
                      {kKvVisibleEdge, 1000, 5, 500 + top, 5},
                      {kKvVisibleEdge, 500 - top, 5, 0, 5},
                      {kKvVisibleEdge, 0, 5, 0, -5},
                      {kKvAxisLine, 0, 0, 1000, 0},
                      {kKvBarAxis, 0, 0, 1000, 0}});
  EXPECT_EQ(added.length(), 2);
  for (int i = 0; i < 2; ++i)
    EXPECT_NEAR(list()[i].midPoint().distanceTo(AcGePoint3d(500, 10, 0)), 100.0, 1e-9);
  EXPECT_LT(list()[0].midPoint().x, 402.0);
  picture(m, "arc_cope");
}

}  // namespace

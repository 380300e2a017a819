// Closed loops of cut edges and the points outside and inside their outlines.
#include "modifiers/KvContours.h"

#include "ClipTestSupport.h"

// Checks the path from loose edges to usable outlines. Contornos chains flagged edges into closed
// loops, pontosDeCortePorContorno turns a loop into points with one bulge each, and
// pointInsideBorders and pointOutsideBorders pick a point on either side of such an outline. The
// loops come back as untyped pointers, so the tests cast them to KvObjectArray<KvVector> before
// reading and hand the array to FreeContornos when done.
ACRX_DXF_DEFINE_MEMBERS(KvTestRect, KvObject, 29, 9, 3071, KV_TEST_RECT, KvClippingTests)

namespace {

struct ContourCase {
  const char* name;
  std::vector<KvVector> edges;
  // A found or not found answer rather than a count: the two triangles give two loops and still
  // expect 1.
  int result;
  std::vector<int> sizes;  // vectors of each contour, in order
};

TEST(KvContours, LoopsOfCutEdges) {
  // Carries kKvDefaultFlag, unlike the edges of the other cases, which leave the flag to the
  // helper.
  const KvVector plain = edge(0, 0, 10, 0, kKvVisibleEdge, kKvDefaultFlag);
  const ContourCase cases[] = {
      {"square in mixed order, one reversed",
       {edge(10, 10, 0, 10), edge(0, 0, 10, 0), edge(0, 10, 0, 0), edge(10, 10, 10, 0)},
       1,
       {4}},
      {"open U", {edge(0, 10, 0, 0), edge(0, 0, 10, 0), edge(10, 0, 10, 10)}, 0, {}},
      {"two triangles",
       {edge(20, 0, 30, 0), edge(0, 0, 5, 5), edge(30, 0, 25, 5), edge(5, 5, 10, 0),
        edge(25, 5, 20, 0), edge(10, 0, 0, 0)},
       1,
       {3, 3}},
      {"no cut edges", {plain, plain}, 0, {}},
  };
  for (const ContourCase& c : cases) {
    KvObjectArray<KvVector> list;
    for (const KvVector& v : c.edges) list.append(v);
    AcArray<void*> out;
    EXPECT_EQ(Contornos(list, out), c.result) << c.name;
    // Stops here on a wrong count, since the loop below uses i to index c.sizes as well.
    ASSERT_EQ(out.length(), static_cast<int>(c.sizes.size())) << c.name;
    for (int i = 0; i < out.length(); ++i)
      EXPECT_EQ(static_cast<KvObjectArray<KvVector>*>(out[i])->length(), c.sizes[i]) << c.name;
    FreeContornos(out);
  }
}

TEST(KvContours, MixedSquareChainsEndToEndWithTheReversedEdgeTurned) {
  KvObjectArray<KvVector> list;
  for (const KvVector& v :
       {edge(10, 10, 0, 10), edge(0, 0, 10, 0), edge(0, 10, 0, 0), edge(10, 10, 10, 0)})
    list.append(v);
  AcArray<void*> out;
  ASSERT_EQ(Contornos(list, out), 1);
  const auto& c = *static_cast<KvObjectArray<KvVector>*>(out[0]);
  // The chain starts with the first edge given and each next edge begins where the last one ended.
  // The edge given as (10,10)-(10,0) therefore comes out last, turned to (10,0)-(10,10).
  expectList(c, {{kKvVisibleEdge, 10, 10, 0, 10},
                 {kKvVisibleEdge, 0, 10, 0, 0},
                 {kKvVisibleEdge, 0, 0, 10, 0},
                 {kKvVisibleEdge, 10, 0, 10, 10}});
  AcArray<AcGePoint2d> p;
  AcArray<double> b;
  pontosDeCortePorContorno(c, p, b);
  // Four edges give five points, because the first point is repeated to close the outline.
  ASSERT_EQ(p.length(), 5);
  ASSERT_EQ(b.length(), 5);
  EXPECT_EQ(p[0], p[4]);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(b[i], 0.0);
  FreeContornos(out);
}

TEST(KvContours, ArcBulgeCarriesItsTurningSense) {
  KvObjectArray<KvVector> loop;
  // A half disc: a counter-clockwise half circle then the diameter back.
  loop.append(
      KvVector(AcGePoint3d(10, 0, 0), AcGePoint3d(0, 10, 0), AcGePoint3d(-10, 0, 0), kKvArc));
  loop.append(edge(-10, 0, 10, 0));
  AcArray<AcGePoint2d> p;
  AcArray<double> b;
  pontosDeCortePorContorno(loop, p, b);
  ASSERT_EQ(b.length(), 3);
  // A bulge is the tangent of a quarter of the arc's angle: a half circle gives tan 45° = 1,
  // positive when counter-clockwise.
  EXPECT_NEAR(b[0], 1.0, 1e-12);
  KvObjectArray<KvVector> cw;
  // The same half circle run from the other end, so clockwise.
  cw.append(KvVector(AcGePoint3d(-10, 0, 0), AcGePoint3d(0, 10, 0), AcGePoint3d(10, 0, 0), kKvArc));
  AcArray<AcGePoint2d> p2;
  AcArray<double> b2;
  pontosDeCortePorContorno(cw, p2, b2);
  EXPECT_NEAR(b2[0], -1.0, 1e-12);
}

TEST(KvContours, BorderPointsOfTheSquare) {
  const AcArray<AcGePoint2d> sq = pts({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  AcGePoint2d in(-1, -1), out(-1, -1);
  EXPECT_EQ(pointInsideBorders(sq, zeros(5), in), 1);
  EXPECT_NEAR(in.x, 7.5, 1e-9);
  EXPECT_NEAR(in.y, 2.5, 1e-9);
  EXPECT_EQ(pointOutsideBorders(sq, zeros(5), out), 1);
  // One unit from (10, 5), the middle of the right side, along the diagonal: 0.5 + 0.5 = 1.
  EXPECT_NEAR(out.x, 10 + std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(out.y, 5 + std::sqrt(0.5), 1e-9);
  // Bulges for all but the repeated first point read the same.
  AcGePoint2d shortIn;
  EXPECT_EQ(pointInsideBorders(sq, zeros(4), shortIn), 1);
  EXPECT_EQ(shortIn, in);
}

TEST(KvContours, NoBorderPointFoundAnswersZeroAndLeavesTheResult) {
  // Back and forth along one segment, and a lone edge: no line crosses twice.
  const AcArray<AcGePoint2d> cases[] = {pts({{0, 0}, {10, 0}, {0, 0}}), pts({{0, 0}, {10, 0}})};
  for (const AcArray<AcGePoint2d>& p : cases) {
    // Arbitrary start values, so that a write to the result on failure would show.
    AcGePoint2d r(42, 43);
    EXPECT_EQ(pointOutsideBorders(p, zeros(p.length()), r), 0);
    EXPECT_EQ(pointInsideBorders(p, zeros(p.length()), r), 0);
    EXPECT_EQ(r, AcGePoint2d(42, 43));
  }
}

}  // namespace

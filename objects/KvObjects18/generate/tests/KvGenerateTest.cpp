/*
 * Checks how arcs in an outline are read and how a section outline is built from a centre line and
 * a thickness. Outlines are node lists in which the bulge belongs to the segment leaving its node,
 * values from 6000 mark the end of a part, and 5000 marks the reference origin that closes the
 * list. The arc tests query single nodes of small outlines; the section tests run gera_Secao and
 * compare the resulting nodes in order through expectNodes.
 */
#include <array>
#include <cmath>

#include "GenerateTestSupport.h"

// Defines the runtime class members of KvTestRect, the base of GenMember. It must stand in one
// source file of the test program only, as a second one would define the same members twice.
ACRX_DXF_DEFINE_MEMBERS(KvTestRect, KvObject, 29, 9, 3071, KV_TEST_RECT, KvGenerateTests)

namespace {

// Bulges are stored as 127 times the tangent of a quarter of the arc's angle. A quarter circle
// gives 127 * tan(22.5 degrees), about 52.6, and a half circle gives 127 itself.
const double kQuarter = 127.0 * std::tan(kTestPi / 8.0);
using Nodes = std::vector<std::pair<AcGeVector3d, double>>;

AcGeVector3d v3(double x, double y) { return AcGeVector3d(x, y, 0); }

// ---- arcs of the outline --------------------------------------------------------------

TEST_F(GenerateTest, SilhouettePointOfAnArc) {
  // s is the coordinate of the 45 degree points on the circle, about 7.07. The arc between them
  // over the top reaches neither side of the circle, and its end tangents meet at (0, 2 * s),
  // about (0, 14.14).
  const double r = 10.0, s = r / std::sqrt(2.0);
  struct Case {
    AcGeVector3d p1, p2;
    double bulge;
    int mode;
    AcGeVector3d want;
  };
  const Case cases[] = {
      {v3(10, 0), v3(0, 10), kQuarter, 1, v3(10, 0)},      // the arc holds C + (R, 0)
      {v3(0, 10), v3(-10, 0), kQuarter, 1, v3(-10, 0)},    // only C - (R, 0)
      {v3(s, s), v3(-s, s), kQuarter, 0, v3(0, 2 * s)},    // neither: the tangents meet
      {v3(3, 4), v3(8, 4), 0.0, 1, v3(3, 4)},              // straight: the vertex itself
      {v3(3, 4), v3(8, 4), 0.0, 0, AcGeVector3d::kZAxis},  // straight: no point
  };
  for (const Case& c : cases) {
    // Node 0 carries the bulge under test and node 1 merely ends the segment. The Z axis vector
    // stands for no point, and administra_vetores skips that same value.
    KvGeratriz g = outlineOf({{c.p1, c.bulge}, {c.p2, 0}, {v3(0, 0), 5000}});
    AcGeVector3d out;
    KvObject::Aresta_Arco(g, 0, out, c.mode);
    EXPECT_NEAR(out.x, c.want.x, 1e-6) << c.p1.x << " " << c.mode;
    EXPECT_NEAR(out.y, c.want.y, 1e-6) << c.p1.x << " " << c.mode;
    EXPECT_NEAR(out.z, c.want.z, 1e-6) << c.p1.x << " " << c.mode;
  }
}

TEST_F(GenerateTest, NodeTouchesAnArcInsideItsPart) {
  GenMember m;
  // A closed outline whose closing side (node 3 to node 4) is an arc.
  m.setOutline({{v3(0, 0), 0},
                {v3(10, 0), 0},
                {v3(10, 10), 0},
                {v3(0, 10), 40},
                {v3(0, 0), 0},
                {v3(0, 0), 5000}});
  KvGeratriz& g = m.geratriz();
  EXPECT_EQ(m.VertexBulge(g, 0, 0), 1);  // the segment before node 0 wraps to the arc
  EXPECT_EQ(m.VertexBulge(g, 0, 1), 0);
  // Node 3 starts the arc and node 4 ends it, so both are reported as touching it.
  EXPECT_EQ(m.VertexBulge(g, 3, 1), 1);
  EXPECT_EQ(m.VertexBulge(g, 4, 1), 1);
  EXPECT_EQ(m.VertexBulge(g, 1, 0), 0);
  // With 2 as the last argument the answer is 0 even for node 3, where the arc starts.
  EXPECT_EQ(m.VertexBulge(g, 3, 2), 0);
}

TEST_F(GenerateTest, ArcReachingBeyondItsNeighbours) {
  GenMember m;
  // A "D": the right side is a half circle through (15, 5).
  KvGeratriz d = outlineOf({{v3(0, 0), 0},
                            {v3(10, 0), 127},
                            {v3(10, 10), 0},
                            {v3(0, 10), 0},
                            {v3(0, 0), 0},
                            {v3(0, 0), 5000}});
  int flag = 0;
  double x = -1;
  // The chord from (10, 0) to (10, 10) is the diameter, so the centre is (10, 5) and the radius 5.
  // The arc reaches X 15, beyond the 10 of its end nodes, and the flag is set.
  EXPECT_NEAR(m.Arco_Xtreme(d, 1, flag, x), 15.0, 1e-6);
  EXPECT_EQ(flag, 1);
  // A shallow arc over the top stays within its neighbours' X: nothing changes.
  KvGeratriz top = outlineOf({{v3(0, 0), 0},
                              {v3(10, 0), 0},
                              {v3(10, 10), 20},
                              {v3(0, 10), 0},
                              {v3(0, 0), 0},
                              {v3(0, 0), 5000}});
  // The flag and x get values the call would not produce, so that it can be seen to return the
  // incoming x and leave the flag alone.
  flag = 7;
  x = -1;
  EXPECT_EQ(m.Arco_Xtreme(top, 2, flag, x), -1);
  EXPECT_EQ(flag, 7);
}

// ---- section outline from a centre line -------------------------------------------------

void expectNodes(const KvGeratriz& g, const std::vector<std::array<double, 3>>& want) {
  // Qtd() does not count the reference origin, while the wanted list has it as its last row. The
  // assertion leaves this helper on a mismatch, so the loop does not read past the shorter list.
  ASSERT_EQ(g.Qtd() + 1, static_cast<int>(want.size()));
  for (size_t i = 0; i < want.size(); ++i) {
    const Adesk::UInt16 p = static_cast<Adesk::UInt16>(i);
    EXPECT_NEAR(g.GetVertex(p).x, want[i][0], 1e-9) << "node " << i;
    EXPECT_NEAR(g.GetVertex(p).y, want[i][1], 1e-9) << "node " << i;
    EXPECT_NEAR(g.GetBulge(p), want[i][2], 1e-9) << "node " << i;
  }
}

TEST_F(GenerateTest, LCentreLineGivesNineNodesAndTheOrigin) {
  GenMember m;
  KvGeratriz c = outlineOf(
      {{v3(0, 50), 0}, {v3(0, 10), kQuarter}, {v3(10, 0), 0}, {v3(50, 0), 0}, {v3(0, 0), 5000}});
  KvGeratriz out;
  // Half the thickness, 1, is added on each side. The left side is followed to the end, then the
  // right side back to the start, so the bend returns with its bulge negated; its angle, and so
  // the size of the bulge, is the same at both radii. The result is also stored in the member's
  // own outline.
  EXPECT_EQ(m.gera_Secao(c, out, 2.0), Acad::eOk);
  const double b = kQuarter;
  expectNodes(out, {{1, 50, 0},
                    {1, 10, b},
                    {10, 1, 0},
                    {50, 1, 0},
                    {50, -1, 0},
                    {10, -1, -b},
                    {-1, 10, 0},
                    {-1, 50, 0},
                    {1, 50, 0},
                    {0, 0, 5000}});
  expectNodes(m.geratriz(), {{1, 50, 0},
                             {1, 10, b},
                             {10, 1, 0},
                             {50, 1, 0},
                             {50, -1, 0},
                             {10, -1, -b},
                             {-1, 10, 0},
                             {-1, 50, 0},
                             {1, 50, 0},
                             {0, 0, 5000}});
}

TEST_F(GenerateTest, ClosedCentreLineGivesTwoLoops) {
  GenMember m;
  KvGeratriz c = outlineOf({{v3(0, 0), 0},
                            {v3(10, 0), 0},
                            {v3(10, 10), 0},
                            {v3(0, 10), 0},
                            {v3(0, 0), 0},
                            {v3(0, 0), 5000}});
  KvGeratriz out;
  m.gera_Secao(c, out, 2.0);
  // Two closed loops of five nodes, the last repeating the first. Node 4 holds the marker that
  // ends the first loop, and node 10 is the reference origin.
  ASSERT_EQ(out.Qtd(), 10);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(out.GetBulge(static_cast<Adesk::UInt16>(i)), i == 4 ? 6000.0 : 0.0) << i;
  EXPECT_EQ(out.GetBulge(10), 5000.0);
}

TEST_F(GenerateTest, MarkerGivesTheNextPartItsOwnThickness) {
  GenMember m;
  KvGeratriz c = outlineOf(
      {{v3(0, 0), 0}, {v3(100, 0), 6008}, {v3(50, 10), 0}, {v3(50, 60), 0}, {v3(0, 0), 5000}});
  KvGeratriz out;
  m.gera_Secao(c, out, 2.0);
  // The first part uses the thickness passed in, so it lies at Y 1 and -1. The marker 6008 carries
  // 8 for the next part, whose faces lie 4 to each side of X 50, at 46 and 54. The marker itself
  // moves to the node that closes the first part.
  expectNodes(out, {{0, 1, 0},
                    {100, 1, 0},
                    {100, -1, 0},
                    {0, -1, 0},
                    {0, 1, 6008},
                    {46, 10, 0},
                    {46, 60, 0},
                    {54, 60, 0},
                    {54, 10, 0},
                    {46, 10, 0},
                    {0, 0, 5000}});
}

TEST_F(GenerateTest, CentreLineStartingWithAnArc) {
  GenMember m;
  // A half circle of radius 10 over the top, then a leg down.
  KvGeratriz c =
      outlineOf({{v3(10, 0), 127}, {v3(-10, 0), 0}, {v3(-10, -20), 0}, {v3(0, 0), 5000}});
  KvGeratriz out;
  m.gera_Secao(c, out, 2.0);
  // The arc runs anticlockwise about (0, 0), so its left side is the inner one: radius 9 on the
  // way out and 11 on the way back.
  expectNodes(out, {{9, 0, 127},
                    {-9, 0, 0},
                    {-9, -20, 0},
                    {-11, -20, 0},
                    {-11, 0, -127},
                    {11, 0, 0},
                    {9, 0, 0},
                    {0, 0, 5000}});
}

TEST_F(GenerateTest, CentreLineWithoutNodesIsRefused) {
  GenMember m;
  m.buildGeratriz();
  KvGeratriz empty, out;
  EXPECT_EQ(m.gera_Secao(empty, out, 2.0), Acad::eNotApplicable);
  EXPECT_TRUE(out.isEmpty());
  // Four corners and the repeated first one. A refused centre line must not replace the outline
  // that is already there.
  EXPECT_EQ(m.geratriz().Qtd(), 5);  // the stored outline is kept
  // A part of a single node adds no outline point.
  KvGeratriz single = outlineOf({{v3(5, 5), 0}, {v3(0, 0), 5000}});
  EXPECT_EQ(m.gera_Secao(single, out, 2.0), Acad::eOk);
  // A single node has no direction to offset from. The call still succeeds, so the status alone
  // does not tell that there is an outline.
  EXPECT_EQ(out.Qtd(), 0);
}

}  // namespace

// The angles in T and U and the cross of angles: outlines, axes, measures and argument orders.
#include <cmath>

#include "AngleTestSupport.h"

namespace {

using KvBuiltUpAnglesTest = AngleTest;
// Checks section outlines node by node for two angles set in T, in U and as a cross, then their
// measures, copies and constructor arguments. A pair's outline is the first angle's nodes followed
// by the same nodes mirrored about an axis, and the reference node lies on that axis. The bulges
// of the mirrored half change sign, and the 6002 sits on the last node of the first angle. Pair
// measures are checked against a single angle of the same size. The copy and argument tests also
// take in the hat, the Z and the single angle.
const double Y = 100.0 / 3;

TEST_F(KvBuiltUpAnglesTest, PairsInTAndU) {
  // Nodes run along the middle of the thickness of 2, so the first leg's outer face is at x = -1.
  // Half the gap of 10 further on puts the axis at -6, and a node at x goes to -12 - x: 4 becomes
  // -16 and 49 becomes -61. The axis node's height is two thirds of the 50 leg.
  KvCantTDobrada t = tPair();
  expectNodes(t.Geratriz(), {{0, 0, 0},
                             {0, 45, B},
                             {4, 49, 0},
                             {49, 49, 6002},
                             {-12, 0, 0},
                             {-12, 45, -B},
                             {-16, 49, 0},
                             {-61, 49, 0},
                             {-6, Y, 5000}});
  // Two legs of 50 and the gap of 10.
  EXPECT_EQ(t.getLargura(), 110.0);
  EXPECT_EQ(t.getAltura(), 50.0);
  // In U the free ends of the second legs face each other. The first ends at 49, so the axis is at
  // 49 + 5 = 54 and a node at x goes to 108 - x, which takes 49 to 59.
  KvCantUDobrada u = uPair();
  expectNodes(u.Geratriz(), {{0, 0, 0},
                             {0, 45, B},
                             {4, 49, 0},
                             {49, 49, 6002},
                             {108, 0, 0},
                             {108, 45, -B},
                             {104, 49, 0},
                             {59, 49, 0},
                             {54, Y, 5000}});
  KvCantTDobrada lipped = tPair(15);
  expectNodes(lipped.Geratriz(), {{14, 1, 0},
                                  {4, 1, B},
                                  {0, 5, 0},
                                  {0, 45, B},
                                  {4, 49, 0},
                                  {44, 49, B},
                                  {48, 45, 0},
                                  {48, 35, 6002},
                                  {-26, 1, 0},
                                  {-16, 1, -B},
                                  {-12, 5, 0},
                                  {-12, 45, -B},
                                  {-16, 49, 0},
                                  {-56, 49, -B},
                                  {-60, 45, 0},
                                  {-60, 35, 0},
                                  {-6, Y, 5000}});
  // Outward lips: the lip ends of the first legs lie the gap apart about the axis.
  KvCantTDobrada out = tPair(-15);
  // An outward lip reaches x = -14, beyond the leg's face at -1, so the axis is counted from the
  // lip end: -14 - 5 = -19. Node 8 is the mirror of node 0 and lies at -24, 10 away from it.
  const KvGeratriz* g = out.Geratriz();
  EXPECT_NEAR(g->GetRefOrigin().x, -19, 1e-9);
  EXPECT_NEAR(g->GetVertex(0).x, -14, 1e-9);
  EXPECT_NEAR(g->GetVertex(8).x, -24, 1e-9);
  for (double c : {15.0, -15.0}) {
    SCOPED_TRACE(c);
    KvCantUDobrada lu = uPair(c);
    // In U the lip's direction does not move the axis: the second leg's end face is at 49 for both
    // signs, and 49 + 5 = 54.
    EXPECT_NEAR(lu.Geratriz()->GetRefOrigin().x, 54, 1e-9);
    EXPECT_EQ(lu.Geratriz()->Qtd(), 16);
  }
}

TEST_F(KvBuiltUpAnglesTest, PairMeasuresAreOfTwoAngles) {
  KvCantoneiraDobrada one = squareAngle(15);
  KvCantTDobrada t = tPair(15);
  KvCantUDobrada u = uPair(15);
  EXPECT_NEAR(t.getPerimetro(), 2 * one.getPerimetro(), 1e-9);
  EXPECT_NEAR(u.getPerimetro(), 2 * one.getPerimetro(), 1e-9);
  EXPECT_NEAR(t.getArea(), 2 * one.getArea(), 1e-9);
  // The lengths come as thickness and developed length for one angle, then the same two for the
  // other.
  const AcGeDoubleArray l = u.GeratrizLength();
  ASSERT_EQ(l.length(), 4);
  EXPECT_NEAR(l[1], one.GeratrizLength()[1], 1e-9);
  EXPECT_NEAR(l[3], one.GeratrizLength()[1], 1e-9);
  wchar_t text[kvMemberTextSize];
  t.getDimensoes(text);
  // The short text leaves out both the lip of 15 and the gap of 10, unlike the listing.
  EXPECT_STREQ(text, L"50x50x2");
  t.getPerfil(text);
  EXPECT_STREQ(text, L"Cantoneiras Dobradas em T");
  u.getPerfil(text);
  EXPECT_STREQ(text, L"Cantoneiras Dobradas em U");
}

TEST_F(KvBuiltUpAnglesTest, CrossOfAngles) {
  // Each node is the square angle's turned by 45 degrees: (4, 49) goes to (-45, 53) / sqrt 2 =
  // (-31.8198, 37.4767). The bend's centre (4, 45) goes to (-28.9914, 34.6482). Taking off the
  // outer radius of 5 and half the gap gives the axis at -38.9914, at the height of that centre.
  KvXDobrado x = cross();
  const std::vector<OutlineNode> plain = {{0, 0, 0},
                                          {-31.8198, 31.8198, B},
                                          {-31.8198, 37.4767, 0},
                                          {0, 69.2965, 6002},
                                          {-77.9828, 0, 0},
                                          {-46.1630, 31.8198, -B},
                                          {-46.1630, 37.4767, 0},
                                          {-77.9828, 69.2965, 0},
                                          {-38.9914, 34.6482, 5000}};
  expectNodes(x.Geratriz(), plain, 1e-4);
  // The height is (50 + 50) / sqrt 2 = 70.7107. The width is that same figure plus the gap of 10.
  EXPECT_NEAR(x.getAltura(), 70.7107, 1e-4);
  EXPECT_NEAR(x.getLargura(), 80.7107, 1e-4);
  const AcGeDoubleArray l = x.GeratrizLength();
  ASSERT_EQ(l.length(), 4);
  EXPECT_EQ(l[0], 2.0);
  EXPECT_NEAR(l[1], 90 + 2 * kTestPi, 1e-9);
  EXPECT_EQ(l[2], 2.0);
  EXPECT_NEAR(l[3], 90 + 2 * kTestPi, 1e-9);
  KvXDobrado lipped = cross(10);
  ASSERT_EQ(lipped.Geratriz()->Qtd(), 16);
  // The list has the 16 outline nodes and then the reference node. The first eight are the first
  // angle, and back() is the reference.
  const std::vector<OutlineNode> first = nodesOf(lipped.Geratriz());
  const std::vector<OutlineNode> want = {
      {5.6569, 7.0711, 0},    {2.1213, 3.5355, B},   {-3.5355, 3.5355, 0}, {-31.8198, 31.8198, B},
      {-31.8198, 37.4767, 0}, {-3.5355, 65.7609, B}, {2.1213, 65.7609, 0}, {5.6569, 62.2254, 6002}};
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(first[i].x, want[i].x, 1e-4);
    EXPECT_NEAR(first[i].y, want[i].y, 1e-4);
    EXPECT_NEAR(first[i].b, want[i].b, 1e-4);
  }
  EXPECT_NEAR(first.back().x, -38.9914, 1e-4);
  EXPECT_NEAR(first.back().y, 34.6482, 1e-4);
  // The member's own inner angle changes the perimeter, never the outline.
  KvXDobrado wide = cross(0, 100 * kTestPi / 180);
  expectNodes(wide.Geratriz(), plain, 1e-4);
  EXPECT_GT(std::fabs(wide.getPerimetro() - x.getPerimetro()), 1e-3);
  EXPECT_NEAR(x.getPerimetro(), 2 * squareAngle().getPerimetro(), 1e-9);
}

TEST_F(KvBuiltUpAnglesTest, CrossWithAFlatHeelStillHasAnAxis) {
  AcGePoint3d o(0, 0, 0);
  // Thickness 0.02 and inner radius 0.01 make the bend tiny, so its two end nodes almost coincide.
  KvXDobrado x(o, KvObject::Secao, 50, 50, 0.02, 0.01, kTestPi / 2, 10, 0, 0, 0, 0);
  const KvGeratriz* g = x.Geratriz();
  const double heel = std::min(g->GetVertex(1).x, g->GetVertex(2).x);
  EXPECT_TRUE(std::isfinite(g->GetRefOrigin().x));
  // Half the thickness and half the gap are taken off the heel. The bend's arc bulges slightly
  // past the chord between its end nodes, hence the loose tolerance.
  EXPECT_NEAR(g->GetRefOrigin().x, heel - 0.01 - 5, 0.03);
  // The heels' outer faces stay the gap apart.
  EXPECT_NEAR(g->GetVertex(5).x + g->GetVertex(1).x, 2 * g->GetRefOrigin().x, 1e-9);
}

// Every copy form owns its outline; a flag-1 copy has the source's seven view lists.
template <class T>
void expectOwnedCopies(T& m) {
  SCOPED_TRACE(m.isA()->name());
  // The cast to const T& selects the copy constructor that takes a const source, apart from the
  // pointer forms with a flag.
  T one(&m, 1), zero(&m, 0), constCopy(static_cast<const T&>(m));
  T assigned;
  assigned = m;
  for (T* c : {&one, &zero, &constCopy, &assigned}) {
    // Equal nodes behind different pointers: a shared outline would let a change or the end of one
    // member reach the other.
    EXPECT_NE(c->Geratriz(), m.Geratriz());
    expectSameNodes(c->Geratriz(), m.Geratriz());
  }
  for (int v = 0; v <= 6; ++v) {
    const KvObject::KvVistas view = static_cast<KvObject::KvVistas>(v);
    EXPECT_EQ(one.GetNumVertex(view), m.GetNumVertex(view)) << v;
  }
  // With flag 0 the comparison is for the current view alone.
  EXPECT_EQ(zero.GetNumVertex(), m.GetNumVertex());
}

TEST_F(KvBuiltUpAnglesTest, CopiesOwnTheirOutlines) {
  AcGePoint3d o(0, 0, 0);
  // The members have a length of 900, a view turned by 0.3 and views other than the section, so
  // the copied vertex lists come from more than the plain section.
  KvCantoneiraDobrada a(o, KvObject::Superior, 50, 40, 2, 3, kTestPi / 2, 900, 0, 0.3, 15);
  KvCantTDobrada t(o, KvObject::Inferior, 50, 40, 2, 3, 10, 900, 0, 0.3, 15);
  KvCantUDobrada u(o, KvObject::Superior, 50, 40, 2, 3, 10, 900, 0, 0.3, 0);
  KvXDobrado x(o, KvObject::Superior, 50, 40, 2, 3, kTestPi / 2, 10, 900, 0, 0.3, 10);
  KvCartola h(o, KvObject::Esquerda, 100, 75, 2, 2, 20, 900, 0, 0.3);
  KvZDobrado z(o, KvObject::Superior, 100, 40, 40, 2, 3, kTestPi / 2, kTestPi / 2, 900, 0, 0.3, 15,
               0.2);
  expectOwnedCopies(a);
  expectOwnedCopies(t);
  expectOwnedCopies(u);
  expectOwnedCopies(x);
  expectOwnedCopies(h);
  expectOwnedCopies(z);
}

// Every argument lands in its own number.
TEST_F(KvBuiltUpAnglesTest, ArgumentOrders) {
  // The values differ from one another within a call, so two swapped arguments show up as wrong
  // numbers.
  AcGePoint3d o(0, 0, 0), e(0, 1000, 0);
  auto get = [](auto& m,
                Acad::ErrorStatus (std::remove_reference_t<decltype(m)>::*f)(double&) const) {
    double v = 0;
    (m.*f)(v);
    return v;
  };
  KvCantoneiraDobrada a(o, e, KvObject::Secao, 51, 52, 4, 5, 1.5, 0.1, 17);
  // This form takes a length of 900 in place of the end point, and a view angle after the section
  // angle.
  KvCantoneiraDobrada a2(o, KvObject::Secao, 51, 52, 4, 5, 1.5, 900, 0.1, 0.2, 17);
  for (KvCantoneiraDobrada* m : {&a, &a2}) {
    EXPECT_EQ(get(*m, &KvCantoneiraDobrada::aba1), 51);
    EXPECT_EQ(get(*m, &KvCantoneiraDobrada::aba2), 52);
    EXPECT_EQ(get(*m, &KvCantoneiraDobrada::espessura), 4);
    EXPECT_EQ(get(*m, &KvCantoneiraDobrada::raio), 5);
    EXPECT_EQ(get(*m, &KvCantoneiraDobrada::ang_int), 1.5);
    EXPECT_EQ(get(*m, &KvCantoneiraDobrada::enrig), 17);
    EXPECT_NEAR(m->angleSecao(), 0.1, 1e-12);
  }
  EXPECT_NEAR(a2.angleVista(), 0.2, 1e-12);
  KvCantTDobrada t(o, e, KvObject::Secao, 51, 52, 4, 5, 11, 0.1, 17);
  KvCantUDobrada u(o, KvObject::Secao, 51, 52, 4, 5, 11, 900, 0.1, 0.2, 17);
  EXPECT_EQ(get(t, &KvCantTDobrada::aba1), 51);
  EXPECT_EQ(get(t, &KvCantTDobrada::aba2), 52);
  EXPECT_EQ(get(t, &KvCantTDobrada::espessura), 4);
  EXPECT_EQ(get(t, &KvCantTDobrada::raio), 5);
  EXPECT_EQ(get(t, &KvCantTDobrada::gap), 11);
  EXPECT_EQ(get(t, &KvCantTDobrada::enrig), 17);
  EXPECT_EQ(get(u, &KvCantUDobrada::aba1), 51);
  EXPECT_EQ(get(u, &KvCantUDobrada::aba2), 52);
  EXPECT_EQ(get(u, &KvCantUDobrada::gap), 11);
  EXPECT_EQ(get(u, &KvCantUDobrada::enrig), 17);
  EXPECT_NEAR(u.angleVista(), 0.2, 1e-12);
  // The cross takes the inner angle before the gap; the pairs in T and U have no inner angle and
  // take the gap right after the radius.
  KvXDobrado x(o, e, KvObject::Secao, 51, 52, 4, 5, 1.5, 11, 0.1, 17);
  KvXDobrado x2(o, KvObject::Secao, 51, 52, 4, 5, 1.5, 11, 900, 0.1, 0.2, 17);
  for (KvXDobrado* m : {&x, &x2}) {
    EXPECT_EQ(get(*m, &KvXDobrado::aba1), 51);
    EXPECT_EQ(get(*m, &KvXDobrado::aba2), 52);
    EXPECT_EQ(get(*m, &KvXDobrado::espessura), 4);
    EXPECT_EQ(get(*m, &KvXDobrado::raio), 5);
    EXPECT_EQ(get(*m, &KvXDobrado::ang_int), 1.5);
    EXPECT_EQ(get(*m, &KvXDobrado::gap), 11);
    EXPECT_EQ(m->Geratriz()->Qtd(), 16);  // the lip of 17
  }
  KvCartola h(o, e, KvObject::Secao, 101, 52, 4, 5, 17, 0.1);
  EXPECT_EQ(get(h, &KvCartola::altura), 101);
  EXPECT_EQ(get(h, &KvCartola::mesa), 52);
  EXPECT_EQ(get(h, &KvCartola::espessura), 4);
  EXPECT_EQ(get(h, &KvCartola::raio), 5);
  EXPECT_EQ(get(h, &KvCartola::enrig), 17);
  EXPECT_NEAR(h.angleSecao(), 0.1, 1e-12);
  KvZDobrado z(o, e, KvObject::Secao, 101, 52, 53, 4, 5, 1.5, 1.6, 0.1, 17, 0.2);
  // The view angle is 0.3 here so that it can't be taken for the 0.2 that ends the argument list.
  KvZDobrado z2(o, KvObject::Secao, 101, 52, 53, 4, 5, 1.5, 1.6, 900, 0.1, 0.3, 17, 0.2);
  for (KvZDobrado* m : {&z, &z2}) {
    EXPECT_EQ(get(*m, &KvZDobrado::altura), 101);
    EXPECT_EQ(get(*m, &KvZDobrado::mesa1), 52);
    EXPECT_EQ(get(*m, &KvZDobrado::mesa2), 53);
    EXPECT_EQ(get(*m, &KvZDobrado::espessura), 4);
    EXPECT_EQ(get(*m, &KvZDobrado::raio), 5);
    EXPECT_EQ(get(*m, &KvZDobrado::ang_int1), 1.5);
    EXPECT_EQ(get(*m, &KvZDobrado::enrig), 17);
    EXPECT_NEAR(m->angleSecao(), 0.1, 1e-12);
  }
  EXPECT_NEAR(z2.angleVista(), 0.3, 1e-12);
}

}  // namespace

// Rolled sections: outline entries, nodes, measures, copies and the side-view builders.
#include <memory>

#include "RolledTestSupport.h"

namespace {

// Adds nothing of its own: it names the suite, while RolledTest registers the member classes
// before the first test runs.
class KvRolledSectionTest : public RolledTest {};

// H 100, L 70, t 7, r 9, EixoX 20, EixoY 30, from (0,0,0) to (1000,0,0).
KvCantLaminada* angle(KvObject::KvVistas view = KvObject::Secao, double angleSecao = 0.0) {
  AcGePoint3d a(0, 0, 0), b(1000, 0, 0);
  // The caller owns the member, so the tests put it in a unique_ptr at once. Linear weight 10.7
  // and area 1360 are handed in as plain numbers, not worked out from the outline, so the measures
  // test can expect them back unchanged.
  return new KvCantLaminada(a, b, view, 100, 70, 7, 20, 30, 9, angleSecao, 10.7, 1360);
}

TEST_F(KvRolledSectionTest, AngleOutlineAndNodes) {
  std::unique_ptr<KvCantLaminada> m(angle());
  const KvGeratriz g = sectionOf(*m);
  // Nodes 0 to 7 close the contour; the last one is the reference point (EixoX, EixoY), marked by
  // bulge 5000. The root follows from t and r: 7 + 9 = 16 across and 93 - 9 = 84 up, with 93 = 100
  // - 7. A bulge sits on the node where its arc starts, so the first toe runs from (70, 100) to
  // (63, 93).
  expectNodes(&g, {{0, 0, 0},
                   {0, 100, 0},
                   {70, 100, -kQuarter},
                   {63, 93, 0},
                   {16, 93, kQuarter},
                   {7, 84, 0},
                   {7, 7, -kQuarter},
                   {0, 0, 0},
                   {20, 30, 5000}});
  m->CalculeSecao();  // the entries as built, before the base places them by the reference node
  // Seven edges join nodes 0 to 7; the reference node draws nothing.
  ASSERT_EQ(m->GetNumVertex(KvObject::Secao), 7);
  expectVector(*m, KvObject::Secao, 0, 2, 0, 0, 0, 100);
  expectVector(*m, KvObject::Secao, 1, 2, 0, 100, 70, 100);
  expectVector(*m, KvObject::Secao, 2, 3, 70, 100, 63, 93);
  expectVector(*m, KvObject::Secao, 3, 2, 63, 93, 16, 93);
  expectVector(*m, KvObject::Secao, 4, 3, 16, 93, 7, 84);
  expectVector(*m, KvObject::Secao, 5, 2, 7, 84, 7, 7);
  expectVector(*m, KvObject::Secao, 6, 3, 7, 7, 0, 0);
  KvVector toe;
  m->GetVector(KvObject::Secao, 2, toe);
  // The end points alone would also fit an arc that bulges the other way, so the midpoint is
  // checked too: radius 7 about the centre gives (67.95, 95.05).
  EXPECT_NEAR(toe.midPoint().x, 63 + 7 * std::cos(kTestPi / 4), 1e-9);
  EXPECT_NEAR(toe.midPoint().y, 100 - 7 * std::sin(kTestPi / 4), 1e-9);  // centre (63, 100)
}

TEST_F(KvRolledSectionTest, AngleMeasuresAndWeight) {
  std::unique_ptr<KvCantLaminada> m(angle());
  // With sharp corners the outline measures 2 * (100 + 70) = 340. Each toe trades 14 for a quarter
  // arc of 10.996 and the root trades 18 for 14.137, so 340 - 6.009 - 3.863 = 330.128.
  EXPECT_NEAR(m->getPerimetro(), 330.128, 1e-3);
  EXPECT_DOUBLE_EQ(m->getArea(), 1360);
  double w = 0;
  EXPECT_EQ(m->getLinearWeight(w), 1);
  EXPECT_DOUBLE_EQ(w, 10.7);
  // The member is 1000 long, and at that length the total weight equals the linear weight.
  EXPECT_NEAR(m->getPeso(), 10.7, 1e-9);
  wchar_t text[kvMemberTextSize];
  m->getDimensoes(text);
  EXPECT_STREQ(text, L"100x70x7");
  // No catalogue weight: the member weighs nothing, whatever its area.
  AcGePoint3d o(0, 0, 0);
  KvCantLaminada light(o, KvObject::Secao, 100, 70, 7, 20, 30, 9, 0, 0, 1000, 0.0, 1360);
  EXPECT_EQ(light.getLinearWeight(w), 1);
  EXPECT_EQ(light.getPeso(), 0.0);
  // Setters rebuild nothing; the queries that read the numbers follow at once.
  const KvGeratriz before = sectionOf(*m);
  m->setAltura(200);
  EXPECT_EQ(m->getAltura(), 200);
  const KvGeratriz after = sectionOf(*m);
  expectSameNodes(&before, &after);
  // Both faces of the leg grow by 100, about 200 in all; a bound of 150 is enough to prove that
  // the new height is read.
  EXPECT_GT(m->getPerimetro(), 330.128 + 150);
}

TEST_F(KvRolledSectionTest, AngleSectionAngleAndCopies) {
  std::unique_ptr<KvCantLaminada> flat(angle()), turned(angle(KvObject::Superior, kTestPi / 2));
  const KvGeratriz a = sectionOf(*flat), b = sectionOf(*turned);
  // The section angle is held apart from the generatrix, so a quarter turn leaves the nodes where
  // they were.
  expectSameNodes(&a, &b);
  EXPECT_EQ(turned->angleSecao(), kTestPi / 2);

  AcGePoint3d o(0, 0, 0);
  KvCantLaminada src(o, KvObject::Superior, 100, 70, 7, 20, 30, 9, kTestPi / 2, 0.3, 800, 10.7,
                     1360);
  // A copy made for another view starts with both angles at zero, although the source has pi/2 and
  // 0.3; the length of 800 is carried over.
  KvCantLaminada view(&src, KvObject::Esquerda);
  EXPECT_EQ(view.angleSecao(), 0.0);
  EXPECT_EQ(view.angleVista(), 0.0);
  EXPECT_EQ(view.Vista(), KvObject::Esquerda);
  EXPECT_NEAR(view.getComprimento(), 800, 1e-9);

  KvCantLaminada flagged(&src, 0);
  EXPECT_EQ(sectionOf(flagged).Qtd(), sectionOf(src).Qtd());
  // The reference copy keeps name, view, length and an own section generatrix.
  src.setUserName(L"A1");
  KvCantLaminada ref(src);
  EXPECT_EQ(ref.Vista(), KvObject::Superior);
  EXPECT_NEAR(ref.getComprimento(), 800, 1e-9);
  EXPECT_NEAR(ref.getPeso(), src.getPeso(), 1e-9);
  const KvGeratriz r = sectionOf(ref), s = sectionOf(src);
  expectSameNodes(&r, &s);
}

TEST_F(KvRolledSectionTest, AngleSideViews) {
  std::unique_ptr<KvCantLaminada> m(angle(KvObject::Esquerda));
  // Counted before the second view is built, to show at the end that CalculeSuperior leaves the
  // vectors of Esquerda alone.
  const int shown = m->GetNumVertex(KvObject::Esquerda);
  m->CalculeSuperior();
  ASSERT_EQ(m->GetNumVertex(KvObject::Superior), 6);
  // Offsets count from the axis: one edge at 30, the hidden face at 30 - 7 = 23 and the other edge
  // at 30 - 70 = -40. The last two vectors close the ends at 0 and 1000.
  expectVector(*m, KvObject::Superior, 0, 0, 0, 0, 1000, 0);
  expectVector(*m, KvObject::Superior, 1, 1, 0, 23, 1000, 23);
  expectVector(*m, KvObject::Superior, 2, 2, 0, 30, 1000, 30);
  expectVector(*m, KvObject::Superior, 3, 2, 0, -40, 1000, -40);
  expectVector(*m, KvObject::Superior, 4, 2, 0, 30, 0, -40);
  expectVector(*m, KvObject::Superior, 5, 2, 1000, 30, 1000, -40);
  EXPECT_EQ(m->GetNumVertex(KvObject::Esquerda), shown);
  // The other views and angles: (view, section angle, kind of vector 2, its offset).
  struct Case {
    KvObject::KvVistas view;
    double angle;
    int kind;
    double offset;
  };
  // Vector 1 is the thickness line, at 30 - 7 = 23 or 20 - 7 = 13, with a sign that depends on the
  // view; kind 2 is seen, kind 1 hidden. A quarter turn swaps the two offsets within one view:
  // Superior has 23 at angle 0 and 13 at pi/2.
  for (const Case& c :
       {Case{KvObject::Inferior, 0, 2, 23}, Case{KvObject::Superior, kTestPi / 2, 2, 13},
        Case{KvObject::Esquerda, kTestPi, 2, -13}, Case{KvObject::Direita, 3 * kTestPi / 2, 1, 23},
        Case{KvObject::Esquerda, kTestPi / 2, 1, -23}}) {
    std::unique_ptr<KvCantLaminada> a(angle(KvObject::Secao, c.angle));
    switch (c.view) {
      case KvObject::Superior:
        a->CalculeSuperior();
        break;
      case KvObject::Inferior:
        a->CalculeInferior();
        break;
      case KvObject::Esquerda:
        a->CalculeEsquerda();
        break;
      default:
        a->CalculeDireita();
        break;
    }
    ASSERT_EQ(a->GetNumVertex(c.view), 6);
    expectVector(*a, c.view, 1, c.kind, 0, c.offset, 1000, c.offset);
  }
  // 0.3 is no quarter turn, and the view then stays empty, without even an axis.
  std::unique_ptr<KvCantLaminada> odd(angle(KvObject::Secao, 0.3));
  odd->CalculeSuperior();
  EXPECT_EQ(odd->GetNumVertex(KvObject::Superior), 0);
}

// The flange slope of 1 in 6 takes 9.462 degrees off the right angle, leaving an arc of 80.538. A
// quarter of that is 20.134 degrees, its tangent 0.36663, and times 127 this gives 46.562.
constexpr double kFillet = 46.56192938816165;  // 127 tan((pi/2 - arctan(1/6)) / 4)

TEST_F(KvRolledSectionTest, ChannelFlangeOffsetAndShortForm) {
  // Halving both arguments halves the result, so the offset scales with the section.
  EXPECT_NEAR(KvULaminado::calcDeslocF(100, 10), 32.05693481, 1e-8);
  EXPECT_NEAR(KvULaminado::calcDeslocF(50, 5), 16.02846740, 1e-8);
  AcGePoint3d o(0, 0, 0);
  // Of the section sizes the short form takes only 200, 90 and 8, and the member fills in the
  // rest: both radii and the mean thickness become the web's 8, and the flange offset is what
  // calcDeslocF gives for 90 and 8.
  KvULaminado c(o, KvObject::Secao, 200, 90, 8, 0, 0, 1000, 2870, 22.5);
  double v = 0;
  c.EixoX(v);
  EXPECT_DOUBLE_EQ(v, 30);
  for (auto get : {&KvULaminado::RaioDobra, &KvULaminado::Raio1, &KvULaminado::EspMedia}) {
    (c.*get)(v);
    EXPECT_EQ(v, 8);
  }
  c.DeslocF(v);
  EXPECT_EQ(v, KvULaminado::calcDeslocF(90, 8));
}

TEST_F(KvRolledSectionTest, ChannelNodesAndTexts) {
  AcGePoint3d o(0, 0, 0);
  KvULaminado c(o, KvObject::Secao, 150, 50, 5, 20, 8, 4, 13, 7, 0, 0, 1000, 1700, 13.4);
  const KvGeratriz g = sectionOf(c);
  // Nodes 0 to 12 run round the contour and back to its start; node 13 is the reference point, at
  // EixoX 13 and half the height, 150 / 2 = 75.
  ASSERT_EQ(g.Qtd(), 13);
  EXPECT_NEAR(g.GetVertex(13).x, 13, 1e-12);
  EXPECT_NEAR(g.GetVertex(13).y, 75, 1e-12);
  EXPECT_EQ(g.GetBulge(13), 5000);
  // Both toes turn through the same angle as the roots, the other way.
  for (int i = 0; i < 13; ++i) {
    const double b = i == 3 || i == 9 ? -kFillet : i == 5 || i == 7 ? kFillet : 0.0;
    EXPECT_NEAR(g.GetBulge(static_cast<Adesk::UInt16>(i)), b, 1e-9) << i;
  }
  // The toe has radius 4 and its centre at x = 50 - 4 = 46; the slope puts the tangent point 4 /
  // sqrt(37) = 0.6576 further out. Its height comes from the root's end at (11.6848, 137.8911):
  // 34.9728 across at 1 in 6 adds 5.8288.
  EXPECT_NEAR(g.GetVertex(4).x, 46.65760, 1e-5);
  EXPECT_NEAR(g.GetVertex(4).y, 143.71995, 1e-5);
  c.ClearVertexes(KvObject::Secao);  // it appends, as on a fresh member
  c.CalculeSecao();
  ASSERT_EQ(c.GetNumVertex(KvObject::Secao), 12);
  // The flange offset of 20 fixes where the straight web begins at both ends: 150 - 20 = 130 and
  // 20.
  expectVector(c, KvObject::Secao, 6, 2, 5, 130, 5, 20);  // the web's inner face
  wchar_t text[kvMemberTextSize];
  AcGePoint3d p(0, 0, 0);
  KvULaminado a(p, KvObject::Secao, 200, 75, 8, 20, 8, 8, 20, 10, 0, 0, 100, 0, 0);
  a.getDimensoes(text);
  EXPECT_STREQ(text, L"200x75x8x10");
  // A mean thickness of zero drops the number but keeps the "x" before it.
  a.setEspMedia(0);
  a.getDimensoes(text);
  EXPECT_STREQ(text, L"200x75x8x");
  // A turned section has no side view of its own.
  KvULaminado turned(p, KvObject::Secao, 200, 75, 8, 20, 8, 8, 20, 10, kTestPi / 4, 0, 100, 0, 0);
  turned.CalculeSuperior();
  turned.CalculeEsquerda();
  EXPECT_EQ(turned.GetNumVertex(KvObject::Superior), 0);
  EXPECT_EQ(turned.GetNumVertex(KvObject::Esquerda), 0);
  a.CalculeSuperior();  // W+: axis, inner web face hidden, back, toes and the two ends
  ASSERT_EQ(a.GetNumVertex(KvObject::Superior), 6);
  // With EixoX 20 the back lies at 20, the inner web face at 20 - 8 = 12 and the toes at 20 - 75 =
  // -55.
  expectVector(a, KvObject::Superior, 1, 1, 0, 12, 100, 12);
  expectVector(a, KvObject::Superior, 3, 2, 0, -55, 100, -55);
  EXPECT_NEAR(turned.getPerimetro(), a.getPerimetro(), 1e-9);
}

TEST_F(KvRolledSectionTest, ChannelReferenceCopyKeepsItsData) {
  AcGePoint3d o(0, 0, 0), e(0, 1200, 0);
  // This form takes no length; the distance between the two points, 1200 along y, sets it.
  KvULaminado c(o, e, KvObject::Superior, 150, 50, 5, 20, 8, 4, 13, 7, 0.5, 1700, 13.4);
  c.setUserName(L"U1");
  KvULaminado copy(c);
  EXPECT_EQ(copy.Vista(), KvObject::Superior);
  EXPECT_NEAR(copy.getComprimento(), 1200, 1e-9);
  EXPECT_NEAR(copy.getPeso(), c.getPeso(), 1e-9);
  EXPECT_EQ(copy.angleSecao(), 0.5);
  const KvGeratriz a = sectionOf(copy), b = sectionOf(c);
  expectSameNodes(&a, &b);
}

KvBNLaminado* bn(double angleSecao = 0.0) {
  AcGePoint3d a(0, 0, 0), b(1000, 0, 0);
  // A leg of 100, thickness 7, reference distance 29 and root radius 11; as with angle(), the
  // caller owns the result.
  return new KvBNLaminado(a, b, KvObject::Secao, 100, 7, 29, 11, angleSecao, 10.7, 1360);
}

TEST_F(KvRolledSectionTest, BNSectionNodesAndExtents) {
  std::unique_ptr<KvBNLaminado> m(bn()), turned(bn(0.7));
  const KvGeratriz g = sectionOf(*m);
  // The equal angle stands on its corner, so lengths along a leg appear times sin 45: the back
  // corner is at 100 * 0.7071 = 70.7107, and each toe spans 7 * sqrt(2) = 9.8995 in y. The looser
  // tolerance matches the four decimals written here.
  expectNodes(&g,
              {{0, 0, 0},
               {-70.7107, 70.7107, 0},
               {0, 141.4214, -kQuarter},
               {0, 131.5219, 0},
               {-53.0330, 78.4889, kQuarter},
               {-53.0330, 62.9325, 0},
               {0, 9.8995, -kQuarter},
               {0, 0, 0},
               {29, 70.7107, 5000}},
              1e-4);
  // Height and width are those of the turned outline, 100 * sqrt(2) and 100 / sqrt(2), not the leg
  // length.
  EXPECT_NEAR(m->getAltura(), 141.4214, 1e-4);
  EXPECT_NEAR(m->getLargura(), 70.7107, 1e-4);
  const KvGeratriz t = sectionOf(*turned);
  expectSameNodes(&g, &t);
  EXPECT_EQ(turned->angleSecao(), 0.7);
  // Four leg lengths, less 14 for each of the two toes and 22 for the root, plus two quarter arcs
  // of radius 7 and one of radius 11.
  EXPECT_NEAR(m->getPerimetro(), 400 - 28 - 22 + kTestPi * 7 + kTestPi / 2 * 11, 1e-6);
  wchar_t text[kvMemberTextSize];
  m->getDimensoes(text);
  EXPECT_STREQ(text, L"100x7");
  // The reference copy has its own generatrix, so both can go.
  auto* copy = new KvBNLaminado(*m);
  EXPECT_EQ(sectionOf(*copy).Qtd(), 8);
  delete copy;
}

TEST_F(KvRolledSectionTest, BNSideViews) {
  std::unique_ptr<KvBNLaminado> m(bn(0.3));
  m->CalculeSuperior();
  EXPECT_EQ(m->GetNumVertex(KvObject::Superior), 1);
  m->CalculeEsquerda();  // pattern A
  const double s = std::sin(kTestPi / 4);
  ASSERT_EQ(m->GetNumVertex(KvObject::Esquerda), 6);
  // The offsets run along a leg and are then projected by s: 29 - 7 = 22 for the hidden face, 29
  // for the corner and 29 - 100 = -71 for the toe, which gives 15.56, 20.51 and -50.20.
  expectVector(*m, KvObject::Esquerda, 1, 1, 0, 22 * s, 1000, 22 * s);
  expectVector(*m, KvObject::Esquerda, 2, 2, 0, 29 * s, 1000, 29 * s);
  expectVector(*m, KvObject::Esquerda, 3, 2, 0, -71 * s, 1000, -71 * s);
  std::unique_ptr<KvBNLaminado> q(bn(kTestPi / 2));
  q->CalculeDireita();  // pattern B
  expectVector(*q, KvObject::Direita, 1, 1, 0, -22 * s, 1000, -22 * s);
  q->CalculeInferior();  // pattern C
  ASSERT_EQ(q->GetNumVertex(KvObject::Inferior), 5);
  // Here the edge lies half the turned height from the axis: 100 * s = 70.71 of 141.42.
  expectVector(*q, KvObject::Inferior, 1, 2, 0, 100 * s, 1000, 100 * s);
}

KvBNDuplaLaminada* bnPair(double angleSecao = 0.0, double X = 29) {
  AcGePoint3d a(0, 0, 0), b(1000, 0, 0);
  // The arguments after leg and thickness are the gap of 8, the root radius 11 and the reference
  // distance X.
  return new KvBNDuplaLaminada(a, b, KvObject::Secao, 100, 7, 8, 11, X, angleSecao, 2720, 21.4);
}

TEST_F(KvRolledSectionTest, BNPairNodesAndMeasures) {
  std::unique_ptr<KvBNDuplaLaminada> m(bnPair());
  const KvGeratriz g = sectionOf(*m);
  // Nodes 0 to 7 are the first angle, 8 to 15 the second and 16 the reference point. Bulge 6000 on
  // node 7 ends the first contour, so no edge joins the two.
  ASSERT_EQ(g.Qtd(), 16);
  struct Node {
    int i;
    double x, y, b;
  };
  for (const Node& n :
       {Node{7, 0, 0, 6000}, Node{8, -149.4214, 0, 0}, Node{9, -78.7107, 70.7107, 0},
        Node{10, -149.4214, 141.4214, kQuarter}, Node{12, -96.3883, 78.4889, -kQuarter},
        Node{15, -149.4214, 0, 0}, Node{16, -45.7107, 70.7107, 5000}}) {
    SCOPED_TRACE(n.i);
    const Adesk::UInt16 i = static_cast<Adesk::UInt16>(n.i);
    EXPECT_NEAR(g.GetVertex(i).x, n.x, 1e-4);
    EXPECT_NEAR(g.GetVertex(i).y, n.y, 1e-4);
    EXPECT_NEAR(g.GetBulge(i), n.b, 1e-9);
  }
  EXPECT_NEAR(m->getLargura(), 149.4214, 1e-4);
  EXPECT_NEAR(m->getAltura(), 141.4214, 1e-4);
  std::unique_ptr<KvBNDuplaLaminada> centred(bnPair(0, 0));
  // X counts from the middle of the pair: -(141.4214 + 8) / 2 = -74.7107 when it is zero, and 29
  // more gives the -45.7107 of node 16 above.
  EXPECT_NEAR(sectionOf(*centred).GetRefOrigin().x, -74.7107, 1e-4);
  m->CalculeSecao();
  // Seven edges for each angle; the step from node 7 to node 8 draws none.
  ASSERT_EQ(m->GetNumVertex(KvObject::Secao), 14);
  KvVector last;
  m->GetVector(KvObject::Secao, 13, last);
  EXPECT_EQ(last.type(), kKvArc);
  EXPECT_NEAR(last.endPoint().x, -149.4214, 1e-4);
  KvCantLaminada one(origin, KvObject::Secao, 100, 100, 7, 29, 29, 11, 0, 0, 0, 0, 0);
  // The gap adds nothing to the perimeter, so the pair must match two single angles with the same
  // leg, thickness and root radius.
  EXPECT_NEAR(m->getPerimetro(), 2 * one.getPerimetro(), 1e-9);
}

TEST_F(KvRolledSectionTest, BNPairSideViews) {
  std::unique_ptr<KvBNDuplaLaminada> m(bnPair(kTestPi / 2));
  m->CalculeEsquerda();
  const double s = std::sin(kTestPi / 4);
  ASSERT_EQ(m->GetNumVertex(KvObject::Esquerda), 11);
  // The hidden faces lie (100 - 7) * s = 65.76 out, brought back by half the gap, 8 / 2 = 4, which
  // gives -61.76 and 61.76 on the two sides.
  expectVector(*m, KvObject::Esquerda, 1, 1, 0, -93 * s + 4, 1000, -93 * s + 4);
  expectVector(*m, KvObject::Esquerda, 3, 2, 0, 4, 1000, 4);
  expectVector(*m, KvObject::Esquerda, 6, 1, 0, 93 * s - 4, 1000, 93 * s - 4);
  m->CalculeSuperior();
  EXPECT_EQ(m->GetNumVertex(KvObject::Superior), 5);
  std::unique_ptr<KvBNDuplaLaminada> odd(bnPair(0.3));
  odd->CalculeDireita();
  // At an odd angle one vector remains, where the plain angle leaves none.
  EXPECT_EQ(odd->GetNumVertex(KvObject::Direita), 1);
}

Kv2ULaminado* pair(double A = 10, double angleSecao = 0.0) {
  AcGePoint3d a(0, 0, 0), b(1000, 0, 0);
  return new Kv2ULaminado(a, b, KvObject::Secao, 150, 50, 5, A, 20, 8, 4, 13, 7, angleSecao, 3400,
                          26.8);
}

TEST_F(KvRolledSectionTest, BackToBackNodesAndMeasures) {
  std::unique_ptr<Kv2ULaminado> m(pair());
  const KvGeratriz g = sectionOf(*m);
  ASSERT_EQ(g.Qtd(), 26);
  struct Node {
    int i;
    double x, y;
  };
  // The first channel has the nodes of a single one, its lower half mirrored about 75: 150 -
  // 137.89115 = 12.10885. The second starts at node 13, beyond the gap, and reaches -(10 + 50) =
  // -60. The reference point sits in mid gap, at -10 / 2.
  for (const Node& n :
       {Node{4, 46.65760, 143.71995}, Node{5, 11.68481, 137.89115}, Node{8, 11.68481, 12.10885},
        Node{9, 46.65760, 6.28005}, Node{13, -10, 0}, Node{15, -60, 150}, Node{26, -5, 75}}) {
    const Adesk::UInt16 i = static_cast<Adesk::UInt16>(n.i);
    EXPECT_NEAR(g.GetVertex(i).x, n.x, 1e-5) << n.i;
    EXPECT_NEAR(g.GetVertex(i).y, n.y, 1e-5) << n.i;
  }
  EXPECT_EQ(g.GetBulge(12), 6000);
  EXPECT_NEAR(g.GetBulge(16), kFillet, 1e-9);   // the mirrored toe
  EXPECT_NEAR(g.GetBulge(18), -kFillet, 1e-9);  // the mirrored root
  EXPECT_EQ(g.GetBulge(26), 5000);
  // Two flanges and the gap between the webs: 50 + 10 + 50.
  EXPECT_NEAR(m->getLargura(), 110, 1e-12);
  // Each channel gives 469.31488: back 150, outer flange faces 100, web 110, slopes 70.910, arcs
  // 33.736 and toe ends 4.669.
  EXPECT_NEAR(m->getPerimetro(), 938.62976, 1e-5);
  std::unique_ptr<Kv2ULaminado> turned(pair(10, kTestPi / 2));
  EXPECT_EQ(turned->angleSecao(), kTestPi / 2);
  // Touching webs: still two closed contours.
  std::unique_ptr<Kv2ULaminado> touching(pair(0));
  EXPECT_EQ(sectionOf(*touching).GetBulge(12), 6000);
  wchar_t text[kvMemberTextSize];
  touching->getDimensoes(text);
  EXPECT_STREQ(text, L"150x50x5x7x");
  AcGePoint3d o(0, 0, 0);
  Kv2ULaminado cat(o, KvObject::Secao, 152, 48.77, 5.08, 10, 20, 8, 4, 13, 8.71, 0, 0, 100, 0, 0);
  cat.getDimensoes(text);
  // Fractions are printed only where the value has them, and the gap comes last.
  EXPECT_STREQ(text, L"152x48.77x5.08x8.71x10");
  // The gap changes the texts at once, not the outline.
  const KvGeratriz before = sectionOf(*m);
  m->setAfastamento(30);
  EXPECT_NEAR(m->getLargura(), 130, 1e-12);
  m->getDimensoes(text);
  EXPECT_STREQ(text, L"150x50x5x7x30");
  const KvGeratriz after = sectionOf(*m);
  expectSameNodes(&before, &after);
}

TEST_F(KvRolledSectionTest, BackToBackCopiesAndSideViews) {
  std::unique_ptr<Kv2ULaminado> m(pair());
  m->setUserName(L"2U");
  Kv2ULaminado copy(*m);
  EXPECT_NEAR(copy.getComprimento(), 1000, 1e-9);
  EXPECT_NEAR(copy.getPeso(), m->getPeso(), 1e-9);
  EXPECT_GT(copy.getPeso(), 0);
  EXPECT_EQ(sectionOf(copy).Qtd(), 26);
  Kv2ULaminado flagged(m.get(), 0);
  EXPECT_EQ(sectionOf(flagged).Qtd(), 26);
  m->CalculeSuperior();  // the flanges seen: 11
  ASSERT_EQ(m->GetNumVertex(KvObject::Superior), 11);
  // Offsets count from mid gap: half the gap plus the web, 5 + 5 = 10, for the hidden face, and 5
  // + 50 = 55 for the toes.
  expectVector(*m, KvObject::Superior, 1, 1, 0, 10, 1000, 10);
  expectVector(*m, KvObject::Superior, 3, 2, 0, 55, 1000, 55);
  expectVector(*m, KvObject::Superior, 8, 2, 0, -55, 1000, -55);
  m->CalculeEsquerda();  // the webs seen: 7
  ASSERT_EQ(m->GetNumVertex(KvObject::Esquerda), 7);
  // Seen on the web, the outline reaches half the height, 150 / 2 = 75, to each side of the axis.
  expectVector(*m, KvObject::Esquerda, 2, 2, 0, 75, 1000, 75);
  expectVector(*m, KvObject::Esquerda, 4, 2, 0, -75, 1000, -75);
  std::unique_ptr<Kv2ULaminado> odd(pair(10, 0.2));
  odd->CalculeInferior();
  EXPECT_EQ(odd->GetNumVertex(KvObject::Inferior), 0);
}

}  // namespace

// The cold-formed angle: outline for square, acute and open angles, lips, the view copy,
// texts and measures.
#include <cmath>
#include <memory>

#include "AngleTestSupport.h"

namespace {

using KvCantoneiraDobradaTest = AngleTest;
// Checks the outline of a single bent angle against worked coordinates for several inner angles
// and lip directions, then the constructor that copies a member into another view, and finally
// texts and measures. Outlines follow the middle of the thickness: up the first leg, round the
// bend, along the second. The two constants are the reference node of the square 50x50x2 angle, a
// third of the second leg less half the thickness and two thirds of the first leg.
const double kRef[2] = {50.0 / 3 - 1, 100.0 / 3};

TEST_F(KvCantoneiraDobradaTest, SquareAngleWithAndWithoutLips) {
  KvCantoneiraDobrada plain = squareAngle();
  // The leg of 50 loses the outer radius of 5, so the bend starts at y = 45. Its mid radius is 4,
  // which ends it at (4, 49).
  expectNodes(plain.Geratriz(),
              {{0, 0, 0}, {0, 45, B}, {4, 49, 0}, {49, 49, 0}, {kRef[0], kRef[1], 5000}});
  EXPECT_EQ(plain.getAltura(), 50.0);
  EXPECT_EQ(plain.getLargura(), 50.0);
  KvCantoneiraDobrada in = squareAngle(15);
  // A lip of 15 counts from the leg's outer face at x = -1, so it ends at 14. At the other leg it
  // goes down from y = 50 to 35.
  expectNodes(in.Geratriz(), {{14, 1, 0},
                              {4, 1, B},
                              {0, 5, 0},
                              {0, 45, B},
                              {4, 49, 0},
                              {44, 49, B},
                              {48, 45, 0},
                              {48, 35, 0},
                              {kRef[0], kRef[1], 5000}});
  KvCantoneiraDobrada out = squareAngle(-15);
  // An outward lip counts from the leg's inner face at x = 1 and ends at -14; the other ends at 48
  // + 15 = 63. The lip bends turn the other way, so their bulges are negative.
  expectNodes(out.Geratriz(), {{-14, 1, 0},
                               {-4, 1, -B},
                               {0, 5, 0},
                               {0, 45, B},
                               {4, 49, 0},
                               {44, 49, -B},
                               {48, 53, 0},
                               {48, 63, 0},
                               {kRef[0], kRef[1], 5000}});
  const AcGeDoubleArray l = in.GeratrizLength();
  ASSERT_EQ(l.length(), 2);
  EXPECT_EQ(l[0], 2.0);
  EXPECT_NEAR(l[1], 10 + 40 + 40 + 10 + 3 * 2 * kTestPi, 1e-9);
  EXPECT_NEAR(plain.getArea(), 2 * (90 + 2 * kTestPi), 1e-9);
}

TEST_F(KvCantoneiraDobradaTest, AcuteAndOpenAngles) {
  AcGePoint3d o(0, 0, 0);
  const double deg = kTestPi / 180;
  KvCantoneiraDobrada acute(o, KvObject::Secao, 50, 40, 2, 3, 60 * deg, 0, 0, 0, 0);
  // At 60 degrees the leg still loses the full outer radius, giving 45 and 35 for the straight
  // parts. The bend turns 120 degrees, so its chord is 2 x 4 x sin 60 = 6.9282.
  expectNodes(acute.Geratriz(),
              {{0, 0, 0},
               {0, 45, -73.3235},
               {6, 48.4641, 0},
               {36.3109, 30.9641, 0},
               {12.3333, 33.3333, 5000}},
              1e-4);
  const AcGeVector3d chord = acute.Geratriz()->GetVertex(2) - acute.Geratriz()->GetVertex(1);
  EXPECT_NEAR(chord.length(), 6.9282, 1e-4);
  KvCantoneiraDobrada open(o, KvObject::Secao, 50, 40, 2, 3, 120 * deg, 0, 0, 0, 0);
  // At 120 degrees each leg loses the tangent length 5 x tan 30 = 2.8868, so the bend starts at
  // 47.1132.
  expectNodes(open.Geratriz(),
              {{0, 0, 0},
               {0, 47.1132, -34.0295},
               {2, 50.5774, 0},
               {34.1410, 69.1340, 0},
               {12.3333, 33.3333, 5000}},
              1e-4);
  // Both forms of the bend's end agree at a right angle.
  KvCantoneiraDobrada nearlySquare(o, KvObject::Secao, 50, 50, 2, 3, kTestPi / 2 - 1e-9, 0, 0, 0,
                                   0);
  EXPECT_NEAR(nearlySquare.Geratriz()->GetVertex(2).x, 4, 1e-6);
  EXPECT_NEAR(nearlySquare.Geratriz()->GetVertex(2).y, 49, 1e-6);
}

TEST_F(KvCantoneiraDobradaTest, CopyIntoAnotherView) {
  AcGePoint3d s(10, 20, 0), e(10, 1020, 0);
  std::unique_ptr<KvCantoneiraDobrada> src(
      new KvCantoneiraDobrada(s, e, KvObject::Superior, 50, 40, 2, 3, kTestPi / 2, 0.4, 15));
  src->setUserName(L"L1");
  src->setMaterial(3);
  DclFuracao holes;
  holes.numParafusos = 4;
  holes.diamParafuso = 18;
  src->SetFuracaoByRezuvid(holes);
  KvFuro f;
  f.Add(AcGeVector3d(10, 500, 0), AcGeVector3d(10, 500, 10), 14, 5, 0);
  ASSERT_EQ(src->setFuros(&f), Acad::eOk);
  KvFuro had;
  src->Furos(had, 0);
  // The source must really have a hole, or the empty list expected of the copy would prove
  // nothing.
  ASSERT_EQ(had.Qtd(), 1);
  KvCantoneiraDobrada copy(src.get(), KvObject::Secao);
  EXPECT_EQ(copy.Vista(), KvObject::Secao);
  // The new view starts unturned even though the source's section was turned by 0.4.
  EXPECT_EQ(copy.angleVista(), 0.0);
  EXPECT_EQ(copy.angleSecao(), 0.0);
  EXPECT_TRUE(copy.startPoint().isEqualTo(s));
  EXPECT_TRUE(copy.endPoint().isEqualTo(e));
  EXPECT_STREQ(copy.userName(), L"L1");
  unsigned short m = 0;
  copy.Material(m);
  EXPECT_EQ(m, 3);
  DclFuracao got;
  copy.GetFuracaoByRezuvid(got);
  EXPECT_EQ(got.diamParafuso, 18);
  EXPECT_EQ(got.numParafusos, 4);
  KvFuro none;
  copy.Furos(none, 0);
  // The holes belong to the source's view and are not carried over, while the bolt data, material
  // and name are.
  EXPECT_EQ(none.Qtd(), 0);
  double len = 0;
  copy.Comprimento(len);
  EXPECT_NEAR(len, 1000, 1e-9);
  expectSameNodes(copy.Geratriz(), src->Geratriz());
  EXPECT_NE(copy.Geratriz(), src->Geratriz());
  EXPECT_GT(copy.GetNumVertex(), 0);
}

TEST_F(KvCantoneiraDobradaTest, TextsAndMeasures) {
  KvCantoneiraDobrada a = squareAngle(15, 40);
  wchar_t text[kvMemberTextSize];
  a.getDimensoes(text);
  EXPECT_STREQ(text, L"50x40x2");
  a.getPerfil(text);
  EXPECT_STREQ(text, L"Cantoneira Dobrada");
  EXPECT_EQ(a.getEspessura(), 2.0);
  // The perimeter of the section outline: both faces, the bends and the two ends.
  KvCantoneiraDobrada plain = squareAngle();
  // Four faces of 45 make 180 and two ends of 2 add 4. The quarter arcs of radius 5 and 3 add 4
  // pi.
  EXPECT_NEAR(plain.getPerimetro(), 184 + 4 * kTestPi, 1e-6);
  // A default member has every number at 0 and no outline.
  KvCantoneiraDobrada d;
  double v = -1;
  d.aba1(v);
  EXPECT_EQ(v, 0.0);
  d.enrig(v);
  EXPECT_EQ(v, 0.0);
  // Code that is handed a default member has to allow for a null outline.
  EXPECT_EQ(d.Geratriz(), nullptr);
  EXPECT_EQ(d.Versao(), 1);
}

}  // namespace

// The cold-formed channel: its outline, texts, measures and listing.
#include <cmath>
#include <memory>

#include "MembersTestSupport.h"
#include "ed/Transcript.h"

namespace {

using KvUDobradoTest = MemberTest;

// The outline follows the centre line of the sheet. With height 100, flanges 50 and thickness 2,
// the web lies at x = -(50 - 1) = -49 and the flanges at y = 0 and y = 100 - 2 = 98. The bends
// have centre radius 2 + 2 / 2 = 3, which puts their ends at x = -46, y = 3 and y = 95.
TEST_F(KvUDobradoTest, PlainChannelOutline) {
  std::unique_ptr<KvUDobrado> c(channel());
  expectNodes(c->Geratriz(), {{0, 0, 0},
                              {-46, 0, kRightBend},
                              {-49, 3, 0},
                              {-49, 95, kRightBend},
                              {-46, 98, 0},
                              {0, 98, 0},
                              {-100.0 / 3, 49, 5000}});
  const AcGeDoubleArray l = c->GeratrizLength();
  ASSERT_EQ(l.length(), 2);
  EXPECT_EQ(l[0], 2.0);
  // Two quarter bends of radius 3 add 2 x 3 x pi / 2 = 3 pi to the straight 184, about 193.42 in
  // all.
  EXPECT_NEAR(l[1], 184 + 3 * kTestPi, 1e-9);
  // The constructor built the section outline and the chosen view from it.
  KvGeratriz section;
  c->GetSecao(section);
  EXPECT_GT(section.Qtd(), 0);
  EXPECT_GT(c->GetNumVertex(), 0);
  EXPECT_EQ(c->Vista(), KvObject::Secao);
}

TEST_F(KvUDobradoTest, LipsInsideAndOutside) {
  std::unique_ptr<KvUDobrado> c(channel(15));
  const KvGeratriz* g = c->Geratriz();
  ASSERT_EQ(g->Qtd(), 10);
  // A lip of 15 ends 15 - 1 = 14 from the flange's centre line: at y = 14 below and y = 98 - 14 =
  // 84 above.
  expectNodes(g, {{-1, 14, 0},
                  {-1, 3, kRightBend},
                  {-4, 0, 0},
                  {-46, 0, kRightBend},
                  {-49, 3, 0},
                  {-49, 95, kRightBend},
                  {-46, 98, 0},
                  {-4, 98, kRightBend},
                  {-1, 95, 0},
                  {-1, 84, 0},
                  {-100.0 / 3, 49, 5000}});
  // Negative lips lie outside the U: the first one below the first flange.
  std::unique_ptr<KvUDobrado> out(channel(-15));
  // The lip ends are again 14 away, now at 0 - 14 and 98 + 14 = 112. The first bend turns the
  // other way, so its bulge changes sign.
  EXPECT_NEAR(out->Geratriz()->GetVertex(0).y, -14, 1e-9);
  EXPECT_NEAR(out->Geratriz()->GetBulge(1), -kRightBend, 1e-9);
  EXPECT_NEAR(out->Geratriz()->GetVertex(9).y, 112, 1e-9);
}

TEST_F(KvUDobradoTest, OpenBendsUseTheChord) {
  // Inner angles wider than a right angle: the bends are set back by the chord.
  AcGePoint3d o(0, 0, 0);
  KvUDobrado c(o, KvObject::Secao, 100, 50, 50, 2, 2, 2.0, 2.0, 0, 0, 0, 0);
  const KvGeratriz* g = c.Geratriz();
  ASSERT_EQ(g->Qtd(), 6);
  // The bound is inclusive because the last node sits at index Qtd().
  for (int i = 0; i <= 6; ++i) {
    EXPECT_TRUE(std::isfinite(g->GetVertex(static_cast<Adesk::UInt16>(i)).x)) << i;
    EXPECT_TRUE(std::isfinite(g->GetVertex(static_cast<Adesk::UInt16>(i)).y)) << i;
  }
  // A member of nothing at all still has finite nodes.
  KvUDobrado zero(o, KvObject::Secao, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  for (const OutlineNode& n : nodesOf(zero.Geratriz())) {
    EXPECT_TRUE(std::isfinite(n.x));
    EXPECT_TRUE(std::isfinite(n.y));
  }
}

TEST_F(KvUDobradoTest, DimensionTextsAndMeasures) {
  struct Case {
    double m1, m2;
    const wchar_t* text;
  };
  // The first row differs by 0.005, too little to show as a second flange width. Whole sizes print
  // without decimals, others with two, as 50.5 gives 50.50.
  for (const Case& k : {Case{50, 50.005, L"100x50x2"}, Case{60, 50, L"100x60x50x2"},
                        Case{50, 60, L"100x50x2"}, Case{50.5, 50, L"100x50.50x50x2"}}) {
    AcGePoint3d o(0, 0, 0);
    KvUDobrado c(o, KvObject::Secao, 100, k.m1, k.m2, 2, 2, kTestPi / 2, kTestPi / 2, 0, 0, 0, 0);
    wchar_t text[kvMemberTextSize];
    c.getDimensoes(text);
    EXPECT_STREQ(text, k.text) << k.m1 << " " << k.m2;
  }
  AcGePoint3d o(0, 0, 0);
  KvUDobrado c(o, KvObject::Secao, 100, 40, 60, 2, 2, kTestPi / 2, kTestPi / 2, 0, 0, 0, 15);
  // The width is that of the wider flange, here the second.
  EXPECT_EQ(c.getLargura(), 60.0);
  EXPECT_EQ(c.getAltura(), 100.0);
  EXPECT_EQ(c.getEspessura(), 2.0);
  std::unique_ptr<KvUDobrado> plain(channel());
  // Centre line times thickness: straight parts 2 x 46 + 92, bends of centre radius 3.
  EXPECT_NEAR(plain->getArea(), 2 * (184 + 3 * kTestPi), 1e-6);
  // Outer and inner faces of one channel.
  EXPECT_GT(plain->getPerimetro(), 2 * 184);
  // The faces run 1 to either side of the centre line, so together they measure about 2 x 193.42 =
  // 386.85, between the bounds 368 and 400.
  EXPECT_LT(plain->getPerimetro(), 2 * 200);
}

TEST_F(KvUDobradoTest, ProfileTextIsTheNamesEntryOrTheTag) {
  std::unique_ptr<KvUDobrado> c(channel());
  wchar_t text[kvMemberTextSize];
  c->getPerfil(text);
  EXPECT_STREQ(text, L"Perfil U Dobrado");
  freeNamesList();
  c->getPerfil(text);
  EXPECT_STREQ(text, L"[");
  // The list is loaded once for the whole suite, so it must be put back for the tests that follow.
  loadNamesList();
}

TEST_F(KvUDobradoTest, SettersRebuildNothing) {
  std::unique_ptr<KvUDobrado> c(channel());
  const std::vector<OutlineNode> before = nodesOf(c->Geratriz());
  const int vectors = c->GetNumVertex();
  EXPECT_EQ(c->setaltura(300), Acad::eOk);
  // Lips would raise the node count from 7 to 11, so an equal count below shows that the outline
  // was not rebuilt.
  EXPECT_EQ(c->setenrig(20), Acad::eOk);
  double h = 0;
  EXPECT_EQ(c->altura(h), Acad::eOk);
  EXPECT_EQ(h, 300.0);
  EXPECT_EQ(nodesOf(c->Geratriz()).size(), before.size());
  EXPECT_EQ(c->GetNumVertex(), vectors);
}

TEST_F(KvUDobradoTest, FromTwoPoints) {
  AcGePoint3d s(10, 10, 0), e(10, 1010, 0);
  // No length is passed: it comes from the points, 1010 - 10 = 1000, and the view angle from their
  // direction, straight up.
  KvUDobrado c(s, e, KvObject::Superior, 100, 50, 50, 2, 2, kTestPi / 2, kTestPi / 2, 0.5, 0);
  double len = 0;
  c.Comprimento(len);
  EXPECT_NEAR(len, 1000, 1e-9);
  EXPECT_NEAR(c.angleVista(), kTestPi / 2, 1e-12);
  EXPECT_NEAR(c.angleSecao(), 0.5, 1e-12);
  expectPoint(c.endPoint(), 10, 1010);
  EXPECT_EQ(c.Vista(), KvObject::Superior);
}

}  // namespace

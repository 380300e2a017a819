// Rolled sections: outline entries, nodes, measures, copies and the side-view builders.
#include <memory>

#include "RolledTestSupport.h"

namespace {

class KvRolledSectionTest : public RolledTest {};

// H 100, L 70, t 7, r 9, EixoX 20, EixoY 30, from (0,0,0) to (1000,0,0).
KvCantLaminada* angle(KvObject::KvVistas view = KvObject::Secao, double angleSecao = 0.0) {
  AcGePoint3d a(0, 0, 0), b(1000, 0, 0);
  return new KvCantLaminada(a, b, view, 100, 70, 7, 20, 30, 9, angleSecao, 10.7, 1360);
}

TEST_F(KvRolledSectionTest, AngleOutlineAndNodes) {
  std::unique_ptr<KvCantLaminada> m(angle());
  const KvGeratriz g = sectionOf(*m);
  expectNodes(&g, {{0, 0, 0}, {0, 100, 0}, {70, 100, -kQuarter}, {63, 93, 0}, {16, 93, kQuarter}, {7, 84, 0},
                   {7, 7, -kQuarter}, {0, 0, 0}, {20, 30, 5000}});
  m->CalculeSecao();  // the entries as built, before the base places them by the reference node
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
  EXPECT_NEAR(toe.midPoint().x, 63 + 7 * std::cos(kTestPi / 4), 1e-9);
  EXPECT_NEAR(toe.midPoint().y, 100 - 7 * std::sin(kTestPi / 4), 1e-9);  // centre (63, 100)
}

TEST_F(KvRolledSectionTest, AngleMeasuresAndWeight) {
  std::unique_ptr<KvCantLaminada> m(angle());
  EXPECT_NEAR(m->getPerimetro(), 330.128, 1e-3);
  EXPECT_DOUBLE_EQ(m->getArea(), 1360);
  double w = 0;
  EXPECT_EQ(m->getLinearWeight(w), 1);
  EXPECT_DOUBLE_EQ(w, 10.7);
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
  EXPECT_GT(m->getPerimetro(), 330.128 + 150);
}

TEST_F(KvRolledSectionTest, AngleSectionAngleAndCopies) {
  std::unique_ptr<KvCantLaminada> flat(angle()), turned(angle(KvObject::Superior, kTestPi / 2));
  const KvGeratriz a = sectionOf(*flat), b = sectionOf(*turned);
  expectSameNodes(&a, &b);
  EXPECT_EQ(turned->angleSecao(), kTestPi / 2);

  AcGePoint3d o(0, 0, 0);
  KvCantLaminada src(o, KvObject::Superior, 100, 70, 7, 20, 30, 9, kTestPi / 2, 0.3, 800, 10.7, 1360);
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
  const int shown = m->GetNumVertex(KvObject::Esquerda);
  m->CalculeSuperior();
  ASSERT_EQ(m->GetNumVertex(KvObject::Superior), 6);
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
  for (const Case& c : {Case{KvObject::Inferior, 0, 2, 23}, Case{KvObject::Superior, kTestPi / 2, 2, 13},
                        Case{KvObject::Esquerda, kTestPi, 2, -13}, Case{KvObject::Direita, 3 * kTestPi / 2, 1, 23},
                        Case{KvObject::Esquerda, kTestPi / 2, 1, -23}}) {
    std::unique_ptr<KvCantLaminada> a(angle(KvObject::Secao, c.angle));
    switch (c.view) {
      case KvObject::Superior: a->CalculeSuperior(); break;
      case KvObject::Inferior: a->CalculeInferior(); break;
      case KvObject::Esquerda: a->CalculeEsquerda(); break;
      default: a->CalculeDireita(); break;
    }
    ASSERT_EQ(a->GetNumVertex(c.view), 6);
    expectVector(*a, c.view, 1, c.kind, 0, c.offset, 1000, c.offset);
  }
  std::unique_ptr<KvCantLaminada> odd(angle(KvObject::Secao, 0.3));
  odd->CalculeSuperior();
  EXPECT_EQ(odd->GetNumVertex(KvObject::Superior), 0);
}

}  // namespace

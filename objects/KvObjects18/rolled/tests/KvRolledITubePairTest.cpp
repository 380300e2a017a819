// The American I section, the round tube and the side-by-side channels: flange models,
// outlines and nodes, measures, explode, copies and side views.
#include <memory>
#include <set>

#include "RolledTestSupport.h"
#include "db/AcDbCircle.h"
#include "db/MemoryDwgFiler.h"

namespace {

// Checks three rolled classes against numbers worked out by hand. The tests build members from
// literal sizes, then read nodes through sectionOf, vectors through expectVector and figures
// through the getters. Where an outline or view is counted, it is rebuilt first, because the count
// covers whatever the list holds. Stored records are written by hand into in-memory filers and
// read back into fresh members. The pair tests share the sizes set in sideBySide.
class KvRolledITubePairTest : public RolledTest {};

using I = KvILaminadoUSA;

// Lets a check read a value in one expression. The cast is unchecked, so m must really be an I;
// the status is dropped, and v stays 0 if the getter writes nothing.
double get(const KvObject& m, Acad::ErrorStatus (I::*getter)(double&) const) {
  double v = 0;
  (static_cast<const I&>(m).*getter)(v);
  return v;
}

TEST_F(KvRolledITubePairTest, FlangeModels) {
  AcGePoint3d a(0, 0, 0), b(1000, 0, 0);
  // With a flange of 12 the root radius is 12 and the offset twice the flange, 24.
  I sharp(a, b, KvObject::Secao, 200, 100, 6, 12, I::kSharpToes, 0, 2000, 20);
  EXPECT_EQ(get(sharp, &I::Raio1), 0);
  EXPECT_EQ(get(sharp, &I::RaioDobra), 12);
  EXPECT_EQ(get(sharp, &I::DeslocF), 24);
  EXPECT_EQ(get(sharp, &I::Inclinacao), 0);
  // (tipo, Inclinacao, Raio1, RaioDobra, length of the flange tip) for B 100, tw 6, tf 10.
  struct Case {
    I::ISolType tipo;
    double slope, r1, r, tip;
  };
  // The toe fillet uses up the tip when its radius equals the flange thickness, and radius 0
  // leaves all 10 of it. With sloped flanges both radii come out so that fillets and slope fill
  // the offset exactly: 47 of face at 0.1 rad drops about 4.716, and (20 - 4.716) / (2 * 0.90469)
  // is about 8.4473.
  for (const Case& c : {Case{I::kRoundToes, 0, 10, 10, 0}, Case{I::kSharpToes, 0, 0, 10, 10},
                        Case{I::kSlopedFlanges, 0.1, 8.4472768, 8.4472768, 0}}) {
    SCOPED_TRACE(c.tipo);
    I m(a, b, KvObject::Secao, 200, 100, 6, 10, c.tipo, 0, 2000, 20);
    EXPECT_EQ(get(m, &I::Inclinacao), c.slope);
    EXPECT_NEAR(get(m, &I::Raio1), c.r1, 1e-7);
    EXPECT_NEAR(get(m, &I::RaioDobra), c.r, 1e-7);
    EXPECT_EQ(get(m, &I::DeslocF), 20);
    // CalculeSecao adds to the list, so it is emptied to count one outline.
    m.ClearVertexes(KvObject::Secao);
    m.CalculeSecao();
    ASSERT_EQ(m.GetNumVertex(KvObject::Secao), 20);
    KvVector tip;
    m.GetVector(KvObject::Secao, 0, tip);
    EXPECT_NEAR(tip.len(), c.tip, 1e-9);
  }
  // Another model keeps the offset and the toe radius it had.
  I odd;
  odd.setDeslocF(33);
  odd.setRaio1(4);
  odd.setEspMedia(9);
  odd.setTipo(static_cast<I::ISolType>(7));
  odd.AutoCalc();
  EXPECT_EQ(get(odd, &I::DeslocF), 33);
  EXPECT_EQ(get(odd, &I::Raio1), 4);
  // The root radius is still worked out for such a model, from the 9 given as EspMedia.
  EXPECT_EQ(get(odd, &I::RaioDobra), 9);
  // A new member is all zero.
  I blank;
  // Starts at a different value, so the check passes only if tipo() writes the result.
  I::ISolType t = I::kSlopedFlanges;
  blank.tipo(t);
  EXPECT_EQ(t, I::kRoundToes);
  EXPECT_EQ(blank.getAltura() + blank.getLargura() + blank.getEspessura() + blank.getArea(), 0);
}

TEST_F(KvRolledITubePairTest, INodesAreSymmetric) {
  AcGePoint3d a(0, 0, 0), b(1000, 0, 0);
  // A sloped face shortens the fillet's turn to pi/2 - 0.1, and 127 * tan((pi/2 - 0.1) / 4) is
  // 48.9227.
  for (auto [tipo, bulge] :
       {std::pair{I::kRoundToes, kQuarter}, std::pair{I::kSlopedFlanges, 48.92274362}}) {
    SCOPED_TRACE(tipo);
    I m(a, b, KvObject::Secao, 200, 100, 6, 10, tipo, 0, 2000, 20);
    const KvGeratriz g = sectionOf(m);
    ASSERT_EQ(g.Qtd(), 21);
    // Index 21 equals Qtd(): the axis node lies just past the counted ones, at the centre of the
    // 100 by 200 section.
    EXPECT_NEAR(g.GetVertex(21).x, 50, 1e-12);
    EXPECT_NEAR(g.GetVertex(21).y, 100, 1e-12);
    EXPECT_EQ(g.GetBulge(21), 5000);
    std::set<std::pair<long, long>> points;
    // Rounds to millionths so that points equal but for rounding share a key; 47 becomes 47000000.
    // Repeated nodes fall together in the set.
    auto key = [](double x, double y) {
      return std::pair<long, long>(std::lround(x * 1e6), std::lround(y * 1e6));
    };
    for (Adesk::UInt16 i = 0; i < 21; ++i) {
      const double v = g.GetBulge(i);
      EXPECT_TRUE(v == 0 || std::fabs(std::fabs(v) - bulge) < 1e-7) << i << " " << v;
      points.insert(key(g.GetVertex(i).x, g.GetVertex(i).y));
    }
    for (const auto& p : points) {
      const double x = p.first / 1e6, y = p.second / 1e6;
      // Symmetry about x 50 and y 100: the node at (47, 20) needs partners at (53, 20) and (47,
      // 180).
      EXPECT_TRUE(points.count(key(100 - x, y))) << x << "," << y;
      EXPECT_TRUE(points.count(key(x, 200 - y))) << x << "," << y;
    }
    // 47 is (100 - 6) / 2, half the width less half the web.
    EXPECT_NEAR(g.GetVertex(4).x, 47, 1e-9);  // the root fillet meets the web
    EXPECT_NEAR(g.GetVertex(4).y, 20, 1e-9);
  }
}

TEST_F(KvRolledITubePairTest, IProfileTextsAndSideViews) {
  AcGePoint3d a(0, 0, 0), b(1000, 0, 0);
  I m(a, b, KvObject::Secao, 200, 100, 6, 10, I::kRoundToes, kTestPi, 2000, 20);
  wchar_t text[kvMemberTextSize];
  m.setUserName(L"W8x10");
  m.getPerfil(text);
  EXPECT_STREQ(text, L"W8x10");
  m.getDimensoes(text);
  EXPECT_STREQ(text, L"200x100x6x10");
  double w = 5;
  I none(a, b, KvObject::Secao, 200, 100, 6, 10, I::kRoundToes, 0, 2000, 0);
  // The weight of 0 comes back through w, which started at 5, while the return value is still 1.
  EXPECT_EQ(none.getLinearWeight(w), 1);
  EXPECT_EQ(w, 0);
  m.CalculeSuperior();  // flanges seen
  ASSERT_EQ(m.GetNumVertex(KvObject::Superior), 7);
  // After the index comes the line kind: 0 axis, 1 hidden, 2 visible. The hidden web face is at
  // half the web, 3, and the flange edges are at half the width, 50.
  expectVector(m, KvObject::Superior, 0, 0, 0, 0, 1000, 0);
  expectVector(m, KvObject::Superior, 1, 1, 0, 3, 1000, 3);
  expectVector(m, KvObject::Superior, 2, 2, 0, 50, 1000, 50);
  expectVector(m, KvObject::Superior, 4, 2, 0, -50, 1000, -50);
  expectVector(m, KvObject::Superior, 5, 2, 1000, 50, 1000, -50);
  m.CalculeEsquerda();  // the web seen
  expectVector(m, KvObject::Esquerda, 1, 2, 0, 97, 1000, 97);
  expectVector(m, KvObject::Esquerda, 2, 2, 0, 100, 1000, 100);
  I turned(a, b, KvObject::Secao, 200, 100, 6, 10, I::kRoundToes, 1.0, 2000, 20);
  // An angle of 1.0 is no quarter turn, so nothing is drawn.
  turned.CalculeSuperior();
  EXPECT_EQ(turned.GetNumVertex(KvObject::Superior), 0);
  // The sharp outline is 2 * 200 + 4 * 100 - 2 * 6 = 788. Eight fillets of radius 10 take 20 each
  // off the corners and add a quarter circle each, 40 pi together, giving about 753.66.
  EXPECT_NEAR(m.getPerimetro(), 2 * 200 + 4 * 100 - 2 * 6 - 8 * 20 + 4 * kTestPi * 10, 1e-9);
}

TEST_F(KvRolledITubePairTest, IOlderRecordsAndDxfKeepTheModel) {
  AcGePoint3d a(0, 0, 0), b(1000, 0, 0);
  I m(a, b, KvObject::Secao, 200, 100, 6, 10, I::kSlopedFlanges, 0, 2000, 20);
  {  // version 1: the ten numbers, no model
    kvdb::MemoryDwgFiler f;
    m.KvObject::dwgOutFields(&f);
    f.writeInt16(1);
    for (int i = 1; i <= 10; ++i) f.writeDouble(i);
    f.rewind();
    I back;
    // Set to another model first, to show that reading a version 1 record puts the model back to
    // round toes.
    back.setTipo(I::kSharpToes);
    ASSERT_EQ(back.dwgInFields(&f), Acad::eOk);
    I::ISolType t = I::kSharpToes;
    back.tipo(t);
    EXPECT_EQ(t, I::kRoundToes);
    // The slope is the ninth stored number and EspMedia the tenth.
    EXPECT_EQ(get(back, &I::Inclinacao), 9);
    EXPECT_EQ(get(back, &I::EspMedia), 10);
    // Filed again as a whole current record, it reads back the same.
    kvdb::MemoryDwgFiler again;
    back.dwgOutFields(&again);
    again.rewind();
    I third;
    ASSERT_EQ(third.dwgInFields(&again), Acad::eOk);
    // A failing read shows that the third member used up the whole record.
    Adesk::Int16 extra = 0;
    EXPECT_NE(again.readInt16(&extra), Acad::eOk);
  }
  {  // DXF keeps the model; a record without its group leaves it as it is
    kvdb::MemoryDxfFiler f;
    m.dxfOutFields(&f);
    f.rewind();
    I back;
    ASSERT_EQ(back.dxfInFields(&f), Acad::eOk);
    I::ISolType t = I::kRoundToes;
    back.tipo(t);
    EXPECT_EQ(t, I::kSlopedFlanges);
    kvdb::MemoryDxfFiler old;
    m.KvObject::dxfOutFields(&old);
    // A record by hand: the subclass marker, version 2 and the ten reals, but no model group.
    // Unlike the version 1 drawing record above, it leaves the sharp toes in place.
    old.writeString(AcDb::kDxfSubclass, L"KvILaminadoUSA");
    old.writeInt16(AcDb::kDxfXInt16, 2);
    for (int i = 1; i <= 10; ++i) old.writeDouble(AcDb::kDxfReal, i);
    old.rewind();
    I kept;
    kept.setTipo(I::kSharpToes);
    ASSERT_EQ(kept.dxfInFields(&old), Acad::eOk);
    kept.tipo(t);
    EXPECT_EQ(t, I::kSharpToes);
  }
}

TEST_F(KvRolledITubePairTest, TubeMeasuresAndNodes) {
  AcGePoint3d a(0, 0, 0), b(2000, 0, 0);
  KvTubo m(a, b, KvObject::Secao, 100, 90);
  double v = 0;
  m.Area(v);
  // Area is pi / 4 * (100^2 - 90^2), and the weight per metre is that times 0.00785.
  EXPECT_NEAR(v, 1492.2565104551517, 1e-9);
  m.KgMetro(v);
  EXPECT_NEAR(v, 11.714213607, 1e-8);
  EXPECT_NEAR(m.getArea(), 1492.2565104551517, 1e-9);
  // The perimeter is the outer circle alone, pi * 100.
  EXPECT_NEAR(m.getPerimetro(), 314.1592653589793, 1e-9);
  EXPECT_EQ(m.getEspessura(), 5);
  EXPECT_EQ(m.getAltura(), 100);
  const AcGeDoubleArray lengths = m.GeratrizLength();
  // The developed sizes: the wall of 5, and the circumference at mid wall, pi * 95.
  ASSERT_EQ(lengths.length(), 2);
  EXPECT_EQ(lengths[0], 5);
  EXPECT_NEAR(lengths[1], 298.4513020910303, 1e-9);
  wchar_t text[kvMemberTextSize];
  m.getDimensoes(text);
  EXPECT_STREQ(text, L"100x5");
  // The area decides the weight; the stored figures do not.
  m.setArea(1);
  // The final 2 is the length in metres, from 2000.
  EXPECT_NEAR(m.getPeso(), 1492.2565104551517 * 0.00785 * 2, 1e-9);
  const KvGeratriz g = sectionOf(m);
  ASSERT_EQ(g.Qtd(), 19);
  // The outer contour is nodes 0 to 6, with 6000 on the last before the bore's twelve nodes.
  EXPECT_EQ(g.GetBulge(6), 6000);
  EXPECT_NEAR(g.GetBulge(1), -kQuarter, 1e-9);
  EXPECT_EQ(g.GetBulge(19), 5000);
  KvTubo solid(a, b, KvObject::Secao, 50, 0);
  const KvGeratriz s = sectionOf(solid);
  // With no bore there is one contour of seven nodes, so no 6000 mark between contours.
  ASSERT_EQ(s.Qtd(), 7);
  for (Adesk::UInt16 i = 0; i < 7; ++i) EXPECT_NE(s.GetBulge(i), 6000) << i;
  solid.CalculeDireita();  // side views at any section angle
  ASSERT_EQ(solid.GetNumVertex(KvObject::Direita), 7);
  expectVector(solid, KvObject::Direita, 1, 2, 0, 25, 2000, 25);
  expectVector(solid, KvObject::Direita, 6, 2, 2000, 25, 2000, -25);
}

TEST_F(KvRolledITubePairTest, TubeExplodeAndCopies) {
  AcGePoint3d a(10, 20, 0), b(2010, 20, 0);
  for (double d : {90.0, 0.0}) {
    SCOPED_TRACE(d);
    KvTubo m(a, b, KvObject::Secao, 100, d);
    AcDbVoidPtrArray out;
    ASSERT_EQ(static_cast<AcDbEntity&>(m).explode(out), Acad::eOk);
    ASSERT_EQ(out.length(), d > 0 ? 2 : 1);
    for (int i = 0; i < out.length(); ++i) {
      auto* c = AcDbCircle::cast(static_cast<AcRxObject*>(out[i]));
      ASSERT_NE(c, nullptr);
      EXPECT_TRUE(c->center().isEqualTo(a));
      // The outer circle comes first and the bore second, both centred on the start point. The
      // caller owns the results, hence the delete.
      EXPECT_EQ(c->radius(), i == 0 ? 50 : d / 2);
      EXPECT_EQ(c->layerId(), m.layerId());
      delete c;
    }
  }
  // Placed in a side view, the same tube explodes into pieces that are not circles.
  KvTubo side(a, b, KvObject::Superior, 100, 90);
  AcDbVoidPtrArray lines;
  static_cast<AcDbEntity&>(side).explode(lines);
  EXPECT_GT(lines.length(), 0);
  for (int i = 0; i < lines.length(); ++i) {
    auto* e = static_cast<AcDbEntity*>(static_cast<AcRxObject*>(lines[i]));
    EXPECT_EQ(AcDbCircle::cast(e), nullptr);
    delete e;
  }
  // Copies by reference and by pointer must agree in figures and vectors. The node count of 19
  // below also shows that copying does not double the contours.
  KvTubo copy(side), pointed(&side);
  for (KvTubo* c : {&copy, &pointed}) {
    double D = 0, d = 0, area = 0, kg = 0, s = 0;
    c->Diametro(D);
    c->DiametroInt(d);
    c->Area(area);
    c->KgMetro(kg);
    side.KgMetro(s);
    EXPECT_EQ(D, 100);
    EXPECT_EQ(d, 90);
    EXPECT_NEAR(area, 1492.2565104551517, 1e-9);
    EXPECT_EQ(kg, s);
    ASSERT_EQ(c->GetNumVertex(), side.GetNumVertex());
    for (int i = 0; i < side.GetNumVertex(); ++i) {
      KvVector x, y;
      side.GetVector(i, x);
      c->GetVector(i, y);
      EXPECT_TRUE(x.startPoint().isEqualTo(y.startPoint())) << i;
    }
    EXPECT_EQ(sectionOf(*c).Qtd(), 19);
  }
}

// Returns a new object that the caller must free; the tests hand it to a unique_ptr. Height 150,
// width 50, thickness 5, gap 10, offset 20, radii 8 and 4, EspMedia 7.
KvUULaminado* sideBySide(double angleSecao = 0.0) {
  AcGePoint3d a(0, 0, 0), b(1000, 0, 0);
  return new KvUULaminado(a, b, KvObject::Secao, 150, 50, 5, 10, 20, 8, 4, 7, angleSecao, 3400,
                          26.8);
}

// The bulge of the channel's fillets, 127 times the tangent of a quarter of about 80.54 degrees.
constexpr double kTubeFillet = 46.56192938816165;

TEST_F(KvRolledITubePairTest, PairNodesAndMeasures) {
  std::unique_ptr<KvUULaminado> m(sideBySide(0.3));
  // The section is built at angle 0, so this checks that the angle is put back.
  EXPECT_EQ(m->angleSecao(), 0.3);
  EXPECT_EQ(m->getLargura(), 110);
  const KvGeratriz g = sectionOf(*m);
  ASSERT_EQ(g.Qtd(), 28);
  EXPECT_EQ(g.GetBulge(13), 6000);
  EXPECT_EQ(g.GetBulge(28), 5000);
  EXPECT_NEAR(g.GetVertex(28).x, 55, 1e-12);
  EXPECT_NEAR(g.GetVertex(28).y, 75, 1e-12);
  // Node 3 starts a toe fillet and node 5 a root fillet. In the second contour, 14 nodes on,
  // mirroring has swapped their signs.
  EXPECT_NEAR(g.GetBulge(3), -kTubeFillet, 1e-9);
  EXPECT_NEAR(g.GetBulge(14 + 3), kTubeFillet, 1e-9);
  EXPECT_NEAR(g.GetBulge(14 + 5), -kTubeFillet, 1e-9);
  EXPECT_NEAR(g.GetVertex(14 + 2).x, 60, 1e-9);  // the tips face each other across the gap
  EXPECT_TRUE(g.GetVertex(10).isEqualTo(g.GetVertex(11)));
  m->setEixoX(5);
  KvGeratriz moved;
  // Fills a fresh generatrix directly, so the new offset shows without rebuilding the member: the
  // axis node goes from 55 to 60.
  m->appendSectionNodes(moved);
  EXPECT_NEAR(moved.GetVertex(28).x, 60, 1e-12);
  AcGePoint3d o(0, 0, 0);
  KvUULaminado cat(o, KvObject::Secao, 150, 50, 6, 12, 20, 8, 4, 10, 0, 0, 100, 0, 0);
  wchar_t text[kvMemberTextSize];
  cat.getDimensoes(text);
  // EspMedia, 10, comes before the gap, 12.
  EXPECT_STREQ(text, L"150x50x6x10x12");
  KvUULaminado blank;
  blank.getPerfil(text);
  wchar_t entry[kvMemberTextSize] = L"";
  blank.getPerfilUsr(entry);
  EXPECT_STREQ(text, entry[0] != L'\0' ? entry : L"UULam");
  std::unique_ptr<Kv2ULaminado> same(
      new Kv2ULaminado(o, KvObject::Secao, 150, 50, 5, 10, 20, 8, 4, 0, 7, 0, 0, 0, 0, 0));
  // The other pair is made of the same channel, so the perimeters agree although one section is
  // turned by 0.3.
  EXPECT_NEAR(m->getPerimetro(), same->getPerimetro(), 1e-9);
}

TEST_F(KvRolledITubePairTest, PairOutlineSideViewsAndVersionZero) {
  std::unique_ptr<KvUULaminado> m(sideBySide());
  m->ClearVertexes(KvObject::Secao);
  m->CalculeSecao();
  ASSERT_EQ(m->GetNumVertex(KvObject::Secao), 24);
  expectVector(*m, KvObject::Secao, 0, 2, 50, 0, 50, 150);   // the first web's back
  expectVector(*m, KvObject::Secao, 12, 2, 60, 0, 60, 150);  // the second's, across the gap
  m->CalculeSuperior();
  ASSERT_EQ(m->GetNumVertex(KvObject::Superior), 11);
  // The inner web face is at half the gap plus the thickness, 10, the back at 5 and the toes at
  // 55. Entry 8 is the mirror image of entry 3.
  expectVector(*m, KvObject::Superior, 1, 1, 0, 10, 1000, 10);
  expectVector(*m, KvObject::Superior, 2, 2, 0, 5, 1000, 5);
  expectVector(*m, KvObject::Superior, 3, 2, 0, 55, 1000, 55);
  expectVector(*m, KvObject::Superior, 8, 2, 0, -55, 1000, -55);
  m->CalculeEsquerda();
  ASSERT_EQ(m->GetNumVertex(KvObject::Esquerda), 7);
  std::unique_ptr<KvUULaminado> odd(sideBySide(0.1));
  odd->CalculeSuperior();
  EXPECT_EQ(odd->GetNumVertex(KvObject::Superior), 0);
  kvdb::MemoryDwgFiler f;
  m->KvObject::dwgOutFields(&f);
  // A version 0 record is the eleven numbers in the order of the class's field list, the gap last.
  f.writeInt16(0);
  for (int i = 1; i <= 11; ++i) f.writeDouble(i);
  f.rewind();
  KvUULaminado back;
  ASSERT_EQ(back.dwgInFields(&f), Acad::eOk);
  double v = 0;
  back.Afastamento(v);
  EXPECT_EQ(v, 11);
  back.Altura(v);
  EXPECT_EQ(v, 1);
}

}  // namespace

// The round bar: measures, explode, copies and records.
#include <memory>

#include "PlateFamilyTestSupport.h"
#include "db/AcDbCircle.h"

namespace {

using KvBarraRedondaTest = PlateFamilyTest;
using V = KvObject;

// Builds round bars of length 500 at (10, 20) and checks their measures, exploded entities, copies
// and filed records. The caller owns the bar that the helper returns, so the tests wrap it in a
// unique_ptr or hand it to the drawing file helper. Copies and read-back bars are compared with
// their source through the diameter and the nodes of the section. Exploded entities also belong to
// the caller and are released by a second helper.
KvBarraRedonda* bar(V::KvVistas view = V::Secao, double d = 20) {
  AcGePoint3d o(10, 20, 0);
  return new KvBarraRedonda(o, view, d, 500, 0);
}

// The array holds void pointers, so the cast is needed for delete to reach the entity's
// destructor. The array keeps its stale pointers afterwards and must not be freed twice.
void freeAll(AcDbVoidPtrArray& a) {
  for (int i = 0; i < a.length(); ++i) delete static_cast<AcDbEntity*>(a[i]);
}

TEST_F(KvBarraRedondaTest, MeasuresAndTexts) {
  std::unique_ptr<KvBarraRedonda> b(bar());
  // Diameter 20 gives pi x 10 x 10 = 314.159 for the area and pi x 20 = 62.832 for the perimeter.
  EXPECT_NEAR(b->getArea(), 314.1592653589793, 1e-9);
  EXPECT_NEAR(b->getPerimetro(), 62.83185307179586, 1e-9);
  EXPECT_EQ(b->getAltura(), 20.0);
  EXPECT_EQ(b->getLargura(), 20.0);
  EXPECT_EQ(b->getEspessura(), 20.0);
  wchar_t text[kvMemberTextSize];
  b->getDimensoes(text);
  // %%c is the drawing text code for the diameter sign.
  EXPECT_STREQ(text, L"%%c20");
  KvGeratriz section;
  b->GetSecao(section);
  EXPECT_EQ(section.Qtd(), 6);
  EXPECT_GT(b->GetNumVertex(), 0);

  db->setLunits(2);
  db->setLuprec(2);
  const std::wstring t = listed(*b);
  const std::wstring tail = L"\nDiametro:\t20.00\nÁrea da seção   :\t314.16";
  // Without this stop a text shorter than the tail would wrap the unsigned subtraction below, and
  // substr would throw.
  ASSERT_GE(t.size(), tail.size());
  EXPECT_EQ(t.substr(t.size() - tail.size()), tail);
}

TEST_F(KvBarraRedondaTest, ExplodeInTheSectionIsOneCircle) {
  std::unique_ptr<KvBarraRedonda> b(bar());
  b->setLayer(L"0");
  AcDbVoidPtrArray out;
  ASSERT_EQ(b->AcDbEntity::explode(out), Acad::eOk);
  ASSERT_EQ(out.length(), 1);
  // The cast gives null for an entity of another class, which the next check catches before the
  // radius is read.
  auto* c = AcDbCircle::cast(static_cast<AcDbEntity*>(out[0]));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->radius(), 10.0);
  expectPoint(c->center(), 10, 20);
  EXPECT_EQ(c->layerId(), b->layerId());
  freeAll(out);

  // In view 6 the bar must explode as the base class does, so the count is compared with a direct
  // call of the base version.
  std::unique_ptr<KvBarraRedonda> back(bar(static_cast<V::KvVistas>(6)));
  AcDbVoidPtrArray general;
  ASSERT_EQ(back->AcDbEntity::explode(general), Acad::eOk);
  AcDbVoidPtrArray base;
  back->KvObject::explode(base, 1);
  EXPECT_EQ(general.length(), base.length());
  EXPECT_GT(general.length(), 1) << "the outline of the view, not the circle";
  freeAll(general);
  freeAll(base);
}

TEST_F(KvBarraRedondaTest, CopiesEqualTheirSource) {
  std::unique_ptr<KvBarraRedonda> b(bar(V::Superior, 32));
  // Both copy constructors, by reference and by pointer, are tried with both flag values and must
  // give equal bars.
  for (int flag : {1, 0}) {
    SCOPED_TRACE(flag);
    std::unique_ptr<KvBarraRedonda> byRef(new KvBarraRedonda(*b, flag));
    std::unique_ptr<KvBarraRedonda> byPtr(new KvBarraRedonda(b.get(), flag));
    for (KvBarraRedonda* c : {byRef.get(), byPtr.get()}) {
      double d = 0;
      c->diametro(d);
      EXPECT_EQ(d, 32.0);
      EXPECT_EQ(c->Vista(), V::Superior);
      expectPoint(c->endPoint(), b->endPoint().x, b->endPoint().y);
      EXPECT_EQ(c->GetNumVertex(), b->GetNumVertex());
      KvGeratriz s1, s2;
      c->GetSecao(s1);
      b->GetSecao(s2);
      expectSameNodes(&s1, &s2);
    }
  }
}

TEST_F(KvBarraRedondaTest, Records) {
  std::unique_ptr<KvBarraRedonda> b(bar(V::Superior, 25));
  std::unique_ptr<KvBarraRedonda> dwg = viaDwg(b.get());
  // After DWG the whole record must match; the DXF bar is checked by its values in the loop below.
  EXPECT_EQ(record(dwg.get()), record(b.get()));
  std::unique_ptr<KvBarraRedonda> dxf = viaDxf(b.get());
  for (KvBarraRedonda* back : {dwg.get(), dxf.get()}) {
    double d = 0;
    back->diametro(d);
    EXPECT_EQ(d, 25.0);
    EXPECT_NEAR(back->getArea(), b->getArea(), 1e-12);
    KvGeratriz s1, s2;
    back->GetSecao(s1);
    b->GetSecao(s2);
    expectSameNodes(&s1, &s2);
    EXPECT_EQ(back->Versao(), 1);
  }

  // A newer record is refused; an empty DXF record is a default bar.
  kvdb::MemoryDwgFiler f(AcDb::kFileFiler);
  // Base part from the real bar, then a version of 2 by hand: the class files version 1, so
  // reading must end with status 301.
  ASSERT_EQ(b->KvObject::dwgOutFields(&f), Acad::eOk);
  f.writeInt16(2);
  f.writeDouble(25);
  f.rewind();
  std::unique_ptr<KvBarraRedonda> newer(new KvBarraRedonda);
  EXPECT_EQ(newer->dwgInFields(&f), static_cast<Acad::ErrorStatus>(301));
  kvdb::MemoryDxfFiler empty;
  std::unique_ptr<KvBarraRedonda> none(new KvBarraRedonda);
  EXPECT_EQ(none->dxfInFields(&empty), Acad::eOk);
  // Starting from -1 shows that diametro really wrote the 0.
  double d = -1;
  none->diametro(d);
  EXPECT_EQ(d, 0.0);

  // The bar is made by a callback and checked again after the trip through the file, including
  // that it still has vertices to draw.
  viaDrawingFile({[&]() -> AcDbEntity* { return bar(V::Secao, 16); }}, "bars.kvd",
                 [&](size_t, AcDbObject* m) {
                   KvBarraRedonda* r = KvBarraRedonda::cast(m);
                   ASSERT_NE(r, nullptr);
                   double v = 0;
                   r->diametro(v);
                   EXPECT_EQ(v, 16.0);
                   EXPECT_GT(r->GetNumVertex(), 0);
                 });
}

}  // namespace

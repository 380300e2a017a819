// The welded I: flanges, series, texts, measures and records.
#include <cfloat>
#include <memory>

#include "PlateFamilyTestSupport.h"

namespace {

using KvISoldadoTest = PlateFamilyTest;
using V = KvObject;

// The helper takes each flange as thickness then width, while the constructor wants both widths
// first and then both thicknesses. The final 98 is the weight per metre that KgMetro gives back.
KvISoldado* welded(double tf1 = 12.5, double m1 = 250, double tf2 = 12.5, double m2 = 250,
                   double tw = 8, double h = 500) {
  AcGePoint3d o(0, 0, 0);
  return new KvISoldado(o, h, m1, m2, tf1, tf2, tw, 1000, V::Secao, 0, 0, 98);
}

TEST_F(KvISoldadoTest, FlangesGiveTheCommonThickness) {
  AcGePoint3d a(0, 0, 0), b(1000, 0, 0);
  // Flanges that differ by 0.01 still count as equal and give the thickness of the first, 12.5.
  // With 12.5 and 16 there is no common value: tf gives 0 and getEspessura falls back to the web,
  // 8.
  KvISoldado near(a, b, 500, 250, 250, 12.5, 12.51, 8, V::Superior, 0, 98);
  EXPECT_EQ(near.getEspessura(), 12.5);
  double tf = -1;
  near.tf(tf);
  EXPECT_EQ(tf, 12.5);
  KvISoldado apart(a, b, 500, 250, 250, 12.5, 16, 8, V::Superior, 0, 98);
  apart.tf(tf);
  EXPECT_EQ(tf, 0.0);
  EXPECT_EQ(apart.getEspessura(), 8.0);
  std::unique_ptr<KvISoldado> w(welded(12.5, 200, 12.5, 250));
  // With unequal flanges the width is that of the wider one.
  EXPECT_EQ(w->getLargura(), 250.0);
  EXPECT_EQ(w->getAltura(), 500.0);
}

TEST_F(KvISoldadoTest, SeriesIsTheUserName) {
  std::unique_ptr<KvISoldado> w(welded());
  // The series is not kept apart from the user name: with no name set it reads as PS, and
  // setSubType works by writing the name, which getPerfil then returns.
  EXPECT_EQ(w->subType(), KvISoldado::PS);
  w->setUserName(L"VS");
  EXPECT_EQ(w->subType(), KvISoldado::VS);
  ASSERT_EQ(w->setSubType(KvISoldado::CVS), Acad::eOk);
  EXPECT_STREQ(w->userName(), L"CVS");
  wchar_t text[kvMemberTextSize];
  w->getPerfil(text);
  EXPECT_STREQ(text, L"CVS");
  // A value outside the series is refused before the name is touched, so CVS remains.
  EXPECT_EQ(w->setSubType(static_cast<KvISoldado::SubType>(4)), Acad::eInvalidInput);
  EXPECT_STREQ(w->userName(), L"CVS");
  EXPECT_EQ(KvISoldado::translateToName(static_cast<KvISoldado::SubType>(-1)), nullptr);
}

TEST_F(KvISoldadoTest, OutlineMeasuresAndTexts) {
  std::unique_ptr<KvISoldado> w(welded());
  // The nodes form three separate plates, two flanges and the web, on their mid-lines. A value
  // above 6000 ends one plate and carries the thickness of the next: 6008 after the second flange
  // announces the web of 8. The web runs from 6.25 to 481.25, between the inner faces of the
  // flanges.
  expectNodes(w->Geratriz(), {{0, 0, 0},
                              {250, 0, 6012.5},
                              {0, 487.5, 0},
                              {250, 487.5, 6008},
                              {125, 6.25, 0},
                              {125, 481.25, 0},
                              {125, 243.75, 5000}});
  const AcGeDoubleArray l = w->GeratrizLength();
  ASSERT_EQ(l.length(), 6);
  // Thickness and length alternate, one pair for each plate. The area is their sum of products: 2
  // * 12.5 * 250 + 8 * 475 = 10050.
  const double want[6] = {12.5, 250, 12.5, 250, 8, 475};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(l[i], want[i], 1e-9) << i;
  EXPECT_NEAR(w->getArea(), 10050, 1e-6);
  EXPECT_GT(w->getPerimetro(), 0.0);
  wchar_t text[kvMemberTextSize];
  w->getDimensoes(text);
  EXPECT_STREQ(text, L"500x250x12.50x8");
  std::unique_ptr<KvISoldado> u(welded(12.5, 250, 16, 200));
  // Equal flanges are written once, as in the text above; unequal ones give both widths and then
  // both thicknesses.
  u->getDimensoes(text);
  EXPECT_STREQ(text, L"500x250x200x12.50x16x8");

  db->setLunits(2);
  db->setLuprec(2);
  const std::wstring t = listed(*w);
  const std::wstring tail =
      L"\nDimensões       500.00x250.00x12.50x8.00\nÁrea da seção   10050.00 mm2";
  ASSERT_GE(t.size(), tail.size());
  EXPECT_EQ(t.substr(t.size() - tail.size()), tail);
  const std::wstring ut = listed(*u);
  EXPECT_NE(ut.find(L"500.00x250.00x200.00x12.50x16.00x8.00"), std::wstring::npos);
}

TEST_F(KvISoldadoTest, RecordsKeepUnequalFlanges) {
  std::unique_ptr<KvISoldado> w(welded(12.5, 250, 16, 200));
  w->setSubType(KvISoldado::CS);
  // Both record forms must keep the two flanges apart, so the same checks run on the DWG and the
  // DXF result.
  std::unique_ptr<KvISoldado> backs[2] = {viaDwg(w.get()), viaDxf(w.get())};
  for (const auto& back : backs) {
    double v = 0;
    back->tf1(v);
    EXPECT_EQ(v, 12.5);
    back->tf2(v);
    EXPECT_EQ(v, 16.0);
    back->mesa2(v);
    EXPECT_EQ(v, 200.0);
    back->KgMetro(v);
    EXPECT_EQ(v, 98.0);
    expectSameNodes(back->Geratriz(), w->Geratriz());
    EXPECT_EQ(back->Versao(), 4);
  }
  EXPECT_EQ(record(viaDwg(w.get()).get()), record(w.get()));

  viaDrawingFile({[&]() -> AcDbEntity* { return new KvISoldado(*w); }}, "welded.kvd",
                 [&](size_t, AcDbObject* m) {
                   KvISoldado* b = KvISoldado::cast(m);
                   ASSERT_NE(b, nullptr);
                   double v = 0;
                   b->tf2(v);
                   EXPECT_EQ(v, 16.0);
                   EXPECT_EQ(b->subType(), KvISoldado::CS);
                   expectSameNodes(b->Geratriz(), w->Geratriz());
                 });
}

TEST_F(KvISoldadoTest, OlderRecords) {
  std::unique_ptr<KvISoldado> w(welded(10, 250, 10, 250));
  // Version 2: the nodes without the reference node, no flange thicknesses.
  kvdb::MemoryDwgFiler f(AcDb::kFileFiler);
  ASSERT_EQ(w->KvObject::dwgOutFields(&f), Acad::eOk);
  // DBL_MAX stands where the oldest form has its first dimension, so it marks a record that
  // carries a version number.
  f.writeDouble(DBL_MAX);
  f.writeUInt16(2);
  // The flange thickness of 14 differs on purpose from the 10 used for the nodes: the checks below
  // then prove that both flanges take the number in the record and not one worked out from the
  // outline.
  for (double v : {14.0, 8.0, 500.0, 250.0, 250.0, 90.0}) f.writeDouble(v);
  const Adesk::UInt16 n = w->Geratriz()->Qtd();
  f.writeInt32(n);
  for (Adesk::UInt16 i = 0; i < n; ++i) {
    f.writeVector3d(w->Geratriz()->GetVertex(i));
    f.writeDouble(w->Geratriz()->GetBulge(i));
  }
  f.rewind();
  std::unique_ptr<KvISoldado> v2(new KvISoldado);
  ASSERT_EQ(v2->dwgInFields(&f), Acad::eOk);
  double t1 = 0, t2 = 0;
  v2->tf1(t1);
  v2->tf2(t2);
  EXPECT_EQ(t1, 14.0);
  EXPECT_EQ(t2, 14.0);
  EXPECT_EQ(v2->Geratriz()->Qtd(), n);
  // Since the record holds no reference node, the reader adds one at the origin with the usual
  // 5000, not at the middle of the section as in a new outline.
  expectPoint(AcGePoint3d::kOrigin + v2->Geratriz()->GetVertex(n), 0, 0);
  EXPECT_EQ(v2->Geratriz()->GetBulge(n), 5000.0);
  // The older version is not kept: after reading, the member reports 4.
  EXPECT_EQ(v2->Versao(), 4);

  // The oldest form: five dimensions and nothing else; the outline is built from them.
  kvdb::MemoryDwgFiler old(AcDb::kFileFiler);
  ASSERT_EQ(w->KvObject::dwgOutFields(&old), Acad::eOk);
  // Flange, web, height and the two widths come with no marker before them. They match the
  // defaults of welded(), so the rebuilt outline can be compared with a new one.
  for (double v : {12.5, 8.0, 500.0, 250.0, 250.0}) old.writeDouble(v);
  old.rewind();
  std::unique_ptr<KvISoldado> v0(new KvISoldado);
  ASSERT_EQ(v0->dwgInFields(&old), Acad::eOk);
  std::unique_ptr<KvISoldado> same(welded());
  expectSameNodes(v0->Geratriz(), same->Geratriz());
  EXPECT_NEAR(v0->getArea(), 10050, 1e-6);
}

// Its DXF records were written as versions 1 and 4 only: any other version is refused with the
// reader's message, and the two it wrote read with the numbers they carry.
TEST_F(KvISoldadoTest, DxfRecordVersions) {
  std::unique_ptr<KvISoldado> w(welded());
  const struct {
    int version;
    Acad::ErrorStatus read;
  } cases[] = {{0, Acad::eInvalidDxfCode}, {1, Acad::eOk}, {2, Acad::eInvalidDxfCode},
               {3, Acad::eInvalidDxfCode}, {4, Acad::eOk}, {5, Acad::eInvalidDxfCode}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    kvdb::MemoryDxfFiler f;
    ASSERT_EQ(w->KvObject::dxfOutFields(&f), Acad::eOk);
    f.writeString(AcDb::kDxfSubclass, L"KvISoldado");
    f.writeDouble(AcDb::kDxfReal, DBL_MAX);
    f.writeInt16(AcDb::kDxfXInt16, static_cast<Adesk::Int16>(c.version));
    for (double v : {10.0, 6.0, 400.0, 200.0, 200.0, 55.0}) f.writeDouble(AcDb::kDxfReal, v);
    // A node count of zero ends the record, so the values checked below come from the dimensions
    // alone.
    f.writeInt32(AcDb::kDxfInt32, 0);
    f.rewind();
    KvISoldado back;
    const Acad::ErrorStatus es = back.dxfInFields(&f);
    EXPECT_EQ(es, c.read);
    if (es != Acad::eOk) {
      // A refused record also leaves the message in the filer. The loop then moves on, as the
      // contents of the member are not checked after a failed read.
      EXPECT_STREQ(f.errorMessage(), L"\nKV_MorIX erro ao ler DXF.");
      continue;
    }
    double v = 0;
    back.altura(v);
    EXPECT_EQ(v, 400.0);
    // The record has one flange thickness, 10, and the second flange takes it too, in version 1
    // and version 4 alike.
    back.tf2(v);
    EXPECT_EQ(v, 10.0);
    EXPECT_EQ(back.Versao(), 4);
  }
}

}  // namespace

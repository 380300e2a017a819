// The plate: measures, thickness change, grips, the hole test and its records.
#include <cmath>
#include <memory>

#include "PlateFamilyTestSupport.h"
#include "gi/GiRecorder.h"

namespace {

using KvChapaTest = PlateFamilyTest;
using V = KvObject;

// The width comes before the thickness, as in the constructor. The plate is allocated with new
// because some tests hand it to the database; the others must hold it in a unique_ptr.
KvChapa* plate(V::KvVistas view = V::Secao, double width = 200, double thick = 10,
               double len = 1000) {
  AcGePoint3d o(0, 0, 0);
  return new KvChapa(o, view, width, thick, len, 0, 0);
}

TEST_F(KvChapaTest, MeasuresAndTexts) {
  std::unique_ptr<KvChapa> p(plate());
  EXPECT_DOUBLE_EQ(p->getVolume(), 2000000.0);
  EXPECT_NEAR(p->getPeso(), 15.7, 1e-9);
  // Painting covers all six faces, in square metres: 2 * (200 + 10) * 1000 for the long ones and 2
  // * 200 * 10 for the ends give 424000 mm2.
  EXPECT_NEAR(p->getAreaPintura(), 0.424, 1e-12);
  wchar_t text[kvMemberTextSize];
  p->getDimensoes(text);
  EXPECT_STREQ(text, L"10x200");
  EXPECT_EQ(p->getAltura(), 200.0);
  EXPECT_EQ(p->getLargura(), 0.0);
  EXPECT_EQ(p->getPerimetro(), 0.0);
  EXPECT_EQ(p->getEspessura(), 10.0);
  EXPECT_EQ(p->getType(), 0);
  EXPECT_NEAR(p->getArea(), 2000.0, 1e-9);
  // The outline is a single line along the width, without the thickness. The third node is the
  // reference node, marked here by -5000.
  expectNodes(p->Geratriz(), {{0, 0, 0}, {0, 200, 0}, {0, 0, -5000}});

  // No width: square in section; Create keeps what it is given.
  std::unique_ptr<KvChapa> sq(plate(V::Secao, 0, 12));
  // The constructor replaces a width of zero with the thickness, 12 here, whereas the Create call
  // below leaves the width at 0.
  EXPECT_EQ(sq->largura(), 12.0);
  sq->Create(AcGePoint3d(5, 5, 0), 8, 300, 0, V::Superior);
  EXPECT_EQ(sq->largura(), 0.0);
  EXPECT_EQ(sq->espessura(), 8.0);
  expectPoint(sq->endPoint(), 305, 5);

  // A new width changes the queries at once, the outline only after Create.
  std::unique_ptr<KvChapa> w(plate());
  w->setlargura(100);
  EXPECT_DOUBLE_EQ(w->getVolume(), 1000000.0);
  EXPECT_EQ(w->getAltura(), 100.0);
  w->getDimensoes(text);
  EXPECT_STREQ(text, L"10x100");
  // The area still comes from the old outline, 10 * 200, although the volume already uses the new
  // width: 10 * 100 * 1000.
  EXPECT_NEAR(w->getArea(), 2000.0, 1e-9);
  EXPECT_EQ(w->Geratriz()->GetVertex(1).y, 200.0);
}

TEST_F(KvChapaTest, ThicknessMovesHolesThroughThePlateAndReachesLinkedPlates) {
  KvChapa* p = plate();
  KvChapa* linked = plate();
  KvUDobrado* other = channel();
  // The plate that changes is the parent and the two others are its views. One view is a channel,
  // to show that the thickness is passed on to plates and not to other linked members.
  p->setObjectType(V::ObjetoPai);
  linked->setObjectType(V::ObjetoVista);
  other->setObjectType(V::ObjetoVista);
  const AcDbObjectId pid = append(p), lid = append(linked), oid = append(other);
  ASSERT_EQ(acdbOpenObject(p, pid, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId l = lid, o = oid;
  ASSERT_EQ(p->LinkObj(l), Acad::eOk);
  ASSERT_EQ(p->LinkObj(o), Acad::eOk);
  KvFuro f;
  f.Add(AcGeVector3d(-5, 50, 0), AcGeVector3d(5, 50, 0), 18, 0, 0);     // across the plate
  f.Add(AcGeVector3d(0, 20, 100), AcGeVector3d(0, 60, 100), 18, 0, 0);  // along its faces
  // Given relative to the outline's reference origin, as the plate reads them back.
  KvFuro probe;
  // The first round trip measures the shift between the holes as given and as read back. Moving
  // the holes by the opposite of that shift and setting them again makes the plate return the
  // coordinates written above, so the checks can use plain numbers.
  p->setFuros(&f);
  p->Furos(probe, 1);
  const AcGeVector3d back = probe.getIni(0) - f.getIni(0);
  f.translateFuros(-back);
  p->setFuros(&f);

  // The half thickness grows from 5 to 6, so the hole across the plate has its ends moved from -5
  // and 5 to -6 and 6. The hole along the faces lies at x = 0 and stays where it is.
  ASSERT_EQ(p->setespessura(12), Acad::eOk);
  KvFuro moved;
  p->Furos(moved, 1);
  ASSERT_EQ(moved.Qtd(), 2);
  EXPECT_NEAR(moved.getIni(0).x, -6, 1e-9);
  EXPECT_NEAR(moved.getFim(0).x, 6, 1e-9);
  EXPECT_NEAR(moved.getIni(0).y, 50, 1e-9);
  EXPECT_NEAR(moved.getIni(1).y, 20, 1e-9);
  EXPECT_NEAR(moved.getFim(1).y, 60, 1e-9);
  EXPECT_NEAR(moved.getIni(1).x, 0, 1e-9);
  EXPECT_EQ(p->espessura(), 12.0);
  // The plate is closed before its views are opened, so that no object stays open for write while
  // the results are read.
  p->close();

  ASSERT_EQ(acdbOpenObject(linked, lid, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(linked->espessura(), 12.0);
  linked->close();
  ASSERT_EQ(acdbOpenObject(other, oid, AcDb::kForRead), Acad::eOk);
  double e = 0;
  other->espessura(e);
  EXPECT_EQ(e, 2.0);
  other->close();
}

TEST_F(KvChapaTest, EveryGripMovesTheWholePlate) {
  std::unique_ptr<KvChapa> p(plate(V::Superior));
  AcGePoint3dArray grips;
  AcDbIntArray modes, geom;
  ASSERT_EQ(p->getGripPoints(grips, modes, geom), Acad::eOk);
  ASSERT_GT(grips.length(), 0);
  // The first and the last grip stand for the whole set. Start and end are read again on each
  // pass, because the pass before has already moved the plate.
  for (int index : {0, grips.length() - 1}) {
    const AcGePoint3d s = p->startPoint(), e = p->endPoint();
    AcDbIntArray idx;
    idx.append(index);
    ASSERT_EQ(p->moveGripPointsAt(idx, AcGeVector3d(10, 20, 0)), Acad::eOk);
    expectPoint(p->startPoint(), s.x + 10, s.y + 20);
    expectPoint(p->endPoint(), e.x + 10, e.y + 20);
  }
  const AcGePoint3d s = p->startPoint();
  AcDbIntArray idx;
  idx.append(0);
  // A zero offset is accepted with eOk and leaves the plate in place.
  ASSERT_EQ(p->moveGripPointsAt(idx, AcGeVector3d(0, 0, 0)), Acad::eOk);
  expectPoint(p->startPoint(), s.x, s.y);
}

TEST_F(KvChapaTest, TheAxisIsNeverDrawn) {
  std::unique_ptr<KvChapa> p(plate(V::Superior));
  KvVector axis;
  ASSERT_TRUE(p->GetVectorEixo(V::Superior, axis));
  // The axis is not hidden until the plate has been drawn. Drawing changes the plate's own vector,
  // which is why the axis is fetched a second time afterwards.
  EXPECT_EQ(axis.hidden(), 0);
  kvgi::Record rec;
  kvgi::Recorder r(rec);
  EXPECT_GT(r.drawObject(p.get()), 0u);
  ASSERT_TRUE(p->GetVectorEixo(V::Superior, axis));
  EXPECT_EQ(axis.hidden(), 1);
}

TEST_F(KvChapaTest, HoleInsideTheOutline) {
  std::unique_ptr<KvChapa> p(plate(V::Superior, 10, 200, 1000));
  // Seen from above, a plate along X shows its length and its thickness.
  AcGePoint3d lo(1e9, 1e9, 0), hi(-1e9, -1e9, 0);
  KvVector v;
  for (int i = 0; i < p->GetNumVertex(); ++i) {
    if (!p->GetVector(i, v) || v.type() != kKvVisibleEdge) continue;
    for (const AcGePoint3d& q : {v.startPoint(), v.endPoint()}) {
      lo.set(std::fmin(lo.x, q.x), std::fmin(lo.y, q.y), 0);
      hi.set(std::fmax(hi.x, q.x), std::fmax(hi.y, q.y), 0);
    }
  }
  ASSERT_LT(lo.x, hi.x);
  const AcGePoint3d mid((lo.x + hi.x) / 2, (lo.y + hi.y) / 2, 0);
  struct Case {
    AcGePoint3d centre;
    double radius, folga;
    int inside;
  };
  // Centres are placed from the measured box and not from the plate's dimensions. The last two
  // rows share centre and radius, so the clearance of 2 alone turns the answer from 1 to 0.
  const Case cases[] = {
      {mid, 9, 1, 1},
      {AcGePoint3d(lo.x + 20, mid.y, 0), 9, 2, 1},
      {AcGePoint3d(lo.x + 5, mid.y, 0), 9, 0, 0},  // reaches over the end
      {AcGePoint3d(hi.x - 3, mid.y, 0), 9, 0, 0},  // over the other end
      {AcGePoint3d(hi.x - 7, mid.y, 0), 9, 2, 0},  // only with its clearance
      {AcGePoint3d(hi.x - 7, mid.y, 0), 9, 0, 1},
  };
  for (const Case& c : cases) {
    KvVector hole(c.centre, c.radius, c.folga, 0, kKvHoleFace, kKvOutlineEdge, 0);
    EXPECT_EQ(p->FuroIsInside(hole), c.inside)
        << c.centre.x << "," << c.centre.y << " r " << c.radius;
  }
}

TEST_F(KvChapaTest, DwgRecordVersions) {
  std::unique_ptr<KvChapa> p(plate());
  p->setType(1);
  std::unique_ptr<KvChapa> back = viaDwg(p.get());
  EXPECT_EQ(record(back.get()), record(p.get()));
  EXPECT_EQ(back->getType(), 1);

  // Older and newer records, written by hand after the base record.
  for (int ver : {0, 1, 2, 3}) {
    SCOPED_TRACE(ver);
    kvdb::MemoryDwgFiler f(AcDb::kFileFiler);
    ASSERT_EQ(p->KvObject::dwgOutFields(&f), Acad::eOk);
    f.writeUInt16(static_cast<Adesk::UInt16>(ver));
    if (ver >= 1) {
      f.writeDouble(6);
      f.writeDouble(150);
      // The count of 2 leaves out the reference node, so three pairs of point and bulge follow it.
      f.writeInt32(2);
      f.writeVector3d(AcGeVector3d(0, 0, 0));
      f.writeDouble(0);
      f.writeVector3d(AcGeVector3d(0, 150, 0));
      f.writeDouble(0);
      f.writeVector3d(AcGeVector3d(0, 0, 0));
      f.writeDouble(-5000);
    }
    if (ver >= 2) f.writeUInt16(1);
    f.rewind();
    // The reader starts from a copy of the plate with kind 7, so that fields it leaves alone can
    // be told from fields it sets. Version 0 keeps 10, 200 and 7; version 1 resets the kind to 0;
    // versions 2 and 3 read it as 1.
    std::unique_ptr<KvChapa> m(new KvChapa(*p, 1));
    m->setType(7);
    ASSERT_EQ(m->dwgInFields(&f), Acad::eOk);
    if (ver == 0) {
      EXPECT_EQ(m->espessura(), 10.0);
      expectNodes(m->Geratriz(), {{0, 0, 0}, {0, 200, 0}, {0, 0, -5000}});
      EXPECT_EQ(m->getType(), 7);
    } else {
      EXPECT_EQ(m->espessura(), 6.0);
      EXPECT_EQ(m->largura(), 150.0);
      EXPECT_EQ(m->Geratriz()->Qtd(), 2);
      EXPECT_EQ(m->getType(), ver == 1 ? 0 : 1) << "a version 1 plate has no kind";
    }
    // The plate reports the version it has read, which can differ from the version it writes.
    EXPECT_EQ(m->Versao(), ver);
    // Whatever was read, the plate writes version 2.
    kvtest::RecordingDwgFiler out;
    m->dwgOutFields(&out);
    const std::vector<std::string> t = out.texts();
    kvtest::RecordingDwgFiler base;
    m->KvObject::dwgOutFields(&base);
    // The base record takes the first entries, so the entry at its size is the first one the plate
    // adds: its version.
    EXPECT_EQ(t[base.texts().size()], "UInt16 2");
  }
}

TEST_F(KvChapaTest, PlateWithoutOutlineGetsOneFromItsWidth) {
  // A default plate has none; writing or changing its thickness builds one.
  std::unique_ptr<KvChapa> d(new KvChapa);
  EXPECT_EQ(d->Geratriz(), nullptr);
  // Setting the width builds no outline by itself; that is left to the write inside viaDwg, where
  // 80 becomes the y of the second node.
  d->setlargura(80);
  std::unique_ptr<KvChapa> back = viaDwg(d.get());
  expectNodes(back->Geratriz(), {{0, 0, 0}, {0, 80, 0}, {0, 0, -5000}});
  std::unique_ptr<KvChapa> copy(new KvChapa(d.get(), 0));
  expectNodes(copy->Geratriz(), {{0, 0, 0}, {0, 80, 0}, {0, 0, -5000}});
  // The outline does not depend on the thickness, so the nodes are the same as before.
  ASSERT_EQ(d->setespessura(4), Acad::eOk);
  expectNodes(d->Geratriz(), {{0, 0, 0}, {0, 80, 0}, {0, 0, -5000}});
}

TEST_F(KvChapaTest, DxfKeepsThicknessWidthOutlineAndKind) {
  std::unique_ptr<KvChapa> p(plate(V::Superior, 150, 8, 600));
  p->setType(1);
  std::unique_ptr<KvChapa> back = viaDxf(p.get());
  EXPECT_EQ(back->espessura(), 8.0);
  EXPECT_EQ(back->largura(), 150.0);
  EXPECT_EQ(back->getType(), 1);
  expectSameNodes(back->Geratriz(), p->Geratriz());
  EXPECT_EQ(record(back.get()), record(p.get()));

  // A record of the base data alone reads back as a default plate.
  kvdb::MemoryDxfFiler f;
  ASSERT_EQ(p->KvObject::dxfOutFields(&f), Acad::eOk);
  f.rewind();
  std::unique_ptr<KvChapa> bare(new KvChapa);
  ASSERT_EQ(bare->dxfInFields(&f), Acad::eOk);
  EXPECT_EQ(bare->espessura(), 0.0);
  EXPECT_EQ(bare->largura(), 0.0);
  EXPECT_EQ(bare->Geratriz(), nullptr);
  EXPECT_EQ(bare->getType(), 0);
  // Unlike a DWG record of version 0, which leaves 0 in the object, a DXF record without plate
  // data leaves the current version, 2.
  EXPECT_EQ(bare->Versao(), 2);
}

TEST_F(KvChapaTest, SurvivesTheDrawingFile) {
  viaDrawingFile({[&]() -> AcDbEntity* {
                   KvChapa* p = plate(V::Superior, 120, 6, 400);
                   p->setType(1);
                   return p;
                 }},
                 "plates.kvd", [&](size_t, AcDbObject* m) {
                   KvChapa* p = KvChapa::cast(m);
                   ASSERT_NE(p, nullptr);
                   EXPECT_EQ(p->espessura(), 6.0);
                   EXPECT_EQ(p->largura(), 120.0);
                   EXPECT_EQ(p->getType(), 1);
                   expectNodes(p->Geratriz(), {{0, 0, 0}, {0, 120, 0}, {0, 0, -5000}});
                   EXPECT_EQ(p->Vista(), V::Superior);
                 });
}

TEST_F(KvChapaTest, ListLines) {
  // Decimal units with two places are set in the database because the listing formats its lengths
  // by them; other settings would change the expected text.
  db->setLunits(2);
  db->setLuprec(2);
  std::unique_ptr<KvChapa> p(plate());
  const std::wstring t = listed(*p);
  const std::wstring tail =
      L"\t\t\t\tDimensoes : 200.00x1000.00\n\t\t\t\tEspessura : 10.00\n\t\t\t\tArea de Pintura "
      L":0.42\n"
      L"\t\t\t\tPeso : 15.70kgf";
  // Without this check a listing shorter than the tail would make the subtraction wrap round, and
  // substr would throw.
  ASSERT_GE(t.size(), tail.size());
  EXPECT_EQ(t.substr(t.size() - tail.size()), tail);
  EXPECT_EQ(t.find(L"KvObject"), std::wstring::npos) << "no member lines for a plate";
}

}  // namespace

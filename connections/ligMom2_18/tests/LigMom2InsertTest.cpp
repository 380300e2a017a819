// The moment connection's insertion: where the plates and holes go, then on real members the
// picks and their refusals, the plates with their holes meeting the column's, the beam moved
// or cut, and the list rows with their marks.
#include <gtest/gtest.h>

#include <cmath>

#include "KV__MaterialList18/KvMarca.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvObjects18/types/KvFuro.h"
#include "LigMom2.h"
#include "LigMom2Fixture.h"
#include "LigMom2Layout.h"
#include "common/members/KvConnInsertion.h"
#include "db/AcDbObject.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

void expectPoint(const AcGePoint3d& p, double x, double y, double z = 0.0) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
  EXPECT_NEAR(p.z, z, 1e-9);
}

// Column: 300 high, flanges 300 x 12.5, web 8, standing on the origin; beam 400 high, flanges
// 180 x 9.5. Distances 40, 40, 60, 60, 40, 40 and t 25.
MemberSectionData columnRecord() {
  MemberSectionData c;
  c.tipo = 1;
  c.inicio.set(0, 0, 0);
  c.fim.set(0, 3000, 0);
  c.mesa = 300;
  c.altura = 300;
  c.tw = 8;
  c.tf = 12.5;
  c.comprimento = 3000;
  c.vista = 3;
  return c;
}
MemberSectionData beamRecord(double mesa = 180) {
  MemberSectionData b;
  b.tipo = 1;
  b.mesa = mesa;
  b.altura = 400;
  b.tw = 6.3;
  b.tf = 9.5;
  return b;
}
Mom2Parameters params(int bolts, int nervura) {
  Mom2Parameters p;
  p.rows = (bolts - 16) / 4 + 1;
  p.diametro = 22;
  p.af1 = p.af2 = p.ab1 = p.ab2 = 40;
  p.af3 = p.af4 = 60;
  p.t = 25;
  p.nervura = nervura;
  return p;
}

TEST(Mom2Layout, TheEndPlateItsHolesAndTheColumnsForSixteenAndTwentyFourBolts) {
  // P on the column's right face at the beam's level: H = 80 + 400 + 80 = 560, W = 280.
  const AcGePoint3d P(175, 1500, 0);
  for (int bolts : {16, 24}) {
    SCOPED_TRACE(bolts);
    const Mom2Layout l = LayoutMom2(P, kPi / 2, 1, columnRecord(), beamRecord(), params(bolts, 0));
    EXPECT_DOUBLE_EQ(l.H, 560);
    const Mom2Plate& e = l.endPlate;
    expectPoint(e.start, 162.5, 1220);
    EXPECT_DOUBLE_EQ(e.largura, 560);
    EXPECT_DOUBLE_EQ(e.espessura, 25);
    EXPECT_DOUBLE_EQ(e.length, 280);
    EXPECT_NEAR(e.viewAngle, 0, 1e-12);
    ASSERT_EQ(e.holes.size(), static_cast<std::size_t>(bolts));
    // Outer rows with the inner columns first, then the outer columns, then the rows inside
    // the flanges; all drilled from t outside the plate by 3t.
    expectPoint(e.holes[0].point, 137.5, 1260, 100);
    expectPoint(e.holes[1].point, 137.5, 1260, 180);
    expectPoint(e.holes[3].point, 137.5, 1740, 180);
    expectPoint(e.holes[4].point, 137.5, 1260, 40);
    expectPoint(e.holes[8].point, 137.5, 1349.5, 40);  // ab1 + 2 af1 + tf
    expectPoint(e.holes[11].point, 137.5, 1650.5, 240);
    expectPoint(e.holes[12].point, 137.5, 1349.5, 100);
    expectPoint(e.holes.back().point, 137.5, 1650.5 - (bolts == 24 ? 120 : 0), 180);
    for (const Mom2Hole& h : e.holes) EXPECT_EQ(h.dir, AcGeVector2d(75, 0));
    // The column: from its start, across the flange and along the axis.
    ASSERT_EQ(l.columnHoles.size(), static_cast<std::size_t>(bolts));
    expectPoint(l.columnHoles[0].point, -40, 0, 1260);
    expectPoint(l.columnHoles[4].point, -100, 0, 1260);
    expectPoint(l.columnHoles[8].point, -100, 0, 1349.5);
    for (const Mom2Hole& h : l.columnHoles)
      EXPECT_EQ(h.dir, AcGeVector2d(0, -300))
          << "towards the beam: seen on its side, the beam right";
  }
}

TEST(Mom2Layout, ReinforcementsShortenAndMoveTheStiffeners) {
  const AcGePoint3d P(175, 1500, 0);
  const Mom2Layout off = LayoutMom2(P, kPi / 2, 1, columnRecord(), beamRecord(), params(16, 0));
  EXPECT_TRUE(off.reinforcements.empty());
  // Stiffeners: 275 long (300 - 2 x 12.5), b.tf thick, the column's outstand deep.
  for (const Mom2Plate& s : off.stiffeners) {
    EXPECT_DOUBLE_EQ(s.largura, 275);
    EXPECT_DOUBLE_EQ(s.espessura, 9.5);
    EXPECT_DOUBLE_EQ(s.length, 146);
    EXPECT_NEAR(s.viewAngle, kPi / 2, 1e-12);
    EXPECT_TRUE(s.holes.empty());
  }
  expectPoint(off.stiffeners[0].start, 137.5, 1695.25);
  expectPoint(off.stiffeners[1].start, 137.5, 1304.75);

  const Mom2Layout on = LayoutMom2(P, kPi / 2, 1, columnRecord(), beamRecord(), params(16, 1));
  ASSERT_EQ(on.reinforcements.size(), 2u);
  const Mom2Plate& r1 = on.reinforcements[0];
  const Mom2Plate& r2 = on.reinforcements[1];
  // w = 2 (40 + 40) + 9.5; R1 = P + rot(pi/2)(200 + 84.75 - 4.75, 37.5 + 12.5).
  EXPECT_DOUBLE_EQ(r1.largura, 169.5);
  expectPoint(r1.start, 125, 1780);
  expectPoint(r2.start, 125, 1780 - 560);
  EXPECT_NEAR(r1.viewAngle, kPi, 1e-12);
  EXPECT_NEAR(r2.viewAngle, 0, 1e-12);
  ASSERT_EQ(r1.holes.size(), 4u);
  expectPoint(r1.holes[0].point, 75, 1820, 110);
  expectPoint(r1.holes[1].point, 75, 1909.5, 110);
  expectPoint(r1.holes[2].point, 75, 1820, 50);
  expectPoint(r2.holes[3].point, 75, 1220 + 129.5, 50);
  EXPECT_EQ(r1.holes[0].dir, AcGeVector2d(100, 0));
  for (const Mom2Plate& s : on.stiffeners) EXPECT_DOUBLE_EQ(s.largura, 250);
  expectPoint(on.stiffeners[0].start, 137.5 - 25, 1695.25);  // t further into the column
}

TEST(Mom2Layout, TheLeftSideTurnsThePlateAndAWideFlangeWidensIt) {
  const AcGePoint3d P(-175, 1500, 0);
  const Mom2Layout l = LayoutMom2(P, kPi / 2, 0, columnRecord(), beamRecord(320), params(16, 0));
  EXPECT_NEAR(l.endPlate.viewAngle, kPi, 1e-12);
  expectPoint(l.endPlate.start, -162.5, 1780);
  EXPECT_DOUBLE_EQ(l.endPlate.length, 320);
  EXPECT_DOUBLE_EQ(l.endPlate.holes[0].point.z, 120);
  EXPECT_NEAR(l.stiffeners[0].viewAngle, 3 * kPi / 2, 1e-12);
  // The mark leaders of the three rows by side.
  const AcGePoint3d a(0, 0, 0);
  expectPoint(Mom2MarkEnd(0, 1, a, 2), 14, -14);
  expectPoint(Mom2MarkEnd(0, 0, a, 2), -14, 14);
  expectPoint(Mom2MarkEnd(1, 1, a, 2), -14, -14);
  expectPoint(Mom2MarkEnd(1, 0, a, 2), 14, 14);
  expectPoint(Mom2MarkEnd(2, 1, a, 2), 14, 14);
  expectPoint(Mom2MarkEnd(2, 0, a, 2), -14, 14);
}

TEST(Mom2Layout, TheBeamIsCutAlongThePlateFaceOrMovedOntoIt) {
  MemberSectionData b = beamRecord();
  b.inicio.set(-500, 1500, 0);
  b.fim.set(2500, 1500, 0);
  // Through the column, on its right: cut by a line along the column through P, 2e long,
  // the start kept as the side point.
  const AcGePoint3d P(175, 1500, 0);
  Mom2BeamFit fit = FitMom2Beam(P, 1, 1, 400, columnRecord(), b);
  ASSERT_TRUE(fit.cut);
  expectPoint(fit.p1, 175, 1900);
  expectPoint(fit.p2, 175, 1100);
  expectPoint(fit.side, -500, 1500);
  // The same beam drawn the other way round, and on the left.
  std::swap(b.inicio, b.fim);
  fit = FitMom2Beam(P, 1, 1, 400, columnRecord(), b);
  expectPoint(fit.side, -500, 1500);
  fit = FitMom2Beam(AcGePoint3d(-175, 1500, 0), 0, 1, 400, columnRecord(), b);
  expectPoint(fit.side, 2500, 1500);
  // Apart: the end nearest the column moves onto P.
  b.inicio.set(3400, 1500, 0);
  b.fim.set(400, 1500, 0);
  fit = FitMom2Beam(P, 1, 0, 400, columnRecord(), b);
  EXPECT_FALSE(fit.cut);
  EXPECT_EQ(fit.move, AcGeVector3d(-225, 0, 0));
  fit = FitMom2Beam(AcGePoint3d(-175, 1500, 0), 0, 0, 400, columnRecord(), b);
  EXPECT_EQ(fit.move, AcGeVector3d(-3575, 0, 0));
}

class Mom2Insert : public mom2test::Mom2Test {
 protected:
  AcDbObjectId column(KvObject::KvVistas view = KvObject::Esquerda, double angle = kPi / 2,
                      double x = 0) {
    AcGePoint3d base(x, 0, 0);
    return append(new KvISoldado(base, view, 300, 300, 300, 8, 12.5, 3000, 0, angle, 0));
  }
  AcDbObjectId beam(AcGePoint3d start, double angle = 0, double length = 3000) {
    return append(
        new KvISoldado(start, KvObject::Esquerda, 400, 180, 180, 6.3, 9.5, length, 0, angle, 0));
  }
  std::wstring insert(const std::vector<std::wstring>& fields,
                      const std::vector<std::wstring>& answers) {
    std::vector<std::wstring> all = fields;
    all.push_back(L"{dialog press b_inserir}");
    all.insert(all.end(), answers.begin(), answers.end());
    return run(L"KVAPOIOMOM2", all);
  }
  std::vector<AcDbObjectId> plates() { return modelSpace(KvChapa::desc()); }
  KvFuro holes(const AcDbObjectId& id) {
    KvFuro f;
    KvObject* m = nullptr;
    if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return f;
    m->Furos(f, 0);
    m->close();
    return f;
  }
  std::pair<AcGePoint3d, AcGePoint3d> axis(const AcDbObjectId& id) {
    std::pair<AcGePoint3d, AcGePoint3d> out;
    KvObject* m = nullptr;
    if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return out;
    m->GetPointsOfEixoBarra(out.first, out.second);
    m->close();
    return out;
  }
  AcGePoint3d start(const AcDbObjectId& id) {
    KvObject* m = nullptr;
    if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return AcGePoint3d();
    const AcGePoint3d s = m->startPoint();
    m->close();
    return s;
  }
};

TEST_F(Mom2Insert, APickedPointBuildsThePlatesDrillsBothAndMovesTheBeam) {
  const AcDbObjectId c = column();
  const AcDbObjectId b = beam(AcGePoint3d(400, 1500, 0));
  const std::wstring said = insert({}, {pick(c), pick(b), L"150,1500", L"{dialog press nao}"});
  EXPECT_TRUE(has(said, L"Dialog ligmom2 ends with status 4")) << kvwin::toUtf8(said);
  EXPECT_FALSE(has(said, L"Indique o ponto de inserção do detalhamento")) << "no detail";
  EXPECT_EQ(count(said, L"Dialog ligmom2 ends"), 1) << "the run is over";
  const std::vector<AcDbObjectId> made = plates();
  ASSERT_EQ(made.size(), 3u) << "end plate and two stiffeners";
  expectPoint(start(made[0]), 162.5, 1220);
  // Plate and column holes meet: along the column at the same level, and across the drawing
  // at the same offsets from the plate's and the flange's middles.
  const KvFuro plate = holes(made[0]), col = holes(c);
  ASSERT_EQ(plate.Qtd(), 16);
  ASSERT_EQ(col.Qtd(), 16);
  std::multiset<std::pair<long, long>> inPlate, inColumn;
  for (int i = 0; i < 16; ++i) {
    inPlate.insert({std::lround(1220 + plate.getIni(i).y), std::lround(plate.getIni(i).z - 140)});
    inColumn.insert({std::lround(col.getIni(i).z), std::lround(col.getIni(i).x - 150)});
  }
  EXPECT_EQ(inPlate, inColumn);
  EXPECT_EQ(holes(made[1]).Qtd(), 0);
  // The beam's near end moved onto the plate's face.
  expectPoint(axis(b).first, 175, 1500);
}

TEST_F(Mom2Insert, TwentyFourBoltsOnTheLeftWithReinforcements) {
  const AcDbObjectId c = column();
  const AcDbObjectId b = beam(AcGePoint3d(-3400, 1500, 0), 0, 3000);
  const std::wstring said = insert({L"{dialog set p_num 24}", L"{dialog set nervura 1}"},
                                   {pick(c), pick(b), L"-150,1500", L"{dialog press nao}"});
  const std::vector<AcDbObjectId> made = plates();
  ASSERT_EQ(made.size(), 5u) << kvwin::toUtf8(said);
  // Turned by pi: the plate starts at its top on the column's left face.
  expectPoint(start(made[0]), -162.5, 1780);
  const KvFuro plate = holes(made[0]), col = holes(c);
  ASSERT_EQ(plate.Qtd(), 24);
  ASSERT_EQ(col.Qtd(), 24);
  std::multiset<std::pair<long, long>> inPlate, inColumn;
  for (int i = 0; i < 24; ++i) {
    // In tenths of a millimetre: the rows lie on halves.
    inPlate.insert(
        {std::lround(10 * (plate.getIni(i).y - 280)), std::lround(10 * (plate.getIni(i).z - 140))});
    inColumn.insert(
        {std::lround(10 * (col.getIni(i).z - 1500)), std::lround(10 * (col.getIni(i).x - 150))});
  }
  EXPECT_EQ(inPlate, inColumn);
  EXPECT_EQ(holes(made[1]).Qtd(), 4);
  EXPECT_EQ(holes(made[2]).Qtd(), 4);
  EXPECT_EQ(holes(made[3]).Qtd(), 0);
  // The beam's right end moved onto the plate.
  expectPoint(axis(b).second, -175, 1500);
}

TEST_F(Mom2Insert, ABeamThroughTheColumnIsCutAtThePlateWithoutAPointPrompt) {
  const AcDbObjectId c = column();
  const AcDbObjectId b = beam(AcGePoint3d(-500, 1500, 0), 0, 3000);
  const std::wstring said =
      insert({L"{dialog set nervura 1}"}, {pick(c), pick(b), L"{dialog press nao}"});
  EXPECT_FALSE(has(said, L"Indique o ponto de insercao no Pilar")) << kvwin::toUtf8(said);
  EXPECT_EQ(plates().size(), 5u) << "with the two reinforcements";
  EXPECT_EQ(holes(plates()[1]).Qtd(), 4);
  EXPECT_EQ(holes(c).Qtd(), 16);
  // The cut takes away the part towards the beam's start, on the column side.
  EXPECT_GT(axis(b).first.x, 150.0);
}

TEST_F(Mom2Insert, RefusalsAlertAndBringTheDialogBack) {
  const AcDbObjectId c = column();
  // Apart from each other: a pick takes what lies at the picked point.
  const AcDbObjectId above = column(KvObject::Superior, kPi / 2, -5000);
  const AcDbObjectId slanted = beam(AcGePoint3d(400, 2500, 0), 0.3);
  AcGePoint3d corner(5000, 5000, 0);
  const AcDbObjectId plate = append(new KvChapa(corner, KvObject::Superior, 100, 10, 500, 0, 0));
  const AcDbObjectId b = beam(AcGePoint3d(400, 1500, 0));
  struct Case {
    std::vector<std::wstring> answers;
    const wchar_t* alert;
  } cases[] = {
      {{pick(above)}, L"Este módulo não contempla perfis nesta vista"},
      {{pick(c), pick(slanted)}, L"Este módulo não contempla perfis não perpendiculares"},
  };
  for (const Case& k : cases) {
    std::vector<std::wstring> answers = k.answers;
    answers.push_back(L"{dialog cancel}");
    const std::wstring said = insert({}, answers);
    EXPECT_TRUE(has(said, k.alert)) << kvwin::toUtf8(said);
    EXPECT_EQ(count(said, L"Dialog ligmom2 ends"), 2) << "the dialog came back";
  }
  // The column picked as the beam: asked again.
  std::wstring said = insert({}, {pick(c), pick(c), pick(b), L"{}"});
  EXPECT_TRUE(has(said, L"Esse perfil foi selecionado como pilar!")) << kvwin::toUtf8(said);
  EXPECT_EQ(count(said, L"Selecione uma viga"), 2);
  // A plate is no I section: refused without a word.
  said = insert({}, {pick(c), pick(plate), L"{dialog cancel}"});
  EXPECT_EQ(count(said, L"Dialog ligmom2 ends"), 2) << kvwin::toUtf8(said);
  EXPECT_EQ(plates().size(), 1u);
  // A view copy of a beam is refused without a word too.
  const AcDbObjectId copy = beam(AcGePoint3d(400, 3500, 0));
  {
    KvObject* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, copy, AcDb::kForWrite), Acad::eOk);
    m->setObjectType(KvObject::ObjetoVista);
    m->close();
  }
  said = insert({}, {pick(c), pick(copy), L"{dialog cancel}"});
  EXPECT_EQ(count(said, L"Dialog ligmom2 ends"), 2) << kvwin::toUtf8(said);
  EXPECT_FALSE(has(said, L"Este módulo")) << kvwin::toUtf8(said);
  EXPECT_EQ(plates().size(), 1u);
  // Enter at the point prompt ends the run like Esc, with nothing built.
  said = insert({}, {pick(c), pick(b), L""});
  EXPECT_EQ(count(said, L"Dialog ligmom2 ends"), 1) << kvwin::toUtf8(said);
  EXPECT_EQ(plates().size(), 1u);
}

TEST_F(Mom2Insert, AHorizontalColumnHasNoConnectionPoint) {
  const AcDbObjectId c = column(KvObject::Esquerda, 0);
  const AcDbObjectId b = beam(AcGePoint3d(1500, 400, 0), kPi / 2);
  const std::wstring said = insert({}, {pick(c), pick(b), L"1500,150", L"{dialog cancel}"});
  EXPECT_TRUE(has(said, L"Não foi possível determinar o ponto de ligação no pilar."))
      << kvwin::toUtf8(said);
  EXPECT_TRUE(plates().empty());
  EXPECT_EQ(holes(c).Qtd(), 0);
}

TEST_F(Mom2Insert, AConnectedListGetsTheRowsAndTheirMarks) {
  for (int nervura : {0, 1}) {
    SCOPED_TRACE(nervura);
    const AcDbObjectId c = column();
    const AcDbObjectId b = beam(AcGePoint3d(400, 1500, 0));
    const std::size_t marksBefore = modelSpace(KvMarca::desc()).size();
    const std::wstring said =
        insert({L"{dialog set gerar_listamat 1}", L"{dialog ok}",
                L"{dialog set nervura " + std::to_wstring(nervura) + L"}"},
               {pick(c), pick(b), L"150,1500", L"{dialog press nao}", L"2000,4000"});
    EXPECT_TRUE(has(said, L"Indique o ponto de inserção da Lista de Materiais"))
        << kvwin::toUtf8(said);
    const std::size_t rows = nervura ? 3 : 2;
    EXPECT_EQ(modelSpace(KvMarca::desc()).size() - marksBefore, rows);
    const std::vector<AcDbObjectId> lists = modelSpace(KvMaterialList::desc());
    ASSERT_FALSE(lists.empty());
    KvMaterialList* l = nullptr;
    ASSERT_EQ(acdbOpenObject(l, lists.back(), AcDb::kForRead), Acad::eOk);
    // The rows stand under the assembly line "Ligação" that the list dialog made.
    struct Row {
      int q;
      double length, unit, total;
    };
    std::vector<Row> got;
    for (int i = 0; i < l->NumLinhas(); ++i) {
      if (l->GetTypeOfLine(i) != 2) continue;
      Linha line;
      l->GetLineOfTable(i, line, 0);
      got.push_back({line.Quantidade(), line.Comprimento(), line.PesoUnitario(), line.PesoTotal()});
    }
    l->close();
    ASSERT_EQ(got.size(), rows);
    const int quantities[] = {1, 4, 4};
    for (std::size_t i = 0; i < rows; ++i) {
      EXPECT_EQ(got[i].q, quantities[i]);
      EXPECT_NEAR(got[i].total, quantities[i] * got[i].unit, 1e-9);
    }
    EXPECT_DOUBLE_EQ(got[0].length, 280) << "the length is not multiplied";
    EXPECT_DOUBLE_EQ(got[1].length, 146) << "the column's flange outstand";
  }
  // A cancelled list point, and a list unticked after it was connected: no row, no mark.
  const std::size_t lists = modelSpace(KvMaterialList::desc()).size();
  std::size_t marks = modelSpace(KvMarca::desc()).size();
  std::wstring said = insert({L"{dialog set gerar_listamat 1}", L"{dialog ok}"},
                             {pick(column()), pick(beam(AcGePoint3d(400, 1500, 0))), L"150,1500",
                              L"{dialog press nao}", L"{esc}"});
  EXPECT_TRUE(has(said, L"Indique o ponto de inserção da Lista de Materiais:{esc}"))
      << kvwin::toUtf8(said);
  EXPECT_EQ(modelSpace(KvMarca::desc()).size(), marks);
  said = insert(
      {L"{dialog set gerar_listamat 1}", L"{dialog ok}", L"{dialog set gerar_listamat 0}"},
      {pick(column()), pick(beam(AcGePoint3d(400, 1500, 0))), L"150,1500", L"{dialog press nao}"});
  EXPECT_FALSE(has(said, L"Lista de Materiais")) << kvwin::toUtf8(said);
  EXPECT_EQ(modelSpace(KvMarca::desc()).size(), marks);
  EXPECT_EQ(modelSpace(KvMaterialList::desc()).size(), lists);
  // Without a connected list no list point is asked and no mark is made.
  marks = modelSpace(KvMarca::desc()).size();
  said = insert({}, {pick(column()), pick(beam(AcGePoint3d(400, 1500, 0))), L"150,1500",
                     L"{dialog press nao}"});
  EXPECT_FALSE(has(said, L"Lista de Materiais")) << kvwin::toUtf8(said);
  EXPECT_EQ(modelSpace(KvMarca::desc()).size(), marks);
}

TEST_F(Mom2Insert, YesToTheDetailAsksForItsPoint) {
  const std::wstring said = insert({}, {pick(column()), pick(beam(AcGePoint3d(400, 1500, 0))),
                                        L"150,1500", L"{dialog press sim}", L"5000,0"});
  EXPECT_TRUE(has(said, L"Indique o ponto de inserção do detalhamento:5000,0"))
      << kvwin::toUtf8(said);
}

}  // namespace

// The lighter moment connection's insertion: where the plates and holes go, then on real
// members the plates with their holes meeting the column's, the plates option, the beam moved
// or cut, and the list rows with their marks.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "KV__MaterialList18/KvMarca.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvObjects18/types/KvFuro.h"
#include "LigMom1.h"
#include "LigMom1Fixture.h"
#include "LigMom1Layout.h"
#include "common/members/KvConnInsertion.h"
#include "db/AcDbObject.h"

namespace {

using mom1test::beamRecord;
using mom1test::columnRecord;
using mom1test::expectPoint;
using mom1test::kPi;
using mom1test::params;

// The values come from the records in the fixture: 175 is half the column's 300 depth plus the
// plate's 25, and 560 is the beam's 400 with af1 and ab1, 40 each, beyond both flanges. Bolt
// counts 8, 12 and 16 give params() 1, 2 and 3 row steps, and nothing but the inner rows may
// change with them.
TEST(Mom1Layout, TheEndPlateAndTheColumnGetTheSameBoltsForEightTwelveAndSixteen) {
  // P on the column's right face at the beam's level: H = 80 + 400 + 80 = 560, W = 180.
  const AcGePoint3d P(175, 1500, 0);
  for (int bolts : {8, 12, 16}) {
    SCOPED_TRACE(bolts);
    const Mom1Layout l = LayoutMom1(P, kPi / 2, 1, columnRecord(), beamRecord(), params(bolts, 0));
    EXPECT_DOUBLE_EQ(l.H, 560);
    const Mom1Plate& e = l.endPlate;
    // The start lies in the middle of the plate's thickness at its lower edge: 150 + 12.5 across
    // and 1500 - 280 up.
    expectPoint(e.start, 162.5, 1220);
    EXPECT_DOUBLE_EQ(e.largura, 560);
    EXPECT_DOUBLE_EQ(e.espessura, 25);
    EXPECT_DOUBLE_EQ(e.length, 180);
    EXPECT_NEAR(e.viewAngle, 0, 1e-12);
    ASSERT_EQ(e.holes.size(), static_cast<std::size_t>(bolts));
    // The outer rows, then the inner rows af1 inside the flanges and af3 further in; the two
    // bolt lines af2 from the plate's middle; drilled from t outside the plate by 3t.
    expectPoint(e.holes[0].point, 137.5, 1260, 50);
    // The plate's z runs from 0 to 180 across its width, so the two bolt lines stand at 90 - 40 =
    // 50 and 90 + 40 = 130. Outer rows are 40 from the edges, 1260 and 1740. The first inner rows
    // lie one flange thickness and af1 inside the beam: 1300 + 9.5 + 40 = 1349.5 and 1700 - 9.5 -
    // 40 = 1650.5.
    expectPoint(e.holes[1].point, 137.5, 1260, 130);
    expectPoint(e.holes[3].point, 137.5, 1740, 130);
    expectPoint(e.holes[4].point, 137.5, 1349.5, 50);
    expectPoint(e.holes[6].point, 137.5, 1650.5, 50);
    // The last upper inner row: 1650.5 for 8 bolts, 1590.5 for 12 and 1530.5 for 16, one pitch of
    // 60 lower for each four bolts added.
    const double last = 1650.5 - 60 * (bolts / 4 - 2);
    expectPoint(e.holes.back().point, 137.5, last, 130);
    for (const Mom1Hole& h : e.holes) EXPECT_EQ(h.dir, AcGeVector2d(75, 0));
    // The column: from its start, across the flange and along the axis, towards the beam.
    ASSERT_EQ(l.columnHoles.size(), static_cast<std::size_t>(bolts));
    expectPoint(l.columnHoles[0].point, 40, 0, 1740);
    expectPoint(l.columnHoles[1].point, -40, 0, 1740);
    expectPoint(l.columnHoles[2].point, -40, 0, 1260);
    expectPoint(l.columnHoles[4].point, 40, 0, 1650.5);
    // The column's list runs from the top row down within each pair, the reverse of the plate's,
    // so its last hole is the mirror of the plate's last row about the beam's level: with 12 bolts
    // 1590.5 becomes 1409.5.
    expectPoint(l.columnHoles.back().point, 40, 0, 1500 - (last - 1500));
    for (const Mom1Hole& h : l.columnHoles) EXPECT_EQ(h.dir, AcGeVector2d(0, -300));
    // Both patterns are the same bolts: rows at the same heights, lines af2 either side.
    std::multiset<std::pair<long, long>> inPlate, inColumn;
    // Multisets, because the two lists hold the bolts in different orders and a doubled hole must
    // still show. Coordinates are rounded to tenths, so 1349.5 compares as 13495 and small
    // floating-point differences don't matter. The plate's z loses 90, half its width, because the
    // column's x is already measured from the centre line.
    for (const Mom1Hole& h : e.holes)
      inPlate.insert({std::lround(10 * h.point.y), std::lround(10 * (h.point.z - 90))});
    for (const Mom1Hole& h : l.columnHoles)
      inColumn.insert({std::lround(10 * h.point.z), std::lround(10 * h.point.x)});
    EXPECT_EQ(inPlate, inColumn);
  }
}

// The same connection is laid out twice, with nervura 0 and then 1, so that each difference comes
// from the option alone. The reinforcement lies against the inside of the column flange and takes
// t, 25, from the stiffener's room: 275 becomes 250 and its start moves from 137.5 to 112.5.
TEST(Mom1Layout, ThePlatesOptionAddsDrilledPlatesAndNarrowsAndMovesTheStiffeners) {
  const AcGePoint3d P(175, 1500, 0);
  const Mom1Layout off = LayoutMom1(P, kPi / 2, 1, columnRecord(), beamRecord(), params(8, 0));
  EXPECT_TRUE(off.reinforcements.empty());
  // Stiffeners: 275 wide (300 - 2 x 12.5), b.tf thick, the column's outstand long.
  for (const Mom1Plate& s : off.stiffeners) {
    EXPECT_DOUBLE_EQ(s.largura, 275);
    EXPECT_DOUBLE_EQ(s.espessura, 9.5);
    // The outstand is half of what the web leaves of the flange: (300 - 8) / 2 = 146.
    EXPECT_DOUBLE_EQ(s.length, 146);
    EXPECT_NEAR(s.viewAngle, kPi / 2, 1e-12);
    EXPECT_TRUE(s.holes.empty());
  }
  // Each stiffener is centred on a beam flange, half of 9.5 inside the beam's outer edge: 1700 -
  // 4.75 and 1300 + 4.75. Its start is the flange's inner face, 150 - 12.5.
  expectPoint(off.stiffeners[0].start, 137.5, 1695.25);
  expectPoint(off.stiffeners[1].start, 137.5, 1304.75);
  // 20 short of stiffener 2's far end, in the middle of its thickness.
  expectPoint(off.stiffenerAnchor, 137.5 - 255, 1304.75 - 4.75);

  const Mom1Layout on = LayoutMom1(P, kPi / 2, 1, columnRecord(), beamRecord(), params(8, 1));
  ASSERT_EQ(on.reinforcements.size(), 2u);
  const Mom1Plate& r1 = on.reinforcements[0];
  const Mom1Plate& r2 = on.reinforcements[1];
  // w = 2 (40 + 40) + 9.5; R1 = P + rot(pi/2)(200 + 84.75 - 4.75, 25 x 1.5 + 12.5).
  EXPECT_DOUBLE_EQ(r1.largura, 169.5);
  EXPECT_DOUBLE_EQ(r1.espessura, 25);
  EXPECT_DOUBLE_EQ(r1.length, 146);
  expectPoint(r1.start, 125, 1780);
  expectPoint(r2.start, 125, 1220);
  EXPECT_NEAR(r1.viewAngle, kPi, 1e-12);
  EXPECT_NEAR(r2.viewAngle, 0, 1e-12);
  ASSERT_EQ(r1.holes.size(), 2u);
  ASSERT_EQ(r2.holes.size(), 2u);
  // From t outside by 3t (not the other connection's 2t and 4t).
  expectPoint(r1.holes[0].point, 100, 1820, 110);
  expectPoint(r1.holes[1].point, 100, 1909.5, 110);
  expectPoint(r2.holes[1].point, 100, 1349.5, 110);
  EXPECT_EQ(r1.holes[0].dir, AcGeVector2d(75, 0));
  for (const Mom1Plate& s : on.stiffeners) EXPECT_DOUBLE_EQ(s.largura, 250);
  expectPoint(on.stiffeners[0].start, 137.5 - 25, 1695.25);  // t further into the column
}

// Side 0 mirrors the x values but doesn't reverse every order: the end plate is turned by pi and
// starts at its top, the first reinforcement is still the upper one, while the first stiffener is
// now the lower one, at 1304.75 instead of 1695.25.
TEST(Mom1Layout, TheLeftSideTurnsThePlateAndFlipsTheReinforcementOffset) {
  const AcGePoint3d P(-175, 1500, 0);
  const Mom1Layout l = LayoutMom1(P, kPi / 2, 0, columnRecord(), beamRecord(320), params(8, 1));
  EXPECT_NEAR(l.endPlate.viewAngle, kPi, 1e-12);
  expectPoint(l.endPlate.start, -162.5, 1780);
  // A flange wider than 2 af2 + 2 ab2 sets the width; the lines stay af2 from the middle.
  EXPECT_DOUBLE_EQ(l.endPlate.length, 320);
  // With a width of 320 the middle is 160, and the lines stand at 160 - 40 and 160 + 40.
  EXPECT_DOUBLE_EQ(l.endPlate.holes[0].point.z, 120);
  EXPECT_DOUBLE_EQ(l.endPlate.holes[1].point.z, 200);
  expectPoint(l.reinforcements[0].start, -125, 1780);
  EXPECT_NEAR(l.stiffeners[0].viewAngle, 3 * kPi / 2, 1e-12);
  expectPoint(l.stiffeners[0].start, -112.5, 1304.75);
  // The mark leaders of the three rows by side.
  const AcGePoint3d a(0, 0, 0);
  // At scale 2 the leader ends 14 away in both directions, seven times the scale. Changing the
  // side reverses both signs for rows 0 and 1, but only x for row 2.
  expectPoint(Mom1MarkEnd(0, 1, a, 2), 14, -14);
  expectPoint(Mom1MarkEnd(0, 0, a, 2), -14, 14);
  expectPoint(Mom1MarkEnd(1, 1, a, 2), -14, -14);
  expectPoint(Mom1MarkEnd(1, 0, a, 2), 14, 14);
  expectPoint(Mom1MarkEnd(2, 1, a, 2), 14, 14);
  expectPoint(Mom1MarkEnd(2, 0, a, 2), -14, 14);
}

// Runs the real command on members appended to the drawing and reads the result back from the
// database. The members have the sizes of columnRecord() and beamRecord(), so the layout tests'
// numbers serve here too. The reading helpers close what they open before they return, and answer
// a failed open with a default value instead of a test failure.
class Mom1Insert : public mom1test::Mom1Test {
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
  // The order of the script matters: the fields are set while the dialog is up, then b_inserir is
  // pressed, and only then come the answers to the picks, the point prompt and the later dialogs.
  std::wstring insert(const std::vector<std::wstring>& fields,
                      const std::vector<std::wstring>& answers) {
    std::vector<std::wstring> all = fields;
    all.push_back(L"{dialog press b_inserir}");
    all.insert(all.end(), answers.begin(), answers.end());
    return run(L"KVAPOIOMOM1", all);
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
  // The axis ends in the beam's own direction: first is the end at its start point, second the far
  // one. A beam on the right is therefore checked by first and one on the left by second.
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

TEST_F(Mom1Insert, APickedPointBuildsThePlatesDrillsBothAlikeAndMovesTheBeam) {
  for (int bolts : {8, 12, 16}) {
    SCOPED_TRACE(bolts);
    const double x = 1000.0 * bolts;  // each pair apart from the others
    const AcDbObjectId c = column(KvObject::Esquerda, kPi / 2, x);
    const AcDbObjectId b = beam(AcGePoint3d(x + 400, 1500, 0));
    // The earlier rounds' plates stay in the drawing. The new ones are taken as those after this
    // count, which relies on modelSpace() listing objects in the order they were added.
    const std::size_t before = plates().size();
    const std::wstring said =
        insert({L"{dialog set p_num " + std::to_wstring(bolts) + L"}"},
               {pick(c), pick(b), std::to_wstring(x + 150) + L",1500", L"{dialog press nao}"});
    EXPECT_TRUE(has(said, L"Dialog ligmom1 ends with status 4")) << kvwin::toUtf8(said);
    EXPECT_EQ(count(said, L"Dialog ligmom1 ends"), 1) << "the run is over";
    std::vector<AcDbObjectId> made = plates();
    made.erase(made.begin(), made.begin() + static_cast<long>(before));
    ASSERT_EQ(made.size(), 3u) << "end plate and two stiffeners";
    expectPoint(start(made[0]), x + 162.5, 1220);
    const KvFuro plate = holes(made[0]), col = holes(c);
    ASSERT_EQ(plate.Qtd(), bolts);
    ASSERT_EQ(col.Qtd(), bolts);
    std::multiset<std::pair<long, long>> inPlate, inColumn;
    for (int i = 0; i < bolts; ++i) {
      // A drilled plate gives its holes relative to its start, so 1220 is added to get the height.
      // The column's x is taken back by 150, half its flange width, to measure from the web's
      // centre. The numbers hold only while the dialog's own distances give the layout tests'
      // plate.
      inPlate.insert({std::lround(10 * (1220 + plate.getIni(i).y)),
                      std::lround(10 * (plate.getIni(i).z - 90))});
      inColumn.insert(
          {std::lround(10 * col.getIni(i).z), std::lround(10 * (col.getIni(i).x - 150))});
    }
    EXPECT_EQ(inPlate, inColumn);
    EXPECT_EQ(holes(made[1]).Qtd(), 0);
    // The beam began at x + 400 and must now end on the plate's outer face, 150 + 25 from the
    // column's axis.
    expectPoint(axis(b).first, x + 175, 1500);
  }
}

// The beam runs from -3400 to -400, so its far end is the one brought to the plate. The plates are
// expected in building order: end plate, two reinforcements with two holes each, two undrilled
// stiffeners.
TEST_F(Mom1Insert, OnTheLeftWithThePlatesOption) {
  const AcDbObjectId c = column();
  const AcDbObjectId b = beam(AcGePoint3d(-3400, 1500, 0), 0, 3000);
  const std::wstring said = insert({L"{dialog set p_num 12}", L"{dialog set nervura 1}"},
                                   {pick(c), pick(b), L"-150,1500", L"{dialog press nao}"});
  const std::vector<AcDbObjectId> made = plates();
  ASSERT_EQ(made.size(), 5u) << kvwin::toUtf8(said);
  // Turned by pi: the plate starts at its top on the column's left face.
  expectPoint(start(made[0]), -162.5, 1780);
  EXPECT_EQ(holes(made[0]).Qtd(), 12);
  EXPECT_EQ(holes(c).Qtd(), 12);
  expectPoint(start(made[1]), -125, 1780);
  EXPECT_EQ(holes(made[1]).Qtd(), 2);
  EXPECT_EQ(holes(made[2]).Qtd(), 2);
  EXPECT_EQ(holes(made[3]).Qtd(), 0);
  EXPECT_EQ(holes(made[4]).Qtd(), 0);
  expectPoint(axis(b).second, -175, 1500);
}

// The beam runs from -500 to 2500, across the column's -150 to 150. The script holds no point, so
// a prompt for one would take the answer meant for the next dialog.
TEST_F(Mom1Insert, ABeamThroughTheColumnIsCutAtThePlateWithoutAPointPrompt) {
  const AcDbObjectId c = column();
  const AcDbObjectId b = beam(AcGePoint3d(-500, 1500, 0), 0, 3000);
  const std::wstring said =
      insert({L"{dialog set nervura 1}"}, {pick(c), pick(b), L"{dialog press nao}"});
  EXPECT_FALSE(has(said, L"Indique o ponto de insercao no Pilar")) << kvwin::toUtf8(said);
  EXPECT_EQ(plates().size(), 5u);
  EXPECT_EQ(holes(c).Qtd(), 8);
  EXPECT_GT(axis(b).first.x, 150.0);
}

// Two ways to build nothing, with different endings. The column lying along x gives no connection
// point, and the dialog returns and needs the cancel. Enter at the point prompt ends the run after
// a single dialog.
TEST_F(Mom1Insert, NoConnectionPointAndEnterAtThePointPromptBuildNothing) {
  const AcDbObjectId c = column(KvObject::Esquerda, 0);
  const AcDbObjectId b = beam(AcGePoint3d(1500, 400, 0), kPi / 2);
  std::wstring said = insert({}, {pick(c), pick(b), L"1500,150", L"{dialog cancel}"});
  EXPECT_TRUE(has(said, L"Não foi possível determinar o ponto de ligação no pilar."))
      << kvwin::toUtf8(said);
  EXPECT_EQ(count(said, L"Dialog ligmom1 ends"), 2) << "the dialog came back";
  EXPECT_TRUE(plates().empty());
  EXPECT_EQ(holes(c).Qtd(), 0);
  const AcDbObjectId upright = column(KvObject::Esquerda, kPi / 2, 5000);
  said = insert({}, {pick(upright), pick(beam(AcGePoint3d(5400, 1500, 0))), L""});
  EXPECT_EQ(count(said, L"Dialog ligmom1 ends"), 1) << kvwin::toUtf8(said);
  EXPECT_TRUE(plates().empty());
}

TEST_F(Mom1Insert, WithoutAnyDimensionStyleTheInsertionStillEnds) {
  // Neither the named style nor ISO-25: the drawing's own scale, and the run is over.
  eraseDimStyle(L"ISO-25");
  write(folder / "ligmom1.cfg", "2\r\n2\r\n3\r\n2\r\n2\r\n2\r\n0\r\nNenhum\r\n");
  // The closing cancel is there for a dialog that comes back; the count of one below shows that it
  // didn't.
  const std::wstring said = insert({}, {pick(column()), pick(beam(AcGePoint3d(400, 1500, 0))),
                                        L"150,1500", L"{dialog press nao}", L"{dialog cancel}"});
  EXPECT_EQ(count(said, L"Dialog ligmom1 ends"), 1) << kvwin::toUtf8(said);
  EXPECT_TRUE(has(said, L"Dialog simnao")) << "the question still comes";
  EXPECT_EQ(plates().size(), 3u);
}

TEST_F(Mom1Insert, AConnectedListGetsTheRowsAndTheirMarks) {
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
    struct Row {
      int q;
      double length, unit, total;
    };
    std::vector<Row> got;
    for (int i = 0; i < l->NumLinhas(); ++i) {
      // Only lines of type 2 are compared; the table's other lines are passed over, so rows counts
      // these alone.
      if (l->GetTypeOfLine(i) != 2) continue;
      Linha line;
      l->GetLineOfTable(i, line, 0);
      got.push_back({line.Quantidade(), line.Comprimento(), line.PesoUnitario(), line.PesoTotal()});
    }
    l->close();
    ASSERT_EQ(got.size(), rows);
    const int quantities[] = {1, 2, 4};  // the stiffener pair counts 2
    for (std::size_t i = 0; i < rows; ++i) {
      EXPECT_EQ(got[i].q, quantities[i]);
      EXPECT_NEAR(got[i].total, quantities[i] * got[i].unit, 1e-9);
    }
    EXPECT_DOUBLE_EQ(got[0].length, 180) << "the plate's width";
    EXPECT_DOUBLE_EQ(got[1].length, 146) << "the column's flange outstand";
    if (nervura) {
      EXPECT_DOUBLE_EQ(got[2].length, 146);
    }
  }
  // Without a connected list no list point is asked and no mark is made.
  const std::size_t marks = modelSpace(KvMarca::desc()).size();
  // This run follows two that connected a list, so it also checks that the connection isn't
  // carried over into the next start.
  const std::wstring said = insert({}, {pick(column()), pick(beam(AcGePoint3d(400, 1500, 0))),
                                        L"150,1500", L"{dialog press nao}"});
  EXPECT_FALSE(has(said, L"Lista de Materiais")) << kvwin::toUtf8(said);
  EXPECT_EQ(modelSpace(KvMarca::desc()).size(), marks);
}

TEST_F(Mom1Insert, MarksLongerThanNineCharactersReachTheRowsWhole) {
  const AcDbObjectId c = column();
  const AcDbObjectId b = beam(AcGePoint3d(400, 1500, 0));
  const std::wstring said =
      insert({L"{dialog set gerar_listamat 1}", L"{dialog set 1125 1234567890}", L"{dialog ok}"},
             {pick(c), pick(b), L"150,1500", L"{dialog press nao}", L"2000,4000"});
  const std::vector<AcDbObjectId> lists = modelSpace(KvMaterialList::desc());
  ASSERT_EQ(lists.size(), 1u) << kvwin::toUtf8(said);
  KvMaterialList* l = nullptr;
  ASSERT_EQ(acdbOpenObject(l, lists[0], AcDb::kForRead), Acad::eOk);
  std::vector<std::wstring> items;
  for (int i = 0; i < l->NumLinhas(); ++i) {
    if (l->GetTypeOfLine(i) != 2) continue;
    Linha line;
    l->GetLineOfTable(i, line, 0);
    items.push_back(line.Item());
  }
  l->close();
  ASSERT_EQ(items.size(), 2u);
  // Ten digits: past the nine that a mark buffer of ten characters would hold.
  EXPECT_EQ(items[0], L"1234567890");
  // The second row's mark is the first one counted up by one, so the long mark has to survive as a
  // number as well as a text.
  EXPECT_EQ(items[1], L"1234567891");
}

}  // namespace

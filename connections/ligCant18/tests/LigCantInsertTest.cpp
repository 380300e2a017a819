// The angle-cleat connection's insertion: where the angle and its holes go, the side and
// angle tests, then on real members the picks and refusals, the beam moved or trimmed, the
// angle built and drilled with the column and the beam, and the list row with its mark.
#include <gtest/gtest.h>

#include <cmath>

#include "KV__MaterialList18/KvMarca.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "KvObjects18/members/KvCantoneiraDobrada.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvObjects18/rolled/KvCantLaminada.h"
#include "KvObjects18/types/KvFuro.h"
#include "LigCant.h"
#include "LigCantFixture.h"
#include "LigCantLayout.h"
#include "db/AcDbObject.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Compares to 1e-9. As z defaults to 0, a call that names two coordinates also asserts that the
// point lies in the drawing plane.
void expectPoint(const AcGePoint3d& p, double x, double y, double z = 0.0) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
  EXPECT_NEAR(p.z, z, 1e-9);
}

// An upward column standing on the origin, seen from the side: 300 high, web 8.
MemberSectionData columnRecord() {
  MemberSectionData c;
  c.tipo = 1;
  c.inicio.set(0, 0, 0);
  c.fim.set(0, 3000, 0);
  c.mesa = 300;
  c.altura = 300;
  c.tw = 8;
  c.tf = 12.5;
  c.vista = 3;
  // Has to agree with inicio and fim above: the axis runs straight up, which is an angle of pi/2.
  c.angleVista = kPi / 2;
  return c;
}
// A horizontal beam to the right of columnRecord(). Its start at x = 160 is half the column's
// height, 150, plus a gap of 10, so the pair stands as it would once the beam has been moved to
// the face.
MemberSectionData beamRecord() {
  MemberSectionData b;
  b.tipo = 2;
  b.mesa = 180;
  b.altura = 400;
  b.tw = 8;
  b.vista = 3;
  b.inicio.set(160, 1500, 0);
  b.fim.set(3160, 1500, 0);
  return b;
}
// Equal legs and a fixed hole diameter of 18; fields not set here keep the defaults of
// CantParameters.
CantParameters params(int rows, double af, double ab, double leg, double t) {
  CantParameters p;
  p.rows = rows;
  p.af = af;
  p.ab = ab;
  p.a = p.b = leg;
  p.t = t;
  p.diametro = 18;
  return p;
}

// Checks the layout arithmetic on plain records, with nothing drawn. Two rows 80 apart with 40
// beyond the end rows give a length of 2 * 40 + 80 = 160. Centred on level 1500, the angle starts
// at 1500 - 80 = 1420.
TEST(CantLayout, TheAngleItsHolesAndTheColumnRows) {
  const AcGePoint3d Q(155, 1500, 0);
  const CantParameters p = params(2, 80, 40, 76.2, 6.35);
  CantBeamBody body;
  body.altura = 400;
  body.largura = 180;
  body.inicio.set(160, 1500, 0);
  body.fim.set(3160, 1500, 0);
  // The 0 leaves the beam leg unbolted; the second call below passes 1 for the same input. The 5
  // is the gap already contained in Q, 150 + 5 = 155, and -1 asks for a group centred on the beam.
  const CantAngleLayout l = LayoutCleatAngle(Q, 1, columnRecord(), beamRecord(), body, p, 0, 5, -1);
  EXPECT_DOUBLE_EQ(l.length, 160);
  expectPoint(l.start, 155 + 76.2 / 3, 1420);
  EXPECT_NEAR(l.viewAngle, kPi / 2, 1e-12);
  ASSERT_EQ(l.angleHoles.size(), 2u) << "no beam-side bolting: the column leg only";
  // Heights are measured along the angle from its own start: the end distance 40, then one pitch
  // more, 40 + 80 = 120.
  EXPECT_DOUBLE_EQ(l.angleHoles[0].point.z, 40);
  EXPECT_DOUBLE_EQ(l.angleHoles[1].point.z, 120);
  EXPECT_EQ(l.angleHoles[0].dir, AcGeVector2d(-2 * 76.2 / 3, 0));
  EXPECT_TRUE(l.beamHoles.empty());
  // Two a row, 2 (38.1 + 5 + 4) = 94.2 apart about the axis, rows centred on the angles.
  ASSERT_EQ(l.columnHoles.size(), 4u);
  // The first row's level: the angle's lower end at 1420 plus the end distance 40 gives 1460. In
  // the column's hole points z runs along the column, not out of the drawing.
  const double z0 = 1500 - 40;
  expectPoint(l.columnHoles[0].point, 47.1, -150 + 16, z0);
  expectPoint(l.columnHoles[1].point, -47.1, -150 + 16, z0);
  EXPECT_DOUBLE_EQ(l.columnHoles[2].point.z, z0 + 80);
  EXPECT_NEAR(l.columnHoles[0].point.x - l.columnHoles[1].point.x, 94.2, 1e-9);
  // The hole begins inside the column at y = -134 and runs 24 outwards to -158, so it passes right
  // through the 12.5 flange whose outer face is at -150.
  EXPECT_EQ(l.columnHoles[0].dir, AcGeVector2d(0, -24));

  // Bolted to the beam too: one hole a row through the web, from the beam's end.
  const CantAngleLayout bolted =
      LayoutCleatAngle(Q, 1, columnRecord(), beamRecord(), body, p, 1, 5, -1);
  ASSERT_EQ(bolted.angleHoles.size(), 4u);
  EXPECT_EQ(bolted.angleHoles[2].dir, AcGeVector2d(0, 2 * 76.2 / 3));
  ASSERT_EQ(bolted.beamHoles.size(), 2u);
  // In beam coordinates z runs along the 3000 length, and the hole sits half a leg, 38.1, short of
  // it. Across the section it begins at the flange edge, 160 - 90 = 70, and its direction of 180
  // carries it over the full width, through the web at 160. The upper row comes first.
  expectPoint(bolted.beamHoles[0].point, 160 - 90, 1500 + 40, 3000 - 38.1);
  expectPoint(bolted.beamHoles[1].point, 160 - 90, 1500 - 40, 3000 - 38.1);
  EXPECT_EQ(bolted.beamHoles[0].dir, AcGeVector2d(180, 0));
}

// Three rows of 70 with ends of 35 make an angle of 2 * 35 + 2 * 70 = 210, half of it 105. With
// the first hole 50 below the beam's top, the angle's top is 15 below it and its centre 120 below
// it, which is 200 - 120 = 80 above the beam's axis. A distance of -1 means centred and gives no
// shift.
TEST(CantLayout, TheGroupShiftTheAngleSignAndTheFaceOffsets) {
  const CantParameters p = params(3, 70, 35, 76.2, 6.35);
  EXPECT_DOUBLE_EQ(CantGroupShift(p, 50, 400), 80) << "400/2 - (50 - 35 + 105)";
  EXPECT_DOUBLE_EQ(CantGroupShift(p, -1, 400), 0) << "centred";
  // Members at right angles give 0 whichever way either of them runs, so a reversed beam (pi) and
  // a downward column (3 pi / 2) count as square too. Otherwise the sign follows the beam's tilt.
  struct Sign {
    double beam, column;
    int sign;
  } signs[] = {{0, kPi / 2, 0},   {kPi, kPi / 2, 0},   {0, 3 * kPi / 2, 0},
               {0.3, kPi / 2, 1}, {-0.3, kPi / 2, -1}, {kPi / 2, 0, 0}};
  for (const Sign& s : signs) EXPECT_EQ(BeamColumnAngleSign(s.beam, s.column), s.sign) << s.beam;
  MemberSectionData c = columnRecord();
  EXPECT_DOUBLE_EQ(ColumnFaceOffset(c, 1), 150);
  // In view 1 the beam meets the web, so the offset falls from half the height to half the web
  // thickness, 8 / 2 = 4.
  c.vista = 1;
  EXPECT_DOUBLE_EQ(ColumnFaceOffset(c, 1), 4);
  c.tipo = 3;
  c.mesa = 90;
  EXPECT_DOUBLE_EQ(ColumnFaceOffset(c, 1), 30) << "view 1, beam right: the width's third";
  // On the other side the offset is the web thickness less the width's third, 8 - 90 / 3 = -22, so
  // callers must expect negative values.
  EXPECT_DOUBLE_EQ(ColumnFaceOffset(c, 0), 8 - 30);
  c.tipo = 0;
  EXPECT_DOUBLE_EQ(ColumnFaceOffset(c, 1), 0);
  // The mark's leader: down right for a beam right of an upward column, else up left.
  expectPoint(CantMarkEnd(AcGePoint3d(10, 20, 0), 1, 2), 24, 6);
  // The leader moves 7 times the scale on both axes, here 7 * 2 = 14: from (10, 20) to (24, 6) on
  // one side and to (-4, 34) on the other.
  expectPoint(CantMarkEnd(AcGePoint3d(10, 20, 0), 0, 2), -4, 34);
  // The side: the beam to the right of an upward column, and to its left.
  EXPECT_EQ(CantSideOf(columnRecord(), AcGePoint3d(500, 1500, 0)), 1);
  EXPECT_EQ(CantSideOf(columnRecord(), AcGePoint3d(-500, 1500, 0)), 0);
}

// Runs the whole command on members appended to a drawing and then reads the result back from the
// database. The helpers open a member, copy out what is needed and close it again, so nothing
// stays open when the next command runs.
class CantInsert : public canttest::CantTest {
 protected:
  // The same section as columnRecord(), with its base on level 0, so its right face is at x = 150.
  // The picked points in the tests rely on that.
  AcDbObjectId column(double x = 0) {
    AcGePoint3d base(x, 0, 0);
    return append(
        new KvISoldado(base, KvObject::Esquerda, 300, 300, 300, 8, 12.5, 3000, 0, kPi / 2, 0));
  }
  // The start is one end of the beam's axis and the angle turns the beam about it. A start at x =
  // 600 leaves the beam clear of the column; one at -500 makes it cross.
  AcDbObjectId beam(AcGePoint3d start, double angle = 0, double length = 3000) {
    return append(
        new KvISoldado(start, KvObject::Esquerda, 400, 180, 180, 6.3, 9.5, length, 0, angle, 0));
  }
  // The order matters: fields are played into the main dialog before the insert button is pressed,
  // and answers then serve the prompts that follow. The answers must also deal with whatever
  // dialog comes last, so a run that is refused needs a closing cancel.
  std::wstring insert(const std::vector<std::wstring>& fields,
                      const std::vector<std::wstring>& answers) {
    std::vector<std::wstring> all = fields;
    all.push_back(L"{dialog press b_inserir}");
    all.insert(all.end(), answers.begin(), answers.end());
    return run(L"kvapoiocant", all);
  }
  // Collects rolled and folded angles alike, so an empty result proves that neither kind was
  // built.
  std::vector<AcDbObjectId> angles() {
    std::vector<AcDbObjectId> out = modelSpace(KvCantLaminada::desc());
    for (const AcDbObjectId& id : modelSpace(KvCantoneiraDobrada::desc())) out.push_back(id);
    return out;
  }
  // Answers -1 when the member does not open, so that a failure cannot pass for an undrilled
  // member in the checks against 0.
  int holes(const AcDbObjectId& id) {
    KvFuro f;
    KvObject* m = nullptr;
    if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return -1;
    m->Furos(f, 0);
    m->close();
    return f.Qtd();
  }
  // Both points stay at the origin when the member does not open.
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
  // The settings are written after the dialog has run, so that run cannot replace them. The
  // centred argument may hold two lines: a flag of 0 is followed by the upper hole distance, as in
  // "0" and "50", while a flag of 1 stands alone.
  void writeCfg(const std::string& reference, const std::string& centred = "1\r\n") {
    dialog({});
    write(folder / "cant.cfg",
          "5\r\n5\r\n2\r\n2\r\n" + centred + "2\r\n1\r\n" + reference + "\r\n");
  }
};

TEST_F(CantInsert, ABeamApartIsMovedToTheFaceAndTheAnglesDrilled) {
  const AcDbObjectId c = column();
  const AcDbObjectId b = beam(AcGePoint3d(600, 1500, 0));
  const std::wstring said = insert({}, {pick(c), pick(b), L"150,1700", L"{dialog press nao}"});
  EXPECT_TRUE(has(said, L"Dialog cant ends with status 4")) << kvwin::toUtf8(said);
  EXPECT_EQ(count(said, L"Dialog cant ends"), 1) << "the run is over";
  // f1 + f2 = 10 from the face, the axis on the picked level.
  expectPoint(axis(b).first, 160, 1700);
  const std::vector<AcDbObjectId> made = angles();
  ASSERT_EQ(made.size(), 1u) << "one rolled angle from the table";
  // 4 bolts: 2 rows, 32 from the ends and 64 apart: A = 128, centred on the beam.
  expectPoint(start(made[0]), 155 + 76.2 / 3, 1700 - 64);
  // One angle is drawn for the pair. It therefore has one hole a row in its column leg, while the
  // column gets both angles' holes, 2 * 2 = 4.
  EXPECT_EQ(holes(made[0]), 2);
  EXPECT_EQ(holes(c), 4);
  EXPECT_EQ(holes(b), 0) << "not bolted to the beam";
  KvCantLaminada* a = nullptr;
  ASSERT_EQ(acdbOpenObject(a, made[0], AcDb::kForRead), Acad::eOk);
  double kg = 0;
  a->KgMetro(kg);
  EXPECT_DOUBLE_EQ(kg, 5.5);
  a->close();
}

TEST_F(CantInsert, OnTheLeftTheAngleTurnsAndTheBeamsRightEndMoves) {
  const AcDbObjectId c = column();
  const AcDbObjectId b = beam(AcGePoint3d(-3600, 1500, 0));
  insert({}, {pick(c), pick(b), L"-150,1500", L"{dialog press nao}"});
  // The beam reaches from -3600 to -600, so the end nearest the column is its second one. That end
  // moves to -150 - 10 = -160.
  expectPoint(axis(b).second, -160, 1500);
  const std::vector<AcDbObjectId> made = angles();
  ASSERT_EQ(made.size(), 1u);
  // Turned by pi: it starts at the top, a third of its leg out from the face line.
  expectPoint(start(made[0]), -155 - 76.2 / 3, 1500 + 64);
  KvObject* a = nullptr;
  ASSERT_EQ(acdbOpenObject(a, made[0], AcDb::kForRead), Acad::eOk);
  EXPECT_NEAR(a->angleVista(), 3 * kPi / 2, 1e-9);
  a->close();
  EXPECT_EQ(holes(c), 4);
}

TEST_F(CantInsert, TheReferenceOfTheSettingsPutsAFaceOnThePoint) {
  writeCfg("pisup");
  const AcDbObjectId c = column();
  const AcDbObjectId b = beam(AcGePoint3d(600, 1500, 0));
  insert({}, {pick(c), pick(b), L"150,1700", L"{dialog press nao}"});
  // With the axis as reference the same pick would put the beam at 1700, as in the first insertion
  // test, so 1500 shows that the setting was read.
  EXPECT_NEAR(axis(b).first.y, 1500, 1e-6) << "top face on the point: the axis 200 below";
  EXPECT_NEAR(start(angles()[0]).y, 1500 - 64, 1e-6) << "the angles stay on the axis";
}

TEST_F(CantInsert, AnUpperHoleDistanceRaisesTheGroupAndTheBeamIsDrilled) {
  writeCfg("pieixo", "0\r\n50\r\n");
  const AcDbObjectId c = column();
  const AcDbObjectId b = beam(AcGePoint3d(600, 1500, 0));
  // Six bolts make three rows, and pressing img1 turns on the bolting to the beam. The angle then
  // has 3 holes in each leg, the column 3 * 2 and the beam's web 3 * 1.
  insert({L"{dialog set p_num 6}", L"{dialog set ab 35}", L"{dialog set af 70}",
          L"{dialog press img1}"},
         {pick(c), pick(b), L"150,1500", L"{dialog press nao}"});
  // A = 210; 400/2 - (50 - 35 + 105) = 80 above the axis.
  ASSERT_EQ(angles().size(), 1u);
  EXPECT_NEAR(start(angles()[0]).y, 1500 + 80 - 105, 1e-6);
  EXPECT_EQ(holes(angles()[0]), 6) << "both legs";
  EXPECT_EQ(holes(c), 6);
  EXPECT_EQ(holes(b), 3);
}

TEST_F(CantInsert, ACrossingBeamIsTrimmedAtTheFace) {
  const AcDbObjectId c = column();
  const AcDbObjectId b = beam(AcGePoint3d(-500, 1500, 0));
  // No point is among the answers: the beam runs from -500 to 2500 across the column, so the
  // connection point is found from the crossing itself.
  const std::wstring said = insert({}, {pick(c), pick(b), L"{dialog press nao}"});
  EXPECT_FALSE(has(said, L"Indique o ponto de insercao no Pilar")) << kvwin::toUtf8(said);
  EXPECT_EQ(angles().size(), 1u);
  // The beam lies on the right (its middle is): its end at the column goes to the face.
  const auto [s, e] = axis(b);
  // Taking the lesser x of the two ends keeps the check independent of the direction in which the
  // trimmed axis runs.
  EXPECT_NEAR(std::min(s.x, e.x), 160, 1e-6) << kvwin::toUtf8(said);
}

TEST_F(CantInsert, AnInclinedBeamBoltedToTheAnglesIsRefusedUnchanged) {
  const AcDbObjectId c = column();
  const AcDbObjectId b = beam(AcGePoint3d(600, 1500, 0), 0.3);
  const auto before = axis(b);
  const std::wstring said =
      insert({L"{dialog press img1}"}, {pick(c), pick(b), L"{dialog cancel}"});
  EXPECT_TRUE(has(said, L"Impossível gerar apoio parafusado em viga inclinada!"))
      << kvwin::toUtf8(said);
  // One ending is the press of the insert button, the other the cancel that answers the reopened
  // dialog.
  EXPECT_EQ(count(said, L"Dialog cant ends"), 2) << "the dialog came back";
  EXPECT_TRUE(angles().empty());
  expectPoint(axis(b).first, before.first.x, before.first.y);
  EXPECT_EQ(holes(c), 0);
}

TEST_F(CantInsert, AnInclinedBeamIsTrimmedAtTheFaceAndMoved) {
  const AcDbObjectId c = column();
  const AcDbObjectId b = beam(AcGePoint3d(600, 1500, 0), 0.3);
  const std::wstring said = insert({}, {pick(c), pick(b), L"150,1500", L"{dialog press nao}"});
  ASSERT_EQ(angles().size(), 1u) << kvwin::toUtf8(said);
  // Cut along the column's direction through its lower corner, then moved so that the cut
  // lies 10 from the face; the cut leaves the bar axis's end where it was, 200 sin 0.3 short.
  const auto [s, e] = axis(b);
  // Half the beam's height is 200 and sin 0.3 is about 0.2955, so the axis ends at about 160 -
  // 59.1 = 100.9.
  EXPECT_NEAR(std::min(s.x, e.x), 160 - 200 * std::sin(0.3), 1e-6);
}

// The cases share one column and one beam, so each counts on the one before it having changed
// nothing. The last check finds the beam still at its first position.
TEST_F(CantInsert, RefusalsCancelsAndTheSameMemberTwice) {
  const AcDbObjectId c = column();
  AcGePoint3d corner(5000, 5000, 0);
  const AcDbObjectId plate = append(new KvChapa(corner, KvObject::Superior, 100, 10, 500, 0, 0));
  const AcDbObjectId b = beam(AcGePoint3d(600, 1500, 0));
  // A plate is none of the seven classes: refused without a word, nothing drilled.
  std::wstring said = insert({}, {pick(c), pick(plate), L"{dialog cancel}"});
  EXPECT_EQ(count(said, L"Dialog cant ends"), 2) << kvwin::toUtf8(said);
  EXPECT_TRUE(angles().empty());
  // A view copy of a beam is refused too.
  const AcDbObjectId copy = beam(AcGePoint3d(600, 3500, 0));
  {
    KvObject* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, copy, AcDb::kForWrite), Acad::eOk);
    m->setObjectType(KvObject::ObjetoVista);
    // The copy has to be closed before the command runs, since a member open for write cannot be
    // opened again for reading.
    m->close();
  }
  said = insert({}, {pick(c), pick(copy), L"{dialog cancel}"});
  EXPECT_EQ(count(said, L"Dialog cant ends"), 2) << kvwin::toUtf8(said);
  EXPECT_EQ(holes(c), 0);
  // The column picked as the beam: asked again.
  said = insert({}, {pick(c), pick(c), pick(b), L"{esc}"});
  EXPECT_TRUE(has(said, L"Esse perfil foi selecionado como pilar!")) << kvwin::toUtf8(said);
  EXPECT_EQ(count(said, L"Selecione uma viga"), 2);
  // Enter at the point prompt ends the run like Esc, with nothing built.
  said = insert({}, {pick(c), pick(b), L""});
  // A single ending means that the dialog did not come back, unlike after the refusals above.
  EXPECT_EQ(count(said, L"Dialog cant ends"), 1) << kvwin::toUtf8(said);
  EXPECT_TRUE(angles().empty());
  expectPoint(axis(b).first, 600, 1500);
}

TEST_F(CantInsert, AColumnWithoutAFacePointAlertsAndBuildsNothing) {
  // A column turned in section by 0.3 rad has no face point for the crossing beam.
  AcGePoint3d base(0, 0, 0);
  const AcDbObjectId c = append(
      new KvISoldado(base, KvObject::Esquerda, 300, 300, 300, 8, 12.5, 3000, 0.3, kPi / 2, 0));
  const AcDbObjectId b = beam(AcGePoint3d(-500, 1500, 0));
  const auto before = axis(b);
  const std::wstring said = insert({}, {pick(c), pick(b), L"{dialog cancel}"});
  EXPECT_FALSE(has(said, L"Indique o ponto de insercao no Pilar")) << "the beam crosses it";
  EXPECT_TRUE(has(said, L"Não foi possível determinar o ponto de ligação no pilar."))
      << kvwin::toUtf8(said);
  EXPECT_EQ(count(said, L"Dialog cant ends"), 2) << "the dialog came back";
  EXPECT_TRUE(angles().empty());
  expectPoint(axis(b).first, before.first.x, before.first.y);
  EXPECT_EQ(holes(c), 0);
}

TEST_F(CantInsert, AFoldedUserAngle) {
  const AcDbObjectId c = column();
  const AcDbObjectId b = beam(AcGePoint3d(600, 1500, 0));
  insert({L"{dialog set cant_dobr 1}", L"{dialog set user_a 80}", L"{dialog set user_b 60}",
          L"{dialog set user_t 4}"},
         {pick(c), pick(b), L"150,1500", L"{dialog press nao}"});
  // Asks for the folded class alone, so a rolled angle built by mistake would fail the count.
  const std::vector<AcDbObjectId> folded = modelSpace(KvCantoneiraDobrada::desc());
  ASSERT_EQ(folded.size(), 1u);
  KvCantoneiraDobrada* a = nullptr;
  ASSERT_EQ(acdbOpenObject(a, folded[0], AcDb::kForRead), Acad::eOk);
  double v[5] = {};
  a->aba1(v[0]);
  a->aba2(v[1]);
  a->espessura(v[2]);
  a->raio(v[3]);
  a->ang_int(v[4]);
  a->close();
  EXPECT_DOUBLE_EQ(v[0], 80);
  EXPECT_DOUBLE_EQ(v[1], 60);
  EXPECT_DOUBLE_EQ(v[2], 4);
  // No field sets the radius: it comes out equal to the thickness of 4.
  EXPECT_DOUBLE_EQ(v[3], 4);
  EXPECT_DOUBLE_EQ(v[4], kPi / 2);
}

TEST_F(CantInsert, TheListRowCountsTwoAnglesWithItsMark) {
  const AcDbObjectId c = column();
  const AcDbObjectId b = beam(AcGePoint3d(600, 1500, 0));
  const std::wstring said =
      insert({L"{dialog set gerar_listamat 1}", L"{dialog ok}", L"{dialog pick popup_iguais 0}"},
             {pick(c), pick(b), L"150,1500", L"{dialog press nao}", L"2000,4000"});
  EXPECT_TRUE(has(said, L"Indique o ponto de inserção da Lista de Materiais"))
      << kvwin::toUtf8(said);
  EXPECT_EQ(modelSpace(KvMarca::desc()).size(), 1u);
  const std::vector<AcDbObjectId> lists = modelSpace(KvMaterialList::desc());
  ASSERT_EQ(lists.size(), 1u);
  KvMaterialList* l = nullptr;
  ASSERT_EQ(acdbOpenObject(l, lists[0], AcDb::kForRead), Acad::eOk);
  struct Row {
    int q;
    double length, unit, total;
  };
  std::vector<Row> rows;
  for (int i = 0; i < l->NumLinhas(); ++i) {
    // Lines of other types are skipped, so the count of one below concerns the rows of type 2.
    if (l->GetTypeOfLine(i) != 2) continue;
    Linha line;
    l->GetLineOfTable(i, line, 0);
    rows.push_back({line.Quantidade(), line.Comprimento(), line.PesoUnitario(), line.PesoTotal()});
  }
  // Closed before the next ASSERT, which leaves the test at once on failure and would otherwise
  // leave the list open.
  l->close();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].q, 2) << "the pair of angles";
  EXPECT_DOUBLE_EQ(rows[0].length, 128);
  EXPECT_NEAR(rows[0].total, 2 * rows[0].unit, 1e-9);
  // The length of 128 is in millimetres and the weight is per metre, so one angle weighs 3.63 *
  // 0.128 = 0.46464 kg and the pair 0.92928 kg.
  EXPECT_NEAR(rows[0].unit, 3.63 * 0.128, 1e-6) << "the table's 3.63 kg/m";
}

}  // namespace

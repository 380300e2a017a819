// The splice-plate connection's insertion on real members: the two plates with their holes
// meeting the beam's in world coordinates, bolted and welded, on either side of the column,
// the beam moved or cut, the refusals, and the two list rows with their marks.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "KV__MaterialList18/KvMarca.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/members/KvISoldado.h"
#include "LigTala.h"
#include "LigTalaFixture.h"
#include "db/AcDbObject.h"
#include "gi/GiRecord.h"
#include "gi/GiRecorder.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
using Points = std::multiset<std::pair<long, long>>;

// The connection of the examples: group 1 of 2 lines of 3 (ab1 40, af1 70), group 2 of 2
// lines of 2 (ab2 35, af2 70), f1 = f2 = 10 by default.
const std::vector<std::wstring> kBolted = {
    L"{dialog set solda 0}",  L"{dialog set radio1 2}", L"{dialog set p_num1 6}",
    L"{dialog set ab1 40}",   L"{dialog set af1 70}",   L"{dialog set radio2 02}",
    L"{dialog set p_num2 4}", L"{dialog set ab2 35}",   L"{dialog set af2 70}"};

class TalaInsert : public talatest::TalaTest {
 protected:
  AcDbObjectId column(KvObject::KvVistas view = KvObject::Esquerda, double x = 0) {
    AcGePoint3d base(x, 0, 0);
    return append(new KvISoldado(base, view, 300, 300, 300, 8, 12.5, 3000, 0, kPi / 2, 0));
  }
  AcDbObjectId beam(AcGePoint3d start, double angle = 0, double length = 3000,
                    KvObject::KvVistas view = KvObject::Esquerda) {
    return append(new KvISoldado(start, view, 400, 180, 180, 6.3, 9.5, length, 0, angle, 0));
  }
  std::wstring insert(std::vector<std::wstring> fields, const std::vector<std::wstring>& answers) {
    fields.push_back(L"{dialog press b_inserir}");
    fields.insert(fields.end(), answers.begin(), answers.end());
    return run(L"KVAPOIOTALA", fields);
  }
  std::vector<AcDbObjectId> plates() { return modelSpace(KvChapa::desc()); }
  // The holes as the member draws them, seen along their axes: the centres of its circles.
  Points holes(const AcDbObjectId& id) {
    Points out;
    KvObject* m = nullptr;
    if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return out;
    kvgi::Record record;
    kvgi::Recorder recorder(record);
    recorder.setDatabase(db);
    recorder.drawObject(m);
    m->close();
    for (const kvgi::Primitive& p : record.primitives)
      if (p.kind == kvgi::PrimitiveKind::kCircle)
        out.insert({std::lround(p.center.x), std::lround(p.center.y)});
    return out;
  }
  static Points grid(std::initializer_list<long> xs, std::initializer_list<long> ys) {
    Points out;
    for (long x : xs)
      for (long y : ys) out.insert({x, y});
    return out;
  }
  std::pair<AcGePoint3d, AcGePoint3d> axis(const AcDbObjectId& id) {
    std::pair<AcGePoint3d, AcGePoint3d> out;
    KvObject* m = nullptr;
    if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return out;
    m->GetPointsOfEixoBarra(out.first, out.second);
    m->close();
    return out;
  }
  double length(const AcDbObjectId& id) {
    const auto a = axis(id);
    return a.first.distanceTo(a.second);
  }
};

TEST_F(TalaInsert, BoltedPlatesAndBeamWebShareTheirHolesInTheWorld) {
  const AcDbObjectId c = column();
  const AcDbObjectId b = beam(AcGePoint3d(400, 1500, 0));
  const std::wstring said = insert(kBolted, {pick(c), pick(b), L"150,1500", L"{dialog press nao}"});
  EXPECT_EQ(count(said, L"Dialog ligTala ends"), 1) << kvwin::toUtf8(said);
  const std::vector<AcDbObjectId> made = plates();
  ASSERT_EQ(made.size(), 2u);
  // The column plate on the flange face (x 150), W 220 across, Lc 150 long; the splice plate
  // from f1 on, Ls 300 long; the beam end 160 from the face.
  EXPECT_EQ(axis(made[0]).first, AcGePoint3d(150, 1390, 0));
  EXPECT_NEAR(length(made[0]), 150, 1e-9);
  EXPECT_EQ(axis(made[1]).first, AcGePoint3d(160, 1390, 0));
  EXPECT_NEAR(length(made[1]), 300, 1e-9);
  EXPECT_NEAR(axis(b).first.x, 310, 1e-9);
  // Group 2 at 45 and 115 from the face, group 1 at 200 and 270; across, centred on y 1500.
  const Points group2 = grid({195, 265}, {1465, 1535});
  const Points group1 = grid({350, 420}, {1430, 1500, 1570});
  EXPECT_EQ(holes(made[0]), group2);
  Points both = group1;
  both.insert(group2.begin(), group2.end());
  EXPECT_EQ(holes(made[1]), both);
  EXPECT_EQ(holes(b), group1);
  EXPECT_EQ(holes(c).size(), 0u) << "the column is not drilled";
}

TEST_F(TalaInsert, WeldedSplicePlateHasGroupTwoOnlyAndTheBeamNoHole) {
  const AcDbObjectId c = column();
  const AcDbObjectId b = beam(AcGePoint3d(400, 1500, 0));
  insert({L"{dialog set radio2 02}", L"{dialog set p_num2 4}", L"{dialog set ab2 35}",
          L"{dialog set af2 70}"},
         {pick(c), pick(b), L"150,1500", L"{dialog press nao}"});
  const std::vector<AcDbObjectId> made = plates();
  ASSERT_EQ(made.size(), 2u);
  // W 140: the plates from y 1430.
  EXPECT_EQ(axis(made[0]).first, AcGePoint3d(150, 1430, 0));
  EXPECT_NEAR(length(made[0]), 150, 1e-9);
  EXPECT_NEAR(length(made[1]), 290, 1e-9);
  EXPECT_EQ(holes(made[1]), grid({195, 265}, {1465, 1535}));
  EXPECT_TRUE(holes(b).empty());
  EXPECT_NEAR(axis(b).first.x, 310, 1e-9);
}

TEST_F(TalaInsert, OnTheLeftThePlatesAreMirroredAndABeamDrawnTowardsTheColumnIsDrilled) {
  const AcDbObjectId c = column();
  // Drawn left to right: its end is the one at the column.
  const AcDbObjectId b = beam(AcGePoint3d(-3400, 1500, 0));
  insert(kBolted, {pick(c), pick(b), L"-150,1500", L"{dialog press nao}"});
  const std::vector<AcDbObjectId> made = plates();
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(axis(made[0]).first, AcGePoint3d(-150, 1610, 0));
  EXPECT_NEAR(axis(made[0]).second.x, -300, 1e-9);
  EXPECT_NEAR(axis(b).second.x, -310, 1e-9);
  EXPECT_EQ(holes(made[0]), grid({-195, -265}, {1465, 1535}));
  EXPECT_EQ(holes(b), grid({-350, -420}, {1430, 1500, 1570}));
}

TEST_F(TalaInsert, ABeamThroughTheColumnIsCutBackWithoutAPointPrompt) {
  const AcDbObjectId c = column();
  const AcDbObjectId b = beam(AcGePoint3d(-500, 1500, 0));
  const std::wstring said = insert(kBolted, {pick(c), pick(b), L"{dialog press nao}"});
  EXPECT_FALSE(has(said, L"Indique o ponto de insercao no Pilar")) << kvwin::toUtf8(said);
  ASSERT_EQ(plates().size(), 2u);
  EXPECT_EQ(axis(plates()[0]).first, AcGePoint3d(150, 1390, 0));
  // The part on the column's side is gone: the web holes are 200 and 270 from the face.
  EXPECT_EQ(holes(b), grid({350, 420}, {1430, 1500, 1570}));
  EXPECT_NEAR(axis(b).first.x, 310, 1e-6);
}

TEST_F(TalaInsert, RefusalsAlertAndEndTheRunWithNothingBuilt) {
  const AcDbObjectId c = column();
  const AcDbObjectId above = column(KvObject::Superior, -5000);
  const AcDbObjectId slanted = beam(AcGePoint3d(400, 2500, 0), 0.3);
  const AcDbObjectId seenFromAbove = beam(AcGePoint3d(400, 600, 0), 0, 3000, KvObject::Superior);
  AcGePoint3d corner(5000, 5000, 0);
  const AcDbObjectId plate = append(new KvChapa(corner, KvObject::Superior, 100, 10, 500, 0, 0));
  const AcDbObjectId b = beam(AcGePoint3d(400, 1500, 0));
  struct Case {
    std::vector<std::wstring> answers;
    const wchar_t* alert;  // null: refused without a word
  } cases[] = {
      {{pick(above)}, L"Este módulo não contempla perfis nesta vista"},
      {{pick(c), pick(seenFromAbove)}, L"Este módulo não contempla perfis nesta vista"},
      {{pick(c), pick(slanted)}, L"Este módulo não contempla perfis não perpendiculares"},
      {{pick(plate)}, nullptr},
      {{pick(c), pick(plate)}, nullptr},
      {{pick(c), pick(b), L""}, nullptr},  // Enter at the point is a cancel
      {{pick(c), L"{esc}"}, nullptr},
  };
  for (const Case& k : cases) {
    const std::wstring said = insert({}, k.answers);
    EXPECT_EQ(has(said, k.alert != nullptr ? k.alert : L"Este módulo"), k.alert != nullptr)
        << kvwin::toUtf8(said);
    EXPECT_EQ(count(said, L"Dialog ligTala ends"), 1) << "the loop ends after any insertion";
    EXPECT_EQ(plates().size(), 1u) << "only the test's own plate";
  }
  // The column picked as the beam: asked again.
  const std::wstring said = insert({}, {pick(c), pick(c), pick(b), L"{esc}"});
  EXPECT_TRUE(has(said, L"Esse perfil foi selecionado como pilar!")) << kvwin::toUtf8(said);
  EXPECT_EQ(count(said, L"Selecione uma viga"), 2);
}

TEST_F(TalaInsert, TheListGetsTheSplicePlateThenTheColumnPlateWithTheirMarks) {
  for (int side : {1, 0}) {
    SCOPED_TRACE(side);
    const double x = side == 1 ? 0 : 20000;
    const AcDbObjectId c = column(KvObject::Esquerda, x);
    const AcDbObjectId b = beam(AcGePoint3d(side == 1 ? x + 400 : x - 3400, 1500, 0));
    const std::size_t marksBefore = modelSpace(KvMarca::desc()).size();
    std::vector<std::wstring> fields = kBolted;
    fields.insert(fields.begin(), {L"{dialog set gerar_listamat 1}", L"{dialog ok}"});
    const std::wstring point = std::to_wstring(side == 1 ? x + 150 : x - 150) + L",1500";
    const std::wstring said =
        insert(fields, {pick(c), pick(b), point, L"{dialog press nao}", L"2000,4000"});
    EXPECT_TRUE(has(said, L"Indique o ponto de inserção da Lista de Materiais"))
        << kvwin::toUtf8(said);
    const std::vector<AcDbObjectId> marks = modelSpace(KvMarca::desc());
    ASSERT_EQ(marks.size() - marksBefore, 2u);
    // U + m1 and P1 + m2 at scale 1.
    const double k = side == 1 ? 1 : -1;
    const AcGePoint3d U(x + k * 460, 1390 + (side == 1 ? 0 : 220), 0);
    const AcGePoint3d P1(x + k * 150, 1390 + (side == 1 ? 0 : 220), 0);
    const AcGeVector3d m1 = side == 1 ? AcGeVector3d(7, -7, 0) : AcGeVector3d(-7, 7, 0);
    const AcGeVector3d m2 = side == 1 ? AcGeVector3d(-7, -7, 0) : AcGeVector3d(7, 7, 0);
    const AcGePoint3d expected[2][2] = {{U, U + m1}, {P1, P1 + m2}};
    for (int i = 0; i < 2; ++i) {
      KvMarca* mark = nullptr;
      ASSERT_EQ(acdbOpenObject(mark, marks[marksBefore + i], AcDb::kForRead), Acad::eOk);
      AcGePoint3d from, to;
      mark->Ptini(from);
      mark->Ptfim(to);
      mark->close();
      EXPECT_TRUE(from.isEqualTo(expected[i][0])) << from.x << "," << from.y;
      // The mark makes room for its text along x; it keeps the leader's direction.
      const AcGeVector3d leader = expected[i][1] - expected[i][0];
      EXPECT_NEAR(to.y - from.y, leader.y, 1e-9);
      EXPECT_GT((to.x - from.x) * leader.x, 0.0) << to.x << "," << to.y;
    }
    const std::vector<AcDbObjectId> lists = modelSpace(KvMaterialList::desc());
    ASSERT_FALSE(lists.empty());
    KvMaterialList* l = nullptr;
    ASSERT_EQ(acdbOpenObject(l, lists.back(), AcDb::kForRead), Acad::eOk);
    std::vector<double> lengths;
    for (int i = 0; i < l->NumLinhas(); ++i) {
      if (l->GetTypeOfLine(i) != 2) continue;
      Linha line;
      l->GetLineOfTable(i, line, 0);
      EXPECT_EQ(line.Quantidade(), 1);
      lengths.push_back(line.Comprimento());
    }
    l->close();
    EXPECT_EQ(lengths, (std::vector<double>{300, 150}));
  }
  // A cancelled list point: no row, no mark.
  const std::size_t marks = modelSpace(KvMarca::desc()).size();
  std::vector<std::wstring> fields = kBolted;
  fields.insert(fields.begin(), {L"{dialog set gerar_listamat 1}", L"{dialog ok}"});
  insert(fields, {pick(column(KvObject::Esquerda, 40000)), pick(beam(AcGePoint3d(40400, 1500, 0))),
                  L"40150,1500", L"{dialog press nao}", L"{esc}"});
  EXPECT_EQ(modelSpace(KvMarca::desc()).size(), marks);
}

}  // namespace

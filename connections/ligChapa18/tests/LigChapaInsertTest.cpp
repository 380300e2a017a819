// The single-plate connection's insertion: where the plate and its holes go, then on real
// members the picks and their refusals, the plate holes meeting the column's, the beam moved or
// cut, the detail question and the list row with its mark.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "KV__MaterialList18/KvMarca.h"
#include "KV__MaterialList18/KvMaterialList.h"
#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvObjects18/types/KvFuro.h"
#include "LigChapa.h"
#include "LigChapaFixture.h"
#include "db/AcDbObject.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class ChapaInsert : public chapatest::ChapaTest {
 protected:
  // Column 300 x 300 standing on the origin (or hanging from 3000 when down); beam 300 high
  // with 200 flanges.
  AcDbObjectId column(bool down = false, KvObject::KvVistas view = KvObject::Esquerda,
                      double x = 0) {
    AcGePoint3d base(x, down ? 3000 : 0, 0);
    return append(new KvISoldado(base, view, 300, 300, 300, 8, 12.5, 3000, 0,
                                 down ? 3 * kPi / 2 : kPi / 2, 0));
  }
  AcDbObjectId beam(AcGePoint3d start, double angle = 0, double length = 2000) {
    return append(
        new KvISoldado(start, KvObject::Esquerda, 300, 200, 200, 6.3, 9.5, length, 0, angle, 0));
  }
  std::wstring insert(const std::vector<std::wstring>& fields,
                      const std::vector<std::wstring>& answers) {
    std::vector<std::wstring> all = {L"{dialog set t_num 4}", L"{dialog set t_diam 16}",
                                     L"{dialog set t_af1 100}", L"{dialog set t_t 8}"};
    all.insert(all.end(), fields.begin(), fields.end());
    all.push_back(L"{dialog press b_inserir}");
    all.insert(all.end(), answers.begin(), answers.end());
    return run(L"KVAPOIOCHAPA", all);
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
  // Where each hole runs in the drawing, rounded to tenths: (level, from x, to x); and its
  // offset across the beam flange from the plate's or the column's middle.
  struct Hole {
    long level, x1, x2, across;
    bool operator<(const Hole& o) const {
      return std::tie(level, x1, x2, across) < std::tie(o.level, o.x1, o.x2, o.across);
    }
  };
  std::vector<Hole> worldHoles(const AcDbObjectId& id, double middle, bool alongZ) {
    std::vector<Hole> out;
    KvObject* m = nullptr;
    if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return out;
    KvFuro f;
    m->Furos(f, 0);
    for (int i = 0; i < f.Qtd(); ++i) {
      AcGePoint3d p, q;
      double d = 0, s = 0, a = 0;
      EXPECT_EQ(m->wcsCoordFuroTrace(i, p, q, d, s, a, 0), Acad::eOk);
      const double across = (alongZ ? f.getIni(i).z : f.getIni(i).x) - middle;
      out.push_back({std::lround(10 * p.y), std::lround(10 * std::min(p.x, q.x)),
                     std::lround(10 * std::max(p.x, q.x)), std::lround(10 * std::fabs(across))});
    }
    m->close();
    return out;
  }
};

TEST(ChapaLayoutTest, PlateSizesGaugeAndRows) {
  MemberSectionData c;
  c.inicio.set(0, 0, 0);
  c.fim.set(0, 3000, 0);
  c.altura = c.mesa = 300;
  c.comprimento = 3000;
  c.vista = 3;
  MemberSectionData b;
  b.altura = 300;
  b.mesa = 200;
  ChapaParameters p;
  p.rows = 2;
  p.af1 = 100;
  p.t = 8;
  p.ab = 40;
  p.af2 = 35;
  const AcGePoint3d P(158, 1000, 0);
  // Centred, automatic gauge: H 330, W 230, rows at 115 and 215, bolt lines 65 from the sides.
  ChapaLayout l = LayoutChapa(P, kPi / 2, 1, c, b, p, 15, 15);
  EXPECT_DOUBLE_EQ(l.H, 330);
  EXPECT_DOUBLE_EQ(l.W, 230);
  EXPECT_DOUBLE_EQ(l.g, 65);
  EXPECT_DOUBLE_EQ(l.gColumn, 50);
  EXPECT_DOUBLE_EQ(l.y0, 115);
  ASSERT_EQ(l.plateHoles.size(), 4u);
  EXPECT_DOUBLE_EQ(l.plateHoles[0].point.y - l.start.y, 115);
  EXPECT_DOUBLE_EQ(l.plateHoles[2].point.y - l.start.y, 215);
  EXPECT_DOUBLE_EQ(l.plateHoles[0].point.z, 65);
  EXPECT_DOUBLE_EQ(l.plateHoles[1].point.z, 165);
  EXPECT_EQ(l.plateHoles[0].dir, AcGeVector2d(24, 0));
  ASSERT_EQ(l.columnHoles.size(), 4u);
  EXPECT_DOUBLE_EQ(l.columnHoles[0].point.x, 50);
  EXPECT_DOUBLE_EQ(l.columnHoles[1].point.x, -50);
  // Not centred: the first row counted so that the last lies Ab below the upper edge, the
  // left side's plate being turned over; Af2 sets the gauge.
  p.centrada = 0;
  p.automatico = 0;
  l = LayoutChapa(P, kPi / 2, 1, c, b, p, 15, 15);
  EXPECT_DOUBLE_EQ(l.y0, 330 - 40 - 100);
  EXPECT_DOUBLE_EQ(l.g, 115 - 35);
  EXPECT_DOUBLE_EQ(l.gColumn, 35);
  l = LayoutChapa(AcGePoint3d(-158, 1000, 0), kPi / 2, 0, c, b, p, 15, 15);
  EXPECT_DOUBLE_EQ(l.y0, 40);
  EXPECT_NEAR(l.viewAngle, kPi, 1e-12);
  EXPECT_DOUBLE_EQ(l.start.y, 1165);
}

TEST_F(ChapaInsert, PlateAndColumnHolesMeetOnBothSidesAndForBothColumnDirections) {
  double x0 = 0;
  for (int centred : {1, 0})
    for (bool down : {false, true})
      for (int right : {1, 0}) {
        SCOPED_TRACE(testing::Message()
                     << "centred " << centred << " down " << down << " right " << right);
        x0 += 10000;  // each case apart, so that picks and holes meet only their own members
        write(folder / "ligchapa.cfg", centred ? "1\r\n2\r\n1\r\n15\r\n15\r\n2\r\n1\r\n"
                                               : "0\r\n2\r\n2\r\n1\r\n15\r\n15\r\n2\r\n1\r\n");
        const AcDbObjectId c = column(down, KvObject::Esquerda, x0);
        const AcDbObjectId b = beam(AcGePoint3d(right ? x0 + 400 : x0 - 2400, 1000, 0));
        const std::wstring at = std::to_wstring(right ? x0 + 150 : x0 - 150) + L",1000";
        const std::wstring said =
            insert({L"{dialog set t_ab 40}"}, {pick(c), pick(b), at, L"{dialog press nao}"});
        const AcDbObjectId plate = plates().back();
        const std::vector<Hole> inPlate = worldHoles(plate, 115, true);
        const std::vector<Hole> inColumn = worldHoles(c, 150, false);
        ASSERT_EQ(inPlate.size(), 4u) << kvwin::toUtf8(said);
        ASSERT_EQ(inColumn.size(), 4u);
        std::multiset<std::pair<long, long>> plateRows, columnRows;
        for (const Hole& h : inPlate) plateRows.insert({h.level, h.across});
        for (const Hole& h : inColumn) columnRows.insert({h.level, h.across});
        EXPECT_EQ(plateRows, columnRows);
        // Rows: centred about the beam's level, or the upper one Ab (40) below the plate's top.
        const long top = centred ? 10500 : 11250;
        EXPECT_EQ(plateRows.rbegin()->first, top);
        EXPECT_EQ(plateRows.begin()->first, top - 1000);
        // The plate's holes start on the column face where the flange's end.
        const long face = 10 * std::lround(right ? x0 + 150 : x0 - 150);
        for (const Hole& h : inPlate) EXPECT_EQ(right ? h.x1 : h.x2, face);
        for (const Hole& h : inColumn) EXPECT_EQ(right ? h.x2 : h.x1, face);
        // The beam's near end moved onto the plate.
        const auto [s, e] = axis(b);
        EXPECT_NEAR(right ? s.x : e.x, right ? x0 + 158 : x0 - 158, 1e-9);
      }
}

TEST_F(ChapaInsert, RefusalsAlertAndEndTheCommand) {
  const AcDbObjectId c = column();
  const AcDbObjectId above = column(false, KvObject::Superior, -5000);
  const AcDbObjectId b = beam(AcGePoint3d(400, 1500, 0));
  struct Case {
    std::vector<std::wstring> answers;
    const wchar_t* alert;
  } cases[] = {
      {{pick(above)}, L"Este módulo não contempla perfis nesta vista"},
      {{pick(c), pick(beam(AcGePoint3d(400, 2500, 0), 1e-5))},
       L"Este módulo não contempla perfis não perpendiculares"},
  };
  for (const Case& k : cases) {
    const std::wstring said = insert({}, k.answers);
    EXPECT_TRUE(has(said, k.alert)) << kvwin::toUtf8(said);
    EXPECT_EQ(count(said, L"Dialog ligchapa ends"), 1) << "no way back to the dialog";
    EXPECT_FALSE(has(said, L"Selecione uma viga") && k.answers.size() == 1)
        << "a column seen from above is refused before the beam is asked for";
  }
  EXPECT_TRUE(plates().empty());
  // 1e-7 off perpendicular is accepted.
  std::wstring said = insert({}, {pick(c), pick(beam(AcGePoint3d(400, 2500, 0), 1e-7)), L"150,2500",
                                  L"{dialog press nao}"});
  EXPECT_EQ(plates().size(), 1u) << kvwin::toUtf8(said);
  // The column picked as the beam: asked again.
  said = insert({}, {pick(c), pick(c), pick(b), L"{esc}"});
  EXPECT_TRUE(has(said, L"Esse perfil foi selecionado como pilar!")) << kvwin::toUtf8(said);
  EXPECT_EQ(count(said, L"Selecione uma viga"), 2);
  // Enter at the point prompt ends the run like Esc, with nothing built.
  said = insert({}, {pick(c), pick(b), L""});
  EXPECT_EQ(count(said, L"Dialog ligchapa ends"), 1) << kvwin::toUtf8(said);
  EXPECT_EQ(plates().size(), 1u);
  // A horizontal column has no connection point: the alert, nothing built.
  AcGePoint3d low(0, -5000, 0);
  const AcDbObjectId lying =
      append(new KvISoldado(low, KvObject::Esquerda, 300, 300, 300, 8, 12.5, 3000, 0, 0, 0));
  said = insert({}, {pick(lying), pick(beam(AcGePoint3d(1500, -4600, 0), kPi / 2)), L"1500,-4850"});
  EXPECT_TRUE(has(said, L"Não foi possível determinar o ponto de ligação no pilar."))
      << kvwin::toUtf8(said);
  EXPECT_EQ(plates().size(), 1u);
  EXPECT_EQ(holes(lying).Qtd(), 0);
}

TEST_F(ChapaInsert, ABeamThroughTheColumnIsCutAtThePlateWithoutAPointPrompt) {
  const AcDbObjectId c = column();
  const AcDbObjectId b = beam(AcGePoint3d(-500, 1500, 0), 0, 3000);
  const std::wstring said = insert({}, {pick(c), pick(b), L"{dialog press nao}"});
  EXPECT_FALSE(has(said, L"Indique o ponto de insercao no Pilar")) << kvwin::toUtf8(said);
  ASSERT_EQ(plates().size(), 1u);
  EXPECT_EQ(holes(plates()[0]).Qtd(), 4);
  EXPECT_EQ(holes(c).Qtd(), 4);
  // Cut, not moved: the part towards the start, through the column, is gone.
  const auto [s, e] = axis(b);
  EXPECT_NEAR(e.x, 2500, 1e-9);
  EXPECT_GT(s.x, 150.0);
}

TEST_F(ChapaInsert, ACancelledDetailLeavesThePlateAndTheListGetsOneRow) {
  // Cancelled at the detail's point: the plate and holes stay.
  const AcDbObjectId c = column();
  std::wstring said = insert({}, {pick(c), pick(beam(AcGePoint3d(400, 1500, 0))), L"150,1500",
                                  L"{dialog press sim}", L"{esc}"});
  EXPECT_TRUE(has(said, L"Indique o ponto de inserção do detalhamento:")) << kvwin::toUtf8(said);
  EXPECT_EQ(plates().size(), 1u);
  EXPECT_EQ(holes(c).Qtd(), 4);
  // A connected list: one row of quantity 1 and length W with its mark.
  said = insert(
      {L"{dialog set gerar_listamat 1}", L"{dialog ok}"},
      {pick(column(false, KvObject::Esquerda, 10000)), pick(beam(AcGePoint3d(10400, 1500, 0))),
       L"10150,1500", L"{dialog press nao}", L"2000,4000"});
  EXPECT_TRUE(has(said, L"Indique o ponto de inserção da Lista de Materiais"))
      << kvwin::toUtf8(said);
  EXPECT_EQ(modelSpace(KvMarca::desc()).size(), 1u);
  const std::vector<AcDbObjectId> lists = modelSpace(KvMaterialList::desc());
  ASSERT_EQ(lists.size(), 1u);
  KvMaterialList* l = nullptr;
  ASSERT_EQ(acdbOpenObject(l, lists[0], AcDb::kForRead), Acad::eOk);
  struct Row {
    int q;
    double length, unit, total, paint;
  };
  std::vector<Row> rows;
  for (int i = 0; i < l->NumLinhas(); ++i) {
    if (l->GetTypeOfLine(i) != 2) continue;
    Linha line;
    l->GetLineOfTable(i, line, 0);
    rows.push_back({line.Quantidade(), line.Comprimento(), line.PesoUnitario(), line.PesoTotal(),
                    line.AreaPintura()});
  }
  l->close();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].q, 1);
  EXPECT_DOUBLE_EQ(rows[0].length, 230);
  EXPECT_NEAR(rows[0].total, rows[0].unit, 1e-12);
  EXPECT_GT(rows[0].unit, 0.0);
  // The painting area is the plate's surface in m2 (not its outline in mm2).
  KvObject* plate = nullptr;
  ASSERT_EQ(acdbOpenObject(plate, plates().back(), AcDb::kForRead), Acad::eOk);
  const double surface = plate->getAreaPintura();
  plate->close();
  EXPECT_NEAR(rows[0].paint, surface, 1e-9);
  EXPECT_GT(rows[0].paint, 0.01);
  EXPECT_LT(rows[0].paint, 1.0);
  // A list unticked after it was connected: no list point, no row.
  said =
      insert({L"{dialog set gerar_listamat 1}", L"{dialog ok}", L"{dialog set gerar_listamat 0}"},
             {pick(column(false, KvObject::Esquerda, 20000)),
              pick(beam(AcGePoint3d(20400, 1500, 0))), L"20150,1500", L"{dialog press nao}"});
  EXPECT_FALSE(has(said, L"Lista de Materiais")) << kvwin::toUtf8(said);
  EXPECT_EQ(modelSpace(KvMarca::desc()).size(), 1u);
}

}  // namespace

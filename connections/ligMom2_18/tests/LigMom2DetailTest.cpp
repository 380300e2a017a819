// The moment connection's detail: its sizes and dimension tables as the drawing rules give
// them, then on a real insertion the plates, marks, titles, dimensions and member views drawn
// beside the model, the dimension style and scale, and a model left as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvObjects18/types/KvFuro.h"
#include "LigMom2.h"
#include "LigMom2Detail.h"
#include "LigMom2Fixture.h"
#include "db/AcDbAttribute.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbDimension.h"
#include "db/AcDbLeader.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbViewport.h"
#include "db/MemoryDxfFiler.h"
#include "ed/AcApDocument.h"
#include "ed/SystemVariables.h"

namespace mom2detail {

constexpr double kPi = 3.14159265358979323846;
constexpr double V = kDimVertical;
constexpr double Hz = kDimHorizontal;

// Distances 40, 40, 60, 60, 40, 40, t 25, holes of 22; beam 400 x 180 x 9.5:
// H = 560, W = 280, columns 40 100 180 240, rows 40 129.5 430.5 520.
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
MemberSectionData beamRecord(double mesa = 180) {
  MemberSectionData b;
  b.mesa = mesa;
  b.altura = 400;
  b.tw = 6.3;
  b.tf = 9.5;
  return b;
}
MemberSectionData columnRecord() {
  MemberSectionData c;
  c.mesa = 300;
  c.altura = 300;
  c.tw = 8;
  c.tf = 12.5;
  return c;
}

// A row as (rotation, x1, y1, x2, y2, the line's y for a horizontal row or x for a vertical).
struct Row {
  double rot, x1, y1, x2, y2, line;
};
void expectRows(const KvConnDimRows& got, const std::vector<Row>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 1));
    const Row& w = want[i];
    const KvConnDimRow& g = got[i];
    EXPECT_DOUBLE_EQ(g.rotation, w.rot);
    EXPECT_NEAR(g.first.x, w.x1, 1e-9);
    EXPECT_NEAR(g.first.y, w.y1, 1e-9);
    EXPECT_NEAR(g.second.x, w.x2, 1e-9);
    EXPECT_NEAR(g.second.y, w.y2, 1e-9);
    EXPECT_NEAR(w.rot == Hz ? g.line.y : g.line.x, w.line, 1e-9);
  }
}

// s = 2, P at the origin: O1 = (3000, 0); lines at y -14 (-24 overall) and x W + 14 (+ 24).
TEST(Mom2DetailTables, FabricationAndFrontViewForOneAndThreeInnerRowSteps) {
  const std::vector<Row> fabrication = {
      {Hz, 3000, 0, 3040, 40, -14},    {Hz, 3100, 40, 3180, 40, -14},
      {Hz, 3240, 40, 3280, 0, -14},    {Hz, 3000, 0, 3280, 0, -24},
      {Hz, 3100, 40, 3040, 40, -14},   {Hz, 3180, 40, 3240, 40, -14},
      {V, 3280, 560, 3180, 520, 3294}, {V, 3180, 520, 3180, 430.5, 3294},
      {V, 3280, 0, 3180, 40, 3294},    {V, 3180, 40, 3180, 129.5, 3294},
      {V, 3280, 0, 3280, 560, 3304},
  };
  const std::vector<Row> front = {
      {Hz, 100, 40, 140, 80, -14},    {Hz, 140, 80, 180, 40, -14},
      {Hz, 100, 40, 40, 40, -14},     {Hz, 180, 40, 240, 40, -14},
      {V, 280, 560, 180, 520, 294},   {V, 180, 520, 230, 480, 294},
      {V, 230, 480, 230, 470.5, 294}, {V, 230, 470.5, 180, 430.5, 294},
      {V, 280, 0, 180, 40, 294},      {V, 180, 40, 230, 80, 294},
      {V, 230, 80, 230, 89.5, 294},   {V, 230, 89.5, 180, 129.5, 294},
  };
  // The inner rows at x0 (3180 or 180, the c3 column): af3 pairs, then the middle gap.
  auto inner = [](double x0, double line, int bolts) {
    std::vector<Row> rows;
    if (bolts == 24) {
      rows = {{V, x0, 430.5, x0, 370.5, line},
              {V, x0, 129.5, x0, 189.5, line},
              {V, x0, 370.5, x0, 310.5, line},
              {V, x0, 189.5, x0, 249.5, line},
              {V, x0, 310.5, x0, 249.5, line}};  // r3 - r2 - 4 af3 = 61
    } else {
      rows = {{V, x0, 430.5, x0, 129.5, line}};
    }
    return rows;
  };
  for (int bolts : {16, 24}) {
    SCOPED_TRACE(bolts);
    const Mom2DetailSizes d =
        Mom2DetailSizesFor(AcGePoint3d(0, 0, 0), beamRecord(), params(bolts, 0), 2.0);
    EXPECT_DOUBLE_EQ(d.H, 560);
    EXPECT_DOUBLE_EQ(d.W, 280);
    EXPECT_TRUE(d.Q.isEqualTo(AcGePoint3d(140, 280, 0)));
    std::vector<Row> f = fabrication, v = front;
    for (const Row& r : inner(3180, 3294, bolts)) f.push_back(r);
    for (const Row& r : inner(180, 294, bolts)) v.push_back(r);
    EXPECT_EQ(f.size(), bolts == 16 ? 12u : 16u);
    EXPECT_EQ(v.size(), bolts == 16 ? 13u : 17u);
    expectRows(Mom2FabricationDims(d), f);
    expectRows(Mom2FrontViewDims(d, beamRecord()), v);
    EXPECT_EQ(Mom2PlateHoles(d).size(), static_cast<size_t>(bolts));
  }
}

TEST(Mom2DetailTables, TheWidthIsTheFlangeOnlyWhenItIsWiderThanTheBoltPattern) {
  // The pattern 2 af2 + 2 ab2 + 2 af4 is 280: a tie keeps it, a wider flange widens the plate
  // and the outer edge distances (dimensions 1 and 3) grow with it.
  for (const auto& [mesa, W, edge] :
       {std::tuple{180.0, 280.0, 40.0}, std::tuple{280.0, 280.0, 40.0},
        std::tuple{320.0, 320.0, 60.0}}) {
    SCOPED_TRACE(mesa);
    const Mom2DetailSizes d =
        Mom2DetailSizesFor(AcGePoint3d(0, 0, 0), beamRecord(mesa), params(16, 0), 1.0);
    EXPECT_DOUBLE_EQ(d.W, W);
    const KvConnDimRows rows = Mom2FabricationDims(d);
    EXPECT_DOUBLE_EQ(rows[0].second.x - rows[0].first.x, edge);
    EXPECT_DOUBLE_EQ(rows[2].second.x - rows[2].first.x, edge);
    EXPECT_DOUBLE_EQ(rows[3].second.x - rows[3].first.x, W);
  }
}

TEST(Mom2DetailTables, ReinforcementAndStiffenerStandRightOfTheFabricationDetail) {
  // L = 146, hF = 169.5, bh = 110; both at x = 3000 + 2 W + 40 s = 3640.
  const Mom2DetailSizes d =
      Mom2DetailSizesFor(AcGePoint3d(0, 0, 0), beamRecord(), params(16, 1), 2.0);
  const Mom2PlateDetails on = Mom2PlateDetailsFor(d, beamRecord(), columnRecord(), params(16, 1));
  EXPECT_TRUE(on.reinforcement);
  EXPECT_DOUBLE_EQ(on.L, 146);
  EXPECT_DOUBLE_EQ(on.hF, 169.5);
  EXPECT_TRUE(on.F0.isEqualTo(AcGePoint3d(3640, 390.5, 0))) << "top level with the end plate's";
  EXPECT_DOUBLE_EQ(on.hR, 250) << "t shorter";
  EXPECT_TRUE(on.R0.isEqualTo(AcGePoint3d(3640, 390.5 - 60 - 250, 0))) << "30 s below";
  const std::vector<AcGePoint2d> holes = Mom2ReinforcementHoles(on, params(16, 1));
  ASSERT_EQ(holes.size(), 4u);
  EXPECT_TRUE(holes[0].isEqualTo(AcGePoint2d(110, 40)));
  EXPECT_TRUE(holes[3].isEqualTo(AcGePoint2d(50, 129.5)));
  expectRows(Mom2ReinforcementDims(d, on, params(16, 1)), {{V, 3786, 390.5, 3750, 430.5, 3800},
                                                           {V, 3750, 430.5, 3750, 520, 3800},
                                                           {V, 3750, 520, 3786, 560, 3800},
                                                           {V, 3786, 390.5, 3786, 560, 3810},
                                                           {Hz, 3640, 390.5, 3690, 430.5, 376.5},
                                                           {Hz, 3690, 430.5, 3750, 430.5, 376.5},
                                                           {Hz, 3750, 430.5, 3786, 390.5, 376.5},
                                                           {Hz, 3640, 390.5, 3786, 390.5, 366.5}});
  expectRows(Mom2StiffenerDims(d, on),
             {{Hz, 3640, 80.5, 3786, 80.5, 66.5}, {V, 3786, 330.5, 3786, 80.5, 3800}});

  const Mom2PlateDetails off = Mom2PlateDetailsFor(d, beamRecord(), columnRecord(), params(16, 0));
  EXPECT_FALSE(off.reinforcement);
  EXPECT_DOUBLE_EQ(off.hR, 275) << "column.altura - 2 column.tf";
  EXPECT_TRUE(off.R0.isEqualTo(AcGePoint3d(3640, 560 - 275, 0))) << "top level with the plate's";
}

// What a detail reads of what it drew.
struct Drawn {
  KvConnDimRow row;
  AcDbObjectId style;
  double measured = 0;
};

// Which members are open for write when a command starts: the host command of the indicator
// must find none of the detail's open.
struct OpenAtCommand : AcEditorReactor {
  std::vector<std::wstring> found;
  void commandWillStart(const ACHAR* name) override {
    AcDbBlockTableRecord* space = nullptr;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return;
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    for (; !it->done(); it->step()) {
      AcDbObjectId id;
      it->getEntityId(id);
      AcDbEntity* e = nullptr;
      const Acad::ErrorStatus es = acdbOpenAcDbEntity(e, id, AcDb::kForRead);
      if (es == Acad::eOk)
        e->close();
      else if (es == Acad::eWasOpenForWrite)
        found.push_back(name);
    }
    delete it;
    space->close();
  }
};

class Mom2Detail : public mom2test::Mom2Test {
 protected:
  void SetUp() override {
    Mom2Test::SetUp();
    std::filesystem::create_directories(root / "Basecol");
    std::filesystem::copy_file(std::filesystem::path(KV_TEST_ROOT) / "Basecol" / "IND_F4.dwg",
                               root / "Basecol" / "IND_F4.dwg");
    db->setDimscale(2.0);
    for (const ACHAR* layer :
         {L"FAB-CHAPA", L"EIXO", L"VISTA-CHAPA", L"FAB-VIGA", L"FAB-PILAR", L"CHU-CHAPA"})
      addLayer(layer);
  }

  AcDbObjectId column(KvObject::KvVistas view = KvObject::Esquerda, double length = 3000) {
    AcGePoint3d base(0, 0, 0);
    return append(new KvISoldado(base, view, 300, 300, 300, 8, 12.5, length, 0, kPi / 2, 0));
  }
  AcDbObjectId beam(AcGePoint3d start, double length = 3000) {
    return append(
        new KvISoldado(start, KvObject::Esquerda, 400, 180, 180, 6.3, 9.5, length, 0, 0, 0));
  }
  // The connection of 16 or 24 bolts on the column's right (or left) face; the detail at P
  // when P is given, else "não".
  std::wstring insert(const AcDbObjectId& c, const AcDbObjectId& b, int bolts, int nervura,
                      bool right, const wchar_t* P) {
    std::vector<std::wstring> all = {L"{dialog set p_num " + std::to_wstring(bolts) + L"}",
                                     L"{dialog set nervura " + std::to_wstring(nervura) + L"}",
                                     L"{dialog press b_inserir}",
                                     pick(c),
                                     pick(b),
                                     right ? L"150,1500" : L"-150,1500"};
    if (P) {
      all.push_back(L"{dialog press sim}");
      all.push_back(P);
    } else {
      all.push_back(L"{dialog press nao}");
    }
    return run(L"KVAPOIOMOM2", all);
  }
  // The records and ids the insertion hands to the detail.
  struct Joint {
    MemberSectionData beam = beamRecord(), column = columnRecord();
    AcDbObjectId endPlate;
    AcArray<AcDbObjectId> ids;
  };
  Joint joint(const AcDbObjectId& c, const AcDbObjectId& b) {
    Joint j;
    j.beam.id = b;
    j.column.id = c;
    const std::vector<AcDbObjectId> made = modelSpace(KvChapa::desc());
    j.endPlate = made.at(0);
    // Made as end plate, reinforcements, stiffeners; handed over as stiffeners first.
    const size_t n = made.size();
    j.ids.append(made.at(n - 2));
    j.ids.append(made.at(n - 1));
    for (size_t i = 1; i + 2 < n; ++i) j.ids.append(made[i]);
    return j;
  }

  std::vector<Drawn> dims() {
    std::vector<Drawn> out;
    for (const AcDbObjectId& id : modelSpace(AcDbRotatedDimension::desc())) {
      AcDbRotatedDimension* d = nullptr;
      EXPECT_EQ(acdbOpenObject(d, id, AcDb::kForRead), Acad::eOk);
      if (!d) continue;
      Drawn got;
      got.row = {d->rotation(), d->xLine1Point(), d->xLine2Point(), d->dimLinePoint()};
      got.style = d->dimensionStyle();
      d->measurement(got.measured);
      d->close();
      out.push_back(got);
    }
    return out;
  }
  // The location of the MText of that contents; the origin with a failure when missing.
  AcGePoint3d textAt(const std::wstring& contents) {
    for (const AcDbObjectId& id : modelSpace(AcDbMText::desc())) {
      AcDbMText* m = nullptr;
      if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) continue;
      const std::wstring text = m->contents();
      const AcGePoint3d at = m->location();
      m->close();
      if (text == contents) return at;
    }
    ADD_FAILURE() << "no text " << kvwin::toUtf8(contents);
    return AcGePoint3d();
  }
  std::vector<std::wstring> texts() {
    std::vector<std::wstring> out;
    for (const AcDbObjectId& id : modelSpace(AcDbMText::desc())) {
      AcDbMText* m = nullptr;
      if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) continue;
      out.push_back(m->contents());
      m->close();
    }
    return out;
  }
  struct Member {
    int holes = 0;
    bool viewCopy = false;
    AcGePoint3d start, s, e;  // start point, bar axis
    double length = 0, angle = 0, sectionAngle = 0;
    AcDbExtents extents;
    std::wstring layer;
  };
  Member member(const AcDbObjectId& id) {
    Member m;
    KvObject* o = nullptr;
    if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk) {
      ADD_FAILURE() << "not a member";
      return m;
    }
    KvFuro f;
    o->Furos(f, 0);
    m.holes = f.Qtd();
    m.viewCopy = o->ObjectType() == KvObject::ObjetoVista;
    o->StartPoint(m.start);
    o->GetPointsOfEixoBarra(m.s, m.e);
    m.length = (m.e - m.s).length();
    o->AngleVista(m.angle);
    o->AngleSecao(m.sectionAngle);
    o->getGeomExtents(m.extents);
    m.layer = o->layer().kwszPtr();
    o->close();
    return m;
  }
  std::vector<AcDbObjectId> members() { return modelSpace(KvObject::desc()); }

  // Every field an entity files, as text: what must stay the same in a model member.
  static std::wstring filed(const AcDbObjectId& id) {
    AcDbEntity* e = nullptr;
    if (acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk) return L"(cannot open)";
    kvdb::MemoryDxfFiler filer;
    e->dxfOutFields(&filer);
    e->close();
    filer.rewind();
    std::wostringstream out;
    resbuf rb{};
    while (filer.readItem(&rb) == Acad::eOk) {
      out << rb.restype << L':';
      const int c = rb.restype;
      if ((c >= 10 && c < 40) || (c >= 110 && c < 140) || (c >= 210 && c < 240) ||
          (c >= 1010 && c < 1040))
        out << rb.resval.rpoint[0] << L',' << rb.resval.rpoint[1] << L',' << rb.resval.rpoint[2];
      else if ((c >= 40 && c < 60) || (c >= 140 && c < 150) || (c >= 1040 && c < 1043))
        out << rb.resval.rreal;
      else if ((c >= 0 && c < 10) || c == 100 || c == 102 || (c >= 300 && c < 310) ||
               (c >= 1000 && c < 1010)) {
        if (rb.resval.rstring) out << rb.resval.rstring;  // lent by the filer
      } else if ((c >= 90 && c < 100) || c == 1071)
        out << rb.resval.rlong;
      else if (c >= 330 && c < 370)
        out << rb.resval.rlname[0];
      else
        out << rb.resval.rint;
      out << L'\n';
    }
    return out.str();
  }
};

// 24 bolts with nervura on the column's right: every group of the detail at the picked point.
TEST_F(Mom2Detail, TwentyFourBoltsWithNervuraDrawTheWholeDetail) {
  const AcDbObjectId c = column();
  const AcDbObjectId b = beam(AcGePoint3d(400, 1500, 0));
  OpenAtCommand watch;
  acedEditor->addReactor(&watch);
  const std::wstring said = insert(c, b, 24, 1, true, L"5000,0");
  acedEditor->removeReactor(&watch);
  EXPECT_TRUE(watch.found.empty())
      << "an entity open for write at " << kvwin::toUtf8(watch.found[0]);
  ASSERT_TRUE(has(said, L"Indique o ponto de inserção do detalhamento:5000,0"))
      << kvwin::toUtf8(said);
  const Mom2Parameters& p = Mom2Params();
  ASSERT_EQ(p.rows, 3);
  const double s = 2;
  const AcGePoint3d P(5000, 0, 0);
  const Mom2DetailSizes d = Mom2DetailSizesFor(P, beamRecord(), p, s);
  const Mom2PlateDetails pd = Mom2PlateDetailsFor(d, beamRecord(), columnRecord(), p);
  const double W = d.W, H = d.H;

  // Titles.
  EXPECT_TRUE(textAt(L"DETALHE CHAPA").isEqualTo(AcGePoint3d(8000 + W / 2, H + 16 * s, 0)));
  EXPECT_TRUE(textAt(L"REFORÇO DE MESA")
                  .isEqualTo(pd.F0 + AcGeVector3d(pd.L / 2 + 6 * s, pd.hF + 7 * s, 0)));
  EXPECT_TRUE(
      textAt(L"NERVURA").isEqualTo(pd.R0 + AcGeVector3d(pd.L / 2 + 3 * s, pd.hR + 7 * s, 0)));
  EXPECT_DOUBLE_EQ(pd.F0.x, 5000 + 3000 + 2 * W + 40 * s);
  // The plate label reads "CH" and the thickness.
  bool label = false;
  for (const std::wstring& t : texts()) label = label || t == L"CH 25";
  EXPECT_TRUE(label);

  // Every dimension in order, with the measured value: fabrication 16, front 17,
  // reinforcement 8, stiffener 2.
  KvConnDimRows want = Mom2FabricationDims(d);
  for (const KvConnDimRows& more : {Mom2FrontViewDims(d, beamRecord()),
                                    Mom2ReinforcementDims(d, pd, p), Mom2StiffenerDims(d, pd)})
    want.insert(want.end(), more.begin(), more.end());
  ASSERT_EQ(want.size(), 43u);
  const std::vector<Drawn> got = dims();
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].row.rotation, want[i].rotation);
    EXPECT_TRUE(got[i].row.first.isEqualTo(want[i].first));
    EXPECT_TRUE(got[i].row.second.isEqualTo(want[i].second));
    EXPECT_TRUE(got[i].row.line.isEqualTo(want[i].line));
    EXPECT_EQ(got[i].style, db->dimstyle()) << "DIMSTYLE: no record of that name, the current one";
  }

  // Model: column, beam, end plate, two reinforcements, two stiffeners; then the detail.
  const std::vector<AcDbObjectId> all = members();
  ASSERT_EQ(all.size(), 7u + 5u + 8u + 7u);
  const Member fab = member(all[7]);
  EXPECT_EQ(fab.holes, 24);
  EXPECT_FALSE(fab.viewCopy);
  EXPECT_NEAR(fab.extents.minPoint().x, 8000, 1e-6);
  EXPECT_NEAR(fab.extents.minPoint().y, 0, 1e-6);
  EXPECT_NEAR(fab.extents.maxPoint().x, 8000 + W, 1e-6);
  EXPECT_NEAR(fab.extents.maxPoint().y, H, 1e-6);
  const Member front = member(all[8]);
  EXPECT_EQ(front.holes, 0) << "the front view's plate is a view copy";
  EXPECT_TRUE(front.viewCopy);
  EXPECT_NEAR(front.extents.minPoint().x, 5000, 1e-6);
  EXPECT_NEAR(front.extents.maxPoint().x, 5000 + W, 1e-6);
  EXPECT_NEAR(front.extents.maxPoint().y, H, 1e-6);
  const Member section = member(all[9]);
  EXPECT_TRUE(section.start.isEqualTo(d.Q)) << "the beam section stands on Q";
  EXPECT_EQ(member(all[10]).holes, 4) << "the reinforcement detail";
  const Member stiffener = member(all[11]);
  EXPECT_EQ(stiffener.holes, 0);
  EXPECT_NEAR(stiffener.extents.maxPoint().y, pd.R0.y + pd.hR, 1e-6);
  // Stub, then the plan view's seven view copies, then the elevation's seven full copies.
  for (size_t i = 12; i < 20; ++i) {
    SCOPED_TRACE(i);
    const Member m = member(all[i]);
    EXPECT_TRUE(m.viewCopy);
    EXPECT_EQ(m.holes, 0);
  }
  const int elevationHoles[] = {24, 0, 24, 0, 0, 4, 4};  // column, beam, plate, 2 + 2 plates
  for (size_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    const Member m = member(all[20 + i]);
    EXPECT_FALSE(m.viewCopy);
    EXPECT_EQ(m.holes, elevationHoles[i]);
  }

  // Four axes: c2, c3, c1, c4 from the lowest row to 9 s above the plate.
  const std::vector<AcDbObjectId> lines = modelSpace(AcDbLine::desc());
  ASSERT_EQ(lines.size(), 4u);
  const double columns[] = {d.c[1], d.c[2], d.c[0], d.c[3]};
  for (int i = 0; i < 4; ++i) {
    AcDbLine* l = nullptr;
    ASSERT_EQ(acdbOpenObject(l, lines[i], AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(l->startPoint().isEqualTo(AcGePoint3d(8000 + columns[i], d.r[0], 0)));
    EXPECT_TRUE(l->endPoint().isEqualTo(AcGePoint3d(8000 + columns[i], H + 9 * s, 0)));
    EXPECT_STREQ(l->layer().kwszPtr(), L"EIXO");
    l->close();
  }
  // The indicator's leaders join the axis tops 1 s below their ends: c1 - c2 - c3 - c4, then
  // the shoulder of 7 s; then IND_F4 at its end, with D.
  const std::vector<AcDbObjectId> leaders = modelSpace(AcDbLeader::desc());
  ASSERT_EQ(leaders.size(), 1u + 4u) << "the label's, then the indicator's";
  const double chain[] = {d.c[0], d.c[1], d.c[2], d.c[3], d.c[3] + 7 * s};
  for (int i = 0; i < 4; ++i) {
    AcDbLeader* l = nullptr;
    ASSERT_EQ(acdbOpenObject(l, leaders[1 + i], AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(l->numVertices(), 2);
    EXPECT_TRUE(l->vertexAt(0).isEqualTo(AcGePoint3d(8000 + chain[i], H + 8 * s, 0)));
    EXPECT_TRUE(l->vertexAt(1).isEqualTo(AcGePoint3d(8000 + chain[i + 1], H + 8 * s, 0)));
    l->close();
  }
  const std::vector<AcDbObjectId> refs = modelSpace(AcDbBlockReference::desc());
  ASSERT_EQ(refs.size(), 1u);
  AcDbBlockReference* ref = nullptr;
  ASSERT_EQ(acdbOpenObject(ref, refs[0], AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(ref->position().isEqualTo(AcGePoint3d(8000 + d.c[3] + 7 * s, H + 8 * s, 0)));
  std::vector<std::wstring> values;
  AcDbObjectIterator* it = ref->attributeIterator();
  for (; !it->done(); it->step()) {
    AcDbAttribute* att = nullptr;
    if (acdbOpenObject(att, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
    values.push_back(att->textStringConst());
    att->close();
  }
  delete it;
  ref->close();
  EXPECT_EQ(values, std::vector<std::wstring>{L"22"});
}

// The model's members file the same before and after a detail, even with a member linked to
// another (a copy that kept the link would pass its trims on to the model).
TEST_F(Mom2Detail, TheModelIsTheSameAfterTheDetail) {
  for (int nervura : {0, 1}) {
    SCOPED_TRACE(nervura);
    TearDown();
    SetUp();
    const AcDbObjectId c = column();
    const AcDbObjectId b = beam(AcGePoint3d(400, 1500, 0));
    insert(c, b, 16, nervura, true, nullptr);
    Joint j = joint(c, b);
    ASSERT_EQ(j.ids.length(), nervura ? 4 : 2);
    // The column drawn again in another view elsewhere, linked to it as views are.
    {
      KvObject* m = nullptr;
      ASSERT_EQ(acdbOpenObject(m, c, AcDb::kForRead), Acad::eOk);
      AcDbObjectId view;
      ASSERT_EQ(m->GeraClone(KvObject::Superior, view, 0), Acad::eOk);
      m->close();
      ASSERT_EQ(acdbOpenObject(m, c, AcDb::kForWrite), Acad::eOk);
      ASSERT_EQ(m->LinkObj(view), Acad::eOk);
      m->close();
    }
    std::vector<AcDbObjectId> model = members();
    std::vector<std::wstring> before;
    for (const AcDbObjectId& id : model) before.push_back(filed(id));
    ASSERT_GT(before[0].size(), 200u) << kvwin::toUtf8(before[0]);

    DrawMom2Detail(AcGePoint3d(5000, 0, 0), &j.beam, &j.column, j.endPlate, j.ids);
    ASSERT_GT(members().size(), model.size() + 10);
    for (size_t i = 0; i < model.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(filed(model[i]), before[i]);
    }
  }
}

// The style: the configured record, else "ISO-25" with a null style id on the dimensions,
// else nothing; a DIMSCALE of 0 is the viewport's scale.
TEST_F(Mom2Detail, TheDimensionStyleAndItsScale) {
  auto style = [&](const ACHAR* name, double dimscale) {
    AcDbDimStyleTable* table = nullptr;
    EXPECT_EQ(db->getDimStyleTable(table, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    AcDbDimStyleTableRecord* rec = nullptr;
    if (table->getAt(name, id) == Acad::eOk) {
      EXPECT_EQ(acdbOpenObject(rec, id, AcDb::kForWrite), Acad::eOk);
    } else {
      rec = new AcDbDimStyleTableRecord;
      rec->setName(name);
      EXPECT_EQ(table->add(id, rec), Acad::eOk);
    }
    rec->setDimscale(dimscale);
    rec->close();
    table->close();
    return id;
  };
  auto configure = [&](const std::string& name) {
    // af1 .. ab2, the clearance, then the style flag and name.
    write(folder / "ligmom2.cfg",
          "1\r\n1\r\n3\r\n3\r\n1\r\n1\r\n2\r\n" +
              (name.empty() ? std::string("1\r\n") : "0\r\n" + name + "\r\n"));
  };
  struct Case {
    const char* what;
    std::string configured;
    bool makeNamed, keepIso;
    double namedScale, isoScale;
    bool drawn, named;
    double s;
  } cases[] = {
      {"a named style", "KV-DET", true, true, 4, 3, true, true, 4},
      {"a missing name falls back on ISO-25 with no style id", "KV-DET", false, true, 4, 3, true,
       false, 3},
      {"DIMSTYLE takes the drawing's scale", "", false, true, 4, 3, true, false, 2},
      {"DIMSTYLE without ISO-25 draws nothing", "", false, false, 4, 3, false, false, 0},
      {"DIMSCALE 0 is the viewport's scale", "KV-DET", true, true, 0, 3, true, true, 50},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TearDown();
    SetUp();
    const AcDbObjectId c = column();
    const AcDbObjectId b = beam(AcGePoint3d(400, 1500, 0));
    insert(c, b, 16, 0, true, nullptr);
    const Joint j = joint(c, b);
    configure(k.configured);
    const AcDbObjectId named = k.makeNamed ? style(L"KV-DET", k.namedScale) : AcDbObjectId();
    style(L"ISO-25", k.isoScale);
    if (!k.keepIso) {
      AcDbDimStyleTable* table = nullptr;
      ASSERT_EQ(db->getDimStyleTable(table, AcDb::kForRead), Acad::eOk);
      AcDbObjectId iso;
      ASSERT_EQ(table->getAt(L"ISO-25", iso), Acad::eOk);
      table->close();
      AcDbDimStyleTableRecord* rec = nullptr;
      ASSERT_EQ(acdbOpenObject(rec, iso, AcDb::kForWrite), Acad::eOk);
      rec->setName(L"ISO-OUTRO");
      rec->close();
    }
    if (k.s == 50) {
      // A layout viewport of 5000 drawing units in 100 of paper.
      AcDbBlockTableRecord* paper = nullptr;
      ASSERT_EQ(acdbOpenObject(paper, db->paperSpaceId(), AcDb::kForWrite), Acad::eOk);
      auto* vp = new AcDbViewport();
      vp->setCenterPoint(AcGePoint3d(150, 100, 0));
      vp->setWidth(200);
      vp->setHeight(100);
      vp->setViewHeight(5000);
      vp->setNumber(2);
      EXPECT_EQ(paper->appendAcDbEntity(vp), Acad::eOk);
      vp->close();
      paper->close();
      kved::setHostVariable(L"TILEMODE", 0);
      kved::setHostVariable(L"CVPORT", 2);
    }
    const size_t before = members().size();
    DrawMom2Detail(AcGePoint3d(5000, 0, 0), const_cast<MemberSectionData*>(&j.beam),
                   const_cast<MemberSectionData*>(&j.column), j.endPlate, j.ids);
    const std::vector<Drawn> got = dims();
    if (!k.drawn) {
      EXPECT_TRUE(got.empty());
      EXPECT_EQ(members().size(), before);
      EXPECT_TRUE(modelSpace(AcDbMText::desc()).empty());
      continue;
    }
    ASSERT_EQ(got.size(), 12u + 13u + 2u);
    for (const Drawn& g : got) EXPECT_EQ(g.style, k.named ? named : db->dimstyle());
    // The fabrication detail's overall width sits 12 s below P.
    EXPECT_NEAR(got[3].row.line.y, -12 * k.s, 1e-9);
    EXPECT_TRUE(textAt(L"DETALHE CHAPA").isEqualTo(AcGePoint3d(8140, 560 + 16 * k.s, 0)));
  }
}

}  // namespace mom2detail

namespace mom2detail {

// The member views around the front view's centre Q = P + (W/2, H/2) = (5140, 280): the stub
// kept m = 400 (the beam's height) either side of Q, a short column's end left whole; the
// plan view's column section turned by the column's view; a beam on the column's left (side
// 0) moving the plan view and the elevation right by 1.5 times the beam's width (180).
TEST_F(Mom2Detail, MemberViewsStandOnTheFrontViewsCentre) {
  struct Case {
    const char* what;
    KvObject::KvVistas view;
    double length;
    bool right;
    double angle;    // of the plan view's column section
    double shift;    // of the plan view and the elevation
    double stubEnd;  // the stub's bar-axis end above Q
  } cases[] = {
      {"column in view 3, beam right", KvObject::Esquerda, 3000, true, kPi / 2, 0, 400},
      {"column in view 4", KvObject::Direita, 3000, true, 3 * kPi / 2, 0, 400},
      {"beam on the left", KvObject::Esquerda, 3000, false, kPi / 2, 270, 400},
      {"a short column keeps its end", KvObject::Esquerda, 1800, true, kPi / 2, 0, 300},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TearDown();
    SetUp();
    const AcDbObjectId c = column(k.view, k.length);
    const AcDbObjectId b = beam(k.right ? AcGePoint3d(400, 1500, 0) : AcGePoint3d(-3400, 1500, 0));
    const std::wstring said = insert(c, b, 16, 0, k.right, nullptr);
    Joint j = joint(c, b);
    ASSERT_EQ(members().size(), 5u) << kvwin::toUtf8(said);
    DrawMom2Detail(AcGePoint3d(5000, 0, 0), &j.beam, &j.column, j.endPlate, j.ids);
    const std::vector<AcDbObjectId> all = members();
    ASSERT_EQ(all.size(), 20u);
    const AcGePoint3d Q(5140, 280, 0);

    EXPECT_TRUE(member(all[7]).start.isEqualTo(Q)) << "the beam section";
    const Member stub = member(all[9]);
    const double slant = 300.0 / 8 + 1e-6;
    const AcGePoint3d low = stub.s.y < stub.e.y ? stub.s : stub.e;
    const AcGePoint3d high = stub.s.y < stub.e.y ? stub.e : stub.s;
    EXPECT_NEAR(low.x, Q.x, 1e-6);
    EXPECT_NEAR(low.y, Q.y - 400, slant);
    EXPECT_NEAR(high.y, Q.y + k.stubEnd, k.stubEnd == 400 ? slant : 1e-6);

    const Member kCol = member(all[10]);
    const AcGePoint3d Q2 = Q + AcGeVector3d(1000 + k.shift, -1000, 0);
    EXPECT_TRUE(kCol.start.isEqualTo(Q2)) << kCol.start.x << "," << kCol.start.y;
    EXPECT_NEAR(std::fmod(kCol.sectionAngle + 2 * kPi, 2 * kPi), k.angle, 1e-9);
    // The elevation's column stands on Q3 = Q2 + (0, 1000), the beam level with Q3.
    const Member eC = member(all[15]);
    EXPECT_NEAR(eC.s.x, Q2.x, 1e-6);
    const Member eB = member(all[16]);
    EXPECT_NEAR(eB.s.y, Q.y, 1e-6);
    EXPECT_EQ(eC.holes, 16) << "a full copy keeps its holes";
    EXPECT_EQ(member(all[17]).holes, 16);
  }
}

// An id that cannot be opened is skipped with its copies, the rest drawn; an end plate whose
// bar-axis start is level with the beam's (V = 0) turns its plan copy as one just below it
// (V.y > 0) does.
TEST_F(Mom2Detail, BadIdsAreSkippedAndAPlateLevelWithTheBeamTurnsAsAbove) {
  const AcDbObjectId c = column();
  const AcDbObjectId b = beam(AcGePoint3d(400, 1500, 0));
  insert(c, b, 16, 0, true, nullptr);
  Joint j = joint(c, b);
  AcArray<AcDbObjectId> ids;
  ids.append(AcDbObjectId::kNull);
  ids.append(j.ids[1]);
  const size_t before = members().size();
  DrawMom2Detail(AcGePoint3d(5000, 0, 0), &j.beam, &j.column, j.endPlate, ids);
  // All but the plan view's two copies of stiffener 1 and its elevation copy.
  EXPECT_EQ(members().size(), before + 15 - 3);
  EXPECT_EQ(dims().size(), 12u + 13u + 2u);

  // A beam that cannot be opened: no section and no member views (they all stand on the
  // beam), the plates and their dimensions all the same.
  {
    const size_t n = members().size();
    const size_t dimensions = dims().size();
    MemberSectionData lost = j.beam;
    lost.id = AcDbObjectId::kNull;
    DrawMom2Detail(AcGePoint3d(5000, 3000, 0), &lost, &j.column, j.endPlate, j.ids);
    EXPECT_EQ(members().size(), n + 3) << "fabrication plate, its front copy, the stiffener";
    EXPECT_EQ(dims().size(), dimensions + 27);
  }

  // The plan copy of a plate starting on the beam's bar-axis start, and of one 0.001 below.
  auto planPlate = [&](double dy) {
    TearDown();
    SetUp();
    const AcDbObjectId col = column();
    const AcDbObjectId bm = beam(AcGePoint3d(400, 1500, 0));
    AcGePoint3d start(400, 1500 + dy, 0);
    const AcDbObjectId plate =
        append(new KvChapa(start, KvObject::Secao, 560, 25, 280, 0.0, kPi / 2));
    Joint jt;
    jt.beam.id = bm;
    jt.column.id = col;
    jt.endPlate = plate;
    EXPECT_TRUE(member(plate).start.isEqualTo(member(bm).s + AcGeVector3d(0, dy, 0)));
    const size_t n = members().size();
    DrawMom2Detail(AcGePoint3d(5000, 0, 0), &jt.beam, &jt.column, jt.endPlate, jt.ids);
    // Fabrication plate, front copy, section, stiffener plate, stub, then kCol, kBeam, kPlate.
    return member(members().at(n + 7));
  };
  const Member level = planPlate(0), below = planPlate(-0.001);
  EXPECT_NEAR(level.angle, kPi / 2, 1e-6);
  EXPECT_NEAR(level.start.x, below.start.x, 0.01);
  EXPECT_NEAR(level.start.y, below.start.y, 0.01);
  EXPECT_NEAR(level.angle, below.angle, 1e-6);
}

}  // namespace mom2detail

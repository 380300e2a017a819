// The lighter moment connection's detail: its dimension tables, then, drawn after a real
// insertion, the plates of the detail, its labels, the member views and the model left as it
// was.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvObjects18/types/KvFuro.h"
#include "LigMom1.h"
#include "LigMom1Detail.h"
#include "LigMom1Fixture.h"
#include "common/members/KvConnGeometry.h"
#include "common/members/KvConnInsertion.h"
#include "db/AcDbDimension.h"
#include "db/AcDbMText.h"
#include "db/AcDbObject.h"

namespace {

using mom1test::beamRecord;
using mom1test::columnRecord;
using mom1test::kPi;
using mom1test::params;

double measured(const KvConnDimRow& r) {
  return r.rotation == kDimHorizontal ? std::fabs(r.second.x - r.first.x)
                                      : std::fabs(r.second.y - r.first.y);
}

TEST(Mom1DetailTables, ThePlateChainsAndTheCentreDimensionByBoltCount) {
  const AcGePoint3d O(3000, 0, 0);
  struct Case {
    int bolts;
    std::size_t plateRows, frontRows;
    double centre;
  } cases[] = {
      // 400 - 2 x 9.5 - 2 x 40; the pitch rows come in pairs above and below the centre.
      {8, 10, 11, 301},
      {12, 12, 13, 301 - 2 * 60},
      {16, 14, 15, 301 - 4 * 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bolts);
    const Mom1DetailSizes d =
        Mom1DetailSizesFor(params(c.bolts, 0), beamRecord(), columnRecord(), 2);
    const KvConnDimRows plate = Mom1PlateDimRows(d, O);
    ASSERT_EQ(plate.size(), c.plateRows);
    EXPECT_DOUBLE_EQ(measured(plate.back()), c.centre);
    for (std::size_t i = 9; i + 1 < plate.size(); ++i) {
      EXPECT_DOUBLE_EQ(measured(plate[i]), 60) << "a pitch, row " << i;
      EXPECT_EQ(plate[i].rotation, kDimVertical);
    }
    const KvConnDimRows front = Mom1FrontDimRows(d, AcGePoint3d(0, 0, 0));
    ASSERT_EQ(front.size(), c.frontRows);
    EXPECT_DOUBLE_EQ(measured(front.back()), c.centre);
  }
  // The end plate's rows as the table gives them: horizontal at 7 S and 12 S below, vertical
  // at 7 S and 12 S right; B = 180, H = 560, the bolt lines at 50 and 130.
  const Mom1DetailSizes d = Mom1DetailSizesFor(params(8, 0), beamRecord(), columnRecord(), 2);
  const KvConnDimRows rows = Mom1PlateDimRows(d, O);
  const KvConnDimRows expected4 = {
      {kDimHorizontal, {3000, 0, 0}, {3050, 40, 0}, {3000, -14, 0}},
      {kDimHorizontal, {3050, 40, 0}, {3130, 40, 0}, {3050, -14, 0}},
      {kDimHorizontal, {3130, 40, 0}, {3180, 0, 0}, {3130, -14, 0}},
      {kDimHorizontal, {3000, 0, 0}, {3180, 0, 0}, {3000, -24, 0}},
      {kDimVertical, {3180, 560, 0}, {3130, 520, 0}, {3194, 560, 0}},
  };
  EXPECT_EQ(KvConnDimRows(rows.begin(), rows.begin() + 5), expected4);
  EXPECT_EQ(rows[8], (KvConnDimRow{kDimVertical, {3180, 0, 0}, {3180, 560, 0}, {3204, 0, 0}}));
  // The front view's chain over the beam flange: ab1, to the flange top, tf, to the row.
  const KvConnDimRows front = Mom1FrontDimRows(d, AcGePoint3d(0, 0, 0));
  const double chain[] = {40, 40, 400 + 40 + 40 - 520 + 40 + 40 - 40};
  EXPECT_DOUBLE_EQ(measured(front[2]), chain[0]);
  EXPECT_DOUBLE_EQ(measured(front[3]), 520 - 480 + 0) << "outer row to the flange top";
  EXPECT_DOUBLE_EQ(measured(front[4]), 9.5);
  EXPECT_DOUBLE_EQ(measured(front[5]), 470.5 - 430.5);
  EXPECT_DOUBLE_EQ(front[3].second.x, 90 + 90) << "at the flange tip";
}

TEST(Mom1DetailTables, ThePlateWidthAndThePlacesOfThePlateDetails) {
  // Narrower than 2 af2 + 2 ab2 = 160: the distances set the width; wider: the flange.
  EXPECT_DOUBLE_EQ(Mom1DetailSizesFor(params(8, 0), beamRecord(120), columnRecord(), 1).B, 160);
  const Mom1DetailSizes wide = Mom1DetailSizesFor(params(8, 0), beamRecord(320), columnRecord(), 1);
  EXPECT_DOUBLE_EQ(wide.B, 320);
  EXPECT_DOUBLE_EQ(wide.xL, 120);
  EXPECT_DOUBLE_EQ(wide.xR, 200);

  const double S = 2;
  const Mom1DetailSizes off = Mom1DetailSizesFor(params(8, 0), beamRecord(), columnRecord(), S);
  EXPECT_DOUBLE_EQ(off.hn, 275);
  // Level with the end plate's top, 2 (20 S + B) right of O.
  EXPECT_EQ(off.stiffenerAt, AcGeVector3d(2 * (20 * S + 180), 560 - 275, 0));
  const Mom1DetailSizes on = Mom1DetailSizesFor(params(8, 1), beamRecord(), columnRecord(), S);
  EXPECT_DOUBLE_EQ(on.hn, 250);
  EXPECT_DOUBLE_EQ(on.hr, 169.5);
  EXPECT_DOUBLE_EQ(on.zh, 110);
  EXPECT_EQ(on.reinforcementAt, AcGeVector3d(2 * (20 * S + 180), 390.5, 0));
  EXPECT_EQ(on.stiffenerAt, on.reinforcementAt - AcGeVector3d(0, 30 * S + 250, 0));
  const KvConnDimRows r = Mom1ReinforcementDimRows(on, AcGePoint3d(0, 0, 0));
  ASSERT_EQ(r.size(), 7u);
  const double lengths[] = {40, 89.5, 40, 169.5, 110, 36, 146};
  for (std::size_t i = 0; i < 7; ++i) EXPECT_DOUBLE_EQ(measured(r[i]), lengths[i]) << i;
  const KvConnDimRows n = Mom1StiffenerDimRows(on, AcGePoint3d(0, 0, 0));
  ASSERT_EQ(n.size(), 2u);
  EXPECT_DOUBLE_EQ(measured(n[0]), 146);
  EXPECT_DOUBLE_EQ(measured(n[1]), 250);
}

TEST(Mom1DetailTables, ThePlanPlateTurnsUpForAZeroOffset) {
  EXPECT_NEAR(Mom1PlanPlateAngle(AcGeVector3d(0, 0, 0)), kPi / 2, 1e-12);
  EXPECT_NEAR(Mom1PlanPlateAngle(AcGeVector3d(0, 40, 0)), kPi / 2, 1e-12);
  EXPECT_NEAR(Mom1PlanPlateAngle(AcGeVector3d(0, -40, 0)), 3 * kPi / 2, 1e-12);
}

// What a member looks like to a test: enough to see that a detail left it alone.
struct MemberState {
  int holes = 0, cuts = 0, links = 0;
  AcGePoint3d s, e;
  double length = 0;
  bool operator==(const MemberState&) const = default;
};

class Mom1Detail : public mom1test::Mom1Test {
 protected:
  // The test's root has no layer table: the logical names are the drawing's layers.
  void SetUp() override {
    Mom1Test::SetUp();
    for (const ACHAR* layer : {L"FAB-CHAPA", L"VISTA-CHAPA", L"EIXO", L"FAB-VIGA", L"FAB-PILAR",
                               L"CHU-CHAPA", L"REGUA120", L"REGUA80"})
      addLayer(layer);
  }
  struct Joint {
    AcDbObjectId column, beam, endPlate;
    AcArray<AcDbObjectId> plates;
    MemberSectionData c, b;
  };
  // An inserted connection, without its detail: the column at x standing on y0.
  Joint insert(int bolts, int nervura, KvObject::KvVistas view = KvObject::Esquerda,
               double columnLength = 3000, double x = 0) {
    Joint j;
    AcGePoint3d base(x, 0, 0);
    j.column =
        append(new KvISoldado(base, view, 300, 300, 300, 8, 12.5, columnLength, 0, kPi / 2, 0));
    AcGePoint3d start(x + 400, columnLength / 2, 0);
    j.beam =
        append(new KvISoldado(start, KvObject::Esquerda, 400, 180, 180, 6.3, 9.5, 3000, 0, 0, 0));
    const std::size_t before = modelSpace(KvChapa::desc()).size();
    const std::wstring said =
        run(L"KVAPOIOMOM1", {L"{dialog set p_num " + std::to_wstring(bolts) + L"}",
                             L"{dialog set nervura " + std::to_wstring(nervura) + L"}",
                             L"{dialog press b_inserir}", pick(j.column), pick(j.beam),
                             std::to_wstring(x + 150) + L"," + std::to_wstring(columnLength / 2),
                             L"{dialog press nao}"});
    std::vector<AcDbObjectId> made = modelSpace(KvChapa::desc());
    made.erase(made.begin(), made.begin() + static_cast<long>(before));
    EXPECT_EQ(made.size(), nervura ? 5u : 3u) << kvwin::toUtf8(said);
    if (made.size() < 3) return j;
    j.endPlate = made[0];
    j.plates.append(made[made.size() - 2]);
    j.plates.append(made[made.size() - 1]);
    if (nervura) {
      j.plates.append(made[1]);
      j.plates.append(made[2]);
    }
    EXPECT_EQ(ReadMemberSection(j.column, j.c), -1);
    EXPECT_EQ(ReadMemberSection(j.beam, j.b), -1);
    return j;
  }
  MemberState state(const AcDbObjectId& id) {
    MemberState st;
    KvObject* m = nullptr;
    if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return st;
    KvFuro f;
    m->Furos(f, 0);
    st.holes = f.Qtd();
    st.cuts = m->numCortes();
    m->GetPointsOfEixo(st.s, st.e);
    m->Comprimento(st.length);
    AcArray<AcDbObjectId> ids;
    m->RelativeObj(ids);
    st.links = ids.length();
    m->close();
    return st;
  }
  // The detail's entities: those of model space that were not there before.
  std::vector<AcDbObjectId> draw(const Joint& j, const AcGePoint3d& P) {
    const std::vector<AcDbObjectId> before = modelSpace();
    DrawMom1Detail(P, &j.b, &j.c, j.endPlate, j.plates);
    std::vector<AcDbObjectId> after = modelSpace();
    const std::set<AcDbObjectId> old(before.begin(), before.end());
    std::erase_if(after, [&](const AcDbObjectId& id) { return old.count(id) != 0; });
    return after;
  }
  struct Piece {
    AcDbObjectId id;
    std::wstring layer;
    KvObject::KvVistas view = KvObject::Secao;
    bool clone = false;
    double length = 0, largura = 0;
    AcGePoint3d start;
    int holes = 0;
  };
  std::vector<Piece> members(const std::vector<AcDbObjectId>& ids) {
    std::vector<Piece> out;
    for (const AcDbObjectId& id : ids) {
      KvObject* m = nullptr;
      if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) continue;
      Piece p;
      p.id = id;
      p.layer = m->layer().kwszPtr();
      p.view = m->GetVistaReal();
      p.clone = m->ObjectType() == KvObject::ObjetoVista;
      if (const KvChapa* plate = KvChapa::cast(m)) p.largura = plate->largura();
      m->StartPoint(p.start);
      KvFuro f;
      m->Furos(f, 0);
      p.holes = f.Qtd();
      m->close();
      p.length = GetAxisLength(id);
      out.push_back(p);
    }
    return out;
  }
  std::vector<std::wstring> texts(const std::vector<AcDbObjectId>& ids) {
    std::vector<std::wstring> out;
    for (const AcDbObjectId& id : ids) {
      AcDbMText* t = nullptr;
      if (acdbOpenObject(t, id, AcDb::kForRead) != Acad::eOk) continue;
      out.push_back(t->text().kwszPtr());
      t->close();
    }
    return out;
  }
  // The number of dimensions; style gets the style of the last one.
  int dimensions(const std::vector<AcDbObjectId>& ids, AcDbObjectId* style = nullptr) {
    int n = 0;
    for (const AcDbObjectId& id : ids) {
      AcDbRotatedDimension* d = nullptr;
      if (acdbOpenObject(d, id, AcDb::kForRead) != Acad::eOk) continue;
      ++n;
      if (style != nullptr) *style = d->dimensionStyle();
      d->close();
    }
    return n;
  }
  AcDbObjectId dimStyle(const ACHAR* name, double dimscale) {
    AcDbDimStyleTable* table = nullptr;
    EXPECT_EQ(db->getDimStyleTable(table, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbDimStyleTableRecord;
    rec->setName(name);
    rec->setDimscale(dimscale);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, rec), Acad::eOk);
    rec->close();
    table->close();
    return id;
  }
  // The lower-left corner of the stiffener's detail plate, by its layer and width.
  AcGePoint3d stiffenerDetail(const std::vector<AcDbObjectId>& made, double largura) {
    for (const Piece& p : members(made))
      if (!p.clone && p.layer == L"VISTA-CHAPA" && p.largura == largura) return p.start;
    return AcGePoint3d(-1, -1, -1);
  }
};

TEST_F(Mom1Detail, EightBoltsWithoutThePlatesOption) {
  const Joint j = insert(8, 0);
  std::map<AcDbObjectId, MemberState> model;
  for (const AcDbObjectId& id : {j.column, j.beam, j.endPlate, j.plates[0], j.plates[1]})
    model[id] = state(id);
  const AcGePoint3d P(5000, 0, 0);
  const std::vector<AcDbObjectId> made = draw(j, P);
  for (const auto& [id, st] : model) EXPECT_EQ(state(id), st) << "the model is left as it was";

  const std::vector<std::wstring> labels = texts(made);
  for (const wchar_t* label : {L"DETALHE CHAPA", L"NERVURA", L"CH 25"})
    EXPECT_NE(std::find(labels.begin(), labels.end(), label), labels.end()) << kvwin::toUtf8(label);
  EXPECT_EQ(std::find(labels.begin(), labels.end(), L"REFORÇO DE MESA"), labels.end());
  // The end plate's 10, the front view's 11, the stiffener's 2.
  EXPECT_EQ(dimensions(made), 23);

  const std::vector<Piece> pieces = members(made);
  const AcGePoint3d O = P + AcGeVector3d(3000, 0, 0);
  int platesAtO = 0, stiffeners = 0;
  for (const Piece& p : pieces) {
    if (p.clone) continue;
    if (p.start.isEqualTo(O)) {
      ++platesAtO;
      EXPECT_EQ(p.holes, 8);
      EXPECT_EQ(p.layer, L"FAB-CHAPA");
    }
    // 2 (20 S + B) right of O (S 1), level with the plate's top (560).
    if (p.start.isEqualTo(O + AcGeVector3d(2 * (20 + 180), 560 - 275, 0))) {
      ++stiffeners;
      EXPECT_DOUBLE_EQ(p.largura, 275);
      EXPECT_EQ(p.layer, L"VISTA-CHAPA");
    }
  }
  EXPECT_EQ(platesAtO, 1);
  EXPECT_EQ(stiffeners, 1);
  // The elevation's copies carry no links into the model.
  for (const Piece& p : pieces)
    if (!p.clone) {
      EXPECT_EQ(state(p.id).links, 0);
    }
}

TEST_F(Mom1Detail, SixteenBoltsWithThePlatesOption) {
  const Joint j = insert(16, 1);
  const AcGePoint3d P(5000, 0, 0);
  const std::vector<AcDbObjectId> made = draw(j, P);
  const std::vector<std::wstring> labels = texts(made);
  EXPECT_NE(std::find(labels.begin(), labels.end(), L"REFORÇO DE MESA"), labels.end());
  // The end plate's 14, the front view's 15, the reinforcement's 7, the stiffener's 2.
  EXPECT_EQ(dimensions(made), 38);
  const AcGePoint3d O = P + AcGeVector3d(3000, 0, 0);
  const AcGePoint3d R = O + AcGeVector3d(400, 390.5, 0);
  int found = 0;
  for (const Piece& p : members(made)) {
    if (p.clone) continue;
    if (p.start.isEqualTo(O)) {
      EXPECT_EQ(p.holes, 16);
    }
    if (p.start.isEqualTo(R)) {
      ++found;
      EXPECT_EQ(p.holes, 2);
      EXPECT_DOUBLE_EQ(p.largura, 169.5);
    }
    if (p.start.isEqualTo(R - AcGeVector3d(0, 30 + 250, 0))) {
      ++found;
      EXPECT_DOUBLE_EQ(p.largura, 250) << "t narrower";
    }
  }
  EXPECT_EQ(found, 2);
  // The plan view's plates: two stiffeners cloned from the first plate of the list and two
  // reinforcements from the third.
  int stiffenerClones = 0, reinforcementClones = 0;
  for (const Piece& p : members(made)) {
    if (!p.clone || p.layer != L"CHU-CHAPA") continue;
    if (p.view == KvObject::Esquerda && p.largura == 250) ++stiffenerClones;
    if (p.view == KvObject::Inferior && p.largura == 169.5) ++reinforcementClones;
  }
  EXPECT_EQ(stiffenerClones, 2);
  EXPECT_EQ(reinforcementClones, 2);
}

TEST_F(Mom1Detail, TheStyleSetsTheScaleAndNoStyleNoDetail) {
  // The drawing's own settings: its DIMSCALE, the dimensions in its current style.
  db->setDimscale(2);
  const Joint j = insert(8, 0);
  const AcGePoint3d O(8000, 0, 0);
  std::vector<AcDbObjectId> made = draw(j, AcGePoint3d(5000, 0, 0));
  const std::vector<std::wstring> labels = texts(made);
  EXPECT_NE(std::find(labels.begin(), labels.end(), L"DETALHE CHAPA"), labels.end());
  AcDbObjectId style;
  EXPECT_EQ(dimensions(made, &style), 23);
  EXPECT_EQ(style, db->dimstyle()) << "the drawing's current style";
  EXPECT_TRUE(stiffenerDetail(made, 275).isEqualTo(O + AcGeVector3d(2 * (40 + 180), 285, 0)));
  // A named style gives its DIMSCALE and is the dimensions' style.
  const AcDbObjectId named = dimStyle(L"Detalhe", 3);
  write(folder / "ligmom1.cfg", "2\r\n2\r\n3\r\n2\r\n2\r\n2\r\n0\r\nDetalhe\r\n");
  made = draw(j, AcGePoint3d(5000, 0, 0));
  EXPECT_EQ(dimensions(made, &style), 23);
  EXPECT_EQ(style, named);
  EXPECT_TRUE(stiffenerDetail(made, 275).isEqualTo(O + AcGeVector3d(2 * (60 + 180), 285, 0)));
  // A name the drawing lacks takes ISO-25's scale and the current style; without ISO-25 either, and
  // for the drawing's own settings too, there is no detail.
  write(folder / "ligmom1.cfg", "2\r\n2\r\n3\r\n2\r\n2\r\n2\r\n0\r\nOutro\r\n");
  made = draw(j, AcGePoint3d(5000, 0, 0));
  EXPECT_EQ(dimensions(made, &style), 23);
  EXPECT_EQ(style, db->dimstyle());
  EXPECT_TRUE(stiffenerDetail(made, 275).isEqualTo(O + AcGeVector3d(2 * (20 + 180), 285, 0)));
  eraseDimStyle(L"ISO-25");
  EXPECT_TRUE(draw(j, AcGePoint3d(5000, 0, 0)).empty());
  write(folder / "ligmom1.cfg", "2\r\n2\r\n3\r\n2\r\n2\r\n2\r\n1\r\n");
  EXPECT_TRUE(draw(j, AcGePoint3d(5000, 0, 0)).empty());
}

TEST_F(Mom1Detail, TheMemberViewsAreStubsOfTheMembers) {
  std::vector<double> turns;
  for (KvObject::KvVistas view : {KvObject::Esquerda, KvObject::Direita}) {
    SCOPED_TRACE(static_cast<int>(view));
    const double x = view == KvObject::Esquerda ? 0 : 20000;
    const Joint j = insert(8, 0, view, 3000, x);
    const std::vector<Piece> pieces = members(draw(j, AcGePoint3d(x + 5000, 0, 0)));
    int stubs = 0, beams = 0;
    for (const Piece& p : pieces) {
      if (p.layer == L"FAB-PILAR" && p.clone && p.view != KvObject::Secao) {
        ++stubs;
        EXPECT_EQ(p.view, KvObject::Superior) << "a column seen on its side";
        EXPECT_LT(p.length, 3000) << "cut on both sides";
      }
      if (p.layer == L"FAB-VIGA" && p.view != KvObject::Secao) {
        ++beams;
        // The plan view's stub keeps 1.5 section sizes, the elevation's one.
        EXPECT_NEAR(p.length, p.clone ? 1.5 * 180 : 400, 1e-6) << p.clone;
      }
      if (p.layer == L"FAB-PILAR" && p.view == KvObject::Secao) {
        double a = 0;
        KvObject* m = nullptr;
        ASSERT_EQ(acdbOpenObject(m, p.id, AcDb::kForRead), Acad::eOk);
        m->AngleSecao(a);
        m->close();
        // Against a section clone of the column left as it comes.
        KvObject* column = nullptr;
        ASSERT_EQ(acdbOpenObject(column, j.column, AcDb::kForRead), Acad::eOk);
        AcDbObjectId plain;
        ASSERT_EQ(CloneAndAlign(column, KvObject::Secao, plain, 0.0), Acad::eOk);
        column->close();
        ASSERT_EQ(acdbOpenObject(m, plain, AcDb::kForRead), Acad::eOk);
        double b = 0;
        m->AngleSecao(b);
        m->close();
        turns.push_back(std::remainder(a - b, 2 * kPi));
      }
    }
    EXPECT_EQ(stubs, 1);
    EXPECT_EQ(beams, 2);
  }
  // The plan's sections turned a quarter one way for view 3 and the other way for view 4.
  ASSERT_EQ(turns.size(), 2u);
  EXPECT_NEAR(turns[0], kPi / 2, 1e-9);
  EXPECT_NEAR(turns[1], -kPi / 2, 1e-9);
  // A column reaching less than m + 50 beyond the beam is left whole.
  const Joint j = insert(8, 0, KvObject::Esquerda, 600, 40000);
  for (const Piece& p : members(draw(j, AcGePoint3d(45000, 0, 0))))
    if (p.layer == L"FAB-PILAR" && p.view != KvObject::Secao) {
      EXPECT_NEAR(p.length, 600, 1e-6);
    }
}

}  // namespace

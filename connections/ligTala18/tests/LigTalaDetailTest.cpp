// The splice-plate detail: where the plate drawings, their axes, markers and dimensions go,
// then on real members the drawing, the assembly views' copies and the model left alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "KvObjects18/members/KvChapa.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvObjects18/types/KvFuro.h"
#include "LigTala.h"
#include "LigTalaDetail.h"
#include "LigTalaFixture.h"
#include "db/AcDbDimension.h"
#include "db/AcDbMText.h"
#include "db/AcDbObject.h"

namespace taladetail {

constexpr double kPi = 3.14159265358979323846;

// The insertion's example: group 1 of 2 lines of 3 (ab1 40, af1 70), group 2 of 2 lines of 2
// (ab2 35, af2 70), holes 22, plates 10 thick.
TalaParameters bolted() {
  TalaParameters p;
  p.solda = 0;
  p.R1 = 2;
  p.N1 = 3;
  p.D1 = 22;
  p.ab1 = 40;
  p.af1 = 70;
  p.R2 = 2;
  p.N2 = 2;
  p.D2 = 22;
  p.ab2 = 35;
  p.af2 = 70;
  p.t = 10;
  return p;
}

std::vector<double> axisXs(const TalaPlateDrawing& d) {
  std::vector<double> xs;
  for (const TalaAxis& a : d.axes) xs.push_back(a.from.x);
  return xs;
}

int countRows(const KvConnDimRows& rows, double rotation) {
  return static_cast<int>(std::count_if(rows.begin(), rows.end(), [&](const KvConnDimRow& r) {
    return std::fabs(r.rotation - rotation) < 1e-12;
  }));
}

TEST(TalaDetailLayout, ThePlatesOfTheInsertionsExampleAtTheOrigin) {
  const TalaDetailLayout l = LayoutTalaDetail(AcGePoint3d(0, 0, 0), bolted(), 10, 10, 1);
  EXPECT_EQ(l.title, AcGePoint3d(2740.5, 248, 0));
  EXPECT_EQ(l.columnPlate.origin, AcGePoint3d(2500, 0, 0));
  EXPECT_DOUBLE_EQ(l.columnPlate.length, 150);
  EXPECT_EQ(l.splicePlate.origin, AcGePoint3d(2690, 0, 0));
  EXPECT_DOUBLE_EQ(l.splicePlate.length, 300);
  // Column plate: hole lines at 2615 and 2545 from the lowest hole (y 75) to W + 9 s; its
  // marker joins them on y 228; the width dimension's line at 2662.
  EXPECT_EQ(axisXs(l.columnPlate), (std::vector<double>{2615, 2545}));
  for (const TalaAxis& a : l.columnPlate.axes) {
    EXPECT_DOUBLE_EQ(a.from.y, 75);
    EXPECT_DOUBLE_EQ(a.to.y, 229);
  }
  ASSERT_EQ(l.columnPlate.markers.size(), 1u);
  const TalaMarker& m = l.columnPlate.markers[0];
  EXPECT_TRUE(m.joined);
  EXPECT_EQ(m.P0, AcGePoint3d(2615, 228, 0));
  EXPECT_EQ(m.P1, AcGePoint3d(2545, 228, 0));
  EXPECT_DOUBLE_EQ(m.diameter, 22);
  const KvConnDimRow& width = l.columnPlate.dims[0];
  EXPECT_DOUBLE_EQ(width.rotation, kDimVertical);
  EXPECT_DOUBLE_EQ(width.line.x, 2662);
  EXPECT_EQ(width.first, AcGePoint3d(2650, 0, 0));
  EXPECT_EQ(width.second, AcGePoint3d(2650, 220, 0));
  EXPECT_EQ(l.columnPlate.label, AcGePoint3d(2527.5, 220, 0));
  // Splice plate: group 2 at 2725 and 2795 up to W + 16 s, group 1 at 2950 and 2880.
  EXPECT_EQ(axisXs(l.splicePlate), (std::vector<double>{2725, 2795, 2950, 2880}));
  ASSERT_EQ(l.splicePlate.markers.size(), 2u);
  EXPECT_EQ(l.splicePlate.markers[0].P0, AcGePoint3d(2795, 235, 0));
  EXPECT_EQ(l.splicePlate.markers[1].P0, AcGePoint3d(2950, 228, 0));
  EXPECT_EQ(l.splicePlate.label, AcGePoint3d(2707.5, 220, 0));
  // Holes of the fabrication pieces, in each plate's section frame.
  EXPECT_EQ(l.columnPlate.holes.size(), 4u);
  EXPECT_EQ(l.columnPlate.holes[0].point, AcGePoint3d(2490, 75, 115));
  EXPECT_EQ(l.splicePlate.holes.size(), 10u);
  // Column plate: width, length, two edges, end distance, pitch and the rest, one pitch
  // across; splice plate: width, length, two edges and the end distance at each end, three
  // pitches of group 1 and one of group 2, and the two horizontal pitches with their rests.
  EXPECT_EQ(l.columnPlate.dims.size(), 8u);
  EXPECT_EQ(countRows(l.columnPlate.dims, kDimVertical), 4);
  EXPECT_EQ(l.splicePlate.dims.size(), 14u);
}

TEST(TalaDetailLayout, OneLineOneBoltPerLineAndTheWeld) {
  TalaParameters p = bolted();
  p.R2 = 1;
  p.N2 = 1;
  const TalaDetailLayout one = LayoutTalaDetail(AcGePoint3d(0, 0, 0), p, 10, 10, 1);
  // One line: the marker has its tail only, and the line's distance to the plate's far end
  // replaces the pitch; one bolt: no vertical pitch, both edges meet at the hole (y W/2).
  ASSERT_EQ(one.columnPlate.markers.size(), 1u);
  EXPECT_FALSE(one.columnPlate.markers[0].joined);
  EXPECT_EQ(axisXs(one.columnPlate), std::vector<double>{2500 + 80 - 35});
  const KvConnDimRows& c = one.columnPlate.dims;
  ASSERT_EQ(c.size(), 6u);
  EXPECT_EQ(countRows(c, kDimVertical), 3);
  EXPECT_EQ(c[2].second, c[3].second) << "the two edge dimensions meet at the hole";
  EXPECT_DOUBLE_EQ(c[2].second.y, 110);
  EXPECT_EQ(c[5].first, AcGePoint3d(2545, 110, 0));
  EXPECT_EQ(c[5].second, AcGePoint3d(2500, 0, 0));

  p = bolted();
  p.solda = 1;
  p.R1 = p.N1 = 0;
  p.D1 = p.ab1 = p.af1 = 0;
  const TalaDetailLayout welded = LayoutTalaDetail(AcGePoint3d(0, 0, 0), p, 10, 10, 1);
  EXPECT_DOUBLE_EQ(welded.sizes.W, 140);
  EXPECT_DOUBLE_EQ(welded.splicePlate.length, 290);
  EXPECT_EQ(axisXs(welded.splicePlate), (std::vector<double>{2725, 2795}));
  EXPECT_EQ(welded.splicePlate.markers.size(), 1u);
  EXPECT_EQ(welded.splicePlate.holes.size(), 4u);
  EXPECT_EQ(welded.splicePlate.dims.size(), 8u);
}

// On real members: the connection of the insertion, then the detail at the origin.
class TalaDetail : public talatest::TalaTest {
 protected:
  AcDbObjectId column(double x = 0) {
    AcGePoint3d base(x, 0, 0);
    return append(
        new KvISoldado(base, KvObject::Esquerda, 300, 300, 300, 8, 12.5, 3000, 0, kPi / 2, 0));
  }
  // Flanges of 300: its plan view copy, seen from above, is 300 wide.
  AcDbObjectId beam(AcGePoint3d start) {
    return append(
        new KvISoldado(start, KvObject::Esquerda, 400, 300, 300, 6.3, 9.5, 3000, 0, 0, 0));
  }
  std::wstring connect(const AcDbObjectId& c, const AcDbObjectId& b, const std::wstring& point,
                       const std::wstring& detailPoint) {
    return run(
        L"KVAPOIOTALA",
        {L"{dialog set solda 0}", L"{dialog set p_num1 6}", L"{dialog set radio1 2}",
         L"{dialog set ab1 40}", L"{dialog set af1 70}", L"{dialog set p_num2 4}",
         L"{dialog set radio2 02}", L"{dialog set ab2 35}", L"{dialog set af2 70}",
         L"{dialog press b_inserir}", pick(c), pick(b), point, L"{dialog press sim}", detailPoint});
  }
  // What a member is: where its bar runs, its view, type and holes.
  struct State {
    AcGePoint3d s, e;
    double angle = 0.0;
    int holes = 0, cuts = 0;
    bool operator==(const State&) const = default;
  };
  State state(const AcDbObjectId& id) {
    State st;
    KvObject* m = nullptr;
    if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return st;
    m->GetPointsOfEixoBarra(st.s, st.e);
    st.angle = m->angleVista();
    st.holes = m->numFuros();
    st.cuts = m->numCortes();
    m->close();
    return st;
  }
  // start: the bar start, or for a section view (which has no bar axis) the start point.
  struct Copy {
    AcDbObjectId id;
    AcGePoint3d start;
    KvObject::KvVistas view;
    double angle;  // the view's and the section's turn together
  };
  // The view copies of one class, in model-space order.
  template <class T>
  std::vector<Copy> copies(bool viewCopies = true) {
    std::vector<Copy> out;
    for (const AcDbObjectId& id : modelSpace(T::desc())) {
      KvObject* m = nullptr;
      if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) continue;
      AcGePoint3d s, e;
      m->GetPointsOfEixoBarra(s, e);
      if (m->Vista(0) == KvObject::Secao) s = m->startPoint();
      if ((m->ObjectType() == KvObject::ObjetoVista) == viewCopies)
        out.push_back({id, s, m->Vista(0), m->angleVista() + m->angleSecao()});
      m->close();
    }
    return out;
  }
};

TEST_F(TalaDetail, TheDetailDrawsTheTitleLabelsDimensionsAndFabricationPieces) {
  const AcDbObjectId c = column();
  const AcDbObjectId b = beam(AcGePoint3d(400, 1500, 0));
  const std::size_t before = modelSpace().size();
  const std::wstring said = connect(c, b, L"150,1500", L"0,0");
  EXPECT_TRUE(has(said, L"Indique o ponto de inserção do detalhamento:0,0")) << kvwin::toUtf8(said);
  // The title, the thickness labels and the dimensions of both plates.
  bool title = false;
  int labels = 0;
  for (const AcDbObjectId& id : modelSpace(AcDbMText::desc())) {
    AcDbMText* t = nullptr;
    ASSERT_EQ(acdbOpenObject(t, id, AcDb::kForRead), Acad::eOk);
    if (t->text() == AcString(L"DETALHE CHAPAS")) {
      title = true;
      EXPECT_TRUE(t->location().isEqualTo(AcGePoint3d(2740.5, 248, 0)));
    }
    if (t->text() == AcString(L"10")) ++labels;
    t->close();
  }
  EXPECT_TRUE(title);
  EXPECT_EQ(labels, 2);
  EXPECT_EQ(modelSpace(AcDbRotatedDimension::desc()).size(), 8u + 14u);
  // The fabrication pieces: the column plate from 2500, the splice plate from 2690.
  std::vector<State> pieces;
  for (const Copy& k : copies<KvChapa>(false)) pieces.push_back(state(k.id));
  ASSERT_GE(pieces.size(), 4u);
  EXPECT_TRUE(pieces[2].s.isEqualTo(AcGePoint3d(2500, 0, 0)));
  EXPECT_EQ(pieces[2].holes, 4);
  EXPECT_TRUE(pieces[3].s.isEqualTo(AcGePoint3d(2690, 0, 0)));
  EXPECT_EQ(pieces[3].holes, 10);
  EXPECT_GT(modelSpace().size(), before + 40);
}

TEST_F(TalaDetail, TheModelSnapshotIsUnchangedByTheDetail) {
  // The same connection twice, without and with the detail: the members come out alike.
  const AcDbObjectId c1 = column(), b1 = beam(AcGePoint3d(400, 1500, 0));
  run(L"KVAPOIOTALA", {L"{dialog set solda 0}", L"{dialog press b_inserir}", pick(c1), pick(b1),
                       L"150,1500", L"{dialog press nao}"});
  const std::vector<AcDbObjectId> first = modelSpace(KvChapa::desc());
  ASSERT_EQ(first.size(), 2u);
  const AcDbObjectId c2 = column(20000), b2 = beam(AcGePoint3d(20400, 1500, 0));
  run(L"KVAPOIOTALA", {L"{dialog set solda 0}", L"{dialog press b_inserir}", pick(c2), pick(b2),
                       L"20150,1500", L"{dialog press sim}", L"20000,-5000"});
  const std::vector<AcDbObjectId> second = modelSpace(KvChapa::desc());
  ASSERT_GE(second.size(), 4u);
  const AcGeVector3d shift(20000, 0, 0);
  auto moved = [&](State s) {
    s.s += shift;
    s.e += shift;
    return s;
  };
  EXPECT_EQ(moved(state(c1)), state(c2));
  EXPECT_EQ(moved(state(b1)), state(b2));
  EXPECT_EQ(moved(state(first[0])), state(second[2]));
  EXPECT_EQ(moved(state(first[1])), state(second[3]));
}

TEST_F(TalaDetail, TheAssemblyViewsStandAtTheirOffsets) {
  const AcDbObjectId c = column();
  const AcDbObjectId b = beam(AcGePoint3d(400, 1500, 0));
  connect(c, b, L"150,1500", L"0,0");
  // The column's copies (web 8, the beam's 6.3): in section, turned to be seen from above;
  // in plan, in section view; in elevation, a full copy as the column is seen.
  auto isColumn = [](const AcDbObjectId& id) {
    KvISoldado* m = nullptr;
    double tw = 0;
    if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return false;
    m->tw(tw);
    m->close();
    return tw == 8;
  };
  std::vector<Copy> views, full;
  for (const Copy& k : copies<KvISoldado>())
    if (isColumn(k.id)) views.push_back(k);
  for (const Copy& k : copies<KvISoldado>(false))
    if (isColumn(k.id) && k.id != c) full.push_back(k);
  ASSERT_EQ(views.size(), 2u);
  ASSERT_EQ(full.size(), 1u);
  EXPECT_EQ(views[0].view, KvObject::Superior);
  EXPECT_EQ(views[1].view, KvObject::Secao);
  // A plan beam copy 300 wide: the plan and elevation columns at x = 450 + 1000.
  EXPECT_NEAR(views[1].start.x, 1450, 1e-6);
  EXPECT_NEAR(views[1].start.y, -1000, 1e-6);
  EXPECT_NEAR(full[0].start.x, 1450, 1e-6);
  // The elevation column stands with the beam's level at P.y, cut to 300 (its section size)
  // either side of it along slanted lines.
  EXPECT_NEAR(full[0].start.y, -300, 40);
}

TEST_F(TalaDetail, OnTheLeftTheSectionViewTurnsThePlatesAndTheSplicePlateMovesTheOtherWay) {
  for (int side : {1, 0}) {
    SCOPED_TRACE(side);
    const double x = side == 1 ? 0 : 50000;
    const AcDbObjectId c = column(x);
    const AcDbObjectId b = beam(AcGePoint3d(side == 1 ? x + 400 : x - 3400, 1500, 0));
    const std::wstring point = std::to_wstring(side == 1 ? x + 150 : x - 150) + L",1500";
    connect(c, b, point, std::to_wstring(x) + L",0");
    std::vector<Copy> section;
    for (const Copy& k : copies<KvChapa>())
      if (k.view == KvObject::Secao && std::fabs(k.start.x - x) < 1000 &&
          std::fabs(k.start.y) < 1000)
        section.push_back(k);
    ASSERT_EQ(section.size(), 2u);
    // The column plate, then the splice plate, t = 10 beside it on the beam's side.
    const Copy& cp = section[0];
    const Copy& sp = section[1];
    EXPECT_NEAR(std::fabs(std::remainder(cp.angle - (side == 1 ? 0 : kPi), 2 * kPi)), 0, 1e-9);
    EXPECT_NEAR(std::fabs(std::remainder(sp.angle - (side == 1 ? 0 : kPi), 2 * kPi)), 0, 1e-9);
    EXPECT_NEAR(sp.start.x - cp.start.x, side == 1 ? 10 : -10, 1e-9);
  }
}

}  // namespace taladetail

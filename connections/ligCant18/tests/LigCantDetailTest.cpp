// The angle-cleat connection's detail: where its views and dimensions go, then drawn after a
// real insertion, with the model left as the insertion made it.
#include <gtest/gtest.h>

#include "KvObjects18/members/KvCantoneiraDobrada.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvObjects18/rolled/KvCantLaminada.h"
#include "KvObjects18/types/KvFuro.h"
#include "LigCant.h"
#include "LigCantFixture.h"
#include "LigCantLayout.h"
#include "db/AcDbDimension.h"
#include "db/AcDbLine.h"
#include "db/AcDbObject.h"

namespace cant_detail_test {

constexpr double kPi = 3.14159265358979323846;

void expectPoint(const AcGePoint3d& p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
}

CantParameters params(int rows) {
  CantParameters p;
  p.rows = rows;
  p.af = 70;
  p.ab = 35;
  p.a = p.b = 76.2;
  p.t = 6.35;
  p.diametro = 18;
  return p;
}
MemberSectionData beamRecord() {
  MemberSectionData b;
  b.tipo = 2;
  b.mesa = 180;
  b.altura = 400;
  b.tw = 8;
  b.vista = 3;
  b.fatorInclinacao = 1;
  return b;
}

TEST(CantDetailLayout, TheCleatSketchAtItsOffsets) {
  const CantDetailLayout l = LayoutCantDetail(AcGePoint3d(0, 0, 0), params(3), 1, 0, beamRecord());
  EXPECT_DOUBLE_EQ(l.length, 210);
  expectPoint(l.A0, 2152.4, 210);
  expectPoint(l.B0, 2304.8, 0);
  // The gauge line: from the first row to 9 s above the angle.
  expectPoint(l.G1, 2304.8 + 38.1 + 5 - 25.4, 35);
  expectPoint(l.G2, 2304.8 + 38.1 + 5 - 25.4, 219);
  EXPECT_FALSE(l.section) << "equal legs";
  // Length, two gauges, two spacings; the length's line 7 s left of x = 2152.4 - 50.8.
  ASSERT_EQ(l.alignedDims.size(), 5u);
  EXPECT_NEAR(l.alignedDims[0].line.x, 2094.6, 1e-9);
  expectPoint(l.alignedDims[0].first, 2101.6, 210);
  expectPoint(l.alignedDims[0].second, 2101.6, 0);
  expectPoint(l.alignedDims[1].first, 2304.8 - 25.4, 0);
  EXPECT_NEAR(l.alignedDims[2].second.x, 2304.8 + 50.8, 1e-9);
  EXPECT_NEAR(l.alignedDims[1].line.y, -7, 1e-9);
  expectPoint(l.alignedDims[4].first, 2355.6, 105);
  expectPoint(l.alignedDims[4].second, 2355.6, 175);
  EXPECT_NEAR(l.alignedDims[4].line.x, 2362.6, 1e-9);
}

TEST(CantDetailLayout, TheChainBesideTheBeamSectionAndTheCentringOffset) {
  const CantDetailLayout l = LayoutCantDetail(AcGePoint3d(0, 0, 0), params(3), 1, 0, beamRecord());
  // Cleats on each side of the web (8), a third of the leg out.
  expectPoint(l.R0, 4 + 25.4, -105);
  expectPoint(l.L0, -4 - 25.4, 105);
  // Two spacings, T-E2, E1-U, the two edge distances and the beam depth.
  ASSERT_EQ(l.chain.size(), 7u);
  for (const KvConnDimRow& r : l.chain) EXPECT_DOUBLE_EQ(r.rotation, kDimVertical);
  const double x = 90 + 7;  // the beam's half width lies beyond the cleat's end
  expectPoint(l.chain[0].first, 80.2, -70);
  expectPoint(l.chain[0].second, 80.2, 0);
  EXPECT_DOUBLE_EQ(l.chain[0].line.x, x);
  expectPoint(l.chain[2].first, 90, 200);
  expectPoint(l.chain[2].second, 80.2, 105);
  expectPoint(l.chain[6].first, 90, 200);
  expectPoint(l.chain[6].second, 90, -200);
  EXPECT_DOUBLE_EQ(l.chain[6].line.x, 90 + 12);

  const CantDetailLayout two =
      LayoutCantDetail(AcGePoint3d(0, 0, 0), params(2), 1, 80, beamRecord());
  EXPECT_EQ(two.alignedDims.size(), 4u) << "one spacing in the sketch";
  EXPECT_EQ(two.chain.size(), 6u) << "one spacing in the chain";
  // Both cleats centred 80 above D.
  EXPECT_NEAR(two.R0.y + two.length / 2, 80, 1e-9);
  EXPECT_NEAR(two.L0.y - two.length / 2, 80, 1e-9);
}

TEST(CantDetailLayout, UnequalUserLegsAddTheSectionWithThreeDimensions) {
  CantParameters p = params(3);
  p.tabela = 0;
  p.a = 80;
  p.b = 60;
  p.t = 4;
  const CantDetailLayout l = LayoutCantDetail(AcGePoint3d(0, 0, 0), p, 2, 0, beamRecord());
  ASSERT_TRUE(l.section);
  expectPoint(l.C0, 2320, -(16 + 105 + 60));
  ASSERT_EQ(l.sectionDims.size(), 3u);
  const AcGePoint3d& C = l.C0;
  // Leg b, leg a and the thickness.
  EXPECT_DOUBLE_EQ(l.sectionDims[0].rotation, kDimVertical);
  expectPoint(l.sectionDims[0].first, C.x - 80.0 / 3, C.y - 40);
  expectPoint(l.sectionDims[0].second, C.x - 80.0 / 3, C.y + 20);
  EXPECT_NEAR(l.sectionDims[0].line.x, C.x - 80.0 / 3 - 14, 1e-9);
  EXPECT_DOUBLE_EQ(l.sectionDims[1].rotation, kDimHorizontal);
  expectPoint(l.sectionDims[1].second, C.x + 160.0 / 3, C.y + 16);
  expectPoint(l.sectionDims[2].first, C.x + 160.0 / 3, C.y + 20);
  // The same legs from the table, or equal user legs: no section.
  p.a = p.b = 80;
  EXPECT_FALSE(LayoutCantDetail(AcGePoint3d(0, 0, 0), p, 2, 0, beamRecord()).section);
}

class CantDetail : public canttest::CantTest {
 protected:
  int holes(const AcDbObjectId& id) {
    KvFuro f;
    KvObject* m = nullptr;
    if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return -1;
    m->Furos(f, 0);
    m->close();
    return f.Qtd();
  }
  AcGePoint3d barStart(const AcDbObjectId& id) {
    AcGePoint3d s, e;
    KvObject* m = nullptr;
    if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return s;
    m->GetPointsOfEixoBarra(s, e);
    m->close();
    return s;
  }
};

TEST_F(CantDetail, DrawnAfterTheInsertionWithTheModelUnchanged) {
  AcGePoint3d base(0, 0, 0);
  const AcDbObjectId c =
      append(new KvISoldado(base, KvObject::Esquerda, 300, 300, 300, 8, 12.5, 3000, 0, kPi / 2, 0));
  AcGePoint3d start(600, 1500, 0);
  const AcDbObjectId b =
      append(new KvISoldado(start, KvObject::Esquerda, 400, 180, 180, 6.3, 9.5, 3000, 0, 0, 0));
  const std::wstring said = run(
      L"kvapoiocant", {L"{dialog set p_num 6}", L"{dialog press img1}", L"{dialog press b_inserir}",
                       pick(c), pick(b), L"150,1500", L"{dialog press sim}", L"2000,6000"});
  EXPECT_TRUE(has(said, L"Indique o ponto de inserção do detalhamento:2000,6000"))
      << kvwin::toUtf8(said);
  // The model as the insertion left it: the beam 10 from the face, three rows of holes.
  EXPECT_NEAR(barStart(b).x, 160, 1e-6);
  EXPECT_EQ(holes(c), 6);
  EXPECT_EQ(holes(b), 3);
  const std::vector<AcDbObjectId> angles = modelSpace(KvCantLaminada::desc());
  ASSERT_FALSE(angles.empty());
  EXPECT_EQ(holes(angles[0]), 6) << "the model's angle";
  // Two sketch views, two cleats at the section, two in the plan and the copy.
  EXPECT_EQ(angles.size(), 8u);
  for (std::size_t i = 1; i < angles.size(); ++i) {
    KvObject* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, angles[i], AcDb::kForRead), Acad::eOk);
    EXPECT_GT(m->startPoint().x, 1900) << "beside the detail point";
    m->close();
  }
  // Five aligned dimensions in the sketch and seven rotated in the chain.
  const std::vector<AcDbObjectId> dims = modelSpace(AcDbAlignedDimension::desc());
  EXPECT_EQ(dims.size(), 12u);
  EXPECT_EQ(modelSpace(AcDbRotatedDimension::desc()).size(), 7u);
  // The gauge line: from the first row (32) to 9 above the angle (3 rows 64 apart: 192 long).
  const std::vector<AcDbObjectId> lines = modelSpace(AcDbLine::desc());
  ASSERT_EQ(lines.size(), 1u);
  AcDbLine* line = nullptr;
  ASSERT_EQ(acdbOpenObject(line, lines[0], AcDb::kForRead), Acad::eOk);
  expectPoint(line->startPoint(), 4000 + 4 * 76.2 + 38.1 + 5 - 25.4, 6032);
  expectPoint(line->endPoint(), 4000 + 4 * 76.2 + 38.1 + 5 - 25.4, 6201);
  line->close();
  // The two members and, in the detail, each of them three times: the beam's section and the
  // column behind it, both in the plan, and the copies as they stand.
  EXPECT_EQ(modelSpace(KvISoldado::desc()).size(), 2u + 6u);
}

}  // namespace cant_detail_test

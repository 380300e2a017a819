// The connection detail: its places, the shortened copies, the bolt axes and the stiffeners
// alone.
#include <gtest/gtest.h>

#include "ApoiosDlg18/detail/Detalhe.h"
#include "db/AcDbDimension.h"
#include "db/AcDbLeader.h"
#include "tests/ApTopoFixture.h"

using namespace apoiostest;

namespace {

class Detalhe : public ApTopo {
 protected:
  // Six bolts with stiffeners of 8 through the beam alone or with the column; the detail at O.
  std::wstring comDetalhe(const std::vector<std::wstring>& membros, const std::wstring& O,
                          bool nervuras = true) {
    std::vector<std::wstring> r = membros;
    r.push_back(O);
    r.push_back(L"{dialog cancel}");
    return apoio(
        {L"{dialog set 9050 6}", nervuras ? L"{dialog set 9076 1}" : L"{dialog set 9076 0}",
         L"{dialog set 9077 8}", L"{dialog set 9056 1}"},
        r);
  }
  static AcGePoint3d centro(const AcDbObjectId& id) {
    const AcDbExtents x = extents(id);
    return x.minPoint() + (x.maxPoint() - x.minPoint()) / 2.0;
  }
  // The entities the command added after the first antes, of a class.
  std::vector<AcDbObjectId> novos(std::size_t antes, AcRxClass* kind) const {
    std::vector<AcDbObjectId> out;
    const std::vector<AcDbObjectId> todos = modelSpace();
    for (std::size_t i = antes; i < todos.size(); ++i) {
      AcDbEntity* e = nullptr;
      if (acdbOpenAcDbEntity(e, todos[i], AcDb::kForRead) != Acad::eOk) continue;
      if (e->isKindOf(kind)) out.push_back(todos[i]);
      e->close();
    }
    return out;
  }
  // The one entity of the class whose extents are centred at c.
  int centradosEm(std::size_t antes, AcRxClass* kind, const AcGePoint3d& c) const {
    int n = 0;
    for (const AcDbObjectId& id : novos(antes, kind))
      if (centro(id).distanceTo(c) < 1e-6) ++n;
    return n;
  }
};

// The column stands under the beam; the plate is 220 long (three rows 60 apart, ends 50) and
// 350 across; the stiffeners are 400 high, 171 long and 8 thick.
TEST_F(Detalhe, ThePiecesStandAtTheirPlacesAroundThePoint) {
  const AcDbObjectId v = viga(1100, 1800), p = pilar(-3600, -600, 1500);
  const std::size_t antes = modelSpace().size();
  const std::wstring said = comDetalhe({pick(v), pick(p), L"1500,-100"}, L"10000,0");
  ASSERT_TRUE(has(said, L"\nIndique o ponto de insercao do Detalhamento:")) << narrow(said);
  // The plate centre lies 400 from the beam's left end, which the elevation starts at; the
  // beam is too short on both sides to be broken.
  const double dx = 400;
  const AcGePoint3d O(10000, 0, 0), P1(10800, 0, 0), P2(10800, 700, 0), P3(10800, -1300, 0),
      P4(12300, 0, 0), P5(13000, 0, 0);
  const AcGeVector3d d(dx, 0, 0);
  EXPECT_EQ(centradosEm(antes, KvISoldado::desc(), O), 1) << "the beam's section";
  EXPECT_EQ(centradosEm(antes, KvChapa::desc(), P4), 1) << "the plate alone";
  EXPECT_EQ(centradosEm(antes, KvChapa::desc(), P5), 1) << "the stiffener alone";
  EXPECT_EQ(centradosEm(antes, KvChapa::desc(), P5 + AcGeVector3d(0, 700, 0)), 0);
  EXPECT_EQ(centradosEm(antes, KvChapa::desc(), P2 + d), 1) << "the plate on the top view";
  EXPECT_EQ(centradosEm(antes, KvChapa::desc(), P3 + d), 1) << "the plate under the column";
  EXPECT_EQ(centradosEm(antes, KvISoldado::desc(), P3 + d), 1) << "the column's section";
  EXPECT_EQ(centradosEm(antes, KvChapa::desc(), P1 + d - AcGeVector3d(0, 208, 0)), 1);
  EXPECT_EQ(centradosEm(antes, KvChapa::desc(), P1 + d - AcGeVector3d(0, 224, 0)), 1);
  EXPECT_EQ(centradosEm(antes, KvChapa::desc(), O - AcGeVector3d(0, 208, 0)), 1);
  // Beam copies from their points, the elevation across x and the top view in plan.
  const std::vector<AcDbObjectId> membros = novos(antes, KvISoldado::desc());
  ASSERT_EQ(membros.size(), 5u);
  int elevacoes = 0;
  for (const AcDbObjectId& m : membros) {
    const AcDbExtents x = extents(m);
    if (std::fabs(x.minPoint().x - P1.x) < 1e-6 && std::fabs(x.maxPoint().x - 11500) < 1e-6) {
      ++elevacoes;
      EXPECT_TRUE(std::fabs(x.minPoint().y + 200) < 1e-6 || std::fabs(x.minPoint().y - 600) < 1e-6);
    }
  }
  EXPECT_EQ(elevacoes, 2) << "the elevation and the top view, whole";
  // The column's elevation hangs from the second plate, 1.5 of its height long.
  int coluna = 0;
  for (const AcDbObjectId& m : membros) {
    const AcDbExtents x = extents(m);
    if (std::fabs(x.maxPoint().y + 232) < 1e-6 && x.minPoint().y < -232 - 400) ++coluna;
  }
  EXPECT_EQ(coluna, 1);
  // The model's two plates and 8 stiffeners; the plate in the top view, in section, alone, on
  // the column, the second one in section and the side view; per kind 2 intermediate and 2
  // end stiffeners in the top view, 2 and 2 in the elevation (first kind only), one each in
  // the section, one alone.
  EXPECT_EQ(novos(antes, KvChapa::desc()).size(), 2u + 8u + 6u + 8u + 4u + 2u + 1u);
  EXPECT_EQ(novos(antes, AcDbLine::desc()).size(), 5u) << "two bolt lines and three row axes";
  EXPECT_EQ(novos(antes, AcDbLeader::desc()).size(), 2u);
  EXPECT_FALSE(novos(antes, AcDbRotatedDimension::desc()).empty());
}

TEST_F(Detalhe, ABeamFarBeyondThePlateIsShiftedAndBrokenOnBothSides) {
  // 2000 on either side of the plate centre, a plate of 200 on a flange of 150: 1700 go on
  // each side, the copies keep 200 beyond the plate ends between slanted breaks.
  AcGePoint3d s(-500, 0, 0), e(3500, 0, 0);
  const AcDbObjectId v =
      append(new KvISoldado(s, e, KvObject::Esquerda, 400, 150, 150, 8, 12.5, 0, 0));
  const std::size_t antes = modelSpace().size();
  apoio({L"{dialog set 9050 6}", L"{dialog set 9046 40}"},
        {pick(v), L"{esc}", L"1500,100", L"10000,0", L"{dialog cancel}"});
  const std::vector<AcDbObjectId> membros = novos(antes, KvISoldado::desc());
  ASSERT_EQ(membros.size(), 3u);
  const struct { double y, folga; } copias[] = {{0, 400 / 8.0}, {700, 150 / 8.0}};
  for (const auto& c : copias) {
    int achou = 0;
    for (const AcDbObjectId& m : membros) {
      const AcDbExtents x = extents(m);
      if (std::fabs(centro(m).y - c.y) > 1e-6 || x.minPoint().x < 10500) continue;
      ++achou;
      EXPECT_NEAR(x.minPoint().x, 10800 - c.folga, 1e-6);
      EXPECT_NEAR(x.maxPoint().x, 10800 + 600 + c.folga, 1e-6);
    }
    EXPECT_EQ(achou, 1) << c.y;
  }
  // The plate sits 300 from the broken end in both views.
  EXPECT_EQ(centradosEm(antes, KvChapa::desc(), AcGePoint3d(11100, 700, 0)), 1);
}

TEST_F(Detalhe, UnequalKindsGetTheSecondStiffenerAloneAbove) {
  AcGePoint3d s(0, 0, 0), e(3000, 0, 0);
  const AcDbObjectId u =
      append(new KvUDobrado(s, e, KvObject::Esquerda, 200, 75, 75, 3, 3, 0, 0, 0, 0));
  const std::size_t antes = modelSpace().size();
  comDetalhe({pick(u), L"{esc}", L"1500,50"}, L"10000,0");
  EXPECT_EQ(centradosEm(antes, KvChapa::desc(), AcGePoint3d(13000, 0, 0)), 1);
  EXPECT_EQ(centradosEm(antes, KvChapa::desc(), AcGePoint3d(13000, 700, 0)), 1);
}

TEST_F(Detalhe, WithoutStiffenersOrColumnOnlyTheirViewsAreLeftOut) {
  const std::size_t antes = modelSpace().size();
  const AcDbObjectId v = viga();
  comDetalhe({pick(v), L"{esc}", L"1500,100"}, L"10000,0", false);
  EXPECT_EQ(novos(antes, KvISoldado::desc()).size(), 1u + 3u);
  // The model's plate, then the top view, the section, the plate alone and the side view.
  EXPECT_EQ(novos(antes, KvChapa::desc()).size(), 1u + 4u);
  EXPECT_EQ(centradosEm(antes, KvChapa::desc(), AcGePoint3d(13000, 0, 0)), 0);
}

class EixosFuros : public MembrosTest {
 protected:
  AcDbObjectId chapa(std::initializer_list<AcGePoint3d> furos) {
    AcGePoint3d s(0, 0, 0);
    auto* c = new KvChapa(s, KvObject::Superior, 200, 10, 300, kPi / 2, 0);
    for (AcGePoint3d f : furos) EXPECT_EQ(c->FurarVista(f, 1.0, 18, 0, 0, -1, 0), Acad::eOk);
    return append(c);
  }
  std::size_t quantos(AcRxClass* kind) const { return modelSpace(kind).size(); }
};

TEST_F(EixosFuros, EachRowPairGetsAnAxisAndNeighboursALeader) {
  const struct {
    std::vector<AcGePoint3d> furos;
    std::size_t linhas, guias;
  } casos[] = {
      // Two rows of two: two bolt lines, two axes, one leader.
      {{{50, 60, 0}, {50, 140, 0}, {250, 60, 0}, {250, 140, 0}}, 4, 1},
      // An odd hole finds no partner: it is dropped and the pairs keep theirs.
      {{{50, 60, 0}, {150, 100, 0}, {50, 140, 0}, {250, 60, 0}, {250, 140, 0}}, 4, 1},
      {{{150, 100, 0}, {50, 60, 0}, {50, 140, 0}}, 3, 0},
      // No two holes share x (a plate drawn turned): the bolt lines only.
      {{{50, 60, 0}, {120, 140, 0}, {250, 70, 0}}, 2, 0},
  };
  for (const auto& c : casos) {
    const std::size_t l0 = quantos(AcDbLine::desc()), g0 = quantos(AcDbLeader::desc());
    AcGePoint3d s(0, 0, 0);
    auto* p = new KvChapa(s, KvObject::Superior, 200, 10, 300, kPi / 2, 0);
    for (AcGePoint3d f : c.furos) p->FurarVista(f, 1.0, 18, 0, 0, -1, 0);
    const AcDbObjectId id = append(p);
    DesenhaEixosFuros(id, L"");
    EXPECT_EQ(quantos(AcDbLine::desc()) - l0, c.linhas) << c.furos.size();
    EXPECT_EQ(quantos(AcDbLeader::desc()) - g0, c.guias) << c.furos.size();
  }
}

TEST_F(EixosFuros, RowAxesRiseTwelveUnitsAboveThePlate) {
  const AcDbObjectId id = chapa({{50, 60, 0}, {50, 140, 0}, {250, 60, 0}, {250, 140, 0}});
  DesenhaEixosFuros(id, L"");
  const double k = db->dimscale();
  int eixos = 0;
  for (const AcDbObjectId& l : modelSpace(AcDbLine::desc())) {
    AcDbLine* linha = nullptr;
    ASSERT_EQ(acdbOpenObject(linha, l, AcDb::kForRead), Acad::eOk);
    if (std::fabs(linha->startPoint().x - linha->endPoint().x) < 1e-6) {
      ++eixos;
      EXPECT_NEAR(linha->startPoint().y, 60, 1e-6);
      EXPECT_NEAR(linha->endPoint().y, 200 + 12 * k, 1e-6);
    }
    linha->close();
  }
  EXPECT_EQ(eixos, 2);
  const std::vector<AcDbObjectId> guias = modelSpace(AcDbLeader::desc());
  ASSERT_EQ(guias.size(), 1u);
  AcDbLeader* g = nullptr;
  ASSERT_EQ(acdbOpenObject(g, guias[0], AcDb::kForRead), Acad::eOk);
  EXPECT_NEAR(g->firstVertex().y, 200 + 10 * k, 1e-6);
  EXPECT_NEAR(std::fabs(g->lastVertex().x - g->firstVertex().x), 200, 1e-6);
  g->close();
}

TEST_F(EixosFuros, OnlyAMemberLongerThanTheCutIsBroken) {
  const AcDbObjectId v = viga(0, 1000);
  EXPECT_EQ(CortaPontaMembro(v, 1000, 1), 0);
  EXPECT_EQ(CortaPontaMembro(chapa({}), 10, 1), 0);
  EXPECT_EQ(CortaPontaMembro(addLine(AcGePoint3d(), AcGePoint3d(100, 0, 0)), 10, 1), 0);
  ASSERT_EQ(CortaPontaMembro(v, 300, 1), 1);
  // The break runs from a quarter height out, slanted by an eighth of the height.
  const AcDbExtents x = extents(v);
  EXPECT_NEAR(x.minPoint().x, 300 - 50, 1e-6);
  EXPECT_NEAR(x.maxPoint().x, 1000, 1e-6);
  ASSERT_EQ(CortaPontaMembro(v, 500, 0), 1);
  EXPECT_NEAR(extents(v).maxPoint().x, 300 + 500 + 50, 1e-6);
}

}  // namespace

// Member outlines: the U's cross-section, the U's direction whichever end comes first, the
// angle's legs whatever the axis mode was, the tapered I at its straight width, an unknown
// code, and the user's variables after each member.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "DerodudTestSupport.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"

using derodud_test::Barra;
using derodud_test::ColunaTest;
using derodud_test::Ponto;

namespace {

class DesenhaBarraTest : public ColunaTest {
 protected:
  // The lines of model space as (x at the lower end, lower y, x at the upper end, upper y),
  // sorted, so that the order of the ends does not count.
  std::vector<std::vector<double>> linhas() {
    std::vector<std::vector<double>> out;
    for (const AcDbObjectId& id : modelSpace(AcDbLine::desc())) {
      AcDbLine* l = nullptr;
      if (acdbOpenObject(l, id, AcDb::kForRead) != Acad::eOk) continue;
      AcGePoint3d s = l->startPoint(), e = l->endPoint();
      l->close();
      if (s.y > e.y) std::swap(s, e);
      out.push_back({std::round(s.x * 100) / 100, std::round(s.y * 100) / 100,
                     std::round(e.x * 100) / 100, std::round(e.y * 100) / 100});
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  void apaga() {
    for (const AcDbObjectId& id : modelSpace()) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, id, AcDb::kForWrite) == Acad::eOk) {
        e->erase();
        e->close();
      }
    }
  }
};

}  // namespace

TEST_F(DesenhaBarraTest, TheUCrossSectionIsOneClosedPolylineFromTheStart) {
  BarraPilar u = Barra(1, 100, 50, 2);
  u.orientacao_secao = 5;
  Ponto(u.ponto_ini, 1000, 500);
  Ponto(u.ponto_fim, 7000, -300);  // plays no part
  DesenhaBarraPilar(u);
  const std::vector<AcDbObjectId> ids = modelSpace(AcDbPolyline::desc());
  ASSERT_EQ(ids.size(), 1u);
  AcDbPolyline* pl = nullptr;
  ASSERT_EQ(acdbOpenObject(pl, ids[0], AcDb::kForRead), Acad::eOk);
  const double esperado[16][2] = {{0, 0},   {4, 0},   {50, 0}, {50, 2}, {4, 2},   {2, 2},
                                  {2, 4},   {2, 96},  {2, 98}, {4, 98}, {50, 98}, {50, 100},
                                  {4, 100}, {0, 100}, {0, 96}, {0, 4}};
  EXPECT_TRUE(pl->isClosed());
  ASSERT_EQ(pl->numVerts(), 16u);
  for (unsigned i = 0; i < 16; ++i) {
    AcGePoint2d p;
    pl->getPointAt(i, p);
    EXPECT_NEAR(p.x - 1000, esperado[i][0], 0.01) << i;
    EXPECT_NEAR(p.y - 500, esperado[i][1], 0.01) << i;
  }
  pl->close();
}

TEST_F(DesenhaBarraTest, AVerticalUDrawsTheSameLinesWhicheverEndComesFirst) {
  for (int vista : {1, 2, 3, 4}) {
    SCOPED_TRACE(vista);
    BarraPilar u = Barra(1, 200, 75, 3);
    u.orientacao_secao = vista;
    Ponto(u.ponto_ini, 0, 0);
    Ponto(u.ponto_fim, 0, 3000);
    DesenhaBarraPilar(u);
    const auto subindo = linhas();
    apaga();
    std::swap(u.ponto_ini, u.ponto_fim);
    DesenhaBarraPilar(u);
    EXPECT_EQ(linhas(), subindo);
    EXPECT_EQ(subindo.size(), vista % 2 ? 4u : 3u);
    apaga();
  }
  // The plus side of a vertical U is its left: view 2 puts its hidden flange edge there.
  BarraPilar u = Barra(1, 200, 75, 3);
  u.orientacao_secao = 2;
  Ponto(u.ponto_fim, 0, 3000);
  DesenhaBarraPilar(u);
  std::vector<double> xs;
  for (const auto& ln : linhas()) xs.push_back(ln[0]);
  EXPECT_EQ(xs, (std::vector<double>{-25, -22, 50}));
}

TEST_F(DesenhaBarraTest, AngleViewsTwoAndFourPutTheLegsAtTwoThirdsAndOneThird) {
  for (int vista : {2, 4}) {
    SCOPED_TRACE(vista);
    SetModoEixo(1);
    BarraPilar l = Barra(4, 90, 90, 6);
    l.orientacao_secao = vista;
    Ponto(l.ponto_fim, 0, 2000);
    DesenhaBarraPilar(l);
    EXPECT_EQ(GetModoEixo(), 2);
    std::vector<double> xs;
    for (const auto& ln : linhas()) xs.push_back(ln[0]);
    EXPECT_EQ(xs, (std::vector<double>{-60, 24, 30}));  // up: the plus side is the left
    apaga();
  }
}

TEST_F(DesenhaBarraTest, ATaperedIOfItsOwnWidthDrawsAsTheStraightI) {
  BarraPilar i = Barra(10, 300, 150, 8, 6);
  i.orientacao_secao = 3;
  Ponto(i.ponto_ini, 150, 0);
  Ponto(i.ponto_fim, 150, 3000);
  DesenhaBarraPilar(i);
  const auto reta = enviados();
  for (int inclinacao : {1, 2}) {
    i.inclinacao = inclinacao;
    i.H_final = 300;
    DesenhaBarraPilar(i);
    auto conica = enviados();
    if (inclinacao == 2) {  // the minus side first: the same lines, the pairs swapped
      std::swap(conica[0], conica[4]);
      std::swap(conica[1], conica[5]);
      std::swap(conica[2], conica[6]);
      std::swap(conica[3], conica[7]);
    }
    EXPECT_EQ(conica, reta) << inclinacao;
  }
  // Tapered to 500 at the top: the minus side runs from 150 to 350 off the axis.
  apaga();
  i.inclinacao = 1;
  i.H_final = 500;
  DesenhaBarraPilar(i);
  const auto l = linhas();
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[3], (std::vector<double>{300, 0, 500, 3000}));
}

TEST_F(DesenhaBarraTest, AnUnknownCodeIsReportedAndTheVariablesComeBack) {
  addLayer(L"MEU");
  for (const wchar_t* v : {L"CMDECHO", L"BLIPMODE"}) kved::setHostVariable(v, 1);
  kved::setHostVariable(L"OSMODE", 33);
  kved::setHostVariable(L"CLAYER", L"MEU");
  for (int codigo : {7, 1, 4, 10}) {
    SCOPED_TRACE(codigo);
    kved::clearTranscript();
    BarraPilar b = Barra(codigo, 200, 100, 5, 4);
    b.orientacao_secao = 2;
    Ponto(b.ponto_fim, 0, 1000);
    DesenhaBarraPilar(b);
    EXPECT_EQ(kved::transcript().find(L"\nWarning: Perfil Desconhecido.") != std::wstring::npos,
              codigo == 7);
    EXPECT_EQ(kved::intVariable(L"CMDECHO", -1), 1);
    EXPECT_EQ(kved::intVariable(L"BLIPMODE", -1), 1);
    EXPECT_EQ(kved::intVariable(L"OSMODE", -1), 33);
    EXPECT_EQ(kved::stringVariable(L"CLAYER"), L"MEU");
  }
  EXPECT_EQ(modelSpace(AcDbLine::desc()).size(), 10u);  // 0 + 3 + 3 + 4
}

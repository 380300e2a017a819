// The pick dialogue and the placement of the connection point, scripted.
#include <gtest/gtest.h>

#include <memory>

#include "ApoiosDlg18/member/CViga_Pilar.h"
#include "common/members/KvConnGeometry.h"
#include "ed/CommandLine.h"
#include "tests/ApoiosMembers.h"

using namespace apoiostest;

namespace {

class Par : public MembrosTest {
 protected:
  // The pair made with the scripted answers; what the dialogue printed is in said.
  std::unique_ptr<CViga_Pilar> par(const std::vector<std::wstring>& respostas) {
    kved::clearInput();
    kved::clearTranscript();
    script(respostas);
    auto p = std::make_unique<CViga_Pilar>();
    said = kved::transcript();
    return p;
  }
  int conta(const std::wstring& parte) const {
    int n = 0;
    for (auto at = said.find(parte); at != std::wstring::npos; at = said.find(parte, at + 1)) ++n;
    return n;
  }
  std::wstring said;
};

TEST_F(Par, RefusedPicksAskAgain) {
  const AcDbObjectId v = viga(), p = pilar();
  const AcDbObjectId linha = addLine(AcGePoint3d(0, -1000, 0), AcGePoint3d(3000, -1000, 0));
  AcGePoint3d o, e(1000, 0, 0);
  const AcDbObjectId chapa = append(new KvChapa(o, KvObject::Secao, 100, 10, 200, 0, 0));
  auto par1 = par({pick(linha), pick(chapa), pick(v), pick(v), pick(v), pick(p)});
  EXPECT_EQ(conta(L"Selecione uma viga:"), 4) << narrow(said);
  EXPECT_EQ(conta(L"** Perfil não contemplado nesse módulo **"), 1);
  EXPECT_EQ(conta(L"** Os objetos selecionados são os mesmos, faça novamente a seleção **"), 1);
  EXPECT_EQ(par1->getIdViga(), v);
  EXPECT_EQ(par1->getIdPilar(), p);
  EXPECT_FALSE(has(said, L"perpendiculares"));

  // The column prompt cancelled: the beam alone, which Posiciona refuses and nothing moves.
  auto so = par({pick(v), L"{esc}"});
  EXPECT_TRUE(so->temViga());
  EXPECT_FALSE(so->temPilar());
  EXPECT_EQ(so->Posiciona(2), 0);
  EXPECT_EQ(so->AfastaEspessura(10), 0);
  auto nada = par({L"{esc}"});
  EXPECT_FALSE(nada->temViga());
  EXPECT_EQ(nada->PosicionaMembroUnico(), 0);
}

TEST_F(Par, QuestionsOnTheAnglesOfThePair) {
  const AcDbObjectId v = viga();
  // 89.9999 degrees deviate by 1.7e-6 rad and are asked; 89.99995 by 8.7e-7 are not.
  const struct {
    double graus;
    bool pergunta;
  } casos[] = {{89.9999, true}, {89.99995, false}};
  for (const auto& c : casos) {
    const double a = c.graus * kPi / 180.0;
    const AcDbObjectId p =
        perfilI(AcGePoint3d(1500, 600, 0),
                AcGePoint3d(1500 + 3000 * std::cos(a), 600 + 3000 * std::sin(a), 0));
    auto par1 = par({pick(v), pick(p), L"Sim"});
    EXPECT_EQ(has(said, L"Viga e Pilar não são perpendiculares. Deseja continuar? <S> ou <<N>>:"),
              c.pergunta)
        << c.graus;
    EXPECT_TRUE(par1->temPilar());
  }
  // The column picked as the beam: asked; "Não" starts the pick again.
  const AcDbObjectId p = pilar();
  auto par2 = par({pick(p), pick(v), L"Não", pick(v), pick(p)});
  EXPECT_EQ(conta(L"A viga escolhida é mais vertical que o Pilar, tem certeza da seleção?"), 1)
      << narrow(said);
  EXPECT_EQ(conta(L"Selecione uma viga:"), 2);
  EXPECT_EQ(par2->getIdViga(), v);
}

TEST_F(Par, ThePointOnTheBeamFace) {
  // Drawn right to left: the upper side is still face 3.
  const AcDbObjectId v = viga(3000, 0);
  // An X at the end of the face line is invalid, and so is Enter.
  auto par1 = par({pick(v), L"{esc}", L"3000,100", L"", L"1000,100"});
  ASSERT_EQ(par1->PosicionaMembroUnico(), 1);
  said = kved::transcript();
  EXPECT_EQ(conta(L"Ponto Inválido"), 2) << narrow(said);
  EXPECT_EQ(par1->getFaceApoio(), 3);
  EXPECT_TRUE(par1->getPontoInsercao().isEqualTo(AcGePoint3d(1000, 200, 0)));
  EXPECT_EQ(par1->LadoNaViga(AcGePoint3d(500, -10, 0)), 4);
  auto par2 = par({pick(v), L"{esc}", L"1000,-100"});
  ASSERT_EQ(par2->PosicionaMembroUnico(), 1);
  EXPECT_EQ(par2->getFaceApoio(), 4);
  EXPECT_TRUE(par2->getPontoInsercao().isEqualTo(AcGePoint3d(1000, -200, 0)));
}

TEST_F(Par, AColumnApartIsBroughtToThePointAndLifted) {
  const AcDbObjectId v = viga(), p = pilar(600, 3600, 900);
  auto par1 = par({pick(v), pick(p), L"1500,150"});
  ASSERT_EQ(par1->Posiciona(2), 1);
  EXPECT_EQ(par1->getAutomatico(), 0);
  EXPECT_TRUE(eixo(p).first.isEqualTo(AcGePoint3d(1500, 200, 0)));
  EXPECT_EQ(par1->AfastaEspessura(16), 1);
  EXPECT_TRUE(eixo(p).first.isEqualTo(AcGePoint3d(1500, 216, 0)));
  // Hanging from the bottom face: its upper end lands on the point and is lowered.
  const AcDbObjectId h = pilar(-3600, -600, 900);
  auto par2 = par({pick(v), pick(h), L"1500,-150"});
  ASSERT_EQ(par2->Posiciona(2), 1);
  EXPECT_TRUE(eixo(h).second.isEqualTo(AcGePoint3d(1500, -200, 0)));
  par2->AfastaEspessura(16);
  EXPECT_TRUE(eixo(h).second.isEqualTo(AcGePoint3d(1500, -216, 0)));
}

TEST_F(Par, AColumnIntoTheBeamIsCutAtTheFace) {
  const AcDbObjectId v = viga(), p = pilar(-100, 2900);
  auto par1 = par({pick(v), pick(p)});
  ASSERT_EQ(par1->Posiciona(2), 1);
  said = kved::transcript();
  EXPECT_FALSE(has(said, L"Indique o ponto")) << narrow(said);
  EXPECT_EQ(par1->getAutomatico(), 1);
  EXPECT_EQ(par1->getFaceApoio(), 3);
  EXPECT_NEAR(par1->getPontoInsercao().y, 200, 1e-6);
  EXPECT_NEAR(eixo(p).first.y, 200, 1e-6);
  par1->AfastaEspessura(16);
  EXPECT_NEAR(eixo(p).first.y, 216, 1e-6);
  EXPECT_NEAR(eixo(p).second.y, 2900, 1e-6);
}

TEST_F(Par, NoFacePointLeavesBothMembersAlone) {
  // A beam turned by 45 degrees about its axis gives no face point.
  const AcDbObjectId v = perfilI(AcGePoint3d(0, 0, 0), AcGePoint3d(3000, 0, 0), kPi / 4);
  const AcDbObjectId p = pilar(-100, 2900);
  auto par1 = par({pick(v), pick(p)});
  if (BeamMeetsColumnFaces(v, p) != 2) GTEST_SKIP() << "the faces do not cross";
  EXPECT_EQ(par1->Posiciona(2), 0);
  said = kved::transcript();
  EXPECT_TRUE(has(said, L"\nNão foi possível achar o ponto de apoio na face da viga."))
      << narrow(said);
  EXPECT_NEAR(eixo(p).first.y, -100, 1e-6);
  EXPECT_EQ(par1->TemMembroInsercao(), 0);
}

}  // namespace

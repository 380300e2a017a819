// The rolled angle commands: a row's axes, mass and area for the angle, the box of two and the
// angle on its point; their section insertion points and dimensions; the views they offer;
// and the leg b the angle on its point requires but never uses.
#include "VaDurudiLaminadoSupport.h"

#include "KvObjects18/rolled/KvBNLaminado.h"
#include "KvObjects18/rolled/KvCantLaminada.h"

namespace {

using namespace perfiltest;

class PerfilCantLaminadaTest : public LaminadoTest {};

TEST_F(PerfilCantLaminadaTest, ARowGivesTheAnglesTheirAxesMassAndArea) {
  escreve("pl_lam.lst", "76.20\t76.20\t6.35\t7.29\r\n100\t100\t8\t12.2\r\n");
  const std::vector<std::wstring> linha =
      linhas({L"{dialog pick lista 1}", L"{dialog ok}", L"0,0"});
  run(L"pcantlam", linha);
  Membro m = unico();
  EXPECT_EQ(m.classe, L"KvCantLaminada");
  EXPECT_DOUBLE_EQ(m.kgMetro, 12.2);
  EXPECT_NEAR(m.area, 1551.65456, 1e-9);
  KvCantLaminada* l = nullptr;
  ASSERT_EQ(acdbOpenObject(l, membros()[0], AcDb::kForRead), Acad::eOk);
  double eixoX = 0, eixoY = 0, raio = 0;
  l->EixoX(eixoX);
  l->EixoY(eixoY);
  l->RaioDobra(raio);
  l->close();
  EXPECT_DOUBLE_EQ(eixoX, 100.0 / 3.0);
  EXPECT_DOUBLE_EQ(eixoY, 200.0 / 3.0);
  EXPECT_DOUBLE_EQ(raio, 8.0);

  apaga();
  run(L"cantoneiracaixalaminada", linha);
  m = unico();
  EXPECT_EQ(m.classe, L"KvCantLaminadaCaixa");
  EXPECT_DOUBLE_EQ(m.kgMetro, 24.4);
  EXPECT_NEAR(m.area, 3103.30912, 1e-9);

  apaga();
  run(L"bnlam", linha);
  m = unico();
  EXPECT_EQ(m.classe, L"KvBNLaminado");
  EXPECT_DOUBLE_EQ(m.kgMetro, 12.2);
  EXPECT_NEAR(m.area, 1551.65456, 1e-9);
}

TEST_F(PerfilCantLaminadaTest, SectionsLandByTheirInsertionPoints) {
  struct Caso {
    const wchar_t* comando;
    std::vector<std::wstring> dims;
    int ponto;
    AcGePoint3d esperado;
  };
  const double g = 2.0 * 300 / (6.0 * std::sqrt(2.0)), w = 300 * std::sqrt(2.0) / 2.0;
  const Caso casos[] = {
      {L"pcantlam", secao(L"100", L"60", L"6"), 0, {-40, -100.0 / 3.0, 0}},
      {L"pcantlam", secao(L"100", L"60", L"6"), 1, {20, 200.0 / 3.0, 0}},
      {L"pcantlam", secao(L"100", L"60", L"6"), 2, {0, 0, 0}},
      {L"cantoneiracaixalaminada", secao(L"100", L"80", L"10"), 0, {-42, 52, 0}},
      {L"cantoneiracaixalaminada", secao(L"100", L"80", L"10"), 3, {42, -52, 0}},
      {L"cantoneiracaixalaminada", secao(L"100", L"80", L"10"), 4, {0, 0, 0}},
      {L"bnlam", secao(L"300", L"300", L"10"), 0, {-g, -w, 0}},
      {L"bnlam", secao(L"300", L"300", L"10"), 1, {-g, w, 0}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(utf8(c.comando) + " " + std::to_string(c.ponto));
    apaga();
    run(c.comando, c.dims + std::vector<std::wstring>{
                                L"{dialog pick ins_list " + std::to_wstring(c.ponto) + L"}",
                                L"{dialog ok}", L"0,0"});
    const Membro m = unico();
    EXPECT_NEAR(m.inicio.x, c.esperado.x, 1e-9);
    EXPECT_NEAR(m.inicio.y, c.esperado.y, 1e-9);
  }
  EXPECT_NEAR(g, 70.7107, 1e-4);
  EXPECT_NEAR(w, 212.1320, 1e-4);
  KvBNLaminado* bn = nullptr;
  ASSERT_EQ(acdbOpenObject(bn, membros()[0], AcDb::kForRead), Acad::eOk);
  double eixoX = 0;
  bn->EixoX(eixoX);
  bn->close();
  EXPECT_NEAR(eixoX, -70.7107, 1e-4);
}

TEST_F(PerfilCantLaminadaTest, TheAngleOnItsPointRequiresBAndUsesItNowhere) {
  run(L"bnlam", secao(L"300", L"0", L"10") +
                    linhas({L"{dialog ok}", L"{dialog set b 1}", L"{dialog ok}", L"0,0"}));
  EXPECT_NE(said().find(L"Dados inválidos para gerar perfil."), std::wstring::npos) << utf8(said());
  const Membro com1 = unico();
  apaga();
  run(L"bnlam", secao(L"300", L"250", L"10") + linhas({L"{dialog ok}", L"0,0"}));
  const Membro com250 = unico();
  EXPECT_EQ(com1.inicio, com250.inicio);
}

TEST_F(PerfilCantLaminadaTest, TheBoxAndTheAngleOnItsPointOfferOnlyTheLeftAndTopViews) {
  struct Caso {
    const wchar_t* comando;
    const wchar_t* figura;
    KvObject::KvVistas vista;
  };
  const Caso casos[] = {
      {L"cantoneiracaixalaminada", L"fig2", KvObject::Superior},
      {L"cantoneiracaixalaminada", L"fig3", KvObject::Esquerda},
      {L"cantoneiracaixalaminada", L"fig4", KvObject::Esquerda},
      {L"bnlam", L"fig3", KvObject::Esquerda},
      {L"bnlam", L"fig2", KvObject::Superior},
      // The single angle offers all four, and does not turn in view 2.
      {L"pcantlam", L"fig3", KvObject::Inferior},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(utf8(c.comando) + " " + utf8(c.figura));
    apaga();
    run(c.comando,
        secao(L"100", L"80", L"10") +
            vista({L"{dialog set l 1000}", std::wstring(L"{dialog press ") + c.figura + L"}"}) +
            linhas({L"{dialog set dimensionar 1}", L"{dialog ok}", L"0,0"}));
    const Membro m = unico();
    EXPECT_EQ(m.vista, c.vista);
    EXPECT_DOUBLE_EQ(m.anguloSecao, 0.0);
    EXPECT_DOUBLE_EQ(m.anguloVista, 0.0);
    ASSERT_EQ(m.cotas.size(), 2u);
    EXPECT_DOUBLE_EQ(m.cotas[0], 1000.0);
  }
}

TEST_F(PerfilCantLaminadaTest, SideViewsShiftAcrossByTheirOwnRules) {
  struct Caso {
    const wchar_t* comando;
    const wchar_t* figura;
    int ponto;
    AcGePoint3d esperado;
  };
  const double w = 90 * std::sqrt(2.0) / 2.0;
  const Caso casos[] = {
      {L"pcantlam", L"fig1", 4, {0, 60, 0}},     // view 3: 2h/3 up
      {L"pcantlam", L"fig2", 1, {0, -40, 0}},    // view 1: 2b/3 down
      {L"pcantlam", L"fig2", 5, {-500, 20, 0}},  // b/3 up, half the length back
      {L"cantoneiracaixalaminada", L"fig1", 2, {-500, -30.8, 0}},
      {L"bnlam", L"fig1", 4, {0, w, 0}},
      {L"bnlam", L"fig2", 1, {0, -2 * w / 3, 0}},
      {L"bnlam", L"fig2", 5, {0, 0, 0}},  // the top view leaves point 5 where it is
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(utf8(c.comando) + " " + utf8(c.figura) + " " + std::to_string(c.ponto));
    apaga();
    run(c.comando,
        secao(L"90", L"60", L"4") +
            vista({L"{dialog set l 1000}", std::wstring(L"{dialog press ") + c.figura + L"}",
                   L"{dialog set insertionP " + std::to_wstring(c.ponto) + L"}"}) +
            linhas({L"{dialog ok}", L"0,0"}));
    const Membro m = unico();
    EXPECT_NEAR(m.inicio.x, c.esperado.x, 1e-9);
    EXPECT_NEAR(m.inicio.y, c.esperado.y, 1e-9);
  }
}

TEST_F(PerfilCantLaminadaTest, SectionDimensionsMeasureTheLegsAndTheThickness) {
  struct Caso {
    const wchar_t* comando;
    std::vector<double> cotas;
  };
  // The box measures both legs with b; the angle on its point its leg and its thickness.
  const Caso casos[] = {{L"pcantlam", {80, 100, 10}},
                        {L"cantoneiracaixalaminada", {80, 80, 10}},
                        {L"bnlam", {100, 10}}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(utf8(c.comando));
    apaga();
    run(c.comando, secao(L"100", L"80", L"10") +
                       linhas({L"{dialog set dimensionar 1}", L"{dialog ok}", L"0,0"}));
    EXPECT_EQ(unico().cotas, c.cotas);
  }
}

}  // namespace

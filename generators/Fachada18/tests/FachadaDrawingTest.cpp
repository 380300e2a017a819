// The drawing of both facades: outlines, balloons and titles, the frame's members, the bracing
// and dimensions, the collection calls in order, and the calls refused before anything is drawn.
#include <algorithm>

#include "FachadaFixture.h"
#include "db/AcDbLine.h"
#include "db/EntityLists.h"
#include "ed/HostCommands.h"

namespace {

using namespace fchtest;

const std::wstring kGravador = L"" KV_TEST_MODULE_DIR "/ListaVistasGravador.arx";

class FachadaDrawingTest : public FachadaTest {
 protected:
  void SetUp() override {
    FachadaTest::SetUp();
    ASSERT_TRUE(load(kGravador));
    EstadoFachada& e = Fachada();
    e.edit_pedir = L"6000";
    e.edit_aft1 = L"50";
    e.edit_aft2 = L"200";
    defineLista({1500, 1500, 1500, 1250});
    e.edit_qtd_inter = L"4";
    RecalculaVao();
    kved::clearTranscript();
    kved::recordSentCommands(true);
  }
  void TearDown() override {
    kved::recordSentCommands(false);
    FachadaTest::TearDown();
  }

  // The example call: gable 6000, 6000; lateral 5000 x 4; labelling 1; roof type 2 (500, 1500).
  static std::wstring desenha(
      const std::wstring& telhado = L"2 500 1500",
      const std::wstring& lateral = L"\"5000\" \"5000\" \"5000\" \"5000\"") {
    return lisp(L"(desenha_fachada '(0.0 0.0 0.0) '(\"6000\" \"6000\") '(" + lateral +
                L") nil 0 1 " + telhado + L")");
  }
  // The commands sent that start with the text.
  static std::vector<std::wstring> enviados(const std::wstring& inicio) {
    std::vector<std::wstring> v;
    for (const std::wstring& c : kved::sentCommands())
      if (c.rfind(inicio, 0) == 0) v.push_back(c);
    return v;
  }
  // The collection calls written by the stand-in, in order.
  static std::vector<std::wstring> chamadas() {
    std::vector<std::wstring> v;
    std::wistringstream in(kved::transcript());
    std::wstring linha;
    while (std::getline(in, linha))
      if (linha.rfind(L"[lv] ", 0) == 0) v.push_back(linha.substr(5));
    return v;
  }
  static bool tem(const std::vector<std::wstring>& v, const std::wstring& t) {
    return std::find(v.begin(), v.end(), t) != v.end();
  }
};

// The example call: gable outline, ridge, balloons and titles of both facades.
TEST_F(FachadaDrawingTest, TheExampleDrawsOutlinesBalloonsAndTitles) {
  EXPECT_EQ(desenha(), L"nil");
  const auto linhas = enviados(L"\"_.LINE\"");
  EXPECT_TRUE(
      tem(linhas, L"\"_.LINE\" 0,6000,0 0,6500,0 6000,7500,0 12000,6500,0 12000,6000,0 \"\""));
  EXPECT_TRUE(tem(linhas, L"\"_.LINE\" 22000,6000,0 22000,7500,0 42000,7500,0 42000,6000,0 \"\""));
  EXPECT_EQ(Fachada().cumeeira, 7500);
  const auto circulos = enviados(L"\"_.CIRCLE\"");
  const std::vector<std::wstring> esperados = {
      L"\"_.CIRCLE\" 0,9730,0 \"230\"",     L"\"_.CIRCLE\" 6000,9730,0 \"230\"",
      L"\"_.CIRCLE\" 12000,9730,0 \"230\"", L"\"_.CIRCLE\" 22000,9730,0 \"230\"",
      L"\"_.CIRCLE\" 27000,9730,0 \"230\"", L"\"_.CIRCLE\" 32000,9730,0 \"230\"",
      L"\"_.CIRCLE\" 37000,9730,0 \"230\"", L"\"_.CIRCLE\" 42000,9730,0 \"230\""};
  EXPECT_EQ(circulos, esperados);
  std::wstring rotulos;
  for (const std::wstring& t : enviados(L"\"_.TEXT\""))
    if (t.find(L"\"250\"") != std::wstring::npos) rotulos += t.substr(t.size() - 2, 1);
  EXPECT_EQ(rotulos, L"123ABCDE");
  const auto titulos = enviados(L"\"_.TEXT\" ");
  EXPECT_TRUE(tem(titulos, L"\"_.TEXT\" 0,-4000,0 \"444\" \"0\" \"FACHADA DE OITAO\""));
  EXPECT_TRUE(tem(titulos, L"\"_.TEXT\" 22000,-4000,0 \"444\" \"0\" \"FACHADA LATERAL\""));
  // The lateral columns reach the ridge; the stored point is the lateral facade's.
  EXPECT_TRUE(tem(linhas, L"\"_.LINE\" 22000,6000,0 22000,7500,0 \"\""));
  EXPECT_EQ(Fachada().pontoInsercao[0], 22000);
  EXPECT_EQ(kved::sentCommands().back(), L"\"_.CECOLOR\" \"BYLAYER\"");
}

TEST_F(FachadaDrawingTest, RoofTypesDrawTheirOutlines) {
  // An arc and no gable outline lines.
  desenha(L"5 1200");
  EXPECT_EQ(enviados(L"\"_.ARC\""),
            std::vector<std::wstring>{L"\"_.ARC\" 0,6000,0 6000,7200,0 12000,6000,0"});
  EXPECT_FALSE(tem(enviados(L"\"_.LINE\" 0,6000,0"), L"\"_.LINE\" 0,6000,0 0,7200,0 \"\""));
  EXPECT_EQ(Fachada().cumeeira, 7200);

  // Sawtooth falling right: one vertical at the first column, then per module a slope and a
  // vertical.
  kved::recordSentCommands(false);
  kved::recordSentCommands(true);
  desenha(L"6 800 2", L"\"5000\" \"5000\" \"5000\"");
  const auto linhas = enviados(L"\"_.LINE\"");
  for (const wchar_t* l :
       {L"\"_.LINE\" 22000,6000,0 22000,6800,0 \"\"", L"\"_.LINE\" 22000,6800,0 27000,6000,0 \"\"",
        L"\"_.LINE\" 27000,6800,0 27000,6000,0 \"\"", L"\"_.LINE\" 27000,6800,0 32000,6000,0 \"\"",
        L"\"_.LINE\" 32000,6800,0 32000,6000,0 \"\"", L"\"_.LINE\" 32000,6800,0 37000,6000,0 \"\"",
        L"\"_.LINE\" 37000,6800,0 37000,6000,0 \"\""})
    EXPECT_TRUE(tem(linhas, l)) << l;
  EXPECT_EQ(Fachada().orientacaoShed, 2);

  // A type outside 1 to 6 takes no values, draws no outline and keeps the ridge.
  kved::recordSentCommands(false);
  kved::recordSentCommands(true);
  desenha(L"9");
  EXPECT_EQ(Fachada().cumeeira, 6800);
  EXPECT_FALSE(
      tem(enviados(L"\"_.LINE\""), L"\"_.LINE\" 0,6000,0 0,6800,0 12000,6800,0 12000,6000,0 \"\""));
  EXPECT_EQ(enviados(L"\"_.CIRCLE\"").size(), 8u);
}

// What the collection is asked, in order and with the types it gets.
TEST_F(FachadaDrawingTest, EachFacadeIsCollectedAsItsOwnAssembly) {
  Fachada().bom_sim = L"1";
  desenha();
  const auto c = chamadas();
  ASSERT_GT(c.size(), 10u);
  const std::wstring reinit = L"arx_reinit_var_bom \"" + pasta() + L"ListaVistas\\\" S2";
  EXPECT_EQ(c[0], reinit);
  EXPECT_EQ(c[1], L"passa_ads S1 S2");
  EXPECT_EQ(c[2], L"set_bom S2");
  EXPECT_EQ(c[3], L"agrega_tercas \"6000\" (0,5950,0) (6000,5950,0)");
  EXPECT_EQ(c[7], L"agrega_tercas \"6000\" (0,200,0) (6000,200,0)");
  // The top interval's first rod: its left tie, then the rod named by its second line.
  EXPECT_EQ(c[13].rfind(L"agrega_tirantes \"1500\" \"2000\" \"1\" \"", 0), 0u) << c[13];
  EXPECT_EQ(c[14].rfind(L"agrega_correntes_rigidas \"1500\" \"", 0), 0u) << c[14];
  EXPECT_EQ(c[14].substr(c[14].size() - 3), L" S0");
  EXPECT_TRUE(tem(c, L"insere_bom (0,-8000,0) S2 \"Fachada de Oitao\""));
  EXPECT_TRUE(tem(c, L"insere_bom (22000,-8000,0) S2 \"Fachada Lateral\""));
  const auto lateral = std::find(c.begin() + 1, c.end(), reinit);
  ASSERT_NE(lateral, c.end());
  EXPECT_EQ(*(lateral - 1), L"insere_bom (0,-8000,0) S2 \"Fachada de Oitao\"");
  EXPECT_EQ(c.back(), L"insere_bom (22000,-8000,0) S2 \"Fachada Lateral\"");

  // The handle passed is the entity's just drawn.
  const std::wstring& ctv = *std::find_if(
      c.begin(), c.end(), [](const std::wstring& l) { return l.rfind(L"agrega_ctv", 0) == 0; });
  const std::wstring h = ctv.substr(ctv.rfind(L' ') + 2, ctv.size() - ctv.rfind(L' ') - 3);
  ads_name e;
  ASSERT_EQ(acdbHandEnt(h.c_str(), e), RTNORM);
  AcDbObjectId id;
  acdbGetObjectId(id, e);
  AcDbLine* l = nullptr;
  ASSERT_EQ(acdbOpenObject(l, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(l->startPoint(), AcGePoint3d(0, 0, 0));
  EXPECT_EQ(l->endPoint(), AcGePoint3d(6000, 2950, 0));
  l->close();

  // No list without bom_sim, the calls all the same.
  Fachada().bom_sim = L"0";
  kved::clearTranscript();
  desenha();
  const auto sem = chamadas();
  EXPECT_EQ(sem[1], L"passa_ads S0 S2");
  EXPECT_EQ(std::count_if(sem.begin(), sem.end(),
                          [](const std::wstring& l) { return l.rfind(L"insere_bom", 0) == 0; }),
            0);
}

}  // namespace

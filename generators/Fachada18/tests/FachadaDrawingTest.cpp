// The drawing of both facades: outlines, balloons and titles, the frame's members, the bracing
// and dimensions, the collection calls in order, and the calls refused before anything is drawn.
#include <algorithm>

#include "FachadaFixture.h"
#include "KvObjects18/frame/KvObjHelp.h"
#include "db/AcDbLine.h"
#include "db/AcDbSolid.h"
#include "db/EntityLists.h"
#include "ed/HostCommands.h"

namespace {

using namespace fchtest;

const std::wstring kGravador = L"" KV_TEST_MODULE_DIR "/ListaVistasGravador.arx";

class FachadaDrawingTest : public FachadaTest {
 protected:
  void SetUp() override {
    // The highlights are added through the helper module, found in the shipped root.
    ASSERT_TRUE(kvBindHelperOperations());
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

// The calls of one kind.
std::vector<std::wstring> deTipo(const std::vector<std::wstring>& c, const std::wstring& nome) {
  std::vector<std::wstring> v;
  for (const std::wstring& l : c)
    if (l.rfind(nome + L" ", 0) == 0) v.push_back(l.substr(0, l.rfind(L' ')));
  return v;
}

// Module 6001 with three rod lines: pitch 1500 and remainder 1, the ties of rods 2 and 3.
TEST_F(FachadaDrawingTest, SagRodsAndTiesFollowTheModule) {
  Fachada().linhasCorrentes = 3;
  lisp(L"(desenha_fachada '(0.0 0.0 0.0) '(\"6001\") '(\"5000\") nil 0 1 1 0 0)");
  const auto linhas = enviados(L"\"_.LINE\"");
  for (const wchar_t* l :
       {L"\"_.LINE\" 1475,5950,0 1475,4450,0 \"\"", L"\"_.LINE\" 3025,5950,0 3025,4450,0 \"\"",
        L"\"_.LINE\" 4525,5950,0 4525,4450,0 \"\"",
        // rod 1 from the left column, rod 3 from the right one (6001), rod 2 from the facing lines
        L"\"_.LINE\" 0,5950,0 1475,4450,0 \"\"", L"\"_.LINE\" 6001,5950,0 4525,4450,0 \"\"",
        L"\"_.LINE\" 1525,5950,0 2975,4450,0 \"\"", L"\"_.LINE\" 4475,5950,0 3025,4450,0 \"\"",
        // the bottom interval's flexible rods (cima_tg 1), 25 right of the rod line (r = 3)
        L"\"_.LINE\" 1525,1500,0 1525,150,0 \"\""})
    EXPECT_TRUE(tem(linhas, l)) << l;
  const auto c = chamadas();
  const auto tir = deTipo(c, L"agrega_tirantes");
  ASSERT_EQ(tir.size(), 4u + 4u);  // per facade: rods 1 and 3 one each, rod 2 two
  EXPECT_EQ(tir[0], L"agrega_tirantes \"1500\" \"1500\" \"1\"");
  EXPECT_EQ(tir[1], L"agrega_tirantes \"1500\" \"1500\" \"2\"");
  EXPECT_EQ(tir[2], L"agrega_tirantes \"1500\" \"1500\" \"2\"");
}

// Which intervals are rigid, and which get ties, by the two toggles and the interval count.
TEST_F(FachadaDrawingTest, RigidIntervalsAndTiesFollowTheToggles) {
  struct Caso {
    const wchar_t *rigidas, *cima;
    std::vector<int> lista;
    std::size_t rigidas_n, flexiveis, tirantes;  // gable facade, one module, c = 2
  };
  const Caso casos[] = {
      {L"0", L"1", {1500, 1500, 1500, 1250}, 2, 6, 2},
      {L"0", L"0", {1500, 1500, 1500, 1250}, 4, 4, 4},
      {L"1", L"1", {1500, 1500, 1500, 1250}, 8, 0, 4},
      {L"0", L"1", {5750}, 2, 0, 4},  // one interval: the top and bottom ties of each rod
  };
  for (const Caso& k : casos) {
    EstadoFachada& e = Fachada();
    e.rigidas_tg = k.rigidas;
    e.cima_tg = k.cima;
    defineLista(k.lista);
    e.edit_qtd_inter = std::to_wstring(k.lista.size());
    kved::clearTranscript();
    lisp(L"(desenha_fachada '(0.0 0.0 0.0) '(\"6000\") '() nil 0 1 1 0 0)");
    const auto c = chamadas();
    EXPECT_EQ(deTipo(c, L"agrega_correntes_rigidas").size(), k.rigidas_n) << k.rigidas << k.cima;
    EXPECT_EQ(deTipo(c, L"agrega_correntes_flexiveis").size(), k.flexiveis) << k.rigidas << k.cima;
    EXPECT_EQ(deTipo(c, L"agrega_tirantes").size(), k.tirantes) << k.rigidas << k.cima;
  }
  // Flexible rods of intervals 2 to 4 sit right, left and right of the rod line at 2000.
  Fachada().rigidas_tg = L"0";
  Fachada().cima_tg = L"1";
  defineLista({1500, 1500, 1500, 1250});
  Fachada().edit_qtd_inter = L"4";
  kved::recordSentCommands(false);
  kved::recordSentCommands(true);
  lisp(L"(desenha_fachada '(0.0 0.0 0.0) '(\"6000\") '() nil 0 1 1 0 0)");
  const auto linhas = enviados(L"\"_.LINE\"");
  EXPECT_TRUE(tem(linhas, L"\"_.LINE\" 2025,4500,0 2025,2900,0 \"\""));
  EXPECT_TRUE(tem(linhas, L"\"_.LINE\" 1975,3000,0 1975,1400,0 \"\""));
  EXPECT_TRUE(tem(linhas, L"\"_.LINE\" 2025,1500,0 2025,150,0 \"\""));
}

TEST_F(FachadaDrawingTest, PanelsSpanTheStepFromTheFloor) {
  struct Caso {
    const wchar_t* passo;
    std::vector<std::wstring> diagonais;  // the first module's, from A to C
    std::vector<std::wstring> alturas;
  };
  const Caso casos[] = {
      {L"2",
       {L"\"_.LINE\" 0,0,0 6000,2950,0 \"\"", L"\"_.LINE\" 0,2950,0 6000,5950,0 \"\""},
       {L"2750", L"3000"}},
      {L"3",
       {L"\"_.LINE\" 0,0,0 6000,4450,0 \"\"", L"\"_.LINE\" 0,4450,0 6000,5950,0 \"\""},
       {L"4250", L"1500"}},
      {L"1",
       {L"\"_.LINE\" 0,0,0 6000,1450,0 \"\"", L"\"_.LINE\" 0,1450,0 6000,2950,0 \"\"",
        L"\"_.LINE\" 0,2950,0 6000,4450,0 \"\"", L"\"_.LINE\" 0,4450,0 6000,5950,0 \"\""},
       {L"1250", L"1500", L"1500", L"1500"}},
  };
  for (const Caso& k : casos) {
    Fachada().edit_passo = k.passo;
    kved::clearTranscript();
    kved::recordSentCommands(false);
    kved::recordSentCommands(true);
    lisp(L"(desenha_fachada '(0.0 0.0 0.0) '(\"6000\" \"6000\") '() nil 0 1 1 0 0)");
    const auto linhas = enviados(L"\"_.LINE\"");
    for (const std::wstring& d : k.diagonais) EXPECT_TRUE(tem(linhas, d)) << k.passo << d;
    std::vector<std::wstring> alturas;
    for (const std::wstring& l : deTipo(chamadas(), L"agrega_ctv"))
      if (l.rfind(L"agrega_ctv \"6000\"", 0) == 0) alturas.push_back(l.substr(18));
    // two modules braced, two diagonals a panel
    ASSERT_EQ(alturas.size(), 4 * k.alturas.size()) << k.passo;
    for (std::size_t i = 0; i < k.alturas.size(); ++i)
      EXPECT_EQ(alturas[2 * i], L"\"" + k.alturas[i] + L"\"") << k.passo;
  }
}

TEST_F(FachadaDrawingTest, PickedModulesAreBracedAndTheirHighlightsErased) {
  Fachada().manual_tg = L"1";
  const std::wstring chamada =
      L"(desenha_fachada '(0.0 0.0 0.0) '(\"6000\" \"6000\" \"6000\") '() nil 0 1 1 0 0)";
  // Module 3 picked, module 2 picked twice, a point left of the first column: only 3.
  script({L"15000,3000", L"9000,3000", L"8000,1000", L"-10,100", L""});
  lisp(chamada);
  const auto linhas = enviados(L"\"_.LINE\"");
  EXPECT_TRUE(tem(linhas, L"\"_.LINE\" 12000,0,0 18000,2950,0 \"\""));
  EXPECT_FALSE(tem(linhas, L"\"_.LINE\" 6000,0,0 12000,2950,0 \"\""));
  EXPECT_EQ(deTipo(chamadas(), L"agrega_ctv").size(), 4u);
  EXPECT_TRUE(disse(L"primeiro pick -> Adiciona / segundo pick -> Remove"));
  EXPECT_TRUE(modelSpace(AcDbSolid::desc()).empty());
  EXPECT_TRUE(tem(enviados(L"\"_.ZOOM\""), L"\"_.ZOOM\" \"_W\" -2000,-2000,0 20000,7950,0"));

  // Esc braces nothing and leaves no highlight.
  kved::clearTranscript();
  script({L"15000,3000", L"{esc}"});
  lisp(chamada);
  EXPECT_TRUE(deTipo(chamadas(), L"agrega_ctv").empty());
  EXPECT_TRUE(modelSpace(AcDbSolid::desc()).empty());
}

// The 51st module picked gets no highlight and is not braced.
TEST_F(FachadaDrawingTest, NoMoreThanFiftyModulesArePicked) {
  Fachada().manual_tg = L"1";
  std::wstring larguras;
  std::vector<std::wstring> picks;
  for (int i = 0; i < 52; ++i) {
    larguras += L"\"1000\" ";
    picks.push_back(std::to_wstring(i * 1000 + 500) + L",100");
  }
  picks.push_back(L"");
  script(picks);
  lisp(L"(desenha_fachada '(0.0 0.0 0.0) '(" + larguras + L") '() nil 0 1 1 0 0)");
  EXPECT_EQ(deTipo(chamadas(), L"agrega_ctv").size(), 50u * 4);
  const auto linhas = enviados(L"\"_.LINE\"");
  EXPECT_TRUE(tem(linhas, L"\"_.LINE\" 49000,0,0 50000,2950,0 \"\""));
  EXPECT_FALSE(tem(linhas, L"\"_.LINE\" 50000,0,0 51000,2950,0 \"\""));
  EXPECT_TRUE(disse(L"No more than 50 modules can be braced.")) << kved::transcript();
}

TEST_F(FachadaDrawingTest, EveryIntervalIsDimensionedWhenAsked) {
  Fachada().cotar_inter_tg = L"1";
  lisp(L"(desenha_fachada '(0.0 0.0 0.0) '(\"6000\") '() nil 0 1 1 0 0)");
  const std::vector<std::wstring> esperadas = {
      L"\"_.DIM\" \"VER\" 0,0,0 0,200,0 -1500,0,0 \"\" \"E\"",
      L"\"_.DIM\" \"VER\" 0,200,0 0,1450,0 -1500,200,0 \"\" \"E\"",
      L"\"_.DIM\" \"VER\" 0,1450,0 0,2950,0 -1500,1450,0 \"\" \"E\"",
      L"\"_.DIM\" \"VER\" 0,2950,0 0,4450,0 -1500,2950,0 \"\" \"E\"",
      L"\"_.DIM\" \"VER\" 0,4450,0 0,5950,0 -1500,4450,0 \"\" \"E\"",
      L"\"_.DIM\" \"VER\" 0,5950,0 0,6000,0 -1500,5950,0 \"\" \"E\"",
      L"\"_.DIM\" \"VER\" 0,0,0 0,6000,0 -2500,0,0 \"\" \"E\""};
  auto ver = enviados(L"\"_.DIM\" \"VER\" 0,");
  EXPECT_EQ(ver, esperadas);
  EXPECT_EQ(enviados(L"\"._DIMSTYLE\"").front(), L"\"._DIMSTYLE\" \"RESTORE\" \"1-100\"");
}

// A point that is no point, widths that are no texts, more widths than a list holds, a missing
// roof value: refused with nothing drawn and nothing collected.
TEST_F(FachadaDrawingTest, BadArgumentsDrawNothing) {
  std::wstring cem;
  for (int i = 0; i < 100; ++i) cem += L"\"1000\" ";
  const std::wstring chamadas_[] = {
      L"(desenha_fachada 1.5 '(\"6000\") '(\"5000\") nil 0 1 1 0 0)",
      L"(desenha_fachada '(0.0 0.0 0.0) '(6000 6000) '(\"5000\") nil 0 1 1 0 0)",
      L"(desenha_fachada '(0.0 0.0 0.0) '(" + cem + L") '(\"5000\") nil 0 1 1 0 0)",
      L"(desenha_fachada '(0.0 0.0 0.0) '(\"6000\") '(\"5000\") nil 0 1 3 0 0 0)",
      L"(desenha_fachada '(0.0 0.0 0.0) '(\"6000\") '(\"5000\") nil 0 1.0 1 0 0)",
      L"(desenha_fachada)",
  };
  for (const std::wstring& c : chamadas_) {
    EXPECT_EQ(lisp(c), L"nil") << c;
    EXPECT_TRUE(kved::sentCommands().empty()) << c;
    EXPECT_TRUE(chamadas().empty()) << c;
    EXPECT_TRUE(modelSpace().empty()) << c;
  }
  // The handler itself answers RTERROR: a real for the point.
  resbuf* args = acutBuildList(RTREAL, 1.5, 0);
  EXPECT_EQ(DesenhaFachada(args), RTERROR);
  acutRelRb(args);
  // 99 widths are drawn (one purlin interval, to keep it short).
  defineLista({5750});
  Fachada().edit_qtd_inter = L"1";
  std::wstring noventaNove;
  for (int i = 0; i < 99; ++i) noventaNove += L"\"100\" ";
  lisp(L"(desenha_fachada '(0.0 0.0 0.0) '(" + noventaNove + L") '(\"5000\") nil 0 1 1 0 0)");
  EXPECT_EQ(Fachada().pontoInsercao[0], 9900 + 10000);
}

}  // namespace

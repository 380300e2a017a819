// The module frame: its function table, the reinitialised state, and the settings and
// dialog-state files read, written and refused.
#include "FachadaFixture.h"
#include "lisp/ArxLoad.h"

namespace {

using namespace fchtest;

class FachadaFrameTest : public FachadaTest {};

const char kSwapCompleto[] =
    "Fachada SWAP\r\n6000\r\n3\r\n1\r\n0\r\n3\r\n1\r\n50\r\n200\r\n1500\r\n4\r\n"
    "1500\r\n1500\r\n1500\r\n1250\r\n1\r\n1\r\n800\r\n";

TEST_F(FachadaFrameTest, ACodeOutsideTheTableIsReported) {
  EXPECT_EQ(kvlisp::invokeFunctionCode(kModulo.c_str(), 6), RTERROR);
  EXPECT_TRUE(disse(L"Received nonexistent function code.")) << kved::transcript();
}

// Reinitialisation gives the documented values whatever the state held, reads the settings,
// and keeps the last column measured.
TEST_F(FachadaFrameTest, ReinitialisationGivesTheStartingValues) {
  EstadoFachada& e = Fachada();
  e.edit_pedir = L"7000";
  e.edit_aft1 = L"10";
  e.inter[0] = 1500;
  e.vao = 99;
  e.tercasConfirmadas = e.swapLido = e.importado = 1;
  e.fatorUnidade = 10;
  e.modoImportacao = 0;
  e.linhasCorrentes = 3;
  e.alturaPilar = 7000;
  escreve(cfg(), "Fachada CONFIG\r\n75\r\n150\r\n1\r\n");
  EXPECT_EQ(lisp(L"(reinit_var_arx_fachada \"" + pasta() + L"\")"), L"nil");
  EXPECT_EQ(e.pastaDialogos, pasta() + L"fachada\\");
  EXPECT_EQ(e.arquivoSwap, pasta() + L"vistas.swp");
  EXPECT_EQ(e.linhasCorrentes, 2);
  EXPECT_EQ(e.edit_pedir, L"");
  EXPECT_EQ(e.rigidas_tg, L"0");
  EXPECT_EQ(e.cima_tg, L"1");
  EXPECT_EQ(e.edit_passo, L"2");
  EXPECT_EQ(e.manual_tg, L"0");
  EXPECT_EQ(e.bom_sim, L"0");
  EXPECT_EQ(e.plat_sim, L"0");
  EXPECT_EQ(e.edit_plat, L"");
  EXPECT_EQ(e.edit_aft1, L"");
  EXPECT_EQ(e.edit_aft2, L"");
  EXPECT_EQ(e.edit_inter + e.edit_qtd_inter + e.edit_pos + e.edit_valor, L"");
  EXPECT_TRUE(lista().empty());
  EXPECT_EQ(e.vao, 0);
  EXPECT_EQ(e.tercasConfirmadas + e.swapLido + e.importado, 0);
  EXPECT_EQ(e.fatorUnidade, 1);
  EXPECT_EQ(e.modoImportacao, 1);
  EXPECT_EQ(e.orientacaoShed, 1);
  EXPECT_EQ(e.lateral, 0);
  EXPECT_EQ(e.alturaPilar, 7000);
  EXPECT_EQ(e.edit_aft1_cfg, L"75");
  EXPECT_EQ(e.edit_aft2_cfg, L"150");
  EXPECT_EQ(e.cotar_inter_tg, L"1");
  // A base folder without its separator gets one.
  lisp(L"(reinit_var_arx_fachada \"" + base.wstring() + L"\")");
  EXPECT_EQ(e.pastaDialogos, base.wstring() + L"\\fachada\\");
}

// Without a text argument the two path functions do nothing and answer nil.
TEST_F(FachadaFrameTest, PathFunctionsWithoutATextDoNothing) {
  Fachada().edit_pedir = L"6000";
  escreve(swap(), kSwapCompleto);
  for (const wchar_t* chamada : {L"(reinit_var_arx_fachada)", L"(reinit_var_arx_fachada 12)",
                                 L"(arx_deleta)", L"(arx_deleta 3)"}) {
    SCOPED_TRACE(chamada);
    EXPECT_EQ(lisp(chamada), L"nil");
  }
  EXPECT_EQ(Fachada().edit_pedir, L"6000");
  EXPECT_TRUE(fs::exists(swap()));
  // A missing file is no error; an existing one goes.
  EXPECT_EQ(lisp(L"(arx_deleta \"" + pasta() + L"nada.swp\")"), L"nil");
  EXPECT_EQ(lisp(L"(arx_deleta \"" + swap().wstring() + L"\")"), L"nil");
  EXPECT_FALSE(fs::exists(swap()));
  EXPECT_EQ(kved::transcript(), L"");
}

// A settings file that is missing, or whose header differs only in letter case, gives the
// defaults; a valid one is read line by line, non-numbers as 0, and written back byte-exact.
TEST_F(FachadaFrameTest, SettingsFile) {
  const struct {
    const char* conteudo;  // null: no file
    const wchar_t *aft1, *aft2, *cotar;
  } casos[] = {
      {nullptr, L"50", L"200", L"0"},
      {"FACHADA CONFIG\r\n75\r\n150\r\n1\r\n", L"50", L"200", L"0"},
      {"Fachada CONFIG \r\n75\r\n150\r\n1\r\n", L"50", L"200", L"0"},
      {"Fachada CONFIG", L"50", L"200", L"0"},
      {"Fachada CONFIG\r\n75\r\n150\r\n1\r\n", L"75", L"150", L"1"},
      {"Fachada CONFIG\nx\n0150\n1 sim\nresto\n", L"0", L"150", L"1"},
      {"Fachada CONFIG\r\n", L"0", L"0", L"0"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.conteudo ? c.conteudo : "(none)");
    fs::remove(cfg());
    if (c.conteudo) escreve(cfg(), c.conteudo);
    Fachada().edit_aft1_cfg = L"?";
    LerConfigFachada();
    EXPECT_EQ(Fachada().edit_aft1_cfg, c.aft1);
    EXPECT_EQ(Fachada().edit_aft2_cfg, c.aft2);
    EXPECT_EQ(Fachada().cotar_inter_tg, c.cotar);
  }
  const std::string dado = "Fachada CONFIG\r\n75\r\n150\r\n1\r\n";
  escreve(cfg(), dado);
  LerConfigFachada();
  fs::remove(cfg());
  GravarConfigFachada();
  EXPECT_EQ(bytes(cfg()), dado);
  // The shipped file holds the defaults.
  EXPECT_EQ(bytes(fs::path(KV_TEST_ROOT) / "Fachada" / "fachada" / "Fachada.cfg"),
            "Fachada CONFIG\r\n50\r\n200\r\n0\r\n");
}

// The state file read by arx_le_swap, which then recomputes the span, and written back
// byte-exact.
TEST_F(FachadaFrameTest, StateFileRoundTripsAndGivesTheSpan) {
  escreve(swap(), kSwapCompleto);
  EXPECT_EQ(lisp(L"(arx_le_swap)"), L"nil");
  const EstadoFachada& e = Fachada();
  EXPECT_EQ(e.edit_pedir, L"6000");
  EXPECT_EQ(e.linhasCorrentes, 3);
  EXPECT_EQ(e.rigidas_tg, L"1");
  EXPECT_EQ(e.cima_tg, L"0");
  EXPECT_EQ(e.edit_passo, L"3");
  EXPECT_EQ(e.manual_tg, L"1");
  EXPECT_EQ(e.edit_aft1, L"50");
  EXPECT_EQ(e.edit_aft2, L"200");
  EXPECT_EQ(e.edit_inter, L"1500");
  EXPECT_EQ(e.edit_qtd_inter, L"4");
  EXPECT_EQ(lista(), (std::vector<int>{1500, 1500, 1500, 1250}));
  EXPECT_EQ(e.bom_sim, L"1");
  EXPECT_EQ(e.plat_sim, L"1");
  EXPECT_EQ(e.edit_plat, L"800");
  EXPECT_EQ(e.swapLido, 1);
  EXPECT_EQ(e.tercasConfirmadas, 1);
  EXPECT_EQ(e.vao, 6000 + 800 - 50 - 200);
  fs::remove(swap());
  GravarSwap();
  EXPECT_EQ(bytes(swap()), kSwapCompleto);
}

// The file's count decides the list, whatever it held; an empty eave height reads back as 0.
TEST_F(FachadaFrameTest, StateFileRestoresExactlyItsSpacings) {
  // Written with an empty eave height, read back as 0.
  Fachada().edit_pedir = L"";
  GravarSwap();
  ASSERT_TRUE(LerSwap());
  EXPECT_EQ(Fachada().edit_pedir, L"0");
  defineLista({1000, 1000, 1000, 1000, 1000});
  escreve(swap(),
          "Fachada SWAP\r\n\r\n2\r\n0\r\n1\r\n2\r\n0\r\n50\r\n200\r\n1500\r\n3\r\n"
          "1500\r\n1500\r\n1400\r\n0\r\n0\r\n\r\n");
  ASSERT_TRUE(LerSwap());
  EXPECT_EQ(lista(), (std::vector<int>{1500, 1500, 1400}));
  EXPECT_EQ(Fachada().edit_plat, L"0");
}

// A missing file, a foreign header, and a count the list cannot hold (negative, or 100 and
// more) leave the state as it was.
TEST_F(FachadaFrameTest, ForeignStateFilesChangeNothing) {
  const char* const casos[] = {
      nullptr,
      "fachada swap\r\n6000\r\n",
      "Fachada SWAP 2\r\n6000\r\n",
      "Fachada SWAP\r\n6000\r\n2\r\n0\r\n1\r\n2\r\n0\r\n50\r\n200\r\n1500\r\n100\r\n1\r\n",
      "Fachada SWAP\r\n6000\r\n2\r\n0\r\n1\r\n2\r\n0\r\n50\r\n200\r\n1500\r\n-1\r\n1\r\n",
  };
  for (const char* c : casos) {
    SCOPED_TRACE(c ? c : "(none)");
    reinit();
    Fachada().edit_pedir = L"4500";
    defineLista({4000});
    fs::remove(swap());
    if (c) escreve(swap(), c);
    EXPECT_FALSE(LerSwap());
    EXPECT_EQ(Fachada().edit_pedir, L"4500");
    EXPECT_EQ(lista(), std::vector<int>{4000});
    EXPECT_EQ(Fachada().swapLido + Fachada().tercasConfirmadas, 0);
  }
  // 99 spacings are the most the list takes.
  std::string n99 = "Fachada SWAP\r\n9900\r\n2\r\n0\r\n1\r\n2\r\n0\r\n0\r\n0\r\n100\r\n99\r\n";
  for (int i = 0; i < 99; ++i) n99 += "100\r\n";
  escreve(swap(), n99 + "0\r\n0\r\n\r\n");
  ASSERT_TRUE(LerSwap());
  EXPECT_EQ(lista().size(), 99u);
  EXPECT_EQ(Fachada().inter[99], 0);
}

TEST_F(FachadaFrameTest, AMissingDialogFileIsReportedAndAnswersNil) {
  fs::remove(base / "fachada" / "Fachada.dcl");
  EXPECT_EQ(lisp(L"(fachada_dcl)"), L"nil");
  EXPECT_TRUE(disse(L"Nao consigo Carregar DCL !!")) << kved::transcript();
}

}  // namespace

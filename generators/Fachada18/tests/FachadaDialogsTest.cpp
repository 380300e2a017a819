// The purlin, facade and settings dialogs played as a person would: the spacing list made by
// spacing and by count and edited, the checks of both dialogs, Cancel, the settings file and
// the hand-over to the list module and to the import.
#include "FachadaFixture.h"

namespace {

using namespace fchtest;

class FachadaDialogsTest : public FachadaTest {
 protected:
  // An eave height whose span, with the default distances, is the one asked.
  void vao(int s) {
    Fachada().edit_pedir = std::to_wstring(s + 250);
    Fachada().edit_aft1 = Fachada().edit_aft2 = L"";
  }
  // The purlin dialog with these actions, then Cancel unless they end it.
  void tercas(std::vector<std::wstring> acoes) {
    acoes.push_back(L"{dialog cancel}");
    script(acoes);
    DialogoTercas();
    kved::clearInput();
  }
  int fachada(std::vector<std::wstring> acoes) {
    acoes.push_back(L"{dialog cancel}");
    script(acoes);
    const std::wstring v = lisp(L"(fachada_dcl)");
    kved::clearInput();
    return v == L"nil" ? -1 : std::stoi(v);
  }
};

// 5750 in 99: 8 of 59, then 58.
std::vector<int> cem() {
  std::vector<int> v(99, 58);
  for (int i = 0; i < 8; ++i) v[i] = 59;
  return v;
}

// The list made by a spacing or a count: the spacings, and what the count and spacing tiles
// then show. Cancel keeps the list.
TEST_F(FachadaDialogsTest, SpacingsByStepAndByCount) {
  const struct {
    int vao;
    const wchar_t* acao;
    std::vector<int> lista;
    const wchar_t *inter, *qtd;
  } casos[] = {
      {5750, L"{dialog set edit_inter 1500}", {1438, 1438, 1437, 1437}, L"1438", L"4"},
      {6000, L"{dialog set edit_qtd_inter 4}", {1500, 1500, 1500, 1500}, L"1500", L"4"},
      {6000, L"{dialog set edit_inter 1500}", {1500, 1500, 1500, 1500}, L"1500", L"4"},
      {10, L"{dialog set edit_qtd_inter 3}", {4, 3, 3}, L"4", L"3"},
      {5750, L"{dialog set edit_qtd_inter 100}", {}, L"", L""},
      {5750, L"{dialog set edit_qtd_inter 99}", cem(), L"59", L"99"},
      {99, L"{dialog set edit_inter 1}", std::vector<int>(99, 1), L"1", L"99"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.acao);
    reinit();
    vao(c.vao);
    kved::clearTranscript();
    // OK, or Cancel after a check fails: the list stays either way.
    tercas({c.acao, L"{dialog press accept}"});
    EXPECT_EQ(lista(), c.lista);
    EXPECT_EQ(Fachada().edit_inter, c.inter);
    EXPECT_EQ(Fachada().edit_qtd_inter, c.qtd);
    EXPECT_TRUE(disse(L"vao_txt = \"Vao " + std::to_wstring(c.vao) + L" mm\""))
        << kved::transcript();
    EXPECT_EQ(disse(L"Overflow em Qtd de Modulos"), c.lista.empty());
    EXPECT_EQ(Fachada().tercasConfirmadas, c.lista.empty() ? 0 : 1);
  }
}

// A span or a value that is not positive empties the list and shows one empty row; the typed
// texts stay.
TEST_F(FachadaDialogsTest, NoListWithoutAPositiveSpanOrValue) {
  vao(0);
  defineLista({1000});
  tercas({L"{dialog set edit_inter 1500}"});
  EXPECT_TRUE(lista().empty());
  vao(5750);
  defineLista({1000});
  tercas({L"{dialog set edit_qtd_inter -3}", L"{dialog press accept}"});
  EXPECT_TRUE(lista().empty());
  // The spacing shown before stays, so the count is the check that fails.
  EXPECT_TRUE(disse(L"error = \"Corrigir Quantidade de Modulos\"")) << kved::transcript();
}

// One spacing changed: the last takes up the difference. A position outside the list, or a
// value that is not positive, changes nothing; the same spacing typed again does not rebuild.
TEST_F(FachadaDialogsTest, ChangingOneSpacing) {
  const struct {
    const wchar_t *pos, *valor;
    std::vector<int> lista;
  } casos[] = {
      {L"2", L"1400", {1500, 1400, 1500, 1350}}, {L"4", L"1000", {1500, 1500, 1500, 1250}},
      {L"0", L"1400", {1500, 1500, 1500, 1250}}, {L"5", L"1400", {1500, 1500, 1500, 1250}},
      {L"2", L"0", {1500, 1500, 1500, 1250}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::wstring(c.pos) + L" " + c.valor);
    vao(5750);
    defineLista({1500, 1500, 1500, 1250});
    kved::clearTranscript();
    tercas({L"{dialog set edit_pos " + std::wstring(c.pos) + L"}",
            L"{dialog set edit_valor " + std::wstring(c.valor) + L"}",
            L"{dialog press ret_inter_bt}", L"{dialog set edit_inter 1500}"});
    EXPECT_EQ(lista(), c.lista);
  }
  EXPECT_EQ(SomaInter(), 5750);
  // A row picked offers its position and value, and OK takes the edited list.
  vao(5750);
  defineLista({1500, 1500, 1500, 1250});
  kved::clearTranscript();
  script({L"{dialog pick inter_lst 3}", L"{dialog set edit_valor 1300}",
          L"{dialog press ret_inter_bt}", L"{dialog press accept}"});
  DialogoTercas();
  EXPECT_TRUE(disse(L"edit_pos = \"4\"; edit_valor = \"1250\"")) << kved::transcript();
  EXPECT_TRUE(disse(L"edit_pos = \"\"; edit_valor = \"\"")) << kved::transcript();
  EXPECT_EQ(lista(), (std::vector<int>{1500, 1500, 1500, 1250}));
  EXPECT_EQ(Fachada().tercasConfirmadas, 1);
}

TEST_F(FachadaDialogsTest, ListRows) {
  EXPECT_EQ(LinhaInter(1, 1500), L"1       1500");
  EXPECT_EQ(LinhaInter(9, 1437), L"9       1437");
  EXPECT_EQ(LinhaInter(10, 1200), L"10     1200");
  vao(5750);
  defineLista({1500, 1500, 1500, 1250});
  tercas({});
  EXPECT_TRUE(disse(L"list_box inter_lst \"Posição  Valor\" [4 entries]")) << kved::transcript();
}

// The purlin dialog's checks, the first that fails each time; Cancel puts back the distances,
// counts and confirmation, not the list.
TEST_F(FachadaDialogsTest, PurlinChecksAndCancel) {
  vao(5750);
  defineLista({1500, 1500, 1500, 1250});
  Fachada().edit_inter = L"1500";
  Fachada().edit_qtd_inter = L"4";
  kved::clearTranscript();
  tercas({L"{dialog set edit_aft1 0}", L"{dialog press accept}", L"{dialog set edit_aft1 50}",
          L"{dialog set edit_aft2 -1}", L"{dialog press accept}", L"{dialog set edit_aft2 200}",
          L"{dialog pick inter_lst 0}", L"{dialog set edit_valor 1000}",
          L"{dialog press ret_inter_bt}", L"{dialog set edit_aft1 40}", L"{dialog press accept}"});
  const std::wstring t = kved::transcript();
  const std::size_t a1 = t.find(L"error = \"Corrigir Afastamento 1\"");
  const std::size_t a2 = t.find(L"error = \"Corrigir Afastamento 2\"");
  const std::size_t soma = t.find(L"error = \"Erro no Somatorio de Modulos\"");
  EXPECT_NE(a1, std::wstring::npos) << t;
  EXPECT_NE(a2, std::wstring::npos) << t;
  EXPECT_NE(soma, std::wstring::npos) << t;
  EXPECT_TRUE(a1 < a2 && a2 < soma);
  EXPECT_TRUE(disse(L"vao_txt = \"Vao 5760 mm\"")) << t;
  EXPECT_EQ(Fachada().edit_aft1, L"");
  EXPECT_EQ(Fachada().edit_aft2, L"");
  EXPECT_EQ(Fachada().tercasConfirmadas, 0);
  EXPECT_EQ(lista(), (std::vector<int>{1000, 1500, 1500, 1750}));

  kved::clearTranscript();
  defineLista({});
  Fachada().edit_inter = Fachada().edit_qtd_inter = L"";
  tercas({L"{dialog press accept}", L"{dialog set edit_inter 0}", L"{dialog press accept}"});
  EXPECT_TRUE(disse(L"error = \"Corrigir Inter Tercas\"")) << kved::transcript();
  defineLista({5750});
  Fachada().edit_inter = L"5750";
  Fachada().edit_qtd_inter = L"0";
  kved::clearTranscript();
  tercas({L"{dialog press accept}"});
  EXPECT_EQ(Fachada().tercasConfirmadas, 1);
}

// The facade checks, each the first that fails; with the span of eave 6000 and distances 50
// and 200, a list of 5750 passes until the parapet is switched on.
TEST_F(FachadaDialogsTest, FacadeChecks) {
  EstadoFachada& e = Fachada();
  e.edit_aft1 = L"50";
  e.edit_aft2 = L"200";
  defineLista({1500, 1500, 1500, 1250});
  const struct {
    std::vector<std::wstring> acoes;
    int confirmadas;
    const wchar_t* erro;  // null: OK passes
  } casos[] = {
      {{L"{dialog set edit_pedir 0}"}, 1, L"Corrigir Pe Direito"},
      {{L"{dialog set edit_pedir 6000}", L"{dialog set edit_passo 4}"},
       1,
       L"Passo de Contraventamento fora dos Limites"},
      {{L"{dialog set edit_pedir 6000}", L"{dialog set edit_passo 0}"},
       1,
       L"Passo de Contraventamento fora dos Limites"},
      {{L"{dialog set edit_pedir 6000}"}, 0, L"Verificar Dados de Inter Tercas"},
      {{L"{dialog set edit_pedir 6100}"}, 1, L"Erro no Somatorio de Modulos - Inter Tercas"},
      {{L"{dialog set edit_pedir 6000}", L"{dialog set plat_sim 1}", L"{dialog set edit_plat 800}"},
       1,
       L"Erro no Somatorio de Modulos - Inter Tercas"},
      {{L"{dialog set edit_pedir 6000}", L"{dialog set plat_sim 1}", L"{dialog set edit_plat 0}"},
       1,
       L"Verificar Platibanda"},
      {{L"{dialog set edit_pedir 5200}", L"{dialog set plat_sim 1}", L"{dialog set edit_plat 800}"},
       1,
       nullptr},
      {{L"{dialog set edit_pedir 6000}"}, 1, nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.erro ? c.erro : L"ok");
    fs::remove(swap());
    e.edit_pedir = L"";
    e.plat_sim = L"0";
    e.edit_plat = L"";
    e.edit_passo = L"2";
    e.tercasConfirmadas = c.confirmadas;
    std::vector<std::wstring> acoes = c.acoes;
    acoes.push_back(L"{dialog press accept}");
    kved::clearTranscript();
    const int status = fachada(acoes);
    if (c.erro) {
      EXPECT_EQ(status, 0);
      EXPECT_TRUE(disse(L"error = \"" + std::wstring(c.erro) + L"\"")) << kved::transcript();
      EXPECT_FALSE(fs::exists(swap()));
    } else {
      EXPECT_EQ(status, 1) << kved::transcript();
      EXPECT_TRUE(fs::exists(swap()));
    }
  }
  // The parapet's height can be typed only while the parapet is on.
  fs::remove(swap());
  e.plat_sim = L"1";
  e.edit_plat = L"800";
  fachada({L"{dialog set plat_sim 0}", L"{dialog set edit_plat 900}"});
  EXPECT_EQ(e.edit_plat, L"800");
  e.plat_sim = L"0";
  fachada({L"{dialog set plat_sim 1}", L"{dialog set edit_plat 900}"});
  EXPECT_EQ(e.edit_plat, L"900");
}

// Cancel puts back the values the dialog copied; OK writes the state file, which the next run
// reads.
TEST_F(FachadaDialogsTest, FacadeCancelAndOk) {
  EstadoFachada& e = Fachada();
  e.edit_pedir = L"6000";
  fachada({L"{dialog set lc3_rd 1}", L"{dialog set rigidas_tg 1}", L"{dialog set cima_tg 0}",
           L"{dialog set edit_passo 3}", L"{dialog set manual_tg 1}", L"{dialog set bom_sim 1}",
           L"{dialog set plat_sim 1}", L"{dialog set edit_pedir 7000}",
           L"{dialog set edit_plat 500}"});
  EXPECT_EQ(e.linhasCorrentes, 2);
  EXPECT_EQ(e.rigidas_tg + e.cima_tg + e.edit_passo + e.manual_tg + e.bom_sim + e.plat_sim,
            L"012000");
  EXPECT_EQ(e.edit_pedir, L"6000");
  EXPECT_EQ(e.edit_plat, L"500");  // not copied
  EXPECT_FALSE(fs::exists(swap()));

  // Spacings by count through the purlin dialog, then OK.
  EXPECT_EQ(fachada({L"{dialog set lc1_rd 1}", L"{dialog press tercas_bt}",
                     L"{dialog set edit_qtd_inter 5}", L"{dialog press accept}",
                     L"{dialog press accept}"}),
            1);
  EXPECT_EQ(lista(), (std::vector<int>{1150, 1150, 1150, 1150, 1150}));
  EXPECT_EQ(bytes(swap()),
            "Fachada SWAP\r\n6000\r\n1\r\n0\r\n1\r\n2\r\n0\r\n50\r\n200\r\n1150\r\n5\r\n"
            "1150\r\n1150\r\n1150\r\n1150\r\n1150\r\n0\r\n0\r\n500\r\n");
  // The next run starts from the file.
  e.edit_pedir = L"1";
  defineLista({});
  fachada({});
  EXPECT_EQ(e.edit_pedir, L"6000");
  EXPECT_EQ(QtdInter(), 5);
}

// The import button hands over with 1010, keeping what was typed; the next run starts from
// that state, not from the file confirmed before.
TEST_F(FachadaDialogsTest, ImportButtonHandsOverWithEverythingTyped) {
  EstadoFachada& e = Fachada();
  e.edit_pedir = L"6000";
  e.edit_aft1 = L"50";
  e.edit_aft2 = L"200";
  defineLista({5750});
  e.tercasConfirmadas = 1;
  ASSERT_EQ(fachada({L"{dialog press accept}"}), 1);
  EXPECT_EQ(fachada({L"{dialog set edit_pedir 6500}", L"{dialog set lc3_rd 1}",
                     L"{dialog press import_bt}"}),
            1010);
  EXPECT_EQ(e.edit_pedir, L"6500");
  EXPECT_EQ(e.linhasCorrentes, 3);
  EXPECT_EQ(lisp(L"(fachada_dcl)"), L"0");
  EXPECT_EQ(e.edit_pedir, L"6500");
  EXPECT_TRUE(disse(L"edit_box edit_pedir \"Pé-direito (mm):\" = \"6500\"")) << kved::transcript();
  // Then the file again.
  EXPECT_EQ(lisp(L"(fachada_dcl)"), L"0");
  EXPECT_EQ(e.edit_pedir, L"6000");
}

// The settings dialog writes its file on OK only; its defaults reach the purlin dialog when
// the distances are empty.
TEST_F(FachadaDialogsTest, SettingsDialog) {
  const std::string antes = bytes(cfg());
  fachada({L"{dialog press config_bt}", L"{dialog set edit_aft1_cfg 75}",
           L"{dialog set cotar_inter_tg 1}", L"{dialog cancel}"});
  EXPECT_EQ(bytes(cfg()), antes);
  EXPECT_EQ(Fachada().edit_aft1_cfg, L"50");
  EXPECT_EQ(Fachada().cotar_inter_tg, L"0");
  fachada({L"{dialog press config_bt}", L"{dialog set edit_aft1_cfg 75}",
           L"{dialog set edit_aft2_cfg 150}", L"{dialog set cotar_inter_tg 1}", L"{dialog ok}"});
  EXPECT_EQ(bytes(cfg()), "Fachada CONFIG\r\n75\r\n150\r\n1\r\n");
  Fachada().edit_aft2 = L"300";
  tercas({});
  EXPECT_TRUE(disse(L"edit_box edit_aft1 \"Afastamento 1 - topo do pilar (mm):\" = \"75\""))
      << kved::transcript();
  EXPECT_TRUE(disse(L"edit_box edit_aft2 \"Afastamento 2 - piso (mm):\" = \"300\""))
      << kved::transcript();
  // A missing file is told and nothing opens.
  fs::remove(base / "fachada" / "cfg_face.dcl");
  kved::clearTranscript();
  fachada({L"{dialog press config_bt}"});
  EXPECT_TRUE(disse(L"Nao consigo Carregar DCL !!"));
}

// The list button opens the collection dialog of the list module, through AutoLISP.
class FachadaListaTest : public FachadaTest {
 protected:
  FachadaListaTest() : FachadaTest({L"KvObjects18", L"KV__MaterialList18"}) {}
};

TEST_F(FachadaListaTest, ListButtonOpensTheCollectionDialog) {
  ASSERT_TRUE(load(L"" KV_TEST_ROOT "/Support/ListaVistas18.arx"));
  lisp(L"(arx_reinit_var_bom \"" KV_TEST_ROOT "/Fachada/ListaVistas/\" 2)");
  kved::clearTranscript();
  script({L"{dialog press bom_bt}", L"{dialog cancel}", L"{dialog cancel}"});
  EXPECT_EQ(lisp(L"(fachada_dcl)"), L"0");
  EXPECT_TRUE(disse(L"Dialog LISTAVISTAS:")) << kved::transcript();
  EXPECT_TRUE(disse(L"Dialog LISTAVISTAS ends with status 0.")) << kved::transcript();
}

}  // namespace

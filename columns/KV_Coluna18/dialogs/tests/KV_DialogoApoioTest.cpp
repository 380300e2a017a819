// The connection dialog, played as a user would and driven tile by tile.
#include <algorithm>

#include "../../tests/ColunaTestSupport.h"
#include "KV_Coluna18/dialogs/KV_DialogoApoio.h"
#include "dcl/AdsDcl.h"
#include "dcl/DclModel.h"
#include "ed/CommandLine.h"
#include "gi/Slide.h"
#include "win/Paths.h"

namespace fs = std::filesystem;

namespace {

class DialogoApoioTest : public ColunaTest {
 protected:
  void SetUp() override {
    ColunaTest::SetUp();
    if (HasFatalFailure()) return;
    viga.tipo = 0;
    viga.altura = 300;
    viga.largura = 150;
    viga.tf = 9.5;
    viga.tw = 6.3;
    viga.comprimento = 6000;
  }
  // Plays "APOIOS" for viga on a flange face 200 wide.
  int joga(const std::vector<std::wstring>& acoes, int paridade = 0) {
    kved::clearTranscript();
    kved::clearInput();
    std::vector<std::wstring> a = acoes;
    a.push_back(L"{dialog cancel}");
    script(a);
    const int r = EditaApoio(viga, paridade, 200, 0.5);
    saida = kved::transcript();
    return r;
  }
  bool tem(const std::wstring& parte) const { return saida.find(parte) != std::wstring::npos; }

  // "APOIOS" open on ctx, without being run, for tests that look at its tiles.
  ads_hdlg abre(ContextoApoio& ctx, int paridade = 0) {
    PreparaContextoApoio(ctx, viga, paridade, 200, 0.5);
    const std::wstring dcl = (fs::path(kvwin::installRoot()) / "coluna" / "coluna.dcl").wstring();
    EXPECT_EQ(ads_load_dialog(dcl.c_str(), &id), RTNORM);
    ads_hdlg h = nullptr;
    EXPECT_EQ(ads_new_dialog(L"APOIOS", id, nullptr, &h), RTNORM);
    AbreDialogoApoio(h, ctx);
    return h;
  }
  static std::wstring slide(ads_hdlg h) {
    kvdcl::TileState st;
    if (!kvdcl::tileState(h, L"ponta_apoios_bt", st) || st.image.empty()) return L"";
    return st.image.back().slide;
  }
  static kvdcl::TileState estado(ads_hdlg h, const wchar_t* chave) {
    kvdcl::TileState st;
    EXPECT_TRUE(kvdcl::tileState(h, chave, st)) << kvcoluna_test::narrow(chave);
    return st;
  }
  void TearDown() override {
    if (id >= 0) ads_unload_dialog(id);
    ColunaTest::TearDown();
  }

  KV_Viga viga;
  std::wstring saida;
  int id = -1;
};

}  // namespace

TEST_F(DialogoApoioTest, KindsTheBeamAllowsAndTheirPictures) {
  // A rolled channel: cleats, single plate and welded only; forward from 6 wraps to 0.
  viga.tipo = 6;
  ContextoApoio ctx;
  ads_hdlg h = abre(ctx);
  std::vector<int> vistos = {ctx.atual->tipo};
  for (int i = 0; i < 3; ++i) {
    MudaTipo(ctx, 1);
    vistos.push_back(ctx.atual->tipo);
  }
  EXPECT_EQ(vistos, (std::vector<int>{0, 1, 6, 0}));
  MudaTipo(ctx, -1);
  EXPECT_EQ(ctx.atual->tipo, 6);
  // Played: "next_bt" from the welded connection shows the cleats' tiles.
  viga.apoio.DefineTipo(6);
  EXPECT_EQ(joga({L"{dialog press next_bt}"}), 0);
  const std::size_t proximo = saida.find(L"{dialog press next_bt}");
  ASSERT_NE(proximo, std::wstring::npos);
  EXPECT_NE(saida.find(L"cantoneiras_box enabled", proximo), std::wstring::npos);
  // Welded on a flange face, then on a web face.
  EXPECT_TRUE(slide(h).ends_with(L"\\viga\\vigalib(ap_sold2)")) << kvcoluna_test::narrow(slide(h));
  ctx.paridadeFace = 1;
  MostraSlide(ctx);
  EXPECT_TRUE(slide(h).ends_with(L"vigalib(ap_sold1)"));

  // Names by beam kind: the welded I has no number.
  struct Caso {
    int tipoViga, apoio, padrao;
    const wchar_t* nome;
  } casos[] = {{1, 0, 1, L"lig_cant2"}, {1, 0, 0, L"user_cant2"}, {0, 0, 1, L"lig_cant"},
               {0, 1, 1, L"ap_chapa"},  {7, 1, 1, L"ap_chapa8"},  {4, 5, 1, L"ap_mom5"},
               {0, 5, 1, L"ap_mom"}};
  for (const Caso& c : casos) {
    ctx.viga.tipo = c.tipoViga;
    ctx.atual = &ctx.apoios[c.apoio];
    ctx.Linha().padrao = c.padrao;
    EXPECT_EQ(NomeSlideApoio(ctx), c.nome);
  }
}

TEST_F(DialogoApoioTest, ChannelBeamOffersCleatsAndShowsItsPicture) {
  viga.tipo = 1;
  viga.apoio.DefineTipo(0);
  viga.apoio.linhas[0].padrao = 1;
  ContextoApoio ctx;
  ads_hdlg h = abre(ctx);
  EXPECT_TRUE(slide(h).ends_with(L"vigalib(lig_cant2)"));
  // The cleat tiles follow the choice of a standard or a user cleat.
  EXPECT_FALSE(estado(h, L"lst_cant_apoios").disabled);
  EXPECT_TRUE(estado(h, L"row_cant_usr").disabled);
  EXPECT_TRUE(estado(h, L"edit_t").disabled);
  EXPECT_EQ(estado(h, L"lst_cant_apoios").list.size(), 11u);
  EXPECT_EQ(estado(h, L"lst_cant_apoios").list[0], L"2\" x 3/16\"");
}

TEST_F(DialogoApoioTest, CentredPlateSpreadsItsBolts) {
  // One column of three bolts on a 300 deep beam: the plate is 330 high.
  vigas().furacaoCentrada = true;
  viga.apoio.DefineTipo(1);
  viga.apoio.linhas[0].lados = 1;
  viga.apoio.linhas[0].numParafusos = 3;
  viga.apoio.linhas[0].ab = 50;
  EXPECT_EQ(
      joga({L"{dialog set edit_ab 40}", L"{dialog set edit_af 100}", L"{dialog set edit_af 200}",
            L"{dialog set edit_ab 200}", L"{dialog set qtd_paraf_apoios 1}"}),
      0);
  const std::vector<std::wstring> esperados = {
      L"{dialog set edit_ab 40}\n  edit_ab = \"40\"; edit_af = \"125\"",
      // The spacing sets the first distance; a spacing or distance too large goes back.
      L"{dialog set edit_af 100}\n  edit_ab = \"65\"; edit_af = \"100\"",
      // A single bolt sits in the middle.
      L"{dialog set qtd_paraf_apoios 1}\n  qtd_paraf_apoios = \"1\"; edit_ab = \"165\"; edit_af = "
      L"\"\""};
  for (const auto& e : esperados) EXPECT_TRUE(tem(e)) << kvcoluna_test::narrow(e);
  EXPECT_FALSE(tem(L"edit_af = \"200\"") || tem(L"edit_ab = \"200\""));
  // Cancelled: the beam keeps its connection.
  EXPECT_EQ(viga.apoio.linhas[0].ab, 50.0);
  EXPECT_EQ(viga.apoio.linhas[0].numParafusos, 3);

  // A plate stored without bolt columns has no rows to spread: the values stay as typed.
  viga.apoio.linhas[0].lados = 0;
  joga({L"{dialog set edit_ab 40}", L"{dialog set edit_af 90}"});
  EXPECT_TRUE(tem(L"{dialog set edit_ab 40}\n  edit_ab = \"40\"\n"));
  EXPECT_TRUE(tem(L"{dialog set edit_af 90}\n  edit_af = \"90\"\n"));
  viga.apoio.linhas[0].lados = 1;

  // Without centring, the first hole is at its set distance.
  vigas().furacaoCentrada = false;
  vigas().distPrimeiroFuro = 50;
  joga({L"{dialog set edit_ab 40}"});
  EXPECT_TRUE(tem(L"{dialog set edit_ab 40}\n  edit_ab = \"65\""));
}

TEST_F(DialogoApoioTest, AcceptedBoltsRoundedWithAWarning) {
  viga.apoio.DefineTipo(0);
  EXPECT_EQ(joga({L"{dialog set qtd_paraf_apoios 5}", L"{dialog set edit_ab 40}",
                  L"{dialog press accept}"}),
            1);
  EXPECT_TRUE(tem(L"ATENÇÃO :\n\n\n\tO número de parafusos da extremidade 1 foi ajustado para 4;"));
  EXPECT_FALSE(tem(L"O valor de Ab da extremidade 1"));
  EXPECT_EQ(viga.apoio.linhas[0].numParafusos, 4);
  EXPECT_EQ(viga.apoio.linhas[0].ab, 40.0);
  // Ab under twice the diameter is only a warning.
  EXPECT_EQ(joga({L"{dialog set edit_ab 30}", L"{dialog press accept}"}), 1);
  EXPECT_TRUE(
      tem(L"\tO valor de Ab da extremidade 1 deveria ser maior ou igual ao dobro do "
          L"Diâmetro do parafuso;\n"));
  EXPECT_EQ(viga.apoio.linhas[0].ab, 30.0);
}

TEST_F(DialogoApoioTest, FieldsAndCheckRefuseEvenWithoutBoltColumns) {
  // Without columns of bolts the connection is still tested.
  viga.apoio.DefineTipo(0);
  viga.apoio.linhas[0].lados = 0;
  EXPECT_EQ(joga({L"{dialog set diam_paraf_apoios 0}", L"{dialog press accept}"}), 0);
  EXPECT_TRUE(tem(L"error = \"O valor de \"Diâmetro dos parafusos\" deve ser maior que 0.\""));
  // A user cleat needs its legs and thickness.
  EXPECT_EQ(joga({L"{dialog press user_tg}", L"{dialog set a_user 50}", L"{dialog set b_user 50}",
                  L"{dialog set t_user 0}", L"{dialog press accept}"}),
            0);
  EXPECT_TRUE(tem(L"error = \"O valor de \"t\" deve ser maior que 0.\""));
  // The face check: a bolt too thick for the cleat.
  EXPECT_EQ(joga({L"{dialog set diam_paraf_apoios 40}", L"{dialog press accept}"}), 0);
  EXPECT_TRUE(tem(L"error = \"O valor do Diâmetro deve ser menor que"));
  EXPECT_EQ(viga.apoio.linhas[0].diametro, 19.0);
}

TEST_F(DialogoApoioTest, SlotsKeepTheirEditsAndOnlyAcceptChangesTheBeam) {
  viga.apoio.DefineTipo(0);
  EXPECT_EQ(joga({L"{dialog set diam_paraf_apoios 16}", L"{dialog press next_bt}",
                  L"{dialog set edit_t 12.5}", L"{dialog press prev_bt}", L"{dialog press next_bt}",
                  L"{dialog press accept}"}),
            1);
  const std::size_t volta = saida.find(L"{dialog press prev_bt}");
  ASSERT_NE(volta, std::wstring::npos);
  EXPECT_NE(saida.find(L"diam_paraf_apoios = \"16\"", volta), std::wstring::npos);
  EXPECT_EQ(viga.apoio.tipo, 1);
  EXPECT_EQ(viga.apoio.espessuraChapa, 12.5);
}

TEST_F(DialogoApoioTest, LongCleatListAndMissingDialog) {
  const fs::path dcl = fs::path(kvwin::installRoot()) / "coluna" / "coluna.dcl";
  const fs::path r = useOwnRoot();
  // Without the dialog file.
  viga.apoio.DefineTipo(0);
  EXPECT_EQ(joga({}), 0);
  EXPECT_TRUE(tem(L"Não Foi Possível Carregar DCL Zozaze."));

  fs::create_directories(r / "coluna");
  fs::copy_file(dcl, r / "coluna" / "coluna.dcl");
  std::string lista;
  for (int i = 0; i < 13; ++i) lista += "L" + std::to_string(i) + "\r\n";
  kvcoluna_test::escreveArquivo(r / "viga" / "canton.lst", lista);
  ContextoApoio ctx;
  ads_hdlg h = abre(ctx);
  const kvdcl::TileState st = estado(h, L"lst_cant_apoios");
  ASSERT_EQ(st.list.size(), 11u);
  EXPECT_EQ(st.list.back(), L"L10");
}

// Every picture the dialog can ask for is in the beam folder's library.
TEST_F(DialogoApoioTest, TheLibraryHoldsEveryPicture) {
  std::vector<std::wstring> nomes;
  ASSERT_EQ(kvgi::readSlideLibraryNames(
                (fs::path(kvwin::installRoot()) / "viga" / "vigalib.slb").wstring(), nomes),
            kvgi::kSlideOk);
  ContextoApoio ctx;
  for (int tipo = 0; tipo < 8; ++tipo) {
    ctx.viga.tipo = tipo;
    for (int k = 0; k < ContextoApoio::kNumTipos; ++k) {
      if (!ctx.viga.ApoioValido(k)) continue;
      ctx.atual = &ctx.apoios[k];
      for (int variante = 0; variante < 2; ++variante) {
        ctx.Linha().padrao = variante;
        ctx.paridadeFace = variante;
        const std::wstring n = NomeSlideApoio(ctx);
        EXPECT_NE(std::find(nomes.begin(), nomes.end(), n), nomes.end())
            << kvcoluna_test::narrow(n);
      }
    }
  }
  // The angle-cleat connection's own pictures.
  for (const wchar_t* n : {L"user_cant", L"folga"})
    EXPECT_NE(std::find(nomes.begin(), nomes.end(), n), nomes.end());
}

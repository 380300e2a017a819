// The column dialog, its pieces and its settings, played as a user would.
#include "../../tests/ColunaTestSupport.h"
#include "KV_Coluna18/dialogs/KV_DialogoConfig.h"
#include "KV_Coluna18/dialogs/KV_DialogoPilar.h"
#include "dcl/AdsDcl.h"
#include "ed/CommandLine.h"
#include "dcl/DclModel.h"
#include "gi/Slide.h"
#include "win/Environment.h"
#include "win/Paths.h"

namespace fs = std::filesystem;

namespace {

// The tests queue dialog actions as command-line input, let the column dialog or one of its
// sub-dialogs consume them, and then check two things: the transcript, where tile changes and
// error texts appear, and the pilar data handed in, which the dialog edits directly. Some tests
// skip the script and call the helpers that fill the tiles on an open dialog, then read the tile
// states. Tests that need a missing file or a written configuration first move the installation
// root to a folder of their own.
class DialogoPilarTest : public ColunaTest {
 protected:
  // Plays "pilar" on dados with the actions given and answers the transcript.
  std::wstring joga(DadosDialogoPilar& dados, const std::vector<std::wstring>& acoes,
                    int* status = nullptr) {
    // The dialog is filled before the transcript is cleared, so the text returned starts with the
    // effects of the actions and not with the opening values. The added cancel closes a dialog
    // that the actions leave open. When an action has already closed it, that line stays in the
    // queue until the clearInput of the next call.
    const std::wstring dcl = (fs::path(kvwin::installRoot()) / "coluna" / "coluna.dcl").wstring();
    int id = -1;
    EXPECT_EQ(ads_load_dialog(dcl.c_str(), &id), RTNORM);
    ads_hdlg hdlg = nullptr;
    EXPECT_EQ(ads_new_dialog(L"pilar", id, nullptr, &hdlg), RTNORM);
    AbreDialogoPilar(hdlg, dados);
    kved::clearTranscript();
    kved::clearInput();
    std::vector<std::wstring> linhas = acoes;
    linhas.push_back(L"{dialog cancel}");
    script(linhas);
    int s = 0;
    ads_start_dialog(hdlg, &s);
    ads_unload_dialog(id);
    if (status != nullptr) *status = s;
    return kved::transcript();
  }
  static bool tem(const std::wstring& texto, const std::wstring& parte) {
    return texto.find(parte) != std::wstring::npos;
  }
  // A welded I of one piece 9000 high, typed in full.
  static std::vector<std::wstring> secao() {
    // The height comes last, and tests append their floor actions after it, so a floor count typed
    // next is spread over 9000.
    return {L"{dialog set edit_d 300}", L"{dialog set edit_b 200}", L"{dialog set edit_tf 12.5}",
            L"{dialog set edit_tw 8}", L"{dialog set edit_h 9000}"};
  }
};

}  // namespace

// Each check in its turn, the first dimension of piece 1 before the name and quantity.
TEST_F(DialogoPilarTest, ChecksFailInOrder) {
  // The name is emptied by hand so that its check has something to refuse. The first accept runs
  // on a blank section, and each later one follows the correction of the previous error, which
  // leaves the floor count as the last complaint.
  DadosDialogoPilar d;
  d.pilar.facesComVigas = 1;
  d.pilar.nome[0] = 0;
  std::vector<std::wstring> a = {L"{dialog press accept}"};
  for (const auto& s : secao()) a.push_back(s);
  for (const wchar_t* s :
       {L"{dialog press accept}", L"{dialog set edit_nome P1}", L"{dialog press accept}",
        L"{dialog set edit_qtd 2}", L"{dialog press accept}"})
    a.push_back(s);
  const std::wstring out = joga(d, a);
  const std::vector<std::wstring> esperadas = {
      L"Erro no pilar 1: Alma (tw) deve ser um valor real positivo.",
      L"O campo \"Nome:\" deve ser preenchido.", L"Quantidade inválida.",
      L"O Número de pavimentos dever ser maior ou igual a 1"};
  // Each search starts where the previous message was found, so a message that appears too early
  // fails the test even though it is in the transcript.
  std::size_t pos = 0;
  for (const auto& m : esperadas) {
    const std::size_t p = out.find(m, pos);
    ASSERT_NE(p, std::wstring::npos) << kvcoluna_test::narrow(m);
    pos = p;
  }
}

// Three states of the floors are covered: two typed floors but no supports to detail, no floors at
// all, and stored levels that are not ascending.
TEST_F(DialogoPilarTest, LevelsAndFaces) {
  DadosDialogoPilar d;
  d.pilar.quantidade = 1;
  std::vector<std::wstring> a = secao();
  a.push_back(L"{dialog set edit_qtd_apdas 2}");
  a.push_back(L"{dialog press accept}");
  a.push_back(L"{dialog press v_apoiadas_bt}");
  const std::wstring out = joga(d, a);
  EXPECT_TRUE(tem(out, L"error = \"Não há apoios para detalhar.\""));
  EXPECT_EQ(d.pilar.pavimentos.Quantidade(), 2);

  DadosDialogoPilar vazio;
  const std::wstring semPav = joga(vazio, {L"{dialog press v_apoiadas_bt}"});
  EXPECT_TRUE(tem(semPav, L"Não existem pavimentos para definir."));

  // Levels out of order reach the check only when typed in place of the spaced ones.
  DadosDialogoPilar d2;
  // Spreading three floors over 9000 gives 3000, 6000 and 9000. Index 2 is then lowered to 5000,
  // below the 6000 of index 1. Indexes count from 0 and messages from 1, so the error speaks of
  // floors 2 and 3. The height is stored here with the levels, so the script types the section
  // without edit_h.
  d2.pilar.quantidade = 1;
  d2.pilar.facesComVigas = 1;
  d2.pilar.comprimento = 9000;
  d2.pilar.GravaTrecho(0);
  d2.pilar.pavimentos.Redistribui(3, 9000);
  d2.pilar.pavimentos.DefineNivel(2, 5000);
  const std::wstring inc =
      joga(d2, {L"{dialog set edit_d 300}", L"{dialog set edit_b 200}",
                L"{dialog set edit_tf 12.5}", L"{dialog set edit_tw 8}", L"{dialog press accept}"});
  EXPECT_TRUE(tem(inc,
                  L"Níveis inconsistentes, o nivel do pavimento 2 deve ser menor o do "
                  L"pavimento 3."));
}

// Replacing, inserting and deleting floors must keep the levels ascending. A refused edit leaves
// the list as it was, so the final levels show which edits were taken.
TEST_F(DialogoPilarTest, FloorsListedAndEdited) {
  DadosDialogoPilar d;
  // The floors start at 3000, 6000 and 9000. Floor 1 cannot become 7000 because floor 2 is at
  // 6000, and floor 2 cannot become 9500 because floor 3 is at 9000; 0 is refused with a message
  // of its own. The last floor has no neighbour above, so 9500 is accepted there although the
  // column is 9000 high.
  std::vector<std::wstring> a = secao();
  for (const wchar_t* s :
       {L"{dialog set edit_qtd_apdas 3}", L"{dialog pick lst_nivel 0}",
        L"{dialog set pvmt_nivel 7000}", L"{dialog press subst_pl}", L"{dialog pick lst_nivel 1}",
        L"{dialog set pvmt_nivel 9500}", L"{dialog press subst_pl}", L"{dialog set pvmt_nivel 0}",
        L"{dialog press subst_pl}", L"{dialog pick lst_nivel 2}", L"{dialog set pvmt_nivel 9500}",
        L"{dialog press subst_pl}"})
    a.push_back(s);
  const std::wstring out = joga(d, a);
  EXPECT_TRUE(tem(out, L"O nível do pavimento 1 deve ser menor que o nível do pavimento 2"));
  EXPECT_TRUE(tem(out,
                  L"O nível do pavimento 2 deve ser maior que o nível do pavimento 1 e "
                  L"menor que o do pavimento 3"));
  EXPECT_TRUE(tem(out, L"O nível deve ser maior que 0."));
  // The dialog ended by cancel, yet the floors are in d: floor edits go straight into the data
  // passed in, and cancelling does not take them back.
  ASSERT_EQ(d.pilar.pavimentos.Quantidade(), 3);
  EXPECT_EQ(d.pilar.pavimentos.Nivel(0), 3000.0);
  EXPECT_EQ(d.pilar.pavimentos.Nivel(1), 6000.0);
  EXPECT_EQ(d.pilar.pavimentos.Nivel(2), 9500.0);

  // The refused insertions name the floor above the new one.
  DadosDialogoPilar e;
  e.pilar.comprimento = 9000;
  e.pilar.GravaTrecho(0);
  e.pilar.pavimentos.Redistribui(3, 9000);
  // With floor 2 (6000) picked, insertup places the new floor between 3000 and 6000, so 7000 is
  // refused and 4500 is taken, giving four floors. With floor 1 (3000) picked, insertdown places
  // it between 3000 and 4500, so 5000 is refused. Deleting floor 1 then leaves 4500, 6000 and
  // 9000.
  const std::wstring ins = joga(
      e,
      {L"{dialog pick lst_nivel 1}", L"{dialog set pvmt_nivel 7000}", L"{dialog press insertup_pl}",
       L"{dialog set pvmt_nivel 4500}", L"{dialog press insertup_pl}", L"{dialog pick lst_nivel 0}",
       L"{dialog set pvmt_nivel 5000}", L"{dialog press insertdown_pl}", L"{dialog press del_pl}"});
  EXPECT_TRUE(tem(ins,
                  L"O nível do pavimento 2 deve ser maior q o nível do pavimento 1 e menor "
                  L"que o do pavimento 3"));
  EXPECT_TRUE(tem(ins, L"edit_qtd_apdas = \"4\""));
  EXPECT_TRUE(tem(ins,
                  L"O nível do pavimento 2 deve ser maior q o nível do pavimento 1 e menor "
                  L"que o do pavimento 3"));
  ASSERT_EQ(e.pilar.pavimentos.Quantidade(), 3);
  EXPECT_EQ(e.pilar.pavimentos.Nivel(0), 4500.0);
  EXPECT_EQ(e.pilar.pavimentos.Nivel(1), 6000.0);
}

TEST_F(DialogoPilarTest, KindsHeadersAndCatalogue) {
  DadosDialogoPilar d;
  // Going back from kind 0 wraps to kind 7, and a second press reaches kind 6. The same line
  // number is picked under two kinds to show that the catalogue behind the list changes with the
  // kind.
  const std::wstring out =
      joga(d, {L"{dialog pick lst_padrao 1}", L"{dialog press bt_prev}",
               L"{dialog pick lst_padrao 1}", L"{dialog press bt_prev}", L"{dialog press rot_h}"});
  EXPECT_TRUE(
      tem(out, L"edit_d = \"200\"; edit_b = \"100\"; edit_tf = \"6.30\"; edit_tw = \"4.75\""));
  // Kind 7 (European series): the six section fields emptied and disabled, the ipe line fills.
  EXPECT_TRUE(tem(out, L"list_text = \"Tipo    d          Kg/m\"; edit_d = \"\"; edit_d disabled"));
  EXPECT_TRUE(
      tem(out, L"edit_d = \"100\"; edit_b = \"55\"; edit_tf = \"5.70\"; edit_tw = \"4.10\""));
  // The weight per metre has no tile value checked here; it reaches the data from the catalogue
  // line, and the later change to kind 6 leaves it in place.
  EXPECT_DOUBLE_EQ(d.pilar.kgMetro, 8.1);
  EXPECT_EQ(d.pilar.tipo, 6);
  EXPECT_EQ(d.pilar.rotacao, 1);
  // A series of the welded I: the line of the same number in the series' data file.
  DadosDialogoPilar s;
  const std::wstring serie =
      joga(s, {L"{dialog pick tipo_do_perfil 2}", L"{dialog pick lst_padrao 0}"});
  EXPECT_EQ(s.pilar.subTipo, 2);
  EXPECT_TRUE(
      tem(serie, L"edit_d = \"300\"; edit_b = \"200\"; edit_tf = \"9.50\"; edit_tw = \"8\""));

  // Bit i of desabilitados stands for the tile chavesCampos[i]. For example 9 is 1 + 8, so fields
  // 0 and 3 are disabled, while 63 disables fields 0 to 5 and leaves field 6 enabled. A change in
  // the order of chavesCampos means these masks must be worked out again.
  struct Caso {
    int tipo, subTipo;
    const wchar_t* cabecalho;
    int desabilitados;
  };
  const Caso casos[] = {{0, 0, L"d        b           tf           tw", 9},
                        {0, 1, L"Tipo    d          Kg/m", 63},
                        {2, 0, L"d        b           tw           g", 13},
                        {3, 0, L"d        b           tw           e", 12},
                        {5, 0, L"d        b           tw           g", 4},
                        {6, 0, L"d        b           tw          Kg/m", 63},
                        {7, 1, L"Bitolas", 63}};
  const std::wstring dcl = (fs::path(kvwin::installRoot()) / "coluna" / "coluna.dcl").wstring();
  int id = -1;
  ads_load_dialog(dcl.c_str(), &id);
  for (const Caso& c : casos) {
    // A new dialog for each case keeps the enabled state left by one kind from hiding a tile that
    // the next kind fails to set.
    ads_hdlg h = nullptr;
    ads_new_dialog(L"pilar", id, nullptr, &h);
    DadosDialogoPilar k;
    k.pilar.tipo = c.tipo;
    k.pilar.subTipo = c.subTipo;
    AtualizaTipo(h, k);
    kvdcl::TileState st;
    ASSERT_TRUE(kvdcl::tileState(h, L"list_text", st));
    EXPECT_EQ(st.value, c.cabecalho) << c.tipo;
    for (int i = 0; i < 7; ++i) {
      ASSERT_TRUE(kvdcl::tileState(h, DadosDialogoPilar::chavesCampos[i], st));
      EXPECT_EQ(st.disabled, (c.desabilitados & (1 << i)) != 0) << c.tipo << " " << i;
    }
  }
  ads_unload_dialog(id);
}

TEST_F(DialogoPilarTest, FloorLinesAndSlides) {
  DadosDialogoPilar d;
  d.pilar.comprimento = 9000;
  d.pilar.GravaTrecho(0);
  const std::wstring dcl = (fs::path(kvwin::installRoot()) / "coluna" / "coluna.dcl").wstring();
  int id = -1;
  ads_load_dialog(dcl.c_str(), &id);
  ads_hdlg h = nullptr;
  ads_new_dialog(L"pilar", id, nullptr, &h);
  d.pilar.pavimentos.Redistribui(3, 9000);
  // A level of 0 counts as not defined and is listed as a question mark. It has to be set after
  // Redistribui, which gives all three floors a level.
  d.pilar.pavimentos.DefineNivel(2, 0.0);
  AbreDialogoPilar(h, d);
  kvdcl::TileState st;
  ASSERT_TRUE(kvdcl::tileState(h, L"lst_nivel", st));
  EXPECT_EQ(st.list, (std::vector<std::wstring>{L"1\t\t3000.00", L"2\t\t6000.00", L"3\t\t?"}));
  ASSERT_TRUE(kvdcl::tileState(h, L"secaoPilar_bt", st));
  // The size is asserted before indexing. The section picture must come before the compass, since
  // the test relies on their order in the image.
  ASSERT_EQ(st.image.size(), 3u);
  EXPECT_TRUE(st.image[1].slide.ends_with(L"kv_colunalib(secao_is_1)"));
  EXPECT_TRUE(st.image[2].slide.ends_with(L"kv_colunalib(bussola)"));
  ads_unload_dialog(id);
}

// The piece dialog works on a copy that replaces the column's pieces on ok. The outer dialog is
// cancelled in both runs, so the pieces kept in the second run come from the inner ok alone.
TEST_F(DialogoPilarTest, PiecesOnACopy) {
  DadosDialogoPilar d;
  d.pilar.comprimento = 3000;
  d.pilar.GravaTrecho(0);
  d.pilar.pavimentos.Redistribui(1, 3000);
  // One piece: removing does nothing; cancelling keeps the pieces.
  joga(d, {L"{dialog press defpil_bt}", L"{dialog press delbt}", L"{dialog press addupbt}",
           L"{dialog cancel}"});
  EXPECT_EQ(d.pilar.numTrechos, 1);
  const std::wstring out = joga(d, {L"{dialog press defpil_bt}", L"{dialog press delbt}",
                                    L"{dialog press addupbt}", L"{dialog ok}"});
  EXPECT_TRUE(tem(out, L"pil_list = \"1\""));
  EXPECT_EQ(d.pilar.numTrechos, 2);
  // The floors are spread again over the new height.
  EXPECT_EQ(d.pilar.pavimentos.Nivel(0), 6000.0);
}

TEST_F(DialogoPilarTest, PieceDialogWithoutFile) {
  DadosDialogoPilar d;
  // One piece is added above and one below, so the single starting piece becomes three. The dialog
  // is called directly, without joga, so the script has to close it itself.
  script({L"{dialog press addupbt}", L"{dialog press adddnbt}", L"{dialog ok}"});
  ASSERT_EQ(DialogoTrechos(d), RTNORM);
  EXPECT_EQ(d.pilar.numTrechos, 3);
  // The new root has no coluna.dcl, so the load fails. The error return must leave the three
  // pieces untouched.
  useOwnRoot();
  kved::clearTranscript();
  EXPECT_EQ(DialogoTrechos(d), RTERROR);
  EXPECT_TRUE(tem(kved::transcript(), L"Não Foi Possível Carregar DCL Pilar."));
  EXPECT_EQ(d.pilar.numTrechos, 3);
}

TEST_F(DialogoPilarTest, SettingsWrittenOnlyOnOk) {
  // The installed root has to be read before useOwnRoot, because installRoot answers the new
  // folder afterwards and the dialog file could no longer be copied from it.
  const fs::path instalada = kvwin::installRoot();
  const fs::path r = useOwnRoot();
  fs::create_directories(r / "coluna");
  fs::copy_file(instalada / "coluna" / "coluna.dcl", r / "coluna" / "coluna.dcl");
  addLayer(L"FAB-PILAR");
  addLayer(L"VIGAS");
  addLayer(L"FAB-VIGA");
  // The ok closes the colour dialog and the cancel closes the settings, so an accepted colour is
  // dropped with the rest and no file is created.
  script({L"{dialog press titleimg}", L"{dialog set color 5}", L"{dialog ok}", L"{dialog cancel}"});
  EXPECT_EQ(DialogoConfiguracao(), 0);
  EXPECT_FALSE(fs::exists(r / "coluna" / "coluna.cfg"));

  kved::clearTranscript();
  script({L"{dialog pick layervigas \"VIGAS\"}", L"{dialog press titleimg}",
          L"{dialog set color 5}", L"{dialog ok}", L"{dialog set afast1 12}",
          L"{dialog press filebt}", L"{dialog press 1}", L"{dialog ok}"});
  EXPECT_EQ(DialogoConfiguracao(), 1);
  ASSERT_TRUE(fs::exists(r / "coluna" / "coluna.cfg"));
  const std::wstring out = kved::transcript();
  EXPECT_TRUE(tem(out, L"Gerenciador de Arquivos"));
  // The values are read back through a separate object, which shows that they reached the file and
  // not just the dialog's memory.
  KV_PilarConfig lido;
  ASSERT_TRUE(lido.LePadrao());
  EXPECT_EQ(lido.corTitulo, 5);
  EXPECT_EQ(lido.primeiraCota, 12.0);
  EXPECT_STREQ(lido.layerViga, L"VIGAS");

  // Defaults restored by "stdbt" and written.
  script({L"{dialog press stdbt}", L"{dialog ok}"});
  EXPECT_EQ(DialogoConfiguracao(), 1);
  // lido still holds colour 5 and layer VIGAS from the previous read, so matching the defaults
  // proves that the file was written again.
  ASSERT_TRUE(lido.LePadrao());
  EXPECT_STREQ(lido.layerViga, KV_PilarConfig().layerViga);
  EXPECT_EQ(lido.corTitulo, KV_PilarConfig().corTitulo);

  fs::remove(r / "coluna" / "coluna.dcl");
  kved::clearTranscript();
  // A missing dialog file gives the same 0 as a cancel; the message in the transcript tells them
  // apart.
  EXPECT_EQ(DialogoConfiguracao(), 0);
  EXPECT_TRUE(tem(kved::transcript(), L"Não Foi Possível Carregar DCL Configuração."));
}

// The tiles are read into short buffers: a long name keeps its first 13 characters.
TEST_F(DialogoPilarTest, LongNameIsCutAndImportsReadTheTiles) {
  // The import button closes the dialog with a status of its own, which tells the caller what to
  // do next. The tiles must be stored before that, or the name and quantity typed just before the
  // press would be lost.
  DadosDialogoPilar d;
  int status = 0;
  joga(d,
       {L"{dialog set edit_nome ABCDEFGHIJKLMNOPQRS}", L"{dialog set edit_qtd 3}",
        L"{dialog press import_bt}"},
       &status);
  EXPECT_EQ(status, kPilarImportaEstrutura);
  EXPECT_STREQ(d.pilar.nome, L"ABCDEFGHIJKLM");
  EXPECT_EQ(d.pilar.quantidade, 3);
}

// Every catalogue the kinds name is there, and a series file has a line for each line shown:
// the last one shown still fills the section.
TEST_F(DialogoPilarTest, CataloguesOfEveryKindAndSeries) {
  const std::wstring dcl = (fs::path(kvwin::installRoot()) / "coluna" / "coluna.dcl").wstring();
  int id = -1;
  ASSERT_EQ(ads_load_dialog(dcl.c_str(), &id), RTNORM);
  // Number of series for each kind, indexed by tipo: subTipo runs from 0 to 3 for kind 0 and from
  // 0 to 1 for kind 7. A kind or series added to the dialog needs its count changed here to be
  // covered.
  const int series[8] = {4, 1, 1, 1, 1, 1, 1, 2};
  for (int tipo = 0; tipo < 8; ++tipo) {
    for (int sub = 0; sub < series[tipo]; ++sub) {
      KvStrList lista;
      ASSERT_GT(lista.Load(CaminhoListaPerfis(ListaDoTipo(tipo, sub)).c_str()), 0)
          << tipo << " " << sub;
      ads_hdlg h = nullptr;
      ASSERT_EQ(ads_new_dialog(L"pilar", id, nullptr, &h), RTNORM);
      KV_Pilar p;
      p.tipo = tipo;
      p.subTipo = sub;
      // The last line is the one that breaks first when a series' data file is shorter than the
      // list shown, because lines are matched by number.
      EXPECT_EQ(AplicaLinhaCatalogo(h, p, lista, lista.count() - 1), 1) << tipo << " " << sub;
      kvdcl::TileState st;
      ASSERT_TRUE(kvdcl::tileState(h, L"edit_d", st));
      // _wtof gives 0 for empty or non-numeric text, so this also fails when the tile was left
      // blank. The dialog is new in each pass, so a value from an earlier series cannot satisfy
      // it.
      EXPECT_GT(_wtof(st.value.c_str()), 0.0) << tipo << " " << sub;
    }
  }
  ads_unload_dialog(id);
}

// Every picture the column dialogs ask for is in the column folder's library.
TEST_F(DialogoPilarTest, TheLibraryHoldsEveryPicture) {
  std::vector<std::wstring> nomes;
  ASSERT_EQ(kvgi::readSlideLibraryNames(
                (fs::path(kvwin::installRoot()) / "coluna" / "kv_colunalib.slb").wstring(), nomes),
            kvgi::kSlideOk);
  // Four fixed pictures, then a section and a view for each of 8 kinds in 4 numbered variants, 64
  // more. Kind 0, whose code is "is", gives names such as secao_is_1 and vista_is_1.
  std::vector<std::wstring> esperados = {L"bussola", L"chegada0", L"chegada1", L"excent"};
  for (int tipo = 0; tipo < 8; ++tipo)
    for (int n = 1; n <= 4; ++n)
      for (const wchar_t* vista : {L"secao_", L"vista_"})
        esperados.push_back(vista + std::wstring(TipoSecao(tipo).codigo) + L"_" +
                            std::to_wstring(n));
  for (const auto& e : esperados)
    EXPECT_NE(std::find(nomes.begin(), nomes.end(), e), nomes.end()) << kvcoluna_test::narrow(e);
}

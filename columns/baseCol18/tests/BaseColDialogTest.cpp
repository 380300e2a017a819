// The base dialog, the plate dialog, the settings and the user file: the checks and the
// message left shown, the values proposed and restored, and the files written and read back.
#include <gtest/gtest.h>

#include "BaseColFixture.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "ed/AcEdCommandStack.h"

namespace {

using basecoltest::BaseColTest;
using basecoltest::kPlugin;

// The inherited SetUp gives each test its own copy of the installation root, loads the plug-in and
// resets dadosBase and baseColDrawers. Nothing is reset between two dialog() calls inside one
// test, so loops over independent cases assign VALORES() themselves.
class BaseColDialog : public BaseColTest {};

// An empty action list still closes the dialog, because dialog() appends a cancel. The second
// showing uses run() directly: with the DCL file gone an alert is expected instead of a dialog, so
// there is nothing to cancel.
TEST_F(BaseColDialog, TheFirstShowingIsAChannelForOneBaseAndAMissingFileIsTold) {
  std::wstring said = dialog({});
  EXPECT_TRUE(has(said, L"edit_box num_pec \"Número de bases de pilar:\" = \"1\""))
      << kvwin::toUtf8(said);
  EXPECT_TRUE(has(said, L"text msglistbox = \"  H           b            t\""));
  EXPECT_EQ(dadosBase.tipo_perfil, 1);
  // The file goes from the test's private root that SetUp filled, so the build's root and the
  // other tests keep theirs.
  std::filesystem::remove(root / "Basecol" / "baseCol.dcl");
  said = run(L"baseCol");
  EXPECT_TRUE(has(said, L"Alert: ERRO! Arquivo não encontrado\n\n> BASECOL.DCL"))
      << kvwin::toUtf8(said);
}

TEST_F(BaseColDialog, NumeroValidoTakesUnsignedDecimalsEndedByBlanks) {
  // The pairs mark the edges of the rule: an empty text passes, ".5" passes but "5." does not, a
  // blank may follow the number but not precede it, and a comma is no decimal separator.
  struct Case {
    const wchar_t* text;
    int valid;
  } cases[] = {{L"", 1},   {L"12", 1},  {L"12.5", 1}, {L".5", 1},    {L"12 ", 1},  {L"5.", 0},
               {L"-5", 0}, {L"1e3", 0}, {L" 5", 0},   {L"1.2.3", 0}, {L"12 3", 0}, {L"1,5", 0}};
  for (const Case& c : cases) {
    wchar_t field[12];
    // The field is filled with blanks up to index 10 and ended at index 11 before the text is
    // copied in with its own terminator. For "12" that leaves '1', '2', a terminator at index 2,
    // eight blanks and the last terminator, so a read beyond the text meets known characters.
    std::wmemset(field, L' ', 11);
    field[11] = L'\0';
    std::wmemcpy(field, c.text, std::wcslen(c.text) + 1);
    EXPECT_EQ(numeroValido(field, 10), c.valid) << kvwin::toUtf8(c.text);
  }
}

TEST_F(BaseColDialog, TheBaseChecksLeaveTheLastFailingMessageAndStoreNothing) {
  // Each case spoils tiles that were good before. Where two are wrong, the message expected is the
  // one of the later check: a bad base_af and a zero base_h leave the message for H, and a zero
  // num_pec and a zero dn leave the one for Diametro.
  struct Case {
    std::vector<std::wstring> tiles;
    const wchar_t* message;
  } cases[] = {
      {{L"{dialog set num_pernas 4.0}"},
       L"O valor de Dados do Chumbador -> Numero de hastes deve ser inteiro"},
      {{L"{dialog set num_pernas 0}"},
       L"Verifique o valor de Dados do Chumbador -> Numero de hastes"},
      {{L"{dialog set esp_pernas 17.9}"},
       L"Verifique o valor de Dados do Chumbador -> Inter hastes"},
      {{L"{dialog set base_af x}", L"{dialog set base_h 0}"},
       L"Verifique o valor de Base de pilar -> H"},
      {{L"{dialog set gerar_listamat 0}", L"{dialog set num_pec 0}", L"{dialog set dn 0}"},
       L"Verifique o valor de Dados do Chumbador -> Diametro"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kvwin::toUtf8(c.message));
    dadosBase = VALORES();
    // The good values come first and the case's tiles after them, so the later set wins. A spacing
    // of 18 is the smallest that passes for a 16 mm bolt with the default clearance of 2, which is
    // why 17.9 fails.
    std::vector<std::wstring> a = weldedI({L"{dialog set esp_pernas 18}"});
    a.insert(a.end(), c.tiles.begin(), c.tiles.end());
    a.push_back(L"{dialog ok}");
    const std::wstring said = dialog(a);
    // The text sought runs from the error into the next action, so it proves that the refused OK
    // left the dialog open and that this message was the last one. The cancel is the one dialog()
    // appends.
    EXPECT_TRUE(has(said, L"error = \"" + std::wstring(c.message) + L"\"\n  {dialog cancel}"))
        << kvwin::toUtf8(said);
    EXPECT_EQ(dadosBase.aceito, 0);
    // The height 300 was typed by weldedI, so 0 here shows that the tiles are not copied to
    // dadosBase before all the checks have passed.
    EXPECT_EQ(dadosBase.base_h, 0.0) << "nothing stored from a failed check";
  }
  // The spacing equal to the bolt and its clearance passes.
  const std::wstring said =
      run(L"baseCol",
          weldedI({L"{dialog set esp_pernas 18}", L"{dialog set num_pernas 7}", L"{dialog ok}"}));
  EXPECT_TRUE(has(said, L"Dialog base_pilar ends with status 1")) << kvwin::toUtf8(said);
  EXPECT_EQ(dadosBase.aceito, 1);
  // The hole is the bolt plus the clearance: 16 + 2 = 18.
  EXPECT_DOUBLE_EQ(dadosBase.diam_furo, 18.0);
  EXPECT_DOUBLE_EQ(dadosBase.base_h, 300.0);
  EXPECT_EQ(dadosBase.num_pernas, 7);
}

// The proposal is three times the bolt: 16 gives 48. In the second run base_af is filled before
// dn, and that order is what must keep the proposal away.
TEST_F(BaseColDialog, TheBoltDiameterProposesAfOnlyIntoAnEmptyTile) {
  std::wstring said = dialog({L"{dialog set dn 16}"});
  EXPECT_TRUE(has(said, L"base_af = \"48\"")) << kvwin::toUtf8(said);
  said = dialog({L"{dialog set base_af 30}", L"{dialog set dn 16}"});
  EXPECT_FALSE(has(said, L"base_af = \"48\"")) << kvwin::toUtf8(said);
}

// Each press of img3 moves to the next of seven kinds, counted from the channel, kind 1: six
// presses reach kind 7 and four reach kind 5. The counts hold only if the dialog opens on the
// channel again after the cancelled run before.
TEST_F(BaseColDialog, TheProfileListsFillTheSectionTiles) {
  // Kind 7 from "ptb.lst": D and t only; kind 5 shows "Vi_lam.lst" and reads "ipe.lst".
  std::vector<std::wstring> toTube(6, L"{dialog press img3}");
  toTube.push_back(L"{dialog pick lista_perfis 0}");
  std::wstring said = dialog(toTube);
  EXPECT_TRUE(has(said, L"base_tf = \"3.38\"; base_d = \"33.4\"")) << kvwin::toUtf8(said);
  std::vector<std::wstring> toRolledI(4, L"{dialog press img3}");
  toRolledI.push_back(L"{dialog pick lista_perfis 0}");
  said = dialog(toRolledI);
  EXPECT_TRUE(has(said, L"base_h = \"80\"; base_b = \"46\"; base_tf = \"5.2\"; base_tw = \"3.8\""))
      << kvwin::toUtf8(said);
  // Seven steps go round to the channel.
  std::vector<std::wstring> round(7, L"{dialog press img3}");
  dialog(round);
  EXPECT_EQ(dadosBase.tipo_perfil, 1);
}

// Plate C must be higher than the default cut-out of 15, so 15 is refused and 15.5 passes. In the
// first run the refused OK leaves the plate dialog open: the explicit cancel closes it, and the
// appended one closes the base dialog.
TEST_F(BaseColDialog, PlateChecksStoreOnlyOnSuccessAndCancelGivesTheArrangementBack) {
  std::wstring said =
      dialog({L"{dialog press chapa_base}", L"{dialog set ch_base_esp 25}",
              L"{dialog set afasta_1 50}", L"{dialog set afasta_2 50}", L"{dialog set ch_b_esp 0}",
              L"{dialog set ch_b_altura 200}", L"{dialog set ch_c_altura 15}",
              L"{dialog set esp_chapa_c 8}", L"{dialog ok}", L"{dialog cancel}"});
  EXPECT_TRUE(has(said, L"error = \"Altura da Chapa C muito pequena\"")) << kvwin::toUtf8(said);
  EXPECT_EQ(dadosBase.chapa_ok, 0);
  EXPECT_EQ(dadosBase.ch_c_altura, 0.0) << "a failed check stores nothing";
  said = dialog({L"{dialog press chapa_base}", L"{dialog set ch_base_esp 25}",
                 L"{dialog set afasta_1 50}", L"{dialog set afasta_2 50}",
                 L"{dialog set ch_b_esp 0}", L"{dialog set ch_b_altura 200}",
                 L"{dialog set ch_c_altura 15.5}", L"{dialog set esp_chapa_c 8}", L"{dialog ok}"});
  // chapa_ok holds the kind the plates were confirmed for, plus one: kind 1 gives 2. It stays set
  // although the base dialog is then cancelled.
  EXPECT_EQ(dadosBase.chapa_ok, 2) << kvwin::toUtf8(said);
  EXPECT_DOUBLE_EQ(dadosBase.ch_c_altura, 15.5);
  // The height 200 was typed, but with a thickness of 0 both values of plate B are stored as 0.
  EXPECT_EQ(dadosBase.ch_b_altura, 0.0) << "no thickness, no plate B";
  EXPECT_EQ(dadosBase.ch_b_esp, 0.0);

  // A channel (kind 1) and an angle (kind 3): Cancel gives the arrangement back.
  for (int steps : {0, 2}) {
    // With steps 0 the vector starts empty and the dialog stays on the channel; with 2 it moves on
    // to the angle.
    std::vector<std::wstring> a(steps, L"{dialog press img3}");
    for (const wchar_t* s : {L"{dialog press chapa_base}", L"{dialog press img1}",
                             L"{dialog press img1}", L"{dialog ok}", L"{dialog cancel}"})
      a.push_back(s);
    said = dialog(a);
    EXPECT_EQ(dadosBase.disposicao, 0) << steps << kvwin::toUtf8(said);
  }
}

TEST_F(BaseColDialog, TheArrangementPicturesCycleByKind) {
  // k clicks on img1, then OK with good plates: the arrangement the pictures showed is kept.
  struct Case {
    // One press gives the welded I, which runs through four pictures; six give the tube, which
    // alternates between two.
    int steps;  // img3 presses from the channel
    int clicks;
    const wchar_t* img1;
  } cases[] = {{1, 1, L"Basecol\\baseCol(ised)"}, {1, 2, L"Basecol\\baseCol(isdd)"},
               {1, 3, L"Basecol\\baseCol(isd)"},  {1, 4, L"Basecol\\baseCol(isf)"},
               {6, 1, L"Basecol\\baseCol(br2)"},  {6, 2, L"Basecol\\baseCol(br)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicks);
    // Without this reset the kind and arrangement confirmed by one case would carry over into the
    // next.
    dadosBase = VALORES();
    std::vector<std::wstring> a(c.steps, L"{dialog press img3}");
    a.push_back(L"{dialog set base_af 40}");
    a.push_back(L"{dialog press chapa_base}");
    for (int i = 0; i < c.clicks; ++i) a.push_back(L"{dialog press img1}");
    for (const wchar_t* t :
         {L"{dialog set ch_base_esp 25}", L"{dialog set ch_b_altura 0}",
          L"{dialog set ch_c_altura 0}", L"{dialog set esp_chapa_c 0}", L"{dialog set afasta_1 50}",
          L"{dialog set afasta_2 40}", L"{dialog ok}"})
      a.push_back(t);
    const std::wstring said = dialog(a);
    EXPECT_EQ(dadosBase.chapa_ok, dadosBase.tipo_perfil + 1) << kvwin::toUtf8(said);
    // The picture is looked up from the stored kind and arrangement, so this checks what OK kept
    // and not just what was drawn.
    EXPECT_STREQ(slideImg1(dadosBase.tipo_perfil, dadosBase.disposicao), c.img1);
    if (c.clicks == 3 && c.steps == 1) {
      // The tile was given 40 like the other cases, but this arrangement stores 0 for it.
      EXPECT_EQ(dadosBase.afasta_2, 0.0) << "no Af2 with 3";
    }
  }
  EXPECT_STREQ(slideImg2(7, 0), L"Basecol\\baseCol(latbr)");
  EXPECT_STREQ(slideImg2(2, 2), L"Basecol\\baseCol(latdd)");
  // The tube with the square plate has no Af2 and no plates B.
  std::vector<std::wstring> tube(6, L"{dialog press img3}");
  for (const wchar_t* s :
       {L"{dialog press chapa_base}", L"{dialog press img1}", L"{dialog press img2}"})
    tube.push_back(s);
  const std::wstring said = dialog(tube);
  EXPECT_TRUE(has(said, L"afasta_2 disabled")) << kvwin::toUtf8(said);
  EXPECT_TRUE(has(said, L"ch_b_altura disabled"));
}

TEST_F(BaseColDialog, SettingsDefaultsTogglesAndStyles) {
  dialog({L"{dialog press chapa_base}", L"{dialog press config_btn}", L"{dialog cancel}"});
  // Opening the settings once writes the defaults, even though the dialog is cancelled. The file
  // has eight values parted by CRLF, with no line end after the last and no style name.
  EXPECT_EQ(bytes(cfgPath()), "0\r\n1\r\n1\r\n10\r\n3\r\n2\r\n15\r\n0");
  AcDbDimStyleTable* table = nullptr;
  ASSERT_EQ(db->getDimStyleTable(table, AcDb::kForWrite), Acad::eOk);
  for (const wchar_t* name : {L"Cotas$7", L"Detalhe"}) {
    auto* rec = new AcDbDimStyleTableRecord;
    rec->setName(name);
    // Once added, the record belongs to the database, so it is closed and not deleted.
    EXPECT_EQ(table->add(rec), Acad::eOk);
    rec->close();
  }
  // The table was opened for write, and while it stays so nobody else can open it. It must be
  // closed before the dialog lists the styles.
  table->close();
  // The first OK is refused because the clearance is 0, and the settings dialog stays open. The
  // next actions correct it to 1.5, pick a style and confirm again.
  std::wstring said = dialog({L"{dialog press chapa_base}", L"{dialog press config_btn}",
                              L"{dialog set npeq_tog 1}", L"{dialog set central_tog 0}",
                              L"{dialog set laterais_tog 0}", L"{dialog set edit_folga 0}",
                              L"{dialog ok}", L"{dialog set edit_folga 1.5}",
                              L"{dialog pick lista_pop \"Detalhe\"}", L"{dialog ok}"});
  EXPECT_TRUE(has(said, L"central_tog enabled")) << kvwin::toUtf8(said);
  EXPECT_TRUE(has(said, L"central_tog = \"1\"")) << "one of the two stays on";
  EXPECT_TRUE(has(said, L"error = \"Verifique o valor de Geral -> Folga do furo\""));
  EXPECT_FALSE(has(said, L"Cotas$7")) << "names with '$' are not listed";
  EXPECT_EQ(bytes(cfgPath()), "1\r\n1\r\n0\r\n10\r\n3\r\n1.5\r\n15\r\n0\r\nDetalhe\r\n");
  EXPECT_DOUBLE_EQ(leFolgaFuro(), 1.5);
  dialog({L"{dialog press chapa_base}", L"{dialog press config_btn}", L"{dialog set dim_cur_tog 1}",
          L"{dialog ok}"});
  EXPECT_EQ(bytes(cfgPath()), "1\r\n1\r\n0\r\n10\r\n3\r\n1.5\r\n15\r\n1\r\n");
}

TEST_F(BaseColDialog, TheReadersFallBackForAMissingFileOrLine) {
  // The readers are called here directly, with no run of the command before them.
  baseColDefineRaiz();
  EXPECT_DOUBLE_EQ(leRecorte(), 15.0);
  EXPECT_DOUBLE_EQ(leFolgaFuro(), 2.0);
  EXPECT_DOUBLE_EQ(leBorda(), 10.0);
  write(cfgPath(), "0\r\n1\r\n1\r\n12\r\n3\r\n");
  EXPECT_DOUBLE_EQ(leBorda(), 12.0);
  EXPECT_DOUBLE_EQ(leFolgaFuro(), 2.0) << "no line 6";
  EXPECT_DOUBLE_EQ(leRecorte(), 15.0) << "no line 7";
}

// Switching the toggle on ends the base dialog with status 5, and it is shown again after the
// list's own dialog. The first cancel therefore answers the list, and the one appended by dialog()
// closes the second showing.
TEST_F(BaseColDialog, TheListToggleConnectsAListAndItsCancelTurnsItOff) {
  std::wstring said = dialog({L"{dialog set gerar_listamat 1}", L"{dialog cancel}"});
  EXPECT_TRUE(has(said, L"Dialog base_pilar ends with status 5")) << kvwin::toUtf8(said);
  EXPECT_EQ(count(said, L"Dialog base_pilar:"), 2);
  EXPECT_TRUE(has(said, L"toggle gerar_listamat \"Gerar lista de material\" = \"0\""));
  said = dialog({L"{dialog set num_pec 0}", L"{dialog set gerar_listamat 1}"});
  EXPECT_TRUE(has(said, L"error = \"Verifique o valor de Numero de bases de pilar\""))
      << kvwin::toUtf8(said);
  // A quantity of 0 is refused before the dialog ends, so it is shown just once.
  EXPECT_EQ(count(said, L"Dialog base_pilar:"), 1);
  said = dialog({L"{dialog set num_pec 3}", L"{dialog set gerar_listamat 1}", L"{dialog ok}"});
  EXPECT_EQ(conexaoLista().quantidade, 3) << kvwin::toUtf8(said);
  EXPECT_STREQ(conexaoLista().nomeConjunto, L"Pilar");
  // Searching from the last heading limits the two checks to the second showing; the first one
  // would also contain these tiles, with their old values.
  const std::size_t second = said.rfind(L"Dialog base_pilar:");
  EXPECT_NE(said.find(L"gerar_listamat \"Gerar lista de material\" = \"1\"", second),
            std::wstring::npos);
  EXPECT_NE(said.find(L"num_pec \"Número de bases de pilar:\" = \"3\"", second),
            std::wstring::npos);
}

// Each case saves a file, clears dadosBase, loads the file in a new run and saves it under another
// name. Equal bytes show that no value was lost or reformatted on the way.
TEST_F(BaseColDialog, UserFilesRoundTripByteForByteAndForeignFilesAreRefused) {
  struct Case {
    int steps;  // img3 presses from the channel
    std::vector<std::wstring> tiles;
    std::vector<std::wstring> plates;
  } cases[] = {
      {0,
       {L"base_h 150", L"base_b 60", L"base_tf 3", L"base_d 130", L"base_af 48"},
       {L"ch_base_continua 0", L"ch_base_l1 120"}},
      {1, {L"base_h 300", L"base_b 150", L"base_tf 8", L"base_tw 6.3", L"base_af 48"}, {}},
      {2, {L"base_h 60", L"base_tf 3", L"base_tw 130", L"base_d 140", L"base_af 48"}, {}},
      {6, {L"base_tf 6.3", L"base_d 114.3", L"base_af 48"}, {}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    dadosBase = VALORES();
    // The counter gives each case its own file, so a failed save cannot be hidden by the file of
    // the case before.
    const std::wstring file = (root / ("base" + std::to_string(n++) + ".kvi")).wstring();
    std::vector<std::wstring> a(c.steps, L"{dialog press img3}");
    for (const std::wstring& t : c.tiles) a.push_back(L"{dialog set " + t + L"}");
    // The welded I of the VS family (its size tiles are locked once it is chosen).
    if (c.steps == 1) a.push_back(L"{dialog pick tipo_vi 1}");
    for (const wchar_t* t : {L"dn 16", L"num_pernas 3", L"esp_pernas 120"})
      a.push_back(std::wstring(L"{dialog set ") + t + L"}");
    for (const wchar_t* t : {L"{dialog press chapa_base}", L"{dialog set ch_base_esp 25}",
                             L"{dialog set ch_b_altura 0}", L"{dialog set ch_b_esp 0}",
                             L"{dialog set afasta_1 50}", L"{dialog set afasta_2 40}",
                             L"{dialog set ch_c_altura 150}", L"{dialog set esp_chapa_c 8}"})
      a.push_back(t);
    for (const std::wstring& t : c.plates) a.push_back(L"{dialog set " + t + L"}");
    for (const std::wstring& t :
         {std::wstring(L"{dialog ok}"), std::wstring(L"{dialog press bt_files}"),
          std::wstring(L"{dialog press saveas_bt}"), L"{file " + file + L"}"})
      a.push_back(t);
    std::wstring said = dialog(a);
    const std::string saved = bytes(file);
    ASSERT_FALSE(saved.empty()) << kvwin::toUtf8(said);
    // rfind with position 0 tests for a prefix: the marker line, then the bolt 16, the number 3
    // and the spacing 120, as typed into the tiles.
    EXPECT_EQ(saved.rfind("BASECOLAR\r\n16\r\n3\r\n120\r\n", 0), 0u) << saved;
    // The copy must be taken before dadosBase is cleared, since the loaded values are compared
    // with it.
    const VALORES before = dadosBase;
    // A new run loads it into fresh tiles, saves it again and gets the same bytes.
    dadosBase = VALORES();
    const std::wstring again = file + L".2.kvi";
    // No tile is set between loading and saving, so everything in the second file must have come
    // from the first.
    said =
        dialog({L"{dialog press bt_files}", L"{dialog press load_bt}", L"{file " + file + L"}",
                L"{dialog press bt_files}", L"{dialog press saveas_bt}", L"{file " + again + L"}"});
    EXPECT_EQ(bytes(again), saved) << kvwin::toUtf8(said);
    EXPECT_EQ(dadosBase.chapa_ok, before.tipo_perfil + 1);
    EXPECT_EQ(dadosBase.ch_c_altura, before.ch_c_altura);
    EXPECT_EQ(dadosBase.ch_base_continua, before.ch_base_continua);
    EXPECT_EQ(dadosBase.tipo_vi, before.tipo_vi);
    if (c.steps == 1) {
      EXPECT_EQ(before.tipo_vi, 1);
      EXPECT_TRUE(has(said, L"tipo_vi = \"1\"")) << kvwin::toUtf8(said);
    }
  }
  // Another first line loads nothing.
  const std::filesystem::path foreign = root / "foreign.kvi";
  // The values below the first line are plausible on purpose: a loader that ignored the marker
  // would put 20 into dn, which the check below would notice.
  write(foreign, "OUTRO\r\n20\r\n3\r\n120\r\n2\r\n");
  dadosBase = VALORES();
  const std::wstring said = dialog({L"{dialog press bt_files}", L"{dialog press load_bt}",
                                    L"{file " + foreign.wstring() + L"}", L"{dialog cancel}"});
  EXPECT_TRUE(has(said, L"Alert: Arquivo inválido.")) << kvwin::toUtf8(said);
  EXPECT_FALSE(has(said, L"dn = \"20\""));
  EXPECT_EQ(dadosBase.tipo_perfil, 1);
  EXPECT_EQ(dadosBase.chapa_ok, 0);
}

TEST_F(BaseColDialog, AUserFileWhosePlatesFailTheirChecksLeavesThemUnconfirmed) {
  // Plate C 15 high: not above the cut-out of the default settings.
  const std::filesystem::path file = root / "baixa.kvi";
  write(file,
        "BASECOLAR\r\n16\r\n3\r\n120\r\n1\r\n150\r\n60\r\n3\r\n48\r\n130\r\n25\r\n0\r\n0\r\n50\r\n4"
        "0\r\n8\r\n"
        "1\r\n\r\n\r\n\r\n15\r\n");
  const std::wstring said = dialog({L"{dialog press bt_files}", L"{dialog press load_bt}",
                                    L"{file " + file.wstring() + L"}", L"{dialog ok}"});
  // The plate checks run while the file is loading, so their message comes as an alert and not in
  // a dialog's error tile.
  EXPECT_TRUE(has(said, L"Alert: Altura da Chapa C muito pequena")) << kvwin::toUtf8(said);
  EXPECT_TRUE(has(said, L"base_d = \"130\"")) << "the base tiles are loaded";
  EXPECT_EQ(dadosBase.chapa_ok, 0);
  // The file gives 25, but the plates are stored together or not at all. The OK on the base dialog
  // is then refused because they are not confirmed.
  EXPECT_EQ(dadosBase.ch_base_esp, 0.0);
  EXPECT_TRUE(has(said, L"error = \"Verifique os dados da Chapa base\""));
}

TEST_F(BaseColDialog, UnloadRemovesOnlyTheCommandAndTheCommandIsModal) {
  // The command is found by its global name baseCol and its local name baseColar. The pointer must
  // not be used after the unload below, which removes the command.
  const AcEdCommand* command = acedRegCmds->lookupGlobalCmd(L"baseCol");
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->commandFlags(), ACRX_CMD_MODAL);
  EXPECT_NE(acedRegCmds->lookupLocalCmd(L"baseColar"), nullptr);
  // A second command is put into the same group, so that removing the whole group on unload would
  // be noticed.
  acedRegCmds->addCommand(L"DIALOG_COMMANDS", L"OUTRA", L"outra", ACRX_CMD_MODAL, [] {});
  ASSERT_TRUE(unload(kPlugin));
  EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"baseCol"), nullptr);
  EXPECT_NE(acedRegCmds->lookupGlobalCmd(L"OUTRA"), nullptr) << "the shared group stays";
  // The command stack is shared by the whole process, so the test takes its own command out again.
  acedRegCmds->removeCmd(L"DIALOG_COMMANDS", L"OUTRA");
}

}  // namespace

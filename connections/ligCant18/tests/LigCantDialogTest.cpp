// The angle-cleat connection's main dialog: its checks and the message left shown, the angle
// table and its size list, the distances proposed from the bolt diameter, the switches, the
// remembered values and the settings file with its dialog.
#include <gtest/gtest.h>

#include "LigCant.h"
#include "LigCantFixture.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"

namespace {

using canttest::CantTest;

// Drives the connection's main dialog and its settings dialog with scripted actions, then checks
// the returned transcript, the values left in memory and the bytes of the files written. Tests
// that stay in the dialog use dialog(), while accepted() presses the insert button so that the
// values are taken over. Several tests first run an empty dialog({}), which points the plug-in at
// the test's own folder, before they write or remove cant.cfg there. The expected file contents
// are spelled out byte by byte, so a change in line order or number format shows up here.
class CantDialog : public CantTest {
 protected:
  // Adds the record while the table is open for writing, then closes both, since an object left
  // open could not be opened again by the dialog. Call it before the dialog starts, so that the
  // style is there when the list is filled.
  void addStyle(const std::wstring& name) {
    AcDbDimStyleTable* table = nullptr;
    ASSERT_EQ(db->getDimStyleTable(table, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbDimStyleTableRecord;
    rec->setName(name.c_str());
    EXPECT_EQ(table->add(rec), Acad::eOk);
    rec->close();
    table->close();
  }
  // The dialog accepted: it closes for the insertion, whose pick is then cancelled.
  std::wstring accepted(std::vector<std::wstring> actions) {
    // The button comes after the caller's actions, so the fields already hold their new values
    // when they are checked.
    actions.push_back(L"{dialog press b_inserir}");
    return run(L"kvapoiocant", actions);
  }
};

TEST_F(CantDialog, BoltCountChecksLeaveTheLastMessage) {
  struct Case {
    const wchar_t* count;
    const wchar_t* message;
  } cases[] = {
      {L"2", L"Número de Parafusos insuficiente"},
      {L"5", L"Número de Parafusos deve ser par"},
      {L"3", L"Número de Parafusos deve ser par"},  // too few and odd: the later stays
      {L"6.5", L"Número de Parafusos deve ser inteiro"},
      {L"dez", L"Verifique o valor de Número de Parafusos"},
      {L"0", L"Verifique o valor de Número de Parafusos"},
  };
  // Each count gets a fresh dialog. Status 0 shows that the insert button did not accept it, and
  // the single error line shows that only the final message reaches the tile.
  for (const Case& c : cases) {
    SCOPED_TRACE(kvwin::toUtf8(c.count));
    const std::wstring said =
        dialog({L"{dialog set p_num " + std::wstring(c.count) + L"}", L"{dialog press b_inserir}"});
    EXPECT_TRUE(has(said, L"error = \"" + std::wstring(c.message) + L"\"")) << kvwin::toUtf8(said);
    EXPECT_EQ(count(said, L"error = "), 1) << "one message only";
    EXPECT_TRUE(has(said, L"Dialog cant ends with status 0"));
  }
  // Two fields fail here, the odd count and the diameter with a decimal comma; the diameter is
  // checked later, so its message is the one left.
  const std::wstring said =
      dialog({L"{dialog set p_num 5}", L"{dialog set p_diam 12,5}", L"{dialog press b_inserir}"});
  EXPECT_TRUE(has(said, L"error = \"Verifique o valor de Diametro de Parafusos\""))
      << kvwin::toUtf8(said);

  const std::wstring ok = accepted({L"{dialog set p_num 8}", L"{dialog set p_diam 20}"});
  EXPECT_TRUE(has(ok, L"Dialog cant ends with status 4")) << kvwin::toUtf8(ok);
  EXPECT_TRUE(has(ok, L"Selecione um pilar"));
  // The bolts stand in two columns, so 8 of them make 4 rows.
  EXPECT_EQ(CantParams().rows, 4);
  EXPECT_DOUBLE_EQ(CantParams().diametro, 22.0) << "20 and the default clearance 2";
}

TEST_F(CantDialog, TheTableRowIsTheListsIndexAndMustShowItsSize) {
  // The sizes are inches turned into millimetres: 3 x 25.4 = 76.2 and 3/16 x 25.4 = 4.7625.
  accepted({L"{dialog pick popup_iguais 5}"});
  const CantParameters& p = CantParams();
  EXPECT_DOUBLE_EQ(p.a, 76.2);
  EXPECT_DOUBLE_EQ(p.b, 76.2);
  EXPECT_DOUBLE_EQ(p.t, 4.7625);
  EXPECT_DOUBLE_EQ(p.kgMetro, 5.5);
  EXPECT_STREQ(p.perfil, L"3\" x 3/16\"");
  EXPECT_EQ(p.tabela, 1);
  EXPECT_EQ(p.dobrada, 0) << "the dialog starts with a rolled angle";

  // A list longer than the table, and one out of step with it: no angle is taken.
  std::string list = bytes(root / "viga" / "canton.lst");
  // The added entry can be picked but has no row in the table behind it.
  write(root / "viga" / "canton.lst", list + "5\" x 3/8\"\r\n");
  std::wstring said = dialog({L"{dialog pick popup_iguais 11}", L"{dialog press b_inserir}"});
  EXPECT_TRUE(has(said, L"error = \"Verifique o valor de Cantoneira\"")) << kvwin::toUtf8(said);
  // A new first entry moves the others down by one: row 6 now shows 3" x 3/16", which is row 5 of
  // the table, so text and table disagree.
  write(root / "viga" / "canton.lst", "3\" x 1/4\"\r\n" + list);
  said = dialog({L"{dialog pick popup_iguais 6}", L"{dialog press b_inserir}"});
  EXPECT_TRUE(has(said, L"error = \"Verifique o valor de Cantoneira\"")) << kvwin::toUtf8(said);
  EXPECT_STREQ(CantParams().perfil, L"3\" x 3/16\"") << "the earlier angle stays";
  // A last line without its line feed is not listed.
  write(root / "viga" / "canton.lst", "2\" x 3/16\"\r\n2\" x 1/4\"");
  said = dialog({});
  EXPECT_TRUE(has(said, L"popup_iguais = \"5\" [1 entries]")) << kvwin::toUtf8(said);
}

// One bad letter among good values must name that letter in the message. The second run, with
// three valid sizes, then has to leave the table (tabela 0) and take the bent angle (dobrada 1).
TEST_F(CantDialog, UserSizesAreCheckedLetterByLetter) {
  const std::wstring said =
      dialog({L"{dialog set cant_dobr 1}", L"{dialog set user_a 80}", L"{dialog set user_b x}",
              L"{dialog set user_t 4}", L"{dialog press b_inserir}"});
  EXPECT_TRUE(has(said, L"error = \"Verifique o valor de \"b\"\"")) << kvwin::toUtf8(said);
  accepted({L"{dialog set cant_dobr 1}", L"{dialog set user_a 80}", L"{dialog set user_b 60}",
            L"{dialog set user_t 4}"});
  EXPECT_EQ(CantParams().tabela, 0);
  EXPECT_EQ(CantParams().dobrada, 1);
  EXPECT_DOUBLE_EQ(CantParams().a, 80);
  EXPECT_DOUBLE_EQ(CantParams().b, 60);
  EXPECT_DOUBLE_EQ(CantParams().t, 4);
}

// Choosing the bent angle moves the sizes to the user's fields and disables the table's list;
// going back to the rolled angle selects the table again.
TEST_F(CantDialog, TheSwitchesOfAngleKindSizesAndBolting) {
  std::wstring said = dialog({L"{dialog set cant_dobr 1}"});
  EXPECT_TRUE(has(said, L"abas_user = \"1\"")) << kvwin::toUtf8(said);
  EXPECT_TRUE(has(said, L"the tile popup_iguais is disabled") ||
              has(said, L"popup_iguais disabled"))
      << kvwin::toUtf8(said);
  said = dialog({L"{dialog set cant_dobr 1}", L"{dialog set cant_lam 1}"});
  EXPECT_TRUE(has(said, L"abas_iguais = \"1\"")) << kvwin::toUtf8(said);
  // The picture flips the bolting flag and its slide.
  dialog({L"{dialog press img1}"});
  EXPECT_EQ(CantBeamBolting(), 1);
  // Two presses tell a cleared flag from a kept one: from 0 they end at 0, but from the 1 left by
  // the run before they would end at 1.
  dialog({L"{dialog press img1}", L"{dialog press img1}"});
  EXPECT_EQ(CantBeamBolting(), 0) << "each start clears it";
}

TEST_F(CantDialog, TheBoltDiameterProposesAbAndAfFromTheSettings) {
  dialog({});  // the plug-in's folder is this test's
  // Lines three and four are the factors for ab and af. With 2 and 3 a diameter of 16 proposes 32
  // and 48; ab is set to 1 first so that 32 can only come from the proposal.
  write(folder / "cant.cfg", "5\r\n5\r\n2\r\n3\r\n1\r\n2\r\n1\r\npieixo\r\n");
  std::wstring said = dialog({L"{dialog set ab 1}", L"{dialog set p_diam 16}"});
  EXPECT_TRUE(has(said, L"ab = \"32\"; af = \"48\"")) << kvwin::toUtf8(said);
  // With ab at -1 and af at 2.5, the same diameter gives 16 x 2.5 = 40 for af alone.
  write(folder / "cant.cfg", "5\r\n5\r\n-1\r\n2.5\r\n1\r\n2\r\n1\r\npieixo\r\n");
  said = dialog({L"{dialog set ab 30}", L"{dialog set p_diam 16}"});
  EXPECT_TRUE(has(said, L"af = \"40\"")) << kvwin::toUtf8(said);
  EXPECT_FALSE(has(said, L"ab = \"40\"")) << "a switched-off factor proposes nothing";
}

TEST_F(CantDialog, UntickingTheListStopsItsRowsAndKeepsItsQuantity) {
  dialog({L"{dialog set gerar_listamat 1}", L"{dialog ok}"});
  EXPECT_EQ(CantGenerateList(), 1);
  // Taken from the first run, so the comparison at the end does not depend on a fixed number.
  const int quantity = CantListQuantity();
  EXPECT_GT(quantity, 0);
  dialog({L"{dialog set gerar_listamat 1}", L"{dialog ok}", L"{dialog set gerar_listamat 0}"});
  EXPECT_EQ(CantGenerateList(), 0);
  EXPECT_EQ(CantListQuantity(), quantity);
}

TEST_F(CantDialog, TheLastValuesRoundTripWithTheBoltingFlag) {
  accepted({L"{dialog set p_num 6}", L"{dialog set p_diam 19}", L"{dialog set cant_dobr 1}",
            L"{dialog set user_a 90}", L"{dialog press img1}"});
  // The first four lines are the bolt count, the diameter and the two distances, both 19 x 2 = 38
  // from the default factors. The 90 is the size typed in; the 60 and 4 after it were not set by
  // this test.
  EXPECT_EQ(bytes(folder / "ligCant.kvi"),
            "6\r\n19\r\n38\r\n38\r\n90\r\n60\r\n4\r\n5\r\n1\r\n0\r\n1\r\n");
  // Cleared by hand so that the 1 expected at the end must come from the file and not from what
  // the first run left in memory.
  CantBeamBolting() = 0;
  const std::wstring said = dialog({});
  EXPECT_TRUE(has(said, L"p_num \"Número de Parafusos:\" = \"6\"")) << kvwin::toUtf8(said);
  EXPECT_TRUE(has(said, L"user_a \"a (mm):\" = \"90\""));
  EXPECT_TRUE(has(said, L"radio_button cant_dobr \"Dobrada\" = \"1\""));
  EXPECT_TRUE(has(said, L"radio_button abas_user \"Abas do usuário\" = \"1\""));
  EXPECT_EQ(CantBeamBolting(), 1);
}

TEST_F(CantDialog, TheSettingsFileIsBuiltFromTheSharedDefaults) {
  dialog({});
  // apoios.cfg has no reference line: the picked point takes the beam's axis.
  write(zozaze / "apoios.cfg", "2\r\n2\r\n2\r\n1\r\n");
  std::filesystem::remove(folder / "cant.cfg");
  WriteCantDefaultCfg();
  EXPECT_EQ(cfg(), "5\r\n5\r\n2\r\n2\r\n1\r\n2\r\n1\r\npieixo\r\n");
  // Without apoios.cfg the built-in values; with a named style the name follows the flag.
  std::filesystem::remove(zozaze / "apoios.cfg");
  std::filesystem::remove(folder / "cant.cfg");
  // With cant.cfg removed, this read alone has to create the file, which the next line checks.
  EXPECT_DOUBLE_EQ(ReadCantFolga(), 2.0);
  EXPECT_EQ(cfg(), "5\r\n5\r\n2\r\n2\r\n1\r\n2\r\n1\r\npieixo\r\n");
  // Different values in each line show the reordering: 1.5 moves behind the centred flag, 2.5 and
  // 3 become ab and af, and B and pisup close the file.
  write(zozaze / "apoios.cfg", "1.5\r\n2.5\r\n3\r\n0\r\nB\r\npisup\r\n");
  std::filesystem::remove(folder / "cant.cfg");
  WriteCantDefaultCfg();
  EXPECT_EQ(cfg(), "5\r\n5\r\n2.5\r\n3\r\n1\r\n1.5\r\n0\r\nB\r\npisup\r\n");
}

// The four files cover both conditional lines in each combination: neither, both, only the upper
// distance, only the style name. A reader that miscounted would return a neighbouring line's
// value. The last file also has an unknown reference, which must read as 1.
TEST_F(CantDialog, TheReadersFollowTheConditionalLines) {
  dialog({});
  struct Case {
    const char* file;
    double upper, folga;
    int styleFlag;
    const wchar_t* style;
    int reference;
  } cases[] = {
      {"5\r\n5\r\n2\r\n2\r\n1\r\n2\r\n1\r\npieixo\r\n", -1, 2, 1, L"DIMSTYLE", 1},
      {"4\r\n6\r\n2\r\n3\r\n0\r\n50\r\n1.5\r\n0\r\nB\r\npisup\r\n", 50, 1.5, 0, L"B", 2},
      {"4\r\n6\r\n2\r\n3\r\n0\r\n50\r\n1.5\r\n1\r\npiinf\r\n", 50, 1.5, 1, L"DIMSTYLE", 3},
      {"4\r\n6\r\n2\r\n3\r\n1\r\n3\r\n0\r\nB\r\nnada\r\n", -1, 3, 0, L"B", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    write(folder / "cant.cfg", c.file);
    EXPECT_DOUBLE_EQ(ReadCantUpperHoleDistance(), c.upper);
    EXPECT_DOUBLE_EQ(ReadCantFolga(), c.folga);
    ACHAR name[50] = L"";
    EXPECT_EQ(ReadCantDimStyle(name, 50), c.styleFlag);
    EXPECT_STREQ(name, c.style);
    EXPECT_EQ(ReadCantInsertReference(), c.reference);
  }
  double f1 = 0, f2 = 0;
  // The last case's file is still in place, so 4 and 6 are its first two lines.
  ReadCantF1F2(f1, f2);
  EXPECT_DOUBLE_EQ(f1, 4);
  EXPECT_DOUBLE_EQ(f2, 6);
}

TEST_F(CantDialog, TheSettingsDialogWritesInTableOrderAndClosesWithOne) {
  addStyle(L"Cotas$0");
  addStyle(L"Detalhe");
  const std::wstring said =
      dialog({L"{dialog press b_config}", L"{dialog set f1 4}", L"{dialog set taf 0}",
              L"{dialog set fcentrada 0}", L"{dialog set af_furo 50}", L"{dialog set folga 1.5}",
              L"{dialog set current 0}", L"{dialog pick lista_dim \"Detalhe\"}",
              L"{dialog set ins pisup}", L"{dialog ok}"});
  EXPECT_TRUE(has(said, L"Dialog config ends with status 1")) << kvwin::toUtf8(said);
  // Ten lines, the longest form: taf off gives -1, the centring off brings in the 50, and current
  // off brings in the style name.
  EXPECT_EQ(cfg(), "4\r\n5\r\n2\r\n-1\r\n0\r\n50\r\n1.5\r\n0\r\nDetalhe\r\npisup\r\n");
  // Shown again: the switched-off factor empty, the upper distance and the reference.
  const std::wstring again = dialog({L"{dialog press b_config}", L"{dialog cancel}"});
  EXPECT_TRUE(has(again, L"toggle taf")) << kvwin::toUtf8(again);
  EXPECT_TRUE(has(again, L"edit_box af_furo = \"50\""));
  EXPECT_TRUE(has(again, L"radio_button pisup \"Face superior da viga\" = \"1\""));
}

TEST_F(CantDialog, SettingsChecksAndTheSharedDefaults) {
  // Read as folga 1, ab 4 and af 5 with the current style, each different from what cant.cfg holds
  // below.
  write(zozaze / "apoios.cfg", "1\r\n4\r\n5\r\n1\r\n");
  const std::string before = "5\r\n5\r\n2\r\n2\r\n1\r\n2\r\n1\r\npieixo\r\n";
  write(folder / "cant.cfg", before);
  // A refused ok keeps the settings dialog open, so the script needs a cancel to leave it.
  std::wstring said = dialog({L"{dialog press b_config}", L"{dialog set fcentrada 0}",
                              L"{dialog set af_furo x}", L"{dialog ok}", L"{dialog cancel}"});
  EXPECT_TRUE(has(said, L"error = \"Verifique o valor de Aft superior de Furação\""))
      << kvwin::toUtf8(said);
  EXPECT_EQ(cfg(), before);
  // f2 and folga both fail; folga is checked last and its message stays.
  said = dialog({L"{dialog press b_config}", L"{dialog set f2 0}", L"{dialog set folga -1}",
                 L"{dialog ok}", L"{dialog cancel}"});
  EXPECT_TRUE(has(said, L"error = \"Verifique o valor de Folga de Furação\""))
      << kvwin::toUtf8(said);
  EXPECT_EQ(cfg(), before);
  said = dialog({L"{dialog press b_config}", L"{dialog press b_padrao}", L"{dialog ok}"});
  // Only ab, af and folga have changed, to 4, 5 and 1. The two 5s, the centring and the reference
  // still come from the earlier file.
  EXPECT_EQ(cfg(), "5\r\n5\r\n4\r\n5\r\n1\r\n1\r\n1\r\npieixo\r\n") << kvwin::toUtf8(said);
}

TEST_F(CantDialog, ASettingsFileThatCannotBeWrittenKeepsTheDefaultsInMemory) {
  // A folder of that name can be neither read nor written as a file, so both the save and the
  // creation of defaults fail.
  std::filesystem::create_directories(folder / "cant.cfg");  // a folder in its place
  const std::wstring said =
      dialog({L"{dialog press b_config}", L"{dialog ok}", L"{dialog cancel}"});
  EXPECT_TRUE(has(said, L"error = \"Não foi possível gravar cant.cfg\"")) << kvwin::toUtf8(said);
  // The readers still answer, with the defaults handed over in memory: folga 2, centred holes, the
  // beam's axis and the current style.
  EXPECT_DOUBLE_EQ(ReadCantFolga(), 2.0);
  EXPECT_DOUBLE_EQ(ReadCantUpperHoleDistance(), -1.0);
  EXPECT_EQ(ReadCantInsertReference(), 1);
  ACHAR name[50] = L"";
  EXPECT_EQ(ReadCantDimStyle(name, 50), 1);
  EXPECT_STREQ(name, L"DIMSTYLE");
}

}  // namespace

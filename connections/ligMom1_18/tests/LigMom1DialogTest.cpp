// The lighter moment connection's main dialog: its bolt-count checks and the message left
// shown, the help, the distances proposed from the bolt diameter, the remembered values and
// the settings file with its dialog.
#include <gtest/gtest.h>

#include "LigMom1.h"
#include "LigMom1Fixture.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"

namespace {

using mom1test::Mom1Test;

// Drives the main dialog and the settings dialog through scripted actions and checks the
// transcript they return, the files they leave and the parameters they set. The fixture supplies
// the script runner and the folders; the helpers here add dimension styles, read back the settings
// file and try a bolt count. Tests of the remembered state depend on the order of their runs,
// since a later dialog must show or keep what an earlier one stored.
class Mom1Dialog : public Mom1Test {
 protected:
  void addStyle(const std::wstring& name) {
    AcDbDimStyleTable* table = nullptr;
    ASSERT_EQ(db->getDimStyleTable(table, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbDimStyleTableRecord;
    rec->setName(name.c_str());
    EXPECT_EQ(table->add(rec), Acad::eOk);
    rec->close();
    table->close();
  }
  std::string cfg() { return bytes(folder / "ligmom1.cfg"); }
  std::wstring tryBolts(const std::wstring& count, std::vector<std::wstring> more = {}) {
    std::vector<std::wstring> actions{L"{dialog set p_num " + count + L"}"};
    actions.insert(actions.end(), more.begin(), more.end());
    actions.push_back(L"{dialog press b_inserir}");
    return dialog(actions);
  }
};

// Each count is refused by a different check or by two in turn, and the expected text is that of
// the check that ran last. 4 is a multiple of four but still too few: 8 is the least count
// accepted below.
TEST_F(Mom1Dialog, BoltCountChecksLeaveTheLastMessageAndEnableTheHelp) {
  struct Case {
    const wchar_t* count;
    const wchar_t* message;
  } cases[] = {
      {L"4", L"Número de Parafusos insuficiente -> VER AJUDA"},
      {L"3", L"Número de Parafusos insuficiente -> VER AJUDA"},  // a remainder of -1
      {L"10", L"Número de Parafusos inválido -> VER AJUDA"},
      // Short and not in fours: the second check's message replaces the first.
      {L"5", L"Número de Parafusos inválido -> VER AJUDA"},
      {L"6", L"Número de Parafusos inválido -> VER AJUDA"},
      {L"7", L"Número de Parafusos inválido -> VER AJUDA"},
      {L"12.5", L"Número de Parafusos deve ser inteiro -> VER AJUDA"},
      {L"oito", L"Verifique o valor de Número de Parafusos -> VER AJUDA"},
      {L"0", L"Verifique o valor de Número de Parafusos -> VER AJUDA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kvwin::toUtf8(c.count));
    const std::wstring said = tryBolts(c.count);
    EXPECT_TRUE(has(said, L"b_duvida enabled; error = \"" + std::wstring(c.message) + L"\""))
        << kvwin::toUtf8(said);
    // Counting the hint tells a replaced message from two shown one after the other, which matters
    // for 5, 6 and 7.
    EXPECT_EQ(count(said, L"VER AJUDA"), 1) << "one message shown";
    // Status 0 shows that the press did not accept; an accepted insert ends with 4.
    EXPECT_TRUE(has(said, L"Dialog ligmom1 ends with status 0"));
  }
}

TEST_F(Mom1Dialog, AcceptedCountsGiveTheInnerRowsAndAFailedOneKeepsThem) {
  // The expected rows are the count divided by 4, less 1: 8 gives 1, 12 gives 2 and 16 gives 3.
  for (const auto& [bolts, rows] : {std::pair{L"8", 1}, std::pair{L"12", 2}, std::pair{L"16", 3}}) {
    SCOPED_TRACE(rows);
    // Accepted: the dialog closes for the insertion, whose pick is cancelled.
    const std::wstring said =
        run(L"KVAPOIOMOM1",
            {L"{dialog set p_num " + std::wstring(bolts) + L"}", L"{dialog press b_inserir}"});
    EXPECT_TRUE(has(said, L"Dialog ligmom1 ends with status 4")) << kvwin::toUtf8(said);
    EXPECT_TRUE(has(said, L"Selecione um pilar"));
    EXPECT_EQ(Mom1Params().rows, rows);
    EXPECT_DOUBLE_EQ(Mom1Params().diametro, 22.0) << "20 and the default clearance 2";
  }
  // The loop ended with 16 accepted, so 3 rows are stored; the refused 10 must not touch them.
  tryBolts(L"10");
  EXPECT_EQ(Mom1Params().rows, 3);
}

TEST_F(Mom1Dialog, ALaterFailingFieldReplacesTheBoltMessageAndDisablesTheHelp) {
  // 7 fails the bolt check first, then the emptied t fails a later one. The final press tries the
  // help button, which must be disabled again by then.
  const std::wstring said = dialog({L"{dialog set p_num 7}", L"{dialog set t}",
                                    L"{dialog press b_inserir}", L"{dialog press b_duvida}"});
  EXPECT_TRUE(has(said, L"error = \"Verifique o valor de t\"")) << kvwin::toUtf8(said);
  EXPECT_FALSE(has(said, L"b_duvida enabled"));
  EXPECT_TRUE(has(said, L"the tile b_duvida is disabled")) << kvwin::toUtf8(said);
  EXPECT_FALSE(has(said, L"Dialog duvida"));
}

TEST_F(Mom1Dialog, TheHelpShowsTheLayoutSlideAndBothTexts) {
  // 10 is there to fail: the refused insert enables the help button that the next action presses.
  const std::wstring said = dialog({L"{dialog set p_num 10}", L"{dialog press b_inserir}",
                                    L"{dialog press b_duvida}", L"{dialog ok}"});
  EXPECT_TRUE(has(said, L"Dialog duvida")) << kvwin::toUtf8(said);
  EXPECT_TRUE(has(said, L"image img [2 image calls]")) << kvwin::toUtf8(said);
  EXPECT_TRUE(has(said, L"list_box texto [6 entries]")) << "3 lines each";
  // Both pictures are in the plug-in's slide library.
  const std::string library = bytes(folder / "ligMom1.slb");
  for (const char* slide : {"lig_mom1", "duvida_furacao1"})
    EXPECT_NE(library.find(slide), std::string::npos) << slide;
}

TEST_F(Mom1Dialog, TheBoltDiameterProposesTheEmptyDistancesAndKeepsPositiveOnes) {
  // With the default multiples 2, 2, 3, 2, 2 a diameter of 16 proposes 32, 32, 48, 32, 32.
  const std::wstring said =
      dialog({L"{dialog set af1}", L"{dialog set af2}", L"{dialog set af3}", L"{dialog set ab1}",
              L"{dialog set ab2}", L"{dialog set p_diam 16}"});
  EXPECT_TRUE(has(said, L"af1 = \"32\"; af2 = \"32\"; af3 = \"48\"; ab1 = \"32\"; ab2 = \"32\""))
      << kvwin::toUtf8(said);
  // An entry of 40 survives the new diameter, but 0.5 is replaced by 32 although it is above zero.
  const std::wstring kept =
      dialog({L"{dialog set af1 40}", L"{dialog set af2 0.5}", L"{dialog set p_diam 16}"});
  EXPECT_TRUE(has(kept, L"af2 = \"32\"")) << kvwin::toUtf8(kept);
  EXPECT_FALSE(has(kept, L"af1 = \"32\"")) << "40 stays";
}

TEST_F(Mom1Dialog, WithoutEitherFileTheFirstUseWritesTheDefaults) {
  dialog({L"{dialog set p_diam 16}"});
  // Seven lines: the five multiples, the clearance 2 and flag 1, with no style name after it.
  EXPECT_EQ(cfg(), "2\r\n2\r\n3\r\n2\r\n2\r\n2\r\n1\r\n");
}

TEST_F(Mom1Dialog, TheDefaultsComeFromTheSharedFile) {
  dialog({});  // the plug-in's folder is this test's
  // The shared order is clearance, ab, af, flag, style. So 4 lands in af1 and af2, 2.5 in ab1 and
  // ab2, 1.5 in the clearance, while af3 stays 3.
  write(zozaze / "apoios.cfg", "1.5\r\n2.5\r\n4\r\n0\r\nCotas\r\n");
  WriteMom1DefaultCfg();
  EXPECT_EQ(cfg(), "4\r\n4\r\n3\r\n2.5\r\n2.5\r\n1.5\r\n0\r\nCotas\r\n");
  ACHAR name[50] = L"";
  EXPECT_EQ(ligmom1::GetPluginDimStyle(name, 50), 0);
  EXPECT_STREQ(name, L"Cotas");
  EXPECT_DOUBLE_EQ(ReadMom1Folga(), 1.5);
}

TEST_F(Mom1Dialog, TheLastValuesAreWrittenAtInsertAndShownNextTime) {
  // No member is picked, so the values must reach the file even though the insertion goes no
  // further.
  run(L"KVAPOIOMOM1", {L"{dialog set p_num 12}", L"{dialog set t 19}", L"{dialog set nervura 1}",
                       L"{dialog press b_inserir}"});
  // The lines are the count, the diameter 20, the five distances (2 x 20 = 40, and 3 x 20 = 60 for
  // af3), t and nervura.
  EXPECT_EQ(bytes(folder / "ligMom1.kvi"), "12\r\n20\r\n40\r\n40\r\n60\r\n40\r\n40\r\n19\r\n1\r\n");
  EXPECT_EQ(Mom1Params().nervura, 1);
  const std::wstring said = dialog({});
  EXPECT_TRUE(has(said, L"p_num \"Número de Parafusos:\" = \"12\"")) << kvwin::toUtf8(said);
  EXPECT_TRUE(has(said, L"t \"Espessura da chapa t (mm):\" = \"19\""));
}

TEST_F(Mom1Dialog, SettingsAcceptWritesTheFileWithTheChosenStyleOrSevenLines) {
  addStyle(L"Cotas$0");
  addStyle(L"Detalhe");
  std::wstring said =
      dialog({L"{dialog press b_config}", L"{dialog set af3 4}", L"{dialog set folga 1.5}",
              L"{dialog set current 0}", L"{dialog pick lista_dim \"Detalhe\"}", L"{dialog ok}"});
  EXPECT_EQ(cfg(), "2\r\n2\r\n4\r\n2\r\n2\r\n1.5\r\n0\r\nDetalhe\r\n") << kvwin::toUtf8(said);
  EXPECT_FALSE(has(said, L"Cotas$0")) << "names with '$' are not listed";
  ACHAR name[50] = L"";
  EXPECT_EQ(ligmom1::GetPluginDimStyle(name, 50), 0);
  EXPECT_STREQ(name, L"Detalhe");
  // The second run changes only the flag: the earlier 4 and 1.5 come back from the file, and the
  // eighth line with the style name goes.
  said = dialog({L"{dialog press b_config}", L"{dialog set current 1}", L"{dialog ok}"});
  EXPECT_EQ(cfg(), "2\r\n2\r\n4\r\n2\r\n2\r\n1.5\r\n1\r\n") << kvwin::toUtf8(said);
  EXPECT_EQ(ligmom1::GetPluginDimStyle(name, 50), 1);
  EXPECT_STREQ(name, L"DIMSTYLE");
}

TEST_F(Mom1Dialog, SettingsChecksAndTheSharedDefaultsLeavingAf3) {
  // Clearance 1, ab 4, af 5 and flag 1, all different from the built-in defaults, so the result
  // shows where each value came from.
  write(zozaze / "apoios.cfg", "1\r\n4\r\n5\r\n1\r\n");
  // The first ok fails on ab1 and on the clearance, and the later message remains. The defaults
  // button then replaces both bad entries but not af3, so the second ok writes 3.5 beside the
  // shared values.
  const std::wstring said =
      dialog({L"{dialog press b_config}", L"{dialog set af3 3.5}", L"{dialog set ab1 x}",
              L"{dialog set folga 0}", L"{dialog ok}", L"{dialog press b_padrao}", L"{dialog ok}"});
  EXPECT_TRUE(has(said, L"error = \"Verifique o valor de Folga de Furação\""))
      << kvwin::toUtf8(said);
  EXPECT_EQ(cfg(), "5\r\n5\r\n3.5\r\n4\r\n4\r\n1\r\n1\r\n");
}

TEST_F(Mom1Dialog, ASettingsFileThatCannotBeWrittenKeepsTheDefaultsInMemory) {
  // A folder under the file's name makes both reading and writing fail, so each value below can
  // come only from the defaults.
  std::filesystem::create_directories(folder / "ligmom1.cfg");  // a folder in its place
  const std::wstring said =
      dialog({L"{dialog press b_config}", L"{dialog ok}", L"{dialog cancel}"});
  EXPECT_TRUE(has(said, L"error = \"Não foi possível gravar ligmom1.cfg\"")) << kvwin::toUtf8(said);
  EXPECT_TRUE(has(said, L"edit_box af3 \"Af3:\" = \"3\"")) << "the defaults in memory";
  EXPECT_DOUBLE_EQ(ReadMom1Folga(), 2.0);
  ACHAR name[50] = L"";
  EXPECT_EQ(ligmom1::GetPluginDimStyle(name, 50), 1);
  EXPECT_STREQ(name, L"DIMSTYLE");
}

}  // namespace

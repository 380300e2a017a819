// The moment connection's main dialog: its checks and the message left shown, the help,
// the distances proposed from the bolt diameter, the remembered values and the settings.
#include <gtest/gtest.h>

#include "LigMom2.h"
#include "LigMom2Fixture.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"

namespace {

using mom2test::Mom2Test;

// Drives the main dialog with scripted steps and checks three things: the text the run gives back,
// the files left in the plug-in's folder, and what the parameter and settings getters then return.
// Order within a script matters, since a button acts on the fields set before it. Tests that need
// a shared file, a dimension style or a blocked settings file prepare it before the dialog opens.
class Mom2Dialog : public Mom2Test {
 protected:
  // Returns void because ASSERT_EQ can only leave a void function; a failure there ends this
  // helper, not the calling test. The record belongs to the table once added, so it is closed and
  // not deleted, and both must be closed before the command can open them.
  void addStyle(const std::wstring& name) {
    AcDbDimStyleTable* table = nullptr;
    ASSERT_EQ(db->getDimStyleTable(table, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbDimStyleTableRecord;
    rec->setName(name.c_str());
    EXPECT_EQ(table->add(rec), Acad::eOk);
    rec->close();
    table->close();
  }
  std::string cfg() { return bytes(folder / "ligmom2.cfg"); }
};

TEST_F(Mom2Dialog, BoltCountChecksShowTheirMessageAndEnableTheHelp) {
  // Accepted counts are 16 plus a multiple of 4, with rows = (count - 16) / 4 + 1, so 28 gives 4.
  // The 0 rows of the refused cases are not compared. A count of 0 gets the general message, not
  // the "insuficiente" one that 12 gets.
  struct Case {
    const wchar_t* count;
    const wchar_t* message;  // null: accepted
    int rows;
  } cases[] = {
      {L"16", nullptr, 1},
      {L"20", nullptr, 2},
      {L"28", nullptr, 4},
      {L"18", L"Número de Parafusos inválido -> VER AJUDA", 0},
      {L"12", L"Número de Parafusos insuficiente -> VER AJUDA", 0},
      {L"16.5", L"Número de Parafusos deve ser inteiro -> VER AJUDA", 0},
      {L"dez", L"Verifique o valor de Número de Parafusos -> VER AJUDA", 0},
      {L"0", L"Verifique o valor de Número de Parafusos -> VER AJUDA", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kvwin::toUtf8(c.count));
    if (c.message == nullptr) {
      // Accepted: the dialog closes for the insertion, whose pick is cancelled.
      const std::wstring said =
          run(L"KVAPOIOMOM2",
              {L"{dialog set p_num " + std::wstring(c.count) + L"}", L"{dialog press b_inserir}"});
      EXPECT_TRUE(has(said, L"Dialog ligmom2 ends with status 4")) << kvwin::toUtf8(said);
      EXPECT_TRUE(has(said, L"Selecione um pilar"));
      EXPECT_EQ(Mom2Params().rows, c.rows);
      EXPECT_DOUBLE_EQ(Mom2Params().diametro, 22.0) << "20 and the default clearance 2";
      continue;
    }
    const std::wstring said =
        dialog({L"{dialog set p_num " + std::wstring(c.count) + L"}", L"{dialog press b_inserir}"});
    EXPECT_TRUE(has(said, L"b_duvida enabled; error = \"" + std::wstring(c.message) + L"\""))
        << kvwin::toUtf8(said);
    EXPECT_EQ(count(said, L"VER AJUDA"), 1) << "one message only";
    // Status 4 is the one that leads to the insertion, so 0 shows that the refused press did not
    // get there.
    EXPECT_TRUE(has(said, L"Dialog ligmom2 ends with status 0"));
  }
}

// Both fields are wrong in the same press, so the checks must run on past the bolt count. The last
// failure decides the message and also the state of the help button.
TEST_F(Mom2Dialog, ALaterFailingFieldReplacesTheBoltMessageAndDisablesTheHelp) {
  std::wstring said = dialog({L"{dialog set p_num 18}", L"{dialog set t x}",
                              L"{dialog press b_inserir}", L"{dialog press b_duvida}"});
  EXPECT_TRUE(has(said, L"error = \"Verifique o valor de t\"")) << kvwin::toUtf8(said);
  EXPECT_FALSE(has(said, L"b_duvida enabled"));
  EXPECT_TRUE(has(said, L"the tile b_duvida is disabled")) << kvwin::toUtf8(said);
  // A decimal comma is no number.
  said = dialog({L"{dialog set p_diam 12,5}", L"{dialog press b_inserir}"});
  EXPECT_TRUE(has(said, L"error = \"Verifique o valor de Diametro de Parafusos\""))
      << kvwin::toUtf8(said);
}

// The refused count of 18 has to come first, because the help button can be pressed only after a
// bolt count error.
TEST_F(Mom2Dialog, TheHelpShowsTheLayoutSlideAndBothTexts) {
  const std::wstring said = dialog({L"{dialog set p_num 18}", L"{dialog press b_inserir}",
                                    L"{dialog press b_duvida}", L"{dialog ok}"});
  EXPECT_TRUE(has(said, L"Dialog duvida")) << kvwin::toUtf8(said);
  EXPECT_TRUE(has(said, L"list_box texto")) << kvwin::toUtf8(said);
  EXPECT_TRUE(has(said, L"[7 entries]")) << "3 lines and 4 lines\n" << kvwin::toUtf8(said);
}

// The diameter is set last because that step triggers the proposals: 2 x 20 = 40 for af1, af2, ab1
// and ab2, and 3 x 20 = 60 for af3 and af4. The 0.5 in ab1 is replaced just like an empty field.
TEST_F(Mom2Dialog, TheBoltDiameterProposesTheEmptyDistancesAndKeepsPositiveOnes) {
  const std::wstring said =
      dialog({L"{dialog set af1}", L"{dialog set af2}", L"{dialog set af3 45}", L"{dialog set af4}",
              L"{dialog set ab1 0.5}", L"{dialog set ab2}", L"{dialog set p_diam 20}"});
  EXPECT_TRUE(has(said, L"af1 = \"40\"; af2 = \"40\"; af4 = \"60\"; ab1 = \"40\"; ab2 = \"40\""))
      << kvwin::toUtf8(said);
  EXPECT_FALSE(has(said, L"af3 = \"60\"")) << "45 stays";
}

TEST_F(Mom2Dialog, WithoutEitherFileTheFirstUseWritesTheDefaults) {
  dialog({L"{dialog set p_diam 16}"});
  // The lines are af1, af2, af3, af4, ab1, ab2, the clearance and the current-style flag. A ninth
  // line with the style name follows only when the flag is 0.
  EXPECT_EQ(cfg(), "2\r\n2\r\n3\r\n3\r\n2\r\n2\r\n2\r\n1\r\n");
}

TEST_F(Mom2Dialog, TheDefaultsComeFromTheSharedFile) {
  dialog({});  // the plug-in's folder is this test's
  write(zozaze / "apoios.cfg", "1.5\r\n2.5\r\n3\r\n0\r\nB\r\n");
  WriteMom2DefaultCfg();
  EXPECT_EQ(cfg(), "3\r\n3\r\n3\r\n3\r\n2.5\r\n2.5\r\n1.5\r\n0\r\nB\r\n");
  ACHAR name[50] = L"";
  // The result is the flag itself: 0 when a named style was chosen, 1 together with "DIMSTYLE" for
  // the current one.
  EXPECT_EQ(GetPluginDimStyle(name, 50), 0);
  EXPECT_STREQ(name, L"B");
  EXPECT_DOUBLE_EQ(ReadMom2Folga(), 1.5);
}

// No pick is answered, so the values must be saved without a completed insertion. The distances,
// never typed here, are the proposals for diameter 20, with af3 and af4 as the two 60s.
TEST_F(Mom2Dialog, TheLastValuesAreWrittenAtInsertAndShownNextTime) {
  run(L"KVAPOIOMOM2", {L"{dialog set p_num 24}", L"{dialog set t 19}", L"{dialog set nervura 1}",
                       L"{dialog press b_inserir}"});
  EXPECT_EQ(bytes(folder / "ligMom2.kvi"),
            "24\r\n20\r\n40\r\n40\r\n60\r\n60\r\n40\r\n40\r\n19\r\n1\r\n");
  EXPECT_EQ(Mom2Params().nervura, 1);
  const std::wstring said = dialog({});
  EXPECT_TRUE(has(said, L"p_num \"Número de Parafusos:\" = \"24\"")) << kvwin::toUtf8(said);
  EXPECT_TRUE(has(said, L"t \"Espessura da chapa t (mm):\" = \"19\""));
}

TEST_F(Mom2Dialog, SettingsAcceptWritesTheFileWithTheChosenStyle) {
  addStyle(L"Cotas$0");
  addStyle(L"Detalhe");
  const std::wstring said =
      dialog({L"{dialog press b_config}", L"{dialog set af3 4}", L"{dialog set folga 1.5}",
              L"{dialog set current 0}", L"{dialog pick lista_dim \"Detalhe\"}", L"{dialog ok}"});
  EXPECT_EQ(cfg(), "2\r\n2\r\n4\r\n3\r\n2\r\n2\r\n1.5\r\n0\r\nDetalhe\r\n") << kvwin::toUtf8(said);
  EXPECT_FALSE(has(said, L"Cotas$0")) << "names with '$' are not listed";
  ACHAR name[50] = L"";
  EXPECT_EQ(GetPluginDimStyle(name, 50), 0);
  EXPECT_STREQ(name, L"Detalhe");
}

// The first ok is refused because a clearance of 0 is not accepted, which leaves the settings open
// for b_padrao. That button replaces both bad entries, so the second ok can write the file.
TEST_F(Mom2Dialog, SettingsChecksAndTheSharedDefaults) {
  write(zozaze / "apoios.cfg", "1\r\n4\r\n5\r\n1\r\n");
  std::wstring said =
      dialog({L"{dialog press b_config}", L"{dialog set ab1 x}", L"{dialog set folga 0}",
              L"{dialog ok}", L"{dialog press b_padrao}", L"{dialog ok}"});
  EXPECT_TRUE(has(said, L"error = \"Verifique o valor de Folga de Furação\""))
      << kvwin::toUtf8(said);
  // The shared defaults give af1, af2, ab1, ab2 and the clearance; af3 and af4 stay.
  EXPECT_EQ(cfg(), "5\r\n5\r\n3\r\n3\r\n4\r\n4\r\n1\r\n1\r\n");
}

TEST_F(Mom2Dialog, ASettingsFileThatCannotBeWrittenKeepsTheDefaultsAndSaysSo) {
  // A folder of that name makes reading and writing fail alike, so the values checked below can
  // come only from the defaults in memory.
  std::filesystem::create_directories(folder / "ligmom2.cfg");  // a folder in its place
  const std::wstring said =
      dialog({L"{dialog press b_config}", L"{dialog ok}", L"{dialog cancel}"});
  EXPECT_TRUE(has(said, L"error = \"Não foi possível gravar ligmom2.cfg\"")) << kvwin::toUtf8(said);
  EXPECT_TRUE(has(said, L"edit_box af3 \"Af3:\" = \"3\"")) << "the defaults in memory";
  EXPECT_DOUBLE_EQ(ReadMom2Folga(), 2.0);
  ACHAR name[50] = L"";
  EXPECT_EQ(GetPluginDimStyle(name, 50), 1);
  EXPECT_STREQ(name, L"DIMSTYLE");
}

}  // namespace

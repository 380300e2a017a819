// The splice-plate connection's main dialog: the checks of both bolt groups and the message
// left shown, the weld option, the distances proposed from the bolt diameters, the pictures,
// the settings file with its dialog and the remembered values.
#include <gtest/gtest.h>

#include "LigTala.h"
#include "LigTalaFixture.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"

namespace {

using talatest::TalaTest;

class TalaDialog : public TalaTest {
 protected:
  std::string cfg() { return bytes(folder / "ligTala.cfg"); }
  std::string vtr() { return bytes(folder / "ligTala.vtr"); }
  // The dialog with the bolted connection's group 1 switched on, then the actions.
  std::wstring bolted(std::vector<std::wstring> actions) {
    actions.insert(actions.begin(), L"{dialog set solda 0}");
    return dialog(actions);
  }
  // Accepted: the dialog closes for the insertion, whose pick is cancelled.
  std::wstring accept(std::vector<std::wstring> actions) {
    actions.push_back(L"{dialog press b_inserir}");
    return run(L"KVAPOIOTALA", actions);
  }
};

TEST_F(TalaDialog, BoltCountChecksLeaveTheLastMessage) {
  struct Case {
    const wchar_t* key;
    const wchar_t* count;
    const wchar_t* message;
  } cases[] = {
      {L"p_num1", L"3", L"Número de Parafusos deve ser par"},
      {L"p_num1", L"1", L"Número de Parafusos insuficiente"},
      {L"p_num1", L"4.5", L"Número de Parafusos deve ser inteiro"},
      {L"p_num1", L"x", L"Verifique o valor de Número de Parafusos"},
      {L"p_num2", L"0", L"Verifique o valor de Número de Parafusos"},
      {L"p_num2", L"5", L"Número de Parafusos deve ser par"},
      {L"esp", L"x", L"Verifique o valor de Espessura da Chapa"},
      {L"ab1", L"0", L"Verifique o valor de Ab1"},
      {L"af2", L"", L"Verifique o valor de Af2"},
      {L"p_diam2", L"12,5", L"Verifique o valor de Diametro de Parafusos"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kvwin::toUtf8(std::wstring(c.key) + L" " + c.count));
    const std::wstring said = bolted({L"{dialog set " + std::wstring(c.key) + L" " + c.count + L"}",
                                      L"{dialog press b_inserir}"});
    EXPECT_TRUE(has(said, L"error = \"" + std::wstring(c.message) + L"\"")) << kvwin::toUtf8(said);
    EXPECT_EQ(count(said, L"error = "), 1) << "one message shown";
    EXPECT_TRUE(has(said, L"Dialog ligTala ends with status 0")) << "the dialog stayed open";
  }
}

TEST_F(TalaDialog, TheLinesOfAGroupDivideItsBolts) {
  accept({L"{dialog set p_num2 6}", L"{dialog set radio2 02}"});
  EXPECT_EQ(TalaParams().R2, 2);
  EXPECT_EQ(TalaParams().N2, 3);
  accept({L"{dialog set p_num2 6}", L"{dialog set radio2 01}"});
  EXPECT_EQ(TalaParams().R2, 1);
  EXPECT_EQ(TalaParams().N2, 6);
  // Group 1 with the default values and the clearance of the default settings (the last
  // values, welded, are put away first).
  std::filesystem::remove(folder / "ligTala.vtr");
  accept({L"{dialog set solda 0}", L"{dialog set radio1 1}", L"{dialog set p_num1 8}"});
  const TalaParameters& p = TalaParams();
  EXPECT_EQ(p.solda, 0);
  EXPECT_EQ(p.R1, 1);
  EXPECT_EQ(p.N1, 8);
  EXPECT_DOUBLE_EQ(p.D1, 22);
  EXPECT_DOUBLE_EQ(p.ab1, 40);
  EXPECT_DOUBLE_EQ(p.af1, 70);
  EXPECT_DOUBLE_EQ(p.D2, 22);
  EXPECT_DOUBLE_EQ(p.t, 10);
}

TEST_F(TalaDialog, WeldedGroupOneIsDisabledUncheckedUnstoredAndZero) {
  // Welded by the dialog file's value: group 1's bad count is not looked at.
  std::wstring said = accept({L"{dialog set p_num1 3}"});
  EXPECT_TRUE(has(said, L"edit_box p_num1 = \"6\" (disabled)")) << kvwin::toUtf8(said);
  EXPECT_TRUE(has(said, L"Dialog ligTala ends with status 5")) << kvwin::toUtf8(said);
  const TalaParameters& p = TalaParams();
  EXPECT_EQ(p.solda, 1);
  EXPECT_EQ(p.R1 + p.N1, 0);
  EXPECT_EQ(p.D1 + p.ab1 + p.af1, 0.0);
  EXPECT_EQ(vtr(), "1\r\n1\r\n02\r\n4\r\n20\r\n35\r\n70\r\n10\r\n") << "eight lines";
  // Toggling the weld enables and disables the group.
  said = dialog({L"{dialog set solda 0}", L"{dialog set solda 1}"});
  EXPECT_TRUE(has(said, L"solda = \"0\"; t1 enabled")) << kvwin::toUtf8(said);
  EXPECT_TRUE(has(said, L"solda = \"1\"; t1 disabled")) << kvwin::toUtf8(said);
}

TEST_F(TalaDialog, TheBoltDiameterProposesTheEmptyFieldsOnly) {
  write(folder / "ligTala.cfg", "1\r\n2\r\n3\r\n10\r\n10\r\n2\r\n1\r\n");
  const std::vector<std::wstring> empty = {L"{dialog set p_diam2}", L"{dialog set ab1}",
                                           L"{dialog set ab2}",     L"{dialog set af1}",
                                           L"{dialog set af2}",     L"{dialog set p_diam1}"};
  std::vector<std::wstring> actions = empty;
  actions.push_back(L"{dialog set p_diam1 20}");
  std::wstring said = bolted(actions);
  EXPECT_TRUE(has(said,
                  L"p_diam1 = \"20\"; ab1 = \"40\"; af1 = \"60\"; p_diam2 = \"20\"; "
                  L"ab2 = \"40\"; af2 = \"60\"\n"))
      << kvwin::toUtf8(said);
  // Welded: group 2 only.
  actions = empty;
  actions.push_back(L"{dialog set p_diam2 20}");
  said = dialog(actions);
  EXPECT_TRUE(
      has(said, L"{dialog set p_diam2 20}\n  p_diam2 = \"20\"; ab2 = \"40\"; af2 = \"60\"\n"))
      << kvwin::toUtf8(said);
  // A filled field keeps its value; a bad diameter proposes nothing.
  said = bolted({L"{dialog set af2}", L"{dialog set ab1 55}", L"{dialog set p_diam1 24}"});
  EXPECT_TRUE(has(said, L"  p_diam1 = \"24\"; af2 = \"72\"\n")) << kvwin::toUtf8(said);
  said = bolted({L"{dialog set af2}", L"{dialog set p_diam1 x}"});
  EXPECT_TRUE(has(said, L"  p_diam1 = \"x\"\n  {dialog cancel}")) << kvwin::toUtf8(said);
}

TEST_F(TalaDialog, TheSettingsFileIsBuiltFromTheSharedDefaults) {
  write(zozaze / "apoios.cfg", "2\r\n2\r\n2\r\n1\r\n");
  dialog({L"{dialog set p_diam2 16}"});  // a reader of the file
  EXPECT_EQ(cfg(), "1\r\n2\r\n2\r\n10\r\n10\r\n2\r\n1\r\n");
  // A named style follows a flag 0.
  write(zozaze / "apoios.cfg", "1.5\r\n2.5\r\n3\r\n0\r\nDetalhe\r\n");
  WriteTalaDefaultCfg();
  EXPECT_EQ(cfg(), "1\r\n2.5\r\n3\r\n10\r\n10\r\n1.5\r\n0\r\nDetalhe\r\n");
  ACHAR name[50] = L"";
  EXPECT_EQ(ReadTalaDimStyle(name, 50), 0);
  EXPECT_STREQ(name, L"Detalhe");
  EXPECT_DOUBLE_EQ(ReadTalaFolga(), 1.5);
}

TEST_F(TalaDialog, ANotCentredFileCarriesTheDistanceAndEveryReaderFollows) {
  dialog({});  // the plug-in's folder is this test's
  write(folder / "ligTala.cfg", "0\r\n55\r\n2\r\n3\r\n12\r\n14\r\n1.5\r\n0\r\nCotas\r\n");
  const TalaCfg c = ReadTalaCfg();
  EXPECT_EQ(c.centrada, 0);
  EXPECT_DOUBLE_EQ(c.distancia, 55);
  EXPECT_DOUBLE_EQ(c.Ab, 2);
  EXPECT_DOUBLE_EQ(c.Af, 3);
  EXPECT_DOUBLE_EQ(c.f1, 12);
  EXPECT_DOUBLE_EQ(c.f2, 14);
  EXPECT_DOUBLE_EQ(ReadTalaFolga(), 1.5);
  ACHAR name[50] = L"";
  EXPECT_EQ(ReadTalaDimStyle(name, 50), 0);
  EXPECT_STREQ(name, L"Cotas");
  // The settings dialog shows the distance enabled and writes it back in its place.
  const std::wstring said = dialog({L"{dialog press b_config}", L"{dialog set distancia 60}",
                                    L"{dialog set current 1}", L"{dialog ok}"});
  EXPECT_TRUE(has(said, L"edit_box distancia = \"55\"\n")) << kvwin::toUtf8(said);
  EXPECT_EQ(cfg(), "0\r\n60\r\n2\r\n3\r\n12\r\n14\r\n1.5\r\n1\r\n");
  // The validation keeps what it read; the proposals read Ab and Af past the distance.
  accept({});
  EXPECT_EQ(TalaParams().centrada, 0);
  EXPECT_DOUBLE_EQ(TalaParams().distancia, 60);
  EXPECT_DOUBLE_EQ(TalaParams().D2, 21.5);
}

TEST_F(TalaDialog, SettingsChecksTheDefaultsButtonAndTheChosenStyle) {
  {
    AcDbDimStyleTable* table = nullptr;
    ASSERT_EQ(db->getDimStyleTable(table, AcDb::kForWrite), Acad::eOk);
    for (const ACHAR* n : {L"Cotas$0", L"Detalhe"}) {
      auto* rec = new AcDbDimStyleTableRecord;
      rec->setName(n);
      EXPECT_EQ(table->add(rec), Acad::eOk);
      rec->close();
    }
    table->close();
  }
  write(zozaze / "apoios.cfg", "1\r\n4\r\n5\r\n1\r\n");
  std::wstring said =
      dialog({L"{dialog press b_config}", L"{dialog set f2 x}", L"{dialog set folga 0}",
              L"{dialog set centrada 0}", L"{dialog ok}", L"{dialog set centrada 1}",
              L"{dialog set f2 7}", L"{dialog press b_padrao}", L"{dialog set current 0}",
              L"{dialog pick lista_dim \"Detalhe\"}", L"{dialog ok}"});
  EXPECT_TRUE(has(said, L"error = \"Verifique o valor de Folga de Furação\""))
      << kvwin::toUtf8(said);
  EXPECT_TRUE(has(said, L"centrada = \"0\"; t1 enabled; distancia enabled"));
  EXPECT_EQ(count(said, L"Dialog config ends with status 4"), 1);
  // b_padrao gives Ab, Af and the clearance; f1 and f2 keep theirs.
  EXPECT_EQ(cfg(), "1\r\n4\r\n5\r\n10\r\n7\r\n1\r\n0\r\nDetalhe\r\n") << kvwin::toUtf8(said);
  EXPECT_FALSE(has(said, L"Cotas$0")) << "names with '$' are not listed";
}

TEST_F(TalaDialog, AnUnwritableSettingsFileKeepsTheDefaultsInMemory) {
  std::filesystem::create_directories(folder / "ligTala.cfg");  // a folder in its place
  const std::wstring said =
      dialog({L"{dialog press b_config}", L"{dialog ok}", L"{dialog cancel}"});
  EXPECT_TRUE(has(said, L"error = \"Não foi possível gravar ligTala.cfg\"")) << kvwin::toUtf8(said);
  EXPECT_TRUE(has(said, L"edit_box f1 \"f1 (mm):\" = \"10\""));
  EXPECT_DOUBLE_EQ(ReadTalaFolga(), 2.0);
  ACHAR name[50] = L"";
  EXPECT_EQ(ReadTalaDimStyle(name, 50), 1);
  EXPECT_STREQ(name, L"DIMSTYLE");
}

TEST_F(TalaDialog, TheLastValuesComeBackAtTheNextStart) {
  accept({L"{dialog set solda 0}", L"{dialog set p_num1 4}", L"{dialog set radio1 1}",
          L"{dialog set esp 12.5}"});
  EXPECT_EQ(vtr(), "1\r\n0\r\n1\r\n4\r\n20\r\n40\r\n70\r\n02\r\n4\r\n20\r\n35\r\n70\r\n12.5\r\n");
  std::wstring said = dialog({});
  EXPECT_TRUE(has(said, L"toggle travar \"Valores da última ligação\" = \"1\""))
      << kvwin::toUtf8(said);
  EXPECT_TRUE(has(said, L"edit_box p_num1 = \"4\"\n")) << "enabled";
  EXPECT_TRUE(has(said, L"radio_row radio1 = \"1\""));
  EXPECT_TRUE(has(said, L"edit_box esp \"Espessura da Chapa (mm):\" = \"12.5\""));
  // A file not marked by 1 is ignored: the dialog file's values, group 1 disabled.
  write(folder / "ligTala.vtr",
        "0\r\n0\r\n1\r\n4\r\n20\r\n40\r\n70\r\n02\r\n4\r\n20\r\n35\r\n70\r\n9\r\n");
  said = dialog({});
  EXPECT_TRUE(has(said, L"toggle travar \"Valores da última ligação\" = \"0\""));
  EXPECT_TRUE(has(said, L"edit_box esp \"Espessura da Chapa (mm):\" = \"10\""));
  EXPECT_TRUE(has(said, L"edit_box p_num1 = \"6\" (disabled)"));
}

TEST_F(TalaDialog, AWeldedLastValueLeavesGroupOneWithoutLinesButCheckable) {
  write(folder / "ligTala.vtr", "1\r\n1\r\n02\r\n4\r\n20\r\n35\r\n70\r\n10\r\n");
  // Group 1 comes back empty; switching the weld off, its cluster has no choice.
  const std::wstring said =
      accept({L"{dialog set solda 0}", L"{dialog set p_num1 6}", L"{dialog set p_diam1 20}",
              L"{dialog set ab1 40}", L"{dialog set af1 70}"});
  EXPECT_TRUE(has(said,
                  L"radio_row radio1 (disabled)\n  radio_button 1 \"1\" = \"0\"\n  "
                  L"radio_button 2 \"2\" = \"0\""))
      << kvwin::toUtf8(said);
  EXPECT_TRUE(has(said, L"Dialog ligTala ends with status 5")) << kvwin::toUtf8(said);
  EXPECT_EQ(TalaParams().R1, 1) << "one line, not a division by none";
  EXPECT_EQ(TalaParams().N1, 6);
}

TEST_F(TalaDialog, TheFirstPictureAlternatesAndStaysAcrossTheSettings) {
  dialog({L"{dialog press img1}", L"{dialog press img1}", L"{dialog press img1}",
          L"{dialog press b_config}", L"{dialog cancel}"});
  EXPECT_EQ(TalaImg1Slides(), L"bico2 bico1 bico2 bico1 bico1");
  dialog({});
  EXPECT_EQ(TalaImg1Slides(), L"bico2") << "each start begins with bico2";
}

}  // namespace

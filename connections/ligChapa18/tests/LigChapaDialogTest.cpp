// The single-plate connection's main dialog: its checks and the message left shown, the help,
// the distances proposed from the bolt diameter, the settings file with its conditional lines,
// the remembered values and the settings dialog.
#include <gtest/gtest.h>

#include "LigChapa.h"
#include "LigChapaFixture.h"
#include "base/KvConnSettings.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "gi/Slide.h"

namespace {

using chapatest::ChapaTest;

class ChapaDialog : public ChapaTest {
 protected:
  // The ASSERT here leaves only this helper, so the calling test goes on even when the table can't
  // be opened. Once add succeeds the database owns the record, so it is closed and not deleted.
  // The table was opened for write and has to be closed before the dialog reads the styles.
  void addStyle(const std::wstring& name) {
    AcDbDimStyleTable* table = nullptr;
    ASSERT_EQ(db->getDimStyleTable(table, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbDimStyleTableRecord;
    rec->setName(name.c_str());
    EXPECT_EQ(table->add(rec), Acad::eOk);
    rec->close();
    table->close();
  }
};

// The accepted counts are even and from 4 up, in two bolts a row, so 10 gives 5 rows. Of the
// refused ones, 3 is too few, 5 is odd and 4.5 is not whole, each with its own message. A word and
// 0 share the general message. The rows value of a refused case is not read.
TEST_F(ChapaDialog, BoltCountChecksShowTheirMessageAndEnableTheHelp) {
  struct Case {
    const wchar_t* count;
    const wchar_t* message;  // null: accepted
    int rows;
  } cases[] = {
      {L"4", nullptr, 2},
      {L"6", nullptr, 3},
      {L"10", nullptr, 5},
      {L"3", L"Número de Parafusos insuficiente -> VER AJUDA", 0},
      {L"5", L"Número de Parafusos inválido -> VER AJUDA", 0},
      {L"4.5", L"Número de Parafusos deve ser inteiro -> VER AJUDA", 0},
      {L"quatro", L"Verifique o valor de Número de Parafusos -> VER AJUDA", 0},
      {L"0", L"Verifique o valor de Número de Parafusos -> VER AJUDA", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kvwin::toUtf8(c.count));
    if (c.message == nullptr) {
      // Accepted: the dialog closes for the insertion, whose pick is cancelled.
      const std::wstring said =
          run(L"KVAPOIOCHAPA",
              {L"{dialog set t_num " + std::wstring(c.count) + L"}", L"{dialog press b_inserir}"});
      // Status 5 is how the dialog ends when b_inserir passes the checks. A refused insert leaves
      // it open, and it then ends with status 0.
      EXPECT_TRUE(has(said, L"Dialog ligchapa ends with status 5")) << kvwin::toUtf8(said);
      EXPECT_TRUE(has(said, L"Selecione um pilar"));
      EXPECT_EQ(ChapaParams().rows, c.rows);
      EXPECT_DOUBLE_EQ(ChapaParams().diametro, 18.0) << "16 and the default clearance 2";
      continue;
    }
    const std::wstring said =
        dialog({L"{dialog set t_num " + std::wstring(c.count) + L"}", L"{dialog press b_inserir}"});
    // The help button and the message are matched as one string, so both must change in the same
    // answer to the press.
    EXPECT_TRUE(has(said, L"b_duvida enabled; error = \"" + std::wstring(c.message) + L"\""))
        << kvwin::toUtf8(said);
    EXPECT_EQ(count(said, L"VER AJUDA"), 1) << "one message only";
    EXPECT_TRUE(has(said, L"Dialog ligchapa ends with status 0"));
  }
}

// Two fields fail in one press: 3 bolts, then an empty diameter. The later check overwrites the
// message and also takes back the help that the bolt check would have enabled, so pressing
// b_duvida is refused.
TEST_F(ChapaDialog, ALaterFailingFieldReplacesTheBoltMessageAndDisablesTheHelp) {
  const std::wstring said = dialog({L"{dialog set t_num 3}", L"{dialog set t_diam}",
                                    L"{dialog press b_inserir}", L"{dialog press b_duvida}"});
  EXPECT_TRUE(has(said, L"error = \"Verifique o valor de Diametro de Parafusos\""))
      << kvwin::toUtf8(said);
  EXPECT_FALSE(has(said, L"b_duvida enabled"));
  EXPECT_TRUE(has(said, L"the tile b_duvida is disabled")) << kvwin::toUtf8(said);
}

TEST_F(ChapaDialog, TheHelpShowsTheLayoutSlideAndBothTexts) {
  const std::wstring said = dialog({L"{dialog set t_num 5}", L"{dialog press b_inserir}",
                                    L"{dialog press b_duvida}", L"{dialog ok}"});
  EXPECT_TRUE(has(said, L"Dialog duvida")) << kvwin::toUtf8(said);
  EXPECT_TRUE(has(said, L"list_box texto [6 entries]")) << "3 lines and 3 lines\n"
                                                        << kvwin::toUtf8(said);
  EXPECT_EQ(count(said, L"image img [2 image calls]"), 2) << "the slide over its fill";
  // The library holds the four slides the dialogs show.
  std::vector<std::wstring> names;
  // The library must be readable before its slides are tried one by one. Each is addressed as
  // library(slide), with the library's path written without its extension.
  ASSERT_EQ(kvgi::readSlideLibraryNames((folder / "ligChapa.slb").wstring(), names),
            kvgi::kSlideOk);
  for (const wchar_t* name : {L"Lig_chapa", L"Lig_chapa2", L"Lig_chapa_cfg", L"duvida_furacao"}) {
    kvgi::Slide slide;
    EXPECT_EQ(kvgi::readSlide((folder / "ligChapa").wstring() + L"(" + name + L")", slide),
              kvgi::kSlideOk)
        << kvwin::toUtf8(name);
    // A slide can be read without error and still hold nothing to draw, so its records are checked
    // too.
    EXPECT_FALSE(slide.records.empty());
  }
}

// A proposal is the bolt diameter times the multiple in the settings, and it goes into an empty
// field. Af1 is therefore cleared before the diameter is set: 2 x 16 = 32.
TEST_F(ChapaDialog, TheDiameterProposesTheEmptyDistancesInTheirModesOnly) {
  // Default settings: Af multiple 2, centred, automatic gauge: only Af1 is proposed.
  std::wstring said = dialog({L"{dialog set t_af1}", L"{dialog set t_diam 16}"});
  EXPECT_TRUE(has(said, L"t_af1 = \"32\"")) << kvwin::toUtf8(said);
  EXPECT_FALSE(has(said, L"t_ab = ")) << kvwin::toUtf8(said);
  EXPECT_FALSE(has(said, L"t_af2 = "));
  said = dialog({L"{dialog set t_af1 40}", L"{dialog set t_diam 16}"});
  EXPECT_FALSE(has(said, L"t_af1 = \"32\"")) << "40 is kept\n" << kvwin::toUtf8(said);
  // Not centred, no automatic gauge: Ab and Af2 enabled and proposed from their multiples.
  write(folder / "ligchapa.cfg", "0\r\n1.5\r\n3\r\n0\r\n2.5\r\n15\r\n15\r\n2\r\n1\r\n");
  // In this file the first 0 (not centred) is followed by the Ab multiple 1.5, then comes the Af
  // multiple 3, and the second 0 (gauge not automatic) is followed by the Af2 multiple 2.5. With a
  // diameter of 20 that gives 30, 60 and 50.
  said = dialog({L"{dialog set t_af1}", L"{dialog set t_diam 20}"});
  EXPECT_TRUE(has(said, L"t_ab = \"30\"; t_af1 = \"60\"; t_af2 = \"50\"")) << kvwin::toUtf8(said);
}

TEST_F(ChapaDialog, TheDefaultTilesAreDisabledUncheckedAndUnused) {
  const std::wstring said = run(L"KVAPOIOCHAPA", {L"{dialog set t_ab x}", L"{dialog set t_af2 x}",
                                                  L"{dialog press b_inserir}"});
  // Either wording proves the tile disabled: the refusal of the set, or the state in the dialog's
  // listing.
  EXPECT_TRUE(has(said, L"the tile t_ab is disabled") ||
              has(said, L"edit_box t_ab \"Ab:\" [disabled]"))
      << kvwin::toUtf8(said);
  EXPECT_TRUE(has(said, L"Dialog ligchapa ends with status 5")) << "not checked";
  EXPECT_EQ(cfg(), "1\r\n2\r\n1\r\n15\r\n15\r\n2\r\n1\r\n") << "the default file";
}

// The shared file's first line becomes the clearance, its third the Af multiple, and its last two
// the style flag and name. The 9 on its second line does not reach the plug-in's file.
TEST_F(ChapaDialog, TheDefaultsComeFromTheSharedFile) {
  dialog({});  // the plug-in's folder is this test's
  write(zozaze / "apoios.cfg", "1.5\r\n9\r\n2.5\r\n0\r\nB\r\n");
  WriteDefaultChapaCfg();
  EXPECT_EQ(cfg(), "1\r\n2.5\r\n1\r\n15\r\n15\r\n1.5\r\n0\r\nB\r\n");
  ACHAR name[50] = L"";
  // A return of 0 means the settings name a style, which is copied into the buffer. The 50 is the
  // buffer's size.
  EXPECT_EQ(GetPluginDimStyle(name, 50), 0);
  EXPECT_STREQ(name, L"B");
  EXPECT_DOUBLE_EQ(ReadChapaFolga(), 1.5);
}

// The file grows with its modes. A 0 for centred adds a line for Ab, a 0 for automatic one for
// Af2, and a 0 for the current style one for its name, so the default seven lines become ten. A
// reader that counted fixed lines would take the wrong value for everything after the first added
// line.
TEST_F(ChapaDialog, EveryReaderFindsTheLinesOfATenLineFile) {
  // Both styles must be in the drawing before the settings dialog fills its list.
  addStyle(L"Cotas$0");
  addStyle(L"Detalhe");
  const std::wstring said =
      dialog({L"{dialog press b_config}", L"{dialog set centrada 0}", L"{dialog set t_ab 1.5}",
              L"{dialog set auto 0}", L"{dialog set t_af2 3}", L"{dialog set folga 1.5}",
              L"{dialog set current 0}", L"{dialog pick lista_dim \"Detalhe\"}", L"{dialog ok}",
              L"{dialog set t_ab}", L"{dialog set t_af2}", L"{dialog set t_diam 20}"});
  EXPECT_EQ(cfg(), "0\r\n1.5\r\n2\r\n0\r\n3\r\n15\r\n15\r\n1.5\r\n0\r\nDetalhe\r\n")
      << kvwin::toUtf8(said);
  EXPECT_FALSE(has(said, L"Cotas$0")) << "names with '$' are not listed";
  // The dialog came back with Ab and Af2 enabled and proposed from the new multiples.
  EXPECT_TRUE(has(said, L"t_ab = \"30\"")) << kvwin::toUtf8(said);
  // 3 x 20 = 60, from the multiple just saved.
  EXPECT_TRUE(has(said, L"t_af2 = \"60\""));
  ACHAR name[50] = L"";
  EXPECT_EQ(GetPluginDimStyle(name, 50), 0);
  EXPECT_STREQ(name, L"Detalhe");
  EXPECT_DOUBLE_EQ(ReadChapaFolga(), 1.5);
  const ChapaCfg read = ReadChapaCfg();
  EXPECT_EQ(read.ab1, L"15");
  EXPECT_EQ(read.ab2, L"15");
  EXPECT_FALSE(read.centred());
  EXPECT_FALSE(read.automatic());
  // The insertion's checks take Ab and Af2 in this mode.
  run(L"KVAPOIOCHAPA",
      {L"{dialog set t_ab 25}", L"{dialog set t_af2 45}", L"{dialog press b_inserir}"});
  EXPECT_DOUBLE_EQ(ChapaParams().ab, 25);
  EXPECT_DOUBLE_EQ(ChapaParams().af2, 45);
  EXPECT_DOUBLE_EQ(ChapaParams().diametro, 17.5) << "the dialog file's 16";
  EXPECT_EQ(ChapaParams().centrada, 0);
  EXPECT_EQ(ChapaParams().automatico, 0);
  // A missing Ab is now a failed check.
  const std::wstring missing = dialog({L"{dialog set t_ab}", L"{dialog press b_inserir}"});
  EXPECT_TRUE(has(missing, L"error = \"Verifique o valor de Ab\"")) << kvwin::toUtf8(missing);
}

// The values are saved when the insert is accepted, although no member is picked afterwards.
TEST_F(ChapaDialog, TheLastValuesAreWrittenAtInsertAndShownNextTime) {
  run(L"KVAPOIOCHAPA",
      {L"{dialog set t_num 6}", L"{dialog set t_t 9.5}", L"{dialog press b_inserir}"});
  // Fields without a value keep an empty line, so the ones after them stay in their places.
  EXPECT_EQ(bytes(folder / "ligChapa.kvi"), "6\r\n16\r\n\r\n70\r\n\r\n9.5\r\n");
  const std::wstring said = dialog({});
  EXPECT_TRUE(has(said, L"t_num \"Número de Parafusos:\" = \"6\"")) << kvwin::toUtf8(said);
  EXPECT_TRUE(has(said, L"t_t \"Espessura da chapa t (mm):\" = \"9.5\""));
}

TEST_F(ChapaDialog, AutoAndCentradaTilesAreRememberedWhenTheDialogHasThem) {
  std::string dcl = bytes(folder / "ligchapa.dcl");
  const std::string list = ": toggle { key = \"gerar_listamat\"";
  const std::size_t at = dcl.find(list);
  // Without this stop a missing tile would pass npos to insert, which throws.
  ASSERT_NE(at, std::string::npos);
  dcl.insert(at,
             ": toggle { key = \"auto\"; value = \"1\"; }\r\n      "
             ": toggle { key = \"centrada\"; value = \"1\"; }\r\n      ");
  write(folder / "ligchapa.dcl", dcl);
  const std::wstring said = dialog({L"{dialog set auto 0}", L"{dialog set centrada 0}",
                                    L"{dialog press b_config}", L"{dialog cancel}"});
  EXPECT_EQ(count(said, L"Dialog ligchapa:"), 2) << kvwin::toUtf8(said);
  // The search starts at the last showing of the main dialog, because the first one, before the
  // settings were opened, also lists these tiles.
  EXPECT_TRUE(has(said.substr(said.rfind(L"Dialog ligchapa:")), L"toggle auto = \"0\""))
      << kvwin::toUtf8(said);
  EXPECT_TRUE(has(said.substr(said.rfind(L"Dialog ligchapa:")), L"toggle centrada = \"0\""));
}

// The first OK meets several bad fields and reports the clearance. The second, with t_ab1 and the
// clearance mended, still fails on the empty Ab. The third follows b_padrao and saves.
TEST_F(ChapaDialog, SettingsChecksAndTheSharedDefaults) {
  write(zozaze / "apoios.cfg", "1\r\n4\r\n5\r\n1\r\n");
  const std::wstring said =
      dialog({L"{dialog press b_config}", L"{dialog set t_ab1 x}", L"{dialog set folga 0}",
              L"{dialog set centrada 0}", L"{dialog set t_ab}", L"{dialog ok}",
              L"{dialog set t_ab1 20}", L"{dialog set folga 3}", L"{dialog ok}",
              L"{dialog set t_ab 2}", L"{dialog press b_padrao}", L"{dialog ok}"});
  EXPECT_TRUE(has(said, L"error = \"Verifique o valor de Folga de Furação\""))
      << kvwin::toUtf8(said);
  EXPECT_TRUE(has(said, L"error = \"Verifique o valor de Ab\"")) << kvwin::toUtf8(said);
  // The shared defaults give the clearance, Af and the style; the other tiles stay.
  EXPECT_EQ(cfg(), "0\r\n2\r\n5\r\n1\r\n20\r\n15\r\n1\r\n1\r\n");
}

TEST_F(ChapaDialog, ASettingsFileThatCannotBeCreatedKeepsTheDefaultsInMemory) {
  std::filesystem::create_directories(folder / "ligchapa.cfg");  // a folder in its place
  const std::wstring said =
      dialog({L"{dialog press b_config}", L"{dialog ok}", L"{dialog cancel}"});
  EXPECT_TRUE(has(said, L"error = \"Não foi possível gravar ligchapa.cfg\""))
      << kvwin::toUtf8(said);
  // t_ab1 belongs to the settings dialog, so its listing shows that the dialog still opened with
  // no file to read.
  EXPECT_TRUE(has(said, L"edit_box t_ab1")) << kvwin::toUtf8(said);
  EXPECT_DOUBLE_EQ(ReadChapaFolga(), 2.0);
  ACHAR name[50] = L"";
  // A return of 1 stands for the drawing's current style, and the buffer then holds DIMSTYLE
  // instead of a style's own name.
  EXPECT_EQ(GetPluginDimStyle(name, 50), 1);
  EXPECT_STREQ(name, L"DIMSTYLE");
}

}  // namespace

// The defaults dialog of the launcher: the default file, the values written folga first, the
// style choice, the checks that keep the file as it was, and a file that cannot be written.
#include <gtest/gtest.h>

#include <string>

#include "RedareFixture.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "win/Codepage.h"

namespace {

// Drives the defaults dialog through the launcher with scripted actions and checks both the
// transcript and the exact bytes of apoios.cfg. Each test starts from a root of its own with a
// one-row table, so the file exists only when the test or the dialog makes it. Running the dialog
// a second time shows that what was written is read back.
class RedareDefaults : public redaretest::LauncherTest {
 protected:
  void SetUp() override {
    LauncherTest::SetUp();
    // One row keeps the missing-table alert out of the transcript; no test here starts its module.
    table("A\tkv_nada\tchapa\tnada.arx\r\n");
    loadLauncher();
  }
  // The defaults dialog opened from the launcher with the actions given, then both closed.
  std::wstring defaults(std::vector<std::wstring> actions) {
    // The first action opens the defaults from the launcher and the last one closes the launcher,
    // so the actions given must close the defaults dialog themselves.
    actions.insert(actions.begin(), L"{dialog press config}");
    actions.push_back(L"{dialog cancel}");
    return run(L"KVAPOIOS", actions);
  }
  void addStyle(const std::wstring& name) {
    AcDbDimStyleTable* table = nullptr;
    ASSERT_EQ(db->getDimStyleTable(table, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbDimStyleTableRecord;
    rec->setName(name.c_str());
    // Once added, the record belongs to the table: it is closed here, not deleted.
    EXPECT_EQ(table->add(rec), Acad::eOk);
    rec->close();
    table->close();
  }
  std::string cfg() { return bytes(folder / "apoios.cfg"); }
};

TEST_F(RedareDefaults, AFreshFolderGetsTheDefaultFile) {
  const std::wstring said = defaults({L"{dialog cancel}"});
  EXPECT_EQ(cfg(), "2\r\n2\r\n2\r\n");
  EXPECT_TRUE(has(said, L"edit_box folga \"Folga de furação (mm):\" = \"2\""))
      << kvwin::toUtf8(said);
  // Without a flag line the file means the drawing's current settings.
  EXPECT_TRUE(has(said, L"toggle dim_cur_tog \"Usar o estilo corrente do desenho\" = \"1\""));
  EXPECT_TRUE(has(said, L"(disabled)"));
}

TEST_F(RedareDefaults, ValuesAreWrittenFolgaFirstAndShownAgain) {
  defaults(
      {L"{dialog set ab 2.5}", L"{dialog set af 3}", L"{dialog set folga 1.5}", L"{dialog ok}"});
  // The fields were set in another order, and the flag line appears because accepting writes the
  // toggle as well.
  EXPECT_EQ(cfg(), "1.5\r\n2.5\r\n3\r\n1\r\n");
  const std::wstring said = defaults({L"{dialog cancel}"});
  EXPECT_TRUE(has(said, L"folga \"Folga de furação (mm):\" = \"1.5\"")) << kvwin::toUtf8(said);
  EXPECT_TRUE(has(said, L"ab \"Ab (x diâmetro):\" = \"2.5\""));
  EXPECT_TRUE(has(said, L"af \"Af (x diâmetro):\" = \"3\""));
}

TEST_F(RedareDefaults, TheChosenStyleIsTheFifthLineAndSelectedNextTime) {
  const std::wstring twenty = L"Estilo-de-20-letras";  // with the one below, 20 characters
  addStyle(twenty + L"X");
  addStyle(std::wstring(60, L'L'));
  std::wstring said =
      defaults({L"{dialog set dim_cur_tog 0}", L"{dialog pick lista_dim 2}", L"{dialog ok}"});
  EXPECT_TRUE(has(said, L"[3 entries]")) << "the long name is not listed\n" << kvwin::toUtf8(said);
  // Turning the toggle off adds the flag 0 and the style name after the three numbers.
  EXPECT_EQ(cfg(), "2\r\n2\r\n2\r\n0\r\nEstilo-de-20-letrasX\r\n");
  said = defaults({L"{dialog cancel}"});
  EXPECT_TRUE(has(said, L"list_box lista_dim = \"2\" [3 entries]")) << kvwin::toUtf8(said);
}

TEST_F(RedareDefaults, AFailingFieldKeepsTheFileAndTheLastMessageStays) {
  write(folder / "apoios.cfg", "3\r\n3\r\n3\r\n1\r\n");
  const std::wstring said =
      defaults({L"{dialog set ab}", L"{dialog set folga -1}", L"{dialog ok}", L"{dialog cancel}"});
  EXPECT_TRUE(has(said, L"error = \"Verifique o valor de Folga de Furação\""))
      << kvwin::toUtf8(said);
  // The empty Ab fails first and the folga of -1 last, so only the second message is left.
  EXPECT_FALSE(has(said, L"Verifique o valor de Ab")) << "replaced by the later message";
  EXPECT_EQ(cfg(), "3\r\n3\r\n3\r\n1\r\n");
}

TEST_F(RedareDefaults, AFileThatCannotBeWrittenIsSaidAndTheDefaultsShown) {
  // A folder with the file's name can be neither read nor written as a file, which forces both
  // failures without touching permissions.
  std::filesystem::create_directories(folder / "apoios.cfg");
  const std::wstring said = defaults({L"{dialog ok}", L"{dialog cancel}"});
  EXPECT_TRUE(has(said, L"folga \"Folga de furação (mm):\" = \"2\"")) << kvwin::toUtf8(said);
  EXPECT_TRUE(has(said, L"error = \"Não foi possível gravar apoios.cfg\""));
  // Status 0 comes from the cancel: the failed write kept the dialog open, where a good one ends
  // it with 4.
  EXPECT_TRUE(has(said, L"Dialog apoios_cfg ends with status 0."));
}

}  // namespace

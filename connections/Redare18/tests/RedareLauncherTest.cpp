// The launcher: its table read once a showing, the list and the slide stepping, the launch of
// the chosen row with its failures, and the connection plug-ins it loads and unloads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RedareFixture.h"
#include "ed/AcEdCommandStack.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Codepage.h"
#include "win/Environment.h"

namespace {

using redaretest::LauncherTest;

// Runs KVAPOIOS with scripted dialog actions on small tables and reads the results from the
// transcript, the command stack and the dynamic linker. The tests cover the list and slide
// stepping, the return from the defaults dialog, launches that work or fail, and the loading and
// unloading of the connection modules. Every test has its own installation root, so only the
// modules it copies there can be found by the launcher.
class RedareLauncher : public LauncherTest {};

// Rows A, B (fields apart by two tabs) and C, the last line without a line feed.
const char* const kRows =
    "A\tkv_nada\tcantoneira\tnada\\nada18.arx\r\n"
    "B\t\tkv_teste_ligacao1\t\ttala\t\tKvConnTestFrame1.arx\r\n"
    "C\tkv_nada\tchapa\tnada\\nada18.arx";

TEST_F(RedareLauncher, ListsEveryRowAndTheSlideWrapsAround) {
  table(kRows);
  loadLauncher();
  const std::wstring said =
      run(L"KVAPOIOS", {L"{dialog pick lista \"B\"}", L"{dialog pick lista \"C\"}",
                        L"{dialog press img}", L"{dialog cancel}"});
  // Three entries show that row C counts although its line has no line feed.
  EXPECT_TRUE(has(said, L"list_box lista \"Ligação:\" = \"0\" [3 entries]")) << kvwin::toUtf8(said);
  EXPECT_TRUE(has(said,
                  L"lista = \"1\"\n  {dialog pick lista \"C\"}\n  lista = \"2\"\n"
                  L"  {dialog press img}\n  lista = \"0\""))
      << kvwin::toUtf8(said);
}

TEST_F(RedareLauncher, StepsPastTheNinthRowInDecimal) {
  std::string rows;
  // Rows R0 to R10: from row 8 the three presses give 9, 10 and 0, so both the two-digit index and
  // the wrap are met.
  for (int i = 0; i < 11; ++i) rows += "R" + std::to_string(i) + "\tkv_nada\tchapa\tnada.arx\r\n";
  table(rows);
  loadLauncher();
  const std::wstring said = run(L"KVAPOIOS", {L"{dialog pick lista 8}", L"{dialog press img}",
                                              L"{dialog press img}", L"{dialog press img}"});
  EXPECT_TRUE(has(said,
                  L"{dialog press img}\n  lista = \"9\"\n  {dialog press img}\n  lista = "
                  L"\"10\"\n  {dialog press img}\n  lista = \"0\""))
      << kvwin::toUtf8(said);
}

TEST_F(RedareLauncher, AfterTheDefaultsDialogEachRowIsListedOnceAndTheFirstSelected) {
  table(kRows);
  loadLauncher();
  // Row 2 is picked before the defaults open, so a selection kept over the return would show; the
  // press afterwards must go from 0 to 1.
  const std::wstring said = run(L"KVAPOIOS", {L"{dialog pick lista 2}", L"{dialog press config}",
                                              L"{dialog cancel}", L"{dialog press img}"});
  // One match for each showing: rows added to the old ones would make the second list six entries
  // long.
  EXPECT_EQ(count(said, L"lista \"Ligação:\" = \"0\" [3 entries]"), 2) << kvwin::toUtf8(said);
  EXPECT_TRUE(has(said, L"Dialog apoios_cfg ends with status 0.\nDialog apoios:"));
  EXPECT_TRUE(has(said, L"{dialog press img}\n  lista = \"1\"")) << kvwin::toUtf8(said);
}

TEST_F(RedareLauncher, OkRunsTheChosenRowsFunctionAndAlertsWhatCannotStart) {
  // The leading line feed ends row C, which has none. Row D names a module that is loaded but a
  // function it does not define.
  table(kRows + std::string("\r\nD\tkv_sem_funcao\tchapa\tKvConnTestFrame1.arx\r\n"));
  // Loaded beforehand from outside the launcher's folder, where no such file exists: row B can
  // start only because the loaded module is recognised by its file name.
  ASSERT_TRUE(load(redaretest::kTestPlugin));
  loadLauncher();
  std::wstring said = run(L"KVAPOIOS", {L"{dialog pick lista 1}", L"{dialog ok}"});
  EXPECT_TRUE(has(said, L"kv_teste_ligacao1: lista reiniciada")) << kvwin::toUtf8(said);
  EXPECT_FALSE(has(said, L"Não foi possível")) << kvwin::toUtf8(said);

  said = run(L"KVAPOIOS", {L"{dialog ok}"});
  // Row A fails at loading its module and row D at calling its function; the user sees the same
  // message for both.
  EXPECT_TRUE(has(said, L"Não foi possível iniciar a ligação \"A\".")) << kvwin::toUtf8(said);
  said = run(L"KVAPOIOS", {L"{dialog pick lista \"D\"}", L"{dialog ok}"});
  EXPECT_TRUE(has(said, L"Não foi possível iniciar a ligação \"D\".")) << kvwin::toUtf8(said);
}

TEST_F(RedareLauncher, AMissingTableIsAlertedOnceAndATableOfHeadersLaunchesNothing) {
  loadLauncher();
  std::wstring said = run(L"KVAPOIOS", {L"{dialog ok}"});
  EXPECT_EQ(count(said, L"ERRO! Arquivo \"apoios.lst\" não encontrado"), 1) << kvwin::toUtf8(said);
  // The empty table still lets OK choose row 0, which rowAt turns down, so no second alert
  // follows.
  EXPECT_FALSE(has(said, L"Não foi possível"));

  table("");
  said = run(L"KVAPOIOS", {L"{dialog ok}"});
  EXPECT_FALSE(has(said, L"Alert:")) << kvwin::toUtf8(said);
  // Status 5 proves that OK was taken and that the launch itself found nothing to start.
  EXPECT_TRUE(has(said, L"Dialog apoios ends with status 5."));
}

TEST_F(RedareLauncher, WithoutTheRootTheCommandAlertsAndEnds) {
  table(kRows);
  loadLauncher();
  // Emptied only after the launcher has loaded, so it is the command that meets the missing root.
  _wputenv_s(L"RUVADID2010", L"");
  const std::wstring said = run(L"KVAPOIOS");
  // Put back before the checks, so the rest of the session has its root again.
  _wputenv_s(L"RUVADID2010", root.wstring().c_str());
  EXPECT_TRUE(has(said, L"Variável de ambiente RUVADID2010 não definida.")) << kvwin::toUtf8(said);
  EXPECT_FALSE(has(said, L"Dialog apoios"));
}

// Tells the order in which modules leave.
struct Departures : AcRxDynamicLinker::Listener {
  std::vector<std::wstring> names;
  void moduleUnloaded(void* appId) override {
    // The name is copied while the linker still reports the module, for comparison after it has
    // gone.
    names.push_back(acrxDynamicLinker->applicationName(appId));
  }
};

TEST_F(RedareLauncher, TheSixModulesLoadAndUnloadInOrder) {
  // Stand-ins of the six connection modules where the launcher looks for them.
  const std::vector<std::string> paths = {"ligCant/ligCant18.arx",  "ligChapa/ligChapa18.arx",
                                          "ligMom1/ligMom1_18.arx", "ligMom2/ligMom2_18.arx",
                                          "ligTala/ligTala18.arx",  "ApoiosDlg18.arx"};
  std::vector<std::wstring> names;
  for (const std::string& p : paths) {
    const auto to = folder / p;
    std::filesystem::create_directories(to.parent_path());
    // One test module under six names is enough, since the modules are told apart by file name.
    std::filesystem::copy_file(std::filesystem::path(KV_TEST_MODULE_DIR) / "KvConnTestFrame1.arx",
                               to);
    names.push_back(to.filename().wstring());
  }
  loadLauncher();
  // Keeps just the six names in the linker's order, so other loaded modules do not disturb the
  // comparison.
  std::vector<std::wstring> loaded;
  for (const std::wstring& m : acrxDynamicLinker->loadedModules())
    for (const std::wstring& n : names)
      if (m == n) loaded.push_back(m);
  EXPECT_EQ(loaded, names);
  EXPECT_NE(acedRegCmds->lookupCmd(L"KVAPOIOS", true), nullptr);

  Departures departures;
  acrxDynamicLinker->addListener(&departures);
  // Unloading the launcher alone must take the six connections with it.
  ASSERT_TRUE(unload(redaretest::kLauncher));
  acrxDynamicLinker->removeListener(&departures);
  std::vector<std::wstring> left;
  for (const std::wstring& m : departures.names)
    for (const std::wstring& n : names)
      if (m == n) left.push_back(m);
  EXPECT_EQ(left, names);
  EXPECT_EQ(acedRegCmds->lookupCmd(L"KVAPOIOS", true), nullptr);
}

TEST_F(RedareLauncher, UnloadingKeepsTheConnectionsCommands) {
  table(kRows);
  ASSERT_TRUE(load(redaretest::kTestPlugin));
  loadLauncher();
  ASSERT_TRUE(unload(redaretest::kLauncher));
  // The test plug-in is not among the launcher's modules, so it stays loaded; its command would
  // vanish if the launcher removed the shared group instead of its own command.
  EXPECT_NE(acedRegCmds->lookupCmd(L"KVTESTELIGA1", true), nullptr);
  EXPECT_EQ(acedRegCmds->lookupCmd(L"KVAPOIOS", true), nullptr);
}

}  // namespace

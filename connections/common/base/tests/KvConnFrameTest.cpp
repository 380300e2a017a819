// The connection plug-in frame, through two test plug-ins on it: their commands in the shared
// group, their AutoLISP functions in every document, the main dialog's loop and the missing
// installation root.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "KvSession/KvSession.h"
#include "base/KvConnFrame.h"
#include "ed/AcApDocument.h"
#include "ed/AcEdCommandStack.h"
#include "ed/Transcript.h"
#include "lisp/AdsLisp.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Environment.h"

namespace {

// Loads two test plug-ins built on the frame into one session and checks what a user and the host
// would see: registered commands, function calls, dialog steps and alerts. Most checks read the
// text that commands leave in the transcript, so they depend on the exact wording the test
// plug-ins print. The last test needs no session and reads the plug-in table directly.
const std::wstring kUm = L"" KV_TEST_MODULE_DIR "/KvConnTestFrame1.arx";
const std::wstring kOutro = L"" KV_TEST_MODULE_DIR "/KvConnTestFrame5100.arx";

class ConnFrameTest : public kvtest::Session {
 protected:
  ConnFrameTest() : Session({kUm, kOutro}, true) {}

  static const AcEdCommand* command(const wchar_t* name) {
    return acedRegCmds->lookupCmd(name, true);
  }
  // What the plug-in's function answers the host.
  static int answer(const std::wstring& module) {
    using Answer = int (*)();
    // The function is found by its exported name, so its type is not checked: the cast must match
    // its real signature. The -1 stands for a missing export and equals neither of the expected
    // answers.
    auto f = reinterpret_cast<Answer>(
        acrxDynamicLinker->getSymbolAddress(module.c_str(), L"KvConnTestLispAnswer"));
    return f != nullptr ? f() : -1;
  }
  // Tells only whether the host could make the call. The list the function returns is released
  // unread, which is why the answers are checked through answer().
  static bool invoke(const wchar_t* name) {
    resbuf* args = acutBuildList(RTSTR, name, 0);
    resbuf* result = nullptr;
    const int rc = acedInvoke(args, &result);
    acutRelRb(args);
    acutRelRb(result);
    return rc == RTNORM;
  }
};

TEST_F(ConnFrameTest, BothCommandsShareTheGroupAndUnloadingOneKeepsTheOther) {
  for (const wchar_t* name : {L"KVTESTELIGA1", L"KVTESTELIGA5100"}) {
    const AcEdCommand* cmd = command(name);
    ASSERT_NE(cmd, nullptr) << name;
    EXPECT_STREQ(cmd->groupName(), L"DIALOG_COMMANDS");
    EXPECT_EQ(cmd->commandFlags(), ACRX_CMD_MODAL) << "they open dialogs, pick and insert";
  }
  // With false the lookup goes by local name instead of global name.
  EXPECT_NE(acedRegCmds->lookupCmd(L"kvtesteliga1", false), nullptr) << "the local name";
  // Both commands sit in one group, so this would fail if unloading removed the whole group
  // instead of the plug-in's own command.
  ASSERT_TRUE(unload(kOutro));
  EXPECT_EQ(command(L"KVTESTELIGA5100"), nullptr);
  EXPECT_NE(command(L"KVTESTELIGA1"), nullptr) << "the other plug-in keeps its command";
}

TEST_F(ConnFrameTest, ALaterDocumentGetsBothFunctions) {
  // Opened after both modules were loaded, so it has the functions only if the frame defines them
  // for each new document.
  AcApDocument* second = acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
  ASSERT_EQ(acDocManager->setCurDocument(second), Acad::eOk);
  // Drops earlier output, so the matches below can come only from these two calls.
  kved::clearTranscript();
  EXPECT_TRUE(invoke(L"kv_teste_ligacao1"));
  EXPECT_TRUE(invoke(L"KV_TESTE_LIGACAO5100"));
  // Each ran its main routine, which reset its list state before looking for its dialog.
  EXPECT_NE(kved::transcript().find(L"kv_teste_ligacao1: lista reiniciada"), std::wstring::npos);
  EXPECT_NE(kved::transcript().find(L"kv_teste_ligacao5100: lista reiniciada"), std::wstring::npos);
  EXPECT_EQ(answer(kUm), RSRSLT);
  EXPECT_EQ(answer(kOutro), RTNORM);
  acDocManager->closeDocument(second);
  // Makes the fixture's own document current again after the second one is closed.
  acDocManager->setCurDocument(doc);
}

TEST_F(ConnFrameTest, MainDialogLoopsOnThePluginsStatuses) {
  const auto root = useOwnRoot();
  std::filesystem::create_directories(root / "Zozaze");
  // This command puts the test plug-in's dialog file under the new root; without the file the main
  // routine would end at ads_load_dialog.
  run(L"KVTESTEINSTALA1");
  ASSERT_TRUE(std::filesystem::exists(root / "Zozaze" / "teste" / "teste.dcl"));
  kved::clearTranscript();
  // One run goes through three showings: the first press leaves for the settings, the second
  // connects the list, and the third showing takes 250 and inserts, which ends the loop.
  const std::wstring said =
      run(L"KVTESTELIGA1", {L"{dialog press configurar}", L"{dialog press lista}",
                            L"{dialog set valor 250}", L"{dialog press inserir}"});
  // The toggle is expected at "1" only after the list was connected, since the frame sets it from
  // *generateList on each showing.
  const std::wstring steps[] = {L"lista reiniciada", L"configuração", L"lista conectada",
                                L"gerar_listamat \"Gerar lista de material\" = \"1\"",
                                L"inserção de 250 (lista 1)"};
  std::size_t at = 0;
  for (const std::wstring& step : steps) {
    // Each search starts where the previous step was found, so a step printed too early counts as
    // missing.
    at = said.find(step, at);
    ASSERT_NE(at, std::wstring::npos)
        << "missing, or out of order: " << std::string(step.begin(), step.end()) << "\n"
        << std::string(said.begin(), said.end());
  }
  // A new run starts from the first values, the list not connected.
  const std::wstring again = run(L"KVTESTELIGA1", {L"{dialog cancel}"});
  // The 250 typed in the run before must not survive into this one.
  EXPECT_NE(again.find(L"valor \"Valor:\" = \"100\""), std::wstring::npos);
  EXPECT_NE(again.find(L"gerar_listamat \"Gerar lista de material\" = \"0\""), std::wstring::npos);
}

TEST_F(ConnFrameTest, WithoutTheRootTheMainRoutineAlertsAndEnds) {
  // Copied into a string, because the pointer from _wgetenv may no longer be valid once the
  // variable changes.
  const std::wstring former = _wgetenv(L"RUVADID2010") != nullptr ? _wgetenv(L"RUVADID2010") : L"";
  _wputenv_s(L"RUVADID2010", L"");
  const std::wstring said = run(L"KVTESTELIGA1");
  // Restored before the checks, so the tests that follow find the root again whatever the outcome.
  _wputenv_s(L"RUVADID2010", former.c_str());
  EXPECT_NE(said.find(L"Variável de ambiente RUVADID2010 não definida."), std::wstring::npos);
  // The reset must not have run: the frame looks for the root before it calls any step.
  EXPECT_EQ(said.find(L"lista reiniciada"), std::wstring::npos);
}

TEST(KvConnPlugins, TheFiveRowsAreFoundByModuleName) {
  // Written in lower case on purpose, as the row says "ligCant18" and the lookup ignores case.
  const KvConnPlugin* cant = KvConnFindPlugin(L"ligcant18");
  ASSERT_NE(cant, nullptr);
  EXPECT_STREQ(cant->globalName, L"kvapoiocant");
  EXPECT_EQ(cant->lispResult, RTNORM);
  EXPECT_EQ(cant->helpDcl, nullptr);
  const KvConnPlugin* tala = KvConnFindPlugin(L"ligTala18");
  ASSERT_NE(tala, nullptr);
  // This row has its insert and settings statuses the other way round from the cantoneira row, so
  // a mix-up would open the settings on an insertion.
  EXPECT_EQ(tala->insertStatus, 5);
  EXPECT_EQ(tala->settingsStatus, 4);
  EXPECT_EQ(tala->lispResult, RSRSLT);
  for (const wchar_t* m : {L"ligMom2_18", L"ligMom1_18", L"ligChapa18"})
    EXPECT_NE(KvConnFindPlugin(m), nullptr);
  EXPECT_EQ(KvConnFindPlugin(L"Redare18"), nullptr);
}

}  // namespace

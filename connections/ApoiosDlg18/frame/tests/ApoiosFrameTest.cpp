// The plug-in frame: both commands in their group with the module's resources, the AutoLISP
// function in every document, the command routines, the refused unload and the name the
// connection launcher loads the module by.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/ApoiosFixture.h"
#include "ed/AcApDocument.h"
#include "ed/AcEdCommandStack.h"
#include "lisp/AdsLisp.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Resources.h"

namespace {

using apoiostest::ApoiosTest;
using apoiostest::kPlugin;
using apoiostest::narrow;

// Helpers shared by the tests of the loaded module: one reaches a dialog resource through a module
// handle, the other calls an AutoLISP function by name.
class ApoiosFrameTest : public ApoiosTest {
 protected:
  static const kvwin::DialogTemplate* dialogTemplate(HINSTANCE module, int id) {
    return reinterpret_cast<const kvwin::DialogTemplate*>(
        LockResource(LoadResource(module, FindResource(module, MAKEINTRESOURCE(id), RT_DIALOG))));
  }
  // Releases only the argument list it built. The result list passes to the caller, who has to
  // release it with acutRelRb.
  static int invoke(const wchar_t* name, resbuf** result) {
    resbuf* args = acutBuildList(RTSTR, name, 0);
    const int rc = acedInvoke(args, result);
    acutRelRb(args);
    return rc;
  }
};

TEST_F(ApoiosFrameTest, LoadingRegistersBothCommandsWithTheModulesResources) {
  for (const wchar_t* name : {L"KVAPTOPO", L"KVCOTAR"}) {
    const AcEdCommand* cmd = acedRegCmds->lookupCmd(name, true);
    ASSERT_NE(cmd, nullptr) << narrow(name);
    EXPECT_STREQ(cmd->groupName(), L"APOIOSDLG");
    EXPECT_STREQ(cmd->localName(), name);
    // ACRX_CMD_MODAL is zero, so a modal command with no further flags reads back as 0. The -1
    // below is the function code registraComandos passes for both commands.
    EXPECT_EQ(cmd->commandFlags(), 0);
    EXPECT_EQ(cmd->functionCode(), -1);
    // The module whose resources the command runs with holds both dialogs.
    EXPECT_NE(dialogTemplate(cmd->resourceHandle(), 9033), nullptr) << narrow(name);
    EXPECT_NE(dialogTemplate(cmd->resourceHandle(), 9049), nullptr) << narrow(name);
  }
  // The init message calls acrxRegisterAppMDIAware, which is what this query reads back.
  EXPECT_TRUE(acrxDynamicLinker->isAppMDIAware(L"ApoiosDlg18.arx"));
}

// A number that is both a control and a resource names each in its own kind.
TEST_F(ApoiosFrameTest, ControlIdsAndResourceIdsAreKeptApart) {
  HINSTANCE module = acedRegCmds->lookupCmd(L"KVAPTOPO", true)->resourceHandle();
  const kvwin::DialogTemplate* dialog = dialogTemplate(module, 9033);
  ASSERT_NE(dialog, nullptr);
  // An id that no control carries gives an empty statement, so a lost control shows up as a failed
  // comparison.
  auto statement = [dialog](int id) {
    for (const kvwin::DialogItem& item : dialog->items)
      if (item.id == id) return item.statement;
    return std::wstring();
  };
  EXPECT_EQ(statement(9039), L"EDITTEXT");
  EXPECT_EQ(statement(9049), L"EDITTEXT");
  EXPECT_EQ(statement(9074), L"AUTORADIOBUTTON");
  EXPECT_EQ(statement(9075), L"AUTORADIOBUTTON");
  // 9039 is an edit field and an icon but not a bitmap, while 9074 and 9075 are radio buttons and
  // bitmaps. A lookup therefore has to go by kind as well as by number.
  EXPECT_NE(FindResource(module, MAKEINTRESOURCE(9039), RT_ICON), nullptr);
  EXPECT_EQ(FindResource(module, MAKEINTRESOURCE(9039), RT_BITMAP), nullptr);
  // LoadBitmap hands over a new GDI object on each pass, so every handle is deleted once its size
  // has been read.
  for (int bitmap : {9032, 9073, 9074, 9075}) {
    HBITMAP h = LoadBitmap(module, MAKEINTRESOURCE(bitmap));
    ASSERT_NE(h, nullptr) << bitmap;
    BITMAP size{};
    GetObject(h, sizeof size, &size);
    EXPECT_EQ(size.bmWidth, 200);
    EXPECT_EQ(size.bmHeight, 220);
    DeleteObject(h);
  }
  for (int icon : {9023, 9039, 9041, 9042, 9043})
    EXPECT_NE(FindResource(module, MAKEINTRESOURCE(icon), RT_ICON), nullptr) << icon;
}

// The load-drawing message defines the function once per document, so a second document is opened
// to show that the first one's definition is not what answers.
TEST_F(ApoiosFrameTest, EachDocumentDefinesTheLaunchersFunctionWhichAnswersNil) {
  AcApDocument* second = acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
  ASSERT_EQ(acDocManager->setCurDocument(second), Acad::eOk);
  // Cancelling the dialog makes KvApTopo return at once, so the call needs no drawing input.
  // ApoioTopoLisp sets no return value, hence the nil or empty result.
  dialogo({L"{dialog cancel}"});
  resbuf* result = nullptr;
  EXPECT_EQ(invoke(L"kv_apoio_topo", &result), RTNORM);
  EXPECT_TRUE(result == nullptr || result->restype == RTNIL);
  acutRelRb(result);
  EXPECT_TRUE(has(kved::transcript(), L"caption \"Apoio 2\"")) << narrow(kved::transcript());
  // The fixture's own document is made current again once the second one is closed.
  acDocManager->closeDocument(second);
  acDocManager->setCurDocument(doc);
}

TEST_F(ApoiosFrameTest, KvApTopoEndsAfterTheDialogWithNothingDrawn) {
  // The answers stop at the dialog's OK, so the command gets no member and returns before any
  // plate is created.
  const std::wstring said =
      run(L"KVAPTOPO", {L"{dialog set 9050 4}", L"{dialog set 9051 16}", L"{dialog set 9049 12}",
                        L"{dialog set 9039 30}", L"{dialog set 9045 30}", L"{dialog set 9046 30}",
                        L"{dialog set 9047 60}", L"{dialog set 9077 8}", L"{dialog ok}"});
  EXPECT_TRUE(has(said, L"caption \"Apoio 2\"")) << narrow(said);
  EXPECT_TRUE(has(said, L"9114 Button \"\" icon")) << "the toolbar shows its icons";
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(caixas.empty()) << narrow(caixas.front().texto);
  EXPECT_TRUE(modelSpace().empty());
  const std::wstring cotar = run(L"KVCOTAR");
  EXPECT_TRUE(has(cotar, L"\nSelecione uma entidade:")) << narrow(cotar);
}

TEST_F(ApoiosFrameTest, TheModuleRefusesToUnloadButItsUnloadMessageRemovesTheGroup) {
  EXPECT_FALSE(unload(kPlugin)) << "the module never unlocks itself";
  // The command is looked up between the two steps, to show that the refused unload left the group
  // in place.
  EXPECT_NE(acedRegCmds->lookupCmd(L"KVAPTOPO", true), nullptr);
  // Sending the message directly runs the handler while the module stays loaded. Its removeGroup
  // call takes both commands away together.
  EXPECT_EQ(acrxDynamicLinker->sendMessage(L"ApoiosDlg18.arx", AcRx::kUnloadAppMsg, nullptr),
            AcRx::kRetOK);
  EXPECT_EQ(acedRegCmds->lookupCmd(L"KVAPTOPO", true), nullptr);
  EXPECT_EQ(acedRegCmds->lookupCmd(L"KVCOTAR", true), nullptr);
}

// The connection launcher asks for "<root>\Zozaze\ApoiosDlg18.arx".
TEST(ApoiosModuleName, TheLaunchersPathIsTheSupportModule) {
  // The leading wide literal makes the whole concatenation wide even where the macro is a narrow
  // string. Only the file name of the resolved path is compared.
  const std::wstring asked = L"" KV_TEST_ROOT L"\\Zozaze\\ApoiosDlg18.arx";
  EXPECT_EQ(std::filesystem::path(kvrx::resolveModule(asked.c_str())).filename().string(),
            "ApoiosDlg18.arx");
}

}  // namespace

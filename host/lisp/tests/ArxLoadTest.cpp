/*
 * Tests loading of modules by direct call, from AutoLISP, on a typed command and at start-up. The
 * demand-load tests first write registry entries with entry, then run a command or the start-up
 * pass, and look at the loaded modules and the transcript. Because the transcript gathers text, it
 * is cleared where a later check must not match earlier output.
 */
#include <fstream>

#include "LispFixture.h"

#include "ed/AcEdCommandStack.h"

namespace {

using kvwin::Registry;
constexpr Registry::Root kMachine = Registry::Root::LocalMachine;

class ArxLoad : public LispFixture {
 protected:
  // A demand-load entry as the configurator writes it.
  static void entry(const std::wstring& app, DWORD controls, const std::wstring& loader,
                    const std::vector<std::pair<std::wstring, std::wstring>>& commands) {
    // One key per application, with the controls and the module path as values and the name and
    // commands in subkeys.
    std::wstring key = std::wstring(kvlisp::kApplicationsKey) + L"\\" + app;
    Registry::setDword(kMachine, key, L"LOADCTRLS", controls);
    Registry::setString(kMachine, key, L"Loader", loader);
    Registry::setString(kMachine, key + L"\\Name", app, app);
    for (const auto& [global, local] : commands)
      Registry::setString(kMachine, key + L"\\Commands", global, local);
  }

  static bool loaded(const std::wstring& fileName) {
    // The comparison is exact, so callers give the file name with its case and extension, as in
    // KvLispTestFuncs.arx.
    std::vector<std::wstring> names = acrxDynamicLinker->loadedModules();
    return std::find(names.begin(), names.end(), fileName) != names.end();
  }
};

TEST_F(ArxLoad, LoadsUnloadsAndListsModules) {
  std::wstring path = modulePath("KvLispTestFuncs");
  EXPECT_EQ(acedArxLoad(path.c_str()), RTNORM);
  // A second load of the same module is refused with a message and leaves the first in place, as
  // the single name listed below shows.
  EXPECT_EQ(acedArxLoad(path.c_str()), RTERROR);
  EXPECT_TRUE(said(L"is already loaded."));
  EXPECT_EQ(acedArxLoad(L"no_such_module"), RTERROR);
  EXPECT_EQ(acedArxLoad(nullptr), RTERROR);

  resbuf* names = acedArxLoaded();
  ASSERT_NE(names, nullptr);
  EXPECT_EQ(names->restype, RTSTR);
  EXPECT_STREQ(names->resval.rstring, L"KvLispTestFuncs.arx");
  EXPECT_EQ(names->rbnext, nullptr);
  acutRelRb(names);
  EXPECT_EQ(eval(L"(arx)"), L"(\"KvLispTestFuncs.arx\")");

  // Unloading takes the bare file name and ignores its case, though the load was given a full
  // path.
  EXPECT_EQ(acedArxUnload(L"KVLISPTESTFUNCS.ARX"), RTNORM);
  EXPECT_EQ(acedArxUnload(L"KVLISPTESTFUNCS.ARX"), RTERROR);
  EXPECT_EQ(acedArxLoaded(), nullptr);
}

TEST_F(ArxLoad, AutoLispLoadsModulesToo) {
  std::wstring path = modulePath("KvLispTestFuncs");
  EXPECT_EQ(eval(L"(arxload \"" + path + L"\")"), L"\"" + path + L"\"");
  EXPECT_EQ(eval(L"(kvt_str)"), L"\"hello\"");
  // The module is already loaded, so the load fails and the second argument comes back instead of
  // an error.
  EXPECT_EQ(eval(L"(arxload \"" + path + L"\" \"again\")"), L"\"again\"");
  EXPECT_EQ(eval(L"(arxunload \"kvlisptestfuncs\")"), L"\"kvlisptestfuncs\"");
  kved::clearTranscript();
  EXPECT_FALSE(kvlisp::evaluate(L"(arxunload \"kvlisptestfuncs\")"));
  EXPECT_TRUE(said(L"; error: ARXUNLOAD failed"));
  EXPECT_FALSE(kvlisp::evaluate(L"(arxload \"no_such_module\")"));
  EXPECT_TRUE(said(L"; error: ARXLOAD failed"));
}

TEST_F(ArxLoad, TypingADemandLoadCommandLoadsItsModuleAndRunsIt) {
  // The two entries differ in their controls: 4 loads the module when its command is typed, 2 does
  // not.
  entry(L"KV__LISPTEST", 4, modulePath("KvLispTestFuncs"), {{L"KVTDEMAND", L"KVTDEMAND"}});
  entry(L"KV__OTHER", 2, modulePath("KvLispTestCaller"), {{L"KVTOTHER", L"KVTOTHER"}});

  EXPECT_EQ(kved::runCommandLine(L"kvtdemand"), kved::CommandStatus::Ran);
  EXPECT_TRUE(said(L"kvtdemand ran")) << kvwin::toUtf8(kved::transcript());
  EXPECT_TRUE(loaded(L"KvLispTestFuncs.arx"));
  EXPECT_EQ(eval(L"(kvt_str)"), L"\"hello\"");

  // Not loaded on a command: its entry loads at start-up only.
  EXPECT_EQ(kved::runCommandLine(L"KVTOTHER"), kved::CommandStatus::Unknown);
  EXPECT_FALSE(loaded(L"KvLispTestCaller.arx"));

  ASSERT_EQ(acedArxUnload(L"KvLispTestFuncs"), RTNORM);
  // Unloading takes the module's command and its AutoLISP functions away with it, so the run below
  // can succeed only by loading the module again.
  EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"KVTDEMAND"), nullptr);
  EXPECT_FALSE(kvlisp::evaluate(L"(kvt_str)"));
  // The entry is still there: the next use loads the module again.
  kved::clearTranscript();
  EXPECT_EQ(kved::runCommandLine(L"_KVTDEMAND"), kved::CommandStatus::Ran);
  EXPECT_TRUE(said(L"kvtdemand ran"));
}

TEST_F(ArxLoad, DemandLoadingOffLoadsNothing) {
  entry(L"KV__LISPTEST", 4, modulePath("KvLispTestFuncs"), {{L"KVTDEMAND", L"KVTDEMAND"}});
  // With 1 the entry is passed over although its controls allow loading on a command; 3 lets the
  // same call load it.
  ASSERT_EQ(eval(L"(setvar \"DEMANDLOAD\" 1)"), L"1");
  EXPECT_FALSE(kvlisp::demandLoadCommand(L"KVTDEMAND"));
  EXPECT_FALSE(loaded(L"KvLispTestFuncs.arx"));
  ASSERT_EQ(eval(L"(setvar \"DEMANDLOAD\" 3)"), L"3");
  EXPECT_TRUE(kvlisp::demandLoadCommand(L"KVTDEMAND"));
}

TEST_F(ArxLoad, LocalCommandNamesAndBrokenEntries) {
  entry(L"KV__BROKEN", 4, L"C:\\nowhere\\missing18.arx", {{L"KVTDEMAND", L"KVTDEMAND"}});
  // The global name KVTDEMAND also stands in the broken entry, so this module can be reached only
  // by its local name DEMANDA.
  entry(L"KV__LOCAL", 12, modulePath("KvLispTestFuncs"), {{L"KVTDEMAND", L"DEMANDA"}});
  EXPECT_FALSE(kvlisp::demandLoadCommand(L"nosuch"));
  EXPECT_FALSE(kvlisp::demandLoadCommand(L""));
  // The first entry naming the command does not load: no other is tried for it.
  EXPECT_FALSE(kvlisp::demandLoadCommand(L"kvtdemand"));
  EXPECT_TRUE(kvlisp::demandLoadCommand(L"demanda"));
  EXPECT_TRUE(loaded(L"KvLispTestFuncs.arx"));
}

TEST_F(ArxLoad, StartUpEntriesLoadAtStartUp) {
  entry(L"KV__INIT", 2, modulePath("KvLispTestFuncs"), {});
  entry(L"KV__LATER", 4, modulePath("KvLispTestCaller"), {{L"X", L"X"}});
  // The result is the number of modules loaded: the entry with 2 counts, the one with 4 waits for
  // its command.
  EXPECT_EQ(kvlisp::loadStartupApplications(), 1);
  EXPECT_TRUE(loaded(L"KvLispTestFuncs.arx"));
  EXPECT_FALSE(loaded(L"KvLispTestCaller.arx"));
  // A second pass finds the module already loaded and adds nothing.
  EXPECT_EQ(kvlisp::loadStartupApplications(), 0);
}

TEST_F(ArxLoad, TheDocumentStartFileRunsOncePerDocument) {
  std::filesystem::create_directories(dir_ / "acad" / "Support");
  // The start file calls functions of the test module, so that module has to be loaded before a
  // document opens.
  std::ofstream(dir_ / "acad" / "Support" / "acad2010doc.lsp", std::ios::binary)
      << "(kvt_count)\r\n(setq started (kvt_str \"doc\"))\r\n";
  Registry::setString(kMachine, kvlisp::kProductKey, L"AcadLocation",
                      kvwin::fromUtf8((dir_ / "acad").string()));
  entry(L"KV__INIT", 2, modulePath("KvLispTestFuncs"), {});
  ASSERT_EQ(kvlisp::loadStartupApplications(), 1);
  kved::clearTranscript();

  // Two documents are opened and the module's counter reaches 2. A 3 would mean that the file had
  // run once too often.
  openDocument(&doc2_);
  int third = 3;
  openDocument(&third);
  const std::wstring& t = kved::transcript();
  EXPECT_NE(t.find(L"kvt_count 1"), std::wstring::npos) << kvwin::toUtf8(t);
  EXPECT_NE(t.find(L"kvt_count 2"), std::wstring::npos);
  EXPECT_EQ(t.find(L"kvt_count 3"), std::wstring::npos);
  EXPECT_EQ(t.find(L"; error"), std::wstring::npos);
  // Variables are the document's own: the one opened first never ran the start file.
  EXPECT_EQ(eval(L"started"), L"nil");
}

}  // namespace

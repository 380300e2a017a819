// Loading the test module: the messages it gets, in order, and what it leaves behind.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ed/AcEdCommandStack.h"
#include "ed/Transcript.h"
#include "rx/rx.h"
#include "win/Codepage.h"
#include "win/Environment.h"
#include "win/Paths.h"

namespace {

// The directory is a string literal set by the build, joined to the file name at compile time and
// then converted from UTF-8.
const std::wstring kModule = kvwin::fromUtf8(KV_TEST_MODULE_DIR "/KvHostTestModule.arx");

// What the module printed, one message a line.
std::vector<std::wstring> moduleLines() {
  std::vector<std::wstring> out;
  const std::wstring& t = kved::transcript();
  const std::wstring tag = L"KvHostTestModule: ";
  for (std::size_t p = t.find(tag); p != std::wstring::npos; p = t.find(tag, p + 1)) {
    std::size_t end = t.find(L'\n', p);
    // Cuts out the text between tag and line end. With the tag (18 characters) at p = 0 and the
    // newline at 29, the length is 29 - 0 - 18 = 11, which is kInitAppMsg. A last line without a
    // newline is taken to the end.
    out.push_back(t.substr(p + tag.size(),
                           end == std::wstring::npos ? std::wstring::npos : end - p - tag.size()));
  }
  return out;
}

bool transcriptHas(const std::wstring& text) {
  return kved::transcript().find(text) != std::wstring::npos;
}

class LinkerTest : public ::testing::Test {
 protected:
  void SetUp() override { kved::clearTranscript(); }
  void TearDown() override {
    // The module reads this setting, so it must be emptied before the unload below, or a test that
    // stopped early could leave the module refusing.
    _wputenv_s(L"KV_HOST_TEST_MODULE_FAIL", L"");
    // The linker outlives the fixture, and the documents are addresses of its members; they must
    // be closed before those members go.
    for (void* doc : acrxDynamicLinker->openDocuments()) acrxDynamicLinker->documentClosing(doc);
    // Unlike unloadModule this also takes locked modules, so the next test starts with none
    // loaded.
    acrxDynamicLinker->unloadAllModules();
  }
  AcRxDynamicLinker* linker = acrxDynamicLinker;
  // Stand for documents by their addresses alone; the values are not used.
  int docA = 0, docB = 0;
};

}  // namespace

TEST_F(LinkerTest, ModuleSeesEveryMessageInOrder) {
  // Opened before the load on purpose: the module must be told of documents already open, right
  // after its kInitAppMsg.
  linker->documentOpened(&docA);
  ASSERT_TRUE(linker->loadModule(kModule.c_str(), false));
  EXPECT_EQ(linker->loadedModules(), std::vector<std::wstring>{L"KvHostTestModule.arx"});

  // What its init registered.
  EXPECT_NE(acedRegCmds->lookupGlobalCmd(L"HOSTHELLO"), nullptr);
  AcRxClass* thing = AcRxClass::cast(acrxClassDictionary->at(L"KvHostTestThing"));
  ASSERT_NE(thing, nullptr);
  EXPECT_STREQ(thing->dxfName(), L"KV_HOST_TEST_THING");
  EXPECT_EQ(thing->myParent(), AcRxObject::desc());
  AcRxObject* obj = kvrx::createByName(L"KvHostTestThing");
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(obj->isA(), thing);
  delete obj;
  EXPECT_FALSE(linker->isApplicationLocked(L"KvHostTestModule"));
  // Modules are matched without regard to case, and with or without the extension.
  EXPECT_TRUE(linker->isAppMDIAware(L"kvhosttestmodule.ARX"));

  using LogFn = const wchar_t* (*)();
  auto log = reinterpret_cast<LogFn>(
      linker->getSymbolAddress(L"KvHostTestModule", L"kvHostTestModuleLog"));
  ASSERT_NE(log, nullptr);
  // The function and the string it returns belong to the module, so they are used before the
  // unload.
  EXPECT_STREQ(log(), L"kInitAppMsg\nkLoadDwgMsg doc1\n");

  linker->documentOpened(&docB);
  linker->documentOpened(&docB);  // already open: nothing more
  linker->documentClosing(&docA);
  EXPECT_EQ(linker->openDocuments(), std::vector<void*>{&docB});
  // docB is still open here, yet the module gets no kUnloadDwgMsg for it: the expected lines go
  // from doc1's close straight to kUnloadAppMsg.
  ASSERT_TRUE(linker->unloadModule(L"KvHostTestModule", false));
  linker->documentClosing(&docB);  // no module left to tell

  EXPECT_EQ(moduleLines(),
            (std::vector<std::wstring>{L"kInitAppMsg", L"kLoadDwgMsg doc1", L"kLoadDwgMsg doc2",
                                       L"kUnloadDwgMsg doc1", L"kUnloadAppMsg"}));
  EXPECT_TRUE(linker->loadedModules().empty());
  // The command and the class came from the module and must be gone with it, or a lookup could
  // lead to unmapped code.
  EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"HOSTHELLO"), nullptr);
  EXPECT_FALSE(acrxClassDictionary->has(L"KvHostTestThing"));
  EXPECT_EQ(linker->getSymbolAddress(L"KvHostTestModule", L"kvHostTestModuleLog"), nullptr);
}

TEST_F(LinkerTest, SecondLoadLoadsNothingMore) {
  ASSERT_TRUE(acrxLoadModule(kModule.c_str(), false));
  ASSERT_TRUE(acrxLoadModule(L"KvHostTestModule", false));  // found by its file name
  ASSERT_TRUE(acrxLoadModule(kModule.c_str(), true));
  // A single kInitAppMsg shows that the repeated loads answered true without starting the module
  // again.
  EXPECT_EQ(moduleLines(), std::vector<std::wstring>{L"kInitAppMsg"});
  EXPECT_EQ(linker->loadedModules().size(), 1u);
  EXPECT_TRUE(acrxUnloadModule(L"KVHOSTTESTMODULE.ARX"));
  EXPECT_FALSE(acrxUnloadModule(L"KvHostTestModule"));  // not loaded any more
}

TEST_F(LinkerTest, LockedModuleIsNotUnloaded) {
  ASSERT_TRUE(linker->loadModule(kModule.c_str(), false));
  using IdFn = void* (*)();
  // Looks up the exported function and calls it at once, so appId holds the id the module was
  // given, not the function's address.
  auto appId = reinterpret_cast<IdFn>(
      linker->getSymbolAddress(L"KvHostTestModule", L"kvHostTestModuleAppId"))();
  ASSERT_NE(appId, nullptr);
  EXPECT_TRUE(linker->lockApplication(appId));
  EXPECT_TRUE(linker->isApplicationLocked(L"KvHostTestModule"));
  EXPECT_FALSE(linker->unloadModule(L"KvHostTestModule"));
  EXPECT_TRUE(transcriptHas(L"locked"));
  EXPECT_EQ(linker->loadedModules().size(), 1u);
  // The lock is checked before the module is told anything, so no kUnloadAppMsg was sent.
  EXPECT_EQ(moduleLines(), std::vector<std::wstring>{L"kInitAppMsg"});

  EXPECT_TRUE(acrxUnlockApplication(appId));
  EXPECT_TRUE(linker->unloadModule(L"KvHostTestModule"));
  EXPECT_FALSE(linker->unlockApplication(appId));  // no such application any more
}

TEST_F(LinkerTest, EndOfSessionUnloadsLockedModulesToo) {
  ASSERT_TRUE(linker->loadModule(kModule.c_str(), false));
  using IdFn = void* (*)();
  linker->lockApplication(reinterpret_cast<IdFn>(
      linker->getSymbolAddress(L"KvHostTestModule", L"kvHostTestModuleAppId"))());
  // The lock holds back unloadModule, not this call; the module still gets its kUnloadAppMsg.
  linker->unloadAllModules();
  EXPECT_TRUE(linker->loadedModules().empty());
  EXPECT_EQ(moduleLines(), (std::vector<std::wstring>{L"kInitAppMsg", L"kUnloadAppMsg"}));
}

TEST_F(LinkerTest, SendMessageReachesTheModule) {
  ASSERT_TRUE(linker->loadModule(kModule.c_str(), false));
  EXPECT_EQ(linker->sendMessage(L"KvHostTestModule", AcRx::kInvkSubrMsg, nullptr), AcRx::kRetOK);
  // A name that isn't loaded gives kRetError, and the lines below show that the loaded module
  // didn't get the message.
  EXPECT_EQ(linker->sendMessage(L"NotLoaded", AcRx::kInvkSubrMsg, nullptr), AcRx::kRetError);
  EXPECT_EQ(moduleLines(), (std::vector<std::wstring>{L"kInitAppMsg", L"kInvkSubrMsg"}));
}

TEST_F(LinkerTest, ModuleThatAnswersErrorStays) {
  // Refusing its init: not loaded, and not told to unload what it never set up.
  _wputenv_s(L"KV_HOST_TEST_MODULE_FAIL", L"init");
  EXPECT_FALSE(linker->loadModule(kModule.c_str(), false));
  EXPECT_TRUE(linker->loadedModules().empty());
  EXPECT_TRUE(transcriptHas(L"initialisation failed"));
  // No kUnloadAppMsg follows the refused init.
  EXPECT_EQ(moduleLines(), std::vector<std::wstring>{L"kInitAppMsg"});

  // Refusing its unload: still loaded, and still working.
  _wputenv_s(L"KV_HOST_TEST_MODULE_FAIL", L"unload");
  ASSERT_TRUE(linker->loadModule(kModule.c_str(), false));
  EXPECT_FALSE(linker->unloadModule(L"KvHostTestModule"));
  EXPECT_EQ(linker->loadedModules().size(), 1u);
  // The command is still registered, so a refused unload must not have begun to take the module
  // apart.
  EXPECT_NE(acedRegCmds->lookupGlobalCmd(L"HOSTHELLO"), nullptr);
  // The module would go on refusing while the setting says unload.
  _wputenv_s(L"KV_HOST_TEST_MODULE_FAIL", L"");
  EXPECT_TRUE(linker->unloadModule(L"KvHostTestModule"));
}

// A shared library without an entry point is a library, not a plug-in: it loads by its plain
// name, takes no messages and is not listed among the modules.
TEST_F(LinkerTest, APlainLibraryLoadsWithoutJoiningTheModules) {
  const std::wstring path = kvwin::fromUtf8(KV_TEST_MODULE_DIR "/KvHostTestPlain");
  EXPECT_EQ(std::filesystem::path(kvrx::resolveModule(path.c_str())).filename(),
            "KvHostTestPlain.so");
  // Drops whatever was printed so far, so the check for an empty transcript covers just the two
  // loads.
  kved::clearTranscript();
  EXPECT_TRUE(linker->loadModule(path.c_str(), false));
  EXPECT_TRUE(linker->loadModule(path.c_str(), false));
  EXPECT_TRUE(kved::transcript().empty()) << kvwin::toUtf8(kved::transcript());
  EXPECT_TRUE(linker->loadedModules().empty());
}

// Plug-ins are loaded so that later modules find the earlier ones' exports; a function two
// plug-ins both define must still be each one's own inside it.
TEST_F(LinkerTest, PlugInsCallTheirOwnFunctionsOfASharedName) {
  for (const char* twin : {"A", "B"}) {
    const std::string path = std::string(KV_TEST_MODULE_DIR "/KvHostTestTwin") + twin;
    ASSERT_TRUE(linker->loadModule(kvwin::fromUtf8(path).c_str(), false)) << twin;
    // RTLD_NOLOAD gives a handle only if the library is already loaded, which proves the linker
    // loaded this very file. The handle adds a reference, released by dlclose below.
    void* handle = dlopen((path + ".arx").c_str(), RTLD_LAZY | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr) << twin;
    auto ask = reinterpret_cast<int (*)()>(
        dlsym(handle, (std::string("kvHostTestTwinAsk") + twin).c_str()));
    ASSERT_NE(ask, nullptr) << twin;
    // Each twin answers with its own letter. If the shared name were bound to the first one
    // loaded, B would answer 'A'.
    EXPECT_EQ(ask(), twin[0]);
    dlclose(handle);
  }
}

TEST_F(LinkerTest, FailedLoadsSayWhy) {
  std::filesystem::path dir = std::filesystem::path(kvwin::stateDir()) / "scratch" / "linker";
  std::filesystem::create_directories(dir);
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // load is tried.
  std::ofstream(dir / "Broken.arx") << "not a shared object";
  struct Case {
    std::wstring name;
    std::wstring why;
  } cases[] = {
      {L"NoSuchModule", L"no such module"},
      {L"", L"without a name"},
      {kvwin::fromUtf8((dir / "Broken.arx").string()), L"Broken.arx"},
      // Its dependency has an entry point; it has none of its own.
      {kvwin::fromUtf8(KV_TEST_MODULE_DIR "/KvHostTestNoEntry.arx"), L"has no acrxEntryPoint"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kvwin::toUtf8(c.name));
    // Emptied for each case, so a reason printed for an earlier name can't satisfy this one.
    kved::clearTranscript();
    EXPECT_FALSE(linker->loadModule(c.name.c_str(), false));
    EXPECT_TRUE(transcriptHas(c.why)) << kvwin::toUtf8(kved::transcript());
    EXPECT_TRUE(linker->loadedModules().empty());
  }
  EXPECT_FALSE(linker->loadModule(nullptr, false));
  EXPECT_FALSE(linker->unloadModule(nullptr));
  EXPECT_EQ(linker->sendMessage(nullptr, AcRx::kInvkSubrMsg, nullptr), AcRx::kRetError);
  linker->documentOpened(nullptr);
  EXPECT_TRUE(linker->openDocuments().empty());
}

TEST_F(LinkerTest, TellsWhichModuleIsWhoAndListenersWhatHappened) {
  // Looks at the transcript at the moment of each call, which is how it can tell whether the
  // module had its message before the listener was told.
  struct Ear : AcRxDynamicLinker::Listener {
    std::vector<std::wstring> heard;
    void* unloaded = nullptr;
    void moduleUnloaded(void* appId) override {
      unloaded = appId;
      heard.push_back(L"module gone");
    }
    // Told after the modules had their message.
    void documentOpened(void*) override {
      heard.push_back(transcriptHas(L"kLoadDwgMsg doc1") ? L"opened after" : L"opened before");
    }
    void documentClosed(void*) override {
      heard.push_back(transcriptHas(L"kUnloadDwgMsg doc1") ? L"closed after" : L"closed before");
    }
  } ear;
  linker->addListener(&ear);
  // Were it entered twice, each event would be heard twice and the list below would not match.
  linker->addListener(&ear);  // once only
  ASSERT_TRUE(linker->loadModule(kModule.c_str(), false));
  auto appIdOf = reinterpret_cast<void* (*)()>(
      linker->getSymbolAddress(L"KvHostTestModule", L"kvHostTestModuleAppId"));
  ASSERT_NE(appIdOf, nullptr);
  void* id = appIdOf();
  EXPECT_EQ(linker->applicationName(id), L"KvHostTestModule.arx");
  EXPECT_EQ(linker->applicationName(&docA), L"");
  // Any address inside a module's image can identify it; here it is that of an exported function.
  // The address of docA lies in no module and gives null.
  EXPECT_EQ(linker->applicationAt(reinterpret_cast<const void*>(appIdOf)), id);
  EXPECT_EQ(linker->applicationAt(&docA), nullptr);
  // Both are null here because no module is being called and no message is being delivered.
  EXPECT_EQ(linker->currentApplication(), nullptr);
  EXPECT_EQ(linker->messageDocument(), nullptr);
  EXPECT_EQ(linker->sendMessageTo(&docA, AcRx::kInvkSubrMsg, nullptr), AcRx::kRetError);
  EXPECT_EQ(linker->sendMessageTo(id, AcRx::kInvkSubrMsg, nullptr), AcRx::kRetOK);
  EXPECT_TRUE(transcriptHas(L"kInvkSubrMsg"));

  linker->documentOpened(&docA);
  linker->documentClosing(&docA);
  ASSERT_TRUE(linker->unloadModule(L"KvHostTestModule"));
  // The listener gets the same id the module had while loaded, so it can drop what it kept under
  // that id.
  EXPECT_EQ(ear.unloaded, id);
  EXPECT_EQ(ear.heard,
            (std::vector<std::wstring>{L"opened after", L"closed after", L"module gone"}));

  // ear is a local variable and the linker outlives it, so it must be taken off before the test
  // returns.
  linker->removeListener(&ear);
  linker->documentOpened(&docB);
  EXPECT_EQ(ear.heard.size(), 3u);
}

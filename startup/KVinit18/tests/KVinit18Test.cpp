// The start-up plug-in loaded into the host: the registry key of each release, the root
// published with PATH extended, the message boxes of a missing installation, and
// KVsetInstalado.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KvSession/KvSession.h"
#include "db/AcDbDatabase.h"
#include "ed/AcApDocument.h"
#include "ed/CommandLine.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "lisp/ArxLoad.h"
#include "lisp/Evaluator.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Environment.h"
#include "win/MessageBox.h"
#include "win/Registry.h"

namespace {

using kvwin::Registry;

// The empty wide literal in front makes the joined constant wide, so KV_TEST_ROOT has to be a
// string literal and not a variable.
const std::wstring kModule = L"" KV_TEST_ROOT "/Support/KVinit18.arx";

class KVinit18Test : public kvtest::Session {
 protected:
  // The empty list names no plug-in to load, so each test can prepare the registry and the
  // environment before start() loads the module.
  KVinit18Test() : Session({}, true) {}
  // The start-up finds no root in the environment and a bare search path; the test's message
  // boxes are counted, answered OK.
  void SetUp() override {
    Registry::reload();
    SetEnvironmentVariable(L"RUVADID2010", nullptr);
    SetEnvironmentVariable(L"PATH", L"/usr/bin");
    Session::SetUp();
    kvwin::setMessageBoxAnswerer([this](const std::wstring& text, const std::wstring&, UINT) {
      boxes.push_back(text);
      return IDOK;
    });
  }
  // ACADVER has to be set before the load, because the plug-in reads it while handling kInitAppMsg
  // to choose its registry key.
  void start(const wchar_t* release) {
    kved::setHostVariable(L"ACADVER", release);
    ASSERT_TRUE(load(kModule));
  }
  // A missing variable comes back as the text "(unset)", since a wide string can't be built from
  // the null that _wgetenv returns.
  static std::wstring env(const wchar_t* name) {
    const wchar_t* v = _wgetenv(name);
    return v ? v : L"(unset)";
  }
  bool said(const std::wstring& text) {
    return kved::transcript().find(text) != std::wstring::npos;
  }
  std::vector<std::wstring> boxes;
};

// Both texts are compared whole with what the plug-in shows, so a change of wording there has to
// be made here too.
constexpr const wchar_t* kMissingKey =
    L"KV_MorIX não encontrado.Verifique a Instalação. Contate Borvane.";
constexpr const wchar_t* kMissingValue =
    L"Variável de ambiente do KV_MorIX não encontrada.\nVerifique a Instalação. Contate Borvane.";

}  // namespace

// The plug-in takes the first row, from the newest down, that the release reaches: "18.1 (build
// note)" parses as 18.1, passes over 20.0 and 19.0 and stops at 18.0, which gives 2010.
TEST_F(KVinit18Test, EachReleaseReadsTheKeyOfItsYear) {
  struct Case {
    const wchar_t* release;
    const wchar_t* key;
  };
  // 18.x and 19.0 by their years; 14.0 appends the empty year with its backslash.
  for (const Case& c : {Case{L"18.1 (build note)", L"SOFTWARE\\Borvane\\KV_MorIX2010\\"},
                        Case{L"19.0", L"SOFTWARE\\Borvane\\KV_MorIX2013\\"},
                        Case{L"14.0", L"SOFTWARE\\Borvane\\KV_MorIX\\"}}) {
    SCOPED_TRACE(c.release);
    // Clearing the branch leaves just this case's key, so a plug-in that opened another year's key
    // would find nothing.
    Registry::deleteTree(Registry::Root::LocalMachine, L"SOFTWARE\\Borvane");
    Registry::setString(Registry::Root::LocalMachine, c.key, L"RUVADID2010", L"/opt/kv");
    SetEnvironmentVariable(L"RUVADID2010", nullptr);
    // Each load puts the support folder in front of PATH, so without this reset the second case
    // would find it there twice.
    SetEnvironmentVariable(L"PATH", L"/usr/bin");
    kved::clearTranscript();
    boxes.clear();
    start(c.release);
    EXPECT_EQ(env(L"RUVADID2010"), L"/opt/kv");
    EXPECT_EQ(env(L"PATH"), L"/opt/kv\\support;/usr/bin");
    EXPECT_TRUE(said(L"\nKV_MorIX: Carregando KvInit"));
    EXPECT_TRUE(said(L"\nKV_MorIX: Variável de ambiente registrada com sucesso."));
    EXPECT_TRUE(boxes.empty());
    // The start-up code runs on loading, so the module has to go before the next case can run it
    // again.
    acrxDynamicLinker->unloadAllModules();
  }
}

TEST_F(KVinit18Test, WithoutThePathVariableTheSupportFolderIsAlone) {
  Registry::setString(Registry::Root::LocalMachine, L"SOFTWARE\\Borvane\\KV_MorIX2010\\",
                      L"RUVADID2010", L"/opt/kv");
  SetEnvironmentVariable(L"PATH", nullptr);
  start(L"18.0");
  EXPECT_EQ(env(L"PATH"), L"/opt/kv\\support");
}

TEST_F(KVinit18Test, AMissingInstallationShowsItsMessageAndSetsNothing) {
  struct Case {
    const wchar_t* what;
    std::wstring root;  // empty: no value at all
    bool key;
    const wchar_t* box;
  };
  // The plug-in's buffer holds 257 characters, and this root needs 258 with its terminator, so the
  // query fails just as it does for an absent value.
  const std::wstring tooLong(257, L'r');  // with its terminator past the 515 bytes
  for (const Case& c :
       {Case{L"no key", L"", false, kMissingKey}, Case{L"no value", L"", true, kMissingValue},
        Case{L"too long", tooLong, true, kMissingValue}}) {
    SCOPED_TRACE(c.what);
    Registry::deleteTree(Registry::Root::LocalMachine, L"SOFTWARE\\Borvane");
    // An empty root still creates the key, but under the value name "Other", so opening the key
    // succeeds and the query for RUVADID2010 fails.
    if (c.key)
      Registry::setString(Registry::Root::LocalMachine, L"SOFTWARE\\Borvane\\KV_MorIX2010",
                          c.root.empty() ? L"Other" : L"RUVADID2010",
                          c.root.empty() ? L"x" : c.root);
    kved::clearTranscript();
    boxes.clear();
    start(L"18.0");
    // Comparing the whole list also proves that one box appeared and no second one followed.
    EXPECT_EQ(boxes, std::vector<std::wstring>{c.box});
    EXPECT_EQ(env(L"RUVADID2010"), L"(unset)");
    EXPECT_EQ(env(L"PATH"), L"/usr/bin");
    EXPECT_FALSE(said(L"registrada com sucesso"));
    // The function is defined all the same; without a root it says so and loads nothing.
    const std::size_t modules = acrxDynamicLinker->loadedModules().size();
    EXPECT_TRUE(kvlisp::evaluate(L"(KVsetInstalado)"));
    EXPECT_TRUE(said(L"Navegador não carregado"));
    EXPECT_EQ(acrxDynamicLinker->loadedModules().size(), modules);
    acrxDynamicLinker->unloadAllModules();
  }
}

TEST_F(KVinit18Test, SetInstaladoLoadsTheBrowserFromTheSupportFolder) {
  Registry::setString(Registry::Root::LocalMachine, L"SOFTWARE\\Borvane\\KV_MorIX2010\\",
                      L"RUVADID2010", L"" KV_TEST_ROOT);
  start(L"18.0");
  std::wstring value;
  EXPECT_TRUE(kvlisp::evaluate(L"(KVsetInstalado)", &value));
  // KVsetInstalado hands no value back to Lisp, so the expression yields nil even when the load
  // succeeds.
  EXPECT_EQ(value, L"nil");
  bool found = false;
  // The plug-in asks for "navegador" under the support folder, while the loaded module is listed
  // with its release suffix, hence the search for part of the name.
  for (const std::wstring& m : acrxDynamicLinker->loadedModules())
    if (m.find(L"Navegador18") != std::wstring::npos) found = true;
  EXPECT_TRUE(found) << kved::transcript();
}

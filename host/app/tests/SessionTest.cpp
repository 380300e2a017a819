// Sessions run in-process: what the modules see from start to end, and what is left after.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/Session.h"
#include "ed/AcEdCommandStack.h"
#include "ed/CommandLine.h"
#include "ed/Transcript.h"
#include "rx/rx.h"
#include "win/Paths.h"

namespace fs = std::filesystem;

namespace {

std::string writeScript(const std::string& name, const std::string& text) {
  fs::path file = fs::path(kvwin::stateDir()) / name;
  std::ofstream(file, std::ios::binary) << text;
  return file.string();
}

kvapp::Options options(const std::string& script) {
  kvapp::Options o;
  o.root = KV_TEST_ROOT;
  o.loads = {KV_TEST_MODULE_DIR "/KvHostTestModule.arx"};
  o.script = script;
  return o;
}

}  // namespace

TEST(SessionTest, ModulesSeeTheWholeSession) {
  std::string script = writeScript("hello.scr", "HOSTHELLO\n");
  for (int run = 0; run < 2; ++run) {  // a second session in the same process starts afresh
    SCOPED_TRACE(run);
    kved::endTranscriptLine();
    kved::clearTranscript();
    EXPECT_EQ(kvapp::Session(options(script)).run(), kvapp::kExitOk);
    EXPECT_EQ(kved::transcript(),
              L"\nKvHostTestModule: kInitAppMsg\nKvHostTestModule: kLoadDwgMsg doc1\n"
              L"Command: HOSTHELLO\nMódulo de teste: olá\n"
              L"\nKvHostTestModule: kUnloadDwgMsg doc1\nKvHostTestModule: kUnloadAppMsg\n");
    EXPECT_TRUE(acrxDynamicLinker->loadedModules().empty());
    EXPECT_TRUE(acrxDynamicLinker->openDocuments().empty());
    EXPECT_EQ(kved::pendingInput(), 0u);
  }
}

TEST(SessionTest, FailuresLeaveNothingBehind) {
  struct Case {
    const char* what;
    kvapp::Options options;
    int code;
  } cases[] = {
      {"unknown command", options(writeScript("unknown.scr", "NOSUCH\nHOSTHELLO\n")), kvapp::kExitUnknownCommand},
      {"failed load", [] { auto o = options(writeScript("hello.scr", "HOSTHELLO\n")); o.loads.push_back("NoSuchModule"); return o; }(),
       kvapp::kExitLoadFailed},
      {"missing script", options("/nonexistent/x.scr"), kvapp::kExitNoScript},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(kvapp::Session(c.options).run(), c.code);
    EXPECT_TRUE(acrxDynamicLinker->loadedModules().empty());
    EXPECT_TRUE(acrxDynamicLinker->openDocuments().empty());
    EXPECT_EQ(kved::pendingInput(), 0u);
    EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"HOSTHELLO"), nullptr);
  }
}

TEST(SessionTest, Arguments) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    const char* error;
  } cases[] = {
      {{"s.scr"}, true, ""},
      {{"--load", "A", "--load=B", "-"}, true, ""},
      {{"--help"}, true, ""},
      {{"--version"}, true, ""},
      {{}, false, "no script given"},
      {{"--root"}, false, "--root needs a value"},
      {{"--state=", "s.scr"}, false, "--state needs a value"},
      {{"--help=yes"}, false, "--help takes no value"},
      {{"-x", "s.scr"}, false, "unknown option -x"},
      {{"a.scr", "b.scr"}, false, "only one script can be run"},
  };
  for (const Case& c : cases) {
    kvapp::Options o;
    std::string error;
    EXPECT_EQ(kvapp::parseArguments(c.args, o, error), c.ok) << error;
    EXPECT_EQ(error, c.error);
  }
  kvapp::Options o;
  std::string error;
  ASSERT_TRUE(kvapp::parseArguments({"--load", "A", "--root", "/r", "--load=B", "-"}, o, error));
  EXPECT_EQ(o.loads, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(o.root, "/r");
  EXPECT_EQ(o.script, "-");
  ASSERT_TRUE(kvapp::parseArguments({"s.scr"}, o, error));
  EXPECT_EQ(o.root, KV_TEST_ROOT);  // the build's own root by default
}

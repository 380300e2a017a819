// Sessions run in-process: what the modules see from start to end, and what is left after.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/Session.h"
#include "ed/AcApDocument.h"
#include "ed/AcEdCommandStack.h"
#include "ed/CommandLine.h"
#include "ed/Transcript.h"
#include "lisp/ArxLoad.h"
#include "rx/rx.h"
#include "win/Codepage.h"
#include "win/Paths.h"
#include "win/Registry.h"

namespace fs = std::filesystem;

namespace {

// Returns the plain path, without shell quotes, because these sessions get it through Options and
// no shell is involved.
std::string writeScript(const std::string& name, const std::string& text) {
  fs::path file = fs::path(kvwin::stateDir()) / name;
  std::ofstream(file, std::ios::binary) << text;
  return file.string();
}

// The common setup: the test root, the test module and the script. Other fields keep their
// defaults, and tests change the returned copy when they need more.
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
    // The transcript outlives a session, so it is emptied before each run; the comparison below is
    // of the whole text, and anything left over would break it.
    kved::endTranscriptLine();
    kved::clearTranscript();
    // The Session is a temporary, so it is already destroyed when the checks below look at what
    // remains.
    EXPECT_EQ(kvapp::Session(options(script)).run(), kvapp::kExitOk);
    // This fixes the order of the messages: the application is initialised before the document is
    // loaded, and at the end the document is unloaded before the application.
    EXPECT_EQ(kved::transcript(),
              L"\nKvHostTestModule: kInitAppMsg\nKvHostTestModule: kLoadDwgMsg doc1\n"
              L"Command: HOSTHELLO\nMódulo de teste: olá\n"
              L"\nKvHostTestModule: kUnloadDwgMsg doc1\nKvHostTestModule: kUnloadAppMsg\n");
    EXPECT_TRUE(acrxDynamicLinker->loadedModules().empty());
    EXPECT_TRUE(acrxDynamicLinker->openDocuments().empty());
    EXPECT_EQ(kved::pendingInput(), 0u);
  }
}

// Runs that fail at different stages must clean up as fully as a good one: no modules, no open
// documents, no unread input. The cases share one process, so leftovers of one would also disturb
// the next.
TEST(SessionTest, FailuresLeaveNothingBehind) {
  struct Case {
    const char* what;
    kvapp::Options options;
    int code;
  } cases[] = {
      {"unknown command", options(writeScript("unknown.scr", "NOSUCH\nHOSTHELLO\n")),
       kvapp::kExitUnknownCommand},
      {"failed load",
       [] {
         // The missing module is added after the test module, so the list holds one that loads and
         // one that does not, and the first must not stay loaded.
         auto o = options(writeScript("hello.scr", "HOSTHELLO\n"));
         o.loads.push_back("NoSuchModule");
         return o;
       }(),
       kvapp::kExitLoadFailed},
      {"missing script", options("/nonexistent/x.scr"), kvapp::kExitNoScript},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(kvapp::Session(c.options).run(), c.code);
    EXPECT_TRUE(acrxDynamicLinker->loadedModules().empty());
    EXPECT_TRUE(acrxDynamicLinker->openDocuments().empty());
    // In the unknown command case HOSTHELLO still stands in the script after the failing line, so
    // the rest of the input has to be dropped.
    EXPECT_EQ(kved::pendingInput(), 0u);
    // The command belongs to the test module and must disappear with it; a remaining entry would
    // refer to code that is no longer loaded.
    EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"HOSTHELLO"), nullptr);
  }
}

// Values may follow as the next argument or after "=", and an empty value after "=" counts as
// missing. A lone "-" is accepted as the script, while "-x" is an unknown option. The error is
// compared in full and must stay empty on success.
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
      {{"--dxf", "a.dxf", "--dxf-plain=b.dxf", "s.scr"}, true, ""},
      {{"--dxf"}, false, "--dxf needs a value"},
  };
  for (const Case& c : cases) {
    kvapp::Options o;
    std::string error;
    EXPECT_EQ(kvapp::parseArguments(c.args, o, error), c.ok) << error;
    EXPECT_EQ(error, c.error);
  }
  // The same Options object is parsed into twice on purpose. The root is "/r" after the first call
  // and must be the default again after the second, so parseArguments may not keep values from an
  // earlier call.
  kvapp::Options o;
  std::string error;
  ASSERT_TRUE(kvapp::parseArguments({"--load", "A", "--root", "/r", "--load=B", "-"}, o, error));
  // Both spellings of --load add to one list, in the order given.
  EXPECT_EQ(o.loads, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(o.root, "/r");
  EXPECT_EQ(o.script, "-");
  ASSERT_TRUE(kvapp::parseArguments({"s.scr"}, o, error));
  EXPECT_EQ(o.root, KV_TEST_ROOT);  // the build's own root by default
}

namespace {
// Records the save and close notifications in order. A null database gets an entry of its own, so
// a notification without its database fails the comparison instead of crashing.
struct SaveReactor : AcEditorReactor {
  std::vector<std::wstring> log;
  void beginSave(AcDbDatabase* db, const ACHAR*) override {
    log.push_back(db ? L"beginSave" : L"beginSave null");
  }
  void saveComplete(AcDbDatabase*, const ACHAR* name) override {
    log.push_back(std::wstring(L"saveComplete ") + name);
  }
  void beginClose(AcDbDatabase* db) override {
    log.push_back(db ? L"beginClose" : L"beginClose null");
  }
};
}  // namespace

// Runs three sessions in one process: one saves, one opens the file and saves it again, and one
// tries a file that does not exist.
TEST(SessionTest, ADrawingSavedInOneSessionOpensInTheNext) {
  SaveReactor reactor;
  acedEditor->addReactor(&reactor);
  std::string drawing = (fs::path(kvwin::stateDir()) / "two-lines").string();
  // Removed under the full name, because SAVEAS is given the name without an ending and must add
  // .kvd itself.
  fs::remove(drawing + ".kvd");
  // The second line starts at 1,1,1 and its end is relative: @2,0 adds 2 to x and nothing to y,
  // and z stays 1, which gives the 3,1,1 expected below.
  std::string save = writeScript(
      "save.scr", "HOSTLINE\n0,0\n10,5\nHOSTLINE\n1,1,1\n@2,0\nSAVEAS\n" + drawing + "\n");
  std::string open = writeScript("open.scr", "OPEN\n" + drawing + ".kvd\nHOSTLIST\nSAVE\n");
  std::string missing = writeScript("missing.scr", "OPEN\n" + drawing + "-not-there\nHOSTLIST\n");
  kved::endTranscriptLine();
  kved::clearTranscript();
  ASSERT_EQ(kvapp::Session(options(save)).run(), kvapp::kExitOk);
  ASSERT_TRUE(fs::exists(drawing + ".kvd")) << kvwin::toUtf8(kved::transcript());
  // Taken off before the next session, so that the log holds the notifications of the saving
  // session alone.
  acedEditor->removeReactor(&reactor);
  EXPECT_EQ(reactor.log, (std::vector<std::wstring>{
                             L"beginSave", L"saveComplete " + kvwin::fromUtf8(drawing) + L".kvd",
                             L"beginClose"}));
  kved::clearTranscript();
  ASSERT_EQ(kvapp::Session(options(open)).run(), kvapp::kExitOk);
  const std::wstring& t = kved::transcript();
  EXPECT_NE(t.find(L"HOSTLIST: line 0,0,0 10,5,0\nHOSTLIST: line 1,1,1 3,1,1\nHOSTLIST: 2 line(s)"),
            std::wstring::npos)
      << kvwin::toUtf8(t);
  // SAVE of an opened drawing writes back to its own file.
  EXPECT_NE(t.find(L"Drawing saved as " + kvwin::fromUtf8(drawing) + L".kvd."), std::wstring::npos)
      << kvwin::toUtf8(t);
  kved::clearTranscript();
  // A drawing that cannot be opened is reported in the transcript but does not stop the script:
  // HOSTLIST still runs and the exit status is still good.
  EXPECT_EQ(kvapp::Session(options(missing)).run(), kvapp::kExitOk);
  EXPECT_NE(kved::transcript().find(L"could not be opened"), std::wstring::npos);
  EXPECT_NE(kved::transcript().find(L"HOSTLIST: 0 line(s)"),
            std::wstring::npos);  // the new drawing stays current
}

// HOSTLINE asks for two points and the script holds one. The second prompt therefore finds no
// input, the command is cancelled, and the session returns a status of its own for this.
TEST(SessionTest, TheScriptEndingInsideACommandIsReported) {
  kved::endTranscriptLine();
  kved::clearTranscript();
  EXPECT_EQ(kvapp::Session(options(writeScript("ends.scr", "HOSTLINE\n0,0\n"))).run(),
            kvapp::kExitInputEnded);
  EXPECT_NE(kved::transcript().find(L"From point: 0,0\nTo point: \n*Cancel*\n"), std::wstring::npos)
      << kvwin::toUtf8(kved::transcript());
}

// DXF is written in two ways in one session, by the DXFOUT command and by the dxf option. The
// command's file is then read back in a new session.
TEST(SessionTest, ADrawingWrittenAsDxfComesBackThroughDxfin) {
  std::string drawing = (fs::path(kvwin::stateDir()) / "two-lines-dxf").string();
  fs::remove(drawing + ".dxf");
  fs::remove(drawing + "-option.dxf");
  std::string out = writeScript(
      "dxfout.scr", "HOSTLINE\n0,0\n10,5\nHOSTLINE\n1,1,1\n@2,0\nDXFOUT\n" + drawing + "\n");
  std::string in = writeScript("dxfin.scr", "DXFIN\n" + drawing + ".dxf\nHOSTLIST\n");
  std::string broken = writeScript("dxfbad.scr", "DXFIN\n" + drawing + "-broken.dxf\nHOSTLIST\n");
  std::ofstream(drawing + "-broken.dxf", std::ios::binary)
      << "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\nabc\n";
  kved::endTranscriptLine();
  kved::clearTranscript();
  kvapp::Options o = options(out);
  o.dxf = drawing + "-option.dxf";
  ASSERT_EQ(kvapp::Session(o).run(), kvapp::kExitOk) << kvwin::toUtf8(kved::transcript());
  ASSERT_TRUE(fs::exists(drawing + ".dxf")) << kvwin::toUtf8(kved::transcript());
  EXPECT_TRUE(fs::exists(drawing + "-option.dxf"));
  kved::clearTranscript();
  ASSERT_EQ(kvapp::Session(options(in)).run(), kvapp::kExitOk);
  EXPECT_NE(kved::transcript().find(
                L"HOSTLIST: line 0,0,0 10,5,0\nHOSTLIST: line 1,1,1 3,1,1\nHOSTLIST: 2 line(s)"),
            std::wstring::npos)
      << kvwin::toUtf8(kved::transcript());
  // A bad file names its line and leaves the current drawing.
  kved::clearTranscript();
  // As with OPEN, a failed DXFIN leaves the exit status good and the script goes on to HOSTLIST.
  EXPECT_EQ(kvapp::Session(options(broken)).run(), kvapp::kExitOk);
  EXPECT_NE(kved::transcript().find(L"could not be read: line 8: 'abc' is not a number"),
            std::wstring::npos)
      << kvwin::toUtf8(kved::transcript());
  EXPECT_NE(kved::transcript().find(L"HOSTLIST: 0 line(s)"), std::wstring::npos);
}

// A first start killed after its first registry value: the next start writes the rest, and
// keeps what is there already.
TEST(SessionTest, AFirstStartKilledHalfWayIsCompletedByTheNext) {
  using kvwin::Registry;
  const std::string file = (fs::path(kvwin::stateDir()) / "registry-killed-start.txt").string();
  fs::remove(file);
  // A registry file of its own keeps the half-written state away from the other tests.
  kvwin::setRegistryFile(file);
  const auto machine = Registry::Root::LocalMachine, user = Registry::Root::CurrentUser;
  const std::wstring product = kvlisp::kProductKey;
  // The release key is the parent of the product key. For a product key A\B\C this gives A\B, and
  // the part after its last backslash, B, is what CurVer one level up must hold.
  const std::wstring release = product.substr(0, product.rfind(L'\\'));
  ASSERT_TRUE(Registry::setString(user, L"SOFTWARE\\Autodesk\\AutoCAD", L"CurVer",
                                  release.substr(release.rfind(L'\\') + 1)));
  // Deliberately a path that differs from the installation root, so that overwriting it would be
  // noticed below.
  ASSERT_TRUE(Registry::setString(machine, product, L"AcadLocation", L"D:\\CAD"));
  kved::endTranscriptLine();
  kved::clearTranscript();
  EXPECT_EQ(kvapp::Session(options(writeScript("seed.scr", "HOSTHELLO\n"))).run(), kvapp::kExitOk);
  Registry::reload();
  // CurVer names the current subkey at each level: the AutoCAD key points to the release and the
  // release key to the product. Only the user's upper value was written beforehand, so the values
  // checked here must come from the session.
  EXPECT_EQ(Registry::getString(user, release, L"CurVer"),
            product.substr(product.rfind(L'\\') + 1));
  EXPECT_EQ(Registry::getString(machine, L"SOFTWARE\\Autodesk\\AutoCAD", L"CurVer"),
            release.substr(release.rfind(L'\\') + 1));
  EXPECT_EQ(Registry::getString(machine, release, L"CurVer"),
            product.substr(product.rfind(L'\\') + 1));
  // The value set before the start must survive, even though the keys around it are being
  // completed.
  EXPECT_EQ(Registry::getString(machine, product, L"AcadLocation"), L"D:\\CAD");
  EXPECT_EQ(Registry::getString(machine, L"SOFTWARE\\Borvane\\KV_MorIX2010", L"RUVADID2010"),
            kvwin::fromUtf8(kvwin::installRoot()));
  kvwin::setRegistryFile("");
}

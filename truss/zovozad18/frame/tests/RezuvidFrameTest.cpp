// The truss module's frame loaded into the host: the dispatcher and its guard around host
// commands, the conversion of older drawings, and the settings re-read at every call.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../../tests/TrussTestSupport.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "db/EntityLists.h"
#include "db/TableLists.h"
#include "ed/AcApDocument.h"
#include "ed/AcEdCommandStack.h"
#include "ed/CommandLine.h"
#include "ed/HostCommands.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "frame/RezuvidApp.h"
#include "frame/RezuvidEditorReactor.h"
#include "lisp/AdsLisp.h"
#include "lisp/ArxLoad.h"
#include "lisp/Evaluator.h"
#include "rx/AcRxDynamicLinker.h"
#include "settings/RezuvidCfg.h"
#include "win/Environment.h"
#include "win/Paths.h"

namespace fs = std::filesystem;

namespace {

// The guarded variables as a host command sees them when it starts, and the UCS commands.
struct Watcher : AcEditorReactor {
  std::vector<std::wstring> starts;
  // A guarded outermost call with no command left waiting adds two: one for the switch to World
  // and one for the return to the previous UCS.
  int ucs = 0;
  // The guard issues its own UCS commands while its call depth is still, or again, 0, so they
  // start with the user's values. They are counted apart to keep the starts list to the commands a
  // test runs.
  void commandWillStart(const ACHAR* name) override {
    if (std::wstring(name) == L"UCS") {
      ++ucs;
      return;
    }
    starts.push_back(std::wstring(name) + vars());
  }
  // The order is CMDECHO, ATTDIA, BLIPMODE, OSMODE, DIMASSOC, CLAYER, each with a leading space,
  // so the text can be appended straight to a command name. The expected strings in the tests
  // depend on this order.
  static std::wstring vars() {
    std::wstring s;
    for (const wchar_t* v : {L"CMDECHO", L"ATTDIA", L"BLIPMODE", L"OSMODE", L"DIMASSOC"})
      s += L" " + std::to_wstring(kved::intVariable(v));
    return s + L" " + kved::stringVariable(L"CLAYER");
  }
};

// A handler the test puts into a row for the length of the test.
std::function<int(resbuf*)> g_handler;
// A row holds a plain function pointer, which a capturing lambda cannot become, so this forwards
// to g_handler. There is one g_handler: a second replaceRow in the same test would also change
// what the first row runs.
int testHandler(resbuf* args) { return g_handler ? g_handler(args) : RTNORM; }
std::function<void()> g_afterLine;

// Runs each test against its own settings folder and a drawing whose variables and UCS all differ
// from what the guard sets, so a value that is not given back shows up.
class RezuvidFrameTest : public TrussTest {
 protected:
  RezuvidFrameTest() : TrussTest({}, true) {}
  void SetUp() override {
    root = useOwnRoot();
    fs::create_directories(root / "Support");
    writeIni("Vestir=30\nFolgaEntreBarras=4\nCordaoMinDeSolda=5\n");
    TrussTest::SetUp();
    // Both layers must exist before CLAYER can be set to one of them, here and inside the
    // handlers.
    addLayer(L"PERFIL");
    addLayer(L"OUTRO");
    // The user's own settings, which every call must give back.
    kved::setHostVariable(L"OSMODE", 37);
    // The guard sets ATTDIA, BLIPMODE and OSMODE to 0 and DIMASSOC to 1, so 1, 1, 37 and 2 are
    // each distinguishable from the guarded value.
    kved::setHostVariable(L"ATTDIA", 1);
    kved::setHostVariable(L"BLIPMODE", 1);
    kved::setHostVariable(L"DIMASSOC", 2);
    kved::setHostVariable(L"CLAYER", L"PERFIL");
    // The user's UCS starts at x = 5 and World at x = 0, which lets ucsX() tell them apart.
    ads_point origin = {5, 5, 0};
    ASSERT_EQ(acedCommand(RTSTR, L"_.UCS", RT3DPOINT, origin, RTSTR, L"", RTNONE), RTNORM);
    // Taken last, once all the variables are set; tests compare the state after a call with this
    // text.
    user = Watcher::vars();
  }
  void TearDown() override {
    // The watcher is a member of the fixture, so the editor must let go of it before the fixture
    // is destroyed.
    acedEditor->removeReactor(&watcher);
    for (auto& [row, handler] : saved) RezuvidFuncoes()[row].tratador = handler;
    // The stored lambda captures locals of the finished test by reference, so it must not survive
    // into the next one.
    g_handler = nullptr;
    TrussTest::TearDown();
  }
  // The watcher comes after the module's reactor, so it sees what the guard set.
  void load() {
    // Removing it first allows a second load in one test and moves the watcher back behind the
    // newly added module reactor.
    acedEditor->removeReactor(&watcher);
    ASSERT_TRUE(Session::load(kTrussModule));
    acedEditor->addReactor(&watcher);
  }
  void writeIni(const std::string& text) {
    std::string crlf;
    for (char c : text) {
      // Each "\n" becomes "\r\n", and the file is opened in binary so that the stream does not
      // translate the line ends a second time.
      if (c == '\n') crlf += '\r';
      crlf += c;
    }
    std::ofstream(root / "Support" / "REZUVID.INI", std::ios::binary) << crlf;
  }
  void replaceRow(int row, std::function<int(resbuf*)> handler) {
    // The original handler is recorded before it is overwritten; TearDown writes it back, since
    // the table outlives the test.
    saved.emplace_back(row, RezuvidFuncoes()[row].tratador);
    RezuvidFuncoes()[row].tratador = &testHandler;
    g_handler = std::move(handler);
  }
  std::wstring lisp(const std::wstring& expression) {
    // Cleared first, so the returned text holds only what this expression printed. A test that
    // counts messages over several calls must use runCommandLine directly.
    kved::clearTranscript();
    kved::runCommandLine(expression);
    return kved::transcript();
  }
  static double ucsX() {
    ads_point o = {0, 0, 0};
    kved::pointVariable(L"UCSORG", o);
    return o[0];
  }
  // Calls the function by name as another module would, without the evaluator. Both the request
  // list and any result list belong to the caller and are released here.
  static int invoke(const wchar_t* name) {
    resbuf* call = acutBuildList(RTSTR, name, 0);
    resbuf* result = nullptr;
    int rc = acedInvoke(call, &result);
    acutRelRb(call);
    acutRelRb(result);
    return rc;
  }
  RezuvidEditorReactor* reactor() { return RezuvidReactor(); }

  fs::path root;
  Watcher watcher;
  std::wstring user;
  std::vector<std::pair<int, int (*)(resbuf*)>> saved;
};

TEST_F(RezuvidFrameTest, LoadDefinesTheTableAndTheCommandGroupInEveryDocument) {
  load();
  ASSERT_NE(reactor(), nullptr);
  EXPECT_NE(acedRegCmds->lookupGlobalCmd(L"AJMARCASINT"), nullptr);
  EXPECT_NE(acedRegCmds->lookupGlobalCmd(L"KVEXPLODE_KV"), nullptr);
  // Names are case-blind: another module's call in capitals reaches the row.
  int reached = 0;
  replaceRow(29, [&](resbuf*) { return ++reached, RTNORM; });
  EXPECT_EQ(invoke(L"JOININREZUVID"), RTNORM);
  EXPECT_EQ(reached, 1);
  // A second document makes the host send the module another drawing-load message, which is what
  // defines the functions there.
  AcApDocument* other = acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
  acDocManager->setCurDocument(other);
  EXPECT_EQ(invoke(L"joininrezuvid"), RTNORM);
  EXPECT_EQ(reached, 2);
  kved::clearTranscript();
  acDocManager->closeDocument(other);
  EXPECT_NE(kved::transcript().find(L"Unloading.\n"), std::wstring::npos);
  // Unloading must remove the command group and delete the reactor, after which RezuvidReactor()
  // answers null.
  acrxDynamicLinker->unloadModule(kTrussModule.c_str());
  EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"AJMARCASINT"), nullptr);
  EXPECT_EQ(RezuvidReactor(), nullptr);
}

TEST_F(RezuvidFrameTest, UnknownFunctionCodesChangeNothing) {
  load();
  // Outside any call the code is -1.
  kved::clearTranscript();
  EXPECT_EQ(InvokeLispFunction(), RTERROR);
  EXPECT_NE(kved::transcript().find(L"Received nonexistent function code."), std::wstring::npos);
  // A function the module defined with a code past its table.
  replaceRow(1, [](resbuf*) { return acedDefun(L"kvt_fora", kTotalFuncoes); });
  // The definition has to be made from inside a call of the module, so that the new function
  // belongs to it.
  lisp(L"(c:infobar)");
  // The c:infobar call above was itself guarded and counted its own UCS commands; only those of
  // the unknown code matter below.
  watcher.ucs = 0;
  EXPECT_NE(lisp(L"(kvt_fora)").find(L"Received nonexistent function code."), std::wstring::npos);
  EXPECT_EQ(watcher.ucs, 0);
  EXPECT_DOUBLE_EQ(ucsX(), 5.0);
  EXPECT_EQ(Watcher::vars(), user);
  EXPECT_EQ(reactor()->lispDepth(), 0);
  EXPECT_EQ(reactor()->commandDepth(), 0);
}

TEST_F(RezuvidFrameTest, ACallRunsInTheWorldAndItsCommandsWithTheGuardedValues) {
  load();
  double during = -1;
  std::wstring betweenCommands;
  replaceRow(2, [&](resbuf*) {
    during = ucsX();
    // The handler changes the layer itself. Each LINE saves and gives back OUTRO, while PERFIL
    // returns only when the whole call ends.
    kved::setHostVariable(L"CLAYER", L"OUTRO");
    ads_point a = {0, 0, 0}, b = {10, 0, 0}, c = {10, 10, 0};
    acedCommand(RTSTR, L"_.LINE", RT3DPOINT, a, RT3DPOINT, b, RTSTR, L"", RTNONE);
    betweenCommands = Watcher::vars();
    acedCommand(RTSTR, L"_.LINE", RT3DPOINT, b, RT3DPOINT, c, RTSTR, L"", RTNONE);
    return RTERROR;
  });
  lisp(L"(c:criabar)");
  EXPECT_DOUBLE_EQ(during, 0.0);
  // Each command saves and sets the values as it starts and gives them back as it ends.
  EXPECT_EQ(watcher.starts,
            (std::vector<std::wstring>{L"LINE 0 0 0 0 1 OUTRO", L"LINE 0 0 0 0 1 OUTRO"}));
  // Between the two commands the user's values are back, except for the layer, which is still the
  // handler's.
  EXPECT_EQ(betweenCommands, L" 1 1 1 37 2 OUTRO");
  EXPECT_EQ(watcher.ucs, 2);
  // A failing handler too: the UCS and the layer come back.
  EXPECT_DOUBLE_EQ(ucsX(), 5.0);
  EXPECT_EQ(Watcher::vars(), user);
  EXPECT_EQ(reactor()->lispDepth(), 0);
  EXPECT_EQ(reactor()->commandDepth(), 0);
}

TEST_F(RezuvidFrameTest, ANestedCallSwitchesTheUcsOnceAndACommandInsideACommandIsNotSavedAgain) {
  load();
  int depthInside = 0;
  std::wstring afterInner;
  // A command that runs LINE inside itself, taking the guard's command depth to 2. g_afterLine
  // then looks at the variables after LINE has ended but before this command has.
  acedRegCmds->addCommand(L"KVT_CMDS", L"KVT_DESENHA", L"KVT_DESENHA", ACRX_CMD_MODAL, [] {
    ads_point a = {0, 0, 0}, b = {10, 0, 0};
    acedCommand(RTSTR, L"_.LINE", RT3DPOINT, a, RT3DPOINT, b, RTSTR, L"", RTNONE);
    g_afterLine();
  });
  g_afterLine = [&] { afterInner = Watcher::vars(); };
  replaceRow(2, [&](resbuf*) {
    depthInside = reactor()->lispDepth();
    acedCommand(RTSTR, L"KVT_DESENHA", RTNONE);
    return RTNORM;
  });
  saved.emplace_back(1, RezuvidFuncoes()[1].tratador);
  // Set directly rather than by replaceRow, because g_handler already serves row 2. The original
  // is pushed to saved by hand so that TearDown restores it.
  RezuvidFuncoes()[1].tratador = [](resbuf*) { return invoke(L"c:criabar"); };
  lisp(L"(c:infobar 1)");
  acedRegCmds->removeGroup(L"KVT_CMDS");
  EXPECT_EQ(depthInside, 2);
  EXPECT_EQ(watcher.ucs, 2);
  EXPECT_EQ(watcher.starts,
            (std::vector<std::wstring>{L"KVT_DESENHA 0 0 0 0 1 PERFIL", L"LINE 0 0 0 0 1 PERFIL"}));
  // The inner LINE's end only lowers the depth from 2 to 1, so the guarded values must still hold;
  // restoring here would leave the rest of the outer command unguarded.
  EXPECT_EQ(afterInner, L" 0 0 0 0 1 PERFIL");
  EXPECT_DOUBLE_EQ(ucsX(), 5.0);
  EXPECT_EQ(Watcher::vars(), user);
  EXPECT_EQ(reactor()->commandDepth(), 0);
}

TEST_F(RezuvidFrameTest, ACommandLeftWaitingStillRestoresTheGuardedValues) {
  load();
  replaceRow(2, [](resbuf*) {
    ads_point a = {0, 0, 0};
    // Only the first point is given, so LINE is still active when the handler returns. EndLispCall
    // then finds a command depth of 1 and leaves the UCS to be put back when that command ends.
    acedCommand(RTSTR, L"_.LINE", RT3DPOINT, a, RTNONE);
    return RTNORM;
  });
  // The user finishes the line once the call has returned.
  kved::pushInput(L"10,0");
  kved::pushInput(L"");
  lisp(L"(c:criabar)");
  EXPECT_FALSE(kved::hostCommandWaiting());
  EXPECT_EQ(watcher.starts, (std::vector<std::wstring>{L"LINE 0 0 0 0 1 PERFIL"}));
  EXPECT_EQ(Watcher::vars(), user);
  EXPECT_DOUBLE_EQ(ucsX(), 5.0);
  EXPECT_EQ(reactor()->lispDepth(), 0);
  EXPECT_EQ(reactor()->commandDepth(), 0);
  // The waiting line was not given the UCS command as an answer: it got the user's points.
  ads_name last;
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  AcDbObjectId id;
  acdbGetObjectId(id, last);
  AcDbLine* line = nullptr;
  ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
  EXPECT_NEAR(line->endPoint().x, 10.0, 1e-9);
  line->close();
}

TEST_F(RezuvidFrameTest, FolderFunctionsAndTheUsersOwnCommandsAreNotGuarded) {
  load();
  lisp(L"(DOSDIR)");
  EXPECT_EQ(watcher.ucs, 0);
  EXPECT_DOUBLE_EQ(ucsX(), 5.0);
  kved::pushInput(L"_.LINE");
  kved::pushInput(L"0,0");
  kved::pushInput(L"1,1");
  kved::pushInput(L"");
  ASSERT_EQ(kved::runQueuedCommands(), kved::CommandStatus::Ran);
  // With no call of the module running, the reactor returns at once from commandWillStart, so the
  // user's own LINE sees the user's values.
  EXPECT_EQ(watcher.starts, (std::vector<std::wstring>{L"LINE" + user}));
  EXPECT_EQ(reactor()->commandDepth(), 0);
}

TEST_F(RezuvidFrameTest, SettingsEditedBetweenTwoCallsReachTheSecond) {
  load();
  std::vector<std::pair<double, int>> seen;
  replaceRow(2, [&](resbuf*) {
    // Reads the settings as the handler sees them: 4 and 30 from the first file, 8 and 70 after
    // the rewrite, with no reload between the calls.
    seen.emplace_back(FolgaEntreBarras, Vestir);
    return RTNORM;
  });
  lisp(L"(c:criabar)");
  writeIni("Vestir=70\nFolgaEntreBarras=8\n");
  lisp(L"(c:criabar)");
  EXPECT_EQ(seen, (std::vector<std::pair<double, int>>{{4.0, 30}, {8.0, 70}}));
}

TEST_F(RezuvidFrameTest, AMissingSettingsFileIsToldOncePerLoad) {
  fs::remove(root / "Support" / "REZUVID.INI");
  const std::wstring m = L"Não foi possível abrir arquivo INI.";
  auto times = [&] {
    const std::wstring t = kved::transcript();
    int n = 0;
    // Each search resumes one character past the last match, so the loop counts every occurrence
    // and stops at npos.
    for (std::size_t at = t.find(m); at != std::wstring::npos; at = t.find(m, at + 1)) ++n;
    return n;
  };
  kved::clearTranscript();
  load();
  kved::runCommandLine(L"(c:criabar)");
  kved::runCommandLine(L"(c:criafuros)");
  EXPECT_EQ(times(), 1);
  EXPECT_EQ(Vestir, 50);
  acrxDynamicLinker->unloadModule(kTrussModule.c_str());
  // Clears the first load's notice, so the count of 1 below can only come from the second load.
  kved::clearTranscript();
  load();
  kved::runCommandLine(L"(c:criabar)");
  EXPECT_EQ(times(), 1);
}

// The data of the earlier version: the bar's handle as the first text of the entity's data.
AcDbObjectId dependent(AcDbDatabase* db, const wchar_t* app, const wchar_t* handle, double y) {
  acdbRegApp(app);
  // Extended data is accepted only under a registered application name, so both names are
  // registered before setXData.
  acdbRegApp(L"OUTRO_APP");
  auto* line = new AcDbLine(AcGePoint3d(0, y, 0), AcGePoint3d(1, y, 0));
  // In the list, 1001 opens an application's section, 1000 is a text, 1070 a short integer, and
  // the final 0 ends it. With a null handle the section holds only the integer.
  resbuf* xd = handle ? acutBuildList(1001, app, 1070, 3, 1000, handle, 1000, L"resto", 1001,
                                      L"OUTRO_APP", 1000, L"fica", 0)
                      : acutBuildList(1001, app, 1070, 3, 0);
  line->setXData(xd);
  acutRelRb(xd);
  AcDbBlockTableRecord* ms = nullptr;
  acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite);
  AcDbObjectId id;
  ms->appendAcDbEntity(id, line);
  line->close();
  ms->close();
  return id;
}

// Flattens the data to "code:value " pairs, such as "1001:OUTRO_APP 1000:fica ", and gives an
// empty text when the entity has none for that application. Codes other than 1070 are read as
// strings, so it suits only text-valued codes.
std::wstring xdataOf(const AcDbObjectId& id, const wchar_t* app) {
  AcDbEntity* e = nullptr;
  if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return L"(closed)";
  resbuf* xd = e->xData(app);
  e->close();
  std::wstring s;
  for (resbuf* rb = xd; rb; rb = rb->rbnext) {
    s += std::to_wstring(rb->restype) + L":";
    if (rb->restype == 1070)
      s += std::to_wstring(rb->resval.rint);
    else
      s += rb->resval.rstring;
    s += L" ";
  }
  acutRelRb(xd);
  return s;
}

TEST_F(RezuvidFrameTest, OlderDrawingsAreConvertedOnceAndMarked) {
  AcDbObjectId fecha = dependent(db, L"FECHABARRA", L"2A", 0);
  AcDbObjectId furos = dependent(db, L"FUROSBARRA", L"2A", 1);
  AcDbObjectId eixo = dependent(db, L"EIXOFUROS", L"3B", 2);
  // Data with no text carries no handle to convert, so this entity must come through unchanged.
  AcDbObjectId semTexto = dependent(db, L"EIXOFUROS", nullptr, 3);
  load();
  resbuf* marker = acdbTblSearch(L"APPID", L"KV_MORIX_3", 0);
  EXPECT_NE(marker, nullptr);
  acutRelRb(marker);
  // The converted form is filed under the handle itself as the application name, with the handle
  // repeated as a text between braces.
  const std::wstring converted = L"1001:2A 1002:{ 1000:2A 1002:} ";
  EXPECT_EQ(xdataOf(fecha, L"2A"), converted);
  EXPECT_EQ(xdataOf(furos, L"2A"), converted);
  EXPECT_EQ(xdataOf(eixo, L"3B"), L"1001:3B 1002:{ 1000:3B 1002:} ");
  // The other data stays.
  EXPECT_EQ(xdataOf(fecha, L"FECHABARRA"), L"1001:FECHABARRA 1070:3 1000:2A 1000:resto ");
  EXPECT_EQ(xdataOf(fecha, L"OUTRO_APP"), L"1001:OUTRO_APP 1000:fica ");
  EXPECT_EQ(xdataOf(semTexto, L"EIXOFUROS"), L"1001:EIXOFUROS 1070:3 ");

  // A second opening finds the marker and converts nothing.
  AcDbObjectId nova = dependent(db, L"FECHABARRA", L"4C", 4);
  acrxDynamicLinker->unloadModule(kTrussModule.c_str());
  load();
  EXPECT_EQ(xdataOf(nova, L"4C"), L"");
  EXPECT_EQ(acdbTblSearch(L"APPID", L"4C", 0), nullptr);
}

}  // namespace

// The session fixture: what it resets, the drawing it opens and the order it ends in.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "KvSession/KvSession.h"
#include "db/AcDbCircle.h"
#include "db/AcDbLine.h"
#include "db/EntityLists.h"
#include "db/AcDbObject.h"
#include "db/AcDbSymbolTable.h"
#include "ed/DialogStack.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/Environment.h"
#include "win/MessageBox.h"

namespace {

// All three paths put a forward slash before the file name, and loaded() relies on that slash to
// cut the name off.
const std::wstring kProbeA = KV_TEST_MODULE_DIR L"/KvSessionProbeA.arx";
const std::wstring kProbeB = KV_TEST_MODULE_DIR L"/KvSessionProbeB.arx";
const std::wstring kProbeLocked = KV_TEST_MODULE_DIR L"/KvSessionProbeLocked.arx";

// A session driven by hand, to look at it from outside its own SetUp and TearDown.
class Probe : public kvtest::Session {
 public:
  // withLisp keeps its default, so a probe session never connects AutoLISP to the editor.
  explicit Probe(std::vector<std::wstring> modules = {}) : Session(std::move(modules)) {}
  // TestBody is pure virtual in googletest, so this empty body is what lets a Probe be created as
  // a local object. The runner never drives it: each test must call SetUp and TearDown itself, in
  // that order.
  void TestBody() override {}
  using Session::addLayer;
  using Session::addLine;
  using Session::append;
  using Session::db;
  using Session::doc;
  using Session::load;
  using Session::modelSpace;
  using Session::pick;
  using Session::run;
  using Session::SetUp;
  using Session::status;
  using Session::TearDown;
  using Session::unload;
  using Session::useOwnRoot;
};

bool loaded(const std::wstring& path) {
  // The linker is compared by bare file name, case included. A path without a slash works too:
  // rfind gives npos, and npos + 1 wraps to 0, which keeps the whole string.
  const std::wstring name = path.substr(path.rfind(L'/') + 1);
  for (const std::wstring& m : acrxDynamicLinker->loadedModules())
    if (m == name) return true;
  return false;
}

TEST(KvSessionTest, StartsFromAFreshHostWhateverTheLastTestLeft) {
  // These lines leave a queued answer, a changed variable and transcript text behind, so that
  // SetUp has something to clear.
  kved::pushInput(L"left over");
  kved::setHostVariable(L"OSMODE", 0);
  acutPrintf(L"an earlier test");
  kvdb::clearProtocolErrors();
  Probe session;
  session.SetUp();
  EXPECT_EQ(kved::pendingInput(), 0u);
  EXPECT_EQ(kved::transcript(), L"");
  EXPECT_EQ(kved::intVariable(L"OSMODE"), 4133) << "the start-up value";
  EXPECT_EQ(kved::refusedDialogActions(), 0);
  ASSERT_NE(session.doc, nullptr);
  EXPECT_EQ(session.db, acdbHostApplicationServices()->workingDatabase());
  session.TearDown();
  EXPECT_EQ(acDocManager->curDocument(), nullptr);
}

TEST(KvSessionTest, UnloadsItsModulesNewestFirstAfterClosingTheDrawings) {
  Probe session({kProbeA});
  session.SetUp();
  // Loaded after SetUp, so B is newer than A and must be unloaded before it.
  ASSERT_TRUE(session.load(kProbeB));
  EXPECT_TRUE(loaded(kProbeA));
  EXPECT_TRUE(loaded(kProbeB));
  // Drops the "loaded" lines, so the comparison below sees only what TearDown causes.
  kved::clearTranscript();
  session.TearDown();
  // Both modules hear the drawing close, in load order, before either is unloaded; the unloading
  // then runs in reverse. Unloading first would lose the "drawing closed" lines.
  EXPECT_EQ(kved::transcript(),
            L"KvSessionProbeA drawing closed\nKvSessionProbeB drawing closed\n"
            L"KvSessionProbeB unloaded\nKvSessionProbeA unloaded\n");
  EXPECT_FALSE(loaded(kProbeA));
  EXPECT_FALSE(loaded(kProbeB));
}

TEST(KvSessionTest, AModuleUnloadedByTheTestIsNotUnloadedAgain) {
  Probe session({kProbeA, kProbeB});
  session.SetUp();
  ASSERT_TRUE(session.unload(kProbeA));
  EXPECT_FALSE(session.unload(kProbeA)) << "no longer loaded";
  kved::clearTranscript();
  session.TearDown();
  // A's own "unloaded" line came before the transcript was cleared, so a second unloading of A
  // would show up here as an extra line.
  EXPECT_EQ(kved::transcript(), L"KvSessionProbeB drawing closed\nKvSessionProbeB unloaded\n");
}

TEST(KvSessionTest, AModuleLeftLoadedGoesAfterTheSessionsOwn) {
  // One that never unlocks itself, and one the test loaded past the session: the next test
  // would otherwise find both loaded and never see them start.
  Probe session({kProbeLocked});
  session.SetUp();
  // Loading through the linker bypasses the session's list, so TearDown can find this module only
  // when it looks for what is still loaded.
  ASSERT_TRUE(acrxDynamicLinker->loadModule(kProbeA.c_str(), false));
  kved::clearTranscript();
  session.TearDown();
  // The locked probe was loaded first and leaves last, even though it is the session's own module.
  EXPECT_EQ(kved::transcript(),
            L"KvSessionProbeLocked drawing closed\nKvSessionProbeA drawing closed\n"
            L"KvSessionProbeA unloaded\nKvSessionProbeLocked unloaded\n");
  EXPECT_TRUE(acrxDynamicLinker->loadedModules().empty());
}

TEST(KvSessionTest, MessageBoxesAndMenusStayTheScriptedUsersAfterATestsOwnAnswerer) {
  Probe first;
  first.SetUp();
  // If this answerer outlived the first session, the box below would return IDOK instead of taking
  // the queued "no".
  kvwin::setMessageBoxAnswerer([](const std::wstring&, const std::wstring&, UINT) { return IDOK; });
  first.TearDown();
  Probe second;
  second.SetUp();
  kved::pushInput(L"{msgbox no}");
  EXPECT_EQ(MessageBoxW(nullptr, L"Replace?", L"Test", MB_YESNO), IDNO);
  second.TearDown();
}

TEST(KvSessionTest, AnOwnRootLastsUntilTheEnd) {
  // Copied into a string at once, because the pointer from _wgetenv may not survive a later change
  // of the environment. The variable must be set when the test runs.
  const std::wstring build = _wgetenv(L"RUVADID2010");
  Probe session;
  session.SetUp();
  const std::filesystem::path root = session.useOwnRoot();
  // The temporary stream is closed at the end of this statement, so the file is on disk and no
  // longer held open when the next call empties the folder.
  std::ofstream(root / "left.txt") << "from an earlier call";
  EXPECT_EQ(session.useOwnRoot(), root);
  EXPECT_TRUE(std::filesystem::is_empty(root)) << "each call starts it empty";
  EXPECT_EQ(std::wstring(_wgetenv(L"RUVADID2010")), root.wstring());
  session.TearDown();
  // useOwnRoot ran twice. Had the second call saved the value it found, TearDown would put back
  // the test's own root instead of the first value.
  EXPECT_EQ(std::wstring(_wgetenv(L"RUVADID2010")), build) << "not the first call's root";
}

TEST(KvSessionTest, AModuleThatDoesNotLoadFailsTheTest) {
  // The failure is the fixture's; it is caught here so that this test itself passes.
  Probe session({L"NoSuchModuleAnywhere"});
  ::testing::TestPartResultArray failures;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    // Failures raised inside this block go to the array instead of the running test.
    session.SetUp();
  }
  // Exactly one failure for one missing module. TearDown runs outside the block, so a failure
  // there would count against this test.
  EXPECT_EQ(failures.size(), 1);
  session.TearDown();
}

TEST(KvSessionTest, AnObjectLeftOpenFailsTheTest) {
  Probe session;
  session.SetUp();
  const AcDbObjectId id = session.addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  AcDbEntity* e = nullptr;
  // The entity stays open on purpose. The pointer is not used after TearDown, which closes the
  // drawing that owns it.
  ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
  ::testing::TestPartResultArray failures;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    session.TearDown();
  }
  ASSERT_EQ(failures.size(), 1);
  // The failure message has to name the class of the object left open, not merely report that
  // there is one.
  EXPECT_NE(std::string(failures.GetTestPartResult(0).message()).find("AcDbLine"),
            std::string::npos)
      << failures.GetTestPartResult(0).message();
}

TEST(KvSessionTest, LinesLayersAndPicks) {
  Probe session;
  session.SetUp();
  const AcDbObjectId layer = session.addLayer(L"VIGAS");
  ASSERT_FALSE(layer.isNull());
  EXPECT_EQ(session.addLayer(L"VIGAS"), layer) << "an existing layer is not made twice";
  const AcDbObjectId a = session.addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), layer);
  const AcDbObjectId b = session.addLine(AcGePoint3d(0, 5, 0), AcGePoint3d(10, 5, 0));
  const AcDbObjectId c =
      session.append(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2));
  // The ids come back in the order they were appended, so the comparison is exact and not just by
  // content.
  EXPECT_EQ(session.modelSpace(), (std::vector<AcDbObjectId>{a, b, c}));
  EXPECT_EQ(session.modelSpace(AcDbLine::desc()), (std::vector<AcDbObjectId>{a, b}));
  EXPECT_EQ(session.modelSpace(AcDbCurve::desc()), (std::vector<AcDbObjectId>{a, b, c}))
      << "derived classes too";
  AcDbLine* line = nullptr;
  ASSERT_EQ(acdbOpenObject(line, a, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(line->layerId(), layer);
  line->close();
  // The pick answers a prompt with the entity itself.
  kved::pushInput(Probe::pick(b));
  ads_name picked;
  ads_point at;
  ASSERT_EQ(acedEntSel(L"\nSelect: ", picked, at), RTNORM);
  AcDbObjectId got;
  // The prompt returns an entity name, which is valid only for this session, so it is turned into
  // an id before the comparison.
  ASSERT_EQ(acdbGetObjectId(got, picked), Acad::eOk);
  EXPECT_EQ(got, b);
  session.TearDown();
}

TEST(KvSessionTest, RunTellsWhatTheCommandPrintedAndDropsUnusedAnswers) {
  Probe session;
  session.SetUp();
  // The command does not exist, so nothing consumes the two answers; the empty queue below shows
  // that run() dropped them.
  session.run(L"NOSUCHCOMMAND", {L"1", L"2"});
  EXPECT_EQ(session.status, kved::CommandStatus::Unknown);
  EXPECT_EQ(kved::pendingInput(), 0u);
  session.TearDown();
}

}  // namespace

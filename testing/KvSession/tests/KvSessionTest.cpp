// The session fixture: what it resets, the drawing it opens and the order it ends in.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "KvSession/KvSession.h"
#include "db/AcDbLine.h"
#include "db/EntityLists.h"
#include "db/AcDbObject.h"
#include "db/AcDbSymbolTable.h"
#include "ed/DialogStack.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

const std::wstring kProbeA = KV_TEST_MODULE_DIR L"/KvSessionProbeA.arx";
const std::wstring kProbeB = KV_TEST_MODULE_DIR L"/KvSessionProbeB.arx";

// A session driven by hand, to look at it from outside its own SetUp and TearDown.
class Probe : public kvtest::Session {
 public:
  explicit Probe(std::vector<std::wstring> modules = {}) : Session(std::move(modules)) {}
  void TestBody() override {}
  using Session::addLayer;
  using Session::addLine;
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
};

bool loaded(const std::wstring& path) {
  const std::wstring name = path.substr(path.rfind(L'/') + 1);
  for (const std::wstring& m : acrxDynamicLinker->loadedModules())
    if (m == name) return true;
  return false;
}

TEST(KvSessionTest, StartsFromAFreshHostWhateverTheLastTestLeft) {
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
  ASSERT_TRUE(session.load(kProbeB));
  EXPECT_TRUE(loaded(kProbeA));
  EXPECT_TRUE(loaded(kProbeB));
  kved::clearTranscript();
  session.TearDown();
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
  EXPECT_EQ(kved::transcript(), L"KvSessionProbeB drawing closed\nKvSessionProbeB unloaded\n");
}

TEST(KvSessionTest, AModuleThatDoesNotLoadFailsTheTest) {
  // The failure is the fixture's; it is caught here so that this test itself passes.
  Probe session({L"NoSuchModuleAnywhere"});
  ::testing::TestPartResultArray failures;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    session.SetUp();
  }
  EXPECT_EQ(failures.size(), 1);
  session.TearDown();
}

TEST(KvSessionTest, AnObjectLeftOpenFailsTheTest) {
  Probe session;
  session.SetUp();
  const AcDbObjectId id = session.addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
  ::testing::TestPartResultArray failures;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    session.TearDown();
  }
  ASSERT_EQ(failures.size(), 1);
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
  EXPECT_EQ(session.modelSpace(), (std::vector<AcDbObjectId>{a, b}));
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
  ASSERT_EQ(acdbGetObjectId(got, picked), Acad::eOk);
  EXPECT_EQ(got, b);
  session.TearDown();
}

TEST(KvSessionTest, RunTellsWhatTheCommandPrintedAndDropsUnusedAnswers) {
  Probe session;
  session.SetUp();
  session.run(L"NOSUCHCOMMAND", {L"1", L"2"});
  EXPECT_EQ(session.status, kved::CommandStatus::Unknown);
  EXPECT_EQ(kved::pendingInput(), 0u);
  session.TearDown();
}

}  // namespace

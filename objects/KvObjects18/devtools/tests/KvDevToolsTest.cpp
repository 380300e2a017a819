// The developers' commands: their group, the model-space sweeps and the slides of viewports.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "db/AcDbViewport.h"
#include "devtools/KvDevTools.h"
#include "KvSession/KvSession.h"
#include "ed/AcApDocument.h"
#include "ed/AcEdCommandStack.h"
#include "ed/CommandLine.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "object/KvObject.h"
#include "rx/AcRxDynamicLinker.h"

// Runs the developers' commands through a session and checks what they leave in the drawing, in
// the command stack or on disk. The fixture registers a bare class derived from KvObject, so a
// test can place a member next to plain lines. Its helpers hand out ids of closed entities, and
// the tests learn a command's effect by opening those ids again.
class KvDevToolsMember : public KvObject {
 public:
  ACRX_DECLARE_MEMBERS(KvDevToolsMember);
};
ACRX_DXF_DEFINE_MEMBERS(KvDevToolsMember, KvObject, 29, 9, 0, KV_DEVTOOLS_MEMBER,
                        KvObjects18_devtools_tests)

namespace {

class KvDevToolsTest : public kvtest::Session {
 protected:
  KvDevToolsTest() : Session({L"KvObjects18"}) {}
  void SetUp() override {
    Session::SetUp();
    // The class must be registered before the hierarchy is rebuilt, because the rebuild is what
    // links it under KvObject for the class tests.
    KvDevToolsMember::rxInit();
    acrxBuildClassHierarchy();
  }
  void TearDown() override {
    deleteAcRxClass(KvDevToolsMember::desc());
    Session::TearDown();
  }
  // The paper branch closes both the space record and the entity: either one left open for write
  // would make later opens fail.
  AcDbObjectId add(AcDbEntity* e, bool paper = false) {
    if (!paper) return append(e);
    AcDbBlockTableRecord* space = nullptr;
    AcDbObjectId id;
    EXPECT_EQ(acdbOpenObject(space, db->paperSpaceId(), AcDb::kForWrite), Acad::eOk);
    space->appendAcDbEntity(id, e);
    space->close();
    e->close();
    return id;
  }
  AcDbObjectId line(bool paper = false) {
    return add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), paper);
  }
  AcDbObjectId member() { return add(new KvDevToolsMember); }
  // An open without the erased flag refuses an erased object, so a failed open reads as erased. An
  // object still open for write would also give false.
  static bool alive(const AcDbObjectId& id) {
    AcDbObject* o = nullptr;
    if (acdbOpenObject(o, id, AcDb::kForRead) != Acad::eOk) return false;
    o->close();
    return true;
  }
};

}  // namespace

TEST_F(KvDevToolsTest, GroupComesAndGoesWithTheLibrary) {
  // Each row pairs a global name with its local name; both lookups must reach the same command.
  const wchar_t* names[][2] = {{L"EraseAllButKvObjects", L"EABK"}, {L"EraseKvObjects", L"EKO"},
                               {L"UnlinkAllKvObjects", L"UAKO"},   {L"RegenKvObject", L"RKO"},
                               {L"EraseCustom", L"ERC"},           {L"kvcreateslides", L"kvcs"},
                               {L"kvpurgemoddata", L"kvpmd"},      {L"kvstartconsole", L"kvsc"},
                               {L"kvfreeconsole", L"kvfc"}};
  for (const auto& n : names) {
    AcEdCommand* command = acedRegCmds->lookupGlobalCmd(n[0]);
    ASSERT_NE(command, nullptr) << n[0];
    EXPECT_STREQ(command->groupName(), L"KV_OBJECTS_DBGTOOLS");
    EXPECT_EQ(command->commandFlags(), ACRX_CMD_MODAL);
    EXPECT_EQ(command->functionCode(), -1);
    EXPECT_EQ(acedRegCmds->lookupLocalCmd(n[1]), command) << n[1];
  }
  ASSERT_TRUE(acrxDynamicLinker->unloadModule(L"KvObjects18"));
  for (const auto& n : names) EXPECT_EQ(acedRegCmds->lookupGlobalCmd(n[0]), nullptr) << n[0];
  // Loaded again so that TearDown runs with the module present.
  ASSERT_TRUE(acrxDynamicLinker->loadModule(L"KvObjects18", false));
}

TEST_F(KvDevToolsTest, SweepsTouchModelSpaceOnly) {
  const AcDbObjectId m = member(), l = line(), paper = line(true);
  run(L"EKO");
  EXPECT_FALSE(alive(m));
  EXPECT_TRUE(alive(l));
  run(L"EABK");
  EXPECT_FALSE(alive(l));
  EXPECT_TRUE(alive(paper));
}

TEST_F(KvDevToolsTest, EraseCustomByClassName) {
  for (const wchar_t* name : {L"", L"NoSuchClass"}) {
    const AcDbObjectId m = member();
    EXPECT_NE(run(L"ERC", {name}).find(L"\nClasse inexistente."), std::wstring::npos) << name;
    EXPECT_TRUE(alive(m));
  }
  const AcDbObjectId m = member(), l = line();
  run(L"ERC", {L"KvObject"});  // derived classes too
  EXPECT_FALSE(alive(m));
  EXPECT_TRUE(alive(l));
  const AcDbObjectId paper = line(true);
  // Both lines are of this class, so only the space they lie in can explain why one survives.
  run(L"ERC", {L"AcDbEntity"});
  EXPECT_FALSE(alive(l));
  EXPECT_TRUE(alive(paper));
}

TEST_F(KvDevToolsTest, SlideNamesStayInsideTheFolder) {
  // A pair of dots becomes one underscore, as does each separator or reserved character, while a
  // lone dot stays. So "a...b" gives "a_.b": the first two dots are replaced and the third is
  // kept.
  const wchar_t* cases[][2] = {{L"Planta 1", L"Planta 1"},
                               {L"..\\x", L"__x"},
                               {L"../../etc/x", L"____etc_x"},
                               {L"C:\\t\\a", L"C__t_a"},
                               {L"a...b", L"a_.b"},
                               {L"  ", L""},
                               {L"", L""},
                               {L"corte-A_2.v", L"corte-A_2.v"},
                               {L"a*?<>|\"b", L"a______b"},
                               {L"Seção 2", L"Seção 2"}};
  for (const auto& c : cases) EXPECT_EQ(kvSafeSlideName(c[0]), c[1]) << c[0];
}

TEST_F(KvDevToolsTest, SlidesOfViewportsNamedByTheNearestText) {
  // mkdtemp writes the final name over the X's, so this must be a writable array.
  char folder[] = "/tmp/kvslidesXXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  setenv("KV_SLIDES_DIR", folder, 1);
  resbuf off;
  off.restype = RTSHORT;
  off.resval.rint = 0;
  // PSPACE works only in a layout, hence TILEMODE 0 first.
  ASSERT_EQ(acedSetVar(L"TILEMODE", &off), RTNORM);
  run(L"PSPACE");
  auto* vp = new AcDbViewport;
  // The viewport spans x 50 to 150 and y 75 to 125; the grown box adds a fifth of each size per
  // side, 20 and 10.
  vp->setCenterPoint(AcGePoint3d(100, 100, 0));
  vp->setWidth(100);
  vp->setHeight(50);
  vp->setNumber(2);
  add(vp, true);
  // The grown box reaches x 30 and y 135: a text on its border counts and is nearest the corner.
  add(new AcDbText(AcGePoint3d(30, 135, 0), L"..\\x"), true);
  // Inside the box, but about 78 from the corner (30, 135), so it loses to the text at distance 0.
  add(new AcDbText(AcGePoint3d(100, 100, 0), L"centre"), true);
  add(new AcDbText(AcGePoint3d(29, 135, 0), L"outside"), true);
  const std::wstring out = run(L"kvcs", {L"ALL", L""});
  std::size_t at = 0;
  for (const wchar_t* step :
       {L"._pspace", L"._zoom", L"._mspace", L"._cvport", L"._regen", L"._mslide"}) {
    // Each search starts at the previous match, so the steps must appear in this order.
    at = out.find(step, at);
    ASSERT_NE(at, std::wstring::npos) << step << "\n" << std::string(out.begin(), out.end());
  }
  const std::string file = std::string(folder) + "/__x.sld";
  FILE* f = std::fopen(file.c_str(), "rb");
  EXPECT_NE(f, nullptr) << file;
  if (f) std::fclose(f);
  std::remove(file.c_str());
  unsetenv("KV_SLIDES_DIR");
  // A directory can be removed only when empty, so the slide goes first.
  std::remove(folder);
}

TEST_F(KvDevToolsTest, UnlinkAllEmptiesEveryLinkList) {
  const AcDbObjectId a = member(), b = member(), c = member();
  for (const AcDbObjectId& id : {a, b, c}) {
    KvObject* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForWrite), Acad::eOk);
    AcArray<AcDbObjectId> others;
    for (const AcDbObjectId& o : {a, b, c})
      if (o != id) others.append(o);
    // Each member is given the other two, so a receives b and c.
    m->setRelativeObj(&others);
    m->close();
  }
  run(L"UAKO");
  for (const AcDbObjectId& id : {a, b, c}) {
    KvObject* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForRead), Acad::eOk);
    AcArray<AcDbObjectId> ids;
    m->RelativeObj(ids);
    m->close();
    EXPECT_EQ(ids.length(), 0);
  }
}

// The module's start-up and unload, its command groups and its test commands.
#include "../../bar/tests/Object3dTestSupport.h"
#include "KvObject3d18/solid/KvObject3dSolid.h"
#include "KvObject3d18/stud/KvStudBolts3d.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "db/AcDbSymbolTable.h"
#include "ed/AcEdCommandStack.h"
#include "rx/AcRxClass.h"

namespace {

// bars() filters model space by the bar class, so solids that a command adds are not counted.
class KvObject3dFrameTest : public Object3dTest {
 protected:
  // The bars of model space, in drawing order.
  std::vector<AcDbObjectId> bars() const { return modelSpace(KvObject3d::desc()); }
};

}  // namespace

// Compares the runtime class records and the commands with their expected names, versions and
// parents, then takes the module through an unload and a reload. The second part works only while
// no drawing holds the module, because a held module keeps its classes.
TEST_F(KvObject3dFrameTest, RegistersTheBarAndItsCommands) {
  AcRxClass* cls = KvObject3d::desc();
  ASSERT_NE(cls, nullptr);
  ASSERT_NE(cls->myParent(), nullptr);
  EXPECT_STREQ(cls->myParent()->name(), L"AcDbCurve");
  EXPECT_STREQ(cls->dxfName(), L"KVOBJECT3D");
  EXPECT_STREQ(cls->appName(), L"KvObject3d");
  int dwg = 0, maint = 0;
  cls->getClassVersion(dwg, maint);
  EXPECT_EQ(dwg, 29);
  EXPECT_EQ(maint, 2);
  EXPECT_EQ(cls->proxyFlags(), 0);
  std::unique_ptr<AcRxObject> made(cls->create());
  EXPECT_NE(AcDbCurve::cast(made.get()), nullptr);

  // The bar solid files its names the other way round.
  AcRxClass* solid = KvObject3dSolid::desc();
  ASSERT_NE(solid, nullptr);
  EXPECT_STREQ(solid->myParent()->name(), L"AcDb3dSolid");
  EXPECT_STREQ(solid->dxfName(), L"KvObject3dSolid");
  EXPECT_STREQ(solid->appName(), L"KVOBJECT3DSOLID");
  solid->getClassVersion(dwg, maint);
  EXPECT_EQ(dwg, 29);
  EXPECT_EQ(maint, 3);
  std::unique_ptr<AcRxObject> body(solid->create());
  // The class factory uses the default constructor, so the two values checked below come from the
  // initial m_flags of the solid.
  const auto* fresh = KvObject3dSolid::cast(body.get());
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->realTimeRebuild(), 1);
  EXPECT_EQ(fresh->showAxis(), 1);
  body.reset();
  AcRxClass* stud = KvStudBolts3d::desc();
  ASSERT_NE(stud, nullptr);
  EXPECT_STREQ(stud->myParent()->name(), L"AcDb3dSolid");
  EXPECT_STREQ(stud->dxfName(), L"KVSTUDBOLTS3D");
  EXPECT_STREQ(stud->appName(), L"SAMP2");
  stud->getClassVersion(dwg, maint);
  EXPECT_EQ(maint, 6);

  // The loop asks for each command under its global and its local name and expects the same
  // command object both times.
  const struct {
    const wchar_t* global;
    const wchar_t* local;
    const wchar_t* group;
  } commands[] = {{L"TESTEOBJ3D", L"TOBJ3D", L"TESTE"},
                  {L"TESTEANGLE", L"TANGLE", L"TESTE"},
                  {L"TESTEOBJ", L"TOBJ", L"TESTE"},
                  {L"OBJECT3DTOSOLID", L"OBJ3DTOS", L"KVOBJECT3DCOMMANDS"}};
  for (const auto& c : commands) {
    AcEdCommand* command = acedRegCmds->lookupGlobalCmd(c.global);
    ASSERT_NE(command, nullptr) << c.global;
    EXPECT_STREQ(command->groupName(), c.group);
    EXPECT_EQ(command->commandFlags(), ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET);
    EXPECT_EQ(acedRegCmds->lookupLocalCmd(c.local), command);
  }

  // Unloading with no bar in a drawing takes the class and the commands away; loading again
  // brings them back.
  ASSERT_TRUE(acrxDynamicLinker->unloadModule(L"KvObject3d18"));
  // With g_held false, unloadModule deletes the three class records, so looking up their names
  // gives null.
  EXPECT_EQ(acrxClassDictionary->at(L"KvObject3d"), nullptr);
  EXPECT_EQ(acrxClassDictionary->at(L"KvObject3dSolid"), nullptr);
  EXPECT_EQ(acrxClassDictionary->at(L"KvStudBolts3d"), nullptr);
  EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"OBJECT3DTOSOLID"), nullptr);
  EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"TESTEOBJ3D"), nullptr);
  ASSERT_TRUE(acrxDynamicLinker->loadModule(L"KvObject3d18", false));
  EXPECT_NE(acrxClassDictionary->at(L"KvObject3d"), nullptr);
  EXPECT_NE(acrxClassDictionary->at(L"KvObject3dSolid"), nullptr);
  EXPECT_NE(acrxClassDictionary->at(L"KvStudBolts3d"), nullptr);
  EXPECT_NE(acedRegCmds->lookupGlobalCmd(L"OBJECT3DTOSOLID"), nullptr);
}

// Runs the command by its local name and expects exactly one solid in the current space. The
// profile, the body that is not null and the single cope show that attaching a profile and adding
// a cope both reached the entity.
TEST_F(KvObject3dFrameTest, TestSolidCommandAppendsAChannelBar) {
  const std::wstring out = run(L"TOBJ");
  EXPECT_NE(out.find(L"Objeto Setado: "), std::wstring::npos);
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, db->currentSpaceId(), AcDb::kForRead), Acad::eOk);
  AcDbBlockTableRecordIterator* it = nullptr;
  space->newIterator(it);
  int solids = 0;
  for (; it != nullptr && !it->done(); it->step()) {
    AcDbEntity* e = nullptr;
    // An entity that cannot be opened is skipped. One that was opened has to be closed whatever
    // its class, so close() stands outside the cast check.
    if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
    if (const auto* solid = KvObject3dSolid::cast(e)) {
      ++solids;
      EXPECT_TRUE(solid->endPoint().isEqualTo(AcGePoint3d(0, 1000, 0)));
      EXPECT_NE(solid->objectData(), nullptr);
      EXPECT_FALSE(solid->isNull());
      EXPECT_EQ(solid->recorteLenght(), 1);
    }
    e->close();
  }
  delete it;
  space->close();
  EXPECT_EQ(solids, 1);
  // The drawing now holds a solid: its class must outlive an unload.
  acrxDynamicLinker->unloadModule(L"KvObject3d18");
  // Only the class record is tested here, not the answer of the unload. The solid reported itself
  // in subClose, which set g_held, and unloadModule leaves the classes alone in that state.
  EXPECT_NE(acrxClassDictionary->at(L"KvObject3dSolid"), nullptr);
}

TEST_F(KvObject3dFrameTest, TestCommandsDrawTheCubeAndTheAngle) {
  run(L"TOBJ3D");
  const std::vector<AcDbObjectId> ids = bars();
  // The list is in drawing order, so ids.back() below is the bar drawn last.
  ASSERT_EQ(ids.size(), 8u);
  KvObject3d* last = nullptr;
  ASSERT_EQ(acdbOpenObject(last, ids.back(), AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(last->startPoint().isEqualTo(AcGePoint3d(0, 100, 100)));
  EXPECT_TRUE(last->endPoint().isEqualTo(AcGePoint3d(100, 100, 100)));
  EXPECT_EQ(last->showSecCirc(), 1);
  last->close();

  EXPECT_NE(run(L"TESTEANGLE").find(L"Angulo XY: 90.000000"), std::wstring::npos);
  // The command without action runs and changes nothing.
  run(L"OBJECT3DTOSOLID");
  // Still eight: neither the angle command nor the one without action has appended a bar.
  EXPECT_EQ(bars().size(), 8u);
}

// Covers two ways a held module meets an unload. A single request is refused because of the lock;
// the unload of all modules does run unloadModule, which drops the command groups but skips the
// class deletion since g_held is set.
TEST_F(KvObject3dFrameTest, StaysLoadedWhileADrawingHoldsABar) {
  auto* b = new KvObject3d(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0));
  ASSERT_NE(::append(b), 0);
  b->close();
  EXPECT_FALSE(acrxDynamicLinker->unloadModule(L"KvObject3d18"));
  EXPECT_NE(acrxClassDictionary->at(L"KvObject3d"), nullptr);
  EXPECT_NE(acedRegCmds->lookupGlobalCmd(L"OBJECT3DTOSOLID"), nullptr);

  // At the end of the session the commands go, the class of the drawing's bars stays.
  acDocManager->closeAllDocuments();
  acrxDynamicLinker->unloadAllModules();
  EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"OBJECT3DTOSOLID"), nullptr);
  EXPECT_NE(acrxClassDictionary->at(L"KvObject3d"), nullptr);
}

// Covers a module that is held through reading alone: nothing is drawn in the second session, so
// the lock has to come from the record being read.
TEST_F(KvObject3dFrameTest, ADrawingOpenedWithBarsHoldsTheModule) {
  const std::wstring file = stateFile(L"held.kvd");
  {
    // A side database with the default drawing contents, so that there is a current space to
    // append to. The block ends its life before the modules are unloaded.
    AcDbDatabase other(true, false);
    auto* b = new KvObject3d(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 1000));
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, other.currentSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(space->appendAcDbEntity(id, b), Acad::eOk);
    space->close();
    b->close();
    ASSERT_EQ(other.saveAs(file.c_str()), Acad::eOk);
  }
  // A new session: the modules start afresh, unlocked.
  acrxDynamicLinker->unloadAllModules();
  // KvObjects18 goes first because the module loaded next builds on its types.
  ASSERT_TRUE(acrxDynamicLinker->loadModule(L"KvObjects18", false));
  ASSERT_TRUE(acrxDynamicLinker->loadModule(L"KvObject3d18", false));
  // Without this check a lock left over from the first session could pass for one made by the read
  // below.
  EXPECT_FALSE(acrxDynamicLinker->isApplicationLocked(L"KvObject3d18.arx"));
  // readDwgFile needs a database created without the default drawing contents, hence false as the
  // first argument here and true above.
  AcDbDatabase reopened(false, true);
  ASSERT_EQ(reopened.readDwgFile(file.c_str()), Acad::eOk);
  EXPECT_TRUE(acrxDynamicLinker->isApplicationLocked(L"KvObject3d18.arx"));
  EXPECT_FALSE(acrxDynamicLinker->unloadModule(L"KvObject3d18"));
}

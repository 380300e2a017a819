// The symmetry commands, the queries of the truss lists, the module's lifecycle, and the axis
// in whole drawings: saved, exchanged, copied and undone.
#include <cstdlib>
#include <cstring>

#include "SimetriaTestSupport.h"
#include "db/AcDbIdMapping.h"
#include "db/EntityLists.h"
#include "dxf/DxfExchange.h"
#include "ed/AcEdCommandStack.h"
#include "ed/HostCommands.h"
#include "lisp/AdsLisp.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"

namespace {

// Drives the commands through scripted input and checks the drawing, the highlights and the
// selection sets they leave behind. The queries are called directly, and the lifecycle test
// unloads and reloads the module around the first axis. The last tests send an axis through file,
// DXF, clone and undo, comparing its kept list each time. The helpers here build ordered id lists
// and find an axis in another database by its handle, since object ids do not carry over between
// databases.
class KvSimetriaCommandsTest : public SimetriaTest {
 protected:
  static std::wstring stateFile(const std::wstring& name) {
    const char* state = std::getenv("KVHOST_STATE");
    std::wstring folder = state != nullptr ? std::wstring(state, state + std::strlen(state)) : L".";
    return folder + L"/" + name;
  }
  static AcDbObjectIdArray ids(std::initializer_list<AcDbObjectId> list) {
    AcDbObjectIdArray out;
    for (const AcDbObjectId& id : list) out.append(id);
    return out;
  }
  // The kept objects of the axis of that handle in another drawing, as handles.
  static std::vector<AcDbHandle> keptHandles(AcDbDatabase* in, const AcDbHandle& handle) {
    std::vector<AcDbHandle> out;
    AcDbObjectId id;
    if (in->getAcDbObjectId(id, false, handle) != Acad::eOk) return out;
    const AcDbObjectIdArray list = kept(id);
    for (int i = 0; i < list.length(); ++i) out.push_back(list[i].handle());
    return out;
  }
};

}  // namespace

// Each case runs the command on one line and two members, then compares the base point and the
// kept list of the axis it placed.
TEST_F(KvSimetriaCommandsTest, PlacesTheAxisAtTheLowestQualifyingPoint) {
  const struct {
    AcGePoint3d a0, a1, b0, b1;
    AcGePoint3d base;
  } cases[] = {
      // Both members run downwards: the first start stands unless the second goes lower.
      {{0, 100, 0}, {0, 0, 0}, {10, 200, 0}, {10, 150, 0}, {0, 100, 0}},
      {{0, 100, 0}, {0, 0, 0}, {10, 100, 0}, {10, 50, 0}, {10, 50, 0}},
      // A lower start is taken without looking at its end.
      {{0, 100, 0}, {0, 0, 0}, {10, 20, 0}, {10, -5, 0}, {10, 20, 0}},
  };
  for (const auto& c : cases) {
    // The line is dropped, though it lies lowest.
    const AcDbObjectId l = addLine(AcGePoint3d(0, -50, 0), AcGePoint3d(0, -100, 0));
    const AcDbObjectId a = member(c.a0, c.a1);
    const AcDbObjectId b = member(c.b0, c.b1);
    // Axes from earlier cases stay in the drawing, so the check is for one more than before, not
    // for exactly one.
    const size_t before = axes(db).size();
    // An empty selection asks again.
    const std::wstring out = run(L"KvSimetria", {L"", pick(l), pick(a), pick(b), L""});
    EXPECT_NE(out.find(L"Selecione o(s) objeto(s) que forma(m) o eixo de Simetria: "),
              std::wstring::npos);
    const std::vector<AcDbObjectId> placed = axes(db);
    ASSERT_EQ(placed.size(), before + 1) << out;
    KvSimetria* s = nullptr;
    ASSERT_EQ(acdbOpenObject(s, placed.back(), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(s->basePoint(), c.base);
    // The command passes -1.0, so this value comes from the drawing and not from the command.
    EXPECT_EQ(s->scale(), 1.0);
    // The order matters as well: members are kept in the order of selection, and the line is not
    // among them.
    EXPECT_EQ(s->NotMirror(), ids({a, b}));
    s->close();
  }
}

TEST_F(KvSimetriaCommandsTest, NoMemberOrACancelPlacesNothing) {
  const AcDbObjectId l = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 100, 0));
  std::wstring out = run(L"KvSimetria", {pick(l), L""});
  EXPECT_NE(out.find(L"\nImpossível gerar simetria, nenhum objeto válido\n"), std::wstring::npos);
  // Escape leaves through the early return, before the check that prints the message.
  out = run(L"KvSimetria", {L"{esc}"});
  EXPECT_EQ(out.find(L"Impossível"), std::wstring::npos);
  EXPECT_TRUE(axes(db).empty());
  // Both ways out, no valid member and cancel, have to release the selection set; a leaked one
  // would be counted here.
  EXPECT_EQ(kved::liveSelectionSets(), 0u);
}

// Takes a snapshot of the highlights between picks, so that each switch can be seen and not just
// the final state.
TEST_F(KvSimetriaCommandsTest, AxisCommandSwitchesTheHighlightedObjects) {
  const AcDbObjectId m1 = member(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 100, 0));
  const AcDbObjectId m2 = member(AcGePoint3d(50, 0, 0), AcGePoint3d(50, 100, 0));
  const AcDbObjectId m3 = member(AcGePoint3d(90, 0, 0), AcGePoint3d(90, 100, 0));
  const AcDbObjectId first = axis(AcGePoint3d(0, 0, 0), ids({m1, m2}));
  const AcDbObjectId second = axis(AcGePoint3d(90, 0, 0), ids({m3}));
  const AcDbObjectId other = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));

  // "(peek)" answers the pick with nil, as Enter would, and notes what is highlighted.
  std::vector<std::vector<AcDbObjectId>> seen;
  // A nil answer makes acedEntSel return RTERROR, which the command treats as a missed pick, so
  // the loop goes on and a snapshot costs nothing.
  kved::setLispEvaluator([&seen](const std::wstring&, resbuf** result) {
    std::vector<AcDbObjectId> now;
    for (const auto& h : kvgi::heldHighlights()) now.push_back(h.first);
    seen.push_back(now);
    if (result != nullptr) *result = nullptr;
    return RTNORM;
  });
  const std::wstring out = run(L"KvSimetriaEixo", {L"(peek)", pick(other), L"(peek)", pick(first),
                                                   L"(peek)", pick(second), L"(peek)", L"{esc}"});
  // The evaluator refers to the local list of snapshots, so it must be taken out before the test
  // returns.
  kved::setLispEvaluator(nullptr);
  // One entry per peek: before any pick, after the line (which is no axis and changes nothing),
  // after the first axis, after the second. The members of the first are gone from the last entry,
  // which shows they were restored.
  const std::vector<std::vector<AcDbObjectId>> want = {{}, {}, {m1, m2}, {m3}};
  EXPECT_EQ(seen, want);
  EXPECT_TRUE(kvgi::heldHighlights().empty());
  const std::wstring prompt = L"Selecione uma KvSimetria:";
  const size_t at = out.find(prompt);
  ASSERT_NE(at, std::wstring::npos);
  // The prompt is printed before the loop, so repeated picks must not print it again.
  EXPECT_EQ(out.find(prompt, at + 1), std::wstring::npos) << "asked once";
}

TEST_F(KvSimetriaCommandsTest, QueriesCountAxesInASetOrOneEntity) {
  const AcDbObjectId l = addLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 100, 0));
  const AcDbObjectId a = axis(AcGePoint3d(0, 0, 0), ids({l}));
  const AcDbObjectId b = axis(AcGePoint3d(10, 0, 0), AcDbObjectIdArray());
  ads_name na, nl, set;
  ASSERT_EQ(acdbGetAdsName(na, a), Acad::eOk);
  ASSERT_EQ(acdbGetAdsName(nl, l), Acad::eOk);
  EXPECT_EQ(IsKvSimetria(na), 1);
  EXPECT_EQ(IsKvSimetria(nl), 0);
  // An entity name goes in where a set is expected, which exercises the single-entity branch.
  EXPECT_EQ(TemSimetria(na), 1);
  EXPECT_EQ(TemSimetria(nl), 0);
  ASSERT_EQ(kved::newSelectionSet(ids({l, a, b}), set), RTNORM);
  // The line in the set is opened but not counted, leaving the two axes.
  EXPECT_EQ(TemSimetria(set), 2);
  acedSSFree(set);

  // An erased axis cannot be opened: it is neither recognised nor counted.
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, a, AcDb::kForWrite), Acad::eOk);
  e->erase();
  e->close();
  EXPECT_EQ(IsKvSimetria(na), 0);
  EXPECT_EQ(TemSimetria(na), 0);
}

// Follows the module through three unloads: with no axis, with one in the drawing, and at the end
// of the session.
TEST_F(KvSimetriaCommandsTest, UnloadKeepsTheClassWhileADrawingHoldsAnAxis) {
  // No axis yet: unloading takes the class and the group away.
  ASSERT_TRUE(acrxDynamicLinker->unloadModule(L"KvSimetria18"));
  EXPECT_EQ(acrxClassDictionary->at(L"KvSimetria"), nullptr);
  EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"KvSimetria"), nullptr);
  EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"KvSimetriaEixo"), nullptr);
  // The rest of the test needs the class and commands back, so the module is loaded again before
  // an axis is made.
  ASSERT_TRUE(acrxDynamicLinker->loadModule(L"KvSimetria18", false));
  ASSERT_NE(acrxClassDictionary->at(L"KvSimetria"), nullptr);

  axis(AcGePoint3d(0, 0, 0), AcDbObjectIdArray());
  // The axis has locked the module in the linker, so an ordinary unload is refused and nothing is
  // removed.
  EXPECT_FALSE(acrxDynamicLinker->unloadModule(L"KvSimetria18"));
  EXPECT_NE(acrxClassDictionary->at(L"KvSimetria"), nullptr);
  // At the end of the session the group goes and the class of the drawing's axes stays.
  acrxDynamicLinker->unloadAllModules();
  EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"KvSimetria"), nullptr);
  EXPECT_NE(acrxClassDictionary->at(L"KvSimetria"), nullptr);
}

TEST_F(KvSimetriaCommandsTest, SavedAndExchangedDrawingsKeepEachKeptObjectOnce) {
  const AcDbObjectId m1 = member(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 100, 0));
  const AcDbObjectId m2 = member(AcGePoint3d(0, 100, 0), AcGePoint3d(0, 200, 0));
  const AcDbObjectId a = axis(AcGePoint3d(0, 0, 0), ids({m1, m2}));
  const std::vector<AcDbHandle> want = {m1.handle(), m2.handle()};

  const std::wstring file = stateFile(L"simetria.kvd");
  ASSERT_EQ(db->saveAs(file.c_str()), Acad::eOk);
  {
    // Built without default contents, as readDwgFile expects of the database it fills.
    AcDbDatabase reopened(false, true);
    ASSERT_EQ(reopened.readDwgFile(file.c_str()), Acad::eOk);
    // The axis is found by its handle, which the file preserves, and its members are compared the
    // same way; a doubled list would have four entries.
    EXPECT_EQ(keptHandles(&reopened, a.handle()), want);
  }
  std::string dxf;
  ASSERT_EQ(kvdxf::writeDxf(db, dxf), Acad::eOk);
  // The DXF name of the class is spelled this way, and the record must carry it.
  EXPECT_NE(dxf.find("KVSIMERIA"), std::string::npos);
  AcDbDatabase exchanged(true, true);
  kvdxf::DxfReadReport report;
  ASSERT_EQ(kvdxf::readDxf(&exchanged, dxf, &report), Acad::eOk) << report.error;
  EXPECT_EQ(keptHandles(&exchanged, a.handle()), want);
  AcDbObjectId back;
  ASSERT_EQ(exchanged.getAcDbObjectId(back, false, a.handle()), Acad::eOk);
  KvSimetria* s = nullptr;
  ASSERT_EQ(acdbOpenObject(s, back, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(s->basePoint(), AcGePoint3d(0, 0, 0));
  EXPECT_EQ(s->axis(), AcGeVector3d(0, 1, 0));
  s->close();
}

TEST_F(KvSimetriaCommandsTest, CopiesAndUndoKeepEachKeptObjectOnce) {
  const AcDbObjectId m1 = member(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 100, 0));
  const AcDbObjectId m2 = member(AcGePoint3d(0, 100, 0), AcGePoint3d(0, 200, 0));
  const AcDbObjectId a = axis(AcGePoint3d(0, 0, 0), ids({m1, m2}));

  // A copy of the axis alone keeps pointing at the same members; copied with them, at the
  // copies.
  for (bool withMembers : {false, true}) {
    AcDbObjectIdArray sources = withMembers ? ids({m1, m2, a}) : ids({a});
    AcDbObjectId space = db->modelSpaceId();
    AcDbIdMapping map;
    ASSERT_EQ(db->deepCloneObjects(sources, space, map), Acad::eOk);
    AcDbIdPair pair(a, AcDbObjectId(), false);
    // compute fills in the value for the given key; a false result would mean the axis was not
    // cloned.
    ASSERT_TRUE(map.compute(pair));
    AcDbObjectIdArray want = ids({m1, m2});
    if (withMembers) {
      for (int i = 0; i < want.length(); ++i) {
        AcDbIdPair p(want[i], AcDbObjectId(), false);
        ASSERT_TRUE(map.compute(p));
        // When the members were cloned too, the expected ids become those of the clones, in the
        // same order.
        want[i] = p.value();
      }
    }
    EXPECT_EQ(kept(pair.value()), want) << withMembers;
  }

  // A command changes the axis; undoing it gives the list back as it was.
  static AcDbObjectId gAxis, gExtra;
  gAxis = a;
  gExtra = member(AcGePoint3d(5, 0, 0), AcGePoint3d(5, 10, 0));
  // The change is made inside a registered command so that one UNDO step covers it.
  acedRegCmds->addCommand(L"KV_TESTE_SIMETRIA", L"KVADDKEPT", L"KVADDKEPT", ACRX_CMD_MODAL, [] {
    KvSimetria* s = nullptr;
    if (acdbOpenObject(s, gAxis, AcDb::kForWrite) != Acad::eOk) return;
    s->appendMirror(gExtra);
    s->close();
  });
  ASSERT_EQ(acedCommand(RTSTR, L"KVADDKEPT", RTNONE), RTNORM);
  EXPECT_EQ(kept(a).length(), 3);
  ASSERT_EQ(acedCommand(RTSTR, L"_.UNDO", RTSTR, L"1", RTNONE), RTNORM);
  // Undo reads the old record into an axis that holds three ids; the list must be replaced and not
  // extended, so two remain.
  EXPECT_EQ(kept(a), ids({m1, m2}));
  acedRegCmds->removeGroup(L"KV_TESTE_SIMETRIA");
}

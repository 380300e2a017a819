// The member commands: a UCS along an edge, hiding and showing faces, the cut by a line and the
// stored lengths brought in line with the geometry.
#include "../src/KvMemberCommands.h"
#include "KvObjects18/utils/KvPicking.h"
#include "ZudiduvaTestSupport.h"
#include "db/Conversions.h"
#include "ed/AcEdCommandStack.h"

namespace {

// Returns copies, usable after the member is closed, and an empty list when it cannot be opened.
// For a plate seen from above, index 0 is the edge at y 5 and index 1 the right end.
std::vector<KvVector> vectors(const AcDbObjectId& id) {
  std::vector<KvVector> out;
  KvObject* m = nullptr;
  if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return out;
  for (int i = 0; i < m->GetNumVertex(KvObject::VistaIndefinida); ++i) {
    KvVector v;
    m->GetVector(i, v);
    out.push_back(v);
  }
  m->close();
  return out;
}

// An empty drawing leaves no set to free and gives an empty array. The tests index the result and
// count on creation order: the source first, its copy or view next.
AcDbObjectIdArray allEntities() {
  AcDbObjectIdArray ids;
  ads_name ss;
  if (acedSSGet(L"X", nullptr, nullptr, nullptr, ss) == RTNORM) {
    SelSetToIds(ids, ss);
    acedSSFree(ss);
  }
  return ids;
}

AcGePoint3d pointVar(const wchar_t* name) {
  resbuf rb;
  if (acedGetVar(name, &rb) != RTNORM) return AcGePoint3d(-1, -1, -1);
  return AcGePoint3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
}

// Reads Comprimento, whereas measured calls getComprimento: the audit is checked by the first, the
// cuts by the second. Both give -1 when the member cannot be opened.
double stored(const AcDbObjectId& id) {
  KvObject* m = nullptr;
  double len = -1;
  if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return len;
  m->Comprimento(len);
  m->close();
  return len;
}

double measured(const AcDbObjectId& id) {
  KvObject* m = nullptr;
  double len = -1;
  if (acdbOpenObject(m, id, AcDb::kForRead) != Acad::eOk) return len;
  len = m->getComprimento();
  m->close();
  return len;
}

// GetVector fills a copy, so the changed type has to be written back with UpdateVector. A failed
// ASSERT leaves only this helper; the calling test goes on.
void setVectorType(const AcDbObjectId& id, int i, KvVectorType type) {
  KvObject* m = nullptr;
  ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForWrite), Acad::eOk);
  KvVector v;
  m->GetVector(i, v);
  v.setType(type);
  m->UpdateVector(i, v);
  m->close();
}

KvObject* noCopy(KvObject&) { return nullptr; }

}  // namespace

TEST_F(ZudiduvaTest, TheUcsFollowsAPickedEdgeAndNothingElse) {
  const AcDbObjectId m = plate(AcGePoint3d(0, 0, 0), 1000);
  run({L"KVUCS", L"{pick 200,5}"});
  EXPECT_TRUE(pointVar(L"UCSORG").isEqualTo(AcGePoint3d(0, 5, 0), AcGeTol()))
      << kvwin::toUtf8(said());
  EXPECT_TRUE(pointVar(L"UCSXDIR").isEqualTo(AcGePoint3d(1, 0, 0)));
  EXPECT_EQ(allEntities().length(), 1) << "the temporary line is gone";

  // The right end is a hole seen from the side: it defines nothing.
  run({L"UCS", L"_W"});
  setVectorType(m, 1, kKvHoleSide);
  kved::clearTranscript();
  run({L"KVUCS", L"{pick 1000,0}"});
  EXPECT_NE(said().find(L"\nEntidade não define UCS."), std::wstring::npos)
      << kvwin::toUtf8(said());
  EXPECT_TRUE(pointVar(L"UCSORG").isEqualTo(AcGePoint3d(0, 0, 0)));

  // A plain line is told to use the host's own command.
  line(AcGePoint3d(0, 1000, 0), AcGePoint3d(100, 1000, 0));
  run({L"KVUCS", L"{pick 50,1000}"});
  EXPECT_NE(said().find(L"\nEntidade não é objeto do KvMorIX use UCS."), std::wstring::npos);

  // The AutoLISP form takes a point only.
  kved::clearTranscript();
  // Text is refused, yet evaluate still returns true: the refusal shows only in the message and
  // the unchanged origin.
  EXPECT_TRUE(kvlisp::evaluate(L"(KV_LSPUCS \"200,5\")"));
  EXPECT_NE(said().find(L"\nParametro invalido em KVUCS [!POINT]."), std::wstring::npos);
  EXPECT_TRUE(pointVar(L"UCSORG").isEqualTo(AcGePoint3d(0, 0, 0)));
  // The lower edge runs from right to left, so its X axis is -1 where the upper edge gave 1.
  EXPECT_TRUE(kvlisp::evaluate(L"(KV_LSPUCS '(200.0 -5.0))"));
  EXPECT_TRUE(pointVar(L"UCSXDIR").isEqualTo(AcGePoint3d(-1, 0, 0), AcGeTol()))
      << kvwin::toUtf8(said());
}

TEST_F(ZudiduvaTest, ShowBringsBackEveryHiddenFace) {
  const AcDbObjectId m = plate(AcGePoint3d(0, 0, 0), 1000);
  run({L"KVHIDE", L"{pick 200,5}", L"KVHIDE", L"{pick 1000,0}"});
  std::vector<KvVector> v = vectors(m);
  ASSERT_GE(v.size(), 3u);
  EXPECT_EQ(v[0].hidden(), 1) << kvwin::toUtf8(said());
  EXPECT_EQ(v[1].hidden(), 1);
  EXPECT_EQ(v[2].hidden(), 0);
  run({L"KVSHOW", L"{pick 200,-5}"});
  for (const KvVector& e : vectors(m)) EXPECT_EQ(e.hidden(), 0);
  line(AcGePoint3d(0, 1000, 0), AcGePoint3d(100, 1000, 0));
  kved::clearTranscript();
  run({L"KVHIDE", L"{pick 50,1000}"});
  EXPECT_NE(said().find(L"\nEntidade não pertence ao KvMorIX."), std::wstring::npos);
}

// The third point shows the side the member keeps (here 0 to 600); kept both ways, the copy is
// the other part.
TEST_F(ZudiduvaTest, ACutKeepsOneSideOrBothOrNothingWhenCancelled) {
  // The picked member, the two ends of a cut line at x 600, and a point on the side to keep.
  const std::vector<std::wstring> cut = {L"{pick 200,5}", L"600,-100", L"600,100", L"200,0"};
  struct Case {
    const wchar_t* answer;
    std::vector<double> lengths;
  };
  // ESC and an empty answer both cancel and leave 1000. Sim keeps 0 to 600 alone; Não adds a copy
  // with the other 1000 - 600 = 400.
  for (const Case& c :
       {Case{L"{esc}", {1000}}, Case{L"", {1000}}, Case{L"Sim", {600}}, Case{L"Não", {600, 400}}}) {
    // Each answer gets a fresh drawing, because the count below covers every entity in it. The
    // fixture's doc and db have to be set again, as the old document is closed.
    acDocManager->closeAllDocuments();
    doc = acDocManager->openDocument(new AcDbDatabase(true, false), nullptr, true);
    db = doc->database();
    plate(AcGePoint3d(0, 0, 0), 1000);
    std::vector<std::wstring> script = {L"KVCORTE"};
    script.insert(script.end(), cut.begin(), cut.end());
    script.push_back(c.answer);
    run(script);
    const AcDbObjectIdArray ids = allEntities();
    ASSERT_EQ(static_cast<size_t>(ids.length()), c.lengths.size()) << kvwin::toUtf8(said());
    for (int i = 0; i < ids.length(); ++i)
      EXPECT_NEAR(measured(ids[i]), c.lengths[i], 1e-6) << kvwin::toUtf8(c.answer);
  }
}

TEST_F(ZudiduvaTest, TheMenuCutCopiesBeforeItCutsAndKeepsTheMemberWholeWithoutACopy) {
  // The menu runs its routines inside a command.
  static AcDbObjectId target;
  // Static, because the captureless function given to addCommand has no other way to reach it.
  // Further down it is set to another member, and the same command then cuts that one.
  target = plate(AcGePoint3d(0, 0, 0), 1000);
  acedRegCmds->addCommand(L"KVT_MEMBER", L"KVTCUT", nullptr, 0, [] { CutMemberByLine(target); });
  const std::vector<std::wstring> cut = {L"KVTCUT", L"600,-100", L"600,100", L"200,0", L"Não"};
  // With the copy refused, Não must leave the member at 1000, which holds only if the copy is made
  // before the cut. The hook is taken out again before the second run, or that would fail too.
  KvSetMemberCloneHook(&noCopy);
  run(cut);
  KvSetMemberCloneHook(nullptr);
  EXPECT_NE(said().find(L"\nNão foi possível copiar entidade para corte."), std::wstring::npos);
  EXPECT_EQ(allEntities().length(), 1);
  EXPECT_NEAR(measured(target), 1000, 1e-6);

  run(cut);
  const AcDbObjectIdArray ids = allEntities();
  ASSERT_EQ(ids.length(), 2) << kvwin::toUtf8(said());
  EXPECT_EQ(ids[0], target);
  EXPECT_NEAR(measured(ids[0]), 600, 1e-6) << "the member keeps the third point's side";
  EXPECT_NEAR(measured(ids[1]), 400, 1e-6);

  // Sim keeps that side alone.
  target = plate(AcGePoint3d(0, 500, 0), 1000);
  // The side point is at x 800, so this time the part from 600 to 1000 stays, 400 long. No copy is
  // made: the two halves and this member make three entities.
  run({L"KVTCUT", L"600,400", L"600,600", L"800,500", L"Sim"});
  acedRegCmds->removeGroup(L"KVT_MEMBER");
  EXPECT_EQ(allEntities().length(), 3);
  EXPECT_NEAR(measured(target), 400, 1e-6) << kvwin::toUtf8(said());
}

TEST_F(ZudiduvaTest, TheLengthAuditRewritesStoredLengthsOfMembersOnly) {
  EXPECT_TRUE(kvlisp::evaluate(L"(KVAUDITCOMPRIMENTO)"));
  EXPECT_EQ(allEntities().length(), 0);
  const AcDbObjectId a = plate(AcGePoint3d(0, 0, 0), 1000);
  const AcDbObjectId b = plate(AcGePoint3d(0, 500, 0), 700);
  for (const AcDbObjectId& id : {a, b}) {
    KvObject* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForWrite), Acad::eOk);
    // A wrong stored length, from which the audit has to bring back 1000 and 700.
    m->setComprimento(1);
    m->close();
  }
  // A plain line is no member, and the audit has to pass over it.
  line(AcGePoint3d(0, 1000, 0), AcGePoint3d(100, 1000, 0));
  EXPECT_TRUE(kvlisp::evaluate(L"(KVAUDITCOMPRIMENTO)"));
  EXPECT_NEAR(stored(a), 1000, 1e-6);
  EXPECT_NEAR(stored(b), 700, 1e-6);
}

TEST_F(ZudiduvaTest, TheWebPageCommandTypesTheBrowserCommandAndRestoresWhatItChanged) {
  resbuf loc;
  loc.restype = RTSTR;
  loc.resval.rstring = const_cast<wchar_t*>(L"http://home.invalid/");
  loc.rbnext = nullptr;
  acedSetVar(L"INETLOCATION", &loc);
  run({L"KV_HPBORVANE"});
  // The command leaves input in the queue, so the variables are checked only after that has run
  // too.
  kved::runQueuedCommands();
  EXPECT_NE(said().find(L"Browser: http://"), std::wstring::npos) << kvwin::toUtf8(said());
  resbuf rb;
  ASSERT_EQ(acedGetVar(L"INETLOCATION", &rb), RTNORM);
  EXPECT_EQ(std::wstring(rb.resval.rstring), L"http://home.invalid/");
  // acedGetVar allocates the string, so it is freed here, before rb is used again.
  acutDelString(rb.resval.rstring);
  ASSERT_EQ(acedGetVar(L"CMDECHO", &rb), RTNORM);
  EXPECT_EQ(rb.resval.rint, 1);
}

TEST_F(ZudiduvaTest, AGeneratedViewIsLinkedPlacedAndShownAndHolesGoToTheSelectedMembers) {
  static AcDbObjectId source;
  source = plate(AcGePoint3d(0, 0, 0), 1000);
  acedRegCmds->addCommand(L"KVT_MEMBER", L"KVTVIEW", nullptr, 0,
                          [] { GenerateMemberView(source, KvObject::Esquerda); });
  acedRegCmds->addCommand(L"KVT_MEMBER", L"KVTHOLES", nullptr, 0,
                          [] { ApplyHolesToMembers(source); });
  // The point answers the prompt for the view's place and becomes its start point.
  run({L"KVTVIEW", L"3000,400"});
  AcDbObjectIdArray ids = allEntities();
  ASSERT_EQ(ids.length(), 2) << kvwin::toUtf8(said());
  KvObject* view = nullptr;
  ASSERT_EQ(acdbOpenObject(view, ids[1], AcDb::kForRead), Acad::eOk);
  AcGePoint3d start;
  view->StartPoint(start);
  const KvObject::KvVistas seen = view->Vista();
  view->close();
  EXPECT_TRUE(start.isEqualTo(AcGePoint3d(3000, 400, 0))) << start.x << "," << start.y;
  EXPECT_EQ(seen, KvObject::Esquerda);
  for (const KvVector& v : vectors(ids[1])) EXPECT_EQ(v.hidden(), 0);

  // The holes go where they are in the drawing: the other member lies under the source.
  const AcDbObjectId other = plate(AcGePoint3d(0, 0, 0), 800);
  KvObject* m = nullptr;
  ASSERT_EQ(acdbOpenObject(m, source, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(m->FurarVista(AcGePoint3d(500, 0, 0), 1.0, 18, 0, 0, -1, 0), Acad::eOk);
  m->close();
  // The selection holds the source too, and the empty line ends it. The other member is 800 long,
  // so the hole at 500 falls within it.
  run({L"KVTHOLES", L"{select all}", L""});
  acedRegCmds->removeGroup(L"KVT_MEMBER");
  ASSERT_EQ(acdbOpenObject(m, other, AcDb::kForRead), Acad::eOk);
  EXPECT_GT(m->numFuros(), 0) << kvwin::toUtf8(said());
  m->close();
}

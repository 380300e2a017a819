// Drags, jigs and point monitors answered by the scripted user; the current viewport and
// highlight by redraw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/AcDbLine.h"
#include "ed/AcEdCommandStack.h"
#include "ed/AcEdInputPointManager.h"
#include "ed/AcEdJig.h"
#include "ed/Prompts.h"
#include "ed/Script.h"
#include "ed/tests/SelectionFixture.h"

namespace {

using edtest::DrawingTest;

// Stretches a new line from its fixed start to the point the user gives. Like the suite's
// jigs it keeps its previous sample across drags and answers kNoChange for the same point.
class LineJig : public AcEdJig {
 public:
  // The line starts with no length, both ends on the start point, until update moves its end.
  explicit LineJig(const AcGePoint3d& start) : line_(new AcDbLine(start, start)) {}
  // owned_ is null unless keepIfNotAppended claimed the line, so a line that went into the drawing
  // is not deleted here.
  ~LineJig() override { delete owned_; }

  DragStatus sampler() override {
    setUserInputControls(
        static_cast<UserInputControls>(kNoZeroResponseAccepted | kNoNegativeResponseAccepted));
    AcGePoint3d p;
    const DragStatus s = acquirePoint(p, line_->startPoint());
    // A keyword or a cancel leaves before the stored point is touched, so the next comparison is
    // still with the last real point.
    if (s != kNormal) return s;
    if (p == previous()) return kNoChange;
    previous() = p;
    return kNormal;
  }
  // Reads the point from previous(), so the sampler must have stored it first. After kNoChange the
  // stored point equals the new one and is just as good.
  Adesk::Boolean update() override {
    ++updates;
    line_->setEndPoint(previous());
    return Adesk::kTrue;
  }
  AcDbEntity* entity() const override { return line_; }

  // Not in the drawing unless appended.
  void keepIfNotAppended() { owned_ = line_->objectId().isNull() ? line_ : nullptr; }

  // One point for all jigs, living until the program ends. A test that depends on its starting
  // value must set it.
  static AcGePoint3d& previous() {
    static AcGePoint3d p;
    return p;
  }
  int updates = 0;

 private:
  AcDbLine* line_;
  AcDbLine* owned_ = nullptr;
};

// The command function takes and returns nothing and its jig dies with it, so the results are left
// here for the tests.
AcEdJig::DragStatus gStatus;
int gUpdates = 0;

void jigCommand() {
  LineJig jig(AcGePoint3d(1, 1, 0));
  // The 2 fills the %d, so the prompt reads "Ponto final 2: ".
  jig.setDispPrompt(L"\nPonto final %d: ", 2);
  // The order of the keywords decides the status: Sair is second, so the answer "s" ends the drag
  // with kKW2.
  jig.setKeywordList(L"Desfazer Sair");
  gStatus = jig.drag();
  gUpdates = jig.updates;
  // The append must come before keepIfNotAppended, which looks for a null object id. The other way
  // round, the jig would claim the line and then delete it while the drawing holds it.
  if (gStatus == AcEdJig::kNormal) jig.append();
  jig.keepIfNotAppended();
}

class JigTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    acedRegCmds->addCommand(L"EDJIGTEST", L"JIGLINE", L"JIGLINE", ACRX_CMD_MODAL, jigCommand);
  }
  void TearDown() override {
    // The group goes before the base fixture is torn down, so the command does not stay registered
    // for later tests.
    acedRegCmds->removeGroup(L"EDJIGTEST");
    DrawingTest::TearDown();
  }
  // Returns -1,-1,-1 when there is no last entity or it does not open as a line, a point none of
  // the cases expects.
  AcGePoint3d lastLineEnd() {
    ads_name last;
    if (acdbEntLast(last) != RTNORM) return AcGePoint3d(-1, -1, -1);
    AcDbLine* l = nullptr;
    if (acdbOpenObject(l, idOf(last), AcDb::kForRead) != Acad::eOk) return AcGePoint3d(-1, -1, -1);
    const AcGePoint3d end = l->endPoint();
    l->close();
    return end;
  }
};

TEST_F(JigTest, TheEntityBuiltIsWhatTheJigComputedForTheFinalPoint) {
  // The stored point may come from another test; the origin differs from the first answer.
  LineJig::previous() = AcGePoint3d();
  struct Case {
    const char* what;
    std::vector<std::wstring> answers;
    AcEdJig::DragStatus status;
    AcGePoint3d end;  // of the drawing's last line
  } cases[] = {
      {"a typed point", {L"30,40"}, AcEdJig::kNormal, {30, 40, 0}},
      {"the same point again: unchanged, still built", {L"30,40"}, AcEdJig::kNormal, {30, 40, 0}},
      {"a pick, relative to the last point", {L"{pick @5,0}"}, AcEdJig::kNormal, {35, 40, 0}},
      {"Enter refused, then a point", {L"", L"7,8"}, AcEdJig::kNormal, {7, 8, 0}},
      {"a keyword", {L"s"}, AcEdJig::kKW2, {7, 8, 0}},
      {"escape builds nothing", {L"{esc}"}, AcEdJig::kCancel, {7, 8, 0}},
  };
  // The cases share one drawing and build on each other: the pick @5,0 starts from 30,40 and gives
  // 35,40, and the keyword and escape cases still find the line ending at 7,8.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Answers left over from a failed case must not feed the next one.
    kved::clearInput();
    feed({L"JIGLINE"});
    feed(c.answers);
    kved::runQueuedCommands();
    EXPECT_EQ(gStatus, c.status);
    // An accepted point is updated once even when the sampler says kNoChange: the second 30,40
    // still needs its new line stretched. A keyword or escape brings no update.
    EXPECT_EQ(gUpdates, c.status == AcEdJig::kNormal ? 1 : 0);
    EXPECT_EQ(lastLineEnd(), c.end);
  }
  EXPECT_NE(kved::transcript().find(L"Ponto final 2: 30,40"), std::wstring::npos);
}

TEST_F(JigTest, CursorSamplesUpdateUntilTheAnswer) {
  struct Case {
    const char* what;
    std::vector<std::wstring> answers;
    AcEdJig::DragStatus status;
    int updates;
  } cases[] = {
      {"two moves, then the answer", {L"{drag 3,3}", L"{drag 4,4}", L"9,9"}, AcEdJig::kNormal, 3},
      {"a move the sampler finds unchanged is not updated",
       {L"{drag 5,5}", L"{drag 5,5}", L"6,6"},
       AcEdJig::kNormal,
       2},
      {"escape after a move builds nothing", {L"{drag 2,2}", L"{esc}"}, AcEdJig::kCancel, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting from the origin keeps each count independent of the case before. With 5,5 twice and
    // then 6,6, the second sample equals the stored point, which leaves two updates.
    LineJig::previous() = AcGePoint3d();
    kved::clearInput();
    feed({L"JIGLINE"});
    feed(c.answers);
    kved::runQueuedCommands();
    EXPECT_EQ(gStatus, c.status);
    EXPECT_EQ(gUpdates, c.updates);
    // The cursor moves and the answer are all used up by the one drag.
    EXPECT_EQ(kved::pendingInput(), 0u);
  }
  // The escape case had already stretched its line to 2,2 but did not append it, so the last line
  // is still the one to 6,6.
  EXPECT_EQ(lastLineEnd(), AcGePoint3d(6, 6, 0));
  // A drag answer needs a point to move to.
  kved::ScriptAnswer bad = kved::parseAnswer(L"{drag}");
  EXPECT_EQ(bad.kind, kved::AnswerKind::Malformed);
}

int gDragCalls = 0;
ads_point gDragSeen;

// Holds the cursor to the horizontal through the base, as an ortho drag callback does.
int flatten(ads_point pt, ads_matrix mt) {
  ++gDragCalls;
  // The point is recorded before it is changed, so the test can compare what came in with what
  // went out.
  gDragSeen[0] = pt[0];
  gDragSeen[1] = pt[1];
  pt[1] = 0.0;
  // This element is the x translation of the matrix, set to carry the selection to the cursor's x;
  // RTNORM tells the caller that the matrix is to be used.
  mt[0][3] = pt[0];
  return RTNORM;
}

TEST_F(JigTest, DragGenPassesTheFinalPointThroughItsCallback) {
  const AcDbObjectId id = line(0, 0, 1, 0);
  ads_name e, ss;
  acdbGetAdsName(e, id);
  // With no set given, this makes a new one holding the line, which has to be freed later.
  acedSSAdd(e, nullptr, ss);
  ads_point p;
  gDragCalls = 0;
  feed({L"12,5"});
  // The answer 12,5 reaches the callback with y 5 and comes back in p as 12,0.
  ASSERT_EQ(acedDragGen(ss, L"\nSecond point: ", 0, flatten, p), RTNORM);
  EXPECT_EQ(gDragCalls, 1);
  EXPECT_EQ(gDragSeen[1], 5.0);
  EXPECT_EQ(p[0], 12.0);
  EXPECT_EQ(p[1], 0.0);  // what the callback made of it
  // Keywords and arbitrary text come back as keywords; Enter and Esc do not call it.
  feed({L"R"});
  // acedInitGet governs only the next input call, so it is repeated before each prompt that needs
  // it. The capital R lets "R" stand for Reference.
  acedInitGet(0, L"Reference Base");
  ASSERT_EQ(acedDragGen(ss, L"\nAngle: ", 0, flatten, p), RTKWORD);
  ACHAR kw[32];
  acedGetInput(kw, 32);
  EXPECT_EQ(std::wstring(kw), L"Reference");
  feed({L"45"});
  // RSG_OTHER accepts text that is neither a point nor a keyword; acedGetInput then fetches it.
  acedInitGet(RSG_OTHER, nullptr);
  ASSERT_EQ(acedDragGen(ss, L"\nAngle: ", 0, flatten, p), RTKWORD);
  acedGetInput(kw, 32);
  EXPECT_EQ(std::wstring(kw), L"45");
  feed({L""});
  EXPECT_EQ(acedDragGen(ss, L"\nAngle: ", 0, flatten, p), RTNONE);
  feed({L"{esc}"});
  EXPECT_EQ(acedDragGen(ss, L"\nAngle: ", 0, flatten, p), RTCAN);
  EXPECT_EQ(gDragCalls, 1);
  acedSSFree(ss);
  // A set that is not one is refused, and the prompt's input control with it.
  acedInitGet(RSG_NONULL, L"Sim");
  EXPECT_EQ(acedDragGen(ss, L"x", 0, flatten, p), RTERROR);
  // Had RSG_NONULL survived the failed call, this Enter would be refused; RTNONE shows that it did
  // not.
  feed({L""});
  EXPECT_EQ(acedGetPoint(nullptr, L"p", p), RTNONE);
}

struct Seen {
  AcGePoint3d computed;
  std::vector<AcDbObjectId> picked;
  std::vector<Adesk::GsMarker> markers;
  bool keyboard = false;
};

// Overrides only the older form, as the suite's monitor does: the host's call reaches it
// through the newer one.
class OldFormMonitor : public AcEdInputPointMonitor {
 public:
  Acad::ErrorStatus monitorInputPoint(
      bool&, ACHAR*&, AcGiViewportDraw*, AcApDocument*, bool, int history, const AcGePoint3d&,
      const AcGePoint3d&, const AcGePoint3d&, const AcGePoint3d&, const AcGePoint3d&,
      AcDb::OsnapMask, const AcArray<AcDbCustomOsnapMode*>&, AcDb::OsnapMask,
      const AcArray<AcDbCustomOsnapMode*>&, const AcArray<AcDbObjectId>& aperture,
      const AcArray<AcDbObjectIdArray>&, const AcArray<Adesk::GsMarker>& markers,
      const AcArray<AcDbObjectId>&, const AcArray<AcDbObjectIdArray>&,
      const AcArray<Adesk::GsMarker>&, const AcArray<AcGeCurve3d*>&, const AcGePoint3d& computed,
      const ACHAR*) override {
    // Copies the values out of the arguments, so the tests can look at them after the call has
    // ended.
    Seen s;
    s.computed = computed;
    for (int i = 0; i < aperture.length(); ++i) s.picked.push_back(aperture[i]);
    for (int i = 0; i < markers.length(); ++i) s.markers.push_back(markers[i]);
    // history is a set of bits, and this one tells a typed point from a picked one.
    s.keyboard = (history & Acad_eFromKeyboard) != 0;
    seen.push_back(s);
    return Acad::eOk;
  }
  std::vector<Seen> seen;
};

TEST_F(JigTest, MonitorsSeeEveryScriptedPoint) {
  const AcDbObjectId marked = append(new MarkedEntity);
  OldFormMonitor monitor;
  AcEdInputPointManager* manager = doc->inputPointManager();
  ASSERT_EQ(manager->addPointMonitor(&monitor), Acad::eOk);
  // A second registration is refused, so each point is still reported once.
  EXPECT_EQ(manager->addPointMonitor(&monitor), Acad::eDuplicateKey);
  EXPECT_EQ(manager->addPointMonitor(nullptr), Acad::eInvalidInput);
  ads_point p;
  ads_name ent;
  // Four prompts use these five answers: two point prompts, an entity pick, and a selection that
  // takes the last pick and then Enter. Enter is no point, hence four records.
  feed({L"3,4", L"{pick 25,5}", L"{pick 25,5}", L"{pick 25,5}", L""});
  acedGetPoint(nullptr, L"p", p);
  acedGetPoint(nullptr, L"p", p);
  acedEntSel(nullptr, ent, p);
  ads_name ss;
  ASSERT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTNORM);
  acedSSFree(ss);
  ASSERT_EQ(monitor.seen.size(), 4u);
  EXPECT_EQ(monitor.seen[0].computed, AcGePoint3d(3, 4, 0));
  EXPECT_TRUE(monitor.seen[0].keyboard);
  EXPECT_TRUE(monitor.seen[0].picked.empty());
  // The three picks at 25,5 came from different kinds of prompt, yet each reports the same entity
  // and marker 2.
  for (int i = 1; i < 4; ++i) {
    EXPECT_FALSE(monitor.seen[i].keyboard);
    EXPECT_EQ(monitor.seen[i].picked, std::vector<AcDbObjectId>{marked});
    EXPECT_EQ(monitor.seen[i].markers, std::vector<Adesk::GsMarker>{2});
  }
  ASSERT_EQ(manager->removePointMonitor(&monitor), Acad::eOk);
  EXPECT_EQ(manager->removePointMonitor(&monitor), Acad::eNotApplicable);
  feed({L"1,1"});
  acedGetPoint(nullptr, L"p", p);
  EXPECT_EQ(monitor.seen.size(), 4u);
  // A reactor told that the document ends may still take its monitor off.
  struct Remover : AcApDocManagerReactor {
    AcEdInputPointMonitor* monitor = nullptr;
    Acad::ErrorStatus status = Acad::eInvalidInput;
    void documentToBeDestroyed(AcApDocument* d) override {
      status = d->inputPointManager()->removePointMonitor(monitor);
    }
  } remover;
  // The status starts as eInvalidInput, so eOk at the end shows both that the reactor was called
  // and that the removal worked while the document was closing.
  remover.monitor = &monitor;
  ASSERT_EQ(manager->addPointMonitor(&monitor), Acad::eOk);
  acDocManager->addReactor(&remover);
  acDocManager->closeAllDocuments();
  // The reactor is a local object and must be taken off before it goes out of scope.
  acDocManager->removeReactor(&remover);
  EXPECT_EQ(remover.status, Acad::eOk);
}

TEST_F(JigTest, RedrawHighlightsAndTheCurrentViewport) {
  const AcDbObjectId id = line(0, 0, 1, 0);
  ads_name e;
  acdbGetAdsName(e, id);
  // Mode 3 highlights and mode 4 takes the highlight away; the entity's own isHighlighted has to
  // agree with the host's record.
  ASSERT_EQ(acedRedraw(e, 3), RTNORM);
  EXPECT_TRUE(kvgi::isHighlightHeld(id));
  AcDbEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(ent->isHighlighted());
  ent->close();
  ASSERT_EQ(acedRedraw(e, 4), RTNORM);
  EXPECT_FALSE(kvgi::isHighlightHeld(id));

  // Modes run from 1 to 4, so 7 is an error, while a null name asks for the whole viewport.
  EXPECT_EQ(acedRedraw(e, 7), RTERROR);
  EXPECT_EQ(acedRedraw(nullptr, 0), RTNORM);
  EXPECT_EQ(acedUpdateDisplay(), RTNORM);
  // Model space: the active viewport record.
  const AcDbObjectId vp = acedGetCurViewportObjectId();
  ASSERT_FALSE(vp.isNull());
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenObject(obj, vp, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(obj->isKindOf(AcDbViewportTableRecord::desc()));
  obj->close();
  // A drawing that closes takes its highlights along.
  ASSERT_EQ(acedRedraw(e, 3), RTNORM);
  acDocManager->closeAllDocuments();
  // No mode 4 call was made here, so it is the closing that emptied the list.
  EXPECT_TRUE(kvgi::heldHighlights().empty());
}

}  // namespace

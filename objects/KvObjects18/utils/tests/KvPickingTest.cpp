// Points, yes-or-no answers and entity picks answered by the scripted user.
#include <gtest/gtest.h>

#include "KvUtilsDrawing.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/EntityLists.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"
#include "giscene/GiScene.h"
#include "utils/KvPicking.h"

namespace {

// Feeds scripted answers to the prompts and compares what the picking helpers return with the
// drawing's contents. A test first adds its entities, queues answers with script, then calls a
// helper, which reads them in order. The input queue is shared state, so loops that can leave
// answers unread call clearInput before the next case. Outputs are often preset to impossible
// values such as -1, which shows whether a failed prompt wrote to them. Expected markers come from
// markerAt, which asks the drawing itself.
std::string narrowText(const std::wstring& w) { return std::string(w.begin(), w.end()); }

class KvPickingTest : public KvUtilsDrawing {
 protected:
  void TearDown() override {
    // Each test must end with no selection set still open, whichever way its prompts ended. A
    // helper that returns early without freeing its set fails here.
    EXPECT_EQ(kved::liveSelectionSets(), 0u);
    KvUtilsDrawing::TearDown();
  }

  AcDbObjectId add(AcDbEntity* entity, const wchar_t* layer = nullptr) {
    AcDbBlockTableRecord* model = nullptr;
    EXPECT_EQ(acdbOpenObject(model, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    // Done before the entity joins the drawing; a null layer leaves the entity's own default.
    if (layer) entity->setLayer(layer);
    AcDbObjectId id;
    EXPECT_EQ(model->appendAcDbEntity(id, entity), Acad::eOk);
    entity->close();
    model->close();
    return id;
  }
  AcDbObjectId addLine(double x1, double y1, double x2, double y2, const wchar_t* layer = nullptr) {
    return add(new AcDbLine(AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0)), layer);
  }
  AcDbObjectId addPolyline(std::initializer_list<AcGePoint2d> pts) {
    auto* p = new AcDbPolyline();
    unsigned int i = 0;
    for (const AcGePoint2d& v : pts) p->addVertexAt(i++, v);
    return add(p);
  }
  // The marker the drawing gives a pick at that point.
  int markerAt(double x, double y) {
    // Markers are looked up with the same aperture as a real pick, so the tables need not
    // hard-code them. If nothing is hit, the expectation fails and the marker stays 0.
    AcDbObjectId id;
    Adesk::GsMarker marker = 0;
    EXPECT_TRUE(kvgi::pickEntity(db, AcGePoint3d(x, y, 0), kved::pickAperture(), id, marker));
    return static_cast<int>(marker);
  }
};

}  // namespace

TEST_F(KvPickingTest, PointsComeBackInWorldCoordinates) {
  // A UCS at (100,50) turned a quarter left: its X runs along the world's Y.
  ASSERT_EQ(db->setUcs(AcGePoint3d(100, 50, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0)),
            Acad::eOk);
  wchar_t prompt[] = L"\nPonto: ";
  script({L"10,0,5", L"3,4"});
  AcGePoint3d pt;
  // World point = origin + x along (0,1) + y along (-1,0). For 10,0,5 that is (100, 50 + 10, 5) =
  // (100, 60, 5).
  ASSERT_EQ(getWCSpoint(pt, prompt), 1);
  EXPECT_TRUE(pt.isEqualTo(AcGePoint3d(100, 60, 5))) << pt.x << "," << pt.y << "," << pt.z;

  double base[3] = {100, 60, 0};  // world
  ASSERT_EQ(getWCSpointWithParam(pt, prompt, base), 1);
  // 3,4 gives (100 - 4, 50 + 3) = (96, 53). The base point does not shift the answer.
  EXPECT_TRUE(pt.isEqualTo(AcGePoint3d(96, 53, 0))) << pt.x << "," << pt.y;
}

TEST_F(KvPickingTest, PointPromptEndsOnAnythingButAPoint) {
  wchar_t prompt[] = L"\nPonto: ";
  struct Case {
    const char* what;
    std::vector<std::wstring> answers;
    const wchar_t* keywords;
    int rc;
  } cases[] = {
      {"point", {L"1,2"}, nullptr, RTNORM},     {"empty answer", {L""}, nullptr, RTNONE},
      {"escape", {L"{esc}"}, nullptr, RTCAN},   {"no more answers", {}, nullptr, RTCAN},
      {"keyword", {L"Sair"}, L"Sair", RTKWORD},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int intForm = 0; intForm < 2; ++intForm) {
      kved::clearInput();
      script(c.answers);
      if (!c.answers.empty()) kved::pushInput(L"7,7");  // must stay unread when the prompt ends
      // acedInitGet holds for the next input call only, so the keyword is set again for each form.
      if (c.keywords) acedInitGet(0, c.keywords);
      AcGePoint3d pt(-1, -1, -1);
      if (intForm) {
        // This form returns the prompt's own code, whereas getWCSpoint reduces it to 1 for a point
        // and 0 for everything else.
        EXPECT_EQ(IntgetWCSpointWithParam(pt, prompt, nullptr), c.rc);
      } else {
        EXPECT_EQ(getWCSpoint(pt, prompt), c.rc == RTNORM ? 1 : 0);
      }
      // The point is preset to -1 in each coordinate, so any ending other than a point must leave
      // it as the caller had it.
      const AcGePoint3d expected = c.rc == RTNORM ? AcGePoint3d(1, 2, 0) : AcGePoint3d(-1, -1, -1);
      EXPECT_TRUE(pt.isEqualTo(expected));
      // One answer left means the prompt ended on the first one. With no answers nothing extra was
      // queued, so the count is 0.
      EXPECT_EQ(kved::pendingInput(), c.answers.empty() ? 0u : 1u);
    }
  }
}

TEST_F(KvPickingTest, YesOrNo) {
  wchar_t prompt[] = L"\nContinuar? [Sim/Não]: ";
  struct Case {
    std::vector<std::wstring> answers;
    int result, cancelled, noAnswer;
  } cases[] = {
      {{L"Sim"}, 1, 0, 0},
      {{L"s"}, 1, 0, 0},
      {{L"Não"}, 0, 0, 0},
      {{L"n"}, 0, 0, 0},
      {{L"Talvez", L"Sim"}, 1, 0, 0},  // refused, asked again
      {{L""}, 0, 1, 1},
      {{L"{esc}"}, 0, 1, 0},
      {{}, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers.empty() ? std::string("(none)") : narrowText(c.answers[0]));
    kved::clearInput();
    script(c.answers);
    int cancelled = -1, noAnswer = -1;
    // A result of 0 alone is ambiguous: it is returned for No and for a cancelled prompt.
    // cancelled separates those, and noAnswer tells an empty answer from Esc.
    EXPECT_EQ(getYesOrNo(prompt, cancelled, noAnswer), c.result);
    EXPECT_EQ(cancelled, c.cancelled);
    EXPECT_EQ(noAnswer, c.noAnswer);

    kved::clearInput();
    script(c.answers);
    cancelled = -1;
    // The short form has no noAnswer, so an empty answer and Esc look alike to its caller: both
    // are 0 with cancelled 1.
    EXPECT_EQ(getYesOrNo(prompt, cancelled), c.result);
    EXPECT_EQ(cancelled, c.cancelled);
  }
}

TEST_F(KvPickingTest, OneEntityAndItsMarker) {
  const AcDbObjectId line = addLine(0, 0, 100, 0);
  const AcDbObjectId outline = addPolyline({{200, 0}, {300, 0}, {300, 100}});

  // The table calls markerAt while it is being built, so both entities must already be in the
  // drawing.
  struct Case {
    const char* what;
    std::wstring answer;
    AcDbObjectId id;
    int marker;
    AcGePoint3d point;
  } cases[] = {
      {"line", L"{pick 50,0}", line, markerAt(50, 0), {50, 0, 0}},
      {"second edge of the polyline", L"{pick 300,50}", outline, markerAt(300, 50), {300, 50, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    script({c.answer});
    AcDbObjectId id;
    int marker = -1;
    AcGePoint3d pt;
    ASSERT_EQ(getObjectAndGsMarkerAndPoint(id, marker, pt, L"\nSelecione o perfil: "), Acad::eOk);
    EXPECT_EQ(id, c.id);
    EXPECT_EQ(marker, c.marker);
    EXPECT_TRUE(pt.isEqualTo(c.point));
  }
  // Pins the actual number. The table above compares two lookups with each other, which alone
  // would not show that markers count segments from 1.
  EXPECT_EQ(markerAt(300, 50), 2);  // the polyline's second segment

  script({L"{pick 50,0}"});
  AcDbObjectId id;
  // A null prompt is allowed: the standard text found in the transcript below is shown instead.
  EXPECT_EQ(kvGetObject(id, nullptr), Acad::eOk);
  EXPECT_EQ(id, line);
  EXPECT_NE(kved::transcript().find(L"Select object: "), std::wstring::npos);
}

TEST_F(KvPickingTest, PickFailures) {
  // Gives the drawing something to hit, so the empty spot is a real miss and not just an empty
  // drawing.
  addLine(0, 0, 100, 0);
  struct Case {
    const char* what;
    std::vector<std::wstring> answers;
    Acad::ErrorStatus es;
    int status;
  } cases[] = {
      {"empty spot", {L"{pick 500,500}"}, Acad::eNoSelection, RTERROR},
      {"escape", {L"{esc}"}, Acad::eUserBreak, RTCAN},
      {"no more answers", {}, Acad::eUserBreak, RTCAN},
      {"empty answer", {L""}, Acad::eInvalidInput, RTERROR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kved::clearInput();
    script(c.answers);
    kvEntSelArgs args;
    EXPECT_EQ(kvObjectSel(args), c.es);
    // The status is coarser than the return value: a miss and an empty answer both give RTERROR,
    // and only eNoSelection or eInvalidInput tells them apart.
    EXPECT_EQ(args.status, c.status);
    EXPECT_TRUE(args.id.isNull());

    kved::clearInput();
    script(c.answers);
    AcDbObjectId id;
    int marker = -1;
    EXPECT_EQ(getObjectAndGsMarker(id, marker, nullptr), c.es);
    EXPECT_TRUE(id.isNull());
    // The marker is written only after a successful pick; on failure the caller's value stays.
    EXPECT_EQ(marker, -1);
  }
}

TEST_F(KvPickingTest, KeywordInsteadOfAPick) {
  addLine(0, 0, 100, 0);
  wchar_t keyword[133] = L"";
  kvEntSelArgs args;
  args.prompt = L"\nSelecione o perfil ou [Todos]: ";
  args.keywords = L"Todos";
  args.keyword = keyword;
  script({L"t"});
  // The abbreviation t is enough, and the buffer receives the full keyword. The call returns eOk
  // although nothing was picked, so callers must look at status before using the id.
  EXPECT_EQ(kvObjectSel(args), Acad::eOk);
  EXPECT_EQ(args.status, RTKWORD);
  EXPECT_EQ(std::wstring(keyword), L"Todos");
  EXPECT_TRUE(args.id.isNull());

  // Without a buffer the keyword is dropped.
  args.keyword = nullptr;
  script({L"Todos"});
  EXPECT_EQ(kvObjectSel(args), Acad::eOk);
  EXPECT_EQ(args.status, RTKWORD);
}

TEST_F(KvPickingTest, SelectionInSelectionOrderWithMarkers) {
  // The fence used below runs along y = 100 from x = 0 to 80. It meets b at x = 10 and then c at x
  // = 60, and misses a on y = 0 and d, which starts at x = 200.
  const AcDbObjectId a = addLine(0, 0, 100, 0);
  const AcDbObjectId b = addLine(10, 50, 10, 150);  // crossed second by the fence
  const AcDbObjectId c = addLine(60, 50, 60, 150);  // crossed third
  const AcDbObjectId d = addPolyline({{200, 0}, {300, 0}, {300, 100}});
  const AcDbObjectId far = addLine(500, 500, 600, 500);

  struct Case {
    const char* what;
    std::vector<std::wstring> answers;
    // With 0, entities that come from an "all" selection are left out while those picked singly
    // are kept; with 1 they are returned too.
    int takeAll;
    std::vector<AcDbObjectId> ids;
    std::vector<int> markers;
  } cases[] = {
      {"fence after a pick",
       {L"{pick 50,0}", L"{select fence 0,100 80,100}", L""},
       0,
       {a, b, c},
       {markerAt(50, 0), markerAt(10, 100), markerAt(60, 100)}},
      {"pick after a fence",
       {L"{select fence 0,100 80,100}", L"{pick 300,50}", L""},
       0,
       {b, c, d},
       {markerAt(10, 100), markerAt(60, 100), markerAt(300, 50)}},
      {"window", {L"{select window -1,-1 101,1}", L""}, 0, {a}, {0}},
      {"all is not taken", {L"{select all}", L""}, 0, {}, {}},
      {"all after a pick", {L"{pick 50,0}", L"{select all}", L""}, 0, {a}, {markerAt(50, 0)}},
      {"all taken", {L"{select all}", L""}, 1, {a, b, c, d, far}, {0, 0, 0, 0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    kved::clearInput();
    script(k.answers);
    AcDbObjectIdArray ids;
    AcArray<int> markers;
    ASSERT_EQ(getObjectsAndGsMarkers(ids, markers, k.takeAll), Acad::eOk);
    // Must be an ASSERT: the loop below indexes the expected ids and markers by this length.
    ASSERT_EQ(ids.length(), static_cast<int>(k.ids.size()));
    ASSERT_EQ(markers.length(), ids.length());
    for (int i = 0; i < ids.length(); ++i) {
      EXPECT_EQ(ids[i], k.ids[i]) << i;
      // A zero in the table means the marker is not compared, as for window and "all" selections,
      // which have no pick point.
      if (k.markers[i]) {
        EXPECT_EQ(markers[i], k.markers[i]) << i;
      }
    }
  }
}

TEST_F(KvPickingTest, SelectionWithPromptsAndKeywords) {
  const AcDbObjectId a = addLine(0, 0, 100, 0);
  const wchar_t* prompts[] = {L"\nSelecione os perfis: ", L"\nRemova perfis: "};
  AcDbObjectIdArray ids;
  ids.append(a);  // the helper appends to what the caller has
  AcArray<int> markers;
  markers.append(9);
  script({L"{pick 50,0}", L""});
  ASSERT_EQ(getObjectsAndGsMarkers(ids, markers, nullptr, prompts, 0), Acad::eOk);
  // The picked line is already in the array and is added again: duplicates of the caller's entries
  // are not filtered out, and markers grow in step with ids.
  EXPECT_EQ(ids.length(), 2);
  EXPECT_EQ(markers.length(), 2);
  EXPECT_NE(kved::transcript().find(L"Selecione os perfis: "), std::wstring::npos);

  // A keyword, Esc, or nothing selected end it with nothing added.
  for (const std::vector<std::wstring>& answers :
       {std::vector<std::wstring>{L"Opções"}, {L"{esc}"}, {L""}, {}}) {
    kved::clearInput();
    script(answers);
    AcDbObjectIdArray none;
    AcArray<int> noMarkers;
    // Taking "all" is allowed here, so it cannot be the reason for the empty result. A keyword is
    // reported as eNoSelection as well, not as a success.
    EXPECT_EQ(getObjectsAndGsMarkers(none, noMarkers, L"Opções", prompts, 1), Acad::eNoSelection);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_TRUE(noMarkers.isEmpty());
  }
}

TEST_F(KvPickingTest, IsLineOpensForReadOnly) {
  {
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* locked = new AcDbLayerTableRecord();
    locked->setName(L"TRAVADA");
    locked->setIsLocked(true);
    table->add(locked);
    locked->close();
    table->close();
  }
  AcDbObjectId line = addLine(0, 0, 10, 0);
  // An entity on a locked layer cannot be opened for write in the normal way, so a result of 1
  // depends on opening it for read.
  AcDbObjectId lockedLine = addLine(0, 5, 10, 5, L"TRAVADA");
  AcDbObjectId outline = addPolyline({{0, 0}, {10, 10}});
  AcDbObjectId nothing;
  struct Case {
    const char* what;
    AcDbObjectId* id;
    int result;
  } cases[] = {
      {"line", &line, 1},
      {"line on a locked layer", &lockedLine, 1},
      {"polyline", &outline, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(IsLine(*c.id), c.result);
    ads_name ename;
    // The same entity goes through the overload that takes an ads_name, which must agree with the
    // one taking an id.
    ASSERT_EQ(acdbGetAdsName(ename, *c.id), Acad::eOk);
    EXPECT_EQ(IsLine(ename), c.result);
  }
  // Checked before the null id is tried, because the transcript accumulates. A polyline is a quiet
  // 0; the message is kept for an entity that cannot be opened.
  EXPECT_EQ(kved::transcript(), L"");
  EXPECT_EQ(IsLine(nothing), 0);
  EXPECT_EQ(kved::transcript(), L"\nNão foi possível abrir entidade.");
}

// Entity picks and selection sets answered by the scripted user: markers of the picked
// primitives, the acedSSNameX layout, modes, filters and the set functions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/AcDbBlockReference.h"
#include "ed/AcEdCommandStack.h"
#include "ed/Prompts.h"
#include "ed/tests/SelectionFixture.h"

namespace {

using edtest::DrawingTest;
using edtest::narrow;

// A point to hand to the ADS functions.
struct Pt {
  // In a call such as Pt(35, 2).v the array lives until the end of the full expression, long
  // enough for the function called but not for a pointer kept after it.
  ads_point v;
  // The defaults let a table row write {} for the origin where a mode takes no points.
  Pt(double x = 0, double y = 0, double z = 0) : v{x, y, z} {}
};

// One entry of an acedSSNameX list, read as the suite reads it: the method, the entity name
// as the third node and the marker as the fourth, the point description's base and
// direction as the seventh and eighth; polygons (negative methods) apart.
struct Entry {
  // In these tests 0 is an entity added without geometry, 1 a pick, 2 a window and 4 a fence.
  int method = 0;
  AcDbObjectId id;
  int marker = 0;
  // Negative when the entity came from a window or a fence, and then equal to the id of the
  // Polygon that describes it; 0 when the list carried no such number.
  int polygon = 0;
  bool hasPoint = false;
  AcGePoint3d base;
  AcGeVector3d direction;
};
struct Polygon {
  int id = 0;
  std::vector<AcGePoint3d> corners;
};

// The list is a run of groups, each between RTLB and RTLE, and the sign of the first number tells
// entity from polygon. An ASSERT leaves only this function and not the calling test, so callers
// check the sizes afterwards. Results are appended, so the vectors must be empty before a second
// reading.
void readList(const resbuf* rb, std::vector<Entry>& entries, std::vector<Polygon>& polygons) {
  while (rb) {
    ASSERT_EQ(rb->restype, RTLB);
    rb = rb->rbnext;
    ASSERT_TRUE(rb && rb->restype == RTSHORT);
    const int method = rb->resval.rint;
    rb = rb->rbnext;
    if (method < 0) {
      // The negative number is both the mark of a polygon and its id, the same one that entities
      // refer to.
      Polygon p{method, {}};
      // Each corner is a nested group of four nodes: RTLB, the short 0, the point and RTLE. The
      // loop ends at the RTLE that closes the polygon itself.
      while (rb && rb->restype == RTLB) {
        const resbuf* kind = rb->rbnext;
        ASSERT_TRUE(kind && kind->restype == RTSHORT && kind->resval.rint == 0);
        const resbuf* pt = kind->rbnext;
        ASSERT_TRUE(pt && pt->restype == RT3DPOINT);
        p.corners.emplace_back(pt->resval.rpoint[0], pt->resval.rpoint[1], pt->resval.rpoint[2]);
        ASSERT_TRUE(pt->rbnext && pt->rbnext->restype == RTLE);
        // Steps from the point over its RTLE, to the next corner or to the polygon's end.
        rb = pt->rbnext->rbnext;
      }
      polygons.push_back(p);
    } else {
      Entry e;
      e.method = method;
      ASSERT_TRUE(rb && rb->restype == RTENAME);
      acdbGetObjectId(e.id, rb->resval.rlname);
      rb = rb->rbnext;
      ASSERT_TRUE(rb && rb->restype == RTSHORT);
      e.marker = rb->resval.rint;
      rb = rb->rbnext;
      // The polygon number and the point description are both optional and come in this order. A
      // window entry has the number alone, a pick the point alone, a fence entry both.
      if (rb && rb->restype == RTSHORT) {
        e.polygon = rb->resval.rint;
        rb = rb->rbnext;
      }
      if (rb && rb->restype == RTLB) {
        const resbuf* kind = rb->rbnext;
        ASSERT_TRUE(kind && kind->restype == RTSHORT && kind->resval.rint == 0);
        const resbuf* base = kind->rbnext;
        const resbuf* dir = base ? base->rbnext : nullptr;
        ASSERT_TRUE(base && dir && base->restype == RT3DPOINT && dir->restype == RT3DPOINT);
        e.hasPoint = true;
        e.base.set(base->resval.rpoint[0], base->resval.rpoint[1], base->resval.rpoint[2]);
        e.direction.set(dir->resval.rpoint[0], dir->resval.rpoint[1], dir->resval.rpoint[2]);
        ASSERT_TRUE(dir->rbnext && dir->rbnext->restype == RTLE);
        // The direction is the last value inside the point description, so two steps lead past its
        // RTLE.
        rb = dir->rbnext->rbnext;
      }
      entries.push_back(e);
    }
    ASSERT_TRUE(rb && rb->restype == RTLE);
    rb = rb->rbnext;
  }
}

// The suite's own walk: the third node of an entry is the name, the fourth the marker.
const resbuf* nth(const resbuf* rb, int n) {
  // Counting starts at 1, so nth(list, 1) is the opening RTLB and the method is the second node. A
  // list that is too short gives null.
  for (int i = 1; rb && i < n; ++i) rb = rb->rbnext;
  return rb;
}

class SelectionTest : public DrawingTest {};

// The custom entity draws several primitives with markers of their own: 1 for the polyline, 2 for
// the arc, 3 for the filled square. The picked point has to be good enough to find the same
// primitive again in a second selection.
TEST_F(SelectionTest, EntSelAnswersThePickedEntityAndItsPrimitivesMarker) {
  const AcDbObjectId marked = append(new MarkedEntity);
  struct Case {
    std::vector<std::wstring> answers;
    int rc;
    int errnoValue;  // -1: not checked
    int marker;      // of a reselect at the picked point, 0 when not picked
  } cases[] = {
      {{L"{pick 25,5}"}, RTNORM, -1, 2},   // on the arc: the second primitive
      {{L"{pick 5,0.3}"}, RTNORM, -1, 1},  // near the polyline, within the aperture
      {{L"42,2"}, RTNORM, -1, 3},          // a typed point picks too (inside the fill)
      {{L"{pick 70,70}"}, RTERROR, 7, 0},  // nothing there
      {{L""}, RTERROR, 52, 0},             // Enter
      {{L"{esc}"}, RTCAN, -1, 0},
      {{}, RTCAN, -1, 0},                                          // the script ran out
      {{L"abc", L"{select all}", L"{pick 25,5}"}, RTNORM, -1, 2},  // refused, then the pick
      {{L"{last}"}, RTNORM, -1, 1},                                // a point on its first primitive
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers.empty() ? std::string("(none)") : narrow(c.answers[0]));
    kved::clearInput();
    // ERRNO is reset for each row so that a 7 or 52 can only come from this row's pick.
    kved::setHostVariable(L"ERRNO", 0);
    feed(c.answers);
    ads_name ent = {0, 0};
    ads_point pt = {0, 0, 0};
    ASSERT_EQ(acedEntSel(nullptr, ent, pt), c.rc);
    if (c.errnoValue >= 0) {
      EXPECT_EQ(kved::intVariable(L"ERRNO"), c.errnoValue);
    }
    // Without a picked entity there is no point to select at again.
    if (c.rc != RTNORM) continue;
    EXPECT_EQ(idOf(ent), marked);
    // As the suite does: select again at the picked point and read the marker.
    ads_name ss;
    // A null mode with a point selects at that point without asking, so no answer is taken from
    // the queue.
    ASSERT_EQ(acedSSGet(nullptr, pt, nullptr, nullptr, ss), RTNORM);
    resbuf* list = nullptr;
    ASSERT_EQ(acedSSNameX(&list, ss, 0), RTNORM);
    AcDbObjectId named;
    acdbGetObjectId(named, nth(list, 3)->resval.rlname);
    EXPECT_EQ(named, marked);
    EXPECT_EQ(nth(list, 4)->restype, RTSHORT);
    EXPECT_EQ(nth(list, 4)->resval.rint, c.marker);
    // The description and the set are separate resources: acutRelRb releases the list, acedSSFree
    // the set. The count of live sets after the loop would show a set that was forgotten.
    acutRelRb(list);
    acedSSFree(ss);
  }
  EXPECT_EQ(kved::liveSelectionSets(), 0u);
  // The calls pass a null prompt, so this is the default text.
  EXPECT_NE(kved::transcript().find(L"Select object: "), std::wstring::npos);
}

TEST_F(SelectionTest, EntSelTakesKeywordsAndArbitraryInput) {
  append(new MarkedEntity);
  ads_name ent;
  ads_point pt;
  ACHAR kw[64] = L"";
  feed({L"s"});
  // "s" is enough for "Sair" because S is its only capital; acedGetInput returns the full word.
  acedInitGet(0, L"Sair Voltar");
  ASSERT_EQ(acedEntSel(L"\nBarra: ", ent, pt), RTKWORD);
  ASSERT_EQ(acedGetInput(kw, 64), RTNORM);
  EXPECT_EQ(std::wstring(kw), L"Sair");
  feed({L"qualquer"});
  // No keyword list is given, so RSG_OTHER alone makes the typed word acceptable, and it comes
  // back as typed.
  acedInitGet(RSG_OTHER, nullptr);
  ASSERT_EQ(acedEntSel(L"\nBarra: ", ent, pt), RTKWORD);
  acedGetInput(kw, 64);
  EXPECT_EQ(std::wstring(kw), L"qualquer");
  // The keywords were for one prompt only.
  feed({L"s", L"{pick 25,5}"});
  // "s" is now refused as junk and the same call goes on to the pick, which shows that the earlier
  // keywords are gone.
  EXPECT_EQ(acedEntSel(L"\nBarra: ", ent, pt), RTNORM);
}

TEST_F(SelectionTest, PickWindowAndFenceAreDescribedInSelectionOrder) {
  const AcDbObjectId marked = append(new MarkedEntity);
  const AcDbObjectId inWindow = line(100, 0, 110, 0);
  // Created before the line at x = 190 although the fence reaches it later, so creation order and
  // fence order give opposite results.
  const AcDbObjectId crossedSecond = line(200, -5, 200, 5);
  const AcDbObjectId crossedFirst = line(190, -5, 190, 5);
  line(300, 0, 310, 0);  // never selected
  // A fence first crossing the marked entity's polyline (marker 1) far along, after a pick
  // of its arc: the entity stays where the pick put it.
  feed({L"{pick 25,5}", L"{select window 95,-5 115,5}", L"{select fence 185,0 205,0}", L""});
  ads_name ss;
  ASSERT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, ss), RTNORM);
  resbuf* list = nullptr;
  // Index -1 asks for all entries with their polygons; an index from 0 asks for one entry.
  ASSERT_EQ(acedSSNameX(&list, ss, -1), RTNORM);
  std::vector<Entry> entries;
  std::vector<Polygon> polygons;
  readList(list, entries, polygons);
  acutRelRb(list);
  // The pick gives one entry, the window one and the fence two. The marked entity is met by the
  // fence again but stays a single entry.
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].method, 1);
  EXPECT_EQ(entries[0].id, marked);
  EXPECT_EQ(entries[0].marker, 2);
  ASSERT_TRUE(entries[0].hasPoint);
  EXPECT_EQ(entries[0].base, AcGePoint3d(25, 5, 0));
  // The direction is that of the view, which looks along the z axis here.
  EXPECT_EQ(entries[0].direction, AcGeVector3d(0, 0, 1));
  EXPECT_EQ(entries[1].method, 2);
  EXPECT_EQ(entries[1].id, inWindow);
  EXPECT_EQ(entries[1].marker, 0);
  // Polygons are numbered downwards in the order they were used, so the window is -1 and the fence
  // -2.
  EXPECT_EQ(entries[1].polygon, -1);
  EXPECT_FALSE(entries[1].hasPoint);
  // The fence reaches x = 190 before x = 200.
  EXPECT_EQ(entries[2].method, 4);
  EXPECT_EQ(entries[2].id, crossedFirst);
  EXPECT_EQ(entries[3].id, crossedSecond);
  EXPECT_EQ(entries[2].polygon, -2);
  ASSERT_TRUE(entries[2].hasPoint);
  // The base of a fence entry is the place where the fence crosses the entity.
  EXPECT_TRUE(entries[2].base.isEqualTo(AcGePoint3d(190, 0, 0)));
  ASSERT_EQ(polygons.size(), 2u);
  EXPECT_EQ(polygons[0].id, -1);
  EXPECT_EQ(polygons[0].corners.size(), 4u);
  EXPECT_EQ(polygons[1].id, -2);
  EXPECT_EQ(polygons[1].corners.size(), 2u);
  // One entry alone carries its own polygon only.
  ASSERT_EQ(acedSSNameX(&list, ss, 2), RTNORM);
  // readList appends, so the four entries read before have to go first.
  entries.clear();
  polygons.clear();
  readList(list, entries, polygons);
  acutRelRb(list);
  ASSERT_EQ(entries.size(), 1u);
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_EQ(polygons[0].id, entries[0].polygon);
  EXPECT_EQ(acedSSNameX(&list, ss, 4), RTERROR);
  // A failed call sets the list to null, so the pointer released just above is not left in the
  // variable.
  EXPECT_EQ(list, nullptr);
  acedSSFree(ss);
  EXPECT_NE(kved::transcript().find(L"1 found, 2 total"), std::wstring::npos);
}

TEST_F(SelectionTest, FenceAnswersTheMarkerOfThePrimitiveItCrosses) {
  const AcDbObjectId marked = append(new MarkedEntity);
  // The fence runs at y = 2 from x = 35 to x = 46 and meets the left side of the square at x = 40.
  // Its corners are passed as a result list that the caller goes on owning and releases after the
  // call.
  resbuf* fence = acutBuildList(RTPOINT, Pt(35, 2).v, RTPOINT, Pt(46, 2).v, 0);
  ads_name ss;
  ASSERT_EQ(acedSSGet(L"F", fence, nullptr, nullptr, ss), RTNORM);
  acutRelRb(fence);
  resbuf* list = nullptr;
  ASSERT_EQ(acedSSNameX(&list, ss, 0), RTNORM);
  std::vector<Entry> entries;
  std::vector<Polygon> polygons;
  readList(list, entries, polygons);
  acutRelRb(list);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].id, marked);
  EXPECT_EQ(entries[0].marker, 3);  // the square, crossed at x = 40
  EXPECT_TRUE(entries[0].base.isEqualTo(AcGePoint3d(40, 2, 0)));
  acedSSFree(ss);
}

// Model and paper space entities are created in turn, so a walk through one space after the other
// would give a different order from the one expected.
TEST_F(SelectionTest, WholeDrawingInCreationOrderAcrossSpaces) {
  const AcDbObjectId m1 = line(0, 0, 1, 0);
  const AcDbObjectId p1 =
      append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 0)), nullptr, db->paperSpaceId());
  const AcDbObjectId m2 = line(0, 2, 1, 2);
  const AcDbObjectId p2 =
      append(new AcDbLine(AcGePoint3d(0, 1, 0), AcGePoint3d(5, 6, 0)), nullptr, db->paperSpaceId());
  const AcDbObjectId m3 = line(0, 4, 1, 4);
  ads_name ss;
  ASSERT_EQ(acedSSGet(L"X", nullptr, nullptr, nullptr, ss), RTNORM);
  EXPECT_EQ(members(ss), (std::vector<AcDbObjectId>{m1, p1, m2, p2, m3}));
  acedSSFree(ss);
}

TEST_F(SelectionTest, WholeDrawingWithFilters) {
  addLayer(L"FROZEN", true);
  const AcDbObjectId a = line(0, 0, 1, 0);
  // Mode X looks at the whole drawing, so this entity is found even though its layer is frozen.
  const AcDbObjectId b = line(0, 2, 1, 2, L"FROZEN");
  const AcDbObjectId ab = line(0, 4, 1, 4);
  const AcDbObjectId none = line(0, 6, 1, 6);
  const AcDbObjectId marked = append(new MarkedEntity);
  const AcDbObjectId paper =
      append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 0)), nullptr, db->paperSpaceId());
  // The application names decide most rows: a and paper carry KV_BARRA, b carries KV_ELEV, ab
  // carries KV_BARRA and 2F, and the entity called none carries nothing.
  setXData(a, {L"KV_BARRA"});
  setXData(b, {L"KV_ELEV"});
  setXData(ab, {L"KV_BARRA", L"2F"});
  setXData(paper, {L"KV_BARRA"});
  // Conditions in a row are joined by "and" unless an operator groups them, so two application
  // names leave only ab. In "*,>,*" just y is compared: against 0,3 the lines at y = 4 and y = 6
  // remain. Colour 256 also matches entities that were never given a colour.
  struct Case {
    const char* what;
    resbuf* filter;
    std::vector<AcDbObjectId> expected;
  } cases[] = {
      {"one application", acutBuildList(-3, 1001, L"KV_BARRA", 0), {a, ab, paper}},
      {"both applications", acutBuildList(-3, 1001, L"KV_BARRA", 1001, L"2F", 0), {ab}},
      {"application in other letters", acutBuildList(-3, 1001, L"kv_Barra", 0), {a, ab, paper}},
      {"application and type", acutBuildList(RTDXF0, L"LINE", -3, 1001, L"2F", 0), {ab}},
      {"application wildcard", acutBuildList(-3, 1001, L"KV_*", 0), {a, b, ab, paper}},
      {"type", acutBuildList(RTDXF0, L"LINE", 0), {a, b, ab, none, paper}},
      {"type of a custom class", acutBuildList(RTDXF0, L"MARKEDENTITY", 0), {marked}},
      {"layer wildcard", acutBuildList(8, L"FRO*", 0), {b}},
      {"or", acutBuildList(-4, L"<OR", 8, L"FROZEN", -3, 1001, L"2F", -4, L"OR>", 0), {b, ab}},
      {"not",
       acutBuildList(RTDXF0, L"LINE", -4, L"<NOT", -3, 1001, L"KV*", -4, L"NOT>", 0),
       {none}},
      {"relational on a point", acutBuildList(-4, L"*,>,*", 10, Pt(0, 3).v, 0), {ab, none}},
      {"colour by layer by default",
       acutBuildList(62, 256, RTDXF0, L"LINE", 8, L"0", 0),
       {a, ab, none, paper}},
      {"paper space flag", acutBuildList(67, 1, 0), {paper}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    ads_name ss;
    ASSERT_EQ(acedSSGet(L"X", nullptr, nullptr, c.filter, ss), RTNORM);
    EXPECT_EQ(members(ss), c.expected);
    acedSSFree(ss);
    // Each filter is built once with the table and used by a single row, so it can be released as
    // soon as its row is done.
    acutRelRb(c.filter);
  }
  // Nothing matches: no set.
  resbuf* nobody = acutBuildList(-3, 1001, L"NOBODY", 0);
  ads_name ss;
  // The underscore in front of the mode is accepted. A selection that finds nothing is an error
  // and creates no set, so there is nothing to free.
  EXPECT_EQ(acedSSGet(L"_X", nullptr, nullptr, nobody, ss), RTERROR);
  acutRelRb(nobody);
  // Filters that do not parse are refused, not taken as "everything".
  resbuf* bad[] = {acutBuildList(-4, L"<OR", 8, L"0", 0),
                   acutBuildList(-4, L"<NOT", 8, L"0", 8, L"1", -4, L"NOT>", 0),
                   acutBuildList(-4, L"~", 8, L"0", 0), acutBuildList(-4, L"OR>", 0)};
  // The four lists fail for different reasons: an <OR without its end, a NOT around two
  // conditions, an unknown operator, and an end without a beginning.
  for (resbuf* f : bad) {
    EXPECT_EQ(acedSSGet(L"X", nullptr, nullptr, f, ss), RTERROR);
    acutRelRb(f);
  }
  // Refused filters must not leave a half-made set behind.
  EXPECT_EQ(kved::liveSelectionSets(), 0u);
}

TEST_F(SelectionTest, ModesWithoutTheUser) {
  addLayer(L"FROZEN", true);
  const AcDbObjectId l1 = line(0, 0, 10, 0);
  // This line crosses the first at 5,0 and reaches from y = -5 to 5, so the window up to y = 1
  // contains l1 but not l2, while a crossing box around 5,0 touches both.
  const AcDbObjectId l2 = line(5, -5, 5, 5);
  const AcDbObjectId far = line(100, 100, 110, 100);
  // Window and "all" skip an entity on a frozen layer, but "last" still answers it because it was
  // created last.
  const AcDbObjectId frozen = line(0, 20, 10, 20, L"FROZEN");
  struct Case {
    const char* what;
    const ACHAR* mode;
    // For the point rows, 5.5,0.2 lies 0.2 from l1 and 0.5 from l2. Both are within the aperture
    // and l1 is the nearer, so it comes first.
    Pt p1, p2;
    int rc;
    std::vector<AcDbObjectId> expected;
  } cases[] = {
      {"window wholly inside", L"W", {-1, -1, 0}, {11, 1, 0}, RTNORM, {l1}},
      {"crossing", L"C", {4, -1, 0}, {6, 1, 0}, RTNORM, {l1, l2}},
      {"crossing corners reversed", L"_C", {6, 1, 0}, {4, -1, 0}, RTNORM, {l1, l2}},
      {"window on a frozen layer", L"W", {-1, 19, 0}, {11, 21, 0}, RTERROR, {}},
      {"all of the space", L"A", {}, {}, RTNORM, {l1, l2, far}},
      {"last", L"L", {}, {}, RTNORM, {frozen}},
      {"a point: the nearest entity", nullptr, {5.5, 0.2, 0}, {}, RTNORM, {l1}},
      {"everything in the aperture, nearest first", L":E", {5.5, 0.2, 0}, {}, RTNORM, {l1, l2}},
      {"a point in an empty spot", nullptr, {50, 50, 0}, {}, RTERROR, {}},
      {"not a mode", L"Q", {}, {}, RTERROR, {}},
      {"not a colon mode", L":Z", {}, {}, RTERROR, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ads_name ss;
    // Both points are passed in each row, also for modes that do not use them.
    ASSERT_EQ(acedSSGet(c.mode, c.p1.v, c.p2.v, nullptr, ss), c.rc);
    if (c.rc != RTNORM) continue;
    EXPECT_EQ(members(ss), c.expected);
    acedSSFree(ss);
  }
  // Previous: the last set made.
  ads_name ss;
  ASSERT_EQ(acedSSGet(L"W", Pt(99, 99).v, Pt(111, 101).v, nullptr, ss), RTNORM);
  acedSSFree(ss);
  // The set was freed just before, so "previous" has to remember the entities themselves and not
  // the freed set.
  ASSERT_EQ(acedSSGet(L"P", nullptr, nullptr, nullptr, ss), RTNORM);
  EXPECT_EQ(members(ss), std::vector<AcDbObjectId>{far});
  acedSSFree(ss);
  // Bad calls.
  EXPECT_EQ(acedSSGet(L"W", Pt().v, nullptr, nullptr, ss), RTERROR);
  // A window needs both corners and a fence its list of points; leaving them out is an error, not
  // a reason to ask the user.
  EXPECT_EQ(acedSSGet(L"F", nullptr, nullptr, nullptr, ss), RTERROR);
  EXPECT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, nullptr), RTERROR);
}

TEST_F(SelectionTest, TheUserSelects) {
  const AcDbObjectId l1 = line(0, 0, 10, 0);
  const AcDbObjectId l2 = line(0, 10, 10, 10);
  const AcDbObjectId l3 = line(0, 20, 10, 20);
  ads_name given;
  // Two null names make a new empty set.
  ASSERT_EQ(acedSSAdd(nullptr, nullptr, given), RTNORM);
  ads_name n3;
  acdbGetAdsName(n3, l3);
  ASSERT_EQ(acedSSAdd(n3, given, given), RTNORM);
  // A {set} answer names a set by its number, which is known only at run time, so the text is put
  // together here. The handle answer below is built for the same reason.
  const std::wstring setAnswer = L"{set " + std::to_wstring(kved::selectionSetNumber(given)) + L"}";
  ACHAR handle[20];
  l1.handle().getIntoAsciiBuffer(handle);
  const std::wstring handleAnswer = L"{handle " + std::wstring(handle) + L"}";
  // The expected order is the order of selection. In "typed options" all three lines are taken, l1
  // is removed and then added again, so it ends up last: l2, l3, l1. In the fence row the first
  // empty line ends the fence and the second ends the selection.
  struct Case {
    const char* what;
    std::vector<std::wstring> answers;
    int rc;
    std::vector<AcDbObjectId> expected;
  } cases[] = {
      {"picks, a duplicate, Enter", {L"{pick 5,0}", L"{pick 5,10}", L"5,0", L""}, RTNORM, {l1, l2}},
      {"all, then remove one",
       {L"{select all}", L"{select remove}", L"{pick 5,10}", L""},
       RTNORM,
       {l1, l3}},
      {"typed options", {L"ALL", L"r", L"5,0", L"a", L"5,0", L""}, RTNORM, {l2, l3, l1}},
      {"a window asked for", {L"w", L"-1,-1", L"11,11", L""}, RTNORM, {l1, l2}},
      {"a fence asked for", {L"F", L"5,-5", L"5,15", L"", L""}, RTNORM, {l1, l2}},
      {"by handle, last, a set", {handleAnswer, L"{last}", setAnswer, L""}, RTNORM, {l1, l3}},
      {"nothing selected", {L"{pick 50,50}", L""}, RTERROR, {}},
      {"escape", {L"{pick 5,0}", L"{esc}"}, RTCAN, {}},
      {"the script ends", {L"{pick 5,0}"}, RTCAN, {}},
      {"junk is refused", {L"nada", L"{dialog ok}", L"{pick 5,0}", L""}, RTNORM, {l1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The rows that stop at an escape may leave answers unread, and those would go to the next
    // row.
    kved::clearInput();
    feed(c.answers);
    ads_name ss;
    ASSERT_EQ(acedSSGet(nullptr, nullptr, nullptr, nullptr, ss), c.rc);
    if (c.rc != RTNORM) continue;
    EXPECT_EQ(members(ss), c.expected);
    acedSSFree(ss);
  }
  // Freed before the count of live sets below, which would otherwise include it.
  acedSSFree(given);
  const std::wstring& t = kved::transcript();
  EXPECT_NE(t.find(L"Select objects: {pick 5,0}\n1 found"), std::wstring::npos) << narrow(t);
  EXPECT_NE(t.find(L"1 found (1 duplicate), 2 total"), std::wstring::npos);
  EXPECT_NE(t.find(L"Remove objects: "), std::wstring::npos);
  // This comes from the row that selects all three lines and then picks one while removing. The
  // transcript is not cleared between rows, so these checks cover them together.
  EXPECT_NE(t.find(L"1 found, 1 removed, 2 total"), std::wstring::npos);
  EXPECT_NE(t.find(L"Specify opposite corner: "), std::wstring::npos);
  EXPECT_NE(t.find(L"*Invalid selection*"), std::wstring::npos);
  EXPECT_EQ(kved::liveSelectionSets(), 0u);
}

TEST_F(SelectionTest, PromptKeywordAndSingleModes) {
  const AcDbObjectId l1 = line(0, 0, 10, 0);
  line(0, 10, 10, 10);
  // With "$" in the mode the first text is used while adding and the second while removing.
  const ACHAR* prompts[2] = {L"\nSelecione as barras: ", L"\nRemova barras: "};
  // The first pick adds the line and the one after {select remove} takes it out. The last pick
  // finds nothing left to remove, so Enter ends with an empty set, which is reported as RTERROR.
  feed({L"{pick 5,0}", L"{select remove}", L"{pick 5,0}", L"{pick 5,0}", L""});
  ads_name ss;
  EXPECT_EQ(acedSSGet(L":$", prompts, nullptr, nullptr, ss), RTERROR);  // all removed again
  EXPECT_NE(kved::transcript().find(L"Selecione as barras: {pick 5,0}"), std::wstring::npos);
  EXPECT_NE(kved::transcript().find(L"Remova barras: {pick 5,0}"), std::wstring::npos);
  // Keywords: with prompts, in the second argument.
  feed({L"{pick 5,0}", L"Sair"});
  // A pick has already been made when the keyword arrives, yet the call ends at once with RTKWORD.
  ASSERT_EQ(acedSSGet(L":K:$", prompts, L"Sair Continuar", nullptr, ss), RTKWORD);
  ACHAR kw[32];
  ASSERT_EQ(acedGetInput(kw, 32), RTNORM);
  EXPECT_EQ(std::wstring(kw), L"Sair");
  // ... and alone in the first.
  feed({L"c"});
  // Without "$" there are no prompts to pass, so the keyword list moves to the first argument.
  ASSERT_EQ(acedSSGet(L":K", L"Sair Continuar", nullptr, nullptr, ss), RTKWORD);
  acedGetInput(kw, 32);
  EXPECT_EQ(std::wstring(kw), L"Continuar");
  // One selection ends a single selection; a miss does not.
  feed({L"{pick 50,50}", L"{pick 5,0}", L"{pick 5,10}"});
  ASSERT_EQ(acedSSGet(L":S", nullptr, nullptr, nullptr, ss), RTNORM);
  EXPECT_EQ(members(ss), std::vector<AcDbObjectId>{l1});
  // The pick at 5,10 is still waiting, which shows that the call ended after its first hit.
  EXPECT_EQ(kved::pendingInput(), 1u);
  acedSSFree(ss);
  // A filter holds for what the user picks.
  kved::clearInput();
  // Only y is compared: l1 at y = 0 is below 5 and stays, while the other line at y = 10 is
  // dropped even though {select all} includes it.
  resbuf* filter = acutBuildList(-4, L"*,<,*", 10, Pt(0, 5).v, 0);
  feed({L"{select all}", L""});
  ASSERT_EQ(acedSSGet(nullptr, nullptr, nullptr, filter, ss), RTNORM);
  EXPECT_EQ(members(ss), std::vector<AcDbObjectId>{l1});
  acedSSFree(ss);
  acutRelRb(filter);
}

TEST_F(SelectionTest, SetFunctions) {
  const AcDbObjectId l1 = line(0, 0, 10, 0);
  const AcDbObjectId l2 = line(0, 10, 10, 10);
  ads_name e1, e2;
  acdbGetAdsName(e1, l1);
  acdbGetAdsName(e2, l2);
  ads_name ss;
  // An entity with no set makes a new set that holds just that entity.
  ASSERT_EQ(acedSSAdd(e1, nullptr, ss), RTNORM);
  ads_name same;
  ASSERT_EQ(acedSSAdd(e2, ss, same), RTNORM);
  // Adding to a set changes it in place and returns the same name, so one acedSSFree at the end is
  // enough.
  EXPECT_EQ(same[0], ss[0]);
  ASSERT_EQ(acedSSAdd(e2, ss, same), RTNORM);  // already in: once
  Adesk::Int32 n = 0;
  ASSERT_EQ(acedSSLength(ss, &n), RTNORM);
  EXPECT_EQ(n, 2);
  ads_name got;
  ASSERT_EQ(acedSSName(ss, 1, got), RTNORM);
  EXPECT_EQ(idOf(got), l2);
  // Indexes run from 0 to the length less one, and negative ones are refused as well.
  EXPECT_EQ(acedSSName(ss, 2, got), RTERROR);
  EXPECT_EQ(acedSSName(ss, -1, got), RTERROR);
  EXPECT_EQ(acedSSMemb(e1, ss), RTNORM);
  ASSERT_EQ(acedSSDel(e1, ss), RTNORM);
  // Removing an entity that is no longer a member is an error and not silently accepted.
  EXPECT_EQ(acedSSDel(e1, ss), RTERROR);
  EXPECT_EQ(acedSSMemb(e1, ss), RTERROR);
  // Taken out and added again: a member once more, at the end.
  ASSERT_EQ(acedSSAdd(e1, ss, same), RTNORM);
  ASSERT_EQ(acedSSLength(ss, &n), RTNORM);
  EXPECT_EQ(n, 2);
  ASSERT_EQ(acedSSName(ss, 1, got), RTNORM);
  EXPECT_EQ(idOf(got), l1);
  ASSERT_EQ(acedSSDel(e1, ss), RTNORM);
  // Entity names are not sets, and sets are not entities.
  EXPECT_EQ(acedSSLength(e1, &n), RTERROR);
  // Entity names and set names have the same C type, so the compiler cannot tell them apart and
  // the functions have to check at run time.
  EXPECT_EQ(acedSSAdd(ss, nullptr, got), RTERROR);
  resbuf* list = nullptr;
  ASSERT_EQ(acedSSNameX(&list, ss, 0), RTNORM);
  EXPECT_EQ(nth(list, 2)->resval.rint, 0);  // added without geometry: method none
  acutRelRb(list);
  EXPECT_EQ(acedSSFree(ss), RTNORM);
  // After the first free the name stands for no set, so a second free and any use of it fail.
  EXPECT_EQ(acedSSFree(ss), RTERROR);
  EXPECT_EQ(acedSSLength(ss, &n), RTERROR);
  EXPECT_EQ(kved::liveSelectionSets(), 0u);
}

TEST_F(SelectionTest, NestedPicksReachIntoBlockReferences) {
  AcDbBlockTable* table = nullptr;
  ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
  auto* block = new AcDbBlockTableRecord;
  block->setName(L"PECA");
  AcDbObjectId blockId;
  // The record goes into the table first, which yields the id that the block reference needs.
  ASSERT_EQ(table->add(blockId, block), Acad::eOk);
  table->close();
  auto* inner = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  AcDbObjectId innerId;
  ASSERT_EQ(block->appendAcDbEntity(innerId, inner), Acad::eOk);
  inner->close();
  block->close();
  auto* ref = new AcDbBlockReference(AcGePoint3d(100, 0, 0), blockId);
  // Scaled by 2 and placed at x = 100, the inner line from 0 to 10 appears from 100 to 120, so the
  // pick at 110 hits its middle.
  ref->setScaleFactors(AcGeScale3d(2, 2, 2));
  const AcDbObjectId refId = append(ref);
  const AcDbObjectId plainLine = line(0, 50, 10, 50);

  ads_name ent;
  ads_point pt = {110, 0, 0};
  ads_matrix xf;
  resbuf* stack = nullptr;
  // The 1 says that the point is already given, so the queue is not read. The matrix leads from
  // the block to the drawing: x = 5 inside becomes 2·5 + 100 = 110.
  ASSERT_EQ(acedNEntSelP(nullptr, ent, pt, 1, xf, &stack), RTNORM);
  EXPECT_EQ(idOf(ent), innerId);
  EXPECT_DOUBLE_EQ(xf[0][0], 2.0);
  EXPECT_DOUBLE_EQ(xf[0][3], 100.0);
  EXPECT_DOUBLE_EQ(xf[3][3], 1.0);
  // The list names the references around the entity; one level of nesting gives one node.
  ASSERT_TRUE(stack && stack->restype == RTENAME && !stack->rbnext);
  EXPECT_EQ(idOf(stack->resval.rlname), refId);
  acutRelRb(stack);
  // The older form gives the axes and the origin as points.
  ads_point axes[4];
  feed({L"{pick 110,0}"});
  ASSERT_EQ(acedNEntSel(nullptr, ent, pt, axes, &stack), RTNORM);
  EXPECT_EQ(idOf(ent), innerId);
  EXPECT_DOUBLE_EQ(axes[0][0], 2.0);
  // The fourth point holds the origin, the value that stands in the last column of the matrix
  // form.
  EXPECT_DOUBLE_EQ(axes[3][0], 100.0);
  acutRelRb(stack);
  // Not nested: the entity itself, no references.
  pt[0] = 5;
  pt[1] = 50;
  ASSERT_EQ(acedNEntSelP(nullptr, ent, pt, 1, xf, &stack), RTNORM);
  EXPECT_EQ(idOf(ent), plainLine);
  // An entity outside any block yields null here, so there is nothing to release.
  EXPECT_EQ(stack, nullptr);
  EXPECT_DOUBLE_EQ(xf[0][3], 0.0);
  // A plain pick answers the reference.
  feed({L"{pick 110,0}"});
  ASSERT_EQ(acedEntSel(nullptr, ent, pt), RTNORM);
  EXPECT_EQ(idOf(ent), refId);
  pt[0] = 500;
  // Nothing lies at x = 500, and ERRNO gets the same 7 as a missed acedEntSel pick.
  EXPECT_EQ(acedNEntSelP(nullptr, ent, pt, 1, xf, &stack), RTERROR);
  EXPECT_EQ(kved::intVariable(L"ERRNO"), 7);
}

TEST_F(SelectionTest, WildcardsMatchAsTheFiltersDo) {
  // "@" stands for a letter, "#" for a digit, "." for a character that is neither, and "?" for any
  // one character. A leading "~" negates the pattern, a comma separates alternatives, and a
  // backquote takes the next character literally, so "1`,2" is one pattern and not two.
  struct Case {
    const wchar_t* text;
    const wchar_t* pattern;
    bool match;
  } cases[] = {
      {L"KV_BARRA", L"KV_*", true}, {L"kv_barra", L"KV_BARRA", true}, {L"LINE", L"LINE,ARC", true},
      {L"ARC", L"LINE,ARC", true},  {L"CIRCLE", L"LINE,ARC", false},  {L"A1", L"@#", true},
      {L"11", L"@#", false},        {L"A-1", L"A.1", true},           {L"AB", L"A?", true},
      {L"A", L"A?", false},         {L"LAYER2", L"~LAYER*", false},   {L"WALL", L"~LAYER*", true},
      {L"B", L"[ABC]", true},       {L"D", L"[A-C]", false},          {L"D", L"[~A-C]", true},
      {L"A*B", L"A`*B", true},      {L"AXB", L"A`*B", false},         {L"", L"*", true},
      {L"1,2", L"1`,2", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kved::wildcardMatch(c.text, c.pattern), c.match)
        << narrow(c.text) << " " << narrow(c.pattern);
  }
  EXPECT_EQ(acutWcMatch(L"LINE", L"L*"), RTNORM);
  EXPECT_EQ(acutWcMatch(nullptr, L"L*"), RTERROR);
}

// A command function has no arguments and no result, so the test reads its outcome from these two
// variables.
int gPickSetCommandRc = 0;
std::vector<AcDbObjectId> gPickSetCommandGot;

void pickSetCommand() {
  ads_name ss;
  gPickSetCommandRc = acedSSGet(nullptr, nullptr, nullptr, nullptr, ss);
  // Cleared even when the selection fails, so entities from an earlier run are not mistaken for
  // this one's.
  gPickSetCommandGot.clear();
  if (gPickSetCommandRc == RTNORM) {
    gPickSetCommandGot = edtest::DrawingTest::members(ss);
    acedSSFree(ss);
  }
}

void plainCommand() {}

class PickFirstTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    // ACRX_CMD_USEPICKSET is the one difference that matters between the two commands: it lets the
    // first take over the set selected beforehand.
    acedRegCmds->addCommand(L"EDSELTEST", L"USESET", L"USESET",
                            ACRX_CMD_MODAL | ACRX_CMD_USEPICKSET, pickSetCommand);
    acedRegCmds->addCommand(L"EDSELTEST", L"PLAIN", L"PLAIN", ACRX_CMD_MODAL, plainCommand);
  }
  void TearDown() override {
    // The pick-first set and its highlights belong to the drawing, so they are dropped before the
    // base fixture takes it down. The group is removed because SetUp registers the commands again
    // for each test.
    acedSSSetFirst(nullptr, nullptr);
    acedRegCmds->removeGroup(L"EDSELTEST");
    DrawingTest::TearDown();
  }
};

TEST_F(PickFirstTest, APickFirstSetAnswersACommandThatTakesIt) {
  const AcDbObjectId l1 = line(0, 0, 10, 0);
  const AcDbObjectId l2 = line(0, 10, 10, 10);
  ads_name e1, ss;
  acdbGetAdsName(e1, l1);
  acedSSAdd(e1, nullptr, ss);
  ASSERT_EQ(acedSSSetFirst(ss, nullptr), RTNORM);
  acedSSFree(ss);
  // The set handed over has already been freed, so the pick-first selection and its highlight live
  // on without it.
  EXPECT_TRUE(kvgi::isHighlightHeld(l1));
  resbuf *gset = nullptr, *pset = nullptr;
  ASSERT_EQ(acedSSGetFirst(&gset, &pset), RTNORM);
  ASSERT_TRUE(pset && pset->restype == RTPICKS);
  EXPECT_EQ(members(pset->resval.rlname), std::vector<AcDbObjectId>{l1});
  // The result nodes carry set names, and releasing a node does not free its set. The sets are
  // therefore freed first, while the names can still be read.
  acedSSFree(gset->resval.rlname);
  acedSSFree(pset->resval.rlname);
  acutRelRb(gset);
  acutRelRb(pset);
  // "I" reads it without taking it.
  ASSERT_EQ(acedSSGet(L"I", nullptr, nullptr, nullptr, ss), RTNORM);
  acedSSFree(ss);
  // The command selects without asking; the set is used up.
  EXPECT_EQ(kved::runCommandLine(L"USESET"), kved::CommandStatus::Ran);
  // Nothing was fed to the queue, so a command that asked would have ended in RTCAN.
  EXPECT_EQ(gPickSetCommandRc, RTNORM);
  EXPECT_EQ(gPickSetCommandGot, std::vector<AcDbObjectId>{l1});
  EXPECT_TRUE(kved::pickFirstSelection().isEmpty());
  // Using up the set also ends the highlight it held.
  EXPECT_FALSE(kvgi::isHighlightHeld(l1));
  // Without one the user is asked.
  feed({L"{pick 5,10}", L""});
  // The pick-first set was used up by the previous run, so this time the command takes its answers
  // from the queue.
  EXPECT_EQ(kved::runCommandLine(L"USESET"), kved::CommandStatus::Ran);
  EXPECT_EQ(gPickSetCommandGot, std::vector<AcDbObjectId>{l2});
  // A command that does not take it drops it.
  acedSSAdd(e1, nullptr, ss);
  acedSSSetFirst(ss, nullptr);
  acedSSFree(ss);
  EXPECT_EQ(kved::runCommandLine(L"PLAIN"), kved::CommandStatus::Ran);
  EXPECT_TRUE(kved::pickFirstSelection().isEmpty());
  // Running a command without the flag empties the selection, so "I" has nothing to answer.
  EXPECT_EQ(acedSSGet(L"I", nullptr, nullptr, nullptr, ss), RTERROR);
}

}  // namespace

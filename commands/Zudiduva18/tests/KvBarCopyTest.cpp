// Copy, move, erase and explode of line bars with their families, through the commands and
// the AutoLISP functions.
#include <algorithm>
#include <map>
#include <sstream>

#include "KvObjects18/drawing/KvBarraXData.h"
#include "ZudiduvaTestSupport.h"
#include "db/AcDbArc.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCircle.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbText.h"
#include "ed/HostCommands.h"

namespace XD = KvBarraXData;

namespace {

// One entity as a line: type, rounded geometry, then every xdata item.
struct Dumped {
  std::wstring type;
  // Points are joined as "x,y " with a trailing space and a radius follows as "r50" without one. A
  // line therefore reads "0,50 1000,50 " and a circle "2000,0 r50", and the expected strings in
  // the tests must keep exactly these spaces. The order of the two points is kept, so a reversed
  // line gives a different text.
  std::wstring geometry;
  // One string per item, the group code, a space and the value, such as "1001 OUTRA" and "1000
  // fica". The filters below compare these strings.
  std::vector<std::wstring> xdata;
  std::wstring handle;
};

// Drops z and rounds to whole units, which hides the small errors a rotation leaves. Rounding to
// an integer also turns -0.0 into plain 0, so no "-0" reaches the expected texts.
std::wstring at(const double p[3]) {
  std::wostringstream o;
  o << std::lround(p[0]) << L"," << std::lround(p[1]);
  return o.str();
}

}  // namespace

// A line bar with three outline lines, two closing lines, two hole symbols and two hole axes,
// a second bar and a plain circle.
class KvBarCopyTest : public ZudiduvaTest {
 protected:
  // Can run several times on one fixture object, because the table-driven tests call TearDown and
  // SetUp between their cases. Every id and handle from an earlier run is replaced, so picks must
  // be built after this call.
  void SetUp() override {
    ZudiduvaTest::SetUp();
    // These two vectors grow by push_back below, unlike the outline and closing vectors, which are
    // assigned whole. Without clearing them, a second SetUp would keep ids of the previous drawing
    // at the front.
    holes_.clear();
    axes_.clear();
    // The bar has to exist before its family, since its handle h_ is written into the xdata of
    // every outline, closing line, hole and axis. It is also first in drawing order, which the
    // tests use when they take the front of bars().
    bar_ = line(AcGePoint3d(0, 50, 0), AcGePoint3d(1000, 50, 0));
    h_ = handle(bar_);
    xdata(bar_, barRecord(nullptr));
    // The outlines lie 50 above, 50 below and 30 below the bar's line at y = 50. The second one
    // runs from right to left, so the tests can see that a command keeps the direction of each
    // line.
    outlines_ = {outline({0, 100, 0}, {1000, 100, 0}), outline({1000, 0, 0}, {0, 0, 0}),
                 outline({0, 20, 0}, {1000, 20, 0})};
    closings_ = {tagged(line({0, 0, 0}, {0, 100, 0}), XD::kFechaBarra),
                 tagged(line({1000, 0, 0}, {1000, 100, 0}), XD::kFechaBarra)};
    // One hole and its axis are made per turn, so the creation order is hole, axis, hole, axis.
    // The erase test relies on this interleaving when it expects the family in handle order.
    for (double x : {300.0, 700.0}) {
      auto* c = new AcDbCircle(AcGePoint3d(x, 50, 0), AcGeVector3d::kZAxis, 9);
      AcDbObjectId id;
      ::append(c, id);
      c->close();
      // The list is built in three parts because the number of values comes from kFurosValores. t
      // has to stay on the last node, so that each value and at last the closing brace are linked
      // at the end.
      resbuf* f = acutBuildList(1001, XD::kFurosBarra, 1002, L"{", 1000, h_.c_str(), 0);
      resbuf* t = f;
      while (t->rbnext) t = t->rbnext;
      for (int i = 0; i < XD::kFurosValores; ++i) {
        t->rbnext = acutBuildList(1070, i + 1, 0);
        t = t->rbnext;
      }
      t->rbnext = acutBuildList(1002, L"}", 0);
      xdata(id, f);
      // A family entity carries two applications: one for its role, and one whose name is the
      // bar's handle. with(all, role, handle) needs both to find the parts of one particular bar.
      xdata(id, family(h_.c_str(), h_));
      holes_.push_back(id);
      axes_.push_back(tagged(line({x, -20, 0}, {x, 120, 0}), XD::kEixoFuros));
    }
    other_ = line(AcGePoint3d(0, 500, 0), AcGePoint3d(1000, 500, 0));
    // The second bar has a record but no family. It is left unpicked by the commands, so it shows
    // that nothing spreads to a neighbouring bar, and tests that collect new bars must leave it
    // out by its handle.
    xdata(other_, barRecord(nullptr));
    auto* c = new AcDbCircle(AcGePoint3d(2000, 0, 0), AcGeVector3d::kZAxis, 50);
    ::append(c, circle_);
    c->close();
  }
  // Builds the same record for a bar and for its outline lines. The only difference is the handle
  // string before the closing brace: null leaves it out and marks the bar itself, a handle marks
  // an outline that belongs to that bar.
  static resbuf* barRecord(const wchar_t* handle) {
    resbuf* rb =
        acutBuildList(1001, XD::kBarra, 1002, L"{", 1070, 12, 1070, 1, 1070, 0, 1040, 100.0, 1040,
                      50.0, 1040, 6.0, 1040, 0.0, 1040, 0.0, 1040, 0.0, 1040, 0.0, 0);
    resbuf* t = rb;
    while (t->rbnext) t = t->rbnext;
    // The brace must come last in both branches, because xdata expects each 1002 "{" to be matched
    // by a "}".
    t->rbnext = handle ? acutBuildList(1000, handle, 1002, L"}", 0) : acutBuildList(1002, L"}", 0);
    return rb;
  }
  static resbuf* family(const wchar_t* app, const std::wstring& handle) {
    return acutBuildList(1001, app, 1002, L"{", 1000, handle.c_str(), 1002, L"}", 0);
  }
  // An outline uses the bar's own application for its role, with the handle inside. Searching for
  // XD::kBarra alone therefore finds bars and outlines together, and bars() has to separate them.
  AcDbObjectId outline(const AcGePoint3d& a, const AcGePoint3d& b) {
    const AcDbObjectId id = line(a, b);
    xdata(id, barRecord(h_.c_str()));
    xdata(id, family(h_.c_str(), h_));
    return id;
  }
  AcDbObjectId tagged(const AcDbObjectId& id, const wchar_t* app) {
    xdata(id, family(app, h_));
    xdata(id, family(h_.c_str(), h_));
    return id;
  }

  // Every live entity of the drawing, in drawing order.
  static std::vector<Dumped> dump() {
    std::vector<Dumped> out;
    ads_name e;
    // Erased entities are skipped by acdbEntNext, and new ones come at the end. That is why
    // found.back() or bars(all).back() can stand for the copy a command has just made.
    for (int rc = acdbEntNext(nullptr, e); rc == RTNORM; rc = acdbEntNext(e, e)) {
      AcDbObjectId id;
      acdbGetObjectId(id, e);
      Dumped d;
      d.handle = handle(id);
      resbuf* list = acdbEntGet(e);
      for (resbuf* p = list; p; p = p->rbnext) {
        // The entity type can be reported under RTDXF0 instead of group 0, so both are brought to
        // 0 before the tests below.
        const int g = p->restype == RTDXF0 ? 0 : p->restype;
        if (g == 0) d.type = p->resval.rstring;
        // Groups 10 and 11 are the start and end of a line. A circle has only its centre in 10 and
        // its radius in 40, and a polyline repeats 10 for each vertex.
        if (g == 10 || g == 11) d.geometry += at(p->resval.rpoint) + L" ";
        if (g == 40) d.geometry += L"r" + std::to_wstring(std::lround(p->resval.rreal));
      }
      // The strings were copied into d above, so the list can be released here without leaving d
      // pointing into it.
      acutRelRb(list);
      d.xdata = records(id);
      out.push_back(d);
    }
    return out;
  }
  // Compares the whole item, so a handle such as "2A" does not match an application named "2AB".
  static bool carries(const Dumped& d, const std::wstring& app) {
    return std::find(d.xdata.begin(), d.xdata.end(), L"1001 " + app) != d.xdata.end();
  }
  // The entities carrying both applications (the second may be empty).
  static std::vector<Dumped> with(const std::vector<Dumped>& all, const std::wstring& app,
                                  const std::wstring& app2 = L"") {
    std::vector<Dumped> out;
    for (const Dumped& d : all)
      if (carries(d, app) && (app2.empty() || carries(d, app2))) out.push_back(d);
    return out;
  }
  // The bars: lines carrying the bar record without a handle item.
  static std::vector<Dumped> bars(const std::vector<Dumped>& all) {
    // An outline also carries XD::kBarra, but its handle is stored as a 1000 string, which rules
    // it out. The check covers all xdata of the entity, so a bar that holds a 1000 string under
    // some other application is not listed either.
    std::vector<Dumped> out;
    for (const Dumped& d : with(all, XD::kBarra))
      if (std::none_of(d.xdata.begin(), d.xdata.end(),
                       [](const std::wstring& r) { return r.rfind(L"1000 ", 0) == 0; }))
        out.push_back(d);
    return out;
  }
  static std::wstring geometries(const std::vector<Dumped>& all) {
    std::vector<std::wstring> g;
    for (const Dumped& d : all) g.push_back(d.geometry);
    // Sorting makes the result independent of drawing order, while duplicates stay visible. The
    // order is that of text, not of numbers: "0,1050" comes before "0,50", and a minus sign comes
    // before any digit. Expected strings must be written in that order.
    std::sort(g.begin(), g.end());
    std::wstring out;
    for (const auto& s : g) out += s + L"; ";
    return out;
  }

  AcDbObjectId bar_, other_, circle_;
  std::vector<AcDbObjectId> outlines_, closings_, holes_, axes_;
  std::wstring h_;
};

// The bar and its outlines are picked together, which must still count as one bar. The copied
// closing lines read "0,1100 0,1000", from top to bottom, whereas the source ones run upwards. The
// reversed direction shows that they were drawn anew and not copied.
TEST_F(KvBarCopyTest, CopyingTheBarAndThreeOutlineLinesMakesOneNewBarWithItsOwnFamily) {
  const std::vector<Dumped> before = dump();
  run({L"KVCOPY", pick(bar_), pick(outlines_[0]), pick(outlines_[1]), pick(outlines_[2]), L"",
       L"0,0", L"0,1000"});
  const std::vector<Dumped> all = dump();
  const std::vector<Dumped> found = bars(all);
  // The three are the source bar, the second bar and the copy. The check is an ASSERT because the
  // next lines read the last element.
  ASSERT_EQ(found.size(), 3u) << kvwin::toUtf8(said());
  const Dumped& copy = found.back();
  EXPECT_EQ(copy.geometry, L"0,1050 1000,1050 ");
  const std::wstring h = copy.handle;
  EXPECT_EQ(geometries(with(all, XD::kBarra, h)),
            L"0,1020 1000,1020 ; 0,1100 1000,1100 ; 1000,1000 0,1000 ; ");
  // A copy must not refer to its source in either place where a handle is kept: as an application
  // name or as a 1000 string.
  for (const Dumped& d : with(all, h)) {
    EXPECT_FALSE(carries(d, h_)) << kvwin::toUtf8(d.geometry);
    EXPECT_EQ(std::count(d.xdata.begin(), d.xdata.end(), L"1000 " + h_), 0);
  }
  // New closing lines drawn from the copy's outline; holes and axes copied.
  EXPECT_EQ(geometries(with(all, XD::kFechaBarra, h)), L"0,1100 0,1000 ; 1000,1100 1000,1000 ; ");
  EXPECT_EQ(geometries(with(all, XD::kFurosBarra, h)), L"300,1050 r9; 700,1050 r9; ");
  EXPECT_EQ(geometries(with(all, XD::kEixoFuros, h)), L"300,980 300,1120 ; 700,980 700,1120 ; ");
  // The source family is as it was.
  EXPECT_EQ(with(all, h_).size(), with(before, h_).size());
  // One bar, three outlines, two closing lines, two holes and two axes: ten new entities and
  // nothing left over.
  EXPECT_EQ(all.size(), before.size() + 1 + 3 + 2 + 2 + 2);
}

// The displacements are both measured from the base 0,0, so the copies land at 2100 and 2200.
// Measuring the second from the first copy would give 2300. The bad keyword X must not end the
// command, since M and the points follow it.
TEST_F(KvBarCopyTest, MultipleModeCopiesFromOneBaseUntilEnterAndABadKeywordIsTold) {
  run({L"KVCOPY", pick(circle_), L"", L"X", L"M", L"0,0", L"100,0", L"200,0", L""});
  EXPECT_NE(said().find(L"\nPoint or option keyword required."), std::wstring::npos);
  std::vector<Dumped> circles;
  // Hole symbols are circles too, but they carry xdata. The empty check leaves only the plain
  // circle and its copies.
  for (const Dumped& d : dump())
    if (d.type == L"CIRCLE" && d.xdata.empty()) circles.push_back(d);
  EXPECT_EQ(geometries(circles), L"2000,0 r50; 2100,0 r50; 2200,0 r50; ");
}

TEST_F(KvBarCopyTest, ABarWithoutClosingLinesGetsNoneOnItsCopy) {
  // Both closing lines are erased before the command runs. The last check can then search the
  // whole drawing for XD::kFechaBarra, since neither the source nor the copy may have one.
  for (const AcDbObjectId& id : closings_) {
    ads_name n;
    name(id, n);
    acdbEntDel(n);
  }
  run({L"KVCOPY", pick(outlines_[2]), L"", L"0,0", L"0,1000"});
  const std::vector<Dumped> all = dump();
  const std::wstring h = bars(all).back().handle;
  ASSERT_NE(h, h_);
  EXPECT_EQ(with(all, XD::kBarra, h).size(), 3u);
  EXPECT_TRUE(with(all, XD::kFechaBarra).empty());
}

// A move keeps every handle, so the family is still found under h_ afterwards. The closing lines
// are moved as they are: they still read upwards, "0,1000 0,1100", unlike the redrawn ones after a
// copy.
TEST_F(KvBarCopyTest, OneOutlineLinePickedMovesOrErasesTheWholeFamily) {
  kved::recordSentCommands(true);
  run({L"KVMOVE", pick(outlines_[1]), L"", L"0,0", L"0,1000"});
  // The bar goes on its own, then its whole family in one set, in drawing order.
  std::vector<AcDbObjectId> members;
  for (const auto* group : {&outlines_, &closings_, &holes_, &axes_})
    members.insert(members.end(), group->begin(), group->end());
  std::vector<std::wstring> handles;
  for (const AcDbObjectId& id : members) handles.push_back(handle(id));
  // Handles are hexadecimal text of varying length, so they are compared as numbers. As text,
  // "100" would come before "FF", although 0xFF is 255 and 0x100 is 256. The numeric order is the
  // order of creation, with holes and axes interleaved.
  std::sort(handles.begin(), handles.end(), [](const std::wstring& a, const std::wstring& b) {
    return std::stoul(a, nullptr, 16) < std::stoul(b, nullptr, 16);
  });
  std::wstring family;
  for (const std::wstring& h : handles) family += (family.empty() ? L"" : L" ") + h;
  EXPECT_EQ(kved::sentCommands(),
            (std::vector<std::wstring>{L"\"_.MOVE\" " + h_ + L" \"\" 0,0 0,1000",
                                       L"\"_.MOVE\" [" + family + L"] \"\" 0,0 0,1000"}));
  std::vector<Dumped> all = dump();
  EXPECT_EQ(geometries(bars(all)), L"0,1050 1000,1050 ; 0,500 1000,500 ; ");
  EXPECT_EQ(geometries(with(all, XD::kFechaBarra, h_)), L"0,1000 0,1100 ; 1000,1000 1000,1100 ; ");
  EXPECT_EQ(geometries(with(all, XD::kFurosBarra, h_)), L"300,1050 r9; 700,1050 r9; ");
  // Recording is started again so that the next check sees only the erase, not the two moves.
  kved::recordSentCommands(true);
  run({L"KVERASE", pick(outlines_[0]), L""});
  // One erase of the family and the bar together.
  EXPECT_EQ(kved::sentCommands(),
            (std::vector<std::wstring>{L"\"_.ERASE\" [" + family + L" " + h_ + L"] \"\""}));
  kved::recordSentCommands(false);
  all = dump();
  EXPECT_TRUE(with(all, h_).empty());
  EXPECT_EQ(geometries(bars(all)), L"0,500 1000,500 ; ");
  EXPECT_EQ(all.size(), 2u);  // the second bar and the circle
}

// These parts name the bar in their xdata, but only the bar or an outline line stands for the
// whole bar when picked. Nine commands run in a row and the drawing is compared once at the end.
// An added, lost or moved entity would change the joined text.
TEST_F(KvBarCopyTest, PickingOnlyAClosingLineHoleOrAxisDoesNothing) {
  const std::vector<Dumped> before = dump();
  for (const AcDbObjectId& id : {closings_[0], holes_[0], axes_[1]}) {
    run({L"KVMOVE", pick(id), L"", L"0,0", L"0,1000"});
    run({L"KVERASE", pick(id), L""});
    run({L"KVCOPY", pick(id), L"", L"0,0", L"0,1000"});
  }
  EXPECT_EQ(geometries(dump()), geometries(before));
}

TEST_F(KvBarCopyTest, ExplodeBreaksBlocksAndPolylinesAndStripsOnlyTheBarsOwnData) {
  // Data from an unrelated application is put on the bar, to show that explode removes the bar's
  // own records and leaves this one in place.
  xdata(bar_, acutBuildList(1001, L"OUTRA", 1000, L"fica", 0));
  auto* pl = new AcDbPolyline;
  pl->addVertexAt(0, AcGePoint2d(0, 3000));
  pl->addVertexAt(1, AcGePoint2d(100, 3000));
  pl->addVertexAt(2, AcGePoint2d(100, 3100));
  AcDbObjectId polyline;
  ::append(pl, polyline);
  pl->close();
  const std::vector<Dumped> before = dump();
  run({L"KVEXPLODE", pick(outlines_[0]), pick(circle_), pick(polyline), L""});
  const std::vector<Dumped> all = dump();
  // An entity is added once for every application that matches, and an entity still tied to h_
  // would be added four times. A size of one therefore means a single entity with a single record,
  // the one of the second bar.
  std::vector<Dumped> suite;
  for (const Dumped& d : all)
    for (const wchar_t* app : {XD::kBarra, XD::kFechaBarra, XD::kFurosBarra, XD::kEixoFuros})
      if (carries(d, app) || carries(d, h_)) suite.push_back(d);
  // Only the second bar keeps its record.
  ASSERT_EQ(suite.size(), 1u);
  EXPECT_EQ(suite[0].geometry, L"0,500 1000,500 ");
  // The bar is searched by handle because bars() cannot find it: its record is gone by now, and
  // the "fica" string would exclude it anyway.
  const auto kept = std::find_if(all.begin(), all.end(),
                                 [&](const Dumped& d) { return d.handle == handle(bar_); });
  ASSERT_NE(kept, all.end());
  EXPECT_EQ(kept->xdata, (std::vector<std::wstring>{L"1001 OUTRA", L"1000 fica"}));
  EXPECT_TRUE(std::none_of(all.begin(), all.end(),
                           [](const Dumped& d) { return d.type == L"LWPOLYLINE"; }));
  // The two segments of the polyline, the circle untouched.
  EXPECT_EQ(all.size(), before.size() - 1 + 2);
  EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const Dumped& d) {
    return d.handle == handle(circle_) && d.geometry == L"2000,0 r50";
  }));
}

// Bad arguments print a message and leave the drawing unchanged, but they do not raise a LISP
// error, so evaluate still returns true. The number in the message is 0 for a call without
// arguments and otherwise the position of the bad one.
TEST_F(KvBarCopyTest, CopyForRezuvidTellsBadArgumentsAndNeverHandsBackAnEarlierCopy) {
  const std::wstring set = L"(ssadd (handent \"" + h_ + L"\"))";
  struct Case {
    std::wstring call, message;
  };
  const Case cases[] = {
      {L"(COPYFORREZUVID)", L"(0)"},
      {L"(COPYFORREZUVID 1 '(0.0 0.0) '(0.0 100.0))", L"(1)"},
      {L"(COPYFORREZUVID " + set + L" \"a\" '(0.0 100.0))", L"(2)"},
      {L"(COPYFORREZUVID " + set + L" '(0.0 0.0) \"b\")", L"(3)"},
  };
  const size_t count = dump().size();
  for (const Case& c : cases) {
    kved::clearTranscript();
    std::wstring value;
    EXPECT_TRUE(kvlisp::evaluate(c.call, &value));
    EXPECT_NE(said().find(L"\nParametro " + c.message + L" invalido em CopyForRezuvid."),
              std::wstring::npos)
        << kvwin::toUtf8(c.call);
    EXPECT_EQ(dump().size(), count);
  }
  std::wstring value;
  ASSERT_TRUE(kvlisp::evaluate(L"(COPYFORREZUVID " + set + L" '(0.0 0.0) '(0.0 1000.0))", &value));
  const std::vector<Dumped> all = dump();
  EXPECT_EQ(bars(all).size(), 3u);
  EXPECT_NE(value.find(L"Entity name"), std::wstring::npos) << kvwin::toUtf8(value);
  // A set without any bar makes no copy and gives nil. A copy was made just above, so this also
  // shows that the function does not return the newest entity of the drawing by default.
  ASSERT_TRUE(kvlisp::evaluate(
      L"(COPYFORREZUVID (ssadd (handent \"" + handle(circle_) + L"\")) '(0.0 0.0) '(0.0 1000.0))",
      &value));
  EXPECT_EQ(value, L"nil");
  EXPECT_EQ(dump().size(), all.size());
}

TEST_F(KvBarCopyTest, EraseBarraTellsAMissingSetAndErasesBarsAndPlainEntities) {
  EXPECT_TRUE(kvlisp::evaluate(L"(ERASEBARRA)"));
  EXPECT_NE(said().find(L"\nParametro [0] invalido em EraseBarra."), std::wstring::npos);
  // The set holds a hole, the bar that owns it and the plain circle. The hole is thus reached both
  // by itself and through the bar, and the result must still be one clean erase that leaves only
  // the second bar.
  EXPECT_TRUE(kvlisp::evaluate(L"(ERASEBARRA (ssadd (handent \"" + handle(holes_[0]) +
                               L"\") (ssadd (handent \"" + h_ + L"\") (ssadd (handent \"" +
                               handle(circle_) + L"\")))))"));
  const std::vector<Dumped> all = dump();
  EXPECT_TRUE(with(all, h_).empty());
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].handle, handle(other_));
}

// All three answers mean 90 degrees about the origin: typed, as the direction to 0,100, and as 120
// less 30. A point x,y goes to -y,x, so the bar from 0,50 to 1000,50 ends from -50,0 to -50,1000.
TEST_F(KvBarCopyTest, RotatingByATypedAngleAPointOrAReferenceTurnsTheWholeFamily) {
  struct Case {
    const char* what;
    std::vector<std::wstring> answers;
  };
  const Case cases[] = {
      {"typed", {L"90"}},
      {"point", {L"0,100"}},
      {"reference", {L"R", L"30", L"120"}},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh drawing, as the previous one left it turned. The picks are built
    // after SetUp because the ids are new, and for that reason the table holds only the answers.
    TearDown();
    SetUp();
    std::vector<std::wstring> input = {L"KVROTATE", pick(outlines_[1]), pick(circle_), L"", L"0,0"};
    input.insert(input.end(), c.answers.begin(), c.answers.end());
    run(input);
    const std::vector<Dumped> all = dump();
    EXPECT_EQ(geometries(bars(all)), L"-50,0 -50,1000 ; 0,500 1000,500 ; ")
        << c.what << kvwin::toUtf8(said());
    EXPECT_EQ(geometries(with(all, XD::kBarra, h_)),
              L"-100,0 -100,1000 ; -20,0 -20,1000 ; 0,1000 0,0 ; ")
        << c.what;
    // The closing lines start at the first outline, x = -100, and end at the second, x = 0. The
    // old ones would run the other way after turning, so these have been drawn again.
    EXPECT_EQ(geometries(with(all, XD::kFechaBarra, h_)), L"-100,0 0,0 ; -100,1000 0,1000 ; ")
        << c.what;
    EXPECT_EQ(geometries(with(all, XD::kFurosBarra, h_)), L"-50,300 r9; -50,700 r9; ") << c.what;
    EXPECT_EQ(geometries(with(all, XD::kEixoFuros, h_)), L"20,300 -120,300 ; 20,700 -120,700 ; ")
        << c.what;
    // The bar keeps its handle; the circle turned with it.
    EXPECT_EQ(bars(all).front().handle, h_) << c.what;
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const Dumped& d) {
      return d.handle == handle(circle_) && d.geometry == L"0,2000 r50";
    })) << c.what;
  }
}

// The point 1000,87 lies about 5 degrees above the x axis and 100,567 about 80 degrees. The first
// turn must leave the circle where it is, and the second must give the same bar as an exact 90.
TEST_F(KvBarCopyTest, UnderOrthoADragSnapsToTheNearestQuarterTurn) {
  resbuf on;
  on.rbnext = nullptr;
  on.restype = RTSHORT;
  on.resval.rint = 1;
  acedSetVar(L"ORTHOMODE", &on);
  // 5 degrees stays at 0; 80 degrees goes to 90.
  run({L"KVROTATE", pick(circle_), L"", L"0,0", L"1000,87"});
  run({L"KVROTATE", pick(bar_), L"", L"0,0", L"100,567"});
  const std::vector<Dumped> all = dump();
  EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const Dumped& d) {
    return d.handle == handle(circle_) && d.geometry == L"2000,0 r50";
  }));
  EXPECT_EQ(geometries(bars(all)), L"-50,0 -50,1000 ; 0,500 1000,500 ; ");
}

// The first real call is on a bar that is already horizontal and must change nothing. The bar is
// then turned about its start, 0,50, to end at 0,1050, and the second call has to bring the bar
// and its holes back to their first places.
TEST_F(KvBarCopyTest, RotateForRezuvidTurnsASlopedBarHorizontalAndLeavesAHorizontalOneAlone) {
  EXPECT_TRUE(kvlisp::evaluate(L"(ROTATEFORREZUVID)"));
  EXPECT_NE(said().find(L"\nParametro (0) invalido em RotateBarraHor."), std::wstring::npos);
  const std::vector<Dumped> before = dump();
  EXPECT_TRUE(kvlisp::evaluate(L"(ROTATEFORREZUVID (handent \"" + h_ + L"\"))"));
  EXPECT_EQ(geometries(dump()), geometries(before));
  // The bar turned to 90 degrees about its start, then back by the function.
  run({L"KVROTATE", pick(bar_), L"", L"0,50", L"90"});
  EXPECT_EQ(geometries(bars(dump())), L"0,50 0,1050 ; 0,500 1000,500 ; ");
  EXPECT_TRUE(kvlisp::evaluate(L"(ROTATEFORREZUVID (handent \"" + h_ + L"\"))"));
  const std::vector<Dumped> all = dump();
  EXPECT_EQ(geometries(bars(all)), L"0,50 1000,50 ; 0,500 1000,500 ; ");
  EXPECT_EQ(geometries(with(all, XD::kFurosBarra, h_)), L"300,50 r9; 700,50 r9; ");
}

// The mirror line is x = 1500, so x becomes 3000 - x: the bar's start goes from 0 to 3000, the
// hole at 300 to 2700 and the circle from 2000 to 1000. Each picked entity is replaced by its
// image, which keeps the total count.
TEST_F(KvBarCopyTest, MirroringWithYesLeavesNoTraceOfTheOldBar) {
  const size_t count = dump().size();
  run({L"KVMIRROR", pick(outlines_[0]), pick(circle_), L"", L"1500,0", L"1500,100", L"Y"});
  const std::vector<Dumped> all = dump();
  EXPECT_TRUE(with(all, h_).empty());
  EXPECT_EQ(all.size(), count);
  const std::vector<Dumped> found = bars(all);
  ASSERT_EQ(found.size(), 2u) << kvwin::toUtf8(said());
  const std::wstring h = found.back().handle;
  EXPECT_EQ(found.back().geometry, L"3000,50 2000,50 ");
  EXPECT_EQ(with(all, XD::kBarra, h).size(), 3u);
  EXPECT_EQ(geometries(with(all, XD::kFechaBarra, h)), L"2000,100 2000,0 ; 3000,100 3000,0 ; ");
  EXPECT_EQ(geometries(with(all, XD::kFurosBarra, h)), L"2300,50 r9; 2700,50 r9; ");
  EXPECT_EQ(with(all, XD::kEixoFuros, h).size(), 2u);
  EXPECT_TRUE(std::any_of(all.begin(), all.end(), [](const Dumped& d) {
    return d.type == L"CIRCLE" && d.geometry == L"1000,0 r50";
  }));
}

TEST_F(KvBarCopyTest, UnderOrthoANearlyFlatMirrorLineStaysHorizontal) {
  resbuf on;
  on.rbnext = nullptr;
  on.restype = RTSHORT;
  on.resval.rint = 1;
  acedSetVar(L"ORTHOMODE", &on);
  // The second point is flattened to the x axis, so y only changes sign and 50 becomes -50. The
  // empty last answer keeps the source, which gives three bars with the second one.
  run({L"KVMIRROR", pick(bar_), L"", L"0,0", L"1000,87", L""});
  EXPECT_EQ(geometries(bars(dump())), L"0,-50 1000,-50 ; 0,50 1000,50 ; 0,500 1000,500 ; ")
      << kvwin::toUtf8(said());
}

TEST_F(KvBarCopyTest, PolarArraysPlaceBarsWhereThePlainEntitiesGo) {
  struct Case {
    const char* what;
    std::wstring items, fill, bars, circles;
    // Defaults for most cases. Only the case with a base point replaces them, since it has to
    // answer B and the base point before the centre.
    std::vector<std::wstring> centre = {L"0,0"};
    std::wstring rotate = L"Y";
  };
  // A full turn is divided by the number of items, 360 / 4 = 90, but a part of a turn by one less,
  // 180 / (3 - 1) = 90. Without turning, the base 10,10 goes to -10,10 and then -10,-10, so the
  // items shift by -20,0 and -20,-20. The bar at y = 50 thus ends at y = 50 and y = 30.
  const Case cases[] = {
      {"4 over 360", L"4", L"360", L"-50,0 -50,1000 ; 0,-50 -1000,-50 ; 50,0 50,-1000 ; ",
       L"-2000,0 r50; 0,-2000 r50; 0,2000 r50; 2000,0 r50; "},
      {"3 over 180", L"3", L"180", L"-50,0 -50,1000 ; 0,-50 -1000,-50 ; ",
       L"-2000,0 r50; 0,2000 r50; 2000,0 r50; "},
      {"Enter fills a turn", L"4", L"", L"-50,0 -50,1000 ; 0,-50 -1000,-50 ; 50,0 50,-1000 ; ",
       L"-2000,0 r50; 0,-2000 r50; 0,2000 r50; 2000,0 r50; "},
      // Without turning, every item moves as the base point of the objects goes round.
      {"base point, no turning",
       L"3",
       L"180",
       L"-20,30 980,30 ; -20,50 980,50 ; ",
       L"1980,-20 r50; 1980,0 r50; 2000,0 r50; ",
       {L"B", L"10,10", L"0,0"},
       L"N"},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    std::vector<std::wstring> input = {L"KVARRAY", pick(bar_), pick(circle_), L"", L"P"};
    input.insert(input.end(), c.centre.begin(), c.centre.end());
    for (const std::wstring& answer : {c.items, c.fill, c.rotate}) input.push_back(answer);
    run(input);
    std::vector<Dumped> all = dump(), copies, circles;
    // The source bar is left out here, but the source circle is not. The expected circles
    // therefore include 2000,0 r50, while the expected bars list only the new ones.
    for (const Dumped& d : bars(all))
      if (d.handle != h_ && d.handle != handle(other_)) copies.push_back(d);
    for (const Dumped& d : all)
      if (d.type == L"CIRCLE" && d.xdata.empty()) circles.push_back(d);
    EXPECT_EQ(geometries(copies), c.bars) << c.what << kvwin::toUtf8(said());
    EXPECT_EQ(geometries(circles), c.circles) << c.what;
    for (const Dumped& b : copies) {
      EXPECT_EQ(with(all, XD::kBarra, b.handle).size(), 3u) << c.what;
      EXPECT_EQ(with(all, XD::kFechaBarra, b.handle).size(), 2u) << c.what;
      EXPECT_EQ(with(all, XD::kFurosBarra, b.handle).size(), 2u) << c.what;
    }
  }
}

// Three rows 1000 apart and two columns 2000 apart give six bars. Here the source bar stays in the
// list, since only the second bar is filtered out, and each of the six must own a full family
// under its own handle.
TEST_F(KvBarCopyTest, RectangularArraysGiveEachBarItsOwnFamilyAndAUnitCellKeepsItsSigns) {
  run({L"KVARRAY", pick(bar_), L"", L"R", L"3", L"2", L"1000", L"2000"});
  std::vector<Dumped> all = dump();
  std::vector<Dumped> copies;
  for (const Dumped& d : bars(all))
    if (d.handle != handle(other_)) copies.push_back(d);
  EXPECT_EQ(geometries(copies),
            L"0,1050 1000,1050 ; 0,2050 1000,2050 ; 0,50 1000,50 ; 2000,1050 3000,1050 ; "
            L"2000,2050 3000,2050 ; 2000,50 3000,50 ; ")
      << kvwin::toUtf8(said());
  for (const Dumped& b : copies) {
    EXPECT_EQ(with(all, XD::kBarra, b.handle).size(), 3u);
    EXPECT_EQ(with(all, XD::kFechaBarra, b.handle).size(), 2u);
    EXPECT_EQ(with(all, XD::kFurosBarra, b.handle).size(), 2u);
    EXPECT_EQ(with(all, XD::kEixoFuros, b.handle).size(), 2u);
  }
  // A cell 100 wide and 50 high drawn leftwards: columns 100 apart to the left, rows 50 up.
  run({L"KVARRAY", pick(circle_), L"", L"", L"2", L"2", L"0,0", L"-100,50"});
  std::vector<Dumped> circles;
  for (const Dumped& d : dump())
    if (d.type == L"CIRCLE" && d.xdata.empty()) circles.push_back(d);
  EXPECT_EQ(geometries(circles), L"1900,0 r50; 1900,50 r50; 2000,0 r50; 2000,50 r50; ");
  kved::clearTranscript();
  // One row and one column end the command before any distance is asked, so no further answers are
  // given.
  run({L"KVARRAY", pick(circle_), L"", L"", L"1", L"1"});
  EXPECT_NE(said().find(L"\nOne-element array, nothing to do."), std::wstring::npos);
}

// The break points are not on any of the lines. Their feet are taken on each one, x = 400 and x =
// 600, and the part between is removed. Both holes lie outside the gap, at 300 and 700, and are
// still removed with their axes.
TEST_F(KvBarCopyTest, BreakingABarInTheMiddleGivesTwoClosedBarsWithoutHoles) {
  run({L"KVBREAK", pick(outlines_[2]), L"F", L"400,70", L"600,-30"});
  const std::vector<Dumped> all = dump();
  std::vector<Dumped> pieces;
  for (const Dumped& d : bars(all))
    if (d.handle != handle(other_)) pieces.push_back(d);
  ASSERT_EQ(geometries(pieces), L"0,50 400,50 ; 600,50 1000,50 ; ") << kvwin::toUtf8(said());
  for (const Dumped& b : pieces) {
    EXPECT_EQ(with(all, XD::kBarra, b.handle).size(), 3u);
    EXPECT_EQ(with(all, XD::kFechaBarra, b.handle).size(), 2u);
  }
  // The second piece is a new entity, so it comes later in drawing order and is the one on the
  // right. The lower outline still runs from right to left, now from 1000 to 600.
  EXPECT_EQ(geometries(with(all, XD::kBarra, pieces[1].handle)),
            L"1000,0 600,0 ; 600,100 1000,100 ; 600,20 1000,20 ; ");
  EXPECT_TRUE(with(all, XD::kFurosBarra).empty());
  EXPECT_TRUE(with(all, XD::kEixoFuros).empty());
}

namespace {

// A point or number as sent, to 0.001, so that rounding noise of a turn does not show.
std::wstring rounded(const std::wstring& number) {
  std::wostringstream o;
  o.setf(std::ios::fixed);
  o.precision(3);
  o << std::wcstod(number.c_str(), nullptr);
  // With three decimals there is always a point, so stripping zeros stops there and cannot eat
  // those of a whole number: "100.000" becomes "100." and then "100". A value like -0.0001 becomes
  // "-0", which is returned as "0" to match a true zero.
  std::wstring s = o.str();
  while (s.back() == L'0') s.pop_back();
  if (s.back() == L'.') s.pop_back();
  return s == L"-0" ? L"0" : s;
}

std::vector<std::wstring> lines(std::initializer_list<std::vector<std::wstring>> parts) {
  std::vector<std::wstring> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// One command per entity: the command, the entity, then the same answers.
std::vector<std::wstring> each(const std::wstring& command,
                               std::initializer_list<const wchar_t*> names,
                               const std::wstring& answers) {
  std::vector<std::wstring> out;
  // The answers have to begin with a space, as nothing is put between the entity and them.
  for (const wchar_t* n : names) out.push_back(L"\"" + command + L"\" " + n + answers);
  return out;
}

// Two closing lines drawn on the profile layer.
std::vector<std::wstring> closing(const std::wstring& first, const std::wstring& second) {
  // The layer is set once for the pair, so a test expects three commands for the two closing
  // lines.
  return {L"\"_.LAYER\" \"S\" \"PERFIL\" \"\"", L"\"_.LINE\" " + first + L" \"\"",
          L"\"_.LINE\" " + second + L" \"\""};
}

}  // namespace

// What each bar command hands the platform: the plain pass first, then every bar with its
// family in the order outline, closing lines, holes, axes; a member as a plain entity.
class KvBarSentTest : public KvBarCopyTest {
 protected:
  void SetUp() override {
    // The bar and its family come first, because the name table below needs their ids.
    KvBarCopyTest::SetUp();
    member_ = plate(AcGePoint3d(0, 3000, 0), 500);
    auto* pl = new AcDbPolyline;
    pl->addVertexAt(0, AcGePoint2d(0, 4000));
    pl->addVertexAt(1, AcGePoint2d(100, 4000));
    pl->addVertexAt(2, AcGePoint2d(100, 4100));
    ::append(pl, polyline_);
    pl->close();
    plain_ = line(AcGePoint3d(0, 5000, 0), AcGePoint3d(100, 5000, 0));
    auto* arc = new AcDbArc(AcGePoint3d(0, 6000, 0), 50, 0, 1.5);
    ::append(arc, arc_);
    arc->close();
    auto* text = new AcDbText(AcGePoint3d(0, 7000, 0), L"B1", AcDbObjectId::kNull, 20, 0);
    ::append(text, text_);
    text->close();
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(
        acdbHostApplicationServices()->workingDatabase()->getBlockTable(table, AcDb::kForWrite),
        Acad::eOk);
    auto* block = new AcDbBlockTableRecord;
    block->setName(L"PECA");
    AcDbObjectId blockId, innerId;
    ASSERT_EQ(table->add(blockId, block), Acad::eOk);
    table->close();
    // The line is appended to the block record and not to the drawing, so the commands can reach
    // it only through the reference made below.
    auto* inner = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    block->appendAcDbEntity(innerId, inner);
    inner->close();
    block->close();
    auto* ref = new AcDbBlockReference(AcGePoint3d(0, 8000, 0), blockId);
    ::append(ref, insert_);
    ref->close();
    // named() adds names for new entities to this map, so it is emptied with each new drawing.
    // Otherwise a handle from an earlier case could bring its old name along.
    names_.clear();
    const std::pair<const wchar_t*, AcDbObjectId> known[] = {
        {L"bar", bar_},        {L"other", other_},    {L"circle", circle_},  {L"m", member_},
        {L"pl", polyline_},    {L"line", plain_},     {L"arc", arc_},        {L"text", text_},
        {L"insert", insert_},  {L"o0", outlines_[0]}, {L"o1", outlines_[1]}, {L"o2", outlines_[2]},
        {L"c0", closings_[0]}, {L"c1", closings_[1]}, {L"f0", holes_[0]},    {L"f1", holes_[1]},
        {L"e0", axes_[0]},     {L"e1", axes_[1]}};
    for (const auto& [n, id] : known) names_[handle(id)] = n;
  }
  // An input line "@name" picks that entity; "<name>" inside a line is its handle.
  std::wstring input(std::wstring line) const {
    // The map goes from handle to name, so the search runs over all entries. A pick must be the
    // whole line, while "<name>" may occur several times inside a LISP call. The angle brackets
    // keep a short name such as "m" from matching inside another word.
    for (const auto& [h, n] : names_) {
      if (line == L"@" + n) return L"{handle " + h + L"}";
      for (size_t at; (at = line.find(L"<" + n + L">")) != std::wstring::npos;)
        line.replace(at, n.size() + 2, h);
    }
    return line;
  }
  // The sent commands with every entity named: the fixture's by their parts, new ones n1, n2
  // ... in order of first appearance.
  std::vector<std::wstring> named(const std::vector<std::wstring>& sent) {
    std::vector<std::wstring> out;
    // Counts from zero on every call, but the names go into names_, so an entity keeps its name
    // for the rest of the case. The first copy of a bar becomes n1 and its outlines n2 to n4,
    // because the commands mention them in that order.
    int fresh = 0;
    const auto nameOf = [&](const std::wstring& h) {
      auto it = names_.find(h);
      if (it == names_.end()) it = names_.emplace(h, L"n" + std::to_wstring(++fresh)).first;
      return it->second;
    };
    for (const std::wstring& line : sent) {
      std::wistringstream in(line);
      std::wstring token, text;
      // The position decides how a bare token is read. Right after the command it is an entity or
      // a set, unless it has a comma and is a point, as in LINE. Later on, a plain 2 is a count or
      // distance and must not be taken for a handle.
      for (int i = 0; in >> token; ++i) {
        std::wstring part = token;
        // Quoted tokens, such as the command, its options, typed angles and the empty answer, are
        // kept as they are. An expected "90.00000000" is thus compared digit by digit.
        if (token[0] == L'"') {
        } else if (i == 1 && token[0] == L'[') {
          // A set: its entities up to the closing bracket.
          std::wstring all = token;
          while (all.back() != L']' && in >> token) all += L" " + token;
          // The set was split at its spaces, so the tokens up to the closing bracket were joined
          // again first. The brackets are cut off and each handle inside is replaced by its name.
          part = L"[";
          std::wistringstream items(all.substr(1, all.size() - 2));
          for (std::wstring h; items >> h;) part += (part.size() > 1 ? L" " : L"") + nameOf(h);
          part += L"]";
        } else if (i == 1 && token.find(L',') == std::wstring::npos) {
          part = nameOf(token);
        } else {
          // A point is split at the commas and each coordinate is rounded alone. A single number
          // passes through the same loop as one part.
          part.clear();
          std::wistringstream xyz(token);
          for (std::wstring v; std::getline(xyz, v, L',');)
            part += (part.empty() ? L"" : L",") + rounded(v);
        }
        text += (text.empty() ? L"" : L" ") + part;
      }
      out.push_back(text);
    }
    return out;
  }

  AcDbObjectId member_, polyline_, plain_, arc_, text_, insert_;
  std::map<std::wstring, std::wstring> names_;
};

TEST_F(KvBarSentTest, EachCommandSendsThePlainPassThenEveryBarWithItsFamily) {
  struct Case {
    const char* what;
    std::vector<std::vector<std::wstring>> before;  // run first, not recorded
    std::vector<std::wstring> input, sent;
  };
  const std::wstring up = L" \"\" 0,0 0,1000";
  // A bar is arrayed in steps of two items, one original and one copy. This lets each copy get its
  // own closing lines before the next step starts from it.
  const std::wstring row = L" \"\" \"R\" 2 1 1000", column = L" \"\" \"R\" 1 2 2000";
  const std::wstring polar = L" \"\" \"P\" 0,0 2 \"90.00000000\" \"Y\"";
  const std::wstring shifted = L" \"\" \"P\" \"B\" 10,10 0,0 2 \"90.00000000\" \"N\"";
  // The base for the second step: 10,10 turned by 90 degrees about the centre is -10,10. Each step
  // begins where the previous one ended.
  const std::wstring carried = L" \"\" \"P\" \"B\" -10,10 0,0 2 \"90.00000000\" \"N\"";
  // A bar's lines are sent with "N" even when the answer was Y, whereas plain entities get the
  // answer itself.
  const std::wstring mirror = L" \"\" 1500,0 1500,100 \"N\"";
  const std::wstring turn = L" \"\" 0,0 \"90.00000000\"";
  const std::wstring reference = L" \"\" 0,0 \"R\" \"30.00000000\" \"120.00000000\"";
  // A bar at 30 degrees goes back by a reference from 0 to 330, which is 360 - 30, about its start
  // at 0,50.
  const std::wstring back = L" \"\" 0,50 \"R\" \"0.00000000\" \"330.00000000\"";
  // Closing lines never appear in the copy, array, mirror or rotate rows. They are drawn again
  // after the outlines, from the new end points, which is why the outlines come before them. In
  // the explode case the circle, line, arc and text send nothing, since only the block, the
  // polyline and the member are passed on.
  const Case cases[] = {
      {"copy",
       {},
       {L"KVCOPY", L"@o1", L"@circle", L"@m", L"", L"0,0", L"0,1000"},
       lines({each(L"_.COPY", {L"circle", L"bar", L"o0", L"o1", L"o2"}, up),
              closing(L"0,1100 0,1000", L"1000,1100 1000,1000"),
              each(L"_.COPY", {L"f0", L"f1", L"e0", L"e1", L"m"}, up)})},
      {"COPYFORREZUVID copies only the bars",
       {},
       {L"(COPYFORREZUVID (ssadd (handent \"<circle>\") (ssadd (handent \"<bar>\"))) '(0.0 0.0) "
        L"'(0.0 1000.0))"},
       lines({each(L"_.COPY", {L"bar", L"o0", L"o1", L"o2"}, up),
              closing(L"0,1100 0,1000", L"1000,1100 1000,1000"),
              each(L"_.COPY", {L"f0", L"f1", L"e0", L"e1"}, up)})},
      {"explode",
       {},
       {L"KVEXPLODE", L"@o1", L"@circle", L"@line", L"@arc", L"@text", L"@insert", L"@pl", L"@m",
        L""},
       {L"\"_.EXPLODE\" insert", L"\"_.EXPLODE\" pl", L"\"_.EXPLODE\" m"}},
      {"erase",
       {},
       {L"(ERASEBARRA (ssadd (handent \"<m>\") (ssadd (handent \"<circle>\") (ssadd (handent "
        L"\"<o2>\")))))"},
       {L"\"_.ERASE\" circle \"\"", L"\"_.ERASE\" [o0 o1 o2 c0 c1 f0 e0 f1 e1 bar] \"\""}},
      {"rectangular 2 x 2: rows first, then each row's columns",
       {},
       {L"KVARRAY", L"@bar", L"@circle", L"@m", L"", L"R", L"2", L"2", L"1000", L"2000"},
       lines({{L"\"_.ARRAY\" circle \"\" \"R\" 2 2 1000 2000"},
              each(L"_.ARRAY", {L"bar", L"o0", L"o1", L"o2"}, row),
              closing(L"0,1100 0,1000", L"1000,1100 1000,1000"),
              each(L"_.ARRAY", {L"f0", L"f1", L"e0", L"e1"}, row),
              each(L"_.ARRAY", {L"bar", L"o0", L"o1", L"o2"}, column),
              closing(L"2000,100 2000,0", L"3000,100 3000,0"),
              each(L"_.ARRAY", {L"f0", L"f1", L"e0", L"e1"}, column),
              each(L"_.ARRAY", {L"n1", L"n2", L"n3", L"n4"}, column),
              closing(L"2000,1100 2000,1000", L"3000,1100 3000,1000"),
              each(L"_.ARRAY", {L"n5", L"n6", L"n7", L"n8"}, column),
              {L"\"_.ARRAY\" m \"\" \"R\" 2 2 1000 2000"}})},
      {"one row: the column distance alone",
       {},
       {L"KVARRAY", L"@circle", L"", L"R", L"1", L"3", L"2000"},
       {L"\"_.ARRAY\" circle \"\" \"R\" 1 3 2000"}},
      {"one column: the row distance alone",
       {},
       {L"KVARRAY", L"@circle", L"", L"R", L"3", L"1", L"1000"},
       {L"\"_.ARRAY\" circle \"\" \"R\" 3 1 1000"}},
      {"a unit cell: signed rows along y, columns along x",
       {},
       {L"KVARRAY", L"@circle", L"", L"R", L"2", L"2", L"0,0", L"-100,50"},
       {L"\"_.ARRAY\" circle \"\" \"R\" 2 2 50 -100"}},
      {"polar: each copy made from the one before",
       {},
       {L"KVARRAY", L"@bar", L"@circle", L"", L"P", L"0,0", L"3", L"180", L"Y"},
       lines({{L"\"_.ARRAY\" circle \"\" \"P\" 0,0 3 \"180\" \"Y\""},
              each(L"_.ARRAY", {L"bar", L"o0", L"o1", L"o2"}, polar),
              closing(L"-100,0 0,0", L"-100,1000 0,1000"),
              each(L"_.ARRAY", {L"f0", L"f1", L"e0", L"e1"}, polar),
              each(L"_.ARRAY", {L"n1", L"n2", L"n3", L"n4"}, polar),
              closing(L"0,-100 0,0", L"-1000,-100 -1000,0"),
              each(L"_.ARRAY", {L"n5", L"n6", L"n7", L"n8"}, polar)})},
      {"polar from a base point, the base going round",
       {},
       {L"KVARRAY", L"@bar", L"@circle", L"", L"P", L"B", L"10,10", L"0,0", L"3", L"180", L"N"},
       lines({{L"\"_.ARRAY\" circle \"\" \"P\" \"B\" 10,10 0,0 3 \"180\" \"N\""},
              each(L"_.ARRAY", {L"bar", L"o0", L"o1", L"o2"}, shifted),
              closing(L"-20,100 -20,0", L"980,100 980,0"),
              each(L"_.ARRAY", {L"f0", L"f1", L"e0", L"e1"}, shifted),
              each(L"_.ARRAY", {L"n1", L"n2", L"n3", L"n4"}, carried),
              closing(L"-20,80 -20,-20", L"980,80 980,-20"),
              each(L"_.ARRAY", {L"n5", L"n6", L"n7", L"n8"}, carried)})},
      {"mirror deleting the old bar",
       {},
       {L"KVMIRROR", L"@o0", L"@circle", L"@m", L"", L"1500,0", L"1500,100", L"Y"},
       lines({{L"\"_.MIRROR\" circle \"\" 1500,0 1500,100 \"Y\""},
              each(L"_.MIRROR", {L"bar", L"o0", L"o1", L"o2"}, mirror),
              {L"\"_.ERASE\" [c0 c1] \"\""},
              closing(L"3000,100 3000,0", L"2000,100 2000,0"),
              each(L"_.MIRROR", {L"f0", L"f1", L"e0", L"e1"}, mirror),
              {L"\"_.MIRROR\" m \"\" 1500,0 1500,100 \"Y\""}})},
      {"rotate by a typed angle",
       {},
       {L"KVROTATE", L"@o1", L"@circle", L"@m", L"", L"0,0", L"90"},
       lines({{L"\"_.ROTATE\" circle \"\" 0,0 \"90\""},
              each(L"_.ROTATE", {L"bar", L"o0", L"o1", L"o2"}, turn),
              {L"\"_.ERASE\" [c0 c1] \"\""},
              closing(L"-100,0 0,0", L"-100,1000 0,1000"),
              each(L"_.ROTATE", {L"f0", L"f1", L"e0", L"e1", L"m"}, turn)})},
      {"rotate by a point",
       {},
       {L"KVROTATE", L"@circle", L"@m", L"", L"0,0", L"0,100"},
       {L"\"_.ROTATE\" circle \"\" 0,0 0,100", L"\"_.ROTATE\" m \"\" 0,0 0,100"}},
      {"rotate by reference",
       {},
       {L"KVROTATE", L"@bar", L"@circle", L"", L"0,0", L"R", L"30", L"120"},
       lines({{L"\"_.ROTATE\" circle \"\" 0,0 \"R\" \"30\" \"120\""},
              each(L"_.ROTATE", {L"bar", L"o0", L"o1", L"o2"}, reference),
              {L"\"_.ERASE\" [c0 c1] \"\""},
              closing(L"-100,0 0,0", L"-100,1000 0,1000"),
              each(L"_.ROTATE", {L"f0", L"f1", L"e0", L"e1"}, reference)})},
      {"ROTATEFORREZUVID turns a sloped bar back from 0 to a full turn less its angle",
       {{L"KVROTATE", L"@bar", L"", L"0,50", L"30"}},
       {L"(ROTATEFORREZUVID (handent \"<bar>\"))"},
       lines({each(L"_.ROTATE", {L"bar", L"o0", L"o1", L"o2"}, back),
              {L"\"_.ERASE\" [n1 n2] \"\""},
              closing(L"0,100 0,0", L"1000,100 1000,0"),
              each(L"_.ROTATE", {L"f0", L"f1", L"e0", L"e1"}, back)})},
      {"ROTATEFORREZUVID on a horizontal bar", {}, {L"(ROTATEFORREZUVID (handent \"<bar>\"))"}, {}},
      {"break a bar at the feet on each line",
       {},
       {L"KVBREAK", L"@o2", L"F", L"400,70", L"600,-30"},
       lines(
           {{L"\"_.BREAK\" bar 400,50 600,50", L"\"_.BREAK\" o0 400,100 600,100",
             L"\"_.BREAK\" o1 400,0 600,0", L"\"_.BREAK\" o2 400,20 600,20",
             L"\"_.ERASE\" [f0 f1] \"\"", L"\"_.ERASE\" [e0 e1] \"\"", L"\"_.ERASE\" [c0 c1] \"\""},
            closing(L"0,100 0,0", L"400,100 400,0"),
            closing(L"1000,0 1000,100", L"600,0 600,100")})},
      {"break a plain entity",
       {},
       {L"KVBREAK", L"@circle", L"F", L"2050,0", L"1950,0"},
       {L"\"_.BREAK\" circle 2050,0 1950,0"}},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    // These steps only prepare the drawing and run before recording starts, so their commands do
    // not show up in the comparison. Closing lines they redraw are not in the name table and
    // appear as n1 and n2.
    for (const auto& step : c.before) {
      std::vector<std::wstring> in;
      for (const std::wstring& l : step) in.push_back(input(l));
      run(in);
    }
    std::vector<std::wstring> in;
    // Handles differ from one drawing to the next, so the names are turned into handles here,
    // after SetUp, and not in the table.
    for (const std::wstring& l : c.input) in.push_back(input(l));
    kved::recordSentCommands(true);
    run(in);
    const std::vector<std::wstring> sent = kved::sentCommands();
    kved::recordSentCommands(false);
    EXPECT_EQ(named(sent), c.sent) << c.what << "\n" << kvwin::toUtf8(said());
  }
}

// The drawing commands as modules send them through acedCommand (TEXT, CIRCLE, ARC, DONUT,
// LEADER, FILLET, OFFSET, SCALE, PEDIT and INSERT with attributes), each sequence with the
// exact entities it leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "db/AcDbArc.h"
#include "db/AcDbAttribute.h"
#include "db/AcDbAttributeDefinition.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLeader.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "db/Conversions.h"
#include "db/EntityLists.h"
#include "ed/AcApDocument.h"
#include "ed/AcEdCommandStack.h"
#include "ed/CommandLine.h"
#include "ed/HostCommands.h"
#include "ed/Prompts.h"
#include "ed/Selection.h"
#include "ed/SystemVariables.h"
#include "ed/Transcript.h"
#include "giscene/GiScene.h"
#include "win/Codepage.h"
#include "win/Paths.h"
#include "CommandDrawing.h"

namespace {

// One acedCommand argument.
struct A {
  // The type decides which of the other fields send() reads: text for RTSTR, v for points, v[0]
  // for numbers and id for RTENAME. The rest keep their defaults.
  short type = RTSTR;
  std::wstring text;
  double v[3] = {0, 0, 0};
  AcDbObjectId id;
  // Points are always made with z = 0.
  A(short t, double x, double y) : type(t), v{x, y, 0} {}
};
A S(const std::wstring& text) {
  A a(RTSTR, 0, 0);
  a.text = text;
  return a;
}
A P(double x, double y) { return A(RTPOINT, x, y); }
A R(double v) { return A(RTREAL, v, 0); }
// The integer travels in v[0] as a double and is cast back in send(); a double holds every 32-bit
// int exactly.
A I(int v) { return A(RTSHORT, v, 0); }
A E(const AcDbObjectId& id) {
  A a(RTENAME, 0, 0);
  a.id = id;
  return a;
}

// Turns the arguments into one linked list of result buffers, passes it to acedCmd and returns its
// code. An empty list gives a null head.
int send(const std::vector<A>& args) {
  resbuf* head = nullptr;
  // Points at the link to fill next, at first the head itself, so the first buffer needs no
  // special case and the order of the arguments is kept.
  resbuf** tail = &head;
  for (const A& a : args) {
    resbuf* rb = nullptr;
    switch (a.type) {
      case RTSTR:
        rb = acutBuildList(RTSTR, a.text.c_str(), 0);
        break;
      case RTPOINT:
        rb = acutBuildList(RTPOINT, a.v, 0);
        break;
      case RTREAL:
        rb = acutBuildList(RTREAL, a.v[0], 0);
        break;
      case RTSHORT:
        // A variadic call promotes a short to int, so an int is what acutBuildList has to be
        // given. The final 0 ends its list of arguments.
        rb = acutBuildList(RTSHORT, static_cast<int>(a.v[0]), 0);
        break;
      default: {
        ads_name n = {0, 0};
        acdbGetAdsName(n, a.id);
        rb = acutBuildList(RTENAME, n, 0);
        break;
      }
    }
    *tail = rb;
    tail = &rb->rbnext;
  }
  const int rc = acedCmd(head);
  // Releases the whole chain, strings included. The list stays the caller's after the command has
  // run.
  acutRelRb(head);
  return rc;
}

// Gives the id of the newest entity, or a null id while the drawing has none.
AcDbObjectId last() {
  ads_name n;
  AcDbObjectId id;
  if (acdbEntLast(n) == RTNORM) acdbGetObjectId(id, n);
  return id;
}

// Walks the drawing from its first entity to its last. The tests use the size to show that a
// command made exactly what it should and left no helpers behind.
std::vector<AcDbObjectId> liveEntities() {
  std::vector<AcDbObjectId> ids;
  ads_name e = {0, 0}, next;
  bool first = true;
  // A null name asks for the first entity; after that each call is given the name found before it.
  // The name is copied to e because next is overwritten by the call.
  while (acdbEntNext(first ? nullptr : e, next) == RTNORM) {
    first = false;
    e[0] = next[0];
    e[1] = next[1];
    AcDbObjectId id;
    acdbGetObjectId(id, e);
    ids.push_back(id);
  }
  return ids;
}

void expectPointNear(const AcGePoint3d& p, double x, double y, double tol = 1e-9) {
  EXPECT_NEAR(p.x, x, tol);
  EXPECT_NEAR(p.y, y, tol);
}

// Opens an entity of class T for read for one check.
template <class T>
struct Open {
  // Stays null if the object cannot be opened or is not a T. Tests therefore check the Open with
  // ASSERT_TRUE before using the arrow, which does no check of its own.
  T* ent = nullptr;
  explicit Open(const AcDbObjectId& id) {
    AcDbEntity* e = nullptr;
    if (acdbOpenObject(e, id, AcDb::kForRead) == Acad::eOk) {
      ent = T::cast(e);
      // An entity of another class was opened all the same and has to be closed here, since the
      // destructor only closes what ent holds.
      if (!ent) e->close();
    }
  }
  // Closes the entity at the end of the scope. Tests that send another command afterwards put the
  // Open in a block of its own, because an entity still open for read cannot be opened for write
  // by that command.
  ~Open() {
    if (ent) ent->close();
  }
  T* operator->() const { return ent; }
  explicit operator bool() const { return ent != nullptr; }
};

// The radii of the arc segments of a polyline.
std::vector<double> arcRadii(const AcDbPolyline* pline) {
  std::vector<double> radii;
  // A closed polyline has one segment more than an open one, the one from its last vertex back to
  // the first.
  const unsigned int segments = pline->isClosed() ? pline->numVerts() : pline->numVerts() - 1;
  for (unsigned int i = 0; i < segments; ++i) {
    if (pline->segType(i) != AcDbPolyline::kArc) continue;
    AcGeCircArc3d arc;
    pline->getArcSegAt(i, arc);
    radii.push_back(arc.radius());
  }
  return radii;
}

class HostDraftingTest : public CommandDrawingTest {
 protected:
  // Searches everything written since the transcript was last cleared, so a negated check covers
  // all the commands sent since then, not just the latest.
  bool said(const std::wstring& text) {
    return kved::transcript().find(text) != std::wstring::npos;
  }
  // A block of three attribute definitions (tags T1..T3, defaults d1..d3, asked in order).
  void titleBlock() {
    AcDbBlockTable* blocks = nullptr;
    ASSERT_EQ(db->getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbBlockTableRecord();
    record->setName(L"TITULO");
    AcDbObjectId id;
    // The record joins the table before entities are appended to it. From then on the database
    // owns it, and the same holds for each appended entity: they are closed and never deleted.
    ASSERT_EQ(blocks->add(id, record), Acad::eOk);
    blocks->close();
    auto* frame = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0));
    record->appendAcDbEntity(frame);
    frame->close();
    // The order of appending is the order in which INSERT asks. The definitions sit at y = 10, 20
    // and 30.
    for (int i = 1; i <= 3; ++i) {
      const std::wstring n = std::to_wstring(i);
      auto* def = new AcDbAttributeDefinition(AcGePoint3d(0, 10.0 * i, 0), (L"d" + n).c_str(),
                                              (L"T" + n).c_str(), (L"Value " + n).c_str());
      def->setHeight(2.5);
      record->appendAcDbEntity(def);
      def->close();
    }
    record->close();
  }
  // The lacing zigzag: a polyline of 12 Vs of module 465 and depth 300 from (200, -5.675).
  AcDbObjectId zigzag() {
    // The points are 1 start, 11 pairs of a low and a high point and 2 to finish, so 25 vertices,
    // 24 segments and 23 inner corners. For k = 0 the pair is (432.5, -300) and (665, 0); the end
    // lies at x = 200 + 12 * 465 = 5780.
    std::vector<A> args{S(L"_.PLINE"), P(200, -5.675)};
    for (int k = 0; k < 11; ++k) {
      args.push_back(P(200 + k * 465 + 232.5, -300));
      args.push_back(P(200 + (k + 1) * 465, 0));
    }
    args.push_back(P(200 + 11 * 465 + 232.5, -300));
    args.push_back(P(200 + 12 * 465, -5.675));
    // An empty string is Enter, which ends PLINE and leaves it open.
    args.push_back(S(L""));
    EXPECT_EQ(send(args), RTNORM);
    return last();
  }
};

}  // namespace

// The sequences modules send, each with the entity it leaves last.
TEST_F(HostDraftingTest, SentSequencesMakeTheirEntities) {
  // Each check gets the id of the only entity in a fresh drawing and opens it as the class it
  // expects, so a wrong kind of entity fails at its first ASSERT.
  struct Case {
    const char* what;
    std::vector<A> args;
    std::function<void(const AcDbObjectId&)> check;
  } cases[] = {
      {"text in the middle",
       {S(L"_.TEXT"), S(L"M"), P(102.03, 0), R(2.03), R(0), S(L"a")},
       [](const AcDbObjectId& id) {
         Open<AcDbText> t(id);
         ASSERT_TRUE(t);
         EXPECT_EQ(t->horizontalMode(), AcDb::kTextMid);
         // A justified text is placed by its alignment point; one with default alignment, as in
         // the next case, by its position.
         expectPointNear(t->alignmentPoint(), 102.03, 0);
         EXPECT_DOUBLE_EQ(t->height(), 2.03);
         EXPECT_STREQ(t->textStringConst(), L"a");
       }},
      {"text with blanks, a semicolon and a line feed, height as text",
       {S(L"_.TEXT"), P(0, -4000), S(L"444"), S(L"0"), S(L"FACHADA DE OITAO; lado\nB")},
       [](const AcDbObjectId& id) {
         Open<AcDbText> t(id);
         ASSERT_TRUE(t);
         EXPECT_TRUE(t->isDefaultAlignment());
         expectPointNear(t->position(), 0, -4000);
         EXPECT_DOUBLE_EQ(t->height(), 444);
         // The line feed is part of the one string argument and stays in the text; it does not end
         // the answer or start a second text.
         EXPECT_STREQ(t->textStringConst(), L"FACHADA DE OITAO; lado\nB");
       }},
      {"text through Justify Middle, the rotation as text",
       {S(L"_.TEXT"), S(L"Justify"), S(L"M"), P(600, -35.5), R(20.3), S(L"0.0"),
        S(L"(2x) 12  L 50x5 L = 1200")},
       [](const AcDbObjectId& id) {
         Open<AcDbText> t(id);
         ASSERT_TRUE(t);
         EXPECT_EQ(t->horizontalMode(), AcDb::kTextMid);
         // Middle is a horizontal mode by itself and leaves the vertical mode at the baseline.
         EXPECT_EQ(t->verticalMode(), AcDb::kTextBase);
         expectPointNear(t->alignmentPoint(), 600, -35.5);
         EXPECT_DOUBLE_EQ(t->height(), 20.3);
         EXPECT_DOUBLE_EQ(t->rotation(), 0);
         EXPECT_STREQ(t->textStringConst(), L"(2x) 12  L 50x5 L = 1200");
       }},
      {"text by its start point, turned",
       {S(L"_.TEXT"), P(10, 5), R(35.5), R(90), S(L"PT")},
       [](const AcDbObjectId& id) {
         Open<AcDbText> t(id);
         ASSERT_TRUE(t);
         EXPECT_TRUE(t->isDefaultAlignment());
         expectPointNear(t->position(), 10, 5);
         EXPECT_DOUBLE_EQ(t->height(), 35.5);
         EXPECT_NEAR(t->rotation(), M_PI / 2, 1e-12);
       }},
      {"arc through three points",
       {S(L"_.ARC"), P(0, 6000), P(6000, 7000), P(12000, 6000)},
       [](const AcDbObjectId& id) {
         Open<AcDbArc> a(id);
         ASSERT_TRUE(a);
         // The chord is 12000 long and the arc rises 1000 above it, so the radius is (6000² +
         // 1000²) / (2 * 1000) = 18500 and the centre lies at y = 7000 - 18500 = -11500.
         expectPointNear(a->center(), 6000, -11500, 1e-6);
         EXPECT_NEAR(a->radius(), 18500, 1e-6);
         AcGePoint3d s, e;
         a->getStartPoint(s);
         a->getEndPoint(e);
         expectPointNear(s, 12000, 6000, 1e-6);  // drawn clockwise: kept counter-clockwise
         expectPointNear(e, 0, 6000, 1e-6);
       }},
      {"arc by centre, start and the end's direction",
       {S(L"_.ARC"), S(L"C"), P(10, 0), S(L"@7.00<90"), S(L"@7.00<-90")},
       [](const AcDbObjectId& id) {
         Open<AcDbArc> a(id);
         ASSERT_TRUE(a);
         // Both polar answers are directions seen from the centre: the start is (10, 7) and the
         // end direction -90 is stored as 270 degrees. Drawn counter-clockwise, that is the left
         // half of the circle.
         expectPointNear(a->center(), 10, 0);
         EXPECT_NEAR(a->radius(), 7, 1e-12);
         EXPECT_NEAR(a->startAngle(), M_PI / 2, 1e-12);
         EXPECT_NEAR(a->endAngle(), 3 * M_PI / 2, 1e-12);
       }},
      {"circle",
       {S(L"_.CIRCLE"), P(0, 9730), S(L"230")},
       [](const AcDbObjectId& id) {
         Open<AcDbCircle> c(id);
         ASSERT_TRUE(c);
         expectPointNear(c->center(), 0, 9730);
         EXPECT_DOUBLE_EQ(c->radius(), 230);
       }},
      {"circle by diameter",
       {S(L"_.CIRCLE"), P(1, 1), S(L"_D"), R(5)},
       [](const AcDbObjectId& id) {
         Open<AcDbCircle> c(id);
         ASSERT_TRUE(c);
         EXPECT_DOUBLE_EQ(c->radius(), 2.5);
       }},
      {"donut",
       {S(L"_.DONUT"), R(0.0), S(L"14"), P(0, 0), S(L"")},
       [](const AcDbObjectId& id) {
         Open<AcDbPolyline> p(id);
         ASSERT_TRUE(p);
         ASSERT_EQ(p->numVerts(), 2u);
         EXPECT_TRUE(p->isClosed());
         // A donut is two half circles, hence the bulge of 1 = tan(180° / 4) at both vertices.
         // They run midway between the two diameters, at radius (0 + 14) / 4 = 3.5, and the width
         // fills the ring: (14 - 0) / 2 = 7.
         for (unsigned int i = 0; i < 2; ++i) {
           AcGePoint3d v;
           double bulge = 0;
           p->getPointAt(i, v);
           p->getBulgeAt(i, bulge);
           expectPointNear(v, i == 0 ? -3.5 : 3.5, 0);
           EXPECT_DOUBLE_EQ(bulge, 1.0);
         }
         double width = 0;
         ASSERT_EQ(p->getConstantWidth(width), Acad::eOk);
         EXPECT_DOUBLE_EQ(width, 7);
         // Drawn as a filled disc of the outside diameter: two filled half bands.
         kvgi::Record record;
         kvgi::recordEntity(p.ent, record);
         ASSERT_EQ(record.primitives.size(), 2u);
         // The donut is centred on the origin, so the farthest point of the bands is its outer
         // radius: 3.5 to the middle line plus half the width of 7.
         double outer = 0;
         for (const kvgi::Primitive& band : record.primitives) {
           EXPECT_EQ(band.kind, kvgi::PrimitiveKind::kPolygon);
           EXPECT_EQ(band.traits.fillType, kAcGiFillAlways);
           for (const AcGePoint3d& q : band.points)
             outer = std::max(outer, q.distanceTo(AcGePoint3d::kOrigin));
         }
         EXPECT_NEAR(outer, 7, 1e-9);
       }},
      {"donut of short diameters",
       {S(L"DONUT"), I(0), I(18), P(30, -13), S(L"")},
       [](const AcDbObjectId& id) {
         Open<AcDbPolyline> p(id);
         ASSERT_TRUE(p);
         AcGePoint3d a, b;
         p->getPointAt(0, a);
         p->getPointAt(1, b);
         // The two vertices lie opposite each other, so the point halfway between them is the
         // centre that was given. The width follows as 18 / 2 = 9.
         expectPointNear(a + (b - a) / 2, 30, -13);
         double width = 0;
         ASSERT_EQ(p->getConstantWidth(width), Acad::eOk);
         EXPECT_DOUBLE_EQ(width, 9);
       }},
      {"leader without annotation",
       {S(L"_.LEADER"), P(0, 0), P(30, 20), S(L""), S(L""), S(L"None")},
       [](const AcDbObjectId& id) {
         Open<AcDbLeader> l(id);
         ASSERT_TRUE(l);
         EXPECT_EQ(l->numVertices(), 2);
         expectPointNear(l->lastVertex(), 30, 20);
         // Of the two empty answers the first ends the points and the second asks for the
         // annotation options, where None leaves the leader without any.
         EXPECT_TRUE(l->annotationObjId().isNull());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Runs the fixture's own teardown and setup between the cases, so each starts in a new drawing
    // and the count of one entity below holds.
    TearDown();
    SetUp();
    EXPECT_EQ(send(c.args), RTNORM);
    EXPECT_FALSE(kved::hostCommandWaiting());
    ASSERT_EQ(liveEntities().size(), 1u);
    // An ASSERT inside a check leaves only that function, so the cases after it still run.
    c.check(last());
  }
}

TEST_F(HostDraftingTest, TextTakesTheCurrentStyleLayerColourAndTextsize) {
  // Both the table and the record are closed before the first command is sent; CLAYER has to be
  // able to open them.
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  auto* layer = new AcDbLayerTableRecord();
  layer->setName(L"REGUA80");
  AcDbObjectId layerId;
  ASSERT_EQ(layers->add(layerId, layer), Acad::eOk);
  layer->close();
  layers->close();
  // The name of a system variable sent as a command sets that variable to the next argument.
  ASSERT_EQ(send({S(L"_.CLAYER"), S(L"REGUA80")}), RTNORM);
  ASSERT_EQ(send({S(L"_.CECOLOR"), S(L"3")}), RTNORM);
  ASSERT_EQ(send({S(L"_.TEXTSIZE"), R(3.5)}), RTNORM);
  // Enter at the height takes TEXTSIZE; a height given becomes TEXTSIZE.
  ASSERT_EQ(send({S(L"TEXT"), P(5, 5), S(L""), S(L""), S(L"first")}), RTNORM);
  {
    Open<AcDbText> t(last());
    ASSERT_TRUE(t);
    EXPECT_DOUBLE_EQ(t->height(), 3.5);
    EXPECT_EQ(t->layerId(), layerId);
    EXPECT_EQ(t->colorIndex(), 3);
    EXPECT_EQ(t->textStyle(), db->textstyle());
  }
  // With a justification the order of answers is keyword, option, point, height, rotation, text.
  // The 7 here is a given height, which the next line finds in TEXTSIZE.
  ASSERT_EQ(send({S(L"TEXT"), S(L"_J"), S(L"_BR"), P(5, 5), R(7), R(90), S(L"second")}), RTNORM);
  EXPECT_DOUBLE_EQ(kved::realVariable(L"TEXTSIZE"), 7);
  Open<AcDbText> t(last());
  ASSERT_TRUE(t);
  EXPECT_EQ(t->horizontalMode(), AcDb::kTextRight);
  EXPECT_EQ(t->verticalMode(), AcDb::kTextBottom);
  EXPECT_NEAR(t->rotation(), M_PI / 2, 1e-12);
}

// A style of fixed height gives the text its height: the height is not asked, so the next
// answer is the rotation, in both forms.
TEST_F(HostDraftingTest, TextInAStyleOfFixedHeightIsNotAskedItsHeight) {
  AcDbTextStyleTable* styles = nullptr;
  ASSERT_EQ(db->getTextStyleTable(styles, AcDb::kForWrite), Acad::eOk);
  auto* style = new AcDbTextStyleTableRecord();
  style->setName(L"KVFIXA");
  // A text size other than zero is what makes the height of a style fixed.
  style->setTextSize(3.55);
  AcDbObjectId styleId;
  ASSERT_EQ(styles->add(styleId, style), Acad::eOk);
  style->close();
  styles->close();
  ASSERT_EQ(send({S(L"_TEXTSTYLE"), S(L"KVFIXA")}), RTNORM);
  // Read after the style is current and compared at the end: as no height is asked, TEXTSIZE must
  // keep this value and not turn into 3.55.
  const double size = kved::realVariable(L"TEXTSIZE");

  // After the point come only the rotation and the text. If the height were still asked, "0.0"
  // would be taken for it and "label" for the rotation.
  ASSERT_EQ(send({S(L"_.TEXT"), S(L"Justify"), S(L"M"), P(0, 0), S(L"0.0"), S(L"label")}), RTNORM);
  EXPECT_FALSE(kved::hostCommandWaiting());
  {
    Open<AcDbText> t(last());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->horizontalMode(), AcDb::kTextMid);
    EXPECT_DOUBLE_EQ(t->height(), 3.55);
    EXPECT_DOUBLE_EQ(t->rotation(), 0);
    EXPECT_STREQ(t->textStringConst(), L"label");
    EXPECT_EQ(t->textStyle(), styleId);
  }
  // The same with a start point and a real number: 90 has to become the rotation, not a height of
  // 90.
  ASSERT_EQ(send({S(L"_.TEXT"), P(0, 10), R(90), S(L"PT")}), RTNORM);
  EXPECT_FALSE(kved::hostCommandWaiting());
  Open<AcDbText> t(last());
  ASSERT_TRUE(t);
  EXPECT_DOUBLE_EQ(t->height(), 3.55);
  EXPECT_NEAR(t->rotation(), M_PI / 2, 1e-12);
  EXPECT_STREQ(t->textStringConst(), L"PT");
  // No clearing happens in between, so this covers both TEXT commands.
  EXPECT_FALSE(said(L"Specify height"));
  EXPECT_DOUBLE_EQ(kved::realVariable(L"TEXTSIZE"), size);
}

// The slot of the hole patterns: half circle, line, tangent half circle and the closing
// line, each joined to the polyline the first arc became.
TEST_F(HostDraftingTest, SlotFromArcsAndLinesIsOneClosedPolyline) {
  const double ox = 100, oy = 50;  // O, the slot's centre; L 20, D 14, horizontal
  // The straight part of the slot is 20 - 14 = 6 long, so the end circles are centred 3 to either
  // side of O. This is the left one, from (97, 57) round to (97, 43).
  ASSERT_EQ(send({S(L"_.ARC"), S(L"C"), P(ox - 3, oy), S(L"@7.00<90"), S(L"@7.00<-90")}), RTNORM);
  // Y accepts the offer to turn the arc into a polyline, and Enter leaves PEDIT. The id is read
  // only afterwards, as it is the polyline's that every join needs.
  ASSERT_EQ(send({S(L"_.PEDIT"), E(last()), S(L"Y"), S(L"")}), RTNORM);
  const AcDbObjectId pline = last();
  const auto join = [&] {
    // LAST picks the newest entity, so a join must follow directly after the piece it adds. The
    // first Enter closes the selection, the second ends PEDIT.
    ASSERT_EQ(send({S(L"_.PEDIT"), E(pline), S(L"JOIN"), S(L"LAST"), S(L""), S(L"")}), RTNORM);
  };
  // Enter for the first point starts at the end of the arc before it, (97, 43), and the line runs
  // 6 to the right, to (103, 43).
  ASSERT_EQ(send({S(L"_.LINE"), S(L""), S(L"@6.00<0"), S(L"")}), RTNORM);
  join();
  // Enter makes the arc start at the end of the line and tangent to it; the end 14 above, at (103,
  // 57), leaves just the right half circle.
  ASSERT_EQ(send({S(L"_.ARC"), S(L""), S(L"@14<90")}), RTNORM);
  join();
  // Goes back from (103, 57) to the first arc's start, (97, 57). Joining this piece brings both
  // ends together, which closes the polyline.
  ASSERT_EQ(send({S(L"_.LINE"), S(L""), P(ox - 3, oy + 7), S(L"")}), RTNORM);
  join();
  EXPECT_FALSE(kved::hostCommandWaiting());
  const std::vector<AcDbObjectId> ids = liveEntities();
  // Joined pieces are taken into the polyline and no longer exist by themselves, while the
  // polyline keeps its id through all three joins.
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(ids[0], pline);
  Open<AcDbPolyline> p(pline);
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->isClosed());
  // Four segments in a closed outline share four vertices; a fifth would mean that the meeting
  // ends had been kept as two points.
  ASSERT_EQ(p->numVerts(), 4u);
  EXPECT_NEAR(p->length(), 2 * 6 + 2 * M_PI * 7, 1e-9);
  AcDbExtents box;
  ASSERT_EQ(p->getGeomExtents(box), Acad::eOk);
  expectPointNear(box.minPoint(), ox - 10, oy - 7, 1e-9);
  expectPointNear(box.maxPoint(), ox + 10, oy + 7, 1e-9);
  EXPECT_EQ(arcRadii(p.ent), (std::vector<double>{7, 7}));
}

TEST_F(HostDraftingTest, FilletRoundsEveryInnerVertexAndOffsetCopiesBothSides) {
  const double r = 7.9375;
  const AcDbObjectId axis = zigzag();
  // Only stores the radius. The next FILLET reads it from FILLETRAD, so the order of the two
  // commands matters.
  ASSERT_EQ(send({S(L"FILLET"), S(L"RA"), R(r)}), RTNORM);
  EXPECT_FALSE(kved::hostCommandWaiting());  // the radius ends the command
  EXPECT_DOUBLE_EQ(kved::realVariable(L"FILLETRAD"), r);
  ASSERT_EQ(send({S(L"FILLET"), S(L"POL"), E(axis)}), RTNORM);
  // One fillet for each inner vertex, 25 - 2 = 23. The two free ends have no corner.
  EXPECT_TRUE(said(L"23 lines were filleted"));
  EXPECT_FALSE(said(L"too short"));
  {
    Open<AcDbPolyline> p(axis);
    ASSERT_TRUE(p);
    // Each rounded corner loses its vertex and gains the two ends of its arc, a net gain of one:
    // 25 + 23 = 48.
    EXPECT_EQ(p->numVerts(), 25u + 23u);
    const std::vector<double> radii = arcRadii(p.ent);
    ASSERT_EQ(radii.size(), 23u);
    for (double radius : radii) EXPECT_NEAR(radius, r, 1e-9);
    AcGePoint3d end;
    p->getEndPoint(end);
    expectPointNear(end, 200 + 12 * 465, -5.675);  // the ends stay
  }
  const AcGePoint3d end(200 + 12 * 465, -5.675, 0);
  // The point only says on which side the copy goes. 100 to the right of the end picks one side
  // and, below, 100 to the left the other.
  ASSERT_EQ(send({S(L"OFFSET"), R(r / 2), E(axis), P(end.x + 100, end.y), S(L"")}), RTNORM);
  const AcDbObjectId right = last();
  // Enter at the distance takes the one from the command before, kept in OFFSETDIST, so both
  // copies use r / 2.
  ASSERT_EQ(send({S(L"OFFSET"), S(L""), E(axis), P(end.x - 100, end.y), S(L"")}), RTNORM);
  const AcDbObjectId left = last();
  EXPECT_DOUBLE_EQ(kved::realVariable(L"OFFSETDIST"), r / 2);
  ASSERT_EQ(liveEntities().size(), 3u);
  Open<AcDbPolyline> a(right), b(left), c(axis);
  ASSERT_TRUE(a && b);
  // Both copies follow the axis at half the bar's diameter, so they lie a diameter apart.
  for (double along : {0.0, 1000.0, 2500.5, 6000.0}) {
    AcGePoint3d onAxis, onA, onB;
    double length = 0;
    // The parameter of the last vertex gives the full length of the axis; sample distances are
    // limited to it so that none falls past the end.
    c->getDistAtParam(c->numVerts() - 1, length);
    c->getPointAtDist(std::min(along, length), onAxis);
    a->getClosestPointTo(onAxis, onA);
    b->getClosestPointTo(onAxis, onB);
    EXPECT_NEAR(onA.distanceTo(onAxis), r / 2, 1e-6);
    EXPECT_NEAR(onB.distanceTo(onAxis), r / 2, 1e-6);
    EXPECT_NEAR(onA.distanceTo(onB), r, 1e-6);
  }
  std::vector<double> radii = arcRadii(a.ent);
  for (double radius : arcRadii(b.ent)) radii.push_back(radius);
  ASSERT_EQ(radii.size(), 46u);
  int inner = 0;
  // On the inside of a bend the radius shrinks to r - r / 2 = r / 2, on the outside it grows to r
  // + r / 2. Both copies together have 2 * 23 = 46 arcs, and only the inner ones are counted here.
  for (double radius : radii) inner += std::fabs(radius - r / 2) < 1e-9;
  EXPECT_EQ(inner, 23);  // each corner's arc is the inner one on one side, the outer on the other
  EXPECT_EQ(a->layerId(), c->layerId());
}

TEST_F(HostDraftingTest, FilletTellsCornersTooShortForTheRadius) {
  // Two right-angled corners with a segment of length 1 between them. At a right angle a fillet
  // uses up its own radius on both sides, so a radius of 2 cannot fit.
  ASSERT_EQ(send({S(L"_.PLINE"), P(0, 0), P(10, 0), P(10, 1), P(20, 1), S(L"")}), RTNORM);
  const AcDbObjectId id = last();
  ASSERT_EQ(send({S(L"FILLET"), S(L"_R"), R(2)}), RTNORM);
  ASSERT_EQ(send({S(L"FILLET"), S(L"_P"), E(id)}), RTNORM);
  // The first corner takes 2 of the 1-long segment; the second then finds it too short.
  EXPECT_TRUE(said(L"0 lines were filleted"));
  EXPECT_TRUE(said(L"2 were too short"));
  Open<AcDbPolyline> p(id);
  // A corner that does not fit is left sharp and gains no vertices, so the polyline comes out as
  // it was drawn.
  EXPECT_EQ(p->numVerts(), 4u);
}

TEST_F(HostDraftingTest, OffsetOfLinesArcsAndCirclesGoesToTheSidePoint) {
  // make draws the source in a fresh drawing, side is the point that picks the direction, and
  // check gets the copy. The offset distance is 2 in every case.
  struct Case {
    const char* what;
    std::function<AcDbObjectId()> make;
    double side[2];
    std::function<void(const AcDbObjectId&)> check;
  } cases[] = {
      {"line, left side",
       [] {
         EXPECT_EQ(send({S(L"LINE"), P(0, 0), P(10, 0), S(L"")}), RTNORM);
         return last();
       },
       {5, 3},
       [](const AcDbObjectId& id) {
         Open<AcDbLine> l(id);
         ASSERT_TRUE(l);
         // The side point lies 3 above the line but the copy only 2: the point chooses the side,
         // never the distance.
         expectPointNear(l->startPoint(), 0, 2);
         expectPointNear(l->endPoint(), 10, 2);
       }},
      {"circle, inside",
       [] {
         EXPECT_EQ(send({S(L"CIRCLE"), P(0, 0), R(5)}), RTNORM);
         return last();
       },
       {1, 0},
       [](const AcDbObjectId& id) {
         Open<AcDbCircle> c(id);
         ASSERT_TRUE(c);
         // A point nearer the centre than the curve shrinks it, 5 - 2 = 3; in the next case a
         // point beyond the arc widens it, 5 + 2 = 7.
         EXPECT_DOUBLE_EQ(c->radius(), 3);
       }},
      {"arc, outside",
       [] {
         EXPECT_EQ(send({S(L"ARC"), P(5, 0), P(0, 5), P(-5, 0)}), RTNORM);
         return last();
       },
       {0, 9},
       [](const AcDbObjectId& id) {
         Open<AcDbArc> a(id);
         ASSERT_TRUE(a);
         EXPECT_DOUBLE_EQ(a->radius(), 7);
       }},
      {"closed square polyline, outside: sharp corners",
       [] {
         EXPECT_EQ(send({S(L"PLINE"), P(0, 0), P(10, 0), P(10, 10), P(0, 10), S(L"C")}), RTNORM);
         return last();
       },
       {20, 5},
       [](const AcDbObjectId& id) {
         Open<AcDbPolyline> p(id);
         ASSERT_TRUE(p);
         ASSERT_EQ(p->numVerts(), 4u);
         EXPECT_TRUE(p->isClosed());
         AcGePoint3d v;
         p->getPointAt(0, v);
         // Both sides of a corner move out by 2 and are extended until they meet, so (0, 0) goes
         // to (-2, -2) and (10, 10) to (12, 12), with no arc or extra vertex between.
         expectPointNear(v, -2, -2);
         p->getPointAt(2, v);
         expectPointNear(v, 12, 12);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    const AcDbObjectId source = c.make();
    ASSERT_EQ(send({S(L"_.OFFSET"), R(2), E(source), P(c.side[0], c.side[1]), S(L"")}), RTNORM);
    EXPECT_FALSE(kved::hostCommandWaiting());
    // If nothing had been made, the newest entity would still be the source and the check would
    // measure that.
    ASSERT_NE(last(), source);
    c.check(last());
  }
  // A circle cannot shrink below nothing: told, nothing made.
  TearDown();
  SetUp();
  ASSERT_EQ(send({S(L"CIRCLE"), P(0, 0), R(1)}), RTNORM);
  const AcDbObjectId circle = last();
  // The radius would be 1 - 2 = -1. The command reports this in the transcript but still ends
  // normally, so the return code alone does not tell that nothing was made.
  EXPECT_EQ(send({S(L"_.OFFSET"), R(2), E(circle), P(0.1, 0), S(L"")}), RTNORM);
  EXPECT_TRUE(said(L"Cannot offset that object."));
  EXPECT_EQ(liveEntities().size(), 1u);
}

TEST_F(HostDraftingTest, ScaleRefusesAFactorOfZeroOrLess) {
  ASSERT_EQ(send({S(L"LINE"), P(1, 0), P(3, 0), S(L"")}), RTNORM);
  const AcDbObjectId id = last();
  for (double factor : {0.0, -1.0}) {
    SCOPED_TRACE(factor);
    // The bad factor both fails the call and ends the command; left waiting, it would take the
    // next command's arguments as its answers.
    EXPECT_EQ(send({S(L"_.SCALE"), E(id), S(L""), P(0, 0), R(factor)}), RTERROR);
    EXPECT_FALSE(kved::hostCommandWaiting());
    // Lives for one pass of the loop, so the line is closed again before the next SCALE has to
    // change it.
    Open<AcDbLine> l(id);
    expectPointNear(l->startPoint(), 1, 0);
    expectPointNear(l->endPoint(), 3, 0);
  }
  // Distances from the base point (1, 1) double: (1, 0) lies 1 below it and goes to (1, -1); (3,
  // 0) lies 2 right and 1 below and goes to (5, -1).
  EXPECT_EQ(send({S(L"_.SCALE"), E(id), S(L""), P(1, 1), S(L"2")}), RTNORM);
  Open<AcDbLine> l(id);
  expectPointNear(l->startPoint(), 1, -1);
  expectPointNear(l->endPoint(), 5, -1);
}

TEST_F(HostDraftingTest, InsertAsksTheAttributesInOrderAndAttachesThem) {
  // An empty answer stands for Enter and keeps the definition's default, so {"T", "", "20"} gives
  // T, d2, 20. With ATTREQ 0 no answers may be sent at all.
  struct Case {
    const char* what;
    int attreq;
    std::vector<std::wstring> answers;
    std::vector<std::wstring> values;
  } cases[] = {
      {"asked on the command line", 1, {L"T", L"", L"20"}, {L"T", L"d2", L"20"}},
      {"a text with blanks and a semicolon is one answer",
       1,
       {L"TERCA TT-1; (4x)", L"b c", L""},
       {L"TERCA TT-1; (4x)", L"b c", L"d3"}},
      {"defaults while ATTREQ is 0", 0, {}, {L"d1", L"d2", L"d3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    // The block went away with the previous case's drawing and has to be defined again.
    titleBlock();
    kved::setHostVariable(L"ATTREQ", c.attreq);
    // The fixed part is name, point, X scale 20, Enter for a Y scale equal to X, and rotation 0.
    // The answers to the attributes must come after all of these.
    std::vector<A> args{S(L"_.INSERT"), S(L"TITULO"), P(0, 852), S(L"20"), S(L""), S(L"0")};
    for (const std::wstring& a : c.answers) args.push_back(S(a));
    EXPECT_EQ(send(args), RTNORM);
    EXPECT_FALSE(kved::hostCommandWaiting());
    Open<AcDbBlockReference> ref(last());
    ASSERT_TRUE(ref);
    std::vector<std::wstring> values;
    // The iterator is allocated for the caller, who deletes it. Each attribute is an object of its
    // own and is opened by id.
    AcDbObjectIterator* it = ref->attributeIterator();
    for (; !it->done(); it->step()) {
      Open<AcDbAttribute> att(it->objectId());
      ASSERT_TRUE(att);
      values.push_back(att->textStringConst());
      EXPECT_EQ(att->ownerId(), ref->objectId());
      // The height is scaled with the block: 2.5 * 20 = 50.
      EXPECT_DOUBLE_EQ(att->height(), 2.5 * 20);
    }
    delete it;
    EXPECT_EQ(values, c.values);
  }
}

// A block drawing named by a Windows path without its suffix, as modules insert their
// indicators: its two attributes are asked in order at the first insertion, which defines the
// block, and at the next one, which takes the same answers; ATTREQ 0 gives the defaults.
TEST_F(HostDraftingTest, InsertOfADrawingFileAnswersItsAttributesInOrderEachTime) {
  const std::filesystem::path folder = std::filesystem::path(kvwin::stateDir()) / "Basecol";
  std::filesystem::create_directories(folder);
  {
    // The drawing is built in a database of its own, which is gone again before INSERT runs, so
    // the block can only come from the file.
    AcDbDatabase source(true, true);
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, source.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* ring = new AcDbCircle(AcGePoint3d(0, 3.5, 0), AcGeVector3d::kZAxis, 3.5);
    ASSERT_EQ(ms->appendAcDbEntity(ring), Acad::eOk);
    ring->close();
    auto* diameter =
        new AcDbAttributeDefinition(AcGePoint3d(0, 3.5, 0), L"", L"DIAMETRO", L"Diametro do furo");
    diameter->setHeight(2.5);
    diameter->setHorizontalMode(AcDb::kTextCenter);
    diameter->setVerticalMode(AcDb::kTextVertMid);
    // A text that is not left-aligned on its baseline is placed by this point, so it is set as
    // well as the position.
    diameter->setAlignmentPoint(AcGePoint3d(0, 3.5, 0));
    ASSERT_EQ(ms->appendAcDbEntity(diameter), Acad::eOk);
    diameter->close();
    auto* note = new AcDbAttributeDefinition(AcGePoint3d(5, 0, 0), L"-", L"OBS", L"Observacao");
    note->setHeight(2.5);
    ASSERT_EQ(ms->appendAcDbEntity(note), Acad::eOk);
    note->close();
    // Model space was opened for write and is closed before the drawing is saved.
    ms->close();
    ASSERT_EQ(source.saveAs((folder / "ind_f2.dwg").wstring().c_str()), Acad::eOk);
  }
  // Written with backslashes and without ".dwg": the command itself has to turn this into the file
  // saved above.
  const std::wstring path = kvwin::fromUtf8(kvwin::stateDir()) + L"\\Basecol\\ind_f2";
  // Reads the attribute texts of an insertion in their stored order; anything that is not a block
  // reference gives an empty list.
  auto values = [](const AcDbObjectId& id) {
    std::vector<std::wstring> got;
    Open<AcDbBlockReference> ref(id);
    if (!ref) return got;
    AcDbObjectIterator* it = ref->attributeIterator();
    for (; !it->done(); it->step()) {
      Open<AcDbAttribute> att(it->objectId());
      if (att) got.push_back(att->textStringConst());
    }
    delete it;
    return got;
  };

  // After the path come the point, scale 10, Enter for Y and rotation 0; then "18" answers
  // DIAMETRO and Enter takes the default "-" of OBS.
  ASSERT_EQ(send({S(L"_.INSERT"), S(path), P(100, 200), R(10), S(L""), R(0), S(L"18"), S(L"")}),
            RTNORM);
  EXPECT_FALSE(kved::hostCommandWaiting());
  EXPECT_EQ(values(last()), (std::vector<std::wstring>{L"18", L"-"}));
  const std::wstring& t = kved::transcript();
  const std::size_t asked = t.find(L"Diametro do furo: 18");
  ASSERT_NE(asked, std::wstring::npos) << kvwin::toUtf8(t);
  // The search starts at the first answer, so it also proves that the second question came after
  // it.
  EXPECT_NE(t.find(L"Observacao <->:", asked), std::wstring::npos);
  {
    Open<AcDbBlockReference> ref(last());
    ASSERT_TRUE(ref);
    AcDbObjectIterator* it = ref->attributeIterator();
    // A fresh iterator stands on the first attribute, which is DIAMETRO because its definition was
    // appended first.
    Open<AcDbAttribute> att(it->objectId());
    delete it;
    ASSERT_TRUE(att);
    EXPECT_STREQ(att->tagConst(), L"DIAMETRO");
    EXPECT_EQ(att->horizontalMode(), AcDb::kTextCenter);
    EXPECT_EQ(att->verticalMode(), AcDb::kTextVertMid);
    // The alignment point (0, 3.5) of the definition is scaled by 10 to (0, 35) and moved by the
    // insertion point (100, 200). The height becomes 2.5 * 10 = 25.
    expectPointNear(att->alignmentPoint(), 100, 235);
    EXPECT_DOUBLE_EQ(att->height(), 25);
  }

  ASSERT_EQ(send({S(L"_.INSERT"), S(path), P(300, 200), R(10), S(L""), R(0), S(L"22"), S(L"x")}),
            RTNORM);
  EXPECT_EQ(values(last()), (std::vector<std::wstring>{L"22", L"x"}));
  kved::setHostVariable(L"ATTREQ", 0);
  // The arguments end with the rotation. If the attributes were still asked, the command would be
  // left waiting, which the next line rules out.
  ASSERT_EQ(send({S(L"_.INSERT"), S(path), P(500, 200), R(10), S(L""), R(0)}), RTNORM);
  EXPECT_FALSE(kved::hostCommandWaiting());
  EXPECT_EQ(values(last()), (std::vector<std::wstring>{L"", L"-"}));

  // Every insertion refers to the block the first one made.
  std::vector<AcDbObjectId> blocks;
  for (const AcDbObjectId& id : liveEntities()) {
    Open<AcDbBlockReference> ref(id);
    // Only block references count; an entity of any other class gives a null Open and is skipped.
    if (ref) blocks.push_back(ref->blockTableRecord());
  }
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[1], blocks[0]);
  EXPECT_EQ(blocks[2], blocks[0]);
}

// The sequence the connection marks send (file path, point, scale, two Enters, the number):
// a block with one attribute takes the number at each of three insertions; a block without
// definitions asks for none, so the number left over is no answer and is refused as a command.
TEST_F(HostDraftingTest, InsertOfTheMarkSequenceAnswersOnlyTheDefinitionsTheBlockHas) {
  const std::filesystem::path folder = std::filesystem::path(kvwin::stateDir()) / "Marks";
  std::filesystem::create_directories(folder);
  // Writes two drawings that differ only in the attribute definition, so any difference in the
  // prompts comes from that.
  for (const bool withAttribute : {true, false}) {
    AcDbDatabase source(true, true);
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, source.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto* ring = new AcDbCircle(AcGePoint3d(3.5, 0, 0), AcGeVector3d::kZAxis, 3.5);
    ASSERT_EQ(ms->appendAcDbEntity(ring), Acad::eOk);
    ring->close();
    if (withAttribute) {
      auto* number = new AcDbAttributeDefinition(AcGePoint3d(3.5, 0, 0), L"", L"NUMERO", L"Numero");
      number->setHeight(2.5);
      ASSERT_EQ(ms->appendAcDbEntity(number), Acad::eOk);
      number->close();
    }
    ms->close();
    const char* name = withAttribute ? "mark_att.dwg" : "mark_plain.dwg";
    ASSERT_EQ(source.saveAs((folder / name).wstring().c_str()), Acad::eOk);
  }
  const std::wstring base = kvwin::fromUtf8(kvwin::stateDir()) + L"\\Marks\\";
  auto values = [](const AcDbObjectId& id) {
    std::vector<std::wstring> got;
    Open<AcDbBlockReference> ref(id);
    // Reports a missing insertion as a failure; without this the empty list would pass for a block
    // without attributes.
    EXPECT_TRUE(ref);
    if (!ref) return got;
    AcDbObjectIterator* it = ref->attributeIterator();
    for (; !it->done(); it->step()) {
      Open<AcDbAttribute> att(it->objectId());
      if (att) got.push_back(att->textStringConst());
    }
    delete it;
    return got;
  };

  // The first number comes back at the end, after another has been used, to show that each
  // insertion takes its own answer.
  const wchar_t* numbers[] = {L"4", L"12.5", L"4"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Makes the transcript checks below apply to this insertion alone.
    kved::clearTranscript();
    EXPECT_EQ(send({S(L"INSERT"), S(base + L"mark_att"), P(10.0 * i, 0), R(2), S(L""), S(L""),
                    S(numbers[i])}),
              RTNORM);
    EXPECT_FALSE(kved::hostCommandWaiting());
    EXPECT_EQ(values(last()), std::vector<std::wstring>{numbers[i]});
    EXPECT_TRUE(said(L"Enter attribute values"));
    EXPECT_FALSE(said(L"Unknown command"));
  }

  // Needed for the negative check: the three insertions before did write "Enter attribute values".
  kved::clearTranscript();
  EXPECT_EQ(send({S(L"INSERT"), S(base + L"mark_plain"), P(0, 50), R(2), S(L""), S(L"")}), RTNORM);
  EXPECT_FALSE(kved::hostCommandWaiting());
  EXPECT_TRUE(values(last()).empty());
  EXPECT_FALSE(said(L"Enter attribute values"));
  // Six arguments complete the insertion, so the seventh is read where a command name is expected,
  // and the call as a whole no longer returns RTNORM.
  EXPECT_NE(
      send({S(L"INSERT"), S(base + L"mark_plain"), P(0, 60), R(2), S(L""), S(L""), S(L"12.5")}),
      RTNORM);
  EXPECT_TRUE(said(L"Unknown command"));
}

// A module's command reads its answers from the input queue; a text argument is still one
// answer there, blanks, semicolons and line feeds included.
TEST_F(HostDraftingTest, ATextArgumentIsOneAnswerForAModulesCommandToo) {
  // Static because the command is a plain function, and a lambda can only become one if it
  // captures nothing. It keeps its contents between runs, hence the clear().
  static std::vector<std::wstring> got;
  got.clear();
  acedRegCmds->addCommand(L"KVT_DRAFT", L"KVASKWORDS", nullptr, ACRX_CMD_MODAL, [] {
    ACHAR buf[256];
    for (int i = 0; i < 2; ++i)
      if (acedGetString(0, L"\nWord: ", buf) == RTNORM) got.push_back(buf);
  });
  // Two arguments for two questions: if the blanks split them, the second word would be "b;" and
  // not the text with the line feed. Its leading and trailing blanks have to survive too.
  EXPECT_EQ(send({S(L"KVASKWORDS"), S(L"a b; c"), S(L" two\nlines ")}), RTNORM);
  // Takes the command away so that the same group and name can be registered again below.
  acedRegCmds->removeGroup(L"KVT_DRAFT");
  EXPECT_EQ(got, (std::vector<std::wstring>{L"a b; c", L" two\nlines "}));
  // Typed in a script, a blank still ends a word.
  got.clear();
  acedRegCmds->addCommand(L"KVT_DRAFT", L"KVASKWORDS", nullptr, ACRX_CMD_MODAL, [] {
    ACHAR buf[256];
    for (int i = 0; i < 2; ++i)
      if (acedGetString(0, L"\nWord: ", buf) == RTNORM) got.push_back(buf);
  });
  // Here the answers go through the queue as typed lines. acedGetString is called with 0, which
  // lets a blank end the input, so the one line "a b" answers both questions.
  kved::pushInput(L"KVASKWORDS");
  kved::pushInput(L"a b");
  kved::runQueuedCommands();
  acedRegCmds->removeGroup(L"KVT_DRAFT");
  EXPECT_EQ(got, (std::vector<std::wstring>{L"a", L"b"}));
}

TEST_F(HostDraftingTest, TypedCommandsAskWithThePlatformsPrompts) {
  // DONUT takes two diameters, two centres and Enter to leave; CIRCLE a centre and a radius; TEXT
  // a point, Enter for the height, rotation 0 and a whole line as its text; ARC only Enter. One
  // answer too many or too few would shift all that follow.
  for (const wchar_t* line : {L"DONUT", L"2", L"6", L"0,0", L"10,0", L"", L"CIRCLE", L"0,0", L"4",
                              L"TEXT", L"0,20", L"", L"0", L"duas palavras; e mais", L"ARC", L""})
    kved::pushInput(line);
  EXPECT_EQ(kved::runQueuedCommands(), kved::CommandStatus::Ran);
  // The default is shown with four decimals, and the typed answer is echoed after the prompt.
  EXPECT_TRUE(said(L"Specify inside diameter of donut <0.5000>: 2"));
  EXPECT_TRUE(said(L"Specify center of donut or <exit>:"));
  EXPECT_TRUE(said(L"Specify radius of circle or [Diameter]"));
  EXPECT_TRUE(said(L"Specify start point of text or [Justify/Style]:"));
  // The count also shows that ARC added nothing, and the text is still the newest entity below.
  EXPECT_EQ(liveEntities().size(), 3u + 1u);  // two donuts, a circle, a text
  Open<AcDbText> t(last());
  ASSERT_TRUE(t);
  EXPECT_STREQ(t->textStringConst(), L"duas palavras; e mais");
  // ARC's Enter needs a line or arc drawn before it: the circle is neither.
  EXPECT_TRUE(said(L"No line or arc to continue."));
}

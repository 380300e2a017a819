// The marks of the connection details: the hole indicator with its leaders and block, the
// plate label and the free labels, at the annotation scale of the detail's style.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KvSession/KvSession.h"
#include "common/members/KvConnMarks.h"
#include "db/AcDbAttribute.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLeader.h"
#include "db/AcDbMText.h"
#include "db/AcDbSymbolTable.h"
#include "ed/HostCommands.h"
#include "ed/SystemVariables.h"
#include "win/Codepage.h"

namespace {

void expectAt(const AcGePoint3d& p, double x, double y, double z = 0) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
  EXPECT_NEAR(p.z, z, 1e-9);
}

// Gives each test a new drawing with known styles, and helpers that copy the drawn marks into
// plain values so that no entity stays open while they are compared. Tests that loop over rows
// call TearDown and SetUp themselves, because the helpers read the whole model space and would
// also find the marks of the row before.
class ConnMarksTest : public kvtest::Session {
 protected:
  ConnMarksTest() : Session({L"KvObjects18"}) {}

  // The base call comes first because the styles are added to the drawing it makes. A scale of 2
  // for both ISO-25 and its leader variant makes scaled lengths differ from unscaled ones: a
  // shoulder of 7 is drawn 14 long. The folder ends in a backslash because the block name is
  // appended to it directly.
  void SetUp() override {
    Session::SetUp();
    iso = addStyle(L"ISO-25", 2.0);
    leaderStyle = addStyle(L"ISO-25$7", 2.0);
    regua100 = addTextStyle(L"REGUA100");
    regua120 = addTextStyle(L"REGUA120");
    folder = std::wstring(L"" KV_TEST_ROOT) + L"\\Basecol\\";
    setEcho(1);
    kved::recordSentCommands(true);
  }
  // The reader and the command recording are set through free functions, not in the drawing, so
  // they are put back here. Otherwise a reader set by one test would still choose the style in the
  // next.
  void TearDown() override {
    kved::recordSentCommands(false);
    SetPluginDimStyleReader(nullptr);
    Session::TearDown();
  }

  // The style of that name (the new drawing has "ISO-25" and its variants) at that DIMSCALE.
  AcDbObjectId addStyle(const wchar_t* name, double scale) {
    AcDbDimStyleTable* table = nullptr;
    EXPECT_EQ(db->getDimStyleTable(table, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    AcDbDimStyleTableRecord* rec = nullptr;
    // A style already in the table is opened and only rescaled; otherwise a new record is added,
    // which the table then owns. If the open fails, rec stays null and the id is returned without
    // a scale being set.
    if (table->getAt(name, id) == Acad::eOk) {
      EXPECT_EQ(acdbOpenObject(rec, id, AcDb::kForWrite), Acad::eOk);
    } else {
      rec = new AcDbDimStyleTableRecord;
      rec->setName(name);
      EXPECT_EQ(table->add(id, rec), Acad::eOk);
    }
    table->close();
    if (rec == nullptr) return id;
    rec->setDimscale(scale);
    rec->close();
    return id;
  }
  AcDbObjectId addTextStyle(const wchar_t* name) {
    AcDbTextStyleTable* table = nullptr;
    EXPECT_EQ(db->getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbTextStyleTableRecord;
    rec->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, rec), Acad::eOk);
    rec->close();
    table->close();
    return id;
  }
  static void setEcho(int value) {
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = value;
    acedSetVar(L"CMDECHO", &rb);
  }
  static int echo() {
    resbuf rb{};
    acedGetVar(L"CMDECHO", &rb);
    return rb.resval.rint;
  }

  // P1, P2 and P3 keep their defaults, which means no leaders before the shoulder. blockFolder
  // points into the fixture's own string, which SetUp assigns again, so the data has to be built
  // after the last SetUp.
  IndicatorLeaderData indicator(double number) {
    IndicatorLeaderData d;
    d.P0 = AcGePoint3d(100, 50, 0);
    d.number = number;
    d.blockFolder = folder.c_str();
    d.dimStyle = L"ISO-25";
    return d;
  }

  struct Leader {
    std::vector<AcGePoint3d> vertices;
    AcDbObjectId style;
    bool arrow = false;
  };
  // The order is that of the model space, which is the order of drawing; the tests match leaders
  // to their expected rows by index and take the last one as the shoulder.
  std::vector<Leader> leaders() {
    std::vector<Leader> out;
    for (const AcDbObjectId& id : modelSpace(AcDbLeader::desc())) {
      AcDbLeader* l = nullptr;
      EXPECT_EQ(acdbOpenObject(l, id, AcDb::kForRead), Acad::eOk);
      Leader got;
      for (int i = 0; i < l->numVertices(); ++i) got.vertices.push_back(l->vertexAt(i));
      got.style = l->dimensionStyle();
      got.arrow = l->hasArrowHead();
      l->close();
      out.push_back(got);
    }
    return out;
  }
  // Expects exactly one block reference in the model space, and returns an empty list when there
  // is none. The iterator belongs to the caller and is deleted here; an attribute that cannot be
  // opened is skipped.
  std::vector<std::wstring> attributesOfTheBlock() {
    std::vector<std::wstring> values;
    const std::vector<AcDbObjectId> refs = modelSpace(AcDbBlockReference::desc());
    EXPECT_EQ(refs.size(), 1u);
    if (refs.empty()) return values;
    AcDbBlockReference* ref = nullptr;
    EXPECT_EQ(acdbOpenObject(ref, refs[0], AcDb::kForRead), Acad::eOk);
    AcDbObjectIterator* it = ref->attributeIterator();
    for (; !it->done(); it->step()) {
      AcDbAttribute* att = nullptr;
      if (acdbOpenObject(att, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
      values.push_back(att->textStringConst());
      att->close();
    }
    delete it;
    ref->close();
    return values;
  }
  struct Text {
    std::wstring contents;
    double height = 0;
    AcDbObjectId style;
    AcDbMText::AttachmentPoint attachment = AcDbMText::kTopLeft;
    AcGePoint3d location;
  };
  // With no text in the drawing the count check fails and the defaults come back, so ids[0] is
  // never read from an empty list.
  Text onlyText() {
    Text t;
    const std::vector<AcDbObjectId> ids = modelSpace(AcDbMText::desc());
    EXPECT_EQ(ids.size(), 1u);
    if (ids.empty()) return t;
    AcDbMText* m = nullptr;
    EXPECT_EQ(acdbOpenObject(m, ids[0], AcDb::kForRead), Acad::eOk);
    t.contents = m->contents();
    t.height = m->textHeight();
    t.style = m->textStyle();
    t.attachment = m->attachment();
    t.location = m->location();
    m->close();
    return t;
  }

  AcDbObjectId iso, leaderStyle, regua100, regua120;
  std::wstring folder;
};

TEST_F(ConnMarksTest, IndicatorWithoutLeadersIsTheShoulderAndTheBlockWithItsNumber) {
  for (const auto& [number, text] : {std::pair{4.0, L"4"}, std::pair{12.5, L"12.5"}}) {
    SCOPED_TRACE(kvwin::toUtf8(text));
    // The test framework has already run SetUp once, so that drawing is closed before a new one is
    // made. The framework's final TearDown then pairs with the last SetUp of the loop.
    TearDown();
    SetUp();
    IndicatorLeaderData d = indicator(number);
    d.P0.z = 30;  // the block stands at z 0 whatever P0's z
    InsertIndicatorLeader(d);
    const std::vector<Leader> l = leaders();
    ASSERT_EQ(l.size(), 1u);
    ASSERT_EQ(l[0].vertices.size(), 2u);
    expectAt(l[0].vertices[0], 100, 50, 30);
    // The shoulder is 7 times the scale of 2, so it runs from x 100 to 114, and it keeps P0's z.
    expectAt(l[0].vertices[1], 114, 50, 30);
    EXPECT_EQ(l[0].style, leaderStyle);
    EXPECT_TRUE(l[0].arrow);  // the shoulder points at the feature itself
    const std::vector<std::wstring> sent = kved::sentCommands();
    ASSERT_EQ(sent.size(), 1u);
    // The block goes in at the shoulder's end with the style's scale of 2, and the number is the
    // last answer, for the attribute. Whole numbers are written without a decimal point.
    EXPECT_EQ(sent[0],
              L"\"INSERT\" \"" + folder + L"IND_F4\" 114,50,0 2 \"\" \"\" \"" + text + L"\"");
    EXPECT_FALSE(kved::hostCommandWaiting());
    EXPECT_EQ(attributesOfTheBlock(), std::vector<std::wstring>{text});
  }
}

TEST_F(ConnMarksTest, IndicatorDrawsALeaderFromEachPresentPointAndPutsCmdechoBack) {
  struct Row {
    const char* what;
    AcGePoint3d p1, p2, p3;
    std::vector<std::vector<AcGePoint3d>> leaders;  // before the shoulder
    // The value CMDECHO holds before the call. The rows use both 1 and 0, so always leaving the
    // same value behind would fail one of them.
    int echo;
  } rows[] = {
      {"three leaders",
       AcGePoint3d(80, 70, 0),
       AcGePoint3d(60, 70, 0),
       AcGePoint3d(40, 90, 0),
       {{AcGePoint3d(40, 90, 0), AcGePoint3d(60, 70, 0)},
        {AcGePoint3d(60, 70, 0), AcGePoint3d(80, 70, 0)},
        {AcGePoint3d(80, 70, 0), AcGePoint3d(100, 50, 0)}},
       1},
      {"P2 absent: P3 to the origin and P1 to P0",
       AcGePoint3d(80, 70, 0),
       AcGePoint3d::kOrigin,
       AcGePoint3d(40, 90, 0),
       {{AcGePoint3d(40, 90, 0), AcGePoint3d::kOrigin},
        {AcGePoint3d(80, 70, 0), AcGePoint3d(100, 50, 0)}},
       0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TearDown();
    SetUp();
    setEcho(r.echo);
    IndicatorLeaderData d = indicator(4);
    d.P1 = r.p1;
    d.P2 = r.p2;
    d.P3 = r.p3;
    InsertIndicatorLeader(d);
    const std::vector<Leader> l = leaders();
    // One more than the row lists, for the shoulder, which is drawn last. A point at the origin
    // counts as absent: it starts no leader of its own, but the leader from the point before it
    // still ends there.
    ASSERT_EQ(l.size(), r.leaders.size() + 1);
    // Only the piece that starts the chain carries the arrow.
    for (std::size_t i = 0; i < l.size(); ++i) {
      if (i < r.leaders.size()) {
        EXPECT_EQ(l[i].vertices, r.leaders[i]) << i;
      }
      EXPECT_EQ(l[i].style, leaderStyle) << i;
      EXPECT_EQ(l[i].arrow, i == 0) << i;
    }
    expectAt(l.back().vertices[1], 114, 50);
    EXPECT_EQ(attributesOfTheBlock(), std::vector<std::wstring>{L"4"});
    EXPECT_EQ(echo(), r.echo);
  }
}

// A DIMSCALE of 0 is the viewport's scale (1 in model space), never a scale of 0; a missing
// leader variant gives the leaders the style itself; a missing named style falls back to
// "ISO-25", and "DIMSTYLE" takes the drawing's own scale.
TEST_F(ConnMarksTest, MarksTakeTheAdjustedScaleAndTheStyleWhereTheVariantIsMissing) {
  const AcDbObjectId zero = addStyle(L"ZERO", 0.0);
  IndicatorLeaderData d = indicator(4);
  d.dimStyle = L"ZERO";
  InsertIndicatorLeader(d);
  std::vector<Leader> l = leaders();
  ASSERT_EQ(l.size(), 1u);
  // A scale of 1 gives a shoulder of 7, from 100 to 107. ZERO has no leader variant in this
  // drawing, so the leader takes ZERO itself.
  expectAt(l[0].vertices[1], 107, 50);
  EXPECT_EQ(l[0].style, zero);
  ASSERT_EQ(kved::sentCommands().size(), 1u);
  EXPECT_NE(kved::sentCommands()[0].find(L" 107,50,0 1 "), std::wstring::npos);

  struct Row {
    const wchar_t* style;
    double shoulder;
  } rows[] = {{L"NO SUCH STYLE", 8}, {L"DIMSTYLE", 4 * 3.0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(kvwin::toUtf8(r.style));
    TearDown();
    SetUp();
    // Differs from ISO-25's 2, so the shoulder shows which scale was used: 4 times 2 is 8 for the
    // fallback, 4 times 3 is 12 for the drawing's own.
    db->setDimscale(3.0);
    ChapaLabelData c;
    c.P0 = AcGePoint3d(0, 0, 0);
    c.P1 = AcGePoint3d(50, 50, 0);
    c.thickness = 8;
    c.dimStyle = r.style;
    InsertChapaLabel(c);
    l = leaders();
    ASSERT_EQ(l.size(), 1u);
    ASSERT_EQ(l[0].vertices.size(), 3u);
    expectAt(l[0].vertices[2], 50 + r.shoulder, 50);
  }
}

// At scale 2 the shoulder is 8 long and the text stands 2 further on: from P1 at x 150 they come
// to 158 and 160. The label goes right only when P1 lies to the right of P0; an equal x goes left.
// The attachment is on the text's side nearest the shoulder, so the text grows away from it.
TEST_F(ConnMarksTest, PlateLabelStandsBeyondItsShoulderOnTheLeadersSide) {
  struct Row {
    const char* what;
    AcGePoint3d p1;
    double shoulderEnd, textAt;
    AcDbMText::AttachmentPoint attachment;
  } rows[] = {
      {"to the right", AcGePoint3d(150, 80, 0), 158, 160, AcDbMText::kMiddleLeft},
      {"straight up goes left", AcGePoint3d(100, 80, 0), 92, 90, AcDbMText::kMiddleRight},
      {"to the left", AcGePoint3d(60, 80, 0), 52, 50, AcDbMText::kMiddleRight},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TearDown();
    SetUp();
    ChapaLabelData c;
    c.P0 = AcGePoint3d(100, 50, 0);
    c.P1 = r.p1;
    c.thickness = 12.5;
    c.dimStyle = L"ISO-25";
    InsertChapaLabel(c);
    const std::vector<Leader> l = leaders();
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].vertices,
              (std::vector<AcGePoint3d>{c.P0, c.P1, AcGePoint3d(r.shoulderEnd, 80, 0)}));
    EXPECT_EQ(l[0].style, leaderStyle);
    const Text t = onlyText();
    EXPECT_EQ(t.contents, L"CH 12.5");
    EXPECT_DOUBLE_EQ(t.height, 4);
    EXPECT_EQ(t.style, regua100);
    EXPECT_EQ(t.attachment, r.attachment);
    expectAt(t.location, r.textAt, 80);
  }
  // An integral thickness loses its point.
  TearDown();
  SetUp();
  ChapaLabelData c;
  c.P0 = AcGePoint3d(0, 0, 0);
  c.P1 = AcGePoint3d(10, 10, 0);
  c.thickness = 16;
  c.dimStyle = L"ISO-25";
  InsertChapaLabel(c);
  EXPECT_EQ(onlyText().contents, L"CH 16");
}

// Plays the plug-in's style reader: it writes the style name into the caller's buffer, within the
// given size.
int readsB(ACHAR* buffer, int size) {
  wcsncpy(buffer, L"B", size);
  return 0;
}

TEST_F(ConnMarksTest, FreeLabelTakesThePluginsStyleAndStandsBottomCentred) {
  // A scale of 5 makes the text 10 high, where ISO-25's scale of 2 would make it 4, so the height
  // shows that the reader's style was used.
  addStyle(L"B", 5.0);
  SetPluginDimStyleReader(&readsB);
  AddMTextLabel(AcGePoint3d(300, 40, 0), L"NERVURA");
  Text t = onlyText();
  EXPECT_EQ(t.contents, L"NERVURA");
  EXPECT_DOUBLE_EQ(t.height, 10);
  EXPECT_EQ(t.style, regua120);
  EXPECT_EQ(t.attachment, AcDbMText::kBottomCenter);
  expectAt(t.location, 300, 40);

  // Without a reader the drawing's own settings; without "REGUA120" the current text style.
  TearDown();
  SetUp();
  db->setDimscale(2.0);
  AcDbTextStyleTableRecord* rec = nullptr;
  // Renaming the record takes the name REGUA120 out of the drawing. SetUp has just assigned
  // regua120 again, so the id belongs to the new drawing, and the record is closed before the
  // label is made.
  ASSERT_EQ(acdbOpenObject(rec, regua120, AcDb::kForWrite), Acad::eOk);
  rec->setName(L"OUTRO");
  rec->close();
  AddMTextLabel(AcGePoint3d(0, 0, 0), L"A");
  t = onlyText();
  EXPECT_DOUBLE_EQ(t.height, 4);
  EXPECT_EQ(t.style, db->textstyle());
}

}  // namespace

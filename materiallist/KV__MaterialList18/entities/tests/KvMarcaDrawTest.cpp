/*
 * Checks what a mark draws and what it explodes into: a symbol at the start of the leader, the
 * leader, a shoulder, an outline and the text. The tests add a mark to the drawing, change it
 * through edit, then read back either recorded primitives or exploded entities. Primitives are
 * told apart by marker: 1 for the start symbol, 2 for the leader, 3 for the shoulder, 4 for the
 * outline and 5 for the text. Expected positions are built from kN, because the outline's size is
 * a multiple of the character width.
 */
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "EntitiesFixture.h"
#include "db/AcDbCircle.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSolid.h"
#include "db/AcDbText.h"
#include "gi/GiRecorder.h"
#include "giscene/GiScene.h"

namespace {

constexpr double kN = 2.03;  // character width of the default format: STANDARD, height 2.03
constexpr double kTol = 1e-9;

// Compares x and y only; a wrong z would pass unnoticed.
void expectAt(const AcGePoint3d& p, double x, double y) {
  EXPECT_NEAR(p.x, x, kTol);
  EXPECT_NEAR(p.y, y, kTol);
}

class KvMarcaDrawTest : public EntitiesTest {
 protected:
  AcDbObjectId mark(AcGePoint3d a, AcGePoint3d b, const wchar_t* text = L"12") {
    return append(new KvMarca(a, b, text));
  }
  // Each call is a full open for write and close, so changes made by fn are complete before the
  // next draw. A failed ASSERT leaves only this helper, and the test goes on.
  template <typename Fn>
  void edit(AcDbObjectId id, Fn fn) {
    KvMarca* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForWrite), Acad::eOk);
    fn(m);
    m->close();
  }
  // What the mark draws, opened for read.
  std::vector<kvgi::Primitive> draw(AcDbObjectId id) {
    kvgi::Record record;
    kvgi::Recorder recorder(record);
    recorder.setDatabase(db);
    KvMarca* m = nullptr;
    EXPECT_EQ(acdbOpenObject(m, id, AcDb::kForRead), Acad::eOk);
    recorder.drawObject(m, id);
    m->close();
    // Copied out, because the record ends with this function.
    return {record.primitives.begin(), record.primitives.end()};
  }
  // Keeps the drawing order, which the tests rely on when they index the parts of a slot as 0 to
  // 3.
  static std::vector<kvgi::Primitive> withMarker(const std::vector<kvgi::Primitive>& all,
                                                 Adesk::LongPtr marker) {
    std::vector<kvgi::Primitive> out;
    for (const auto& p : all)
      if (p.marker == marker) out.push_back(p);
    return out;
  }
  // Owns the entities that explode creates, which belong to no database and would otherwise leak.
  // Pass it by reference: a copy would delete them twice.
  struct Exploded {
    std::vector<AcDbEntity*> entities;
    ~Exploded() {
      for (AcDbEntity* e : entities) delete e;
    }
  };
  void explode(AcDbObjectId id, Exploded& out) {
    KvMarca* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForRead), Acad::eOk);
    AcDbVoidPtrArray set;
    EXPECT_EQ(m->explode(set), Acad::eOk);
    m->close();
    for (int i = 0; i < set.length(); ++i) out.entities.push_back(static_cast<AcDbEntity*>(set[i]));
  }
};

TEST_F(KvMarcaDrawTest, SlotFramesTheTextWithEveryPartUnderItsMarker) {
  const AcDbObjectId id = mark(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0));
  const auto all = draw(id);
  std::vector<Adesk::LongPtr> markers;
  for (const auto& p : all) markers.push_back(p.marker);
  // The four 4s are the slot's two arcs and two lines.
  EXPECT_EQ(markers, (std::vector<Adesk::LongPtr>{1, 2, 3, 4, 4, 4, 4, 5}));

  const auto arrow = withMarker(all, 1);
  ASSERT_EQ(arrow[0].kind, kvgi::PrimitiveKind::kPolygon);
  EXPECT_TRUE(arrow[0].isFilled());
  ASSERT_EQ(arrow[0].points.size(), 3u);
  expectAt(arrow[0].points[0], 0, 0);
  EXPECT_NEAR(arrow[0].points[1].distanceTo(AcGePoint3d(0, 0, 0)), 1.0, kTol);

  // The arrowhead is 1 long and the leader runs at 45 degrees, so the leader starts 0.7071 along
  // both axes.
  const double d = 1 / std::sqrt(2.0);
  const auto leader = withMarker(all, 2)[0];
  expectAt(leader.points[0], d, d);  // after the arrowhead
  expectAt(leader.points[1], 10, 10);
  const auto shoulder = withMarker(all, 3)[0];
  // The default shoulder is 1 long, from the knee at x 10 to 11.
  expectAt(shoulder.points[1], 11, 10);

  // R = 3N: a slot 3N long and 2N high from the shoulder end, the text N/2 inside it.
  const auto slot = withMarker(all, 4);
  // The slot is 3N = 6.09 long and begins at the shoulder end, so its centre is at 11 + 3.045 =
  // 14.045.
  const double cx = 11 + 1.5 * kN;
  ASSERT_EQ(slot[0].kind, kvgi::PrimitiveKind::kArc);
  expectAt(slot[0].center, cx + 0.5 * kN, 10);
  EXPECT_NEAR(slot[0].radius, kN, kTol);
  // The right arc starts at the bottom and sweeps half a turn up to the top; the left one starts
  // at the top.
  EXPECT_NEAR(slot[0].startVector.y, -1, kTol);
  EXPECT_NEAR(slot[0].sweep, M_PI, kTol);
  expectAt(slot[1].center, cx - 0.5 * kN, 10);
  EXPECT_NEAR(slot[1].startVector.y, 1, kTol);
  expectAt(slot[2].points[0], cx - 0.5 * kN, 10 + kN);
  expectAt(slot[2].points[1], cx + 0.5 * kN, 10 + kN);
  expectAt(slot[3].points[0], cx - 0.5 * kN, 10 - kN);
  // Each arc reaches one radius beyond its centre: left is 14.045 - 1.015 - 2.03 = 11 and right is
  // 17.09.
  const double left = slot[1].center.x - kN, right = slot[0].center.x + kN;
  EXPECT_NEAR(right - left, 3 * kN, kTol);

  const auto text = withMarker(all, 5)[0];
  EXPECT_EQ(text.text, L"12");
  EXPECT_TRUE(text.raw);
  EXPECT_NEAR(text.height, 2.03, kTol);
  // Two characters take 2N of the 3N, so N/2 remains on either side. Half the text height below
  // the leader's end centres the text vertically.
  expectAt(text.center, left + kN / 2, 10 - 2.03 / 2);
  EXPECT_NEAR(text.textLook().direction.x, 1, kTol);
}

TEST_F(KvMarcaDrawTest, ExtentsCoverTheLeaderAndTheLabel) {
  // What a member it is linked to moves it by.
  const AcDbObjectId id = mark(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 150, 0));
  KvMarca* m = nullptr;
  ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForRead), Acad::eOk);
  AcDbExtents e;
  const Acad::ErrorStatus es = m->getGeomExtents(e);
  // The label's points are asked of the mark itself, so the check holds whatever the format makes
  // of them.
  AcGePoint3d fim, texto;
  m->Ptfim(fim);
  m->Pttext(texto);
  m->close();
  ASSERT_EQ(es, Acad::eOk);
  // Only asks that the box is large enough; a box that is too large would pass.
  for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(100, 150, 0), fim, texto}) {
    EXPECT_LE(e.minPoint().x, p.x + kTol);
    EXPECT_LE(e.minPoint().y, p.y + kTol);
    EXPECT_GE(e.maxPoint().x, p.x - kTol);
    EXPECT_GE(e.maxPoint().y, p.y - kTol);
  }
}

TEST_F(KvMarcaDrawTest, LowerSymbols) {
  // The last two rows differ only in dragging: the filled circle is drawn as an outline while the
  // mark is dragged.
  const struct {
    unsigned short geom;
    bool dragging;
    kvgi::PrimitiveKind kind;
    bool filled;
  } cases[] = {{0, false, kvgi::PrimitiveKind::kPolygon, true},
               {1, false, kvgi::PrimitiveKind::kCircle, false},
               {2, false, kvgi::PrimitiveKind::kCircle, true},
               {2, true, kvgi::PrimitiveKind::kCircle, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.geom);
    const AcDbObjectId id = mark(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 10, 0));
    edit(id, [&](KvMarca* m) {
      m->setGeomInf(c.geom);
      // Size 2 means a circle of diameter 2, hence radius 1 and a centre 1 above the start, or an
      // arrowhead with sides 2 long.
      m->setTickness(2);
    });
    kvgi::Record record;
    kvgi::Recorder recorder(record);
    recorder.setDatabase(db);
    recorder.setDragging(c.dragging);
    KvMarca* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForRead), Acad::eOk);
    recorder.drawObject(m, id);
    m->close();
    const auto symbol = withMarker({record.primitives.begin(), record.primitives.end()}, 1);
    ASSERT_EQ(symbol.size(), 1u);
    EXPECT_EQ(symbol[0].kind, c.kind);
    EXPECT_EQ(symbol[0].isFilled(), c.filled);
    if (c.kind == kvgi::PrimitiveKind::kCircle) {
      expectAt(symbol[0].center, 0, 1);  // touching the start, on the leader
      EXPECT_NEAR(symbol[0].radius, 1, kTol);
    } else {
      // Half-angle atan(1/6) either side of the leader, two long.
      EXPECT_NEAR(symbol[0].points[1].y, 2 * std::cos(std::atan(1.0 / 6)), kTol);
      // With a half-angle of about 9.46 degrees the corner lies at x 0.329 and y 1.973.
      EXPECT_NEAR(symbol[0].points[1].x, 2 * std::sin(std::atan(1.0 / 6)), kTol);
    }
  }
}

TEST_F(KvMarcaDrawTest, ShortLeaderDrawsNoLowerSymbolButExplodesOne) {
  // This leader is 0.7071 long, shorter than the arrowhead of 1. The drawing therefore leaves the
  // arrowhead out and starts the leader at the very beginning.
  const AcDbObjectId id = mark(AcGePoint3d(0, 0, 0), AcGePoint3d(0.5, 0.5, 0));
  const auto all = draw(id);
  EXPECT_TRUE(withMarker(all, 1).empty());
  expectAt(withMarker(all, 2)[0].points[0], 0, 0);

  Exploded parts;
  explode(id, parts);
  ASSERT_EQ(parts.entities.size(), 5u);
  EXPECT_NE(AcDbSolid::cast(parts.entities[0]), nullptr);
  const auto* leader = AcDbLine::cast(parts.entities[1]);
  ASSERT_NE(leader, nullptr);
  const double d = 1 / std::sqrt(2.0);
  // The exploded leader still starts after a full arrowhead, at 0.7071, which is past the knee at
  // 0.5.
  expectAt(leader->startPoint(), d, d);
}

TEST_F(KvMarcaDrawTest, WithoutShoulderTheSymbolTakesTheLeadersSide) {
  // With no shoulder the leader's direction decides the side. Vertical leaders have no side of
  // their own: down goes left and up goes right.
  const struct {
    const char* what;
    AcGePoint3d knee;
    double side;  // +1: right of the knee
  } cases[] = {{"up and left", AcGePoint3d(-10, 10, 0), -1},
               {"right", AcGePoint3d(10, 0, 0), 1},
               {"straight down", AcGePoint3d(0, -10, 0), -1},
               {"straight up", AcGePoint3d(0, 10, 0), 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const AcDbObjectId id = mark(AcGePoint3d(0, 0, 0), c.knee);
    edit(id, [](KvMarca* m) { m->setFolgaSup(0); });
    AcGePoint3d fim;
    edit(id, [&](KvMarca* m) { m->Ptfim(fim); });
    // Without a shoulder its end falls exactly on the knee.
    EXPECT_EQ(fim, c.knee);
    const auto all = draw(id);
    const auto slot = withMarker(all, 4);
    ASSERT_EQ(slot.size(), 4u);
    const double centre = (slot[0].center.x + slot[1].center.x) / 2;
    // Half of the 3N slot lies between knee and centre: for the knee at -10 the centre is -13.045.
    EXPECT_NEAR(centre, c.knee.x + c.side * 1.5 * kN, kTol);
    const auto text = withMarker(all, 5)[0];
    // On the left the slot starts 3N before the knee and the text N/2 inside it, hence -2.5N; on
    // the right the text starts 0.5N after the knee.
    EXPECT_NEAR(text.center.x, c.knee.x + (c.side > 0 ? 0.5 * kN : -2.5 * kN), kTol);
    const auto shoulder = withMarker(all, 3)[0];
    // The shoulder is still drawn, with no length, so marker 3 is present in every case.
    EXPECT_EQ(shoulder.points[0], shoulder.points[1]);
  }
}

TEST_F(KvMarcaDrawTest, UnknownShapeDrawsOnlyTheTextWhereItLastStood) {
  // The file is written before the mark is made; its first line gives the shape, here 7, which has
  // no outline.
  writeFormat({"7", "0", "1", "0", "0", "1", "STANDARD", "0", "2.03", "0", "1"});
  const AcDbObjectId fresh = mark(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0));
  auto all = draw(fresh);
  EXPECT_TRUE(withMarker(all, 4).empty());
  // This text has never been placed by a known shape, so it stands at the origin.
  expectAt(withMarker(all, 5)[0].center, 0, 0);

  // Shape 3 places the text one shoulder length on; shape 7 then keeps it there.
  const AcDbObjectId id = mark(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0));
  edit(id, [](KvMarca* m) { m->setGeomSup(3); });
  all = draw(id);
  EXPECT_TRUE(withMarker(all, 4).empty());
  // The shoulder ends at 11 and the text begins another length of 1 further on, at 12.
  expectAt(withMarker(all, 5)[0].center, 12, 10 - 2.03 / 2);
  edit(id, [](KvMarca* m) {
    m->setGeomSup(7);
    // Moving the knee far away shows that shape 7 does not place the text again: it stays at 12.
    m->setPtnext(AcGePoint3d(50, 50, 0));
  });
  expectAt(withMarker(draw(id), 5)[0].center, 12, 10 - 2.03 / 2);
}

TEST_F(KvMarcaDrawTest, TextStyleByNameIsBoundOnlyWhenTheMarkIsWritten) {
  const AcDbObjectId largo = addStyle(L"LARGO", 2.0);
  writeFormat({"1", "0", "1", "0", "0", "1", "LARGO", "0", "2.03", "0", "1"});
  const AcDbObjectId id = mark(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  // Cleared here so that the check after the drawing sees only errors the drawing itself caused.
  kvdb::clearProtocolErrors();
  auto square = withMarker(draw(id), 4);
  ASSERT_EQ(square.size(), 1u);
  // Width factor 2: N = 4.06, R = 3N.
  expectAt(square[0].points[1], 11 + 3 * 2 * kN, 1.5 * 2 * kN);
  // Drawing opens the mark for read only, so an attempt to store the style it found would show up
  // here.
  EXPECT_TRUE(kvdb::protocolErrors().empty());
  AcDbHardPointerId bound;
  edit(id, [&](KvMarca* m) { m->hpTextStyle(bound); });
  EXPECT_TRUE(bound.isNull());  // a draw changes nothing
  edit(id, [](KvMarca* m) {
    // Deliberately wrong points: the next draw must not start from them, nor write its own results
    // over them.
    m->setPtfim(AcGePoint3d(-5, -5, 0));
    m->setPttext(AcGePoint3d(-6, -6, 0));
  });
  // The square still begins at the shoulder end, x 11, and not at the stored -5.
  expectAt(withMarker(draw(id), 4)[0].points[0], 11, 1.5 * 2 * kN);
  AcGePoint3d fim, pttext;
  edit(id, [&](KvMarca* m) {
    m->Ptfim(fim);
    m->Pttext(pttext);
  });
  EXPECT_EQ(fim, AcGePoint3d(-5, -5, 0));
  EXPECT_EQ(pttext, AcGePoint3d(-6, -6, 0));
  // Changing the text is a real write, and this is when the style name is resolved and its id
  // kept.
  edit(id, [](KvMarca* m) { m->setText(L"13"); });
  edit(id, [&](KvMarca* m) { m->hpTextStyle(bound); });
  EXPECT_EQ(bound, largo);

  // A name the drawing lacks draws in STANDARD and stays unbound.
  const AcDbObjectId other = mark(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  edit(other, [](KvMarca* m) { m->setTextStyleName(L"NENHUM"); });
  const auto text = withMarker(draw(other), 5)[0];
  // Compared without regard to case, since the test does not fix how the style's name is spelled.
  EXPECT_EQ(AcString(text.textLook().styleName.c_str()).compareNoCase(L"STANDARD"), 0)
      << text.textLook().styleName;
  edit(other, [&](KvMarca* m) { m->hpTextStyle(bound); });
  EXPECT_TRUE(bound.isNull());
}

TEST_F(KvMarcaDrawTest, ExplodeGivesPlainEntitiesInOrder) {
  // A shape that draws nothing adds no entity: in the last row neither symbol 5 nor outline 3
  // appears, which leaves two lines and the text.
  const struct {
    unsigned short geomInf, geomSup;
    std::vector<const char*> kinds;
  } cases[] = {{0, 0, {"AcDbSolid", "AcDbLine", "AcDbLine", "AcDbCircle", "AcDbText"}},
               {1, 1, {"AcDbCircle", "AcDbLine", "AcDbLine", "AcDbPolyline", "AcDbText"}},
               {2, 2, {"AcDbCircle", "AcDbLine", "AcDbLine", "AcDbPolyline", "AcDbText"}},
               {5, 3, {"AcDbLine", "AcDbLine", "AcDbText"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.geomSup);
    const AcDbObjectId id = mark(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0));
    edit(id, [&](KvMarca* m) {
      m->setGeomInf(c.geomInf);
      m->setGeomSup(c.geomSup);
      m->setColorInf(1);
      m->setColorSup(2);
      m->setColorText(3);
    });
    Exploded parts;
    explode(id, parts);
    ASSERT_EQ(parts.entities.size(), c.kinds.size());
    for (size_t i = 0; i < c.kinds.size(); ++i) {
      // Class names are wide strings while the table holds narrow ones, so these are widened
      // character by character; that works because they are plain ASCII.
      EXPECT_EQ(std::wstring(parts.entities[i]->isA()->name()),
                std::wstring(c.kinds[i], c.kinds[i] + std::strlen(c.kinds[i])));
    }
    EXPECT_EQ(parts.entities.back()->colorIndex(), 3);
    // Shape 0 is drawn as a slot but explodes into a circle of radius 1.5N = 3.045 around the same
    // centre, 14.045.
    if (c.geomSup == 0) {
      const auto* circle = AcDbCircle::cast(parts.entities[3]);
      expectAt(circle->center(), 11 + 1.5 * kN, 10);
      EXPECT_NEAR(circle->radius(), 1.5 * kN, kTol);
      EXPECT_EQ(circle->colorIndex(), 2);
      EXPECT_EQ(parts.entities[0]->colorIndex(), 1);
      const auto* text = AcDbText::cast(parts.entities[4]);
      expectAt(text->position(), 11 + kN / 2, 10 - 2.03 / 2);
    }
    if (c.geomSup == 1) {
      const auto* outline = AcDbPolyline::cast(parts.entities[3]);
      // The square has four corners, and the fifth vertex repeats the first to close it.
      ASSERT_EQ(outline->numVerts(), 5u);
      AcGePoint2d first, last;
      outline->getPointAt(0, first);
      outline->getPointAt(4, last);
      EXPECT_EQ(first, last);
    }
  }
}

TEST_F(KvMarcaDrawTest, ExplodeKeepsTheSidesOfTheDrawing) {
  // Straight down with a shoulder goes right, although without one it goes left in the test above.
  // Exploding has to choose the same side as drawing.
  const struct {
    const char* what;
    AcGePoint3d knee;
    double folga;
    double shoulderEnd, centre;  // x of the shoulder line's end and of the symbol's centre
  } cases[] = {{"no shoulder, up and left", AcGePoint3d(-10, 10, 0), 0, -10, -10 - 1.5 * kN},
               {"straight down", AcGePoint3d(0, -10, 0), 1, 1, 1 + 1.5 * kN}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const AcDbObjectId id = mark(AcGePoint3d(0, 0, 0), c.knee);
    edit(id, [&](KvMarca* m) { m->setFolgaSup(c.folga); });
    const auto slot = withMarker(draw(id), 4);
    // The middle of the two arc centres is the slot's centre, which the exploded circle must
    // share.
    EXPECT_NEAR((slot[0].center.x + slot[1].center.x) / 2, c.centre, kTol);
    Exploded parts;
    explode(id, parts);
    ASSERT_EQ(parts.entities.size(), 5u);
    EXPECT_NEAR(AcDbLine::cast(parts.entities[2])->endPoint().x, c.shoulderEnd, kTol);
    EXPECT_NEAR(AcDbCircle::cast(parts.entities[3])->center().x, c.centre, kTol);
  }
}

// Every pair of shapes at once, for a person to look at.
TEST_F(KvMarcaDrawTest, PictureOfEveryShape) {
  // Numbers the twelve pairs from 0 to 11, giving the texts 10 to 21, all two characters long.
  int i = 0;
  for (unsigned short sup = 0; sup < 4; ++sup)
    for (unsigned short inf = 0; inf < 3; ++inf, ++i) {
      // Shapes run upwards in rows 25 apart and start symbols in columns 60 apart, which keeps the
      // marks from overlapping.
      const AcGePoint3d start(inf * 60.0, sup * 25.0, 0);
      const AcDbObjectId id =
          mark(start, start + AcGeVector3d(i % 2 ? -8 : 8, 10, 0), std::to_wstring(10 + i).c_str());
      edit(id, [&](KvMarca* m) {
        m->setGeomSup(sup);
        m->setGeomInf(inf);
        // Here i % 3 equals inf, so exactly the marks with start symbol 0 have no shoulder.
        m->setFolgaSup(i % 3 == 0 ? 0 : 4);
        m->setTickness(2);
        m->setColorSup(5);
        m->setColorInf(1);
      });
    }
  kvgi::PictureOptions options;
  options.width = 1200;
  options.height = 900;
  const auto file = std::filesystem::path(kvwin::stateDir()) / "marcas.png";
  // The test itself only asks that the picture is written; whether the shapes look right is left
  // to the eye.
  EXPECT_EQ(kvgi::writeDatabasePicture(db, file.wstring(), options), Acad::eOk);
  EXPECT_TRUE(std::filesystem::exists(file));
}

}  // namespace

// The entity preview: what its drawing context calls on the device for each entity, the
// world-to-screen transform, the placing of rotated dimensions and the expansion of blocks;
// and a picture of a small frame for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "KvMFClib18/KvPreviewDraw.h"
#include "KvMFClib18/KvPreviewEntity.h"
#include "KvMFClib18/KvPreviewWnd.h"
#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbPoint.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSymbolTable.h"
#include "db/AcDbText.h"
#include "ed/CommandLine.h"
#include "ed/DialogStack.h"
#include "ed/HostDialogs.h"
#include "ed/Transcript.h"
#include "gi/AcGiTextStyle.h"
#include "mfc/DrawingPicture.h"
#include "win/Paths.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr COLORREF kWhite = RGB(255, 255, 255);

using Calls = std::vector<kvwin::GdiCall>;

// Keeps the recorded calls of one kind in the order they were made, so tests can index them
// without counting the other calls between them.
Calls only(const Calls& calls, const wchar_t* op) {
  Calls out;
  for (const auto& c : calls)
    if (c.op == op) out.push_back(c);
  return out;
}

// World (x, y) onto a 200 x 200 device at scale s about the origin, y up.
AcGeMatrix3d screen(double s = 1.0) {
  // Starts from the identity and sets only scale and offset. At scale 1 the world point (10, 10)
  // lands on (110, 90): 100 is the middle of the canvas, and the negative y scale turns y upwards.
  AcGeMatrix3d m;
  m(0, 0) = s, m(0, 3) = 100;
  m(1, 1) = -s, m(1, 3) = 100;
  return m;
}

// Makes inherited members of the window callable from the tests; it adds no behaviour and no data
// of its own.
class TestWnd : public KvPreviewWnd {
 public:
  using KvPreviewWnd::calcWorldToScreenXForm;
  using KvPreviewWnd::isAutoViewport;
  using KvPreviewWnd::scaleImage;
};

// Gives each test a fresh drawing database, set as the working one, and a 200 x 200 bitmap
// selected into a memory device context. Drawing goes through that context, and the tests read the
// calls back from the bitmap.
class PreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db = new AcDbDatabase;
    acdbHostApplicationServices()->setWorkingDatabase(db);
    dc.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&dc, 200, 200);
    old = dc.SelectObject(&bitmap);
  }
  // The bitmap is deselected before its destructor runs, since a selected bitmap cannot be
  // deleted. The working database is cleared before the object behind it goes away.
  void TearDown() override {
    dc.SelectObject(old);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db;
  }

  // What one entity draws on the canvas.
  Calls draw(AcDbEntity* entity, double scale = 1.0) {
    // A fill of the whole canvas starts the record afresh, so calls left by an earlier draw do not
    // appear. That is why exactly one call, the fill itself, is removed below.
    dc.FillSolidRect(CRect(0, 0, 200, 200), 0);
    KvWorldDraw wd;
    wd.previewGeometry().setDevice(&dc, screen(scale));
    previewDrawEntity(entity, wd);
    Calls calls = kvwin::bitmapCalls(bitmap);
    calls.erase(calls.begin());  // the clearing fill
    return calls;
  }

  // Record and table are both closed before returning, because a table left open for writing would
  // make the next open fail. A null linetype leaves the record's default.
  AcDbObjectId addLayer(const ACHAR* name, Adesk::UInt16 color,
                        AcDbObjectId linetype = AcDbObjectId::kNull) {
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbLayerTableRecord;
    rec->setName(name);
    AcCmColor c;
    c.setColorIndex(color);
    rec->setColor(c);
    if (!linetype.isNull()) rec->setLinetypeObjectId(linetype);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, rec), Acad::eOk);
    rec->close();
    table->close();
    return id;
  }
  AcDbObjectId addLinetype(const ACHAR* name, std::initializer_list<double> dashes) {
    AcDbLinetypeTable* table = nullptr;
    EXPECT_EQ(db->getLinetypeTable(table, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbLinetypeTableRecord;
    rec->setName(name);
    // The number of dashes must be set before any single length can be stored. Positive lengths
    // are dashes, negative ones gaps, and zero is a dot.
    rec->setNumDashes(static_cast<int>(dashes.size()));
    int i = 0;
    for (double d : dashes) rec->setDashLengthAt(i++, d);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, rec), Acad::eOk);
    rec->close();
    table->close();
    return id;
  }
  // The entities must come from new: the block takes them over and the database deletes them. They
  // are given in the block's own coordinates, and the base point is what a reference puts at its
  // position.
  AcDbObjectId addBlock(const ACHAR* name, const AcGePoint3d& base,
                        std::initializer_list<AcDbEntity*> entities) {
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    auto* block = new AcDbBlockTableRecord;
    block->setName(name);
    block->setOrigin(base);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, block), Acad::eOk);
    table->close();
    for (AcDbEntity* e : entities) {
      EXPECT_EQ(block->appendAcDbEntity(e), Acad::eOk);
      // Closing hands the entity back to the database; until then a later open for reading or
      // writing could fail.
      e->close();
    }
    block->close();
    return id;
  }
  // Puts the entity into model space and closes it, so that the returned id can be opened by the
  // code under test. The caller must not delete the entity afterwards.
  AcDbObjectId append(AcDbEntity* e) {
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, e), Acad::eOk);
    e->close();
    ms->close();
    return id;
  }

  AcDbDatabase* db = nullptr;
  CDC dc;
  CBitmap bitmap;
  CBitmap* old = nullptr;
};

// ---- recorded calls -------------------------------------------------------------------------

TEST_F(PreviewTest, LinePensTakeTheirColourFromTheEntityOrItsLayer) {
  addLayer(L"RED", 1);
  struct Case {
    Adesk::UInt16 color;
    const ACHAR* layer;
    COLORREF pen;
  };
  const Case cases[] = {
      {0, L"RED", kWhite},           // by block: white
      {256, L"RED", acedGetRGB(1)},  // by layer: the layer's colour
      {3, L"RED", acedGetRGB(3)},    // its own
      {300, L"RED", acedGetRGB(1)},  // past 256: by layer
  };
  for (const Case& c : cases) {
    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(50, 0, 0));
    line.setLayer(c.layer);
    line.setColorIndex(c.color);
    const Calls lines = only(draw(&line), L"LineTo");
    ASSERT_EQ(lines.size(), 1u) << c.color;
    EXPECT_EQ(lines[0].pen.color, c.pen) << c.color;
    EXPECT_EQ(lines[0].pen.style, PS_SOLID);
    // The ends at x 0 and 50 land on 100 and 150, since the world origin is the middle of the
    // canvas.
    EXPECT_EQ(lines[0].points[0].x, 100);
    EXPECT_EQ(lines[0].points[1].x, 150);
  }
}

TEST_F(PreviewTest, DashedLinetypesGiveUserStylePensInDrawingUnitsAtEveryZoom) {
  // The pen takes lengths without sign, as its style array alternates between dash and gap: 10,
  // -5, 0, -5 becomes 10, 5, 0, 5. At zoom 3 these numbers stay the same while the line's end
  // moves from 120 to 160.
  const AcDbObjectId dashed = addLinetype(L"TRACO", {10.0, -5.0, 0.0, -5.0});
  addLayer(L"HIDDEN", 2, dashed);
  for (double zoom : {1.0, 3.0}) {
    AcDbLine own(AcGePoint3d(0, 0, 0), AcGePoint3d(20, 0, 0));
    own.setLinetype(dashed);
    AcDbLine byLayer(AcGePoint3d(0, 0, 0), AcGePoint3d(20, 0, 0));
    byLayer.setLayer(L"HIDDEN");  // linetype by layer: the layer's
    // The same pattern is reached in two ways, set on the entity itself and inherited from its
    // layer, and both must give equal pens.
    for (AcDbLine* line : {&own, &byLayer}) {
      const Calls lines = only(draw(line, zoom), L"LineTo");
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0].pen.style, PS_USERSTYLE);
      EXPECT_TRUE(lines[0].pen.geometric);
      EXPECT_EQ(lines[0].pen.dashes, (std::vector<DWORD>{10, 5, 0, 5})) << zoom;
      EXPECT_EQ(lines[0].points[1].x, 100 + static_cast<int>(20 * zoom));
    }
  }
  // BYBLOCK draws solid.
  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(20, 0, 0));
  line.setLinetype(L"BYBLOCK");
  EXPECT_EQ(only(draw(&line), L"LineTo")[0].pen.style, PS_SOLID);
}

TEST_F(PreviewTest, CirclesArcsPointsAndPolygonsAsTheDeviceDrawsThem) {
  // A filled circle is an ellipse with a brush; the default fill an outline.
  AcDbCircle circle(AcGePoint3d(10, 10, 0), AcGeVector3d::kZAxis, 20);
  Calls calls = draw(&circle);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].op, L"Arc");
  // The centre (10, 10) lands on (110, 90), so radius 20 puts the left edge at 90 and the top at
  // 70. Arc draws the full ellipse when its start and end points coincide.
  EXPECT_EQ(calls[0].points[0].x, 90);
  EXPECT_EQ(calls[0].points[2].y, 70);  // starts and ends at the top
  EXPECT_EQ(calls[0].points[3].y, 70);
  {
    KvWorldDraw wd;
    wd.previewGeometry().setDevice(&dc, screen(2));
    wd.previewGeometry().traits().setFillType(kAcGiFillAlways);
    wd.previewGeometry().traits().setColor(5);
    wd.geometry().circle(AcGePoint3d(0, 0, 0), 10, AcGeVector3d::kZAxis);
    // The canvas was not cleared here, so the arc drawn before is still on record; filtering by
    // name leaves the new call.
    const Calls e = only(kvwin::bitmapCalls(bitmap), L"Ellipse");
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0].brush, acedGetRGB(5));
    EXPECT_FALSE(e[0].hollowBrush);
    // Radius 10 at scale 2 is 20 device units, so the box is 40 wide.
    EXPECT_EQ(e[0].points[1].x - e[0].points[0].x, 40);
  }

  // The arc through (1, 0), (0, 1), (-1, 0), in both orders, runs from the right end to the
  // left one counter-clockwise on the screen: through the top.
  for (bool reversed : {false, true}) {
    KvWorldDraw wd;
    dc.FillSolidRect(CRect(0, 0, 200, 200), 0);
    // Scale 50 spreads the unit circle over the device from 50 to 150, which makes its top (100,
    // 50) and its bottom (100, 150).
    wd.previewGeometry().setDevice(&dc, screen(50));
    const AcGePoint3d a(1, 0, 0), m(0, 1, 0), b(-1, 0, 0);
    // Only the end points change places and the middle one stays, so both orders describe the same
    // half circle and must give the same start and end on the device.
    wd.geometry().circularArc(reversed ? b : a, m, reversed ? a : b);
    const Calls arcs = only(kvwin::bitmapCalls(bitmap), L"Arc");
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0].points[2].x, 150) << reversed;
    EXPECT_EQ(arcs[0].points[3].x, 50) << reversed;
    const kvgi::Image image = kvmfc::drawingImage(bitmap);
    // The end points alone cannot tell the upper half from the lower one, so the pixels are looked
    // at too.
    EXPECT_NE(image.at(100, 50), 0u) << reversed;   // the top of the circle
    EXPECT_EQ(image.at(100, 150), 0u) << reversed;  // not the bottom
  }
  {
    KvWorldDraw wd;
    wd.previewGeometry().setDevice(&dc, screen());
    dc.FillSolidRect(CRect(0, 0, 200, 200), 0);
    const AcGePoint3d p(5, 5, 0);
    // With start and end on the same point the three points fix no circle; the call answers false
    // and draws nothing.
    EXPECT_FALSE(wd.geometry().circularArc(p, AcGePoint3d(6, 6, 0), p));
    EXPECT_EQ(kvwin::bitmapCalls(bitmap).size(), 1u);  // only the fill
  }

  // An arc entity passing angle 0 runs counter-clockwise from its start: through the right.
  AcDbArc arc(AcGePoint3d(0, 0, 0), 50, 3 * kPi / 2, kPi / 2);
  calls = only(draw(&arc), L"Arc");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].points[2].y, 150);  // from the bottom
  EXPECT_EQ(calls[0].points[3].y, 50);   // to the top, counter-clockwise: the right half

  // A point is a dot one device unit long.
  AcDbPoint point(AcGePoint3d(7, 3, 0));
  calls = draw(&point);
  ASSERT_EQ(calls.size(), 1u);
  // The point (7, 3) lands on (107, 97). The second end lies one unit further right because a line
  // of no length would draw nothing.
  EXPECT_EQ(calls[0].points[0].x, 107);
  EXPECT_EQ(calls[0].points[1].x, 108);
  EXPECT_EQ(calls[0].points[1].y, 97);

  // A polygon without fill stays open; a filled one is a device polygon.
  for (AcGiFillType fill : {kAcGiFillNever, kAcGiFillAlways}) {
    KvWorldDraw wd;
    dc.FillSolidRect(CRect(0, 0, 200, 200), 0);
    wd.previewGeometry().setDevice(&dc, screen());
    wd.previewGeometry().traits().setFillType(fill);
    const AcGePoint3d square[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    wd.geometry().polygon(4, square);
    calls = kvwin::bitmapCalls(bitmap);
    // The first call is the clearing fill, the second the shape.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].op, fill == kAcGiFillAlways ? L"Polygon" : L"Polyline");
    // Four points in both cases: the device closes a Polygon by itself, and the unfilled outline
    // gets no fifth point to close it.
    EXPECT_EQ(calls[1].points.size(), 4u);
  }
}

TEST_F(PreviewTest, LightweightPolylinesDrawTheirLineAndArcSegments) {
  AcDbPolyline poly;
  // The vertices give a straight segment, a half circle and a segment of no length. A bulge is the
  // tangent of a quarter of the arc's angle, so 1.0 means 180 degrees.
  poly.addVertexAt(0, AcGePoint2d(0, 0));
  poly.addVertexAt(1, AcGePoint2d(40, 0), 1.0);  // a half circle up to (80, 0)
  poly.addVertexAt(2, AcGePoint2d(80, 0));
  poly.addVertexAt(3, AcGePoint2d(80, 0));  // coincident: nothing
  struct Case {
    Adesk::UInt32 from, count;
    std::vector<std::wstring> ops;
  };
  // Each case is a first vertex and a number of segments. Zero means all that remain, so from
  // vertex 0 the line and the arc are drawn; 9 segments from vertex 1 are cut to those that exist;
  // vertex 5 is past the end and gives nothing.
  const Case cases[] = {
      {0, 0, {L"LineTo", L"Arc"}},
      {1, 1, {L"Arc"}},
      {1, 9, {L"Arc"}},
      {5, 0, {}},
  };
  for (const Case& c : cases) {
    KvWorldDraw wd;
    dc.FillSolidRect(CRect(0, 0, 200, 200), 0);
    wd.previewGeometry().setDevice(&dc, screen());
    wd.geometry().pline(poly, c.from, c.count);
    std::vector<std::wstring> ops;
    const Calls calls = kvwin::bitmapCalls(bitmap);
    // Starts at 1 to leave out the clearing fill.
    for (size_t i = 1; i < calls.size(); ++i) ops.push_back(calls[i].op);
    EXPECT_EQ(ops, c.ops) << c.from << "+" << c.count;
    if (!c.ops.empty() && c.ops.back() == L"Arc") {
      // The bulge turns counter-clockwise: from (40, 0) under the chord to (80, 0).
      const kvwin::GdiCall& arc = calls.back();
      EXPECT_EQ(arc.points[2].x, 140);
      EXPECT_EQ(arc.points[3].x, 180);
      // The chord from 40 to 80 is the diameter of the half circle, so the box around the full
      // circle is 40 high.
      EXPECT_EQ(std::abs(arc.points[1].y - arc.points[0].y), 40);
    }
  }
}

TEST_F(PreviewTest, TextKeepsItsSizeOnScreenAndFallsBackToTheFontFile) {
  AcDbTextStyleTable* styles = nullptr;
  ASSERT_EQ(db->getTextStyleTable(styles, AcDb::kForWrite), Acad::eOk);
  auto* rec = new AcDbTextStyleTableRecord;
  rec->setName(L"ROMANS");
  rec->setFileName(L"romans.shx");
  // The size is cut to 9 whole points, and 9 * 96 / 72 gives the 12 pixels expected below. The
  // entity's own height of 100 plays no part.
  rec->setTextSize(9.7);
  AcDbObjectId styleId;
  ASSERT_EQ(styles->add(styleId, rec), Acad::eOk);
  rec->close();
  styles->close();

  for (double zoom : {1.0, 4.0}) {
    // A quarter turn is given in radians here and reaches the font as 900, since the escapement is
    // counted in tenths of a degree.
    AcDbText text(AcGePoint3d(10, 0, 0), L"PERFIL", styleId, 100.0, kPi / 2);
    const Calls calls = draw(&text, zoom);
    ASSERT_EQ(calls.size(), 1u);
    const kvwin::GdiCall& t = calls[0];
    EXPECT_EQ(t.op, L"DrawText");
    EXPECT_EQ(t.text, L"PERFIL");
    EXPECT_EQ(t.format, DT_NOCLIP | DT_BOTTOM);
    EXPECT_EQ(t.textAlign, TA_BASELINE);
    EXPECT_EQ(t.bkMode, TRANSPARENT);
    EXPECT_EQ(std::wstring(t.font.lfFaceName), L"romans.shx");
    EXPECT_EQ(t.font.lfHeight, 12);  // 9 points at 96 pixels an inch, whatever the zoom
    EXPECT_EQ(t.font.lfEscapement, 900);
    EXPECT_EQ(t.points[0].x, 100 + static_cast<int>(10 * zoom));
  }
  // A typeface, where the style has one, is the face.
  KvWorldDraw wd;
  wd.previewGeometry().setDevice(&dc, screen());
  AcGiTextStyle style;
  style.setTextSize(12);
  // The style gets a typeface but no file name. Its size of 12 points gives 12 * 96 / 72 = 16
  // pixels, and the first flag makes the weight bold.
  style.setFont(L"Arial", Adesk::kTrue, Adesk::kFalse, 0, 34);
  wd.geometry().text(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, L"A", 1,
                     Adesk::kFalse, style);
  const Calls calls = only(kvwin::bitmapCalls(bitmap), L"DrawText");
  ASSERT_FALSE(calls.empty());
  // The canvas still holds the last text of the loop above, so the newest call is the one to
  // check.
  EXPECT_EQ(std::wstring(calls.back().font.lfFaceName), L"Arial");
  EXPECT_EQ(calls.back().font.lfWeight, FW_BOLD);
  EXPECT_EQ(calls.back().font.lfHeight, 16);
}

// ---- transform ------------------------------------------------------------------------------

TEST_F(PreviewTest, WorldWindowMapsOntoTheClientCentredWithYUp) {
  struct Case {
    const char* name;
    int width, height;  // client
    double l, t, r, b;  // viewport (all 0: automatic, margin 0.1)
    AcGePoint3d world;  // a world point
    double x, y;        // where it lands
  };
  // This line is the only entry of the window, so the automatic viewport is its extents, 100 by
  // 50, plus the margin.
  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 50, 0));
  // The smaller of the two scales is used, so everything fits. A world of 100 x 100 in a 200 x 100
  // client gets scale 1, and x 0 lands on 50. With a margin of a tenth the line's extents grow to
  // 120 x 60, which gives scale 2 in a 240 x 120 client: x 0 is 10 from the left edge and lands on
  // 20, y 0 is 55 below the top and lands on 110.
  const Case cases[] = {
      {"centre", 200, 100, 0, 100, 100, 0, {50, 50, 0}, 100, 50},
      {"larger y is higher", 200, 100, 0, 100, 100, 0, {50, 100, 0}, 100, 0},
      {"tall fits the height", 200, 100, 0, 100, 100, 0, {0, 50, 0}, 50, 50},
      {"wide fits the width", 200, 100, 0, 10, 100, 0, {0, 5, 0}, 0, 50},
      {"margin of a tenth", 240, 120, 0, 0, 0, 0, {0, 0, 0}, 20, 110},
      {"margin, far corner", 240, 120, 0, 0, 0, 0, {100, 50, 0}, 220, 10},
      // Automatic, with the margin it had (none).
      {"coinciding corners are automatic", 240, 120, 7, 7, 7, 7, {0, 0, 0}, 0, 120},
      {"zero-width world", 200, 100, 5, 10, 5, 0, {500, -70, 0}, 100, 50},
      {"zero-height world", 200, 100, 0, 10, 100, 10, {30, 5, 0}, 100, 50},
      {"zero-height client", 200, 0, 0, 100, 100, 0, {0, 0, 0}, 100, 0},
  };
  for (const Case& c : cases) {
    TestWnd w;
    ASSERT_TRUE(w.Create(L"Static", L"", WS_CHILD, CRect(0, 0, c.width, c.height), nullptr, 1));
    w.append(&line);
    // Four zeros in the table stand for the automatic viewport. The case with four sevens goes
    // through setViewport instead, to reach the same result by coinciding corners.
    if (c.l == 0 && c.t == 0 && c.r == 0 && c.b == 0)
      w.setViewportAuto(0.1);
    else
      w.setViewport(c.l, c.t, c.r, c.b);
    AcGeMatrix3d xform;
    EXPECT_EQ(w.calcWorldToScreenXForm(xform), 1);
    const AcGePoint3d p = xform * c.world;
    // The cases without width or height would divide by zero if they were not caught; every world
    // point then lands on the middle of the client.
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << c.name;
    EXPECT_NEAR(p.x, c.x, 1e-9) << c.name;
    EXPECT_NEAR(p.y, c.y, 1e-9) << c.name;
    // The client centre is the world centre.
    AcGePoint3d back;
    // The round trip is also made where the matrix squeezes everything into one point and has no
    // inverse.
    w.clientToWorld(CPoint(c.width / 2, c.height / 2), back);
    AcGePoint3d centre = xform * back;
    EXPECT_NEAR(centre.x, c.width / 2, 1e-9) << c.name;
    EXPECT_NEAR(centre.y, c.height / 2, 1e-9) << c.name;
    w.removeAll();
    w.DestroyWindow();
  }
}

TEST_F(PreviewTest, ClicksReachTheHandlerAsWorldPoints) {
  struct Events : KvPreviewWndEvents {
    std::vector<AcGePoint3d> points;
    // Records the point and answers true; the test compares only the points that arrive.
    bool LButtonDown(AcGePoint3d p) override {
      points.push_back(p);
      return true;
    }
  } events;
  TestWnd w;
  ASSERT_TRUE(w.Create(L"Static", L"", WS_CHILD, CRect(0, 0, 200, 100), nullptr, 1));
  w.setViewport(0, 100, 100, 0);
  w.setEventHandler(&events);
  // The scale is 1 and the client centre (100, 50) is the world point (50, 50). A click at (150,
  // 25) is 50 to the right and 25 up, so it arrives as (100, 75).
  w.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(150, 25));
  // A double click reaches the same handler as a single one, which is why two points are expected.
  w.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(100, 50));
  ASSERT_EQ(events.points.size(), 2u);
  EXPECT_TRUE(events.points[0].isEqualTo(AcGePoint3d(100, 75, 0)));
  EXPECT_TRUE(events.points[1].isEqualTo(AcGePoint3d(50, 50, 0)));
  // After the handler is taken away a click must have no effect, so the count stays at two.
  w.setEventHandler(nullptr);
  w.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(1, 1));
  EXPECT_EQ(events.points.size(), 2u);
  w.DestroyWindow();
}

// ---- dimensions -----------------------------------------------------------------------------

// The frame of the fixture: a box of four lines, (0, 0) to (200, 100).
struct Frame {
  AcDbLine bottom{AcGePoint3d(0, 0, 0), AcGePoint3d(200, 0, 0)};
  AcDbLine right{AcGePoint3d(200, 0, 0), AcGePoint3d(200, 100, 0)};
  AcDbLine top{AcGePoint3d(200, 100, 0), AcGePoint3d(0, 100, 0)};
  AcDbLine left{AcGePoint3d(0, 100, 0), AcGePoint3d(0, 0, 0)};
  AcDbExtents box() const { return AcDbExtents(AcGePoint3d(0, 0, 0), AcGePoint3d(200, 100, 0)); }
};

TEST_F(PreviewTest, DimensionLinesGoThirtyUnitsBeyondTheNearerSide) {
  const Frame frame;
  struct Case {
    const char* name;
    double rotation;
    AcGePoint3d a, b;
    AcGePoint3d placed;
  };
  // The side nearer to the measured points is taken, and the line goes 30 past it as seen from
  // those points. At y 10 that side is the bottom, 0, so the line goes to -30; near the top it
  // goes to 100 + 30. From y -50 the way through the bottom side leads upwards, so the result is
  // 30, inside the box.
  const Case cases[] = {
      {"horizontal near the bottom", 0, {20, 10, 0}, {120, 10, 0}, {20, -30, 0}},
      {"horizontal near the top", 0, {20, 90, 0}, {120, 80, 0}, {20, 130, 0}},
      {"tie takes the bottom", 0, {20, 50, 0}, {120, 50, 0}, {20, -30, 0}},
      {"below the box comes back in", 0, {20, -50, 0}, {120, -50, 0}, {20, 30, 0}},
      {"vertical near the right", kPi / 2, {190, 20, 0}, {190, 80, 0}, {230, 20, 0}},
      {"vertical near the left", 3 * kPi / 2, {10, 20, 0}, {30, 80, 0}, {-30, 20, 0}},
      {"a quarter turn is horizontal", kPi / 4, {20, 10, 0}, {120, 40, 0}, {20, -30, 0}},
  };
  for (const Case& c : cases) {
    // The line point given here, (70, 50), is replaced: the placed point takes its other
    // coordinate from the first measured point, such as x 20 for a horizontal dimension.
    AcDbRotatedDimension dim(c.rotation, c.a, c.b, AcGePoint3d(70, 50, 0), L"100");
    EXPECT_EQ(fitDimLineOutside(&dim, frame.box()), 1);
    EXPECT_TRUE(dim.dimLinePoint().isEqualTo(c.placed)) << c.name;
  }
  // Nothing else in the picture: placed against the measured points themselves.
  AcDbRotatedDimension alone(0, AcGePoint3d(0, 0, 0), AcGePoint3d(100, 20, 0),
                             AcGePoint3d(50, 60, 0), L"100");
  // Fresh extents hold no point, so the box comes from the two measured points. Its bottom is y 0,
  // which puts the line at -30 below the first of them.
  fitDimLineOutside(&alone, AcDbExtents());
  EXPECT_TRUE(alone.dimLinePoint().isEqualTo(AcGePoint3d(0, -30, 0)));
}

TEST_F(PreviewTest, SubstituteDrawsTicksAndTextOnTheOuterSide) {
  AcDbRotatedDimension dim(0, AcGePoint3d(20, 10, 0), AcGePoint3d(120, 10, 0),
                           AcGePoint3d(70, -30, 0), L"100");
  const Calls calls = draw(&dim);
  const Calls lines = only(calls, L"LineTo");
  // Five lines: two extension lines, the dimension line and a tick at each of its ends. The checks
  // below rely on their order, with an extension line at 0 and the dimension line at 2.
  ASSERT_EQ(lines.size(), 5u);
  // The dimension line, 5 past each extension line, at y = -30.
  EXPECT_EQ(lines[2].points[0].x, 115);
  // The measured points at x 20 and 120 land on 120 and 220, and 5 more on either side gives 115
  // and 225.
  EXPECT_EQ(lines[2].points[1].x, 225);
  EXPECT_EQ(lines[2].points[0].y, 130);
  // The first extension line runs 5 past the dimension line.
  EXPECT_EQ(lines[0].points[1].y, 135);
  const Calls texts = only(calls, L"TextOut");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, L"100");
  EXPECT_EQ(texts[0].textAlign, TA_CENTER | TA_TOP);  // hangs below the line
  EXPECT_EQ(texts[0].textColor, RGB(0, 255, 255));
  EXPECT_EQ(std::wstring(texts[0].font.lfFaceName), L"RomamS");
  EXPECT_EQ(texts[0].points[0].x, 170);

  struct Case {
    double rotation;
    AcGePoint3d a, b, line;
    UINT align;
  };
  // The alignment makes the text grow away from the measured points: upwards from a line above
  // them, to the right of a line on their right, and to the left of one on their left.
  const Case sides[] = {
      {0, {0, 0, 0}, {50, 0, 0}, {0, 30, 0}, TA_CENTER | TA_BOTTOM},
      {kPi / 2, {0, 0, 0}, {0, 50, 0}, {30, 0, 0}, TA_LEFT | TA_BASELINE},
      {kPi / 2, {0, 0, 0}, {0, 50, 0}, {-30, 0, 0}, TA_RIGHT | TA_BASELINE},
  };
  for (const Case& c : sides) {
    AcDbRotatedDimension side(c.rotation, c.a, c.b, c.line, L"50");
    const Calls t = only(draw(&side), L"TextOut");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].textAlign, c.align) << c.line.x << "," << c.line.y;
  }

  // Its extents: the points, widened by 15 a character sideways and 25 up and down.
  RotatedDimensionWrapper wrapper(&dim);
  AcDbExtents e;
  ASSERT_EQ(wrapper.getGeomExtents(e), Acad::eOk);
  // Three characters widen the box by 45, so x runs from 20 - 45 = -25 to 120 + 45 = 165. In y it
  // runs from the line at -30 less 25 to the points at 10 plus 25.
  EXPECT_TRUE(e.minPoint().isEqualTo(AcGePoint3d(-25, -55, 0)));
  EXPECT_TRUE(e.maxPoint().isEqualTo(AcGePoint3d(165, 35, 0)));
  AcDbRotatedDimension empty(0, AcGePoint3d(20, 10, 0), AcGePoint3d(120, 10, 0),
                             AcGePoint3d(70, -30, 0), L"");
  RotatedDimensionWrapper bare(&empty);
  // Reset first, so that the box of the dimension before cannot hide a wrong result.
  e = AcDbExtents();
  ASSERT_EQ(bare.getGeomExtents(e), Acad::eOk);
  // Without characters nothing is added sideways, while the 25 up and down stay.
  EXPECT_TRUE(e.minPoint().isEqualTo(AcGePoint3d(20, -55, 0)));
  EXPECT_TRUE(e.maxPoint().isEqualTo(AcGePoint3d(120, 35, 0)));
  const Calls bareText = only(draw(&empty), L"TextOut");
  // Either no text call at all or one with an empty string is accepted.
  EXPECT_TRUE(bareText.empty() || bareText[0].text.empty());

  // Aligned dimensions draw nothing.
  AcDbAlignedDimension aligned(AcGePoint3d(0, 0, 0), AcGePoint3d(50, 50, 0), AcGePoint3d(0, 60, 0),
                               L"70");
  EXPECT_TRUE(draw(&aligned).empty());
}

TEST_F(PreviewTest, PaintingPlacesDimensionsOnCopiesAndKeepsTheClientsOwn) {
  Frame frame;
  AcDbRotatedDimension width(0, AcGePoint3d(0, 10, 0), AcGePoint3d(200, 10, 0),
                             AcGePoint3d(100, 50, 0), L"200");
  AcDbRotatedDimension height(kPi / 2, AcGePoint3d(190, 0, 0), AcGePoint3d(190, 100, 0),
                              AcGePoint3d(150, 50, 0), L"100");
  AcDbAlignedDimension aligned(AcGePoint3d(0, 0, 0), AcGePoint3d(900, 900, 0),
                               AcGePoint3d(0, 950, 0), L"x");
  KvPreviewWnd w;
  ASSERT_TRUE(w.Create(L"Static", L"", WS_CHILD, CRect(0, 0, 300, 200), nullptr, 1));
  // Empty, it paints the background alone.
  w.Invalidate();
  w.UpdateWindow();
  Calls calls = kvwin::bitmapCalls(kvwin::windowSurface(w.m_hWnd));
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].op, L"FillRect");
  EXPECT_EQ(calls[0].brush, 0u);
  // These entities live on the stack and the window is given their addresses, so the entries are
  // removed before the function ends.
  for (AcDbEntity* e : std::initializer_list<AcDbEntity*>{&frame.bottom, &frame.right, &frame.top,
                                                          &frame.left, &width, &height, &aligned})
    w.append(e);

  double l = 0, t = 0, r = 0, b = 0;
  EXPECT_EQ(w.getBounds(l, t, r, b), 1);
  // The aligned dimension is left out; the placed ones reach below and to the right.
  EXPECT_DOUBLE_EQ(b, -30 - 25);
  // The height is measured at x 190, nearer to the right side, so its line goes to 230, and three
  // characters add 45.
  EXPECT_DOUBLE_EQ(r, 230 + 15 * 3);
  EXPECT_DOUBLE_EQ(t, 100 + 25);
  // Asking for the bounds places the dimensions too, yet the caller's object must still have its
  // own line point.
  EXPECT_TRUE(width.dimLinePoint().isEqualTo(AcGePoint3d(100, 50, 0)));

  // Nothing repaints before the client invalidates.
  w.UpdateWindow();
  EXPECT_EQ(kvwin::bitmapCalls(kvwin::windowSurface(w.m_hWnd)).size(), 1u);
  w.setViewportAuto(0.0);
  w.Invalidate();
  w.UpdateWindow();
  calls = kvwin::bitmapCalls(kvwin::windowSurface(w.m_hWnd));
  // One text for each rotated dimension; the aligned one adds none.
  EXPECT_EQ(only(calls, L"TextOut").size(), 2u);
  EXPECT_TRUE(width.dimLinePoint().isEqualTo(AcGePoint3d(100, 50, 0)));
  EXPECT_TRUE(height.dimLinePoint().isEqualTo(AcGePoint3d(150, 50, 0)));

  // The dimension line of the width lies 30 below the frame: the frame's bottom line and the
  // dimension line are 30 world units apart on the picture.
  AcGeMatrix3d xform;
  static_cast<TestWnd&>(w).calcWorldToScreenXForm(xform);
  const int bottomY = static_cast<int>((xform * AcGePoint3d(0, 0, 0)).y);
  // The recorded points are whole pixels, so the transformed y is cut to an integer before it is
  // compared.
  const int dimY = static_cast<int>((xform * AcGePoint3d(0, -30, 0)).y);
  const Calls lines = only(calls, L"LineTo");
  bool found = false;
  // A horizontal line at the expected height is enough; the search does not depend on where in the
  // drawing order the dimension comes.
  for (const auto& c : lines) found |= c.points[0].y == dimY && c.points[1].y == dimY;
  EXPECT_TRUE(found);
  EXPECT_NE(bottomY, dimY);

  // With an explicit viewport the dimensions keep their own lines.
  w.setViewport(-50, 200, 300, -100);
  w.Invalidate();
  w.UpdateWindow();
  static_cast<TestWnd&>(w).calcWorldToScreenXForm(xform);
  const int ownY = static_cast<int>((xform * AcGePoint3d(0, 50, 0)).y);
  calls = only(kvwin::bitmapCalls(kvwin::windowSurface(w.m_hWnd)), L"LineTo");
  found = false;
  for (const auto& c : calls) found |= c.points[0].y == ownY && c.points[1].y == ownY;
  EXPECT_TRUE(found);
  // The answer is the number of entries dropped: four frame lines, two rotated dimensions and the
  // aligned one.
  EXPECT_EQ(w.removeAll(), 7);
  w.DestroyWindow();
}

TEST_F(PreviewTest, EntriesByIdAreOpenedForEachPassAndClosedAgain) {
  // Both entities now belong to the database and are known here only by id, so the test does not
  // delete them; TearDown does, together with the database.
  const AcDbObjectId line = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0)));
  const AcDbObjectId dim = append(new AcDbRotatedDimension(
      0, AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), AcGePoint3d(50, 40, 0), L"100"));
  KvPreviewWnd w;
  ASSERT_TRUE(w.Create(L"Static", L"", WS_CHILD, CRect(0, 0, 100, 100), nullptr, 1));
  AcArray<AcDbObjectId> ids;
  ids.append(line);
  ids.append(dim);
  EXPECT_EQ(w.append(ids), 2);
  EXPECT_EQ(w.append(AcDbObjectId::kNull), 2);  // skipped when it does not open
  double l = 0, t = 0, r = 0, b = 0;
  w.getBounds(l, t, r, b);
  // A dimension given by id is placed outside like one given by address: the line at -30 and 25
  // more for the text.
  EXPECT_DOUBLE_EQ(b, -30 - 25);
  w.setViewportAuto(0.1);
  w.Invalidate();
  w.UpdateWindow();
  EXPECT_EQ(only(kvwin::bitmapCalls(kvwin::windowSurface(w.m_hWnd)), L"TextOut").size(), 1u);
  AcDbRotatedDimension* opened = nullptr;
  // Opening for writing fails while anyone still has the object open, so success shows that bounds
  // and painting closed it.
  ASSERT_EQ(acdbOpenObject(opened, dim, AcDb::kForWrite), Acad::eOk);  // closed again
  // The stored dimension still has its line at y 40, although the picture shows it elsewhere.
  EXPECT_TRUE(opened->dimLinePoint().isEqualTo(AcGePoint3d(50, 40, 0)));
  opened->close();
  w.removeAll();
  w.DestroyWindow();
}

// ---- blocks ---------------------------------------------------------------------------------

TEST_F(PreviewTest, BlocksArePlacedByTheirReferencesAndKeepTheirEntitiesTraits) {
  auto* red = new AcDbLine(AcGePoint3d(10, 0, 0), AcGePoint3d(20, 0, 0));
  red->setColorIndex(1);
  auto* byBlock = new AcDbLine(AcGePoint3d(10, 0, 0), AcGePoint3d(10, 5, 0));
  byBlock->setColorIndex(0);
  // Both lines start at the base point (10, 0), so a reference at the origin shows them starting
  // at (0, 0).
  const AcDbObjectId plate = addBlock(L"CHAPA", AcGePoint3d(10, 0, 0), {red, byBlock});
  // The outer block holds only a reference to the inner one, 50 to the right, so its two lines are
  // reached through two levels.
  auto* inner = new AcDbBlockReference(AcGePoint3d(50, 0, 0), plate);
  const AcDbObjectId outer = addBlock(L"CONJUNTO", AcGePoint3d(0, 0, 0), {inner});

  struct Case {
    const char* name;
    AcDbObjectId block;
    AcGePoint3d position;
    double rotation;
    AcGeScale3d scale;
    // Device ends of the red line and of the by-block one (world, screen() at scale 1).
    AcGePoint3d redFrom, redTo, blockTo;
  };
  // The order is base point, scale, rotation, position. In the scaled case the red line's length
  // of 10 becomes 20 along x and is then turned to (0, 20); the other line's 5 along y is not
  // scaled and turns to (-5, 0). Turning first would give different ends.
  const Case cases[] = {
      {"base point at the position",
       plate,
       {0, 0, 0},
       0,
       {1, 1, 1},
       {0, 0, 0},
       {10, 0, 0},
       {0, 5, 0}},
      {"moved and turned",
       plate,
       {30, 40, 0},
       kPi / 2,
       {1, 1, 1},
       {30, 40, 0},
       {30, 50, 0},
       {25, 40, 0}},
      {"scaled before it is turned",
       plate,
       {0, 0, 0},
       kPi / 2,
       {2, 1, 1},
       {0, 0, 0},
       {0, 20, 0},
       {-5, 0, 0}},
      {"nested follows the outer",
       outer,
       {0, 10, 0},
       0,
       {1, 1, 1},
       {50, 10, 0},
       {60, 10, 0},
       {50, 15, 0}},
  };
  // Turns a world point into the whole pixel that the recorded call should hold, using the same
  // matrix as draw at scale 1.
  auto device = [](const AcGePoint3d& p) {
    const AcGePoint3d d = screen() * p;
    return CPoint(static_cast<int>(d.x), static_cast<int>(d.y));
  };
  for (const Case& c : cases) {
    AcDbBlockReference ref(c.position, c.block);
    ref.setRotation(c.rotation);
    ref.setScaleFactors(c.scale);
    // Green on the reference must appear nowhere: the red line keeps its colour, and the by-block
    // line is white instead of taking the reference's.
    ref.setColorIndex(3);
    const Calls lines = only(draw(&ref), L"LineTo");
    ASSERT_EQ(lines.size(), 2u) << c.name;
    EXPECT_EQ(lines[0].pen.color, acedGetRGB(1)) << c.name;  // its own colour
    EXPECT_EQ(lines[1].pen.color, kWhite) << c.name;         // by block: white
    EXPECT_EQ(lines[0].points[0], device(c.redFrom)) << c.name;
    EXPECT_EQ(lines[0].points[1], device(c.redTo)) << c.name;
    EXPECT_EQ(lines[1].points[1], device(c.blockTo)) << c.name;
  }

  // A block referenced twice is drawn twice.
  KvWorldDraw wd;
  dc.FillSolidRect(CRect(0, 0, 200, 200), 0);
  wd.previewGeometry().setDevice(&dc, screen());
  // Both references name the same block, so two lines from each make four; drawing must not leave
  // out a block it has already expanded.
  AcDbBlockReference one(AcGePoint3d(0, 0, 0), plate), two(AcGePoint3d(0, 50, 0), plate);
  previewDrawEntity(&one, wd);
  previewDrawEntity(&two, wd);
  EXPECT_EQ(only(kvwin::bitmapCalls(bitmap), L"LineTo").size(), 4u);
  // A missing block draws nothing.
  AcDbBlockReference missing(AcGePoint3d(0, 0, 0), AcDbObjectId::kNull);
  EXPECT_TRUE(draw(&missing).empty());
}

// ---- the window's own services ----------------------------------------------------------------

TEST_F(PreviewTest, ColoursFontsAndFitting) {
  addLayer(L"GREEN", 3);
  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  line.setLayer(L"GREEN");
  unsigned long rgb = 0;
  // The line has no colour of its own, so the answer comes from its layer.
  EXPECT_EQ(KvPreviewWnd::getColor(&line, rgb), 1);
  EXPECT_EQ(rgb, acedGetRGB(3));
  line.setColorIndex(0);
  KvPreviewWnd::getColor(&line, rgb);
  // Colour 0, by block, is answered as the colour of index 255.
  EXPECT_EQ(rgb, acedGetRGB(255));

  // The font dialog: chosen, the window repaints; cancelled, it answers -1.
  KvPreviewWnd w;
  ASSERT_TRUE(w.Create(L"Static", L"", WS_CHILD, CRect(0, 0, 200, 100), nullptr, 1));
  kved::resetDialogSession();
  kved::clearInput();
  // The dialog waits for its answers, so they are queued before it is opened.
  kved::pushInput(L"{dialog set 1136 Courier New}");
  kved::pushInput(L"{dialog set 1138 10}");  // a blank font has no size yet
  kved::pushInput(L"{dialog ok}");
  EXPECT_EQ(w.userSelectFont(), 1) << kved::transcript();
  // Painting answers true because the new font invalidated the window, and it also uses that up. A
  // false after the cancelled dialog therefore shows that nothing was invalidated again.
  EXPECT_TRUE(kvwin::paintWindow(w.m_hWnd));
  kved::pushInput(L"{dialog cancel}");
  EXPECT_EQ(w.userSelectFont(), -1);
  EXPECT_FALSE(kvwin::paintWindow(w.m_hWnd));
  EXPECT_EQ(w.userSelectFont(), -1);  // nobody answers: cancelled

  TestWnd fit;
  ASSERT_TRUE(fit.Create(L"Static", L"", WS_CHILD, CRect(0, 0, 200, 100), nullptr, 2));
  CDC mapped;
  mapped.CreateCompatibleDC(nullptr);
  // Window and viewport extents have an effect only in a mapping mode that can be scaled.
  mapped.SetMapMode(MM_ANISOTROPIC);
  EXPECT_EQ(fit.scaleImage(CRect(0, 0, 1000, 400), mapped), 1);
  // 1000 units across 950 of the 200 pixels' thousandths: centred on the client.
  POINT centre{500, 200};
  mapped.LPtoDP(&centre);
  EXPECT_EQ(centre.x, 100);
  EXPECT_EQ(centre.y, 50);
  EXPECT_EQ(fit.scaleImage(CRect(0, 0, 0, 0), mapped), 1);  // nothing to fit
  w.DestroyWindow();
  fit.DestroyWindow();
}

// ---- the picture ------------------------------------------------------------------------------

TEST_F(PreviewTest, PictureOfASmallFrame) {
  addLayer(L"PERFIL", 2);
  // The linetype is added first, as the argument of the outer call, so that the layer can refer to
  // it.
  addLayer(L"EIXO", 1, addLinetype(L"EIXO", {12.0, -4.0, 2.0, -4.0}));
  // A portal frame: two columns and a beam, an axis, a plate block used at both feet.
  std::vector<AcDbEntity*> owned;
  // Creates a line and remembers it for deletion at the end, since the window does not take over
  // what is appended by address.
  auto line = [&](double x0, double y0, double x1, double y1, const ACHAR* layer) {
    auto* l = new AcDbLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0));
    l->setLayer(layer);
    owned.push_back(l);
  };
  line(0, 0, 0, 300, L"PERFIL");
  line(20, 0, 20, 300, L"PERFIL");
  line(380, 0, 380, 300, L"PERFIL");
  line(400, 0, 400, 300, L"PERFIL");
  line(0, 300, 400, 300, L"PERFIL");
  line(0, 280, 400, 280, L"PERFIL");
  line(200, -20, 200, 320, L"EIXO");
  auto* plate = new AcDbLine(AcGePoint3d(-20, 0, 0), AcGePoint3d(40, 0, 0));
  plate->setColorIndex(4);
  auto* hole = new AcDbCircle(AcGePoint3d(-10, 5, 0), AcGeVector3d::kZAxis, 4);
  hole->setColorIndex(4);
  // The plate runs from -20 to 40 around the base point at 10, so a reference at 10 or 390 centres
  // it under a column. Plate and hole now belong to the block and must not be put into the list of
  // owned entities.
  const AcDbObjectId base = addBlock(L"BASE", AcGePoint3d(10, 0, 0), {plate, hole});
  owned.push_back(new AcDbBlockReference(AcGePoint3d(10, 0, 0), base));
  owned.push_back(new AcDbBlockReference(AcGePoint3d(390, 0, 0), base));
  // Both dimensions are given lines inside the frame; the automatic viewport moves them outside in
  // the picture.
  owned.push_back(new AcDbRotatedDimension(0, AcGePoint3d(10, 0, 0), AcGePoint3d(390, 0, 0),
                                           AcGePoint3d(200, 100, 0), L"380"));
  owned.push_back(new AcDbRotatedDimension(
      kPi / 2, AcGePoint3d(400, 0, 0), AcGePoint3d(400, 300, 0), AcGePoint3d(300, 150, 0), L"300"));
  KvPreviewWnd w;
  ASSERT_TRUE(w.Create(L"Static", L"", WS_CHILD, CRect(0, 0, 320, 240), nullptr, 1));
  for (AcDbEntity* e : owned) w.append(e);
  w.setViewportAuto(0.1);
  w.Invalidate();
  w.UpdateWindow();
  const std::string png = kvmfc::windowDrawingPngBytes(w.m_hWnd);
  // The first four bytes of the PNG signature. The hexadecimal escape ends before the P, which is
  // not a hexadecimal digit.
  ASSERT_EQ(png.substr(0, 4), "\x89PNG");
  const std::filesystem::path out = std::filesystem::path(kvwin::stateDir()) / "pictures";
  std::filesystem::create_directories(out);
  // The stream is a temporary, so the file is written and closed by the end of this statement.
  std::ofstream(out / "preview-frame.png", std::ios::binary) << png;
  const kvgi::Image image = kvmfc::drawingImage(kvwin::windowSurface(w.m_hWnd));
  int lit = 0;
  // The background is black, so a pixel other than zero was drawn on.
  for (Adesk::UInt32 p : image.pixels) lit += p != 0;
  // A low bound out of 320 x 240 = 76800 pixels: it catches an empty picture and leaves the looks
  // to the person who opens the file.
  EXPECT_GT(lit, 500);
  // The window holds bare addresses, so its entries go before the entities are deleted below.
  w.removeAll();
  w.DestroyWindow();
  for (AcDbEntity* e : owned) delete e;
}

}  // namespace

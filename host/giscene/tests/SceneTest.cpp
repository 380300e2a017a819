// Drawing a database: entities through their own drawing, picks answering their markers,
// pictures with the layer and linetype tables.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "db/AcDbArc.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSolid.h"
#include "db/AcDbText.h"
#include "db/AcDbSymbolTable.h"
#include "gi/GiGeometry.h"
#include "gi/GiHighlight.h"
#include "giscene/GiScene.h"
#include "gi/tests/support/MarkedEntity.h"
#include "win/Paths.h"
#include "win/TextFiles.h"

namespace {

// Draws nothing of its own; explodes into one line.
class SilentEntity : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(SilentEntity);

 protected:
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& pieces) const override {
    // The caller owns the new line; drawEntity deletes it once it is recorded.
    pieces.append(new AcDbLine(AcGePoint3d(0, 30, 0), AcGePoint3d(10, 30, 0)));
    return Acad::eOk;
  }
};
ACRX_CONS_DEFINE_MEMBERS(SilentEntity, AcDbEntity, 1)

// Draws parts of a closed polyline whose second segment is a half circle.
class PlineEntity : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(PlineEntity);
  // First segment and number of segments to draw, where a number of 0 means all up to the end.
  Adesk::UInt32 from = 0, segments = 0;

 protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override {
    AcDbPolyline poly;
    const AcGePoint2d pts[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // A bulge of 1 on vertex 1 turns the segment from (10, 0) to (10, 10) into a half circle
    // around (10, 5) with radius 5.
    for (unsigned i = 0; i < 4; ++i) poly.addVertexAt(i, pts[i], i == 1 ? 1.0 : 0.0);
    poly.setClosed(true);
    wd->geometry().pline(poly, from, segments);
    return Adesk::kTrue;
  }
};
ACRX_CONS_DEFINE_MEMBERS(PlineEntity, AcDbEntity, 1)

// Draws the entities of a block record under a transform, as a block reference does.
class InsertLike : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(InsertLike);
  // Both fields are set by the test before the entity is appended, since any later drawing reads
  // them.
  AcDbObjectId block;
  AcGeMatrix3d xform;

 protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override {
    AcDbBlockTableRecord* rec = nullptr;
    // Returns before the push, so a block that does not open leaves the transform stack as it was.
    if (acdbOpenObject(rec, block, AcDb::kForRead) != Acad::eOk) return Adesk::kTrue;
    const AcDbObjectIdArray ids = rec->entityIds();
    rec->close();
    // Every entity drawn up to the matching pop is moved by the transform; a missing pop would
    // move whatever is drawn next as well.
    wd->geometry().pushModelTransform(xform);
    for (int i = 0; i < ids.length(); ++i) {
      AcDbEntity* ent = nullptr;
      if (acdbOpenAcDbEntity(ent, ids[i], AcDb::kForRead) != Acad::eOk) continue;
      // The nested draw goes through the recorder, which keeps this entity as the owner and
      // settles layers and colours that depend on the reference.
      wd->geometry().draw(ent);
      ent->close();
    }
    wd->geometry().popModelTransform();
    return Adesk::kTrue;
  }
};
ACRX_CONS_DEFINE_MEMBERS(InsertLike, AcDbEntity, 1)

class SceneTest : public ::testing::Test {
 protected:
  // The test classes have to be registered before the class hierarchy is built, and that comes
  // before their first objects are made.
  void SetUp() override {
    MarkedEntity::rxInit();
    SilentEntity::rxInit();
    PlineEntity::rxInit();
    InsertLike::rxInit();
    acrxBuildClassHierarchy();
    db = new AcDbDatabase;
  }
  void TearDown() override { delete db; }

  // Puts the entity into model space and closes it. After that the database owns it, and the
  // drawing code can open it; an entity still held open for writing would be left out without an
  // error.
  AcDbObjectId append(AcDbEntity* ent, const ACHAR* layer = nullptr) {
    if (layer) ent->setLayer(layer);
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, ent), Acad::eOk);
    ent->close();
    ms->close();
    return id;
  }
  // Turning a layer off and freezing it are separate switches because the tests expect different
  // results for the contents of references.
  AcDbObjectId addLayer(const ACHAR* name, Adesk::UInt16 color, bool frozen = false,
                        bool off = false) {
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbLayerTableRecord;
    rec->setName(name);
    AcCmColor c;
    c.setColorIndex(color);
    rec->setColor(c);
    rec->setIsFrozen(frozen);
    rec->setIsOff(off);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, rec), Acad::eOk);
    rec->close();
    table->close();
    return id;
  }
  // Positive lengths are dashes, negative ones gaps and 0 a dot.
  AcDbObjectId addLinetype(const ACHAR* name, std::initializer_list<double> dashes) {
    AcDbLinetypeTable* table = nullptr;
    EXPECT_EQ(db->getLinetypeTable(table, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbLinetypeTableRecord;
    rec->setName(name);
    // The number of dashes comes first, as it makes the places that setDashLengthAt fills.
    rec->setNumDashes(static_cast<int>(dashes.size()));
    int i = 0;
    double length = 0;
    for (double d : dashes) {
      rec->setDashLengthAt(i++, d);
      // Gaps count with their size and not their sign: {5, -5} makes a pattern of length 10, where
      // a plain sum would give 0.
      length += std::fabs(d);
    }
    rec->setPatternLength(length);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, rec), Acad::eOk);
    rec->close();
    table->close();
    return id;
  }
  AcDbDatabase* db = nullptr;
};

// Follows one entity through recording, picking and measuring. Its four primitives carry the
// markers 1 to 4, and each has to keep the entity's id and layer.
TEST_F(SceneTest, RecordsACustomEntityAndPicksAnswerItsMarkers) {
  const AcDbObjectId layer = addLayer(L"PERFIS", 1);
  const AcDbObjectId id = append(new MarkedEntity, L"PERFIS");
  kvgi::Record record;
  ASSERT_EQ(kvgi::recordBlock(db, record), Acad::eOk);
  ASSERT_EQ(record.primitives.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(record.primitives[i].marker, static_cast<Adesk::LongPtr>(i + 1));
    EXPECT_EQ(record.primitives[i].owner, id);
    EXPECT_EQ(record.primitives[i].traits.layer, layer);
    // The square sets a colour of its own, which the text after it keeps.
    if (i >= 2) {
      EXPECT_EQ(record.primitives[i].traits.color.colorIndex(), 5);
    } else {
      EXPECT_TRUE(record.primitives[i].traits.color.isByLayer());
    }
  }
  const kvgi::DatabaseResolver resolver(db);
  // The point lies on the second primitive, so the pick must answer marker 2 and not just the
  // entity.
  const auto onArc = kvgi::pickAt(record, AcGePoint2d(25, 5), 0.5, &resolver);
  ASSERT_FALSE(onArc.empty());
  EXPECT_EQ(onArc.front().owner, id);
  EXPECT_EQ(onArc.front().marker, 2);
  // Far above everything drawn, so an aperture of 0.5 finds nothing.
  EXPECT_TRUE(kvgi::pickAt(record, AcGePoint2d(0, 20), 0.5, &resolver).empty());

  AcDbEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(ent, id, AcDb::kForRead), Acad::eOk);
  AcDbExtents extents;
  EXPECT_EQ(kvgi::drawnExtents(ent, extents), Acad::eOk);
  ent->close();
  EXPECT_TRUE(extents.minPoint().isEqualTo(AcGePoint3d(0, 0, 0)));
  EXPECT_NEAR(extents.maxPoint().x, 55.0, 1e-9);  // the text "A1" is 12 units of 2.5/6
  EXPECT_NEAR(extents.maxPoint().y, 5.0, 1e-9);
}

// Highlights are held outside the record and the database, so the test takes back each one it
// sets; one left over would show up in other tests.
TEST_F(SceneTest, HighlightsAPathInPictures) {
  const AcDbObjectId id = append(new MarkedEntity);
  ASSERT_EQ(kvgi::highlightPath(AcDbFullSubentPath(id, AcDb::kEdgeSubentType, 2), true), Acad::eOk);
  EXPECT_TRUE(kvgi::isHighlightHeld(id, 2));
  EXPECT_FALSE(kvgi::isHighlightHeld(id, 1));
  kvgi::PictureOptions options;
  // Without this option the two pictures compared below would have no reason to differ.
  options.showHeldHighlights = true;
  // Rendered while the highlight is held. The second picture is made after its release from a
  // fresh record of the same drawing, so the highlight is the only difference left.
  const kvgi::Image held = [&] {
    kvgi::Record record;
    kvgi::recordBlock(db, record);
    return kvgi::renderImage(record, options, nullptr);
  }();
  ASSERT_EQ(kvgi::highlightPath(AcDbFullSubentPath(id, AcDb::kEdgeSubentType, 2), false),
            Acad::eOk);
  EXPECT_FALSE(kvgi::isHighlightHeld(id, 2));
  kvgi::Record record;
  kvgi::recordBlock(db, record);
  EXPECT_NE(kvgi::renderImage(record, options, nullptr).pixels, held.pixels);
  // A path without a sub-entity is the entity whole.
  AcDbObjectIdArray ids;
  ids.append(id);
  // Switching on the whole entity makes every marker count as held, and marker 3, which was never
  // named, shows it.
  ASSERT_EQ(kvgi::highlightPath(AcDbFullSubentPath(ids, AcDbSubentId()), true), Acad::eOk);
  EXPECT_TRUE(kvgi::isHighlightHeld(id, 3));
  ASSERT_EQ(kvgi::highlightPath(AcDbFullSubentPath(ids, AcDbSubentId()), false), Acad::eOk);
  // Switching off the whole entity has to leave nothing behind, neither for it nor for its
  // markers.
  EXPECT_TRUE(kvgi::heldHighlights().empty());
  // A path without any entity has nothing to hold the highlight.
  EXPECT_EQ(kvgi::highlightPath(AcDbFullSubentPath(), true), Acad::eInvalidInput);
}

// The hidden line lies between others that can be found, so the checks tell a layer that is off
// from a miss.
TEST_F(SceneTest, PicksAndSelectsEntitiesOfTheDatabase) {
  addLayer(L"OFF", 2, false, true);
  const AcDbObjectId marked = append(new MarkedEntity);
  const AcDbObjectId line = append(new AcDbLine(AcGePoint3d(0, -10, 0), AcGePoint3d(60, -10, 0)));
  append(new AcDbLine(AcGePoint3d(0, -20, 0), AcGePoint3d(60, -20, 0)), L"OFF");
  AcDbObjectId picked;
  Adesk::GsMarker marker = 0;
  ASSERT_TRUE(kvgi::pickEntity(db, AcGePoint3d(25, 5, 0), 0.5, picked, marker));
  EXPECT_EQ(picked, marked);
  EXPECT_EQ(marker, 2);
  // The point is 0.2 below the line and within the aperture of 0.5. A plain line sets no marker of
  // its own and answers 1.
  ASSERT_TRUE(kvgi::pickEntity(db, AcGePoint3d(30, -10.2, 0), 0.5, picked, marker));
  EXPECT_EQ(picked, line);
  EXPECT_EQ(marker, 1);
  EXPECT_FALSE(kvgi::pickEntity(db, AcGePoint3d(30, -20, 0), 0.5, picked, marker));  // layer off
  EXPECT_FALSE(kvgi::pickEntity(nullptr, AcGePoint3d(25, 5, 0), 0.5, picked, marker));
  using Ids = std::vector<AcDbObjectId>;
  // The window encloses all three entities. The line at y = -20 is missing because its layer is
  // off, and the others come in drawing order.
  EXPECT_EQ(kvgi::selectEntities(db, AcGePoint3d(-1, -30, 0), AcGePoint3d(70, 10, 0), false),
            (Ids{marked, line}));
  // The box from x = 5 to 6 cuts through a line that runs from 0 to 60: a crossing selection takes
  // it, while a window needs the whole line inside.
  EXPECT_EQ(kvgi::selectEntities(db, AcGePoint3d(5, -11, 0), AcGePoint3d(6, -9, 0), true),
            (Ids{line}));
  EXPECT_EQ(kvgi::selectEntities(db, AcGePoint3d(5, -11, 0), AcGePoint3d(6, -9, 0), false), Ids{});
}

// The entity records nothing itself, so the single primitive must come from its exploded line.
TEST_F(SceneTest, FallsBackToWhatAnEntityExplodesInto) {
  const AcDbObjectId id = append(new SilentEntity);
  kvgi::Record record;
  ASSERT_EQ(kvgi::recordBlock(db, record), Acad::eOk);
  ASSERT_EQ(record.primitives.size(), 1u);
  // The owner is the entity and not the piece, which has already been deleted.
  EXPECT_EQ(record.primitives[0].owner, id);
  EXPECT_EQ(kvgi::pickAt(record, AcGePoint2d(5, 30), 0.1).at(0).owner, id);
}

TEST_F(SceneTest, PlineDrawsTheSegmentsAsked) {
  // Each row gives the segments asked for and the points, bulges and closed flag expected back.
  // Only the whole polyline stays closed; a part of it is open and ends with its last vertex,
  // whose bulge is 0.
  struct Case {
    Adesk::UInt32 from, segments;
    std::vector<AcGePoint3d> points;
    std::vector<double> bulges;
    bool closed;
  } cases[] = {
      {0, 0, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, {0, 1, 0, 0}, true},
      {1, 1, {{10, 0, 0}, {10, 10, 0}}, {1, 0}, false},
      {3, 0, {{0, 10, 0}, {0, 0, 0}}, {0, 0}, false},  // the closing segment
      {2, 5, {{10, 10, 0}, {0, 10, 0}, {0, 0, 0}}, {0, 0, 0}, false},
      {4, 0, {}, {}, false},  // past the last vertex: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " " << c.segments);
    // Never appended to a database, so recordEntity works with a null one here, and the test has
    // to delete the entity itself.
    auto* ent = new PlineEntity;
    ent->from = c.from;
    ent->segments = c.segments;
    kvgi::Record record;
    // Asking from past the last vertex must record no primitive at all, not an empty one.
    EXPECT_EQ(kvgi::recordEntity(ent, record), c.points.empty() ? 0u : 1u);
    delete ent;
    if (c.points.empty()) continue;
    const kvgi::Primitive& p = record.primitives.at(0);
    ASSERT_EQ(p.points.size(), c.points.size());
    for (size_t i = 0; i < c.points.size(); ++i) EXPECT_TRUE(p.points[i].isEqualTo(c.points[i]));
    EXPECT_EQ(p.bulges, c.bulges);
    EXPECT_EQ(p.closed, c.closed);
  }
  // The half circle bulges out to x = 15.
  auto* whole = new PlineEntity;
  kvgi::Record record;
  kvgi::recordEntity(whole, record);
  delete whole;
  EXPECT_NEAR(kvgi::extentsOf(record.primitives.at(0)).max.x, 15.0, 1e-3);
}

// One line in the block leaves its colour and layer to the reference, the other has a layer of its
// own. The test checks what each receives, and then what disappears when the reference's layer is
// turned off or frozen.
TEST_F(SceneTest, BlockContentsTakeTheReferencesTraitsWhereByBlock) {
  const AcDbObjectId red = addLayer(L"A", 1);
  const AcDbObjectId ins = addLayer(L"INS", 4);
  AcDbBlockTable* table = nullptr;
  ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
  auto* block = new AcDbBlockTableRecord;
  block->setName(L"CHAPA");
  AcDbObjectId blockId;
  ASSERT_EQ(table->add(blockId, block), Acad::eOk);
  table->close();
  auto* byBlock = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  // Colour 0 is ByBlock, and layer 0 inside a block stands for the layer of the reference.
  byBlock->setColorIndex(0);
  byBlock->setLayer(L"0");
  auto* onA = new AcDbLine(AcGePoint3d(0, 1, 0), AcGePoint3d(1, 1, 0));
  onA->setLayer(L"A");
  for (AcDbEntity* e : {static_cast<AcDbEntity*>(byBlock), static_cast<AcDbEntity*>(onA)}) {
    ASSERT_EQ(block->appendAcDbEntity(e), Acad::eOk);
    e->close();
  }
  // Still open for writing, the block could not be opened by InsertLike, which would then draw
  // nothing.
  block->close();

  auto* insert = new InsertLike;
  insert->block = blockId;
  insert->xform = AcGeMatrix3d::translation(AcGeVector3d(100, 0, 0));
  insert->setColorIndex(6);
  const AcDbObjectId insertId = append(insert, L"INS");

  kvgi::Record record;
  ASSERT_EQ(kvgi::recordBlock(db, record), Acad::eOk);
  ASSERT_EQ(record.primitives.size(), 2u);
  const kvgi::Primitive& first = record.primitives[0];
  // The owner is the reference, since a pick has to answer the entity placed in the drawing and
  // not the line inside the block.
  EXPECT_EQ(first.owner, insertId);
  EXPECT_EQ(first.traits.color.colorIndex(), 6);
  EXPECT_EQ(first.traits.layer, ins);
  // The end point at x = 1 is moved by the reference's 100 to 101.
  EXPECT_TRUE(first.points[1].isEqualTo(AcGePoint3d(101, 0, 0)));
  EXPECT_EQ(record.primitives[1].traits.layer, red);
  // The line on layer A takes nothing from the reference: its colour stays ByLayer and the 6 does
  // not reach it.
  EXPECT_TRUE(record.primitives[1].traits.color.isByLayer());

  auto shownCount = [&] {
    // Made anew for each count, because a resolver remembers the layers it has read and would miss
    // the changes below.
    const kvgi::DatabaseResolver resolver(db);
    size_t n = 0;
    for (const kvgi::Primitive& p : record.primitives) n += kvgi::isShown(p, resolver);
    return n;
  };
  EXPECT_EQ(shownCount(), 2u);
  AcDbLayerTableRecord* layer = nullptr;
  ASSERT_EQ(acdbOpenObject(layer, ins, AcDb::kForWrite), Acad::eOk);
  layer->setIsOff(true);  // off: only what took the reference's layer goes
  layer->close();
  EXPECT_EQ(shownCount(), 1u);
  ASSERT_EQ(acdbOpenObject(layer, ins, AcDb::kForWrite), Acad::eOk);
  layer->setIsOff(false);
  layer->setIsFrozen(true);  // frozen: the whole reference goes
  layer->close();
  EXPECT_EQ(shownCount(), 0u);
}

// The three cases fall out at different stages: the invisible line is never recorded, while the
// lines on the hidden layers are recorded and left out by the resolver.
TEST_F(SceneTest, InvisibleEntitiesAndHiddenLayersShowNothing) {
  addLayer(L"OFF", 2, false, true);
  addLayer(L"FROZEN", 3, true);
  auto* invisible = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  invisible->setVisibility(AcDb::kInvisible);
  append(invisible);
  append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), L"OFF");
  append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), L"FROZEN");
  kvgi::Record record;
  // Three lines were appended, and two arrive in the record.
  ASSERT_EQ(kvgi::recordBlock(db, record), Acad::eOk);
  EXPECT_EQ(record.primitives.size(), 2u);  // recorded, but not shown
  const kvgi::DatabaseResolver resolver(db);
  // The point lies on all three lines, so only their being hidden can leave the result empty.
  EXPECT_TRUE(kvgi::pickAt(record, AcGePoint2d(0.5, 0), 0.1, &resolver).empty());
  EXPECT_TRUE(kvgi::selectWindow(record, {-1, -1}, {2, 1}, true, &resolver).empty());
  EXPECT_EQ(kvgi::recordBlock(nullptr, record), Acad::eNullObjectId);
}

TEST_F(SceneTest, PictureUsesTheLayerAndLinetypeTables) {
  addLayer(L"A", 1);
  addLayer(L"B", 3, true);
  addLayer(L"C", 5);
  const AcDbObjectId dashed = addLinetype(L"TRACO", {5.0, -5.0});
  append(new AcDbLine(AcGePoint3d(10, 10, 0), AcGePoint3d(90, 10, 0)), L"A");
  append(new AcDbLine(AcGePoint3d(10, 20, 0), AcGePoint3d(90, 20, 0)), L"B");
  auto* circle = new AcDbCircle(AcGePoint3d(50, 50, 0), AcGeVector3d::kZAxis, 20.0);
  circle->setLinetype(dashed);
  append(circle, L"C");
  // A solid takes its corners row by row and not around the outline; in the other order it would
  // be a bow tie.
  auto* solid = new AcDbSolid(AcGePoint3d(70, 60, 0), AcGePoint3d(90, 60, 0),
                              AcGePoint3d(70, 80, 0), AcGePoint3d(90, 80, 0));
  solid->setColorIndex(30);
  append(solid, L"A");
  append(new AcDbText(AcGePoint3d(10, 85, 0), L"KV", AcDbObjectId::kNull, 8.0), L"A");

  kvgi::Record record;
  ASSERT_EQ(kvgi::recordBlock(db, record), Acad::eOk);
  const kvgi::DatabaseResolver resolver(db);
  kvgi::PictureOptions options;
  options.width = options.height = 200;
  // With a fixed window the pixel positions below can be worked out: 100 units on 200 pixels make
  // 2 pixels per unit, with y counted from the top.
  options.fitExtents = false;
  options.windowMin.set(0, 0);
  options.windowMax.set(100, 100);
  const kvgi::Image image = kvgi::renderImage(record, options, &resolver);
  size_t red = 0, green = 0, blue = 0;
  for (Adesk::UInt32 p : image.pixels) {
    // Only pure colours count, so blended edge pixels are left out of these sums.
    red += p == 0xFF0000;
    green += p == 0x00FF00;
    blue += p == 0x0000FF;
  }
  EXPECT_GT(red, 100u);
  // The line on layer B is the only green thing, and its layer is frozen.
  EXPECT_EQ(green, 0u);
  EXPECT_GT(blue, 20u);
  EXPECT_LT(blue, 200u);  // dashed: well short of the circle's 250 pixels
  // Pixel (160, 60) is the point (80, 70), the middle of the solid, whose own colour 30 wins over
  // the red of its layer.
  EXPECT_EQ(image.at(160, 60), 0xFF7F00u);
  // The text, in its layer's red, where its box is (device y 14..30, x 20..52).
  size_t textRed = 0;
  for (int y = 12; y < 32; ++y)
    for (int x = 18; x < 56; ++x) {
      const Adesk::UInt32 p = image.at(x, y);
      // Looser than the count above, because the thin strokes of a text are blended with the white
      // ground. The low green keeps white itself out.
      textRed += (p >> 16) > 0xC0 && ((p >> 8) & 0xFF) < 0x40;
    }
  EXPECT_GT(textRed, 10u);

  // The pictures stay on disk after the test, in the directory named by the variable or else in
  // /tmp.
  const char* state = getenv("KVHOST_STATE");
  const std::string dir = state ? state : "/tmp";
  (void)system(("mkdir -p '" + dir + "'").c_str());
  for (const wchar_t* ext : {L"png", L"svg", L"pdf"}) {
    const std::wstring path = std::wstring(dir.begin(), dir.end()) + L"/scene." + ext;
    // Written twice to the same path: the second write has to replace the first, and equal bytes
    // show that the output depends on nothing but the drawing and options.
    ASSERT_EQ(kvgi::writeDatabasePicture(db, path, options), Acad::eOk);
    const auto first = kvwin::readFileBytes(kvwin::hostPath(path));
    ASSERT_EQ(kvgi::writeDatabasePicture(db, path, options), Acad::eOk);
    EXPECT_EQ(first, kvwin::readFileBytes(kvwin::hostPath(path)));
  }
  // No picture format belongs to this extension, so the call ends before any drawing.
  EXPECT_EQ(kvgi::writeDatabasePicture(db, L"scene.bmp", options), Acad::eInvalidInput);
}

// Painted as each entity is drawn, the picture is that of the whole drawing recorded first.
TEST_F(SceneTest, PictureAsDrawnIsThePictureOfTheWholeRecord) {
  addLayer(L"A", 1);
  addLayer(L"B", 3, true);
  addLayer(L"C", 5);
  // The 0.0 is a dot, so the comparison also covers a dash without length.
  const AcDbObjectId dashed = addLinetype(L"TRACO", {5.0, -2.0, 0.0, -2.0});
  AcDbBlockTable* blocks = nullptr;
  ASSERT_EQ(db->getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
  auto* block = new AcDbBlockTableRecord;
  block->setName(L"PECA");
  AcDbObjectId blockId;
  ASSERT_EQ(blocks->add(blockId, block), Acad::eOk);
  blocks->close();
  auto* byBlock = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 3.0);
  byBlock->setColorIndex(0);
  block->appendAcDbEntity(byBlock);
  byBlock->close();
  auto* onB = new AcDbLine(AcGePoint3d(-3, 0, 0), AcGePoint3d(3, 0, 0));
  // Inside the block but on the frozen layer, so this line stays hidden even where the reference
  // is shown.
  onB->setLayer(L"B");
  block->appendAcDbEntity(onB);
  onB->close();
  block->close();
  // Three columns 20 units apart, each with every kind of entity, so that shown and hidden ones
  // alternate in the drawing order.
  for (int i = 0; i < 3; ++i) {
    const double x = 20.0 * i;
    append(new AcDbLine(AcGePoint3d(x, 0, 0), AcGePoint3d(x + 15, 10, 0)), L"A");
    append(new AcDbLine(AcGePoint3d(x, 5, 0), AcGePoint3d(x + 15, 5, 0)), L"B");
    auto* circle = new AcDbCircle(AcGePoint3d(x + 5, 30, 0), AcGeVector3d::kZAxis, 4.0 + i);
    circle->setLinetype(dashed);
    append(circle, L"C");
    append(new AcDbArc(AcGePoint3d(x + 5, 45, 0), 5.0, 0.5, 3.0), L"A");
    append(new AcDbText(AcGePoint3d(x, 60, 0), L"KV 18", AcDbObjectId::kNull, 3.0), L"C");
    // The middle reference lies on the frozen layer and disappears with all its contents, which
    // must not widen the fitted picture either.
    append(new AcDbBlockReference(AcGePoint3d(x + 8, 75, 0), blockId), i == 1 ? L"B" : L"C");
  }
  kvgi::Record record;
  // The whole drawing is recorded once and serves as the reference for each format and each set of
  // options.
  ASSERT_EQ(kvgi::recordBlock(db, record), Acad::eOk);
  const kvgi::DatabaseResolver resolver(db);
  kvgi::PictureOptions fitted, window;
  fitted.width = window.width = 300;
  fitted.height = window.height = 200;
  window.fitExtents = false;
  // Cuts through the first and last columns and leaves the lowest lines outside, so the comparison
  // covers clipped and missing entities too.
  window.windowMin.set(5, 20);
  window.windowMax.set(50, 80);
  for (kvgi::PictureFormat format :
       {kvgi::PictureFormat::kPng, kvgi::PictureFormat::kSvg, kvgi::PictureFormat::kPdf})
    for (const kvgi::PictureOptions* options : {&fitted, &window}) {
      SCOPED_TRACE(static_cast<int>(format));
      const std::string whole = kvgi::pictureBytes(record, format, *options, &resolver);
      // Two failures would both be empty and compare equal, so the reference is checked first.
      ASSERT_FALSE(whole.empty());
      EXPECT_EQ(kvgi::databasePictureBytes(db, format, *options), whole);
    }
  kvgi::PictureOptions tooLarge = fitted;
  tooLarge.width = 20000;
  EXPECT_TRUE(kvgi::databasePictureBytes(db, kvgi::PictureFormat::kPng, tooLarge).empty());
  EXPECT_TRUE(kvgi::databasePictureBytes(nullptr, kvgi::PictureFormat::kPng, fitted).empty());
  // A block that does not open is the first answer, whether fitted or not.
  kvgi::PictureOptions badWindow = window;
  // Both corners fall together, which leaves a window without any area.
  badWindow.windowMax = badWindow.windowMin;
  for (const kvgi::PictureOptions* bad : {&tooLarge, &badWindow}) {
    EXPECT_EQ(kvgi::writeDatabasePicture(db, L"bad.png", *bad), Acad::eInvalidInput);
    // The layer table's id is valid but is no block. Its error has to win over the bad size of the
    // fitted picture and the bad window of the other, so each set of options is tried with it.
    EXPECT_EQ(kvgi::writeDatabasePicture(db, L"bad.png", *bad, db->layerTableId()),
              Acad::eNotThatKindOfClass);
  }
}

}  // namespace

// A pick draws only what may lie near it, by the boxes kept of what each entity drew: a box
// follows its entity through a change, an undo, a cancel and an erase, and a change of a block
// moves the references drawing it.
TEST_F(SceneTest, PicksFollowChangesOfWhatTheyDrewBefore) {
  const AcDbObjectId line = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
  AcDbBlockTable* table = nullptr;
  ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
  auto* block = new AcDbBlockTableRecord;
  block->setName(L"B");
  AcDbObjectId blockId;
  ASSERT_EQ(table->add(blockId, block), Acad::eOk);
  table->close();
  auto* inBlock = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  AcDbObjectId inBlockId;
  ASSERT_EQ(block->appendAcDbEntity(inBlockId, inBlock), Acad::eOk);
  inBlock->close();
  block->close();
  auto* insert = new InsertLike;
  insert->block = blockId;
  insert->xform = AcGeMatrix3d::translation(AcGeVector3d(100, 0, 0));
  const AcDbObjectId insertId = append(insert);

  // Answers the null id when nothing is hit, so that a miss can be compared like any other result.
  auto at = [&](double x, double y) {
    AcDbObjectId picked;
    Adesk::GsMarker marker = 0;
    return kvgi::pickEntity(db, AcGePoint3d(x, y, 0), 0.5, picked, marker) ? picked
                                                                           : AcDbObjectId();
  };
  // Moves both ends of a line by `dy`. With `keep` false the open is cancelled, and the line goes
  // back to where it was.
  auto moveLine = [&](const AcDbObjectId& id, double dy, bool keep = true) {
    AcDbLine* l = nullptr;
    ASSERT_EQ(acdbOpenObject(l, id, AcDb::kForWrite), Acad::eOk);
    l->setStartPoint(l->startPoint() + AcGeVector3d(0, dy, 0));
    l->setEndPoint(l->endPoint() + AcGeVector3d(0, dy, 0));
    if (keep)
      l->close();
    else
      l->cancel();
  };
  // These first picks draw the entities and leave their boxes behind. Without them the checks
  // below would start with no kept boxes and could not catch a stale one.
  EXPECT_EQ(at(5, 0), line);
  EXPECT_EQ(at(100.5, 0), insertId);
  EXPECT_EQ(at(5, 50), AcDbObjectId());

  moveLine(line, 50);
  // The old place must be empty and the new one must answer; a box left from before the move would
  // fail the second check, because the line would be skipped.
  EXPECT_EQ(at(5, 0), AcDbObjectId());
  EXPECT_EQ(at(5, 50), line);
  moveLine(line, -50, false);  // cancelled
  EXPECT_EQ(at(5, 50), line);

  // The group makes the move one step that undoLast can take back: the line goes from 50 to 100
  // and returns to 50.
  kvdb::beginUndoGroup(db);
  moveLine(line, 50);
  kvdb::endUndoGroup(db);
  EXPECT_EQ(at(5, 100), line);
  ASSERT_EQ(kvdb::undoLast(db), Acad::eOk);
  EXPECT_EQ(at(5, 100), AcDbObjectId());
  EXPECT_EQ(at(5, 50), line);

  // The reference itself is not edited, yet what it draws moves from y = 0 to 20, so its box has
  // to go when the block's contents change.
  moveLine(inBlockId, 20);  // the reference draws it moved too
  EXPECT_EQ(at(100.5, 0), AcDbObjectId());
  EXPECT_EQ(at(100.5, 20), insertId);

  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenObject(e, line, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(e->erase(), Acad::eOk);
  e->close();
  // This is where the line lay last, so a pick that still finds it would have answered an erased
  // entity.
  EXPECT_EQ(at(5, 50), AcDbObjectId());
}

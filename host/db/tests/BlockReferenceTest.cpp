// Block references: the block's entities placed by the reference's transform in explode,
// extents, filing, entity lists and pictures.
#include <cmath>
#include <cwchar>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EntityTestSupport.h"
#include "db/AcDb2dPolyline.h"
#include "db/AcDb3dPolyline.h"
#include "db/AcDbIdMapping.h"
#include "db/AcDbLine.h"
#include "db/AcDbText.h"
#include "db/MemoryDwgFiler.h"
#include "db/MemoryDxfFiler.h"
#include "giscene/GiScene.h"
#include "rx/AcRxClass.h"
#include "win/Codepage.h"

namespace {

// Lets a unique_ptr own a whole result buffer chain: acutRelRb frees the list from the node given,
// so the pointer held must be the head.
struct ListDeleter {
  void operator()(resbuf* rb) const { acutRelRb(rb); }
};
using List = std::unique_ptr<resbuf, ListDeleter>;

// Gives the first group with the code, or null when the list has none, so a code that repeats,
// such as 330 or 100, yields only its first use. The node still belongs to the list: writing to
// its resval edits the list itself, which the acdbEntMod checks rely on.
resbuf* findGroup(resbuf* list, int code) {
  for (; list; list = list->rbnext)
    if (list->restype == code) return list;
  return nullptr;
}

// Compares to 1e-9, for values that went through sines and cosines: a quarter turn by M_PI / 2
// leaves remainders around 1e-16 where a zero is meant.
bool near(const AcGePoint3d& a, const AcGePoint3d& b) { return a.distanceTo(b) < 1e-9; }

bool nearMatrix(const AcGeMatrix3d& a, const AcGeMatrix3d& b) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (std::fabs(a(r, c) - b(r, c)) > 1e-9) return false;
  return true;
}

// Block "B" with its base point at (1, 0): a by-block line from the base point 2 along X
// and a circle of radius 1 at (1, 2). Inserted at (10, 10), scale 2, turned 90 degrees:
// the line runs from (10, 10) to (10, 14), the circle has radius 2 at (6, 10).
class BlockReferenceTest : public EntityTest {
 protected:
  void SetUp() override {
    EntityTest::SetUp();
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    auto* block = new AcDbBlockTableRecord;
    block->setName(L"B");
    block->setOrigin(AcGePoint3d(1, 0, 0));
    ASSERT_EQ(table->add(blockId, block), Acad::eOk);
    table->close();
    auto* line = new AcDbLine(AcGePoint3d(1, 0, 0), AcGePoint3d(3, 0, 0));
    // Colour index 0 is by block: the line takes its colour from the reference that shows it.
    line->setColorIndex(0);
    auto* circle = new AcDbCircle(AcGePoint3d(1, 2, 0), AcGeVector3d::kZAxis, 1.0);
    for (AcDbEntity* e : {static_cast<AcDbEntity*>(line), static_cast<AcDbEntity*>(circle)}) {
      ASSERT_EQ(block->appendAcDbEntity(e), Acad::eOk);
      e->close();
    }
    block->close();
  }

  // The reference is not in the database yet: a test either owns it through a unique_ptr or hands
  // it to append, after which the database owns it.
  AcDbBlockReference* placed() const {
    auto* ref = new AcDbBlockReference(AcGePoint3d(10, 10, 0), blockId);
    ref->setScaleFactors(AcGeScale3d(2));
    ref->setRotation(M_PI / 2);
    return ref;
  }

  AcDbObjectId blockId;
};

}  // namespace

TEST_F(BlockReferenceTest, ExplodeGivesTheBlocksEntitiesPlaced) {
  std::unique_ptr<AcDbBlockReference> ref(placed());
  AcDbVoidPtrArray pieces;
  ASSERT_EQ(ref->explode(pieces), Acad::eOk);
  ASSERT_EQ(pieces.length(), 2);
  // The pieces come in the block's order, the line first. explode gives new entities that belong
  // to the caller, hence the unique_ptrs.
  std::unique_ptr<AcDbLine> line(AcDbLine::cast(static_cast<AcDbEntity*>(pieces[0])));
  std::unique_ptr<AcDbCircle> circle(AcDbCircle::cast(static_cast<AcDbEntity*>(pieces[1])));
  ASSERT_TRUE(line && circle);
  EXPECT_TRUE(near(line->startPoint(), AcGePoint3d(10, 10, 0)));
  EXPECT_TRUE(near(line->endPoint(), AcGePoint3d(10, 14, 0)));
  EXPECT_EQ(line->colorIndex(), 0);
  EXPECT_TRUE(near(circle->center(), AcGePoint3d(6, 10, 0)));
  EXPECT_NEAR(circle->radius(), 2.0, 1e-12);

  AcDbExtents box;
  ASSERT_EQ(ref->getGeomExtents(box), Acad::eOk);
  // The circle covers x 4 to 8 and y 8 to 12, the line x 10 and y 10 to 14; their union runs from
  // (4, 8) to (10, 14).
  EXPECT_TRUE(near(box.minPoint(), AcGePoint3d(4, 8, 0)));
  EXPECT_TRUE(near(box.maxPoint(), AcGePoint3d(10, 14, 0)));
}

TEST_F(BlockReferenceTest, UnderANonUniformScaleTheCircleExplodesToAnEllipse) {
  std::unique_ptr<AcDbBlockReference> ref(placed());
  ASSERT_EQ(ref->setScaleFactors(AcGeScale3d(2, 1, 1)), Acad::eOk);
  AcDbVoidPtrArray pieces;
  ASSERT_EQ(ref->explode(pieces), Acad::eOk);
  ASSERT_EQ(pieces.length(), 2);
  // The centre, less the base point, is (0, 2); the factors 2 and 1 leave it there, the quarter
  // turn makes it (-2, 0), and the insertion point brings it to (8, 10).
  const auto* ellipse = AcDbEllipse::cast(static_cast<AcDbEntity*>(pieces[1]));
  ASSERT_NE(ellipse, nullptr);
  // The circle of radius 1 at (1, 2): twice as wide along the block's X, which the
  // quarter turn lays along Y.
  EXPECT_TRUE(near(ellipse->center(), AcGePoint3d(8, 10, 0)));
  EXPECT_NEAR(ellipse->majorRadius(), 2, 1e-12);
  EXPECT_NEAR(ellipse->minorRadius(), 1, 1e-12);
  EXPECT_TRUE(ellipse->majorAxis().isParallelTo(AcGeVector3d::kYAxis));
  EXPECT_TRUE(ellipse->isNull());
  for (int i = 0; i < pieces.length(); ++i) delete static_cast<AcDbEntity*>(pieces[i]);
  // An arc keeps its ends where the transform puts them.
  AcDbArc arc(AcGePoint3d(1, 1, 0), 2, 0, M_PI / 2);
  AcGeMatrix3d stretch;
  // Triples y and leaves x: the arc's ends (3, 1) and (1, 3) go to (3, 3) and (1, 9). As the shape
  // is no longer round, the copy comes back as an ellipse, and its start and end must still be
  // those points in that order.
  stretch(1, 1) = 3;
  AcDbEntity* copy = nullptr;
  ASSERT_EQ(arc.getTransformedCopy(stretch, copy), Acad::eOk);
  std::unique_ptr<AcDbEntity> owned(copy);
  const auto* stretched = AcDbEllipse::cast(copy);
  ASSERT_NE(stretched, nullptr);
  AcGePoint3d start, end;
  stretched->getStartPoint(start);
  stretched->getEndPoint(end);
  EXPECT_TRUE(near(start, AcGePoint3d(3, 3, 0)));
  EXPECT_TRUE(near(end, AcGePoint3d(1, 9, 0)));
}

TEST_F(BlockReferenceTest, BlockTransformRoundTripsThroughItsParts) {
  struct Case {
    const char* label;
    AcGeScale3d scale;
    double rotation;
    AcGeVector3d normal;
  };
  const Case cases[] = {
      {"plain", AcGeScale3d(1), 0, AcGeVector3d::kZAxis},
      {"non-uniform, turned", AcGeScale3d(2, 0.5, 3), 1.0, AcGeVector3d::kZAxis},
      {"mirrored in X", AcGeScale3d(-1, 1, 1), 0.3, AcGeVector3d::kZAxis},
      {"tilted normal", AcGeScale3d(1.5), 2.0, AcGeVector3d(1, 1, 1)},
      {"upside down", AcGeScale3d(1, 2, 1), 4.0, -AcGeVector3d::kZAxis},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    AcDbBlockReference given(AcGePoint3d(5, -2, 7), blockId);
    ASSERT_EQ(given.setScaleFactors(c.scale), Acad::eOk);
    given.setRotation(c.rotation);
    given.setNormal(c.normal);
    const AcGeMatrix3d xform = given.blockTransform();
    // The block's base point lands on the position.
    EXPECT_TRUE(near(xform * AcGePoint3d(1, 0, 0), AcGePoint3d(5, -2, 7)));
    // Starts from other values than given's, so whatever agrees afterwards was taken from the
    // matrix.
    AcDbBlockReference taken(AcGePoint3d::kOrigin, blockId);
    // The position is not the matrix's translation but the place where the base point lands. In
    // the plain case the translation is (4, -2, 7), and adding the base point (1, 0, 0) gives (5,
    // -2, 7).
    ASSERT_EQ(taken.setBlockTransform(xform), Acad::eOk);
    // Matrices are compared, not factors and angles, because a mirrored placement can be split in
    // more than one way: -1 along X turned by 0.3 is the same as -1 along Y turned by 0.3 plus
    // half a turn.
    EXPECT_TRUE(nearMatrix(taken.blockTransform(), xform));
    EXPECT_TRUE(near(taken.position(), given.position()));
  }
}

TEST_F(BlockReferenceTest, RefusedValuesChangeNothing) {
  std::unique_ptr<AcDbBlockReference> ref(placed());
  const AcGeMatrix3d before = ref->blockTransform();
  AcGeMatrix3d skew;
  // Gives the axes (1, 0, 0) and (0.5, 1, 0), which are not at right angles, so no mix of
  // position, turn, normal and factors can make this matrix.
  skew(0, 1) = 0.5;
  EXPECT_EQ(ref->setBlockTransform(skew), Acad::eInvalidInput);
  EXPECT_EQ(ref->transformBy(skew), Acad::eInvalidInput);
  EXPECT_EQ(ref->setScaleFactors(AcGeScale3d(1, 0, 1)), Acad::eInvalidInput);
  EXPECT_EQ(ref->setNormal(AcGeVector3d(0, 0, 0)), Acad::eInvalidInput);
  // Checked once after the four refusals: a setter that stored its value before testing it would
  // show here.
  EXPECT_TRUE(nearMatrix(ref->blockTransform(), before));
}

TEST_F(BlockReferenceTest, TransformByMovesTheWholePlacement) {
  std::unique_ptr<AcDbBlockReference> ref(placed());
  // The right-hand matrix applies first: (10, 10) moves down to (10, 0), then the quarter turn
  // takes it to (0, 10). The turn adds to the reference's own, 90 + 90 = 180 degrees, and the
  // factors stay 2.
  const AcGeMatrix3d move = AcGeMatrix3d::rotation(M_PI / 2, AcGeVector3d::kZAxis) *
                            AcGeMatrix3d::translation(AcGeVector3d(0, -10, 0));
  ASSERT_EQ(ref->transformBy(move), Acad::eOk);
  EXPECT_TRUE(near(ref->position(), AcGePoint3d(0, 10, 0)));
  EXPECT_NEAR(ref->rotation(), M_PI, 1e-12);
  EXPECT_TRUE(ref->scaleFactors().isEqualTo(AcGeScale3d(2)));
}

TEST_F(BlockReferenceTest, SurvivesTheDwgAndDxfFilers) {
  std::unique_ptr<AcDbBlockReference> original(placed());
  // Three different factors, one of them negative, and a tilted normal, so two values swapped or a
  // lost sign would change the groups.
  original->setScaleFactors(AcGeScale3d(2, -3, 0.5));
  original->setNormal(AcGeVector3d(0, 1, 1));
  const kvdb::GroupList expected = fieldGroups(original.get());

  kvdb::MemoryDwgFiler dwg;
  ASSERT_EQ(original->dwgOutFields(&dwg), Acad::eOk);
  dwg.rewind();
  AcDbBlockReference fromDwg;
  ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);
  EXPECT_EQ(fieldGroups(&fromDwg), expected);

  kvdb::MemoryDxfFiler dxf;
  ASSERT_EQ(original->dxfOutFields(&dxf), Acad::eOk);
  dxf.rewind();
  AcDbBlockReference fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(fieldGroups(&fromDxf), expected);
  EXPECT_EQ(fromDxf.blockTableRecord(), blockId);
}

TEST_F(BlockReferenceTest, EntityListsGetModAndMake) {
  AcDbRegAppTable* apps = nullptr;
  ASSERT_EQ(db->getRegAppTable(apps, AcDb::kForWrite), Acad::eOk);
  auto* app = new AcDbRegAppTableRecord;
  app->setName(L"KV_BARRA");
  ASSERT_EQ(apps->add(app), Acad::eOk);
  app->close();
  apps->close();
  AcDbBlockReference* ref = placed();
  resbuf* xd = acutBuildList(1001, L"KV_BARRA", 1040, 12.5, 0);
  ASSERT_EQ(ref->setXData(xd), Acad::eOk);
  acutRelRb(xd);
  const AcDbObjectId id = append(ref);

  ads_name name;
  acdbGetAdsName(name, id);
  // The star asks for the extended data of all applications; without this list there would be no
  // -3 group.
  List all(acutBuildList(RTSTR, L"*", 0));
  List list(acdbEntGetX(name, all.get()));
  ASSERT_TRUE(list);
  EXPECT_EQ(std::wstring(findGroup(list.get(), 0)->resval.rstring), L"INSERT");
  EXPECT_EQ(std::wstring(findGroup(list.get(), 2)->resval.rstring), L"B");
  EXPECT_EQ(findGroup(list.get(), 41)->resval.rreal, 2.0);
  EXPECT_NEAR(findGroup(list.get(), 50)->resval.rreal, M_PI / 2, 1e-12);
  ASSERT_TRUE(findGroup(list.get(), -3));
  EXPECT_FALSE(findGroup(list.get(), 66));  // no attributes follow

  // Changes two values in the list that came out and sends the whole list back: the Y factor goes
  // from 2 to 5, and the X and Z factors must come through unchanged.
  findGroup(list.get(), 42)->resval.rreal = 5.0;
  findGroup(list.get(), 1040)->resval.rreal = 99.0;
  ASSERT_EQ(acdbEntMod(list.get()), RTNORM);
  AcDbBlockReference* back = nullptr;
  ASSERT_EQ(acdbOpenObject(back, id, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(back->scaleFactors().isEqualTo(AcGeScale3d(2, 5, 2)));
  resbuf* kept = back->xData(L"KV_BARRA");
  back->close();
  ASSERT_TRUE(kept);
  EXPECT_EQ(findGroup(kept, 1040)->resval.rreal, 99.0);
  acutRelRb(kept);

  // An unknown block name or a zero factor makes nothing and changes nothing.
  findGroup(list.get(), 42)->resval.rreal = 0.0;
  EXPECT_NE(acdbEntMod(list.get()), RTNORM);
  const ads_point at = {1, 2, 0};
  List unknown(acutBuildList(RTDXF0, L"INSERT", 2, L"NOSUCH", 10, at, 0));
  EXPECT_NE(acdbEntMake(unknown.get()), RTNORM);
  // Gives only the Z factor; the X and Y factors left out become 1, hence (1, 1, 4) below.
  List made(acutBuildList(RTDXF0, L"INSERT", 2, L"B", 10, at, 43, 4.0, 0));
  ASSERT_EQ(acdbEntMake(made.get()), RTNORM);
  ads_name last;
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  AcDbObjectId lastId;
  acdbGetObjectId(lastId, last);
  ASSERT_EQ(acdbOpenObject(back, lastId, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(back->blockTableRecord(), blockId);
  EXPECT_TRUE(back->scaleFactors().isEqualTo(AcGeScale3d(1, 1, 4)));
  back->close();
}

TEST_F(BlockReferenceTest, PictureShowsTheBlockWithByBlockColourFromTheReference) {
  AcDbBlockReference* ref = placed();
  ref->setColorIndex(1);
  const AcDbObjectId id = append(ref);

  kvgi::Record record;
  ASSERT_EQ(kvgi::recordBlock(db, record), Acad::eOk);
  ASSERT_EQ(record.primitives.size(), 2u);
  // Primitives drawn through a reference are owned by the reference, not by the line or circle in
  // the block.
  EXPECT_EQ(record.primitives[0].owner, id);
  EXPECT_EQ(record.primitives[0].traits.color.colorIndex(), 1);  // by block: the reference's red
  EXPECT_TRUE(record.primitives[1].traits.color.isByLayer());

  const kvgi::DatabaseResolver resolver(db);
  kvgi::PictureOptions options;
  // 100 pixels over a window of 20 units are 5 pixels per unit, with rows counted from the top: y
  // 14 is row (20 - 14) * 5 = 30.
  options.width = options.height = 100;
  options.fitExtents = false;
  options.windowMin.set(0, 0);
  options.windowMax.set(20, 20);
  const kvgi::Image image = kvgi::renderImage(record, options, &resolver);
  // The line at x = 10 from y 10 to 14 is device column 50, rows 30 to 50 (y down); the
  // circle's box is columns 20 to 40, rows 40 to 60.
  size_t redInside = 0, redOutside = 0, circle = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const Adesk::UInt32 p = image.at(x, y);
      // The pixel holds red in bits 16 to 23, then green and blue below. Reddish means red above
      // half and the other two under it, so a pale pixel at the line's edge is not taken for red.
      const bool reddish = (p >> 16) > 0x80 && ((p >> 8) & 0xFF) < 0x80 && (p & 0xFF) < 0x80;
      // The red line may spill one row or two columns over its exact place; reddish pixels
      // elsewhere count as outside, and there must be none.
      if (reddish) (x >= 48 && x <= 52 && y >= 29 && y <= 51 ? redInside : redOutside) += 1;
      if (p != 0xFFFFFF && !reddish && x >= 19 && x <= 41 && y >= 39 && y <= 61) ++circle;
    }
  // The line is 20 pixels long and the circle, of radius 10, about 63 around; the limits of 15 and
  // 30 leave room for how the edges are drawn.
  EXPECT_GT(redInside, 15u);
  EXPECT_EQ(redOutside, 0u);
  EXPECT_GT(circle, 30u);
}

namespace {

// tell is a plain function with no object behind it, so the lines go to this one list, shared by
// the tests that use Told.
std::vector<std::wstring>& toldLines() {
  static std::vector<std::wstring> lines;
  return lines;
}
void tell(const ACHAR* line) { toldLines().push_back(line); }

// What the runtime tells while it lives.
struct Told {
  // Swaps the sink and keeps the one before, which the destructor puts back, even when a failed
  // ASSERT leaves the test early. The list is emptied too, so lines told to an earlier test do not
  // count here.
  Told() : was(kvrx::setMessageSink(&tell)) { toldLines().clear(); }
  ~Told() { kvrx::setMessageSink(was); }
  const std::vector<std::wstring>& lines() const { return toldLines(); }
  kvrx::MessageSink was;
};

}  // namespace

TEST_F(BlockReferenceTest, AChainDeeperThanTheNestingLimitIsMeasuredAndDrawnToTheLimit) {
  // C0 holds a line; each Ck a line one further along and a reference to C(k-1).
  const int depth = 100000;
  AcDbBlockTable* table = nullptr;
  ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId below;
  for (int k = 0; k < depth; ++k) {
    auto* block = new AcDbBlockTableRecord;
    block->setName((L"C" + std::to_wstring(k)).c_str());
    AcDbObjectId id;
    ASSERT_EQ(table->add(id, block), Acad::eOk);
    // The line's x is its level, so the box tells which blocks were reached: its low x is the
    // lowest level entered.
    auto* line = new AcDbLine(AcGePoint3d(k, 0, 0), AcGePoint3d(k, 1, 0));
    ASSERT_EQ(block->appendAcDbEntity(line), Acad::eOk);
    line->close();
    // C0 is the bottom of the chain and has nothing to refer to; below then holds the block made
    // last, and after the loop it is C99999.
    if (!below.isNull()) {
      auto* ref = new AcDbBlockReference(AcGePoint3d(0, 0, 0), below);
      ASSERT_EQ(block->appendAcDbEntity(ref), Acad::eOk);
      ref->close();
    }
    block->close();
    below = id;
  }
  table->close();
  // Set up after the blocks are built, so the count below is of messages from measuring and
  // recording alone.
  Told told;
  AcDbBlockReference top(AcGePoint3d(0, 0, 0), below);
  AcDbExtents box;
  ASSERT_EQ(top.getGeomExtents(box), Acad::eOk);
  // The top 1,000 levels: C99999 down to C99000.
  EXPECT_TRUE(near(box.minPoint(), AcGePoint3d(depth - 1000, 0, 0))) << box.minPoint().x;
  EXPECT_TRUE(near(box.maxPoint(), AcGePoint3d(depth - 1, 1, 0)));
  kvgi::Record record;
  kvgi::recordEntity(&top, record);
  EXPECT_EQ(record.primitives.size(), 1000u);
  // Both the measuring and the recording stop at C98999, yet there is one line: the message is not
  // repeated for a block already told of.
  ASSERT_EQ(told.lines().size(), 1u) << "told once for the block at fault";
  EXPECT_EQ(
      told.lines()[0],
      L"Block \"C98999\" is nested more than 1000 deep: it and the blocks in it are left out.");
}

TEST_F(BlockReferenceTest, ABlockHoldingAReferenceToItselfStillEnds) {
  Told told;
  AcDbBlockTableRecord* block = nullptr;
  ASSERT_EQ(acdbOpenObject(block, blockId, AcDb::kForWrite), Acad::eOk);
  // Two references to itself: a walk by depth alone would take 2^depth steps.
  for (double x : {100.0, 200.0}) {
    auto* inner = new AcDbBlockReference(AcGePoint3d(x, 0, 0), blockId);
    ASSERT_EQ(block->appendAcDbEntity(inner), Acad::eOk);
    inner->close();
  }
  block->close();
  std::unique_ptr<AcDbBlockReference> ref(placed());
  AcDbExtents box;
  EXPECT_EQ(ref->getGeomExtents(box), Acad::eOk);
  EXPECT_TRUE(near(box.minPoint(), AcGePoint3d(4, 8, 0)));  // the inner ones add nothing
  kvgi::Record record;
  kvgi::recordEntity(ref.get(), record);
  // The line and the circle of B, shown once: the inner references are left out, not drawn further
  // along.
  EXPECT_EQ(record.primitives.size(), 2u);
  // Two inner references and two walks, the box and the record, still give one message.
  EXPECT_EQ(told.lines(),
            std::vector<std::wstring>{L"Block \"B\" contains itself: it is not entered again."});
}

TEST_F(BlockReferenceTest, AttributesAndTheirDefinitionsSurviveTheFilers) {
  auto* definition =
      new AcDbAttributeDefinition(AcGePoint3d(1, 2, 0), L"S235", L"MATERIAL", L"Material?");
  definition->setHeight(2.5);
  definition->setVerifiable(true);
  definition->setPreset(true);
  auto* attribute = new AcDbAttribute(AcGePoint3d(3, 4, 0), L"S355", L"MATERIAL");
  attribute->setHeight(1.5);
  attribute->setInvisible(true);
  for (AcDbText* text : {static_cast<AcDbText*>(definition), static_cast<AcDbText*>(attribute)}) {
    text->setHorizontalMode(AcDb::kTextCenter);
    text->setVerticalMode(AcDb::kTextVertMid);
    text->setAlignmentPoint(AcGePoint3d(5, 6, 0));
  }
  for (AcDbEntity* entity :
       {static_cast<AcDbEntity*>(definition), static_cast<AcDbEntity*>(attribute)}) {
    std::unique_ptr<AcDbEntity> original(entity);
    SCOPED_TRACE(original->isA()->name());
    const kvdb::GroupList expected = fieldGroups(original.get());
    // The vertical mode is the 74 of the class's own part, whose 73 is the field length (0).
    std::wstring part;
    // -1 is no vertical mode, so a list without a 74 fails the check after the loop.
    int vertical = -1;
    for (const kvdb::DxfGroup& g : expected) {
      // A group 100 opens a new part, and the groups after it belong to that class until the next
      // one.
      if (g.code == 100) part = g.text;
      if (g.code == 73) {
        EXPECT_NE(part, L"AcDbText");
        EXPECT_EQ(g.integer, 0);
      }
      if (g.code == 74) {
        vertical = static_cast<int>(g.integer);
        EXPECT_NE(part, L"AcDbText");
      }
    }
    EXPECT_EQ(vertical, AcDb::kTextVertMid);
    // The host's earlier files kept it as the text's 73: they still read so.
    {
      // Builds the earlier form from the current list: the 74 is left out and a 73 goes in right
      // after the text's marker. It says top where the original says middle, so the result can
      // only come from that 73. The class's own 73, a 0, is still in the list and is dropped when
      // read, so it does not overwrite the mode.
      kvdb::GroupList groups;
      for (const kvdb::DxfGroup& g : expected) {
        if (g.code == 74) continue;
        groups.push_back(g);
        if (g.code == 100 && g.text == L"AcDbText")
          groups.push_back(kvdb::DxfGroup::ofInt(73, AcDb::kTextTop));
      }
      std::unique_ptr<AcDbText> legacy(AcDbText::cast(original->isA()->create()));
      const kvdb::FieldTableBase* table = kvdb::fieldTableFor(original->isA());
      ASSERT_TRUE(table);
      ASSERT_EQ(table->setGroups(legacy.get(), groups, false), Acad::eOk);
      EXPECT_EQ(legacy->verticalMode(), AcDb::kTextTop);
    }
    kvdb::MemoryDwgFiler dwg;
    ASSERT_EQ(original->dwgOutFields(&dwg), Acad::eOk);
    dwg.rewind();
    std::unique_ptr<AcDbEntity> fromDwg(AcDbEntity::cast(original->isA()->create()));
    ASSERT_EQ(fromDwg->dwgInFields(&dwg), Acad::eOk);
    EXPECT_EQ(fieldGroups(fromDwg.get()), expected);
    kvdb::MemoryDxfFiler dxf;
    ASSERT_EQ(original->dxfOutFields(&dxf), Acad::eOk);
    dxf.rewind();
    std::unique_ptr<AcDbEntity> fromDxf(AcDbEntity::cast(original->isA()->create()));
    ASSERT_EQ(fromDxf->dxfInFields(&dxf), Acad::eOk);
    EXPECT_EQ(fieldGroups(fromDxf.get()), expected);
  }
}

TEST_F(BlockReferenceTest, TagsMustNameSomethingWithoutSpaces) {
  struct Case {
    const ACHAR* tag;
    Acad::ErrorStatus expected;
  };
  const Case cases[] = {
      {nullptr, Acad::eNullObjectPointer},
      {L"", Acad::eInvalidInput},
      {L"A B", Acad::eInvalidInput},
      {L"KV_1", Acad::eOk},
  };
  for (const Case& c : cases) {
    AcDbAttributeDefinition definition(AcGePoint3d::kOrigin, L"", L"OLD", L"");
    AcDbAttribute attribute(AcGePoint3d::kOrigin, L"", L"OLD");
    EXPECT_EQ(definition.setTag(c.tag), c.expected);
    EXPECT_EQ(attribute.setTag(c.tag), c.expected);
    // A refused tag leaves OLD in place. The null tag is never turned into a string here, because
    // its expected status is not eOk.
    const std::wstring kept = c.expected == Acad::eOk ? c.tag : L"OLD";
    EXPECT_EQ(definition.tagConst(), kept);
    EXPECT_EQ(attribute.tagConst(), kept);
  }
}

TEST_F(BlockReferenceTest, AttributeFromItsDefinitionIsPlacedByTheReference) {
  AcDbAttributeDefinition definition(AcGePoint3d(2, 0, 0), L"HEA200", L"PROFILE", L"Profile?");
  definition.setHeight(0.5);
  definition.setInvisible(true);
  definition.setVerifiable(true);
  definition.setColorIndex(3);
  std::unique_ptr<AcDbBlockReference> ref(placed());
  AcDbAttribute attribute;
  // The definition at (2, 0) is 1 unit from the base point; doubled and turned that is (0, 2), and
  // from the insertion point it gives (10, 12). The height goes from 0.5 to 1, and the unturned
  // text takes the reference's quarter turn.
  ASSERT_EQ(attribute.setAttributeFromBlock(&definition, ref->blockTransform()), Acad::eOk);
  EXPECT_EQ(std::wstring(attribute.tagConst()), L"PROFILE");
  EXPECT_EQ(std::wstring(attribute.textStringConst()), L"HEA200");
  EXPECT_TRUE(near(attribute.position(), AcGePoint3d(10, 12, 0)));
  EXPECT_NEAR(attribute.height(), 1.0, 1e-12);
  EXPECT_NEAR(attribute.rotation(), M_PI / 2, 1e-12);
  EXPECT_EQ(attribute.colorIndex(), 3);
  EXPECT_TRUE(attribute.isInvisible());
  EXPECT_TRUE(attribute.isVerifiable());
  // The flags come over as they are in the definition: the two that were set are on and the two
  // that were not stay off.
  EXPECT_FALSE(attribute.isConstant());
  EXPECT_FALSE(attribute.isPreset());
  EXPECT_EQ(attribute.setAttributeFromBlock(nullptr, ref->blockTransform()),
            Acad::eNullObjectPointer);

  // Invisible attributes draw nothing.
  kvgi::Record record;
  EXPECT_EQ(kvgi::recordEntity(&attribute, record), 0u);
  attribute.setInvisible(false);
  EXPECT_GT(kvgi::recordEntity(&attribute, record), 0u);
}

TEST_F(BlockReferenceTest, ReferencesShowOnlyConstantDefinitions) {
  std::unique_ptr<AcDbBlockReference> ref(placed());
  kvgi::Record before;
  const size_t plain = kvgi::recordEntity(ref.get(), before);
  AcDbExtents plainBox;
  ASSERT_EQ(ref->getGeomExtents(plainBox), Acad::eOk);

  AcDbBlockTableRecord* block = nullptr;
  ASSERT_EQ(acdbOpenObject(block, blockId, AcDb::kForWrite), Acad::eOk);
  // Placed far off on purpose: if the reference showed it, the text would start at y 10 + 2 * (50
  // - 1) = 108 and push the box well past its top of 14.
  auto* asked = new AcDbAttributeDefinition(AcGePoint3d(50, 0, 0), L"?", L"ASKED", L"Value?");
  asked->setHeight(1.0);
  ASSERT_EQ(block->appendAcDbEntity(asked), Acad::eOk);
  asked->close();
  block->close();
  kvgi::Record withAsked;
  EXPECT_EQ(kvgi::recordEntity(ref.get(), withAsked), plain);
  AcDbExtents box;
  ASSERT_EQ(ref->getGeomExtents(box), Acad::eOk);
  EXPECT_TRUE(near(box.maxPoint(), plainBox.maxPoint()));

  ASSERT_EQ(acdbOpenObject(block, blockId, AcDb::kForWrite), Acad::eOk);
  auto* fixed = new AcDbAttributeDefinition(AcGePoint3d(1, -3, 0), L"KV", L"FIXED", L"");
  fixed->setHeight(1.0);
  // Constant text does not differ from one reference to the next, so the definition itself is what
  // gets drawn.
  fixed->setConstant(true);
  ASSERT_EQ(block->appendAcDbEntity(fixed), Acad::eOk);
  fixed->close();
  block->close();
  kvgi::Record withFixed;
  EXPECT_GT(kvgi::recordEntity(ref.get(), withFixed), plain);
}

TEST_F(BlockReferenceTest, DefinitionsComeFromEntityLists) {
  const ads_point at = {1, 2, 0};
  List made(acutBuildList(RTDXF0, L"ATTDEF", 10, at, 40, 2.5, 1, L"S235", 3, L"Material?", 2,
                          L"MATERIAL", 70, 4, 0));
  ASSERT_EQ(acdbEntMake(made.get()), RTNORM);
  ads_name last;
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  List list(acdbEntGet(last));
  ASSERT_TRUE(list);
  EXPECT_EQ(std::wstring(findGroup(list.get(), 0)->resval.rstring), L"ATTDEF");
  EXPECT_EQ(std::wstring(findGroup(list.get(), 2)->resval.rstring), L"MATERIAL");
  EXPECT_EQ(std::wstring(findGroup(list.get(), 3)->resval.rstring), L"Material?");
  EXPECT_EQ(findGroup(list.get(), 70)->resval.rint, 4);
  // Centred in the middle: the vertical mode is its 74, as other programs' lists give it.
  const ads_point middle = {4, 5, 0};
  // 72 of 1 centres across, and 74 of 2 puts the middle on the alignment point given in 11. The
  // list has no 73, yet the one read back has it, as 0.
  List centred(acutBuildList(RTDXF0, L"ATTDEF", 10, at, 40, 2.5, 1, L"", 3, L"Diametro do furo", 2,
                             L"DIAMETRO", 70, 0, 72, 1, 11, middle, 74, 2, 0));
  ASSERT_EQ(acdbEntMake(centred.get()), RTNORM);
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  List got(acdbEntGet(last));
  ASSERT_TRUE(findGroup(got.get(), 74));
  EXPECT_EQ(findGroup(got.get(), 74)->resval.rint, AcDb::kTextVertMid);
  ASSERT_TRUE(findGroup(got.get(), 73));
  EXPECT_EQ(findGroup(got.get(), 73)->resval.rint, 0);  // the field length

  // Without a group 2 the definition has no tag and is refused.
  List noTag(acutBuildList(RTDXF0, L"ATTDEF", 10, at, 40, 2.5, 1, L"S235", 0));
  EXPECT_NE(acdbEntMake(noTag.get()), RTNORM);
  // 99 is above 15, the highest flags value that group 70 takes, and one bad group refuses the
  // whole entity.
  List badFlags(acutBuildList(RTDXF0, L"ATTDEF", 10, at, 40, 2.5, 1, L"S235", 2, L"T", 70, 99, 0));
  EXPECT_NE(acdbEntMake(badFlags.get()), RTNORM);
  // An attribute belongs to a block reference: none is made on its own.
  List loose(acutBuildList(RTDXF0, L"ATTRIB", 10, at, 40, 2.5, 1, L"S235", 2, L"T", 0));
  EXPECT_NE(acdbEntMake(loose.get()), RTNORM);
}

TEST_F(BlockReferenceTest, ReferenceOwnsItsAttributes) {
  AcDbBlockReference loose;
  AcDbAttribute spare(AcGePoint3d::kOrigin, L"x", L"T");
  EXPECT_EQ(loose.appendAttribute(&spare), Acad::eNoDatabase);
  // The null check comes before the one for a database, which loose would also fail.
  EXPECT_EQ(loose.appendAttribute(nullptr), Acad::eNullObjectPointer);

  const AcDbObjectId refId = append(placed());
  AcDbBlockReference* ref = nullptr;
  ASSERT_EQ(acdbOpenObject(ref, refId, AcDb::kForWrite), Acad::eOk);
  AcDbAttributeDefinition definition(AcGePoint3d(2, 0, 0), L"HEA200", L"PROFILE", L"Profile?");
  definition.setHeight(0.5);
  auto* attribute = new AcDbAttribute;
  ASSERT_EQ(attribute->setAttributeFromBlock(&definition, ref->blockTransform()), Acad::eOk);
  AcDbObjectId attributeId;
  ASSERT_EQ(ref->appendAttribute(attributeId, attribute), Acad::eOk);
  // The attribute already has its place in the database, so a second append is refused rather than
  // listing it twice; the count of 1 below confirms it.
  EXPECT_EQ(ref->appendAttribute(attribute), Acad::eAlreadyInDb);
  attribute->close();
  ref->close();

  auto attributeIds = [&] {
    AcDbBlockReference* open = nullptr;
    // Opened with erased objects allowed. The iterator keeps working after the reference is
    // closed, so the ids are collected without holding it open.
    EXPECT_EQ(acdbOpenObject(open, refId, AcDb::kForRead, true), Acad::eOk);
    std::unique_ptr<AcDbObjectIterator> it(open->attributeIterator());
    open->close();
    AcDbObjectIdArray ids;
    for (; !it->done(); it->step()) ids.append(it->objectId());
    return ids;
  };
  ASSERT_EQ(attributeIds().length(), 1);
  EXPECT_EQ(attributeIds()[0], attributeId);
  AcDbAttribute* open = nullptr;
  ASSERT_EQ(acdbOpenObject(open, attributeId, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(open->ownerId(), refId);
  open->close();

  ads_name name;
  acdbGetAdsName(name, refId);
  List list(acdbEntGet(name));
  // 66 appears because attributes follow; a reference without any has no such group. The list with
  // it is also accepted back as it is.
  ASSERT_TRUE(findGroup(list.get(), 66));
  EXPECT_EQ(findGroup(list.get(), 66)->resval.rint, 1);
  EXPECT_EQ(acdbEntMod(list.get()), RTNORM);

  // Drawn after the block's entities, where the attribute stands.
  kvgi::Record record;
  ASSERT_EQ(kvgi::recordBlock(db, record), Acad::eOk);
  // The line, the circle and one for the attribute's text, which comes last and is owned by the
  // reference, not by the attribute.
  ASSERT_EQ(record.primitives.size(), 3u);
  EXPECT_EQ(record.primitives[2].owner, refId);

  // Moving the reference moves the attribute with it.
  ASSERT_EQ(acdbOpenObject(ref, refId, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(ref->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 5, 0))), Acad::eOk);
  ref->close();
  ASSERT_EQ(acdbOpenObject(open, attributeId, AcDb::kForRead), Acad::eOk);
  // The attribute stood at (10, 12), so a move by 5 along Y puts it at (10, 17), although only the
  // reference was transformed.
  EXPECT_TRUE(near(open->position(), AcGePoint3d(10, 17, 0)));
  open->close();

  // The DWG form keeps the owned ids.
  ASSERT_EQ(acdbOpenObject(ref, refId, AcDb::kForRead), Acad::eOk);
  kvdb::MemoryDwgFiler dwg;
  ASSERT_EQ(ref->dwgOutFields(&dwg), Acad::eOk);
  ref->close();
  dwg.rewind();
  AcDbBlockReference copy;
  ASSERT_EQ(copy.dwgInFields(&dwg), Acad::eOk);
  // Reading must use up exactly the items written; a field that one side handles and the other
  // does not would leave the counts apart.
  EXPECT_EQ(dwg.tell(), dwg.itemCount());
  std::unique_ptr<AcDbObjectIterator> copied(copy.attributeIterator());
  ASSERT_FALSE(copied->done());
  EXPECT_EQ(copied->objectId(), attributeId);

  // Erased with the reference and back with it.
  ASSERT_EQ(acdbOpenObject(ref, refId, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(ref->erase(), Acad::eOk);
  ref->close();
  EXPECT_TRUE(attributeId.isErased());
  // The last argument lets an erased object be opened; without it the reference could not be
  // brought back.
  ASSERT_EQ(acdbOpenObject(ref, refId, AcDb::kForWrite, true), Acad::eOk);
  ASSERT_EQ(ref->erase(false), Acad::eOk);
  ref->close();
  EXPECT_FALSE(attributeId.isErased());
}

TEST_F(BlockReferenceTest, DrawingFileKeepsTheReferenceAndItsAttributes) {
  const AcDbObjectId refId = append(placed());
  AcDbBlockReference* ref = nullptr;
  ASSERT_EQ(acdbOpenObject(ref, refId, AcDb::kForWrite), Acad::eOk);
  auto* attribute = new AcDbAttribute(AcGePoint3d(1, 1, 0), L"S355", L"MATERIAL");
  attribute->setHeight(1.0);
  ASSERT_EQ(ref->appendAttribute(attribute), Acad::eOk);
  attribute->close();
  ref->close();

  const std::wstring file = kvwin::fromUtf8(::testing::TempDir()) + L"blockref.kvd";
  ASSERT_EQ(db->saveAs(file.c_str()), Acad::eOk);
  // Made without the default contents, as readDwgFile fills an empty database.
  AcDbDatabase reread(false);
  ASSERT_EQ(reread.readDwgFile(file.c_str()), Acad::eOk) << reread.lastFileError();
  AcDbObjectId id;
  // An id belongs to one database, so the reference is looked up in the new one by its handle,
  // which the file keeps.
  ASSERT_EQ(reread.getAcDbObjectId(id, false, refId.handle()), Acad::eOk);
  ASSERT_EQ(acdbOpenObject(ref, id, AcDb::kForRead), Acad::eOk);
  // The ids inside the reference must lead to the database just read. The name B alone would not
  // tell, since both databases have such a block.
  EXPECT_EQ(ref->blockTableRecord().database(), &reread);
  EXPECT_EQ(kvdb::recordName(ref->blockTableRecord()), AcString(L"B"));
  EXPECT_TRUE(ref->scaleFactors().isEqualTo(AcGeScale3d(2)));
  std::unique_ptr<AcDbObjectIterator> it(ref->attributeIterator());
  ref->close();
  ASSERT_FALSE(it->done());
  EXPECT_EQ(it->objectId().database(), &reread);
  AcDbAttribute* back = nullptr;
  ASSERT_EQ(acdbOpenObject(back, it->objectId(), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(std::wstring(back->tagConst()), L"MATERIAL");
  EXPECT_EQ(back->ownerId(), id);
  back->close();
  ASSERT_EQ(acdbOpenObject(ref, id, AcDb::kForRead), Acad::eOk);
  AcDbSequenceEnd* end = nullptr;
  ASSERT_EQ(ref->openSequenceEnd(end, AcDb::kForRead), Acad::eOk);
  ref->close();
  EXPECT_EQ(end->database(), &reread);
  EXPECT_EQ(end->ownerId(), id);
  end->close();
}

namespace {

AcDbObjectId nameId(const ads_name name) {
  AcDbObjectId id;
  acdbGetObjectId(id, name);
  return id;
}

// Leaves ref open, as the caller must have it open for write, and closes the new attribute so that
// it can be opened later. The position and height are fixed because the callers look at ids and
// order, not at places. A failure is an EXPECT, since ASSERT cannot be used in a function that
// returns a value.
AcDbObjectId addAttribute(AcDbBlockReference* ref, const ACHAR* tag, const ACHAR* text) {
  auto* attribute = new AcDbAttribute(AcGePoint3d(1, 1, 0), text, tag);
  attribute->setHeight(1.0);
  AcDbObjectId id;
  EXPECT_EQ(ref->appendAttribute(id, attribute), Acad::eOk);
  attribute->close();
  return id;
}

}  // namespace

TEST_F(BlockReferenceTest, EntNextStepsThroughVerticesAndAttributesToEachSeqEnd) {
  auto* pline = new AcDb2dPolyline;
  for (double x : {0.0, 1.0, 2.0})
    ASSERT_EQ(pline->appendVertex(new AcDb2dVertex(AcGePoint3d(x, 0, 0))), Acad::eOk);
  const AcDbObjectId plineId = append(pline);
  ASSERT_EQ(acdbOpenObject(pline, plineId, AcDb::kForRead), Acad::eOk);
  const AcDbObjectIdArray vertices = pline->vertexIds();
  AcDbSequenceEnd* end = nullptr;
  ASSERT_EQ(pline->openSequenceEnd(end, AcDb::kForRead), Acad::eOk);
  const AcDbObjectId plineEnd = end->objectId();
  end->close();
  pline->close();
  AcDbEntity* middle = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(middle, vertices[1], AcDb::kForWrite), Acad::eOk);
  // Erased to show that the walk passes over it: vertices[2] comes straight after vertices[0].
  middle->erase();
  middle->close();

  const AcDbObjectId refId = append(placed());
  AcDbBlockReference* ref = nullptr;
  ASSERT_EQ(acdbOpenObject(ref, refId, AcDb::kForWrite), Acad::eOk);
  const AcDbObjectId first = addAttribute(ref, L"MARK", L"P1");
  const AcDbObjectId second = addAttribute(ref, L"MATERIAL", L"S355");
  ASSERT_EQ(ref->openSequenceEnd(end, AcDb::kForRead), Acad::eOk);
  const AcDbObjectId refEnd = end->objectId();
  end->close();
  ref->close();
  // Appended after the reference, so the walk has to find its way from a SEQEND back to the main
  // entities.
  const AcDbObjectId lineId = append(new AcDbLine(AcGePoint3d(0, 5, 0), AcGePoint3d(5, 5, 0)));

  struct Step {
    AcDbObjectId id;
    const wchar_t* type;
    AcDbObjectId owner;  // 330 of a part, -2 of a SEQEND
  };
  const Step walk[] = {
      {plineId, L"POLYLINE", {}},
      {vertices[0], L"VERTEX", plineId},
      {vertices[2], L"VERTEX", plineId},
      {plineEnd, L"SEQEND", plineId},
      {refId, L"INSERT", {}},
      {first, L"ATTRIB", refId},
      {second, L"ATTRIB", refId},
      {refEnd, L"SEQEND", refId},
      {lineId, L"LINE", {}},
  };
  // Two zeros are the null name, from which acdbEntNext gives the first entity of the drawing.
  ads_name name = {0, 0};
  for (const Step& step : walk) {
    ads_name next;
    ASSERT_EQ(acdbEntNext(name, next), RTNORM)
        << "before " << std::string(step.type, step.type + wcslen(step.type));
    EXPECT_EQ(nameId(next), step.id);
    List list(acdbEntGet(next));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(std::wstring(findGroup(list.get(), 0)->resval.rstring), step.type);
    if (!step.owner.isNull()) {
      // A SEQEND names its owner in group -2, a vertex or attribute in 330.
      const resbuf* owner = findGroup(list.get(), std::wstring(step.type) == L"SEQEND" ? -2 : 330);
      ASSERT_NE(owner, nullptr);
      EXPECT_EQ(nameId(owner->resval.rlname), step.owner);
    }
    if (step.id == refId) {
      EXPECT_EQ(findGroup(list.get(), 66)->resval.rint, 1);
    }
    name[0] = next[0];
    name[1] = next[1];
  }
  ads_name after;
  EXPECT_EQ(acdbEntNext(name, after), RTERROR);
  // entlast names the main entity, never a part of one.
  ASSERT_EQ(acdbEntLast(after), RTNORM);
  EXPECT_EQ(nameId(after), lineId);
}

TEST_F(BlockReferenceTest, EntMakeHoldsASequenceUntilItsSeqEnd) {
  const ads_point a = {0, 0, 0}, b = {4, 0, 0}, c = {4, 3, 2};
  using Make = std::pair<resbuf*, int>;
  // The lists are sent in turn, each paired with the status it must give. A head with 66 set to 1
  // is accepted but only held; vertices or attributes join it, and the SEQEND puts the whole in
  // the drawing.
  struct Case {
    const char* label;
    std::vector<Make> lists;
    const AcRxClass* made;  // the new last entity's class, null when nothing is made
    int parts;
  };
  // Group 70 picks the kind of polyline: 1 gives a closed 2d one, 8 a 3d one, whose vertices carry
  // 32. In the two cancelled sequences the wrong list gets RTREJ and so does the SEQEND after it,
  // because the pending head is already gone.
  const Case cases[] = {
      {"2d polyline",
       {{acutBuildList(RTDXF0, L"POLYLINE", 66, 1, 70, 1, 0), RTNORM},
        {acutBuildList(RTDXF0, L"VERTEX", 10, a, 42, 0.5, 0), RTNORM},
        {acutBuildList(RTDXF0, L"VERTEX", 10, b, 0), RTNORM},
        {acutBuildList(RTDXF0, L"SEQEND", 0), RTNORM}},
       AcDb2dPolyline::desc(),
       2},
      {"3d polyline",
       {{acutBuildList(RTDXF0, L"POLYLINE", 66, 1, 70, 8, 0), RTNORM},
        {acutBuildList(RTDXF0, L"VERTEX", 10, a, 70, 32, 0), RTNORM},
        {acutBuildList(RTDXF0, L"VERTEX", 10, c, 70, 32, 0), RTNORM},
        {acutBuildList(RTDXF0, L"SEQEND", 0), RTNORM}},
       AcDb3dPolyline::desc(),
       2},
      {"insert with attributes",
       {{acutBuildList(RTDXF0, L"INSERT", 2, L"B", 10, a, 66, 1, 0), RTNORM},
        {acutBuildList(RTDXF0, L"ATTRIB", 10, a, 40, 1.0, 1, L"P1", 2, L"MARK", 0), RTNORM},
        {acutBuildList(RTDXF0, L"ATTRIB", 10, b, 40, 1.0, 1, L"S355", 2, L"MATERIAL", 0), RTNORM},
        {acutBuildList(RTDXF0, L"SEQEND", 0), RTNORM}},
       AcDbBlockReference::desc(),
       2},
      {"lone vertex", {{acutBuildList(RTDXF0, L"VERTEX", 10, a, 0), RTREJ}}, nullptr, 0},
      {"lone attribute",
       {{acutBuildList(RTDXF0, L"ATTRIB", 10, a, 40, 1.0, 1, L"x", 2, L"T", 0), RTREJ}},
       nullptr,
       0},
      {"lone seqend", {{acutBuildList(RTDXF0, L"SEQEND", 0), RTREJ}}, nullptr, 0},
      {"another type cancels",
       {{acutBuildList(RTDXF0, L"POLYLINE", 66, 1, 0), RTNORM},
        {acutBuildList(RTDXF0, L"VERTEX", 10, a, 0), RTNORM},
        {acutBuildList(RTDXF0, L"LINE", 10, a, 11, b, 0), RTREJ},
        {acutBuildList(RTDXF0, L"SEQEND", 0), RTREJ}},
       nullptr,
       0},
      {"attribute in a polyline cancels",
       {{acutBuildList(RTDXF0, L"POLYLINE", 66, 1, 0), RTNORM},
        {acutBuildList(RTDXF0, L"ATTRIB", 10, a, 40, 1.0, 1, L"x", 2, L"T", 0), RTREJ},
        {acutBuildList(RTDXF0, L"SEQEND", 0), RTREJ}},
       nullptr,
       0},
  };
  for (const Case& c : cases) {
    // Names the last entity so far; a sequence that made something must change it and a refused
    // one must not.
    ads_name before = {0, 0};
    acdbEntLast(before);
    for (const Make& m : c.lists) {
      EXPECT_EQ(acdbEntMake(m.first), m.second) << c.label;
      acutRelRb(m.first);
    }
    ads_name last = {0, 0};
    acdbEntLast(last);
    if (!c.made) {
      EXPECT_EQ(last[0], before[0]) << c.label << ": a refused sequence made an entity";
      continue;
    }
    ASSERT_NE(last[0], before[0]) << c.label;
    AcDbEntity* made = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(made, nameId(last), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(made->isA(), c.made) << c.label;
    AcDbObjectIterator* it = nullptr;
    // At most one of the three casts succeeds, so one iterator is made, before the entity is
    // closed.
    if (auto* p2 = AcDb2dPolyline::cast(made)) it = p2->vertexIterator();
    if (auto* p3 = AcDb3dPolyline::cast(made)) it = p3->vertexIterator();
    if (auto* ref = AcDbBlockReference::cast(made)) it = ref->attributeIterator();
    made->close();
    int parts = 0;
    for (std::unique_ptr<AcDbObjectIterator> own(it); own && !own->done(); own->step()) ++parts;
    EXPECT_EQ(parts, c.parts) << c.label;
    // The walk reaches the sequence's own SEQEND right after its parts.
    ads_name step = {last[0], last[1]};
    // One step more than there are parts: with 2 parts, two steps reach them and the third the
    // SEQEND.
    for (int i = 0; i <= c.parts; ++i) ASSERT_EQ(acdbEntNext(step, step), RTNORM) << c.label;
    List end(acdbEntGet(step));
    EXPECT_EQ(std::wstring(findGroup(end.get(), 0)->resval.rstring), L"SEQEND") << c.label;
    EXPECT_EQ(nameId(findGroup(end.get(), -2)->resval.rlname), nameId(last)) << c.label;
  }
  // A pending head refused by its class's groups leaves nothing pending.
  resbuf* bad = acutBuildList(RTDXF0, L"INSERT", 2, L"NOSUCH", 10, a, 66, 1, 0);
  // RTERROR says that the head itself is bad, here for its unknown block. The RTREJ of the SEQEND
  // after it is the same as for a lone one, so no sequence was begun.
  EXPECT_EQ(acdbEntMake(bad), RTERROR);
  acutRelRb(bad);
  resbuf* end = acutBuildList(RTDXF0, L"SEQEND", 0);
  EXPECT_EQ(acdbEntMake(end), RTREJ);
  acutRelRb(end);
}

TEST_F(BlockReferenceTest, DeepCloneGivesTheCopyItsOwnAttributesAndSeqEnd) {
  const AcDbObjectId refId = append(placed());
  AcDbBlockReference* ref = nullptr;
  ASSERT_EQ(acdbOpenObject(ref, refId, AcDb::kForWrite), Acad::eOk);
  addAttribute(ref, L"MARK", L"P1");
  AcDbSequenceEnd* end = nullptr;
  ASSERT_EQ(ref->openSequenceEnd(end, AcDb::kForRead), Acad::eOk);
  const AcDbObjectId originalEnd = end->objectId();
  end->close();
  ref->close();
  AcDbObjectIdArray ids;
  ids.append(refId);
  AcDbIdMapping map;
  AcDbObjectId owner = db->modelSpaceId();
  ASSERT_EQ(db->deepCloneObjects(ids, owner, map), Acad::eOk);
  // The pair carries the original's id as its key, and compute fills in the id of the copy.
  AcDbIdPair pair(refId, AcDbObjectId(), false);
  ASSERT_TRUE(map.compute(pair));
  ASSERT_EQ(acdbOpenObject(ref, pair.value(), AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(ref->openSequenceEnd(end, AcDb::kForRead), Acad::eOk);
  ref->close();
  // The copy has a new end of its own, not the original's shared: its id differs, and its owner is
  // the copy.
  EXPECT_NE(end->objectId(), originalEnd);
  EXPECT_EQ(end->ownerId(), pair.value());
  end->close();
}

// The box of a reference is the box of what it draws: the union of its exploded pieces' boxes,
// for every kind of placement (the measure rebuilds the common kinds rather than copying them).
TEST_F(BlockReferenceTest, ItsBoxIsTheBoxOfItsExplodedPieces) {
  AcDbBlockTableRecord* block = nullptr;
  ASSERT_EQ(acdbOpenObject(block, blockId, AcDb::kForWrite), Acad::eOk);
  // Shapes the fixture lacks: a line with thickness, whose box includes its extrusion, and an arc
  // on a tilted plane, whose box is not simply centre plus or minus radius.
  auto* thick = new AcDbLine(AcGePoint3d(0, -1, 0), AcGePoint3d(2, -3, 1));
  thick->setThickness(1.5);
  auto* arc = new AcDbArc(AcGePoint3d(-2, 1, 0), AcGeVector3d(0, 0.6, 0.8), 1.25, 0.3, 2.5);
  for (AcDbEntity* e : {static_cast<AcDbEntity*>(thick), static_cast<AcDbEntity*>(arc)}) {
    ASSERT_EQ(block->appendAcDbEntity(e), Acad::eOk);
    e->close();
  }
  block->close();
  // A block holding an insert of B, so nested placements are measured too.
  AcDbBlockTable* table = nullptr;
  ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
  auto* outer = new AcDbBlockTableRecord;
  outer->setName(L"OUTER");
  AcDbObjectId outerId;
  ASSERT_EQ(table->add(outerId, outer), Acad::eOk);
  table->close();
  auto* inner = new AcDbBlockReference(AcGePoint3d(3, 1, 0), blockId);
  inner->setRotation(0.7);
  inner->setScaleFactors(AcGeScale3d(1.5, 1.5, 1.5));
  ASSERT_EQ(outer->appendAcDbEntity(inner), Acad::eOk);
  inner->close();
  outer->close();

  struct Placement {
    AcDbObjectId block;
    AcGeScale3d scale;
    double rotation;
    AcGeVector3d normal;
  };
  const Placement cases[] = {
      {blockId, AcGeScale3d(2), M_PI / 2, AcGeVector3d::kZAxis},
      {blockId, AcGeScale3d(-1, 1, 1), 0.4, AcGeVector3d::kZAxis},  // mirrored
      {blockId, AcGeScale3d(2, 1, 1), 0.4, AcGeVector3d::kZAxis},   // circles become ellipses
      {blockId, AcGeScale3d(1), 1.0, AcGeVector3d(1, 1, 1).normal()},
      {outerId, AcGeScale3d(0.5), -0.9, AcGeVector3d::kZAxis},
      {outerId, AcGeScale3d(1, 3, 1), 0.2, AcGeVector3d(0, 1, 1).normal()},
  };
  for (const Placement& c : cases) {
    AcDbBlockReference ref(AcGePoint3d(10, 10, 0), c.block);
    ASSERT_EQ(ref.setNormal(c.normal), Acad::eOk);
    ASSERT_EQ(ref.setRotation(c.rotation), Acad::eOk);
    ASSERT_EQ(ref.setScaleFactors(c.scale), Acad::eOk);
    AcDbExtents box;
    ASSERT_EQ(ref.getGeomExtents(box), Acad::eOk);
    // What copies of the block's entities moved by the whole placement measure.
    AcDbExtents expected;
    AcDbBlockTableRecord* record = nullptr;
    ASSERT_EQ(acdbOpenObject(record, c.block, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecordIterator* it = nullptr;
    ASSERT_EQ(record->newIterator(it), Acad::eOk);
    // Moves a copy of each entity by the whole placement and joins the boxes. In the last case the
    // insert in OUTER, turned by 0.7, is stretched by 3 along Y, which takes its axes out of
    // square; it has no such copy, so expected stays empty and falls back to the position.
    for (; !it->done(); it->step()) {
      AcDbEntity* entity = nullptr;
      ASSERT_EQ(it->getEntity(entity, AcDb::kForRead), Acad::eOk);
      AcDbEntity* copy = nullptr;
      if (entity->getTransformedCopy(ref.blockTransform(), copy) == Acad::eOk) {
        std::unique_ptr<AcDbEntity> owned(copy);
        AcDbExtents own;
        if (copy->getGeomExtents(own) == Acad::eOk) expected.addExt(own);
      }
      entity->close();
    }
    delete it;
    record->close();
    SCOPED_TRACE(c.rotation);
    // A placement no copy can take (a skew) leaves only the insertion point.
    if (expected.isEmpty()) expected.addPoint(ref.position());
    EXPECT_TRUE(near(box.minPoint(), expected.minPoint()));
    EXPECT_TRUE(near(box.maxPoint(), expected.maxPoint()));
  }
}

// Exploding or measuring an insert copies the inserts inside its block; moving those copies
// must leave the attributes of the originals in the block where they are.
TEST_F(BlockReferenceTest, CopiesOfANestedInsertLeaveItsAttributesAlone) {
  AcDbBlockTable* table = nullptr;
  ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
  auto* outer = new AcDbBlockTableRecord;
  outer->setName(L"OUTER");
  AcDbObjectId outerId;
  ASSERT_EQ(table->add(outerId, outer), Acad::eOk);
  table->close();
  auto* inner = new AcDbBlockReference(AcGePoint3d(3, 1, 0), blockId);
  // The insert has to be in a database before it can take an attribute, so it is appended to OUTER
  // first.
  ASSERT_EQ(outer->appendAcDbEntity(inner), Acad::eOk);
  outer->close();
  auto* tag = new AcDbAttribute(AcGePoint3d(4, 1, 0), L"A1", L"MARK", AcDbObjectId::kNull);
  AcDbObjectId tagId;
  ASSERT_EQ(inner->appendAttribute(tagId, tag), Acad::eOk);
  tag->close();
  inner->close();

  AcDbBlockReference ref(AcGePoint3d(100, 0, 0), outerId);
  // A turn by 1 radian as well as a shift, so an attribute moved along with a copy could not end
  // up where it was.
  ASSERT_EQ(ref.setRotation(1.0), Acad::eOk);
  AcDbExtents box;
  ASSERT_EQ(ref.getGeomExtents(box), Acad::eOk);
  AcDbVoidPtrArray pieces;
  ASSERT_EQ(ref.explode(pieces), Acad::eOk);
  for (int i = 0; i < pieces.length(); ++i) delete static_cast<AcDbEntity*>(pieces[i]);

  AcDbAttribute* back = nullptr;
  ASSERT_EQ(acdbOpenObject(back, tagId, AcDb::kForRead), Acad::eOk);
  // Exactly the place it was given; moved with the copy it would be past x 100.
  EXPECT_TRUE(near(back->position(), AcGePoint3d(4, 1, 0)));
  back->close();
}

// A drawing's extents keep what its block's entities measure for one placement and only move
// it for the next reference placed alike: each reference must still get what measuring it
// alone gives, to the last bit.
TEST_F(BlockReferenceTest, TheDrawingsExtentsAreWhatEachReferenceMeasuresAlone) {
  // Makes a block around one entity and closes everything, the entity too. The base point (0.1,
  // 0.2) has no exact binary form, so subtracting it rounds, and a different order of sums could
  // change the last bits.
  auto makeBlock = [&](const wchar_t* name, AcDbEntity* entity) {
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    auto* block = new AcDbBlockTableRecord;
    block->setName(name);
    block->setOrigin(AcGePoint3d(0.1, 0.2, 0));
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, block), Acad::eOk);
    table->close();
    EXPECT_EQ(block->appendAcDbEntity(entity), Acad::eOk);
    entity->close();
    block->close();
    return id;
  };
  // Lines and circles of two radii, some at a negative zero: a reference that only moves
  // takes the extreme ends and centres of them.
  const AcDbObjectId mixedBlock =
      makeBlock(L"MIXED", new AcDbLine(AcGePoint3d(-0.0, 0.3, -0.0), AcGePoint3d(0.7, -0.0, 0.2)));
  {
    AcDbBlockTableRecord* block = nullptr;
    EXPECT_EQ(acdbOpenObject(block, mixedBlock, AcDb::kForWrite), Acad::eOk);
    // The radii differ, so an extreme centre is not always an extreme edge, and lines compete too:
    // on the right the circle reaches 2.6 + 0.31 = 2.91 while the line ends at 3.1.
    AcDbEntity* more[] = {new AcDbCircle(AcGePoint3d(0.4, 1.9, 0), AcGeVector3d::kZAxis, 0.93),
                          new AcDbCircle(AcGePoint3d(2.6, -0.0, 0), AcGeVector3d::kZAxis, 0.31),
                          new AcDbCircle(AcGePoint3d(-1.7, 0.2, 0), AcGeVector3d::kZAxis, 0.93),
                          new AcDbLine(AcGePoint3d(3.1, 0.1, 0), AcGePoint3d(-0.9, 0.4, 0.1))};
    for (AcDbEntity* e : more) {
      EXPECT_EQ(block->appendAcDbEntity(e), Acad::eOk);
      e->close();
    }
    block->close();
  }
  auto* thick = new AcDbLine(AcGePoint3d(0, -1, 0), AcGePoint3d(2, -3, 1));
  thick->setThickness(1.5);
  const AcDbObjectId circleBlock =
      makeBlock(L"CIRCLE", new AcDbCircle(AcGePoint3d(1.1, 2.3, 0.7), AcGeVector3d::kZAxis, 0.93));
  const AcDbObjectId blocks[] = {
      circleBlock,
      makeBlock(L"TILTED", new AcDbCircle(AcGePoint3d(0.3, 0.7, 0.1), AcGeVector3d(1, 2, 3), 0.7)),
      makeBlock(L"LINE", new AcDbLine(AcGePoint3d(0.7, -1.3, 0.1), AcGePoint3d(2.9, 3.1, 0))),
      makeBlock(L"THICK", thick),
      makeBlock(L"ARC",
                new AcDbArc(AcGePoint3d(-2, 1, 0), AcGeVector3d(0, 0.6, 0.8), 1.25, 0.3, 2.5)),
      makeBlock(L"NESTED", new AcDbBlockReference(AcGePoint3d(3.3, 1.1, 0), circleBlock)),
      blockId,
      mixedBlock,
  };
  struct Placement {
    AcGeScale3d scale;
    double rotation;
    AcGeVector3d normal;
  };
  // With 8 blocks and 4 positions these 5 placements make 160 pairs of references.
  const Placement placements[] = {
      {AcGeScale3d(1), 0, AcGeVector3d::kZAxis},
      {AcGeScale3d(2.5), 0.7, AcGeVector3d::kZAxis},
      {AcGeScale3d(-1, 1, 1), 0.4, AcGeVector3d::kZAxis},  // mirrored
      {AcGeScale3d(2, 1, 1), 0.4, AcGeVector3d::kZAxis},   // circles become ellipses
      {AcGeScale3d(1.3), 1.0, AcGeVector3d(1, 1, 1).normal()},
  };
  // Positions whose sums round: the second reference has the maximum, the first the minimum.
  const AcGePoint3d positions[] = {
      AcGePoint3d(1000.1, 2000.3, 3.3), AcGePoint3d(123456.789, 0.1, 0.2),
      AcGePoint3d(1e6 + 0.3, 1e5 + 0.7, 9.1), AcGePoint3d(-0.0, 1e5 + 0.7, -0.0)};
  // Below the other positions on all three axes. Both references of a pair have the same block and
  // placement, so the one placed lower gives the drawing's low corner and the other its high one,
  // however large the boxes are.
  const AcGePoint3d first(-1000.3, -2000.7, -5.1);
  for (AcDbObjectId block : blocks)
    for (const Placement& p : placements)
      for (const AcGePoint3d& position : positions) {
        AcDbObjectId ids[2];
        AcDbExtents alone[2];
        const AcGePoint3d at[2] = {first, position};
        for (int i = 0; i < 2; ++i) {
          auto* ref = new AcDbBlockReference(at[i], block);
          ASSERT_EQ(ref->setNormal(p.normal), Acad::eOk);
          ASSERT_EQ(ref->setRotation(p.rotation), Acad::eOk);
          ASSERT_EQ(ref->setScaleFactors(p.scale), Acad::eOk);
          // This is the box each must keep: measured on the reference alone, before it is in the
          // drawing.
          ASSERT_EQ(ref->getGeomExtents(alone[i]), Acad::eOk);
          ids[i] = append(ref);
        }
        ASSERT_EQ(db->updateExt(), Acad::eOk);
        SCOPED_TRACE(testing::Message() << p.rotation << " at " << position.x);
        for (int k = 0; k < 3; ++k) {
          // Equality is exact here, without the 1e-9 of near, since a moved box must equal a
          // measured one to the last bit; the sign of a zero escapes this comparison, and the next
          // test looks at that.
          EXPECT_EQ(db->extmin()[k], alone[0].minPoint()[k]) << k;
          EXPECT_EQ(db->extmax()[k], alone[1].maxPoint()[k]) << k;
        }
        // Erased so that the next pair is alone in the drawing when its extents are taken.
        for (AcDbObjectId id : ids) {
          AcDbEntity* e = nullptr;
          ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
          e->erase();
          e->close();
        }
      }
}

// References that only move are measured from the extreme ends and centres of their block:
// two at one place give the drawing what each gives alone, zeros' signs included.
TEST_F(BlockReferenceTest, ReferencesThatOnlyMoveKeepEveryBitOfTheirBoxes) {
  AcDbBlockTable* table = nullptr;
  ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
  auto* block = new AcDbBlockTableRecord;
  block->setName(L"MOVED");
  AcDbObjectId movedId;
  ASSERT_EQ(table->add(movedId, block), Acad::eOk);
  table->close();
  AcDbEntity* parts[] = {new AcDbLine(AcGePoint3d(-0.0, 0.3, -0.0), AcGePoint3d(0.7, -0.0, 0.2)),
                         new AcDbCircle(AcGePoint3d(0.4, 1.9, 0), AcGeVector3d::kZAxis, 0.93),
                         new AcDbCircle(AcGePoint3d(2.6, -0.0, 0), AcGeVector3d::kZAxis, 0.31),
                         new AcDbCircle(AcGePoint3d(-1.7, 0.2, 0), AcGeVector3d::kZAxis, 0.93)};
  for (AcDbEntity* e : parts) {
    ASSERT_EQ(block->appendAcDbEntity(e), Acad::eOk);
    e->close();
  }
  block->close();
  // The first two differ only in the sign of their zeros.
  const AcGePoint3d positions[] = {AcGePoint3d(-0.0, -0.0, -0.0), AcGePoint3d(0, 0, 0),
                                   AcGePoint3d(1000.1, 2000.3, 3.3),
                                   AcGePoint3d(-0.7, 1e5 + 0.7, -0.0)};
  // The reference that shows is measured second (from the plan the first one made); the
  // first lies beyond it, above for its low corner and below for its high one.
  for (const AcGePoint3d& position : positions)
    for (double beyond : {5.0, -5.0}) {
      AcDbObjectId ids[2];
      AcDbExtents alone;
      // Offset by 5 on each axis. Above, the first reference sets the high corner and leaves the
      // low one to the second; below, it is the other way round. The second is thus the one
      // compared in both rounds.
      const AcGePoint3d at[2] = {position + AcGeVector3d(beyond, beyond, beyond), position};
      for (int i = 0; i < 2; ++i) {
        auto* ref = new AcDbBlockReference(at[i], movedId);
        if (i == 1) {
          ASSERT_EQ(ref->getGeomExtents(alone), Acad::eOk);
        }
        ids[i] = append(ref);
      }
      ASSERT_EQ(db->updateExt(), Acad::eOk);
      const AcGePoint3d shown = beyond > 0 ? db->extmin() : db->extmax();
      const AcGePoint3d expected = beyond > 0 ? alone.minPoint() : alone.maxPoint();
      // Compares the bytes, because -0.0 == 0.0 is true while their sign bits differ.
      EXPECT_EQ(std::memcmp(&shown, &expected, sizeof shown), 0) << position.x << " " << beyond;
      for (AcDbObjectId id : ids) {
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
        e->erase();
        e->close();
      }
    }
}

// The drawing's extents measure the box of a circle or arc shape once and move it for the next
// one alike: circles and arcs elsewhere, tilted, of another radius or other ends still get
// what measuring each alone gives, to the last bit.
TEST_F(BlockReferenceTest, CirclesAndArcsAlikeKeepTheirOwnBoxesInTheDrawingsExtents) {
  // start and end matter for arcs only. The arc from 2.5 to 0.3 runs through angle 0, so its box
  // reaches the full radius on the right, which the one from 0.3 to 2.5 does not.
  struct Case {
    bool arc;
    AcGeVector3d normal;
    double radius, start, end;
  } cases[] = {{false, AcGeVector3d::kZAxis, 0.93, 0, 0},
               {false, AcGeVector3d(1, 2, 3), 0.93, 0, 0},
               {false, AcGeVector3d::kZAxis, 1.07, 0, 0},
               {true, AcGeVector3d::kZAxis, 0.93, 0.3, 2.5},
               {true, AcGeVector3d::kZAxis, 0.93, 2.5, 0.3},
               {true, AcGeVector3d::kZAxis, 0.93, 0.3, 1.2},
               {true, AcGeVector3d(0, 0.6, 0.8), 0.93, 0.3, 2.5},
               {true, AcGeVector3d::kZAxis, 0.93, 0, 6.1}};
  // 8.4 units apart in z and far more in x and y, with radii of at most 1.07, so the first shape
  // gives the low corner and the second the high one, though their boxes may differ in size.
  const AcGePoint3d first(-1000.3, -2000.7, -5.1), at(1000.1, 2000.3, 3.3);
  auto make = [](const Case& c, const AcGePoint3d& center) -> AcDbEntity* {
    if (c.arc) return new AcDbArc(center, c.normal, c.radius, c.start, c.end);
    return new AcDbCircle(center, c.normal, c.radius);
  };
  for (const Case& c : cases) {
    AcDbObjectId ids[2];
    AcDbExtents alone[2];
    // The first is the same for every case of its kind: the second finds its shape measured.
    const Case base = {c.arc, AcGeVector3d::kZAxis, 0.93, c.arc ? 0.3 : 0, c.arc ? 2.5 : 0};
    AcDbEntity* shapes[2] = {make(base, first), make(c, at)};
    for (int i = 0; i < 2; ++i) {
      ASSERT_EQ(shapes[i]->getGeomExtents(alone[i]), Acad::eOk);
      ids[i] = append(shapes[i]);
    }
    ASSERT_EQ(db->updateExt(), Acad::eOk);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(db->extmin()[k], alone[0].minPoint()[k]) << k;
      EXPECT_EQ(db->extmax()[k], alone[1].maxPoint()[k]) << k;
    }
    for (AcDbObjectId id : ids) {
      AcDbEntity* e = nullptr;
      ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
      e->erase();
      e->close();
    }
  }
}

// The drawing's extents measure a text and format once: texts alike elsewhere, turned, or of
// another height or text still get their own boxes, to the last bit.
TEST_F(BlockReferenceTest, TextsAlikeKeepTheirOwnBoxesInTheDrawingsExtents) {
  // The last case is an empty text, which must still measure: getGeomExtents has to give eOk, and
  // the drawing's high corner is the one it gave.
  struct Case {
    const wchar_t* text;
    double height, rotation;
  } cases[] = {{L"Perfil W 200", 2.5, 0},
               {L"Perfil W 200", 2.5, 0.7},
               {L"Perfil W 200", 3.5, 0},
               {L"Perfil W 250", 2.5, 0},
               {L"", 2.5, 0}};
  const AcGePoint3d first(-1000.3, -2000.7, 0), at(1000.1, 2000.3, 0.7);
  for (const Case& c : cases) {
    AcDbObjectId ids[2];
    AcDbExtents alone[2];
    const AcGePoint3d where[2] = {first, at};
    for (int i = 0; i < 2; ++i) {
      // The first text is the same every time: later ones find its box measured.
      auto* text = new AcDbText(where[i], i ? c.text : L"Perfil W 200", AcDbObjectId::kNull,
                                i ? c.height : 2.5, i ? c.rotation : 0);
      ASSERT_EQ(text->getGeomExtents(alone[i]), Acad::eOk);
      ids[i] = append(text);
    }
    ASSERT_EQ(db->updateExt(), Acad::eOk);
    // The low corner comes from the fixed text and the high one from the case's own, so a box kept
    // for one text and used for another of different height or words would show.
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(db->extmin()[k], alone[0].minPoint()[k]) << k;
      EXPECT_EQ(db->extmax()[k], alone[1].maxPoint()[k]) << k;
    }
    // The texts go before the next case, whose fixed first text stands at the same place.
    for (AcDbObjectId id : ids) {
      AcDbEntity* e = nullptr;
      ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
      e->erase();
      e->close();
    }
  }
}

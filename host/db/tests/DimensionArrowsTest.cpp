// Arrowheads: the standard kinds' blocks by the DIMBLK names, the entities that draw one,
// dimension overrides that name a block, and the leader's arrow.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "EntityTestSupport.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbDimension.h"
#include "db/AcDbLeader.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSolid.h"
#include "gi/GiRecord.h"
#include "giscene/GiScene.h"
#include "src/DimensionArrows.h"

namespace {

using Parts = std::vector<std::unique_ptr<AcDbEntity>>;

class DimensionArrowsTest : public EntityTest {
 protected:
  int blockCount() const {
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbSymbolTableIterator* it = nullptr;
    table->newIterator(it);
    int n = 0;
    for (; !it->done(); it->step()) ++n;
    delete it;
    table->close();
    return n;
  }

  // The block's entities: how many, the box they fill (wide polylines by their centre line)
  // and the widest polyline's width; all are by block on layer 0.
  struct Contents {
    int count = 0;
    AcDbExtents box;
    double width = 0;
  };
  Contents contents(AcDbObjectId blockId) {
    Contents out;
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) return out;
    const AcDbObjectIdArray ids = block->entityIds();
    block->close();
    for (int i = 0; i < ids.length(); ++i) {
      AcDbEntity* e = nullptr;
      if (acdbOpenObject(e, ids[i], AcDb::kForRead) != Acad::eOk) continue;
      ++out.count;
      EXPECT_EQ(e->colorIndex(), 0);
      EXPECT_STREQ(e->layer().kwszPtr(), L"0");
      double width = 0;
      if (const auto* pline = AcDbPolyline::cast(e);
          pline && pline->getConstantWidth(width) == Acad::eOk)
        out.width = std::max(out.width, width);
      AcDbExtents box;
      if (e->getGeomExtents(box) == Acad::eOk) {
        out.box.addPoint(box.minPoint());
        out.box.addPoint(box.maxPoint());
      }
      e->close();
    }
    return out;
  }

  AcDbObjectId userBlock(const ACHAR* name) {
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    auto* block = new AcDbBlockTableRecord;
    block->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, block), Acad::eOk);
    table->close();
    auto* line = new AcDbLine(AcGePoint3d(-1, 0, 0), AcGePoint3d(0, 0, 0));
    EXPECT_EQ(block->appendAcDbEntity(line), Acad::eOk);
    line->close();
    block->close();
    return id;
  }

  template <class T>
  static T* only(Parts& parts) {
    EXPECT_EQ(parts.size(), 1u);
    return parts.size() == 1 ? T::cast(parts[0].get()) : nullptr;
  }
};

// Each standard kind, asked by its name with or without the underscore and in any case, is
// one block of the platform's spelling, made once, at unit size with its tip at the origin
// and its body toward -X; the dimension line stops one size back where the body lies along
// it.
TEST_F(DimensionArrowsTest, EachKindIsOneBlockAtUnitSizeWhateverItsSpelling) {
  struct Kind {
    const ACHAR* asked;
    const ACHAR* again;
    const ACHAR* block;
    double minX, maxX, halfHeight;  // the box of the block's entities
    double width;                   // of its wide polyline: a dot's disc, the tick's stroke
    bool lineBack;                  // the line stops at x = -1
  };
  const double sixth = 1.0 / 6, r = std::sqrt(0.125);
  const Kind kinds[] = {
      {L"_CLOSEDBLANK", L"closedblank", L"_ClosedBlank", -1, 0, sixth, 0, true},
      {L"_CLOSED", L"Closed", L"_Closed", -1, 0, sixth, 0, true},
      {L"_DOT", L"dot", L"_Dot", -1, 0.25, 0.25, 0.5, true},
      {L"_ARCHTICK", L"ArchTick", L"_ArchTick", -0.5, 0.5, 0.5, 0.15, false},
      {L"_OBLIQUE", L"_oblique", L"_Oblique", -0.5, 0.5, 0.5, 0, false},
      {L"_OPEN", L"OPEN", L"_Open", -1, 0, sixth, 0, true},
      {L"_ORIGIN", L"origin", L"_Origin", -1, 0.5, 0.5, 0, true},
      {L"_ORIGIN2", L"Origin2", L"_Origin2", -1, 0.5, 0.5, 0, true},
      {L"_OPEN90", L"open90", L"_Open90", -1, 0, 1, 0, true},
      {L"_OPEN30", L"OPEN30", L"_Open30", -1, 0, std::tan(M_PI / 12), 0, true},
      {L"_DOTSMALL", L"dotsmall", L"_DotSmall", -0.0625, 0.0625, 0.0625, 0.125, false},
      {L"_DOTBLANK", L"DotBlank", L"_DotBlank", -1, 0.5, 0.5, 0, true},
      {L"_SMALL", L"small", L"_Small", -0.25, 0.25, 0.25, 0, false},
      {L"_BOXBLANK", L"boxblank", L"_BoxBlank", -1, 0.5, 0.5, 0, true},
      {L"_BOXFILLED", L"_BoxFilled", L"_BoxFilled", -1, 0.5, 0.5, 0, true},
      {L"_DATUMBLANK", L"datumblank", L"_DatumBlank", -1, 0, std::tan(M_PI / 6), 0, true},
      {L"_DATUMFILLED", L"DATUMFILLED", L"_DatumFilled", -1, 0, std::tan(M_PI / 6), 0, true},
      {L"_INTEGRAL", L"integral", L"_Integral", -r, r, r, 0, false},
      {L"_NONE", L"none", L"_None", 0, 0, 0, 0, false},
  };
  int blocks = blockCount();
  for (const Kind& k : kinds) {
    SCOPED_TRACE(std::wstring(k.asked));
    EXPECT_TRUE(kvdb::arrowBlock(db, k.asked, false).isNull());  // not made until used
    const AcDbObjectId id = kvdb::arrowBlock(db, k.asked, true);
    ASSERT_FALSE(id.isNull());
    EXPECT_STREQ(kvdb::recordName(id).kwszPtr(), k.block);
    EXPECT_EQ(kvdb::arrowBlock(db, k.again, true), id);
    EXPECT_EQ(kvdb::arrowBlock(db, k.block, false), id);
    EXPECT_EQ(blockCount(), ++blocks);
    EXPECT_STREQ(kvdb::arrowName(id).kwszPtr(), k.block + 1);

    const Contents c = contents(id);
    if (k.halfHeight == 0) {
      EXPECT_EQ(c.count, 0);
    } else {
      EXPECT_NEAR(c.box.minPoint().x, k.minX, 1e-9);
      EXPECT_NEAR(c.box.maxPoint().x, k.maxX, 1e-9);
      EXPECT_NEAR(c.box.maxPoint().y, k.halfHeight, 1e-9);
      EXPECT_NEAR(c.box.minPoint().y, -k.halfHeight, 1e-9);
      EXPECT_DOUBLE_EQ(c.width, k.width);
    }
    const AcGePoint3d end =
        kvdb::arrowLineEnd(id, AcGePoint3d(10, 10, 0), AcGeVector3d(0, 1, 0), 2.0);
    EXPECT_TRUE(end.isEqualTo(AcGePoint3d(10, k.lineBack ? 8 : 10, 0)));
  }
}

// Closed filled is no block; user blocks are found by name, never made; names of neither find
// nothing and make nothing.
TEST_F(DimensionArrowsTest, ClosedFilledUserBlocksAndUnknownNames) {
  const int blocks = blockCount();
  for (const ACHAR* name : {L"", L"."}) {
    EXPECT_TRUE(kvdb::isClosedFilledArrow(name));
    EXPECT_TRUE(kvdb::arrowBlock(db, name, true).isNull());
  }
  EXPECT_FALSE(kvdb::isClosedFilledArrow(L".."));
  EXPECT_STREQ(kvdb::arrowName(AcDbObjectId()).kwszPtr(), L"");
  for (const ACHAR* name : {L"nosuch", L"_nosuch", L"_", L"CLOSEDFILLED"})
    EXPECT_TRUE(kvdb::arrowBlock(db, name, true).isNull()) << std::wstring(name);
  EXPECT_EQ(blockCount(), blocks);

  const AcDbObjectId mine = userBlock(L"KV_Seta");
  EXPECT_EQ(kvdb::arrowBlock(db, L"kv_seta", true), mine);
  EXPECT_STREQ(kvdb::arrowName(mine).kwszPtr(), L"KV_Seta");
  // A user's block is drawn over the line as it stands.
  EXPECT_TRUE(kvdb::arrowLineEnd(mine, AcGePoint3d(3, 0, 0), AcGeVector3d(1, 0, 0), 5)
                  .isEqualTo(AcGePoint3d(3, 0, 0)));
}

// Closed filled is a SOLID: tip, then the back corners a sixth of the size to each side.
// Any other kind is an INSERT of its block at the tip, turned to the direction, scaled by
// the size, in the colour given; none draws nothing.
TEST_F(DimensionArrowsTest, TheEntitiesOfAnArrowhead) {
  AcCmColor red;
  red.setColorIndex(1);
  Parts parts;
  kvdb::appendArrowhead(parts, AcDbObjectId(), AcGePoint3d(10, 5, 0), AcGeVector3d(0, 1, 0),
                        AcGeVector3d::kZAxis, 3, red);
  const AcDbSolid* solid = only<AcDbSolid>(parts);
  ASSERT_NE(solid, nullptr);
  std::vector<AcGePoint3d> corners(4);
  for (Adesk::UInt16 i = 0; i < 4; ++i) solid->getPointAt(i, corners[i]);
  EXPECT_TRUE(corners[0].isEqualTo(AcGePoint3d(10, 5, 0)));
  EXPECT_TRUE(corners[3].isEqualTo(corners[2]));
  const double ys[] = {corners[1].y, corners[2].y};
  const double xs[] = {std::min(corners[1].x, corners[2].x), std::max(corners[1].x, corners[2].x)};
  EXPECT_NEAR(ys[0], 2, 1e-12);
  EXPECT_NEAR(ys[1], 2, 1e-12);
  EXPECT_NEAR(xs[0], 9.5, 1e-12);
  EXPECT_NEAR(xs[1], 10.5, 1e-12);
  EXPECT_EQ(solid->colorIndex(), 1);

  struct Placed {
    AcGeVector3d direction;
    double rotation;
  };
  const AcDbObjectId tick = kvdb::arrowBlock(db, L"_ARCHTICK", true);
  for (const Placed& p : {Placed{AcGeVector3d(-1, 0, 0), M_PI},
                          Placed{AcGeVector3d(std::cos(0.5), std::sin(0.5), 0), 0.5},
                          Placed{AcGeVector3d(0, -1, 0), 1.5 * M_PI}}) {
    parts.clear();
    kvdb::appendArrowhead(parts, tick, AcGePoint3d(4, 4, 0), p.direction, AcGeVector3d::kZAxis, 2.5,
                          red);
    const AcDbBlockReference* insert = only<AcDbBlockReference>(parts);
    ASSERT_NE(insert, nullptr);
    EXPECT_EQ(insert->blockTableRecord(), tick);
    EXPECT_TRUE(insert->position().isEqualTo(AcGePoint3d(4, 4, 0)));
    EXPECT_NEAR(insert->rotation(), p.rotation, 1e-12);
    EXPECT_NEAR(insert->scaleFactors().sx, 2.5, 1e-12);
    EXPECT_NEAR(insert->scaleFactors().sy, 2.5, 1e-12);
    EXPECT_EQ(insert->colorIndex(), 1);
    // The block turns with the direction: its (0.5, 0.5) lands half the size ahead of the
    // tip and half to its left.
    const AcGePoint3d far = AcGePoint3d(0.5, 0.5, 0).transformBy(insert->blockTransform());
    const AcGeVector3d expected =
        (p.direction + AcGeVector3d::kZAxis.crossProduct(p.direction)) * 1.25;
    EXPECT_TRUE(far.isEqualTo(AcGePoint3d(4, 4, 0) + expected));
  }

  parts.clear();
  kvdb::appendArrowhead(parts, kvdb::arrowBlock(db, L"_NONE", true), AcGePoint3d(),
                        AcGeVector3d(1, 0, 0), AcGeVector3d::kZAxis, 2.5, red);
  EXPECT_TRUE(parts.empty());
  kvdb::appendArrowhead(parts, tick, AcGePoint3d(), AcGeVector3d(1, 0, 0), AcGeVector3d::kZAxis, 0,
                        red);
  EXPECT_TRUE(parts.empty());
}

// The tick of DIMTSZ: one LINE through the point, leaning forward to the line's left, as far
// as the size along the line and across it on each side.
TEST_F(DimensionArrowsTest, ATickLeansAcrossTheLine) {
  struct Case {
    AcGeVector3d direction;
    AcGePoint3d start, end;
  };
  for (const Case& c :
       {Case{AcGeVector3d(1, 0, 0), AcGePoint3d(8, -2, 0), AcGePoint3d(12, 2, 0)},
        Case{AcGeVector3d(0, 1, 0), AcGePoint3d(12, -2, 0), AcGePoint3d(8, 2, 0)},
        Case{AcGeVector3d(-1, 0, 0), AcGePoint3d(12, 2, 0), AcGePoint3d(8, -2, 0)}}) {
    Parts parts;
    kvdb::appendTick(parts, AcGePoint3d(10, 0, 0), c.direction, AcGeVector3d::kZAxis, 2,
                     AcCmColor());
    const AcDbLine* line = only<AcDbLine>(parts);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->startPoint().isEqualTo(c.start));
    EXPECT_TRUE(line->endPoint().isEqualTo(c.end));
  }
  Parts none;
  kvdb::appendTick(none, AcGePoint3d(), AcGeVector3d(1, 0, 0), AcGeVector3d::kZAxis, 0,
                   AcCmColor());
  EXPECT_TRUE(none.empty());
}

// A dimension's overrides that name blocks and text styles keep them as handles in its
// DSTYLE data; the values come back through a copy, undo and the drawing file, and "0" is a
// closed filled override of a style that has another arrow.
TEST_F(DimensionArrowsTest, OverridesThatNameRecordsKeepThem) {
  const AcDbObjectId tick = kvdb::arrowBlock(db, L"_ARCHTICK", true);
  const AcDbObjectId dot = kvdb::arrowBlock(db, L"_DOT", true);
  AcDbTextStyleTable* styles = nullptr;
  ASSERT_EQ(db->getTextStyleTable(styles, AcDb::kForWrite), Acad::eOk);
  auto* romans = new AcDbTextStyleTableRecord;
  romans->setName(L"KV_ROMANS");
  AcDbObjectId romansId;
  ASSERT_EQ(styles->add(romansId, romans), Acad::eOk);
  romans->close();
  styles->close();
  // The style's own arrow is the dot: closed filled at the first end is an override too.
  AcDbDimStyleTableRecord* style = nullptr;
  ASSERT_EQ(acdbOpenObject(style, db->dimstyle(), AcDb::kForWrite), Acad::eOk);
  style->setDimblk1(dot);
  AcDbDimStyleTableRecord values;
  values.copyFrom(style);
  style->close();
  values.setDimblk(tick);
  values.setDimblk1(AcDbObjectId());
  values.setDimldrblk(dot);
  values.setDimtxsty(romansId);

  const AcDbObjectId id = append(new AcDbRotatedDimension(
      0, AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), AcGePoint3d(0, 20, 0)));
  AcDbDimension* dim = nullptr;
  ASSERT_EQ(acdbOpenObject(dim, id, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(dim->setDimstyleData(&values), Acad::eOk);
  resbuf* xdata = dim->xData(L"ACAD");
  dim->close();
  std::vector<std::pair<int, std::wstring>> handles;
  for (const resbuf* rb = xdata; rb && rb->rbnext; rb = rb->rbnext)
    if (rb->restype == AcDb::kDxfXdInteger16 && rb->rbnext->restype == AcDb::kDxfXdHandle)
      handles.emplace_back(rb->resval.rint, rb->rbnext->resval.rstring);
  acutRelRb(xdata);
  auto hex = [](AcDbObjectId record) {
    ACHAR text[20];
    record.handle().getIntoAsciiBuffer(text);
    return std::wstring(text);
  };
  std::sort(handles.begin(), handles.end());
  EXPECT_EQ(handles, (std::vector<std::pair<int, std::wstring>>{
                         {340, hex(romansId)}, {341, hex(dot)}, {342, hex(tick)}, {343, L"0"}}));

  auto check = [&](AcDbDatabase* in, AcDbObjectId dimId, const char* where) {
    SCOPED_TRACE(where);
    AcDbDimension* read = nullptr;
    ASSERT_EQ(acdbOpenObject(read, dimId, AcDb::kForRead), Acad::eOk);
    AcDbDimStyleTableRecord* data = nullptr;
    EXPECT_EQ(read->getDimstyleData(data), Acad::eOk);
    read->close();
    std::unique_ptr<AcDbDimStyleTableRecord> owned(data);
    ASSERT_NE(data, nullptr);
    EXPECT_STREQ(kvdb::arrowName(data->dimblk()).kwszPtr(), L"ArchTick");
    EXPECT_TRUE(data->dimblk1().isNull());
    EXPECT_STREQ(kvdb::arrowName(data->dimldrblk()).kwszPtr(), L"Dot");
    EXPECT_STREQ(kvdb::recordName(data->dimtxsty()).kwszPtr(), L"KV_ROMANS");
    EXPECT_EQ(data->dimblk().database(), in);
  };
  check(db, id, "set");

  // A copy keeps them; undone, a later change of them gives them back.
  AcDbEntity* copy = nullptr;
  ASSERT_EQ(acdbOpenObject(dim, id, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(dim->getTransformedCopy(AcGeMatrix3d::translation({0, 50, 0}), copy), Acad::eOk);
  dim->close();
  check(db, append(copy), "copied");
  kvdb::beginUndoGroup(db);
  ASSERT_EQ(acdbOpenObject(dim, id, AcDb::kForWrite), Acad::eOk);
  dim->setDimstyleData(static_cast<AcDbDimStyleTableRecord*>(nullptr));
  dim->close();
  kvdb::endUndoGroup(db);
  ASSERT_EQ(kvdb::undoLast(db), Acad::eOk);
  check(db, id, "undone");

  const std::string path = ::testing::TempDir() + "/arrow_overrides.kvd";
  ASSERT_EQ(db->saveAs(std::wstring(path.begin(), path.end()).c_str()), Acad::eOk);
  AcDbDatabase reopened(false, false);
  ASSERT_EQ(reopened.readDwgFile(std::wstring(path.begin(), path.end()).c_str()), Acad::eOk);
  AcDbObjectId again;
  ASSERT_EQ(reopened.getAcDbObjectId(again, false, id.handle()), Acad::eOk);
  check(&reopened, again, "reopened");
}

// A DSTYLE handle of a record of another kind, or of none, is no override.
TEST_F(DimensionArrowsTest, AHandleOfNoArrowBlockIsNoOverride) {
  const AcDbObjectId id = append(new AcDbRotatedDimension(
      0, AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), AcGePoint3d(0, 20, 0)));
  ACHAR layer[20], unknown[] = L"FFFFF";
  db->layerTableId().handle().getIntoAsciiBuffer(layer);
  for (const ACHAR* handle :
       {static_cast<const ACHAR*>(layer), static_cast<const ACHAR*>(unknown)}) {
    resbuf* xdata = acutBuildList(AcDb::kDxfRegAppName, L"ACAD", AcDb::kDxfXdAsciiString, L"DSTYLE",
                                  AcDb::kDxfXdControlString, L"{", AcDb::kDxfXdInteger16, 342,
                                  AcDb::kDxfXdHandle, handle, AcDb::kDxfXdInteger16, 41,
                                  AcDb::kDxfXdReal, 7.0, AcDb::kDxfXdControlString, L"}", 0);
    AcDbDimension* dim = nullptr;
    ASSERT_EQ(acdbOpenObject(dim, id, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(dim->setXData(xdata), Acad::eOk);
    acutRelRb(xdata);
    AcDbDimStyleTableRecord values;
    kvdb::dimensionStyleValues(dim, values);
    dim->close();
    EXPECT_TRUE(values.dimblk().isNull());
    EXPECT_DOUBLE_EQ(values.dimasz(), 7.0);  // the rest of the list still counts
  }
}

// The leader's arrow is DIMLDRBLK of its style (its leader child where it has one) with its
// own overrides over it, DIMASZ x DIMSCALE long (DIMSCALE 0 counting as 1): an INSERT for a
// kind with a block, in what it draws, explodes into and spans; its line starts where the
// arrow lets it.
TEST_F(DimensionArrowsTest, ALeadersArrowFollowsItsStyleAndOverrides) {
  const AcDbObjectId dot = kvdb::arrowBlock(db, L"_DOT", true);
  AcDbDimStyleTableRecord* style = nullptr;
  ASSERT_EQ(acdbOpenObject(style, db->dimstyle(), AcDb::kForWrite), Acad::eOk);
  style->setDimldrblk(dot);
  style->setDimasz(2);
  style->setDimscale(5);
  style->close();
  auto* made = new AcDbLeader;
  made->appendVertex(AcGePoint3d(0, 0, 0));
  made->appendVertex(AcGePoint3d(100, 0, 0));
  made->appendVertex(AcGePoint3d(120, 20, 0));
  const AcDbObjectId id = append(made);

  struct Shown {
    AcGePoint3d lineStart;
    int lines = 0;
    AcDbObjectId arrowBlock;
    double rotation = 0, scale = 0;
    bool solid = false;
  };
  auto shown = [&] {
    Shown out;
    AcDbLeader* leader = nullptr;
    EXPECT_EQ(acdbOpenObject(leader, id, AcDb::kForRead), Acad::eOk);
    AcDbVoidPtrArray parts;
    EXPECT_EQ(leader->explode(parts), Acad::eOk);
    leader->close();
    for (int i = 0; i < parts.length(); ++i) {
      auto* e = static_cast<AcDbEntity*>(parts[i]);
      if (const auto* line = AcDbLine::cast(e)) {
        if (out.lines++ == 0) out.lineStart = line->startPoint();
      } else if (const auto* insert = AcDbBlockReference::cast(e)) {
        out.arrowBlock = insert->blockTableRecord();
        out.rotation = insert->rotation();
        out.scale = insert->scaleFactors().sx;
        EXPECT_TRUE(insert->position().isEqualTo(AcGePoint3d(0, 0, 0)));
      } else {
        out.solid = AcDbSolid::cast(e) != nullptr;
      }
      delete e;
    }
    return out;
  };
  Shown s = shown();
  EXPECT_EQ(s.lines, 2);
  EXPECT_EQ(s.arrowBlock, dot);
  EXPECT_NEAR(s.rotation, M_PI, 1e-12);
  EXPECT_DOUBLE_EQ(s.scale, 10);
  EXPECT_TRUE(s.lineStart.isEqualTo(AcGePoint3d(10, 0, 0)));  // the dot's block draws the rest

  // It draws what it explodes into: the dot's disc through the INSERT, and spans it.
  AcDbEntity* leader = nullptr;
  ASSERT_EQ(acdbOpenObject(leader, id, AcDb::kForRead), Acad::eOk);
  kvgi::Record record;
  kvgi::recordEntity(leader, record);
  AcDbExtents box;
  ASSERT_EQ(leader->getGeomExtents(box), Acad::eOk);
  leader->close();
  double leftmost = 0;
  for (const kvgi::Primitive& p : record.primitives)
    for (const AcGePoint3d& q : p.points) leftmost = std::min(leftmost, q.x);
  EXPECT_NEAR(leftmost, -5, 1e-9);  // the disc, as wide as the arrow, round the tip
  EXPECT_LT(box.minPoint().x, 0.0);
  EXPECT_LT(box.minPoint().y, 0.0);

  // Its own overrides: the oblique stroke, at DIMSCALE 0 (as 1), runs the line to the tip.
  resbuf* xdata = acutBuildList(AcDb::kDxfRegAppName, L"ACAD", 0);
  ACHAR oblique[20];
  kvdb::arrowBlock(db, L"_OBLIQUE", true).handle().getIntoAsciiBuffer(oblique);
  xdata->rbnext =
      acutBuildList(AcDb::kDxfXdAsciiString, L"DSTYLE", AcDb::kDxfXdControlString, L"{",
                    AcDb::kDxfXdInteger16, 341, AcDb::kDxfXdHandle, oblique, AcDb::kDxfXdInteger16,
                    40, AcDb::kDxfXdReal, 0.0, AcDb::kDxfXdControlString, L"}", 0);
  AcDbLeader* changed = nullptr;
  ASSERT_EQ(acdbOpenObject(changed, id, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(changed->setXData(xdata), Acad::eOk);
  acutRelRb(xdata);
  EXPECT_DOUBLE_EQ(changed->arrowSize(), 2);
  changed->close();
  s = shown();
  EXPECT_STREQ(kvdb::arrowName(s.arrowBlock).kwszPtr(), L"Oblique");
  EXPECT_DOUBLE_EQ(s.scale, 2);
  EXPECT_TRUE(s.lineStart.isEqualTo(AcGePoint3d(0, 0, 0)));

  // Without its arrow it is only its lines.
  ASSERT_EQ(acdbOpenObject(changed, id, AcDb::kForWrite), Acad::eOk);
  changed->disableArrowHead();
  changed->close();
  s = shown();
  EXPECT_EQ(s.lines, 2);
  EXPECT_TRUE(s.arrowBlock.isNull());
  EXPECT_FALSE(s.solid);
}

}  // namespace

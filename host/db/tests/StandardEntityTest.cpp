/*
 * Exercises drawing entities through their public calls: filing to in-memory DWG and DXF filers,
 * transforms, extents, intersections, object snaps, exploding, text metrics, dimensions, hatches
 * and highlights. Several tests draw on the shared list from entitySamples(), some by fixed index,
 * so the order of that list is part of what they rely on. Comparisons of whole entities go through
 * fieldGroups(), which turns an entity into a list of groups that can be compared and printed.
 * Tests that need a database append the entity, keep its id, and reopen it by that id for each
 * later look or change. Changes to resident dimensions and styles are checked only after the
 * object is closed, because their blocks are drawn again at that point. Pieces returned by explode
 * and data records handed out by a dimension belong to the test, which deletes them.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "EntityTestSupport.h"
#include "db/AcDbDimension.h"
#include "db/AcDbLeader.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/Conversions.h"
#include "db/MemoryDwgFiler.h"
#include "db/TableLists.h"
#include "db/MemoryDxfFiler.h"
#include "gi/GiHighlight.h"

namespace {

// Goes through the runtime class, so the result has the most derived type of the entity given, in
// the state its default constructor leaves. The caller owns it, and it shares nothing with the
// original, which lets a read into it prove that the values came from the filer.
std::unique_ptr<AcDbEntity> blankOfSameClass(const AcDbEntity* entity) {
  return std::unique_ptr<AcDbEntity>(AcDbEntity::cast(entity->isA()->create()));
}

}  // namespace

TEST_F(EntityTest, EveryKindSurvivesTheDwgAndDxfFilers) {
  for (const EntitySample& sample : entitySamples()) {
    std::unique_ptr<AcDbEntity> original(sample.make());
    // Taken before any filing, so the same list judges both formats. It must not be empty, since
    // two empty lists would compare equal and prove nothing.
    const kvdb::GroupList expected = fieldGroups(original.get());
    ASSERT_FALSE(expected.empty()) << sample.kind;

    kvdb::MemoryDwgFiler dwg;
    ASSERT_EQ(original->dwgOutFields(&dwg), Acad::eOk) << sample.kind;
    // Writing leaves the filer at its end; the read has to start again from the first item.
    dwg.rewind();
    std::unique_ptr<AcDbEntity> fromDwg = blankOfSameClass(original.get());
    ASSERT_EQ(fromDwg->dwgInFields(&dwg), Acad::eOk) << sample.kind;
    // A reader that stops early can still end up with matching groups if the unread items hold
    // default values. Comparing the position with the item count catches a writer and reader that
    // disagree about the record's length.
    EXPECT_EQ(dwg.tell(), dwg.itemCount()) << sample.kind << ": record not read to its end";
    EXPECT_EQ(fieldGroups(fromDwg.get()), expected) << sample.kind << "\n"
                                                    << describe(fieldGroups(fromDwg.get())) << "\n"
                                                    << describe(expected);

    kvdb::MemoryDxfFiler dxf;
    ASSERT_EQ(original->dxfOutFields(&dxf), Acad::eOk) << sample.kind;
    dxf.rewind();
    // A second blank, so that values already read from the DWG side cannot hide a group the DXF
    // reader misses.
    std::unique_ptr<AcDbEntity> fromDxf = blankOfSameClass(original.get());
    ASSERT_EQ(fromDxf->dxfInFields(&dxf), Acad::eOk) << sample.kind;
    EXPECT_TRUE(dxf.atEOF()) << sample.kind;
    EXPECT_EQ(fieldGroups(fromDxf.get()), expected) << sample.kind << "\n"
                                                    << describe(fieldGroups(fromDxf.get())) << "\n"
                                                    << describe(expected);
  }
}

// What a constructor makes must file back: a drawing holding an entity whose properties were
// never set (an attribute without a height, say) still opens.
TEST_F(EntityTest, FreshlyConstructedEntitiesFileBack) {
  for (const EntitySample& sample : entitySamples()) {
    std::unique_ptr<AcDbEntity> sampleEntity(sample.make());
    std::unique_ptr<AcDbEntity> fresh = blankOfSameClass(sampleEntity.get());
    // Pass 0 files through DWG and pass 1 through DXF. The unset entity is written twice, while
    // the one that reads is made anew for each pass. Only the status is checked here, not the
    // values.
    for (int kind = 0; kind < 2; ++kind) {
      std::unique_ptr<AcDbEntity> back = blankOfSameClass(sampleEntity.get());
      if (kind == 0) {
        kvdb::MemoryDwgFiler dwg;
        ASSERT_EQ(fresh->dwgOutFields(&dwg), Acad::eOk) << sample.kind;
        dwg.rewind();
        EXPECT_EQ(back->dwgInFields(&dwg), Acad::eOk) << sample.kind << " (DWG)";
      } else {
        kvdb::MemoryDxfFiler dxf;
        ASSERT_EQ(fresh->dxfOutFields(&dxf), Acad::eOk) << sample.kind;
        dxf.rewind();
        EXPECT_EQ(back->dxfInFields(&dxf), Acad::eOk) << sample.kind << " (DXF)";
      }
    }
  }
}

TEST_F(EntityTest, DamagedDwgRecordFailsWithoutCrashing) {
  for (const EntitySample& sample : entitySamples()) {
    std::unique_ptr<AcDbEntity> original(sample.make());
    // A record whose last value is of another kind than its group needs.
    kvdb::MemoryDwgFiler damaged;
    // The record is first written whole, so the values before the damaged one are good and the
    // reader gets as far as the last item before it has to notice.
    original->dwgOutFields(&damaged);
    // Positions count from zero: with 12 items the last one is at 11, and the boolean written
    // there takes its place.
    damaged.seek(damaged.itemCount() - 1, AcDb::kSeekFromStart);
    damaged.writeBool(true);
    damaged.rewind();
    std::unique_ptr<AcDbEntity> probe = blankOfSameClass(original.get());
    EXPECT_NE(probe->dwgInFields(&damaged), Acad::eOk) << sample.kind;
    // A record that is cut short.
    kvdb::MemoryDwgFiler empty;
    std::unique_ptr<AcDbEntity> probe2 = blankOfSameClass(original.get());
    EXPECT_NE(probe2->dwgInFields(&empty), Acad::eOk) << sample.kind;
  }
}

TEST_F(EntityTest, DxfFieldsCarryTheFormatsGroups) {
  // What a reader of another program looks for: subclass markers and the usual codes.
  struct Case {
    // Index into entitySamples(). The rows below depend on 0 being a line, 3 an arc, 4 a polyline
    // and 7 an MText, so a sample inserted before these shifts them.
    int sample;
    std::vector<std::pair<int, std::wstring>> markers;
    std::vector<int> codes;
  };
  const Case cases[] = {
      {0, {{100, L"AcDbLine"}}, {39, 10, 11, 210}},
      {3, {{100, L"AcDbCircle"}, {100, L"AcDbArc"}}, {10, 40, 50, 51}},
      {4, {{100, L"AcDbPolyline"}}, {90, 70, 38, 10, 40, 41, 42}},
      {7, {{100, L"AcDbMText"}}, {10, 40, 41, 71, 3, 1, 7}},
  };
  const std::vector<EntitySample> samples = entitySamples();
  for (const Case& c : cases) {
    std::unique_ptr<AcDbEntity> entity(samples[c.sample].make());
    kvdb::MemoryDxfFiler dxf;
    ASSERT_EQ(entity->dxfOutFields(&dxf), Acad::eOk);
    dxf.rewind();
    std::vector<std::pair<int, std::wstring>> markers;
    std::vector<int> codes;
    resbuf item;
    // Stops at the first status other than eOk, which includes the end of the data. Marker strings
    // are copied into std::wstring at once, so they do not depend on the buffer that the next read
    // reuses.
    while (dxf.readItem(&item) == Acad::eOk) {
      if (item.restype == 100) markers.emplace_back(100, item.resval.rstring);
      codes.push_back(item.restype);
    }
    // Looks for presence only. Neither the order of the markers nor the number of times a code
    // occurs is checked, so a writer may add groups without failing here.
    for (const auto& marker : c.markers)
      EXPECT_NE(std::find(markers.begin(), markers.end(), marker), markers.end())
          << samples[c.sample].kind;
    for (int code : c.codes)
      EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end())
          << samples[c.sample].kind << " " << code;
  }
}

TEST_F(EntityTest, TransformsMoveGeometryAndRefuseWhatCannotStay) {
  AcGeMatrix3d stretch;
  // The default matrix is the identity, so this doubles x and leaves y and z alone. Such uneven
  // scaling would turn a circle into an ellipse, which a circle, an arc or a bulged segment cannot
  // represent.
  stretch(0, 0) = 2.0;
  struct Case {
    int sample;
    AcGeMatrix3d xform;
    Acad::ErrorStatus expected;
  };
  const AcGeMatrix3d move = AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0));
  const Case cases[] = {
      {0, stretch, Acad::eOk},             // a line stretches
      {2, stretch, Acad::eNotApplicable},  // a circle cannot
      {3, stretch, Acad::eNotApplicable},  // nor an arc
      {4, stretch, Acad::eNotApplicable},  // nor a polyline with bulges
      {2, move, Acad::eOk},
      {4, AcGeMatrix3d::rotation(1.0, AcGeVector3d(0, 0, 1)), Acad::eOk},
  };
  const std::vector<EntitySample> samples = entitySamples();
  for (const Case& c : cases) {
    std::unique_ptr<AcDbEntity> entity(samples[c.sample].make());
    AcDbExtents before, after;
    entity->getGeomExtents(before);
    // Kept from before the call so that a refusal can be shown to have changed nothing, not merely
    // to have returned an error.
    const kvdb::GroupList groups = fieldGroups(entity.get());
    EXPECT_EQ(entity->transformBy(c.xform), c.expected) << samples[c.sample].kind;
    if (c.expected != Acad::eOk) {
      EXPECT_EQ(fieldGroups(entity.get()), groups)
          << samples[c.sample].kind << ": a refused transform changed it";
      continue;
    }
    entity->getGeomExtents(after);
    AcDbExtents moved = before;
    // The box can be carried along only when the transform keeps its sides parallel to the axes. A
    // rotation by 1.0 has -sin(1), about -0.84, at (0, 1) and is left out, as the box of a turned
    // shape is not the turned box. The uneven stretch fails the first test. Of the rows above,
    // only the moved circle is compared here.
    if (c.xform.isUniScaledOrtho() && c.xform(0, 1) == 0) {
      moved.transformBy(c.xform);
      EXPECT_LT(after.minPoint().distanceTo(moved.minPoint()), 1e-9) << samples[c.sample].kind;
    }
  }
  // A moved polyline keeps its shape: the same extents shifted.
  std::unique_ptr<AcDbEntity> pline(samples[4].make());
  AcDbExtents a, b;
  pline->getGeomExtents(a);
  pline->transformBy(move);
  pline->getGeomExtents(b);
  EXPECT_LT(b.minPoint().distanceTo(a.minPoint() + AcGeVector3d(10, 0, 0)), 1e-9);
  EXPECT_LT(b.maxPoint().distanceTo(a.maxPoint() + AcGeVector3d(10, 0, 0)), 1e-9);
}

TEST_F(EntityTest, ExtentsOfCurvesIncludeTheirBulges) {
  struct Case {
    const char* label;
    std::function<AcDbEntity*()> make;
    AcGePoint3d min, max;
  };
  // Each box is the tight one. The quarter arc of radius 2 runs from (2, 0) to (0, 2) and must not
  // give the full circle's corner at (-2, -2).
  const Case cases[] = {
      {"arc quarter",
       [] { return new AcDbArc(AcGePoint3d(0, 0, 0), 2.0, 0.0, M_PI / 2); },
       {0, 0, 0},
       {2, 2, 0}},
      {"circle",
       [] { return new AcDbCircle(AcGePoint3d(1, 0, 0), AcGeVector3d(0, 0, 1), 1.0); },
       {0, -1, 0},
       {2, 1, 0}},
      {"polyline half circle",
       [] {
         auto* p = new AcDbPolyline;
         // A bulge is the tangent of a quarter of the arc's angle, so 1.0 means a half circle. The
         // chord from (0, 0) to (2, 0) gives centre (1, 0) and radius 1, and the lowest point is
         // (1, -1), which neither vertex reaches.
         p->addVertexAt(0, AcGePoint2d(0, 0), 1.0);  // counter-clockwise: below the chord
         p->addVertexAt(1, AcGePoint2d(2, 0));
         return p;
       },
       {0, -1, 0},
       {2, 0, 0}},
      {"polyline straight",
       [] {
         auto* p = new AcDbPolyline;
         p->addVertexAt(0, AcGePoint2d(0, 0));
         p->addVertexAt(1, AcGePoint2d(3, 1));
         p->addVertexAt(2, AcGePoint2d(1, 4));
         return p;
       },
       {0, 0, 0},
       {3, 4, 0}},
      {"polyline bulge on the closing segment",
       [] {
         auto* p = new AcDbPolyline;
         p->addVertexAt(0, AcGePoint2d(0, 0));
         p->addVertexAt(1, AcGePoint2d(2, 0));
         p->addVertexAt(2, AcGePoint2d(2, 2));
         // The bulge of the last vertex belongs to the segment that returns to the first. From (0,
         // 2) to (0, 0) it is a half circle about (0, 1) that reaches x = -1, so code that walks
         // only the open segments would report a minimum x of 0.
         p->addVertexAt(3, AcGePoint2d(0, 2), 1.0);
         p->setClosed(true);
         return p;
       },
       {-1, 0, 0},
       {2, 2, 0}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<AcDbEntity> entity(c.make());
    AcDbExtents box;
    ASSERT_EQ(entity->getGeomExtents(box), Acad::eOk) << c.label;
    EXPECT_LT(box.minPoint().distanceTo(c.min), 1e-9) << c.label;
    EXPECT_LT(box.maxPoint().distanceTo(c.max), 1e-9) << c.label;
  }
}

TEST_F(EntityTest, IntersectionsBetweenKindsWithExtendModes) {
  // A horizontal line y = 1 from x = 0 to 1, against other entities.
  const AcDbLine shortLine(AcGePoint3d(0, 1, 0), AcGePoint3d(1, 1, 0));
  // Spans x from 2 to 4 and y from 0 to 2. The short line ends at x = 1 and misses it; extended,
  // it meets the sides at x = 2 and x = 4.
  auto square = [] {
    auto* p = new AcDbPolyline;
    p->addVertexAt(0, AcGePoint2d(2, 0));
    p->addVertexAt(1, AcGePoint2d(4, 0));
    p->addVertexAt(2, AcGePoint2d(4, 2));
    p->addVertexAt(3, AcGePoint2d(2, 2));
    p->setClosed(true);
    return p;
  };
  struct Case {
    const char* label;
    std::function<AcDbEntity*()> other;
    // Here "this" is the short line and "arg" is the other entity. The arc shows the difference:
    // its full circle meets y = 1 at 0.5 plus or minus the root of 3, about -1.23 and 2.23. Both
    // lie off the short line, so extending the arc alone gives 0 and extending both gives 2.
    AcDb::Intersect mode;
    int count;
  };
  const Case cases[] = {
      {"square, bounded", square, AcDb::kOnBothOperands, 0},
      {"square, this extended", square, AcDb::kExtendThis, 2},
      {"circle around",
       [] { return new AcDbCircle(AcGePoint3d(0.5, 1, 0), AcGeVector3d(0, 0, 1), 0.25); },
       AcDb::kOnBothOperands, 2},
      {"arc away, extended to its circle",
       [] { return new AcDbArc(AcGePoint3d(0.5, 0, 0), 2.0, M_PI, 1.5 * M_PI); }, AcDb::kExtendArg,
       0},
      {"arc away, both extended",
       [] { return new AcDbArc(AcGePoint3d(0.5, 0, 0), 2.0, M_PI, 1.5 * M_PI); }, AcDb::kExtendBoth,
       2},
      {"text box",
       [] { return new AcDbText(AcGePoint3d(0.2, 0.5, 0), L"AB", AcDbObjectId::kNull, 1.0, 0.0); },
       AcDb::kOnBothOperands, 1},
      {"leader reached when extended",
       [] {
         // A vertical leader at x = 5 that stops at y = 3. Its extension goes down to y = 1, and
         // the short line must be extended as well to reach x = 5, which leaves one common point.
         auto* l = new AcDbLeader;
         l->appendVertex(AcGePoint3d(5, 5, 0));
         l->appendVertex(AcGePoint3d(5, 3, 0));
         return l;
       },
       AcDb::kExtendBoth, 1},
      {"viewport outline",
       [] {
         // The outline runs from x = 0.25 to 0.75 and from y = -1 to 3, so the short line crosses
         // its left and right sides and no others.
         auto* v = new AcDbViewport;
         v->setCenterPoint(AcGePoint3d(0.5, 1, 0));
         v->setWidth(0.5);
         v->setHeight(4);
         return v;
       },
       AcDb::kOnBothOperands, 2},
  };
  for (const Case& c : cases) {
    std::unique_ptr<AcDbEntity> other(c.other());
    AcGePoint3dArray points;
    EXPECT_EQ(shortLine.intersectWith(other.get(), c.mode, points), Acad::eOk) << c.label;
    EXPECT_EQ(points.length(), c.count) << c.label;
  }
  // The projected form finds lines that only cross in plan, on this entity.
  const AcDbLine raised(AcGePoint3d(0.5, 0, 5), AcGePoint3d(0.5, 2, 5));
  AcGePoint3dArray inSpace, inPlan;
  shortLine.intersectWith(&raised, AcDb::kOnBothOperands, inSpace);
  shortLine.intersectWith(&raised, AcDb::kOnBothOperands, AcGePlane::kXYPlane, inPlan);
  EXPECT_EQ(inSpace.length(), 0);
  ASSERT_EQ(inPlan.length(), 1);
  EXPECT_LT(inPlan[0].distanceTo(AcGePoint3d(0.5, 1, 0)), 1e-9);
}

TEST_F(EntityTest, OsnapsAndExplode) {
  std::unique_ptr<AcDbEntity> pline(entitySamples()[4].make());
  struct Case {
    AcDb::OsnapMode mode;
    int count;
  };
  // Three ends for three segments fit a closed ring, since an open run of three would have four.
  // Each segment has a midpoint, only the two arcs have a centre, and the nearest point is a
  // single one for the whole entity.
  const Case cases[] = {
      {AcDb::kOsModeEnd, 3}, {AcDb::kOsModeMid, 3}, {AcDb::kOsModeCen, 2}, {AcDb::kOsModeNear, 1}};
  for (const Case& c : cases) {
    AcGePoint3dArray points;
    AcDbIntArray geomIds;
    EXPECT_EQ(pline->getOsnapPoints(c.mode, 0, AcGePoint3d(5, 1, 2), AcGePoint3d(), AcGeMatrix3d(),
                                    points, geomIds),
              Acad::eOk);
    EXPECT_EQ(points.length(), c.count) << c.mode;
  }
  AcDbVoidPtrArray parts;
  ASSERT_EQ(pline->explode(parts), Acad::eOk);
  ASSERT_EQ(parts.length(), 3);
  // Two arcs and a line, which together run where the polyline ran.
  double total = 0;
  for (int i = 0; i < parts.length(); ++i) {
    // The array holds plain void pointers and frees nothing. Taking each part into a unique_ptr
    // first means it is deleted however the loop body ends.
    std::unique_ptr<AcDbCurve> part(static_cast<AcDbCurve*>(parts[i]));
    double end = 0, length = 0;
    part->getEndParam(end);
    // The distance at the end parameter is the length of the whole part, and this works alike for
    // lines and arcs. The sum has to equal the polyline's own length, so a missing or doubled
    // segment shows.
    part->getDistAtParam(end, length);
    total += length;
  }
  EXPECT_NEAR(total, static_cast<AcDbPolyline*>(pline.get())->length(), 1e-9);

  std::unique_ptr<AcDbEntity> mtext(entitySamples()[7].make());
  AcDbVoidPtrArray lines;
  ASSERT_EQ(mtext->explode(lines), Acad::eOk);
  // Only a lower bound, so the test does not settle how the text is divided beyond its giving more
  // than one piece.
  EXPECT_GE(lines.length(), 2);
  for (int i = 0; i < lines.length(); ++i) delete static_cast<AcDbEntity*>(lines[i]);
}

TEST_F(EntityTest, MTextMetricsAreDeterministicAndFollowAttachment) {
  AcDbMText text;
  text.setTextHeight(2.0);
  // The code \P starts a new paragraph, so this is two lines, "AB" and "ABCD". The width is that
  // of the wider line, which the next block measures on its own at the same height.
  text.setContents(L"AB\\PABCD");
  const double oneLine = [] {
    AcDbMText single;
    single.setTextHeight(2.0);
    single.setContents(L"ABCD");
    return single.actualWidth();
  }();
  EXPECT_DOUBLE_EQ(text.actualWidth(), oneLine);
  // The first line counts its text height and the next adds one line step of 5/3 of that height: 2
  // + 2 * 5/3 is about 5.33.
  EXPECT_DOUBLE_EQ(text.actualHeight(), 2.0 + 2.0 * 5.0 / 3.0);
  // The %% codes show as their signs, as in a single-line text.
  const auto widthOf = [](const ACHAR* contents) {
    AcDbMText m;
    m.setTextHeight(2.0);
    m.setContents(contents);
    return m.actualWidth();
  };
  // The code and its sign must give the same width, so %%c counts as one character and not as
  // three.
  EXPECT_DOUBLE_EQ(widthOf(L"%%c20"), widthOf(L"\u00D820"));
  EXPECT_LT(widthOf(L"%%c20"), widthOf(L"%%C20x"));
  struct Case {
    AcDbMText::AttachmentPoint attachment;
    double dx, dy;  // location minus the top left corner, in widths and heights
  };
  const Case cases[] = {{AcDbMText::kTopLeft, 0, 0},
                        {AcDbMText::kMiddleCenter, 0.5, -0.5},
                        {AcDbMText::kBottomRight, 1, -1}};
  for (const Case& c : cases) {
    text.setAttachment(c.attachment);
    AcGePoint3dArray corners;
    text.getBoundingPoints(corners);
    ASSERT_EQ(corners.length(), 4);
    // Corner 0 is the top left one and y falls from there, hence the negative dy values. With the
    // height of about 5.33, a middle attachment puts the location about 2.67 below that corner.
    EXPECT_NEAR(text.location().x - corners[0].x, c.dx * text.actualWidth(), 1e-9) << c.attachment;
    EXPECT_NEAR(text.location().y - corners[0].y, c.dy * text.actualHeight(), 1e-9) << c.attachment;
  }
}

namespace {
// The printer is a plain function with no state of its own, so what it receives is gathered here.
// A test has to clear it before listing, or it would see lines from an earlier run.
std::vector<std::wstring> g_listed;
void collectListed(const ACHAR* line) { g_listed.emplace_back(line); }
}  // namespace

TEST_F(EntityTest, LeaderArrowAnnotationAndListing) {
  auto* note = new AcDbMText;
  note->setContents(L"PL 10");
  // The note joins the drawing first because the leader refers to it by id.
  const AcDbObjectId noteId = append(note);
  auto* leader = new AcDbLeader;
  leader->appendVertex(AcGePoint3d(0, 0, 0));
  EXPECT_FALSE(leader->appendVertex(AcGePoint3d(0, 0, 0)));  // a repeated vertex is refused
  leader->appendVertex(AcGePoint3d(10, 0, 0));
  // Gives the leader the database's current dimension style before it is appended, which is what
  // the dimensionStyle check below relies on.
  leader->setDatabaseDefaults(db);
  ASSERT_EQ(leader->attachAnnotation(noteId), Acad::eOk);
  EXPECT_EQ(leader->annoType(), AcDbLeader::kMText);
  EXPECT_EQ(leader->dimensionStyle(), AcDbHardPointerId(db->dimstyle()));
  AcDbVoidPtrArray parts;
  ASSERT_EQ(leader->explode(parts), Acad::eOk);
  ASSERT_EQ(parts.length(), 2);  // the line and the arrow head
  EXPECT_TRUE(static_cast<AcDbEntity*>(parts[1])->isKindOf(AcDbSolid::desc()));
  AcGePoint3d tip;
  // The first corner of the arrow's solid is its tip, and it sits on the leader's first vertex,
  // the end that points at something.
  static_cast<AcDbSolid*>(parts[1])->getPointAt(0, tip);
  EXPECT_TRUE(tip.isEqualTo(AcGePoint3d(0, 0, 0)));
  for (int i = 0; i < parts.length(); ++i) delete static_cast<AcDbEntity*>(parts[i]);

  // From here the leader is reached through its id and no longer through the pointer.
  const AcDbObjectId id = append(leader);
  kvdb::setListPrinter(collectListed);
  // The collector is in place and the store empty before the entity prints, so index 0 below is
  // the first line of this listing.
  g_listed.clear();
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForRead), Acad::eOk);
  e->list();
  e->close();
  kvdb::setListPrinter(nullptr);
  ASSERT_FALSE(g_listed.empty());
  EXPECT_NE(g_listed[0].find(L"LEADER"), std::wstring::npos);
  EXPECT_NE(g_listed[0].find(L"Layer: \"0\""), std::wstring::npos);
}

// Whole measurements at one decimal: the style's DIMZIN 8 drops the zero and the separator.
TEST_F(EntityTest, DimensionsMeasureAndFormat) {
  changeCurrentStyle([](AcDbDimStyleTableRecord& s) { s.setDimdec(1); });
  struct Case {
    const char* label;
    std::function<AcDbDimension*()> make;
    double value;
    const wchar_t* text;
  };
  // The points (0, 0) and (30, 40) give a different value for each kind: 40 along y, 30 along x
  // and 50 straight between them. In a text override, <> stands for the measured value; an
  // override without it replaces the text while the measurement itself still comes back, as with 5
  // and VAR.
  const Case cases[] = {
      {"rotated vertical",
       [] {
         return new AcDbRotatedDimension(M_PI / 2, AcGePoint3d(0, 0, 0), AcGePoint3d(30, 40, 0),
                                         AcGePoint3d(-10, 0, 0), L"H = <>");
       },
       40, L"H = 40"},
      {"rotated horizontal",
       [] {
         return new AcDbRotatedDimension(0, AcGePoint3d(0, 0, 0), AcGePoint3d(30, 40, 0),
                                         AcGePoint3d(0, -10, 0));
       },
       30, L"30"},
      {"aligned",
       [] {
         return new AcDbAlignedDimension(AcGePoint3d(0, 0, 0), AcGePoint3d(30, 40, 0),
                                         AcGePoint3d(0, 10, 0));
       },
       50, L"50"},
      {"override without the measurement",
       [] {
         return new AcDbAlignedDimension(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0),
                                         AcGePoint3d(0, 1, 0), L"VAR.");
       },
       5, L"VAR."},
      {"ordinate y",
       [] {
         // The false flag selects the y ordinate, counted from the dimension's origin and not from
         // zero: 7 - 3 = 4.
         auto* d =
             new AcDbOrdinateDimension(Adesk::kFalse, AcGePoint3d(12, 7, 0), AcGePoint3d(20, 7, 0));
         d->setOrigin(AcGePoint3d(2, 3, 0));
         return d;
       },
       4, L"4"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<AcDbDimension> dim(c.make());
    dim->setDatabaseDefaults(db);
    double value = 0;
    ASSERT_EQ(dim->measurement(value), Acad::eOk) << c.label;
    EXPECT_NEAR(value, c.value, 1e-9) << c.label;
    EXPECT_STREQ(dim->formattedMeasurement().kwszPtr(), c.text) << c.label;
    // The override comes out as a copy the caller frees.
    ACHAR* text = dim->dimensionText();
    ASSERT_NE(text, nullptr);
    acutDelString(text);
    // acutDelString takes the pointer by reference and clears it, so a freed string cannot be used
    // again by mistake.
    EXPECT_EQ(text, nullptr);
  }
  // A rotated dimension keeps measuring the same distance when turned with its points.
  AcDbRotatedDimension turned(0, AcGePoint3d(0, 0, 0), AcGePoint3d(30, 40, 0),
                              AcGePoint3d(0, -10, 0));
  // The measuring direction has to turn together with the points. If only the points turned by
  // 0.7, the distance along x would be |30 cos 0.7 - 40 sin 0.7|, about 2.8 in place of 30.
  ASSERT_EQ(turned.transformBy(AcGeMatrix3d::rotation(0.7, AcGeVector3d(0, 0, 1))), Acad::eOk);
  double value = 0;
  turned.measurement(value);
  EXPECT_NEAR(value, 30, 1e-9);
  AcDbVoidPtrArray parts;
  ASSERT_EQ(turned.explode(parts), Acad::eOk);
  // Two extension lines, the dimension line, its two arrowheads and the text.
  EXPECT_EQ(parts.length(), 6);
  for (int i = 0; i < parts.length(); ++i) delete static_cast<AcDbEntity*>(parts[i]);
}

namespace {

// What a dimension's block holds: its name, its lines and the first MText's text and height.
struct DimBlock {
  std::wstring name;
  int lines = 0;
  std::wstring text;
  double height = 0;
  // Starts from zero, so it stays 0 for lines that lie wholly at negative x. The tests that read
  // it place their dimensions from x = 0 to the right.
  double farthestX = 0;  // of the lines' ends
};

// Reads what is stored in the drawing at this moment, so the dimension must be closed after its
// last change. If the block cannot be opened the result is the blank one, with an empty name and
// zero counts. A block without MText leaves the text empty and the height 0.
DimBlock dimBlockOf(AcDbObjectId dimId) {
  const kvtest::DimensionContents parts = kvtest::dimensionContents(dimId);
  DimBlock out;
  AcDbBlockTableRecord* block = nullptr;
  if (acdbOpenObject(block, parts.block, AcDb::kForRead) != Acad::eOk) return out;
  out.name = block->name();
  block->close();
  out.lines = static_cast<int>(parts.lines.size());
  for (const kvtest::Segment& line : parts.lines) {
    out.farthestX = std::max({out.farthestX, line.a.x, line.b.x});
  }
  if (!parts.texts.empty()) {
    out.text = parts.texts.front().contents;
    out.height = parts.texts.front().height;
  }
  return out;
}

}  // namespace

// The values a dimension is drawn with: its style's until it has overrides, then those over
// them, in a record of no database that the caller owns.
TEST_F(EntityTest, ADimensionGivesItsStyleDataWithItsOverrides) {
  const AcDbObjectId id = append(
      new AcDbOrdinateDimension(Adesk::kTrue, AcGePoint3d(510, 0, 0), AcGePoint3d(570, 100, 0)));
  AcDbDimStyleTableRecord* style = nullptr;
  ASSERT_EQ(acdbOpenObject(style, db->dimstyle(), AcDb::kForRead), Acad::eOk);
  // A copy outside the database. It serves first as the baseline and later as the carrier of the
  // overrides, and changing it leaves the style itself alone.
  AcDbDimStyleTableRecord values;
  values.copyFrom(style);
  style->close();
  const double arrow = values.dimasz();
  // The override used below is 0, so a style whose arrow is already 0 could not show any
  // difference.
  ASSERT_NE(arrow, 0);
  // Each call opens the dimension, asks for a new record and closes again. The record stays usable
  // after the close, and having no database is what allows the unique_ptr to delete it.
  auto read = [&]() {
    AcDbDimension* dim = nullptr;
    EXPECT_EQ(acdbOpenObject(dim, id, AcDb::kForRead), Acad::eOk);
    AcDbDimStyleTableRecord* data = nullptr;
    EXPECT_EQ(dim->getDimstyleData(data), Acad::eOk);
    dim->close();
    std::unique_ptr<AcDbDimStyleTableRecord> owned(data);
    EXPECT_TRUE(data != nullptr && data->database() == nullptr);
    return owned;
  };
  EXPECT_DOUBLE_EQ(read()->dimasz(), arrow);
  values.setDimasz(0);
  AcDbDimension* dim = nullptr;
  ASSERT_EQ(acdbOpenObject(dim, id, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(dim->setDimstyleData(&values), Acad::eOk);
  dim->close();
  auto data = read();
  EXPECT_DOUBLE_EQ(data->dimasz(), 0);
  // A value that was not overridden still comes through as the style has it.
  EXPECT_DOUBLE_EQ(data->dimtxt(), values.dimtxt());
  ASSERT_EQ(acdbOpenObject(dim, id, AcDb::kForWrite), Acad::eOk);
  // The cast picks the form that takes a record pointer, which a bare nullptr would leave open. A
  // null record drops the overrides, so the next read gives the style's arrow again.
  dim->setDimstyleData(static_cast<AcDbDimStyleTableRecord*>(nullptr));
  dim->close();
  EXPECT_DOUBLE_EQ(read()->dimasz(), arrow);
}

// A style redefined draws its dimensions again, those of its family's parent when a child
// changes; a dimension of another style keeps its block.
TEST_F(EntityTest, AChangedStyleDrawsItsDimensionsAgain) {
  auto addStyle = [&](const wchar_t* name) { return kvtest::addDimStyle(db, name); };
  // ASSERT_EQ returns from the function it stands in, so this lambda must return nothing, and a
  // failure leaves only the lambda. The dimensions are expected to be redrawn by the time the
  // style is closed.
  auto restyle = [&](AcDbObjectId id, double scale) {
    AcDbDimStyleTableRecord* style = nullptr;
    ASSERT_EQ(acdbOpenObject(style, id, AcDb::kForWrite), Acad::eOk);
    style->setDimscale(scale);
    style->close();
  };
  const AcDbObjectId kv = addStyle(L"KV"), other = addStyle(L"OUTRO");
  auto dimIn = [&](AcDbObjectId style) {
    return append(new AcDbRotatedDimension(0, AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0),
                                           AcGePoint3d(0, 20, 0), nullptr, style));
  };
  const AcDbObjectId mine = dimIn(kv), theirs = dimIn(other);
  restyle(kv, 4);
  // The text is 2.5 high times the scale: 2.5 * 4 = 10 for the changed style, and still 2.5 for
  // the other.
  EXPECT_DOUBLE_EQ(dimBlockOf(mine).height, 10);
  EXPECT_DOUBLE_EQ(dimBlockOf(theirs).height, 2.5);
  // The family's linear child is what its linear dimensions are drawn with.
  const AcDbObjectId child = addStyle(L"KV$0");
  restyle(child, 8);
  // The dimension still refers to KV, whose scale of 4 would give 10. The height of 2.5 * 8 = 20
  // shows that the child's values are used for drawing.
  EXPECT_DOUBLE_EQ(dimBlockOf(mine).height, 20);
  EXPECT_DOUBLE_EQ(dimBlockOf(theirs).height, 2.5);
}

// Made through the classes with no style, a dimension and a leader take the style current
// as they join the drawing, and are drawn with it after another has become current.
TEST_F(EntityTest, NoStyleMeansTheStyleCurrentWhenMade) {
  const AcDbObjectId standard = db->dimstyle();
  double arrow = 0, text = 0;
  const AcDbObjectId detail =
      kvtest::addDimStyle(db, L"DETALHE", [&](AcDbDimStyleTableRecord& record) {
        record.setDimscale(10);
        arrow = record.dimasz();
        text = record.dimtxt();
      });
  // Made current before either entity is appended, as joining the drawing is when an entity
  // without a style takes one.
  ASSERT_EQ(db->setDimstyle(detail), Acad::eOk);
  const AcDbObjectId dim = append(new AcDbRotatedDimension(
      0, AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), AcGePoint3d(0, 20, 0), nullptr));
  auto* made = new AcDbLeader;
  made->appendVertex(AcGePoint3d(0, 0, 0));
  made->appendVertex(AcGePoint3d(100, 100, 0));
  const AcDbObjectId leader = append(made);
  // Switched back before anything is looked at. An entity that looked up the current style only
  // when asked would now answer with the standard one and fail.
  ASSERT_EQ(db->setDimstyle(standard), Acad::eOk);
  AcDbDimension* d = nullptr;
  ASSERT_EQ(acdbOpenObject(d, dim, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(d->dimensionStyle(), detail);
  d->close();
  EXPECT_DOUBLE_EQ(dimBlockOf(dim).height, 10 * text);
  AcDbLeader* l = nullptr;
  ASSERT_EQ(acdbOpenObject(l, leader, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(AcDbObjectId(l->dimensionStyle()), detail);
  EXPECT_DOUBLE_EQ(l->arrowSize(), 10 * arrow);
  l->close();
}

// Each dimension shows through an anonymous block of its lines and an MText of its text at
// DIMTXT x DIMSCALE, made again as the dimension closes after each kind of change; a copy
// gets a block of its own and the overrides stay the dimension's.
TEST_F(EntityTest, ADimensionsBlockFollowsEveryChange) {
  changeCurrentStyle([](AcDbDimStyleTableRecord& s) {
    s.setDimdec(0);
    s.setDimscale(20);  // text 2.5 x 20
  });
  const AcDbObjectId id = append(new AcDbRotatedDimension(
      0, AcGePoint3d(0, 0, 0), AcGePoint3d(5980, 0, 0), AcGePoint3d(0, 500, 0)));
  DimBlock made = dimBlockOf(id);
  // Searching backwards from position 0 can match only at the start, so a result of 0 means the
  // name begins with *D.
  EXPECT_EQ(made.name.rfind(L"*D", 0), 0u) << std::string(made.name.begin(), made.name.end());
  // Two extension lines and the dimension line.
  EXPECT_EQ(made.lines, 3);
  EXPECT_EQ(made.text, L"5980");
  EXPECT_DOUBLE_EQ(made.height, 50);

  AcDbDimStyleTableRecord* style = nullptr;
  ASSERT_EQ(acdbOpenObject(style, db->dimstyle(), AcDb::kForRead), Acad::eOk);
  // Copied from the current style and given twice its scale, so as overrides it makes the text 2.5
  // * 40 = 100 high. It is captured by reference below and has to outlive the table of changes.
  AcDbDimStyleTableRecord larger;
  larger.copyFrom(style);
  style->close();
  larger.setDimscale(40);
  struct Change {
    const char* what;
    std::function<void(AcDbDimension*)> apply;
    const wchar_t* text;
    double height;
    double farthestX;
  };
  // The rows build on one another, so their order matters. Scaling by 2 turns 5980 into 11960 but
  // leaves the text at 50, since its height comes from the style. The overrides then raise it to
  // 100, dropping them restores 50 while the text override remains, and the move adds 100 to x,
  // giving 12060.
  const Change changes[] = {
      {"scaled by 2", [](AcDbDimension* d) { d->transformBy(AcGeMatrix3d::scaling(2.0)); },
       L"11960", 50, 11960},
      {"overrides", [&](AcDbDimension* d) { d->setDimstyleData(&larger); }, L"11960", 100, 11960},
      {"text override", [](AcDbDimension* d) { d->setDimensionText(L"<> mm"); }, L"11960 mm", 100,
       11960},
      {"overrides dropped",
       [](AcDbDimension* d) { d->setDimstyleData(static_cast<AcDbDimStyleTableRecord*>(nullptr)); },
       L"11960 mm", 50, 11960},
      {"moved",
       [](AcDbDimension* d) {
         d->transformBy(AcGeMatrix3d::translation({100, 0, 0}));
       },
       L"11960 mm", 50, 12060},
  };
  for (const Change& c : changes) {
    AcDbDimension* dim = nullptr;
    ASSERT_EQ(acdbOpenObject(dim, id, AcDb::kForWrite), Acad::eOk) << c.what;
    c.apply(dim);
    // Closing is what draws the block again, so the block is read only after this.
    dim->close();
    const DimBlock now = dimBlockOf(id);
    EXPECT_EQ(now.name, made.name) << c.what;  // the same block, drawn again
    EXPECT_EQ(now.lines, 3) << c.what;
    EXPECT_EQ(now.text, c.text) << c.what;
    EXPECT_DOUBLE_EQ(now.height, c.height) << c.what;
    EXPECT_NEAR(now.farthestX, c.farthestX, 1e-6) << c.what;
  }
  ASSERT_EQ(acdbOpenObject(style, db->dimstyle(), AcDb::kForRead), Acad::eOk);
  EXPECT_DOUBLE_EQ(style->dimscale(), 20);  // overrides never touch the style
  style->close();

  // A copy draws into a block of its own; the original's stays as it was.
  AcDbDimension* dim = nullptr;
  ASSERT_EQ(acdbOpenObject(dim, id, AcDb::kForRead), Acad::eOk);
  AcDbEntity* copy = nullptr;
  // Opening for read is enough, as the dimension itself is not changed. The copy belongs to no
  // drawing until it is appended.
  ASSERT_EQ(dim->getTransformedCopy(AcGeMatrix3d::translation({0, 1000, 0}), copy), Acad::eOk);
  dim->close();
  const AcDbObjectId copyId = append(copy);
  // The text still carries the override taken from the original, but the block has another name,
  // so later changes to one cannot redraw the other.
  EXPECT_NE(dimBlockOf(copyId).name, made.name);
  EXPECT_EQ(dimBlockOf(copyId).text, L"11960 mm");
  EXPECT_EQ(dimBlockOf(id).lines, 3);

  // A list given to acdbEntMod draws it again; its list then names the block drawn.
  ads_name name;
  acdbGetAdsName(name, id);
  resbuf* list = acdbEntGet(name);
  for (resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == 1) {
      // The list frees its own strings when it is released, so the old one is freed and the new
      // one allocated in the manner the list expects. A literal put here would be freed by
      // acutRelRb.
      std::free(rb->resval.rstring);
      rb->resval.rstring = kvcore::rbDupString(L"A; B C");
    }
  ASSERT_EQ(acdbEntMod(list), RTNORM);
  acutRelRb(list);
  // Fetched again, because the released list described the dimension before the change.
  list = acdbEntGet(name);
  std::wstring block, styleName;
  for (resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype == 2) block = rb->resval.rstring;
    if (rb->restype == 3) styleName = rb->resval.rstring;
  }
  acutRelRb(list);
  EXPECT_EQ(block, dimBlockOf(id).name);
  EXPECT_EQ(styleName, L"Standard");
  EXPECT_EQ(dimBlockOf(id).text, L"A; B C");

  // The walk from the block's first entity (in its table entry and in its own list) goes
  // through the block only, MText last.
  ads_name record;
  ASSERT_EQ(acdbTblObjName(L"BLOCK", block.c_str(), record), RTNORM);
  // Both lists name the block's first entity in group -2, so the same walk is made from each and
  // has to give the same result.
  for (resbuf* entry : {acdbTblSearch(L"BLOCK", block.c_str(), 0), acdbEntGet(record)}) {
    // If neither name is found the pair stays zero, the walk below does not start, and the
    // comparison with six types fails.
    ads_name walk = {0, 0};
    for (resbuf* rb = entry; rb; rb = rb->rbnext)
      if (rb->restype == -2) {
        walk[0] = rb->resval.rlname[0];
        walk[1] = rb->resval.rlname[1];
      }
    acutRelRb(entry);
    std::vector<std::wstring> types;
    // The block holds six entities, so ten steps are enough; the limit ends the test if the walk
    // should go round in circles or run on into other entities.
    for (int guard = 0; guard < 10 && (walk[0] || walk[1]); ++guard) {
      resbuf* e = acdbEntGet(walk);
      for (resbuf* rb = e; rb; rb = rb->rbnext)
        if (rb->restype == RTDXF0 || rb->restype == 0) types.push_back(rb->resval.rstring);
      acutRelRb(e);
      ads_name next;
      // A status other than RTNORM marks the end of the block and not an error.
      if (acdbEntNext(walk, next) != RTNORM) break;
      walk[0] = next[0];
      walk[1] = next[1];
    }
    EXPECT_EQ(types,
              (std::vector<std::wstring>{L"LINE", L"LINE", L"LINE", L"SOLID", L"SOLID", L"MTEXT"}));
  }
}

// A custom entity that shows itself only through what it explodes into, as the suite's
// members do.
class KvOutlineTestEntity : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(KvOutlineTestEntity);

 protected:
  // The outline is a square from (2, 0) to (4, 2) whose top side is bulged. The bulge of 1.0 from
  // (4, 2) to (2, 2) is a half circle about (3, 2) that rises to y = 3. The new polyline belongs
  // to whoever asked for the parts.
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& parts) const override {
    auto* outline = new AcDbPolyline;
    outline->addVertexAt(0, AcGePoint2d(2, 0));
    outline->addVertexAt(1, AcGePoint2d(4, 0));
    outline->addVertexAt(2, AcGePoint2d(4, 2), 1.0);
    outline->addVertexAt(3, AcGePoint2d(2, 2));
    outline->setClosed(true);
    parts.append(outline);
    return Acad::eOk;
  }
};
ACRX_DXF_DEFINE_MEMBERS(KvOutlineTestEntity, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent,
                        0, KV_OUTLINE_TEST, KvTests)

TEST_F(EntityTest, CurvesCrossCustomEntitiesThroughTheirExplodedOutline) {
  // The class has to be registered and the hierarchy rebuilt before an entity of it is made, since
  // runtime type checks depend on its descriptor.
  KvOutlineTestEntity::rxInit();
  acrxBuildClassHierarchy();
  KvOutlineTestEntity member;
  struct Case {
    const char* label;
    AcDbLine line;
    AcDb::Intersect mode;
    int count;
  };
  // The line at y = 1 that ends at x = 3 stops inside and meets only the side at x = 2. The
  // vertical line at x = 3 meets y = 0 and the bulge at y = 3. Ending it at 2.9 tells the arc from
  // its chord: a straight top at y = 2 would still be crossed and give 2, while the arc gives 1.
  const Case cases[] = {
      {"through the straight sides", AcDbLine(AcGePoint3d(0, 1, 0), AcGePoint3d(3, 1, 0)),
       AcDb::kOnBothOperands, 1},
      {"extended through both", AcDbLine(AcGePoint3d(0, 1, 0), AcGePoint3d(1, 1, 0)),
       AcDb::kExtendThis, 2},
      {"through the bottom and the bulge", AcDbLine(AcGePoint3d(3, -1, 0), AcGePoint3d(3, 5, 0)),
       AcDb::kOnBothOperands, 2},
      {"short of the bulge top", AcDbLine(AcGePoint3d(3, -1, 0), AcGePoint3d(3, 2.9, 0)),
       AcDb::kOnBothOperands, 1},
  };
  for (const Case& c : cases) {
    AcGePoint3dArray points;
    EXPECT_EQ(c.line.intersectWith(&member, c.mode, points), Acad::eOk) << c.label;
    EXPECT_EQ(points.length(), c.count) << c.label;
  }
}

// A user-defined pattern: lines at the pattern angle, the pattern space apart, crossed when
// double; the space files in the drawing file and, for its type, in DXF group 41.
TEST_F(EntityTest, UserDefinedHatchLinesFollowTheSpaceAndFileBack) {
  AcDbHatch hatch;
  ASSERT_EQ(hatch.setPattern(AcDbHatch::kUserDefined, L"_USER"), Acad::eOk);
  EXPECT_EQ(hatch.setPatternSpace(0.0), Acad::eInvalidInput);
  EXPECT_EQ(hatch.setPatternSpace(-2.0), Acad::eInvalidInput);
  ASSERT_EQ(hatch.setPatternSpace(10.0), Acad::eOk);
  // A scale other than 1 shows that the space is taken as it is: the lines below are 10 apart and
  // not 30.
  ASSERT_EQ(hatch.setPatternScale(3.0), Acad::eOk);
  AcGePoint2dArray square;
  for (const AcGePoint2d& p :
       {AcGePoint2d(0, 0), AcGePoint2d(100, 0), AcGePoint2d(100, 100), AcGePoint2d(0, 100)})
    square.append(p);
  // An empty list of bulges stands for straight sides throughout.
  ASSERT_EQ(hatch.appendLoop(AcDbHatch::kExternal, square, AcGeDoubleArray()), Acad::eOk);
  // Horizontal lines at y = 10 ... 90 (the edges at 0 and 100 may or may not count).
  ASSERT_EQ(hatch.evaluateHatch(), Acad::eOk);
  // Collects the positions of lines that run fully across the square in one direction, in rising
  // order. A line qualifies when its fixed coordinate agrees within 1e-9 and it spans more than 99
  // of the 100 units, so short or slanted pieces are passed over.
  auto levels = [&](bool vertical) {
    std::vector<double> at;
    for (int i = 0; i < hatch.numHatchLines(); ++i) {
      AcGePoint2d a, b;
      hatch.getHatchLineDataAt(i, a, b);
      if (std::abs(vertical ? a.x - b.x : a.y - b.y) < 1e-9 &&
          std::abs(vertical ? a.y - b.y : a.x - b.x) > 99)
        at.push_back(vertical ? a.x : a.y);
    }
    std::sort(at.begin(), at.end());
    return at;
  };
  std::vector<double> rows = levels(false);
  // Lines on the edges are dropped because the test leaves open whether they are drawn; what
  // remains must be exactly 10, 20 and so on up to 90.
  rows.erase(
      std::remove_if(rows.begin(), rows.end(), [](double y) { return y < 1e-6 || y > 100 - 1e-6; }),
      rows.end());
  ASSERT_EQ(rows.size(), 9u);
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_NEAR(rows[i], 10.0 * (i + 1), 1e-9);
  EXPECT_TRUE(levels(true).empty());
  // Double: the same lines again, turned a right angle.
  ASSERT_EQ(hatch.setPatternDouble(true), Acad::eOk);
  ASSERT_EQ(hatch.evaluateHatch(), Acad::eOk);
  // The square is the same in both directions, so the crossing set must have as many lines as the
  // first, edges included or not.
  EXPECT_EQ(levels(true).size(), levels(false).size());

  kvdb::MemoryDwgFiler dwg;
  ASSERT_EQ(hatch.dwgOutFields(&dwg), Acad::eOk);
  dwg.rewind();
  AcDbHatch fromDwg;
  ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);
  EXPECT_DOUBLE_EQ(fromDwg.patternSpace(), 10.0);
  EXPECT_DOUBLE_EQ(fromDwg.patternScale(), 3.0);
  EXPECT_TRUE(fromDwg.patternDouble());

  kvdb::MemoryDxfFiler dxf;
  ASSERT_EQ(hatch.dxfOutFields(&dxf), Acad::eOk);
  dxf.rewind();
  AcDbHatch fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(fromDxf.patternType(), AcDbHatch::kUserDefined);
  EXPECT_DOUBLE_EQ(fromDxf.patternSpace(), 10.0);
  EXPECT_TRUE(fromDxf.patternDouble());
  const kvdb::GroupList groups = fieldGroups(&hatch);
  bool spaceIn41 = false;
  // The scale is 3 and the space 10, so a value of 10 in group 41 can only be the space. The exact
  // comparison is sound, as 10.0 has an exact binary form and is not computed.
  for (const kvdb::DxfGroup& g : groups) spaceIn41 = spaceIn41 || (g.code == 41 && g.real == 10.0);
  EXPECT_TRUE(spaceIn41) << describe(groups);

  // A scaled hatch keeps its lines the same fraction apart.
  hatch.transformBy(AcGeMatrix3d::scaling(2.0));
  EXPECT_DOUBLE_EQ(hatch.patternSpace(), 20.0);
}

TEST_F(EntityTest, HatchLinesStayInsideTheLoopsAndOutOfIslands) {
  AcDbHatch hatch;
  hatch.setPattern(AcDbHatch::kPreDefined, L"ANSI31");
  AcGePoint2dArray outer, island;
  for (const AcGePoint2d& p :
       {AcGePoint2d(0, 0), AcGePoint2d(100, 0), AcGePoint2d(100, 100), AcGePoint2d(0, 100)})
    outer.append(p);
  for (const AcGePoint2d& p :
       {AcGePoint2d(40, 40), AcGePoint2d(60, 40), AcGePoint2d(60, 60), AcGePoint2d(40, 60)})
    island.append(p);
  ASSERT_EQ(hatch.appendLoop(AcDbHatch::kExternal, outer, AcGeDoubleArray()), Acad::eOk);
  ASSERT_EQ(hatch.evaluateHatch(), Acad::eOk);
  const int plain = hatch.numHatchLines();
  // The diagonal is about 141.4 long, and divided by 3.175 that gives about 44 lines, so 40 leaves
  // room for how the corners are counted.
  EXPECT_GT(plain, 40);  // 100 * sqrt(2) / 3.175 diagonals
  ASSERT_EQ(hatch.appendLoop(AcDbHatch::kDefault, island, AcGeDoubleArray()), Acad::eOk);
  ASSERT_EQ(hatch.evaluateHatch(), Acad::eOk);
  EXPECT_GT(hatch.numHatchLines(), plain);  // lines through the island are split
  for (int i = 0; i < hatch.numHatchLines(); ++i) {
    AcGePoint2d a, b;
    ASSERT_EQ(hatch.getHatchLineDataAt(i, a, b), Acad::eOk);
    // A diagonal that crossed the island unbroken would have its midpoint inside it: from (0, 0)
    // to (100, 100) the middle is (50, 50). Split at (40, 40), the first piece has its middle at
    // (20, 20), so the midpoint is enough to tell the two apart.
    const AcGePoint2d mid((a.x + b.x) / 2, (a.y + b.y) / 2);
    EXPECT_TRUE(mid.x >= -1e-9 && mid.x <= 100 + 1e-9 && mid.y >= -1e-9 && mid.y <= 100 + 1e-9)
        << i;
    EXPECT_FALSE(mid.x > 40 + 1e-6 && mid.x < 60 - 1e-6 && mid.y > 40 + 1e-6 && mid.y < 60 - 1e-6)
        << "line in the island";
  }
  // The island is taken off: 10000 - 400 = 9600.
  EXPECT_NEAR(hatch.area(), 100 * 100 - 20 * 20, 1e-9);

  // A solid fill needs no lines; an empty hatch cannot be evaluated.
  hatch.setPattern(AcDbHatch::kPreDefined, L"SOLID");
  EXPECT_TRUE(hatch.isSolidFill());
  ASSERT_EQ(hatch.evaluateHatch(), Acad::eOk);
  EXPECT_EQ(hatch.numHatchLines(), 0);
  AcDbHatch empty;
  EXPECT_EQ(empty.evaluateHatch(), Acad::eInvalidInput);

  // Associative loops keep the ids of their boundaries, through entity lists too.
  auto* pline = new AcDbPolyline;
  for (unsigned int i = 0; i < 4; ++i) pline->addVertexAt(i, outer[i]);
  pline->setClosed(true);
  // The polyline must be in the drawing before the loop is made, because the loop is given ids and
  // reads its vertices from them.
  const AcDbObjectId boundary = append(pline);
  auto* assoc = new AcDbHatch;
  assoc->setAssociative(true);
  AcDbObjectIdArray ids;
  ids.append(boundary);
  ASSERT_EQ(assoc->appendLoop(AcDbHatch::kExternal | AcDbHatch::kDerived, ids), Acad::eOk);
  const AcDbObjectId hatchId = append(assoc);
  ads_name name;
  acdbGetAdsName(name, hatchId);
  resbuf* list = acdbEntGet(name);
  // The list goes back unchanged, so anything lost below was lost in turning the hatch into a list
  // or in reading it again.
  ASSERT_EQ(acdbEntMod(list), RTNORM);
  acutRelRb(list);
  AcDbHatch* back = nullptr;
  ASSERT_EQ(acdbOpenObject(back, hatchId, AcDb::kForRead), Acad::eOk);
  AcDbObjectIdArray kept;
  back->getAssocObjIdsAt(0, kept);
  Adesk::Int32 type = 0;
  AcGePoint2dArray vertices;
  AcGeDoubleArray bulges;
  back->getLoopAt(0, type, vertices, bulges);
  back->close();
  ASSERT_EQ(kept.length(), 1);
  EXPECT_EQ(kept[0], boundary);
  // The type is a set of bits, so only the one in question is tested; others may be set beside it.
  EXPECT_EQ(type & AcDbHatch::kDerived, AcDbHatch::kDerived);
  EXPECT_EQ(vertices.length(), 4);
}

// Highlights reach the editor's held highlights, so pictures show them.
TEST_F(EntityTest, HighlightsAreHeldByEntityAndMarker) {
  AcDbPolyline* pline = new AcDbPolyline;
  for (int i = 0; i < 3; ++i) pline->addVertexAt(i, AcGePoint2d(i * 10.0, 0));
  const AcDbObjectId id = append(pline);
  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForRead), Acad::eOk);
  // Called without a path, this marks the entity as a whole, and being open for read is enough.
  ASSERT_EQ(e->highlight(), Acad::eOk);
  EXPECT_TRUE(kvgi::isHighlightHeld(id));
  ASSERT_EQ(e->unhighlight(), Acad::eOk);
  EXPECT_FALSE(kvgi::isHighlightHeld(id));
  AcDbObjectIdArray path;
  path.append(id);
  // A path names the entity by the ids leading to it, here a single one, and then the part of it
  // by kind and index.
  const AcDbFullSubentPath edge(path, AcDbSubentId(AcDb::kEdgeSubentType, 2));
  // Without markers of its own for the path, the path's index stands for the marker.
  ASSERT_EQ(e->highlight(edge), Acad::eOk);
  EXPECT_TRUE(kvgi::isHighlightHeld(id, 2));
  // Holding one edge must not count as holding the whole entity, so a question without a marker is
  // still answered with no.
  EXPECT_FALSE(kvgi::isHighlightHeld(id));
  EXPECT_EQ(e->unhighlight(edge), Acad::eOk);
  EXPECT_FALSE(kvgi::isHighlightHeld(id, 2));
  e->close();
}

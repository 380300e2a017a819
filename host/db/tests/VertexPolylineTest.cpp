/*
 * Exercises 2D and 3D polylines whose vertices are database objects of their own: storage through
 * filers and a drawing file, vertex editing, curve geometry, fitting, transforms, intersections,
 * entity lists and cloning. Apart from the filer and group tests, a test appends its polyline to
 * the database, keeps the id, opens the polyline by that id, compares it with values worked out by
 * hand and closes it. Vertices are reached through the polyline's iterator and openVertex. The
 * curve-fit tests copy them into plain values first, so no vertex stays open while the geometry is
 * compared.
 */
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

#include "EntityTestSupport.h"
#include "db/AcDb3dPolyline.h"
#include "db/AcDbArc.h"
#include "db/AcDbIdMapping.h"
#include "db/AcDbLine.h"
#include "db/MemoryDwgFiler.h"
#include "db/MemoryDxfFiler.h"

namespace {

class VertexPolylineTest : public EntityTest {
 protected:
  // A 2D polyline of (x, y, bulge) vertices, appended to model space and closed.
  AcDbObjectId add2d(std::vector<std::array<double, 3>> vertices, bool closed,
                     double elevation = 0) {
    // The vertices go in while the polyline is still outside the database, and it takes them over.
    // Their z is 0: the height comes from elevation alone.
    auto* pline = new AcDb2dPolyline;
    pline->setElevation(elevation);
    pline->setClosed(closed);
    for (const auto& v : vertices)
      EXPECT_EQ(pline->appendVertex(new AcDb2dVertex(AcGePoint3d(v[0], v[1], 0), v[2])), Acad::eOk);
    return append(pline);
  }
  AcDbObjectId add3d(const AcGePoint3dArray& points, bool closed) {
    return append(new AcDb3dPolyline(AcDb::k3dSimplePoly, points, closed));
  }

  // The positions of the vertices the iterator visits.
  template <class P, class V>
  std::vector<AcGePoint3d> positions(const P* pline) {
    // V cannot be deduced from the arguments, so calls name both types. A vertex that fails to
    // open is reported and left out, which makes the result shorter than the walk.
    std::vector<AcGePoint3d> out;
    std::unique_ptr<AcDbObjectIterator> it(pline->vertexIterator());
    for (; !it->done(); it->step()) {
      V* v = nullptr;
      EXPECT_EQ(pline->openVertex(v, it->objectId(), AcDb::kForRead), Acad::eOk);
      if (!v) continue;
      out.push_back(v->position());
      v->close();
    }
    return out;
  }
};

// Makes an empty entity of the same class through its run-time class, so one read-back loop serves
// all the samples without naming their types. The caller owns it.
std::unique_ptr<AcDbEntity> blankOf(const AcDbEntity* entity) {
  return std::unique_ptr<AcDbEntity>(AcDbEntity::cast(entity->isA()->create()));
}

}  // namespace

TEST_F(VertexPolylineTest, FieldsSurviveTheMemoryFilers) {
  struct Sample {
    const char* kind;
    std::function<AcDbEntity*()> make;
  };
  const std::vector<Sample> samples = {
      {"2d vertex",
       [] {
         // Bulge, widths and tangent all get different non-default values, so a field that is
         // dropped or swapped on the way changes the group list.
         auto* v = new AcDb2dVertex(AcGePoint3d(1, 2, 3), 0.5, 0.25, 0.75, 1.0);
         v->setVertexType(AcDb::k2dSplineCtlVertex);
         return v;
       }},
      {"3d vertex",
       [] {
         auto* v = new AcDb3dPolylineVertex(AcGePoint3d(-1, 4, 9));
         v->setVertexType(AcDb::k3dFitVertex);
         return v;
       }},
      {"2d polyline",
       [] {
         auto* p = new AcDb2dPolyline;
         p->setElevation(2.5);
         p->setClosed(true);
         p->setThickness(3);
         p->setDefaultStartWidth(0.5);
         p->setDefaultEndWidth(1.5);
         p->setNormal(AcGeVector3d(0, 1, 1));
         p->setLinetypeGenerationOn();
         return p;
       }},
      {"3d polyline",
       [] {
         // No points are given, so the polyline's own fields are all there is to compare.
         AcGePoint3dArray pts;
         return new AcDb3dPolyline(AcDb::k3dSimplePoly, pts, Adesk::kTrue);
       }},
  };
  for (const Sample& sample : samples) {
    std::unique_ptr<AcDbEntity> original(sample.make());
    // The group list of the original serves as the yardstick for both round trips. It must not be
    // empty, or two empty lists would pass as equal.
    const kvdb::GroupList expected = fieldGroups(original.get());
    ASSERT_FALSE(expected.empty()) << sample.kind;

    kvdb::MemoryDwgFiler dwg;
    ASSERT_EQ(original->dwgOutFields(&dwg), Acad::eOk) << sample.kind;
    dwg.rewind();
    std::unique_ptr<AcDbEntity> fromDwg = blankOf(original.get());
    ASSERT_EQ(fromDwg->dwgInFields(&dwg), Acad::eOk) << sample.kind;
    // Reading must use up exactly what was written: stopping early would leave items that shift
    // the reading of whatever follows in a record.
    EXPECT_EQ(dwg.tell(), dwg.itemCount()) << sample.kind;
    EXPECT_EQ(fieldGroups(fromDwg.get()), expected) << sample.kind << "\n"
                                                    << describe(fieldGroups(fromDwg.get()));

    kvdb::MemoryDxfFiler dxf;
    ASSERT_EQ(original->dxfOutFields(&dxf), Acad::eOk) << sample.kind;
    dxf.rewind();
    std::unique_ptr<AcDbEntity> fromDxf = blankOf(original.get());
    ASSERT_EQ(fromDxf->dxfInFields(&dxf), Acad::eOk) << sample.kind;
    EXPECT_EQ(fieldGroups(fromDxf.get()), expected) << sample.kind << "\n"
                                                    << describe(fieldGroups(fromDxf.get()));

    // A record cut short fails instead of reading past its end.
    kvdb::MemoryDwgFiler empty;
    EXPECT_NE(blankOf(original.get())->dwgInFields(&empty), Acad::eOk) << sample.kind;
  }
}

TEST_F(VertexPolylineTest, PolyTypesAndFlagsMapToTheFormatsGroups) {
  // One row of the mapping in DXF terms: in group 70 bit 1 means closed, 2 curve-fit and 4
  // spline-fit, so a closed fit curve has 1 + 2 = 3 and a closed spline 1 + 4 = 5. Group 75 then
  // tells the two splines apart, 5 for quadratic and 6 for cubic.
  struct Case {
    AcDb::Poly2dType type;
    int flags70;
    int curve75;
  };
  for (const Case& c :
       {Case{AcDb::k2dSimplePoly, 1, 0}, Case{AcDb::k2dFitCurvePoly, 3, 0},
        Case{AcDb::k2dQuadSplinePoly, 5, 5}, Case{AcDb::k2dCubicSplinePoly, 5, 6}}) {
    AcDb2dPolyline written;
    kvdb::GroupList groups = {kvdb::DxfGroup::ofText(100, L"AcDb2dPolyline"),
                              kvdb::DxfGroup::ofInt(70, c.flags70),
                              kvdb::DxfGroup::ofInt(75, c.curve75)};
    ASSERT_EQ(kvdb::fieldTableFor(AcDb2dPolyline::desc())->setGroups(&written, groups, false),
              Acad::eOk);
    EXPECT_EQ(written.polyType(), c.type);
    EXPECT_TRUE(written.isClosed());
    kvdb::GroupList back;
    kvdb::fieldTableFor(AcDb2dPolyline::desc())->getGroups(&written, back, true);
    for (const kvdb::DxfGroup& g : back) {
      if (g.code == 70) {
        EXPECT_EQ(g.integer, c.flags70);
      }
      if (g.code == 75) {
        EXPECT_EQ(g.integer, c.curve75);
      }
    }
  }
  // A 3D polyline's or a mesh's flags are refused by the 2D class, and the other way round.
  AcDb2dPolyline flat;
  // Both classes share the name POLYLINE and differ in group 70, where bit 8 marks a 3D polyline.
  // The 2D class therefore refuses 8, and the 3D class refuses 1 because the 8 is missing.
  EXPECT_EQ(kvdb::fieldTableFor(AcDb2dPolyline::desc())
                ->setGroups(&flat, {kvdb::DxfGroup::ofInt(70, 8)}, false),
            Acad::eInvalidInput);
  AcDb3dPolyline spatial;
  EXPECT_EQ(kvdb::fieldTableFor(AcDb3dPolyline::desc())
                ->setGroups(&spatial, {kvdb::DxfGroup::ofInt(70, 1)}, false),
            Acad::eInvalidInput);
  EXPECT_EQ(AcDb2dPolyline::desc()->dxfName(), std::wstring(L"POLYLINE"));
  EXPECT_EQ(AcDb3dPolylineVertex::desc()->dxfName(), std::wstring(L"VERTEX"));
  EXPECT_EQ(AcDbSequenceEnd::desc()->dxfName(), std::wstring(L"SEQEND"));
}

TEST_F(VertexPolylineTest, VerticesJoinTheDatabaseInOrderAndTheIteratorSkipsErasedOnes) {
  // Two vertices before the polyline is in the database, then more once it is.
  auto* pline = new AcDb2dPolyline;
  pline->appendVertex(new AcDb2dVertex(AcGePoint3d(0, 0, 0)));
  pline->appendVertex(new AcDb2dVertex(AcGePoint3d(1, 0, 0)));
  const AcDbObjectId id = append(pline);
  ASSERT_EQ(acdbOpenObject(pline, id, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(pline->vertexIds().length(), 2);
  AcDbObjectId third, front, middle;
  // By x the order goes from 0, 1 to 0, 1, 3 with the append. A null index vertex means the front,
  // giving -1, 0, 1, 3. Then vertexIds()[2] is the vertex at 1 and the new one goes in after it:
  // -1, 0, 1, 2, 3.
  ASSERT_EQ(pline->appendVertex(third, new AcDb2dVertex(AcGePoint3d(3, 0, 0))), Acad::eOk);
  ASSERT_EQ(
      pline->insertVertexAt(front, AcDbObjectId::kNull, new AcDb2dVertex(AcGePoint3d(-1, 0, 0))),
      Acad::eOk);
  ASSERT_EQ(
      pline->insertVertexAt(middle, pline->vertexIds()[2], new AcDb2dVertex(AcGePoint3d(2, 0, 0))),
      Acad::eOk);
  // A vertex already in a database, or an index vertex of another polyline, is refused.
  AcDb2dVertex* resident = nullptr;
  ASSERT_EQ(pline->openVertex(resident, third, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(pline->appendVertex(resident), Acad::eAlreadyInDb);
  resident->close();
  AcDbObjectId unused;
  // The polyline's own id is no vertex of it, so it cannot serve as index vertex. A refused vertex
  // stays with the caller, who deletes it.
  auto* stray = new AcDb2dVertex;
  EXPECT_EQ(pline->insertVertexAt(unused, id, stray), Acad::eInvalidInput);
  delete stray;
  AcDbSequenceEnd* end = nullptr;
  ASSERT_EQ(pline->openSequenceEnd(end, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(end->ownerId(), id);
  end->close();
  pline->close();

  AcDb2dVertex* vertex = nullptr;
  ASSERT_EQ(acdbOpenObject(vertex, middle, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(vertex->ownerId(), id);
  vertex->erase();
  vertex->close();

  ASSERT_EQ(acdbOpenObject(pline, id, AcDb::kForRead), Acad::eOk);
  const std::vector<AcGePoint3d> got = positions<AcDb2dPolyline, AcDb2dVertex>(pline);
  const std::vector<AcGePoint3d> want = {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {3, 0, 0}};
  EXPECT_EQ(got, want);
  // Backwards from the end, also past the erased vertex.
  std::unique_ptr<AcDbObjectIterator> it(pline->vertexIterator());
  it->start(true);
  EXPECT_EQ(it->objectId(), third);
  it->step(true);
  EXPECT_NE(it->objectId(), middle);
  // A vertex that is not the polyline's does not open through it.
  AcDb2dVertex* foreign = nullptr;
  EXPECT_EQ(pline->openVertex(foreign, id, AcDb::kForRead), Acad::eInvalidInput);
  EXPECT_EQ(foreign, nullptr);
  double length = 0;
  // With the vertex at 2 erased three segments are left, -1 to 0, 0 to 1 and 1 to 3. Parameter 3
  // is their end, at 1 + 1 + 2 = 4.
  pline->getDistAtParam(3, length);
  EXPECT_DOUBLE_EQ(length, 4.0);
  pline->close();

  // Erasing the polyline takes its vertices and SEQEND with it, and un-erasing brings them back.
  for (const bool erasing : {true, false}) {
    // Opening with the open-erased flag lets the second pass reach the polyline that the first one
    // erased.
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForWrite, true), Acad::eOk);
    ASSERT_EQ(entity->erase(erasing), Acad::eOk);
    entity->close();
    EXPECT_EQ(third.isErased(), erasing);
  }
  // This vertex was erased on its own before the polyline was, so bringing the polyline back must
  // not bring it back too.
  EXPECT_TRUE(middle.isErased());
}

TEST_F(VertexPolylineTest, DrawingFileKeepsTheVerticesInOrder) {
  const AcDbObjectId flat = add2d({{0, 0, 0}, {4, 0, 1}, {4, 4, -0.5}}, true, 2);
  AcGePoint3dArray pts;
  pts.append(AcGePoint3d(0, 0, 0));
  pts.append(AcGePoint3d(1, 2, 3));
  pts.append(AcGePoint3d(4, 5, 6));
  const AcDbObjectId spatial = add3d(pts, false);
  const std::wstring file = (std::filesystem::path(::testing::TempDir()) / "poly.kvd").wstring();
  ASSERT_EQ(db->saveAs(file.c_str()), Acad::eOk);

  AcDbDatabase reread(false);
  ASSERT_EQ(reread.readDwgFile(file.c_str()), Acad::eOk) << reread.lastFileError();
  AcDbObjectId flatAgain, spatialAgain;
  // Object ids belong to one open database, while handles are stored in the file, so the handles
  // lead to the same entities in the reread drawing.
  ASSERT_EQ(reread.getAcDbObjectId(flatAgain, false, flat.handle()), Acad::eOk);
  ASSERT_EQ(reread.getAcDbObjectId(spatialAgain, false, spatial.handle()), Acad::eOk);

  AcDb2dPolyline* p2 = nullptr;
  ASSERT_EQ(acdbOpenObject(p2, flatAgain, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(p2->isClosed());
  EXPECT_DOUBLE_EQ(p2->elevation(), 2);
  std::vector<double> bulges;
  std::unique_ptr<AcDbObjectIterator> it(p2->vertexIterator());
  for (; !it->done(); it->step()) {
    AcDb2dVertex* v = nullptr;
    ASSERT_EQ(p2->openVertex(v, it->objectId(), AcDb::kForRead), Acad::eOk);
    bulges.push_back(v->bulge());
    v->close();
  }
  EXPECT_EQ(bulges, (std::vector<double>{0, 1, -0.5}));
  p2->close();

  AcDb3dPolyline* p3 = nullptr;
  ASSERT_EQ(acdbOpenObject(p3, spatialAgain, AcDb::kForRead), Acad::eOk);
  const std::vector<AcGePoint3d> got = positions<AcDb3dPolyline, AcDb3dPolylineVertex>(p3);
  EXPECT_EQ(got, (std::vector<AcGePoint3d>{pts[0], pts[1], pts[2]}));
  p3->close();
  std::filesystem::remove(file);
}

TEST_F(VertexPolylineTest, LengthEndsAndExtentsFollowTheBulges) {
  struct Case {
    const char* name;
    std::vector<std::array<double, 3>> vertices;
    bool closed;
    double length;
    AcGePoint3d end;
    AcGePoint3d minPoint, maxPoint;
  };
  const std::vector<Case> cases = {
      {"open square corner",
       {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}},
       false,
       7,
       {3, 4, 0},
       {0, 0, 0},
       {3, 4, 0}},
      {"closed triangle",
       {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}},
       true,
       12,
       {0, 0, 0},
       {0, 0, 0},
       {3, 4, 0}},
      // Two half circles of radius 1 make a full circle round (1, 0).
      {"closed bulged circle",
       {{0, 0, 1}, {2, 0, 1}},
       true,
       2 * M_PI,
       {0, 0, 0},
       {0, -1, 0},
       {2, 1, 0}},
      // A clockwise half circle below the chord.
      {"open bulged arc", {{0, 0, -1}, {2, 0, 0}}, false, M_PI, {2, 0, 0}, {0, 0, 0}, {2, 1, 0}},
  };
  for (const Case& c : cases) {
    const AcDbObjectId id = add2d(c.vertices, c.closed);
    AcDb2dPolyline* p = nullptr;
    ASSERT_EQ(acdbOpenObject(p, id, AcDb::kForRead), Acad::eOk);
    // The corner measures 3 + 4 = 7; closing it adds the slanted side of 5 and gives 12. A bulge
    // of 1 or -1 is a half circle, of length pi for radius 1.
    EXPECT_NEAR(p->length(), c.length, 1e-9) << c.name;
    AcGePoint3d start, end;
    ASSERT_EQ(p->getStartPoint(start), Acad::eOk);
    ASSERT_EQ(p->getEndPoint(end), Acad::eOk);
    EXPECT_TRUE(start.isEqualTo(AcGePoint3d(0, 0, 0))) << c.name;
    EXPECT_TRUE(end.isEqualTo(c.end)) << c.name;
    AcDbExtents box;
    // The box has to follow the arcs and not just the vertices: with bulge -1 from (0, 0) to (2,
    // 0) the curve passes through (1, 1), so the top is at y = 1 while both vertices lie at y = 0.
    ASSERT_EQ(p->getGeomExtents(box), Acad::eOk);
    EXPECT_TRUE(box.minPoint().isEqualTo(c.minPoint)) << c.name << " " << box.minPoint().y;
    EXPECT_TRUE(box.maxPoint().isEqualTo(c.maxPoint)) << c.name << " " << box.maxPoint().y;
    p->close();
  }
  AcGePoint3dArray pts;
  pts.append(AcGePoint3d(0, 0, 0));
  pts.append(AcGePoint3d(1, 2, 2));
  pts.append(AcGePoint3d(1, 2, 5));
  AcDb3dPolyline* p3 = nullptr;
  ASSERT_EQ(acdbOpenObject(p3, add3d(pts, false), AcDb::kForRead), Acad::eOk);
  // The first segment, (1, 2, 2), is 3 long and the second another 3.
  EXPECT_DOUBLE_EQ(p3->length(), 6.0);
  double param = 0;
  // Whole parameters fall on vertices. The point lies halfway up the second segment, which runs
  // from z = 2 to 5, and that gives 1 + 1.5 / 3 = 1.5.
  ASSERT_EQ(p3->getParamAtPoint(AcGePoint3d(1, 2, 3.5), param), Acad::eOk);
  EXPECT_NEAR(param, 1.5, 1e-9);
  // Three points always lie in a plane.
  EXPECT_TRUE(p3->isPlanar());
  p3->close();
}

TEST_F(VertexPolylineTest, ExplodeGivesLinesAndArcsInOrder) {
  const AcDbObjectId id = add2d({{0, 0, 0}, {2, 0, 1}, {4, 0, 0}}, false, 1.5);
  AcDb2dPolyline* p = nullptr;
  ASSERT_EQ(acdbOpenObject(p, id, AcDb::kForRead), Acad::eOk);
  // explode hands over new entities that are in no database, so they outlive the closed polyline
  // and are deleted at the end of the checks.
  AcDbVoidPtrArray parts;
  ASSERT_EQ(p->explode(parts), Acad::eOk);
  p->close();
  ASSERT_EQ(parts.length(), 2);
  auto* line = AcDbLine::cast(static_cast<AcDbEntity*>(parts[0]));
  auto* arc = AcDbArc::cast(static_cast<AcDbEntity*>(parts[1]));
  ASSERT_TRUE(line && arc);
  // The parts take the polyline's elevation as z. The arc has bulge 1 over the chord from (2, 0)
  // to (4, 0), so its centre is the chord's middle, (3, 0), and its radius 1.
  EXPECT_TRUE(line->startPoint().isEqualTo(AcGePoint3d(0, 0, 1.5)));
  EXPECT_TRUE(line->endPoint().isEqualTo(AcGePoint3d(2, 0, 1.5)));
  EXPECT_TRUE(arc->center().isEqualTo(AcGePoint3d(3, 0, 1.5)));
  EXPECT_NEAR(arc->radius(), 1, 1e-12);
  // Counter-clockwise from (2,0) below the chord to (4,0).
  EXPECT_NEAR(arc->startAngle(), M_PI, 1e-9);
  EXPECT_NEAR(arc->endAngle(), 0, 1e-9);
  for (int i = 0; i < parts.length(); ++i) delete static_cast<AcDbEntity*>(parts[i]);

  AcGePoint3dArray pts;
  pts.append(AcGePoint3d(0, 0, 0));
  pts.append(AcGePoint3d(0, 0, 0));  // a repeated vertex makes no part
  pts.append(AcGePoint3d(1, 1, 1));
  AcDb3dPolyline* p3 = nullptr;
  ASSERT_EQ(acdbOpenObject(p3, add3d(pts, true), AcDb::kForRead), Acad::eOk);
  AcDbVoidPtrArray lines;
  ASSERT_EQ(p3->explode(lines), Acad::eOk);
  p3->close();
  // Of the three segments in the closed polyline the first has no length and is dropped. Left are
  // the one to (1, 1, 1) and the closing one back to the origin.
  ASSERT_EQ(lines.length(), 2);
  for (int i = 0; i < lines.length(); ++i) {
    EXPECT_TRUE(AcDbLine::cast(static_cast<AcDbEntity*>(lines[i])));
    delete static_cast<AcDbEntity*>(lines[i]);
  }
}

TEST_F(VertexPolylineTest, SplineFitKeepsTheEndsAndStraightenRestoresTheFrame) {
  struct Case {
    AcDb::Poly2dType type;
    bool closed;
  };
  // The bulge on the first vertex makes the frame start with an arc, which the fit has to drop.
  const std::vector<std::array<double, 3>> frame = {
      {0, 0, 0.5}, {2, 3, 0}, {5, 3, 0}, {7, 0, 0}, {9, 1, 0}};
  for (const Case& c : {Case{AcDb::k2dQuadSplinePoly, false}, Case{AcDb::k2dCubicSplinePoly, false},
                        Case{AcDb::k2dCubicSplinePoly, true}}) {
    const AcDbObjectId id = add2d(frame, c.closed);
    AcDb2dPolyline* p = nullptr;
    ASSERT_EQ(acdbOpenObject(p, id, AcDb::kForWrite), Acad::eOk);
    double frameLength = p->length();
    ASSERT_EQ(p->convertToPolyType(c.type), Acad::eOk);
    EXPECT_EQ(p->polyType(), c.type);
    AcGePoint3d start, end;
    ASSERT_EQ(p->getStartPoint(start), Acad::eOk);
    ASSERT_EQ(p->getEndPoint(end), Acad::eOk);
    // An open spline keeps the first and last frame vertices as its ends. A closed one need not
    // pass through a frame vertex, so there the test asks only that the ends meet.
    if (!c.closed) {
      EXPECT_TRUE(start.isEqualTo(AcGePoint3d(0, 0, 0))) << c.type;
      EXPECT_TRUE(end.isEqualTo(AcGePoint3d(9, 1, 0))) << c.type;
    } else {
      EXPECT_TRUE(start.isEqualTo(end));
    }
    // The fitted curve cuts the frame's corners: shorter, and the bulge is gone.
    EXPECT_LT(p->length(), frameLength);
    // Fitting again starts from the frame, not from the fit points.
    const double fitted = p->length();
    // The 8 has to be the segment count that convertToPolyType used, because another count would
    // give other chords and another length.
    ASSERT_EQ(p->splineFit(c.type, 8), Acad::eOk);
    EXPECT_NEAR(p->length(), fitted, 1e-9);
    ASSERT_EQ(p->straighten(), Acad::eOk);
    EXPECT_EQ(p->polyType(), AcDb::k2dSimplePoly);
    // straighten must remove the fit points and keep the frame: five positions come back, in the
    // order they were given.
    std::vector<AcGePoint3d> got = positions<AcDb2dPolyline, AcDb2dVertex>(p);
    ASSERT_EQ(got.size(), frame.size());
    for (size_t i = 0; i < frame.size(); ++i)
      EXPECT_TRUE(got[i].isEqualTo(AcGePoint3d(frame[i][0], frame[i][1], 0)));
    p->close();
  }
  AcGePoint3dArray pts;
  pts.append(AcGePoint3d(0, 0, 0));
  pts.append(AcGePoint3d(1, 2, 3));
  pts.append(AcGePoint3d(4, 0, 1));
  pts.append(AcGePoint3d(6, 6, 6));
  AcDb3dPolyline* p3 = nullptr;
  ASSERT_EQ(acdbOpenObject(p3, add3d(pts, false), AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(p3->convertToPolyType(AcDb::k3dCubicSplinePoly), Acad::eOk);
  AcGePoint3d start, end;
  p3->getStartPoint(start);
  p3->getEndPoint(end);
  EXPECT_TRUE(start.isEqualTo(pts[0]));
  EXPECT_TRUE(end.isEqualTo(pts[3]));
  p3->close();
  // Too few vertices for a spline: refused, nothing changed.
  AcDb2dPolyline* two = nullptr;
  ASSERT_EQ(acdbOpenObject(two, add2d({{0, 0, 0}, {1, 0, 0}}, false), AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(two->splineFit(), Acad::eNotApplicable);
  EXPECT_EQ(two->polyType(), AcDb::k2dSimplePoly);
  two->close();
}

namespace {

struct FitVertex {
  AcGePoint3d position;
  double bulge;
  AcDb::Vertex2dType type;
  bool tangentUsed;
};

std::vector<FitVertex> fitVertices(const AcDb2dPolyline* p) {
  std::vector<FitVertex> out;
  std::unique_ptr<AcDbObjectIterator> it(p->vertexIterator());
  for (; !it->done(); it->step()) {
    AcDb2dVertex* v = nullptr;
    if (p->openVertex(v, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
    out.push_back({v->position(), v->bulge(), v->vertexType(), v->isTangentUsed() != 0});
    v->close();
  }
  return out;
}

// The direction an arc of the bulge leaves a (arriving false) or reaches b (true).
AcGeVector3d arcTangent(const AcGePoint3d& a, const AcGePoint3d& b, double bulge, bool arriving) {
  // A bulge is the tangent of a quarter of the arc's angle, so 2 * atan(bulge) is the angle
  // between the chord and the arc's direction at either end. With bulge 1 along +x it is 90
  // degrees: the arc leaves straight down (-y) and arrives straight up (+y).
  const double turn = 2 * std::atan(bulge) * (arriving ? 1 : -1);
  return (b - a).normal().rotateBy(turn, AcGeVector3d::kZAxis);
}

}  // namespace

TEST_F(VertexPolylineTest, CurveFitPutsTangentArcPairsThroughTheFrame) {
  const std::vector<std::array<double, 3>> frame = {
      {0, 0, 0.5}, {2, 3, 0}, {5, 3, 0}, {7, 0, 0}, {9, 1, 0}};
  for (const bool closed : {false, true}) {
    AcDb2dPolyline* p = nullptr;
    ASSERT_EQ(acdbOpenObject(p, add2d(frame, closed), AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(p->convertToPolyType(AcDb::k2dFitCurvePoly), Acad::eOk);
    EXPECT_EQ(p->polyType(), AcDb::k2dFitCurvePoly);
    // For the five frame vertices that is 9 vertices when open and 10 when closed. Even places
    // hold the frame, odd ones the joints.
    const std::vector<FitVertex> got = fitVertices(p);
    // Frame vertex, joint, frame vertex ... (a joint after the last one only when closed).
    ASSERT_EQ(got.size(), 2 * frame.size() - (closed ? 0 : 1)) << closed;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].type, i % 2 ? AcDb::k2dCurveFitVertex : AcDb::k2dVertex) << i;
      EXPECT_TRUE(got[i].tangentUsed) << i;
      if (i % 2 == 0) {
        EXPECT_TRUE(got[i].position.isEqualTo(AcGePoint3d(frame[i / 2][0], frame[i / 2][1], 0)))
            << i;
      }
    }
    // Smooth everywhere: each arc arrives in the direction the next one leaves.
    const size_t n = got.size(), segments = closed ? n : n - 1;
    for (size_t i = 0; i + 1 < segments + (closed ? 1 : 0); ++i) {
      const FitVertex& a = got[i % n];
      const FitVertex& b = got[(i + 1) % n];
      const FitVertex& c = got[(i + 2) % n];
      const AcGeVector3d in = arcTangent(a.position, b.position, a.bulge, true);
      const AcGeVector3d out = arcTangent(b.position, c.position, b.bulge, false);
      EXPECT_NEAR(in.dotProduct(out), 1.0, 1e-9)
          << "at vertex " << (i + 1) % n << (closed ? " closed" : " open");
    }
    // Straighten gives the frame back without arcs.
    ASSERT_EQ(p->straighten(), Acad::eOk);
    // The bulge of 0.5 that the first frame vertex began with does not return either: after the
    // fit and straighten it is 0.
    const std::vector<FitVertex> back = fitVertices(p);
    ASSERT_EQ(back.size(), frame.size());
    for (size_t i = 0; i < frame.size(); ++i) {
      EXPECT_TRUE(back[i].position.isEqualTo(AcGePoint3d(frame[i][0], frame[i][1], 0)));
      EXPECT_EQ(back[i].bulge, 0.0);
      EXPECT_FALSE(back[i].tangentUsed);
    }
    p->close();
  }
}

TEST_F(VertexPolylineTest, CurveFitOfPointsOnACircleIsThatCircle) {
  // The points lie on the circle of radius 5 round (3, -1), at uneven steps, with a gap of 100
  // degrees left open before the first comes round again.
  std::vector<std::array<double, 3>> frame;
  for (const double deg : {0.0, 50.0, 120.0, 200.0, 260.0})
    frame.push_back({3 + 5 * std::cos(deg * M_PI / 180), -1 + 5 * std::sin(deg * M_PI / 180), 0});
  AcDb2dPolyline* p = nullptr;
  ASSERT_EQ(acdbOpenObject(p, add2d(frame, false), AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(p->curveFit(), Acad::eOk);
  const std::vector<FitVertex> got = fitVertices(p);
  ASSERT_EQ(got.size(), 9u);
  for (const FitVertex& v : got)
    EXPECT_NEAR(v.position.distanceTo(AcGePoint3d(3, -1, 0)), 5.0, 1e-9);
  // Counter-clockwise arcs; the whole run from 0 to 260 degrees.
  for (size_t i = 0; i + 1 < got.size(); ++i) EXPECT_GT(got[i].bulge, 0) << i;
  // An arc of 260 degrees at radius 5 is about 22.69 long, so the pieces neither overlap nor leave
  // gaps.
  EXPECT_NEAR(p->length(), 5 * 260 * M_PI / 180, 1e-9);
  p->close();
}

TEST_F(VertexPolylineTest, CurveFitEdgesAndRefits) {
  AcDb2dPolyline* p = nullptr;
  // One vertex has nothing to fit.
  ASSERT_EQ(acdbOpenObject(p, add2d({{1, 1, 0}}, false), AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(p->curveFit(), Acad::eNotApplicable);
  EXPECT_EQ(p->polyType(), AcDb::k2dSimplePoly);
  p->close();
  // Two: one straight pair of arcs.
  ASSERT_EQ(acdbOpenObject(p, add2d({{0, 0, 0.7}, {4, 0, 0}}, false), AcDb::kForWrite), Acad::eOk);
  // The bulge of 0.7 plays no part: the joint falls on the middle of the chord and the length is
  // the straight 4.
  ASSERT_EQ(p->curveFit(), Acad::eOk);
  std::vector<FitVertex> got = fitVertices(p);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_TRUE(got[1].position.isEqualTo(AcGePoint3d(2, 0, 0)));
  EXPECT_NEAR(p->length(), 4.0, 1e-12);
  p->close();
  // Closing a fitted curve fits it again, the closing segment included; a spline fit
  // afterwards starts from the frame, not from the joints.
  const std::vector<std::array<double, 3>> frame = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}};
  ASSERT_EQ(acdbOpenObject(p, add2d(frame, false), AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(p->curveFit(), Acad::eOk);
  // Open, the three frame vertices had two joints. Closing adds a third joint on the segment from
  // (4, 3) back to (0, 0), which makes 3 + 3 = 6 vertices.
  ASSERT_EQ(p->setClosed(Adesk::kTrue), Acad::eOk);
  EXPECT_EQ(fitVertices(p).size(), 6u);
  ASSERT_EQ(p->splineFit(AcDb::k2dCubicSplinePoly, 4), Acad::eOk);
  size_t controls = 0;
  for (const FitVertex& v : fitVertices(p)) controls += v.type == AcDb::k2dSplineCtlVertex;
  EXPECT_EQ(controls, frame.size());
  p->close();
}

TEST_F(VertexPolylineTest, TransformMovesVerticesAndMirrorTurnsBulges) {
  const AcDbObjectId id = add2d({{0, 0, 1}, {2, 0, 0}}, false, 1);
  AcDb2dPolyline* p = nullptr;
  ASSERT_EQ(acdbOpenObject(p, id, AcDb::kForWrite), Acad::eOk);
  // The z part of the move shows up in the elevation, 1 + 2 = 3, and the x and y parts in the
  // start point.
  ASSERT_EQ(p->transformBy(AcGeMatrix3d::translation(AcGeVector3d(10, 5, 2))), Acad::eOk);
  EXPECT_DOUBLE_EQ(p->elevation(), 3);
  AcGePoint3d start;
  p->getStartPoint(start);
  EXPECT_TRUE(start.isEqualTo(AcGePoint3d(10, 5, 3)));
  // Mirror in the plane x = 10: the arc still runs below the chord, now from right to left.
  ASSERT_EQ(p->transformBy(
                AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(10, 0, 0), AcGeVector3d::kXAxis))),
            Acad::eOk);
  AcDbExtents box;
  // The moved arc ran from (10, 5) to (12, 5), dipping to y = 4. Mirrored it runs from (10, 5) to
  // (8, 5) and still dips to 4, so its turning sense has to reverse, or it would rise to 6.
  p->getGeomExtents(box);
  EXPECT_TRUE(box.minPoint().isEqualTo(AcGePoint3d(8, 4, 3)));
  EXPECT_TRUE(box.maxPoint().isEqualTo(AcGePoint3d(10, 5, 3)));
  // A shear would turn the arc into an ellipse: refused.
  AcGeMatrix3d shear;
  // A new matrix is the identity, so this single entry makes x become x + y.
  shear(0, 1) = 1;
  EXPECT_EQ(p->transformBy(shear), Acad::eNotApplicable);
  p->close();
}

TEST_F(VertexPolylineTest, IntersectsAndSnapsThroughItsSegments) {
  const AcDbObjectId id = add2d({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}, false);
  AcDbLine cross(AcGePoint3d(2, -1, 0), AcGePoint3d(2, 1, 0));
  AcDbLine beyond(AcGePoint3d(5, 2, 0), AcGePoint3d(6, 2, 0));
  AcDb2dPolyline* p = nullptr;
  ASSERT_EQ(acdbOpenObject(p, id, AcDb::kForRead), Acad::eOk);
  AcGePoint3dArray points;
  ASSERT_EQ(p->intersectWith(&cross, AcDb::kOnBothOperands, points), Acad::eOk);
  ASSERT_EQ(points.length(), 1);
  EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(2, 0, 0)));
  points.setLogicalLength(0);
  p->intersectWith(&beyond, AcDb::kOnBothOperands, points);
  EXPECT_EQ(points.length(), 0);
  // The line beyond starts at x = 5 and lies to the right of the side x = 4. Extending the
  // argument lets it reach that side at (4, 2).
  p->intersectWith(&beyond, AcDb::kExtendArg, points);
  ASSERT_EQ(points.length(), 1);
  EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(4, 2, 0)));
  AcGePoint3dArray snaps;
  AcDbIntArray geomIds;
  ASSERT_EQ(p->getOsnapPoints(AcDb::kOsModeMid, 0, AcGePoint3d(1, 0, 0), AcGePoint3d(),
                              AcGeMatrix3d(), snaps, geomIds),
            Acad::eOk);
  ASSERT_EQ(snaps.length(), 2);
  EXPECT_TRUE(snaps[0].isEqualTo(AcGePoint3d(2, 0, 0)));
  p->close();
}

TEST_F(VertexPolylineTest, OpenEndsExtendInIntersectionsClosedOnesDoNot) {
  AcGePoint3dArray flat;
  flat.append(AcGePoint3d(0, 0, 0));
  flat.append(AcGePoint3d(4, 0, 0));
  struct Case {
    const char* label;
    // Called when the case runs, so the polyline of a case is created just before it is opened.
    std::function<AcDbObjectId()> make;
    AcDbLine other;
    AcDb::Intersect mode;
    std::vector<AcGePoint3d> expected;
  };
  const auto open2d = [&] { return add2d({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}, false); };
  // The open polyline ends going up x = 4 and starts along y = 0, so its extensions reach (4, 6)
  // and (-2, 0). For the end arc, bulge 1 from (4, 0) to (4, 4) is the right half of the circle of
  // radius 2 round (4, 2). Extending it completes the circle, which the short line at y = 2 meets
  // at (2, 2).
  const Case cases[] = {
      {"end line, on both", open2d, AcDbLine({3, 6, 0}, {7, 6, 0}), AcDb::kOnBothOperands, {}},
      {"end line extended", open2d, AcDbLine({3, 6, 0}, {7, 6, 0}), AcDb::kExtendThis, {{4, 6, 0}}},
      {"start line extended",
       open2d,
       AcDbLine({-2, -1, 0}, {-2, 1, 0}),
       AcDb::kExtendBoth,
       {{-2, 0, 0}}},
      {"the other not extended", open2d, AcDbLine({-2, 1, 0}, {-2, 2, 0}), AcDb::kExtendThis, {}},
      {"closed does not extend",
       [&] {
         return add2d({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}, true);
       },
       AcDbLine({3, 6, 0}, {7, 6, 0}),
       AcDb::kExtendThis,
       {}},
      {"end arc to its circle",
       [&] {
         return add2d({{0, 0, 0}, {4, 0, 1}, {4, 4, 0}}, false);
       },
       AcDbLine({1.5, 2, 0}, {2.5, 2, 0}),
       AcDb::kExtendThis,
       {{2, 2, 0}}},
      {"3d end line extended",
       [&] { return add3d(flat, false); },
       AcDbLine({6, -1, 0}, {6, 1, 0}),
       AcDb::kExtendThis,
       {{6, 0, 0}}},
  };
  for (const Case& c : cases) {
    AcDbCurve* curve = nullptr;
    ASSERT_EQ(acdbOpenObject(curve, c.make(), AcDb::kForRead), Acad::eOk) << c.label;
    AcGePoint3dArray points;
    EXPECT_EQ(curve->intersectWith(&c.other, c.mode, points), Acad::eOk) << c.label;
    curve->close();
    ASSERT_EQ(points.length(), static_cast<int>(c.expected.size())) << c.label;
    for (size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_TRUE(points[static_cast<int>(i)].isEqualTo(c.expected[i])) << c.label;
  }
}

TEST_F(VertexPolylineTest, EntityListsOfThePolylineAndItsVertices) {
  const AcDbObjectId id = add2d({{1, 2, 0.5}, {3, 4, 0}}, true, 7);
  AcDb2dPolyline* p = nullptr;
  ASSERT_EQ(acdbOpenObject(p, id, AcDb::kForRead), Acad::eOk);
  const AcDbObjectId first = p->vertexIds()[0];
  p->close();
  struct Expect {
    AcDbObjectId id;
    const wchar_t* type;
    int code;
    double real;
  };
  for (const Expect& e : {Expect{id, L"POLYLINE", 70, 1}, Expect{first, L"VERTEX", 42, 0.5}}) {
    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, e.id), Acad::eOk);
    resbuf* list = acdbEntGet(name);
    ASSERT_NE(list, nullptr) << e.type;
    // The owner is checked for the vertex alone, so for the polyline this starts as true.
    bool typed = false, found = false, owned = e.id != first;
    for (const resbuf* rb = list; rb; rb = rb->rbnext) {
      if (rb->restype == 0) typed = std::wstring(rb->resval.rstring) == e.type;
      if (rb->restype == e.code)
        found = e.code == 70 ? rb->resval.rint == e.real : rb->resval.rreal == e.real;
      // Group 330 of the vertex must name the polyline, not the space that holds the polyline.
      if (rb->restype == 330 && e.id == first) {
        AcDbObjectId owner;
        acdbGetObjectId(owner, rb->resval.rlname);
        owned = owner == id;
      }
    }
    EXPECT_TRUE(typed) << e.type;
    EXPECT_TRUE(found) << e.type;
    EXPECT_TRUE(owned) << e.type;
    acutRelRb(list);
  }
}

TEST_F(VertexPolylineTest, DeepCloneCopiesTheVerticesForTheCopy) {
  AcGePoint3dArray pts;
  pts.append(AcGePoint3d(0, 0, 0));
  pts.append(AcGePoint3d(1, 1, 1));
  const AcDbObjectId id = add3d(pts, false);
  AcDbObjectIdArray ids;
  ids.append(id);
  AcDbIdMapping map;
  AcDbObjectId owner = db->modelSpaceId();
  ASSERT_EQ(db->deepCloneObjects(ids, owner, map), Acad::eOk);
  // compute looks the pair up by its key, the source id, and fills in the id of the copy.
  AcDbIdPair pair(id, AcDbObjectId(), false);
  ASSERT_TRUE(map.compute(pair));
  AcDb3dPolyline* original = nullptr;
  AcDb3dPolyline* copy = nullptr;
  ASSERT_EQ(acdbOpenObject(original, id, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(acdbOpenObject(copy, pair.value(), AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(copy->vertexIds().length(), 2);
  for (int i = 0; i < 2; ++i) {
    // Different ids show that the copy has vertices of its own and does not share those of the
    // original.
    EXPECT_NE(copy->vertexIds()[i], original->vertexIds()[i]);
    AcDb3dPolylineVertex* v = nullptr;
    ASSERT_EQ(copy->openVertex(v, copy->vertexIds()[i], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(v->ownerId(), pair.value());
    EXPECT_EQ(v->position(), pts[i]);
    v->close();
  }
  // The sequence end is an object of its own too, so it has to be cloned and owned by the copy.
  AcDbSequenceEnd* end = nullptr;
  ASSERT_EQ(copy->openSequenceEnd(end, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(end->ownerId(), pair.value());
  end->close();
  copy->close();
  original->close();
}

/*
 * These tests build planar regions and solid bodies, change them, and judge the result by what can
 * be measured from outside: area, volume, extents, face counts, snap points and drawn primitives.
 * The helpers turn curves into regions, take the measurements and report a failed call themselves,
 * so the tests mostly compare numbers with closed formulas. The same bodies are then sent through
 * cloning, a memory filer, a drawing file and entity lists, and measured again on the other side.
 * A small derived solid checks that a custom class can rely on its base for filing and drawing the
 * body; the fixture registers it before each test.
 */
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "db/AcDb3dSolid.h"
#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbRegion.h"
#include "db/EntityLists.h"
#include "db/MemoryDwgFiler.h"
#include "gi/GiPicture.h"
#include "gi/GiRecorder.h"
#include "tests/DbTestSupport.h"

// A custom entity that is a solid, drawing its body and an axis, filing its body through the
// host and a length of its own.
class KvTestBarSolid : public AcDb3dSolid {
 public:
  // Declares the runtime class members, such as cast() and rxInit(), that the define macro after
  // the class supplies.
  ACRX_DECLARE_MEMBERS(KvTestBarSolid);
  // Independent of the body: nothing here derives one from the other, so a test that wants the
  // axis to match the solid has to set both.
  double m_length = 0;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* f) const override {
    // The base record goes first and a failure there ends the call before the length is written.
    // With the body in front, a plain AcDb3dSolid can read the start of the same record.
    // dwgInFields() must keep this order.
    if (const auto es = AcDb3dSolid::dwgOutFields(f); es != Acad::eOk) return es;
    f->writeDouble(m_length);
    return f->filerStatus();
  }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* f) override {
    if (const auto es = AcDb3dSolid::dwgInFields(f); es != Acad::eOk) return es;
    // The read's own result is not looked at; a failure shows in the filer status returned below.
    f->readDouble(&m_length);
    return f->filerStatus();
  }
  // Depends on m_length, so a caller can tell that this override was reached: a length of 40 gives
  // a translation by 40 along Z.
  void getEcs(AcGeMatrix3d& ecs) const override {
    ecs = AcGeMatrix3d::translation(AcGeVector3d(0, 0, m_length));
  }

 protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override {
    // The body is drawn first and the axis after it. A test below relies on this when it takes the
    // last recorded primitive to be the axis.
    const Adesk::Boolean done = AcDb3dSolid::subWorldDraw(draw);
    const AcGePoint3d axis[2] = {AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, m_length)};
    // Traits apply to the geometry drawn after them, so the marker has to be set before the
    // polyline.
    draw->subEntityTraits().setSelectionMarker(-1);
    draw->geometry().polyline(2, axis);
    return done;
  }
};
// Names AcDb3dSolid as the parent class. The class is registered only when rxInit() runs, which
// the fixture does.
ACRX_DXF_DEFINE_MEMBERS(KvTestBarSolid, AcDb3dSolid, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        KVTESTBARSOLID, KvDbTests)

namespace {

constexpr double kPi = 3.14159265358979323846;

// The tolerance is one millionth of the expected value, so 20000 allows 0.02. An expected value of
// zero would allow no difference at all.
void expectRelative(double actual, double expected, const char* what) {
  EXPECT_NEAR(actual, expected, 1e-6 * std::fabs(expected)) << what;
}

// The caller owns the polyline, and the region helpers below delete it. For x0 < x1 and y0 < y1
// the corners run anticlockwise. Closing it supplies the fourth side, so the first corner is not
// repeated.
AcDbPolyline* rectangle(double x0, double y0, double x1, double y1) {
  auto* p = new AcDbPolyline;
  p->addVertexAt(0, AcGePoint2d(x0, y0));
  p->addVertexAt(1, AcGePoint2d(x1, y0));
  p->addVertexAt(2, AcGePoint2d(x1, y1));
  p->addVertexAt(3, AcGePoint2d(x0, y1));
  p->setClosed(true);
  return p;
}

// The regions of the curves (which are deleted); empty when the host refuses them.
std::vector<std::unique_ptr<AcDbRegion>> regionsOf(std::vector<AcDbEntity*> curves,
                                                   Acad::ErrorStatus* status = nullptr) {
  AcDbVoidPtrArray in, out;
  for (AcDbEntity* c : curves) in.append(c);
  const Acad::ErrorStatus es = AcDbRegion::createFromCurves(in, out);
  if (status) *status = es;
  // Has to come after the call above, which still reads the curves. They are deleted whether or
  // not regions were made, so a caller must not use its pointers again.
  for (AcDbEntity* c : curves) delete c;
  std::vector<std::unique_ptr<AcDbRegion>> regions;
  // The array holds bare pointers that the caller owns; each is put into a unique_ptr here.
  for (int i = 0; i < out.length(); ++i) regions.emplace_back(static_cast<AcDbRegion*>(out[i]));
  return regions;
}

// For curves that must give exactly one region. If they give none, the test is marked as failed
// and an empty region is returned, so callers can dereference the result without a null check.
std::unique_ptr<AcDbRegion> regionOf(std::vector<AcDbEntity*> curves) {
  auto all = regionsOf(std::move(curves));
  EXPECT_EQ(all.size(), 1u);
  return all.empty() ? std::make_unique<AcDbRegion>() : std::move(all[0]);
}

double areaOf(const AcDbRegion& r) {
  // No area is negative, so a call that fails without writing leaves a value that cannot pass for
  // a result.
  double a = -1;
  EXPECT_EQ(r.getArea(a), Acad::eOk);
  return a;
}

// getMassProp() fills all its results at once; only the volume is used, and the other variables
// exist to receive the rest.
double volumeOf(const AcDb3dSolid& s) {
  double volume = 0;
  AcGePoint3d c;
  double m[3], p[3], pm[3], g[3];
  AcGeVector3d axes[3];
  AcDbExtents box;
  EXPECT_EQ(s.getMassProp(volume, c, m, p, pm, axes, g, box), Acad::eOk);
  return volume;
}

AcDbExtents extentsOf(const AcDbEntity& e) {
  AcDbExtents box;
  EXPECT_EQ(e.getGeomExtents(box), Acad::eOk);
  return box;
}

// Compares the corners within the default tolerance of AcGeTol and prints the actual ones on
// failure.
void expectBox(const AcDbExtents& box, const AcGePoint3d& lo, const AcGePoint3d& hi) {
  EXPECT_TRUE(box.minPoint().isEqualTo(lo, AcGeTol()))
      << box.minPoint().x << "," << box.minPoint().y << "," << box.minPoint().z;
  EXPECT_TRUE(box.maxPoint().isEqualTo(hi, AcGeTol()))
      << box.maxPoint().x << "," << box.maxPoint().y << "," << box.maxPoint().z;
}

// The 200 x 100 plate with a hole of radius 10, extruded by -50.
std::unique_ptr<AcDb3dSolid> plateWithHole() {
  // The plate lies at z = 0, so the negative height puts the body between z = -50 and z = 0.
  auto plate = regionOf({rectangle(0, 0, 200, 100)});
  auto hole = regionOf({new AcDbCircle(AcGePoint3d(50, 50, 0), AcGeVector3d::kZAxis, 10)});
  EXPECT_EQ(plate->booleanOper(AcDb::kBoolSubtract, hole.get()), Acad::eOk);
  auto solid = std::make_unique<AcDb3dSolid>();
  EXPECT_EQ(solid->extrude(plate.get(), -50.0, 0.0), Acad::eOk);
  return solid;
}

class RegionSolidTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // The class must be registered before the hierarchy is built, because that step links
    // registered classes to their parents.
    KvTestBarSolid::rxInit();
    acrxBuildClassHierarchy();
  }
};

}  // namespace

TEST_F(RegionSolidTest, RegionAreasAndPlane) {
  auto plate = regionOf({rectangle(0, 0, 200, 100)});
  // Straight sides allow a tight absolute tolerance; results with curved edges are compared
  // relatively.
  EXPECT_NEAR(areaOf(*plate), 20000.0, 1e-9);
  AcGeVector3d normal;
  ASSERT_EQ(plate->getNormal(normal), Acad::eOk);
  EXPECT_TRUE(normal.isEqualTo(AcGeVector3d::kZAxis));

  auto hole = regionOf({new AcDbCircle(AcGePoint3d(50, 50, 0), AcGeVector3d::kZAxis, 10)});
  ASSERT_EQ(plate->booleanOper(AcDb::kBoolSubtract, hole.get()), Acad::eOk);
  expectRelative(areaOf(*plate), 20000.0 - 100 * kPi, "plate minus hole");
  EXPECT_TRUE(hole->isNull()) << "the other region is used up";

  // Loops of lines and an arc given in any order and direction; a polyline with a bulge.
  auto slot = regionOf({new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(20, 0, 0)),
                        new AcDbLine(AcGePoint3d(0, 10, 0), AcGePoint3d(20, 10, 0)),
                        new AcDbArc(AcGePoint3d(20, 5, 0), 5, -kPi / 2, kPi / 2),
                        new AcDbLine(AcGePoint3d(0, 10, 0), AcGePoint3d(0, 0, 0))});
  // A 20 x 10 rectangle with a half disc of radius 5 on its right end: 200 + 25π/2, about 239.27.
  expectRelative(areaOf(*slot), 200 + 12.5 * kPi, "lines and an arc");
  // A bulge is the tangent of a quarter of the arc's angle, so 1.0 means a half circle. From (0,
  // -10) to (0, 10) it has radius 10 and bows towards positive x, and the closing side runs
  // straight down the Y axis. Half of 100π is 50π, about 157.08.
  auto* half = new AcDbPolyline;
  half->addVertexAt(0, AcGePoint2d(0, -10), 1.0);
  half->addVertexAt(1, AcGePoint2d(0, 10));
  half->setClosed(true);
  auto disc = regionOf({half});
  expectRelative(areaOf(*disc), 50 * kPi, "half disc of a bulge");

  // Two loops give two regions; an open chain is refused.
  EXPECT_EQ(regionsOf({rectangle(0, 0, 1, 1), rectangle(5, 5, 6, 6)}).size(), 2u);
  // The two lines below meet at (1, 0) but leave (0, 0) and (1, 1) open. The status starts as eOk,
  // so eInvalidInput can only come from the call.
  Acad::ErrorStatus es = Acad::eOk;
  regionsOf({new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)),
             new AcDbLine(AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 0))},
            &es);
  EXPECT_EQ(es, Acad::eInvalidInput);
}

TEST_F(RegionSolidTest, UnionOfTouchingRegionsIsOneFaceAndExplodes) {
  auto left = regionOf({rectangle(0, 0, 10, 10)});
  auto right = regionOf({rectangle(10, 0, 20, 10)});
  ASSERT_EQ(left->booleanOper(AcDb::kBoolUnite, right.get()), Acad::eOk);
  // The squares share the side x = 10, and the union must dissolve it instead of keeping two faces
  // that touch.
  EXPECT_EQ(left->numFaces(), 1);
  EXPECT_NEAR(areaOf(*left), 200.0, 1e-9);

  // One face explodes into its curves: the outline of the two, the shared side gone.
  AcDbVoidPtrArray pieces;
  ASSERT_EQ(left->explode(pieces), Acad::eOk);
  // The lengths are summed and the pieces not counted, so a long side may come as one line or as
  // two. The outline of 20 x 10 measures 60, and a shared side left behind would make it longer.
  double length = 0;
  for (int i = 0; i < pieces.length(); ++i) {
    auto* line = AcDbLine::cast(static_cast<AcRxObject*>(pieces[i]));
    ASSERT_NE(line, nullptr);
    length += line->startPoint().distanceTo(line->endPoint());
    // explode() hands over new objects, so each piece is deleted once it has been measured.
    delete line;
  }
  EXPECT_NEAR(length, 60.0, 1e-9);

  // Apart, the union keeps two faces, which explode into two regions.
  auto far = regionOf({rectangle(30, 0, 40, 10)});
  // The third square starts at x = 30 while the united region ends at x = 20, so nothing can merge
  // across the gap.
  ASSERT_EQ(left->booleanOper(AcDb::kBoolUnite, far.get()), Acad::eOk);
  EXPECT_EQ(left->numFaces(), 2);
  AcDbVoidPtrArray parts;
  ASSERT_EQ(left->explode(parts), Acad::eOk);
  ASSERT_EQ(parts.length(), 2);
  for (int i = 0; i < parts.length(); ++i) {
    std::unique_ptr<AcDbRegion> part(AcDbRegion::cast(static_cast<AcRxObject*>(parts[i])));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->numFaces(), 1);
  }

  // A face with a hole gives its lines and the circle.
  auto plate = regionOf({rectangle(0, 0, 200, 100)});
  auto hole = regionOf({new AcDbCircle(AcGePoint3d(50, 50, 0), AcGeVector3d::kZAxis, 10)});
  ASSERT_EQ(plate->booleanOper(AcDb::kBoolSubtract, hole.get()), Acad::eOk);
  AcDbVoidPtrArray curves;
  ASSERT_EQ(plate->explode(curves), Acad::eOk);
  int lines = 0, circles = 0;
  for (int i = 0; i < curves.length(); ++i) {
    auto* e = static_cast<AcDbEntity*>(curves[i]);
    // The comparison adds 1 for a line and 0 for anything else.
    lines += AcDbLine::cast(e) != nullptr;
    if (auto* c = AcDbCircle::cast(e)) {
      ++circles;
      EXPECT_NEAR(c->radius(), 10.0, 1e-9);
    }
    delete e;
  }
  // The outline gives its four sides, and the hole comes back as one whole circle and not as arcs.
  EXPECT_EQ(lines, 4);
  EXPECT_EQ(circles, 1);
}

TEST_F(RegionSolidTest, SolidVolumesAndExtents) {
  auto plate = plateWithHole();
  // 50 x (20000 - 314.16), about 984292.
  expectRelative(volumeOf(*plate), 50 * (20000.0 - 100 * kPi), "extruded by -50");
  expectBox(extentsOf(*plate), AcGePoint3d(0, 0, -50), AcGePoint3d(200, 100, 0));

  // A half disc of radius 10 about its diameter: a ball.
  auto* half = new AcDbPolyline;
  half->addVertexAt(0, AcGePoint2d(0, -10), 1.0);
  half->addVertexAt(1, AcGePoint2d(0, 10));
  half->setClosed(true);
  auto section = regionOf({half});
  // The straight side of the section lies on the Y axis, so a full turn about that axis sweeps a
  // ball with no hollow. With radius 10 its volume is about 4188.79.
  AcDb3dSolid ball;
  ASSERT_EQ(ball.revolve(section.get(), AcGePoint3d::kOrigin, AcGeVector3d::kYAxis, 2 * kPi),
            Acad::eOk);
  expectRelative(volumeOf(ball), 4.0 / 3.0 * kPi * 1000, "revolved half disc");
  expectBox(extentsOf(ball), AcGePoint3d(-10, -10, -10), AcGePoint3d(10, 10, 10));

  // One formula covers the rows: π h / 3 x (R² + R r + r²). The last row has h = 12, R = 6 and r =
  // 3, which gives 4π x 63 = 252π, about 791.68. With equal radii it becomes a cylinder, and with
  // a top of 0 a cone.
  struct Frustum {
    double height, radius, top, volume;
  } frusta[] = {
      {30, 5, 5, kPi * 25 * 30},      // a cylinder
      {30, 5, 0, kPi * 25 * 30 / 3},  // a cone
      {12, 6, 3, kPi * 12 / 3 * (36 + 18 + 9)},
  };
  for (const Frustum& f : frusta) {
    AcDb3dSolid s;
    // The base takes one radius for x and one for y; passing the same value twice makes it
    // circular.
    ASSERT_EQ(s.createFrustum(f.height, f.radius, f.radius, f.top), Acad::eOk);
    expectRelative(volumeOf(s), f.volume, "frustum");
    // The body is centred on the origin, half its height on each side of z = 0. The base radius
    // bounds it sideways because no row has a wider top.
    expectBox(extentsOf(s), AcGePoint3d(-f.radius, -f.radius, -f.height / 2),
              AcGePoint3d(f.radius, f.radius, f.height / 2));
  }

  AcDb3dSolid empty;
  EXPECT_TRUE(empty.isNull());
  EXPECT_EQ(empty.extrude(nullptr, 5), Acad::eInvalidInput);
  EXPECT_EQ(empty.extrude(section.get(), 0.0), Acad::eInvalidInput);
  // A taper angle other than zero has its own answer, apart from that for invalid input.
  EXPECT_EQ(empty.extrude(section.get(), 5.0, 0.1), Acad::eNotImplementedYet);
  EXPECT_EQ(empty.createFrustum(-1, 1, 1, 1), Acad::eInvalidInput);
  // None of the refused calls may leave a partial body behind.
  EXPECT_TRUE(empty.isNull());
}

TEST_F(RegionSolidTest, SliceBooleansAndTransforms) {
  AcDb3dSolid box;
  // The box is centred on the origin and spans -5 to 5. The plane at z = 2 leaves 3 above it and 7
  // below, so the halves measure 300 and 700.
  ASSERT_EQ(box.createBox(10, 10, 10), Acad::eOk);
  AcDb3dSolid* rest = nullptr;
  // The solid itself keeps the side the plane's normal points to. The other half is returned
  // through rest because the flag is true, and the caller owns it.
  ASSERT_EQ(box.getSlice(AcGePlane(AcGePoint3d(0, 0, 2), AcGeVector3d::kZAxis), true, rest),
            Acad::eOk);
  std::unique_ptr<AcDb3dSolid> negative(rest);
  expectRelative(volumeOf(box), 300, "positive half");
  expectBox(extentsOf(box), AcGePoint3d(-5, -5, 2), AcGePoint3d(5, 5, 5));
  ASSERT_NE(negative, nullptr);
  expectRelative(volumeOf(*negative), 700, "negative half");

  // A plane beside the body keeps it whole, or leaves nothing.
  ASSERT_EQ(box.getSlice(AcGePlane(AcGePoint3d(0, 0, -20), AcGeVector3d::kZAxis), false, rest),
            Acad::eOk);
  // The whole body is on the positive side of a plane at z = -20, so nothing is cut away.
  expectRelative(volumeOf(box), 300, "plane below");
  ASSERT_EQ(box.getSlice(AcGePlane(AcGePoint3d(0, 0, 20), AcGeVector3d::kZAxis), false, rest),
            Acad::eOk);
  // At z = 20 nothing is left on the positive side, so the solid ends up empty; the call still
  // succeeds.
  EXPECT_TRUE(box.isNull());

  // A hole drilled with a cylinder, then the union of the drilled block with the other half.
  AcDb3dSolid block, drill;
  ASSERT_EQ(block.createBox(10, 10, 10), Acad::eOk);
  // The drill is 20 high and centred, so it sticks out 5 beyond each face. Only the 10 inside the
  // block is removed: 1000 - 40π, about 874.34.
  ASSERT_EQ(drill.createFrustum(20, 2, 2, 2), Acad::eOk);
  ASSERT_EQ(block.booleanOper(AcDb::kBoolSubtract, &drill), Acad::eOk);
  EXPECT_TRUE(drill.isNull());
  expectRelative(volumeOf(block), 1000 - kPi * 4 * 10, "drilled");
  AcDb3dSolid other;
  ASSERT_EQ(other.createBox(10, 10, 10), Acad::eOk);
  // Moved by -10 the block spans x from -15 to -5 and meets the other box face to face at x = -5.
  // Nothing overlaps, so the volumes simply add up.
  block.transformBy(AcGeMatrix3d::translation(AcGeVector3d(-10, 0, 0)));
  ASSERT_EQ(block.booleanOper(AcDb::kBoolUnite, &other), Acad::eOk);
  expectRelative(volumeOf(block), 2000 - kPi * 4 * 10, "united");
  expectBox(extentsOf(block), AcGePoint3d(-15, -5, -5), AcGePoint3d(5, 5, 5));

  // Scaling by 2 about the origin: eight times the volume; a copy leaves the original.
  AcDbEntity* copy = nullptr;
  // Gives the solid a new body of volume 6, whatever the union above left in it.
  ASSERT_EQ(other.createBox(1, 2, 3), Acad::eOk);
  ASSERT_EQ(other.getTransformedCopy(AcGeMatrix3d::scaling(2.0), copy), Acad::eOk);
  // The transformed copy is a new object that belongs to the caller.
  std::unique_ptr<AcDbEntity> scaled(copy);
  ASSERT_NE(AcDb3dSolid::cast(scaled.get()), nullptr);
  expectRelative(volumeOf(*AcDb3dSolid::cast(scaled.get())), 48, "scaled copy");
  expectRelative(volumeOf(other), 6, "original");

  // A region turned into the XZ plane faces -Y.
  auto face = regionOf({rectangle(0, 0, 3, 4)});
  // A quarter turn about X carries +Z onto -Y. It moves the normal but must leave the area at 12.
  ASSERT_EQ(face->transformBy(
                AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kXAxis, AcGePoint3d::kOrigin)),
            Acad::eOk);
  AcGeVector3d n;
  ASSERT_EQ(face->getNormal(n), Acad::eOk);
  EXPECT_TRUE(n.isEqualTo(AcGeVector3d(0, 0, 1).rotateBy(kPi / 2, AcGeVector3d::kXAxis)));
  EXPECT_NEAR(areaOf(*face), 12.0, 1e-9);
}

TEST_F(RegionSolidTest, FilingKeepsTheBody) {
  auto plate = plateWithHole();
  // Through the copy filer (clone) ...
  std::unique_ptr<AcDb3dSolid> copy(AcDb3dSolid::cast(plate->clone()));
  ASSERT_NE(copy, nullptr);
  // The clone is compared with its source, which still exists at this point.
  expectRelative(volumeOf(*copy), volumeOf(*plate), "clone");

  // ... and the drawing file.
  const AcDbObjectId id = append(plate.release());
  auto region = regionOf({rectangle(0, 0, 200, 100)});
  // release() gives the object up to append() and leaves the unique_ptr null, so the checks after
  // rereading use formulas and not the original objects.
  const AcDbObjectId regionId = append(region.release());
  // The process id in the name keeps test runs at the same time out of each other's files.
  const auto dir =
      std::filesystem::temp_directory_path() / ("kvdb-solid-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::wstring path = (dir / "solids.kvd").wstring();
  ASSERT_EQ(db->saveAs(path.c_str()), Acad::eOk);
  // A separate database, built without the default drawing contents, so that whatever is found in
  // it came from the file.
  AcDbDatabase reread(false, true);
  ASSERT_EQ(reread.readDwgFile(path.c_str()), Acad::eOk) << reread.lastFileError();
  AcDbObjectId readId, readRegionId;
  // Object ids hold only within a session, but handles are saved with the drawing, so the handles
  // are what finds the same objects again.
  ASSERT_EQ(reread.getAcDbObjectId(readId, false, id.handle()), Acad::eOk);
  ASSERT_EQ(reread.getAcDbObjectId(readRegionId, false, regionId.handle()), Acad::eOk);
  AcDb3dSolid* solid = nullptr;
  ASSERT_EQ(acdbOpenObject(solid, readId, AcDb::kForRead), Acad::eOk);
  expectRelative(volumeOf(*solid), 50 * (20000.0 - 100 * kPi), "reread");
  expectBox(extentsOf(*solid), AcGePoint3d(0, 0, -50), AcGePoint3d(200, 100, 0));

  // Its picture: the edges drawn, as the PNG shows them.
  kvgi::Record record;
  {
    // The recorder lives only in this block, so it is finished before the record is counted and
    // turned into a picture.
    kvgi::Recorder recorder(record);
    recorder.drawObject(solid, readId);
  }
  solid->close();
  // The plate's outer edges alone number twelve, so more than that means the hole was drawn as
  // well.
  EXPECT_GT(record.primitives.size(), 12u);
  const std::wstring picture = (dir / "solid.png").wstring();
  EXPECT_EQ(kvgi::writePicture(record, picture, kvgi::PictureFormat::kPng, {}), Acad::eOk);
  EXPECT_GT(std::filesystem::file_size(dir / "solid.png"), 1000u);

  AcDbRegion* r = nullptr;
  ASSERT_EQ(acdbOpenObject(r, readRegionId, AcDb::kForRead), Acad::eOk);
  EXPECT_NEAR(areaOf(*r), 20000.0, 1e-9);
  r->close();
  std::filesystem::remove_all(dir);
}

TEST_F(RegionSolidTest, SnapsAreEdgeEndsAndMiddles) {
  AcDb3dSolid box;
  ASSERT_EQ(box.createBox(2, 2, 2), Acad::eOk);
  AcGePoint3dArray ends, mids;
  AcDbIntArray ids;
  ASSERT_EQ(box.getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(),
                               ends, ids),
            Acad::eOk);
  ASSERT_EQ(box.getOsnapPoints(AcDb::kOsModeMid, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(),
                               mids, ids),
            Acad::eOk);
  // Twelve edges have 24 ends, three at each corner; the count of 8 shows that equal points are
  // given once.
  EXPECT_EQ(ends.length(), 8);
  EXPECT_EQ(mids.length(), 12);
  // Searches the whole list, so the tests do not depend on the order of the snap points.
  auto has = [](const AcGePoint3dArray& points, const AcGePoint3d& p) {
    for (int i = 0; i < points.length(); ++i)
      if (points[i].isEqualTo(p)) return true;
    return false;
  };
  EXPECT_TRUE(has(ends, AcGePoint3d(1, 1, 1)));
  // The middle of the edge from (-1, 1, 1) to (1, 1, 1).
  EXPECT_TRUE(has(mids, AcGePoint3d(0, 1, 1)));
}

TEST_F(RegionSolidTest, ACustomSolidDrawsAndFilesItsBodyThroughTheHost) {
  KvTestBarSolid bar;
  bar.m_length = 40;
  ASSERT_EQ(bar.createFrustum(40, 3, 3, 3), Acad::eOk);
  // createFrustum() centres the cylinder from -20 to 20; the shift puts it from 0 to 40, in line
  // with the axis drawn from 0 to m_length.
  bar.transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 20)));
  AcGeMatrix3d ecs;
  bar.getEcs(ecs);
  EXPECT_TRUE(ecs.isEqualTo(AcGeMatrix3d::translation(AcGeVector3d(0, 0, 40))));

  kvgi::Record record;
  {
    kvgi::Recorder recorder(record);
    recorder.drawObject(&bar);
  }
  ASSERT_GE(record.primitives.size(), 3u) << "two circles, a seam and the axis";
  // The axis is drawn after the body, so it comes last and has just its two end points.
  EXPECT_EQ(record.primitives.back().points.size(), 2u);

  // Exploded as the platform does it: the record read by a plain solid.
  kvdb::MemoryDwgFiler filer(AcDb::kDeepCloneFiler);
  ASSERT_EQ(bar.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  AcDb3dSolid plain;
  // The plain solid takes only the body at the start of the record and leaves the length behind it
  // unread.
  ASSERT_EQ(plain.dwgInFields(&filer), Acad::eOk);
  // Radius 3 and height 40 give 360π, about 1130.97; the box below shows that the shift along Z
  // was filed too.
  expectRelative(volumeOf(plain), kPi * 9 * 40, "plain copy");
  expectBox(extentsOf(plain), AcGePoint3d(-3, -3, 0), AcGePoint3d(3, 3, 40));

  // The custom class reads its own record whole.
  filer.rewind();
  KvTestBarSolid back;
  ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
  // Compared exactly, since a double goes through the memory filer unrounded.
  EXPECT_EQ(back.m_length, 40);
  expectRelative(volumeOf(back), kPi * 9 * 40, "custom copy");
}

// A copy takes the body as a value and files the rest: the entity's own fields, a derived
// class's fields and the body all come over, and the copy moves on its own.
TEST_F(RegionSolidTest, ClonesCarryTheBodyAndTheRestOfTheRecord) {
  auto region = regionOf({rectangle(0, 0, 3, 4)});
  // The colour belongs to the entity and not to its body, so it shows whether the rest of the
  // record comes over as well.
  region->setColorIndex(3);
  std::unique_ptr<AcDbRegion> copy(AcDbRegion::cast(region->clone()));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->colorIndex(), 3);
  EXPECT_NEAR(areaOf(*copy), 12.0, 1e-9);
  ASSERT_EQ(copy->transformBy(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0))), Acad::eOk);
  expectBox(extentsOf(*copy), AcGePoint3d(10, 0, 0), AcGePoint3d(13, 4, 0));
  // The original must stay where it was: if the two shared one body, moving the copy would have
  // moved this too.
  expectBox(extentsOf(*region), AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0));
  // A copy of a copy, and copyFrom over a region that had a body of its own.
  std::unique_ptr<AcDbRegion> again(AcDbRegion::cast(copy->clone()));
  ASSERT_NE(again, nullptr);
  expectBox(extentsOf(*again), AcGePoint3d(10, 0, 0), AcGePoint3d(13, 4, 0));
  // The region already has a body at x = 10 to 13; copyFrom() must replace it and not add to it.
  ASSERT_EQ(again->copyFrom(region.get()), Acad::eOk);
  expectBox(extentsOf(*again), AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0));
  AcDb3dSolid other;
  // A solid is not a region, so copying from one is refused by class.
  EXPECT_EQ(again->copyFrom(&other), Acad::eNotThatKindOfClass);

  KvTestBarSolid bar;
  bar.m_length = 40;
  ASSERT_EQ(bar.createFrustum(40, 3, 3, 3), Acad::eOk);
  std::unique_ptr<KvTestBarSolid> barCopy(KvTestBarSolid::cast(bar.clone()));
  ASSERT_NE(barCopy, nullptr);
  // A new KvTestBarSolid starts with a length of 0, so 40 shows that the derived class's own field
  // was copied along with the body.
  EXPECT_EQ(barCopy->m_length, 40);
  expectRelative(volumeOf(*barCopy), kPi * 9 * 40, "custom clone");
}

TEST_F(RegionSolidTest, EntityListsCarryTheBody) {
  auto* box = new AcDb3dSolid;
  ASSERT_EQ(box->createBox(1, 2, 3), Acad::eOk);
  auto* cone = new AcDb3dSolid;
  ASSERT_EQ(cone->createFrustum(3, 1, 1, 0), Acad::eOk);
  // The database owns both solids from here on, and the test goes on with their ids only.
  const AcDbObjectId boxId = append(box), coneId = append(cone);
  ads_name boxName, coneName;
  ASSERT_EQ(acdbGetAdsName(boxName, boxId), Acad::eOk);
  ASSERT_EQ(acdbGetAdsName(coneName, coneId), Acad::eOk);
  // The list is allocated for the caller, who frees it with acutRelRb() after use.
  resbuf* list = acdbEntGet(boxName);
  ASSERT_NE(list, nullptr);
  // The box's list given to the cone: the cone takes the box's body.
  for (resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == -1) std::copy(coneName, coneName + 2, rb->resval.rlname);
  // acdbEntMod() changes the entity named in the -1 group, which the loop above has switched from
  // the box to the cone.
  EXPECT_EQ(acdbEntMod(list), RTNORM);
  acutRelRb(list);
  AcDb3dSolid* changed = nullptr;
  ASSERT_EQ(acdbOpenObject(changed, coneId, AcDb::kForRead), Acad::eOk);
  // The cone itself measured only π, about 3.14, so 6 can only be the box's 1 x 2 x 3.
  expectRelative(volumeOf(*changed), 6, "body from the list");
  changed->close();
}

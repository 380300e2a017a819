// The bar solid: its body from the profile, offsets and visual limits, rebuilding, filing,
// grips, drawing and exploding.
#include <cmath>
#include <memory>

#include "KvObject3d18/bar/tests/Object3dTestSupport.h"
#include "KvObject3d18/solid/KvObject3dSolid.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/rolled/KvILaminadoUSA.h"
#include "KvObjects18/rolled/KvTubo.h"
#include "db/AcDbRegion.h"

namespace {

class KvBarSolidTest : public Object3dTest {
 protected:
  // Stays at -1 for a null solid, which no expected volume can match.
  static double volumeOf(const AcDb3dSolid* solid, AcDbExtents* box = nullptr) {
    double volume = -1.0, moments[3], products[3], principal[3], radii[3];
    AcGePoint3d centroid;
    AcGeVector3d axes[3];
    AcDbExtents extents;
    if (solid != nullptr)
      solid->getMassProp(volume, centroid, moments, products, principal, axes, radii, extents);
    if (box != nullptr) *box = extents;
    return volume;
  }
  // A missing region gives -1 rather than an area of zero.
  static double areaOf(const AcDbRegion* region) {
    double area = -1.0;
    if (region != nullptr) region->getArea(area);
    return area;
  }
};

// A bar along world Y with a W profile, offsets 100 and 50.
std::unique_ptr<KvObject3dSolid> offsetBar() {
  // The start offset takes 100 off the bar and the end offset adds 50, so the body runs from 100
  // to 1050 along Y and is 950 long.
  auto bar = std::make_unique<KvObject3dSolid>(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1000, 0));
  auto i = iProfile();
  bar->setObjectData(i.get());
  bar->setStartOffset(100);
  bar->setEndOffset(50);
  return bar;
}

}  // namespace

TEST_F(KvBarSolidTest, BodySpansTheOffsetsAndTheVisualPart) {
  auto bar = offsetBar();
  ASSERT_NE(bar->region(), nullptr);
  const double area = areaOf(bar->region());
  // An argument of 0 counts the offsets, 1000 - 100 + 50; with 1 the length is that between the
  // end points.
  EXPECT_DOUBLE_EQ(bar->comprimento(0), 950);
  EXPECT_DOUBLE_EQ(bar->comprimento(1), 1000);
  AcDbExtents box;
  EXPECT_NEAR(volumeOf(bar.get(), &box), area * 950, area * 950 * 1e-6);
  EXPECT_NEAR(box.minPoint().y, 100, 1e-6);
  EXPECT_NEAR(box.maxPoint().y, 1050, 1e-6);

  // The fractions are of the body's 950, counted from its start at 100: 100 + 0.25 x 950 = 337.5
  // and 100 + 0.75 x 950 = 812.5, which leaves 475 to draw.
  bar->setVisualRepStart(0.25);
  bar->setVisualRepEnd(0.75);
  EXPECT_NEAR(volumeOf(bar.get(), &box), area * 475, area * 475 * 1e-6);
  EXPECT_NEAR(box.minPoint().y, 337.5, 1e-6);
  EXPECT_NEAR(box.maxPoint().y, 812.5, 1e-6);

  // Fractions from points: past the end is 1, before the start a negative fraction.
  bar->setVisualRepEnd(AcGePoint3d(0, 5000, 0));
  EXPECT_DOUBLE_EQ(bar->visualRepEnd(), 1.0);
  bar->setVisualRepEnd(AcGePoint3d(0, 5, 0));
  // The point at 5 lies 95 before the body's start at 100. The end fraction is not held at zero,
  // whereas the start fraction below is.
  EXPECT_DOUBLE_EQ(bar->visualRepEnd(), -95.0 / 950);
  bar->setVisualRepStart(AcGePoint3d(0, 5, 0));
  EXPECT_DOUBLE_EQ(bar->visualRepStart(), 0.0);
  bar->setVisualRepStart(AcGePoint3d(0, 575, 0));
  // (575 - 100) / 950 is one half.
  EXPECT_DOUBLE_EQ(bar->visualRepStart(), 0.5);
}

// The ring's area is about 2827.4. If the inner circle were lost, the region would have the full
// 7854 of the outer one.
TEST_F(KvBarSolidTest, TubeSectionKeepsItsHole) {
  AcGePoint3d o(0, 0, 0);
  KvTubo tube(o, KvObject::Secao, 100.0, 80.0, 0.0, 1000.0);
  KvObject3dSolid bar(AcGePoint3d(0, 0, 0), AcGePoint3d(2000, 0, 0));
  bar.setObjectData(&tube);
  const double ring = kPi * (50 * 50 - 40 * 40);
  EXPECT_NEAR(areaOf(bar.region()), ring, ring * 1e-6);
  EXPECT_NEAR(volumeOf(&bar), ring * 2000, ring * 2000 * 1e-6);
}

// A bar that has not been given a profile has no body, and both rebuilds say so with the same
// status.
TEST_F(KvBarSolidTest, WithoutProfileOrRegionNothingIsBuilt) {
  KvObject3dSolid bar(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 100));
  EXPECT_EQ(bar.rebuildRegion(), KvObject3dSolid::eNoProfile);
  EXPECT_EQ(bar.rebuildSolid(), KvObject3dSolid::eNoProfile);
  EXPECT_TRUE(bar.isNull());
  // Detaching the profile leaves the body as it was and rebuilds nothing more.
  auto i = iProfile();
  bar.setObjectData(i.get());
  const double volume = volumeOf(&bar);
  EXPECT_GT(volume, 0);
  EXPECT_EQ(bar.setObjectData(nullptr), nullptr);
  EXPECT_EQ(bar.rebuildSolid(), KvObject3dSolid::eNoProfile);
  // The failed rebuild must not have cleared the body built from the earlier profile.
  EXPECT_NEAR(volumeOf(&bar), volume, 1e-6);
}

TEST_F(KvBarSolidTest, RealTimeRebuildOffDefersToOneRebuild) {
  auto bar = offsetBar();
  const double area = areaOf(bar->region());
  bar->enableRealTimeRebuild(0);
  // Switching real time off leaves nothing pending by itself; only a later change does.
  EXPECT_FALSE(bar->rebuildPending());
  bar->setStartOffset(0);
  bar->setEndOffset(0);
  bar->setEndPoint(AcGePoint3d(0, 2000, 0));
  EXPECT_TRUE(bar->rebuildPending());
  // Three changes are waiting, yet the body is still the one of 950.
  EXPECT_NEAR(volumeOf(bar.get()), area * 950, area * 1e-3);  // the old body still
  bar->enableRealTimeRebuild(1);
  EXPECT_FALSE(bar->rebuildPending());
  EXPECT_EQ(bar->realTimeRebuild(), 1);
  // One rebuild takes in all three: no offsets and an end point at 2000.
  EXPECT_NEAR(volumeOf(bar.get()), area * 2000, area * 2e-3);
}

// The bar runs along Y, so a quarter turn swaps the extents of its section in X and Z.
TEST_F(KvBarSolidTest, BetaTurnsTheSectionAboutTheBar) {
  auto bar = offsetBar();
  AcDbExtents box;
  volumeOf(bar.get(), &box);
  const double wide = box.maxPoint().x - box.minPoint().x;
  const double deep = box.maxPoint().z - box.minPoint().z;
  bar->setBetaAngle(kPi / 2);
  volumeOf(bar.get(), &box);
  EXPECT_NEAR(box.maxPoint().x - box.minPoint().x, deep, 1e-6);
  EXPECT_NEAR(box.maxPoint().z - box.minPoint().z, wide, 1e-6);
  // A reference vector along the bar cannot fix a turn about it, and a zero vector has no
  // direction; both are refused.
  EXPECT_EQ(bar->setRefVector(AcGeVector3d(0, 3, 0)), Acad::eNotApplicable);
  EXPECT_EQ(bar->setRefVector(AcGeVector3d::kIdentity), Acad::eNotApplicable);
}

TEST_F(KvBarSolidTest, GripsMoveOneEndOrTheWholeSolid) {
  auto bar = offsetBar();
  const double area = areaOf(bar->region());
  // Index 0 is the grip at the start point and 1 the one at the end point.
  AcDbIntArray both;
  both.append(0);
  both.append(1);
  ASSERT_EQ(bar->moveGripPointsAt(both, AcGeVector3d(10, 0, 0)), Acad::eOk);
  EXPECT_TRUE(bar->startPoint().isEqualTo(AcGePoint3d(10, 0, 0)));
  EXPECT_TRUE(bar->endPoint().isEqualTo(AcGePoint3d(10, 1000, 0)));
  AcDbExtents box;
  EXPECT_NEAR(volumeOf(bar.get(), &box), area * 950, area * 1e-3);
  EXPECT_NEAR(box.minPoint().y, 100, 1e-6);

  AcDbIntArray end;
  end.append(1);
  ASSERT_EQ(bar->moveGripPointsAt(end, AcGeVector3d(0, 500, 0)), Acad::eOk);
  EXPECT_TRUE(bar->startPoint().isEqualTo(AcGePoint3d(10, 0, 0)));
  // The end point is now at 1500, so the body is 1500 - 100 + 50 = 1450 long and ends at 1550.
  EXPECT_NEAR(volumeOf(bar.get(), &box), area * 1450, area * 1e-3);
  EXPECT_NEAR(box.maxPoint().y, 1550, 1e-6);
}

TEST_F(KvBarSolidTest, RecordRoundTripKeepsTheBodyAndRebuildsAfterwards) {
  // Released because the database takes the solid over when it is appended.
  auto* bar = offsetBar().release();
  // Half of the 950 is drawn, so the body filed is 475 long.
  bar->setVisualRepEnd(0.5);
  const double area = areaOf(bar->region());
  const std::wstring file = stateFile(L"barsolid.dwg");
  AcDbObjectId id;
  ASSERT_NE(::append(bar, id), 0);
  bar->close();
  ASSERT_EQ(db->saveAs(file.c_str()), Acad::eOk);

  auto reopened = std::make_unique<AcDbDatabase>(false, true);
  ASSERT_EQ(reopened->readDwgFile(file.c_str()), Acad::eOk);
  AcDbObjectId copyId;
  ASSERT_EQ(reopened->getAcDbObjectId(copyId, false, id.handle()), Acad::eOk);
  KvObject3dSolid* copy = nullptr;
  ASSERT_EQ(acdbOpenObject(copy, copyId, AcDb::kForWrite), Acad::eOk);
  AcDbExtents box;
  EXPECT_NEAR(volumeOf(copy, &box), area * 475, area * 1e-3);
  EXPECT_NEAR(box.minPoint().y, 100, 1e-6);
  // A tolerance of zero asks for the very same number back from the file.
  EXPECT_NEAR(copy->startOffset(), 100, 0);
  EXPECT_NEAR(copy->visualRepEnd(), 0.5, 0);
  ASSERT_NE(copy->objectData(), nullptr);
  // The profile and the region must come back along with the body, since the rebuild below depends
  // on the profile.
  ASSERT_NE(copy->region(), nullptr);
  EXPECT_NEAR(areaOf(copy->region()), area, area * 1e-9);

  // A grip on the reopened solid rebuilds its body.
  AcDbIntArray end;
  end.append(1);
  copy->moveGripPointsAt(end, AcGeVector3d(0, 1000, 0));
  // With the end point at 2000 the full body is 1950, and the filed end fraction of 0.5 still
  // applies, giving 975.
  EXPECT_NEAR(volumeOf(copy, &box), area * 975, area * 1e-3);
  copy->close();
}

TEST_F(KvBarSolidTest, DrawsItsAxisAndExplodesIntoAPlainSolid) {
  auto bar = offsetBar();
  const size_t withAxis = drawn(*bar).primitives.size();
  bar->setShowAxis(0);
  // Hiding the axis must take away exactly one primitive and leave the rest of the drawing.
  EXPECT_EQ(drawn(*bar).primitives.size() + 1, withAxis);
  EXPECT_EQ(bar->showAxis(), 0);

  AcDbVoidPtrArray parts;
  ASSERT_EQ(bar->explode(parts), Acad::eOk);
  ASSERT_EQ(parts.length(), 1);
  std::unique_ptr<AcDbEntity> part(static_cast<AcDbEntity*>(parts[0]));
  // The exact class is compared, so a part that was still a bar solid would not pass.
  EXPECT_EQ(part->isA(), AcDb3dSolid::desc());
  EXPECT_NEAR(volumeOf(AcDb3dSolid::cast(part.get())), volumeOf(bar.get()), 1e-6);

  AcGeMatrix3d ecs;
  bar->getEcs(ecs);
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  ecs.getCoordSystem(origin, x, y, z);
  // The frame's Z runs from the end towards the start, which is why distances along the bar are
  // negated local z values in the machining code.
  EXPECT_TRUE(z.isEqualTo(-AcGeVector3d::kYAxis));
}

TEST_F(KvBarSolidTest, AFailedRebuildKeepsThePreviousBody) {
  auto bar = offsetBar();
  AcDbExtents before;
  const double volume = volumeOf(bar.get(), &before);
  // Nothing left to draw: the host cannot extrude by zero.
  bar->enableRealTimeRebuild(0);
  // Start and end fractions are now both 0, so the part to draw has no length. Real time is off,
  // which leaves the attempt to the explicit call, where its status can be checked.
  bar->setVisualRepEnd(0.0);
  EXPECT_NE(bar->rebuildSolid(), Acad::eOk);
  AcDbExtents after;
  // The same volume and the same far corner show that the old body is still in place after the
  // failure.
  EXPECT_NEAR(volumeOf(bar.get(), &after), volume, 1e-6);
  EXPECT_TRUE(after.maxPoint().isEqualTo(before.maxPoint()));
}

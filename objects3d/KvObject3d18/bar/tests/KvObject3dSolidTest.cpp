// The bar's section region and solid from its attached profile, drawn and exploded.
#include <cmath>
#include <memory>

#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/rolled/KvILaminadoUSA.h"
#include "KvObjects18/rolled/KvTubo.h"
#include "Object3dTestSupport.h"
#include "db/AcDb3dSolid.h"
#include "db/AcDbRegion.h"

namespace {

// Judges cached solids by their mass properties: volume must equal section area times bar length,
// and the extents must sit on the bar's ends. A test attaches a profile, turns solidDraw on, then
// rebuilds directly or lets closing the bar do it. The helpers start at -1, so a missing region or
// solid fails the comparison instead of passing as zero.
class KvObject3dSolidTest : public Object3dTest {
 protected:
  static double areaOf(const AcDbRegion* region) {
    double area = -1.0;
    if (region != nullptr) region->getArea(area);
    return area;
  }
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
};

}  // namespace

TEST_F(KvObject3dSolidTest, IBarIsItsSectionExtrudedAlongTheBar) {
  auto i = iProfile();
  KvObject3d bar(AcGePoint3d(100, 200, 300), AcGePoint3d(100, 200, 3300));
  bar.setObjectData(i.get());
  ASSERT_NE(bar.region(), nullptr);
  const double area = areaOf(bar.region());
  // The section of the I: between its bounding box and a tenth of it.
  EXPECT_GT(area, 200 * 100 * 0.1);
  EXPECT_LT(area, 200 * 100);
  EXPECT_EQ(bar.rebuildSolid(), Acad::eNotApplicable);  // solidDraw is off

  bar.setSolidDraw(1);
  ASSERT_EQ(bar.rebuildSolid(), Acad::eOk);
  AcDbExtents box;
  // The bar runs from z = 300 to z = 3300, hence 3000; the tolerance is one millionth of the
  // volume.
  EXPECT_NEAR(volumeOf(bar.solid(), &box), area * 3000, area * 3000 * 1e-6);
  EXPECT_NEAR(box.minPoint().z, 300, 1e-6);
  EXPECT_NEAR(box.maxPoint().z, 3300, 1e-6);

  // Drawn as the solid's edges and the bar's line; exploded into a copy of the solid.
  const kvgi::Record r = drawn(bar);
  // The bar's line alone would be one primitive, so more than ten shows that the edges were drawn
  // too.
  EXPECT_GT(r.primitives.size(), 10u);
  AcDbVoidPtrArray parts;
  ASSERT_EQ(bar.explode(parts), Acad::eOk);
  ASSERT_EQ(parts.length(), 1);
  // The exploded part belongs to the caller; the unique_ptr frees it even when a later assertion
  // leaves the test.
  std::unique_ptr<AcDbEntity> part(static_cast<AcDbEntity*>(parts[0]));
  const auto* copy = AcDb3dSolid::cast(part.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, bar.solid());
  EXPECT_NEAR(volumeOf(copy), area * 3000, area * 3000 * 1e-6);
}

TEST_F(KvObject3dSolidTest, TubeGivesAFilledRoundSolid) {
  AcGePoint3d o(0, 0, 0);
  KvTubo tube(o, KvObject::Secao, 100.0, 80.0, 0.0, 1000.0);
  KvObject3d bar(AcGePoint3d(0, 0, 0), AcGePoint3d(2000, 0, 0));
  bar.setObjectData(&tube);
  bar.setSolidDraw(1);
  ASSERT_EQ(bar.rebuildSolid(), Acad::eOk);
  // The disc of the outer diameter 100, about 7854; the inner 80 is not subtracted.
  const double full = kPi * 50 * 50;
  EXPECT_NEAR(areaOf(bar.region()), full, full * 1e-6);
  AcDbExtents box;
  EXPECT_NEAR(volumeOf(bar.solid(), &box), full * 2000, full * 2000 * 1e-6);
  EXPECT_NEAR(box.minPoint().x, 0, 1e-6);
  EXPECT_NEAR(box.maxPoint().x, 2000, 1e-6);
  // The bar lies along X, so its Y extent is the section's diameter.
  EXPECT_NEAR(box.maxPoint().y - box.minPoint().y, 100, 1e-6);
}

TEST_F(KvObject3dSolidTest, ClosingAChangedBarRebuildsItsSolid) {
  auto i = iProfile();
  auto* bar = new KvObject3d(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0));
  bar->setObjectData(i.get());
  bar->setSolidDraw(1);
  AcDbObjectId id;
  ASSERT_NE(::append(bar, id), 0);
  const double area = areaOf(bar->region());
  bar->close();

  ASSERT_EQ(acdbOpenObject(bar, id, AcDb::kForWrite), Acad::eOk);
  EXPECT_NEAR(volumeOf(bar->solid()), area * 1000, area * 1e-3);
  // Both length and direction change, with no explicit rebuild: a stale solid would fail on the
  // volume and on the Z extent.
  bar->setEndPoint(AcGePoint3d(0, 0, 2500));
  bar->close();
  ASSERT_EQ(acdbOpenObject(bar, id, AcDb::kForRead), Acad::eOk);
  AcDbExtents box;
  EXPECT_NEAR(volumeOf(bar->solid(), &box), area * 2500, area * 2.5e-3);
  EXPECT_NEAR(box.maxPoint().z, 2500, 1e-6);
  bar->close();
}

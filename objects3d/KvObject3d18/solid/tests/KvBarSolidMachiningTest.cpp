// Holes, cuts and copes carved out of the bar solid, kept through filing and rebuilds.
#include <cmath>
#include <memory>

#include "KvObject3d18/bar/tests/Object3dTestSupport.h"
#include "KvObject3d18/solid/KvObject3dSolid.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/members/KvChapa.h"
#include "db/AcDb3dSolid.h"
#include "dxf/DxfExchange.h"
#include "ge/AcGePlane.h"
#include "ge/AcGeVector2d.h"

namespace {

class KvBarSolidMachiningTest : public Object3dTest {
 protected:
  // The volume starts at -1, so a null solid cannot match an expected volume. The box is filled
  // only when asked for.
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

// A flat bar 100 x 10 along world Y, 1000 long.
std::unique_ptr<KvObject3dSolid> flatBar() {
  auto bar = std::make_unique<KvObject3dSolid>(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1000, 0));
  AcGePoint3d o(0, 0, 0);
  KvChapa plate(o, KvObject::Secao, 100, 10, 1000, 0, 0);
  bar->setObjectData(&plate);
  return bar;
}

}  // namespace

constexpr double kFull = 100.0 * 10 * 1000;  // the flat bar's volume

// Each tool removes its section times the 10 of thickness: about 2544.7 for the round hole of 18.
// The slot of 30 is a 12 x 18 rectangle plus two half circles, about 4704.7.
TEST_F(KvBarSolidMachiningTest, RoundHolesAndSlotsRemoveTheirTools) {
  const double round = kPi * 9 * 9 * 10;
  const double oblong = ((30 - 18) * 18 + kPi * 9 * 9) * 10;
  const struct {
    double stretch;
    // A stretch equal to the diameter must still give a round hole, as only a longer one makes a
    // slot.
    double removed;
  } cases[] = {{0, round}, {18, round}, {30, oblong}};
  for (const auto& c : cases) {
    auto bar = flatBar();
    ASSERT_EQ(
        bar->FurarSecao(AcGePoint3d(20, 50, 500), AcGeVector2d(-1, 0), 18, c.stretch, 0, -1, 0, 0),
        Acad::eOk);
    ASSERT_EQ(bar->furos().Qtd(), 1);
    AcDbExtents box;
    EXPECT_NEAR(volumeOf(bar.get(), &box), kFull - c.removed, 1e-3) << c.stretch;
    // The hole lies inside the bar, so the far end must not move.
    EXPECT_NEAR(box.maxPoint().y, 1000, 1e-6);
    // A rebuild carves the same hole again.
    bar->setBetaAngle(0);
    // Were the hole only in the body and not in the list, the rebuilt volume would be back at the
    // full 1000000.
    EXPECT_NEAR(volumeOf(bar.get()), kFull - c.removed, 1e-3) << c.stretch;
  }

  // The start offset shifts the body, and the hole stays where it was drilled along the bar.
  auto shifted = flatBar();
  // The body now begins at 100 and is 900 long, which is the factor 0.9 below.
  shifted->setStartOffset(100);
  shifted->FurarSecao(AcGePoint3d(20, 50, 500), AcGeVector2d(-1, 0), 18, 0, 0, -1, 0, 0);
  // The drilling works at 400 from the start of the body, and the offset added back gives 500 from
  // the bar's start point.
  EXPECT_NEAR(shifted->furos().getIni(0).z, 500, 1e-9);
  EXPECT_NEAR(volumeOf(shifted.get()), kFull * 0.9 - round, 1e-3);

  // The material comes back only through a rebuild from the emptied list.
  shifted->removeFuros();
  EXPECT_NEAR(volumeOf(shifted.get()), kFull * 0.9, 1e-3);
}

// With real time off, the hole goes into the list while the body keeps its full volume. Switching
// it on again brings the body up to date, with about 2544.7 removed.
TEST_F(KvBarSolidMachiningTest, DrillingWaitsForRealTimeRebuild) {
  auto bar = flatBar();
  bar->enableRealTimeRebuild(0);
  bar->FurarSecao(AcGePoint3d(20, 50, 500), AcGeVector2d(-1, 0), 18, 0, 0, -1, 0, 0);
  EXPECT_NEAR(volumeOf(bar.get()), kFull, 1e-3);
  bar->enableRealTimeRebuild(1);
  EXPECT_NEAR(volumeOf(bar.get()), kFull - kPi * 81 * 10, 1e-3);
}

// Each operation must refuse before it touches a list or an offset.
TEST_F(KvBarSolidMachiningTest, WithoutProfileNothingIsMachined) {
  KvObject3dSolid bar(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1000, 0));
  // Two points are needed here: with fewer, AddRecorte would return eInvalidIndex before it looked
  // for a profile.
  AcGePoint2dArray points;
  points.append(AcGePoint2d(0, 20));
  points.append(AcGePoint2d(100, 20));
  EXPECT_EQ(bar.FurarSecao(AcGePoint3d(20, 50, 500), AcGeVector2d(-1, 0), 18, 0, 0, -1, 0, 0),
            KvObject3dSolid::eNoProfile);
  EXPECT_EQ(bar.AddCorte(AcGePlane(AcGePoint3d(0, 500, 0), AcGeVector3d(0, -1, 0)), 1, 0),
            KvObject3dSolid::eNoProfile);
  EXPECT_EQ(bar.AddRecorte(0.0, points, AcGePoint2d(0, 0)), KvObject3dSolid::eNoProfile);
  EXPECT_EQ(bar.furos().Qtd(), 0);
  EXPECT_EQ(bar.cortes().Qtd(), 0);
  EXPECT_EQ(bar.recorteLenght(), 0);
  // The cut was asked to extend the bar, so this shows that the offset was not changed before the
  // refusal.
  EXPECT_DOUBLE_EQ(bar.endOffset(), 0);
}

TEST_F(KvBarSolidMachiningTest, CutsKeepThePositiveSideAndExtendTheBar) {
  // Both components equal to the root of 0.5 make a unit normal at 45 degrees.
  const double s = std::sqrt(0.5);
  // Through the end at 45 degrees, leaning back: the bar ends short at the top.
  auto bar = flatBar();
  // The plane is y = 1000 - z and its normal points back at the bar. The bottom edge still ends at
  // 1000 and the top at 900, so no extension is needed and a wedge of 50000 goes.
  ASSERT_EQ(bar->AddCorte(AcGePlane(AcGePoint3d(0, 1000, 0), AcGeVector3d(0, -s, -s)), 1, 0),
            Acad::eOk);
  AcDbExtents box;
  EXPECT_DOUBLE_EQ(bar->endOffset(), 0);
  EXPECT_NEAR(volumeOf(bar.get(), &box), kFull - 10 * 100 * 100 / 2.0, 1e-3);
  EXPECT_NEAR(box.maxPoint().y, 1000, 1e-6);

  // Leaning forward: extend makes the top edge reach the plane 100 past the end.
  auto longer = flatBar();
  // The plane is now y = 1000 + z. The bar grows to 1100, a volume of 1100000, and the cut takes
  // the wedge of 50000 under the slope, leaving 1050000.
  longer->AddCorte(AcGePlane(AcGePoint3d(0, 1000, 0), AcGeVector3d(0, -s, s)), 1, 0);
  EXPECT_NEAR(longer->endOffset(), 100, 1e-9);
  EXPECT_NEAR(volumeOf(longer.get(), &box), kFull + 10 * 100 * 100 / 2.0, 1e-3);
  EXPECT_NEAR(box.maxPoint().y, 1100, 1e-6);

  // The same plane without extend cuts nothing off a bar that does not reach it.
  auto plain = flatBar();
  // The body ends at 1000 and lies wholly on the positive side, meeting the plane only along its
  // bottom edge.
  plain->AddCorte(AcGePlane(AcGePoint3d(0, 1000, 0), AcGeVector3d(0, -s, s)), 0, 0);
  EXPECT_NEAR(volumeOf(plain.get()), kFull, 1e-3);
  plain->removeCortes();
  EXPECT_EQ(plain->cortes().Qtd(), 0);
}

TEST_F(KvBarSolidMachiningTest, CopesAreOrderedBySideAndNotchTheBar) {
  AcGePoint2dArray points;
  points.append(AcGePoint2d(0, 20));
  points.append(AcGePoint2d(100, 20));
  points.append(AcGePoint2d(100, 30));
  auto bar = flatBar();
  AcGePoint2dArray one;
  one.append(AcGePoint2d(0, 0));
  EXPECT_EQ(bar->AddRecorte(0.0, one, AcGePoint2d(0, 0)), Acad::eInvalidIndex);
  EXPECT_EQ(bar->recorteLenght(), 0);

  // The side (0, 0) lies to the right of the first segment, so the points are reversed and the
  // path starts downwards from (100, 30), with (101, 30) on its left. The side (0, 40) is already
  // on the left, so the order stays and the side comes back as (0, 21).
  const struct {
    AcGePoint2d side;
    AcGePoint2d first;
    AcGePoint2d leftOfFirst;
  } cases[] = {{AcGePoint2d(0, 0), AcGePoint2d(100, 30), AcGePoint2d(101, 30)},
               {AcGePoint2d(0, 40), AcGePoint2d(0, 20), AcGePoint2d(0, 21)}};
  for (const auto& c : cases) {
    // The bar is shared by the cases, and index 0 must be the cope just added.
    bar->removeRecortes();
    ASSERT_EQ(bar->AddRecorte(0.25, points, c.side), Acad::eOk);
    ASSERT_EQ(bar->recorteLenght(), 1);
    double angle = 0;
    AcGePoint2dArray stored;
    AcGePoint2d side;
    ASSERT_EQ(bar->getDadosRecorte(angle, stored, side, 0), Acad::eOk);
    EXPECT_DOUBLE_EQ(angle, 0.25);
    ASSERT_EQ(stored.length(), 3);
    EXPECT_TRUE(stored[0].isEqualTo(c.first));
    EXPECT_TRUE(side.isEqualTo(c.leftOfFirst));
  }
  double angle = 0;
  AcGePoint2dArray stored;
  AcGePoint2d side;
  // One cope is left from the loop, so index 1 is the first one past the end.
  EXPECT_EQ(bar->getDadosRecorte(angle, stored, side, 1), Acad::eInvalidIndex);

  // Unturned, the notch takes the part above 20 over the first 100 of the bar.
  bar->removeRecortes();
  // The reversed points give an outline through (100, 1030), (100, 20) and (-1000, 20), whose
  // slanted closing line passes well above the bar. What it takes from the bar is 100 x 80 x 10.
  bar->AddRecorte(0.0, points, AcGePoint2d(0, 0));
  AcDbExtents box;
  EXPECT_NEAR(volumeOf(bar.get(), &box), kFull - 100 * 80 * 10, 1e-3);
  // Past the notch the section keeps its full height.
  EXPECT_NEAR(box.maxPoint().z, 100, 1e-6);

  // Ends that leave on opposite sides of the axis close round the far side: the whole
  // section goes over the first 50.
  auto cut = flatBar();
  // The ends reach far below and above the section, so the path crosses it completely. The side
  // (0, 0) is on its left, and the outline is closed towards the start of the bar.
  AcGePoint2dArray across;
  across.append(AcGePoint2d(50, -200));
  across.append(AcGePoint2d(50, 200));
  cut->AddRecorte(0.0, across, AcGePoint2d(0, 0));
  EXPECT_NEAR(volumeOf(cut.get(), &box), kFull - 50 * 100 * 10, 1e-3);
  EXPECT_NEAR(box.minPoint().y, 50, 1e-6);
}

TEST_F(KvBarSolidMachiningTest, DrawingRoundTripKeepsTheMachinedBody) {
  const double s = std::sqrt(0.5);
  // The pointer is released because the database owns the solid once it is appended; from then on
  // it is closed, not deleted.
  auto* bar = flatBar().release();
  bar->FurarSecao(AcGePoint3d(20, 50, 500), AcGeVector2d(-1, 0), 18, 30, 0, -1, 0, 0);
  bar->AddCorte(AcGePlane(AcGePoint3d(0, 1000, 0), AcGeVector3d(0, -s, s)), 1, 0);
  AcGePoint2dArray points;
  points.append(AcGePoint2d(0, 20));
  points.append(AcGePoint2d(100, 20));
  points.append(AcGePoint2d(100, 30));
  bar->AddRecorte(0.0, points, AcGePoint2d(0, 0));
  AcDbExtents before;
  const double volume = volumeOf(bar, &before);
  AcDbObjectId id;
  ASSERT_NE(::append(bar, id), 0);
  bar->close();
  const std::wstring file = stateFile(L"machined.dwg");
  ASSERT_EQ(db->saveAs(file.c_str()), Acad::eOk);

  auto reopened = std::make_unique<AcDbDatabase>(false, true);
  ASSERT_EQ(reopened->readDwgFile(file.c_str()), Acad::eOk);
  AcDbObjectId copyId;
  // Object ids belong to one database, while the handle is saved with the drawing, so the copy is
  // found by handle.
  ASSERT_EQ(reopened->getAcDbObjectId(copyId, false, id.handle()), Acad::eOk);
  KvObject3dSolid* copy = nullptr;
  ASSERT_EQ(acdbOpenObject(copy, copyId, AcDb::kForWrite), Acad::eOk);
  AcDbExtents after;
  EXPECT_NEAR(volumeOf(copy, &after), volume, 1e-3);
  EXPECT_TRUE(after.maxPoint().isEqualTo(before.maxPoint()));
  EXPECT_TRUE(after.minPoint().isEqualTo(before.minPoint()));
  EXPECT_EQ(copy->furos().Qtd(), 1);
  EXPECT_EQ(copy->cortes().Qtd(), 1);
  EXPECT_EQ(copy->recorteLenght(), 1);

  // Moving both grips rebuilds the same machined body further on.
  AcDbIntArray both;
  // Indexes 0 and 1 are the start and end grips; moved together they shift the bar without
  // changing its length.
  both.append(0);
  both.append(1);
  copy->moveGripPointsAt(both, AcGeVector3d(0, 0, 500));
  EXPECT_NEAR(volumeOf(copy, &after), volume, 1e-3);
  EXPECT_NEAR(after.minPoint().z, before.minPoint().z + 500, 1e-6);

  // Explode gives a plain solid of the same volume.
  AcDbVoidPtrArray parts;
  ASSERT_EQ(copy->explode(parts), Acad::eOk);
  ASSERT_EQ(parts.length(), 1);
  // The exploded parts belong to the caller.
  std::unique_ptr<AcDbEntity> part(static_cast<AcDbEntity*>(parts[0]));
  // isA gives the exact class, so a part that was still a bar solid would fail here.
  EXPECT_EQ(part->isA(), AcDb3dSolid::desc());
  EXPECT_NEAR(volumeOf(AcDb3dSolid::cast(part.get())), volume, 1e-3);
  copy->close();
}

// The holes and copes of a rebuild go into the body in one step when it is first read: the
// drawing file and DXF hold the machined body whether it was read before or not.
TEST_F(KvBarSolidMachiningTest, ABatchedBodyFilesTheSameBeforeAndAfterItIsRead) {
  // The holes run from 120 to 880 with radius 9, clear of the notches over the first and last 100,
  // so the removed volumes simply add up. About 789106.2 remains.
  const double machined = kFull - 20 * kPi * 81 * 10 - 2 * 100 * 80 * 10;
  for (const bool readFirst : {false, true}) {
    auto* bar = flatBar().release();
    // With real time off, the holes and copes only gather in their lists until the rebuildSolid
    // call below.
    bar->enableRealTimeRebuild(0);
    for (int h = 0; h < 20; ++h)
      bar->FurarSecao(AcGePoint3d(20, 50, 120 + 40.0 * h), AcGeVector2d(-1, 0), 18, 0, 0, -1, 0, 0);
    AcGePoint2dArray start, end;
    for (const AcGePoint2d& p : {AcGePoint2d(0, 20), AcGePoint2d(100, 20), AcGePoint2d(100, 30)})
      start.append(p);
    // Mirrors the first notch at the far end. Here the side point is already on the left of the
    // path, so these points keep their order while those of the start are reversed.
    for (const AcGePoint2d& p : {AcGePoint2d(1000, 20), AcGePoint2d(900, 20), AcGePoint2d(900, 30)})
      end.append(p);
    bar->AddRecorte(0.0, start, AcGePoint2d(0, 0));
    bar->AddRecorte(0.0, end, AcGePoint2d(1000, 0));
    ASSERT_EQ(bar->rebuildSolid(), Acad::eOk);
    // Measuring is the read that differs between the two passes; the second pass does it before
    // filing, the first goes straight to the file.
    if (readFirst) {
      EXPECT_NEAR(volumeOf(bar), machined, 1e-3);
    }
    AcDbObjectId id;
    ASSERT_NE(::append(bar, id), 0);
    bar->close();
    // A plain solid drilled the same way, for the DXF (which keeps the bar solid as a proxy).
    auto* plain = new AcDb3dSolid;
    // The box is centred on the origin, so its hole centres run from -380 to 380, which are the
    // bar's 120 to 880 less 500.
    ASSERT_EQ(plain->createBox(10, 100, 1000), Acad::eOk);
    for (int h = 0; h < 20; ++h) {
      AcDb3dSolid drill;
      ASSERT_EQ(drill.createFrustum(20, 9, 9, 9), Acad::eOk);
      // The rotation is applied first and lays the drill along X, through the thickness of 10; the
      // drill is 20 long and sticks out on both sides.
      drill.transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 0, -380 + 40.0 * h)) *
                        AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kYAxis));
      ASSERT_EQ(plain->booleanOper(AcDb::kBoolSubtract, &drill), Acad::eOk);
    }
    if (readFirst) {
      EXPECT_NEAR(volumeOf(plain), kFull - 20 * kPi * 81 * 10, 1e-3);
    }
    AcDbObjectId plainId;
    ASSERT_NE(::append(plain, plainId), 0);
    plain->close();

    const std::wstring file = stateFile(readFirst ? L"read.dwg" : L"batched.dwg");
    ASSERT_EQ(db->saveAs(file.c_str()), Acad::eOk);
    std::string dxf;
    ASSERT_EQ(kvdxf::writeDxf(db, dxf), Acad::eOk);
    auto reopened = std::make_unique<AcDbDatabase>(false, true);
    ASSERT_EQ(reopened->readDwgFile(file.c_str()), Acad::eOk);
    auto exchanged = std::make_unique<AcDbDatabase>(false, true);
    kvdxf::DxfReadReport report;
    ASSERT_EQ(kvdxf::readDxf(exchanged.get(), dxf, &report), Acad::eOk) << report.error;
    // The same handles are looked up in both databases. The bar solid is checked only in the
    // drawing, as the DXF does not bring it back as a solid.
    const struct {
      const char* what;
      AcDbDatabase* back;
      AcDbObjectId id;
      double volume;
    } reads[] = {{"bar solid, drawing", reopened.get(), id, machined},
                 {"plain solid, drawing", reopened.get(), plainId, kFull - 20 * kPi * 81 * 10},
                 {"plain solid, DXF", exchanged.get(), plainId, kFull - 20 * kPi * 81 * 10}};
    for (const auto& r : reads) {
      AcDbObjectId backId;
      ASSERT_EQ(r.back->getAcDbObjectId(backId, false, r.id.handle()), Acad::eOk) << r.what;
      AcDb3dSolid* read = nullptr;
      ASSERT_EQ(acdbOpenObject(read, backId, AcDb::kForRead), Acad::eOk) << r.what;
      EXPECT_NEAR(volumeOf(read), r.volume, 1e-3) << r.what << (readFirst ? ", read first" : "");
      read->close();
    }
    // Both passes use the same database, so these solids would otherwise be saved again with the
    // second one.
    for (const AcDbObjectId& own : {id, plainId}) {
      AcDbEntity* e = nullptr;
      ASSERT_EQ(acdbOpenObject(e, own, AcDb::kForWrite), Acad::eOk);
      e->erase();
      e->close();
    }
  }
}

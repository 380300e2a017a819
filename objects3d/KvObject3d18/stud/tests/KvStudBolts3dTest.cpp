// The stud-bolt solid: its body from the foot point and four dimensions, rebuilt at close,
// moved by its grip and filed.
#include <filesystem>
#include <memory>

#include "KvObject3d18/bar/tests/Object3dTestSupport.h"
#include "KvObject3d18/stud/KvStudBolts3d.h"
#include "KvObject3d18/solid/KvObject3dSolid.h"
#include "KvObjects18/drawing/KvAppend.h"
#include "KvObjects18/members/KvChapa.h"
#include "giscene/GiScene.h"

namespace {

// Adds to the shared drawing fixture a way to measure a solid and a way to append a stud and close
// it, the step that builds the body.
class KvStudBolts3dTest : public Object3dTest {
 protected:
  static double volumeOf(const AcDb3dSolid* solid, AcDbExtents* box = nullptr) {
    // A null solid gives -1, which no comparison with a real volume can match.
    double volume = -1.0, moments[3], products[3], principal[3], radii[3];
    AcGePoint3d centroid;
    AcGeVector3d axes[3];
    AcDbExtents extents;
    if (solid != nullptr)
      solid->getMassProp(volume, centroid, moments, products, principal, axes, radii, extents);
    if (box != nullptr) *box = extents;
    return volume;
  }
  // A stud appended to the drawing and closed; its id.
  AcDbObjectId appended(KvStudBolts3d* stud) {
    AcDbObjectId id;
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_NE(::append(stud, id), 0);
    // The pointer must not be used after this; the tests reopen the stud by its id.
    EXPECT_EQ(stud->close(), Acad::eOk);
    return id;
  }
};

// Two cylinders, shank radius 9.5 by 50 and head radius 16 by 10: about 22218.9.
const double kStudVolume = kPi * (9.5 * 9.5 * 50 + 16 * 16 * 10);

}  // namespace

TEST_F(KvStudBolts3dTest, ClosingBuildsShankAndHead) {
  const AcDbObjectId id =
      appended(new KvStudBolts3d(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), 50, 19, 32, 10));
  KvStudBolts3d* stud = nullptr;
  ASSERT_EQ(acdbOpenObject(stud, id, AcDb::kForWrite), Acad::eOk);
  // The end was given at 10 only to point along X; the close moved it to 50 + 10.
  EXPECT_TRUE(stud->endPoint().isEqualTo(AcGePoint3d(60, 0, 0)));
  AcDbExtents box;
  EXPECT_NEAR(volumeOf(stud, &box), kStudVolume, kStudVolume * 1e-6);
  EXPECT_NEAR(box.minPoint().x, 0, 1e-6);
  EXPECT_NEAR(box.maxPoint().x, 60, 1e-6);
  // The head's radius, half of 32, reaches further than the shank's 9.5.
  EXPECT_NEAR(box.maxPoint().y, 16, 1e-6);

  // A dimension changed and closed rebuilds the body.
  stud->setHeadThickness(20);
  // The stud has to be closed and reopened here, since a setter alone leaves the old body in
  // place.
  stud->close();
  ASSERT_EQ(acdbOpenObject(stud, id, AcDb::kForWrite), Acad::eOk);
  const double thicker = kPi * (9.5 * 9.5 * 50 + 16 * 16 * 20);
  EXPECT_NEAR(volumeOf(stud, &box), thicker, thicker * 1e-6);
  // The end follows the new thickness: 50 + 20.
  EXPECT_TRUE(stud->endPoint().isEqualTo(AcGePoint3d(70, 0, 0)));

  // The single grip moves the whole stud.
  AcGePoint3dArray grips;
  AcDbIntArray modes, geomIds;
  ASSERT_EQ(stud->getGripPoints(grips, modes, geomIds), Acad::eOk);
  ASSERT_EQ(grips.length(), 1);
  AcDbIntArray first;
  first.append(0);
  ASSERT_EQ(stud->moveGripPointsAt(first, AcGeVector3d(0, 0, 100)), Acad::eOk);
  EXPECT_TRUE(stud->startPoint().isEqualTo(AcGePoint3d(0, 0, 100)));
  // Measured without closing first, because the grip move rebuilds the body itself.
  EXPECT_NEAR(volumeOf(stud, &box), thicker, thicker * 1e-6);
  // The axis now lies at z = 100 and the head reaches 16 below it.
  EXPECT_NEAR(box.minPoint().z, 84, 1e-6);
  stud->close();
}

TEST_F(KvStudBolts3dTest, FrameTakesWorldZForAStudAlongY) {
  // The frame depends on the two points alone, so this stud needs neither a drawing nor a body.
  KvStudBolts3d stud(AcGePoint3d(5, 0, 0), AcGePoint3d(5, 10, 0), 50, 19, 32, 10);
  AcGeMatrix3d m;
  stud.matrixModified(m);
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  m.getCoordSystem(origin, x, y, z);
  EXPECT_TRUE(origin.isEqualTo(AcGePoint3d(5, 0, 0)));
  EXPECT_TRUE(x.isEqualTo(AcGeVector3d::kYAxis));
  EXPECT_TRUE(z.isEqualTo(AcGeVector3d::kZAxis));
  // The second axis is Y x Z = X, since the third falls back to world Z when the direction is
  // parallel to Y.
  EXPECT_TRUE(y.isEqualTo(AcGeVector3d::kXAxis));
}

TEST_F(KvStudBolts3dTest, AStudWithoutLengthReportsItsFailedRebuild) {
  auto* stud = new KvStudBolts3d(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0), 50, 19, 32, 10);
  AcDbObjectId id;
  ASSERT_NE(::append(stud, id), 0);
  // Appending succeeds and only the rebuild fails, so the stud is in the drawing and can be opened
  // again, with no body.
  EXPECT_EQ(stud->close(), Acad::eNotApplicable);
  ASSERT_EQ(acdbOpenObject(stud, id, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(stud->isNull());
  stud->close();
}

TEST_F(KvStudBolts3dTest, DrawingRoundTripKeepsTheStud) {
  const AcDbObjectId id =
      appended(new KvStudBolts3d(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 1), 50, 19, 32, 10));
  const std::wstring file = stateFile(L"stud.dwg");
  ASSERT_EQ(db->saveAs(file.c_str()), Acad::eOk);
  // Created without a default drawing, as readDwgFile requires, and without a document.
  auto reopened = std::make_unique<AcDbDatabase>(false, true);
  ASSERT_EQ(reopened->readDwgFile(file.c_str()), Acad::eOk);
  AcDbObjectId copyId;
  // Handles survive saving, so the original's handle finds its copy; false means that a missing
  // one is not created.
  ASSERT_EQ(reopened->getAcDbObjectId(copyId, false, id.handle()), Acad::eOk);
  KvStudBolts3d* copy = nullptr;
  ASSERT_EQ(acdbOpenObject(copy, copyId, AcDb::kForRead), Acad::eOk);
  double bh = 0, bd = 0, hd = 0, ht = 0;
  copy->getDimensoes(bh, bd, hd, ht);
  // Exact comparison is right here: the doubles are filed and read back without any arithmetic.
  EXPECT_EQ(bh, 50);
  EXPECT_EQ(bd, 19);
  EXPECT_EQ(hd, 32);
  EXPECT_EQ(ht, 10);
  // The end was given at z = 1, so 60 shows that the value filed is the one set by the rebuild.
  EXPECT_TRUE(copy->endPoint().isEqualTo(AcGePoint3d(0, 0, 60)));
  EXPECT_NEAR(volumeOf(copy), kStudVolume, kStudVolume * 1e-6);
  // Closed while its database still exists; reopened is destroyed when the test returns.
  copy->close();
}

TEST_F(KvStudBolts3dTest, PicturesOfACopedBarAndAStud) {
  auto* bar = new KvObject3dSolid(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0));
  AcGePoint3d o(0, 0, 0);
  KvChapa plate(o, KvObject::Secao, 100, 10, 1000, 0, 0);
  bar->setObjectData(&plate);
  bar->setBetaAngle(kPi / 2);  // the plate's width in plan, so that the notch shows
  AcGePoint2dArray cope;
  cope.append(AcGePoint2d(0, 20));
  cope.append(AcGePoint2d(100, 20));
  cope.append(AcGePoint2d(100, 30));
  ASSERT_EQ(bar->AddRecorte(0.0, cope, AcGePoint2d(0, 0)), Acad::eOk);
  AcDbObjectId barId;
  ASSERT_NE(::append(bar, barId), 0);
  bar->close();
  // One unit along Y is enough to give the direction; the close takes the end to y = 210.
  appended(new KvStudBolts3d(AcGePoint3d(500, 150, 0), AcGePoint3d(500, 151, 0), 50, 19, 32, 10));

  const std::filesystem::path dir = std::filesystem::path(stateFile(L"barsolid_pictures"));
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "coped_bar_and_stud.png";
  ASSERT_EQ(kvgi::writeDatabasePicture(db, file.wstring(), kvgi::PictureOptions()), Acad::eOk);
  // Checks only that a picture was written; what it shows is left to the eye.
  EXPECT_GT(std::filesystem::file_size(file), 0u);
}

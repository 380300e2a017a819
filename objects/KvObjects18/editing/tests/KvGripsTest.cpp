// Grips of members placed in a drawing and regenerated for real: which grips a member offers,
// the drags it refuses, the axis drags that turn and lengthen it, and the linked copies.
#include <cmath>

#include "EditingTestSupport.h"
#include "object/KvObjectTextExtension.h"

ACRX_DXF_DEFINE_MEMBERS(KvTestRect, KvObject, 29, 9, 3071, KV_TEST_RECT, KvEditingTests)

namespace {

AcDbIntArray grips(std::initializer_list<int> list) {
  AcDbIntArray a;
  for (int i : list) a.append(i);
  return a;
}

AcGePoint3dArray gripsOf(KvObject* m) {
  AcGePoint3dArray points;
  AcDbIntArray modes, ids;
  m->getGripPoints(points, modes, ids);
  return points;
}

}  // namespace

class GripsTest : public EditingTest {
 protected:
  static void SetUpTestSuite() {
    EditingTest::SetUpTestSuite();
    KvObjectTextExtension::rxInit();
    acrxBuildClassHierarchy();
  }
  // A label riding on the member: its one grip follows its offset.
  static void label(KvObject* m) {
    auto* text = new KvObjectTextExtension;
    text->setText(L"P1");
    ASSERT_EQ(m->addKvObjectExtension(text), Acad::eOk);
  }
};

TEST_F(GripsTest, SideViewsOfferTheAxisSectionsEveryVectorAndViewFiveOnlyExtensions) {
  const AcDbObjectId side =
      place(KvObject::Superior, AcGePoint3d(0, 0, 0), 1000, KvObject::ObjetoVista);
  with(side, [&](KvTestRect* m) {
    const AcGePoint3dArray g = gripsOf(m);
    ASSERT_EQ(g.length(), 2);
    expectPoint(g[0], 0, 0);
    expectPoint(g[1], 1000, 0);
    AcGePoint3dArray own;
    AcDbIntArray modes, ids;
    label(m);
    m->getGripPoints(own, modes, ids, 0);
    EXPECT_EQ(own.length(), 2);
    EXPECT_EQ(gripsOf(m).length(), 3);
    EXPECT_TRUE(modes.isEmpty());
    EXPECT_TRUE(ids.isEmpty());
  });
  const AcDbObjectId section =
      place(KvObject::Secao, AcGePoint3d(0, 0, 0), 1000, KvObject::ObjetoVista);
  with(section, [&](KvTestRect* m) {
    const AcGePoint3dArray g = gripsOf(m);
    ASSERT_EQ(g.length(), 2 * m->GetNumVertex());
    expectPoint(g[0], -50, -5);
    expectPoint(g[1], 50, -5);
  });
  auto* bare = new KvTestRect;
  bare->buildGeratriz();
  label(bare);
  const AcDbObjectId unset = append(bare);
  with(unset, [&](KvTestRect* m) {
    EXPECT_EQ(m->Vista(), KvObject::VistaIndefinida);
    EXPECT_EQ(gripsOf(m).length(), 1);
    const AcGePoint3d before = gripsOf(m)[0];
    EXPECT_EQ(m->moveGripPointsAt(grips({0}), AcGeVector3d(10, 20, 0)), Acad::eOk);
    expectPoint(gripsOf(m)[0], before.x + 10, before.y + 20);
  });
}

TEST_F(GripsTest, RefusedAndEmptyDragsLeaveTheMemberAsItWas) {
  const struct {
    const char* what;
    int grip;
    AcGeVector3d offset;
    Acad::ErrorStatus es;
  } cases[] = {
      {"zero offset", 1, {0, 0, 0}, Acad::eOk},
      {"offset within the tolerance", 0, {1e-12, 0, 0}, Acad::eOk},
      {"start onto the end", 0, {1000, 0, 0}, Acad::eNotApplicable},
      {"end along Z only", 1, {0, 0, 50}, Acad::eNotApplicable},
      {"end onto the start", 1, {-1000, 0, 0}, Acad::eNotApplicable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const AcDbObjectId id = modified(KvObject::Superior);
    with(id, [&](KvTestRect* m) {
      const Shown before = shownModifiers(m);
      const int vectors = m->GetNumVertex();
      EXPECT_EQ(m->moveGripPointsAt(grips({c.grip}), c.offset), c.es);
      const Axes x = axesOf(m);
      expectPoint(x.a0, 0, 0);
      expectPoint(x.a1, 1000, 0);
      expectPoint(x.b0, 0, 0, 0, 1e-9);
      EXPECT_NEAR(m->getComprimento(), 1000, 1e-9);
      EXPECT_EQ(m->GetNumVertex(), vectors);
      expectShown(shownModifiers(m), before);
    });
  }
}

TEST_F(GripsTest, TwoGripsOrASectionGripMoveTheWholeMember) {
  const AcDbObjectId side = modified(KvObject::Superior);
  with(side, [&](KvTestRect* m) {
    const Shown before = shownModifiers(m);
    EXPECT_EQ(m->moveGripPointsAt(grips({0, 1}), AcGeVector3d(10, 20, 30)), Acad::eOk);
    const Axes x = axesOf(m);
    expectPoint(x.a0, 10, 20);
    expectPoint(x.a1, 1010, 20);
    EXPECT_NEAR(m->getComprimento(), 1000, 1e-9);
    expectPoint(shownModifiers(m).holes[0], before.holes[0].x + 10, before.holes[0].y + 20);
  });
  // A section view moves whole, also when the label's grip goes with an own grip; the label is
  // not asked then. Its own grip alone moves only the label.
  const AcDbObjectId section =
      place(KvObject::Secao, AcGePoint3d(0, 0, 0), 1000, KvObject::ObjetoVista);
  with(section, [&](KvTestRect* m) {
    label(m);
    const int own = 2 * m->GetNumVertex();
    const AcGePoint3d text = gripsOf(m)[own];
    EXPECT_EQ(m->moveGripPointsAt(grips({3, own}), AcGeVector3d(10, 20, 30)), Acad::eOk);
    expectPoint(m->startPoint(), 10, 20);
    expectPoint(gripsOf(m)[0], -40, 15);
    expectPoint(gripsOf(m)[own], text.x + 10, text.y + 20);
    EXPECT_EQ(m->moveGripPointsAt(grips({own}), AcGeVector3d(5, 0, 0)), Acad::eOk);
    expectPoint(gripsOf(m)[0], -40, 15);
    expectPoint(gripsOf(m)[own], text.x + 15, text.y + 20);
  });
}

// The stored start of view 1 is its drawn start, that of view 2 its drawn end. Dragging the
// stored start shifts the stored modifier positions by the length change, so that holes and
// cut-outs stay where they are in the drawing; the cut planes of the dragged end go with it.
TEST_F(GripsTest, AnAxisEndDraggedAlongTheMemberChangesItsLengthAndKeepsTheModifiersInPlace) {
  const struct {
    KvObject::KvVistas view;
    int grip;
    double dx;
    double a0, a1;       // axis ends, along X
    double storedShift;  // of the hole's stored position
    double planeShift;   // of the mitre at the drawn end, in the drawing
  } cases[] = {
      {KvObject::Superior, 0, -100, -100, 1000, 100, 0},
      {KvObject::Superior, 1, 100, 0, 1100, 0, 100},
      {KvObject::Inferior, 0, -100, -100, 1000, 0, 0},
      {KvObject::Inferior, 1, 100, 0, 1100, 100, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "view " << c.view << " grip " << c.grip);
    const AcDbObjectId id = modified(c.view);
    with(id, [&](KvTestRect* m) {
      Shown want = shownModifiers(m);
      want.planes[0].x += c.planeShift;
      const double z = m->furos().getIni(0).z;
      ASSERT_EQ(m->moveGripPointsAt(grips({c.grip}), AcGeVector3d(c.dx, 0, 0)), Acad::eOk);
      const Axes x = axesOf(m);
      expectPoint(x.a0, c.a0, 0);
      expectPoint(x.a1, c.a1, 0);
      expectPoint(x.b0, c.a0, 0, 0, 1e-9);
      expectPoint(x.b1, c.a1, 0, 0, 1e-9);
      EXPECT_NEAR(m->getComprimento(), 1100, 1e-9);
      EXPECT_NEAR(m->furos().getIni(0).z, z + c.storedShift, 1e-9);
      expectShown(shownModifiers(m), want);
    });
  }
}

TEST_F(GripsTest, AnAxisEndDraggedAcrossTurnsTheMemberAboutItsOtherEnd) {
  const AcDbObjectId id =
      place(KvObject::Superior, AcGePoint3d(0, 0, 0), 1000, KvObject::ObjetoVista);
  with(id, [&](KvTestRect* m) {
    ASSERT_EQ(m->moveGripPointsAt(grips({1}), AcGeVector3d(0, 1000, 0)), Acad::eOk);
    const Axes x = axesOf(m);
    expectPoint(x.a0, 0, 0);
    expectPoint(x.a1, 1000, 1000, 0, 1e-9);
    expectPoint(x.b1, 1000, 1000, 0, 1e-9);
    EXPECT_NEAR(m->angleVista(), kTestPi / 4, 1e-12);
    EXPECT_NEAR(m->getComprimento(), 1000 * std::sqrt(2.0), 1e-9);
  });
  // The start dragged: the member turns about its end.
  with(id, [&](KvTestRect* m) {
    ASSERT_EQ(m->moveGripPointsAt(grips({0}), AcGeVector3d(1000, 0, 0)), Acad::eOk);
    const Axes x = axesOf(m);
    expectPoint(x.a0, 1000, 0, 0, 1e-9);
    expectPoint(x.a1, 1000, 1000, 0, 1e-9);
    EXPECT_NEAR(m->angleVista(), kTestPi / 2, 1e-12);
    EXPECT_NEAR(m->getComprimento(), 1000, 1e-9);
  });
}

// With the axis end off the outline (a square cut short of it) only the axis follows the grip.
TEST_F(GripsTest, AnAxisEndOffTheOutlineMovesWithoutTheBar) {
  const AcDbObjectId id =
      place(KvObject::Superior, AcGePoint3d(0, 0, 0), 1000, KvObject::ObjetoVista);
  with(id, [&](KvTestRect* m) {
    AcGePoint3d p1(900, -60, 0), p2(900, 60, 0), side(950, 0, 0);
    ASSERT_EQ(m->Corte(p1, p2, side, 0, 0), Acad::eOk);
    ASSERT_EQ(m->moveGripPointsAt(grips({1}), AcGeVector3d(100, 0, 0)), Acad::eOk);
    const Axes x = axesOf(m);
    expectPoint(x.a1, 1100, 0);
    expectPoint(x.b1, 900, 0, 0, 1e-9);
    EXPECT_NEAR(m->getComprimento(), 900, 1e-9);
  });
}

TEST_F(GripsTest, LinkedCopiesFollowADraggedStart) {
  const AcDbObjectId o = modified(KvObject::Superior, AcGePoint3d(0, 0, 0), KvObject::ObjetoPai);
  const AcDbObjectId c =
      place(KvObject::Superior, AcGePoint3d(0, 500, 0), 1000, KvObject::ObjetoVista);
  with(o, [&](KvTestRect* m) { ASSERT_EQ(m->LinkObj(const_cast<AcDbObjectId&>(c)), Acad::eOk); });
  double z = 0;
  with(o, [&](KvTestRect* m) {
    ASSERT_EQ(m->moveGripPointsAt(grips({0}), AcGeVector3d(-100, 0, 0)), Acad::eOk);
    z = m->furos().getIni(0).z;
  });
  with(c, [&](KvTestRect* m) {
    const Axes x = axesOf(m);
    expectPoint(x.a0, -100, 500, 0, 1e-9);
    expectPoint(x.a1, 1000, 500, 0, 1e-9);
    expectPoint(x.b0, -100, 500, 0, 1e-9);
    EXPECT_NEAR(m->getComprimento(), 1100, 1e-9);
    ASSERT_EQ(m->numFuros(), 1);
    EXPECT_NEAR(m->furos().getIni(0).z, z, 1e-9);
    expectPoint(shownModifiers(m).holes[0], 500, 520, 0, 1e-9);
  });
}

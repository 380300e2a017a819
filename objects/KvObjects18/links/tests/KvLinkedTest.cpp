// Opening linked members and copying this member's data onto them.
#include "LinksTestSupport.h"

// Defines the ObjectARX run-time class of the test member, which is what KvObject::cast goes by
// when kvOpenSon checks an opened entity.
ACRX_DXF_DEFINE_MEMBERS(KvTestRect, KvObject, 29, 9, 3071, KV_TEST_RECT, KvLinksTests)

namespace {
using V = KvObject;
using P = KvObjectPrivateAccess;
}  // namespace

// A member without an id is refused before the index is looked at, so index 0 on the loose one
// gives eNotApplicable and not eInvalidIndex.
TEST_F(LinksTest, OpenSonAnswersForTheIndexAndTheDatabase) {
  KvTestRect loose;
  KvObject* son = nullptr;
  EXPECT_EQ(P::openSon(&loose, son, 0, AcDb::kForRead, 0), Acad::eNotApplicable);
  AcDbObjectId o, c, d;
  group(o, c, d);
  with(o, [&](KvTestRect* m) {
    EXPECT_EQ(P::openSon(m, son, -1, AcDb::kForRead, 0), Acad::eInvalidIndex);
    // The list of o holds c at 0 and d at 1, so 2 is the first index past the end.
    EXPECT_EQ(P::openSon(m, son, 2, AcDb::kForRead, 0), Acad::eInvalidIndex);
    ASSERT_EQ(P::openSon(m, son, 1, AcDb::kForRead, 0), Acad::eOk);
    EXPECT_EQ(son->objectId(), d);
    son->close();
  });
  // A member that does not open for write leaves the list only when asked to.
  lockOnLayer(c);
  with(o, [&](KvTestRect* m) {
    // Flag value 1 matters only after a successful open, so here the failure leaves the list
    // alone.
    EXPECT_NE(P::openSon(m, son, 0, AcDb::kForWrite, 1), Acad::eOk);
    EXPECT_EQ(m->isLinkedTo(c), 1);
    // Value 2 removes c, which moves d from index 1 to 0 without unlinking it.
    EXPECT_NE(P::openSon(m, son, 0, AcDb::kForWrite, 2), Acad::eOk);
    EXPECT_EQ(m->isLinkedTo(c), 0);
    EXPECT_EQ(m->isLinkedTo(d), 1);
  });
}

TEST_F(LinksTest, CopyToLinkedChecksAndCopiesOnlyTheChosenKinds) {
  KvTestRect loose;
  // Mask 1 passes the argument check, so the answer comes from the missing id.
  EXPECT_EQ(P::copyToLinked(&loose, 1, 1, 0, 0), Acad::eNoDatabase);
  AcDbObjectId o, c, d;
  group(o, c, d);
  lockOnLayer(d);
  // This plane exists only in c. Copying the cut planes too would replace it with the empty list
  // of o, which the count at the end would show.
  with(c, [](KvTestRect* m) {
    m->planos().Add(AcGePlane(AcGePoint3d(0, 0, -10), AcGeVector3d::kZAxis), AcGePoint3d(0, 0, -5));
  });
  with(o, [&](KvTestRect* m) {
    // Regen is set but mask and length are both 0, so there is nothing to copy.
    EXPECT_EQ(P::copyToLinked(m, 0, 1, 0, 0), Acad::eInvalidInput);
    m->furos().Add(AcGeVector3d(0, 5, 100), AcGeVector3d(0, -5, 100), 18, 0, 0);
    m->furos().Add(AcGeVector3d(0, 5, 300), AcGeVector3d(0, -5, 300), 18, 0, 0);
    EXPECT_EQ(P::copyToLinked(m, 1, 1, 0, 0), Acad::eOk);
  });
  for (const AcDbObjectId& id : {c, d}) {
    KvObject* m = nullptr;
    ASSERT_EQ(acdbOpenObject(m, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(m->numFuros(), 2);
    // numFuros counts the stored holes, GetNumFuros the drawn ones; the second reaches 2 only
    // because regen was passed as 1.
    EXPECT_EQ(m->GetNumFuros(), 2);  // regenerated
    m->close();
  }
  with(c, [](KvTestRect* m) { EXPECT_EQ(m->numCortes(), 1); });
  EXPECT_TRUE(layerLocked());  // D was changed on its locked layer and relocked
}

TEST_F(LinksTest, LengthReachesTheLinkedBarAxis) {
  AcDbObjectId o, c, d;
  group(o, c, d);
  with(o, [&](KvTestRect* m) {
    m->setComprimento(1200);
    // A mask of 0 is accepted here because the length flag is set. Nothing is regenerated, so the
    // bar axis must have been changed directly.
    EXPECT_EQ(P::copyToLinked(m, 0, 0, 1, 0), Acad::eOk);
  });
  with(c, [](KvTestRect* m) {
    double len = 0;
    m->Comprimento(len);
    EXPECT_DOUBLE_EQ(len, 1200);
    AcGePoint3d s, e;
    ASSERT_EQ(m->GetPointsOfEixoBarra(s, e), Acad::eOk);
    expectPoint(s, 0, 500);  // the start kept: view 1 is not inverted
    EXPECT_NEAR(s.distanceTo(e), 1200, 1e-9);
  });
}

TEST_F(LinksTest, StretchCopyMovesTheLinkedAxesByTheDifferences) {
  // With and without regenerating the linked member and copying the outline onto it.
  const struct { int regen, geratriz; } flags[] = {{0, 0}, {1, 1}};
  for (const auto& f : flags) {
    AcDbObjectId o, c, d;
    group(o, c, d);
    // This member's bar axis 100 longer (start moved back), its axis 40 longer at the end.
    with(o, [&](KvTestRect* m) {
      KvVector* bar = nullptr;
      KvVector* axis = nullptr;
      ASSERT_EQ(m->getVectorEixo(KvObject::Superior, bar, 1), Acad::eOk);
      ASSERT_EQ(m->getVectorEixo(KvObject::Superior, axis, 0), Acad::eOk);
      // The bar now runs from -100 to 1000 and is 1100 long, while the axis set below runs from 0
      // to 1040.
      bar->setStartPoint(AcGePoint3d(-100, 0, 0));
      axis->setEndPoint(AcGePoint3d(1040, 0, 0));
      // The last two arguments say that the bar grew at its start (1) and the axis at its end (0).
      EXPECT_EQ(P::copyToLinkedStretch(m, 15, f.regen, 1, f.geratriz, 1, 0), Acad::eOk);
    });
    with(c, [&](KvTestRect* m) {
      AcGePoint3d s, e;
      ASSERT_EQ(m->GetPointsOfEixoBarra(s, e), Acad::eOk);
      // The bar of c was 1000 long, so the difference is 1100 - 1000 = 100 and its start moves
      // from 0 to -100; the end stays.
      expectPoint(s, -100, 500, 0, 1e-9);
      expectPoint(e, 1000, 500, 0, 1e-9);
      ASSERT_EQ(m->GetPointsOfEixo(s, e, 0), Acad::eOk);
      expectPoint(s, 0, 500, 0, 1e-9);
      // Here the difference is 1040 - 1000 = 40, added at the end.
      expectPoint(e, 1040, 500, 0, 1e-9);
      double len = 0;
      m->Comprimento(len);
      // The length comes from the bar, so 1100 is expected and not the 1040 of the axis.
      EXPECT_NEAR(len, 1100, 1e-9) << f.regen;
    });
  }
}

TEST_F(LinksTest, DataCopiedToASectionPutsItsEndAtTheLength) {
  KvTestRect* from = newMember(V::Superior, AcGePoint3d(0, 0, 0), 800);
  KvTestRect* to = newMember(V::Secao, AcGePoint3d(10, 10, 0), 300);
  from->furos().Add(AcGeVector3d(0, 5, 100), AcGeVector3d(0, -5, 100), 18, 0, 0);
  P::copyTo(from, to);
  EXPECT_EQ(to->numFuros(), 1);
  // The section pointed along +x from (10, 10), so a length of 800 puts its end at 10 + 800 = 810.
  expectPoint(to->endPoint(), 810, 10);
  // Neither member was added to a database, so the test deletes both itself.
  delete from;
  delete to;
}

TEST_F(LinksTest, PlanesNoCutEdgeLiesOnAreDropped) {
  KvTestRect m;
  m.buildGeratriz();
  m.buildSide(V::Superior, AcGePoint3d(0, 0, 0), 0.0, 1000);
  for (double z : {-100.0, -200.0, -300.0})
    m.planos().Add(AcGePlane(AcGePoint3d(0, 0, z), AcGeVector3d::kZAxis), AcGePoint3d(0, 0, z - 1));
  KvPlanoCorte seen;
  // The planes are fetched in view coordinates, because the edge added below has to lie in the
  // same system as the outline.
  m.getCortes(seen, 1);
  // One cut edge ends on the third plane.
  const AcGePoint3d on = seen.GetPlane(2).pointOnPlane();
  // perpVector is at right angles to the normal, so the edge runs inside the plane for 5 units and
  // ends on it.
  KvVector cut(on + AcGeVector3d(0, 0, 0) - seen.GetPlane(2).normal().perpVector() * 5, on,
               kKvVisibleEdge);
  cut.setVectorFlag(kKvOutlineEdge);
  // The flag and the type are both needed: an edge missing either does not keep a plane.
  cut.setTypeEx(kKvFromCutPlane);
  m.AddVertex(cut);
  EXPECT_EQ(m.deleteModifiersNotVisible(), Acad::eOk);
  ASSERT_EQ(m.numCortes(), 1);
  // Planes 0 and 1 are gone, so the one at -300 has moved from index 2 to 0.
  EXPECT_DOUBLE_EQ(m.planos().GetPlane(0).pointOnPlane().z, -300.0);
}

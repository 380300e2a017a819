// Link groups, dimension and position links, and turning a member end for end.
#include "LinksTestSupport.h"
#include "db/AcDbDimension.h"
#include "db/AcDbMText.h"

namespace {
using V = KvObject;
}

TEST_F(LinksTest, AGroupListsEveryOtherMemberAndDrillsTogether) {
  AcDbObjectId o, c, d;
  group(o, c, d);
  const std::pair<AcDbObjectId, std::vector<AcDbObjectId>> expected[] = {
      {o, {c, d}}, {c, {o, d}}, {d, {o, c}}};
  for (const auto& [id, others] : expected) {
    const AcArray<AcDbObjectId> l = links(id);
    // The exact count catches a doubled id or a member that lists itself, which the contains
    // checks alone would let through.
    EXPECT_EQ(l.length(), 2);
    for (const AcDbObjectId& x : others) EXPECT_TRUE(l.contains(x));
  }
  with(o, [](KvTestRect* m) {
    // Only o is drilled; the other two must receive the hole through their links.
    EXPECT_EQ(m->FurarSecao(AcGePoint3d(10, 50, 200), AcGeVector2d(0, -1), 18, 0, 0, -1, 0, 0),
              Acad::eOk);
  });
  for (const AcDbObjectId& id : {o, c, d})
    with(id, [](KvTestRect* m) {
      // The stored count and the drawn count are checked apart: a hole could be passed on without
      // being drawn, or drawn twice.
      EXPECT_EQ(m->numFuros(), 1);
      EXPECT_EQ(m->GetNumFuros(), 1);  // drawn once
    });
}

TEST_F(LinksTest, FathersAndForeignCopiesAreRefused) {
  const AcDbObjectId o1 = place(V::Superior, AcGePoint3d(0, 0, 0), 1000, V::ObjetoPai);
  const AcDbObjectId o2 = place(V::Superior, AcGePoint3d(0, 100, 0), 1000, V::ObjetoPai);
  AcDbObjectId c = place(V::Superior, AcGePoint3d(0, 200, 0), 1000, V::ObjetoVista);
  // A type that is neither father nor copy, so LinkObj must refuse it from both sides.
  AcDbObjectId odd =
      place(V::Superior, AcGePoint3d(0, 300, 0), 1000, static_cast<V::KvObjectType>(12));
  // A plain line opens as an entity but not as a KvObject, which LinkObj reports as eInvalidInput.
  AcDbObjectId line = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
  with(o1, [&](KvTestRect* m) { EXPECT_EQ(m->LinkObj(c), Acad::eOk); });
  // LinkObj takes its argument by non-const reference, so the constant ids are copied first.
  AcDbObjectId two = o2, one = o1;
  with(o1, [&](KvTestRect* m) {
    EXPECT_EQ(m->LinkObj(two), Acad::eNotApplicable);
    EXPECT_EQ(m->LinkObj(line), Acad::eInvalidInput);
    // Its own id is refused before the object is opened.
    EXPECT_EQ(m->LinkObj(one), Acad::eInvalidInput);
    EXPECT_EQ(m->LinkObj(odd), Acad::eNotApplicable);
  });
  // c already lists o1, a father, so a second father is ambiguous and not merely of the wrong
  // type.
  with(o2, [&](KvTestRect* m) { EXPECT_EQ(m->LinkObj(c), Acad::eAmbiguousInput); });
  with(c, [&](KvTestRect* m) { EXPECT_EQ(m->LinkObj(odd), Acad::eNotApplicable); });
  // The counts show that the refused calls left no half-made link: o1 and c hold only each other.
  EXPECT_EQ(links(o1).length(), 1);
  EXPECT_EQ(links(o2).length(), 0);
  EXPECT_EQ(links(c).length(), 1);
  EXPECT_EQ(links(odd).length(), 0);
}

TEST_F(LinksTest, LinkingMergesHolesCutPlanesAndCutOutsIntoTheCopy) {
  const AcDbObjectId o = place(V::Superior, AcGePoint3d(0, 0, 0), 1000, V::ObjetoPai);
  AcDbObjectId c = place(V::Superior, AcGePoint3d(0, 500, 0), 1000, V::ObjetoVista);
  // Both members get this one plane object, so the two entries are exactly coplanar and differ
  // only in their side points.
  const AcGePlane square(AcGePoint3d(0, 0, -990), AcGeVector3d::kZAxis);
  with(o, [&](KvTestRect* m) {
    m->furos().Add(AcGeVector3d(0, 5, 100), AcGeVector3d(0, -5, 100), 18, 0, 0);
    AcArray<AcGePoint2d> pts;
    AcArray<double> bulges;
    for (const AcGePoint2d& p :
         {AcGePoint2d(0, 0), AcGePoint2d(50, 0), AcGePoint2d(50, 20), AcGePoint2d(0, 20)}) {
      pts.append(p);
      bulges.append(0.0);
    }
    m->recortes(1).append(KvObjectRecorte(pts, bulges, AcGePoint2d(10, 10)));
    m->planos().Add(square, AcGePoint3d(0, 0, -995));
  });
  // The copy already has the same plane with another side point: it is not added again.
  with(c, [&](KvTestRect* m) { m->planos().Add(square, AcGePoint3d(0, 0, -998)); });
  with(o, [&](KvTestRect* m) { EXPECT_EQ(m->LinkObj(c), Acad::eOk); });
  with(c, [](KvTestRect* m) {
    EXPECT_EQ(m->numFuros(), 1);
    // The hole was only stored in o, so a drawn count of 1 shows that linking also draws it in the
    // copy.
    EXPECT_EQ(m->GetNumFuros(), 1);
    EXPECT_EQ(m->recortes(1).length(), 1);
    // One plane and not two: mergePlanes ignores the side point when it looks for a match.
    EXPECT_EQ(m->numCortes(), 1);
  });
  with(o, [](KvTestRect* m) {
    // The merge runs both ways, so o is checked too: what it handed to c must not come back as a
    // second entry.
    EXPECT_EQ(m->numFuros(), 1);
    EXPECT_EQ(m->recortes(1).length(), 1);
    EXPECT_EQ(m->numCortes(), 1);
  });
}

TEST_F(LinksTest, UnlinkingLeavesTheOthersLinked) {
  AcDbObjectId o, c, d;
  group(o, c, d);
  // c passes its own id, which is what the others have to strike from their lists.
  with(c, [&](KvTestRect* m) { m->UnLink(c); });
  EXPECT_EQ(links(c).length(), 0);
  // o keeps one link, to d, because only c was removed.
  EXPECT_EQ(links(o).length(), 1);
  EXPECT_TRUE(links(o).contains(d));
  EXPECT_TRUE(links(d).contains(o));
  // UnLinkMeObj takes no id and uses the member's own; as o and d were the last pair, both lists
  // end up empty.
  with(d, [](KvTestRect* m) { m->UnLinkMeObj(); });
  EXPECT_EQ(links(o).length(), 0);
  EXPECT_EQ(links(d).length(), 0);
}

TEST_F(LinksTest, InterLinkChangesNothingWhenTheOtherDoesNotOpen) {
  const AcDbObjectId o = place(V::Superior, AcGePoint3d(0, 0, 0), 1000, V::ObjetoPai);
  const AcDbObjectId c = place(V::Superior, AcGePoint3d(0, 500, 0), 1000, V::ObjetoVista);
  KvObject* held = nullptr;
  // Holding c open for write makes the open inside InterLink fail, which is the case under test.
  ASSERT_EQ(acdbOpenObject(held, c, AcDb::kForWrite), Acad::eOk);
  with(o, [&](KvTestRect* m) { m->InterLink(o, c); });
  // Closed before the lists are read, so that c can be opened again.
  held->close();
  EXPECT_EQ(links(o).length(), 0);
  EXPECT_EQ(links(c).length(), 0);
}

TEST_F(LinksTest, MirroringAMemberTakesItOutOfItsGroup) {
  AcDbObjectId o, c, d;
  group(o, c, d);
  with(c, [](KvTestRect* m) {
    // Mirroring through transformBy must unlink c by itself, as the test makes no call to do so.
    EXPECT_EQ(m->transformBy(
                  AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(0, 600, 0), AcGeVector3d::kYAxis))),
              Acad::eOk);
  });
  EXPECT_EQ(links(c).length(), 0);
  // o still lists d, so the rest of the group survives.
  EXPECT_EQ(links(o).length(), 1);
}

TEST_F(LinksTest, DimensionsLinkOnceAndOnlyOfTheirClasses) {
  AcDbObjectId dim = append(new AcDbAlignedDimension(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0),
                                                     AcGePoint3d(50, 20, 0)));
  AcDbObjectId text = append(new AcDbMText);
  // Put on a locked layer below, to show that LinkDim needs no write access to the dimension.
  AcDbObjectId locked = append(new AcDbRotatedDimension(
      0.0, AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), AcGePoint3d(50, 20, 0)));
  lockOnLayer(locked);
  const AcDbObjectId o = place(V::Superior, AcGePoint3d(0, 0, 0), 1000, V::ObjetoPai);
  with(o, [&](KvTestRect* m) {
    EXPECT_EQ(m->LinkDim(dim), Acad::eOk);
    EXPECT_EQ(m->LinkDim(dim), Acad::eAlreadyPresent);
    EXPECT_EQ(m->LinkDim(text), Acad::eNotApplicable);
    EXPECT_EQ(m->LinkDim(locked), Acad::eOk);  // only read: a locked layer does not matter
    AcArray<AcDbObjectId> dims;
    m->RelativeDim(dims);
    // The aligned and the rotated dimension; the repeated link and the text have added nothing.
    EXPECT_EQ(dims.length(), 2);
    // The text was never in the list, and removing an id that is not there is an error, not a
    // silent success.
    EXPECT_EQ(m->removeRelDim(text), Acad::eInvalidInput);
    EXPECT_EQ(m->removeRelDim(dim), Acad::eOk);
    EXPECT_EQ(m->removeRelDim(dim), Acad::eInvalidInput);  // no longer linked
    AcDbObjectId none;
    // LinkPos neither opens the object nor checks its class, so even a null id is stored, and
    // removeRelPos finds it again.
    EXPECT_EQ(m->LinkPos(none), Acad::eOk);
    AcArray<AcDbObjectId> pos;
    m->RelativePos(pos);
    ASSERT_EQ(pos.length(), 1);
    EXPECT_TRUE(pos[0].isNull());
    EXPECT_EQ(m->removeRelPos(none), Acad::eOk);
    // Clearing a list that is already empty succeeds, unlike removing a single id that is not in
    // it.
    EXPECT_EQ(m->removeRelObjAll(), Acad::eOk);
    EXPECT_EQ(m->removeRelObj(dim), Acad::eInvalidInput);
  });
}

TEST_F(LinksTest, SwapStartEndKeepsTheOldDirectionAsTheViewAngle) {
  // A section and a side view are both tried, since the angle must come out the same in either.
  for (V::KvVistas view : {V::Secao, V::Superior}) {
    KvTestRect* m = newMember(view, AcGePoint3d(0, 0, 0), 500);
    m->setStartPoint(AcGePoint3d(100, 100, 0));
    m->setendPoint(AcGePoint3d(100, 0, 0));
    // The start was (100, 100) and the end (100, 0), so the angle is atan2(-100, 0), a negative
    // quarter turn, and adding a full turn gives 1.5 pi.
    m->swapStartEnd();
    // From the new end to the new start, in [0, 2pi).
    EXPECT_NEAR(m->angleVista(), 1.5 * kTestPi, 1e-12) << view;
    delete m;
  }
}

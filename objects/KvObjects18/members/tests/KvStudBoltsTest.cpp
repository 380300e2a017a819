// The stud bolt: placement, stretch cases, transform, explode, drawing and records.
#include <cmath>
#include <memory>

#include "PlateFamilyTestSupport.h"
#include "drawing/KvAppend.h"
#include "db/AcDbLine.h"
#include "gi/GiRecorder.h"

namespace {

using KvStudBoltsTest = PlateFamilyTest;

// Along X from the origin: base 75 x 19, head 10 x 32.
KvStudBolts* stud(double bd = 19, double hd = 32, int vista = 2) {
  // The overall length is base plus head, 75 + 10 = 85, which the end points in the tests below go
  // by. View 2, the default, is the one with stretch points; view 0 offers none.
  return new KvStudBolts(AcGePoint3d(0, 0, 0), vista, 75, bd, hd, 10, 0);
}

// Named after the order of getDimensoes: base length, base diameter, head diameter, head
// thickness. For the default stud that is 75, 19, 32, 10.
struct Dims {
  double bh, bd, hd, ht;
};
Dims dims(const KvStudBolts& s) {
  Dims d{};
  s.getDimensoes(d.bh, d.bd, d.hd, d.ht);
  return d;
}

// Refused stretches often return eOk and leave the sizes alone, so the callers check the
// dimensions as well as this status.
Acad::ErrorStatus stretch(KvStudBolts& s, std::initializer_list<int> idx, const AcGeVector3d& off) {
  AcDbIntArray a;
  for (int i : idx) a.append(i);
  return s.moveStretchPointsAt(a, off);
}

TEST_F(KvStudBoltsTest, Placement) {
  KvStudBolts s(AcGePoint3d(100, 50, 0), 2, 75, 19, 32, 10, kTestPi / 2);
  // A quarter turn puts the length on Y: 50 + 75 + 10 = 135. The direction is the full vector of
  // length 85, not a unit vector.
  expectPoint(s.endPoint(), 100, 135, 0, 1e-9);
  EXPECT_NEAR(s.getAngle(), kTestPi / 2, 1e-12);
  const AcGeVector3d d = s.direction();
  EXPECT_NEAR(d.x, 0, 1e-9);
  EXPECT_NEAR(d.y, 85, 1e-9);
  KvStudBolts high(AcGePoint3d(100, 50, 7), 2, 75, 19, 32, 10, kTestPi / 2);
  expectPoint(high.endPoint(), 100, 135, 7, 1e-9);
  AcGePoint3d b[5], h[5];
  // Each outline fills five points, so the arrays must hold that many. The elevation of the start
  // point, 7, goes into all of them.
  high.pointsBase(b);
  high.pointsHead(h);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(b[i].z, 7.0);
    EXPECT_EQ(h[i].z, 7.0);
  }
}

TEST_F(KvStudBoltsTest, StretchPoints) {
  std::unique_ptr<KvStudBolts> s(stud());
  AcGePoint3dArray p;
  ASSERT_EQ(s->getStretchPoints(p), Acad::eOk);
  ASSERT_EQ(p.length(), 8);
  // The corners lie half a diameter off the axis: 19 / 2 = 9.5 for the base, 32 / 2 = 16 for the
  // head, whose outer face is at 85.
  expectPoint(p[0], 0, 9.5);
  expectPoint(p[4], 85, -16);
  expectPoint(p[5], 85, 16);
  // With equal diameters two of the corners would coincide with others, and six points are offered
  // instead of eight.
  std::unique_ptr<KvStudBolts> equal(stud(19, 19));
  AcGePoint3dArray q;
  equal->getStretchPoints(q);
  EXPECT_EQ(q.length(), 6);
  std::unique_ptr<KvStudBolts> plan(stud(19, 32, 0));
  AcGePoint3dArray none;
  EXPECT_EQ(plan->getStretchPoints(none), Acad::eOk);
  EXPECT_EQ(none.length(), 0);
}

TEST_F(KvStudBoltsTest, StretchCases) {
  {
    // The head face out by 5 along the axis; back past the base does nothing.
    std::unique_ptr<KvStudBolts> s(stud());
    // The face moves from 85 to 90 and the thickness from 10 to 15. Moving back by 100 would make
    // it 15 - 100 = -85, so the stud is left as it was, still with eOk.
    ASSERT_EQ(stretch(*s, {4, 5}, AcGeVector3d(5, 0, 0)), Acad::eOk);
    EXPECT_NEAR(dims(*s).ht, 15, 1e-9);
    expectPoint(s->endPoint(), 90, 0);
    ASSERT_EQ(stretch(*s, {4, 5}, AcGeVector3d(-100, 0, 0)), Acad::eOk);
    EXPECT_NEAR(dims(*s).ht, 15, 1e-9);
  }
  {
    // Corner 5 outwards by 2: the head grows on both sides.
    std::unique_ptr<KvStudBolts> s(stud());
    // The offset counts on both sides of the axis: 32 + 2 * 2 = 36. From there -9 would give 36 -
    // 18 = 18, below the base diameter of 19, and -40 would carry the corner across the axis.
    ASSERT_EQ(stretch(*s, {5}, AcGeVector3d(0, 2, 0)), Acad::eOk);
    EXPECT_NEAR(dims(*s).hd, 36, 1e-9);
    // Narrower than the base, or across the axis: refused.
    ASSERT_EQ(stretch(*s, {5}, AcGeVector3d(0, -9, 0)), Acad::eOk);
    EXPECT_NEAR(dims(*s).hd, 36, 1e-9);
    ASSERT_EQ(stretch(*s, {5}, AcGeVector3d(0, -40, 0)), Acad::eOk);
    EXPECT_NEAR(dims(*s).hd, 36, 1e-9);
  }
  {
    // Base corner 0 out so far that the base is as wide as the head: refused.
    std::unique_ptr<KvStudBolts> s(stud());
    // 19 + 2 * 6.5 = 32 equals the head diameter and is already refused, while 19 + 2 * 2 = 23 is
    // accepted.
    ASSERT_EQ(stretch(*s, {0}, AcGeVector3d(0, 6.5, 0)), Acad::eOk);
    EXPECT_NEAR(dims(*s).bd, 19, 1e-9);
    ASSERT_EQ(stretch(*s, {0}, AcGeVector3d(0, 2, 0)), Acad::eOk);
    EXPECT_NEAR(dims(*s).bd, 23, 1e-9);
  }
  {
    // One long side: head corner and base corner named.
    std::unique_ptr<KvStudBolts> s(stud());
    // An offset of 1 widens both diameters by 2, to 34 and 21.
    ASSERT_EQ(stretch(*s, {0, 3, 5, 6}, AcGeVector3d(0, 1, 0)), Acad::eOk);
    EXPECT_NEAR(dims(*s).hd, 34, 1e-9);
    EXPECT_NEAR(dims(*s).bd, 21, 1e-9);
  }
  {
    // The whole head slides; the whole stud moves.
    std::unique_ptr<KvStudBolts> s(stud());
    // When the head slides just the part of the offset along the axis counts: the base grows from
    // 75 to 85, the end goes from 85 to 95, and the 3 across is dropped. With all eight points
    // named the stud moves by the full offset and keeps its sizes.
    ASSERT_EQ(stretch(*s, {4, 5, 6, 7}, AcGeVector3d(10, 3, 0)), Acad::eOk);
    EXPECT_NEAR(dims(*s).bh, 85, 1e-9);
    expectPoint(s->endPoint(), 95, 0);
    ASSERT_EQ(stretch(*s, {0, 1, 2, 3, 4, 5, 6, 7}, AcGeVector3d(10, 3, 0)), Acad::eOk);
    expectPoint(s->startPoint(), 10, 3);
    expectPoint(s->endPoint(), 105, 3);
    EXPECT_NEAR(dims(*s).bh, 85, 1e-9);
  }
  {
    // Indices outside the offered points change nothing.
    std::unique_ptr<KvStudBolts> s(stud(19, 19));
    // Six points are offered here, so 0 to 5 are valid. The list of eight is refused as a whole
    // although six of its indices exist.
    for (auto bad : {std::initializer_list<int>{6}, {7}, {-1}, {0, 1, 2, 3, 4, 5, 6, 7}, {100}}) {
      EXPECT_EQ(stretch(*s, bad, AcGeVector3d(3, 3, 0)), Acad::eInvalidInput);
      expectPoint(s->startPoint(), 0, 0);
      expectPoint(s->endPoint(), 85, 0);
    }
    // With equal diameters a back head corner is also the base's end corner.
    AcGePoint3dArray q;
    s->getStretchPoints(q);
    ASSERT_EQ(stretch(*s, {0, 1, 2, 3, 4, 5}, AcGeVector3d(3, 3, 0)), Acad::eOk);
    expectPoint(s->startPoint(), 3, 3);
  }
}

TEST_F(KvStudBoltsTest, GripTransformAndExplode) {
  std::unique_ptr<KvStudBolts> s(stud(19, 32, 0));
  AcGePoint3dArray grips;
  AcDbIntArray modes, ids;
  ASSERT_EQ(s->getGripPoints(grips, modes, ids), Acad::eOk);
  ASSERT_EQ(grips.length(), 1);
  AcDbIntArray idx;
  idx.append(0);
  // The single grip moves the start point to -5 while the end stays at 85. The length is then 90,
  // and 90 less the head thickness of 10 leaves a base of 80.
  ASSERT_EQ(s->moveGripPointsAt(idx, AcGeVector3d(-5, 0, 0)), Acad::eOk);
  EXPECT_NEAR(dims(*s).bh, 80, 1e-9);

  // Scaling by 2 takes the end points from -5 and 85 to -10 and 170, but the four dimensions keep
  // their values.
  ASSERT_EQ(s->transformBy(AcGeMatrix3d::scaling(2, AcGePoint3d(0, 0, 0))), Acad::eOk);
  expectPoint(s->startPoint(), -10, 0);
  expectPoint(s->endPoint(), 170, 0);
  const Dims d = dims(*s);
  EXPECT_EQ(d.bd, 19.0);
  EXPECT_EQ(d.hd, 32.0);
  EXPECT_NEAR(d.bh, 80, 1e-9);

  s->setColorIndex(3);
  s->setLayer(L"0");
  AcDbVoidPtrArray out;
  ASSERT_EQ(s->explode(out), Acad::eOk);
  // The eight lines take over colour, layer and linetype from the stud. They belong to the caller,
  // who deletes them here since they are never added to a database.
  ASSERT_EQ(out.length(), 8);
  for (int i = 0; i < out.length(); ++i) {
    auto* l = AcDbLine::cast(static_cast<AcDbEntity*>(out[i]));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->colorIndex(), 3);
    EXPECT_EQ(l->layerId(), s->layerId());
    EXPECT_EQ(l->linetypeId(), s->linetypeId());
    delete l;
  }
}

TEST_F(KvStudBoltsTest, DrawingRecordsItsViewsAndMakesNoLayer) {
  // Layers looked up by name: missing ones are not made by drawing.
  auto layerCount = [&]() {
    int n = 0;
    AcDbObjectId id;
    for (const wchar_t* name : {L"L-HIDDEN", L"EIXO"})
      n += getLayerIdFromString(name, id) == Acad::eOk ? 1 : 0;
    return n;
  };
  const int before = layerCount();
  // Both names must be absent at the start, otherwise an unchanged count at the end would not show
  // that drawing creates no layer.
  ASSERT_EQ(before, 0);
  for (int vista : {0, 1, 2}) {
    SCOPED_TRACE(vista);
    std::unique_ptr<KvStudBolts> s(stud(19, 32, vista));
    kvgi::Record rec;
    kvgi::Recorder r(rec);
    r.drawObject(s.get());
    const auto& p = rec.primitives;
    // Views 0 and 1 look along the axis and give two circles, the head first with radius 16 and
    // then the base with 9.5. View 1 differs in drawing the base circle in colour 1.
    if (vista == 0 || vista == 1) {
      ASSERT_EQ(p.size(), 2u);
      EXPECT_EQ(p[0].kind, kvgi::PrimitiveKind::kCircle);
      EXPECT_EQ(p[0].radius, 16.0);
      EXPECT_EQ(p[1].radius, 9.5);
      if (vista == 1) {
        EXPECT_EQ(p[1].traits.color.colorIndex(), 1);
      }
    } else {
      // The side view gives two outlines of five points each and a line of two points, which takes
      // its colour from the layer.
      ASSERT_EQ(p.size(), 3u);
      EXPECT_EQ(p[0].points.size(), 5u);
      EXPECT_EQ(p[1].points.size(), 5u);
      EXPECT_EQ(p[2].points.size(), 2u);
      EXPECT_TRUE(p[2].traits.color.isByLayer());
    }
  }
  EXPECT_EQ(layerCount(), before) << "drawing looks layers up, it makes none";
}

TEST_F(KvStudBoltsTest, Records) {
  // The values differ from the defaults and from one another, so a lost or swapped field shows.
  // The sizes must come back exactly, the points within the tolerance of expectPoint.
  std::unique_ptr<KvStudBolts> s(new KvStudBolts(AcGePoint3d(5, 6, 2), 1, 70, 16, 28, 8, 0.5));
  for (const auto& back : {viaDwg(s.get()), viaDxf(s.get())}) {
    const Dims d = dims(*back);
    EXPECT_EQ(d.bh, 70.0);
    EXPECT_EQ(d.bd, 16.0);
    EXPECT_EQ(d.hd, 28.0);
    EXPECT_EQ(d.ht, 8.0);
    EXPECT_EQ(back->vista(), 1);
    expectPoint(back->startPoint(), 5, 6, 2);
    expectPoint(back->endPoint(), s->endPoint().x, s->endPoint().y, 2);
  }
  // The entity's groups alone: the defaults.
  kvdb::MemoryDxfFiler f;
  // The qualified call files no group of the stud itself. Reading must succeed and leave the
  // values of a default stud, a base length of 2 and view 2.
  ASSERT_EQ(s->AcDbEntity::dxfOutFields(&f), Acad::eOk);
  f.rewind();
  std::unique_ptr<KvStudBolts> bare(new KvStudBolts);
  ASSERT_EQ(bare->dxfInFields(&f), Acad::eOk);
  EXPECT_EQ(dims(*bare).bh, 2.0);
  EXPECT_EQ(bare->vista(), 2);

  // The first lambda makes the copy to be stored, and the second checks the object after the file
  // is reopened. A proxy would not cast to KvStudBolts, so b would be null.
  viaDrawingFile({[&]() -> AcDbEntity* { return new KvStudBolts(*s); }}, "studs.kvd",
                 [&](size_t, AcDbObject* m) {
                   KvStudBolts* b = KvStudBolts::cast(m);
                   ASSERT_NE(b, nullptr) << "a reopened stud bolt is no proxy";
                   EXPECT_EQ(dims(*b).hd, 28.0);
                   expectPoint(b->startPoint(), 5, 6, 2);
                 });
}

}  // namespace

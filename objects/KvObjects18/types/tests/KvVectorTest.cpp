// Vertex vector: construction, the set forms, geometry and its two records.
#include <gtest/gtest.h>

#include <cmath>

#include "TypesTestSupport.h"
#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbLine.h"
#include "ge/AcGeMatrix3d.h"
#include "types/KvVector.h"

namespace {

const double kPi = 3.141592653589793;

// Coordinates that come from sines, cosines and square roots are rarely exact, so each axis may be
// off by 1e-9.
void expectPoint(const AcGePoint3d& p, double x, double y, double z) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
  EXPECT_NEAR(p.z, z, 1e-9);
}

// Every field, as the DWG record writes it.
std::vector<std::string> fieldsOf(const KvVector& v) {
  // Comparing the recorded texts checks all the stored fields at once, and doubles are printed
  // with enough digits to tell any two values apart.
  kvtest::RecordingDwgFiler f;
  v.dwgOutFields(&f);
  return f.texts();
}

// A vector with every field away from its default.
KvVector richVector() {
  KvVector v(AcGePoint3d(1, 2, 3), 2.5, 0.25, 7.5, kKvHoleFace, kKvLongHole, 0.3, 12.0, 0);
  v.setHidden(1);
  // The value is 65540, which needs more than 16 bits; cut down to a 16-bit field it would come
  // back as 4.
  v.setIndexFur(65536 * 1 + 4);
  v.setTypeEx(kKvFromCutOut);
  return v;
}

TEST(KvVector, DefaultsAndConstructors) {
  const KvVector d;
  EXPECT_EQ(d.vectorFlag(), kKvDefaultFlag);
  EXPECT_EQ(d.version(), 3);
  EXPECT_EQ(d.IndexFur(), -1);
  EXPECT_EQ(d.typeEx(), kKvNoModifier);
  EXPECT_EQ(d.type(), kKvAxisLine);
  EXPECT_EQ(d.hidden(), 0);

  const KvVector line(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 4, 3), kKvVisibleEdge);
  // The length takes in z, sqrt(16 + 9) = 5, while the direction is the angle in the XY plane and
  // ignores the rise of 3.
  expectPoint(line.midPoint(), 0, 2, 1.5);
  EXPECT_NEAR(line.direction(), kPi / 2, 1e-12);
  EXPECT_DOUBLE_EQ(line.len(), 5.0);

  // Start, angle and length: going 4 units at angle pi from x = 1 ends at -3, with the middle at
  // -1, and z stays at 2.
  const KvVector polar(AcGePoint3d(1, 1, 2), kPi, 4.0, kKvHiddenEdge);
  expectPoint(polar.endPoint(), -3, 1, 2);
  expectPoint(polar.midPoint(), -1, 1, 2);
  EXPECT_DOUBLE_EQ(polar.len(), 4.0);

  const KvVector circle(AcGePoint3d(5, 5, 0), 2.0);
  EXPECT_EQ(circle.type(), kKvCircle);
  expectPoint(circle.centerPoint(), 5, 5, 0);
  EXPECT_DOUBLE_EQ(circle.radius(), 2.0);

  // An elongated hole: the slot runs along the angle, centred on the given point.
  const KvVector slot(AcGePoint3d(10, 0, 0), 3.0, 1.0, 0.0, kKvHoleFace, kKvLongHole, 0.0, 20.0, 0);
  // Half of the length 20 lies on either side of x = 10, so the ends fall at 0 and 20.
  expectPoint(slot.startPoint(), 0, 0, 0);
  expectPoint(slot.endPoint(), 20, 0, 0);
  EXPECT_DOUBLE_EQ(slot.len(), 20.0);
  // The clearance is added once to the diameter, not to the radius: 2 * 3 + 1 = 7.
  EXPECT_DOUBLE_EQ(slot.diametro(), 7.0);
  EXPECT_EQ(slot.isFuro(), 1);
  EXPECT_EQ(KvVector::isFuro(kKvHoleSide), 1);
  EXPECT_EQ(KvVector::isFuro(kKvBarAxis), 0);
}

TEST(KvVector, ArcFromTwoPointsSidePointAndRadius) {
  // Chord 8, radius 5: the centres are (4, 3) and (4, -3); the arc bulges towards the side point.
  const KvVector up(AcGePoint3d(0, 0, 0), AcGePoint3d(8, 0, 0), AcGePoint3d(4, 10, 0), 5.0);
  EXPECT_EQ(up.type(), kKvArc);
  EXPECT_DOUBLE_EQ(up.radius(), 5.0);
  // Half the chord is 4, so the centre lies sqrt(25 - 16) = 3 from it and the arc rises 5 - 3 = 2.
  // The side point (4, 10) is not on the arc; it only picks which of the two centres is used.
  expectPoint(up.midPoint(), 4, 2, 0);
  expectPoint(up.centerPoint(), 4, -3, 0);

  KvVector down;
  // The index is set first to show that this form of set() puts it back to -1.
  down.setIndexFur(7);
  down.set(AcGePoint3d(0, 0, 0), AcGePoint3d(8, 0, 0), AcGePoint3d(4, -10, 0), 5.0);
  expectPoint(down.midPoint(), 4, -2, 0);
  expectPoint(down.centerPoint(), 4, 3, 0);
  EXPECT_EQ(down.IndexFur(), -1);
}

TEST(KvVector, SetFormsClearWhatTheyDoNotSet) {
  KvVector hole(AcGePoint3d(0, 0, 0), 4.0, 1.5, 2.0, kKvHoleFace, kKvRoundHole, 0);
  hole.setIndexFur(3);
  hole.setHidden(1);
  hole.setTypeEx(kKvFromHole);
  // The two-point form resets the clearance, hole index and hidden mark, but leaves the radius,
  // the flag and typeEx as the hole had them. A vector that is reused therefore still carries
  // those three.
  hole.set(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0), kKvVisibleEdge);
  EXPECT_EQ(hole.type(), kKvVisibleEdge);
  EXPECT_DOUBLE_EQ(hole.radius(), 4.0);
  EXPECT_EQ(hole.vectorFlag(), kKvRoundHole);
  EXPECT_DOUBLE_EQ(hole.folga(), 0.0);
  EXPECT_EQ(hole.IndexFur(), -1);
  EXPECT_EQ(hole.hidden(), 0);
  EXPECT_EQ(hole.typeEx(), kKvFromHole);
  EXPECT_DOUBLE_EQ(hole.len(), 5.0);

  KvVector v;
  v.set(AcGePoint3d(1, 1, 0), 2.0, 0.5, 9.0, kKvVisibleEdge, kKvLongHole);
  EXPECT_EQ(v.type(), kKvHoleFace) << "this form always makes a face-on hole";
  EXPECT_EQ(v.tipo(), kKvLongHole);
  EXPECT_DOUBLE_EQ(v.folga(), 0.5);

  // The type is changed first, since a vector still marked as a hole face could not show whether
  // the two-point form keeps what it finds.
  v.setType(kKvHiddenEdge);
  v.set(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  EXPECT_EQ(v.type(), kKvHiddenEdge) << "the two-point form keeps the type";

  v.set(AcGePoint3d(2, 2, 0), 3.0);
  EXPECT_EQ(v.type(), kKvCircle);
  EXPECT_DOUBLE_EQ(v.radius(), 3.0);
}

TEST(KvVector, Length) {
  struct Case {
    const char* name;
    KvVector v;
    double expected;
  };
  // The flag decides how a circle is measured. With kKvRoundHole, len() works out 2 * pi * 2 =
  // 12.566; with the flag the constructor sets, it returns the stored length, which here equals
  // the radius of 2.
  KvVector circleFlag0(AcGePoint3d(0, 0, 0), 2.0);
  circleFlag0.setVectorFlag(kKvRoundHole);
  // An arc whose ends coincide has length 0 and is not taken for a full circle. The half circle
  // passes through (1, 1) with radius 1, which gives pi.
  const Case cases[] = {
      {"circle, flag 0: circumference", circleFlag0, 12.566370614359172},
      {"circle, flag 3: stored length", KvVector(AcGePoint3d(0, 0, 0), 2.0), 2.0},
      {"face-on round hole",
       KvVector(AcGePoint3d(0, 0, 0), 1.0, 0.0, 0.0, kKvHoleFace, kKvRoundHole, 0), 2 * kPi},
      {"arc with coinciding ends",
       KvVector(AcGePoint3d(1, 1, 0), AcGePoint3d(5, 5, 0), AcGePoint3d(1, 1, 0), kKvArc), 0.0},
      {"half circle",
       KvVector(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0), AcGePoint3d(2, 0, 0), kKvArc), kPi},
      {"straight edge", KvVector(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0), kKvHiddenEdge), 5.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.v.len(), c.expected, 1e-12);
  }
}

TEST(KvVector, SetLengthMovesOneEndOnly) {
  KvVector e(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), kKvVisibleEdge);
  // The second argument picks the end that moves: 1 moves the end point, 0 the start point. The
  // other end and the direction stay, and a result of 1 means the edge was changed.
  EXPECT_EQ(e.setLength(10, 1), 1);
  expectPoint(e.endPoint(), 10, 0, 0);
  EXPECT_DOUBLE_EQ(e.len(), 4.0) << "the stored length is left";
  // The middle is left behind along with the length, so after setLength() both still describe the
  // edge from 0 to 4.
  expectPoint(e.midPoint(), 2, 0, 0);

  KvVector s(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), kKvBarAxis);
  // The end stays at x = 4, so a length of 1 puts the start at 3.
  EXPECT_EQ(s.setLength(1, 0), 1);
  expectPoint(s.startPoint(), 3, 0, 0);

  KvVector arc(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0), AcGePoint3d(2, 0, 0), kKvArc);
  // Two inputs are turned down with 0: an arc, and below it an edge whose ends coincide and so
  // give no direction to extend along.
  EXPECT_EQ(arc.setLength(10, 1), 0);
  KvVector point(AcGePoint3d(1, 1, 0), AcGePoint3d(1, 1, 0), kKvVisibleEdge);
  EXPECT_EQ(point.setLength(10, 1), 0);
  expectPoint(point.endPoint(), 1, 1, 0);
}

TEST(KvVector, TransformScalesOnlyHoleSymbols) {
  const AcGeMatrix3d twice = AcGeMatrix3d::scaling(2.0, AcGePoint3d::kOrigin);
  KvVector hole(AcGePoint3d(1, 0, 0), 3.0, 0.5, 0.0, kKvHoleFace, kKvRoundHole, 0);
  // For a hole face the radius and the clearance follow the scale of the matrix, 3 to 6 and 0.5 to
  // 1. The plain circle below keeps its radius of 3 under the same matrix.
  EXPECT_EQ(hole.transformBy(twice), Acad::eOk);
  EXPECT_DOUBLE_EQ(hole.radius(), 6.0);
  EXPECT_DOUBLE_EQ(hole.folga(), 1.0);
  expectPoint(hole.midPoint(), 2, 0, 0);

  KvVector circle(AcGePoint3d(1, 0, 0), 3.0);
  circle.transformBy(twice);
  EXPECT_DOUBLE_EQ(circle.radius(), 3.0);

  KvVector e(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), kKvVisibleEdge);
  e.transformBy(AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin));
  EXPECT_NEAR(e.direction(), kPi / 2, 1e-12);
  // The direction was worked out anew by the rotation, but invert() does not touch it: afterwards
  // the edge runs from (0, 1) down to the origin and still reports pi / 2.
  e.invert();
  expectPoint(e.startPoint(), 0, 1, 0);
  EXPECT_NEAR(e.direction(), kPi / 2, 1e-12) << "invert exchanges the points only";
}

TEST(KvVector, EndsConnectionsAndHoleLimits) {
  KvVector a(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), kKvVisibleEdge);
  // The gap of 0.0005 lies within the tolerance of 0.001 but is wider than the default one, so the
  // same pair is connected in one call and apart in the next.
  const KvVector b(AcGePoint3d(4, 0.0005, 0), AcGePoint3d(4, 4, 0), kKvVisibleEdge);
  AcGeTol tol;
  tol.setEqualPoint(0.001);
  EXPECT_EQ(a.isConnectedTo(b, tol), 1);
  EXPECT_EQ(a.isConnectedTo(b, AcGeTol()), 0);
  // In contrast to setLength(), this brings the stored length and the middle up to date.
  a.setEndPoint(AcGePoint3d(0, 3, 0));
  EXPECT_DOUBLE_EQ(a.len(), 3.0);
  expectPoint(a.midPoint(), 0, 1.5, 0);

  const KvVector round(AcGePoint3d(10, 20, 3), 5.0, 1.0, 0.0, kKvHoleFace, kKvRoundHole, 0);
  AcGePoint3d p1, p2, p3, p4;
  // The corners come out as lower left, upper left, lower right and upper right. They use the
  // radius alone, 10 - 5 and 20 - 5, without the clearance of 1, and z is set to 0 although the
  // hole lies at 3.
  round.GetLimitsFuro(p1, p2, p3, p4);
  expectPoint(p1, 5, 15, 0);
  expectPoint(p2, 5, 25, 0);
  expectPoint(p3, 15, 15, 0);
  expectPoint(p4, 15, 25, 0);
  const KvVector slot(AcGePoint3d(10, 20, 3), 5.0, 1.0, 0.0, kKvHoleFace, kKvLongHole, 0);
  // The four points still hold the corners of the round hole, so the zeros show that the call
  // overwrites them for a slot too.
  slot.GetLimitsFuro(p1, p2, p3, p4);
  for (const AcGePoint3d& p : {p1, p2, p3, p4}) expectPoint(p, 0, 0, 0);
}

TEST(KvVector, EntitiesForTheDrawableKinds) {
  for (KvVectorType t : {kKvAxisLine, kKvHiddenEdge, kKvVisibleEdge}) {
    // The caller owns the entity that comes back and has to delete it. The cast proves its class,
    // since it gives null for any other entity.
    AcDbEntity* e = KvVector(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 0, 0), t).getAcDbEntity();
    AcDbLine* line = AcDbLine::cast(e);
    ASSERT_NE(line, nullptr);
    expectPoint(line->endPoint(), 3, 0, 0);
    delete e;
  }
  AcDbEntity* e = KvVector(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0), AcGePoint3d(2, 0, 0), kKvArc)
                      .getAcDbEntity();
  AcDbArc* arc = AcDbArc::cast(e);
  ASSERT_NE(arc, nullptr);
  expectPoint(arc->center(), 1, 0, 0);
  EXPECT_NEAR(arc->radius(), 1.0, 1e-12);
  delete e;
  e = KvVector(AcGePoint3d(2, 3, 0), 1.5).getAcDbEntity();
  AcDbCircle* circle = AcDbCircle::cast(e);
  ASSERT_NE(circle, nullptr);
  expectPoint(circle->center(), 2, 3, 0);
  EXPECT_DOUBLE_EQ(circle->radius(), 1.5);
  delete e;
  // These kinds have no entity of their own and give null, so a caller has to test the result
  // before using it.
  for (KvVectorType t : {kKvHoleFace, kKvHoleAxis, kKvHoleSide, kKvBarAxis, kKvHiddenArc})
    EXPECT_EQ(KvVector(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 0, 0), t).getAcDbEntity(), nullptr);
}

TEST(KvVector, DwgRecordOrderAndRoundTrip) {
  kvtest::RecordingDwgFiler f;
  const KvVector v = richVector();
  EXPECT_EQ(v.dwgOutFields(&f), Acad::eOk);
  EXPECT_EQ(f.kinds(),
            (std::vector<std::string>{"Double", "UInt16", "Point3d", "Point3d", "Point3d", "Double",
                                      "Double", "UInt16", "Double", "Double", "Double", "UInt16",
                                      "Boolean", "Int32", "Int32"}));
  // The marker is the largest finite double. The oldest layout begins with the x coordinate of the
  // start point, so the first double must be a value no real coordinate takes if the reader is to
  // tell the layouts apart.
  EXPECT_EQ(f.items[0].text, "Double 1.7976931348623157e+308");
  EXPECT_EQ(f.items[1].text, "UInt16 3");
  f.rewind();
  KvVector back;
  EXPECT_EQ(back.dwgInFields(&f), Acad::eOk);
  EXPECT_EQ(fieldsOf(back), fieldsOf(v));
}

TEST(KvVector, OlderDwgLayouts) {
  const KvVector v = richVector();
  // The body shared by every layout: mid, end, angle, length, type, radius, folga, third, flag, hidden.
  auto body = [&v](AcDbDwgFiler* f) {
    f->writePoint3d(v.midPoint());
    f->writePoint3d(v.endPoint());
    f->writeDouble(v.direction());
    f->writeDouble(12.0);
    f->writeUInt16(5);
    f->writeDouble(2.5);
    f->writeDouble(0.25);
    f->writeDouble(7.5);
    f->writeUInt16(1);
    f->writeBoolean(1);
  };
  struct Case {
    const char* name;
    std::function<void(AcDbDwgFiler*)> write;
    int indexFur;
    KvVectorTypeEx typeEx;
  };
  const Case cases[] = {
      {"unmarked",
       [&](AcDbDwgFiler* f) {
         // Without a marker the start point is written as three separate doubles, and the reader
         // has already used up its x by the time it knows there is no marker.
         f->writeDouble(1);
         f->writeDouble(-2);
         f->writeDouble(0);
         body(f);
       },
       -1, kKvFromCutPlane},
      {"version 1",
       [&](AcDbDwgFiler* f) {
         f->writeDouble(KvVector::kRecordMarker);
         f->writeUInt16(1);
         f->writePoint3d(AcGePoint3d(1, -2, 0));
         body(f);
       },
       -1, kKvFromCutPlane},
      {"version 2",
       [&](AcDbDwgFiler* f) {
         f->writeDouble(KvVector::kRecordMarker);
         f->writeUInt16(2);
         f->writePoint3d(AcGePoint3d(1, -2, 0));
         body(f);
         f->writeInt32(11);
       },
       11, kKvFromCutPlane},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kvdb::MemoryDwgFiler f;
    c.write(&f);
    f.rewind();
    KvVector back;
    // Both values are set beforehand to show what a missing field does: the hole index falls back
    // to -1 unless the record holds one, while typeEx keeps the value the object had.
    back.setIndexFur(99);
    back.setTypeEx(kKvFromCutPlane);
    EXPECT_EQ(back.dwgInFields(&f), Acad::eOk);
    EXPECT_EQ(f.tell(), f.itemCount()) << "the whole record is read";
    expectPoint(back.startPoint(), 1, -2, 0);
    expectPoint(back.endPoint(), v.endPoint().x, v.endPoint().y, v.endPoint().z);
    EXPECT_EQ(back.type(), kKvHoleFace);
    EXPECT_EQ(back.vectorFlag(), kKvLongHole);
    EXPECT_EQ(back.hidden(), 1);
    EXPECT_DOUBLE_EQ(back.folga(), 0.25);
    EXPECT_EQ(back.IndexFur(), c.indexFur);
    EXPECT_EQ(back.typeEx(), c.typeEx);
    // The object counts as current after reading an old record, so saving it again writes the
    // newest layout.
    EXPECT_EQ(back.version(), 3);
  }

  kvdb::MemoryDwgFiler newer;
  newer.writeDouble(KvVector::kRecordMarker);
  newer.writeUInt16(4);
  newer.rewind();
  // The vector starts with every field filled, so a reader that stored anything before refusing
  // version 4 would show up in the comparison.
  KvVector n = richVector();
  EXPECT_EQ(n.dwgInFields(&newer), Acad::eMakeMeProxy);
  EXPECT_EQ(fieldsOf(n), fieldsOf(richVector()));
}

TEST(KvVector, DxfRecordKeepsAllButTheModifierLink) {
  kvdb::MemoryDxfFiler f;
  const KvVector v = richVector();
  EXPECT_EQ(v.dxfOutFields(&f), Acad::eOk);
  // The groups follow the order of the DWG record without its last two fields, which leaves 13 of
  // 15. The hidden mark shares code 170 with the version, the type and the flag.
  EXPECT_EQ(kvtest::dxfCodes(f),
            (std::vector<int>{40, 170, 10, 10, 10, 40, 40, 170, 40, 40, 40, 170, 170}));
  KvVector back;
  EXPECT_EQ(back.dxfInFields(&f), Acad::eOk);
  KvVector expected = v;
  expected.setIndexFur(-1);
  expected.setTypeEx(kKvNoModifier);
  EXPECT_EQ(fieldsOf(back), fieldsOf(expected));
}

TEST(KvVector, DxfWrongGroupStopsWithTheMessageAndPushesItBack) {
  kvdb::MemoryDxfFiler good;
  richVector().dxfOutFields(&good);
  const size_t n = kvtest::dxfCodes(good).size();
  // Each of the 13 groups is spoiled in turn, so no field can be read without its code being
  // checked.
  for (size_t bad = 0; bad < n; ++bad) {
    SCOPED_TRACE(bad);
    kvdb::MemoryDxfFiler f;
    kvtest::copyDxf(good, f, n, bad);
    KvVector back;
    EXPECT_EQ(back.dxfInFields(&f), Acad::eInvalidDxfCode);
    EXPECT_STREQ(f.errorMessage(), L"\nKV_MorIX erro ao ler DXF.");
    resbuf rb;
    ASSERT_EQ(f.readItem(&rb), Acad::eOk);
    EXPECT_EQ(rb.restype, kvtest::dxfCodes(good)[bad] + 1) << "the offending group is read again";
  }

  for (Adesk::Int16 version : {0, 4}) {
    SCOPED_TRACE(version);
    kvdb::MemoryDxfFiler f;
    f.writeDouble(AcDb::kDxfReal, KvVector::kRecordMarker);
    f.writeInt16(AcDb::kDxfXInt16, version);
    f.rewind();
    KvVector back;
    EXPECT_EQ(back.dxfInFields(&f), Acad::eInvalidDxfCode);
    resbuf rb;
    ASSERT_EQ(f.readItem(&rb), Acad::eOk);
    // The codes are right here and only the version is out of range. The version group is handed
    // back, not the marker before it, so the next read meets 170.
    EXPECT_EQ(rb.restype, 170);
  }
}

}  // namespace

// Ellipses: parameters and angles, measures, extents, transforms, snaps, intersections
// with the other curves, and their DXF groups.
#include <cmath>
#include <memory>

#include "EntityTestSupport.h"
#include "db/MemoryDxfFiler.h"

namespace {

// Compares by plain distance with the limit included. The default suits results with a closed
// form; callers pass 1e-7 for closest points and the nearest snap. A NaN coordinate makes the
// comparison false, so it fails the check rather than slipping through.
bool near(const AcGePoint3d& a, const AcGePoint3d& b, double tol = 1e-9) {
  return a.distanceTo(b) <= tol;
}

// a = 4 along X, b = 2, at the origin.
std::unique_ptr<AcDbEllipse> flat(double start = 0, double end = 2 * M_PI) {
  return std::make_unique<AcDbEllipse>(AcGePoint3d(), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0),
                                       0.5, start, end);
}

// The arc length by many chords, as a measure independent of the entity's own.
double chordLength(const AcDbEllipse& e) {
  // Reads the range from the entity instead of taking it from the caller, because the parameters
  // of an arc differ from its angles unless these are multiples of a quarter turn.
  double start = 0, end = 0;
  e.getStartParam(start);
  e.getEndParam(end);
  double total = 0;
  AcGePoint3d last;
  e.getPointAtParam(start, last);
  // Chords run short of the arc by an amount that falls with the square of the step, so this many
  // steps leave an error far below the 1e-6 the callers allow, even on the flat ellipse.
  const int n = 200000;
  for (int i = 1; i <= n; ++i) {
    AcGePoint3d p;
    // The double span is multiplied by i before the division by n; written as i / n first, it
    // would be integer division and give 0 until the last step.
    e.getPointAtParam(start + (end - start) * i / n, p);
    total += p.distanceTo(last);
    last = p;
  }
  return total;
}

TEST_F(EntityTest, EllipseAnglesParametersAndPoints) {
  auto e = std::make_unique<AcDbEllipse>(AcGePoint3d(1, 2, 0), AcGeVector3d::kZAxis,
                                         AcGeVector3d(4, 0, 0), 0.5, 0, M_PI / 2);
  AcGePoint3d start, end;
  ASSERT_EQ(e->getStartPoint(start), Acad::eOk);
  ASSERT_EQ(e->getEndPoint(end), Acad::eOk);
  // The arc starts at centre plus major axis, (1 + 4, 2), and a quarter turn later ends at centre
  // plus minor axis, (1, 2 + 2), the minor radius being 4 * 0.5.
  EXPECT_TRUE(near(start, AcGePoint3d(5, 2, 0)));
  EXPECT_TRUE(near(end, AcGePoint3d(1, 4, 0)));
  EXPECT_FALSE(e->isClosed());
  // The minor axis is normal x major x ratio: Z x (4, 0, 0) = (0, 4, 0), halved to (0, 2, 0). Its
  // direction fixes which way the parameter grows.
  EXPECT_TRUE(e->minorAxis().isEqualTo(AcGeVector3d(0, 2, 0)));
  // At 45 degrees the point of the ellipse has parameter atan(a / b).
  EXPECT_NEAR(e->paramAtAngle(M_PI / 4), std::atan(2.0), 1e-12);
  EXPECT_NEAR(e->angleAtParam(std::atan(2.0)), M_PI / 4, 1e-12);
  AcGePoint3d at45;
  ASSERT_EQ(e->getPointAtParam(std::atan(2.0), at45), Acad::eOk);
  // Offsets from the centre are equal at 45 degrees: 4 cos(atan 2) and 2 sin(atan 2) are both 4 /
  // sqrt(5), about 1.789.
  EXPECT_NEAR(at45.x - 1, at45.y - 2, 1e-12);
  double param = 0;
  ASSERT_EQ(e->getParamAtPoint(at45, param), Acad::eOk);
  EXPECT_NEAR(param, std::atan(2.0), 1e-12);
  EXPECT_EQ(e->getParamAtPoint(AcGePoint3d(1, 2, 0), param), Acad::eInvalidInput);  // the centre
  EXPECT_EQ(e->getParamAtPoint(AcGePoint3d(-3, 2, 0), param),
            Acad::eInvalidInput);  // on it, off the arc
  // Parameter pi is past the arc's end at pi / 2, so it is refused rather than evaluated on the
  // whole ellipse.
  EXPECT_EQ(e->getPointAtParam(M_PI, at45), Acad::eInvalidInput);
  // Setting angles keeps the whole ellipse whole.
  auto whole = flat();
  // Here isNull is true of a full, closed ellipse; it does not mean an empty entity.
  EXPECT_TRUE(whole->isNull());
  EXPECT_TRUE(whole->isClosed());
  // An end angle of a full turn must not be reduced to 0, which would leave start and end equal
  // and the sweep empty.
  ASSERT_EQ(whole->setEndAngle(2 * M_PI), Acad::eOk);
  EXPECT_TRUE(whole->isNull());
}

TEST_F(EntityTest, EllipseRefusesWhatIsNoEllipse) {
  auto e = flat();
  struct Case {
    const char* label;
    AcGeVector3d normal, major;
    double ratio;
  };
  const Case cases[] = {
      {"ratio 0", AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.0},
      {"ratio above 1", AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 1.5},
      {"zero axis", AcGeVector3d::kZAxis, AcGeVector3d(0, 0, 0), 0.5},
      {"axis along the normal", AcGeVector3d::kZAxis, AcGeVector3d(1, 0, 1), 0.5},
      {"zero normal", AcGeVector3d(0, 0, 0), AcGeVector3d(4, 0, 0), 0.5},
  };
  // The centre (9, 9, 9) is valid and differs from the present one, so a set that stored it before
  // refusing the other arguments would show in the centre check below.
  for (const Case& c : cases)
    EXPECT_EQ(e->set(AcGePoint3d(9, 9, 9), c.normal, c.major, c.ratio), Acad::eInvalidInput)
        << c.label;
  EXPECT_TRUE(e->center().isEqualTo(AcGePoint3d()));
  EXPECT_EQ(e->setMinorRadius(5), Acad::eInvalidInput);  // it would be the major one
  // The minor radius of 2 is kept while the major one changes, so a major radius of 1 would mean a
  // ratio of 2.
  EXPECT_EQ(e->setMajorRadius(1), Acad::eInvalidInput);
  EXPECT_EQ(e->setRadiusRatio(0), Acad::eInvalidInput);
  // One look at the minor radius covers the three refused setters: a change of either the ratio or
  // the major axis alone would move it from 2.
  EXPECT_DOUBLE_EQ(e->minorRadius(), 2.0);
}

TEST_F(EntityTest, EllipseLengthAreaAndDistances) {
  auto whole = flat();
  double start = 0, end = 0, length = 0;
  whole->getStartParam(start);
  whole->getEndParam(end);
  // The distance at the end parameter is the length of the whole curve, since distances run from
  // the start.
  ASSERT_EQ(whole->getDistAtParam(end, length), Acad::eOk);
  EXPECT_NEAR(length, chordLength(*whole), 1e-6);
  double area = 0;
  whole->getArea(area);
  EXPECT_NEAR(area, M_PI * 4 * 2, 1e-12);
  // A very flat one, where the speed changes fast near the ends of the major axis.
  AcDbEllipse thin(AcGePoint3d(), AcGeVector3d::kZAxis, AcGeVector3d(10, 0, 0), 0.02, 0.3, 2.9);
  thin.getEndParam(end);
  ASSERT_EQ(thin.getDistAtParam(end, length), Acad::eOk);
  EXPECT_NEAR(length, chordLength(thin), 1e-6);
  // Half the length is where the parameter and the distance agree on symmetry.
  double param = 0;
  ASSERT_EQ(whole->getParamAtDist(chordLength(*whole) / 2, param), Acad::eOk);
  EXPECT_NEAR(param, M_PI, 1e-6);
  // The segment between a quarter arc and its chord.
  auto quarter = flat(0, M_PI / 2);
  quarter->getArea(area);
  // The quarter sector has area pi * 8 / 4 and the triangle under the chord 4 * 2 / 2 = 4, which
  // leaves about 2.283.
  EXPECT_NEAR(area, M_PI * 8 / 4 - 4, 1e-12);
}

TEST_F(EntityTest, EllipseExtentsFollowItsTurn) {
  const double turn = 0.5;
  AcDbEllipse e(AcGePoint3d(3, 1, 0), AcGeVector3d::kZAxis,
                AcGeVector3d(2 * std::cos(turn), 2 * std::sin(turn), 0), 0.5);
  AcDbExtents box;
  ASSERT_EQ(e.getGeomExtents(box), Acad::eOk);
  // The half width of a turned ellipse is sqrt(a^2 cos^2 + b^2 sin^2), and the half height has
  // sine and cosine exchanged. With a = 2, b = 1 and a turn of 0.5 they are about 1.819 and 1.300,
  // less than the 2 a box around the full radius would give.
  const double hx =
      std::sqrt(4 * std::cos(turn) * std::cos(turn) + std::sin(turn) * std::sin(turn));
  const double hy =
      std::sqrt(4 * std::sin(turn) * std::sin(turn) + std::cos(turn) * std::cos(turn));
  EXPECT_TRUE(near(box.minPoint(), AcGePoint3d(3 - hx, 1 - hy, 0)));
  EXPECT_TRUE(near(box.maxPoint(), AcGePoint3d(3 + hx, 1 + hy, 0)));
  // The upper half only: its lowest points are the ends of the major axis.
  auto upper = flat(0, M_PI);
  AcDbExtents half;
  ASSERT_EQ(upper->getGeomExtents(half), Acad::eOk);
  EXPECT_TRUE(near(half.minPoint(), AcGePoint3d(-4, 0, 0)));
  EXPECT_TRUE(near(half.maxPoint(), AcGePoint3d(4, 2, 0)));
}

TEST_F(EntityTest, EllipseTransformsKeepItsPointsOnIt) {
  // A new matrix is the identity, so each of these maps differs from it in a single entry.
  AcGeMatrix3d stretch;
  stretch(0, 0) = 3.0;
  AcGeMatrix3d mirror;
  mirror(0, 0) = -1.0;
  AcGeMatrix3d shear;
  // x grows by 0.7 y, so the images of the two axes are no longer perpendicular. The entity has to
  // find new principal axes; transforming the old ones is not enough.
  shear(0, 1) = 0.7;
  struct Case {
    const char* label;
    AcGeMatrix3d xform;
  };
  const Case cases[] = {
      {"rotation",
       AcGeMatrix3d::rotation(0.8, AcGeVector3d(1, 1, 1).normal(), AcGePoint3d(1, 0, 0))},
      {"stretch", stretch},
      {"mirror", mirror},
      {"shear", shear},
      {"move", AcGeMatrix3d::translation(AcGeVector3d(5, -2, 1))},
  };
  for (const Case& c : cases) {
    auto e = flat(0.4, 2.2);
    double u0 = 0, u1 = 0;
    e->getStartParam(u0);
    e->getEndParam(u1);
    std::vector<AcGePoint3d> before;
    // Taken as angles, 0.4 and 2.2 give parameters of about 0.70 and 1.92, so 1.0 and 1.7 lie
    // inside the arc and can be evaluated.
    for (double u : {u0, 1.0, 1.7, u1}) {
      AcGePoint3d p;
      e->getPointAtParam(u, p);
      // The expected points are mapped on their own, before the entity changes, because a
      // parameter need not name the same point after the axes are chosen anew.
      p.transformBy(c.xform);
      before.push_back(p);
    }
    ASSERT_EQ(e->transformBy(c.xform), Acad::eOk) << c.label;
    EXPECT_LE(e->radiusRatio(), 1.0) << c.label;
    AcGePoint3d start, end;
    e->getStartPoint(start);
    e->getEndPoint(end);
    // Start must map to start and end to end, also under the mirror. That map turns a
    // counterclockwise run into a clockwise one, so the ends keep their roles only if the normal
    // turns over with it.
    EXPECT_TRUE(near(start, before.front())) << c.label;
    EXPECT_TRUE(near(end, before.back())) << c.label;
    // Inner points are sought by closeness and not by parameter, for the reason above; the search
    // is numeric, hence the looser tolerance.
    for (const AcGePoint3d& p : before) {
      AcGePoint3d on;
      e->getClosestPointTo(p, on);
      EXPECT_TRUE(near(on, p, 1e-7)) << c.label;
    }
  }
  // Flattened to a line it would be no ellipse: refused, unchanged.
  AcGeMatrix3d squash;
  squash(1, 1) = 0.0;
  auto e = flat();
  EXPECT_EQ(e->transformBy(squash), Acad::eNotApplicable);
  EXPECT_DOUBLE_EQ(e->minorRadius(), 2.0);
}

TEST_F(EntityTest, EllipseSnaps) {
  auto whole = flat();
  AcGePoint3dArray points;
  AcDbIntArray ids;
  const AcGeMatrix3d view;
  ASSERT_EQ(
      whole->getOsnapPoints(AcDb::kOsModeCen, 0, AcGePoint3d(), AcGePoint3d(), view, points, ids),
      Acad::eOk);
  ASSERT_EQ(points.length(), 1);
  EXPECT_TRUE(near(points[0], AcGePoint3d()));
  // Emptied between queries so that each count belongs to one snap mode alone. The ids are not
  // checked and are left as they are.
  points.setLogicalLength(0);
  whole->getOsnapPoints(AcDb::kOsModeQuad, 0, AcGePoint3d(), AcGePoint3d(), view, points, ids);
  ASSERT_EQ(points.length(), 4);
  // Quadrants come in order of parameter, so the second one is the end of the minor axis.
  EXPECT_TRUE(near(points[1], AcGePoint3d(0, 2, 0)));
  points.setLogicalLength(0);
  whole->getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(), AcGePoint3d(), view, points, ids);
  EXPECT_EQ(points.length(), 0);  // a whole ellipse has no ends
  // The middle of an arc is halfway along it, not at its middle parameter.
  auto arc = flat(0, M_PI / 2);
  points.setLogicalLength(0);
  arc->getOsnapPoints(AcDb::kOsModeMid, 0, AcGePoint3d(), AcGePoint3d(), view, points, ids);
  ASSERT_EQ(points.length(), 1);
  double toMid = 0, total = 0, end = 0;
  // The speed along the arc rises from 2 at parameter 0 to 4 at pi / 2, so the halfway point lies
  // beyond parameter pi / 4. Comparing distances, about 2.422 of 4.844, catches a midpoint taken
  // by parameter.
  arc->getDistAtPoint(points[0], toMid);
  arc->getEndParam(end);
  arc->getDistAtParam(end, total);
  EXPECT_NEAR(toMid, total / 2, 1e-7);
  // Perpendicular from the centre: the four axis ends.
  points.setLogicalLength(0);
  // The perpendicular is dropped from the last point, the second of the two points passed, while
  // the nearest snap below measures from the first, the pick point.
  whole->getOsnapPoints(AcDb::kOsModePerp, 0, AcGePoint3d(), AcGePoint3d(0.0, 0.0, 0), view, points,
                        ids);
  EXPECT_EQ(points.length(), 4);
  points.setLogicalLength(0);
  whole->getOsnapPoints(AcDb::kOsModeNear, 0, AcGePoint3d(0, 5, 0), AcGePoint3d(), view, points,
                        ids);
  ASSERT_EQ(points.length(), 1);
  EXPECT_TRUE(near(points[0], AcGePoint3d(0, 2, 0), 1e-7));
}

TEST_F(EntityTest, EllipseIntersectsTheOtherCurves) {
  // At y = 1 the ellipse gives x^2 = 16 (1 - 1/4) = 12, so the line cuts it at x = +-2 sqrt(3).
  const double s3 = std::sqrt(3.0);
  struct Case {
    const char* label;
    std::function<AcDbEntity*()> other;
    AcDb::Intersect mode;
    std::vector<AcGePoint3d> expected;
    double tol;
  };
  // With x^2 + 4 y^2 = 16, the circle x^2 + y^2 = 9 leaves 3 y^2 = 7 and x^2 = 20/3. The crossed
  // ellipse meets this one where |x| = |y|, so 5 x^2 = 16.
  const double r = std::sqrt(20.0 / 3), h = std::sqrt(7.0 / 3), q = std::sqrt(16.0 / 5);
  const Case cases[] = {
      {"line",
       [] { return new AcDbLine(AcGePoint3d(-10, 1, 0), AcGePoint3d(10, 1, 0)); },
       AcDb::kOnBothOperands,
       {{-2 * s3, 1, 0}, {2 * s3, 1, 0}},
       1e-9},
      {"short line, extended",
       [] { return new AcDbLine(AcGePoint3d(0, 1, 0), AcGePoint3d(1, 1, 0)); },
       AcDb::kExtendArg,
       {{-2 * s3, 1, 0}, {2 * s3, 1, 0}},
       1e-9},
      {"short line, not extended",
       [] { return new AcDbLine(AcGePoint3d(0, 1, 0), AcGePoint3d(1, 1, 0)); },
       AcDb::kOnBothOperands,
       {},
       1e-9},
      {"circle",
       [] { return new AcDbCircle(AcGePoint3d(), AcGeVector3d::kZAxis, 3); },
       AcDb::kOnBothOperands,
       {{r, h, 0}, {-r, h, 0}, {-r, -h, 0}, {r, -h, 0}},
       1e-9},
      {"upper half circle",
       [] { return new AcDbArc(AcGePoint3d(), 3, 0, M_PI); },
       AcDb::kOnBothOperands,
       {{r, h, 0}, {-r, h, 0}},
       1e-9},
      {"ellipse across it",
       [] {
         return new AcDbEllipse(AcGePoint3d(), AcGeVector3d::kZAxis, AcGeVector3d(0, 4, 0), 0.5);
       },
       AcDb::kOnBothOperands,
       {{q, q, 0}, {-q, q, 0}, {-q, -q, 0}, {q, -q, 0}},
       1e-9},
      {"polyline through it",
       [] {
         auto* p = new AcDbPolyline;
         p->addVertexAt(0, AcGePoint2d(0, -5));
         p->addVertexAt(1, AcGePoint2d(0, 5));
         return p;
       },
       AcDb::kOnBothOperands,
       {{0, -2, 0}, {0, 2, 0}},
       1e-9},
      {"line through its tilted plane",
       [] { return new AcDbLine(AcGePoint3d(4, 0, -1), AcGePoint3d(4, 0, 1)); },
       AcDb::kOnBothOperands,
       {{4, 0, 0}},
       1e-9},
  };
  auto self = flat();
  for (const Case& c : cases) {
    // Each case makes its entity on the heap and hands over ownership here; none is added to the
    // database.
    std::unique_ptr<AcDbEntity> other(c.other());
    AcGePoint3dArray points;
    ASSERT_EQ(self->intersectWith(other.get(), c.mode, points), Acad::eOk) << c.label;
    // The exact count comes first, so a crossing reported twice fails even though the search
    // below, which accepts any order, would find every expected point.
    ASSERT_EQ(points.length(), static_cast<int>(c.expected.size())) << c.label;
    for (const AcGePoint3d& want : c.expected) {
      bool found = false;
      for (int i = 0; i < points.length(); ++i) found = found || near(points[i], want, c.tol);
      EXPECT_TRUE(found) << c.label << " " << want.x << "," << want.y;
    }
    // Asked the other way round, the same points.
    AcGePoint3dArray back;
    // The extend mode names an operand by its role, so it has to be exchanged along with the
    // operands; otherwise the ellipse would be extended instead of the short line.
    other->intersectWith(self.get(), c.mode == AcDb::kExtendArg ? AcDb::kExtendThis : c.mode, back);
    EXPECT_EQ(back.length(), points.length()) << c.label << " reversed";
  }
  // An elliptical arc extended to its whole ellipse.
  auto upper = flat(0, M_PI);
  AcDbLine below(AcGePoint3d(-10, -1, 0), AcGePoint3d(10, -1, 0));
  AcGePoint3dArray points;
  upper->intersectWith(&below, AcDb::kOnBothOperands, points);
  EXPECT_EQ(points.length(), 0);
  // The first call left the array empty, so the two points counted next come from this call. They
  // lie at y = -1, on the half the arc does not cover.
  upper->intersectWith(&below, AcDb::kExtendThis, points);
  EXPECT_EQ(points.length(), 2);
}

TEST_F(EntityTest, EllipseDxfGroups) {
  // An arc across the start of the parameter: the end parameter comes below the start one.
  AcDbEllipse e(AcGePoint3d(1, 2, 0), AcGeVector3d::kZAxis, AcGeVector3d(0, 3, 0), 0.25, 5.0, 1.0);
  double start = 0, end = 0;
  e.getStartParam(start);
  e.getEndParam(end);
  kvdb::MemoryDxfFiler dxf;
  ASSERT_EQ(e.dxfOutFields(&dxf), Acad::eOk);
  dxf.rewind();
  resbuf item;
  bool sawMarker = false;
  while (dxf.readItem(&item) == Acad::eOk) {
    if (item.restype == 100 && std::wstring(item.resval.rstring) == L"AcDbEllipse")
      sawMarker = true;
    // The major axis is written as a vector from the centre, (0, 3, 0), not as the point (1, 5, 0)
    // where it ends.
    if (item.restype == 11) {
      EXPECT_TRUE(
          near(AcGePoint3d(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]),
               AcGePoint3d(0, 3, 0)));
    }
    if (item.restype == 40) {
      EXPECT_DOUBLE_EQ(item.resval.rreal, 0.25);
    }
    // Angles 5.0 and 1.0 at ratio 0.25 have parameters of about 4.79 and 1.41, and the entity
    // itself holds the end a turn higher, at about 7.69. The group must carry the value within one
    // turn, here 1.41.
    if (item.restype == 42) {
      EXPECT_GT(item.resval.rreal, 0);
      EXPECT_LE(item.resval.rreal, 2 * M_PI);
    }
  }
  EXPECT_TRUE(sawMarker);
  // The loop above has consumed the groups, so the filer goes back to the first one before the
  // entity reads them.
  dxf.rewind();
  AcDbEllipse back;
  ASSERT_EQ(back.dxfInFields(&dxf), Acad::eOk);
  double backStart = 0, backEnd = 0;
  back.getStartParam(backStart);
  back.getEndParam(backEnd);
  EXPECT_NEAR(backStart, start, 1e-12);
  EXPECT_NEAR(backEnd, end, 1e-12);
  // The end was written below the start, so reading must add the full turn again, 1.41 becoming
  // 7.69; without it the sweep would run backwards.
  EXPECT_GT(backEnd, backStart);
  // A ratio outside (0, 1] is a bad record.
  kvdb::MemoryDxfFiler bad;
  bad.writeString(AcDb::kDxfSubclass, L"AcDbEllipse");
  bad.writePoint3d(AcDb::kDxfXCoord, AcGePoint3d());
  bad.writePoint3d(static_cast<AcDb::DxfCode>(11), AcGePoint3d(1, 0, 0));
  // Marker, centre and major axis are well formed, which leaves the ratio of 2.0 as the value to
  // be refused.
  bad.writeDouble(AcDb::kDxfReal, 2.0);
  bad.rewind();
  AcDbEllipse probe;
  EXPECT_EQ(probe.dxfInFields(&bad), Acad::eInvalidInput);
}

}  // namespace

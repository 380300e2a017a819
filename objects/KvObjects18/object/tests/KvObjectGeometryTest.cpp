// Section-to-view transforms, scaling, extreme points and the measures of a member.
#include "tests/KvObjectTestSupport.h"

// The point goes from section to view and back, and must return to its start within 1e-9. Nonzero
// values for both the view angle and the section angle matter here, since a mistake in the order
// of the two rotations could go unseen with one of them at zero.
TEST_F(KvObjectTest, SectionToViewTransformRoundTrips) {
  struct Case {
    int view;
    double angleVista;
    double angleSecao;
  };
  const Case cases[] = {{0, 0.3, 0.4}, {6, 0.3, 0.4},  {1, 0.5, 0.2},
                        {2, 1.0, 0.0}, {3, -0.7, 1.1}, {4, 2.0, kTestPi / 2}};
  for (const Case& c : cases) {
    KvTestRect m;
    m.buildSide(static_cast<KvObject::KvVistas>(c.view), AcGePoint3d(10, 20, 0), c.angleVista, 300);
    m.setAngleSecao(c.angleSecao);
    AcGePoint3d p(3, -4, 25);
    ASSERT_EQ(m.secaoToVistaXForm(p), Acad::eOk) << c.view;
    ASSERT_EQ(m.vistaToSecaoXForm(p), Acad::eOk) << c.view;
    expectPoint(p, 3, -4, 25, 1e-9);
    // The vector takes the opposite order, view to section first, so the two transforms are
    // checked as inverses from both sides.
    AcGeVector3d v(1, 2, 3);
    m.vistaToSecaoXForm(v);
    m.secaoToVistaXForm(v);
    EXPECT_TRUE(v.isEqualTo(AcGeVector3d(1, 2, 3))) << c.view;
  }
}

TEST_F(KvObjectTest, TopViewLaysTheMemberAlongMinusZ) {
  KvTestRect m;
  m.buildSide(KvObject::Superior, AcGePoint3d(10, 20, 0), 0, 300);
  // The member runs along the section's negative Z, so z = -120 lies 120 along it. With the start
  // at x = 10 and a view angle of 0, the point lands at 10 + 120 = 130, still on y = 20.
  AcGePoint3d p(0, 0, -120);
  m.secaoToVistaXForm(p);
  expectPoint(p, 130, 20, 0, 1e-9);
  AcGePoint3d origin = AcGePoint3d::kOrigin;
  m.secaoToVistaXForm(origin);
  expectPoint(origin, 10, 20, 0, 1e-9);
  // The section's +Y faces the viewer.
  AcGeVector3d y = AcGeVector3d::kYAxis;
  // Being a direction, the vector must be rotated without the start point's offset, which the
  // point overload does add.
  m.secaoToVistaXForm(y);
  EXPECT_TRUE(y.isEqualTo(AcGeVector3d::kZAxis));
}

TEST_F(KvObjectTest, RealViewComesFromTheTransform) {
  struct Case {
    int view;
    double angleSecao;
    int real;
  };
  // With a section angle of zero the real view equals the stored one. Half a turn of the section
  // makes view 1 show what view 2 would, and the section view stays 0 whatever its angle.
  const Case cases[] = {{1, 0, 1}, {2, 0, 2}, {3, 0, 3}, {4, 0, 4}, {1, kTestPi, 2}, {0, 1.0, 0}};
  for (const Case& c : cases) {
    KvTestRect m;
    m.buildSide(static_cast<KvObject::KvVistas>(c.view), AcGePoint3d::kOrigin, 0.4, 300);
    m.setAngleSecao(c.angleSecao);
    // Vista(1) derives the view from the transform, while Vista(0) gives back the stored number
    // and ignores the section angle.
    EXPECT_EQ(m.Vista(1), c.real) << c.view << " " << c.angleSecao;
    EXPECT_EQ(m.Vista(0), c.view);
  }
  KvTestRect skew;
  skew.buildSide(KvObject::Superior, AcGePoint3d::kOrigin, 0, 300);
  skew.setAngleSecao(0.3);
  // A section angle of 0.3 brings no side square to the viewer, so the result is -2 instead of a
  // view number. vistaStr turns that into a name and still returns 1.
  EXPECT_EQ(skew.Vista(1), -2);
  wchar_t buf[32] = L"";
  EXPECT_EQ(skew.vistaStr(buf, 32, 1), 1);
  EXPECT_STREQ(buf, L"Desconhecida");
}

TEST_F(KvObjectTest, TransformsRefuseTheUnsetView) {
  // Without buildSide or setVista the member has no view, so there is no transform to apply. Each
  // overload must report this and leave its argument as the caller passed it.
  KvTestRect m;
  AcGeMatrix3d given = AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3));
  AcGeMatrix3d mat = given;
  EXPECT_EQ(m.secaoToVistaXForm(mat), 1);
  EXPECT_TRUE(mat.isEqualTo(given));
  AcGePoint3d p(1, 1, 1);
  EXPECT_EQ(m.secaoToVistaXForm(p), 1);
  expectPoint(p, 1, 1, 1);
  EXPECT_EQ(m.scaleRef(p, 0), Acad::eNotApplicable);
  AcGeVector3d v(1, 0, 0);
  EXPECT_EQ(m.scaleRef(v, 0), Acad::eNotApplicable);
  AcGePoint2d q(1, 1);
  // The refusal codes differ by overload: the 3D point and the vector get eNotApplicable, the 2D
  // point gets a plain 1. Compare with eOk instead of one particular error.
  EXPECT_EQ(m.scaleRef(q, 0), 1);
}

TEST_F(KvObjectTest, ScaleRefActsInTheMembersOwnDirections) {
  KvTestRect m;
  m.buildSide(KvObject::Superior, AcGePoint3d(10, 20, 0), kTestPi / 2, 300);
  // The factors follow the member and not the drawing axes. At a view angle of 90 degrees the X
  // factor stretches along drawing Y, and the Y factor acts along drawing X.
  m.setXscale(2);
  m.setYscale(3);
  AcGePoint3d p(10, 70, 0);  // 50 along the member from the scaling origin
  ASSERT_EQ(m.scaleRef(p, 0), Acad::eOk);
  // The distance of 50 along the member doubles to 100, so y becomes 20 + 100 = 120. Nothing
  // changes across the member because the point lies on its axis.
  expectPoint(p, 10, 120, 0, 1e-9);
  ASSERT_EQ(m.unscaleRef(p), Acad::eOk);
  expectPoint(p, 10, 70, 0, 1e-9);
  AcGePoint3d across(5, 20, 0);  // 5 to the right of the member
  m.scaleRef(across, 0);
  // The distance of 5 from the axis triples to 15, which puts x at 10 - 15 = -5.
  expectPoint(across, -5, 20, 0, 1e-9);
  AcGePoint2d q(10, 70);
  ASSERT_EQ(m.scaleRef(q, 0), Acad::eOk);
  EXPECT_NEAR(q.y, 120, 1e-9);
  m.unscaleRef(q);
  EXPECT_NEAR(q.y, 70, 1e-9);
  // Views 2 and 3 scale about the end of the bar axis.
  KvTestRect back;
  back.buildSide(KvObject::Inferior, AcGePoint3d::kOrigin, 0, 300);
  back.setXscale(0.5);
  AcGePoint3d r(100, 0, 0);
  back.scaleRef(r, 0);
  // The fixed point is x = 300, the far end. The point lies 200 before it, the factor 0.5 leaves
  // 100, and 300 - 100 gives 200. Scaling about the start would have given 50.
  expectPoint(r, 200, 0, 0, 1e-9);
}

TEST_F(KvObjectTest, ExtremePointsAreTheSameInTheMemberFrame) {
  // Both angles must give the same numbers, because the corners come back as if the member had not
  // been turned. A plain bounding box in drawing coordinates would grow at 30 degrees.
  for (double deg : {0.0, 30.0}) {
    KvTestRect m(100, 200);
    const AcGePoint3d start(50, 60, 0);
    m.buildSide(KvObject::Esquerda, start, deg * kTestPi / 180, 1000);
    AcGePoint3d p[4];
    m.GetExtremePoints(p[0], p[1], p[2], p[3], 0, 0);
    // Relative to the start point, turned so that the member runs along +X.
    expectPoint(p[0], 50, 160, 0, 1e-9);
    expectPoint(p[1], 50, -40, 0, 1e-9);
    expectPoint(p[2], 1050, 160, 0, 1e-9);
    expectPoint(p[3], 1050, -40, 0, 1e-9);
    EXPECT_NEAR(m.width(), 1000, 1e-9);
    EXPECT_NEAR(m.height(), 200, 1e-9);
    const AcGeVector2d s = m.size();
    EXPECT_NEAR(s.x, 1000, 1e-9);
    EXPECT_NEAR(s.y, 200, 1e-9);
    AcGePoint3d two[2];
    // The two-point overload gives the diagonal from lower start to upper end, which are the
    // second and third corners of the four-point form.
    m.GetExtremePoints(two[0], two[1], 0, 0);
    expectPoint(two[0], 50, -40, 0, 1e-9);
    expectPoint(two[1], 1050, 160, 0, 1e-9);
  }
}

TEST_F(KvObjectTest, ExtremePointsSkipWhatTheFlagsLeaveOut) {
  KvTestRect m(100, 20);
  m.buildSide(KvObject::Superior, AcGePoint3d::kOrigin, 0, 100);
  // A hidden edge reaching below, and an axis running past the outline.
  KvVector low(AcGePoint3d(0, -50, 0), AcGePoint3d(100, -50, 0), kKvVisibleEdge);
  // The edge carries the outline flag, so its being hidden is the one thing that can leave it out
  // of the extent.
  low.setVectorFlag(kKvOutlineEdge);
  low.setHidden(1);
  m.AddVertex(low);
  KvVector axis;
  m.GetVectorEixo(KvObject::Superior, axis);
  axis.setEndPoint(AcGePoint3d(300, 0, 0));
  m.UpdateVectorEixo(KvObject::Superior, axis);
  AcGePoint3d p[4];
  // The first flag takes the axis into the extent when set, and the second leaves hidden edges out
  // when set. With 0 and 1 just the visible outline counts, from y = -10 to 10 and up to x = 100.
  m.GetExtremePoints(p, 0, 1);
  expectPoint(p[1], 0, -10);
  expectPoint(p[2], 100, 10);
  m.GetExtremePoints(p, 0, 0);
  expectPoint(p[1], 0, -50);
  m.GetExtremePoints(p, 1, 1);
  expectPoint(p[2], 300, 10);
  // An edge without the outline flag does not count.
  KvVector plain(AcGePoint3d(0, 90, 0), AcGePoint3d(100, 90, 0), kKvVisibleEdge);
  m.AddVertex(plain);
  m.GetExtremePoints(p, 0, 0);
  expectPoint(p[0], 0, 10);
}

TEST_F(KvObjectTest, ExtremePointsReachAnArcsOuterPoint) {
  KvTestRect m(100, 20);
  m.buildSide(KvObject::Superior, AcGePoint3d::kOrigin, 0, 100);
  // A half-round end beyond x = 100.
  KvVector arc(AcGePoint3d(100, -10, 0), AcGePoint3d(110, 0, 0), AcGePoint3d(100, 10, 0), kKvArc);
  arc.setVectorFlag(kKvOutlineEdge);
  m.AddVertex(arc);
  AcGePoint3d p[4];
  m.GetExtremePoints(p, 0, 0);
  // Both ends of the arc lie at x = 100, so its ends alone would miss the bulge. The middle point
  // at x = 110 has to be taken into account.
  expectPoint(p[2], 110, 10, 0, 1e-9);
}

TEST_F(KvObjectTest, NoExtentWhereNothingCounts) {
  KvTestRect unset;
  // The edge is stored under the unset view, yet width and height stay zero because that view has
  // no extent.
  unset.AddVertex(KvVector(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), kKvVisibleEdge),
                  KvObject::VistaIndefinida);
  EXPECT_EQ(unset.width(), 0.0);
  EXPECT_EQ(unset.height(), 0.0);
  KvTestRect empty;
  empty.setVista(KvObject::Direita);
  AcGePoint3d p[4] = {AcGePoint3d(1, 1, 1), AcGePoint3d(1, 1, 1), AcGePoint3d(1, 1, 1),
                      AcGePoint3d(1, 1, 1)};
  empty.GetExtremePoints(p, 1, 0);
  // With no vertices in the view the output is left untouched, so a caller must set the points
  // beforehand or it reads stale values.
  expectPoint(p[0], 1, 1, 1);
  EXPECT_EQ(empty.width(), 0.0);
}

TEST_F(KvObjectTest, ExtremePointsOfTheSectionAreRelativeToItsOrigin) {
  KvTestRect m(100, 10);
  AcGePoint3d p[4];
  // The section outline does not exist until buildGeratriz has run, so the measure is refused at
  // first.
  EXPECT_EQ(m.GetExtremePointsSecao(p), Acad::eNotApplicable);
  m.buildGeratriz();
  // The last entry of the outline, at index Qtd(), holds the section origin and is marked by 5000
  // in place of a bulge. Moving it to (-50, 0) shifts the results: the corner at (-50, -5) reads
  // as (0, -5).
  m.geratriz().Troca(AcGeVector3d(-50, 0, 0), 5000, m.geratriz().Qtd());
  ASSERT_EQ(m.GetExtremePointsSecao(p), Acad::eOk);
  expectPoint(p[1], 0, -5);
  expectPoint(p[2], 100, 5);
  expectPoint(p[0], 0, 5);
  expectPoint(p[3], 100, -5);
}

TEST_F(KvObjectTest, WeightAndPaintingAreaFromAreaAndPerimeter) {
  KvTestRect m;
  m.setMeasures(1000, 400);
  m.buildSide(KvObject::Superior, AcGePoint3d::kOrigin, 0, 6000);
  EXPECT_NEAR(m.getComprimento(), 6000, 1e-9);
  // An area of 1000 over a length of 6000 gives a volume of 6.0e6, and at 7.85e-6 per unit of
  // volume the weight is 47.1.
  EXPECT_NEAR(m.getPeso(), 47.1, 1e-9);
  // The sides give 400 * 6000 = 2.4e6 and the two end faces 2 * 1000, together 2402000, which is
  // 2.402 after division by 1e6.
  EXPECT_NEAR(m.getAreaPintura(), 2.402, 1e-12);
  EXPECT_NEAR(m.getVolume(), 6.0e6, 1e-3);
  double w = 5;
  // A result of 0 comes with the output overwritten by zero, so the earlier value of 5 does not
  // survive.
  EXPECT_EQ(m.getLinearWeight(w), 0);
  EXPECT_EQ(w, 0.0);
  // The base class answers nothing of its own.
  KvObject plain;
  EXPECT_EQ(plain.getPeso(), 0.0);
  EXPECT_EQ(plain.getAreaPintura(), 0.0);
  wchar_t dims[8] = L"keep";
  plain.getDimensoes(dims);
  EXPECT_STREQ(dims, L"keep");
  EXPECT_EQ(plain.GeratrizLength().length(), 0);
}

TEST_F(KvObjectTest, LengthBySourceOfTheView) {
  KvTestRect m;
  m.buildSide(KvObject::Superior, AcGePoint3d::kOrigin, 0, 6000);
  m.setComprimento(1);  // a side view measures its outline
  EXPECT_NEAR(m.getComprimento(), 6000, 1e-9);
  // With the project flag set, the length is the distance from start point to end point. Moving
  // the end to x = 3000 changes it at once, though the outline is still 6000 long.
  m.setProjeto(1);
  m.setendPoint(AcGePoint3d(3000, 0, 0));
  EXPECT_NEAR(m.getComprimento(), 3000, 1e-9);
  m.setVista(KvObject::Secao);
  EXPECT_EQ(m.getComprimento(), 1.0);  // a section keeps the stored length
}

TEST_F(KvObjectTest, CentreLineMeasures) {
  KvTestRect m;
  KvGeratriz flat;
  flat.Add(AcGeVector3d(0, 0, 0), 0);
  flat.Add(AcGeVector3d(100, 0, 0), 0);
  flat.Add(AcGeVector3d(0, 0, 0), 5000);
  // The area is the length of the centre line times the thickness passed in, here 100 * 8. The
  // closing 5000 entry is no part of the line.
  EXPECT_NEAR(m.Calcula_AreaGeratriz(flat, 8), 800, 1e-9);

  // A quarter bend of centre radius 10 between two legs.
  const double quarter = 127 * std::tan(kTestPi / 8);
  KvGeratriz bend;
  bend.Add(AcGeVector3d(0, 0, 0), 0);
  // The bulge is 127 times the tangent of a quarter of the arc's angle, so a 90 degree bend uses
  // the tangent of 22.5 degrees. The arc runs from this vertex to the next.
  bend.Add(AcGeVector3d(50, 0, 0), quarter);
  bend.Add(AcGeVector3d(60, 10, 0), 0);
  bend.Add(AcGeVector3d(60, 60, 0), 0);
  bend.Add(AcGeVector3d(0, 0, 0), 5000);
  // Each leg is 50 long and the arc is a quarter of a circle of radius 10, so 5 pi. Times the
  // thickness of 2 this makes 100 + 10 pi + 100.
  EXPECT_NEAR(m.Calcula_AreaGeratriz(bend, 2), 2 * 50 + 10 * kTestPi + 2 * 50, 1e-6);
  const AcArray<double> one = KvObject::Calcula_LengthGeratriz(bend);
  ASSERT_EQ(one.length(), 1);
  EXPECT_NEAR(one[0], 100 + 5 * kTestPi, 1e-6);

  // Two parts; the marker gives the second its thickness.
  KvGeratriz parts;
  parts.Add(AcGeVector3d(0, 0, 0), 0);
  // The marker ends the first part, so the jump from (100, 0) to (0, 50) adds no length. The first
  // part is 100 * 8; the second is 40 * 10, its 10 being what the marker holds above 6000.
  parts.Add(AcGeVector3d(100, 0, 0), 6010);
  parts.Add(AcGeVector3d(0, 50, 0), 0);
  parts.Add(AcGeVector3d(40, 50, 0), 0);
  parts.Add(AcGeVector3d(0, 0, 0), 5000);
  EXPECT_NEAR(m.Calcula_AreaGeratriz(parts, 8), 800 + 400, 1e-9);
  const AcArray<double> two = KvObject::Calcula_LengthGeratriz(parts);
  ASSERT_EQ(two.length(), 2);
  EXPECT_NEAR(two[0], 100, 1e-9);
  EXPECT_NEAR(two[1], 40, 1e-9);
}

TEST_F(KvObjectTest, OrientingTheSectionForAView) {
  KvTestRect m(100, 10);
  KvGeratriz g;
  EXPECT_EQ(m.ajustaGeratriz(KvObject::Superior, g), Acad::eNotApplicable);
  m.buildGeratriz();
  // An arc bulge on the first side shows the mirror's effect.
  m.geratriz().Troca(m.geratriz().GetVertex(0), 20, 0);
  g = m.geratriz();
  EXPECT_EQ(m.ajustaGeratriz(KvObject::VistaIndefinida, g), Acad::eNotApplicable);
  struct Case {
    int view;
    double x0, y0, bulge0;
  };
  // The first corner starts at (-50, -5) with bulge 20. View 1 keeps it, view 4 turns it a quarter
  // to (5, -50), views 2 and 6 mirror it, and view 3 does both. A mirror reverses the sense of an
  // arc, so exactly those three flip the bulge's sign.
  const Case cases[] = {
      {1, -50, -5, 20}, {2, -50, 5, -20}, {4, 5, -50, 20}, {6, 50, -5, -20}, {3, 5, 50, -20}};
  for (const Case& c : cases) {
    g = m.geratriz();
    EXPECT_EQ(m.ajustaGeratriz(static_cast<KvObject::KvVistas>(c.view), g), Acad::eOk);
    EXPECT_NEAR(g.GetVertex(0).x, c.x0, 1e-9) << c.view;
    EXPECT_NEAR(g.GetVertex(0).y, c.y0, 1e-9) << c.view;
    EXPECT_EQ(g.GetBulge(0), c.bulge0) << c.view;
    EXPECT_EQ(g.GetBulge(g.Qtd()), 5000.0) << c.view;
  }
  // The stored outline is never touched.
  EXPECT_EQ(m.geratriz().GetVertex(0).x, -50.0);

  // A turned member: the unset view still turns the copy by the section angle, and only that.
  m.setAngleSecao(kTestPi / 2);
  g = m.geratriz();
  // A refusal does not mean the copy is unchanged: the quarter turn has moved (-50, -5) to (5,
  // -50) although the status is eNotApplicable.
  EXPECT_EQ(m.ajustaGeratriz(KvObject::VistaIndefinida, g), Acad::eNotApplicable);
  EXPECT_NEAR(g.GetVertex(0).x, 5, 1e-9);
  EXPECT_NEAR(g.GetVertex(0).y, -50, 1e-9);
  EXPECT_EQ(g.GetBulge(0), 20.0);
}

TEST_F(KvObjectTest, MirroringKeepsMarkersAndTheOrigin) {
  KvGeratriz g;
  g.Add(AcGeVector3d(1, 0, 0), 30);
  g.Add(AcGeVector3d(5, 0, 0), 6012);
  g.Add(AcGeVector3d(5, 5, 0), 0);
  g.Add(AcGeVector3d(2, 0, 0), -5000);
  // The mirror line runs through the origin held in the last entry, here x = 2, so 1 goes to 3 and
  // 5 goes to -1. Real bulges change sign, but values used as markers must keep theirs, or the
  // part breaks and the end of the outline would no longer be recognised.
  KvObject::Mirror_vetores(g, AcGeVector3d::kYAxis);
  EXPECT_EQ(g.GetBulge(0), -30.0);
  EXPECT_EQ(g.GetBulge(1), 6012.0);
  EXPECT_EQ(g.GetBulge(2), 0.0);
  EXPECT_EQ(g.GetBulge(3), -5000.0);
  EXPECT_NEAR(g.GetVertex(0).x, 3, 1e-12);  // about x = 2
  EXPECT_NEAR(g.GetVertex(1).x, -1, 1e-12);

  KvFuro f;
  f.Add(AcGeVector3d(1, 2, 3), AcGeVector3d(1, 2, 13), 14, 5, 0.7);
  // The line passes through x = 4, so x = 1 becomes 2 * 4 - 1 = 7. Y is kept, and z changes from 3
  // to -3 and from 13 to -13.
  KvObject::Mirror_furacao(f, AcGePoint3d(4, 0, 0));
  ASSERT_EQ(f.Qtd(), 1);
  // The host's mirror about a line is the half turn about it: positions along the member
  // change sign with X.
  EXPECT_TRUE(f.getIni(0).isEqualTo(AcGeVector3d(7, 2, -3)));
  EXPECT_TRUE(f.getFim(0).isEqualTo(AcGeVector3d(7, 2, -13)));
  EXPECT_EQ(f.getDiametro(0), 14.0);
  EXPECT_EQ(f.getStretch(0), 5.0);
  EXPECT_EQ(f.getAngle(0), 0.0);  // a mirrored hole loses its angle

  AcGeVector3d down(0, -1, 0), left(-1, 0, 0), right(1, 0, 0);
  // Angles are counted from +X and are not negative, so straight down is three quarters of a turn
  // and not minus one quarter.
  EXPECT_NEAR(KvObject::orientacao(down), 3 * kTestPi / 2, 1e-12);
  EXPECT_NEAR(KvObject::orientacao(left), kTestPi, 1e-12);
  EXPECT_NEAR(KvObject::orientacao(right), 0, 1e-12);
}

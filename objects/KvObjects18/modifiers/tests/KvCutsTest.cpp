// Stored modifiers of a member: cut planes, cut-outs, splits, the visual limits and the
// shortened representation, on members placed in a drawing.
#include "LinksTestSupport.h"
#include <algorithm>
#include <sstream>

#include "ge/AcGeLine3d.h"

// Checks that changes stored on a member survive regeneration, reach linked copies and land where
// they were drawn. Each test places members in a drawing, opens one through with, changes it, then
// reads its vector list or its stored planes, cut-outs, splits and limits. Some drawing is put off
// until the member is closed, so those tests check the result in a second with block. Calls that
// alter the view, angle or section directly are followed by Gera_KvVector, which rebuilds the
// vectors from the stored data.
ACRX_DXF_DEFINE_MEMBERS(KvTestRect, KvObject, 29, 9, 3071, KV_TEST_RECT, KvCutsTests)

namespace {

struct ViewPoint {
  double x, y;
};

// The side points of the planes as seen in the view, in list order.
std::vector<ViewPoint> planeSides(KvObject* m) {
  KvPlanoCorte out;
  m->getCortes(out, 1);
  std::vector<ViewPoint> r;
  for (int i = 0; i < out.Qtd(); ++i) {
    const AcGePoint3d& s = out.GetSide(static_cast<Adesk::UInt16>(i));
    r.push_back({s.x, s.y});
  }
  return r;
}

// Returns copies of the vectors, which outlive a later rebuild of the member's list.
std::vector<KvVector> withFlag(KvTestRect* m, KvVectorFlag flag) {
  std::vector<KvVector> r;
  KvObjectArray<KvVector>* list = m->list(KvObject::VistaIndefinida);
  for (int i = 0; i < list->length(); ++i)
    if ((*list)[i].vectorFlag() == flag) r.push_back((*list)[i]);
  return r;
}

// Builds a cut-out with straight edges only, adding one zero bulge per point so that both arrays
// stay the same length. The reference point lies in the part to be taken away.
KvObjectRecorte cope(std::initializer_list<ViewPoint> pts, ViewPoint ref) {
  AcArray<AcGePoint2d> points;
  AcArray<double> bulges;
  for (const ViewPoint& p : pts) {
    points.append(AcGePoint2d(p.x, p.y));
    bulges.append(0.0);
  }
  return KvObjectRecorte(points, bulges, AcGePoint2d(ref.x, ref.y));
}

}  // namespace

// The checks below depend on when a member is opened and closed: a with block ends the change, and
// put-off drawing happens then.
class CutsTest : public LinksTest {};

// A plate 1000 long from the origin along +X, seen from above (long edges at y = -5 and 5).
TEST_F(CutsTest, CutLinesThatMissTheMemberOrHoldTheSidePointStoreNothing) {
  const AcGeVector3d none(0, 0, 0);
  struct Case {
    const char* what;
    // The second line's points lie at x = -20 and -10, before the start at 0, and the third's at
    // 1010 and 1030, past the length of 1000. The fourth keeps y = 20 and so crosses no long edge.
    AcGePoint3d p1, p2, side;
  } cases[] = {
      {"side point on the line", {500, -50, 0}, {500, 50, 0}, {500, 20, 0}},
      {"both crossings before the start", {-20, -50, 0}, {-10, 50, 0}, {-100, 0, 0}},
      {"both crossings beyond the length", {1010, -50, 0}, {1030, 50, 0}, {1100, 0, 0}},
      {"parallel to the long edges", {0, 20, 0}, {100, 20, 0}, {50, 40, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const AcDbObjectId id =
        place(KvObject::Superior, AcGePoint3d(0, 0, 0), 1000, KvObject::ObjetoVista);
    with(id, [&](KvTestRect* m) {
      // The case is const, so the call gets its own copies of the points.
      AcGePoint3d p1 = c.p1, p2 = c.p2, side = c.side;
      EXPECT_EQ(m->Corte(p1, p2, side, 0, 0), Acad::eNotApplicable);
      EXPECT_EQ(m->numCortes(), 0);
    });
  }
  const AcDbObjectId id =
      place(KvObject::Superior, AcGePoint3d(0, 0, 0), 1000, KvObject::ObjetoVista);
  with(id, [&](KvTestRect* m) {
    // The line and side point used here would make a normal cut through the middle; the projection
    // setting alone causes the refusal.
    m->setProjeto(1);
    AcGePoint3d p1(500, -50, 0), p2(500, 50, 0), side(900, 0, 0);
    EXPECT_EQ(m->Corte(p1, p2, side, 0, 0), Acad::eNotApplicable);
    EXPECT_EQ(m->numCortes(), 0);
  });
}

TEST_F(CutsTest, ACutLineWithOneCrossingInsideIsStoredWithItsSidePoint) {
  const AcDbObjectId id =
      place(KvObject::Superior, AcGePoint3d(0, 0, 0), 1000, KvObject::ObjetoVista);
  with(id, [&](KvTestRect* m) {
    // Crosses y = -5 at x = -10 (before the start) and y = 5 at x = 10.
    AcGePoint3d p1(-10, -5, 0), p2(10, 5, 0), side(-50, 0, 0);
    EXPECT_EQ(m->Corte(p1, p2, side, 0, 0), Acad::eOk);
    ASSERT_EQ(m->numCortes(), 1);
    const auto sides = planeSides(m);
    // The side point comes back as given, although it lies before the start of the member.
    EXPECT_NEAR(sides[0].x, -50, 1e-9);
    EXPECT_NEAR(sides[0].y, 0, 1e-9);
    AcArray<int> start;
    // With its side point toward the start, the plane counts as a start plane. getCortesStart
    // returns the count as well as filling the list.
    EXPECT_EQ(m->getCortesStart(start), 1);
  });
}

TEST_F(CutsTest, RemovingTheStartPlanesKeepsTheOthersInOrder) {
  const AcDbObjectId id =
      place(KvObject::Superior, AcGePoint3d(0, 0, 0), 1000, KvObject::ObjetoVista);
  with(id, [&](KvTestRect* m) {
    // Each pair is the x of the cut line and the x of its side point. A side point below the line
    // takes the start, one above it the end, so planes 0 and 2 belong to the start and 1 and 3 to
    // the end.
    const double cuts[][2] = {{100, 50}, {900, 950}, {200, 0}, {800, 990}};
    for (const auto& c : cuts) {
      AcGePoint3d p1(c[0], -50, 0), p2(c[0], 50, 0), side(c[1], 0, 0);
      ASSERT_EQ(m->Corte(p1, p2, side, 0, 0), Acad::eOk);
    }
    AcArray<int> start, end;
    EXPECT_EQ(m->getCortesStart(start), 2);
    EXPECT_EQ(m->getCortesEnd(end), 2);
    ASSERT_EQ(start.length(), 2);
    EXPECT_EQ(start[0], 0);
    EXPECT_EQ(start[1], 2);
    m->RemoveCortesStart(0);
    const auto sides = planeSides(m);
    ASSERT_EQ(sides.size(), 2u);
    // Once planes 0 and 2 are gone, the two end planes move up to places 0 and 1 with their side
    // points unchanged.
    EXPECT_NEAR(sides[0].x, 950, 1e-9);
    EXPECT_NEAR(sides[1].x, 990, 1e-9);
  });
}

TEST_F(CutsTest, PlanesMoveOnlyByThePartOfTheVectorAlongTheAxis) {
  const AcDbObjectId id =
      place(KvObject::Superior, AcGePoint3d(0, 0, 0), 1000, KvObject::ObjetoVista);
  with(id, [&](KvTestRect* m) {
    AcGePoint3d p1(900, -50, 0), p2(900, 50, 0), side(950, 0, 0);
    ASSERT_EQ(m->Corte(p1, p2, side, 0, 0), Acad::eOk);
    AcArray<int> all;
    all.append(0);
    // A move straight across the axis is accepted but shifts nothing.
    EXPECT_EQ(m->moveCortesVista(AcGeVector3d(0, 70, 0), all), Acad::eOk);
    EXPECT_NEAR(planeSides(m)[0].x, 950, 1e-9);
    EXPECT_NEAR(planeSides(m)[0].y, 0, 1e-9);
    // Of (30, 70) only the 30 along the axis counts, so the side point goes from 950 to 980 and
    // keeps y = 0.
    EXPECT_EQ(m->moveCortesVista(AcGeVector3d(30, 70, 0), all), Acad::eOk);
    EXPECT_NEAR(planeSides(m)[0].x, 980, 1e-9);
    EXPECT_NEAR(planeSides(m)[0].y, 0, 1e-9);
  });
}

TEST_F(CutsTest, ACutInTheFatherReachesItsLinkedCopies) {
  const AcDbObjectId o = place(KvObject::Superior, AcGePoint3d(0, 0, 0), 1000, KvObject::ObjetoPai);
  AcDbObjectId c = place(KvObject::Superior, AcGePoint3d(0, 500, 0), 1000, KvObject::ObjetoVista);
  AcDbObjectId d = place(KvObject::Secao, AcGePoint3d(0, 900, 0), 1000, KvObject::ObjetoVista);
  // The copies are linked in one opening and the father is cut in the next, so the cut starts from
  // a finished link group that holds a side view and a section view.
  with(o, [&](KvTestRect* m) {
    EXPECT_EQ(m->LinkObj(c), Acad::eOk);
    EXPECT_EQ(m->LinkObj(d), Acad::eOk);
  });
  with(o, [&](KvTestRect* m) {
    AcGePoint3d p1(900, -50, 0), p2(900, 50, 0), side(950, 0, 0);
    EXPECT_EQ(m->Corte(p1, p2, side, 0, 0), Acad::eOk);
  });
  for (const AcDbObjectId& id : {c, d})
    with(id, [&](KvTestRect* m) { EXPECT_EQ(m->numCortes(), 1); });
  // The side view copy is cut where the father is.
  with(c, [&](KvTestRect* m) {
    double far = 0;
    KvObjectArray<KvVector>* list = m->list(KvObject::VistaIndefinida);
    for (int i = 0; i < list->length(); ++i) {
      const KvVector& v = (*list)[i];
      // Axis lines are skipped: without moved ends they keep the full 1000 and would hide the
      // effect of the cut.
      if (v.type() != kKvVisibleEdge && v.type() != kKvHiddenEdge) continue;
      far = std::max({far, v.startPoint().x, v.endPoint().x});
    }
    EXPECT_NEAR(far, 900, 1e-6);
  });
}

// A cut that trims the bar moves the father's start (or end) and shifts its stored planes with
// it; the copies keep their own ends and must be cut where the father was, not at the shifted
// place. Father and copies are 1000 long from x = 0.
TEST_F(CutsTest, ATrimmingCutReachesTheLinkedCopiesWhereTheFatherWasCut) {
  struct Case {
    const char* what;
    KvObject::KvVistas view;
    double at, side;  // the cut line x = at, the side point (side, 0)
    double from, to;  // the outline's extent along X after the cut
  } cases[] = {
      {"start cut, view 1", KvObject::Superior, 300, 100, 300, 1000},
      {"end cut, view 2", KvObject::Inferior, 700, 900, 0, 700},
      {"end cut, view 3", KvObject::Esquerda, 700, 900, 0, 700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbObjectId o, c1, c2;
    // Fills in the ids of a father and two copies, all in the view under test.
    group(o, c1, c2, c.view);
    with(o, [&](KvTestRect* m) {
      AcGePoint3d p1(c.at, -50, 0), p2(c.at, 50, 0), side(c.side, 0, 0);
      // The last argument moves the end of the bar to the cut, unlike the cuts above that pass 0.
      ASSERT_EQ(m->Corte(p1, p2, side, 0, 1), Acad::eOk);
    });
    for (const AcDbObjectId& id : {o, c1, c2})
      with(id, [&](KvTestRect* m) {
        // Starts from values far outside the member, so that the first edge read replaces both.
        double lo = 1e9, hi = -1e9;
        KvObjectArray<KvVector>* list = m->list(KvObject::VistaIndefinida);
        for (int i = 0; i < list->length(); ++i) {
          const KvVector& v = (*list)[i];
          if (v.type() != kKvVisibleEdge && v.type() != kKvHiddenEdge) continue;
          lo = std::min({lo, v.startPoint().x, v.endPoint().x});
          hi = std::max({hi, v.startPoint().x, v.endPoint().x});
        }
        EXPECT_NEAR(lo, c.from, 1e-6);
        EXPECT_NEAR(hi, c.to, 1e-6);
        // A start cut at 300 leaves 1000 - 300 = 700 and an end cut at 700 leaves the same, for
        // the father and both copies.
        EXPECT_NEAR(m->getComprimento(), 700, 1e-6);
        // One plane each: passing the cut on must not store it twice.
        EXPECT_EQ(m->numCortes(), 1);
      });
  }
}

// The contour form is a cut-out: it answers what the cut-out answered.
TEST_F(CutsTest, ACutByAContourAnswersWhatTheCutOutAnswered) {
  const AcDbObjectId id =
      place(KvObject::Superior, AcGePoint3d(0, 0, 0), 1000, KvObject::ObjetoVista);
  with(id, [&](KvTestRect* m) {
    KvObjectArray<KvVector> contour;
    contour.append(KvVector(AcGePoint3d(-10, -10, 0), AcGePoint3d(50, -10, 0), kKvVisibleEdge));
    contour.append(KvVector(AcGePoint3d(50, -10, 0), AcGePoint3d(50, 10, 0), kKvVisibleEdge));
    contour.append(KvVector(AcGePoint3d(50, 10, 0), AcGePoint3d(-10, 10, 0), kKvVisibleEdge));
    contour.append(KvVector(AcGePoint3d(-10, 10, 0), AcGePoint3d(-10, -10, 0), kKvVisibleEdge));
    contour.append(KvVector(AcGePoint3d(20, 0, 0), 3.0));
    // A turned section makes Recorte refuse, as the next test shows, so this form has to return
    // the same refusal instead of eOk.
    m->setAngleSecao(0.3);
    AcGePoint3d ref(20, 5, 0);
    EXPECT_EQ(m->Corte(contour, ref), Acad::eNotApplicable);
    // Both lists are added up because a cut-out goes to one or the other depending on the view.
    EXPECT_EQ(m->recortes(0).length() + m->recortes(1).length(), 0);
  });
}

TEST_F(CutsTest, CutOutsAreRefusedInProjectionWithAnObliqueSectionAndOutsideSideViews) {
  struct Case {
    const char* what;
    KvObject::KvVistas view;
    int projeto;
    double angleSecao;
  } cases[] = {
      {"projection", KvObject::Superior, 1, 0.0},
      {"section turned by 0.3", KvObject::Superior, 0, 0.3},
      {"section view", KvObject::Secao, 0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const AcDbObjectId id = place(c.view, AcGePoint3d(0, 0, 0), 1000, KvObject::ObjetoVista);
    with(id, [&](KvTestRect* m) {
      m->setProjeto(c.projeto);
      m->setAngleSecao(c.angleSecao);
      // The vertex count is taken after the settings change, so a difference later can only come
      // from the refused cut-out.
      const int before = m->GetNumVertex();
      const KvObjectRecorte r = cope({{-10, 2}, {40, 2}, {40, -20}}, {0, -10});
      // A separate copy, because r is const and the reference point is passed as a variable.
      AcGePoint2d ref = r.m_refPoint;
      EXPECT_EQ(m->Recorte(r.m_points, r.m_bulges, ref), Acad::eNotApplicable);
      EXPECT_EQ(m->recortes(0).length() + m->recortes(1).length(), 0);
      EXPECT_EQ(m->GetNumVertex(), before);
    });
  }
}

// A cope stored at the start, a notch in the middle and a cope at the end, in list 1 of a
// member seen from above: the end selectors find the copes, never the notch.
TEST_F(CutsTest, EndSelectorsFindTheCopesReachingPastTheirAxisCrossing) {
  const AcDbObjectId id =
      place(KvObject::Superior, AcGePoint3d(0, 0, 0), 1000, KvObject::ObjetoVista);
  with(id, [&](KvTestRect* m) {
    // Appended straight to the list, without the checks and redrawing of Recorte, so that the
    // order and the coordinates are exactly those written here.
    m->recortes(1).append(cope({{-50, 3}, {40, 3}, {40, -30}}, {0, -20}));
    m->recortes(1).append(
        cope({{400, -10}, {500, -10}, {500, 10}, {400, 10}, {400, -10}}, {450, 0}));
    m->recortes(1).append(cope({{-40, 3}, {30, 3}, {30, -30}}, {0, -20}));
    m->recortes(1).append(cope({{1050, 3}, {960, 3}, {960, -30}}, {1000, -20}));
    AcArray<int> start[2], end[2];
    m->getRecortesStart(start);
    m->getRecortesEnd(end);
    EXPECT_EQ(start[0].length(), 0);
    EXPECT_EQ(end[0].length(), 0);
    ASSERT_EQ(start[1].length(), 2);
    // Going from the last to the first lets a caller remove by these indexes one after another,
    // since taking out 2 leaves 0 where it was.
    EXPECT_EQ(start[1][0], 2);  // from the last to the first
    EXPECT_EQ(start[1][1], 0);
    ASSERT_EQ(end[1].length(), 1);
    EXPECT_EQ(end[1][0], 3);
    m->RemoveRecortesStart(0);
    ASSERT_EQ(m->recortes(1).length(), 2);
    // The notch and the end cope remain, recognised by their reference points at 450 and 1000.
    EXPECT_NEAR(m->recortes(1)[0].m_refPoint.x, 450, 1e-9);
    EXPECT_NEAR(m->recortes(1)[1].m_refPoint.x, 1000, 1e-9);
  });
}

TEST_F(CutsTest, CutOutsTakenInDrawingCoordinatesKeepTheirPlaceOnAnotherMember) {
  const AcDbObjectId a =
      place(KvObject::Superior, AcGePoint3d(0, 0, 0), 1000, KvObject::ObjetoVista);
  KvObjectRecorteArray drawn;
  with(a, [&](KvTestRect* m) {
    m->recortes(1).append(cope({{-50, 3}, {40, 3}, {40, -30}}, {0, -20}));
    m->getRecortesWCS(drawn);
  });
  const double angle = 0.7;
  const AcDbObjectId b =
      place(KvObject::Inferior, AcGePoint3d(500, 300, 0), 800, KvObject::ObjetoVista);
  with(b, [&](KvTestRect* m) {
    // The second member differs in place, length, angle and view, and the view from below is
    // mirrored, so each of these has to be undone by the conversion.
    m->setAngleVista(angle);
    // The end point is set to match the new angle and the length of 800; the two settings describe
    // the same axis and have to agree.
    m->setendPoint(AcGePoint3d(500, 300, 0) + 800 * AcGeVector3d(cos(angle), sin(angle), 0));
    m->Gera_KvVector();
    m->addRecortesWCS(drawn);
    KvObjectRecorteArray back;
    m->getRecortesWCS(back);
    ASSERT_EQ(back.length(), 1);
    // Checked before the loop, which reads three points by index.
    ASSERT_EQ(back[0].m_points.length(), 3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(back[0].m_points[i].x, drawn[0].m_points[i].x, 1e-9);
      EXPECT_NEAR(back[0].m_points[i].y, drawn[0].m_points[i].y, 1e-9);
    }
  });
}

// The stretch code moves the cut-outs of an end with the end along the axis, at any angle.
TEST_F(CutsTest, CutOutsMoveByThePartOfTheVectorAlongTheAxisAtAnyAngle) {
  const double angle = 0.5;
  // u runs along the member and n is at right angles to it, so a move written in both shows which
  // part is used.
  const AcGeVector3d u(cos(angle), sin(angle), 0), n(-sin(angle), cos(angle), 0);
  for (KvObject::KvVistas view :
       {KvObject::Superior, KvObject::Inferior, KvObject::Esquerda, KvObject::Direita}) {
    SCOPED_TRACE(view);
    const AcDbObjectId id = place(view, AcGePoint3d(0, 0, 0), 1000, KvObject::ObjetoVista);
    with(id, [&](KvTestRect* m) {
      m->setAngleVista(angle);
      m->setendPoint(AcGePoint3d::kOrigin + 1000 * u);
      m->Gera_KvVector();
      // The top and bottom views share list 1 and the two side views list 0. The comparison relies
      // on the order of the view values in the enum.
      const int list = view <= KvObject::Inferior ? 1 : 0;
      m->recortes(list).append(cope({{-50, 3}, {40, 3}, {40, -30}}, {0, -20}));
      KvObjectRecorteArray before, after;
      m->getRecortesWCS(before);
      // One index list for each of the two cut-out lists; the one left empty moves nothing.
      AcArray<int> which[2];
      which[list].append(0);
      EXPECT_EQ(m->moveRecortesVista(30 * u + 70 * n, which), Acad::eOk);
      m->getRecortesWCS(after);
      // Compared in drawing coordinates, where the expected shift is 30 along u and the 70 across
      // is dropped.
      const AcGeVector2d moved = after[0].m_refPoint - before[0].m_refPoint;
      EXPECT_NEAR(moved.x, 30 * u.x, 1e-9);
      EXPECT_NEAR(moved.y, 30 * u.y, 1e-9);
    });
  }
}

TEST_F(CutsTest, SplitPointsGiveBackTheirPositionAndNoneInASectionView) {
  const AcDbObjectId id =
      place(KvObject::Superior, AcGePoint3d(100, 50, 0), 1000, KvObject::ObjetoVista);
  with(id, [&](KvTestRect* m) {
    // Covers the very start, the middle and a point just short of the end at 1000.
    for (double z : {0.0, 250.0, 999.5}) {
      KvObjectSplit s;
      s.setZPos(z);
      s.setLength(20);
      // The second argument puts off the drawing; the returned index is what splitPoint expects.
      const int i = m->addSplit(s, 1);
      AcGePoint3d p;
      ASSERT_EQ(m->splitPoint(i, p), 1);
      KvObjectSplit again(s);
      // Works the opposite way to splitPoint: it takes a drawing point and sets the position along
      // the member, here despite the member starting at (100, 50).
      EXPECT_EQ(m->adjustSplit(again, p), Acad::eOk);
      EXPECT_NEAR(again.zPos(), z, 1e-9);
    }
    AcGePoint3d p;
    // Three splits were added, so the valid indexes are 0 to 2 and the ones on either side answer
    // 0.
    EXPECT_EQ(m->splitPoint(3, p), 0);
    EXPECT_EQ(m->splitPoint(-1, p), 0);
    m->setVista(KvObject::Secao);
    m->Gera_KvVector();
    EXPECT_EQ(m->splitPoint(0, p), 0);
  });
}

TEST_F(CutsTest, LimitSettersKeepStartBelowEndWithinTheLength) {
  struct Case {
    const char* what;
    // start0 and end0 are set first, then one setter is called. A setStart or setEnd of -1 means
    // that the setter is not called, which is why the negative start case uses -0.3.
    double start0, end0, setStart, setEnd, start, end;
  } cases[] = {
      {"start past the end is ignored", 0.0, 0.5, 0.8, -1, 0.0, 0.5},
      {"end past one is stored as one", 0.0, 0.5, -1, 1.5, 0.0, 1.0},
      {"negative start is stored as zero", 0.0, 1.0, -0.3, -1, 0.0, 1.0},
      {"end below the start is ignored", 0.4, 1.0, -1, 0.2, 0.4, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const AcDbObjectId id =
        place(KvObject::Superior, AcGePoint3d(0, 0, 0), 1000, KvObject::ObjetoVista);
    with(id, [&](KvTestRect* m) {
      m->setVisualRep(c.start0, c.end0, 1.0);
      if (c.setStart != -1) m->setVisualRepStart(c.setStart);
      if (c.setEnd != -1) m->setVisualRepEnd(c.setEnd);
      // Values outside 0 to 1 are brought back to the nearest bound, while a value that would pass
      // the other limit leaves the old one: 1.5 becomes 1.0, but a start of 0.8 against an end of
      // 0.5 is dropped.
      EXPECT_DOUBLE_EQ(m->visualRepStart(), c.start);
      EXPECT_DOUBLE_EQ(m->visualRepEnd(), c.end);
    });
  }
}

// A member 1000 long and 20 deep: the break symbol a quarter of the way along, scaled to
// depth/50 whenever the scale would not fit or is negative.
TEST_F(CutsTest, TheStartLimitDrawsTheBreakSymbolWhenTheMemberIsClosed) {
  for (double scale : {1.0, -2.0, 0.2}) {
    SCOPED_TRACE(scale);
    auto* r = newMember(KvObject::Superior, AcGePoint3d(0, 0, 0), 1000);
    const AcDbObjectId id = append(r);
    with(id, [&](KvTestRect* m) {
      // Changing the section takes two steps in this order: buildGeratriz renews the section, then
      // Gera_KvVector draws the view from it.
      m->m_w = 20;
      m->buildGeratriz();
      m->Gera_KvVector();
    });
    double depth = 0;
    with(id, [&](KvTestRect* m) {
      depth = m->height();
      m->setVisualRepScale(scale);
      m->setVisualRepStart(0.25);
      // Nothing is drawn yet inside this block; the symbol appears only after it ends.
      EXPECT_TRUE(withFlag(m, kKvLimitEdge).empty());
    });
    ASSERT_NEAR(depth, 20, 1e-9);
    with(id, [&](KvTestRect* m) {
      // A scale fits when 50 times it is no more than the depth. For 1.0 that is 50, over 20, so
      // 20 / 50 = 0.4 is used; -2.0 also gives 0.4, and 0.2 gives 10 and is kept.
      const double s = scale > 0 && 50 * scale <= 20 ? scale : 0.4;
      const auto edges = withFlag(m, kKvLimitEdge);
      ASSERT_EQ(edges.size(), 5u);
      // A quarter of 1000 is 250. The symbol reaches 0.56 * 20 = 11.2 from the axis, a little past
      // the edges at 10.
      const double x = 250, k = 0.56 * 20;
      // Six points make the five edges. With s = 0.4 they are (250, 11.2), (250, 4), (244, 0.8),
      // (256, -0.8), (250, -4) and (250, -11.2).
      const ViewPoint pts[6] = {
          {x, k}, {x, 10 * s}, {x - 15 * s, 2 * s}, {x + 15 * s, -2 * s}, {x, -10 * s}, {x, -k}};
      for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(edges[i].type(), kKvVisibleEdge);
        expectPoint(edges[i].startPoint(), pts[i].x, pts[i].y);
        expectPoint(edges[i].endPoint(), pts[i + 1].x, pts[i + 1].y);
      }
    });
  }
}

TEST_F(CutsTest, LimitsAtTheEndsDrawNothing) {
  const AcDbObjectId id =
      place(KvObject::Superior, AcGePoint3d(0, 0, 0), 1000, KvObject::ObjetoVista);
  with(id, [&](KvTestRect* m) {
    m->setVisualRepStart(0.0);
    m->setVisualRepEnd(1.0);
  });
  // Read in a new opening, because symbols would be drawn only when the block above had ended.
  with(id, [&](KvTestRect* m) { EXPECT_TRUE(withFlag(m, kKvLimitEdge).empty()); });
}

// An I section 200 deep seen from the side: the shortened representation keeps the two
// flange lines, half as long and centred on the member, and leaves the link group.
TEST_F(CutsTest, TheShortenedRepresentationKeepsTheLongEdgesHalfLongAndCentred) {
  AcDbObjectId o = place(KvObject::Esquerda, AcGePoint3d(0, 0, 0), 1000, KvObject::ObjetoPai, true);
  AcDbObjectId c =
      place(KvObject::Esquerda, AcGePoint3d(0, 500, 0), 1000, KvObject::ObjetoVista, true);
  with(o, [&](KvTestRect* m) { EXPECT_EQ(m->LinkObj(c), Acad::eOk); });
  std::vector<KvVector> first;
  // The second pass repeats the same call: the lines must come out as before and not be halved
  // again to 250 long.
  for (int pass = 0; pass < 2; ++pass) {
    with(o, [&](KvTestRect* m) {
      m->SetToProjeto(1, 0.5);
      KvObjectArray<KvVector>* list = m->list(KvObject::VistaIndefinida);
      std::vector<KvVector> edges;
      for (int i = 0; i < list->length(); ++i) {
        const KvVector& v = (*list)[i];
        EXPECT_NE(v.type(), kKvArc);
        EXPECT_FALSE(v.isFuro());
        if (v.type() == kKvVisibleEdge || v.type() == kKvHiddenEdge) edges.push_back(v);
      }
      ASSERT_GE(edges.size(), 2u);
      for (const KvVector& v : edges) {
        // Half of 1000 is 500, centred on 500, which gives 250 to 750. The smaller and larger x
        // are used since an edge may run either way.
        EXPECT_NEAR(std::min(v.startPoint().x, v.endPoint().x), 250, 1e-9);
        EXPECT_NEAR(std::max(v.startPoint().x, v.endPoint().x), 750, 1e-9);
        EXPECT_NEAR(v.startPoint().y, v.endPoint().y, 1e-9);
      }
      if (pass == 0) {
        first = edges;
      } else {
        ASSERT_EQ(edges.size(), first.size());
        for (size_t i = 0; i < edges.size(); ++i)
          expectPoint(edges[i].startPoint(), first[i].startPoint().x, first[i].startPoint().y);
      }
    });
  }
  // Both sides of the link are gone, not only the one kept by the shortened member.
  EXPECT_EQ(links(o).length(), 0);
  EXPECT_EQ(links(c).length(), 0);
}

namespace {

struct Seg {
  double x1, y1, x2, y2;
};

// The straight outline edges of the current view (kinds 1 and 2, not hidden), as segments.
std::vector<Seg> outline(KvTestRect* m) {
  // Hidden vectors are left out here, so a part behind a visual limit does not count as outline
  // even though it stays in the list.
  std::vector<Seg> r;
  KvObjectArray<KvVector>* list = m->list(KvObject::VistaIndefinida);
  for (int i = 0; i < list->length(); ++i) {
    const KvVector& v = (*list)[i];
    if ((v.type() != kKvVisibleEdge && v.type() != kKvHiddenEdge) || v.hidden()) continue;
    r.push_back({v.startPoint().x, v.startPoint().y, v.endPoint().x, v.endPoint().y});
  }
  return r;
}

// Writes the edges in list order for failure messages. It also serves to compare two outlines as
// text, where a change of order or direction counts as a difference.
std::string show(const std::vector<Seg>& s) {
  std::ostringstream o;
  for (const Seg& e : s) o << "(" << e.x1 << "," << e.y1 << ")-(" << e.x2 << "," << e.y2 << ") ";
  return o.str();
}

// The same edges in any order and direction.
void expectOutline(KvTestRect* m, std::vector<Seg> want) {
  // Each wanted edge is searched for among the drawn ones within 1e-6, with its ends either way
  // round. The count is compared too, so an extra edge is caught.
  const std::vector<Seg> got = outline(m);
  auto same = [](const Seg& a, const Seg& b) {
    auto n = [](double p, double q) { return std::fabs(p - q) < 1e-6; };
    return (n(a.x1, b.x1) && n(a.y1, b.y1) && n(a.x2, b.x2) && n(a.y2, b.y2)) ||
           (n(a.x1, b.x2) && n(a.y1, b.y2) && n(a.x2, b.x1) && n(a.y2, b.y1));
  };
  EXPECT_EQ(got.size(), want.size()) << show(got);
  for (const Seg& w : want) {
    bool found = false;
    for (const Seg& g : got) found = found || same(g, w);
    EXPECT_TRUE(found) << "missing (" << w.x1 << "," << w.y1 << ")-(" << w.x2 << "," << w.y2
                       << ") in " << show(got);
  }
}

// Counts the vectors marked as coming from a cut-out, which tells whether a view shows one without
// knowing its shape.
int fromCutOuts(KvTestRect* m) {
  int n = 0;
  KvObjectArray<KvVector>* list = m->list(KvObject::VistaIndefinida);
  for (int i = 0; i < list->length(); ++i) n += (*list)[i].typeEx() == kKvFromCutOut ? 1 : 0;
  return n;
}

}  // namespace

// The plate seen from above is 1000 long and 100 deep (long edges at y = -50 and 50).
TEST_F(CutsTest, ACutLineAcrossTheMemberIsDrawnAndDrawnAgainAfterRegeneration) {
  const AcDbObjectId id =
      place(KvObject::Superior, AcGePoint3d(0, 0, 0), 1000, KvObject::ObjetoVista);
  with(id, [&](KvTestRect* m) {
    AcGePoint3d p1(900, -80, 0), p2(900, 80, 0), side(950, 0, 0);
    ASSERT_EQ(m->Corte(p1, p2, side, 0, 0), Acad::eOk);
    // The first pass checks what the cut itself left in the list, the second what Gera_KvVector
    // draws from the stored plane. Both have to match.
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(pass);
      expectOutline(m,
                    {{0, -50, 900, -50}, {900, 50, 0, 50}, {0, 50, 0, -50}, {900, -50, 900, 50}});
      KvObjectArray<KvVector>* list = m->list(KvObject::VistaIndefinida);
      int closing = 0;
      for (int i = 0; i < list->length(); ++i)
        if ((*list)[i].typeEx() == kKvFromCutPlane && (*list)[i].IndexFur() == 0) ++closing;
      EXPECT_EQ(closing, 1);
      m->Gera_KvVector();
    }
  });
}

// A plane across the flanges that leans out of the view is drawn as a square cut where the
// material reaches farthest.
TEST_F(CutsTest, AnObliquePlaneIsDrawnAsASquareCutAtItsOutermostPoint) {
  const AcDbObjectId id =
      place(KvObject::Superior, AcGePoint3d(0, 0, 0), 1000, KvObject::ObjetoVista, true);
  with(id, [&](KvTestRect* m) {
    // Section coordinates: Z runs against the length. y + 2 (z + 900) = 0 leaves material up
    // to 950 along the member.
    const AcGeVector3d normal = AcGeVector3d(0, 1, 2).normal();
    // Added directly in section coordinates, past the checks of Corte, so the view has to be
    // rebuilt by hand afterwards.
    m->planos().Add(AcGePlane(AcGePoint3d(0, 0, -900), normal), AcGePoint3d(0, 0, -1000));
    m->Gera_KvVector();
    EXPECT_NEAR(m->GetMaxX(KvObject::VistaIndefinida), 950, 1e-6);
    bool square = false;
    for (const Seg& s : outline(m))
      square = square || (std::fabs(s.x1 - 950) < 1e-6 && std::fabs(s.x2 - 950) < 1e-6);
    EXPECT_TRUE(square) << show(outline(m));
  });
}

TEST_F(CutsTest, ACopeDrawnFromAboveIsStoredForTheTopAndBottomViewsOnly) {
  const AcDbObjectId id =
      place(KvObject::Superior, AcGePoint3d(0, 0, 0), 1000, KvObject::ObjetoVista);
  with(id, [&](KvTestRect* m) {
    // Both ends of the path lie outside the plate, at x = -100 and y = -100. Only the part inside
    // is drawn, from (0, 20) over (200, 20) to (200, -50), and the corner with the reference point
    // goes.
    const KvObjectRecorte r = cope({{-100, 20}, {200, 20}, {200, -100}}, {0, -30});
    AcGePoint2d ref = r.m_refPoint;
    ASSERT_EQ(m->Recorte(r.m_points, r.m_bulges, ref), Acad::eOk);
    EXPECT_EQ(m->recortes(1).length(), 1);
    EXPECT_EQ(m->recortes(0).length(), 0);
    expectOutline(m, {{0, 50, 0, 20},
                      {0, 20, 200, 20},
                      {200, 20, 200, -50},
                      {200, -50, 1000, -50},
                      {1000, -50, 1000, 50},
                      {1000, 50, 0, 50}});
    const struct {
      KvObject::KvVistas view;
      bool shown;
    } views[] = {{KvObject::Inferior, true},
                 {KvObject::Esquerda, false},
                 {KvObject::Direita, false},
                 {KvObject::Superior, true}};
    // Goes through the other views and back to the first, which shows that hiding the cope in the
    // side views does not lose it.
    for (const auto& v : views) {
      SCOPED_TRACE(v.view);
      m->setVista(v.view);
      m->Gera_KvVector();
      EXPECT_EQ(fromCutOuts(m) > 0, v.shown);
    }
  });
}

TEST_F(CutsTest, ACutOutThatWouldSplitTheMemberIsRefusedAndTheViewKept) {
  const AcDbObjectId id =
      place(KvObject::Superior, AcGePoint3d(0, 0, 0), 1000, KvObject::ObjetoVista);
  with(id, [&](KvTestRect* m) {
    const std::vector<Seg> before = outline(m);
    const int n = m->GetNumVertex();
    const KvObjectRecorte r =
        cope({{400, -100}, {500, -100}, {500, 100}, {400, 100}, {400, -100}}, {450, 0});
    AcGePoint2d ref = r.m_refPoint;
    EXPECT_EQ(m->Recorte(r.m_points, r.m_bulges, ref), Acad::eNotApplicable);
    EXPECT_EQ(m->recortes(1).length(), 0);
    EXPECT_EQ(m->GetNumVertex(), n);
    // The text comparison is stricter than expectOutline: order and direction have to be unchanged
    // as well.
    EXPECT_EQ(show(outline(m)), show(before));
  });
}

// A member seen from below is mirrored: the cope is stored with the bulges turned round and
// drawn again as it was drawn.
TEST_F(CutsTest, ACopeDrawnInAMirroredViewIsDrawnAgainAsDrawn) {
  const AcDbObjectId id =
      place(KvObject::Inferior, AcGePoint3d(0, 0, 0), 1000, KvObject::ObjetoVista);
  with(id, [&](KvTestRect* m) {
    AcArray<AcGePoint2d> points;
    AcArray<double> bulges;
    // The third number is the bulge of the edge leaving that point. From (0, 30) to (0, -30) a
    // bulge of -1 is a clockwise half circle of radius 30, bending into the member through (30,
    // 0).
    const double pts[][3] = {{-50, 30, 0}, {0, 30, -1}, {0, -30, 0}, {-50, -30, 0}};
    for (const auto& p : pts) {
      points.append(AcGePoint2d(p[0], p[1]));
      bulges.append(p[2]);
    }
    AcGePoint2d ref(10, 0);
    ASSERT_EQ(m->Recorte(points, bulges, ref), Acad::eOk);
    ASSERT_EQ(m->recortes(1).length(), 1);
    // Mirroring reverses the turning sense, so -1 is stored as 1.0.
    EXPECT_DOUBLE_EQ(m->recortes(1)[0].m_bulges[1], 1.0);
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(pass);
      KvObjectArray<KvVector>* list = m->list(KvObject::VistaIndefinida);
      int arcs = 0;
      for (int i = 0; i < list->length(); ++i) {
        const KvVector& v = (*list)[i];
        if (v.type() != kKvArc) continue;
        ++arcs;
        // The middle of the arc tells the two bends apart: a bulge not turned back for drawing
        // would put it at (-30, 0).
        expectPoint(v.midPoint(), 30, 0, 0, 1e-6);
      }
      EXPECT_EQ(arcs, 1);
      m->Gera_KvVector();
    }
  });
}

TEST_F(CutsTest, ACopeInTheFatherShowsInItsLinkedCopy) {
  AcDbObjectId o, c, d;
  group(o, c, d);
  with(o, [&](KvTestRect* m) {
    const KvObjectRecorte r = cope({{-100, 20}, {200, 20}, {200, -100}}, {0, -30});
    AcGePoint2d ref = r.m_refPoint;
    ASSERT_EQ(m->Recorte(r.m_points, r.m_bulges, ref), Acad::eOk);
  });
  with(c, [&](KvTestRect* m) {
    EXPECT_EQ(m->recortes(1).length(), 1);
    EXPECT_GT(fromCutOuts(m), 0);
    // After this rebuild the cope can only come from the copy's own stored cut-out, not from
    // vectors passed on by the father.
    m->Gera_KvVector();
    EXPECT_GT(fromCutOuts(m), 0);
  });
}

TEST_F(CutsTest, ASplitShowsItsGapAtOnceOrWhenTheMemberIsClosed) {
  // A split at 500 with length 100 opens from 450 to 550. Both long edges fall into two pieces,
  // and with the two ends and the two new faces that makes eight.
  const std::vector<Seg> gap = {{0, -50, 450, -50},  {550, -50, 1000, -50}, {1000, -50, 1000, 50},
                                {1000, 50, 550, 50}, {450, 50, 0, 50},      {0, 50, 0, -50},
                                {450, -50, 450, 50}, {550, -50, 550, 50}};
  for (int defer : {0, 1}) {
    SCOPED_TRACE(defer);
    const AcDbObjectId id =
        place(KvObject::Superior, AcGePoint3d(0, 0, 0), 1000, KvObject::ObjetoVista);
    with(id, [&](KvTestRect* m) {
      KvObjectSplit s;
      s.setZPos(500);
      s.setLength(100);
      EXPECT_EQ(m->addSplit(s, defer), 0);
      if (defer == 0)
        expectOutline(m, gap);
      else
        EXPECT_EQ(outline(m).size(), 4u);
    });
    with(id, [&](KvTestRect* m) { expectOutline(m, gap); });
  }
}

TEST_F(CutsTest, AZeroLengthSplitIsDrawnAsANarrowGap) {
  const AcDbObjectId id =
      place(KvObject::Superior, AcGePoint3d(0, 0, 0), 1000, KvObject::ObjetoVista);
  with(id, [&](KvTestRect* m) {
    KvObjectSplit s;
    s.setZPos(500);
    m->addSplit(s, 0);
    bool left = false, right = false;
    for (const Seg& e : outline(m)) {
      // No length is set, and the gap is drawn 0.1 wide around 500, so its faces stand at 499.95
      // and 500.05.
      left = left || (std::fabs(e.x1 - 499.95) < 1e-6 && std::fabs(e.x2 - 499.95) < 1e-6);
      right = right || (std::fabs(e.x1 - 500.05) < 1e-6 && std::fabs(e.x2 - 500.05) < 1e-6);
    }
    EXPECT_TRUE(left && right) << show(outline(m));
  });
}

TEST_F(CutsTest, TheStartLimitHidesTheStartPartWithoutRemovingIt) {
  const AcDbObjectId id =
      place(KvObject::Superior, AcGePoint3d(0, 0, 0), 1000, KvObject::ObjetoVista);
  with(id, [&](KvTestRect* m) { m->setVisualRepStart(0.25); });
  with(id, [&](KvTestRect* m) {
    KvObjectArray<KvVector>* list = m->list(KvObject::VistaIndefinida);
    int hidden = 0;
    for (int i = 0; i < list->length(); ++i) {
      const KvVector& v = (*list)[i];
      if (v.type() != kKvVisibleEdge || v.vectorFlag() == kKvLimitEdge) continue;
      const double mid = (v.startPoint().x + v.endPoint().x) / 2;
      // The long edges are divided at x = 250, so the middle of a piece tells on which side of the
      // limit it lies. Pieces before it stay in the list and are only marked hidden.
      EXPECT_EQ(v.hidden() != 0, mid < 250) << mid;
      hidden += v.hidden() ? 1 : 0;
    }
    EXPECT_EQ(hidden, 3);  // the start end and the two long edges up to the symbol
  });
}

// The break symbols stay where they were drawn when a cut shortens the member.
TEST_F(CutsTest, LimitsKeepTheirDrawingPointsWhenACutShortensTheMember) {
  const AcDbObjectId id =
      place(KvObject::Superior, AcGePoint3d(0, 0, 0), 1000, KvObject::ObjetoVista);
  with(id, [&](KvTestRect* m) {
    // On a length of 1000 these limits stand at x = 100 and x = 900.
    m->setVisualRepStart(0.1);
    m->setVisualRepEnd(0.9);
  });
  with(id, [&](KvTestRect* m) {
    AcGePoint3d p1(950, -80, 0), p2(950, 80, 0), side(1000, 0, 0);
    ASSERT_EQ(m->Corte(p1, p2, side, 0, 1), Acad::eOk);
    AcGePoint3d s, e;
    ASSERT_EQ(m->visualRepStartPoint(s), Acad::eOk);
    ASSERT_EQ(m->visualRepEndPoint(e), Acad::eOk);
    // The length is now 950, so the same drawing points mean new fractions: 100 / 950 is about
    // 0.105 and 900 / 950 about 0.947. Keeping 0.1 would have moved the start symbol to 95.
    expectPoint(s, 100, 0, 0, 1e-6);
    expectPoint(e, 900, 0, 0, 1e-6);
  });
}

// The contour form drops circles and holes and cuts out what the edges enclose.
TEST_F(CutsTest, ACutByAContourIgnoresItsHoleCircle) {
  const AcDbObjectId id =
      place(KvObject::Superior, AcGePoint3d(0, 0, 0), 1000, KvObject::ObjetoVista);
  with(id, [&](KvTestRect* m) {
    KvObjectArray<KvVector> contour;
    const double pts[][2] = {{-10, -20}, {60, -20}, {60, 20}, {-10, 20}, {-10, -20}};
    for (int i = 0; i < 4; ++i) {
      // Drawn with hidden edges, which the contour form accepts like the visible ones in the test
      // above.
      contour.append(KvVector(AcGePoint3d(pts[i][0], pts[i][1], 0),
                              AcGePoint3d(pts[i + 1][0], pts[i + 1][1], 0), kKvHiddenEdge));
      // Put between the second and third edges, so that dropping the circle must leave the chain
      // of edges unbroken.
      if (i == 1) contour.append(KvVector(AcGePoint3d(20, 0, 0), 3.0));
    }
    AcGePoint3d ref(20, 5, 0);
    ASSERT_EQ(m->Corte(contour, ref), Acad::eOk);
    ASSERT_EQ(m->recortes(1).length(), 1);
    const KvObjectRecorte& r = m->recortes(1)[0];
    // Four edges and the repeated first point, with no trace of the circle.
    ASSERT_EQ(r.m_points.length(), 5);
    for (int i = 0; i < 5; ++i) {
      EXPECT_NEAR(r.m_points[i].x, pts[i][0], 1e-9);
      EXPECT_NEAR(r.m_points[i].y, pts[i][1], 1e-9);
    }
    // The contour starts outside the member at x = -10, so only its part from x = 0 to 60 is drawn
    // and the start edge is left in two pieces.
    expectOutline(m, {{0, 50, 1000, 50},
                      {1000, 50, 1000, -50},
                      {1000, -50, 0, -50},
                      {0, -50, 0, -20},
                      {0, -20, 60, -20},
                      {60, -20, 60, 20},
                      {60, 20, 0, 20},
                      {0, 20, 0, 50}});
  });
}

// A corner notch at the end of a member turned by 30 degrees, its last point short of the end:
// carried on to the end where the member is drawn, it is stored and drawn where it was drawn.
TEST_F(CutsTest, ANotchOnAMemberAtThirtyDegreesIsCarriedToTheEndAndDrawnWhereDrawn) {
  const double angle = kTestPi / 6;
  const AcGeMatrix2d turn = AcGeMatrix2d::rotation(angle);
  auto* member = new KvTestRect;
  member->buildGeratriz();
  member->setVista(KvObject::Superior);
  member->setAngleVista(angle);
  // The angle, the end point and the length are set separately and have to describe the same axis
  // before the vectors are built.
  member->setendPoint(AcGePoint3d::kOrigin + 1000 * AcGeVector3d(cos(angle), sin(angle), 0));
  member->setComprimento(1000);
  member->Gera_KvVector();
  const AcDbObjectId id = append(member);
  with(id, [&](KvTestRect* m) {
    // Written as if the member lay along X and then turned with it. The last point stops at x =
    // 950, 50 short of the end at 1000.
    KvObjectRecorte r = cope({{800, 60}, {800, 20}, {950, 20}}, {900, 40});
    for (int i = 0; i < r.m_points.length(); ++i) r.m_points[i].transformBy(turn);
    AcGePoint2d ref = r.m_refPoint;
    ref.transformBy(turn);
    ASSERT_EQ(m->Recorte(r.m_points, r.m_bulges, ref), Acad::eOk);
    ASSERT_EQ(m->recortes(1).length(), 1);
    m->Gera_KvVector();
    KvObjectRecorteArray back;
    m->getRecortesWCS(back);
    ASSERT_EQ(back.length(), 1);
    for (int i = 0; i < r.m_points.length(); ++i) {
      // Read back through the drawing conversion, the given points match those passed in, so
      // carrying the path on to the end did not shift them.
      EXPECT_NEAR(back[0].m_points[i].x, r.m_points[i].x, 1e-6);
      EXPECT_NEAR(back[0].m_points[i].y, r.m_points[i].y, 1e-6);
    }
    // The notch's edge along the member runs on to the end.
    auto turned = [&](double x, double y) {
      return AcGePoint3d(x * cos(angle) - y * sin(angle), x * sin(angle) + y * cos(angle), 0);
    };
    // The edge is expected up to x = 1000 before turning, not to the 950 that was given.
    const AcGePoint3d a = turned(800, 20), b = turned(1000, 20);
    bool found = false;
    const KvObjectArray<KvVector>* list = m->list(KvObject::VistaIndefinida);
    for (int i = 0; i < list->length(); ++i) {
      const KvVector& v = (*list)[i];
      if ((v.startPoint().distanceTo(a) < 1e-6 && v.endPoint().distanceTo(b) < 1e-6) ||
          (v.startPoint().distanceTo(b) < 1e-6 && v.endPoint().distanceTo(a) < 1e-6))
        found = true;
    }
    EXPECT_TRUE(found);
  });
}

// Cutting 20 % off the end of a member limited at 0.1 and 0.9: the start symbol stays where
// it was drawn; the end one was in the part cut away, so the end limit goes to the new end and
// no end symbol is drawn.
TEST_F(CutsTest, ACutThroughTheEndLimitLeavesTheStartSymbolAndTakesTheEndOne) {
  const AcDbObjectId id =
      place(KvObject::Superior, AcGePoint3d(0, 0, 0), 1000, KvObject::ObjetoVista);
  with(id, [&](KvTestRect* m) {
    m->setVisualRepStart(0.1);
    m->setVisualRepEnd(0.9);
  });
  with(id, [&](KvTestRect* m) {
    AcGePoint3d p1(800, -80, 0), p2(800, 80, 0), side(1000, 0, 0);
    // The end limit stood at 900, in the part beyond 800 that is cut away, while the start limit
    // at 100 is in the part that stays.
    ASSERT_EQ(m->Corte(p1, p2, side, 0, 1), Acad::eOk);
    AcGePoint3d s, e;
    ASSERT_EQ(m->visualRepStartPoint(s), Acad::eOk);
    ASSERT_EQ(m->visualRepEndPoint(e), Acad::eOk);
    expectPoint(s, 100, 0, 0, 1e-6);
    expectPoint(e, 800, 0, 0, 1e-6);
    // The end limit is held as a fraction of the new length, so 800 of 800 is 1.0, and a limit at
    // the very end draws no symbol.
    EXPECT_NEAR(m->visualRepEnd(), 1.0, 1e-12);
    const auto symbol = withFlag(m, kKvLimitEdge);
    // Five edges make one symbol, and the check on x below shows that it is the one near 100.
    ASSERT_EQ(symbol.size(), 5u);
    for (const KvVector& v : symbol) EXPECT_LT(v.centerPoint().x, 200);
  });
}

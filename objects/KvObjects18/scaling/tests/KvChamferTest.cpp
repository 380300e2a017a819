// Trimming a member's end to a line with a clearance, optionally stretching it to the line and
// moving its axis end onto it.
#include <algorithm>
#include <utility>

#include "LinksTestSupport.h"
#include "ge/AcGeLine3d.h"
#include "types/KvObjectRecorte.h"

namespace {

struct Span {
  double minX = 1e300, maxX = -1e300;
};

// How far the edges of the current view reach along X.
Span edges(KvTestRect* m) {
  Span s;
  KvObjectArray<KvVector>* list = m->list(KvObject::VistaIndefinida);
  for (int i = 0; i < list->length(); ++i) {
    const KvVector& v = (*list)[i];
    if (v.type() != kKvHiddenEdge && v.type() != kKvVisibleEdge) continue;
    for (const AcGePoint3d& p : {v.startPoint(), v.endPoint()}) {
      s.minX = std::min(s.minX, p.x);
      s.maxX = std::max(s.maxX, p.x);
    }
  }
  return s;
}

KvObjectRecorte cope(std::initializer_list<std::pair<double, double>> pts,
                     std::pair<double, double> ref) {
  AcArray<AcGePoint2d> points;
  AcArray<double> bulges;
  for (const auto& p : pts) {
    points.append(AcGePoint2d(p.first, p.second));
    bulges.append(0.0);
  }
  return KvObjectRecorte(points, bulges, AcGePoint2d(ref.first, ref.second));
}

const AcGeLine3d kAt900(AcGePoint3d(900, 0, 0), AcGeVector3d(0, 1, 0));

}  // namespace

class ChamferTest : public LinksTest {
 protected:
  AcDbObjectId member(KvObject::KvVistas view = KvObject::Superior) {
    return place(view, AcGePoint3d(0, 0, 0), 1000, KvObject::ObjetoVista);
  }
};

// Picked before the line the end is trimmed to 10 short of it; picked beyond, the start.
TEST_F(ChamferTest, TheEndBeyondTheLineIsCutWithTheClearance) {
  struct Case {
    const char* what;
    AcGePoint3d pick;
    int moveAxis;
    double minX, maxX;
    AcGePoint3d start, end;
  } cases[] = {
      {"picked before the line", {500, 0, 0}, 0, 0, 890, {0, 0, 0}, {1000, 0, 0}},
      {"and the axis moved", {500, 0, 0}, 1, 0, 890, {0, 0, 0}, {900, 0, 0}},
      {"picked beyond the line", {950, 0, 0}, 0, 910, 1000, {0, 0, 0}, {1000, 0, 0}},
      {"and the axis moved", {950, 0, 0}, 1, 910, 1000, {900, 0, 0}, {1000, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    with(member(), [&](KvTestRect* m) {
      EXPECT_EQ(m->ChanfraBarra(kAt900, 10, c.pick, 0, c.moveAxis), Acad::eOk);
      EXPECT_EQ(m->numCortes(), 1);
      const Span s = edges(m);
      EXPECT_NEAR(s.minX, c.minX, 1e-9);
      EXPECT_NEAR(s.maxX, c.maxX, 1e-9);
      expectPoint(m->startPoint(), c.start.x, c.start.y);
      expectPoint(m->endPoint(), c.end.x, c.end.y);
      KvVector* axis = nullptr;
      ASSERT_EQ(m->getVectorEixo(axis), Acad::eOk);
      expectPoint(axis->startPoint(), c.start.x, c.start.y);
      expectPoint(axis->endPoint(), c.end.x, c.end.y);
    });
  }
}

// Stretching first drops the cut planes and cut-outs of the end that is trimmed, and only those.
TEST_F(ChamferTest, ExtendingRemovesTheModifiersOfTheTrimmedEnd) {
  with(member(), [&](KvTestRect* m) {
    for (double x : {100.0, 990.0}) {
      AcGePoint3d p1(x, -50, 0), p2(x, 50, 0), side(x < 500 ? 0 : 1000, 0, 0);
      ASSERT_EQ(m->Corte(p1, p2, side, 0, 0), Acad::eOk);
    }
    m->recortes(1).append(cope({{-50, 3}, {40, 3}, {40, -30}}, {0, -20}));
    m->recortes(1).append(cope({{1050, 3}, {960, 3}, {960, -30}}, {1000, -20}));
    AcArray<int> before[2];
    m->getRecortesStart(before);
    ASSERT_EQ(before[1].length(), 1);
    EXPECT_EQ(m->ChanfraBarra(kAt900, 10, AcGePoint3d(950, 0, 0), 1, 0), Acad::eOk);
    AcArray<int> start, end;
    EXPECT_EQ(m->getCortesStart(start), 1);  // the chamfer's own cut
    EXPECT_EQ(m->getCortesEnd(end), 1);      // the cut at 990
    // The end's cope is the one left (the shortened bar moves the cut-outs' origin).
    ASSERT_EQ(m->recortes(1).length(), 1);
    const KvObjectRecorte& left = m->recortes(1)[0];
    EXPECT_NEAR(left.m_points[0].x - left.m_refPoint.x, 1050 - 1000, 1e-9);
    EXPECT_NEAR(edges(m).minX, 910, 1e-9);
    EXPECT_NEAR(edges(m).maxX, 990, 1e-9);
  });
}

// A line beyond the end that the outline does not reach: the member is stretched to it first.
TEST_F(ChamferTest, ExtendingStretchesTheMemberToALineItDoesNotReach) {
  const AcGeLine3d beyond(AcGePoint3d(1200, 0, 0), AcGeVector3d(0, 1, 0));
  with(member(), [&](KvTestRect* m) {
    m->ChanfraBarra(beyond, 10, AcGePoint3d(500, 0, 0), 1, 1);
    EXPECT_NEAR(edges(m).maxX, 1190, 1e-9);
    expectPoint(m->endPoint(), 1200, 0);
  });
}

// The copies linked to the member are stretched with it.
TEST_F(ChamferTest, LinkedCopiesFollowTheStretch) {
  AcDbObjectId o, c, d;
  group(o, c, d);
  const AcGeLine3d beyond(AcGePoint3d(1200, 0, 0), AcGeVector3d(0, 1, 0));
  with(o, [&](KvTestRect* m) { m->ChanfraBarra(beyond, 10, AcGePoint3d(500, 0, 0), 1, 0); });
  for (const AcDbObjectId& id : {o, c, d}) {
    with(id, [](KvTestRect* m) { EXPECT_NEAR(edges(m).maxX, 1190, 1e-9); });
  }
}

TEST_F(ChamferTest, WhatDoesNotApplyAnswersTwoAndChangesNothing) {
  struct Case {
    const char* what;
    KvObject::KvVistas view;
    AcGeLine3d line;
    AcGePoint3d pick;
    bool noStraightEdge;
  } cases[] = {
      {"a section view", KvObject::Secao, kAt900, {500, 0, 0}, false},
      {"a line along the member",
       KvObject::Superior,
       AcGeLine3d(AcGePoint3d(0, 20, 0), AcGeVector3d(1, 0, 0)),
       {500, 0, 0},
       false},
      {"picked on a line that crosses it", KvObject::Superior, kAt900, {900, 3, 0}, false},
      {"no reference point: a missed line and no straight edge",
       KvObject::Superior,
       AcGeLine3d(AcGePoint3d(2000, 0, 0), AcGeVector3d(0, 1, 0)),
       {500, 0, 0},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    with(member(c.view), [&](KvTestRect* m) {
      if (c.noStraightEdge) {
        KvVector axis;
        m->GetVector(0, axis);
        m->ClearVertexes();
        m->AddVertex(KvVector(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0), kKvAxisLine));
        m->AddVertex(KvVector(AcGePoint3d(500, 0, 0), 20.0));
        AcGePoint3d r(1, 2, 3);
        EXPECT_EQ(m->ChanfroRefPoint(c.line, 10, c.pick, r), Acad::eOk);
        expectPoint(r, 1, 2, 3);
      }
      const int n = m->GetNumVertex();
      EXPECT_EQ(m->ChanfraBarra(c.line, 10, c.pick, 1, 1), Acad::eNotApplicable);
      EXPECT_EQ(m->numCortes(), 0);
      EXPECT_EQ(m->GetNumVertex(), n);
      expectPoint(m->endPoint(), 1000, 0);
    });
  }
}

// A line that misses the outline takes its side from the middle of the first straight edge.
TEST_F(ChamferTest, AMissedLineTakesTheReferenceFromTheFirstStraightEdge) {
  with(member(), [&](KvTestRect* m) {
    KvObjectArray<KvVector>* list = m->list(KvObject::VistaIndefinida);
    AcGePoint3d mid;
    for (int i = 0; i < list->length(); ++i) {
      if ((*list)[i].type() == kKvVisibleEdge || (*list)[i].type() == kKvHiddenEdge) {
        mid = (*list)[i].midPoint();
        break;
      }
    }
    AcGePoint3d r;
    const AcGeLine3d beyond(AcGePoint3d(1200, 0, 0), AcGeVector3d(0, 1, 0));
    EXPECT_EQ(m->ChanfroRefPoint(beyond, 10, AcGePoint3d(500, 0, 0), r), Acad::eOk);
    expectPoint(r, mid.x + 10, mid.y);
    // On a crossing line the point picked is moved away from the line by the clearance.
    EXPECT_EQ(m->ChanfroRefPoint(kAt900, 10, AcGePoint3d(500, 3, 0), r), Acad::eOk);
    expectPoint(r, 490, 3);
    EXPECT_EQ(m->ChanfroRefPoint(kAt900, 10, AcGePoint3d(900, 3, 0), r), Acad::eNotApplicable);
  });
}

// A member that does not run along X is stretched at its start along its own axis, not shifted.
TEST_F(ChamferTest, AnUprightMemberIsStretchedAlongItsAxis) {
  auto* m = new KvTestRect;
  m->buildGeratriz();
  m->setVista(KvObject::Superior);
  m->setStartPoint(AcGePoint3d(0, 0, 0));
  m->setendPoint(AcGePoint3d(0, 1000, 0));
  m->setAngleVista(1.5707963267948966);
  m->setComprimento(1000);
  m->Gera_KvVector();
  m->setObjectType(KvObject::ObjetoVista);
  const AcGeLine3d across(AcGePoint3d(0, -200, 0), AcGeVector3d(1, 0, 0));
  with(append(m), [&](KvTestRect* r) {
    r->ChanfraBarra(across, 10, AcGePoint3d(0, 500, 0), 1, 1);
    double minY = 1e300, maxY = -1e300;
    KvObjectArray<KvVector>* list = r->list(KvObject::VistaIndefinida);
    for (int i = 0; i < list->length(); ++i) {
      const KvVector& v = (*list)[i];
      if (v.type() != kKvHiddenEdge && v.type() != kKvVisibleEdge) continue;
      for (const AcGePoint3d& p : {v.startPoint(), v.endPoint()}) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
      }
    }
    EXPECT_NEAR(minY, -190, 1e-9);
    EXPECT_NEAR(maxY, 1000, 1e-9);
    expectPoint(r->startPoint(), 0, -200);
  });
}

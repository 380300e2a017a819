// Where the drawn outline of a member meets other entities: the edges of its current view
// against lines, arcs, circles, polylines and the edges of other members.
#include <cmath>

#include "db/AcDb2dPolyline.h"
#include "db/AcDb3dPolyline.h"
#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbLine.h"
#include "drawing/KvGeomUtils.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePlane.h"
#include "object/KvObject.h"

namespace {

// One edge of an outline: a bounded segment or a bounded arc.
struct Edge {
  bool isArc = false;
  AcGeLineSeg3d seg;
  AcGeCircArc3d arc;
};

bool isStraight(const KvVector& v) {
  return v.type() == kKvAxisLine || v.type() == kKvHiddenEdge || v.type() == kKvVisibleEdge;
}

// Straight pieces and three-point arcs (hidden ones too) take part; holes, circles and the
// bar axis never do. An arc whose points lie on one line is its chord.
bool edgeOf(const KvVector& v, Edge& e) {
  if (isStraight(v)) {
    e.seg.set(v.startPoint(), v.endPoint());
    return true;
  }
  if (v.type() != kKvArc && v.type() != kKvHiddenArc) return false;
  e.arc.set(v.startPoint(), v.midPoint(), v.endPoint());
  e.isArc = e.arc.radius() > 0.0;
  if (!e.isArc) e.seg.set(v.startPoint(), v.endPoint());
  return true;
}

Edge segmentEdge(const AcGePoint3d& s, const AcGePoint3d& e) {
  Edge edge;
  edge.seg.set(s, e);
  return edge;
}

Edge arcEdge(const AcGeCircArc3d& arc) {
  Edge edge;
  edge.isArc = arc.radius() > 0.0;
  if (edge.isArc)
    edge.arc = arc;
  else
    edge.seg.set(arc.center(), arc.center());
  return edge;
}

// The whole circle of a database arc: snaps and extends reach the arc's circle, not only its sweep.
AcGeCircArc3d fullCircle(const AcDbArc* a) {
  return AcGeCircArc3d(a->center(), a->normal(), a->radius());
}

void meet(const Edge& a, const Edge& b, AcGePoint3dArray& points) {
  AcGePoint3d p1, p2;
  int n = 0;
  if (!a.isArc && !b.isArc) {
    if (a.seg.intersectWith(b.seg, p1)) points.append(p1);
    return;
  }
  if (a.isArc && b.isArc)
    a.arc.intersectWith(b.arc, n, p1, p2);
  else if (a.isArc)
    a.arc.intersectWith(b.seg, n, p1, p2);
  else
    b.arc.intersectWith(a.seg, n, p1, p2);
  if (n > 0) points.append(p1);
  if (n > 1) points.append(p2);
}

// The segment s-e seen along dir against an arc: the points of the segment whose projection
// meets the arc (bounds of both honoured), with the arc's own points.
void projArcSegment(const AcGeCircArc3d& arc, const AcGePoint3d& s, const AcGePoint3d& e,
                    const AcGeVector3d& dir, AcGePoint3dArray* onSegment, AcGePoint3dArray* onArc) {
  const AcGeVector3d n = arc.normal();
  const double dn = dir.dotProduct(n);
  // Looking at the arc's plane edge-on there is no single point to report.
  if (std::fabs(dn) <= AcGeContext::gTol.equalVector() * dir.length()) return;
  const AcGePoint3d c = arc.center();
  const AcGePoint3d ps = s - dir * ((s - c).dotProduct(n) / dn);
  const AcGePoint3d pe = e - dir * ((e - c).dotProduct(n) / dn);
  AcGePoint3d q[2];
  int k = 0;
  arc.intersectWith(AcGeLineSeg3d(ps, pe), k, q[0], q[1]);
  const AcGeVector3d span = pe - ps;
  const double len2 = span.dotProduct(span);
  for (int i = 0; i < k; ++i) {
    const double t = len2 > 0.0 ? (q[i] - ps).dotProduct(span) / len2 : 0.0;
    if (onSegment != nullptr) onSegment->append(s + (e - s) * t);
    if (onArc != nullptr) onArc->append(q[i]);
  }
}

// Projected meeting of two edges: the points on a, then (when asked) the points on b.
void projMeet(const Edge& a, const Edge& b, const AcGeVector3d& dir, AcGePoint3dArray& onA,
              AcGePoint3dArray* onB) {
  if (!a.isArc && !b.isArc) {
    AcGePoint3d pa, pb;
    if (a.seg.projIntersectWith(b.seg, dir, pa, pb)) {
      onA.append(pa);
      if (onB != nullptr) onB->append(pb);
    }
    return;
  }
  if (a.isArc && !b.isArc) {
    projArcSegment(a.arc, b.seg.startPoint(), b.seg.endPoint(), dir, onB, &onA);
    return;
  }
  if (!a.isArc && b.isArc) {
    projArcSegment(b.arc, a.seg.startPoint(), a.seg.endPoint(), dir, &onA, onB);
    return;
  }
  // Two arcs only when both are seen face-on: then b slides along dir into a's plane.
  const AcGeTol& tol = AcGeContext::gTol;
  const AcGeVector3d d = dir.normal();
  if (a.arc.normal().crossProduct(d).length() > tol.equalVector() ||
      b.arc.normal().crossProduct(d).length() > tol.equalVector())
    return;
  const AcGeVector3d shift = d * (a.arc.center() - b.arc.center()).dotProduct(d);
  AcGeCircArc3d moved = b.arc;
  moved.setCenter(b.arc.center() + shift);
  AcGePoint3d p[2];
  int k = 0;
  a.arc.intersectWith(moved, k, p[0], p[1]);
  for (int i = 0; i < k; ++i) {
    onA.append(p[i]);
    if (onB != nullptr) onB->append(p[i] - shift);
  }
}

// The temporary line of a member edge is never extended: only the other curve may be.
AcDb::Intersect splineIntersectType(AcDb::Intersect type) {
  return type == AcDb::kExtendArg || type == AcDb::kExtendBoth ? AcDb::kExtendThis : type;
}

// The edges of a 2D or 3D polyline, each handed to against: arcs as arcs, straight segments in
// world coordinates, the closing segment of a closed one included. Spline-fit polylines go to
// spline whole. eInvalidInput for a polyline type of neither kind.
template <class Against, class Spline>
Acad::ErrorStatus polylineEdges(const AcDbEntity* pEnt, Against straightAgainst,
                                Spline splineAgainst) {
  if (const AcDb2dPolyline* p2 = AcDb2dPolyline::cast(pEnt)) {
    switch (p2->polyType()) {
      case AcDb::k2dQuadSplinePoly:
      case AcDb::k2dCubicSplinePoly:
        return splineAgainst(p2);
      case AcDb::k2dSimplePoly:
      case AcDb::k2dFitCurvePoly: {
        AcGePoint3dArray pts;
        AcGeDoubleArray bulges;
        const Acad::ErrorStatus es = rx_scanPline(const_cast<AcDb2dPolyline*>(p2), pts, bulges);
        if (es != Acad::eOk) return es;
        AcGeVector3d normal = p2->normal();
        double nrm[3] = {normal.x, normal.y, normal.z};
        const int count = pts.length();
        const int segments = p2->isClosed() && count > 2 ? count : count - 1;
        for (int i = 0; i < segments; ++i) {
          const AcGePoint3d a = pts[i], b = pts[(i + 1) % count];
          // Vertices are kept in the polyline's own system; arcs of either turning sense
          // are arcs, not chords.
          if (std::fabs(bulges[i]) > 1e-10) {
            AcGeCircArc3d segArc;
            if (rx_makeArc(a, b, bulges[i], normal, segArc) == Acad::eOk)
              straightAgainst(arcEdge(segArc));
            continue;
          }
          double ea[3] = {a.x, a.y, a.z}, eb[3] = {b.x, b.y, b.z}, wa[3], wb[3];
          rx_ec2wc(ea, wa, nrm, 0);
          rx_ec2wc(eb, wb, nrm, 0);
          straightAgainst(
              segmentEdge(AcGePoint3d(wa[0], wa[1], wa[2]), AcGePoint3d(wb[0], wb[1], wb[2])));
        }
        break;
      }
      default:
        return Acad::eInvalidInput;
    }
    return Acad::eOk;
  }
  const AcDb3dPolyline* p3 = AcDb3dPolyline::cast(pEnt);
  if (p3 == nullptr) return Acad::eInvalidInput;
  switch (p3->polyType()) {
    case AcDb::k3dSimplePoly: {
      AcGePoint3dArray pts;
      const Acad::ErrorStatus es = rx_scanPline(const_cast<AcDb3dPolyline*>(p3), pts);
      if (es != Acad::eOk) return es;
      const int count = pts.length();
      const int segments = p3->isClosed() && count > 2 ? count : count - 1;
      for (int i = 0; i < segments; ++i) straightAgainst(segmentEdge(pts[i], pts[(i + 1) % count]));
      break;
    }
    case AcDb::k3dQuadSplinePoly:
    case AcDb::k3dCubicSplinePoly:
      return splineAgainst(p3);
    default:
      return Acad::eInvalidInput;
  }
  return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus KvObject::subIntersectWith(const AcDbEntity* pEnt, AcDb::Intersect intType,
                                             AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                             Adesk::GsMarker otherGsMarker) const {
  if (pEnt == nullptr) return Acad::eNullObjectPointer;
  assertReadEnabled();
  if (thisGsMarker == 0) return Acad::eOk;
  // The picked vector matters only where it is the edge met; a hole, the bar axis or a marker
  // beyond the list still lets an arc meet every straight edge.
  KvVector v;
  Edge own;
  const bool picked = thisGsMarker > 0 &&
                      GetVector(VistaIndefinida, static_cast<int>(thisGsMarker - 1), v) &&
                      edgeOf(v, own);
  const KvObjectArray<KvVector>* list = currentVertexList(VistaIndefinida);
  const int n = list != nullptr ? list->length() : 0;

  // Every straight edge of the list against one edge of the other entity.
  auto straightAgainst = [&](const Edge& other) {
    for (int i = 0; i < n; ++i) {
      if (isStraight((*list)[i]))
        meet(segmentEdge((*list)[i].startPoint(), (*list)[i].endPoint()), other, points);
    }
  };
  auto splineAgainst = [&](const AcDbCurve* spline) -> Acad::ErrorStatus {
    for (int i = 0; i < n; ++i) {
      if (!isStraight((*list)[i])) continue;
      AcDbLine line((*list)[i].startPoint(), (*list)[i].endPoint());
      line.setNormal(m_normal);
      const Acad::ErrorStatus es =
          spline->intersectWith(&line, splineIntersectType(intType), points, 0, 0);
      if (es != Acad::eOk) return es;
    }
    return Acad::eOk;
  };

  if (const AcDbLine* line = AcDbLine::cast(pEnt)) {
    if (picked) meet(own, segmentEdge(line->startPoint(), line->endPoint()), points);
  } else if (const AcDbArc* arc = AcDbArc::cast(pEnt)) {
    straightAgainst(arcEdge(fullCircle(arc)));
  } else if (const AcDbCircle* circle = AcDbCircle::cast(pEnt)) {
    if (picked)
      meet(own, arcEdge(AcGeCircArc3d(circle->center(), circle->normal(), circle->radius())),
           points);
  } else if (AcDb2dPolyline::cast(pEnt) || AcDb3dPolyline::cast(pEnt)) {
    return polylineEdges(pEnt, straightAgainst, splineAgainst);
  } else if (const KvObject* member = KvObject::cast(pEnt)) {
    KvVector w;
    Edge theirs;
    if (picked && otherGsMarker > 0 &&
        member->GetVector(VistaIndefinida, static_cast<int>(otherGsMarker - 1), w) &&
        edgeOf(w, theirs))
      meet(own, theirs, points);
  }
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::subIntersectWith(const AcDbEntity* pEnt, AcDb::Intersect intType,
                                             const AcGePlane& projPlane, AcGePoint3dArray& points,
                                             Adesk::GsMarker thisGsMarker,
                                             Adesk::GsMarker otherGsMarker) const {
  if (pEnt == nullptr) return Acad::eNullObjectPointer;
  assertReadEnabled();
  const AcGeVector3d dir = projPlane.normal();
  const KvObjectArray<KvVector>* list = currentVertexList(VistaIndefinida);
  const int n = list != nullptr ? list->length() : 0;

  // Every straight edge of the list seen along dir against one edge of the other entity;
  // only the points on the member's edges are kept.
  auto straightAgainst = [&](const Edge& other) {
    for (int i = 0; i < n; ++i) {
      if (isStraight((*list)[i]))
        projMeet(segmentEdge((*list)[i].startPoint(), (*list)[i].endPoint()), other, dir, points,
                 nullptr);
    }
  };
  auto splineAgainst = [&](const AcDbCurve* spline) -> Acad::ErrorStatus {
    for (int i = 0; i < n; ++i) {
      if (!isStraight((*list)[i])) continue;
      AcDbLine line((*list)[i].startPoint(), (*list)[i].endPoint());
      line.setNormal(m_normal);
      const Acad::ErrorStatus es =
          spline->intersectWith(&line, splineIntersectType(intType), points, 0, 0);
      if (es != Acad::eOk) return es;
    }
    return Acad::eOk;
  };

  if (const AcDbLine* line = AcDbLine::cast(pEnt)) {
    straightAgainst(segmentEdge(line->startPoint(), line->endPoint()));
  } else if (const AcDbArc* arc = AcDbArc::cast(pEnt)) {
    straightAgainst(arcEdge(fullCircle(arc)));
  } else if (const AcDbCircle* circle = AcDbCircle::cast(pEnt)) {
    straightAgainst(arcEdge(AcGeCircArc3d(circle->center(), circle->normal(), circle->radius())));
  } else if (AcDb2dPolyline::cast(pEnt) || AcDb3dPolyline::cast(pEnt)) {
    return polylineEdges(pEnt, straightAgainst, splineAgainst);
  } else if (const KvObject* member = KvObject::cast(pEnt)) {
    KvVector v, w;
    Edge own, theirs;
    if (thisGsMarker > 0 && otherGsMarker > 0 &&
        GetVector(VistaIndefinida, static_cast<int>(thisGsMarker - 1), v) &&
        member->GetVector(VistaIndefinida, static_cast<int>(otherGsMarker - 1), w) &&
        edgeOf(v, own) && edgeOf(w, theirs)) {
      AcGePoint3dArray onOther;
      AcGePoint3dArray onThis;
      projMeet(own, theirs, dir, onThis, &onOther);
      for (int i = 0; i < onThis.length(); ++i) {
        points.append(onThis[i]);
        points.append(onOther[i]);
      }
    }
  }
  return Acad::eOk;
}

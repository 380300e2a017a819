/*
 * Cuts the vectors of one view of a member at a line and trims or removes what lies on the side of
 * a given point. CorteVista deletes edges wholly on that side, trims those that cross, and closes
 * the open outline with new edges along the cut, saving limits before and restoring them after
 * when a keeper is given. CorteArestaVista trims the crossing vectors and adds the whole cut line
 * as one edge. Crossings are tested in plan, with z dropped, and count within the drawn segment of
 * the cut, not on its extension.
 */
#include "modifiers/KvCorteVista.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/KvGeomUtils.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLineSeg3d.h"

namespace {

const AcGeTol& cutTol() {
  static const AcGeTol tol = [] {
    AcGeTol t;
    t.setEqualPoint(1e-5);
    t.setEqualVector(1e-5);
    return t;
  }();
  return tol;
}

AcGePoint3d flat(const AcGePoint3d& p) { return AcGePoint3d(p.x, p.y, 0.0); }

bool onSegment(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p,
               const AcGeTol& tol) {
  return AcGeLineSeg3d(flat(p1), flat(p2)).isOn(flat(p), tol) != 0;
}

bool meet(const AcGePoint3d& s, const AcGePoint3d& e, const AcGePoint3d& p1, const AcGePoint3d& p2,
          AcGePoint3d& at, const AcGeTol& tol) {
  // A segment that shrinks to a point in plan has no direction to intersect with, so it is
  // reported as not meeting.
  if (flat(s).isEqualTo(flat(e), tol) || flat(p1).isEqualTo(flat(p2), tol)) return false;
  return AcGeLineSeg3d(flat(s), flat(e))
             .intersectWith(AcGeLineSeg3d(flat(p1), flat(p2)), at, tol) != 0;
}

KvObjectArray<KvVector>* listOf(KvObject& obj, KvObject::KvVistas view) {
  // The member is open for write; its lists are reached through the public read form.
  return const_cast<KvObjectArray<KvVector>*>(obj.currentVertexList(view));
}

}  // namespace

Acad::ErrorStatus CorteVista(KvObject& obj, AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& p3,
                             KvObject::KvVistas view, int, int moveEnds, int planeIndex,
                             KvCutLimitKeeper* limits) {
  if (obj.Vista() == KvObject::Secao) return Acad::eNotApplicable;
  KvObjectArray<KvVector>* list = listOf(obj, view);
  if (list == nullptr) return Acad::eNotApplicable;
  const AcGeTol& tol = cutTol();
  if (limits != nullptr) limits->save(obj);
  AcGePoint3d axisS, axisE;
  obj.GetPointsOfEixo(axisS, axisE, 0);
  KvVector axisCopy;
  // The axis vector is copied before the cut so that it can be added again at the end if the view
  // no longer has one.
  const bool haveAxis = obj.GetVectorEixo(obj.Vista(), axisCopy) != 0;
  auto cutSide = [&](const AcGePoint3d& p) { return toEqualSide(p1, p2, p, p3) != 0; };

  // Edges wholly on the cut side (or on the cut) go first.
  for (int i = list->length() - 1; i >= 0; --i) {
    const KvVector& v = (*list)[i];
    const KvVectorType k = v.type();
    if (k != kKvHiddenEdge && k != kKvVisibleEdge && k != kKvArc && k != kKvHoleSide) continue;
    const bool s = onSegment(p1, p2, v.startPoint(), tol) || cutSide(v.startPoint());
    const bool e = onSegment(p1, p2, v.endPoint(), tol) || cutSide(v.endPoint());
    if (s && e) list->removeAt(i);
  }

  std::vector<AcGePoint3d> collected, joined;
  for (int i = 0; i < list->length(); ++i) {
    KvVector& v = (*list)[i];
    const AcGePoint3d s = v.startPoint(), e = v.endPoint();
    AcGePoint3d at;
    switch (v.type()) {
      case kKvBarAxis:
        continue;
      case kKvAxisLine:
        // With moveEnds 0 the axis line stays at its full length. Otherwise the end on the cut
        // side moves to the cut, and the member's own start and end points follow it.
        if (moveEnds && meet(s, e, p1, p2, at, tol)) {
          if (cutSide(e))
            v.setEndPoint(at);
          else
            v.setStartPoint(at);
          obj.setStartPoint(v.startPoint());
          obj.setendPoint(v.endPoint());
        }
        continue;
      case kKvHoleFace:
      case kKvHoleAxis:
        // A hole goes or stays as a whole, judged by its middle. The index steps back because the
        // next vector moves into the freed place.
        if (cutSide(v.midPoint())) {
          list->removeAt(i--);
          continue;
        }
        break;
      default:
        break;
    }
    bool got = true;
    // An edge that already ends on the cut needs no trimming, but its end still counts as a point
    // where the outline is open.
    if (onSegment(p1, p2, s, tol)) {
      at = s;
    } else if (onSegment(p1, p2, e, tol)) {
      at = e;
    } else if (meet(s, e, p1, p2, at, tol)) {
      if (cutSide(e))
        v.setEndPoint(at);
      else
        v.setStartPoint(at);
    } else {
      got = false;
    }
    if (!got) continue;
    collected.push_back(at);
    // Only outline edges supply ends for the closing edges; other vectors merely show that the cut
    // met the view.
    if (v.vectorFlag() == kKvOutlineEdge) joined.push_back(at);
  }
  if (collected.empty()) {
    obj.updateEixoBarra(0);
    return Acad::eNotApplicable;
  }

  // Along the cut line: turned onto X when the line is not already along it.
  double angle = std::atan2(p2.y - p1.y, p2.x - p1.x);
  if (angle < 0.0) angle += 6.283185307179586;
  const bool turn = angle > 6.283185307179586e-6;
  if (turn)
    for (AcGePoint3d& p : joined) p.rotateBy(-angle, AcGeVector3d::kZAxis);
  std::stable_sort(joined.begin(), joined.end(),
                   [](const AcGePoint3d& a, const AcGePoint3d& b) { return a.x < b.x; });
  if (turn)
    for (AcGePoint3d& p : joined) p.rotateBy(angle, AcGeVector3d::kZAxis);
  // Sorted points are taken in pairs, each pair bounding a stretch of material. Points at 0, 2, 8
  // and 10 give edges 0 to 2 and 8 to 10 and leave the gap between them open. A last point without
  // a partner is ignored.
  for (size_t k = 0; k + 1 < joined.size(); k += 2) {
    if (joined[k].isEqualTo(joined[k + 1], tol)) continue;
    KvVector edge(joined[k], joined[k + 1], kKvVisibleEdge);
    edge.setVectorFlag(kKvOutlineEdge);
    // With a plane index of 0 or more, the new edges carry it so that they can be traced to the
    // plane that made them.
    if (planeIndex >= 0) {
      edge.setTypeEx(kKvFromCutPlane);
      edge.setIndexFur(planeIndex);
    }
    list->append(edge);
  }

  KvVector current;
  if (haveAxis && obj.GetVectorEixo(obj.Vista(), current) == 0)
    obj.AddVertex(axisCopy, KvObject::VistaIndefinida);
  obj.setComprimento(obj.getComprimento());
  obj.updateEixoBarra(0);
  if (limits != nullptr) limits->restore(obj);
  obj.AuditFuros();
  return Acad::eOk;
}

Acad::ErrorStatus CorteVista(KvObject& obj, AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& p3,
                             KvObject::KvVistas view, int a, int moveEnds) {
  return CorteVista(obj, p1, p2, p3, view, a, moveEnds, -1, nullptr);
}

Acad::ErrorStatus CorteArestaVista(KvObject& obj, AcGePoint3d& p, AcGePoint3d& q, AcGePoint3d& side,
                                   KvObject::KvVistas view, int, int moveEnds) {
  KvObjectArray<KvVector>* list = listOf(obj, view);
  if (list == nullptr) return Acad::eOk;
  const AcGeTol& tol = cutTol();
  auto sideOf = [&](const AcGePoint3d& x) { return toEqualSide(p, q, x, side) != 0; };
  for (int i = 0; i < list->length(); ++i) {
    KvVector& v = (*list)[i];
    const AcGePoint3d s = v.startPoint(), e = v.endPoint();
    AcGePoint3d at;
    if (!meet(s, e, p, q, at, tol)) continue;
    if (v.type() == kKvAxisLine) {
      if (!moveEnds) continue;
      if (sideOf(e))
        v.setEndPoint(at);
      else
        v.setStartPoint(at);
      obj.setStartPoint(v.startPoint());
      obj.setendPoint(v.endPoint());
    } else if (sideOf(e) || onSegment(p, q, e, AcGeContext::gTol)) {
      v.setEndPoint(at);
    } else {
      v.setStartPoint(at);
    }
  }
  const int n = list->length();
  // Vectors touching the cut move to the end of the list as new ones. The index stays put after a
  // removal, while seen stops after the original count, so appended vectors are not handled again:
  // A, B, C with B touching ends as A, C, B.
  for (int i = 0, seen = 0; seen < n; ++seen) {
    // This is a copy, not a reference, because the element is removed before its ends are used.
    const KvVector v = (*list)[i];
    AcGePoint3d at;
    if (v.type() != kKvAxisLine && meet(v.startPoint(), v.endPoint(), p, q, at, tol)) {
      list->removeAt(i);
      list->append(KvVector(v.startPoint(), v.endPoint(), v.type()));
    } else {
      ++i;
    }
  }
  // The cut line is added after both passes, so that it is neither trimmed nor moved by them.
  list->append(KvVector(p, q, kKvVisibleEdge));
  return Acad::eOk;
}

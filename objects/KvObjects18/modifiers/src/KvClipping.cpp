/*
 * Clips a list of drawing vectors by a polyline and removes or hides what lies on the same side as
 * a reference point. The core routine splits the vectors where they meet the polyline, judges each
 * piece as a whole by its middle, and writes the result back over the caller's list. RecorteVisual
 * applies this to a member: it carries an open polyline outwards, clips the polyline itself by the
 * member's closed contours to get the new border edges, clips the member's list, and adds those
 * edges last. The shorter overloads fill in default arguments.
 */
#include "modifiers/KvClipping.h"

#include <cmath>

#include "KvGelib18/KvGeOutline.h"
#include "KvGelib18/KvGeSort.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeRay2d.h"
#include "modifiers/KvContours.h"

namespace {

// Straight pieces no longer than this are dropped, such as the empty piece left when the polyline
// passes through an end of the edge.
constexpr double kMinPiece = 1e-6;

AcGePoint2d xy(const AcGePoint3d& p) { return AcGePoint2d(p.x, p.y); }
AcGePoint3d xyz(const AcGePoint2d& p) { return AcGePoint3d(p.x, p.y, 0.0); }

bool isZeroBulge(double b) { return std::fabs(b) <= AcGeContext::gTol.equalPoint(); }

// One bulge per point: the given ones, then 0 for those missing (a closed polyline is often
// passed with its first point repeated and no bulge for it).
AcArray<double> paddedBulges(const AcArray<double>* bulges, int n) {
  AcArray<double> out;
  for (int i = 0; i < n; ++i)
    out.append(bulges != nullptr && i < bulges->length() ? (*bulges)[i] : 0.0);
  return out;
}

// The middle of the minor arc from a to b about centre c of radius r.
AcGePoint2d arcMid(const AcGePoint2d& c, double r, const AcGePoint2d& a, const AcGePoint2d& b,
                   bool clockwise) {
  // The middle lies one radius from the centre, square to the chord. Counter-clockwise from (1,0)
  // to (0,1) about the origin, the chord turned left points towards (-1,-1), so it is negated to
  // reach (0.71,0.71); a clockwise arc uses it unchanged.
  AcGeVector2d u = (b - a).normal();
  u = clockwise ? u.perpVector() : -u.perpVector();
  return c + u * r;
}

bool joins(const KvVector& v, const AcGePoint3d& a, const AcGePoint3d& b) {
  return (v.startPoint().isEqualTo(a) && v.endPoint().isEqualTo(b)) ||
         (v.startPoint().isEqualTo(b) && v.endPoint().isEqualTo(a));
}

// Appends to out the pieces of v split at the polyline; false when v is not split.
bool splitVector(const KvVector& v, const AcArray<AcGePoint2d>& pts, const AcArray<double>& bul,
                 KvObjectArray<KvVector>& out, const Node<KvVector>* rest) {
  const AcGePoint2d s = xy(v.startPoint()), e = xy(v.endPoint());
  AcArray<AcGePoint2d> hits;
  const KvVectorType kind = v.type();
  if (kind == kKvHiddenEdge || kind == kKvVisibleEdge || kind == kKvHoleSide) {
    if (s.isEqualTo(e)) return false;
    if (!intersectWith(AcGeLineSeg2d(s, e), pts, bul, hits) || hits.length() == 0) return false;
    // The crossings must run from s to e before the ends are added. An edge from x = 0 to x = 10
    // crossed at 7 and 3 becomes 0, 3, 7, 10 and gives three pieces.
    QuickSort(hits, e - s);
    hits.insertAt(0, s);
    hits.append(e);
    for (int i = 0; i + 1 < hits.length(); ++i) {
      if (hits[i].distanceTo(hits[i + 1]) <= kMinPiece) continue;
      KvVector piece(xyz(hits[i]), xyz(hits[i + 1]), kind);
      piece.setVectorFlag(v.vectorFlag());
      piece.setHidden(v.hidden());
      out.append(piece);
    }
    return true;
  }
  if (kind != kKvArc) return false;
  const AcGeCircArc2d arc(s, xy(v.midPoint()), e);
  if (arc.radius() <= 0.0) return false;
  if (!intersectWith(arc, pts, bul, hits) || hits.length() == 0) return false;
  const AcGePoint2d c = arc.center();
  const bool clockwise = arc.isClockWise() != 0;
  double start = std::atan2(s.y - c.y, s.x - c.x);
  // atan2 returns a negative angle for a start below the centre; adding a full turn brings it into
  // 0 to 2 pi, so -90 degrees becomes 270.
  if (start < 0.0) start += 6.283185307179586;
  QuickSortAngular(c, start, hits, clockwise ? 1 : 0);
  hits.insertAt(0, s);
  hits.append(e);
  for (int i = 0; i + 1 < hits.length(); ++i) {
    if (hits[i].isEqualTo(hits[i + 1])) continue;
    const AcGePoint3d a = xyz(hits[i]), b = xyz(hits[i + 1]);
    bool duplicate = false;
    // A piece is left out when its two ends are already joined by a vector in out or by one still
    // waiting in the source list, so that the same stretch is not stored twice.
    for (const Node<KvVector>* n = out.getNode(0); n != nullptr && !duplicate; n = n->next)
      duplicate = joins(*n->element, a, b);
    for (const Node<KvVector>* n = rest; n != nullptr && !duplicate; n = n->next)
      duplicate = joins(*n->element, a, b);
    if (duplicate) continue;
    KvVector piece(a, xyz(arcMid(c, arc.radius(), hits[i], hits[i + 1], clockwise)), b, kind);
    piece.setVectorFlag(v.vectorFlag());
    // A hidden arc stays hidden in every piece, as straight edges do.
    piece.setHidden(v.hidden());
    out.append(piece);
  }
  return true;
}

// Vectors of other kinds, such as kKvAxisLine, pass through the clip unchanged.
bool classified(KvVectorType kind) {
  return kind == kKvHiddenEdge || kind == kKvVisibleEdge || kind == kKvArc || kind == kKvHoleFace ||
         kind == kKvHoleAxis || kind == kKvHoleSide;
}

}  // namespace

void Reset_RecKvVectorArrayArgs(RecKvVectorArrayArgs& args) {
  args.list = nullptr;
  args.points = nullptr;
  args.bulges = nullptr;
  args.ref = AcGePoint2d(0, 0);
  args.onOutline = 0;
  args.mode = KvObject::RecorteRemove;
}

void RecorteKvVectorArray(RecKvVectorArrayArgs& args) {
  if (args.list == nullptr || args.points == nullptr || args.points->length() == 0) return;
  const AcArray<AcGePoint2d>& pts = *args.points;
  const AcArray<double> bul = paddedBulges(args.bulges, pts.length());
  KvObjectArray<KvVector>& list = *args.list;

  // Split: rebuilt into a new list so that each vector is visited once.
  KvObjectArray<KvVector> split;
  // The nodes after n are handed over so that arc pieces can also be compared with vectors not yet
  // visited.
  for (const Node<KvVector>* n = list.getNode(0); n != nullptr; n = n->next)
    if (!splitVector(*n->element, pts, bul, split, n->next)) split.append(*n->element);

  // Classify and act.
  AcArray<void*> curves;
  createCurves(pts, bul, curves);
  KvObjectArray<KvVector> result;
  for (const Node<KvVector>* n = split.getNode(0); n != nullptr; n = n->next) {
    KvVector& v = *n->element;
    bool affected = false;
    if (classified(v.type())) {
      const AcGePoint2d m = xy(v.midPoint());
      // A middle on the polyline belongs to neither side, so crossings cannot decide it. It counts
      // as affected, except in remove mode with onOutline set, which keeps edges running along the
      // polyline.
      if (contains(m, curves)) {
        affected = args.mode != KvObject::RecorteRemove || args.onOutline == 0;
      } else if (m.isEqualTo(args.ref)) {
        affected = true;
      } else {
        // The path to the reference point changes side at each crossing. With the reference inside
        // a closed square, a middle inside crosses 0 times and is affected, while one outside
        // crosses once and is kept.
        AcArray<AcGePoint2d> crossings;
        intersectWith2dFence(AcGeLineSeg2d(m, args.ref), pts, bul, crossings);
        affected = crossings.length() % 2 == 0;
      }
    }
    if (!affected) {
      result.append(v);
      continue;
    }
    switch (args.mode) {
      case KvObject::RecorteRemove:
        break;
      case KvObject::RecorteOculta:
        v.setHidden(1);
        result.append(v);
        break;
      // In this mode edges and arcs change their kind, while hole vectors keep theirs and take the
      // hidden flag.
      default:
        if (v.type() == kKvHiddenEdge || v.type() == kKvVisibleEdge)
          v.setType(kKvHiddenEdge);
        else if (v.type() == kKvArc)
          v.setType(args.onOutline ? kKvHiddenEdge : kKvHiddenArc);
        else
          v.setHidden(1);
        result.append(v);
        break;
    }
  }
  deleteCurves(curves);
  // The list is overwritten as a whole, so pointers to its elements have to be taken again after
  // the call.
  list = result;
}

void RecorteKvVectorArray(KvObjectArray<KvVector>& list, const AcArray<AcGePoint2d>& points,
                          const AcArray<double>& bulges, const AcGePoint2d& ref, int onOutline,
                          KvObject::RecorteOutLinesOpts mode) {
  RecKvVectorArrayArgs args;
  Reset_RecKvVectorArrayArgs(args);
  args.list = &list;
  args.points = &points;
  args.bulges = &bulges;
  args.ref = ref;
  args.onOutline = onOutline;
  args.mode = mode;
  RecorteKvVectorArray(args);
}

void RecorteKvVectorArray(KvObjectArray<KvVector>& list, const AcArray<AcGePoint2d>& points,
                          const AcArray<double>& bulges, const AcGePoint2d& ref, int onOutline) {
  RecorteKvVectorArray(list, points, bulges, ref, onOutline, KvObject::RecorteRemove);
}

void RecHideKvVectorArray(KvObjectArray<KvVector>& list, const AcArray<AcGePoint2d>& points,
                          const AcArray<double>& bulges, const AcGePoint2d& ref) {
  RecorteKvVectorArray(list, points, bulges, ref, 0, KvObject::RecorteOculta);
}

Acad::ErrorStatus RecorteVisual(KvObject& obj, const AcArray<AcGePoint2d>& points,
                                const AcArray<double>& bulges, AcGePoint2d& ref, int updateAxis,
                                KvObject::RecorteOutLinesOpts mode, AcArray<void*>* newVectors) {
  if (obj.isSecao() != 2) return Acad::eNotApplicable;
  // The member's write-open list, reached through the public read form.
  auto* list =
      const_cast<KvObjectArray<KvVector>*>(obj.currentVertexList(KvObject::VistaIndefinida));
  if (list == nullptr || points.length() == 0) return Acad::eOk;  // nothing to clip by
  AcArray<AcGePoint2d> pts(points);
  AcArray<double> bul = paddedBulges(&bulges, pts.length());
  {
    AcArray<void*> curves;
    createCurves(pts, bul, curves);
    // A reference point on the polyline picks no side, so the request is refused before the member
    // is changed.
    const bool onPolyline = contains(ref, curves) != 0;
    deleteCurves(curves);
    if (onPolyline) return Acad::eNotApplicable;
  }
  AcArray<void*> contours;
  // The contours are collected before the clip, while the outline is still closed. They are heap
  // objects, so no return may come between here and FreeContornos.
  Contornos(obj, contours);

  const int n0 = pts.length();
  if (n0 >= 2 && !pts[0].isEqualTo(pts[n0 - 1])) {
    if (!isZeroBulge(bul[0])) {
      AcGeVector2d lead = pts[1] - pts[0];
      // The start tangent is the chord turned back by half the sweep, 2 atan(bulge). With bulge 1
      // from (0,0) to (2,0), the chord turns by -90 degrees to (0,-2) and the new first point is
      // (0,2), from which a straight lead runs into the arc.
      lead.rotateBy(-2.0 * std::atan(bul[0]));
      pts.insertAt(0, pts[0] - lead);
      bul.insertAt(0, 0.0);
    }
    const int n = pts.length();
    if (!isZeroBulge(bul[n - 2])) {
      // The same at the far end with the reversed chord: (-2,0) turns by +90 degrees to (0,-2),
      // and the new last point is (2,2).
      AcGeVector2d lead = pts[n - 2] - pts[n - 1];
      lead.rotateBy(2.0 * std::atan(bul[n - 2]));
      pts.append(pts[n - 1] - lead);
      bul[n - 1] = 0.0;
      bul.append(0.0);
    }
    // The member's quadrilateral where it is drawn, at any angle.
    AcGePoint3d e[4];
    obj.viewExtremePoints(e);
    // The last two corners are swapped so that consecutive entries walk round the quadrilateral
    // instead of crossing it.
    const AcGePoint2d quad[4] = {xy(e[0]), xy(e[1]), xy(e[3]), xy(e[2])};
    const int m = pts.length();
    for (int k = 0; k < 4; ++k) {
      const AcGeLineSeg2d side(quad[k], quad[(k + 1) % 4]);
      AcGePoint2d x;
      // An end moves outwards only, and after the four sides the farthest hit remains. With pts[1]
      // at x = 5, pts[0] at 3 and sides at 0 and 10, the ray meets the side at 0 and pts[0] moves
      // there.
      if (!pts[1].isEqualTo(pts[0]) && AcGeRay2d(pts[1], pts[0]).intersectWith(side, x) &&
          !x.isEqualTo(pts[1]) && pts[1].distanceTo(x) > pts[1].distanceTo(pts[0]))
        pts[0] = x;
      if (!pts[m - 2].isEqualTo(pts[m - 1]) &&
          AcGeRay2d(pts[m - 2], pts[m - 1]).intersectWith(side, x) && !x.isEqualTo(pts[m - 2]) &&
          pts[m - 2].distanceTo(x) > pts[m - 2].distanceTo(pts[m - 1]))
        pts[m - 1] = x;
    }
  }

  KvObjectArray<KvVector> pieces;
  if (mode == KvObject::RecorteRemove) {
    KvObjectArray<KvVector> edges;
    for (int k = 0; k + 1 < pts.length(); ++k) {
      if (pts[k].isEqualTo(pts[k + 1])) continue;
      KvVector v;
      if (isZeroBulge(bul[k])) {
        v = KvVector(xyz(pts[k]), xyz(pts[k + 1]), kKvVisibleEdge);
      } else {
        const AcGeCircArc2d arc(pts[k], pts[k + 1], bul[k]);
        const bool clockwise = bul[k] < 0.0;
        AcGePoint2d mid = arcMid(arc.center(), arc.radius(), pts[k], pts[k + 1], clockwise);
        // A sweep past a half turn has its middle on the other side of the centre.
        if (std::fabs(bul[k]) > 1.0) mid = arc.center() + (arc.center() - mid);
        v = KvVector(xyz(pts[k]), xyz(mid), xyz(pts[k + 1]), kKvArc);
      }
      v.setVectorFlag(kKvOutlineEdge);
      edges.append(v);
    }
    for (int c = 0; c < contours.length(); ++c) {
      const auto* contour = static_cast<const KvObjectArray<KvVector>*>(contours[c]);
      AcArray<AcGePoint2d> cp;
      AcArray<double> cb;
      pontosDeCortePorContorno(*contour, cp, cb);
      AcGePoint2d outside;
      if (!pointOutsideBorders(cp, cb, outside)) continue;  // no side to keep: no pieces
      KvObjectArray<KvVector> copy(edges);
      // What lies outside this contour is removed from a fresh copy of the polyline edges. Passing
      // 1 for onOutline keeps stretches that run along the contour, so the copy ends up as the new
      // border of this contour.
      RecorteKvVectorArray(copy, cp, cb, outside, 1, KvObject::RecorteRemove);
      pieces.AddAt(copy, 0);
    }
  }
  FreeContornos(contours);

  // This has to come before the pieces are added: their middles lie on the polyline, and with
  // onOutline 0 they would be removed too.
  RecorteKvVectorArray(*list, pts, bul, ref, 0, mode);

  if (mode == KvObject::RecorteRemove && pieces.length() > 0) {
    list->AddAt(pieces, 0);
    if (updateAxis) obj.updateEixoBarra(0);
    // The pieces went in at the front, so the first pieces.length() nodes are the new edges. The
    // pointers handed out lead into the member's own list.
    if (newVectors != nullptr) {
      const Node<KvVector>* n = list->getNode(0);
      for (int k = 0; k < pieces.length() && n != nullptr; ++k, n = n->next)
        newVectors->append(n->element);
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus RecorteVisual(KvObject& obj, const AcArray<AcGePoint2d>& points,
                                const AcArray<double>& bulges, AcGePoint2d& ref, int updateAxis,
                                AcArray<void*>* newVectors) {
  return RecorteVisual(obj, points, bulges, ref, updateAxis, KvObject::RecorteRemove, newVectors);
}

Acad::ErrorStatus RecHideVisual(KvObject& obj, const AcArray<AcGePoint2d>& points,
                                const AcArray<double>& bulges, AcGePoint2d& ref) {
  return RecorteVisual(obj, points, bulges, ref, 0, KvObject::RecorteOculta, nullptr);
}

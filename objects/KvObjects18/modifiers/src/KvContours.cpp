/*
 * Joins outline vectors end to end into closed loops, turns a loop into points and bulges, and
 * finds a sample point outside or inside such a border. Contornos hands out loops allocated on the
 * heap, which the caller releases with FreeContornos. The point arrays made from a loop are what
 * the two sample functions take; both look at the crossings of a line through the middles of two
 * neighbouring chords.
 */
#include "modifiers/KvContours.h"

#include <cmath>

#include "KvGelib18/KvGeOutline.h"
#include "KvGelib18/KvGeSort.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLine2d.h"
#include "object/KvObject.h"

namespace {

constexpr double kLinkTol = 1e-6;
constexpr double kTwoPi = 6.283185307179586;

bool linked(const AcGePoint3d& a, const AcGePoint3d& b) { return a.distanceTo(b) < kLinkTol; }

AcGePoint2d xy(const AcGePoint3d& p) { return AcGePoint2d(p.x, p.y); }

// Signed bulge of a three-point arc: tan(sweep / 4), negative when it turns clockwise.
double arcBulge(const KvVector& v) {
  const AcGePoint2d s = xy(v.startPoint()), m = xy(v.midPoint()), e = xy(v.endPoint());
  const AcGeCircArc2d arc(s, m, e);
  if (arc.radius() <= 0.0) return 0.0;
  const AcGePoint2d c = arc.center();
  const double a0 = std::atan2(s.y - c.y, s.x - c.x), a1 = std::atan2(e.y - c.y, e.x - c.x);
  const bool clockwise = (m - s).x * (e - m).y - (m - s).y * (e - m).x < 0.0;
  // The difference of two atan2 angles can be off by a full turn, so it is brought into the range
  // above 0 up to 2 pi. Counter-clockwise from 170 to -170 degrees gives -340, which becomes 20.
  double sweep = clockwise ? a0 - a1 : a1 - a0;
  while (sweep <= 0.0) sweep += kTwoPi;
  while (sweep > kTwoPi) sweep -= kTwoPi;
  // A quarter circle gives tan(22.5 degrees), about 0.414, and a half circle gives 1.
  const double b = std::tan(sweep / 4.0);
  return clockwise ? -b : b;
}

// The fence crossings of the line through the chord middles of edges i and i+1, sorted along
// it; false when the line is degenerate.
bool chordLineCrossings(const AcArray<AcGePoint2d>& p, const AcArray<double>& bulges, int i,
                        AcArray<AcGePoint2d>& hits, AcGeVector2d& dir) {
  const AcGePoint2d m0 = p[i] + (p[i + 1] - p[i]) * 0.5;
  const AcGePoint2d m1 = p[i + 1] + (p[i + 2] - p[i + 1]) * 0.5;
  dir = m1 - m0;
  if (dir.length() < kLinkTol) return false;
  hits.setLogicalLength(0);
  intersectWith2dFence(AcGeLine2d(m0, m1), p, bulges, hits);
  if (hits.length() > 1) QuickSort(hits, dir);
  return true;
}

}  // namespace

int Contornos(const KvObjectArray<KvVector>& list, AcArray<void*>& contornos) {
  // The search inverts and removes vectors, so it works on a copy and leaves the given list alone.
  KvObjectArray<KvVector> work;
  for (const Node<KvVector>* n = list.getNode(0); n != nullptr; n = list.nextNode(n))
    if (n->element->tipo() == kKvOutlineEdge) work.append(*n->element);
  int found = 0;
  while (work.length() > 0) {
    KvObjectArray<KvVector> chain;
    chain.append(work.first());
    work.removeAt(0);
    AcGePoint3d current = chain.last().endPoint();
    bool linkedOne = true;
    while (linkedOne) {
      linkedOne = false;
      int i = 0;
      for (const Node<KvVector>* n = work.getNode(0); n != nullptr; n = work.nextNode(n), ++i) {
        KvVector& q = *n->element;
        if (linked(q.endPoint(), current)) q.invert();
        if (linked(q.startPoint(), current)) {
          chain.append(q);
          current = q.endPoint();
          work.removeAt(i);
          linkedOne = true;
          // Removing a vector changes the list being walked, so the scan starts again from its
          // head.
          break;
        }
      }
    }
    // Single vectors and chains that do not return to their start are dropped without a loop.
    if (chain.length() > 1 && linked(chain.first().startPoint(), chain.last().endPoint())) {
      contornos.append(new KvObjectArray<KvVector>(chain));
      found = 1;
    }
  }
  return found;
}

int Contornos(const KvObject& obj, AcArray<void*>& contornos) {
  const KvObjectArray<KvVector>* list = obj.currentVertexList(KvObject::VistaIndefinida);
  return list != nullptr ? Contornos(*list, contornos) : 0;
}

// Appends one point more than there are vectors, so a closed square gives 5 points with the first
// repeated at the end, and 5 bulges, the last a filler 0. An empty contour appends nothing.
void pontosDeCortePorContorno(const KvObjectArray<KvVector>& contorno, AcArray<AcGePoint2d>& points,
                              AcArray<double>& bulges) {
  const Node<KvVector>* n = contorno.getNode(0);
  if (n == nullptr) return;
  points.append(xy(n->element->startPoint()));
  for (; n != nullptr; n = contorno.nextNode(n)) {
    const KvVector& v = *n->element;
    points.append(xy(v.endPoint()));
    bulges.append(v.type() == kKvArc ? arcBulge(v) : 0.0);
  }
  bulges.append(0.0);
}

int pointOutsideBorders(const AcArray<AcGePoint2d>& points, const AcArray<double>& bulges,
                        AcGePoint2d& result) {
  AcArray<AcGePoint2d> hits;
  AcGeVector2d dir;
  for (int i = 0; i + 2 < points.length(); ++i) {
    if (!chordLineCrossings(points, bulges, i, hits, dir) || hits.length() < 2) continue;
    // Crossings alternate between entering and leaving. For the square (0,0), (10,0), (10,10),
    // (0,10) the line meets (5,0) and (10,5), and one unit past the last gives (10.71,5.71). With
    // more crossings, the gap between the second and third is outside.
    if (hits.length() == 2)
      result = hits[1] + dir.normal();
    else
      result = hits[1] + (hits[2] - hits[1]) * 0.5;
    return 1;
  }
  return 0;
}

int pointInsideBorders(const AcArray<AcGePoint2d>& points, const AcArray<double>& bulges,
                       AcGePoint2d& result) {
  AcArray<AcGePoint2d> hits;
  AcGeVector2d dir;
  for (int i = 0; i + 2 < points.length(); ++i) {
    // Between two parallel edges in a row the line would run along the border itself, so that pair
    // is skipped.
    if ((points[i + 1] - points[i]).isParallelTo(points[i + 2] - points[i + 1])) continue;
    if (!chordLineCrossings(points, bulges, i, hits, dir) || hits.length() < 2) continue;
    // The stretch between the first two crossings is inside; the same square gives (7.5,2.5).
    result = hits[0] + (hits[1] - hits[0]) * 0.5;
    return 1;
  }
  return 0;
}

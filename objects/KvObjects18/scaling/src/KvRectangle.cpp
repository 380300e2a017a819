// The rectangle a member occupies in its view, measured along its axis, and the crossings of
// a line with its edges: connections, dimensions and marks are placed from these.
#include <cmath>

#include "db/Conversions.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/acut.h"
#include "object/KvObject.h"

namespace {

const double kPi = 3.14159265358979323846;

// Axis lines, hole faces and hole axes fail this test, so they never widen the rectangle or count
// as crossings.
bool isEdge(const KvVector& v) { return v.type() == kKvHiddenEdge || v.type() == kKvVisibleEdge; }

// The crossing of the lines a1-a2 and b1-b2 (unbounded when teston is 0).
bool inters(const AcGePoint3d& a1, const AcGePoint3d& a2, const AcGePoint3d& b1,
            const AcGePoint3d& b2, int teston, AcGePoint3d& at) {
  const ads_point f1 = {a1.x, a1.y, a1.z}, t1 = {a2.x, a2.y, a2.z};
  const ads_point f2 = {b1.x, b1.y, b1.z}, t2 = {b2.x, b2.y, b2.z};
  ads_point r;
  // With teston 0 both lines extend without end; otherwise the crossing must lie on both segments.
  // On failure at keeps its old value.
  if (acdbInters(f1, t1, f2, t2, teston, r) != RTNORM) return false;
  at.set(r[0], r[1], r[2]);
  return true;
}

double angleOf(const AcGePoint3d& a, const AcGePoint3d& b) {
  const ads_point p = {a.x, a.y, a.z}, q = {b.x, b.y, b.z};
  double t = acutAngle(p, q);
  // A full turn folds to 0, so an axis along +X has a single angle.
  if (t >= 2.0 * kPi) t -= 2.0 * kPi;
  return t;
}

// The two points farthest apart; a later pair wins only when strictly farther.
void farthestPair(const AcGePoint3dArray& f, AcGePoint3d& a, AcGePoint3d& b) {
  // Starting below zero lets even two coincident points set a and b; with fewer than two points
  // both stay as passed.
  double best = -1.0;
  for (int i = 0; i < f.length(); ++i) {
    for (int j = i + 1; j < f.length(); ++j) {
      const double d = f[i].distanceTo(f[j]);
      if (d > best) {
        best = d;
        a = f[i];
        b = f[j];
      }
    }
  }
}

}  // namespace

// Finds the extreme feet of the edge ends on the axis, then the outline's corners square to the
// axis at those feet. An unset or empty view, or too few crossings, leaves first and second as
// passed.
void KvObject::GetRectangleLimit(AcGePoint3d& first, AcGePoint3d& second, KvVistas vista) const {
  assertReadEnabled();
  const int index = literalIndex(vista);
  if (index < 0) return;
  const KvObjectArray<KvVector>& list = m_vertexLists[index];
  if (list.length() == 0) return;
  AcGePoint3d s, e;
  GetPointsOfEixo(s, e, 0);
  double d = angleOf(s, e) + kPi / 2.0;
  if (d > 2.0 * kPi) d -= 2.0 * kPi;
  // Only the direction matters, since the crossings are unbounded: an axis along +X gives about
  // (0, 100, 0).
  const AcGeVector3d across(100.0 * std::cos(d), 100.0 * std::sin(d), 0.0);

  AcGePoint3dArray f;
  for (int i = 0; i < list.length(); ++i) {
    const KvVector& v = list[i];
    if (!isEdge(v)) continue;
    for (const AcGePoint3d& p : {v.startPoint(), v.endPoint()}) {
      AcGePoint3d at;
      // Drops each edge end square onto the axis; a bar from 0 to 1000 gives feet at 0 and 1000.
      if (inters(p, p + across, s, e, 0, at)) f.append(at);
    }
  }
  if (f.length() < 2) return;
  AcGePoint3d a, b;
  farthestPair(f, a, b);

  // The edges along the axis crossed by the square line at a foot.
  const AcGeVector3d axis = e - s;
  // Refills out on each call, so f can be reused once a and b hold copies of the extreme feet.
  // Edges across the axis are skipped.
  auto crossings = [&](const AcGePoint3d& foot, AcGePoint3dArray& out) {
    out.setLogicalLength(0);
    for (int i = 0; i < list.length(); ++i) {
      const KvVector& v = list[i];
      if (!isEdge(v)) continue;
      if (!(v.endPoint() - v.startPoint()).isParallelTo(axis)) continue;
      AcGePoint3d at;
      if (inters(foot, foot + across, v.startPoint(), v.endPoint(), 0, at)) out.append(at);
    }
  };
  crossings(a, f);
  if (f.length() < 2) {
    // No pair of long sides here: the feet themselves become the limits, ordered from the axis
    // start to its end.
    if (axis.dotProduct(b - a) > 0.0) {
      first = a;
      second = b;
    } else {
      first = b;
      second = a;
    }
    return;
  }
  AcGePoint3d o[4];
  farthestPair(f, o[0], o[1]);
  crossings(b, f);
  if (f.length() < 2) return;
  farthestPair(f, o[2], o[3]);
  // Sorts by falling X, so o[0] is the rightmost corner and o[3] the leftmost.
  for (int i = 0; i < 4; ++i) {
    for (int j = i + 1; j < 4; ++j) {
      if (o[j].x > o[i].x) std::swap(o[i], o[j]);
    }
  }

  const double t = angleOf(s, e);
  // A single-precision constant: an axis this close to X or Y counts as square to the drawing.
  const double tol = static_cast<double>(1e-5f);
  const bool square = std::fabs(t) <= tol || std::fabs(t - kPi / 2.0) <= tol ||
                      std::fabs(t - kPi) <= tol || std::fabs(t - 3.0 * kPi / 2.0) <= tol;
  if (square) {
    // On a square axis corners can share an X, which makes their sorted order no guide to the
    // diagonal; the box avoids relying on it.
    double minX = o[0].x, maxX = o[0].x, minY = o[0].y, maxY = o[0].y;
    for (const AcGePoint3d& p : o) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    first.set(minX, minY, o[0].z);
    second.set(maxX, maxY, o[0].z);
  } else if ((t > 0.0 && t < kPi / 2.0) || (t > 3.0 * kPi / 2.0 && t < 2.0 * kPi)) {
    // For a 1000 by 10 bar at 30 degrees, o[1] is the upper far corner, about (863.5, 504.3), and
    // o[2] the lower near one, about (2.5, -4.3): a diagonal.
    first = o[1];
    second = o[2];
  } else {
    first = o[0];
    second = o[3];
  }
}

// Mirrors the two limits about the line through their middle along the axis to get the other two
// corners. p1-p2 and p3-p4 are the long sides, so p2 to p3 is a diagonal, not a side.
void KvObject::GetRectangle(AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& p3,
                            AcGePoint3d& p4) const {
  assertReadEnabled();
  AcGePoint3d a, b, s, e;
  GetRectangleLimit(a, b, m_vista);
  GetPointsOfEixo(s, e, 0);
  const AcGePoint3d m = a + (b - a) / 2.0;
  const double t = angleOf(s, e);
  const AcGeLine3d l(m, m + AcGeVector3d(1000.0 * std::cos(t), 1000.0 * std::sin(t), 0.0));
  const AcGeMatrix3d mirror = AcGeMatrix3d::mirroring(l);
  p1 = mirror * b;
  p2 = a;
  p3 = b;
  p4 = mirror * a;
}

// Appends to points without clearing it, and the result is 1 whenever the array ends up non-empty,
// even from earlier entries.
int KvObject::GetIntersectionPoints(AcGePoint3d& p, AcGePoint3d q, AcGePoint3dArray& points,
                                    int unbounded) const {
  assertReadEnabled();
  const int index = literalIndex(m_vista);
  if (index >= 0) {
    const KvObjectArray<KvVector>& list = m_vertexLists[index];
    const KvVector* axis = nullptr;
    for (int i = 0; i < list.length() && axis == nullptr; ++i) {
      if (list[i].type() == kKvAxisLine) axis = &list[i];
    }
    for (int i = 0; i < list.length(); ++i) {
      const KvVector& v = list[i];
      if (!isEdge(v)) continue;
      // Without an axis line in the view, edges of every direction are tested.
      if (axis != nullptr && !static_cast<AcGeVector3d>(v).isParallelTo(*axis)) continue;
      AcGePoint3d at;
      // The flag is inverted for inters: a nonzero unbounded passes 0, which extends the edges as
      // well as p-q.
      if (inters(v.startPoint(), v.endPoint(), p, q, unbounded != 0 ? 0 : 1, at)) points.append(at);
    }
  }
  return points.length() > 0 ? 1 : 0;
}

int KvObject::GetIntersectionPoints(const AcGeLinearEnt3d& line, AcGePoint3dArray& points) const {
  assertReadEnabled();
  const int index = literalIndex(m_vista);
  if (index >= 0) {
    const KvObjectArray<KvVector>& list = m_vertexLists[index];
    for (int i = 0; i < list.length(); ++i) {
      const KvVector& v = list[i];
      // An edge of no length has no direction to intersect, so it is skipped. There is no axis
      // filter here, so end edges count too.
      if (!isEdge(v) || v.startPoint().isEqualTo(v.endPoint())) continue;
      AcGePoint3d at;
      if (line.intersectWith(AcGeLineSeg3d(v.startPoint(), v.endPoint()), at)) points.append(at);
    }
  }
  return points.length() > 0 ? 1 : 0;
}

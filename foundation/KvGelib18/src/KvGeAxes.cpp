/*
 * Builds the local axes of a direction with a roll angle, finds that angle back from a wanted y,
 * and works out dimension points, feet on lines, nearest points and angle remainders. The roll is
 * measured from defaultLocalY both ways, so kvgeLocalVectors and kvgeCalcBetaAngleByYLocal must
 * keep sharing it to stay inverse. The axis functions normalize a copy of the direction first, and
 * return 0 with the outputs untouched when it has no length.
 */
#include "KvGelib18/KvGeAxes.h"

#include "KvGelib18/KvGeSort.h"

namespace {

const double kTwoPi = 2.0 * 3.14159265358979323846;

// The unit normal of a dimension a->b in plan: zero when a->b is vertical.
AcGeVector3d dimensionNormal(const AcGeVector3d& v) {
  const AcGeVector3d n = v.crossProduct(AcGeVector3d::kZAxis);
  return n.isZeroLength() ? AcGeVector3d(0.0, 0.0, 0.0) : n.normal();
}

AcGePoint3d middle(const AcGePoint3d& a, const AcGePoint3d& b) { return a + (b - a) * 0.5; }

}  // namespace

AcGeVector3d defaultLocalY(const AcGeVector3d& dir) {
  const AcGeVector3d c = dir.crossProduct(AcGeVector3d::kZAxis);
  // A vertical direction has no sideways vector, so X stands in for the upright.
  if (c.isZeroLength()) return AcGeVector3d::kXAxis;
  // This is the part of Z perpendicular to dir: (1,0,1) gives (-1,0,1) before normalizing.
  return c.crossProduct(dir).normal();
}

int kvgeLocalVectors(const AcGeVector3d& dir, double beta, AcGeVector3d& x, AcGeVector3d& y) {
  if (dir.isZeroLength()) return 0;
  const AcGeVector3d d = dir.normal();
  AcGeVector3d localY = defaultLocalY(d);
  localY.rotateBy(beta, d);
  y = localY;
  // This order makes x, y, d right-handed: y = Z and d = X give x = Y.
  x = localY.crossProduct(d);
  return 1;
}

int kvgeLocalX(const AcGeVector3d& dir, double beta, AcGeVector3d& x) {
  AcGeVector3d y;
  return kvgeLocalVectors(dir, beta, x, y);
}

int kvgeLocalY(const AcGeVector3d& dir, double beta, AcGeVector3d& y) {
  AcGeVector3d x;
  return kvgeLocalVectors(dir, beta, x, y);
}

int kvgeCalcBetaAngleByYLocal(const AcGeVector3d& dir, const AcGeVector3d& y, double& beta) {
  if (dir.isZeroLength()) return 0;
  const AcGeVector3d d = dir.normal();
  // Rolling only reaches vectors perpendicular to d, so the part of y along d is dropped.
  const AcGeVector3d across = y - d * y.dotProduct(d);
  if (across.isZeroLength()) return 0;
  beta = defaultLocalY(d).angleTo(across, d);
  // Keeps beta in [0, 2pi), since a full turn equals none.
  if (beta >= kTwoPi) beta = 0.0;
  return 1;
}

AcGePoint3d calcAlignedDim3rdPoint(const AcGePoint3d& a, const AcGePoint3d& b, double offset) {
  const AcGeVector3d v = b - a;
  if (v.isZeroLength()) return a - AcGeVector3d::kYAxis * offset;
  // Positive offsets go to the right of a->b in plan; a vertical a->b yields the plain middle.
  return middle(a, b) + dimensionNormal(v) * offset;
}

AcGePoint3d calcAlignedDim3rdPoint(const AcGePoint3d& a, const AcGePoint3d& b,
                                   const AcGePoint3d& c) {
  const AcGeVector3d v = b - a;
  if (v.isZeroLength()) return c;
  const AcGeVector3d n = dimensionNormal(v);
  return middle(a, b) + n * (c - a).dotProduct(n);
}

AcGePoint3d closestPointInPoligon(const AcArray<AcGePoint3d>& points, const AcGePoint3d& p) {
  if (points.isEmpty()) return p;
  AcGePoint3d best = points[0];
  double bestDistance = p.distanceTo(best);
  for (int i = 1; i < points.length(); ++i) {
    // A repeated point adds nothing its neighbours have not offered already.
    if (points[i - 1].isEqualTo(points[i])) continue;
    const AcGePoint3d q = AcGeLineSeg3d(points[i - 1], points[i]).closestPointTo(p);
    const double distance = p.distanceTo(q);
    // The strict comparison keeps the earlier segment on a tie.
    if (distance < bestDistance) {
      best = q;
      bestDistance = distance;
    }
  }
  return best;
}

void kvgeProjectPoints(AcArray<AcGePoint3d>& points, const AcGePoint3d& origin,
                       const AcGeVector3d& dir) {
  if (dir.isZeroLength()) return;
  const AcGeLine3d line(origin, dir);
  for (int i = 0; i < points.length(); ++i) points[i] = kvgeProjectPointOnLine(line, points[i]);
}

AcGePoint3d kvgeProjectPointOnLine(const AcGeLinearEnt3d& line, const AcGePoint3d& p) {
  // The foot may lie outside a bounded entity: intersect with the line that carries it.
  const AcGeLine3d carrier(line.pointOnLine(), line.direction());
  AcGePoint3d foot = p;
  // The plane through p square to the line cuts it at the foot.
  AcGePlane(p, line.direction()).intersectWith(carrier, foot);
  return foot;
}

int kvgeIsOnTheSameSide(const AcGeLine3d& line, const AcGePoint3d& p1, const AcGePoint3d& p2,
                        int onLine, const AcGeTol& tol) {
  if (line.isOn(p1, tol) || line.isOn(p2, tol)) return onLine == 0 ? 1 : 0;
  // One point off the line has no line through it to meet the given one.
  if (p1.isEqualTo(p2, tol)) return 1;
  AcGePoint3d meeting;
  // Both lines are unbounded here, so only parallel or skew ones give 1.
  return AcGeLine3d(p1, p2).intersectWith(line, meeting, tol) ? 0 : 1;
}

int kvgeVecToNearestCircFractionPure(const AcGeVector3d& v, AcGeVector3d& out, int n,
                                     const AcGeVector3d& ref, const AcGeVector3d& axis) {
  if (n <= 0) return 0;
  const double a = ref.angleTo(v, axis);
  AcGeVector3d r = ref;
  // For 100 degrees and n = 4 the remainder is 10 degrees; out keeps the length of ref.
  r.rotateBy(KvDoubleMod(a, kTwoPi / n), axis);
  out = r;
  return 1;
}

int kvgeVecToNearestCircFraction(const AcGeVector3d&, AcGeVector3d&, int, const AcGeVector3d&,
                                 const AcGeVector3d&) {
  return 1;
}

/*
 * Models circular arcs in space by a centre, a radius, a unit normal, a unit reference vector in
 * the arc's plane, and start and end angles in radians counted from that vector. The setters that
 * take a normal end in setAxes and setAngles, which make the axes perpendicular and order the
 * angles; the three-point setter derives the same fields itself. Intersections first gather up to
 * two candidates from the unbounded shapes, then keep those that isOn accepts on both curves. A
 * zero radius means a single point and is handled ahead of the general cases.
 */
#include "ge/AcGeCircArc3d.h"

#include <algorithm>
#include <cmath>

#include "GeMath.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"

using kvge::kTwoPi;
using kvge::normalizeAngle;

namespace {

// Turns two angles into a counter-clockwise sweep from 0 to a full turn. A difference of zero or
// more is kept, capped at 2 pi, so equal angles give an empty sweep. A negative one is wrapped: 3
// pi/2 to pi/2 gives -pi, which becomes pi.
double sweepOf(double startAngle, double endAngle) {
  double sweep = endAngle - startAngle;
  if (sweep < 0.0) {
    sweep = normalizeAngle(sweep);
    // A negative difference of whole turns wraps to 0 but means a full circle: 2 pi to 0 yields 2
    // pi, not an empty arc.
    if (sweep == 0.0) sweep = kTwoPi;
  }
  return std::min(sweep, kTwoPi);
}

// A zero vector comes back as zero instead of being divided by its length; callers test the
// result's length to detect a missing direction.
AcGeVector3d unit(const AcGeVector3d& v) {
  const double len = v.length();
  return len > 0.0 ? v / len : AcGeVector3d();
}

}  // namespace

AcGeCircArc3d::AcGeCircArc3d() : mEndAngle(kTwoPi) {}

AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal, double radius) {
  set(center, normal, radius);
}

AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& center, const AcGeVector3d& normal,
                             const AcGeVector3d& refVec, double radius, double startAngle,
                             double endAngle) {
  set(center, normal, refVec, radius, startAngle, endAngle);
}

AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& startPoint, const AcGePoint3d& point,
                             const AcGePoint3d& endPoint) {
  set(startPoint, point, endPoint);
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& center, const AcGeVector3d& normal,
                                  double radius) {
  // The fallback is needed here as well as in setAxes, because the reference vector is derived
  // from the normal before setAxes runs.
  const AcGeVector3d n = normal.length() > 0.0 ? unit(normal) : AcGeVector3d::kZAxis;
  return set(center, n, n.perpVector(), radius, 0.0, kTwoPi);
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& center, const AcGeVector3d& normal,
                                  const AcGeVector3d& refVec, double radius, double startAngle,
                                  double endAngle) {
  mCenter = center;
  mRadius = radius;
  setAxes(normal, refVec);
  return setAngles(startAngle, endAngle);
}

// Stores the end as start plus sweep, so it does not precede the start and may exceed a full turn:
// 350 to 10 degrees is kept as 350 to 370. The start is stored as given, without wrapping.
AcGeCircArc3d& AcGeCircArc3d::setAngles(double startAngle, double endAngle) {
  mStartAngle = startAngle;
  mEndAngle = startAngle + sweepOf(startAngle, endAngle);
  return *this;
}

AcGeCircArc3d& AcGeCircArc3d::setAxes(const AcGeVector3d& normal, const AcGeVector3d& refVec) {
  mNormal = normal.length() > 0.0 ? unit(normal) : AcGeVector3d::kZAxis;
  // Removes the part of refVec along the normal, since angles are measured in the arc's plane. A
  // refVec that is zero or parallel to the normal leaves nothing, and a perpendicular of the
  // normal takes its place.
  const AcGeVector3d ref = unit(refVec - mNormal * mNormal.dotProduct(refVec));
  mRefVec = ref.length() > 0.0 ? ref : mNormal.perpVector();
  return *this;
}

// Makes a zero-radius arc with usable axes and an empty sweep, so later calls still find unit
// vectors.
void AcGeCircArc3d::setDegenerate(const AcGePoint3d& point) {
  mCenter = point;
  mRadius = 0.0;
  mNormal = AcGeVector3d::kZAxis;
  mRefVec = AcGeVector3d::kXAxis;
  mStartAngle = mEndAngle = 0.0;
}

// Builds the arc from startPoint through point to endPoint. Taking the normal as ab x ac makes the
// three points run counter-clockwise around it, so the middle point falls within the sweep without
// a separate check.
AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& startPoint, const AcGePoint3d& point,
                                  const AcGePoint3d& endPoint) {
  const AcGeVector3d ab = point - startPoint, ac = endPoint - startPoint;
  const AcGeVector3d n = ab.crossProduct(ac);
  const double span = std::max({ab.length(), ac.length(), (endPoint - point).length()});
  // The length of n is twice the triangle's area, so dividing it by the longest side gives the
  // triangle's height. Points closer to collinear than the tolerance have no usable circle and
  // collapse to the start point, as do coincident ones.
  if (span == 0.0 || n.length() <= AcGeContext::gTol.equalPoint() * span) {
    setDegenerate(startPoint);
    return *this;
  }
  // Circumcentre: a + (|ac|^2 (n x ab) + |ab|^2 (ac x n)) / (2 |n|^2)
  const AcGeVector3d offset =
      (n.crossProduct(ab) * ac.lengthSqrd() + ac.crossProduct(n) * ab.lengthSqrd()) /
      (2.0 * n.lengthSqrd());
  mCenter = startPoint + offset;
  mRadius = offset.length();
  mNormal = unit(n);
  mRefVec = unit(startPoint - mCenter);
  mStartAngle = 0.0;
  // With the start point as reference the start angle is 0, and the end point's angle is the sweep
  // itself. angleOf reads the centre, axes and start angle, so they must be stored before this
  // call.
  double end = angleOf(endPoint);
  if (end <= 0.0) end = kTwoPi;
  mEndAngle = end;
  return *this;
}

// The angle is not checked against the sweep; values outside it give points on the rest of the
// circle.
AcGePoint3d AcGeCircArc3d::pointAt(double angle) const {
  return mCenter + (mRefVec * std::cos(angle) + yAxis() * std::sin(angle)) * mRadius;
}

// Gives an angle from mStartAngle up to one turn above it, directly comparable with mEndAngle:
// with a start of 350 degrees, a point at 10 degrees yields 370. Height above the plane has no
// effect.
double AcGeCircArc3d::angleOf(const AcGePoint3d& point) const {
  const AcGeVector3d v = point - mCenter;
  const double phi = std::atan2(v.dotProduct(yAxis()), v.dotProduct(mRefVec));
  return mStartAngle + normalizeAngle(phi - mStartAngle);
}

namespace {

// The angle of (x, y) within 2e-5 (a polynomial for atan on [0, 1]), without atan2's cost.
double roughAngle(double x, double y) {
  const double ax = std::fabs(x), ay = std::fabs(y);
  // Dividing the smaller by the larger keeps t within [0, 1]; the lines below unfold the octant.
  // For (-1, 2), t = 0.5 gives 0.4636, then 1.1071, then 2.0344. Both inputs being zero would give
  // 0/0, which the caller excludes.
  const double t = ax < ay ? ax / ay : ay / ax;
  const double t2 = t * t;
  double a =
      t * (0.9998660 + t2 * (-0.3302995 + t2 * (0.1801410 + t2 * (-0.0851330 + t2 * 0.0208351))));
  if (ay > ax) a = kvge::kPi / 2.0 - a;
  if (x < 0.0) a = kvge::kPi - a;
  return y < 0.0 ? -a : a;
}

}  // namespace

// Judges the direction from the centre only; whether the point lies near the circle is for the
// caller to check.
bool AcGeCircArc3d::withinSweep(const AcGePoint3d& point, const AcGeTol& tol) const {
  if (mEndAngle - mStartAngle >= kTwoPi) return true;
  // Converts the length tolerance to an angle: 0.01 on a radius of 2 is 0.005 radians.
  const double angTol = mRadius > 0.0 ? tol.equalPoint() / mRadius : 0.0;
  const AcGeVector3d v = point - mCenter;
  const double x = v.dotProduct(mRefVec), y = v.dotProduct(yAxis());
  // The rough angle answers where it lies so far from every bound that its error cannot cross
  // one; near a bound the exact angle answers, so the answer is always the exact one.
  if (angTol < 1.0 && std::fabs(mStartAngle) < 16.0 && std::isfinite(x) && std::isfinite(y) &&
      (x != 0.0 || y != 0.0)) {
    const double band = 1e-4;
    // The limit of 16 on the start angle means these loops wrap by at most four turns.
    double rel = roughAngle(x, y) - mStartAngle;
    while (rel < 0.0) rel += kTwoPi;
    while (rel >= kTwoPi) rel -= kTwoPi;
    const double upTo = mEndAngle - mStartAngle + angTol, from = kTwoPi - angTol;
    // Close to 0 or 2 pi a small error could wrap rel to the opposite end of the range, so these
    // two count as bounds too.
    if (rel > band && rel < kTwoPi - band && std::fabs(rel - upTo) > band &&
        std::fabs(rel - from) > band)
      return rel < upTo || rel > from;
  }
  // As angleOf, from the same figures.
  const double a = mStartAngle + normalizeAngle(std::atan2(y, x) - mStartAngle);
  // The second test admits points just before the start, whose angle comes out nearly a full turn
  // above it: with start 0 and angTol 0.005, an angle of 6.28 passes.
  return a <= mEndAngle + angTol || a >= mStartAngle + kTwoPi - angTol;
}

Adesk::Boolean AcGeCircArc3d::isClosed(const AcGeTol& tol) const {
  return mEndAngle - mStartAngle >= kTwoPi - tol.equalVector();
}

AcGePoint3d AcGeCircArc3d::startPoint() const { return pointAt(mStartAngle); }
AcGePoint3d AcGeCircArc3d::endPoint() const { return pointAt(mEndAngle); }
double AcGeCircArc3d::length() const { return mRadius * (mEndAngle - mStartAngle); }

void AcGeCircArc3d::getPlane(AcGePlane& plane) const { plane.set(mCenter, mNormal); }

// Treats height above the plane and radial error as the legs of a right triangle. For radius 5, a
// point 8 from the axis and 4 above the plane is 5 away from the circle.
Adesk::Boolean AcGeCircArc3d::isOn(const AcGePoint3d& point, const AcGeTol& tol) const {
  const AcGeVector3d v = point - mCenter;
  const double height = v.dotProduct(mNormal);
  const double radial = (v - mNormal * height).length() - mRadius;
  if (std::sqrt(height * height + radial * radial) > tol.equalPoint()) return false;
  return mRadius == 0.0 || withinSweep(point, tol);
}

// Drops the point into the arc's plane and scales its offset to the radius. If that lands outside
// the sweep, the nearer end is the answer, with ties going to the start.
AcGePoint3d AcGeCircArc3d::closestPointTo(const AcGePoint3d& point, const AcGeTol& tol) const {
  if (mRadius == 0.0) return mCenter;
  const AcGeVector3d v = point - mCenter;
  const AcGeVector3d inPlane = v - mNormal * v.dotProduct(mNormal);
  const double len = inPlane.length();
  // A point on the axis is equally far from the whole arc, so the start serves as the answer and
  // the division by len is avoided.
  if (len == 0.0) return startPoint();
  const AcGePoint3d onCircle = mCenter + inPlane * (mRadius / len);
  if (withinSweep(onCircle, tol)) return onCircle;
  const AcGePoint3d s = startPoint(), e = endPoint();
  return point.distanceTo(s) <= point.distanceTo(e) ? s : e;
}

// Finds the arc point that looks nearest when viewed along projDir. The distance can have several
// minima along the arc, so a coarse scan picks the region before the local search refines it.
AcGePoint3d AcGeCircArc3d::projClosestPointTo(const AcGePoint3d& point, const AcGeVector3d& projDir,
                                              const AcGeTol& tol) const {
  const AcGeVector3d d = unit(projDir);
  // Seen along the normal the arc keeps its shape: the plain closest point answers.
  if (d.length() == 0.0 || mRadius == 0.0 || d.crossProduct(mNormal).length() <= tol.equalVector())
    return closestPointTo(point, tol);
  // Otherwise the arc is seen as a piece of an ellipse: search its angle numerically.
  auto distance2 = [&](double a) {
    // Removing the part along d leaves the squared distance as seen in that view.
    const AcGeVector3d v = pointAt(a) - point;
    return (v - d * d.dotProduct(v)).lengthSqrd();
  };
  const double start = mStartAngle, sweep = mEndAngle - mStartAngle;
  constexpr int kSamples = 96;
  int best = 0;
  double bestValue = distance2(start);
  for (int i = 1; i <= kSamples; ++i) {
    const double value = distance2(start + sweep * i / kSamples);
    if (value < bestValue) {
      bestValue = value;
      best = i;
    }
  }
  // Golden-section search in the samples on either side of the best one.
  double lo = start + sweep * std::max(best - 1, 0) / kSamples;
  // The clamps keep the bracket on the arc when an end is best: best = 0 searches from sample 0 to
  // sample 1.
  double hi = start + sweep * std::min(best + 1, kSamples) / kSamples;
  // This ratio satisfies g * g = 1 - g, so one probe of the old bracket is also a probe of the
  // narrowed one and a step costs a single new evaluation.
  const double g = (std::sqrt(5.0) - 1.0) / 2.0;
  double x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
  double f1 = distance2(x1), f2 = distance2(x2);
  // For larger angles neighbouring doubles are more than 1e-15 apart, so the width test may not be
  // met; the count then ends the loop.
  for (int i = 0; i < 100 && hi - lo > 1e-15; ++i) {
    if (f1 < f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - g * (hi - lo);
      f1 = distance2(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + g * (hi - lo);
      f2 = distance2(x2);
    }
  }
  const double a = 0.5 * (lo + hi);
  // The refined angle must do at least as well as the best sample, which covers rounding and a
  // bracket holding more than one minimum.
  return distance2(a) <= bestValue ? pointAt(a) : pointAt(start + sweep * best / kSamples);
}

// Expects the line to lie in the arc's plane and ignores the sweep: the points are on the full
// circle, and callers filter them with isOn.
void AcGeCircArc3d::intersectInPlane(const AcGePoint3d& linePoint, const AcGeVector3d& lineDir,
                                     int& numInt, AcGePoint3d points[2], const AcGeTol& tol) const {
  numInt = 0;
  const AcGeVector3d u = unit(lineDir);
  const AcGePoint3d foot = linePoint + u * (mCenter - linePoint).dotProduct(u);
  const double d = foot.distanceTo(mCenter);
  if (d > mRadius + tol.equalPoint()) return;
  // A near-tangent line gives one point rather than two almost equal ones. Returning here also
  // keeps the square root below from a negative argument when d slightly exceeds the radius.
  if (std::fabs(d - mRadius) <= tol.equalPoint()) {
    points[numInt++] = foot;
    return;
  }
  // Half the chord: radius 5 and distance 3 put the points 4 to either side of the foot.
  const double h = std::sqrt(mRadius * mRadius - d * d);
  points[numInt++] = foot - u * h;
  points[numInt++] = foot + u * h;
}

Adesk::Boolean AcGeCircArc3d::intersectWith(const AcGeLinearEnt3d& line, int& numInt,
                                            AcGePoint3d& p1, AcGePoint3d& p2,
                                            const AcGeTol& tol) const {
  numInt = 0;
  AcGePoint3d candidates[2];
  int count = 0;
  const AcGeVector3d u = line.direction();
  const AcGePoint3d p = line.pointOnLine();
  if (mRadius == 0.0) {
    candidates[count++] = mCenter;
  } else if (u.length() == 0.0) {
    candidates[count++] = p;
  } else if (std::fabs(u.dotProduct(mNormal)) <= tol.equalVector()) {
    // Parallel to the arc's plane: it meets the circle only when it lies in the plane.
    const double height = (p - mCenter).dotProduct(mNormal);
    if (std::fabs(height) <= tol.equalPoint())
      intersectInPlane(p - mNormal * height, u, count, candidates, tol);
  } else {
    // Solves for the line's crossing with the arc's plane. The branch above has taken the
    // near-zero denominators.
    const double t = -(p - mCenter).dotProduct(mNormal) / u.dotProduct(mNormal);
    candidates[count++] = p + u * t;
  }
  // Accepted points fill p1 first, then p2; outputs beyond numInt are left untouched.
  AcGePoint3d* out[2] = {&p1, &p2};
  for (int i = 0; i < count; ++i)
    if (isOn(candidates[i], tol) && line.isOn(candidates[i], tol)) *out[numInt++] = candidates[i];
  return numInt > 0;
}

Adesk::Boolean AcGeCircArc3d::intersectWith(const AcGeCircArc3d& arc, int& numInt, AcGePoint3d& p1,
                                            AcGePoint3d& p2, const AcGeTol& tol) const {
  numInt = 0;
  AcGePoint3d candidates[2];
  int count = 0;
  const double e = tol.equalPoint();
  if (mRadius == 0.0) {
    candidates[count++] = mCenter;
  } else if (arc.mRadius == 0.0) {
    candidates[count++] = arc.mCenter;
  } else if (mNormal.crossProduct(arc.mNormal).length() <= tol.equalVector()) {
    // Parallel planes: only coplanar circles can meet.
    const AcGeVector3d between = arc.mCenter - mCenter;
    const double height = between.dotProduct(mNormal);
    const AcGeVector3d inPlane = between - mNormal * height;
    const double d = inPlane.length();
    const double r1 = mRadius, r2 = arc.mRadius;
    // Requiring d > e leaves out concentric circles, for which u has no direction; two arcs of the
    // same circle therefore report no points.
    if (std::fabs(height) <= e && d > e && d <= r1 + r2 + e && d >= std::fabs(r1 - r2) - e) {
      const AcGeVector3d u = inPlane / d;
      // Signed distance from this centre, along u, to the chord the circles share: radii 5 and 5
      // with d = 6 give a = 3 and h = 4.
      const double a = (d * d + r1 * r1 - r2 * r2) / (2.0 * d);
      if (d >= r1 + r2 - e || d <= std::fabs(r1 - r2) + e) {
        // When touching from inside a larger circle, a is negative and the contact is on the far
        // side: r1 = 1, r2 = 3, d = 2 give a = -1.
        candidates[count++] = mCenter + u * (a >= 0.0 ? r1 : -r1);
      } else {
        const double h = std::sqrt(std::max(0.0, r1 * r1 - a * a));
        const AcGeVector3d side = mNormal.crossProduct(u);
        candidates[count++] = mCenter + u * a + side * h;
        candidates[count++] = mCenter + u * a - side * h;
      }
    }
  } else {
    // The circles can only meet on the line common to their planes.
    AcGePlane own, other;
    getPlane(own);
    arc.getPlane(other);
    AcGeLine3d common;
    // The common line is cut with this arc's circle only; the isOn tests below decide whether the
    // points are on the other arc too.
    if (own.intersectWith(other, common, tol))
      intersectInPlane(common.pointOnLine(), common.direction(), count, candidates, tol);
  }
  AcGePoint3d* out[2] = {&p1, &p2};
  for (int i = 0; i < count; ++i)
    if (isOn(candidates[i], tol) && arc.isOn(candidates[i], tol)) *out[numInt++] = candidates[i];
  return numInt > 0;
}

// Maps both in-plane axes and rebuilds the normal from their cross product, so a mirroring flips
// the normal while the stored angles still fit. The radius takes its scale from the reference
// vector alone.
AcGeCircArc3d& AcGeCircArc3d::transformBy(const AcGeMatrix3d& m) {
  mCenter = m * mCenter;
  const AcGeVector3d ref = m * mRefVec;
  const AcGeVector3d y = m * yAxis();
  mRadius *= ref.length();
  const AcGeVector3d n = unit(ref.crossProduct(y));
  // A matrix that flattens the arc's plane gives no normal, and the previous axes are then kept.
  if (n.length() > 0.0) setAxes(n, ref);
  return *this;
}

// The caller owns the new arc.
AcGeEntity3d* AcGeCircArc3d::copy() const { return new AcGeCircArc3d(*this); }

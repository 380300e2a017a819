/*
 * Builds circular arcs from angles, three points or a bulge, and answers point, tangent and
 * intersection queries on them. Angles are measured from the unit vector mRefVec in the arc's own
 * direction of travel, so the end angle is not below the start for clockwise arcs either. pointAt
 * turns an angle into a point and angleOf does the reverse; the setters and withinSweep rely on
 * that pair. The intersections first treat the arc as a whole circle, then keep the candidates
 * that isOn accepts. A zero radius marks an arc that has shrunk to a point, which the queries
 * handle apart.
 */
#include "ge/AcGeCircArc2d.h"

#include <algorithm>
#include <cmath>

#include "GeMath.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeMatrix2d.h"

using kvge::kTwoPi;
using kvge::normalizeAngle;

namespace {

// The sweep of an arc given by its two angles: an end below the start is a turn further on.
double sweepOf(double startAngle, double endAngle) {
  double sweep = endAngle - startAngle;
  // From 3pi/2 to pi/2 the difference is -pi, which becomes a sweep of pi. From 2pi to 0 it
  // normalizes to zero and counts as a whole turn, whereas two equal angles skip this branch and
  // keep a zero sweep.
  if (sweep < 0.0) {
    sweep = normalizeAngle(sweep);
    if (sweep == 0.0) sweep = kTwoPi;
  }
  return std::min(sweep, kTwoPi);
}

// Points where a circle meets an unbounded line (point p, unit direction u), in the line's
// direction; one point when the line touches the circle within the tolerance.
int circleLine(const AcGePoint2d& center, double radius, const AcGePoint2d& p,
               const AcGeVector2d& u, AcGePoint2d out[2], const AcGeTol& tol) {
  // The foot of the perpendicular from the center; this projection holds only for a unit u.
  const AcGePoint2d foot = p + u * (center - p).dotProduct(u);
  const double d = foot.distanceTo(center);
  if (d > radius + tol.equalPoint()) return 0;
  if (std::fabs(d - radius) <= tol.equalPoint()) {
    out[0] = foot;
    return 1;
  }
  const double h = std::sqrt(radius * radius - d * d);
  out[0] = foot - u * h;
  out[1] = foot + u * h;
  return 2;
}

}  // namespace

AcGeCircArc2d::AcGeCircArc2d() : mEndAngle(kTwoPi) {}

AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& center, double radius) { set(center, radius); }

AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& center, double radius, double startAngle,
                             double endAngle, const AcGeVector2d& refVec,
                             Adesk::Boolean isClockWise) {
  set(center, radius, startAngle, endAngle, refVec, isClockWise);
}

AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& startPoint, const AcGePoint2d& point,
                             const AcGePoint2d& endPoint) {
  set(startPoint, point, endPoint);
}

AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& startPoint, const AcGePoint2d& endPoint,
                             double bulge, Adesk::Boolean bulgeFlag) {
  set(startPoint, endPoint, bulge, bulgeFlag);
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& center, double radius) {
  return set(center, radius, 0.0, kTwoPi);
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& center, double radius, double startAngle,
                                  double endAngle, const AcGeVector2d& refVec,
                                  Adesk::Boolean isClockWise) {
  mCenter = center;
  mRadius = radius;
  mClockWise = isClockWise != 0;
  setRefVec(refVec);
  return setAngles(startAngle, endAngle);
}

// Keeps the end between the start and one turn beyond it, which length, isClosed and withinSweep
// count on. The start itself is stored as given, not normalized.
AcGeCircArc2d& AcGeCircArc2d::setAngles(double startAngle, double endAngle) {
  mStartAngle = startAngle;
  mEndAngle = startAngle + sweepOf(startAngle, endAngle);
  return *this;
}

AcGeCircArc2d& AcGeCircArc2d::setRefVec(const AcGeVector2d& refVec) {
  const double len = refVec.length();
  // The vector must be unit because pointAt multiplies it by the radius; a zero vector falls back
  // to +X.
  mRefVec = len > 0.0 ? refVec / len : AcGeVector2d::kXAxis;
  return *this;
}

void AcGeCircArc2d::setDegenerate(const AcGePoint2d& point) {
  mCenter = point;
  mRadius = 0.0;
  mRefVec = AcGeVector2d::kXAxis;
  mStartAngle = mEndAngle = 0.0;
  mClockWise = false;
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& startPoint, const AcGePoint2d& point,
                                  const AcGePoint2d& endPoint) {
  const AcGeVector2d d1 = point - startPoint, d2 = endPoint - startPoint;
  const double cross = d1.crossProduct(d2);
  const double span = std::max({d1.length(), d2.length(), (endPoint - point).length()});
  // The cross product is twice the triangle's area, so divided by the longest side it is the
  // height over that side. Points that are collinear or coincide within the tolerance collapse the
  // arc to the start point.
  if (std::fabs(cross) <= AcGeContext::gTol.equalPoint() * span || span == 0.0) {
    setDegenerate(startPoint);
    return *this;
  }
  const double l1 = d1.lengthSqrd(), l2 = d2.lengthSqrd();
  // The circumcenter relative to startPoint. For (0,0), (1,1), (2,0) the cross product is -2 and
  // the squared lengths are 2 and 4, which gives the offset (1,0), radius 1 and a clockwise arc.
  const AcGeVector2d offset((d2.y * l1 - d1.y * l2) / (2.0 * cross),
                            (d1.x * l2 - d2.x * l1) / (2.0 * cross));
  mCenter = startPoint + offset;
  mRadius = offset.length();
  mRefVec = AcGeVector2d::kXAxis;
  mClockWise = cross < 0.0;
  // angleOf counts from mStartAngle, so it is cleared first; otherwise the new start would depend
  // on the arc's previous one. Center, reference vector and direction must already be set, since
  // angleOf reads them too.
  mStartAngle = 0.0;
  mStartAngle = angleOf(startPoint);
  double end = angleOf(endPoint);
  if (end <= mStartAngle) end += kTwoPi;
  mEndAngle = end;
  return *this;
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& startPoint, const AcGePoint2d& endPoint,
                                  double bulge, Adesk::Boolean bulgeFlag) {
  const AcGeVector2d chord = endPoint - startPoint;
  const double c = chord.length();
  // A zero bulge means a straight segment, which an arc cannot hold. The result is then just the
  // start point, and endPoint() no longer gives the endPoint argument.
  if (bulge == 0.0 || c <= AcGeContext::gTol.equalPoint()) {
    setDegenerate(startPoint);
    return *this;
  }
  // A height over the chord h gives the quarter-angle tangent 2 h / c.
  const double b = bulgeFlag ? bulge : 2.0 * bulge / c;
  const AcGeVector2d left = chord.perpVector() / c;
  // The center lies on the chord's perpendicular bisector, to the left for b between 0 and 1 and
  // to the right beyond 1, where the arc exceeds a half circle. With (0,0), (2,0) and b = 1 it is
  // the midpoint (1,0), the radius is 1 and the sweep pi.
  mCenter = startPoint + chord * 0.5 + left * (0.5 * c * (1.0 - b * b) / (2.0 * b));
  mRadius = 0.5 * c * (1.0 + b * b) / (2.0 * std::fabs(b));
  mRefVec = AcGeVector2d::kXAxis;
  mClockWise = b < 0.0;
  mStartAngle = 0.0;
  mStartAngle = angleOf(startPoint);
  mEndAngle = mStartAngle + 4.0 * std::atan(std::fabs(b));
  return *this;
}

AcGePoint2d AcGeCircArc2d::pointAt(double angle) const {
  AcGeVector2d v = mRefVec;
  // A clockwise arc turns the other way: from +X with radius 1 about the origin, angle pi/2 is
  // (0,-1).
  v.rotateBy(mClockWise ? -angle : angle);
  return mCenter + v * mRadius;
}

double AcGeCircArc2d::angleOf(const AcGePoint2d& point) const {
  const AcGeVector2d v = point - mCenter;
  double phi = std::atan2(mRefVec.crossProduct(v), mRefVec.dotProduct(v));
  if (mClockWise) phi = -phi;
  // The result lies within one turn from the start on, so it compares directly with mEndAngle:
  // with a start of 3pi/2, a point at pi/4 yields 9pi/4.
  return mStartAngle + normalizeAngle(phi - mStartAngle);
}

bool AcGeCircArc2d::withinSweep(const AcGePoint2d& point, const AcGeTol& tol) const {
  if (mEndAngle - mStartAngle >= kTwoPi) return true;
  // The distance tolerance as an angle, which is the arc length divided by the radius.
  const double angTol = mRadius > 0.0 ? tol.equalPoint() / mRadius : 0.0;
  const double a = angleOf(point);
  // A point just before the start gets an angle almost a whole turn later, so the second test
  // accepts it within the tolerance. Only the direction from the center is tested here, not the
  // distance.
  return a <= mEndAngle + angTol || a >= mStartAngle + kTwoPi - angTol;
}

Adesk::Boolean AcGeCircArc2d::isClosed(const AcGeTol& tol) const {
  // The vector tolerance serves here as an angle in radians.
  return mEndAngle - mStartAngle >= kTwoPi - tol.equalVector();
}

AcGePoint2d AcGeCircArc2d::startPoint() const { return pointAt(mStartAngle); }
AcGePoint2d AcGeCircArc2d::endPoint() const { return pointAt(mEndAngle); }
double AcGeCircArc2d::length() const { return mRadius * (mEndAngle - mStartAngle); }

Adesk::Boolean AcGeCircArc2d::isOn(const AcGePoint2d& point, const AcGeTol& tol) const {
  if (std::fabs(point.distanceTo(mCenter) - mRadius) > tol.equalPoint()) return false;
  // With a zero radius the distance test above already decides; the angles carry no meaning.
  return mRadius == 0.0 || withinSweep(point, tol);
}

Adesk::Boolean AcGeCircArc2d::tangent(const AcGePoint2d& point, AcGeLine2d& line,
                                      const AcGeTol& tol) const {
  if (mRadius == 0.0 || !isOn(point, tol)) return false;
  // The radius turned a quarter counter-clockwise points along a counter-clockwise arc, hence the
  // reversal for a clockwise one. When the result is false, line is left untouched.
  AcGeVector2d dir = (point - mCenter).perpVector();
  if (mClockWise) dir.negate();
  line.set(point, dir.normal());
  return true;
}

Adesk::Boolean AcGeCircArc2d::intersectWith(const AcGeLinearEnt2d& line, int& numInt,
                                            AcGePoint2d& p1, AcGePoint2d& p2,
                                            const AcGeTol& tol) const {
  numInt = 0;
  AcGePoint2d candidates[2];
  int count = 0;
  const AcGeVector2d u = line.direction();
  if (mRadius == 0.0) {
    candidates[count++] = mCenter;
  } else if (u.length() == 0.0) {
    candidates[count++] = line.pointOnLine();
  } else {
    count = circleLine(mCenter, mRadius, line.pointOnLine(), u, candidates, tol);
  }
  // Accepted points fill p1 first, even when the first candidate is rejected; outputs beyond
  // numInt keep their old values.
  AcGePoint2d* out[2] = {&p1, &p2};
  for (int i = 0; i < count; ++i)
    if (isOn(candidates[i], tol) && line.isOn(candidates[i], tol)) *out[numInt++] = candidates[i];
  return numInt > 0;
}

Adesk::Boolean AcGeCircArc2d::intersectWith(const AcGeCircArc2d& arc, int& numInt, AcGePoint2d& p1,
                                            AcGePoint2d& p2, const AcGeTol& tol) const {
  numInt = 0;
  AcGePoint2d candidates[2];
  int count = 0;
  const double r1 = mRadius, r2 = arc.mRadius;
  const AcGeVector2d between = arc.mCenter - mCenter;
  const double d = between.length();
  if (r1 == 0.0) {
    candidates[count++] = mCenter;
  } else if (r2 == 0.0) {
    candidates[count++] = arc.mCenter;
  } else if (d > tol.equalPoint()) {
    const double e = tol.equalPoint();
    if (d <= r1 + r2 + e && d >= std::fabs(r1 - r2) - e) {
      const AcGeVector2d u = between / d;
      // Distance from this center along the center line to the common chord: radii 5 and 5 with d
      // = 6 give a = 3 and a half chord of 4.
      const double a = (d * d + r1 * r1 - r2 * r2) / (2.0 * d);
      const AcGePoint2d base = mCenter + u * a;
      if (d >= r1 + r2 - e || d <= std::fabs(r1 - r2) + e) {
        // A negative a means this circle touches the larger one from inside, on the side away from
        // its center: radii 1 and 3 with d = 2 give a = -1.
        candidates[count++] = mCenter + u * (a >= 0.0 ? r1 : -r1);  // touching circles
      } else {
        const double h = std::sqrt(std::max(0.0, r1 * r1 - a * a));
        candidates[count++] = base + u.perpVector() * h;
        candidates[count++] = base - u.perpVector() * h;
      }
    }
  }
  AcGePoint2d* out[2] = {&p1, &p2};
  for (int i = 0; i < count; ++i)
    if (isOn(candidates[i], tol) && arc.isOn(candidates[i], tol)) *out[numInt++] = candidates[i];
  return numInt > 0;
}

AcGePoint2d AcGeCircArc2d::closestPointTo(const AcGePoint2d& point, const AcGeTol& tol) const {
  const AcGeVector2d v = point - mCenter;
  const double len = v.length();
  if (mRadius == 0.0) return mCenter;
  // From the center every point of the arc is equally far, so the start is taken.
  if (len == 0.0) return startPoint();
  const AcGePoint2d onCircle = mCenter + v * (mRadius / len);
  if (withinSweep(onCircle, tol)) return onCircle;
  const AcGePoint2d s = startPoint(), e = endPoint();
  return point.distanceTo(s) <= point.distanceTo(e) ? s : e;
}

AcGeCircArc2d& AcGeCircArc2d::transformBy(const AcGeMatrix2d& m) {
  mCenter = m * mCenter;
  const AcGeVector2d ref = m * mRefVec;
  // The radius follows the stretch of the reference vector alone, so the result is the true image
  // only for transforms that scale equally in all directions. The angles stay valid because the
  // vector they are measured from moves along.
  mRadius *= ref.length();
  setRefVec(ref);
  const double det = m.entry[0][0] * m.entry[1][1] - m.entry[0][1] * m.entry[1][0];
  // A mirroring reverses the direction of travel; flipping the flag lets the same angles reach the
  // mirrored points.
  if (det < 0.0) mClockWise = !mClockWise;
  return *this;
}

// The caller owns the new object.
AcGeEntity2d* AcGeCircArc2d::copy() const { return new AcGeCircArc2d(*this); }

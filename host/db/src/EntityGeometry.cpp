/*
 * Models curves as pieces (lines, circular arcs, elliptical arcs) joined into paths, and computes
 * lengths, nearest points, extents, transforms, perpendicular feet and intersections on them.
 * Intersections take two stages: each pair of pieces is first solved on unbounded carriers, then
 * withinPiece drops hits outside the pieces or their allowed extension and shifts angles into the
 * piece's own range. A line's parameter is a fraction from start to end; a curve's is an angle
 * from xAxis, counter-clockwise about a unit normal. With a projection plane, crossings are found
 * on flattened copies and read back from the unflattened path at the same piece index and
 * parameter.
 */
#include "db/EntityGeometry.h"

#include "EntityCommon.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace kvdb {
namespace {

constexpr double kTwoPi = 6.283185307179586476925286766559;

// Follows the global AutoCAD tolerance at the time of the call, but never falls below 1e-10, so a
// global setting of zero still leaves room for rounding in the comparisons.
double tolerance() { return std::max(AcGeContext::gTol.equalPoint(), 1e-10); }

// Arcs and circles measure startAngle from this axis. It is derived from the normal alone, so
// whenever an arc's normal changes its angles must be measured again.
AcGeVector3d ecsXAxis(const AcGeVector3d& normal) { return kvdb::ecsX(normal); }

// The angle in [0, 2pi).
double wrap(double angle) {
  angle = std::fmod(angle, kTwoPi);
  if (angle < 0) angle += kTwoPi;
  return angle;
}

// How far a piece may be followed beyond its own ends.
struct Reach {
  bool beforeStart = false;
  bool afterEnd = false;
};

// A parameter on the piece's carrier (unbounded line or whole circle) and the point there.
struct CarrierPoint {
  double param;
  AcGePoint3d point;
};

// The parameter of a circle's (or an ellipse's) point, as the piece counts it.
double angleOn(const CurvePiece& arc, const AcGePoint3d& point) {
  // For an ellipse this is the curve parameter, not the geometric angle. With radius 4 and ratio
  // 0.5, the local point (2.83, 1.41) has its y divided by 0.5, and atan2(2.83, 2.83) gives pi/4,
  // the value pointAt turns back into that point. Any offset along the normal drops out. The
  // result lies between -pi and pi, so it still has to pass through withinPiece before it is
  // compared with a sweep.
  const AcGeVector3d v = point - arc.center;
  const AcGeVector3d y = arc.normal.crossProduct(arc.xAxis);
  return std::atan2(v.dotProduct(y) / arc.ratio, v.dotProduct(arc.xAxis));
}

// The ellipse's speed |p'(u)| integrated from a to b (adaptive Simpson).
double ellipseLength(const CurvePiece& e, double a, double b) {
  auto speed = [&](double u) {
    const double s = std::sin(u), c = std::cos(u);
    return e.radius * std::sqrt(s * s + e.ratio * e.ratio * c * c);
  };
  // A std::function is used because the lambda calls itself. Each level receives the speeds
  // already known at both ends and the middle, so it evaluates just two new ones.
  std::function<double(double, double, double, double, double, double, int)> step =
      [&](double lo, double hi, double flo, double fmid, double fhi, double whole, int depth) {
        const double mid = (lo + hi) / 2;
        const double fl = speed((lo + mid) / 2), fr = speed((mid + hi) / 2);
        const double left = (mid - lo) / 6 * (flo + 4 * fl + fmid);
        const double right = (hi - mid) / 6 * (fmid + 4 * fr + fhi);
        // Two half-panels that agree with the whole one end the recursion. The bound grows with
        // the radius, and the depth, starting at 24, stops the splitting where rounding keeps the
        // two from agreeing.
        if (depth <= 0 || std::fabs(left + right - whole) <= 1e-13 * (1 + e.radius))
          return left + right;
        return step(lo, mid, flo, fl, fmid, left, depth - 1) +
               step(mid, hi, fmid, fr, fhi, right, depth - 1);
      };
  // Quarter turns at most per panel, so no panel hides the fast part of a flat ellipse.
  const int panels = std::max(1, static_cast<int>(std::ceil(std::fabs(b - a) / (kTwoPi / 16))));
  // A panel spans at most a sixteenth of a turn, so a quarter turn starts as about four panels,
  // each refined on its own. Equal ends give one empty panel and a length of zero.
  double total = 0;
  for (int i = 0; i < panels; ++i) {
    const double lo = a + (b - a) * i / panels, hi = a + (b - a) * (i + 1) / panels;
    const double flo = speed(lo), fhi = speed(hi), fmid = speed((lo + hi) / 2);
    total += step(lo, hi, flo, fmid, fhi, (hi - lo) / 6 * (flo + 4 * fmid + fhi), 24);
  }
  return total;
}

// The root of f between a and b, where f changes sign.
template <class F>
double bisect(F f, double a, double b, double fa) {
  // The caller must pass a < b, with fa being f(a) and of the opposite sign to f(b). The loop
  // keeps the sign change between a and b, and stops when the interval reaches rounding size
  // relative to a, or after 100 halvings.
  for (int i = 0; i < 100 && b - a > 1e-15 * (1 + std::fabs(a)); ++i) {
    const double m = (a + b) / 2, fm = f(m);
    if (fm == 0) return m;
    if ((fm < 0) == (fa < 0)) {
      a = m;
      fa = fm;
    } else {
      b = m;
    }
  }
  return (a + b) / 2;
}

// The parameter brought into the piece's own range, or false when the point is outside it.
bool withinPiece(const CurvePiece& piece, Reach reach, double& param) {
  const double tol = tolerance();
  if (piece.kind == CurvePiece::kLine) {
    const double length = piece.start.distanceTo(piece.end);
    // The tolerance is a distance while the parameter is a fraction of the length, hence the
    // division: on a line of length 10, a tolerance of 1e-10 allows 1e-11 beyond either end. The
    // parameter itself is left as it is, so it may end up slightly outside 0 to 1.
    const double slack = length > 0 ? tol / length : 0.0;
    if (!reach.beforeStart && param < -slack) return false;
    if (!reach.afterEnd && param > 1.0 + slack) return false;
    return true;
  }
  // Here the tolerance becomes an angle. Adding the slack before wrapping and taking it off
  // afterwards makes a point a hair before the start come out as a tiny negative offset instead of
  // nearly a full turn, which would be rejected.
  const double slack = piece.radius > 0 ? tol / piece.radius : 0.0;
  // Offset from the start, in [-slack, 2pi - slack).
  double offset = wrap(param - piece.startAngle + slack) - slack;
  // Following an arc beyond either end opens its whole circle, so one flag is enough to accept
  // every angle.
  if (piece.isFullCircle() || reach.beforeStart || reach.afterEnd) {
    param = piece.startAngle + offset;
    return true;
  }
  // For example, with startAngle 6 and sweep 1, an incoming angle of 0.2 has offset 0.2 - 6 + 2pi
  // = 0.483. That is within the sweep, and the parameter becomes 6.483, which runs on from the
  // start without a jump at 2pi.
  if (offset > piece.sweep + slack) return false;
  param = piece.startAngle + offset;
  return true;
}

struct CarrierHit {
  double paramA;
  double paramB;
};

// Where the two lines' carriers meet, as parameters of each; false when they do not.
bool lineLine(const CurvePiece& a, const CurvePiece& b, CarrierHit& hit) {
  const AcGeVector3d da = a.end - a.start;
  const AcGeVector3d db = b.end - b.start;
  const AcGeVector3d w = a.start - b.start;
  const double aa = da.dotProduct(da), bb = db.dotProduct(db), ab = da.dotProduct(db);
  // This equals aa * bb times the squared sine of the angle between the lines, so the test below
  // does not depend on their lengths. Collinear lines fail it too, which means overlapping lines
  // report no crossing.
  const double denom = aa * bb - ab * ab;
  if (aa <= 0 || bb <= 0 || denom <= 1e-24 * aa * bb) return false;  // parallel or a point
  // s and t mark the closest points of the two carriers. For a from (0,0) to (2,0) and b from
  // (1,-1) to (1,1): aa = bb = 4, ab = 0, denom = 16, da.w = -2 and db.w = 2, so s = 8/16 and t =
  // 8/16, the middle of each.
  const double s = (ab * db.dotProduct(w) - bb * da.dotProduct(w)) / denom;
  const double t = (aa * db.dotProduct(w) - ab * da.dotProduct(w)) / denom;
  const AcGePoint3d pa = a.start + da * s;
  const AcGePoint3d pb = b.start + db * t;
  // In space two lines can pass without touching; they count as meeting only when their closest
  // points coincide within the tolerance.
  if (pa.distanceTo(pb) > tolerance()) return false;
  hit = {s, t};
  return true;
}

void lineLine(const CurvePiece& a, const CurvePiece& b, std::vector<CarrierHit>& hits) {
  CarrierHit hit;
  if (lineLine(a, b, hit)) hits.push_back(hit);
}

// Crossings of a line's carrier with a circle's: line parameter and point.
void lineCircle(const CurvePiece& line, const CurvePiece& circle, std::vector<CarrierPoint>& out) {
  const double tol = tolerance();
  if (circle.kind == CurvePiece::kEllipse) {
    // In the ellipse's frame with its minor axis stretched, it is a circle of the major
    // radius; lines stay lines and keep their parameters.
    const AcGeVector3d y = circle.normal.crossProduct(circle.xAxis);
    auto local = [&](const AcGePoint3d& p) {
      const AcGeVector3d v = p - circle.center;
      return AcGePoint3d(v.dotProduct(circle.xAxis), v.dotProduct(y) / circle.ratio,
                         v.dotProduct(circle.normal));
    };
    std::vector<CarrierPoint> found;
    // The recursion goes one level deep, since the piece passed on is a plain circle about the
    // origin.
    lineCircle(CurvePiece::line(local(line.start), local(line.end)),
               CurvePiece::circle(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis, circle.radius),
               found);
    const AcGeVector3d d = line.end - line.start;
    // The points found lie in the stretched frame, so only the parameter is kept and the point is
    // rebuilt on the real line.
    for (const CarrierPoint& p : found) out.push_back({p.param, line.start + d * p.param});
    return;
  }
  const AcGeVector3d d = line.end - line.start;
  const double dd = d.dotProduct(d);
  if (dd <= 0) return;
  const AcGeVector3d& n = circle.normal;
  const double height0 = n.dotProduct(line.start - circle.center);
  const double climb = n.dotProduct(d);
  // climb is the change of height over the whole line vector, so dividing by its length gives the
  // sine of the angle to the plane. A line in or parallel to the plane must not reach the division
  // by climb further down.
  if (std::fabs(climb) <= 1e-12 * std::sqrt(dd)) {
    if (std::fabs(height0) > tol) return;  // parallel to the circle's plane, off it
    // The foot of the perpendicular from the centre splits the chord evenly, so the crossings lie
    // at equal parameter steps either side of it.
    const double foot = (circle.center - line.start).dotProduct(d) / dd;
    const AcGePoint3d footPoint = line.start + d * foot;
    const double h = footPoint.distanceTo(circle.center);
    if (h > circle.radius + tol) return;
    // A tangent gives a single hit at the foot. It also covers a distance slightly above the
    // radius, which would put a negative number under the square root below.
    if (std::fabs(h - circle.radius) <= tol) {
      out.push_back({foot, footPoint});
      return;
    }
    // The half chord is a distance and is divided by the line's length to become a parameter step.
    // With radius 5, h = 3 and a line of length 2, the half chord is 4 and the step is 2.
    const double half = std::sqrt(circle.radius * circle.radius - h * h) / std::sqrt(dd);
    out.push_back({foot - half, line.start + d * (foot - half)});
    out.push_back({foot + half, line.start + d * (foot + half)});
    return;
  }
  // The line pierces the plane in one point, which counts only if it lies on the circle itself.
  const double s = -height0 / climb;
  const AcGePoint3d p = line.start + d * s;
  if (std::fabs(p.distanceTo(circle.center) - circle.radius) <= tol) out.push_back({s, p});
}

void circleCircle(const CurvePiece& a, const CurvePiece& b, std::vector<AcGePoint3d>& out) {
  const double tol = tolerance();
  const AcGeVector3d axis = a.normal.crossProduct(b.normal);
  // The cross product also vanishes for opposite normals, so coplanar circles running in opposite
  // senses are handled here as well.
  if (axis.length() <= 1e-12) {
    if (std::fabs(a.normal.dotProduct(b.center - a.center)) > tol) return;
    const AcGeVector3d between = b.center - a.center;
    const double d = between.length();
    if (d <= tol) return;  // concentric: none, or the same circle
    if (d > a.radius + b.radius + tol || d < std::fabs(a.radius - b.radius) - tol) return;
    const AcGeVector3d u = between / d;
    const AcGeVector3d v = a.normal.crossProduct(u);
    // along is the distance from a's centre to the common chord, and across is half that chord.
    // With radii 3 and 4 and d = 5, along = (25 + 9 - 16) / 10 = 1.8 and across = sqrt(9 - 3.24) =
    // 2.4.
    const double along = (d * d + a.radius * a.radius - b.radius * b.radius) / (2 * d);
    const double across2 = a.radius * a.radius - along * along;
    const AcGePoint3d base = a.center + u * along;
    if (across2 <= tol * tol * 4 || std::fabs(d - a.radius - b.radius) <= tol ||
        std::fabs(d - std::fabs(a.radius - b.radius)) <= tol) {
      out.push_back(base);
      return;
    }
    const double across = std::sqrt(across2);
    out.push_back(base + v * across);
    out.push_back(base - v * across);
    return;
  }
  // The line common to both planes, then its points on both circles.
  const AcGeVector3d dir = axis.normal();
  // Each plane is written as normal . p = h. Solving for a point made of the two normals gives ca
  // and cb, which relies on both normals having unit length; det is not zero because parallel
  // normals were dealt with above.
  const double ha = a.normal.dotProduct(a.center.asVector());
  const double hb = b.normal.dotProduct(b.center.asVector());
  const double nn = a.normal.dotProduct(b.normal);
  const double det = 1 - nn * nn;
  const double ca = (ha - hb * nn) / det, cb = (hb - ha * nn) / det;
  const AcGePoint3d origin = AcGePoint3d::kOrigin + a.normal * ca + b.normal * cb;
  std::vector<CarrierPoint> onA;
  // This line lies in both planes, so lineCircle takes its in-plane branch for a, and a distance
  // check against b's centre is enough to decide whether a point is on b.
  lineCircle(CurvePiece::line(origin, origin + dir), a, onA);
  for (const CarrierPoint& p : onA)
    if (std::fabs(p.point.distanceTo(b.center) - b.radius) <= tol) out.push_back(p.point);
}

// About the distance of a point of b's plane from b's carrier, signed by the side.
double sideOf(const CurvePiece& b, const AcGePoint3d& p) {
  // Zero on the curve, negative inside and positive outside. The excess is scaled by the minor
  // half-axis to bring it to a length that can be compared with a tolerance. Only the sign and the
  // nearness to zero are relied on.
  const AcGeVector3d v = p - b.center;
  const AcGeVector3d y = b.normal.crossProduct(b.xAxis);
  const double x = v.dotProduct(b.xAxis) / b.radius, yy = v.dotProduct(y) / (b.radius * b.ratio);
  return (std::sqrt(x * x + yy * yy) - 1) * b.radius * b.ratio;
}

// Crossings of carriers of which one at least is an ellipse.
void conicConic(const CurvePiece& a, const CurvePiece& b, std::vector<AcGePoint3d>& out) {
  const double tol = std::max(tolerance(), 1e-9 * std::max(a.radius, b.radius));
  // Neighbouring steps can find the same crossing twice, and a tangent plane makes both parameters
  // below coincide, so near duplicates are dropped here.
  auto add = [&](const AcGePoint3d& p) {
    for (const AcGePoint3d& q : out)
      if (q.distanceTo(p) <= tol) return;
    out.push_back(p);
  };
  const AcGeVector3d ya = a.normal.crossProduct(a.xAxis);
  if (a.normal.crossProduct(b.normal).length() > 1e-12) {
    // Where a's carrier meets b's plane, kept when that point is on b.
    const AcGeVector3d u = a.xAxis * a.radius, v = ya * (a.radius * a.ratio);
    // The height of a's point above b's plane is ca * cos(t) + cb * sin(t) + cc, that is r * cos(t
    // - phi) + cc. It is zero at t = phi plus or minus acos(-cc / r), and never zero when |cc|
    // exceeds r. With ca = 3, cb = 4 and cc = 0, r is 5 and the roots lie a quarter turn either
    // side of phi = 0.927.
    const double ca = b.normal.dotProduct(u), cb = b.normal.dotProduct(v);
    const double cc = b.normal.dotProduct(a.center - b.center);
    const double r = std::hypot(ca, cb);
    if (r < 1e-15 || std::fabs(cc) > r * (1 + 1e-12)) return;
    const double phi = std::atan2(cb, ca), delta = std::acos(std::clamp(-cc / r, -1.0, 1.0));
    for (const double param : {phi + delta, phi - delta}) {
      const AcGePoint3d p = a.pointAt(param);
      if (std::fabs(sideOf(b, p)) <= tol) add(p);
    }
    return;
  }
  if (std::fabs(a.normal.dotProduct(b.center - a.center)) > tol) return;
  // In one plane: b's side along a's carrier, each change of sign bisected.
  auto f = [&](double param) { return sideOf(b, a.pointAt(param)); };
  const int samples = 720;
  double u0 = 0, f0 = f(0);
  for (int i = 1; i <= samples; ++i) {
    const double u1 = kTwoPi * i / samples, f1 = f(u1);
    // A zero exactly on a sample is reported by the step that starts there, which is why the other
    // branch skips f1 == 0. The last sample is the first point again, so a zero there has already
    // been reported.
    if (f0 == 0)
      add(a.pointAt(u0));
    else if ((f0 < 0) != (f1 < 0) && f1 != 0)
      add(a.pointAt(bisect(f, u0, u1, f0)));
    u0 = u1;
    f0 = f1;
  }
}

// Crossings of the two pieces' carriers, as parameters of each.
void carrierHits(const CurvePiece& a, const CurvePiece& b, std::vector<CarrierHit>& hits) {
  if (a.kind == CurvePiece::kLine && b.kind == CurvePiece::kLine) {
    lineLine(a, b, hits);
  } else if (a.kind == CurvePiece::kLine) {
    std::vector<CarrierPoint> points;
    lineCircle(a, b, points);
    // paramA must belong to a whichever piece is the line, so this branch and the next fill the
    // pair in opposite orders.
    for (const CarrierPoint& p : points) hits.push_back({p.param, angleOn(b, p.point)});
  } else if (b.kind == CurvePiece::kLine) {
    std::vector<CarrierPoint> points;
    lineCircle(b, a, points);
    for (const CarrierPoint& p : points) hits.push_back({angleOn(a, p.point), p.param});
  } else {
    std::vector<AcGePoint3d> points;
    if (a.kind == CurvePiece::kEllipse || b.kind == CurvePiece::kEllipse)
      conicConic(a, b, points);
    else
      circleCircle(a, b, points);
    for (const AcGePoint3d& p : points) hits.push_back({angleOn(a, p), angleOn(b, p)});
  }
}

Reach reachOf(const CurvePath& path, size_t index, bool extend) {
  Reach reach;
  // Only the free ends of an open path can be extended: the start of its first piece and the end
  // of its last. A path of one piece gets both.
  if (!extend || path.closed) return reach;
  reach.beforeStart = index == 0;
  reach.afterEnd = index + 1 == path.pieces.size();
  return reach;
}

// An arc whose plane is not seen flat along the projection cannot stay an arc; it is
// followed as fine chords instead.
CurvePath chordedFor(const CurvePath& path, const AcGeVector3d& viewNormal) {
  CurvePath result;
  result.closed = path.closed;
  for (const CurvePiece& piece : path.pieces) {
    // The test accepts opposite normals too, and such arcs are copied unchanged. Pieces after a
    // chorded one move to higher indices, so hits found on the result must be read back from the
    // result and not from the source path.
    if (piece.kind == CurvePiece::kLine || piece.normal.isParallelTo(viewNormal)) {
      result.pieces.push_back(piece);
      continue;
    }
    const int chords = 256;
    for (int i = 0; i < chords; ++i) {
      const double a0 = piece.startAngle + piece.sweep * i / chords;
      const double a1 = piece.startAngle + piece.sweep * (i + 1) / chords;
      result.pieces.push_back(CurvePiece::line(piece.pointAt(a0), piece.pointAt(a1)));
    }
  }
  return result;
}

AcGePoint3d projected(const AcGePoint3d& p, const AcGePlane& plane) {
  const AcGeVector3d n = plane.normal();
  return p - n * n.dotProduct(p - plane.pointOnPlane());
}

CurvePath projectedPath(const CurvePath& path, const AcGePlane& plane) {
  // Only points are moved. That is enough for curves because chordedFor has already replaced those
  // not parallel to the plane, so normal, axis, radius and angles still hold. Piece order and
  // parameters stay the same as in the source path.
  CurvePath result = path;
  for (CurvePiece& piece : result.pieces) {
    piece.start = projected(piece.start, plane);
    piece.end = projected(piece.end, plane);
    piece.center = projected(piece.center, plane);
  }
  return result;
}

void addDistinct(AcGePoint3dArray& points, const AcGePoint3d& point) {
  const double tol = tolerance();
  // The array is compared as a whole, including points the caller had in it before the call.
  for (int i = 0; i < points.length(); ++i)
    if (points[i].distanceTo(point) <= tol) return;
  points.append(point);
}

}  // namespace

CurvePiece CurvePiece::line(const AcGePoint3d& start, const AcGePoint3d& end) {
  CurvePiece piece;
  piece.kind = kLine;
  piece.start = start;
  piece.end = end;
  return piece;
}

CurvePiece CurvePiece::arc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius,
                           double startAngle, double endAngle) {
  CurvePiece piece;
  piece.kind = kArc;
  piece.center = center;
  piece.normal = normal.normal();
  piece.xAxis = ecsXAxis(piece.normal);
  piece.radius = radius;
  piece.startAngle = startAngle;
  // Equal angles mean a whole circle, not an empty arc. An arc across zero works out by wrapping:
  // from 3pi/2 to pi/2 the difference is -pi, giving a sweep of pi.
  double sweep = wrap(endAngle - startAngle);
  if (sweep <= 0) sweep = kTwoPi;
  piece.sweep = sweep;
  return piece;
}

CurvePiece CurvePiece::circle(const AcGePoint3d& center, const AcGeVector3d& normal,
                              double radius) {
  CurvePiece piece = arc(center, normal, radius, 0.0, 0.0);
  piece.sweep = kTwoPi;
  return piece;
}

CurvePiece CurvePiece::bulged(const AcGePoint3d& start, const AcGePoint3d& end, double bulge,
                              const AcGeVector3d& normal) {
  const double chord = start.distanceTo(end);
  // A bulge near zero would make the sine below vanish and the radius blow up, so the segment
  // becomes a line; coincident ends give a line of zero length.
  if (std::fabs(bulge) < 1e-12 || chord <= 0) return line(start, end);
  const AcGeVector3d n = normal.normal();
  // The bulge is the tangent of a quarter of the included angle. With a chord of 2 and bulge 0.5,
  // the angle is 1.855, the radius 2 / (2 * 0.8) = 1.25 and the centre 1.25 * 0.6 = 0.75 from the
  // chord. Bulge 2 gives the same radius, but an offset of -0.75.
  const double included = 4 * std::atan(bulge);  // signed
  const double radius = chord / (2 * std::sin(std::fabs(included) / 2));
  const AcGeVector3d along = (end - start) / chord;
  // The centre lies left of the chord for a counter-clockwise (positive) bulge.
  const AcGeVector3d left = n.crossProduct(along);
  // Negative past a half turn: the centre then lies on the arc's own side of the chord.
  const double offset = radius * std::cos(std::fabs(included) / 2);
  const double side = bulge > 0 ? 1.0 : -1.0;
  const AcGePoint3d mid = start + (end - start) * 0.5;
  const AcGePoint3d center = mid + left * (offset * side);
  // Counter-clockwise about the normal when positive, about the reversed normal otherwise;
  // the piece keeps its own direction as a plain counter-clockwise arc.
  const AcGeVector3d arcNormal = bulge > 0 ? n : -n;
  CurvePiece piece;
  piece.kind = kArc;
  piece.center = center;
  piece.normal = arcNormal;
  piece.xAxis = ecsXAxis(arcNormal);
  piece.radius = radius;
  // Set last, because angleOn reads the centre, normal and axis assigned above.
  piece.startAngle = angleOn(piece, start);
  piece.sweep = std::fabs(included);
  return piece;
}

CurvePiece CurvePiece::ellipse(const AcGePoint3d& center, const AcGeVector3d& normal,
                               const AcGeVector3d& majorAxis, double ratio, double startParam,
                               double endParam) {
  CurvePiece piece;
  piece.kind = kEllipse;
  piece.center = center;
  piece.normal = normal.normal();
  // Any part of the major axis along the normal is removed, so xAxis stays square to the normal
  // and radius is the length within the plane.
  const AcGeVector3d inPlane = majorAxis - piece.normal * piece.normal.dotProduct(majorAxis);
  piece.radius = inPlane.length();
  piece.xAxis = piece.radius > 0 ? inPlane / piece.radius : ecsXAxis(piece.normal);
  piece.ratio = ratio;
  piece.startAngle = wrap(startParam);
  double sweep = wrap(endParam - startParam);
  if (sweep <= 1e-15) sweep = kTwoPi;
  piece.sweep = sweep;
  return piece;
}

bool CurvePiece::isFullCircle() const { return kind != kLine && sweep >= kTwoPi - 1e-12; }

AcGePoint3d CurvePiece::pointAt(double param) const {
  // The parameter is not limited to the piece, and hits on extended ends depend on that.
  if (kind == kLine) return start + (end - start) * param;
  return center + offsetAt(param);
}

AcGeVector3d CurvePiece::offsetAt(double param) const {
  const AcGeVector3d y = normal.crossProduct(xAxis);
  return (xAxis * std::cos(param) + y * (std::sin(param) * ratio)) * radius;
}

double CurvePiece::length() const {
  if (kind == kLine) return start.distanceTo(end);
  if (kind == kArc) return radius * sweep;
  return ellipseLength(*this, startAngle, startAngle + sweep);
}

double CurvePiece::paramAtLength(double distance) const {
  const double total = length();
  // Returning here keeps the divisions below away from a zero length or radius. Distances outside
  // the piece are clamped to its ends: on a line of length 10, 4 gives 0.4 and 12 gives 1.
  if (total <= 0) return startParam();
  distance = std::clamp(distance, 0.0, total);
  if (kind == kLine) return distance / total;
  if (kind == kArc) return startAngle + distance / radius;
  double lo = startAngle, hi = startAngle + sweep;
  // An ellipse's length has no closed inverse, so the parameter is bisected, relying on the length
  // growing steadily with it. Each of the 60 rounds integrates from the start, which makes this
  // far dearer than the line and arc cases.
  for (int i = 0; i < 60; ++i) {
    const double mid = (lo + hi) / 2;
    if (ellipseLength(*this, startAngle, mid) < distance)
      lo = mid;
    else
      hi = mid;
  }
  return (lo + hi) / 2;
}

AcGePoint3d CurvePiece::midPoint() const {
  // Lines and circular arcs run at constant speed, so half the parameter is half the length. On an
  // ellipse it is not, and the length has to be inverted.
  if (kind != kEllipse) return pointAt((startParam() + endParam()) / 2);
  return pointAt(paramAtLength(length() / 2));
}

AcGePoint3d CurvePiece::closestPointTo(const AcGePoint3d& point) const {
  if (kind == kEllipse) {
    // The nearest of samples along the piece, refined between its neighbours.
    const int samples = 360;
    auto distance = [&](double param) { return pointAt(param).distanceTo(point); };
    int best = 0;
    for (int i = 1; i <= samples; ++i)
      if (distance(startAngle + sweep * i / samples) <
          distance(startAngle + sweep * best / samples))
        best = i;
    double lo = startAngle + sweep * std::max(0, best - 1) / samples;
    double hi = startAngle + sweep * std::min(samples, best + 1) / samples;
    // Each round compares two inner points and drops the outer third beside the farther one. The
    // bracket was clamped to the piece, so the answer cannot leave it.
    for (int i = 0; i < 100; ++i) {
      const double a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
      if (distance(a) < distance(b))
        hi = b;
      else
        lo = a;
    }
    return pointAt((lo + hi) / 2);
  }
  if (kind == kLine) {
    const AcGeVector3d d = end - start;
    const double dd = d.dotProduct(d);
    if (dd <= 0) return start;
    return pointAt(std::clamp((point - start).dotProduct(d) / dd, 0.0, 1.0));
  }
  const AcGeVector3d v = point - center;
  // The nearest point on a circle lies in the direction of the point's shadow on its plane. A
  // point on the axis has no such direction, and one whose direction misses the arc has its
  // nearest point at an end; both fall through to the comparison of ends, where a tie gives the
  // start.
  const AcGeVector3d inPlane = v - normal * normal.dotProduct(v);
  if (inPlane.length() > 0) {
    double param = angleOn(*this, center + inPlane);
    if (withinPiece(*this, Reach{}, param)) return pointAt(param);
  }
  const AcGePoint3d a = startPoint(), b = endPoint();
  return a.distanceTo(point) <= b.distanceTo(point) ? a : b;
}

void CurvePiece::transformBy(const AcGeMatrix3d& xform) {
  if (kind == kLine) {
    start.transformBy(xform);
    end.transformBy(xform);
    return;
  }
  if (kind == kEllipse) {
    // The moved conjugate half-axes u and v give the new principal axes at parameter t0,
    // where the distance from the centre is extreme; parameters shift by t0.
    AcGeVector3d u = xAxis * radius, v = normal.crossProduct(xAxis) * (radius * ratio);
    u.transformBy(xform);
    v.transformBy(xform);
    center.transformBy(xform);
    // t0 is where the squared length of u * cos(t) + v * sin(t) is stationary. For u and v already
    // square to each other with u longer, it is 0 and nothing shifts.
    double t0 = 0.5 * std::atan2(2 * u.dotProduct(v), u.dotProduct(u) - v.dotProduct(v));
    AcGeVector3d major = u * std::cos(t0) + v * std::sin(t0);
    AcGeVector3d minor = v * std::cos(t0) - u * std::sin(t0);
    // The longer axis must be the major one, so that ratio does not exceed 1; a quarter turn swaps
    // the two.
    if (minor.length() > major.length()) {
      t0 += kTwoPi / 4;
      major = u * std::cos(t0) + v * std::sin(t0);
      minor = v * std::cos(t0) - u * std::sin(t0);
    }
    radius = major.length();
    if (radius <= 0) return;
    xAxis = major / radius;
    ratio = minor.length() / radius;
    // Taking the normal from the moved axes makes it flip under a mirror, so the parameter still
    // grows from the old start towards the old end.
    const AcGeVector3d n = major.crossProduct(minor);
    if (n.length() > 0) normal = n.normal();
    const bool full = isFullCircle();
    startAngle = full ? 0 : wrap(startAngle - t0);
    return;
  }
  // Carried through the moved start point and direction, so mirrors reverse the sense.
  const AcGePoint3d first = pointAt(startAngle);
  const AcGePoint3d last = pointAt(startAngle + sweep);
  const bool full = isFullCircle();
  const AcGeVector3d y = normal.crossProduct(xAxis);
  AcGeVector3d movedX = xAxis, movedY = y;
  movedX.transformBy(xform);
  movedY.transformBy(xform);
  center.transformBy(xform);
  // One moved axis stands for the scale in every direction, so the matrix must scale the arc's
  // plane evenly; keepsCircles tests for such matrices.
  radius *= movedX.length();
  // Mirroring x turns the axes (1,0,0) and (0,1,0) into (-1,0,0) and (0,1,0), whose cross product
  // points down -z. Counter-clockwise about that normal is the mirrored direction of travel.
  AcGeVector3d movedNormal = movedX.crossProduct(movedY).normal();
  normal = movedNormal;
  xAxis = ecsXAxis(normal);
  if (full) {
    sweep = kTwoPi;
    startAngle = 0;
    return;
  }
  AcGePoint3d a = first, b = last;
  a.transformBy(xform);
  b.transformBy(xform);
  startAngle = angleOn(*this, a);
  // A mirror keeps the normal's sense from the axes, so the arc still runs first to last.
  double endAngle = angleOn(*this, b);
  double newSweep = wrap(endAngle - startAngle);
  if (newSweep <= 0) newSweep = kTwoPi;
  sweep = newSweep;
}

bool CurvePath::extents(AcGePoint3d& minPoint, AcGePoint3d& maxPoint) const {
  // A path without pieces returns false and leaves both corners untouched.
  bool any = false;
  auto add = [&](const AcGePoint3d& p) {
    if (!any) {
      minPoint = maxPoint = p;
      any = true;
      return;
    }
    for (unsigned i = 0; i < 3; ++i) {
      minPoint[i] = std::min(minPoint[i], p[i]);
      maxPoint[i] = std::max(maxPoint[i], p[i]);
    }
  };
  double params[CurvePiece::kExtremeParams];
  for (const CurvePiece& piece : pieces) {
    if (piece.kind == CurvePiece::kLine) {
      add(piece.start);
      add(piece.end);
      continue;
    }
    const int count = piece.extremeParams(params);
    for (int i = 0; i < count; ++i) add(piece.pointAt(params[i]));
  }
  return any;
}

int CurvePiece::extremeParams(double* params) const {
  int count = 0;
  // The caller's array must have room for eight values: the two ends and up to two for each of the
  // three axes. Values may repeat when an extreme falls on an end.
  params[count++] = startAngle;
  params[count++] = startAngle + sweep;
  const AcGeVector3d y = normal.crossProduct(xAxis);
  for (unsigned axis = 0; axis < 3; ++axis) {
    const double cx = xAxis[axis], cy = y[axis] * ratio;
    // Along one world axis the curve's coordinate varies as cx * cos(t) + cy * sin(t), with
    // extremes at atan2(cy, cx) and half a turn on. When both factors vanish the coordinate is
    // constant and the ends already cover it.
    if (std::hypot(cx, cy) < 1e-15) continue;
    const double toward = std::atan2(cy, cx);
    for (double angle : {toward, toward + M_PI}) {
      double param = angle;
      if (withinPiece(*this, Reach{}, param)) params[count++] = param;
    }
  }
  return count;
}

AcGePoint3d CurvePath::closestPointTo(const AcGePoint3d& point) const {
  // A path without pieces gives the point itself back. Between equally near pieces the earlier one
  // wins.
  AcGePoint3d best = point;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (const CurvePiece& piece : pieces) {
    const AcGePoint3d candidate = piece.closestPointTo(point);
    const double distance = candidate.distanceTo(point);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = candidate;
    }
  }
  return best;
}

void CurvePath::transformBy(const AcGeMatrix3d& xform) {
  for (CurvePiece& piece : pieces) piece.transformBy(xform);
}

void intersectPaths(const CurvePath& self, bool extendSelf, const CurvePath& other,
                    bool extendOther, const AcGePlane* projectionPlane, AcGePoint3dArray& points) {
  // Without a projection the paths are read as they are (this runs for every line pair a
  // caller tries, so copies of them would cost more than the intersections).
  CurvePath chordedA, chordedB, projectedA, projectedB;
  // Hits are sought on seenA and seenB but evaluated on a, so a and seenA must match piece for
  // piece. Flattening keeps fractions along a line and angles on a parallel arc, so the same
  // parameter gives the point on self at its true height.
  const CurvePath *a = &self, *seenA = &self, *seenB = &other;
  if (projectionPlane) {
    chordedA = chordedFor(self, projectionPlane->normal());
    chordedB = chordedFor(other, projectionPlane->normal());
    projectedA = projectedPath(chordedA, *projectionPlane);
    projectedB = projectedPath(chordedB, *projectionPlane);
    a = &chordedA;
    seenA = &projectedA;
    seenB = &projectedB;
  }
  std::vector<CarrierHit> hits;
  for (size_t i = 0; i < seenA->pieces.size(); ++i) {
    const Reach reachA = reachOf(*seenA, i, extendSelf);
    for (size_t j = 0; j < seenB->pieces.size(); ++j) {
      const Reach reachB = reachOf(*seenB, j, extendOther);
      hits.clear();
      carrierHits(seenA->pieces[i], seenB->pieces[j], hits);
      // The hit is a copy because withinPiece rewrites its parameters; pointAt then uses the
      // adjusted one.
      for (CarrierHit hit : hits) {
        if (!withinPiece(seenA->pieces[i], reachA, hit.paramA)) continue;
        if (!withinPiece(seenB->pieces[j], reachB, hit.paramB)) continue;
        // A crossing at a vertex is found once for each piece that meets there, and addDistinct
        // reduces these to one. Points are added to what the array already holds.
        addDistinct(points, a->pieces[i].pointAt(hit.paramA));
      }
    }
  }
}

bool intersectLines(const AcGePoint3d& from1, const AcGePoint3d& to1, bool extend1,
                    const AcGePoint3d& from2, const AcGePoint3d& to2, bool extend2,
                    AcGePoint3d& point) {
  const CurvePiece a = CurvePiece::line(from1, to1), b = CurvePiece::line(from2, to2);
  CarrierHit hit;
  // Parallel, collinear, zero-length and skew lines all fail here. On any failure, point keeps its
  // old value.
  if (!lineLine(a, b, hit)) return false;
  if (!withinPiece(a, Reach{extend1, extend1}, hit.paramA)) return false;
  if (!withinPiece(b, Reach{extend2, extend2}, hit.paramB)) return false;
  point = a.pointAt(hit.paramA);
  return true;
}

void perpendicularFeet(const CurvePath& path, const AcGePoint3d& from, AcGePoint3dArray& points) {
  for (const CurvePiece& piece : path.pieces) {
    if (piece.kind == CurvePiece::kEllipse) {
      // Where the chord from `from` is square to the curve's direction.
      const AcGeVector3d y = piece.normal.crossProduct(piece.xAxis);
      // g is the dot product of the chord and the tangent, so it changes sign as the parameter
      // passes a foot. It is sampled along the piece alone, and each change of sign is then
      // bisected.
      auto g = [&](double u) {
        const AcGeVector3d d =
            (y * (std::cos(u) * piece.ratio) - piece.xAxis * std::sin(u)) * piece.radius;
        return (piece.pointAt(u) - from).dotProduct(d);
      };
      const int samples = 720;
      double u0 = piece.startAngle, g0 = g(u0);
      for (int i = 1; i <= samples; ++i) {
        const double u1 = piece.startAngle + piece.sweep * i / samples, g1 = g(u1);
        if (g0 == 0)
          addDistinct(points, piece.pointAt(u0));
        else if ((g0 < 0) != (g1 < 0) && g1 != 0)
          addDistinct(points, piece.pointAt(bisect(g, u0, u1, g0)));
        u0 = u1;
        g0 = g1;
      }
      continue;
    }
    if (piece.kind == CurvePiece::kLine) {
      const AcGeVector3d d = piece.end - piece.start;
      const double dd = d.dotProduct(d);
      if (dd <= 0) continue;
      double t = (from - piece.start).dotProduct(d) / dd;
      // No extension is allowed, so a foot beyond the segment's ends is left out and not moved to
      // the nearest end.
      if (withinPiece(piece, Reach{}, t)) addDistinct(points, piece.pointAt(t));
      continue;
    }
    const AcGeVector3d v = from - piece.center;
    const AcGeVector3d inPlane = v - piece.normal * piece.normal.dotProduct(v);
    // Seen from the circle's axis every point is a foot, so none is singled out.
    if (inPlane.length() <= 0) continue;
    const double toward = angleOn(piece, piece.center + inPlane);
    // The line through the centre meets the circle square on both the near and the far side, and
    // each of the two counts if the arc covers it.
    for (double angle : {toward, toward + M_PI}) {
      double param = angle;
      if (withinPiece(piece, Reach{}, param)) addDistinct(points, piece.pointAt(param));
    }
  }
}

bool keepsCircles(const AcGeMatrix3d& xform) { return xform.isUniScaledOrtho() != 0; }

}  // namespace kvdb

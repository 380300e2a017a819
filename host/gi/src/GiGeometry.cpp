// Outlines, extents and plan distances of recorded primitives.
#include "gi/GiGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "gi/TextMetrics.h"

namespace kvgi {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kInf = std::numeric_limits<double>::infinity();
// Chords in a full turn. The middle of a chord lies about 0.00002 of the radius inside the true
// curve.
constexpr int kStepsPerTurn = 512;

// The point at angle a on a circle given by u and v, which must be perpendicular unit vectors:
// angle 0 lies on u, and a positive angle turns from u towards v.
AcGePoint3d onArc(const AcGePoint3d& c, double r, const AcGeVector3d& u, const AcGeVector3d& v,
                  double a) {
  return c + u * (r * std::cos(a)) + v * (r * std::sin(a));
}

// Both ends are included, so half a turn gives 256 steps and 257 points, and a full turn ends on a
// repeat of its first point. normal and start may have any length but zero; a positive sweep runs
// counter-clockwise about normal.
std::vector<AcGePoint3d> arcPoints(const AcGePoint3d& c, double r, const AcGeVector3d& normal,
                                   const AcGeVector3d& start, double sweep) {
  const AcGeVector3d u = start.normal(), v = normal.normal().crossProduct(u);
  const int steps =
      std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / kTwoPi * kStepsPerTurn)));
  std::vector<AcGePoint3d> pts;
  pts.reserve(steps + 1);
  for (int i = 0; i <= steps; ++i) pts.push_back(onArc(c, r, u, v, sweep * i / steps));
  return pts;
}

// The points of a bulged segment after p0, up to and including p1.
void appendBulge(std::vector<AcGePoint3d>& out, const AcGePoint3d& p0, const AcGePoint3d& p1,
                 double bulge, const AcGeVector3d& normal) {
  const AcGeVector3d chord = p1 - p0;
  const double len = chord.length();
  // Straight segments leave here, which also keeps the divisions by bulge and len below away from
  // zero.
  if (std::fabs(bulge) < 1e-12 || len < 1e-12) {
    out.push_back(p1);
    return;
  }
  const AcGeVector3d n = normal.isZeroLength() ? AcGeVector3d(0, 0, 1) : normal.normal();
  // The bulge is the tangent of a quarter of the arc's angle: bulge 1 gives 4 * 45 = 180 degrees,
  // a half circle.
  const double angle = 4.0 * std::atan(bulge);  // signed: positive counter-clockwise about n
  const AcGeVector3d left = n.crossProduct(chord / len);
  // The centre lies on the chord's perpendicular bisector. For a chord of length 2 and bulge 0.5
  // it is 1 * 0.75 / 1 = 0.75 to the left of the middle, with radius 1.25. For a bulge above 1 the
  // offset changes sign and the centre moves to the other side.
  const AcGePoint3d center =
      p0 + chord * 0.5 + left * (len * 0.5 * (1.0 - bulge * bulge) / (2.0 * bulge));
  const AcGeVector3d r0 = p0 - center;
  const double radius = r0.length();
  const AcGeVector3d u = r0 / radius, v = n.crossProduct(u);
  const int steps =
      std::max(1, static_cast<int>(std::ceil(std::fabs(angle) / kTwoPi * kStepsPerTurn)));
  // Starts at 1 because p0 is already in the list. p1 is added as given, not computed, so that the
  // next segment starts exactly where this one ends.
  for (int i = 1; i < steps; ++i) out.push_back(onArc(center, radius, u, v, angle * i / steps));
  out.push_back(p1);
}

// Expands the vertices to a point list with the arcs stepped. n points make n - 1 segments, or n
// when closed, the last of which runs back to the first point.
std::vector<AcGePoint3d> plinePoints(const Primitive& p) {
  std::vector<AcGePoint3d> out;
  if (p.points.empty()) return out;
  out.push_back(p.points[0]);
  const size_t n = p.points.size();
  const size_t segments = p.closed ? n : n - 1;
  for (size_t i = 0; i < segments; ++i) {
    // The list of bulges may be shorter than that of the points; the rest of the segments are
    // straight.
    const double b = i < p.bulges.size() ? p.bulges[i] : 0.0;
    appendBulge(out, p.points[i], p.points[(i + 1) % n], b, p.normal);
  }
  if (p.closed && n > 1) out.pop_back();  // the closing point repeats the first
  return out;
}

// Distance in plan, z ignored. The foot of the perpendicular is held to the segment: for q (5, 3)
// and the segment (0, 0) to (4, 0), t = 20 / 16 is cut to 1 and the distance is measured to (4,
// 0). A segment without length counts as its point a.
double segmentDistance(const AcGePoint2d& q, const AcGePoint3d& a, const AcGePoint3d& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((q.x - a.x) * dx + (q.y - a.y) * dy) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(q.x - (a.x + t * dx), q.y - (a.y + t * dy));
}

// An outline without points is infinitely far away, so it cannot win a minimum or fall within a
// finite aperture.
double outlineDistance(const AcGePoint2d& q, const Outline& o) {
  const auto& pts = o.points;
  if (pts.empty()) return kInf;
  if (pts.size() == 1) return std::hypot(q.x - pts[0].x, q.y - pts[0].y);
  double best = kInf;
  for (size_t i = 0; i + 1 < pts.size(); ++i)
    best = std::min(best, segmentDistance(q, pts[i], pts[i + 1]));
  if (o.closed) best = std::min(best, segmentDistance(q, pts.back(), pts.front()));
  return best;
}

// Even-odd rule: counts the edges crossed by a ray from q to the right. For the square 0..6 and q
// (3, 3) only the edge at x = 6 counts, one crossing, so q is inside. Comparing with > on both
// ends counts a vertex at q's height once and skips level edges, which would divide by zero.
bool insidePolygon(const AcGePoint2d& q, const std::vector<AcGePoint3d>& pts) {
  bool in = false;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const AcGePoint3d &a = pts[i], &b = pts[j];
    if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// Expects a unit normal; both up and down count as plan.
bool isPlan(const AcGeVector3d& n) { return std::fabs(std::fabs(n.z) - 1.0) < 1e-9; }

// Plan angles of an arc in the XY plane: counter-clockwise from a0 through sweep.
void planArc(const Primitive& p, double& a0, double& sweep) {
  // With the normal pointing down the sweep runs clockwise in plan, so the same arc is described
  // from its other end: start 90 and sweep 90 degrees become a0 = 0. The sweep itself stays
  // positive.
  const AcGePoint3d s = p.center + p.startVector * p.radius;
  const double as = std::atan2(s.y - p.center.y, s.x - p.center.x);
  sweep = p.sweep;
  a0 = p.normal.z > 0 ? as : as - sweep;
}

// Brings a - a0 into 0..2 pi before comparing, so arcs across the zero angle work: a = 10, a0 =
// 350 and sweep 40 degrees give -340, then 20, which is within.
bool angleWithin(double a, double a0, double sweep) {
  double d = std::fmod(a - a0, kTwoPi);
  if (d < 0) d += kTwoPi;
  return d <= sweep + 1e-12;
}

// Liang-Barsky: does the part t0..t1 of a + t (b - a) cross the rectangle?
bool clipsRect(const AcGePoint3d& a, const AcGePoint3d& b, double t0, double t1,
               const AcGePoint2d& lo, const AcGePoint2d& hi) {
  // Each of the four sides narrows t0..t1: a negative p means the line enters past that side, a
  // positive one that it leaves. From (-5, 5) to (15, 5) against the window 0..10 this leaves
  // 0.25..0.75, so it crosses. Touching the border counts.
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - lo.x, hi.x - a.x, a.y - lo.y, hi.y - a.y};
  for (int i = 0; i < 4; ++i) {
    // Parallel to this side: the line is either wholly beyond it or not limited by it. With a
    // equal to b all four sides come here, which makes this a test of one point.
    if (p[i] == 0.0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, r);
    else
      t1 = std::min(t1, r);
    if (t0 > t1) return false;
  }
  return true;
}

// A text counts as an area, so a point between its strokes still hits it.
bool isArea(const Primitive& p) { return p.isFilled() || p.kind == PrimitiveKind::kText; }

}  // namespace

// The corners in world space, from the lower left counter-clockwise in the text's frame. The pen's
// path is measured too, so spaces take part. A text with an empty box yields its insertion point
// alone, which leaves one point to pick.
std::vector<AcGePoint3d> textCorners(const Primitive& p) {
  TextFormat f;
  const TextLook& look = p.textLook();
  f.height = p.height;
  f.widthFactor = look.widthFactor;
  f.oblique = look.oblique;
  f.tracking = look.tracking;
  f.underlined = look.underlined;
  f.overlined = look.overlined;
  const TextBox box = measureText(shownText(p.text.c_str(), -1, p.raw), f, true);
  if (box.empty) return {p.center};
  auto at = [&](double x, double y) { return p.center + look.direction * x + look.up * y; };
  return {at(box.minX, box.minY), at(box.maxX, box.minY), at(box.maxX, box.maxY),
          at(box.minX, box.maxY)};
}

// True means that the primitive's own points are its outline, so callers can use them without
// stepping arcs. The limit for a bulge must stay the same as in appendBulge.
bool hasStraightOutline(const Primitive& p) {
  if (p.kind == PrimitiveKind::kPolygon) return true;
  // A closed polyline of one point is a segment back to itself.
  if (p.kind != PrimitiveKind::kPolyline || (p.closed && p.points.size() == 1)) return false;
  for (double b : p.bulges)
    if (std::fabs(b) >= 1e-12) return false;
  return true;
}

// Turns a primitive into point chains. A closed outline does not repeat its first point: users of
// the chain add the closing edge themselves.
std::vector<Outline> outlines(const Primitive& p) {
  std::vector<Outline> out;
  switch (p.kind) {
    case PrimitiveKind::kPolyline:
      out.push_back({plinePoints(p), p.closed});
      break;
    case PrimitiveKind::kPolygon:
      out.push_back({p.points, true});
      break;
    case PrimitiveKind::kCircle: {
      auto pts = arcPoints(p.center, p.radius, p.normal, p.startVector, kTwoPi);
      // Drops the repeated first point of the full turn.
      pts.pop_back();
      out.push_back({std::move(pts), true});
      break;
    }
    case PrimitiveKind::kArc: {
      auto pts = arcPoints(p.center, p.radius, p.normal, p.startVector, p.sweep);
      // With the centre as last point, the closing edge and the one before it become the sector's
      // two radii. For a chord the closing edge joins the arc's ends; a simple arc stays open.
      if (p.arcType == kAcGiArcSector) pts.push_back(p.center);
      out.push_back({std::move(pts), p.arcType != kAcGiArcSimple});
      break;
    }
    case PrimitiveKind::kText:
      out.push_back({textCorners(p), true});
      break;
    case PrimitiveKind::kShell:
      for (size_t i = 0; i < p.faces.size();) {
        // The face list holds a count followed by that many point indexes, and a negative count is
        // taken by its size. For {4, 0, 1, 2, 3, -3, 4, 5, 6} i goes 0, 5, 9 and gives two
        // outlines. The counts and indexes are used as they are, so they must fit the lists.
        const Adesk::Int32 count = p.faces[i];
        const size_t n = static_cast<size_t>(count < 0 ? -count : count);
        Outline face{{}, true};
        for (size_t k = 1; k <= n; ++k)
          face.points.push_back(p.points[static_cast<size_t>(p.faces[i + k])]);
        out.push_back(std::move(face));
        i += 1 + n;
      }
      break;
    case PrimitiveKind::kMesh:
      // The points lie row by row. A mesh of 3 rows and 4 columns gives 3 + 4 = 7 open lines and
      // no closed cells.
      for (Adesk::UInt32 r = 0; r < p.rows; ++r) {
        Outline row;
        for (Adesk::UInt32 c = 0; c < p.columns; ++c)
          row.points.push_back(p.points[r * p.columns + c]);
        out.push_back(std::move(row));
      }
      for (Adesk::UInt32 c = 0; c < p.columns; ++c) {
        Outline column;
        for (Adesk::UInt32 r = 0; r < p.rows; ++r)
          column.points.push_back(p.points[r * p.columns + c]);
        out.push_back(std::move(column));
      }
      break;
    // Infinite lines have no finite outline; distance, window, fence and drawing code handle them
    // from their two points.
    case PrimitiveKind::kXline:
    case PrimitiveKind::kRay:
      break;
  }
  return out;
}

// Circles and arcs are measured exactly, straight outlines from their vertices and the rest from
// stepped outlines. Xlines and rays give empty extents.
Extents3d extentsOf(const Primitive& p) {
  Extents3d e;
  if (p.kind == PrimitiveKind::kCircle || p.kind == PrimitiveKind::kArc) {
    const AcGeVector3d u = p.startVector.normal(), v = p.normal.normal().crossProduct(u);
    const double sweep = p.kind == PrimitiveKind::kCircle ? kTwoPi : p.sweep;
    e.add(onArc(p.center, p.radius, u, v, 0.0));
    e.add(onArc(p.center, p.radius, u, v, sweep));
    for (unsigned i = 0; i < 3; ++i) {
      // Along axis i the curve goes as u[i] cos a + v[i] sin a, which peaks at this angle and is
      // lowest half a turn further. In plan with u along X, x gives 0 and 180 degrees, y gives 90
      // and 270. Only angles within the sweep are added; the ends are already in.
      const double base = std::atan2(v[i], u[i]);
      for (double a : {base, base + std::numbers::pi}) {
        double t = std::fmod(a, kTwoPi);
        if (t < 0) t += kTwoPi;
        if (t <= sweep) e.add(onArc(p.center, p.radius, u, v, t));
      }
    }
    if (p.kind == PrimitiveKind::kArc && p.arcType == kAcGiArcSector) e.add(p.center);
    return e;
  }
  if (hasStraightOutline(p)) {
    for (const AcGePoint3d& q : p.points) e.add(q);
    return e;
  }
  for (const Outline& o : outlines(p))
    for (const AcGePoint3d& q : o.points) e.add(q);
  return e;
}

// Declared extents take the place of measured ones: the owner's primitives are then not looked at.
Extents3d extentsOf(const Record& record, const AcDbObjectId& owner) {
  if (auto it = record.declaredExtents.find(owner); it != record.declaredExtents.end())
    return it->second;
  Extents3d e;
  for (const Primitive& p : record.primitives)
    if (p.owner == owner) e.add(extentsOf(p));
  return e;
}

// Primitives of owners with declared extents are left out, so a declared box counts even where it
// is smaller than what was drawn.
Extents3d extentsOf(const Record& record) {
  Extents3d e;
  for (const Primitive& p : record.primitives)
    if (!record.declaredExtents.count(p.owner)) e.add(extentsOf(p));
  for (const auto& [owner, declared] : record.declaredExtents) e.add(declared);
  return e;
}

// Distance as seen from above: 0 inside a filled area or a text, infinity for a primitive with
// nothing to measure.
double planDistance(const Primitive& p, const AcGePoint2d& q) {
  switch (p.kind) {
    case PrimitiveKind::kXline:
    case PrimitiveKind::kRay: {
      const AcGePoint3d& a = p.points[0];
      const AcGePoint3d& b = p.points[1];
      const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
      // A line that runs along Z is a single point in plan.
      if (len2 == 0.0) return std::hypot(q.x - a.x, q.y - a.y);
      double t = ((q.x - a.x) * dx + (q.y - a.y) * dy) / len2;
      // A ray ends at its first point, while an xline goes on to both sides.
      if (p.kind == PrimitiveKind::kRay) t = std::max(t, 0.0);
      return std::hypot(q.x - (a.x + t * dx), q.y - (a.y + t * dy));
    }
    case PrimitiveKind::kCircle:
    case PrimitiveKind::kArc:
      // Circles parallel to the XY plane are computed exactly; tilted ones go through their
      // stepped outline below.
      if (isPlan(p.normal)) {
        const double d = std::hypot(q.x - p.center.x, q.y - p.center.y);
        double a0 = 0.0, sweep = kTwoPi;
        if (p.kind == PrimitiveKind::kArc) planArc(p, a0, sweep);
        if (p.isFilled() && d <= p.radius &&
            (p.kind == PrimitiveKind::kCircle ||
             angleWithin(std::atan2(q.y - p.center.y, q.x - p.center.x), a0, sweep)))
          if (p.kind == PrimitiveKind::kCircle || p.arcType == kAcGiArcSector) return 0.0;
        // The curve itself is nearest only if q lies in a direction the arc covers: at 7 from the
        // centre of radius 5 that is 2. Otherwise one of the ends, measured below, is nearest.
        double best = kInf;
        if (p.kind == PrimitiveKind::kCircle ||
            angleWithin(std::atan2(q.y - p.center.y, q.x - p.center.x), a0, sweep))
          best = std::fabs(d - p.radius);
        if (p.kind == PrimitiveKind::kArc) {
          const AcGePoint3d s(p.center.x + p.radius * std::cos(a0),
                              p.center.y + p.radius * std::sin(a0), 0);
          const AcGePoint3d e(p.center.x + p.radius * std::cos(a0 + sweep),
                              p.center.y + p.radius * std::sin(a0 + sweep), 0);
          const AcGePoint3d c(p.center.x, p.center.y, 0);
          best =
              std::min({best, std::hypot(q.x - s.x, q.y - s.y), std::hypot(q.x - e.x, q.y - e.y)});
          if (p.arcType == kAcGiArcSector)
            best = std::min({best, segmentDistance(q, c, s), segmentDistance(q, c, e)});
          if (p.arcType == kAcGiArcChord) {
            best = std::min(best, segmentDistance(q, s, e));
            // The filled part of a chord arc is not the whole wedge, so it is tested against the
            // stepped outline rather than by angle and radius.
            if (p.isFilled()) {
              const Outline o = outlines(p).front();
              if (insidePolygon(q, o.points)) return 0.0;
            }
          }
        }
        return best;
      }
      break;
    default:
      break;
  }
  double best = kInf;
  const bool area = isArea(p);
  for (const Outline& o : outlines(p)) {
    if (area && o.closed && o.points.size() > 2 && insidePolygon(q, o.points)) return 0.0;
    best = std::min(best, outlineDistance(q, o));
  }
  return best;
}

// The whole extents must lie within the window, borders included. Infinite lines and primitives
// without extents are never inside.
bool insideRect(const Primitive& p, const AcGePoint2d& lo, const AcGePoint2d& hi) {
  if (p.kind == PrimitiveKind::kXline || p.kind == PrimitiveKind::kRay) return false;
  const Extents3d e = extentsOf(p);
  return !e.empty && e.min.x >= lo.x && e.max.x <= hi.x && e.min.y >= lo.y && e.max.y <= hi.y;
}

// True if any part lies in the window or on its border. Infinite lines are clipped over their full
// parameter range, a ray from 0 on.
bool touchesRect(const Primitive& p, const AcGePoint2d& lo, const AcGePoint2d& hi) {
  if (p.kind == PrimitiveKind::kXline)
    return clipsRect(p.points[0], p.points[1], -kInf, kInf, lo, hi);
  if (p.kind == PrimitiveKind::kRay) return clipsRect(p.points[0], p.points[1], 0.0, kInf, lo, hi);
  if (insideRect(p, lo, hi)) return true;
  const bool area = isArea(p);
  for (const Outline& o : outlines(p)) {
    const auto& pts = o.points;
    if (pts.size() == 1 && clipsRect(pts[0], pts[0], 0.0, 1.0, lo, hi)) return true;
    for (size_t i = 0; i + 1 < pts.size(); ++i)
      if (clipsRect(pts[i], pts[i + 1], 0.0, 1.0, lo, hi)) return true;
    // With two points the closing edge runs back over the first one and encloses nothing. Once no
    // edge crosses the window, it is wholly inside or wholly outside the outline, so one corner is
    // enough to tell.
    if (o.closed && pts.size() > 2) {
      if (clipsRect(pts.back(), pts.front(), 0.0, 1.0, lo, hi)) return true;
      // The window wholly inside a filled area or a text touches it.
      if (area && insidePolygon(AcGePoint2d(lo.x, lo.y), pts)) return true;
    }
  }
  return false;
}

}  // namespace kvgi

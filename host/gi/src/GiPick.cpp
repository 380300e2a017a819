// Hit tests on recorded primitives.
#include "gi/GiPick.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "gi/GiGeometry.h"

namespace kvgi {

// Returns a hit for each primitive within the aperture, nearest first, so one owner can appear
// several times. Without a resolver no layer is asked and hidden primitives count too.
std::vector<PickHit> pickAt(const Record& record, const AcGePoint2d& point, double aperture,
                            const Resolver* resolver) {
  std::vector<PickHit> hits;
  // Written as a negation so that NaN is turned away along with negative values.
  if (!(aperture >= 0.0)) return hits;
  for (size_t i = 0; i < record.primitives.size(); ++i) {
    const Primitive& p = record.primitives[i];
    if (resolver && !isShown(p, *resolver)) continue;
    const double d = planDistance(p, point);
    if (d <= aperture) hits.push_back({p.owner, p.marker, i, d});
  }
  // Stable, so hits at the same distance, such as two filled areas both at 0, stay in recorded
  // order.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const PickHit& a, const PickHit& b) { return a.distance < b.distance; });
  return hits;
}

// A window selects an owner only if all its shown primitives lie inside; a crossing needs one that
// touches. Owners come back in the order of their first shown primitive.
std::vector<AcDbObjectId> selectWindow(const Record& record, const AcGePoint2d& c1,
                                       const AcGePoint2d& c2, bool crossing,
                                       const Resolver* resolver) {
  // The corners may be given in any order.
  const AcGePoint2d lo(std::min(c1.x, c2.x), std::min(c1.y, c2.y));
  const AcGePoint2d hi(std::max(c1.x, c2.x), std::max(c1.y, c2.y));
  std::vector<AcDbObjectId> order;
  std::map<AcDbObjectId, bool> selected;  // owner -> still selected
  for (const Primitive& p : record.primitives) {
    if (resolver && !isShown(p, *resolver)) continue;
    // Starts from the value that leaves the test open: true for "all inside", false for "any
    // touches". With one primitive inside and one far outside, the window ends false and the
    // crossing true.
    auto [it, fresh] = selected.try_emplace(p.owner, !crossing);
    if (fresh) order.push_back(p.owner);
    if (crossing)
      it->second = it->second || touchesRect(p, lo, hi);
    else
      it->second = it->second && insideRect(p, lo, hi);
  }
  std::vector<AcDbObjectId> out;
  for (const AcDbObjectId& id : order)
    if (selected[id]) out.push_back(id);
  return out;
}

namespace {

// Where segment a-b meets segment c-d (parameter t along a-b), in plan. Collinear overlaps
// meet at the first common point along a-b.
bool segmentsMeet(const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& c,
                  const AcGePoint2d& d, double lo2, double hi2, double& t) {
  // Solves a + t r = c + u s with cross products; den is 0 when the directions are parallel.
  // lo2..hi2 is the range allowed for u: 0..1 for a segment, wider for a ray or an xline.
  const double rx = b.x - a.x, ry = b.y - a.y, sx = d.x - c.x, sy = d.y - c.y;
  const double den = rx * sy - ry * sx;
  const double qx = c.x - a.x, qy = c.y - a.y;
  constexpr double eps = 1e-12;
  if (std::fabs(den) < eps) {
    if (std::fabs(qx * ry - qy * rx) > eps) return false;  // parallel apart
    const double rr = rx * rx + ry * ry;
    if (rr < eps) return false;
    // Places c and d along a-b: with a-b from 0 to 10, c at 4 and d at 14 give 0.4 and 1.4, and
    // the first common point is t = 0.4.
    double t0 = (qx * rx + qy * ry) / rr, t1 = ((d.x - a.x) * rx + (d.y - a.y) * ry) / rr;
    if (t0 > t1) std::swap(t0, t1);
    if (t1 < 0.0 || t0 > 1.0) return false;
    t = std::max(t0, 0.0);
    return true;
  }
  t = (qx * sy - qy * sx) / den;
  const double u = (qx * ry - qy * rx) / den;
  // The small slack keeps a fence through a shared vertex from slipping between the two segments.
  // t may thus lie just outside 0..1, and the caller clamps it.
  return t >= -1e-9 && t <= 1.0 + 1e-9 && u >= lo2 - 1e-9 && u <= hi2 + 1e-9;
}

AcGePoint2d plan(const AcGePoint3d& p) { return AcGePoint2d(p.x, p.y); }

}  // namespace

// Gives at most one hit per owner, the one met first along the fence, sorted by that distance. A
// fence of fewer than two points gives none.
std::vector<FenceHit> selectFence(const Record& record, const std::vector<AcGePoint2d>& fence,
                                  const Resolver* resolver) {
  std::vector<FenceHit> hits;
  if (fence.size() < 2) return hits;
  std::map<AcDbObjectId, size_t> index;  // owner -> its hit
  for (const Primitive& p : record.primitives) {
    if (resolver && !isShown(p, *resolver)) continue;
    // The primitive's segments: finite outlines, or the infinite line of an xline or a ray.
    std::vector<std::pair<AcGePoint2d, AcGePoint2d>> segments;
    double lo2 = 0.0, hi2 = 1.0;
    if (p.kind == PrimitiveKind::kXline || p.kind == PrimitiveKind::kRay) {
      segments.emplace_back(plan(p.points[0]), plan(p.points[1]));
      lo2 = p.kind == PrimitiveKind::kRay ? 0.0 : -1e300;
      hi2 = 1e300;
    } else {
      for (const Outline& o : outlines(p)) {
        for (size_t i = 0; i + 1 < o.points.size(); ++i)
          segments.emplace_back(plan(o.points[i]), plan(o.points[i + 1]));
        if (o.closed && o.points.size() > 2)
          segments.emplace_back(plan(o.points.back()), plan(o.points.front()));
        if (o.points.size() == 1) segments.emplace_back(plan(o.points[0]), plan(o.points[0]));
      }
    }
    double start = 0.0;  // fence length before segment k
    bool found = false;
    FenceHit best;
    for (size_t k = 0; k + 1 < fence.size() && !found; ++k) {
      const AcGePoint2d& a = fence[k];
      const AcGePoint2d& b = fence[k + 1];
      const double len = std::hypot(b.x - a.x, b.y - a.y);
      // Above any real t, so it marks a fence segment that meets nothing.
      double tMin = 2.0;
      for (const auto& [c, d] : segments) {
        double t;
        if (c.x == d.x && c.y == d.y) {
          // A point: on the fence segment.
          const double rr = len * len;
          // A fence segment without length has no direction to project on.
          if (rr == 0.0) continue;
          t = ((c.x - a.x) * (b.x - a.x) + (c.y - a.y) * (b.y - a.y)) / rr;
          if (t < 0.0 || t > 1.0) continue;
          const double ex = a.x + t * (b.x - a.x) - c.x, ey = a.y + t * (b.y - a.y) - c.y;
          if (std::hypot(ex, ey) > 1e-9) continue;
        } else if (!segmentsMeet(a, b, c, d, lo2, hi2, t)) {
          continue;
        }
        tMin = std::min(tMin, std::clamp(t, 0.0, 1.0));
      }
      // The first fence segment with a crossing ends the search, since later ones lie further
      // along. With segments of 10 and 20 units, a crossing at 0.25 of the second gives along = 10
      // + 5 = 15.
      if (tMin <= 1.0) {
        found = true;
        best.owner = p.owner;
        best.marker = p.marker;
        best.point = AcGePoint2d(a.x + tMin * (b.x - a.x), a.y + tMin * (b.y - a.y));
        best.along = start + tMin * len;
      }
      start += len;
    }
    if (!found) continue;
    auto [it, fresh] = index.try_emplace(p.owner, hits.size());
    if (fresh)
      hits.push_back(best);
    else if (best.along < hits[it->second].along)
      hits[it->second] = best;
  }
  // Sorting has to wait until here: the index map refers to hits by position.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const FenceHit& a, const FenceHit& b) { return a.along < b.along; });
  return hits;
}

}  // namespace kvgi

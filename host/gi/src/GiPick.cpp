// Hit tests on recorded primitives.
#include "gi/GiPick.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "gi/GiGeometry.h"

namespace kvgi {

std::vector<PickHit> pickAt(const Record& record, const AcGePoint2d& point, double aperture,
                            const Resolver* resolver) {
  std::vector<PickHit> hits;
  if (!(aperture >= 0.0)) return hits;
  for (size_t i = 0; i < record.primitives.size(); ++i) {
    const Primitive& p = record.primitives[i];
    if (resolver && !isShown(p, *resolver)) continue;
    const double d = planDistance(p, point);
    if (d <= aperture) hits.push_back({p.owner, p.marker, i, d});
  }
  std::stable_sort(hits.begin(), hits.end(),
                   [](const PickHit& a, const PickHit& b) { return a.distance < b.distance; });
  return hits;
}

std::vector<AcDbObjectId> selectWindow(const Record& record, const AcGePoint2d& c1, const AcGePoint2d& c2,
                                       bool crossing, const Resolver* resolver) {
  const AcGePoint2d lo(std::min(c1.x, c2.x), std::min(c1.y, c2.y));
  const AcGePoint2d hi(std::max(c1.x, c2.x), std::max(c1.y, c2.y));
  std::vector<AcDbObjectId> order;
  std::map<AcDbObjectId, bool> selected;  // owner -> still selected
  for (const Primitive& p : record.primitives) {
    if (resolver && !isShown(p, *resolver)) continue;
    auto [it, fresh] = selected.try_emplace(p.owner, !crossing);
    if (fresh) order.push_back(p.owner);
    if (crossing) it->second = it->second || touchesRect(p, lo, hi);
    else it->second = it->second && insideRect(p, lo, hi);
  }
  std::vector<AcDbObjectId> out;
  for (const AcDbObjectId& id : order)
    if (selected[id]) out.push_back(id);
  return out;
}

}  // namespace kvgi

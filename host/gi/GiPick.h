#pragma once
// Picking on a record: hits at a point within an aperture, and window and crossing tests.
// Everything is measured in plan (the XY plane); primitives on hidden layers never answer.
#include <vector>

#include "gi/GiRecord.h"
#include "gi/GiResolver.h"

namespace kvgi {

struct PickHit {
  AcDbObjectId owner;
  Adesk::LongPtr marker = 0;
  size_t primitive = 0;  // index in the record
  double distance = 0.0;
};

// Every primitive within the aperture of the point, nearest first; equal distances in
// drawing order. A null resolver counts every layer as visible.
KVGI_API std::vector<PickHit> pickAt(const Record& record, const AcGePoint2d& point,
                                     double aperture, const Resolver* resolver = nullptr);

// Owners selected by a window (every visible primitive wholly inside) or a crossing window
// (some visible primitive touches it), in the order they first drew. The corners may be
// given in any order.
KVGI_API std::vector<AcDbObjectId> selectWindow(const Record& record, const AcGePoint2d& corner1,
                                                const AcGePoint2d& corner2, bool crossing,
                                                const Resolver* resolver = nullptr);

// Owners a fence (an open polyline in plan) crosses, in the order the fence reaches them
// from its first point, each with the marker of the primitive it reaches first and where
// (ties in drawing order). Xlines and rays are crossed where they meet the fence.
struct FenceHit {
  AcDbObjectId owner;
  Adesk::LongPtr marker = 0;
  AcGePoint2d point;
  double along = 0.0;  // fence length from its first point
};
KVGI_API std::vector<FenceHit> selectFence(const Record& record,
                                           const std::vector<AcGePoint2d>& fence,
                                           const Resolver* resolver = nullptr);

}  // namespace kvgi

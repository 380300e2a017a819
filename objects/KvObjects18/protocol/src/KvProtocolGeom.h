#pragma once
// Geometry the member's host protocols share.
#include <cmath>
#include <utility>

#include "db/AcDbArc.h"
#include "ge/AcGeCircArc2d.h"

namespace kvprotocol {

// The arc through three points as an AcDbArc in the plane parallel to XY through the start
// point, where the member's outline lies: it runs counter-clockwise from its start angle to its
// end angle over the sweep that holds the middle point. Null when the points make no arc.
inline AcDbArc* arcThrough(const AcGePoint3d& s, const AcGePoint3d& m, const AcGePoint3d& e) {
  const double pi = 3.14159265358979323846;
  const AcGeCircArc2d arc(AcGePoint2d(s.x, s.y), AcGePoint2d(m.x, m.y), AcGePoint2d(e.x, e.y));
  if (arc.radius() <= 0.0) return nullptr;
  const AcGeVector2d ref = arc.refVec();
  double a = std::atan2(ref.y, ref.x);
  if (a < 0.0) a += 2.0 * pi;
  const double sense = arc.isClockWise() ? -1.0 : 1.0;
  double start = a + sense * arc.startAng();
  double end = a + sense * arc.endAng();
  if (arc.isClockWise()) std::swap(start, end);
  const AcGePoint2d c = arc.center();
  return new AcDbArc(AcGePoint3d(c.x, c.y, s.z), arc.radius(), start, end);
}

}  // namespace kvprotocol

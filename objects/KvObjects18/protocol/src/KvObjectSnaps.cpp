// Extents and object snaps of a member, taken from the drawn outline of its current view.
#include <cmath>

#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine3d.h"
#include "object/KvObject.h"

namespace {

// Answers two questions about a member: its flat bounding box, and the snap points of whatever was
// picked. The snap path turns the graphics marker into one vector of the current view's list,
// derives that vector's directions and radius, and appends points to the caller's array according
// to the snap mode. Neither method changes the member, and both require it to be open for read.
const double kPi = 3.14159265358979323846;

// The point of segment s-e closest to the line through p along dir.
AcGePoint3d segmentPointNearRay(const AcGePoint3d& s, const AcGePoint3d& e, const AcGePoint3d& p,
                                const AcGeVector3d& dir) {
  const AcGeVector3d d1 = e - s;
  const AcGeVector3d r = s - p;
  const double a = d1.dotProduct(d1);
  if (a <= 0.0) return s;
  const double b = d1.dotProduct(dir), c = d1.dotProduct(r), ee = dir.dotProduct(dir),
               f = dir.dotProduct(r);
  // Zero when the segment is parallel to dir; the test below scales with a and ee, so segment
  // length does not matter. For s (0,0,0), e (10,0,0), p (4,3,0) and dir Z: a = 100, c = -40,
  // denom = 100, so t = 0.4 and the result is (4,0,0).
  const double denom = a * ee - b * b;
  // Seen end-on or without a view direction, the segment's own closest point.
  double t = denom > 1e-12 * a * (ee > 0.0 ? ee : 1.0) ? (b * f - c * ee) / denom : -c / a;
  t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
  return s + t * d1;
}

}  // namespace

Acad::ErrorStatus KvObject::subGetGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  const AcGePoint3d lo(GetMinX(VistaIndefinida), GetMinY(VistaIndefinida), 0.0);
  const AcGePoint3d hi(GetMaxX(VistaIndefinida), GetMaxY(VistaIndefinida), 0.0);
  extents.set(lo, hi);
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                              const AcGePoint3d& pick, const AcGePoint3d& last,
                                              const AcGeMatrix3d& view, AcGePoint3dArray& points,
                                              AcDbIntArray&) const {
  assertReadEnabled();
  const int l = literalIndex(m_vista);
  // A view without a list counts as zero vectors, so the marker test returns before a negative l
  // can index the array.
  const int n = l < 0 ? 0 : m_vertexLists[l].length();
  if (marker <= 0 || marker > n) return Acad::eOk;
  const KvObjectArray<KvVector>& list = m_vertexLists[l];
  const KvVector& v = list[static_cast<int>(marker - 1)];
  const AcGePoint3d s = v.startPoint(), m = v.midPoint(), e = v.endPoint();
  const double r = v.radius(), a = v.direction();
  const AcGeVector3d u(std::cos(a), std::sin(a), 0.0);
  const AcGeVector3d w(std::cos(a + kPi / 2.0), std::sin(a + kPi / 2.0), 0.0);
  const bool slot = v.type() == kKvHoleFace && v.vectorFlag() == kKvLongHole;
  auto trace = [&] {
    if (v.type() != kKvHoleSide) return;
    AcGePoint3d band[4];
    PontosTrace(v, band);
    for (const AcGePoint3d& p : band) points.append(p);
  };
  switch (mode) {
    case AcDb::kOsModeEnd:
      if (slot) {
        // The two tips, then the points where the straight sides meet the round ends: s (0,0), e
        // (10,0), r 2 and a 0 give (12,0), (-2,0), (0,±2) and (10,±2).
        for (const AcGePoint3d& p :
             {e + r * u, s - r * u, s + r * w, s - r * w, e + r * w, e - r * w})
          points.append(p);
      } else {
        points.append(e);
        points.append(s);
        trace();
      }
      break;
    case AcDb::kOsModeMid:
      if (slot) {
        const AcGePoint3d c = v.centerPoint();
        for (const AcGePoint3d& p : {e + r * u, s - r * u, c + r * w, c - r * w}) points.append(p);
      } else {
        points.append(m);
      }
      break;
    case AcDb::kOsModeCen:
      if (v.type() == kKvArc) points.append(AcGeCircArc3d(s, m, e).center());
      // Hole centres come from the whole view, not just the picked vector.
      for (int i = 0; i < n; ++i) {
        if (list[i].type() == kKvHoleFace) points.append(list[i].centerPoint());
      }
      break;
    case AcDb::kOsModePerp:
      // The foot on a straight vector may lie beyond its ends, as the line is unbounded.
      // Coincident ends define no line and give no point.
      if (v.type() == kKvArc)
        points.append(AcGeCircArc3d(s, m, e).closestPointTo(last));
      else if (!s.isEqualTo(e))
        points.append(AcGeLine3d(s, e).closestPointTo(last));
      break;
    case AcDb::kOsModeNear: {
      const AcGeVector3d dir(view(2, 0), view(2, 1), view(2, 2));
      if (v.type() == kKvArc) {
        points.append(AcGeCircArc3d(s, m, e).projClosestPointTo(
            pick, dir.isZeroLength() ? AcGeVector3d::kZAxis : dir));
      } else {
        points.append(segmentPointNearRay(s, e, pick, dir));
        trace();
      }
      break;
    }
    default:
      break;
  }
  return Acad::eOk;
}

// The box of a member's outline in its own frame, and its size.
#include <cmath>

#include "drawing/KvGeomUtils.h"
#include "ge/AcGeCircArc3d.h"
#include "object/KvObject.h"

namespace {

// A turn about an axis through the origin, its sine and cosine worked out once for all the
// points it turns: the same figures, step by step, as turning each one on its own.
struct Turn {
  Turn(double angle, const AcGeVector3d& axis) : len(axis.length()) {
    // An axis of zero length gives no direction to turn about, so apply then leaves its input as
    // it is.
    if (len == 0.0) return;
    k = axis / len;
    c = std::cos(angle);
    s = std::sin(angle);
  }
  void apply(AcGeVector3d& v) const {
    if (len == 0.0) return;
    // Rodrigues' formula for a unit axis k. Turning X by pi/2 about Z leaves only the cross
    // product, Z x X, which is Y.
    v = v * c + k.crossProduct(v) * s + k * (k.dotProduct(v) * (1.0 - c));
  }
  void apply(AcGePoint3d& p, const AcGePoint3d& about) const {
    AcGeVector3d v = p - about;
    apply(v);
    p = about + v;
  }
  double len;
  AcGeVector3d k;
  double c = 1.0, s = 0.0;
};

}  // namespace

// Collects the outline points of the current view, turns them back into the member's own frame and
// takes the box there. The four corners are therefore not drawing coordinates unless that frame
// has angle 0.
void KvObject::GetExtremePoints(AcGePoint3d& p0, AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& p3,
                                int withAxis, int skipHidden) const {
  assertReadEnabled();
  // No section and no side view means no vertex list to index. The outputs stay untouched, as they
  // do below when no point is found, so callers must give them starting values.
  if (isSecao(m_vista) == 1) return;
  const KvObjectArray<KvVector>& list = m_vertexLists[literalIndex(m_vista)];
  // The direction of the member's frame in the drawing. It is needed before the points are turned,
  // because the quadrant points of arcs have to be taken along the frame's axes.
  double e = m_angleVista;
  if (m_vista == Secao)
    e += m_angleSecao;
  else if (m_vista == SecaoVerso)
    e -= m_angleSecao;
  AcGeVector3d xAxis = AcGeVector3d::kXAxis;
  AcGeVector3d yAxis = AcGeVector3d::kYAxis;
  const Turn view(e, AcGeVector3d::kZAxis);
  view.apply(xAxis);
  view.apply(yAxis);

  AcGePoint3dArray pts;
  const int n = list.length();
  for (int i = 0; i < n; ++i) {
    const KvVector& v = list[i];
    const int kind = v.type();
    // Only outline edges and axis lines can shape the box; inner lines and holes are passed over.
    // Axis lines count further down only when withAxis is set.
    if (v.vectorFlag() != kKvOutlineEdge && kind != kKvAxisLine) continue;
    if (skipHidden != 0 && v.hidden()) continue;
    if (kind == kKvHiddenEdge || kind == kKvVisibleEdge || (kind == kKvAxisLine && withAxis != 0)) {
      pts.append(v.startPoint());
      pts.append(v.endPoint());
    } else if (kind == kKvArc) {
      pts.append(v.startPoint());
      pts.append(v.endPoint());
      if (v.startPoint().isEqualTo(v.endPoint())) continue;
      const AcGeCircArc3d arc(v.startPoint(), v.midPoint(), v.endPoint());
      const AcGePoint3d c = arc.center();
      const double r = arc.radius();
      // An arc can bulge past its ends, and its extremes along the frame's axes lie at the
      // quadrants. For the half circle from (-5, 0) through (0, 5) to (5, 0), the point (0, 5) is
      // added, while (0, -5) is not on the arc and is dropped.
      const AcGePoint3d quadrants[4] = {c + r * xAxis, c - r * xAxis, c + r * yAxis, c - r * yAxis};
      for (const AcGePoint3d& q : quadrants) {
        if (arc.isOn(q)) pts.append(q);
      }
    }
  }
  if (pts.length() == 0) return;

  AcGePoint3d a, b;
  GetPointsOfEixo(a, b, 0);
  const AcGeVector3d axis = b - a;
  // If the axis is missing or has no length there is no angle to measure, and 0 is used.
  const double d = axis.isZeroLength() ? 0.0 : AcGeVector3d::kXAxis.angleTo(axis, m_normal);
  double frame = d;
  if (m_vista == Secao)
    frame = m_angleVista + m_angleSecao;
  else if (m_vista == SecaoVerso)
    frame = m_angleVista - m_angleSecao;
  // Turns about m_startPoint and not the origin, so the box keeps its place relative to the start
  // of the member.
  const Turn back(-frame, m_normal);
  for (int i = 0; i < pts.length(); ++i) back.apply(pts[i], m_startPoint);

  AcGePoint3d max = pts[0], min = pts[0];
  GetMinMaxPoints(max, min, pts);
  // Corner order that height and width depend on: p0 is top left, p1 bottom left, p2 top right and
  // p3 bottom right, with z set to 0.
  p0.set(min.x, max.y, 0.0);
  p1.set(min.x, min.y, 0.0);
  p2.set(max.x, max.y, 0.0);
  p3.set(max.x, min.y, 0.0);
}

void KvObject::GetExtremePoints(AcGePoint3d* pts, int withAxis, int skipHidden) const {
  if (pts == nullptr) return;
  // pts must have room for four points.
  GetExtremePoints(pts[0], pts[1], pts[2], pts[3], withAxis, skipHidden);
}

void KvObject::GetExtremePoints(AcGePoint3d& p1, AcGePoint3d& p2, int withAxis,
                                int skipHidden) const {
  AcGePoint3d p0, p3;
  // Passes on the two opposite corners: p1 is the minimum and p2 the maximum.
  GetExtremePoints(p0, p1, p2, p3, withAxis, skipHidden);
}

Acad::ErrorStatus KvObject::GetExtremePointsSecao(AcGePoint3d& p0, AcGePoint3d& p1, AcGePoint3d& p2,
                                                  AcGePoint3d& p3) const {
  assertReadEnabled();
  if (m_geratriz->isEmpty()) return Acad::eNotApplicable;
  AcGePoint3d min, max;
  // Measures the section itself and not the current view, so neither the view angle nor the
  // section angle enters. The corners come in the same order as in GetExtremePoints.
  m_geratriz->GetExtremePoints(min, max);
  const AcGeVector3d ref = m_geratriz->GetRefOrigin();
  // Counts from the reference origin: a section from x = 0 to 100 with its reference at 50 gives
  // -50 to 50.
  min -= ref;
  max -= ref;
  p1 = min;
  p2 = max;
  p0.set(min.x, max.y, min.z);
  p3.set(max.x, min.y, max.z);
  return Acad::eOk;
}

Acad::ErrorStatus KvObject::GetExtremePointsSecao(AcGePoint3d* pts) const {
  if (pts == nullptr) return Acad::eInvalidInput;
  return GetExtremePointsSecao(pts[0], pts[1], pts[2], pts[3]);
}

double KvObject::height() const {
  AcGePoint3d p[4];
  // Axis lines are left out and hidden edges are counted. The points start at the origin, so a
  // member without an outline has height 0; width works the same way.
  GetExtremePoints(p[0], p[1], p[2], p[3], 0, 0);
  return p[1].distanceTo(p[0]);
}

double KvObject::width() const {
  AcGePoint3d p[4];
  GetExtremePoints(p[0], p[1], p[2], p[3], 0, 0);
  return p[2].distanceTo(p[0]);
}

void KvObject::size(double& w, double& h) const {
  w = width();
  h = height();
}

void KvObject::size(AcGeVector2d& v) const { v.set(width(), height()); }

AcGeVector2d KvObject::size() const { return AcGeVector2d(width(), height()); }

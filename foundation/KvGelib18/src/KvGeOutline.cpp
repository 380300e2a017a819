#include "KvGelib18/KvGeOutline.h"

#include <cmath>
#include <vector>

namespace {

// A fence only counts as closed when its ends meet this closely.
const double kFenceClosedDistance = 1e-6;

enum class Kind {
  Bounded,       // straight segment a -> b
  RayFromEnd,    // open start: a ray from b running through a and beyond
  RayFromStart,  // open end: a ray from a running through b and beyond
  Arc
};

struct Segment {
  AcGePoint2d a;
  AcGePoint2d b;
  double bulge;
  Kind kind;
  bool straight() const { return kind != Kind::Arc; }
};

struct WorkingCopy {
  std::vector<Segment> segments;
  bool closed = false;
};

bool isZeroBulge(double bulge) { return std::fabs(bulge) < AcGeContext::gTol.equalPoint(); }

double bulgeAt(const AcArray<double>& bulges, int i) {
  return i >= 0 && i < bulges.length() ? bulges[i] : 0.0;
}

AcGeVector2d rotated(AcGeVector2d v, double angle) {
  v.rotateBy(angle);
  return v;
}

bool endsMeet(const AcArray<AcGePoint2d>& points) {
  return points.first().isEqualTo(points.last());
}

bool fenceEndsMeet(const AcArray<AcGePoint2d>& points) {
  return points.first().distanceTo(points.last()) < kFenceClosedDistance;
}

// The outline as segments: an open one gets a straight lead-in and lead-out along the tangents
// of end arcs, and its straight end segments become rays running off to infinity.
WorkingCopy prepare(const AcArray<AcGePoint2d>& points, const AcArray<double>& bulges,
                    bool closed) {
  const int n = points.length();
  AcArray<AcGePoint2d> q;
  AcArray<double> c;
  for (int i = 0; i < n; ++i) {
    q.append(points[i]);
    c.append(bulgeAt(bulges, i));
  }
  if (!closed) {
    const double first = c[0];
    if (!isZeroBulge(first)) {
      q.insertAt(0, points[0] - rotated(points[1] - points[0], -2.0 * std::atan(first)));
      c.insertAt(0, 0.0);
    }
    const double last = bulgeAt(bulges, n - 2);
    if (!isZeroBulge(last)) {
      // The old closing bulge stays with the last point, now ahead of the lead-out.
      q.append(points[n - 1] - rotated(points[n - 2] - points[n - 1], 2.0 * std::atan(last)));
      c.append(0.0);
    }
  }

  WorkingCopy w;
  w.closed = closed;
  for (int i = 1; i < q.length(); ++i) {
    if (q[i - 1].isEqualTo(q[i])) continue;
    const double bulge = c[i - 1];
    w.segments.push_back({q[i - 1], q[i], bulge, isZeroBulge(bulge) ? Kind::Bounded : Kind::Arc});
  }
  if (!closed && !w.segments.empty()) {
    // A single straight segment is a ray from its end back through its start.
    if (w.segments.back().straight()) w.segments.back().kind = Kind::RayFromStart;
    if (w.segments.front().straight()) w.segments.front().kind = Kind::RayFromEnd;
  }
  return w;
}

template <class F>
auto withStraight(const Segment& s, F&& f) {
  switch (s.kind) {
    case Kind::RayFromEnd: {
      const AcGeRay2d ray(s.b, s.a);
      return f(static_cast<const AcGeLinearEnt2d&>(ray));
    }
    case Kind::RayFromStart: {
      const AcGeRay2d ray(s.a, s.b);
      return f(static_cast<const AcGeLinearEnt2d&>(ray));
    }
    default: {
      const AcGeLineSeg2d seg(s.a, s.b);
      return f(static_cast<const AcGeLinearEnt2d&>(seg));
    }
  }
}

AcGeCircArc2d arcOf(const Segment& s) { return AcGeCircArc2d(s.a, s.b, s.bulge, Adesk::kTrue); }

void appendLinear(const AcGeLinearEnt2d& straight, const AcGeLinearEnt2d& line,
                  AcArray<AcGePoint2d>& result) {
  AcGePoint2d p;
  if (straight.intersectWith(line, p)) result.append(p);
}

template <class Other>
void appendArc(const AcGeCircArc2d& arc, const Other& other, AcArray<AcGePoint2d>& result) {
  int n = 0;
  AcGePoint2d p1;
  AcGePoint2d p2;
  if (!arc.intersectWith(other, n, p1, p2)) return;
  if (n > 0) result.append(p1);
  if (n > 1) result.append(p2);
}

// Where a segment arrives at b: its start for a straight one, else a point on the arc's side.
AcGePoint2d startSide(const Segment& s) {
  if (s.straight()) return s.a;
  return s.a + rotated(s.b - s.a, -2.0 * std::atan(s.bulge));
}

// Where a segment leaves a: its end for a straight one, else a point on the arc's side.
AcGePoint2d endSide(const Segment& s) {
  if (s.straight()) return s.b;
  return s.b + rotated(s.a - s.b, 2.0 * std::atan(s.bulge));
}

bool twoPointLine(const AcArray<AcGePoint2d>& points, const AcArray<double>& bulges) {
  return points.length() == 2 && isZeroBulge(bulgeAt(bulges, 0));
}

}  // namespace

int intersectWith(const AcGeLinearEnt2d& line, const AcArray<AcGePoint2d>& points,
                  const AcArray<double>& bulges, AcArray<AcGePoint2d>& result) {
  if (points.length() < 2) return 0;
  const int before = result.length();
  if (twoPointLine(points, bulges)) {
    if (points[0].isEqualTo(points[1])) return 0;
    appendLinear(AcGeLine2d(points[0], points[1]), line, result);
    return result.length() > before ? 1 : 0;
  }
  const WorkingCopy w = prepare(points, bulges, endsMeet(points));
  for (const Segment& s : w.segments) {
    if (s.straight())
      withStraight(s, [&](const AcGeLinearEnt2d& e) { appendLinear(e, line, result); });
    else
      appendArc(arcOf(s), line, result);
  }
  return result.length() > before ? 1 : 0;
}

int intersectWith(const AcGeCircArc2d& arc, const AcArray<AcGePoint2d>& points,
                  const AcArray<double>& bulges, AcArray<AcGePoint2d>& result) {
  if (points.length() < 2) return 0;
  const int before = result.length();
  if (twoPointLine(points, bulges)) {
    if (points[0].isEqualTo(points[1])) return 0;
    appendArc(arc, AcGeLine2d(points[0], points[1]), result);
    return result.length() > before ? 1 : 0;
  }
  const WorkingCopy w = prepare(points, bulges, endsMeet(points));
  for (const Segment& s : w.segments) {
    if (s.straight())
      withStraight(s, [&](const AcGeLinearEnt2d& e) { appendArc(arc, e, result); });
    else
      appendArc(arc, arcOf(s), result);
  }
  return result.length() > before ? 1 : 0;
}

// Vertices on the line are judged by the sides the outline comes from and goes to: a "run"
// is a stretch of vertices on the line, entered from one point and left towards another; the
// last vertex of the run counts as a crossing when those two points lie on opposite sides.
int intersectWith2dFence(const AcGeLinearEnt2d& line, const AcArray<AcGePoint2d>& points,
                         const AcArray<double>& bulges, AcArray<AcGePoint2d>& result) {
  if (points.length() < 2) return 0;
  const int before = result.length();
  if (twoPointLine(points, bulges)) {
    if (points[0].isEqualTo(points[1])) return 0;
    appendLinear(AcGeLine2d(points[0], points[1]), line, result);
    return result.length() > before ? 1 : 0;
  }
  const WorkingCopy w = prepare(points, bulges, fenceEndsMeet(points));
  if (w.segments.empty()) return 0;
  const AcGeLine2d carrier(line.pointOnLine(), line.direction());

  bool runOpen = false;
  AcGePoint2d entry;
  if (w.closed && line.isOn(w.segments.front().a)) {
    // The outline starts inside a run: find where the closing segments come from.
    for (auto it = w.segments.rbegin(); it != w.segments.rend() && !runOpen; ++it) {
      const AcGePoint2d from = startSide(*it);
      if (!line.isOn(from)) {
        entry = from;
        runOpen = true;
      }
    }
    if (!runOpen) return 0;  // the whole outline lies on the line
  }

  for (size_t k = 0; k < w.segments.size(); ++k) {
    const Segment& s = w.segments[k];
    const bool on = line.isOn(s.b);
    if (runOpen) {
      // An arc between two vertices on the line leaves the line and comes back to it.
      if (on && s.straight()) continue;
      AcGePoint2d crossing;
      if (AcGeLineSeg2d(endSide(s), entry).intersectWith(carrier, crossing)) result.append(s.a);
      runOpen = false;
      if (s.straight()) continue;
    }
    if (s.straight()) {
      const bool lastOfOpen = !w.closed && k + 1 == w.segments.size();
      if (!on || lastOfOpen) {
        withStraight(s, [&](const AcGeLinearEnt2d& e) { appendLinear(e, line, result); });
      } else {
        runOpen = true;
        entry = s.a;
      }
      continue;
    }
    if (on) {
      runOpen = true;
      entry = startSide(s);
    }
    const AcGeCircArc2d arc = arcOf(s);
    int n = 0;
    AcGePoint2d p[2];
    if (!arc.intersectWith(line, n, p[0], p[1])) n = 0;
    if (n == 1) {
      AcGeLine2d tangent;
      if (arc.tangent(p[0], tangent) && tangent.isParallelTo(line))
        n = 0;  // the arc only touches the line
    }
    for (int i = 0; i < n && i < 2; ++i) {
      if (!p[i].isEqualTo(s.a) && !p[i].isEqualTo(s.b)) result.append(p[i]);
    }
  }
  return result.length() > before ? 1 : 0;
}

int createCurves(const AcArray<AcGePoint2d>& points, const AcArray<double>& bulges,
                 AcArray<void*>& curves) {
  if (points.length() < 2) return 0;
  const WorkingCopy w = prepare(points, bulges, endsMeet(points));
  for (const Segment& s : w.segments) {
    AcGeEntity2d* curve = nullptr;
    switch (s.kind) {
      case Kind::Bounded:
        curve = new AcGeLineSeg2d(s.a, s.b);
        break;
      case Kind::RayFromEnd:
        curve = new AcGeRay2d(s.b, s.a);
        break;
      case Kind::RayFromStart:
        curve = new AcGeRay2d(s.a, s.b);
        break;
      case Kind::Arc:
        curve = new AcGeCircArc2d(arcOf(s));
        break;
    }
    curves.append(curve);
  }
  return 1;
}

int contains(const AcGePoint2d& point, const AcArray<void*>& curves) {
  for (int i = 0; i < curves.length(); ++i) {
    const auto* curve = static_cast<const AcGeEntity2d*>(curves[i]);
    if (curve != nullptr && curve->isOn(point)) return 1;
  }
  return 0;
}

void deleteCurves(const AcArray<void*>& curves) {
  for (int i = 0; i < curves.length(); ++i) delete static_cast<AcGeEntity2d*>(curves[i]);
}

void deleteArrayItems(const AcArray<void*>& curves) {
  for (int i = 0; i < curves.length(); ++i) delete static_cast<AcGeEntity2d*>(curves[i]);
}

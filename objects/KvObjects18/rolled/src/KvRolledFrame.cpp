// The pieces of the rolled frame that are not templates: outline entries and side-view lines.
#include "rolled/KvRolledFrame.h"

#include <cmath>

#include "ge/AcGeLine3d.h"
#include "ge/AcGeMatrix3d.h"

// Supplies the basic strokes from which the rolled sections build their outlines and side views:
// edges and arcs go into the section list, lines and end caps into a given view. Each helper
// appends one entry, so callers can rely on entry positions. The angle helpers bring directions
// into range and pick out the right-angled section positions.
double kvRolledDir(double angle) {
  // Only one turn is corrected, and exactly two pi stays as it is.
  if (angle > 2.0 * kvRolledPi) angle -= 2.0 * kvRolledPi;
  if (angle < 0.0) angle += 2.0 * kvRolledPi;
  return angle;
}

AcGePoint3d kvRolledEdge(KvObject& m, const AcGePoint3d& p, double angle, double length) {
  KvVector v;
  v.set(p, kvRolledDir(angle), length, kKvVisibleEdge);
  m.AddVertex(v, KvObject::Secao);
  return v.endPoint();
}

AcGePoint3d kvRolledArc(KvObject& m, const AcGePoint3d& start, const AcGePoint3d& end,
                        const AcGePoint3d& corner, double r) {
  KvVector v;
  v.set(start, end, corner, r);
  m.AddVertex(v, KvObject::Secao);
  return end;
}

KvVector kvRolledLine(KvObject& m, KvObject::KvVistas view, const AcGePoint3d& p, double angle,
                      double length, double offset, KvVectorType type) {
  // A positive offset lies to the left of the direction: at angle 0, an offset of 10 moves the
  // line up by 10.
  const double n = kvRolledDir(angle + kvRolledPi / 2.0);
  const AcGePoint3d from = p + offset * AcGeVector3d(std::cos(n), std::sin(n), 0.0);
  KvVector v;
  v.set(from, angle, length, type);
  m.AddVertex(v, view);
  return v;
}

void kvRolledEnd(KvObject& m, KvObject::KvVistas view, const AcGePoint3d& a, const AcGePoint3d& b) {
  KvVector v;
  v.set(a, b, kKvVisibleEdge);
  m.AddVertex(v, view);
}

int kvRolledQuadrant(double angle) {
  // The comparison is exact, so a nearly right angle, or a full turn, gives -1.
  if (angle == 0.0) return 0;
  if (angle == kvRolledPi / 2.0) return 1;
  if (angle == kvRolledPi) return 2;
  if (angle == 3.0 * kvRolledPi / 2.0) return 3;
  return -1;
}

double kvRolledAngleOf(const AcGePoint3d& a, const AcGePoint3d& b) {
  ads_point p = {a.x, a.y, a.z}, q = {b.x, b.y, b.z};
  return acutAngle(p, q);
}

void kvRolledMirrorEntries(KvObject& m, int from, const AcGeLine3d& line) {
  const AcGeMatrix3d mirror = AcGeMatrix3d::mirroring(line);
  // The count is fixed before the loop; otherwise the loop would go on to mirror its own
  // additions.
  const int n = m.GetNumVertex(KvObject::Secao);
  for (int i = from; i < n; ++i) {
    KvVector v;
    if (!m.GetVector(KvObject::Secao, i, v)) continue;
    v.transformBy(mirror);
    m.AddVertex(v, KvObject::Secao);
  }
}

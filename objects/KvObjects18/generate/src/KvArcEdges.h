// What the outline readers work out of one arc edge, shared so that a view can work it out once
// and every reader of that edge take the same figures.
#pragma once

#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "types/KvGeratriz.h"

namespace kvarcs {

// The circle through start, mid and end; false when the three lie on one line.
inline bool arcThrough(const AcGePoint3d& p1, const AcGePoint3d& m, const AcGePoint3d& p2,
                       AcGeCircArc3d& arc) {
  if ((m - p1).isParallelTo(p2 - m) || p1.isEqualTo(p2) || p1.isEqualTo(m) || m.isEqualTo(p2))
    return false;
  arc.set(p1, m, p2);
  return arc.radius() > 0.0;
}

// Whether the arc passes through the points of its circle farthest right and left in X.
struct ArcSides {
  bool right = false;
  bool left = false;
};

inline ArcSides sidesOf(const AcGeCircArc3d& arc) {
  const AcGePoint3d c = arc.center();
  const AcGeVector3d r(arc.radius(), 0, 0);
  return {arc.isOn(c + r) != 0, arc.isOn(c - r) != 0};
}

// As turnOf below, from the arc's sides as sidesOf finds them.
inline bool turnOf(const AcGeCircArc3d& arc, const ArcSides& sides, const AcGePoint3d& p1,
                   const AcGePoint3d& p2, AcGeVector3d& out) {
  const AcGePoint3d c = arc.center();
  const AcGeVector3d r(arc.radius(), 0, 0);
  if (sides.right || sides.left) {
    out = (sides.right ? c + r : c - r).asVector();
    return true;
  }
  const AcGeLine3d t1(p1, (p1 - c).crossProduct(AcGeVector3d::kZAxis));
  const AcGeLine3d t2(p2, (p2 - c).crossProduct(AcGeVector3d::kZAxis));
  AcGePoint3d hit;
  if (t1.intersectWith(t2, hit)) {
    out = hit.asVector();
    return true;
  }
  return false;
}

// Where the arc from p1 to p2 turns in X, else where its end tangents meet; false for neither.
inline bool turnOf(const AcGeCircArc3d& arc, const AcGePoint3d& p1, const AcGePoint3d& p2,
                   AcGeVector3d& out) {
  const AcGePoint3d c = arc.center();
  const AcGeVector3d r(arc.radius(), 0, 0);
  if (arc.isOn(c + r)) {
    out = (c + r).asVector();
    return true;
  }
  if (arc.isOn(c - r)) {
    out = (c - r).asVector();
    return true;
  }
  const AcGeLine3d t1(p1, (p1 - c).crossProduct(AcGeVector3d::kZAxis));
  const AcGeLine3d t2(p2, (p2 - c).crossProduct(AcGeVector3d::kZAxis));
  AcGePoint3d hit;
  if (t1.intersectWith(t2, hit)) {
    out = hit.asVector();
    return true;
  }
  return false;
}

// How far the arc edge from node i (through m, on arc) reaches in X past its neighbours: x
// and flag 1 where it does, both untouched where it does not. The arc's sides, when the caller
// has them, spare working them out again.
double xtremeOf(const KvGeratriz& g, int i, const AcGePoint3d& p1, const AcGePoint3d& m,
                const AcGePoint3d& p2, const AcGeCircArc3d& arc, const ArcSides* sides, int& flag,
                double& x);

}  // namespace kvarcs

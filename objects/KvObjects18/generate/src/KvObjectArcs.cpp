// Reading the arcs of a section outline: which nodes touch an arc, how far an arc reaches in X
// and where a vertical view line touches it.
#include <algorithm>
#include <cmath>

#include "ge/AcGeCircArc3d.h"
#include "generate/src/KvArcEdges.h"
#include "object/KvObject.h"

namespace {

// Answers questions about the arc edges of an outline, where the bulge at node i describes the
// edge from i to i + 1 and sizes of 5000 and above do not count as arcs. The readers get a middle
// point from MidArco, build the circle with arcThrough and take their figures from it.
const double kTol = 0.01;

bool isArcBulge(double b) { return std::fabs(b) > 0.0 && std::fabs(b) < 5000.0; }

Adesk::UInt16 at(int i) { return static_cast<Adesk::UInt16>(i); }

AcGePoint3d pointOf(const KvGeratriz& g, int i) {
  return AcGePoint3d::kOrigin + g.GetVertex(at(i));
}

}  // namespace

// Looks at the edge leaving the node, then at the one arriving. Mode 0 wraps round a loop: with
// limits 0 to 4, node 0 looks back at edge 3. Mode 1 does not wrap, so node 0 has no arriving
// edge.
int KvObject::VertexBulge(KvGeratriz& g, int i, int mode) const {
  if (mode != 0 && mode != 1) return 0;
  if (isArcBulge(g.GetBulge(at(i)))) return 1;
  int prev = i - 1;
  if (mode == 0) {
    int first = 0, last = 0;
    m_geratriz->PosLimits(i, first, last);
    if (i == first) prev = last - 1;
  }
  return prev >= 0 && isArcBulge(g.GetBulge(at(prev))) ? 1 : 0;
}

double KvObject::Arco_Xtreme(KvGeratriz& g, int i, int& flag, double& x) const {
  assertReadEnabled();
  const AcGePoint3d p1 = pointOf(g, i), p2 = pointOf(g, i + 1);
  AcGePoint3d m;
  MidArco(p1, p2, g.GetBulge(at(i)), m);
  AcGeCircArc3d arc;
  if (!kvarcs::arcThrough(p1, m, p2, arc)) {
    flag = 0;
    return x;
  }
  return kvarcs::xtremeOf(g, i, p1, m, p2, arc, nullptr, flag, x);
}

double kvarcs::xtremeOf(const KvGeratriz& g, int i, const AcGePoint3d& p1, const AcGePoint3d& m,
                        const AcGePoint3d& p2, const AcGeCircArc3d& arc, const ArcSides* sides,
                        int& flag, double& x) {
  const AcGePoint3d c = arc.center();
  const double r = arc.radius();
  double xmin = std::min(p1.x, p2.x), xmax = std::max(p1.x, p2.x);
  const bool above = p1.y > c.y + kTol && p2.y > c.y + kTol && m.y > c.y + kTol;
  const bool below = p1.y < c.y - kTol && p2.y < c.y - kTol && m.y < c.y - kTol;
  // The extreme points of a circle lie at the height of its centre, so an arc wholly above or
  // below that height cannot reach them.
  if (!above && !below) {
    const ArcSides s = sides != nullptr ? *sides : sidesOf(arc);
    if (s.left) xmin = c.x - r;
    if (s.right) xmax = c.x + r;
  }
  const int n = g.Qtd();
  if (i + 2 < n) {
    // The last node repeats the first, so the neighbour before node 0 is n - 2: node 3 of 5.
    const int k = i == 0 ? n - 2 : i - 1;
    const double xs[4] = {g.GetVertex(at(k)).x, p1.x, p2.x, g.GetVertex(at(i + 2)).x};
    // The edge's own ends are among the four values, so an arc whose extreme is an end node does
    // not count. The left is tried first and wins if both sides reach out.
    if (std::all_of(xs, xs + 4, [&](double v) { return v > xmin + kTol; })) {
      flag = 1;
      x = xmin;
      return x;
    }
    if (std::all_of(xs, xs + 4, [&](double v) { return xmax > v + kTol; })) {
      flag = 1;
      x = xmax;
    }
  }
  return x;
}

void KvObject::Aresta_Arco(KvGeratriz& g, int i, AcGeVector3d& out, int mode) {
  int first = 0, last = 0;
  g.PosLimits(i, first, last);
  const AcGePoint3d p1 = pointOf(g, i);
  const AcGePoint3d p2 = pointOf(g, i == last ? first : i + 1);
  const double b = g.GetBulge(at(i));
  const double tol = AcGeContext::gTol.equalPoint();
  if (std::fabs(b) >= tol && std::fabs(b) < 5000.0 && !p1.isEqualTo(p2)) {
    AcGePoint3d m;
    MidArco(p1, p2, b, m);
    AcGeCircArc3d arc;
    if (kvarcs::arcThrough(p1, m, p2, arc) && kvarcs::turnOf(arc, p1, p2, out)) return;
  }
  // Reached for straight or degenerate edges and for arcs without a turn: mode 1 gives the node
  // itself, other modes the Z axis.
  out = mode == 1 ? g.GetVertex(at(i)) : AcGeVector3d::kZAxis;
}

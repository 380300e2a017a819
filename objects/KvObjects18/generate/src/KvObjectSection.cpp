// The closed section outline of a folded or welded member from its centre line: every part of
// the centre line is offset by half its thickness to either side and the two sides joined.
#include <cmath>
#include <vector>

#include "object/KvObject.h"

namespace {

const double kPi = 3.14159265358979323846;

struct CentreNode {
  AcGeVector3d v;
  double b;
};

bool isArc(double b) { return std::fabs(b) > 0.0 && std::fabs(b) < 1000.0; }

AcGeVector3d leftNormal(double a) {
  return AcGeVector3d(std::cos(a + kPi / 2.0), std::sin(a + kPi / 2.0), 0.0);
}

// Start tangent of an arc over a chord of direction a: half the included angle before it.
double arcStartTangent(double a, double b) { return a - 2.0 * std::atan(b / 127.0); }

// One side of a part: segments from q[from] towards q[to] with the bulges of the way they run.
// a carries the running direction in and out; B is left at the far end on the other side.
void offsetSide(const std::vector<CentreNode>& q, bool forward, double h, double& a, AcGePoint3d& A,
                KvGeratriz& out, bool closed) {
  const int n = static_cast<int>(q.size());
  const double tol = AcGeContext::gTol.equalPoint();
  AcGePoint3d B;
  for (int s = 0; s < n - 1; ++s) {
    const int i = forward ? s : n - 2 - s;
    const AcGeVector3d from = forward ? q[i].v : q[i + 1].v;
    const AcGeVector3d to = forward ? q[i + 1].v : q[i].v;
    const double b = forward ? q[i].b : -q[i].b;
    const bool arc = isArc(q[i].b);
    AcGeVector3d chord = to - from;
    double prev = a;
    a = KvObject::orientacao(chord);
    if (arc) {
      // A centre line that starts with an arc has no previous leg to be tangent to.
      if (forward && s == 0) prev = arcStartTangent(a, b);
      a = 2.0 * a - prev;
    }
    const AcGeVector3d nrm = leftNormal(a);
    if (forward && s == 0) A = AcGePoint3d::kOrigin + from + h * (arc ? leftNormal(prev) : nrm);
    B = AcGePoint3d::kOrigin + to + h * nrm;
    out.Add(A.asVector(), b);
    if (s == n - 2) {
      double e = forward ? q[n - 1].b : q[0].b;
      // An end cap runs straight across the plate.
      if (KvObject::Bulge_6000(e) == 1 || isArc(e)) e = 0.0;
      if (forward && closed && std::fabs(e) < tol)
        out.Add(B.asVector(), 6000.0);
      else
        out.Add(B.asVector(), e);
      B = B - 2.0 * h * nrm;
    }
    A = B;
  }
}

}  // namespace

Acad::ErrorStatus KvObject::gera_Secao(KvGeratriz& centreLine, KvGeratriz& out, double thickness) {
  assertWriteEnabled();
  const int n = centreLine.Qtd();
  if (n == 0) return Acad::eNotApplicable;
  double t = thickness;
  int cursor = 0;
  while (cursor < n) {
    std::vector<CentreNode> q;
    bool endsWithMarker = false;
    while (cursor < n) {
      const Adesk::UInt16 pos = static_cast<Adesk::UInt16>(cursor++);
      q.push_back({centreLine.GetVertex(pos), centreLine.GetBulge(pos)});
      if (Bulge_6000(q.back().b) == 1) {
        endsWithMarker = true;
        break;
      }
    }
    KvGeratriz part;
    if (q.size() >= 2) {
      const double h = t / 2.0;
      const bool closed = q.front().v.isEqualTo(q.back().v);
      double a = 0.0;
      AcGePoint3d A;
      offsetSide(q, true, h, a, A, part, closed);
      // The way back starts in the reverse of the last direction.
      a += kPi;
      offsetSide(q, false, h, a, A, part, closed);
      if (!closed) {
        double e = q.front().b;
        if (Bulge_6000(e) == 1 || isArc(e)) e = 0.0;
        part.Add(A.asVector(), e);
      }
    }
    for (const NoGeratriz* node = part.head(); node != nullptr; node = node->next) {
      double b = node->bulge;
      if (node->next == nullptr && endsWithMarker) b = q.back().b;
      out.Add(node->vertex, b);
    }
    if (endsWithMarker) t = q.back().b - 6000.0;
  }
  // A centre line without its reference origin gives an outline without one.
  const double rb = centreLine.GetBulge(static_cast<Adesk::UInt16>(n));
  if (std::fabs(std::fabs(rb) - 5000.0) < 1e-9) out.Add(centreLine.GetRefOrigin(), rb);
  *m_geratriz = out;
  return Acad::eOk;
}

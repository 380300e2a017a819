// The pieces the pairs of rolled angles share.
#include "rolled/KvRolledPairs.h"

#include <cmath>

#include "drawing/KvGeomUtils.h"
#include "ge/AcGeMatrix3d.h"
#include "rolled/KvCantLaminada.h"

// Draws one rolled angle and derives from it the second angle of a pair, both as section entries
// and as generatrix nodes, and lays out the side views of such pairs. The entry and node versions
// of the angle use the same corner points and must be changed together. Mirroring works on what is
// already in a list, so the first angle has to be complete before its image is made.
void kvAngleEntries(KvObject& m, const AcGePoint3d& p, double H, double L, double t, double r) {
  auto at = [&](double x, double y) { return p + AcGeVector3d(x, y, 0.0); };
  kvRolledEdge(m, p, kvRolledPi / 2.0, H);
  kvRolledEdge(m, at(0, H), 0.0, L);
  kvRolledArc(m, at(L, H), at(L - t, H - t), at(L, H - t), t);
  // The inner face runs from the toe at L - t to the fillet at t + r. With L 76, t 6 and r 8 that
  // is 56.
  kvRolledEdge(m, at(L - t, H - t), kvRolledPi, L - 2 * t - r);
  kvRolledArc(m, at(t + r, H - t), at(t, H - t - r), at(t, H - t), r);
  kvRolledEdge(m, at(t, H - t - r), 3 * kvRolledPi / 2.0, H - 2 * t - r);
  kvRolledArc(m, at(t, t), at(0, 0), at(t, 0), t);
}

// Gives eight nodes, the last one repeating the first to close the contour. The caller must add
// the reference node, as kvAppendHalfTurn expects it in last place.
void kvAngleNodes(KvGeratriz& g, const AcGeVector3d& at, double H, double L, double t, double r) {
  const double toe = Calcula_Bulge(kvRolledPi / 2.0, 1), root = Calcula_Bulge(kvRolledPi / 2.0, -1);
  g.Add(at + AcGeVector3d(0, 0, 0), 0.0);
  g.Add(at + AcGeVector3d(0, H, 0), 0.0);
  g.Add(at + AcGeVector3d(L, H, 0), toe);
  g.Add(at + AcGeVector3d(L - t, H - t, 0), 0.0);
  g.Add(at + AcGeVector3d(t + r, H - t, 0), root);
  g.Add(at + AcGeVector3d(t, H - t - r, 0), 0.0);
  g.Add(at + AcGeVector3d(t, t, 0), toe);
  g.Add(at + AcGeVector3d(0, 0, 0), 0.0);
}

void kvMirrorBack(KvObject& m, const AcGeLine3d& first, const AcGeLine3d* second) {
  const AcGeMatrix3d one = AcGeMatrix3d::mirroring(first);
  const AcGeMatrix3d two = second != nullptr ? AcGeMatrix3d::mirroring(*second) : AcGeMatrix3d();
  const int n = m.GetNumVertex(KvObject::Secao);
  // Runs backwards from the old end down to entry 0, so everything in the section is repeated in
  // reverse order; n is fixed so that the images are not mirrored again.
  for (int i = n - 1; i >= 0; --i) {
    KvVector v;
    if (!m.GetVector(KvObject::Secao, i, v)) continue;
    v.transformBy(one);
    if (second != nullptr) v.transformBy(two);
    m.AddVertex(v, KvObject::Secao);
  }
}

// These loops treat Qtd() as the index of the last node. The first contour thus loses its
// reference node and its final outline node gets 6000.0 as separator, while the second is copied
// whole, so the pair ends with a single reference node.
void kvAppendPair(KvGeratriz& g, const KvGeratriz& first, const KvGeratriz& second) {
  const Adesk::UInt16 n = first.Qtd();
  for (Adesk::UInt16 i = 0; i < n; ++i)
    g.Add(first.GetVertex(i), i + 1 == n ? 6000.0 : first.GetBulge(i));
  for (Adesk::UInt16 i = 0; i <= second.Qtd(); ++i) g.Add(second.GetVertex(i), second.GetBulge(i));
}

// s is the sign that picks the side of the axis. With s 1, E 20, W 76 and t 6, the lines lie at 20
// for the outer face, 14 for the inner face and -56 for the toe.
void kvLegView(KvObject& m, KvObject::KvVistas view, const KvSideRun& run, double s, double E,
               double W, double t, KvVectorType inner) {
  const AcGePoint3d P = run.P;
  const double u = run.u, D = run.D;
  kvRolledLine(m, view, P, u, D, 0.0, kKvAxisLine);
  kvRolledLine(m, view, P, u, D, s * (E - t), inner);
  const KvVector outer = kvRolledLine(m, view, P, u, D, s * E, kKvVisibleEdge);
  const KvVector toe = kvRolledLine(m, view, P, u, D, s * (E - W), kKvVisibleEdge);
  kvRolledEnd(m, view, outer.startPoint(), toe.startPoint());
  kvRolledEnd(m, view, outer.endPoint(), toe.endPoint());
}

void kvBandView(KvObject& m, KvObject::KvVistas view, const KvSideRun& run, double a, double b,
                double c, KvVectorType inner, KvVectorType mirroredInner) {
  const AcGePoint3d P = run.P;
  const double u = run.u, D = run.D;
  const KvVector axis = kvRolledLine(m, view, P, u, D, 0.0, kKvAxisLine);
  const KvVector near = kvRolledLine(m, view, P, u, D, -a, kKvVisibleEdge);
  kvRolledLine(m, view, P, u, D, -b, inner);
  const KvVector far = kvRolledLine(m, view, P, u, D, -c, kKvVisibleEdge);
  kvRolledEnd(m, view, near.startPoint(), far.startPoint());
  kvRolledEnd(m, view, near.endPoint(), far.endPoint());
  // The near, inner and far lines and the two ends are the last five entries; the axis line before
  // them is its own image and is not repeated.
  const int first = m.GetNumVertex(view) - 5;
  const AcGeVector3d along(std::cos(u), std::sin(u), 0.0);
  const AcGeMatrix3d mirror = AcGeMatrix3d::mirroring(AcGeLine3d(axis.startPoint(), along));
  for (int i = first + 4; i >= first; --i) {
    KvVector v;
    if (!m.GetVector(view, i, v)) continue;
    v.transformBy(mirror);
    // Entry first + 1 is the inner line, the only one whose visibility may differ between the two
    // halves.
    if (i == first + 1) v.setType(mirroredInner);
    m.AddVertex(v, view);
  }
}

// X fills two consecutive parameters of the angle. The caller owns the result.
std::unique_ptr<KvCantLaminada> kvOneAngle(double H, double L, double t, double X, double r,
                                           double kg, double area) {
  AcGePoint3d origin(0, 0, 0);
  return std::make_unique<KvCantLaminada>(origin, KvObject::Secao, H, L, t, X, X, r, 0.0, 0.0, 0.0,
                                          kg, area);
}

void kvAppendHalfTurn(KvGeratriz& g, const KvGeratriz& first, const AcGeVector3d& turn,
                      double& EixoX, double& EixoY) {
  KvGeratriz second(first);
  KvObject::Mirror_vetores(second, AcGeVector3d(0, 1, 0));
  KvGeratriz third;
  for (Adesk::UInt16 i = 0; i < second.Qtd(); ++i)
    third.Add(second.GetVertex(i), second.GetBulge(i));
  // The loop above left out the old reference node, so this point takes its place for the second
  // mirroring.
  third.Add(turn, 5000.0);
  KvObject::Mirror_vetores(third, AcGeVector3d(-1, 0, 0));
  kvAppendPair(g, first, third);
  // EixoX is half the distance between the two starting nodes, so it counts from the first angle's
  // corner, while EixoY is a height in the generatrix's own coordinates. In KvCantZLaminada they
  // come to h + L and A + v.
  EixoX = (third.GetVertex(0).x - first.GetVertex(0).x) / 2.0;
  const double y1 = first.GetVertex(1).y;
  EixoY = y1 - (y1 - third.GetVertex(1).y) / 2.0;
  const Adesk::UInt16 ref = g.Qtd();
  // Moves the closing reference node to the centre of the pair and keeps its bulge value.
  g.Troca(AcGeVector3d(first.GetVertex(0).x + EixoX, EixoY, 0), g.GetBulge(ref), ref);
}

void kvListPair(std::initializer_list<double> one, double oneArea,
                std::initializer_list<double> pair, double area) {
  acutPrintf(L"\n%s\n", L"Dados do Perfil");
  kvListDimensionLine(kvListNumbers(one));
  kvListAreaLine(oneArea);
  acutPrintf(L"\n\n%s\n", L"Dados do Perfil Composto");
  kvListDimensionLine(kvListNumbers(pair));
  kvListAreaLine(area);
}

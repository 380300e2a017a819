// The cross of angles: one square angle turned by 45 degrees and its mirror image across the gap.
#include "members/KvXDobrado.h"

#include <algorithm>
#include <cmath>

#include "drawing/KvGeomUtils.h"
#include "ge/AcGeCircArc3d.h"
#include "members/src/KvBuiltUpAngles.h"
#include "members/src/KvBuiltUpChannels.h"

// Builds a cross from one folded angle, turned so that its heel faces the gap, and a mirrored
// copy. The constructors store the numbers, place the member and build its outline, in that order.
// Define_geratriz finds the heel's outermost point, sets the mirror axis half a gap beyond it and
// hands over the angle with that axis. The sizes come straight from the legs and the gap, without
// the outline.
KV_MEMBER_DEFINE(KvXDobrado, 1, 3071, KVXDOBRADO)

namespace {
const double kHalfPi = 1.5707963267948966;
}

const KvMemberSpec<KvXDobrado>& KvXDobrado::spec() {
  static const KvMemberSpec<KvXDobrado> s{
      L"XDob",
      1,
      true,
      1,
      false,
      {&KvXDobrado::m_espessura, &KvXDobrado::m_aba1, &KvXDobrado::m_aba2, &KvXDobrado::m_raio,
       &KvXDobrado::m_ang_int, &KvXDobrado::m_enrig, &KvXDobrado::m_gap},
      &KvXDobrado::m_espessura};
  return s;
}

void KvXDobrado::setNumbers(double aba1, double aba2, double espessura, double raio, double ang_int,
                            double gap, double enrig) {
  m_aba1 = aba1;
  m_aba2 = aba2;
  m_espessura = espessura;
  m_raio = raio;
  m_ang_int = ang_int;
  m_gap = gap;
  m_enrig = enrig;
}

KvXDobrado::KvXDobrado(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double aba1,
                       double aba2, double espessura, double raio, double ang_int, double gap,
                       double angleSecao, double enrig) {
  setNumbers(aba1, aba2, espessura, raio, ang_int, gap, enrig);
  placeFromPoints(start, end, view, angleSecao);
  buildOutline(start);
}

KvXDobrado::KvXDobrado(AcGePoint3d& start, KvVistas view, double aba1, double aba2,
                       double espessura, double raio, double ang_int, double gap, double length,
                       double angleSecao, double angleVista, double enrig) {
  setNumbers(aba1, aba2, espessura, raio, ang_int, gap, enrig);
  placeFromStart(start, view, length, angleSecao, angleVista);
  buildOutline(start);
}

KvXDobrado::KvXDobrado(KvXDobrado* source, int flag) { copyMember(source, flag); }

void KvXDobrado::Define_geratriz(KvGeratriz& g) {
  assertWriteEnabled();
  // The outline is always that of square angles; the member's own angle enters only its
  // perimeter and the listed area of one angle.
  KvGeratriz p = kvAngleOutline(m_aba1, m_aba2, m_espessura, m_raio, kHalfPi, m_enrig);
  Gira_vetores(p, sex2rad(45.0));
  // Index of the node where the heel bend starts: the lip and its bend put two more nodes before
  // it.
  const int k = m_enrig == 0.0 ? 1 : 3;
  const Adesk::UInt16 k0 = static_cast<Adesk::UInt16>(k), k1 = static_cast<Adesk::UInt16>(k + 1);
  // A heel bend too flat for an extreme to be found still gives the axis from its nodes.
  double xh = std::min(p.GetVertex(k0).x, p.GetVertex(k1).x);
  int flag = 0;
  Arco_Xtreme(p, k, flag, xh);
  // xh lies on the centre line, so half the thickness leads to the outer face and half the gap to
  // the axis. With e = 2 and a gap of 10 the axis is 6 from xh, and the two faces end up 10 apart.
  const double xa = xh - m_espessura / 2.0 - m_gap / 2.0;
  const AcGePoint3d a = AcGePoint3d::kOrigin + p.GetVertex(k0),
                    b = AcGePoint3d::kOrigin + p.GetVertex(k1);
  AcGePoint3d mid;
  MidArco(a, b, p.GetBulge(k0), mid);
  double yc = (a.y + b.y) / 2.0;
  // Three points in line, or two that coincide, define no circle; the mean height of the nodes
  // then stands in for the arc's centre.
  if (!(mid - a).isParallelTo(b - mid) && !a.isEqualTo(b)) {
    AcGeCircArc3d arc(a, mid, b);
    yc = arc.center().y;
  }
  // The axis point must be in p before the next call, which takes the outline whole.
  p.Troca(AcGeVector3d(xa, yc, 0.0), 5000.0, p.Qtd());
  kvAppendMirroredChannels(p, xa, m_espessura, g);
}

void KvXDobrado::getDimensoes(wchar_t* text) const {
  assertReadEnabled();
  kvJoinDimensions(text, {m_aba1, m_aba2, m_espessura});
}

// Twice one angle, with nothing taken off for the faces along the gap.
double KvXDobrado::getPerimetro() const {
  assertReadEnabled();
  return 2.0 * kvAnglePerimeter(m_aba1, m_aba2, m_espessura, m_raio, m_ang_int, m_enrig);
}

// Both legs stand at 45 degrees, one up and one down from the heel, so their projections add: 50
// and 50 give 70.7.
double KvXDobrado::getAltura() {
  assertReadEnabled();
  return (m_aba1 + m_aba2) * std::sin(kHalfPi / 2.0);
}

double KvXDobrado::getEspessura() {
  assertReadEnabled();
  return m_espessura;
}

// The longer leg sets the reach on each side, measured as if the heel were sharp: 10 + 2 x 50 x
// 0.707 gives 80.7.
double KvXDobrado::getLargura() {
  assertReadEnabled();
  return m_gap + 2.0 * std::max(m_aba1, m_aba2) * std::sin(kHalfPi / 2.0);
}

void KvXDobrado::listLines() const {
  kvListBuiltUpAngles(m_aba1, m_aba2, m_espessura, m_raio, m_ang_int, m_comprimento, m_enrig, m_gap,
                      getArea());
}

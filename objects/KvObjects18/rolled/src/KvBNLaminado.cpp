// The turned rolled angle: its outline and nodes from the catalogue numbers.
#include "rolled/KvBNLaminado.h"

#include <cmath>

#include "drawing/KvGeomUtils.h"

// Draws an equal-legged rolled angle turned by 45 degrees, its corner pointing to -X and its two
// toes on the vertical through the start point. The constructors that take numbers store them,
// place the member and then call Calcule, which refreshes the view angle and length from the end
// points before it builds the section and regenerates. The outline is written twice, as entries by
// kvBNEntries and as vertices by kvBNNodes, so a change of shape must be made in both. The four
// long views share sideView, which picks a line pattern from the section angle.
KV_MEMBER_DEFINE(KvBNLaminado, 1, 3071, KV_PERFIL_BN_LAMINADO)

namespace {
// Sine and cosine of 45 degrees are equal, so this one factor gives both the X and the Y part of a
// length along either leg: 50 gives 35.36.
const double kS = std::sin(kvRolledPi / 4.0);
}

// KgMetro is filed twice; the second one read wins.
const KvMemberSpec<KvBNLaminado>& KvBNLaminado::spec() {
  // The list is positional: taking out the repeated m_KgMetro would shift the members filed after
  // it.
  static const KvMemberSpec<KvBNLaminado> s{
      L"BNLam",
      1,
      false,
      1,
      true,
      {&KvBNLaminado::m_Aba, &KvBNLaminado::m_Espessura, &KvBNLaminado::m_RaioDobra,
       &KvBNLaminado::m_KgMetro, &KvBNLaminado::m_EixoX, &KvBNLaminado::m_KgMetro,
       &KvBNLaminado::m_Area},
      nullptr,
      false};
  return s;
}

// Walks the closed outline from the lower toe at p to the corner at (-A*s, A*s), on to the upper
// toe at (0, 2*A*s), and back along the inner faces. Each piece starts where the last one ended,
// so no start point or length can change alone.
void kvBNEntries(KvObject& m, const AcGePoint3d& p, double A, double t, double r) {
  const double s = kS, pi = kvRolledPi;
  auto at = [&](double x, double y) { return p + AcGeVector3d(x, y, 0.0); };
  kvRolledEdge(m, at(0, 0), 3.0 * pi / 4.0, A);
  kvRolledEdge(m, at(-A * s, A * s), pi / 4.0, A);
  // The third point is the sharp corner that the arc rounds off, here where the end of the leg
  // would meet its inner face.
  kvRolledArc(m, at(0, 2 * A * s), at(0, 2 * A * s - 2 * t * s), at(t * s, 2 * A * s - t * s), t);
  // The inner face loses t to the toe arc, t to the other leg and r to the fillet: with A 50, t 5
  // and r 6 it is 34 long. A must exceed 2*t + r for it to keep its direction.
  kvRolledEdge(m, at(0, 2 * A * s - 2 * t * s), 5.0 * pi / 4.0, A - 2 * t - r);
  kvRolledArc(m, at(-A * s + 2 * t * s + r * s, A * s + r * s),
              at(-A * s + 2 * t * s + r * s, A * s - r * s), at(-A * s + 2 * t * s, A * s), r);
  kvRolledEdge(m, at(-A * s + 2 * t * s + r * s, A * s - r * s), 7.0 * pi / 4.0, A - 2 * t - r);
  kvRolledArc(m, at(0, 2 * t * s), at(0, 0), at(t * s, t * s), t);
}

// Same path as kvBNEntries, relative to the start point. A bulge belongs to the segment that
// leaves its vertex; the toes take -B and the fillet B because they curve opposite ways. The first
// vertex is repeated to close the outline, and ref must come last.
void kvBNNodes(KvGeratriz& g, double A, double t, double r, const AcGeVector3d& ref) {
  const double s = kS, B = Calcula_Bulge(kvRolledPi / 2.0, -1);
  g.Add(AcGeVector3d(0, 0, 0), 0.0);
  g.Add(AcGeVector3d(-A * s, A * s, 0), 0.0);
  g.Add(AcGeVector3d(0, 2 * A * s, 0), -B);
  g.Add(AcGeVector3d(0, 2 * A * s - 2 * t * s, 0), 0.0);
  g.Add(AcGeVector3d(-A * s + 2 * t * s + r * s, A * s + r * s, 0), B);
  g.Add(AcGeVector3d(-A * s + 2 * t * s + r * s, A * s - r * s, 0), 0.0);
  g.Add(AcGeVector3d(0, 2 * t * s, 0), -B);
  g.Add(AcGeVector3d(0, 0, 0), 0.0);
  g.Add(ref, 5000.0);
}

KvBNLaminado::KvBNLaminado(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double Aba,
                           double Espessura, double EixoX, double RaioDobra, double angleSecao,
                           double KgMetro, double Area) {
  m_Aba = Aba;
  m_Espessura = Espessura;
  m_EixoX = EixoX;
  m_RaioDobra = RaioDobra;
  m_KgMetro = KgMetro;
  m_Area = Area;
  placeFromPoints(start, end, view, angleSecao);
  Calcule();
}

KvBNLaminado::KvBNLaminado(AcGePoint3d& start, KvVistas view, double Aba, double Espessura,
                           double EixoX, double RaioDobra, double angleSecao, double angleVista,
                           double comprimento, double KgMetro, double Area) {
  m_Aba = Aba;
  m_Espessura = Espessura;
  m_EixoX = EixoX;
  m_RaioDobra = RaioDobra;
  m_KgMetro = KgMetro;
  m_Area = Area;
  placeFromStart(start, view, comprimento, angleSecao, angleVista);
  Calcule();
}

KvBNLaminado::KvBNLaminado(KvBNLaminado& source) : KvRolled() { copyReference(source, false); }

KvBNLaminado::KvBNLaminado(KvBNLaminado* source, int flag) { copyFlagged(source, flag); }

void KvBNLaminado::Calcule() {
  assertWriteEnabled();
  m_angleVista = kvRolledAngleOf(m_startPoint, m_endPoint);
  m_comprimento = m_startPoint.distanceTo(m_endPoint);
  CalculeSecao();
  regenerate();
}

void KvBNLaminado::CalculeSecao() {
  assertWriteEnabled();
  ClearVertexes(Secao);
  // The section is built unrotated, so the angle is set to zero for both the entries and the nodes
  // and put back afterwards; an early return in between would lose it.
  const double saved = m_angleSecao;
  m_angleSecao = 0.0;
  kvBNEntries(*this, m_startPoint, m_Aba, m_Espessura, m_RaioDobra);
  appendSectionNodes(*m_geratriz);
  m_angleSecao = saved;
}

void KvBNLaminado::appendSectionNodes(KvGeratriz& g) const {
  // The reference lies at half the height, on the axis of symmetry of the turned angle.
  kvBNNodes(g, m_Aba, m_Espessura, m_RaioDobra, AcGeVector3d(m_EixoX, m_Aba * kS, 0.0));
}

// across: the builders of views 3 and 4.
void KvBNLaminado::sideView(KvVistas view, bool across) {
  assertWriteEnabled();
  ClearVertexes(view);
  const double u = m_angleVista, l = m_comprimento, s = kS, A = m_Aba, t = m_Espessura, X = m_EixoX;
  const AcGePoint3d P = m_startPoint;
  kvRolledLine(*this, view, P, u, l, 0.0, kKvAxisLine);
  const int k = kvRolledQuadrant(m_angleSecao);
  // 'A', 'B', 'C' or nothing but the axis.
  static const char sup[5] = {'A', 'C', 'B', 'C', ' '}, esq[5] = {'C', 'B', 'C', 'A', 'A'};
  // Slot 4 serves a section angle that matches no quadrant: the top and bottom views then keep
  // only the axis, while the left and right views fall back to pattern 'A'.
  const char pattern = (across ? esq : sup)[k < 0 ? 4 : k];
  if (pattern == ' ') return;
  if (pattern == 'C') {
    // Seen square to the line of the toes, the angle spans 2*A*s: with A 50 the edges lie at 35.36
    // and -35.36.
    const KvVector a = kvRolledLine(*this, view, P, u, l, A * s, kKvVisibleEdge);
    const KvVector b = kvRolledLine(*this, view, P, u, l, -A * s, kKvVisibleEdge);
    kvRolledEnd(*this, view, a.startPoint(), b.startPoint());
    kvRolledEnd(*this, view, a.endPoint(), b.endPoint());
    return;
  }
  // Pattern 'B' is 'A' mirrored about the axis. The visible edges stay A*s apart whatever X is.
  const double sign = pattern == 'A' ? 1.0 : -1.0;
  kvRolledLine(*this, view, P, u, l, sign * (X - t) * s, kKvHiddenEdge);
  const KvVector a = kvRolledLine(*this, view, P, u, l, sign * X * s, kKvVisibleEdge);
  const KvVector b = kvRolledLine(*this, view, P, u, l, sign * (X - A) * s, kKvVisibleEdge);
  kvRolledEnd(*this, view, a.startPoint(), b.startPoint());
  kvRolledEnd(*this, view, a.endPoint(), b.endPoint());
}

void KvBNLaminado::CalculeSuperior() { sideView(Superior, false); }
void KvBNLaminado::CalculeInferior() { sideView(Inferior, false); }
void KvBNLaminado::CalculeEsquerda() { sideView(Esquerda, true); }
void KvBNLaminado::CalculeDireita() { sideView(Direita, true); }

void KvBNLaminado::getDimensoes(wchar_t* text) const {
  assertReadEnabled();
  kvJoinDimensions(text, {m_Aba, m_Espessura});
}

// Measured on a temporary section at the origin, so this member's own entries are left untouched.
double KvBNLaminado::getPerimetro() const {
  assertReadEnabled();
  AcGePoint3d origin(0, 0, 0);
  KvBNLaminado tmp(origin, Secao, m_Aba, m_Espessura, m_EixoX, m_RaioDobra, m_angleSecao,
                   m_angleVista, 0.0, m_KgMetro, m_Area);
  return kvEdgeLength(tmp);
}

// Distance from toe to toe, not the leg: a leg of 50 gives 70.71, while getLargura gives half of
// that.
double KvBNLaminado::getAltura() {
  double a = 0.0;
  Aba(a);
  return 2.0 * a * kS;
}

double KvBNLaminado::getLargura() {
  double a = 0.0;
  Aba(a);
  return a * kS;
}

double KvBNLaminado::getEspessura() {
  double t = 0.0;
  Espessura(t);
  return t;
}

void KvBNLaminado::listLines() const {
  kvListDimensionLine(kvListNumbers({m_Aba, m_Aba, m_Espessura}));
  kvListAreaLine(getArea());
}

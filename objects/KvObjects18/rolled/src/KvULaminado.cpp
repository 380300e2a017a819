// The rolled channel: the outline of one channel with sloped flange faces, from its numbers.
#include "rolled/KvULaminado.h"

#include <cmath>

#include "drawing/KvGeomUtils.h"

// Turns a channel's stored numbers into section vectors, generatrix nodes and side view lines. The
// constructors store the numbers, place the member and then call Calcule, which rebuilds the
// section before regenerate. kvRolledChannel works out the points for both the vectors and the
// nodes, so the two cannot drift apart; KvUULaminado calls it as well. Side views are worked out
// separately, as lines offset from the member's axis, and are drawn at quarter-turn section angles
// alone.
KV_MEMBER_DEFINE(KvULaminado, 1, 3071, KV_PERFIL_U_LAMINADO)

const KvMemberSpec<KvULaminado>& KvULaminado::spec() {
  // Built once, on the first call, and shared by the whole class; it holds member pointers, not
  // values. Keep the order of the list: in KvUULaminado the same kind of list sets the order in
  // which stored doubles are read back.
  static const KvMemberSpec<KvULaminado> s{
      nullptr,
      1,
      false,
      1,
      true,
      {&KvULaminado::m_Altura, &KvULaminado::m_Largura, &KvULaminado::m_Espessura,
       &KvULaminado::m_DeslocF, &KvULaminado::m_RaioDobra, &KvULaminado::m_Raio1,
       &KvULaminado::m_KgMetro, &KvULaminado::m_EixoX, &KvULaminado::m_Area,
       &KvULaminado::m_EspMedia},
      nullptr,
      false};
  return s;
}

double kvChannelSlope() {
  // Worked out in single precision and then widened, so the angle of about 0.16515 rad, or 9.46
  // degrees, carries float rounding into the points built on it.
  const float sixth = 1.0f / 6.0f;
  return static_cast<double>(std::atan(sixth));
}

void kvRolledChannel(KvObject* m, const AcGePoint3d& p, double H, double B, double E, double D,
                     double R, double r, KvGeratriz* g) {
  const double pi = kvRolledPi, alpha = kvChannelSlope();
  const double s = std::sin(alpha), c = std::cos(alpha), phi = pi / 2.0 - alpha,
               q = std::tan(phi / 2.0);
  // Tangent lengths: how far from the sharp corner a fillet touches the lines it joins. With r 4
  // and R 8 they are about 3.39 and 6.78.
  const double t1 = r * q, t2 = R * q;
  // The straight part of the sloped face, from web to toe less both tangents. B 50 and E 5 give 45
  // / 0.98639 - 10.17, about 35.46.
  const double L = (B - E) / c - t1 - t2;
  // D reaches from a flange's outer face to where the root fillet ends on the web, so the toe edge
  // d is what the fillets and the slope leave of it. With D 20 and the numbers above, d is about
  // 2.33.
  const double d = D - ((t1 + t2) * (1.0 + s) + L * s);
  auto step = [](const AcGePoint3d& from, double angle, double length) {
    return from + length * AcGeVector3d(std::cos(angle), std::sin(angle), 0.0);
  };
  const double down = 3.0 * pi / 2.0, inTop = pi + alpha, inBottom = 2.0 * pi - alpha;
  const AcGePoint3d P0 = p, P1 = step(P0, pi / 2.0, H), P2 = step(P1, 0.0, B),
                    P3 = step(P2, down, d);
  // C1 to C4 are the sharp corners that the fillets cut off, not arc centres.
  const AcGePoint3d C1 = step(P3, down, t1), T1 = step(C1, inTop, t1), T2 = step(T1, inTop, L);
  const AcGePoint3d C2 = step(T2, inTop, t2), T3 = step(C2, down, t2),
                    T4 = step(T3, down, H - 2.0 * D);
  const AcGePoint3d C3 = step(T4, down, t2), T5 = step(C3, inBottom, t2),
                    T6 = step(T5, inBottom, L);
  const AcGePoint3d C4 = step(T6, inBottom, t1), T7 = step(C4, down, t1), P8 = step(T7, down, d);
  // The drops add up to H, so P9 falls on P0 again and closes the contour.
  const AcGePoint3d P9 = step(P8, pi, B);
  // A null m gives nodes alone and a null g gives vectors alone. The twelve vectors go out in
  // contour order.
  if (m != nullptr) {
    kvRolledEdge(*m, P0, pi / 2.0, H);
    kvRolledEdge(*m, P1, 0.0, B);
    kvRolledEdge(*m, P2, down, d);
    kvRolledArc(*m, P3, T1, C1, r);
    kvRolledEdge(*m, T1, inTop, L);
    kvRolledArc(*m, T2, T3, C2, R);
    kvRolledEdge(*m, T3, down, H - 2.0 * D);
    kvRolledArc(*m, T4, T5, C3, R);
    kvRolledEdge(*m, T5, inBottom, L);
    kvRolledArc(*m, T6, T7, C4, r);
    kvRolledEdge(*m, T7, down, d);
    kvRolledEdge(*m, P8, pi, B);
  }
  if (g != nullptr) {
    // Every fillet turns through phi: roots counter-clockwise, toes clockwise.
    const double b = 127.0 * std::tan(phi / 4.0);
    const AcGePoint3d pts[13] = {P0, P1, P2, P3, T1, T2, T3, T4, T5, T6, T7, P8, P9};
    const double bulges[13] = {0, 0, 0, -b, 0, b, 0, b, 0, -b, 0, 0, 0};
    for (int i = 0; i < 13; ++i) g->Add(pts[i] - p, bulges[i]);
  }
}

// Depth when both fillet radii equal the thickness, as the constructor calling this sets them: the
// drop of the two arcs plus that of the slope over the width they leave. Width 75 and thickness 8
// give about 24.80.
double KvULaminado::calcDeslocF(double largura, double espessura) {
  const double a = 1.0 / 6.0, t = espessura, rest = kvRolledPi / 2.0 - a;
  return 2.0 * t * std::sin(rest) +
         std::tan(a) * ((largura - t) - 2.0 * t * (1.0 - std::cos(rest)));
}

// Ten doubles in a row, so a swapped pair still compiles. Area and KgMetro are stored as given,
// not derived from the dimensions.
void KvULaminado::setNumbers(double Altura, double Largura, double Espessura, double DeslocF,
                             double RaioDobra, double Raio1, double EixoX, double EspMedia,
                             double Area, double KgMetro) {
  m_Altura = Altura;
  m_Largura = Largura;
  m_Espessura = Espessura;
  m_DeslocF = DeslocF;
  m_RaioDobra = RaioDobra;
  m_Raio1 = Raio1;
  m_EixoX = EixoX;
  m_EspMedia = EspMedia;
  m_Area = Area;
  m_KgMetro = KgMetro;
}

// Fills in what the caller leaves out: both radii and EspMedia take the thickness, and the axis
// offset is a third of the width, 25 for a width of 75.
KvULaminado::KvULaminado(AcGePoint3d& start, KvVistas view, double Altura, double Largura,
                         double Espessura, double angleSecao, double angleVista, double comprimento,
                         double Area, double KgMetro) {
  setNumbers(Altura, Largura, Espessura, calcDeslocF(Largura, Espessura), Espessura, Espessura,
             Largura / 3.0, Espessura, Area, KgMetro);
  placeFromStart(start, view, comprimento, angleSecao, angleVista);
  m_angleVista = kvRolledAngleOf(m_startPoint, m_endPoint);
  Calcule();
}

KvULaminado::KvULaminado(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double Altura,
                         double Largura, double Espessura, double DeslocF, double RaioDobra,
                         double Raio1, double EixoX, double EspMedia, double angleSecao,
                         double Area, double KgMetro) {
  setNumbers(Altura, Largura, Espessura, DeslocF, RaioDobra, Raio1, EixoX, EspMedia, Area, KgMetro);
  placeFromPoints(start, end, view, angleSecao);
  Calcule();
}

KvULaminado::KvULaminado(AcGePoint3d& start, KvVistas view, double Altura, double Largura,
                         double Espessura, double DeslocF, double RaioDobra, double Raio1,
                         double EixoX, double EspMedia, double angleSecao, double angleVista,
                         double comprimento, double Area, double KgMetro) {
  setNumbers(Altura, Largura, Espessura, DeslocF, RaioDobra, Raio1, EixoX, EspMedia, Area, KgMetro);
  placeFromStart(start, view, comprimento, angleSecao, angleVista);
  m_angleVista = kvRolledAngleOf(m_startPoint, m_endPoint);
  Calcule();
}

KvULaminado::KvULaminado(KvULaminado& source) : KvRolled() { copyReference(source, true); }

KvULaminado::KvULaminado(KvULaminado* source, int flag) { copyFlagged(source, flag); }

void KvULaminado::Calcule() {
  assertWriteEnabled();
  CalculeSecao();
  regenerate();
}

void KvULaminado::CalculeSecao() {
  assertWriteEnabled();
  // The section is built at angle 0 and the member's own angle put back at the end, so a return in
  // between would lose it. Nothing is cleared here: vectors and nodes are added to what is already
  // there.
  const double saved = m_angleSecao;
  m_angleSecao = 0.0;
  kvRolledChannel(this, m_startPoint, m_Altura, m_Largura, m_Espessura, m_DeslocF, m_RaioDobra,
                  m_Raio1, nullptr);
  appendSectionNodes(*m_geratriz);
  m_angleSecao = saved;
}

void KvULaminado::appendSectionNodes(KvGeratriz& g) const {
  kvRolledChannel(nullptr, m_startPoint, m_Altura, m_Largura, m_Espessura, m_DeslocF, m_RaioDobra,
                  m_Raio1, &g);
  // The node marked 5000 holds the axis position. Qtd() does not count it, but it can be read at
  // index Qtd().
  g.Add(AcGeVector3d(m_EixoX, m_Altura / 2.0, 0.0), 5000.0);
}

// layouts: per section angle 0, pi/2, pi, 3pi/2 a layout ('+' web W+, '-' web W-, 'F' flanges)
// and the kind of its first line.
void KvULaminado::sideView(KvVistas view, const char* layouts) {
  assertWriteEnabled();
  ClearVertexes(view);
  const int k = kvRolledQuadrant(m_angleSecao);
  if (k < 0) return;
  // Two characters per quarter turn: k 2 in "+1F2-1F1" picks '-' and '1', the web on the minus
  // side with its inner face hidden.
  const char layout = layouts[2 * k];
  const KvVectorType first = layouts[2 * k + 1] == '1' ? kKvHiddenEdge : kKvVisibleEdge;
  const double u = m_angleVista, l = m_comprimento, t = m_Espessura, B = m_Largura, H = m_Altura,
               X = m_EixoX;
  const AcGePoint3d S = m_startPoint;
  kvRolledLine(*this, view, S, u, l, 0.0, kKvAxisLine);
  if (layout == 'F') {
    kvRolledLine(*this, view, S, u, l, H - t, first);
    const KvVector top = kvRolledLine(*this, view, S, u, l, H, kKvVisibleEdge);
    kvRolledLine(*this, view, S, u, l, -(H - t), first);
    const KvVector bottom = kvRolledLine(*this, view, S, u, l, -H, kKvVisibleEdge);
    kvRolledEnd(*this, view, top.endPoint(), bottom.endPoint());
    kvRolledEnd(*this, view, top.startPoint(), bottom.startPoint());
    return;
  }
  // Offsets are measured from the axis line: with X 20, t 8 and B 75, '+' puts the inner web face
  // at 12, the back at 20 and the toes at -55.
  const double side = layout == '+' ? 1.0 : -1.0;
  kvRolledLine(*this, view, S, u, l, side * (X - t), first);
  const KvVector back = kvRolledLine(*this, view, S, u, l, side * X, kKvVisibleEdge);
  const KvVector toes = kvRolledLine(*this, view, S, u, l, -side * (B - X), kKvVisibleEdge);
  kvRolledEnd(*this, view, back.startPoint(), toes.startPoint());
  kvRolledEnd(*this, view, back.endPoint(), toes.endPoint());
}

void KvULaminado::CalculeSuperior() { sideView(Superior, "+1F2-1F1"); }
void KvULaminado::CalculeInferior() { sideView(Inferior, "+1F1-1F2"); }
void KvULaminado::CalculeEsquerda() { sideView(Esquerda, "F1-1F2+1"); }
void KvULaminado::CalculeDireita() { sideView(Direita, "F2-1F1+1"); }

void KvULaminado::getDimensoes(wchar_t* text) const {
  assertReadEnabled();
  kvJoinDimensions(text, {m_Altura, m_Largura, m_Espessura, m_EspMedia});
}

double KvULaminado::getPerimetro() const {
  assertReadEnabled();
  AcGePoint3d origin(0, 0, 0);
  // Measures a temporary channel of length 0, so the member's own vectors stay untouched whichever
  // view they show.
  KvULaminado tmp(origin, Secao, m_Altura, m_Largura, m_Espessura, m_DeslocF, m_RaioDobra, m_Raio1,
                  m_EixoX, m_EspMedia, m_angleSecao, m_angleVista, 0.0, m_Area, m_KgMetro);
  return kvEdgeLength(tmp);
}

double KvULaminado::getAltura() {
  assertReadEnabled();
  return m_Altura;
}

double KvULaminado::getEspessura() {
  assertReadEnabled();
  return m_Espessura;
}

double KvULaminado::getLargura() {
  assertReadEnabled();
  return m_Largura;
}

void KvULaminado::listLines() const {
  kvListDimensionLine(kvListNumbers({m_Altura, m_Largura, m_Espessura}));
  kvListAreaLine(getArea());
}

// The Z of two rolled angles.
#include "rolled/KvCantZLaminada.h"

#include "ed/Transcript.h"

// Builds the section and side views of two equal rolled angles set half a turn apart, with a
// horizontal and a vertical gap between them. The placing constructors store the numbers, place
// the member and call Calcule, which rebuilds the section before it calls regenerate. The section
// is held both as edge entries and as generatrix nodes; each is made from one angle and the same
// two mirror lines, so a change to one needs the same change to the other.
KV_MEMBER_DEFINE(KvCantZLaminada, 1, 3071, KV_PERFIL_CANT_Z_LAMINADA)

const KvMemberSpec<KvCantZLaminada>& KvCantZLaminada::spec() {
  // Built on the first call and shared by all objects. m_EixoX and m_EixoY are listed although no
  // constructor takes them; CalculeSecao derives them.
  static const KvMemberSpec<KvCantZLaminada> s{
      L"CantZLam",
      1,
      false,
      1,
      true,
      {&KvCantZLaminada::m_Largura, &KvCantZLaminada::m_Altura, &KvCantZLaminada::m_Espessura,
       &KvCantZLaminada::m_RaioDobra, &KvCantZLaminada::m_AfastamentoH,
       &KvCantZLaminada::m_AfastamentoV, &KvCantZLaminada::m_KgMetro, &KvCantZLaminada::m_EixoX,
       &KvCantZLaminada::m_EixoY, &KvCantZLaminada::m_Area},
      nullptr,
      false};
  return s;
}

// Turns an overall width into the clear gap between the legs: a width of 200 with legs of 76 gives
// 48. Exactly twice the leg gives 0 without the alert.
double KvCantZLaminada::gapOf(double largura, double Largura) {
  if (2.0 * Largura > largura) {
    // Batch runs go on: the legs then meet end to end.
    acedAlert(L"Afastamento menor que 2*Largura!\nVou trocar para o valor minimo.");
    return 0.0;
  }
  return largura - 2.0 * Largura;
}

KvCantZLaminada::KvCantZLaminada(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double Altura,
                                 double Largura, double Espessura, double RaioDobra, double largura,
                                 double AfastamentoV, double angleSecao, double KgMetro,
                                 double Area) {
  setNumbers(Altura, Largura, Espessura, RaioDobra, gapOf(largura, Largura), AfastamentoV, KgMetro,
             Area);
  placeFromPoints(start, end, view, angleSecao);
  Calcule();
}

KvCantZLaminada::KvCantZLaminada(AcGePoint3d& start, KvVistas view, double Altura, double Largura,
                                 double Espessura, double RaioDobra, double largura,
                                 double AfastamentoV, double comprimento, double angleSecao,
                                 double angleVista, double KgMetro, double Area) {
  setNumbers(Altura, Largura, Espessura, RaioDobra, gapOf(largura, Largura), AfastamentoV, KgMetro,
             Area);
  placeFromStart(start, view, comprimento, angleSecao, angleVista);
  Calcule();
}

KvCantZLaminada::KvCantZLaminada(KvCantZLaminada& source) : KvRolledGappedPair() {
  copyReference(source, false);
}

KvCantZLaminada::KvCantZLaminada(KvCantZLaminada* source, int flag) { copyFlagged(source, flag); }

void KvCantZLaminada::Calcule() {
  assertWriteEnabled();
  CalculeSecao();
  regenerate();
}

void KvCantZLaminada::CalculeSecao() {
  assertWriteEnabled();
  // The outline is built unturned. The last line puts the angle back, so an early return in
  // between would lose it.
  const double saved = m_angleSecao;
  m_angleSecao = 0.0;
  // kvMirrorBack repeats every entry of the section, so the list must hold only the first angle by
  // then.
  ClearVertexes(Secao);
  const double A = m_Altura, L = m_Largura, h = m_AfastamentoH / 2.0, v = m_AfastamentoV / 2.0;
  const AcGePoint3d P = m_startPoint;
  kvAngleEntries(*this, P + AcGeVector3d(-h - L, 0, 0), A, L, m_Espessura, m_RaioDobra);
  const AcGeLine3d first(P + AcGeVector3d(0, A, 0), -AcGeVector3d::kYAxis);
  const AcGeLine3d second(P + AcGeVector3d(-h, A + v, 0), AcGeVector3d::kXAxis);
  // Mirroring in a vertical and then a horizontal line equals a half turn about the point (0, A +
  // v) from the start point.
  kvMirrorBack(*this, first, &second);
  nodes(*m_geratriz, m_EixoX, m_EixoY);
  m_angleSecao = saved;
}

void KvCantZLaminada::nodes(KvGeratriz& g, double& EixoX, double& EixoY) const {
  const double A = m_Altura, L = m_Largura, h = m_AfastamentoH / 2.0, v = m_AfastamentoV / 2.0;
  KvGeratriz first;
  kvAngleNodes(first, AcGeVector3d(-h - L, 0, 0), A, L, m_Espessura, m_RaioDobra);
  // This point and (-h, A + v) below are the ones the two mirror lines pass through in
  // CalculeSecao.
  first.Add(AcGeVector3d(0, A, 0), 5000.0);
  kvAppendHalfTurn(g, first, AcGeVector3d(-h, A + v, 0), EixoX, EixoY);
}

void KvCantZLaminada::appendSectionNodes(KvGeratriz& g) const {
  double x = 0.0, y = 0.0;
  nodes(g, x, y);
}

// across: the view sees the horizontal legs at 0 and pi; innerShown: vector 2 is seen and its
// image hidden.
void KvCantZLaminada::sideView(KvVistas view, bool across, bool innerShown) {
  assertWriteEnabled();
  ClearVertexes(view);
  const int k = kvRolledQuadrant(m_angleSecao);
  if (k < 0) return;
  // A half turn maps the pair onto itself, so quadrants 0 and 2 share a case, and so do 1 and 3.
  const bool horizontal = (k % 2 == 0) == across;
  const double t = m_Espessura;
  const double g = horizontal ? m_AfastamentoH : m_AfastamentoV;
  // Distance from the gap to the inner face of the leg seen edge-on. Horizontally, a gap of 20, a
  // leg of 76 and a wall of 6 put the lines at 10, 80 and 86 from the axis.
  const double e = horizontal ? m_Largura - t : t;
  const double W = horizontal ? m_Largura : m_Altura;
  kvBandView(*this, view, {m_startPoint, m_angleVista, m_comprimento}, g / 2.0, g / 2.0 + e,
             g / 2.0 + W, innerShown ? kKvVisibleEdge : kKvHiddenEdge,
             innerShown ? kKvHiddenEdge : kKvVisibleEdge);
}

void KvCantZLaminada::CalculeSuperior() { sideView(Superior, true, true); }
void KvCantZLaminada::CalculeInferior() { sideView(Inferior, true, false); }
void KvCantZLaminada::CalculeEsquerda() { sideView(Esquerda, false, false); }
void KvCantZLaminada::CalculeDireita() { sideView(Direita, false, true); }

void KvCantZLaminada::getDimensoes(wchar_t* text) const {
  assertReadEnabled();
  kvJoinDimensions(text, {m_Altura, m_Largura, m_Espessura});
}

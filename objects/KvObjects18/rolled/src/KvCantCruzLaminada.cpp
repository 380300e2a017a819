// The cross of two rolled angles.
#include "rolled/KvCantCruzLaminada.h"

// Draws two equal angles set diagonally about the start point, with separate horizontal and
// vertical gaps between them. The constructors that take numbers store them through setNumbers,
// place the member and call Calcule, which builds the section and then regenerates. Only the first
// angle is computed from the numbers; the second is its image in two perpendicular axes, once for
// the drawn entries and once for the nodes, and the two results must agree. The long views go
// through sideView, which chooses the gap, the leg and the visible edges from the quarter turn of
// the section.
KV_MEMBER_DEFINE(KvCantCruzLaminada, 1, 3071, KVCANTCRUZLAMINADA)

const KvMemberSpec<KvCantCruzLaminada>& KvCantCruzLaminada::spec() {
  static const KvMemberSpec<KvCantCruzLaminada> s{
      L"+Lam",
      1,
      false,
      1,
      true,
      {&KvCantCruzLaminada::m_Largura, &KvCantCruzLaminada::m_Altura,
       &KvCantCruzLaminada::m_Espessura, &KvCantCruzLaminada::m_RaioDobra,
       &KvCantCruzLaminada::m_AfastamentoHor, &KvCantCruzLaminada::m_AfastamentoVer,
       &KvCantCruzLaminada::m_KgMetro, &KvCantCruzLaminada::m_EixoX, &KvCantCruzLaminada::m_EixoY,
       &KvCantCruzLaminada::m_Area},
      nullptr,
      false};
  return s;
}

KvCantCruzLaminada::KvCantCruzLaminada(AcGePoint3d& start, AcGePoint3d& end, KvVistas view,
                                       double Altura, double Largura, double Espessura,
                                       double RaioDobra, double AfastamentoHor,
                                       double AfastamentoVer, double angleSecao, double KgMetro,
                                       double Area) {
  // Altura goes before Largura here, but the member list in spec has Largura first. All of them
  // are doubles, so a swapped pair compiles without complaint.
  setNumbers(Altura, Largura, Espessura, RaioDobra, AfastamentoHor, AfastamentoVer, KgMetro, Area);
  placeFromPoints(start, end, view, angleSecao);
  Calcule();
}

KvCantCruzLaminada::KvCantCruzLaminada(AcGePoint3d& start, KvVistas view, double Altura,
                                       double Largura, double Espessura, double RaioDobra,
                                       double AfastamentoHor, double AfastamentoVer,
                                       double angleSecao, double angleVista, double comprimento,
                                       double KgMetro, double Area) {
  setNumbers(Altura, Largura, Espessura, RaioDobra, AfastamentoHor, AfastamentoVer, KgMetro, Area);
  placeFromStart(start, view, comprimento, angleSecao, angleVista);
  Calcule();
}

KvCantCruzLaminada::KvCantCruzLaminada(KvCantCruzLaminada& source) : KvRolledGappedPair() {
  copyReference(source, false);
}

KvCantCruzLaminada::KvCantCruzLaminada(KvCantCruzLaminada* source, int flag) {
  copyFlagged(source, flag);
}

// The view angle and length are not derived here, so placement must have set them before this
// runs.
void KvCantCruzLaminada::Calcule() {
  assertWriteEnabled();
  CalculeSecao();
  regenerate();
}

void KvCantCruzLaminada::CalculeSecao() {
  assertWriteEnabled();
  ClearVertexes(Secao);
  const double saved = m_angleSecao;
  m_angleSecao = 0.0;
  // Each angle stands off by half of each gap, so the full gaps open between the two.
  const double A = m_Altura, h = m_AfastamentoHor / 2.0, v = m_AfastamentoVer / 2.0;
  const AcGePoint3d P = m_startPoint;
  kvAngleEntries(*this, P + AcGeVector3d(h, -v - A, 0), A, m_Largura, m_Espessura, m_RaioDobra);
  // The two lines are the horizontal and the vertical through the start point. Reflecting in one
  // and then the other is a half turn about it: with gaps 8 and 10 and Altura 50, the first angle
  // is set at (4, -55) and that point's image is (-4, 55).
  const AcGeLine3d first(P + AcGeVector3d(h, 0, 0), AcGeVector3d::kXAxis);
  const AcGeLine3d second(P + AcGeVector3d(0, -v - A, 0), AcGeVector3d::kYAxis);
  kvMirrorBack(*this, first, &second);
  appendSectionNodes(*m_geratriz);
  m_angleSecao = saved;
}

// The reference origin is where EixoX and EixoY put it: the start point unless a setter moved it.
void KvCantCruzLaminada::appendSectionNodes(KvGeratriz& g) const {
  const double A = m_Altura, h = m_AfastamentoHor / 2.0, v = m_AfastamentoVer / 2.0;
  KvGeratriz first;
  kvAngleNodes(first, AcGeVector3d(h, -v - A, 0), A, m_Largura, m_Espessura, m_RaioDobra);
  const AcGeVector3d heel = first.GetVertex(1);
  first.Add(AcGeVector3d(heel.x - h, v + heel.y, 0), 5000.0);
  // The copy is taken after the reference has been added, so both lists have the same number of
  // vertices. Its two reflections match the two mirror lines of CalculeSecao.
  KvGeratriz second(first);
  KvObject::Mirror_vetores(second, AcGeVector3d(0, 1, 0));
  KvObject::Mirror_vetores(second, AcGeVector3d(1, 0, 0));
  kvAppendPair(g, first, second);
  // Qtd is read only after the pair has been appended, so it indexes the last node. That node gets
  // the EixoX and EixoY position and keeps its own bulge value.
  const Adesk::UInt16 ref = g.Qtd();
  g.Troca(AcGeVector3d(m_EixoX, m_EixoY, 0), g.GetBulge(ref), ref);
}

// shownAt0 applies to section angles 0 and pi, shownAt90 to the other two quarter turns. Opposite
// views pass the same two codes the other way round, since what faces one is turned away from the
// other.
void KvCantCruzLaminada::sideView(KvVistas view, bool across, int shownAt0, int shownAt90) {
  assertWriteEnabled();
  ClearVertexes(view);
  const int k = kvRolledQuadrant(m_angleSecao);
  // Off the quarter turns the view stays empty, as its old entries have already been cleared.
  if (k < 0) return;
  // A quarter turn swaps the section's width and height, so the top view uses the horizontal gap
  // and Largura at 0 but the vertical gap and Altura at pi/2; the left and right views do the
  // reverse.
  const bool horizontal = (k % 2 == 0) == across;
  const double g = horizontal ? m_AfastamentoHor : m_AfastamentoVer;
  const double W = horizontal ? m_Largura : m_Altura;
  const int shown = k % 2 == 0 ? shownAt0 : shownAt90;
  // The offsets run outward from the axis: gap 8, thickness 5 and leg 50 give 4, 9 and 54. Code 2
  // makes the first edge kind visible and code 9 the second; the other one is hidden.
  kvBandView(*this, view, {m_startPoint, m_angleVista, m_comprimento}, g / 2.0,
             g / 2.0 + m_Espessura, g / 2.0 + W, shown == 2 ? kKvVisibleEdge : kKvHiddenEdge,
             shown == 9 ? kKvVisibleEdge : kKvHiddenEdge);
}

void KvCantCruzLaminada::CalculeSuperior() { sideView(Superior, true, 9, 2); }
void KvCantCruzLaminada::CalculeInferior() { sideView(Inferior, true, 2, 9); }
void KvCantCruzLaminada::CalculeEsquerda() { sideView(Esquerda, false, 9, 2); }
void KvCantCruzLaminada::CalculeDireita() { sideView(Direita, false, 2, 9); }

// Largura does not appear.
void KvCantCruzLaminada::getDimensoes(wchar_t* text) const {
  assertReadEnabled();
  kvJoinDimensions(text, {m_Espessura, m_Altura, m_AfastamentoHor, m_AfastamentoVer});
}

// The box of two rolled angles.
#include "rolled/KvCantLaminadaCaixa.h"

#include <cmath>

// The box's proxies allow nothing.
KV_MEMBER_DEFINE(KvCantLaminadaCaixa, 1, 0, KVCANTLAMINADACAIXA)

const KvMemberSpec<KvCantLaminadaCaixa>& KvCantLaminadaCaixa::spec() {
  // EixoX and EixoY are filed although no constructor takes them: CalculeSecao passes both fields
  // to nodes as output references.
  static const KvMemberSpec<KvCantLaminadaCaixa> s{
      L"CaixaLam",
      1,
      false,
      1,
      true,
      {&KvCantLaminadaCaixa::m_Largura, &KvCantLaminadaCaixa::m_Altura,
       &KvCantLaminadaCaixa::m_Espessura, &KvCantLaminadaCaixa::m_RaioDobra,
       &KvCantLaminadaCaixa::m_KgMetro, &KvCantLaminadaCaixa::m_EixoX,
       &KvCantLaminadaCaixa::m_EixoY, &KvCantLaminadaCaixa::m_Area},
      nullptr,
      false};
  return s;
}

// Leaves EixoX and EixoY alone, as they belong to the section calculation and not to the catalogue
// numbers given by the caller.
void KvCantLaminadaCaixa::setNumbers(double Altura, double Largura, double Espessura,
                                     double RaioDobra, double KgMetro, double Area) {
  m_Altura = Altura;
  m_Largura = Largura;
  m_Espessura = Espessura;
  m_RaioDobra = RaioDobra;
  m_KgMetro = KgMetro;
  m_Area = Area;
}

KvCantLaminadaCaixa::KvCantLaminadaCaixa(AcGePoint3d& start, AcGePoint3d& end, KvVistas view,
                                         double Altura, double Largura, double Espessura,
                                         double RaioDobra, double angleSecao, double KgMetro,
                                         double Area) {
  // The numbers must be in place before Calcule, since the gap, the outline and the mirror lines
  // are all worked out from them.
  setNumbers(Altura, Largura, Espessura, RaioDobra, KgMetro, Area);
  placeFromPoints(start, end, view, angleSecao);
  Calcule();
}

KvCantLaminadaCaixa::KvCantLaminadaCaixa(AcGePoint3d& start, KvVistas view, double Altura,
                                         double Largura, double Espessura, double RaioDobra,
                                         double angleSecao, double angleVista, double comprimento,
                                         double KgMetro, double Area) {
  setNumbers(Altura, Largura, Espessura, RaioDobra, KgMetro, Area);
  placeFromStart(start, view, comprimento, angleSecao, angleVista);
  Calcule();
}

KvCantLaminadaCaixa::KvCantLaminadaCaixa(KvCantLaminadaCaixa& source) : KvRolled() {
  copyReference(source, false);
}

KvCantLaminadaCaixa::KvCantLaminadaCaixa(KvCantLaminadaCaixa* source, int flag) {
  copyFlagged(source, flag);
}

// Section first, because it also passes EixoX and EixoY through nodes; regenerate then works with
// the finished section.
void KvCantLaminadaCaixa::Calcule() {
  assertWriteEnabled();
  CalculeSecao();
  regenerate();
}

// Works out to the thickness times (square root of 2 - 1), about 0.414: a thickness of 10 gives
// 4.14. The section, the nodes and the long views all take the gap from here, so they stay in step
// when it changes.
double KvCantLaminadaCaixa::GetD_Arco() const {
  assertReadEnabled();
  return std::cos(kvRolledPi / 4.0) * 2.0 * m_Espessura - m_Espessura;
}

void KvCantLaminadaCaixa::CalculeSecao() {
  assertWriteEnabled();
  // The section angle is zero only while the outline and nodes are built, and is restored at the
  // end.
  const double saved = m_angleSecao;
  m_angleSecao = 0.0;
  ClearVertexes(Secao);
  const double A = m_Altura, L = m_Largura, d = GetD_Arco();
  const AcGePoint3d P = m_startPoint;
  kvAngleEntries(*this, P, A, L, m_Espessura, m_RaioDobra);
  // The lines cross at ((L + d)/2, (A - d)/2) from the start point, and reflecting in both is a
  // half turn about that crossing. With both legs 100 and thickness 10, the start point's image
  // lies at (104.14, 95.86), so the second angle is pushed right and down by d and the toes stay
  // apart by the gap.
  const AcGeLine3d first(P + AcGeVector3d((L + d) / 2.0, A, 0), -AcGeVector3d::kYAxis);
  const AcGeLine3d second(P + AcGeVector3d(0, (A - d) / 2.0, 0), AcGeVector3d::kXAxis);
  kvMirrorBack(*this, first, &second);
  // The fields themselves are passed, so whatever the half-turn helper writes to its last two
  // arguments ends up in this member.
  nodes(*m_geratriz, m_EixoX, m_EixoY);
  m_angleSecao = saved;
}

// Repeats for the vertices what CalculeSecao does for the entries. The point added last to the
// first angle and the point given to kvAppendHalfTurn carry the same two offsets as the mirror
// lines, so the pairs must be changed together.
void KvCantLaminadaCaixa::nodes(KvGeratriz& g, double& EixoX, double& EixoY) const {
  const double A = m_Altura, L = m_Largura, d = GetD_Arco();
  KvGeratriz first;
  kvAngleNodes(first, AcGeVector3d(0, 0, 0), A, L, m_Espessura, m_RaioDobra);
  first.Add(AcGeVector3d((L + d) / 2.0, A, 0), 5000.0);
  kvAppendHalfTurn(g, first, AcGeVector3d(0, (A - d) / 2.0, 0), EixoX, EixoY);
}

// A const call can't update the member's reference, so the two results go to locals and are
// dropped.
void KvCantLaminadaCaixa::appendSectionNodes(KvGeratriz& g) const {
  double x = 0.0, y = 0.0;
  nodes(g, x, y);
}

// The band seen is one leg and the gap the toes leave, each side of the axis.
void KvCantLaminadaCaixa::sideView(KvVistas view, bool across) {
  assertWriteEnabled();
  ClearVertexes(view);
  const int k = kvRolledQuadrant(m_angleSecao);
  if (k < 0) return;
  // The top and bottom views look across Largura at 0 and pi and across Altura at the other
  // quarter turns; the left and right views do the opposite.
  const double W = (k % 2 == 0) == across ? m_Largura : m_Altura;
  // Half the overall width: a leg of 100 and thickness of 10 give 52.07, with the inner faces at
  // 42.07. The half turn makes the box look alike from opposite sides, so opposite views need no
  // tables of their own.
  const double o = (W + GetD_Arco()) / 2.0, t = m_Espessura, u = m_angleVista, D = m_comprimento;
  const AcGePoint3d P = m_startPoint;
  kvRolledLine(*this, view, P, u, D, 0.0, kKvAxisLine);
  const KvVector a = kvRolledLine(*this, view, P, u, D, o, kKvVisibleEdge);
  kvRolledLine(*this, view, P, u, D, o - t, kKvHiddenEdge);
  const KvVector b = kvRolledLine(*this, view, P, u, D, -o, kKvVisibleEdge);
  kvRolledLine(*this, view, P, u, D, -(o - t), kKvHiddenEdge);
  // The end lines join only the two outer edges, which is why just those two are kept.
  kvRolledEnd(*this, view, a.startPoint(), b.startPoint());
  kvRolledEnd(*this, view, a.endPoint(), b.endPoint());
}

void KvCantLaminadaCaixa::CalculeSuperior() { sideView(Superior, true); }
void KvCantLaminadaCaixa::CalculeInferior() { sideView(Inferior, true); }
void KvCantLaminadaCaixa::CalculeEsquerda() { sideView(Esquerda, false); }
void KvCantLaminadaCaixa::CalculeDireita() { sideView(Direita, false); }

void KvCantLaminadaCaixa::getDimensoes(wchar_t* text) const {
  assertReadEnabled();
  kvJoinDimensions(text, {m_Altura, m_Largura, m_Espessura});
}

// Both legs of the measured angle are Altura.
double KvCantLaminadaCaixa::getPerimetro() const {
  // Twice the full outline of one angle, so the faces turned towards the inside of the box are
  // counted as well.
  assertReadEnabled();
  return 2.0 * kvEdgeLength(*kvOneAngle(m_Altura, m_Altura, m_Espessura, m_EixoX, m_RaioDobra,
                                        m_KgMetro, m_Area));
}

// Returns the stored leg, not the outside size of the box, which is larger by GetD_Arco. The same
// holds for getLargura.
double KvCantLaminadaCaixa::getAltura() {
  double v = 0.0;
  Altura(v);
  return v;
}

double KvCantLaminadaCaixa::getEspessura() {
  double v = 0.0;
  Espessura(v);
  return v;
}

double KvCantLaminadaCaixa::getLargura() {
  double v = 0.0;
  Largura(v);
  return v;
}

void KvCantLaminadaCaixa::listLines() const {
  kvListPair({m_Altura, m_Largura, m_Espessura}, m_Area,
             {m_Altura, m_Altura, m_Espessura, m_Largura}, getArea());
}

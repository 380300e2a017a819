// The rolled angle: its outline and nodes from the catalogue numbers.
#include "rolled/KvCantLaminada.h"

#include <cmath>

#include "rolled/KvRolledPairs.h"

// Draws a single rolled angle, with legs that may differ, from its catalogue numbers. The
// constructors that take numbers store them through setNumbers, place the member and call Calcule,
// which builds the section first and regenerates after. The outline comes from kvAngleEntries and
// the matching vertices from kvAngleNodes, with the reference point added behind them. The four
// long views differ only in the small tables they hand to sideView, which reads one column
// according to the section angle.
KV_MEMBER_DEFINE(KvCantLaminada, 1, 3071, KV_PERFIL_CANT_LAMINADA)

const KvMemberSpec<KvCantLaminada>& KvCantLaminada::spec() {
  static const KvMemberSpec<KvCantLaminada> s{
      L"LLam",
      1,
      false,
      1,
      true,
      {&KvCantLaminada::m_Largura, &KvCantLaminada::m_Altura, &KvCantLaminada::m_Espessura,
       &KvCantLaminada::m_RaioDobra, &KvCantLaminada::m_KgMetro, &KvCantLaminada::m_EixoX,
       &KvCantLaminada::m_EixoY, &KvCantLaminada::m_Area},
      nullptr,
      false};
  return s;
}

// The parameters are eight doubles in a different order from the member list in spec: Altura
// precedes Largura, and EixoX and EixoY precede RaioDobra. The compiler can't catch a mix-up, so
// check each call by position.
void KvCantLaminada::setNumbers(double Altura, double Largura, double Espessura, double EixoX,
                                double EixoY, double RaioDobra, double KgMetro, double Area) {
  m_Altura = Altura;
  m_Largura = Largura;
  m_Espessura = Espessura;
  m_EixoX = EixoX;
  m_EixoY = EixoY;
  m_RaioDobra = RaioDobra;
  m_KgMetro = KgMetro;
  m_Area = Area;
}

KvCantLaminada::KvCantLaminada(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double Altura,
                               double Largura, double Espessura, double EixoX, double EixoY,
                               double RaioDobra, double angleSecao, double KgMetro, double Area) {
  setNumbers(Altura, Largura, Espessura, EixoX, EixoY, RaioDobra, KgMetro, Area);
  placeFromPoints(start, end, view, angleSecao);
  Calcule();
}

KvCantLaminada::KvCantLaminada(AcGePoint3d& start, KvVistas view, double Altura, double Largura,
                               double Espessura, double EixoX, double EixoY, double RaioDobra,
                               double angleSecao, double angleVista, double comprimento,
                               double KgMetro, double Area) {
  setNumbers(Altura, Largura, Espessura, EixoX, EixoY, RaioDobra, KgMetro, Area);
  placeFromStart(start, view, comprimento, angleSecao, angleVista);
  Calcule();
}

KvCantLaminada::KvCantLaminada(KvCantLaminada& source) : KvRolled() { copyReference(source, true); }

// Makes a drawing of the same angle in another view. With a null source it returns before copying
// or calculating, so the new object has no section yet.
KvCantLaminada::KvCantLaminada(KvCantLaminada* source, KvVistas view) {
  assertWriteEnabled();
  if (source == nullptr) return;
  copyNumbers(*source);
  m_normal = source->m_normal;
  m_startPoint = source->m_startPoint;
  m_endPoint = source->m_endPoint;
  // The length is measured again from the copied points rather than taken from the source.
  m_comprimento = m_startPoint.distanceTo(m_endPoint);
  m_vista = view;
  // The copy is always drawn unrotated, along the X axis of its view.
  m_angleVista = 0.0;
  // Both angles must be zero before Calcule runs. A section angle of zero also makes the long
  // views read the first column of their tables.
  m_angleSecao = 0.0;
  Calcule();
}

KvCantLaminada::KvCantLaminada(KvCantLaminada* source, int flag) { copyFlagged(source, flag); }

void KvCantLaminada::Calcule() {
  assertWriteEnabled();
  CalculeSecao();
  regenerate();
}

void KvCantLaminada::CalculeSecao() {
  assertWriteEnabled();
  // Entries and nodes are both laid out unrotated, so the real angle is held here and restored
  // only after the nodes are in.
  const double saved = m_angleSecao;
  m_angleSecao = 0.0;
  ClearVertexes(Secao);
  kvAngleEntries(*this, m_startPoint, m_Altura, m_Largura, m_Espessura, m_RaioDobra);
  appendSectionNodes(*m_geratriz);
  m_angleSecao = saved;
}

void KvCantLaminada::appendSectionNodes(KvGeratriz& g) const {
  kvAngleNodes(g, AcGeVector3d(0, 0, 0), m_Altura, m_Largura, m_Espessura, m_RaioDobra);
  // The reference must follow the outline vertices, and it is measured from the start point, where
  // the angle is set.
  g.Add(AcGeVector3d(m_EixoX, m_EixoY, 0), 5000.0);
}

// Per section angle 0, pi/2, pi, 3pi/2: the leg seen (0 the leg L, 1 the leg H), the side and
// the kind of the inner face.
void KvCantLaminada::sideView(KvVistas view, const int legs[4], const int signs[4],
                              const int types[4]) {
  assertWriteEnabled();
  ClearVertexes(view);
  // The index selects the same column in all three tables. A negative one would read before their
  // start, so the method leaves first, with the view already cleared.
  const int k = kvRolledQuadrant(m_angleSecao);
  if (k < 0) return;
  const double E = legs[k] == 0 ? m_EixoY : m_EixoX;
  const double W = legs[k] == 0 ? m_Largura : m_Altura;
  // The table entry is cast straight to KvVectorType, so renumbering that enum would change the
  // inner face in all four views without a compile error.
  kvLegView(*this, view, {m_startPoint, m_angleVista, m_comprimento}, signs[k], E, W, m_Espessura,
            static_cast<KvVectorType>(types[k]));
}

void KvCantLaminada::CalculeSuperior() {
  // The leg seen alternates with each quarter turn: an angle with Altura 100 and Largura 65 shows
  // a band 65 wide at 0 and 100 wide at pi/2. The bottom view has the same legs and sides.
  static const int legs[4] = {0, 1, 0, 1}, signs[4] = {1, 1, -1, -1}, types[4] = {1, 2, 1, 1};
  sideView(Superior, legs, signs, types);
}

void KvCantLaminada::CalculeInferior() {
  static const int legs[4] = {0, 1, 0, 1}, signs[4] = {1, 1, -1, -1}, types[4] = {2, 1, 1, 2};
  sideView(Inferior, legs, signs, types);
}

void KvCantLaminada::CalculeEsquerda() {
  // Seen from the left or right, the legs come in the opposite order to the top view: Altura at 0,
  // Largura at pi/2. The right view shares these legs and sides.
  static const int legs[4] = {1, 0, 1, 0}, signs[4] = {1, -1, -1, 1}, types[4] = {1, 1, 2, 2};
  sideView(Esquerda, legs, signs, types);
}

void KvCantLaminada::CalculeDireita() {
  static const int legs[4] = {1, 0, 1, 0}, signs[4] = {1, -1, -1, 1}, types[4] = {2, 1, 1, 1};
  sideView(Direita, legs, signs, types);
}

void KvCantLaminada::getDimensoes(wchar_t* text) const {
  assertReadEnabled();
  kvJoinDimensions(text, {m_Altura, m_Largura, m_Espessura});
}

// Builds a throwaway section at the origin and measures that. Angles and length are passed as zero
// because the outline length depends on neither.
double KvCantLaminada::getPerimetro() const {
  assertReadEnabled();
  AcGePoint3d origin(0, 0, 0);
  KvCantLaminada tmp(origin, Secao, m_Altura, m_Largura, m_Espessura, m_EixoX, m_EixoY, m_RaioDobra,
                     0.0, 0.0, 0.0, m_KgMetro, m_Area);
  return kvEdgeLength(tmp);
}

// The value comes through an output argument that starts at zero, as in the two getters below.
double KvCantLaminada::getAltura() {
  double v = 0.0;
  Altura(v);
  return v;
}

double KvCantLaminada::getEspessura() {
  double v = 0.0;
  Espessura(v);
  return v;
}

double KvCantLaminada::getLargura() {
  double v = 0.0;
  Largura(v);
  return v;
}

void KvCantLaminada::listLines() const {
  kvListDimensionLine(kvListNumbers({m_Altura, m_Largura, m_Espessura}));
  kvListAreaLine(getArea());
}

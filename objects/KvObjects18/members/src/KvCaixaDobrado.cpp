// The cold-formed I: two channels facing each other.
#include "members/KvCaixaDobrado.h"

#include <cmath>

#include "members/src/KvBuiltUpChannels.h"

// Models a box made of two equal channels whose open sides face each other across a gap.
// Define_geratriz takes one channel's centre line from KvUDobrado, finds the mirror axis in the
// middle of the gap and lets kvAppendMirroredChannels add both pieces. The constructors store the
// dimensions and the position before buildOutline, because the outline is derived from them.
// Perimeter and listing use a temporary channel with the same numbers.
KV_MEMBER_DEFINE(KvCaixaDobrado, 2, 3071, KVCAIXADOBRADO)

namespace {
const double kHalfPi = 1.5707963267948966;
}

const KvMemberSpec<KvCaixaDobrado>& KvCaixaDobrado::spec() {
  static const KvMemberSpec<KvCaixaDobrado> s{
      L"Caixa",
      2,
      true,
      2,
      false,
      {&KvCaixaDobrado::m_espessura, &KvCaixaDobrado::m_altura, &KvCaixaDobrado::m_mesa,
       &KvCaixaDobrado::m_raio, &KvCaixaDobrado::m_gap, &KvCaixaDobrado::m_enrig},
      &KvCaixaDobrado::m_espessura};
  return s;
}

KvCaixaDobrado::KvCaixaDobrado(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double altura,
                               double mesa, double espessura, double raio, double gap,
                               double angleSecao, double enrig) {
  // All six numbers must be in place before buildOutline is called at the end.
  m_altura = altura;
  m_mesa = mesa;
  m_espessura = espessura;
  m_raio = raio;
  m_gap = gap;
  m_enrig = enrig;
  placeFromPoints(start, end, view, angleSecao);
  buildOutline(start);
}

KvCaixaDobrado::KvCaixaDobrado(AcGePoint3d& start, KvVistas view, double altura, double mesa,
                               double espessura, double raio, double gap, double length,
                               double angleSecao, double angleVista, double enrig) {
  m_altura = altura;
  m_mesa = mesa;
  m_espessura = espessura;
  m_raio = raio;
  m_gap = gap;
  m_enrig = enrig;
  placeFromStart(start, view, length, angleSecao, angleVista);
  buildOutline(start);
}

// Takes what the reference copy of the other classes takes, so that nothing is lost.
KvCaixaDobrado::KvCaixaDobrado(KvCaixaDobrado& source) : KvMember() { copyMemberRef(source, 1); }

KvCaixaDobrado::KvCaixaDobrado(KvCaixaDobrado* source, int flag) { copyMember(source, flag); }

void KvCaixaDobrado::Define_geratriz(KvGeratriz& g) {
  assertWriteEnabled();
  // The same flange width is given twice and both bends are right angles, so the channel is
  // symmetric.
  const KvGeratriz a = KvUDobrado::centreLine(m_altura, m_mesa, m_mesa, m_espessura, m_raio,
                                              kHalfPi, kHalfPi, m_enrig);
  // Without lips the first node is the tip of a flange, and the axis lies half the gap beyond it.
  double axis = a.GetVertex(0).x + m_gap / 2.0;
  // With lips the first node is on the lip's centre line, so half a thickness more is needed to
  // reach its outer face. With a gap of 10 and a thickness of 3, the axis lies 5 + 1.5 = 6.5
  // beyond the node.
  if (m_enrig != 0.0) axis += m_espessura / 2.0;
  kvAppendMirroredChannels(a, axis, m_espessura, g);
}

void KvCaixaDobrado::getDimensoes(wchar_t* text) const {
  assertReadEnabled();
  if (m_enrig > 0.0)
    kvJoinDimensions(text, {m_altura, m_mesa, m_espessura, m_enrig});
  else
    kvJoinDimensions(text, {m_altura, m_mesa, m_espessura});
}

double KvCaixaDobrado::getPerimetro() const {
  assertReadEnabled();
  AcGePoint3d o(0, 0, 0);
  KvUDobrado channel(o, Secao, m_altura, m_mesa, m_mesa, m_espessura, m_raio, kHalfPi, kHalfPi, 0.0,
                     0.0, 0.0, m_enrig);
  return kvEdgeLength(channel);
}

double KvCaixaDobrado::getAltura() {
  assertReadEnabled();
  return m_altura;
}

double KvCaixaDobrado::getEspessura() {
  assertReadEnabled();
  return m_espessura;
}

double KvCaixaDobrado::getLargura() {
  assertReadEnabled();
  // Two flanges of 50 and a gap of 10 give a width of 110.
  return 2.0 * m_mesa + m_gap;
}

void KvCaixaDobrado::listLines() const {
  AcGePoint3d o(0, 0, 0);
  KvUDobrado channel(o, Secao, m_altura, m_mesa, m_mesa, m_espessura, m_raio, kHalfPi, kHalfPi,
                     m_comprimento, 0.0, 0.0, m_enrig);
  std::wstring text = kvListNumbers({m_altura, m_mesa, m_espessura});
  // The sign of the lip value is dropped, so the list shows its size alone.
  if (m_enrig != 0.0) text += L"x" + kvListNumbers({std::fabs(m_enrig)});
  kvListBuiltUp(channel, text, m_gap, getArea());
}

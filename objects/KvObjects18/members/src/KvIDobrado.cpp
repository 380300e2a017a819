// The cold-formed I: two channels back to back.
#include "members/KvIDobrado.h"

#include <cmath>

#include "members/src/KvBuiltUpChannels.h"

KV_MEMBER_DEFINE(KvIDobrado, 2, 3071, KVIDOBRADO)

namespace {
const double kHalfPi = 1.5707963267948966;
}

const KvMemberSpec<KvIDobrado>& KvIDobrado::spec() {
  static const KvMemberSpec<KvIDobrado> s{
      L"UU I",
      2,
      true,
      2,
      false,
      {&KvIDobrado::m_espessura, &KvIDobrado::m_altura, &KvIDobrado::m_mesa1, &KvIDobrado::m_mesa2,
       &KvIDobrado::m_raio, &KvIDobrado::m_gap, &KvIDobrado::m_enrig},
      &KvIDobrado::m_espessura};
  return s;
}

// Lip and angles stand in different places in the two placing constructors. All are doubles, so
// the compiler does not catch a swapped argument.
KvIDobrado::KvIDobrado(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double altura,
                       double mesa1, double mesa2, double espessura, double raio, double gap,
                       double angleSecao, double enrig) {
  m_altura = altura;
  m_mesa1 = mesa1;
  m_mesa2 = mesa2;
  m_espessura = espessura;
  m_raio = raio;
  m_gap = gap;
  m_enrig = enrig;
  placeFromPoints(start, end, view, angleSecao);
  buildOutline(start);
}

KvIDobrado::KvIDobrado(AcGePoint3d& start, KvVistas view, double altura, double mesa1, double mesa2,
                       double espessura, double raio, double gap, double length, double angleSecao,
                       double angleVista, double enrig) {
  m_altura = altura;
  m_mesa1 = mesa1;
  m_mesa2 = mesa2;
  m_espessura = espessura;
  m_raio = raio;
  m_gap = gap;
  m_enrig = enrig;
  placeFromStart(start, view, length, angleSecao, angleVista);
  buildOutline(start);
}

KvIDobrado::KvIDobrado(KvIDobrado* source, int flag) { copyMember(source, flag); }

void KvIDobrado::Define_geratriz(KvGeratriz& g) {
  assertWriteEnabled();
  const KvGeratriz a = KvUDobrado::centreLine(m_altura, m_mesa1, m_mesa2, m_espessura, m_raio,
                                              kHalfPi, kHalfPi, m_enrig);
  // The mirror axis lies half the gap beyond the first flange's width. With the first node at x
  // 50, flange 50 and gap 10 it falls at -5; a lip with thickness 3 shifts it to -3.5.
  double axis = a.GetVertex(0).x - m_gap / 2.0 - m_mesa1;
  if (m_enrig != 0.0) axis += m_espessura / 2.0;
  kvAppendMirroredChannels(a, axis, m_espessura, g);
}

void KvIDobrado::getDimensoes(wchar_t* text) const {
  assertReadEnabled();
  kvJoinDimensions(text, {m_altura, m_mesa1, m_espessura});
}

double KvIDobrado::getPerimetro() const {
  assertReadEnabled();
  AcGePoint3d o(0, 0, 0);
  // Measures one channel of zero length in section view; the gap plays no part in it.
  KvUDobrado channel(o, Secao, m_altura, m_mesa1, m_mesa2, m_espessura, m_raio, kHalfPi, kHalfPi,
                     0.0, 0.0, 0.0, m_enrig);
  return kvEdgeLength(channel);
}

double KvIDobrado::getAltura() {
  assertReadEnabled();
  return m_altura;
}

double KvIDobrado::getEspessura() {
  assertReadEnabled();
  return m_espessura;
}

double KvIDobrado::getLargura() {
  assertReadEnabled();
  // The wider flange decides: flanges 50 and 60 with gap 10 give 130.
  return 2.0 * (m_mesa1 > m_mesa2 ? m_mesa1 : m_mesa2) + m_gap;
}

void KvIDobrado::listLines() const {
  AcGePoint3d o(0, 0, 0);
  KvUDobrado channel(o, Secao, m_altura, m_mesa1, m_mesa2, m_espessura, m_raio, kHalfPi, kHalfPi,
                     m_comprimento, 0.0, 0.0, m_enrig);
  // Only the wider flange is listed, and the lip is added without its sign when it is not 0.
  std::wstring text = kvListNumbers({m_altura, m_mesa1 > m_mesa2 ? m_mesa1 : m_mesa2, m_espessura});
  if (m_enrig != 0.0) text += L"x" + kvListNumbers({std::fabs(m_enrig)});
  kvListBuiltUp(channel, text, m_gap, getArea());
}

// The hat section: four quarter bends on one centre line, symmetric about the flange's middle.
#include "members/KvCartola.h"

#include "drawing/KvGeomUtils.h"

// Models a hat-shaped member by its centre line. Each constructor stores the five dimensions,
// places the member from two points or from a start and a length, and builds the outline last,
// because Define_geratriz works from the stored dimensions. The measures read the same fields,
// while the perimeter comes from a temporary member in section view.
KV_MEMBER_DEFINE(KvCartola, 2, 3071, KVCARTOLA)

const KvMemberSpec<KvCartola>& KvCartola::spec() {
  // Version 1 records filed no reference node.
  static const KvMemberSpec<KvCartola> s{
      L"Cart",
      2,
      true,
      2,
      false,
      {&KvCartola::m_espessura, &KvCartola::m_altura, &KvCartola::m_mesa, &KvCartola::m_raio,
       &KvCartola::m_enrig},
      &KvCartola::m_espessura};
  return s;
}

void KvCartola::setNumbers(double altura, double mesa, double espessura, double raio,
                           double enrig) {
  m_altura = altura;
  m_mesa = mesa;
  m_espessura = espessura;
  m_raio = raio;
  m_enrig = enrig;
}

KvCartola::KvCartola(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double altura,
                     double mesa, double espessura, double raio, double enrig, double angleSecao) {
  setNumbers(altura, mesa, espessura, raio, enrig);
  placeFromPoints(start, end, view, angleSecao);
  buildOutline(start);
}

KvCartola::KvCartola(AcGePoint3d& start, KvVistas view, double altura, double mesa,
                     double espessura, double raio, double enrig, double length, double angleSecao,
                     double angleVista) {
  setNumbers(altura, mesa, espessura, raio, enrig);
  placeFromStart(start, view, length, angleSecao, angleVista);
  buildOutline(start);
}

KvCartola::KvCartola(KvCartola* source, int flag) { copyMember(source, flag); }

void KvCartola::Define_geratriz(KvGeratriz& g) {
  assertWriteEnabled();
  const double t = m_espessura, r = m_raio, h = m_altura, m = m_mesa, e = m_enrig;
  // Each bend joins two straight runs with a centre-line radius of r + t/2. With h 100, m 60, t 2,
  // r 3 and e 20 the first bend goes from (15, 0) to (19, 4), and the path ends at x 96, the
  // figure getLargura gives. The last node lies at x 48, on the axis of symmetry, and not on the
  // path.
  const double B = -Calcula_Bulge(3.14159265358979323846 / 2.0, 1);
  g.Add(AcGeVector3d(0.0, 0.0, 0.0), 0.0);
  g.Add(AcGeVector3d(e - r - t, 0.0, 0.0), B);
  g.Add(AcGeVector3d(e - t / 2.0, r + t / 2.0, 0.0), 0.0);
  g.Add(AcGeVector3d(e - t / 2.0, h - 1.5 * t - r, 0.0), -B);
  g.Add(AcGeVector3d(e + r, h - t, 0.0), 0.0);
  g.Add(AcGeVector3d(e + m - r - 2.0 * t, h - t, 0.0), -B);
  g.Add(AcGeVector3d(e + m - 1.5 * t, h - 1.5 * t - r, 0.0), 0.0);
  g.Add(AcGeVector3d(e + m - 1.5 * t, r + t / 2.0, 0.0), B);
  g.Add(AcGeVector3d(e + m - t + r, 0.0, 0.0), 0.0);
  g.Add(AcGeVector3d(2.0 * e + m - 2.0 * t, 0.0, 0.0), 0.0);
  g.Add(AcGeVector3d(e - t + m / 2.0, h / 2.0, 0.0), 5000.0);
}

void KvCartola::getDimensoes(wchar_t* text) const {
  assertReadEnabled();
  kvJoinDimensions(text, {m_altura, m_mesa, m_enrig, m_espessura});
}

double KvCartola::getPerimetro() const {
  assertReadEnabled();
  AcGePoint3d o(0, 0, 0);
  // The temporary has zero length and the section view, so the result does not depend on the view,
  // position or cuts of this member.
  KvCartola tmp(o, Secao, m_altura, m_mesa, m_espessura, m_raio, m_enrig, 0.0, 0.0, 0.0);
  return kvEdgeLength(tmp);
}

double KvCartola::getAltura() {
  assertReadEnabled();
  return m_altura;
}

double KvCartola::getEspessura() {
  assertReadEnabled();
  return m_espessura;
}

double KvCartola::getLargura() {
  assertReadEnabled();
  return 2.0 * m_enrig + m_mesa - 2.0 * getEspessura();
}

void KvCartola::listLines() const {
  kvListDimensionLine(kvListNumbers({m_altura, m_mesa, m_enrig, m_espessura}));
  kvListAreaLine(getArea());
}

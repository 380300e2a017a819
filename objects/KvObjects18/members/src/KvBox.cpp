// The rectangular box: a closed centre line with quarter arcs at the corners.
#include "members/KvBox.h"

#include "drawing/KvGeomUtils.h"

// Models a rectangular tube from its height, width, thickness and corner radius. The placing
// constructors store these numbers and the position before they call buildOutline, since
// Define_geratriz works from the stored values. The perimeter is measured on a temporary section
// of the same size, so this member's own view and angles do not affect it.
KV_MEMBER_DEFINE(KvBox, 1, 3071, KVBOX)

const KvMemberSpec<KvBox>& KvBox::spec() {
  static const KvMemberSpec<KvBox> s{
      L"[]",
      1,
      false,
      0,
      true,
      {&KvBox::m_espessura, &KvBox::m_altura, &KvBox::m_largura, &KvBox::m_raio},
      &KvBox::m_espessura};
  return s;
}

KvBox::KvBox(AcGePoint3d& start, KvVistas view, double altura, double largura, double espessura,
             double raio, double length, double angleSecao, double angleVista) {
  m_altura = altura;
  m_largura = largura;
  m_espessura = espessura;
  m_raio = raio;
  placeFromStart(start, view, length, angleSecao, angleVista);
  buildOutline(start);
}

KvBox::KvBox(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double altura, double largura,
             double espessura, double raio, double angleSecao) {
  m_altura = altura;
  m_largura = largura;
  m_espessura = espessura;
  m_raio = raio;
  placeFromPoints(start, end, view, angleSecao);
  buildOutline(start);
}

KvBox::KvBox(KvBox* source, int flag) { copyMember(source, flag); }

KvBox::KvBox(KvBox& source, int flag) : KvMember() { copyMemberRef(source, flag); }

void KvBox::Define_geratriz(KvGeratriz& g) {
  assertWriteEnabled();
  const double e = m_espessura, h = m_altura, b = m_largura, r = m_raio;
  const double B = Calcula_Bulge(1.5707963267948966, 1);
  // The centre line lies half a thickness inside the outer faces and runs clockwise from the
  // middle of the bottom side. With b = 50, h = 100, e = 4 and r = 6 it starts at (25, 2), and its
  // first arc goes from (10, 2) to (2, 10) with radius r + e / 2 = 8.
  const double nodes[][3] = {
      {b / 2, e / 2, 0},           {e + r, e / 2, B},     {e / 2, e + r, 0},
      {e / 2, h - (e + r), B},     {e + r, h - e / 2, 0}, {b - e - r, h - e / 2, B},
      {b - e / 2, h - (e + r), 0}, {b - e / 2, e + r, B}, {b - e - r, e / 2, 0},
      {b / 2, e / 2, 0},           {b / 2, h / 2, 5000}};
  for (const auto& n : nodes) g.Add(AcGeVector3d(n[0], n[1], 0.0), n[2]);
}

void KvBox::getDimensoes(wchar_t* text) const {
  assertReadEnabled();
  kvJoinDimensions(text, {m_altura, m_largura, m_espessura});
}

double KvBox::getPerimetro() const {
  assertReadEnabled();
  AcGePoint3d o(0, 0, 0);
  KvBox tmp(o, Secao, m_altura, m_largura, m_espessura, m_raio, 0.0, 0.0, 0.0);
  // The centre line starts and ends at the same point of the bottom side, and the two thicknesses
  // belonging to those ends are no part of the perimeter.
  return kvEdgeLength(tmp) - 2.0 * m_espessura;
}

double KvBox::getAltura() {
  assertReadEnabled();
  return m_altura;
}

double KvBox::getEspessura() {
  assertReadEnabled();
  return m_espessura;
}

double KvBox::getLargura() {
  assertReadEnabled();
  return m_largura;
}

void KvBox::listLines() const {
  kvListDimensionLine(kvListNumbers({m_altura, m_largura, m_espessura}));
  kvListAreaLine(getArea());
}

// The angles in U: one square angle and its mirror image across the middle of the gap.
#include "members/KvCantUDobrada.h"

#include <cmath>

#include "members/src/KvBuiltUpAngles.h"
#include "members/src/KvBuiltUpChannels.h"

// Models two equal right angles whose second legs point at each other across the gap, so that
// together they form a U. Define_geratriz takes one angle's centre line, puts the mirror axis
// beyond the free end of the second leg and lets kvAppendMirroredChannels add both pieces.
// Perimeter and listing come from the shared angle helpers and use the same stored numbers.
KV_MEMBER_DEFINE(KvCantUDobrada, 1, 3071, KVCANTONEIRA_U_DOBRADA)

namespace {
const double kHalfPi = 1.5707963267948966;
}

const KvMemberSpec<KvCantUDobrada>& KvCantUDobrada::spec() {
  static const KvMemberSpec<KvCantUDobrada> s{
      L"CantU",
      1,
      true,
      1,
      false,
      {&KvCantUDobrada::m_espessura, &KvCantUDobrada::m_aba1, &KvCantUDobrada::m_aba2,
       &KvCantUDobrada::m_raio, &KvCantUDobrada::m_gap, &KvCantUDobrada::m_enrig},
      &KvCantUDobrada::m_espessura};
  return s;
}

void KvCantUDobrada::setNumbers(double aba1, double aba2, double espessura, double raio, double gap,
                                double enrig) {
  m_aba1 = aba1;
  m_aba2 = aba2;
  m_espessura = espessura;
  m_raio = raio;
  m_gap = gap;
  m_enrig = enrig;
}

KvCantUDobrada::KvCantUDobrada(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double aba1,
                               double aba2, double espessura, double raio, double gap,
                               double angleSecao, double enrig) {
  // The numbers come first, then the position, and buildOutline last, since it depends on both.
  setNumbers(aba1, aba2, espessura, raio, gap, enrig);
  placeFromPoints(start, end, view, angleSecao);
  buildOutline(start);
}

KvCantUDobrada::KvCantUDobrada(AcGePoint3d& start, KvVistas view, double aba1, double aba2,
                               double espessura, double raio, double gap, double length,
                               double angleSecao, double angleVista, double enrig) {
  setNumbers(aba1, aba2, espessura, raio, gap, enrig);
  placeFromStart(start, view, length, angleSecao, angleVista);
  buildOutline(start);
}

KvCantUDobrada::KvCantUDobrada(KvCantUDobrada* source, int flag) { copyMember(source, flag); }

void KvCantUDobrada::Define_geratriz(KvGeratriz& g) {
  assertWriteEnabled();
  // The angle is always a right one here, so no interior angle is stored.
  const KvGeratriz a = kvAngleOutline(m_aba1, m_aba2, m_espessura, m_raio, kHalfPi, m_enrig);
  // Lips move the first node away from the first leg's centre line, so x0 must be corrected by the
  // lip value before the leg length can be added.
  const double x0 = a.GetVertex(0).x, t = m_espessura, c = m_enrig, half = m_gap / 2.0;
  // The three cases lead to the same axis, b2 - t / 2 + half, because lips do not lengthen the
  // second leg. With a second leg of 50, a gap of 10 and t = 3 it is 53.5: 0 + 50 + 5 - 1.5
  // without lips, 13.5 - 15 + 50 + 5 with a lip of 15, and -13.5 + 15 - 3 + 50 + 5 with a lip of
  // -15.
  double axis = 0.0;
  // The free ends of the second legs (the outer faces of their lips) lie half the gap from the axis.
  if (c == 0.0)
    axis = x0 + m_aba2 + half - t / 2.0;
  else if (c > 0.0)
    axis = x0 - c + m_aba2 + half;
  else
    axis = x0 + std::fabs(c) - t + m_aba2 + half;
  kvAppendMirroredChannels(a, axis, t, g);
}

void KvCantUDobrada::getDimensoes(wchar_t* text) const {
  assertReadEnabled();
  kvJoinDimensions(text, {m_aba1, m_aba2, m_espessura});
}

double KvCantUDobrada::getPerimetro() const {
  assertReadEnabled();
  return 2.0 * kvAnglePerimeter(m_aba1, m_aba2, m_espessura, m_raio, kHalfPi, m_enrig);
}

double KvCantUDobrada::getAltura() {
  assertReadEnabled();
  return m_aba1;
}

double KvCantUDobrada::getEspessura() {
  assertReadEnabled();
  return m_espessura;
}

double KvCantUDobrada::getLargura() {
  assertReadEnabled();
  // This agrees with the outline: from the back at -1.5 to an axis at 53.5 is 55, and twice that
  // is 2 * 50 + 10 = 110.
  return 2.0 * m_aba2 + m_gap;
}

void KvCantUDobrada::listLines() const {
  kvListBuiltUpAngles(m_aba1, m_aba2, m_espessura, m_raio, kHalfPi, m_comprimento, m_enrig, m_gap,
                      getArea());
}

Acad::ErrorStatus KvCantUDobrada::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  // The check comes first because the base class is handed the filer next.
  if (filer == nullptr) return Acad::eInvalidInput;
  KvObject::dxfOutFields(filer);
  return dxfOutClass(filer);
}

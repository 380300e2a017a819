// The angles in T: one square angle and its mirror image across the middle of the gap.
#include "members/KvCantTDobrada.h"

#include <cmath>

#include "members/src/KvBuiltUpAngles.h"
#include "members/src/KvBuiltUpChannels.h"

// Models two equal right angles set back to back, with the gap between their first legs.
// Define_geratriz gets one angle's centre line from kvAngleOutline, places the mirror axis on the
// first-leg side and has kvAppendMirroredChannels add the angle and its reflection. The sign of
// the lip value decides whether the gap is measured from the backs of the legs or from the lip
// ends.
KV_MEMBER_DEFINE(KvCantTDobrada, 1, 3071, KVCANTONEIRA_T_DOBRADA)

namespace {
const double kHalfPi = 1.5707963267948966;
}

const KvMemberSpec<KvCantTDobrada>& KvCantTDobrada::spec() {
  static const KvMemberSpec<KvCantTDobrada> s{
      L"2LLam",
      1,
      true,
      1,
      false,
      {&KvCantTDobrada::m_espessura, &KvCantTDobrada::m_aba1, &KvCantTDobrada::m_aba2,
       &KvCantTDobrada::m_raio, &KvCantTDobrada::m_gap, &KvCantTDobrada::m_enrig},
      &KvCantTDobrada::m_espessura};
  return s;
}

void KvCantTDobrada::setNumbers(double aba1, double aba2, double espessura, double raio, double gap,
                                double enrig) {
  m_aba1 = aba1;
  m_aba2 = aba2;
  m_espessura = espessura;
  m_raio = raio;
  m_gap = gap;
  m_enrig = enrig;
}

KvCantTDobrada::KvCantTDobrada(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double aba1,
                               double aba2, double espessura, double raio, double gap,
                               double angleSecao, double enrig) {
  // Define_geratriz reads these members, so they are set before buildOutline.
  setNumbers(aba1, aba2, espessura, raio, gap, enrig);
  placeFromPoints(start, end, view, angleSecao);
  buildOutline(start);
}

KvCantTDobrada::KvCantTDobrada(AcGePoint3d& start, KvVistas view, double aba1, double aba2,
                               double espessura, double raio, double gap, double length,
                               double angleSecao, double angleVista, double enrig) {
  setNumbers(aba1, aba2, espessura, raio, gap, enrig);
  placeFromStart(start, view, length, angleSecao, angleVista);
  buildOutline(start);
}

KvCantTDobrada::KvCantTDobrada(KvCantTDobrada* source, int flag) { copyMember(source, flag); }

void KvCantTDobrada::Define_geratriz(KvGeratriz& g) {
  assertWriteEnabled();
  const KvGeratriz a = kvAngleOutline(m_aba1, m_aba2, m_espessura, m_raio, kHalfPi, m_enrig);
  // x0 is 0 without lips and the end of the first lip otherwise: c - t / 2 for an inward lip, c +
  // t / 2 for an outward one, where c is negative.
  const double x0 = a.GetVertex(0).x, t = m_espessura, c = m_enrig, half = m_gap / 2.0;
  // With a gap of 10 and t = 3, no lip gives 0 - 5 - 1.5 = -6.5, and an inward lip of 15 gives
  // 13.5 - 15 - 5 = -6.5, the same axis. An outward lip of 15 ends at -13.5, which moves the axis
  // to -18.5.
  double axis = 0.0;
  // The backs of the first legs (or the ends of outward lips) lie half the gap from the axis.
  if (c == 0.0)
    axis = x0 - half - t / 2.0;
  else if (c > 0.0)
    axis = x0 - c - half;
  else
    axis = x0 - half;
  kvAppendMirroredChannels(a, axis, t, g);
}

void KvCantTDobrada::getDimensoes(wchar_t* text) const {
  assertReadEnabled();
  kvJoinDimensions(text, {m_aba1, m_aba2, m_espessura});
}

double KvCantTDobrada::getPerimetro() const {
  assertReadEnabled();
  // The two angles do not touch in the outline, so each counts with its full perimeter.
  return 2.0 * kvAnglePerimeter(m_aba1, m_aba2, m_espessura, m_raio, kHalfPi, m_enrig);
}

double KvCantTDobrada::getAltura() {
  assertReadEnabled();
  return m_aba1;
}

double KvCantTDobrada::getEspessura() {
  assertReadEnabled();
  return m_espessura;
}

double KvCantTDobrada::getLargura() {
  assertReadEnabled();
  // Second legs of 50 and a gap of 10 give 110.
  return 2.0 * m_aba2 + m_gap;
}

void KvCantTDobrada::listLines() const {
  kvListBuiltUpAngles(m_aba1, m_aba2, m_espessura, m_raio, kHalfPi, m_comprimento, m_enrig, m_gap,
                      getArea());
}

Acad::ErrorStatus KvCantTDobrada::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  // A null filer is refused before the base data, which comes ahead of the class data, is written.
  if (filer == nullptr) return Acad::eInvalidInput;
  KvObject::dxfOutFields(filer);
  return dxfOutClass(filer);
}

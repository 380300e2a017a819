// The cold-formed Z: its centre line from the flanges, the web, the bends and the lips.
#include "members/KvZDobrado.h"

#include <cmath>

#include "drawing/KvGeomUtils.h"

// Builds the centre line of a bent Z whose two bends turn opposite ways, with optional lips that
// can be opened past a right angle. The constructors store the numbers before placing the member
// and building its outline. Define_geratriz starts at the free end of the first flange, on y = 0,
// and follows unit directions for flange, web and flange, using the small helpers for set-backs
// and chords. The lip opening is kept apart from the other numbers: it is not in the spec table,
// so copying and reading deal with it on their own.
KV_MEMBER_DEFINE(KvZDobrado, 1, 3071, KVZDOBRADO)

namespace {
const double kPi = 3.14159265358979323846;

// p turned about c by w in the XY plane.
AcGeVector3d turned(const AcGeVector3d& p, const AcGeVector3d& c, double w) {
  const AcGeVector3d d = p - c;
  return c + AcGeVector3d(d.x * std::cos(w) - d.y * std::sin(w),
                          d.x * std::sin(w) + d.y * std::cos(w), 0.0);
}

// The outer set-back of a bend of inner angle a: never more than the outer radius.
double setBack(double a, double Ro) {
  // With Ro = 5, 120 degrees gives 2.89 and 60 would give 8.66 but is held at 5. The cap also
  // holds the tangent's steep growth as the angle nears 0.
  const double d = std::fabs(std::tan((kPi - a) / 2.0)) * Ro;
  return d < Ro ? d : Ro;
}

// The chord of a bend of centre-line radius Rm and inner angle a.
double chord(double a, double Rm) {
  const double b = Calcula_Bulge(a, 1);
  return b != 0.0 ? std::fabs(254.0 * Rm * (1.0 - std::cos((kPi - a) / 2.0)) / b) : 0.0;
}

// In this range the tangent in setBack is at most 1, so the cap does not act and two tangent steps
// meet the end of the bend. Outside it the chord has to be used.
bool tangentForm(double a) { return a >= kPi / 2.0 && a <= 3.0 * kPi / 2.0; }
}  // namespace

const KvMemberSpec<KvZDobrado>& KvZDobrado::spec() {
  static const KvMemberSpec<KvZDobrado> s{
      L"Zdob",
      1,
      true,
      1,
      false,
      {&KvZDobrado::m_espessura, &KvZDobrado::m_altura, &KvZDobrado::m_mesa1, &KvZDobrado::m_mesa2,
       &KvZDobrado::m_raio, &KvZDobrado::m_ang_int1, &KvZDobrado::m_ang_int2, &KvZDobrado::m_enrig},
      &KvZDobrado::m_espessura};
  return s;
}

void KvZDobrado::setNumbers(double altura, double mesa1, double mesa2, double espessura,
                            double raio, double ang_int1, double ang_int2, double enrig,
                            double ang_enrig) {
  m_altura = altura;
  m_mesa1 = mesa1;
  m_mesa2 = mesa2;
  m_espessura = espessura;
  m_raio = raio;
  m_ang_int1 = ang_int1;
  m_ang_int2 = ang_int2;
  m_enrig = enrig;
  m_ang_enrig = ang_enrig;
}

KvZDobrado::KvZDobrado(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double altura,
                       double mesa1, double mesa2, double espessura, double raio, double ang_int1,
                       double ang_int2, double angleSecao, double enrig, double ang_enrig) {
  setNumbers(altura, mesa1, mesa2, espessura, raio, ang_int1, ang_int2, enrig, ang_enrig);
  placeFromPoints(start, end, view, angleSecao);
  buildOutline(start);
}

KvZDobrado::KvZDobrado(AcGePoint3d& start, KvVistas view, double altura, double mesa1, double mesa2,
                       double espessura, double raio, double ang_int1, double ang_int2,
                       double length, double angleSecao, double angleVista, double enrig,
                       double ang_enrig) {
  setNumbers(altura, mesa1, mesa2, espessura, raio, ang_int1, ang_int2, enrig, ang_enrig);
  placeFromStart(start, view, length, angleSecao, angleVista);
  buildOutline(start);
}

// The opening is taken over here by hand; a null source leaves it alone.
KvZDobrado::KvZDobrado(KvZDobrado* source, int flag) {
  copyMember(source, flag);
  if (source != nullptr) m_ang_enrig = source->m_ang_enrig;
}

// The opening is cleared before the base reads, so a value held earlier does not linger in an
// object that is read again.
Acad::ErrorStatus KvZDobrado::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  m_ang_enrig = 0.0;
  return KvMember::dwgInFields(filer);
}

Acad::ErrorStatus KvZDobrado::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  m_ang_enrig = 0.0;
  return KvMember::dxfInFields(filer);
}

void KvZDobrado::Define_geratriz(KvGeratriz& g) {
  assertWriteEnabled();
  const double e = m_espessura, h = m_altura, b1 = m_mesa1, b2 = m_mesa2, r = m_raio;
  const double a1 = m_ang_int1, a2 = m_ang_int2, c = m_enrig, q = m_ang_enrig;
  const double Rm = r + e / 2.0, Ro = r + e;
  const double s = c < 0.0 ? -1.0 : 1.0;
  const int sd = c < 0.0 ? -1 : 1;
  const double d1 = setBack(a1, Ro), d2 = setBack(a2, Ro);
  const double t1 = Ro != 0.0 ? Rm * d1 / Ro : 0.0, t2 = Ro != 0.0 ? Rm * d2 / Ro : 0.0;
  const AcGeVector3d u0(1.0, 0.0, 0.0);
  // The first bend turns left by pi - a1 and the second right by pi - a2, which leaves the second
  // flange at a2 - a1. Equal angles therefore make the flanges parallel.
  const AcGeVector3d u1(std::cos(kPi - a1), std::sin(kPi - a1), 0.0);
  const AcGeVector3d u2(std::cos(a2 - a1), std::sin(a2 - a1), 0.0);
  // The second flange's direction turned right by 90 degrees: the side to which a positive lip
  // points.
  const AcGeVector3d m(std::sin(a2 - a1), -std::cos(a2 - a1), 0.0);
  const bool lipped = c != 0.0;
  const double L = lipped ? Ro : 0.0;

  if (lipped) {
    // Centre of the lip bend. The lip turns about it by the opening, so the node at (Ro, 0), where
    // the bend meets the flange, stays put and the inner angle grows to pi/2 + q.
    const AcGeVector3d centre(Ro, s * Rm, 0.0);
    g.Add(turned(AcGeVector3d(e / 2.0, s * (std::fabs(c) - e / 2.0), 0.0), centre, s * q), 0.0);
    g.Add(turned(AcGeVector3d(e / 2.0, s * Rm, 0.0), centre, s * q),
          Calcula_Bulge(kPi / 2.0 + q, -sd));
    g.Add(AcGeVector3d(Ro, 0.0, 0.0), 0.0);
  } else {
    g.Add(AcGeVector3d(0.0, 0.0, 0.0), 0.0);
  }
  // For 100 x 40 x 40 x 2 with radius 3 and square bends, P3 is (35, 0), P4 (39, 4), P5 (39, 94)
  // and P6 (43, 98).
  const AcGeVector3d P3(b1 - d1, 0.0, 0.0);
  g.Add(P3, -Calcula_Bulge(a1, 1));
  const AcGeVector3d P4 =
      tangentForm(a1) ? P3 + t1 * u0 + t1 * u1
                      : P3 + chord(a1, Rm) * AcGeVector3d(std::cos(kPi / 2.0 - a1 / 2.0),
                                                          std::sin(kPi / 2.0 - a1 / 2.0), 0.0);
  g.Add(P4, 0.0);
  const AcGeVector3d P5 = P4 + (h - d1 - d2) * u1;
  g.Add(P5, Calcula_Bulge(a2, 1));
  // The chord's direction, midway between the web at pi - a1 and the second flange at a2 - a1.
  const double w = kPi / 2.0 - a1 + a2 / 2.0;
  const AcGeVector3d P6 = tangentForm(a2)
                              ? P5 + t2 * u1 + t2 * u2
                              : P5 + chord(a2, Rm) * AcGeVector3d(std::cos(w), std::sin(w), 0.0);
  g.Add(P6, 0.0);
  // L is the piece kept back for the lip bend; without a lip the flange runs its full length, to
  // (78, 98) in the same example.
  const AcGeVector3d P7 = P6 + (b2 - d2 - L) * u2;
  g.Add(P7, lipped ? Calcula_Bulge(kPi / 2.0 + q, sd) : 0.0);
  if (lipped) {
    // Both lips turn by the same s * q: they point opposite ways, so one sense of turning opens
    // both.
    const AcGeVector3d centre = P7 + s * Rm * m;
    const AcGeVector3d P8 = P7 + Rm * u2 + s * Rm * m;
    const AcGeVector3d P9 = P8 + s * (std::fabs(c) - Ro) * m;
    g.Add(turned(P8, centre, s * q), 0.0);
    g.Add(turned(P9, centre, s * q), 0.0);
  }
  // For square bends this node falls on the middle of the web, at (39, 49) in the example.
  g.Add(AcGeVector3d(b1 - e / 2.0, h / 2.0 - e / 2.0, 0.0), 5000.0);
}

void KvZDobrado::getDimensoes(wchar_t* text) const {
  assertReadEnabled();
  kvJoinDimensions(text, {m_altura, m_mesa1, m_mesa2, m_espessura});
}

// Measured on a temporary section of no length at the origin, with the lips taken as square: the
// last zero is their opening.
double KvZDobrado::getPerimetro() const {
  assertReadEnabled();
  AcGePoint3d o(0, 0, 0);
  KvZDobrado tmp(o, Secao, m_altura, m_mesa1, m_mesa2, m_espessura, m_raio, m_ang_int1, m_ang_int2,
                 0.0, 0.0, 0.0, m_enrig, 0.0);
  return kvEdgeLength(tmp);
}

double KvZDobrado::getAltura() {
  assertReadEnabled();
  return m_altura;
}

double KvZDobrado::getEspessura() {
  assertReadEnabled();
  return m_espessura;
}

// The flanges overlap by the web's thickness: 40 + 40 - 2 gives 78.
double KvZDobrado::getLargura() {
  assertReadEnabled();
  return m_mesa1 + m_mesa2 - getEspessura();
}

void KvZDobrado::listLines() const {
  // The lip stands third here, where the dimension text has the second flange.
  kvListDimensionLine(kvListNumbers({m_altura, m_mesa1, m_enrig, m_espessura}));
  kvListAreaLine(getArea());
}

// The cold-formed channel: its centre line from the plate, the bends and the lips.
#include "members/KvUDobrado.h"

#include <algorithm>
#include <cmath>

#include "drawing/KvGeomUtils.h"

// Turns the eight section numbers of a bent channel into a centre line, and answers sizes,
// perimeter and listing from the same numbers. The placing constructors store the numbers, place
// the member and then build its outline, while centreLine stores them and asks for the centre line
// alone. Define_geratriz walks from the free end of the first flange over the web to the end of
// the second. Each node carries the bulge of the piece that leaves it, and angles are in radians.
KV_MEMBER_DEFINE(KvUDobrado, 2, 3071, KVUDOBRADO)

namespace {
const double kPi = 3.14159265358979323846;
AcGeVector3d dir(double t) { return AcGeVector3d(std::cos(t), std::sin(t), 0.0); }
}  // namespace

const KvMemberSpec<KvUDobrado>& KvUDobrado::spec() {
  static const KvMemberSpec<KvUDobrado> s{
      L"[",
      2,
      true,
      2,
      false,
      {&KvUDobrado::m_espessura, &KvUDobrado::m_altura, &KvUDobrado::m_mesa1, &KvUDobrado::m_mesa2,
       &KvUDobrado::m_raio, &KvUDobrado::m_ang_int1, &KvUDobrado::m_ang_int2, &KvUDobrado::m_enrig},
      &KvUDobrado::m_espessura};
  return s;
}

void KvUDobrado::setNumbers(double altura, double mesa1, double mesa2, double espessura,
                            double raio, double ang_int1, double ang_int2, double enrig) {
  m_altura = altura;
  m_mesa1 = mesa1;
  m_mesa2 = mesa2;
  m_espessura = espessura;
  m_raio = raio;
  m_ang_int1 = ang_int1;
  m_ang_int2 = ang_int2;
  m_enrig = enrig;
}

// Works on a local channel that is never placed or outlined; that is enough because
// Define_geratriz reads only the numbers set here.
KvGeratriz KvUDobrado::centreLine(double altura, double mesa1, double mesa2, double espessura,
                                  double raio, double ang_int1, double ang_int2, double enrig) {
  KvUDobrado channel;
  channel.setNumbers(altura, mesa1, mesa2, espessura, raio, ang_int1, ang_int2, enrig);
  KvGeratriz g;
  channel.Define_geratriz(g);
  return g;
}

KvUDobrado::KvUDobrado(AcGePoint3d& start, KvVistas view, double altura, double mesa1, double mesa2,
                       double espessura, double raio, double ang_int1, double ang_int2,
                       double length, double angleSecao, double angleVista, double enrig) {
  setNumbers(altura, mesa1, mesa2, espessura, raio, ang_int1, ang_int2, enrig);
  placeFromStart(start, view, length, angleSecao, angleVista);
  buildOutline(start);
}

KvUDobrado::KvUDobrado(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double altura,
                       double mesa1, double mesa2, double espessura, double raio, double ang_int1,
                       double ang_int2, double angleSecao, double enrig) {
  setNumbers(altura, mesa1, mesa2, espessura, raio, ang_int1, ang_int2, enrig);
  placeFromPoints(start, end, view, angleSecao);
  buildOutline(start);
}

KvUDobrado::KvUDobrado(KvUDobrado* source, int flag) { copyMember(source, flag); }

KvUDobrado::KvUDobrado(KvUDobrado& source, int flag) : KvMember() { copyMemberRef(source, flag); }

void KvUDobrado::Define_geratriz(KvGeratriz& g) {
  assertWriteEnabled();
  const double e = m_espessura, h = m_altura, m1 = m_mesa1, m2 = m_mesa2, r = m_raio;
  const double a1 = m_ang_int1, a2 = m_ang_int2, L = m_enrig;
  const double X = r + e / 2.0;
  const double s = L > 0.0 ? 1.0 : -1.0;
  const int sd = L > 0.0 ? 1 : -1;
  // Direction of the second flange. The walk starts along pi and turns by pi - a at each bend, to
  // a1 and then to a1 + a2 - pi, so two right angles give 0 and the flange runs back along +x.
  const double phi = a1 + a2 - kPi;
  // Outer set-back: the length a bend takes off the flange and off the web, capped at r + e. With
  // r = 3 and e = 2, 90 degrees gives 5, 120 gives 2.89, and 60 would give 8.66 but is held at 5.
  const double k1 = std::min(r + e, (r + e) * std::fabs(std::tan((kPi - a1) / 2.0)));
  const double k2 = std::min(r + e, (r + e) * std::fabs(std::tan((kPi - a2) / 2.0)));
  // A plate of no thickness and no radius has no bends to set back.
  const double t1 = e + r != 0.0 ? X * k1 / (e + r) : 0.0;
  const double t2 = e + r != 0.0 ? X * k2 / (e + r) : 0.0;
  const double b1 = Calcula_Bulge(a1, 1), b2 = Calcula_Bulge(a2, 1);
  // Chord of the bend on the centre line, from its sagitta and its bulge. A zero bulge would
  // divide by zero, so the chord is then 0.
  const double c1 =
      b1 != 0.0 ? std::fabs(X * (1.0 - std::cos((kPi - a1) / 2.0)) * 254.0 / b1) : 0.0;
  const double c2 =
      b2 != 0.0 ? std::fabs(X * (1.0 - std::cos((kPi - a2) / 2.0)) * 254.0 / b2) : 0.0;
  const bool lipped = L != 0.0;

  if (lipped) {
    // The lip is measured over the flange thickness, so its end lies |L| - e/2 from the flange's
    // centre line. With square bends a positive L points it towards the other flange, a negative
    // one away.
    g.Add(AcGeVector3d(-e / 2.0, s * (std::fabs(L) - e / 2.0), 0.0), 0.0);
    g.Add(AcGeVector3d(-e / 2.0, s * (r + e / 2.0), 0.0), Calcula_Bulge(kPi / 2.0, sd));
    g.Add(AcGeVector3d(-(r + e), 0.0, 0.0), 0.0);
  } else {
    g.Add(AcGeVector3d(0.0, 0.0, 0.0), 0.0);
  }
  const AcGeVector3d q1(-(m1 - k1), 0.0, 0.0);
  g.Add(q1, b1);
  // From 90 to 270 degrees the set-back is not capped, and two tangent steps reach the end of the
  // bend: at 90 degrees with X = 4 they go -4 in x and +4 in y. Elsewhere capped steps would fall
  // short, so the chord is laid midway between the two directions.
  const AcGeVector3d q2 = (a1 >= kPi / 2.0 && a1 <= 3.0 * kPi / 2.0)
                              ? q1 + AcGeVector3d(-t1, 0.0, 0.0) + t1 * dir(a1)
                              : q1 + c1 * dir((kPi + a1) / 2.0);
  g.Add(q2, 0.0);
  // The height is measured outside, so both set-backs come off: 100 - 5 - 5 leaves 90 of flat web.
  // With 4 from each bend the flange centre lines stand 98 apart, which is h - e.
  const AcGeVector3d q3 = q2 + (h - k1 - k2) * dir(a1);
  g.Add(q3, b2);
  const AcGeVector3d q4 = (a2 >= kPi / 2.0 && a2 <= 3.0 * kPi / 2.0)
                              ? q3 + t2 * dir(a1) + t2 * dir(phi)
                              : q3 + c2 * dir(a1 + (a2 - kPi) / 2.0);
  g.Add(q4, 0.0);
  if (lipped) {
    // The second flange gives up one set-back to the web bend and e + r to the lip bend.
    const AcGeVector3d q5 = q4 + (m2 - k2 - (e + r)) * dir(phi);
    g.Add(q5, Calcula_Bulge(kPi / 2.0, sd));
    const AcGeVector3d r1 = q5 + X * dir(phi) + s * X * dir(phi - kPi / 2.0);
    g.Add(r1, 0.0);
    g.Add(r1 + s * (std::fabs(L) - e - r) * dir(phi - kPi / 2.0), 0.0);
  } else {
    g.Add(q4 + (m2 - k2) * dir(phi), 0.0);
  }
  // This last node is not on the centre line: for square bends it lies halfway between the flange
  // centre lines, and it has 5000 where the others have a bulge.
  g.Add(AcGeVector3d(-2.0 * m1 / 3.0, h / 2.0 - e / 2.0, 0.0), 5000.0);
}

void KvUDobrado::getDimensoes(wchar_t* text) const {
  assertReadEnabled();
  // Flanges of 40 and 30 give four numbers, 40 and 40 give three.
  if (m_mesa1 - m_mesa2 >= 0.01)
    kvJoinDimensions(text, {m_altura, m_mesa1, m_mesa2, m_espessura});
  else
    kvJoinDimensions(text, {m_altura, m_mesa1, m_espessura});
}

// Measured on a temporary section at the origin; the three zeros are its length, section angle and
// view angle.
double KvUDobrado::getPerimetro() const {
  assertReadEnabled();
  AcGePoint3d origin(0, 0, 0);
  KvUDobrado tmp(origin, Secao, m_altura, m_mesa1, m_mesa2, m_espessura, m_raio, m_ang_int1,
                 m_ang_int2, 0.0, 0.0, 0.0, m_enrig);
  return kvEdgeLength(tmp);
}

double KvUDobrado::getAltura() {
  assertReadEnabled();
  return m_altura;
}

double KvUDobrado::getEspessura() {
  assertReadEnabled();
  return m_espessura;
}

double KvUDobrado::getLargura() {
  assertReadEnabled();
  return m_mesa1 > m_mesa2 ? m_mesa1 : m_mesa2;
}

void KvUDobrado::listLines() const {
  const double w = m_mesa1 > m_mesa2 ? m_mesa1 : m_mesa2;
  std::wstring dims = kvListNumbers({m_altura, w, m_espessura});
  // The sign of the lip only tells its side, so the list shows its size.
  if (m_enrig != 0.0) dims += L"x" + kvListNumbers({std::fabs(m_enrig)});
  kvListDimensionLine(dims);
  kvListAreaLine(getArea());
}

// The cold-formed angle: the centre line of two legs, their bend and the lips.
#include "members/KvCantoneiraDobrada.h"

#include <cmath>

#include "drawing/KvGeomUtils.h"

// Models an angle bent from sheet, with two legs of possibly different length, any interior angle
// and optional lips at both free ends. Define_geratriz turns the stored numbers into a centre line
// that runs from the first leg's end through the bend to the second leg's end. The constructors
// therefore store the numbers and the position before buildOutline. The built-up angle members
// reuse this outline, so a change to its first node or its node order also moves their mirror
// axes.
KV_MEMBER_DEFINE(KvCantoneiraDobrada, 1, 3071, KVCANTONEIRADOBRADA)

namespace {
const double kPi = 3.14159265358979323846;
}

const KvMemberSpec<KvCantoneiraDobrada>& KvCantoneiraDobrada::spec() {
  static const KvMemberSpec<KvCantoneiraDobrada> s{
      L"Cant",
      1,
      true,
      1,
      false,
      {&KvCantoneiraDobrada::m_espessura, &KvCantoneiraDobrada::m_aba1,
       &KvCantoneiraDobrada::m_aba2, &KvCantoneiraDobrada::m_raio, &KvCantoneiraDobrada::m_ang_int,
       &KvCantoneiraDobrada::m_enrig},
      &KvCantoneiraDobrada::m_espessura};
  return s;
}

void KvCantoneiraDobrada::setNumbers(double aba1, double aba2, double espessura, double raio,
                                     double ang_int, double enrig) {
  m_aba1 = aba1;
  m_aba2 = aba2;
  m_espessura = espessura;
  m_raio = raio;
  m_ang_int = ang_int;
  m_enrig = enrig;
}

KvCantoneiraDobrada::KvCantoneiraDobrada(AcGePoint3d& start, AcGePoint3d& end, KvVistas view,
                                         double aba1, double aba2, double espessura, double raio,
                                         double ang_int, double angleSecao, double enrig) {
  setNumbers(aba1, aba2, espessura, raio, ang_int, enrig);
  placeFromPoints(start, end, view, angleSecao);
  buildOutline(start);
}

KvCantoneiraDobrada::KvCantoneiraDobrada(AcGePoint3d& start, KvVistas view, double aba1,
                                         double aba2, double espessura, double raio, double ang_int,
                                         double length, double angleSecao, double angleVista,
                                         double enrig) {
  setNumbers(aba1, aba2, espessura, raio, ang_int, enrig);
  placeFromStart(start, view, length, angleSecao, angleVista);
  buildOutline(start);
}

KvCantoneiraDobrada::KvCantoneiraDobrada(KvCantoneiraDobrada* source, int flag) {
  copyMember(source, flag);
}

KvCantoneiraDobrada::KvCantoneiraDobrada(KvCantoneiraDobrada* source, KvVistas view) {
  assertWriteEnabled();
  versao = spec().version;
  // A null source leaves a default angle with only the version set.
  if (source == nullptr) return;
  double v = 0.0;
  source->espessura(v);
  m_espessura = v;
  source->aba1(v);
  m_aba1 = v;
  source->aba2(v);
  m_aba2 = v;
  source->raio(v);
  m_raio = v;
  source->Comprimento(v);
  m_comprimento = v;
  m_vista = view;
  // The section and view angles are not taken from the source; the copy starts with both at 0.
  m_angleSecao = 0.0;
  source->ang_int(v);
  m_ang_int = v;
  source->enrig(v);
  m_enrig = v;
  m_angleVista = 0.0;
  setUserName(source->userName());
  unsigned short material = 0;
  source->Material(material);
  setMaterial(material);
  setStartPoint(source->startPoint());
  setendPoint(source->endPoint());
  DclFuracao holes;
  source->GetFuracaoByRezuvid(holes);
  SetFuracaoByRezuvid(holes);
  AcGePoint3d start = m_startPoint;
  buildOutline(start);
  // Drawing the view puts the end along the view angle; the copy keeps the source's end.
  setendPoint(source->endPoint());
}

void KvCantoneiraDobrada::Define_geratriz(KvGeratriz& g) {
  assertWriteEnabled();
  const double t = m_espessura, b1 = m_aba1, b2 = m_aba2, r = m_raio, a = m_ang_int, c = m_enrig;
  // Rm is the bend radius on the centre line and Ro the one on the outer face.
  const double Rm = r + t / 2.0, Ro = r + t;
  // A positive lip value turns the lips inward and a negative one outward; s and sd carry that
  // sign into the coordinates and the bulges.
  const double s = c < 0.0 ? -1.0 : 1.0;
  const int sd = c < 0.0 ? -1 : 1;
  // The distance from the outer corner to where the bend starts, limited to Ro on the next line.
  // With Ro = 6 it is 6 at 90 degrees and about 3.46 at 120, while at 60 degrees the 10.39 is cut
  // to 6.
  const double back = std::fabs(std::tan((kPi - a) / 2.0)) * Ro;
  const double d = back < Ro ? back : Ro;
  // The same distance scaled from the outer face to the centre line; the test avoids dividing by
  // zero when radius and thickness are both 0.
  const double k = Ro != 0.0 ? Rm * d / Ro : 0.0;
  const AcGeVector3d u1(0.0, 1.0, 0.0);
  const AcGeVector3d u2(std::cos(a - kPi / 2.0), std::sin(a - kPi / 2.0), 0.0);
  // The unit normal of the second leg, pointing into the angle. At 90 degrees u2 is (1, 0) and n
  // is (0, -1).
  const AcGeVector3d n(std::cos(kPi - a), -std::sin(kPi - a), 0.0);
  const bool lipped = c != 0.0;
  const double L = lipped ? Ro : 0.0;

  if (lipped) {
    // Half a thickness is taken off because x = 0 is the first leg's centre line while the lip is
    // measured from its outer face: a lip of 15 with t = 3 starts at 13.5.
    g.Add(AcGeVector3d(s * (std::fabs(c) - t / 2.0), t / 2.0, 0.0), 0.0);
    g.Add(AcGeVector3d(s * Rm, t / 2.0, 0.0), Calcula_Bulge(kPi / 2.0, sd));
    g.Add(AcGeVector3d(0.0, Ro, 0.0), 0.0);
  } else {
    g.Add(AcGeVector3d(0.0, 0.0, 0.0), 0.0);
  }
  const double bend = Calcula_Bulge(a, 1);
  const AcGeVector3d P(0.0, b1 - d, 0.0);
  g.Add(P, bend);
  AcGeVector3d Q;
  // From 90 to 270 degrees the end of the bend is reached by going k along each leg. At 90 degrees
  // with t = 3 and r = 3, k is 4.5 and Q is (4.5, b1 - 1.5).
  if (a >= kPi / 2.0 && a <= 3.0 * kPi / 2.0) {
    Q = P + k * u1 + k * u2;
  } else {
    // A straight angle has no bend: its chord is zero.
    const double m =
        bend != 0.0 ? std::fabs(254.0 * Rm * (1.0 - std::cos((kPi - a) / 2.0)) / bend) : 0.0;
    Q = P + m * AcGeVector3d(std::cos(a / 2.0), std::sin(a / 2.0), 0.0);
  }
  g.Add(Q, 0.0);
  // The straight part is what the main bend and, with lips, the lip bend leave of the leg. A leg
  // of 50 with d = 6 and L = 6 keeps 38.
  const AcGeVector3d E = Q + (b2 - d - L) * u2;
  g.Add(E, lipped ? Calcula_Bulge(kPi / 2.0, sd) : 0.0);
  if (lipped) {
    const AcGeVector3d F = E + Rm * u2 + s * Rm * n;
    g.Add(F, 0.0);
    // The lip's bend has already used Ro of its length, so only the rest is added: 9 for a lip of
    // 15 with Ro = 6.
    g.Add(F + s * (std::fabs(c) - Ro) * n, 0.0);
  }
  // The reference node comes last, a third of the second leg in from the back and two thirds up
  // the first. Legs of 60 and 30 with t = 3 put it at (8.5, 40).
  g.Add(AcGeVector3d(b2 / 3.0 - t / 2.0, 2.0 * (b1 / 3.0), 0.0), 5000.0);
}

void KvCantoneiraDobrada::getDimensoes(wchar_t* text) const {
  assertReadEnabled();
  kvJoinDimensions(text, {m_aba1, m_aba2, m_espessura});
}

double KvCantoneiraDobrada::getPerimetro() const {
  assertReadEnabled();
  AcGePoint3d o(0, 0, 0);
  // Measured on a temporary section view, so the result does not depend on this member's own view.
  KvCantoneiraDobrada tmp(o, Secao, m_aba1, m_aba2, m_espessura, m_raio, m_ang_int, 0.0, 0.0, 0.0,
                          m_enrig);
  return kvEdgeLength(tmp);
}

double KvCantoneiraDobrada::getAltura() {
  assertReadEnabled();
  return m_aba1;
}

double KvCantoneiraDobrada::getEspessura() {
  assertReadEnabled();
  return m_espessura;
}

double KvCantoneiraDobrada::getLargura() {
  assertReadEnabled();
  return m_aba2;
}

std::wstring KvCantoneiraDobrada::listText() const {
  // Both legs as they are, so that an unequal angle lists its real second leg.
  std::wstring text = kvListNumbers({m_aba1, m_aba2, m_espessura});
  // The lip appears only if there is one, and without its sign.
  if (m_enrig != 0.0) text += L"x" + kvListNumbers({std::fabs(m_enrig)});
  return text;
}

void KvCantoneiraDobrada::listLines() const {
  kvListDimensionLine(listText());
  kvListAreaLine(getArea());
}

Acad::ErrorStatus KvCantoneiraDobrada::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  if (filer == nullptr) return Acad::eInvalidInput;
  KvObject::dxfOutFields(filer);
  return dxfOutClass(filer);
}

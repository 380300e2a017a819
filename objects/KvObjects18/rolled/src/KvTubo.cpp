// The round tube: two circles of quarter arcs in the section generatrix, its own explode of
// the section and its own wall measures.
#include "rolled/KvTubo.h"

#include <new>

#include "db/AcDbCircle.h"
#include "drawing/KvGeomUtils.h"

KV_MEMBER_DEFINE(KvTubo, 1, 3071, KVTUBO)

namespace {
// kg/m per mm2 of steel.
constexpr double kSteelFactor = 0.00785;
}  // namespace

const KvMemberSpec<KvTubo>& KvTubo::spec() {
  static const KvMemberSpec<KvTubo> s{
      nullptr, 1,
      false,   1,
      true,    {&KvTubo::m_Diametro, &KvTubo::m_DiametroInt, &KvTubo::m_Area, &KvTubo::m_KgMetro},
      nullptr, false};
  return s;
}

void KvTubo::setDiameters(double Diametro, double DiametroInt) {
  m_Diametro = Diametro;
  m_DiametroInt = DiametroInt;
  m_Area = (Diametro * Diametro - DiametroInt * DiametroInt) * kvRolledPi / 4.0;
  m_KgMetro = m_Area * kSteelFactor;
}

KvTubo::KvTubo(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double Diametro,
               double DiametroInt) {
  setDiameters(Diametro, DiametroInt);
  placeFromPoints(start, end, view, 0.0);
  Calcule();
}

KvTubo::KvTubo(AcGePoint3d& start, KvVistas view, double Diametro, double DiametroInt,
               double angleVista, double comprimento) {
  setDiameters(Diametro, DiametroInt);
  placeFromStart(start, view, comprimento, 0.0, angleVista);
  Calcule();
}

// The reference copy: placement, numbers, an own section generatrix and the source's views,
// so the copy draws where and as its source does.
KvTubo::KvTubo(KvTubo& source) : KvRolled() { copyReference(source, false); }

KvTubo::KvTubo(KvTubo* source) : KvRolled() {
  if (source != nullptr) copyReference(*source, false);
}

void KvTubo::Calcule() {
  assertWriteEnabled();
  CalculeSecao();
  regenerate();
}

void KvTubo::CalculeSecao() {
  assertWriteEnabled();
  ClearVertexes(Secao);
  appendSectionNodes(*m_geratriz);
}

void KvTubo::appendSectionNodes(KvGeratriz& g) const {
  const double R = m_Diametro / 2.0, r = m_DiametroInt / 2.0;
  const double c = Calcula_Bulge(kvRolledPi / 2.0, 1);  // a clockwise quarter circle
  g.Add(AcGeVector3d(-R, 0, 0), 0.0);
  g.Add(AcGeVector3d(-R, 0, 0), c);
  g.Add(AcGeVector3d(0, R, 0), c);
  g.Add(AcGeVector3d(R, 0, 0), c);
  g.Add(AcGeVector3d(0, -R, 0), c);
  g.Add(AcGeVector3d(-R, 0, 0), 0.0);
  if (m_DiametroInt > 0.0) {
    // The outer contour ends here; the inner wall follows.
    g.Add(AcGeVector3d(-R, 0, 0), 6000.0);
    g.Add(AcGeVector3d(-r, 0, 0), 0.0);
    g.Add(AcGeVector3d(-r, 0, 0), c);
    for (const AcGeVector3d& p :
         {AcGeVector3d(0, r, 0), AcGeVector3d(r, 0, 0), AcGeVector3d(0, -r, 0)}) {
      g.Add(p, 0.0);
      g.Add(p, 0.0);
      g.Add(p, c);
    }
    g.Add(AcGeVector3d(-r, 0, 0), c);
  } else {
    g.Add(AcGeVector3d(-R, 0, 0), 0.0);
  }
  g.Add(AcGeVector3d(0, 0, 0), 5000.0);  // the centre lies on the member axis
}

void KvTubo::sideView(KvVistas view) {
  assertWriteEnabled();
  ClearVertexes(view);
  const double u = m_angleVista, l = m_comprimento, R = m_Diametro / 2.0, r = m_DiametroInt / 2.0;
  const AcGePoint3d S = m_startPoint;
  kvRolledLine(*this, view, S, u, l, 0.0, kKvAxisLine);
  const KvVector top = kvRolledLine(*this, view, S, u, l, R, kKvVisibleEdge);
  kvRolledLine(*this, view, S, u, l, r, kKvHiddenEdge);
  kvRolledLine(*this, view, S, u, l, -R, kKvVisibleEdge);
  kvRolledLine(*this, view, S, u, l, -r, kKvHiddenEdge);
  const double across = kvRolledDir(u + 3.0 * kvRolledPi / 2.0);
  for (const AcGePoint3d& p : {top.startPoint(), top.endPoint()}) {
    KvVector v;
    v.set(p, across, m_Diametro, kKvVisibleEdge);
    AddVertex(v, view);
  }
}

void KvTubo::CalculeSuperior() { sideView(Superior); }
void KvTubo::CalculeInferior() { sideView(Inferior); }
void KvTubo::CalculeEsquerda() { sideView(Esquerda); }
void KvTubo::CalculeDireita() { sideView(Direita); }

void KvTubo::getDimensoes(wchar_t* text) const {
  assertReadEnabled();
  kvJoinDimensions(text, {m_Diametro, (m_Diametro - m_DiametroInt) / 2.0});
}

double KvTubo::getArea() const {
  assertReadEnabled();
  const double R = m_Diametro / 2.0, r = m_DiametroInt / 2.0;
  return kvRolledPi * R * R - kvRolledPi * r * r;
}

double KvTubo::getPerimetro() const {
  assertReadEnabled();
  return kvRolledPi * m_Diametro;
}

double KvTubo::getAltura() {
  double D = 0.0;
  Diametro(D);
  return D;
}

double KvTubo::getLargura() {
  double D = 0.0;
  Diametro(D);
  return D;
}

double KvTubo::getEspessura() {
  double D = 0.0, d = 0.0;
  Diametro(D);
  DiametroInt(d);
  return (D - d) / 2.0;
}

// The wall, then the developed length at mid-wall.
AcGeDoubleArray KvTubo::GeratrizLength() {
  assertReadEnabled();
  AcGeDoubleArray out;
  out.append((m_Diametro - m_DiametroInt) / 2.0);
  out.append(kvRolledPi * (m_Diametro + m_DiametroInt) / 2.0);
  return out;
}

void KvTubo::listLines() const {
  acutPrintf(L"\nDiametro        : %s", FormatInString(m_Diametro));
  acutPrintf(L"\nDiametro Int.   : %s", FormatInString(m_DiametroInt));
  acutPrintf(L"\nArea            : %s", FormatInString(m_Area));
  acutPrintf(L"\nKg/metro        : %s", FormatInString(m_KgMetro));
}

// In the section: the two circles (the outer one alone for a solid section); in a side view
// the lines of the base explode.
Acad::ErrorStatus KvTubo::subExplode(AcDbVoidPtrArray& out) const {
  if (m_vista != Secao) return KvObject::subExplode(out);
  assertReadEnabled();
  for (double radius : {m_Diametro / 2.0, m_DiametroInt / 2.0}) {
    if (radius <= 0.0) continue;
    auto* c = new (std::nothrow) AcDbCircle(m_startPoint, AcGeVector3d::kZAxis, radius);
    if (c == nullptr) continue;
    c->setLayer(layerId());
    out.append(c);
  }
  return Acad::eOk;
}

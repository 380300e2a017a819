// The rolled I section of the American tables: its flange model, its outline of twenty
// entries and twenty-one nodes, its side views and the flange model in its records.
#include "rolled/KvILaminadoUSA.h"

#include <cmath>

#include "drawing/KvGeomUtils.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeMatrix3d.h"

KV_MEMBER_DEFINE(KvILaminadoUSA, 2, 3071, KV_PERFIL_I_LAMINADO_USA)

const KvMemberSpec<KvILaminadoUSA>& KvILaminadoUSA::spec() {
  // The list takes the numeric fields only. m_tipo is not in it, which is why the copy
  // constructors and the DWG and DXF tails handle it separately.
  static const KvMemberSpec<KvILaminadoUSA> s{
      nullptr,
      2,
      false,
      1,
      true,
      {&KvILaminadoUSA::m_Altura, &KvILaminadoUSA::m_Largura, &KvILaminadoUSA::m_Espessura,
       &KvILaminadoUSA::m_DeslocF, &KvILaminadoUSA::m_RaioDobra, &KvILaminadoUSA::m_Raio1,
       &KvILaminadoUSA::m_KgMetro, &KvILaminadoUSA::m_Area, &KvILaminadoUSA::m_Inclinacao,
       &KvILaminadoUSA::m_EspMedia},
      nullptr,
      false};
  return s;
}

namespace {

AcGePoint3d step(const AcGePoint3d& from, double angle, double length) {
  return from + length * AcGeVector3d(std::cos(angle), std::sin(angle), 0.0);
}

// The points of the bottom-left quarter of the outline, offsets from the outer corner of the
// bottom flange's left tip.
struct Quarter {
  // d is the straight part of the flange tip, a1 and a2 are the tangent lengths of the tip radius
  // and the web fillet, and Lq is the full length of the sloped inner flange face between the
  // corners C1 and C2.
  double d = 0, a1 = 0, a2 = 0, Lq = 0;
  // C1 and C2 are the sharp corners that the arcs N2-N3 and N4-N5 cut off; N5-N6 is the side of
  // the web.
  AcGePoint3d N2, C1, N3, N4, C2, N5, N6;
};

// Walks from the flange tip to the web, using tangent lengths so that each arc meets its
// neighbours smoothly. With H 200, B 100, tw 6, DeslocF 20, beta 0, R 10 and r1 5, the factor k is
// 1, a1 is 5, a2 is 10, Lq is 47 and d is 5, which puts N5 at (47, 20) and N6 at (47, 180).
Quarter quarterOf(double H, double B, double tw, double DeslocF, double beta, double R, double r1) {
  const double pi = kvRolledPi, k = std::tan((pi / 2.0 - beta) / 2.0);
  Quarter q;
  q.a1 = r1 * k;
  q.a2 = R * k;
  // Half the flange overhang is measured horizontally; the cosine stretches it along the slope.
  q.Lq = (B / 2.0 - tw / 2.0) / std::cos(beta);
  // The tip takes whatever the slope and both tangent lengths leave of DeslocF, so N5 lands
  // exactly DeslocF above the outer face whatever the slope and radii are.
  q.d = DeslocF - (std::sin(beta) * q.Lq + q.a1 + q.a2);
  const AcGePoint3d S(0, 0, 0);
  q.N2 = step(S, pi / 2.0, q.d);
  q.C1 = step(q.N2, pi / 2.0, q.a1);
  q.N3 = step(q.C1, beta, q.a1);
  q.N4 = step(q.N3, beta, q.Lq - (q.a1 + q.a2));
  q.C2 = step(q.N4, beta, q.a2);
  q.N5 = step(q.C2, pi / 2.0, q.a2);
  q.N6 = step(q.N5, pi / 2.0, H - 2.0 * DeslocF);
  return q;
}

// Appends the mirror image of entry i of view 0.
void mirrorEntry(KvObject& m, int i, const AcGeMatrix3d& mirror) {
  KvVector v;
  if (!m.GetVector(KvObject::Secao, i, v)) return;
  v.transformBy(mirror);
  m.AddVertex(v, KvObject::Secao);
}

}  // namespace

// Only stores; nothing is derived or redrawn. Area comes before KgMetro here, the reverse of the
// order in KvCantZLaminada, and since both are doubles a swap would compile unnoticed.
void KvILaminadoUSA::setNumbers(double Altura, double Largura, double Espessura, double DeslocF,
                                double Inclinacao, double RaioDobra, double Raio1, double EspMedia,
                                double Area, double KgMetro, ISolType tipo) {
  m_Altura = Altura;
  m_Largura = Largura;
  m_Espessura = Espessura;
  m_DeslocF = DeslocF;
  m_Inclinacao = Inclinacao;
  m_RaioDobra = RaioDobra;
  m_Raio1 = Raio1;
  m_EspMedia = EspMedia;
  m_Area = Area;
  m_KgMetro = KgMetro;
  m_tipo = tipo;
}

KvILaminadoUSA::KvILaminadoUSA(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double Altura,
                               double Largura, double Espessura, double DeslocF, double Inclinacao,
                               double RaioDobra, double Raio1, double EspMedia, double angleSecao,
                               double Area, double KgMetro, ISolType tipo) {
  setNumbers(Altura, Largura, Espessura, DeslocF, Inclinacao, RaioDobra, Raio1, EspMedia, Area,
             KgMetro, tipo);
  placeFromPoints(start, end, view, angleSecao);
  Calcule();
}

KvILaminadoUSA::KvILaminadoUSA(AcGePoint3d& start, KvVistas view, double Altura, double Largura,
                               double Espessura, double DeslocF, double Inclinacao,
                               double RaioDobra, double Raio1, double EspMedia, double angleSecao,
                               double angleVista, double comprimento, double Area, double KgMetro,
                               ISolType tipo) {
  setNumbers(Altura, Largura, Espessura, DeslocF, Inclinacao, RaioDobra, Raio1, EspMedia, Area,
             KgMetro, tipo);
  placeFromStart(start, view, comprimento, angleSecao, angleVista);
  Calcule();
}

// The flange numbers start at zero and AutoCalc fills them. It has to run after setNumbers, whose
// values it reads, and before Calcule, which draws from its results.
KvILaminadoUSA::KvILaminadoUSA(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double Altura,
                               double Largura, double Espessura, double EspMedia, ISolType tipo,
                               double angleSecao, double Area, double KgMetro) {
  setNumbers(Altura, Largura, Espessura, 0.0, 0.0, 0.0, 0.0, EspMedia, Area, KgMetro, tipo);
  AutoCalc();
  placeFromPoints(start, end, view, angleSecao);
  Calcule();
}

KvILaminadoUSA::KvILaminadoUSA(AcGePoint3d& start, KvVistas view, double Altura, double Largura,
                               double Espessura, double EspMedia, ISolType tipo, double angleSecao,
                               double angleVista, double comprimento, double Area, double KgMetro) {
  setNumbers(Altura, Largura, Espessura, 0.0, 0.0, 0.0, 0.0, EspMedia, Area, KgMetro, tipo);
  AutoCalc();
  placeFromStart(start, view, comprimento, angleSecao, angleVista);
  Calcule();
}

KvILaminadoUSA::KvILaminadoUSA(KvILaminadoUSA& source) : KvRolled() {
  copyReference(source, true);
  m_tipo = source.m_tipo;
}

KvILaminadoUSA::KvILaminadoUSA(KvILaminadoUSA* source, int flag) {
  copyFlagged(source, flag);
  // The null check guards only this read; copyFlagged receives the pointer as it came.
  if (source != nullptr) m_tipo = source->m_tipo;
}

// Derives the slope, both radii and DeslocF from m_EspMedia and m_tipo, and for sloped flanges
// also from the width and the web. It does not rebuild the outline.
void KvILaminadoUSA::AutoCalc() {
  assertWriteEnabled();
  const double tf = m_EspMedia;
  m_Inclinacao = 0.0;
  m_RaioDobra = tf;
  switch (m_tipo) {
    case kRoundToes:
      // At zero slope both tangent lengths equal tf, so together they use up DeslocF and the
      // flange has no straight tip.
      m_DeslocF = 2.0 * tf;
      m_Raio1 = tf;
      break;
    case kSharpToes:
      m_DeslocF = 2.0 * tf;
      // A zero radius makes N2, C1 and N3 coincide and leaves a straight tip of height tf. The arc
      // entry is still added, so the entry numbering in CalculeSecao holds.
      m_Raio1 = 0.0;
      break;
    case kSlopedFlanges: {
      // The one fillet radius that leaves no straight flange tip at a slope of 0.1.
      const double beta = 0.1;
      // Solves d = 0 in quarterOf for equal radii and DeslocF = 2 tf. The denominator is negative,
      // so the radius is positive only while cos(beta) * tf exceeds sin(beta) * (B - tw) / 4. For
      // B 100, tw 8 and tf 10 it is about 8.50.
      const double r = (std::sin(beta) * (m_Largura - m_Espessura) / 4.0 - std::cos(beta) * tf) /
                       (std::sin(beta) - 1.0);
      m_DeslocF = 2.0 * tf;
      m_Inclinacao = beta;
      m_Raio1 = r;
      m_RaioDobra = r;
      break;
    }
    default:
      break;
  }
}

Acad::ErrorStatus KvILaminadoUSA::tipo(ISolType& out) const {
  assertReadEnabled();
  out = m_tipo;
  return Acad::eOk;
}

// Stores the model only. The radii, the slope and the outline stay as they were until AutoCalc and
// Calcule run.
Acad::ErrorStatus KvILaminadoUSA::setTipo(ISolType value) {
  assertWriteEnabled();
  m_tipo = value;
  return Acad::eOk;
}

void KvILaminadoUSA::Calcule() {
  assertWriteEnabled();
  CalculeSecao();
  regenerate();
}

void KvILaminadoUSA::CalculeSecao() {
  assertWriteEnabled();
  const double saved = m_angleSecao;
  m_angleSecao = 0.0;
  const double pi = kvRolledPi, H = m_Altura, B = m_Largura, beta = m_Inclinacao;
  const Quarter q = quarterOf(H, B, m_Espessura, m_DeslocF, beta, m_RaioDobra, m_Raio1);
  const AcGePoint3d S = m_startPoint;
  // quarterOf works from a corner at the origin, so its points need this shift to reach the
  // member's place.
  const AcGeVector3d at = S.asVector();
  const int first = GetNumVertex(Secao);
  kvRolledEdge(*this, S, pi / 2.0, q.d);
  kvRolledArc(*this, q.N2 + at, q.N3 + at, q.C1 + at, m_Raio1);
  kvRolledEdge(*this, q.N3 + at, beta, q.Lq - (q.a1 + q.a2));
  kvRolledArc(*this, q.N4 + at, q.N5 + at, q.C2 + at, m_RaioDobra);
  kvRolledEdge(*this, q.N5 + at, pi / 2.0, H - 2.0 * m_DeslocF);
  // The top-left quarter mirrors the bottom one in the horizontal mid line.
  const AcGeMatrix3d across = AcGeMatrix3d::mirroring(
      AcGeLine3d(S + AcGeVector3d(-B, H / 2.0, 0), S + AcGeVector3d(2.0 * B, H / 2.0, 0)));
  // Entry 4, the web side, spans both quarters and is its own mirror image, so it is left out.
  // Going backwards keeps the list in outline order: entries 5 to 8 run from the web to the top
  // left tip.
  for (int i : {3, 2, 1, 0}) mirrorEntry(*this, first + i, across);
  kvRolledEdge(*this, S + AcGeVector3d(0, H, 0), 0.0, B);
  // The right half mirrors the left one in the vertical mid line.
  const AcGeMatrix3d down = AcGeMatrix3d::mirroring(
      AcGeLine3d(S + AcGeVector3d(B / 2.0, 3.0 * H, 0), S + AcGeVector3d(B / 2.0, -H, 0)));
  // Entries 0 to 8 are the whole left side. Entry 9, the top edge, already spans the full width
  // and is skipped; the images become entries 10 to 18, from the top right tip down.
  for (int i = 8; i >= 0; --i) mirrorEntry(*this, first + i, down);
  // Entry 19 closes the outline back to the start point.
  kvRolledEdge(*this, S + AcGeVector3d(B, 0, 0), pi, B);
  appendSectionNodes(*m_geratriz);
  m_angleSecao = saved;
}

void KvILaminadoUSA::appendSectionNodes(KvGeratriz& g) const {
  const double H = m_Altura, B = m_Largura, tw = m_Espessura, D = m_DeslocF;
  const Quarter q = quarterOf(H, B, tw, D, m_Inclinacao, m_RaioDobra, m_Raio1);
  // A bulge is the tangent of a quarter of the arc's angle, and each arc here turns by pi/2 less
  // the slope; the result is scaled by 127. At zero slope this gives about 52.6. In the table a
  // negative sign marks the clockwise turns at the flange tips and a positive one the opposite
  // turns at the web.
  const double b = 127.0 * std::tan((kvRolledPi / 2.0 - m_Inclinacao) / 4.0);
  // h reflects a point in the mid height and v in the mid width, so the other three quarters come
  // from the same points as the first. A bulge sits on the node where its arc begins, so it moves
  // to the arc's other end where the outline runs through a quarter backwards.
  auto h = [H](const AcGePoint3d& p) { return AcGePoint3d(p.x, H - p.y, 0); };
  auto v = [B](const AcGePoint3d& p) { return AcGePoint3d(B - p.x, p.y, 0); };
  const struct {
    AcGePoint3d p;
    double bulge;
  } nodes[21] = {
      {AcGePoint3d(0, 0, 0), 0},
      {q.N2, -b},
      {q.N3, 0},
      {q.N4, b},
      {q.N5, 0},
      {q.N6, b},
      {h(q.N4), 0},
      {h(q.N3), -b},
      {AcGePoint3d(0, H - q.d, 0), 0},
      {AcGePoint3d(0, H, 0), 0},
      {AcGePoint3d(B, H, 0), 0},
      {AcGePoint3d(B, H - q.d, 0), -b},
      {v(h(q.N3)), 0},
      {v(h(q.N4)), b},
      {AcGePoint3d((B + tw) / 2.0, H - D, 0), 0},
      {AcGePoint3d((B + tw) / 2.0, D, 0), b},
      {v(q.N4), 0},
      {v(q.N3), -b},
      {AcGePoint3d(B, q.d, 0), 0},
      {AcGePoint3d(B, 0, 0), 0},
      {AcGePoint3d(0, 0, 0), 0},
  };
  for (const auto& n : nodes) g.Add(n.p.asVector(), n.bulge);
  // The section centre lies on the member axis.
  g.Add(AcGeVector3d(B / 2.0, H / 2.0, 0.0), 5000.0);
}

// Flanges seen (P) or the web seen (Q); only at the four right angles of the section.
void KvILaminadoUSA::sideView(KvVistas view, bool webAtRight) {
  assertWriteEnabled();
  ClearVertexes(view);
  const int k = kvRolledQuadrant(m_angleSecao);
  if (k < 0) return;
  // At quadrants 0 and 2 the top and bottom views show the flanges and the left and right views
  // the web; at 1 and 3 this swaps.
  const bool flanges = (k == 0 || k == 2) != webAtRight;
  const double u = m_angleVista, l = m_comprimento;
  const double inner = flanges ? m_Espessura / 2.0 : m_Altura / 2.0 - m_Espessura / 2.0;
  const double outer = flanges ? m_Largura / 2.0 : m_Altura / 2.0;
  // Seen from the flange side, the web lies behind the flange, so its lines are hidden.
  const KvVectorType innerKind = flanges ? kKvHiddenEdge : kKvVisibleEdge;
  const AcGePoint3d S = m_startPoint;
  kvRolledLine(*this, view, S, u, l, 0.0, kKvAxisLine);
  kvRolledLine(*this, view, S, u, l, inner, innerKind);
  const KvVector a = kvRolledLine(*this, view, S, u, l, outer, kKvVisibleEdge);
  kvRolledLine(*this, view, S, u, l, -inner, innerKind);
  const KvVector b = kvRolledLine(*this, view, S, u, l, -outer, kKvVisibleEdge);
  // The ends join the two outermost lines, which is why only those two results were kept.
  kvRolledEnd(*this, view, a.endPoint(), b.endPoint());
  kvRolledEnd(*this, view, a.startPoint(), b.startPoint());
}

void KvILaminadoUSA::CalculeSuperior() { sideView(Superior, false); }
void KvILaminadoUSA::CalculeInferior() { sideView(Inferior, false); }
void KvILaminadoUSA::CalculeEsquerda() { sideView(Esquerda, true); }
void KvILaminadoUSA::CalculeDireita() { sideView(Direita, true); }

void KvILaminadoUSA::getPerfil(wchar_t* text) const {
  assertReadEnabled();
  if (text == nullptr) return;
  const wchar_t* name = userName();
  // A name given by the user takes precedence; a null or empty one falls through to getPerfilUsr.
  if (name != nullptr && name[0] != L'\0') {
    kvCopyMemberText(text, name);
    return;
  }
  getPerfilUsr(text);
}

void KvILaminadoUSA::getDimensoes(wchar_t* text) const {
  assertReadEnabled();
  kvJoinDimensions(text, {m_Altura, m_Largura, m_Espessura, m_EspMedia});
}

double KvILaminadoUSA::getPerimetro() const {
  assertReadEnabled();
  AcGePoint3d origin(0, 0, 0);
  // Measures a temporary section at the origin with zero angles and length, so the result does not
  // depend on the view this object shows. The model passed is of no effect: this constructor takes
  // the flange numbers as given and never calls AutoCalc.
  KvILaminadoUSA tmp(origin, Secao, m_Altura, m_Largura, m_Espessura, m_DeslocF, m_Inclinacao,
                     m_RaioDobra, m_Raio1, m_EspMedia, 0.0, 0.0, 0.0, m_Area, m_KgMetro,
                     kRoundToes);
  return kvEdgeLength(tmp);
}

double KvILaminadoUSA::getAltura() {
  assertReadEnabled();
  return m_Altura;
}

double KvILaminadoUSA::getEspessura() {
  assertReadEnabled();
  return m_Espessura;
}

double KvILaminadoUSA::getLargura() {
  assertReadEnabled();
  return m_Largura;
}

void KvILaminadoUSA::dwgOutTail(AcDbDwgFiler* filer) const {
  filer->writeInt16(static_cast<Adesk::Int16>(m_tipo));
}

Acad::ErrorStatus KvILaminadoUSA::dwgInTail(AcDbDwgFiler* filer, Adesk::UInt16 ver) {
  if (ver < 2) {
    // An older record has no flange model; the member now holds a whole current one, so it is
    // filed as such and reads back with the same numbers.
    m_tipo = kRoundToes;
    versao = spec().version;
    return Acad::eOk;
  }
  Adesk::Int16 raw = 0;
  const Acad::ErrorStatus es = filer->readInt16(&raw);
  // A failed read leaves the model unchanged and hands the error to the caller.
  if (es == Acad::eOk) m_tipo = static_cast<ISolType>(raw);
  return es;
}

// The flange model travels in a group of its own, so a DXF round trip keeps it; records
// without the group leave it as it is.
void KvILaminadoUSA::dxfOutTail(AcDbDxfFiler* filer) const {
  filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(m_tipo));
}

void KvILaminadoUSA::dxfInTail(AcDbDxfFiler* filer) {
  resbuf rb;
  if (filer->readItem(&rb) != Acad::eOk) return;
  // The item has already been taken from the filer by now, so one that belongs to another reader
  // must be pushed back or it would be lost.
  if (rb.restype == AcDb::kDxfInt16)
    m_tipo = static_cast<ISolType>(rb.resval.rint);
  else
    filer->pushBackItem();
}

void KvILaminadoUSA::listLines() const {
  kvListDimensionLine(kvListNumbers({m_Altura, m_Largura, m_Espessura, m_EspMedia}));
  kvListAreaLine(getArea());
}

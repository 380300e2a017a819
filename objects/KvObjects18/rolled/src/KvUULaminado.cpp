// The side-by-side rolled channels: one channel turned over within its width, its mirror
// image across the gap; the generatrix of both contours.
#include "rolled/KvUULaminado.h"

#include <cmath>
#include <memory>

#include "ge/AcGeLine3d.h"
#include "ge/AcGeMatrix3d.h"
#include "rolled/KvULaminado.h"

// Builds two equal channels with a gap between them on the geometry of the single one.
// CalculeSecao draws one channel, turns it over and mirrors it, while appendSectionNodes fills a
// generatrix with two contours. The constructors store the numbers and place the member before
// Calcule, which makes the section and then calls regenerate. One sideView serves the four views,
// showing either web lines or flanges. The perimeter and the list text borrow a temporary
// KvULaminado made from the same figures.
KV_MEMBER_DEFINE(KvUULaminado, 1, 3071, KV_PERFIL_UU_LAMINADO)

const KvMemberSpec<KvUULaminado>& KvUULaminado::spec() {
  // Stored doubles are read back in the order of this list: a record holding 1 to 11 puts 1 in
  // m_Altura and 11 in m_Afastamento. Moving an entry would misread existing records. The tag
  // UULam is the profile text when there is no user entry.
  static const KvMemberSpec<KvUULaminado> s{
      L"UULam",
      1,
      false,
      1,
      true,
      {&KvUULaminado::m_Altura, &KvUULaminado::m_Largura, &KvUULaminado::m_Espessura,
       &KvUULaminado::m_DeslocF, &KvUULaminado::m_RaioDobra, &KvUULaminado::m_Raio1,
       &KvUULaminado::m_KgMetro, &KvUULaminado::m_EixoX, &KvUULaminado::m_Area,
       &KvUULaminado::m_EspMedia, &KvUULaminado::m_Afastamento},
      nullptr,
      false};
  return s;
}

void KvUULaminado::setNumbers(double Altura, double Largura, double Espessura, double Afastamento,
                              double DeslocF, double RaioDobra, double Raio1, double EspMedia,
                              double Area, double KgMetro) {
  m_Altura = Altura;
  m_Largura = Largura;
  m_Espessura = Espessura;
  m_Afastamento = Afastamento;
  m_DeslocF = DeslocF;
  m_RaioDobra = RaioDobra;
  m_Raio1 = Raio1;
  // An offset of 0 puts the axis node in the middle of the gap; setEixoX can move it later.
  m_EixoX = 0.0;
  m_EspMedia = EspMedia;
  m_Area = Area;
  m_KgMetro = KgMetro;
}

KvUULaminado::KvUULaminado(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double Altura,
                           double Largura, double Espessura, double Afastamento, double DeslocF,
                           double RaioDobra, double Raio1, double EspMedia, double angleSecao,
                           double Area, double KgMetro) {
  setNumbers(Altura, Largura, Espessura, Afastamento, DeslocF, RaioDobra, Raio1, EspMedia, Area,
             KgMetro);
  placeFromPoints(start, end, view, angleSecao);
  Calcule();
}

KvUULaminado::KvUULaminado(AcGePoint3d& start, KvVistas view, double Altura, double Largura,
                           double Espessura, double Afastamento, double DeslocF, double RaioDobra,
                           double Raio1, double EspMedia, double angleSecao, double angleVista,
                           double comprimento, double Area, double KgMetro) {
  setNumbers(Altura, Largura, Espessura, Afastamento, DeslocF, RaioDobra, Raio1, EspMedia, Area,
             KgMetro);
  placeFromStart(start, view, comprimento, angleSecao, angleVista);
  Calcule();
}

KvUULaminado::KvUULaminado(KvUULaminado& source) : KvRolled() { copyReference(source, false); }

KvUULaminado::KvUULaminado(KvUULaminado* source, int flag) { copyFlagged(source, flag); }

void KvUULaminado::Calcule() {
  assertWriteEnabled();
  CalculeSecao();
  regenerate();
}

void KvUULaminado::CalculeSecao() {
  assertWriteEnabled();
  const double saved = m_angleSecao;
  m_angleSecao = 0.0;
  const double H = m_Altura, B = m_Largura, A = m_Afastamento;
  const AcGePoint3d S = m_startPoint;
  // Secao may already hold vectors. Those from this index on belong to the new channel, and the
  // turn and the mirroring both start here.
  const int first = GetNumVertex(Secao);
  kvRolledChannel(this, S, H, B, m_Espessura, m_DeslocF, m_RaioDobra, m_Raio1, nullptr);
  // The channel turned over within its own width: the web toward the gap.
  const AcGeMatrix3d over = AcGeMatrix3d::mirroring(
      AcGeLine3d(S + AcGeVector3d(B / 2.0, 0, 0), S + AcGeVector3d(B / 2.0, H, 0)));
  KvObjectArray<KvVector>& section = *vertexList(Secao);
  // With B 50 the web's back goes from x 0 to x 50, beside the gap.
  for (int i = first; i < section.length(); ++i) section[i].transformBy(over);
  // The mirror line is the middle of the gap. With B 50 and A 10 it stands at x 55, so the back at
  // 50 gets its twin at 60 and the twelve vectors become 24.
  kvRolledMirrorEntries(
      *this, first,
      AcGeLine3d(S + AcGeVector3d(A / 2.0 + B, 0, 0), S + AcGeVector3d(A / 2.0 + B, H, 0)));
  appendSectionNodes(*m_geratriz);
  m_angleSecao = saved;
}

void KvUULaminado::appendSectionNodes(KvGeratriz& g) const {
  const double H = m_Altura, B = m_Largura, A = m_Afastamento;
  // The nodes start from the channel as kvRolledChannel gives it, with the web at x 0, and do not
  // take the turn that CalculeSecao gives the vectors.
  KvGeratriz channel;
  kvRolledChannel(nullptr, m_startPoint, H, B, m_Espessura, m_DeslocF, m_RaioDobra, m_Raio1,
                  &channel);
  // Fourteen nodes: the end of the bottom toe fillet twice.
  KvGeratriz one;
  // Thirteen nodes come in. Index 10 is repeated with bulge 0, so nodes 10 and 11 coincide and the
  // later ones move up by one.
  for (Adesk::UInt16 i = 0; i < channel.Qtd(); ++i) {
    one.Add(channel.GetVertex(i), channel.GetBulge(i));
    if (i == 10) one.Add(channel.GetVertex(i), 0.0);
  }
  // Must be added before the copy is made: the mirroring runs through this node, taking x 50 to 60
  // when it stands at 55. Qtd() leaves it out, so q below is 14.
  one.Add(AcGeVector3d(A / 2.0 + B, H / 2.0, 0.0), 5000.0);
  KvGeratriz second(one);
  KvObject::Mirror_vetores(second, AcGeVector3d(0, 1, 0));
  const Adesk::UInt16 q = one.Qtd();
  // The last node of the first contour trades its bulge for 6000, the mark between the two
  // contours; with q 14 that is node 13.
  for (Adesk::UInt16 i = 0; i < q; ++i)
    g.Add(one.GetVertex(i), i + 1 == q ? 6000.0 : one.GetBulge(i));
  // Mirroring reverses the way the arcs turn, so these bulges have the opposite sign to those of
  // the first contour.
  for (Adesk::UInt16 i = 0; i < second.Qtd(); ++i) g.Add(second.GetVertex(i), second.GetBulge(i));
  g.Add(AcGeVector3d(A / 2.0 + B + m_EixoX, H / 2.0, 0.0), 5000.0);
}

// The flag picks the quarter turns that show the webs: 0 and pi when false, pi/2 and 3pi/2 when
// true. A web view has 11 lines and a flange view 7; off the quarter turns the view is cleared and
// stays empty.
void KvUULaminado::sideView(KvVistas view, bool across) {
  assertWriteEnabled();
  ClearVertexes(view);
  const int k = kvRolledQuadrant(m_angleSecao);
  if (k < 0) return;
  const double u = m_angleVista, l = m_comprimento, t = m_Espessura, B = m_Largura, H = m_Altura,
               e = m_EixoX, A = m_Afastamento;
  const AcGePoint3d S = m_startPoint;
  kvRolledLine(*this, view, S, u, l, 0.0, kKvAxisLine);
  const bool flat = k == 0 || k == 2;
  if (flat != across) {
    // One channel's web faces and toes, moved off the axis, then its mirror image.
    const int from = GetNumVertex(view);
    // These offsets are still about the axis: t 5, B 50 and e 0 give 5, 0 and 50. The shift of A /
    // 2 + e then takes them to 10, 5 and 55 for a gap of 10.
    kvRolledLine(*this, view, S, u, l, -(e - t), kKvHiddenEdge);
    const KvVector back = kvRolledLine(*this, view, S, u, l, -e, kKvVisibleEdge);
    const KvVector toes = kvRolledLine(*this, view, S, u, l, B - e, kKvVisibleEdge);
    kvRolledEnd(*this, view, back.startPoint(), toes.startPoint());
    kvRolledEnd(*this, view, back.endPoint(), toes.endPoint());
    const double n = kvRolledDir(u + kvRolledPi / 2.0);
    AcGeMatrix3d shift;
    shift.setToTranslation((A / 2.0 + e) * AcGeVector3d(std::cos(n), std::sin(n), 0.0));
    KvObjectArray<KvVector>& list = *vertexList(view);
    // Fixed before the copies go in: AddVertex lengthens this same list, and a live length would
    // mirror the copies as well.
    const int to = list.length();
    for (int i = from; i < to; ++i) list[i].transformBy(shift);
    const AcGeMatrix3d mirror =
        AcGeMatrix3d::mirroring(AcGeLine3d(S, S + AcGeVector3d(std::cos(u), std::sin(u), 0.0)));
    for (int i = from; i < to; ++i) {
      KvVector v;
      if (!GetVector(view, i, v)) continue;
      v.transformBy(mirror);
      AddVertex(v, view);
    }
    return;
  }
  kvRolledLine(*this, view, S, u, l, H - t, kKvVisibleEdge);
  const KvVector a = kvRolledLine(*this, view, S, u, l, H, kKvVisibleEdge);
  kvRolledLine(*this, view, S, u, l, -(H - t), kKvVisibleEdge);
  const KvVector b = kvRolledLine(*this, view, S, u, l, -H, kKvVisibleEdge);
  kvRolledEnd(*this, view, a.endPoint(), b.endPoint());
  kvRolledEnd(*this, view, a.startPoint(), b.startPoint());
}

void KvUULaminado::CalculeSuperior() { sideView(Superior, false); }
void KvUULaminado::CalculeInferior() { sideView(Inferior, false); }
void KvUULaminado::CalculeEsquerda() { sideView(Esquerda, true); }
void KvUULaminado::CalculeDireita() { sideView(Direita, true); }

void KvUULaminado::getDimensoes(wchar_t* text) const {
  assertReadEnabled();
  kvJoinDimensions(text, {m_Altura, m_Largura, m_Espessura, m_EspMedia, m_Afastamento});
}

namespace {
// One channel of the pair with length 0 at the origin, owned by the caller. The figures go on in
// the order of KvULaminado's longest constructor.
std::unique_ptr<KvULaminado> oneChannel(double H, double B, double E, double D, double R, double r,
                                        double X, double esp, double angleSecao, double angleVista,
                                        double area, double kg) {
  AcGePoint3d origin(0, 0, 0);
  return std::make_unique<KvULaminado>(origin, KvObject::Secao, H, B, E, D, R, r, X, esp,
                                       angleSecao, angleVista, 0.0, area, kg);
}
}  // namespace

double KvUULaminado::getPerimetro() const {
  assertReadEnabled();
  // The gap adds no edge, so this is twice one channel. The temporary lives until the whole
  // expression is done, which keeps the reference valid during the measuring.
  return 2.0 * kvEdgeLength(*oneChannel(m_Altura, m_Largura, m_Espessura, m_DeslocF, m_RaioDobra,
                                        m_Raio1, m_EixoX, m_EspMedia, m_angleSecao, m_angleVista,
                                        m_Area, m_KgMetro));
}

double KvUULaminado::getAltura() {
  assertReadEnabled();
  return m_Altura;
}

double KvUULaminado::getEspessura() {
  assertReadEnabled();
  return m_Espessura;
}

double KvUULaminado::getLargura() {
  assertReadEnabled();
  // Overall width with the gap, 2 * 50 + 10 = 110, whereas m_Largura is the width of one channel.
  return 2.0 * m_Largura + m_Afastamento;
}

void KvUULaminado::listLines() const {
  acutPrintf(L"\n%s\n", L"Dados do Perfil");
  const std::unique_ptr<KvULaminado> one =
      oneChannel(m_Altura, m_Largura, m_Espessura, m_DeslocF, m_RaioDobra, m_Raio1, m_EixoX,
                 m_EspMedia, m_angleSecao, m_angleVista, m_Area, m_KgMetro);
  kvListDimensionLine(kvListNumbers({m_Altura, m_Largura, m_Espessura}));
  kvListAreaLine(one->getArea());
  acutPrintf(L"\n\n%s\n", L"Dados do Perfil Composto");
  // The gap is listed in this second block alone.
  kvListDimensionLine(kvListNumbers({m_Altura, m_Largura, m_Espessura, m_Afastamento}));
  kvListAreaLine(getArea());
}

// The pair of turned rolled angles: the first angle, its mirror image across the gap.
#include "rolled/KvBNDuplaLaminada.h"

#include <cmath>
#include <memory>

#include "ge/AcGeLine3d.h"
#include "rolled/KvBNLaminado.h"
#include "rolled/KvCantLaminada.h"

KV_MEMBER_DEFINE(KvBNDuplaLaminada, 1, 3071, KV_PERFIL_BNDUPLA_LAMINADO)

namespace {
// About 0.7071: the share of a leg's length that falls on either axis when the angle is turned by
// 45 degrees. A leg of 100 spans 70.71 both across and upward.
const double kS = std::sin(kvRolledPi / 4.0);
}

const KvMemberSpec<KvBNDuplaLaminada>& KvBNDuplaLaminada::spec() {
  // The list order differs from the arguments of setNumbers: KgMetro comes before EixoX, and Area
  // is last. Keep the two apart when a number is added.
  static const KvMemberSpec<KvBNDuplaLaminada> s{
      L"BNDlam",
      1,
      false,
      1,
      true,
      {&KvBNDuplaLaminada::m_Aba, &KvBNDuplaLaminada::m_Espessura, &KvBNDuplaLaminada::m_RaioDobra,
       &KvBNDuplaLaminada::m_KgMetro, &KvBNDuplaLaminada::m_EixoX,
       &KvBNDuplaLaminada::m_Afastamento, &KvBNDuplaLaminada::m_Area},
      nullptr,
      false};
  return s;
}

// Only stores the values; the constructors must still place the object and call Calcule. Area
// precedes KgMetro here, the reverse of oneAngle below.
void KvBNDuplaLaminada::setNumbers(double Aba, double Espessura, double Afastamento,
                                   double RaioDobra, double EixoX, double Area, double KgMetro) {
  m_Aba = Aba;
  m_Espessura = Espessura;
  m_Afastamento = Afastamento;
  m_RaioDobra = RaioDobra;
  m_EixoX = EixoX;
  m_Area = Area;
  m_KgMetro = KgMetro;
}

KvBNDuplaLaminada::KvBNDuplaLaminada(AcGePoint3d& start, AcGePoint3d& end, KvVistas view,
                                     double Aba, double Espessura, double Afastamento,
                                     double RaioDobra, double EixoX, double angleSecao, double Area,
                                     double KgMetro) {
  // The fields must be filled before Calcule, which derives outline, nodes and views from them.
  setNumbers(Aba, Espessura, Afastamento, RaioDobra, EixoX, Area, KgMetro);
  placeFromPoints(start, end, view, angleSecao);
  Calcule();
}

KvBNDuplaLaminada::KvBNDuplaLaminada(AcGePoint3d& start, KvVistas view, double Aba,
                                     double Espessura, double Afastamento, double RaioDobra,
                                     double EixoX, double angleSecao, double angleVista,
                                     double comprimento, double Area, double KgMetro) {
  setNumbers(Aba, Espessura, Afastamento, RaioDobra, EixoX, Area, KgMetro);
  placeFromStart(start, view, comprimento, angleSecao, angleVista);
  Calcule();
}

KvBNDuplaLaminada::KvBNDuplaLaminada(AcGePoint3d& start, KvVistas view, double Aba,
                                     double Espessura, double Afastamento, double RaioDobra,
                                     double angleSecao, double angleVista, double comprimento,
                                     double Area, double KgMetro) {
  // With no EixoX given, zero is stored and the reference node stays at the middle of the gap.
  // This overload has just one double fewer than the one above, so a call that forgets an argument
  // there compiles and lands here with its values shifted.
  setNumbers(Aba, Espessura, Afastamento, RaioDobra, 0.0, Area, KgMetro);
  placeFromStart(start, view, comprimento, angleSecao, angleVista);
  Calcule();
}

// Names the base's default constructor, so the contents come over through copyReference alone.
KvBNDuplaLaminada::KvBNDuplaLaminada(KvBNDuplaLaminada& source) : KvRolled() {
  copyReference(source, false);
}

KvBNDuplaLaminada::KvBNDuplaLaminada(KvBNDuplaLaminada* source, int flag) {
  copyFlagged(source, flag);
}

void KvBNDuplaLaminada::Calcule() {
  assertWriteEnabled();
  CalculeSecao();
  regenerate();
}

void KvBNDuplaLaminada::CalculeSecao() {
  assertWriteEnabled();
  // View 0 must be empty before the first angle is added, because the mirroring below takes every
  // entry it finds; leftovers would be mirrored too.
  ClearVertexes(Secao);
  const double saved = m_angleSecao;
  // Entries and nodes are built for an unturned section. The saved angle has to be put back on
  // every way out of this method.
  m_angleSecao = 0.0;
  const double A = m_Aba, F = m_Afastamento;
  kvBNEntries(*this, m_startPoint, A, m_Espessura, m_RaioDobra);
  // A point on the mirror line. For Aba 100 and Afastamento 10 it lies 70.71 + 5 = 75.71 left of
  // the start point, so a point of the first angle at -70.71 has its image at -80.71, the full gap
  // of 10 away.
  const AcGePoint3d gap = m_startPoint + AcGeVector3d(-A * kS - F / 2.0, 0, 0);
  kvRolledMirrorEntries(*this, 0, AcGeLine3d(gap, AcGeVector3d::kYAxis));
  appendSectionNodes(*m_geratriz);
  m_angleSecao = saved;
}

void KvBNDuplaLaminada::appendSectionNodes(KvGeratriz& g) const {
  const double A = m_Aba, F = m_Afastamento;
  // The middle of the gap at half the overall height, on the same vertical as the mirror line in
  // CalculeSecao. Change both together, or the generatrix and the drawn outline no longer agree.
  const AcGeVector3d centre(-A * kS - F / 2.0, A * kS, 0.0);
  KvGeratriz first;
  kvBNNodes(first, A, m_Espessura, m_RaioDobra, centre);
  KvGeratriz second(first);
  KvObject::Mirror_vetores(second, AcGeVector3d(0, 1, 0));
  // The first contour goes in without its reference node, its last node marked 6000 as the end of
  // that contour. The second follows with the inclusive bound, which carries the reference node
  // along.
  const Adesk::UInt16 n = first.Qtd();
  for (Adesk::UInt16 i = 0; i < n; ++i)
    g.Add(first.GetVertex(i), i + 1 == n ? 6000.0 : first.GetBulge(i));
  for (Adesk::UInt16 i = 0; i <= second.Qtd(); ++i) g.Add(second.GetVertex(i), second.GetBulge(i));
  // The reference node is moved only now, after the mirroring that needed it at the gap's middle.
  // It shifts by EixoX along x and keeps its bulge: with the centre at -75.71 and EixoX 3 it ends
  // at -72.71.
  const Adesk::UInt16 ref = g.Qtd();
  g.Troca(centre + AcGeVector3d(m_EixoX, 0, 0), g.GetBulge(ref), ref);
}

void KvBNDuplaLaminada::sideView(KvVistas view, bool across) {
  assertWriteEnabled();
  ClearVertexes(view);
  const double u = m_angleVista, l = m_comprimento, s = kS, A = m_Aba, t = m_Espessura,
               h = m_Afastamento / 2.0;
  const AcGePoint3d P = m_startPoint;
  // Drawn before the angle is tested, so a section angle that is no quarter turn still leaves the
  // axis in the view, and nothing else.
  kvRolledLine(*this, view, P, u, l, 0.0, kKvAxisLine);
  const int k = kvRolledQuadrant(m_angleSecao);
  if (k < 0) return;
  // True when the section is unturned or upside down. Compared with across, it picks the same
  // picture for Superior at 0 and for Esquerda at pi/2.
  const bool flat = k == 0 || k == 2;
  if (flat != across) {  // both angles seen side by side
    for (double side : {1.0, -1.0}) {
      kvRolledLine(*this, view, P, u, l, side * ((t - A) * s + h), kKvHiddenEdge);
      const KvVector a = kvRolledLine(*this, view, P, u, l, side * (-A * s + h), kKvVisibleEdge);
      const KvVector b = kvRolledLine(*this, view, P, u, l, side * h, kKvVisibleEdge);
      kvRolledEnd(*this, view, a.startPoint(), b.startPoint());
      kvRolledEnd(*this, view, a.endPoint(), b.endPoint());
    }
    return;
  }
  // Seen from this side the two angles cover each other, so one pair of edges is enough. They lie
  // A * s either side of the axis, 141.42 apart for Aba 100, which is the height getAltura
  // returns.
  const KvVector a = kvRolledLine(*this, view, P, u, l, A * s, kKvVisibleEdge);
  const KvVector b = kvRolledLine(*this, view, P, u, l, -A * s, kKvVisibleEdge);
  kvRolledEnd(*this, view, a.startPoint(), b.startPoint());
  kvRolledEnd(*this, view, a.endPoint(), b.endPoint());
}

void KvBNDuplaLaminada::CalculeSuperior() { sideView(Superior, false); }
void KvBNDuplaLaminada::CalculeInferior() { sideView(Inferior, false); }
void KvBNDuplaLaminada::CalculeEsquerda() { sideView(Esquerda, true); }
void KvBNDuplaLaminada::CalculeDireita() { sideView(Direita, true); }

void KvBNDuplaLaminada::getDimensoes(wchar_t* text) const {
  assertReadEnabled();
  kvJoinDimensions(text, {m_Aba, m_Espessura, m_Afastamento});
}

namespace {
// One angle with equal legs, hence A and X are each passed twice. It stands upright and has no
// length, which is enough because turning an angle changes neither its edge length nor its area.
// Note that kg comes before area.
std::unique_ptr<KvCantLaminada> oneAngle(double A, double t, double X, double r, double kg,
                                         double area) {
  AcGePoint3d origin(0, 0, 0);
  return std::make_unique<KvCantLaminada>(origin, KvObject::Secao, A, A, t, X, X, r, 0.0, 0.0, 0.0,
                                          kg, area);
}
}  // namespace

double KvBNDuplaLaminada::getPerimetro() const {
  assertReadEnabled();
  // The gap does not count, only the edges of the two angles.
  return 2.0 * kvEdgeLength(*oneAngle(m_Aba, m_Espessura, m_EixoX, m_RaioDobra, m_KgMetro, m_Area));
}

// Tip to tip of one turned angle: both legs add their 45-degree share, 2 * 100 * 0.7071 = 141.42.
double KvBNDuplaLaminada::getAltura() {
  double a = 0.0;
  Aba(a);
  return 2.0 * a * kS;
}

// Each angle is one leg's share wide, so the two together are as wide as one is high and getAltura
// can be reused. A gap of 10 makes 151.42.
double KvBNDuplaLaminada::getLargura() {
  double f = 0.0;
  Afastamento(f);
  return f + getAltura();
}

double KvBNDuplaLaminada::getEspessura() {
  double t = 0.0;
  Espessura(t);
  return t;
}

void KvBNDuplaLaminada::listLines() const {
  const std::unique_ptr<KvCantLaminada> one =
      oneAngle(m_Aba, m_Espessura, m_EixoX, m_RaioDobra, m_KgMetro, m_Area);
  acutPrintf(L"\n%s\n", L"Dados do Perfil");
  // The leg is listed twice, so the line has the height, width, thickness form of the other angle
  // pairs.
  kvListDimensionLine(kvListNumbers({m_Aba, m_Aba, m_Espessura}));
  kvListAreaLine(one->getArea());
  acutPrintf(L"\n\n%s\n", L"Dados do Perfil Composto");
  kvListDimensionLine(kvListNumbers({m_Aba, m_Aba, m_Espessura, m_Afastamento}));
  kvListAreaLine(getArea());
}

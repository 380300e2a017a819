// The back-to-back rolled channels: the first channel, its mirror image across the gap.
#include "rolled/Kv2ULaminado.h"

#include <memory>

#include "ge/AcGeLine3d.h"
#include "rolled/KvULaminado.h"

KV_MEMBER_DEFINE(Kv2ULaminado, 1, 3071, KV_PERFIL_2U_LAMINADO)

const KvMemberSpec<Kv2ULaminado>& Kv2ULaminado::spec() {
  // Built on the first call and shared by every object of the class. The member list has its own
  // order: KgMetro stands before EixoX and Area, and Afastamento comes last, so it can't be
  // matched by position with the arguments of setNumbers.
  static const KvMemberSpec<Kv2ULaminado> s{
      L"2ULam",
      1,
      false,
      1,
      true,
      {&Kv2ULaminado::m_Altura, &Kv2ULaminado::m_Largura, &Kv2ULaminado::m_Espessura,
       &Kv2ULaminado::m_DeslocF, &Kv2ULaminado::m_RaioDobra, &Kv2ULaminado::m_Raio1,
       &Kv2ULaminado::m_KgMetro, &Kv2ULaminado::m_EixoX, &Kv2ULaminado::m_Area,
       &Kv2ULaminado::m_EspMedia, &Kv2ULaminado::m_Afastamento},
      nullptr,
      false};
  return s;
}

// Plain stores, with no range check and no recalculation. Both constructors that take numbers call
// it first, because the section and the side views are computed from these fields.
void Kv2ULaminado::setNumbers(double Altura, double Largura, double Espessura, double Afastamento,
                              double DeslocF, double RaioDobra, double Raio1, double EixoX,
                              double EspMedia, double Area, double KgMetro) {
  m_Altura = Altura;
  m_Largura = Largura;
  m_Espessura = Espessura;
  m_Afastamento = Afastamento;
  m_DeslocF = DeslocF;
  m_RaioDobra = RaioDobra;
  m_Raio1 = Raio1;
  m_EixoX = EixoX;
  m_EspMedia = EspMedia;
  m_Area = Area;
  m_KgMetro = KgMetro;
}

Kv2ULaminado::Kv2ULaminado(AcGePoint3d& start, AcGePoint3d& end, KvVistas view, double Altura,
                           double Largura, double Espessura, double Afastamento, double DeslocF,
                           double RaioDobra, double Raio1, double EixoX, double EspMedia,
                           double angleSecao, double Area, double KgMetro) {
  // Numbers, then placement, then Calcule: the last step reads the fields as well as the start
  // point, angles and length. Here placeFromPoints gets the two points where the other constructor
  // passes a length and a view angle.
  setNumbers(Altura, Largura, Espessura, Afastamento, DeslocF, RaioDobra, Raio1, EixoX, EspMedia,
             Area, KgMetro);
  placeFromPoints(start, end, view, angleSecao);
  Calcule();
}

Kv2ULaminado::Kv2ULaminado(AcGePoint3d& start, KvVistas view, double Altura, double Largura,
                           double Espessura, double Afastamento, double DeslocF, double RaioDobra,
                           double Raio1, double EixoX, double EspMedia, double angleSecao,
                           double angleVista, double comprimento, double Area, double KgMetro) {
  setNumbers(Altura, Largura, Espessura, Afastamento, DeslocF, RaioDobra, Raio1, EixoX, EspMedia,
             Area, KgMetro);
  placeFromStart(start, view, comprimento, angleSecao, angleVista);
  Calcule();
}

// The base is default-constructed, not copy-constructed; the copying is left to copyReference.
Kv2ULaminado::Kv2ULaminado(Kv2ULaminado& source) : KvRolled() { copyReference(source, false); }

Kv2ULaminado::Kv2ULaminado(Kv2ULaminado* source, int flag) { copyFlagged(source, flag); }

// The section comes first, built from the numbers with the section angle held at zero; regenerate
// follows once the true angle is back in place.
void Kv2ULaminado::Calcule() {
  assertWriteEnabled();
  CalculeSecao();
  regenerate();
}

void Kv2ULaminado::CalculeSecao() {
  assertWriteEnabled();
  // Outline and nodes are laid out unturned, so the angle is put aside and restored at the end. An
  // early return added in between would leave the object with angle 0.
  const double saved = m_angleSecao;
  m_angleSecao = 0.0;
  const double H = m_Altura, A = m_Afastamento;
  // Appended to what view 0 holds; the mirror takes every entry before it.
  kvRolledChannel(this, m_startPoint, H, m_Largura, m_Espessura, m_DeslocF, m_RaioDobra, m_Raio1,
                  nullptr);
  // The vertical through the middle of the gap. The channel's web stands at the start point with
  // its flanges toward +x, so for Largura 50 and Afastamento 10 it covers 0 to 50, the line lies
  // at -5 and the image covers -10 to -60. AcGeLine3d is unbounded: the 2H offsets only give a
  // direction, which needs a height other than zero.
  const AcGeLine3d line(m_startPoint + AcGeVector3d(-A / 2.0, 2.0 * H, 0),
                        m_startPoint + AcGeVector3d(-A / 2.0, -2.0 * H, 0));
  kvRolledMirrorEntries(*this, 0, line);
  appendSectionNodes(*m_geratriz);
  m_angleSecao = saved;
}

// Writes both contours into one generatrix, the first closed by its own end mark and the second
// followed by the reference node. It leaves the object unchanged and adds to whatever g already
// holds.
void Kv2ULaminado::appendSectionNodes(KvGeratriz& g) const {
  KvGeratriz first;
  kvRolledChannel(nullptr, m_startPoint, m_Altura, m_Largura, m_Espessura, m_DeslocF, m_RaioDobra,
                  m_Raio1, &first);
  // The reference node, at the middle of the gap and at half height: (-5, 50) for Afastamento 10
  // and Altura 100. It has to be in place before the copy is made, since the mirroring is taken
  // about the vertical through it.
  first.Add(AcGeVector3d(-m_Afastamento / 2.0, m_Altura / 2.0, 0.0), 5000.0);
  KvGeratriz second(first);
  KvObject::Mirror_vetores(second, AcGeVector3d(0, 1, 0));
  // Qtd leaves out the reference node, so this loop drops the first channel's. Of the thirteen
  // nodes, 0 to 11 keep their bulge and node 12 gets 6000 to close the contour.
  const Adesk::UInt16 n = first.Qtd();
  for (Adesk::UInt16 i = 0; i < n; ++i)
    g.Add(first.GetVertex(i), i + 1 == n ? 6000.0 : first.GetBulge(i));
  // The bound is inclusive on purpose: index Qtd is the reference node, which the joined
  // generatrix takes from the second channel.
  for (Adesk::UInt16 i = 0; i <= second.Qtd(); ++i) g.Add(second.GetVertex(i), second.GetBulge(i));
}

// The offsets show the section of the outline from that side, the axis through the middle of
// the gap at mid-height.
void Kv2ULaminado::sideView(KvVistas view, bool across) {
  assertWriteEnabled();
  // Cleared before the angle is tested, so a section angle that is no quarter turn leaves the view
  // empty instead of showing old lines.
  ClearVertexes(view);
  const int k = kvRolledQuadrant(m_angleSecao);
  if (k < 0) return;
  const double u = m_angleVista, l = m_comprimento, h = m_Afastamento / 2.0;
  const AcGePoint3d P = m_startPoint;
  kvRolledLine(*this, view, P, u, l, 0.0, kKvAxisLine);
  const bool flat = k == 0 || k == 2;
  // A quarter turn of the section swaps what each side sees. Superior passes across as false and
  // gets this branch at 0 and pi; Esquerda passes true and gets it at pi/2 and 3pi/2.
  if (flat != across) {  // the flanges seen: web faces and toes of each channel
    for (double side : {1.0, -1.0}) {
      kvRolledLine(*this, view, P, u, l, side * (h + m_Espessura), kKvHiddenEdge);
      // The web's back and the toes are kept because the end lines join them. With a gap of 10,
      // Espessura 6 and Largura 50 the lines lie at 5, 11 and 55 on each side, 110 overall as in
      // getLargura.
      const KvVector back = kvRolledLine(*this, view, P, u, l, side * h, kKvVisibleEdge);
      const KvVector toes =
          kvRolledLine(*this, view, P, u, l, side * (h + m_Largura), kKvVisibleEdge);
      kvRolledEnd(*this, view, back.startPoint(), toes.startPoint());
      kvRolledEnd(*this, view, back.endPoint(), toes.endPoint());
    }
    return;
  }
  // The webs seen: outer and inner faces of both flanges.
  const double outer = m_Altura / 2.0, inner = m_Altura / 2.0 - m_DeslocF;
  kvRolledLine(*this, view, P, u, l, inner, kKvHiddenEdge);
  const KvVector a = kvRolledLine(*this, view, P, u, l, outer, kKvVisibleEdge);
  kvRolledLine(*this, view, P, u, l, -inner, kKvHiddenEdge);
  const KvVector b = kvRolledLine(*this, view, P, u, l, -outer, kKvVisibleEdge);
  kvRolledEnd(*this, view, a.endPoint(), b.endPoint());
  kvRolledEnd(*this, view, a.startPoint(), b.startPoint());
}

void Kv2ULaminado::CalculeSuperior() { sideView(Superior, false); }
void Kv2ULaminado::CalculeInferior() { sideView(Inferior, false); }
void Kv2ULaminado::CalculeEsquerda() { sideView(Esquerda, true); }
void Kv2ULaminado::CalculeDireita() { sideView(Direita, true); }

void Kv2ULaminado::getDimensoes(wchar_t* text) const {
  assertReadEnabled();
  kvJoinDimensions(text, {m_Altura, m_Largura, m_Espessura, m_EspMedia, m_Afastamento});
}

namespace {
// A temporary channel at the origin, of zero length, used to measure and list one half of the
// pair. The origin is a named variable because the constructor takes a non-const reference. Here
// area comes before kg, as in that constructor.
std::unique_ptr<KvULaminado> oneChannel(double H, double B, double E, double D, double R, double r,
                                        double X, double esp, double angleSecao, double angleVista,
                                        double area, double kg) {
  AcGePoint3d origin(0, 0, 0);
  return std::make_unique<KvULaminado>(origin, KvObject::Secao, H, B, E, D, R, r, X, esp,
                                       angleSecao, angleVista, 0.0, area, kg);
}
}  // namespace

// Twice one channel's edge length; the gap adds nothing. The temporary channel lives until the end
// of the full expression, long enough for kvEdgeLength to read it.
double Kv2ULaminado::getPerimetro() const {
  assertReadEnabled();
  return 2.0 * kvEdgeLength(*oneChannel(m_Altura, m_Largura, m_Espessura, m_DeslocF, m_RaioDobra,
                                        m_Raio1, m_EixoX, m_EspMedia, m_angleSecao, m_angleVista,
                                        m_Area, m_KgMetro));
}

// One channel's height, as the two stand side by side.
double Kv2ULaminado::getAltura() {
  double v = 0.0;
  Altura(v);
  return v;
}

double Kv2ULaminado::getEspessura() {
  double v = 0.0;
  Espessura(v);
  return v;
}

// Overall width, gap included: 2 * 50 + 10 = 110. It reads the fields directly and so asserts read
// access itself.
double Kv2ULaminado::getLargura() {
  assertReadEnabled();
  return 2.0 * m_Largura + m_Afastamento;
}

void Kv2ULaminado::listLines() const {
  acutPrintf(L"\n%s\n", L"Dados do Perfil");
  // Its area is printed in the first block; the second block prints the pair's own getArea, with
  // the gap added to the dimensions.
  const std::unique_ptr<KvULaminado> one =
      oneChannel(m_Altura, m_Largura, m_Espessura, m_DeslocF, m_RaioDobra, m_Raio1, m_EixoX,
                 m_EspMedia, m_angleSecao, m_angleVista, m_Area, m_KgMetro);
  kvListDimensionLine(kvListNumbers({m_Altura, m_Largura, m_Espessura}));
  kvListAreaLine(one->getArea());
  acutPrintf(L"\n\n%s\n", L"Dados do Perfil Composto");
  kvListDimensionLine(kvListNumbers({m_Altura, m_Largura, m_Espessura, m_Afastamento}));
  kvListAreaLine(getArea());
}

// The picked member's kind, face code, axis, face lines and sizes as drawn, and the angle,
// face and anchor helpers the pick, the plate and the stiffeners share.
#include "ApoiosDlg18/member/CPerfis.h"

#include <cmath>

#include "ApoiosDlg18/member/ApoiosMember.h"
#include "ApoiosDlg18/member/CViga_Pilar.h"
#include "KvObjects18/members/KvISoldado.h"
#include "KvObjects18/members/KvUDobrado.h"
#include "common/members/KvConnGeometry.h"
#include "ge/AcGeMatrix3d.h"

using apoios::Aberto;
using apoios::girado;
using apoios::kPi;
using apoios::kTol;

namespace {

const AcGeVector3d kX(1.0, 0.0, 0.0);

// The angles of views 1 to 4 in the copy's angle table; -1 for any other view.
double anguloDaVista(int vista) {
  switch (vista) {
    case 1:
      return kPi / 2.0;
    case 2:
      return 3.0 * kPi / 2.0;
    case 3:
      return 0.0;
    case 4:
      return kPi;
    default:
      return -1.0;
  }
}

}  // namespace

// angleTo has no sign and lies in [0, pi], so a vector pointing down is first turned by half a
// turn, which mode 0 adds back. For (0, -1), mode 2 gives pi/2, mode 0 gives pi/2 + pi = 3pi/2 and
// mode 1 gives pi/2. A vector along -X has y of zero, is not turned and gives pi in modes 0 and 1
// alike.
double AnguloDirecao(AcGeVector3d v, int modo) {
  const double plano = v.angleTo(kX);
  if (modo == 2) return plano;
  if (modo == 3) return plano > kPi / 2.0 ? kPi - plano : plano;
  double offset = 0.0;
  if (v.y < 0.0) {
    v.rotateBy(-kPi, AcGeVector3d::kZAxis);
    offset = kPi;
  }
  const double a = v.angleTo(kX);
  return modo == 0 ? a + offset : a;
}

void InverteFace(int& face) {
  switch (face) {
    case 1:
      face = 2;
      break;
    case 2:
      face = 1;
      break;
    case 3:
      face = 4;
      break;
    case 4:
      face = 3;
      break;
    default:
      break;
  }
}

void GiraFace(int& face, double angulo) {
  while (angulo >= 2.0 * kPi) angulo -= 2.0 * kPi;
  // The face each code becomes after a quarter, a half and three quarters of a turn.
  static const int kGiro[3][4] = {{4, 3, 1, 2}, {2, 1, 4, 3}, {3, 4, 2, 1}};
  // A zero turn leaves before the table is used, so even a code outside 1 to 4 keeps its value
  // here.
  if (std::fabs(angulo) < kTol) return;
  for (int q = 1; q <= 3; ++q)
    if (std::fabs(angulo - q * kPi / 2.0) < kTol) {
      // Rows are quarter turns and columns are codes: face 3 turned by 3pi/2 reads kGiro[2][2] and
      // becomes 2.
      face = face >= 1 && face <= 4 ? kGiro[q - 1][face - 1] : 0;
      return;
    }
  face = 0;
}

// The quadrants are half open, so each boundary belongs to the next one: pi/2 is in 2 and pi in 3.
// NoQuadrante accepts a boundary in both neighbours instead.
int QuadranteDirecao(AcGeVector3d v) {
  const double a = AnguloDirecao(v, 0);
  for (int q = 1; q <= 4; ++q)
    if (a >= (q - 1) * kPi / 2.0 && a < q * kPi / 2.0) return q;
  return 0;
}

// Mode 2 ignores the sign of y, so a direction of 3pi/2 folds to pi/2 and counts as vertical just
// as pi/2 does.
int EhVertical(double angulo) {
  const double a = AnguloDirecao(girado(kX, angulo), 2);
  return a > kPi / 4.0 && a <= 3.0 * kPi / 4.0 ? 1 : 0;
}

// u and v are half the rectangle along the drawing's X and Y once turned. With a = 300, b = 200
// and angulo 0 they are (100, 0) and (0, 150). At pi/2 the sides are swapped before the turn,
// which gives (150, 0) and (0, 100), so the anchor numbers keep their left, right, up and down
// sense in the drawing. Another anchor number leaves the point where it is.
void DeslocaAncora(AcGePoint3d& ponto, double a, double b, int ancora, double angulo) {
  AcGeVector3d u(b / 2.0, 0.0, 0.0), v(0.0, a / 2.0, 0.0);
  if (EhVertical(angulo)) {
    u = AcGeVector3d(0.0, -a / 2.0, 0.0);
    v = AcGeVector3d(b / 2.0, 0.0, 0.0);
  }
  const double giro = AnguloDirecao(girado(kX, angulo), 1);
  u = girado(u, giro);
  v = girado(v, giro);
  switch (ancora) {
    case 1:
      ponto -= u;
      break;
    case 2:
      ponto += u;
      break;
    case 3:
      ponto -= v;
      break;
    case 4:
      ponto += v;
      break;
    case 5:
      ponto = ponto - v - u;
      break;
    case 6:
      ponto = ponto - v + u;
      break;
    case 7:
      ponto = ponto + v - u;
      break;
    case 8:
      ponto = ponto + v + u;
      break;
    default:
      break;
  }
}

CPerfis::CPerfis(AcDbObjectId id) { Define(id); }

// m_tipo is cleared first, so a refused or unopened id also drops the member held before. The
// concrete kinds are tested ahead of the general KvObject, which only decides between -1 and 0.
// The inner braces close the entity before its id goes to the projeto helpers.
int CPerfis::Define(AcDbObjectId id) {
  int resultado = 0;
  m_tipo = 0;
  {
    Aberto<AcDbEntity> e(id, AcDb::kForRead);
    if (e) {
      if (e->isKindOf(KvISoldado::desc()))
        m_tipo = 1;
      else if (e->isKindOf(KvUDobrado::desc()))
        m_tipo = 2;
      else if (e->isKindOf(KvObject::desc()))
        resultado = -1;
    }
  }
  if (m_tipo == 0) {
    m_id = AcDbObjectId::kNull;
    return resultado;
  }
  m_id = id;
  if (IsMemberProjeto(m_id)) ClearMemberProjeto(m_id);
  return m_tipo;
}

// A member in view 3 whose section is turned by pi/2 shows face 1. Sizes, face lines and outlines
// all depend on this code and not on the bare view.
int CPerfis::getFace() const {
  if (m_tipo == 0) return 5;
  int face = getVista();
  GiraFace(face, AnguloSecao());
  return face;
}

int CPerfis::getVista() const {
  Aberto<> m(m_id, AcDb::kForRead);
  return m ? static_cast<int>(m->Vista(0)) : 0;
}

double CPerfis::AnguloSecao() const {
  Aberto<> m(m_id, AcDb::kForRead);
  double a = 0.0;
  if (m) m->AngleSecao(a);
  return a;
}

AcGePoint3d CPerfis::InicioEixo() const {
  AcGePoint3d s, e;
  Aberto<> m(m_id, AcDb::kForRead);
  if (m) m->GetPointsOfEixo(s, e);
  return s;
}

AcGePoint3d CPerfis::FimEixo() const {
  AcGePoint3d s, e;
  Aberto<> m(m_id, AcDb::kForRead);
  if (m) m->GetPointsOfEixo(s, e);
  return e;
}

double CPerfis::ComprimentoEixo() const { return InicioEixo().distanceTo(FimEixo()); }

double CPerfis::AnguloEixo(int modo) const { return AnguloDirecao(FimEixo() - InicioEixo(), modo); }

// For a height of 300 and a flange of 150, face 3 or 4 gives 300 here and 150 in
// ProfundidadeVista, while face 1 or 2 gives the reverse. Face 0 falls to the flange in both.
double CPerfis::AlturaVista() const {
  const int f = getFace();
  const bool lado = f == 3 || f == 4;
  if (m_tipo == 1) return lado ? CISoldado(m_id).Altura() : CISoldado(m_id).Mesa();
  if (m_tipo == 2) return lado ? CUDobrado(m_id).Altura() : CUDobrado(m_id).Mesa();
  return 0.0;
}

double CPerfis::ProfundidadeVista() const {
  const int f = getFace();
  const bool topo = f == 1 || f == 2;
  if (m_tipo == 1) return topo ? CISoldado(m_id).Altura() : CISoldado(m_id).Mesa();
  if (m_tipo == 2) return topo ? CUDobrado(m_id).Altura() : CUDobrado(m_id).Mesa();
  return 0.0;
}

double CPerfis::Aba(int face) const {
  if (m_tipo == 1) return CISoldado(m_id).Aba(face);
  if (m_tipo == 2) return CUDobrado(m_id).Aba(face);
  return 0.0;
}

AcGeVector3dArray CPerfis::ContornoAba(int face) const {
  if (m_tipo == 1) return CISoldado(m_id).ContornoAba(face, getFace());
  if (m_tipo == 2) return CUDobrado(m_id).ContornoAba(face, getFace());
  return AcGeVector3dArray();
}

AcGeVector3dArray CPerfis::ContornoAbaOposta(int face) const {
  int oposta = getFace();
  InverteFace(oposta);
  if (m_tipo == 1) return CISoldado(m_id).ContornoAba(face, oposta);
  if (m_tipo == 2) return CUDobrado(m_id).ContornoAba(face, oposta);
  return AcGeVector3dArray();
}

// Offsets the axis sideways by half the size seen across it, or by a third of the flange for a U
// seen on face 1 or 2. The two points run from the axis start to its end, so their left-to-right
// order follows the way the member was drawn. Face code 0 gives no offset, and the line is the
// axis itself.
AcGePoint3dArray CPerfis::LinhaFace(int face) const {
  AcGePoint3dArray linha;
  if (face < 1 || face > 4) return linha;
  const double t = AnguloEixo(0);
  double h = 0.0, m1 = 0.0;
  if (m_tipo == 1) {
    h = CISoldado(m_id).MeiaAltura();
    m1 = CISoldado(m_id).MeiaMesa();
  } else if (m_tipo == 2) {
    h = CUDobrado(m_id).MeiaAltura();
    m1 = CUDobrado(m_id).FracaoMesa(0);
  }
  const int f = getFace();
  const double y = f == 3 || f == 4 ? h : (f == 1 || f == 2 ? m1 : 0.0);
  const AcGeVector3d o1(0.0, y, 0.0), o2(0.0, -y, 0.0);
  // The offset is chosen before it is turned with the axis, so its sign depends on the drawn
  // direction. For an axis running left, t = pi, the upper face takes (0, -y), which the half turn
  // brings to (0, y).
  const bool contraX = kPi / 2.0 < t && t < 3.0 * kPi / 2.0;
  const bool paraCima = 0.0 < t && t < kPi;
  AcGeVector3d o;
  switch (face) {
    case 4:
      o = contraX ? o1 : o2;
      break;
    case 3:
      o = contraX ? o2 : o1;
      break;
    case 2:
      o = paraCima ? o1 : o2;
      break;
    default:
      o = paraCima ? o2 : o1;
      break;
  }
  o = girado(o, t);
  linha.append(InicioEixo() + o);
  linha.append(FimEixo() + o);
  return linha;
}

// The cutting line passes through the point at dist and reaches one full drawn height to either
// side, so it crosses the whole section.
int CPerfis::CortaEm(double dist, int ladoInicio) {
  if (m_tipo == 0 || !(ComprimentoEixo() > dist)) return 0;
  const double t = AnguloEixo(0);
  const AcGePoint3d s = InicioEixo(), e = FimEixo();
  const AcGePoint3d p = s + girado(AcGeVector3d(dist, 0.0, 0.0), t);
  const AcGeVector3d n = girado(AcGeVector3d(AlturaVista(), 0.0, 0.0), t + kPi / 2.0);
  // All measures are taken before this open: the getters open the member for read themselves,
  // which is refused while it is open for write.
  Aberto<> m(m_id, AcDb::kForWrite);
  if (!m) return 0;
  AcGePoint3d p1 = p - n, p2 = p + n, lado = ladoInicio ? s : e;
  m->Corte(p1, p2, lado, 1, 1);
  return 1;
}

void CPerfis::InsereCopia(AcDbObjectId& id, int vista, AcGePoint3d ponto, int viga, int ancora) {
  id = AcDbObjectId::kNull;
  if (m_tipo == 0) return;
  const int propria = getVista();
  // A request for view 3 or 4 becomes the member's own view, except that an own view of 4 is drawn
  // as 3.
  if (vista == 3 || vista == 4) vista = propria == 4 ? 3 : propria;
  const int q = QuadranteDirecao(girado(kX, AnguloEixo(0)));
  double s = 0.0, w = 0.0;
  if (viga)
    s = vista == 0 || q == 1 || q == 4 ? 0.0 : kPi;
  else
    s = vista == 0 || q == 1 || q == 2 ? kPi / 2.0 : 3.0 * kPi / 2.0;
  if (vista == 0) {
    w = AnguloSecao();
  } else {
    const double c = anguloDaVista(vista), b = anguloDaVista(propria);
    // The table knows views 1 to 4 only: another view draws nothing.
    if (c < 0.0 || b < 0.0) return;
    // The copy keeps the member's own view and reaches the requested one by turning its section:
    // from own view 3 to view 1 it adds pi/2 - 0. The tolerance below also folds a sum just short
    // of a full turn to about zero, which GiraFace then takes as no turn.
    w = c - b + AnguloSecao();
    while (w >= 2.0 * kPi - kTol) w -= 2.0 * kPi;
    // Views half a turn apart also need the copy reversed in the drawing.
    if (std::fabs(std::fabs(c - b) - kPi) < kTol) s += kPi;
    vista = propria;
  }
  if (vista < 0 || vista > 4) return;
  DeslocaAncora(ponto, AlturaVista(), ProfundidadeVista(), ancora, s);
  // s turns the copy in the drawing (its view angle), w its section about the axis.
  if (m_tipo == 1) id = CISoldado(m_id).CriaCopia(ponto, vista, s, w);
  if (m_tipo == 2) id = CUDobrado(m_id).CriaCopia(ponto, vista, s, w);
}

// The folded U and the stiffened (lipped) folded U.
#include <cmath>

#include "KvObjects18/members/KvUDobrado.h"
#include "VaDurudi18/commands/src/KvDescricoes.h"
#include "shared/KvRotinasComuns.h"
#include "KvObjects18/utils/KvDimScale.h"

namespace {

// Points of the five section insertion points of the plain U.
const wchar_t* const kInsU[5] = {L"RIGHT DOWN", L"LEFT DOWN", L"RIGHT UPPER", L"LEFT UPPER",
                                 L"CENTER"};
// The order is what secaoUr tests by index: 0 and 1 are the lower corners, and 2 is at mid height.
const wchar_t* const kInsUr[3] = {L"RIGHT DOWN", L"LEFT DOWN", L"MID LEFT"};

// Moves the point from the chosen corner to the section's reference, which lies two thirds of b
// from the right edge, one third from the left and at mid height. With b = 60 and h = 100, index 0
// shifts it by -40 and +50, index 1 by +20 and +50. The centre stays put. The rolled channel calls
// this through kvPuDobrado, so a change here moves it too.
void secaoU(const EstadoPerfil& e, AcGePoint3d& p) {
  const double b = e.B(), h = e.H();
  switch (e.PontoSecao) {
    case 0:
      p.x -= 2.0 / 3.0 * b;
      p.y += h / 2.0;
      break;
    case 1:
      p.x += 1.0 / 3.0 * b;
      p.y += h / 2.0;
      break;
    case 2:
      p.x -= 2.0 / 3.0 * b;
      p.y -= h / 2.0;
      break;
    case 3:
      p.x += 1.0 / 3.0 * b;
      p.y -= h / 2.0;
      break;
    default:
      break;
  }
}

void secaoUr(const EstadoPerfil& e, AcGePoint3d& p) {
  // A factor of 2 takes the point left from the right edge, and -1 takes it right from the left
  // edge. With b = 60 and t = 3 the shifts are -41.5 and +18.5. Index 2 shares the second one and
  // skips the vertical shift.
  const double k = e.PontoSecao == 0 ? 2.0 : -1.0;
  p.x -= e.T() / 2.0 + k * e.B() / 3.0;
  if (e.PontoSecao == 0 || e.PontoSecao == 1) p.y += e.H() / 2.0;
}

// Takes a modifiable state only to share its signature with vistaUr, which does change the view.
int vistaComoEscolhida(EstadoPerfil& e) { return e.Vista; }

// The lipped U has no upper view of its own: it is drawn as the right one.
int vistaUr(EstadoPerfil& e) {
  if (e.Vista == KvObject::Superior) e.Vista = KvObject::Direita;
  return e.Vista;
}

// Common builder for both sections: equal flanges, two right-angle bends and a lip of enrig, where
// zero means the plain U. The wrappers below fit it to the signature the descriptions expect.
KvObject* membroU(const EstadoPerfil& e, double enrig, AcGePoint3d& p, KvObject::KvVistas v,
                  double comprimento, double anguloSecao) {
  return new KvUDobrado(p, v, e.H(), e.B(), e.B(), e.T(), e.T(), M_PI / 2, M_PI / 2, comprimento,
                        anguloSecao, 0.0, enrig);
}
KvObject* membroUPlano(const EstadoPerfil& e, AcGePoint3d& p, KvObject::KvVistas v, double c,
                       double a) {
  return membroU(e, 0.0, p, v, c, a);
}
KvObject* membroUEnr(const EstadoPerfil& e, AcGePoint3d& p, KvObject::KvVistas v, double c,
                     double a) {
  return membroU(e, e.A(), p, v, c, a);
}
// Repeats membroU's dimensions for a member given by its end points, so a change to one must be
// made in the other. The last argument is the lip, zero here.
KvObject* membroUPontos(const EstadoPerfil& e, AcGePoint3d& a, AcGePoint3d& b,
                        KvObject::KvVistas v) {
  return new KvUDobrado(a, b, v, e.H(), e.B(), e.B(), e.T(), e.T(), M_PI / 2, M_PI / 2, 0.0, 0.0);
}
KvObject* membroUEnrPontos(const EstadoPerfil& e, AcGePoint3d& a, AcGePoint3d& b,
                           KvObject::KvVistas v) {
  return new KvUDobrado(a, b, v, e.H(), e.B(), e.B(), e.T(), e.T(), M_PI / 2, M_PI / 2, 0.0, e.A());
}

void cota(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& linha, AcDbObjectId& id) {
  AddAlignedDim(a.x, a.y, a.z, b.x, b.y, b.z, linha.x, linha.y, linha.z, id, nullptr, nullptr);
}

// Returns how many ids were filled: 2 in the views along the member, 3 in the section, where the
// flange thickness is added. The rolled channel is dimensioned by this routine as well.
int cotasU(const EstadoPerfil& e, const AcGePoint3d* p, AcDbObjectId* ids) {
  const double s = GetScale();
  cota(p[1], p[3], AcGePoint3d(p[1].x, p[1].y - 10 * s, 0.0), ids[0]);
  cota(p[0], p[1], AcGePoint3d(p[0].x - 10 * s, p[0].y, 0.0), ids[1]);
  if (!e.Secao) return 2;
  // Measured downwards from the top right corner, at the tip of the upper flange.
  cota(p[2], AcGePoint3d(p[2].x, p[2].y - e.T(), p[2].z), AcGePoint3d(p[2].x + 10 * s, p[2].y, 0.0),
       ids[2]);
  return 3;
}

int cotasUr(const EstadoPerfil& e, const AcGePoint3d* p, AcDbObjectId* ids) {
  const double s = GetScale();
  if (!e.Secao) {
    const AcGePoint3d linha(p[3].x + 10 * s, p[3].y - 10 * s, 0.0);
    cota(p[1], p[3], linha, ids[0]);
    cota(p[2], p[3], linha, ids[1]);
    return 2;
  }
  // Below and to the left of the bottom left corner, so the same point places the height on the
  // left and the width underneath.
  const AcGePoint3d linha(p[1].x - 10 * s, p[1].y - 10 * s, 0.0);
  cota(p[0], p[1], linha, ids[0]);
  cota(p[1], p[3], linha, ids[1]);
  // The lip is measured upwards from the bottom right corner. It takes slot 3 before slot 2 is
  // filled, but all four are set by the return.
  cota(p[3], AcGePoint3d(p[3].x, p[3].y + e.A(), p[3].z), AcGePoint3d(p[3].x + 10 * s, p[3].y, 0.0),
       ids[3]);
  // The thickness is taken at the middle of the upper flange, clear of the bend and the lip, and
  // its dimension line passes through the measured points themselves.
  const double x = p[2].x - e.B() / 2.0;
  cota(AcGePoint3d(x, p[2].y - e.T(), p[2].z), AcGePoint3d(x, p[2].y, p[2].z),
       AcGePoint3d(x, p[2].y, 0.0), ids[2]);
  return 4;
}

}  // namespace

// The fields are positional. The 5 must match the length of kInsU, and the 3 before cotasU is the
// most that routine returns. Fields left out at the end take their defaults, so no batten table is
// given.
const DescricaoPerfil kvPuDobrado = {L"pudobrado",
                                     L"pu_geracao",
                                     L"pu",
                                     L"pu.lst",
                                     true,
                                     4,
                                     3,
                                     {L"h", L"b", L"t"},
                                     {L"0", L"0", L"0.00"},
                                     3,
                                     kInsU,
                                     5,
                                     false,
                                     DescricaoPerfil::kArrasto,
                                     secaoU,
                                     AjustaPontoVistaDobrado,
                                     vistaComoEscolhida,
                                     membroUPlano,
                                     membroUPontos,
                                     3,
                                     cotasU};

// Differs from the plain U in its fourth dimension, a, which membroUEnr and membroUEnrPontos pass
// on as the lip and cotasUr measures. The 4 before cotasUr is its count in the section.
const DescricaoPerfil kvPuDoben = {L"pudoben",
                                   L"pur_geracao",
                                   L"pur",
                                   L"pur.lst",
                                   true,
                                   3,
                                   4,
                                   {L"h", L"b", L"t", L"a"},
                                   {L"0", L"0", L"0.00", L"0"},
                                   3,
                                   kInsUr,
                                   3,
                                   true,
                                   DescricaoPerfil::kDoisPontos,
                                   secaoUr,
                                   AjustaPontoVistaDobrado,
                                   vistaUr,
                                   membroUEnr,
                                   membroUEnrPontos,
                                   4,
                                   cotasUr};

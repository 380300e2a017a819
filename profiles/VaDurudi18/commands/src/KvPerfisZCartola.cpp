// The folded Z and the folded hat section.
#include <cmath>

#include "KvObjects18/members/KvCartola.h"
#include "KvObjects18/members/KvZDobrado.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "VaDurudi18/commands/src/KvDescricoes.h"
#include "shared/KvRotinasComuns.h"

namespace {

// The order follows the PontoSecao numbers that secaoZ tests: 0 leaves x alone and 1 moves the
// section right by B. Reordering the labels means changing the tests too.
const wchar_t* const kInsZ[2] = {L"RIGHT DOWN", L"LEFT DOWN"};
// Paired in the same way with the cases of secaoC: 0 and 2 shift the section left and right, 1
// keeps it centred, and 3 is the one that moves it down.
const wchar_t* const kInsC[4] = {L"RIGHT DOWN", L"MID DOWN", L"LEFT DOWN", L"MID UPPER"};

// Points 1 and 2 lower the member, 4 and 5 raise it; 3 or a number out of range leaves y alone.
int fy(int ip) { return ip == 1 || ip == 2 ? -1 : ip == 4 || ip == 5 ? 1 : 0; }
// Points 2 and 5 pull the member back by half its length, so that its middle falls on the point
// given.
int fx(int ip) { return ip == 2 || ip == 5 ? 1 : 0; }

// The Z is drawn 2 below the point it is given, in every view.
void secaoZ(const EstadoPerfil& e, AcGePoint3d& p) {
  // Taken off before PontoSecao is tested, so it applies to every value. With H 200, B 75 and
  // PontoSecao 1 the whole shift is +75 in x and +98 in y.
  p.y -= 2.0;
  if (e.PontoSecao == 1) p.x += e.B();
  if (e.PontoSecao == 0 || e.PontoSecao == 1) p.y += e.H() / 2.0;
}

void vistaZ(const EstadoPerfil& e, AcGePoint3d& p) {
  p.y -= 2.0;
  // Across the member the shift is half the height in the left and right views, but the whole B in
  // the others. In the left view with H 200, length 6000 and insertion point 5, p moves by -3000
  // in x and by -2 + 100 = 98 in y.
  const double d =
      e.Vista == KvObject::Esquerda || e.Vista == KvObject::Direita ? e.H() / 2.0 : e.B();
  p.x -= fx(e.PontoInsercao) * e.Comprimento / 2.0;
  p.y += fy(e.PontoInsercao) * d;
}

void secaoC(const EstadoPerfil& e, AcGePoint3d& p) {
  // The sideways shift of points 0 and 2: B 100 and A 25 give 75. A PontoSecao outside 0..3 leaves
  // p where it was.
  const double meio = e.B() / 2.0 + e.A();
  switch (e.PontoSecao) {
    case 0:
      p.x -= meio;
      p.y += e.H() / 2.0;
      break;
    case 1:
      p.y += e.H() / 2.0;
      break;
    case 2:
      p.x += meio;
      p.y += e.H() / 2.0;
      break;
    case 3:
      p.y -= e.H() / 2.0;
      break;
    default:
      break;
  }
}

void vistaC(const EstadoPerfil& e, AcGePoint3d& p) {
  // Outside the left and right views this is the same half width as in secaoC, where the Z takes
  // its whole B. Insertion point 3 leaves p unchanged.
  const double d = e.Vista == KvObject::Esquerda || e.Vista == KvObject::Direita
                       ? e.H() / 2.0
                       : e.B() / 2.0 + e.A();
  p.x -= fx(e.PontoInsercao) * e.Comprimento / 2.0;
  p.y += fy(e.PontoInsercao) * d;
}

// The hook takes the state by non-const reference because a command may change Vista there; these
// two leave it alone.
int vistaComoEscolhida(EstadoPerfil& e) { return e.Vista; }

// The section angle is accepted to fit the description's signature and ignored. T goes in twice
// and both bends are right angles, in radians.
KvObject* membroZ(const EstadoPerfil& e, AcGePoint3d& p, KvObject::KvVistas v, double c, double) {
  return new KvZDobrado(p, v, e.H(), e.B(), e.A(), e.T(), e.T(), M_PI / 2, M_PI / 2, c, 0.0, 0.0,
                        0.0, 0.0);
}
// No length is passed: the two points set the extent of the member.
KvObject* membroZPontos(const EstadoPerfil& e, AcGePoint3d& a, AcGePoint3d& b,
                        KvObject::KvVistas v) {
  return new KvZDobrado(a, b, v, e.H(), e.B(), e.A(), e.T(), e.T(), M_PI / 2, M_PI / 2, 0.0, 0.0,
                        0.0);
}
// The thicknesses come before A here and after it in KvZDobrado. All are doubles, so the compiler
// would accept a swapped order without a word.
KvObject* membroC(const EstadoPerfil& e, AcGePoint3d& p, KvObject::KvVistas v, double c, double) {
  return new KvCartola(p, v, e.H(), e.B(), e.T(), e.T(), e.A(), c, 0.0, 0.0);
}
KvObject* membroCPontos(const EstadoPerfil& e, AcGePoint3d& a, AcGePoint3d& b,
                        KvObject::KvVistas v) {
  return new KvCartola(a, b, v, e.H(), e.B(), e.T(), e.T(), e.A(), 0.0);
}

// Keeps the z of the reference point, so that derived points stay at the elevation of the face
// points.
AcGePoint3d em(double x, double y, const AcGePoint3d& de) { return AcGePoint3d(x, y, de.z); }

void cota(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& linha, AcDbObjectId& id) {
  AddAlignedDim(a.x, a.y, a.z, b.x, b.y, b.z, linha.x, linha.y, linha.z, id, nullptr, nullptr);
}

// Measures along the given direction, in radians, for pairs of points that are not level or plumb
// with each other: 0.0 gives the horizontal distance, -M_PI / 2 the vertical one.
void rotacionada(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& linha,
                 double angulo, AcDbObjectId& id) {
  CriaCotaRotacionadaComEstilo(a, b, linha, id, angulo, nullptr, nullptr);
}

int cotasZ(const EstadoPerfil& e, const AcGePoint3d* p, AcDbObjectId* ids) {
  // Offsets are multiplied by s, so the dimension lines keep their distance in proportion to the
  // drawing scale.
  const double s = GetScale(), b = e.B(), t = e.T();
  if (e.Secao) {
    cota(p[2], em(p[2].x, p[2].y - t, p[2]), em(p[2].x + 10 * s, p[2].y, p[2]), ids[0]);
    cota(p[1], em(p[1].x + b, p[1].y, p[1]), em(p[1].x, p[1].y - 10 * s, p[1]), ids[1]);
    // The far end of both rotated dimensions, b - t to the right of p[0]: 73 for b 75 and t 2.
    const AcGePoint3d dobra = em(p[0].x + b - t, p[0].y, p[0]);
    rotacionada(p[2], dobra, em(p[0].x, p[0].y + 10 * s, p[0]), 0.0, ids[2]);
    rotacionada(p[1], dobra, em(p[1].x - 10 * s, p[1].y, p[1]), -M_PI / 2, ids[3]);
    return 4;
  }
  // One point serves all the dimensions of the view: being both right of and below p[3], it places
  // a horizontal line under the member and a vertical one beside it.
  const AcGePoint3d linha = em(p[3].x + 10 * s, p[3].y - 10 * s, p[3]);
  cota(p[1], p[3], linha, ids[0]);
  if (e.VistaEfetiva == KvObject::Esquerda || e.VistaEfetiva == KvObject::Direita) {
    cota(p[2], p[3], linha, ids[1]);
    return 2;
  }
  // The other views split the edge from p[2] down to p[3] at b, giving one dimension for each
  // part.
  cota(p[2], em(p[2].x, p[2].y - b, p[2]), linha, ids[1]);
  cota(em(p[2].x, p[2].y - b, p[2]), p[3], linha, ids[2]);
  return 3;
}

int cotasC(const EstadoPerfil& e, const AcGePoint3d* p, AcDbObjectId* ids) {
  const double s = GetScale(), a = e.A(), b = e.B(), t = e.T();
  if (e.Secao) {
    const AcGePoint3d abaixo = em(p[1].x, p[1].y - 10 * s, p[1]);
    // The slots are not filled in order: ids[0] is kept for the height, made last. The return
    // value has to match the slots filled.
    cota(p[1], em(p[1].x + a, p[1].y, p[1]), abaixo, ids[1]);
    cota(em(p[1].x + a + b - 2 * t, p[1].y, p[1]), p[3], abaixo, ids[2]);
    // The top width, without the bends: in a section 2a + b - 2t = 146 wide (a 25, b 100, t 2) it
    // runs from 23 to 123, which is b.
    cota(em(p[0].x + a - t, p[0].y, p[0]), em(p[2].x - a + t, p[2].y, p[2]),
         em(p[0].x + a - t, p[0].y + 10 * s, p[0]), ids[3]);
    cota(em(p[3].x, p[3].y + t, p[3]), p[3], em(p[3].x + 10 * s, p[3].y, p[3]), ids[4]);
    // Set at 17 instead of 10 so that the height stands clear of the thickness dimension on the
    // same side.
    rotacionada(em(p[2].x - a + t, p[2].y, p[2]), p[3], em(p[3].x + 17 * s, p[3].y, p[3]),
                -M_PI / 2, ids[0]);
    return 5;
  }
  if (e.VistaEfetiva == KvObject::Esquerda) {
    cota(p[1], p[3], em(p[1].x, p[1].y - 10 * s, p[1]), ids[0]);
    cota(p[2], p[3], em(p[3].x + 10 * s, p[3].y, p[3]), ids[1]);
    return 2;
  }
  // The side chain goes down from p[2] in steps of a - t, then b, then the rest to p[3]: 23, 100
  // and 23 for the 146 wide section above.
  const AcGePoint3d lado = em(p[2].x + 10 * s, p[2].y, p[2]);
  cota(p[1], p[3], em(p[1].x, p[1].y - 17 * s, p[1]), ids[0]);
  cota(p[2], em(p[2].x, p[2].y - (a - t), p[2]), lado, ids[1]);
  cota(em(p[2].x, p[2].y - (a - t), p[2]), em(p[2].x, p[2].y - (a - t) - b, p[2]), lado, ids[2]);
  cota(em(p[2].x, p[2].y - (a - t) - b, p[2]), p[3], lado, ids[3]);
  return 4;
}

}  // namespace

// The values are matched to the fields by position alone. The tiles h, b, t, a must keep this
// order because H(), B(), T() and A() read Dims[0] to Dims[3], and the 4 before cotasZ must cover
// the most ids it fills.
const DescricaoPerfil kvPzDobrado = {L"pzdobrado",
                                     L"pz_geracao",
                                     L"pz",
                                     L"pz.lst",
                                     true,
                                     2,
                                     4,
                                     {L"h", L"b", L"t", L"a"},
                                     {L"0", L"0", L"0.00", L"0"},
                                     3,
                                     kInsZ,
                                     2,
                                     true,
                                     DescricaoPerfil::kDoisPontos,
                                     secaoZ,
                                     vistaZ,
                                     vistaComoEscolhida,
                                     membroZ,
                                     membroZPontos,
                                     4,
                                     cotasZ};

// Five dimension slots, for the section case of cotasC. The closing nullptr and true say that
// there are no battens, yet the battening button is still shown.
const DescricaoPerfil kvPcartola = {L"pcartola",
                                    L"pc_geracao",
                                    L"pc",
                                    L"pc.lst",
                                    true,
                                    2,
                                    4,
                                    {L"h", L"b", L"t", L"a"},
                                    {L"0", L"0", L"0.00", L"0"},
                                    3,
                                    kInsC,
                                    4,
                                    true,
                                    DescricaoPerfil::kDoisPontos,
                                    secaoC,
                                    vistaC,
                                    vistaComoEscolhida,
                                    membroC,
                                    membroCPontos,
                                    5,
                                    cotasC,
                                    nullptr,
                                    true};

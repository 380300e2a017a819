// The rolled angle, two rolled angles closed into a box, and a rolled angle set on its point,
// all three from the read-only angle catalogue. None turns in the lower view.
#include <cmath>

#include "KvObjects18/rolled/KvBNLaminado.h"
#include "KvObjects18/rolled/KvCantLaminada.h"
#include "KvObjects18/rolled/KvCantLaminadaCaixa.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "VaDurudi18/commands/src/KvDescricoes.h"
#include "VaDurudi18/commands/src/KvLaminados.h"

namespace {

using namespace laminados;

const wchar_t* const kInsL[3] = {L"RIGHT UPPER", L"LEFT DOWN", L"CENTER"};
// Not the order of the folded box: entries 2 and 3 are the upper corners here, matching cases 2
// and 3 of secaoCaixa.
const wchar_t* const kInsCaixa[5] = {L"RIGHT DOWN", L"LEFT DOWN", L"RIGHT UPPER", L"LEFT UPPER",
                                     L"CENTER"};
const wchar_t* const kInsBN[3] = {L"RIGHT UPPER", L"RIGHT DOWN", L"CENTER"};

const double kRaiz2 = std::sqrt(2.0);

// Along (-1 for half the length back) and across (-1 down, +1 up) per insertion point 1..5;
// any other point leaves the point where it is.
int ao(int ip) { return ip == 2 || ip == 5 ? -1 : 0; }
int atraves(int ip) { return ip == 1 || ip == 2 ? -1 : ip == 4 || ip == 5 ? 1 : 0; }

// The angle: its heel a third of its legs from the centroid axes.
void secaoL(const EstadoPerfil& e, AcGePoint3d& p) {
  const double b = e.B(), h = e.H();
  if (e.PontoSecao == 0) {
    p.x -= 2.0 * b / 3.0;
    p.y -= h / 3.0;
  } else if (e.PontoSecao == 1) {
    p.x += b / 3.0;
    p.y += 2.0 * h / 3.0;
  }
}

// Shifts down and up differ because the centroid lies at a third of the leg: h 90 gives 30 down or
// 60 up in the lower and left views, while the other views split b as two thirds down and one
// third up.
void vistaL(const EstadoPerfil& e, AcGePoint3d& p) {
  const bool alto = e.Vista == KvObject::Inferior || e.Vista == KvObject::Esquerda;
  const double abaixo = alto ? e.H() / 3.0 : 2.0 * e.B() / 3.0;
  const double acima = alto ? 2.0 * e.H() / 3.0 : e.B() / 3.0;
  const int ip = e.PontoInsercao;
  p.x += ao(ip) * e.Comprimento / 2.0;
  if (atraves(ip) < 0) p.y -= abaixo;
  if (atraves(ip) > 0) p.y += acima;
}

KvObject* membroL(const EstadoPerfil& e, AcGePoint3d& p, KvObject::KvVistas v, double c, double) {
  // The mass is looked up once and the area derived from that same figure, so the two values given
  // to the member agree.
  const double h = e.H(), b = e.B(), t = e.T(), kg = MassaPorMetro(e);
  // b / 3 and 2h / 3 are the distances secaoL moves by for entry 1, so the member and the picked
  // point rest on the same thirds; change both together. The last parameter stays unnamed as the
  // description pairs this member with anguloZero.
  return new KvCantLaminada(p, v, h, b, t, b / 3.0, 2.0 * h / 3.0, t, 0.0, 0.0, c, kg, area(kg));
}
KvObject* membroLPontos(const EstadoPerfil& e, AcGePoint3d& a, AcGePoint3d& f,
                        KvObject::KvVistas v) {
  const double h = e.H(), b = e.B(), t = e.T(), kg = MassaPorMetro(e);
  return new KvCantLaminada(a, f, v, h, b, t, b / 3.0, 2.0 * h / 3.0, t, 0.0, kg, area(kg));
}

// Returns how many ids were filled from slot 0: three for the section, two for a view. The
// description's numCotas of 3 is the larger of the two.
int cotasL(const EstadoPerfil& e, const AcGePoint3d* p, AcDbObjectId* ids) {
  const double s = GetScale(), t = e.T();
  const AcGePoint3d &tl = p[0], &bl = p[1], &tr = p[2], &br = p[3];
  if (e.Secao) {
    cota(tl, tr, em(tl.x, tl.y + 10 * s, tl), ids[0]);
    cota(tl, bl, em(tl.x - 10 * s, tl.y, tl), ids[1]);
    cota(tr, em(tr.x, tr.y - t, tr), em(tr.x + 10 * s, tr.y, tr), ids[2]);
    return 3;
  }
  cota(bl, br, em(bl.x, bl.y - 10 * s, bl), ids[0]);
  cota(tr, br, em(tr.x + 10 * s, tr.y, tr), ids[1]);
  return 2;
}

// The box: half its width and height, the toes' gap of 0.4 t included.
double meiaLargura(const EstadoPerfil& e) { return (0.4 * e.T() + e.B()) / 2.0; }
// With t 10 and h 100 the half height is (4 + 100) / 2 = 52, and for equal legs the half width is
// the same.
double meiaAltura(const EstadoPerfil& e) { return (0.4 * e.T() + e.H()) / 2.0; }

void secaoCaixa(const EstadoPerfil& e, AcGePoint3d& p) {
  const double x = meiaLargura(e), y = meiaAltura(e);
  switch (e.PontoSecao) {
    case 0:
      p.x -= x;
      p.y += y;
      break;
    case 1:
      p.x += x;
      p.y += y;
      break;
    case 2:
      p.x -= x;
      p.y -= y;
      break;
    case 3:
      p.x += x;
      p.y -= y;
      break;
    default:
      break;
  }
}

void vistaCaixa(const EstadoPerfil& e, AcGePoint3d& p) {
  const int ip = e.PontoInsercao;
  p.x += ao(ip) * e.Comprimento / 2.0;
  // The half width serves both views; it equals the half height as long as b and h are equal.
  p.y += atraves(ip) * meiaLargura(e);
}

// Both angles of the box count: twice the catalogue's mass and area.
KvObject* membroCaixa(const EstadoPerfil& e, AcGePoint3d& p, KvObject::KvVistas v, double c,
                      double) {
  const double t = e.T(), kg = MassaPorMetro(e);
  return new KvCantLaminadaCaixa(p, v, e.H(), e.B(), t, t, 0.0, 0.0, c, 2.0 * kg, 2.0 * area(kg));
}
// Has to double mass and area just as membroCaixa does, or the same box would weigh differently by
// the way it was inserted.
KvObject* membroCaixaPontos(const EstadoPerfil& e, AcGePoint3d& a, AcGePoint3d& f,
                            KvObject::KvVistas v) {
  const double t = e.T(), kg = MassaPorMetro(e);
  return new KvCantLaminadaCaixa(a, f, v, e.H(), e.B(), t, t, 0.0, 2.0 * kg, 2.0 * area(kg));
}

// Both legs of the section are measured with b, as the angles are catalogued.
int cotasCaixa(const EstadoPerfil& e, const AcGePoint3d* p, AcDbObjectId* ids) {
  const double s = GetScale(), t = e.T(), b = e.B();
  const AcGePoint3d &tl = p[0], &bl = p[1], &tr = p[2], &br = p[3];
  if (e.Secao) {
    // Stops at tl.x + b and not at tr, because the box is 0.4 t wider than one leg: with b 100 and
    // t 10 the dimension reads 100 while the box is 104 wide.
    cota(tl, em(tl.x + b, tl.y, tl), em(tl.x, tl.y + 10 * s, tl), ids[0]);
    cota(tl, em(tl.x, tl.y - b, tl), em(tl.x - 10 * s, tl.y, tl), ids[1]);
    // The thickness is read halfway along the upper right leg, with the line point on the leg's
    // upper face.
    const double x = tr.x - b / 2.0;
    cota(em(x, tr.y - t, tr), em(x, tr.y, tr), em(x, tr.y, tr), ids[2]);
    return 3;
  }
  cota(bl, br, em(bl.x, bl.y - 10 * s, bl), ids[0]);
  cota(tr, br, em(tr.x + 10 * s, tr.y, tr), ids[1]);
  return 2;
}

// The angle on its point: its leg h at 45 degrees, the heel g behind the toes' line.
double recuoBN(const EstadoPerfil& e) { return 2.0 * e.H() / (6.0 * kRaiz2); }
// A leg at 45 degrees covers h * sqrt(2) / 2 in height, 70.71 for h 100. recuoBN is a third of
// that, 23.57, since 2h / (6 * sqrt(2)) equals h * sqrt(2) / 6.
double meiaAlturaBN(const EstadoPerfil& e) { return e.H() * kRaiz2 / 2.0; }

void secaoBN(const EstadoPerfil& e, AcGePoint3d& p) {
  if (e.PontoSecao != 0 && e.PontoSecao != 1) return;
  p.x -= recuoBN(e);
  // Both toes lie on one vertical line, so x moves back alike and only the sign in y differs: h
  // 100 gives (-23.57, -70.71) for RIGHT UPPER and (-23.57, 70.71) for RIGHT DOWN.
  p.y += e.PontoSecao == 0 ? -meiaAlturaBN(e) : meiaAlturaBN(e);
}

// In the top view point 5 leaves the point unmoved, as the catalogue's drawings place it.
void vistaBN(const EstadoPerfil& e, AcGePoint3d& p) {
  const double w = meiaAlturaBN(e);
  const int ip = e.PontoInsercao;
  // From the side the two legs spread evenly, so the shift is the full w up or down. The test
  // takes the view in effect, not the one chosen.
  if (e.VistaEfetiva == KvObject::Esquerda) {
    p.x += ao(ip) * e.Comprimento / 2.0;
    p.y += atraves(ip) * w;
    return;
  }
  // Outside the side view the shifts are two thirds of w down and one third up, adding up to w:
  // for h 100, 47.14 down and 23.57 up, the latter equal to recuoBN. Only point 2 steps back along
  // the length here.
  if (ip == 1 || ip == 2) p.y -= 2.0 * w / 3.0;
  if (ip == 2) p.x -= e.Comprimento / 2.0;
  if (ip == 4) p.y += w / 3.0;
}

// Tile b must be above 0 but the member has no use for it.
KvObject* membroBN(const EstadoPerfil& e, AcGePoint3d& p, KvObject::KvVistas v, double c, double) {
  const double t = e.T(), kg = MassaPorMetro(e);
  // The offset goes in negative, -23.57 for h 100; secaoBN moves the picked point back by the same
  // amount, so the two have to change together.
  return new KvBNLaminado(p, v, e.H(), t, -recuoBN(e), t, 0.0, 0.0, c, kg, area(kg));
}
KvObject* membroBNPontos(const EstadoPerfil& e, AcGePoint3d& a, AcGePoint3d& f,
                         KvObject::KvVistas v) {
  const double t = e.T(), kg = MassaPorMetro(e);
  return new KvBNLaminado(a, f, v, e.H(), t, -recuoBN(e), t, 0.0, kg, area(kg));
}

int cotasBN(const EstadoPerfil& e, const AcGePoint3d* p, AcDbObjectId* ids) {
  const double s = GetScale(), t = e.T(), c = kRaiz2 / 2.0;
  const AcGePoint3d &tl = p[0], &bl = p[1], &tr = p[2], &br = p[3];
  if (e.Secao) {
    // d is the midpoint of the left edge, where the heel of the turned angle points, so the line
    // from d to tr runs along the upper leg.
    const AcGePoint3d d = em(tl.x, (tl.y + bl.y) / 2.0, tl);
    cota(d, tr, em(d.x - 10 * s * c, d.y + 10 * s * c, d), ids[0]);
    // f lies t from the toe, square to the leg: 7.07 right and 7.07 down for t 10. The dimension
    // line is then moved out along the leg by 10 s.
    const AcGePoint3d f = em(tr.x + t * c, tr.y - t * c, tr);
    cota(tr, f, em(f.x + 10 * s * c, f.y + 10 * s * c, f), ids[1]);
    return 2;
  }
  cota(bl, br, em(bl.x, bl.y - 10 * s, bl), ids[0]);
  cota(tr, br, em(tr.x + 10 * s, tr.y, tr), ids[1]);
  return 2;
}

}  // namespace

// Designated initialisers have to follow the declaration order of the members, and those left out
// keep their defaults. numInsList, numDims and numCotas restate the lengths of kInsL and tiles and
// the most that cotasL returns, so they change with them.
const DescricaoPerfil kvPcantLam = {.nome = L"pcantlam",
                                    .dialogo = L"pllam_geracao",
                                    .biblioteca = L"pl_lam",
                                    .catalogo = L"pl_lam.lst",
                                    .grava = false,
                                    .vistas = 4,
                                    .numDims = 3,
                                    .tiles = {L"h", L"b", L"t"},
                                    .iniciais = {L"0", L"0", L"0.00"},
                                    .dimsComAcao = 3,
                                    .insList = kInsL,
                                    .numInsList = 3,
                                    .listaSempre = true,
                                    .pickNGo = DescricaoPerfil::kDoisPontos,
                                    .ajustaPontoSecao = secaoL,
                                    .ajustaPontoVista = vistaL,
                                    .vistaInsercao = vistaComoEscolhida,
                                    .membro = membroL,
                                    .membroEntrePontos = membroLPontos,
                                    .numCotas = 3,
                                    .cotaPerfil = cotasL,
                                    .anguloSecao = anguloZero,
                                    .somenteLeitura = true};

// Shares dialog and catalogue with kvPcantLam; the library, the five-entry insertion list, the two
// views and the box functions set it apart.
const DescricaoPerfil kvCantCaixaLam = {.nome = L"cantoneiracaixalaminada",
                                        .dialogo = L"pllam_geracao",
                                        .biblioteca = L"pccl",
                                        .catalogo = L"pl_lam.lst",
                                        .grava = false,
                                        .vistas = 2,
                                        .numDims = 3,
                                        .tiles = {L"h", L"b", L"t"},
                                        .iniciais = {L"0", L"0", L"0.00"},
                                        .dimsComAcao = 3,
                                        .insList = kInsCaixa,
                                        .numInsList = 5,
                                        .listaSempre = true,
                                        .pickNGo = DescricaoPerfil::kDoisPontos,
                                        .ajustaPontoSecao = secaoCaixa,
                                        .ajustaPontoVista = vistaCaixa,
                                        .vistaInsercao = vistaComoEscolhida,
                                        .membro = membroCaixa,
                                        .membroEntrePontos = membroCaixaPontos,
                                        .numCotas = 3,
                                        .cotaPerfil = cotasCaixa,
                                        .anguloSecao = anguloZero,
                                        .somenteLeitura = true};

// numCotas is 2 because cotasBN returns two dimensions in section and view alike.
const DescricaoPerfil kvBnLam = {.nome = L"bnlam",
                                 .dialogo = L"bnlam_geracao",
                                 .biblioteca = L"bnlam",
                                 .catalogo = L"pl_lam.lst",
                                 .grava = false,
                                 .vistas = 2,
                                 .numDims = 3,
                                 .tiles = {L"h", L"b", L"t"},
                                 .iniciais = {L"0", L"0", L"0.00"},
                                 .dimsComAcao = 3,
                                 .insList = kInsBN,
                                 .numInsList = 3,
                                 .listaSempre = true,
                                 .pickNGo = DescricaoPerfil::kDoisPontos,
                                 .ajustaPontoSecao = secaoBN,
                                 .ajustaPontoVista = vistaBN,
                                 .vistaInsercao = vistaComoEscolhida,
                                 .membro = membroBN,
                                 .membroEntrePontos = membroBNPontos,
                                 .numCotas = 2,
                                 .cotaPerfil = cotasBN,
                                 .anguloSecao = anguloZero,
                                 .somenteLeitura = true};

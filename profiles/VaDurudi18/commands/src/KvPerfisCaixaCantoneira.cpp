// The folded box (two lipped channels closed into a box) and the folded angle.
#include <cmath>

#include "KvObjects18/members/KvCaixaDobrado.h"
#include "KvObjects18/members/KvCantoneiraDobrada.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "VaDurudi18/commands/src/KvDescricoes.h"
#include "shared/KvRotinasComuns.h"

namespace {

// Entries stand in the order of secaoCaixa's cases 0 to 3, with CENTER last as the case that moves
// nothing.
const wchar_t* const kInsCaixa[5] = {L"RIGHT DOWN", L"MID DOWN", L"LEFT DOWN", L"MID LEFT",
                                     L"CENTER"};
const wchar_t* const kInsL[3] = {L"RIGHT UPPER", L"LEFT DOWN", L"CENTER"};

// Points 1 and 2 shift down, 4 and 5 up; 3 and numbers outside 1 to 5 give 0 and so no shift
// across.
int fy(int ip) { return ip == 1 || ip == 2 ? -1 : ip == 4 || ip == 5 ? 1 : 0; }
int fx(int ip) { return ip == 2 || ip == 5 ? 1 : 0; }
bool lateral(int vista) { return vista == KvObject::Esquerda || vista == KvObject::Direita; }

// Each channel is b wide, so the box reaches b to either side of its centre and h / 2 above and
// below. With b 75 and h 200, RIGHT DOWN (case 0) moves a picked corner at (0, 0) to (-75, 100).
void secaoCaixa(const EstadoPerfil& e, AcGePoint3d& p) {
  const double b = e.B(), h = e.H();
  switch (e.PontoSecao) {
    case 0:
      p.x -= b;
      p.y += h / 2.0;
      break;
    case 1:
      p.y += h / 2.0;
      break;
    case 2:
      p.x += b;
      p.y += h / 2.0;
      break;
    case 3:
      p.x += b;
      break;
    default:
      break;
  }
}

// Across the member the half size is h / 2 in a side view but the full b in the others, the box
// being 2b wide. Point 5 in a side view with h 200 and length 3000 moves by (-1500, +100).
void vistaCaixa(const EstadoPerfil& e, AcGePoint3d& p) {
  const double d = lateral(e.Vista) ? e.H() / 2.0 : e.B();
  p.x -= fx(e.PontoInsercao) * e.Comprimento / 2.0;
  p.y += fy(e.PontoInsercao) * d;
}

// The reference point lies a third of each leg from the heel. With b 60 and h 90 entry 0 moves by
// (-40, -30) and entry 1 by (20, 60); the two differ by exactly one b and one h.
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

// By the view as chosen, before it is turned into the one built.
void vistaL(const EstadoPerfil& e, AcGePoint3d& p) {
  const int ip = e.PontoInsercao;
  p.x -= fx(ip) * e.Comprimento / 2.0;
  // The leg lying across is h in the left and lower views and b in the other two. Shifts down and
  // up add up to that whole leg: h 90 gives 30 down or 60 up, b 60 gives 40 down or 20 up.
  const bool alto = e.Vista == KvObject::Esquerda || e.Vista == KvObject::Inferior;
  if (fy(ip) < 0) p.y -= alto ? e.H() / 3.0 : 2.0 * e.B() / 3.0;
  if (fy(ip) > 0) p.y += alto ? 2.0 * e.H() / 3.0 : e.B() / 3.0;
}

int vistaComoEscolhida(EstadoPerfil& e) { return e.Vista; }

// The angle has no upper or right view of its own: they are the lower and left ones turned.
int vistaInsercaoL(EstadoPerfil& e) {
  // e.Vista is read but not overwritten: anguloL still needs the view as chosen, and writing the
  // mapped one back would lose the half turn.
  if (e.Vista == KvObject::Superior) return KvObject::Inferior;
  if (e.Vista == KvObject::Direita) return KvObject::Esquerda;
  return e.Vista;
}
double anguloL(const EstadoPerfil& e) {
  // Only a longitudinal upper or right view gets the half turn; a section keeps 0 whatever Vista
  // holds.
  return !e.Secao && (e.Vista == KvObject::Superior || e.Vista == KvObject::Direita) ? M_PI : 0.0;
}
double anguloZero(const EstadoPerfil&) { return 0.0; }

KvObject* membroCaixa(const EstadoPerfil& e, AcGePoint3d& p, KvObject::KvVistas v, double c,
                      double) {
  return new KvCaixaDobrado(p, v, e.H(), e.B(), e.T(), e.T(), 0.0, c, 0.0, 0.0, e.A());
}
KvObject* membroCaixaPontos(const EstadoPerfil& e, AcGePoint3d& a, AcGePoint3d& b,
                            KvObject::KvVistas v) {
  return new KvCaixaDobrado(a, b, v, e.H(), e.B(), e.T(), e.T(), 0.0, 0.0, e.A());
}
KvObject* membroL(const EstadoPerfil& e, AcGePoint3d& p, KvObject::KvVistas v, double c,
                  double angulo) {
  return new KvCantoneiraDobrada(p, v, e.H(), e.B(), e.T(), e.T(), M_PI / 2, c, angulo, 0.0, 0.0);
}
KvObject* membroLPontos(const EstadoPerfil& e, AcGePoint3d& a, AcGePoint3d& b,
                        KvObject::KvVistas v) {
  return new KvCantoneiraDobrada(a, b, v, e.H(), e.B(), e.T(), e.T(), M_PI / 2, 0.0, 0.0);
}

// Borrows z from de, so points built for a dimension stay at the height of the corner they derive
// from.
AcGePoint3d em(double x, double y, const AcGePoint3d& de) { return AcGePoint3d(x, y, de.z); }

void cota(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& linha, AcDbObjectId& id) {
  AddAlignedDim(a.x, a.y, a.z, b.x, b.y, b.z, linha.x, linha.y, linha.z, id, nullptr, nullptr);
}

// p[1] and p[3] are the lower corners, p[2] the upper right one. The return value is the number of
// ids filled from slot 0, two for a view and five for a section, so ids needs room for five.
int cotasCaixa(const EstadoPerfil& e, const AcGePoint3d* p, AcDbObjectId* ids) {
  const double s = GetScale(), a = e.A(), b = e.B(), h = e.H(), t = e.T();
  cota(p[2], p[3], em(p[2].x + 10 * s, p[2].y, p[2]), ids[0]);
  const AcGePoint3d abaixo = em(p[1].x, p[1].y - 10 * s, p[1]);
  if (!e.Secao) {
    cota(p[1], p[3], abaixo, ids[1]);
    return 2;
  }
  // The lower width is split at the seam between the channels, p[1].x + b, and both halves share
  // one dimension line.
  cota(p[1], em(p[1].x + b, p[1].y, p[1]), abaixo, ids[1]);
  cota(em(p[1].x + b, p[1].y, p[1]), p[3], abaixo, ids[2]);
  cota(em(p[1].x + b, p[1].y + a, p[1]), em(p[1].x + b, p[1].y, p[1]),
       em(p[1].x - 10 * s, p[1].y - 10 * s, p[1]), ids[3]);
  // Wall thickness at mid-height of the right side; the line point equals the second point, so the
  // dimension sits right on the wall.
  cota(em(p[3].x - t, p[3].y + h / 2, p[3]), em(p[3].x, p[3].y + h / 2, p[3]),
       em(p[3].x, p[3].y + h / 2, p[3]), ids[4]);
  return 5;
}

int cotasL(const EstadoPerfil& e, const AcGePoint3d* p, AcDbObjectId* ids) {
  const double s = GetScale(), t = e.T();
  if (e.Secao) {
    cota(p[0], p[2], em(p[0].x, p[0].y + 10 * s, p[0]), ids[0]);
    cota(p[0], p[1], em(p[0].x - 10 * s, p[0].y, p[0]), ids[1]);
    cota(p[2], em(p[2].x, p[2].y - t, p[2]), em(p[2].x + 10 * s, p[2].y, p[2]), ids[2]);
    return 3;
  }
  cota(p[1], p[3], em(p[1].x, p[1].y - 10 * s, p[1]), ids[0]);
  cota(p[2], p[3], em(p[2].x + 10 * s, p[2].y, p[2]), ids[1]);
  return 2;
}

}  // namespace

// The values are positional and follow the member order of DescricaoPerfil: one added or dropped
// in the middle shifts all after it. The 5 after kInsCaixa has to match its length, and the 5
// before cotasCaixa the most dimensions it returns.
const DescricaoPerfil kvPcxDoben = {L"pcxdoben",
                                    L"pcaixa_geracao",
                                    L"pcaixa",
                                    L"pur.lst",
                                    true,
                                    2,
                                    4,
                                    {L"h", L"b", L"t", L"a"},
                                    {L"0", L"0", L"0.00", L"0"},
                                    4,
                                    kInsCaixa,
                                    5,
                                    true,
                                    DescricaoPerfil::kDoisPontos,
                                    secaoCaixa,
                                    vistaCaixa,
                                    vistaComoEscolhida,
                                    membroCaixa,
                                    membroCaixaPontos,
                                    5,
                                    cotasCaixa,
                                    nullptr,
                                    true,
                                    anguloZero};

// Tile a is text only: kept, listed and written into entries, never read into the member.
const DescricaoPerfil kvPcantDob = {L"pcantdob",
                                    L"pl_geracao",
                                    L"pl",
                                    L"pl.lst",
                                    true,
                                    4,
                                    4,
                                    {L"h", L"b", L"t", L"a"},
                                    {L"0", L"0", L"0.00", L"0"},
                                    4,
                                    kInsL,
                                    3,
                                    true,
                                    DescricaoPerfil::kDoisPontos,
                                    secaoL,
                                    vistaL,
                                    vistaInsercaoL,
                                    membroL,
                                    membroLPontos,
                                    3,
                                    cotasL,
                                    nullptr,
                                    true,
                                    anguloL,
                                    3};

// A box of two folded U facing each other, flanges inward, the opening g = a - 2b between
// their tips closed by plates laid over the flanges at intervals along the member.
#include <cmath>

#include "KvObjects18/members/KvCaixaDobrado.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "VaDurudi18/builtup/KvDobradosTravejados.h"
#include "VaDurudi18/commands/src/KvDescricoes.h"
#include "VaDurudi18/input/KvEntradaPerfil.h"

namespace {

using kvdobrado::Cota;

// A label's position here is the PontoSecao that indexes kFx and kFy in secao, so the three arrays
// must keep one order.
const wchar_t* const kInsCx[5] = {L"RIGHT DOWN", L"MID DOWN", L"LEFT DOWN", L"MID LEFT", L"CENTER"};

double abertura(const EstadoPerfil& e) { return e.A() - 2.0 * e.B(); }

bool validos(const EstadoPerfil& e) {
  return e.H() > 0.0 && e.B() > 0.0 && e.T() > 0.0 && e.A() >= 2.0 * e.B();
}

// A plate spans at least the opening and at most the whole width.
void limites(const EstadoPerfil& e, double& minimo, double& maximo, int& editavel) {
  minimo = abertura(e);
  maximo = e.A();
  editavel = 1;
}

// The plate height decides, not the opening: flanges that touch may carry plates too, and a height
// of 0 means none.
bool temChapas(const EstadoPerfil& e) { return e.AlturaTrav > 0.0; }

// Plates that close the opening, wide enough and spaced to give every row its two ends.
bool aceito(const EstadoPerfil& e) {
  // Pick-and-go skips the plate rules before the width is looked at, so there a width under 2b is
  // left to validos.
  if (*GetPickNGoFlag()) return true;
  const double g = abertura(e), altura = e.AlturaTrav, c = e.LarguraTrav, l1 = e.Espacamento;
  if (g < 0.0) return false;
  // A section has no stations, so length and spacing are not asked for; an opening of 50 needs a
  // height above 50, and equal is refused.
  if (e.Secao) return g == 0.0 || g < altura;
  // Length 6000, c 200 and l1 1160 pass: 600 < 1160 <= 5800, with 6 stations.
  const bool espacadas = c > 0.0 && 3.0 * c < l1 && l1 <= e.Comprimento - c &&
                         NumeroDeEstacoes(e.Comprimento, c, l1) >= 2;
  if (g > 0.0) return g < altura && espacadas;
  return altura == 0.0 || (altura > 0.0 && espacadas);
}

void chapas(const EstadoPerfil& e, const AcGePoint3d& r, KvObject* membro, AcDbObjectIdArray& ids) {
  const double h = e.H(), t = e.T(), a = e.AlturaTrav, c = e.LarguraTrav;
  if (e.VistaEfetiva == KvObject::Secao) {
    // The starts are not symmetric about r.y: for h 300 and t 3 they are r.y + 150 and r.y - 153,
    // so the lower plate begins one thickness outside its flange.
    for (double y : {r.y + h / 2.0, r.y - h / 2.0 - t})
      kvdobrado::Chapa(AcGePoint3d(r.x - a / 2.0, y, r.z), KvObject::Direita, c, t, a, 0.0, 0.0,
                       membro, ids);
    return;
  }
  if (e.VistaEfetiva == KvObject::Esquerda || e.VistaEfetiva == KvObject::Direita) {
    const kvdobrado::LinhaChapas linhas[2] = {{r.y + h / 2.0 + t / 2.0, KvObject::Secao},
                                              {r.y - h / 2.0 - t / 2.0, KvObject::Secao}};
    kvdobrado::ChapasLongitudinais(e, r, a, linhas, 2, true, membro, ids);
    return;
  }
  const kvdobrado::LinhaChapas linha = {r.y + a / 2.0, KvObject::Direita};
  kvdobrado::ChapasLongitudinais(e, r, a, &linha, 1, false, membro, ids);
}

void secao(const EstadoPerfil& e, AcGePoint3d& p) {
  // The picked point p becomes the middle of the box. MID LEFT, index 3, has -1 and 0: with a 150,
  // p moves 75 to the right and keeps its height.
  static const int kFx[5] = {1, 0, -1, -1, 0};
  static const int kFy[5] = {1, 1, 1, 0, 0};
  // An index outside 0 to 4 falls back to CENTER, which moves nothing.
  const int i = e.PontoSecao >= 0 && e.PontoSecao < 5 ? e.PontoSecao : 4;
  p.x -= kFx[i] * e.A() / 2.0;
  p.y += kFy[i] * e.H() / 2.0;
}

// The axis is moved by a whole number of millimetres.
void vista(const EstadoPerfil& e, AcGePoint3d& p) {
  const bool lateral = e.VistaEfetiva == KvObject::Esquerda || e.VistaEfetiva == KvObject::Direita;
  // The cast drops the fraction: a height of 301 gives 150, not 150.5.
  const int d = static_cast<int>((lateral ? e.H() : e.A()) / 2.0);
  kvdobrado::DeslocaVista(e, d, p);
}

int vistaInsercao(EstadoPerfil& e) { return e.Vista; }

KvObject* membro(const EstadoPerfil& e, AcGePoint3d& p, KvObject::KvVistas v, double comprimento,
                 double) {
  return new KvCaixaDobrado(p, v, e.H(), e.B(), e.T(), e.T(), abertura(e), comprimento, 0.0, 0.0,
                            0.0);
}

KvObject* membroPontos(const EstadoPerfil& e, AcGePoint3d& a, AcGePoint3d& b,
                       KvObject::KvVistas v) {
  return new KvCaixaDobrado(a, b, v, e.H(), e.B(), e.T(), e.T(), abertura(e), 0.0, 0.0);
}

AcGePoint3d pt(const AcGePoint3d& p, double dx, double dy) {
  return AcGePoint3d(p.x + dx, p.y + dy, p.z);
}

// The result is a number of slots, not of dimensions made: the slots are fixed by view, and one
// that is skipped keeps what the caller put in it.
int cotas(const EstadoPerfil& e, const AcGePoint3d* p, AcDbObjectId* ids) {
  const double s = GetScale(), b = e.B(), g = abertura(e), h = e.H(), a = e.AlturaTrav;
  const AcGePoint3d &bl = p[1], &tr = p[2], &br = p[3];
  const int v = e.VistaEfetiva;
  const AcGePoint3d baixo = pt(bl, 0.0, -10.0 * s);
  int n = 2;
  if (v == KvObject::Secao) {
    Cota(bl, pt(bl, b, 0.0), baixo, ids[2]);
    // Without an opening slot 3 is left alone and n is still 6; cotasVazias in the description
    // allows for the hole.
    if (g != 0.0) Cota(pt(bl, b, 0.0), pt(bl, b + g, 0.0), baixo, ids[3]);
    Cota(pt(bl, b + g, 0.0), br, baixo, ids[4]);
    Cota(pt(bl, e.T(), h / 2.0), pt(bl, 0.0, h / 2.0), pt(bl, 0.0, h / 2.0), ids[5]);
    n = 6;
  }
  // Puts the overall width beyond the partial dimensions at 10 s: 14 s down in a section, 17 s in
  // the top and bottom views.
  const double y =
      (v == KvObject::Secao ? -7.0 * s : -10.0 * s) - (v != KvObject::Esquerda ? 7.0 * s : 0.0);
  Cota(bl, br, pt(bl, 0.0, y), ids[0]);
  if (v == KvObject::Secao || v == KvObject::Esquerda || v == KvObject::Direita)
    Cota(tr, br, pt(tr, 10.0 * s, 0.0), ids[1]);
  if (v == KvObject::Superior || v == KvObject::Inferior) {
    // y0 is the plate's lower edge seen from above: b 75, g 50 and a 150 give 25, with the upper
    // edge at 175.
    const double c = e.LarguraTrav, l1 = e.Espacamento, y0 = b - (a - g) / 2.0;
    n = 5;
    if (a > 0.0) {
      // Measured from the member's end to the middle of the second plate, which starts at l1: c
      // 200 and l1 1160 give 1260, and the next dimension ends at 2420.
      Cota(pt(bl, 0.0, y0), pt(bl, c / 2.0 + l1, y0), baixo, ids[5]);
      Cota(pt(bl, c / 2.0 + l1, y0), pt(bl, c / 2.0 + 2.0 * l1, y0), baixo, ids[6]);
      n = 7;
    }
    const AcGePoint3d lado = pt(tr, 10.0 * s, 0.0);
    Cota(tr, pt(tr, 0.0, -b), lado, ids[3]);
    Cota(pt(tr, 0.0, -b), pt(tr, 0.0, -b - g), lado, ids[4]);
    Cota(pt(tr, 0.0, -b - g), br, lado, ids[1]);
    Cota(pt(bl, 0.0, y0), pt(bl, 0.0, b + g + (a - g) / 2.0), pt(bl, -10.0 * s, 0.0), ids[2]);
  }
  return n;
}

DescricaoTravejado travejado() {
  DescricaoTravejado t{limites, validos, chapas, 1};
  t.temChapas = temChapas;
  t.aceito = aceito;
  // The list counts the plates of both flanges, though a top view draws one row.
  t.chapasNaLista = kvdobrado::ChapasDasDuasMesas;
  return t;
}

const DescricaoTravejado kTravCx = travejado();

DescricaoPerfil descricao() {
  DescricaoPerfil d{L"pcxdobrado",
                    L"p2uf_geracao",
                    L"puf",
                    L"puf.lst",
                    true,
                    2,
                    4,
                    {L"h", L"b", L"t", L"a"},
                    {L"0", L"0", L"0.00", L"0"},
                    4,
                    kInsCx,
                    5,
                    true,
                    DescricaoPerfil::kDoisPontos,
                    secao,
                    vista,
                    vistaInsercao,
                    membro,
                    membroPontos,
                    kvMaxCotas,
                    cotas,
                    &kTravCx};
  d.leitura = DescricaoPerfil::kLeituraTokens;
  d.cotasVazias = true;
  return d;
}

}  // namespace

const DescricaoPerfil kvPcxDobrado = descricao();

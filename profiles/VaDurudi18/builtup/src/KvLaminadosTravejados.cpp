// Built-up members of two rolled profiles from the mill catalogues, joined by plates: two U
// side by side and face to face, two angles in cross and in Z. Each is a description on the
// built-up engine; the member takes the mass per metre of the catalogue line its size is.
#include <cmath>
#include <vector>

#include "KvObjects18/rolled/Kv2ULaminado.h"
#include "KvObjects18/rolled/KvCantCruzLaminada.h"
#include "KvObjects18/rolled/KvCantZLaminada.h"
#include "KvObjects18/rolled/KvUULaminado.h"
#include "KvObjects18/utils/KvDimScale.h"
#include "KV_MorIX/KvString.h"
#include "VaDurudi18/builtup/KvDobradosTravejados.h"
#include "VaDurudi18/commands/src/KvDescricoes.h"
#include "VaDurudi18/commands/src/KvLaminados.h"
#include "VaDurudi18/input/KvEntradaPerfil.h"
#include "VaDurudi18/lista/KvListaPerfil.h"
#include "ed/Transcript.h"

namespace {

using kvdobrado::Cota;
using kvdobrado::pt;

// The area per kg/m of one pair of channels side by side, as the member has always been given.
constexpr double kArea2U = 254.36960000000002;

// The catalogue line of the size in the tiles: the one chosen when its numbers are still there,
// else the first whose H, B and t each lie within 0.5 of them. Lines of fewer than four fields
// are no sizes. 0, said on the command line, when there is none.
double massaDoCatalogo(const EstadoPerfil& e) {
  // Only a positive mass is taken as the answer; otherwise the list is searched by size.
  const double escolhida = MassaPorMetro(e);
  if (escolhida > 0.0) return escolhida;
  for (int i = 0; e.Lista != nullptr && i < e.Lista->count(); ++i) {
    const wchar_t* linha = e.Lista->itemAt(i);
    if (linha == nullptr) continue;
    KvStringList campos;
    KvString(linha).SeparateNoRepeat(campos, L"\t");
    if (campos.length() < 4) continue;
    bool igual = true;
    // The first three fields are compared with H, B and t in that order, and the fourth is the
    // mass. A catalogue height of 100 matches 100.4 but not 100.6.
    for (unsigned long k = 0; k < 3 && igual; ++k)
      igual = std::fabs(static_cast<double>(campos[k]) - e.Dims[k]) <= 0.5;
    if (igual) return static_cast<double>(campos[3]);
  }
  // Reached with a null list as well as with no match. The callers still build the member, with
  // zero mass and zero area.
  acutPrintf(L"\nPeso por metro desconhecido para %g x %g x %g: perfil sem peso.", e.H(), e.B(),
             e.T());
  return 0.0;
}

bool lateral(int vista) { return vista == KvObject::Esquerda || vista == KvObject::Direita; }
bool positivos(const EstadoPerfil& e) { return e.H() > 0.0 && e.B() > 0.0 && e.T() > 0.0; }
// The angles' fifth tile is the vertical gap.
double av(const EstadoPerfil& e) { return e.E(); }

// A confirmed spacing and width that still fit the length: two stations at least.
bool estacoesValidas(const EstadoPerfil& e) {
  const double l = e.Comprimento, c = e.LarguraTrav, l1 = e.Espacamento;
  // Length 3000 and width 100 accept a spacing of 2900 with two stations and refuse 2950. The
  // count also refuses a spacing so small that NumeroDeEstacoes answers 0.
  return l1 > 0.0 && c > 0.0 && l1 <= l - c && NumeroDeEstacoes(l, c, l1) >= 2;
}
// Plates longer than the gap g, and in a view their stations.
bool aceitoAcimaDe(const EstadoPerfil& e, double g) {
  // Pick-and-go is accepted before any value is looked at.
  if (*GetPickNGoFlag()) return true;
  // Strictly longer, because a plate equal to the gap would not lap onto either profile. Written
  // as a negation so that NaN is refused too.
  if (!(e.AlturaTrav > g)) return false;
  return e.Secao || estacoesValidas(e);
}
bool travejarComDados(const EstadoPerfil& e, bool validos) {
  // A section needs no length, since its plates are placed without stations.
  return validos && (e.Secao || e.Comprimento > 0.0);
}
bool sempre(const EstadoPerfil&) { return true; }
int umaPorEstacao(const EstadoPerfil& e, int) {
  return NumeroDeEstacoes(e.Comprimento, e.LarguraTrav, e.Espacamento);
}

// A row of plates along the member axis at height y, one per station in the order made; the
// form of station k is given by forma(k) as (width, thickness, length) and its angles by
// whether it lies at an end of a side-facing row.
template <typename Forma>
void fileira(const EstadoPerfil& e, const AcGePoint3d& r, double y, KvObject::KvVistas vista,
             bool pontasDeFrente, Forma forma, KvObject* membro, AcDbObjectIdArray& ids) {
  // xs is in the order made, while forma wants the position along the member, so the two indexes
  // differ. With seven stations, plates 0 to 6 made are stations 0, 6, 1, 2, 3, 4, 5. Passing i to
  // forma instead would break the alternation of plate kinds along the member.
  const int m = NumeroDeEstacoes(e.Comprimento, e.LarguraTrav, e.Espacamento);
  std::vector<double> xs(static_cast<std::size_t>(m));
  EstacoesTravejamento(e.Comprimento, e.LarguraTrav, e.Espacamento, xs.data(), m);
  for (int i = 0; i < m; ++i) {
    // Made as start, end, then the inner ones: the station of the i-th plate made.
    const int k = i == 0 ? 0 : i == 1 ? m - 1 : i - 1;
    double largura = 0.0, espessura = 0.0, comprimento = 0.0;
    forma(k, largura, espessura, comprimento);
    // The first two plates made are the two ends, so i is tested here and not k.
    const bool deFrente = !pontasDeFrente || i < 2;
    kvdobrado::Chapa(AcGePoint3d(r.x + xs[i], y, r.z), vista, largura, espessura, comprimento,
                     deFrente ? 0.0 : -M_PI / 2, deFrente ? -M_PI / 2 : 0.0, membro, ids);
  }
}

// Two U side by side, a apart.

double kg2U(const EstadoPerfil& e) { return massaDoCatalogo(e); }

// The catalogue mass is that of one channel, so the pair gets twice it. The 2t + b/6 argument is
// derived from the tiles: b 60 and t 5 give 20. The returned object is new and nothing here keeps
// hold of it.
KvObject* membro2U(const EstadoPerfil& e, AcGePoint3d& p, KvObject::KvVistas v, double l, double) {
  const double h = e.H(), b = e.B(), t = e.T(), kgm = kg2U(e);
  return new Kv2ULaminado(p, v, h, b, t, e.A(), 2.0 * t + b / 6.0, t, t, 0.0, t, 0.0, 0.0, l,
                          kArea2U * kgm, 2.0 * kgm);
}
// The same pair between two given points: no length is passed, and one zero fewer stands before
// the area. Keep the shared arguments in step with membro2U.
KvObject* membro2UPontos(const EstadoPerfil& e, AcGePoint3d& a, AcGePoint3d& f,
                         KvObject::KvVistas v) {
  const double h = e.H(), b = e.B(), t = e.T(), kgm = kg2U(e);
  return new Kv2ULaminado(a, f, v, h, b, t, e.A(), 2.0 * t + b / 6.0, t, t, 0.0, t, 0.0,
                          kArea2U * kgm, 2.0 * kgm);
}

// A gap of zero is valid here: the channels then touch and temGap answers that there are no
// plates.
bool validos2U(const EstadoPerfil& e) { return positivos(e) && e.A() >= 0.0; }
bool temGap(const EstadoPerfil& e) { return e.A() > 0.0; }
// The button looks at the data and the view only, pick-and-go or not.
bool travejar2U(const EstadoPerfil& e, bool validos) {
  // Unlike travejarComDados, this refuses the section view, and it needs a gap for the plates to
  // cross.
  return validos && e.Comprimento > 0.0 && !e.Secao && e.A() > 0.0;
}

// Battens of t across the gap: at the flanges' inner faces, both rows in a side view, one
// from above.
void chapas2U(const EstadoPerfil& e, const AcGePoint3d& r, KvObject* membro,
              AcDbObjectIdArray& ids) {
  const double h = e.H(), t = e.T(), a = e.A();
  if (e.VistaEfetiva == KvObject::Secao) {
    // For h 100 and t 5 the heights are +45 and -50, the lower edges of two plates lying flush
    // within the depth. The side view below uses the middle of the same plates, 47.5 either way.
    for (double y : {r.y + h / 2.0 - t, r.y - h / 2.0})
      kvdobrado::Chapa(AcGePoint3d(r.x - a / 2.0, y, r.z), KvObject::Direita, e.LarguraTrav, t, a,
                       0.0, 0.0, membro, ids);
    return;
  }
  if (lateral(e.VistaEfetiva)) {
    const kvdobrado::LinhaChapas linhas[2] = {{r.y + (h / 2.0 - t / 2.0), KvObject::Secao},
                                              {r.y - (h / 2.0 - t / 2.0), KvObject::Secao}};
    kvdobrado::ChapasLongitudinais(e, r, a, linhas, 2, true, membro, ids);
    return;
  }
  // The row starts half a gap above the axis and the plates have length a, so they span the gap
  // from +a/2 to -a/2.
  const kvdobrado::LinhaChapas linha = {r.y + a / 2.0, KvObject::Direita};
  kvdobrado::ChapasLongitudinais(e, r, a, &linha, 1, false, membro, ids);
}

// Two U face to face, a overall: the gap between the flange tips is a - 2b.

double gapUU(const EstadoPerfil& e) { return e.A() - 2.0 * e.B(); }
// Takes the mass of one profile and doubles it itself, so pass it undoubled. The factor equals
// kArea2U: 2 x 100 x 1.271848 = 254.3696.
double areaPar(double kgm) { return 2.0 * kgm * 100.0 * 1.271848; }

KvObject* membroUU(const EstadoPerfil& e, AcGePoint3d& p, KvObject::KvVistas v, double l, double) {
  const double b = e.B(), t = e.T(), kgm = massaDoCatalogo(e);
  // The member takes the clear gap between the tips, not the overall width in the tile: A 200 with
  // b 60 passes 80.
  return new KvUULaminado(p, v, e.H(), b, t, gapUU(e), 2.0 * t + b / 6.0, t, t, t, 0.0, 0.0, l,
                          areaPar(kgm), 2.0 * kgm);
}
KvObject* membroUUPontos(const EstadoPerfil& e, AcGePoint3d& a, AcGePoint3d& f,
                         KvObject::KvVistas v) {
  // Looks the mass up again from the same state, so both ways of placing the member weigh the
  // same.
  const double b = e.B(), t = e.T(), kgm = massaDoCatalogo(e);
  return new KvUULaminado(a, f, v, e.H(), b, t, gapUU(e), 2.0 * t + b / 6.0, t, t, t, 0.0,
                          areaPar(kgm), 2.0 * kgm);
}

// The tips may touch: A 120 with b 60 leaves a gap of 0 and passes, while any smaller A is
// refused.
bool validosUU(const EstadoPerfil& e) { return positivos(e) && e.A() > 0.0 && gapUU(e) >= 0.0; }
// A plate may run from the clear gap to the full width, 80 to 200 for A 200 and b 60. aceitoUU
// then refuses the lower limit itself, as the plate has to lap.
void limitesUU(const EstadoPerfil& e, double& minimo, double& maximo, int& editavel) {
  minimo = gapUU(e);
  maximo = e.A();
  editavel = 1;
}
bool aceitoUU(const EstadoPerfil& e) { return aceitoAcimaDe(e, gapUU(e)); }

// Battens of length A on the flanges' outer faces.
void chapasUU(const EstadoPerfil& e, const AcGePoint3d& r, KvObject* membro,
              AcDbObjectIdArray& ids) {
  const double h = e.H(), t = e.T(), comprimento = e.AlturaTrav;
  if (e.VistaEfetiva == KvObject::Secao) {
    // Here the plates sit outside the depth: h 100 and t 5 give lower edges at +50 and -55, and
    // the side view puts the middles at 52.5 either way.
    for (double y : {r.y + h / 2.0, r.y - h / 2.0 - t})
      kvdobrado::Chapa(AcGePoint3d(r.x - comprimento / 2.0, y, r.z), KvObject::Direita,
                       e.LarguraTrav, t, comprimento, 0.0, 0.0, membro, ids);
    return;
  }
  if (lateral(e.VistaEfetiva)) {
    const kvdobrado::LinhaChapas linhas[2] = {{r.y + (h / 2.0 + t / 2.0), KvObject::Secao},
                                              {r.y - (h / 2.0 + t / 2.0), KvObject::Secao}};
    kvdobrado::ChapasLongitudinais(e, r, comprimento, linhas, 2, true, membro, ids);
    return;
  }
  // Half the plate length above the axis, so a plate longer than the gap laps equally onto both
  // channels.
  const kvdobrado::LinhaChapas linha = {r.y + comprimento / 2.0, KvObject::Direita};
  kvdobrado::ChapasLongitudinais(e, r, comprimento, &linha, 1, false, membro, ids);
}

// The position in this list is the code that secaoUU looks up in its tables; reorder both
// together.
const wchar_t* const kInsUU[5] = {L"RIGHT DOWN", L"MID DOWN", L"LEFT DOWN", L"MID LEFT", L"CENTER"};

void secaoUU(const EstadoPerfil& e, AcGePoint3d& p) {
  static const int kFx[5] = {1, 0, -1, -1, 0};
  static const int kFy[5] = {1, 1, 1, 0, 0};
  const int i = e.PontoSecao >= 0 && e.PontoSecao < 5 ? e.PontoSecao : 4;
  // b + g/2 is half the overall width, 60 + 40 = 100 for A 200 and b 60. An unknown code falls
  // back to the last entry, the centre, which leaves p where it is.
  p.x -= kFx[i] * (e.B() + gapUU(e) / 2.0);
  p.y += kFy[i] * e.H() / 2.0;
}
void vistaUU(const EstadoPerfil& e, AcGePoint3d& p) {
  // DeslocaVista wants half the extent across the axis: half the height from the side, half the
  // overall width from above.
  kvdobrado::DeslocaVista(e, lateral(e.VistaEfetiva) ? e.H() / 2.0 : e.B() + gapUU(e) / 2.0, p);
}

int cotasUU(const EstadoPerfil& e, const AcGePoint3d* p, AcDbObjectId* ids) {
  const double s = GetScale(), b = e.B(), t = e.T(), h = e.H(), g = gapUU(e);
  const AcGePoint3d &bl = p[1], &tr = p[2], &br = p[3];
  const int v = e.VistaEfetiva;
  const AcGePoint3d baixo = pt(bl, 0.0, -10.0 * s);
  if (v == KvObject::Secao) {
    Cota(bl, pt(bl, b, 0.0), baixo, ids[2]);
    // When the tips touch, ids[3] is left as the caller passed it, but the section still returns
    // 6.
    if (g != 0.0) Cota(pt(bl, b, 0.0), pt(bl, b + g, 0.0), baixo, ids[3]);
    Cota(pt(bl, b + g, 0.0), br, baixo, ids[4]);
    Cota(pt(bl, t, h / 2.0), pt(bl, 0.0, h / 2.0), pt(bl, 0.0, h / 2.0), ids[5]);
  }
  // The overall length or width goes outside the chain of partial dimensions, which sits at 10
  // times the scale.
  const double o = v == KvObject::Secao ? 14.0 * s : v == KvObject::Esquerda ? 10.0 * s : 17.0 * s;
  Cota(bl, br, pt(bl, 0.0, -o), ids[0]);
  if (v == KvObject::Secao || lateral(v)) {
    Cota(tr, br, pt(tr, 10.0 * s, 0.0), ids[1]);
    return v == KvObject::Secao ? 6 : 2;
  }
  const double c = e.LarguraTrav, l1 = e.Espacamento, a = e.AlturaTrav;
  // Lower end of the plate, found from the lap on each channel. With b 60, gap 80 and plate 120
  // the lap is 20, so the plate runs from 40 to 160 across a width of 200.
  const AcGePoint3d y0(bl.x, bl.y + b - (a - g) / 2.0, bl.z);
  // Runs from the member's start to the middle of the second plate, c/2 + l1, and the next one
  // covers a single spacing.
  Cota(y0, pt(y0, c / 2.0 + l1, 0.0), baixo, ids[1]);
  Cota(pt(y0, c / 2.0 + l1, 0.0), pt(y0, c / 2.0 + 2.0 * l1, 0.0), baixo, ids[2]);
  const AcGePoint3d lado = pt(tr, 10.0 * s, 0.0);
  Cota(tr, pt(tr, 0.0, -b), lado, ids[3]);
  Cota(pt(tr, 0.0, -b), pt(tr, 0.0, -(b + g)), lado, ids[4]);
  Cota(pt(tr, 0.0, -(b + g)), br, lado, ids[5]);
  Cota(y0, pt(y0, 0.0, a), pt(bl, -10.0 * s, 0.0), ids[6]);
  return 7;
}

// Two angles in cross (a the horizontal gap, av the vertical one) and in Z.

bool validosCantoneiras(const EstadoPerfil& e) {
  // Both gaps must be open. In the cross each is the thickness of one plate kind, and in the Z the
  // vertical gap is the plate thickness and the horizontal one the span to bridge.
  return positivos(e) && av(e) > 0.0 && e.A() > 0.0;
}
// From the horizontal gap to the full width over both legs: A 10 and B 50 give 10 to 110.
void limitesCantoneiras(const EstadoPerfil& e, double& minimo, double& maximo, int& editavel) {
  minimo = e.A();
  maximo = e.A() + 2.0 * e.B();
  editavel = 1;
}
bool aceitoCantoneiras(const EstadoPerfil& e) { return aceitoAcimaDe(e, e.A()); }

KvObject* membroCC(const EstadoPerfil& e, AcGePoint3d& p, KvObject::KvVistas v, double l, double) {
  const double t = e.T(), kgm = massaDoCatalogo(e);
  // This constructor takes the mass before the area, the reverse of the two channel members. Both
  // are doubles, so a swap would compile unnoticed.
  return new KvCantCruzLaminada(p, v, e.H(), e.B(), t, t, e.A(), av(e), 0.0, 0.0, l, 2.0 * kgm,
                                areaPar(kgm));
}
KvObject* membroCCPontos(const EstadoPerfil& e, AcGePoint3d& a, AcGePoint3d& f,
                         KvObject::KvVistas v) {
  const double t = e.T(), kgm = massaDoCatalogo(e);
  return new KvCantCruzLaminada(a, f, v, e.H(), e.B(), t, t, e.A(), av(e), 0.0, 2.0 * kgm,
                                areaPar(kgm));
}
KvObject* membroCZ(const EstadoPerfil& e, AcGePoint3d& p, KvObject::KvVistas v, double l, double) {
  const double t = e.T(), kgm = massaDoCatalogo(e);
  // The Z takes the overall width 2B + A where the cross takes the gap: B 50 and A 10 pass 110.
  // Its length also comes before the two zeros, not after them.
  return new KvCantZLaminada(p, v, e.H(), e.B(), t, t, 2.0 * e.B() + e.A(), av(e), l, 0.0, 0.0,
                             2.0 * kgm, areaPar(kgm));
}
KvObject* membroCZPontos(const EstadoPerfil& e, AcGePoint3d& a, AcGePoint3d& f,
                         KvObject::KvVistas v) {
  const double t = e.T(), kgm = massaDoCatalogo(e);
  // Width and mass follow the same rules as in membroCZ; only the length gives way to the second
  // point.
  return new KvCantZLaminada(a, f, v, e.H(), e.B(), t, t, 2.0 * e.B() + e.A(), av(e), 0.0,
                             2.0 * kgm, areaPar(kgm));
}

// The plate kinds of the cross: 3 both in turn, 1 the first (flat in the vertical gap), 2 the
// second (standing in the horizontal gap); the radio tile chosen, 0 "ta", 1 "ti", 2 "to".
int g_arranjo = 3;
int g_radio = 0;
// Borrowed from the dialog's caller, because the radio callbacks are plain functions with no state
// of their own. It has to stay valid for as long as those callbacks can fire.
EstadoPerfil* g_cruz = nullptr;
const wchar_t* const kRadios[3] = {L"ta", L"ti", L"to"};

// k is the station along the member, not the order made. In arrangement 3 with seven stations, 0,
// 2, 4 and 6 are of the first kind and 1, 3 and 5 of the second.
bool primeiroTipo(int k) { return g_arranjo == 1 || (g_arranjo == 3 && k % 2 == 0); }

// (width, thickness, length) of a plate of the first or second kind: the thickness is what the
// view shows across the member.
void formaCruz(const EstadoPerfil& e, bool primeiro, bool deTopo, double& largura,
               double& espessura, double& comprimento) {
  const double a = e.A(), altura = e.AlturaTrav;
  largura = e.LarguraTrav;
  // Each kind is as thick as the gap it fills. With a 10, av 8 and plate length 60, the first kind
  // gives thickness 8 and length 60 from the side, 60 and 8 from above; the second gives 60 and 10
  // from the side, 10 and 60 from above.
  const double fina = primeiro ? av(e) : a;
  espessura = deTopo ? (primeiro ? fina : altura) : (primeiro ? altura : fina);
  comprimento = deTopo ? (primeiro ? altura : fina) : (primeiro ? fina : altura);
}

void chapasCC(const EstadoPerfil& e, const AcGePoint3d& r, KvObject* membro,
              AcDbObjectIdArray& ids) {
  const double a = e.A(), altura = e.AlturaTrav, c = e.LarguraTrav;
  if (e.VistaEfetiva == KvObject::Secao) {
    // Arrangement 3 passes both tests, so the section shows the two kinds crossing at the centre.
    if (g_arranjo != 2)
      kvdobrado::Chapa(AcGePoint3d(r.x - altura / 2.0, r.y - av(e) / 2.0, r.z), KvObject::Direita,
                       c, av(e), altura, 0.0, 0.0, membro, ids);
    if (g_arranjo != 1)
      kvdobrado::Chapa(AcGePoint3d(r.x - a / 2.0, r.y - altura / 2.0, r.z), KvObject::Direita, c,
                       altura, a, 0.0, 0.0, membro, ids);
    return;
  }
  const bool deTopo = lateral(e.VistaEfetiva);
  fileira(
      e, r, r.y, KvObject::Secao, true,
      [&](int k, double& l, double& t, double& comp) {
        formaCruz(e, primeiroTipo(k), deTopo, l, t, comp);
      },
      membro, ids);
}

// Each kind's row names its own width and thickness: C x av and C x a.
void listaCC(const EstadoPerfil& e, const AcGePoint3d& p, AcDbObjectId membro,
             const AcDbObjectIdArray& chapas, AcDbObjectId& marca, AcDbObjectId& marcaChapas,
             AcDbObjectId& marcaSegunda) {
  const int m = NumeroDeEstacoes(e.Comprimento, e.LarguraTrav, e.Espacamento);
  const std::wstring primeira = MedidaChapa(e.LarguraTrav, av(e)),
                     segunda = MedidaChapa(e.LarguraTrav, e.A());
  // The marks below refer to plates by index, so with fewer than two only the member is listed.
  if (chapas.length() < 2) {
    AdicionaListaPerfil(p, e.NumPecas, membro, marca);
    return;
  }
  // With a single kind every plate is alike, so one mark with the full station count covers them.
  if (g_arranjo != 3) {
    AdicionaListaPerfilTravejado(p, e.NumPecas, membro, marca, chapas[1], marcaChapas, m,
                                 (g_arranjo == 1 ? primeira : segunda).c_str());
    return;
  }
  // Station 0, of the first kind, is the first plate made; station 1, of the second, the
  // second made when there are only two stations, else the third.
  const AcDbObjectId deSegunda = m == 2 ? chapas[1] : chapas[2];
  AdicionaListaPerfilTravejadoCruz(p, e.NumPecas, membro, marca, chapas[0], deSegunda, marcaChapas,
                                   marcaSegunda, m, primeira.c_str(), segunda.c_str());
}

// The arrangement and the radio are reset together, since 3 is what radio 0 stands for.
void reiniciaCruz(EstadoPerfil&) {
  g_arranjo = 3;
  g_radio = 0;
}
// One function is made per radio, which is how the callback knows which one was clicked.
template <int Radio>
void acaoRadio(ads_callback_packet*) {
  if (g_cruz == nullptr) return;
  g_radio = Radio;
  const double a = g_cruz->A(), v = av(*g_cruz);
  // Radio 1 takes the kind with the thinner plate and radio 2 the thicker. With a 10 and av 8,
  // radio 1 gives kind 1 at thickness 8 and radio 2 gives kind 2 at 10. Equal gaps give kind 1 for
  // both.
  g_arranjo = Radio == 0 ? 3 : Radio == 1 ? (v > a ? 2 : 1) : (v < a ? 2 : 1);
}
void abreCruz(EstadoPerfil& e, ads_hdlg dlg) {
  // Set before the actions are registered, because acaoRadio does nothing while this is null.
  g_cruz = &e;
  ads_action_tile(dlg, kRadios[0], acaoRadio<0>);
  ads_action_tile(dlg, kRadios[1], acaoRadio<1>);
  ads_action_tile(dlg, kRadios[2], acaoRadio<2>);
  // Shows the choice held in g_radio, so reopening the dialog does not lose it.
  ads_set_tile(dlg, kRadios[g_radio], L"1");
}
void botoesCruz(EstadoPerfil& e, ads_hdlg dlg, bool validos) {
  const int modo = travejarComDados(e, validos) ? MODE_ENABLE : MODE_DISABLE;
  for (const wchar_t* r : kRadios) ads_mode_tile(dlg, r, modo);
}
// Hooks not named here keep their defaults.
const GanchosPerfil kGanchosCruz = {
    .reinicia = reiniciaCruz, .abreDialogo = abreCruz, .atualizaBotoes = botoesCruz};

void chapasCZ(const EstadoPerfil& e, const AcGePoint3d& r, KvObject* membro,
              AcDbObjectIdArray& ids) {
  const double altura = e.AlturaTrav, c = e.LarguraTrav, v = av(e);
  if (e.VistaEfetiva == KvObject::Secao) {
    kvdobrado::Chapa(AcGePoint3d(r.x - altura / 2.0, r.y - v / 2.0, r.z), KvObject::Direita, c, v,
                     altura, 0.0, 0.0, membro, ids);
    return;
  }
  // All plates of the Z are alike, so the station is ignored: thickness is the vertical gap and
  // length the plate length, whichever way the member is seen.
  const auto forma = [&](int, double& l, double& t, double& comp) {
    l = c;
    t = v;
    comp = altura;
  };
  // From the side the row lies on the axis and only the end plates show their face. From above all
  // of them do, and the row starts half a plate length up so that the plates are centred.
  if (lateral(e.VistaEfetiva))
    fileira(e, r, r.y, KvObject::Secao, true, forma, membro, ids);
  else
    fileira(e, r, r.y + altura / 2.0, KvObject::Direita, false, forma, membro, ids);
}

// The order in both lists matches the signs in secaoCC and secaoCZ: +1, -1, then 0 for the centre.
const wchar_t* const kInsCC[3] = {L"RIGHT", L"LEFT", L"CENTER"};
const wchar_t* const kInsCZ[3] = {L"RIGHT UPPER", L"LEFT DOWN", L"CENTER"};

void secaoCC(const EstadoPerfil& e, AcGePoint3d& p) {
  static const int kF[3] = {1, -1, 0};
  const int i = e.PontoSecao >= 0 && e.PontoSecao < 3 ? e.PontoSecao : 2;
  p.x -= kF[i] * (e.A() / 2.0 + e.B());
  // One sign drives both axes, as the two named points lie on opposite sides of the centre. RIGHT
  // with A 10, B 50 and av 8 moves p by -55 and +4.
  p.y += kF[i] * av(e) / 2.0;
}
void vistaCC(const EstadoPerfil& e, AcGePoint3d& p) {
  kvdobrado::DeslocaVista(e, lateral(e.VistaEfetiva) ? e.B() + av(e) / 2.0 : e.A() / 2.0 + e.B(),
                          p);
}
void secaoCZ(const EstadoPerfil& e, AcGePoint3d& p) {
  static const int kF[3] = {1, -1, 0};
  const int i = e.PontoSecao >= 0 && e.PontoSecao < 3 ? e.PontoSecao : 2;
  p.x -= kF[i] * (e.A() / 2.0 + e.B());
  // The reach here is a whole leg plus half the gap, and the sign is opposite to the cross: RIGHT
  // UPPER with H 50 and av 8 lowers p by 54.
  p.y -= kF[i] * (av(e) / 2.0 + e.H());
}
void vistaCZ(const EstadoPerfil& e, AcGePoint3d& p) {
  kvdobrado::DeslocaVista(e, lateral(e.VistaEfetiva) ? av(e) / 2.0 + e.H() : e.A() / 2.0 + e.B(),
                          p);
}

// Unlike Cota, which measures straight between its points, this measures along the given rotation
// only, so the points need not be level: 0 for widths, a quarter turn for heights. A failure also
// leaves a null id.
void rodada(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& linha, double rotacao,
            AcDbObjectId& id) {
  id = AcDbObjectId::kNull;
  if (CriaCotaRotacionadaComEstilo(a, b, linha, id, rotacao, nullptr, nullptr) != Acad::eOk)
    id = AcDbObjectId::kNull;
}

// The views' dimensions the cross and the Z share: the length, the height seen from the side,
// and from above the first station, a spacing, the legs and the gap.
int cotasVistaCantoneiras(const EstadoPerfil& e, const AcGePoint3d* p, AcDbObjectId* ids) {
  const double s = GetScale(), b = e.B(), a = e.A();
  const AcGePoint3d &bl = p[1], &tr = p[2], &br = p[3];
  const int v = e.VistaEfetiva;
  Cota(bl, br, pt(bl, 0.0, v == KvObject::Esquerda ? -10.0 * s : -17.0 * s), ids[0]);
  if (v == KvObject::Esquerda) Cota(tr, br, pt(br, 10.0 * s, 0.0), ids[1]);
  // Both side views return 2, but ids[1] is written only for the left one.
  if (lateral(v)) return 2;
  const double c = e.LarguraTrav, l1 = e.Espacamento;
  const AcGePoint3d baixo = pt(bl, 0.0, -10.0 * s), lado = pt(tr, 10.0 * s, 0.0);
  Cota(pt(bl, 0.0, b), pt(bl, c / 2.0 + l1, b), baixo, ids[1]);
  Cota(pt(bl, c / 2.0 + l1, b), pt(bl, c / 2.0 + 2.0 * l1, b), baixo, ids[2]);
  Cota(tr, pt(tr, 0.0, -b), lado, ids[3]);
  Cota(pt(tr, 0.0, -b), pt(tr, 0.0, -(b + a)), lado, ids[4]);
  Cota(pt(tr, 0.0, -(b + a)), br, lado, ids[5]);
  return 6;
}

int cotasCC(const EstadoPerfil& e, const AcGePoint3d* p, AcDbObjectId* ids) {
  if (e.VistaEfetiva != KvObject::Secao) return cotasVistaCantoneiras(e, p, ids);
  const double s = GetScale(), b = e.B(), h = e.H(), t = e.T(), a = e.A(), v = av(e);
  // The corners arrive as top left, bottom left, top right, bottom right, the order the other
  // dimension functions index too.
  const AcGePoint3d &tl = p[0], &bl = p[1], &tr = p[2], &br = p[3];
  rodada(pt(tl, b, 0.0), pt(tl, 0.0, -h), pt(tl, -17.0 * s, 0.0), -M_PI / 2, ids[0]);
  rodada(pt(br, -b, 0.0), pt(br, 0.0, h), pt(bl, 0.0, -10.0 * s), 0.0, ids[1]);
  Cota(pt(tl, b / 2.0, t - h), pt(tl, b / 2.0, -h), pt(tl, b / 2.0, -h), ids[2]);
  // The points differ in height as well, but at rotation 0 only the horizontal gap a is measured.
  // The next call takes the vertical gap v in the same way with a quarter turn.
  rodada(pt(bl, b, h + v), AcGePoint3d(bl.x + b + a, bl.y, bl.z), pt(bl, 0.0, -10.0 * s), 0.0,
         ids[3]);
  rodada(pt(bl, b, h + v), pt(br, 0.0, h), pt(tr, 10.0 * s, 0.0), -M_PI / 2, ids[4]);
  return 5;
}

int cotasCZ(const EstadoPerfil& e, const AcGePoint3d* p, AcDbObjectId* ids) {
  if (e.VistaEfetiva != KvObject::Secao) return cotasVistaCantoneiras(e, p, ids);
  const double s = GetScale(), b = e.B(), h = e.H(), t = e.T(), a = e.A(), v = av(e);
  const double altura = e.AlturaTrav;
  const AcGePoint3d &tl = p[0], &bl = p[1], &tr = p[2];
  Cota(pt(bl, 0.0, h / 2.0), pt(bl, t, h / 2.0), pt(bl, t, h / 2.0), ids[0]);
  rodada(bl, pt(bl, b, b), pt(bl, 0.0, -17.0 * s), 0.0, ids[1]);
  rodada(pt(bl, b, b), pt(bl, b + a, b + v), pt(bl, 0.0, -17.0 * s), 0.0, ids[2]);
  // Starts at the middle of the plate's lap on the right-hand leg, and the quarter turn leaves
  // only the vertical gap v to be measured.
  rodada(pt(bl, b + a + (altura - a) / 2.0, b), pt(bl, 2.0 * b + a, b + v),
         pt(bl, 2.0 * b + a + 10.0 * s, -17.0 * s), M_PI / 2, ids[3]);
  Cota(bl, pt(bl, 0.0, h), AcGePoint3d(bl.x - 10.0 * s, bl.y - 17.0 * s, bl.z), ids[4]);
  // Left end of the plate, centred on the gap. With b 50, a 10 and length 60 it starts at 25 and
  // ends at 85, and its middle, 55, is the middle of the gap.
  const double x0 = b - (altura - a) / 2.0;
  Cota(pt(tl, x0, -h), pt(tl, x0 + altura, -h), AcGePoint3d(tr.x, tr.y - h + 10.0 * s, tr.z),
       ids[5]);
  return 6;
}

DescricaoTravejado trav2U() {
  // The side-by-side pair fills its description by hand because its plates exist only with a gap,
  // their length is fixed by that gap, and its button follows travejar2U.
  DescricaoTravejado t{kvdobrado::LimitesGap, validos2U, chapas2U, 1};
  t.temChapas = temGap;
  t.aceito = kvdobrado::AceitoGap;
  t.alturaInicial = kvdobrado::AlturaGap;
  t.chapasNaLista = kvdobrado::ChapasDasDuasMesas;
  t.travejarHabilitado = travejar2U;
  return t;
}
DescricaoTravejado travPlacas(void (*limites)(const EstadoPerfil&, double&, double&, int&),
                              bool (*validos)(const EstadoPerfil&),
                              void (*chapas)(const EstadoPerfil&, const AcGePoint3d&, KvObject*,
                                             AcDbObjectIdArray&),
                              bool (*aceito)(const EstadoPerfil&),
                              int (*naLista)(const EstadoPerfil&, int)) {
  DescricaoTravejado t{limites, validos, chapas, 1};
  // These members are tied whatever their gap, so the answer does not depend on the data.
  t.temChapas = sempre;
  t.aceito = aceito;
  t.chapasNaLista = naLista;
  t.travejarHabilitado = travejarComDados;
  return t;
}

// The profile descriptions below hold pointers to these objects, so they must remain at namespace
// scope and not become locals.
const DescricaoTravejado kTrav2U = trav2U();
const DescricaoTravejado kTravUU =
    travPlacas(limitesUU, validosUU, chapasUU, aceitoUU, kvdobrado::ChapasDasDuasMesas);
DescricaoTravejado travCruz() {
  DescricaoTravejado t = travPlacas(limitesCantoneiras, validosCantoneiras, chapasCC,
                                    aceitoCantoneiras, umaPorEstacao);
  // The cross needs its own list because its plates can be of two kinds with different sizes.
  t.lista = listaCC;
  return t;
}
const DescricaoTravejado kTravCC = travCruz();
const DescricaoTravejado kTravCZ =
    travPlacas(limitesCantoneiras, validosCantoneiras, chapasCZ, aceitoCantoneiras, umaPorEstacao);

// Same order as the codes in kvdobrado::SecaoI, with the centre last.
const wchar_t* const kIns2U[4] = {L"RIGHT DOWN", L"MID DOWN", L"LEFT DOWN", L"CENTER"};

DescricaoPerfil laminado(
    const wchar_t* nome, const wchar_t* dialogo, const wchar_t* biblioteca, const wchar_t* catalogo,
    int vistas, bool cantoneiras, const wchar_t* const* ins, int numIns,
    void (*secao)(const EstadoPerfil&, AcGePoint3d&),
    void (*vista)(const EstadoPerfil&, AcGePoint3d&),
    KvObject* (*m)(const EstadoPerfil&, AcGePoint3d&, KvObject::KvVistas, double, double),
    KvObject* (*mp)(const EstadoPerfil&, AcGePoint3d&, AcGePoint3d&, KvObject::KvVistas),
    int (*cotas)(const EstadoPerfil&, const AcGePoint3d*, AcDbObjectId*),
    const DescricaoTravejado* t) {
  // Filled by position, so the order must follow the fields of DescricaoPerfil. Angles have a
  // fifth tile for the vertical gap; for channels its name and default are null and both counts
  // stay at 4.
  DescricaoPerfil d{nome,
                    dialogo,
                    biblioteca,
                    catalogo,
                    false,
                    vistas,
                    cantoneiras ? 5 : 4,
                    {L"h", L"b", L"t", L"a", cantoneiras ? L"av" : nullptr},
                    {L"0", L"0", L"0.00", L"0", cantoneiras ? L"0" : nullptr},
                    cantoneiras ? 5 : 4,
                    ins,
                    numIns,
                    true,
                    DescricaoPerfil::kDoisPontos,
                    secao,
                    vista,
                    laminados::vistaComoEscolhida,
                    m,
                    mp,
                    kvMaxCotas,
                    cotas,
                    t};
  d.somenteLeitura = true;
  // The same three sizes, H, B and t, that massaDoCatalogo compares with a catalogue line.
  d.dimsDaLinha = 3;
  // The dimension functions used here may return a count that includes ids they did not write,
  // such as ids[3] of a section without a gap.
  d.cotasVazias = true;
  d.linhaCompleta = true;
  return d;
}

DescricaoPerfil cruz() {
  DescricaoPerfil d =
      laminado(L"perfilcantcruzlaminado", L"pcclam_geracao", L"pccruzl", L"pl_lam.lst", 4, true,
               kInsCC, 3, secaoCC, vistaCC, membroCC, membroCCPontos, cotasCC, &kTravCC);
  // Only the cross has the radio tiles, so the hooks are added here and not in laminado.
  d.ganchos = &kGanchosCruz;
  return d;
}

}  // namespace

// Both channel members read the same catalogue, and both angle members share another. The
// insertion names, their count and the section function must be chosen together, as the code
// picked is an index into that function's tables.
const DescricaoPerfil kvPerfil2ULam = laminado(
    L"perfil2ulam", L"p2ulam_geracao", L"pu2lam", L"pu_lam.lst", 2, false, kIns2U, 4,
    kvdobrado::SecaoI, kvdobrado::VistaI, membro2U, membro2UPontos, kvdobrado::Cotas2U, &kTrav2U);
const DescricaoPerfil kvPerfilUULaminado =
    laminado(L"perfiluulaminado", L"puulam_geracao", L"puulam", L"pu_lam.lst", 2, false, kInsUU, 5,
             secaoUU, vistaUU, membroUU, membroUUPontos, cotasUU, &kTravUU);
const DescricaoPerfil kvPerfilCantCruzLaminado = cruz();
const DescricaoPerfil kvPerfilCantZLaminado =
    laminado(L"perfilcantzlaminado", L"pczlam_geracao", L"czlam", L"pl_lam.lst", 4, true, kInsCZ, 3,
             secaoCZ, vistaCZ, membroCZ, membroCZPontos, cotasCZ, &kTravCZ);
